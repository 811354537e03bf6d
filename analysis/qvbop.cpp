// Topology of the meridian. Not written yet: QVBOP keeps the bookkeeping of an
// empty topology so that the pre-run can lay out the tables behind it.
#include "analysis/qvbop.h"

#include "analysis/j0050.h"

void QVBOP()
{
    GLOB(3) = 3 * FELD(41);
    GLOB(38) = GLOB(37) + FELD(41);
}
