// RESCHK: the results of a load case are finite, or the run stops with 3660.
#include "analysis/reschk.h"

#include "analysis/element.h"
#include "analysis/fehle1.h"
#include "analysis/j0050.h"
#include "analysis/xtrcore.h"
#include "design/designbridge.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

void stop(int32_t lf, const char *what, int32_t which, int32_t element)
{
    int32_t index = lf;
    const int number = Get_LoadCase_Number(index);
    int v[3] = {number, lf, element};
    FEHREC_I5_4I10(kErrNotFinite, v, 3);
    char text[160];
    int n = std::snprintf(text, sizeof text,
                          "Lastfall %d: Ergebnisse sind keine endlichen Zahlen (%s %d); Eingabewerte prüfen.", number,
                          what, (int)which);
    if (n < 0)
        n = 0;
    if (n >= (int)sizeof text)
        n = (int)sizeof text - 1;
    FEHTXT(text, n);
    int e = kErrNotFinite;
    FEHLE(e);
}

bool finite(const double *v, int n)
{
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(v[i]))
            return false;
    return true;
}

} // namespace

void RESCHK(int32_t lf)
{
    const int32_t nodes = Xtr_Node_Count();
    for (int32_t p = 0; p < nodes; ++p)
        for (int j = 0; j < 3; ++j)
            if (!std::isfinite(Xtr_Node_Displacement(p, j)) || !std::isfinite(Xtr_Node_Residual(p, j))) {
                stop(lf, "Knoten", Xtr_Node_Number(p), 0);
                return;
            }
    const int32_t elements = FELD(42);
    for (int32_t e = 1; e <= elements; ++e) {
        const double *w = Xtr_Read_Element(e);
        if (!finite(w + kElDisplacement - 1, 6 + 12) || !std::isfinite(w[kElBlock + kBlkKu - 2]) ||
            !std::isfinite(w[kElBlock + kBlkKw - 2])) {
            stop(lf, "Element", e, e);
            return;
        }
    }
}
