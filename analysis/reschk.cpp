// RESCHK: the results of a load case are finite and within the range of a
// single-precision real, or the run stops with 3660.
#include "analysis/reschk.h"

#include "analysis/element.h"
#include "analysis/extract.h"
#include "analysis/fehle1.h"
#include "analysis/j0050.h"
#include "analysis/qvxtr.h"
#include "analysis/xtrcore.h"
#include "design/designbridge.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

void stop(int32_t lf, const char *what, int32_t which, int32_t element, double value)
{
    int32_t index = lf;
    const int number = Get_LoadCase_Number(index);
    int v[3] = {number, lf, element};
    FEHREC_I5_4I10(kErrNotFinite, v, 3);
    char text[200];
    int n = std::isfinite(value)
                ? std::snprintf(text, sizeof text,
                                "Lastfall %d: Ergebnis %g liegt außerhalb jedes physikalischen Bereichs (%s %d); "
                                "Eingabewerte prüfen.",
                                number, value, what, (int)which)
                : std::snprintf(text, sizeof text,
                                "Lastfall %d: Ergebnisse sind keine endlichen Zahlen (%s %d); Eingabewerte prüfen.",
                                number, what, (int)which);
    if (n < 0)
        n = 0;
    if (n >= (int)sizeof text)
        n = (int)sizeof text - 1;
    FEHTXT(text, n);
    int e = kErrNotFinite;
    FEHLE(e);
}

// A result is refused when it is not finite or lies beyond the range of a
// single-precision real (the system extract and the design keep such
// values): *bad is the first refused value.
bool in_range(const double *v, int n, double *bad)
{
    for (int i = 0; i < n; ++i)
        if (!(std::fabs(v[i]) <= FLT_MAX)) {
            *bad = v[i];
            return false;
        }
    return true;
}

} // namespace

void RESCHK(int32_t lf)
{
    // The node rows and the station rows exactly as the extract writer forms
    // them (QVXTR), so that every value that would be written is tested.
    const int32_t nodes = Xtr_Node_Count();
    for (int32_t p = 0; p < nodes; ++p) {
        double row[XTR_NODE_VALUES];
        XTRNOD(row, p);
        double bad = 0.0;
        bool ok = in_range(row, XTR_NODE_VALUES, &bad);
        for (int j = 0; j < 3 && ok; ++j) {
            const double more[2] = {Xtr_Node_Displacement(p, j), Xtr_Node_Residual(p, j)};
            ok = in_range(more, 2, &bad);
        }
        if (!ok) {
            stop(lf, "Knoten", Xtr_Node_Number(p), 0, bad);
            return;
        }
    }
    const int32_t elements = FELD(42);
    for (int32_t e = 1; e <= elements; ++e) {
        const double *w = Xtr_Read_Element(e);
        const double *block = w + kElBlock - 1;
        const double *disp = w + kElDisplacement - 1;
        double a[XTR_STATION_VALUES], b[XTR_STATION_VALUES];
        XTRREC(a, block, disp, w + kElSectionA - 1);
        XTRREC(b, block, disp + 3, w + kElSectionB - 1);
        double bad = 0.0;
        if (!in_range(a, XTR_STATION_VALUES, &bad) || !in_range(b, XTR_STATION_VALUES, &bad) ||
            !in_range(disp, 6, &bad) || !in_range(w + kElSectionA - 1, 12, &bad)) {
            stop(lf, "Element", e, e, bad);
            return;
        }
    }
}
