// Check documents and viewer tables over whole batch runs: a check's index
// file written once, its X and T files appended batch by batch with running
// row numbers, two rows at element junctions, no X file of a
// sub-extremization, the collective texts of lkex.xtr once at the end, the
// closing text of a type-999 check, the batch summary BEMS.RVW, and noxa on
// the sample tank with a check section.
#include "analysis/tests/frame_testutil.h"
#include "base/projfile.h"
#include "design/checkmodel.h"
#include "design/checkread.h"
#include "design/loadcase.h"
#include "design/nwerror.h"
#include "design/results.h"
#include "designrun/batchloop.h"
#include "designrun/checkdocs.h"
#include "designrun/checktypes.h"
#include "designrun/detailpoints.h"
#include "designrun/detailtext.h"
#include "designrun/dochooks.h"
#include "designrun/driver.h"
#include "designrun/nwdpfile.h"
#include "designrun/pointtables.h"
#include "designrun/progress.h"
#include "designrun/resulttables.h"
#include "designrun/runstate.h"
#include "designrun/viewerfiles.h"
#include "designrun/viewertables.h"
#include "designrun/xtrreader.h"
#include "platform/plat_test.h"

#include "runfixture.h"
#include "streamtext.h"

#include "analysis/fehle1.h"
#include "analysis/progdr.h"
#include <gtest/gtest.h>

#include <string>
#include <vector>

#ifndef NOXA_EXE
#error "NOXA_EXE must name the built program"
#endif

using frametest::read_file;
using frametest::run_in;
using frametest::write_file;
namespace fs = std::filesystem;

namespace {

class CheckDocs : public frametest::ScratchDir {
protected:
    // Ten stations: member 1 at stations 0 to 5, member 2 at 6 to 9; the
    // stored member number is negative at a member's ends (0, 5, 6, 9), so
    // stations 1 to 4, 7 and 8 are element junctions with two rows each: 16
    // rows in all. Node reals 0.
    runfixture::TwoMemberSyst syst;
    void SetUp() override
    {
        ScratchDir::SetUp();
        plat_test_reset();
        plat_echo(false);
        Reset_Nachweis_Error();
        Reset_Nachweis_Progress();
        Reset_Nachweis_Lauf();
        Reset_Viewer_Files();
        Reset_Check_Documents();
        Reset_NWDP_State();
        Reset_Detailpoints();
        Reset_Detail_Texts();
        Reset_Result_Tables();
        Reset_Result_Document_Hooks();
        Install_Result_Document_Hooks();
        Set_Project_Prefix("CD");
        syst.ends_negative = true;
    }
    void TearDown() override
    {
        Finish_Nachweis_Lauf();
        DesignRunState &run = Design_Run_State();
        if (run.lkex)
            std::fclose(run.lkex);
        if (run.checks) {
            Free_Nachweisdaten_All(run.checks);
            Free_Nachweisgruppe(run.checks);
        }
        run = DesignRunState{};
        Reset_Check_Documents();
        Reset_NWDP_State();
        Reset_Extract_Readers();
        Free_Syst_Xtr();
        Reset_Checktype_Records();
        Reset_Result_Document_Hooks();
        Reset_Result_Tables();
        Reset_Nachweis_Lauf();
        Reset_Nachweis_Progress();
        Reset_Nachweis_Error();
        Reset_Viewer_Files();
        ScratchDir::TearDown();
    }
    void tables(int32_t nodes)
    {
        SystDescription d = runfixture::describe(syst, 10, nodes);
        ASSERT_EQ(Build_Syst_Tables(&d), 1);
        Fill_Checktype_Records();
    }
    // A check of the type in the run's check list, every member taking part.
    Nachweis *check(int32_t id, int32_t type, const char *name)
    {
        DesignRunState &run = Design_Run_State();
        if (!run.checks)
            run.checks = New_Nachweisgruppe();
        Nachweisdaten *data = New_Nachweisdaten(type, 0, 0, Get_Nachweistyp_Param);
        for (int32_t m = 0; m < data->object_count; ++m)
            data->object_flags[m] = 1;
        return Create_Nachweis(run.checks, 0, id, id, name, type, data);
    }
    // Station batches of the size (without a node window, as the driver
    // runs them), then node batches of 5.
    void run(int32_t batches, int32_t size)
    {
        Start_Nachweis_Lauf(batches);
        Set_Node_Window(0, 0);
        Run_Station_Batches(size);
        Set_Station_Window(Point_Tables().stations.total, 0);
        Set_Checktype_Batch_Stations(0, nullptr);
        Run_Node_Batches(5);
        Set_Checktype_Batch_Nodes(0);
    }
};

// The header lines of the rows of a table file ("row code"), in order.
std::vector<std::string> row_headers(const std::string &s)
{
    std::vector<std::string> out;
    size_t at = 0;
    while (at < s.size()) {
        const size_t end = s.find('\n', at);
        const std::string line = s.substr(at, end - at);
        if (line.size() > 1 && line[0] == ' ' && line.find('e') == std::string::npos && line.find(' ', 1) != line.npos)
            out.push_back(line);
        at = end == std::string::npos ? s.size() : end + 1;
    }
    return out;
}

std::vector<std::string> numbered(int from, int to)
{
    std::vector<std::string> v;
    for (int r = from; r <= to; ++r)
        v.push_back(' ' + std::to_string(r) + " 0");
    return v;
}

TEST_F(CheckDocs, TwoBatchesAppendToTheFilesOfTheirCheck)
{
    tables(0);
    Nachweis *c = check(3, 11, "Spannungen");
    ASSERT_NE(Create_Extremierung(c, 0, 1, 1, "Max"), nullptr);
    run(2, 5);

    // The index file of the first batch only, with one extremization group.
    EXPECT_EQ(read_file("CDA000.RVW"), "RESVIEWR 200\n0\n3 «Nachweis 3» «Spannungen»\n"
                                       "1\n110207 «Extremierung»\n0 «X000.RVW»\n-1\n"
                                       "1\n110215 «Zusammenfassung Nachweis»\n0 «T000.RVW»\n-1\n-1\n");
    EXPECT_FALSE(fs::exists("CDA001.RVW"));
    EXPECT_FALSE(fs::exists("CDX001.RVW"));
    // X and T: the index header once, then rows 1 to 9 of the first batch and
    // 10 to 16 of the second; every row has 27 values (10, 10, 7 a line).
    const std::string x = read_file("CDX000.RVW");
    EXPECT_EQ(x.rfind("RESVIEWR 200\n«1»\n«Max»\n« »\n 1 0\n", 0), 0u);
    EXPECT_EQ(row_headers(x), numbered(1, 16));
    EXPECT_EQ(x.find("RESVIEWR", 1), std::string::npos);
    const std::string row = " 0.00000e+00 0.00000e+00 0.00000e+00 0.00000e+00 0.00000e+00 0.00000e+00 0.00000e+00";
    EXPECT_NE(x.find(" 1 0\n" + row + " 0.00000e+00 0.00000e+00 0.00000e+00\n"), std::string::npos);
    EXPECT_NE(x.find("\n" + row + "\n 2 0\n"), std::string::npos);
    const std::string t = read_file("CDT000.RVW");
    EXPECT_EQ(t.rfind("RESVIEWR 200\n«0»\n«Zusammenfassung»\n« »\n", 0), 0u);
    EXPECT_EQ(row_headers(t), numbered(1, 16));
    EXPECT_EQ(x.substr(x.find("\n 1 0\n")), t.substr(t.find("\n 1 0\n")));  // the same rows, no load cases
}

// A table that cannot be created (a folder of its name) stops the run: the
// record names the file and the system's reason; the run ends "STAT 3"
// with exit code 3 and no later table is written.
TEST_F(CheckDocs, TableFileThatCannotBeOpenedStopsTheRunNamingIt)
{
    tables(0);
    Nachweis *c = check(3, 2, "Risse");
    ASSERT_NE(Create_Extremierung(c, 0, 1, 1, "Max"), nullptr);
    ASSERT_NE(Create_Extremierung(c, 0, 2, 2, "Min"), nullptr);
    fs::create_directory(dir / "CDX000.RVW");   // the first X file cannot be opened
    auto stopped = [&] {
        Run_Header_Set_Prefix("CD  ", 4);
        Run_Header_Set_Title("Berechnung", 10);
        int open = 99;
        FEHLE(open);
        run(1, 10);
        std::_Exit(10); // not reached
    };
    EXPECT_EXIT(stopped(), ::testing::ExitedWithCode(3), "");
    EXPECT_EQ(read_file("CD.ERF"), "#NO 5104         0\n"
                                   "#TX\nNACHW ---> Datei nicht beschreibbar: CDX000.RVW (Is a directory)\n");
    EXPECT_EQ(read_file("CD.RTI"), "STAT 3\nHIST Berechnung abgebrochen\n");
    EXPECT_FALSE(fs::exists("CDX001.RVW"));
    EXPECT_TRUE(fs::is_directory("CDX000.RVW"));
}

TEST_F(CheckDocs, StatusLinesOfACheck)
{
    tables(0);
    Nachweis *c = check(8, 2, "Biegung");
    Create_Extremierung(c, 0, 1, 1, "");
    Create_Lastkollektiv(c, 0, 1, 1, "");
    Create_Lastkollektiv(c, 0, 2, 2, "");
    Nachweis *unnamed = check(9, 4, "");
    Start_Nachweis_Lauf(1);
    Set_Station_Window(3, 4);
    const NachweisProgress &p = Nachweis_Progress_State();
    EXPECT_EQ(Init_Nachweis_Dokument(Get_Nachweisdaten(c), c, nullptr, -1), 1);
    EXPECT_STREQ(p.texts[0], "Nachweis 8: Biegung");
    EXPECT_STREQ(p.texts[1], "1 Extremierungen, 2 Lastkollektive, 0 Lastkollektivgruppen");
    EXPECT_STREQ(p.texts[2], "4 bis 7 von 10");
    EXPECT_EQ(Exit_Nachweis_Dokument(Get_Nachweisdaten(c), c, nullptr, nullptr, -1), 1);
    EXPECT_STREQ(p.texts[0], "");
    Init_Nachweis_Dokument(Get_Nachweisdaten(unnamed), unnamed, nullptr, -1);
    EXPECT_STREQ(p.texts[0], "Nachweis 9");
    Exit_Nachweis_Dokument(Get_Nachweisdaten(unnamed), unnamed, nullptr, nullptr, -1);
    // A later batch: no index file.
    EXPECT_FALSE(fs::exists("CDA000.RVW"));
}

TEST_F(CheckDocs, SubExtremizationsCollectivesAndTheTextsOfLkex)
{
    tables(3);
    Nachweis *c = check(2, 41, "");
    Extremierung *total = Create_Extremierung(c, 0, 2, 1, "Gesamt");
    Extremierung *sub = New_Extremierung(0, 5, 2, "Teil");
    ASSERT_TRUE(total && sub && Add_Unterextremierung(total, sub));
    Lastkollektiv *lk = Create_Lastkollektiv(c, 0, 7, 8, "LK");
    ASSERT_NE(lk, nullptr);
    ASSERT_EQ(Get_Lastkollektiv_Index(lk), 7);
    write_file("CDlkex.xtr", "#{0000000007\nText des Lastkollektivs\n#}0000000007\n#{0000000001\nanderes\n"
                             "#}0000000001\n");
    Design_Run_State().lkex = Open_Project_File("lkex.xtr", "r");
    ASSERT_NE(Design_Run_State().lkex, nullptr);
    // Two station batches and one node batch.
    run(3, 5);

    // One X file for the extremization with its part (none for the part).
    EXPECT_EQ(read_file("CDA000.RVW"), "RESVIEWR 200\n0\n2 «Nachweis 2» « »\n"
                                       "1\n410507 «Extremierung»\n0 «X000.RVW»\n-1\n"
                                       "1\n410511 «Lastkollektiv»\n0 «N000.RVW»\n-1\n"
                                       "1\n410515 «Zusammenfassung Nachweis»\n0 «T000.RVW»\n-1\n-1\n");
    EXPECT_FALSE(fs::exists("CDX001.RVW"));
    EXPECT_EQ(read_file("CDX000.RVW").rfind("RESVIEWR 200\n«2»\n«Gesamt»\n« »\n", 0), 0u);
    // The collective file: 16 station rows of 39 values, the three node rows
    // of six values, then the collective's text once at the very end.
    const std::string n = read_file("CDN000.RVW");
    EXPECT_EQ(row_headers(n), numbered(1, 16));
    const std::string six = " 0.00000e+00 0.00000e+00 0.00000e+00 0.00000e+00 0.00000e+00 0.00000e+00\n";
    const std::string end = six + six + six + "Text des Lastkollektivs\n";
    ASSERT_GE(n.size(), end.size());
    EXPECT_EQ(n.substr(n.size() - end.size()), end);
    EXPECT_EQ(n.find("Text des"), n.rfind("Text des"));
    EXPECT_EQ(n.find("anderes"), std::string::npos);
    // Node rows of the extremization: twelve values over two lines.
    const std::string x = read_file("CDX000.RVW");
    std::string node;
    for (int k = 0; k < 10; ++k)
        node += " 0.00000e+00";
    node += "\n 0.00000e+00 0.00000e+00\n";
    EXPECT_EQ(x.substr(x.size() - 3 * node.size()), node + node + node);
}

TEST_F(CheckDocs, TypeNineNineNineGetsNoFrameButItsTextIsClosed)
{
    syst.sdetail = {{4, 2}};   // detail point 4 at station 2
    tables(0);
    Nachweis *c = check(1, 999, "Kombinationen");
    ASSERT_NE(Create_Extremierung(c, 0, 1, 1, "Max"), nullptr);
    Start_Nachweis_Lauf(1);
    ASSERT_NE(Get_NWDP_File(), nullptr);
    Run_Station_Batches(10);
    const std::string nwdp = all_of(Get_NWDP_File());
    // The check's text of the point came over from NWND.TMP: the point's
    // section holds the closing text and the reset flags, no frame.
    const std::string open = Format_Detail_Key(4, 0, 100, 1);
    const size_t last = nwdp.rfind(open);
    ASSERT_NE(last, std::string::npos);
    EXPECT_NE(nwdp.find("#END_OF_TEXT\n\n#SETFLAGS\n 0\n", last), std::string::npos);
    EXPECT_EQ(nwdp.find("Nachweis der Lastkombinationen"), std::string::npos);
    EXPECT_EQ(Get_NWND_File(), nullptr);
    EXPECT_FALSE(fs::exists("CDNWND.TMP"));
    // Type numbers of the check's tables.
    EXPECT_NE(read_file("CDA000.RVW").find("9990007 «Extremierung»"), std::string::npos);
}

TEST_F(CheckDocs, LeftOutMemberGetsNothingFromTheDispatchers)
{
    syst.sdetail = {{4, 2}};
    tables(0);
    Nachweis *c = check(1, 999, "");
    Get_Nachweisdaten(c)->object_flags[0] = 0;   // member 1 holds station 2
    EXPECT_EQ(Stab_Im_Nachweis(2, Get_Nachweisdaten(c)), 1);   // outside a batch: takes part
    Start_Nachweis_Lauf(1);
    Set_Station_Window(0, 10);
    Set_Checktype_Batch_Stations(10, Station_Window().index);
    EXPECT_EQ(Stab_Im_Nachweis(2, Get_Nachweisdaten(c)), 0);
    EXPECT_EQ(Stab_Im_Nachweis(7, Get_Nachweisdaten(c)), 1);
    Calc_NachweisGruppe_Result();
    // The detail point's own entry and section description stand in the
    // detail text (they belong to the point, not to a check); no check
    // writes a table there.
    const std::string nwdp = all_of(Get_NWDP_File());
    EXPECT_NE(nwdp.find("Detailnachweispunkt 4:"), std::string::npos) << nwdp;
    EXPECT_EQ(nwdp.find("Nachweis 1"), std::string::npos) << nwdp;
    EXPECT_EQ(nwdp.find("Lastkombinationen"), std::string::npos) << nwdp;
}

TEST_F(CheckDocs, BatchSummaryRowsWithJunctionsOverTwoBatches)
{
    tables(0);
    Set_Station_Window(0, 5);
    Save_Viewer_Column_Settings();
    for (int32_t first : {0, 5}) {
        Set_Station_Window(first, 5);
        NachweisgruppeResult *r = Create_NachweisGruppe_Result(5, 16);
        for (int32_t i = 0; i < 5; ++i) {
            r->flags[i] = first + i;
            for (int32_t k = 0; k < 16; ++k)
                r->values[i * r->stride + k] = (first + i) * 100 + k;
        }
        r->filled = 1;
        Write_Bemessung_Zusammenfassung(r);
        Free_NachweisGruppe_Result(r);
    }
    const std::string b = read_file("CDBEMS.RVW");
    EXPECT_EQ(b.rfind("RESVIEWR 200\n«0»\n«Zusammenfassung»\n« »\n", 0), 0u);
    // Rows: station 0 once, 1 to 4 twice, 5 and 6 once, 7 and 8 twice, 9 once.
    EXPECT_EQ(row_headers(b), (std::vector<std::string>{" 1 0", " 2 1", " 3 1", " 4 2", " 5 2", " 6 3", " 7 3",
                                                        " 8 4", " 9 4", " 10 5", " 11 6", " 12 7", " 13 7", " 14 8",
                                                        " 15 8", " 16 9"}));
    // Station 8 (rows 14 and 15): values 800 to 815, ten and six a line.
    const std::string s8 = " 8.00000e+02 8.01000e+02 8.02000e+02 8.03000e+02 8.04000e+02 8.05000e+02 8.06000e+02"
                           " 8.07000e+02 8.08000e+02 8.09000e+02\n 8.10000e+02 8.11000e+02 8.12000e+02 8.13000e+02"
                           " 8.14000e+02 8.15000e+02\n";
    EXPECT_NE(b.find(" 14 8\n" + s8 + " 15 8\n" + s8 + " 16 9\n"), std::string::npos);
}

// ---- The node part of a collective with values ---------------------------------------------

// Load case 1 at three nodes: value k of node i is 10 (i + 1) + k.
double g_node_values[18];
int node_getter(int32_t number, int32_t, void *, ValueBlock *out)
{
    if (number != 1)
        return 0;
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 6; ++k)
            g_node_values[i * 6 + k] = 10.0 * (i + 1) + k;
    *out = {g_node_values, 3, 6, 6};
    return 1;
}
LoadCaseLayout g_layout = {6, node_getter, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
CheckPointSet g_set = {0, 3, nullptr, &g_layout, 0};
CheckPointSet *g_sets[1] = {&g_set};
CheckTypeRecord g_record;
const CheckTypeRecord *node_registry(int32_t) { return &g_record; }

// What the detail hooks saw: node, first value, heading number.
std::vector<std::string> g_seen;
int32_t lk_rows(int32_t i, const float *values, const Lastkollektiv *lk, const ExtrInfoCell *)
{
    g_seen.push_back("lk " + std::to_string(i) + " " + std::to_string(values[0]) + " " +
                     std::to_string(lk->header.id));
    return 1;
}
int32_t node_total(int32_t i, const MinMaxBlock *block, const Nachweis *, ExtrInfoGrid *)
{
    const double *mn = Get_Block_Min_Row(block, i);
    const double *mx = Get_Block_Max_Row(block, i);
    g_seen.push_back("total " + std::to_string(i) + " " + std::to_string(mn[0]) + " " + std::to_string(mx[5 * 6 + 5]));
    return 1;
}

TEST_F(CheckDocs, NodePartOfACollectiveRowsDetailsAndMerge)
{
    // Three nodes, node 1 a detail node; no stations: the node batch is the
    // first batch.
    syst.ndetail = {{6, 1}};
    SystDescription d = runfixture::describe(syst, 0, 3);
    ASSERT_EQ(Build_Syst_Tables(&d), 1);
    Fill_Checktype_Records();
    g_record = *Get_Nachweistyp_Param(11);
    g_record.n_pnt = 0;
    g_record.member_index = nullptr;
    g_record.sets = g_sets;
    g_record.n_sets = 1;
    DesignRunState &state = Design_Run_State();
    state.checks = New_Nachweisgruppe();
    Nachweis *c = Create_Nachweis(state.checks, 0, 5, 5, "Knoten", 11, New_Nachweisdaten(11, 0, 0, node_registry));
    Lastfall *lc = New_Lastfall(0, 1, 1, "LF 1", 0, nullptr, nullptr, nullptr);
    Lastkollektiv *lk = Create_Lastkollektiv(c, 0, 7, 1, "LK");
    ASSERT_TRUE(c && lc && lk);
    ASSERT_EQ(Add_Lastkollektiv_Zeile(lk, ZEILE_LASTFALL, lc, 1.5, 2.0), 1);
    g_seen.clear();
    Set_Doc_Hook(29, lk_rows);
    Set_Doc_Hook(26, node_total);
    Start_Nachweis_Lauf(1);
    Set_Station_Window(0, 0);
    Set_Node_Window(0, 3);
    Calc_NachweisGruppe_Result();

    // The collective is 1.5 x 2.0 = 3 times the load case.
    EXPECT_EQ(read_file("CDN000.RVW"), "RESVIEWR 200\n«7»\n«LK»\n« »\n"
                                       " 3.00000e+01 3.30000e+01 3.60000e+01 3.90000e+01 4.20000e+01 4.50000e+01\n"
                                       " 6.00000e+01 6.30000e+01 6.60000e+01 6.90000e+01 7.20000e+01 7.50000e+01\n"
                                       " 9.00000e+01 9.30000e+01 9.60000e+01 9.90000e+01 1.02000e+02 1.05000e+02\n");
    // The check's node result is the one collective: minimum = maximum.
    const std::string t = read_file("CDT000.RVW");
    EXPECT_NE(t.find("\n 6.00000e+01 6.30000e+01 6.60000e+01 6.90000e+01 7.20000e+01 7.50000e+01"
                     " 6.00000e+01 6.30000e+01 6.60000e+01 6.90000e+01\n 7.20000e+01 7.50000e+01\n"),
              std::string::npos);
    EXPECT_EQ(g_seen, (std::vector<std::string>{"lk 1 60.000000 7", "total 1 60.000000 75.000000"}));
    Free_Lastfall(lc);
}

std::vector<std::string> g_all;
int32_t all_checks(int32_t i, int32_t flags, const double *values, ExtrInfoGrid *)
{
    g_all.push_back(std::to_string(i) + " " + std::to_string(flags) + " " + std::to_string(values[15]));
    return 1;
}

TEST_F(CheckDocs, SummaryOverAllChecksOfTheDetailStationsWithFlags)
{
    syst.sdetail = {{4, 2}, {5, 3}};
    tables(0);
    Start_Nachweis_Lauf(1);
    Set_Station_Window(0, 5);
    Set_Doc_Hook(33, all_checks);
    g_all.clear();
    NachweisgruppeResult *r = Create_NachweisGruppe_Result(5, 16);
    for (int32_t i = 0; i < 5; ++i)
        r->values[i * r->stride + 15] = i + 0.5;
    r->flags[2] = 9;   // station 3 keeps flag word 0: nothing
    r->flags[4] = 1;   // station 4 has no detail number: nothing
    r->filled = 1;
    Write_Bemessung_Zusammenfassung(r);
    EXPECT_EQ(g_all, (std::vector<std::string>{"2 9 2.500000"}));
    // Leaving out the summaries over all checks by the option word.
    Nachweis_Lauf_State().detail_options |= 0x8;
    Write_Bemessung_Zusammenfassung(r);
    EXPECT_EQ(g_all.size(), 1u);
    Free_NachweisGruppe_Result(r);
}

TEST_F(CheckDocs, NoxaOnTheSampleTankWritesTheViewerFilesOfItsCheck)
{
    fs::copy_file(fs::path(NOXA_SOURCE_DIR) / "examples/tankcheck/TANKXXNX.EIN", dir / "TANKXXNX.EIN");
    ASSERT_EQ(run_in(dir, NOXA_EXE, {"TANK"}), 0) << read_file("out.txt");
    EXPECT_EQ(read_file("TANK.RTI").substr(0, 7), "STAT 1\n");
    EXPECT_EQ(read_file("TANKA000.RVW"), "RESVIEWR 200\n0\n1 «Nachweis 1» «Biegung mit L\x84ngskraft»\n"
                                         "1\n410507 «Extremierung»\n0 «X000.RVW»\n-1\n"
                                         "1\n410511 «Lastkollektiv»\n0 «N000.RVW»\n-1\n"
                                         "1\n410515 «Zusammenfassung Nachweis»\n0 «T000.RVW»\n-1\n-1\n");
    for (const char *name : {"TANKX000.RVW", "TANKN000.RVW", "TANKT000.RVW", "TANKBEMS.RVW"})
        EXPECT_EQ(read_file(name).rfind("RESVIEWR 200\n", 0), 0u) << name;
    EXPECT_FALSE(fs::exists("TANKA001.RVW"));
    EXPECT_FALSE(fs::exists("TANKNWND.TMP"));
}

} // namespace
