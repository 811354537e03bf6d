// Values read from a computed temperature field and the thermal strains of
// the field.  The cells form the regular grid of the heat calculation (row by
// row from z = 0, neighbour links by index); neighbour coordinates are read
// through the links also where the neighbour lies outside the section.
#include "rcchecks/firefield.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "rcchecks/firemat.h"
#include "rcchecks/firestate.h"
#include "section/sectobj.h"
#include "section/sectplace.h"

namespace {

const uint32_t kYFlags = CELL_NO_SMALLER_Y | CELL_NO_LARGER_Y;
const uint32_t kZFlags = CELL_NO_LARGER_Z | CELL_NO_SMALLER_Z;

// The sign test comes first, so an absent (negative) link can be passed in directly. There is no
// upper bound check: links must stay below the cell count.
bool inside(const TemperatureCell* c, int32_t i) { return i >= 0 && c[i].kind != CELL_OUTSIDE; }

// Damaged cells drop out of the strain sums just while the switch in the shared fire state is 1,
// so the same field can give two results depending on the last Set_Brand_Schalter call.
bool counted(const TemperatureCell& c)
{
    if (c.kind == CELL_OUTSIDE) return false;
    return !(Fire_State().brandSchalter == 1 && c.kind == CELL_DAMAGED);
}

// Value at x on the line through (x1, v1) and (x2, v2); v1 when the two
// support points are one cell.
double line_value(bool same, double x1, double v1, double x2, double v2, double x)
{
    // Equal coordinates would divide by zero. x is not limited to the span between the points, so
    // the line is also extended beyond them.
    if (same || x1 == x2) return v1;
    return v1 + (v2 - v1) * (x - x1) / (x2 - x1);
}

// Extent of a cell along one axis: its own coordinate, the coordinates of the
// neighbours below and above (by link; absent links have none), and the flags
// of a missing neighbour below and above.  Answers the length and the shift
// of the centroid from the node.
void axis_extent(double x, int32_t lowLink, int32_t highLink, const TemperatureCell* c, bool yAxis, bool noLow,
                 bool noHigh, double* length, double* shift)
{
    // One accessor serves both axes, so the same cutting rules hold for widths and heights.
    auto coord = [&](int32_t i) { return yAxis ? c[i].y : c[i].z; };
    *shift = 0.0;
    // A one-sided cell reaches half way to its single neighbour, and its centroid moves by half
    // that length: node 0 with the upper neighbour at 2 gives length 1 and shift 0.5. An inner
    // cell between neighbours at 8 and 12 gets length 2 and no shift. A link that is needed but
    // absent gives length 0.
    if (noLow && noHigh) {
        // No neighbour on either side: the full cell size.
        int32_t n = highLink >= 0 ? highLink : lowLink;
        *length = n >= 0 ? std::fabs(coord(n) - x) : 0.0;
    } else if (noLow) {
        *length = highLink >= 0 ? (coord(highLink) - x) / 2.0 : 0.0;
        *shift = *length / 2.0;
    } else if (noHigh) {
        *length = lowLink >= 0 ? (x - coord(lowLink)) / 2.0 : 0.0;
        *shift = -*length / 2.0;
    } else {
        *length = highLink >= 0 && lowLink >= 0 ? (coord(highLink) - coord(lowLink)) / 2.0 : 0.0;
    }
}

}  // namespace

void Set_Brand_Schalter(int32_t value) { Fire_State().brandSchalter = value; }

void Clear_Brand_Schalter() { Fire_State().brandSchalter = 0; }

// Turns section coordinates into those of the heat grid, in whatever unit B and H have. Mode 1
// takes z from mid-height, other modes from the section's edge. With B = 30, H = 50 and angle 0,
// the point (5, 10) becomes (10, 15) in mode 1 and (10, 40) otherwise. Other angles leave the
// point unchanged.
void Transform_Brand_Koordinaten(double* y, double* z, int32_t angle, int32_t mode, double B, double H)
{
    if (!y || !z) return;
    // Both inputs are saved first, because at 90 and 270 degrees each result is built from the
    // other coordinate.
    const double y0 = *y, z0 = *z;
    const bool m1 = mode == 1;
    switch (angle) {
    case 0:
        *y = B / 2.0 - y0;
        *z = (m1 ? H / 2.0 : H) - z0;
        break;
    case 90:
        *y = (m1 ? H / 2.0 : H) - z0;
        *z = B / 2.0 + y0;
        break;
    case 180:
        *y = y0 + B / 2.0;
        *z = m1 ? z0 + H / 2.0 : z0;
        break;
    case 270:
        *y = m1 ? z0 + H / 2.0 : z0;
        *z = B / 2.0 - y0;
        break;
    default:
        break;
    }
}

double Get_Temperatur_Punkt(double y, double z, int32_t count, const TemperatureCell* cells)
{
    if (count < 1 || !cells) return 0.0;
    const TemperatureCell &first = cells[0], &last = cells[count - 1];
    if (y < first.y || z < first.z) return 0.0;
    // A point past the last node is mirrored back, as if the field were symmetric about the grid's
    // end: with the last node at 15, y = 18 reads the value at 12.
    if (y > last.y) y = 2.0 * last.y - y;
    if (z > last.z) z = 2.0 * last.z - z;

    // First cell in index order with y <= y_cell and z <= z_cell: on the grid
    // that is the lowest row reaching z, and in it the first column reaching y.
    int32_t a = 0;
    while (a >= 0 && cells[a].z < z) a = cells[a].up;
    while (a >= 0 && cells[a].y < y) a = cells[a].right;
    if (a < 0) return 0.0;

    // The cell found may lie outside the section and carry no usable value. The first neighbour
    // inside takes over, tried in the order left, right, down, up; without one the answer is 0.
    if (!inside(cells, a)) {
        const TemperatureCell& o = cells[a];
        int32_t replacement = -1;
        for (int32_t n : {o.left, o.right, o.down, o.up})
            if (inside(cells, n)) {
                replacement = n;
                break;
            }
        if (replacement < 0) return 0.0;
        a = replacement;
    }
    const TemperatureCell& A = cells[a];
    if (a == 0) return A.temperature;
    // A missing left or lower neighbour is replaced by the cell itself, which makes line_value
    // return a constant along that axis instead of reading a cell outside the section.
    const int32_t b = inside(cells, A.left) ? A.left : a;
    const bool lower = inside(cells, A.down);
    const int32_t cIdx = lower ? A.down : a;
    const TemperatureCell& C = cells[cIdx];
    const int32_t d = lower ? (inside(cells, C.left) ? C.left : cIdx) : b;
    const TemperatureCell &B = cells[b], &D = cells[d];

    // Interpolates along y in the upper and the lower row, then along z between the two results.
    // With 300 and 400 above, 100 and 200 below, the midpoint gives 350 and 150, then 250. After a
    // replacement above, the point can lie beyond the cells and the lines are extended.
    double t1 = line_value(b == a, A.y, A.temperature, B.y, B.temperature, y);
    double t2 = line_value(d == cIdx, C.y, C.temperature, D.y, D.temperature, y);
    return line_value(cIdx == a, A.z, t1, C.z, t2, z);
}

// Writes one temperature per reinforcement item, in the order of parts and of items within them,
// and returns how many were written. Skipped items take no slot, so a caller matching results to
// bars must skip the same ones.
int32_t Set_Bewehrung_Temperaturen(double B, double H, const Querschnitt* section, int32_t count,
                                   const TemperatureCell* cells, int32_t angle, int32_t mode, int32_t maximum,
                                   double* out)
{
    if (!section || !out || maximum < 1) return 0;
    int32_t written = 0;
    auto put = [&](double y, double z) {
        Transform_Brand_Koordinaten(&y, &z, angle, mode, B, H);
        out[written++] = Get_Temperatur_Punkt(y, z, count, cells);
        // False once the last slot is filled; the loops then return at once, so out is never
        // written past maximum.
        return written < maximum;
    };
    const int parts = Get_Section_Part_Count(section);
    for (int p = 0; p < parts; ++p) {
        const Querschnittsgruppe* g = Get_Section_Part(section, p);
        if (!g || !g->law || (g->law->type & LAW_TYPE_MASK) != 2) continue;
        if (g->kind == QS_POINTS) {
            for (int i = 0, n = Get_Punktgruppe_Anzahl(g); i < n; ++i) {
                const PointItem* item = Get_Punktgruppe_Punkt(g, i);
                if (!item || !item->node) continue;
                if (!put(item->node->y * 100.0, item->node->z * 100.0)) return written;
            }
        } else if (g->kind == QS_LINES) {
            for (int i = 0, n = Get_Liniengruppe_Anzahl(g); i < n; ++i) {
                const LineItem* item = Get_Liniengruppe_Linie(g, i);
                if (!item || !item->edge || !item->edge->start || !item->edge->end) continue;
                const Querschnittskante& e = *item->edge;
                // A line is read at its midpoint. The factor 50 combines the halving with metres
                // to centimetres: 0.1 m and 0.3 m give 20 cm.
                if (!put((e.start->y + e.end->y) * 50.0, (e.start->z + e.end->z) * 50.0)) return written;
            }
        }
    }
    return written;
}

bool Move_Querschnitt(Querschnitt* section, double dy, double dz)
{
    if (!section) return false;
    // The nodes of every part, each once (parts and edges share nodes).
    std::vector<Querschnittsknoten*> nodes;
    const int parts = Get_Section_Part_Count(section);
    for (int p = 0; p < parts; ++p) {
        const Querschnittsgruppe* g = Get_Section_Part(section, p);
        if (!g) continue;
        switch (g->kind) {
        case QS_POINTS:
            for (int i = 0, n = Get_Punktgruppe_Anzahl(g); i < n; ++i)
                if (const PointItem* item = Get_Punktgruppe_Punkt(g, i)) nodes.push_back(item->node);
            break;
        case QS_AREA:
            // Collecting the start nodes covers the contour as long as each edge ends where
            // another begins.
            for (int i = 0, n = Get_Querschnittsflaeche_Anzahl(g); i < n; ++i)
                if (const Querschnittskante* e = Get_Querschnittsflaeche_Kante(g, i)) nodes.push_back(e->start);
            break;
        case QS_CIRCLE:
            nodes.push_back(g->centre);
            break;
        case QS_LINES:
            for (int i = 0, n = Get_Liniengruppe_Anzahl(g); i < n; ++i)
                if (const LineItem* item = Get_Liniengruppe_Linie(g, i); item && item->edge) {
                    nodes.push_back(item->edge->start);
                    nodes.push_back(item->edge->end);
                }
            break;
        default:
            break;
        }
    }
    // Sorting brings equal pointers together for unique. Without this a node shared by two edges
    // or parts would be shifted once for each use.
    std::sort(nodes.begin(), nodes.end());
    nodes.erase(std::unique(nodes.begin(), nodes.end()), nodes.end());
    for (Querschnittsknoten* n : nodes)
        if (n) Set_Querschnittsknoten_Koordinaten(n, n->y + dy * 0.01, n->z + dz * 0.01);
    // The nodes have already moved when this reports failure; nothing is rolled back.
    return Update_Section(section, 0x10007) != 0;
}

// The index and the four output pointers are not checked. On false the outputs stay unwritten, so
// callers must skip the cell.
bool Get_Zellflaeche(const TemperatureCell* cells, int32_t i, double* w, double* h, double* yc, double* zc)
{
    const TemperatureCell& c = cells[i];
    const uint32_t f = c.flags;
    const bool yf = (f & kYFlags) != 0, zf = (f & kZFlags) != 0;
    // An outer corner must be flagged on both axes; otherwise its cut is not defined and the cell
    // is refused.
    if ((f & CELL_OUTER_CORNER) && !(yf && zf)) return false;
    // A re-entrant corner counts as a full cell; otherwise each flagged axis
    // is cut at the cell's boundary node.
    const bool cut = !(f & CELL_INNER_CORNER);
    double sy = 0.0, sz = 0.0;
    axis_extent(c.y, c.left, c.right, cells, true, cut && (f & CELL_NO_SMALLER_Y), cut && (f & CELL_NO_LARGER_Y), w,
                &sy);
    axis_extent(c.z, c.down, c.up, cells, false, cut && (f & CELL_NO_SMALLER_Z), cut && (f & CELL_NO_LARGER_Z), h,
                &sz);
    *yc = c.y + sy;
    *zc = c.z + sz;
    return true;
}

// Fits a plane to the free thermal strains in two passes: the first finds the area and centroid,
// the second takes moments about that centroid. Both must skip the same cells, or the moments
// would refer to the wrong point.
void Calc_Thermische_Dehnungsebene(int32_t count, const TemperatureCell* cells, int32_t angle, int32_t aggregate,
                                   double* eps0, double* kappa, double* direction)
{
    double e0 = 0.0, k = 0.0, dir = 0.0;
    if (count > 0 && cells) {
        double sumA = 0.0, sumAy = 0.0, sumAz = 0.0;
        for (int32_t i = 0; i < count; ++i) {
            double w, h, yc, zc;
            if (!counted(cells[i]) || !Get_Zellflaeche(cells, i, &w, &h, &yc, &zc)) continue;
            sumA += w * h;
            sumAy += w * h * yc;
            sumAz += w * h * zc;
        }
        if (std::fabs(sumA) >= 0.001) {
            const double ys = sumAy / sumA, zs = sumAz / sumA;
            double Iy = 0.0, Iz = 0.0, N = 0.0, Sz = 0.0, Sy = 0.0;
            for (int32_t i = 0; i < count; ++i) {
                double w, h, yc, zc;
                if (!counted(cells[i]) || !Get_Zellflaeche(cells, i, &w, &h, &yc, &zc)) continue;
                const double A = w * h, ey = yc - ys, ez = zc - zs;
                // The term h²/12 is the cell's own inertia; without it a section one cell high
                // would have Iy = 0 and no result.
                Iy += A * (ez * ez + h * h / 12.0);
                Iz += A * (ey * ey + w * w / 12.0);
                const double eps = Calc_Beton_Thermal_Strain(cells[i].temperature, aggregate);
                N += eps * A;
                Sz += eps * A * ez;
                Sy += eps * A * ey;
            }
            if (std::fabs(Iy) >= 0.001 && std::fabs(Iz) >= 0.001) {
                e0 = 1000.0 * N / sumA;
                // The cells are in cm, so the factor 100 turns the gradient into one per metre:
                // 0.0001 per cm becomes 0.01 per m.
                const double gz = 100.0 * Sz / Iy, gy = 100.0 * Sy / Iz;
                bool known = true;
                // Turns the gradient from grid axes back to section axes, the inverse of
                // Transform_Brand_Koordinaten: at angle 0 both axes are reversed there, hence both
                // signs here. The two switches must change together. For another angle curvature
                // and direction stay 0, while the mean strain is kept.
                switch (angle) {
                case 180: dir = std::atan2(gz, gy); break;
                case 0: dir = std::atan2(-gz, -gy); break;
                case 90: dir = std::atan2(-gy, gz); break;
                case 270: dir = std::atan2(gy, -gz); break;
                default: known = false; break;
                }
                if (known) {
                    const double k2 = gy * gy + gz * gz;
                    // Below a curvature of 1e-8 the direction would be rounding noise, so both are
                    // reported as 0.
                    if (k2 < 1e-16) {
                        dir = 0.0;
                    } else {
                        k = std::sqrt(k2);
                    }
                } else {
                    dir = 0.0;
                }
            }
        }
    }
    if (eps0) *eps0 = e0;
    if (kappa) *kappa = k;
    if (direction) *direction = dir;
}

// Averages the strains of the cells whose nodes lie in the box, each with equal weight whatever
// its area, and then searches the temperature that produces this mean strain.
double Calc_Aequivalente_Temperatur(int32_t count, const TemperatureCell* cells, int32_t aggregate, double yMin,
                                    double zMin, double yMax, double zMax, double* strain)
{
    if (strain) *strain = 0.0;
    if (count < 1 || !cells) return 0.0;
    double sum = 0.0;
    int32_t n = 0;
    for (int32_t i = 0; i < count; ++i) {
        const TemperatureCell& c = cells[i];
        if (!counted(c) || c.y < yMin || c.y > yMax || c.z < zMin || c.z > zMax) continue;
        sum += 1000.0 * Calc_Beton_Thermal_Strain(c.temperature, aggregate);
        ++n;
    }
    if (n == 0) return 0.0;
    const double mean = sum / n;
    // A mean that is zero, negative or not a number cannot be searched for; strain is left at 0.
    if (!(mean > 0.0)) return -111.105;

    // Staged search from below: the last probe whose strain stays below the
    // mean, refined down to 0.01 °C.
    struct Stage {
        double step, bound;
    };
    // The bounds leave room for the finer steps and keep the result just below 1500 °C, even if
    // the mean strain is never reached.
    const Stage stages[] = {{100.0, 1400.0}, {10.0, 1490.0}, {1.0, 1499.0}, {0.1, 1499.9}, {0.01, 1499.99}};
    // If the mean strain belongs to 234.567 °C, the stages stop at 200, 230, 234, 234.5 and
    // 234.56. Adding half the last step gives 234.565.
    double probe = 0.0;
    for (const Stage& s : stages)
        while (probe + s.step < s.bound && 1000.0 * Calc_Beton_Thermal_Strain(probe + s.step, aggregate) < mean)
            probe += s.step;
    const double theta = probe + 0.005;
    if (strain) *strain = 1000.0 * Calc_Beton_Thermal_Strain(theta, aggregate);
    return theta;
}

double Calc_Mittlere_Temperaturdehnung(int32_t count, const TemperatureCell* cells, int32_t angle,
                                       int32_t aggregate, int32_t symmetric)
{
    if (count < 1 || !cells) return 0.0;
    double yMin = cells[0].y, yMax = cells[0].y, zMin = cells[0].z, zMax = cells[0].z;
    for (int32_t i = 1; i < count; ++i) {
        yMin = std::min(yMin, cells[i].y);
        yMax = std::max(yMax, cells[i].y);
        zMin = std::min(zMin, cells[i].z);
        zMax = std::max(zMax, cells[i].z);
    }
    if (symmetric) {
        if (angle == 0 || angle == 180) {
            // Shrinks the box to the line at half the height, which is the middle row for a grid
            // starting at 0: zMax = 40 gives z = 20. If no node lies there, the strain is 0.
            zMin = zMax = (zMax - zMin) / 2.0;
        } else if (angle == 90 || angle == 270) {
            yMin = yMax = (yMax - yMin) / 2.0;
        } else {
            return 0.0;
        }
    }
    double strain = 0.0;
    // The margin of 0.01 cm keeps nodes on the edge of the box despite rounding, and gives the
    // collapsed box of the symmetric case a width at all.
    Calc_Aequivalente_Temperatur(count, cells, aggregate, yMin - 0.01, zMin - 0.01, yMax + 0.01, zMax + 0.01,
                                 &strain);
    return strain;
}

// Positive values alone give a strain, and it is negative: 10 gives -0.02. Zero, negative and NaN
// input give 0.
double Calc_Anfangsdehnung(double value) { return value > 0.0 ? -0.002 * value : 0.0; }
