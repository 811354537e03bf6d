// Relation signs, the short-text buffer, the markup and code-page filters, the
// table viewer of files and texts, and the key query.
#include "base/formula.h"

#include "platform/plat_test.h"
#include "platform/zudizarada.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Checks relation signs, short texts and text filters by return value, and the viewers and key
// query through the platform journal, which records tables, messages and questions. Each test has
// its own directory, announced as TEMP. files() counts everything in it, so a test must remove its
// own files before checking that a viewer left none. Keys and answers are queued in advance, so
// nothing waits for a user.
class Formula : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override
    {
        plat_test_reset();
        plat_echo(false);
        char tmpl[] = "/tmp/formula_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        plat_setenv_kbz("TEMP", dir.c_str());
    }
    void TearDown() override
    {
        fs::remove_all(dir);
        plat_test_reset();
    }
    int files() { return (int)std::distance(fs::directory_iterator(dir), fs::directory_iterator()); }
};

TEST_F(Formula, SymbolsAndRelationSigns)
{
    EXPECT_STREQ(Relation_Sign_Le(2.0f, 2.0f), "\xF3");
    EXPECT_STREQ(Relation_Sign_Le(1.0f, 2.0f), "<");
    EXPECT_STREQ(Relation_Sign_Le(3.0f, 2.0f), ">");
    // The sign states how the two values really compare; Le and Ge differ here only for equal
    // values.
    EXPECT_STREQ(Relation_Sign_Ge(1.0f, 2.0f), "<");
    EXPECT_STREQ(Relation_Sign_Ge(2.0f, 2.0f), "\xF2");
    EXPECT_STREQ(SYM_SIGMA, "\xCC");
    EXPECT_STREQ(SYM_EPSILON, "\xBE");
    EXPECT_STREQ(SYM_GAMMA, "\xC0");
    EXPECT_STREQ(SYM_PSI, "\xB8");
    EXPECT_STREQ(SYM_TAU, "\xD6");
    // Reading the last entry ties the symbol count to the end of the table.
    EXPECT_STREQ(FormulaSymbols[FORMULA_SYMBOL_COUNT - 1], "\xA0");
}

TEST_F(Formula, ShortTextBuffer)
{
    EXPECT_STREQ(Format_Short_Text("%d kN/m", 12), "12 kN/m");
    // A text that is too long gives an empty string, not a shortened one; 99 characters still fit.
    EXPECT_STREQ(Format_Short_Text("%s", std::string(120, 'x').c_str()), "");
    EXPECT_STREQ(Format_Short_Text("%s", std::string(99, 'x').c_str()), std::string(99, 'x').c_str());
}

TEST_F(Formula, MarkupAndCodePageFilters)
{
    struct Case { const char* in; int markup, cp; const char* out; };
    // 0xCE removes itself and the next character, or a braced group. An unclosed group ends at the
    // line feed, which stays, and a final 0xCE simply disappears. Without markup, 0xCE is
    // converted to "+"; with both filters on, it counts as markup.
    for (Case c : {Case{"m\xCE/2\xCEr", 1, 0, "m2"},
                   Case{"a\xCE{R 3\nb", 1, 0, "a\nb"},
                   Case{"a\xCE{U 3}b\xCE", 1, 0, "ab"},
                   Case{"\x84\xC4\xB3\xCE\xDF\xD5\xFF\x14", 0, 1, "\xE4-\xA6+\xB7i \xB6"},
                   Case{"\x94\xCE" "b\xE1", 1, 1, "\xF6\xDF"}}) {
        char buf[64];
        std::strcpy(buf, c.in);
        EXPECT_STREQ(Strip_Markup(buf, c.markup, c.cp), c.out) << c.in;
    }
}

TEST_F(Formula, TextStringAndFileAreShownAsTablesWithoutColumns)
{
    Show_Text_String("Zeile 1\nZeile 2", "Text");
    auto j = plat_journal();
    ASSERT_EQ(j.size(), 3u);
    EXPECT_EQ(j[0], "TABLEVIEW \"Text\" rows=2");
    EXPECT_EQ(j[1], "TABLEROW Zeile 1");
    EXPECT_EQ(j[2], "TABLEROW Zeile 2");
    EXPECT_EQ(files(), 0);

    plat_journal_clear();
    // A null text is shown as a table with no rows and is not reported as an error.
    Show_Text_String(nullptr, "Leer");
    EXPECT_EQ(plat_journal_find("TABLEVIEW", "\"Leer\" rows=0"), 1);

    plat_journal_clear();
    std::ofstream((dir / "t.txt").string()) << "kurz\n" << std::string(250, 'w') << "\n";
    Show_Text_File((dir / "t.txt").c_str(), "Datei");
    // The 250 characters are split into rows of 199 and 51, which with "kurz" makes three.
    EXPECT_EQ(plat_journal_find("TABLEVIEW", "\"Datei\" rows=3"), 1);
    EXPECT_EQ(plat_journal_find("TABLEROW", std::string(199, 'w').c_str()), 1);
    fs::remove(dir / "t.txt");
    EXPECT_EQ(files(), 0);
}

TEST_F(Formula, FailuresAreReportedByMessage)
{
    Show_Text_File((dir / "missing.txt").c_str(), "x");
    EXPECT_EQ(plat_journal_find("PRINT", "Fehler beim Anzeigen der Datei"), 1);
    std::ofstream((dir / "bad.dad").string()) << "kein Block\n";
    Show_Table_File((dir / "bad.dad").c_str(), "Tab");
    EXPECT_EQ(plat_journal_find("PRINT", "Fehler beim Anzeigen der Tabelle \"Tab\""), 1);
    // With TEMP gone and TMPDIR pointing nowhere in both the platform's and the process
    // environment, no temporary file can be made, so showing a plain string fails.
    plat_unsetenv_kbz("TEMP");
    plat_setenv_kbz("TMPDIR", "/nonexistent/dir");
    setenv("TMPDIR", "/nonexistent/dir", 1);
    Show_Text_String("a", "T");
    unsetenv("TMPDIR");
    EXPECT_EQ(plat_journal_find("PRINT", "Fehler beim Anzeigen des Textes \"T\""), 1);
}

TEST_F(Formula, AskOnKeyReadsEveryPendingKey)
{
    EXPECT_EQ(Ask_On_Key("Abbrechen?", 27), -1);
    EXPECT_EQ(plat_journal_find("ASK", nullptr), 0);
    plat_keys_push("ab");
    EXPECT_EQ(Ask_On_Key("Abbrechen?", 27), -1);
    // Keys that do not match are consumed too, so the queue is empty afterwards.
    EXPECT_EQ(hitkey(), -1);
    plat_key_push(27);
    plat_key_push('x');
    plat_key_push(27);
    plat_answer_push(true);
    plat_answer_push(false);
    // The yes to the first 27 does not end the reading: "x" is passed over, the second 27 asks
    // again, and its no gives 0.
    EXPECT_EQ(Ask_On_Key("Abbrechen?", 27), 0);
    EXPECT_EQ(plat_journal_find("ASK", "Abbrechen?"), 2);
}

}  // namespace
