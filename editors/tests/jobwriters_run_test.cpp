// What the package's writers write into a job, the calculation reads: a
// sample's checks taken into the checks editor's model the way the run hands
// them over (the "EINWIRK-2003" and "NACHWEISE-2003" blocks), written again
// by the editor's "#NACHWEISE" writer into a copy of the sample in place of
// the section written by hand, and run: the outputs are those of the sample,
// byte for byte. So are those of the job's national annex written back by the
// annex writer.
//
// The writers of this project and the job file:
// - "#NACHWEISE" (Nchw_WriteNachweiseSection with the entry writers of
//   extremizations, collectives and generation rules, the last writing the
//   generated collectives): a section of the job file, run below.
// - "EINWIRK-2003" and "NACHWEISE-2003" (the actions and checks editors'
//   blocks of both models): no section of the job file (the job's actions
//   stand in EINWIRK, LOADCASES and ADDLOADS, which the package's editor
//   program writes, not this project); the run writes and reads them itself
//   to generate the collectives of a rule group, and the tests below take
//   every editor model through them.
// - The generated collectives of a rule (Write_Rule_Lkoms): within
//   "#NACHWEISE" as a group of type 0, run below (tankrules), and in the
//   run's exchange file of the rule generation.
// - The whole numbers of a check's data (w0 ... of docs/input.md) the
//   "#NACHWEISE" writer takes from the option entries of its check-type
//   definitions, by their slots (w0 slot 1): data/nachweis.def gives every
//   type that the run reads whole numbers for an entry per number, run below
//   (tankrc, tankmin: type 31; tankde, tankec: type 41; the old DIN 1045
//   types 1, 2 and 3 on the tankrc wall).
// - Design points and detail points (NACHWEISPUNKTE, 2DETAILPOINTS,
//   4DETAILPOINTS): this project has no writer of them.
// - The national annex (Write_NAD_File, behind the annex pages, the user
//   annexes and the job's copy <prefix>_EC2.NAD): run below (tankec).
#include "analysis/tests/frame_testutil.h"
#include "base/projfile.h"
#include "design/checkread.h"
#include "design/checktype.h"
#include "design/editorservices.h"
#include "design/loadnchw.h"
#include "designrun/checktypes.h"
#include "designrun/tests/sameoutputs.h"
#include "editors/comb_factors.h"
#include "editors/comb_lkom.h"
#include "editors/comb_rules.h"
#include "editors/nchw_block.h"
#include "editors/nchw_model.h"
#include "editors/nchw_objsel.h"
#include "editors/nchw_services.h"
#include "editors/nchw_settings.h"
#include "einw_fixture.h"
#include "nad/nadfile.h"
#include "nad/nadrecord.h"
#include "nad/wusl.h"
#include "platform/plat_os.h"
#include "platform/plat_test.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#ifndef NOXA_EXE
#error "NOXA_EXE must name the built program"
#endif

namespace {

namespace fs = std::filesystem;
using frametest::read_file;

const fs::path kData = fs::path(NOXA_SOURCE_DIR) / "data";

std::string sample_job(const std::string& name)
{
    return read_file(fs::path(NOXA_SOURCE_DIR) / "examples" / name / "TANKXXNX.EIN");
}

// The section "#NACHWEISE" of the job replaced by the text (from its key
// line to the line before the next section, or the end).
std::string with_check_section(const std::string& job, const std::string& section)
{
    const size_t from = job.find("\n#NACHWEISE\n");
    if (from == std::string::npos) return "";
    size_t to = job.find("\n2DETAILPOINTS", from + 1);
    if (to == std::string::npos) to = job.size() - 1;
    return job.substr(0, from) + section.substr(0, section.size() - 1) + job.substr(to);
}

// The design run's record of a check type with the wall, member 1, as its
// one object (the run knows the members only from the system extract).
int32_t g_wall[1] = {1};
const CheckTypeRecord* wall_registry(int32_t type)
{
    static CheckTypeRecord record;
    const CheckTypeRecord* run = Get_Nachweistyp_Param(type);
    record = run ? *run : CheckTypeRecord{};
    record.member_index = nullptr;
    record.member_count = 1;
    record.member_numbers = g_wall;
    return &record;
}

class JobWriters : public EinwTest {
protected:
    fs::path dir;
    Einwirkungsgruppe* actions = nullptr;
    Nachweisgruppe* checks = nullptr;
    void SetUp() override
    {
        EinwTest::SetUp();
        dir = frametest::make_temp_dir("jobwriters-");
        ASSERT_FALSE(dir.empty());
        plat_curob_set_text(PLAT_CUROB_PRIVAT_DATAPATH, kData.c_str());
        Nchw_FreeAllAndDefs();
        Comb_ResetFactorTable();
        Comb_ResetLists();
        Editors_Install_Services();
    }
    void TearDown() override
    {
        Set_Aktuelle_Modelle(nullptr, nullptr);
        Free_Nachweisdaten_All(checks);
        Free_Nachweisgruppe(checks);
        Free_Einwirkungsgruppe(actions);
        Prepare_Lkom_Generation();
        Comb_ResetLists();
        Comb_ResetFactorTable();
        ObjSel_ResetAll();
        Nchw_FreeAllAndDefs();
        Set_Editor_Services(nullptr);
        std::error_code ec;
        fs::remove_all(dir, ec);
        EinwTest::TearDown();
    }

    // The job's actions and checks read as the design run reads them, and
    // handed to the editors as the run hands them over for a generation.
    void into_the_editors(const std::string& job)
    {
        const fs::path file = dir / "in.EIN";
        frametest::write_file(file, job);
        FILE* f = std::fopen(file.c_str(), "r");
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(1, Read_Einwirkungen(f, &actions));
        std::rewind(f);
        ASSERT_EQ(1, Read_Nachweise(f, actions, &checks, wall_registry, "#NACHWEISE", nullptr, 0, nullptr, 0))
            << testing::PrintToString(plat_journal());
        std::fclose(f);
        Set_Aktuelle_Modelle(actions, checks);
        const EditorServices& s = Get_Editor_Services();
        FILE* x = std::tmpfile();
        ASSERT_NE(x, nullptr);
        ASSERT_EQ(1, s.write_einwirk2003_block(x));
        std::rewind(x);
        ASSERT_EQ(1, s.einw_read_block(x));
        s.einw_publish_lists(0);
        std::fclose(x);
        x = std::tmpfile();
        ASSERT_EQ(1, s.write_nachweise2003_block(x));
        std::rewind(x);
        ASSERT_EQ(1, s.nchw_read_block(0, 0, x));
        std::fclose(x);
        s.nchw_update_all_checks();
    }

    // The members' catalogue of the editor: member 1, the wall.
    static void one_member()
    {
        ObjSel_CreateCatalogue(0, 1);
        ObjSel_AddEntry(0, 1, "Stab 1");
    }

    static std::string section()
    {
        FILE* f = std::tmpfile();
        EXPECT_NE(f, nullptr);
        if (!f) return "";
        EXPECT_EQ(1, Nchw_WriteNachweiseSection(f, 1, 1, nullptr));
        std::string text;
        std::rewind(f);
        for (int c; (c = std::fgetc(f)) != EOF;) text += char(c);
        std::fclose(f);
        return text;
    }

    sameoutputs::Run run(const std::string& name, const std::map<std::string, std::string>& files)
    {
        return sameoutputs::run_job(NOXA_EXE, dir / name, "TANK", files,
                                    {{"KBZ_CUROB_PRIVPATH", kData.string()}, {"DATA", kData.string()}});
    }
};

// The objects of a check as the editor keeps them: every member of the
// catalogue (mode 0) or a list of members (mode 2).
struct ObjectMode {
    int mode;
    std::vector<int> list;
};

// tankcomb: an extremization and a load collective; tankrules: a generation
// rule, which the editor writes as the group of the collectives it generates;
// tankcheck: a design check (EN 1992-1-1) with an extremization and a
// collective; tankrc, tankmin, tankde, tankec: design checks whose whole
// numbers are not all 0 (the editor writes them up to the last one in use:
// the numbers behind it read as 0). Each with the member in both modes.
TEST_F(JobWriters, ChecksWrittenByTheChecksEditorGiveTheSampleOutputs)
{
    const struct {
        const char* name;
        const char* numbers;  // the check's line of whole numbers as the editor writes it
    } samples[] = {{"tankcomb", " /"},         {"tankrules", " /"},          {"tankcheck", " 0 0 0 0 0 /"},
                   {"tankrc", " 1 0 0 0 2 /"}, {"tankmin", " 1 1 0 0 2 /"}, {"tankde", " 1 0 0 0 0 /"},
                   {"tankec", " 1 0 0 0 0 /"}};
    for (const auto& sample : samples) {
        const std::string name = sample.name;
        const std::string job = sample_job(name);
        std::map<std::string, std::string> files = {{"TANKXXNX.EIN", job}};
        if (fs::exists(fs::path(NOXA_SOURCE_DIR) / "examples" / name / "TANK_EC2.NAD"))
            files["TANK_EC2.NAD"] = read_file(fs::path(NOXA_SOURCE_DIR) / "examples" / name / "TANK_EC2.NAD");
        const sameoutputs::Run hand = run(name + "-hand", files);
        ASSERT_EQ(hand.exit_code, 0) << name;
        ASSERT_EQ(hand.files.at("TANK.RTI").substr(0, 7), "STAT 1\n") << name;
        for (const ObjectMode& objects : {ObjectMode{0, {}}, ObjectMode{2, {1}}}) {
            SCOPED_TRACE(std::string(name) + " object mode " + std::to_string(objects.mode));
            into_the_editors(job);
            if (HasFatalFailure()) return;
            one_member();
            Nchw_SetExtremizationsSupported(1);
            ASSERT_NE(Nchw_Model().checks.head, nullptr);
            for (CheckEntry* c = Nchw_Model().checks.head; c; c = c->next) {
                c->object_mode[0] = objects.mode;
                c->object_list[0] = objects.list;
            }
            const std::string text = section();
            EXPECT_NE(text.find("\n    1 0 /\n"), std::string::npos) << text;
            EXPECT_NE(text.find(" /\n /\n" + std::string(sample.numbers) + "\n"), std::string::npos) << text;
            const std::string edited = with_check_section(job, text);
            ASSERT_FALSE(edited.empty());
            files["TANKXXNX.EIN"] = edited;
            const sameoutputs::Run editor = run(name + "-editor" + std::to_string(objects.mode), files);
            EXPECT_EQ(editor.exit_code, 0) << read_file(dir / (name + "-editor") / "out.txt");
            EXPECT_EQ("", sameoutputs::differing(hand, editor)) << text;
            Set_Aktuelle_Modelle(nullptr, nullptr);
            Free_Nachweisdaten_All(checks);
            Free_Nachweisgruppe(checks);
            checks = nullptr;
            Free_Einwirkungsgruppe(actions);
            actions = nullptr;
            Nchw_ResetModel();
            ObjSel_ResetAll();
        }
    }
}

// The wall of examples/tankrc designed after old DIN 1045: its member block
// holds the old family's values (integers: 2 the design switch, 4 B 35, 5 and
// 6 BSt 500, 7 shear, 13 crack and 14 fatigue check allowed, 15 the
// requirement class 1 (w = 0.25 mm); reals: 1 to 4 the axis distances 5 cm,
// 6 to 9 the base reinforcement 3.93 cm²/m, 12 to 15 the limit diameters 12
// mm, 16 the width 0.2 mm, 17 the stress range 180 MN/m²). Check 1 of type 1
// (bending and shear), 2 of type 2 (crack width), 3 of type 3 (fatigue
// between the water load and a tenth of it), each with its line of whole
// numbers.
std::string old_din_job(const std::string& w1, const std::string& w2, const std::string& w3)
{
    const std::string job = sample_job("tankrc");
    std::string ints = " 0 1 0 2 2 2 1 0 0 0 0 0 1 1 1 0 0";
    for (int k = 17; k < 77; ++k) ints += " 0";
    std::string reals = " 5 5 5 5 0 3.93 3.93 3.93 3.93 0 0 12 12 12 12 0.2 180";
    for (int k = 17; k < 110; ++k) reals += " 0";
    return job.substr(0, job.find("BEAMBEM_PROPS")) +
           "BEAMBEM_PROPS\n 1\n 1 0 0 2  6.0 0.30 0.30  0.0 0.0 0.0 0.0\n 77 110\n" + ints + "\n" + reals +
           "\nGROUPS\n 0\nNACHWEISPUNKTE\n 0\n 2\n 1 0.0\n 1 3.0\n 0\n 0\nEINWIRK\n 1\n 1 1 0 0 'Wasser'\n"
           "LOADCASES\n 1\n 1 0 1 0 'Wasserdruck voll'\n#NACHWEISE\n"
           " 1\n 1 0 1 1 'Biegung und Querkraft' 0\n 1.0 1.0\n " + w1 + "\n 1 0 1 'Wasser' 0\n 1 1.0 1.0\n 1 -1\n"
           " 2\n 2 0 1 1 'Rissbreite' 0\n 1.0 1.0\n " + w2 + "\n 1 0 1 'Wasser' 0\n 1 1.0 1.0\n 1 -1\n"
           " 3\n 3 0 2 1 'Ermuedung' 0\n 1.0 1.0\n " + w3 +
           "\n 1 0 1 'voll' 0\n 1 1.0 1.0\n 2 0 1 'teilweise' 0\n 1 0.1 1.0\n 1 -1\n"
           " 0\n2DETAILPOINTS\n 0\n 1\n 1 0.0 18 1 1 1 1 1 1 1 1 0 1 1 1 1 2 1 1 1 0\n";
}

// The old DIN 1045 checks keep their whole numbers through the checks
// editor: type 1 w0 (shear design), w1 (Heft 320) and w3 (reference depth of
// the compression zone), type 2 w0 (crack method) and w1 (bending design
// before the check), type 3 w0 (bending design before the check). First each
// of them set; then other values, with the numbers that no check reads set
// as well (w2 and w4 to w6 of type 1, w3 to w6 of type 2, w1 to w6 of type
// 3): the editor writes those as 0 or not at all, and the run gives the same
// outputs, so they are read by none. (The w2 of type 2 stays 0: the old crack
// check has no such switch, but with 1 the member's check asks the restraint
// for its values, and the member's 0 is none of them.) Each written section
// runs to the outputs of the job written by hand.
TEST_F(JobWriters, OldDin1045ChecksKeepTheirNumbersThroughTheEditor)
{
    const struct {
        const char* numbers[3];  // types 1, 2, 3 by hand
        const char* written[3];  // as the editor writes them
    } cases[] = {
        {{"1 1 0 1 0 0 0", "4 1 0 0 0 0 0", "1 0 0 0 0 0 0"}, {" 1 1 0 1 /", " 4 1 /", " 1 /"}},
        {{"1 0 1 0 2 1 1", "2 0 0 1 2 1 1", "0 1 1 1 2 1 1"}, {" 1 0 0 0 /", " 2 0 /", " 0 /"}},
        {{"0 1 3 1 0 0 0", "3 1 0 0 0 0 0", "1 1 0 0 0 0 0"}, {" 0 1 0 1 /", " 3 1 /", " 1 /"}},
    };
    int n = 0;
    for (const auto& c : cases) {
        const std::string name = "old" + std::to_string(++n);
        SCOPED_TRACE(name);
        const std::string job = old_din_job(c.numbers[0], c.numbers[1], c.numbers[2]);
        const sameoutputs::Run hand = run(name + "-hand", {{"TANKXXNX.EIN", job}});
        ASSERT_EQ(hand.exit_code, 0) << read_file(dir / (name + "-hand") / "out.txt");
        ASSERT_EQ(hand.files.at("TANK.RTI").substr(0, 7), "STAT 1\n") << hand.files.at("TANK.RTI");
        into_the_editors(job);
        if (HasFatalFailure()) return;
        one_member();
        Nchw_SetExtremizationsSupported(1);
        const std::string text = section();
        size_t at = 0;
        for (const char* line : c.written) {
            at = text.find(std::string("\n") + line + "\n", at);
            ASSERT_NE(at, std::string::npos) << line << " in\n" << text;
        }
        const std::string edited = with_check_section(job, text);
        ASSERT_FALSE(edited.empty());
        const sameoutputs::Run editor = run(name + "-editor", {{"TANKXXNX.EIN", edited}});
        EXPECT_EQ(editor.exit_code, 0) << read_file(dir / (name + "-editor") / "out.txt");
        EXPECT_EQ("", sameoutputs::differing(hand, editor)) << text;
        Set_Aktuelle_Modelle(nullptr, nullptr);
        Free_Nachweisdaten_All(checks);
        Free_Nachweisgruppe(checks);
        checks = nullptr;
        Free_Einwirkungsgruppe(actions);
        actions = nullptr;
        Nchw_ResetModel();
        ObjSel_ResetAll();
    }
}

// A whole number that matches none of its choices (a stored checks block
// may carry one: the editor reads the values as they stand) passes the editor
// unchanged, the block and the section, and the run refuses it naming the
// number: tankrc's edition of DIN 1045-1 (w4, slot 5, choices 0 to 2) as 3.
TEST_F(JobWriters, WholeNumberOutsideItsChoicesPassesTheEditorUnchanged)
{
    const std::string job = sample_job("tankrc");
    into_the_editors(job);
    if (HasFatalFailure()) return;
    one_member();
    Nchw_SetExtremizationsSupported(1);
    CheckEntry* c = Nchw_Model().checks.head;
    ASSERT_TRUE(c && c->check_type);
    int first = -1;  // the entry that holds the group's value
    for (int j = 0; j < c->check_type->option_count && first < 0; ++j)
        if (c->check_type->options[j].slot == 5 && c->check_type->options[j].option_kind == 2) first = j;
    ASSERT_GE(first, 0);
    EXPECT_EQ(c->option_value[first], 2);
    c->option_value[first] = 3;
    FILE* x = std::tmpfile();
    ASSERT_NE(x, nullptr);
    ASSERT_EQ(1, Nchw_WriteBlock(x));
    std::rewind(x);
    Nchw_ReadBlock(x);
    std::fclose(x);
    ASSERT_NE(Nchw_Model().checks.head, nullptr);
    const std::string text = section();
    EXPECT_NE(text.find(" /\n /\n 1 0 0 0 3 /\n"), std::string::npos) << text;
    const sameoutputs::Run editor = run("outside", {{"TANKXXNX.EIN", with_check_section(job, text)}});
    const std::string out = read_file(dir / "outside" / "out.txt");
    EXPECT_NE(out.find("w4 (Ausgabe der DIN 1045-1) = 3 liegt nicht in den erlaubten Werten"), std::string::npos)
        << out;
    EXPECT_NE(editor.files.at("TANK.RTI").substr(0, 7), "STAT 1\n");
}

// The deflection check of timber (122) as the checks editor writes it, over
// tankcomb's extremization (the permanent self-weight, load case 1, and the
// water, load case 2) with k_def 0.6: part A leaves the self-weight out
// ("0 0 0 0"), part B gives it psi_acc = psi_2 k_def = 1.0 x 0.6 = 0.6 beside
// its gamma 1.35 and 1.0. The run reads the section and warns that line once
// (5028, STAT 2), where the same line by hand in any other check type stops
// the run; the line of part A stays silent.
TEST_F(JobWriters, TimberDeflectionCheckWrittenByTheEditorRunsWithItsCreepLineWarned)
{
    const std::string job = sample_job("tankcomb");
    into_the_editors(job);
    if (HasFatalFailure()) return;
    one_member();
    Nchw_SetExtremizationsSupported(1);
    CheckEntry* c = Nchw_Model().checks.head;
    ASSERT_TRUE(c && c->check_type);
    CheckTypeDef* const kept = c->check_type;
    CheckTypeDef deflection = *kept;
    deflection.id = 122;
    deflection.prev = deflection.next = nullptr;
    c->check_type = &deflection;
    const double kdef = Nchw_Settings().kdef;
    Nchw_Settings().kdef = 0.6;
    const std::string text = section();
    Nchw_Settings().kdef = kdef;
    c->check_type = kept;
    const std::string part_b = "    1 0 0   2 \n   1    0.60  0.60   1.35  1.00\n";
    ASSERT_NE(text.find("    1 0 0   1 \n   1    0.00  0.00   0.00  0.00\n"), std::string::npos) << text;
    ASSERT_NE(text.find(part_b), std::string::npos) << text;
    const std::string edited = with_check_section(job, text);
    ASSERT_FALSE(edited.empty());
    const size_t at = edited.find(part_b) + part_b.size() - 1;  // the end of the self-weight's line of part B
    const int line = 1 + int(std::count(edited.begin(), edited.begin() + long(at), '\n'));
    const sameoutputs::Run editor = run("deflection", {{"TANKXXNX.EIN", edited}});
    EXPECT_EQ(editor.exit_code, 0) << read_file(dir / "deflection" / "out.txt");
    EXPECT_EQ(editor.files.at("TANK.RTI").substr(0, 7), "STAT 2\n") << editor.files.at("TANK.RTI");
    const std::string erf = editor.files.count("TANKnw.erf") ? editor.files.at("TANKnw.erf") : "";
    const std::string said =
        "#NO -5028  Nachweis 1: Extremierung 1, Unterextremierung 2: 1. Zeile \"1 0.6 0.6 1.35 1\": psi_begleitend "
        "= 0.6 der ständigen Einwirkung 1 'Eigengewicht' ist kleiner als 1: die Einwirkung wirkt nur mit dem "
        "0.6-fachen ihrer Teilsicherheitsbeiwerte. Im Durchbiegungsnachweis (Typ 122) schreibt der Nachweiseditor "
        "dort psi_2 k_def (Teil B, Kriechanteil); sonst wirkt eine ständige Einwirkung ohne abmindernden "
        "Kombinationsbeiwert. Abschnitt #NACHWEISE, Zeile " +
        std::to_string(line) + ".\n";
    EXPECT_NE(erf.find(said), std::string::npos) << erf << text;
    EXPECT_EQ(erf.find("#NO -", erf.find("#NO -") + 1), std::string::npos) << erf;
}

// The job's annex (tankec: TANK_EC2.NAD) read and written again by the annex
// writer: the run reads it back to the same outputs.
TEST_F(JobWriters, AnnexWrittenByTheAnnexWriterGivesTheSampleOutputs)
{
    const fs::path sample = fs::path(NOXA_SOURCE_DIR) / "examples/tankec";
    const std::string job = read_file(sample / "TANKXXNX.EIN");
    const std::string annex = read_file(sample / "TANK_EC2.NAD");
    NADRecord record{};
    Reset_NAD_Record(&record);
    FILE* in = std::fopen((sample / "TANK_EC2.NAD").c_str(), "r");
    ASSERT_NE(in, nullptr);
    ASSERT_EQ(1, Read_NAD_File(in, &record));
    std::fclose(in);
    FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(1, Write_NAD_File(out, &record));
    std::string written;
    std::rewind(out);
    for (int c; (c = std::fgetc(out)) != EOF;) written += char(c);
    std::fclose(out);
    Free_WUSL_Tables(&record.ec1);
    const sameoutputs::Run hand = run("hand", {{"TANKXXNX.EIN", job}, {"TANK_EC2.NAD", annex}});
    const sameoutputs::Run writer = run("writer", {{"TANKXXNX.EIN", job}, {"TANK_EC2.NAD", written}});
    ASSERT_EQ(hand.exit_code, 0);
    ASSERT_EQ(hand.files.at("TANK.RTI").substr(0, 7), "STAT 1\n");
    EXPECT_EQ(writer.exit_code, 0);
    EXPECT_EQ("", sameoutputs::differing(hand, writer)) << written;
}

}  // namespace
