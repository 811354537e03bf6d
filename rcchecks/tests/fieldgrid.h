// Test helper of the fire tests: a regular field as the heat calculation
// builds it (ny x nz cells, row by row from z = 0, neighbour links by index),
// temperatures by position, every cell inside, boundary flags of the cells at
// the grid's edges and outer corners as for a rectangle.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "rcchecks/firerec.h"

namespace firetest {

struct Field {
    std::vector<TemperatureCell> cells;
    int32_t ny = 0, nz = 0;

    Field(int32_t ny_, int32_t nz_, double dy, double dz, const std::function<double(double, double)>& theta)
        : ny(ny_), nz(nz_)
    {
        cells.resize(static_cast<size_t>(ny * nz));
        for (int32_t row = 0, i = 0; row < nz; ++row)
            for (int32_t col = 0; col < ny; ++col, ++i) {
                TemperatureCell& c = cells[i];
                c.number = i + 1;
                c.kind = CELL_INSIDE;
                c.y = col * dy;
                c.z = row * dz;
                c.temperature = theta(c.y, c.z);
                c.left = col > 0 ? i - 1 : -1;
                c.right = col < ny - 1 ? i + 1 : -1;
                c.up = row < nz - 1 ? i + ny : -1;
                c.down = row > 0 ? i - ny : -1;
                uint32_t f = 0;
                if (col == 0) f |= CELL_NO_SMALLER_Y;
                if (col == ny - 1) f |= CELL_NO_LARGER_Y;
                if (row == 0) f |= CELL_NO_SMALLER_Z;
                if (row == nz - 1) f |= CELL_NO_LARGER_Z;
                if ((f & 3) && (f & 12)) f |= CELL_OUTER_CORNER;
                c.flags = f;
            }
    }
    int32_t count() const { return static_cast<int32_t>(cells.size()); }
    const TemperatureCell* data() const { return cells.data(); }
    TemperatureCell& at(int32_t col, int32_t row) { return cells[row * ny + col]; }
};

}  // namespace firetest
