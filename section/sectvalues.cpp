// Section values and law evaluation (see sectvalues.h).
#include "section/sectvalues.h"

#include <cmath>
#include <cstring>

#include "section/sectkernel.h"
#include "section/sectlaw.h"
#include "section/sectlimits.h"
#include "section/sectplace.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// A part without a law matches no mask, not even QS_SELECT_ALL. For steel the scaling mode picks
// the bit, so mask 0x6 takes both steel groups.
bool selected(const Querschnittsgruppe* part, uint32_t mask)
{
    if (!part || !part->law) return false;
    const int type = Get_Law_Material_Type(part->law);
    if (type == 1) return mask & QS_SELECT_CONCRETE;
    if (type == 2) return mask & (part->scaling.mode != 0 ? QS_SELECT_STEEL_VARIABLE : QS_SELECT_STEEL_FIXED);
    return mask & QS_SELECT_OTHER;
}

}  // namespace

int Calc_Querschnittswerte(Querschnitt* s, uint32_t mask, int level, SectionValues* values)
{
    if (!values) return 0;
    // Cleared before the section is checked, so a null section returns 0 with zeroed values.
    std::memset(values, 0, sizeof(*values));
    if (!s) return 0;
    if (level <= 0) level = 1000;
    Update_Section(s, 0);
    // One array serves all selected parts, so the totals rely on Integrate_Part_Values adding to
    // it: area, the integrals of y and z, then of z², y² and yz, with V4 in slot 9.
    double r[10] = {};
    int ok = 1;
    for (int i = 0; i < s->parts->count; ++i) {
        const Querschnittsgruppe* part = static_cast<const Querschnittsgruppe*>(s->parts->items[i]);
        if (!selected(part, mask)) continue;
        // A failed part turns the result to 0, yet the loop goes on and the values are still
        // filled in.
        ok &= Integrate_Part_Values(s, part, level, r);
    }
    SectionValues& v = *values;
    v.A = r[0];
    v.y_c = r[1];
    v.z_c = r[2];
    v.Iy = r[3];
    v.Iz = r[4];
    v.Iyz = r[5];
    v.V4 = r[9];
    // With zero area the centroid fields keep the raw first moments, and the reduction below then
    // subtracts nothing.
    if (v.A != 0.0) {
        v.y_c = r[1] / v.A;
        v.z_c = r[2] / v.A;
    }
    if (level != 1) {
        // Parallel-axis shift to the centroid. A rectangle 2 wide in y and z from 0 to 6 has A =
        // 12, z_c = 3 and a raw Iy of 144; 144 - 3 * 36 leaves 36.
        const double Iy = v.Iy - v.z_c * (v.z_c * v.A);
        const double Iz = v.Iz - v.A * v.y_c * v.y_c;
        const double Iyz = v.Iyz - v.y_c * (v.z_c * v.A);
        v.Iy = Iy;
        v.Iz = Iz;
        v.Iyz = Iyz;
        // The relative bound treats a rounding remainder in Iyz as zero. The axes then count as
        // principal unsorted, so I1 may be the smaller value.
        if (std::fabs(Iyz) <= (std::fabs(Iz) + std::fabs(Iy)) * 1e-10) {
            v.I1 = Iy;
            v.I2 = Iz;
            v.theta = 0.0;
        } else {
            double theta = std::atan2(-2.0 * Iyz, Iy - Iz) / 2.0;
            const double R = std::sqrt((Iy - Iz) * (Iy - Iz) + 4.0 * Iyz * Iyz);
            double I1 = (Iy + Iz + R) / 2.0, I2 = (Iy + Iz - R) / 2.0;
            // Folds the angle by a quarter turn and swaps the values, so that I1 still belongs to
            // theta. Iy = 2, Iz = 6, Iyz = -1.5 give R = 5, values 6.5 and 1.5 and theta 1.249;
            // folded, theta is -0.322 with I1 = 1.5 and I2 = 6.5.
            if (theta > kPi / 4 || theta < -kPi / 4) {
                theta += theta > 0.0 ? -kPi / 2 : kPi / 2;
                const double t = I1;
                I1 = I2;
                I2 = t;
            }
            v.I1 = I1;
            v.I2 = I2;
            v.theta = theta;
        }
    }
    return ok;
}

int Get_Linie_Spannung(const Spannungsdehnungslinie* law, double strain, double* stress)
{
    if (stress) *stress = 0.0;
    if (!law) return 0;
    // The build needs a writable law, so it gets a local copy. Its superposed pointer is cleared
    // because the copy holds no reference of its own.
    Spannungsdehnungslinie copy = *law;
    copy.superposed = nullptr;
    const SectionSettings defaults{0, 0, 0.0};
    if (!Build_Stress_Strain_Law(&copy, &defaults)) return 0;
    double sig = 0.0;
    Eval_Linie(&copy, 1.0, strain, &sig, nullptr);
    if (stress) *stress = sig;
    return 1;
}

int Calc_Mittlere_Vordehnung(Querschnitt* s, uint32_t mask, StrainPlane* out)
{
    if (!s || !out) return 0;
    *out = StrainPlane{0.0, 0.0, 0.0, 0.0};
    Update_Section(s, 0);
    double A = 0.0, N = 0.0, My = 0.0, Mz = 0.0;
    int ok = 1;
    for (int i = 0; i < s->parts->count; ++i) {
        const Querschnittsgruppe* part = static_cast<const Querschnittsgruppe*>(s->parts->items[i]);
        if (!selected(part, mask) || part->scaling.factor == 0.0) continue;
        double r[10] = {};
        // A failed part stays out of every sum; the mean of the others is still written, with
        // result 0.
        if (!Integrate_Part_Values(s, part, 2, r)) {
            ok = 0;
            continue;
        }
        // Unit linear law under the law's own pre-strain plane, from the
        // part's area moments: sigma = eps0 + ky y' + kz z'.
        const StrainPlane& p = part->law->prestrain;
        const double ky = p.kappa * std::cos(p.angle), kz = p.kappa * std::sin(p.angle);
        A += r[0];
        // Integrals of sigma, sigma z and minus sigma y over the part; the minus sign in Mz is
        // undone in the atan2 below.
        N += p.eps0 * r[0] + ky * r[1] + kz * r[2];
        My += p.eps0 * r[2] + ky * r[5] + kz * r[3];
        Mz -= p.eps0 * r[1] + ky * r[4] + kz * r[5];
    }
    // Without area the zero plane set above remains, and that alone is no failure.
    if (A == 0.0) return ok;
    const double my = My / A, mz = Mz / A;
    // Direction of the vector (-mz, my), brought into 0 to 2 pi: my = -3, mz = -4 give -0.644,
    // hence 5.640.
    double angle = (my == 0.0 && mz == 0.0) ? 0.0 : std::atan2(my, -mz);
    if (angle < 0.0) angle += 2.0 * kPi;
    *out = StrainPlane{angle, N / A, std::sqrt(my * my + mz * mz), 0.0};
    return ok;
}

int Get_Knoten_Bereich(const Querschnitt* s, int placed, double* box)
{
    if (!s || !box) return 0;
    box[0] = box[1] = box[2] = box[3] = 0.0;
    bool first = true;
    for (int i = 0; i < s->nodes->count; ++i) {
        const Querschnittsknoten* n = static_cast<const Querschnittsknoten*>(s->nodes->items[i]);
        if (!n) continue;
        // Placed coordinates are read as stored; nothing here updates them, so the placement must
        // already be current.
        const double y = placed ? n->yp : n->y, z = placed ? n->zp : n->z;
        // The first node seeds the box. Starting from the zeros would pull the origin in: y from 3
        // to 5 would report a minimum of 0.
        if (first) {
            box[0] = box[1] = y;
            box[2] = box[3] = z;
            first = false;
            continue;
        }
        box[0] = std::fmin(box[0], y);
        box[1] = std::fmax(box[1], y);
        box[2] = std::fmin(box[2], z);
        box[3] = std::fmax(box[3], z);
    }
    return first ? 0 : 1;
}

int Calc_Dehnungsbereich_Ebene_Extrema(Querschnitt* s, const DomainInput* in, StrainPlane* out,
                                       StrainExtremes* extremes)
{
    if (!s || !in || !out) return 0;
    if (!Calc_Dehnungsbereich_Ebene(s, in, out)) return 0;
    // The plane is already in out at this point, so a 0 from the extremes does not mean that out
    // is untouched.
    if (extremes) return Calc_Dehnungsextrema(s, out, extremes);
    return 1;
}

int Calc_Dehnungsbereich_Ableitung(Querschnitt* s, const DomainInput* in, double x, double* out)
{
    if (!s || !in || !out) return 0;
    if (x <= 0.0) x = 1e-4;
    // x is a fraction of the full turn and of the parameter range 33: x = 1e-4 steps t by 0.0033.
    const double h = 2.0 * kPi * x, dt = 33.0 * x;
    StrainPlane p[4];
    const DomainInput at[4] = {{in->angle + h, in->t}, {in->angle - h, in->t}, {in->angle, in->t + dt},
                               {in->angle, in->t - dt}};
    // All four planes must succeed before out is written; a failure leaves it as it was.
    for (int i = 0; i < 4; ++i)
        if (!Calc_Dehnungsbereich_Ebene(s, &at[i], &p[i])) return 0;
    // J = d(eps0, kappa) / d(angle, t)
    const double j11 = (p[0].eps0 - p[1].eps0) / (2.0 * h), j12 = (p[2].eps0 - p[3].eps0) / (2.0 * dt);
    const double j21 = (p[0].kappa - p[1].kappa) / (2.0 * h), j22 = (p[2].kappa - p[3].kappa) / (2.0 * dt);
    const double det = j11 * j22 - j12 * j21;
    out[0] = out[3] = 0.0;
    if (det != 0.0) {
        // Diagonal of the 2 by 2 inverse: j11 = 2, j12 = j21 = 1, j22 = 3 give det 5 and the
        // entries 0.6 and 0.4.
        out[1] = j22 / det;
        out[2] = j11 / det;
    } else {
        // For a singular J each diagonal term is inverted alone, and a zero term gives 0. If the
        // plane does not change with the angle, j11 and j21 vanish and only out[2] can be
        // non-zero.
        out[1] = j11 != 0.0 ? 1.0 / j11 : 0.0;
        out[2] = j22 != 0.0 ? 1.0 / j22 : 0.0;
    }
    return 1;
}

const Spannungsdehnungslinie* Find_Querschnitt_Material(const char* name) { return Find_Material(name); }
