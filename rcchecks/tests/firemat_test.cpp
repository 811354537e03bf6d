// Tests of the material values at elevated temperature against EN 1992-1-2
// Tables 3.1, 3.2a, 3.2b and 6.1N (typed here row by row), the piecewise laws
// of 3.2.3 and 4.2.4.3 and the thermal strains of 3.3.1 and 3.4 by hand.
#include "rcchecks/firemat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// One row per temperature: θ; Table 3.1 siliceous k, ε_c1, ε_cu1, calcareous
// k; Table 6.1N classes 1, 2, 3; Table 3.2a class N hot-rolled f_sy, f_sp,
// E_s, cold-worked f_sy, f_sp, E_s; Table 3.2b class X f_sy, f_sp, E_s.
struct NormRow {
    // Strengths and moduli are fractions of the value at 20 °C, while ec1 and ecu1 are plain
    // strains. Get_Beton_Brandfaktoren returns strains in per mille, so the tests multiply these
    // two columns by 1000.
    double theta, kSil, ec1, ecu1, kCal, hs1, hs2, hs3, hrFsy, hrFsp, hrEs, cwFsy, cwFsp, cwEs, xFsy, xFsp, xEs;
};
// Rows are filled by position, so the column order must match the member order of NormRow. A
// swapped pair would still compile, since every member is a double.
const NormRow kNorm[] = {
    {20, 1.00, .0025, .0200, 1.00, 1.00, 1.00, 1.00, 1.00, 1.00, 1.00, 1.00, 1.00, 1.00, 1.00, 1.00, 1.00},
    {100, 1.00, .0040, .0225, 1.00, 0.90, 0.75, 0.75, 1.00, 1.00, 1.00, 1.00, 0.96, 1.00, 1.00, 1.00, 1.00},
    {200, 0.95, .0055, .0250, 0.97, 0.90, 0.75, 0.70, 1.00, 0.81, 0.90, 1.00, 0.92, 0.87, 1.00, 0.87, 0.95},
    {300, 0.85, .0070, .0275, 0.91, 0.85, 0.75, 0.65, 1.00, 0.61, 0.80, 1.00, 0.81, 0.72, 1.00, 0.74, 0.90},
    {400, 0.75, .0100, .0300, 0.85, 0.75, 0.75, 0.45, 1.00, 0.42, 0.70, 0.94, 0.63, 0.56, 0.90, 0.70, 0.75},
    {500, 0.60, .0150, .0325, 0.74, 0.60, 0.60, 0.30, 0.78, 0.36, 0.60, 0.67, 0.44, 0.40, 0.70, 0.51, 0.60},
    {600, 0.45, .0250, .0350, 0.60, 0.45, 0.45, 0.25, 0.47, 0.18, 0.31, 0.40, 0.26, 0.24, 0.47, 0.18, 0.31},
    {700, 0.30, .0250, .0375, 0.43, 0.30, 0.30, 0.20, 0.23, 0.07, 0.13, 0.12, 0.08, 0.08, 0.23, 0.07, 0.13},
    {800, 0.15, .0250, .0400, 0.27, 0.15, 0.15, 0.15, 0.11, 0.05, 0.09, 0.11, 0.06, 0.06, 0.11, 0.05, 0.09},
    {900, 0.08, .0250, .0425, 0.15, 0.08, 0.08, 0.08, 0.06, 0.04, 0.07, 0.08, 0.05, 0.05, 0.06, 0.04, 0.07},
    {1000, 0.04, .0250, .0450, 0.06, 0.04, 0.04, 0.04, 0.04, 0.02, 0.04, 0.05, 0.03, 0.03, 0.04, 0.02, 0.04},
    {1100, 0.01, .0250, .0475, 0.02, 0.01, 0.01, 0.01, 0.02, 0.01, 0.02, 0.03, 0.02, 0.02, 0.02, 0.01, 0.02},
    {1200, 0.00, 0.0, 0.0, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00},
};

// Second concrete set: k siliceous, k calcareous, ε_c1.
struct SecondSetRow {
    // Both strength columns come before the strain here, unlike NormRow, where ec1 and ecu1 stand
    // between kSil and kCal.
    double theta, kSil, kCal, ec1;
};
const SecondSetRow kSecondSet[] = {
    {20, 1, 1, .0025},      {100, .95, .97, .0035},  {200, .9, .94, .0045},  {300, .85, .91, .006},
    {400, .75, .85, .0075}, {500, .6, .74, .0095},   {600, .45, .6, .0125},  {700, .3, .43, .014},
    {800, .15, .27, .0145}, {900, .08, .15, .015},   {1000, .04, .06, .015}, {1100, .01, .02, .015},
    {1200, 0, 0, 0},
};

// Tolerance for factors of order 1. Strains in per mille are compared with 1e-9 instead, as they
// are a thousand times larger.
const double kEps = 1e-12;

struct Steel {
    // No table holds -9, so an output that the call leaves unwritten fails the comparison instead
    // of passing by chance.
    double fsy = -9, fsp = -9, es = -9, eth = -9;
};

// Requests all four outputs at once. This matters for compression, because the compression curve
// is used only when both strengths are asked for; NullOutputsAreSkipped covers the other case.
Steel steel(double theta, int kind, int lawSet, int compression, int classX)
{
    Steel s;
    Get_Stahl_Brandfaktoren(theta, kind, lawSet, compression, classX, &s.fsy, &s.fsp, &s.es, &s.eth);
    return s;
}

}  // namespace

TEST(FireMaterial, ConcreteColumnsAtTheTableTemperatures)
{
    for (const NormRow& r : kNorm) {
        double kc = -9, kct = -9, ec1 = -9, ecu1 = -9;
        // The temperature comes first here but last in Get_Beton_Festigkeitsfaktor; aggregate,
        // strength class and law set keep the same order in both.
        Get_Beton_Brandfaktoren(r.theta, 0, 0, 0, &kc, &kct, &ec1, &ecu1, nullptr);
        EXPECT_NEAR(kc, r.kSil, kEps) << r.theta;
        EXPECT_NEAR(ec1, 1000.0 * r.ec1, 1e-9) << r.theta;
        EXPECT_NEAR(ecu1, 1000.0 * r.ecu1, 1e-9) << r.theta;
        EXPECT_NEAR(Get_Beton_Festigkeitsfaktor(1, 0, 0, r.theta), r.kCal, kEps) << r.theta;
        // A negative strength class or law set acts like 0, so the calcareous column still
        // applies.
        EXPECT_NEAR(Get_Beton_Festigkeitsfaktor(1, -1, -3, r.theta), r.kCal, kEps) << r.theta;
        // Aggregate 2, lightweight, reads the siliceous strength column.
        EXPECT_NEAR(Get_Beton_Festigkeitsfaktor(2, 0, 0, r.theta), r.kSil, kEps) << r.theta;
        EXPECT_NEAR(Get_Beton_Festigkeitsfaktor(0, 1, 0, r.theta), r.hs1, kEps) << r.theta;
        // A strength class from 1 to 3 overrides the aggregate: calcareous is passed, but at 200
        // °C the result is 0.75 from class 2, not 0.97.
        EXPECT_NEAR(Get_Beton_Festigkeitsfaktor(1, 2, 0, r.theta), r.hs2, kEps) << r.theta;
        EXPECT_NEAR(Get_Beton_Festigkeitsfaktor(0, 3, 0, r.theta), r.hs3, kEps) << r.theta;
        // An unknown class yields zero strength at every table temperature, even at 20 °C, rather
        // than falling back to normal concrete.
        EXPECT_EQ(Get_Beton_Festigkeitsfaktor(0, 4, 0, r.theta), 0.0) << r.theta;
    }
    for (const SecondSetRow& r : kSecondSet) {
        double kc = -9, ec1 = -9, ecu1 = -9;
        // Strength class 3 is passed on purpose: law set 1 ignores it. At 200 °C the expected
        // factor is 0.90 from the second set, not 0.70 from class 3.
        Get_Beton_Brandfaktoren(r.theta, 0, 3, 1, &kc, nullptr, &ec1, &ecu1, nullptr);
        EXPECT_NEAR(kc, r.kSil, kEps) << r.theta;
        EXPECT_NEAR(ec1, 1000.0 * r.ec1, 1e-9) << r.theta;
        // Law set 5 reads the second set just as 1 does; only 2 leads to the piecewise law.
        EXPECT_NEAR(Get_Beton_Festigkeitsfaktor(1, 0, 5, r.theta), r.kCal, kEps) << r.theta;
        // The piecewise law set takes the second set's ε_c1.
        Get_Beton_Brandfaktoren(r.theta, 0, 0, 2, nullptr, nullptr, &ec1, nullptr, nullptr);
        EXPECT_NEAR(ec1, 1000.0 * r.ec1, 1e-9) << r.theta;
    }
}

TEST(FireMaterial, SteelColumnsAtTheTableTemperatures)
{
    for (const NormRow& r : kNorm) {
        // Kind 0 is hot-rolled and 1 cold-worked. The last argument switches to the class X
        // columns.
        Steel hr = steel(r.theta, 0, 0, 0, 0), cw = steel(r.theta, 1, 0, 0, 0), x = steel(r.theta, 0, 0, 0, 1);
        EXPECT_NEAR(hr.fsy, r.hrFsy, kEps) << r.theta;
        EXPECT_NEAR(hr.fsp, r.hrFsp, kEps) << r.theta;
        EXPECT_NEAR(hr.es, r.hrEs, kEps) << r.theta;
        EXPECT_NEAR(cw.fsy, r.cwFsy, kEps) << r.theta;
        EXPECT_NEAR(cw.fsp, r.cwFsp, kEps) << r.theta;
        EXPECT_NEAR(cw.es, r.cwEs, kEps) << r.theta;
        EXPECT_NEAR(x.fsy, r.xFsy, kEps) << r.theta;
        EXPECT_NEAR(x.fsp, r.xFsp, kEps) << r.theta;
        EXPECT_NEAR(x.es, r.xEs, kEps) << r.theta;
        // Positive law sets take f_sy of class N by steel kind even with the X flag.
        Steel xp = steel(r.theta, 5, 1, 0, 1);
        // Kind 5 counts as cold-worked, like 1. At 400 °C this gives f_sy 0.94 from class N, not
        // 0.90 from class X, while f_sp 0.70 and E_s 0.75 stay with class X.
        EXPECT_NEAR(xp.fsy, r.cwFsy, kEps) << r.theta;
        EXPECT_NEAR(xp.fsp, r.xFsp, kEps) << r.theta;
        EXPECT_NEAR(xp.es, r.xEs, kEps) << r.theta;
    }
}

TEST(FireMaterial, ValuesBetweenTheTablePoints)
{
    // Linear between neighbouring rows: 550 lies midway between 500 and 600, so (0.60 + 0.45) / 2
    // = 0.525.
    EXPECT_NEAR(Get_Beton_Festigkeitsfaktor(0, 0, 0, 550), 0.525, kEps);
    EXPECT_NEAR(Get_Beton_Festigkeitsfaktor(1, 0, 0, 550), 0.67, kEps);
    EXPECT_NEAR(Get_Beton_Festigkeitsfaktor(0, 2, 0, 150), 0.75, kEps);
    EXPECT_NEAR(steel(550, 0, 0, 0, 0).fsy, 0.625, kEps);
    EXPECT_NEAR(steel(450, 1, 0, 0, 0).fsy, 0.805, kEps);
    EXPECT_NEAR(steel(650, 0, 0, 0, 1).es, 0.22, kEps);

    // Lookup edges: the first value up to 20.001, segment b up to T_b + 0.001,
    // the last value from 1200.001 on and for any argument off the table.
    EXPECT_EQ(Get_Table_Value(Fire_Kc_Siliceous_1, 20.0005), 1.0);
    EXPECT_EQ(Get_Table_Value(Fire_Kc_Siliceous_1, -300), 1.0);
    // The tight tolerance proves which segment is used: the next one would already give 1 - 0.05 *
    // 0.0005 / 100 = 0.99999975 and fail.
    EXPECT_NEAR(Get_Table_Value(Fire_Kc_Siliceous_1, 100.0005), 1.0, kEps);
    EXPECT_NEAR(Get_Table_Value(Fire_Kc_Siliceous_1, 100.5), 0.99975, kEps);
    // Still on the last segment, which is extended slightly past its end to about -5e-8, hence the
    // wider tolerance.
    EXPECT_NEAR(Get_Table_Value(Fire_Kc_Siliceous_1, 1200.0005), 0.0, 1e-6);
    EXPECT_EQ(Get_Table_Value(Fire_Fsy_X, 1200.001), 0.0);
    EXPECT_EQ(Get_Table_Value(Fire_Fsy_X, 5000), 0.0);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // NaN takes the last value, as does plus infinity, so an invalid temperature gives no strain
    // capacity or strength instead of spreading NaN.
    EXPECT_EQ(Get_Table_Value(Fire_Eps_Cu1, nan), 0.0);
    EXPECT_EQ(Get_Table_Value(Fire_Eps_Cu1, inf), 0.0);
    EXPECT_EQ(Get_Table_Value(Fire_Eps_Cu1, -inf), 0.02);
    EXPECT_EQ(Get_Beton_Festigkeitsfaktor(0, 0, 0, nan), 0.0);
}

TEST(FireMaterial, InverseLookup)
{
    struct Case {
        double k, theta;
    };
    // On the segment from 1.00 to 0.95, 0.96 gives 100 + 100 * 0.04 / 0.05 = 180. The flat start
    // has no unique inverse, so 1.0 gives 20, and so does 0.9995, although interpolation would
    // give 101. Factors outside the table are held at 20 or 1200.
    const Case cases[] = {{0.96, 180}, {1.0, 20}, {1.5, 20}, {0.9995, 20}, {0.95, 200}, {0.525, 550},
                          {0.01, 1100}, {0.005, 1150}, {0.0, 1200}, {-0.5, 1200}};
    for (const Case& c : cases) EXPECT_NEAR(Get_Table_Temperature(Fire_Kc_Siliceous_1, c.k), c.theta, 1e-9) << c.k;
    EXPECT_NEAR(Get_Table_Temperature(Fire_Kc_Calcareous_1, 0.67), 550, 1e-9);
    EXPECT_EQ(Get_Table_Temperature(Fire_Kc_Siliceous_1, std::numeric_limits<double>::quiet_NaN()), 1200.0);
    // Round trip through the strength factor where the table falls.
    for (double theta = 150; theta <= 1150; theta += 50)
        EXPECT_NEAR(Get_Table_Temperature(Fire_Kc_Siliceous_1, Get_Beton_Festigkeitsfaktor(0, 0, 0, theta)), theta,
                    1e-9);
}

TEST(FireMaterial, PiecewiseLaws)
{
    // Strength law set 2 (EN 1992-1-2 Fig. 4.1 class N style law).
    const double set2[][2] = {{20, 1}, {100, 1}, {250, 0.9}, {400, 0.8}, {650, 0.4}, {900, 0}, {1000, 0}};
    // The corners are 100, 400 and 900 °C. Halfway points check each slope: 250 gives 0.9 and 650
    // gives 0.8 * 250 / 500 = 0.4.
    for (const auto& p : set2) {
        EXPECT_NEAR(Get_Beton_Festigkeitsfaktor(0, 0, 2, p[0]), p[1], kEps) << p[0];
        // Neither aggregate nor strength class affects this law.
        EXPECT_NEAR(Get_Beton_Festigkeitsfaktor(1, 3, 2, p[0]), p[1], kEps) << p[0];
    }
    // Tensile factor, every law set.
    const double kct[][2] = {{20, 1}, {100, 1}, {350, 0.5}, {600, 0}, {800, 0}};
    for (const auto& p : kct)
        for (int lawSet : {0, 1, 2}) {
            // Reset for each law set, so that a value left from the previous one cannot pass.
            double v = -9;
            Get_Beton_Brandfaktoren(p[0], 0, 0, lawSet, nullptr, &v, nullptr, nullptr, nullptr);
            EXPECT_NEAR(v, p[1], kEps) << p[0];
        }
    // Steel in compression, class N (EN 1992-1-2 Fig. 4.2a, curve 3) and class X.
    const double curveN[][2] = {{20, 1}, {100, 1}, {250, 0.85}, {400, 0.7}, {450, 0.635}, {500, 0.57},
                                {600, 0.335}, {700, 0.1}, {950, 0.05}, {1200, 0}, {1300, 0}};
    // The X flag is set, yet the class N curve is expected: the flag does not choose the
    // compression curve, only the modulus table. At 450 °C the curve gives 0.7 - 0.13 * 50 / 100 =
    // 0.635.
    for (const auto& p : curveN) {
        Steel s = steel(p[0], 0, 0, 1, 1);
        EXPECT_NEAR(s.fsy, p[1], kEps) << p[0];
        EXPECT_NEAR(s.fsp, p[1], kEps) << p[0];
        // The modulus still comes from the table.
        EXPECT_NEAR(s.es, Get_Table_Value(Fire_Es_X, p[0]), kEps) << p[0];
    }
    const double curveX[][2] = {{100, 1}, {250, 0.85}, {400, 0.7}, {500, 0.46}, {650, 0.10}, {925, 0.05},
                                {1200, 0}, {1250, 0}};
    // The reverse case: X flag clear, class X curve expected, modulus from the cold-worked class N
    // table. At 500 °C the curve gives 0.7 - 0.6 * 100 / 250 = 0.46.
    for (const auto& p : curveX) {
        Steel s = steel(p[0], 1, 1, 1, 0);
        EXPECT_NEAR(s.fsy, p[1], kEps) << p[0];
        EXPECT_NEAR(s.fsp, p[1], kEps) << p[0];
        EXPECT_NEAR(s.es, Get_Table_Value(Fire_Es_N[1], p[0]), kEps) << p[0];
    }
}

TEST(FireMaterial, NullOutputsAreSkipped)
{
    // Compression flag with only the modulus asked: the strengths stay.
    double fsy = -7, fsp = -8, es = -9, eth = -10;
    Get_Stahl_Brandfaktoren(500, 0, 0, 1, 0, nullptr, nullptr, &es, nullptr);
    EXPECT_NEAR(es, 0.6, kEps);
    // The compression curve would give 0.57 at 500 °C, so 0.78 shows that the flag has no effect
    // unless both strengths are requested.
    Get_Stahl_Brandfaktoren(500, 0, 0, 1, 0, &fsy, nullptr, nullptr, nullptr);
    EXPECT_NEAR(fsy, 0.78, kEps);  // one strength output: the table
    EXPECT_EQ(fsp, -8);
    Get_Stahl_Brandfaktoren(500, 0, 0, 0, 0, nullptr, nullptr, nullptr, &eth);
    EXPECT_NEAR(eth, 6.7584, 1e-9);
    // With every output null there is nothing to compare; these two calls pass by returning
    // normally.
    Get_Stahl_Brandfaktoren(500, 0, 0, 1, 0, nullptr, nullptr, nullptr, nullptr);
    Get_Beton_Brandfaktoren(500, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr);
    double kc = -3;
    Get_Beton_Brandfaktoren(500, 0, 0, 0, &kc, nullptr, nullptr, nullptr, nullptr);
    EXPECT_NEAR(kc, 0.6, kEps);
}

TEST(FireMaterial, ThermalStrains)
{
    struct Case {
        int aggregate;
        double theta, expected;
    };
    // Siliceous at 500 °C: -0.18 + 4.5 + 2.875 = 7.195 ‰. The formula reaches about 14.005 at
    // 699.9, so the step down to the constant 14 at 700 is expected. Below 20 °C the strain is
    // zero, as it is for the unknown aggregate 3.
    const Case concrete[] = {
        {0, 19.9, 0}, {0, 20, 0.000184}, {0, 500, 7.195}, {0, 699.9, 1000 * (-1.8e-4 + 9e-6 * 699.9 + 2.3e-11 * std::pow(699.9, 3))},
        {0, 700, 14}, {0, 1200, 14}, {1, 19.9, 0}, {1, 500, 4.630}, {1, 805, 12}, {1, 1100, 12},
        {2, 19.9, 0}, {2, 520, 4.0}, {3, 500, 0},
    };
    for (const Case& c : concrete) {
        double eth = -9;
        Get_Beton_Brandfaktoren(c.theta, c.aggregate, 0, 0, nullptr, nullptr, nullptr, nullptr, &eth);
        EXPECT_NEAR(eth, c.expected, 1e-9) << c.aggregate << " " << c.theta;
    }
    // At 750 °C the formula still applies, 9 + 2.25 - 0.2416 = 11.0084, slightly above the plateau
    // of 11 that lasts until 860. Beyond it the strain rises by 0.02 ‰ per degree, so 1000 gives
    // 11 + 2.8 = 13.8. Below 20 °C it is held at zero, not negative.
    const double steelStrain[][2] = {{20, 0}, {10, 0}, {500, 6.7584}, {750, 11.0084}, {800, 11}, {860, 11},
                                     {1000, 13.8}, {1200, 17.8}};
    for (const auto& p : steelStrain) EXPECT_NEAR(steel(p[0], 0, 0, 0, 0).eth, p[1], 1e-9) << p[0];
}
