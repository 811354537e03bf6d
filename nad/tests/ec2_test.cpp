// Tests of the EC2 block: defaults and the DIN 1045-1 values against the
// annex tables, the section rows as written, round trips of every field, the
// versioned reader with its upgrades of older sections, the selector check,
// comparison and copy.
#include "nad/nadec2.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "nad/nadnorm.h"
#include "nadtest.h"

namespace {

const int kReals = 135;
const int kSelectors = 19;

// A block whose every real differs from its defaults and prints exactly with
// six decimals, with valid selectors.
NAD_EC2 distinct_block()
{
    NAD_EC2 b;
    std::memset(&b, 0, sizeof b);
    Init_NAD_EC2(&b);
    double reals[kReals];
    for (int i = 0; i < kReals; ++i) {
        char text[32];
        std::snprintf(text, sizeof text, "%.6f", 0.25 + 0.0137 * i);
        reals[i] = std::strtod(text, nullptr);
    }
    std::memcpy(&b.c_min_dur, reals, sizeof reals);
    int32_t sel[kSelectors];
    for (int i = 0; i < kSelectors; ++i) sel[i] = 1 + i % 2;
    std::memcpy(&b.sel_as_min_beams, sel, sizeof sel);
    b.steel_class_fire = 1;
    b.hs_class_fire = 3;
    b.reserved_int = 7;
    b.reserved_r1 = 0.5;
    b.reserved_r2 = 0.75;
    return b;
}

std::string section_of(const NAD_EC2& b)
{
    TextStream s;
    Write_NAD_EC2(s.f, &b);
    return s.all();
}

NAD_EC2 read_section(const std::string& text, int* result = nullptr)
{
    NAD_EC2 b;
    std::memset(&b, 0, sizeof b);
    TextStream s(text);
    int r = Read_NAD_EC2(s.f, &b);
    if (result) *result = r;
    return b;
}

double real_at(const NAD_EC2& b, int index)
{
    double v;
    std::memcpy(&v, reinterpret_cast<const char*>(&b) + index * sizeof(double), sizeof v);
    return v;
}

// Replaces word k (0-based) of a line.
std::string replace_word(const std::string& line, int k, const std::string& word)
{
    std::string out;
    int n = 0;
    size_t i = 0;
    while (i < line.size()) {
        size_t start = line.find_first_not_of(' ', i);
        out += line.substr(i, start == std::string::npos ? std::string::npos : start - i);
        if (start == std::string::npos) break;
        size_t end = line.find(' ', start);
        if (end == std::string::npos) end = line.size();
        out += n++ == k ? word : line.substr(start, end - start);
        i = end;
    }
    return out;
}

}  // namespace

class Ec2Test : public NadTest {};

TEST_F(Ec2Test, DefaultsFollowTheAnnexTable)
{
    NAD_EC2 b;
    std::memset(&b, 0, sizeof b);
    b.r_inf_post = 0.77;
    Init_NAD_EC2(&b);
    EXPECT_EQ(b.version, 20);
    EXPECT_EQ(b.mode_flag, 0);
    const double gc[4] = {1.5, 1.5, 1.5, 1.2}, gs[4] = {1.15, 1.15, 1.15, 1.0};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(b.gamma_c[i], gc[i]);
        EXPECT_EQ(b.gamma_s[i], gs[i]);
        EXPECT_EQ(b.gamma_s_bridges[i], gs[i]);
        // The design reads the partial factors as doubles 49 .. 56 and 131 .. 138.
        EXPECT_EQ(real_at(b, 49 + i), gc[i]);
        EXPECT_EQ(real_at(b, 53 + i), gs[i]);
        EXPECT_EQ(real_at(b, 131 + i), b.gamma_c_bridges[i]);
    }
    EXPECT_STREQ(b.exposure_class[11], "XS3");
    EXPECT_STREQ(b.surface_category[3], "sehr glatt");
    EXPECT_STREQ(b.design_situation[0], "ständig/veränderlich");
    EXPECT_STREQ(b.design_situation[3], "außergewöhnlich");
    EXPECT_EQ(b.c_min_dur[8], 4.5);
    EXPECT_EQ(b.k4_cracks, 0.425);
    EXPECT_EQ(b.lambda_lim_x, 10.78);
    EXPECT_EQ(b.r_inf_immediate, 0.9);
    EXPECT_EQ(b.r_inf_post, 0.77);  // left as it was
    EXPECT_EQ(b.sel_k2, 2);
    EXPECT_EQ(b.sel_lambda_c, 1);
    EXPECT_EQ(b.hs_class_fire, 1);
    EXPECT_EQ(Check_NAD_EC2_Selectors(&b, 0), 0);
}

TEST_F(Ec2Test, DefaultsAreTheRecommendedValuesOfEn1992)
{
    // The recommended values of EN 1992-1-1 that the design of a shell reads.
    NAD_EC2 b{};
    Init_NAD_EC2(&b);
    // 3.1.6 alpha_cc = alpha_ct = 1.0; 12.3.1 plain concrete 0.8 both.
    EXPECT_EQ(b.alpha_cc, 1.0);
    EXPECT_EQ(b.alpha_ct, 1.0);
    EXPECT_EQ(b.alpha_cc_pl, 0.8);
    EXPECT_EQ(b.alpha_ct_pl, 0.8);
    // 6.2.2(1): C_Rd,c = 0.18 / gamma_c, k1 = 0.15, v_min = 0.035 k^1.5
    // f_ck^0.5 = 0.0525 / 1.5 (formula selector 2 over the persistent gamma_c).
    EXPECT_EQ(b.c_rd_c, 0.18);
    EXPECT_EQ(b.k1_shear, 0.15);
    EXPECT_NEAR(b.v_min_x / b.gamma_c[0], 0.035, 1e-12);
    EXPECT_EQ(b.sel_v_min, 2);
    // 6.2.2(6) and 6.2.3(3): nu = nu_1 = 0.6 (1 - f_ck / 250); alpha_cw 1.0;
    // 6.2.3(2): 1.0 <= cot theta <= 2.5.
    EXPECT_EQ(b.nu_x, 0.6);
    EXPECT_EQ(b.sel_nu, 2);
    EXPECT_EQ(b.nu1_x, 0.6);
    EXPECT_EQ(b.sel_nu1, 2);
    EXPECT_EQ(b.alpha_cw, 1.0);
    EXPECT_EQ(b.min_cot_theta, 1.0);
    EXPECT_EQ(b.max_cot_theta, 2.5);
    // 9.2.2(5): rho_w,min = 0.08 sqrt(f_ck) / f_yk.
    EXPECT_EQ(b.rho_w_min_x, 0.08);
    EXPECT_EQ(b.sel_rho_w_min, 2);
    // 7.3.4(3): k3 = 3.4, k4 = 0.425; 6.8.7(1): k1 = 0.85; 6.8.4: gamma_F,fat 1.0.
    EXPECT_EQ(b.k3_cracks, 3.4);
    EXPECT_EQ(b.k4_cracks, 0.425);
    EXPECT_EQ(b.k1_fatigue, 0.85);
    EXPECT_EQ(b.gamma_f_fat, 1.0);
    // 9.2.1.1(1): 0.26 f_ctm / f_yk b d >= 0.0013 b d; 9.5.2(2): 0.10 N_Ed /
    // f_yd >= 0.002 A_c; 9.6.2(1): walls 0.002 A_c.
    EXPECT_EQ(b.as_min_beams_x, 0.26);
    EXPECT_EQ(b.as_min_beams_bound, 0.0013);
    EXPECT_EQ(b.as_min_columns_x, 0.1);
    EXPECT_EQ(b.min_as_min_columns, 0.002);
    EXPECT_EQ(b.as_vmin_walls_x, 0.002);
    EXPECT_EQ(b.sel_as_vmin_walls, 2);
    // 12.6.3: tau_cp = k V_Ed / A_cc with k = 1.5.
    EXPECT_EQ(b.kp, 1.5);
}

TEST_F(Ec2Test, DinValuesByEditionAndKeptFields)
{
    NAD_EC2 b;
    std::memset(&b, 0, sizeof b);
    b.k_stresses[0] = 0.55;
    b.r_sup_immediate = 1.2;
    b.r_inf_post = 0.3;
    b.mode_flag = 1;
    b.reserved_r1 = 9;
    ASSERT_EQ(Get_DIN1045_Edition(), 1);
    EXPECT_EQ(Get_EC2_Parameters_For_Code(1, &b), 1);
    EXPECT_EQ(b.mode_flag, 0);
    EXPECT_EQ(b.version, 20);
    EXPECT_EQ(b.reserved_r1, 0);
    EXPECT_EQ(b.gamma_c[3], 1.3);
    EXPECT_EQ(b.gamma_s[3], 1.0);
    EXPECT_EQ(b.alpha_cc, 0.85);
    EXPECT_EQ(b.min_cot_theta, 0.5773503);
    EXPECT_EQ(b.max_cot_theta, 3.0);
    EXPECT_EQ(b.k4_cracks, 0.2777777777777778);
    EXPECT_EQ(b.dc_dur_gamma[6], 1.0);
    EXPECT_EQ(b.dc_dur_gamma[10], 0.5);
    EXPECT_EQ(b.dc_dur_gamma[8], 0.0);
    const double c1[4] = {2.4, 2.0, 1.4, 0}, mu1[4] = {1.0, 0.7, 0.6, 0.5};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(b.c_joint[i], c1[i]);
        EXPECT_EQ(b.mu_joint[i], mu1[i]);
        EXPECT_EQ(b.nu_joint[i], 0.75);
    }
    EXPECT_EQ(b.gamma_c_bridges[3], 1.3);
    const double gs[4] = {1.15, 1.15, 1.15, 1.0};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(b.gamma_s_bridges[i], gs[i]);
    EXPECT_EQ(b.sel_k2, 1);
    EXPECT_EQ(b.sel_k4, 1);
    EXPECT_EQ(b.sel_v_min, 2);
    // Bridge stresses and prestress scatter factors are kept.
    EXPECT_EQ(b.k_stresses[0], 0.55);
    EXPECT_EQ(b.r_sup_immediate, 1.2);
    EXPECT_EQ(b.r_inf_immediate, 0.0);
    EXPECT_EQ(b.r_inf_post, 0.3);

    Set_DIN1045_Edition(0);
    Get_EC2_Parameters_For_Code(1, &b);
    const double c0[4] = {0.5, 0.4, 0.2, 0}, nu0[4] = {0.7, 0.5, 0.2, 0};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(b.c_joint[i], c0[i]);
        EXPECT_EQ(b.nu_joint[i], nu0[i]);
    }
    // The EC2 codes give the defaults, also for the fields DIN keeps.
    Get_EC2_Parameters_For_Code(21, &b);
    EXPECT_EQ(b.k_stresses[0], 0.6);
    EXPECT_EQ(b.r_sup_immediate, 1.05);
    EXPECT_EQ(b.r_inf_immediate, 0.9);
    EXPECT_EQ(b.r_inf_post, 0.3);
    EXPECT_EQ(b.gamma_c[3], 1.2);
    EXPECT_EQ(Get_EC2_Parameters_For_Code(4, nullptr), 0);
}

TEST_F(Ec2Test, SectionRowsAsWritten)
{
    NAD_EC2 b;
    std::memset(&b, 0, sizeof b);
    Init_NAD_EC2(&b);
    b.version = 3;  // written as 20 whatever the block holds
    std::string text = section_of(b);
    auto lines = lines_of(text);
    ASSERT_EQ(lines.size(), 30u);
    EXPECT_EQ(text.back(), '\n');
    EXPECT_EQ(lines[0], " 2 2 2 2 2 2 2 2 2 1.000000 0.000000 0.000000 1.000000 1.000000");
    EXPECT_EQ(lines[4], " 0.500000 0.900000 0.400000 0.700000 0.200000 0.600000 0.050000 0.500000");
    EXPECT_EQ(lines[7], " 20");
    EXPECT_EQ(lines[15], " 1.500000 1.150000 1.500000 1.150000 1.500000 1.150000 1.200000 1.000000");
    EXPECT_EQ(lines[16], " 0 0");
    EXPECT_EQ(lines[26], " 0.600000  0.450000  0.800000  1.000000 0.650000");
    EXPECT_EQ(lines[29], " 200.000000 1.000000");
    EXPECT_EQ(Write_NAD_EC2(nullptr, &b), 0);
}

TEST_F(Ec2Test, RoundTripOfEveryField)
{
    NAD_EC2 b = distinct_block();
    int result = 0;
    NAD_EC2 r = read_section(section_of(b), &result);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(r.version, 20);
    b.version = 20;
    EXPECT_EQ(std::memcmp(&r, &b, sizeof b), 0);

    // Under the mode flag k and km (high strength) come back as 1.0.
    b.mode_flag = 1;
    r = read_section(section_of(b));
    EXPECT_EQ(r.mode_flag, 1);
    EXPECT_EQ(r.k_high_strength, 1.0);
    EXPECT_EQ(r.km_high_strength, 1.0);
    b.k_high_strength = b.km_high_strength = 1.0;
    EXPECT_EQ(std::memcmp(&r, &b, sizeof b), 0);
    EXPECT_NE(r.gamma_m_fi, 1.0);  // the written fire factor survives
}

TEST_F(Ec2Test, VersionOneSectionIsUpgraded)
{
    NAD_EC2 b = distinct_block();
    auto lines = lines_of(section_of(b));
    std::string text = join_lines(lines, 0, 7) + " 1\n" + lines[8] + "\n" + join_lines(lines, 9, 30);
    int result = 0;
    NAD_EC2 r = read_section(text, &result);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(r.version, 1);
    EXPECT_EQ(r.k4_cracks, b.k4_cracks);              // line 4
    EXPECT_EQ(r.dc_dur_gamma[11], b.dc_dur_gamma[11]);  // line 7
    EXPECT_EQ(r.nu1_light_x, b.nu1_light_x);          // line 9
    EXPECT_EQ(r.reserved_r1, b.reserved_r1);
    EXPECT_DOUBLE_EQ(r.v_min_x, 1.5 * b.v_min_x);
    EXPECT_EQ(r.nu_torsion_x, b.nu_x);
    EXPECT_EQ(r.nu1_light_torsion_x, b.nu1_light_shear_x);
    EXPECT_EQ(r.gamma_c_sls, 1.0);
    EXPECT_EQ(r.gamma_s_sls, 1.0);
    // Everything after line 9 keeps the reset values; mode 0 sets the scatter factors.
    EXPECT_EQ(r.as_min_columns_x, 0.1);
    EXPECT_EQ(r.gamma_c[0], 1.5);
    EXPECT_EQ(r.theta0_denominator, 200);
    EXPECT_EQ(r.r_sup_immediate, 1.0);
    EXPECT_EQ(r.r_sup_post, 1.0);
    EXPECT_EQ(r.r_inf_immediate, 1.0);
}

TEST_F(Ec2Test, VersionTwelveSkipsItsOddValuesAndGermanModeUpgrades)
{
    NAD_EC2 b = distinct_block();
    b.mode_flag = 1;
    auto lines = lines_of(section_of(b));
    lines[3] = replace_word(lines[3], 3, "A.5cm");  // a word that is not a number
    lines[7] = " 12";
    int result = 0;
    NAD_EC2 r = read_section(join_lines(lines, 0, 24), &result);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(r.version, 12);
    EXPECT_EQ(r.reserved_r2, 0.0);
    EXPECT_EQ(r.reserved_r1, 0.0);         // third value of line 9 skipped
    EXPECT_EQ(r.coeff_a, b.coeff_a);       // line 24
    EXPECT_EQ(r.min_as_min_columns, b.min_as_min_columns);  // line 15 after the skipped pair
    EXPECT_EQ(r.gamma_c_sls, 1.0);
    EXPECT_EQ(r.mode_flag, 1);
    EXPECT_EQ(r.gamma_c_bridges[3], 1.3);
    EXPECT_EQ(r.r_inf_immediate, 0.95);
    EXPECT_EQ(r.r_inf_post, 0.9);
    EXPECT_EQ(r.c_rd_c_bridges, 0.15);
    EXPECT_EQ(r.k1_bridges, 0.12);
    EXPECT_EQ(r.max_cot_theta_bridges, 1.75);
    EXPECT_EQ(r.nu1_x_bridges, 0.75);
    EXPECT_EQ(r.k1_fatigue_bridges, 1.0);
    EXPECT_EQ(r.as_min_columns_x_bridges, 0.15);
    EXPECT_EQ(r.min_as_min_columns_bridges, 0.003);
    EXPECT_EQ(r.sel_nu1_bridges, 1);
    EXPECT_EQ(r.r_sup_immediate, 1.05);    // reset value, the German mode leaves it

    // Any other version converts the word: a number survives.
    lines = lines_of(section_of(b));
    r = read_section(join_lines(lines, 0, 30));
    EXPECT_EQ(r.reserved_r2, 0.75);
}

TEST_F(Ec2Test, VersionNineteenCarriesTheFireFactorAfterLineEleven)
{
    NAD_EC2 b = distinct_block();
    auto lines = lines_of(section_of(b));
    lines[7] = " 19";
    std::string text = join_lines(lines, 0, 11) + " 1.300000\n" + join_lines(lines, 11, 29) +
                       " 180.000000\n";
    int result = 0;
    NAD_EC2 r = read_section(text, &result);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(r.version, 19);
    EXPECT_EQ(r.gamma_m_fi, 1.3);
    EXPECT_EQ(r.theta0_denominator, 180.0);
    EXPECT_EQ(r.r_inf_post, b.r_inf_post);  // line 29 read
    EXPECT_EQ(r.gamma_c_sls, b.gamma_c_sls);
}

TEST_F(Ec2Test, ReadingStopsAtTheFirstUnreadableValue)
{
    NAD_EC2 b = distinct_block();
    auto lines = lines_of(section_of(b));
    lines[11] = replace_word(lines[11], 2, "x");  // third K value of line 12
    int result = 1;
    NAD_EC2 r = read_section(join_lines(lines, 0, 30), &result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(r.version, 20);                       // steps after reading skipped
    EXPECT_EQ(r.slenderness_k[1], b.slenderness_k[1]);  // read before the bad value
    EXPECT_EQ(r.slenderness_k[2], 1.5);             // reset value
    EXPECT_EQ(r.v_min_x, b.v_min_x);                // no upgrade
    EXPECT_EQ(r.kp, 1.5);

    // A value that is not finite counts as unreadable.
    lines = lines_of(section_of(b));
    lines[1] = replace_word(lines[1], 0, "nan");
    r = read_section(join_lines(lines, 0, 30), &result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(r.as_min_beams_x, 0.26);
    // Empty and null input.
    r = read_section("", &result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(Read_NAD_EC2(nullptr, &r), 0);
}

TEST_F(Ec2Test, SelectorsOutOfRangeAreCountedAndRepaired)
{
    NAD_EC2 b = distinct_block();
    b.sel_k2 = 0;
    b.sel_nu1_bridges = 5;
    b.steel_class_fire = 2;
    b.hs_class_fire = 0;
    b.sel_lambda_c = 9;  // not checked
    NAD_EC2 r = read_section(section_of(b));
    EXPECT_EQ(r.sel_k2, 0);  // the reader only counts
    EXPECT_EQ(Check_NAD_EC2_Selectors(&r, 1), 4);
    EXPECT_EQ(r.sel_k2, 2);
    EXPECT_EQ(r.sel_nu1_bridges, 2);
    EXPECT_EQ(r.steel_class_fire, 0);
    EXPECT_EQ(r.hs_class_fire, 1);
    EXPECT_EQ(r.sel_lambda_c, 9);
    EXPECT_EQ(Check_NAD_EC2_Selectors(&r, 0), 0);
    EXPECT_EQ(Check_NAD_EC2_Selectors(nullptr, 1), 0);
}

TEST_F(Ec2Test, CompareWithToleranceAndCopyKeepsVersionAndReservedReals)
{
    NAD_EC2 a = distinct_block(), b = distinct_block();
    EXPECT_EQ(Compare_NAD_EC2(&a, &b), 0);
    b.gamma_c[0] = a.gamma_c[0] + 5e-5;
    EXPECT_EQ(Compare_NAD_EC2(&a, &b), 0);
    b.gamma_c[0] = a.gamma_c[0] + 2e-4;
    EXPECT_EQ(Compare_NAD_EC2(&a, &b), 1);
    b = a;
    b.r_inf_post += 1;  // last real compared
    EXPECT_EQ(Compare_NAD_EC2(&a, &b), 1);
    b = a;
    b.sel_nu1_bridges = 3 - a.sel_nu1_bridges;
    EXPECT_EQ(Compare_NAD_EC2(&a, &b), 1);
    b = a;
    b.reserved_r1 = 99;
    b.reserved_r2 = 99;
    std::strcpy(b.exposure_class[0], "Y");
    EXPECT_EQ(Compare_NAD_EC2(&a, &b), 0);
    b.mode_flag = 1;
    EXPECT_EQ(Compare_NAD_EC2(&a, &b), 1);
    b.version = 0;
    EXPECT_EQ(Compare_NAD_EC2(&a, &b), 0);
    EXPECT_EQ(Compare_NAD_EC2(&a, nullptr), 1);

    NAD_EC2 d;
    std::memset(&d, 0, sizeof d);
    Get_EC2_Parameters_For_Code(1, &d);
    d.reserved_r1 = 3;
    NAD_EC2 src = a;
    src.version = 7;
    Copy_NAD_EC2(&d, &src);
    EXPECT_EQ(d.version, 20);
    EXPECT_EQ(d.reserved_r1, 3);
    EXPECT_EQ(d.reserved_r2, 0);
    d.version = src.version;
    d.reserved_r1 = src.reserved_r1;
    d.reserved_r2 = src.reserved_r2;
    EXPECT_EQ(std::memcmp(&d, &src, sizeof d), 0);
    Copy_NAD_EC2(nullptr, &src);
    Copy_NAD_EC2(&d, nullptr);
}
