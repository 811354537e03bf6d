// Life cycle of the design-point record: first use in a run, the clearing
// before every point, and the release of a check load vector.
#include "rcdesign/designpoint.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "base/ctools.h"
#include "base/memhelp.h"

static_assert(offsetof(DesignPointRecord, calcMode) == 0, "the record opens with its geometry");

LayerValues To_Engine_Order(const ElementLayerValues& e)
{
    LayerValues r;
    r.v[LAYER_1U] = e.bottom1;
    r.v[LAYER_1O] = e.top1;
    r.v[LAYER_2U] = e.bottom2;
    r.v[LAYER_2O] = e.top2;
    return r;
}

// Zeroes the fields from member `from` up to (not including) member `to`.
static void clear_range(DesignPointRecord* record, size_t from, size_t to)
{
    std::memset(reinterpret_cast<char*>(record) + from, 0, to - from);
}

void Free_Check_Load_Vector(CheckLoadVector* vector)
{
    if (!vector) return;
    Mem_Free(__FILE__, __LINE__, "design rows", vector->out);
    Mem_Free(__FILE__, __LINE__, "load rows", vector->loads);
    vector->outCount = 0;
    vector->out = nullptr;
    vector->count = 0;
    vector->loads = nullptr;
}

void Init_Design_Point(DesignPointRecord* record)
{
    if (!record) return;
    // At the first use the vectors are empty; a block left from an earlier
    // run is released rather than lost.
    Free_Check_Load_Vector(&record->crackLoads);
    Free_Check_Load_Vector(&record->fatigueLoads);
    Free_Check_Load_Vector(&record->stressLoads);
    Free_Check_Load_Vector(&record->waterLoads);
    Free_Check_Load_Vector(&record->fireLoads);
    std::memset(&record->messageArea, 0, sizeof record->messageArea);
    Clear_Design_Point(record);
}

void Clear_Design_Point(DesignPointRecord* record)
{
    if (!record) return;
    clear_range(record, offsetof(DesignPointRecord, calcMode), offsetof(DesignPointRecord, material));
    clear_range(record, offsetof(DesignPointRecord, runMode), offsetof(DesignPointRecord, crackLoads));
    clear_range(record, offsetof(DesignPointRecord, oldNormFlag), offsetof(DesignPointRecord, combinations));
    record->crackActive = 1;
    record->fatigueActive = 1;
    record->stressActive = 1;
    record->waterMode = 1;
}

double Given_Largest_Ratio(double real55, bool current, int32_t concreteClass)
{
    if (real55 > 0.1) return real55;
    return current ? 8.0 : (concreteClass == 0 ? 5.0 : 9.0);
}

double Largest_Ratio_Percent(const DesignPointRecord& r)
{
    double percent = r.maxRatio;
    if (!r.maxRatioInPercent)
        percent = r.thicknessM > 0.0 ? r.maxRatio * 0.0001 / r.thicknessM * 100.0 : 100.0;
    return std::min(percent, 100.0);
}

namespace {
const double kRatioTolerance = 0.001;  // per cent
}

bool Above_Largest_Ratio(double largestPercent, double ratioPercent)
{
    return ratioPercent > std::min(largestPercent, 100.0) - kRatioTolerance;
}

bool Above_Largest_Ratio(const DesignPointRecord& r, double ratioPercent)
{
    return Above_Largest_Ratio(Largest_Ratio_Percent(r), ratioPercent);
}

double Largest_Ratio_Area(const DesignPointRecord& r)
{
    const double percent = Largest_Ratio_Percent(r);
    if (!(percent > 0.0) || !(r.thicknessM > 0.0)) return 0.0;
    // The ratio of a total A is A 0.01 / thicknessM; a total at the bound
    // passes the test also after the round-off of summing the layers and of
    // the thickness the result divides by.
    return std::max((percent - kRatioTolerance) * r.thicknessM * 100.0 * (1.0 - 1e-9), 1e-9);
}

double Largest_Ratio_Layer(double area) { return std::max(area, Result_Area(area)); }

double Result_Area(double area)
{
    if (area > 0.001) return Round_To_Step(area, 0.002);
    return area > -0.1 ? 0.0 : area;
}
