// Tests of the fire curves and the thermal properties of concrete against the
// formulas of EN 1991-1-2 (3.4)-(3.6) and EN 1992-1-2 3.3.2, 3.3.3 evaluated
// by hand.
#include "rcchecks/firecurve.h"

#include <gtest/gtest.h>

namespace {

struct CurvePoint {
    int32_t curve;
    double t, expected;
};

}  // namespace

TEST(FireCurve, GasTemperaturesAfterTheNorm)
{
    const CurvePoint points[] = {
        // Standard curve 20 + 345 log10(8t + 1).
        {FIRE_STANDARD, 0, 20},        {FIRE_STANDARD, 5, 576.41},    {FIRE_STANDARD, 10, 678.43},
        {FIRE_STANDARD, 30, 841.80},   {FIRE_STANDARD, 60, 945.34},   {FIRE_STANDARD, 90, 1005.99},
        {FIRE_STANDARD, 120, 1049.04}, {FIRE_STANDARD, 240, 1152.82}, {7, 30, 841.80}, {-1, 60, 945.34},
        // External fire curve.
        {FIRE_EXTERNAL, 0, 20}, {FIRE_EXTERNAL, 5, 588.46}, {FIRE_EXTERNAL, 30, 679.97},
        // Hydrocarbon curve.
        {FIRE_HYDROCARBON, 0, 20}, {FIRE_HYDROCARBON, 1, 743.14}, {FIRE_HYDROCARBON, 5, 947.71},
        {FIRE_HYDROCARBON, 10, 1033.93}, {FIRE_HYDROCARBON, 30, 1097.66},
        // Tunnel curve: rise, hold, cooling to ambient at 140 min, then ambient.
        {FIRE_TUNNEL, 0, 20}, {FIRE_TUNNEL, 2.5, 620}, {FIRE_TUNNEL, 5, 1220}, {FIRE_TUNNEL, 29.9, 1220},
        {FIRE_TUNNEL, 30, 1220}, {FIRE_TUNNEL, 85, 620}, {FIRE_TUNNEL, 140, 20}, {FIRE_TUNNEL, 150, 20},
        {FIRE_TUNNEL, 300, 20},
    };
    for (const CurvePoint& p : points)
        EXPECT_NEAR(Get_Fire_Gas_Temperature(p.curve, 20.0, p.t), p.expected, 0.005)
            << "curve " << p.curve << " t " << p.t;
    // The initial temperature shifts every curve.
    EXPECT_NEAR(Get_Fire_Gas_Temperature(FIRE_STANDARD, 0.0, 30), 821.80, 0.005);
    EXPECT_DOUBLE_EQ(Get_Fire_Gas_Temperature(FIRE_TUNNEL, 10.0, 200), 10.0);
}

TEST(FireCurve, SpecificHeatAfterTheNorm)
{
    struct Case {
        int32_t aggregate, variant;
        double theta, u, expected;
    };
    const Case cases[] = {
        {0, 0, 20, 1.5, 900}, {1, 0, 100, 1.5, 900},
        // Dry concrete.
        {0, 0, 150, 0, 950}, {0, 0, 200, 0, 1000}, {0, 0, 300, 0, 1050}, {0, 0, 400, 0, 1100},
        {0, 0, 1300, 0, 1100}, {1, 0, 800, 0, 1100},
        // Moisture peak at 115 °C, linear down to 1000 at 200 °C.
        {0, 0, 110, 1.5, 1470}, {0, 0, 115, 1.5, 1470}, {0, 0, 150, 1.5, 1276.47}, {0, 0, 200, 1.5, 1000},
        {0, 0, 110, 3.0, 2020}, {0, 0, 115, 3.0, 2020}, {0, 0, 150, 3.0, 1600.00},
        {1, 0, 110, 0.5, 1090},
        // Lightweight and unknown aggregate.
        {2, 0, 20, 1.5, 840}, {2, 1, 600, 1.5, 840}, {3, 0, 300, 1.5, 0},
        // Variant: 900 + 80 h - 4 h², h = θ/120.
        {0, 1, 20, 1.5, 900}, {0, 1, 100, 1.5, 963.89}, {0, 1, 200, 1.5, 1022.22}, {0, 1, 500, 1.5, 1163.89},
        {0, 1, 200, 0, 1022.22},
        // Variant peak 900 + 487.5 u just above 100 °C.
        {1, 1, 100.0001, 1.5, 1631.25},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Get_Concrete_Specific_Heat(c.aggregate, c.variant, c.theta, c.u), c.expected, 0.005)
            << "aggregate " << c.aggregate << " variant " << c.variant << " theta " << c.theta << " u " << c.u;
}

TEST(FireCurve, ConductivityAfterTheNorm)
{
    struct Case {
        int32_t aggregate, limit, variant;
        double theta1, theta2;
        int32_t mode;
        double factor, expected;
    };
    const Case cases[] = {
        // Lower and upper limit by factor 0 / 1, and by mode 1 and the flag.
        {0, 0, 0, 20, 20, 0, 0.0, 1.333028}, {0, 0, 0, 20, 20, 0, 1.0, 1.951408},
        {0, 0, 0, 20, 20, 1, 0.7, 1.333028}, {1, 1, 0, 20, 20, 1, 0.0, 1.951408},
        {0, 0, 0, 500, 500, 0, 0.0, 0.8225}, {0, 1, 0, 500, 500, 1, 0.0, 1.0420},
        {0, 0, 0, 1000, 1000, 0, 0.0, 0.5700}, {0, 1, 0, 1000, 1000, 1, 0.0, 0.6190},
        {0, 0, 0, 1300, 1300, 0, 0.0, 0.5488}, {0, 0, 0, 1300, 1300, 0, 1.0, 0.5996},
        {0, 0, 0, 500, 500, 0, 0.5, 0.93225},
        // Mean of two temperatures; both above the cap give the value at 1200.
        {0, 0, 0, 20, 500, 0, 0.0, 1.077764}, {0, 0, 0, 1300, 1250, 0, 0.0, 0.5488},
        // Lightweight concrete, any variant.
        {2, 0, 0, 400, 400, 0, 0.0, 0.75}, {2, 1, 1, 900, 900, 1, 0.0, 0.5},
        // Variant laws in θ/120.
        {0, 0, 1, 600, 600, 0, 0.0, 1.1}, {1, 0, 1, 600, 600, 0, 0.0, 1.0}, {3, 0, 1, 600, 600, 0, 0.0, 0.0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Get_Concrete_Conductivity(c.aggregate, c.limit, c.variant, c.theta1, c.theta2, c.mode, c.factor),
                    c.expected, 5e-7)
            << "aggregate " << c.aggregate << " theta " << c.theta1 << "/" << c.theta2 << " mode " << c.mode;
}

TEST(FireCurve, ConvectionCoefficientDefaults)
{
    EXPECT_DOUBLE_EQ(Get_Convection_Coefficient(0.0, FIRE_STANDARD), 25.0);
    EXPECT_DOUBLE_EQ(Get_Convection_Coefficient(0.09, FIRE_HYDROCARBON), 50.0);
    EXPECT_DOUBLE_EQ(Get_Convection_Coefficient(0.0, FIRE_TUNNEL), 25.0);
    EXPECT_DOUBLE_EQ(Get_Convection_Coefficient(0.1, FIRE_HYDROCARBON), 0.1);
    EXPECT_DOUBLE_EQ(Get_Convection_Coefficient(35.0, FIRE_STANDARD), 35.0);
}
