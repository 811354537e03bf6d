// Saved load schemes: the file form of saves, deletions and renames, loading
// back, and the failures (blank name, missing VDAT, existing work file).
#include "editors/einw_block.h"
#include "editors/einw_dialog.h"
#include "editors/einw_schemes.h"
#include "editors/tests/einw_fixture.h"
#include "platform/dadovarevaz.h"
#include "platform/plat_os.h"
#include "platform/zudizarada.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

std::string read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void write_file(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// The model as an EINWIRK-2003 block (not embedded).
std::string block_bytes()
{
    FILE* f = tmpfile();
    EXPECT_EQ(Einw_WriteBlock(f), 1);
    long n = ftell(f);
    rewind(f);
    std::string s((size_t)n, '\0');
    EXPECT_EQ(fread(&s[0], 1, s.size(), f), s.size());
    fclose(f);
    return s;
}

class EinwSchemesTest : public EinwTest {
protected:
    void SetUp() override
    {
        EinwTest::SetUp();
        char tmpl[] = "/tmp/einwschemesXXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        plat_setenv_kbz("VDAT", dir.c_str());
        file = dir + "/Einwirk.def";
        Einw_ResetSchemeDialog();
    }
    void TearDown() override
    {
        std::remove(file.c_str());
        std::remove((dir + "/Einwirk.de#").c_str());
        rmdir(dir.c_str());
        EinwTest::TearDown();
    }
    // A small structure: an action with a folder and two load cases, an
    // imperfection of each type.
    void build()
    {
        ActionEntry* a = action(1, 1, 2, 11);
        FolderEntry* f = folder("Ordner", a);
        load_case(1, 1, a, f, "Nutzlast links");
        load_case(2, 2, a, nullptr, "Nutzlast rechts");
        ImperfectionEntry* m = Einw_NewImperfection();
        m->id = 1;
        m->number = 1;
        m->type = 1;
        ImperfectionEntry* e = Einw_NewImperfection();
        e->id = 2;
        e->number = 2;
        e->type = 2;
        model().imperfection_ids = 2;
    }
    std::string dir, file;
};

std::string header(int number, const char* name)
{
    std::string field(name);
    field.resize(EINW_SCHEME_NAME_FIELD, ' ');
    return "\n#" + std::to_string(number) + " 7 \xAE" + field + "\xAF\n";
}

TEST_F(EinwSchemesTest, SavingWritesHeaderAndEmbeddedBodyNumberedByTheIndexCount)
{
    build();
    ASSERT_EQ(Einw_SaveScheme("Halle"), 1);
    std::string text = read_file(file);
    const std::string h0 = header(0, "Halle");
    ASSERT_EQ(text.compare(0, h0.size(), h0), 0) << text;
    // The body is the block from its header line on: no keyword line.
    const std::string full = block_bytes();
    const size_t kw = full.find("EINWIRK-2003 7\n");
    ASSERT_NE(kw, std::string::npos);
    EXPECT_EQ(text.substr(h0.size()), full.substr(kw + 15));

    ASSERT_EQ(Einw_SaveScheme("Brücke"), 1);
    ASSERT_EQ(Einw_ReadSchemeIndex(), 2);
    int n = 0;
    const SchemeIndexEntry* ix = Einw_SchemeIndex(&n);
    EXPECT_EQ(ix[1].number, 1);
    EXPECT_EQ(ix[1].version, 7);
    EXPECT_EQ(std::string(ix[1].name), std::string("Brücke").append(22, ' '));
    EXPECT_EQ((size_t)ix[1].position, text.size() + 2);

    // Deleting the first and saving again: the new entry is numbered 1 too.
    ASSERT_EQ(Einw_DeleteScheme(0), 1);
    ASSERT_EQ(Einw_SaveScheme("Neu"), 1);
    ASSERT_EQ(Einw_ReadSchemeIndex(), 2);
    ix = Einw_SchemeIndex(&n);
    EXPECT_EQ(ix[0].number, 1);
    EXPECT_EQ(ix[1].number, 1);
    EXPECT_EQ(std::string(ix[1].name, 3), "Neu");
    EXPECT_FALSE(plat_exists((dir + "\\Einwirk.de#").c_str()));
}

TEST_F(EinwSchemesTest, LoadingGivesTheSavedModelAndDropsSwitchedOffImperfections)
{
    build();
    const std::string before = block_bytes();
    ASSERT_EQ(Einw_SaveScheme("Schema"), 1);
    Einw_FreeAll();
    action(7, 9);
    ASSERT_EQ(Einw_ReadSchemeIndex(), 1);
    ASSERT_EQ(Einw_LoadScheme(0), 1);
    EXPECT_EQ(block_bytes(), before);

    model().imperfection_types = 1;  // the host allows manual ones only
    ASSERT_EQ(Einw_LoadScheme(0), 1);
    ASSERT_EQ(model().imperfections.count, 1);
    EXPECT_EQ(model().imperfections.head->type, 1);
    EXPECT_EQ(model().load_cases.count, 2);
}

TEST_F(EinwSchemesTest, DeletingTheLastEntryKeepsEveryByteBeforeItsHash)
{
    build();
    ASSERT_EQ(Einw_SaveScheme("Eins"), 1);
    const std::string one = read_file(file);
    ASSERT_EQ(Einw_SaveScheme("Zwei"), 1);
    ASSERT_EQ(Einw_ReadSchemeIndex(), 2);
    ASSERT_EQ(Einw_DeleteScheme(1), 1);
    // Everything before the second "#", the line feed written in front of it
    // included.
    EXPECT_EQ(read_file(file), one + "\n");
    EXPECT_EQ(Einw_SchemeIndex(nullptr)[0].number, 0);
}

TEST_F(EinwSchemesTest, DeletingThe33rdOf35KeepsTheEntriesBeyondTheIndex)
{
    action(1, 1);
    std::string text;
    std::vector<std::string> entries;
    const std::string body = "1 0 0 0\n";  // any body: the index never looks into it
    for (int k = 0; k < 35; ++k) {
        std::string e = "\n#" + std::to_string(k) + " 7 \xAE" + "S" + std::to_string(k) + "\xAF\r\n" + body;
        entries.push_back(e);
        text += e;
    }
    write_file(file, text);
    ASSERT_EQ(Einw_ReadSchemeIndex(), 33);
    EXPECT_EQ(std::string(Einw_SchemeIndex(nullptr)[32].name), "S32");
    ASSERT_EQ(Einw_DeleteScheme(32), 1);
    std::string expected;
    for (int k = 0; k < 35; ++k)
        if (k != 32)
            expected += entries[k];
    // Every byte before the 33rd entry's "#" (its line feed included), then
    // entries 34 and 35 byte for byte from their "#" on.
    expected = "";
    for (int k = 0; k < 32; ++k)
        expected += entries[k];
    expected += "\n" + entries[33].substr(1) + entries[34];
    EXPECT_EQ(read_file(file), expected);
    ASSERT_EQ(Einw_ReadSchemeIndex(), 33);
    EXPECT_EQ(std::string(Einw_SchemeIndex(nullptr)[32].name), "S33");
}

TEST_F(EinwSchemesTest, IndexReadingRules)
{
    // No version: 1; a name longer than 31 is cut; a header without a name
    // ends the index.
    write_file(file, "#4 \xAE" "A\xAF\nx\n#5 3 \xAE" + std::string(40, 'N') + "\xAF\n#6 7 \xAE\xAF\n#7 7 \xAE" "B\xAF\n");
    ASSERT_EQ(Einw_ReadSchemeIndex(), 2);
    const SchemeIndexEntry* ix = Einw_SchemeIndex(nullptr);
    EXPECT_EQ(ix[0].number, 4);
    EXPECT_EQ(ix[0].version, 1);
    EXPECT_EQ(ix[0].position, 1);
    EXPECT_EQ(ix[1].version, 3);
    EXPECT_EQ(std::string(ix[1].name), std::string(31, 'N'));
}

TEST_F(EinwSchemesTest, RenamingKeepsNumberVersionAndBody)
{
    build();
    ASSERT_EQ(Einw_SaveScheme("Alt"), 1);
    ASSERT_EQ(Einw_SaveScheme("Zweites"), 1);
    const std::string before = read_file(file);
    ASSERT_EQ(Einw_ReadSchemeIndex(), 2);
    ASSERT_EQ(Einw_RenameScheme(0, "Neuer Name"), 1);
    std::string expected = before;
    const std::string h_old = header(0, "Alt"), h_new = header(0, "Neuer Name");
    expected.replace(0, h_old.size(), h_new);
    EXPECT_EQ(read_file(file), expected);
    EXPECT_EQ(Einw_RenameScheme(0, "   "), 0);
    EXPECT_EQ(read_file(file), expected);
}

TEST_F(EinwSchemesTest, RenamingAShorterForeignHeaderRewritesTheFile)
{
    // Headers of another program: no version, a short name, CR LF.
    const std::string rest = "body 1\n\n#5 3 \xAE" "B\xAF\r\nbody 2\n";
    write_file(file, "\n#4 \xAE" "A\xAF\r\n" + rest);
    ASSERT_EQ(Einw_ReadSchemeIndex(), 2);
    ASSERT_EQ(Einw_RenameScheme(0, "Neu"), 1);
    EXPECT_EQ(read_file(file), "\n#4 1 \xAE" "Neu" + std::string(25, ' ') + "\xAF\r\n" + rest);
    EXPECT_FALSE(plat_exists((dir + "/Einwirk.de#").c_str()));
    // The index follows the moved entry.
    int n = 0;
    const SchemeIndexEntry* ix = Einw_SchemeIndex(&n);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(std::string(ix[0].name, 3), "Neu");
    EXPECT_EQ(ix[1].number, 5);
    EXPECT_EQ(ix[1].version, 3);
    EXPECT_EQ((size_t)ix[1].position, read_file(file).find("#5") + 1);
}

TEST_F(EinwSchemesTest, FailuresLeaveTheFileAsItWas)
{
    build();
    EXPECT_EQ(Einw_SaveScheme("    "), 0);
    EXPECT_EQ(plat_journal_find("MSGBOX", "Bitte wählen Sie eine lesbare Bezeichnung."), 1);
    EXPECT_FALSE(plat_exists(file.c_str()));

    ASSERT_EQ(Einw_SaveScheme("Eins"), 1);
    const std::string one = read_file(file);
    // A work file left by someone else is not overwritten.
    write_file(dir + "/Einwirk.de#", "fremd");
    EXPECT_EQ(Einw_SaveScheme("Zwei"), 0);
    ASSERT_EQ(Einw_ReadSchemeIndex(), 1);
    EXPECT_EQ(Einw_DeleteScheme(0), 0);
    EXPECT_EQ(read_file(file), one);
    EXPECT_EQ(read_file(dir + "/Einwirk.de#"), "fremd");

    // Header delimiters and line ends typed into a name become blanks: the
    // entry and every later one stay in the index.
    std::remove((dir + "/Einwirk.de#").c_str());
    ASSERT_EQ(Einw_SaveScheme("\xAF" "A\nB\xAE"), 1);
    ASSERT_EQ(Einw_SaveScheme("Vier"), 1);
    ASSERT_EQ(Einw_ReadSchemeIndex(), 3);
    EXPECT_EQ(std::string(Einw_SchemeIndex(nullptr)[1].name), " A B" + std::string(24, ' '));
    EXPECT_EQ(std::string(Einw_SchemeIndex(nullptr)[2].name, 4), "Vier");

    plat_unsetenv_kbz("VDAT");
    EXPECT_EQ(Einw_ReadSchemeIndex(), 0);
    EXPECT_EQ(Einw_SaveScheme("Drei"), 0);
}

// ---- The sheet "Import / Export", driven by clicks, list choices and answers ----

void click(const char* key)
{
    int x = 0, y = 0;
    ASSERT_EQ(Einw_SchemeItemPosition(key, &x, &y), 1) << key;
    plat_click_push(x, y);
}

void choose(const char* list, const char* entry)
{
    click(list);
    plat_menu_push(entry);
}

TEST_F(EinwSchemesTest, SheetSavesUnderTheTypedNameAndRefusesABlankOne)
{
    build();
    click("save_ok");  // the field still holds its 28 blanks
    click("save_field");
    plat_edit_push("Halle");
    click("save_ok");
    Einw_SchemeDialog();
    EXPECT_EQ(plat_journal_find("SHEET-DEFINE", "\"Import / Export\""), 1);
    EXPECT_EQ(plat_journal_find("MSGBOX", "Bitte wählen Sie eine lesbare Bezeichnung."), 1);
    ASSERT_EQ(Einw_ReadSchemeIndex(), 1);
    EXPECT_EQ(read_file(file).substr(0, header(0, "Halle").size()), header(0, "Halle"));
    EXPECT_EQ(plat_events_pending(), 0u);
    EXPECT_EQ(plat_journal_find("SHEET-UNDEFINE", nullptr), 1);
}

TEST_F(EinwSchemesTest, SheetTabsWithoutSchemesAreInactiveAndTheTabIsKept)
{
    build();
    const std::string before = block_bytes();
    // Load, rename and delete tabs: clicks on their elements do nothing.
    plat_register_push(1);
    click("load_list");
    plat_menu_push("x");
    click("load_ok");
    plat_register_push(3);
    click("delete_ok");
    Einw_SchemeDialog();
    EXPECT_EQ(plat_journal_find("ASK", nullptr), 0);
    EXPECT_EQ(block_bytes(), before);
    EXPECT_FALSE(plat_exists(file.c_str()));
    // The next opening shows the delete tab chosen last.
    plat_journal_clear();
    Einw_SchemeDialog();
    std::vector<std::string> selects;
    for (const std::string& l : plat_journal())
        if (l.find("REGISTER select") == 0)
            selects.push_back(l);
    ASSERT_EQ(selects.size(), 1u);
    EXPECT_EQ(selects[0].substr(selects[0].size() - 2), " 3");
}

TEST_F(EinwSchemesTest, SheetLoadsAfterTheWarningAndRefillsTheEditorsTree)
{
    build();
    const std::string saved = block_bytes();
    ASSERT_EQ(Einw_SaveScheme("Eins"), 1);
    ASSERT_EQ(Einw_SaveScheme("Zwei"), 1);
    Einw_FreeAll();
    action(7, 9);
    load_case(3, 4, model().actions.head);

    EinwEditor e;
    e.open(nullptr);
    ASSERT_EQ(plat_tree_item_count(Einw_Tree()), 3);  // root, action, load case
    // First a "no" to the warning: nothing changes and the sheet stays.
    plat_code_push(EINW_CMD_SCHEMES);
    plat_register_push(1);
    choose("load_list", "Zwei");
    click("load_ok");
    plat_answer_push(false);
    click("load_ok");
    plat_answer_push(true);
    e.update_buttons();
    EXPECT_EQ(e.handle(Edit_Prop_Sheet()), -1);
    EXPECT_EQ(plat_journal_find("ASK", "[Warnung]"), 2);
    EXPECT_EQ(plat_journal_find("ASK", "Wollen Sie das wirklich?"), 2);
    EXPECT_EQ(block_bytes(), saved);
    // Root, action, folder, two load cases, the imperfection group and its
    // two imperfections: nothing left of the replaced model.
    EXPECT_EQ(plat_tree_item_count(Einw_Tree()), 8);
    ASSERT_NE(model().actions.head, nullptr);
    EXPECT_NE(model().actions.head->tree_item, nullptr);
    EXPECT_EQ(model().shown_action, nullptr);  // the start panel
    EXPECT_EQ(plat_journal_find("SHEET-UNDEFINE", nullptr), 1);  // the sheet closed after the load
    e.close(0);
}

TEST_F(EinwSchemesTest, SheetRenamesTheChosenEntryAndDeletesAfterAsking)
{
    build();
    ASSERT_EQ(Einw_SaveScheme("Eins"), 1);
    ASSERT_EQ(Einw_SaveScheme("Zwei"), 1);
    const std::string two = read_file(file);
    plat_register_push(2);
    choose("rename_list", "Zwei");
    click("rename_field");
    plat_edit_push("Neu");
    plat_register_push(3);
    choose("delete_list", "Eins");
    click("delete_ok");
    plat_answer_push(false);
    click("delete_ok");
    plat_answer_push(true);
    Einw_SchemeDialog();
    EXPECT_EQ(plat_journal_find("ASK", "Eintrag wirklich löschen?"), 2);
    ASSERT_EQ(Einw_ReadSchemeIndex(), 1);
    int n = 0;
    const SchemeIndexEntry* ix = Einw_SchemeIndex(&n);
    EXPECT_EQ(ix[0].number, 1);
    EXPECT_EQ(std::string(ix[0].name), std::string("Neu").append(25, ' '));
    // The renamed second entry is all that is left, byte for byte from the
    // line feed in front of its "#" on, under its new name.
    std::string expected = two.substr(two.find("\n#1 "));
    expected.replace(0, header(1, "Zwei").size(), header(1, "Neu"));
    EXPECT_EQ(read_file(file), expected);
    // The lists were filled again with the new name.
    EXPECT_GE(plat_journal_find("STRINGLIST", "\"Neu\""), 3);

    // The last entry gone: the delete tab is inactive.
    plat_journal_clear();
    click("delete_ok");
    plat_answer_push(true);
    click("delete_ok");
    Einw_SchemeDialog();
    EXPECT_EQ(plat_journal_find("ASK", nullptr), 1);
    EXPECT_EQ(Einw_ReadSchemeIndex(), 0);
}

TEST_F(EinwSchemesTest, SheetWithoutVdatSaysSoAndWritesNothing)
{
    build();
    plat_unsetenv_kbz("VDAT");
    click("save_field");
    plat_edit_push("Halle");
    click("save_ok");
    Einw_SchemeDialog();
    EXPECT_EQ(plat_journal_find("MSGBOX", "Die Umgebungsvariable VDAT ist nicht gesetzt."), 1);
    EXPECT_EQ(plat_journal_find("MSGBOX", nullptr), 1);
    EXPECT_FALSE(plat_exists(file.c_str()));
}

}  // namespace
