// The engine's check table filled with the drivers of this folder; the
// stress and water-tightness drivers take their own argument rows and are
// adapted here.
#include "rcchecks/checktable.h"

#include "rcchecks/crackcheck.h"
#include "rcchecks/fatigue.h"
#include "rcchecks/stresscheck.h"
#include "rcchecks/watertight.h"

namespace {

// The engine's load block receives N and M of the rows of the design pass.
int stress_check(DesignPointRecord* record, CheckLoadVector* loads, double, int rowsPerCombination, int layerCount,
                 double* slots, double*, double*, double*, double* sectionInput, double*, SectionEvaluationResult*)
{
    return Calc_NW_Spannung(record, loads, 0.0, 0.0, nullptr, nullptr, 0, rowsPerCombination, layerCount, slots,
                            sectionInput, nullptr, nullptr);
}

int water_check(DesignPointRecord* record, CheckLoadVector* loads, double, int rowsPerCombination, int layerCount,
                double* slots, double*, double*, double*, double*, double*, SectionEvaluationResult*)
{
    return Calc_NW_Dichtigkeit(record, loads, 0.0, 0.0, nullptr, nullptr, rowsPerCombination, layerCount, slots,
                               nullptr, nullptr, nullptr);
}

}  // namespace

ServiceabilityChecks Serviceability_Check_Table()
{
    return ServiceabilityChecks{Calc_NW_Riss, Calc_NW_Ermuedung, stress_check, water_check};
}

void Install_Serviceability_Checks()
{
    ServiceabilityChecks table = Serviceability_Check_Table();
    Set_Serviceability_Checks(&table);
}
