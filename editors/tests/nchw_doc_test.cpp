// Documentation of the checks: the bytes written into a document stream.
// Factor values are the defaults of the settings (concrete 1.50/1.15
// persistent, 1.30/1.00 accidental, 1.50/1.15 fatigue; timber gamma_M 1.3)
// and of EN 1990 Table A1.2(B) (gamma_G 1.35 / 1.00, gamma_Q 1.50), written
// out by hand.
#include "editors/nchw_doc.h"

#include "editors/comb_lkom.h"
#include "editors/nchw_genrule.h"
#include "editors/tests/nchw_checks_fixture.h"
#include "nad/nadrecord.h"
#include "nad/nadstate.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

class NchwDocTest : public NchwChecksTest {
protected:
    void SetUp() override
    {
        NchwChecksTest::SetUp();
        Nchw_ResetDocumentationSettings();
        Lkom_ResetContext();
        Set_Lkom_Limits(3000, 3000, 2000, 100);
        Set_Gen_Rule_Defaults(0, 0, 0, 1, 1);
        Get_Active_NAD_Name();  // "Deutschland" on first use
        Set_Active_NAD_Name("Deutschland");
    }
    void TearDown() override
    {
        Prepare_Lkom_Generation();
        Free_Grouping_Lists();
        Lkom_ResetContext();
        Nchw_ResetDocumentationSettings();
        Set_Active_NAD_Name("Deutschland");
        NchwChecksTest::TearDown();
    }
    // The whole document written by one call; *result its answer.
    static std::string document(int* result = nullptr)
    {
        FILE* f = std::tmpfile();
        const int r = Nchw_WriteDocumentation(f);
        if (result)
            *result = r;
        std::string s;
        std::rewind(f);
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
            s.append(buf, n);
        std::fclose(f);
        return s;
    }
    static bool has(const std::string& doc, const std::string& part) { return doc.find(part) != std::string::npos; }
    // The part of the document from the first occurrence of `from` on.
    static std::string after(const std::string& doc, const std::string& from)
    {
        const size_t p = doc.find(from);
        return p == std::string::npos ? std::string() : doc.substr(p);
    }
};

const char* const kExplanations =
    "#SETFLAGS\n80\n\n"
    "\n#SHOWTABLE\n 0 1 0\n Bei Anwendung der Überlagerungsregeln nach Eurocode bedeuten:\n 0 0 -1 -1 0\n"
    "  ©╬H╬Tdom╬r   Kombinationsbeiwert für eine  führende       Verkehrslasteinwirkung    (Leiteinwirkung)\n"
    "  ©╬H╬Tsub╬r   Kombinationsbeiwert für eine  nichtführende  Verkehrslasteinwirkung    (Begleiteinwirkung)\n"
    "  └╬H╬Tsup╬r   Teilsicherheitsbeiwert für    ungünstig      wirkende Laststellungen\n"
    "  └╬H╬Tinf╬r   Teilsicherheitsbeiwert für    günstig        wirkende Laststellungen\n"
    "#END_OF_TEXT\n\n";

TEST_F(NchwDocTest, NothingForAnEmptyListOrWhenEveryScopeIsOff)
{
    int r = -1;
    EXPECT_EQ(document(&r), "");
    EXPECT_EQ(r, 1);
    CheckEntry* c = check(1, type(40));
    collective(c, 1, 1, {{1, 1.0, 1.35}});
    Nchw_SetDocumentationScope(0, 0, 0);
    EXPECT_EQ(document(&r), "");
    EXPECT_EQ(r, 1);
    Nchw_SetDocumentationScope(0, 0, 1);
    EXPECT_NE(document(), "");
    EXPECT_EQ(Nchw_WriteDocumentation(nullptr), 0);
}

// The opening: the symbol table, then the annex table by the annex's name.
TEST_F(NchwDocTest, AnnexTableByName)
{
    check(1, type(40));
    const std::string two =
        "\n#SHOWTABLE\n 0 %d 0\n"
        "  Überlagerungsregeln Brückenbau und DIN 1055-100 verhalten sich wie Eurocode.\n"
        "  Bei nichtlinearer Berechnung bleiben Extremalbildungsvorschriften unberücksichtigt\n";
    auto head = [&](int n) {
        std::string s = two;
        s.replace(s.find("%d"), 2, std::to_string(n));
        return s;
    };
    const std::string named = "  \n  Werden nachfolgend Nachweise nach Eurocode aufgeführt, so gilt:\n";
    struct Case {
        const char* name;
        std::string table;
    } cases[] = {
        {"Deutschland",
         head(5) + named + "  Der nationale Anhang \"Deutschland\" wird berücksichtigt.\n 0 0 0 0 0\n"},
        {"EC-Standardparameter",
         head(5) + named +
             "  Die im Eurocode empfohlenen Parameter werden ohne nationalen Bezug berücksichtigt.\n 0 0 0 0 0\n"},
        {"Nordland",
         head(5) + named + "  Der nationale Anhang \"Nordland (benutzerdefiniert)\" wird berücksichtigt.\n 0 0 0 0 0\n"},
        {"", head(2) + " 0 0 0 0 0\n"},
    };
    for (const Case& k : cases) {
        Set_Active_NAD_Name(k.name);
        const std::string doc = document();
        EXPECT_EQ(doc.substr(0, std::strlen(kExplanations) + k.table.size()), kExplanations + k.table) << k.name;
    }
}

// A deactivated check and a check without a type are left out; the running
// number of the bookmark labels skips them; each check reserves 5 cm, opens
// its bookmark level 16 and closes it with 17.
TEST_F(NchwDocTest, BookmarksNumberTheDocumentedChecksOnly)
{
    CheckTypeDef* t = type(40, " Stahlbeton ", "Biegung");
    collective(check(1, t, "Erster"), 1, 1, {{1, 1.0, 1.35}});
    collective(check(2, t, "Aus", 0), 1, 1, {{1, 1.0, 1.35}});
    collective(check(4, nullptr, "Ohne Typ"), 1, 1, {{1, 1.0, 1.35}});
    collective(check(3, t, "Dritter"), 1, 1, {{1, 1.0, 1.35}});
    Nchw_SetDocumentationBookmarks(1, "4.");
    const std::string doc = document();
    EXPECT_EQ(doc.rfind("\n#DAD_BOOKMARK\n 0 \xAE" "Erläuterungen\xAF\n#SETFLAGS\n80\n", 0), 0u);
    EXPECT_TRUE(has(doc, "\n#DAD_RESERVE\n 5\n\n#DAD_BOOKMARK\n 16 \xAE" "4.1 Nachweis 1: Erster\xAF\n"
                         "#SHOWTABLE\n 1 2 0\n 4.1 Nachweis 1: Erster\n \n ╬H╬_Stahlbeton:╬r Biegung\n 0 0 0 0 0\n"));
    EXPECT_TRUE(has(doc, "\n#DAD_BOOKMARK\n 16 \xAE" "4.2 Nachweis 3: Dritter\xAF\n"));
    EXPECT_FALSE(has(doc, "Nachweis 2"));
    EXPECT_FALSE(has(doc, "Nachweis 4"));
    EXPECT_FALSE(has(doc, "4.3"));
    size_t closes = 0;
    for (size_t p = 0; (p = doc.find("\n#DAD_BOOKMARK\n 17\n", p)) != std::string::npos; ++p)
        ++closes;
    EXPECT_EQ(closes, 2u);

    Nchw_SetDocumentationBookmarks(0, nullptr);
    const std::string plain = document();
    EXPECT_FALSE(has(plain, "#DAD_"));
    EXPECT_TRUE(has(plain, "#SHOWTABLE\n 1 2 0\n Nachweis 3: Dritter\n \n"));
}

// (User-defined tables: the documentation first re-derives the standard
// ones from the annex's factors.)
// Rule 8 prints the two gamma columns, any other rule the four factors;
// type 31 adds the concrete line of the situation (the accidental pair when
// a line's action is a special load) and says so in the title count.
TEST_F(NchwDocTest, ExtremizationTablesByRuleAndType)
{
    lists({{1, 1}, {2, 2}, {3, 99}}, {{1, 0, 0}, {2, 1, 0}, {3, 2, 0}});
    CheckEntry* c = check(5, type(40));
    extremization(c, 1, 2, 8, 0, {{1, 1, 1, 1.35, 1.0}, {2, 0.7, 0.5, 1.5, 0.0}}, "Charakteristisch");
    extremization(c, 2, 2, 2, 1, {{2, 1.0, 0.7, 1.5, 0.0}}, "Eurocode");
    CheckEntry* b = check(6, type(31));
    extremization(b, 3, 2, 1, 0, {{1, 1, 1, 1.35, 1.0}, {3, 1, 1, 1.0, 0.0}}, "Sonderlast");
    const std::string doc = document();
    EXPECT_TRUE(has(doc, "#SHOWTABLE\n0 1 2\n ╬H1: Charakteristisch╬r\n \n"
                         " Extremalbildungsvorschrift zum Nachweis 5╬r, Typ: benutzerdefiniert, "
                         "Überlagerungsregel: charakteristisch\n"
                         "1 0 -1 -1 2\n6.0 18.5\n Einw.   └╬Tsup╬r  └╬Tinf╬r\n"
                         "   1    1.35  1.00\n   2    1.50  0.00\n#END_OF_TEXT\n\n"));
    EXPECT_TRUE(has(doc, " Extremalbildungsvorschrift zum Nachweis 5╬r, Typ: benutzerdefiniert, "
                         "Überlagerungsregel: Eurocode\n"
                         "1 0 -1 -1 2\n6.0 18.5\n  LF    ©╬Tdom╬r  ©╬Tsub╬r   └╬Tsup╬r  └╬Tinf╬r\n"
                         "   2    1.00  0.70   1.50  0.00\n#END_OF_TEXT\n\n"));
    EXPECT_TRUE(has(doc, "#SHOWTABLE\n0 1 3\n ╬H3: Sonderlast╬r\n \n"
                         " Extremalbildungsvorschrift zum Nachweis 6╬r, Typ: benutzerdefiniert, "
                         "Überlagerungsregel: DIN1055-100\n"
                         " Materialsicherheitsbeiwerte: └╬\\C╬r = 1.30, └╬\\S╬r = 1.00 "
                         "(außergewöhnliche Bemessungssituation)\n1 0 -1 -1 2\n"));

    // Without the extremization scope none of them is written.
    Nchw_SetDocumentationScope(0, 1, 1);
    EXPECT_FALSE(has(document(), "Extremalbildungsvorschrift zum"));
}

// Collectives: rule 8 prints only the product; the material line of the
// timber types is announced by the title count (2), also for 221.
TEST_F(NchwDocTest, CollectiveTablesByRuleAndType)
{
    lists({{1, 1}, {2, 2}}, {{1, 0, 0}, {2, 1, 0}});
    CheckEntry* c = check(2, type(40));
    collective(c, 7, 8, {{1, 1.0, 1.35}, {-1, 1.0, 1.0}}, "Char");
    collective(c, 8, 1, {{1, 1.0, 1.35}, {2, 0.7, 1.5}}, "Grund");
    CheckEntry* t = check(3, type(31));
    collective(t, 1, 1, {{1, 1.0, 1.35}});
    CheckEntry* n = check(4, type(221));
    collective(n, 1, 1, {{1, 1.0, 1.35}});
    Nchw_SetUseCollectiveTables(0);
    const std::string doc = document();
    EXPECT_TRUE(has(doc, "#SHOWTABLE\n0 1 1\n ╬H7: Char╬r \n"
                         " Lastkollektiv zum Nachweis 2   -  negative Lastfallnummern beziehen sich auf Imperfektionen\n"
                         "1 0 -1 -1 1\n6.0\n  LF                     \n   1    1.35\n  -1    1.00\n"
                         "#END_OF_TEXT\n\n"));
    EXPECT_TRUE(has(doc, "  LF     ©  *  └ = Faktor\n   1    1.00  1.35  1.35\n   2    0.70  1.50  1.05\n"));
    EXPECT_TRUE(has(doc, "#SHOWTABLE\n0 1 2\n ╬H1: LK╬r \n Lastkollektiv zum Nachweis 3   -  negative "
                         "Lastfallnummern beziehen sich auf Imperfektionen\n"
                         " Materialsicherheitsbeiwerte: └╬\\C╬r = 1.50, └╬\\S╬r = 1.15\n1 0 -1 -1 1\n"));
    const std::string timber = after(doc, "Lastkollektiv zum Nachweis 4");
    ASSERT_FALSE(timber.empty());
    EXPECT_TRUE(has(doc, "#SHOWTABLE\n0 1 2\n ╬H1: LK╬r \n Lastkollektiv zum Nachweis 4"));
    EXPECT_EQ(timber.find(" Materialsicherheitsbeiwert: └╬\\M╬r = 1.30 (ständige und vorübergehende "
                          "Bemessungssituation);  kmod = "),
              timber.find('\n') + 1);
    // 125 takes gamma_M of the settings like 121 (accidental 1.0 with a special load).
    Comb_ResetLists();
    lists({{1, 99}}, {{1, 0, 0}});
    CheckEntry* s = check(5, type(125));
    collective(s, 1, 1, {{1, 1.0, 1.0}});
    EXPECT_TRUE(has(document(), "#SHOWTABLE\n0 1 2\n ╬H1: LK╬r \n Lastkollektiv zum Nachweis 5   -  negative "
                                "Lastfallnummern beziehen sich auf Imperfektionen\n"
                                " Materialsicherheitsbeiwert: └╬\\M╬r = 1.00 (außergewöhnliche Bemessungssituation);"
                                "  kmod = "));
    // The service-class table of the timber types.
    Nchw_Settings().service_class = 1;
    EXPECT_TRUE(has(document(), "#SHOWTABLE\n 0 1 0\n Das gesamte Bauwerk ist der Nutzungsklasse 2 zugeordnet\n"
                                " 0 0 0 0 0\n"));
    // Without the collective scope none is written.
    Nchw_SetDocumentationScope(1, 0, 1);
    EXPECT_FALSE(has(document(), "Lastkollektiv zum"));
}

// With the collective-table switch on (the start) a check's own collectives
// go into one collective table; off, each gets its own small table.
TEST_F(NchwDocTest, CollectiveTableSwitch)
{
    lists({{1, 1}}, {{1, 0, 0}});
    CheckEntry* c = check(2, type(40));
    collective(c, 1, 1, {{1, 1.0, 1.35}});
    collective(c, 2, 1, {{1, 1.0, 1.0}});
    std::string doc = document();
    EXPECT_TRUE(has(doc, "#SHOWTABLE\n0 1 1\n ╬HLastkollektive zum Nachweis 2╬r\n"
                         " Faktorisierung der Lastfälle. Negative Lastfallnummern beziehen sich auf Imperfektionen\n"
                         "1 0 -1 -1 2\n6.0 11.7\n  LK     1 \n    1   1.35\n    2   1.00\n#END_OF_TEXT\n\n"));
    EXPECT_FALSE(has(doc, "Lastkollektiv zum"));
    Nchw_SetUseCollectiveTables(0);
    doc = document();
    EXPECT_FALSE(has(doc, "Lastkollektive zum Nachweis"));
    EXPECT_TRUE(has(doc, "Lastkollektiv zum Nachweis 2"));
}

// The remark instead of rules, by whether the host evaluates extremizations.
TEST_F(NchwDocTest, RemarkForACheckWithoutRules)
{
    check(1, type(40));
    CheckEntry* e = check(2, type(40));
    extremization(e, 1, 1, 2, 0, {{1, 1, 1, 1.35, 1.0}});
    std::string doc = document();
    const std::string both = "#SHOWTEXT\n Bemerkung:\n der Nachweis wird nicht geführt, da ihm weder "
                             "Extremalbildungsvorschriften\n noch Lastkollektive zugeordnet sind.\n#END_OF_TEXT\n\n";
    const std::string coll = "#SHOWTEXT\n Bemerkung:\n der Nachweis wird nicht geführt, da ihm keine Lastkollektive "
                             "zugeordnet sind.\n#END_OF_TEXT\n\n";
    EXPECT_TRUE(has(doc, both));
    EXPECT_EQ(doc.find(both), doc.rfind(both));  // check 2 has its extremization
    EXPECT_FALSE(has(doc, coll));
    Nchw_SetExtremizationsSupported(0);
    doc = document();
    EXPECT_FALSE(has(doc, both));
    EXPECT_NE(doc.find(coll), doc.rfind(coll));  // both checks
    EXPECT_FALSE(has(doc, "Extremalbildungsvorschrift zum"));
    // Type 33 with a rule gets the fatigue pair of the concrete factors.
    Nchw_SetExtremizationsSupported(1);
    CheckEntry* f = check(3, type(33));
    collective(f, 1, 1, {{1, 1.0, 1.0}});
    EXPECT_TRUE(has(document(), "#SHOWTABLE\n 0 1 0\n Materialsicherheitsbeiwerte: └╬\\C╬r = 1.50, └╬\\S╬r = 1.15\n"
                                " 0 0 0 0 0\n"));
}

// The option graphic: height and positions by hand (gap 19 adds 0.45 cm),
// the box of an alternative by its group's value at the group's first entry.
TEST_F(NchwDocTest, OptionGraphic)
{
    CheckTypeDef* t = type(40);
    auto opt = [&](int kind, int group, int value, int indent, int gap, const char* label) {
        CheckTypeOption& o = t->options[t->option_count++];
        o.option_kind = kind;
        o.group = group;
        o.value_or_style = value;
        o.indent = indent;
        o.gap = gap;
        std::strncpy(o.label, label, NCHW_OPTION_LABEL);
    };
    opt(1, 0, 0, 0, 0, "Risse");
    opt(2, 1, 1, 30, 19, "eins");
    opt(2, 1, 2, 30, 0, "zwei");
    opt(3, 0, 0, 0, 0, "Hinweis");
    CheckEntry* c = check(9, t);
    collective(c, 1, 1, {{1, 1.0, 1.0}});
    c->option_value[0] = 1;
    c->option_value[1] = 2;  // the group's value: "zwei"
    const std::string doc = document();
    EXPECT_TRUE(has(doc, "#SETFLAGS\n0\n#SHOWGRAFIC\n 0 1 0\n ╬H╬_Nachweisoptionen zum Nachweis 9:╬r\n 0 0 0\n -1\n"
                         " 0 16.3 2.500000 0\n 7 4\n"
                         "34 0.100000 0.500000 Okay_Box\n2 0.700000 0.400000 «Risse»\n"
                         "34 1.100000 1.400000 Empty_Box\n2 1.700000 1.300000 «eins»\n"
                         "34 1.100000 1.850000 Okay_Box\n2 1.700000 1.750000 «zwei»\n"
                         "2 0.100000 2.200000 «Hinweis»\n0\n"));
    // No option entries: no graphic; the extremization scope off: none either.
    t->option_count = 0;
    EXPECT_FALSE(has(document(), "#SHOWGRAFIC"));
    t->option_count = 4;
    Nchw_SetDocumentationScope(0, 1, 1);
    EXPECT_FALSE(has(document(), "#SHOWGRAFIC"));
}

// Objects: the hook gets every catalogue entry (mode 0), the listed objects
// (mode 2), none (mode 1), each time closed by object 0; type 124 repeats the
// sequence with the negated type id.
std::vector<std::string> g_hook_calls;
void object_hook(FILE*, int type_id, int check_number, const int* options, int catalogue, int object)
{
    g_hook_calls.push_back(std::to_string(type_id) + " " + std::to_string(check_number) + " " +
                           std::to_string(options[0]) + " " + std::to_string(catalogue) + " " +
                           std::to_string(object));
}

TEST_F(NchwDocTest, ObjectHookSequence)
{
    g_hook_calls.clear();
    ObjSel_CreateCatalogue(1, 2);
    ObjSel_AddEntry(1, 11, "a");
    ObjSel_AddEntry(1, 12, "b");
    CheckTypeDef* t = type(124);
    add_kind(t, 1, "Stäbe");
    add_kind(t, 4, "Knoten");
    add_kind(t, 1, "Schnitte");
    CheckEntry* c = check(3, t);
    collective(c, 1, 1, {{1, 1.0, 1.0}});
    c->option_value[0] = 7;
    c->object_mode[0] = 0;
    c->object_mode[1] = 2;
    c->object_list[1] = {5};
    c->object_mode[2] = 1;
    Nchw_SetDocObjectHook(object_hook);
    Nchw_SetDocumentationBookmarks(1, "");
    const std::string doc = document();
    EXPECT_EQ(g_hook_calls, (std::vector<std::string>{
                                "124 3 7 1 11", "124 3 7 1 12", "124 3 7 1 0", "-124 3 7 1 11", "-124 3 7 1 12",
                                "-124 3 7 1 0", "124 3 7 4 5", "124 3 7 4 0", "-124 3 7 4 5", "-124 3 7 4 0",
                                "124 3 7 1 0", "-124 3 7 1 0"}));
    EXPECT_TRUE(has(doc, "\n#DAD_BOOKMARK\n 0 \xAEnachzuweisende Objekte\xAF\n"));
    g_hook_calls.clear();
    Nchw_SetDocumentationScope(1, 1, 0);
    document();
    EXPECT_TRUE(g_hook_calls.empty());
}

// A generation rule: its table, then the collectives it generates (G 1.00 or
// 1.35 with Q 1.50, then G 1.00 or 1.35 alone); the factor rows are set up for each documentation, so a
// second documentation gives the same bytes.
TEST_F(NchwDocTest, GenerationRuleDocumentedTwiceGivesTheSameBytes)
{
    lists({{1, 1}, {2, 2}}, {{1, 0, 0}, {2, 1, 0}});  // permanent G, variable Q of category A
    CheckTypeDef* t = type(41);
    t->rule_default = 2;
    t->check_kind_default = 1;
    CheckEntry* c = check(6, t);
    GenRuleEntry* r = Nchw_AppendGenRule(c);
    r->number = 2;
    Einw_SetName(r->name, NCHW_COLL_NAME, "Grundkombination");
    r->superposition_rule = 1;
    r->factor_definition = 1;
    r->factor_selector = 0;
    r->leading_unfavourable = 1;
    r->main_combinations = 1;

    const std::string first = document();
    EXPECT_TRUE(has(first, "#SHOWTABLE\n0 1 2\n ╬H2: Grundkombination╬r\n \n"
                           " Generierungsvorschrift zum Nachweis 6╬r, Typ: standard, Überlagerungsregel: Eurocode\n"
                           "0 0 0 0 0\n\n"
                           "#SHOWTABLE\n0 1 1\n ╬HLastkollektive der Generierungsvorschrift 2 zum Nachweis 6╬r\n"));
    // Q leading with G 1.00 / 1.35, then +2 collectives of the permanent
    // actions alone (Q left out where it relieves): G 1.00 and 1.35, no Q.
    EXPECT_TRUE(has(first, "6.0 16.7\n  LK     1    2 \n    1   1.00 1.50\n    2   1.35 1.50\n"
                           "    3   1.00  -  \n    4   1.35  -  \n#END_OF_TEXT\n\n"));
    EXPECT_EQ(document(), first);
    EXPECT_EQ(AutoLkomCheck().collective_count(), 0);  // released after writing
    EXPECT_EQ(AutoLkomCheck().number, 0);              // and without the owner's number
    // The rule is written also with the collective-table switch off.
    Nchw_SetUseCollectiveTables(0);
    EXPECT_EQ(document(), first);
}

// A failed write is reported.
TEST_F(NchwDocTest, FailedWriteIsReported)
{
    collective(check(1, type(40)), 1, 1, {{1, 1.0, 1.0}});
    FILE* f = std::fopen("/dev/null", "r");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(Nchw_WriteDocumentation(f), 0);
    std::fclose(f);
}

} // namespace
