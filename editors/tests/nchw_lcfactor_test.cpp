// The per-load-case factor list: the standard list from the letter tables
// (hand values: b divided by the number of main lanes, tandem load cases or
// own-letter load cases), preparing a list for the dialog, the splitting of
// an edited factor, the text form, and the dialog driven by menus and
// field edits.
#include "editors/nchw_lcfactor.h"

#include "editors/comb_bridge.h"
#include "editors/comb_rules.h"
#include "editors/nchw_model.h"
#include "editors/tests/einw_fixture.h"
#include "forms/scrollarea.h"

#include <cstdio>
#include <string>

namespace {

[[maybe_unused]] const bool drawLog = plat_draw_log_enable(true);

class LcFactorTest : public EinwTest {
protected:
    void SetUp() override
    {
        EinwTest::SetUp();
        Nchw_ResetModel();
        Comb_ResetLists();
        LcFactor_ResetAll();
        Install_Scroll_Area_Services();
    }
    void TearDown() override
    {
        LcFactor_ResetAll();
        Reset_Scroll_Areas();
        Comb_ResetLists();
        Nchw_ResetModel();
        EinwTest::TearDown();
    }
    static FolderEntry* bridge_folder(ActionEntry* a, int letter)
    {
        FolderEntry* f = folder("Ordner", a, nullptr, 2);
        f->bridge_type = letter - 101;
        return f;
    }
    // Tables with a and b set for a few letters, all else 0.
    static void tables(std::initializer_list<std::tuple<int, double, double>> values)
    {
        double a[LCFACTOR_LETTERS] = {}, b[LCFACTOR_LETTERS] = {};
        for (const auto& [letter, va, vb] : values) {
            a[letter - 101] = va;
            b[letter - 101] = vb;
        }
        LcFactor_SetStandardTables(LCFACTOR_LETTERS, a, b);
    }
    // A bridge structure: load case 1 in a 'u' folder, 2 to 4 in a 'v'
    // folder, 5 and 6 in a '{' folder, 7 wind ('p'), 8 footway ('r'), 9 in a
    // plain folder, 10 and 11 in two main-lane folders 't'.
    static void bridge_structure()
    {
        ActionEntry* a = action(1, 1);
        FolderEntry* u = bridge_folder(a, LETTER_LANE_SURFACE);
        FolderEntry* v = bridge_folder(a, LETTER_TANDEM);
        FolderEntry* uic = bridge_folder(a, LETTER_UIC71);
        FolderEntry* p = bridge_folder(a, LETTER_WIND);
        FolderEntry* r = bridge_folder(a, LETTER_FOOTWAY);
        FolderEntry* plain = folder("allgemein", a);
        FolderEntry* t1 = bridge_folder(a, LETTER_MAIN_LANE);
        FolderEntry* t2 = bridge_folder(a, LETTER_MAIN_LANE);
        FolderEntry* in[] = {u, v, v, v, uic, uic, p, r, plain, t1, t2};
        for (int i = 0; i < 11; ++i)
            load_case(i + 1, i + 1, a, in[i]);
    }
    static void standard_tables()
    {
        tables({{LETTER_LANE_SURFACE, 0.75, 1.5},
                {LETTER_TANDEM, 0.75, 1.5},
                {LETTER_UIC71, 1.0, 1.45},
                {LETTER_WIND, 0.6, 1.5},
                {LETTER_FOOTWAY, 0.4, 0.0},
                {LETTER_MAIN_LANE, 0.75, 1.5}});
    }
    static LcFactorList* user_list(std::initializer_list<LcFactorEntry> entries)
    {
        LcFactorList* l = new LcFactorList;
        l->type = LCFACTOR_USER;
        l->entries = entries;
        return l;
    }
    struct Expect {
        int load_case;
        double a, b, product;
    };
    static void expect_entries(const LcFactorList* l, std::initializer_list<Expect> want)
    {
        ASSERT_NE(l, nullptr);
        ASSERT_EQ(l->count(), static_cast<int>(want.size()));
        size_t i = 0;
        for (const Expect& w : want) {
            const LcFactorEntry& e = l->entries[i++];
            EXPECT_EQ(e.load_case, w.load_case);
            EXPECT_NEAR(e.a, w.a, 1e-12) << "load case " << w.load_case;
            EXPECT_NEAR(e.b, w.b, 1e-12) << "load case " << w.load_case;
            EXPECT_NEAR(e.product, w.product, 1e-12) << "load case " << w.load_case;
        }
    }
    // Opens and cancels the dialog once so that the layout of the list is
    // known (the same list gives the same layout again).
    static void learn_layout(LcFactorList* list)
    {
        LcFactor_Free(LcFactor_Dialog("Faktoren", list));
    }
    static void click_field(int load_case, int column)
    {
        int x, y;
        ASSERT_EQ(LcFactor_FieldPoint(load_case, column, &x, &y), 1);
        plat_click_push(x, y);
    }
    static void menu(int k, const char* entry)
    {
        int x, y;
        ASSERT_EQ(LcFactor_DialogPoint(("menu" + std::to_string(k)).c_str(), &x, &y), 1);
        plat_click_push(x, y);
        plat_menu_push(entry);
    }
};

TEST_F(LcFactorTest, StandardListDividesByTheCountsOfItsLetters)
{
    bridge_structure();
    EXPECT_EQ(LcFactor_BuildStandard(), nullptr);  // no tables yet
    standard_tables();
    LcFactorList* l = LcFactor_BuildStandard();
    // 'u': b 1.5 / 2 main lanes; 'v': 1.5 / 3 tandem load cases; '{': 1.45 /
    // 2 load cases of its letter; wind and main lane undivided; footway
    // (b 0) and the plain folder inactive.
    expect_entries(l, {{1, 0.75, 0.75, 0.5625},
                       {2, 0.75, 0.5, 0.375},
                       {3, 0.75, 0.5, 0.375},
                       {4, 0.75, 0.5, 0.375},
                       {5, 1.0, 0.725, 0.725},
                       {6, 1.0, 0.725, 0.725},
                       {7, 0.6, 1.5, 0.9},
                       {10, 0.75, 1.5, 1.125},
                       {11, 0.75, 1.5, 1.125}});
    EXPECT_EQ(l->type, LCFACTOR_STANDARD);
    const RuleLists& lists = Comb_Lists();
    EXPECT_EQ(lists.load_cases.rows[7].selected, 0);  // footway
    EXPECT_EQ(lists.load_cases.rows[8].selected, 0);  // plain folder
    LcFactor_Free(l);

    // Without any main-lane folder the lane surface is not divided.
    Einw_ResetModel();
    ActionEntry* a = action(1, 1);
    load_case(1, 1, a, bridge_folder(a, LETTER_LANE_SURFACE));
    l = LcFactor_BuildStandard();
    expect_entries(l, {{1, 0.75, 1.5, 1.125}});
    LcFactor_Free(l);

    // Tables set with no values: standard lists exist, all inactive.
    LcFactor_ResetAll();
    LcFactor_SetStandardTables(0, nullptr, nullptr);
    l = LcFactor_BuildStandard();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->count(), 0);
    LcFactor_Free(l);
}

TEST_F(LcFactorTest, PrepareByTheTypeOfTheGivenList)
{
    bridge_structure();
    // A user list: entries by number; a load case not in the structure drops out.
    LcFactorList* l = LcFactor_Prepare(user_list({{7, 0.5, 2.0, 0.0}, {99, 1.0, 1.0, 1.0}}));
    expect_entries(l, {{7, 0.5, 2.0, 1.0}});
    EXPECT_EQ(l->type, LCFACTOR_USER);
    EXPECT_EQ(LcFactor_Working().type, LCFACTOR_USER);
    EXPECT_EQ(Comb_Lists().load_cases.rows[6].selected, 1);
    EXPECT_EQ(Comb_Lists().load_cases.rows[0].selected, 0);
    LcFactor_Free(l);

    // A standard list before the tables were set keeps its factors.
    LcFactorList* s = user_list({{1, 0.3, 0.4, 0.0}});
    s->type = LCFACTOR_STANDARD;
    l = LcFactor_Prepare(s);
    expect_entries(l, {{1, 0.3, 0.4, 0.12}});
    EXPECT_EQ(l->type, LCFACTOR_STANDARD);
    // With tables it is derived anew.
    standard_tables();
    l = LcFactor_Prepare(l);
    ASSERT_EQ(l->count(), 9);
    EXPECT_DOUBLE_EQ(l->entries[0].product, 0.5625);
    LcFactor_Free(l);
    // No list: the standard list.
    l = LcFactor_Prepare(nullptr);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->type, LCFACTOR_STANDARD);
    LcFactor_Free(l);
    // A list of an unknown type: none, user-defined.
    LcFactorList* odd = user_list({{1, 1.0, 1.0, 1.0}});
    odd->type = 5;
    EXPECT_EQ(LcFactor_Prepare(odd), nullptr);
    EXPECT_EQ(LcFactor_Working().type, LCFACTOR_USER);

    // Reset: to standard, or to none and user-defined.
    l = LcFactor_Reset(user_list({{1, 1.0, 1.0, 1.0}}), LCFACTOR_STANDARD);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->count(), 9);
    EXPECT_EQ(LcFactor_Reset(l, LCFACTOR_USER), nullptr);
    EXPECT_EQ(LcFactor_Working().type, LCFACTOR_USER);
}

TEST_F(LcFactorTest, NormalizeSplitsTheEditedValue)
{
    struct Case {
        int mode;
        double a, b, product;           // before
        double want_a, want_b, want_p;  // after
    };
    const Case cases[] = {
        {1, 0, 0, 0.8, 0.8, 1.0, 0.8},     // a product below 1 is a psi
        {1, 0, 0, 1.35, 1.0, 1.35, 1.35},  // from 1 on a gamma
        {1, 0.5, 3, 0.0, 1.0, 1.0, 1.0},   // 0 is 1
        {1, 0, 0, 1.0, 1.0, 1.0, 1.0},
        {0, 0.0, 1.35, 7, 1.0, 1.35, 1.35},
        {0, 0.7, 0.0, 7, 0.7, 1.0, 0.7},
        {0, 0.6, 1.5, 7, 0.6, 1.5, 0.9},
    };
    for (const Case& c : cases) {
        LcFactorEntry e{1, c.a, c.b, c.product};
        LcFactor_NormalizeEntry(e, c.mode);
        EXPECT_DOUBLE_EQ(e.a, c.want_a) << c.mode << " " << c.product;
        EXPECT_DOUBLE_EQ(e.b, c.want_b) << c.mode << " " << c.product;
        EXPECT_DOUBLE_EQ(e.product, c.want_p) << c.mode << " " << c.product;
    }
}

std::string write_text(const LcFactorList* l)
{
    FILE* f = std::tmpfile();
    EXPECT_EQ(LcFactor_Write(f, l), 1);
    std::rewind(f);
    std::string s;
    for (int c; (c = std::fgetc(f)) != EOF;)
        s += static_cast<char>(c);
    std::fclose(f);
    return s;
}

LcFactorList* read_text(const std::string& text, LcFactorList* old)
{
    FILE* f = std::tmpfile();
    std::fputs(text.c_str(), f);
    std::rewind(f);
    LcFactorList* l = LcFactor_Read(f, old);
    std::fclose(f);
    return l;
}

TEST_F(LcFactorTest, WrittenAndReadBack)
{
    LcFactorList* l = user_list({{3, 0.7, 1.35, 0.0}, {12, 1.0, 0.75, 0.0}, {5, 0.123, 1.456, 0.0}});
    const std::string text = write_text(l);
    EXPECT_EQ(text, " 3 0\n 3 0.70 1.35\n 12 1.00 0.75\n 5 0.12 1.46\n");
    LcFactorList* r = read_text(text, nullptr);
    expect_entries(r, {{3, 0.7, 1.35, 0.945}, {12, 1.0, 0.75, 0.75}, {5, 0.12, 1.46, 0.1752}});
    EXPECT_EQ(r->type, LCFACTOR_USER);
    LcFactor_Free(l);
    // A standard list keeps its type; no list is written as an empty standard list.
    r->type = LCFACTOR_STANDARD;
    r = read_text(write_text(r), r);
    EXPECT_EQ(r->type, LCFACTOR_STANDARD);
    EXPECT_EQ(r->count(), 3);
    EXPECT_EQ(write_text(nullptr), " 0 1\n");
    LcFactor_Free(r);
    r = read_text(" 0 0\n", nullptr);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->count(), 0);
    LcFactor_Free(r);
}

TEST_F(LcFactorTest, BadTextKeepsTheOldListOrGivesNone)
{
    struct Case {
        const char* text;
        const char* message;  // null: no message
    };
    const Case kept[] = {
        {" 100 0\n 1 1 1\n", "100 Einträge angegeben"},  // more entries than bytes
        {" 2 0\n 1 1 1\n 2 x 1\n", "Eintrag 2 von 2: \"x 1\""},
        {" 1 0\n 4 nan 1\n", "Eintrag 1 von 1"},
        {" 1 0\n 4 1 inf\n", "Eintrag 1 von 1"},
        {" -3 0\n", "Lastfallfaktoren"},
    };
    for (const Case& c : kept) {
        plat_journal_clear();
        LcFactorList* old = user_list({{8, 0.5, 1.5, 0.75}});
        LcFactorList* r = read_text(c.text, old);
        EXPECT_EQ(r, old) << c.text;
        expect_entries(r, {{8, 0.5, 1.5, 0.75}});
        EXPECT_EQ(plat_journal_find("PRINT", c.message), 1) << c.text;
        LcFactor_Free(r);
    }
    // The two leading numbers missing: none (the old list is freed).
    EXPECT_EQ(read_text("", user_list({{8, 0.5, 1.5, 0.75}})), nullptr);
    EXPECT_EQ(read_text(" 3\n", user_list({{8, 0.5, 1.5, 0.75}})), nullptr);
    EXPECT_EQ(LcFactor_Write(nullptr, nullptr), 0);
}

TEST_F(LcFactorTest, DialogWithoutLoadCases)
{
    EXPECT_EQ(LcFactor_Dialog("Faktoren", nullptr), nullptr);
    EXPECT_EQ(plat_journal_find("MSGBOX", "Es sind zur Zeit keine Lastfälle definiert!"), 1);
    EXPECT_EQ(plat_journal_find("SHEET-DEFINE", nullptr), 0);
    // The prepared list comes back.
    LcFactorList* l = LcFactor_Dialog("Faktoren", user_list({{1, 1.0, 1.0, 1.0}}));
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->count(), 0);
    LcFactor_Free(l);
}

TEST_F(LcFactorTest, DialogEditsTheProductInFactorMode)
{
    bridge_structure();
    learn_layout(user_list({{2, 0.5, 1.0, 0.5}}));
    EXPECT_EQ(plat_journal_find("SHEET-DEFINE", "\"Faktoren\""), 1);
    struct Case {
        double typed, a, b;
    };
    for (const Case& c : {Case{0.8, 0.8, 1.0}, Case{1.35, 1.0, 1.35}, Case{0.0, 1.0, 1.0}}) {
        menu(2, "Faktoren editieren");
        click_field(2, 2);
        plat_edit_push(c.typed);
        plat_code_push(1);
        LcFactorList* l = LcFactor_Dialog("Faktoren", user_list({{2, 0.5, 1.0, 0.5}}));
        expect_entries(l, {{2, c.a, c.b, c.a * c.b}});
        LcFactor_Free(l);
    }
    // Cancelled: the prepared list, whatever was edited.
    menu(2, "Faktoren editieren");
    click_field(2, 2);
    plat_edit_push(3.0);
    plat_code_push(2);
    LcFactorList* l = LcFactor_Dialog("Faktoren", user_list({{2, 0.5, 1.0, 0.5}}));
    expect_entries(l, {{2, 0.5, 1.0, 0.5}});
    LcFactor_Free(l);
}

TEST_F(LcFactorTest, DialogTicksEditsAndSelectsLoadCases)
{
    bridge_structure();
    learn_layout(user_list({{2, 0.5, 1.0, 0.5}}));
    // Ticking load case 4 makes it active with 1 x 1; editing b of load
    // case 2 in the coefficient mode gives the product; the help topic.
    click_field(4, 3);
    click_field(2, 1);
    plat_edit_push(1.5);
    plat_code_push(PLAT_HELP_CODE);
    plat_code_push(1);
    LcFactorList* l = LcFactor_Dialog("Faktoren", user_list({{2, 0.5, 1.0, 0.5}}));
    expect_entries(l, {{2, 0.5, 1.5, 0.75}, {4, 1.0, 1.0, 1.0}});
    EXPECT_EQ(plat_journal_find("HELP", "kus_fb"), 1);
    LcFactor_Free(l);

    // "alle Lastfälle aktivieren": all eleven, the new ones at 1 x 1.
    menu(3, "alle Lastfälle aktivieren");
    plat_code_push(1);
    l = LcFactor_Dialog("Faktoren", user_list({{2, 0.5, 1.0, 0.5}}));
    ASSERT_EQ(l->count(), 11);
    EXPECT_DOUBLE_EQ(l->entries[1].product, 0.5);
    EXPECT_DOUBLE_EQ(l->entries[10].product, 1.0);
    LcFactor_Free(l);
    // "nur aktivierte Lastfälle anzeigen" leaves the inactive rows out.
    menu(1, "nur aktivierte Lastfälle anzeigen");
    plat_code_push(2);
    LcFactor_Free(LcFactor_Dialog("Faktoren", user_list({{2, 0.5, 1.0, 0.5}})));
    int x, y;
    EXPECT_EQ(LcFactor_FieldPoint(2, 3, &x, &y), 1);
    EXPECT_EQ(LcFactor_FieldPoint(4, 3, &x, &y), 0);

    menu(3, "alle Lastfälle deaktivieren");
    plat_code_push(1);
    l = LcFactor_Dialog("Faktoren", user_list({{2, 0.5, 1.0, 0.5}}));
    EXPECT_EQ(l->count(), 0);
    EXPECT_EQ(l->type, LCFACTOR_USER);
    LcFactor_Free(l);
}

TEST_F(LcFactorTest, DialogTypeMenuAndTheStandardNote)
{
    bridge_structure();
    // Without tables "standard" cannot be chosen.
    menu(0, "standard");
    plat_code_push(1);
    LcFactorList* l = LcFactor_Dialog("Faktoren", user_list({{2, 0.5, 1.0, 0.5}}));
    EXPECT_EQ(l->type, LCFACTOR_USER);
    EXPECT_EQ(plat_journal_find("ASK", nullptr), 0);
    LcFactor_Free(l);

    standard_tables();
    // "no" keeps the user list; "yes" takes the standard list.
    menu(0, "standard");
    plat_answer_push(false);
    plat_code_push(1);
    l = LcFactor_Dialog("Faktoren", user_list({{2, 0.5, 1.0, 0.5}}));
    EXPECT_EQ(plat_journal_find("ASK", "Auf \"standard\" zurücksetzen?"), 1);
    expect_entries(l, {{2, 0.5, 1.0, 0.5}});
    LcFactor_Free(l);
    menu(0, "standard");
    plat_answer_push(true);
    plat_code_push(1);
    l = LcFactor_Dialog("Faktoren", user_list({{2, 0.5, 1.0, 0.5}}));
    EXPECT_EQ(l->type, LCFACTOR_STANDARD);
    ASSERT_EQ(l->count(), 9);
    EXPECT_DOUBLE_EQ(l->entries[0].product, 0.5625);
    LcFactor_Free(l);

    // A standard list: the editing menus are off, the fields take nothing.
    // With an active road-bridge check of the old type the note names the
    // surface loads; an active Eurocode road-bridge check drops those lines.
    CheckTypeDef road, eurocode_road;
    road.id = 331;
    eurocode_road.id = 531;
    CheckEntry* c = Nchw_NewCheck();
    c->check_type = &road;
    c->active = 1;
    plat_draw_log_clear();
    plat_journal_clear();
    learn_layout(LcFactor_BuildStandard());
    EXPECT_EQ(plat_draw_log_find("pxText", "des BAST sind die Verkehrslasten"), 1);
    EXPECT_EQ(plat_draw_log_find("pxText", "durch die Anzahl der alternativen Spuren dividiert."), 1);
    EXPECT_EQ(plat_draw_log_find("pxText", "Beim Standardtyp sind die Faktoren nicht editierbar."), 1);
    menu(2, "Faktoren editieren");
    click_field(1, 0);
    plat_edit_push(0.1);
    plat_code_push(1);
    l = LcFactor_Dialog("Faktoren", LcFactor_BuildStandard());
    EXPECT_EQ(plat_journal_find("MENU", "cancelled"), 1);
    EXPECT_DOUBLE_EQ(l->entries[0].a, 0.75);
    LcFactor_Free(l);

    CheckEntry* c2 = Nchw_NewCheck();
    c2->check_type = &eurocode_road;
    c2->active = 1;
    plat_draw_log_clear();
    learn_layout(LcFactor_BuildStandard());
    EXPECT_EQ(plat_draw_log_find("pxText", "des BAST sind die Verkehrslasten"), 0);
    EXPECT_EQ(plat_draw_log_find("pxText", "durch die Anzahl der alternativen Spuren dividiert."), 1);
    c->check_type = nullptr;
    c2->check_type = nullptr;
}

}  // namespace
