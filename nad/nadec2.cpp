// EC2 block: defaults, DIN 1045-1 values, copy, comparison, the section rows
// and their versioned reader, the selector check and the block of the
// built-in annex "Deutschland"; the test of a Eurocode check.
#include "nad/nadec2.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "nad/nadfile.h"
#include "nad/nadio.h"
#include "nad/nadnorm.h"
#include "nad/nadrecord.h"
#include "nad/nadstate.h"

// The two asserts pin where the reals stop: r_inf_post is double 159 and the selectors begin at
// double 160. With kRealCount = 135, the run copied by real_row must therefore begin at double 25,
// because 160 - 135 = 25. A field added to the run needs these offsets and the count changed
// together.
static_assert(offsetof(NAD_EC2, r_inf_post) == 159 * sizeof(double), "EC2 reals end at double 159");
static_assert(offsetof(NAD_EC2, sel_as_min_beams) == 160 * sizeof(double), "EC2 selectors follow the reals");

namespace {

const int kRealCount = 135;  // c_min_dur .. r_inf_post
// Both counts serve as memcpy lengths and as array sizes in Compare_NAD_EC2. They have to match
// the header's layout exactly, otherwise a comparison misses fields or reads past the run.
const int kSelectorCount = 19;  // sel_as_min_beams .. sel_nu1_bridges

// The index in this table is also the index into c_min_dur and dc_dur_gamma, so XD1 is element 6
// and XS1 element 9 there. Entry 0 stands for no class.
const char* const kExposure[12] = {"---", "X0", "XC1", "XC2", "XC3", "XC4",
                                   "XD1", "XD2", "XD3", "XS1", "XS2", "XS3"};
// This order is shared by c_joint, mu_joint and nu_joint: element 0 is the keyed joint, element 3
// the very smooth one.
const char* const kSurface[4] = {"verzahnt", "rau", "glatt", "sehr glatt"};
// gamma_c and gamma_s use this same order, for buildings and bridges alike. Element 3, the
// accidental situation, is therefore the one with the lower defaults 1.2 and 1.0.
const char* const kSituation[4] = {"ständig/veränderlich", "Ermüdung", "Erdbeben", "außergewöhnlich"};

void set4(double* v, double a, double b, double c, double d)
{
    v[0] = a;
    v[1] = b;
    v[2] = c;
    v[3] = d;
}

// The numbers 5, 11 and 21 are the sizes handed to the copy for each text. The section rows do not
// carry these names, so a block that is read gets them from the defaults.
void set_names(NAD_EC2* b)
{
    for (int i = 0; i < 12; ++i) Nad_Copy_Text(b->exposure_class[i], 5, kExposure[i]);
    for (int i = 0; i < 4; ++i) Nad_Copy_Text(b->surface_category[i], 11, kSurface[i]);
    for (int i = 0; i < 4; ++i) Nad_Copy_Text(b->design_situation[i], 21, kSituation[i]);
}

// The reals c_min_dur .. r_inf_post and the 19 selectors as rows.
void real_row(const NAD_EC2* b, double* out)
{
    // Copies across many members in one go. This relies on the fields from c_min_dur to r_inf_post
    // being doubles that follow one another without a gap.
    std::memcpy(out, &b->c_min_dur, kRealCount * sizeof(double));
}

void selector_row(const NAD_EC2* b, int32_t* out)
{
    // The same technique for the integers: they must stay adjacent int32_t members starting at
    // sel_as_min_beams.
    std::memcpy(out, &b->sel_as_min_beams, kSelectorCount * sizeof(int32_t));
}

// The defaults of every field but r_inf_post, on a cleared block.
void init_defaults(NAD_EC2* b)
{
    // Fields not assigned in this function, such as dc_dur_st, dc_dur_add, dc_dur_gamma and the
    // reserved ones, are zero only because the caller cleared the block first.
    b->mode_flag = 0;
    // Has to agree with the version number that Write_NAD_EC2 puts into the section.
    b->version = 20;
    set_names(b);
    // Concrete cover in centimetres by exposure class: XC4 is element 5 and gets 3.0, that is 30
    // mm.
    const double cmin[12] = {0, 1.0, 1.5, 2.5, 2.5, 3.0, 3.5, 4.0, 4.5, 3.5, 4.0, 4.5};
    std::memcpy(b->c_min_dur, cmin, sizeof cmin);
    set4(b->gamma_c, 1.5, 1.5, 1.5, 1.2);
    set4(b->gamma_s, 1.15, 1.15, 1.15, 1.0);
    b->gamma_c_sls = 1.0;
    b->gamma_s_sls = 1.0;
    b->dc_dev = 1.0;
    b->alpha_cc = 1.0;
    b->alpha_ct = 1.0;
    b->alpha_cc_pl = 0.8;
    b->alpha_ct_pl = 0.8;
    b->alpha_lcc = 0.85;
    b->alpha_lct = 0.85;
    b->gamma_ce = 1.2;
    b->as_min_beams_x = 0.26;
    b->as_min_columns_x = 0.1;
    b->as_vmin_walls_x = 0.002;
    b->as_min_beams_bound = 0.0013;
    b->min_as_min_columns = 0.002;
    b->k1 = 0.44;
    b->k2_x = 1.25;
    b->k3 = 0.54;
    b->k4_x = 1.25;
    b->k5 = 0.7;
    b->k6 = 0.8;
    b->coeff_a = 0.7;
    b->c_rd_c = 0.18;
    // This coefficient already contains the concrete factor 1.5: 0.035 * 1.5 = 0.0525. Sections up
    // to version 6 hold the smaller form, which upgrade_old_version converts.
    b->v_min_x = 0.0525;
    b->k1_shear = 0.15;
    b->nu_x = 0.6;
    b->nu_torsion_x = 0.6;
    b->c_lrd_c = 0.15;
    b->vl_min_x = 0.042;
    b->k1_light = 0.15;
    b->nu1_light_shear_x = 0.5;
    b->nu1_light_torsion_x = 0.5;
    b->min_cot_theta = 1.0;
    b->max_cot_theta = 2.5;
    b->nu1_x = 0.6;
    b->nu1_light_x = 0.5;
    b->alpha_cw = 1.0;
    b->k_flanges = 0.4;
    set4(b->c_joint, 0.5, 0.4, 0.2, 0.05);
    set4(b->mu_joint, 0.9, 0.7, 0.6, 0.5);
    set4(b->nu_joint, 0.6, 0.6, 0.6, 0.6);
    b->rho_w_min_x = 0.08;
    b->cot_theta_f_tension = 1.0;
    b->cot_theta_f_compression = 1.2;
    b->kp = 1.5;
    b->k3_cracks = 3.4;
    b->k4_cracks = 0.425;
    b->k1_fatigue = 0.85;
    b->gamma_f_fat = 1.0;
    set4(b->slenderness_k, 1.0, 1.3, 1.5, 1.2);
    b->coeff_b = 0.4;
    b->k1_bar_spacing = 1.0;
    b->beta1 = 0.15;
    b->beta2 = 0.25;
    b->theta0_denominator = 200;
    b->gamma_m_fi = 1.0;
    b->lambda_c_x = 0.5;
    b->k_high_strength = 1.1;
    b->km_high_strength = 0.95;
    // The product 20 * 0.7 * 1.1 * 0.7 = 10.78, the slenderness limit's constant with its three
    // coefficients at their simplified values.
    b->lambda_lim_x = 10.78;
    set4(b->gamma_c_bridges, 1.5, 1.5, 1.5, 1.2);
    set4(b->gamma_s_bridges, 1.15, 1.15, 1.15, 1.0);
    b->alpha_cc_bridges = 0.85;
    b->alpha_ct_bridges = 1.0;
    b->c_rd_c_bridges = 0.18;
    b->v_min_x_bridges = 0.0525;
    b->k1_bridges = 0.15;
    b->min_cot_theta_bridges = 1.0;
    b->max_cot_theta_bridges = 2.5;
    b->alpha_cw_bridges = 1.0;
    b->nu1_x_bridges = 0.6;
    b->k1_fatigue_bridges = 0.85;
    const double ks[5] = {0.6, 0.45, 0.8, 1.0, 0.65};
    std::memcpy(b->k_stresses, ks, sizeof ks);
    b->as_min_columns_x_bridges = 0.1;
    b->min_as_min_columns_bridges = 0.002;
    b->r_sup_immediate = 1.05;
    b->r_sup_post = 1.1;
    b->r_inf_immediate = 0.9;
    // The two-way selectors accept 1 or 2 in Check_NAD_EC2_Selectors, and 2 is also the value its
    // repair writes.
    b->sel_as_min_beams = b->sel_as_min_columns = b->sel_as_vmin_walls = 2;
    b->sel_k2 = b->sel_k4 = b->sel_v_min = b->sel_nu = b->sel_vl_min = 2;
    b->sel_nu1_light = b->sel_nu1 = b->sel_nu1_light_1162 = b->sel_rho_w_min = 2;
    b->sel_lambda_lim = b->sel_as_min_columns_bridges = b->sel_v_min_bridges = 2;
    b->sel_nu1_bridges = 2;
    b->sel_lambda_c = 1;
    b->steel_class_fire = 0;
    b->hs_class_fire = 1;
}

}  // namespace

// Everything but r_inf_post is overwritten, including version, mode flag, reserved fields and
// names. A caller that wants to keep more must save it first, as Get_EC2_Parameters_For_Code does.
void Init_NAD_EC2(NAD_EC2* b)
{
    if (!b) return;
    // The defaults are the same on every call (the design run asks for them
    // per point and load case): built once on a cleared block and copied
    // byte for byte; r_inf_post stays as it was.
    static NAD_EC2 defaults;
    // The initialiser of a function-local static runs once, even with several threads calling.
    // Clearing comes before the defaults so that fields without a default, and any padding, hold
    // zero in each copy.
    static const bool built = [] {
        std::memset(&defaults, 0, sizeof defaults);
        init_defaults(&defaults);
        return true;
    }();
    (void)built;
    // The memcpy below replaces the whole block, so this value is carried around it. Init gives
    // r_inf_post no value of its own; a new block needs it set by someone else.
    const double r_inf_post = b->r_inf_post;
    std::memcpy(b, &defaults, sizeof *b);
    b->r_inf_post = r_inf_post;
}

bool Eurocode_Check(int32_t ec2Flag, int32_t en1992_2Flag) { return ec2Flag != 0 || en1992_2Flag != 0; }

bool Eurocode_Norm_Code(int code) { return Eurocode_Check(code == NORM_CODE_EC2, code == NORM_CODE_EN1992_2); }

// Fills the block for a design code: the Eurocode defaults for the two Eurocode codes, DIN 1045-1
// values for any other code. Both paths go through Init_NAD_EC2, so version becomes 20 and the
// mode flag 0 whatever the block held. The result is 0 only for a null block.
int Get_EC2_Parameters_For_Code(int code, NAD_EC2* b)
{
    if (!b) return 0;
    if (Eurocode_Norm_Code(code)) {
        Init_NAD_EC2(b);
        return 1;
    }
    // The DIN values leave the bridge stress factors and the prestress
    // scatter factors as they were.
    double ks[5];
    // These have to be saved before Init_NAD_EC2, which would replace the stress factors and three
    // of the four scatter factors by Eurocode defaults.
    std::memcpy(ks, b->k_stresses, sizeof ks);
    double r_sup_i = b->r_sup_immediate, r_sup_p = b->r_sup_post;
    double r_inf_i = b->r_inf_immediate, r_inf_p = b->r_inf_post;
    Init_NAD_EC2(b);
    std::memcpy(b->k_stresses, ks, sizeof ks);
    b->r_sup_immediate = r_sup_i;
    b->r_sup_post = r_sup_p;
    b->r_inf_immediate = r_inf_i;
    b->r_inf_post = r_inf_p;

    const double cmin[12] = {0, 0, 1.0, 2.0, 2.0, 2.5, 4.0, 4.0, 4.0, 4.0, 4.0, 4.0};
    std::memcpy(b->c_min_dur, cmin, sizeof cmin);
    // Init left this row at zero, so only the nonzero elements are set. XD3 and XS3 stay at 0: the
    // addition falls from 1.0 to 0.5 to 0 as the class rises, while c_min_dur is 4.0 for all of
    // them.
    b->dc_dur_gamma[6] = 1.0;   // XD1
    b->dc_dur_gamma[7] = 0.5;   // XD2
    b->dc_dur_gamma[9] = 1.0;   // XS1
    b->dc_dur_gamma[10] = 0.5;  // XS2
    set4(b->gamma_c, 1.5, 1.5, 1.5, 1.3);
    b->dc_dev = 1.5;
    b->alpha_cc = 0.85;
    b->alpha_cc_pl = 0.85;
    b->alpha_ct_pl = 1.0;
    b->alpha_lcc = 0.75;
    b->alpha_lct = 1.0;
    b->gamma_ce = 1.5;
    b->as_min_beams_x = 1.0;
    b->as_min_columns_x = 0.15;
    b->as_vmin_walls_x = 0.0015;
    b->as_min_beams_bound = 0;
    b->min_as_min_columns = 0;
    b->k1 = 0.64;
    b->k2_x = 0.8;
    b->k3 = 0.72;
    b->k4_x = 0.8;
    b->k6 = 0.85;
    b->coeff_a = 0.8;
    b->c_rd_c = 0.15;
    b->v_min_x = 0;
    b->k1_shear = 0.12;
    b->nu_x = 0.75;
    b->nu_torsion_x = 0.75;
    b->vl_min_x = 0;
    b->k1_light = 0.12;
    b->nu1_light_shear_x = 0.75;
    b->nu1_light_torsion_x = 0.75;
    // This is 1 / sqrt(3), the cotangent of 60 degrees, so the steepest strut allowed is 60
    // degrees instead of the 45 degrees of the default 1.0.
    b->min_cot_theta = 0.5773503;
    b->max_cot_theta = 3.0;
    b->nu1_x = 0.75;
    b->nu1_light_x = 0.75;
    b->k_flanges = 0;
    // Edition 1 has its own joint coefficients; any other answer takes the second set. In both
    // sets the very smooth joint has no adhesion part, c_joint[3] = 0.
    if (Get_DIN1045_Edition() == 1) {
        set4(b->c_joint, 2.4, 2.0, 1.4, 0);
        set4(b->mu_joint, 1.0, 0.7, 0.6, 0.5);
        set4(b->nu_joint, 0.75, 0.75, 0.75, 0.75);
    } else {
        set4(b->c_joint, 0.5, 0.4, 0.2, 0);
        set4(b->mu_joint, 0.9, 0.7, 0.6, 0.5);
        set4(b->nu_joint, 0.7, 0.5, 0.2, 0);
    }
    b->rho_w_min_x = 0.16;
    b->kp = 1.0;
    b->k3_cracks = 0;
    // This is 1 / 3.6. Together with k3_cracks = 0, which removes the cover term, the crack
    // spacing depends only on bar diameter over reinforcement ratio.
    b->k4_cracks = 0.2777777777777778;
    b->k1_fatigue = 1.0;
    set4(b->slenderness_k, 1.0, 0.8, 0.6, 0.7);
    b->coeff_b = 2.4;
    b->beta1 = 0.25;
    b->lambda_c_x = 0;
    b->k_high_strength = 1.0;
    b->km_high_strength = 1.0;
    b->lambda_lim_x = 16.0;
    set4(b->gamma_c_bridges, 1.5, 1.5, 1.5, 1.3);
    // Steel factors of bridges stay the steel values 1.15, 1.15, 1.15, 1.0.
    b->c_rd_c_bridges = 0.15;
    b->v_min_x_bridges = 0;
    b->k1_bridges = 0.12;
    b->min_cot_theta_bridges = 0.5773503;
    b->max_cot_theta_bridges = 3.0;
    b->nu1_x_bridges = 0.75;
    b->k1_fatigue_bridges = 1.0;
    b->as_min_columns_x_bridges = 0.15;
    b->min_as_min_columns_bridges = 0;
    // Only these two selectors differ from the defaults; the others keep what Init_NAD_EC2 gave
    // them.
    b->sel_k2 = 1;
    b->sel_k4 = 1;
    return 1;
}

// Copies the contents but leaves the destination its own version and reserved reals. A destination
// at version 0 stays at 0 after the copy, and Compare_NAD_EC2 then reports no difference for it.
void Copy_NAD_EC2(NAD_EC2* dst, const NAD_EC2* src)
{
    if (!dst || !src || dst == src) return;
    int32_t version = dst->version;
    double r1 = dst->reserved_r1, r2 = dst->reserved_r2;
    *dst = *src;
    dst->version = version;
    dst->reserved_r1 = r1;
    dst->reserved_r2 = r2;
}

// Answers 1 for different and 0 for equal. A null block counts as different, while a version of 0
// or less on either side counts as equal before any value is looked at. The versions themselves
// are not compared with each other.
int Compare_NAD_EC2(const NAD_EC2* a, const NAD_EC2* b)
{
    if (!a || !b) return 1;
    if (a->version <= 0 || b->version <= 0) return 0;
    if (a->mode_flag != b->mode_flag || a->reserved_int != b->reserved_int) return 1;
    int32_t sa[kSelectorCount], sb[kSelectorCount];
    selector_row(a, sa);
    selector_row(b, sb);
    for (int i = 0; i < kSelectorCount; ++i)
        if (sa[i] != sb[i]) return 1;
    double ra[kRealCount], rb[kRealCount];
    real_row(a, ra);
    real_row(b, rb);
    // The tolerance is absolute, whatever the size of the value: 0.0525 and 0.05255 count as
    // equal, 0.0525 and 0.0527 do not. It lies well above the rounding to six decimals that
    // writing a section causes.
    for (int i = 0; i < kRealCount; ++i)
        if (std::fabs(ra[i] - rb[i]) > 1e-4) return 1;
    return 0;
}

// Counts the selectors outside their range and, with repair set, puts them back to their defaults.
// For example sel_k2 = 3 and hs_class_fire = 0 give 2, and repair turns them into 2 and 1.
// sel_lambda_c is not examined.
int Check_NAD_EC2_Selectors(NAD_EC2* b, int repair)
{
    if (!b) return 0;
    // This step does not depend on repair: a nonzero mode flag sets both high-strength factors to
    // 1.0 even when the caller only wants the count.
    if (b->mode_flag) {
        b->k_high_strength = 1.0;
        b->km_high_strength = 1.0;
    }
    int bad = 0;
    int32_t* two_way[] = {&b->sel_as_min_beams, &b->sel_as_min_columns, &b->sel_as_vmin_walls,
                          &b->sel_k2, &b->sel_k4, &b->sel_v_min, &b->sel_nu, &b->sel_vl_min,
                          &b->sel_nu1_light, &b->sel_nu1, &b->sel_nu1_light_1162,
                          &b->sel_rho_w_min, &b->sel_lambda_lim, &b->sel_as_min_columns_bridges,
                          &b->sel_v_min_bridges, &b->sel_nu1_bridges};
    for (int32_t* s : two_way) {
        if (*s == 1 || *s == 2) continue;
        ++bad;
        if (repair) *s = 2;
    }
    if (b->steel_class_fire != 0 && b->steel_class_fire != 1) {
        ++bad;
        if (repair) b->steel_class_fire = 0;
    }
    if (b->hs_class_fire < 1 || b->hs_class_fire > 3) {
        ++bad;
        if (repair) b->hs_class_fire = 1;
    }
    return bad;
}

// ---- Section rows --------------------------------------------------------------

namespace {

void put_reals(FILE* f, const double* v, int n)
{
    for (int i = 0; i < n; ++i) std::fprintf(f, " %lf", v[i]);
}

// Writes the values interleaved, a[0] b[0] a[1] b[1] and so on, the order in which the reader
// takes each gamma_c with its gamma_s.
void put_pairs(FILE* f, const double* a, const double* b)
{
    for (int i = 0; i < 4; ++i) std::fprintf(f, " %lf %lf", a[i], b[i]);
}

}  // namespace

// The rows carry no field names, so position alone identifies a value: each change of order here
// needs the same change in read_base_rows or read_versioned_rows. Reals are written with six
// decimals, so 0.2777777777777778 comes back as 0.277778.
int Write_NAD_EC2(FILE* f, const NAD_EC2* b)
{
    if (!f || !b) return 0;
    std::fprintf(f, " %d %d %d %d %d %d %d %d %d", b->sel_k2, b->sel_k4, b->sel_as_min_beams,
                 b->sel_v_min, b->sel_nu, b->sel_vl_min, b->sel_nu1_light, b->sel_nu1,
                 b->sel_rho_w_min);
    std::fprintf(f, " %lf %lf %lf %lf %lf\n", b->dc_dev, b->dc_dur_st, b->dc_dur_add,
                 b->gamma_f_fat, b->alpha_ct);
    std::fprintf(f, " %lf %lf %lf %lf %lf %lf %lf %lf\n", b->as_min_beams_x, b->rho_w_min_x,
                 b->cot_theta_f_tension, b->cot_theta_f_compression, b->k1, b->k2_x, b->k3,
                 b->k4_x);
    std::fprintf(f, " %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf\n", b->k5, b->k6, b->nu_torsion_x,
                 b->c_rd_c, b->v_min_x, b->k1_shear, b->nu_x, b->c_lrd_c, b->vl_min_x,
                 b->k1_light);
    std::fprintf(f, " %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf\n", b->nu1_light_shear_x,
                 b->min_cot_theta, b->max_cot_theta, b->reserved_r2, b->nu1_x, b->alpha_cw,
                 b->k_flanges, b->k1_fatigue, b->k3_cracks, b->k4_cracks);
    for (int i = 0; i < 4; ++i) std::fprintf(f, " %lf %lf", b->c_joint[i], b->mu_joint[i]);
    std::fputc('\n', f);
    put_reals(f, b->c_min_dur, 12);
    std::fputc('\n', f);
    put_reals(f, b->dc_dur_gamma, 12);
    std::fputc('\n', f);
    // The version describes the row layout written here, not b->version, so a block read from an
    // older section is written as 20. A new value belongs after the last row, under a higher
    // number here and a matching condition in the reader.
    std::fprintf(f, " %d\n", 20);
    std::fprintf(f, " %d %lf %lf\n", b->sel_nu1_light_1162, b->nu1_light_x, b->reserved_r1);
    std::fprintf(f, " %d %lf %d %lf\n", b->sel_as_min_columns, b->as_min_columns_x,
                 b->sel_as_vmin_walls, b->as_vmin_walls_x);
    std::fprintf(f, " %d %lf %d\n", b->sel_lambda_c, b->lambda_c_x, b->steel_class_fire);
    put_reals(f, b->slenderness_k, 4);
    std::fprintf(f, " %lf\n", b->coeff_b);
    std::fprintf(f, " %lf %lf %lf\n", b->alpha_cc, b->alpha_cc_pl, b->alpha_ct_pl);
    std::fprintf(f, " %lf\n", b->kp);
    std::fprintf(f, " %lf %lf %lf %lf %lf %lf %lf %lf\n", b->beta1, b->nu1_light_torsion_x,
                 b->k1_bar_spacing, b->beta2, b->gamma_c_sls, b->gamma_s_sls,
                 b->min_as_min_columns, b->as_min_beams_bound);
    put_pairs(f, b->gamma_c, b->gamma_s);
    std::fputc('\n', f);
    // The mode flag comes directly after reserved_int; the reader notes the stream position
    // between the two.
    std::fprintf(f, " %d %d\n", b->reserved_int, b->mode_flag);
    put_reals(f, b->nu_joint, 4);
    std::fputc('\n', f);
    std::fprintf(f, " %lf %lf\n", b->alpha_lcc, b->alpha_lct);
    std::fprintf(f, " %d %lf\n", b->hs_class_fire, b->k_high_strength);
    std::fprintf(f, " %lf\n", b->gamma_ce);
    std::fprintf(f, " %lf\n", b->km_high_strength);
    std::fprintf(f, " %d %lf\n", b->sel_lambda_lim, b->lambda_lim_x);
    std::fprintf(f, " %lf\n", b->coeff_a);
    std::fprintf(f, " %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf\n", b->alpha_cc_bridges,
                 b->alpha_ct_bridges, b->c_rd_c_bridges, b->v_min_x_bridges, b->k1_bridges,
                 b->min_cot_theta_bridges, b->max_cot_theta_bridges, b->alpha_cw_bridges,
                 b->nu1_x_bridges, b->k1_fatigue_bridges, b->as_min_columns_x_bridges,
                 b->min_as_min_columns_bridges);
    std::fprintf(f, " %d %d %d\n", b->sel_as_min_columns_bridges, b->sel_v_min_bridges,
                 b->sel_nu1_bridges);
    std::fprintf(f, " %lf  %lf  %lf  %lf %lf\n", b->k_stresses[0], b->k_stresses[1],
                 b->k_stresses[2], b->k_stresses[3], b->k_stresses[4]);
    put_pairs(f, b->gamma_c_bridges, b->gamma_s_bridges);
    std::fputc('\n', f);
    // The order is immediate sup and inf, then post sup and inf, which differs from the order of
    // assignment in the defaults. The reader follows the order used here.
    std::fprintf(f, " %lf %lf %lf %lf\n", b->r_sup_immediate, b->r_inf_immediate, b->r_sup_post,
                 b->r_inf_post);
    std::fprintf(f, " %lf %lf\n", b->theta0_denominator, b->gamma_m_fi);
    // The stream's error indicator stays set once a write has failed, so one test at the end
    // covers all rows.
    return std::ferror(f) ? 0 : 1;
}

namespace {

// Where the mode flag of row 17 stood in the section read last (-1: none).
long g_mode_position = -1;

// Lines 1 to 7; the fourth value of line 4 comes back as a word.
bool read_base_rows(NadValueReader& r, NAD_EC2* b, char* r2_word, int r2_size)
{
    // The chain stops at the first value that cannot be read. The fields after it keep the
    // defaults that Read_NAD_EC2 put in beforehand.
    bool ok = r.selector(b->sel_k2) && r.selector(b->sel_k4) && r.selector(b->sel_as_min_beams) &&
              r.selector(b->sel_v_min) && r.selector(b->sel_nu) && r.selector(b->sel_vl_min) &&
              r.selector(b->sel_nu1_light) && r.selector(b->sel_nu1) && r.selector(b->sel_rho_w_min) &&
              r.real(b->dc_dev) && r.real(b->dc_dur_st) && r.real(b->dc_dur_add) &&
              r.real(b->gamma_f_fat) &&
              r.bounded(b->alpha_ct, 0.0, 1.0, "Beiwert alpha_ct", "EN 1992-1-1 3.1.6 (2)");
    ok = ok && r.real(b->as_min_beams_x) && r.real(b->rho_w_min_x) &&
         r.real(b->cot_theta_f_tension) && r.real(b->cot_theta_f_compression) && r.real(b->k1) &&
         r.real(b->k2_x) && r.real(b->k3) && r.real(b->k4_x);
    ok = ok && r.real(b->k5) && r.real(b->k6) && r.real(b->nu_torsion_x) && r.real(b->c_rd_c) &&
         r.real(b->v_min_x) && r.real(b->k1_shear) && r.real(b->nu_x) && r.real(b->c_lrd_c) &&
         r.real(b->vl_min_x) && r.real(b->k1_light);
    // The fourth value is taken as text because its treatment depends on the version, which stands
    // only after these rows. Read_NAD_EC2 converts or ignores it later.
    ok = ok && r.real(b->nu1_light_shear_x) && r.real(b->min_cot_theta) &&
         r.real(b->max_cot_theta) && r.word(r2_word, r2_size) && r.real(b->nu1_x) &&
         r.real(b->alpha_cw) && r.real(b->k_flanges) && r.real(b->k1_fatigue) &&
         r.real(b->k3_cracks) && r.real(b->k4_cracks);
    for (int i = 0; ok && i < 4; ++i) ok = r.real(b->c_joint[i]) && r.real(b->mu_joint[i]);
    return ok && r.reals(b->c_min_dur, 12) && r.reals(b->dc_dur_gamma, 12);
}

// The groups after the version line, each only when the version has it.
bool read_versioned_rows(NadValueReader& r, NAD_EC2* b, int v)
{
    // The groups follow one another as in the file, so a version 9 section is read up to gamma_ce
    // and the rest keeps its defaults. A version above 20 passes every lower bound and is read
    // like version 20, without its further values.
    bool ok = true;
    if (v >= 1) {
        ok = r.selector(b->sel_nu1_light_1162) && r.real(b->nu1_light_x) &&
             (v == 12 ? r.skip_real() : r.real(b->reserved_r1));
    }
    if (ok && v >= 2)
        ok = r.selector(b->sel_as_min_columns) && r.real(b->as_min_columns_x) &&
             r.selector(b->sel_as_vmin_walls) && r.real(b->as_vmin_walls_x);
    if (ok && v >= 3)
        ok = r.integer(b->sel_lambda_c) && r.real(b->lambda_c_x) && r.integer(b->steel_class_fire);
    // Version 19 carried gamma_m_fi at this place, in the middle of the rows. From version 20 on
    // it stands at the end, so the two conditions never both apply.
    if (ok && v == 19) ok = r.real(b->gamma_m_fi);
    if (ok && v >= 4) ok = r.reals(b->slenderness_k, 4) && r.real(b->coeff_b);
    if (ok && v >= 5)
        ok = r.bounded(b->alpha_cc, 0.8, 1.0, "Beiwert alpha_cc", "EN 1992-1-1 3.1.6 (1)") && r.real(b->alpha_cc_pl) &&
             r.real(b->alpha_ct_pl);
    if (ok && v >= 6) ok = r.real(b->kp);
    if (ok && v >= 7) {
        ok = r.real(b->beta1) && r.real(b->nu1_light_torsion_x) && r.real(b->k1_bar_spacing) &&
             r.real(b->beta2) &&
             (v == 12 ? r.skip_real() && r.skip_real()
                      : r.real(b->gamma_c_sls) && r.real(b->gamma_s_sls)) &&
             r.real(b->min_as_min_columns) && r.real(b->as_min_beams_bound);
        static const char* const situation[4] = {"ständigen und vorübergehenden ", "Ermüdungs-", "Erdbeben-",
                                                 "außergewöhnlichen "};
        // Builds the row names passed along with the factors, for example "gamma_c der
        // Ermüdungs-Bemessungssituation" for i = 1. The buffers last for one pass of the loop
        // only.
        for (int i = 0; ok && i < 4; ++i) {
            char row[2][120];
            for (int j = 0; j < 2; ++j)
                std::snprintf(row[j], sizeof row[j], "%s der %sBemessungssituation", j == 0 ? "gamma_c" : "gamma_s",
                              situation[i]);
            ok = r.material_factor(b->gamma_c[i], row[0]) && r.material_factor(b->gamma_s[i], row[1]);
        }
        ok = ok && r.integer(b->reserved_int);
        // Taken after reserved_int and before the flag is read, so that the position leads to the
        // flag. Versions below 7 never get here and leave the -1 set by Read_NAD_EC2.
        g_mode_position = ok ? std::ftell(r.stream()) : -1;
        ok = ok && r.integer(b->mode_flag) &&
             r.reals(b->nu_joint, 4) && r.real(b->alpha_lcc) && r.real(b->alpha_lct);
    }
    if (ok && v >= 8) ok = r.integer(b->hs_class_fire) && r.real(b->k_high_strength);
    if (ok && v >= 9) ok = r.real(b->gamma_ce);
    if (ok && v >= 10) ok = r.real(b->km_high_strength);
    if (ok && v >= 11) ok = r.selector(b->sel_lambda_lim) && r.real(b->lambda_lim_x);
    if (ok && v >= 12) ok = r.real(b->coeff_a);
    if (ok && v >= 15) {
        ok = r.bounded(b->alpha_cc_bridges, 0.8, 1.0, "Beiwert alpha_cc (Brücken)", "EN 1992-2 3.1.6 (101)P") &&
             r.real(b->alpha_ct_bridges) &&
             r.real(b->c_rd_c_bridges) && r.real(b->v_min_x_bridges) && r.real(b->k1_bridges) &&
             r.real(b->min_cot_theta_bridges) && r.real(b->max_cot_theta_bridges) &&
             r.real(b->alpha_cw_bridges) && r.real(b->nu1_x_bridges) &&
             r.real(b->k1_fatigue_bridges) && r.real(b->as_min_columns_x_bridges) &&
             r.real(b->min_as_min_columns_bridges) && r.selector(b->sel_as_min_columns_bridges) &&
             r.selector(b->sel_v_min_bridges) && r.selector(b->sel_nu1_bridges);
    }
    if (ok && v >= 16) ok = r.reals(b->k_stresses, 5);
    if (ok && v >= 17) {
        for (int i = 0; ok && i < 4; ++i)
            ok = r.real(b->gamma_c_bridges[i]) && r.real(b->gamma_s_bridges[i]);
        ok = ok && r.real(b->r_sup_immediate) && r.real(b->r_inf_immediate) &&
             r.real(b->r_sup_post) && r.real(b->r_inf_post);
    }
    // The two last values joined in different versions: 18 and 19 end with theta0_denominator,
    // version 20 adds gamma_m_fi after it.
    if (ok && v >= 18) ok = r.real(b->theta0_denominator);
    if (ok && v >= 20) ok = r.real(b->gamma_m_fi);
    return ok;
}

// Values that older sections did not carry, or carried in another meaning.
void upgrade_old_version(NAD_EC2* b, int v)
{
    // Up to version 6 the shear minimum lacked the factor 1.5, so 0.035 becomes 0.0525. The
    // torsion values had no separate meaning: they follow the shear values, and the nu_torsion_x
    // read from the base rows is replaced.
    if (v <= 6) {
        b->v_min_x *= 1.5;
        b->nu_torsion_x = b->nu_x;
        b->nu1_light_torsion_x = b->nu1_light_shear_x;
    }
    // This also discards the two factors that versions 7 to 11 and 13 do carry.
    if (v <= 13) {
        b->gamma_c_sls = 1.0;
        b->gamma_s_sls = 1.0;
    }
    // The scatter factors are in the section only from version 17 on. r_inf_post is not set in
    // this case and keeps what the block held before the read.
    if (v <= 16 && b->mode_flag == 0) {
        b->r_sup_immediate = 1.0;
        b->r_sup_post = 1.0;
        b->r_inf_immediate = 1.0;
    }
    // The mode flag is read from version 7 on, so this applies to versions 7 to 16; older sections
    // have the flag at 0 from the defaults.
    if (v <= 16 && b->mode_flag == 1) {
        b->gamma_c_bridges[3] = 1.3;
        b->r_inf_immediate = 0.95;
        b->r_inf_post = 0.9;
        // The bridge group begins with version 15. Before that these fields hold only the general
        // defaults, which are replaced here by the values for this mode.
        if (v <= 14) {
            b->c_rd_c_bridges = 0.15;
            b->k1_bridges = 0.12;
            b->max_cot_theta_bridges = 1.75;
            b->nu1_x_bridges = 0.75;
            b->k1_fatigue_bridges = 1.0;
            b->as_min_columns_x_bridges = 0.15;
            b->min_as_min_columns_bridges = 0.003;
            b->sel_nu1_bridges = 1;
        }
    }
}

}  // namespace

// Reads defaults first, then base rows, version, versioned groups and finally the upgrade. On 0
// with valid arguments the block is partly filled, with defaults behind the failing value, so the
// caller has to discard it.
int Read_NAD_EC2(FILE* f, NAD_EC2* b)
{
    if (!f || !b) return 0;
    Init_NAD_EC2(b);
    NadValueReader r(f);
    g_mode_position = -1;
    char r2_word[64] = "";
    if (!read_base_rows(r, b, r2_word, sizeof r2_word)) return 0;
    int32_t v = 0;
    if (!r.integer(v)) return 0;
    if (v != 12) {
        // Text that is not a number gives 0, and an infinite or undefined value is replaced by 0.
        // For version 12 the word is ignored and reserved_r2 stays 0 from the defaults.
        double r2 = std::strtod(r2_word, nullptr);
        b->reserved_r2 = std::isfinite(r2) ? r2 : 0.0;
    }
    if (!read_versioned_rows(r, b, v)) return 0;
    // Has to follow the complete reading, since it tests the mode flag and scales or overwrites
    // values just read.
    upgrade_old_version(b, v);
    // Keeps the file's own version, replacing the 20 from the defaults, although the values are
    // already upgraded. Running the upgrade again on this block would multiply v_min_x twice for
    // versions up to 6.
    b->version = v;
    // Without repair the selectors stay as read and the count is dropped; what takes effect is the
    // setting of the high-strength factors under a nonzero mode flag.
    Check_NAD_EC2_Selectors(b, 0);
    return 1;
}

// Refers to the latest Read_NAD_EC2 with valid arguments, whichever block it filled, so it must be
// fetched before the next section is read. It can hold a position even if that read failed after
// the flag.
long NAD_EC2_Mode_Flag_Position() { return g_mode_position; }

// Loads the built-in annex on first use into the shared state and serves later calls from there.
// The caller's block keeps its own version and reserved reals, because the values pass through
// Copy_NAD_EC2.
void Get_NAD_EC2_Deutschland(NAD_EC2* block)
{
    if (!block) return;
    NADState& s = Nad_State();
    if (!s.deutschland_loaded) {
        Reset_NAD_Record(&s.deutschland);
        // A damaged file leaves none of its values: the recommended ones.
        if (!Load_NAD_File(0, "Deutschland", &s.deutschland)) Reset_NAD_Record(&s.deutschland);
        // Set after a failed load too, so the file is not tried again while the flag stands and
        // the reset record is served instead.
        s.deutschland_loaded = 1;
    }
    Copy_NAD_EC2(block, &s.deutschland.ec2);
}
