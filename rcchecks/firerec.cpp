// Records of the fire design: clearing, defaults and release of the owned
// cell array and result buffers.
#include "rcchecks/firerec.h"

#include "base/memhelp.h"

namespace {

void free_block(void* block, const char* label)
{
    // The pointer arrives by value, so the caller's copy still holds the old address and each
    // caller has to reset or overwrite it.
    if (block) Mem_Free(__FILE__, __LINE__, label, block);
}

}  // namespace

void Clear_Temperature_Profile(TemperatureProfile* profile)
{
    if (!profile) return;
    // Whatever address the field holds is released, so a profile must be zero-initialised or hold
    // a real array before its first clear.
    free_block(profile->cells, "TemperatureCell");
    profile->key = 0;
    profile->count = 0;
    profile->cells = nullptr;
    profile->cellWidth = 0.0;
    profile->cellHeight = 0.0;
    profile->lastStep = 0.0;
    profile->angle = 0;
}

void Move_Temperature_Profile(TemperatureProfile* to, TemperatureProfile* from)
{
    // Moving a profile onto itself would free its cells and then null the only pointer to them.
    if (!to || !from || to == from) return;
    // Has to precede the struct copy, which overwrites the last pointer to the old cells.
    free_block(to->cells, "TemperatureCell");
    *to = *from;
    // After the copy both records point at one array; emptying the source leaves a single owner,
    // so clearing it later cannot free the moved cells.
    from->count = 0;
    from->cells = nullptr;
}

void Init_Heat_Record(HeatRecord* record)
{
    if (!record) return;
    record->sectionType = 0;
    record->width1 = 0.0;
    record->height1 = 0.0;
    record->width2 = 0.0;
    record->height2 = 0.0;
    record->columns = 0;
    record->rows = 0;
    record->exposedSides = 0;
    record->moisture = 1.5;
    record->duration = 30.0;
    record->initialTemperature = 20.0;
    record->density = 2300.0;
    record->convection = 0.0;
    record->emissivity = 0.7;
    record->fireCurve = 0;
    record->reserved = 1;
    record->conductivityMode = 0;
    record->conductivityFactor = 0.0;
    // A calculation that failed may have left cells here, since compute_field moves them out only
    // on success; they go before the record is reused.
    Clear_Temperature_Profile(&record->profile);
}

void Free_Brand_Data(FireRecord* record)
{
    if (!record) return;
    Clear_Temperature_Profile(&record->profile);
    free_block(record->pointTemperatures, "pointTemperatures");
    free_block(record->pointFactors, "pointFactors");
    // Nulling both pointers makes a repeated call harmless and lets zone_method release the old
    // buffers before storing new ones.
    record->pointTemperatures = nullptr;
    record->pointFactors = nullptr;
    record->damagedDepth = 0.0;
    record->meanFactor = 0.0;
    record->meanTemperature = 0.0;
    record->pointM_y = 0.0;
    record->pointM_z = 0.0;
    record->temperatureM = 0.0;
    record->factorM = 0.0;
    record->representativeTemperature = 0.0;
    record->representativeFactor = 0.0;
}

void Init_Brand_Data(FireRecord* record)
{
    if (!record) return;
    record->sectionType = 0;
    record->exposedSides = 0;
    record->duration = 0;
    record->depthPoints = 0;
    record->memberKind = 0;
    record->aggregate = 0;
    record->reserved1 = 0;
    record->conductivityLimit = 0;
    record->lawSet = 0;
    record->gridRefinement = 0;
    record->resultMode = 0;
    record->temperatureMode = 0;
    record->fireCurve = 0;
    for (double& d : record->dimension) d = 0.0;
    record->density = 0.0;
    record->convection = 0.0;
    record->emissivity = 0.0;
    record->moisture = 0.0;
    record->criticalTemperature = 0.0;
    record->reserved2 = 0;
    record->conductivityMode = 0;
    record->strengthClass = 0;
    record->conductivityFactor = 0.0;
    record->highStrengthFactor = 0.0;
    // Reads the three owned pointers, so the record must already be zeroed or valid.
    Free_Brand_Data(record);
}
