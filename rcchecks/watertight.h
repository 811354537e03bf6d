// Water-tightness of a reinforced-concrete plane element: the check of one
// combination that raises the tensioned layers until the compression zone
// reaches its required depth, and the driver over the rows of a design point.
// Depths in mm, reinforcement in cm²/m, forces in kN/m and kNm/m.
#pragma once

#include "rcchecks/checkrecords.h"

// One combination: 0, or 1 when the check failed or the requirement is not
// met (as1 = -1; -2 after the iteration limits). code is not read.
int Calc_Dichtigkeitsnachweis(int code, WaterTightnessRecord* r);

// Driver over the rows of a design point: slots holds the given
// reinforcement on entry and the governing one on return. 1 when slot 0 ends
// below -0.1, else 0. The reals and buffers are not read.
int Calc_NW_Dichtigkeit(DesignPointRecord* record, CheckLoadVector* waterLoads, double real1, double real2,
                        double* buffer1, double* buffer2, int rowsPerCombination, int layerCount, double* slots,
                        double* buffer3, double* buffer4, double* buffer5);
