// Strain limits and the strain envelope of a section (see sectlimits.h).
#include "section/sectlimits.h"

#include <cmath>

#include "section/sectlaw.h"
#include "section/sectobj.h"

int Get_Law_Strain_Limits(const Spannungsdehnungslinie* law, double* lower, double* upper)
{
    if (!law || !lower || !upper) return 0;
    const double eu = std::fabs(law->values[LV_EPS_U]);
    const int cls = Get_Law_Class(law);
    *lower = -eu;
    *upper = cls == 1 ? SECTION_LARGE : eu;
    return cls;
}

int Calc_Section_Envelope(Querschnitt* s)
{
    if (!s) return 0;
    bool have1 = false, have2 = false;
    double cu = 0.0, c2 = 0.0, smin = 0.0, su = 0.0;
    for (int k = 0; k < s->laws->count; ++k) {
        const Spannungsdehnungslinie* law = static_cast<const Spannungsdehnungslinie*>(s->laws->items[k]);
        double lo, hi;
        const int cls = Get_Law_Strain_Limits(law, &lo, &hi);
        if (cls == 1) {
            const double ec = law->values[LV_EPS_D];
            cu = have1 ? std::fmin(cu, lo) : lo;
            c2 = have1 ? std::fmax(c2, ec) : ec;
            have1 = true;
        } else if (cls == 2) {
            smin = have2 ? std::fmin(smin, lo) : lo;
            su = have2 ? std::fmax(su, hi) : hi;
            have2 = true;
        }
    }
    if (!have1) {
        cu = smin;
        c2 = su;
    }
    if (!have2) {
        smin = cu;
        su = c2;
    }
    SectionEnvelope& e = s->envelope;
    e.e_cu = cu;
    e.e_c2 = c2;
    e.e_smin = smin;
    e.e_su = su;
    for (double& r : e.reserved) r = 0.0;
    s->flags |= QS_ENVELOPE;
    return 1;
}
