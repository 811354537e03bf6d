// Settings and options of the full steel section check: the check record with
// its option fields, the option word derived from it, the symbol texts of the
// two notations, the module settings, the buckling-curve choice, and the
// closed-form plastic interaction of five standard shapes.
#pragma once

#include <cstdint>

struct ProfileDescription;
struct QuerschnittFlags;

// The check record of one section. The option fields M, K, S, R hold a
// 32-bit word each (DIN 18800 half in bits 0-15, EN half in bits 16-31); they
// are int32 so that no bit is lost (a float keeps only 24 bits).
struct StahlNachweisRecord {
    float s[6];                     // interaction values s0..s5 (s4: f_y)
    int32_t M, K, S, R;             // option fields
    float d[8];                     // dimensions d1..d8 of the section description
    int32_t method_code;            // 0x1000000: method block written; bits 0-3 plate layout
    float method_block[16];
    float alpha_pl_y, alpha_pl_z;
    float beta_y, L_y, beta_z, L_z; // buckling in and out of the plane (L in m)
    float k_y_fi, k_E_fi, T_fi;     // fire
};

// Option word of a check.
using StahlNachweisOptionen = int32_t;
constexpr int32_t STAHL_OPT_INTERACTION = 0x1;
constexpr int32_t STAHL_OPT_SIGMA = 0x4;
constexpr int32_t STAHL_OPT_TAU = 0x8;
constexpr int32_t STAHL_OPT_SIGMA_V = 0x10;
constexpr int32_t STAHL_OPT_CLASSIFY = 0x1000;
constexpr int32_t STAHL_OPT_FIRE = 0x400;
constexpr int32_t STAHL_OPT_PARTIAL = 0x100000;
constexpr int32_t STAHL_OPT_REDISTRIBUTION = 0x200000;
constexpr int32_t STAHL_OPT_STRAIN = 0x400000;
constexpr int32_t STAHL_OPT_PARTIAL_EXT = 0x1000000;
constexpr int32_t STAHL_METHOD_BLOCK = 0x1000000;

// Slenderness name, shear-force symbol, primary and secondary torsion, bimoment.
struct StahlSymbolSet {
    const char* slenderness;
    const char* shear;
    const char* torsion_primary;
    const char* torsion_secondary;
    const char* bimoment;
};
// The EN set, or the DIN set for a DIN 18800 check (norm kind 0) with the
// notation switch off.
const StahlSymbolSet& Get_Stahl_Symbole(int norm_kind);

// Module settings; every setter returns the previous value.
double Set_Alu_C_Faktor(double c);
double Get_Alu_C_Faktor();
int Set_Stahl_Bezeichnungen(int value);
int Get_Stahl_Bezeichnungen();
// A change invalidates the profile builder's last request.
int Set_Stahl_Rechenvariante(int value);
int Get_Stahl_Rechenvariante_Setting();
int Set_Stahl_Linienergebnisse(int value);
int Get_Stahl_Linienergebnisse_Switch();
// Variant for Calc_Profile_Values: the setting, or for the automatic 0x1000:
// 4 plane, 7 spatial round bar (type 12), else 1.
int Get_Stahl_Rechenvariante(int type, int spatial);

// Method code and block of the plastic methods (the first argument is not read).
int32_t Get_Stahl_Methodencode(int any, const StahlNachweisRecord* record);
void Set_Stahl_Methodencode(int any, StahlNachweisRecord* record, int32_t code);
float* Get_Stahl_Methodenblock(int any, StahlNachweisRecord* record);

// The option word of a check (flags null: DIN 18800 halves and masks; record
// null: the default options, all fields 0).
StahlNachweisOptionen Get_Stahlnachweis_Optionen(const QuerschnittFlags* flags, const ProfileDescription* desc,
                                                 const char* text, const StahlNachweisRecord* record, int spatial);

// Buckling curve index 0 a0, 1 a, 2 b, 3 c, 4 d, -1 none, by axis (0 y,
// 1 z), grade index (12, 13: S460), shape code, h/b, flange thickness in mm
// and rolled (1) or welded (0).
int Get_Knicklinie(int axis, int grade, int shape, double h_b, double t_f_mm, int rolled);
// Imperfection factor of a curve index (d for none) and its name ("?" for none).
double Get_Knicklinie_Alpha(int curve);
const char* Get_Knicklinie_Name(int curve);

void Print_Plastic_Trace();
// Multiplies the eight forces in place; returns them, null for null.
double* Scale_Section_Forces(double* forces, double factor);

// Closed-form plastic interaction of a standard shape (1 I DIN 18800 table,
// 2 two flanges and a web, 3 I exact stress blocks, 4 I minor axis, 5 circular
// hollow section). 0 computed, 1 N, 2 V, 3 W (shape 2), 4 M (shape 5)
// exceeded, -1 unknown shape (U 0).
int Calc_Plastic_Interaction_Shape(int32_t lead, double N, double M, double V, const double* s, int32_t shape,
                                   double* M_red, int32_t* flag, double* U, double* pair);
// The same by the norm of the check (low 16 bits of norm: 0 DIN 18800 as
// above; 1 EN 1993-1-1: shape 1 by Calc_Plastic_Interaction_I_EN, the others
// with the shear rule of 6.2.8 ((1 - rho) f_y on the shear area above half
// V_pl, rho = (2 V / V_pl - 1)²) and a at most 0.5 for shape 4; 2 EN 1999-1-1:
// the shear rule of 6.2.8 and, for the open shapes 1 to 4, the linear
// interaction N / N_Rd + M / M_Rd <= 1 of 6.2.9.1 (U that sum, M_red the
// moment M_Rd (1 - N / N_Rd) left beside N), for the tube (shape 5) the rule
// of hollow sections of 6.2.9.2, (N / N_Rd)^1.3 + (M / M_Rd)^1.02 <= 1 with
// M_Rd = W_pl f of the ring (U that sum, M_red = M_Rd (1 - (N / N_Rd)^1.3)^(1
// / 1.02)).
int Calc_Plastic_Interaction_Shape_Norm(int32_t norm, double N, double M, double V, const double* s, int32_t shape,
                                        double* M_red, int32_t* flag, double* U, double* pair);
