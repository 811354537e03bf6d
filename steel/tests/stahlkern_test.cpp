// Steel check core: shell-section stresses against hand calculations (n/t,
// 6m/t², 1.5q/t, Mohr's circle, von Mises through the thickness), the
// utilisation rule, the whole elastic check of a section record, the section
// flags of a check, the grade values by norm and the two report lines,
// compared byte for byte.
#include "analysis/tests/frame_testutil.h"
#include "base/projfile.h"
#include "design/checkmodel.h"
#include "designrun/dochooks.h"
#include "designrun/nwdpfile.h"
#include "designrun/stahlservices.h"
#include "designrun/tests/streamtext.h"
#include "platform/plat_test.h"
#include "steel/stahlbericht.h"
#include "steel/tests/punktdaten.h"
#include "steel/stahlkern.h"
#include "steel/stguete.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Takes the forces by value so that a test can pass a braced list straight into the call. It
// checks the return code with EXPECT rather than ASSERT, because ASSERT needs a function returning
// void and this one returns the stresses.
SchalenSpannungen spannungen(SchalenSchnittgroessen f, double t)
{
    SchalenSpannungen s = {};
    EXPECT_EQ(Calc_Schalenquerschnitt_Spannungen(&f, &s, t), 1);
    return s;
}

// One row of the table below, filled by position, so a new field must go in at the same place in
// each row. Thickness is in cm, forces in kN/m, moments in kNm/m and stresses in MN/m^2. A
// position is -1 at the top face, 0 at mid-plane and 1 at the bottom face.
struct SpannungsFall {
    const char* name;
    // The rows set n_l, n_m and n_lm as entries 0 to 2, q_l as entry 3 and m_l as entry 5. A
    // positive m_l compresses the top face and stretches the bottom one.
    SchalenSchnittgroessen f;
    double t;
    // expected: top ll, bottom ll, #16 max1 and position, #17 min2 and
    // position, #18 shear and position, #19 von Mises and position, #20 and position
    double oben_ll, unten_ll, max1, lage_max1, min2, lage_min2, schub, lage_schub, vm, lage_vm, mg, lage_mg;
};

TEST(SteelCore, StressesOfHandCalculations)
{
    const double wurzel300 = std::sqrt(300.0);   // von Mises of sigma 1 = 10, sigma 2 = -10
    const SpannungsFall cases[] = {
        // m = 1 kNm/m on 1 cm: 6 * 1 / 0.01^2 kN/m^2 = 60 MN/m^2; Mohr radius 30 at both faces
        {"bending", {0, 0, 0, 0, 0, 1.0, 0, 0}, 1.0, -60, 60, 60, 1, -60, -1, 30, 1, 60, 1, 60, -1},
        // n = 100 kN/m, m = 0.5 kNm/m on 1 cm: 10 -/+ 30
        {"normal force and bending", {100, 0, 0, 0, 0, 0.5, 0, 0}, 1.0, -20, 40, 40, 1, -20, -1, 20, 1, 40, 1, 40, 1},
        // t = 0: everything 0, ties go to the bottom face, shear stays at mid-plane
        {"no thickness", {100, 50, 0, 10, 0, 1.0, 0, 0}, 0.0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 1, 0, 1},
        // n_l = 100, n_m = -100 on 1 cm: sigma 1 = 10, sigma 2 = -10 at both faces
        {"tension and compression", {100, -100, 0, 0, 0, 0, 0, 0}, 1.0, 10, 10, 10, 1, -10, 1, 10, 1, wurzel300, 1,
         10, 1},
        // q_l = 10 kN/m on 1 cm: 1.5 * 10 / 0.01 kN/m^2 = 1.5 MN/m^2 at mid-plane,
        // where von Mises is sqrt(3) * 1.5 (the faces carry no stress)
        {"transverse shear", {0, 0, 0, 10, 0, 0, 0, 0}, 1.0, 0, 0, 0, 1, 0, 1, 1.5, 0, 1.5 * std::sqrt(3.0), 0, 0,
         1},
        // n_l = 100, q_l = 10: faces v = 10, mid-plane sqrt(100 + 3 * 2.25) = 10.33
        {"normal force and transverse shear", {100, 0, 0, 10, 0, 0, 0, 0}, 1.0, 10, 10, 10, 1, 0, 1, 5, 1,
         std::sqrt(106.75), 0, 10, 1},
    };
    for (const SpannungsFall& c : cases) {
        SCOPED_TRACE(c.name);
        const SchalenSpannungen s = spannungen(c.f, c.t);
        EXPECT_NEAR(s.s[SP_LL_O], c.oben_ll, 1e-9);
        EXPECT_NEAR(s.s[SP_LL_U], c.unten_ll, 1e-9);
        EXPECT_NEAR(s.s[SP_MAX_1], c.max1, 1e-9);
        EXPECT_EQ(s.s[SP_LAGE_MAX_1], c.lage_max1);
        EXPECT_NEAR(s.s[SP_MIN_2], c.min2, 1e-9);
        EXPECT_EQ(s.s[SP_LAGE_MIN_2], c.lage_min2);
        // The in-plane Mohr radius at the faces competes with the transverse shear at mid-plane,
        // and the two are not combined. In the last row the radius 10 / 2 = 5 at the bottom face
        // beats 1.5 at mid-plane, so 5 at position 1 is expected.
        EXPECT_NEAR(s.s[SP_SCHUB], c.schub, 1e-9);
        EXPECT_EQ(s.s[SP_LAGE_SCHUB], c.lage_schub);
        EXPECT_NEAR(s.s[SP_VERGLEICH], c.vm, 1e-9);
        // This position gets a tolerance, while the others must match exactly. It can be mid-plane
        // even when the faces carry stress: in the last row 10.33 at 0 beats 10 at the faces.
        EXPECT_NEAR(s.s[SP_LAGE_VERGLEICH], c.lage_vm, 1e-12);
        // The expected value is the larger magnitude of max1 and min2. On a tie the position comes
        // from min2: pure bending gives 60 and -60, and position -1 is expected, not 1.
        EXPECT_NEAR(s.s[SP_MASSGEBEND], c.mg, 1e-9);
        EXPECT_EQ(s.s[SP_LAGE_MASSGEBEND], c.lage_mg);
    }
}

TEST(SteelCore, PrincipalStressesOfPureInPlaneShear)
{
    // n_lm = 50 kN/m on 1 cm: tau = 5 MN/m^2; principal directions at 45 degrees,
    // sigma 1/2 = +/-5, von Mises sqrt(3) * 5.
    const SchalenSpannungen s = spannungen({0, 0, 50, 0, 0, 0, 0, 0}, 1.0);
    // Both faces use the same layout counted from their ll entry: offset 2 is the in-plane shear
    // stress, 3 and 4 the principal stresses, 5 the Mohr radius and 6 the principal angle in
    // degrees. Reordering the SP_ indices breaks these offsets.
    for (int first : {SP_LL_O, SP_LL_U}) {
        EXPECT_NEAR(s.s[first + 2], 5.0, 1e-12);
        EXPECT_NEAR(s.s[first + 3], 5.0, 1e-12);
        EXPECT_NEAR(s.s[first + 4], -5.0, 1e-12);
        EXPECT_NEAR(s.s[first + 5], 5.0, 1e-12);
        EXPECT_NEAR(s.s[first + 6], 45.0, 1e-12);
    }
    EXPECT_NEAR(s.s[SP_VERGLEICH], 5.0 * std::sqrt(3.0), 1e-12);
    // sigma_ll = 20, sigma_lm = 10 (n_l = 200, n_lm = 100): tan 2 phi = 1, phi = 22.5
    const SchalenSpannungen t = spannungen({200, 0, 100, 0, 0, 0, 0, 0}, 1.0);
    EXPECT_NEAR(t.s[SP_WINKEL_O], 22.5, 1e-12);
    // The circle has its centre at 20 / 2 = 10 and the radius sqrt(10^2 + 10^2) = 14.14, which
    // gives sigma 1 = 24.14.
    EXPECT_NEAR(t.s[SP_1_O], 10.0 + std::sqrt(200.0), 1e-12);
}

TEST(SteelCore, UtilisationRule)
{
    // The stresses are set by hand, each with its own position, so that the rule is tested apart
    // from the stress calculation and the reported position shows which stress governed.
    SchalenSpannungen s = {};
    s.s[SP_MIN_2] = -100;
    s.s[SP_LAGE_MIN_2] = -1;
    s.s[SP_MAX_1] = 50;
    s.s[SP_LAGE_MAX_1] = 1;
    s.s[SP_SCHUB] = 60;
    s.s[SP_LAGE_SCHUB] = 0;
    s.s[SP_VERGLEICH] = 120;
    s.s[SP_LAGE_VERGLEICH] = 1;
    // Strengths for compression, tension, shear and von Mises in this order. The full ratios are
    // therefore 100 / 200 = 0.5, 50 / 200 = 0.25, 60 / 100 = 0.6 and 120 / 150 = 0.8.
    const StahlBemessungswerte l = {200, 200, 100, 150};
    struct Fall {
        // Bit 0x4 asks for compression and tension together, 0x100 for compression alone, 0x200
        // for tension alone, 0x8 for shear and 0x10 for von Mises. A ratio not asked for is 0 and
        // does not count in u.
        int32_t options;
        // u is the largest requested ratio and lage the position of its stress, while druck_zug is
        // the larger of compression and tension only. With 0x1C von Mises governs with 0.8 at
        // position 1, and druck_zug remains 0.5.
        double druck, zug, schub, vergleich, u, druck_zug, lage;
    } cases[] = {
        {0x4, 0.5, 0.25, 0, 0, 0.5, 0.5, -1},
        {0x100, 0.5, 0, 0, 0, 0.5, 0.5, -1},
        {0x200, 0, 0.25, 0, 0, 0.25, 0.25, 1},
        {0x8, 0, 0, 0.6, 0, 0.6, 0, 0},
        {0x1C, 0.5, 0.25, 0.6, 0.8, 0.8, 0.5, 1},
        {0, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const Fall& c : cases) {
        SCOPED_TRACE(c.options);
        SchalenAusnutzung r = {};
        ASSERT_EQ(Calc_Elastische_Ausnutzung(&c.options, &l, &s, &r), 1);
        EXPECT_DOUBLE_EQ(r.druck, c.druck);
        EXPECT_DOUBLE_EQ(r.zug, c.zug);
        EXPECT_DOUBLE_EQ(r.schub, c.schub);
        EXPECT_DOUBLE_EQ(r.vergleich, c.vergleich);
        EXPECT_DOUBLE_EQ(r.u, c.u);
        EXPECT_DOUBLE_EQ(r.druck_zug, c.druck_zug);
        EXPECT_EQ(r.lage, c.lage);
    }
    // A strength of 0 gives no ratio; null arguments give 0.
    const StahlBemessungswerte null_limits = {};
    const int32_t all = 0x1C;
    SchalenAusnutzung r = {};
    EXPECT_EQ(Calc_Elastische_Ausnutzung(&all, &null_limits, &s, &r), 1);
    EXPECT_EQ(r.u, 0.0);
    EXPECT_EQ(Calc_Elastische_Ausnutzung(nullptr, &l, &s, &r), 0);
    EXPECT_EQ(Calc_Elastische_Ausnutzung(&all, &l, nullptr, &r), 0);
    const SchalenSchnittgroessen f = {};
    SchalenSpannungen out = {};
    EXPECT_EQ(Calc_Plastische_Ausnutzung(nullptr, &f, &out), 0);
}

TEST(SteelCore, ElasticCheckOfASectionRecord)
{
    // t = 1 cm, n_l = 100 kN/m, m_l = 1 kNm/m: membrane 10, bending 60 MN/m^2.
    // Top: sigma_ll = -50 (sigma 1 = 0, sigma 2 = -50, phi = 90 degrees),
    // bottom: +70 (Mohr radius 35). S235 at 10 mm, gamma 1: 235, shear
    // 235 / sqrt(3) = 135.677.
    const Schalenquerschnitt q = {0, 1.0, 0x1C, STAHLGUETE_EN1993 | 0, 1.0};
    const SchalenSchnittgroessen f = {100, 0, 0, 0, 0, 1.0, 0, 0};
    SchalenSpannungen s = {};
    SchalenAusnutzung r = {};
    // One call gives both results: the stresses in s and, in r, their ratios to the strengths that
    // follow from the grade, the thickness and gamma of the record.
    ASSERT_EQ(Calc_Elastischer_Schalennachweis(&q, &f, &s, &r), 1);
    EXPECT_NEAR(s.s[SP_LL_O], -50.0, 1e-9);
    EXPECT_NEAR(s.s[SP_1_O], 0.0, 1e-9);
    EXPECT_NEAR(s.s[SP_2_O], -50.0, 1e-9);
    // Under pure compression along l the larger principal stress is the 0 across it, so its
    // direction is turned by 90 degrees from l.
    EXPECT_NEAR(s.s[SP_WINKEL_O], 90.0, 1e-9);
    EXPECT_NEAR(s.s[SP_LL_U], 70.0, 1e-9);
    // The Mohr radius is 50 / 2 = 25 at the top and 70 / 2 = 35 at the bottom, so the bottom face
    // governs.
    EXPECT_NEAR(s.s[SP_SCHUB], 35.0, 1e-9);
    EXPECT_EQ(s.s[SP_LAGE_SCHUB], 1.0);
    EXPECT_NEAR(s.s[SP_VERGLEICH], 70.0, 1e-9);
    EXPECT_EQ(s.s[SP_LAGE_VERGLEICH], 1.0);
    EXPECT_NEAR(r.druck, 50.0 / 235.0, 1e-12);                       // 0.21277
    EXPECT_NEAR(r.zug, 70.0 / 235.0, 1e-12);                         // 0.29787
    EXPECT_NEAR(r.schub, 35.0 / (235.0 / std::sqrt(3.0)), 1e-12);    // 0.25797
    EXPECT_NEAR(r.vergleich, 70.0 / 235.0, 1e-12);                   // 0.29787
    EXPECT_NEAR(r.u, 0.29787, 5e-6);
    EXPECT_EQ(r.lage, 1.0);   // tension; von Mises ties and does not replace it
    EXPECT_NEAR(r.druck_zug, 70.0 / 235.0, 1e-12);

    // A grade that resolves to none fails the check; null arguments fail at once.
    Schalenquerschnitt unbekannt = q;
    unbekannt.guete = STAHLGUETE_EN1993 | 44;
    SchalenAusnutzung leer = {};
    EXPECT_EQ(Calc_Elastischer_Schalennachweis(&unbekannt, &f, &s, &leer), 0);
    // An unloaded section also has a utilisation of 0, so a caller must look at the return value
    // to tell a failed check from one without stress.
    EXPECT_EQ(leer.u, 0.0);
    EXPECT_EQ(Calc_Elastischer_Schalennachweis(nullptr, &f, &s, &r), 0);
    EXPECT_EQ(Calc_Elastischer_Schalennachweis(&q, nullptr, &s, &r), 0);
    EXPECT_EQ(Calc_Elastischer_Schalennachweis(&q, &f, nullptr, &r), 0);
    EXPECT_EQ(Calc_Elastischer_Schalennachweis(&q, &f, &s, nullptr), 0);
}

TEST(SteelCore, GradeValuesByTheNormOfTheFlags)
{
    // The low 16 bits of the low word choose the norm: 0 is DIN 18800, 1 is EN 1993 and 2 is EN
    // 1999. The higher bits are set here to show that they do not disturb the choice.
    const QuerschnittFlags din = {0x10000, 0}, en = {0x30001, 0}, alu = {0x2, 0x10000};
    EXPECT_EQ(Get_Querschnitt_Guete_Id(nullptr, 7), 0x10007);
    EXPECT_EQ(Get_Querschnitt_Guete_Id(&en, 7), 0x10007);
    EXPECT_EQ(Get_Querschnitt_Guete_Id(&din, 7), 7);
    EXPECT_EQ(Get_Querschnitt_Guete_Id(&alu, 42), 42);
    // The norm bits already in a grade number are dropped and set anew from the flags, so 0x30007
    // becomes plain 7 under DIN 18800.
    EXPECT_EQ(Get_Querschnitt_Guete_Id(&din, 0x30007), 7);

    // Without flags the strength is 235 although index 7 is S355, whereas the id above still takes
    // the EN 1993 mark. The two functions treat missing flags differently.
    EXPECT_EQ(Get_Querschnitt_fy(nullptr, 7, 10.0), 235.0);
    EXPECT_EQ(Get_Querschnitt_fy(&din, 7, 10.0), 360.0);
    EXPECT_EQ(Get_Querschnitt_fy(&en, 0x10000, 50.0), 215.0);
    EXPECT_EQ(Get_Querschnitt_fy(&alu, 42, 50.0), 260.0);   // thickness not used

    double g = 0.0;
    // Index 42 is an aluminium grade only under the aluminium flags. Without flags the same index
    // gives the steel moduli.
    EXPECT_EQ(Get_Querschnitt_Moduli(nullptr, 42, &g), 210000.0);
    EXPECT_EQ(g, 81000.0);
    EXPECT_EQ(Get_Querschnitt_Moduli(&alu, 42, &g), 70000.0);
    EXPECT_EQ(g, 27000.0);
    EXPECT_EQ(Get_Querschnitt_Moduli(&en, 0x10007, &g), 210000.0);
    EXPECT_EQ(g, 81000.0);
    // The shear modulus is an optional output, so a null pointer is accepted.
    EXPECT_EQ(Get_Querschnitt_Moduli(&din, 7, nullptr), 210000.0);

    EXPECT_STREQ(Get_Querschnitt_Guete_Name(nullptr, 7), "?????");
    EXPECT_STREQ(Get_Querschnitt_Guete_Name(&din, 7), "S355 (St52)");
    EXPECT_STREQ(Get_Querschnitt_Guete_Name(&alu, 96), "6082 T6 (T)");
}

TEST(SteelCore, SectionFlagsOfACheck)
{
    struct Fall {
        int32_t code;
        int32_t m;
        // Each of the three integers sets one option bit when it is 1: 0x10000, 0x20000 and
        // 0x40000, so 211 with {1, 1, 1} gives 0x70001. Codes 212, 214 and 264 have the first bit
        // without any integers, and 214 also sets the high word. Codes 263 and 11 give 0 whatever
        // their integers hold.
        int32_t ints[3];
        int32_t low, high;
    } cases[] = {
        {211, 1, {1, 0, 0}, 0x10001, 0}, {211, 1, {0, 0, 0}, 0x1, 0},       {211, 3, {1, 1, 1}, 0x70001, 0},
        {212, 0, {0, 0, 0}, 0x10001, 0}, {214, 0, {0, 0, 0}, 0x10001, 0x10000}, {261, 2, {0, 1, 0}, 0x20002, 0},
        {264, 0, {0, 0, 0}, 0x10002, 0}, {263, 1, {1, 0, 0}, 0, 0},           {11, 3, {1, 1, 1}, 0, 0},
    };
    for (const Fall& c : cases) {
        SCOPED_TRACE(c.code);
        // The check data holds only a pointer, so this copy has to live as long as d is used. It
        // also gives a writable array, since c is const.
        int32_t ints[3] = {c.ints[0], c.ints[1], c.ints[2]};
        Nachweisdaten d = {};
        d.type_number = c.code;
        d.m = c.m;
        d.ints = ints;
        const QuerschnittFlags f = Get_Stahl_Querschnitt_Flags(&d);
        EXPECT_EQ(f.low, c.low);
        EXPECT_EQ(f.high, c.high);
        EXPECT_EQ(Get_Stahl_Nachweis_Flags(&d), c.low);
    }
    const QuerschnittFlags none = Get_Stahl_Querschnitt_Flags(nullptr);
    EXPECT_EQ(none.low, 0);
    EXPECT_EQ(none.high, 0);

    // Through a check: its data, or both words 0 without any.
    int32_t ints[1] = {1};
    Nachweisdaten d = {};
    d.type_number = 214;
    d.m = 1;
    d.ints = ints;
    Nachweis check = {};
    check.data = &d;
    EXPECT_EQ(Get_Stahl_Querschnitt_Flags_Of_Check(&check).high, 0x10000);
    EXPECT_EQ(Get_Stahl_Nachweis_Flags_Of_Check(&check), 0x10001);
    check.data = nullptr;
    EXPECT_EQ(Get_Stahl_Querschnitt_Flags_Of_Check(&check).low, 0);
    EXPECT_EQ(Get_Stahl_Nachweis_Flags_Of_Check(nullptr), 0);
}

// ---- Report lines ---------------------------------------------------------------

using stahltest::punkt_daten;
// Runs the print functions against a real output file in a scratch directory. The design point
// comes from a hook that serves the shared stahltest::rec and stahltest::dicke, which the tests
// change before each print.
class SteelLines : public frametest::ScratchDir {
protected:
    FILE* nwdp = nullptr;
    void SetUp() override
    {
        ScratchDir::SetUp();
        plat_test_reset();
        Reset_NWDP_State();
        Reset_Result_Document_Hooks();
        Set_Project_Prefix("ST");
        stahltest::rec[0] = 2;
        // Must come after the hook reset above, which would remove it again.
        Set_Doc_Hook<DocHook_Designpoint>(DOC_DESIGN_POINT, punkt_daten);
        nwdp = Open_NWDP_File(nullptr);
        ASSERT_NE(nwdp, nullptr);
    }
    void TearDown() override
    {
        Reset_Result_Document_Hooks();
        Reset_NWDP_State();
        ScratchDir::TearDown();
    }
    // Returns what was printed since the last call. Reopening with "w+" empties the file, so each
    // case is compared with its own line alone. The old file pointer is dead after the reset and
    // is replaced here.
    std::string take()
    {
        std::string s = all_of(nwdp);
        Reset_NWDP_State();
        nwdp = Open_NWDP_File("w+");
        return s;
    }
};

TEST_F(SteelLines, MaterialLine)
{
    struct Fall {
        int32_t kind;   // -1: no flags
        int32_t grade;
        float dicke;
        const char* text;
    } cases[] = {
        {0, 0, 1.0f, "   Material (DIN 18800):  Stahl S235JR (St37-2),  d = 10.0 mm,  f╬\\y,k╬r = 240 MN/m╬/2╬r\n"},
        {1, 0, 5.0f, "   Material (EN 1993):  Stahl S235JR (St37-2),  d = 50.0 mm,  f╬\\y,k╬r = 215 MN/m╬/2╬r\n"},
        {1, 7, 1.2f, "   Material (EN 1993):  Stahl S355,  d = 12.0 mm,  f╬\\y,k╬r = 355 MN/m╬/2╬r\n"},
        {1, 44, 1.0f, "   Material (EN 1993):  Stahl ?????,  d = 10.0 mm,  f╬\\y,k╬r = 235 MN/m╬/2╬r\n"},
        {0, 12, 30.0f, "   Material (DIN 18800):  Stahl S460 N/NL,  d = 300.0 mm,  f╬\\y,k╬r = 430 MN/m╬/2╬r\n"},
        {2, 42, 5.0f, "   Material (EN 1999):  Aluminium 6082 T6/T651 \xF3 6,  d = 50.0 mm,  f╬\\y,k╬r = 260 MN/m╬/2╬r\n"},
        {2, 97, 1.0f, "   Material (EN 1999):  Aluminium ?????,  d = 10.0 mm,  f╬\\y,k╬r = 180 MN/m╬/2╬r\n"},
        {3, 7, 1.0f, "   Material (????" "?):  Stahl S355 (St52),  d = 10.0 mm,  f╬\\y,k╬r = 360 MN/m╬/2╬r\n"},
        {-1, 7, 2.0f, "   Material (EN 1993):  Stahl ?????,  d = 20.0 mm,  f╬\\y,k╬r = 235 MN/m╬/2╬r\n"},
    };
    for (const Fall& c : cases) {
        SCOPED_TRACE(c.text);
        stahltest::rec[10] = c.grade | 0x30000;   // norm bits of the record are not read
        // The thickness is given in cm and printed in mm, and it also selects the strength: grade
        // 0 under EN 1993 gives 215 at 5 cm, not 235.
        stahltest::dicke = c.dicke;
        const QuerschnittFlags flags = {c.kind | 0x10000, 0};
        Print_Stahl_Material(c.kind < 0 ? nullptr : &flags, 0);
        EXPECT_EQ(take(), c.text);
    }
}

TEST_F(SteelLines, CheckDescriptionLine)
{
    struct Fall {
        int32_t code;
        // Code 211 reads its options from the upper 16 bits and code 11 from the lower ones. So
        // 0x14 << 16 | 0x8 under 211 lists no shear, and 0x8 | 0x4 << 16 under 11 lists shear
        // alone. A word of 0x100 keeps the heading with an empty list, while 0 drops the heading.
        int32_t option_word;
        double gamma;
        const char* text;
    } cases[] = {
        {211, 0x1C << 16, 1.0,
         "   Elastischer Nachweis (EN 1993-1-1 6.2.1(5)):  \xC0╬\\M╬r = 1.00,  Ausnutzung aus \xCC, \xD6, \xCC╬\\v╬r\n"},
        {211, 0x14 << 16 | 0x8, 1.1,
         "   Elastischer Nachweis (EN 1993-1-1 6.2.1(5)):  \xC0╬\\M╬r = 1.10,  Ausnutzung aus \xCC, \xCC╬\\v╬r\n"},
        {211, 0x4 << 16, 1.0, "   Elastischer Nachweis (EN 1993-1-1 6.2.1(5)):  \xC0╬\\M╬r = 1.00,  Ausnutzung aus \xCC\n"},
        {11, 0x8 | 0x4 << 16, 1.1, "   Elastischer Nachweis (El. 747):  \xC0╬\\M╬r = 1.10,  Ausnutzung aus \xD6\n"},
        {11, 0x100, 1.1, "   Elastischer Nachweis (El. 747):  \xC0╬\\M╬r = 1.10,  Ausnutzung aus \n"},
        {11, 0, 1.1, "   Elastischer Nachweis (El. 747):  \xC0╬\\M╬r = 1.10\n"},
    };
    for (const Fall& c : cases) {
        SCOPED_TRACE(c.text);
        stahltest::rec[11] = c.option_word;
        // The first real is the partial factor printed in the line.
        double reals[2] = {c.gamma, 0.0};
        Nachweisdaten d = {};
        d.type_number = c.code;
        d.n = 2;
        d.reals = reals;
        Print_Elastischer_Nachweis(0, &d);
        EXPECT_EQ(take(), c.text);
    }
}

TEST_F(SteelLines, NothingWithoutFileOrDesignData)
{
    Reset_Result_Document_Hooks();   // no design-point hook
    const QuerschnittFlags flags = {1, 0};
    Print_Stahl_Material(&flags, 0);
    EXPECT_EQ(take(), "");
    Set_Doc_Hook<DocHook_Designpoint>(DOC_DESIGN_POINT, punkt_daten);
    // Now the reverse case: the hook is back, but no file is open. The reset makes the old pointer
    // invalid, hence the null below.
    Reset_NWDP_State();
    nwdp = nullptr;
    Print_Stahl_Material(&flags, 0);   // no file: no crash, nothing
    EXPECT_EQ(Stahl_Fprintf(nullptr, "%d", 1), -1);
    Nachweisdaten d = {};
    Print_Elastischer_Nachweis(0, &d);
    nwdp = Open_NWDP_File("w+");
}

TEST(SteelCore, InstallFillsEverySlot)
{
    // Starting from an empty table proves that the install call sets the slots, not an earlier
    // test. The reset at the end keeps the installed functions out of later tests in the same
    // process.
    Reset_Stahl_Services();
    Install_Stahl_Services();
    const StahlServices& s = Stahl_Services();
    // The slots are compared one by one, so a slot added to the table needs its own line here.
    EXPECT_EQ(s.calc_plastische_ausnutzung, &Calc_Plastische_Ausnutzung);
    EXPECT_EQ(s.calc_elastische_ausnutzung, &Calc_Elastische_Ausnutzung);
    EXPECT_EQ(s.get_stahlguete_bemessungswerte, &Get_Stahlguete_Bemessungswerte);
    EXPECT_EQ(s.print_stahl_material, &Print_Stahl_Material);
    EXPECT_EQ(s.print_elastischer_nachweis, &Print_Elastischer_Nachweis);
    EXPECT_EQ(s.get_stahl_querschnitt_flags, &Get_Stahl_Querschnitt_Flags);
    Reset_Stahl_Services();
}

} // namespace
