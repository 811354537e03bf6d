// Report lines of the bending design of a slot.
#include "rcdesign/bendingreport.h"

#include <memory>
#include <string>

#include "rcdesign/designpoint.h"
#include "rcdesign/tests/rctest.h"
#include "rcdesign/tests/streamtext.h"

// A plate of DIN 1045-1 (h 20 cm, d 17 cm, C30/37, B500B) with one
// combination m_x = 50 kNm/m, by hand: mu = 0.05 / (0.17² * 17.0) = 0.1018,
// parabola-rectangle block 0.8095 xi - 0.3368 xi² = mu gives xi = 0.1331,
// concrete -3.50, steel 3.5 (1 - xi) / xi = 22.80, bottom face 27.44 per
// mille; the steel stress on the rising branch 454.4 MN/m² gives
// a_s = 0.8095 xi * 1700 * 17.0 / 454.4 = 6.85 cm²/m, ratio 0.34 %.
class BendingReportTest : public RcTest {
protected:
    // make_unique value-initialises the record, so fields that SetUp leaves alone are zero.
    std::unique_ptr<DesignPointRecord> rec = std::make_unique<DesignPointRecord>();
    ConcreteLayer concrete{};
    SteelLayer steel{};
    // Room for the eight cases of a shell; the plate tests use the first four only.
    CombinationRecord cases[8] = {};
    DesignForceRow rows[8] = {};
    CombinationForceRow load{};
    double values[34] = {};
    BendingReport report{};
    FILE* f = nullptr;

    void SetUp() override
    {
        RcTest::SetUp();
        DesignPointRecord& r = *rec;
        r.calcMode = 5;
        r.transformMethod = 0;
        r.maxRatio = 8.0;
        r.material.code = 1;
        r.material.gammaC = 1.5;
        r.material.gammaS = 1.15;
        // f_cd = 0.85 * 30 / 1.5, f_yd = 500 / 1.15
        concrete.fcd = 17.0;
        // 500 / 1.15 = 434.78, which the report prints as 434.8.
        steel.fyd = 500.0 / 1.15;
        // The record refers to the fixture's own layers, so a test can change them after SetUp and
        // the report sees the change.
        r.material.concrete = &concrete;
        r.material.steel = &steel;
        // In a case row w[1] is the normal force and w[2] the moment.
        rows[0].w[2] = 50.0;   // case 0: bottom of direction 1 in tension
        cases[0].area[0] = 6.85;
        cases[0].strainMin = -3.5;
        cases[0].steelStrainMax = 22.80;
        cases[0].strainMax = 27.44;
        values[2] = values[15] = 6.85;
        // The ratio in percent: 6.85 cm²/m over a depth of 0.2 m is 6.85 * 0.01 / 0.2 = 0.3425,
        // printed as 0.34%.
        values[4] = 6.85 * 0.01 / 0.2;
        // The report structure mostly holds pointers into the fixture. Tests therefore edit cases,
        // rows or the record directly, without setting these pointers again.
        report.record = &r;
        report.values = values;
        report.forces[3] = 50.0;
        report.load = &load;
        load.w[13] = 50.0;
        report.cases = cases;
        report.rows = rows;
        // Four cases belong to the plate, two faces in two directions; the shell test raises the
        // count to eight.
        report.caseCount = 4;
        report.elementKind = 0;
        f = std::tmpfile();
        ASSERT_NE(f, nullptr);
    }
    // Closes the temporary file before the base fixture cleans up; tmpfile deletes the file on
    // closing.
    void TearDown() override
    {
        std::fclose(f);
        RcTest::TearDown();
    }
};

TEST_F(BendingReportTest, PlateReportByteForByte)
{
    ASSERT_EQ(Write_Bending_Report(f, report), 1);
    // Compares raw bytes. Some literals are split after a hex escape, as in "\xE1" "en", because
    // the following e would otherwise be read as a further hex digit.
    EXPECT_EQ(Stream_Text(f),
              "   Bemessungsschnittgr\x94\xE1" "en:  m\xCE\\xxEd\xCEr = 50.00 kNm/m,  m\xCE\\yyEd\xCEr = 0.00 kNm/m,  "
              "m\xCE\\xyEd\xCEr = 0.00 kNm/m\n"
              "   " "                          (v\xCE\\xEd\xCEr = 0.00 kN/m,  v\xCE\\yEd\xCEr  = 0.00 kN/m)\n"
              "   Hauptschnittgr\x94\xE1" "en:  m\xCE\\1Ed\xCEr = 50.00 kN/m,  m\xCE\\2Ed\xCEr = 0.00 kN/m,  "
              "\xBA\xCE\\mEd\xCEr = 0.00\xF8,\n"
              "   Materialsicherheitsbeiwerte:  \xC0\xCE\\c\xCEr = 1.50,  \xC0\xCE\\s\xCEr = 1.15  "
              "(st\x84ndige/vor\x81" "bergehende Bemessungssituation)\n"
              "   Bemessungsfestigkeiten:  Beton f\xCE\\cd\xCEr = 17.0 MN/m\xCE/2\xCEr,  Betonstahl f\xCE\\yd\xCEr = "
              "434.8 MN/m\xCE/2\xCEr\n"
              "   Biegebemessung f\x81r Bewehrungsrichtung ...\n"
              "   1u: m = 50.00 kNm/m  \x88  a\xCE\\sbo\xCEr = 0.00 cm\xCE/2\xCEr/m,  a\xCE\\sbu\xCEr = 6.85 "
              "cm\xCE/2\xCEr/m\n"
              "       Dehnungen: \xBE\xCE\\c2u\xCEr = -3.50\x89,  \xBE\xCE\\s1u\xCEr = 22.80\x89,  \xBE\xCE\\c1u\xCEr = "
              "27.44\x89\n"
              "    \x88  a\xCE\\sb1o\xCEr = 0.00 cm\xCE/2\xCEr/m,  a\xCE\\sb1u\xCEr = 6.85 cm\xCE/2\xCEr/m,  "
              "a\xCE\\sb2o\xCEr = 0.00 cm\xCE/2\xCEr/m,  a\xCE\\sb2u\xCEr = 0.00 cm\xCE/2\xCEr/m\n"
              "   einschl. Grundbewehrung in cm\xCE/2\xCEr/m:  a\xCE\\s1o\xCEr = 0.00,  a\xCE\\s1u\xCEr = 6.85,  "
              "a\xCE\\s2o\xCEr = 0.00,  a\xCE\\s2u\xCEr = 0.00\n"
              "   Bewehrungsgrad:  \xCB\xCE\\s\xCEr = 0.34%\n");
}

TEST_F(BendingReportTest, CaseLinesOnlyAboveTheForceTolerance)
{
    // Case 1 (line "1o") with n = m = 0.0005 writes nothing, with m = 0.0015 a line.
    struct Case {
        // The normal force stays at 0.0005 in both rows, so the moment alone decides; the negative
        // value shows that its magnitude counts, not its sign.
        double m;
        bool line;
    } table[] = {{0.0005, false}, {-0.0015, true}};
    for (const Case& c : table) {
        // Reopening with w+ empties the temporary file, so the text read back belongs to this pass
        // only.
        std::freopen(nullptr, "w+", f);
        rows[1].w[1] = 0.0005;
        rows[1].w[2] = c.m;
        ASSERT_EQ(Write_Bending_Report(f, report), 1);
        EXPECT_EQ(Stream_Text(f).find("   1o: ") != std::string::npos, c.line);
    }
}

TEST_F(BendingReportTest, FailedCaseEndsTheReportWithItsAbortLines)
{
    struct Case {
        // The status is a bit set. The second row combines two bits and expects one abort line for
        // each; the limit of 8.0% in its text comes from maxRatio of the record.
        int32_t status;
        const char* lines;
    } table[] = {
        {0x40, "   Abbruch der Biegebemessung:  Bruchdehnungszustand nicht ermittelbar !\n"},
        {0x800 | 0x8,
         "   Abbruch der Biegebemessung:  Iterationsgrenze erreicht !\n"
         "   Abbruch der Biegebemessung:  Gesamtbewehrungsgrad (max \xCB\xCE\\0\xCEr = 8.0%) \x81" "berschritten !\n"},
        {0x200, ""},   // load factor low: the report ends without a line of its own
    };
    for (const Case& c : table) {
        std::freopen(nullptr, "w+", f);
        // Case 2 has no forces of its own, yet its status ends the report, and the line of case 0
        // is not written either.
        cases[2].status = c.status;
        ASSERT_EQ(Write_Bending_Report(f, report), 1);
        const std::string text = Stream_Text(f);
        const size_t at = text.find("   Bemessungsfestigkeiten:");
        ASSERT_NE(at, std::string::npos);
        // Takes everything after the strength line to the end of the text, so any further line
        // fails the comparison. For 0x200 nothing may follow, not even the heading of the bending
        // design.
        EXPECT_EQ(text.substr(text.find('\n', at) + 1), c.lines);
    }
}

TEST_F(BendingReportTest, MinimumReinforcementReplacesTheStrainLine)
{
    // A requested minimum reinforcement together with the status bit of the case selects the line;
    // the two bits stand for plate and wall.
    rec->minReinforcement = 1.0;
    struct Case {
        int32_t status;
        const char* line;
    } table[] = {
        {0x4, "       Mindestbewehrung (Platte) ma\xE1gebend !\n"},
        {0x200000, "       Mindestbewehrung (Wand) ma\xE1gebend !\n"},
    };
    for (const Case& c : table) {
        std::freopen(nullptr, "w+", f);
        cases[0].status = c.status;
        ASSERT_EQ(Write_Bending_Report(f, report), 1);
        const std::string text = Stream_Text(f);
        // The searched text joins the end of the area line, the new line and the start of the
        // result line. This fixes the position of the line and shows that these bits do not abort
        // the report.
        EXPECT_NE(text.find(std::string("cm\xCE/2\xCEr/m\n") + c.line + "    \x88"), std::string::npos) << text;
        EXPECT_EQ(text.find("Dehnungen"), std::string::npos);
    }
}

TEST_F(BendingReportTest, OldCodeShellAndAccidentalSituation)
{
    // Old DIN 1045: no suffix, q for the shear forces, the safety factor of
    // the case, the ratio symbol 0xC6, no material lines.
    rec->material.code = 0;
    // For this code the safety factor is printed with the case, so it is taken from the case and
    // not from the material.
    cases[0].gamma = 1.75;
    ASSERT_EQ(Write_Bending_Report(f, report), 1);
    std::string text = Stream_Text(f);
    EXPECT_NE(text.find("(q\xCE\\x\xCEr = 0.00 kN/m,  q\xCE\\y\xCEr  = 0.00 kN/m)\n"), std::string::npos);
    // The search spans the line break, so the factor must end the area line and the strain line
    // must follow directly.
    EXPECT_NE(text.find("cm\xCE/2\xCEr/m,  \xC0\xCE\\b\xCEr = 1.75\n       Dehnungen: \xBE\xCE\\b1u\xCEr"),
              std::string::npos);
    EXPECT_NE(text.find("Bewehrungsgrad:  \xC6"), std::string::npos);
    EXPECT_EQ(text.find("Materialsicherheitsbeiwerte"), std::string::npos);

    // Shell, eight cases, accidental situation: the first direction's bottom
    // line shows cases 0 and 1 (the second as continuation).
    std::freopen(nullptr, "w+", f);
    rec->material.code = 1;
    // This element kind uses the direction letters l and m, prints normal forces and has no line
    // of principal forces: in the text searched below the material line comes right after the
    // shear force.
    report.elementKind = 5;
    report.caseCount = 8;
    report.situation = 1;
    report.forces[0] = 10.0;
    rows[1].w[1] = 5.0;
    rows[1].w[2] = 20.0;
    cases[1].area[0] = 2.5;
    ASSERT_EQ(Write_Bending_Report(f, report), 1);
    text = Stream_Text(f);
    EXPECT_NE(text.find("   Bemessungsschnittgr\x94\xE1" "en:  n\xCE\\lEd\xCEr = 10.00 kN/m,  n\xCE\\mEd\xCEr = 0.00 kN/m,"
                        "  m\xCE\\lEd\xCEr = 50.00 kNm/m,  m\xCE\\mEd\xCEr = 0.00 kNm/m\n"
                        "   " "                          (v\xCE\\lEd\xCEr = 0.00 kN/m)\n"
                        "   Materialsicherheitsbeiwerte:"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("au\xE1" "ergew\x94hnliche Bemessungssituation"), std::string::npos);
    // With normal forces in play n is printed even when it is zero, unlike in the plate report.
    EXPECT_NE(text.find("   1u: n = 0.00 kN/m,  m = 50.00 kNm/m  \x88"), std::string::npos);
    // The continuation line has blanks in place of 1u, and its 2.50 comes from area[0], the bottom
    // face, of case 1.
    EXPECT_NE(text.find("       n = 5.00 kN/m,  m = 20.00 kNm/m  \x88  a\xCE\\sbo\xCEr = 0.00 cm\xCE/2\xCEr/m,  "
                        "a\xCE\\sbu\xCEr = 2.50 cm\xCE/2\xCEr/m\n"),
              std::string::npos)
        << text;
}

TEST_F(BendingReportTest, UnreinforcedDesignAndMissingInput)
{
    // Without reinforcement the case line stops after its force, and a verdict replaces the areas.
    report.unreinforced = 1;
    ASSERT_EQ(Write_Bending_Report(f, report), 1);
    const std::string text = Stream_Text(f);
    EXPECT_NE(text.find("   Nachweis f\x81r unbewehrten Beton\n"), std::string::npos);
    EXPECT_NE(text.find("   1u: m = 50.00 kNm/m\n"), std::string::npos);
    EXPECT_NE(text.find("    \x88  Nachweis erf\x81llt !\n"), std::string::npos);
    EXPECT_EQ(text.find("a\xCE\\sb1o"), std::string::npos);

    // A null stream is refused with 0, and so is a case count of three, which fits neither the
    // four plate nor the eight shell cases.
    EXPECT_EQ(Write_Bending_Report(nullptr, report), 0);
    report.caseCount = 3;
    EXPECT_EQ(Write_Bending_Report(f, report), 0);
}
