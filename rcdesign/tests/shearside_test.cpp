// Tests of the routines beside the shear design against hand calculations:
// minimum shear-reinforcement ratios, the resistance of a given shear
// reinforcement (EN 1992-1-1 6.2.3), the principal-compression check of an
// uncracked section, V_Rd,ct of DIN 1045-1 and EN 1992-1-1, the principal
// stresses with a status and the bar-area-per-spacing helper.
#include "rcdesign/shearside.h"

#include <cmath>

#include "material/grosssect.h"
#include "material/matmodel.h"
#include "nad/nadec2.h"
#include "nad/nadnorm.h"
#include "rcdesign/shear.h"
#include "rctest.h"

namespace {

class ShearSide : public RcTest {
protected:
    MaterialModel model{};
    QuerkraftData q{};

    void SetUp() override
    {
        RcTest::SetUp();
        Reset_Material_Model(&model);
        ASSERT_EQ(Alloc_Material_Layers(&model, 1, 1), 0);
        Set_DIN1045_Edition(1);
        model.code = 1;
        model.gammaC = 1.5;
        model.gammaS = 1.15;
        ConcreteLayer& c = model.concrete[0];
        c.classNo = 2;
        c.fck = 30.0;
        c.fctm = 2.9;
        c.fcd = 17.0;
        c.eta1 = 1.0;
        model.steel[0].typeNo = 4;
        model.steel[0].fyd = 500.0 / 1.15;
        Get_EC2_Parameters_For_Code(1, model.ec2Block);
        Init_Querkraft_Data(&q);
        q.material = &model;
        q.steelType = 4;
    }
    void TearDown() override
    {
        Free_Material_Layers(&model);
        RcTest::TearDown();
    }
    // EN 1992-1-1 with the recommended values.
    void ec2(int national)
    {
        model.ec2Code = 1;
        Get_EC2_Parameters_For_Code(4, model.ec2Block);
        model.ec2Block->mode_flag = national;
    }
    // Rectangle 100 x 20 cm for the principal-compression check.
    void slab(double N)
    {
        Init_Querkraft_Data(&q);
        q.material = &model;
        q.steelType = 4;
        q.sectionType = 0;
        q.width = 100.0;
        q.height = 20.0;
        q.depth = 17.0;
        q.d1 = q.d2 = 3.0;
        q.sizes[0] = q.sizes[1] = 1.0;
        q.N = N;
        q.ratioOption = -1;
    }
};

} // namespace

TEST_F(ShearSide, MinimumRatio)
{
    NAD_EC2 a{};
    Get_EC2_Parameters_For_Code(4, &a);
    a.mode_flag = 1;
    EXPECT_NEAR(Calc_Min_Schubbewehrungsgrad(4, 30.0, 2.9, 500.0, &a), 0.16 * 2.9 / 500.0, 1e-12);
    a.mode_flag = 0;
    EXPECT_NEAR(Calc_Min_Schubbewehrungsgrad(4, 30.0, 2.9, 500.0, &a), 0.08 * std::sqrt(30.0) / 500.0, 1e-12);
    EXPECT_NEAR(Calc_Min_Schubbewehrungsgrad(21, 30.0, 2.9, 500.0, &a), 0.08 * std::sqrt(30.0) / 500.0, 1e-12);
    // DIN 1045-1: 0.16 f_ctm / f_yk, also from the norm's own values.
    EXPECT_NEAR(Calc_Min_Schubbewehrungsgrad(1, 30.0, 2.9, 500.0, model.ec2Block), 0.000928, 1e-12);
    EXPECT_NEAR(Calc_Min_Schubbewehrungsgrad(1, 30.0, 2.9, 500.0, nullptr), 0.000928, 1e-12);
    EXPECT_EQ(Calc_Min_Schubbewehrungsgrad(0, 30.0, 2.9, 500.0, &a), 0.0);
    EXPECT_EQ(Calc_Min_Schubbewehrungsgrad(1, 30.0, 2.9, 0.0, &a), 0.0);
}

TEST_F(ShearSide, ResistanceOfShearReinforcement)
{
    const double fyd = 500.0 / 1.15;
    q.leverArm = 40.5;
    q.thetaResult = 45.0;
    // V_Rd,s = a_sw z f_ywd cot(theta): 10 cm²/m, z 405 mm, 434.78 MN/m².
    EXPECT_NEAR(Calc_VRd_Bewehrung(&q, 10.0, 0), 176.087, 0.001);
    q.thetaResult = std::atan(1.0 / 2.5) * 180.0 / M_PI;
    EXPECT_NEAR(Calc_VRd_Bewehrung(&q, 10.0, 0), 440.217, 0.001);
    // alpha 30 is raised to 45 and written back: (cot theta + 1) sin 45.
    q.thetaResult = 45.0;
    q.alpha = 30.0;
    EXPECT_NEAR(Calc_VRd_Bewehrung(&q, 10.0, 0), 0.01 * fyd * 40.5 * 2.0 * std::sqrt(0.5), 1e-9);
    EXPECT_EQ(q.alpha, 45.0);
    q.alpha = 0.0;
    EXPECT_NEAR(Calc_VRd_Bewehrung(&q, 10.0, 0), 176.087, 0.001);
    EXPECT_EQ(q.alpha, 90.0);
    // B 420 (type 1): f_yd 420 / 1.15.
    q.steelType = 1;
    EXPECT_NEAR(Calc_VRd_Bewehrung(&q, 10.0, 0), 0.01 * 420.0 / 1.15 * 40.5, 1e-9);
    q.steelType = 4;
    EXPECT_EQ(Calc_VRd_Bewehrung(&q, 0.0005, 0), 0.0);
    // Not determinable: old code word, type above 13, no design angle.
    q.steelType = 14;
    EXPECT_EQ(Calc_VRd_Bewehrung(&q, 10.0, 0), -1.0);
    q.steelType = 4;
    model.code = 0;
    EXPECT_EQ(Calc_VRd_Bewehrung(&q, 10.0, 0), -1.0);
    model.code = 1;
    q.thetaResult = -1.0;
    EXPECT_EQ(Calc_VRd_Bewehrung(&q, 10.0, 0), -1.0);

    // Joint, smooth (mu 0.6), alpha 90: EC2 national 0.1 a_s f_yd 1.2 mu,
    // recommended without the 1.2.
    ec2(1);
    EXPECT_NEAR(Calc_VRd_Bewehrung(&q, 10.0, 1), 0.1 * 10.0 * fyd * 1.2 * 0.6, 1e-9);
    ec2(0);
    EXPECT_NEAR(Calc_VRd_Bewehrung(&q, 10.0, 1), 0.1 * 10.0 * fyd * 0.6, 1e-9);
    // DIN with the edition switch set: (cot alpha + cot theta_j) sin alpha.
    model.ec2Code = 0;
    Get_EC2_Parameters_For_Code(1, model.ec2Block);
    q.joint[JOINT_ANGLE] = 45.0;
    EXPECT_NEAR(Calc_VRd_Bewehrung(&q, 10.0, 1), 0.1 * 10.0 * fyd, 1e-9);
    // Edition switch clear: the EC2 form with 1.2.
    Set_DIN1045_Edition(0);
    EXPECT_NEAR(Calc_VRd_Bewehrung(&q, 10.0, 1), 0.1 * 10.0 * fyd * 1.2 * 0.6, 1e-9);
}

TEST_F(ShearSide, PrincipalCompressionCheck)
{
    // sigma_2 = N / A = -3401 / 2000 cm² = -17.005 MN/m²: within 0.01 above
    // f_cd 17.0, so passed with the limit reported.
    slab(-3401.0);
    EXPECT_EQ(Calc_Querkraftbemessung(0, &q), 0);
    EXPECT_NEAR(q.vrdmax, 17.0, 1e-12);
    EXPECT_NEAR(q.additionalForce, 17.0, 1e-12);
    slab(-3000.0);
    EXPECT_EQ(Calc_Querkraftbemessung(1, &q), 0);
    EXPECT_NEAR(q.additionalForce, 15.0, 1e-9);
    slab(-3500.0);
    EXPECT_EQ(Calc_Querkraftbemessung(0, &q), 9);
    EXPECT_NEAR(q.additionalForce, 17.5, 1e-9);
    // The compressive-limit factor scales f_cd eta_1.
    slab(-3000.0);
    q.compressionLimitFactor = 0.8;
    EXPECT_EQ(Calc_Querkraftbemessung(0, &q), 9);
    EXPECT_NEAR(q.vrdmax, 13.6, 1e-12);
    // Code word 0: f_cd / 2.1.
    model.code = 0;
    slab(-3401.0);
    EXPECT_EQ(Calc_Querkraftbemessung(0, &q), 9);
    EXPECT_NEAR(q.vrdmax, 17.0 / 2.1, 1e-12);
    slab(-1000.0);
    EXPECT_EQ(Calc_Querkraftbemessung(0, &q), 0);
    // A section without section values is refused, never passed.
    slab(-1000.0);
    q.sectionType = 4;
    q.width2 = 100.0;
    q.V = 10.0;
    EXPECT_EQ(Calc_Querkraftbemessung(0, &q), 9);
}

TEST_F(ShearSide, CrackedResistanceOfAModel)
{
    // EN 1992-1-1 recommended, no longitudinal reinforcement: v_min =
    // 0.035 k^1.5 sqrt(f_ck) with k = 2, d 200 mm, b_w 1000 mm.
    ec2(0);
    int32_t status = -1;
    const double vmin = 0.035 * std::pow(2.0, 1.5) * std::sqrt(30.0) * 200.0;
    EXPECT_NEAR(Calc_VRd_ct(&model, 1, 200.0, 1000.0, 0.0, 0.0, 1.0, &status), vmin, 1e-9);
    EXPECT_NEAR(vmin, 108.44, 0.005);
    EXPECT_EQ(status, SHEAR_VMIN_GOVERNS);
    EXPECT_EQ(Calc_VRd_ct(&model, 0, 200.0, 1000.0, 0.0, 0.0, 1.0, &status), 0.0);
    EXPECT_EQ(status, 0);
    // C_Rd,c 0.18 / 1.5, k 2, rho 0.01; compression sigma_cp -2 adds
    // 0.15 * 2; scale 1000 gives N.
    const double v = 0.12 * 2.0 * std::cbrt(30.0);
    EXPECT_NEAR(Calc_VRd_ct(&model, 1, 200.0, 1000.0, 2000.0, -2.0, 1000.0, nullptr),
                (v + 0.3) * 200.0 * 1000.0, 1e-6);
    // rho is capped at 0.02.
    EXPECT_NEAR(Calc_VRd_ct(&model, 1, 200.0, 1000.0, 8000.0, 0.0, 1.0, &status),
                0.12 * 2.0 * std::cbrt(60.0) * 200.0, 1e-9);
    // Tension can use it all up: at least 0.
    EXPECT_EQ(Calc_VRd_ct(&model, 1, 200.0, 1000.0, 2000.0, 10.0, 1.0, &status), 0.0);
    // sigma_cp counts up to 0.2 f_cd = 3.4 of compression (f_cd 17): -10
    // adds 0.15 x 3.4 = 0.51, (0.7457 + 0.51) x 200 = 251.15 kN/m.
    EXPECT_NEAR(Calc_VRd_ct(&model, 1, 200.0, 1000.0, 2000.0, -10.0, 1.0, nullptr), (v + 0.15 * 0.2 * 17.0) * 200.0,
                1e-9);
    EXPECT_NEAR(Calc_VRd_ct(&model, 1, 200.0, 1000.0, 2000.0, -10.0, 1.0, nullptr), 251.15, 0.005);
    // An accidental combination (gamma_c 1.2) keeps v_min = 0.035 k^1.5
    // f_ck^0.5 of (6.3N): 108.44 kN/m, not 0.0525 / 1.2 ... = 135.55.
    model.gammaC = 1.2;
    EXPECT_NEAR(Calc_VRd_ct(&model, 1, 200.0, 1000.0, 0.0, 0.0, 1.0, &status), vmin, 1e-9);
    model.gammaC = 1.5;
    // German annex, d 700 mm: kappa_1 = 0.0525 - 0.015 x 100 / 200 = 0.045;
    // k = 1 + sqrt(200 / 700) = 1.5345, k^1.5 sqrt(30) = 10.4117;
    // v_min = 0.045 / 1.5 x 10.4117 = 0.31235, x 700 mm = 218.65 kN/m
    // (the constant 0.0525 gave 255.09).
    ec2(1);
    EXPECT_NEAR(Calc_VRd_ct(&model, 1, 700.0, 1000.0, 0.0, 0.0, 1.0, &status), 218.645, 0.001);
    EXPECT_EQ(status, SHEAR_VMIN_GOVERNS);
    ec2(0);

    // DIN 1045-1 (July 2001): 0.1 k (100 rho f_ck)^(1/3) d b_w.
    model.ec2Code = 0;
    Get_EC2_Parameters_For_Code(1, model.ec2Block);
    EXPECT_NEAR(Calc_VRd_ct(&model, 1, 200.0, 1000.0, 2000.0, 0.0, 1.0, &status), 0.1 * 2.0 * std::cbrt(30.0) * 200.0,
                1e-9);
    EXPECT_NEAR(0.1 * 2.0 * std::cbrt(30.0) * 200.0, 124.29, 0.005);
    EXPECT_EQ(status, 0);
    // Edition switch clear, d 700 mm: kappa_1 = 0.0525 - 0.000075 * 100,
    // k = 1 + sqrt(200 / 700).
    Set_DIN1045_Edition(0);
    const double k = 1.0 + std::sqrt(200.0 / 700.0);
    EXPECT_NEAR(Calc_VRd_ct(&model, 1, 700.0, 1000.0, 0.0, 0.0, 1.0, &status),
                0.045 / 1.5 * k * std::sqrt(k * 30.0) * 700.0, 1e-9);
    EXPECT_EQ(status, SHEAR_VMIN_GOVERNS);
    // No section, no model: nothing.
    EXPECT_EQ(Calc_VRd_ct(&model, 1, 0.0, 1000.0, 0.0, 0.0, 1.0, &status), 0.0);
    EXPECT_EQ(Calc_VRd_ct(nullptr, 1, 200.0, 1000.0, 0.0, 0.0, 1.0, &status), 0.0);
}

TEST_F(ShearSide, PrincipalStressesWithStatus)
{
    double s1, s2, tau, sum;
    ASSERT_EQ(Calc_Hauptspannungen(0, 20.0, 100.0, 0, 0, 0, 0, -500.0, 30.0, 80.0, &s1, &s2, &tau, &sum), 1);
    double o1 = 9, o2 = 9, o3 = 9, o4 = 9;
    EXPECT_EQ(Calc_Hauptspannungen_Status(0, 20.0, 100.0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, -500.0, 30.0, -80.0,
                                          &o1, &o2, &o3, &o4),
              0);
    EXPECT_EQ(o1, s1);
    EXPECT_EQ(o2, sum);
    EXPECT_EQ(o3, tau);
    EXPECT_EQ(o4, s2);
    EXPECT_EQ(Calc_Hauptspannungen_Status(4, 20.0, 100.0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, -500.0, 30.0, 80.0,
                                          &o1, &o2, &o3, &o4),
              1);
    EXPECT_EQ(o1 + o2 + o3 + o4, 0.0);
}

TEST_F(ShearSide, BarAreaPerSpacing)
{
    EXPECT_DOUBLE_EQ(Calc_Stab_Flaeche_Abstand(10, 0, 20, 25, 0, 1), 1.8849555921538759);
    // 30 mm with the flag: m0 48; mode 3: both spacings c = 50, r = 50;
    // 100 e = 10 below 50: g / (0.6 r).
    EXPECT_NEAR(Calc_Stab_Flaeche_Abstand(30, 1, 20, 50, 3, 0.1), 226.1946710584652 / 30.0, 1e-12);
    // Without the flag m0 = 30; r = 1.2 * 30 = 36.
    EXPECT_NEAR(Calc_Stab_Flaeche_Abstand(30, 0, 20, 25, 0, 1), M_PI * 900.0 / 32.0 / 36.0, 1e-12);
}

TEST_F(ShearSide, UncrackedResistanceOfARecord)
{
    // DIN 1045-1 (edition switch set: gamma_c' = gamma_c), rectangle
    // 100 x 20 cm, N = -200 kN: sigma_cp = -1.0, f_ctd = 0.7 * 2.9 / 1.5 =
    // 1.3533 (below 2.7 / 1.5), z = 2/3 * 200 mm:
    // V = z b_w sqrt(f (f - sigma_cp)).
    slab(-200.0);
    q.ratioOption = 0;
    q.V = 10.0;
    const double f = 0.7 * 2.9 / 1.5;
    EXPECT_EQ(Calc_VRd_c_Ungerissen(&q), 0);
    EXPECT_NEAR(q.fctd, f, 1e-12);
    EXPECT_NEAR(q.leverArm, 40.0 / 3.0, 1e-12);
    EXPECT_NEAR(q.vrdc[0], 400.0 / 3.0 * 1000.0 * std::sqrt(f * (f + 1.0)) / 1000.0, 1e-9);
    // Compression zone x = 0.5 * 17 cm inside h: area and depth reduced.
    q.xd = 0.5;
    EXPECT_EQ(Calc_VRd_c_Ungerissen(&q), SHEAR_UNCRACKED_ZONE);
    EXPECT_NEAR(q.leverArm, 2.0 / 3.0 * 8.5, 1e-12);
    // A longitudinal reinforcement or a large principal tension: 9.
    q.xd = 0.0;
    q.asl = 5.0;
    EXPECT_EQ(Calc_VRd_c_Ungerissen(&q), 9);
    slab(100.0);
    q.M = 50.0;
    EXPECT_EQ(Calc_VRd_c_Ungerissen(&q), 9);
    // EN 1992-1-1 national: shape factor A_c / (b_w z), so V = b_w z tau
    // with tau = sqrt(f_ctd (f_ctd - sigma_cp)), f_ctd = 0.85 * 0.7 * 2.9 / 1.5.
    ec2(1);
    slab(-200.0);
    q.V = 10.0;
    const double fe = 0.85 * 0.7 * 2.9 / 1.5;
    EXPECT_EQ(Calc_VRd_c_Ungerissen(&q), 0);
    EXPECT_NEAR(q.vrdc[0], 100.0 * 40.0 / 3.0 * std::sqrt(fe * (fe + 1.0)) * 0.1, 1e-9);
    EXPECT_EQ(q.leverArm, 0.0);
}
