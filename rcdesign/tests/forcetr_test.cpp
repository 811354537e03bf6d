// Tests of the design forces in the reinforcement directions, each against a
// hand calculation: the direction matrix, the plus-minus methods with the
// face rule, the method after Thürlimann, components and magnitudes, the
// shear force per direction, pure shear and the allocation behaviour.
#include "rcdesign/forcetr.h"

#include <climits>
#include <cmath>
#include <vector>

#include "base/memhelp.h"
#include "rcdesign/designalloc.h"
#include "rctest.h"

namespace {

const double EPS = 1e-9;

struct Load {
    double n[3];
    double m[3];
    double v[2];
};

class ForceTransform : public RcTest {
protected:
    DesignPointRecord& rec = *Get_Design_Point_Record();

    // Fills the design loads with one load row per entry (factors 1.35 and
    // 1.5 in words 0 and 7).
    void loads(int mode, int method, const std::vector<Load>& rows, CheckLoadVector* v = nullptr)
    {
        if (!v) v = &rec.designLoads;
        rec.calcMode = mode;
        rec.transformMethod = method;
        rec.angle2 = 90.0;
        Free_Check_Load_Vector(v);
        v->count = static_cast<int>(rows.size());
        v->loads = static_cast<CombinationForceRow*>(
            Mem_Calloc(__FILE__, __LINE__, "test", v->count, sizeof(CombinationForceRow)));
        for (size_t i = 0; i < rows.size(); ++i) {
            double* w = v->loads[i].w;
            w[0] = 1.35;
            w[7] = 1.5;
            for (int k = 0; k < 3; ++k) w[1 + k] = rows[i].n[k], w[4 + k] = rows[i].m[k];
            w[8] = rows[i].v[0];
            w[9] = rows[i].v[1];
        }
    }
    int run(int dirs, int kind = FORCE_KIND_DESIGN, CheckLoadVector* v = nullptr)
    {
        return Calc_Richtungsschnittgroessen(&rec, v ? v : &rec.designLoads, dirs, kind);
    }
    const DesignForceRow& row(int i) const { return rec.designLoads.out[i]; }
    const double* load(int i) const { return rec.designLoads.loads[i].w; }
};

TEST_F(ForceTransform, DirectionMatrixByHand)
{
    double t1, t2, t12;
    // Orthogonal net at 0: the components themselves.
    Apply_Direction_Matrix(Skew_Direction_Matrix(0.0, M_PI / 2), 7.0, -3.0, -2.0, &t1, &t2, &t12);
    EXPECT_NEAR(t1, 7.0, EPS);
    EXPECT_NEAR(t2, -3.0, EPS);
    EXPECT_NEAR(t12, 2.0, EPS);     // magnitude
    // Equal biaxial tension is the same in every direction, without shear.
    Apply_Direction_Matrix(Skew_Direction_Matrix(M_PI / 4, 3 * M_PI / 4), 10.0, 10.0, 0.0, &t1, &t2, &t12);
    EXPECT_NEAR(t1, 10.0, EPS);
    EXPECT_NEAR(t2, 10.0, EPS);
    EXPECT_NEAR(t12, 0.0, EPS);
    // Pure shear seen at 45°: the principal state.
    Apply_Direction_Matrix(Skew_Direction_Matrix(M_PI / 4, 3 * M_PI / 4), 0.0, 0.0, 10.0, &t1, &t2, &t12);
    EXPECT_NEAR(t1, 10.0, EPS);
    EXPECT_NEAR(t2, -10.0, EPS);
    EXPECT_NEAR(t12, 0.0, EPS);
    // Coinciding directions: every coefficient 0.
    DirectionMatrix d = Skew_Direction_Matrix(0.3, 0.3);
    for (auto& r : d.c)
        for (double c : r) EXPECT_EQ(c, 0.0);
    // Skew net 0/60°: T1 e1 ⊗ e1 + T2 e2 ⊗ e2 + T12 (e1 ⊗ e2 + e2 ⊗ e1) must give back the state.
    double a = 0.0, b = M_PI / 3, x = 12.0, y = -5.0, xy = 4.0;
    DirectionMatrix s = Skew_Direction_Matrix(a, b);
    double T1 = s.c[0][0] * x + s.c[0][1] * y + s.c[0][2] * xy;
    double T2 = s.c[1][0] * x + s.c[1][1] * y + s.c[1][2] * xy;
    double T12 = s.c[2][0] * x + s.c[2][1] * y + s.c[2][2] * xy;
    double ca = std::cos(a), sa = std::sin(a), cb = std::cos(b), sb = std::sin(b);
    EXPECT_NEAR(T1 * ca * ca + T2 * cb * cb + 2 * T12 * ca * cb, x, EPS);
    EXPECT_NEAR(T1 * sa * sa + T2 * sb * sb + 2 * T12 * sa * sb, y, EPS);
    EXPECT_NEAR(T1 * ca * sa + T2 * cb * sb + T12 * (ca * sb + sa * cb), xy, EPS);
}

TEST_F(ForceTransform, PlateMethod1FaceRule)
{
    // m = (50, 40, 10): bottom 60/50 (c -20), top both faces compressed
    // (c = -90 - 0).
    loads(5, 1, {{{0, 0, 0}, {50, 40, 10}, {0, 0}}, {{0, 0, 0}, {50, -40, 10}, {0, 0}}});
    ASSERT_EQ(run(4), 1);
    ASSERT_EQ(rec.designLoads.outCount, 8);
    const double expect[8] = {60, 0, 50, 0,
                              // m = (50, -40, 10): bottom a2 < 0 → s1 = 50 + 100/40 = 52.5;
                              // top a1 < 0 → s2 = 40 + 100/50 = 42, carried as -42.
                              52.5, 0, 0, -42};
    for (int i = 0; i < 8; ++i) {
        EXPECT_NEAR(row(i).w[2], expect[i], EPS) << i;
        EXPECT_EQ(row(i).w[1], 0.0);
        EXPECT_EQ(row(i).w[0], 1.35);
        EXPECT_EQ(row(i).w[4], 0.0);
        EXPECT_EQ(row(i).w[5], 90.0);
    }
    EXPECT_EQ(load(0)[18], 0.0);
    EXPECT_NEAR(load(0)[19], -90.0, EPS);
    // Second row: bottom c = 10 - 52.5 = -42.5, top c = -10 - 42 = -52.
    EXPECT_NEAR(load(1)[19], -52.0, EPS);
    // Principal moments of (50, 40, 10): 45 ± sqrt(25 + 100), angle 0.5 atan2(10, 5).
    EXPECT_NEAR(load(0)[13], 45 + std::sqrt(125.0), EPS);
    EXPECT_NEAR(load(0)[14], 45 - std::sqrt(125.0), EPS);
    EXPECT_NEAR(load(0)[15], 0.5 * std::atan2(10.0, 5.0) * 180 / M_PI, EPS);
    // One combination record per design row, the not-determined values -1.
    ASSERT_NE(rec.combinations, nullptr);
    EXPECT_EQ(rec.combinations[7].fireUtilisation, -1.0);
    EXPECT_EQ(rec.combinations[7].status, 0);
}

TEST_F(ForceTransform, PlateMethod0FatigueKind)
{
    // Method 0 designs plates by the same face rule; the fatigue kind keeps
    // the second factor and the shear force like the design loads.
    CheckLoadVector* fat = &rec.fatigueLoads;
    loads(5, 0, {{{0, 0, 0}, {50, 40, 10}, {0, 20}}}, fat);
    EXPECT_EQ(run(4, FORCE_KIND_FATIGUE, fat), 1);
    const double m[4] = {60, 0, 50, 0};
    const double v[4] = {0, 0, 20, 0};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(fat->out[i].w[2], m[i], EPS) << i;
        EXPECT_NEAR(fat->out[i].w[7], v[i], EPS) << i;
        EXPECT_EQ(fat->out[i].w[6], 1.5);
    }
    EXPECT_NEAR(fat->loads[0].w[19], -90.0, EPS);
    EXPECT_NEAR(fat->loads[0].w[16], 20.0, EPS);
    EXPECT_NEAR(fat->loads[0].w[17], 90.0, EPS);
    EXPECT_EQ(rec.combinations, nullptr);       // only the design loads renew them
}

TEST_F(ForceTransform, MembraneMethods0And1)
{
    // n = (-100, 50, 20) stands in the moment words of a membrane.
    FaceValues m1 = Transform_Method1(-100, 50, 20, 0, 90, 0);
    EXPECT_NEAR(m1.s1Bottom, -120, EPS);
    EXPECT_NEAR(m1.s2Bottom, 70, EPS);
    EXPECT_NEAR(m1.cBottom, -40, EPS);          // -50 - (-80 + 70)
    // Method 0: F = 50 + 400/100 = 54; rest (-100, -4, 20) → p = -52 - 52.
    FaceValues m0 = Transform_Method0(-100, 50, 20, 0, 90, 0);
    EXPECT_NEAR(m0.s1Bottom, -104, EPS);
    EXPECT_NEAR(m0.s2Bottom, 54, EPS);
    EXPECT_NEAR(m0.cBottom, -104, EPS);
    // Direction 2 compressed: symmetric, F = 50 + 400/100 in direction 1.
    FaceValues sym = Transform_Method0(50, -100, 20, 0, 90, 0);
    EXPECT_NEAR(sym.s1Bottom, 54, EPS);
    EXPECT_NEAR(sym.s2Bottom, -104, EPS);
    EXPECT_NEAR(sym.cBottom, -104, EPS);

    // Both compressed: F = 0, every value the smaller principal force
    // -75 - sqrt(625 + 400) = -107.016.
    loads(6, 0, {{{0, 0, 0}, {-100, 50, 20}, {0, 0}}, {{0, 0, 0}, {-100, -50, 20}, {0, 0}}});
    ASSERT_EQ(run(2), 1);
    EXPECT_NEAR(row(0).w[1], -104, EPS);
    EXPECT_NEAR(row(1).w[1], 54, EPS);
    EXPECT_NEAR(load(0)[18], -104, EPS);        // below both principal forces
    double p = -75 - std::sqrt(1025.0);
    EXPECT_NEAR(p, -107.016, 1e-3);
    EXPECT_NEAR(row(2).w[1], p, EPS);
    EXPECT_NEAR(row(3).w[1], p, EPS);
    EXPECT_NEAR(load(1)[18], p, EPS);
    EXPECT_EQ(load(1)[19], 0.0);

    // Method 1 in the run: word 18 = min(c, n1, n2) = n2 = -25 - sqrt(6025).
    loads(6, 1, {{{0, 0, 0}, {-100, 50, 20}, {0, 0}}});
    ASSERT_EQ(run(2), 1);
    EXPECT_NEAR(row(0).w[1], -120, EPS);
    EXPECT_NEAR(row(1).w[1], 70, EPS);
    EXPECT_NEAR(load(0)[18], -25 - std::sqrt(6025.0), EPS);
}

TEST_F(ForceTransform, ShellThuerlimann)
{
    loads(7, 2, {{{30, -10, 5}, {50, -40, 10}, {0, 0}}});
    ASSERT_EQ(run(8), 1);
    const double n[8] = {35, 25, 35, 25, -5, -15, -5, -15};
    const double m[8] = {60, 60, 40, 40, -30, -30, -50, -50};
    for (int i = 0; i < 8; ++i) {
        EXPECT_NEAR(row(i).w[1], n[i], EPS) << i;
        EXPECT_NEAR(row(i).w[2], m[i], EPS) << i;
    }
    // c+ = 20 - 30 = -10 (< 0), c- = 20 - 10 = 10 → min(N1+, N2+) = -5.
    EXPECT_NEAR(load(0)[18], -10, EPS);
    // S_m = 10: min(10 - 30, -10 - 10).
    EXPECT_NEAR(load(0)[19], -20, EPS);
    // Methods 0 and 1 are not defined for shells: the same rows.
    loads(7, 1, {{{30, -10, 5}, {50, -40, 10}, {0, 0}}});
    ASSERT_EQ(run(8), 1);
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(row(i).w[2], m[i], EPS);
}

TEST_F(ForceTransform, PlateAndMembraneThuerlimann)
{
    loads(5, 2, {{{0, 0, 0}, {50, -40, 10}, {0, 0}}});
    ASSERT_EQ(run(4), 1);
    const double m[4] = {60, 40, -30, -50};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(row(i).w[2], m[i], EPS);
    EXPECT_NEAR(load(0)[19], -20, EPS);
    // Membrane: N+ when not negative, else N-; word 18 min(S - (N1+ + N2+), n1, n2).
    loads(6, 2, {{{0, 0, 0}, {-100, 50, 20}, {0, 0}}});
    ASSERT_EQ(run(2), 1);
    EXPECT_NEAR(row(0).w[1], -120, EPS);
    EXPECT_NEAR(row(1).w[1], 70, EPS);
    EXPECT_NEAR(load(0)[18], -25 - std::sqrt(6025.0), EPS);
}

TEST_F(ForceTransform, ComponentsAndMagnitudes)
{
    loads(7, 3, {{{30, -10, 5}, {50, -40, 10}, {0, 0}}});
    ASSERT_EQ(run(8), 1);
    const double n[8] = {30, 30, 0, 0, -10, -10, 0, 0};
    const double m[8] = {50, 50, 0, 0, -40, -40, 0, 0};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(row(i).w[1], n[i]);
        EXPECT_EQ(row(i).w[2], m[i]);
    }
    EXPECT_EQ(load(0)[18], -10.0);
    EXPECT_EQ(load(0)[19], -40.0);

    // Magnitudes: |n| = sqrt(900 + 100 + 25), |m| = sqrt(2500 + 1600 + 100).
    loads(7, 7, {{{30, -10, 5}, {50, -40, 10}, {0, 0}}});
    ASSERT_EQ(run(8), 1);
    double na = std::sqrt(1025.0), ma = std::sqrt(4200.0);
    for (int i = 0; i < 8; ++i) {
        EXPECT_NEAR(row(i).w[1], na, EPS);
        EXPECT_NEAR(row(i).w[2], (i % 4) < 2 ? ma : -ma, EPS);
    }
    EXPECT_NEAR(load(0)[18], na, EPS);
    loads(5, -1, {{{0, 0, 0}, {0, 30, 40}, {0, 0}}});
    ASSERT_EQ(run(4), 1);
    const double pm[4] = {50, -50, 50, -50};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(row(i).w[2], pm[i], EPS);
    EXPECT_EQ(load(0)[19], 0.0);
}

TEST_F(ForceTransform, ShearPerDirectionAndPureShear)
{
    // Only v = (30, 40): four rows without N and M, V = 30, 30, 40, 40.
    loads(5, 1, {{{0, 0, 0}, {0, 0, 0}, {30, 40}}});
    EXPECT_EQ(run(4), 0);
    const double v[4] = {30, 30, 40, 40};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(row(i).w[1], 0.0);
        EXPECT_EQ(row(i).w[2], 0.0);
        EXPECT_NEAR(row(i).w[7], v[i], EPS);
        EXPECT_EQ(row(i).w[6], 1.5);
    }
    EXPECT_NEAR(load(0)[16], 50.0, EPS);
    EXPECT_NEAR(load(0)[17], std::atan2(40.0, 30.0) * 180 / M_PI, EPS);
    EXPECT_EQ(load(0)[18], 0.0);
    EXPECT_EQ(load(0)[19], 0.0);

    // m = (0, 50, 0): only direction 2 bottom carries M 50 with V 40.
    // Direction 1 has neither N nor M, but its share v_x = 30 of the shear
    // force is there all the same: its rows carry it (a design per
    // direction would otherwise put no links for it).
    loads(5, 1, {{{0, 0, 0}, {0, 50, 0}, {30, 40}}});
    EXPECT_EQ(run(4), 1);
    const double m[4] = {0, 0, 50, 0};
    const double vv[4] = {30, 30, 40, 0};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(row(i).w[2], m[i], EPS) << i;
        EXPECT_NEAR(row(i).w[7], vv[i], EPS) << i;
    }

    // A share no larger than the driver's stand-in for zero (0.002) is none.
    loads(5, 1, {{{0, 0, 0}, {0, 50, 0}, {0.002, 40}}});
    EXPECT_EQ(run(4), 1);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(row(i).w[7], i == 2 ? 40.0 : 0.0, EPS) << i;

    // Kind 1: words 6 and 7 of every row and 16, 17 of the load rows stay 0,
    // and the combination records are not touched.
    CheckLoadVector* crack = &rec.crackLoads;
    loads(5, 1, {{{0, 0, 0}, {0, 50, 0}, {30, 40}}}, crack);
    EXPECT_EQ(run(4, FORCE_KIND_CHECK, crack), 1);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(crack->out[i].w[6], 0.0);
        EXPECT_EQ(crack->out[i].w[7], 0.0);
    }
    EXPECT_EQ(crack->loads[0].w[16], 0.0);
    EXPECT_EQ(crack->loads[0].w[17], 0.0);
    EXPECT_EQ(crack->out[2].w[2], 50.0);

    // Skew net 0/60°: v = v0 (cos φ, sin φ) split along e1 and e2.
    loads(5, 0, {{{0, 0, 0}, {10, 0, 0}, {30, 40}}});
    rec.angle2 = 60.0;
    EXPECT_EQ(run(4), 1);
    double b = M_PI / 3, phi = std::atan2(40.0, 30.0);
    double v1 = 50 * std::sin(b - phi) / std::sin(b), v2 = 50 * std::sin(phi) / std::sin(b);
    EXPECT_NEAR(v1 + v2 * std::cos(b), 30.0, EPS);      // components add up to v
    EXPECT_NEAR(v2 * std::sin(b), 40.0, EPS);
    EXPECT_NEAR(row(0).w[7], v1, EPS);
    EXPECT_EQ(row(0).w[5], 60.0);
}

TEST_F(ForceTransform, NetShapesAndOrthogonalMethod)
{
    // Method 1 designs an orthogonal net whatever angle2 says.
    loads(5, 1, {{{0, 0, 0}, {50, 40, 10}, {0, 0}}});
    rec.angle2 = 75.0;
    ASSERT_EQ(run(4), 1);
    EXPECT_EQ(row(0).w[5], 90.0);
    EXPECT_NEAR(row(0).w[2], 60.0, EPS);
    // Radial net: direction 1 points from the pole to the point (45°).
    loads(5, 3, {{{0, 0, 0}, {10, 10, 0}, {0, 0}}});
    rec.netShape = 1;
    rec.pole[0] = 1, rec.pole[1] = 2, rec.pole[2] = 4, rec.pole[3] = 5;
    rec.angle2 = 30.0;
    ASSERT_EQ(run(4), 1);
    EXPECT_NEAR(row(0).w[4], 45.0, EPS);
    EXPECT_EQ(row(0).w[5], 90.0);
    // Fanned net: delta = direction to the point minus alpha.
    rec.netShape = 2;
    rec.angle1 = 10.0;
    ASSERT_EQ(run(4), 1);
    EXPECT_NEAR(row(0).w[4], 10.0, EPS);
    EXPECT_NEAR(row(0).w[5], 35.0, EPS);
    // Plain concrete: the principal direction of the moments, orthogonal.
    loads(5, 2, {{{0, 0, 0}, {0, 0, 10}, {0, 0}}});
    rec.netShape = 3;
    rec.angle1 = 0.0;
    ASSERT_EQ(run(4), 1);
    EXPECT_NEAR(row(0).w[4], 45.0, EPS);
    EXPECT_EQ(row(0).w[5], 90.0);
    EXPECT_NEAR(row(0).w[2], 10.0, EPS);        // m1 = 10, no twisting left
    EXPECT_NEAR(row(2).w[2], -10.0 + 0.0, EPS);
}

TEST_F(ForceTransform, NoLoadsAndAllocationLimits)
{
    // No load row: 0, nothing allocated.
    EXPECT_EQ(run(4), 0);
    EXPECT_EQ(rec.designLoads.out, nullptr);
    EXPECT_EQ(rec.combinations, nullptr);
    // Rows that cannot be counted in the heap's int: -1, vector unchanged.
    loads(7, 2, {{{30, -10, 5}, {50, -40, 10}, {0, 0}}});
    ASSERT_EQ(run(8), 1);
    DesignForceRow* before = rec.designLoads.out;
    int count = rec.designLoads.count;
    rec.designLoads.count = INT_MAX / 8;
    EXPECT_EQ(run(8), -1);
    EXPECT_EQ(rec.designLoads.out, before);
    EXPECT_EQ(rec.designLoads.outCount, 8);
    rec.designLoads.count = count;
    // Huge finite forces give no NaN (the radicand is capped).
    loads(7, 2, {{{1e200, -1e200, 1e200}, {1e200, 1e200, -1e200}, {1e200, 1e200}}});
    run(8);
    for (int i = 10; i < 20; ++i) EXPECT_FALSE(std::isnan(load(0)[i])) << i;
}

TEST_F(ForceTransform, AllocationRoutines)
{
    CombinationRecord* recs = nullptr;
    EXPECT_EQ(Alloc_Combination_Records(&recs, 0), -1);       // at least one
    ASSERT_NE(recs, nullptr);
    EXPECT_EQ(recs[0].fireUtilisation, -1.0);
    EXPECT_EQ(recs[0].fireArea[0], -1.0);
    EXPECT_EQ(recs[0].fireArea[1], -1.0);
    EXPECT_EQ(recs[0].loadFactor, 0.0);
    CombinationRecord* kept = recs;
    EXPECT_EQ(Alloc_Combination_Records(&recs, INT_MAX), 1);  // fails: old array kept
    EXPECT_EQ(recs, kept);
    Free_Combination_Records(&recs);
    EXPECT_EQ(recs, nullptr);

    DesignForceRow* d = nullptr;
    EXPECT_EQ(Alloc_Design_Forces(&d, 3), -1);
    EXPECT_EQ(d[2].w[8], 0.0);
    Free_Design_Forces(&d);
    EXPECT_EQ(d, nullptr);
    CombinationForceRow* l = nullptr;
    EXPECT_EQ(Alloc_Load_Records(&l, -4), -1);
    EXPECT_EQ(l[0].w[19], 0.0);
    EXPECT_EQ(Alloc_Load_Records(&l, INT_MAX), 1);
    EXPECT_EQ(l, nullptr);
    void* block = Mem_Malloc(__FILE__, __LINE__, "test", 16);
    Free_Block(&block);
    EXPECT_EQ(block, nullptr);
}

} // namespace
