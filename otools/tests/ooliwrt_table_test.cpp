// Table writer: layout and unit lines, spans widened to their heading,
// condensed rows, special values and sums, the overall extreme, records read
// through offsetof/sizeof strides, footnote markers, the value table and the
// stop on too few allocated columns.
#include "otools/ooliwrt_table.h"

#include "base/docwriter.h"
#include "base/trackmem.h"
#include "otools/ooliplot.h"
#include "otools/ooliwrt.h"
#include "otools/outtools.h"
#include "platform/plat_test.h"

#include "otools/tests/doc_fixture.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Checks the table writer through its output: a test allocates columns with Init_Dad_Columns,
// fills them with numeric() or by hand, calls DadTabelle and compares text(). The columns hold
// only pointers to the values, so the arrays have to live until the call is over. Most cases
// switch the moves off with DAD_TAB_NO_MOVES, which leaves just the table block to compare. The
// fixture owns cols and frees it after each test.
class DadTable : public DadDocTest {
protected:
    DadTabColumn* cols = nullptr;
    void TearDown() override
    {
        // Free_Mem wants the address of a void pointer, so the array goes through a local copy.
        // The base class is torn down last.
        void* p = cols;
        Free_Mem(&p);
        DadDocTest::TearDown();
    }
    // Sets just the second heading line, the unit, the decimals and the data. Everything else
    // stays as Init_Dad_Columns left it: the width is then derived from heading and unit, and the
    // doubles are read one after the other. The returned reference lets a test add a sum, a
    // footnote or a width.
    DadTabColumn& numeric(int k, const char* heading, const char* unit, int decimals, const double* data)
    {
        DadTabColumn& c = cols[k];
        std::strcpy(c.heading2, heading);
        std::strcpy(c.kind, unit);
        c.decimals = decimals;
        c.data = data;
        return c;
    }
};

TEST_F(DadTable, UnitLineAndLayoutLine)
{
    Init_Dad_Columns(3, &cols);
    const double x[] = {1.5, 2}, n[] = {20, -4}, m[] = {300.25, 0};
    numeric(0, "x", "m", 2, x);
    numeric(1, "N", "kN", 2, n);
    numeric(2, "M", "kNm", 2, m);
    // Three columns give two tab positions, each column taking its 4 characters and a blank: 5 and
    // 10. A value longer than its column, such as 300.25, is written in full and pushes the line
    // to the right.
    DadTabelle(doc, 3, 2, cols, nullptr, nullptr, 0, 0, nullptr, nullptr, 0, nullptr);
    // Widths 4, 4, 4 (units + 1, headings + 1); units centred, moved right
    // so that they end two characters (the decimals) before the column end.
    EXPECT_EQ(text(),
              "\n#SETYPOS\n 1 0.1\n"
              "#SHOWTABLE\n 0 0 0\n"
              " 1 1 -1 -1 2\n"
              " 5.000000 10.000000\n"
              "   ╬rx    ╬rN    ╬rM  \n"
              "   ╬rm   ╬rkN   ╬rkNm \n"
              " 1.50 20.00 300.25\n"
              " 2.00 -4.00 0.00\n"
              "#END_OF_TEXT\n"
              "\n#SETYPOS\n 1 -0.4\n");
    clear();
    DadTabelle(doc, 3, 2, cols, nullptr, nullptr, 0, DAD_TAB_NO_UNITS | DAD_TAB_NO_MOVES | DAD_TAB_LAYOUT_2,
               nullptr, nullptr, 0, nullptr);
    const std::string t = text();
    // Second number 0: no unit line. The moves before and after are gone too, so the output begins
    // with the table block, and the layout number 2 ends the extended layout line.
    EXPECT_EQ(t.rfind("#SHOWTABLE\n 0 0 0\n 1 0 -1 -1 2 0 0 0 0 0 0 0 2\n", 0), 0u);
    EXPECT_EQ(t.find("╬rkN"), std::string::npos);
}

TEST_F(DadTable, SpanWidenedToItsHeading)
{
    Init_Dad_Columns(2, &cols);
    const double a[] = {1}, b[] = {2};
    std::strcpy(numeric(0, "a", "m", 0, a).heading1, "Schnittgrößen");  // 13 characters
    // A "=" continues the heading of the column to its left, so the two columns form one span.
    // Both are widened evenly, which is why each value stands right-aligned in 8 characters.
    std::strcpy(numeric(1, "b", "m", 0, b).heading1, "=");
    DadTabelle(doc, 2, 1, cols, nullptr, nullptr, 0, DAD_TAB_NO_MOVES, nullptr, nullptr, 0, nullptr);
    // 4 + 4 -> 8 + 8 = 16 >= 13 + 2 after four steps; the span is 17 wide.
    EXPECT_EQ(text(),
              "#SHOWTABLE\n 0 0 0\n"
              " 2 1 -1 -1 1\n"
              " 0.000000\n"
              "   ╬rSchnittgrößen   \n"
              "     ╬ra        ╬rb    \n"
              "     ╬rm        ╬rm    \n"
              "        1        2\n"
              "#END_OF_TEXT\n");
}

TEST_F(DadTable, CondensedRows)
{
    Init_Dad_Columns(1, &cols);
    const double v[] = {1, 2, 3, 2, 1};
    numeric(0, "v", "m", 0, v);
    const std::string tail = "#END_OF_TEXT\n";
    struct Case { int32_t flags; const char* rows; } cases[] = {
        {0, "    1\n    2\n    3\n    2\n    1\n"},
        {DAD_TAB_CONDENSED, "    1\n    3\n    1\n"},      // ends and the turning point
        {DAD_TAB_EXTREME_ROWS, "    1\n    3\n"},          // first largest and first smallest
    };
    for (auto c : cases) {
        clear();
        DadTabelle(doc, 1, 5, cols, nullptr, nullptr, 0, c.flags | DAD_TAB_NO_MOVES, nullptr, nullptr, 0, nullptr);
        const std::string t = text();
        // Cuts off everything up to the end of the unit line, so that only the data rows are
        // compared.
        EXPECT_EQ(t.substr(t.find("╬rm  \n") + std::strlen("╬rm  \n")), std::string(c.rows) + tail) << c.flags;
    }
    // Sign changes keep both rows, up to the last pair; hidden rows never show.
    const double s[] = {5, 4, 3, 2, -1};
    // The values only fall, so there is no turning point. What stays is the first row and the pair
    // 2 and -1 around the change of sign; 4 and 3 are left out.
    numeric(0, "v", "m", 0, s);
    const int32_t visible[] = {1, 1, 1, 1, 1};
    clear();
    DadTabelle(doc, 1, 5, cols, visible, nullptr, 0, DAD_TAB_CONDENSED | DAD_TAB_NO_MOVES, nullptr, nullptr, 0,
               nullptr);
    EXPECT_NE(text().find("    5\n    2\n   -1\n#END"), std::string::npos);
    // Hides the 2. The row before it does not step in for it, and only 5 and -1 are left.
    const int32_t hidden[] = {1, 1, 1, 0, 1};
    clear();
    DadTabelle(doc, 1, 5, cols, hidden, nullptr, 0, DAD_TAB_CONDENSED | DAD_TAB_NO_MOVES, nullptr, nullptr, 0,
               nullptr);
    EXPECT_NE(text().find("    5\n   -1\n#END"), std::string::npos);
}

TEST_F(DadTable, SpecialValuesAndSums)
{
    // Column 0 is not filled in anywhere: as initialised it is the counter column, which prints
    // the row number.
    Init_Dad_Columns(3, &cols);
    // Read downwards against the expected rows: 2e100 prints "n.e.", -2e100 dashes, -1e100 a minus
    // with a special character, 3e100 "auto" and -3e100 nothing at all. The 1e-9 is an ordinary
    // number and rounds to 0.0.
    const double v[] = {1.5, 2e100, -2e100, -1e100, 3e100, -3e100, 1e-9};
    const double w[] = {1.5, 2.25, -3e100, 0, 0, 0, 0};
    numeric(1, "V", "kN", 1, v).sum = 1;
    cols[1].width = 6;
    numeric(2, "A", "cm╬/2", 1, w).sum = 1;
    // The factor applies to the printed values and to the sum: 1.5 becomes 3.0 and 2.25 becomes
    // 4.5. The special value in row 3 stays blank in spite of the factor and adds nothing to the
    // sum.
    cols[2].factor = 2;
    cols[2].width = 6;
    DadTabelle(doc, 3, 7, cols, nullptr, nullptr, 0, DAD_TAB_NO_MOVES, nullptr, nullptr, 0, nullptr);
    const std::string t = text();
    const std::string dash = "    -  ";  // 0 cm2 in 6 characters: "-" at 3
    const std::string rows[] = {
        "    1    1.5    3.0", "    2  n.e.     4.5", "    3    ---" + std::string(7, ' '),  // -3e100 blank
        "    4   -\xEC  " + dash,   "    5   auto" + dash, "    6" + std::string(7, ' ') + dash,
        "    7    0.0" + dash,
    };
    for (const auto& r : rows) EXPECT_NE(t.find("\n" + r + "\n"), std::string::npos) << r;
    // Sum row: the sum sign last in the counter column; n.e. over an
    // undetermined value, 2 x (1.5 + 2.25) in the other.
    EXPECT_NE(t.find("    \xB2  n.e.     7.5 ╬{╬L 0 -1 -1 0.000000 0.000000 }\n#END_OF_TEXT\n"), std::string::npos);
}

TEST_F(DadTable, ExtremeSelectionOverAllColumns)
{
    Init_Dad_Columns(3, &cols);
    const double a[] = {1, 7}, b[] = {5, -3}, c[] = {2, 6};
    numeric(0, "a", "m", 0, a);
    numeric(1, "b", "m", 0, b);
    numeric(2, "c", "m", 0, c);
    clear();
    // A selection of 1000 looks for the largest value of the whole table, here the 7 in row 2, and
    // marks that one cell only. The marks surround the padded value, so the columns stay aligned.
    DadTabelle(doc, 3, 2, cols, nullptr, nullptr, 1000, DAD_TAB_NO_MOVES, nullptr, nullptr, 0, nullptr);
    std::string t = text();
    EXPECT_EQ(count(t, "╬u"), 1);
    EXPECT_NE(t.find(" ╬u   7╬r   -3    6\n"), std::string::npos);
    clear();
    // The negative selection looks for the smallest value, -3, which stands in another column.
    DadTabelle(doc, 3, 2, cols, nullptr, nullptr, -1000, DAD_TAB_NO_MOVES, nullptr, nullptr, 0, nullptr);
    EXPECT_NE(text().find("    7 ╬u  -3╬r    6\n"), std::string::npos);
    clear();
    // 999 finds the same cell as 1000 but sets it bold instead of underlined.
    DadTabelle(doc, 3, 2, cols, nullptr, nullptr, 999, DAD_TAB_NO_MOVES, nullptr, nullptr, 0, nullptr);
    EXPECT_NE(text().find(" ╬b   7╬r   -3    6\n"), std::string::npos);
    clear();
    DadTabelle(doc, 3, 2, cols, nullptr, nullptr, 2, DAD_TAB_NO_MOVES, nullptr, nullptr, 0, nullptr);
    EXPECT_EQ(text().find("╬u"), std::string::npos);  // within the column count: nothing added
    // The columns' own markings: largest absolute underlined, largest bold.
    cols[1].marking1 = 2;
    cols[2].marking2 = 1;
    clear();
    DadTabelle(doc, 3, 2, cols, nullptr, nullptr, 0, DAD_TAB_NO_MOVES, nullptr, nullptr, 0, nullptr);
    EXPECT_NE(text().find("    1 ╬u   5╬r    2\n    7   -3 ╬b   6╬r\n"), std::string::npos);
}

TEST_F(DadTable, RecordsThroughStridesAndFootnotes)
{
    struct Record {
        int32_t id;
        double value;
        char name[10];
        DadBarLayer layer;
    };
    const Record recs[] = {{1, 1.25, "Wand", {4, 1, 3}}, {2, -0.5, "Sohle", {2, 2, 7}}, {3, 0, "", {0, 1, 0}}};
    Init_Dad_Columns(3, &cols);
    DadTabColumn& n = cols[0];
    std::strcpy(n.heading2, "-Teil");
    std::strcpy(n.kind, "TXT");
    n.width = 10;
    // For a text column this field carries the size of the character array in the record, not a
    // number of decimals.
    n.decimals = sizeof recs[0].name;
    // Points at the field inside the first record; the stride of a whole record then leads to the
    // same field in the next one. Without it the values would be read as if they lay side by side.
    n.data = reinterpret_cast<const char*>(recs) + offsetof(Record, name);
    n.stride = sizeof(Record);
    DadTabColumn& v = numeric(1, "Wert", "m", 2, nullptr);
    v.data = reinterpret_cast<const char*>(recs) + offsetof(Record, value);
    v.stride = sizeof(Record);
    // One key per row, matched with the key given to Add_Dad_Footnote. A 0 means no footnote: such
    // a row gets an empty raised mark in place of the "a".
    const int32_t keys[] = {7, 0, 0};
    v.footnote_keys = keys;
    DadTabColumn& g = cols[2];
    std::strcpy(g.heading2, "Lage");
    std::strcpy(g.kind, "GEW");
    g.data = reinterpret_cast<const char*>(recs) + offsetof(Record, layer);
    g.stride = sizeof(Record);
    // A mark already in use is refused with 0, a key already in use with -1, and neither changes
    // the count.
    EXPECT_EQ(Add_Dad_Footnote(7, "a", "nach Norm"), 1);
    EXPECT_EQ(Add_Dad_Footnote(8, "a", "doppelt"), 0);
    EXPECT_EQ(Add_Dad_Footnote(7, "b", "gleicher Schlüssel"), -1);
    EXPECT_EQ(Get_Dad_Footnote_Count(), 1);
    DadTabelle(doc, 3, 3, cols, nullptr, nullptr, 0, DAD_TAB_NO_MOVES, nullptr, nullptr, 0, nullptr);
    const std::string t = text();
    // Text 9 wide after two blanks; value column 5 wide (4 + the marker),
    // cut by the marker's width; bar layers right-aligned.
    EXPECT_NE(t.find("   Wand       1.25╬/a╬r  ╬b╬u4 \x8C 12╬r\n"), std::string::npos);
    EXPECT_NE(t.find("   Sohle     -0.50╬/╬r   ╬b╬u2 \x8C 25 2er Bnd.╬r\n"), std::string::npos);
    EXPECT_NE(t.find(std::string("\n").append(14, ' ') + "0.00╬/╬r  \n"), std::string::npos);
    EXPECT_NE(t.find(" ╬/a╬r nach Norm\n"), std::string::npos);  // the footnote below the table
}

TEST_F(DadTable, ValueTableAndInlineCommands)
{
    const double q[] = {1.5, -2};
    const DadBarLayer bars[] = {{3, 1, 0}, {0, 1, 0}};
    // The rows start zeroed, so the numeric one has to set its factor itself. Here a quantity runs
    // across the page, name and unit first and then its two values.
    DadValueRow rows[2] = {};
    std::strcpy(rows[0].name, "N");
    std::strcpy(rows[0].kind, "kN");
    rows[0].width = 4;
    rows[0].decimals = 1;
    rows[0].data = q;
    rows[0].factor = 1;
    std::strcpy(rows[1].name, "As");
    std::strcpy(rows[1].kind, "GEW");
    rows[1].data = bars;
    Dad_Value_Table(doc, 2, 2, rows);
    const std::string t = text();
    EXPECT_NE(t.find("#SHOWTABLE\n 0 0 0\n 0 0 -1 -1 3\n 3.000000 7.000000 14.000000\n"), std::string::npos);
    EXPECT_NE(t.find(" ╬bN╬r   kN╬r   1.5  -2.0 ╬{╬L 0 -1 -1 1.000000 1.000000 }\n"), std::string::npos);
    EXPECT_NE(t.find(" ╬u╬bAs╬r╬u      ╬b╬u3 \x8C 6╬r\n#END_OF_TEXT\n"), std::string::npos);

    clear();
    Dad_Table_Rule(doc, 0.5);
    // The limits -1 and 2 are brought into the range 0 to 1.
    Dad_Table_Line(doc, 0.1, 0.2, -1, 2);
    // The last two values are given larger first and come out in ascending order, 0.3 and 0.8.
    Dad_Table_Fill(doc, 1, 70, 0, 1, 0.8, 0.3);
    Dad_Table_Fill_Whole(doc, 0, 5);
    EXPECT_EQ(text(),
              " ╬{╬L 0 -1 -1 0.500000 0.500000 }"
              " ╬{╬L 0 0.100000 0.200000 0.000000 1.000000 } "
              " ╬{╬R 3840 0.000000 1.000000 0.300000 0.800000 } "
              " ╬{╬R 5 -1 -1 -1 -1} ");
}

TEST_F(DadTable, BadInputWritesNothing)
{
    Init_Dad_Columns(2, &cols);
    const double v[] = {1};
    numeric(0, "v", "m", 0, v);
    // A null document, no columns and no rows each end the call before the first block is written.
    DadTabelle(nullptr, 2, 1, cols, nullptr, nullptr, 0, 0, nullptr, nullptr, 0, nullptr);
    DadTabelle(doc, 0, 1, cols, nullptr, nullptr, 0, 0, nullptr, nullptr, 0, nullptr);
    DadTabelle(doc, 2, 0, cols, nullptr, nullptr, 0, 0, nullptr, nullptr, 0, nullptr);
    EXPECT_EQ(text(), "");
    // A numeric column without data: blank cells. A width beyond a line is cut.
    numeric(1, "w", "m", 0, nullptr).width = 100000;
    DadTabelle(doc, 2, 1, cols, nullptr, nullptr, 0, DAD_TAB_NO_MOVES, nullptr, nullptr, 0, nullptr);
    // The wide cell shrinks to 256 blanks in all, the one before the column included.
    EXPECT_NE(text().find("    1" + std::string(256, ' ') + "\n#END"), std::string::npos);
}

TEST_F(DadTable, PageFlagsAroundLongTables)
{
    Init_Dad_Columns(1, &cols);
    // 100 values, because the longest table below reads that many.
    double v[100] = {};
    numeric(0, "v", "m", 0, v);
    DadTabelle(doc, 1, 99, cols, nullptr, nullptr, 0, 0, nullptr, nullptr, 0, nullptr);
    EXPECT_EQ(text().find("#SETFLAGS"), std::string::npos);
    clear();
    // The limit lies between 99 and 100 rows, higher than for the factor table. DAD_TAB_PAGE_FLAGS
    // asks for the same pair of blocks whatever the length, as the two-row table shows.
    DadTabelle(doc, 1, 100, cols, nullptr, nullptr, 0, 0, nullptr, nullptr, 0, nullptr);
    EXPECT_EQ(text().rfind("\n#SETFLAGS\n 640\n", 0), 0u);
    clear();
    DadTabelle(doc, 1, 2, cols, nullptr, nullptr, 0, DAD_TAB_PAGE_FLAGS, nullptr, nullptr, 0, nullptr);
    const std::string t = text();
    EXPECT_EQ(t.rfind("\n#SETFLAGS\n 640\n", 0), 0u);
    EXPECT_EQ(t.substr(t.size() - 16), "\n#SETFLAGS\n 896\n");
}

// No fixture here, so the test frees its columns itself.
TEST(DadTableDeath, TooFewAllocatedColumnsStopWithCode3)
{
    DadTabColumn* cols = nullptr;
    Init_Dad_Columns(4, &cols);
    // The statement runs in a child process, so the exit does not end the test program and the
    // parent still has its columns to free. The text is matched against what the child writes to
    // stderr.
    EXPECT_EXIT(
        {
            plat_echo(true);
            DadTabColumn five[5];
            for (auto& c : five) c = cols[0];
            DadTabelle(stdout, 5, 1, five, nullptr, nullptr, 0, 0, nullptr, nullptr, 0, nullptr);
        },
        ::testing::ExitedWithCode(3), "Fehler in Funktion 'DadTabelle': zu wenig Spalten allociert! -> Programmabbruch");
    void* p = cols;
    Free_Mem(&p);
    // Clears the remembered state, so that no later test starts with the column count of this one.
    Reset_Dad_Table_State();
}

}  // namespace
