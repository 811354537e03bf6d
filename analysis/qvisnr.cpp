// QVISNR: external shell number -> shell position, error 1506 when unknown.
#include "analysis/qvisnr.h"

#include "analysis/fehle1.h"
#include "analysis/j0050.h"

int32_t QVISNR(int32_t &number)
{
    const int32_t t = GLOB(37);
    const int32_t n = GLOB(16);
    for (int32_t s = 1; s <= n; ++s)
        if (WA_I(t - s) == number)
            return s - 1;
    int v[2] = {1506, number};
    FEHREC_3I7(v, 2);
    int e = 1506;
    FEHLE(e);
    return 0;
}
