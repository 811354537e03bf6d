// Profile section builder: closed-form values of flat and round bars, the
// plate constants of rolled shapes, the thin-walled models of the rolled and
// parametric shapes and the reader of sections stored by the cross-section
// program. Lengths in cm, areas cm², second moments and I_T cm⁴, moduli cm³.
#pragma once

#include "steel/dwqb.h"

#include <cstdint>
#include <cstdio>

// Simple-shape values (17 slots): A, W_T, W_y+ , W_y-, W_z+, W_z-, the two
// shear areas, I_y, I_z, I_T, y_s, z_s, y_min, y_max, z_min, z_max; y from
// the middle of the shape, z from 0 at one edge. shape 1: rectangle
// (width, height); 4: round bar or tube (outer and inner diameter, 0 for a
// bar). Writes n slots, zeros behind slot 16; 0.
int Calc_Simple_Section_Values(int shape, const float* dims, double* out, int n);
// The 17 closed-form values C0..C16 of a profile request from the simple-shape
// values: A, I_y, W_y+, W_y-, A_z, I_z, W_z+, W_z-, A_y, W_T, I_T, centroid
// (0, 0), y_min, y_max, z_min, z_max about the centroid.
void Map_Simple_Section_Values(const double* simple, float* C);
// St. Venant torsion of a solid rectangle: W_T, with I_T in it_out; both 0
// when a side is 0 or less.
double Calc_Rectangle_Torsion(double b, double t, double* it_out);

// Plate constants of a rolled shape (codes 1 I, 2 T, 3 channel, 4 RHS,
// 5 angle, 6 Z, 7 round tube, 13 general I) without fillets. groups: 2 area,
// centroid, principal values and moduli; 4 I_T. out (17 doubles, zeroed
// first): groups done, b, h, A, y_s, z_s, I_T, alpha, I1, I2, W1+, W1-, W2+,
// W2-, 0, 0, 0. 1, or 0 for an unknown code or a missing argument.
int32_t Calc_Rolled_Section_Constants(int32_t shape, const float* values, int32_t groups, double* out);

// The values and the model name (15 characters for types 1-7 and 14) of a
// parametric section type from its dimensions d1..d8: 4, 6 (type 13) or 8
// (types 8-10) values.
int Get_Parametric_Profile_Values(int type, float* values, const float* dims, char* name);

// Model step of the profile builder: the thin-walled model and the saved
// arrays of the section record are emptied and filled with the model of a
// named profile (catalogue outline when the profile manager has it, else the
// shape model of its shape code or name) or of a parametric type. 1 when a
// model was built, 0 for a family without a model.
int Build_Named_Profile_Model(const char* name, const float* T);
int Build_Parametric_Profile_Model(int type, const float* dims);
// The shape model of a shape code (0: by the name) for the values T; 1 or 0.
int Build_Profile_Shape_Model(const char* name, int shape, const float* T);

// Reads a section stored by the cross-section program from the stream (placed
// after the section's name line) into the section record of the thin-walled
// model; messages (may be null) gets the German message of too many nodes or
// lines. kinds (int32) and geoms (nine doubles) per line, at least 100 each;
// *flags is set to 0. 0 on success, 1 on failure.
int Read_Sibling_Profile(FILE* store, FILE* messages, int32_t* kinds, double* geoms, int32_t* flags);
// The same into the record target (its name, kind, flags, nodes, lines and
// the values the block gives; the rest of it untouched); 1 for a null target.
int Read_Sibling_Profile_Record(FILE* store, FILE* messages, DwqbSectionRecord* target, int32_t* kinds,
                                double* geoms, int32_t* flags);
// The same for a block of a named store whose first line is line first_line
// of the store: a read error, and too many nodes or lines, name the store,
// the section (section_name, the name it was asked by; null: the block's
// name line) and the store's line (store_name null: the block's own line
// and name, as above).
int Read_Sibling_Profile_Block(FILE* store, FILE* messages, const char* store_name, const char* section_name,
                               int first_line, DwqbSectionRecord* target, int32_t* kinds, double* geoms,
                               int32_t* flags);
// Bounds of what a stored section may hold (cm): node co-ordinates and the
// values of a curved line's geometry within +-1 km, plate thicknesses 0 to
// 10 m. A value beyond them is a read error of its line.
constexpr double kStoredCoordinateMax = 1.0e5;
constexpr double kStoredThicknessMax = 1.0e3;

// ---- Profile section values -------------------------------------------------------------

// The fields of a member's section description the builder reads: the
// section type (negative: general values; 1-14 parametric; 99 a section of
// the cross-section program) and the named flag (> 0: a rolled profile);
// the steel check adds the grade index and the interaction shape.
struct ProfileDescription {
    int32_t type;
    int32_t named;
    int32_t grade = 0;   // grade index of the steel check (not read by the builder)
    int32_t shape = 0;   // interaction shape 1-5 of the steel check (not read by the builder)
};

// Section values and stress points of a section description. placement:
// null or (y0, z0, angle); text: byte 0 the axis mark ("-" turns the section
// by 90 degrees), from byte 4 the name; dims: d1..d8 (cm; general values A
// m², I m⁴, W_o, W_u m³); variant 1-7 of the stress calculation; store: the
// open text file of stored cross-section program sections (type 99; such a
// section is known by what the store holds under its name, so the last
// result is reused only for the same content; the store file is read once
// while it is unchanged, Find_Stored_Section; without a store the last
// section of the name); messages: null or a text stream. 0 on success (also
// when the last result is reused), 1 when the request cannot be built or stored or the last equal
// request failed, 99 when a stored section cannot be read, else the code of
// the thin-walled calculation.
int Calc_Profile_Section(const double* placement, const ProfileDescription* desc, const char* text,
                         const float* dims, int variant, FILE* store, FILE* messages);
int Calc_Profile_Values(const ProfileDescription* desc, const char* text, const float* dims, int variant,
                        FILE* store, FILE* messages);
// The trimmed name of a section text (from byte 4; empty for a shorter text).
void Get_Profile_Text_Name(const char* text, char* name, int size);
// Clears the builder's variant, the stress-point and part tables (cos alpha 1).
void Reset_Profile_Results();
// The variant of the last successful result, 0 when none.
int Get_Profile_Variant();
// Test hook: how many times the builder has built a section since the start.
int Get_Profile_Build_Count();

// ---- Internal forces and stresses at the stress points -----------------------------------
// Forces: N, V_y, V_z, T_1, M_y, M_z, T_2, B in kN, kNcm, kNcm²; stresses kN/cm².

// Moves forces at the load point (y_a, z_a, warping ordinate omega_a) to the
// moment point (y1, z1) and the torsion point (y2, z2) and turns them by the
// angle into the section's axes; in place. The first argument is not used. 0.
int Transform_Section_Forces(double unused, double y_a, double z_a, double omega_a, double angle, double y1,
                             double z1, double y2, double z2, double& N, double& Vy, double& Vz, double& T1,
                             double& My, double& Mz, double& T2, double& B);
// The exact inverse of Transform_Section_Forces with the same arguments. 0.
int Transform_Section_Forces_Back(double unused, double y_a, double z_a, double omega_a, double angle, double y1,
                                  double z1, double y2, double z2, double& N, double& Vy, double& Vz, double& T1,
                                  double& My, double& Mz, double& T2, double& B);
// Adapts the forces to a calculation variant (0 and above 7: all 0). 1.
int Reduce_Section_Forces(double& N, double& Vy, double& Vz, double& T1, double& My, double& Mz, double& T2,
                          double& B, double angle, int variant);

// Stresses of the last evaluation at the stress points of the last profile,
// with the extremes (point numbers from 0) and the largest magnitudes.
struct ProfilePointStresses {
    int32_t n_points;
    double sigma[DWQB_PROFILE_LINES * 33], tau[DWQB_PROFILE_LINES * 33], sigma_v[DWQB_PROFILE_LINES * 33];
    double min[3], max[3];         // sigma, tau, sigma_v
    int32_t min_point[3], max_point[3];
    double abs_max[3];
    int32_t abs_point[3];
    // Gradient of the normal stress over the section (kN/cm² per cm, without
    // the bimoment), y and z; 0 without a moment.
    double grad_y, grad_z;
    double sigma_N;   // N / A (kN/cm²)
    // 1 when the normal stresses are those of the real plates of a welded
    // section (below), 0 when they are the model's own.
    int32_t plate_values;
};
const ProfilePointStresses& Get_Profile_Point_Stresses();
int Calc_Profile_Point_Stresses(double N, double Vy, double Vz, double T1, double My, double Mz, double T2,
                                double B);
int Calc_Profile_Point_Stresses_7(double N, double Vy, double Vz, double T1, double My, double Mz, double B);

// ---- Cross-section classification ---------------------------------------------------------

// Norm codes of the classification.
constexpr int32_t CLASS_DIN18800 = 0;
constexpr int32_t CLASS_EN1993 = 1;
constexpr int32_t CLASS_EN1999 = 2;
// Option flags.
constexpr int32_t CLASS_REFERENCE_STRESS = 0x1;   // the reference-stress rule for EN 1993
constexpr int32_t CLASS_ALPHA_ONE = 0x2;          // whole part counted as compressed
constexpr int32_t CLASS_FACTOR = 0x4;             // epsilon times the factor
constexpr int32_t CLASS_ALU_B = 0x1000;           // aluminium buckling class B (else A)
constexpr int32_t CLASS_ALU_WELDED = 0x2000;      // aluminium part with welds

struct SectionClassRequest {
    int32_t norm;
    int32_t flags;
    double f_y, E, reference_stress, factor;
    const DwqbChainRows* state;   // null: the current part table
    // Plastic resistance: the class-1 and class-2 limits take alpha of the
    // plastic neutral axis under the normal force N (kN, tension positive)
    // at the design strength f_plastic (N/mm²) (EN 1993-1-1 Table 5.2); the
    // class-3 limits keep the elastic stresses. 0: the elastic alpha.
    int32_t plastic = 0;
    double N = 0.0, f_plastic = 0.0;
};
struct PartClassInput {
    int32_t norm, flags, kind;
    double f_y, E, reference_stress;
    double sigma_start, sigma_end;   // N/mm², tension positive
    double factor;
    // Plastic stress distribution: 1 with the free edge (outstands) in
    // compression, 2 with it in tension, 0 none; alpha_pl the compressed
    // share of c under it. It replaces alpha in the class-1 and class-2
    // limits; a part not compressed under it gets no class-1/2 limits.
    int32_t plastic = 0;
    double alpha_pl = 0.0;
};
struct PartClassResult {
    double eps, eps_c, alpha, psi, k_sigma;
    double limit[3];
};

// Kind of the part (0/1 outstand with the free edge at the start/end,
// 2 internal, -2 none or outside the table) with its c/t (at least 1) and
// its end stresses in N/mm² (interpolated by the cut factors); null outputs
// are skipped.
int Get_Profile_Part_Stresses(int part, double* c_t, double* sigma_start, double* sigma_end);
// 0 for a null input, else 1.
int Classify_Section_Part(const PartClassInput* in, PartClassResult* out);
// res[0..14] = slots 1..15: largest (c/t)/limit of classes 1-3 for outstands,
// internal parts and all parts, 0, 0, the reference-stress square, and the
// epsilons of the governing parts. The parts are the plate chains and,
// within a chain folded by DWQB_PLATE_FOLD and more, each plate between its
// folds by its own width and stresses (a fold of the chain counted as its
// support). 0 for a null request or result.
int Classify_Section(const SectionClassRequest* req, double* res);
// 1 when the last profile is a circular hollow section (parametric type 7 or
// a named profile of shape code 7), with its outer diameter D and wall
// thickness t (cm); else 0. Classify_Section then classifies the one tube
// wall by D/t (support kind -1) instead of the chords of its model.
int Get_Profile_Tube(double* D, double* t);
// 1 when the last profile is an angle (parametric type 5 or a named profile
// of shape code 5), with its larger and smaller leg h >= b and the smaller
// wall thickness t (cm); else 0. Classify_Section then adds the class-3
// limits of angles in compression (EN 1993-1-1 Table 5.2 sheet 3).
int Get_Profile_Angle(double* h, double* b, double* t);
// Plastic neutral axis of the last profile for a normal force N (kN,
// tension positive) at the strength f (kN/cm²), normal to the stress
// gradient of the last evaluation, found on the plates (the walls as
// rectangles, corners filled; the centre-line walls where no plates can be
// formed): the compressed side is where d_y y + d_z z > s. Answers 0 with all compressed (N <= -A f or no
// gradient with N < 0), 1 with the axis in the section, 2 with nothing
// compressed.
int Calc_Profile_Plastic_Axis(double N, double f, double* d_y, double* d_z, double* s);
// Web shear buckling (non-rigid end post, no flange share) of the webs of
// the last profile for a shear force along y (axis 0) or z (axis 1): every
// line of an internal part (Get_Profile_Plate_Shear_Share), h_w its length
// clear of the plates it joins. The webs are grouped by the lines joined
// end to end at nodes of two lines, whatever the plate chains of the class
// and the list's order: each line is a panel of its own clear length and
// thickness running on across a fold phi wholly below 0.1 rad (where the
// plate chains of the class break) and by the share 1 - (phi - 0.1) / 0.05
// of the panels beyond up to 0.15 rad (a fold of 0.15 rad and more holds
// the panel's edge); lines that go along the force the same way one after
// another are one web of their whole projection held by the weakest panel
// (min chi_w t_w / s, a line going with the run by s = min(1, 4 (cos theta
// / cos theta_max)²) and by the rest a web of its own); where they turn
// back a new web starts; a straight chain alone in its run, its panel
// held at its ends, is one web of the chain's length. Sums chi_w h_w t_w cos theta over them (theta the
// angle between the web and the shear force: an inclined web resists the
// force with the component of its resistance along it; chi_w = eta for lambda_w
// < 0.83 / eta, else 0.83 / lambda_w; lambda_w = k_lambda h_w / t_w: EN
// 1993-1-5 5.3 k_lambda = 1 / (86.4 eps), eps = sqrt(235 / f_y); EN
// 1999-1-1 6.7.4.2 k_lambda = 0.35 sqrt(f_o / E), chi_w is then rho_v),
// also per wall of the profile line list, and gives the largest h_w / t_w;
// answers the number of webs.
struct WebShearBuckling {
    int32_t n_webs;
    double hw_tw_max;      // largest h_w / t_w
    double hw, tw;         // of that web (cm)
    double lambda_w, chi_w;   // of that web
    double sum_chi_A;      // sum of chi_w h_w t_w cos theta (cm²)
    double wall_chi_A[DWQB_PROFILE_LINES];   // its terms by wall (a straight chain's on its first line)
};
int Calc_Profile_Web_Shear_Buckling(int axis, double k_lambda, double eta, WebShearBuckling* out);
// The one rule for the webs of a shear force along y (axis 0) or z (axis
// 1): an internal part (chain type 2, supported at both ends) is a web
// whose in-plane resistance counts with cos theta = |the plate's direction
// along the axis| (0 ... 1, 0 for a plate of no length), whatever its
// inclination: its share falls to 0 as it turns perpendicular, so the
// resistance is continuous in theta. Any other plate (an outstand) is no
// web (answer 0).
double Get_Profile_Plate_Shear_Share(int axis, int chain_type, double dy, double dz);
// The weight (0 ... 1) with which a plate of direction (dy, dz) counts as a
// flange in M_f,Rd of the bending-shear interaction for a shear force along
// y (axis 0) or z (axis 1), c = cos theta: rule 0, 1 - c / 0.001 (only
// plates within the round-off of a store's co-ordinates of perpendicular,
// 0.06°); rule 1, 1 - 4 c² (every plate more than 60° from the force, all
// of a perpendicular one, 0.989 of one at a cross-fall of 3°). Both are
// continuous in theta; the share of a web counted as a flange carries no
// shear in the interaction.
double Get_Profile_Plate_Flange_Weight(int axis, double dy, double dz, int rule);
// Plastic moment (kNcm) of the plates of the last profile (the walls as
// rectangles, corners filled) about their centroid, compression on the
// side d = (d_y, d_z), under the normal force N (kN, tension positive) at
// the strength f (kN/cm²). 1, or 0 (M = 0) without plates, without a
// direction or with N beyond the plates' capacity.
int Calc_Profile_Plastic_Moment(double d_y, double d_z, double N, double f, double* M);
// Flanges of the last profile for a shear force along y (axis 0) or z
// (axis 1): each wall with its weight by the rule (0 or 1,
// Get_Profile_Plate_Flange_Weight) of its area L t, on either side of the
// centroid (centre lines): their areas A_f1 (beyond the centroid in the
// positive direction) and A_f2, and the distance of their centroids (0
// unless both exist); *chi_A_taken the sum of the webs' terms of webs
// (Calc_Profile_Web_Shear_Buckling) times the weights, the part of
// sum_chi_A that the walls taken for flanges leave. 0 without walls.
int Calc_Profile_Flanges(int axis, int rule, const WebShearBuckling* webs, double* A_f1, double* A_f2,
                         double* distance, double* chi_A_taken);
