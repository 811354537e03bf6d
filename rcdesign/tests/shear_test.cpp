// Tests of the shear design of the current codes against hand calculations
// after DIN 1045-1 (July 2001) and EN 1992-1-1 with its recommended values:
// a plate strip b_w = 1000 mm, h = 25 cm, d = 220 mm, A_sl = 20 cm²/m,
// C30/37 (f_ck 30, f_ctm 2.9), gamma_c 1.5, B500 (f_yd 434.78), alpha 90°,
// free strut angle, N = 0; plus the entry's refusals, the turned T-section,
// torsion, the minimum rules, the joint and the flange connection.
#include "rcdesign/shear.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "material/matmodel.h"
#include "nad/nadec2.h"
#include "nad/nadnorm.h"
#include "platform/plat_os.h"
#include "rctest.h"

namespace {

class Shear : public RcTest {
protected:
    MaterialModel model{};
    QuerkraftData q{};

    void SetUp() override
    {
        RcTest::SetUp();
        Reset_Material_Model(&model);
        ASSERT_EQ(Alloc_Material_Layers(&model, 1, 2), 0);
        Set_DIN1045_Edition(1);
        din();
        plate(300.0);
    }
    void TearDown() override
    {
        Free_Material_Layers(&model);
        RcTest::TearDown();
    }
    void concrete(double fcd)
    {
        model.code = 1;
        model.gammaC = 1.5;
        model.gammaS = 1.15;
        model.situation = 2;
        ConcreteLayer& c = model.concrete[0];
        c.classNo = 9;
        c.fck = 30.0;
        c.fctm = 2.9;
        c.fcd = fcd;
        c.eta1 = 1.0;
        c.density = 2200.0;
        for (int i = 0; i < 2; ++i) {
            model.steel[i].typeNo = 4;
            model.steel[i].fyd = 500.0 / 1.15;
        }
    }
    // DIN 1045-1 with the DIN values of the annex block, f_cd 17.
    void din()
    {
        concrete(17.0);
        model.ec2Code = model.ec2BridgeCode = model.bridgeCode = 0;
        Get_EC2_Parameters_For_Code(1, model.ec2Block);
    }
    // EN 1992-1-1 with the package's German annex (the shipped file), f_cd =
    // 0.85 x 30 / 1.5 = 17.
    void german()
    {
        concrete(17.0);
        model.ec2Code = 1;
        model.ec2BridgeCode = model.bridgeCode = 0;
        plat_setenv_kbz("DATA", NOXA_SOURCE_DIR "/data");
        Get_NAD_EC2_Deutschland(model.ec2Block);
        ASSERT_EQ(model.ec2Block->mode_flag, 1);
    }
    // EN 1992-1-1 with the recommended values (first word 0), f_cd 20.
    void ec2()
    {
        concrete(20.0);
        model.ec2Code = 1;
        model.ec2BridgeCode = model.bridgeCode = 0;
        Get_EC2_Parameters_For_Code(4, model.ec2Block);
        model.ec2Block->mode_flag = 0;
    }
    void plate(double V)
    {
        Init_Querkraft_Data(&q);
        q.sectionType = 0;
        q.width = 100.0;
        q.height = 25.0;
        q.depth = 22.0;
        q.d1 = q.d2 = 3.0;
        q.sizes[0] = q.sizes[1] = 1.0;
        q.asl = 20.0;
        q.V = V;
        q.material = &model;
        q.memberKind = 1;
        q.steelType = 4;
        q.minimumSwitch = 1;
    }
    // Rectangle 30 x 60 cm, d = 55 cm, a beam (member kind 0).
    void beam(double V, double T)
    {
        plate(V);
        q.width = 30.0;
        q.height = 60.0;
        q.depth = 55.0;
        q.d1 = q.d2 = 5.0;
        q.memberKind = 0;
        q.T = T;
    }
    // T-section: web 30 cm, flange 130 x 15 cm, h 60 cm, d 55 cm, with a
    // flange moment change of 300 kNm over 1 m.
    void flanged(double V)
    {
        beam(V, 0.0);
        q.sectionType = 1;
        q.width2 = 130.0;
        q.flange1 = 15.0;
        q.d1 = 3.0;
        q.flangeLength = 1.0;
        q.flangeForceChange = 300.0;
    }
    int run() { return Calc_Querkraftbemessung(1, &q); }
};

} // namespace

TEST_F(Shear, Din10451Plate)
{
    const int status = run();
    EXPECT_EQ(status & (SHEAR_FAILED | SHEAR_STRUT_EXCEEDED | SHEAR_VMIN_GOVERNS), 0) << status;
    EXPECT_NEAR(q.vrdc[0], 129.36, 0.01);
    EXPECT_NEAR(q.leverArm, 19.8, 1e-9);
    EXPECT_NEAR(q.thetaResult, 22.937, 0.001);       // cot 2.3631
    EXPECT_NEAR(q.vrdmax, 906.06, 0.01);
    EXPECT_EQ(q.range[0], 2);                        // 271.8 < V < 543.6
    EXPECT_NEAR(q.asw[0], 14.747, 0.001);
    EXPECT_NEAR(q.aswBeforeMinimum, 14.747, 0.001);
    EXPECT_NEAR(q.additionalForce, 354.46, 0.01);
    EXPECT_NEAR(q.aswMin, 9.28, 1e-9);               // b/h = 4: the full minimum
    EXPECT_NEAR(q.rhoL[0], 0.9091, 0.0001);
    EXPECT_NEAR(q.fctd, 0.7 * 2.9 / 1.5, 1e-12);
    EXPECT_NEAR(q.designForce[0], 300.0, 1e-9);
    // A rectangle leaves the flange elements at their reset values.
    EXPECT_EQ(q.asw[1], 0.0);
    EXPECT_EQ(q.vrdc[1], -1.0);
    EXPECT_EQ(q.rhoL[2], -1.0);
    EXPECT_EQ(q.range[1], 0);
    // No torsion: its groups, capacity and check values are 0.
    EXPECT_EQ(q.trdmax, 0.0);
    EXPECT_EQ(q.torsionChecks[0], 0.0);
}

TEST_F(Shear, En19921RecommendedValues)
{
    ec2();
    const int status = run();
    EXPECT_EQ(status & (SHEAR_FAILED | SHEAR_STRUT_AT_CAPACITY), 0) << status;
    EXPECT_NEAR(q.vrdc[0], 155.23, 0.01);
    EXPECT_NEAR(q.thetaResult, std::atan(0.4) * 180.0 / M_PI, 1e-9);   // cot 2.5
    EXPECT_NEAR(q.vrdmax, 720.99, 0.01);
    EXPECT_EQ(q.range[0], 1);
    EXPECT_NEAR(q.asw[0], 13.939, 0.001);
    EXPECT_NEAR(q.additionalForce, 375.0, 1e-9);
    EXPECT_NEAR(q.aswMin, 0.08 * std::sqrt(30.0) / 500.0 * 10.0 * 1000.0, 1e-9);  // 8.76
    EXPECT_NEAR(q.fctd, 0.85 * 0.7 * 2.9 / 1.5, 1e-12);
}

TEST_F(Shear, En19921GermanAnnexPlate)
{
    // DIN EN 1992-1-1/NA, the plate strip with V 300 kN/m, vertical links and
    // the cover c_v,l 25 mm: z = 0.9 d = 198 is limited to max(d - 2 c_v,l,
    // d - c_v,l - 30) = max(170, 165) = 170 mm.
    german();
    q.cover = 2.5;
    const int status = run();
    EXPECT_EQ(status & (SHEAR_FAILED | SHEAR_STRUT_EXCEEDED | SHEAR_VMIN_GOVERNS), 0) << status;
    EXPECT_NEAR(q.leverArm, 17.0, 1e-9);
    // v_Rd,c = 0.15 / 1.5 k (100 rho_l f_ck)^(1/3) with k = 1 + sqrt(200 / 220)
    // = 1.9535, rho_l 0.00909: 0.1 x 1.9535 x 27.27^(1/3) = 0.58801 (v_min =
    // 0.0525 / 1.5 k^1.5 sqrt(30) = 0.52340 is lower); x 220 mm = 129.36.
    EXPECT_NEAR(q.vrdc[0], 129.36, 0.005);
    // (6.7aDE): V_Rd,cc = 0.5 x 0.48 x 30^(1/3) x 1000 x 170 = 126.775 kN/m;
    // cot theta = 1.2 / (1 - 126.775 / 300) = 2.0782 (within 1.0 ... 3.0).
    EXPECT_NEAR(1.0 / std::tan(q.thetaResult * M_PI / 180.0), 2.07822, 0.00001);
    // V_Rd,max = b_w z nu_1 f_cd / (cot + tan) with nu_1 = 0.75:
    // 1000 x 170 x 0.75 x 17 / (2.07822 + 0.48118) = 846.88 kN/m.
    EXPECT_NEAR(q.vrdmax, 846.88, 0.005);
    // a_sw = V / (z f_yd cot theta) = 300000 / (170 x 434.78 x 2.07822)
    // = 1.9530 mm²/mm = 19.530 cm²/m; Delta F_td = 0.5 V cot theta = 311.73.
    EXPECT_NEAR(q.asw[0], 19.530, 0.0005);
    EXPECT_NEAR(q.additionalForce, 311.73, 0.005);
    // rho_w,min = 0.16 f_ctm / f_yk, b / h = 4: 0.16 x 2.9 / 500 x 1000 = 9.28.
    EXPECT_NEAR(q.aswMin, 9.28, 1e-9);
}

TEST_F(Shear, GermanAnnexLowerStrutAngleBound)
{
    // Axial tension n = 2125 kN/m on h 250 (sigma_cd = 8.5 = 0.5 f_cd), V 1000
    // kN/m, no compression zone (x 0, as the engine passes a section in
    // tension throughout): z = h - d1 - d2 = 190 mm. V_Rd,cc = 0.24 x
    // 30^(1/3) x (1 + 1.2 x 0.5) x 1000 x 190 = 226.70 kN/m and (6.7aDE)
    // gives (1.2 - 1.4 x 0.5) / (1 - 226.70 / 1000) = 0.6466.
    // Vertical links: the German annex bounds cot theta below by 1.0:
    // a_sw = 1000000 / (190 x 434.78 x 1.0) = 12.105 mm²/mm = 121.05 cm²/m,
    // V_Rd,max = 1000 x 190 x 0.75 x 17 / 2 = 1211.25, Delta F_td = 500.
    german();
    q.V = 1000.0;
    q.N = 2125.0;
    q.minimumSwitch = 0;
    q.xd = 0.0;
    q.zd = 1.0;
    run();
    EXPECT_NEAR(q.leverArm, 19.0, 1e-9);
    EXPECT_NEAR(q.thetaResult, 45.0, 1e-9);
    EXPECT_NEAR(q.asw[0], 121.05, 0.005);
    EXPECT_NEAR(q.vrdmax, 1211.25, 0.005);
    EXPECT_NEAR(q.additionalForce, 500.0, 1e-9);
    // Links at 45 degrees may go down to cot theta 0.58: 0.6466 stays;
    // (cot + cot alpha) / (1 + cot^2) = 1.1611, V_Rd,max = 1000 x 190 x 0.75
    // x 17 x 1.1611 = 2812.87; a_sw = V / (z f_yd sin 45 (0.6466 + 1))
    // = 103.97 cm²/m; Delta F_td = 0.5 V (cot theta - cot alpha) < 0 counts 0.
    plate(1000.0);
    german();
    q.N = 2125.0;
    q.minimumSwitch = 0;
    q.xd = 0.0;
    q.zd = 1.0;
    q.alpha = 45.0;
    run();
    EXPECT_NEAR(1.0 / std::tan(q.thetaResult * M_PI / 180.0), 0.64658, 0.00001);
    EXPECT_NEAR(q.vrdmax, 2812.87, 0.005);
    EXPECT_NEAR(q.asw[0], 103.97, 0.005);
    EXPECT_EQ(q.additionalForce, 0.0);
}

TEST_F(Shear, En19921StrutAngleAtCapacity)
{
    ec2();
    q.V = 800.0;
    const int status = run();
    EXPECT_TRUE(status & SHEAR_STRUT_AT_CAPACITY) << status;
    EXPECT_FALSE(status & SHEAR_FAILED) << status;
    // sin 2 theta = 2 V / (b_w z nu_1 f_cd) = 0.7652
    EXPECT_NEAR(q.thetaResult, 24.9636, 0.0001);
    EXPECT_NEAR(q.vrdmax, 800.0, 1e-9);
    EXPECT_NEAR(q.asw[0], 43.262, 0.001);
    // Beyond b_w z nu_1 f_cd / 2 no angle helps.
    plate(1100.0);
    ec2();
    const int failed = run();
    EXPECT_TRUE(failed & SHEAR_STRUT_EXCEEDED);
    EXPECT_TRUE(failed & SHEAR_FAILED);
    EXPECT_EQ(q.asw[0], 0.0);
}

TEST_F(Shear, MinimumResistanceGoverns)
{
    ec2();
    plate(50.0);
    q.depth = 20.0;
    q.asl = 5.0;
    const int status = run();
    EXPECT_TRUE(status & SHEAR_VMIN_GOVERNS) << status;
    EXPECT_NEAR(q.vrdc[0], 108.44, 0.01);            // 0.035 2^1.5 sqrt(30) b_w d
    EXPECT_EQ(q.aswBeforeMinimum, 0.0);
    // Without the switch the resistance follows the ratio alone.
    plate(50.0);
    q.depth = 20.0;
    q.asl = 5.0;
    q.vminSwitch = 0;
    EXPECT_FALSE(run() & SHEAR_VMIN_GOVERNS);
    EXPECT_NEAR(q.vrdc[0], 0.12 * 2.0 * std::cbrt(100.0 * 0.0025 * 30.0) * 200.0, 1e-6);
}

TEST_F(Shear, FixedStrutAngle)
{
    ec2();
    plate(200.0);
    q.height = 50.0;
    q.depth = 45.0;                                   // z = 405 mm
    q.asl = 0.0;
    q.fixedAngle = 1;
    run();
    EXPECT_NEAR(q.thetaResult, 39.8055710922652, 1e-9);
    EXPECT_NEAR(q.asw[0], 9.465, 0.001);
    // Under tension the fixed angle becomes 45 degrees.
    plate(200.0);
    q.height = 50.0;
    q.depth = 45.0;
    q.asl = 0.0;
    q.fixedAngle = 1;
    q.N = 100.0;
    EXPECT_TRUE(run() & SHEAR_STRUT_BY_TENSION);
    EXPECT_NEAR(q.thetaResult, 45.0, 1e-9);
}

TEST_F(Shear, AxialTensionTakesTheLowerBound)
{
    ec2();
    q.N = 100.0;
    const int status = run();
    EXPECT_TRUE(status & SHEAR_STRUT_BY_TENSION);
    EXPECT_NEAR(q.thetaResult, 45.0, 1e-9);           // min cot theta 1.0
}

TEST_F(Shear, DinStrutAngleUnderAxialTension)
{
    // DIN 1045-1:2001, C35/45 (f_cd = 0.85 x 35 / 1.5 = 19.833), links at
    // 45 degrees, b 1000 mm, h 300 mm, z = 0.8 x 250 = 200 mm, free angle.
    // V_Rd,c of eq. (74) = 0.24 f_ck^(1/3) (1 + 1.2 sigma_cd / f_cd) b z:
    // with N = +562.5 kN/m (sigma_cd = 1.875 MN/m²) 174.8 kN/m, with the
    // rounding noise N = +0.002 kN/m 157.0 kN/m. At or below it the bound of
    // eq. (73) does not limit cot theta, so the upper limit 3.0 holds
    // whatever the axial force. a_sw = V / (z f_yd sin 45 (cot theta + 1)),
    // V_Rd,max = b z 0.75 f_cd (cot theta + 1) / (cot² theta + 1).
    const double fcd = 0.85 * 35.0 / 1.5;
    const double vrdcc = 0.24 * std::cbrt(35.0) * (1.0 + 1.2 * 1.875 / fcd) * 1000.0 * 200.0 / 1000.0;
    EXPECT_NEAR(vrdcc, 174.8, 0.05);
    EXPECT_NEAR(0.24 * std::cbrt(35.0) * 200.0, 157.0, 0.05);
    const double fyd = 500.0 / 1.15, sin45 = std::sqrt(0.5);
    struct Case {
        const char* what;
        double N, V, asw;
    } cases[] = {
        {"tank wall in tension", 562.5, 117.90, 4.79},
        {"free top, n = +0.002", 0.002, 100.0, 4.07},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        din();
        ConcreteLayer& k = model.concrete[0];
        k.classNo = 10;
        k.fck = 35.0;
        k.fctm = 3.2;
        k.fcd = fcd;
        plate(c.V);
        q.height = 30.0;
        q.depth = 25.0;
        q.d1 = q.d2 = 5.0;
        q.zd = 0.8;
        q.xd = 0.3;
        q.N = c.N;
        q.alpha = 45.0;
        q.minimumSwitch = 0;
        q.asl = 0.0;            // no resistance without links: V_Rd,ct 0
        q.vminSwitch = 0;
        const int status = run();
        EXPECT_FALSE(status & (SHEAR_STRUT_BY_TENSION | SHEAR_FAILED)) << status;
        EXPECT_NEAR(q.leverArm, 20.0, 1e-9);
        EXPECT_NEAR(1.0 / std::tan(q.thetaResult * M_PI / 180.0), 3.0, 1e-9);
        const double asw = 10.0 * 1000.0 * c.V / (200.0 * fyd * sin45 * 4.0);
        EXPECT_NEAR(asw, c.asw, 0.005);
        EXPECT_NEAR(q.asw[0], asw, 1e-9);
        // Not the lower bound 0.5774 (12.16 cm²/m for the wall in tension).
        EXPECT_NEAR(q.vrdmax, 1000.0 * 200.0 * 0.75 * fcd * 0.4 / 1000.0, 1e-6);
        EXPECT_NEAR(q.vrdmax, 1190.0, 0.05);
    }
}

TEST_F(Shear, DinStrutAngleAboveTheConcreteShare)
{
    // An agreeing point, DIN 1045-1:2008, C25/30 (f_cd 14.167), d 165 mm,
    // z 105 mm, N 0, links at 45 degrees, V_Ed 484.885 kN/m: V_Rd,c =
    // 0.24 x 25^(1/3) x 1000 x 105 = 73.68 kN/m, cot theta = 1.2 / (1 -
    // 73.68 / 484.885) = 1.41503; a_sw = 62.197 cm²/m; V_Rd,max = 1000 x
    // 105 x 0.75 x 14.167 x 2.41504 / 3.00234 = 897.4 kN/m.
    Set_DIN1045_Edition(0);
    din();
    ConcreteLayer& k = model.concrete[0];
    k.classNo = 8;
    k.fck = 25.0;
    k.fctm = 2.6;
    k.fcd = 0.85 * 25.0 / 1.5;
    plate(484.885);
    q.height = 20.0;
    q.depth = 16.5;
    q.zd = 10.5 / 16.5;
    q.xd = 0.3;
    q.alpha = 45.0;
    q.minimumSwitch = 0;
    const int status = run();
    EXPECT_FALSE(status & (SHEAR_STRUT_BY_TENSION | SHEAR_FAILED)) << status;
    EXPECT_NEAR(q.leverArm, 10.5, 1e-9);
    const double cot = 1.2 / (1.0 - 0.24 * std::cbrt(25.0) * 105.0 / 484.885);
    EXPECT_NEAR(cot, 1.41504, 1e-5);
    EXPECT_NEAR(1.0 / std::tan(q.thetaResult * M_PI / 180.0), cot, 1e-9);
    EXPECT_NEAR(q.asw[0], 62.197, 0.0005);
    EXPECT_NEAR(q.vrdmax, 897.4, 0.05);
}

TEST_F(Shear, ReinforcementAngleNormalised)
{
    struct Case {
        double given, designed;
    } cases[] = {{120.0, 45.0}, {200.0, 45.0}, {0.0, 90.0}, {60.0, 60.0}, {-30.0, 60.0}, {-100.0, 80.0},
                 {89.5, 90.0}, {1e9, 45.0}};   // 1e9 = 10 + 90 n
    for (const Case& c : cases) {
        plate(300.0);
        q.alpha = c.given;
        run();
        EXPECT_NEAR(q.alpha, c.designed, 1e-9) << c.given;
    }
    // With 60 degrees: a_sw = V / (z f_yd sin a (cot theta + cot a)).
    plate(300.0);
    q.alpha = 60.0;
    q.minimumSwitch = 0;
    run();
    const double cot = 1.0 / std::tan(q.thetaResult * M_PI / 180.0);
    const double a = 60.0 * M_PI / 180.0;
    EXPECT_NEAR(q.asw[0], 10.0 * 300000.0 / (198.0 * 500.0 / 1.15 * std::sin(a) * (cot + 1.0 / std::tan(a))),
                1e-9);
}

TEST_F(Shear, LeverArmFromTheCover)
{
    plate(300.0);
    q.height = 55.0;
    q.depth = 50.0;
    q.cover = 4.0;
    run();
    EXPECT_NEAR(q.leverArm, 43.0, 1e-9);              // 500 - 40 - 30, below 0.9 d = 450
    // Not under EN 1992-1-1 with the recommended values.
    ec2();
    plate(300.0);
    q.height = 55.0;
    q.depth = 50.0;
    q.cover = 4.0;
    run();
    EXPECT_NEAR(q.leverArm, 45.0, 1e-9);
    // A cover that leaves no lever arm refuses the design.
    din();
    plate(300.0);
    q.cover = 20.0;
    EXPECT_EQ(run(), SHEAR_UNUSABLE);
}

TEST_F(Shear, SlabMinimumByWidthToDepth)
{
    const double full = 0.16 * 2.9 / 500.0 * 10.0 * 1000.0;   // 9.28
    // b / h = 4.5 with V above V_Rd,c: 80 %.
    plate(300.0);
    q.height = 100.0 / 4.5;
    q.depth = 20.0;
    run();
    EXPECT_NEAR(q.aswMin, 0.8 * full, 1e-9);
    // With V below V_Rd,c: 50 %, and it governs.
    plate(30.0);
    q.height = 100.0 / 4.5;
    q.depth = 20.0;
    const int status = run();
    EXPECT_NEAR(q.aswMin, 0.5 * full, 1e-9);
    EXPECT_NEAR(q.asw[0], 0.5 * full, 1e-9);
    EXPECT_TRUE(status & SHEAR_MINIMUM_GOVERNS);
    EXPECT_EQ(q.aswBeforeMinimum, 0.0);
    // Member kind 2 below V_Rd,c: no minimum, and the narrow-member note.
    plate(30.0);
    q.memberKind = 2;
    q.Vstrut = 30.0;
    q.width = 50.0;
    EXPECT_TRUE(run() & SHEAR_WIDTH_RATIO);
    EXPECT_EQ(q.aswMin, 0.0);
}

TEST_F(Shear, MinimumOfSlabsAndShellsNeedingLinks)
{
    // Member kind 2 (the shells), V 300 kN/m above V_Rd,c, b_w 1000 mm, links
    // at 90 degrees, f_yk 500. The German rules (DIN 1045-1 13.3.3, DIN EN
    // 1992-1-1/NA 9.3.2) take 0.6 rho_w,min with rho_w,min = 0.16 f_ctm / f_yk:
    // 0.6 x 0.16 x 2.9 / 500 x 1000 mm = 0.5568 mm²/mm = 5.568 cm²/m.
    plate(300.0);
    q.memberKind = 2;
    run();
    EXPECT_NEAR(q.aswMin, 5.568, 1e-9);
    // EN 1992-1-1 with the recommended values has no such reduction (9.3.2(2)
    // keeps rho_w,min of 9.2.2(5)): 0.08 sqrt(30) / 500 x 1000 mm = 8.764 cm²/m.
    ec2();
    plate(300.0);
    q.memberKind = 2;
    run();
    EXPECT_NEAR(q.aswMin, 0.08 * std::sqrt(30.0) / 500.0 * 10.0 * 1000.0, 1e-9);
    EXPECT_NEAR(q.aswMin, 8.764, 0.0005);
    // Below V_Rd,c a slab needs no minimum under either (EN 6.2.1(4)).
    plate(30.0);
    q.memberKind = 2;
    run();
    EXPECT_EQ(q.aswMin, 0.0);
}

TEST_F(Shear, EntryRefusals)
{
    // b = 0 without forces: 1 and every result at its reset value.
    plate(0.0);
    q.width = 0.0;
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(q.vrdc[0], -1.0);
    EXPECT_EQ(q.vrdmax, -1.0);
    EXPECT_EQ(q.thetaResult, -1.0);
    EXPECT_EQ(q.asw[0], 0.0);
    EXPECT_EQ(q.joint[JOINT_ASI], 0.0);
    EXPECT_EQ(q.joint[JOINT_VEDI], -1.0);
    EXPECT_EQ(q.range[0], 0);
    // d = 0 with V and T: 105; with V only 9, T only 33.
    plate(300.0);
    q.depth = 0.0;
    q.T = 10.0;
    EXPECT_EQ(run(), 105);
    q.T = 0.0;
    EXPECT_EQ(run(), 9);
    q.V = 0.0;
    q.T = 10.0;
    EXPECT_EQ(run(), 33);
    // Old DIN 1045 with a current concrete class is refused.
    plate(300.0);
    EXPECT_EQ(Calc_Querkraftbemessung(0, &q), 9);
    // Unusable shear reinforcement: glass fibre, user steel of glass fibre,
    // a type above 13.
    for (int type : {5, 14, -1}) {
        plate(300.0);
        q.steelType = type;
        EXPECT_EQ(run(), SHEAR_UNUSABLE) << type;
    }
    plate(300.0);
    q.steelType = 13;
    model.steel[0].typeNo = 5;
    EXPECT_EQ(run(), SHEAR_UNUSABLE);
    // No material, or numbers that are not finite: refused, never a NaN.
    plate(300.0);
    q.material = nullptr;
    EXPECT_EQ(run(), 9);
    plate(300.0);
    q.N = NAN;
    EXPECT_EQ(run(), 9);
    EXPECT_EQ(Calc_Querkraftbemessung(1, nullptr), 1);
}

TEST_F(Shear, TSectionGivenWideFirstIsTurned)
{
    auto tsection = [&](bool wideFirst) {
        flanged(150.0);
        q.flangeLength = 0.0;
        q.flange1 = wideFirst ? 60.0 - 15.0 : 15.0;
        q.width = wideFirst ? 120.0 : 30.0;
        q.width2 = wideFirst ? 30.0 : 120.0;
        q.d1 = wideFirst ? 5.0 : 3.0;
        q.d2 = wideFirst ? 3.0 : 5.0;
        q.asl = 10.0;
        return run();
    };
    const int turnedStatus = tsection(true);
    const QuerkraftData turned = q;
    const int givenStatus = tsection(false);
    EXPECT_EQ(turnedStatus, givenStatus);
    EXPECT_EQ(turned.width, 30.0);
    EXPECT_EQ(turned.width2, 120.0);
    EXPECT_EQ(turned.flange1, 15.0);
    EXPECT_EQ(turned.d1, 3.0);
    EXPECT_EQ(turned.asw[0], q.asw[0]);
    EXPECT_EQ(turned.vrdc[0], q.vrdc[0]);
    EXPECT_EQ(turned.vrdmax, q.vrdmax);
    EXPECT_GT(q.asw[0], 0.0);
}

TEST_F(Shear, TorsionOfARectangle)
{
    ec2();
    beam(0.0, 20.0);
    q.asl = 0.0;
    q.minimumSwitch = 0;
    const int status = run();
    EXPECT_EQ(status & SHEAR_FAILED, 0) << status;
    EXPECT_NEAR(q.wallThickness, 10.0, 1e-9);          // t = 5 b h / (b + h) = 100 mm
    EXPECT_NEAR(q.centreline, 50.0, 1e-9);             // h_k = 600 - 100
    // T_Rd,max = 2 nu f_cd A_k t sin cos with cot theta 2.5, A_k = 200 x 500 mm.
    EXPECT_NEAR(q.trdmax, 2.0 * 0.528 * 20.0 * 1.0e5 * 100.0 / 2.9 / 1.0e6, 1e-9);   // 72.83
    EXPECT_NEAR(q.torsionStirrups[0], 20.0e6 / (2.0e5 * 500.0 / 1.15 * 2.5) * 10.0, 1e-9);  // 0.92
    EXPECT_NEAR(q.torsionLongitudinal[0], 20.0e6 * 1400.0 * 2.5 / (2.0e5 * 500.0 / 1.15) / 100.0, 1e-9);  // 8.05
    // The web is designed for the wall force s T / (2 A_k) = 50 kN.
    EXPECT_NEAR(q.designForce[0], 50.0, 1e-9);
    EXPECT_GT(q.interaction[0], 0.0);
    EXPECT_LT(q.interaction[0], 1.0);
}

TEST_F(Shear, SmallTorsionNeedsNoReinforcementUnderDin)
{
    plate(50.0);
    q.T = 1.0;                 // V + 4.5 T / b_w = 54.5 kN < V_Rd,ct
    const int status = run();
    EXPECT_TRUE(status & SHEAR_NO_TORSION_REINFORCEMENT) << status;
    EXPECT_EQ(q.torsionStirrups[0], 0.0);
    EXPECT_EQ(q.torsionLongitudinal[0], 0.0);
    EXPECT_NEAR(q.torsionChecks[0], 50000.0 * 1000.0 / 4.5 / 1.0e6, 1e-9);
    EXPECT_NEAR(q.torsionChecks[1], 54.5, 1e-9);
}

TEST_F(Shear, InteractionJustAboveOneIsReportedAsOne)
{
    ec2();
    auto design = [&](double T) {
        beam(100.0, T);
        return run();
    };
    // Bisect the torsional moment between a ratio below 1 and one at 1.01
    // or more; on the way a ratio in (1, 1.01) is written as 1.0.
    double lo = 45.0, hi = 60.0;
    ASSERT_FALSE(design(lo) & SHEAR_INTERACTION_EXCEEDED);
    ASSERT_LT(q.interaction[0], 1.0);
    ASSERT_TRUE(design(hi) & SHEAR_INTERACTION_EXCEEDED);
    bool found = false;
    for (int i = 0; i < 80 && !found; ++i) {
        const double mid = 0.5 * (lo + hi);
        const int status = design(mid);
        if (status & SHEAR_INTERACTION_EXCEEDED) {
            EXPECT_GE(q.interaction[0], 1.01);
            hi = mid;
        } else if (q.interaction[0] < 1.0) {
            lo = mid;
        } else {
            EXPECT_EQ(q.interaction[0], 1.0);
            EXPECT_FALSE(status & SHEAR_FAILED);
            found = true;
        }
    }
    EXPECT_TRUE(found);
}

TEST_F(Shear, JointDesign)
{
    // EN 1992-1-1, smooth joint: v_Edi = V / z, v_Rdi,c = c f_ctd b_i,
    // a_si = (v_Edi - v_Rdi,c) / (f_yd (mu sin a + cos a)).
    ec2();
    q.jointSwitch = 1;
    q.roughness = 2;
    run();
    const double fctd = 0.85 * 0.7 * 2.9 / 1.5;
    const double vEdi = 300000.0 / 198.0;
    EXPECT_NEAR(q.joint[JOINT_VEDI], vEdi, 1e-9);
    EXPECT_NEAR(q.joint[JOINT_VRDIC], 0.2 * fctd * 1000.0, 1e-9);
    EXPECT_NEAR(q.joint[JOINT_VRDIMAX], 0.5 * 20.0 * 0.528 * 1000.0, 1e-9);
    EXPECT_NEAR(q.joint[JOINT_ASI], 10.0 * (vEdi - 0.2 * fctd * 1000.0) / (500.0 / 1.15 * 0.6), 1e-9);  // 49.26
    EXPECT_NEAR(q.joint[JOINT_ANGLE], std::atan(0.4) * 180.0 / M_PI, 1e-9);
    EXPECT_NEAR(q.joint[JOINT_LEVER_ARM], 19.8, 1e-9);
    EXPECT_EQ(q.jointRange, 1);
}

TEST_F(Shear, JointShareNormalForceAndLatticeGirder)
{
    struct Case {
        double share, written;
    } cases[] = {{1.5, 1.0}, {-0.2, 0.0}, {0.5, 0.5}};
    for (const Case& c : cases) {
        plate(300.0);
        q.jointSwitch = 1;
        q.jointShare = c.share;
        run();
        EXPECT_EQ(q.jointShare, c.written) << c.share;
    }
    // A tensile force across the joint is ignored unless the program is one
    // of the applications 50 or 125.
    for (int app : {0, 50, 125, 51}) {
        plat_curob_set_application_number(app);
        plate(300.0);
        q.jointSwitch = 1;
        q.jointNormalForce = 100.0;
        const bool ignored = run() & SHEAR_JOINT_TENSION_IGNORED;
        EXPECT_EQ(ignored, app != 50 && app != 125) << app;
    }
    plat_curob_set_application_number(0);
    // Lattice girder: joint option cleared, share 1.0, no normal force.
    plate(300.0);
    q.steelType = 6;
    q.jointSwitch = 1;
    q.jointOption = 1;
    q.jointShare = 0.4;
    q.jointNormalForce = 100.0;
    const int status = run();
    EXPECT_EQ(q.jointOption, 0);
    EXPECT_EQ(q.jointShare, 1.0);
    EXPECT_EQ(q.jointNormalForce, 0.0);
    EXPECT_FALSE(status & SHEAR_JOINT_TENSION_IGNORED);
}

TEST_F(Shear, FlangeConnection)
{
    // T-section in compression (M > 0, x inside d): geometry route with
    // cot theta_f 1.2 (EN 1992-1-1, recommended).
    ec2();
    flanged(200.0);
    q.M = 300.0;
    q.xd = 0.2;
    q.zd = 0.9;
    run();
    const double z = 0.9 * 550.0, bw = 300.0, a = 500.0, hf = 150.0, dx = 1000.0;
    const double Fd = a / (2.0 * a + bw) * 300.0e6 / z;
    const double fctd = 0.85 * 0.7 * 2.9 / 1.5;
    ASSERT_GT(Fd, 0.4 * fctd * hf * dx);                     // above F_Rd,c
    EXPECT_NEAR(q.asw[1], 10.0 * Fd / (dx * 1.2 * 500.0 / 1.15), 1e-9);
    EXPECT_NEAR(q.rhoL[1], 1.2, 1e-12);
    EXPECT_NEAR(q.designForce[1], Fd / 1000.0 * 1.0e4 / (hf * dx), 1e-9);
    // Tension with M > 0 runs both routes and keeps the larger reinforcement.
    q.N = 50.0;
    q.flangeFactor[0] = 0.9;
    q.width = 30.0;
    run();
    const double FdFactor = 0.9 * 300.0e6 / z;
    const double asFactor = 10.0 * FdFactor / (dx * 1.0 * 500.0 / 1.15);
    EXPECT_NEAR(q.asw[1], std::max(asFactor, 10.0 * Fd / (dx * 1.2 * 500.0 / 1.15)), 1e-9);
    // A negative factor becomes 0.3 with an overhang.
    flanged(200.0);
    q.N = 50.0;
    q.flangeFactor[0] = -1.0;
    run();
    EXPECT_EQ(q.flangeFactor[0], 0.3);
}

TEST_F(Shear, NegligibleNormalForceOfTheRows)
{
    // Half a rounding step of the bending results, 0.001 cm²/m, at f_yd of
    // B500 (434.78 MN/m²): 0.001 x 434.78 / 10 = 0.0435 kN/m; without a
    // steel layer the design's own zero 0.001 kN/m.
    EXPECT_NEAR(Shear_Negligible_Normal_Force(&model), 0.0434783, 1e-7);
    MaterialModel bare{};
    EXPECT_EQ(Shear_Negligible_Normal_Force(&bare), 0.001);
    EXPECT_EQ(Shear_Negligible_Normal_Force(nullptr), 0.001);
}

TEST_F(Shear, UncrackedSection)
{
    // DIN 1045-1: principal tension 1.5 V / A = 0.12 MN/m² below 1.0, so the
    // strip is uncracked: V_Rd,c = b_w z f_ctd without a normal force.
    plate(20.0);
    q.principalSwitch = 1;
    const int status = run();
    EXPECT_TRUE(status & SHEAR_UNCRACKED) << status;
    EXPECT_FALSE(status & SHEAR_FAILED) << status;
    EXPECT_NEAR(q.vrdc[0], 1000.0 * 198.0 * 0.7 * 2.9 / 1.5 / 1000.0, 1e-9);
    EXPECT_EQ(q.asw[0], 0.0);
    // A large shear force cracks the strip: the usual design.
    plate(300.0);
    q.principalSwitch = 1;
    EXPECT_FALSE(run() & SHEAR_UNCRACKED);
    EXPECT_NEAR(q.vrdc[0], 129.36, 0.01);
}

TEST_F(Shear, PlainConcreteOfDin1045_1TakesItsFactorOnceInBothEditions)
{
    // An unreinforced wall h 30 cm, C30/37 (f_ctm = 0.30 x 30^(2/3) =
    // 2.896), n = -1350 kN/m: sigma_cd = -4.5 MN/m², uncracked (principal
    // tension 0.01 MN/m² under V 50 kN/m), z = 2/3 h = 200 mm. The entry
    // hands over gamma_c = 1.2 x 1.5 = 1.8 of plain concrete; f_ctd = 0.7 x
    // 2.896 / 1.8 = 1.1264 (below 2.7 / 1.8 = 1.5), V_Rd,ct = 200 x
    // sqrt(1.1264 x 5.6264) = 503.49 kN/m in both editions (the 2008 factor
    // 1.2 once more gave 451.89). A reinforced section of the 2008 edition
    // (gamma_c 1.5) takes the plain-concrete factor for f_ctd all the same.
    const double fctm = 0.30 * std::pow(30.0, 2.0 / 3.0);
    struct Case {
        int edition, principal;
        double gammaC, fctd;
    } cases[] = {
        {1, 1, 1.8, 0.7 * fctm / 1.8},
        {0, 1, 1.8, 0.7 * fctm / 1.8},
        {0, 0, 1.5, 0.7 * fctm / 1.8},
        {1, 0, 1.5, 0.7 * fctm / 1.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "edition " << c.edition << ", plain " << c.principal);
        Set_DIN1045_Edition(c.edition);
        din();
        model.gammaC = c.gammaC;
        model.concrete[0].fctm = fctm;
        model.concrete[0].fcd = 0.85 * 30.0 / c.gammaC;
        plate(50.0);
        q.height = 30.0;
        q.depth = 25.0;
        q.d1 = q.d2 = 5.0;
        q.asl = 0.0;
        q.N = -1350.0;
        q.xd = 30.0 / 25.0;   // the bending design: compressed throughout
        q.depthSwitch = 1;
        q.principalSwitch = c.principal;
        q.minimumSwitch = q.vminSwitch = 0;
        const int status = run();
        EXPECT_NEAR(q.fctd, c.fctd, 1e-12);
        if (c.principal) {
            EXPECT_TRUE(status & SHEAR_UNCRACKED) << status;
            EXPECT_NEAR(q.leverArm, 20.0, 1e-9);
            EXPECT_NEAR(q.vrdc[0], 503.49, 0.005);
        }
    }
}

TEST_F(Shear, UnreinforcedStripOfTheEurocodes)
{
    // EN 1992-1-1 12.6.3, h 250, b 1000, no compression zone given (x 0):
    // V_Rd = A_cc f_cvd / k with k = 1.5, f_cvd = sqrt(f_ctd,pl^2 + sigma_cp
    // f_ctd,pl), f_ctd,pl = alpha_ct,pl 0.7 f_ctm / gamma_c.
    // German annex: alpha_cc,pl = alpha_ct,pl = 0.70: f_cd,pl = 14.0,
    // f_ctd,pl = 0.7 x 0.7 x 2.9 / 1.5 = 0.94733.
    // n = -500 kN/m: sigma_cp = 2.0 (below sigma_c,lim = 14 - 2 sqrt(0.94733
    // x 14.94733) = 6.474): f_cvd = sqrt(0.89744 + 1.89467) = 1.67096,
    // V_Rd = 250000 x 1.67096 / 1.5 = 278.49 kN/m (alpha_ct 0.85 and
    // z = 2/3 h gave 317.28). n = 0: 250000 x 0.94733 / 1.5 = 157.89 kN/m
    // (z = 0.9 d gave 227.77).
    struct Case {
        const char* what;
        bool german;
        double N, hand;
    } cases[] = {
        {"German annex, compression", true, -500.0, 278.49},
        {"German annex, no normal force", true, 0.0, 157.89},
        // Recommended alpha_ct,pl = 0.8: f_ctd,pl = 1.08267, 180.44 kN/m.
        {"recommended values, no normal force", false, 0.0, 180.44},
        // sigma_cp as it is, not cut to 0.2 f_cd, above sigma_c,lim: German
        // annex n = -3400 kN/m, sigma_cp 13.6: f_cvd = sqrt(0.89744 +
        // 12.88373 - ((13.6 - 6.47402) / 2)²) = 1.04224, 173.71 kN/m (the
        // cut to 2.8 gave 314.02); recommended (f_cd,pl 16, sigma_c,lim
        // 7.39888) n = -3800, sigma_cp 15.2: 258.97 (the cut to 3.2 gave
        // 358.88), and n = -1000, sigma_cp 4.0 below sigma_c,lim: 390.97
        // (358.88, conservative).
        {"German annex, near the crushing load", true, -3400.0, 173.71},
        {"recommended values, near the crushing load", false, -3800.0, 258.97},
        {"recommended values, below sigma_c,lim", false, -1000.0, 390.97},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        plate(100.0);
        if (c.german) {
            german();
            model.concrete[0].fcd = 14.0;
        } else {
            ec2();
            model.concrete[0].fcd = 0.8 * 30.0 / 1.5;
        }
        q.N = c.N;
        q.xd = 0.0;
        q.zd = 1.0;
        q.principalSwitch = 1;
        q.minimumSwitch = q.vminSwitch = 0;
        const int status = run();
        EXPECT_TRUE(status & SHEAR_UNCRACKED) << status;
        EXPECT_FALSE(status & SHEAR_FAILED) << status;
        EXPECT_NEAR(q.vrdc[0], c.hand, 0.005);
    }
}

namespace {

// Hand design of a plate strip b_w 1000 mm, C30/37 (f_ck 30, f_cd 17), B500
// (f_yd 434.78), vertical links, after DIN 1045-1 (73), (74) or the German
// annex (6.7aDE), (6.7bDE), (6.8), (6.9) with nu_1 0.75, at the lever arm z
// (mm), sigma_cd = N_Ed / A_c (MN/m², tension positive), V_Ed (kN/m):
// V_Rd,cc = 0.24 f_ck^(1/3) (1 + 1.2 sigma_cd / f_cd) b_w z, cot theta =
// (1.2 - 1.4 sigma_cd / f_cd) / (1 - V_Rd,cc / V_Ed) within 1.0 ... 3.0,
// V_Rd,max = b_w z 0.75 f_cd / (cot + tan), a_sw = V_Ed / (z f_yd cot).
struct HandTruss {
    double cot, vrdmax, asw;
};

HandTruss hand_truss(double z, double sigma, double V)
{
    const double fcd = 17.0, fyd = 500.0 / 1.15;
    const double vrdcc = 0.24 * std::cbrt(30.0) * (1.0 + 1.2 * sigma / fcd) * 1000.0 * z / 1000.0;
    const double cot = std::clamp((1.2 - 1.4 * sigma / fcd) / (1.0 - vrdcc / V), 1.0, 3.0);
    return {cot, 1000.0 * z * 0.75 * fcd / (cot + 1.0 / cot) / 1000.0, 10.0 * 1000.0 * V / (z * fyd * cot)};
}

} // namespace

TEST_F(Shear, LeverArmCappedOnEveryPath)
{
    // DIN 1045-1 10.3.4 (2) and the German annex 6.2.3 (1): z <= max(d -
    // c_v,l - 30 mm, d - 2 c_v,l), and never beyond the distance of the two
    // layers h - d1 - d2. Wall h 300, d 250, layers at 50 mm, c_v,l 30 mm:
    // cap 250 - 30 - 30 = 190 mm, layers 200 mm. The cover comes as the
    // limit of the lever arm from the bending design (the lever-arm option
    // 0.9 d not set) or with that option.
    struct Case {
        const char* what;
        double h, d, layer, cover, zd, xd, N;
        bool option09;
        double z;      // mm, by hand
    } cases[] = {
        // z from the bending design near d: 0.98 x 250 = 245 -> 190.
        {"bending lever arm near d", 30.0, 25.0, 5.0, 3.0, 0.98, 0.1, 0.0, false, 190.0},
        // A bending lever arm below the cap stays.
        {"bending lever arm below the cap", 30.0, 25.0, 5.0, 3.0, 0.7, 0.3, 0.0, false, 175.0},
        // No compression zone under tension: h - d1 - d2 = 200 -> 190.
        {"no compression zone", 30.0, 25.0, 5.0, 3.0, 1.0, 0.0, 500.0, false, 190.0},
        // Fully compressed: 2/3 h = 200 -> 190.
        {"fully compressed", 30.0, 25.0, 5.0, 3.0, 0.0, 0.0, -1000.0, false, 190.0},
        // h 250, d 190, c_v,l 35: 2/3 h = 166.7 against the cap 190 - 35 -
        // 30 = 125 mm (layers 250 - 2 x 60 = 130).
        {"fully compressed, h 250", 25.0, 19.0, 6.0, 3.5, 0.0, 0.0, -1000.0, false, 125.0},
        // c_v,l 10 mm: cap 250 - 10 - 10 = 230, the layers' 200 mm governs.
        {"distance of the layers", 30.0, 25.0, 5.0, 1.0, 0.98, 0.1, 0.0, false, 200.0},
        // The option's 0.9 d = 225 -> 190, as before.
        {"option z = 0.9 d", 30.0, 25.0, 5.0, 3.0, 0.0, 0.3, 0.0, true, 190.0},
        // With the option and no compression zone the normal-force rule
        // h - d1 - d2 = 200 is capped as well.
        {"option, no compression zone", 30.0, 25.0, 5.0, 3.0, 1.0, 0.0, 500.0, true, 190.0},
    };
    const double V = 400.0;
    for (int family = 0; family < 2; ++family) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(family ? "German annex: " : "DIN 1045-1: ") + c.what);
            if (family)
                german();
            else
                din();
            plate(V);
            q.height = c.h;
            q.depth = c.d;
            q.d1 = q.d2 = c.layer;
            q.zd = c.zd;
            q.xd = c.xd;
            q.N = c.N;
            q.minimumSwitch = 0;
            if (c.option09)
                q.cover = c.cover;
            else
                q.coverLimit = c.cover;
            const int status = run();
            EXPECT_FALSE(status & SHEAR_FAILED) << status;
            EXPECT_NEAR(q.leverArm, c.z / 10.0, 1e-9);
            const HandTruss t = hand_truss(c.z, 10.0 * c.N / (100.0 * c.h), V);
            EXPECT_NEAR(1.0 / std::tan(q.thetaResult * M_PI / 180.0), t.cot, 1e-9);
            EXPECT_NEAR(q.vrdmax, t.vrdmax, 1e-6 * t.vrdmax);
            EXPECT_NEAR(q.asw[0], t.asw, 1e-6 * t.asw);
        }
    }
    // EN 1992-1-1 with the recommended values keeps the lever arm of the
    // bending design: 0.98 x 250 = 245 mm.
    ec2();
    plate(V);
    q.height = 30.0;
    q.depth = 25.0;
    q.d1 = q.d2 = 5.0;
    q.zd = 0.98;
    q.xd = 0.1;
    q.coverLimit = 3.0;
    run();
    EXPECT_NEAR(q.leverArm, 24.5, 1e-9);
    // A cover that leaves no lever arm refuses the design on every path.
    german();
    plate(V);
    q.zd = 0.98;
    q.xd = 0.1;
    q.coverLimit = 20.0;                // 220 - 200 - 30 < 0
    EXPECT_EQ(run(), SHEAR_UNUSABLE);
}

TEST_F(Shear, GermanStrutAngleTakesTheWholeAxialStress)
{
    // DIN EN 1992-1-1/NA (6.7aDE), (6.7bDE): sigma_cd = N_Ed / A_c; the bound
    // 0.2 f_cd belongs to sigma_cp of V_Rd,c (6.2.2 (1)) only. Wall h 300,
    // d 250, z = 0.9 d = 225 mm, n = -2700 kN/m: sigma_cd = -9.0 MN/m²
    // (0.2 f_cd = 3.4), V_Ed 500 kN/m.
    // V_Rd,cc = 0.24 x 30^(1/3) x (1 - 1.2 x 9 / 17) x 1000 x 225 = 61.19
    // kN/m; cot theta = (1.2 + 1.4 x 9 / 17) / (1 - 61.19 / 500) = 2.2119
    // (with sigma 3.4: 1.9868).
    // V_Rd,c with sigma_cp = 3.4: rho_l = 10.05 / (100 x 25) = 0.00402,
    // k = 1 + sqrt(200 / 250) = 1.8944, v = 0.1 k (100 rho_l f_ck)^(1/3)
    // = 0.43445 below v_min = 0.0525 / 1.5 k^1.5 sqrt(30) = 0.49985;
    // V_Rd,c = (0.49985 + 0.12 x 3.4) x 1000 x 250 = 226.96 kN/m.
    german();
    plate(500.0);
    q.height = 30.0;
    q.depth = 25.0;
    q.d1 = q.d2 = 5.0;
    q.asl = 10.05;
    q.xd = 0.4;
    q.N = -2700.0;
    q.minimumSwitch = 0;
    const int status = run();
    EXPECT_FALSE(status & SHEAR_FAILED) << status;
    EXPECT_NEAR(q.leverArm, 22.5, 1e-9);
    const HandTruss t = hand_truss(225.0, -9.0, 500.0);
    EXPECT_NEAR(t.cot, 2.2119, 0.0001);
    EXPECT_NEAR(1.0 / std::tan(q.thetaResult * M_PI / 180.0), t.cot, 1e-9);
    EXPECT_NEAR(q.vrdmax, t.vrdmax, 1e-6 * t.vrdmax);
    EXPECT_NEAR(q.asw[0], t.asw, 1e-6 * t.asw);
    EXPECT_NEAR(q.vrdc[0], 226.96, 0.005);
    // Under tension no bound applies: n = +1575 kN/m, sigma_cd = 5.25.
    plate(500.0);
    german();
    q.height = 30.0;
    q.depth = 25.0;
    q.d1 = q.d2 = 5.0;
    q.xd = 0.4;
    q.N = 1575.0;
    q.minimumSwitch = 0;
    run();
    const HandTruss u = hand_truss(225.0, 5.25, 500.0);
    EXPECT_NEAR(1.0 / std::tan(q.thetaResult * M_PI / 180.0), u.cot, 1e-9);
    EXPECT_NEAR(q.asw[0], u.asw, 1e-6 * u.asw);
}

TEST_F(Shear, GermanAnnexHighStrengthConcrete)
{
    // DIN EN 1992-1-1/NA, C70/85: nu_2 = 1.1 - 70 / 500 = 0.96 (6.2.3 (3));
    // f_cd = 0.85 x 70 / 1.5 = 39.667. The annex: nu_1 = 0.75 nu_2 = 0.72,
    // nu (6.2.2 (6)) = 0.675 nu_2 = 0.648, nu of torsion (6.3.2 (4)) =
    // 0.525 nu_2 = 0.504.
    auto c70 = [&] {
        german();
        ConcreteLayer& k = model.concrete[0];
        k.classNo = 13;
        k.fck = 70.0;
        k.fctm = 4.6;
        k.fcd = 0.85 * 70.0 / 1.5;
    };
    c70();
    ASSERT_EQ(model.ec2Block->sel_nu1, 1);
    ASSERT_EQ(model.ec2Block->sel_nu, 1);
    ASSERT_NEAR(model.ec2Block->nu1_x, 0.75, 1e-12);
    ASSERT_NEAR(model.ec2Block->nu_x, 0.675, 1e-12);
    ASSERT_NEAR(model.ec2Block->nu_torsion_x, 0.525, 1e-12);
    const double fcd = 0.85 * 70.0 / 1.5;
    // theta 45 degrees, z = 0.9 x 220 = 198 mm: V_Rd,max = 1000 x 198 x 0.72
    // x 39.667 / 2 = 2827.4 kN/m (a flat 0.75 gives 2945.2).
    plate(1000.0);
    q.theta = 45.0;
    q.minimumSwitch = 0;
    run();
    EXPECT_NEAR(q.vrdmax, 1000.0 * 198.0 * 0.72 * fcd / 2.0 / 1000.0, 1e-6);
    EXPECT_NEAR(q.vrdmax, 2827.4, 0.05);
    // V_Ed above 0.5 nu b_w d f_cd = 0.5 x 0.648 x 1000 x 220 x 39.667 =
    // 2827.4 kN/m: the strut fails and reports that bound.
    plate(3000.0);
    q.theta = 45.0;
    q.minimumSwitch = 0;
    EXPECT_TRUE(run() & SHEAR_STRUT_EXCEEDED);
    EXPECT_NEAR(q.vrdmax, 0.5 * 0.648 * 1000.0 * 220.0 * fcd / 1000.0, 1e-6);
    // Torsion of the beam 30 x 60 (axis distances 5 cm): t = 100 mm, A_k =
    // 200 x 500 mm², theta 45 degrees: T_Rd,max = 2 nu f_cd A_k t sin cos
    // = 0.504 x 39.667 x 100000 x 100 = 199.92 kNm.
    c70();
    beam(0.0, 10.0);
    q.minimumSwitch = 0;
    run();
    EXPECT_NEAR(q.trdmax, 2.0 * 0.504 * fcd * 100000.0 * 100.0 * 0.5 / 1.0e6, 1e-6);
    EXPECT_NEAR(q.trdmax, 199.92, 0.005);
    // Up to C50/60 nu_2 = 1: C50/60, f_cd 28.333, V_Rd,max = 1000 x 198 x
    // 0.75 x 28.333 / 2 = 2103.75 kN/m.
    german();
    model.concrete[0].fck = 50.0;
    model.concrete[0].fctm = 4.1;
    model.concrete[0].fcd = 0.85 * 50.0 / 1.5;
    plate(1000.0);
    q.theta = 45.0;
    q.minimumSwitch = 0;
    run();
    EXPECT_NEAR(q.vrdmax, 2103.75, 0.005);
}

TEST_F(Shear, DinHighStrengthStrutCapacityReducedOnce)
{
    // DIN 1045-1 from C55/67 on: f_cd = 0.85 f_ck / gamma_c with gamma_c =
    // 1.5 / (1.1 - f_ck / 500) (5.3.3 (9)), and (76) V_Rd,max = b_w z alpha_c
    // f_cd / (cot theta + tan theta) with alpha_c = 0.75 eta_1 and no further
    // factor. The plate strip, theta 45 degrees, z = 0.9 x 220 = 198 mm:
    //   C55/67:  f_cd = 0.85 x 55 x 0.99 / 1.5 = 30.855, V_Rd,max = 2291.0
    //   C70/85:  f_cd = 0.85 x 70 x 0.96 / 1.5 = 38.080, V_Rd,max = 2827.4
    //   C90/105: f_cd = 0.85 x 90 x 0.92 / 1.5 = 46.920, V_Rd,max = 3483.8
    // for both editions of the norm.
    struct Case {
        int classNo;
        double fck, fctm, vrdmax;
    };
    const Case cases[] = {{14, 55.0, 4.2, 2291.0}, {16, 70.0, 4.6, 2827.4}, {18, 90.0, 5.0, 3483.8}};
    for (int edition : {0, 1}) {
        for (const Case& k : cases) {
            SCOPED_TRACE(testing::Message() << "C" << k.fck << ", edition " << edition);
            Set_DIN1045_Edition(edition);
            din();
            const double b = 1.1 - k.fck / 500.0;
            ConcreteLayer& c = model.concrete[0];
            c.classNo = k.classNo;
            c.fck = k.fck;
            c.fctm = k.fctm;
            model.gammaC = 1.5 / b;
            c.fcd = 0.85 * k.fck / model.gammaC;
            plate(1000.0);
            q.theta = 45.0;
            q.minimumSwitch = 0;
            const int status = run();
            EXPECT_FALSE(status & SHEAR_FAILED) << status;
            EXPECT_NEAR(q.leverArm, 19.8, 1e-9);
            EXPECT_NEAR(q.vrdmax, 0.75 * c.fcd * 1000.0 * 198.0 / 2.0 / 1000.0, 1e-6);
            EXPECT_NEAR(q.vrdmax, k.vrdmax, 0.05);
        }
    }
}
