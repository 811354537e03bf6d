// QVILNR: load-case number -> running load-case index through the design
// bridge, error 1507 when the design data do not know it.
#include "analysis/qvilnr.h"

#include "analysis/fehle1.h"
#include "design/designbridge.h"

int32_t QVILNR(int32_t &number)
{
    int32_t n = number;
    const int index = Get_LoadCase_Index(n);
    if (index > 0)
        return index;
    int v[2] = {1507, number};
    FEHREC_3I7(v, 2);
    int e = 1507;
    FEHLE(e);
    return 0;
}
