// Tests of the partial factors, the model correction, the set-up of design
// values and the factor push and pop, against hand values of the norms.
#include "material/matsetup.h"

#include <algorithm>
#include <cmath>

#include "mattest.h"
#include "nad/nadec2.h"
#include "nad/nadnorm.h"
#include "nad/nadrecord.h"

TEST(PartialFactors, ByNormAndSituation)
{
    double gc = 0, gs = 0;
    Get_Partial_Factors(1, 60, 0, &gc, &gs, nullptr);
    EXPECT_NEAR(gc, 1.5 / 0.98, 1e-12);
    EXPECT_NEAR(gc, 1.5306, 1e-4);
    EXPECT_DOUBLE_EQ(gs, 1.15);
    Get_Partial_Factors(1, 30, 1, &gc, &gs, nullptr);
    EXPECT_DOUBLE_EQ(gc, 1.3);
    EXPECT_DOUBLE_EQ(gs, 1.0);
    Get_Partial_Factors(4, 30, 0, &gc, &gs, nullptr);
    EXPECT_DOUBLE_EQ(gc, 1.5);
    EXPECT_DOUBLE_EQ(gs, 1.15);
    Get_Partial_Factors(4, 30, 1, &gc, &gs, nullptr);
    EXPECT_DOUBLE_EQ(gc, 1.2);
    EXPECT_DOUBLE_EQ(gs, 1.0);
    Get_Partial_Factors(0, 30, 0, &gc, &gs, nullptr);
    EXPECT_DOUBLE_EQ(gc, 1.0);
    EXPECT_DOUBLE_EQ(gs, 1.0);
    gc = 1.4;
    gs = 1.05;
    Get_Partial_Factors(1, 60, 2, &gc, &gs, nullptr);
    EXPECT_NEAR(gc, 1.4 / 0.98, 1e-12);
    EXPECT_DOUBLE_EQ(gs, 1.05);

    NAD_EC2 block{};
    Get_EC2_Parameters_For_Code(4, &block);
    block.gamma_c[0] = 1.45;
    block.gamma_s[3] = 1.02;
    block.gamma_c_sls = 1.1;
    Get_Partial_Factors(21, 30, 0, &gc, &gs, &block);
    EXPECT_DOUBLE_EQ(gc, 1.45);
    Get_Partial_Factors(4, 30, 1, &gc, &gs, &block);
    EXPECT_DOUBLE_EQ(gs, 1.02);
    Get_Partial_Factors(4, 30, 3, &gc, &gs, &block);
    EXPECT_DOUBLE_EQ(gc, 1.1);

    EXPECT_NEAR(Get_Gamma_Concrete(0, 60, 1.5), 1.8 / 0.98, 1e-12);
    EXPECT_DOUBLE_EQ(Get_Gamma_Concrete(1, 30, 1.5), 1.55);
    EXPECT_DOUBLE_EQ(Get_Gamma_Concrete(2, 30, 1.5), 1.8);
    EXPECT_DOUBLE_EQ(Get_Gamma_Concrete(3, 30, 1.5), 1.0);
}

TEST_F(MaterialTest, B500BUnderDin10451)
{
    din_model(9, 4);
    EXPECT_EQ(Setup_Stress_Strain(&model, 0), 0);
    const SteelLayer& s = model.steel[0];
    EXPECT_NEAR(s.fyd, 500.0 / 1.15, 1e-12);
    EXPECT_NEAR(s.fyd, 434.78, 0.005);
    EXPECT_DOUBLE_EQ(s.ftk, 525.0);
    EXPECT_NEAR(s.ftd, 456.52, 0.005);
    EXPECT_DOUBLE_EQ(s.epsUk, 25.0);
    EXPECT_NEAR(s.epsLim, 2.174, 5e-4);
    EXPECT_STREQ(s.name, " B500B    ");
    EXPECT_NEAR(model.xiLim, 3.5 / (3.5 + 1000.0 * 500.0 / 1.15 / 200000.0), 1e-12);
    EXPECT_NEAR(model.xiLim, 0.6169, 1e-4);
    const ConcreteLayer& c = model.concrete[0];
    EXPECT_STREQ(c.name, " C30/37");
    EXPECT_DOUBLE_EQ(c.alphaCC, 0.85);
    EXPECT_NEAR(c.fcd, 0.85 * 30.0 / 1.5, 1e-12);
    EXPECT_DOUBLE_EQ(c.fcm, 38.0);
    EXPECT_NEAR(c.fctm, 0.3 * std::pow(30.0, 2.0 / 3.0), 1e-12);
    EXPECT_NEAR(c.fctk005, 0.7 * c.fctm, 1e-12);
    EXPECT_DOUBLE_EQ(c.epsC2, -2.0);
    EXPECT_DOUBLE_EQ(c.epsCu2, -3.5);
    EXPECT_EQ(c.lightweight, 0);
    EXPECT_DOUBLE_EQ(c.eta1, 1.0);

    // A given xiLim: epsLim = (1 - 1/xi) epsCu2.
    model.xiLim = 0.45;
    Setup_Stress_Strain(&model, 0);
    EXPECT_NEAR(model.steel[0].epsLim, (1.0 - 1.0 / 0.45) * -3.5, 1e-12);
    EXPECT_DOUBLE_EQ(model.xiLim, 0.45);
}

TEST_F(MaterialTest, B500AUnderTheRecommendedValuesEndsAtNinetyPercentOfItsUltimateStrain)
{
    // EN 1992-1-1 3.2.7 (2), recommended: eps_ud = 0.9 eps_uk = 22.5 per mille
    // on the branch from (f_yd / E_s, f_yd) to (25 per mille, 1.05 f_yd):
    // sigma = 434.78 + 21.74 x (22.5 - 2.174) / (25 - 2.174) = 454.14 MN/m².
    const double fyd = 500.0 / 1.15, eyd = 1000.0 * fyd / 200000.0;
    const double recommended = fyd + 0.05 * fyd * (22.5 - eyd) / (25.0 - eyd);
    EXPECT_NEAR(recommended, 454.14, 0.005);
    struct Case {
        const char* name;
        int ec2, mode;
        double epsUd, ftd;
    };
    const Case cases[] = {
        {"EN 1992-1-1, recommended values", 1, 0, 22.5, recommended},
        {"EN 1992-1-1, German annex", 1, 1, 25.0, 1.05 * fyd},
        {"DIN 1045-1", 0, 0, 25.0, 1.05 * fyd},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        din_model(9, 3);
        model.ec2Code = k.ec2;
        Get_EC2_Parameters_For_Code(k.ec2 ? 4 : 1, model.ec2Block);
        model.ec2Block->mode_flag = k.mode;
        ASSERT_EQ(Setup_Stress_Strain(&model, 0), 0);
        const SteelLayer& st = model.steel[0];
        EXPECT_STREQ(st.name, " B500A    ");
        EXPECT_DOUBLE_EQ(st.ftk, 525.0);
        EXPECT_NEAR(st.epsUk, k.epsUd, 1e-12);
        EXPECT_NEAR(st.ftd, k.ftd, 1e-9);
    }
}

TEST_F(MaterialTest, LightweightAndClassCorrections)
{
    din_model(9, 4);
    model.concrete[0].density = 1700.0;
    Setup_Stress_Strain(&model, 0);
    EXPECT_EQ(model.concrete[0].lightweight, 1);
    EXPECT_NEAR(model.concrete[0].eta1, 0.4 + 0.6 * 1700.0 / 2200.0, 1e-12);
    EXPECT_NEAR(model.concrete[0].eta1, 0.8636, 1e-4);

    din_model(9, 4);
    model.concrete[0].density = 1700.0;
    model.bridgeCode = 1;
    Set_DIN1045_Edition(1);
    Setup_Stress_Strain(&model, 0);
    EXPECT_EQ(model.concrete[0].lightweight, 0);
    EXPECT_DOUBLE_EQ(model.concrete[0].density, 2200.0);
    EXPECT_DOUBLE_EQ(model.concrete[0].eta1, 1.0);
    EXPECT_EQ(Get_DIN1045_Edition(), 0);

    din_model(35, 4);
    model.bridgeCode = 0;
    Check_Material_Model(&model);
    EXPECT_EQ(model.concrete[0].classNo, 7);

    din_model(12, 7);
    model.code = 0;
    Setup_Stress_Strain(&model, 0);
    EXPECT_EQ(model.concrete[0].classNo, 1);
    EXPECT_EQ(model.steel[0].typeNo, 2);
    EXPECT_DOUBLE_EQ(model.gammaC, 1.0);
    EXPECT_DOUBLE_EQ(model.concrete[0].fck, 25.0);
    EXPECT_DOUBLE_EQ(model.concrete[0].fcd, 17.5);
    EXPECT_DOUBLE_EQ(model.steel[0].epsLim, 3.0);
    EXPECT_DOUBLE_EQ(model.xiLim, 0.0);

    din_model(9, 20);
    model.code = 7;
    model.austrianCode = 1;
    model.concrete[0].classNo = 16;
    model.steel[1].typeNo = 6;
    Check_Material_Model(&model);
    EXPECT_EQ(model.code, 1);
    EXPECT_EQ(model.concrete[0].classNo, 29);
    EXPECT_EQ(model.steel[0].typeNo, 12);
    EXPECT_EQ(model.steel[1].typeNo, 11);
    EXPECT_EQ(Check_Material_Model(nullptr), 0);
}

TEST_F(MaterialTest, GlassFibreBars)
{
    din_model(9, 5);
    Setup_Stress_Strain(&model, 0);
    EXPECT_EQ(model.situation, 2);
    EXPECT_DOUBLE_EQ(model.gammaS, 2.0);
    const SteelLayer& s = model.steel[0];
    EXPECT_DOUBLE_EQ(s.ftk, 580.0);
    EXPECT_NEAR(s.epsUk, 1000.0 * (580.0 / 2.0) / 60000.0, 1e-12);
    EXPECT_NEAR(s.epsUk, 4.833, 5e-4);
    EXPECT_NEAR(s.epsLim, s.epsUk, 1e-12);
}

TEST_F(MaterialTest, UserValuesAndCutLimitStrain)
{
    din_model(30, 13);
    ConcreteLayer& c = model.concrete[0];
    c.fck = 27.0;
    c.epsC2 = -2.2;
    c.epsCu2 = -3.4;
    SteelLayer& s = model.steel[0];
    s.fyk = 450.0;
    s.fy2 = 600.0;
    s.epsUk = 20.0;
    model.steel[1] = s;
    model.xiLim = 0.2;  // epsLim = 4 x 3.4 = 13.6 below epsUk
    EXPECT_EQ(Setup_Stress_Strain(&model, 0), 0);
    EXPECT_STREQ(c.name, " frei");
    EXPECT_DOUBLE_EQ(c.epsC2, -2.2);
    // A missing exponent is taken from f_ck as E_cm and f_ctm are: 27 MN/m²
    // under DIN 1045-1 takes the row of C30/37 (Table 9: n = 2.0), not the
    // correction's lower bound 1.0, which would make the law linear.
    EXPECT_DOUBLE_EQ(c.n, 2.0);
    EXPECT_DOUBLE_EQ(c.fcm, 35.0);
    EXPECT_NEAR(c.fcd, 0.85 * 27.0 / 1.5, 1e-12);
    EXPECT_STREQ(s.name, " frei");
    EXPECT_DOUBLE_EQ(s.es, 200000.0);
    EXPECT_DOUBLE_EQ(s.fy2, 450.0);
    EXPECT_DOUBLE_EQ(s.ftk, 450.0);
    EXPECT_NEAR(s.epsLim, 13.6, 1e-12);
    // A limit strain beyond epsUk is cut and reported.
    model.xiLim = 0.1;  // (1 - 10) x -3.4 = 30.6 > 20
    EXPECT_EQ(Setup_Stress_Strain(&model, 0), 1);
    EXPECT_DOUBLE_EQ(model.steel[0].epsLim, 20.0);
    EXPECT_EQ(Setup_Stress_Strain(nullptr, 0), 0);
}

TEST_F(MaterialTest, Ec2ModelTakesTheAnnexBlock)
{
    din_model(9, 4);
    model.ec2Code = 1;
    model.concrete[0].alphaCC = 0.0;
    EXPECT_EQ(Setup_Stress_Strain(&model, 1), 0);
    NAD_EC2 de{};
    Get_NAD_EC2_Deutschland(&de);
    EXPECT_DOUBLE_EQ(model.ec2Block->alpha_cc, de.alpha_cc);
    EXPECT_DOUBLE_EQ(model.concrete[0].alphaCC, de.alpha_cc);
    // EC2 formulas: Ecm = 22000 (fcm/10)^0.3.
    EXPECT_NEAR(model.concrete[0].ecm, 22000.0 * std::pow(3.8, 0.3), 1e-9);
}

// A concrete of the user's values (class 30) given by f_ck and density only
// takes its strains and exponent from f_ck as a class of that strength does:
// EN 1992-1-1 Table 3.1 (eps_c2 / eps_cu2 / n: C30 -2.0 / -3.5 / 2.0; C60
// -2.3 / -2.9 / 1.6 to the table's rounding, by its formulas -2.288 /
// -2.884 / 1.590; C90 -2.6 / -2.6 / 1.4); lightweight (density 1800,
// eta_1 = 0.4 + 0.6 * 1800 / 2200) eps_cu2 * eta_1. Given strains and n
// stay; a strain left 0 beside a given eps_c2 of larger magnitude takes it.
TEST_F(MaterialTest, AUserConcreteTakesItsStrainsFromItsStrength)
{
    struct Case {
        double fck, density, c2, cu2, n;      // given (0: from f_ck)
        double ec2, ecu2, en;                 // expected
    };
    const double p60 = std::pow(10.0, 0.53), r60 = std::pow(0.3, 4);
    const double eta = 0.4 + 0.6 * 1800.0 / 2200.0;
    const Case cases[] = {
        {30, 2200, 0, 0, 0, -2.0, -3.5, 2.0},
        {60, 2200, 0, 0, 0, -(2.0 + 0.085 * p60), -(2.6 + 35.0 * r60), 1.4 + 23.4 * r60},
        {90, 2200, 0, 0, 0, -2.6, -2.6, 1.4},
        {30, 1800, 0, 0, 0, -2.0, -3.5 * eta, 2.0},
        {30, 2200, -2.2, -3.0, 1.8, -2.2, -3.0, 1.8},
        {30, 2200, -4.0, 0, 0, -4.0, -4.0, 2.0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.fck << " " << k.density << " " << k.c2);
        din_model(USER_CONCRETE_CLASS, 4);
        model.ec2Code = 1;
        ConcreteLayer& c = model.concrete[0];
        c.density = k.density;
        c.lightweight = k.density < 2200.0 ? 1 : 0;
        c.fck = k.fck;
        c.epsC2 = k.c2;
        c.epsCu2 = k.cu2;
        c.n = k.n;
        c.ecm = c.fctm = c.fcm = c.fcd = 0.0;
        EXPECT_EQ(Setup_Stress_Strain(&model, 0), 0);
        EXPECT_NEAR(c.epsC2, k.ec2, 1e-9);
        EXPECT_NEAR(c.epsCu2, k.ecu2, 1e-9);
        EXPECT_NEAR(c.n, k.en, 1e-9);
    }
    // Table 3.1 to its rounding.
    EXPECT_NEAR(-(2.0 + 0.085 * p60), -2.3, 0.05);
    EXPECT_NEAR(-(2.6 + 35.0 * r60), -2.9, 0.05);
    EXPECT_NEAR(1.4 + 23.4 * r60, 1.6, 0.05);
}

TEST_F(MaterialTest, TheAnnexARunNamesIsTheAnnexItUses)
{
    // A 250 mm C30/37 wall with rho 0.3 % (750 mm²/m, B500B) under centric
    // compression, EN 1992-1-1: N_Rd = alpha_cc f_ck / 1.5 x 250000 + 750 x
    // 400 (the steel at 2 per mille) = 4550 kN/m with alpha_cc 0.85 of the
    // German annex, 5300 kN/m with the recommended 1.0. Without set-up the run
    // finds the package's "Deutschland"; without that file it names the
    // recommended values.
    struct Case {
        bool package;
        const char* name;
        double nRd;
    };
    for (const Case& k : {Case{true, "Deutschland", 4550.0}, Case{false, "EC-Standardparameter", 5300.0}}) {
        SCOPED_TRACE(k.name);
        Reset_NAD_State();
        if (k.package)
            plat_unsetenv_kbz("DATA");
        else
            plat_setenv_kbz("DATA", "/nonexistent-package-data");
        din_model(9, 4);
        model.ec2Code = 1;
        model.concrete[0].alphaCC = 0.0;
        ASSERT_EQ(Setup_Stress_Strain(&model, 1), 0);
        EXPECT_STREQ(Get_Active_NAD_Name(), k.name);
        const double steel = std::min(model.steel[0].fyd, model.steel[0].es * 0.002);
        EXPECT_DOUBLE_EQ(steel, 400.0);
        EXPECT_NEAR((model.concrete[0].fcd * 250000.0 + 750.0 * steel) / 1000.0, k.nRd, 1e-6);
    }
}

TEST_F(MaterialTest, RepeatedNonlinearSetUpAgrees)
{
    din_model(9, 4);
    model.nonlinearLaw = 1;
    Setup_Stress_Strain(&model, 0);
    const ConcreteLayer& c = model.concrete[0];
    const SteelLayer& s = model.steel[0];
    // G = 1.3: strengths scaled by G/gamma, design strengths unchanged, the
    // strains of the nonlinear law of C30/37.
    EXPECT_DOUBLE_EQ(model.gammaC, 1.3);
    EXPECT_DOUBLE_EQ(model.gammaS, 1.3);
    EXPECT_NEAR(c.fck, 26.0, 1e-12);
    EXPECT_NEAR(c.fcd, 0.85 * 30.0 / 1.5, 1e-12);
    EXPECT_DOUBLE_EQ(c.epsC2, -2.3);
    EXPECT_DOUBLE_EQ(c.epsCu2, -3.5);
    EXPECT_NEAR(s.fyk, 500.0 * 1.3 / 1.15, 1e-9);
    EXPECT_NEAR(s.fyd, 500.0 / 1.15, 1e-9);
    ConcreteLayer c1 = c;
    SteelLayer s1 = s;
    Setup_Stress_Strain(&model, 0);
    EXPECT_NEAR(c.fcd, c1.fcd, 1e-12);
    EXPECT_NEAR(c.fck, c1.fck, 1e-12);
    EXPECT_NEAR(c.ecm, c1.ecm, 1e-9);
    EXPECT_NEAR(s.fyd, s1.fyd, 1e-12);
    EXPECT_NEAR(s.ftk, s1.ftk, 1e-12);
    EXPECT_DOUBLE_EQ(model.gammaC, 1.3);

    // User values too.
    din_model(30, 13);
    model.nonlinearLaw = 1;
    model.concrete[0].fck = 30.0;
    model.steel[0].fyk = model.steel[1].fyk = 500.0;
    model.steel[0].epsUk = model.steel[1].epsUk = 25.0;
    Setup_Stress_Strain(&model, 0);
    c1 = c;
    s1 = s;
    Setup_Stress_Strain(&model, 0);
    EXPECT_NEAR(c.fck, c1.fck, 1e-12);
    EXPECT_NEAR(c.fcd, 17.0, 1e-12);
    EXPECT_NEAR(s.fyk, s1.fyk, 1e-9);
    EXPECT_NEAR(s.fyd, 500.0 / 1.15, 1e-9);
}

TEST_F(MaterialTest, PushAndPopRestore)
{
    din_model(9, 4);
    ASSERT_EQ(Setup_Stress_Strain(&model, 0), 0);
    MaterialModel before{};
    Copy_Material_Model(&model, &before);

    EXPECT_EQ(Pop_Material_Factors(&model), 0);  // nothing pushed
    ASSERT_EQ(Push_Material_Factors(&model, 1.5, 1.15, 1), 1);
    EXPECT_EQ(Push_Material_Factors(&model, 1.0, 1.0, 0), 0);  // one at a time
    const ConcreteLayer& c = model.concrete[0];
    const SteelLayer& s = model.steel[0];
    EXPECT_DOUBLE_EQ(model.gammaC, 1.0);
    EXPECT_DOUBLE_EQ(model.gammaS, 1.0);
    EXPECT_DOUBLE_EQ(c.alphaCC, 1.0);
    EXPECT_DOUBLE_EQ(c.fcd, 30.0);
    EXPECT_EQ(c.classNo, 30);
    EXPECT_DOUBLE_EQ(s.fyd, 500.0);
    EXPECT_DOUBLE_EQ(s.ftk, 540.0);
    EXPECT_DOUBLE_EQ(s.epsUk, 50.0);
    EXPECT_NEAR(s.epsLim, 2.5, 1e-12);

    ASSERT_EQ(Pop_Material_Factors(&model), 1);
    EXPECT_EQ(Pop_Material_Factors(&model), 0);
    EXPECT_DOUBLE_EQ(model.gammaC, before.gammaC);
    EXPECT_DOUBLE_EQ(model.gammaS, before.gammaS);
    const ConcreteLayer& b = before.concrete[0];
    EXPECT_EQ(c.classNo, b.classNo);
    EXPECT_EQ(c.lawType, b.lawType);
    for (auto f : {&ConcreteLayer::fck, &ConcreteLayer::alphaCC, &ConcreteLayer::epsC2, &ConcreteLayer::epsCu2,
                   &ConcreteLayer::n, &ConcreteLayer::ecm, &ConcreteLayer::density, &ConcreteLayer::fctm,
                   &ConcreteLayer::fcm, &ConcreteLayer::fcd, &ConcreteLayer::fctk005, &ConcreteLayer::eta1})
        EXPECT_DOUBLE_EQ(c.*f, b.*f);
    for (int i = 0; i < 2; ++i) {
        const SteelLayer& x = model.steel[i];
        const SteelLayer& y = before.steel[i];
        EXPECT_EQ(x.typeNo, y.typeNo);
        for (auto f : {&SteelLayer::fyk, &SteelLayer::fy2, &SteelLayer::ftk, &SteelLayer::epsLim,
                       &SteelLayer::epsUk, &SteelLayer::es, &SteelLayer::fyd, &SteelLayer::ftd})
            EXPECT_DOUBLE_EQ(x.*f, y.*f);
    }
    Free_Material_Layers(&before);
}

TEST_F(MaterialTest, PushedServiceabilityLaws)
{
    din_model(9, 4);
    Setup_Stress_Strain(&model, 0);
    double ecm = model.concrete[0].ecm, fcm = model.concrete[0].fcm;
    // Linear law with Ecm, creep 1.5 and shrinkage -0.4.
    model.concreteLawChoice = 2;
    model.concrete[0].creepCoeff = 1.5;
    model.concrete[0].shrinkStrain = -0.4;
    ASSERT_EQ(Push_Material_Factors(&model, 1.0, 1.0, 0), 1);
    const ConcreteLayer& c = model.concrete[0];
    EXPECT_NEAR(c.fcd, 0.85 * 30.0, 1e-12);
    EXPECT_NEAR(c.epsC2, -1000.0 * 25.5 / ecm * 2.5, 1e-12);
    EXPECT_NEAR(c.ecm, ecm / 2.5, 1e-9);
    EXPECT_DOUBLE_EQ(c.n, 1.0);
    EXPECT_DOUBLE_EQ(c.preStrain, 0.4);
    ASSERT_EQ(Pop_Material_Factors(&model), 1);

    // Nonlinear law: fcd = fcm, the strains of C30/37's nonlinear law and k.
    model.concreteLawChoice = 1;
    model.concrete[0].creepCoeff = 0.0;
    ASSERT_EQ(Push_Material_Factors(&model, 1.0, 1.0, 0), 1);
    EXPECT_DOUBLE_EQ(c.fcd, fcm);
    EXPECT_DOUBLE_EQ(c.epsC2, -2.3);
    double ai = 0.8 + 38.0 / 440.0;
    EXPECT_NEAR(c.n, ecm / ai * 0.0023 / 38.0, 1e-12);
    EXPECT_EQ(c.lawType, 1);
    ASSERT_EQ(Pop_Material_Factors(&model), 1);
    EXPECT_EQ(model.concrete[0].lawType, 0);
}

// alpha of the design strength f_cd = alpha f_ck / gamma_c left 0 (or
// given) by norm and concrete, for C25/30 / LC25/28 (f_ck 25) at gamma_c
// 1.5: DIN 1045-1 9.1.6 (2) 0.85 for normal concrete and 0.75 for
// lightweight concrete with the parabola-rectangle line the design uses;
// EN 1992-1-1 the annex's alpha_cc and alpha_lcc (German annex 0.85 and
// 0.75); DIN-Fb 102 takes no lightweight concrete (0.85); the old DIN 1045
// and the Austrian rules 1.0; a given alpha stays.
TEST_F(MaterialTest, AlphaOfTheDesignStrengthByNormAndConcrete)
{
    enum Norm { DIN, DIN_NONLINEAR, EC2, BRIDGE, AUSTRIAN };
    struct Case {
        const char* what;
        Norm norm;
        int classNo;
        double density, given, alpha;
    } cases[] = {
        {"DIN 1045-1 C25/30", DIN, 8, 2200.0, 0.0, 0.85},
        {"DIN 1045-1 LC25/28 of 1800", DIN, 8, 1800.0, 0.0, 0.75},
        {"DIN 1045-1 LC25/28 of 800", DIN, 8, 800.0, 0.0, 0.75},
        {"DIN 1045-1 LC25/28 of 2000", DIN, 8, 2000.0, 0.0, 0.75},
        {"DIN 1045-1 user concrete of 1800", DIN, 30, 1800.0, 0.0, 0.75},
        {"DIN 1045-1 user concrete of 2200", DIN, 30, 2200.0, 0.0, 0.85},
        {"DIN 1045-1 LC25/28 given 0.80", DIN, 8, 1800.0, 0.80, 0.80},
        {"DIN 1045-1 C25/30 given 0.70", DIN, 8, 2200.0, 0.70, 0.70},
        {"DIN 1045-1 nonlinear LC25/28", DIN_NONLINEAR, 8, 1800.0, 0.0, 0.75},
        {"EN 1992-1-1 C25/30", EC2, 8, 2200.0, 0.0, 0.85},
        {"EN 1992-1-1 LC25/28", EC2, 8, 1800.0, 0.0, 0.75},
        {"DIN-Fb 102 density 1800", BRIDGE, 8, 1800.0, 0.0, 0.85},
        {"ONORM density 1800", AUSTRIAN, 8, 1800.0, 0.0, 1.0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Clear_Material_Model(&model);
        din_model(k.classNo, 4);
        ConcreteLayer& c = model.concrete[0];
        c.density = k.density;
        c.lightweight = k.density < 2200.0 && k.norm != BRIDGE;
        c.alphaCC = k.given;
        c.fck = 25.0;
        model.ec2Code = k.norm == EC2;
        model.bridgeCode = k.norm == BRIDGE;
        model.austrianCode = k.norm == AUSTRIAN;
        model.nonlinearLaw = k.norm == DIN_NONLINEAR;
        Setup_Stress_Strain(&model, k.norm == EC2 ? 1 : 0);
        EXPECT_NEAR(c.alphaCC, k.alpha, 1e-12);
        // The nonlinear procedure keeps f_cd (its factor G cancels).
        EXPECT_NEAR(c.fcd, k.alpha * 25.0 / 1.5, 1e-9);
        EXPECT_EQ(Din_Lightweight_Layer(&model, &c), (k.norm == DIN || k.norm == DIN_NONLINEAR) && k.density < 2200.0);
    }
    // f_cd of LC25/28 under DIN 1045-1: 0.75 x 25 / 1.5 = 12.5 MN/m².
    Clear_Material_Model(&model);
    din_model(8, 4);
    model.concrete[0].density = 1800.0;
    model.concrete[0].lightweight = 1;
    Setup_Stress_Strain(&model, 0);
    EXPECT_NEAR(model.concrete[0].fcd, 12.5, 1e-12);
    EXPECT_DOUBLE_EQ(Given_Or_Norm_Alpha_CC(&model, &model.concrete[0], 0.9), 0.9);
    EXPECT_DOUBLE_EQ(Given_Or_Norm_Alpha_CC(&model, &model.concrete[0], 0.0), 0.75);
    EXPECT_FALSE(Din_Lightweight_Layer(nullptr, &model.concrete[0]));
    EXPECT_FALSE(Din_Lightweight_Layer(&model, nullptr));
}

// Every state the model's switches, class, lightweight flag, density, given
// alpha and annex block allow, against the alpha the clauses give: the old
// DIN 1045 and the Austrian rules 1.0 (global factors, their own
// strengths); otherwise the layer's concrete as the correction decides it
// (a class beyond the table normal C20/25; above 2200 kg/m³ or under the
// bridge codes normal; below 800 lightweight; flagged lightweight; else
// lightweight below 2001), then a given alpha (0.001 and above) as it
// stands; left 0: EN 1992-1-1 the block's alpha_cc or alpha_lcc, EN 1992-2
// the bridges' alpha_cc (0.85 without a block), DIN 1045-1 0.75 for
// lightweight concrete of a current class (9.1.6 (2), parabola-rectangle
// line), else 0.85. The fatigue check's alpha of the corrected layer is the
// same.
TEST_F(MaterialTest, AlphaOverEveryStateOfTheModel)
{
    NAD_EC2 values{};
    Init_NAD_EC2(&values);
    values.alpha_cc = 0.91;
    values.alpha_lcc = 0.77;
    values.alpha_cc_bridges = 0.93;
    NAD_EC2* const block = model.ec2Block;
    ASSERT_NE(block, nullptr);
    auto reference = [&](int code, int ec2, int en2, int bridge, int austrian, int cls, int flag, double density,
                         double given, bool withBlock) {
        if (code == 0 || austrian) return 1.0;
        bool light;
        if (cls > 30 || density > 2200.0 || bridge || en2)
            light = false;
        else if (density < 800.0 || flag)
            light = true;
        else
            light = density < 2001.0;
        if (given >= 0.001) return given;
        if (ec2) return withBlock ? (light ? values.alpha_lcc : values.alpha_cc) : 0.85;
        if (en2) return withBlock ? values.alpha_cc_bridges : 0.85;
        return light && cls >= 5 ? 0.75 : 0.85;
    };
    const int classes[] = {2, 8, 30, 35};
    const double densities[] = {500.0, 800.0, 1500.0, 2000.0, 2000.5, 2001.0, 2100.0, 2200.0, 2200.5, 2400.0};
    const double givens[] = {0.0, 0.0009, 0.001, 0.7};
    int states = 0;
    for (int bits = 0; bits < 32; ++bits)
        for (int cls : classes)
            for (int flag = 0; flag < 2; ++flag)
                for (double density : densities)
                    for (double given : givens)
                        for (int withBlock = 0; withBlock < 2; ++withBlock) {
                            const int code = bits & 1, ec2 = (bits >> 1) & 1, en2 = (bits >> 2) & 1;
                            const int bridge = (bits >> 3) & 1, austrian = (bits >> 4) & 1;
                            Clear_Material_Model(&model);
                            model.code = code;
                            model.ec2Code = ec2;
                            model.ec2BridgeCode = en2;
                            model.bridgeCode = bridge;
                            model.austrianCode = austrian;
                            model.gammaC = 1.5;
                            model.gammaS = 1.15;
                            *block = values;
                            model.ec2Block = withBlock ? block : nullptr;
                            ConcreteLayer& c = model.concrete[0];
                            c.classNo = cls;
                            c.lightweight = flag;
                            c.density = density;
                            c.alphaCC = given;
                            c.n = 2.0;
                            Check_Material_Model(&model);
                            const double want = reference(code, ec2, en2, bridge, austrian, cls, flag, density,
                                                          given, withBlock != 0);
                            const double fatigue = Given_Or_Norm_Alpha_CC(&model, &c, given);
                            model.ec2Block = block;
                            ++states;
                            ASSERT_DOUBLE_EQ(c.alphaCC, want)
                                << "code " << code << " ec2 " << ec2 << " en2 " << en2 << " bridge " << bridge
                                << " austrian " << austrian << " class " << cls << " flag " << flag << " density "
                                << density << " given " << given << " block " << withBlock;
                            if (code != 0 && !austrian) {
                                ASSERT_DOUBLE_EQ(fatigue, want) << "fatigue, class " << cls << " density " << density;
                            }
                        }
    EXPECT_EQ(states, 32 * 4 * 2 * 10 * 4 * 2);
}
