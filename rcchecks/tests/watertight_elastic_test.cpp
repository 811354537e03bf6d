// Water-tightness over random walls against an elastic cracked section of
// the test's own (elasticstrip.h): the material model set up as the run sets
// it up (EN 1992-1-1 with the German annex or DIN 1045-1, the line of the
// serviceability state pushed with the factors 1.0), the driver over both
// directions of a point; every passing station recomputed from its areas,
// every failing one searched for areas within the largest ratio that pass.
#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "material/matsetup.h"
#include "nad/nadec2.h"
#include "rcchecks/tests/cracktest.h"
#include "rcchecks/tests/elasticstrip.h"
#include "rcchecks/watertight.h"
#include "base/ctools.h"
#include "design/checkmodel.h"
#include "rcdesign/slotstatus.h"
#include "rcdesign/tests/rctest.h"

namespace {

const unsigned kSeedWalls = 11;

// E_cm (MN/m²) by hand, f_cm = f_ck + 8: EN 1992-1-1 Table 3.1, 22000
// (f_cm/10)^0.3; DIN 1045-1 9.1.3 with Table 9, the secant modulus
// (0.8 + 0.2 f_cm/88) E_c0m with E_c0m = 9500 f_cm^(1/3) (C30/37: 28309,
// C50/60: 34266).
double hand_ecm(bool en, double fck)
{
    const double fcm = fck + 8.0;
    if (en) return 22000.0 * std::pow(fcm / 10.0, 0.3);
    return (0.8 + 0.2 * fcm / 88.0) * 9500.0 * std::cbrt(fcm);
}

class WaterElasticTest : public CrackTest {
protected:
    std::unique_ptr<DesignPointRecord> point = std::make_unique<DesignPointRecord>();
    std::vector<DesignForceRow> rows;
    bool pushed = false;

    void TearDown() override
    {
        if (pushed) Pop_Material_Factors(&model);
        CrackTest::TearDown();
    }
    // The model of the run: the class (5 C12/15, 7 C20/25, 8 C25/30, 9
    // C30/37, 10 C35/45, 13 C50/60) and steel type in both layers set up for
    // the persistent situation, then pushed to the serviceability state with
    // the line `law` (0 the design's parabola, 2 linear with E_cm); EN
    // 1992-1-1 with the German annex or (`annex` false) the recommended
    // values.
    void real_model(bool en, int cls, int steel, int law, bool annex = true)
    {
        if (pushed) Pop_Material_Factors(&model);
        pushed = false;
        model.code = 1;
        model.ec2Code = en ? 1 : 0;
        model.ec2BridgeCode = 0;
        if (en) {
            ASSERT_EQ(Get_EC2_Parameters_For_Code(4, model.ec2Block), 1);
            model.ec2Block->mode_flag = annex ? 1 : 0;
        }
        model.gammaC = 1.5;
        model.gammaS = 1.15;
        ConcreteLayer& c = model.concrete[0];
        c.classNo = cls;
        c.density = 2400.0;
        c.fck = c.fcd = c.ecm = c.epsC2 = c.epsCu2 = c.n = c.alphaCC = 0.0;
        for (int i = 0; i < 2; ++i) {
            SteelLayer& s = model.steel[i];
            s.typeNo = steel;
            s.fyk = s.fy2 = s.ftk = s.fyd = s.ftd = s.es = s.epsUk = s.epsLim = 0.0;
        }
        model.concreteLawChoice = law;
        ASSERT_EQ(Setup_Stress_Strain(&model, 0), 0);
        ASSERT_EQ(Push_Material_Factors(&model, 1.0, 1.0, 1), 1);
        pushed = true;
    }
    void point_for(double h, const double axes[4], double xmin, int through, double percent)
    {
        DesignPointRecord& p = *point;
        Set_Plate_Strip(p);
        p.material = model;
        p.thickness = h;
        p.thicknessM = h / 100.0;
        p.axisTop1 = axes[0];
        p.axisBottom1 = axes[1];
        p.axisTop2 = axes[2];
        p.axisBottom2 = axes[3];
        p.waterEnable = 2;
        p.waterMode = 1;
        p.waterIncreaseMode = 1;
        p.waterUncrackedCheck = 1;
        p.waterFactor1 = p.waterFactor2 = 1.0;
        p.minCompressionZone = xmin;
        p.waterLoadCase = through;
        p.maxRatioInPercent = 1;
        p.maxRatio = percent;
    }
    // The driver over direction 1 under (N, M) and direction 2 unloaded.
    int drive(double N, double M, double* slots)
    {
        rows.clear();
        Add_Load_Row(rows, point->waterLoads, N, M);
        Add_Load_Row(rows, point->waterLoads, 0.0, 0.0);
        return Calc_NW_Dichtigkeit(point.get(), &point->waterLoads, 0, 0, nullptr, nullptr, 2, 4, slots, nullptr,
                                   nullptr, nullptr);
    }
};

// Whether the areas a_u (1u) and a_o (1o) hold the station in the elastic
// section: every layer place holds its strain (a layer with area at most at
// f_yk in tension and in compression; a place without area not in tension,
// where a crack would have no steel, unless it lies inside the crack of the
// other layer, strained no more than that one, and a zone of x_req ends
// the crack), and a zone of x_req, or (a through
// crack allowed, under an axial tension beyond a layer) a zone below it or
// none; cracked through, the steel alone at most at f_yk. The concrete at
// most at its ultimate strain, 3.5 per mille (up to C50/60). The limits
// hold within the round-off of the two solutions (1e-4 of x and 0.01 mm,
// 1e-6 of f_yk and 0.01 MN/m², 0.05 MN/m² of an empty place, 1e-3 of the
// ultimate strain): counted for the areas, where a passing station is
// asked to hold; `clearly` counts it against them, where areas are sought
// that would hold a failing one (a station on the limit may go either way).
bool holds(elasticstrip::Strip s, double a_u, double a_o, double N, double M, double fyk, double xreq, int through,
           bool clearly = false)
{
    s.a_u = a_u;
    s.a_o = a_o;
    const double sign = clearly ? -1.0 : 1.0;
    const double tol = fyk * (1.0 + sign * 1e-6) + sign * 0.01;
    // A place without area in tension holds only inside the crack of the
    // other layer, which has area and is strained at least as much, where
    // a zone of x_min ends that crack (`zone`).
    auto place = [&](double a, double stress, double other, double otherStress, bool zone) {
        if (a > 0.0) return std::fabs(stress) <= tol;
        return stress <= sign * 0.05 || (zone && other > 0.0 && otherStress >= stress - sign * 0.05);
    };
    auto elastic = [&](const elasticstrip::State& st, bool zone) {
        return st.found && (s.f < 1e-6 || std::min(st.top, st.bottom) >= -0.0035 * (1.0 + sign * 1e-3)) &&
               place(a_u, st.lower, a_o, st.upper, zone) && place(a_o, st.upper, a_u, st.lower, zone);
    };
    const elasticstrip::State st = elasticstrip::solve(s, N, M);
    const double x = std::max(st.x_top, st.x_bot);
    // A tension between the layers cracked through is carried by the steel
    // alone (the lever rule); one beyond a layer by its cracked section.
    const bool cracks = through && N >= 0.001;
    const double z = s.h / 2.0 + M / N;
    const bool between = cracks && z >= s.d_o && z <= s.d_u;
    const bool zone = x >= std::min(xreq, 1000.0 * s.h) * (1.0 - sign * 1e-4) - sign * 0.01;
    if (elastic(st, zone) && (zone || (cracks && !between))) return true;
    if (!cracks) return false;
    s.f = 1e-9;  // cracked through: the steel alone
    return elastic(elasticstrip::solve(s, N, M), false);
}

}  // namespace

// Random walls: EN 1992-1-1 with the German annex and DIN 1045-1, C12/15 to
// C50/60, the linear line and the parabola of the serviceability state, a
// through crack allowed or not, the largest ratio 0.5 to 4 % of the
// thickness, given areas of both directions drawn over its whole range;
// direction 1 under a tension between the layers, just beyond a layer or
// far beyond it, bending alone, or compression with and without bending.
//   A passing station: its printed areas within the ratio over all four
// layers; in the elastic section every layer place holding its strain (with
// area at most at f_yk, without area not in tension), and
// x at least x_min (or, a through crack allowed, less or none; cracked
// through, the steel alone at most at f_yk). A failing station: no areas
// within the ratio, at least the given ones, the layer on the tension side
// raised, hold it in that section (but for the two families the check
// decides so, below); and a larger ratio never fails where a smaller one
// passes. The stations that areas with the layer on the other side raised
// would hold are counted, not asserted: the check does not grow that layer.
//   The walls come in shards of 500 draws, each shard of its own seed, so
// that the 3000 walls that meet the rare ones run side by side.
class WaterElasticDraws : public WaterElasticTest, public ::testing::WithParamInterface<unsigned> {};

TEST_P(WaterElasticDraws, EveryPassingStationHoldsAndNoFailingOneCould)
{
    std::mt19937 rng(kSeedWalls + 1000u * GetParam());
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    const int classes[4] = {5, 7, 9, 13};
    const double fcks[4] = {12.0, 20.0, 30.0, 50.0};
    int passed = 0, failed = 0, searched = 0, band = 0, otherSide = 0, decided = 0;
    for (int draw = 0; draw < 500; ++draw) {
        const bool en = rng() % 2 == 0;
        const int ci = int(rng() % 4), law = rng() % 2 == 0 ? 2 : 0;
        const int steel = rng() % 2 == 0 ? 3 : 4;
        real_model(en, classes[ci], steel, law);
        const double fck = fcks[ci], ecm = hand_ecm(en, fck);
        const ConcreteLayer& c = model.concrete[0];
        ASSERT_NEAR(c.fcd, fck, 1e-9);
        if (law == 2) {
            ASSERT_NEAR(c.ecm, ecm, 1e-6 * ecm);
            ASSERT_NEAR(c.epsC2, -1000.0 * fck / ecm, 1e-9);
            ASSERT_EQ(c.n, 1.0);
        } else {
            ASSERT_EQ(c.epsC2, -2.0);
            ASSERT_EQ(c.n, 2.0);
        }
        ASSERT_EQ(model.steel[0].fyk, 500.0);
        ASSERT_EQ(model.steel[0].es, 200000.0);
        const double fyk = 500.0;

        const double h = uniform(15.0, 45.0);
        const double axes[4] = {uniform(3.0, 8.0), uniform(3.0, 8.0), uniform(3.0, 8.0), uniform(3.0, 8.0)};
        const double d_o = axes[0], d_u = h - axes[1];
        const double xreq = rng() % 2 == 0 ? 30.0 : 50.0;
        const int through = int(rng() % 2);
        const double percent = uniform(0.5, 4.0), limit = percent * h;
        double given[4];
        // About one layer in six given without area.
        given[2] = rng() % 6 == 0 ? 0.0 : uniform(0.0, 0.3 * limit);
        given[3] = rng() % 6 == 0 ? 0.0 : uniform(0.0, 0.3 * limit);
        const double room = limit - given[2] - given[3];
        given[0] = rng() % 6 == 0 ? 0.0 : uniform(0.0, room / 2.0);
        given[1] = rng() % 6 == 0 ? 0.0 : uniform(0.0, room / 2.0);

        const int kind = int(rng() % 6);
        const bool lower = rng() % 2 == 0;
        double N = 0.0, z = h / 2.0, M = 0.0;
        if (kind <= 2) {
            N = std::exp(uniform(std::log(5.0), std::log(1500.0)));
            z = kind == 0   ? uniform(d_o, d_u)
                : kind == 1 ? (lower ? d_u + uniform(0.0, 0.5) : d_o - uniform(0.0, 0.5))
                            : (lower ? d_u + uniform(0.5, 3.0 * h) : d_o - uniform(0.5, 3.0 * h));
            M = N * (z - h / 2.0) / 100.0;
        } else if (kind == 3) {
            M = (lower ? 1.0 : -1.0) * uniform(2.0, 150.0) * (h / 30.0) * (h / 30.0);
        } else {
            N = -uniform(10.0, 3000.0);
            M = kind == 4 ? N * uniform(-h, h) / 100.0 : 0.0;
        }
        std::ostringstream what;
        what.precision(17);
        what << "shard " << GetParam() << ", draw " << draw << ": " << (en ? "EN 1992-1-1/NA" : "DIN 1045-1")
             << ", f_ck " << fck << ", line " << law << ", B500" << (steel == 3 ? "A" : "B") << ", h " << h
             << ", 1o at " << d_o << ", 1u at " << d_u
             << ", x_min " << xreq << ", w2 " << through << ", ratio " << percent << " %, given " << given[0]
             << " / " << given[1] << " / " << given[2] << " / " << given[3] << ", N " << N << ", M " << M;
        SCOPED_TRACE(what.str());

        elasticstrip::Strip s{h / 100.0, d_o / 100.0, d_u / 100.0, 0.0, 0.0, fck};
        if (law == 2) s.e_c = ecm;
        point_for(h, axes, xreq, through, percent);
        double slots[4] = {given[0], given[1], given[2], given[3]};
        const int result = drive(N, M, slots);
        // The result's ratio test: the four layers, each as the result shows
        // it (rounded to 0.002 cm²/m), at most at the ratio less 0.001 % of
        // the thickness.
        auto shown = [](const double a[4]) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k) sum += a[k] > 0.001 ? Round_To_Step(a[k], 0.002) : 0.0;
            return sum;
        };
        const double total = shown(slots);
        const double printable = (percent - 0.001) * h;
        const bool pass = result == 0 && slots[0] > -0.1 && total <= printable;
        if (result == 0 && slots[0] > -0.1 && total > printable && total <= limit * (1.0 + 1e-12)) ++band;
        if (pass) {
            ++passed;
            for (int k = 0; k < 4; ++k) EXPECT_GE(slots[k], given[k]) << k;
            EXPECT_EQ(slots[2], given[2]);
            EXPECT_EQ(slots[3], given[3]);
            EXPECT_TRUE(holds(s, slots[0], slots[1], N, M, fyk, xreq, through))
                << "areas " << slots[0] << " / " << slots[1];
        } else {
            ++failed;
            // Areas within the ratio (less the other direction's), at least
            // the given ones: the layer on the tension side (the side away
            // from the resultant of a compression, towards that of a
            // tension; of a moment alone, its tension side) raised in 24
            // steps over the room left, the other kept, as the check grows
            // the tension side.
            const double left = printable - given[2] - given[3] - given[0] - given[1];
            const double zr = std::fabs(N) >= 0.001 ? h / 2.0 + 100.0 * M / N : h / 2.0;
            const int tension = N >= 0.001 ? (zr > h / 2.0 ? 0 : 1) : N <= -0.001 ? (zr < h / 2.0 ? 0 : 1)
                                                                                   : (M > 0.0 ? 0 : 1);
            bool any = false;
            double found[2] = {0.0, 0.0};
            const int steps = 24;
            for (int i = 0; i <= steps && !any && left >= 0.0; ++i) {
                double a[2] = {given[0], given[1]};
                a[tension] += left * i / steps;
                const double all[4] = {a[0], a[1], given[2], given[3]};
                if (shown(all) > printable) continue;
                if (a[0] + a[1] > 0.0 && holds(s, a[0], a[1], N, M, fyk, xreq, through, true)) {
                    any = true;
                    found[0] = a[0];
                    found[1] = a[1];
                }
            }
            // Left as the check decides them: a tension between the layers
            // without a through crack allowed fails unless the given layers
            // keep the zone (cracked through, whatever a weak or missing
            // layer lets the elastic section keep under a small force), and
            // a compression beyond what the concrete carries (f h) fails
            // (the growth raises only layers in tension).
            const bool between = !through && N >= 0.001 && zr >= d_o && zr <= d_u;
            const bool crushed = N <= -0.001 && -N > fck * h * 10.0;
            if (any && (between || crushed)) {
                ++decided;
            } else {
                ++searched;
                EXPECT_FALSE(any) << "fails, but " << found[0] << " / " << found[1] << " hold it; slot 0 "
                                  << slots[0];
            }
            // With the layer on the other side raised as well (a growth the
            // check does not make): counted.
            for (int i = 0; i <= 8 && !any && left >= 0.0; ++i)
                for (int j = 1; j <= 8 - i && !any; ++j) {
                    double a[2] = {given[0], given[1]};
                    a[tension] += left * i / 8;
                    a[1 - tension] += left * j / 8;
                    const double all[4] = {a[0], a[1], given[2], given[3]};
                    any = shown(all) <= printable && holds(s, a[0], a[1], N, M, fyk, xreq, through, true);
                }
            if (any) ++otherSide;
        }
        // A larger ratio passes where this one does.
        if (pass) {
            for (double more : {1.5, 3.0}) {
                point->maxRatio = std::min(100.0, more * percent);
                double again[4] = {given[0], given[1], given[2], given[3]};
                const int r2 = drive(N, M, again);
                EXPECT_TRUE(r2 == 0 && again[0] > -0.1 && shown(again) <= (point->maxRatio - 0.001) * h)
                    << "fails with the ratio " << point->maxRatio << " %: " << again[0] << " / " << again[1];
            }
        }
    }
    EXPECT_EQ(band, 0);  // passed by the check, failed by the ratio test
    RecordProperty("passed", passed);
    RecordProperty("failed", failed);
    RecordProperty("held with the layer on the other side raised", otherSide);
    RecordProperty("left to the check's decision", decided);
    EXPECT_GT(passed, 150);
    EXPECT_GT(failed, 25);
    EXPECT_GT(searched, 25);
}

INSTANTIATE_TEST_SUITE_P(Shards, WaterElasticDraws, ::testing::Range(0u, 6u));



// The walls of the hand values, with the material set up as the run sets it
// up (the linear line, w1 = 2; B500A) and the driver over both directions
// (direction 2 unloaded, no areas given):
// - h 30, 1o at 5 and 1u at 25 cm, given 1o 30 / 1u 2.0 cm²/m, n 300
//   kN/m, m 21 kNm/m (the resultant at 22 cm, between the layers), x_min
//   30 mm. EN 1992-1-1 C30/37 (E_cm 32837): with elastic steel x 25.40 mm
//   and σ_1u 1024 MN/m²; 1u 4.66 would bring σ_1u to f_yk with the o face's
//   zone, x 24.06 mm, still below x_min: the section is cracked through,
//   and 1u takes the lever rule's 300 (220 - 50)/200/50 = 5.10 cm²/m (w2 =
//   1) or the check fails (w2 = 0). DIN 1045-1 C30/37 (E_cm 28309) alike.
// - EN C50/60, h 44.1, axis distances 3.0 / 6.0 cm, given 1o 3.80 / 1u
//   4.42, n 873.16, m 410.874 (far beyond 1u): 1u at f_yk needs 32.61 with
//   x 69.95 mm; the check ends within one step of 1.1 above it.
// - EN C12/15, h 32.3, axis distances 6 / 6, given 1o 7.69 / 1u 8.91, n
//   475.75, m 62.27, w2 = 0: the given areas keep x 25.40 mm < 30 (σ_1u 580);
//   x = 30 mm needs 1u 17.30: within a largest ratio of 1.0 % (32.3 cm²/m,
//   less 0.001 %) the check takes it, within 0.7 % it fails.
TEST_F(WaterElasticTest, TheWallsOfTheHandValues)
{
    struct Case {
        const char* name;
        bool en;
        int cls;
        double h, axisTop, axisBottom, a_o, a_u, N, M;
        int through;
        double percent;
        int expect;       // 0 passes, 1 fails
        double lo, hi;    // 1u where it passes
    };
    const double lever = 300.0 * (22.0 - 5.0) / 20.0 / 50.0;
    const Case cases[] = {
        {"EN C30/37, w2 1", true, 9, 30.0, 5.0, 5.0, 30.0, 2.0, 300.0, 21.0, 1, 8.0, 0, lever, lever},
        {"DIN C30/37, w2 1", false, 9, 30.0, 5.0, 5.0, 30.0, 2.0, 300.0, 21.0, 1, 8.0, 0, lever, lever},
        {"EN C30/37, w2 0", true, 9, 30.0, 5.0, 5.0, 30.0, 2.0, 300.0, 21.0, 0, 8.0, 1, 0.0, 0.0},
        {"DIN C30/37, w2 0", false, 9, 30.0, 5.0, 5.0, 30.0, 2.0, 300.0, 21.0, 0, 8.0, 1, 0.0, 0.0},
        {"EN C50/60", true, 13, 44.1, 3.0, 6.0, 3.80, 4.42, 873.16, 410.874, 0, 8.0, 0, 32.61, 1.1 * 32.61},
        {"EN C12/15, 1.0 %", true, 5, 32.3, 6.0, 6.0, 7.69, 8.91, 475.75, 62.27, 0, 1.0, 0, 17.30, 1.1 * 17.30},
        {"EN C12/15, 0.7 %", true, 5, 32.3, 6.0, 6.0, 7.69, 8.91, 475.75, 62.27, 0, 0.7, 1, 0.0, 0.0},
    };
    // The elastic section's own values of the hand values above.
    auto strip = [](double h, double axisTop, double axisBottom, double a_o, double a_u, double fck, double ecm) {
        elasticstrip::Strip s{h / 100.0, axisTop / 100.0, (h - axisBottom) / 100.0, a_o, a_u, fck};
        s.e_c = ecm;
        return s;
    };
    {
        elasticstrip::Strip s = strip(30.0, 5.0, 5.0, 30.0, 2.0, 30.0, hand_ecm(true, 30.0));
        elasticstrip::State st = elasticstrip::solve(s, 300.0, 21.0);
        EXPECT_NEAR(st.x_top, 25.40, 0.005);
        EXPECT_NEAR(st.lower, 1024.3, 0.05);
        s.a_u = 4.66;
        st = elasticstrip::solve(s, 300.0, 21.0);
        EXPECT_NEAR(st.lower, 500.0, 0.5);
        EXPECT_NEAR(st.x_top, 24.06, 0.005);
        // C50/60: 1u at f_yk.
        s = strip(44.1, 3.0, 6.0, 3.80, 0.0, 50.0, hand_ecm(true, 50.0));
        double lo = 4.42, hi = 100.0;
        for (int i = 0; i < 60; ++i) {
            s.a_u = (lo + hi) / 2.0;
            (elasticstrip::solve(s, 873.16, 410.874).lower > 500.0 ? lo : hi) = s.a_u;
        }
        EXPECT_NEAR(hi, 32.61, 0.005);
        s.a_u = hi;
        EXPECT_NEAR(elasticstrip::solve(s, 873.16, 410.874).x_top, 69.95, 0.005);
        // C12/15: the given areas, and x = 30 mm.
        s = strip(32.3, 6.0, 6.0, 7.69, 8.91, 12.0, hand_ecm(true, 12.0));
        st = elasticstrip::solve(s, 475.75, 62.27);
        EXPECT_NEAR(st.x_top, 25.40, 0.005);
        EXPECT_NEAR(st.lower, 580.0, 1.0);
        lo = 8.91, hi = 100.0;
        for (int i = 0; i < 60; ++i) {
            s.a_u = (lo + hi) / 2.0;
            (elasticstrip::solve(s, 475.75, 62.27).x_top < 30.0 ? lo : hi) = s.a_u;
        }
        EXPECT_NEAR(hi, 17.30, 0.005);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        real_model(c.en, c.cls, 3, 2);
        const double axes[4] = {c.axisTop, c.axisBottom, 5.0, 5.0};
        point_for(c.h, axes, 30.0, c.through, c.percent);
        double slots[4] = {c.a_u, c.a_o, 0.0, 0.0};
        const int result = drive(c.N, c.M, slots);
        if (c.expect == 1) {
            EXPECT_EQ(result, 1);
            EXPECT_EQ(slots[0], -1.0);
            continue;
        }
        ASSERT_EQ(result, 0);
        EXPECT_GE(slots[0], c.lo - 1e-3);
        EXPECT_LE(slots[0], c.hi + 1e-9);
        EXPECT_EQ(slots[1], c.a_o);
        EXPECT_FALSE(Above_Largest_Ratio(*point, (slots[0] + slots[1]) * 0.01 / point->thicknessM));
    }
}

// A layer place without steel on the tension side: h 30 cm, layers at 5 and
// 25 cm, C30/37, B500A, given 1o 0 / 1u 20 cm²/m, n 300 kN/m, m 21 kNm/m
// (the resultant 220 mm from the o face, between the layers), x_min 15 mm.
// The elastic section keeps a zone of 17.82 mm at the u face (EN, E_cm
// 32837) with the o face at 11.05 per mille and no steel there: a crack
// without steel, no service state. Cracked through, the concrete carries
// nothing and 1o takes by the lever rule F_o = 300 (250 - 220)/200 = 45
// kN/m, 45 / 50 = 0.90 cm²/m (w2 = 1); with w2 = 0 the check fails. The
// same under DIN 1045-1.
TEST_F(WaterElasticTest, ALayerPlaceWithoutSteelInTensionIsACrackWithoutSteel)
{
    elasticstrip::Strip s{0.30, 0.05, 0.25, 0.0, 20.0, 30.0};
    s.e_c = hand_ecm(true, 30.0);
    const elasticstrip::State st = elasticstrip::solve(s, 300.0, 21.0);
    ASSERT_TRUE(st.found);
    EXPECT_NEAR(st.x_bot, 17.82, 0.005);
    EXPECT_NEAR(1000.0 * st.top, 11.05, 0.005);
    EXPECT_GT(st.upper, 0.0);  // the empty place in tension

    const double lever = 10.0 * 300.0 * (25.0 - 22.0) / 20.0 / 500.0;
    ASSERT_NEAR(lever, 0.90, 1e-12);
    for (bool en : {true, false}) {
        for (int through : {1, 0}) {
            SCOPED_TRACE(std::string(en ? "EN 1992-1-1/NA" : "DIN 1045-1") + ", w2 " + std::to_string(through));
            real_model(en, 9, 3, 2);
            const double axes[4] = {5.0, 5.0, 5.0, 5.0};
            point_for(30.0, axes, 15.0, through, 8.0);
            double slots[4] = {20.0, 0.0, 0.0, 0.0};
            const int result = drive(300.0, 21.0, slots);
            if (through == 0) {
                EXPECT_EQ(result, 1);
                EXPECT_EQ(slots[0], -1.0);
                continue;
            }
            ASSERT_EQ(result, 0);
            EXPECT_EQ(slots[0], 20.0);
            EXPECT_NEAR(slots[1], lever, 1e-9);
            EXPECT_EQ(point->results.waterZoneDepth.v[1], -1.0);  // cracked through: no zone
        }
    }
}

// A layer in compression beyond f_yk is no service state either. h 30 cm,
// layers at 5 and 25 cm, 10 cm²/m each, EN 1992-1-1 C20/25 on the parabola
// (f 20 MN/m², eps_c2 2 per mille), B500A, x_min 50 mm. The plane with the o
// face at +1.0 and the u face at -3.4 per mille: zero strain 300 1.0 / 4.4 =
// 68.18 mm below the o face, a zone of 231.82 mm, 1o at +1.0 - 4.4 50/300 =
// +0.267 per mille (53.3 MN/m²), 1u at 1.0 - 4.4 250/300 = -2.667 per
// mille, -533.3 MN/m², beyond f_yk in compression. Its N and M come from
// the test's own section (elasticstrip.h) for that plane: the check of
// those areas fails although the zone is deep. The plane scaled by 0.9
// (1u at -2.4 per mille, -480 MN/m²) keeps the same zone and passes.
TEST_F(WaterElasticTest, ALayerInCompressionBeyondTheYieldStrengthIsNoServiceState)
{
    real_model(true, 7, 3, 0);
    ASSERT_NEAR(model.concrete[0].fcd, 20.0, 1e-9);
    ASSERT_EQ(model.concrete[0].epsC2, -2.0);
    const elasticstrip::Strip s{0.30, 0.05, 0.25, 10.0, 10.0, 20.0};
    WaterTightnessRecord r{};
    Set_Water_Strip(r, model, 0);
    for (double scale : {1.0, 0.9}) {
        SCOPED_TRACE(scale);
        const double top = 0.0010 * scale, bottom = -0.0034 * scale;
        const double lower = top + (bottom - top) * 25.0 / 30.0;
        EXPECT_NEAR(200000.0 * lower, -533.33 * scale, 0.01);
        double N = 0.0, M = 0.0;
        elasticstrip::forces(s, (top + bottom) / 2.0, (bottom - top) / s.h, &N, &M);
        const elasticstrip::State st = elasticstrip::solve(s, N, M);
        ASSERT_TRUE(st.found);
        EXPECT_NEAR(st.x_bot, 231.82, 0.01);
        EXPECT_NEAR(st.lower, 200000.0 * lower, 0.01);
        r.normalForce = N;
        r.moment = M;
        r.as1 = r.as2 = 10.0;
        const int result = Calc_Dichtigkeitsnachweis(1, &r);
        if (scale == 1.0) {
            EXPECT_EQ(result, 1);
            EXPECT_EQ(r.as1, -1.0);
            continue;
        }
        EXPECT_EQ(result, 0);
        EXPECT_EQ(r.as1, 10.0);
        EXPECT_EQ(r.as2, 10.0);
        EXPECT_NEAR(r.zoneDepth, 231.82, 0.01);
        EXPECT_NEAR(r.bottomStrain, -3.06, 1e-4);
    }
}

namespace {

// The verdict of the result on a station of the driver's areas: the slot of
// the water-tightness check (DIN 1045-1, type 35) of a plane element h cm
// thick with the largest ratio `percent` as the design options give it
// (real 55), rounded and tested by the closing step of the result.
bool station_passes(int result, const double slots[4], double h, float percent)
{
    if (result != 0 || slots[0] < -0.1) return false;
    Clear_Test_Point_Data();
    Test_Point_Data().words[0] = 3;
    Test_Point_Data().values[0] = float(h);
    Test_Point_Data().values[55] = percent;
    Set_Doc_Hook<DocHook_Designpoint>(DOC_DESIGN_POINT, Test_Point_Hook);
    int32_t status[2] = {1, SLOT_WATER};
    double values[SLOT_VALUES] = {};
    for (int k = 0; k < 4; ++k) values[k] = slots[k];
    ResultSlot slot{};
    slot.kind = -1;
    slot.status = status;
    slot.values = values;
    int item = 0;
    slot.item = &item;
    ResultSlotList list{};
    list.count = 1;
    list.slots = &slot;
    Nachweisdaten data{};
    data.type_number = 35;
    Finish_Nachweis_Result(&data, 0, &list);
    Reset_Result_Document_Hooks();
    return (status[1] & SLOT_MSG_ABORT) == 0;
}

// A walk of largest ratios over a station of h 30 cm (`run` gives the
// driver's result and slots for a ratio): from `from` % in `steps` steps of
// 0.0005 %, the station fails where even the least total of the four
// layers by hand lies above the ratio less 0.001 % (beyond the rounding of
// a layer, 0.002 cm²/m), passes where it lies within with the room of the
// rounding of the four layers, and from the first passing ratio on every
// larger one passes. `each` sees the slots of each passing station; the
// number of passing ratios.
template <class Run, class Each>
int walk_ratios(double from, int steps, double leastTotal, Run run, Each each)
{
    bool passed = false;
    int passes = 0;
    for (int step = 0; step <= steps; ++step) {
        const float percent = float(from + 0.0005 * step);
        SCOPED_TRACE(percent);
        double slots[4] = {};
        const int result = run(percent, slots);
        const bool pass = station_passes(result, slots, 30.0, percent);
        const double room = (double(percent) - 0.001) * 30.0;
        if (room < leastTotal - 0.002) {
            EXPECT_FALSE(pass) << slots[0];
        }
        if (room >= leastTotal + 4 * 0.002 + 1e-6) {
            EXPECT_TRUE(pass) << slots[0];
        }
        if (passed) {
            EXPECT_TRUE(pass) << "a larger ratio fails: " << slots[0];
        }
        if (pass) {
            ++passes;
            each(slots);
        }
        passed = passed || pass;
    }
    return passes;
}

}  // namespace

// A walk of largest ratios over the wall of the growth at the bound: h 30 cm,
// layers at 5 and 25 cm, DIN 1045-1 C30/37 on the linear line (E_cm 28309,
// alpha_e 7.065), B500A, 3.93 cm²/m given in all four layers, bending alone
// (m 22.36 kNm/m), x_min 50 mm, w2 = 1. x = 50 mm = d_2 leaves 1o without
// strain: 100 5²/2 = alpha_e 1u (25 - 5), the least 1u = 8.847 cm²/m, the
// four layers 20.637 cm²/m, 0.688 %. Every largest ratio from 0.650 % to
// 0.800 % in steps of 0.0005 %, as real 55 gives it: where even the least
// area lies above the ratio less 0.001 % (rounded to 0.002 cm²/m) the
// station fails; where the least area lies within it with the room of the
// rounding of the four layers (4 0.002 cm²/m), it passes with 1u at least
// the least and at most one step of 1.1 above it; and from the first
// passing ratio on every larger one passes (0.691 %, 0.70 %, 0.71 % and
// 0.72 % among them).
TEST_F(WaterElasticTest, AWalkOfRatiosOverTheWallOfTheGrowthAtTheBound)
{
    const double ecm = hand_ecm(false, 30.0), alpha = 200000.0 / ecm;
    ASSERT_NEAR(alpha, 7.065, 0.0005);
    const double least = 100.0 * 25.0 / (2.0 * alpha * 20.0), others = 3.0 * 3.93;
    ASSERT_NEAR(least, 8.847, 0.0005);
    real_model(false, 9, 3, 2);
    const double axes[4] = {5.0, 5.0, 5.0, 5.0};
    const int passes = walk_ratios(
        0.650, 300, least + others,
        [&](float percent, double* slots) {
            point_for(30.0, axes, 50.0, 1, percent);
            for (int k = 0; k < 4; ++k) slots[k] = 3.93;
            return drive(0.0, 22.36, slots);
        },
        [&](const double* slots) {
            EXPECT_GE(slots[0], least - 1e-3);
            EXPECT_LE(slots[0], 1.1 * least);
            for (int k = 1; k < 4; ++k) EXPECT_EQ(slots[k], 3.93) << k;
        });
    EXPECT_GE(passes, 220);  // from 0.6895 % on
}

// A walk of largest ratios over random walls (as the walls above, and small
// tensions just beyond a layer): each wall under ratios from 0.3 to 9 % in
// 48 steps; from the first ratio at which the result passes the station,
// every larger one passes too.
TEST_F(WaterElasticTest, ALargerRatioNeverFailsWhereASmallerPasses)
{
    std::mt19937 rng(kSeedWalls + 1);
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    const int classes[4] = {5, 7, 9, 13};
    for (int draw = 0; draw < 40; ++draw) {
        const bool en = rng() % 2 == 0;
        const int ci = int(rng() % 4), law = rng() % 2 == 0 ? 2 : 0;
        real_model(en, classes[ci], rng() % 2 == 0 ? 3 : 4, law);
        const double h = uniform(15.0, 45.0);
        const double axes[4] = {uniform(3.0, 8.0), uniform(3.0, 8.0), uniform(3.0, 8.0), uniform(3.0, 8.0)};
        const double d_o = axes[0], d_u = h - axes[1];
        const double xreq = rng() % 2 == 0 ? 30.0 : 50.0;
        const int through = int(rng() % 2);
        double given[4];
        for (double& g : given) g = rng() % 6 == 0 ? 0.0 : uniform(0.0, 0.05 * h);
        const int kind = int(rng() % 4);
        const bool lower = rng() % 2 == 0;
        double N = 0.0, M = 0.0;
        if (kind == 0) {  // a small tension just beyond a layer
            N = uniform(3.0, 7.0);
            M = N * ((lower ? d_u + uniform(0.0, 0.5) : d_o - uniform(0.0, 0.5)) - h / 2.0) / 100.0;
        } else if (kind == 1) {  // a tension between the layers or beyond them
            N = std::exp(uniform(std::log(5.0), std::log(1500.0)));
            M = N * (uniform(d_o - h, d_u + h) - h / 2.0) / 100.0;
        } else if (kind == 2) {  // bending alone
            M = (lower ? 1.0 : -1.0) * uniform(2.0, 150.0) * (h / 30.0) * (h / 30.0);
        } else {  // compression with bending
            N = -uniform(10.0, 3000.0);
            M = N * uniform(-h, h) / 100.0;
        }
        std::ostringstream what;
        what.precision(17);
        what << "draw " << draw << ": " << (en ? "EN" : "DIN") << ", class " << classes[ci] << ", line " << law
             << ", h " << h << ", axes " << axes[0] << " / " << axes[1] << ", x_min " << xreq << ", w2 " << through
             << ", given " << given[0] << " / " << given[1] << " / " << given[2] << " / " << given[3] << ", N " << N
             << ", M " << M;
        SCOPED_TRACE(what.str());
        bool passed = false;
        float first = 0.0f;
        for (int step = 0; step <= 48; ++step) {
            const float percent = float(0.3 * std::pow(30.0, step / 48.0));
            point_for(h, axes, xreq, through, percent);
            double slots[4] = {given[0], given[1], given[2], given[3]};
            const int result = drive(N, M, slots);
            const bool pass = station_passes(result, slots, h, percent);
            if (passed) {
                EXPECT_TRUE(pass) << "passes with " << first << " %, fails with " << percent << " %: " << slots[0]
                                  << " / " << slots[1];
            }
            if (pass && !passed) first = percent;
            passed = passed || pass;
        }
    }
}

// A wall on the edge of the largest ratio: EN 1992-1-1 with the German annex,
// C50/60 on the parabola, B500A, h 24.73 cm, 1o at 3.30 and 1u at 21.32 cm
// from the o face, x_min 50 mm, w2 = 0, given 1u 27.754 / 1o 2.575 and the
// other direction 10.643 / 0 cm²/m, n 265.39 kN/m, m -118.55 kNm/m (the
// resultant 32 cm beyond the o face). The ratio of 2.841 % leaves 1o
// 31.839 cm²/m; the test's own section gives x 49.992 mm there, below
// x_min (x = 50 mm needs 1o 31.852): the check fails. A ratio of 2.9 %
// leaves room for it, and the check passes within one step of 1.1 above.
TEST_F(WaterElasticTest, AWallOnTheEdgeOfTheLargestRatio)
{
    const double h = 24.73054141543134, d_o = 3.301688486029124, d_u = 21.323089111346459;
    const double N = 265.3852374912471, M = -118.54660521442342;
    const double given[4] = {27.754020512761546, 2.5753674912853857, 10.643066580732615, 0.0};
    elasticstrip::Strip s{h / 100.0, d_o / 100.0, d_u / 100.0, 0.0, given[0], 50.0};
    const double room = (2.8410694702132475 - 0.001) * h - given[0] - given[2];
    EXPECT_NEAR(room, 31.839, 0.0005);
    s.a_o = room;
    EXPECT_NEAR(elasticstrip::solve(s, N, M).x_bot, 49.992, 0.0005);
    double lo = room, hi = 40.0;
    for (int i = 0; i < 60; ++i) {
        s.a_o = (lo + hi) / 2.0;
        (elasticstrip::solve(s, N, M).x_bot < 50.0 ? lo : hi) = s.a_o;
    }
    EXPECT_NEAR(hi, 31.852, 0.0005);
    real_model(true, 13, 3, 0);
    const double axes[4] = {d_o, h - d_u, 5.0, 5.0};
    for (double percent : {2.8410694702132475, 2.9}) {
        SCOPED_TRACE(percent);
        point_for(h, axes, 50.0, 0, percent);
        double slots[4] = {given[0], given[1], given[2], given[3]};
        const int result = drive(N, M, slots);
        if (percent < 2.85) {
            EXPECT_EQ(result, 1);
            EXPECT_LT(slots[0], -0.1);
            continue;
        }
        ASSERT_EQ(result, 0);
        EXPECT_EQ(slots[0], given[0]);
        EXPECT_GE(slots[1], hi - 1e-3);
        EXPECT_LE(slots[1], 1.1 * hi);
    }
}

namespace {

// The least area of the lower layer (cm²/m) at which the elastic section
// holds it at f_yk = 500 MN/m² under (N, M), by bisection (its stress falls
// as the area grows).
double yield_least_lower(elasticstrip::Strip s, double N, double M)
{
    double lo = 0.0, hi = 200.0;
    for (int i = 0; i < 80; ++i) {
        s.a_u = (lo + hi) / 2.0;
        (elasticstrip::solve(s, N, M).lower > 500.0 ? lo : hi) = s.a_u;
    }
    return hi;
}

}  // namespace

// A through crack beside a hinge about the one layer with area: DIN 1045-1,
// C25/30 on the linear line, B500A, h 27.9 cm, layers 3.0 cm from either
// face (1o at 3.0, 1u at 24.9 cm from the o face, lever 21.9 cm), given 1o
// 7.01 / 1u 0 cm²/m, n 299.58 kN/m, x_min 30 mm. The resultant on 1o (m
// -32.804 kNm/m): by the lever rule 1u's share is 0, but its place, beside
// a hinge about 1o, lies in tension in every state: a crack without steel,
// so 1u takes the growth's step of 0.1 cm²/m (w2 = 1), as 0.01 mm beyond 1o
// (1o, the near layer, carries n at 299.58 / 50 = 5.99 < 7.01 cm²/m) and
// 0.1 mm inside it (share 10 · 299.58 · 0.01 / 21.9 / 500 = 0.0027), so
// that the areas run on across the layer; 10 mm inside the share is 0.2736
// cm²/m, above the step. A token area of 0.01 cm²/m given in 1u carries the
// share 0 and stays. With w2 = 0 the check fails at each place.
TEST_F(WaterElasticTest, AnEmptyLayerBesideAHingeAboutTheOtherTakesTheStep)
{
    struct Case {
        double inside;  // mm from 1o towards 1u (negative: beyond 1o)
        double given;   // 1u
        double area;    // 1u by hand
    };
    const double N = 299.58, lever = 21.9;
    auto share = [&](double inside) { return 10.0 * N * inside / 10.0 / lever / 500.0; };
    EXPECT_NEAR(share(0.1), 0.0027, 0.00005);
    EXPECT_NEAR(share(10.0), 0.2736, 0.00005);
    const Case cases[] = {{0.0, 0.0, 0.1},  {-0.01, 0.0, 0.1}, {0.1, 0.0, 0.1},
                          {10.0, 0.0, share(10.0)}, {0.0, 0.01, 0.01}};
    real_model(false, 8, 3, 2);
    ASSERT_EQ(model.concrete[0].fck, 25.0);
    const double axes[4] = {3.0, 3.0, 5.0, 5.0};
    for (const Case& c : cases) {
        for (int through : {1, 0}) {
            SCOPED_TRACE(::testing::Message() << c.inside << " mm inside 1o, 1u given " << c.given << ", w2 "
                                              << through);
            point_for(27.9, axes, 30.0, through, 8.0);
            const double M = N * (3.0 + c.inside / 10.0 - 13.95) / 100.0;
            if (c.inside == 0.0) {
                EXPECT_NEAR(M, -32.804, 0.0005);
            }
            double slots[4] = {c.given, 7.01, 0.0, 0.0};
            const int result = drive(N, M, slots);
            if (!through) {
                EXPECT_EQ(result, 1);
                EXPECT_EQ(slots[0], -1.0);
                continue;
            }
            ASSERT_EQ(result, 0);
            EXPECT_NEAR(slots[0], c.area, 1e-9);
            EXPECT_EQ(slots[1], 7.01);
            EXPECT_EQ(point->results.waterZoneDepth.v[0], -1.0);  // cracked through: no depth
        }
    }
}

// A far layer given without area beside a through crack: all four layers
// given 0, a tension just beyond the lower layer (largest ratio 8 %, the
// default of both families, unless named), w2 = 1. The growth cannot reach
// x_min within the ratio, so the section is cracked through: 1u takes the
// least area that carries n and m at f_yk in the elastic section (the
// test's own, with 1o at 0: DIN 1045-1 C30/37, h 30, layers at 5 / 25 cm, n
// 300 kN/m 1 mm beyond 1u: 6.024 cm²/m; EN 1992-1-1 with the German annex,
// C35/45, h 40, n 800: 16.046; DIN 1045-1 C20/25, h 25, n 50: 1.005; EN
// 1992-1-1 recommended, C25/30, h 30, n 300, m 34.64 (15.5 mm beyond 1u),
// x_min 50 mm, ratio 4 %: 6.377), and the place of 1o, in tension beside the
// shallow zone, takes the growth's step of 0.1 cm²/m, beside which 1u is the
// least again (within 1 % of the areas above). The check had grown 1u until
// the zone reached the empty place, far beyond the ratio (157 to 2181
// cm²/m). A token area of 0.05 cm²/m given in 1o holds its place and stays;
// 1 mm inside 1u (between the layers) 1u takes the lever rule's share and
// 1o the step, its share (0.075 to 0.2 cm²/m with h 25 and 30 cm, 0.1 with
// h 40) or whichever is larger.
TEST_F(WaterElasticTest, AnEmptyFarLayerBesideAThroughCrackNeverGrowsTheNearLayer)
{
    struct Case {
        const char* name;
        bool en, annex;
        int cls;
        double h, N, e, xmin, percent, least;  // e: mm beyond 1u
    };
    const Case cases[] = {
        {"DIN C30/37", false, true, 9, 30.0, 300.0, 1.0, 30.0, 8.0, 6.024},
        {"EN/NA C35/45", true, true, 10, 40.0, 800.0, 1.0, 30.0, 8.0, 16.046},
        {"DIN C20/25", false, true, 7, 25.0, 50.0, 1.0, 30.0, 8.0, 1.005},
        {"EN C25/30, 4 %", true, false, 8, 30.0, 300.0, 15.5, 50.0, 4.0, 6.377},
    };
    for (const Case& c : cases) {
        real_model(c.en, c.cls, 3, 2, c.annex);
        const double d_u = c.h - 5.0, fck = model.concrete[0].fck;
        elasticstrip::Strip s{c.h / 100.0, 0.05, d_u / 100.0, 0.0, 0.0, fck};
        s.e_c = hand_ecm(c.en, fck);
        const double axes[4] = {5.0, 5.0, 5.0, 5.0};
        for (double given : {0.0, 0.05}) {
            for (double e : {c.e, -1.0}) {
                SCOPED_TRACE(::testing::Message() << c.name << ", 1o given " << given << ", " << e
                                                  << " mm beyond 1u");
                const double M = c.N * (d_u + e / 10.0 - c.h / 2.0) / 100.0;
                point_for(c.h, axes, c.xmin, 1, c.percent);
                double slots[4] = {0.0, given, 0.0, 0.0};
                const int result = drive(c.N, M, slots);
                ASSERT_TRUE(station_passes(result, slots, c.h, float(c.percent))) << slots[0] << " / " << slots[1];
                if (e < 0.0) {
                    // Between the layers: the lever rule.
                    const double lower = c.N * (d_u - 0.1 - 5.0) / (d_u - 5.0), upper = c.N - lower;
                    EXPECT_NEAR(slots[0], lower / 50.0, 1e-9);
                    EXPECT_NEAR(slots[1], std::max(upper / 50.0, given > 0.0 ? given : 0.1), 1e-9);
                    continue;
                }
                s.a_o = 0.0;
                const double least = yield_least_lower(s, c.N, M);
                if (given == 0.0) {
                    EXPECT_NEAR(least, c.least, 0.0005);
                    EXPECT_NEAR(slots[0], least, 0.01 * least);
                }
                s.a_o = given > 0.0 ? given : 0.1;
                EXPECT_EQ(slots[1], s.a_o);
                EXPECT_NEAR(slots[0], yield_least_lower(s, c.N, M), 1e-3 * least);
                EXPECT_EQ(point->results.waterZoneDepth.v[0], -1.0);  // cracked through: no depth
            }
        }
    }
}

// A bending crack held by the tension layer: h 30 cm, layers at 5 / 25 cm,
// C30/37 on the linear line, B500A, given 1u 5.0 and the other layers 0,
// m 80 kNm/m, x_min 30 mm, w2 = 1. 1u at f_yk needs 6.803 cm²/m (DIN 1045-1,
// E_cm 28309: x 44.45 mm) or 6.775 (EN 1992-1-1 with the German annex, E_cm
// 32837: x 41.5 mm), by the test's own section; the place of 1o, 50 mm below
// the o face, lies a few millimetres past the zone in slight tension, at the
// tip of the crack that 1u holds, and needs nothing (the check had given
// it 0.025 cm²/m). So the check keeps 1o at 0 and 1u within one growth step
// of 1.1 above the least (DIN: 6.826 with the default ratio), and over the
// largest ratios from 0.220 to 0.240 % (in steps of 0.0005 %) the station
// fails where even the least lies above the ratio less 0.001 % and passes
// from the least on (with the room of the rounding of the layers): a
// larger ratio never fails where a smaller passes. With x_min 46 mm (above
// the zone of the least) 1u grows for the zone, and 1o, still short of it,
// needs nothing either; a token area of 0.01 cm²/m given in 1o stays.
TEST_F(WaterElasticTest, ABendingCrackHeldByTheTensionLayerNeedsNothingAtItsTip)
{
    const double axes[4] = {5.0, 5.0, 5.0, 5.0};
    for (bool en : {false, true}) {
        SCOPED_TRACE(en ? "EN 1992-1-1/NA" : "DIN 1045-1");
        real_model(en, 9, 3, 2);
        elasticstrip::Strip s{0.30, 0.05, 0.25, 0.0, 0.0, 30.0};
        s.e_c = hand_ecm(en, 30.0);
        const double least = yield_least_lower(s, 0.0, 80.0);
        EXPECT_NEAR(least, en ? 6.775 : 6.803, 0.0005);
        s.a_u = least;
        const elasticstrip::State st = elasticstrip::solve(s, 0.0, 80.0);
        EXPECT_NEAR(st.x_top, en ? 41.5 : 44.45, 0.05);
        EXPECT_GT(st.upper, 0.0);  // the empty place in slight tension, 0.1 per mille
        EXPECT_LT(st.upper, 0.11 * 200000.0 / 1000.0);
        for (double xmin : {30.0, 46.0}) {
            for (double given : {0.0, 0.01}) {
                SCOPED_TRACE(::testing::Message() << "x_min " << xmin << ", 1o given " << given);
                point_for(30.0, axes, xmin, 1, 8.0);
                double slots[4] = {5.0, given, 0.0, 0.0};
                ASSERT_EQ(drive(0.0, 80.0, slots), 0);
                EXPECT_EQ(slots[1], given);
                const double need = xmin == 30.0 ? least : [&] {
                    elasticstrip::Strip z = s;
                    double lo = least, hi = 20.0;
                    for (int i = 0; i < 60; ++i) {
                        z.a_u = (lo + hi) / 2.0;
                        z.a_o = given;
                        (elasticstrip::solve(z, 0.0, 80.0).x_top < xmin ? lo : hi) = z.a_u;
                    }
                    return hi;
                }();
                EXPECT_GE(slots[0], need - 1e-3);
                EXPECT_LE(slots[0], 1.1 * need);
                if (!en && xmin == 30.0 && given == 0.0) {
                    EXPECT_NEAR(Result_Area(slots[0]), 6.826, 1e-9);  // as the result shows it
                }
            }
        }
        const int passes = walk_ratios(
            0.220, 40, least,
            [&](float percent, double* slots) {
                point_for(30.0, axes, 30.0, 1, percent);
                slots[0] = 5.0;
                return drive(0.0, 80.0, slots);
            },
            [&](const double* slots) {
                EXPECT_EQ(slots[1], 0.0);
                EXPECT_GE(slots[0], least - 1e-3);
            });
        EXPECT_GT(passes, 20);  // from 0.2278 % (EN 0.2268 %) on
    }
}

// A growth that ends on its bound: DIN 1045-1, C12/15 on the linear line,
// B500A, h 31.3 cm, axis distances 1o 6, 1u 5, 2o and 2u 6 cm, given 1o
// 11.45 / 2o 3.56 / 1u 10.25 / 2u 11.34 cm²/m, n -596.75 kN/m, m 209.40
// kNm/m, x_min 30 mm, w2 = 1. The zone is deep (over 100 mm) and 1u beyond
// f_yk; 1u at f_yk needs 13.454 cm²/m in the test's own section. The
// largest ratio of 1.28 % leaves the four layers (1.28 - 0.001) % 31.3 =
// 40.033 cm²/m, 1u 13.683: the station passes with 1u between the least
// and that room; 1.27 % leaves 1u 13.370, below the least: it fails.
TEST_F(WaterElasticTest, AGrowthEndingOnItsBoundPassesItsBound)
{
    const double h = 31.3, N = -596.75, M = 209.40, others = 11.45 + 3.56 + 11.34;
    real_model(false, 5, 3, 2);
    elasticstrip::Strip s{h / 100.0, 0.06, (h - 5.0) / 100.0, 11.45, 0.0, 12.0};
    s.e_c = hand_ecm(false, 12.0);
    const double least = yield_least_lower(s, N, M);
    EXPECT_NEAR(least, 13.454, 0.0005);
    s.a_u = least;
    EXPECT_GT(elasticstrip::solve(s, N, M).x_top, 100.0);
    const double axes[4] = {6.0, 5.0, 6.0, 6.0};
    for (double percent : {1.28, 1.27}) {
        SCOPED_TRACE(percent);
        const double room = (percent - 0.001) * h - others;
        EXPECT_NEAR(room, percent == 1.28 ? 13.683 : 13.370, 0.0005);
        point_for(h, axes, 30.0, 1, percent);
        double slots[4] = {10.25, 11.45, 11.34, 3.56};
        rows.clear();
        Add_Load_Row(rows, point->waterLoads, N, M);
        Add_Load_Row(rows, point->waterLoads, 0.0, 0.0);
        const int result = Calc_NW_Dichtigkeit(point.get(), &point->waterLoads, 0, 0, nullptr, nullptr, 2, 4, slots,
                                               nullptr, nullptr, nullptr);
        const bool pass = station_passes(result, slots, h, float(percent));
        EXPECT_EQ(pass, room >= least) << slots[0];
        if (pass) {
            EXPECT_GE(slots[0], least - 1e-3);
            EXPECT_LE(Result_Area(slots[0]), room);  // as the result shows it
            EXPECT_EQ(slots[1], 11.45);
        }
    }
}
