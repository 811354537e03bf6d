// The EC2 block of a national annex: the nationally determined parameters of
// the concrete Eurocodes (buildings, fire, concrete bridges), their defaults,
// the DIN 1045-1 values, copy and comparison, the "#EC2" section rows of the
// annex files with the upgrades of older section versions, and the test
// whether a check belongs to the Eurocodes whose values the block holds.
//
// Many coefficients come as a selector and a parameter x: selector 1 uses x as
// the coefficient itself, selector 2 the norm's formula with x as parameter.
// The fields stand in the order of the annex tables with natural alignment, so
// that the reals keep their places when the block is seen as a row of doubles
// (gamma_c at double 49, gamma_c of bridges at double 131).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

struct NAD_EC2 {
    int32_t mode_flag;              // 1 = parameters of the German national annex
    int32_t version;                // layout version of the section
    char exposure_class[12][5];     // "---", "X0", "XC1" ... "XS3"
    char surface_category[4][11];   // "verzahnt", "rau", "glatt", "sehr glatt"
    char design_situation[4][21];   // persistent, fatigue, earthquake, accidental
    double c_min_dur[12];           // minimum cover by exposure class, cm
    double dc_dur_gamma[12];        // additive safety element by exposure class
    double gamma_c[4];              // per design situation
    double gamma_s[4];
    double gamma_c_sls;
    double gamma_s_sls;
    double dc_dev;
    double dc_dur_st;
    double dc_dur_add;
    double alpha_cc;
    double alpha_ct;
    double alpha_cc_pl;
    double alpha_ct_pl;
    double alpha_lcc;
    double alpha_lct;
    double gamma_ce;
    double as_min_beams_x;
    double as_min_columns_x;
    double as_vmin_walls_x;
    double as_min_beams_bound;
    double min_as_min_columns;
    double k1;                      // redistribution k1 ... k6
    double k2_x;
    double k3;
    double k4_x;
    double k5;
    double k6;
    double coeff_a;                 // further coefficient A
    double c_rd_c;
    double v_min_x;
    double k1_shear;
    double nu_x;
    double nu_torsion_x;
    double c_lrd_c;
    double vl_min_x;
    double k1_light;
    double nu1_light_shear_x;
    double nu1_light_torsion_x;
    double min_cot_theta;
    double max_cot_theta;
    double nu1_x;
    double nu1_light_x;
    double alpha_cw;
    double k_flanges;
    double c_joint[4];              // by surface category
    double mu_joint[4];
    double nu_joint[4];
    double rho_w_min_x;
    double cot_theta_f_tension;
    double cot_theta_f_compression;
    double kp;
    double k3_cracks;
    double k4_cracks;
    double k1_fatigue;
    double gamma_f_fat;
    double slenderness_k[4];        // "Einfeld", "Endfeld", "Mittelfeld", "Flachdecke"
    double coeff_b;                 // further coefficient B
    double k1_bar_spacing;
    double beta1;
    double beta2;
    double theta0_denominator;
    double gamma_m_fi;
    double lambda_c_x;
    double k_high_strength;
    double km_high_strength;
    double lambda_lim_x;
    double gamma_c_bridges[4];
    double gamma_s_bridges[4];
    double alpha_cc_bridges;
    double alpha_ct_bridges;
    double c_rd_c_bridges;
    double v_min_x_bridges;
    double k1_bridges;
    double min_cot_theta_bridges;
    double max_cot_theta_bridges;
    double alpha_cw_bridges;
    double nu1_x_bridges;
    double k1_fatigue_bridges;
    double k_stresses[5];           // permissible stress factors k1 ... k5
    double as_min_columns_x_bridges;
    double min_as_min_columns_bridges;
    double r_sup_immediate;         // prestress scatter factors
    double r_sup_post;
    double r_inf_immediate;
    double r_inf_post;
    int32_t sel_as_min_beams;
    int32_t sel_as_min_columns;
    int32_t sel_as_vmin_walls;
    int32_t sel_k2;
    int32_t sel_k4;
    int32_t sel_v_min;
    int32_t sel_nu;
    int32_t sel_vl_min;
    int32_t sel_nu1_light;
    int32_t sel_nu1;
    int32_t sel_nu1_light_1162;
    int32_t sel_rho_w_min;
    int32_t sel_lambda_c;           // 1 = limit value, 2 = function of x
    int32_t steel_class_fire;       // 0 = "N", 1 = "X"
    int32_t hs_class_fire;          // 1, 2 or 3
    int32_t sel_lambda_lim;
    int32_t sel_as_min_columns_bridges;
    int32_t sel_v_min_bridges;
    int32_t sel_nu1_bridges;
    double reserved_r1;
    double reserved_r2;
    int32_t reserved_int;
};

static_assert(offsetof(NAD_EC2, c_min_dur) == 25 * sizeof(double), "EC2 reals start at double 25");
static_assert(offsetof(NAD_EC2, gamma_c) == 49 * sizeof(double), "gamma_c at double 49");
static_assert(offsetof(NAD_EC2, gamma_c_bridges) == 131 * sizeof(double), "bridge gamma_c at double 131");

// Norm codes of the two Eurocodes of concrete design, as the annex values and
// the design's parameter sets number them (1 DIN 1045-1, 2 DIN-Fachbericht 102).
const int NORM_CODE_EC2 = 4;            // EN 1992-1-1
const int NORM_CODE_EN1992_2 = 21;      // EN 1992-2

// Whether a check of these flags of its code word (or a material model with
// these copies of them) belongs to a Eurocode family, EN 1992-1-1 or
// EN 1992-2, whose values follow a national annex: the one test of it.
bool Eurocode_Check(int32_t ec2Flag, int32_t en1992_2Flag);
// The same test for a norm code: 4 and 21.
bool Eurocode_Norm_Code(int code);

// Defaults (nothing for a null block); r_inf_post is left as it was.
void Init_NAD_EC2(NAD_EC2* block);
// Mode flag 0, version 20, reserved fields 0, the names; the Eurocode norm
// codes 4 and 21 give the defaults, any other code the DIN 1045-1 values (joint coefficients by
// the DIN 1045-1 edition switch). 0 for a null block, else 1.
int Get_EC2_Parameters_For_Code(int code, NAD_EC2* block);
// The EC2 block of the built-in annex "Deutschland" (loaded once), or the
// defaults when its file cannot be read.
void Get_NAD_EC2_Deutschland(NAD_EC2* block);
// Every field but the version and the reserved reals; nothing for a null block.
void Copy_NAD_EC2(NAD_EC2* destination, const NAD_EC2* source);
// 1 when the blocks differ (reals by more than 1e-4), 0 when equal. A null
// block counts as different, a version <= 0 on either side as equal.
int Compare_NAD_EC2(const NAD_EC2* a, const NAD_EC2* b);
// The 30 section rows; nothing for a null stream or block. 1 when written.
int Write_NAD_EC2(FILE* f, const NAD_EC2* block);
// Resets the block and reads the section rows by the version they carry;
// 1 when read completely, 0 when a value was missing or for null arguments.
int Read_NAD_EC2(FILE* f, NAD_EC2* block);
// Byte position of the mode flag of row 17 in the section read last by
// Read_NAD_EC2 (-1 when the section had none), for the header comparison.
long NAD_EC2_Mode_Flag_Position();
// Number of selectors out of range; with repair they are set to valid values.
// Under the mode flag k and km (high strength) become 1.0.
int Check_NAD_EC2_Selectors(NAD_EC2* block, int repair);
