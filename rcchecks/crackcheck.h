// Crack control of one reinforced-concrete section under one load case: the
// pass loop that raises the reinforcement of the bottom and the top layer
// until the bar diameters (or the allowed steel strain) satisfy the chosen
// method, the limits of the methods (limiting diameters and bar spacings
// after the norm tables, the direct crack-width calculation, the steel-strain
// limit) and the tables behind them. Units as in the crack-check record:
// cm, cm², kN, kNm, MN/m², bar diameters and crack widths in mm.
#pragma once

#include <cstdint>

#include "rcchecks/checkrecords.h"

// Norm family of the crack check, from the material model.
const int CRACK_OLD_DIN = 0;        // DIN 1045 (1988)
const int CRACK_DIN = 1;            // DIN 1045-1 and DIN-Fb 102
const int CRACK_EC2 = 2;            // EN 1992-1-1 and EN 1992-2

const int CRACK_BAR_TABLE = 64;     // bars of a ring section at most

// Module state of the crack check: the modifiable data (the step of the
// reinforcement increase and the cap of the limiting diameter, constant in
// every run) and the bar-depth table that every call rewrites.
struct CrackState {
    double step = 0.1;              // cm² (ten times for a ring)
    double diameterCap = 60.0;      // mm
    double barDepths[CRACK_BAR_TABLE] = {};
    double barAreas[CRACK_BAR_TABLE] = {};
    int passes = 0;                 // strain states solved by the last call
};
CrackState& Crack_State();
void Reset_Crack_State();

// Norm family (CRACK_*) of a material model: code 0 the old DIN 1045, either
// EC 2 flag EC 2, else DIN 1045-1; *annex (may be null) non-zero when the
// German annex of EC 2 is active. A null model is DIN 1045-1 without annex.
int Crack_Family(const MaterialModel* model, int* annex);
// Nominal cube strength beta_W of a concrete layer (MN/m²): the old classes,
// the cube series of the current classes (lightweight by the layer's flag),
// else the layer's fck.
double Crack_Cube_Strength(const ConcreteLayer& concrete);
// Row of the old DIN 1045 tables for an environment row: -1 (none) for a
// negative row, 0 for row 0, 1 for rows 1 to 3, 2 for row 4, else 3.
int Crack_Old_Din_Row(int exposureRow);
// Rows of the EC 2 diameter table for the crack width w·100: the indices a
// and b of the neighbouring rows (equal when w·100 lies within 0.01 of a key
// or outside 10 ... 40) and the parameter t between their keys.
void Crack_Ec2_Rows(double w100, int* a, int* b, double* t);

// Working values of one call that the method evaluations read.
struct CrackWork {
    int family;                     // CRACK_*
    int annex;                      // German national annex of EC 2
    double k3, k4;                  // cover and bar terms of the crack spacing (EC 2)
    int method;
    int ring;
    int plateStrip;
    int glassFibre;                 // steel layer 0 is of the glass-fibre type
    int tableRow;                   // old DIN 1045 table row, -1 none
    double area, inertia, centroid; // gross section (cm², cm⁴, cm)
    double heightDesign;            // h_d (ring: 2 r)
    double heightEq;                // h_eq (ring: sqrt(pi) r)
    double radius, xi;              // ring: r and (r - d_1)/r
    double es[2], fyk[2];           // per layer
    double ecm, fctm, betaW;
    double step;
    double axis[2];                 // d_1, d_2
    double act[2];                  // tension areas of the pass (cm²)
    double tensionWidth[2];         // width b of the layer's tension zone (cm; ring: bar circle)
    double dist[2];                 // distribution factors f_1, f_2
    double ringFactor;              // c_r
    double coefficient;             // c of the Noakowski method
    double epsTop, epsBottom;       // face strains of the pass (absolute)
    double savedBar[2];             // input bar diameters (method 0: allowed strains)
    double cover[2];
    int pass;
};

// Outcome of a method evaluation of one layer.
const int CRACK_LIMIT = 0;          // limit stored (0: layer not examined)
const int CRACK_GROW = 1;           // raise the layer's area by the factor, new pass
const int CRACK_FAIL = 2;           // outside the tables: steelBottom = -6.0

// Crack check of one load case: 1 when steelBottom ends below -0.1 (no valid
// reinforcement), else 0; all other results in the record. The material
// code is not used (the model comes with the record). Null record: 1.
int Calc_Rissnachweis(int materialCode, CrackCheckRecord* record);

// The record for the minimum reinforcement against restraint, filled from the
// crack-check record and the working values (section values of the gross
// section before any flange reduction; savedBars and covers stay referenced).
void Fill_Rissbreite_Data(CrackCheckRecord* record, const CrackWork* work, double widthBefore,
                          double flangeWidthBefore, CrackWidthRecord* out);

// New area of a layer whose ratio (bar diameter to limit, or strain to
// allowed strain) exceeds 1 in the given pass: the step for an empty layer,
// else at least 1 + step/as (and 1.001) times as; 1.1 in the first pass for
// ratios above 1.21, 1.5 for ratios above 2.25 (area above 0.001 of the
// gross area), else the square root of the ratio.
double Crack_Growth(double as, double ratio, int pass, double step, double grossArea);
// k_t of the load duration: 0.4 long-term, 0.6 short-term, else ktUser.
double Crack_Kt(const CrackCheckRecord* record);
// A limiting diameter clamped to 1.0 ... the cap (anything not above 1.0,
// also a value that is not a number, becomes 1.0).
double Crack_Clamp_Diameter(double phi);

// The relation behind the limit-diameter tables of DIN 1045-1 (table 20) and
// of the German annex to EC 2 (table 7.2DE): phi* = 17.4 E_s w / sigma_s²
// (phi* and w in mm, E_s and sigma_s in MN/m²), i.e. 3.48e6 w / sigma_s² for
// E_s = 200000 MN/m².
constexpr double kCrackLimitDiameterFactor = 17.4;

// Limiting bar diameter after the norm of the family (method 1) for layer 0
// (bottom) or 1 (top): CRACK_LIMIT with the limit in barBottom/barTop (and
// for old DIN 1045 the spacing), CRACK_GROW with the factor, or CRACK_FAIL.
// The table value is adjusted to the member: EN 1992-1-1 by eq. 7.6N / 7.7N
// (k_c, h_cr of the uncracked gross section under the record's N and M, the
// layer's axis distance; a layer whose face is not in tension before
// cracking gets the cap: this load cracks no concrete there), DIN 1045-1 by sigma_s A_s / (4 d b) at least
// f_ct,eff (divided by f_ct0 = 3.0), the German annex by f_ct,eff / 2.9.
int Crack_Limit_Norm(CrackCheckRecord* record, const CrackWork* work, int layer, double* factor);
// Direct crack-width calculation (method 4) of a layer: limit, crack spacing,
// strain difference, concrete term and calculated width; always CRACK_LIMIT.
int Crack_Limit_Direct(CrackCheckRecord* record, const CrackWork* work, int layer);
// Crack width after Schießl (method 2) and after Noakowski (method 3) of a
// layer: loadFct, the steel stress used, the limiting diameter (clamped) and
// the calculated width of the user's bar; method 2 also the tension area.
// A layer without steel stress (method 2: without distribution factor or
// tension area) keeps the limit 0. Always CRACK_LIMIT.
int Crack_Limit_Schiessl(CrackCheckRecord* record, const CrackWork* work, int layer);
int Crack_Limit_Noakowski(CrackCheckRecord* record, const CrackWork* work, int layer);
// Steel strain (method 0) of a layer in per mille, 0 without steel tension.
double Crack_Limit_Strain(const CrackCheckRecord* record, const CrackWork* work, int layer);

// Minimum reinforcement against restraint cracking of the two layers of the
// record (per layer A_s,min = rho A_ct; the ratio from EC 2 with or without
// the German annex, DIN 1045-1 or DIN 1045 of 1988 for method 1, after
// Schießl for method 2, after Noakowski for method 3), written through the
// record's result pointers, with f_ct,eff and k in the record. The first
// layer that fails puts its code into the bottom field: -1.0 for glass-fibre
// bars with method 1 and for a section or material that cannot be checked,
// -6.0 for a bar diameter or crack width outside the tables (or a crack
// width that is not positive). No restraint (kind above 1) or a method other
// than 1 to 3: all zero. 0 after the glass-fibre exit, else 1 (also for a
// null record).
int Calc_Mindestbewehrung(CrackWidthRecord* record);
// Effective tensile strength f_ct,eff (MN/m²) at which the restraint
// cracks the section: k_z,t f_ctm of the model's first concrete layer; with
// method 1 under DIN 1045-1 and the German annex at least 3.0 (lightweight
// concrete 2.5) unless k_z,t is below 1 (cracking sure within 28 days).
// 0 without a concrete layer.
double Crack_Restraint_Fct(const MaterialModel* model, double kzt, int minMethod);

// Depth (cm) of the tension zone below a face of a section of height h
// whose stresses vary linearly (tension positive): faceStress at the face,
// centroidStress at the centroid, which lies centroidDistance below the
// face. 0 when the face is not in tension, h when the whole section is,
// else the depth of the zero line, at most h. Serves the tension zone of the
// restraint (face at f_ct,eff) and h_cr of the limit diameter under the
// loads (uncracked section).
double Crack_Tension_Depth(double h, double centroidDistance, double faceStress, double centroidStress);
// k_c of the stress distribution just before cracking (EN 1992-1-1 eq. 7.2,
// DIN 1045-1): 0.4 (1 + sigma_c / (k_1 (h/h*) f_ct,eff)) with sigma_c the
// mean stress (MN/m², tension positive) and k_1 h/h* = 1.5 h/h* under
// compression (h* = min(h, 100 cm)), 2/3 under tension; 1.0 for a member in
// pure tension (tension non-zero); at most 1.0. f_ct,eff must be positive.
double Crack_Kc(double h, double sigmaC, double fct, int tension);

// Factor h_c,ef / d of the effective tension height after the German annex
// for the height h and the axis distance d (cm): with restraint kind 0
// (bending) or 1 (tension, h/d doubled) and method 1 or 4 it grows from
// 0.25 h/d up to 10, by 0.05 per unit up to 60 and is 5.0 above; else 2.5.
double Get_Hceff_Faktor(double h, double d, int method, int kind);

// Tables of the limiting diameters. EC 2: rows by w·100 (40, 30, 20, 10),
// columns by the steel stress (450 down to 30 MN/m²), 0 an empty cell.
extern const int Crack_Ec2_Row_Keys[4];
extern const double Crack_Ec2_Stresses[12];
extern const double Crack_Ec2_Diameters[4][12];
// Old DIN 1045: rows by the environment row index, columns by the stress
// (500 down to 160 MN/m²); the bar spacings (cm) keyed by the diameters of
// the same row.
extern const double Crack_Old_Stresses[8];
extern const double Crack_Old_Diameters[4][8];
extern const double Crack_Old_Spacings[4][8];

struct SectionEvaluationResult;

// Crack-control driver of a design point: the restraint pass per slot (the
// minimum reinforcement), the load pass over the rows of the point (the
// governing reinforcement and its values per slot), the combination of both
// and the crack-control results of the record. slots holds layerCount areas
// (in: before the check, out: crack control); limitDiameters, minimum and
// loadReinforcement receive layerCount values each (may be null); the first
// two values of sectionInput (may be null) receive N and M of every row of
// the load pass. The depth and the other work blocks are not used. 1 when
// slot 0 ends below -0.1, else 0; 1 also for unusable arguments.
int Calc_NW_Riss(DesignPointRecord* record, CheckLoadVector* crackLoads, double depth, int rowsPerCombination,
                 int layerCount, double* slots, double* limitDiameters, double* minimum, double* loadReinforcement,
                 double* sectionInput, double* strainLimitBlock, SectionEvaluationResult* evaluation);
