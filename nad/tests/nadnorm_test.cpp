// Tests of the norm designations with their editions, the literature lists
// (with the national-annex line only for "Deutschland") and the version text
// of a program.
#include "nad/nadnorm.h"

#include <cstring>
#include <string>

#include "nad/nadrecord.h"
#include "nadtest.h"

// These tests check the texts the norm module builds: designations, literature lists and a
// program's version line. The first two depend on shared switches for the DIN 1045 edition, the
// steel generation and the fire prestandard, and the lists also depend on the active annex. State
// therefore carries over from one call to the next within a test, so the order of setters, resets
// and calls matters.
class NadNormTest : public NadTest {};

TEST_F(NadNormTest, DesignationsWithEditions)
{
    struct Case {
        int norm, edition, short_form, din_switch, steel_switch;
        const char* text;
    };
    // The edition printed follows the switches: norm 1 gives "7.01" with din_switch 1 and "8.08"
    // with 0. The short form also drops the "mit Ber.2" part. The last four rows fix the result
    // for numbers without a designation, which is an empty string and not null.
    const Case cases[] = {
        {1, 1, 0, 1, 0, "DIN 1045-1 (7.01) mit Ber.2 (6.05)"},
        {1, 1, 1, 1, 0, "DIN 1045-1 (7.01)"},
        {1, 1, 0, 0, 0, "DIN 1045-1 (8.08)"},
        {1, 0, 0, 1, 0, "DIN 1045-1"},
        {0, 1, 0, 1, 0, "DIN 1045 (7.88)"},
        {2, 1, 1, 0, 0, "DIN-Fb 102 (3.09)"},
        {2, 1, 0, 1, 0, "DIN-Fachbericht 102 (3.03)"},
        {3, 1, 1, 1, 0, "ÖN B 4700 (6.01)"},
        {4, 1, 0, 1, 0, "EN 1992-1-1 (EC 2, Hochbau, 1.11)"},
        {4, 1, 1, 1, 0, "EC 2 (1.11)"},
        {4, 0, 0, 1, 0, "EN 1992-1-1 (EC 2, Hochbau)"},
        {10, 1, 1, 1, 0, "EC 2-1-2 (12.10)"},
        {12, 1, 0, 1, 0, "EN 1993-1-1 (EC 3, Hochbau, 12.10)"},
        {13, 1, 0, 1, 1, "EN 1993-1-8 (EC 3, Anschlüsse, 04.25)"},
        {13, 1, 1, 1, 1, "EC 3-1-8 (04.25)"},
        {21, 1, 0, 1, 1, "EN 1992-2 (EC 2, Betonbrücken, 12.10)"},
        {25, 1, 0, 1, 0, "DIN 18800 (11.08)"},
        {33, 1, 1, 1, 0, "prEC 3-1-14 (9.23)"},
        {34, 1, 0, 1, 0, "EN 1992-4 (EC 2, Verankerungen, 4.19)"},
        {20, 1, 0, 1, 0, ""},
        {14, 0, 0, 1, 0, ""},
        {35, 1, 0, 1, 0, ""},
        {-1, 1, 0, 1, 0, ""},
    };
    // Both switches are set for each row because they keep their value from the previous one.
    for (const Case& c : cases) {
        Set_DIN1045_Edition(c.din_switch);
        Set_Steel_2025_Switch(c.steel_switch);
        EXPECT_STREQ(Build_Norm_Designation(c.norm, c.edition, c.short_form), c.text) << c.norm;
    }
}

TEST_F(NadNormTest, LiteratureWithTheAnnexLineOnlyForDeutschland)
{
    char* lines[6];
    // Without its file the run holds the recommended values and cites no
    // national annex.
    EXPECT_EQ(Build_Literature_List(4, lines), 3);
    // The call above already settled on the recommended values, so the state is reset to let the
    // new file be picked up.
    Reset_NAD_State();
    write("data/NAD/Deutschland.NAD", nad_annex_text(18, "Deutschland", 1, 1.5));
    EXPECT_EQ(Build_Literature_List(11, lines), 3);
    EXPECT_STREQ(lines[0], "EN 1990, Eurocode 0: Grundlagen der Tragwerksplanung;");
    EXPECT_STREQ(lines[1], "  Deutsche Fassung EN 1990:2002 + A1:2005 + A1:2005/AC:2010, Ausgabe Dezember 2010");
    EXPECT_STREQ(lines[2], "EN 1990/NA, Nationaler Anhang zur EN 1990, Ausgabe Dezember 2010");
    // The slot after the last of the three lines holds an empty string.
    EXPECT_STREQ(lines[3], "");
    EXPECT_EQ(Build_Literature_List(4, lines), 4);
    EXPECT_STREQ(lines[3], "EN 1992-1-1/NA, Nationaler Anhang zur EN 1992-1-1, Ausgabe April 2013");
    EXPECT_EQ(Build_Literature_List(1, lines), 4);
    // Norm 1 depends on the edition switch: four lines before this call, three after it.
    Set_DIN1045_Edition(0);
    EXPECT_EQ(Build_Literature_List(1, lines), 3);
    EXPECT_EQ(Build_Literature_List(6, lines), 0);
    EXPECT_EQ(Build_Literature_List(7, lines), 0);
    // Beyond the last norm the count is 1 with an empty line, whereas 6 and 7 give 0, so a
    // positive count does not prove there is text.
    EXPECT_EQ(Build_Literature_List(36, lines), 1);
    EXPECT_STREQ(lines[0], "");

    // Every reference fits its lines, indents its continuation lines and
    // names an edition.
    for (int steel = 0; steel < 2; ++steel) {
        Set_Steel_2025_Switch(steel);
        Set_Fire_Prestandard_Switch(steel);
        for (int norm = 0; norm <= 35; ++norm) {
            int n = Build_Literature_List(norm, lines);
            // This has to stop the test, since the loop below would otherwise read past the six
            // slots.
            ASSERT_LE(n, 6);
            std::string all;
            for (int i = 0; i < n; ++i) {
                EXPECT_LE(std::strlen(lines[i]), 109u) << norm;
                EXPECT_GT(std::strlen(lines[i]), 0u) << norm;
                // The lines are joined because the edition may stand in any of them.
                all += lines[i];
            }
            if (norm != 6 && norm != 7) {
                EXPECT_GE(n, 1) << norm;
                EXPECT_TRUE(all.find("Ausgabe") != std::string::npos ||
                            all.find("Entwurf") != std::string::npos ||
                            all.find("2009") != std::string::npos) << norm;
            }
        }
    }

    // Another annex: no annex lines.
    Set_Fire_Prestandard_Switch(0);
    write("vdat/NADS/1.NAD", "NAD/Version 1\n\n 42 \xAETest\xAF 0\n");
    Read_NAD_List();
    // The name is set after the list is read, and the values change only with the activation that
    // follows.
    Set_Active_NAD_Name("Test");
    Activate_NAD();
    EXPECT_EQ(Build_Literature_List(4, lines), 3);
    EXPECT_EQ(Build_Literature_List(11, lines), 2);
    EXPECT_EQ(Build_Literature_List(10, lines), 3);
}

TEST_F(NadNormTest, ProgramVersionTakesTheLastTwoDigitsFromLaterLines)
{
    plat_setenv_kbz("EXEC", path("exec").c_str());
    write("exec/NOXA/VERSION", "Version 7.10\nFix <23 done\n");
    // "<23" replaces the last two digits, so 7.10 becomes 7.23.
    EXPECT_STREQ(Read_Program_Version("NOXA"), "Version 7.23");
    write("exec/NOXA/VERSION", "Version 7.10\r\nFix <23\r\n<31 and <4\r\n");
    // The later "<31" wins over "<23", and the single digit in "<4" changes nothing.
    EXPECT_STREQ(Read_Program_Version("NOXA"), "Version 7.31");
    write("exec/NOXA/VERSION", "Version 7.10");
    EXPECT_STREQ(Read_Program_Version("NOXA"), "Version 7.10");
    EXPECT_EQ(Read_Program_Version("OTHER"), nullptr);
    plat_unsetenv_kbz("EXEC");
    // NOXA was read successfully before, yet without EXEC the result is null and not the earlier
    // text.
    EXPECT_EQ(Read_Program_Version("NOXA"), nullptr);
}
