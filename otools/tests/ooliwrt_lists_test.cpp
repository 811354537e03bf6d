// Collected texts: text lists by type and framed, the legend with literal
// names, the literature list, pictures and the factor table's texts and
// page flags.
#include "otools/ooliwrt_lists.h"

#include "base/docwriter.h"
#include "base/trackmem.h"
#include "otools/olwa.h"
#include "otools/ooliplot.h"
#include "otools/ooliwrt.h"
#include "otools/ooliwrt_table.h"
#include "otools/ooliwrt_text.h"
#include "otools/outtools.h"
#include "platform/plat_test.h"

#include "otools/tests/doc_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Checks the collecting side of the writer. Each test fills a store (a numbered text list, the
// legend, the literature list or a factor table), writes it to doc and compares text(), mostly
// character for character. The lists and the legend are reached without a handle, by number or by
// name, so their contents carry over from one call to the next. That is why the order of calls
// inside a test matters, and why clear() comes between two cases: it empties the output, so an
// expectation sees only what its own case wrote.
class DadLists : public DadDocTest {
protected:
    // Four lines for four situations: a format with an argument and "%%", a leading "+" that marks
    // a continuation of the line before, a line of blanks only, and a plain line. Init comes
    // first, so that the lines count from 0.
    void fill(int n)
    {
        Init_Dad_Textlist(n);
        Add_Dad_Textlist_Line(n, "Erste %d%%", 1);
        Add_Dad_Textlist_Line(n, "+weiter");
        Add_Dad_Textlist_Line(n, "   ");
        Add_Dad_Textlist_Line(n, "Dritte");
    }
};

TEST_F(DadLists, TextListTypes)
{
    // In type 2 the number printed is the index of the line in the list: "Dritte" gets 3, because
    // the continuation and the blank line count too. A continuation gets no mark of its own but is
    // indented below the text, and the blank line comes out as a single space in all four types.
    struct Case { int type; const char* body; } cases[] = {
        {0, " Erste 1%\n weiter\n \n Dritte\n"},
        {1, " ╬/o╬r Erste 1%\n   weiter\n \n ╬/o╬r Dritte\n"},
        {2, "  0 Erste 1%\n    weiter\n \n  3 Dritte\n"},
        {3, " >>> Erste 1% !\n     weiter !\n \n >>> Dritte !\n"},
    };
    for (auto c : cases) {
        clear();
        // Has to be repeated in each pass, because writing releases the list.
        fill(4);
        EXPECT_EQ(Get_Dad_Textlist_Count(4), 4);
        Write_Dad_Textlist(4, c.type, doc);
        EXPECT_EQ(text(), std::string("#SHOWTABLE\n 0 0 0\n 0 0 -1 -1\n") + c.body + "#END_OF_TEXT\n") << c.type;
        EXPECT_EQ(Is_Dad_Textlist_Used(4), 0);
        EXPECT_STREQ(Get_Dad_Textlist_Line(4, 0), "?????");
    }
    // Small lines: the continuation stays, as a small line of its own.
    clear();
    fill(4);
    Write_Dad_Textlist(4, 4, doc);
    const std::string t = text();
    // The text is followed directly by #END_OF_TEXT, which shows that a small line closes its own
    // block instead of sharing one with the next line.
    EXPECT_NE(t.find(" Erste 1%\n#END_OF_TEXT"), std::string::npos);
    EXPECT_NE(t.find("    weiter\n#END_OF_TEXT"), std::string::npos);
    // A list without lines: only the block; a null file writes nothing and releases.
    clear();
    Init_Dad_Textlist(0);
    Write_Dad_Textlist(0, 1, doc);
    EXPECT_EQ(text(), "#SHOWTABLE\n 0 0 0\n 0 0 -1 -1\n#END_OF_TEXT\n");
    clear();
    fill(1);
    Write_Dad_Textlist(1, 0, nullptr);
    EXPECT_EQ(text(), "");
    EXPECT_EQ(Is_Dad_Textlist_Used(1), 0);
}

TEST_F(DadLists, LinesBoundsAndNumbers)
{
    Init_Dad_Textlist(10);
    for (int i = 0; i < 101; ++i) Add_Dad_Textlist_Line(10, "Zeile %d", i);
    EXPECT_EQ(Get_Dad_Textlist_Count(10), 100);  // the 101st is ignored
    EXPECT_STREQ(Get_Dad_Textlist_Line(10, 99), "Zeile 99");
    EXPECT_STREQ(Get_Dad_Textlist_Line(10, 100), "?????");
    // Takes away a number of lines, not the line with that index: 100 - 98 leaves 2. Asking for 5
    // of the remaining 2 stops at 0 and does not go negative.
    Drop_Dad_Textlist_Lines(10, 98);
    EXPECT_EQ(Get_Dad_Textlist_Count(10), 2);
    Drop_Dad_Textlist_Lines(10, 5);
    EXPECT_EQ(Get_Dad_Textlist_Count(10), 0);

    const std::string wide(400, 'x');
    Add_Dad_Textlist_Line(10, "%s", wide.c_str());
    // 400 characters go in and 299 stay; the rest is cut without a message.
    EXPECT_EQ(std::strlen(Get_Dad_Textlist_Line(10, 0)), 299u);

    // Numbers outside 0..10 do nothing.
    Init_Dad_Textlist(11);
    Add_Dad_Textlist_Line(-1, "x");
    EXPECT_EQ(Is_Dad_Textlist_Used(11), 0);
    EXPECT_STREQ(Get_Dad_Textlist_Line(11, 0), "?????");
    Write_Dad_Textlist(11, 0, doc);
    Write_Dad_Textlist_Framed(doc, 11, 5);
    EXPECT_EQ(text(), "");
}

TEST_F(DadLists, FramedBoxHeightAndReservation)
{
    Init_Dad_Textlist(2);
    Add_Dad_Textlist_Line(2, "eins");
    Add_Dad_Textlist_Line(2, "zwei");
    // The empty line counts as a full line height in the frame, but apart from the three text
    // lines, which share the extra 0.8.
    Add_Dad_Textlist_Line(2, "%s", "");
    Add_Dad_Textlist_Line(2, "drei");
    // (3 + 0.8) x 0.38 + 1 x 0.38
    EXPECT_NEAR(Dad_Textlist_Frame_Height(2, DAD_LINE_CM), 1.824, 1e-12);
    // Without a document the margin is only stored. The expected output therefore starts with the
    // reservation and has no margin block in front.
    Set_Dad_Left_Margin(nullptr, 1);
    // The box is drawn first and the text laid over it, so the position is stored before the
    // drawing and restored after it. The numbers follow from the height 1.824: reserved are 1.824
    // + 0.5 = 2.324, the text starts half a line lower (0.38 / 2 = 0.19), and the left margin goes
    // from 1 to 1.3 and back to 1 at the end.
    Write_Dad_Textlist_Framed(doc, 2, 10);
    EXPECT_EQ(text(),
              "\n#DAD_RESERVE\n 2.324\n"
              "\n#DAD_STOREYPOS\n 0\n"
              "#SHOWGRAFIC\n 0 0 0\n 0 0 0\n-1\n0.000000 10.000000 0.000000 1.824000\n"
              " 1  0.000000 0.000000 0.000000 1.824000\n"
              " 1  0.000000 1.824000 10.000000 1.824000\n"
              " 1  10.000000 1.824000 10.000000 0.000000\n"
              " 1  10.000000 0.000000 0.000000 0.000000\n"
              " -1\n"
              "\n#DAD_RESTOREYPOS\n 0\n"
              "\n#SETYPOS\n 1 0.19\n"
              "\n#SETMARGINS\n 1 1.3 0\n"
              "#SHOWTABLE\n 0 0 0\n 0 0 -1 -1\n eins\n zwei\n \n drei\n#END_OF_TEXT\n"
              "\n#SETMARGINS\n 1 1 0\n");
    EXPECT_EQ(Take_Dad_Position_Slot(doc), 0);  // the frame gave its slot back

    // Small lines: 0.286 per text line; a width from the widest line.
    Init_Dad_Textlist(3);
    Add_Dad_Textlist_Line(3, "%s", std::string(50, 'a').c_str());
    // One text line plus the 0.8 extra: 1.8 x 0.286 = 0.5148, the same height that shows up in the
    // drawing below.
    EXPECT_NEAR(Dad_Textlist_Frame_Height(3, DAD_SMALL_LINE_CM), 1.8 * 0.286, 1e-12);
    clear();
    Write_Dad_Textlist_Framed_Small(doc, 3, -1);
    EXPECT_NE(text().find("0.000000 9.000000 0.000000 0.514800\n"), std::string::npos);  // 50 x 0.18
}

TEST_F(DadLists, TabKindListsReturnToPlain)
{
    // Two entries share one output row, joined by the tab mark. The empty entry takes no cell: if
    // it did, it would pair with "c" and leave "d" alone in the last row.
    Init_Dad_Textlist_Tabs2(5, 0, 4);
    Add_Dad_Textlist_Line(5, "a");
    Add_Dad_Textlist_Line(5, "b");
    Add_Dad_Textlist_Line(5, "%s", "");
    Add_Dad_Textlist_Line(5, "c");
    Add_Dad_Textlist_Line(5, "d");
    EXPECT_EQ(Get_Dad_Textlist_Kind(5), 2);
    Write_Dad_Textlist(5, 0, doc);
    // Writing sets the kind back to plain, so the next use of list 5 does not inherit the tabs.
    EXPECT_EQ(Get_Dad_Textlist_Kind(5), 1);
    const std::string t = text();
    EXPECT_NE(t.find(" a╬tb\n"), std::string::npos);
    EXPECT_NE(t.find(" c╬td\n#END_OF_TEXT"), std::string::npos);
    EXPECT_EQ(Dad_Tab_Cell(doc, "x"), -1);  // the tab list is closed
}

TEST_F(DadLists, LegendAndLiterature)
{
    // The return value is the position of the new entry, counted from 1, while Get_Dad_Legend_Line
    // counts from 0. The name is taken literally and only the explanation is a format, hence the
    // bare "%" in "50%".
    EXPECT_EQ(Add_Dad_Legend("50%", "Anteil %d %s", 3, "mm"), 1);
    // The name alone decides: a second "50%" is refused with 0 although its explanation differs.
    EXPECT_EQ(Add_Dad_Legend("50%", "doppelt"), 0);
    EXPECT_EQ(Add_Dad_Legend_Number("A%d", "Fläche", 2), 2);
    // Does two things: it enters the source in the literature list and puts the number it got
    // there into the "%d" of the explanation.
    EXPECT_EQ(Add_Dad_Legend_Literature("fck", "nach [%d]", "DIN EN 1992-1-1"), 3);
    EXPECT_EQ(Add_Dad_Legend_Literature_Number("k%d", "aus [%d]", 1, "DIN EN 1990"), 4);
    EXPECT_EQ(Add_Dad_Literature("DIN EN 1992-1-1"), 1);  // the same text: the same number
    EXPECT_EQ(Add_Dad_Literature("DIN EN 1990"), 2);
    EXPECT_STREQ(Get_Dad_Legend_Line(0), "50%╬r - Anteil 3 mm╬r");
    EXPECT_STREQ(Get_Dad_Legend_Line(2), "fck╬r - nach [1]╬r");
    EXPECT_STREQ(Get_Dad_Legend_Line(3), "k1╬r - aus [2]╬r");

    Write_Dad_Legend(doc);
    std::string t = text();
    EXPECT_NE(t.find(" 50%╬r - Anteil 3 mm╬r     A2╬r - Fläche╬r     fck╬r - nach [1]╬r     k1╬r - aus [2]╬r  \n"),
              std::string::npos);
    EXPECT_NE(t.find("#SETYPOS\n 1 0.4\n"), std::string::npos);

    // The line breaks where the next entry would pass 160 characters.
    Clear_Dad_Legend();
    const std::string e(60, 'e');
    // The names must differ, otherwise the second and third entry would be refused as duplicates.
    for (int i = 0; i < 3; ++i) {
        const std::string number = std::to_string(i);
        Add_Dad_Legend(("n" + number).c_str(), "%s", e.c_str());
    }
    clear();
    Write_Dad_Legend(doc);
    t = text();
    EXPECT_EQ(count(t, "#END_OF_TEXT"), 2);  // 2 x (65 + 4) fit, the third does not

    Mark_Dad_Legend();
    Add_Dad_Legend("x", "y");
    // Goes back to the 3 entries present at the mark, so "x" disappears again. Dropping 5 of 3
    // then ends at 0.
    Reset_Dad_Legend_To_Mark();
    EXPECT_EQ(Get_Dad_Legend_Count(), 3);
    Drop_Dad_Legend(5);
    EXPECT_EQ(Get_Dad_Legend_Count(), 0);

    clear();
    // Both sources are still there although the legend was cleared and emptied above: the two
    // lists are kept apart. The conversion flag is set to 1 only around the entries and is back at
    // 0 afterwards.
    Write_Dad_Literature(doc);
    EXPECT_EQ(text(),
              "\n#DAD_RESERVE\n 1.43\n"
              "#SHOWTABLE\n 0 1 0\n Literatur und Normen:\n0 0 -1 -1\n#END_OF_TEXT\n"
              "\n#SETYPOS\n 1 -0.8\n"
              "\n#DAD_CONVFLAGS\n 1\n"
              "#SHOWTABLE\n 0 0 2\n  [1] DIN EN 1992-1-1\n  [2] DIN EN 1990\n0 0 -1 -1\n#END_OF_TEXT\n"
              "\n#DAD_CONVFLAGS\n 0\n");
}

TEST_F(DadLists, Pictures)
{
    // Holds for one picture only: the path of the second one below has no "NAD" in it.
    Set_Dad_Picture_Folder("NAD\\");
    // The sizes are printed with one decimal. 4.25 lies exactly between two values and comes out
    // as the even one, 4.2.
    Dad_Picture(doc, 8, 4.25, "bild.bmp");
    EXPECT_EQ(text(),
              "\n#SHOWGRAFIC\n 0 0 0\n 0 0 0\n-1\n0 8.0 0 4.2\n 27 0 4.2 %FONT%\\NAD\\bild.bmp\n-1\n"
              "\n#SETYPOS\n 1 -0.3\n");
    clear();
    // The four border lines go into the same graphic, before its closing -1, so picture and frame
    // share one coordinate system.
    Dad_Picture_Framed(doc, 2, 1, "r.bmp");
    EXPECT_EQ(text(),
              "\n#SHOWGRAFIC\n 0 0 0\n 0 0 0\n-1\n0 2.0 0 1.0\n 27 0 1.0 %FONT%\\r.bmp\n"
              " 1  0.000000 0.000000 0.000000 1.000000\n"
              " 1  0.000000 1.000000 2.000000 1.000000\n"
              " 1  2.000000 1.000000 2.000000 0.000000\n"
              " 1  2.000000 0.000000 0.000000 0.000000\n"
              "-1\n\n#SETYPOS\n 1 -0.3\n");
}

// Callback for the table writer, which turns the stored situation code into the text of its
// column.
const char* situation(int32_t s) { return s == 1 ? "ständig" : "außergew."; }

TEST_F(DadLists, FactorTexts)
{
    DadFactorTable t;
    Init_Dad_Factor_Table(&t, 3, 3);
    // Row 0: Lf1, Lf2 with (1.35, 1), Lf3 with (1.5, 1).
    t.row[0].factor1[0] = t.row[0].factor1[1] = 1.35;
    t.row[0].factor1[2] = 1.5;
    // Row 1: all (1, 1) but Lf2 left out by a zero factor.
    t.row[1].factor2[1] = 0;
    // Row 2: (1.35, 0.7) twice and (1, 0.7) once.
    for (int j = 0; j < 3; ++j) t.row[2].factor2[j] = 0.7;
    t.row[2].factor1[0] = t.row[2].factor1[1] = 1.35;
    // A null document writes no table but still builds the texts read below. Load cases with the
    // same pair of factors are gathered in one bracket, and a factor of 1 is left out: (1, 0.7)
    // gives only "0.70".
    Write_Dad_Factor_Table(nullptr, &t);
    EXPECT_STREQ(Get_Dad_Factor_Text(0), "1.35╬/.╬r(Lf1+Lf2)+1.50╬/.╬rLf3");
    EXPECT_STREQ(Get_Dad_Factor_Text(1), "Lf1+Lf3");  // (1, 1): the names alone
    EXPECT_STREQ(Get_Dad_Factor_Text(2), "1.35╬/.╬r0.70╬/.╬r(Lf1+Lf2)+0.70╬/.╬rLf3");
    EXPECT_STREQ(Get_Dad_Factor_Text(3), "???");
    // Load case 3 not in the table.
    t.numbers[2] = -1;
    // The texts are built anew from the table on each call, so the change takes effect only after
    // this second call.
    Write_Dad_Factor_Table(nullptr, &t);
    EXPECT_STREQ(Get_Dad_Factor_Text(0), "1.35╬/.╬r(Lf1+Lf2)");
    EXPECT_STREQ(Get_Dad_Factor_Text(1), "Lf1");
    EXPECT_STREQ(Get_Dad_Factor_Text(2), "1.35╬/.╬r0.70╬/.╬r(Lf1+Lf2)");
    Free_Dad_Factor_Table(&t);
}

TEST_F(DadLists, FactorTableThroughTheTableWriter)
{
    // One size on either side of the limit: with 10 rows the opening page flags are missing, with
    // 12 they are there. The closing 896 block comes in both cases.
    for (int rows : {10, 12}) {
        clear();
        DadFactorTable t;
        Init_Dad_Factor_Table(&t, 2, rows);
        t.no_names = 0;
        t.situation_text = situation;
        t.row[0].name = Strdup_Mem("Grund 100%");
        t.row[0].situation = 1;
        t.row[0].factor1[0] = 1.35;
        t.row[0].factor1[1] = 1.5;
        const int32_t allocated = Get_Dad_Columns_Allocated();
        Write_Dad_Factor_Table(doc, &t);
        // The writer sets up columns of its own for this table. The count must be back at its old
        // value afterwards, because DadTabelle compares against it.
        EXPECT_EQ(Get_Dad_Columns_Allocated(), allocated);
        const std::string out = text();
        EXPECT_EQ(out.rfind("\n#SETFLAGS\n 640\n", 0) == 0, rows > 10) << rows;
        EXPECT_EQ(out.substr(out.size() - 16), "\n#SETFLAGS\n 896\n");
        EXPECT_NE(out.find("╬rLK"), std::string::npos);
        EXPECT_NE(out.find("╬rBezeichnung"), std::string::npos);
        EXPECT_NE(out.find("╬rBemessungssit."), std::string::npos);
        EXPECT_NE(out.find("╬rFaktorisierung"), std::string::npos);
        // The 3 is the number of tab positions, one less than the four columns whose headings are
        // checked above.
        EXPECT_NE(out.find("#SHOWTABLE\n 0 0 0\n 1 0 -1 -1 3\n"), std::string::npos);  // no unit line
        // Row 1: its name (a "%" stays), its situation and the whole factor text.
        EXPECT_NE(out.find("   1   Grund 100%"), std::string::npos);
        EXPECT_NE(out.find("  ständig"), std::string::npos);
        EXPECT_NE(out.find("  1.35╬/.╬rLf1+1.50╬/.╬rLf2"), std::string::npos);
        EXPECT_NE(out.find("  ???"), std::string::npos);  // rows without a name
        Free_Dad_Factor_Table(&t);
    }
}

}  // namespace
