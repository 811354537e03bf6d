// The EN 1993 page (row flags by application, the sections of both parts, the
// f/kc coupling, the EN 1993-1-5 note options) and its print tables.
#include "nadpages/nadec3page.h"

#include <set>

#include "nad/nadec3.h"
#include "nad/nadnorm.h"
#include "nad/nadrecord.h"
#include "pagetest.h"

namespace {

// Fixture for the page tests. The page edits the record b directly, so a test finds an item
// through the address of the field it is bound to; bound() gives null when no such item is on the
// page.
class Ec3PageTest : public PageTest {
protected:
    NAD_EC3 b{};
    void SetUp() override
    {
        PageTest::SetUp();
        Init_NAD_EC3(&b);
    }
    // Gathers the numbers of the set flags from the state of the general page, so that a whole
    // flag pattern can be compared in one step.
    std::set<int> set_flags()
    {
        std::set<int> r;
        for (int k = 0; k < NAD_EC3_ROW_FLAGS; ++k)
            if (NAD_Page_State(NAD_PAGE_EC3_1).flags[k]) r.insert(k);
        return r;
    }
};

// Before an application is chosen eleven flags are set. Each application then has its own pattern,
// for example 0, 1, 4 and 5 for 151, and the unknown number 999 leaves no flag set.
TEST_F(Ec3PageTest, RowFlagsByApplication)
{
    Set_NAD_EC3_Row_Flags();
    EXPECT_EQ(set_flags().size(), 11u);
    struct Case {
        int app;
        std::set<int> expected;
    };
    const Case cases[] = {{150, {0, 1, 2, 3}}, {151, {0, 1, 4, 5}}, {153, {0, 1, 2}},
                          {154, {0, 1, 2, 6}}, {242, {0, 4}},        {999, {}}};
    for (const Case& c : cases) {
        // Drops the application and flags of the previous round, so that each case starts from the
        // same state.
        Reset_NAD_State();
        application(c.app);
        Set_NAD_EC3_Row_Flags();
        EXPECT_EQ(set_flags(), c.expected) << c.app;
        // set_flags() reads the general page only; this loop checks that the page of the second
        // part carries the same flags.
        for (int k = 0; k < NAD_EC3_ROW_FLAGS; ++k)
            EXPECT_EQ(NAD_Page_State(NAD_PAGE_EC3_8).flags[k], NAD_Page_State(NAD_PAGE_EC3_1).flags[k]);
    }
}

TEST_F(Ec3PageTest, Application150ShowsTheConnectionsAndNoAccidentalRows)
{
    application(150);
    Edit_NAD_EC3_Page(n, &b, 1);
    for (const double* v : {&b.part1.gamma_m0, &b.part1.gamma_m1, &b.part1.gamma_m2, &b.part8.gamma_m3,
                            &b.part8.gamma_m3_ser, &b.part8.gamma_m6_ser, &b.part8.gamma_mu})
        EXPECT_NE(bound(v, SCROLL_NUMBER), nullptr);
    // Both rows depend on flags that application 150 does not set, so no item may be bound to
    // their fields.
    EXPECT_EQ(bound(&b.part1.gamma_m0_acc), nullptr);
    EXPECT_EQ(bound(&b.part1.lambda_lt0), nullptr);
    EXPECT_NE(text_item("Beanspruchbarkeit von Schraube,"), nullptr);
    EXPECT_EQ(text_item("ständige und vorüber-"), nullptr);  // k2 set
    EXPECT_NE(text_item("M6,ser"), nullptr);
    // Headings: EN 1993-1-1 at 20; the connections section starts 30 below
    // the last row of the first.
    const ScrollAreaItem* first = bound(&NAD_Page_State(NAD_PAGE_EC3_1).expanded[0], SCROLL_CHECKBOX);
    const ScrollAreaItem* joints = bound(&NAD_Page_State(NAD_PAGE_EC3_8).expanded[0], SCROLL_CHECKBOX);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(joints, nullptr);
    EXPECT_EQ(first->y1, 20);
    // 6.1 (23), (1) (18), three gamma rows and two text rows (18 each).
    EXPECT_EQ(joints->y1, 20 + 60 + 23 + 18 + 5 * 18 + 30);
    EXPECT_EQ(bound(&b.part8.gamma_m3)->y1, joints->y1 + 60 + 23 + 18);
    // Collapsing the first section moves the connections to 20 + 30.
    NAD_Page_State(NAD_PAGE_EC3_1).expanded[0] = 0;
    // A changed state shows up only after the page has been built again. The checkbox is then
    // looked up anew, because first and joints belong to the earlier item list.
    Edit_NAD_EC3_Page(n, &b, 1);
    EXPECT_EQ(bound(&NAD_Page_State(NAD_PAGE_EC3_8).expanded[0], SCROLL_CHECKBOX)->y1, 50);
}

// Walks through the coupling of f and kc: a given f locks the choice of the kc source, and kc
// itself can be entered only when f is not given and kc_source is 0. The page is rebuilt after
// each switch, so that the enable states follow the record.
TEST_F(Ec3PageTest, GivenFactorFreezesTheKcChoice)
{
    application(151);  // k5: lateral-torsional buckling
    b.part1.f_given = 0;
    b.part1.kc_source = 1;
    Edit_NAD_EC3_Page(n, &b, 1);
    EXPECT_EQ(*bound(&b.part1.f)->enable, 0);
    // The third argument picks the radio button by the value it stores, here kc_source 0.
    EXPECT_EQ(*bound(&b.part1.kc_source, SCROLL_RADIO, 0)->enable, 1);
    EXPECT_EQ(*bound(&b.part1.kc)->enable, 0);  // kc from table 6.6

    ASSERT_EQ(click(text_item("Faktor f vorgeben", SCROLL_CHECKBOX)), 1);
    EXPECT_EQ(b.part1.f_given, 1);
    Edit_NAD_EC3_Page(n, &b, 1);
    EXPECT_EQ(click(bound(&b.part1.f, SCROLL_NUMBER), 0.8), 1);
    EXPECT_EQ(b.part1.f, 0.8);
    // With f given the button refuses the click: the return value is 0 and kc_source keeps its 1.
    EXPECT_EQ(click(bound(&b.part1.kc_source, SCROLL_RADIO, 0)), 0);
    EXPECT_EQ(b.part1.kc_source, 1);

    // The second click on the same checkbox takes f_given back to 0, which releases the kc choice.
    ASSERT_EQ(click(text_item("Faktor f vorgeben", SCROLL_CHECKBOX)), 1);
    Edit_NAD_EC3_Page(n, &b, 1);
    EXPECT_EQ(click(bound(&b.part1.kc_source, SCROLL_RADIO, 0)), 1);
    EXPECT_EQ(b.part1.kc_source, 0);
    Edit_NAD_EC3_Page(n, &b, 1);
    EXPECT_EQ(click(bound(&b.part1.kc, SCROLL_NUMBER), 0.86), 1);
    EXPECT_EQ(b.part1.kc, 0.86);
    EXPECT_EQ(*bound(&b.part1.f)->enable, 0);
    // Read-only: nothing can be given.
    Edit_NAD_EC3_Page(n, &b, 0);
    // kc_source is 0 at this point, which would allow kc to be entered; the last argument 0 of the
    // page call overrides that.
    EXPECT_EQ(*bound(&b.part1.kc)->enable, 0);
    EXPECT_EQ(*bound(&b.part1.kc_source, SCROLL_RADIO, 1)->enable, 0);
}

TEST_F(Ec3PageTest, PlateBucklingNoteStoresTwoOrThree)
{
    application(154);  // k6
    Edit_NAD_EC3_Page(n, &b, 1);
    // The item does not exist while its section is collapsed, so the section is opened by a click
    // and the page built again before the buttons can be used.
    EXPECT_EQ(bound(&b.part8.shear_lag_note), nullptr);  // section collapsed at start
    ASSERT_EQ(click(bound(&NAD_Page_State(NAD_PAGE_EC3_8).expanded[1], SCROLL_CHECKBOX)), 1);
    Edit_NAD_EC3_Page(n, &b, 1);
    EXPECT_EQ(click(bound(&b.part8.shear_lag_note, SCROLL_RADIO, 3)), 1);
    // The record holds the number of the note itself, 2 or 3, not an index of the button; the
    // print table uses it as "Anmerkung 3".
    EXPECT_EQ(b.part8.shear_lag_note, 3);
    Edit_NAD_EC3_Page(n, &b, 1);
    EXPECT_EQ(click(bound(&b.part8.shear_lag_note, SCROLL_RADIO, 2)), 1);
    EXPECT_EQ(b.part8.shear_lag_note, 2);
    EXPECT_NE(bound(&b.part8.eta, SCROLL_NUMBER), nullptr);
    // A null record must leave an empty page, not the items of the previous call.
    Edit_NAD_EC3_Page(n, nullptr, 1);
    EXPECT_TRUE(items().empty());
}

// Fixture for the print tables. In contrast to the page tests these work on the active annex
// record, since the print functions receive only the document.
class Ec3PrintTest : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        plat_setenv_kbz("DATA", NOXA_SOURCE_DIR "/data");
    }
    // Expected opening of a single table: the line with the norm and annex name, then the column
    // titles. The value rows follow directly after it.
    static std::string head(int norm)
    {
        return "#SHOWTABLE\n0 0 1\n " + std::string(Build_Norm_Designation(norm, 0, 0)) +
               ", NA Deutschland\n0 0 -1 -1\n#END_OF_TEXT\n\n#SETYPOS\n 1 -0.5\n#SHOWTABLE\n0 0 0\n1 0 -1 -1 2\n"
               " 12 42\n Kapitel      Wert                          Bedeutung\n";
    }
};

TEST_F(Ec3PrintTest, DefaultRegistryPrintsEveryTable)
{
    const std::string out = print_with(Print_NAD_EC3_Parameters);
    EXPECT_EQ(out.find("\n#SETFLAGS\n 896\n\n#SETMARGINS\n 1 0 0\n\n#DAD_RESERVE\n 6\n#SHOWTABLE\n1 1 0\n"
                       " Ausgewählte Bemessungsparameter des nationalen Anhangs\n Deutschland\n"),
              0u);
    // Looks for the opening of six tables, wherever they stand; their order is not part of this
    // check.
    for (int norm : {12, 31, 13, 24, 26, 27}) EXPECT_TRUE(has(out, head(norm))) << norm;
    // Partial factors of the German annex (gamma_M0 1.00, gamma_M1 1.10, gamma_M2 1.25).
    EXPECT_TRUE(has(out, " 6.1(1)                                     Teilsicherheitsbeiwerte für Baustahl\n"
                         "              └╬\\M0╬r     = 1.00                Querschnittsversagen                    \n"
                         "              └╬\\M1╬r     = 1.10                Stabilitätsversagen                     \n"
                         "              └╬\\M2╬r     = 1.25                Bruchversagen infolge Zug               \n"
                         "                                            bzw. Beanspruchbarkeit von Schrauben,\n"));
    EXPECT_TRUE(has(out, "              └╬\\M3,ser╬r = "));
    EXPECT_TRUE(has(out, "              └╬\\M6,ser╬r = "));
    // gamma_Mu has an item on the page under application 150, but the default flags print no row
    // for it.
    EXPECT_FALSE(has(out, "└╬\\Mu╬r"));
    EXPECT_TRUE(has(out, " 2.3(1)       Brandfall                     Teilsicherheitsbeiwert für\n"
                         "              └╬\\M,fi╬r   = 1.00                mechanisches Versagen                   \n"));
}

TEST_F(Ec3PrintTest, TablesByTheirOwnFlags)
{
    // EC3 flags k0 and k3 only: the joints table without k2, the general
    // table without 5.3.2 and 6.3.2.
    application(50, "1 1 1 1001 1 1 1 1 1 1");
    NAD_EC3* b = Get_Active_NAD_EC3();
    b->part1.gamma_m0 = 1.0;
    std::string out = print_with(Print_NAD_EC3_Parameters);
    EXPECT_TRUE(has(out, head(13)));
    // With k2 clear the row names the design situation; in the default output above the same place
    // is blank.
    EXPECT_TRUE(has(out, " 6.1(1)       ständige/vorüberg. Situation  Teilsicherheitsbeiwerte für Baustahl\n"));
    EXPECT_FALSE(has(out, " 5.3.2"));
    EXPECT_FALSE(has(out, head(24)));

    // Without k0, k5 and k10 the general table holds its header only.
    Reset_NAD_State();
    application(50, "1 1 1 01111011110 1 1 1 1 1 1");
    out = print_with(Print_NAD_EC3_1_Table);
    // 13 is the length of the end marker with its line break. An empty general table still writes
    // its header and closes itself.
    EXPECT_EQ(out.substr(0, head(12).size() + 13), head(12) + "#END_OF_TEXT\n");
}

TEST_F(Ec3PrintTest, LateralTorsionalBucklingLines)
{
    application(151);
    NAD_EC3* b = Get_Active_NAD_EC3();
    b->part1.f_chi_lt = 0;
    b->part1.lambda_lt0 = 0.4;
    b->part1.beta = 0.75;
    b->part1.f_given = 0;
    b->part1.kc_source = 1;
    std::string out = print_with(Print_NAD_EC3_1_Table);
    EXPECT_TRUE(has(out, " 6.3.2.2(2)   Faktor f zur Modifizierung    Biegedrillknicken\n"
                         "              von ╝╬\\LT╬r nicht ansetzen        Allgemeiner Fall\n"
                         " 6.3.2.3(1)   ┼╬\\LT,0╬r = 0.40                  Schlankheitsgrad Gl. (6.57)\n"
                         "              ╗ = 0.75                      Korrekturfaktor Gl. (6.57)\n"
                         " 6.3.2.3(2)   Beiwert k╬\\c╬r aus Tabelle 6.6    Berechnung des Abminderungsfaktors ╝╬\\LT╬r\n"));
    b->part1.kc_source = 0;
    b->part1.kc = 0.94;
    out = print_with(Print_NAD_EC3_1_Table);
    EXPECT_TRUE(has(out, " 6.3.2.3(2)   Beiwert k╬\\c╬r = 0.940            Berechnung des Abminderungsfaktor ╝╬\\LT╬r\n"));
    b->part1.f_given = 1;
    b->part1.f = 0.8;
    b->part1.f_chi_lt = 1;
    out = print_with(Print_NAD_EC3_1_Table);
    EXPECT_TRUE(has(out, "              von ╝╬\\LT╬r ansetzen              Allgemeiner Fall\n"));
    EXPECT_TRUE(has(out, " 6.3.2.3(2)   Faktor f = 0.80               Berechnung des Abminderungsfaktors ╝╬\\LT╬r\n"));
    // Without its flag the connections table writes nothing at all, whereas the general table
    // keeps at least its header.
    EXPECT_EQ(print_with(Print_NAD_EC3_8_Table), "");  // no k3
    // No expectation is needed: the test passes if the call returns with a null document.
    Print_NAD_EC3_Parameters(nullptr);
}

TEST_F(Ec3PrintTest, FatigueAndPlateTables)
{
    NAD_EC3* b = Get_Active_NAD_EC3();
    const double g[4] = {1.0, 1.15, 1.15, 1.35};
    // The factors print line by line: 1.00 and 1.15 for damage tolerance, then 1.15 and 1.35 for
    // failure without warning, each with the low consequence first.
    for (int i = 0; i < 4; ++i) b->part8.gamma_mf[i] = g[i];
    b->part8.shear_lag_note = 3;
    b->part8.eta = 1.2;
    // Compares the whole output, so a table printed alone must come without page title or space
    // reservation and without further rows.
    EXPECT_EQ(print_with(Print_NAD_EC3_9_Table),
              head(26) + " 3(7)         Schadensfolgen                Teilsicherheitsbeiwert für Ermüdung\n"
                         "              niedrig        hoch           \n"
                         "              └╬\\Mf╬r = 1.00     └╬\\Mf╬r = 1.15     Schadenstoleranz\n"
                         "              └╬\\Mf╬r = 1.15     └╬\\Mf╬r = 1.35     Versagen ohne Vorankündigung\n"
                         "#END_OF_TEXT\n");
    EXPECT_EQ(print_with(Print_NAD_EC3_5_Table),
              head(24) + " 3.1(1)       Anmerkung 3                   zur Berücksichtigung der Schubverzerrungen\n"
                         " 5.1(2)       ┴ = 1.20                      Beiwert zur Berechnung des Schubbeulens\n"
                         "#END_OF_TEXT\n");
}

}  // namespace
