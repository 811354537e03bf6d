// Water-tightness: the compression zone of a cracked plate strip by hand,
// the growth of the tension layer, the edge cases of the check and the
// driver's slots and depths.
#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "base/ctools.h"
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

// Seeds of the random sections: tension between the layers, tension just
// beyond a layer, tension and moment.
const unsigned kSeedTensionBetweenTheLayers = 1;
const unsigned kSeedTensionJustBeyondALayer = 2;
const unsigned kSeedTensionAndMoment = 3;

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
        Set_Water_Strip(wr, model, 1);
    }
    void add_row(double N, double M) { Add_Load_Row(rows, point->waterLoads, N, M); }
    // The driver over the point's rows, four slots.
    int drive(double* slots, int rowsPerCombination)
    {
        return Calc_NW_Dichtigkeit(point.get(), &point->waterLoads, 0, 0, nullptr, nullptr, rowsPerCombination, 4,
                                   slots, nullptr, nullptr, nullptr);
    }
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

TEST_F(WaterTest, TensionBetweenTheLayersIsCarriedByTheLayersAtTheYieldStrength)
{
    // Hoop row in tension with a small moment, e = M / N = 1.085 / 15.25 =
    // 7.115 cm from mid-depth, at 22.115 cm, between the layers (depths 5
    // and 25 cm). Cracked through, the concrete carries nothing: the lever
    // rule gives F_1 = 15.25 (22.115 - 5) / 20 = 13.05 kN/m, F_2 = 2.20
    // kN/m, which 0.261 and 0.044 cm²/m carry at f_yk = 500 MN/m². The
    // given 3.93 cm²/m in both layers carry them: nothing is added (the
    // growth of the lower layer to 4.66 cm²/m that removed the 4.3 mm zone
    // the equal layers leave at the upper face, only to let the section
    // pass as cracked through, is gone).
    const double z = 15.0 + 1.085 / 15.25 * 100.0;
    const double f1 = 15.25 * (z - 5.0) / 20.0, f2 = 15.25 - f1;
    EXPECT_NEAR(f1, 13.05, 0.005);
    wr.tensionThrough = 1;
    load(15.25, 1.085, 3.93, 3.93);
    ASSERT_EQ(Calc_Dichtigkeitsnachweis(1, &wr), 0);
    EXPECT_EQ(wr.as1, 3.93);
    EXPECT_EQ(wr.as2, 3.93);
    EXPECT_EQ(wr.zoneDepth, 0.0);
    EXPECT_EQ(wr.firstZoneDepth, 0.0);
    // The strains of the steel alone: F / (E_s A) at the layers, on a line
    // to the faces.
    const double e1 = f1 / (20000.0 * 3.93), e2 = f2 / (20000.0 * 3.93);
    EXPECT_NEAR(wr.bottomStrain, 1000.0 * (e1 + (e1 - e2) * 5.0 / 20.0), 1e-9);
    EXPECT_NEAR(wr.topStrain, 1000.0 * (e2 - (e1 - e2) * 5.0 / 20.0), 1e-9);

    // Less steel than the forces need: raised to F / f_yk, the given top
    // layer kept where it is more.
    load(15.25, 1.085, 0.1, 0.5);
    ASSERT_EQ(Calc_Dichtigkeitsnachweis(1, &wr), 0);
    EXPECT_NEAR(wr.as1, f1 / 50.0, 1e-12);
    EXPECT_EQ(wr.as2, 0.5);
    EXPECT_EQ(wr.zoneDepth, 0.0);
    // Symmetric reinforcement: both the larger.
    wr.symmetric = 1;
    load(15.25, 1.085, 0.1, 0.0);
    ASSERT_EQ(Calc_Dichtigkeitsnachweis(1, &wr), 0);
    EXPECT_NEAR(wr.as1, f1 / 50.0, 1e-12);
    EXPECT_EQ(wr.as2, wr.as1);
    wr.symmetric = 0;
    // Checking only (no increase): the given areas pass where they carry the
    // forces at f_yk and fail where they do not.
    wr.increaseMode = 0;
    load(15.25, 1.085, 0.27, 0.05);
    EXPECT_EQ(Calc_Dichtigkeitsnachweis(1, &wr), 0);
    EXPECT_EQ(wr.as1, 0.27);
    load(15.25, 1.085, 0.25, 0.05);
    EXPECT_EQ(Calc_Dichtigkeitsnachweis(1, &wr), 1);
    EXPECT_EQ(wr.as1, -1.0);
    wr.increaseMode = 1;
    // Without a through crack allowed the section fails with x = 0, also
    // with layers that carry the forces.
    wr.tensionThrough = 0;
    load(15.25, 1.085, 3.93, 3.93);
    EXPECT_EQ(Calc_Dichtigkeitsnachweis(1, &wr), 1);
    EXPECT_EQ(wr.as1, -1.0);
    EXPECT_EQ(wr.zoneDepth, 0.0);

    // Given layers that keep a compression zone of x_min are checked as
    // before, with or without a through crack allowed: N 10 kN/m at 5.5 cm,
    // 0.15 cm²/m in the upper layer (below the 10 (25 - 5.5) / 20 / 50 =
    // 0.195 that would carry it alone at f_yk) and 100 cm²/m in the lower
    // one leave a zone at the lower face of 37 mm (the test's own cracked
    // section, mirrored so that the zone lies at its upper face), deeper
    // than the 30 mm required: nothing is added.
    const crackedsection::Strip mirrored{30.0, 5.0, 25.0, 100.0, 0.15, 28309.0, 28309.0 * 0.0035};
    const double deep = crackedsection::depth_mm(mirrored, 10.0, 0.95);
    EXPECT_GT(deep, 35.0);
    wr.requiredZone = 30.0;
    for (int through : {1, 0}) {
        wr.tensionThrough = through;
        load(10.0, -0.95, 100.0, 0.15);
        EXPECT_EQ(Calc_Dichtigkeitsnachweis(1, &wr), 0) << through;
        EXPECT_EQ(wr.as1, 100.0);
        EXPECT_EQ(wr.as2, 0.15);
        EXPECT_NEAR(wr.zoneDepth, deep, 0.005 * deep);
    }
}

// A tension between the layers with a strong upper layer: h 30, layers at 5
// and 25 cm, 1o 30 and 1u 2.0 cm²/m, N 300 kN/m with M 21 kNm/m (the
// resultant at 15 + 7 = 22 cm, 3 cm above 1u), x_min 30 mm. The strain
// state with 1u beyond f_yk (its hardening up to 525 MN/m²) keeps a zone
// above 30 mm, and the check used to pass the given areas on it. The test's
// own cracked section with elastic steel gives x = 26.6 mm < 30 and σ_1u =
// E_s ε_1u = 1036 MN/m²; raising 1u only flattens that zone (25.0 mm with
// 5.10 cm²/m). So the section is cracked through: the lever rule gives F_1u
// = 300 (22 - 5) / 20 = 255 kN/m, 5.10 cm²/m at f_yk = 500 MN/m², and F_1o
// = 45 kN/m, which 30 cm²/m carry. Without a through crack allowed it fails.
TEST_F(WaterTest, AZoneHeldOnlyByYieldedSteelDoesNotPass)
{
    crackedsection::Strip s{30.0, 5.0, 25.0, 30.0, 2.0, 28309.0, 28309.0 * 0.0035};
    double top = 0.0, lower = 0.0;
    EXPECT_NEAR(crackedsection::depth_mm(s, 300.0, 21.0), 26.6, 0.05);
    crackedsection::strains(s, 300.0, 21.0, &top, &lower);
    EXPECT_NEAR(200.0 * lower, 1036.0, 0.5);
    s.a_u = 5.1;
    EXPECT_NEAR(crackedsection::depth_mm(s, 300.0, 21.0), 24.95, 0.05);
    EXPECT_NEAR(300.0 * (22.0 - 5.0) / 20.0 / 50.0, 5.10, 1e-12);
    wr.requiredZone = 30.0;
    for (int increase : {1, 0}) {
        SCOPED_TRACE(increase ? "design" : "check only");
        wr.increaseMode = increase;
        wr.tensionThrough = 1;
        load(300.0, 21.0, 2.0, 30.0);
        EXPECT_EQ(Calc_Dichtigkeitsnachweis(1, &wr), increase ? 0 : 1);
        if (increase) {
            EXPECT_NEAR(wr.as1, 5.10, 1e-9);
            EXPECT_EQ(wr.as2, 30.0);
            EXPECT_EQ(wr.zoneDepth, 0.0);
        } else {
            EXPECT_EQ(wr.as1, -1.0);
        }
        wr.tensionThrough = 0;
        load(300.0, 21.0, 2.0, 30.0);
        EXPECT_EQ(Calc_Dichtigkeitsnachweis(1, &wr), 1);
        EXPECT_EQ(wr.as1, -1.0);
        EXPECT_EQ(wr.zoneDepth, 0.0);
    }
    // Bending alone (M 80 kNm/m, given 1u 5.0): the given state strains 1u
    // beyond f_yk with a zone above 30 mm; the check raises 1u until the
    // elastic section holds 1u at f_yk, within one growth step of the least
    // such area, 6.803 cm²/m by the test's own section (bisection).
    wr.increaseMode = 1;
    wr.tensionThrough = 0;
    crackedsection::Strip b{30.0, 5.0, 25.0, 0.0, 5.0, 28309.0, 28309.0 * 0.0035};
    crackedsection::strains(b, 0.0, 80.0, &top, &lower);
    ASSERT_GT(lower, 2.5);
    ASSERT_GT(crackedsection::depth_mm(b, 0.0, 80.0), 30.0);
    double lo = 5.0, hi = 50.0;
    for (int i = 0; i < 100; ++i) {
        b.a_u = (lo + hi) / 2.0;
        crackedsection::strains(b, 0.0, 80.0, &top, &lower);
        (lower > 2.5 ? lo : hi) = b.a_u;
    }
    EXPECT_NEAR(hi, 6.803, 0.001);
    load(0.0, 80.0, 5.0, 0.0);
    ASSERT_EQ(Calc_Dichtigkeitsnachweis(1, &wr), 0);
    EXPECT_GE(wr.as1, hi * (1.0 - 1e-6));
    EXPECT_LE(wr.as1, 1.1 * hi);
    // The zone (x 44.4 mm at 1u 6.803 by hand_x) leaves the place of 1o, 50
    // mm below the o face, in slight tension, at the tip of the crack that
    // 1u holds, with the zone of x_min beyond it: 1o, given without area,
    // needs nothing.
    EXPECT_LT(10.0 * hand_x(hi, 0.0), 50.0);
    EXPECT_EQ(wr.as2, 0.0);
    b.a_u = wr.as1;
    b.a_o = wr.as2;
    EXPECT_NEAR(wr.zoneDepth, crackedsection::depth_mm(b, 0.0, 80.0), 0.01);
    crackedsection::strains(b, 0.0, 80.0, &top, &lower);
    EXPECT_LE(lower, 2.5 * (1.0 + 1e-6));
    EXPECT_NEAR(wr.bottomStrain, lower + (lower - top) * 5.0 / 25.0, 0.005);

    // Tension with bending, C50/60 (E_cm = 22000 (58/10)^0.3 = 37278 MN/m²,
    // the line linear up to f_ck 50), h 44.1 cm, axis distances 3.0 / 6.0
    // cm, given 1o 3.80 and 1u 4.42 cm²/m, N 873.16 kN/m, M 410.874 kNm/m
    // (the resultant 47 cm below mid-depth, far beyond 1u): the zone reaches
    // 30 mm long before 1u comes down to f_yk, which it does at 32.61
    // cm²/m with x 69.95 mm (the test's own section); the check stopped at
    // 32.05 with 1u beyond f_yk.
    const double ecm = 22000.0 * std::pow(5.8, 0.3);
    ConcreteLayer& c = model.concrete[0];
    c.fck = c.fcd = 50.0;
    c.ecm = ecm;
    c.epsC2 = -1000.0 * 50.0 / ecm;
    c.epsCu2 = -3.5;
    c.n = 1.0;
    crackedsection::Strip t{44.1, 3.0, 38.1, 3.80, 4.42, ecm, 50.0};
    lo = 4.42, hi = 100.0;
    for (int i = 0; i < 100; ++i) {
        t.a_u = (lo + hi) / 2.0;
        crackedsection::strains(t, 873.16, 410.874, &top, &lower);
        (lower > 2.5 ? lo : hi) = t.a_u;
    }
    EXPECT_NEAR(hi, 32.61, 0.005);
    t.a_u = hi;
    EXPECT_NEAR(crackedsection::depth_mm(t, 873.16, 410.874), 69.95, 0.005);
    wr.thickness = 44.1;
    wr.axisTop = 3.0;
    wr.axisBottom = 6.0;
    load(873.16, 410.874, 4.42, 3.80);
    ASSERT_EQ(Calc_Dichtigkeitsnachweis(1, &wr), 0);
    EXPECT_GE(wr.as1, hi * (1.0 - 1e-6));
    EXPECT_LE(wr.as1, 1.1 * hi);
    EXPECT_EQ(wr.as2, 3.80);
    t.a_u = wr.as1;
    EXPECT_NEAR(wr.zoneDepth, crackedsection::depth_mm(t, 873.16, 410.874), 0.01);

    // No through crack allowed: C12/15 (E_cm = 22000 · 2^0.3 = 27085), h
    // 32.3 cm, axis distances 6 / 6 cm, given 1o 7.69 and 1u 8.91 cm²/m, N
    // 475.75 kN/m, M 62.27 kNm/m (the resultant 2.9 cm beyond 1u). With
    // elastic steel x is 25.4 mm < 30 (σ_1u 581 MN/m²): the given areas do
    // not pass. 1u needs 10.39 cm²/m for f_yk and 17.30 for x = 30 mm (the
    // test's own section); within 20 cm²/m for both layers it cannot have
    // them: the check fails; within 30 it takes 17.30 up to one step above.
    const double e12 = 22000.0 * std::pow(2.0, 0.3);
    c.fck = c.fcd = 12.0;
    c.ecm = e12;
    c.epsC2 = -1000.0 * 12.0 / e12;
    crackedsection::Strip w{32.3, 6.0, 26.3, 7.69, 8.91, e12, 12.0};
    EXPECT_NEAR(crackedsection::depth_mm(w, 475.75, 62.27), 25.40, 0.005);
    crackedsection::strains(w, 475.75, 62.27, &top, &lower);
    EXPECT_NEAR(200.0 * lower, 581.0, 1.0);
    const double need = crackedsection::least_lower_area(w, 475.75, 62.27, 30.0);
    EXPECT_NEAR(need, 17.30, 0.005);
    wr.thickness = 32.3;
    wr.axisTop = wr.axisBottom = 6.0;
    wr.tensionThrough = 0;
    for (double most : {20.0, 30.0}) {
        SCOPED_TRACE(::testing::Message() << "largest area " << most);
        wr.maxArea = most;
        load(475.75, 62.27, 8.91, 7.69);
        if (most < need + 7.69) {
            EXPECT_EQ(Calc_Dichtigkeitsnachweis(1, &wr), 1);
            EXPECT_EQ(wr.as1, -1.0);
            continue;
        }
        ASSERT_EQ(Calc_Dichtigkeitsnachweis(1, &wr), 0);
        EXPECT_GE(wr.as1, need - 0.001);
        EXPECT_LE(wr.as1, 1.1 * need);
        EXPECT_EQ(wr.as2, 7.69);
        EXPECT_GE(wr.zoneDepth, 30.0);
    }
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

// The largest ratio counts all four layers of the point, as the ratio of the
// result does: direction 1 under N 300 kN/m 1 cm beyond its lower layer
// (M 33 kNm/m; given 0.5 / 0.5), direction 2 with 90 / 90 cm²/m and no
// load. The test's own cracked section needs 71.43 cm²/m in 1u for x = 30
// mm. With 8 % of 30 cm (240 cm²/m) the four layers leave direction 1 only
// 60: the growth cannot reach x_min within the ratio and the section counts
// as cracked through, 1u at f_yk in the cracked section (some 6 cm²/m),
// where the growth against the 240 of direction 1's two layers alone took
// 71 or more and the result's ratio, (71.4 + 0.5 + 180) / 30 = 8.4 %, then
// failed. With 9 % (270, 90 left) the growth reaches x_min within it. Both
// keep the four layers within the ratio.
TEST_F(WaterTest, TheLargestRatioCountsTheLayersOfBothDirections)
{
    DesignPointRecord& p = *point;
    p.minCompressionZone = 30.0;
    p.waterLoadCase = 1;
    p.thicknessM = 0.3;
    p.maxRatioInPercent = 1;
    add_row(300.0, 33.0);  // direction 1
    add_row(0.0, 0.0);     // direction 2
    crackedsection::Strip s{30.0, 5.0, 25.0, 0.5, 0.5, 28309.0, 28309.0 * 0.0035};
    const double least = crackedsection::least_lower_area(s, 300.0, 33.0, 30.0);
    EXPECT_NEAR(least, 71.43, 0.005);
    for (double percent : {8.0, 9.0}) {
        SCOPED_TRACE(::testing::Message() << "largest ratio " << percent << " %");
        p.maxRatio = percent;
        double slots[4] = {0.5, 0.5, 90.0, 90.0};
        ASSERT_EQ(drive(slots, 2), 0);
        EXPECT_EQ(slots[1], 0.5);
        EXPECT_EQ(slots[2], 90.0);
        EXPECT_EQ(slots[3], 90.0);
        EXPECT_LE(slots[0] + slots[1] + slots[2] + slots[3], percent * 30.0);
        s.a_u = slots[0];
        if (percent == 8.0) {
            double top = 0.0, lower = 0.0;
            crackedsection::strains(s, 300.0, 33.0, &top, &lower);
            EXPECT_LE(lower, 2.5 * (1.0 + 1e-3));
            s.a_u = 0.999 * slots[0];
            crackedsection::strains(s, 300.0, 33.0, &top, &lower);
            EXPECT_GT(lower, 2.5);
            EXPECT_LT(slots[0], 7.0);
            EXPECT_EQ(p.results.waterZoneDepth.v[0], -1.0);  // cracked through: no depth
        } else {
            EXPECT_GE(slots[0], least - 0.001);
            EXPECT_LE(slots[0], 1.1 * least);
            EXPECT_GE(p.results.waterZoneDepth.v[0], 30.0);
        }
    }
}

// The largest ratio bounds the layers as the result's ratio test does (the
// four layers, each rounded to 0.002 cm²/m as the result shows them, above
// the ratio less 0.001 % fail it), and a growth step
// beyond that bound first tries the bound itself, on every route. Bending
// alone (M 22.36 kNm/m, 3.93 cm²/m given in all four layers, x_min 50 mm):
// x = 50 mm = d_2 needs b x²/2 = n A_s1 (d - x), A_s1 = 100 · 5² / 2 / (n
// 20) = 8.8466 cm²/m with n = 200000 / 28309; the four layers then take
// 20.637 cm²/m, 0.6879 % of 30 cm. Every ratio whose bound holds that
// passes, with the layers within the bound and 1u within one step of 1.1
// above the least area; a ratio whose bound does not fails.
TEST_F(WaterTest, TheLargestRatioBoundsTheLayersAsTheRatioTestCountsThem)
{
    DesignPointRecord& p = *point;
    p.thicknessM = 0.3;
    p.maxRatioInPercent = 1;
    add_row(0.0, 22.36);  // direction 1
    add_row(0.0, 0.0);    // direction 2
    const double n = 200000.0 / 28309.0, least = 100.0 * 25.0 / 2.0 / (n * 20.0);
    EXPECT_NEAR(least, 8.8466, 5e-5);
    EXPECT_NEAR(10.0 * hand_x(least, 3.93), 50.0, 1e-9);
    const double total = least + 3.0 * 3.93;
    int passed = 0;
    for (int k = 0; k <= 60; ++k) {
        const double percent = 0.680 + 0.0013 * k, bound = (percent - 0.001) * 30.0;
        if (std::fabs(bound - total) < 1e-3) continue;
        SCOPED_TRACE(::testing::Message() << "largest ratio " << percent << " %");
        p.maxRatio = percent;
        double slots[4] = {3.93, 3.93, 3.93, 3.93};
        const int result = drive(slots, 2);
        EXPECT_DOUBLE_EQ(Largest_Ratio_Area(p), bound * (1.0 - 1e-9));
        if (bound < total) {
            // Beyond the bound: printed with a ratio above the largest.
            const double sum = slots[0] + slots[1] + slots[2] + slots[3];
            EXPECT_TRUE(result != 0 || slots[0] < -0.1 || Above_Largest_Ratio(p, sum * 0.01 / p.thicknessM));
            continue;
        }
        ++passed;
        ASSERT_EQ(result, 0);
        // As the result shows them: each layer rounded to 0.002 cm²/m.
        double sum = 0.0;
        for (double a : slots) sum += Round_To_Step(a, 0.002);
        EXPECT_FALSE(Above_Largest_Ratio(p, sum * 0.01 / p.thicknessM)) << sum;
        EXPECT_LE(sum, bound);
        EXPECT_GE(slots[0], least - 1e-3);
        EXPECT_LE(slots[0], 1.1 * least);
        EXPECT_EQ(slots[1], 3.93);
        EXPECT_GE(p.results.waterZoneDepth.v[0], 50.0 - 1e-3);
    }
    EXPECT_GT(passed, 40);
}

// Two directions under one largest ratio: h 30 cm, 3.93 cm²/m given in all
// four layers, x_min 50 mm, a through crack allowed (w2 = 1). Direction 1 in
// bending alone: x = 50 mm = d_2 needs 1o = 100 · 5² / (2 n 20) = 8.8466
// cm²/m (n = 200000 / 28309). Direction 2 under N (tension positive) and M
// < 0: at x = 50 mm the concrete C and 2o's force T balance N = T - C and
// |M| = C (0.15 - 0.05/3) + T · 0.10, and 2o = 8.8466 T / C.
//  - 0.691 % (20.70 cm²/m less the tolerance), direction 1 M -5.774,
//    direction 2 N 0.007, M -1.155: C = (1.155 - 0.0007) / 0.2333 = 4.947
//    kN/m, 2o = 8.8591 cm²/m; both zones take 25.566 cm²/m, 0.852 %, beyond
//    the ratio. Direction 2's resultant lies 165 m above the section: it
//    counts as cracked through beside 2o, which at 3.93 cm²/m carries it far
//    below f_yk, and keeps its layers. So 1o between 8.8466 and 20.70 - 3 ·
//    3.93 = 8.91 passes within the ratio; bounding direction 1 by the area
//    direction 2 took for its zone before it cracked through lost that area.
//  - 0.83 % (24.87 cm²/m), direction 1 M -4.820, direction 2 a compression
//    of 0.343 kN/m and M -0.964: C = (0.964 + 0.0343) / 0.2333 = 4.278 kN/m,
//    T = C - 0.343, 2o = 8.1373 cm²/m. The four layers 24.844 cm²/m lie
//    0.026 cm²/m within the ratio and are kept, though each direction's
//    growth alone ends within one step of 1.1 above its least area (together
//    beyond the ratio).
TEST_F(WaterTest, TwoDirectionsKeepWhatPassesWithinTheRatio)
{
    struct Case {
        double percent, M1, N2, M2, hoop;
        bool cracked;  // direction 2 cracked through, its layers as given
    };
    const Case cases[] = {{0.691, -5.774, 0.007, -1.155, 8.8591, true},
                          {0.83, -4.820, -0.343, -0.964, 8.1373, false}};
    const double n = 200000.0 / 28309.0, least = 100.0 * 25.0 / 2.0 / (n * 20.0);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.percent);
        if (&k != cases) {  // a fresh point for each case
            TearDown();
            point = std::make_unique<DesignPointRecord>();
            rows.clear();
            SetUp();
        }
        DesignPointRecord& p = *point;
        p.waterLoadCase = 1;
        p.thicknessM = 0.3;
        p.maxRatioInPercent = 1;
        p.maxRatio = k.percent;
        add_row(0.0, k.M1);  // direction 1
        add_row(k.N2, k.M2); // direction 2
        const double c = (std::fabs(k.M2) - 0.1 * k.N2) / (0.15 - 0.05 / 3.0 + 0.1);
        const double hoop = least * (c + k.N2) / c, bound = (k.percent - 0.001) * 30.0;
        EXPECT_NEAR(hoop, k.hoop, 5e-5);
        EXPECT_EQ(least + hoop + 2.0 * 3.93 > bound, k.cracked);
        double slots[4] = {3.93, 3.93, 3.93, 3.93};
        ASSERT_EQ(drive(slots, 2), 0);
        EXPECT_EQ(slots[0], 3.93);
        EXPECT_EQ(slots[2], 3.93);
        EXPECT_GE(slots[1], least - 1e-3);
        if (k.cracked) {
            EXPECT_EQ(slots[3], 3.93);
        } else {
            EXPECT_GE(slots[3], hoop - 1e-3);
            EXPECT_GE(p.results.waterZoneDepth.v[3], 50.0 - 1e-3);
        }
        double sum = 0.0;
        for (double a : slots) sum += Round_To_Step(a, 0.002);
        EXPECT_LE(sum, bound);
        EXPECT_GE(p.results.waterZoneDepth.v[1], 50.0 - 1e-3);
        EXPECT_NEAR(10.0 * hand_x(slots[1], 3.93), p.results.waterZoneDepth.v[1], 0.005);
    }
}

// A larger largest ratio never fails where a smaller one passes: the
// resultant of N 300 kN/m walked in 145 steps from 2 cm inside the lower
// layer to 5 cm beyond it (h 30, layers at 5 and 25 cm, given 0.5 / 0.5,
// direction 2 with 40 / 40 cm²/m and no load), the largest ratio 3 to 8 %,
// with and without a through crack allowed. A station passes where the
// driver determines the areas and the four layers keep within the ratio,
// as the result's ratio test counts them.
TEST_F(WaterTest, ALargerRatioPassesWhereASmallerOnePasses)
{
    DesignPointRecord& p = *point;
    p.minCompressionZone = 30.0;
    p.thicknessM = 0.3;
    p.maxRatioInPercent = 1;
    add_row(300.0, 0.0);  // direction 1, the moment set below
    add_row(0.0, 0.0);    // direction 2
    const double ratios[] = {3.0, 4.0, 5.0, 6.0, 8.0};
    int passed = 0, failed = 0;
    for (int through : {1, 0}) {
        p.waterLoadCase = through;
        for (int step = 0; step < 145; ++step) {
            const double z = 23.0 + 7.0 * step / 144.0;  // cm from the upper face
            rows[0].w[2] = 300.0 * (z - 15.0) / 100.0;
            SCOPED_TRACE(::testing::Message() << "w2 = " << through << ", resultant at " << z << " cm");
            bool before = false;
            for (double percent : ratios) {
                p.maxRatio = percent;
                double slots[4] = {0.5, 0.5, 40.0, 40.0};
                const int result = drive(slots, 2);
                const bool ok = result == 0 && slots[0] > -0.1 &&
                                slots[0] + slots[1] + slots[2] + slots[3] <= percent * 30.0 + 1e-9;
                if (before) {
                    EXPECT_TRUE(ok) << "largest ratio " << percent << " %: " << slots[0] << " / " << slots[1];
                }
                before = before || ok;
                (ok ? passed : failed)++;
            }
        }
    }
    EXPECT_GT(passed, 300);
    EXPECT_GT(failed, 100);
}

}  // namespace

TEST_F(WaterTest, EveryPassCountsAgainstTheLimitOfAThousandPasses)
{
    // Centric tension on h 30 with 3.93 cm²/m per face: cracked through, each
    // face carries N / 2 at f_yk = 50 kN/cm², N = 6000: 60 cm²/m (the steel
    // at 500 MN/m², not at its tensile strength of 525 that the 0.1 cm²/m
    // passes until a strain plane existed ended at, 57.14); N = 12000: 120.
    wr.tensionThrough = 1;
    for (double N : {6000.0, 12000.0}) {
        load(N, 0.0, 3.93, 3.93);
        EXPECT_EQ(Calc_Dichtigkeitsnachweis(1, &wr), 0) << N;
        EXPECT_NEAR(wr.as1, N / 100.0, 1e-9) << N;
        EXPECT_NEAR(wr.as2, N / 100.0, 1e-9) << N;
        EXPECT_EQ(wr.zoneDepth, 0.0);
    }
    // A tension 2 cm beyond the lower layer (z = 27 cm) needs a compression
    // zone at the upper face: with the lower layer at its tensile strength,
    // moments about the upper layer give nearly N (27 - 5) / (25 - 5) =
    // 1.1 N, for N = 12000 some 251 cm²/m, 2500 passes of 0.1 cm²/m. Every
    // pass without a plane counts: the thousandth ends the growth, long
    // before the gross area. The growth cannot reach the zone, so the
    // section counts as cracked through: with a through crack allowed the
    // lower layer takes the least area that carries the forces at f_yk in
    // the cracked section (the test's own section: its strain 2.5 per mille,
    // and 1 per mille less steel would strain it more); without, it fails
    // with x = 0.
    load(12000.0, 12000.0 * 0.12, 3.93, 3.93);
    EXPECT_EQ(Calc_Dichtigkeitsnachweis(1, &wr), 0);
    EXPECT_EQ(wr.as2, 3.93);
    EXPECT_EQ(wr.zoneDepth, 0.0);
    crackedsection::Strip s{30.0, 5.0, 25.0, 3.93, wr.as1, 28309.0, 28309.0 * 0.0035};
    double top = 0.0, lower = 0.0;
    crackedsection::strains(s, 12000.0, 1440.0, &top, &lower);
    EXPECT_LE(lower, 2.5 * (1.0 + 1e-3));
    s.a_u = 0.999 * wr.as1;
    crackedsection::strains(s, 12000.0, 1440.0, &top, &lower);
    EXPECT_GT(lower, 2.5);
    EXPECT_GT(wr.as1, 12000.0 / 50.0);
    EXPECT_LT(wr.as1, 1.1 * 12000.0 / 50.0);
    wr.tensionThrough = 0;
    load(12000.0, 12000.0 * 0.12, 3.93, 3.93);
    EXPECT_EQ(Calc_Dichtigkeitsnachweis(1, &wr), 1);
    EXPECT_EQ(wr.as1, -1.0);
    EXPECT_EQ(wr.zoneDepth, 0.0);
}

// The resultant of a tension moved from 1 mm inside the lower layer to 4
// mm beyond it (h 30, layers at 5 and 25 cm, given 0.5 cm²/m each, N 300
// kN/m, x_min 30 mm, the largest ratio 120 cm²/m for both layers). Beyond
// the layer the far face keeps a zone of a few millimetres that the growth
// of the lower layer deepens to 30 mm only with x_min² E_cm / (2 e E_s),
// some 170 cm²/m at 4 mm: it counts as cracked through, as inside. Inside,
// the lever rule: F_1 = N (z - 5) / 20; beyond, the least area at which the
// test's own cracked section strains the lower layer to f_yk / E_s = 2.5
// per mille. The areas run on without a jump: 6.000 on the layer, 5.988
// at 0.25 mm beyond it (the cracked section lets the upper layer, strained
// with the lower one, take a little of the force, where the lever rule
// gives it none), then 0.03 cm²/m more per mm; the upper layer keeps 0.5. The probe of a small force 0.01 mm beyond the
// upper layer (N 3.1 kN/m, 0.1 cm²/m each, no largest ratio) grew that
// layer to 866 cm²/m, until its strains fell below the tolerance and the
// section counted as compressed throughout: cracked through, the given
// 0.1 cm²/m carries it (3.1 / 0.1 = 310 MN/m²) and stays. Without a through
// crack allowed both fail with x = 0.
TEST_F(WaterTest, TensionJustBeyondALayerIsCarriedAsInsideIt)
{
    wr.requiredZone = 30.0;
    wr.maxArea = 120.0;
    const double N = 300.0;
    double last = -1.0;
    for (int k = -4; k <= 16; ++k) {
        const double e = 0.025 * k, z = 25.0 + e, M = N * (z - 15.0) / 100.0;  // cm, kNm/m
        SCOPED_TRACE(::testing::Message() << "resultant " << 10.0 * e << " mm beyond the lower layer");
        wr.tensionThrough = 1;
        load(N, M, 0.5, 0.5);
        ASSERT_EQ(Calc_Dichtigkeitsnachweis(1, &wr), 0);
        EXPECT_EQ(wr.zoneDepth, 0.0);
        EXPECT_EQ(wr.as2, 0.5);
        if (e <= 0.0) {
            EXPECT_NEAR(wr.as1, N * (z - 5.0) / 20.0 / 50.0, 1e-9);
        } else {
            crackedsection::Strip s{30.0, 5.0, 25.0, 0.5, wr.as1, 28309.0, 28309.0 * 0.0035};
            double top = 0.0, lower = 0.0;
            EXPECT_GT(crackedsection::depth_mm(s, N, M), 0.0);
            crackedsection::strains(s, N, M, &top, &lower);
            EXPECT_LE(lower, 2.5 * (1.0 + 1e-3));
            s.a_u = 0.999 * wr.as1;
            crackedsection::strains(s, N, M, &top, &lower);
            EXPECT_GT(lower, 2.5);
        }
        if (last > 0.0) {
            EXPECT_NEAR(wr.as1, last, 0.02);
        }
        last = wr.as1;
        wr.tensionThrough = 0;
        load(N, M, 0.5, 0.5);
        EXPECT_EQ(Calc_Dichtigkeitsnachweis(1, &wr), 1);
        EXPECT_EQ(wr.as1, -1.0);
        EXPECT_EQ(wr.zoneDepth, 0.0);
    }
    EXPECT_NEAR(last, N / 50.0, 0.2);

    wr.maxArea = 0.0;
    for (int through : {1, 0}) {
        wr.tensionThrough = through;
        load(3.1, 3.1 * (5.0 - 0.001 - 15.0) / 100.0, 0.1, 0.1);
        EXPECT_EQ(Calc_Dichtigkeitsnachweis(1, &wr), through ? 0 : 1);
        EXPECT_EQ(wr.as1, through ? 0.1 : -1.0);
        if (through) {
            EXPECT_EQ(wr.as2, 0.1);
        }
        EXPECT_EQ(wr.zoneDepth, 0.0);
    }
}

// Tension between the layers over random sections, a through crack
// allowed: the check's areas carry the layer forces at f_yk, each at least
// the given area, and less steel in a raised layer would not carry its
// force. The forces of the reference: the concrete cracked through carries
// nothing, the two layers take N at the depth h/2 + M/N by the equilibrium
// of forces and of moments about the upper face,
//   F_1 + F_2 = N,  F_1 d_1 + F_2 d_2 = N (h/2 + M/N).
// Each layer has its own f_yk, so that a swap of the layers shows. A
// larger force (N and M scaled by 1.05) never gets less steel; without a
// through crack allowed the section fails with x = 0. The given areas are
// drawn up to the largest ratio (4 % of the thickness for both layers):
// where unequal given layers keep a zone of x_min at the far face with both
// layers at most at f_yk (and no place without area in tension, but inside
// the crack of the other layer) in the test's own elastic cracked section,
// the check keeps them and that zone, with or without a through crack
// allowed. A layer given without area whose place lies in tension outside
// such a crack makes the section cracked through where that is allowed;
// where not, its growth may keep a zone, which then holds. Cracked through,
// a layer given without area takes at least 0.1 cm²/m, also with the
// resultant on the other layer, where its share is 0 and its place, beside
// a hinge about that layer, in tension in every state.
TEST_F(WaterTest, TensionBetweenTheLayersOverRandomSections)
{
    std::mt19937 rng(kSeedTensionBetweenTheLayers);
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    int raised = 0, kept = 0, zone = 0, grown = 0;
    for (int draw = 0; draw < 600; ++draw) {
        const double h = uniform(15.0, 40.0), axisTop = uniform(3.5, 7.5), axisBottom = uniform(3.5, 7.5);
        const double d1 = h - axisBottom, d2 = axisTop;  // depths of the lower and the upper layer, cm
        const double N = std::exp(uniform(std::log(1.0), std::log(3000.0)));
        // The resultant between the layers, now and then on one of them.
        const int where = int(rng() % 10);
        const double z = where == 0 ? d2 : where == 1 ? d1 : uniform(d2, d1);
        const double M = N * (z - h / 2.0) / 100.0;
        const double fyk[2] = {uniform(400.0, 600.0), uniform(400.0, 600.0)};
        const double most = 0.04 * h * 100.0;
        const double given[2] = {rng() % 3 == 0 ? 0.0 : uniform(0.0, most / 2.0),
                                 rng() % 3 == 0 ? 0.0 : uniform(0.0, most / 2.0)};
        const bool symmetric = rng() % 5 == 0;
        SCOPED_TRACE(::testing::Message() << "draw " << draw << ": h " << h << ", layers at " << d2 << " / " << d1
                                          << ", N " << N << ", resultant at " << z << ", f_yk " << fyk[0] << " / "
                                          << fyk[1] << ", given " << given[0] << " / " << given[1]
                                          << (symmetric ? ", symmetric" : ""));
        for (int j = 0; j < 2; ++j) model.steel[j].fyk = model.steel[j].fyd = fyk[j];
        wr.thickness = h;
        wr.axisTop = axisTop;
        wr.axisBottom = axisBottom;
        wr.requiredZone = rng() % 2 == 0 ? 30.0 : 50.0;
        wr.symmetric = symmetric ? 1 : 0;
        wr.tensionThrough = 1;
        const double F1 = N * (z - d2) / (d1 - d2), force[2] = {F1, N - F1};
        EXPECT_NEAR(force[0] * d1 + force[1] * d2, N * z, 1e-9 * N * h);
        // Cracked through, the crack reaches both faces: a layer given
        // without area takes at least the growth's step of 0.1 cm²/m, also
        // where its share is none (the resultant on the other layer).
        double least[2];
        for (int j = 0; j < 2; ++j) {
            least[j] = std::max(given[j], 10.0 * force[j] / fyk[j]);
            if (!symmetric && given[j] == 0.0) least[j] = std::max(least[j], 0.1);
        }
        if (symmetric) least[0] = least[1] = std::max(least[0], least[1]);
        // The zone the record's areas keep: at the upper face, or at the
        // lower one (the strip turned over), as the test's own elastic
        // cracked section gives it, at least x_min, each layer with area at
        // most at its f_yk (per mille: f_yk / E_s), a place without area
        // not in tension.
        auto zone_holds = [&]() {
            const bool atTop = wr.topStrain < 0.0;
            crackedsection::Strip st = atTop ? crackedsection::Strip{h, d2, d1, wr.as2, wr.as1, 28309.0, 1e9}
                                             : crackedsection::Strip{h, h - d1, h - d2, wr.as1, wr.as2, 28309.0, 1e9};
            const double x = crackedsection::depth_mm(st, N, atTop ? M : -M);
            double top = 0.0, lower = 0.0;
            crackedsection::strains(st, N, atTop ? M : -M, &top, &lower);
            const double upper = top + (lower - top) * st.d_o / st.d_u;
            EXPECT_NEAR(wr.zoneDepth, x, 0.01 + 1e-4 * x);
            EXPECT_GE(x, wr.requiredZone);
            // A place without area: not in tension, or inside the crack of
            // the other layer, which has area and is strained at least as
            // much (the zone of x_min ends that crack).
            if (st.a_u > 0.0) {
                EXPECT_LE(std::fabs(lower), fyk[atTop ? 0 : 1] / 200.0 * (1.0 + 1e-6));
            } else {
                EXPECT_TRUE(lower <= 1e-4 || (st.a_o > 0.0 && upper >= lower)) << lower << " / " << upper;
            }
            if (st.a_o > 0.0) {
                EXPECT_LE(std::fabs(upper), fyk[atTop ? 1 : 0] / 200.0 * (1.0 + 1e-6));
            } else {
                EXPECT_TRUE(upper <= 1e-4 || (st.a_u > 0.0 && lower >= upper)) << lower << " / " << upper;
            }
        };
        load(N, M, given[0], given[1]);
        ASSERT_EQ(Calc_Dichtigkeitsnachweis(1, &wr), 0);
        if (wr.zoneDepth > 0.0) {
            EXPECT_EQ(wr.as1, given[0]);
            EXPECT_EQ(wr.as2, given[1]);
            zone_holds();
            ++zone;
            wr.tensionThrough = 0;
            load(N, M, given[0], given[1]);
            EXPECT_EQ(Calc_Dichtigkeitsnachweis(1, &wr), 0);
            EXPECT_EQ(wr.as1, given[0]);
            continue;
        }
        EXPECT_EQ(wr.zoneDepth, 0.0);
        const double as[2] = {wr.as1, wr.as2};
        for (int j = 0; j < 2; ++j) {
            SCOPED_TRACE(j == 0 ? "lower layer" : "upper layer");
            EXPECT_GE(as[j], given[j]);
            // Carried at f_yk (kN/cm² = f_yk / 10), within the round-off of
            // a resultant put on a layer.
            EXPECT_LE(force[j], as[j] * fyk[j] / 10.0 * (1.0 + 1e-12) + 1e-12 * N);
            EXPECT_NEAR(as[j], least[j], 1e-12 * (1.0 + least[j]));
            // A raised layer: 1 per mille less steel would be stressed above
            // f_yk (with symmetric layers, the one that governs).
            if (as[j] > given[j] + 1e-9 && 10.0 * force[j] / fyk[j] >= least[j] * (1.0 - 1e-12)) {
                EXPECT_GT(force[j], 0.999 * as[j] * fyk[j] / 10.0);
            }
        }
        (as[0] > given[0] + 1e-9 || as[1] > given[1] + 1e-9 ? raised : kept)++;
        // A larger force needs no less steel.
        load(1.05 * N, 1.05 * M, given[0], given[1]);
        ASSERT_EQ(Calc_Dichtigkeitsnachweis(1, &wr), 0);
        EXPECT_GE(wr.as1, as[0] - 1e-12);
        EXPECT_GE(wr.as2, as[1] - 1e-12);
        // No through crack allowed: fails, x = 0; but where a layer given
        // without area lay in tension beside the zone of the given layers
        // (cracked through at once where a through crack is allowed, as the
        // least areas), its growth may keep that zone: then it holds.
        wr.tensionThrough = 0;
        load(N, M, given[0], given[1]);
        const int without = Calc_Dichtigkeitsnachweis(1, &wr);
        if (without == 0 && (given[0] == 0.0 || given[1] == 0.0) && wr.zoneDepth > 0.0) {
            EXPECT_GE(wr.as1, given[0]);
            EXPECT_GE(wr.as2, given[1]);
            zone_holds();
            ++grown;
            continue;
        }
        EXPECT_EQ(without, 1);
        EXPECT_EQ(wr.as1, -1.0);
        EXPECT_EQ(wr.zoneDepth, 0.0);
    }
    RecordProperty("grown to a zone without a through crack", grown);
    EXPECT_GT(raised, 100);
    EXPECT_GT(kept, 10);
    EXPECT_GT(zone, 5);
}

// Tension just beyond the lower layer over random sections (the resultant
// 0 to 5 mm beyond it), a through crack allowed, the largest ratio 0.5 % of
// the thickness: wherever the check does not reach x_min by the growth, the
// section is cracked through (x = 0), the upper layer keeps its given area
// and the lower one carries the forces in the test's own cracked section
// (crackedsection.h) at most at f_yk / E_s = 2.5 per mille, and, where it
// was raised, 1 per mille less steel would strain it beyond. The given
// areas are drawn over the ratio's whole range (up to half of it each);
// a zone reached by the growth is that of the test's section with the
// steel elastic.
TEST_F(WaterTest, TensionJustBeyondALayerOverRandomSections)
{
    std::mt19937 rng(kSeedTensionJustBeyondALayer);
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    int cracked = 0, raised = 0;
    for (int draw = 0; draw < 60; ++draw) {
        const double h = uniform(15.0, 40.0), axisTop = uniform(3.5, 7.5), axisBottom = uniform(3.5, 7.5);
        const double d1 = h - axisBottom, N = std::exp(uniform(std::log(1.0), std::log(1000.0)));
        const double z = d1 + uniform(0.0, 0.5), M = N * (z - h / 2.0) / 100.0;
        // Given areas over the whole range of the largest ratio.
        const double given[2] = {uniform(0.0, 0.25 * h), uniform(0.0, 0.25 * h)};
        SCOPED_TRACE(::testing::Message() << "draw " << draw << ": h " << h << ", axes " << axisTop << " / "
                                          << axisBottom << ", N " << N << ", resultant at " << z << ", given "
                                          << given[0] << " / " << given[1]);
        wr.thickness = h;
        wr.axisTop = axisTop;
        wr.axisBottom = axisBottom;
        wr.requiredZone = 30.0;
        wr.maxArea = 0.5 * h;
        wr.tensionThrough = 1;
        load(N, M, given[0], given[1]);
        ASSERT_EQ(Calc_Dichtigkeitsnachweis(1, &wr), 0);
        crackedsection::Strip s{h, axisTop, d1, wr.as2, wr.as1, 28309.0, 28309.0 * 0.0035};
        if (wr.zoneDepth > 0.0) {
            // A zone of x_min with the steel elastic in the test's section.
            EXPECT_GE(wr.zoneDepth, 30.0);
            EXPECT_LE(wr.as1 + wr.as2, wr.maxArea * (1.0 + 1e-12));
            EXPECT_NEAR(wr.zoneDepth, crackedsection::depth_mm(s, N, M), 0.01 + 1e-4 * wr.zoneDepth);
            double top = 0.0, lower = 0.0;
            crackedsection::strains(s, N, M, &top, &lower);
            EXPECT_LE(lower, 2.5 * (1.0 + 1e-6));
            continue;
        }
        ++cracked;
        EXPECT_EQ(wr.as2, given[1]);
        EXPECT_GE(wr.as1, given[0]);
        double top = 0.0, lower = 0.0;
        crackedsection::strains(s, N, M, &top, &lower);
        EXPECT_LE(lower, 2.5 * (1.0 + 1e-3));
        if (wr.as1 > given[0] + 1e-9) {
            ++raised;
            s.a_u = 0.999 * wr.as1;
            crackedsection::strains(s, N, M, &top, &lower);
            EXPECT_GT(lower, 2.5);
        }
    }
    EXPECT_GT(cracked, 30);
    EXPECT_GT(raised, 15);
}

// Tension and moment over random sections: the check's x is that of the
// cracked section with the areas it ends with, solved by the test's own
// section (crackedsection.h: nested bisections on the depth and the
// curvature, closed-form concrete resultant, elastic steel), at least x_min,
// with both layers at most at f_yk (2.5 per mille), and the lower layer lies
// within one growth step (1.1, or 0.01 cm²/m) above an area that fails. The
// concrete is the line of the serviceability checks (the law choice 2,
// "linear with E_cm"): linear with E_cm = 22000 ((f_ck + 8)/10)^0.3 up to
// f_ck, then constant (EN 1992-1-1 Table 3.1); the moment puts the lower
// face into tension with the force outside the lower layer (e = M/N beyond
// it), as in a wall under an edge moment and an axial tension, or without
// axial force. The given areas are drawn over the whole range up to the
// largest ratio (4 % of the thickness for both layers), also where they
// strain the steel beyond f_yk: such a state never passes. Where the growth
// cannot reach x_min within the largest ratio, the check fails (no through
// crack allowed), and the test's section confirms that the lower layer at
// the most it may take does not pass either.
TEST_F(WaterTest, TensionAndMomentGiveTheDepthOfTheFinalAreas)
{
    std::mt19937 rng(kSeedTensionAndMoment);
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    int raised = 0, yielded = 0, beyondRatio = 0;
    for (int draw = 0; draw < 120; ++draw) {
        const double fck = std::vector<double>{20.0, 30.0, 40.0}[size_t(rng() % 3)];
        const double ecm = 22000.0 * std::pow((fck + 8.0) / 10.0, 0.3);
        const double h = uniform(15.0, 40.0), axisTop = uniform(3.5, 7.5), axisBottom = uniform(3.5, 7.5);
        const double most = 0.04 * h * 100.0;
        const double aTop = rng() % 3 == 0 ? 0.0 : uniform(0.0, most / 2.0), aBottom = uniform(0.1, most / 2.0);
        const double xReq = rng() % 2 == 0 ? 30.0 : std::min(50.0, 2.0 * h);
        const double N = rng() % 4 == 0 ? 0.0 : uniform(5.0, 150.0);
        double M = uniform(5.0, 80.0);
        const double beyond = (h / 2.0 - axisBottom + 1.0) / 100.0;  // m
        if (N > 0.0 && M / N < beyond) M = N * beyond * uniform(1.0, 3.0);
        crackedsection::Strip s{h, axisTop, h - axisBottom, aTop, aBottom, ecm, fck};
        // The elastic section of areas a_u in the lower layer (and a_o in
        // the upper one) passes: x at least x_min, both layers at most at
        // f_yk, the upper place without area not in tension, or inside the
        // crack of the lower layer (strained no more than it: the zone of
        // x_min ends that crack).
        auto passes = [&](double a_u, double a_o) {
            s.a_u = a_u;
            s.a_o = a_o;
            const double x = crackedsection::depth_mm(s, N, M);
            double top = 0.0, lower = 0.0;
            crackedsection::strains(s, N, M, &top, &lower);
            const double upper = top + (lower - top) * s.d_o / s.d_u;
            return x >= xReq && lower <= 2.5 * (1.0 + 1e-6) &&
                   (a_o > 0.0 ? std::fabs(upper) <= 2.5 * (1.0 + 1e-6) : upper <= 1e-4 || upper <= lower);
        };
        SCOPED_TRACE(::testing::Message() << "draw " << draw << ": f_ck " << fck << ", h " << h << ", axes "
                                          << axisTop << " / " << axisBottom << ", areas " << aTop << " / "
                                          << aBottom << ", x_min " << xReq << ", N " << N << ", M " << M);
        {
            double top = 0.0, lower = 0.0;
            crackedsection::strains(s, N, M, &top, &lower);
            if (lower > 2.5) ++yielded;
        }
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
        wr.maxArea = most;
        load(N, M, aBottom, aTop);
        if (Calc_Dichtigkeitsnachweis(1, &wr) != 0) {
            // Only where the growth stops at the largest ratio.
            ++beyondRatio;
            EXPECT_GT(N, 0.0);
            EXPECT_EQ(wr.as1, -1.0);
            EXPECT_FALSE(passes(most - aTop, aTop));
            continue;
        }
        // The upper layer keeps its area, also one given without area: its
        // place, where in tension, lies inside the crack that the lower
        // layer holds, and the zone of x_min ends that crack.
        EXPECT_EQ(wr.as2, aTop);
        EXPECT_TRUE(passes(wr.as1, wr.as2));
        s.a_u = wr.as1;
        const double x = crackedsection::depth_mm(s, N, M);
        EXPECT_NEAR(wr.zoneDepth, x, 0.01 + 1e-4 * x);
        EXPECT_GE(wr.zoneDepth, xReq);
        EXPECT_LE(wr.as1 + wr.as2, most * (1.0 + 1e-12));
        if (wr.as1 > aBottom) {
            ++raised;
            EXPECT_FALSE(passes(std::min(wr.as1 / 1.1, wr.as1 - 0.01), wr.as2 > aTop ? 0.0 : aTop));
        }
    }
    EXPECT_GT(raised, 20);
    EXPECT_GT(yielded, 10);
    EXPECT_GT(120 - beyondRatio, 80);
}

