// Document writer, line level: outline numbers, bookmark groups and the
// hanging indent, the graphic heading of old writer versions, text lines with
// trimmed decimals and raised digits, check lines against their rounded
// differences, and tab lists whose first cell starts at the margin.
#include "otools/ooliwrt_text.h"

#include "base/docwriter.h"
#include "otools/ooliplot.h"
#include "otools/ooliwrt.h"
#include "otools/outtools.h"
#include "platform/plat_test.h"

#include "otools/tests/doc_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

class DadText : public DadDocTest {};

TEST_F(DadText, OutlineNumbersAndHangingIndent)
{
    // The indent is sized by the 3 levels announced here and not by the level of a heading, so
    // headings of level 1 and 2 alone still leave a margin of 1.14.
    Init_Dad_Outline(3, 1, 0);
    // A heading raises the counter of its own level and restarts the deeper ones. The second level
    // 1 therefore gives "2.", and the level 2 after it "2.1." instead of "2.3.".
    const int levels[] = {1, 2, 2, 1, 2};
    const char* numbers[] = {"1.", "1.1.", "1.2.", "2.", "2.1."};
    for (int i = 0; i < 5; ++i) {
        Dad_Heading(doc, levels[i], "Titel %d", i);
        // The number is state left behind by the last heading, so it has to be read before the
        // next call moves it on.
        EXPECT_STREQ(Get_Dad_Outline_Number(), numbers[i]);
    }
    const std::string t = text();
    EXPECT_NE(t.find(" ╬@1.╬tTitel 0\n"), std::string::npos);
    EXPECT_NE(t.find(" ╬H╬@1.2.╬tTitel 2╬r\n"), std::string::npos);
    // 3 x 0.28 + 0.3: the tab stop of the title and the margin after it.
    EXPECT_NEAR(Dad_Hanging_Indent(), 1.14, 1e-12);
    // The list gives the count of stops first, then a kind and a position for a stop: here one
    // stop, at 1.14. The ╬t after the number jumps to it, so the title lines up with the margin
    // that follows.
    EXPECT_NE(t.find("0x0 1\n1 1.14\n"), std::string::npos);
    EXPECT_FLOAT_EQ(Get_Dad_Left_Margin(), 1.14f);
    Dad_Heading(doc, 4, "vier");  // four levels now in use: 4 x 0.28 + 0.2
    // Level 3 was skipped since "2.", so its counter still stands at 0 and is printed as 0 rather
    // than left out.
    EXPECT_STREQ(Get_Dad_Outline_Number(), "2.1.0.1.");
    EXPECT_NEAR(Dad_Hanging_Indent(), 1.32, 1e-12);
    Dad_Heading(doc, 7, "sieben");  // level 7 counts on level 6
    // Level 5 was skipped as well, which gives the second 0. The next level 7 heading then raises
    // the sixth counter from 1 to 2, and no seventh part appears.
    EXPECT_STREQ(Get_Dad_Outline_Number(), "2.1.0.1.0.1.");
    Dad_Heading(doc, 7, "sieben");
    EXPECT_STREQ(Get_Dad_Outline_Number(), "2.1.0.1.0.2.");
    // Style 2 numbers are 0.48 cm wide.
    Init_Dad_Outline(2, 2, 0);
    // A new start for two levels also takes back the growth to four: 0.96 + 0.35 = 1.31 instead of
    // 1.32.
    EXPECT_NEAR(Dad_Hanging_Indent(), 2 * 0.48 + 0.35, 1e-12);
}

TEST_F(DadText, BookmarkGroupsByLevel)
{
    Init_Dad_Outline(3, 1, 0);
    Dad_Heading(doc, 1, "A");
    Dad_Heading(doc, 2, "B");
    Dad_Heading(doc, 3, "C");
    std::string t = text();
    // Record 16 opens a group with the level 1 heading, 0 adds an entry inside it, and 17 closes
    // it. Level 3 gets no record, and with no second level 1 so far the group is still open.
    EXPECT_NE(t.find("#DAD_BOOKMARK\n 16 «╬@1. A»\n"), std::string::npos);
    EXPECT_NE(t.find("#DAD_BOOKMARK\n 0 «╬@1.1. B»\n"), std::string::npos);
    EXPECT_EQ(t.find("1.1.1. C»"), std::string::npos);
    EXPECT_EQ(count(t, "#DAD_BOOKMARK\n 17"), 0);
    clear();
    Dad_Heading(doc, 1, "D");  // closes the first group before it opens its own
    t = text();
    // A close that was not written would make the first find return npos, the largest value, so
    // the comparison would fail then too.
    EXPECT_LT(t.find("#DAD_BOOKMARK\n 17\n"), t.find("#DAD_BOOKMARK\n 16 «╬@2. D»\n"));
    clear();
    Close_Dad_Bookmarks(doc);
    Close_Dad_Bookmarks(doc);  // nothing open any more
    // The text was cleared before both calls, so a count of 1 means that the first call closed the
    // group of "D" and the second wrote no further 17.
    EXPECT_EQ(count(text(), "#DAD_BOOKMARK\n 17\n"), 1);

    // Silent: counted and bookmarked, nothing printed; the move after level 1 stays.
    clear();
    Dad_Heading_Silent(doc, 1, "Still");
    t = text();
    // Closing the bookmark groups leaves the outline counters alone: "D" was "2.", so this heading
    // is "3.".
    EXPECT_STREQ(Get_Dad_Outline_Number(), "3.");
    EXPECT_NE(t.find(" 16 «╬@3. Still»"), std::string::npos);
    EXPECT_EQ(t.find("#SHOWPARA"), std::string::npos);
    EXPECT_NE(t.find("#SETYPOS\n 1 -0.19\n"), std::string::npos);

    // Plain: no bookmark; a null file counts all the same.
    clear();
    Dad_Heading_Plain(doc, 2, "ohne");
    Dad_Heading(nullptr, 2, "ohne Datei");
    // The plain heading made "3.1." and the one without a file "3.2.", so numbering runs on
    // whether or not there is a place to print.
    EXPECT_STREQ(Get_Dad_Outline_Number(), "3.2.");
    EXPECT_EQ(text().find("#DAD_BOOKMARK"), std::string::npos);
}

TEST_F(DadText, LevelZeroAndBelowAreUnnumberedLines)
{
    Init_Dad_Outline(3, 1, 0);
    Dad_Heading(doc, 1, "Eins");
    clear();
    // The title is a printf format, so %d takes the 5 and %% comes out as a single percent sign.
    Dad_Heading(doc, 0, "Anhang %d%%", 5);
    Dad_Heading(doc, -3, "negativ");
    const std::string t = text();
    EXPECT_NE(t.find(" ╬HAnhang 5%╬r\n"), std::string::npos);
    EXPECT_NE(t.find(" ╬Hnegativ╬r\n"), std::string::npos);
    EXPECT_EQ(t.find("#DAD_BOOKMARK"), std::string::npos);
    // Unnumbered lines leave both the number text and the counter of level 1 where "Eins" put
    // them, so a later level 1 would go on with "2.".
    EXPECT_STREQ(Get_Dad_Outline_Number(), "1.");
    EXPECT_EQ(Get_Dad_Outline_Counter(1), 1);
}

TEST_F(DadText, GraphicHeadingAtVersion334)
{
    // The version has to be set before the heading, because it decides whether the title goes out
    // as a paragraph or as a drawn graphic.
    Set_Dad_Writer_Version(334);
    Init_Dad_Outline(3, 1, 0);
    Dad_Heading(doc, 1, "Lasten");
    // The whole text is compared, so the order counts too: the margin goes to 0 before the
    // graphic, and the indent of 1.14 is set after the bookmark. The title is drawn at x = 1.14,
    // the same indent, and its bookmark carries the title without the number.
    EXPECT_EQ(text(),
              "\n#SETMARGINS\n 1 0 0\n"
              "\n#DAD_RESERVE\n 3\n"
              "#SHOWGRAFIC\n 0 0 0\n 0 0 0\n"
              "-1\n"
              " 0.000000 17.000000 0.000000 0.800000\n"
              " 7 5\n"
              " 2 0.000000 0.200000 «1.»\n"
              " 2 1.140000 0.200000 «Lasten»\n"
              " -1\n"
              "\n#DAD_BOOKMARK\n 16 «Lasten»\n"
              "\n#DAD_BOOKMARK\n 15 «»\n"
              "\n#SETYPOS\n 1 -0.6\n"
              "\n#SETMARGINS\n 1 1.14 0\n"
              "\n#SETYPOS\n 1 -0.19\n");
    clear();
    Dad_Heading(doc, 2, "Wind");  // level 2: bold, four times each text
    const std::string t = text();
    EXPECT_NE(t.find(" 0.000000 17.000000 0.000000 0.700000\n 7 4\n"), std::string::npos);
    // The second part of "1.1." stands one level width of style 1 in from the edge, at 1 x 0.28.
    EXPECT_NE(t.find(" 2 0.280000 0.110000 «1.»\n"), std::string::npos);
    EXPECT_EQ(count(t, "«Wind»"), 5);  // four drawn, one bookmark
}

TEST_F(DadText, TrimmedDecimalsAndRaisedDigits)
{
    // Trailing zeros go, and the point with them when no decimal is left: 3.000 becomes 3, but
    // 0.50 becomes 0.5. The zero inside 1.05 stays, and so does a point with no digits behind it.
    // A raised digit ends with ╬r, which ends bold as well, so ╬b is written again if bold was on
    // at that place, but not if an earlier ╬r had already ended it.
    Set_Dad_Trim_Decimals(1);
    struct Case { const char* in; const char* out; } cases[] = {
        {"3.000 m", "3 m"},
        {"Abs. 0.50", "Abs. 0.5"},
        {"x.5", "x.5"},
        {"1.500 und 2.00", "1.5 und 2"},
        {"1.05", "1.05"},
        {"Satz 3. Ende", "Satz 3. Ende"},
        {"A = 5 cm\xFD", "A = 5 cm╬/2╬r"},
        {"╬bA = 5 cm\xFD", "╬bA = 5 cm╬/2╬r╬b"},
        {"╬bA╬r = 5 cm\xFA", "╬bA╬r = 5 cm╬/3╬r"},
    };
    for (auto c : cases) EXPECT_EQ(Dad_Prepare_Text(c.in), c.out) << c.in;
    // Six raised digits in one text: every one replaced, nothing lost.
    std::string six = "W";
    // The blank after \xFD also ends the hex escape. A digit or a letter from a to f in its place
    // would be read as part of the escape.
    for (int i = 0; i < 6; ++i) six += "\xFD x";
    std::string want = "W";
    for (int i = 0; i < 6; ++i) want += "╬/2╬r x";
    EXPECT_EQ(Dad_Prepare_Text(six.c_str()), want);
    Set_Dad_Trim_Decimals(0);
    EXPECT_EQ(Dad_Prepare_Text("3.000 m"), "3.000 m");

    // Counting ╬ as one character, position 3 is the b inside the bold run and 6 the c after ╬r
    // has ended it. Position 4 of the raised text is its end, where the run is still open.
    EXPECT_EQ(Dad_In_Bold("╬bab╬rc", 3), 1);
    EXPECT_EQ(Dad_In_Bold("╬bab╬rc", 6), 0);
    EXPECT_EQ(Dad_In_Raised("a╬/2", 4), 1);
}

TEST_F(DadText, TextLinesInBothForms)
{
    Dad_Text(doc, "%s", "Wert 100%");  // the formatted text is written literally
    std::string t = text();
    EXPECT_NE(t.find("#SHOWPARA"), std::string::npos);
    EXPECT_NE(t.find(" Wert 100%\n#END_OF_TEXT\n"), std::string::npos);
    Dad_Text(doc, nullptr);
    Dad_Text(nullptr, "x");
    // Reading the text does not empty it, so equality with the earlier copy shows that neither the
    // null format nor the null file added a byte.
    EXPECT_EQ(text(), t);

    // A text of more than the core's 999 characters a call still arrives whole.
    clear();
    std::string wide(200, 'a');
    wide += '\xFD';
    wide += std::string(54, 'b');  // 255 characters, raised digits spread through
    // Raised digits stand at 0, 4, ... 196, and the \xFD at 200 makes 51 of them, so the text
    // grows a good deal while it is prepared.
    for (int i = 0; i < 50; ++i) wide[4 * i] = '\xFA';
    Dad_Text(doc, "%s", wide.c_str());
    // The expected text comes from Dad_Prepare_Text itself, so this checks that the line arrives
    // unbroken and not how the digits are replaced.
    EXPECT_NE(text().find(Dad_Prepare_Text(wide.c_str()) + "\n#END_OF_TEXT"), std::string::npos);

    Set_Dad_Writer_Version(334);
    clear();
    Dad_Text(doc, "abc");
    EXPECT_EQ(text(), "#SHOWTABLE\n 0 0 0\n 0 0 -1 -1\n abc\n#END_OF_TEXT\n\n#SETYPOS\n 1 -0.601133\n");
    clear();
    // The line feed at the end of the text adds an empty table line and a move of -0.38 ahead of
    // the usual closing move.
    Dad_Text(doc, "╬_unter\n");
    EXPECT_EQ(text(),
              "#SHOWTABLE\n 0 0 0\n 0 0 -1 -1\n ╬_unter\n \n#END_OF_TEXT\n"
              "\n#SETYPOS\n 1 -0.38\n\n#SETYPOS\n 1 -0.601133\n");
    clear();
    Dad_Small_Line(doc, "%d mm", 5);
    Dad_Title_Line(doc, "Titel");
    EXPECT_EQ(text(),
              "#SHOWTABLE\n 0 0 1\n 5 mm\n 0 0 0 0\n#END_OF_TEXT\n\n#SETYPOS\n 1 -0.85\n"
              "#SHOWTABLE\n 1 0 0\n Titel\n 0 0 0 0\n#END_OF_TEXT\n\n#SETYPOS\n 1 -0.9\n");
}

TEST_F(DadText, NoteLineAndVersionHeader)
{
    Set_Dad_Writer_Version(334);
    // Without a file the margin is set but not written, so the expected text begins with the
    // reserve. The 1 comes back as the margin restored at the end.
    Set_Dad_Left_Margin(nullptr, 1.0);
    Dad_Note_Line(doc, "zu gross", 0);
    // The text is written at the margin of 1, then the margin goes to 17 for the !! mark. It has
    // to return to 1, or the next line would start out at the mark.
    EXPECT_EQ(text(),
              "\n#DAD_RESERVE\n 0.76\n"
              "#SHOWTABLE\n 0 0 0\n 0 0 -1 -1\n zu gross\n#END_OF_TEXT\n\n#SETYPOS\n 1 -0.601133\n"
              "\n#SETYPOS\n 1 -0.38\n"
              "\n#SETMARGINS\n 1 17 0\n"
              "#SHOWTABLE\n 0 0 0\n 0 0 -1 -1\n ╬b!!\n#END_OF_TEXT\n\n#SETYPOS\n 1 -0.601133\n"
              "\n#SETMARGINS\n 1 1 0\n");
    clear();
    plat_unsetenv_kbz("EXEC");
    Dad_Version_Header(doc, "statik");
    // 1 + 17 + 1 - 0.13333 x 19 characters
    EXPECT_EQ(text(),
              "\n#SETMARGINS\n 1 16.4667 0\n"
              "#SHOWTABLE\n 0 0 1\n STATIK Version: ???\n 0 0 0 0\n#END_OF_TEXT\n\n#SETYPOS\n 1 -0.85\n"
              "\n#SETMARGINS\n 1 1 0\n");
}

TEST_F(DadText, RelationsAndCheckLines)
{
    // The difference is rounded before its sign is taken: 0.004 at two decimals is 0.00 and gives
    // '=', while 0.006 is 0.01 and gives '>'.
    EXPECT_EQ(Relation_Char(1.004, 1.0, 2), '=');
    EXPECT_EQ(Relation_Char(1.006, 1.0, 2), '>');
    EXPECT_EQ(Relation_Char(0.99, 1.0, 2), '<');
    // The difference of 0.02 lies within 0.05 and gives the sign \xF7. With a tolerance of 0.01 it
    // counts again and gives '<'.
    EXPECT_EQ(Relation_Char_Tol(0.98, 1.0, 2, 0.05), '\xF7');
    EXPECT_EQ(Relation_Char_Tol(0.98, 1.0, 2, 0.01), '<');

    Set_Dad_Writer_Version(334);
    // The check returns 1 for passed and 0 for failed. The line shows the relation found, '=', and
    // not the "<=" asked for, because 1.004 and 1.0 are equal at two decimals.
    EXPECT_EQ(Dad_Check_Line(doc, "Nachweis", 1.004, "<=", 1.0, 2, "", "erfüllt", "nicht erfüllt"), 1);
    std::string t = text();
    EXPECT_NE(t.find(" Nachweis 1.00 = 1.00╬r  erfüllt\n"), std::string::npos);
    EXPECT_EQ(t.find("!!"), std::string::npos);
    clear();
    EXPECT_EQ(Dad_Check_Line(doc, "N", 1.0, "=", 1.0, 2, "", "ok", "falsch"), 0);  // "=" always fails
    t = text();
    EXPECT_NE(t.find(" N ╬b1.00 = 1.00╬r  ╬bfalsch\n"), std::string::npos);
    EXPECT_NE(t.find("╬b!!"), std::string::npos);
    clear();
    EXPECT_EQ(Dad_Check_Line(doc, "N", 2.0, ">", 1.0, 1, "", "ok", nullptr), 1);
    EXPECT_EQ(Dad_Check_Line(doc, "N", 2.0, "<", 1.0, 1, "", "ok", nullptr), 0);
    EXPECT_EQ(text().find("!!"), std::string::npos);  // failed without a failed text: no mark

    char dest[100];
    // At one decimal 1.26 exceeds 1.2 by 0.1, so "<=" fails and the limit is added under its name.
    // 1.24 differs by 0.0, passes and gets no tail.
    EXPECT_STREQ(Check_Text("zul", 1.26, "<=", 1.2, 1, dest, sizeof dest), "1.3 > 1.2  \x88  zul = 1.2");
    EXPECT_STREQ(Check_Text("zul", 1.24, "<=", 1.2, 1, dest, sizeof dest), "1.2 = 1.2");
    EXPECT_STREQ(Check_Text("zul", 5, "<>", 1.2, 1, dest, sizeof dest), "5.0 > 1.2");
    // The fifth argument picks the number repeated after the name: 3 takes the second value, 1.00,
    // and 1 the first, 0.50. At 1.5 against 1.0 the tail is left off.
    EXPECT_STREQ(Check_Text_Tol(0.5, 1.0, 2, 0.0, 3, "min", "%"), "0.50 % < 1.00 %  \x88 min = 1.00 %");
    EXPECT_STREQ(Check_Text_Tol(0.5, 1.0, 2, 0.0, 1, "x", nullptr), "0.50 < 1.00  \x88 x = 0.50 ");
    EXPECT_STREQ(Check_Text_Tol(1.5, 1.0, 2, 0.0, 3, "x", nullptr), "1.50 > 1.00");
}

TEST_F(DadText, TabListsFirstCellAtTheMargin)
{
    Set_Dad_Tabs3(0, 5, 10);
    for (int row = 0; row < 2; ++row) {
        // A cell returns its column while the row goes on and 0 when it fills the last one, so the
        // next call starts a new row.
        EXPECT_EQ(Dad_Tab_Cell(doc, "a%d", row), 1);
        EXPECT_EQ(Dad_Tab_Cell(doc, "b"), 2);
        EXPECT_EQ(Dad_Tab_Cell(doc, "c%%"), 0);
    }
    End_Dad_Tabs(doc);
    std::string t = text();
    EXPECT_NE(t.find("0x0 2\n2 5\n2 10\n"), std::string::npos);  // stops 2 and 3 only
    // The first cell stands at the margin and needs no ╬t. Both rows share one text block, which
    // ends with End_Dad_Tabs and not with the row.
    EXPECT_NE(t.find(" a0╬tb╬tc%\n a1╬tb╬tc%\n#END_OF_TEXT\n"), std::string::npos);
    EXPECT_EQ(Dad_Tab_Cell(doc, "zu"), -1);  // list ended

    clear();
    // The first stop is 3 and not 0, so it is written as a stop as well and the row begins with
    // ╬t.
    Set_Dad_Tabs3(3, 8, 12);
    Dad_Compare_Row_Mark(doc, "x", "y", "%.2f", 1.5, '>', "%.1f", 1.0, 0, "zu gross");
    End_Dad_Tabs(doc);
    t = text();
    EXPECT_NE(t.find("0x0 3\n2 3\n2 8\n2 12\n"), std::string::npos);
    EXPECT_NE(t.find(" ╬tx╬ty╬t╬b1.50╬b > ╬b1.0╬b  zu gross\n"), std::string::npos);
    EXPECT_NE(t.find("╬b!!\n"), std::string::npos);

    // New stops while a list is open: that list ends before the next cell,
    // and the new one keeps its own stops and cell count.
    clear();
    Set_Dad_Tabs2(2, 6);
    Dad_Tab_Cell(doc, "p");
    Set_Dad_Tabs2(0, 4);
    EXPECT_EQ(Dad_Tab_Cell(doc, "q"), 1);
    EXPECT_EQ(Dad_Tab_Cell(doc, "r"), 0);
    End_Dad_Tabs(doc);
    t = text();
    // The first list still had a row with one of its two cells when the stops changed, and it was
    // ended all the same. The second end belongs to the list with "q" and "r".
    EXPECT_EQ(count(t, "#END_OF_TEXT"), 2);
    EXPECT_NE(t.find("0x0 1\n2 4\n-1\n q╬tr\n#END_OF_TEXT"), std::string::npos);
}

}  // namespace
