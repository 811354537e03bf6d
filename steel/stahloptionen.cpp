// Settings and options of the full steel section check and the closed-form
// plastic interaction of standard shapes.
#include "steel/stahloptionen.h"

#include "designrun/stahlservices.h"
#include "steel/dwqb.h"
#include "steel/profil.h"
#include "steel/profsect.h"
#include "steel/stinteraktion_en.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Marks that no variant has been fixed; Get_Stahl_Rechenvariante then picks one from type and
// dimension.
constexpr int32_t kAutomatic = 0x1000;

// One set for the whole process, without locking. The setters answer the previous value, so a
// caller can change a setting for a while and put it back.
struct Settings {
    double alu_c = 1.2;
    int notation = 0;
    int variant = kAutomatic;
    int line_results = 0;
};
Settings g_settings;

const StahlSymbolSet kEnSymbols{"c/t", "V", "T\xCE\\t\xCEr", "T\xCE\\w\xCEr", "B"};
const char kDinBimoment[] = {'M', '\xD0', '\0'};
const StahlSymbolSet kDinSymbols{"b/t", "Q", "T\xCE\\p\xCEr", "T\xCE\\s\xCEr", kDinBimoment};

constexpr double kSqrt3 = 1.732050807568877;
constexpr double kHalfSqrt3 = 0.8660254037844385;
constexpr double kPi = 3.141592653589793;

}  // namespace

const StahlSymbolSet& Get_Stahl_Symbole(int norm_kind)
{
    // Bit 0 of the notation setting switches DIN checks to the EN symbols; it has no effect on the
    // other norms.
    return (norm_kind == 0 && !(g_settings.notation & 1)) ? kDinSymbols : kEnSymbols;
}

double Set_Alu_C_Faktor(double c)
{
    const double old = g_settings.alu_c;
    // Zero, negative and NaN inputs restore the default 1.2.
    g_settings.alu_c = c > 0.0 ? c : 1.2;
    return old;
}
double Get_Alu_C_Faktor() { return g_settings.alu_c; }

int Set_Stahl_Bezeichnungen(int value)
{
    const int old = g_settings.notation;
    g_settings.notation = value;
    return old;
}
int Get_Stahl_Bezeichnungen() { return g_settings.notation; }

int Set_Stahl_Rechenvariante(int value)
{
    const int old = g_settings.variant;
    // Setting the same value again does not invalidate; on a change the new value is stored before
    // the profile request is invalidated.
    if (value != old) {
        g_settings.variant = value;
        Invalidate_Profile_Request();
    }
    return old;
}
int Get_Stahl_Rechenvariante_Setting() { return g_settings.variant; }

int Set_Stahl_Linienergebnisse(int value)
{
    const int old = g_settings.line_results;
    g_settings.line_results = value != 0 ? 1 : 0;
    return old;
}
int Get_Stahl_Linienergebnisse_Switch() { return g_settings.line_results; }

// A fixed setting wins, even 0. The automatic choice is 4 for plane checks, 7 for type 12 in space
// and 1 for the rest, whereas Get_Stahl_Rechenvariante_Setting hands out the raw setting, marker
// included.
int Get_Stahl_Rechenvariante(int type, int spatial)
{
    if (g_settings.variant != kAutomatic)
        return g_settings.variant;
    if (!spatial)
        return 4;
    return type == 12 ? 7 : 1;
}

int32_t Get_Stahl_Methodencode(int, const StahlNachweisRecord* record) { return record ? record->method_code : 0; }
void Set_Stahl_Methodencode(int, StahlNachweisRecord* record, int32_t code)
{
    if (record)
        record->method_code = code;
}
float* Get_Stahl_Methodenblock(int, StahlNachweisRecord* record) { return record ? record->method_block : nullptr; }

// Builds the option word in stages: the requested method and stresses, then the conditions each
// method needs, with a fall back to the elastic stress bits in `mask` where they fail, then the
// rules for 0x20, 0x40 and 0x80, and last the buckling bits. The stages depend on this order,
// since later ones read bits that the fall backs have set.
StahlNachweisOptionen Get_Stahlnachweis_Optionen(const QuerschnittFlags* flags, const ProfileDescription* desc,
                                                 const char* text, const StahlNachweisRecord* record, int spatial)
{
    // Stands in for a null record: its words are all 0, so no method, stress or buckling bit is
    // requested.
    static const StahlNachweisRecord kNone{};
    const StahlNachweisRecord& r = record ? *record : kNone;
    const int kind = flags ? (flags->low & 0xFFFF) : 0;
    const bool option1 = flags && (flags->low & 0x10000);
    const bool option2 = flags && (flags->low & 0x20000);
    const bool option3 = flags && (flags->low & 0x40000);
    // Kind 0 reads the low half of a word, the other kinds the high half: 0x00030001 gives 1 for
    // kind 0 and 3 for kind 1. The unsigned cast keeps a set top bit from being shifted in as a
    // sign.
    auto half = [&](int32_t word) { return kind == 0 ? (word & 0xFFFF) : ((uint32_t(word) >> 16) & 0xFFFF); };
    const int M = half(r.M), K = half(r.K), S = half(r.S), R = half(r.R);
    const int type = desc ? desc->type : 0;
    const bool named = desc && desc->named > 0 && type != 99;
    // The elastic bits a plastic method replaces, or falls back to: for EN 1993 von Mises alone,
    // otherwise bits 2 to 9.
    const int32_t mask = kind == 1 ? 0x10 : 0x3FC;

    int32_t w = 0;
    bool section_check = !option2;
    // A negative type knows no more than the 0x4 check. A plane check ends here; a spatial one
    // skips the section stage but still gets its buckling bits.
    if (section_check && type < 0) {
        w = (S & (1 | 4)) ? 0x4 : 0;
        if (!spatial)
            return w;
        section_check = false;
    }
    if (section_check) {
        static const int32_t kMethod[6] = {0, STAHL_OPT_INTERACTION, 0, STAHL_OPT_PARTIAL, STAHL_OPT_STRAIN,
                                           STAHL_OPT_PARTIAL_EXT};
        // M = 0 and M = 2 add no method bit, and values above 5 are ignored.
        if (M >= 1 && M <= 5)
            w |= kMethod[M];
        if (K != 0)
            w |= STAHL_OPT_CLASSIFY;
        if (S & 1) w |= 0x4;
        if (S & 2) w |= 0x8;
        if (S & 4) w |= 0x10;
        if (R & 1) w |= 0x20;
        if (R & 2) w |= 0x40;
        if (R & 4) w |= 0x80;
        if ((R & 0x2000) && flags && (flags->high & 0x10000))
            w |= STAHL_OPT_FIRE;

        const bool block = (r.method_code & STAHL_METHOD_BLOCK) != 0;
        if (w & STAHL_OPT_INTERACTION) {
            const int shape = desc ? desc->shape : 0;
            // Matches the shapes 1 to 5 that interaction_shape accepts, and plane checks only;
            // anything else is checked elastically.
            if (!spatial && shape >= 1 && shape <= 5)
                w &= ~(mask | STAHL_OPT_PARTIAL);
            else
                w = (w & ~STAHL_OPT_INTERACTION) | mask;
        }
        if (w & STAHL_OPT_PARTIAL) {
            const int layout = r.method_code & 0xF;
            // The partial method needs the method block and one of these five layouts in the low
            // four bits of the method code; otherwise it falls back. The two methods in the loop
            // below need the block but no particular layout.
            if (block && (layout == 1 || layout == 2 || layout == 3 || layout == 14 || layout == 15)) {
                w &= ~mask;
                if (R & 0x1000)
                    w |= STAHL_OPT_REDISTRIBUTION;
            } else {
                w = (w & ~STAHL_OPT_PARTIAL) | mask;
            }
        }
        for (int32_t bit : {STAHL_OPT_STRAIN, STAHL_OPT_PARTIAL_EXT}) {
            if (!(w & bit))
                continue;
            if (block) {
                w &= ~mask;
                if (R & 0x1000)
                    w |= STAHL_OPT_REDISTRIBUTION;
            } else {
                w = (w & ~bit) | mask;
            }
        }
        char name[40] = "";
        Get_Profile_Text_Name(text, name, sizeof name);
        const int code = named ? Get_Profile_Shape_Type(name) : 0;
        // 0x80 takes precedence over 0x20 and 0x40, pulls in the stress bits 0x31C and survives
        // only for a named profile of shape type 1. After a fall back with mask 0x3FC this branch
        // is taken too, and those bits become 0x37C for other profiles.
        if (w & 0x80) {
            w = (w & ~0x80) | 0x31C;
            if (named && code == 1)
                w |= 0x80;
        } else if (w & (0x20 | 0x40)) {
            w |= 0x31C;
        }
        if (code == 11 || code == 12 || type == 11 || type == 12)
            w &= ~STAHL_OPT_CLASSIFY;
    }
    // Buckling: EN 1993 steel only.
    if (kind == 1 && !option3) {
        // Also reached when option 2 has switched off the section check. With R = 0x700, no option
        // 1 gives 0x70000, a plane check with option 1 gives 0x60000, a spatial one with option 1
        // only 0x40000.
        if (!spatial || !option1) {
            if (R & 0x200)
                w |= 0x20000;
            if (!option1 && (R & 0x100))
                w |= 0x10000;
        }
        if (R & 0x400)
            w |= 0x40000;
    }
    return w;
}

int Get_Knicklinie(int axis, int grade, int shape, double h_b, double t_f_mm, int rolled)
{
    // The order is that of kAlpha and kNames below; change the three together.
    enum { A0, A, B, C, D };
    const bool s460 = grade == 12 || grade == 13;
    const bool y = axis == 0;
    // The limits 40, 100 and 1.2 carry an extra 0.001, so that a value on the limit does not slip
    // into the next class by rounding.
    auto welded_i = [&]() { return t_f_mm <= 40.001 ? (y ? B : C) : (y ? C : D); };
    switch (shape) {
    case 1:
        if (!rolled)
            return welded_i();
        if (h_b > 1.201) {
            if (t_f_mm <= 40.001)
                return s460 ? A0 : (y ? A : B);
            if (t_f_mm <= 100.001)
                return s460 ? A : (y ? B : C);
            return -1;
        }
        if (t_f_mm <= 100.001)
            return s460 ? A : (y ? B : C);
        return s460 ? C : D;
    case 2:   // T sections, rolled or welded: c about both axes (EN 1993-1-1 Table 6.2)
        return C;
    case 3: case 4: case 7: case 11: case 12:
        return C;
    case 5:
        return B;
    case 6:
        return rolled ? C : -1;
    default:
        return -1;
    }
}

double Get_Knicklinie_Alpha(int curve)
{
    static const double kAlpha[5] = {0.13, 0.21, 0.34, 0.49, 0.76};
    // An index outside the table, including the -1 of Get_Knicklinie, gets the largest factor
    // 0.76.
    return curve >= 0 && curve <= 4 ? kAlpha[curve] : 0.76;
}

const char* Get_Knicklinie_Name(int curve)
{
    static const char* const kNames[5] = {"a0", "a", "b", "c", "d"};
    return curve >= 0 && curve <= 4 ? kNames[curve] : "?";
}

void Print_Plastic_Trace() { std::fputs("  pl: U > 0.99e6\n", stdout); }

// Changes the eight values in place and hands the same pointer back; the array must hold at least
// eight.
double* Scale_Section_Forces(double* forces, double factor)
{
    if (!forces)
        return nullptr;
    for (int i = 0; i < 8; ++i)
        forces[i] *= factor;
    return forces;
}

namespace {

// Rules of the closed-form interaction by norm.
enum class ShapeRule {
    DIN,      // DIN 18800-1: the shear area reduced to sqrt(1 - (V / V_pl)²) above its threshold
    EN,       // EN 1993-1-1 6.2.8 / 6.2.10: (1 - rho) f_y on the shear area above V_pl / 2
    EN_ALU,   // EN 1999-1-1 6.2.8, with the linear N-M interaction of 6.2.9.1 (exponents 1)
};

// Factor on the shear area (or its yield strength) for eta_V = V / V_pl:
// DIN sqrt(1 - eta_V²) above its threshold, EN 1 - rho with
// rho = (2 eta_V - 1)² above 0.5.
double shear_factor(ShapeRule rule, double eta_V, double din_threshold)
{
    // For eta_V = 0.6 DIN gives 0.8, while EN gives 1 - 0.2² = 0.96.
    if (rule == ShapeRule::DIN)
        return eta_V > din_threshold ? std::sqrt(1.0 - eta_V * eta_V) : 1.0;
    return 1.0 - Shear_Rho(eta_V);
}

}  // namespace

// Answers 0 when the interaction was evaluated, -1 for a bad shape or null `s`, and otherwise the
// capacity exceeded on its own: 1 axial force, 2 shear, 3 axial force of shape 2, 4 moment of
// shape 5. `pair` receives the ratio and its limit only in these last cases. Shear is reduced
// first, then the moment left beside N is formed in `red`, and the common end compares it with M.
// s[4] is the strength for all shapes; the other entries change meaning with the shape.
static int interaction_shape(ShapeRule rule, double N, double M, double V, const double* s, int32_t shape,
                             double* M_red, int32_t* flag, double* U, double* pair)
{
    double u_dummy = 0.0, m_dummy = 0.0;
    int32_t f_dummy = 0;
    // The outputs other than `pair` are optional; missing ones are bound to locals so the code
    // below needs no null tests.
    double& u = U ? *U : u_dummy;
    double& mr = M_red ? *M_red : m_dummy;
    int32_t& fl = flag ? *flag : f_dummy;
    if (shape < 1 || shape > 5 || !s) {
        u = 0.0;
        return -1;
    }
    u = -1.0;
    fl = 0;
    // An early stop leaves this unreduced moment and flag 0 behind, so the result code has to be
    // read first.
    mr = M;
    const double f = s[4];
    auto stop = [&](int result, double ratio, double reported, double factor) {
        u = reported;
        if (pair) {
            pair[0] = ratio;
            pair[1] = factor;
        }
        return result;
    };
    // A load on a zero capacity gives 1e6, which fails every limit below without producing an
    // infinity; no load on no capacity gives 0.
    auto q = [](double a, double b) { return b != 0.0 ? a / b : (a != 0.0 ? 1e6 : 0.0); };
    // The linear rule of EN 1999-1-1 takes the moment capacity without N.
    const bool linear = rule == ShapeRule::EN_ALU;

    double red = 0.0, eta_V = 0.0, eta_N = 0.0;
    switch (shape) {
    case 1: {
        if (rule == ShapeRule::DIN) {
            eta_N = q(std::fabs(N), s[0] * f);
            eta_V = q(std::fabs(V) * kSqrt3, s[1] * s[2] * f);
            const double M_pl = s[3] * f;
            // The table of DIN 18800-1 (Tab. 16) covers V / V_pl up to 0.9 only;
            // beyond it the interaction gives no moment.
            if (eta_N <= 0.1) {
                // Reported as ratio / 0.9 so that the limit itself reads as 1: eta_V = 0.95
                // reports 1.056, while `pair` gets 0.95 and 0.9.
                if (eta_V > 0.9)
                    return stop(2, eta_V, eta_V * 1.1111111111111112, 0.9);
                // eta_V = 0.6 leaves 0.884 M_pl.
                red = eta_V > 0.33 ? 1.1363636363636365 * M_pl * (1.0 - 0.37 * eta_V) : M_pl;
            } else {
                if (eta_N > 1.0)
                    return stop(1, eta_N, eta_N, 1.0);
                if (eta_V > 0.9)
                    return stop(2, eta_V, eta_V * 1.1111111111111112, 0.9);
                // eta_N = 0.5 leaves 0.556 M_pl at low shear and 0.446 M_pl with eta_V = 0.6.
                red = eta_V <= 0.33 ? 1.1111111111111112 * M_pl * (1.0 - eta_N)
                                    : 1.25 * M_pl * (1.0 - 0.89 * eta_N - 0.33 * eta_V);
            }
        } else {
            // The web (h_w t_w) yields at (1 - rho) f_y: as a thinner web,
            // W_pl - rho A_w h_w / 4 (EN 1993-1-1 6.2.8(5)), as the EN check
            // of the I takes it.
            const IWebShear web = Reduce_I_Web_For_Shear(V, s);
            eta_V = web.eta_V;
            if (eta_V > 1.0)
                return stop(2, eta_V, eta_V, 1.0);
            eta_N = q(std::fabs(N), web.A * f);
            if (eta_N > 1.0)
                return stop(1, eta_N, eta_N, 1.0);
            red = web.W_pl * f;
        }
        break;
    }
    case 2: {
        eta_V = q(std::fabs(V) * kSqrt3, s[2] * f);
        if (eta_V > 1.0)
            return stop(2, eta_V, eta_V, 1.0);
        const double Aw = s[2] * shear_factor(rule, eta_V, 0.33333);
        // The sign of M decides which flange is F1, so an unsymmetric section has a different
        // capacity for each sign.
        const double F1 = M >= 0.0 ? s[0] : s[1], F2 = M >= 0.0 ? s[1] : s[0];
        const double A = F1 + F2 + Aw, N_pl = f * A;
        double W = -q(N, N_pl);
        if (std::fabs(W) > 1.0)
            return stop(3, W, W, 1.0);
        // Kept with its sign and taken before the linear rule clears W, because the common end
        // still needs the axial ratio.
        eta_N = W;
        if (linear)
            W = 0.0;
        const double a1 = F1 / A, a2 = F2 / A, h = Aw / A, c = 1.0 - 2.0 * a2, M0 = s[3] * N_pl;
        // Three positions of the plastic neutral axis: in flange 2, in the web, in flange 1. With
        // both flanges 0.25 A, the web 0.5 A and W = 0 the web branch gives 0.5 - 0.125 = 0.375
        // M0.
        if (W >= c)
            red = M0 * (1.0 - W) * (h / 2.0 + a1);
        else if (W > 2.0 * a1 - 1.0)
            red = M0 * ((c - W) * (W - c) * 0.25 / h + (h / 2.0 + a1) * (1.0 - W));
        else
            red = M0 * (a2 + h / 2.0) * (1.0 + W);
        break;
    }
    case 3: {
        eta_V = q(std::fabs(V) * kSqrt3, s[1] * f);
        if (eta_V > 1.0)
            return stop(2, eta_V, eta_V, 1.0);
        const double r = shear_factor(rule, eta_V, 0.33333);
        // The total area loses just what the web loses to shear; N_pl and the web share a then
        // refer to the reduced section.
        const double Aw = s[1] * r, A = s[0] + (r - 1.0) * s[1];
        const double N_pl = f * A;
        eta_N = q(std::fabs(N), N_pl);
        if (eta_N > 1.0)
            return stop(1, eta_N, eta_N, 1.0);
        const double n = linear ? 0.0 : eta_N;
        const double a = Aw / A, M_pl = 0.25 * s[2] * (2.0 - a) * N_pl;
        // Without N the full M_pl: also for a section without web area
        // (a = 0), where the quotient below would be 0 / 0.
        red = a < n ? M_pl * (1.0 - n) / (1.0 - a / 2.0) : n == 0.0 ? M_pl : M_pl * (1.0 - n * n / (a * (2.0 - a)));
        break;
    }
    case 4: {
        eta_V = q(std::fabs(V) * kHalfSqrt3, s[0] * f);
        if (eta_V > 1.0)
            return stop(2, eta_V, eta_V, 1.0);
        const double r = shear_factor(rule, eta_V, 0.25);
        const double A = 2.0 * s[0] * r + s[1], N_pl = f * A;
        eta_N = q(std::fabs(N), N_pl);
        // The limit here is 0.999, not 1 as for the other shapes, while the limit stored in `pair`
        // is still 1.0.
        if (eta_N > 0.999)
            return stop(1, eta_N, eta_N, 1.0);
        const double n = linear ? 0.0 : eta_N;
        double a = s[1] / A;
        // Formed with the true flange share; the cap on a below must come later, as it concerns
        // the interaction alone. For a = 0.4 and n = 0.7 the moment left is 0.75 M_pl.
        const double M_pl = 0.25 * s[2] * (1.0 - a) * N_pl;
        // EN 1993-1-1 6.2.9.1(5) takes a at most 0.5.
        if (rule != ShapeRule::DIN)
            a = std::min(a, 0.5);
        red = a < n ? M_pl * (1.0 - std::pow((n - a) / (1.0 - a), 2)) : M_pl;
        // s[5] has to be filled for this shape: a 0 there would cap the moment at 0.
        red = std::min(red, 1.25e-6 * s[5] * f);
        break;
    }
    default: {   // 5
        eta_V = q(std::fabs(V) * kHalfSqrt3, s[0] * s[1] * f);
        if (eta_V > 1.0)
            return stop(2, eta_V, eta_V, 1.0);
        // EN: the whole wall at (1 - rho) f_y (the shear area 2 A / pi of a
        // tube has no place of its own).
        const double r = shear_factor(rule, eta_V, 0.25);
        const double N_pl = kPi * f * r * s[1] * s[0];
        eta_N = q(std::fabs(N), N_pl);
        if (eta_N > 1.0)
            return stop(1, eta_N, eta_N, 1.0);
        if (linear) {
            // Hollow sections of EN 1999-1-1 6.2.9.2: (N / N_Rd)^psi +
            // (M / M_Rd)^(1.7 * 0.6) <= 1 with psi = 1.3 (omega_0 = 1; the
            // bracket of the biaxial rule with one moment), M_Rd = W_pl f
            // with the ring's W_pl = D_m² t + t³ / 3 (class 1 and 2,
            // 6.2.5.1: alpha = W_pl / W_el).
            const double M_Rd = (s[0] * s[0] * s[1] + s[1] * s[1] * s[1] / 3.0) * r * f;
            const double m = q(std::fabs(M), M_Rd);
            if (m > 1.0)
                return stop(4, m, m, 1.0);
            const double n_term = std::pow(eta_N, 1.3), m_term = std::pow(m, 1.7 * 0.6);
            // The interaction solved for the moment: eta_N = 0.5 leaves about 0.60 M_Rd. The max
            // keeps the base of the power from going negative.
            red = M_Rd * std::pow(std::max(0.0, 1.0 - n_term), 1.0 / (1.7 * 0.6));
            fl = n_term + m_term > 1.0 ? 1 : 0;
            mr = M < 0.0 ? -red : red;
            u = std::max(std::fabs(eta_V), n_term + m_term);
            if (u >= 1.0)
                fl = 1;
            return 0;
        }
        // D N_pl / pi, that is D² t at the reduced strength. The cosine below leaves 0.707 M_pl at
        // eta_N = 0.5, capped through s[5].
        const double M_pl = s[0] * N_pl * 0.3183098861837907;
        const double m = q(std::fabs(M), M_pl);
        if (m > 1.0)
            return stop(4, m, m, 1.0);
        red = std::min(M_pl * std::cos(eta_N * 1.5707963267948966), 1.25e-6 * s[5] * f);
        break;
    }
    }
    // Here `red` is still the moment capacity without N. With n = 0.3 and half of it used, the
    // utilisation is 0.8 and 0.7 of the capacity is reported as left.
    if (linear && shape != 5) {
        // N / N_Rd + M / M_Rd <= 1 (EN 1999-1-1 6.2.9.1, omega_0 = 1):
        // the moment left beside N is M_Rd (1 - |n|).
        const double n = std::fabs(eta_N), m = q(std::fabs(M), std::fabs(red));
        red = std::fabs(red) * std::max(0.0, 1.0 - n);
        fl = n + m > 1.0 ? 1 : 0;
        mr = M < 0.0 ? -red : red;
        u = std::max(std::fabs(eta_V), n + m);
        if (u >= 1.0)
            fl = 1;
        return 0;
    }
    fl = std::fabs(M) > red ? 1 : 0;
    mr = M < 0.0 ? -std::fabs(red) : std::fabs(red);
    // The largest of the three ratios governs. The flag set above for M beyond `red` is also
    // raised when a ratio just reaches 1.
    u = std::max({std::fabs(eta_V), std::fabs(eta_N), q(std::fabs(M), std::fabs(red))});
    if (u >= 1.0)
        fl = 1;
    return 0;
}

// Applies the DIN rule whatever the first argument says; Calc_Plastic_Interaction_Shape_Norm is
// the entry that tells the norms apart.
int Calc_Plastic_Interaction_Shape(int32_t, double N, double M, double V, const double* s, int32_t shape,
                                   double* M_red, int32_t* flag, double* U, double* pair)
{
    return interaction_shape(ShapeRule::DIN, N, M, V, s, shape, M_red, flag, U, pair);
}

int Calc_Plastic_Interaction_Shape_Norm(int32_t norm, double N, double M, double V, const double* s, int32_t shape,
                                        double* M_red, int32_t* flag, double* U, double* pair)
{
    // The low 16 bits carry the norm kind of the section flags. For EN 1993 shape 1 has its own
    // routine, so interaction_shape sees shapes 2 to 5 from this entry; unknown kinds are treated
    // as DIN.
    switch (norm & 0xFFFF) {
    case 1:
        if (shape == 1)
            return Calc_Plastic_Interaction_I_EN(N, M, V, s, M_red, flag, U, pair);
        return interaction_shape(ShapeRule::EN, N, M, V, s, shape, M_red, flag, U, pair);
    case 2:
        return interaction_shape(ShapeRule::EN_ALU, N, M, V, s, shape, M_red, flag, U, pair);
    default:
        return interaction_shape(ShapeRule::DIN, N, M, V, s, shape, M_red, flag, U, pair);
    }
}
