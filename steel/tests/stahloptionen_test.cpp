// Check settings, the option word, the buckling curves of EN 1993-1-1 Table
// 6.2 and the plastic interaction of standard shapes against hand values.
#include "steel/profsect.h"
#include "steel/stahloptionen.h"

#include "designrun/stahlservices.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(StahlSettings, SettersReturnThePreviousValue)
{
    EXPECT_DOUBLE_EQ(Set_Alu_C_Faktor(1.5), 1.2);
    EXPECT_DOUBLE_EQ(Set_Alu_C_Faktor(0.0), 1.5);
    EXPECT_DOUBLE_EQ(Get_Alu_C_Faktor(), 1.2);
    EXPECT_DOUBLE_EQ(Set_Alu_C_Faktor(-3.0), 1.2);
    EXPECT_DOUBLE_EQ(Get_Alu_C_Faktor(), 1.2);

    EXPECT_EQ(Set_Stahl_Bezeichnungen(1), 0);
    EXPECT_STREQ(Get_Stahl_Symbole(0).shear, "V");
    EXPECT_EQ(Set_Stahl_Bezeichnungen(0), 1);
    EXPECT_STREQ(Get_Stahl_Symbole(0).slenderness, "b/t");
    EXPECT_STREQ(Get_Stahl_Symbole(0).torsion_primary, "T\xCE\\p\xCEr");
    EXPECT_STREQ(Get_Stahl_Symbole(0).bimoment, "M\xD0");
    EXPECT_STREQ(Get_Stahl_Symbole(1).torsion_secondary, "T\xCE\\w\xCEr");

    EXPECT_EQ(Set_Stahl_Linienergebnisse(5), 0);
    EXPECT_EQ(Set_Stahl_Linienergebnisse(0), 1);

    EXPECT_EQ(Get_Stahl_Rechenvariante(1, 0), 4);
    EXPECT_EQ(Get_Stahl_Rechenvariante(12, 1), 7);
    EXPECT_EQ(Get_Stahl_Rechenvariante(1, 1), 1);

    // The same variant keeps the profile request, another one drops it.
    const ProfileDescription d{1, 0};
    const float dims[8] = {30.0f, 20.0f, 0.6f, 1.0f};
    Invalidate_Profile_Request();
    ASSERT_EQ(Calc_Profile_Values(&d, "    ", dims, 1, nullptr, nullptr), 0);
    const int builds = Get_Profile_Build_Count();
    EXPECT_EQ(Set_Stahl_Rechenvariante(0x1000), 0x1000);
    EXPECT_EQ(Calc_Profile_Values(&d, "    ", dims, 1, nullptr, nullptr), 0);
    EXPECT_EQ(Get_Profile_Build_Count(), builds);
    EXPECT_EQ(Set_Stahl_Rechenvariante(2), 0x1000);
    EXPECT_EQ(Get_Stahl_Rechenvariante(1, 0), 2);
    EXPECT_EQ(Calc_Profile_Values(&d, "    ", dims, 1, nullptr, nullptr), 0);
    EXPECT_EQ(Get_Profile_Build_Count(), builds + 1);
    EXPECT_EQ(Set_Stahl_Rechenvariante(0x1000), 2);
    Invalidate_Profile_Request();
}

TEST(StahlSettings, OptionWord)
{
    ProfileDescription desc{1, 0, 0, 1};   // parametric I, interaction shape 1
    StahlNachweisRecord rec{};
    rec.M = 1;
    // DIN 18800 (no flags), spatial: the interaction falls back to the
    // elastic mask; its 0x80 (normal stress from the plastic moduli) stays
    // only for a named rolled I.
    const ProfileDescription ipe{0, 1, 0, 1};
    EXPECT_EQ(Get_Stahlnachweis_Optionen(nullptr, &ipe, "    IPE 300", &rec, 1), 0x3FC);
    EXPECT_EQ(Get_Stahlnachweis_Optionen(nullptr, &desc, "    ", &rec, 1), 0x3FC & ~0x80);
    EXPECT_EQ(Get_Stahlnachweis_Optionen(nullptr, &desc, "    ", &rec, 0), 0x1);
    // EN 1993, strain iteration without a method block: sigma_v only.
    const QuerschnittFlags en{1, 0};
    rec.M = 4 << 16;
    EXPECT_EQ(Get_Stahlnachweis_Optionen(&en, &desc, "    ", &rec, 0), 0x10);
    Set_Stahl_Methodencode(0, &rec, STAHL_METHOD_BLOCK);
    EXPECT_EQ(Get_Stahl_Methodencode(0, &rec), STAHL_METHOD_BLOCK);
    EXPECT_EQ(Get_Stahlnachweis_Optionen(&en, &desc, "    ", &rec, 0), STAHL_OPT_STRAIN);
    EXPECT_EQ(Get_Stahl_Methodenblock(0, &rec), rec.method_block);

    // An option word with both halves set keeps both (a float would drop the DIN bit).
    StahlNachweisRecord both{};
    both.R = 0x20000001;
    EXPECT_EQ(Get_Stahlnachweis_Optionen(nullptr, &desc, "    ", &both, 0), 0x20 | 0x31C);
    const QuerschnittFlags en214{1, 0x10000};
    EXPECT_EQ(Get_Stahlnachweis_Optionen(&en214, &desc, "    ", &both, 0), STAHL_OPT_FIRE);

    // General values: sigma only; no record: nothing asked.
    const ProfileDescription gen{-1, 0};
    StahlNachweisRecord s{};
    s.S = 4;
    EXPECT_EQ(Get_Stahlnachweis_Optionen(nullptr, &gen, "    ", &s, 0), 0x4);
    EXPECT_EQ(Get_Stahlnachweis_Optionen(nullptr, &desc, "    ", nullptr, 0), 0);
    // Classification is dropped for a flat bar.
    const ProfileDescription flat{11, 0};
    StahlNachweisRecord k{};
    k.K = 1;
    EXPECT_EQ(Get_Stahlnachweis_Optionen(nullptr, &flat, "    ", &k, 0), 0);
    EXPECT_EQ(Get_Stahlnachweis_Optionen(nullptr, &desc, "    ", &k, 0), STAHL_OPT_CLASSIFY);
    // Buckling switches of EN 1993 (option 1 clear, plane check).
    StahlNachweisRecord b{};
    b.R = (0x100 | 0x200 | 0x400) << 16;
    EXPECT_EQ(Get_Stahlnachweis_Optionen(&en, &desc, "    ", &b, 0), 0x70000);
}

TEST(StahlSettings, BucklingCurves)
{
    // Rolled I, h/b 1.5: t_f 40.0005 mm still counts as 40 mm.
    EXPECT_EQ(Get_Knicklinie(0, 0, 1, 1.5, 40.0005, 1), 1);    // a
    EXPECT_EQ(Get_Knicklinie(1, 0, 1, 1.5, 40.0005, 1), 2);    // b
    EXPECT_EQ(Get_Knicklinie(0, 12, 1, 1.5, 40.0005, 1), 0);   // S460: a0
    EXPECT_EQ(Get_Knicklinie(0, 0, 1, 1.5, 60.0, 1), 2);
    EXPECT_EQ(Get_Knicklinie(1, 0, 1, 1.5, 60.0, 1), 3);
    EXPECT_EQ(Get_Knicklinie(0, 0, 1, 1.5, 120.0, 1), -1);
    EXPECT_EQ(Get_Knicklinie(0, 0, 1, 1.2005, 20.0, 1), 2);    // h/b <= 1.2
    EXPECT_EQ(Get_Knicklinie(1, 0, 1, 1.0, 120.0, 1), 4);      // d
    EXPECT_EQ(Get_Knicklinie(1, 13, 1, 1.0, 120.0, 1), 3);     // S460: c
    EXPECT_EQ(Get_Knicklinie(0, 0, 1, 1.0, 50.0, 0), 3);       // welded, thick: c
    EXPECT_EQ(Get_Knicklinie(0, 0, 5, 1.0, 10.0, 1), 2);       // L: b
    // T sections: c about both axes, welded ones too (not the welded I's b).
    EXPECT_EQ(Get_Knicklinie(0, 0, 2, 1.0, 10.0, 0), 3);
    EXPECT_EQ(Get_Knicklinie(1, 0, 2, 1.0, 10.0, 0), 3);
    EXPECT_EQ(Get_Knicklinie(0, 0, 2, 1.0, 10.0, 1), 3);
    EXPECT_EQ(Get_Knicklinie(0, 0, 4, 1.0, 10.0, 1), 3);       // hollow: c
    EXPECT_EQ(Get_Knicklinie(0, 0, 6, 1.0, 10.0, 0), -1);      // welded Z: none
    EXPECT_DOUBLE_EQ(Get_Knicklinie_Alpha(-1), 0.76);
    EXPECT_STREQ(Get_Knicklinie_Name(-1), "?");
    EXPECT_DOUBLE_EQ(Get_Knicklinie_Alpha(1), 0.21);

    double F[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(Scale_Section_Forces(F, 2.0), F);
    EXPECT_EQ(F[7], 16.0);
    EXPECT_EQ(Scale_Section_Forces(nullptr, 2.0), nullptr);
}

TEST(PlasticInteraction, StandardShapes)
{
    double Mr = 0, U = 0, pair[2] = {0, 0};
    int32_t flag = 7;
    // Shape 1 with unit values: eta_N = N, eta_V = V sqrt3, M_pl = 1.
    const double one[6] = {1, 1, 1, 1, 1, 0};
    // DIN 18800-1 Tab. 16 holds up to V / V_pl = 0.9: at 0.9 the last row,
    // 0.8 M / M_pl + 0.89 N / N_pl + 0.33 V / V_pl <= 1; at 0.95 no row
    // applies (shear failure, U = 0.95 / 0.9 = 1.056, not 0.95).
    const double V90 = 0.9 / std::sqrt(3.0), V95 = 0.95 / std::sqrt(3.0);
    ASSERT_EQ(Calc_Plastic_Interaction_Shape(0, 0.5, 0.1, V90, one, 1, &Mr, &flag, &U, pair), 0);
    EXPECT_NEAR(Mr, 1.25 * (1 - 0.445 - 0.297), 1e-12);   // 0.3225
    EXPECT_EQ(flag, 0);
    EXPECT_NEAR(U, 0.9, 1e-12);
    ASSERT_EQ(Calc_Plastic_Interaction_Shape(0, 0.5, 0.1, V95, one, 1, &Mr, &flag, &U, pair), 2);
    EXPECT_NEAR(U, 0.95 / 0.9, 1e-12);
    EXPECT_NEAR(pair[0], 0.95, 1e-12);
    ASSERT_EQ(Calc_Plastic_Interaction_Shape(0, 0.05, 0.1, V95, one, 1, &Mr, &flag, &U, pair), 2);
    ASSERT_EQ(Calc_Plastic_Interaction_Shape(0, 0.5, 0.1, 1.05 / std::sqrt(3.0), one, 1, &Mr, &flag, &U, pair), 2);
    EXPECT_NEAR(U, 1.05 / 0.9, 1e-12);
    EXPECT_NEAR(pair[0], 1.05, 1e-12);
    EXPECT_DOUBLE_EQ(pair[1], 0.9);
    EXPECT_EQ(Mr, 0.1);
    EXPECT_EQ(flag, 0);
    // eta_N 0.1 exactly takes the branch of small normal forces.
    Calc_Plastic_Interaction_Shape(0, 0.1, 0.1, 0, one, 1, &Mr, &flag, &U, nullptr);
    EXPECT_DOUBLE_EQ(Mr, 1.0);

    // IPE 300: M_pl = 628 * 23.5 = 14758 kNcm.
    const double ipe[6] = {53.8, 27.86, 0.71, 628, 23.5, 0};
    ASSERT_EQ(Calc_Plastic_Interaction_Shape(0, 0, 10000, 0, ipe, 1, &Mr, &flag, &U, nullptr), 0);
    EXPECT_NEAR(Mr, 14758.0, 1e-9);
    EXPECT_NEAR(U, 10000.0 / 14758.0, 1e-12);
    EXPECT_EQ(flag, 0);
    Calc_Plastic_Interaction_Shape(0, 0, -20000, 0, ipe, 1, &Mr, &flag, &U, nullptr);
    EXPECT_NEAR(Mr, -14758.0, 1e-9);
    EXPECT_EQ(flag, 1);

    // Shape 3 without N and V: 0.25 s2 (2 - s1/s0) f s0.
    const double i3[6] = {53.8, 19.78, 28.93, 0, 23.5, 0};
    ASSERT_EQ(Calc_Plastic_Interaction_Shape(0, 0, 5000, 0, i3, 3, &Mr, &flag, &U, nullptr), 0);
    EXPECT_NEAR(Mr, 0.25 * 28.93 * (2 - 19.78 / 53.8) * 23.5 * 53.8, 1e-9);
    // Shape 4: eta_N 0.9995 stops.
    const double i4[6] = {1, 0, 1, 0, 1, 1e9};
    EXPECT_EQ(Calc_Plastic_Interaction_Shape(0, 2 * 0.9995, 0, 0, i4, 4, &Mr, &flag, &U, pair), 1);
    EXPECT_NEAR(U, 0.9995, 1e-12);
    // Shape 5 without N and V: min(d^2 t f, 1.25e-6 s5 f).
    const double chs[6] = {10, 0.5, 0, 0, 20, 1e12};
    ASSERT_EQ(Calc_Plastic_Interaction_Shape(0, 0, 100, 0, chs, 5, &Mr, &flag, &U, nullptr), 0);
    EXPECT_NEAR(Mr, 100 * 0.5 * 20, 1e-9);
    // Shape 2 swaps the flanges for a negative moment: the same capacity
    // for a symmetric section, the sign of M.
    const double two[6] = {10, 10, 5, 20, 1, 0};
    Calc_Plastic_Interaction_Shape(0, 0, -1, 0, two, 2, &Mr, &flag, &U, nullptr);
    // Hand value: flanges 2 * 10 * 10 about the middle, web 5 * 20 / 4.
    EXPECT_NEAR(Mr, -(200.0 + 25.0), 1e-9);
    // Unknown shape.
    U = 5;
    EXPECT_EQ(Calc_Plastic_Interaction_Shape(0, 0, 1, 0, one, 6, &Mr, &flag, &U, pair), -1);
    EXPECT_EQ(U, 0.0);
}

}  // namespace
