// QVIKNR: external node number -> node position, error 1505 when unknown.
#include "analysis/qviknr.h"

#include "analysis/fehle1.h"
#include "analysis/j0050.h"

int32_t QVIKNR(int32_t &number)
{
    const int32_t t = GLOB(37);
    const int32_t n = GLOB(17);
    for (int32_t p = 0; p < n; ++p)
        if (WA_I(t + p) == number)
            return p;
    int v[2] = {1505, number};
    FEHREC_3I7(v, 2);
    int e = 1505;
    FEHLE(e);
    return 0;
}
