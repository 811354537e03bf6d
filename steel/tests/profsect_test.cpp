// Profile section builder: reuse of an equal request, general values, table
// values of a named profile (also turned), the parametric I against the
// centre-line hand values, flat bars in closed form and the refusals.
#include "steel/dwqb.h"
#include "steel/tests/catalogue_file.h"
#include "steel/profcat.h"
#include "steel/profil.h"
#include "steel/profsect.h"

#include "platform/plat_test.h"
#include "platform/zudizarada.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string read_all(FILE* f)
{
    std::rewind(f);
    std::string s;
    char buf[256];
    while (std::fgets(buf, sizeof buf, f)) s += buf;
    return s;
}

class ProfileSection : public ::testing::Test {
protected:
    fs::path dir;
    FILE* msgs = nullptr;
    void SetUp() override
    {
        Reset_Profile_Caches();
        Reset_Profile_Catalogue();
        Invalidate_Profile_Request();
        char tmpl[] = "/tmp/profsect_testXXXXXX";
        dir = mkdtemp(tmpl);
        // IPE 300: h, b, s, t, A, centroid from the corner, tan alpha, I1,
        // moduli, plastic moduli, I2, I_T, I_w.
        const std::string text =
            profil_record("FL 20", {{0, 1.0f}, {1, 2.0f}}) +
            profil_record("IPE 300", {{0, 30.0f},   {1, 15.0f},    {2, 0.71f},   {3, 1.07f},  {4, 53.8f},
                                      {6, 15.0f},   {7, 7.5f},     {8, 0.0f},    {13, 8356.0f}, {14, -557.0f},
                                      {15, 557.0f}, {17, 628.0f},  {18, 604.0f}, {19, -80.5f}, {20, 80.5f},
                                      {22, 125.0f}, {23, 20.1f},   {24, 125900.0f}});
        std::ofstream(dir / "PROFIL", std::ios::binary) << text;
        plat_setenv_kbz("DATA", dir.c_str());
        msgs = std::tmpfile();
    }
    void TearDown() override
    {
        std::fclose(msgs);
        Reset_Profile_Caches();
        Invalidate_Profile_Request();
        plat_test_reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    int named(const char* text, int variant = 1)
    {
        const ProfileDescription d{0, 1};
        return Calc_Profile_Values(&d, text, nullptr, variant, nullptr, msgs);
    }
    const DwqbSectionValues& values() { return Get_DWQB_Model().section.values; }
};

TEST_F(ProfileSection, EqualRequestIsReusedAndAFailureStays)
{
    const int builds = Get_Profile_Build_Count();
    ASSERT_EQ(named("    IPE 300"), 0);
    EXPECT_EQ(Get_Profile_Build_Count(), builds + 1);
    EXPECT_EQ(Get_Profile_Variant(), 1);
    EXPECT_EQ(named("    IPE 300", 3), 0);
    EXPECT_EQ(Get_Profile_Build_Count(), builds + 1);   // model untouched
    EXPECT_EQ(Get_Profile_Variant(), 3);

    // A name the file does not hold: the message, the calculation fails and
    // the same request answers 1 without a rebuild.
    EXPECT_GT(named("    HEB 999"), 0);
    EXPECT_EQ(read_all(msgs), " Profil nicht bekannt.\n");
    EXPECT_EQ(Get_Profile_Variant(), 0);
    const int after = Get_Profile_Build_Count();
    EXPECT_EQ(named("    HEB 999"), 1);
    EXPECT_EQ(Get_Profile_Build_Count(), after);

    // After a change of the model the request is rebuilt.
    Invalidate_Profile_Request();
    EXPECT_EQ(named("    IPE 300"), 0);
    EXPECT_EQ(Get_Profile_Build_Count(), after + 1);
}

TEST_F(ProfileSection, GeneralValues)
{
    const ProfileDescription d{-1, 0};
    const float dims[8] = {0.01f, 1e-4f, 0.002f, -0.001f};
    ASSERT_EQ(Calc_Profile_Values(&d, "    ", dims, 1, nullptr, nullptr), 0);
    const float* C = Get_Last_Profile_Request().values;
    EXPECT_FLOAT_EQ(C[0], 100.0f);
    EXPECT_FLOAT_EQ(C[1], 10000.0f);
    EXPECT_FLOAT_EQ(C[2], 1000.0f);    // |W_u|
    EXPECT_FLOAT_EQ(C[3], -2000.0f);   // -|W_o|
    for (int i = 4; i < 36; ++i) EXPECT_EQ(C[i], 0.0f) << i;
    EXPECT_DOUBLE_EQ(values().A, 100.0);
    EXPECT_DOUBLE_EQ(values().I_1, 10000.0);
    const DwqbStressPoints& P = Get_DWQB_Stress_Points();
    ASSERT_EQ(P.n_points, 4);
    EXPECT_DOUBLE_EQ(P.s_N[0], 0.01);
    EXPECT_NEAR(P.s_1[0], 1e-3, 1e-9);      // bottom fibre
    EXPECT_NEAR(P.s_1[3], -5e-4, 1e-9);     // top fibre
    EXPECT_EQ(P.s_2[0], 0.0);                // no W_z: no unit stress

    // The same values asked with the plane variant 4 get the two points of
    // that variant, and back with variant 1 the four corners again (not the
    // two points, which lack the z-moment and torsion terms).
    ASSERT_EQ(Calc_Profile_Values(&d, "    ", dims, 4, nullptr, nullptr), 0);
    EXPECT_EQ(P.n_points, 2);
    EXPECT_EQ(P.tau_T[0], 0.0);
    ASSERT_EQ(Calc_Profile_Values(&d, "    ", dims, 1, nullptr, nullptr), 0);
    EXPECT_EQ(P.n_points, 4);
    EXPECT_EQ(Get_Profile_Variant(), 1);
}

TEST_F(ProfileSection, TableValuesOfANamedProfile)
{
    ASSERT_EQ(named("    IPE 300"), 0);
    EXPECT_NEAR(values().A, 53.8, 1e-4);
    EXPECT_NEAR(values().I_1, 8356.0, 1e-2);
    EXPECT_NEAR(values().I_2, 604.0, 1e-3);
    EXPECT_NEAR(values().I_T, 20.1, 1e-4);
    EXPECT_NEAR(values().I_w, 125900.0, 1.0);
    EXPECT_NEAR(values().y_s, 0.0, 1e-6);
    EXPECT_NEAR(values().z_s, 0.0, 1e-6);
    // Not the thin-walled values: the centre-line area is 2 b t + (h - t) s.
    EXPECT_GT(std::fabs(values().A - (2 * 15 * 1.07 + (30 - 1.07) * 0.71)), 0.5);

    ASSERT_EQ(named("-   IPE 300"), 0);
    EXPECT_NEAR(values().I_1, 604.0, 1e-3);
    EXPECT_NEAR(values().I_2, 8356.0, 1e-2);
    EXPECT_NEAR(values().W1_plus, 80.5, 1e-4);
    EXPECT_NEAR(values().W2_plus, -557.0, 1e-3);
}

TEST_F(ProfileSection, ParametricIAgainstCentreLineValues)
{
    const ProfileDescription d{1, 0};
    const float dims[8] = {30.0f, 20.0f, 0.6f, 1.0f};
    ASSERT_EQ(Calc_Profile_Values(&d, "    ", dims, 1, nullptr, nullptr), 0);
    if (!Get_DWQB_Extended_Section()) {
        // Centre lines: flanges 20 x 1 at +-14.5, web 29 x 0.6.
        EXPECT_NEAR(values().A, 2 * 20 * 1.0 + 29 * 0.6, 1e-4);
        EXPECT_NEAR(values().I_1, 2 * 20 * 14.5 * 14.5 + 0.6 * 29 * 29 * 29 / 12, 0.01);
    } else {
        // Outline analysis (switched on for the process by an earlier link):
        // the real plates, web 28 between the flanges.
        EXPECT_NEAR(values().A, 2 * 20 * 1.0 + 28 * 0.6, 1e-4);
        EXPECT_NEAR(values().I_1, 2 * (20.0 / 12 + 20 * 14.5 * 14.5) + 0.6 * 28 * 28 * 28 / 12, 0.01);
    }
    EXPECT_NEAR(values().I_T, (2 * 20 * 1.0 + 29 * 0.216) / 3, 1e-4);
    EXPECT_NEAR(values().I_w, 20.0 * 20 * 20 / 12 * 29 * 29 / 2, 1.0);
    EXPECT_NEAR(values().y_s, 0.0, 1e-9);
    EXPECT_NEAR(values().z_s, 0.0, 1e-9);
    EXPECT_EQ(Get_DWQB_Stress_Points().n_points, 33 * 5);   // 33 per line

    // Dimensions not positive: a message and no model.
    const int builds = Get_Profile_Build_Count();
    const float bad[8] = {30.0f, 0.0f, 0.6f, 1.0f};
    EXPECT_EQ(Calc_Profile_Values(&d, "    ", bad, 1, nullptr, msgs), 1);
    EXPECT_EQ(Get_Profile_Build_Count(), builds);
    EXPECT_NE(read_all(msgs).find("Abmessungen"), std::string::npos);
    EXPECT_EQ(Get_DWQB_Stress_Points().n_points, 0);
    EXPECT_EQ(Calc_Profile_Values(nullptr, "    ", dims, 1, nullptr, nullptr), 1);
    EXPECT_EQ(Calc_Profile_Values(&d, nullptr, dims, 1, nullptr, nullptr), 1);
}

TEST_F(ProfileSection, FlatBars)
{
    // FL 20 of the file: height 1, width 2.
    ASSERT_EQ(named("    FL 20", 1), 0);
    EXPECT_EQ(Get_Profile_Variant(), 5);
    EXPECT_EQ(Get_Last_Profile_Request().kind, -1);
    EXPECT_EQ(Get_Last_Profile_Request().named, 0);
    EXPECT_NEAR(values().A, 2.0, 1e-6);
    EXPECT_NEAR(values().I_1, 2.0 / 12, 1e-6);       // b h^3 / 12
    EXPECT_NEAR(values().I_T, 0.45736, 5e-5);
    ASSERT_EQ(named("-   FL 20", 2), 0);
    EXPECT_EQ(Get_Profile_Variant(), 6);
    EXPECT_NEAR(values().I_1, 8.0 / 12, 1e-6);       // turned: width 1, height 2

    // Missing from the file: refused, not zero values that would pass a check.
    EXPECT_EQ(named("    FL 99"), 1);
    EXPECT_EQ(read_all(msgs), " Profil nicht bekannt.\n");
    EXPECT_EQ(Get_Profile_Variant(), 0);
    EXPECT_EQ(Get_DWQB_Stress_Points().n_points, 0);

    // Parametric flat bar (d1 height, d2 width) and round bar.
    const ProfileDescription flat{11, 0}, round{12, 0};
    const float fd[8] = {1.0f, 2.0f};
    ASSERT_EQ(Calc_Profile_Values(&flat, "-   ", fd, 7, nullptr, nullptr), 0);
    EXPECT_NEAR(values().I_1, 2.0 / 12, 1e-6);       // not turned by the mark
    const float rd[8] = {2.0f, 0.0f};
    ASSERT_EQ(Calc_Profile_Values(&round, "    ", rd, 1, nullptr, nullptr), 0);
    EXPECT_NEAR(values().A, M_PI, 1e-6);
    EXPECT_NEAR(values().I_T, M_PI / 2, 1e-6);
    const DwqbStressPoints& P = Get_DWQB_Stress_Points();
    ASSERT_EQ(P.n_points, 4);
    EXPECT_NEAR(P.tau_V2[0], 1.5 / M_PI, 1e-6);
    EXPECT_NEAR(P.tau_T[0], 2 / M_PI, 1e-6);          // 1 / W_T
    EXPECT_NEAR(P.s_1[0], 4 / M_PI, 1e-6);            // z = +1: 1 / W
    EXPECT_NEAR(P.s_1[2], -4 / M_PI, 1e-6);
    EXPECT_NEAR(P.s_2[0], -4 / M_PI, 1e-6);           // y = +1: -y / I_z
    EXPECT_NEAR(P.s_2[1], 4 / M_PI, 1e-6);
}

}  // namespace
