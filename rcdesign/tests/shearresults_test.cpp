// Shear results of the design kind: the carry-over of a value between the
// reinforcement directions, the shear values of a slot from design cases
// filled by hand (joint, strut failure, base shear reinforcement, the
// longitudinal increase, membranes, old DIN 1045), the report lines byte for
// byte, and the shear pass through the driver with an engine that writes the
// shear fields by hand.
#include "rcdesign/shearresults.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "design/checkmodel.h"
#include "designrun/dochooks.h"
#include "rcdesign/designpoint.h"
#include "rcdesign/driver.h"
#include "rcdesign/slotstatus.h"
#include "rcdesign/tests/rctest.h"
#include "rcdesign/tests/streamtext.h"

namespace {

const int32_t STRUT = int32_t(COMB_SHEAR_STRUT_EXCEEDED);

TEST(CombineDirectionValues, HandValues)
{
    // 10 / sin 45° = 14.1421356; 4 / sin 60° = 4.6188022, 6 / sin 30° = 12.
    struct Case {
        int32_t mode;
        double a, b, c, d, e, expected;
    };
    const Case cases[] = {
        {0, 3.0, 7.0, 0.0, 90.0, 0.0, 3.0},       // e on direction c: a
        {1, 3.0, 7.0, 0.0, 90.0, 90.0, 7.0},      // e on direction d: b
        {0, 3.0, 7.0, 0.0, 0.0, 0.0, 7.0},        // both directions at once: s1 is tested first
        {0, 10.0, 10.0, 0.0, 90.0, 45.0, 14.1421356},
        {1, 10.0, 10.0, 0.0, 90.0, 45.0, 14.1421356},
        {0, 4.0, 6.0, 0.0, 90.0, 30.0, (4.6188022 + 12.0) / 2.0},
        {1, 4.0, 6.0, 0.0, 90.0, 30.0, 4.6188022},
        {0, 4.0, 6.0, 20.0, 110.0, 230.0, (4.6188022 + 12.0) / 2.0},   // shifted by 20 and by 180 degrees
    };
    for (const Case& k : cases) {
        double out = -99.0;
        Combine_Direction_Values(&out, k.mode, k.a, k.b, k.c, k.d, k.e);
        EXPECT_NEAR(k.expected, out, 1e-6) << k.mode << " " << k.c << " " << k.d << " " << k.e;
    }
    Combine_Direction_Values(nullptr, 0, 1, 2, 0, 90, 45);  // no output: nothing happens
}

// Shear fields of a direction's design case.
CombinationRecord shear_values(int32_t status, double vEd, double vRdct, double vRdmax, double asq, int32_t range)
{
    CombinationRecord c{};
    c.status = status;
    c.shearForce[0] = vEd;
    c.shearVRdc = vRdct;
    c.shearVRdmax = vRdmax;
    c.shearArea[0] = asq;
    c.leverArm = 15.0;
    c.strutAngle = 45.0;
    c.shearRange[0] = range;
    return c;
}

// A plate of a current family (calcMode 5, four cases per combination,
// directions 0 and 90 degrees, h 20 cm) with one slot and its block of
// design cases filled by hand.
class ShearValues : public RcTest {
public:
    std::unique_ptr<DesignPointRecord> rec = std::make_unique<DesignPointRecord>();
    CombinationRecord cases[8] = {};
    CombinationForceRow load{};
    int32_t status[2] = {1, SLOT_BENDING};
    double forces[SLOT_FORCES] = {};
    double values[SLOT_VALUES] = {};
    ResultSlot slot{};

    void SetUp() override
    {
        RcTest::SetUp();
        DesignPointRecord& r = *rec;
        r.calcMode = 5;
        r.material.code = 1;
        r.angle1 = 0.0;
        r.angle2 = 90.0;
        r.thickness = 20.0;
        r.thicknessM = 0.2;
        slot.kind = -1;
        slot.status = status;
        slot.forces = forces;
        slot.values = values;
    }
    void set_shear(double vx, double vy)
    {
        forces[12] = vx;
        forces[13] = vy;
        load.w[16] = std::hypot(vx, vy);
        load.w[17] = std::atan2(vy, vx) * 180.0 / 3.14159265358979323846;
    }
    ShearSlotOutcome store() { return Store_Shear_Values(rec.get(), &slot, cases, &load); }
    std::string report(const ShearSlotOutcome& outcome, int32_t elementKind = 0)
    {
        FILE* f = std::tmpfile();
        EXPECT_NE(f, nullptr);
        ShearReport rep{rec.get(), values, forces + 6, &load, cases, elementKind, outcome};
        EXPECT_EQ(1, Write_Shear_Report(f, rep));
        std::string text = Stream_Text(f);
        std::fclose(f);
        return text;
    }
};

// The report lines of the plate's forces that open every slot's shear
// report (m_x 30 kNm/m and the shear forces of the slot).
std::string plate_forces(const char* vx, const char* vy, const char* v0, const char* phi)
{
    return std::string("   Bemessungsschnittgr\x94\xE1" "en:  v\xCE\\xEd\xCEr = ") + vx +
           " kN/m,  v\xCE\\yEd\xCEr  = " + vy + " kN/m\n"
           "                             (m\xCE\\xxEd\xCEr = 30.00 kNm/m,  m\xCE\\yyEd\xCEr = 0.00 kNm/m,  "
           "m\xCE\\xyEd\xCEr = 0.00 kNm/m)\n"
           "   Hauptschnittgr\x94\xE1" "en:  v\xCE\\1Ed\xCEr = " + v0 + " kN/m,  \xBA\xCE\\vEd\xCEr  = " + phi +
           "\xF8\n";
}

TEST_F(ShearValues, BaseShearReinforcementOverTheDesignedValue)
{
    // Design over both directions: the web needs 3.0 cm²/m²; a base of 5.0
    // covers it (value 21 = 5.0, nothing beyond the base); a base of 2.0
    // leaves an increase of 1.0.
    forces[9] = 30.0;   // m_x
    set_shear(200.0, 0.0);
    struct Case {
        double base, v21, v32;
    };
    for (const Case& c : {Case{5.0, 5.0, 0.0}, Case{2.0, 3.0, 1.0}, Case{0.0, 3.0, 3.0}}) {
        SCOPED_TRACE(c.base);
        rec->baseShearReinforcement = c.base;
        for (int i = 0; i < 4; ++i) {
            CombinationRecord& k = cases[i];
            k = CombinationRecord{};
            k.status = int32_t(COMB_SHEAR_LONGITUDINAL);
            k.shearForce[0] = 200.0;
            k.shearVRdc = 92.2;
            k.shearVRdmax = 800.0;
            k.shearArea[0] = 3.0;
            k.shearRhoL[0] = 0.5;
            k.leverArm = 14.0;
            k.strutAngle = 39.81;
            k.shearRange[0] = 2;
        }
        const ShearSlotOutcome out = store();
        EXPECT_EQ(c.v21, values[21]);
        EXPECT_EQ(c.base, values[31]);
        EXPECT_EQ(c.v32, values[32]);
        EXPECT_EQ(0.0, values[22]);
        EXPECT_EQ(200.0, values[23]);
        EXPECT_EQ(92.2, values[24]);
        EXPECT_EQ(800.0, values[25]);
        EXPECT_EQ(2.0, values[26]);
        EXPECT_EQ(39.81, values[29]);
        EXPECT_EQ(SLOT_BENDING, status[1]);
        EXPECT_EQ(200.0, out.resultant);
        if (c.base == 5.0) {
            // rho_l 0.5 % is reported as 5.00 per mille; the base line shows value 21.
            EXPECT_EQ(report(out),
                      plate_forces("200.00", "0.00", "200.00", "0.00") +
                          "   Querkraftbemessung:  v\xCE\\Ed\xCEr = 200.00 kN/m,  v\xCE\\Rdct\xCEr = 92.20 kN/m "
                          "(\xCB\xCE\\l\xCEr = 5.00\x89),  z = 14.0 cm,  \xCA = 39.8\xF8,\n"
                          "                        v\xCE\\Rdmax\xCEr = 800.00 kN/m,  AB = 2,  "
                          "a\xCE\\sq\xCEr = 3.00 cm\xCE/2\xCEr/m\xCE/2\xCEr\n"
                          "   einschl. Grundbewehrung:  a\xCE\\sq\xCEr = 5.00 cm\xCE/2\xCEr/m\n");
        }
    }
}

TEST_F(ShearValues, StrutFailureInDirectionOneOfADesignPerDirection)
{
    // v_x 30, v_y 40: v_0 = 50 at 53.13 degrees. Direction 1 fails; direction
    // 2 needs 2.5 (minimum governs).
    rec->shearInDirections = 1;
    forces[9] = 30.0;   // m_x
    set_shear(30.0, 40.0);
    for (int i : {0, 1}) {
        cases[i].status = STRUT;
        cases[i].shearForce[0] = 30.0;
        cases[i].shearVRdc = 60.0;
        cases[i].shearVRdmax = 250.0;
        cases[i].strutAngle = 40.0;
        cases[i].shearRange[0] = 2;
    }
    for (int i : {2, 3}) {
        cases[i].status = int32_t(COMB_SHEAR_MINIMUM_GOVERNS);
        cases[i].shearForce[0] = 40.0;
        cases[i].shearVRdc = 80.0;
        cases[i].shearVRdmax = 300.0;
        cases[i].shearArea[0] = 2.5;
        cases[i].leverArm = 15.3;
        cases[i].strutAngle = 45.0;
        cases[i].shearRange[0] = 1;
    }
    const ShearSlotOutcome out = store();
    EXPECT_EQ(-1.0, cases[0].shearArea[0]);
    EXPECT_EQ(-1.0, values[21]);    // direction 2's 2.5 is not added
    EXPECT_EQ(-1.0, values[27]);
    EXPECT_EQ(2.5, values[28]);
    EXPECT_EQ(0.0, values[32]);     // not written: value 21 is not determined
    EXPECT_EQ(SLOT_BENDING | SLOT_MSG_SHEAR, status[1]);
    // Carried over to 53.13 degrees: 30 / sin 36.87 = 40 / sin 53.13 = 50
    // (the resultant); v_Rd,ct min(60 / 0.6, 80 / 0.8) = 100; v_Rd,max
    // min(250 / 0.6, 300 / 0.8) = 375; the larger range, the smaller angle.
    EXPECT_NEAR(50.0, values[23], 1e-9);
    EXPECT_NEAR(100.0, values[24], 1e-9);
    EXPECT_NEAR(375.0, values[25], 1e-9);
    EXPECT_EQ(2.0, values[26]);
    EXPECT_EQ(40.0, values[29]);
    EXPECT_EQ(report(out),
              plate_forces("30.00", "40.00", "50.00", "53.13") +
                  "   Querkraftbemessung f\x81r Bewehrungsrichtung ...\n"
                  "   1:  v\xCE\\Ed\xCEr = 30.00 kN/m,  maximale Tragf\x84higkeit \x81" "berschritten "
                  "(v\xCE\\Rdmax\xCEr = 250.00 kN/m) !\n"
                  "   2:  v\xCE\\Ed\xCEr = 40.00 kN/m,  v\xCE\\Rdct\xCEr = 80.00 kN/m (\xCB\xCE\\l\xCEr = 0 !),  "
                  "z = 15.3 cm,  \xCA = 45.0\xF8,  v\xCE\\Rdmax\xCEr = 300.00 kN/m,\n"
                  "       AB = 1,  a\xCE\\sq2\xCEr = 2.50 cm\xCE/2\xCEr/m\xCE/2\xCEr, Mindestbewehrung\n"
                  "    \x88  a\xCE\\sq\xCEr nicht ermittelbar !\n");
}

TEST_F(ShearValues, BothDirectionsWithJointAndBaseShear)
{
    // Direction 1 needs 1.5 in the web, its joint 2.0 (the joint governs:
    // v_Edi 0.5, v_Rdi,c 0.3, v_Rdi,max 1.2 times z_j 15 cm times 0.01);
    // direction 2 needs 2.5 with a joint of 1.0. a_sq = 2.0 + 2.5 = 4.5 over a
    // base of 1.0.
    rec->shearInDirections = 1;
    rec->shearJoint = 1;
    rec->baseShearReinforcement = 1.0;
    forces[9] = 30.0;   // m_x
    set_shear(30.0, 40.0);
    CombinationRecord& d1 = cases[0];
    d1.shearForce[0] = 30.0;
    d1.shearVRdc = 60.0;
    d1.shearVRdmax = 250.0;
    d1.shearArea[0] = 1.5;
    d1.strutAngle = 40.0;
    d1.shearRange[0] = 1;
    d1.jointRange = 3;
    const double joint[6] = {0.5, 0.3, 35.0, 2.0, 1.2, 15.0};
    for (int j = 0; j < 6; ++j) d1.jointResults[j] = joint[j];
    CombinationRecord& d2 = cases[2];
    d2.shearForce[0] = 40.0;
    d2.shearVRdc = 80.0;
    d2.shearVRdmax = 300.0;
    d2.shearArea[0] = 2.5;
    d2.strutAngle = 45.0;
    d2.shearRange[0] = 2;
    d2.jointResults[3] = 1.0;
    const ShearSlotOutcome out = store();
    EXPECT_TRUE(out.jointGoverns[0]);
    EXPECT_FALSE(out.jointGoverns[1]);
    EXPECT_NEAR(0.075, d1.shearForce[0], 1e-12);
    EXPECT_NEAR(0.045, d1.shearVRdc, 1e-12);
    EXPECT_NEAR(0.18, d1.shearVRdmax, 1e-12);
    EXPECT_EQ(35.0, d1.strutAngle);
    EXPECT_EQ(15.0, d1.leverArm);
    EXPECT_EQ(3, d1.shearRange[0]);
    EXPECT_EQ(2.0, values[27]);
    EXPECT_EQ(2.5, values[28]);
    EXPECT_EQ(4.5, values[21]);
    EXPECT_EQ(3.0, values[33]);
    EXPECT_EQ(1.0, values[31]);
    EXPECT_EQ(3.5, values[32]);
    // The joint governed: v_Ed is the carried-over value, not the resultant:
    // (0.075 / 0.6 + 40 / 0.8) / 2 = 25.0625.
    EXPECT_NEAR(25.0625, values[23], 1e-9);
    EXPECT_NEAR(std::min(0.045 / 0.6, 80.0 / 0.8), values[24], 1e-9);
    EXPECT_EQ(3.0, values[26]);
    EXPECT_EQ(35.0, values[29]);
    EXPECT_EQ(SLOT_BENDING, status[1]);
}

TEST_F(ShearValues, JointRuleOutcomes)
{
    // Direction 1 with a joint (design over both directions): a web of 1.0
    // cm²/m² against the joint's a_si.
    rec->shearJoint = 1;
    set_shear(50.0, 0.0);
    struct Case {
        const char* what;
        double asi;
        int32_t status2;
        bool governs;
        double v21;
        bool failed;
    };
    const Case table[] = {
        {"web governs", 0.5, 0, false, 1.0, false},
        {"joint governs", 2.0, 0, true, 2.0, false},
        {"joint not designed", -1.0, 0, true, -1.0, true},
        {"joint not determinable", 2.0, int32_t(COMB2_JOINT_STRUT_LOW), true, -1.0, true},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.what);
        status[1] = SLOT_BENDING;
        for (CombinationRecord& k : cases) k = CombinationRecord{};
        cases[0].shearForce[0] = 50.0;
        cases[0].shearArea[0] = 1.0;
        cases[0].status2 = c.status2;
        cases[0].jointResults[3] = c.asi;
        cases[0].jointResults[5] = 15.0;
        const ShearSlotOutcome out = store();
        EXPECT_EQ(c.governs, out.jointGoverns[0]);
        EXPECT_EQ(c.v21, values[21]);
        EXPECT_EQ(c.asi, values[33]);
        EXPECT_EQ(c.failed, (cases[0].status & STRUT) != 0);
        EXPECT_EQ(c.failed ? SLOT_BENDING | SLOT_MSG_SHEAR : SLOT_BENDING, status[1]);
    }
}

TEST_F(ShearValues, LongitudinalIncreaseRaisesTheBendingValues)
{
    // Base 2.0 in every layer, bending 3.0 at 1u; the shear design raised
    // case 0's bottom layer to 6.0 and case 3's top layer (direction 2) to
    // 4.0 instead of shear reinforcement.
    rec->baseReinforcement = ElementLayerValues{2.0, 3.0, 2.0, 2.0};
    for (int k = 0; k < 4; ++k) values[k] = values[9 + k] = 2.0;
    values[2] = values[15] = 3.0;
    values[4] = 9.0 * 0.01 / 0.2;
    set_shear(80.0, 0.0);
    for (CombinationRecord& k : cases) {
        k.status = int32_t(COMB_NO_SHEAR_WITH_LONGITUDINAL);
        k.shearForce[0] = 80.0;
    }
    cases[0].status |= int32_t(COMB_VRDC_LONGITUDINAL_RAISED);
    cases[0].area[0] = 6.0;
    cases[3].status |= int32_t(COMB_VRDC_LONGITUDINAL_RAISED);
    cases[3].area[1] = 4.0;
    store();
    EXPECT_EQ(6.0, values[15]);
    EXPECT_EQ(4.0, values[7]);
    EXPECT_EQ(6.0, values[2]);
    EXPECT_EQ(4.0, values[14]);
    EXPECT_EQ(2.0, values[6]);
    EXPECT_EQ(4.0, values[1]);
    EXPECT_EQ(2.0, values[0]);
    EXPECT_EQ(2.0, values[3]);
    // (2 + 4 + 6 + 2) cm²/m over 20 cm: 0.70 %.
    EXPECT_NEAR(0.70, values[4], 1e-12);
    EXPECT_EQ(6.0, rec->baseReinforcement.bottom1);
    EXPECT_EQ(4.0, rec->baseReinforcement.top2);
    EXPECT_EQ(2.0, rec->baseReinforcement.top1);
}

TEST_F(ShearValues, MembranesAndOldDin)
{
    // A membrane of a current family: sigma 4.0 against a limit of 16.0.
    rec->calcMode = 6;
    load.w[18] = -400.0;
    cases[0].shearTensileForce = 4.0;
    cases[0].shearVRdmax = 16.0;
    rec->baseShearReinforcement = 0.5;
    store();
    EXPECT_EQ(4.0, values[23]);
    EXPECT_EQ(0.25, values[24]);
    EXPECT_EQ(0.5, values[21]);
    EXPECT_EQ(0.5, values[31]);
    // The limit exceeded: the bending values become not determinable.
    for (int k = 0; k < 4; ++k) values[k] = 2.0;
    cases[0].status = STRUT;
    cases[0].shearTensileForce = 20.0;
    store();
    for (int k = 0; k < 4; ++k) EXPECT_EQ(-1.0, values[k]) << k;
    EXPECT_EQ(1.25, values[24]);
    EXPECT_EQ(SLOT_BENDING | SLOT_MSG_SHEAR, status[1]);
    EXPECT_EQ(report(ShearSlotOutcome{}, 1),
              "   Bemessungsschnittgr\x94\xE1" "en:  (n\xCE\\xxEd\xCEr = 0.00 kN/m,  n\xCE\\yyEd\xCEr = 0.00 kN/m,  "
              "n\xCE\\xyEd\xCEr = 0.00 kN/m)\n"
              "   Hauptdruckkraft:  n\xCE\\d\xCEr = -400.00 kN/m\n"
              "   Nachweis der Hauptdruckspannungen:  |\xCC\xCE/I\xCEr\xCE\\2\xCEr| = 20.00 MN/m\xCE/2\xCEr > "
              "16.00 MN/m\xCE/2\xCEr = \xC1\xCE\\1\xCEr\xCE/.\xCErf\xCE\\cd\xCEr  \x88  U\xCE\\\xCC" "2I\xCEr = "
              "1.25 > 1.0\n"
              "    \x88  Grenzspannungen \x81" "berschritten !\n");

    // Old DIN 1045, plate: tau 0.9 and tau_0 1.2 MN/m² in range 2, a_sq
    // 4.0 raised to the base of 5.0; the strut angle of the method is 45.
    rec->calcMode = 5;
    rec->material.code = 0;
    rec->baseShearReinforcement = 5.0;
    status[1] = SLOT_BENDING;
    for (CombinationRecord& k : cases) k = CombinationRecord{};
    set_shear(60.0, 80.0);
    cases[0].shearRhoL[0] = 0.9;
    cases[0].shearVRdc = 1.2;
    cases[0].shearArea[0] = 4.0;
    cases[0].shearRange[0] = 2;
    cases[0].leverArm = 15.5;
    ShearSlotOutcome out = store();
    const double oldRow[6] = {5.0, load.w[17], 2.0, 0.9, 1.2, 45.0};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(oldRow[k], values[21 + k]) << 21 + k;
    EXPECT_EQ(report(out),
              "   Bemessungsschnittgr\x94\xE1" "en:  q\xCE\\x\xCEr = 60.00 kN/m,  q\xCE\\y\xCEr  = 80.00 kN/m\n"
              "                             (m\xCE\\xx\xCEr = 0.00 kNm/m,  m\xCE\\yy\xCEr = 0.00 kNm/m,  "
              "m\xCE\\xy\xCEr = 0.00 kNm/m)\n"
              "   Hauptschnittgr\x94\xE1" "en:  q\xCE\\1\xCEr = 100.00 kN/m,  \xBA\xCE\\q\xCEr  = 53.13\xF8\n"
              "   Querkraftbemessung:  q\xCE\\1\xCEr = 100.00 kN/m,  z = 15.5 cm,  \xD6\xCE\\0\xCEr = 1.200 "
              "MN/m\xCE/2\xCEr,  SB = 2,  \xD6 = 0.900 MN/m\xCE/2\xCEr\n"
              "    \x88  a\xCE\\sq\xCEr = 4.00 cm\xCE/2\xCEr/m\xCE/2\xCEr\n");
    // Flag 0x4000 (section compressed): range and tau_0 are cleared.
    cases[0].status = int32_t(COMB_SHEAR_MINIMUM_GOVERNS);
    cases[0].shearTensileForce = -0.8;
    out = store();
    EXPECT_EQ(0.0, values[23]);
    EXPECT_EQ(0.0, values[25]);
    EXPECT_EQ(0, cases[0].shearRange[0]);
}

// The report after its force lines (the first `lines` lines).
std::string after_lines(const std::string& text, int lines)
{
    size_t at = 0;
    for (int i = 0; i < lines && at != std::string::npos; ++i) {
        at = text.find('\n', at);
        if (at != std::string::npos)
            ++at;
    }
    return at == std::string::npos ? std::string() : text.substr(at);
}

void set_joint(CombinationRecord& k, const std::vector<double>& joint, int32_t range)
{
    for (size_t j = 0; j < joint.size(); ++j) k.jointResults[j] = joint[j];
    k.jointRange = range;
}

TEST_F(ShearValues, ReportLinesOfTheShearCases)
{
    const int32_t SIGN = int32_t(COMB_SHEAR_STATUS_800);
    struct Case {
        const char* what;
        std::function<void(ShearValues&)> setup;
        int32_t elementKind;
        int forceLines;
        std::string expected;
    };
    const Case table[] = {
        {"joint governs over both directions, longitudinal reinforcement raised",
         [](ShearValues& t) {
             t.rec->shearJoint = 1;
             for (CombinationRecord& k : t.cases) {
                 k.status = int32_t(COMB_NO_SHEAR_WITH_LONGITUDINAL | COMB_VRDC_LONGITUDINAL_RAISED);
                 k.shearArea[0] = 1.0;
                 k.shearForce[0] = 50.0;
                 k.shearLongitudinal[0] = 4.25;
                 k.shearLongitudinal[1] = 1.0;
                 // v_Edi, v_Rdi,c, v_Rdi,max times z_j 15 cm times 0.01:
                 // 0.09, 0.06, 0.24 kN/m.
                 set_joint(k, {0.6, 0.4, 35.0, 2.0, 1.6, 15.0}, 3);
             }
         },
         0, 3,
         "   Querkraftbemessung:  Fuge: v\xCE\\Ed\xCEr = 0.09 kN/m,  v\xCE\\Rdct\xCEr = 0.06 kN/m,  z = 15.0 cm,  "
         "\xCA = 35.0\xF8,\n"
         "                        v\xCE\\Rdmax\xCEr = 0.24 kN/m,  AB = 3,  a\xCE\\sqf\xCEr = 2.00 "
         "cm\xCE/2\xCEr/m\xCE/2\xCEr,  a\xCE\\sq\xCEr = 2.00 cm\xCE/2\xCEr/m\xCE/2\xCEr\n"
         "                        Querkraftbemessung: Zugl\x84ngsbewehrung erh\x94ht (a\xCE\\s,zug\xCEr = 4.25 "
         "cm\xCE/2\xCEr/m) !\n"},
        {"per direction: remarks of direction 1, bond only across the joint of direction 2",
         [](ShearValues& t) {
             t.rec->shearInDirections = 1;
             t.rec->shearJoint = 1;
             t.set_shear(30.0, 40.0);
             CombinationRecord& d1 = t.cases[0];
             d1 = shear_values(SIGN | int32_t(COMB_SHEAR_STRUT_BY_TENSION | COMB_SHEAR_LONGITUDINAL), 30.0, 60.0,
                               250.0, 1.0, 1);
             d1.status2 = int32_t(COMB2_VMIN_GOVERNS);
             d1.shearRhoL[0] = 0.4;
             d1.strutAngle = 30.0;
             d1.jointResults[3] = 0.5;
             CombinationRecord& d2 = t.cases[2];
             d2 = shear_values(SIGN, 40.0, 80.0, 300.0, 0.5, 1);
             set_joint(d2, {1.0, 0.6, 38.0, 1.5, 2.0, 12.0}, 2);
         },
         0, 3,
         "   Querkraftbemessung f\x81r Bewehrungsrichtung ...\n"
         "   1:  v\xCE\\Ed\xCEr = 30.00 kN/m,  v\xCE\\Rdct\xCEr = 60.00 kN/m (\xCB\xCE\\l\xCEr = 4.00\x89),  "
         "z = 15.0 cm,  \xCA = 30.0\xF8,  v\xCE\\Rdmax\xCEr = 250.00 kN/m,\n"
         "       AB = 1,  a\xCE\\sqf1\xCEr = 0.50 cm\xCE/2\xCEr/m\xCE/2\xCEr,  a\xCE\\sq1\xCEr = 1.00 "
         "cm\xCE/2\xCEr/m\xCE/2\xCEr, Querschnitt \x81" "berzogen, min v\xCE\\Rdct\xCEr\n"
         "   2:  Fuge: v\xCE\\Ed\xCEr = 0.12 kN/m,  v\xCE\\Rdct\xCEr = 0.07 kN/m,  z = 12.0 cm,  \xCA = 38.0\xF8,  "
         "v\xCE\\Rdmax\xCEr = 0.24 kN/m,\n"
         "       AB = 2,  a\xCE\\sqf2\xCEr = 1.50 cm\xCE/2\xCEr/m\xCE/2\xCEr,  a\xCE\\sq2\xCEr = 1.50 "
         "cm\xCE/2\xCEr/m\xCE/2\xCEr, nur Verbundbew.\n"
         // 1.0 + 1.5; v_Rd,ct min(60 / 0.6, 0.072 / 0.8) = 0.09; v_Rd,max
         // min(250 / 0.6, 0.24 / 0.8) = 0.30; a_sqf 0.5 + 1.5.
         "    \x88  a\xCE\\sq\xCEr = a\xCE\\sq1\xCEr+a\xCE\\sq2\xCEr = 2.50 cm\xCE/2\xCEr/m\xCE/2\xCEr,  "
         "\xBA\xCE\\q\xCEr = 53.13\xF8,  v\xCE\\Rdct\xCEr = 0.09 kN/m,  v\xCE\\Rdmax\xCEr = 0.30 kN/m,  "
         "a\xCE\\sqf\xCEr = 2.00 cm\xCE/2\xCEr/m\xCE/2\xCEr\n"},
        {"joint of direction 2 governs, bond only on the first case alone: no remark",
         [](ShearValues& t) {
             t.rec->shearInDirections = 1;
             t.rec->shearJoint = 1;
             t.set_shear(30.0, 40.0);
             t.cases[0] = shear_values(SIGN | int32_t(COMB_SHEAR_MINIMUM_GOVERNS), 30.0, 60.0, 250.0, 1.0, 1);
             t.cases[2] = shear_values(int32_t(COMB_SHEAR_MINIMUM_GOVERNS), 40.0, 80.0, 300.0, 0.5, 1);
             set_joint(t.cases[2], {1.0, 0.6, 38.0, 1.5, 2.0, 12.0}, 2);
         },
         0, 7,
         "       AB = 2,  a\xCE\\sqf2\xCEr = 1.50 cm\xCE/2\xCEr/m\xCE/2\xCEr,  a\xCE\\sq2\xCEr = 1.50 "
         "cm\xCE/2\xCEr/m\xCE/2\xCEr\n"
         "    \x88  a\xCE\\sq\xCEr = a\xCE\\sq1\xCEr+a\xCE\\sq2\xCEr = 2.50 cm\xCE/2\xCEr/m\xCE/2\xCEr,  "
         "\xBA\xCE\\q\xCEr = 53.13\xF8,  v\xCE\\Rdct\xCEr = 0.09 kN/m,  v\xCE\\Rdmax\xCEr = 0.30 kN/m,  "
         "a\xCE\\sqf\xCEr = 1.50 cm\xCE/2\xCEr/m\xCE/2\xCEr\n"},
        {"joint not determinable with its strut below the limit",
         [](ShearValues& t) {
             t.rec->shearJoint = 1;
             t.cases[0] = shear_values(0, 50.0, 60.0, 250.0, 1.0, 1);
             t.cases[0].status2 = int32_t(COMB2_JOINT_STRUT_LOW);
             set_joint(t.cases[0], {0.6, 0.4, -1.0, 2.0, 1.6, 15.0}, 3);
         },
         0, 3,
         "   Querkraftbemessung:  Fuge: v\xCE\\Ed\xCEr = 0.09 kN/m,  z = 15.0 cm,  zul cot \xCA < 1  \x88  "
         "Verfahren nicht zul\x84ssig !\n"},
        {"no shear force and no reinforcement", [](ShearValues& t) { t.cases[0] = CombinationRecord{}; }, 0, 3,
         "   Querkraftbemessung:  ???\n"},
        {"membrane without principal compression", [](ShearValues& t) { t.rec->calcMode = 6; }, 1, 2,
         "   Nachweis der Hauptdruckspannungen:    nicht erforderlich !\n"},
        {"old DIN 1045 membrane without principal compression",
         [](ShearValues& t) {
             t.rec->calcMode = 6;
             t.rec->material.code = 0;
         },
         1, 2, "   Nachweis der Hauptdruckspannungen:    \x88  nicht erforderlich !\n"},
        {"old DIN 1045 limit exceeded",
         [](ShearValues& t) {
             t.rec->material.code = 0;
             t.cases[0].status = STRUT;
             t.cases[0].shearVRdc = 1.8;
         },
         0, 3,
         "   Querkraftbemessung:  Grenzspannungen \x81" "berschritten (\xD6\xCE\\0\xCEr = 1.800 MN/m\xCE/2\xCEr) !\n"},
        {"old DIN 1045 limit exceeded in a compressed section",
         [](ShearValues& t) {
             t.rec->material.code = 0;
             t.cases[0].status = STRUT | int32_t(COMB_SHEAR_MINIMUM_GOVERNS);
             t.cases[0].shearTensileForce = 0.5;
         },
         0, 3,
         "   Querkraftbemessung:  Grenzspannungen \x81" "berschritten (\xCC\xCE/II\xCEr\xCE\\2\xCEr = 0.500 "
         "MN/m\xCE/2\xCEr) !\n"
         "   Querschnitt \x81" "berdr\x81" "ckt !\n"},
        {"old DIN 1045 compressed section with shear stress",
         [](ShearValues& t) {
             t.rec->material.code = 0;
             t.cases[0].status = int32_t(COMB_SHEAR_MINIMUM_GOVERNS);
             t.cases[0].shearRhoL[0] = 0.3;
             t.cases[0].shearVRdc = 0.7;     // cleared by the flag
             t.cases[0].shearTensileForce = -0.8;
         },
         0, 3,
         "   Querkraftbemessung:  q\xCE\\1\xCEr = 50.00 kN/m,  \xD6 = \xCC\xCE/I\xCEr\xCE\\1\xCEr = 0.000 "
         "MN/m\xCE/2\xCEr  \xF3  0.4 \xD6\xCE\\0\xCEr = 0.000\n"
         "    \x88  a\xCE\\sq\xCEr = 0.00 cm\xCE/2\xCEr/m\xCE/2\xCEr(\xCC\xCE/II\xCEr\xCE\\2\xCEr = 0.000 "
         "MN/m\xCE/2\xCEr < 2\xD6\xCE\\03\xCEr), Querschnitt \x81" "berdr\x81" "ckt !\n"},
        {"old DIN 1045 compressed section without shear stress, limit of option w1",
         [](ShearValues& t) {
             t.rec->material.code = 0;
             t.rec->shearOption1 = 1;
             t.cases[0].status = int32_t(COMB_SHEAR_MINIMUM_GOVERNS);
             t.cases[0].shearTensileForce = 0.25;
         },
         0, 3,
         "   Querkraftbemessung:  q\xCE\\1\xCEr = 50.00 kN/m,  \xCC\xCE/II\xCEr\xCE\\2\xCEr = 0.250 "
         "MN/m\xCE/2\xCEr < 0.25\xBB\xCE\\WN\xCEr, Querschnitt \x81" "berdr\x81" "ckt !\n"},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.what);
        *rec = DesignPointRecord{};
        rec->calcMode = 5;
        rec->material.code = 1;
        rec->angle2 = 90.0;
        rec->thicknessM = 0.2;
        for (CombinationRecord& k : cases) k = CombinationRecord{};
        for (double& v : values) v = 0.0;
        load = CombinationForceRow{};
        set_shear(50.0, 0.0);
        c.setup(*this);
        const ShearSlotOutcome out = store();
        EXPECT_EQ(c.expected, after_lines(report(out, c.elementKind), c.forceLines));
    }
}

TEST_F(ShearValues, OpeningLinesUnderTheHeading)
{
    rec->baseReinforcement = ElementLayerValues{1.5, 6.85, 0.0, 2.25};
    struct Case {
        const char* what;
        int32_t calcMode, code;
        bool failed;
        std::string expected;
    };
    const Case table[] = {
        {"input reinforcement: 1o, 1u, 2o, 2u", 5, 1, false,
         "   Eingangsbewehrung in cm\xCE/2\xCEr/m:  a\xCE\\s01o\xCEr = 1.50,  a\xCE\\s01u\xCEr = 6.85,  "
         "a\xCE\\s02o\xCEr = 0.00,  a\xCE\\s02u\xCEr = 2.25\n"},
        {"none for a membrane", 6, 1, false, ""},
        {"none for old DIN 1045", 5, 0, false, ""},
        {"bending failed", 5, 1, true, "     Fehler bei der Biegebemessung ... keine Schubbemessung\n\n"},
        {"bending of a membrane failed", 6, 0, true,
         "     Fehler bei der Bemessung ... kein Hauptdruckspannungsnachweis\n"},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.what);
        rec->calcMode = c.calcMode;
        rec->material.code = c.code;
        FILE* f = std::tmpfile();
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(1, Write_Shear_Opening(f, *rec, c.failed));
        EXPECT_EQ(c.expected, Stream_Text(f));
        std::fclose(f);
    }
    EXPECT_EQ(0, Write_Shear_Opening(nullptr, *rec, false));
}

TEST_F(ShearValues, ForceLinesOfShellsAndFoldedPlates)
{
    // n_x 10, n_y -20, n_xy 5, m_x 30, m_y 4, m_xy 1, v_x 30, v_y 40.
    const double f[8] = {10.0, -20.0, 5.0, 30.0, 4.0, 1.0, 30.0, 40.0};
    for (int k = 0; k < 8; ++k) forces[6 + k] = f[k];
    load.w[16] = 50.0;
    load.w[17] = 53.13;
    cases[0].shearForce[0] = 50.0;
    const ShearSlotOutcome out = store();
    EXPECT_EQ(report(out, 5).substr(0, report(out, 5).find("   Querkraft")),
              "   Bemessungsschnittgr\x94\xE1" "en:  v\xCE\\lEd\xCEr = 30.00 kN/m\n"
              "                             (n\xCE\\lEd\xCEr = 10.00 kN/m,  n\xCE\\mEd\xCEr = -20.00 kN/m,  "
              "m\xCE\\lEd\xCEr = 30.00 kNm/m,  m\xCE\\mEd\xCEr = 4.00 kNm/m)\n");
    EXPECT_EQ(report(out, 2).substr(0, report(out, 2).find("   Querkraft")),
              "   Bemessungsschnittgr\x94\xE1" "en:  v\xCE\\xEd\xCEr = 30.00 kN/m,  v\xCE\\yEd\xCEr  = 40.00 kN/m\n"
              "                             (n\xCE\\xxEd\xCEr = 10.00 kN/m,  n\xCE\\yyEd\xCEr = -20.00 kN/m,  "
              "n\xCE\\xyEd\xCEr = 5.00 kN/m,\n"
              "                              m\xCE\\xxEd\xCEr = 30.00 kNm/m,  m\xCE\\yyEd\xCEr = 4.00 kNm/m,  "
              "m\xCE\\xyEd\xCEr = 1.00 kNm/m)\n"
              "   Hauptschnittgr\x94\xE1" "en:  v\xCE\\1Ed\xCEr = 50.00 kN/m,  \xBA\xCE\\vEd\xCEr  = 53.13\xF8\n");
}

// ---- Through the driver ------------------------------------------------------------

int32_t* const g_words = Test_Point_Data().words;
float* const g_values = Test_Point_Data().values;

// What the engine saw per call, and what it writes: the bending call
// (shear switch off) gives every case the status `bendingStatus`; the shear
// call gives each case the shear fields of `shear` (by case, repeated when
// shorter) and answers `shearAnswer`.
struct EngineScript {
    int32_t bendingStatus = 0;
    std::vector<CombinationRecord> shear;
    int shearAnswer = 0;
    double shearResult0 = -1.0;     // written into the record's first shear result
    std::vector<int32_t> shearEnable;
    std::vector<int32_t> increaseLongitudinal;
    std::vector<int32_t> calcMode;
};
EngineScript g_script;

int scripted_engine(DesignPointRecord* r, int, SectionContext*, int, int)
{
    g_script.shearEnable.push_back(r->shearEnable);
    g_script.increaseLongitudinal.push_back(r->increaseLongitudinal);
    g_script.calcMode.push_back(r->calcMode);
    for (int32_t i = 0; i < r->designLoads.outCount; ++i) {
        CombinationRecord& c = r->combinations[i];
        c = CombinationRecord{};
        if (!r->shearEnable) {
            c.status = g_script.bendingStatus;
        } else if (!g_script.shear.empty()) {
            c = g_script.shear[size_t(i) % g_script.shear.size()];
        }
    }
    if (r->shearEnable) {
        r->shearResults[0] = g_script.shearResult0;
        return g_script.shearAnswer;
    }
    return 0;
}

// Shear fields of a design case.
CombinationRecord shear_case(int32_t status, double vEd, double vRdct, double vRdmax, double asq)
{
    CombinationRecord c{};
    c.status = status;
    c.shearForce[0] = vEd;
    c.shearVRdc = vRdct;
    c.shearVRdmax = vRdmax;
    c.shearArea[0] = asq;
    c.leverArm = 15.0;
    c.strutAngle = 40.0;
    c.shearRange[0] = 1;
    return c;
}

class ShearDriver : public RcTest {
protected:
    double reals[10] = {1.0, 1.0, 1.5, 1.15, 1.3, 1.0, 1.5, 1.15, 1.5, 1.15};
    int32_t ints[7] = {1, 0, 0, 0, 0, 0, 0};    // w0: shear design
    Nachweisdaten data{};
    // One slot: its status words, forces (n, m, v from index 6) and values.
    int32_t status[2] = {1, 0};
    double forces[SLOT_FORCES] = {};
    double values[SLOT_VALUES] = {};
    ResultSlot slot{};
    ResultSlotList list{};

    void SetUp() override
    {
        RcTest::SetUp();
        // The test plate of DIN 1045-1 with the shear design switched on
        // (check parameter 30), per direction (w3 = 0), and a base shear
        // reinforcement of 5.0 cm²/m².
        Use_Test_Plate_Point();
        g_words[30] = 1;
        g_values[87] = 5.0f;
        g_script = EngineScript{};
        Rcdesign_State().engineHook = scripted_engine;
        data.type_number = 31;
        data.n = 10;
        data.reals = reals;
        data.m = 7;
        data.ints = ints;
        slot.kind = -1;
        slot.status = status;
        slot.forces = forces;
        slot.values = values;
        list.count = 1;
        list.slots = &slot;
        forces[9] = 30.0;   // m_x
        forces[12] = 30.0;  // v_x
        forces[13] = 40.0;  // v_y
    }
    void TearDown() override
    {
        Reset_Result_Document_Hooks();
        RcTest::TearDown();
    }
};

TEST_F(ShearDriver, SecondCallAndTheValuesOfBothDirections)
{
    // Direction 1 needs 1.0, direction 2 1.5 cm²/m²: 2.5 in all, below the
    // base of 5.0. v_Ed of the two directions carried over gives the
    // resultant 50 kN/m.
    g_script.shear = {shear_case(0, 30.0, 60.0, 250.0, 1.0), shear_case(0, 30.0, 60.0, 250.0, 1.0),
                      shear_case(0, 40.0, 80.0, 300.0, 1.5), shear_case(0, 40.0, 80.0, 300.0, 1.5)};
    // With a concreting joint (check parameter 44) the slot is marked for it;
    // neither joint needs reinforcement here.
    g_words[44] = 1;
    EXPECT_EQ(0, Calc_Stbmrt_Nachweis(&data, 0, &list));
    ASSERT_EQ(2u, g_script.shearEnable.size());
    EXPECT_EQ(0, g_script.shearEnable[0]);
    EXPECT_EQ(1, g_script.shearEnable[1]);
    EXPECT_EQ(SLOT_BENDING | SLOT_SHEAR | SLOT_SHEAR_SEPARATE | SLOT_JOINT, status[1]);
    EXPECT_EQ(0.0, values[33]);
    EXPECT_EQ(1.0, values[27]);
    EXPECT_EQ(1.5, values[28]);
    EXPECT_EQ(5.0, values[21]);
    EXPECT_EQ(5.0, values[31]);
    EXPECT_EQ(0.0, values[32]);
    EXPECT_NEAR(50.0, values[23], 1e-9);
}

TEST_F(ShearDriver, FailuresOfTheShearPass)
{
    struct Case {
        const char* what;
        int32_t bendingStatus;
        int32_t strut;          // status of direction 1's cases in the shear call
        int shearAnswer;
        size_t calls;
        int32_t status;         // slot status word 1
        int result;
    };
    const int32_t separate = SLOT_SHEAR | SLOT_SHEAR_SEPARATE;
    const Case table[] = {
        // A strut failure in direction 1: value 21 not determinable, message.
        {"strut capacity exceeded", 0, STRUT, 0, 2, SLOT_BENDING | separate | SLOT_MSG_SHEAR, 0},
        // The bending design failed: no shear call, the slot only marked.
        {"bending failed", int32_t(COMB_NOT_DESIGNED), 0, 0, 1, SLOT_BENDING | separate | SLOT_MSG_BENDING, 0},
        // The shear call itself failed: "shear design not possible".
        {"shear call failed", 0, 0, 1, 2, SLOT_BENDING | separate | SLOT_MSG_SHEAR, 0},
        // The user cancelled in the shear call: the driver ends with it.
        {"cancelled", 0, 0, 10, 2, SLOT_BENDING, -1},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.what);
        g_script = EngineScript{};
        g_script.bendingStatus = c.bendingStatus;
        g_script.shearAnswer = c.shearAnswer;
        g_script.shear = {shear_case(c.strut, 30.0, 60.0, 250.0, 1.0), shear_case(c.strut, 30.0, 60.0, 250.0, 1.0),
                          shear_case(0, 40.0, 80.0, 300.0, 1.5), shear_case(0, 40.0, 80.0, 300.0, 1.5)};
        status[1] = 0;
        for (double& v : values) v = 0.0;
        EXPECT_EQ(c.result, Calc_Stbmrt_Nachweis(&data, 0, &list));
        EXPECT_EQ(c.calls, g_script.shearEnable.size());
        EXPECT_EQ(c.status, status[1]);
        if (c.result == 0) {
            EXPECT_EQ(-1.0, values[21]);
        }
    }
}

TEST_F(ShearDriver, RepeatWithoutTheLongitudinalIncrease)
{
    // Check parameter 43: avoid shear reinforcement by more longitudinal
    // reinforcement. A case that did so repeats the shear call without it,
    // but only when the record's first shear result asks for it.
    g_words[43] = 1;
    CombinationRecord increased = shear_case(int32_t(COMB_NO_SHEAR_WITH_LONGITUDINAL), 30.0, 60.0, 250.0, 0.0);
    g_script.shear = {increased};
    Calc_Stbmrt_Nachweis(&data, 0, &list);
    EXPECT_EQ((std::vector<int32_t>{1, 1}), g_script.increaseLongitudinal);
    g_script = EngineScript{};
    g_script.shear = {increased};
    g_script.shearResult0 = 2.0;
    status[1] = 0;
    Calc_Stbmrt_Nachweis(&data, 0, &list);
    EXPECT_EQ((std::vector<int32_t>{1, 1, 0}), g_script.increaseLongitudinal);
    EXPECT_EQ((std::vector<int32_t>{0, 1, 1}), g_script.shearEnable);
}

TEST_F(ShearDriver, PrincipalCompressionOfAMembraneOnly)
{
    // A membrane ("Scheibe") with n_y = -400 kN/m: the principal compressive
    // stress 4.0 against 16.0 MN/m² gives the utilisation 0.25.
    g_words[3] = 1;
    forces[7] = -400.0;
    forces[9] = forces[12] = forces[13] = 0.0;
    CombinationRecord membrane{};
    membrane.shearTensileForce = 4.0;
    membrane.shearVRdmax = 16.0;
    g_script.shear = {membrane};
    Calc_Stbmrt_Nachweis(&data, 0, &list);
    EXPECT_EQ((std::vector<int32_t>{6, 6}), g_script.calcMode);
    EXPECT_EQ((std::vector<int32_t>{0, 1}), g_script.shearEnable);
    EXPECT_EQ(4.0, values[23]);
    EXPECT_EQ(0.25, values[24]);
    EXPECT_EQ(SLOT_BENDING | SLOT_SHEAR, status[1]);
}

TEST_F(ShearDriver, PlateDesignedPerDirectionThroughTheEngine)
{
    // The section design itself: DIN 1045-1 plate h 20 cm, d 17 cm, C30/37,
    // stirrups and bars of B500A (the ductility class does not enter the
    // shear design), m_x 30 kNm/m, shear per direction, no minimum shear
    // reinforcement, no base shear reinforcement.
    Rcdesign_State().engineHook = nullptr;
    ints[5] = 2;        // the August 2008 edition, which has v_Rd,ct,min
    g_words[27] = 10;   // C30/37
    g_words[29] = 2;    // B500A for the shear reinforcement
    g_values[87] = 0.0f;
    forces[13] = 0.0;
    struct Case {
        const char* what;
        double vx;
        int32_t simplified, leverArmRule;
        double v21, v23, v24, v29;
    };
    // v_x 50: v_Ed 50 stays below v_Rd,ct,min = 0.035 kappa^1.5 sqrt(f_ck) d
    // with kappa = 1 + sqrt(200 / 170) = 2.08 capped at 2:
    // 0.035 x 2^1.5 x sqrt(30) x 170 = 92.2 kN/m, so a_sq = 0.
    // v_x 200 with cot theta fixed at 1.2 and z = 0.9 d limited by c_v,D
    // 1.5 cm: z = min(153, 170 - 15 - 15) = 140 mm and
    // a_sq = 10 x 200000 / (140 x 434.8 x 1.2) = 27.38 cm²/m², theta =
    // atan(1 / 1.2) = 39.81 degrees.
    const double vmin = 0.035 * std::pow(2.0, 1.5) * std::sqrt(30.0) * 170.0;
    const Case table[] = {
        {"no shear reinforcement needed", 50.0, 0, 0, 0.0, 50.0, vmin, -99.0},
        {"stirrups with a fixed strut angle", 200.0, 1, 1, 10.0 * 200000.0 / (140.0 * 500.0 / 1.15 * 1.2), 200.0,
         -99.0, std::atan(1.0 / 1.2) * 180.0 / 3.14159265358979323846},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.what);
        forces[12] = c.vx;
        g_words[63] = c.simplified;
        ints[2] = c.leverArmRule;
        g_values[108] = 1.5f;
        status[1] = 0;
        for (double& v : values) v = 0.0;
        EXPECT_EQ(0, Calc_Stbmrt_Nachweis(&data, 0, &list));
        EXPECT_EQ(SLOT_BENDING | SLOT_SHEAR | SLOT_SHEAR_SEPARATE, status[1]);
        // The closing step rounds value 21 up to a step of 0.002 cm²/m².
        EXPECT_NEAR(c.v21, values[21], 0.002);
        EXPECT_NEAR(c.v23, values[23], 1e-9);
        if (c.v24 > 0.0) {
            EXPECT_NEAR(c.v24, values[24], 0.01);
        }
        if (c.v29 > 0.0) {
            EXPECT_NEAR(c.v29, values[29], 1e-6);
        }
        EXPECT_EQ(0.0, values[31]);
    }
    EXPECT_NEAR(27.38, values[21], 0.005);
    EXPECT_NEAR(39.81, values[29], 0.005);
}

} // namespace
