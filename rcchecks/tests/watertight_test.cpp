// Water-tightness: the compression zone of a cracked plate strip by hand,
// the growth of the tension layer, the edge cases of the check and the
// driver's slots and depths.
#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "rcchecks/tests/crackedsection.h"
#include "rcchecks/tests/cracktest.h"
#include "rcchecks/watertight.h"

namespace {

// Cracked strip b 100, d 25, d_2 5, n = E_s / E_cm: depth x (cm) from
// b x²/2 + n A_s2 (x - d_2) = n A_s1 (d - x).
double hand_x(double as1, double as2)
{
    double n = 200000.0 / 28309.0, a = 50.0, b = n * (as1 + as2), c = -n * (as1 * 25.0 + as2 * 5.0);
    return (-b + std::sqrt(b * b - 4.0 * a * c)) / (2.0 * a);
}

class WaterTest : public CrackTest {
protected:
    std::unique_ptr<DesignPointRecord> point = std::make_unique<DesignPointRecord>();
    std::vector<DesignForceRow> rows;
    WaterTightnessRecord wr{};

    void SetUp() override
    {
        CrackTest::SetUp();
        DesignPointRecord& p = *point;
        Set_Plate_Strip(p);
        p.material = model;
        p.waterEnable = 2;
        p.waterMode = 1;
        p.waterIncreaseMode = 1;
        p.waterUncrackedCheck = 1;
        p.waterFactor1 = p.waterFactor2 = 1.0;
        p.minCompressionZone = 50.0;
        Init_Dichtigkeit_Data(&wr);
        wr.width = 100.0;
        wr.thickness = 30.0;
        wr.axisTop = wr.axisBottom = 5.0;
        wr.material = &model;
        wr.designFlag = 1;
        wr.requiredZone = 50.0;
    }
    void add_row(double N, double M) { Add_Load_Row(rows, point->waterLoads, N, M); }
    void load(double N, double M, double as1, double as2)
    {
        wr.normalForce = N;
        wr.moment = M;
        wr.as1 = as1;
        wr.as2 = as2;
    }
};

TEST_F(WaterTest, CheckRaisesTheTensionLayerUntilTheZoneIsDeepEnough)
{
    load(0.0, 22.36, 3.93, 3.93);
    ASSERT_EQ(Calc_Dichtigkeitsnachweis(1, &wr), 0);
    EXPECT_NEAR(wr.firstZoneDepth, 35.64, 35.64 * 0.005);
    EXPECT_GE(wr.as1, 8.85);
    EXPECT_LE(wr.as1, 9.74);
    EXPECT_EQ(wr.as2, 3.93);
    EXPECT_GE(wr.zoneDepth, 50.0);
    EXPECT_NEAR(wr.zoneDepth, 10.0 * hand_x(wr.as1, wr.as2), 10.0 * hand_x(wr.as1, wr.as2) * 0.005);
    EXPECT_GT(wr.bottomStrain, 0.0);
    EXPECT_LT(wr.topStrain, 0.0);
}

TEST_F(WaterTest, CheckEdgeCases)
{
    // No requirement: holds, x 0.
    wr.requiredZone = 0.0;
    load(0.0, 22.36, 3.93, 3.93);
    EXPECT_EQ(Calc_Dichtigkeitsnachweis(1, &wr), 0);
    EXPECT_EQ(wr.zoneDepth, 0.0);
    EXPECT_EQ(wr.as1, 3.93);

    // No load: x -1, holds.
    wr.requiredZone = 50.0;
    load(0.0, 0.0, 3.93, 3.93);
    EXPECT_EQ(Calc_Dichtigkeitsnachweis(1, &wr), 0);
    EXPECT_EQ(wr.zoneDepth, -1.0);

    // Fully compressed: x = 10 h; a requirement above h is capped.
    wr.requiredZone = 500.0;
    load(-500.0, 0.0, 3.93, 3.93);
    EXPECT_EQ(Calc_Dichtigkeitsnachweis(1, &wr), 0);
    EXPECT_EQ(wr.zoneDepth, 300.0);
    EXPECT_EQ(wr.as1, 3.93);

    // Both faces in tension: x 0, passes only with the tension-through flag.
    wr.requiredZone = 50.0;
    load(200.0, 0.0, 3.93, 3.93);
    EXPECT_EQ(Calc_Dichtigkeitsnachweis(1, &wr), 1);
    EXPECT_EQ(wr.zoneDepth, 0.0);
    EXPECT_EQ(wr.as1, -1.0);
    wr.tensionThrough = 1;
    load(200.0, 0.0, 3.93, 3.93);
    EXPECT_EQ(Calc_Dichtigkeitsnachweis(1, &wr), 0);
    EXPECT_EQ(wr.zoneDepth, 0.0);
    EXPECT_EQ(wr.as1, 3.93);

    // Glass fibre in either layer: not determinable.
    for (int layer : {0, 1}) {
        model.steel[layer].typeNo = 5;
        load(0.0, 22.36, 3.93, 3.93);
        EXPECT_EQ(Calc_Dichtigkeitsnachweis(1, &wr), 1);
        EXPECT_EQ(wr.as1, -1.0);
        model.steel[layer].typeNo = 4;
    }
}

TEST_F(WaterTest, GrowthEndsWithinOneStepOfTheLeastPassingArea)
{
    // Hoop row in tension with a small moment, e = M / N = 1.085 / 15.25 =
    // 7.115 cm from the centroid, between the layers (depths 5 and 25 cm):
    // from 3.93 in both layers the zone is 4.3 mm deep, and the first step
    // sqrt(50 / 4.3) = 3.41 would take the bottom layer to 13.40. With a
    // crack through the section allowed, the least passing bottom layer is
    // the one at which the top edge strain reaches 0 (steel alone, strains
    // kappa z from the top edge): (250 A1 - 50 A2) / (25 A1 + 5 A2) = e, so
    // A1 = A2 (50 + 5 e) / (250 - 25 e) = 4.662 cm²/m.
    const double e = 1.085 / 15.25 * 100.0;
    const double least = 3.93 * (50.0 + 5.0 * e) / (250.0 - 25.0 * e);
    EXPECT_NEAR(least, 4.662, 0.001);
    wr.tensionThrough = 1;
    load(15.25, 1.085, 3.93, 3.93);
    ASSERT_EQ(Calc_Dichtigkeitsnachweis(1, &wr), 0);
    EXPECT_NEAR(wr.firstZoneDepth, 4.3, 0.05);
    EXPECT_GE(wr.as1, least - 0.005);
    EXPECT_LE(wr.as1, 1.1 * least);
    EXPECT_EQ(wr.as2, 3.93);
    // The reported state is the passing one: in tension throughout.
    EXPECT_EQ(wr.zoneDepth, 0.0);
    EXPECT_GT(wr.topStrain, 0.0);
}

TEST_F(WaterTest, GrowthFactorFromTheDepthRatio)
{
    // One step: x_req / x = 1.21 exactly gives sqrt(1.21) = 1.1, a larger
    // ratio its root, a smaller one 1.1.
    wr.increaseMode = 2;
    load(0.0, 22.36, 3.93, 3.93);
    ASSERT_EQ(Calc_Dichtigkeitsnachweis(1, &wr), 1);  // one step does not reach 50 mm
    double x0 = wr.firstZoneDepth;
    for (double ratio : {1.21, 1.5, 1.1}) {
        wr.requiredZone = ratio * x0;
        // The failed verdict marks as1; the step shows in as2 of a
        // symmetric arrangement.
        wr.symmetric = 1;
        load(0.0, 22.36, 3.93, 3.93);
        Calc_Dichtigkeitsnachweis(1, &wr);
        double k = ratio >= 1.21 ? std::sqrt(ratio) : 1.1;
        EXPECT_NEAR(wr.as2, 3.93 * k, 1e-9) << ratio;
        wr.symmetric = 0;
    }
}

TEST_F(WaterTest, DriverKeepsTheLargestDesignPerSlot)
{
    DesignPointRecord& p = *point;
    add_row(0.0, 22.36);   // combination 0, direction 1
    add_row(0.0, 10.0);
    add_row(0.0, -22.36);  // direction 2, top in tension
    add_row(0.0, 0.0);     // no load: x -1, no depth
    double slots[4] = {3.93, 3.93, 3.93, 3.93};
    ASSERT_EQ(Calc_NW_Dichtigkeit(&p, &p.waterLoads, 0, 0, nullptr, nullptr, 4, 4, slots, nullptr, nullptr,
                                  nullptr),
              0);
    EXPECT_GE(slots[0], 8.85);
    EXPECT_LE(slots[0], 9.74);
    EXPECT_EQ(slots[1], 3.93);
    // Direction 2 sees only its rows: the top layer grows like the bottom
    // one, to within one step of 1.1 above the least passing area.
    EXPECT_EQ(slots[2], 3.93);
    EXPECT_GE(slots[3], 8.85);
    EXPECT_LE(slots[3], 9.74);
    EXPECT_EQ(p.results.waterGoverning.v[0], 0);
    EXPECT_EQ(p.results.waterGoverning.v[1], -1);
    EXPECT_EQ(p.results.waterGoverning.v[3], 0);
    EXPECT_GE(p.results.waterZoneDepth.v[0], 50.0);
    EXPECT_GE(p.results.waterZoneDepth.v[3], 50.0);
    EXPECT_NEAR(p.results.waterFirstZoneDepth.v[0], 35.64, 0.2);
    EXPECT_GE(p.results.compressionZoneMin, 50.0);
    EXPECT_GE(p.results.compressionZoneMax, p.results.compressionZoneMin);

    // Too few rows for a plate.
    rows.resize(3);
    p.waterLoads.outCount = 3;
    EXPECT_EQ(Calc_NW_Dichtigkeit(&p, &p.waterLoads, 0, 0, nullptr, nullptr, 4, 4, slots, nullptr, nullptr,
                                  nullptr),
              0);
    EXPECT_EQ(slots[0], -3.0);

    // Old DIN 1045 family: nothing done.
    slots[0] = 1.0;
    p.material.code = 0;
    EXPECT_EQ(Calc_NW_Dichtigkeit(&p, &p.waterLoads, 0, 0, nullptr, nullptr, 4, 4, slots, nullptr, nullptr,
                                  nullptr),
              0);
    EXPECT_EQ(slots[0], 1.0);
}

}  // namespace

TEST_F(WaterTest, EveryPassCountsAgainstTheLimitOfAThousandPasses)
{
    // Tension throughout on h 30 with 3.93 cm²/m per face: the layers carry
    // at most 2 A f_t = 2 A 52.5 kN/m, so no strain plane exists until each
    // face holds N / 105 cm²/m. Every pass without a plane adds 0.1 cm²/m to
    // both faces (10.5 kN/m). N = 6000: A = 57.14, reached after 533 passes;
    // the plane is found, the section is in tension throughout and passes
    // where a crack through it is allowed.
    wr.tensionThrough = 1;
    load(6000.0, 0.0, 3.93, 3.93);
    EXPECT_EQ(Calc_Dichtigkeitsnachweis(1, &wr), 0);
    EXPECT_GE(wr.as1, 6000.0 / 105.0);
    EXPECT_LE(wr.as1, 6000.0 / 105.0 + 0.1);
    EXPECT_EQ(wr.zoneDepth, 0.0);
    // N = 12000: A = 114.3 needs 1104 passes; the thousandth ends the check as
    // not determinable, as any other iteration does at that count.
    load(12000.0, 0.0, 3.93, 3.93);
    EXPECT_EQ(Calc_Dichtigkeitsnachweis(1, &wr), 1);
    EXPECT_EQ(wr.as1, -2.0);
}

// Tension and moment over random sections: the check's x is that of the
// cracked section with the areas it ends with, solved by the test's own
// section (crackedsection.h: nested bisections on the depth and the
// curvature, closed-form concrete resultant), at least x_min, and the lower
// layer lies within one growth step (1.1, or 0.01 cm²/m) above an area that
// fails. The concrete is the line of the serviceability checks: linear with
// E_cm = 22000 ((f_ck + 8)/10)^0.3 up to f_ck, then constant (EN 1992-1-1
// Table 3.1); the moment puts the lower face into tension with the force
// outside the lower layer (e = M/N beyond it), as in a wall under an edge
// moment and an axial tension, or without axial force. Sections whose given
// areas would strain the lower layer beyond 2 per mille (beyond the elastic
// steel of the reference) are drawn again.
TEST_F(WaterTest, TensionAndMomentGiveTheDepthOfTheFinalAreas)
{
    std::mt19937 rng(224);
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    int checked = 0, raised = 0;
    for (int draw = 0; checked < 60 && draw < 2000; ++draw) {
        const double fck = std::vector<double>{20.0, 30.0, 40.0}[size_t(rng() % 3)];
        const double ecm = 22000.0 * std::pow((fck + 8.0) / 10.0, 0.3);
        const double h = uniform(15.0, 40.0), axisTop = uniform(3.5, 7.5), axisBottom = uniform(3.5, 7.5);
        const double aTop = rng() % 3 == 0 ? 0.0 : uniform(0.5, 5.0), aBottom = uniform(0.5, 6.0);
        const double xReq = rng() % 2 == 0 ? 30.0 : std::min(50.0, 2.0 * h);
        const double N = rng() % 4 == 0 ? 0.0 : uniform(5.0, 150.0);
        double M = uniform(5.0, 80.0);
        const double beyond = (h / 2.0 - axisBottom + 1.0) / 100.0;  // m
        if (N > 0.0 && M / N < beyond) M = N * beyond * uniform(1.0, 3.0);
        crackedsection::Strip s{h, axisTop, h - axisBottom, aTop, aBottom, ecm, fck};
        double top = 0.0, lower = 0.0;
        if (crackedsection::depth_mm(s, N, M) < 0.0) continue;
        crackedsection::strains(s, N, M, &top, &lower);
        if (lower > 2.0 || top < -3.0) continue;
        SCOPED_TRACE(::testing::Message() << "draw " << draw << ": f_ck " << fck << ", h " << h << ", axes "
                                          << axisTop << " / " << axisBottom << ", areas " << aTop << " / "
                                          << aBottom << ", x_min " << xReq << ", N " << N << ", M " << M);
        ConcreteLayer& c = model.concrete[0];
        c.fck = c.fcd = fck;
        c.ecm = ecm;
        c.epsC2 = -1000.0 * fck / ecm;
        c.epsCu2 = -3.5;
        c.n = 1.0;
        wr.thickness = h;
        wr.axisTop = axisTop;
        wr.axisBottom = axisBottom;
        wr.requiredZone = xReq;
        load(N, M, aBottom, aTop);
        ASSERT_EQ(Calc_Dichtigkeitsnachweis(1, &wr), 0);
        ++checked;
        EXPECT_EQ(wr.as2, aTop);
        s.a_u = wr.as1;
        const double x = crackedsection::depth_mm(s, N, M);
        EXPECT_NEAR(wr.zoneDepth, x, 0.01 + 1e-4 * x);
        EXPECT_GE(wr.zoneDepth, xReq);
        if (wr.as1 > aBottom) {
            ++raised;
            s.a_u = std::min(wr.as1 / 1.1, wr.as1 - 0.01);
            EXPECT_LT(crackedsection::depth_mm(s, N, M), xReq);
        }
    }
    EXPECT_EQ(checked, 60);
    EXPECT_GT(raised, 30);
}
