// Tests of the strip model, its set-up, the strip laws and resultants against
// closed-form stress blocks and the equilibrium equations solved by hand.
#include "material/stripforce.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "material/matsetup.h"
#include "mattest.h"

namespace {

SectionContext fresh_context()
{
    SectionContext c{};
    Init_Querschnitt_Context(&c);
    return c;
}

// Simpson's rule over [u, v]: exact for cubics.
template <class F>
double simpson(F f, double u, double v)
{
    return (v - u) / 6.0 * (f(u) + 4.0 * f((u + v) / 2.0) + f(v));
}

}  // namespace

TEST(StripModel, ContextDefaults)
{
    SectionContext c{};
    Init_Querschnitt_Context(&c);
    EXPECT_EQ(c.stripCount, 1);
    EXPECT_DOUBLE_EQ(c.height, 0.2);
    EXPECT_DOUBLE_EQ(c.zBottom[0], 0.2);
    EXPECT_DOUBLE_EQ(c.zRef, 0.1);
    EXPECT_DOUBLE_EQ(c.widthAtZero[0], 1.0);
    EXPECT_DOUBLE_EQ(c.layerDepthUpper, 0.03);
    EXPECT_DOUBLE_EQ(c.layerDepthLower, 0.16);
    EXPECT_DOUBLE_EQ(c.concreteLaw.strength, 17500.0);
    EXPECT_DOUBLE_EQ(c.concreteLaw.epsCu, -0.0035);
    EXPECT_DOUBLE_EQ(c.concreteLaw.epsC2, -0.002);
    EXPECT_DOUBLE_EQ(c.concreteLaw.exponent, 2.0);
    EXPECT_DOUBLE_EQ(c.concreteLaw.tensileStrength, 0.0);
    for (const SteelLaw* s : {&c.upperLayerLaw, &c.lowerLayerLaw, &c.commonLayerLaw, &c.barLaw}) {
        EXPECT_DOUBLE_EQ(s->fy, 500000.0);
        EXPECT_DOUBLE_EQ(s->es, 2.1e8);
        EXPECT_DOUBLE_EQ(s->epsU, 0.005);
        EXPECT_DOUBLE_EQ(s->epsLim, 0.003);
        EXPECT_DOUBLE_EQ(s->kC, 1.0);
    }
    EXPECT_DOUBLE_EQ(c.bound, 100.0);
    EXPECT_EQ(c.barCount, 0);
}

TEST(StripModel, CircleStrips)
{
    SectionContext c = fresh_context();
    Set_Kreis_Streifen(&c, 0.5, 0.0);
    EXPECT_EQ(c.stripCount, 64);
    EXPECT_NEAR(c.height, 1.0002008339, 1e-10);
    EXPECT_NEAR(c.zRef, 0.5001004170, 1e-10);
    EXPECT_DOUBLE_EQ(c.zTop[0], 0.0);
    EXPECT_NEAR(c.widthTop[0], 0.0, 1e-15);
    EXPECT_NEAR(c.widthTop[32], 1.0002008339, 1e-10);
    EXPECT_NEAR(Get_Kreis_Vergroesserung(), 0.5 * 0.0002008339103527, 1e-15);
    double area = 0.0;
    for (int i = 0; i < 64; ++i) area += (c.zBottom[i] - c.zTop[i]) * (c.widthTop[i] + c.widthBottom[i]) / 2.0;
    EXPECT_NEAR(area, M_PI * 0.25, 1e-12);
    EXPECT_NEAR(Calc_Schwerpunkt_Streifen(&c), c.zRef, 1e-12);
    // Uniform stress over the strips: N = sigma x area exactly.
    double n, m;
    Calc_Betonkraefte(&c.concreteLaw, c.stripCount, c.zTop, c.zBottom, c.widthSlope, c.widthAtZero, -0.003,
                      -0.003, 0.0, c.height, &n, &m);
    EXPECT_NEAR(n, -17500.0 * M_PI * 0.25, 1e-8);
    EXPECT_NEAR(m, n * c.zRef, 1e-8);

    SectionContext ring = fresh_context(), solid = fresh_context();
    Set_Kreis_Streifen(&ring, 0.5, -0.2);
    Set_Kreis_Streifen(&solid, 0.5, 0.0);
    for (int i = 0; i < 64; ++i) EXPECT_DOUBLE_EQ(ring.widthTop[i], solid.widthTop[i]);
    Set_Kreis_Streifen(&ring, 0.5, 0.25);
    EXPECT_NEAR(ring.widthTop[32], 2.0 * 1.0002008339103527 * 0.25, 1e-12);
}

TEST(StripModel, CentroidOfStrips)
{
    SectionContext c = fresh_context();
    Set_Plattenbalken_Streifen(&c, 0.5, 0.1, 1.0, 0.2);
    double expected = (0.1 * 0.05 + 0.08 * 0.3) / 0.18;
    EXPECT_NEAR(c.zRef, expected, 1e-15);
    EXPECT_NEAR(Calc_Schwerpunkt_Streifen(&c), expected, 1e-15);
    c.widthTop[0] = c.widthBottom[0] = c.widthTop[1] = c.widthBottom[1] = 0.0;
    EXPECT_DOUBLE_EQ(Calc_Schwerpunkt_Streifen(&c), 0.0);
    // One trapezoid: centroid zTop + t (wt + 2 wb) / (3 (wt + wb)).
    SectionContext t = fresh_context();
    t.widthBottom[0] = 0.5;
    EXPECT_NEAR(Calc_Schwerpunkt_Streifen(&t), 0.2 * 2.0 / 4.5, 1e-15);
}

TEST_F(MaterialTest, SectionSetUpFromTheModel)
{
    din_model(9, 4);
    model.concrete[0].fctm = 0.0;
    ASSERT_EQ(Setup_Stress_Strain(&model, 0), 0);
    SectionContext c = fresh_context();
    ASSERT_EQ(Set_Querschnitt_Context(&c, 0, 40, 100, 0, 0, 0, 0, 4, 5, -1, &model), 1);
    EXPECT_EQ(c.stripCount, 1);
    EXPECT_DOUBLE_EQ(c.zTop[0], 0.0);
    EXPECT_DOUBLE_EQ(c.zBottom[0], 0.4);
    EXPECT_DOUBLE_EQ(c.widthAtZero[0], 1.0);
    EXPECT_DOUBLE_EQ(c.layerDepthUpper, 0.04);
    EXPECT_DOUBLE_EQ(c.layerDepthLower, 0.35);
    EXPECT_DOUBLE_EQ(c.zRef, -0.01);
    EXPECT_EQ(c.barCount, 2);
    EXPECT_DOUBLE_EQ(c.barDepth[0], 0.35);
    EXPECT_DOUBLE_EQ(c.barDepth[1], 0.04);
    EXPECT_DOUBLE_EQ(c.barArea[0], 0.0);
    // Conversions: MN/m² x 1000, per mille x 0.001.
    EXPECT_NEAR(c.concreteLaw.strength, 1000.0 * 0.85 * 30.0 / 1.5, 1e-9);
    EXPECT_DOUBLE_EQ(c.concreteLaw.epsCu, -0.0035);
    EXPECT_NEAR(c.concreteLaw.tensileStrength, 1000.0 * model.concrete[0].fctm, 1e-9);
    EXPECT_DOUBLE_EQ(c.concreteLaw.epsTu, 0.0);
    // A layer without tensile strength leaves the tension values of the reset.
    {
        SectionContext plain = fresh_context();
        double fctm = model.concrete[0].fctm;
        model.concrete[0].fctm = 0.001;
        ASSERT_EQ(Set_Querschnitt_Context(&plain, 0, 40, 100, 0, 0, 0, 0, 4, 5, -1, &model), 1);
        EXPECT_DOUBLE_EQ(plain.concreteLaw.tensileStrength, 0.0);
        model.concrete[0].fctm = fctm;
    }
    EXPECT_NEAR(c.lowerLayerLaw.fy, 1000.0 * 500.0 / 1.15, 1e-6);
    EXPECT_NEAR(c.lowerLayerLaw.k, 1.05, 1e-12);
    EXPECT_DOUBLE_EQ(c.lowerLayerLaw.epsU, 0.025);
    EXPECT_DOUBLE_EQ(c.lowerLayerLaw.es, 2e8);
    EXPECT_NEAR(c.barLaw.epsLim, 0.001 * model.steel[0].epsLim, 1e-15);

    // Type 2 with e = 0: a third strip of zero thickness at the bottom.
    ASSERT_EQ(Set_Querschnitt_Context(&c, 2, 60, 20, 10, 100, 0, 50, 4, 5, -1, &model), 1);
    EXPECT_EQ(c.stripCount, 3);
    EXPECT_DOUBLE_EQ(c.zTop[2], 0.6);
    EXPECT_DOUBLE_EQ(c.zBottom[2], 0.6);
    EXPECT_DOUBLE_EQ(c.widthAtZero[2], 0.5);

    // Type 3: circle strips, ring depths and the shape flag.
    ASSERT_EQ(Set_Querschnitt_Context(&c, 3, 50, 0, 0, 0, 0, 0, 5, 6, -1, &model), 1);
    EXPECT_EQ(c.stripCount, 64);
    EXPECT_DOUBLE_EQ(c.shapeFlag, -1.0);
    EXPECT_DOUBLE_EQ(c.ringDepth1, 0.44);
    EXPECT_DOUBLE_EQ(c.ringDepth2, 0.05);
    EXPECT_DOUBLE_EQ(c.barDepth[0], 0.0);

    // Types 4 and -1 change nothing.
    SectionContext before = c;
    EXPECT_EQ(Set_Querschnitt_Context(&c, 4, 40, 100, 0, 0, 0, 0, 4, 5, -1, &model), 0);
    EXPECT_EQ(Set_Querschnitt_Context(&c, -1, 40, 100, 0, 0, 0, 0, 4, 5, -1, &model), 0);
    EXPECT_EQ(std::memcmp(&before, &c, sizeof c), 0);
}

TEST(StripLaws, ConcreteAndSteel)
{
    SectionContext c = fresh_context();
    const ConcreteLaw& cl = c.concreteLaw;
    EXPECT_DOUBLE_EQ(Calc_Betonspannung(&cl, -0.001), -13125.0);
    EXPECT_DOUBLE_EQ(Calc_Betonspannung(&cl, -0.003), -17500.0);
    EXPECT_DOUBLE_EQ(Calc_Betonspannung(&cl, 0.001), 0.0);
    EXPECT_DOUBLE_EQ(Calc_Betonspannung(&cl, 0.0), 0.0);
    // Tension branch: linear to epsT, then constant, zero beyond epsTu.
    ConcreteLaw t = cl;
    t.tensileStrength = 2900.0;
    t.epsT = 0.0001;
    t.epsTu = 0.0002;
    EXPECT_NEAR(Calc_Betonspannung(&t, 0.00005), 1450.0, 1e-9);
    EXPECT_DOUBLE_EQ(Calc_Betonspannung(&t, 0.00015), 2900.0);
    EXPECT_DOUBLE_EQ(Calc_Betonspannung(&t, 0.00025), 0.0);
    // Nonlinear law: a eta (k - eta)/(eta (k - 2) + 1).
    ConcreteLaw s = cl;
    s.lawType = 1;
    s.exponent = 2.2;
    double eta = 0.5;
    EXPECT_NEAR(Calc_Betonspannung(&s, -0.001), -17500.0 * eta * (2.2 - eta) / (eta * 0.2 + 1.0), 1e-9);
    EXPECT_NEAR(Calc_Betonspannung(&s, 0.00005) , 0.0, 0.0);
    t.lawType = 1;
    EXPECT_NEAR(Calc_Betonspannung(&t, 0.00005), 1450.0, 1e-9);
    // The pre-strain shifts the law.
    ConcreteLaw p = cl;
    p.preStrain = -0.001;
    EXPECT_DOUBLE_EQ(Calc_Betonspannung(&p, 0.0), -13125.0);
    EXPECT_NEAR(Calc_Parabel(1.0, 1.5, 0.75), 1.0 - std::pow(0.25, 1.5), 1e-15);
    EXPECT_DOUBLE_EQ(Calc_Parabel(1.0, 1.5, 1.2), 1.0);

    const SteelLaw& st = c.barLaw;
    EXPECT_NEAR(Calc_Stahlspannung(&st, nullptr, 0.001), 210000.0, 1e-9);
    EXPECT_DOUBLE_EQ(Calc_Stahlspannung(&st, nullptr, 0.004), 500000.0);
    EXPECT_DOUBLE_EQ(Calc_Stahlspannung(&st, nullptr, -0.004), -500000.0);
    SteelLaw h = st;
    h.k = 1.05;
    h.epsU = 0.025;
    EXPECT_NEAR(Calc_Stahlspannung(&h, nullptr, 0.025), 525000.0, 1e-6);
    double ey = 500000.0 / 2.1e8;
    EXPECT_NEAR(Calc_Stahlspannung(&h, nullptr, 0.01), 500000.0 + 25000.0 * (0.01 - ey) / (0.025 - ey), 1e-6);
    // No hardening range: k fy beyond yield, not an infinite stress.
    SteelLaw flat = st;
    flat.es = 2e8;
    flat.epsU = 0.0025;
    flat.k = 1.05;
    EXPECT_DOUBLE_EQ(Calc_Stahlspannung(&flat, nullptr, 0.004), 525000.0);
    // Displaced concrete subtracted.
    SteelLaw sub = st;
    sub.subtractConcrete = 1;
    EXPECT_NEAR(Calc_Stahlspannung(&sub, &cl, -0.001), -210000.0 + 13125.0, 1e-9);
    EXPECT_NEAR(Calc_Stahlspannung(&sub, nullptr, -0.001), -210000.0, 1e-9);
}

// The exponent 1 (the linear-elastic law of the stress checks) takes the
// base itself instead of pow(base, 1): bit for bit the same on 10^7 strain
// ratios spread over (0, 1) in value and in exponent, and at the edges,
// infinities and NaNs of either sign included (pow gives a NaN base back
// with its sign cleared).
TEST(StripLaws, LinearParabolaIsThePowerFormBitForBit)
{
    volatile double one = 1.0;  // no folding of pow(x, 1) by the compiler
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::mt19937_64 random(81);
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    std::uniform_int_distribution<int> binade(1, 60);
    auto power_form = [&](double a, double eta) {
        double base = 1.0 - eta;
        return a * (1.0 - (base <= 0.0 ? 0.0 : std::pow(base, one)));
    };
    long long differ = 0;
    auto compare = [&](double a, double eta) {
        double x = Calc_Parabel(a, 1.0, eta), y = power_form(a, eta);
        if (std::memcmp(&x, &y, sizeof x) != 0) ++differ;
    };
    for (double edge : {0.0, 0.5, 0.75, 1.0 - 0x1p-53, 0x1p-53, 1.0, 1.5, -0.0, 0x1p-1074, -HUGE_VAL, HUGE_VAL, nan,
                        -nan})
        for (double a : {-17500.0, 2900.0, 1.0}) {
            volatile double eta = edge;  // computed at run time, as in the law
            compare(a, eta);
        }
    for (int i = 0; i < 10000000; ++i) {
        double eta = i % 2 ? uniform(random) : 1.0 - std::ldexp(uniform(random), -binade(random));
        compare(i % 3 ? -17500.0 : -uniform(random) * 1e5, eta);
    }
    EXPECT_EQ(differ, 0);
}

TEST(StripResultants, RectangleByHand)
{
    SectionContext c = fresh_context();
    double n, m;
    // x = 0.06 m, alpha_R = 7/9, resultant 0.024286 m below the top.
    Calc_Betonkraefte(&c.concreteLaw, 1, c.zTop, c.zBottom, c.widthSlope, c.widthAtZero, -0.003, 0.007, 0.0,
                      0.2, &n, &m);
    EXPECT_NEAR(n, -7.0 / 9.0 * 0.06 * 17500.0, 1e-9);
    EXPECT_NEAR(n, -816.667, 1e-3);
    EXPECT_NEAR(m, -(350.0 * 0.01 + 17500.0 * 2.0 / 3.0 * 0.04 * 0.035), 1e-9);
    EXPECT_NEAR(m, -19.833, 1e-3);
    EXPECT_NEAR(m / n, 0.024286, 1e-6);
    // The section: M about zRef = 0.1.
    ASSERT_EQ(Calc_Schnittgroessen_Dehnung(&c, nullptr, nullptr, 0, -0.003, 0.007, 0, &n, &m), 1);
    EXPECT_NEAR(m, -19.8333333333 + 816.6666666667 * 0.1, 1e-8);
    // Uniform strain on the symmetric rectangle: M = 0.
    Calc_Schnittgroessen_Dehnung(&c, nullptr, nullptr, 0, -0.001, -0.001, 0, &n, &m);
    EXPECT_NEAR(n, -13125.0 * 0.2, 1e-9);
    EXPECT_NEAR(m, 0.0, 1e-10);
    // With two layers of 10 cm² each, steel elastic.
    double areas[2] = {0.001, 0.001}, depths[2] = {0.03, 0.16};
    Calc_Schnittgroessen_Dehnung(&c, areas, depths, 2, -0.001, -0.001, 0, &n, &m);
    EXPECT_NEAR(n, -13125.0 * 0.2 - 2.0 * 210.0, 1e-9);
    EXPECT_NEAR(m, -210.0 * (0.03 - 0.1) - 210.0 * (0.16 - 0.1), 1e-9);
    // zb <= 0, height <= 0 and too many layers: zero forces.
    Calc_Betonkraefte(&c.concreteLaw, 1, c.zTop, c.zBottom, c.widthSlope, c.widthAtZero, -0.003, 0.007, 0.0,
                      0.0, &n, &m);
    EXPECT_EQ(n, 0.0);
    EXPECT_EQ(m, 0.0);
    SectionContext flat = c;
    flat.height = 0.0;
    EXPECT_EQ(Calc_Schnittgroessen_Dehnung(&flat, areas, depths, 2, -0.003, 0.007, 0, &n, &m), 1);
    EXPECT_EQ(n, 0.0);
    std::vector<double> many(65, 0.001), deep(65, 0.1);
    EXPECT_EQ(Calc_Schnittgroessen_Dehnung(&c, many.data(), deep.data(), 65, -0.001, 0.001, 1, &n, &m), 0);
    EXPECT_EQ(n, 0.0);
    EXPECT_EQ(m, 0.0);
}

TEST(StripResultants, TrapezoidAndTBlocks)
{
    // Trapezoid 1.0 -> 0.5 m over 0.2 m, parabola from 0 at the bottom to
    // epsC2 at the top: sigma = -fcd (1 - (z/0.2)^2), closed-form integrals.
    SectionContext c = fresh_context();
    c.widthBottom[0] = 0.5;
    Set_Streifen_Breitengesetz(&c, 0);
    double n, m;
    Calc_Betonkraefte(&c.concreteLaw, 1, c.zTop, c.zBottom, c.widthSlope, c.widthAtZero, -0.002, 0.0, 0.0, 0.2,
                      &n, &m);
    // N = -17500 * int (1 - 25 z^2)(1 - 2.5 z) dz, M likewise with z.
    double in = 0.2 - 1.25 * 0.04 - 25.0 * 0.008 / 3.0 + 62.5 * 0.0016 / 4.0;
    double im = 0.02 - 2.5 * 0.008 / 3.0 - 25.0 * 0.0016 / 4.0 + 62.5 * 0.00032 / 5.0;
    EXPECT_NEAR(n, -17500.0 * in, 1e-9);
    EXPECT_NEAR(m, -17500.0 * im, 1e-9);

    // T-section, flange 0.1 x 1.0, web 0.3 wide to 0.5 m, x = 0.2 m.
    SectionContext t = fresh_context();
    Set_Plattenbalken_Streifen(&t, 0.5, 0.1, 1.0, 0.3);
    for (int i = 0; i < 2; ++i) Set_Streifen_Breitengesetz(&t, i);
    double g = 0.0035 / 0.2;
    auto sigma = [&](double z) {
        double e = -0.0035 + g * z;
        if (e >= 0.0) return 0.0;
        if (e <= -0.002) return -17500.0;
        double eta = e / -0.002;
        return -17500.0 * (2.0 * eta - eta * eta);
    };
    double zPlateau = 0.2 * (1.0 - 2.0 / 3.5);
    auto b = [](double z) { return z < 0.1 ? 1.0 : 0.3; };
    double hn = 0.0, hm = 0.0;
    const double cuts[] = {0.0, zPlateau, 0.1, 0.2};
    for (int k = 0; k < 3; ++k) {
        double u = cuts[k], v = cuts[k + 1], w = b((u + v) / 2.0);
        hn += w * simpson(sigma, u, v);
        hm += w * simpson([&](double z) { return sigma(z) * z; }, u, v);
    }
    Calc_Betonkraefte(&t.concreteLaw, 2, t.zTop, t.zBottom, t.widthSlope, t.widthAtZero, -0.0035,
                      -0.0035 + g * 0.5, 0.0, 0.5, &n, &m);
    EXPECT_NEAR(n, hn, 1e-9);
    EXPECT_NEAR(m, hm, 1e-9);
}

TEST(StripResultants, LayerAreasBalanceTheForces)
{
    SectionContext c = fresh_context();
    // Pure tension at 5 per mille (steel at 500000): A1 + A2 = N/fy and the
    // moments about zRef 0.1 balance: A2 = 7/6 A1.
    double nc, mc, a1, a2;
    Calc_Zwei_Lagen(&c, &nc, &mc, &a1, 0.0, 1000.0, 0.005, 0.005, &a2);
    EXPECT_NEAR(a1, 0.002 * 6.0 / 13.0, 1e-15);
    EXPECT_NEAR(a2, 0.002 * 7.0 / 13.0, 1e-15);
    EXPECT_DOUBLE_EQ(nc, 0.0);

    // Bending with compression: the areas reproduce N and M.
    double e1 = -0.0025, e2 = 0.004;
    Calc_Zwei_Lagen(&c, &nc, &mc, &a1, 80.0, -200.0, e1, e2, &a2);
    double slope = (e2 - e1) / (0.16 - 0.03);
    double top = e1 - slope * 0.03, bottom = e1 + slope * 0.17;
    double areas[2] = {a1, a2}, depths[2] = {0.03, 0.16}, n, m;
    Calc_Schnittgroessen_Dehnung(&c, areas, depths, 2, top, bottom, 0, &n, &m);
    EXPECT_NEAR(n, -200.0, 1e-8);
    EXPECT_NEAR(m, 80.0, 1e-8);
    double ncFull, mcFull;
    Calc_Betonkraefte(&c.concreteLaw, 1, c.zTop, c.zBottom, c.widthSlope, c.widthAtZero, top, bottom, 0.0, 0.2,
                      &ncFull, &mcFull);
    EXPECT_NEAR(nc, ncFull, 1e-9);
    EXPECT_NEAR(mc, mcFull - ncFull * 0.1, 1e-9);

    // Equal layers: the common area balances N; M follows.
    SteelLaw laws[2] = {c.commonLayerLaw, c.commonLayerLaw};
    double s, sz, sabs, mm, area;
    // Uniform -2 per mille: A = (N - Nc)/(2 sigma_s) = (-4000 + 3500)/(-2 x 420000).
    double r = Calc_Gleiche_Lagen(&c, laws, depths, 2, -4000.0, -0.002, -0.002, &s, &sz, &sabs, &nc, &mc, &mm, &area);
    EXPECT_NEAR(r, 0.0, 1e-9);
    EXPECT_NEAR(area, 500.0 / 840000.0, 1e-15);
    EXPECT_NEAR(sabs, 420000.0 * (0.07 + 0.06), 1e-6);
    double same[2] = {area, area};
    Calc_Schnittgroessen_Dehnung(&c, same, depths, 2, -0.002, -0.002, 1, &n, &m);
    EXPECT_NEAR(n, -4000.0, 1e-8);
    EXPECT_NEAR(m, mm, 1e-8);
    // A negative area is cut to 0 and shows in the residual.
    r = Calc_Gleiche_Lagen(&c, laws, depths, 2, 5000.0, -0.003, -0.003, &s, &sz, &sabs, &nc, &mc, &mm, &area);
    EXPECT_DOUBLE_EQ(area, 0.0);
    EXPECT_NEAR(r, 5000.0 + 17500.0 * 0.2, 1e-9);
}

TEST(StripResultants, BoundaryWalk)
{
    const double h = 0.2, zs = 0.16, su = 0.025, c2 = -0.002, cu = -0.0035;
    const double zC = (1.0 - c2 / cu) * h;
    auto strain = [&](double e1, double e2, double z) { return e1 + (e2 - e1) * z / h; };
    double e1 = su, e2 = su;
    int phase = 0, answer = 0, steps = 0;
    while (steps < 10000) {
        answer = Schritt_Bruchrand(&e1, &e2, 0.0, zs, h, zC, su, c2, cu, -0.0005);
        ++steps;
        if (answer != 0) break;
        // Every state lies on the boundary: steel at its limit, or the edge at
        // epsCu with tension below, or the line through C at epsC2.
        int now;
        if (std::fabs(strain(e1, e2, zs) - su) < 1e-9 && e1 >= cu - 1e-12) now = 0;
        else if (std::fabs(e1 - cu) < 1e-9 && e2 >= 0.0) now = 1;
        else {
            EXPECT_NEAR(strain(e1, e2, zC), c2, 1e-9) << steps;
            now = 2;
        }
        EXPECT_GE(now, phase) << steps;
        phase = now;
    }
    EXPECT_EQ(answer, -2);
    EXPECT_EQ(phase, 2);
    EXPECT_DOUBLE_EQ(e1, c2);
    EXPECT_DOUBLE_EQ(e2, c2);
    // A pair off the boundary.
    e1 = -0.001;
    e2 = 0.001;
    EXPECT_EQ(Schritt_Bruchrand(&e1, &e2, 0.0, zs, h, zC, su, c2, cu, -0.001), 1);
    // Towards tension from the steel limit: pure tension.
    e1 = 0.02;
    e2 = su + (su - 0.02) * 0.04 / 0.16;
    EXPECT_EQ(Schritt_Bruchrand(&e1, &e2, 0.0, zs, h, zC, su, c2, cu, 0.01), -1);
    EXPECT_DOUBLE_EQ(e1, su);
    EXPECT_DOUBLE_EQ(e2, su);
}

TEST(StripResultants, SearchFunctions)
{
    SectionContext c = fresh_context();
    double n, m;
    Calc_Schnittgroessen_Dehnung(&c, nullptr, nullptr, 0, -0.003, 0.007, 0, &n, &m);
    // x = (m, a): top m - a, bottom m + a.
    StrainResidualProblem p{&c, nullptr, nullptr, 0, 0, n + 10.0, m - 5.0, 1e-6, 0, {0.0, 0.0}};
    double x[2] = {0.002, 0.005}, f[2];
    EXPECT_EQ(Dehnung_Residuum(&p, 2, x, f, 1), 0);
    EXPECT_NEAR(f[0], -10.0, 1e-9);
    EXPECT_NEAR(f[1], 5.0, 1e-9);
    p.targetN = n;
    p.targetM = m;
    EXPECT_EQ(p.stopped, 0);
    EXPECT_EQ(Dehnung_Residuum(&p, 2, x, f, 1), -1);  // residual within the tolerance stops
    EXPECT_EQ(p.stopped, 1);                           // at this point
    EXPECT_EQ(p.stopX[0], 0.002);
    EXPECT_EQ(p.stopX[1], 0.005);

    // The angle after a step of 0 from a boundary pair: 0 when the target
    // points along the resultant, pi/2 when it is turned by a right angle.
    const double h = 0.2, zs = 0.16, zC = (1.0 - 2.0 / 3.5) * h;
    BoundaryAngleProblem b{&c, nullptr, nullptr, 0, 0, -0.0035, 0.0, 1, 0.0, zs, h, zC, 0.025, -0.002, -0.0035,
                           0.0, 0.0};
    Calc_Schnittgroessen_Dehnung(&c, nullptr, nullptr, 0, -0.0035, 0.0, 0, &n, &m);
    b.targetN = 2.0 * n;
    b.targetM = 2.0 * m;
    EXPECT_NEAR(Bruchrand_Winkel(0.0, &b), 0.0, 1e-12);
    b.targetN = -m;
    b.targetM = n;
    EXPECT_NEAR(std::fabs(Bruchrand_Winkel(0.0, &b)), M_PI / 2.0, 1e-12);
    // Side 0: the bottom is compressed; the mirrored state has the opposite moment.
    b.side = 0;
    b.targetN = n;
    b.targetM = -m;
    EXPECT_NEAR(Bruchrand_Winkel(0.0, &b), 0.0, 1e-12);
}

// The prepared section answers what Calc_Schnittgroessen_Dehnung answers, bit
// for bit, and counts the same work: every law form (parabola of exponent 2,
// 1, 1.75 and 3, the nonlinear law with exponent 2.2 and 1), with and
// without the tension branch and a pre-strain, steel with hardening, without
// a hardening range and with the concrete subtracted; rectangle, T and ring
// with bars (one of area 0), strips without height; no layers, two layers of
// their own laws (also at one depth) and three of the common law; edge
// strains over compression, tension and equal edges.
TEST(StripResultants, PreparedSectionIsTheSameBitForBit)
{
    struct Shape {
        int kind;  // 0 rectangle, 1 T, 2 ring with bars, 3 rectangle with an empty strip
    };
    struct Law {
        int lawType;
        double exponent;
        bool tension;
        double preStrain;
    };
    struct Layers {
        int count;
        int lawFlag;
        double areas[3], depths[3];
    };
    const Law laws[] = {{0, 2.0, false, 0.0},  {0, 1.0, true, 0.0},   {0, 1.75, true, -0.0002},
                        {0, 3.0, false, 0.0},  {1, 2.2, true, 0.0001}, {1, 1.0, false, 0.0}};
    const Layers layerSets[] = {{0, 0, {0, 0, 0}, {0, 0, 0}},
                                {2, 0, {0.0012, 0.0008, 0}, {0.26, 0.04, 0}},
                                {2, 0, {0.0012, 0.0008, 0}, {0.15, 0.15, 0}},
                                {3, 1, {0.001, 0.0, 0.0005}, {0.03, 0.15, 0.27}}};
    std::vector<double> strains = {-0.0035, -0.002, -0.0011, -0.0, 0.0, 0.00005, 0.0001, 0.00015, 0.0025, 0.025};
    for (int k = 0; k < 12; ++k) strains.push_back(-0.004 + k * 0.0027);
    long long differ = 0, cases = 0;
    for (int shape = 0; shape < 4; ++shape)
        for (const Law& law : laws)
            for (const Layers& ls : layerSets)
                for (int steel = 0; steel < 3; ++steel) {
                    SectionContext c = fresh_context();
                    if (shape == 1) Set_Plattenbalken_Streifen(&c, 0.3, 0.08, 1.2, 0.3);
                    if (shape == 2) {
                        Set_Kreis_Streifen(&c, 0.25, 0.1);
                        c.barCount = 3;
                        double areas[3] = {0.0005, 0.0, 0.0003}, depths[3] = {0.05, 0.25, 0.45};
                        for (int b = 0; b < 3; ++b) {
                            c.barArea[b] = areas[b];
                            c.barDepth[b] = depths[b];
                        }
                    }
                    if (shape == 0 || shape == 3) {
                        c.height = 0.3;
                        c.zBottom[0] = 0.3;
                        c.zRef = 0.15;
                    }
                    if (shape == 3) {
                        c.stripCount = 2;
                        c.zTop[1] = c.zBottom[1] = 0.3;
                        c.widthAtZero[1] = 1.0;
                        c.widthSlope[1] = 0.0;
                    }
                    ConcreteLaw& cl = c.concreteLaw;
                    cl.lawType = law.lawType;
                    cl.exponent = law.exponent;
                    cl.preStrain = law.preStrain;
                    if (law.tension) {
                        cl.tensileStrength = 2900.0;
                        cl.epsT = 0.0001;
                        cl.epsTu = 0.0002;
                    }
                    for (SteelLaw* s : {&c.upperLayerLaw, &c.lowerLayerLaw, &c.commonLayerLaw, &c.barLaw}) {
                        if (steel == 1) {
                            s->k = 1.08;
                            s->epsU = 0.025;
                            s->kC = 1.02;
                            s->epsUC = -0.01;
                        }
                        if (steel == 2) s->subtractConcrete = 1;
                    }
                    if (steel == 2) {  // no hardening range on the lower layer
                        c.lowerLayerLaw.es = 2e8;
                        c.lowerLayerLaw.epsU = 0.0025;
                        c.lowerLayerLaw.k = 1.05;
                    }
                    StripResultants r;
                    Prepare_Strip_Resultants(&r, &c, ls.areas, ls.depths, ls.count, ls.lawFlag);
                    for (double top : strains)
                        for (double bottom : strains) {
                            double n1 = 1.0, m1 = 1.0, n2 = 2.0, m2 = 2.0;
                            long long res = Strip_Resultant_Evaluations(), con = Concrete_Force_Evaluations();
                            int a1 = Calc_Schnittgroessen_Dehnung(&c, ls.areas, ls.depths, ls.count, top, bottom,
                                                                  ls.lawFlag, &n1, &m1);
                            long long res1 = Strip_Resultant_Evaluations() - res;
                            long long con1 = Concrete_Force_Evaluations() - con;
                            int a2 = Strip_Resultants(r, top, bottom, &n2, &m2);
                            EXPECT_EQ(Strip_Resultant_Evaluations() - res, 2 * res1);
                            EXPECT_EQ(Concrete_Force_Evaluations() - con, 2 * con1);
                            ++cases;
                            if (a1 != a2 || std::memcmp(&n1, &n2, sizeof n1) != 0 ||
                                std::memcmp(&m1, &m2, sizeof m1) != 0)
                                ++differ;
                        }
                }
    EXPECT_EQ(differ, 0);
    EXPECT_GT(cases, 0);

    // The sections without forces: no height (answer 1), too many layers or
    // no context (answer 0).
    SectionContext flat = fresh_context();
    flat.height = 0.0;
    double areas[STRIP_MAX + 1] = {}, depths[STRIP_MAX + 1] = {};
    struct Edge {
        const SectionContext* ctx;
        int count;
        int answer;
    };
    for (const Edge& e : {Edge{&flat, 0, 1}, Edge{&flat, STRIP_MAX + 1, 0}, Edge{nullptr, 0, 0}}) {
        StripResultants r;
        Prepare_Strip_Resultants(&r, e.ctx, areas, depths, e.count, 0);
        double n = 1.0, m = 1.0;
        EXPECT_EQ(Strip_Resultants(r, -0.001, 0.002, &n, &m), e.answer);
        EXPECT_EQ(n, 0.0);
        EXPECT_EQ(m, 0.0);
        EXPECT_EQ(Calc_Schnittgroessen_Dehnung(e.ctx, areas, depths, e.count, -0.001, 0.002, 0, &n, &m), e.answer);
    }
}
