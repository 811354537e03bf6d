// Tests of the shear and torsion design of old DIN 1045 (1988) against hand
// calculations after the norm: service level V_s = V / 1.75, tau_0 =
// V_s / (b z), the shear ranges of B 25 (0.75 / 1.8 / 3.0) and B 35
// (1.0 / 2.4 / 4.0), a_sw = tau b / (beta_s / 1.75), torsion with the
// Saint-Venant coefficients and the combined limit 1.3.
#include "rcdesign/shearold.h"

#include <cmath>

#include "material/matmodel.h"
#include "rcdesign/shear.h"
#include "rctest.h"

namespace {

class ShearOld : public RcTest {
protected:
    MaterialModel model{};
    QuerkraftData q{};

    void SetUp() override
    {
        RcTest::SetUp();
        Reset_Material_Model(&model);
        ASSERT_EQ(Alloc_Material_Layers(&model, 1, 1), 0);
        model.code = 0;
        model.gammaC = 1.5;
        model.gammaS = 1.15;
        ConcreteLayer& c = model.concrete[0];
        c.classNo = 1;                  // B 25
        c.fck = 25.0;
        c.fcd = 14.17;
        model.steel[0].typeNo = 1;
        model.steel[0].fyd = 365.0;
        beam(30.0, 85.0, 80.0, 0.0);
    }
    void TearDown() override
    {
        Free_Material_Layers(&model);
        RcTest::TearDown();
    }
    // Rectangle b x h, d; force factor 1 (field of A_sl), BSt 420 S.
    void beam(double b, double h, double d, double V)
    {
        Init_Querkraft_Data(&q);
        q.sectionType = 0;
        q.width = b;
        q.height = h;
        q.depth = d;
        q.d1 = q.d2 = h - d;
        q.sizes[0] = q.sizes[1] = 1.0;
        q.asl = 1.0;
        q.V = V;
        q.material = &model;
        q.memberKind = 0;
        q.steelType = 1;
    }
    int run() { return Calc_Querkraftbemessung(0, &q); }
};

} // namespace

TEST(TorsionRectangle, SaintVenantTable)
{
    struct Case {
        double a, b, modulus, constant;
    } cases[] = {
        {20, 40, 0.246 * 400 * 40, 0.229 * 8000 * 40},      // ratio 2: a table row
        {20, 50, 0.2565 * 400 * 50, 0.246 * 8000 * 50},     // 2.5: midway of rows 2 and 3
        {10, 120, 0.333 * 100 * 120, 0.333 * 1000 * 120},  // from 10 on
        {20, 16, 0.208 * 400 * 16, 0.14 * 8000 * 16},       // below 1
        {10, 100, 0.333 * 100 * 100, 0.333 * 1000 * 100},
        {10, 95, (0.299 + 0.875 * 0.014) * 100 * 95, (0.299 + 0.875 * 0.014) * 1000 * 95},
        {0, 40, 0, 0},
        {20, -1, 0, 0},
    };
    for (const Case& c : cases) {
        double w = -1, k = -1;
        Calc_Torsion_Rechteck(c.a, c.b, &w, &k);
        EXPECT_NEAR(w, c.modulus, 1e-9) << c.a << " " << c.b;
        EXPECT_NEAR(k, c.constant, 1e-9) << c.a << " " << c.b;
    }
    double k = 0;
    Calc_Torsion_Rechteck(20, 40, nullptr, &k);
    EXPECT_NEAR(k, 73280.0, 1e-9);
}

TEST_F(ShearOld, ShearCoverageOfABeam)
{
    // V_s = 367.5 / 1.75 = 210 kN, z = 0.875 * 80 = 70 cm, tau_0 = 1.0:
    // range 2; reduced coverage tau = max(0.4, 1 / 1.8) = 0.5556.
    beam(30.0, 85.0, 80.0, 367.5);
    q.minimumSwitch = 1;
    EXPECT_EQ(run(), 0);
    EXPECT_NEAR(q.leverArm, 70.0, 1e-12);
    EXPECT_NEAR(q.asl, 70.0, 1e-12);
    EXPECT_NEAR(q.vrdc[0], 1.0, 1e-12);
    EXPECT_EQ(q.range[0], 2);
    EXPECT_NEAR(q.rhoL[0], 1.0 / 1.8, 1e-12);
    EXPECT_NEAR(q.vrdmax, 1.8, 1e-12);
    EXPECT_NEAR(q.asw[0], 6.944, 0.0005);
    // Full coverage: tau = tau_0, a_sw = 1.0 * 30 / (420 / 1.75) = 12.5.
    beam(30.0, 85.0, 80.0, 367.5);
    EXPECT_EQ(run(), 0);
    EXPECT_NEAR(q.asw[0], 12.5, 1e-9);
    // tau_0 = 0.5: range 1, tau = 0.4 * 0.5.
    beam(30.0, 85.0, 80.0, 183.75);
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(q.range[0], 1);
    EXPECT_NEAR(q.rhoL[0], 0.2, 1e-12);
    EXPECT_NEAR(q.asw[0], 2.5, 1e-9);
    // Force factor 1.5 on V: tau_0 1.5.
    beam(30.0, 85.0, 80.0, 367.5);
    q.asl = 1.5;
    EXPECT_EQ(run(), 0);
    EXPECT_NEAR(q.vrdc[0], 1.5, 1e-12);
    // The factor 1.75 designs given service forces as they stand: V = 210 kN
    // gives tau_0 = 210 / (30 x 70) x 10 = 1.0; a missing factor (0) does
    // the same rather than design for no shear.
    for (double f : {1.75, 0.0}) {
        beam(30.0, 85.0, 80.0, 210.0);
        q.asl = f;
        EXPECT_EQ(run(), 0);
        EXPECT_NEAR(q.vrdc[0], 1.0, 1e-12) << f;
        EXPECT_EQ(q.range[0], 2) << f;
    }
    // BSt 500 (type 2): a_sw = 30 / (500 / 1.75) = 10.5; user steel (13):
    // its design value 365.
    beam(30.0, 85.0, 80.0, 367.5);
    q.steelType = 2;
    run();
    EXPECT_NEAR(q.asw[0], 10.5, 1e-9);
    beam(30.0, 85.0, 80.0, 367.5);
    q.steelType = 13;
    run();
    EXPECT_NEAR(q.asw[0], 30.0 * 175.0 / 365.0, 1e-9);
    // No beta_s for a type above 13.
    beam(30.0, 85.0, 80.0, 367.5);
    q.steelType = 14;
    EXPECT_EQ(run(), SHEAR_UNUSABLE);
}

TEST_F(ShearOld, Range3AndItsLimits)
{
    model.concrete[0].classNo = 2;      // B 35: 1.0 / 2.4 / 4.0
    // h 25 cm, z = 0.875 * 20 = 17.5, tau_0 = 3.0: range 3, but h < 30 cm.
    beam(30.0, 25.0, 20.0, 3.0 * 30.0 * 17.5 / 10.0 * 1.75);
    EXPECT_EQ(run(), SHEAR_STRUT_EXCEEDED | SHEAR_FAILED);
    EXPECT_EQ(q.range[0], 3);
    // h 40 cm: range 3 with full coverage, a_sw = 3 * 30 / 240 = 37.5.
    beam(30.0, 40.0, 35.0, 3.0 * 30.0 * 30.625 / 10.0 * 1.75);
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(q.range[0], 3);
    EXPECT_NEAR(q.vrdmax, 4.0, 1e-12);
    EXPECT_NEAR(q.asw[0], 37.5, 1e-9);
    // Above tau_03.
    beam(30.0, 40.0, 35.0, 4.5 * 30.0 * 30.625 / 10.0 * 1.75);
    EXPECT_EQ(run(), SHEAR_STRUT_EXCEEDED | SHEAR_FAILED);
}

TEST_F(ShearOld, SlabFactor)
{
    // Slab (member kind 1) of B 25 with a small tau_0: range 1, and the
    // limit kappa * 0.5 in the V_Rd,max field.
    struct Case {
        double h, n, kappa;
    } cases[] = {
        {20.0, 0, 1.0}, {40.0, 0, 20.0 / 40.0 + 0.33}, {200.0, 0, 0.5}, {40.0, 1, 12.0 / 40.0 + 0.6}, {200.0, 1, 0.7},
    };
    for (const Case& c : cases) {
        beam(100.0, c.h, c.h - 4.0, 10.0);
        q.memberKind = 1;
        q.theta = c.n;
        EXPECT_EQ(run(), 0) << c.h;
        EXPECT_EQ(q.range[0], 1) << c.h;
        EXPECT_EQ(q.asw[0], 0.0) << c.h;
        EXPECT_NEAR(q.vrdmax, c.kappa * 0.5, 1e-12) << c.h << " " << c.n;
    }
    // Slab 40 cm, kappa 0.83: tau_0 0.45 lies above 0.415, range 2 (full
    // coverage a_sw = 0.45 * 100 / 240).
    beam(100.0, 40.0, 36.0, 0.45 * 100.0 * 31.5 / 10.0 * 1.75);
    q.memberKind = 1;
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(q.range[0], 2);
    EXPECT_NEAR(q.asw[0], 0.45 * 100.0 * 175.0 / 420.0, 1e-9);
    // Member kind 2: limit kappa * 0.35.
    beam(100.0, 20.0, 16.0, 10.0);
    q.memberKind = 2;
    run();
    EXPECT_NEAR(q.vrdmax, 0.35, 1e-12);
}

TEST_F(ShearOld, TorsionOfARectangle)
{
    // 30 x 60 cm, d1 = d2 = 4 cm, T 20 kNm: W_t = 0.246 * 30² * 60 = 13284
    // cm³, tau_T = (20 / 1.75) / W_t = 0.860 > 0.25 * 1.8; A_k = 52 * 22,
    // u_k = 148 cm.
    beam(30.0, 60.0, 56.0, 0.0);
    q.T = 20.0;
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(q.wallThickness, 8.0);
    const double stirrups = 0.875 * 20000.0 / 1.75 * 100.0 / (1144.0 * 420.0);
    EXPECT_NEAR(q.torsionStirrups[0], stirrups, 1e-9);
    EXPECT_NEAR(q.torsionStirrups[0], 2.08, 0.005);
    EXPECT_NEAR(q.torsionLongitudinal[0], stirrups * 1.48, 1e-9);
    EXPECT_NEAR(q.torsionLongitudinal[0], 3.08, 0.005);
    // tau_T = 0.43 up to 0.45: no torsion reinforcement.
    beam(30.0, 60.0, 56.0, 0.0);
    q.T = 10.0;
    EXPECT_EQ(run(), SHEAR_NO_TORSION_REINFORCEMENT);
    EXPECT_EQ(q.torsionStirrups[0], 0.0);
    // tau_T = 2.15 above 1.8: not determined; with shear also 0x40.
    beam(30.0, 60.0, 56.0, 0.0);
    q.T = 50.0;
    EXPECT_EQ(run(), SHEAR_TORSION_UNDETERMINED | SHEAR_FAILED);
    beam(30.0, 60.0, 56.0, 100.0);
    q.T = 50.0;
    EXPECT_EQ(run(), SHEAR_TORSION_UNDETERMINED | SHEAR_INTERACTION_EXCEEDED | SHEAR_FAILED);
    // Combined with tau_0 = 1.0 (z = 49 cm, V_s = 147 kN), h >= 30 cm:
    // 0.860 / 1.8 + 1.0 / 3.0.
    beam(30.0, 60.0, 56.0, 147.0 * 1.75);
    q.T = 20.0;
    EXPECT_EQ(run(), 0);
    EXPECT_NEAR(q.interaction[0], (20000.0 / 1.75 / 13284.0) / 1.8 + 1.0 / 3.0, 1e-9);
    // A shear failure with torsion present: 0x40.
    beam(30.0, 60.0, 56.0, 4.0 * 147.0 * 1.75);
    q.T = 20.0;
    EXPECT_EQ(run(), SHEAR_STRUT_EXCEEDED | SHEAR_INTERACTION_EXCEEDED | SHEAR_FAILED);
}

TEST_F(ShearOld, FlangeShearOfATSection)
{
    // Web 30 cm, flange 130 x 15 cm, h 60, d 55: z = 48.125, tau_0 = 1.0
    // (V_s = 144.375 kN); tau_b = tau_0 b / h_f = 2.0, overhang 50 cm.
    auto tsection = [&](double tau0, double xd, double M) {
        beam(30.0, 60.0, 55.0, tau0 * 30.0 * 48.125 / 10.0 * 1.75);
        q.sectionType = 1;
        q.width2 = 130.0;
        q.flange1 = 15.0;
        q.d1 = 3.0;
        q.xd = xd;
        q.M = M;
        q.flangeFactor[0] = -1.0;
    };
    // Compression flange with x = 11 cm inside it: 2.0 * 50 / 130 = 0.769,
    // range 2, a_sw = 0.769 * 15 / 240.
    tsection(1.0, 0.2, 100.0);
    EXPECT_EQ(run(), 0);
    EXPECT_NEAR(q.vrdc[1], 100.0 / 130.0, 1e-12);
    EXPECT_EQ(q.range[1], 2);
    EXPECT_NEAR(q.asw[1], 100.0 / 130.0 * 15.0 * 175.0 / 420.0, 1e-9);
    // x = 22 cm below the flange: 2.0 * 50 * 15 / (30 * 7 + 130 * 15).
    tsection(1.0, 0.4, 100.0);
    run();
    EXPECT_NEAR(q.vrdc[1], 1500.0 / 2160.0, 1e-12);
    EXPECT_EQ(q.range[1], 1);
    EXPECT_NEAR(q.rhoL[1], 0.4 * 1500.0 / 2160.0, 1e-12);
    // Flange in tension: the factor -1 becomes 0.3 (with an overhang).
    tsection(1.0, 0.2, -100.0);
    run();
    EXPECT_EQ(q.flangeFactor[0], 0.3);
    EXPECT_NEAR(q.vrdc[1], 0.6, 1e-12);
    EXPECT_NEAR(q.asw[1], 0.24 * 15.0 * 175.0 / 420.0, 1e-9);
    // tau_0 = 2.5: flange 1.923 above 1.8: 0x80 and -1.0.
    tsection(2.5, 0.2, 100.0);
    EXPECT_EQ(run(), SHEAR_FLANGE_EXCEEDED);
    EXPECT_EQ(q.asw[1], -1.0);
    EXPECT_EQ(q.range[0], 3);
}

TEST_F(ShearOld, NormalForceLeverArmAndUncrackedCheck)
{
    // Slab 100 x 20 cm with the principal-stress switch, fully compressed
    // (x/d 0): z = 2/3 h = 13.33 cm. N_s = -1000 kN (sigma -5), V_s = 100 kN:
    // tau at the centroid 1.5 * 100 / 2000 cm² = 0.75, sigma_1 = -2.5 +
    // sqrt(2.5² + 0.75²) = 0.110 below kappa * 0.5 = 0.5: passed (status
    // 2), range 1 although tau_0 = 0.75 lies above 0.5.
    auto slab = [&](double N, double V) {
        beam(100.0, 20.0, 16.0, V);
        q.memberKind = 1;
        q.principalSwitch = 1;
        q.N = N;
    };
    slab(-1750.0, 175.0);
    EXPECT_EQ(run(), 2);
    EXPECT_NEAR(q.leverArm, 40.0 / 3.0, 1e-12);
    EXPECT_NEAR(q.vrdc[0], 0.75, 1e-12);
    EXPECT_EQ(q.range[0], 1);
    EXPECT_EQ(q.asw[0], 0.0);
    // Without the switch no check: range 2 by tau_0.
    slab(-1750.0, 175.0);
    q.principalSwitch = 0;
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(q.range[0], 2);
    // Large shear: sigma_1 above the limit, first code 10 (with 0x1).
    slab(-175.0, 1750.0 / 4.0);
    EXPECT_EQ(run(), 10 | SHEAR_FAILED);
    // Tension: z = h - d1 - d2 = 12 cm, first code 14.
    slab(175.0, 175.0);
    EXPECT_EQ(run(), 14 | SHEAR_FAILED);
    EXPECT_NEAR(q.leverArm, 12.0, 1e-12);
}

// The reference depth of the compression zone (w3 of a type-1 check): under a
// normal force a compression zone that reaches it counts as reaching through
// the section, whose lever arm is then 2/3 h under compression. Slab 100 x 20
// cm, d = 16 cm, d1 = d2 = 4 cm, N = -1750 kN, x = 17/16 d = 17 cm: with w3 =
// 1 the reference is h - d2 = 16 cm, x reaches it, z = 2/3 x 20 = 13.33 cm;
// with w3 = 0 it is h = 20 cm, x stays below, z = 0.875 d = 14 cm (no lever
// arm of the bending design given).
TEST_F(ShearOld, ReferenceDepthOfTheCompressionZone)
{
    for (int w3 : {1, 0}) {
        beam(100.0, 20.0, 16.0, 175.0);
        q.memberKind = 1;
        q.N = -1750.0;
        q.xd = 17.0 / 16.0;
        q.depthSwitch = w3;
        run();
        EXPECT_NEAR(q.leverArm, w3 ? 40.0 / 3.0 : 14.0, 1e-12) << w3;
    }
}

TEST_F(ShearOld, JointLimits)
{
    // With the joint switch B 25 counts 0 / 0.525 / 1.8: tau_0 = 1.0 lies
    // in range 3 of these limits, reported as range 2, with full coverage.
    beam(30.0, 85.0, 80.0, 367.5);
    q.jointSwitch = 1;
    q.minimumSwitch = 1;
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(q.range[0], 2);
    EXPECT_NEAR(q.vrdmax, 1.8, 1e-12);
    EXPECT_NEAR(q.asw[0], 12.5, 1e-9);
}

TEST_F(ShearOld, TorsionOfRingAndTSection)
{
    // Ring r_o 30, r_i 20, d2 4 cm, T 50 kNm: tau_T = T_s r_o / ((pi/2)
    // (r_o^4 - r_i^4)) = 0.8395 above 0.45; A_k = pi 26², u_k = 2 pi 26.
    beam(30.0, 60.0, 56.0, 0.0);
    q.sectionType = 3;
    q.flange1 = 30.0;
    q.flange2 = 20.0;
    q.T = 50.0;
    EXPECT_EQ(run(), 0);
    const double Ts = 50000.0 / 1.75, Ak = M_PI * 26.0 * 26.0;
    EXPECT_NEAR(q.torsionStirrups[0], 87.5 * Ts / (Ak * 420.0), 1e-9);
    EXPECT_NEAR(q.torsionLongitudinal[0], q.torsionStirrups[0] * 2.0 * M_PI * 26.0 * 0.01, 1e-9);

    // T-section: web 30 x 52.5 (ratio 1.75: beta 0.2125, alpha 0.2385),
    // flange 130 x 15 (ratio 8.667: beta = alpha = 0.30833); T_s shared by
    // the torsion constants; the flange stays below 0.45 (no reinforcement),
    // the web A_k = (52.5 - 3 - 5)(30 - 6).
    beam(30.0, 60.0, 55.0, 0.0);
    q.sectionType = 1;
    q.width2 = 130.0;
    q.flange1 = 15.0;
    q.d1 = 3.0;
    q.T = 20.0;
    EXPECT_EQ(run(), 0);
    const double Cw = 0.2125 * 27000.0 * 52.5, betaF = 0.299 + (130.0 / 15.0 - 6.0) / 4.0 * 0.014;
    const double Cf = betaF * 3375.0 * 130.0;
    const double Tw = 20000.0 / 1.75 * Cw / (Cw + Cf);
    EXPECT_NEAR(Tw / (0.2385 * 900.0 * 52.5), 0.700, 0.001);
    EXPECT_NEAR(q.torsionStirrups[0], 87.5 * Tw / (44.5 * 24.0 * 420.0), 1e-9);
    EXPECT_EQ(q.torsionStirrups[1], 0.0);
    EXPECT_LT(20000.0 / 1.75 * Cf / (Cw + Cf) / (betaF * 225.0 * 130.0), 0.45);
}

TEST_F(ShearOld, UncrackedCheckAtServiceLevel)
{
    // The engine passes service forces with the force factor 1.75; N, M and
    // V then all stand at service level. Slab 100 x 25 cm (axis distances
    // 5 cm, kappa 1), no compression zone, V_s = 1 kN/m, member kind 2:
    // limit tau_011 of B 25 = 0.35 MN/m². N_s = +100 kN/m: sigma = 0.100 /
    // 0.25 = 0.40 MN/m² (not 0.40 / 1.75 = 0.229), above 0.35: cracked, the
    // first code 14. M_s = 4 kNm/m with N_s = +1 kN/m: sigma = 6 x 0.004 /
    // 0.0625 + 0.004 = 0.388 MN/m² (not 0.222), cracked as well. Under B 45
    // (tau_011 0.5) both pass (second code 6).
    struct Case {
        const char* what;
        int cls;
        double N, M;
        int status;
    } cases[] = {
        {"tension, B 25", 1, 100.0, 0.0, 14 | SHEAR_FAILED},
        {"bending tension fibre, B 25", 1, 1.0, 4.0, 14 | SHEAR_FAILED},
        {"tension, B 45", 3, 100.0, 0.0, 6},
        {"bending tension fibre, B 45", 3, 1.0, 4.0, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        model.concrete[0].classNo = c.cls;
        beam(100.0, 25.0, 20.0, 1.0);
        q.asl = 1.75;
        q.memberKind = 2;
        q.principalSwitch = 1;
        q.N = c.N;
        q.M = c.M;
        EXPECT_EQ(run(), c.status);
        EXPECT_NEAR(q.leverArm, 15.0, 1e-12);
    }
}
