// Result slots of a design point for the driver tests: active slots of kind
// -1 with their status words, force blocks and value rows; given item
// numbers, slot i belongs to the combination item at &items[item[i]].
#pragma once

#include <cstdint>
#include <vector>

#include "rcdesign/slotstatus.h"

// Forces of a slot: n_x, n_y, n_xy, m_x, m_y, m_xy, v_x, v_y.
using Forces = std::vector<double>;

struct Slots {
    int items[4] = {};
    std::vector<ResultSlot> slot;
    std::vector<std::vector<int32_t>> status;
    std::vector<std::vector<double>> forces, values;
    ResultSlotList list{};
    explicit Slots(const std::vector<Forces>& f, const std::vector<int>& item = {})
        : slot(f.size()), status(f.size(), std::vector<int32_t>(2, 0)),
          forces(f.size(), std::vector<double>(SLOT_FORCES, 0.0)),
          values(f.size(), std::vector<double>(SLOT_VALUES, 0.0))
    {
        for (size_t i = 0; i < f.size(); ++i) {
            slot[i] = ResultSlot{};
            slot[i].kind = -1;
            slot[i].status = status[i].data();
            slot[i].forces = forces[i].data();
            slot[i].values = values[i].data();
            if (i < item.size()) slot[i].item = &items[item[i]];
            status[i][0] = 1;
            for (size_t k = 0; k < f[i].size(); ++k) forces[i][6 + k] = f[i][k];
        }
        list.count = int32_t(f.size());
        list.slots = slot.data();
    }
};
