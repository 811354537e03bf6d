// Full section check of a steel or aluminium member section (see stcheck.h).
// Texts are code page 850 bytes with the inline markup of the result
// documents, written with escapes.
#include "steel/stcheck.h"

#include "base/formula.h"
#include "designrun/detailtext.h"
#include "designrun/stahlservices.h"
#include "steel/alguete.h"
#include "steel/profil.h"
#include "steel/profsect.h"
#include "steel/stahlbericht.h"
#include "steel/stahlkern.h"
#include "steel/stguete.h"
#include "steel/stinteraktion_en.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// Markup: 0xCE opens it; "\\" subscript, "/" superscript, "r" back to roman,
// "b" bold.
#define MK "\xCE"
#define SUB(x) MK "\\" x MK "r"
#define QM2 "MN/m" MK "/2" MK "r"

const char* const STAHL_EINZUG = "  ";

namespace {

constexpr double kInvSqrt3 = 0.5773502691896258;
constexpr double kPi = 3.141592653589793;

// Symbols of the document font that the shared table does not name.
const char* const kArrow = "\x88";
const char* const kAlpha = "\xE0";
const char* const kBeta = "\xE1";
const char* const kPhi = "phi";
const char* const kChi = "chi";
const char* const kLambda = "lambda";

StahlLinienergebnisse g_lines = {nullptr, nullptr};

// a / b for a positive strength; "cannot be determined" (1e6) for a load on
// no strength.
double ratio(double a, double b)
{
    if (b > 0.0)
        return a / b;
    return a > 0.0 ? 1000000.0 : 0.0;
}

double inv(double w) { return w != 0.0 ? 1.0 / w : 0.0; }

// Section state by the rule of the plastic checks: fully plastic above 0.999
// (elastic-plastic without the caller's bit 0x4), elastic-plastic when the
// elastic sigma_v exceeds the design strength, else elastic.
int plastic_state(double U, int32_t options, double sigma_v, double f_d)
{
    if (U > 0.999)
        return (options & 0x4) ? 2 : 1;
    return sigma_v > 1.001 * f_d ? 1 : 0;
}

// A method's per-line list is kept while the per-line result switch is on
// (replacing the one kept before), else freed.
template <class List>
void keep_or_free(List*& list, List*& kept, void (*release)(List*))
{
    if (Get_Stahl_Linienergebnisse_Switch()) {
        if (kept && kept != list)
            release(kept);
        kept = list;
    } else {
        release(list);
    }
    list = nullptr;
}

// Shape code of the buckling curves: the profile's shape for a rolled
// profile, the parametric type (13 and 14 are I sections), 0 for general
// values and imported sections.
int buckling_shape(const ProfileDescription* desc, const char* name, bool named)
{
    if (named)
        return Get_Profile_Shape_Type(name);
    if (desc->type == 13 || desc->type == 14)
        return 1;
    if (desc->type >= 1 && desc->type <= 12)
        return desc->type;
    return 0;
}

}  // namespace

StahlLinienergebnisse* Get_Stahl_Linienergebnisse()
{
    return Get_Stahl_Linienergebnisse_Switch() ? &g_lines : nullptr;
}

void Reset_Stahl_Linienergebnisse()
{
    Free_DWQB_PLO_Line_Results(g_lines.plo);
    Free_TSV_Ex_Line_List(g_lines.tsv_ex);
    g_lines = {nullptr, nullptr};
}

int32_t Calc_Stahl_Querschnitt_Nachweis(const QuerschnittFlags* flags, const double* forces,
                                        const ProfileDescription* desc, const char* text,
                                        StahlNachweisRecord* record, double gamma_M0, double gamma_M1,
                                        double* results, int32_t options, int32_t spatial, FILE* store,
                                        FILE* messages, StahlNachweisErgebnis* out)
{
    double scratch[10];
    double* R = results ? results : scratch;
    std::fill(R, R + 10, 0.0);
    if (out) {
        std::memset(out, 0, sizeof *out);
        out->klasse = -1;
    }
    // A section that cannot be checked has no utilisation of 0: it gets the
    // undetermined 1 000 000, which sorts before every checked point.
    auto undetermined = [&](int32_t status) {
        R[8] = STAHL_U_UNBESTIMMT;
        if (out) {
            out->status = status;
            out->U = out->U_max = STAHL_U_UNBESTIMMT;
        }
        return status;
    };
    if (!forces || !desc || !record || !text)
        return undetermined(STAHL_ST_FAIL_SECTION);
    FILE* const f = CurrentDetailStream;
    const char* const in = STAHL_EINZUG;
    for (int k = 0; k < 8; ++k)
        if (!std::isfinite(forces[k])) {
            Stahl_Fprintf(f, "%s" MK "bFehler" MK "r: Schnittgr" "\x94\xE1" "en nicht bestimmt !!!\n", in);
            return undetermined(STAHL_ST_FAIL_SECTION);
        }

    // Norm, symbols, grade. Without flags: a DIN 18800 steel check.
    const QuerschnittFlags din{0, 0};
    const QuerschnittFlags* fl = flags ? flags : &din;
    const int kind = fl->low & 0xFFFF;
    const bool alu = kind == 2;
    const StahlSymbolSet& sym = Get_Stahl_Symbole(kind);
    if (Get_Stahl_Linienergebnisse_Switch())
        Reset_Stahl_Linienergebnisse();
    const int32_t id = Get_Querschnitt_Guete_Id(fl, desc->grade);
    char name[40] = "";
    Get_Profile_Text_Name(text, name, sizeof name);
    const bool named = desc->named > 0 && desc->type != 99;
    // The turned I (type 14) is built turned by a quarter like a section
    // text with the axis mark "-": its y axis is the I's weak axis.
    const bool turned = text[0] == '-' || (!named && desc->type == 14);

    // Options.
    int32_t w = Get_Stahlnachweis_Optionen(flags, desc, text, record, spatial);
    const int32_t mask = kind == 1 ? 0x10 : 0x3FC;
    const bool fire = (w & STAHL_OPT_FIRE) != 0;
    const double k_y = fire ? record->k_y_fi : 1.0;
    const double k_E = fire ? record->k_E_fi : 1.0;
    const double N_force = forces[0];
    // Option flags of the classification: the class-3 limits take epsilon
    // raised by the reference stress (EN 1993-1-1 5.5.2(9)), but with the
    // buckling resistance verified by 6.3 always those of Table 5.2
    // (5.5.2(10)).
    auto class_flags = [&](int32_t opts) {
        const bool buckling = (opts & (STAHL_ST_BUCKLING_IN | STAHL_ST_BUCKLING_OUT)) != 0 && N_force < 0.0;
        int32_t cf = buckling ? 0 : CLASS_REFERENCE_STRESS;
        if (fire)
            cf |= CLASS_FACTOR;
        if (alu) {
            if (Is_Alu_Buckling_Class_B(id))
                cf |= CLASS_ALU_B;
            if (!named)
                cf |= CLASS_ALU_WELDED;
        }
        return cf;
    };

    const double N = forces[0], V_y = forces[1], V_z = forces[2], T_t = forces[3];
    const double M_y = forces[4], M_z = forces[5], T_w = forces[6], M_w = forces[7];
    int32_t status = 0;

    // Headings.
    if ((fl->high & 0x10000) != 0)
        Stahl_Fprintf(f, "%sau" "\xE1" "ergew" "\x94" "hnliche Kombination:  %s" SUB("M") " = %.2f\n", in, SYM_GAMMA,
                      gamma_M0);
    if (!spatial) {
        Stahl_Fprintf(f, "%sSchnittgr" "\x94\xE1" "en:  N = %.2f kN,  %s = %.2f kN,  M = %.2f kNm\n", in, N, sym.shear,
                      V_z, M_y);
    } else {
        Stahl_Fprintf(f,
                      "%sSchnittkr" "\x84" "fte:  N = %.2f kN,  %s" SUB("\xC1") " = %.2f kN,  %s" SUB("\xD3")
                      " = %.2f kN\n%sMomente:  T = %.3f kNm,  M" SUB("\xC1") " = %.2f kNm,  M" SUB("\xD3")
                      " = %.2f kNm\n",
                      in, N, sym.shear, V_y, sym.shear, V_z, in, T_t + T_w, M_y, M_z);
        if (T_w != 0.0 || M_w != 0.0)
            Stahl_Fprintf(f, "%sW" "\x94" "lbkrafttorsion:  %s = %.3f kNm,  %s = %.3f kNm,  %s = %.3f kNm" MK "/2" MK "r\n",
                          in, sym.torsion_primary, T_t, sym.torsion_secondary, T_w, sym.bimoment, M_w);
    }

    double f_k = 0.0, E = 0.0, f_d = 0.0, f_class = 0.0, E_class = 0.0;
    double A_cm2 = 0.0, sigma_abs = 0.0, tau_max = 0.0, sigma_v = 0.0;
    int state = 0;
    double U_pl = 0.0;
    bool plastic_done = false;
    // The classification for the plastic resistance (alpha of the plastic
    // neutral axis), kept for the classification output below.
    double plastic_class[15] = {};
    bool plastic_classified = false;
    double W_star_y = 0.0, W_star_z = 0.0, W_star_w = 0.0;
    bool rolled_i = false;

    if (desc->type < 0) {
        // General section values (m², m³; stresses kN/m²).
        const double A = record->d[0], W_o = record->d[2], W_u = record->d[3];
        // A force on a value that is missing has no stress of zero: the
        // section cannot be checked.
        const bool values_ok = std::isfinite(A) && std::isfinite(W_o) && std::isfinite(W_u) &&
                               (N == 0.0 || A != 0.0) && (M_y == 0.0 || (W_o != 0.0 && W_u != 0.0));
        if (!values_ok) {
            Stahl_Fprintf(f, "%s" MK "bFehler" MK "r: Querschnittswerte (A, W" SUB("o") ", W" SUB("u")
                          ") fehlen zu den Schnittgr" "\x94\xE1" "en !!!\n", in);
            return undetermined(status | STAHL_ST_FAIL_SECTION);
        }
        const double s_N = A != 0.0 ? N / A : 0.0;
        const double s_o = s_N - std::fabs(inv(W_o)) * M_y;
        const double s_u = s_N + std::fabs(inv(W_u)) * M_y;
        R[0] = 0.001 * s_o;
        R[1] = 0.001 * s_u;
        status |= STAHL_ST_GENERAL;
        // No plate thickness is known: the lowest yield strength of the
        // grade (EN 1993-1-1 Table 3.1, DIN 18800-1 Table 1 by thickness).
        // Not Get_Querschnitt_fy for an unbounded thickness: that gives f_y,2
        // as it stands, while a user grade may carry none (0) or one above
        // f_y,1.
        if (alu) {
            f_k = Get_Alu_Proof_Strength(id);
        } else {
            const SteelGradeRecord* g = Get_Stahlguete(id);
            f_k = g->fy2 > 0.0 ? std::min(g->fy1, g->fy2) : g->fy1;
        }
        f_class = f_k;
        f_k *= k_y;
        E = Get_Querschnitt_Moduli(fl, id, nullptr);
        E_class = E;
        f_d = gamma_M0 > 0.0 ? f_k / gamma_M0 : 0.0;
        A_cm2 = A * 1.0e4;
        if (w & 0x3FC) {
            R[4] = std::max(std::fabs(R[0]), std::fabs(R[1]));
            R[8] = ratio(R[4], f_d);
            Stahl_Fprintf(f, "%sSpannungen (elast.):  %s" SUB("o") " = %.2f " QM2 ",  %s" SUB("u") " = %.2f " QM2, in,
                          SYM_SIGMA, R[0], SYM_SIGMA, R[1]);
            Stahl_Fprintf(f, ",  %s/%s" SUB("R,d") " = %.1f/%.1f = %.3f\n", SYM_SIGMA, SYM_SIGMA, R[4], f_d, R[8]);
            status |= STAHL_ST_GENERAL_CHECK;
        }
    } else {
        // Section values and the stresses at the stress points.
        const int variant = Get_Stahl_Rechenvariante(desc->type, spatial);
        const int rc = Calc_Profile_Values(desc, text, record->d, variant, store, messages);
        if (rc > 0) {
            Stahl_Fprintf(f, "%s" MK "bFehler" MK "r beim Berechnen der Querschnittswerte (Code %d) !!!\n", in, rc);
            return undetermined(status | STAHL_ST_FAIL_SECTION);
        }
        const DwqbSectionValues& v = Get_DWQB_Model().section.values;
        // A normal force on no area has no stress of zero.
        if (N != 0.0 && !(std::fabs(v.A) > 0.0)) {
            Stahl_Fprintf(f, "%s" MK "bFehler" MK "r: Querschnittsfl" "\x84" "che A = 0 zur Normalkraft N = %.2f kN !!!\n",
                          in, N);
            return undetermined(status | STAHL_ST_FAIL_SECTION);
        }
        // A flat plate carries bending across it by its thickness, but the
        // shear flows of the model run along its centre line: a shear force
        // across the plate (beyond a thousandth of the shear force, the
        // round-off of a store's co-ordinates) meets no shear stress.
        const DwqbCentreLine& cl = Get_DWQB_Model().centre;
        const double V_across = cl.flat ? V_y * cl.normal_y + V_z * cl.normal_z : 0.0;
        if (cl.flat && std::fabs(V_across) > 1e-3 * std::hypot(V_y, V_z)) {
            Stahl_Fprintf(f, "%s" MK "bFehler" MK "r: ebenes Blech, Querkraft quer zum Blech %.2f kN: "
                          "Schubspannungen nicht berechnet !!!\n", in, V_across);
            return undetermined(status | STAHL_ST_FAIL_SECTION);
        }
        A_cm2 = v.A;
        Calc_Profile_Point_Stresses(N, V_y, V_z, 100.0 * T_t, 100.0 * M_y, 100.0 * M_z, 100.0 * T_w, 1.0e4 * M_w);
        const ProfilePointStresses& S = Get_Profile_Point_Stresses();
        const double s_min = 10.0 * S.min[0], s_max = 10.0 * S.max[0];
        sigma_abs = 10.0 * S.abs_max[0];
        tau_max = 10.0 * S.abs_max[1];
        sigma_v = 10.0 * S.abs_max[2];
        R[0] = M_y >= 0.0 ? s_min : s_max;
        R[1] = M_y >= 0.0 ? s_max : s_min;
        R[2] = tau_max;
        R[3] = sigma_v;
        R[4] = sigma_abs;
        status |= STAHL_ST_STRESSES;
        Stahl_Fprintf(f, "%sNormalspannungen (elast.):  %s" SUB("max") " = %.2f " QM2 ",  %s" SUB("min") " = %.2f " QM2 "\n",
                      in, SYM_SIGMA, s_max, SYM_SIGMA, s_min);
        Stahl_Fprintf(f,
                      "%sextr. Spannungen (elast.):  %s = %.2f " QM2 ",  %s = %.2f " QM2 ",  %s" SUB("v") " = %.2f " QM2
                      "\n",
                      in, SYM_SIGMA, sigma_abs, SYM_TAU, tau_max, SYM_SIGMA, sigma_v);
        if (out) {
            const DwqbStressPoints& P = Get_DWQB_Stress_Points();
            const int pts[5] = {S.min_point[0], S.max_point[0], S.abs_point[0], S.abs_point[1], S.abs_point[2]};
            for (int k = 0; k < 5; ++k) {
                const int p = pts[k];
                if (p < 0 || p >= S.n_points)
                    continue;
                out->punkte[k] = {P.y[p] - v.y_s, P.z[p] - v.z_s, 10.0 * S.sigma[p], 10.0 * S.tau[p],
                                  10.0 * S.sigma_v[p]};
            }
        }

        // Strengths for the largest plate.
        const double t_mm = 10.0 * v.t_max;
        f_k = Get_Querschnitt_fy(fl, id, t_mm);
        E = Get_Querschnitt_Moduli(fl, id, nullptr);
        f_class = f_k;
        E_class = E;
        f_k *= k_y;
        f_d = gamma_M0 > 0.0 ? f_k / gamma_M0 : 0.0;

        // Interaction of a standard shape, or the moduli of the relaxation
        // with plastic moduli for rolled profiles.
        // Rolled I sections may take the normal stresses from the plastic
        // moduli (DIN 18800 El. 750); for every other section the relaxation
        // has no moduli and is not applied.
        if (named && Get_Profile_Shape_Type(name) == 1) {
            rolled_i = true;
            auto star = [](double W_pl, double W1, double W2) {
                const double W_el = std::min(std::fabs(W1), std::fabs(W2));
                const double W = std::min(std::fabs(W_pl), 1.25 * W_el);
                return W > 0.0 ? 1.0e6 / W : 0.0;
            };
            W_star_y = star(v.W_pl_y, v.W1_plus, v.W1_minus);
            W_star_z = star(v.W_pl_z, v.W2_plus, v.W2_minus);
            const double omega = std::max(std::fabs(v.omega_min), std::fabs(v.omega_max));
            W_star_w = (v.I_w > 0.0 && omega > 0.0) ? 1.0e8 * omega / v.I_w : 0.0;
        }
        if (named && (w & STAHL_OPT_INTERACTION))   // no standard shape for a rolled profile: elastic check
            w = (w & ~STAHL_OPT_INTERACTION) | mask;
        if (w & STAHL_OPT_INTERACTION) {
            double s[6];
            for (int k = 0; k < 6; ++k)
                s[k] = record->s[k];
            s[4] = gamma_M0 > 0.0 ? s[4] * k_y / gamma_M0 : 0.0;
            double M_red = 0.0, U = 0.0, pair[2] = {0.0, 0.0};
            int32_t flag = 0;
            // Each norm with its own rules: the DIN 18800-1 table and shear
            // reduction give more than EN 1993-1-1 6.2.8 / 6.2.9.1 and EN
            // 1999-1-1 6.2.9.1 allow.
            const int rc2 = Calc_Plastic_Interaction_Shape_Norm(kind, N, M_y, V_z, s, desc->shape, &M_red, &flag, &U, pair);
            if (rc2 == 0) {
                U_pl = U;
                plastic_done = true;
                state = plastic_state(U, options, sigma_v, f_d);
                R[5] = M_red;
                Stahl_Fprintf(f, "%sAusnutzung aus Interaktion:  M" SUB("gr") " = %.2f kNm  %s  U" SUB("%s") " = %.3f\n",
                              in, M_red, kArrow, "pl", U);
                status |= STAHL_ST_INTERACTION;
            } else {
                Stahl_Fprintf(f, "%s" MK "bFehler" MK "r in Interaktion:  ", in);
                switch (rc2) {
                case 1: Stahl_Fprintf(f, "N / N" SUB("pl") " = %.2f > %.2f\n", pair[0], pair[1]); break;
                case 2: Stahl_Fprintf(f, "%s / %s" SUB("pl") " = %.2f > %.2f\n", sym.shear, sym.shear, pair[0], pair[1]); break;
                case 3: Stahl_Fprintf(f, "N" SUB("0") " / N" SUB("pl") " = %.2f > %.2f\n", pair[0], pair[1]); break;
                case 4: Stahl_Fprintf(f, "M / M" SUB("pl") " = %.2f > %.2f\n", pair[0], pair[1]); break;
                default: Stahl_Fprintf(f, "unbekannter Fehler !!!\n"); break;
                }
                status |= STAHL_ST_FAIL_INTERACTION;
                // The section is not left unchecked: the elastic check takes over.
                w = (w & ~STAHL_OPT_INTERACTION) | mask;
            }
        }

        // Plastic methods on the thin-walled model (kN, kNcm, kN/cm²).
        if (w & (STAHL_OPT_STRAIN | STAHL_OPT_PARTIAL_EXT | STAHL_OPT_PARTIAL)) {
            const float* b = Get_Stahl_Methodenblock(0, record);
            const double steel[7] = {0.1 * f_k, 0.1 * f_d, 0.1 * E * k_E, b[3], b[4], 1.0, b[5]};
            SectionForceSet F{N, V_y, V_z, 100.0 * T_t, 100.0 * M_y, 100.0 * M_z, 100.0 * T_w, 1.0e4 * M_w};
            if (variant != 1)
                Reduce_Section_Forces(F.N, F.V_y, F.V_z, F.T_t, F.M_y, F.M_z, F.T_w, F.M_w, v.alpha, variant);
            // Without redistribution the plastic moments are limited to
            // 1.25 times the elastic ones (DIN 18800-1 El. 755): the acting
            // moments grow by alpha_pl / 1.25. This holds for every plastic
            // method (the settings text names these factors for each).
            if (!(w & STAHL_OPT_REDISTRIBUTION)) {
                double a_y = record->alpha_pl_y, a_z = record->alpha_pl_z;
                // A record without shape factors (the strain iteration
                // writes none): under DIN 18800 they come from the section
                // values, alpha_pl = W_pl / W_el, so that El. 755 holds for
                // every section.
                if (kind == 0) {
                    auto factor = [](double W_pl, double W1, double W2) {
                        const double W_el = std::min(std::fabs(W1), std::fabs(W2));
                        return W_el > 0.0 ? std::fabs(W_pl) / W_el : 0.0;
                    };
                    if (!(a_y > 0.0))
                        a_y = factor(v.W_pl_y, v.W1_plus, v.W1_minus);
                    if (!(a_z > 0.0))
                        a_z = factor(v.W_pl_z, v.W2_plus, v.W2_minus);
                }
                if (a_y > 1.25)
                    F.M_y *= 0.8 * a_y;
                if (a_z > 1.25) {
                    F.M_z *= 0.8 * a_z;
                    F.M_w *= 0.8 * a_z;
                }
            }
            double U = -1.0;
            if (w & STAHL_OPT_STRAIN) {
                PloResult r{};
                PloLineResultList* lines = nullptr;
                if (!Calc_DWQB_PLO_Check_Method(&F, steel, nullptr, record, 0, &r, &lines)) {
                    status |= STAHL_ST_FAIL_METHOD;
                    w = (w & ~STAHL_OPT_STRAIN) | mask;
                    Stahl_Fprintf(f, "%s" MK "bUnbekannter Fehler" MK "r im Verfahren der Dehnungsiteration !!!\n", in);
                } else {
                    if (out)
                        out->plo = r;
                    if (f)
                        Print_DWQB_PLO_Check(f, 0, in, &F, &r, lines);
                    U = r.U;
                    R[5] = 0.01 * r.M_y;
                }
                keep_or_free(lines, g_lines.plo, Free_DWQB_PLO_Line_Results);
            } else if (w & STAHL_OPT_PARTIAL_EXT) {
                TsvExResult r{};
                TsvExLineList* lines = nullptr;
                if (!Calc_TSV_Ex_Method(&F, steel, nullptr, record, 0, &r, &lines)) {
                    status |= STAHL_ST_FAIL_METHOD;
                    w = (w & ~STAHL_OPT_PARTIAL_EXT) | mask;
                    Stahl_Fprintf(f, "%s" MK "bUnbekannter Fehler" MK "r im Teilschnittgr" "\x94\xE1" "en-Verfahren !!!\n",
                                  in);
                } else {
                    if (out)
                        out->tsv_ex = r;
                    if (f)
                        Print_TSV_Ex_Result(f, 0, in, &F, &r, lines);
                    U = r.U_pl;
                    R[5] = 0.01 * r.M_y;
                }
                keep_or_free(lines, g_lines.tsv_ex, Free_TSV_Ex_Line_List);
            } else {
                TsvResult r;
                if (!Calc_TSV_Method(&F, steel, record, &r)) {
                    status |= STAHL_ST_FAIL_METHOD;
                    w = (w & ~STAHL_OPT_PARTIAL) | mask;
                    Stahl_Fprintf(f, "%s" MK "bUnbekannter Fehler" MK "r in Teilschnittgr" "\x94\xE1" "enverfahren !!!\n",
                                  in);
                } else {
                    if (out)
                        out->tsv = r;
                    if (f)
                        Print_TSV_Result(f, 0, in, &r);
                    if (r.flags & TSV_FLAG_COMPLETE) {
                        U = r.U;
                        R[5] = 0.01 * r.M_y;
                    } else {
                        const int layout = Get_Stahl_Methodencode(0, record) & 0xF;
                        const bool solid = layout == 1 || layout == 14 || layout == 15;
                        if (!(r.flags & TSV_FLAG_EVALUATED))
                            Stahl_Fprintf(f, "%s" MK "bDer Querschnitt kann nicht nachgewiesen werden !!!" MK "r\n", in);
                        else if (r.U_tau > 1.0)
                            Stahl_Fprintf(f, "%s" MK "bDie Schubspannungen k" "\x94" "nnen vom Querschnitt nicht "
                                          "aufgenommen werden !!!" MK "r\n", in);
                        else if (r.U_MS > 1.0)
                            Stahl_Fprintf(f, solid ? "%s" MK "bDie Biegemomente k" "\x94" "nnen vom Querschnitt (mit "
                                                     "Schub) nicht aufgenommen werden !!!" MK "r\n"
                                                   : "%s" MK "bDie Gurtbiegemomente k" "\x94" "nnen vom Querschnitt "
                                                     "(mit Schub) nicht aufgenommen werden !!!" MK "r\n",
                                          in);
                        else if (r.U_N > 1.0)
                            Stahl_Fprintf(f, "%s" MK "bDie Normalkraft kann vom Querschnitt (mit Schub und "
                                          "Gurtbiegung) nicht aufgenommen werden !!!" MK "r\n", in);
                        else if (r.U_My > 1.0)
                            Stahl_Fprintf(f, "%s" MK "bDas y-Moment kann vom Querschnitt (mit Schub, Gurtbiegung "
                                          "und Normalkraft) nicht aufgenommen werden !!!" MK "r\n", in);
                        Stahl_Fprintf(f, "%s" MK "bDer Nachweis wird elastisch gef" "\x81" "hrt !!!\n", in);
                        w = (w & ~STAHL_OPT_PARTIAL) | mask;
                    }
                }
            }
            if (U > 990000.0)
                Print_Plastic_Trace();
            if (U >= 0.0) {
                U_pl = std::max(U_pl, U);
                plastic_done = true;
                state = std::max(state, plastic_state(U, options, sigma_v, f_d));
                status |= STAHL_ST_PLASTIC;
            }
        }
        if (plastic_done)
            R[8] = U_pl;

        // The plastic resistance holds for class 1 and 2 only (EN 1993-1-1
        // 6.2.1, 6.2.9.2; EN 1999-1-1 6.2.1; DIN 18800-1 elastic-elastic
        // beyond Tab. 15): the class-2 limits with alpha of the plastic
        // neutral axis; beyond them the elastic check replaces the plastic
        // utilisation.
        if (plastic_done) {
            const SectionClassRequest req{kind, class_flags(w), f_class, E_class, f_d, fire ? 0.85 : 1.0,
                                          nullptr, 1, N, f_d};
            double* res = plastic_class;
            Classify_Section(&req, res);
            plastic_classified = true;
            if (res[7] > 1.0 + 1e-9) {
                if (kind == 0)
                    Stahl_Fprintf(f, "%sgrenz (%s) nach DIN 18800-1, Tab. 15 " "\x81" "berschritten (%.3f > 1): "
                                  "Nachweis elastisch-elastisch\n", in, sym.slenderness, res[7]);
                else
                    Stahl_Fprintf(f, "%sQuerschnittsklasse 3 (%s" SUB("cl2") " = %.3f > 1): plastische "
                                  "Querschnittstragf" "\x84" "higkeit nicht zul" "\x84" "ssig, Nachweis elastisch\n",
                                  in, sym.slenderness, res[7]);
                plastic_done = false;
                U_pl = 0.0;
                state = 0;
                R[8] = 0.0;
                // The elastic checks of the norm: sigma_v (EN 1993); sigma,
                // tau and sigma_v with the relaxations of DIN 18800-1
                // El. 747 and 749 the record asks for (not the plastic
                // moduli of El. 750).
                int32_t el = kind == 1 ? 0x10 : 0x1C;
                if (kind == 0) {
                    const int32_t r_opt = int32_t(std::lround(record->R)) & 0xFFFF;
                    el |= ((r_opt & 1) ? 0x20 : 0) | ((r_opt & 2) ? 0x40 : 0);
                }
                w = (w & ~(STAHL_OPT_INTERACTION | STAHL_OPT_STRAIN | STAHL_OPT_PARTIAL_EXT | STAHL_OPT_PARTIAL |
                           STAHL_OPT_REDISTRIBUTION)) | el;
                status |= STAHL_ST_PLASTIC_CLASS3;
            }
        }
    }

    // Elastic check.
    if (desc->type >= 0 && (w & 0x3FC)) {
        const DwqbSectionValues& v = Get_DWQB_Model().section.values;
        const double f_tau = f_d * kInvSqrt3;
        double r_s = (w & 0x4) ? ratio(sigma_abs, f_d) : 0.0;
        double sigma_shown = sigma_abs;
        const double r_t = (w & 0x8) ? ratio(tau_max, f_tau) : 0.0;
        double r_v = 0.0, limit = f_d;
        bool el747 = false, el749 = false, el750 = false;
        // The three relaxations are elements of DIN 18800-1; the yield
        // criterion of EN 1993-1-1 6.2.1(5) and EN 1999-1-1 6.2.1(5) knows
        // none of them (sigma_v is always checked, against f_d or sqrt(C) f_d).
        const bool din = kind == 0;
        if (w & 0x10) {
            if (din && (w & 0x20) && (sigma_abs <= 0.5 * f_d || tau_max <= 0.5 * f_tau)) {
                el747 = true;
            } else {
                if (din && (w & 0x40)) {
                    bool above = true;
                    if (!spatial) {
                        above = sigma_abs > 0.8 * f_d;
                    } else if (v.W1_plus != 0.0 && v.W1_minus != 0.0 && v.W2_plus != 0.0 && v.W2_minus != 0.0 &&
                               v.A != 0.0) {
                        const double s_N = 10.0 * N / v.A;
                        const double fib[4] = {s_N + 1000.0 * M_y / v.W1_plus, s_N + 1000.0 * M_y / v.W1_minus,
                                               s_N - 1000.0 * M_z / v.W2_plus, s_N - 1000.0 * M_z / v.W2_minus};
                        above = false;
                        for (double s : fib)
                            above = above || std::fabs(s) > 0.8 * f_d;
                    }
                    if (!above) {
                        limit = 1.1 * f_d;
                        el749 = true;
                    }
                }
                r_v = ratio(sigma_v, limit);
                w &= ~0x20;
            }
        }
        if (din && (w & 0x80) && rolled_i) {
            const double s_star = 0.001 * (std::fabs(M_y) * W_star_y + std::fabs(M_z) * W_star_z +
                                           (A_cm2 != 0.0 ? std::fabs(N) * 1.0e4 / A_cm2 : 0.0) +
                                           std::fabs(M_w) * W_star_w);
            const double r_s_star = ratio(s_star, f_d);
            const double r_v_star = ratio(std::sqrt(s_star * s_star + 3.0 * tau_max * tau_max), f_d);
            if ((r_s > 1.0 && r_s_star < r_s) || (r_v > 1.0 && r_v_star < r_v)) {
                if (w & 0x4) {
                    r_s = r_s_star;
                    sigma_shown = s_star;
                }
                if (w & 0x10) {
                    r_v = r_v_star;
                    limit = f_d;
                    el747 = el749 = false;
                }
                el750 = true;
                state = std::max(state, 1);
            }
        }
        const double U = std::max({r_s, r_v, r_t, U_pl});
        const char* sep = in;
        if (w & 0x4) {
            Stahl_Fprintf(f, "%s%s/%s" SUB("R,d") " = %.1f/%.1f = %.3f", sep, SYM_SIGMA, SYM_SIGMA, sigma_shown, f_d, r_s);
            sep = ",  ";
        }
        if (w & 0x8) {
            Stahl_Fprintf(f, "%s%s/%s" SUB("R,d") " = %.1f/%.1f = %.3f", sep, SYM_TAU, SYM_TAU, tau_max, f_tau, r_t);
            sep = ",  ";
        }
        if ((w & 0x10) && !el747) {
            const double shown = el750 ? r_v * f_d : sigma_v;   // sqrt(sigma*^2 + 3 tau^2) after El. 750
            Stahl_Fprintf(f, "%s%s" SUB("v") "/%s" SUB("vR,d") " = %.1f/%.1f = %.3f", sep, SYM_SIGMA, SYM_SIGMA, shown,
                          limit, r_v);
        }
        if (el747)
            Stahl_Fprintf(f, "  (El. 747)");
        if (el749)
            Stahl_Fprintf(f, "  (El. 749)");
        if (el750)
            Stahl_Fprintf(f, "  (El. 750)");
        Stahl_Fprintf(f, "\n");
        status |= STAHL_ST_ELASTIC;
        R[8] = U;
        if (!plastic_done) {
            R[4] = U * f_d;
            status |= STAHL_ST_EQUIVALENT;
        }
        if (out) {
            out->r_sigma = r_s;
            out->r_tau = r_t;
            out->r_v = r_v;
            out->r_plastic = U_pl;
            out->r_max = U;
            out->sigma_v_d = 0.1 * limit;
        }
    }
    if (out) {
        out->f_d = 0.1 * f_d;
        out->tau_d = 0.1 * f_d * kInvSqrt3;
        if (out->sigma_v_d == 0.0)
            out->sigma_v_d = 0.1 * f_d;
    }

    // Classification of the parts under the stresses at the stress points.
    if (desc->type >= 0 && (w & STAHL_OPT_CLASSIFY)) {
        // The slenderness limits of the fire case use the strength at normal
        // temperature (epsilon 0.85 sqrt(235 / f_y)). With the plastic
        // resistance the class-1/2 limits take alpha of the plastic neutral
        // axis.
        const int cls = 3 - state;           // class 3 elastic, 2 elastic-plastic, 1 plastic
        // The plastic request is the one classified above: its result is taken.
        const bool plastic_request = plastic_done && cls <= 2;
        const SectionClassRequest req{kind,    class_flags(w), f_class, E_class, f_d, fire ? 0.85 : 1.0, nullptr,
                                      plastic_request ? 1 : 0, N, f_d};
        double res[15] = {};
        if (plastic_request && plastic_classified)
            std::copy(plastic_class, plastic_class + 15, res);
        else
            Classify_Section(&req, res);
        const double r_o = res[cls - 1], r_oo = res[3 + cls - 1], eps = res[12 + cls - 1];
        if (kind == 0) {
            static const char* const kTab[3] = {"12-14", "15", "18"};
            Stahl_Fprintf(f,
                          "%sAusnutzung %s (DIN 18800, Tab. %s, %s = %.3f):  %s" SUB("o-o") " = %.3f,  %s" SUB("--o")
                          " = %.3f\n",
                          in, sym.slenderness, kTab[state], SYM_EPSILON, eps, sym.slenderness, r_oo, sym.slenderness,
                          r_o);
        } else {
            Stahl_Fprintf(f,
                          "%sAusnutzung %s (%s, cl%d, %s = %.3f):  %s" SUB("o-o") " = %.3f,  %s" SUB("--o") " = %.3f\n",
                          in, sym.slenderness, alu ? "EN 1999-1-1, Tab. 6.2" : "EN 1993-1-1, Tab. 5.2", cls,
                          SYM_EPSILON, eps, sym.slenderness, r_oo, sym.slenderness, r_o);
        }
        R[6] = r_oo;
        R[7] = r_o;
        status |= STAHL_ST_CLASSIFIED;
        // A part beyond its class-3 limit (class 4; DIN 18800: beyond
        // grenz (b/t) of Tab. 12-14) needs effective widths or a plate
        // buckling check, which this check does not make: the section is
        // not verified, and its utilisation is at least the largest c/t over
        // its class-3 limit.
        const double r_3 = res[8];
        const bool class4 = r_3 > 1.0;
        if (class4) {
            if (kind == 0)
                Stahl_Fprintf(f,
                              "%s" MK "bgrenz (%s) nach DIN 18800-1, Tab. 12-14 " "\x81" "berschritten: Beulnachweis "
                              "nicht gef" "\x81" "hrt, Nachweis nicht erbracht" MK "r\n",
                              in, sym.slenderness);
            else
                Stahl_Fprintf(f,
                              "%s" MK "bQuerschnittsklasse 4: wirksame Querschnittswerte nicht berechnet, Nachweis "
                              "nicht erbracht" MK "r\n",
                              in);
            R[8] = std::max(R[8], r_3);
            status |= STAHL_ST_CLASS4;
        }
        if (out) {
            out->klasse = class4 ? 3 : 2 - state;
            out->c_t_oo = r_oo;
            out->c_t_o = r_o;
            out->c_t_max = std::max(r_oo, r_o);
        }
    }

    // Shear buckling of slender webs (EN 1993-1-1 6.2.6(6), EN 1993-1-5 5):
    // webs with h_w / t_w > 72 eps / eta carry V_b,Rd = sum chi_w f_yw h_w
    // t_w cos theta / (sqrt3 gamma_M1), chi_w of Table 5.1 for a non-rigid
    // end post, lambda_w = h_w / (86.4 t_w eps), eta 1.2 up to S460, the
    // flanges' share left out; where eta3 = V / V_bw,Rd > 0.5 bending and
    // shear interact (EN 1993-1-5 7.1). Every internal plate is a web,
    // whatever its inclination theta: it resists the force with the
    // component of its resistance along it, cos theta in V_b,Rd, which falls
    // to 0 as it turns perpendicular (Get_Profile_Plate_Shear_Share); the
    // flanges of M_f,Rd by their weight below.
    // Aluminium (EN 1999-1-1 6.5.5, 6.7.4.2): webs with h_w / t_w > 39 eps,
    // eps = sqrt(250 / f_o), carry V_w,Rd = sum rho_v t_w h_w f_o cos theta
    // / (sqrt3 gamma_M1), rho_v of Table 6.12 for a
    // non-rigid end post with lambda_w = 0.35 (h_w / t_w) sqrt(f_o / E) and
    // eta = 0.7 + 0.35 f_u / f_o <= 1.2. DIN 18800 checks have no such
    // verification here: a web beyond the shear limit of DIN 18800-3
    // (kappa_tau = 0.84 / lambda_P, k_tau 5.34: grenz (b/t) = 0.84 sqrt(sqrt3
    // k_tau 189800 / f_y)) is not verified, as for class 4. Checked whatever
    // the section check before found (also after a failed interaction).
    if (desc->type >= 0 && !Get_Profile_Tube(nullptr, nullptr)) {
        double eta = f_class > 460.0 ? 1.0 : 1.2, k_lambda = 0.0, limit = 0.0;
        if (kind == 2) {
            const double f_u = Get_Alu_Tensile_Strength(id);
            eta = f_class > 0.0 ? std::min(1.2, 0.7 + 0.35 * f_u / f_class) : 1.0;
            k_lambda = (f_class > 0.0 && E_class > 0.0) ? 0.35 * std::sqrt(f_class / E_class) : 0.0;
            limit = 39.0 * (f_class > 0.0 ? std::sqrt(250.0 / f_class) : 1.0);
        } else if (kind == 1) {
            const double eps = f_class > 0.0 ? std::sqrt(235.0 / f_class) : 1.0;
            k_lambda = 1.0 / (86.4 * eps);
            limit = 72.0 * eps / eta;
        } else {
            const double f_y = f_class > 0.0 ? f_class : 240.0;
            limit = 0.84 * std::sqrt(std::sqrt(3.0) * 5.34 * 189800.0 / f_y);
        }
        for (int axis = 0; axis < 2; ++axis) {
            const double V = axis == 0 ? (spatial ? V_y : 0.0) : V_z;
            if (V == 0.0)
                continue;
            WebShearBuckling wb{};
            if (Calc_Profile_Web_Shear_Buckling(axis, k_lambda, eta, &wb) <= 0 || !(wb.hw_tw_max > limit))
                continue;
            // DIN 18800, and an aluminium grade without the moduli its
            // slenderness needs: not verified.
            if (kind == 0 || (kind == 2 && !(k_lambda > 0.0))) {
                const double r_v = wb.hw_tw_max / limit;
                Stahl_Fprintf(f,
                              "%s" MK "b%s" SUB("w") " = %.1f > grenz (%s) = %.1f: Schubbeulnachweis nicht gef" "\x81"
                              "hrt, Nachweis nicht erbracht" MK "r\n",
                              in, sym.slenderness, wb.hw_tw_max, sym.slenderness, limit);
                R[8] = std::max(R[8], r_v);
                status |= STAHL_ST_SHEAR_BUCKLING;
                continue;
            }
            const double V_b = gamma_M1 > 0.0 ? 0.1 * f_k * wb.sum_chi_A / (std::sqrt(3.0) * gamma_M1) : 0.0;
            const double U_v = ratio(std::fabs(V), V_b);
            if (kind == 2)
                Stahl_Fprintf(f,
                              "%sSchubbeulen (EN 1999-1-1):  h" SUB("w") "/t" SUB("w") " = %.1f > 39 %s = %.1f,  "
                              "%s" SUB("w") " = %.3f,  rho" SUB("v") " = %.3f,  V" SUB("w,Rd") " = %.2f kN  %s  U = "
                              "%.3f\n",
                              in, wb.hw_tw_max, SYM_EPSILON, limit, kLambda, wb.lambda_w, wb.chi_w, V_b, kArrow, U_v);
            else
                Stahl_Fprintf(f,
                              "%sSchubbeulen (EN 1993-1-5):  h" SUB("w") "/t" SUB("w") " = %.1f > 72 %s/eta = %.1f,  "
                              "%s" SUB("w") " = %.3f,  %s" SUB("w") " = %.3f,  V" SUB("b,Rd") " = %.2f kN  %s  U = "
                              "%.3f\n",
                              in, wb.hw_tw_max, SYM_EPSILON, limit, kLambda, wb.lambda_w, kChi, wb.chi_w, V_b,
                              kArrow, U_v);
            R[8] = std::max(R[8], U_v);
            status |= STAHL_ST_SHEAR_BUCKLING;
            // Bending and shear of the slender web (EN 1993-1-5 7.1): eta1 +
            // (1 - M_f,Rd / M_pl,Rd) (2 eta3 - 1)² <= 1 where eta3 > 0.5 and
            // eta1 >= M_f,Rd / M_pl,Rd; M_pl,Rd the plastic moment of the
            // plates whatever their class, reduced for N (7.1(4), EN
            // 1993-1-1 6.2.9), M_f,Rd = f_y / gamma_M0 times the smaller
            // flange area times the distance of the flanges (7.1(3)), times
            // 1 - |N| / ((A_f1 + A_f2) f_y / gamma_M0) (5.4(2)). The plates
            // are split between flanges and webs by a weight continuous in
            // their tilt (Get_Profile_Plate_Flange_Weight); a web's share
            // taken for a flange carries no shear: eta3 of the webs left,
            // and with the flanges carrying the moment alone their shear
            // falls with (M / M_f,Rd)² (5.4(1)). Of the two splits (only
            // plates within the round-off of perpendicular, or every plate
            // more than 60° from V by 1 - 4 cos² theta) the check takes the
            // one with the smaller utilisation.
            const double M = 100.0 * std::fabs(axis == 0 ? M_z : M_y);   // kNcm
            const double eta3 = ratio(std::fabs(V), V_b);
            if (kind != 1 || !(eta3 > 0.5) || !(M > 0.0))
                continue;
            const ProfilePointStresses& S = Get_Profile_Point_Stresses();
            const double grad = axis == 0 ? S.grad_y : S.grad_z;
            const double side = grad > 0.0 ? -1.0 : 1.0;   // compression where the stress falls
            const double fd = 0.1 * f_d;
            double M_pl = 0.0;
            // Without plates, or with N beyond their capacity (which the
            // stresses above already fail), no interaction is formed.
            if (!Calc_Profile_Plastic_Moment(axis == 0 ? side : 0.0, axis == 0 ? 0.0 : side, N, fd, &M_pl))
                continue;
            const double eta1 = ratio(M, M_pl);
            struct Split {
                double M_f, eta3, U;
                bool formula;
            };
            Split best{0.0, 0.0, 0.0, false};
            bool have = false;
            for (int rule = 0; rule < 2; ++rule) {
                double A_f1 = 0.0, A_f2 = 0.0, dist = 0.0, taken = 0.0;
                Calc_Profile_Flanges(axis, rule, &wb, &A_f1, &A_f2, &dist, &taken);
                const double A_f = A_f1 + A_f2;
                const double n_f = A_f > 0.0 && fd > 0.0 ? std::fabs(N) / (A_f * fd) : 1.0;
                const double M_f = std::max(0.0, fd * std::min(A_f1, A_f2) * dist * (1.0 - n_f));
                const double r_f = M_pl > 0.0 ? std::min(1.0, M_f / M_pl) : 0.0;
                Split k{M_f, eta3, 0.0, !(eta1 < r_f)};
                // The flanges carry the moment alone: their webs' share falls
                // with (M / M_f,Rd)²; else it is gone.
                const double q = k.formula ? 1.0 : std::min(1.0, (M / M_f) * (M / M_f));
                if (taken > 0.0) {
                    const double left = wb.sum_chi_A - q * taken;
                    if (!(left > 0.0))
                        continue;
                    const double V_bw = gamma_M1 > 0.0 ? 0.1 * f_k * left / (std::sqrt(3.0) * gamma_M1) : 0.0;
                    k.eta3 = ratio(std::fabs(V), V_bw);
                }
                k.U = k.formula ? eta1 + (1.0 - r_f) * (2.0 * k.eta3 - 1.0) * (2.0 * k.eta3 - 1.0) : k.eta3;
                if (!have || k.U < best.U) {
                    best = k;
                    have = true;
                }
            }
            if (!have)
                continue;
            R[8] = std::max(R[8], best.U);
            if (!best.formula)
                continue;   // the flanges carry the moment alone
            Stahl_Fprintf(f,
                          "%sBiegung und Querkraft (EN 1993-1-5, 7.1):  M" SUB("pl,Rd") " = %.2f kNm,  M" SUB("f,Rd")
                          " = %.2f kNm,  eta" SUB("1") " = %.3f,  eta" SUB("3") " = %.3f  %s  U = %.3f\n",
                          in, 0.01 * M_pl, 0.01 * best.M_f, eta1, best.eta3, kArrow, best.U);
        }
    }

    // Flexural buckling.
    if (w & 0x70000) {
        if (N >= 0.0) {
            R[9] = 0.0;
            Stahl_Fprintf(f, "%sKnicken:  N = %.2f kN > 0,  Nachweis nicht erforderlich !!!\n", in, N);
        } else {
            const double fp = 0.1 * f_k, Ep = 0.1 * E * k_E;
            const double N_pl_d = gamma_M1 > 0.0 ? fp / gamma_M1 * A_cm2 : 0.0;
            const double lambda_1 = fp > 0.0 ? kPi * std::sqrt(Ep / fp) : 0.0;
            double I_in = 0.0, I_out = 0.0, h_b = 0.0, t_f = 0.0;
            if (desc->type < 0) {
                I_in = record->d[1] * 1.0e8;
            } else {
                const DwqbSectionValues& v = Get_DWQB_Model().section.values;
                // About the axes of the check, and never above the principal
                // value near that axis (a rotated section buckles about the
                // weaker one).
                I_in = std::min(v.I_y, v.I_1);
                I_out = std::min(v.I_z, v.I_2);
                const double h = v.z_max - v.z_min, b = v.y_max - v.y_min;
                h_b = turned ? (h > 0.0 ? b / h : 0.0) : (b > 0.0 ? h / b : 0.0);
                t_f = 10.0 * v.t_max;
            }
            const int shape = desc->type < 0 ? 0 : buckling_shape(desc, name, named);
            double U_b_max = 0.0;
            for (int axis = 0; axis < 2; ++axis) {
                const int32_t bit = axis == 0 ? STAHL_ST_BUCKLING_IN : STAHL_ST_BUCKLING_OUT;
                if (!(w & bit))
                    continue;
                const double I = axis == 0 ? I_in : I_out;
                if (I <= 1e-8 || A_cm2 <= 0.0)
                    continue;
                const double beta = axis == 0 ? record->beta_y : record->beta_z;
                const double L = 100.0 * (axis == 0 ? record->L_y : record->L_z);
                const double L_cr = beta * L;
                const double lam = lambda_1 > 0.0 ? L_cr / (std::sqrt(I / A_cm2) * lambda_1) : 0.0;
                const int curve = Get_Knicklinie(turned ? 1 - axis : axis, desc->grade & 0xFFFF, shape, h_b, t_f, named);
                // In fire one curve holds for every section, without the
                // plateau up to 0.2: alpha = 0.65 sqrt(235 / f_y) with f_y at
                // normal temperature (EN 1993-1-2, 4.2.3.2); lam is already
                // the fire slenderness (lambda_1 from the reduced f and E).
                const double alpha =
                    fire ? (f_class > 0.0 ? 0.65 * std::sqrt(235.0 / f_class) : 0.65) : Get_Knicklinie_Alpha(curve);
                const double phi = fire ? 0.5 * (1.0 + alpha * lam + lam * lam)
                                        : 0.5 * (1.0 + alpha * (lam - 0.2) + lam * lam);
                const double chi = phi < lam ? 1.0 : std::min(1.0, 1.0 / (phi + std::sqrt(phi * phi - lam * lam)));
                const double N_b = chi * N_pl_d;
                const double U_b = std::max(0.0, ratio(-N, N_b));
                if (spatial)
                    Stahl_Fprintf(f, "%sKnicken um die %s-Achse", in, axis == 0 ? "y" : "z");
                else
                    Stahl_Fprintf(f, axis == 0 ? "%sKnicken in der Ebene" : "%sKnicken aus der Ebene heraus", in);
                Stahl_Fprintf(f,
                              ":  L" SUB("cr") " = %s * L = %.2f * %.0f cm = %.0f cm,  %s" SUB("quer")
                              " = %.3f, %s[%s] = %.2f\n",
                              kBeta, beta, L, L_cr, kLambda, lam, kAlpha, fire ? "fi" : Get_Knicklinie_Name(curve), alpha);
                Stahl_Fprintf(f,
                              "%s    %s = %.3f,  N" SUB("b,Rd") " = %s * N" SUB("pl,d") " = %.3f * %.2f kN = %.2f kN  %s"
                              "  U" SUB("b,Rd") " = %.3f\n",
                              in, kPhi, phi, kChi, chi, N_pl_d, N_b, kArrow, U_b);
                U_b_max = std::max(U_b_max, U_b);
                status |= bit;
            }
            R[9] = U_b_max;
        }
    }

    // Result record.
    if (out) {
        out->flags_low = fl->low;
        out->flags_high = fl->high;
        out->options = w;
        out->status = status;
        out->U = R[8];
        out->U_b = R[9];
        out->U_max = std::max(R[8], R[9]);
    }
    return status;
}

int32_t Calc_Stahl_Nachweis_Ohne_Tw(const QuerschnittFlags* flags, const ProfileDescription* desc, const char* text,
                                    StahlNachweisRecord* record, double N, double V_y, double V_z, double T_t,
                                    double M_y, double M_z, double M_w, double gamma, double* results,
                                    int32_t options, int32_t spatial, FILE* store, FILE* messages)
{
    const double forces[8] = {N, V_y, V_z, T_t, M_y, M_z, 0.0, M_w};
    return Calc_Stahl_Querschnitt_Nachweis(flags, forces, desc, text, record, gamma, gamma, results, options, spatial,
                                           store, messages, nullptr);
}

int32_t Calc_Stahl_Nachweis(const QuerschnittFlags* flags, const ProfileDescription* desc, const char* text,
                            StahlNachweisRecord* record, const double* forces, double gamma, double* results,
                            int32_t options, int32_t spatial, FILE* store, FILE* messages)
{
    return Calc_Stahl_Querschnitt_Nachweis(flags, forces, desc, text, record, gamma, gamma, results, options, spatial,
                                           store, messages, nullptr);
}

int32_t Calc_Stahl_Nachweis_Ergebnis(const QuerschnittFlags* flags, const ProfileDescription* desc,
                                     const char* text, StahlNachweisRecord* record, const double* forces,
                                     double gamma, double* results, int32_t options, int32_t spatial, FILE* store,
                                     FILE* messages, StahlNachweisErgebnis* out)
{
    return Calc_Stahl_Querschnitt_Nachweis(flags, forces, desc, text, record, gamma, gamma, results, options, spatial,
                                           store, messages, out);
}
