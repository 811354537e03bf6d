// Clearing of the serviceability check records and the row conventions of
// the check drivers.
#include "rcchecks/checkrecords.h"

#include <cstring>

#include "base/memhelp.h"

namespace {

// Assigning a value-initialised T sets numbers to 0 and pointers to null; memory those pointers
// referred to is not freed. The argument is returned, so callers can test it for null and clear it
// in one expression.
template <class T>
T* cleared(T* record)
{
    if (record) *record = T{};
    return record;
}

}  // namespace

void Init_Riss_Data(CrackCheckRecord* record)
{
    // Clearing comes first, because the non-zero default below would otherwise be wiped out.
    if (!cleared(record)) return;
    record->iterateMode = 1;
}

CrackWidthRecord* Init_Rissbreite_Data(CrackWidthRecord* record) { return cleared(record); }

FatigueCheckRecord* Init_Ermuedung_Data(FatigueCheckRecord* record)
{
    if (!cleared(record)) return record;
    record->shearAlpha = 90.0;
    record->increaseMode = 1;
    return record;
}

StressCheckRecord* Init_Spannung_Data(StressCheckRecord* record)
{
    if (!record) return record;
    // Saved across the whole-record assignment, so the driver may set the limit before or after
    // this call.
    double limit = record->concreteLimit;
    *record = StressCheckRecord{};
    record->concreteLimit = limit;
    record->designMode = 1;
    return record;
}

WaterTightnessRecord* Init_Dichtigkeit_Data(WaterTightnessRecord* record)
{
    if (!record) return record;
    int32_t uncracked = record->uncrackedCheck;
    *record = WaterTightnessRecord{};
    record->uncrackedCheck = uncracked;
    record->increaseMode = 1;
    return record;
}

CheckSpareRecord1* Init_Check_Spare_1(CheckSpareRecord1* record) { return cleared(record); }
CheckSpareRecord2* Init_Check_Spare_2(CheckSpareRecord2* record) { return cleared(record); }

CheckSpareRecord3* Init_Check_Spare_3(CheckSpareRecord3* record)
{
    if (!record) return record;
    double block[8];
    std::memcpy(block, record->block, sizeof block);
    *record = CheckSpareRecord3{};
    std::memcpy(record->block, block, sizeof block);
    return record;
}

CheckSpareRecord4* Init_Check_Spare_4(CheckSpareRecord4* record) { return cleared(record); }
CheckSpareRecord5* Init_Check_Spare_5(CheckSpareRecord5* record) { return cleared(record); }

const CheckLoadVector* Select_Check_Rows(const DesignPointRecord* record, const CheckLoadVector* own,
                                         int enable)
{
    if (!record) return nullptr;
    const CheckLoadVector* v = enable == 2 ? own : enable == 1 ? &record->designLoads : nullptr;
    // The result points into the record or at the caller's own vector, so it stays usable only as
    // long as they do.
    if (!v || !v->out || v->outCount < 1) return nullptr;
    return v;
}

int Get_Check_Row(const DesignPointRecord* record, const CheckLoadVector* rows, int index,
                  int rowsPerCombination, int layerCount, CheckRow* row)
{
    // Past this point the row is zeroed before the other arguments are tested, so a failed call
    // leaves no values from an earlier row.
    if (!row) return 0;
    *row = CheckRow{};
    if (!record || !rows || !rows->out || index < 0 || index >= rows->outCount || rowsPerCombination < 1 ||
        layerCount < 2)
        return 0;
    // With 4 layers and 6 rows per combination, ndir is 2 and perDirection is 3. Index 10 then
    // gives combination 1 and inCombination 4, hence direction 1 with slots 2 and 3.
    int ndir = layerCount / 2;
    int perDirection = rowsPerCombination / ndir;
    int inCombination = index % rowsPerCombination;
    bool plane = record->calcMode >= 5 && record->calcMode <= 7;
    row->combination = index / rowsPerCombination;
    // Without the perDirection test, one row per combination with two directions would give 0 >= 0
    // and land in direction 1.
    row->direction = plane && ndir >= 2 && perDirection > 0 && inCombination >= perDirection ? 1 : 0;
    row->slotBottom = row->direction == 1 ? ndir : 0;
    row->slotTop = row->slotBottom + 1;
    // This compares index, not inCombination, so it holds only within combination 0: rows 0 and 3
    // in the example above, not 6 and 9.
    row->firstOfDirection = row->direction == 1 ? index == perDirection : index == 0;
    const double* w = rows->out[index].w;
    row->N = w[1];
    row->M = w[2];
    row->angle1 = w[4];
    row->angle2 = w[5];
    row->V = w[7];
    row->axisTop = row->direction == 1 ? record->axisTop2 : record->axisTop1;
    row->axisBottom = row->direction == 1 ? record->axisBottom2 : record->axisBottom1;
    return 1;
}

// The comparison is strict: exactly -0.1 gives 0, as does a null pointer.
int Check_Slots_Result(const double* slots) { return slots && slots[0] < -0.1 ? 1 : 0; }

int New_Check_Section_Context(const char* unit, const char* label, int type, double height, double width,
                              double flangeThickness, double flangeWidth, double flange2Thickness,
                              double flange2Width, double axisTop, double axisBottom, MaterialModel* model,
                              SectionContext** ctx)
{
    *ctx = static_cast<SectionContext*>(Mem_Calloc(unit, __LINE__, label, 1, sizeof(SectionContext)));
    // With a null model the context is already allocated, so the caller still has to free it after
    // this 0.
    if (!*ctx || !model) return 0;
    Init_Querschnitt_Context(*ctx);
    const int subtract = model->subtractConcrete;
    model->subtractConcrete = 0;
    // The outcome is held in ok so that the model's switch is restored after a failed set-up too.
    const int ok = Set_Querschnitt_Context(*ctx, type, height, width, flangeThickness, flangeWidth, flange2Thickness,
                                           flange2Width, axisTop, axisBottom, -1.0, model);
    model->subtractConcrete = subtract;
    return ok ? 1 : 0;
}
