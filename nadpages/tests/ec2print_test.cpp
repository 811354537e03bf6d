// The EN 1992 print tables (frame, rows by application, parameter forms by
// mode and NA-DE switch) and the design-family check counts with the print
// dispatch of the annex store.
#include "nadpages/nadec2page.h"

#include <cmath>
#include <limits>
#include <vector>

#include "design/editorservices.h"
#include "nad/nadnorm.h"
#include "nad/nadrecord.h"
#include "nadpages/nadprinttables.h"
#include "pagetest.h"

namespace {

// Fixture for the EN 1992 print tests. The print functions receive a document but no record, so a
// test changes the active annex through Get_Active_NAD_EC2() and prints again to see the effect.
class Ec2PrintTest : public PageTest {
protected:
    // The package's annex "Deutschland" becomes active.
    void SetUp() override
    {
        PageTest::SetUp();
        plat_setenv_kbz("DATA", NOXA_SOURCE_DIR "/data");
    }
    void TearDown() override
    {
        // Takes back the services that answer() may have installed, so that fake_count and its id
        // list cannot answer a count in a later test.
        Set_Editor_Services(nullptr);
        PageTest::TearDown();
    }
};

TEST_F(Ec2PrintTest, FrameOfTheDefaultAnnexWithEveryRow)
{
    const std::string out = print_with(Print_NAD_EC2_Parameters);
    const std::string head =
        "\n#SETFLAGS\n 896\n"
        "\n#DAD_RESERVE\n 6\n"
        "#SHOWTABLE\n1 1 0\n Ausgewählte Bemessungsparameter des nationalen Anhangs\n Deutschland\n"
        "0 0 -1 -1\n#END_OF_TEXT\n"
        "\n#SETYPOS\n 1 -0.5\n"
        "#SHOWTABLE\n0 0 1\n " +
        std::string(Build_Norm_Designation(4, 0, 0)) +
        ", NA Deutschland\n0 0 -1 -1\n#END_OF_TEXT\n"
        "\n#SETYPOS\n 1 -0.5\n"
        "#SHOWTABLE\n0 0 0\n1 0 -1 -1 2\n 12 42\n"
        " Kapitel      Wert                          Bedeutung\n"
        " 2.4.2.4(1)                                 Teilsicherheitsbeiwerte für Beton und Betonstahl\n"
        "              └╬\\c╬r = 1.50   └╬\\s╬r = 1.15         ständige und vorübergehende Bemessungssituation\n";
    // Compares the opening only. If the output is shorter than head, substr returns what there is
    // and the comparison fails without an exception.
    EXPECT_EQ(out.substr(0, head.size()), head);
    // Fire and bridge tables: 4 cm, no annex name, margins.
    const std::string fire = "\n#DAD_RESERVE\n 4\n#SHOWTABLE\n0 0 1\n " +
                             std::string(Build_Norm_Designation(10, 0, 0)) +
                             "\n0 0 -1 -1\n#END_OF_TEXT\n\n#SETYPOS\n 1 -0.5\n\n#SETMARGINS\n 1 0 0\n#SHOWTABLE\n0 0 0\n";
    EXPECT_TRUE(has(out, fire));
    EXPECT_TRUE(has(out, "#SHOWTABLE\n0 0 1\n " + std::string(Build_Norm_Designation(21, 0, 0)) + "\n0 0 -1 -1\n"));
    size_t tables = 0;
    // Counts the tables by their end marker. The assignment inside the condition keeps the
    // position of the hit, and ++at steps one past it; without that step find would return the
    // same hit forever. A hit at 100 resumes the search at 101.
    for (size_t at = 0; (at = out.find("#END_OF_TEXT\n", at)) != std::string::npos; ++at) ++tables;
    EXPECT_EQ(tables, 7u);  // title, three designations, three value tables
    // The size test comes first because out.size() - 13 is unsigned and would wrap on a very short
    // text. 13 is the length of the end marker with its line break, so the document must end with
    // a closed table.
    EXPECT_TRUE(out.size() > head.size() && out.compare(out.size() - 13, 13, "#END_OF_TEXT\n") == 0);

    // Values of the German annex in their lines (Table 2.1DE, 6.2.5(2), 6.2.2).
    const char* lines[] = {
        " 2.4.2.4(2)   └╬\\c╬r = 1.00   └╬\\s╬r = 1.00         Grenzzustand der Gebrauchstauglichkeit\n",
        "              └╬\\c╬r = 1.30   └╬\\s╬r = 1.00         außergewöhnliche Bemessungssituation\n",
        " 6.2.2(1)     C╬\\Rd,c╬r =  0.15 / └╬\\c╬r            Beiwerte zur Ermittlung des Querkraftwiderstandes\n",
        "              Ã╬\\min╬r = 0.0525/└╬\\c╬r k╬/3/2╬r f╬\\ck╬r╬/1/2╬r  \n",
        " 6.2.5(1)     c = 0.50, ã = 0.90, Ã = 0.70  Fugen: Rauhigkeitsbeiwerte für verzahnte Fugen\n",
        "              c = 0.00, ã = 0.50, Ã = 0.00         sehr glatte Fugen\n",
        " 2.3(2)       └╬\\M,fi╬r = 1.00                  Materialsicherheitsbeiwert\n",
        // 7.4.2(2): Table 7.4N, kept by the annex; 11.3.5(2): alpha_lct 0.85.
        " 7.4.2(2)     K╬\\Einfeld    ╬r = 1.00 ",
        "              K╬\\Endfeld    ╬r = 1.30 ",
        "              K╬\\Mittelfeld ╬r = 1.50 \n",
        "              K╬\\Flachdecke ╬r = 1.20 \n",
        "              K╬\\Kragträger ╬r = 0.40 \n",
        " 11.3.5(2)    Ó╬\\lct╬r = 0.85  ",
    };
    // Each line is searched for on its own, so this proves its exact spelling and column widths
    // but not the order of the rows. The message names the line that is absent.
    for (const char* l : lines) EXPECT_TRUE(has(out, l)) << l;
}

// The null calls have to return without a crash. The last check shows that the fire table does
// write when it gets a document, and that printed alone it begins with its space reservation
// instead of the page title; 14 is the length of that first marker with both line breaks.
TEST_F(Ec2PrintTest, NullDocumentWritesNothing)
{
    Print_NAD_EC2_Parameters(nullptr);
    Print_NAD_EC2_Building_Table(nullptr);
    Print_NAD_EC2_Fire_Table(nullptr);
    Print_NAD_EC2_Bridge_Table(nullptr);
    EXPECT_EQ(print_with(Print_NAD_EC2_Fire_Table).substr(0, 14), "\n#DAD_RESERVE\n");
}

TEST_F(Ec2PrintTest, BridgeApplicationKeepsMemberRowsOutOfTheBuildingTable)
{
    application(114);  // k0 and k2, but k30 = 0
    const std::string out = print_with(Print_NAD_EC2_Parameters);
    const size_t bridge = out.find(Build_Norm_Designation(21, 0, 0));
    // Has to be an ASSERT: with npos the second substr below would throw std::out_of_range instead
    // of reporting a failed check. The first mention of the bridge norm divides the text into
    // building and bridge rows.
    ASSERT_NE(bridge, std::string::npos);
    const std::string building = out.substr(0, bridge), bridges = out.substr(bridge);
    EXPECT_FALSE(has(building, " 2.4.2.4"));
    EXPECT_FALSE(has(building, " 3.1.6"));
    EXPECT_FALSE(has(building, " 9.5.2"));
    // This row shows that the building table itself is still printed, so the three absences above
    // come from the row selection and not from a dropped table.
    EXPECT_TRUE(has(building, " 9.2.2(5)"));
    EXPECT_FALSE(has(out, Build_Norm_Designation(10, 0, 0)));  // no fire table (k27)
    EXPECT_TRUE(has(bridges, " 2.4.2.4(1)  "));
    EXPECT_TRUE(has(bridges, " 3.1.6(101)P  Ó╬\\cc╬r = "));
    EXPECT_TRUE(has(bridges, " 6.2.2(101)   C╬\\Rd,c╬r = "));
}

TEST_F(Ec2PrintTest, PrintRowsTestedApartFromThePage)
{
    // EC2 flags: k0, k11 (without k10), k12 (without k14), k30 and k31.
    std::string ec2(32, '0');
    // The flag number is the position in the string: 32 characters, all '0' except for positions
    // 0, 11, 12, 30 and 31.
    for (int k : {0, 11, 12, 30, 31}) ec2[k] = '1';
    // The second argument holds ten groups separated by blanks; the EC2 flags are the third group,
    // the EC3 flags the fourth.
    application(50, "1 1 " + ec2 + " 1 1 1 1 1 1 1");
    NAD_EC2* b = Get_Active_NAD_EC2();
    // The selector decides the form of the row: 1 prints the factor alone (0.525), 2 prints it as
    // the factor of a formula (0.500 with the term 1 - f_lck/250).
    b->sel_nu = 1;
    b->nu_torsion_x = 0.525;
    b->sel_nu1_light = 2;
    b->nu1_light_torsion_x = 0.5;
    b->r_sup_post = 1.1;
    b->r_inf_post = 0.9;
    const std::string out = print_with(Print_NAD_EC2_Parameters);
    EXPECT_TRUE(has(out, " 6.3.2(4)     Ã╬\\T╬r = 0.525                    Festigkeitsabminderungsbeiwert für Torsion\n"));
    EXPECT_TRUE(has(out, "              Ã╬\\l╬r = 0.500 ┴╬\\1╬r (1 - f╬\\lck╬r/250)  Leichtbeton: Festigkeitsabminderungsbeiwert für Torsion\n"));
    EXPECT_FALSE(has(out, " 6.2.2(6)"));
    // One situation only (no k1), yet both prestress lines.
    EXPECT_FALSE(has(out, "Bemessungssituation für Ermüdung"));
    EXPECT_TRUE(has(out, "              P╬\\sup╬r = 1.10   P╬\\inf╬r = 0.90     Nachträglicher Verbund\n"));
}

// Each case changes the record, prints the whole page and looks for one line. The cases share one
// record that is not restored in between, so a value such as mode_flag stays in force for the
// following cases; a new or moved case should set each field its line depends on.
TEST_F(Ec2PrintTest, ParameterFormsByModeAndNaDeSwitch)
{
    NAD_EC2* b = Get_Active_NAD_EC2();
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas in the table must not capture anything; they
        // reach the record through their parameter.
        void (*set)(NAD_EC2*);
        const char* line;
    };
    // For lambda_lim with the value 25, selector 2 gives the reference to NA-DE when mode_flag is
    // 1 and "25.00 / n^(1/2)" when it is 0, while selector 1 gives the constant 25.00 even with
    // mode_flag 1. The NaN case stands last because its value remains in the record; "nan" and
    // four blanks fill the same seven columns as "1.50" and three.
    const Case cases[] = {
        {"lambda_lim NA-DE", [](NAD_EC2* x) { x->mode_flag = 1; x->sel_lambda_lim = 2; x->lambda_lim_x = 25; },
         " 5.8.3.1(1)   ┼╬\\lim╬r s. NA-DE                 Grenzwert der Schlankheit für Einzeldruckglieder\n"},
        {"lambda_lim function", [](NAD_EC2* x) { x->mode_flag = 0; x->sel_lambda_lim = 2; x->lambda_lim_x = 25; },
         " 5.8.3.1(1)   ┼╬\\lim╬r = 25.00 / n╬/1/2╬r           Grenzwert der Schlankheit für Einzeldruckglieder\n"},
        {"lambda_lim constant", [](NAD_EC2* x) { x->mode_flag = 1; x->sel_lambda_lim = 1; x->lambda_lim_x = 25; },
         " 5.8.3.1(1)   ┼╬\\lim╬r = 25.00                  Grenzwert der Schlankheit für Einzeldruckglieder\n"},
        {"columns, small minimum",
         [](NAD_EC2* x) { x->sel_as_min_columns = 2; x->as_min_columns_x = 0.1; x->min_as_min_columns = 0.0001; },
         " 9.5.2(2)     A╬\\s,min╬r = 0.100 N╬\\Ed╬r/f╬\\yd╬r        Mindestbewehrung für Stützen [cm²]\n"},
        {"columns with minimum",
         [](NAD_EC2* x) { x->sel_as_min_columns = 1; x->as_min_columns_x = 0.1; x->min_as_min_columns = 0.002; },
         " 9.5.2(2)     A╬\\s,min╬r = 0.10         \n                     ‗ 0.002 A╬\\c╬r             "
         "Mindestbewehrung für Stützen [cm²]\n"},
        {"fire steel class X", [](NAD_EC2* x) { x->steel_class_fire = 1; },
         " 3.2.3(5)     Klasse X (Tabelle 3.2b)       Betonstahl-Klasse zur Beschreibung der Spannungs-Dehnungs-\n"},
        {"fire steel class N", [](NAD_EC2* x) { x->steel_class_fire = 0; },
         " 3.2.3(5)     Klasse N (Tabelle 3.2a)       Betonstahl-Klasse"},
        {"beams, function", [](NAD_EC2* x) { x->mode_flag = 0; x->sel_as_min_beams = 2; x->as_min_beams_x = 0.26; },
         " 9.2.1.1(1)   A╬\\s,min╬r =  0.26 f╬\\ctm╬r/f╬\\yk╬r b╬\\t╬r d\n                     ‗ 0.0013 "
         "b╬\\t╬r d          Mindestbewehrung für Balken und Platten [cm²]\n"},
        // Mode 1: the factor stands alone (no unit: the heading gives the
        // unit of the minimum reinforcement).
        {"beams, constant", [](NAD_EC2* x) { x->mode_flag = 0; x->sel_as_min_beams = 1; x->as_min_beams_x = 0.26; },
         " 9.2.1.1(1)   A╬\\s,min╬r = 0.26                 Mindestbewehrung für Balken und Platten [cm²]\n"},
        {"k2 function", [](NAD_EC2* x) { x->sel_k2 = 2; x->k2_x = 1.25; },
         "              k╬\\2╬r = 1.25 (0.6+0.0014/¥╬\\cu2╬r)               Umlagerungsverhältnisses\n"},
        {"v_min function", [](NAD_EC2* x) { x->sel_v_min = 2; x->v_min_x = 0.035; },
         "              Ã╬\\min╬r = 0.0350/└╬\\c╬r k╬/3/2╬r f╬\\ck╬r╬/1/2╬r  \n"},
        {"kp NA-DE", [](NAD_EC2* x) { x->mode_flag = 1; },
         " 12.6.3(2)    k╬\\p╬r s. NA-DE                   unbew.Beton"},
        {"lambda_c limit", [](NAD_EC2* x) { x->sel_lambda_c = 1; },
         " 3.3.3(1)     ┼╬\\c╬r = ┼╬\\co╬r oder ┼╬\\cu╬r             thermische Leitfähigkeit des Betons\n"
         "              s. Bemessungsoptionen         ┼╬\\co╬r oberer Grenzwert"},
        {"slenderness factors",
         [](NAD_EC2* x) {
             // The array covers the first four systems in printed order: 1.00, 1.30, 1.50 and
             // 1.20. The fifth line, 0.40 for the cantilever, comes from the separate field
             // coeff_b.
             const double k[4] = {1.0, 1.3, 1.5, 1.2};
             for (int i = 0; i < 4; ++i) x->slenderness_k[i] = k[i];
             x->coeff_b = 0.4;
         },
         " 7.4.2(2)     K╬\\Einfeld    ╬r = 1.00           Verformungen ohne direkte Berechnung (Biegeschlankheit):\n"
         "              K╬\\Endfeld    ╬r = 1.30           Beiwert zur Berücksichtigung des statischen Systems\n"
         "              K╬\\Mittelfeld ╬r = 1.50 \n              K╬\\Flachdecke ╬r = 1.20 \n"
         "              K╬\\Kragträger ╬r = 0.40 \n"},
        {"not finite", [](NAD_EC2* x) { x->gamma_c[0] = std::numeric_limits<double>::quiet_NaN(); },
         "              └╬\\c╬r = nan    └╬\\s╬r = "},
    };
    for (const Case& c : cases) {
        c.set(b);
        const std::string out = print_with(Print_NAD_EC2_Parameters);
        EXPECT_TRUE(has(out, c.line)) << c.what;
    }
    // The min As factor of 0.0001 writes no continuation line.
    b->min_as_min_columns = 0.0001;
    // With three decimals 0.0001 would appear as 0.000, which is the text searched for. The column
    // selector is still 1 from the earlier case, so this covers the constant form, while the case
    // in the table covers selector 2.
    EXPECT_FALSE(has(print_with(Print_NAD_EC2_Parameters), "‗ 0.000"));
}

// ---- Counts and dispatch -----------------------------------------------------------

std::vector<int> g_asked;
// Room for eight ids. answer() fills the array without a limit and the longest list below has
// exactly eight, so a longer list needs a larger array.
int g_answer_ids[8];
int g_answer_count = 0;

// Stands in for the editor's count of active checks. It notes each id in the order of the calls
// and returns 1 for an id in the current list, otherwise 0, so a family total equals the number of
// its ids in that list.
int fake_count(int id)
{
    g_asked.push_back(id);
    for (int i = 0; i < g_answer_count; ++i)
        if (g_answer_ids[i] == id) return 1;
    return 0;
}

// Sets the ids that count as active, forgets the questions noted so far and installs the services
// anew. The callback is a plain function without a context argument, which is why list and log are
// globals.
void answer(std::initializer_list<int> ids)
{
    g_answer_count = 0;
    for (int id : ids) g_answer_ids[g_answer_count++] = id;
    g_asked.clear();
    // The empty braces set the other service pointers to null; only the count is provided here.
    EditorServices s = {};
    s.nchw_count_active_of_type = fake_count;
    Set_Editor_Services(&s);
}

TEST_F(Ec2PrintTest, CountsSumTheFamilyIdsInOrder)
{
    // Empty slot: nothing counted, nothing printed.
    Install_NAD_Print_Tables();
    for (auto count : {Count_EC2_Checks, Count_EC3_Checks, Count_EC5_Checks, Count_EC6_Checks, Count_EC9_Checks,
                       Count_Special_Checks})
        EXPECT_EQ(count(), 0);
    EXPECT_EQ(print_with(Print_Active_NAD_Parameters), "");

    // 212 and 214 belong to the steel family. 223 lies between the timber ids 222 and 224, and 263
    // and 264 follow the aluminium ids 261 and 262, so the zeros below show that the families are
    // lists of single ids, not ranges.
    answer({212, 214, 223, 263, 264});
    EXPECT_EQ(Count_EC3_Checks(), 2);
    EXPECT_EQ(Count_EC5_Checks(), 0);
    EXPECT_EQ(Count_EC9_Checks(), 0);
    EXPECT_EQ(Count_EC2_Checks(), 0);
    // The counts above have been logged too; without this clear the comparison below would see
    // their ids in front.
    g_asked.clear();
    Count_EC2_Checks();
    // Pins both the sixteen ids and their order. All of them are asked although every answer is 0,
    // and the gaps, such as 45 and 46, are not asked at all.
    EXPECT_EQ(g_asked, (std::vector<int>{41, 42, 43, 44, 47, 48, 49, 81, 82, 91, 92, 93, 94, 97, 98, 99}));
    g_asked.clear();
    answer({221, 222, 224, 225, 261, 262, 988, 999});
    EXPECT_EQ(Count_EC5_Checks(), 4);
    EXPECT_EQ(Count_EC9_Checks(), 2);
    EXPECT_EQ(Count_Special_Checks(), 2);
    EXPECT_EQ(Count_EC6_Checks(), 0);
    // No concrete check: no EC2 table; the timber and aluminium tables, not
    // the masonry one.
    const std::string others = print_with(Print_Active_NAD_Parameters);
    EXPECT_FALSE(has(others, Build_Norm_Designation(4, 0, 0)));
    // Without a concrete check the page title reads "Nachweisparameter"; with id 41 active,
    // further down, it reads "Bemessungsparameter" and stands at the very start of the output.
    EXPECT_TRUE(has(others, " Ausgewählte Nachweisparameter des nationalen Anhangs\n"));
    EXPECT_TRUE(has(others, Build_Norm_Designation(29, 0, 0)));
    EXPECT_FALSE(has(others, Build_Norm_Designation(22, 0, 0)));

    answer({41});
    const std::string out = print_with(Print_Active_NAD_Parameters);
    EXPECT_EQ(out.find("\n#SETFLAGS\n 896\n\n#DAD_RESERVE\n 6\n#SHOWTABLE\n1 1 0\n Ausgewählte Bemessungsparameter "
                       "des nationalen Anhangs\n Deutschland\n"),
              0u);
    EXPECT_FALSE(has(out, "EN 1993-1-1"));

    // A steel check: the EN 1993 tables, and the load factors of EN 1990.
    answer({212});
    EXPECT_TRUE(has(print_with(Print_Active_NAD_Parameters), Build_Norm_Designation(12, 0, 0)));
    TextStream doc;
    // The return value tells whether anything was written: 1 with the steel check active, 0
    // together with an empty text when no check is active.
    EXPECT_EQ(Print_Active_NAD_Load_Factors(doc.f), 1);
    EXPECT_TRUE(has(doc.all(), " Lastfaktoren (Hochbau) des nationalen Anhangs\n"));
    // Unlike the empty slot at the start of the test, the callback is installed here and answers 0
    // for every id.
    answer({});
    TextStream none;
    EXPECT_EQ(Print_Active_NAD_Load_Factors(none.f), 0);
    EXPECT_EQ(none.all(), "");
}

}  // namespace
