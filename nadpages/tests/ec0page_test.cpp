// The EN 1990 page (pictures with fields over their cells, the two parts and
// their headings) and its print tables.
#include "nadpages/nadec0page.h"

#include "nad/nadec0.h"
#include "nad/nadrecord.h"
#include "pagetest.h"

namespace {

// Builds the page from its own block b and not from the active annex. The tests find fields by the
// address of the member they are bound to, so a field bound to the wrong member shows up as
// missing or misplaced.
class Ec0PageTest : public PageTest {
protected:
    NAD_EC0 b{};
    void SetUp() override
    {
        PageTest::SetUp();
        Init_NAD_EC0(&b);
    }
    int field_y(const double* v)
    {
        const ScrollAreaItem* it = bound(v, SCROLL_NUMBER);
        return it ? it->y1 : -1;
    }
    // y of every field bound into the bridge part of the block, in order.
    std::vector<int> bridge_fields()
    {
        // Takes in every member from bridge_gamma to the end of the block, so it relies on the
        // bridge members standing last in NAD_EC0. A building member declared behind bridge_gamma
        // would be counted as well.
        const char* lo = reinterpret_cast<const char*>(&b.bridge_gamma);
        const char* hi = reinterpret_cast<const char*>(&b + 1);
        std::vector<int> ys;
        for (const auto& it : items()) {
            const char* p = reinterpret_cast<const char*>(it->number);
            if (it->type == SCROLL_NUMBER && p >= lo && p < hi) ys.push_back(it->y1);
        }
        return ys;
    }
    // Answers -1 when no item has the text, which the tests use to check that a heading is absent.
    int title_y(const char* title)
    {
        const ScrollAreaItem* it = text_item(title);
        return it ? it->y1 : -1;
    }
};

TEST_F(Ec0PageTest, FieldsLieOverTheTableCells)
{
    Edit_NAD_EC0_Page(n, &b, 1);
    EXPECT_EQ(title_y("Faktoren für den Hochbau"), 29);
    // The bridge cells below are written as 1570 plus their distance from this heading, so a
    // change in the height of the building part alters only the 1570.
    EXPECT_EQ(title_y("Faktoren für den Brückenbau"), 1570);
    struct Cell {
        const double* v;
        int x, y;
    };
    // The gamma tables have their two columns at x 262 and 321, the psi tables their columns at
    // 231, 281, 331 and 381. The samples touch each of these columns and every table of the page.
    const Cell cells[] = {
        {&b.building_gamma[0][0][0], 262, 124},   {&b.building_gamma[0][4][1], 321, 212},
        {&b.building_gamma[1][5][0], 262, 479},   {&b.building_gamma[2][6][1], 321, 745},
        {&b.building_gamma[3][4][0], 262, 949},   {&b.building_psi[2][3], 381, 1157},
        {&b.building_psi[3][0], 231, 1201},       {&b.building_psi[6][1], 281, 1289},
        {&b.building_psi[11][2], 331, 1399},      {&b.bridge_gamma[0][12][0], 262, 1570 + 358},
        {&b.bridge_gamma[1][13][1], 321, 1570 + 766}, {&b.bridge_gamma[2][14][0], 262, 1570 + 1174},
        {&b.road_psi[13][2], 331, 1570 + 1663 + 286}, {&b.foot_psi[6][0], 231, 1570 + 2051 + 132},
        {&b.rail_psi[0][2], 331, 1570 + 2285},    {&b.rail_psi[8][0], 231, 1570 + 2461},
        {&b.rail_psi[30][1], 281, 1570 + 2501 + 462}, {&b.rail_a[2], 281, 1570 + 3059},
    };
    for (const Cell& c : cells) {
        const ScrollAreaItem* it = bound(c.v, SCROLL_NUMBER);
        // Stops the test at a missing field, because the next lines read through the pointer. The
        // printed y tells which cell it was.
        ASSERT_NE(it, nullptr) << c.y;
        EXPECT_EQ(it->x1, c.x) << c.y;
        EXPECT_EQ(it->y1, c.y);
    }
    // No field for the accidental action in the earthquake situation, for
    // bridge pair 11, nor for psi1 of LM 71 (the factor a).
    EXPECT_EQ(bound(&b.building_gamma[2][5][0]), nullptr);
    for (int s = 0; s < NAD_EC0_SITUATIONS; ++s) EXPECT_EQ(bound(&b.bridge_gamma[s][11][0]), nullptr) << s;
    EXPECT_EQ(bound(&b.rail_psi[0][1]), nullptr);
    // Pair 13 does have a field in situation 1 (checked above), so this shows that the last pairs
    // belong to single situations.
    EXPECT_EQ(bound(&b.bridge_gamma[0][13][0]), nullptr);
}

TEST_F(Ec0PageTest, CollapsedAndHiddenBuildingPartMoveTheBridgesUp)
{
    Edit_NAD_EC0_Page(n, &b, 1);
    const std::vector<int> expanded = bridge_fields();
    // 256 fields: twelve gamma pairs in each of four situations and two extra pairs (100), 14 road
    // rows and 7 foot rows of three (63), 31 rail rows (90) and the three values of a. Three of
    // the rail rows have two fields instead of three, among them LM 71 without psi1.
    ASSERT_EQ(expanded.size(), 4u * 2 * 12 + 2 * 2 + 14 * 3 + 7 * 3 + 2 * 2 + 6 * 3 + 2 + 22 * 3 + 3);

    NAD_Page_State(NAD_PAGE_EC0).expanded[0] = 0;
    Edit_NAD_EC0_Page(n, &b, 1);
    // The collapsed building heading stays at 29 and the bridge heading follows 30 below. The
    // bridges thus move up by 1570 - 59 = 1511, the shift expected of every field.
    EXPECT_EQ(title_y("Faktoren für den Brückenbau"), 59);
    std::vector<int> collapsed = bridge_fields();
    ASSERT_EQ(collapsed.size(), expanded.size());
    // The fields are compared pairwise in the order they were added, so a changed order fails here
    // just as a wrong distance does.
    for (size_t i = 0; i < expanded.size(); ++i) EXPECT_EQ(expanded[i] - collapsed[i], 1511);

    // Page 0 row 0 hidden by the application's flag string: no building part.
    Reset_NAD_State();
    // The first word holds the flags of page 0: row 0 (buildings) is off, row 1 (bridges) is on.
    application(50, "01 1 1 1 1 1 1 1 1 1");
    // Opened again, so that the missing building part can only come from the row flag and not from
    // the collapsed state.
    NAD_Page_State(NAD_PAGE_EC0).expanded[0] = 1;
    Edit_NAD_EC0_Page(n, &b, 1);
    EXPECT_EQ(title_y("Faktoren für den Hochbau"), -1);
    // Without the building part not even its heading takes up space: the bridges start at 29,
    // which is 1570 - 1541.
    EXPECT_EQ(title_y("Faktoren für den Brückenbau"), 29);
    std::vector<int> hidden = bridge_fields();
    ASSERT_EQ(hidden.size(), expanded.size());
    for (size_t i = 0; i < expanded.size(); ++i) EXPECT_EQ(expanded[i] - hidden[i], 1541);
    EXPECT_EQ(bound(&b.building_gamma[0][0][0]), nullptr);
}

TEST_F(Ec0PageTest, ReadOnlyAndClickedHeading)
{
    Edit_NAD_EC0_Page(n, &b, 0);
    // Copied after the page is built, so the comparison covers the effect of the click alone.
    // Comparing all bytes also catches a write to some other member.
    const NAD_EC0 before = b;
    EXPECT_EQ(click(bound(&b.building_gamma[0][0][0], SCROLL_NUMBER), 9.0), 0);
    EXPECT_EQ(bytes_of(b), bytes_of(before));
    Edit_NAD_EC0_Page(n, &b, 1);
    EXPECT_EQ(click(bound(&b.building_gamma[0][0][0], SCROLL_NUMBER), 1.4), 1);
    EXPECT_EQ(b.building_gamma[0][0][0], 1.4);
    // The click only turns the flag from 1 to 0. The bridge rows disappear with the next build, as
    // the page is laid out anew each time.
    EXPECT_EQ(click(bound(&NAD_Page_State(NAD_PAGE_EC0).expanded[1], SCROLL_CHECKBOX)), 1);
    Edit_NAD_EC0_Page(n, &b, 1);
    EXPECT_TRUE(bridge_fields().empty());
    Edit_NAD_EC0_Page(n, nullptr, 1);
    EXPECT_TRUE(items().empty());
}

// Prints the active annex, so the tests write their values straight into the block that
// Get_Active_NAD_EC0 answers.
class Ec0PrintTest : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        plat_setenv_kbz("DATA", NOXA_SOURCE_DIR "/data");
    }
    // Answers the printed text and leaves the return value of the print function in result, so one
    // call serves both checks.
    std::string print()
    {
        TextStream doc;
        result = Print_NAD_EC0_Load_Factors(doc.f);
        return doc.all();
    }
    // Neither 0 nor 1, so a test that looks at the result without printing first fails.
    int result = -1;
    // The text between two markers (from the first to the next second one).
    static std::string between(const std::string& text, const std::string& from, const std::string& to)
    {
        // The piece includes the first marker but not the second. A missing first marker gives an
        // empty text, in which every "does not contain" check would pass, so the tests also look
        // for something that must be there.
        size_t a = text.find(from);
        if (a == std::string::npos) return "";
        size_t e = text.find(to, a + from.size());
        return text.substr(a, e == std::string::npos ? std::string::npos : e - a);
    }
};

TEST_F(Ec0PrintTest, BuildingTables)
{
    NAD_EC0* b = Get_Active_NAD_EC0();
    b->building_gamma[0][0][0] = 1.35;
    b->building_gamma[0][0][1] = 1.0;
    b->building_gamma[2][6][0] = 1.0;
    b->building_gamma[2][6][1] = 1.0;
    const double psi[4] = {0.7, 0.5, 0.3, 0.3};
    for (int k = 0; k < 4; ++k) b->building_psi[0][k] = psi[k];
    const std::string out = print();
    EXPECT_EQ(result, 1);
    // The exact start of the output up to the first value line. It pins the order of the page
    // framework's calls: flags 896 and 6 cm, the title with the annex name, then 0.5 cm up, and
    // only then the first table.
    const std::string head =
        "\n#SETFLAGS\n 896\n\n#DAD_RESERVE\n 6\n#SHOWTABLE\n1 1 0\n Lastfaktoren (Hochbau) des nationalen Anhangs\n"
        " Deutschland\n0 0 -1 -1\n#END_OF_TEXT\n\n#SETYPOS\n 1 -0.5\n\n#DAD_STOREYPOS\n 4\n\n#SETMARGINS\n 1 0 0\n"
        "#SHOWTABLE\n0 1 1\n ╬HTeilsicherheitsfaktoren für Einwirkungen\n"
        "  der ständigen und vorübergehenden Bemessungssituation\n1 0 -1 -1 2\n 34 40\n"
        " Einwirkungsart                     └╬\\Fsup╬r └╬\\Finf╬r\n"
        " ständige Lasten                    1.35  1.00\n";
    EXPECT_EQ(out.substr(0, head.size()), head);
    EXPECT_TRUE(has(out, "#END_OF_TEXT\n\n#DAD_RESTOREYPOS\n 4\n\n#SETMARGINS\n 65537 9.5 0\n#SHOWTABLE\n0 1 1\n"
                         " ╬HTeilsicherheitsfaktoren für Einwirkungen\n  der außergewöhnlichen"));
    const std::string quake = between(out, "der Erdbebenbemessungssituation", "#END_OF_TEXT");
    EXPECT_TRUE(has(quake, " Erdbeben                           1.00  1.00\n"));
    // Matches the page, which has no field for the accidental action in the earthquake situation.
    EXPECT_FALSE(has(quake, "außergewöhnliche Einwirkungen"));
    EXPECT_TRUE(has(out, " Wohn-, Büroräume                 A, B     0.70  0.50  0.30  0.30\n"));
    EXPECT_TRUE(has(out, " Einwirkung                     Kategorie   ©╬\\0╬r    ©╬\\1╬r    ©╬\\2╬r    ©╬\\2E╬r \n"));
    EXPECT_TRUE(has(out, "            sind nicht Teil der EN 1990 (Eurocode).\n#END_OF_TEXT\n\n#DAD_RESETMAXMARGIN\n"));
    // Default registry: no line of the package's annexes before the bridges.
    EXPECT_FALSE(has(out, "Nationale Anhänge zu den Eurocodes"));
    EXPECT_TRUE(has(out, " Lastfaktoren (Brückenbau) des nationalen Anhangs\n"));
}

TEST_F(Ec0PrintTest, BridgeTables)
{
    application(50);  // known to the registry, every row
    NAD_EC0* b = Get_Active_NAD_EC0();
    for (int s = 0; s < NAD_EC0_SITUATIONS; ++s) {
        // Each situation gets its own value (1.50, 2.50 and so on), so the 1.50 expected below
        // proves that the persistent table reads situation 0.
        b->bridge_gamma[s][12][0] = 1.5 + s;
        b->bridge_gamma[s][12][1] = 0.0;
    }
    b->rail_psi[0][0] = 0.8;
    b->rail_psi[0][2] = 0.0;
    b->rail_psi[27][0] = 0.6;
    b->rail_psi[27][1] = 0.5;
    b->rail_psi[27][2] = 0.0;
    b->rail_a[0] = 0.8;
    b->rail_a[1] = 0.7;
    b->rail_a[2] = 0.6;
    const std::string out = print();
    // The building part ends with this mark, so cutting here keeps its rows from satisfying the
    // bridge checks.
    const std::string bridges = out.substr(out.find("#DAD_RESETMAXMARGIN"));
    EXPECT_TRUE(has(bridges, "#SHOWTABLE\n1 0 0\n Nationale Anhänge zu den Eurocodes\n0 0 -1 -1\n#END_OF_TEXT\n"));
    const std::string persistent = between(bridges, "der ständigen", "#END_OF_TEXT");
    EXPECT_TRUE(has(persistent, "1 0 -1 -1 2\n 38 44\n Einwirkungsart                         └╬\\Fsup╬r └╬\\Finf╬r\n"));
    EXPECT_TRUE(has(persistent, " Temperatur                             1.50  0.00\n"));
    EXPECT_FALSE(has(persistent, "Bauausführung"));
    EXPECT_FALSE(has(bridges, "außergewöhnliche Einwirkungen"));
    size_t rows = 0;
    for (char c : persistent) rows += c == '\n';
    // 16 line feeds in all. The piece starts in the middle of the title line, so the rest of that
    // line counts as one.
    EXPECT_EQ(rows, 1u + 2 + 1 + 12);  // rest of the title, column lines, header, 12 actions
    EXPECT_TRUE(has(bridges, "#SETMARGINS\n 65537 9 0\n"));
    // The psi1 column of LM 71 shows the letter a instead of a number; the three values of a are
    // printed in a block of their own, checked at the end.
    EXPECT_TRUE(has(bridges, " LM 71                               0.80   a    0.00\n"));
    EXPECT_TRUE(has(bridges, " F╬\\W╬/**   ╬r                             0.60  0.50  0.00\n"));
    EXPECT_TRUE(has(bridges, " Horizontaler Erddruck infolge     "));
    EXPECT_TRUE(has(bridges, " Seitenstoß "));
    // The road rows by the names the annex reader's messages use (one table).
    for (const char* row : NAD_EC0_Road_Row_Names)
        EXPECT_TRUE(has(bridges, std::string(" ") + row + " ")) << row;
    EXPECT_TRUE(has(bridges, " gr2 (Horizontalkräfte ")) << bridges;
    EXPECT_TRUE(has(bridges, " gr5 (LM5 - Spezialfahrzeuge) "));
    EXPECT_TRUE(has(bridges, " Überschreitung der Verkehrslasten \n"));
    EXPECT_TRUE(has(bridges, "#SHOWTABLE\n0 0 0\n ╬Ha ╬r 0.80 wenn nur 1 Gleis belastet wird\n"
                             "    0.70 wenn 2 Gleise gleichzeitig belastet werden\n"
                             "    0.60 wenn 3 oder mehrere Gleise gleichzeitig\n    belastet werden\n#END_OF_TEXT\n"));
}

TEST_F(Ec0PrintTest, NoDocumentNoBytes)
{
    // Row 0 and row 1 of page 0 hidden: the block is there, nothing to print.
    application(50, "00 1 1 1 1 1 1 1 1 1");
    // A null document answers 0, while an existing document with both parts hidden answers 1 and
    // stays empty. The return value therefore doesn't tell whether anything was written.
    EXPECT_EQ(Print_NAD_EC0_Load_Factors(nullptr), 0);
    EXPECT_EQ(print(), "");
    EXPECT_EQ(result, 1);
}

}  // namespace
