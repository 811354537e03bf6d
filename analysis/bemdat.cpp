// BEMDAT: registration of the members and their stations with the
// design-point table of the design bridge.
#include "analysis/bemdat.h"

#include "analysis/element.h"
#include "analysis/xtrcore.h"
#include "design/designbridge.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int32_t kStationError = 5103;
} // namespace

void BEMDAT()
{
    if (Init_Design_Point_Table() == 0)
        Xtr_Stop(kStationError, {});
    int32_t p = -1;
    const int32_t n = Xtr_Shell_Count();
    for (int32_t i = 1; i <= n; ++i) {
        int32_t order = i;
        const int32_t pos = Get_Member_By_Order(order);
        if (pos < 1 || pos > n)
            Xtr_Stop(kStationError, {i, pos});
        const XtrShell sh = Xtr_Shell(pos);
        if (sh.elements() == 0)
            continue;
        int32_t slot = pos - 1;
        // The shell's length is the sum of its element lengths: the direction
        // words of the first element hold the whole shell's chord only for a
        // straight shell, while an arc's elements each keep their own chord,
        // which would put the inner stations of an arc beyond 1.0.
        double length = 0.0;
        for (int32_t e = sh.first; e <= sh.last; ++e)
            length += Xtr_Read_Element(e)[kElLength - 1];
        double f = 0.0, s = 0.0;
        for (int32_t e = sh.first; e <= sh.last; ++e) {
            const double *w = Xtr_Read_Element(e);
            if (e == sh.first) {
                int32_t m = sh.number;
                f = length != 0.0 ? 1.0 / length : 0.0;
                double origin = 0.0, scale = 1.0;
                if (Set_Member_Placement(m, slot, origin, scale) == 0)
                    Xtr_Stop(kStationError, {m, slot});
                ++p;
                double at = 0.0;
                if (Add_Member_Design_Point(slot, p, at) == 0)
                    Xtr_Stop(kStationError, {m, p});
            }
            ++p;
            s += w[kElLength - 1];
            double at = e == sh.last ? 1.0 : s * f;
            if (Add_Member_Design_Point(slot, p, at) == 0)
                Xtr_Stop(kStationError, {sh.number, p});
        }
        // The design thickness against the shell: the thicknesses of "SYST"
        // at its ends and the largest radius of curvature of its conical
        // elements. A cone's meridian is straight; its other principal
        // radius, the distance from the axis along the normal, is
        // r / |cos| of the meridian's angle to the axis (r for a
        // cylinder, none for a plate), taken at the element's larger r.
        // The largest one is the size of the shell that a thickness typed
        // in mm or cm exceeds; the smallest one would be a few centimetres
        // at the element of a cone that closes at the axis.
        const double *first = Xtr_Read_Element(sh.first);
        const double t_start = first[kElShellThickA - 1], t_end = first[kElShellThickE - 1];
        double radius = 0.0;
        for (int32_t e = sh.first; e <= sh.last; ++e) {
            const double *w = Xtr_Read_Element(e);
            const double dz = w[kElGeometry + 1] - w[kElGeometry - 1];
            const double dr = w[kElGeometry + 2] - w[kElGeometry];
            const double length = std::sqrt(dz * dz + dr * dr);
            if (!(std::fabs(dz) > 1e-9 * length))
                continue;
            const double r = std::max(std::fabs(w[kElGeometry]), std::fabs(w[kElGeometry + 2])) * length / std::fabs(dz);
            radius = std::max(radius, r);
        }
        Check_Member_Thickness(sh.number, t_start, t_end, radius);
        Check_Member_Length(sh.number, length);
    }
}
