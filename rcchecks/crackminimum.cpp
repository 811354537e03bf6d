// Minimum reinforcement against restraint: the factor h_c,ef / d of the
// effective tension height after the German annex.
#include "rcchecks/crackcheck.h"

double Get_Hceff_Faktor(double h, double d, int method, int kind)
{
    if (static_cast<unsigned>(kind) > 1u || (method != 1 && method != 4) || d <= 0.001) return 2.5;
    double x = h / d;
    if (kind == 1) x *= 2.0;
    if (x > 60.0) return 5.0;
    if (x > 10.0) return 2.5 + 0.05 * (x - 10.0);
    return 0.25 * x;
}
