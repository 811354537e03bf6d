// Partial-internal-force method: a steel section checked plastically as at
// most three plates (upper flange, lower flange, web) that share the section
// forces, with closed forms for circular and solid rectangular sections, and
// the load-factor search that turns a partial evaluation into a utilisation.
#pragma once

#include "steel/tsv_ex.h"

#include <cstdint>
#include <cstdio>

// Section types of the method (low four bits of the method code).
constexpr int32_t TSV_TYPE_TUBE = 1;
constexpr int32_t TSV_TYPE_ONE_FLANGE = 2;
constexpr int32_t TSV_TYPE_TWO_FLANGES = 3;
constexpr int32_t TSV_TYPE_SOLID_CIRCLE = 14;
constexpr int32_t TSV_TYPE_SOLID_RECTANGLE = 15;

// Result flags.
constexpr int32_t TSV_FLAG_YIELD = 0x1;         // yield reductions done
constexpr int32_t TSV_FLAG_N_LIMITS = 0x2;
constexpr int32_t TSV_FLAG_M_LIMITS = 0x4;
constexpr int32_t TSV_FLAG_COMPLETE = 0x8;
constexpr int32_t TSV_FLAG_EVALUATED = 0x10;
constexpr int32_t TSV_FLAG_RECTANGLE = 0x80000;
constexpr int32_t TSV_FLAG_UPPER = 0x100000;
constexpr int32_t TSV_FLAG_LOWER = 0x200000;
constexpr int32_t TSV_FLAG_WEB = 0x400000;
constexpr int32_t TSV_FLAG_CIRCULAR = 0x800000;
constexpr int32_t TSV_FLAG_FINAL = 0x1000000;   // utilisation final or from the load-factor search

// The section of one evaluation (cm, radians).
struct TsvSection {
    int32_t code;                // bits 4-23 of the method code
    int32_t type;                // TSV_TYPE_*
    double alpha;                // principal-axis angle
    double y_S, z_S;             // centroid
    double y_M, z_M;             // shear centre
    double y_0, z_0;             // reference point (web axis)
    double y_o, z_o, b_o, t_o;   // upper flange centre, width, thickness
    double y_u, z_u, b_u, t_u;   // lower flange
    double y_s, z_s, h_s, t_s;   // web centre, height, thickness (circle: diameter, wall)
};

// Result of one evaluation: 39 eight-byte slots; the int32 flags occupy the
// first slot.
struct TsvResult {
    int32_t flags;
    int32_t unused;
    double V_o, V_u, V_s;            // plate shear forces (circle, rectangle: V in V_s)
    double Mxp_o, Mxp_u, Mxp_s;      // plate primary torsion (circle, rectangle: T_t in Mxp_s)
    double MSa_o, MSa_u;             // flange bending (rectangle: M_z in MSa_o)
    double N;
    double M_y;                      // about the plates' centroid (circle: resultant M; rectangle M_y)
    double M_y_s;                    // about the section centroid
    double N_o_min, N_o_max, N_u_min, N_u_max;
    double N_s_min, N_s_max;         // -N_pl,s, +N_pl,s
    double N_min, N_max;
    double M_min_R, M_max_R;         // about the reference point
    double M_min, M_max;             // about the centroid
    double f_y;
    double tau_R;
    double rho_o, rho_u, rho_s;
    double U_tau, U_tau_o, U_tau_u, U_tau_s;
    double U_MS, U_MS_o, U_MS_u;
    double U_N;
    double U_My;
    double U;
};
static_assert(sizeof(TsvResult) == 39 * 8, "39 slots");

// The default before every evaluation: all 0, rho_s .. U_My -1. U is -1 as
// well, so that a section the method cannot evaluate never shows U = 0.
void Reset_TSV_Result(TsvResult* result);

// One evaluation; steel[1] is f_y (kN/cm²). 1 when the inputs are present
// (f_y finite and positive); *search receives 1 when the load-factor search
// is needed (stopped early, or three-plate and circular sections).
int Calc_TSV_Core(const SectionForceSet* forces, const double* steel, const TsvSection* section,
                  TsvResult* result, int* search);

// One evaluation and, when needed, the load-factor search; U = 1/lambda.
// evaluations (may be null) receives the number of core evaluations.
int Calc_TSV(const SectionForceSet* forces, const double* steel, const TsvSection* section,
             TsvResult* result, int* evaluations = nullptr);

struct ProfileDescription;

// Whether the method applies to a section: desc (type 99 general, named
// rolled profile, or a parametric type), text (byte 0 "-": turned position;
// the name from byte 4), direction 0 or 1 as the steel check passes it.
int Is_TSV_Applicable(const ProfileDescription* desc, const char* text, int direction);
// Whether the section is one the method knows at all.
int Is_TSV_Section(const ProfileDescription* desc, const char* text);

struct StahlNachweisRecord;

// The section of the method block and code of the check record, with the
// principal-axis angle, centroid and shear centre of the thin-walled model's
// total section values; then Calc_TSV. 0 when an argument is missing or the
// record holds no method block (code without 0x1000000).
int Calc_TSV_Method(const SectionForceSet* forces, const double* steel, StahlNachweisRecord* record,
                    TsvResult* result);

struct QuerschnittFlags;

// Writes the method block and code ((code << 4) | type | 0x1000000) of the
// section into the check record and the two plastic shape factors (1/U of a
// pure elastic limit moment about each axis): 3 when the method applies, 2
// when it does not or the section values cannot be computed (shape factors
// then unchanged). desc: parametric type (dimensions d1..d8 of the record) or
// named rolled profile; text: byte 0 "-" turned, name from byte 4; flags bit 0
// bending about the minor axis, bit 1 (rolled I) equivalent plates that keep
// the profile's area, shear area and plastic moduli. flags (the check's norm) may be null.
int Set_TSV_Method(int32_t code, const QuerschnittFlags* norm, const ProfileDescription* desc,
                   StahlNachweisRecord* record, const char* text, int flags);
int Set_TSV_Method_Default(const QuerschnittFlags* norm, const ProfileDescription* desc,
                           StahlNachweisRecord* record, const char* text);

// The report of one evaluation (nothing but 1 unless it was evaluated);
// moments in kNm. 0 without stream or result.
int Print_TSV_Result(FILE* stream, int ignored, const char* indent, const TsvResult* result);
