// Entry points of the check input: standard requests, choice lists of the
// design model's actions and load cases with their lookups, the question
// after an invalid choice, the group kind code, the check-type filter and
// the parameter set of an eigenvalue imperfection.
#include "editors/edit_entry.h"
#include "editors/edit_handover.h"

#include "base/kbzparam.h"
#include "base/projfile.h"
#include "design/checkmodel.h"
#include "design/loadcase.h"
#include "editors/einw_design.h"
#include "editors/tests/einw_fixture.h"
#include "platform/plat_os.h"
#include "platform/zudizarada.h"

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Covers the calls with which the check input reaches actions, load cases and checks. The fixture
// builds one small design model, makes it current and takes it down again. It holds a container
// with one imperfection, an action with two load cases and an action with none. The choice tests
// turn these into list texts and an index, then go from the index back to the object, which works
// only with the same flags both ways. Entry settings and current models are shared state, so they
// are reset around each test.
class EditEntryTest : public EinwTest {
protected:
    Einwirkungsgruppe* g = nullptr;
    Einwirkung* container = nullptr;
    Einwirkung* a1 = nullptr;
    Einwirkung* a2 = nullptr;
    Lastfall* lc1 = nullptr;
    Lastfall* lc2 = nullptr;
    Lastfall* im1 = nullptr;

    void SetUp() override
    {
        EinwTest::SetUp();
        Edit_EntrySettings() = EditEntrySettings();
        g = New_Einwirkungsgruppe();
        container = Create_Einwirkung(g->actions, EINWIRKUNG_VERAENDERLICH, 0, 0, 9999999, 9999999,
                                      "Imperfektionen", 0, nullptr);
        // This flag, tested by the choice functions' imperfection options, marks the container; it
        // is created first and therefore heads the choice lists.
        container->flags |= EINWIRKUNG_FLAG_IMPERFEKTION;
        // Imperfections are stored with 50000 added to their number, so 50003 appears as 3 in the
        // choice texts.
        im1 = Create_Lastfall(container, 1, 50003, 50003, "Vorkrümmung", 0, nullptr, nullptr);
        a1 = Create_Einwirkung(g->actions, EINWIRKUNG_STAENDIG, 1, 1, 1, 11, "Eigengewicht", 0, nullptr);
        // Has no load cases, which makes it the red entry, and a name of 36 characters, long
        // enough to be cut.
        a2 = Create_Einwirkung(g->actions, EINWIRKUNG_VERAENDERLICH, 2, 1, 2, 12,
                               "Verkehr auf der ganzen Brückenfläche", 0, nullptr);
        lc1 = Create_Lastfall(a1, 1, 1, 21, "G", 0, nullptr, nullptr);
        lc2 = Create_Lastfall(a1, 1, 2, 22, "Ausbau", 0, nullptr, nullptr);
        Set_Aktuelle_Modelle(g, nullptr);
    }
    void TearDown() override
    {
        // The current models are unset before the group is freed, so that no pointer to freed
        // memory stays behind.
        Set_Aktuelle_Modelle(nullptr, nullptr);
        Free_Einwirkungsgruppe(g);
        Edit_EntrySettings() = EditEntrySettings();
        EinwTest::TearDown();
    }
    // Drops the colour of each item, so that tests can compare plain lists of text.
    static std::vector<std::string> texts(const std::vector<ChoiceItem>& items)
    {
        std::vector<std::string> v;
        for (const ChoiceItem& it : items) v.push_back(it.text);
        return v;
    }
};

TEST_F(EditEntryTest, StandardRequestsOfTheModule)
{
    // The norm type set here must travel through the request's value into the editor's norm_types.
    Einw_SetDesignNormType(4);
    const ActionsEditRequest r = Edit_StandardActionsRequest();
    EXPECT_EQ(r.flags, 0x40 | 0x200 | 0x800);
    EXPECT_EQ(r.value, 4);
    EXPECT_EQ(r.load_case_types, (std::vector<int>{1, 999, 2}));
    EXPECT_EQ(r.folder_kinds, (std::vector<int>{0, 999, 1, 2}));
    // What the editor gets: 0x200 kept, the norm type alone.
    const ActionsEditorArgs a = Edit_ActionsArgsOf(r);
    // 0x9E0 already contains 0x40 and 0x800, so 0x200 is the one bit that shows the request's
    // flags were taken over.
    EXPECT_EQ(a.flags, 0x9E0 | 0x200);
    EXPECT_EQ(a.norm_types, std::vector<int>{4});
    const ChecksEditRequest c = Edit_StandardChecksRequest();
    EXPECT_EQ(c.flags, 0);
    EXPECT_EQ(c.filter, nullptr);
    // The norm type is a module-wide setting and would carry over into later tests.
    Einw_SetDesignNormType(0);
}

TEST_F(EditEntryTest, ActionChoiceTextsColoursAndIndexes)
{
    struct Case {
        int flags;
        const Einwirkung* selected;
        std::vector<std::string> texts;
        int index;
    };
    const Case cases[] = {
        {CHOICE_NUMBERS | CHOICE_NAMES, a2, {"Imperfektionen", "1: Eigengewicht", "2: Verkehr auf der ganzen Brü"}, 2},
        {CHOICE_NUMBERS | CHOICE_NAMES | CHOICE_NO_IMPERFECTIONS, a2, {"1: Eigengewicht", "2: Verkehr auf der ganzen Brü"}, 1},
        {CHOICE_NUMBERS, a1, {"?????", "1", "2"}, 1},
        {CHOICE_NAMES, nullptr, {"Imperfektionen", "Eigengewicht", "Verkehr auf der ganzen Brücke"}, 0},
        {0, a2, {"?????", "?????", "?????"}, 2},
        {CHOICE_ONLY_IMPERFECTIONS | CHOICE_NAMES, container, {"Imperfektionen"}, 0},
        {CHOICE_ONLY_IMPERFECTIONS, container, {"?????"}, 0},
        {CHOICE_ONLY_IMPERFECTIONS | CHOICE_NO_IMPERFECTIONS, container, {}, 0},
        {CHOICE_NUMBERS | CHOICE_NO_IMPERFECTIONS, container, {"1", "2"}, 0},
    };
    for (const Case& c : cases) {
        // Starts at a value no case expects, so a call that fails to write the index is noticed.
        int index = -5;
        const auto items = Einwirkung_Choice_Items(g, c.selected, c.flags, &index);
        EXPECT_EQ(texts(items), c.texts) << std::hex << c.flags;
        EXPECT_EQ(index, c.index) << std::hex << c.flags;
        // The limit includes the number: "2: " uses 3 of the 29 bytes and leaves 26 for the name,
        // while a name on its own gets all 29.
        for (const ChoiceItem& it : items) EXPECT_LE(it.text.size(), 29u);
        // The index leads back to the object through the same flags.
        const bool listed = c.selected && !(c.selected == container && (c.flags & CHOICE_NO_IMPERFECTIONS));
        if (listed && !c.texts.empty()) {
            EXPECT_EQ(Einwirkung_Choice_Index(g, c.selected, c.flags), c.index) << std::hex << c.flags;
            EXPECT_EQ(Einwirkung_At_Choice(c.index, g, c.flags), c.selected) << std::hex << c.flags;
        }
    }
    // Actions without load cases are red.
    const auto items = Einwirkung_Choice_Items(g, nullptr, CHOICE_NUMBERS, nullptr);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_FALSE(items[0].red);
    EXPECT_FALSE(items[1].red);
    EXPECT_TRUE(items[2].red);
    // The list has indexes 0 to 2, so 3 lies just past the end and gives null rather than the last
    // action.
    EXPECT_EQ(Einwirkung_At_Choice(3, g, CHOICE_NUMBERS), nullptr);
    // Index 1 means a2 here because the container is skipped while counting; with the container
    // listed it would be a1.
    EXPECT_EQ(Einwirkung_At_Choice(1, g, CHOICE_NO_IMPERFECTIONS), a2);
}

TEST_F(EditEntryTest, OnlyTheContainerWithoutImperfectionsGivesAnEmptyList)
{
    // A group of its own, because the fixture's group also holds ordinary actions and would never
    // give an empty list.
    Einwirkungsgruppe* only = New_Einwirkungsgruppe();
    Einwirkung* c = Create_Einwirkung(only->actions, EINWIRKUNG_VERAENDERLICH, 0, 0, 9999999, 9999999,
                                      "Imperfektionen", 0, nullptr);
    c->flags |= EINWIRKUNG_FLAG_IMPERFEKTION;
    plat_journal_clear();
    // An empty result still returns 0, so the return value alone does not tell whether entry 0
    // exists.
    EXPECT_EQ(Fill_Einwirkung_Choice(7, only, c, CHOICE_NO_IMPERFECTIONS | CHOICE_NUMBERS), 0);
    EXPECT_TRUE(plat_stringlist(7).empty());
    EXPECT_EQ(Fill_Einwirkung_Choice(7, nullptr, nullptr, CHOICE_NUMBERS), 0);
    Free_Einwirkungsgruppe(only);
}

TEST_F(EditEntryTest, LoadCaseChoiceTexts)
{
    struct Case {
        const Einwirkung* action;
        int flags;
        std::vector<std::string> texts;
    };
    // The imperfection flags act on the action as a whole: a1 gives nothing when only
    // imperfections are wanted, and the container gives nothing when they are excluded. Without
    // either flag the container lists its imperfections as usual.
    const Case cases[] = {
        {a1, CHOICE_NUMBERS | CHOICE_NAMES, {"1: G", "2: Ausbau"}},
        {a1, CHOICE_NUMBERS, {"1", "2"}},
        {a1, CHOICE_NAMES, {"G", "Ausbau"}},
        {a1, 0, {"?????", "?????"}},
        {a1, CHOICE_ONLY_IMPERFECTIONS | CHOICE_NUMBERS, {}},
        {container, CHOICE_ONLY_IMPERFECTIONS | CHOICE_NUMBERS | CHOICE_NAMES, {"3: Vorkrümmung"}},
        {container, CHOICE_NUMBERS, {"3"}},
        {container, CHOICE_NUMBERS | CHOICE_NO_IMPERFECTIONS, {}},
        {a2, CHOICE_NUMBERS, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(texts(Lastfall_Choice_Items(c.action, nullptr, c.flags, nullptr)), c.texts) << std::hex << c.flags;
    // Returns the index of the selected load case, here 1 for lc2, and fills string list 4 in the
    // same call.
    EXPECT_EQ(Fill_Lastfall_Choice(4, a1, lc2, CHOICE_NUMBERS), 1);
    EXPECT_EQ(plat_stringlist(4), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(Lastfall_Choice_Index(a1, lc2, CHOICE_NUMBERS), 1);
    EXPECT_EQ(Lastfall_At_Choice(1, a1, CHOICE_NUMBERS), lc2);
    EXPECT_EQ(Lastfall_At_Choice(2, a1, CHOICE_NUMBERS), nullptr);
}

TEST_F(EditEntryTest, GroupKindCodes)
{
    // A group of type 1000 is coded as 101 plus its bridge type: 101 + 15 = 116. The additive
    // group gives 0, the alternative one its own number 3, and a load case without a group gives
    // -1.
    Lastfallgruppe* bridge = Create_Lastfallgruppe(a1, 1000, 15, 1, 1, "Brücke", 0, nullptr, nullptr);
    Lastfallgruppe* additive = Create_Lastfallgruppe(a1, 1, 0, 2, 2, "Additiv", 0, nullptr, nullptr);
    Lastfallgruppe* alternative = Create_Lastfallgruppe(a1, 30, 3, 3, 3, "Alternativ", 0, nullptr, nullptr);
    struct Case {
        Lastfallgruppe* group;
        int code;
    };
    for (const Case& c : {Case{bridge, 116}, Case{additive, 0}, Case{alternative, 3}, Case{nullptr, -1}}) {
        lc1->group = c.group;
        EXPECT_EQ(Lastfallgruppe_Kind_Code(lc1), c.code);
    }
    // Returns lc1 to the state the fixture created, outside any group.
    lc1->group = nullptr;
    EXPECT_EQ(Lastfallgruppe_Kind_Code(nullptr), -1);
}

TEST_F(EditEntryTest, ImperfectionParameterSets)
{
    struct Case {
        int pairs;
        std::vector<int> ints;
        std::vector<double> reals;
    };
    // A set has 5 integers and 2 reals, plus one of each per pair. The first integer holds the
    // pair count, so 2 pairs give 7 integers and 4 reals with the new places at zero. A negative
    // count is treated as 0.
    const Case cases[] = {
        {-3, {0, 1, 1, 5, 2}, {0.1, 2.5}},
        {0, {0, 1, 1, 5, 2}, {0.1, 2.5}},
        {2, {2, 1, 1, 5, 2, 0, 0}, {0.1, 2.5, 0, 0}},
    };
    for (const Case& c : cases) {
        ParamSet ps;
        ParamSet_Init(&ps);
        ParamSet_Resize(&ps, 9, 9, 0);
        // Filled with a foreign value so that anything left over from the larger set shows up in
        // the comparison.
        for (int k = 0; k < 9; ++k) ps.ints[k] = 42;
        ASSERT_EQ(Resize_Imperfection_Parameters(&ps, c.pairs), 1);
        EXPECT_EQ(std::vector<int>(ps.ints, ps.ints + ps.nInt), c.ints) << c.pairs;
        EXPECT_EQ(std::vector<double>(ps.doubles, ps.doubles + ps.nDouble), c.reals) << c.pairs;
        Free_Imperfection_Parameters(&ps);
        EXPECT_EQ(ps.nInt, 0);
    }
    ParamSet ps;
    ParamSet_Init(&ps);
    ASSERT_EQ(Init_Imperfection_Parameters(&ps), 1);
    EXPECT_EQ(std::vector<int>(ps.ints, ps.ints + ps.nInt), (std::vector<int>{0, 1, 1, 5, 2}));
    // The load case receives a copy, so the caller still owns ps and must free it, as happens at
    // the end.
    ASSERT_EQ(Set_Imperfection_Parameters(im1, &ps), 1);
    EXPECT_EQ(im1->param_mode, 2);
    ASSERT_NE(im1->params, nullptr);
    EXPECT_NE(im1->params->ints, ps.ints);  // a copy of its own
    EXPECT_EQ(im1->params->doubles[1], 2.5);
    Free_Imperfection_Parameters(&ps);
}

TEST_F(EditEntryTest, InvalidLoadCaseQuestion)
{
    // Three results: 1 for a valid choice, without a question; -1 when the user answers yes and
    // goes on with the input; 0 when the user declines.
    EXPECT_EQ(Ask_Invalid_Lastfall(a1, lc1), 1);
    // The empty search text matches any question, so a count of 0 means none was asked.
    EXPECT_EQ(plat_journal_find("ASK", ""), 0);
    // The answer must be queued before the call, since the question is answered from this queue.
    plat_answer_push(true);
    EXPECT_EQ(Ask_Invalid_Lastfall(a1, nullptr), -1);
    EXPECT_EQ(plat_journal_find("ASK", "      Unzulässiger Lastfall!|      Eingabe fortsetzen?"), 1);
    plat_answer_push(false);
    // A missing action is as invalid as a missing load case, even though lc1 itself exists.
    EXPECT_EQ(Ask_Invalid_Lastfall(nullptr, lc1), 0);
}

TEST_F(EditEntryTest, CheckTypeFilter)
{
    Nachweisgruppe* checks = New_Nachweisgruppe();
    Nachweis* with_data = Create_Nachweis(checks, 1, 1, 1, "A", 31, New_Nachweisdaten(31, 0, 0, nullptr));
    Nachweis* other = Create_Nachweis(checks, 1, 2, 2, "B", 40, New_Nachweisdaten(40, 0, 0, nullptr));
    // Has the type 31 that the filter lets through, but no data; it is refused below all the same.
    Nachweis* without = Create_Nachweis(checks, 1, 3, 3, "C", 31, nullptr);
    EXPECT_EQ(Check_Type_Allowed(40), 1);
    EXPECT_EQ(Nachweis_Allowed(other), 1);
    // Without a filter both tested types pass; this one keeps types below 35, so 31 stays and 40
    // goes.
    Edit_EntrySettings().filter = [](int type) { return type < 35 ? 1 : 0; };
    EXPECT_EQ(Check_Type_Allowed(31), 1);
    EXPECT_EQ(Check_Type_Allowed(40), 0);
    EXPECT_EQ(Nachweis_Allowed(with_data), 1);
    EXPECT_EQ(Nachweis_Allowed(other), 0);
    EXPECT_EQ(Nachweis_Allowed(without), 0);
    EXPECT_EQ(Nachweis_Allowed(nullptr), 0);
    // The standard checks request carries the filter.
    EXPECT_EQ(Edit_StandardChecksRequest().filter, Edit_EntrySettings().filter);
    for (Nachweis* n : {with_data, other}) {
        // The data blocks are released here and the pointers cleared, so that freeing the group
        // meets no pointer to freed data.
        Free_Nachweisdaten(static_cast<Nachweisdaten*>(n->data));
        n->data = nullptr;
    }
    Free_Nachweisgruppe(checks);
}

TEST_F(EditEntryTest, WritingTheCurrentChecks)
{
    FILE* f = std::tmpfile();
    // SetUp makes only the actions current, so there are no checks yet. That counts as success and
    // writes no byte.
    EXPECT_EQ(Write_Current_Nachweisgruppe(f), 1);  // none current: nothing to do
    EXPECT_EQ(std::ftell(f), 0);
    Nachweisgruppe* checks = New_Nachweisgruppe();
    Create_Nachweis(checks, 1, 1, 1, "A", 31, nullptr);
    Set_Aktuelle_Modelle(g, checks);
    EXPECT_EQ(Write_Current_Nachweisgruppe(f), 1);
    EXPECT_GT(std::ftell(f), 0);
    std::fclose(f);
    // Taken out of the current models before it is freed; the actions stay current for TearDown.
    Set_Aktuelle_Modelle(g, nullptr);
    Free_Nachweisgruppe(checks);
    EXPECT_EQ(Read_Einwirk2003_Block_If(nullptr), 0);
}

TEST_F(EditEntryTest, EditInSheetTakesTheObjectsTheEditLeft)
{
    // Has to be a writable array, because mkdtemp replaces the six X in place.
    char tmpl[] = "/tmp/edit_entry_test_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const fs::path dir = tmpl;
    fs::create_directory(dir / "prog");
    // The stub is placed in the program directory under the editor's file name, so the call starts
    // it instead of the real program.
    fs::create_symlink(EDITOR_STUB_PATH, dir / "prog" / "ACTEDITR.EXE");
    plat_curob_set_text(PLAT_CUROB_PROGRAMPATH, (dir / "prog").c_str());
    Set_Project_Prefix((dir / "AB01").c_str());
    ::setenv("EDITOR_STUB_MODE", "delete", 1);
    ::setenv("EDITOR_STUB_KEY", "22", 1);
    // Requests the external editor. The stub is steered by the two environment variables set
    // above; the key 22 belongs to lc2, which it deletes.
    Edit_EntrySettings().actions_flags = EDIT_REQ_EXTERNAL;

    // Both pointers go in as the current selection and come back as what is left of it after the
    // edit.
    Einwirkung* action = a1;
    Lastfall* load_case = lc2;
    int ai = -1, li = -1;
    ASSERT_EQ(Edit_Einwirkungen_In_Sheet(5, 6, &action, &load_case, &ai, &li), 1);
    EXPECT_EQ(action, a1);
    EXPECT_EQ(load_case, lc1);  // lc2 is gone
    // The design model reads the actions back in number order with the
    // container last, and names of 24 characters.
    EXPECT_EQ(ai, 0);
    EXPECT_EQ(li, 0);
    // The name is cut to 24 characters when read back, so the text is shorter than in the choice
    // test above: 3 + 24 = 27 characters.
    EXPECT_EQ(plat_stringlist(5),
              (std::vector<std::string>{"1: Eigengewicht", "2: Verkehr auf der ganzen B", "Imperfektionen"}));
    EXPECT_EQ(plat_stringlist(6), std::vector<std::string>{"1"});
    // The transfer file of the edit must not remain in the project directory.
    EXPECT_FALSE(fs::exists(dir / "AB01TMBL.TMP"));

    ::unsetenv("EDITOR_STUB_MODE");
    ::unsetenv("EDITOR_STUB_KEY");
    Set_Project_Prefix("");
    std::error_code ec;
    // The form with an error code does not throw, so a failed clean-up cannot break the test.
    fs::remove_all(dir, ec);
}

}  // namespace

namespace {

TEST_F(EditEntryTest, EditorButtonsCarryCommentIconAndLayout)
{
    // The buttons are added to a property sheet, so one is defined first. The journal is cleared
    // afterwards to leave only the buttons' entries.
    Define_Prop_Sheet(0, 0, 640, 480, 0, 0, "Eingabe", 0, 0);
    plat_journal_clear();
    const int b = Add_Einwirkungen_Button(100, 50, 32, 32, 17, 0);
    ASSERT_GT(b, 0);
    const std::string id = std::to_string(b);
    EXPECT_EQ(plat_journal_find("BUTTON", ("comment " + id + " \"Einwirkungen und\nLastfälle bearbeiten\"").c_str()), 1);
    EXPECT_EQ(plat_journal_find("BUTTON", ("action-state " + id + " 0").c_str()), 1);
    EXPECT_EQ(plat_journal_find("BUTTON", ("reset-frame " + id).c_str()), 1);
    EXPECT_EQ(plat_journal_find("BUTTON", ("colored " + id).c_str()), 1);
    // The icon sits in the middle of the 32 x 32 button: its blue and white
    // feet in the last two rows.
    EXPECT_EQ(plat_pixel(108 + 7, 58 + 14), 0x0000FFu);
    EXPECT_EQ(plat_pixel(108 + 7, 58 + 15), 0xFFFFFFu);
    const int c = Add_Nachweise_Button(200, 50, 32, 32, 18, 0);
    ASSERT_GT(c, 0);
    EXPECT_EQ(plat_journal_find("BUTTON", "Nachweise und Last-\nkombinationen bearbeiten"), 1);
    // Red and green of the check mark.
    EXPECT_EQ(plat_pixel(208 + 15, 58 + 5), 0x00FF00u);
    Undefine_Prop_Sheet();
}

}  // namespace
