// Tables of minimum member dimensions and axis distances per fire-resistance
// class, the class search and the sweep over the load level in the fire
// situation. Between two load-level rows a table is interpolated linearly;
// below its first row the first row applies, above its last row it does not
// apply. An empty cell is 0/0 and sets no requirement; a class that cannot be
// reached is 1000/1000.
#include "rcchecks/firetables.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/ctools.h"
#include "rcdesign/enginetabfire.h"

const char* const REI_Klassen[6] = {"REI 30 ", "REI 60 ", "REI 90 ", "REI 120", "REI 180", "REI 240"};
const char* const R_Klassen[6] = {" R 30  ", " R 60  ", " R 90  ", " R 120 ", " R 180 ", " R 240 "};
const char* const F_Klassen[5] = {"F 30-A ", "F 60-A ", "F 90-A ", "F 120-A", "F 180-A"};

namespace {

struct Cell {
    double dimension, axis;
};

// A table: its classes, its load-level rows (one row: constant) and the
// cells per row and class.
struct FireTable {
    int classes;
    int rows;
    double levels[3];
    Cell cells[3][FIRE_CLASS_MAX];
};

const Cell UNREACHABLE = {1000.0, 1000.0};
// Load level admitted by a slab that reaches its class in the tables.
const double SLAB_LOAD_LEVEL = 0.7;
const double LEVEL_MARGIN = 0.001;

const FireTable Table_31_Flag = {5, 3, {0.3, 0.7, 1.0},
                                 {{{150, 0}, {150, 0}, {180, 0}, {200, 40}, {240, 50}},
                                  {{150, 0}, {180, 0}, {210, 0}, {250, 40}, {320, 50}},
                                  {{150, 0}, {200, 0}, {240, 0}, {280, 40}, {360, 50}}}};
// Variants A and B of the second set of type 31.
const FireTable Table_31_A = {5, 3, {0.2, 0.5, 0.7},
                              {{{120, 34}, {120, 34}, {180, 37}, {240, 37}, {290, 40}},
                               {{120, 34}, {180, 37}, {270, 37}, {300, 40}, {400, 46}},
                               {{120, 34}, {250, 37}, {320, 40}, {360, 46}, {490, 46}}}};
const FireTable Table_31_B = {5, 3, {0.2, 0.5, 0.7},
                              {{{120, 34}, {120, 34}, {150, 34}, {180, 37}, {240, 37}},
                               {{120, 34}, {160, 34}, {200, 34}, {260, 40}, {350, 40}},
                               {{120, 34}, {190, 34}, {250, 37}, {320, 40}, {440, 46}}}};
// Range lo..hi of the length value per table index of the second set.
const double Range_31[4][2] = {{2.0, 6.0}, {1.7, 5.0}, {0.0, 2.0}, {0.0, 1.7}};

const FireTable Table_35 = {5, 3, {0.1, 0.5, 1.0},
                            {{{80, 10}, {90, 10}, {100, 10}, {120, 10}, {150, 35}},
                             {{100, 10}, {110, 10}, {120, 20}, {150, 25}, {180, 45}},
                             {{120, 10}, {130, 10}, {140, 25}, {160, 35}, {210, 55}}}};
const FireTable Table_36 = {5, 3, {0.1, 0.5, 1.0},
                            {{{120, 10}, {120, 10}, {120, 10}, {140, 10}, {170, 35}},
                             {{120, 10}, {120, 10}, {140, 20}, {160, 25}, {200, 45}},
                             {{120, 10}, {140, 10}, {170, 25}, {220, 35}, {300, 55}}}};
// The R 240 cells of the 0.7 rows are empty.
const FireTable Table_521 = {6, 3, {0.2, 0.5, 0.7},
                             {{{200, 25}, {200, 25}, {200, 31}, {250, 40}, {350, 45}, {350, 61}},
                              {{200, 25}, {200, 36}, {300, 45}, {350, 45}, {350, 63}, {450, 75}},
                              {{200, 32}, {250, 46}, {350, 53}, {350, 57}, {450, 70}, {0, 0}}}};
const FireTable Table_522 = {6, 3, {0.2, 0.5, 0.7},
                             {{{200, 25}, {200, 25}, {300, 25}, {350, 35}, {350, 45}, {350, 61}},
                              {{200, 25}, {300, 31}, {400, 38}, {450, 40}, {350, 63}, {450, 75}},
                              {{300, 27}, {350, 40}, {450, 40}, {450, 51}, {450, 70}, {0, 0}}}};
// Cells of Table 5.2a that ask for at least 8 bars, per alternative (521,
// 522), load-level row and class: R 120 from the 0.5 row on, R 180 and
// R 240 always, and in the second alternative also R 90 (450/40) of the
// 0.7 row.
const bool EIGHT_BARS[2][3][FIRE_CLASS_MAX] = {
    {{false, false, false, false, true, true},
     {false, false, false, true, true, true},
     {false, false, false, true, true, true}},
    {{false, false, false, false, true, true},
     {false, false, false, true, true, true},
     {false, false, true, true, true, true}},
};
const FireTable Table_541 = {6, 2, {0.35, 0.7},
                             {{{100, 10}, {110, 10}, {120, 20}, {150, 25}, {180, 40}, {230, 55}},
                              {{120, 10}, {130, 10}, {140, 25}, {160, 35}, {210, 50}, {270, 60}}}};
const FireTable Table_542 = {6, 2, {0.35, 0.7},
                             {{{120, 10}, {120, 10}, {140, 10}, {160, 25}, {200, 45}, {250, 55}},
                              {{120, 10}, {140, 10}, {170, 25}, {220, 35}, {270, 55}, {350, 60}}}};
const FireTable Table_58 = {6, 1, {0.0}, {{{60, 10}, {80, 10}, {100, 15}, {120, 20}, {150, 30}, {175, 40}}}};
const FireTable Table_59 = {6, 1, {0.0}, {{{150, 10}, {180, 15}, {200, 25}, {200, 35}, {200, 45}, {200, 50}}}};
const FireTable Table_912 = {5, 1, {0.0}, {{{80, 10}, {80, 15}, {100, 25}, {120, 30}, {150, 40}}}};

// The table of a type; second is variant B of type 31 without the flag.
const FireTable* table_of(int variant, int type, const FireTable** second)
{
    *second = nullptr;
    switch (type) {
    case FIRE_MEMBER_COLUMN_31:
        if (variant != 0) return &Table_31_Flag;
        *second = &Table_31_B;
        return &Table_31_A;
    case FIRE_MEMBER_WALL_35: return &Table_35;
    case FIRE_MEMBER_WALL_36: return &Table_36;
    case FIRE_MEMBER_SLAB_58: return &Table_58;
    case FIRE_MEMBER_SLAB_59: return &Table_59;
    case FIRE_MEMBER_COLUMN_521: return &Table_521;
    case FIRE_MEMBER_COLUMN_522: return &Table_522;
    case FIRE_MEMBER_WALL_541: return &Table_541;
    case FIRE_MEMBER_WALL_542: return &Table_542;
    case FIRE_MEMBER_SLAB_912: return &Table_912;
    default: return nullptr;
    }
}

bool steel_ratio_met(double As, double Ac) { return As <= 0.04 * Ac + 0.001; }

// The class names of a type.
const char* const* class_names(int variant, int type)
{
    switch (type) {
    case FIRE_MEMBER_COLUMN_31: return variant != 0 ? F_Klassen : R_Klassen;
    case FIRE_MEMBER_COLUMN_521:
    case FIRE_MEMBER_COLUMN_522: return R_Klassen;
    case FIRE_MEMBER_WALL_541:
    case FIRE_MEMBER_WALL_542:
    case FIRE_MEMBER_SLAB_58:
    case FIRE_MEMBER_SLAB_59: return REI_Klassen;
    default: return F_Klassen;
    }
}

int class_count(int variant, int type)
{
    const FireTable* second = nullptr;
    const FireTable* t = table_of(variant, type, &second);
    return t ? t->classes : 0;
}

}  // namespace

int Get_Brand_Mindestmasse(int variant, int type, int tableIndex, double mu, double d, double As, double Ac,
                           int bars, double* dimensions, double* axisDistances, int count)
{
    const FireTable* variantB = nullptr;
    const FireTable* t = table_of(variant, type, &variantB);
    if (!t || !std::isfinite(mu) || !std::isfinite(d)) return 1;

    // Side conditions of the type.
    double H = 0.0;
    if (variantB) {
        if (tableIndex < 0 || tableIndex > 3) return 1;
        double lo = Range_31[tableIndex][0], hi = Range_31[tableIndex][1];
        if (d < lo - 0.001 || d > hi + 0.001 || !steel_ratio_met(As, Ac)) return 1;
        H = (d - lo) / (hi - lo);
    }
    bool column52 = type == FIRE_MEMBER_COLUMN_521 || type == FIRE_MEMBER_COLUMN_522;
    if (column52 && (d > 3.0 + 0.001 || !steel_ratio_met(As, Ac))) return 1;

    // Load-level rows: the first row below its threshold, else the pair of
    // neighbouring rows below the upper one's threshold.
    int lo = 0, hi = 0;
    if (t->rows > 1 && mu >= t->levels[0] + LEVEL_MARGIN) {
        hi = 1;
        while (hi < t->rows && mu >= t->levels[hi] + LEVEL_MARGIN) ++hi;
        if (hi >= t->rows) return 1;
        lo = hi - 1;
    }

    int n = std::min(count, t->classes);
    for (int j = 0; j < n; ++j) {
        Cell c[2];
        for (int k = 0; k < 2; ++k) {
            int row = k == 0 ? lo : hi;
            c[k] = t->cells[row][j];
            if (variantB) {
                const Cell& b = variantB->cells[row][j];
                c[k].dimension = b.dimension + H * (c[k].dimension - b.dimension);
                c[k].axis = b.axis + H * (c[k].axis - b.axis);
            }
        }
        Cell v = c[0];
        if (hi != lo) {
            Interpolate_Linear(t->levels[lo], c[0].dimension, t->levels[hi], c[1].dimension, mu, v.dimension);
            Interpolate_Linear(t->levels[lo], c[0].axis, t->levels[hi], c[1].axis, mu, v.axis);
        }
        if (column52) {
            // The R 240 cell of the 0.7 row is empty: R 240 cannot be
            // reached between the 0.5 and the 0.7 row.
            if (j == 5 && hi == 2) v = UNREACHABLE;
            // Fewer than 8 bars: a cell that asks for 8 in either of the two
            // rows interpolated cannot be reached.
            const bool (*marks)[FIRE_CLASS_MAX] = EIGHT_BARS[type == FIRE_MEMBER_COLUMN_522 ? 1 : 0];
            if (bars < 8 && (marks[lo][j] || marks[hi][j])) v = UNREACHABLE;
        }
        dimensions[j] = v.dimension;
        axisDistances[j] = v.axis;
    }
    return 0;
}

int Lookup_Brand_Mindestmasse(int variant, int type, int tableIndex, double mu, double d, double As, double Ac,
                              int bars, double* dimensions, double* axisDistances, int count)
{
    for (int j = 0; j < count; ++j) dimensions[j] = axisDistances[j] = 0.0;
    if (mu < -0.001) return 1;
    return Get_Brand_Mindestmasse(variant, type, tableIndex, mu, d, As, Ac, bars, dimensions, axisDistances, count);
}

int Get_Feuerwiderstandsklasse(int variant, int type, double mu, int tableIndex, double d, double As, double Ac,
                               int bars, double b, double a, double* requiredDimension, double* requiredAxis,
                               char* classText)
{
    if (classText) std::strcpy(classText, "---");
    double dummyDimension = 0.0, dummyAxis = 0.0;
    double& reqDim = requiredDimension ? *requiredDimension : dummyDimension;
    double& reqAxis = requiredAxis ? *requiredAxis : dummyAxis;
    reqDim = reqAxis = 0.0;

    if (tableIndex == 2) {
        mu = 0.0;
        d = 0.0;
    } else if (mu < -0.001) {
        return -1;
    }
    double dims[FIRE_CLASS_MAX] = {}, axes[FIRE_CLASS_MAX] = {};
    if (Get_Brand_Mindestmasse(variant, type, tableIndex, mu, d, As, Ac, bars, dims, axes, FIRE_CLASS_MAX) != 0)
        return -1;

    // The highest class whose dimension and axis distance are both met.
    // Every cell is a sufficient condition of its own, so a class whose
    // dimension is not met does not end the search: a higher class may ask
    // for a smaller dimension with a larger axis distance.
    int classes = class_count(variant, type);
    int found = -1;
    for (int j = classes - 1; j >= 0 && found < 0; --j)
        if (b >= dims[j] - 0.001 && (a >= axes[j] - 0.001 || a > axes[j] - 0.01)) found = j;

    int shown = found < 0 ? 0 : found;
    reqDim = Round_To_Step(dims[shown], 1.0);
    reqAxis = Round_To_Step(axes[shown], 1.0);
    if (found < 0) return -1;
    if (classText) std::strcpy(classText, class_names(variant, type)[found]);
    return found;
}

double Calc_Brand_Tabellenverfahren(int variant, int type, int tableIndex, double d, double As, double Ac, int bars,
                                    double b, double a, int requiredClass)
{
    // Sweeps (start, end) per type; a second start below 0 means none.
    double sweeps[2][2];
    switch (type) {
    case FIRE_MEMBER_WALL_35:
    case FIRE_MEMBER_WALL_36: sweeps[0][0] = 0.1, sweeps[0][1] = 0.5, sweeps[1][0] = 0.5, sweeps[1][1] = 1.0; break;
    case FIRE_MEMBER_COLUMN_31:
        if (variant != 0) {
            sweeps[0][0] = 0.3, sweeps[0][1] = 0.7, sweeps[1][0] = 0.7, sweeps[1][1] = 1.0;
            break;
        }
        [[fallthrough]];
    case FIRE_MEMBER_COLUMN_521:
    case FIRE_MEMBER_COLUMN_522: sweeps[0][0] = 0.2, sweeps[0][1] = 0.5, sweeps[1][0] = 0.5, sweeps[1][1] = 0.7; break;
    case FIRE_MEMBER_WALL_541:
    case FIRE_MEMBER_WALL_542: sweeps[0][0] = 0.35, sweeps[0][1] = 0.7, sweeps[1][0] = -1.0, sweeps[1][1] = -1.0; break;
    case FIRE_MEMBER_SLAB_58:
    case FIRE_MEMBER_SLAB_59:
    case FIRE_MEMBER_SLAB_912: {
        // The slab tables do not depend on the load level: the slab reaches
        // the class or it does not. They hold for the load level of their
        // steel temperature of 500 °C (σ_s,fi = 0.6 f_yk, E_d,fi about
        // 0.7 E_d), which is therefore the level they admit.
        int found = Get_Feuerwiderstandsklasse(variant, type, 0.0, tableIndex, d, As, Ac, bars, b, a, nullptr,
                                               nullptr, nullptr);
        return found >= 0 && found >= requiredClass ? SLAB_LOAD_LEVEL : -1.0;
    }
    default: return 0.0;
    }

    double kept = -1.0;
    for (const auto& sweep : sweeps) {
        double start = sweep[0], end = sweep[1];
        if (start < 0.0) break;
        double step = (end - start) / 100.0;
        for (int i = 0;; ++i) {
            double mu = start + i * step;
            if (!(mu < end + 1e-8)) break;
            int found = Get_Feuerwiderstandsklasse(variant, type, mu, tableIndex, d, As, Ac, bars, b, a, nullptr,
                                                   nullptr, nullptr);
            if (found >= requiredClass && found >= 0 && mu > kept + 1e-8) kept = mu;
        }
    }
    return kept;
}

void Install_Tabulated_Fire_Calls()
{
    TabulatedFireCalls calls{};
    calls.tables = Calc_Brand_Tabellenverfahren;
    calls.columnMethodA = Calc_Brand_Stuetze_Methode_A;
    Set_Tabulated_Fire_Calls(&calls);
}
