// Tests of the concrete values per norm against the strength and deformation
// table of EN 1992-1-1 (Table 3.1, to its rounding) and hand values of the
// DIN 1045-1 rules.
#include "material/matvalues.h"

#include <cmath>

#include "mattest.h"

namespace {

// EN 1992-1-1 Table 3.1, C12/15 to C90/105; strains as magnitudes in per mille.
struct Table31Row {
    // Rows are filled by position, so the order of these fields must match the columns below. The
    // modulus is in GPa, while the functions work in MN/m².
    double fck, fcm, fctm, ecmGPa, ec1, ecu1, ec2, ecu2, n, ec3, ecu3;
};
// Up to fck 50 the strains ecu1, ec2, ecu2, ec3, ecu3 and the exponent are constant; from 55 on
// they change, so the rows cover both branches of the formulas.
const Table31Row kTable31[] = {
    {12, 20, 1.6, 27, 1.8, 3.5, 2.0, 3.5, 2.0, 1.75, 3.5},
    {16, 24, 1.9, 29, 1.9, 3.5, 2.0, 3.5, 2.0, 1.75, 3.5},
    {20, 28, 2.2, 30, 2.0, 3.5, 2.0, 3.5, 2.0, 1.75, 3.5},
    {25, 33, 2.6, 31, 2.1, 3.5, 2.0, 3.5, 2.0, 1.75, 3.5},
    {30, 38, 2.9, 33, 2.2, 3.5, 2.0, 3.5, 2.0, 1.75, 3.5},
    {35, 43, 3.2, 34, 2.25, 3.5, 2.0, 3.5, 2.0, 1.75, 3.5},
    {40, 48, 3.5, 35, 2.3, 3.5, 2.0, 3.5, 2.0, 1.75, 3.5},
    {45, 53, 3.8, 36, 2.4, 3.5, 2.0, 3.5, 2.0, 1.75, 3.5},
    {50, 58, 4.1, 37, 2.45, 3.5, 2.0, 3.5, 2.0, 1.75, 3.5},
    {55, 63, 4.2, 38, 2.5, 3.2, 2.2, 3.1, 1.75, 1.8, 3.1},
    {60, 68, 4.4, 39, 2.6, 3.0, 2.3, 2.9, 1.6, 1.9, 2.9},
    {70, 78, 4.6, 41, 2.7, 2.8, 2.4, 2.7, 1.45, 2.0, 2.7},
    {80, 88, 4.8, 42, 2.8, 2.8, 2.5, 2.6, 1.4, 2.2, 2.6},
    {90, 98, 5.0, 44, 2.8, 2.8, 2.6, 2.6, 1.4, 2.3, 2.6},
};

}  // namespace

// Runs each table row through code 4 with class number 30, the user class, so that fck decides the
// values and not a stored class.
TEST(MaterialValues, Ec2FormulasMatchTable31)
{
    // Half a unit of the table's last digit, and a little for the rows given
    // to 0.05.
    const double strainTol = 0.051, fctmTol = 0.051;
    for (const Table31Row& r : kTable31) {
        SCOPED_TRACE(r.fck);
        EXPECT_DOUBLE_EQ(Calc_Fcm(4, r.fck, 2200), r.fcm);
        EXPECT_NEAR(Calc_Fctm(4, 30, r.fck, 2200, 0), r.fctm, fctmTol);
        // Dividing by 1000 turns MN/m² into GPa. For fck 90 the formula gives 22 * 9.8^0.3 = 43.6,
        // printed as 44 in the table, hence the tolerance of 0.5.
        EXPECT_NEAR(Calc_Ecm(4, 30, r.fck, 2200, nullptr) / 1000.0, r.ecmGPa, 0.5);
        double cu = 0;
        // The strain functions return the first strain and write the ultimate strain through the
        // pointer, both negative in compression. Each call overwrites cu, so its check must come
        // before the next call.
        EXPECT_NEAR(-Get_Eps_C1(4, 30, r.fck, 2200, &cu), r.ec1, strainTol);
        EXPECT_NEAR(-cu, r.ecu1, strainTol);
        EXPECT_NEAR(-Get_Eps_C2(4, 30, r.fck, 2200, &cu), r.ec2, strainTol);
        EXPECT_NEAR(-cu, r.ecu2, strainTol);
        EXPECT_NEAR(Get_Exponent_N(4, 30, r.fck), r.n, strainTol);
        EXPECT_NEAR(-Get_Eps_C3(4, 30, r.fck, 2200, &cu), r.ec3, strainTol);
        EXPECT_NEAR(-cu, r.ecu3, strainTol);
    }
}

TEST(MaterialValues, HandValues)
{
    double e0 = 0;
    // The base 3.3 is fcm / 10 with fcm = 25 + 8. The last argument receives the modulus at the
    // origin, 1.05 times Ecm here, and may be null.
    EXPECT_NEAR(Calc_Ecm(4, 8, 25, 2200, &e0), 22000.0 * std::pow(3.3, 0.3), 1e-9);
    EXPECT_NEAR(Calc_Ecm(4, 8, 25, 2200, nullptr), 31475.806, 1e-3);
    EXPECT_NEAR(e0, 1.05 * 31475.806, 2e-3);
    // Code 1 reduces the origin modulus by alpha_i = 0.8 + 33 / 440 = 0.875: 9500 * 33^(1/3) =
    // 30471.6, times 0.875 = 26662.6.
    EXPECT_NEAR(Calc_Ecm(1, 8, 25, 2200, &e0), 26662.63, 1e-2);
    EXPECT_NEAR(e0, 9500.0 * std::cbrt(33.0), 1e-9);
    EXPECT_DOUBLE_EQ(Calc_Ecm(0, 2, 28, 2200, &e0), 34000.0);
    // Class 7 has no modulus under code 0 and yields 0, whatever fck is passed.
    EXPECT_DOUBLE_EQ(Calc_Ecm(0, 7, 28, 2200, &e0), 0.0);
    EXPECT_DOUBLE_EQ(Calc_Ecm(3, 24, 27.8, 2200, nullptr), 32000.0);

    double cu = 0;
    EXPECT_NEAR(Get_Eps_C2(4, 16, 70, 2200, &cu), -(2.0 + 0.085 * std::pow(20.0, 0.53)), 1e-12);
    EXPECT_NEAR(Get_Eps_C2(4, 16, 70, 2200, &cu), -2.41588, 1e-5);
    // 2.6 + 35 * ((90 - 70) / 100)^4 = 2.6 + 0.056 = 2.656.
    EXPECT_NEAR(cu, -2.656, 1e-12);
    EXPECT_DOUBLE_EQ(Get_Eps_C2(1, 14, 55, 2200, &cu), -2.03);
    EXPECT_DOUBLE_EQ(cu, -3.1);
    EXPECT_DOUBLE_EQ(Get_Eps_C3(1, 14, 55, 2200, &cu), -1.35);
    EXPECT_DOUBLE_EQ(cu, -3.1);
    EXPECT_DOUBLE_EQ(Get_Exponent_N(1, 15, 60), 1.9);
    // Same class and strength as the line before, but code 4 computes the exponent: 0.3 is (90 -
    // 60) / 100.
    EXPECT_NEAR(Get_Exponent_N(4, 15, 60), 1.4 + 23.4 * std::pow(0.3, 4), 1e-12);
    EXPECT_NEAR(Get_Exponent_N(4, 15, 60), 1.58954, 1e-5);
    // The bracket is the density factor for lightweight concrete, 0.4 + 0.6 * 1800 / 2200 = 0.891.
    EXPECT_NEAR(Calc_Fctm(4, 7, 20, 1800, 0), 0.3 * std::pow(20.0, 2.0 / 3.0) * (0.4 + 0.6 * 1800 / 2200), 1e-12);
    // At density 1800 the supplement to fck is 6 for strength 16 and 5 for strength 12, not the 8
    // of normal concrete.
    EXPECT_DOUBLE_EQ(Calc_Fcm(4, 16, 1800), 22.0);
    EXPECT_DOUBLE_EQ(Calc_Fcm(4, 12, 1800), 17.0);
    EXPECT_DOUBLE_EQ(Calc_Fcm(0, 25, 2200), 30.0);
    EXPECT_DOUBLE_EQ(Calc_Fcm(1, 10, 2200), 10.0);
    // The result rests on 35, not on the fck of 28 that is passed. The last argument is a
    // fallback, returned unchanged for class 9 in the next line.
    EXPECT_NEAR(Calc_Fctm(0, 2, 28, 2200, 9.0), 0.25 * std::pow(35.0, 2.0 / 3.0), 1e-12);
    EXPECT_DOUBLE_EQ(Calc_Fctm(0, 9, 30, 2200, 9.0), 9.0);
    // Lightweight EC2 concrete: the strains of the nonlinear law from fcm/Ecm.
    double fcm = Calc_Fcm(4, 30, 1800), ecm = Calc_Ecm(4, 9, 30, 1800, nullptr);
    EXPECT_NEAR(ecm, 22000.0 * std::pow(3.8, 0.3) * std::pow(1800.0 / 2200.0, 2), 1e-9);
    EXPECT_NEAR(Get_Eps_C1(4, 9, 30, 1800, &cu), -1000.0 * fcm / ecm, 1e-12);
    // Peak and ultimate strain coincide, so this curve has no part beyond its peak.
    EXPECT_DOUBLE_EQ(cu, -1000.0 * fcm / ecm);
}

TEST(MaterialValues, UserClassSearch)
{
    // fck 27 takes C30/37 (the first class whose fck + 0.1 exceeds 27).
    double cu = 0;
    EXPECT_DOUBLE_EQ(Get_Eps_C1(1, 30, 27, 2200, &cu), -2.3);
    EXPECT_DOUBLE_EQ(Get_Eps_C1(1, 30, 25, 2200, &cu), -2.2);  // exact C25/30
    EXPECT_DOUBLE_EQ(Get_Exponent_N(1, 30, 58), 1.9);          // C60/75
    EXPECT_DOUBLE_EQ(Get_Exponent_N(1, 30, 120), 2.0);         // nothing fits: default
    EXPECT_DOUBLE_EQ(Get_Eps_C2(1, 30, 120, 2200, &cu), -2.0);
    EXPECT_DOUBLE_EQ(cu, -3.5);
    // Indices count from 0, so C30/37 is number 4 after 12, 16, 20 and 25. When no class fits, the
    // search returns 24, and the strain and exponent functions then use their defaults.
    EXPECT_EQ(Find_Klasse_Index(27.0), 4);
    EXPECT_EQ(Find_Klasse_Index(120.0), 24);
    EXPECT_EQ(Find_Altklasse_Index(35.0), 2);
    // The margin of 0.1 applies here too: 35.1 exceeds 35.05 but not 35.2, which moves on to the
    // next class.
    EXPECT_EQ(Find_Altklasse_Index(35.05), 2);
    EXPECT_EQ(Find_Altklasse_Index(35.2), 3);
    EXPECT_EQ(Find_Altklasse_Index(80.0), 4);
    // Lightweight DIN 1045-1: the smaller magnitude of epsCu2 and 3.5 eta1.
    Get_Eps_C2(1, 9, 30, 1100, &cu);
    // 1100 / 2200 = 0.5 gives a density factor of 0.7 and thus -2.45 instead of -3.5.
    EXPECT_NEAR(cu, -3.5 * (0.4 + 0.6 * 0.5), 1e-12);
}

TEST(MaterialValues, FactorsAndConstants)
{
    EXPECT_NEAR(Get_Alpha_I(1, 38.0), 0.8 + 38.0 / 440.0, 1e-15);
    // 0.8 + 98 / 440 would be 1.023; the factor is capped at 1.
    EXPECT_DOUBLE_EQ(Get_Alpha_I(1, 98.0), 1.0);
    EXPECT_DOUBLE_EQ(Get_Alpha_I(4, 38.0), 1.0 / 1.05);
    // k = max(1/alpha_i, E0 |eps_c1| / fcm) with E0 = Ecm / alpha_i.
    double ai = 0.8 + 38.0 / 440.0;
    // The second term governs: 31928 * 0.0023 / 38 = 1.93 against 1 / alpha_i = 1.13.
    EXPECT_NEAR(Calc_Concrete_Factor(1, 38.0, 28300.0, -2.3), 28300.0 / ai * 0.0023 / 38.0, 1e-12);
    EXPECT_NEAR(Calc_Concrete_Factor(4, 38.0, 33000.0, -2.2), 1.05 * 33000.0 * 0.0022 / 38.0, 1e-12);
    EXPECT_DOUBLE_EQ(Calc_Concrete_Factor(0, 38.0, 1000.0, -2.0), 1.0);
    EXPECT_NEAR(Get_Schubfaktor_Beton(9, 27.0), 0.27, 1e-12);
    // Class 24 gives 0.27 although a hundredth of 27.8 would be 0.278.
    EXPECT_DOUBLE_EQ(Get_Schubfaktor_Beton(24, 27.8), 0.27);
    // The same value as the tensile strength that Calc_Fctm gives for class 2 under code 0.
    EXPECT_NEAR(Get_Code_Constant(0, 0), 0.25 * std::pow(35.0, 2.0 / 3.0), 1e-15);
    EXPECT_DOUBLE_EQ(Get_Code_Constant(1, 1), 2.5);
    EXPECT_DOUBLE_EQ(Get_Code_Constant(4, 0), 3.0);
    EXPECT_NEAR(Calc_Ec0(4, 9, 30, 2200), 23100.0 * std::pow(3.8, 0.3), 1e-9);
    EXPECT_DOUBLE_EQ(Calc_Ec0(0, 1, 20, 2200), 30000.0);
}

TEST_F(MaterialTest, LimitRatioByClass)
{
    din_model(9, 4);
    // din_model sets the class but not the strength, which the bridge limits below depend on.
    model.concrete[0].fck = 30.0;
    EXPECT_DOUBLE_EQ(Limit_Ratio_By_Class(&model, 0.5), 0.45);
    EXPECT_DOUBLE_EQ(Limit_Ratio_By_Class(&model, 0.3), 0.3);
    // A ratio of 0 counts as not given and yields the limit itself; other values are only cut down
    // to it, as 0.5 is to 0.45 while 0.3 stays.
    EXPECT_DOUBLE_EQ(Limit_Ratio_By_Class(&model, 0.0), 0.45);
    model.concrete[0].lightweight = 1;
    EXPECT_DOUBLE_EQ(Limit_Ratio_By_Class(&model, 0.0), 0.35);
    model.ec2BridgeCode = 1;
    // Cleared so that 0.30 is the bridge limit for normal concrete; at fck 60 it drops to 0.23.
    model.concrete[0].lightweight = 0;
    EXPECT_DOUBLE_EQ(Limit_Ratio_By_Class(&model, 0.5), 0.30);
    model.concrete[0].fck = 60.0;
    EXPECT_DOUBLE_EQ(Limit_Ratio_By_Class(&model, 0.5), 0.23);
    model.code = 0;
    // Under code 0 the ratio passes through unlimited, even with the bridge switch still set.
    EXPECT_DOUBLE_EQ(Limit_Ratio_By_Class(&model, 0.5), 0.5);
}
