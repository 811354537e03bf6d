// The hand-over of the design model to the editors: the state and argument
// lines, the argument records of a request, the external editor program (a
// stub program started on TMBL.TMP), the in-process actions dialog, the
// pass of a check group through the checks editor and the flows that load
// checks from a file. The checks travel as real NACHWEISE-2003 blocks
// between the design model and the checks editor (with the check-type
// definitions of the editors' test data).
#include "editors/edit_entry.h"
#include "editors/edit_handover.h"

#include "base/projfile.h"
#include "base/textutil.h"
#include "design/checkmodel.h"
#include "design/checktext.h"
#include "design/editorservices.h"
#include "design/loadcase.h"
#include "editors/comb_lkom.h"
#include "editors/comb_rules.h"
#include "editors/einw_block.h"
#include "editors/einw_design.h"
#include "editors/einw_kinds.h"
#include "editors/einw_wizard.h"
#include "editors/nchw_deffile.h"
#include "editors/nchw_genrule.h"
#include "editors/nchw_model.h"
#include "editors/nchw_settings.h"
#include "editors/tests/einw_fixture.h"
#include "platform/plat_os.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The rewind makes the result the whole stream, wherever the last write or read stopped, and it is
// also what C requires between writing and reading one stream. Afterwards the position is at the
// end, so a caller that wants to parse the same stream has to rewind it again.
std::string text_of(FILE* f)
{
    std::rewind(f);
    std::string s;
    // The character is held as an int until it has been compared with EOF, so high bytes such as
    // the \xAE and \xAF string marks arrive unchanged and cannot end the loop early.
    for (int c; (c = std::fgetc(f)) != EOF;) s += (char)c;
    return s;
}

// The bytes are written by length, without text conversion, and the stream is handed back at its
// start, ready for a reader. The caller owns it and has to close it.
FILE* stream_of(const std::string& s)
{
    FILE* f = std::tmpfile();
    std::fwrite(s.data(), 1, s.size(), f);
    std::rewind(f);
    return f;
}

// A file that does not exist gives an empty string and no error, so a report that was never
// written shows up as a failed text search in the test.
std::string file_text(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Gives each test a cleared editor state, a temporary project folder and a small action tree: a1
// (key 11) holds lc1 and lc2 (keys 21 and 22), a2 (key 12) holds lc3 (key 23). The stub and the
// argument lines name objects by these keys, while header.id is the separate number, 2 for lc2.
class HandoverTest : public EinwTest {
protected:
    // Everything a test writes lies below dir: the definitions file, the stub's report, the
    // program folder and the hand-over file. Removing dir in TearDown therefore clears them all.
    fs::path dir, programs;
    // The fixture owns this group and frees it in TearDown. The action and load case pointers
    // below point into it and must not be freed on their own.
    Einwirkungsgruppe* actions = nullptr;
    Einwirkung* a1 = nullptr;
    Einwirkung* a2 = nullptr;
    Lastfall* lc1 = nullptr;
    Lastfall* lc2 = nullptr;
    Lastfall* lc3 = nullptr;

    void SetUp() override
    {
        EinwTest::SetUp();
        Nchw_ResetModel();
        Einw_ResetWizard();
        Set_Editor_Services(nullptr);
        Edit_HandoverHooks() = {};
        char tmpl[] = "/tmp/handover_test_XXXXXX";
        // mkdtemp writes the final name into the array it is given, so tmpl has to be a writable
        // buffer. If it fails, the assertion leaves SetUp before any path is built on an empty
        // dir.
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        // The checks editor reads a block only with its check-type definitions.
        fs::copy_file(fs::path(NOXA_SOURCE_DIR) / "editors/tests/data/nachweis.def", dir / "nachweis.def");
        plat_curob_set_text(PLAT_CUROB_PRIVAT_DATAPATH, dir.c_str());
        // Definitions loaded by an earlier test would otherwise stay in memory. Dropping them
        // after the data path is set makes the next checks block load the copy in this test's
        // folder.
        Nchw_FreeAllAndDefs();
        Nchw_SetDefFileName(nullptr);
        programs = dir / "prog";
        fs::create_directory(programs);
        // The prefix is folder plus job name, and the hand-over file is this prefix with TMBL.TMP
        // appended, which is the path tmbl() returns.
        Set_Project_Prefix((dir / "AB01").c_str());
        plat_curob_set_text(PLAT_CUROB_PROGRAMPATH, programs.c_str());
        plat_curob_set_text(PLAT_CUROB_BASICNAME, "AB01");
        // EXEC names a second folder in which the editor programs are looked for. It starts unset,
        // so a value from the surrounding environment cannot supply a program; the tests of that
        // lookup set it themselves.
        plat_unsetenv_kbz("EXEC");
        ::setenv("EDITOR_STUB_REPORT", (dir / "report.txt").c_str(), 1);

        actions = New_Einwirkungsgruppe();
        a1 = Create_Einwirkung(actions->actions, EINWIRKUNG_STAENDIG, 1, 1, 1, 11, "Eigengewicht", 0, nullptr);
        a2 = Create_Einwirkung(actions->actions, EINWIRKUNG_VERAENDERLICH, 2, 1, 2, 12, "Schnee", 0, nullptr);
        lc1 = Create_Lastfall(a1, 1, 1, 21, "G", 0, nullptr, nullptr);
        lc2 = Create_Lastfall(a1, 1, 2, 22, "Ausbau", 0, nullptr, nullptr);
        lc3 = Create_Lastfall(a2, 1, 3, 23, "S", 0, nullptr, nullptr);
        // No check group is current at the start. A test that needs one passes checks() here, and
        // that also hands the group over to TearDown for freeing.
        Set_Aktuelle_Modelle(actions, nullptr);
    }
    void TearDown() override
    {
        // The check group goes first because its lines point at load cases of the action group,
        // and the current models are cleared before the actions themselves are freed. A group that
        // is not current at this point has to be freed by its test.
        if (Nachweisgruppe* g = Get_Aktuelle_Nachweisgruppe()) Free_Nachweisgruppe(g);
        Set_Aktuelle_Modelle(nullptr, nullptr);
        Free_Einwirkungsgruppe(actions);
        Set_Project_Prefix("");
        Set_Editor_Services(nullptr);
        Edit_HandoverHooks() = {};
        // The flows publish the rule lists; left behind they make the next
        // checks block written re-derive its rules.
        Prepare_Lkom_Generation();
        Comb_ResetLists();
        Lkom_ResetContext();
        Nchw_FreeAllAndDefs();
        Nchw_ResetModel();
        Einw_ResetWizard();
        ::unsetenv("EDITOR_STUB_MODE");
        ::unsetenv("EDITOR_STUB_KEY");
        ::unsetenv("EDITOR_STUB_REPORT");
        // The overload with an error code reports a failed removal without throwing, so the base
        // class TearDown still runs.
        std::error_code ec;
        fs::remove_all(dir, ec);
        EinwTest::TearDown();
    }
    fs::path tmbl() const { return dir / "AB01TMBL.TMP"; }
    // The link name decides which editor the stub stands for, ACTEDITR.EXE or CHKEDITR.EXE.
    // create_symlink throws if the name exists, so a test installs each name once and changes the
    // behaviour through stub().
    void install_stub(const char* name) { fs::create_symlink(EDITOR_STUB_PATH, programs / name); }
    // Mode and key reach the stub through the environment it inherits when started. Existing
    // values are overwritten, so a test can call this again before its next edit; key is a design
    // model key, for example 22 for lc2.
    void stub(const char* mode, int key = 0)
    {
        ::setenv("EDITOR_STUB_MODE", mode, 1);
        ::setenv("EDITOR_STUB_KEY", std::to_string(key).c_str(), 1);
    }
    std::string report() const { return file_text(dir / "report.txt"); }
    // A check group of two checks on the test's actions.
    Nachweisgruppe* checks()
    {
        // Check number 5 has an extremization with load cases from both actions and a collective
        // numbered 4 using lc2, so a pass through the editor has to resolve references of several
        // kinds. The caller must make the group current or free it.
        Nachweisgruppe* g = New_Nachweisgruppe();
        Nachweis* n = Create_Nachweis(g, 3, 5, 1, "Biegung", 41, nullptr);
        Extremierung* e = Create_Extremierung(n, 2, 2, 1, "E");
        Add_Extremierung_Zeile(e, 2, lc1, 1.0, 1.35, 1.0, 1.0);
        Add_Extremierung_Zeile(e, 2, lc3, 0.0, 1.5, 0.5, 1.0);
        Lastkollektiv* lk = Create_Lastkollektiv(n, 2, 4, 1000001, "LK");
        Add_Lastkollektiv_Zeile(lk, 2, lc2, 1.35, 1.0);
        Create_Nachweis(g, 0, 9, 2, "Spannung", 21, nullptr);  // nothing in it yet
        return g;
    }
    // Comparing the written block compares content independently of addresses, which is how the
    // tests show that a rebuilt group equals the old one. Take the text before an edit, since the
    // edit may replace the group.
    static std::string native(Nachweisgruppe* g)
    {
        FILE* f = std::tmpfile();
        Write_Nachweisgruppe(f, g);
        std::string s = text_of(f);
        std::fclose(f);
        return s;
    }
};

// ---- Records ------------------------------------------------------------------------------

TEST_F(HandoverTest, DefaultArgumentLinesAndTheirRecords)
{
    FILE* f = std::tmpfile();
    ASSERT_EQ(Einw_WriteArgs(f, nullptr), 1);
    // A null record writes the defaults: three list counts of 0, then flags 0, then six object ids
    // of -1, meaning that no object is named. With counts of 0 no list values follow.
    EXPECT_EQ(text_of(f), "\nEINWIRK-ARGS 7\n0 0 0\n0\n-1 -1 -1\n-1 -1 -1\n");
    std::fclose(f);
    f = std::tmpfile();
    ASSERT_EQ(Nchw_WriteArgs(f, nullptr), 1);
    EXPECT_EQ(text_of(f), "\nNACHWEISE-ARGS 0\n0\n-1 -1 -1 -1\n-1 -1 -1 -1\n");
    std::rewind(f);
    auto c = Nchw_ReadArgs(f);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->flags, 0);
    EXPECT_EQ(c->check, -1);
    EXPECT_EQ(c->spare[3], -1);
    EXPECT_EQ(c->filter, nullptr);
    std::fclose(f);
}

TEST_F(HandoverTest, ArgumentsOfARequest)
{
    // The last three members are the expected lists. Empty types and kinds in the first two rows
    // ask for the default lists, 1 999 2 and 0 999 1 2.
    struct Case {
        int flags, value;
        std::vector<int> types, kinds, norms, want_types, want_kinds;
    };
    // With flag 0x20 the value is a bit set: 0x21 has bits 0 and 5 set, which gives the norms {0,
    // 5}. Without that flag the value is itself the one norm, so 3 gives {3}. The third row
    // carries 0x40 and 0x800 and its own lists, which then replace the defaults.
    const Case cases[] = {
        {0x20, 0x21, {}, {}, {0, 5}, {1, 999, 2}, {0, 999, 1, 2}},
        {0, 3, {}, {}, {3}, {1, 999, 2}, {0, 999, 1, 2}},
        {0x40 | 0x800 | 0x1000, 1, {2}, {1, 2}, {1}, {2}, {1, 2}},
    };
    for (const Case& c : cases) {
        ActionsEditRequest r;
        r.flags = c.flags;
        r.value = c.value;
        r.action = a1;
        r.load_case = lc2;
        r.load_case_types = c.types;
        r.folder_kinds = c.kinds;
        const ActionsEditorArgs a = Edit_ActionsArgsOf(r);
        // The editor's fixed flags are ORed in, so 0x20 becomes 0x9E0 and the third row's 0x1840
        // becomes 0x19E0.
        EXPECT_EQ(a.flags, c.flags | 0x9E0) << c.flags;
        EXPECT_EQ(a.norm_types, c.norms);
        EXPECT_EQ(a.load_case_types, c.want_types);
        EXPECT_EQ(a.folder_kinds, c.want_kinds);
        // The editor's ids are the design model's keys.
        EXPECT_EQ(a.action_id, 11);
        EXPECT_EQ(a.locked_action, 11);
        EXPECT_EQ(a.load_case_id, 22);
        EXPECT_EQ(a.locked_load_case, 22);
        EXPECT_EQ(a.imperfection_id, -1);
        EXPECT_EQ(a.locked_imperfection, -1);
    }
    // Checks: flags + 0x80 and the objects by number.
    Nachweisgruppe* g = checks();
    // Making the group current leaves its freeing to TearDown. The expected 5 and 4 below are the
    // numbers checks() gave the check and its collective; the extremization and rule left out of
    // the request become -1.
    Set_Aktuelle_Modelle(actions, g);
    ChecksEditRequest r;
    r.flags = 0x4;
    r.check = Get_Nachweis(g, 0);
    r.collective = Get_Lastkollektiv(r.check, 0);
    const ChecksEditorArgs a = Edit_ChecksArgsOf(r);
    EXPECT_EQ(a.flags, 0x84);
    EXPECT_EQ(a.check, 5);
    EXPECT_EQ(a.extremization, -1);
    EXPECT_EQ(a.collective, 4);
    EXPECT_EQ(a.rule, -1);
}

TEST_F(HandoverTest, ArgumentLinesRoundTripAndBadInput)
{
    ActionsEditorArgs a;
    a.flags = 0x9E0;
    a.action_id = 3;
    a.load_case_id = 4;
    a.locked_action = 5;
    a.norm_types = {0, 5};
    a.load_case_types = {1, 999, 2};
    a.folder_kinds = {0, 999, 1, 2};
    FILE* f = std::tmpfile();
    ASSERT_EQ(Einw_WriteArgs(f, &a), 1);
    const std::string text = text_of(f);
    // text_of left the position at the end, so without this the reader would find no record.
    std::rewind(f);
    auto back = Einw_ReadArgs(f);
    std::fclose(f);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->flags, 0x9E0);
    EXPECT_EQ(back->action_id, 3);
    EXPECT_EQ(back->load_case_id, 4);
    EXPECT_EQ(back->locked_action, 5);
    EXPECT_EQ(back->imperfection_id, -1);
    EXPECT_EQ(back->norm_types, a.norm_types);
    EXPECT_EQ(back->load_case_types, a.load_case_types);
    EXPECT_EQ(back->folder_kinds, a.folder_kinds);

    // A missing value, a negative count or a count beyond the values: none.
    for (std::string bad : {text.substr(0, text.size() - 2), std::string("\nEINWIRK-ARGS 7\n-1 0 0\n0\n-1 -1 -1\n-1 -1 -1\n"),
                            std::string("\nEINWIRK-ARGS 7\n2000000000 0 0\n0\n-1 -1 -1\n-1 -1 -1\n5\n")}) {
        // The first text loses its last value together with the newline. The third announces
        // 2000000000 values but holds a single 5, so the reader has to give up on the count and
        // not trust it for the size of a list.
        FILE* b = stream_of(bad);
        EXPECT_FALSE(Einw_ReadArgs(b)) << bad;
        std::fclose(b);
    }
    // The second row of ids has three values where four belong, and one missing value is enough
    // for the reader to return no record.
    FILE* b = stream_of("\nNACHWEISE-ARGS 0\n0\n1 2 3 4\n-1 -1 -1\n");
    EXPECT_FALSE(Nchw_ReadArgs(b));
    std::fclose(b);

    // Embedded in a scheme: no keyword line, the reader takes the record as it comes.
    Einw_SetEmbedded(1, 7);
    f = std::tmpfile();
    Einw_WriteArgs(f, nullptr);
    EXPECT_EQ(text_of(f), "0 0 0\n0\n-1 -1 -1\n-1 -1 -1\n");
    std::rewind(f);
    EXPECT_TRUE(Einw_ReadArgs(f));
    std::fclose(f);
    // Embedded mode is kept by the module and not by the stream. Left on, it would make later
    // writers drop their keyword line. Nothing between switching it on and this line can leave the
    // test early.
    Einw_SetEmbedded(0, 0);
}

TEST_F(HandoverTest, ActionsStateKeepsTwentySchemeSwitchesAndReadsOn)
{
    std::string text = "\nEINWIRK-STATE 0\n2 1\n3 25\n";
    // The line before announces scheme 3 and 25 switches, and the loop supplies 100 to 124. The
    // record keeps twenty of them, 100 to 119, and the reader has to skip 120 to 124.
    for (int k = 0; k < 25; ++k) text += std::to_string(k + 100) + "\n";
    text += "0 1 0 1\n1\n0\n\xAEXHILFE\xAF\n40\n\xAEProgramm\xAF\n";
    FILE* f = stream_of(text);
    ActionsEditorState s;
    ASSERT_EQ(Einw_ReadState(f, &s), 1);
    std::fclose(f);
    EXPECT_EQ(s.norm_type, 2);
    EXPECT_EQ(s.imperfection_types, 1);
    EXPECT_EQ(s.current_scheme, 3);
    EXPECT_EQ(s.scheme_count, 20);
    EXPECT_EQ(s.scheme_switches[0], 100);
    EXPECT_EQ(s.scheme_switches[19], 119);
    // The five switches beyond the twentieth were consumed: the next values
    // land in their own fields.
    EXPECT_EQ(s.comment_switches[0], 0);
    EXPECT_EQ(s.comment_switches[3], 1);
    EXPECT_EQ(s.fatigue_option, 1);
    EXPECT_EQ(s.kled_option, 0);
    EXPECT_STREQ(s.help_topic, "XHILFE");
    EXPECT_EQ(s.load_case_limit, 40);
    EXPECT_STREQ(s.program_name, "Programm");

    // A line cut short leaves the record as it was.
    ActionsEditorState t;
    // The last line, program name with its marks and newline, is 11 bytes long. Cutting 12 also
    // takes the newline after 40, so the text ends on the limit and the name is missing.
    f = stream_of(text.substr(0, text.size() - 12));
    EXPECT_EQ(Einw_ReadState(f, &t), 0);
    std::fclose(f);
    // The line with norm type 2 was complete, yet the record still shows 0: the reader hands over
    // its values only once the whole text has been read.
    EXPECT_EQ(t.norm_type, 0);
    EXPECT_STREQ(t.help_topic, "XEINW_GLOBAL");
}

TEST_F(HandoverTest, EditorSettingsTravelThroughTheStateLines)
{
    // The schemes have to be registered before the state is set, because the switches and the
    // current scheme are resolved against them.
    Einw_RegisterWizardSchemes();
    ActionsEditorState s;
    s.norm_type = 4;
    s.imperfection_types = 2;
    s.scheme_count = 10;
    // Slots 1 and 3 are switched on and slot 3 is current, which the wizard is expected to show as
    // selected row 1. The state carries the slot while the wizard counts rows.
    s.scheme_switches[1] = 1;
    s.scheme_switches[3] = 1;
    s.current_scheme = 3;
    s.comment_switches[2] = 0;
    s.fatigue_option = 1;
    s.kled_option = 1;
    std::snprintf(s.help_topic, sizeof s.help_topic, "%s", std::string(49, 'H').c_str());
    s.load_case_limit = 60;
    std::snprintf(s.program_name, sizeof s.program_name, "%s", std::string(49, 'P').c_str());
    ASSERT_EQ(Einw_SetGlobalState(&s), 1);
    ActionsEditorState got;
    ASSERT_EQ(Einw_GetGlobalState(&got), 1);
    FILE* f = std::tmpfile();
    ASSERT_EQ(Einw_WriteState(f, &got), 1);
    std::rewind(f);
    ActionsEditorState back;
    ASSERT_EQ(Einw_ReadState(f, &back), 1);
    std::fclose(f);
    EXPECT_EQ(back.norm_type, 4);
    EXPECT_EQ(back.imperfection_types, 2);
    EXPECT_EQ(back.scheme_switches[1], 1);
    EXPECT_EQ(back.scheme_switches[2], 0);
    EXPECT_EQ(back.scheme_switches[3], 1);
    // The chosen scheme comes back as a slot that selects the same row.
    EXPECT_EQ(Einw_WizardSelectedRow(), 1);
    // Moving the selection to row 0 first makes the next check meaningful: row 1 can then only
    // come from the state that was read back.
    Einw_SetWizardSelectedRow(0);
    ASSERT_EQ(Einw_SetGlobalState(&back), 1);
    EXPECT_EQ(Einw_WizardSelectedRow(), 1);
    EXPECT_EQ(back.comment_switches[2], 0);
    EXPECT_EQ(back.fatigue_option, 1);
    EXPECT_EQ(back.kled_option, 1);
    EXPECT_EQ(std::string(back.help_topic), std::string(49, 'H'));
    EXPECT_EQ(back.load_case_limit, 60);
    EXPECT_EQ(std::string(back.program_name), std::string(43, 'P'));  // the editor keeps 43

    // Checks: a file name of 200 characters is kept whole.
    int kept_limits[4], kept_defaults[5];
    // The limits and rule defaults belong to their modules and are overwritten by the state set
    // below, so they are saved here and put back at the end of the test.
    Get_Lkom_Limits(&kept_limits[0], &kept_limits[1], &kept_limits[2], &kept_limits[3]);
    Get_Gen_Rule_Defaults(&kept_defaults[0], &kept_defaults[1], &kept_defaults[2], &kept_defaults[3],
                          &kept_defaults[4]);
    ChecksEditorState c;
    const int defaults[5] = {1, 0, 1, 0, 1};  // the rule module's defaults travel too
    std::copy(defaults, defaults + 5, c.rule_defaults);
    c.settings_word = 5;
    c.limits[0] = 500;
    c.limits[1] = 400;
    c.limits[2] = 300;
    c.limits[3] = 50;
    c.check_remarks = 1;
    c.auto_rule = 1;
    // The folder prefix has 10 characters, and 190 more make the 200 that have to survive the
    // state line uncut.
    const std::string def = "/projekte/" + std::string(190, 'd');
    std::snprintf(c.def_file, sizeof c.def_file, "%s", def.c_str());
    std::snprintf(c.val_file, sizeof c.val_file, "%s", "eigene.val");
    c.extremizations_supported = 0;
    c.collective_limit = 77;
    ASSERT_EQ(Nchw_SetGlobalState(&c), 1);
    ChecksEditorState cg;
    ASSERT_EQ(Nchw_GetGlobalState(&cg), 1);
    f = std::tmpfile();
    ASSERT_EQ(Nchw_WriteState(f, &cg), 1);
    std::rewind(f);
    ChecksEditorState cb;
    ASSERT_EQ(Nchw_ReadState(f, &cb), 1);
    std::fclose(f);
    EXPECT_EQ(cb.settings_word, 5);
    int limits[4];
    Get_Lkom_Limits(&limits[0], &limits[1], &limits[2], &limits[3]);
    // The expected values are what the module holds after the state was set, not the literals 500,
    // 400, 300 and 50, so the check follows the module's own view of its limits.
    for (int k = 0; k < 4; ++k) EXPECT_EQ(cb.limits[k], limits[k]);
    EXPECT_EQ(cb.check_remarks, 1);
    EXPECT_EQ(cb.auto_rule, 1);
    EXPECT_EQ(std::string(cb.def_file), def);
    EXPECT_STREQ(cb.val_file, "eigene.val");
    EXPECT_EQ(cb.extremizations_supported, 0);
    EXPECT_STREQ(cb.help_topic, "XNCHW_GLOBAL");
    EXPECT_EQ(cb.collective_limit, 77);
    int now[5];
    Get_Gen_Rule_Defaults(&now[0], &now[1], &now[2], &now[3], &now[4]);
    EXPECT_EQ(std::vector<int>(now, now + 5), std::vector<int>(defaults, defaults + 5));
    EXPECT_EQ(std::vector<int>(cb.rule_defaults, cb.rule_defaults + 5), std::vector<int>(defaults, defaults + 5));
    Set_Lkom_Limits(kept_limits[0], kept_limits[1], kept_limits[2], kept_limits[3]);
    Set_Gen_Rule_Defaults(kept_defaults[0], kept_defaults[1], kept_defaults[2], kept_defaults[3], kept_defaults[4]);
    Nchw_ResetSettings();
}

// ---- External program ------------------------------------------------------------------

TEST_F(HandoverTest, MissingProgramStopsWithoutLeavingTheFile)
{
    // Both places are empty of programs: the program folder has no link in it and EXEC names a
    // folder that does not exist. The edit has to stop with a message and remove what it had
    // prepared.
    plat_setenv_kbz("EXEC", (dir / "nothing").c_str());
    ActionsEditRequest r;
    r.flags = EDIT_REQ_EXTERNAL;
    r.load_case = lc2;
    EXPECT_EQ(Edit_Einwirkungen(&r), 0);
    EXPECT_FALSE(fs::exists(tmbl()));
    EXPECT_EQ(plat_journal_find("SPAWN", ""), 0);
    EXPECT_EQ(plat_journal_find("MSGBOX", "ACTEDITR.EXE wurde weder"), 1);
    EXPECT_EQ(lc2->header.id, 2);
    EXPECT_EQ(r.load_case, lc2);
    EXPECT_EQ(model().actions.count, 0);  // the editor model is freed
}

TEST_F(HandoverTest, FileOfTheNameAlreadyThereIsNeitherUsedNorRemoved)
{
    install_stub("ACTEDITR.EXE");
    stub("renumber", 22);
    const fs::path victim = dir / "victim.txt";
    std::ofstream(victim) << "bleibt";
    // The hand-over name is a link to another file. Opening it for writing would follow the link
    // and destroy the text in victim.txt, so the edit has to refuse the name, and it must also
    // leave the link where it is.
    fs::create_symlink(victim, tmbl());
    ActionsEditRequest r;
    r.flags = EDIT_REQ_EXTERNAL;
    EXPECT_EQ(Edit_Einwirkungen(&r), 0);
    EXPECT_EQ(file_text(victim), "bleibt");
    EXPECT_TRUE(fs::is_symlink(tmbl()));
    EXPECT_EQ(plat_journal_find("MSGBOX", "TMBL.TMP existiert bereits"), 1);
    EXPECT_EQ(plat_journal_find("SPAWN", ""), 0);
    EXPECT_EQ(lc2->header.id, 2);
}

TEST_F(HandoverTest, StubRenumbersALoadCaseAndTheDesignModelTakesIt)
{
    install_stub("ACTEDITR.EXE");
    stub("renumber", 22);
    ActionsEditRequest r;
    r.flags = EDIT_REQ_EXTERNAL | EDIT_REQ_NORM_SET;
    r.value = 0x21;
    r.load_case = lc2;
    r.action = a1;
    ASSERT_EQ(Edit_Einwirkungen(&r), 1);
    // The stub changes the number of the load case with key 22 from 2 to 77. The result is matched
    // by key, so the same lc2 object takes the new number and the pointers in the request stay
    // valid.
    EXPECT_EQ(lc2->header.id, 77);
    EXPECT_EQ(r.load_case, lc2);
    EXPECT_EQ(r.action, a1);
    EXPECT_FALSE(fs::exists(tmbl()));
    const std::string rep = report();
    EXPECT_NE(rep.find("argc 3\njob AB01\nstate 1 0\n"), std::string::npos) << rep;
    // The report prints flags in decimal: 0x1000 | 0x9E0 is 6624. Then come action key 11 and load
    // case key 22 twice, as selected and as locked load case.
    EXPECT_NE(rep.find("args " + std::to_string(0x1000 | 0x9E0) + " 11 22 22\n"), std::string::npos) << rep;
    EXPECT_NE(rep.find("norms 0 5\nload-case-types 1 999 2\nfolder-kinds 0 999 1 2\n"), std::string::npos) << rep;
    EXPECT_EQ(plat_journal_find("SPAWN", "AB01TMBL.TMP"), 1);
}

TEST_F(HandoverTest, ProgramUnderExecIsTheFallback)
{
    const fs::path exec = dir / "exec";
    fs::create_directory(exec);
    fs::create_symlink(EDITOR_STUB_PATH, exec / "ACTEDITR.EXE");
    plat_setenv_kbz("EXEC", exec.c_str());
    stub("keep");
    ActionsEditRequest r;
    r.flags = EDIT_REQ_EXTERNAL;
    EXPECT_EQ(Edit_Einwirkungen(&r), 1);
    // The program folder exists but is empty, so the program started must be the one found through
    // EXEC, and its path contains the folder name exec.
    EXPECT_EQ(plat_journal_find("SPAWN", "exec"), 1);
    // Without a named object the first action with load cases is selected.
    EXPECT_EQ(r.action, a1);
    EXPECT_EQ(r.load_case, lc1);
}

TEST_F(HandoverTest, LoadCaseGoneSelectsItsActionsFirstLoadCase)
{
    install_stub("ACTEDITR.EXE");
    stub("delete", 22);
    ActionsEditRequest r;
    r.flags = EDIT_REQ_EXTERNAL;
    r.action = a1;
    r.load_case = lc2;
    ASSERT_EQ(Edit_Einwirkungen(&r), 1);
    EXPECT_EQ(Get_Lastfall_Anzahl(a1), 1);
    EXPECT_EQ(r.action, a1);
    EXPECT_EQ(r.load_case, lc1);

    // The whole action gone: the first action that still has load cases.
    stub("delete", 21);
    // The request is input and output in one: the first edit wrote its selection into it, so both
    // fields are set again for the second.
    r.action = a1;
    r.load_case = lc1;
    ASSERT_EQ(Edit_Einwirkungen(&r), 1);
    EXPECT_EQ(Get_Lastfall_Anzahl(a1), 0);
    EXPECT_EQ(r.action, a1);  // the action stays, without load cases
    EXPECT_EQ(r.load_case, nullptr);
}

TEST_F(HandoverTest, DanglingLineInTheResultIsReportedAndNothingTaken)
{
    install_stub("ACTEDITR.EXE");
    stub("dangling", 22);
    ActionsEditRequest r;
    r.flags = EDIT_REQ_EXTERNAL;
    r.load_case = lc2;
    EXPECT_EQ(Edit_Einwirkungen(&r), 0);
    EXPECT_EQ(plat_journal_find("MSGBOX", "EINWIRK-2003"), 1);
    // The reader names the left-over line: the second action (line 5).
    EXPECT_EQ(plat_journal_find("PRINT", "Lesefehler in Block EINWIRK-2003, Zeile 5: \""), 1);
    // The counts are unchanged, so a result that fails to read is not merged in part.
    EXPECT_EQ(Get_Einwirkung_Anzahl(actions), 2);
    EXPECT_EQ(Get_Lastfall_Anzahl(a1), 2);
    EXPECT_EQ(r.load_case, lc2);
    EXPECT_FALSE(fs::exists(tmbl()));
}

TEST_F(HandoverTest, EditedActionsResyncTheCurrentChecks)
{
    install_stub("ACTEDITR.EXE");
    stub("keep");
    Nachweisgruppe* g = checks();
    Set_Aktuelle_Modelle(actions, g);
    // The text is taken now because the checks pass through the editor and come back, after which
    // g may no longer be the current group.
    const std::string before = native(g);
    ActionsEditRequest r;
    r.flags = EDIT_REQ_EXTERNAL;
    ASSERT_EQ(Edit_Einwirkungen(&r), 1);
    EXPECT_EQ(Nchw_Model().checks.count, 2);  // the checks went through the editor
    Nachweisgruppe* now = Get_Aktuelle_Nachweisgruppe();
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(native(now), before);
    EXPECT_EQ(Get_Aktuelle_Einwirkungsgruppe(), actions);
    EXPECT_FALSE(fs::exists(tmbl()));
}

// ---- In-process actions dialog ---------------------------------------------------------------

TEST_F(HandoverTest, InProcessDialogAbortedOrFinished)
{
    ActionsEditRequest r;
    r.flags = EDIT_REQ_LOAD_CASE_TYPES | 0x200 | EDIT_REQ_FOLDER_KINDS;
    r.load_case_types = {1, 999, 2};
    r.folder_kinds = {0, 999, 1, 2};
    r.load_case = lc3;
    r.action = a2;
    // No input: the dialog is aborted, the design model stays.
    EXPECT_EQ(Edit_Einwirkungen(&r), 0);
    EXPECT_FALSE(fs::exists(tmbl()));
    EXPECT_EQ(r.load_case, lc3);
    // Finished: the editor's block comes back; the selection follows the request.
    plat_code_push(EINW_CMD_FINISH);
    EXPECT_EQ(Edit_Einwirkungen(&r), 1);
    EXPECT_EQ(r.load_case, lc3);
    EXPECT_EQ(r.action, a2);
    EXPECT_EQ(Get_Lastfall_Anzahl(a1), 2);
    EXPECT_FALSE(fs::exists(tmbl()));
    EXPECT_EQ(model().actions.count, 0);
}

// ---- Checks ----------------------------------------------------------------------------------------

TEST_F(HandoverTest, ExternalChecksEditReselectsByNumber)
{
    install_stub("CHKEDITR.EXE");
    stub("checks");
    Nachweisgruppe* g = checks();
    Set_Aktuelle_Modelle(actions, g);
    const std::string before = native(g);
    ChecksEditRequest r;
    r.flags = EDIT_REQ_EXTERNAL;
    r.check = Get_Nachweis(g, 0);
    r.collective = Get_Lastkollektiv(r.check, 0);
    ASSERT_EQ(Edit_Nachweise(&r), 1);
    Nachweisgruppe* now = Get_Aktuelle_Nachweisgruppe();
    // The edit builds a new group and makes it current, so pointers into the old one are of no use
    // afterwards. The request is refilled by number: check 5 and collective 4 are looked up again
    // in the new group.
    ASSERT_NE(now, g);
    EXPECT_EQ(native(now), before);
    ASSERT_NE(r.check, nullptr);
    EXPECT_EQ(r.check, Get_Nachweis(now, 0));
    EXPECT_EQ(r.collective, Get_Lastkollektiv(r.check, 0));
    EXPECT_EQ(r.extremization, nullptr);
    const std::string rep = report();
    EXPECT_NE(rep.find("state 1 0\nchecks-state 1\n"), std::string::npos) << rep;
    // 0x1080 is the external flag 0x1000 with the 0x80 that is added for the checks editor,
    // followed by the check and collective numbers.
    EXPECT_NE(rep.find("checks-args " + std::to_string(0x1080) + " 5 4\n"), std::string::npos) << rep;
    EXPECT_FALSE(fs::exists(tmbl()));
}

TEST_F(HandoverTest, BrokenChecksResultIsReportedAndTheOldGroupStays)
{
    install_stub("CHKEDITR.EXE");
    stub("broken");
    Nachweisgruppe* g = checks();
    Set_Aktuelle_Modelle(actions, g);
    ChecksEditRequest r;
    r.flags = EDIT_REQ_EXTERNAL;
    r.check = Get_Nachweis(g, 1);
    EXPECT_EQ(Edit_Nachweise(&r), 0);
    EXPECT_EQ(plat_journal_find("MSGBOX", "NACHWEISE-2003"), 1);
    EXPECT_EQ(plat_journal_find("PRINT", "Lesefehler in Block NACHWEISE-2003, Zeile "), 1);
    // The result is read completely before the current group is exchanged, so after a failure both
    // the group and the request's pointer into it still hold.
    EXPECT_EQ(Get_Aktuelle_Nachweisgruppe(), g);
    EXPECT_EQ(r.check, Get_Nachweis(g, 1));
    EXPECT_FALSE(fs::exists(tmbl()));
}

TEST_F(HandoverTest, InProcessChecksDialogAbortedOrFinished)
{
    Nachweisgruppe* g = checks();
    Set_Aktuelle_Modelle(actions, g);
    // The checks dialog itself: without its definitions file it ends at
    // once with 0, and nothing is taken back.
    Nchw_SetDefFileName("fehlt.def");
    EXPECT_EQ(Edit_Nachweise(nullptr), 0);
    EXPECT_EQ(plat_journal_find("MSGBOX", "fehlt.def"), 1);
    EXPECT_EQ(Get_Aktuelle_Nachweisgruppe(), g);
    EXPECT_FALSE(fs::exists(tmbl()));
    // The default name has to be back before the finishing dialog below, since reading the
    // returned block needs the definitions file in dir.
    Nchw_SetDefFileName(nullptr);

    // An aborted dialog leaves everything as it was.
    Edit_HandoverHooks().nchw_edit_dialog = [](ChecksEditorArgs*) { return 0; };
    EXPECT_EQ(Edit_Nachweise(nullptr), 0);
    EXPECT_EQ(Get_Aktuelle_Nachweisgruppe(), g);
    EXPECT_FALSE(fs::exists(tmbl()));

    // With a dialog that finishes, the group goes through the editor and back.
    Edit_HandoverHooks().nchw_edit_dialog = [](ChecksEditorArgs* a) {
        // Edit_Nachweise was called without a request, so the dialog gets no argument record
        // either.
        EXPECT_EQ(a, nullptr);
        return 1;
    };
    const std::string before = native(g);
    EXPECT_EQ(Edit_Nachweise(nullptr), 1);
    EXPECT_EQ(native(Get_Aktuelle_Nachweisgruppe()), before);
    EXPECT_FALSE(fs::exists(tmbl()));
}

TEST_F(HandoverTest, UpdateViaEditorGivesAnEqualNewGroupAndRestoresTheModel)
{
    // SetUp cleared the editor services, and the update reaches the checks editor through them, so
    // they have to be installed here.
    Edit_InstallUpdateService();
    Nachweisgruppe* g = checks();
    Einwirkungsgruppe* other = New_Einwirkungsgruppe();
    Nachweisgruppe* current = New_Nachweisgruppe();
    // Models other than the ones being updated are current, so the test can tell whether the pass
    // puts the previous models back. The three distinct table entries serve the same purpose for
    // the check-type table.
    Set_Aktuelle_Modelle(other, current);
    NachweistypTabelle table{Nachweistyp_Null_1, Nachweistyp_Null_2, Nachweistyp_Null_3};
    Set_Nachweistyp_Tabelle(&table);

    Nachweisgruppe* fresh = Update_Nachweisgruppe_Via_Editor(g, actions);
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, g);
    EXPECT_EQ(native(fresh), native(g));
    ASSERT_EQ(Get_Nachweis_Anzahl(fresh), 2);
    Extremierung* e = Get_Extremierung(Get_Nachweis(fresh, 0), 0);
    ASSERT_EQ(Get_Extremierung_Zeilen_Anzahl(e), 2);
    EXPECT_EQ(Get_Extremierung_Zeile(e, 1)->object, lc3);  // resolved in the given action group
    EXPECT_EQ(Get_Aktuelle_Einwirkungsgruppe(), other);
    EXPECT_EQ(Get_Aktuelle_Nachweisgruppe(), current);
    NachweistypTabelle now;
    Get_Nachweistyp_Tabelle(&now);
    EXPECT_EQ(now.nachweis, Nachweistyp_Null_2);
    EXPECT_FALSE(fs::exists(tmbl()));

    // Without its check-type definitions (neither in the private nor in the
    // package data folder) the checks editor cannot take the block: the pass
    // gives none and changes nothing.
    fs::remove(dir / "nachweis.def");
    // Deleting the file alone would not be enough, because definitions already loaded would still
    // serve the reader.
    Nchw_FreeAllAndDefs();
    const char* data = std::getenv("DATA");
    // The value is copied because setenv may invalidate the pointer from getenv. That pointer is
    // later tested for null only, to decide between restoring DATA and unsetting it.
    const std::string old_data = data ? data : "";
    fs::create_directories(dir / "nodata");
    setenv("DATA", (dir / "nodata").c_str(), 1);
    EXPECT_EQ(Update_Nachweisgruppe_Via_Editor(g, actions), nullptr);
    if (data) setenv("DATA", old_data.c_str(), 1);
    else unsetenv("DATA");
    EXPECT_EQ(Get_Aktuelle_Nachweisgruppe(), current);
    EXPECT_FALSE(fs::exists(tmbl()));

    // Clearing the current check group first keeps TearDown from freeing it a second time. The
    // groups are freed here, while the fixture's actions that fresh and g refer to still exist.
    Set_Aktuelle_Modelle(actions, nullptr);
    Free_Nachweisgruppe(fresh);
    Free_Nachweisgruppe(g);
    Free_Nachweisgruppe(current);
    Free_Einwirkungsgruppe(other);
    Set_Nachweistyp_Tabelle(nullptr);
}

TEST_F(HandoverTest, LoadingChecksFromAFileKeepsTheOldGroupOnFailure)
{
    Nachweisgruppe* g = checks();
    const std::string text = native(g);
    // The original is gone before the load, so the group compared below has to come entirely from
    // the text.
    Free_Nachweisgruppe(g);

    FILE* f = stream_of(text);
    ASSERT_EQ(Load_Nachweisgruppe_From_File(f), 1);
    std::fclose(f);
    Nachweisgruppe* loaded = Get_Aktuelle_Nachweisgruppe();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(native(loaded), text);
    EXPECT_EQ(Nchw_Model().checks.count, 2);  // synchronised through the editor
    EXPECT_EQ(Get_Aktuelle_Einwirkungsgruppe(), actions);

    // Broken text: load and append keep the group as it is.
    const std::string before = native(loaded);
    for (int append = 0; append < 2; ++append) {
        // Half of the block breaks off in the middle. Pass 0 loads and pass 1 appends; both must
        // return 0 and leave the loaded group's text as it was.
        f = stream_of(text.substr(0, text.size() / 2));
        EXPECT_EQ(append ? Append_Nachweisgruppe_From_File(f) : Load_Nachweisgruppe_From_File(f), 0);
        std::fclose(f);
        EXPECT_EQ(native(Get_Aktuelle_Nachweisgruppe()), before);
    }
    // Appending a whole text adds its checks.
    f = stream_of(text);
    ASSERT_EQ(Append_Nachweisgruppe_From_File(f), 1);
    std::fclose(f);
    // The two checks loaded before and the same two appended make four; equal numbers are not
    // merged.
    EXPECT_EQ(Get_Nachweis_Anzahl(Get_Aktuelle_Nachweisgruppe()), 4);
    EXPECT_FALSE(fs::exists(tmbl()));
}

TEST_F(HandoverTest, DocumentationPassesThroughTheEditorsAndLeavesNoFile)
{
    FILE* doc = std::tmpfile();
    ASSERT_EQ(Document_Einwirkungen(doc), 1);
    const std::string text = text_of(doc);
    std::fclose(doc);
    EXPECT_NE(text.find("Eigengewicht"), std::string::npos);
    EXPECT_FALSE(fs::exists(tmbl()));
    EXPECT_EQ(model().actions.count, 0);
    EXPECT_EQ(Document_Einwirkungen(nullptr), 0);

    // The checks documentation: the editors' writer; with nothing to
    // document it writes nothing and succeeds.
    doc = std::tmpfile();
    EXPECT_EQ(Document_Nachweise_Via_Editor(doc), 1);
    EXPECT_EQ(text_of(doc), "");
    // The hook writes check names from the editor's own model, so finding Biegung in the output
    // shows that the group had been handed to the editor before the writer was called.
    Edit_HandoverHooks().nchw_write_documentation = [](FILE* d) {
        for (const CheckEntry* c = Nchw_Model().checks.head; c; c = c->next) std::fprintf(d, "%s\n", c->name);
        return 1;
    };
    Set_Aktuelle_Modelle(actions, checks());
    // The same stream is used again. text_of has read it to its end, after which C allows writing
    // to it without repositioning.
    EXPECT_EQ(Document_Nachweise_Via_Editor(doc), 1);
    EXPECT_NE(text_of(doc).find("Biegung"), std::string::npos);
    std::fclose(doc);
    EXPECT_FALSE(fs::exists(tmbl()));
}

}  // namespace
