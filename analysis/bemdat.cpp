// BEMDAT: registration of the members and their stations with the
// design-point table of the design bridge.
#include "analysis/bemdat.h"

#include "analysis/element.h"
#include "analysis/xtrcore.h"
#include "design/designbridge.h"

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
    }
}
