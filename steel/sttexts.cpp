// Description texts of a steel member's section and check settings (see
// sttexts.h). Texts are code page 850 bytes, written with escapes.
#include "steel/sttexts.h"

#include "base/formula.h"
#include "design/checkmodel.h"
#include "designrun/checktypes.h"
#include "designrun/nwdpfile.h"
#include "designrun/stahlservices.h"
#include "steel/stahlbericht.h"
#include "steel/stahlkern.h"
#include "steel/stcheck.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#define MK "\xCE"
#define SUB(x) MK "\\" x MK "r"
#define QM2 "MN/m" MK "/2" MK "r"
#define CM2 "cm" MK "/2" MK "r"
#define CM3 "cm" MK "/3" MK "r"
#define CM4 "cm" MK "/4" MK "r"
#define DEG "\xF8"

namespace {

constexpr double kInvSqrt3 = 0.5773502691896258;
constexpr double kDegree = 57.29577951308232;
constexpr double kPi = 3.141592653589793;
const char* const kAlpha = "\xE0";
const char* const kBeta = "\xE1";

// The point's section description, check record and section text; false
// when the hook hands out none of them.
struct Punkt {
    const StahlPunktQuerschnitt* desc;
    StahlNachweisRecord* record;
    const char* text;
};
bool punkt(int32_t point, Punkt& p)
{
    void *a = nullptr, *b = nullptr, *c = nullptr;
    if (!Call_Nachweispunkt_Callback(point, &a, &b, &c) || !a || !b || !c)
        return false;
    p = {static_cast<const StahlPunktQuerschnitt*>(a), static_cast<StahlNachweisRecord*>(b),
         static_cast<const char*>(c)};
    return true;
}

// Section values of the point's section; 0 when built.
int build(const StahlPunktQuerschnitt* desc, const char* text, const StahlNachweisRecord* record, int32_t spatial,
          FILE* store = nullptr, FILE* messages = nullptr)
{
    return Calc_Profile_Values(&desc->section, text, record->d, Get_Stahl_Rechenvariante(desc->section.type, spatial),
                               store, messages);
}

const DwqbSectionValues& values() { return Get_DWQB_Model().section.values; }

// " (EN 1993)", " (EN 1999)", " (DIN 18800)" or " (?????)" by the norm kind.
const char* norm_text(int kind)
{
    switch (kind) {
    case 0: return " (DIN 18800)";
    case 1: return " (EN 1993)";
    case 2: return " (EN 1999)";
    default: return " (????" "?)";
    }
}

void fire_line(FILE* f, const StahlNachweisRecord* r, double f_k)
{
    Stahl_Fprintf(f,
                  " %sBrandfall:  T" SUB("fi") " = %.2f " DEG "C,  f" SUB("y,k,fi") " = f" SUB("y,k") " * k" SUB("y,fi")
                  " = %.0f * %.4f " QM2 " = %.2f " QM2 "\n",
                  STAHL_EINZUG, r->T_fi, f_k, r->k_y_fi, f_k * r->k_y_fi);
}

// Printed number of a parametric type in a plane check.
int printed_type(int type)
{
    switch (type) {
    case 4: return 2;
    case 7: return 8;
    case 8: return 6;
    case 9: return 4;
    case 10: return 5;
    case 11: return 9;
    case 12: return 10;
    case 13: return 3;
    case 14: return 7;
    default: return type;
    }
}

const char* type_name(int type)
{
    static const char* const kNames[14] = {
        "I-Querschnitt", "T-Querschnitt", "U-Querschnitt", "M-Querschnitt", "L-Querschnitt",
        "Z-Querschnitt", "Rohr", "doppeltsymm. Kasten", "Pi-Querschnitt", "einfachsymm. Kasten",
        "Flacheisen", "Rundstahl", "allg. I-Querschnitt", "gedrehter I-Querschnitt"};
    return type >= 1 && type <= 14 ? kNames[type - 1] : "????" "?";
}

// The geometry of a parametric type from its dimensions d1..d8 (cm).
void geometry(FILE* f, int type, const float* d)
{
    switch (type) {
    case 1: case 2: case 3: case 4: case 5: case 6: case 14:
        Stahl_Fprintf(f, "h = %.1f cm,  s = %.1f cm,  b = %.1f cm,  t = %.1f cm", d[0], d[2], d[1], d[3]);
        break;
    case 7: {
        const double r_a = d[0] / 2.0;
        Stahl_Fprintf(f, "r" SUB("a") " = %.1f cm,  r" SUB("i") " = %.1f cm", r_a, r_a - d[2]);
        break;
    }
    case 8: case 9: case 10: {
        // Boxes and the Pi section: height d8, webs d7 at d3 from the flange
        // tips, upper flange d5 x d6, lower flange thickness d2 and its width
        // (type 8 d1, type 9 2 d1, type 10 between the webs).
        const double b_u = type == 8 ? d[0] : type == 9 ? 2.0 * d[0] : d[4] - 2.0 * d[2] - d[6] / 2.0;
        Stahl_Fprintf(f,
                      "h = %.1f cm,  s = %.1f cm,  b" SUB("\x81") " = %.1f cm,  b" SUB("o") " = %.1f cm,  t" SUB("o")
                      " = %.1f cm,  b" SUB("u") " = %.1f cm,  t" SUB("u") " = %.1f cm",
                      d[7], d[6], d[2], d[4], d[5], b_u, d[1]);
        break;
    }
    case 11:
        Stahl_Fprintf(f, "h = %.1f cm,  b = %.1f cm", d[0], d[1]);
        break;
    case 12:
        Stahl_Fprintf(f, "d = %.1f cm", d[0]);
        break;
    case 13:
        Stahl_Fprintf(f,
                      "h = %.1f cm,  s = %.1f cm,  b" SUB("o") " = %.1f cm,  t" SUB("o") " = %.1f cm,  b" SUB("u")
                      " = %.2f cm,  t" SUB("u") " = %.1f cm",
                      d[0], d[3], d[4], d[1], d[5], d[2]);
        break;
    default:
        break;
    }
}

// Section values of the last built section (cm).
void section_values(FILE* f, int32_t spatial)
{
    const DwqbSectionValues& v = values();
    Stahl_Fprintf(f, " %sQuerschnittswerte:  ", STAHL_EINZUG);
    if (!spatial) {
        Stahl_Fprintf(f, "A = %.1f " CM2 ",  I" SUB("m") " = %.1f " CM4 "\n", v.A, v.I_y);
        return;
    }
    Stahl_Fprintf(f, "A = %.1f " CM2 ",  I" SUB("m") " = %.1f " CM4 ",  I" SUB("n") " = %.1f " CM4 ",  I" SUB("mn")
                  " = %.1f " CM4 "\n", v.A, v.I_y, v.I_z, v.I_yz);
    if (std::fabs(v.alpha) > 0.001)
        Stahl_Fprintf(f,
                      " %sQuerschnittswerte (Hauptachsen):  I" SUB("%s") " = %.1f " CM4 ",  I" SUB("%s") " = %.1f " CM4
                      ",  %s = %.2f " DEG "\n",
                      STAHL_EINZUG, "y", v.I_1, "z", v.I_2, kAlpha, v.alpha * kDegree);
    Stahl_Fprintf(f, " %sQuerschnittswerte (Torsion):  I" SUB("T") " = %.2f " CM4 ",  I" SUB("w") " = %.2f cm" MK
                  "/6" MK "r\n", STAHL_EINZUG, v.I_T, v.I_w);
}

// Interaction values of the record for the shape.
void interaction_values(FILE* f, const StahlNachweisRecord* r, int shape)
{
    const float* s = r->s;
    const char* in = STAHL_EINZUG;
    Stahl_Fprintf(f, " %sInteraktionsbedingung %d:", in, shape);
    switch (shape) {
    case 1:
        Stahl_Fprintf(f, "  Biegung um y-Achse - doppeltsymmetrische I-Profile\n %sInteraktionswerte:  ", in);
        Stahl_Fprintf(f, "A = %.1f " CM2 ",  h" SUB("S") " = %.1f cm,  s = %.1f cm,  W" SUB("pl") " = %.1f " CM3,
                      s[0] * 1e4, s[1] * 100.0, s[2] * 100.0, s[3] * 1e6);
        break;
    case 2:
        Stahl_Fprintf(f, "  Biegung um y-Achse - einfachsymmetrisch\n %sInteraktionswerte:  ", in);
        Stahl_Fprintf(f, "A" SUB("1") " = %.1f " CM2 ",  A" SUB("2") " = %.1f " CM2 ",  A" SUB("3") " = %.1f " CM2
                      ",  h" SUB("S") " = %.1f cm", s[0] * 1e4, s[1] * 1e4, s[2] * 1e4, s[3] * 100.0);
        break;
    case 3:
        Stahl_Fprintf(f, "  Biegung um y-Achse - doppeltsymmetrisch\n %sInteraktionswerte:  ", in);
        Stahl_Fprintf(f, "A = %.1f " CM2 ",  A" SUB("S") " = %.1f " CM2 ",  h" SUB("S") " = %.1f cm", s[0] * 1e4,
                      s[1] * 1e4, s[2] * 100.0);
        break;
    case 4:
        Stahl_Fprintf(f, "  Biegung um z-Achse - doppeltsymmetrisch\n %sInteraktionswerte:  ", in);
        Stahl_Fprintf(f, "A" SUB("G") " = %.1f " CM2 ",  A" SUB("S") " = %.1f " CM2 ",  b = %.1f cm", s[0] * 1e4,
                      s[1] * 1e4, s[2] * 100.0);
        break;
    case 5:
        Stahl_Fprintf(f, "  Biegung um y- und z-Achse - Kreisring\n %sInteraktionswerte:  ", in);
        Stahl_Fprintf(f, "d" SUB("M") " = %.1f cm,  t = %.1f cm", s[0] * 100.0, s[1] * 100.0);
        break;
    default:
        Stahl_Fprintf(f, "\n");
        return;
    }
    Stahl_Fprintf(f, ",  %s" SUB("S") " = %.1f " QM2 "\n", kBeta, s[4] * 0.001);
}

// Plates of the partial-force method from the method block.
struct Plates {
    double y_0, z_0, y_o, z_o, y_s, z_s, y_u, z_u, b_o, t_o, h_s, t_s, b_u, t_u;
};
Plates plates(const StahlNachweisRecord* r)
{
    const float* b = r->method_block;
    return {b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13]};
}

void partial_force_section(FILE* f, const StahlNachweisRecord* r, int32_t spatial)
{
    const char* in = STAHL_EINZUG;
    const int layout = r->method_code & 0xF;
    const Plates p = plates(r);
    if (layout == 2 || layout == 3) {
        Stahl_Fprintf(f,
                      " %s%d-Blech Querschnitt, Bezugspunkt ist Mittelpunkt Steg, Hauptachsendrehwinkel %s = %.2f " DEG
                      ":\n",
                      in, layout, kAlpha, values().alpha * kDegree);
        if (p.b_o > 0.0 && p.t_o > 0.0)
            Stahl_Fprintf(f, " %s b" SUB("o") " = %.2f cm,  t" SUB("o") " = %.2f cm,  y" SUB("o") " = %.2f cm,  z" SUB("o")
                          " = %.2f cm\n", in, p.b_o, p.t_o, p.y_o, p.z_o);
        if (p.h_s > 0.0 && p.t_s > 0.0)
            Stahl_Fprintf(f, " %s h" SUB("s") " = %.2f cm,  t" SUB("s") " = %.2f cm\n", in, p.h_s, p.t_s);
        if (p.b_u > 0.0 && p.t_u > 0.0)
            Stahl_Fprintf(f, " %s b" SUB("u") " = %.2f cm,  t" SUB("u") " = %.2f cm,  y" SUB("u") " = %.2f cm,  z" SUB("u")
                          " = %.2f cm\n", in, p.b_u, p.t_u, p.y_u, p.z_u);
    } else if (layout == 14) {
        const double d = p.h_s, d_i = p.h_s - 2.0 * p.t_s;
        if (d_i < 1e-5 * d)
            Stahl_Fprintf(f, " %sRundstahl-Querschnitt:  d = %.2f cm\n", in, d);
        else
            Stahl_Fprintf(f, " %sKreisring-Querschnitt:  d" SUB("a") " = %.2f cm,  d" SUB("i") " = %.2f cm\n", in, d, d_i);
    } else if (layout == 15) {
        Stahl_Fprintf(f, " %sFlachstahl-Querschnitt:  h = %.2f cm,  b = %.2f cm\n", in, p.h_s, p.t_s);
    } else if (layout == 1) {
        Stahl_Fprintf(f, " %sRohr-Querschnitt:  d = %.2f cm,  t = %.2f cm\n", in, p.h_s, p.t_s);
    }
    if (spatial)
        Stahl_Fprintf(f, " %sPlastische Formbeiwerte:  %s" SUB("pl,%s") " = %.3f,  %s" SUB("pl,%s") " = %.3f\n", in,
                      kAlpha, "y", r->alpha_pl_y, kAlpha, "z", r->alpha_pl_z);
    else
        Stahl_Fprintf(f, " %sPlastischer Formbeiwert:  %s" SUB("pl") " = %.3f\n", in, kAlpha, r->alpha_pl_y);
}

// Plastic limit forces of the plates of the partial-force method for the
// design strength f_d (kN/cm²); kN and kNm. Shear and torsion by the plate's
// plastic shear flow (tau_R = f_d / sqrt 3), normal force and bending by its
// full plastic stress blocks, as the method itself forms them.
void partial_force_limits(FILE* f, const StahlNachweisRecord* r, double f_d)
{
    const char* in = STAHL_EINZUG;
    const int layout = r->method_code & 0xF;
    const Plates p = plates(r);
    const double tau_R = f_d * kInvSqrt3;
    // Plastic torsion of a solid rectangle b x t (b >= t): tau_R t^2 (3b - t) / 6.
    auto torsion = [&](double b, double t) {
        const double lo = std::min(b, t), hi = std::max(b, t);
        return tau_R * lo * lo * (3.0 * hi - lo) / 6.0;
    };
    if (layout == 1 || layout == 14) {
        const double r_a = p.h_s / 2.0, r_i = std::max(0.0, r_a - p.t_s);
        const double a2 = r_a * r_a - r_i * r_i, a3 = r_a * r_a * r_a - r_i * r_i * r_i;
        Stahl_Fprintf(f,
                      " %s V" SUB("pl") " = %.1f kN,  M" SUB("pl,xp") " = %.2f kNm,  N" SUB("pl") " = %.1f kN,  M"
                      SUB("pl") " = %.2f kNm\n",
                      in, 2.0 * a2 * tau_R, 0.01 * 2.0 * kPi * a3 / 3.0 * tau_R, kPi * a2 * f_d,
                      0.01 * 4.0 / 3.0 * a3 * f_d);
    } else if (layout == 2 || layout == 3) {
        const double IT_o = p.b_o * p.t_o * p.t_o * p.t_o / 3.0, IT_s = p.h_s * p.t_s * p.t_s * p.t_s / 3.0,
                     IT_u = p.b_u * p.t_u * p.t_u * p.t_u / 3.0;
        const double IT = IT_o + IT_s + IT_u;
        auto share = [&](double it) { return IT > 0.0 ? it / IT : 0.0; };
        Stahl_Fprintf(f, " %s plastische Grenzschnittgr" "\x94\xE1" "en der Querschnittsteile in KN,m:\n", in);
        // One line per present plate; the flanges with their angle in the
        // method's axes, where all plates lie parallel to them (0).
        auto plate = [&](const char* tag, double b, double t, double it, bool flange) {
            if (!(b > 0.0 && t > 0.0))
                return;
            Stahl_Fprintf(f,
                          " %s  V" SUB("pl,%s") " = %.1f,  M" SUB("pl,xp,%s") " = %.2f,  N" SUB("pl,%s") " = %.1f,  M"
                          SUB("pl,%s") " = %.2f,  I" SUB("T,%s") "/I" SUB("T") " = %.2f",
                          in, tag, b * t * tau_R, tag, 0.01 * torsion(b, t), tag, b * t * f_d, tag,
                          0.01 * t * b * b / 4.0 * f_d, tag, share(it));
            if (flange)
                Stahl_Fprintf(f, ",  %s" SUB("%s") " = %.2f", kAlpha, tag, 0.0);
            Stahl_Fprintf(f, "\n");
        };
        plate("o", p.b_o, p.t_o, IT_o, true);
        plate("s", p.h_s, p.t_s, IT_s, false);
        plate("u", p.b_u, p.t_u, IT_u, true);
    } else if (layout == 15) {
        const double A = p.h_s * p.t_s;
        Stahl_Fprintf(f,
                      " %s V" SUB("pl") " = %.1f kN,  M" SUB("pl,xp") " = %.2f kNm,  N" SUB("pl") " = %.1f kN,  M"
                      SUB("y,pl") " = %.2f kNm,  M" SUB("z,pl") " = %.2f kNm\n",
                      in, A * tau_R, 0.01 * torsion(p.h_s, p.t_s), A * f_d, 0.01 * p.t_s * p.h_s * p.h_s / 4.0 * f_d,
                      0.01 * p.h_s * p.t_s * p.t_s / 4.0 * f_d);
    }
}

void buckling_length(FILE* f, double beta, double L_m)
{
    const double L = 100.0 * L_m;
    Stahl_Fprintf(f, ":  L" SUB("cr") " = %s * L = %.2f * %.0f cm = %.0f cm\n", kBeta, beta, L, beta * L);
}

}  // namespace

void Print_Stahl_Material_Querschnitt(const QuerschnittFlags* flags, int32_t point, int32_t spatial)
{
    FILE* f = Get_NWDP_File();
    Punkt p;
    if (!f || !punkt(point, p))
        return;
    const char* in = STAHL_EINZUG;
    const int kind = flags ? (flags->low & 0xFFFF) : 1;
    const int32_t id = Get_Querschnitt_Guete_Id(flags, p.desc->section.grade);
    const double t_max = build(p.desc, p.text, p.record, spatial) == 0 ? 10.0 * values().t_max : 0.0;
    const double f_k = Get_Querschnitt_fy(flags, id, t_max);
    Stahl_Fprintf(f, " %sMaterial%s:  %s %s,  t" SUB("max") " = %.0f mm", in, norm_text(kind),
                  kind == 2 ? "Aluminium" : "Stahl", Get_Querschnitt_Guete_Name(flags, id), t_max);
    const int32_t w = Get_Stahlnachweis_Optionen(flags, &p.desc->section, p.text, p.record, spatial);
    if (w & STAHL_OPT_FIRE) {
        Stahl_Fprintf(f, "\n");
        fire_line(f, p.record, f_k);
    } else {
        Stahl_Fprintf(f, ",  f" SUB("y,k") " = %.0f " QM2 "\n", f_k);
    }
    Print_Stahl_Querschnitt(flags, point, p.desc, p.record, p.text, spatial);
    if (w & STAHL_OPT_INTERACTION)
        interaction_values(f, p.record, p.desc->section.shape);
    else if (w & STAHL_OPT_PARTIAL)
        partial_force_section(f, p.record, spatial);
}

void Print_Stahl_Querschnitt(const QuerschnittFlags*, int32_t, const StahlPunktQuerschnitt* desc,
                             StahlNachweisRecord* record, const char* text, int32_t spatial)
{
    FILE* f = Get_NWDP_File();
    if (!f || !desc || !record || !text)
        return;
    const char* in = STAHL_EINZUG;
    const ProfileDescription& d = desc->section;
    Stahl_Fprintf(f, " %s", in);
    if (d.type < 0) {
        Stahl_Fprintf(f, "Allgemeiner Querschnitt:  A = %.1f " CM2 ",  W" SUB("o") " = %.1f " CM3 ",  W" SUB("u")
                      " = %.1f " CM3 "\n", record->d[0] * 1e4, std::fabs(record->d[2]) * 1e6,
                      std::fabs(record->d[3]) * 1e6);
        return;
    }
    char name[40] = "";
    Get_Profile_Text_Name(text, name, sizeof name);
    name[35] = '\0';
    const bool turned = text[0] == '-';
    const bool parametric = d.type >= 1 && d.type <= 14;
    if (d.type == 99) {
        Stahl_Fprintf(f, "Benutzerdefinierter Querschnitt aus 7W-BVOK: %s\n", name);
    } else if (d.named > 0) {
        Stahl_Fprintf(f, "Profil %s", name);
        if (!spatial)
            Stahl_Fprintf(f, ", Biegung um die %s-Achse", turned ? "z" : "y");
        else if (turned)
            Stahl_Fprintf(f, " (90" DEG " gedreht)");
        Stahl_Fprintf(f, "\n");
        if (!parametric)
            return;
        Stahl_Fprintf(f, " %s", in);
    }
    if (parametric) {
        if (!spatial) {
            Stahl_Fprintf(f, "Querschnitts-Typ %d", printed_type(d.type));
        } else {
            const int s = d.type == 11 ? 12 : d.type == 12 ? 13 : d.type == 13 ? 11 : d.type;
            Stahl_Fprintf(f, "Querschnitts-Typ S%d", s);
        }
        Stahl_Fprintf(f, ":  %s\n %sQuerschnittsgeometrie:  ", type_name(d.type), in);
        geometry(f, d.type, record->d);
        Stahl_Fprintf(f, "\n");
    }
    if (build(desc, text, record, spatial) == 0)
        section_values(f, spatial);
}

void Print_Stahl_Nachweis_Einstellungen(int32_t point, const Nachweisdaten* data, int32_t spatial)
{
    FILE* f = Get_NWDP_File();
    Punkt p;
    if (!f || !data || !punkt(point, p))
        return;
    const char* in = STAHL_EINZUG;
    const QuerschnittFlags flags = Get_Stahl_Querschnitt_Flags(data);
    const int kind = flags.low & 0xFFFF;
    double gamma = data->n >= 1 && data->reals ? data->reals[0] : 0.0;
    if ((flags.high & 0x10000) && data->n >= 3 && data->reals && data->reals[2] > 0.0)
        gamma = data->reals[2];   // accidental situation
    const StahlSymbolSet& sym = Get_Stahl_Symbole(kind);
    const StahlNachweisRecord* r = p.record;
    const int32_t w = Get_Stahlnachweis_Optionen(&flags, &p.desc->section, p.text, r, spatial);
    const int32_t id = Get_Querschnitt_Guete_Id(&flags, p.desc->section.grade);

    // Strength for the largest plate (general values: the first thickness range).
    const double t_max = build(p.desc, p.text, r, spatial) == 0 ? 10.0 * values().t_max : 0.0;
    const double f_k = Get_Querschnitt_fy(&flags, id, t_max);
    double k = 1.0;
    if (w & STAHL_OPT_FIRE) {
        fire_line(f, r, f_k);
        k = r->k_y_fi;
    }
    const double f_d = gamma > 0.0 ? f_k * k / gamma : 0.0;
    auto strength_line = [&]() {
        Stahl_Fprintf(f, ":\n %s %s" SUB("M") " = %.2f,  f" SUB("y,d") " = %.2f " QM2 ",  %s" SUB("R,d") " = %.2f " QM2
                      "\n", in, SYM_GAMMA, gamma, f_d, SYM_TAU, f_d * kInvSqrt3);
    };

    if (!(flags.low & 0x20000)) {
        const int32_t plastic = w & (STAHL_OPT_STRAIN | STAHL_OPT_PARTIAL_EXT | STAHL_OPT_PARTIAL);
        if (w & STAHL_OPT_INTERACTION) {
            Stahl_Fprintf(f, kind == 0 ? " %sPlastischer Nachweis (El. 757):  Interaktion %d"
                                       : " %sPlastischer Nachweis (EN 1993-1-1 6.2.1(6)):  Interaktion %d",
                          in, p.desc->section.shape);
            Stahl_Fprintf(f, ",  %s" SUB("M") " = %.2f,  %s" SUB("S,d") " = %.1f " QM2 "\n", SYM_GAMMA, gamma, kBeta,
                          gamma > 0.0 ? r->s[4] * k / gamma * 0.001 : 0.0);   // the check's strength (fire: k_y,fi)
        } else if (plastic) {
            if (w & STAHL_OPT_STRAIN) {
                Stahl_Fprintf(f, " %sPlastischer Querschnittsnachweis: Dehnungsiteration", in);
                if (r->method_code & 0x2)
                    Stahl_Fprintf(f, ", ohne Iteration der Schubausnutzung");
                else
                    Stahl_Fprintf(f, ", Iteration der Schubausnutzung (tol = %.3g)", double(r->method_block[2]));
                strength_line();
            } else if (w & STAHL_OPT_PARTIAL_EXT) {
                Stahl_Fprintf(f, " %sPlastischer Querschnittsnachweis: erweitertes Teilschnittgr" "\x94\xE1" "enverfahren",
                              in);
                strength_line();
            } else {
                Stahl_Fprintf(f, " %sPlastischer Querschnittsnachweis: Teilschnittgr" "\x94\xE1" "enverfahren", in);
                const int32_t redistribution = (r->method_code >> 4) & 0xFFFFF;
                if (redistribution == 0)
                    Stahl_Fprintf(f, " ohne Umlagerung");
                else if (redistribution == 1)
                    Stahl_Fprintf(f, " mit Umlagerung");
                strength_line();
                partial_force_limits(f, r, 0.1 * f_d);
            }
            if (!(w & STAHL_OPT_REDISTRIBUTION)) {
                auto factor = [](double a) { return a > 1.25 ? 0.8 * a : 1.0; };
                Stahl_Fprintf(f, " %s Faktoren der Biegemomente wegen der Begrenzung nach El. 755:", in);
                Stahl_Fprintf(f, "  %s" SUB("M%s") " = %.3f,  %s" SUB("M%s") " = %.3f\n", "k", "y",
                              factor(r->alpha_pl_y), "k", "z", factor(r->alpha_pl_z));
            } else if (kind == 0) {
                Stahl_Fprintf(f, " %s Keine Begrenzung der Grenzbiegemomente nach Element 755.\n", in);
            } else {
                Stahl_Fprintf(f, " %s Keine Begrenzung der Grenzbiegemomente.\n", in);
            }
        } else {
            if (kind == 1)
                Stahl_Fprintf(f, " %sElastischer Nachweis (EN 1993-1-1 6.2.1(5)):  %s" SUB("M") " = %.2f", in, SYM_GAMMA,
                              gamma);
            else if (kind == 2)
                Stahl_Fprintf(f, " %sElastischer Nachweis (EN 1999-1-1 6.2.1(5)):  %s" SUB("M") " = %.2f,  C = %.2f", in,
                              SYM_GAMMA, gamma, Get_Alu_C_Faktor());
            else
                Stahl_Fprintf(f, " %sElastischer Nachweis (El. 747):  %s" SUB("M") " = %.2f", in, SYM_GAMMA, gamma);
            Print_Stahl_Ausnutzung_Liste(f, w);
            if (w & 0xE0) {
                Stahl_Fprintf(f, "\n %s" "\x99" "rtlich begrenzte Plastizierung nach ", in);
                const char* sep = "";
                static const struct {
                    int32_t bit;
                    const char* text;
                } kRules[3] = {{0x20, "El. 747"}, {0x40, "El. 749"}, {0x80, "El. 750"}};
                for (const auto& rule : kRules)
                    if (w & rule.bit) {
                        Stahl_Fprintf(f, "%s%s", sep, rule.text);
                        sep = ", ";
                    }
            }
            Stahl_Fprintf(f, "\n");
        }
        Stahl_Fprintf(f, " %s%sGrenzwerte grenz (%s)\n", in, (w & STAHL_OPT_CLASSIFY) ? "" : "keine ",
                      sym.slenderness);
    }
    if (w & 0x10000) {
        if (spatial)
            Stahl_Fprintf(f, " %sKnicken um die %s-Achse", in, "y");
        else
            Stahl_Fprintf(f, " %sKnicken in der Ebene", in);
        buckling_length(f, r->beta_y, r->L_y);
    }
    if (w & 0x20000) {
        if (spatial)
            Stahl_Fprintf(f, " %sKnicken um die %s-Achse", in, "z");
        else
            Stahl_Fprintf(f, " %sKnicken aus der Ebene heraus", in);
        buckling_length(f, r->beta_z, r->L_z);
    }
}

int Calc_Stahl_Randspannungen(int, double N, double M_y, double M_z, const StahlPunktQuerschnitt* desc,
                              const char* text, const StahlNachweisRecord* record, double* s1, double* s2, double* s3,
                              double* s4, int32_t spatial, FILE* store, FILE* messages)
{
    double* const out[4] = {s1, s2, s3, s4};
    double s[4] = {0.0, 0.0, 0.0, 0.0};
    auto put = [&](int result) {
        for (int i = 0; i < 4; ++i)
            if (out[i])
                *out[i] = s[i];
        return result;
    };
    if (!desc || !record || !text || !std::isfinite(N) || !std::isfinite(M_y) || !std::isfinite(M_z))
        return put(0);
    const int kind = desc->design_kind;
    if (kind != 2 && kind != 5 && kind != 8)
        return put(0);
    auto inv = [](double w) { return w != 0.0 ? std::fabs(1.0 / w) : 0.0; };
    if (desc->section.type < 0) {
        // General values in m², m³.
        const double A = record->d[0];
        // A force on a missing value has no fibre stress of 0.
        if ((N != 0.0 && A == 0.0) || (M_y != 0.0 && (record->d[2] == 0.0f || record->d[3] == 0.0f)))
            return put(0);
        const double s_N = A != 0.0 ? 0.001 * N / A : 0.0;
        const double s_o = s_N - 0.001 * M_y * inv(record->d[2]);
        const double s_u = s_N + 0.001 * M_y * inv(record->d[3]);
        s[0] = s[1] = s_u;
        s[2] = s[3] = s_o;
        return put(1);
    }
    if (build(desc, text, record, spatial, store, messages) != 0)
        return put(0);
    // The builder's values are in cm: A in m² = 1e-4 A, W in m³ = 1e-6 W.
    const DwqbSectionValues& v = values();
    if ((N != 0.0 && v.A == 0.0) || (M_y != 0.0 && (v.W1_plus == 0.0 || v.W1_minus == 0.0)) ||
        (M_z != 0.0 && (v.W2_plus == 0.0 || v.W2_minus == 0.0)))
        return put(0);
    const double s_N = 0.001 * N * inv(1e-4 * v.A);
    const double y1 = inv(1e-6 * v.W1_plus), y2 = inv(1e-6 * v.W1_minus);
    const double z1 = inv(1e-6 * v.W2_plus), z2 = inv(1e-6 * v.W2_minus);
    s[0] = s_N + 0.001 * (M_y * y1 - M_z * z1);
    s[1] = s_N + 0.001 * (M_y * y1 + M_z * z2);
    s[2] = s_N + 0.001 * (M_z * z2 - M_y * y2);
    s[3] = s_N - 0.001 * (M_y * y2 + M_z * z1);
    return put(1);
}
