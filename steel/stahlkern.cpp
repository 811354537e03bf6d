// Numeric core of the elastic stress check of steel shell sections (see
// stahlkern.h).
#include "steel/stahlkern.h"

#include "design/checkmodel.h"
#include "steel/alguete.h"
#include "steel/gueteliste.h"
#include "steel/stguete.h"

#include <cmath>

namespace {

// atan2 in `face` gives twice the principal angle in radians; this factor halves it and converts
// to degrees in one step.
constexpr double kGradProHalbemBogen = 28.64788975654116;   // 90 / pi: half the angle, in degrees

// Principal stresses, Mohr radius and angle of one face from its three edge
// stresses at s[first]; the shear maximum S takes the radius when it is
// larger, with the face's position.
void face(double* s, int first, double position, double& shear, double& shear_position)
{
    // Relies on the SP_ indices of a face being consecutive: three inputs ll, mm, lm, then first
    // and second principal stress, radius and angle. Example: 100, 0, 50 gives radius 70.71,
    // principal stresses 120.71 and -20.71 and an angle of 22.5 degrees.
    const double ll = s[first], mm = s[first + 1], lm = s[first + 2];
    const double d = ll - mm;
    double r = 0.0, angle = 0.0;
    // With equal normal stresses and no shear the circle is a point and has no direction; radius
    // and angle stay 0.
    if (d != 0.0 || lm != 0.0) {
        angle = std::atan2(2.0 * lm, d) * kGradProHalbemBogen;
        r = 0.5 * std::sqrt(d * d + 4.0 * lm * lm);
        if (shear < r) {
            shear = r;
            shear_position = position;
        }
    }
    const double mean = 0.5 * (ll + mm);
    s[first + 3] = mean + r;
    s[first + 4] = mean - r;
    s[first + 5] = r;
    s[first + 6] = angle;
}

// Left squared so that the faces and the interior candidates can be compared without roots; the
// caller takes one root at the end.
double von_mises_squared(const double* s, int first)
{
    const double ll = s[first], mm = s[first + 1], lm = s[first + 2];
    return ll * ll + mm * mm - ll * mm + 3.0 * lm * lm;
}

// Membrane parts a, bending parts b (stress = a + b zeta through the
// thickness, zeta = -1 top, +1 bottom) and the squared transverse shear T2
// at mid-plane (parabolic over the thickness).
struct Teile {
    double al, am, alm, bl, bm, blm, t2;
};

// Squared von Mises stress at zeta.
double von_mises_squared_at(const Teile& p, double z)
{
    const double ll = p.al + p.bl * z, mm = p.am + p.bm * z, lm = p.alm + p.blm * z;
    // The shear parabola: 1 at mid-plane, 0 at both faces, so at zeta = -1 and +1 the result
    // equals the face value of von_mises_squared.
    const double w = 1.0 - z * z;
    return ll * ll + mm * mm - ll * mm + 3.0 * (lm * lm + p.t2 * w * w);
}

// Largest squared von Mises stress inside the thickness: the maxima of
// v2(zeta) are the roots of A zeta^3 - D zeta + C (half the derivative) with
// 3 A zeta^2 < D; V2 and its position take a candidate that is larger.
void inneres_maximum(const Teile& p, double& v2, double& position)
{
    const double a = 6.0 * p.t2;
    const double d = 6.0 * p.t2 - 3.0 * p.blm * p.blm - (p.bl * p.bl + p.bm * p.bm) + p.bl * p.bm;
    const double c = p.al * p.bl + p.am * p.bm + 3.0 * p.alm * p.blm - 0.5 * (p.bl * p.am + p.bm * p.al);
    // A is never negative, so with D <= 0 the derivative does not fall anywhere: the curve is
    // convex and its maximum lies on a face.
    if (d <= 0.0)
        return;
    double roots[3];
    int n = 0;
    if (a > 1e-6 * d || a > 1e-6 * std::fabs(c)) {
        // Trigonometric solution of the cubic: zeta = 2 r cos(phi) turns it into cos(3 phi) = x.
        // For |x| > 1 there is one real root, found with cosh and signed opposite to q; otherwise
        // there are three, 120 degrees apart in phi.
        const double pp = d / (3.0 * a), q = c / (2.0 * a), r = std::sqrt(pp);
        const double x = -q / (pp * r);
        const double ax = std::fabs(x);
        if (ax > 1.0) {
            const double arcosh = std::log(ax + std::sqrt(ax - 1.0) * std::sqrt(ax + 1.0));
            roots[n++] = 2.0 * (q > 0.0 ? -r : r) * std::cosh(arcosh / 3.0);
        } else {
            const double theta = std::atan2(std::sqrt(1.0 - x * x), x);
            const double co = std::cos(theta / 3.0), si = std::sin(theta / 3.0), w3 = std::sqrt(3.0);
            roots[n++] = 2.0 * r * co;
            roots[n++] = r * (w3 * si - co);
            roots[n++] = -r * (w3 * si + co);
        }
    } else if (d > 1e-6 * std::fabs(c)) {
        roots[n++] = c / d;
    }
    for (int k = 0; k < n; ++k) {
        const double z = roots[k];
        // Keeps roots strictly inside the thickness where the second derivative is negative; the
        // negated form also drops a NaN. Example: without bending D = A, the roots are 1, 0 and
        // -1, and just the mid-plane root 0 passes.
        if (!(std::fabs(z) < 1.0 && 3.0 * a * z * z < d))
            continue;
        const double v = von_mises_squared_at(p, z);
        if (v > v2) {
            v2 = v;
            position = z;
        }
    }
}

} // namespace

int Calc_Schalenquerschnitt_Spannungen(const SchalenSchnittgroessen* f, SchalenSpannungen* out, double t_cm)
{
    double fn = 0.0, fb = 0.0, fq = 0.0;
    // A zero thickness leaves the three factors at 0 and thereby all stresses, instead of dividing
    // by zero.
    if (0.01 * t_cm != 0.0) {
        // k is 1/t in 1/m; 0.001 turns kN into MN. For t = 2 cm: k = 50, fn = 0.05, fb = 15, fq =
        // 0.075, so 100 kN/m give 5 MN/m² and 1 kNm/m gives 15 MN/m² at the faces.
        const double k = 100.0 / t_cm;
        fn = 0.001 * k;
        fb = 0.006 * k * k;
        fq = 1.5 * fn;
    }
    double* s = out->s;
    const double al = f->n_l * fn, am = f->n_m * fn, alm = f->n_lm * fn;
    const double bl = f->m_l * fb, bm = f->m_m * fb, blm = f->m_lm * fb;
    s[SP_XZ] = f->q_l * fq;
    s[SP_YZ] = f->q_m * fq;
    // Bending is subtracted at the top and added at the bottom: a positive moment pulls the bottom
    // face.
    s[SP_LL_O] = al - bl;
    s[SP_MM_O] = am - bm;
    s[SP_LM_O] = alm - blm;
    s[SP_LL_U] = al + bl;
    s[SP_MM_U] = am + bm;
    s[SP_LM_U] = alm + blm;

    // The shear maximum starts with the transverse shear at mid-plane, position 0. The two `face`
    // calls replace it only by a larger radius, so this must come before them; they also fill the
    // principal stresses compared below.
    double shear = std::sqrt(s[SP_XZ] * s[SP_XZ] + s[SP_YZ] * s[SP_YZ]);
    double shear_position = 0.0;
    face(s, SP_LL_U, 1.0, shear, shear_position);
    face(s, SP_LL_O, -1.0, shear, shear_position);

    // Equal values go to the bottom face, so a pure membrane state reports position 1.0 here and
    // for the maximum.
    const bool min_unten = s[SP_2_U] <= s[SP_2_O];
    s[SP_MIN_2] = min_unten ? s[SP_2_U] : s[SP_2_O];
    s[SP_LAGE_MIN_2] = min_unten ? 1.0 : -1.0;
    const bool max_unten = s[SP_1_O] <= s[SP_1_U];
    s[SP_MAX_1] = max_unten ? s[SP_1_U] : s[SP_1_O];
    s[SP_LAGE_MAX_1] = max_unten ? 1.0 : -1.0;
    s[SP_SCHUB] = shear;
    s[SP_LAGE_SCHUB] = shear_position;

    const double vo = von_mises_squared(s, SP_LL_O), vu = von_mises_squared(s, SP_LL_U);
    const bool v_unten = vo <= vu;
    double v2 = v_unten ? vu : vo;
    double v_lage = v_unten ? 1.0 : -1.0;
    // Starts from the larger face value and changes it only for an interior point that is strictly
    // larger; the root is taken afterwards.
    inneres_maximum({al, am, alm, bl, bm, blm, s[SP_XZ] * s[SP_XZ] + s[SP_YZ] * s[SP_YZ]}, v2, v_lage);
    s[SP_VERGLEICH] = std::sqrt(v2);
    s[SP_LAGE_VERGLEICH] = v_lage;

    s[SP_MASSGEBEND] = std::fabs(s[SP_MIN_2]);
    s[SP_LAGE_MASSGEBEND] = s[SP_LAGE_MIN_2];
    // The larger magnitude of the two extreme principal stresses governs; on equality the minimum
    // keeps its place.
    if (std::fabs(s[SP_MIN_2]) < std::fabs(s[SP_MAX_1])) {
        s[SP_MASSGEBEND] = std::fabs(s[SP_MAX_1]);
        s[SP_LAGE_MASSGEBEND] = s[SP_LAGE_MAX_1];
    }
    return 1;
}

// Forms stresses and no ratios; those need Calc_Elastische_Ausnutzung with the filled stresses
// afterwards.
int Calc_Plastische_Ausnutzung(const Schalenquerschnitt* section, const SchalenSchnittgroessen* forces,
                               SchalenSpannungen* out)
{
    if (!section || !forces || !out)
        return 0;
    return Calc_Schalenquerschnitt_Spannungen(forces, out, section->dicke);
}

int Calc_Elastische_Ausnutzung(const int32_t* options, const StahlBemessungswerte* l, const SchalenSpannungen* st,
                               SchalenAusnutzung* out)
{
    if (!options || !l || !st || !out)
        return 0;
    const int32_t w = *options;
    const double* s = st->s;
    // Collected locally and copied as a whole at the end, so ratios that were not asked for come
    // out as 0 and no old values survive in `out`.
    SchalenAusnutzung r = {};
    // Bit 0x4 asks for compression and tension together, 0x100 and 0x200 for one of them. A
    // minimum of -150 against a strength of 235 gives 0.638; a minimum that is not negative gives
    // 0.
    if ((w & 0x104) && l->druck > 0.0 && s[SP_MIN_2] < 0.0)
        r.druck = -s[SP_MIN_2] / l->druck;
    if ((w & 0x204) && l->zug > 0.0 && s[SP_MAX_1] > 0.0)
        r.zug = s[SP_MAX_1] / l->zug;
    if ((w & 0x8) && l->schub > 0.0 && s[SP_SCHUB] > 0.0)
        r.schub = s[SP_SCHUB] / l->schub;
    if ((w & 0x10) && l->vergleich > 0.0 && s[SP_VERGLEICH] > 0.0)
        r.vergleich = s[SP_VERGLEICH] / l->vergleich;
    const struct {
        double ratio, position;
    } order[4] = {{r.druck, s[SP_LAGE_MIN_2]},
                  {r.zug, s[SP_LAGE_MAX_1]},
                  {r.schub, s[SP_LAGE_SCHUB]},
                  {r.vergleich, s[SP_LAGE_VERGLEICH]}};
    // The strict comparison gives equal ratios to the earlier entry: compression, tension, shear,
    // von Mises. With all ratios 0 the position stays 0.
    for (const auto& o : order)
        if (o.ratio > r.u) {
            r.u = o.ratio;
            r.lage = o.position;
        }
    r.druck_zug = r.druck > r.zug ? r.druck : r.zug;
    *out = r;
    return 1;
}

int Calc_Elastischer_Schalennachweis(const Schalenquerschnitt* section, const SchalenSchnittgroessen* forces,
                                     SchalenSpannungen* stresses, SchalenAusnutzung* ratios)
{
    if (!section || !forces || !stresses || !ratios)
        return 0;
    StahlBemessungswerte limits = {};
    // The chain must run in this order, as the ratios need both stresses and limits. If the grade
    // lookup fails, `stresses` is already filled while `ratios` is untouched.
    return Calc_Plastische_Ausnutzung(section, forces, stresses) &&
           Get_Stahlguete_Bemessungswerte(section->guete, section->dicke * 10.0, section->gamma, &limits) &&
           Calc_Elastische_Ausnutzung(&section->optionen, &limits, stresses, ratios);
}

QuerschnittFlags Get_Stahl_Querschnitt_Flags(const Nachweisdaten* data)
{
    QuerschnittFlags f = {0, 0};
    if (!data)
        return f;
    const int32_t code = data->type_number;
    const int32_t kind = code >= 211 && code <= 214 ? 1 : code == 261 || code == 262 || code == 264 ? 2 : 0;
    // An integer counts as set only if the array exists, is long enough and holds a nonzero value;
    // short data reads as switched off.
    auto option = [&](int32_t k) { return data->ints && data->m > k && data->ints[k] != 0; };
    f.low = kind;
    // Codes 211 and 261 take this switch from the data, the others named here have it fixed. Code
    // 211 with integers 1, 0, 1 gives the low word 0x50001.
    if (code == 212 || code == 213 || code == 214 || code == 262 || code == 264 ||
        ((code == 211 || code == 261) && option(0)))
        f.low |= 0x10000;
    if (kind != 0 && option(1))
        f.low |= 0x20000;
    if (kind != 0 && option(2))
        f.low |= 0x40000;
    // Get_Stahlnachweis_Optionen tests this bit before it lets STAHL_OPT_FIRE through.
    if (code == 214)
        f.high = 0x10000;
    return f;
}

int32_t Get_Stahl_Nachweis_Flags(const Nachweisdaten* data) { return Get_Stahl_Querschnitt_Flags(data).low; }

QuerschnittFlags Get_Stahl_Querschnitt_Flags_Of_Check(const Nachweis* check)
{
    return Get_Stahl_Querschnitt_Flags(Get_Nachweisdaten(check));
}

int32_t Get_Stahl_Nachweis_Flags_Of_Check(const Nachweis* check)
{
    return Get_Stahl_Querschnitt_Flags_Of_Check(check).low;
}

namespace {

constexpr int32_t kAluminium = 2;   // norm kind of the EN 1999 checks

int32_t norm_kind(const QuerschnittFlags& flags) { return flags.low & 0xFFFF; }

} // namespace

int32_t Get_Querschnitt_Guete_Id(const QuerschnittFlags* flags, int32_t index)
{
    index &= 0xFFFF;
    if (!flags)
        return index | STAHLGUETE_EN1993;
    return Make_Stahlguete_Id(norm_kind(*flags), index);
}

// `id` must come from Get_Querschnitt_Guete_Id with the same flags, because the norm kind alone
// decides which table it is looked up in.
double Get_Querschnitt_fy(const QuerschnittFlags* flags, int32_t id, double t_mm)
{
    if (!flags)
        return 235.0;
    return norm_kind(*flags) == kAluminium ? Get_Alu_Proof_Strength(id) : Get_Stahlguete_fy(id, t_mm);
}

double Get_Querschnitt_Moduli(const QuerschnittFlags* flags, int32_t id, double* g)
{
    // Written before the early return, so a caller without flags gets a G as well as an E.
    if (g)
        *g = 81000.0;
    if (!flags)
        return 210000.0;
    return norm_kind(*flags) == kAluminium ? Get_Alu_Elastic_Moduli(id, g) : Get_Stahlguete_Moduli(id, g);
}

const char* Get_Querschnitt_Guete_Name(const QuerschnittFlags* flags, int32_t id)
{
    if (!flags)
        return kGueteUnbekannt;
    return norm_kind(*flags) == kAluminium ? Get_Alu_Grade_Name(id) : Get_Stahlguete_Name(id);
}
