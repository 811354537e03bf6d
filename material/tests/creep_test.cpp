// Tests of creep and shrinkage against the formulas of EN 1992-1-1 Annex B
// and 3.1.4 evaluated by hand, and the bytes of the derivation texts.
#include "material/creep.h"

#include <cmath>
#include <string>

#include "base/tests/scratch_stream.h"
#include "mattest.h"

// Each test first selects a rule set with Set_Creep_Code, because the selection persists between
// calls and decides which formulas the next results follow. The arguments here are RH 50 %, cement
// group 2, h0 200 mm, loading age 28 d, end age 25550 d and fcm 38; the null stream means that no
// derivation text is wanted.
TEST_F(MaterialTest, CreepCoefficientEc2)
{
    Set_Creep_Code(4);
    EXPECT_NEAR(Calc_Kriechzahl(50, 2, 200, 28, 25550, 38, nullptr), 2.34600, 5e-6);
    // Below fcm 35 this rule set takes the alpha factors as 1: 1.85499 x 3.16734 x 0.48845 x
    // 0.99362 = 2.85153.
    EXPECT_NEAR(Calc_Kriechzahl(50, 2, 200, 28, 25550, 28, nullptr), 2.85153, 5e-6);
    // Ages beyond the end of life count as 25550 days.
    EXPECT_DOUBLE_EQ(Calc_Kriechzahl(50, 2, 200, 28, 90000, 38, nullptr),
                     Calc_Kriechzahl(50, 2, 200, 28, 25550, 38, nullptr));
    // h0 and fcm both stand in denominators, so a zero in either must give 0 and not infinity.
    EXPECT_DOUBLE_EQ(Calc_Kriechzahl(50, 2, 0, 28, 25550, 38, nullptr), 0.0);
    EXPECT_DOUBLE_EQ(Calc_Kriechzahl(50, 2, 200, 28, 25550, 0, nullptr), 0.0);
    // Loaded at the end: no creep yet.
    EXPECT_DOUBLE_EQ(Calc_Kriechzahl(50, 2, 200, 100, 100, 38, nullptr), 0.0);
    // Cement group R: t0,eff = t0 (9/(2 + t0^1.2) + 1) for alpha = 1.
    double t0eff = 7.0 * (9.0 / (2.0 + std::pow(7.0, 1.2)) + 1.0);
    double a1 = std::pow(35.0 / 38.0, 0.7), a2 = std::pow(35.0 / 38.0, 0.2), a3 = std::sqrt(35.0 / 38.0);
    double phiRH = (1.0 + 0.3 * a1 / (0.1 * std::cbrt(300.0))) * a2;
    // The cap does not govern here: about 709 against 1440.
    double betaH = std::fmin(1.5 * (1.0 + std::pow(0.84, 18)) * 300.0 + 250.0 * a3, 1500.0 * a3);
    // The duration 993 = 1000 - 7 uses the real loading age; the adjusted age of about 12.1 days
    // enters only the age factor below.
    double betaC = std::pow(993.0 / (betaH + 993.0), 0.3);
    double expected = phiRH * 16.76 / std::sqrt(38.0) / (0.1 + std::pow(t0eff, 0.2)) * betaC;
    EXPECT_NEAR(Calc_Kriechzahl(70, 3, 300, 7, 1000, 38, nullptr), expected, 1e-12);
}

TEST_F(MaterialTest, ShrinkageEc2)
{
    Set_Creep_Code(21);
    // Shortening is negative and in per mille: autogenous 0.0500 plus drying 0.4822 x 0.9956 x
    // 0.85 = 0.4081 gives 0.4581.
    EXPECT_NEAR(Calc_Schwindmass_Wert(50, 2, 200, 0, 25550, 38, 30, nullptr), -0.45810, 5e-6);
    // Without a thickness the whole result is 0, including the autogenous part, which does not
    // depend on h0.
    EXPECT_DOUBLE_EQ(Calc_Schwindmass_Wert(50, 2, 0, 0, 25550, 38, 30, nullptr), 0.0);
    // h0 above 500 mm: kh = 0.70; autogenous part only at ts = t.
    double eca = 2.5 * 20.0 * 1e-3 * (1.0 - std::exp(-0.2 * std::sqrt(365.0)));
    // This function takes the cement group first and the stream second, unlike
    // Calc_Schwindmass_Wert.
    EXPECT_NEAR(Calc_Schwindmass(2, nullptr, 50, 600, 365, 365, 38, 30), -eca, 1e-12);
    double ecd0 = 0.85 * (220 + 110 * 6) * std::exp(-0.11 * 3.8) * 1e-6 * 1.55 * (1 - 0.8 * 0.8 * 0.8);
    double betaDs = 365.0 / (365.0 + 0.04 * std::sqrt(600.0 * 600.0 * 600.0));
    // Group 5 uses the coefficients 6 and 0.11. The factor 1000 turns the drying strain into per
    // mille; eca is already in that unit.
    EXPECT_NEAR(Calc_Schwindmass(5, nullptr, 80, 600, 0, 365, 38, 30),
                -eca - 1000.0 * ecd0 * betaDs * 0.70, 1e-12);
}

TEST_F(MaterialTest, OlderRulesAndStrengthDevelopment)
{
    Set_Creep_Code(1);
    EXPECT_DOUBLE_EQ(Calc_Beta_CC(2, 28), 1.0);
    // At 7 days sqrt(28/7) = 2, hence the exponent 1 - 2. The same group 0 takes 0.2 here and 0.38
    // under code 4.
    EXPECT_NEAR(Calc_Beta_CC(0, 7), std::exp(0.2 * (1.0 - 2.0)), 1e-15);
    Set_Creep_Code(4);
    EXPECT_DOUBLE_EQ(Calc_Beta_CC(2, 28), 1.0);
    EXPECT_NEAR(Calc_Beta_CC(0, 7), std::exp(0.38 * (1.0 - 2.0)), 1e-15);
    // Age 0 would divide by zero in sqrt(28/t), so it must answer 0.
    EXPECT_DOUBLE_EQ(Calc_Beta_CC(0, 0), 0.0);

    // Older shrinkage rules, group N, RH 50, h0 200, 1000 days, fcm 38.
    Set_Creep_Code(1);
    double betaAs = 1.0 - std::exp(-0.2 * std::sqrt(1000.0));
    double eca = 700.0 * std::pow(38.0 / 98.0, 2.5) * 1e-6 * betaAs;
    // For RH 50, 0.875 = 1 - 0.5^3; for h0 200, 350 x (200/100)^2 = 350 x 4.
    double ecd = (220 + 440) * std::exp(-0.12 * 3.8) * 1e-6 * 1.55 * 0.875 * std::sqrt(1000.0 / (350.0 * 4.0 + 1000.0));
    EXPECT_NEAR(Calc_Schwindmass(2, nullptr, 50, 200, 0, 1000, 38, 30), -1000.0 * (eca + ecd), 1e-12);
    // Older creep rules keep the alpha factors below fcm 35.
    double a1 = std::pow(35.0 / 28.0, 0.7), a2 = std::pow(35.0 / 28.0, 0.2), a3 = std::sqrt(35.0 / 28.0);
    double phiRH = (1.0 + 0.5 * a1 / (0.1 * std::cbrt(200.0))) * a2;
    double betaH = std::fmin(1.5 * (1.0 + std::pow(0.6, 18)) * 200.0 + 250.0 * a3, 1500.0 * a3);
    double phi = phiRH * 16.76 / std::sqrt(28.0) / (0.1 + std::pow(28.0, 0.2)) *
                 std::pow(25522.0 / (betaH + 25522.0), 0.3);
    // Same input as the 2.85153 case under code 4, but here 35/28 = 1.25 raises the factors above
    // 1.
    EXPECT_NEAR(Calc_Kriechzahl(50, 2, 200, 28, 25550, 28, nullptr), phi, 1e-12);
    EXPECT_STREQ(Get_Cement_Class_Name(3), "42.5 R");
}

TEST_F(MaterialTest, DerivationTexts)
{
    Set_Creep_Code(4);
    basetest::Scratch doc;
    Calc_Schwindmass_Wert(50, 2, 200, 0, 25550, 38, 30, doc.f);
    std::string text = doc.all();
    // Expected bytes written out in code page 850.
    const std::string dot = "\xCE/.\xCEr";
    // A hex escape swallows every hex digit after it, so a changed text that puts one there needs
    // a split literal.
    const std::string head = "\xCE_Schwindma\xE1\xCEr: \xBE\xCE\\cs\xCEr = -(\xBE\xCE\\cas\xCEr+\xBE\xCE\\cds\xCEr) = -0.458\x89  wobei\n";
    EXPECT_NE(text.find(head), std::string::npos) << text;
    const std::string autogenous = "  autogenes Schwinden: \xBE\xCE\\cas\xCEr = \xBE\xCE\\cas,0\xCEr" + dot +
                                   "\xBB\xCE\\as\xCEr = 0.050\x89  mit  \xBE\xCE\\cas,0\xCEr = 2.5" + dot +
                                   "(f\xCE\\ck\xCEr-10) = 0.050\x89, \xBB\xCE\\as\xCEr = 1-e\xCE/-0.2" + dot +
                                   "\xCE/t\xCE/1/2\xCEr = 1.000\n";
    EXPECT_NE(text.find(autogenous), std::string::npos) << text;
    // The text gives h0 in cm, although the argument 200 is in mm.
    const std::string kh = "    k\xCE\\h\xCEr = 0.85 f\x81r h\xCE\\0\xCEr = 20.0 cm, \xBA\xCE\\ds1\xCEr = 4.0 und \xBA\xCE\\ds2\xCEr = 0.12 f\x81r Zementgruppe N,\n";
    EXPECT_NE(text.find(kh), std::string::npos) << text;
    const std::string tail = "RH = 50%, \xBB\xCE\\ds\xCEr = \xA3t/(\xA3t+0.04" + dot +
                             "(h\xCE\\0\xCEr\xCE/3\xCEr)\xCE/1/2\xCEr) = 0.996, \xA3t = t-t\xCE\\s\xCEr = 25550 d\n";
    EXPECT_NE(text.find(tail), std::string::npos) << text;

    // A fresh stream keeps the shrinkage text from satisfying the searches for creep text.
    basetest::Scratch creep;
    Calc_Kriechzahl(50, 2, 200, 28, 1000, 38, creep.f);
    std::string c = creep.all();
    // The end age of 1000 days is printed in hours, 1000 x 24, while the duration below stays in
    // days: 1000 - 28 = 972.
    EXPECT_NE(c.find("\xCE_Kriechzahl\xCEr zum Zeitpunkt t = 24000 h: \xDA\xCE\\t\xCEr = \xDA\xCE\\0\xCEr" + dot),
              std::string::npos) << c;
    EXPECT_NE(c.find(" d \xF2 0.5 d,\n"), std::string::npos) << c;
    EXPECT_NE(c.find("  \xA3t = t-t\xCE\\0\xCEr = 972 d, \xBB\xCE\\H\xCEr = 150"), std::string::npos) << c;
    EXPECT_NE(c.find(" \xF3 1500"), std::string::npos) << c;
}
