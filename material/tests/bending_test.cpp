// Tests of the bending design against the design table of rectangular
// sections (parabola-rectangle block, horizontal top branch), hand
// equilibrium beyond the limit moment, the default section, the ring
// layouts, the minimum reinforcement and the walk through the strain domains.
#include "material/bending.h"

#include <cmath>
#include <vector>

#include "material/failstate.h"
#include "material/layerdesign.h"
#include "material/stripforce.h"
#include "mattest.h"

namespace {

const double kFyd = 434780.0;

// b 1.0, h 0.50, d1 0.05, d2 0.45, zRef 0.25, fcd 17000, fyd 434780,
// Es 2e8, k 1, epsU 25 per mille, epsLim = eps_yd, in four strips.
SectionContext table_section()
{
    return Deep_Rectangle(kFyd, kFyd / 2e8);
}

// A solid circle of radius 0.5 m with bars on a ring of 0.45 m (5 cm cover).
SectionContext circle_section()
{
    SectionContext c = table_section();
    Set_Kreis_Streifen(&c, 0.5, 0.0);
    c.ringDepth1 = 0.45;
    c.ringDepth2 = 0.30;
    c.shapeFlag = -1.0;
    c.tail = 0;
    return c;
}

}  // namespace

class BendingTest : public MaterialTest {
protected:
    BendingDesignRecord rec{};
};

TEST_F(BendingTest, DesignTableOfRectangularSections)
{
    // mu, omega, eps_s1 (per mille), zeta of the table for sections without
    // compression reinforcement.
    struct Row {
        double mu, omega, epsS1, zeta;
    } rows[] = {{0.05, 0.0515, 25.0, 0.971},  {0.10, 0.1057, 23.29, 0.946}, {0.15, 0.1638, 13.80, 0.916},
                {0.20, 0.2263, 9.02, 0.884},  {0.25, 0.2946, 6.12, 0.849},  {0.296, 0.3643, 4.28, 0.813}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mu);
        SectionContext c = table_section();
        double M = row.mu * 1.0 * 0.45 * 0.45 * 17000.0;
        ASSERT_EQ(Calc_Biegebemessung(&c, 0.0, M, 1.0, 0, &rec), 0);
        double A = row.omega * 1.0 * 0.45 * 17000.0 / kFyd;
        EXPECT_NEAR(rec.areaLower, A, 0.003 * A);
        EXPECT_NEAR(rec.areaUpper, 0.0, 1e-9);
        EXPECT_NEAR(rec.areaTotal, rec.areaUpper + rec.areaLower, 1e-15);
        EXPECT_NEAR(rec.epsLower, row.epsS1 * 1e-3, 0.006 * 1e-3 * row.epsS1 + 1e-6);
        EXPECT_NEAR(rec.epsTop, row.mu == 0.05 ? -0.00206 : -0.0035, 1.5e-5);
        EXPECT_NEAR(rec.zs - rec.zc, row.zeta * 0.45, 0.0015 * 0.45);
        EXPECT_NEAR(rec.zs, 0.45, 1e-12);
        EXPECT_EQ(rec.gamma, 1.0);
        EXPECT_EQ(rec.flags, 0u);
    }
}

// The regula falsi of the primary design meets its tolerance in a few
// steps: the moment is convex in the strain, so an end that a plain regula
// falsi would keep for good is halved towards the demand. Counted as
// evaluations of the concrete forces per design (the plain form: 35 at
// mu 0.10, 37 under N = 600 kN, M = 150 kNm); the areas by the design table.
TEST_F(BendingTest, PrimaryDesignConvergesInFewSteps)
{
    struct Case {
        double N, M, area;  // area of the lower layer, NaN: not checked
    } cases[] = {{0.0, 0.10 * 0.2025 * 17000.0, 0.1057 * 0.45 * 17000.0 / kFyd},
                 {0.0, 0.20 * 0.2025 * 17000.0, 0.2263 * 0.45 * 17000.0 / kFyd},
                 {600.0, 150.0, NAN},
                 {300.0, 150.0, NAN}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.N << " " << k.M);
        SectionContext c = table_section();
        const long long before = Concrete_Force_Evaluations();
        ASSERT_EQ(Calc_Biegebemessung(&c, k.N, k.M, 1.0, 0, &rec), 0);
        EXPECT_LE(Concrete_Force_Evaluations() - before, 12);
        if (!std::isnan(k.area)) {
            EXPECT_NEAR(rec.areaLower, k.area, 0.003 * k.area);
        }
        EXPECT_NEAR(rec.areaUpper, 0.0, 1e-9);
    }
}

// A two-layer design asked for again with the same bits of every input is
// served as it was made (no evaluation of the concrete forces); a change of
// any used input designs again and gives what a fresh design gives.
TEST_F(BendingTest, RepeatedDesignIsServedAsMade)
{
    auto same = [](const BendingDesignRecord& a, const BendingDesignRecord& b) {
        EXPECT_EQ(a.epsTop, b.epsTop);
        EXPECT_EQ(a.epsBottom, b.epsBottom);
        EXPECT_EQ(a.epsUpper, b.epsUpper);
        EXPECT_EQ(a.epsLower, b.epsLower);
        EXPECT_EQ(a.zc, b.zc);
        EXPECT_EQ(a.zs, b.zs);
        EXPECT_EQ(a.areaUpper, b.areaUpper);
        EXPECT_EQ(a.areaLower, b.areaLower);
        EXPECT_EQ(a.areaTotal, b.areaTotal);
        EXPECT_EQ(a.gamma, b.gamma);
        EXPECT_EQ(a.flags, b.flags);
        EXPECT_EQ(a.barCount, b.barCount);
    };
    // mu 0.10: omega 0.1057 of the design table.
    const double M = 0.10 * 0.2025 * 17000.0;
    SectionContext c = table_section();
    ASSERT_EQ(Calc_Biegebemessung(&c, 0.0, M, 1.0, 0, &rec), 0);
    const double A = 0.1057 * 0.45 * 17000.0 / kFyd;
    EXPECT_NEAR(rec.areaLower, A, 0.003 * A);
    const BendingDesignRecord first = rec;

    long long before = Concrete_Force_Evaluations();
    BendingDesignRecord again{};
    ASSERT_EQ(Calc_Biegebemessung(&c, 0.0, M, 1.0, 0, &again), 0);
    EXPECT_EQ(before, Concrete_Force_Evaluations());
    same(again, first);
    // Strips beyond the strip count are not part of the section.
    c.zTop[40] = 7.0;
    c.widthAtZero[63] = 3.0;
    before = Concrete_Force_Evaluations();
    ASSERT_EQ(Calc_Biegebemessung(&c, 0.0, M, 1.0, 0, &again), 0);
    EXPECT_EQ(before, Concrete_Force_Evaluations());
    same(again, first);

    // Each change of a used input: designed again, as a fresh design.
    struct Change {
        const char* what;
        void (*apply)(SectionContext&, double&, double&);
    } changes[] = {
        {"N", [](SectionContext&, double& n, double&) { n = 150.0; }},
        {"gamma", [](SectionContext&, double&, double& g) { g = 1.2; }},
        {"minimum ratio", [](SectionContext& x, double&, double&) { x.minFactor = 0.6; }},
        {"steel law", [](SectionContext& x, double&, double&) { x.lowerLayerLaw.fy *= 0.9; }},
        {"concrete law", [](SectionContext& x, double&, double&) { x.concreteLaw.strength = 20000.0; }},
        {"layer depth", [](SectionContext& x, double&, double&) { x.layerDepthLower = 0.44; }},
        {"strip width", [](SectionContext& x, double&, double&) { x.widthAtZero[0] *= 1.1; }},
    };
    for (const Change& k : changes) {
        SCOPED_TRACE(k.what);
        SectionContext d = table_section();
        double N = 0.0, g = 1.0;
        k.apply(d, N, g);
        before = Concrete_Force_Evaluations();
        BendingDesignRecord kept{};
        const int st = Calc_Biegebemessung(&d, N, M, g, 0, &kept);
        EXPECT_GT(Concrete_Force_Evaluations(), before);
        Reset_Bending_Memo();
        BendingDesignRecord fresh{};
        EXPECT_EQ(st, Calc_Biegebemessung(&d, N, M, g, 0, &fresh));
        same(kept, fresh);
        EXPECT_NE(kept.areaLower, first.areaLower);
    }
}

// A served design leaves the work area of the design context as the design
// would have: what reads it next (the layer design on the working copy, a
// design whose section marks the primary work area valid) gives what it
// gives after the design made afresh. A design of another section in
// between changes the work area; the served repeat must put it back.
TEST_F(BendingTest, ServedDesignLeavesTheWorkAreaOfAFreshDesign)
{
    auto record_of = [](const BendingDesignRecord& r) {
        return std::vector<double>{r.epsTop, r.epsBottom, r.epsUpper, r.epsLower, r.zc, r.zs, r.areaUpper,
                                   r.areaLower, r.areaTotal, r.gamma, r.ringShare, double(r.barCount),
                                   double(r.flags)};
    };
    // A bar of 100 cm² at the top edge: under N = -3000, M = 50 the design
    // without it is taken (-3), the working copy keeps no bar.
    SectionContext bars{};
    Init_Querschnitt_Context(&bars);
    bars.barCount = 1;
    bars.barArea[0] = 0.01;
    bars.barDepth[0] = 0.0;
    // Another section (other steel limit strain, layer depth and strength)
    // designed in between.
    SectionContext other = table_section();
    for (SteelLaw* law : {&other.lowerLayerLaw, &other.upperLayerLaw}) {
        law->fy *= 0.8;
        law->epsU = 0.01;
    }
    other.layerDepthLower = 0.40;
    struct Case {
        const char* what;
        SectionContext section;
        double N, M;
    } cases[] = {
        {"primary design", table_section(), 0.0, 0.10 * 0.2025 * 17000.0},
        {"design without the fixed bar", bars, -3000.0, 50.0},
    };
    // What follows the design: 0 the two-layer design on the working copy,
    // 1 a design of the section with the primary work area marked valid.
    for (const Case& k : cases)
        for (int follower = 0; follower < 2; ++follower) {
            SCOPED_TRACE(k.what);
            SCOPED_TRACE(follower);
            auto follow = [&](BendingDesignRecord& out) {
                if (follower == 0) return Calc_Bemessung_Zweilagig(&out, k.N, 0.8 * k.M, 1.0);
                SectionContext marked = k.section;
                marked.tail = 2;
                return Calc_Biegebemessung(&marked, k.N, 0.8 * k.M, 1.0, 0, &out);
            };
            Reset_Bending_Memo();
            SectionContext a = k.section;
            BendingDesignRecord first{}, fresh{};
            const int st = Calc_Biegebemessung(&a, k.N, k.M, 1.0, 0, &first);
            const int freshStatus = follow(fresh);

            Reset_Bending_Memo();
            BendingDesignRecord r{}, served{};
            ASSERT_EQ(Calc_Biegebemessung(&a, k.N, k.M, 1.0, 0, &r), st);
            Calc_Biegebemessung(&other, 0.0, -0.12 * 0.2025 * 17000.0, 1.0, 0, &r);
            const long long before = Concrete_Force_Evaluations();
            ASSERT_EQ(Calc_Biegebemessung(&a, k.N, k.M, 1.0, 0, &r), st);
            ASSERT_EQ(before, Concrete_Force_Evaluations());  // served
            EXPECT_EQ(record_of(r), record_of(first));
            EXPECT_EQ(follow(served), freshStatus);
            EXPECT_EQ(record_of(served), record_of(fresh));
        }
}

TEST_F(BendingTest, BeyondTheLimitMomentACouple)
{
    // mu 0.45: the limit state at xi = 0.6169 (mu_lim 0.3712, omega_lim
    // 0.4994) and the rest 271.17 kNm as a couple over 0.40 m, both layers
    // at fyd: A_upper 15.59 cm², A_lower 103.45 cm².
    SectionContext c = table_section();
    ASSERT_EQ(Calc_Biegebemessung(&c, 0.0, 0.45 * 0.2025 * 17000.0, 1.0, 0, &rec), 0);
    EXPECT_NEAR(rec.areaUpper, 15.59e-4, 0.003 * 15.59e-4);
    EXPECT_NEAR(rec.areaLower, 103.45e-4, 0.003 * 103.45e-4);
    EXPECT_NEAR(rec.epsTop, -0.0035, 1e-6);
}

TEST_F(BendingTest, DefaultSection)
{
    // x = 0.06: concrete 816.667 kN at 0.024286 m, steel at 5 per mille
    // (500000): A = 816.667 / 500000, lever 0.16 - 0.024286.
    SectionContext c{};
    Init_Querschnitt_Context(&c);
    ASSERT_EQ(Calc_Biegebemessung(&c, 0.0, 110.8333, 1.0, 0, &rec), 0);
    EXPECT_NEAR(rec.epsTop, -0.0030, 1e-6);
    EXPECT_NEAR(rec.epsUpper, -0.0015, 1e-6);
    EXPECT_NEAR(rec.epsLower, 0.0050, 1e-6);
    EXPECT_NEAR(rec.epsBottom, 0.0070, 1e-6);
    EXPECT_NEAR(rec.zc, 0.024286, 1e-6);
    EXPECT_NEAR(rec.zs, 0.16, 1e-12);
    EXPECT_NEAR(rec.areaLower, 1.63333e-3, 2e-8);
    EXPECT_NEAR(rec.areaUpper, 0.0, 1e-12);
    EXPECT_EQ(rec.gamma, 1.0);
    // The strain-dependent factor at 5 per mille is 1.75.
    ASSERT_EQ(Calc_Biegebemessung(&c, 0.0, 63.3333, 0.0, 0, &rec), 0);
    EXPECT_NEAR(rec.areaLower, 1.63333e-3, 2e-8);
    EXPECT_NEAR(rec.gamma, 1.75, 1e-12);
    // Nothing to carry with a minimum ratio: nothing added.
    c.minFactor = 0.2;
    ASSERT_EQ(Calc_Biegebemessung(&c, 0.0, 0.0, 1.0, 0, &rec), 0);
    EXPECT_EQ(rec.areaTotal, 0.0);
    EXPECT_EQ(rec.flags, 0u);
}

TEST_F(BendingTest, FailureValues)
{
    // A section of no height: no design.
    SectionContext c = table_section();
    c.height = 0.0;
    int st = Calc_Biegebemessung(&c, -500.0, 10.0, 1.0, 0, &rec);
    ASSERT_GT(st, 0);
    ASSERT_NE(st, 3);
    EXPECT_EQ(rec.epsTop, 0.0);
    EXPECT_EQ(rec.epsBottom, 0.0);
    EXPECT_EQ(rec.epsUpper, 0.0);
    EXPECT_EQ(rec.epsLower, 0.0);
    EXPECT_EQ(rec.gamma, 0.0);
    EXPECT_EQ(rec.zc, -1.0);
    EXPECT_EQ(rec.zs, -1.0);
    EXPECT_EQ(rec.areaUpper, -1.0);
    EXPECT_EQ(rec.areaLower, -1.0);
    EXPECT_EQ(rec.areaTotal, -1.0);
}

TEST_F(BendingTest, NegativeAreaThatDoesNotSettle)
{
    // N = -3000, M = -100 on the default section: the two-layer design asks
    // for -12.7 cm² in the upper layer; moved to the lower layer the section
    // reaches lambda 1.60, and the design for that factor still wants both
    // layers (0.4 and 38.6 cm²): no design, the failure values.
    SectionContext c{};
    Init_Querschnitt_Context(&c);
    ASSERT_EQ(Calc_Biegebemessung(&c, -3000.0, -100.0, 1.0, 0, &rec), 1);
    EXPECT_EQ(rec.areaTotal, -1.0);
    EXPECT_EQ(rec.gamma, 0.0);
}

TEST_F(BendingTest, SymmetricMode)
{
    // The symmetric case of the layer designs: 2.1816e-3 in each layer, the
    // tension in the lower layer only.
    SectionContext c = table_section();
    c.commonLayerLaw = {434783.0, 1.0, 0.025, 0.025, 2e8, 434783.0, 1.0, 0.025, 2e8, 0};
    ASSERT_EQ(Calc_Biegebemessung(&c, 0.0, 400.0, 1.0, 1, &rec), 0);
    EXPECT_NEAR(rec.areaUpper, 2.1816e-3, 0.001 * 2.1816e-3);
    EXPECT_EQ(rec.areaLower, rec.areaUpper);
    EXPECT_NEAR(rec.zs, 0.45, 1e-12);
    EXPECT_GT(rec.zc, 0.0);
}

TEST_F(BendingTest, RingLayouts)
{
    // Mode 2 on a circle under pure tension: every bar at fyd, the
    // resultant at the centre (0.5 m once the enlargement is taken off).
    SectionContext c = circle_section();
    ASSERT_EQ(Calc_Biegebemessung(&c, 1000.0, 0.0, 1.0, 2, &rec), 0);
    EXPECT_NEAR(rec.areaTotal, 1000.0 / kFyd, 1e-10);
    EXPECT_EQ(rec.areaUpper, 0.0);
    EXPECT_EQ(rec.areaLower, 0.0);
    EXPECT_NEAR(rec.zs, 0.5, 1e-9);
    EXPECT_EQ(rec.ringShare, 0.0);
    EXPECT_TRUE(c.tail & 0x10);
    EXPECT_NEAR(c.layerDepthUpper, c.zRef - 0.45, 1e-15);
    EXPECT_NEAR(c.layerDepthLower, c.zRef + 0.45, 1e-15);
    // Mode 3: an inner ring of 16 and the outer of 32 for the share 0.5,
    // 64 layers for 1.0; no share: one ring.
    SectionContext d = circle_section();
    d.designValue = 0.5;
    ASSERT_EQ(Calc_Biegebemessung(&d, 1000.0, 0.0, 1.0, 3, &rec), 0);
    EXPECT_EQ(Material_State().design.layerCount, 48);
    EXPECT_EQ(rec.ringShare, 0.5);
    EXPECT_NEAR(rec.areaTotal, 1000.0 / kFyd, 1e-10);
    d.designValue = 1.0;
    ASSERT_EQ(Calc_Biegebemessung(&d, 1000.0, 0.0, 1.0, 3, &rec), 0);
    EXPECT_EQ(Material_State().design.layerCount, 64);
    EXPECT_EQ(rec.ringShare, 1.0);
    d.designValue = 0.0;
    ASSERT_EQ(Calc_Biegebemessung(&d, 1000.0, 0.0, 1.0, 3, &rec), 0);
    EXPECT_EQ(Material_State().design.layerCount, 32);
    EXPECT_EQ(rec.ringShare, 0.0);
}

TEST_F(BendingTest, MinimumReinforcement)
{
    // Default section (A_c 0.2 m²), 0.2 %: trial 4e-4 m² spread evenly
    // (2e-4 at 0.03 and 0.16 m).  N = 100 at zRef 0.1: the lower layer
    // yields (100 kN), the upper one balances the moment about 0.1 with
    // 100 x 0.06 / 0.07 = 85.714 kN: lambda = 1.857143, and each written
    // area is 0.5 x 0.002 x 1.0 / 1.857143 x 0.2 = 1.076923e-4.
    SectionContext c{};
    Init_Querschnitt_Context(&c);
    c.minFactor = 0.2;
    Set_Bemessung_Context(&c, 0, &rec);
    double areas[2] = {0.0, 0.0}, depths[2] = {0.03, 0.16};
    ASSERT_EQ(Calc_Mindestbewehrung(&c, areas, depths, 0, 1, 2, 100.0, 0.0, 0, 1.0, &rec), 0);
    EXPECT_NEAR(areas[0], 1.076923e-4, 1e-9);
    EXPECT_NEAR(areas[1], 1.076923e-4, 1e-9);
    // The factor with them: the lower layer carries 1.076923e-4 x 500000
    // = 53.846 kN, the upper 46.154 kN, together 100 kN.
    EXPECT_NEAR(rec.gamma, 1.0, 1e-4);
    EXPECT_EQ(rec.flags & 1u, 1u);
    // Enough reinforcement already: nothing done (the record untouched).
    rec = BendingDesignRecord{};
    double enough[2] = {2e-4, 2e-4};
    EXPECT_EQ(Calc_Mindestbewehrung(&c, enough, depths, 0, 1, 2, 100.0, 0.0, 0, 1.0, &rec), 0);
    EXPECT_EQ(enough[0], 2e-4);
    EXPECT_EQ(rec.flags, 0u);
    EXPECT_EQ(rec.gamma, 0.0);
    // minFactor 0: unchanged.
    c.minFactor = 0.0;
    double none[2] = {0.0, 0.0};
    EXPECT_EQ(Calc_Mindestbewehrung(&c, none, depths, 0, 1, 2, 100.0, 0.0, 0, 1.0, &rec), 0);
    EXPECT_EQ(none[0] + none[1], 0.0);
}

TEST_F(BendingTest, GoverningMinimumInTheDesign)
{
    // N = 300 in pure tension needs 6e-4 m² at 500000; a minimum of 1 %
    // (2e-3 m² by the ratio) scaled by gamma/lambda comes back to the area
    // that carries the load exactly: 6e-4, flag bit 0, gamma 1.
    SectionContext c{};
    Init_Querschnitt_Context(&c);
    c.minFactor = 1.0;
    int st = Calc_Biegebemessung(&c, 300.0, 0.0, 1.0, 0, &rec);
    EXPECT_EQ(st, 0);
    EXPECT_NEAR(rec.areaTotal, 6e-4, 1e-9);
    EXPECT_EQ(rec.flags & 1u, 0u);  // z <= 0: no concrete compression, no minimum
    // With a moment the concrete is compressed and the minimum is checked.
    st = Calc_Biegebemessung(&c, 0.0, 20.0, 1.0, 0, &rec);
    EXPECT_TRUE(st == 0 || st == -4);
    EXPECT_EQ(rec.flags & 1u, 1u);
    EXPECT_GE(rec.gamma, 1.0);
    double areas[2] = {rec.areaUpper, rec.areaLower}, depths[2] = {0.03, 0.16}, n, m;
    Calc_Schnittgroessen_Dehnung(&c, areas, depths, 2, rec.epsTop, rec.epsBottom, 0, &n, &m);
    EXPECT_NEAR(n, 0.0, 0.01);
    EXPECT_NEAR(m, 20.0 * rec.gamma, 0.01);
}

TEST_F(BendingTest, DomainWalkAxialStates)
{
    SectionContext c = table_section();
    Set_Bemessung_Context(&c, 1, &rec);
    // N > 0, M = 0: both layers at the limit strain in one step.
    ASSERT_EQ(Calc_Bemessung_Dehnungsbereiche(2, &rec, 1000.0, 0.0, 0.0), 0);
    EXPECT_EQ(rec.epsTop, 0.025);
    EXPECT_EQ(rec.epsBottom, 0.025);
    EXPECT_NEAR(rec.areaUpper, 1.75 * 1000.0 / (2.0 * kFyd), 1e-12);
    EXPECT_EQ(rec.areaTotal, 2.0 * rec.areaUpper);
    EXPECT_EQ(rec.gamma, 1.75);
    // N < 0 within the concrete's 8500 kN: area 0, the factor reached.
    ASSERT_EQ(Calc_Bemessung_Dehnungsbereiche(2, &rec, -1000.0, 0.0, 0.0), 0);
    EXPECT_EQ(rec.areaTotal, 0.0);
    EXPECT_NEAR(rec.gamma, 8.5, 1e-9);
    EXPECT_EQ(rec.epsTop, -0.002);
    // N = M = 0: area 0, gamma 1e100.
    ASSERT_EQ(Calc_Bemessung_Dehnungsbereiche(2, &rec, 0.0, 0.0, 0.0), 0);
    EXPECT_EQ(rec.areaTotal, 0.0);
    EXPECT_EQ(rec.gamma, 1e100);
}

TEST_F(BendingTest, DomainWalkBalancesBending)
{
    // The walk meets the symmetric design's state: pure bending of 400 kNm
    // needs 2.1816e-3 per layer (layer designs), and the answer carries
    // the forces.
    SectionContext c = table_section();
    c.commonLayerLaw = {434783.0, 1.0, 0.025, 0.025, 2e8, 434783.0, 1.0, 0.025, 2e8, 0};
    Set_Bemessung_Context(&c, 1, &rec);
    int st = Calc_Bemessung_Dehnungsbereiche(2, &rec, 0.0, 400.0, 1.0);
    ASSERT_LE(st, 0);
    EXPECT_NEAR(rec.areaUpper, 2.1816e-3, 0.003 * 2.1816e-3);
    double areas[2] = {rec.areaUpper, rec.areaLower}, depths[2] = {0.05, 0.45}, n, m;
    Calc_Schnittgroessen_Dehnung(&c, areas, depths, 2, rec.epsTop, rec.epsBottom, 1, &n, &m);
    EXPECT_NEAR(n, 0.0, 0.01);
    EXPECT_NEAR(m, 400.0, 0.01);
    EXPECT_EQ(rec.zs, 0.0);
}

TEST_F(BendingTest, DomainWalkAgreesWithTheSymmetricDesign)
{
    // Default section, layers of the common law: the walk ends where the
    // symmetric design does (tension, bending and compression with bending).
    const double loads[][2] = {{-500.0, 80.0}, {-500.0, 130.0}, {0.0, 30.0}, {300.0, 80.0}, {300.0, -130.0}};
    for (const auto& l : loads) {
        SCOPED_TRACE(l[0]);
        SCOPED_TRACE(l[1]);
        SectionContext c{};
        Init_Querschnitt_Context(&c);
        Set_Bemessung_Context(&c, 1, &rec);
        BendingDesignRecord sym{};
        ASSERT_EQ(Calc_Bemessung_Symmetrisch(&sym, l[0], l[1], 1.0), 0);
        ASSERT_EQ(Calc_Bemessung_Dehnungsbereiche(2, &rec, l[0], l[1], 1.0), 0);
        EXPECT_NEAR(rec.areaUpper, sym.areaUpper, 1e-3 * sym.areaUpper);
        double areas[2] = {rec.areaUpper, rec.areaLower}, depths[2] = {0.03, 0.16}, n, m;
        Calc_Schnittgroessen_Dehnung(&c, areas, depths, 2, rec.epsTop, rec.epsBottom, 1, &n, &m);
        EXPECT_NEAR(n, l[0], 0.003);
        EXPECT_NEAR(m, l[1], 0.003);
    }
}

TEST_F(BendingTest, FixedBars)
{
    // A bar of 100 cm² at the top edge under N = -3000, M = 50: the design
    // with it fails, the one without succeeds: -3 and the bar reported with
    // area 0.
    SectionContext c{};
    Init_Querschnitt_Context(&c);
    c.barCount = 1;
    c.barArea[0] = 0.01;
    c.barDepth[0] = 0.0;
    BendingDesignRecord plain{};
    SectionContext d = c;
    d.barCount = 0;
    ASSERT_EQ(Calc_Biegebemessung(&d, -3000.0, 50.0, 1.0, 0, &plain), 0);
    ASSERT_EQ(Calc_Biegebemessung(&c, -3000.0, 50.0, 1.0, 0, &rec), -3);
    EXPECT_EQ(rec.barCount, 1);
    EXPECT_EQ(rec.barArea[0], 0.0);
    EXPECT_EQ(rec.barDepth[0], 0.0);
    EXPECT_EQ(rec.areaUpper, plain.areaUpper);
    EXPECT_EQ(rec.areaLower, plain.areaLower);
    EXPECT_EQ(rec.zc, plain.zc);
    // A bar of 5 cm² at the lower layer under pure bending helps: the design
    // with it is kept (less area) and the bar is reported with its area.
    c.barArea[0] = 5e-4;
    c.barDepth[0] = 0.16;
    d = c;
    d.barCount = 0;
    ASSERT_EQ(Calc_Biegebemessung(&d, 0.0, 50.0, 1.0, 0, &plain), 0);
    ASSERT_EQ(Calc_Biegebemessung(&c, 0.0, 50.0, 1.0, 0, &rec), 0);
    EXPECT_EQ(rec.barCount, 1);
    EXPECT_EQ(rec.barArea[0], 5e-4);
    EXPECT_EQ(rec.barDepth[0], 0.16);
    EXPECT_LT(rec.areaTotal, plain.areaTotal);
    double areas[2] = {rec.areaUpper, rec.areaLower}, depths[2] = {0.03, 0.16}, n, m;
    Calc_Schnittgroessen_Dehnung(&c, areas, depths, 2, rec.epsTop, rec.epsBottom, 0, &n, &m);
    EXPECT_NEAR(n, 0.0, 0.01);
    EXPECT_NEAR(m, 50.0, 0.01);
}

TEST_F(BendingTest, ModesFourAndAboveAndNegativeAsTwoLayers)
{
    // Any mode outside 1..3 designs two independent layers: the default
    // section's 1.63333e-3 m² in the lower layer (hand value above).
    for (int mode : {4, 7, -1}) {
        SCOPED_TRACE(mode);
        SectionContext c{};
        Init_Querschnitt_Context(&c);
        ASSERT_EQ(Calc_Biegebemessung(&c, 0.0, 110.8333, 1.0, mode, &rec), 0);
        EXPECT_NEAR(rec.areaLower, 1.63333e-3, 2e-8);
        EXPECT_NEAR(rec.areaUpper, 0.0, 1e-12);
        EXPECT_EQ(Material_State().design.layerCount, 2);
    }
}

TEST_F(BendingTest, RingLayoutKeptWithItsContext)
{
    // A negative share builds one ring like 0.
    SectionContext d = circle_section();
    d.designValue = -0.5;
    ASSERT_EQ(Calc_Biegebemessung(&d, 1000.0, 0.0, 1.0, 3, &rec), 0);
    EXPECT_EQ(Material_State().design.layerCount, 32);
    EXPECT_EQ(rec.ringShare, 0.0);
    // A design of another mode replaces the layer set; the ring context
    // (bit 4 set) still finds its own rings: the outer ring of radius 0.45
    // about zRef, layer 8 at the quarter point.
    SectionContext c = circle_section();
    ASSERT_EQ(Calc_Biegebemessung(&c, 1000.0, 0.0, 1.0, 2, &rec), 0);
    SectionContext plain{};
    Init_Querschnitt_Context(&plain);
    ASSERT_EQ(Calc_Biegebemessung(&plain, 0.0, 110.8333, 1.0, 0, &rec), 0);
    ASSERT_EQ(Material_State().design.layerCount, 2);
    ASSERT_EQ(Calc_Biegebemessung(&c, 1000.0, 0.0, 1.0, 2, &rec), 0);
    const DesignContext& dc = Material_State().design;
    ASSERT_EQ(dc.layerCount, 32);
    EXPECT_NEAR(dc.layerDepth[0], c.zRef, 1e-15);
    EXPECT_NEAR(dc.layerDepth[8], c.zRef + 0.45, 1e-12);
    EXPECT_NEAR(dc.layerDepth[24], c.zRef - 0.45, 1e-12);
    EXPECT_NEAR(rec.areaTotal, 1000.0 / kFyd, 1e-10);
}

TEST_F(BendingTest, MinimumTrialAreasAndNoSolveWhenEnough)
{
    // 0.2 % of A_c = 0.2 m² is 4e-4 m², spread evenly without an area and
    // M = 0: 2e-4 per layer, weights 1/2.
    SectionContext c{};
    Init_Querschnitt_Context(&c);
    c.minFactor = 0.2;
    Set_Bemessung_Context(&c, 0, &rec);
    const DesignContext& dc = Material_State().design;
    double areas[2] = {0.0, 0.0}, depths[2] = {0.03, 0.16};
    ASSERT_EQ(Calc_Mindestbewehrung(&c, areas, depths, 0, 1, 2, 100.0, 0.0, 0, 1.0, &rec), 0);
    EXPECT_NEAR(dc.minTrial[0], 2e-4, 1e-15);
    EXPECT_NEAR(dc.minTrial[1], 2e-4, 1e-15);
    EXPECT_EQ(dc.minWeight[0], 0.5);
    // With no area and M > 0 (two independent layers) all of it goes to the
    // layer of index iPos, for M < 0 to the one of index iNeg.
    double a2[2] = {0.0, 0.0};
    Calc_Mindestbewehrung(&c, a2, depths, 0, 1, 2, 0.0, 10.0, 0, 1.0, &rec);
    EXPECT_NEAR(dc.minTrial[0], 0.0, 1e-15);
    EXPECT_NEAR(dc.minTrial[1], 4e-4, 1e-15);
    double a3[2] = {0.0, 0.0};
    Calc_Mindestbewehrung(&c, a3, depths, 0, 1, 2, 0.0, -10.0, 0, 1.0, &rec);
    EXPECT_NEAR(dc.minTrial[0], 4e-4, 1e-15);
    EXPECT_NEAR(dc.minTrial[1], 0.0, 1e-15);
    // Present areas keep their proportions (1 : 3).
    double a4[2] = {0.25e-5, 0.75e-5 + 1e-5};
    Calc_Mindestbewehrung(&c, a4, depths, 0, 1, 2, 0.0, 10.0, 0, 1.0, &rec);
    EXPECT_NEAR(dc.minWeight[0], 0.125, 1e-12);
    EXPECT_NEAR(dc.minTrial[1], 3.5e-4, 1e-15);
    // Enough already (5e-4 against 4e-4): 0 and no trial written.
    Material_State().design.minTrial[0] = -7.0;
    double enough[2] = {1e-4, 4e-4};
    EXPECT_EQ(Calc_Mindestbewehrung(&c, enough, depths, 0, 1, 2, 100.0, 0.0, 0, 1.0, &rec), 0);
    EXPECT_EQ(dc.minTrial[0], -7.0);
    EXPECT_EQ(enough[1], 4e-4);
}

TEST_F(BendingTest, SymmetricModeMeanOfTheNeighbouringDesigns)
{
    // T-beam 0.6 m deep (flange 1.5 x 0.15, web 0.3), layers at 0.05 and
    // 0.55: under N = -4518, M = 441.76 the symmetric walk misses its
    // bracket (it does so for N between about -4515 and -4540 on this
    // ray), while 0.99 and 1.01 times the forces are designed: the result
    // is the mean of the two neighbouring designs with status 0.
    SectionContext c{};
    Init_Querschnitt_Context(&c);
    Set_Plattenbalken_Streifen(&c, 0.6, 0.15, 1.5, 0.3);
    c.layerDepthUpper = 0.05;
    c.layerDepthLower = 0.55;
    const double N = -4518.0, M = 441.76;
    SectionContext d = c;
    BendingDesignRecord sym{}, lo{}, hi{};
    Set_Bemessung_Context(&d, 1, &sym);
    ASSERT_NE(Calc_Bemessung_Symmetrisch(&sym, N, M, 1.0), 0);
    ASSERT_EQ(Calc_Bemessung_Gleiche_Lagen(2, &lo, 0.99 * N, 0.99 * M, 1.0), 0);
    ASSERT_EQ(Calc_Bemessung_Gleiche_Lagen(2, &hi, 1.01 * N, 1.01 * M, 1.0), 0);
    ASSERT_EQ(Calc_Biegebemessung(&c, N, M, 1.0, 1, &rec), 0);
    EXPECT_EQ(rec.flags, 0u);
    EXPECT_DOUBLE_EQ(rec.areaUpper, 0.5 * (lo.areaUpper + hi.areaUpper));
    EXPECT_DOUBLE_EQ(rec.areaTotal, 0.5 * (lo.areaTotal + hi.areaTotal));
    EXPECT_DOUBLE_EQ(rec.epsTop, 0.5 * (lo.epsTop + hi.epsTop));
    EXPECT_DOUBLE_EQ(rec.epsBottom, 0.5 * (lo.epsBottom + hi.epsBottom));
    EXPECT_DOUBLE_EQ(rec.gamma, 0.5 * (lo.gamma + hi.gamma));
    EXPECT_GT(rec.areaUpper, 0.0);
    // The lower neighbour is the compression fallback (the concrete nearly
    // carries 0.99 times the load: factor 0.995, 1 at two decimals), the
    // upper one a walk at factor 1.  They bracket the load: with the mean
    // areas the section fails on the load's ray at 1 within the 1 % spread.
    double areas[2] = {rec.areaUpper, rec.areaLower}, depths[2] = {0.05, 0.55}, lambda, top, bottom;
    ASSERT_EQ(Iterate_Dehnungszustand(&c, areas, depths, 2, N, M, 1, &lambda, &top, &bottom), 0);
    EXPECT_NEAR(lambda, 1.0, 0.01);
}

TEST_F(BendingTest, SymmetricModeTakesTwoLayersWhenTheChainFails)
{
    // Compression with bending on the table section, both symmetric layers
    // yielding with opposite signs (the layer stresses cancel, so the axial
    // force cannot fix the area): the symmetric design, the equal layers at
    // 0.99 / 1.01 and the domain walk find no design, the two independent
    // layers do: status -1, their record with A_s = A_upper + A_lower and
    // flag bit 1.  The areas carry the load (equilibrium by hand from the
    // strains), and a design without reinforcement would not: the concrete
    // alone has no failure state on this ray.
    SectionContext c = table_section();
    const double N = -3200.0, M = -800.0;
    BendingDesignRecord two{};
    SectionContext d = c;
    ASSERT_EQ(Calc_Biegebemessung(&d, N, M, 1.0, 0, &two), 0);
    ASSERT_EQ(Calc_Biegebemessung(&c, N, M, 1.0, 1, &rec), -1);
    EXPECT_EQ(rec.flags & 2u, 2u);
    EXPECT_EQ(rec.areaUpper, two.areaUpper);
    EXPECT_EQ(rec.areaLower, two.areaLower);
    EXPECT_EQ(rec.areaTotal, rec.areaUpper + rec.areaLower);
    EXPECT_GT(rec.areaTotal, 1e-3);
    EXPECT_EQ(rec.epsTop, two.epsTop);
    EXPECT_EQ(rec.gamma, 1.0);
    double areas[2] = {rec.areaUpper, rec.areaLower}, depths[2] = {0.05, 0.45}, n, m;
    Calc_Schnittgroessen_Dehnung(&c, areas, depths, 2, rec.epsTop, rec.epsBottom, 0, &n, &m);
    EXPECT_NEAR(n, N, 0.01);
    EXPECT_NEAR(m, M, 0.01);
    // The tensile resultant lies at the upper layer (top in tension).
    EXPECT_NEAR(rec.zs, 0.05, 1e-12);
    // One strip: the symmetric walk has only the side of M >= 0, and the
    // default section's layers (0.07 above and 0.06 below zRef) want the
    // bottom more compressed under N = -4000, M = 0: -1 again, with the
    // layers in the lever ratio 0.06 : 0.07.
    SectionContext e{};
    Init_Querschnitt_Context(&e);
    SectionContext f = e;
    ASSERT_EQ(Calc_Biegebemessung(&f, -4000.0, 0.0, 1.0, 0, &two), 0);
    ASSERT_EQ(Calc_Biegebemessung(&e, -4000.0, 0.0, 1.0, 1, &rec), -1);
    EXPECT_EQ(rec.flags, 2u);
    EXPECT_EQ(rec.areaLower, two.areaLower);
    EXPECT_NEAR(rec.areaUpper / rec.areaLower, 0.06 / 0.07, 1e-6);
    double a2[2] = {rec.areaUpper, rec.areaLower}, d2[2] = {0.03, 0.16};
    Calc_Schnittgroessen_Dehnung(&e, a2, d2, 2, rec.epsTop, rec.epsBottom, 0, &n, &m);
    EXPECT_NEAR(n, -4000.0, 0.01);
    EXPECT_NEAR(m, 0.0, 0.01);
}

TEST_F(BendingTest, SymmetricModeFailsWithTheTwoLayerFailure)
{
    // Nothing designs a section of no height: the result is the status of
    // the two-layer design with the failure values and flag bit 1.
    SectionContext c = table_section();
    c.height = 0.0;
    int st = Calc_Biegebemessung(&c, -500.0, 10.0, 1.0, 1, &rec);
    ASSERT_GT(st, 0);
    ASSERT_NE(st, 3);
    EXPECT_EQ(rec.flags, 2u);
    EXPECT_EQ(rec.areaTotal, -1.0);
    EXPECT_EQ(rec.areaUpper, -1.0);
    EXPECT_EQ(rec.zc, -1.0);
    EXPECT_EQ(rec.zs, -1.0);
    EXPECT_EQ(rec.gamma, 0.0);
    EXPECT_EQ(rec.epsTop, 0.0);
}

TEST_F(BendingTest, DomainWalkBestStateOnlyWhenTheConcreteCarries)
{
    // The plane -3.5 / 0 per mille over the full depth: concrete 17/21 x 0.5
    // x 17000 = 6880.952 kN at 99/238 x 0.5 = 0.207983 m, moment about zRef
    // 6880.952 x 0.042017 = 289.117 kNm.  Half of that load: the concrete
    // alone reaches it with the factor 2, no balancing state exists with
    // layers (area 0 everywhere): the best state, -2, area 0, the failure
    // plane and the factor reached.
    SectionContext c = table_section();
    Set_Bemessung_Context(&c, 1, &rec);
    ASSERT_EQ(Calc_Bemessung_Dehnungsbereiche(2, &rec, -3440.476, 144.559, 1.0), -2);
    EXPECT_EQ(rec.areaUpper, 0.0);
    EXPECT_EQ(rec.areaTotal, 0.0);
    EXPECT_NEAR(rec.gamma, 2.0, 0.005);
    EXPECT_NEAR(rec.epsTop, -0.0035, 1e-5);
    EXPECT_NEAR(rec.epsBottom, 0.0, 1e-5);
    // With the factor by the strain (2.1 in compression) the concrete falls
    // short: the walk designs the layers for 2.1.
    ASSERT_EQ(Calc_Bemessung_Dehnungsbereiche(2, &rec, -3440.476, 144.559, 0.0), 0);
    EXPECT_GT(rec.areaUpper, 0.0);
    EXPECT_EQ(rec.gamma, 2.1);
    // Both layers yielding with opposite signs: the nearest zero-area state
    // leaves 300 kNm unbalanced and the concrete alone fails on the ray; no
    // design (it was -2 with no reinforcement before).
    ASSERT_EQ(Calc_Bemessung_Dehnungsbereiche(2, &rec, -3200.0, -800.0, 1.0), 1);
}

TEST_F(BendingTest, DomainWalkHandsOverToTwoLayersMadeSymmetric)
{
    // Tension between the layers of the default section: N = 650, M = -3,
    // e = 0.1 - 3/650 = 0.095385.  With both layers yielding the moment of
    // equal areas stays put while the walk of domain 1 moves, it stagnates
    // and hands over to two independent layers: the closed form (both at
    // 5 per mille, 500000) A_upper = 650 x (0.16 - e)/(500000 x 0.13) =
    // 6.46154e-4, A_lower = 650 x (e - 0.03)/65000 = 6.53846e-4; made
    // symmetric with the larger one: -1.
    SectionContext c{};
    Init_Querschnitt_Context(&c);
    Set_Bemessung_Context(&c, 1, &rec);
    ASSERT_EQ(Calc_Bemessung_Dehnungsbereiche(2, &rec, 650.0, -3.0, 1.0), -1);
    EXPECT_NEAR(rec.areaUpper, 6.53846e-4, 1e-9);
    EXPECT_EQ(rec.areaLower, rec.areaUpper);
    EXPECT_EQ(rec.areaTotal, 2.0 * rec.areaUpper);
    EXPECT_EQ(rec.gamma, 1.0);
    EXPECT_NEAR(rec.epsUpper, 0.005, 1e-12);
    EXPECT_NEAR(rec.epsLower, 0.005, 1e-12);
}

TEST_F(BendingTest, MinimumCheckThatFailsGivesMinusFour)
{
    // Mode 1 with a common law of no strength: no symmetric design, the two
    // independent layers (their own laws) carry M = 50 (-1, flag bit 1).
    // The minimum of 1 % is checked with the common law: the trial layers
    // give the section no bending capacity, no failure state exists, the
    // check fails: -4, the areas of the design unchanged, no flag bit 0.
    SectionContext c{};
    Init_Querschnitt_Context(&c);
    BendingDesignRecord two{};
    SectionContext d = c;
    ASSERT_EQ(Calc_Biegebemessung(&d, 0.0, 50.0, 1.0, 0, &two), 0);
    c.commonLayerLaw.fy = c.commonLayerLaw.fyC = 0.0;
    c.minFactor = 1.0;
    ASSERT_EQ(Calc_Biegebemessung(&c, 0.0, 50.0, 1.0, 1, &rec), -4);
    EXPECT_EQ(rec.flags, 2u);
    EXPECT_EQ(rec.areaUpper, two.areaUpper);
    EXPECT_EQ(rec.areaLower, two.areaLower);
    EXPECT_EQ(rec.gamma, 1.0);
    // Without a minimum the same design ends with -1.
    c.minFactor = 0.0;
    ASSERT_EQ(Calc_Biegebemessung(&c, 0.0, 50.0, 1.0, 1, &rec), -1);
    EXPECT_EQ(rec.areaLower, two.areaLower);
}

TEST_F(BendingTest, NegativeAreaMovedAndDesignedAgain)
{
    // N = -5500, M = 689.1893 on the table section with the factor by the
    // strain: the first two-layer design (1.75) asks for a negative lower
    // layer; moved to the upper layer the section reaches lambda 2.214, and
    // the design for that factor leaves the lower layer within 1e-6 m²
    // (the load is chosen where it does): accepted.  The lower layer is
    // compressed, so the required factor is 2.095, below lambda: status 0.
    SectionContext c = table_section();
    const double N = -5500.0, M = 689.1893;
    ASSERT_EQ(Calc_Biegebemessung(&c, N, M, 0.0, 0, &rec), 0);
    EXPECT_LE(std::fabs(rec.areaLower), 1e-6);
    EXPECT_GT(rec.areaUpper, 0.0);
    EXPECT_LT(rec.epsLower, 0.0);
    EXPECT_GE(rec.gamma, 2.095);
    EXPECT_LT(rec.gamma, 2.3);
    // The record's strains carry gamma times the load with its areas, and
    // its factor is the one at which these areas fail on the load's ray.
    double areas[2] = {rec.areaUpper, rec.areaLower}, depths[2] = {0.05, 0.45}, n, m;
    Calc_Schnittgroessen_Dehnung(&c, areas, depths, 2, rec.epsTop, rec.epsBottom, 0, &n, &m);
    EXPECT_NEAR(n, rec.gamma * N, 0.5);
    EXPECT_NEAR(m, rec.gamma * M, 0.5);
    double lambda, top, bottom;
    ASSERT_EQ(Iterate_Dehnungszustand(&c, areas, depths, 2, N, M, 0, &lambda, &top, &bottom), 0);
    EXPECT_NEAR(lambda, rec.gamma, 0.005 * rec.gamma);
}
