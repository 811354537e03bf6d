// Tests of the EC1 wind and snow tables: the definitions file, values by
// annex name (whole name lines, consecutive blocks of one name), the
// settings line, bad values, variant selection, the user values file,
// comparison and copy, and the tables of the active annex.
#include "nad/wusl.h"

#include <cstring>
#include <string>

#include "nad/nadfile.h"
#include "nad/nadrecord.h"
#include "nadtest.h"

namespace {

// Three usable tables, so a full load returns 3. The heading line and the lines of table 11 are
// skipped, because 11 is above WUSL_TABLES and none of its lines starts with "#TAB". In "3 2 qp"
// the order is columns, rows, name.
const char kDefinitions[] =
    "Wind- und Schneetabellen\n"
    "#TAB 1\n"
    "Windzonen\n"
    "Geschwindigkeitsdruck\n"
    "10 20 30 40\n"
    "50 60 70 80\n"
    "3 2 qp\n"
    "#TAB 11\n"
    "nicht verwendet\n"
    "#TAB 8\n"
    "Schneelastzonen A\n"
    "Variante 1\n"
    "1 2 3 4 5 6 7 8\n"
    "2 2 sk1\n"
    "#TAB 9\n"
    "Schneelastzonen B\n"
    "Variante 2\n"
    "1 2 3 4 5 6 7 8\n"
    "2 1 sk2\n";

// Each block is "#NAD", the name, the variant, then the marked sections. "Deutschland 2" has two
// blocks in a row, the second adding tables 8 and 9, and the names around it differ only in their
// ending, so a prefix match would show up as wrong values.
const char kValues[] =
    "#NAD\n"
    "EC-Standardparameter\n"
    "1\n\n"
    "~DATA\n1 5 6\n\n"
    "~TAB1\nStandardwerte\n 1.000 2.000 3.000\n 4.000 5.000 6.000\n\n"
    "~TAB99\n 10 0 1 2 3 4 5 6 7 8 9 10\n\n"
    "#NAD\n"
    "Deutschland\n"
    "1\n\n"
    "~TAB1\nDE\n 1 1 1\n 1 1 1\n\n"
    "#NAD\n"
    "Deutschland 2\n"
    "2\n\n"
    "~TAB1\nDE2a\n 2 2 2\n 2 2 2\n\n"
    "#NAD\n"
    "Deutschland 2\n"
    "2\n\n"
    "~TAB8\nDE2b\n 8 8\n 8 8\n\n"
    "~TAB9\nDE2c\n 9 9\n\n"
    "#NAD\n"
    "Deutschland 3\n"
    "1\n";

class WuslTest : public NadTest {
protected:
    // Must start zeroed: loading the definitions first releases whatever the table pointers hold.
    WUSLTables t{};

    void SetUp() override
    {
        NadTest::SetUp();
        write("data/NAD/WUSL-Tabs.def", kDefinitions);
        write("data/NAD/WUSL-Tabs.val", kValues);
    }
    void TearDown() override
    {
        // Only t is released here. A test that fills a second block has to free it itself.
        Free_WUSL_Tables(&t);
        NadTest::TearDown();
    }
    // Fresh definitions in a block.
    void define(WUSLTables* b) { ASSERT_EQ(Load_WUSL_Table_Definitions(b), 3); }
    std::string values_path() const { return path("data/NAD/WUSL-Tabs.val"); }
};

// Takes the table number as the files write it, from 1, but the value index from 0, row by row:
// value(t, 1, 5) is the last value of the 3 by 2 table. The table must be defined, since its
// pointer is not checked.
double value(const WUSLTables& b, int table, int i)
{
    return b.tables[table - 1]->values[i];
}

}  // namespace

TEST_F(WuslTest, DefinitionsGiveTheTables)
{
    // A leftover setting, to see that loading the definitions clears the settings.
    t.settings[3] = 4;
    define(&t);
    EXPECT_EQ(t.settings[3], 0);
    const WUSLTable* a = t.tables[0];
    ASSERT_NE(a, nullptr);
    EXPECT_STREQ(a->title, "Windzonen");
    EXPECT_STREQ(a->subtitle, "Geschwindigkeitsdruck");
    EXPECT_STREQ(a->name, "qp");
    EXPECT_EQ(a->columns, 3);
    EXPECT_EQ(a->rows, 2);
    // A definition only brings zeroed space for the values; present stays 0 until a values file
    // fills it.
    EXPECT_EQ(a->present, 0);
    const int32_t layout[8] = {10, 20, 30, 40, 40, 40, 70, 80};  // fifth and sixth relative
    EXPECT_EQ(std::memcmp(a->layout, layout, sizeof layout), 0);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(a->values[i], 0.0);
    EXPECT_EQ(t.tables[1], nullptr);
    EXPECT_EQ(t.tables[8]->rows, 1);
    // Loading again replaces the tables; a missing file leaves them.
    define(&t);
    // Without the folder the load gives up before it releases anything, so the tables from the
    // previous load survive.
    plat_unsetenv_kbz("DATA");
    EXPECT_EQ(Load_WUSL_Table_Definitions(&t), 0);
    EXPECT_NE(t.tables[0], nullptr);
}

TEST_F(WuslTest, BrokenDefinitionsStopTheLoading)
{
    // Table 2 is complete, table 3 asks for 0 columns. That stops the whole load, so the
    // well-formed table 4 behind it is never reached and the count is 1.
    write("data/NAD/WUSL-Tabs.def",
          "#TAB 2\nT\nU\n1 2 3 4 5 6 7 8\n1 1 a\n#TAB 3\nT\nU\n1 2 3 4 5 6 7 8\n0 4 null\n#TAB 4\nT\nU\n1 2 3 4 5 6 7 8\n1 1 b\n");
    EXPECT_EQ(Load_WUSL_Table_Definitions(&t), 1);
    EXPECT_NE(t.tables[1], nullptr);
    EXPECT_EQ(t.tables[2], nullptr);  // no half table
    EXPECT_EQ(t.tables[3], nullptr);
    // Three of the eight layout numbers, then the end of the file: the half-built table is
    // released and nothing is counted.
    write("data/NAD/WUSL-Tabs.def", "#TAB 5\nT\nU\n1 2 3\n");
    EXPECT_EQ(Load_WUSL_Table_Definitions(&t), 0);
    EXPECT_EQ(t.tables[4], nullptr);
}

TEST_F(WuslTest, NamesMatchWholeLinesAndConsecutiveBlocksAreRead)
{
    define(&t);
    // The scan runs on to the end of the file, so it also passes both "Deutschland 2" blocks and
    // must reject them.
    Read_WUSL_Values(values_path().c_str(), "Deutschland", &t);
    EXPECT_EQ(t.variant, 1);
    EXPECT_EQ(value(t, 1, 5), 1.0);
    EXPECT_STREQ(t.tables[0]->values_label, "DE");
    EXPECT_EQ(t.tables[7]->present, 0);  // "Deutschland 2" is another annex

    WUSLTables u{};
    define(&u);
    Read_WUSL_Values(values_path().c_str(), "Deutschland 2", &u);
    EXPECT_EQ(u.variant, 2);
    EXPECT_EQ(value(u, 1, 0), 2.0);  // the first block
    EXPECT_EQ(value(u, 8, 3), 8.0);  // the block right behind it
    EXPECT_EQ(value(u, 9, 1), 9.0);
    EXPECT_STREQ(u.tables[8]->values_label, "DE2c");

    // With mode flag 1, variant 2 stays and table 9 loses its values.
    Select_WUSL_Variant(&u, 1);
    EXPECT_EQ(u.variant, 2);
    EXPECT_EQ(u.tables[8]->present, 0);
    EXPECT_EQ(u.tables[8]->values_label, nullptr);
    EXPECT_EQ(u.tables[7]->present, 1);
    EXPECT_STREQ(u.tables[7]->values_label, "DE2b");
    // Mode flag 0 is the mirror case: variant 1, and table 8 loses its values. Table 9 was already
    // dropped by the call before.
    Select_WUSL_Variant(&u, 0);
    EXPECT_EQ(u.variant, 1);
    EXPECT_EQ(u.tables[7]->present, 0);
    Free_WUSL_Tables(&u);
    for (WUSLTable* slot : u.tables) EXPECT_EQ(slot, nullptr);
}

TEST_F(WuslTest, StandardValuesSettingsAndWindowsLineEnds)
{
    std::string crlf;
    // Turns each line feed into carriage return and line feed. Names are compared as whole lines,
    // so a carriage return left at the end would keep "EC-Standardparameter" from being found.
    for (char c : std::string(kValues)) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    write("data/NAD/WUSL-Tabs.val", crlf);
    define(&t);
    Load_WUSL_Standard_Values(&t);
    EXPECT_EQ(t.data[0], 5);
    EXPECT_EQ(t.data[1], 6);
    EXPECT_EQ(value(t, 1, 2), 3.0);
    EXPECT_EQ(value(t, 1, 5), 6.0);
    for (int i = 0; i < WUSL_SETTINGS; ++i) EXPECT_EQ(t.settings[i], i + 1);

    // Without values file the "~DATA" numbers are 2.
    std::filesystem::remove(values_path());
    // The two defaults are set before the file is looked for, so they replace the 5 and 6 read
    // above.
    Load_WUSL_Standard_Values(&t);
    EXPECT_EQ(t.data[0], 2);
    EXPECT_EQ(t.data[1], 2);
}

// Annexes A, B and C are read into the same block without a reset in between. Several expected
// values are therefore leftovers of an earlier annex, and the order of the three loads matters.
TEST_F(WuslTest, SurplusSettingsUndefinedTablesAndBadValues)
{
    define(&t);
    write("vdat/WUSL-NADs.def",
          "#NAD\nA\n1\n"
          "~TAB99\n 12 0 1 2 3 4 5 6 7 8 9 10 11 12\n"
          "~DATA\n1 3 4\n"
          "~TAB5\nnicht definiert\n 9 9 9\n"
          "~TAB1\nA\n 1 2 3 4 5 6\n"
          "#NAD\nB\n2\n"
          "~TAB1\nB\n 7 8 x 10 11 12\n"
          "~DATA\n1 9 9\n"
          "#NAD\nC\n1\n~TAB99\n 0 0 5\n~DATA\n1 7\n");
    Load_WUSL_Values_For_NAD(1, "A", &t);
    // A announces 12 settings; the count is cut to 10, so the last one stored is 10. The surplus
    // numbers and the undefined table 5 must not disturb the sections behind them.
    EXPECT_EQ(t.settings[9], 10);
    EXPECT_EQ(t.data[0], 3);
    EXPECT_EQ(t.data[1], 4);
    EXPECT_EQ(value(t, 1, 5), 6.0);
    // An unreadable value ends the annex block; what was read stays.
    Load_WUSL_Values_For_NAD(1, "B", &t);
    EXPECT_EQ(value(t, 1, 0), 7.0);
    EXPECT_EQ(value(t, 1, 1), 8.0);
    // The third value of B is the unreadable "x", so the 3 from A is still there. The "~DATA" line
    // behind it is not reached either, which is why data[0] below is still A's 3.
    EXPECT_EQ(value(t, 1, 2), 3.0);
    EXPECT_EQ(t.data[0], 3);
    // The variant stands before the sections and was taken over before the bad value was met.
    EXPECT_EQ(t.variant, 2);
    // Count 0 reads no setting; a short "~DATA" line keeps the number it lacks.
    Load_WUSL_Values_For_NAD(1, "C", &t);
    EXPECT_EQ(t.settings[0], 1);
    EXPECT_EQ(t.data[0], 7);
    EXPECT_EQ(t.data[1], 4);
}

TEST_F(WuslTest, UserValuesFileWrittenAndReadBack)
{
    define(&t);
    Read_WUSL_Values(values_path().c_str(), "Deutschland 2", &t);
    // A negative setting, to see that the sign survives writing and reading.
    t.settings[0] = -3;
    t.data[0] = 2;
    t.data[1] = 2;
    // The first call starts the file afresh, the second appends to it.
    ASSERT_EQ(Save_WUSL_Values_For_User_NAD(0, "Mein Anhang", &t), 1);
    ASSERT_EQ(Save_WUSL_Values_For_User_NAD(1, "Zweiter", &t), 1);
    std::string text = read("vdat/WUSL-NADs.def");
    // What follows the name line in both blocks: variant, "~DATA", the tables by rising number and
    // the settings last. Numbers are a blank plus a field of six, hence two blanks before 2.000.
    const std::string block =
        "\n2\n\n~DATA\n1 2 2\n\n"
        "~TAB1\nDE2a\n  2.000  2.000  2.000\n  2.000  2.000  2.000\n\n"
        "~TAB8\nDE2b\n  8.000  8.000\n  8.000  8.000\n\n"
        "~TAB9\nDE2c\n  9.000  9.000\n\n"
        "~TAB99\n 10 0 -3 0 0 0 0 0 0 0 0 0\n\n";
    EXPECT_EQ(text, "#NAD\nMein Anhang" + block + "#NAD\nZweiter" + block);

    WUSLTables u{};
    define(&u);
    Load_WUSL_Values_For_NAD(1, "Zweiter", &u);
    EXPECT_EQ(Compare_WUSL_Tables(&t, &u), 0);
    EXPECT_EQ(u.variant, 2);
    Free_WUSL_Tables(&u);

    // Without append the file is started again, so both annexes saved before are gone.
    ASSERT_EQ(Save_WUSL_Values_For_User_NAD(0, "Nur einer", &t), 1);
    EXPECT_EQ(read("vdat/WUSL-NADs.def").rfind("#NAD\nNur einer\n", 0), 0u);
    EXPECT_EQ(read("vdat/WUSL-NADs.def").find("Zweiter"), std::string::npos);
    plat_unsetenv_kbz("VDAT");
    EXPECT_EQ(Save_WUSL_Values_For_User_NAD(0, "X", &t), 0);
}

TEST_F(WuslTest, CompareAndCopy)
{
    define(&t);
    Read_WUSL_Values(values_path().c_str(), "Deutschland 2", &t);
    WUSLTables u{};
    define(&u);
    EXPECT_EQ(Compare_WUSL_Tables(&t, &u), 1);  // values on one side only
    // Differs from the 2 in t on purpose: the copy leaves the variant alone and the comparison
    // ignores it.
    u.variant = 1;
    Copy_WUSL_Tables(&u, &t);
    EXPECT_EQ(u.variant, 1);
    EXPECT_EQ(Compare_WUSL_Tables(&t, &u), 0);
    EXPECT_STREQ(u.tables[0]->values_label, "benutzerdefiniert, editierbar");
    EXPECT_EQ(u.tables[7]->present, 1);
    // The tolerance is 1e-4 per value. 8.00005 against 8 still counts as equal; the next step
    // brings the difference to 2e-4, which does not.
    u.tables[7]->values[3] += 5e-5;
    EXPECT_EQ(Compare_WUSL_Tables(&t, &u), 0);
    u.tables[7]->values[3] += 1.5e-4;
    EXPECT_EQ(Compare_WUSL_Tables(&t, &u), 1);
    // Copying again undoes the change, so that the settings alone, and after the next copy the
    // data numbers alone, cause the difference.
    Copy_WUSL_Tables(&u, &t);
    u.settings[9] = 1;
    EXPECT_EQ(Compare_WUSL_Tables(&t, &u), 1);
    Copy_WUSL_Tables(&u, &t);
    u.data[1] = 1;
    EXPECT_EQ(Compare_WUSL_Tables(&t, &u), 1);
    // A table without values in the source loses its values in the copy.
    Select_WUSL_Variant(&t, 1);
    Copy_WUSL_Tables(&u, &t);
    EXPECT_EQ(u.tables[8]->present, 0);
    EXPECT_EQ(Compare_WUSL_Tables(&t, &u), 0);
    Free_WUSL_Tables(&u);
}

TEST_F(WuslTest, ActiveAnnexGetsItsTables)
{
    NADRecord r;
    std::memset(&r, 0, sizeof r);
    Reset_NAD_Record(&r);
    // The file is called Deutschland.NAD but the record inside says "Deutschland 2". The tables
    // expected below are those of the record's name.
    std::strcpy(r.name, "Deutschland 2");
    r.id = 18;
    r.mode_flag = 1;
    TextStream s;
    Write_NAD_File(s.f, &r);
    write("data/NAD/Deutschland.NAD", s.all());
    // This record's tables are its own and not covered by the fixture's release of t.
    Free_WUSL_Tables(&r.ec1);

    // A reset of another record leaves the definitions to the active one.
    NAD_EC2 ec2;
    Get_NAD_EC2_Deutschland(&ec2);
    WUSLTables* ec1 = Get_Active_NAD_EC1_Tables();
    ASSERT_NE(ec1->tables[0], nullptr);
    EXPECT_EQ(ec1->variant, 2);
    EXPECT_EQ(ec1->settings[4], 5);          // standard values first
    EXPECT_EQ(ec1->tables[0]->values[0], 2.0);  // then the annex's own
    EXPECT_EQ(ec1->tables[7]->present, 1);
    EXPECT_EQ(ec1->tables[8]->present, 0);   // variant 2 of a German-mode annex

    // The six values stand on one line here, though the table has two rows: only their number and
    // order count, not the line breaks. ec1 still points to the active tables, so the new values
    // show through it.
    write("data/NAD/WUSL-Tabs.val", std::string(kValues) + "#NAD\nDIN 1055-(4+5)\n1\n~TAB1\nDIN\n 5 5 5 5 5 5\n");
    Load_WUSL_DIN1055_Values();
    EXPECT_EQ(ec1->variant, 1);
    EXPECT_STREQ(ec1->tables[0]->values_label, "DIN");
    EXPECT_EQ(ec1->tables[0]->values[5], 5.0);
}
