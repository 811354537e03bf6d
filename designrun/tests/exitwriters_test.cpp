// Exit writers of the design run through the batch loop: the detail
// document in the order of the point numbers, the exchange file with only
// the kind of points the job exports, no exchange file without export
// points, a second call that writes nothing, the recording of the written
// sections, and a target that cannot be written (warning in nw.erf, no
// partly written exchange file). Last, the sample tank run by noxa.
#include "analysis/tests/frame_testutil.h"
#include "base/projfile.h"
#include "design/nwepmark.h"
#include "design/nwerror.h"
#include "designrun/batchloop.h"
#include "designrun/checktypes.h"
#include "designrun/detailpoints.h"
#include "designrun/detailtext.h"
#include "designrun/dochooks.h"
#include "designrun/driver.h"
#include "designrun/exchangefile.h"
#include "designrun/exitwriters.h"
#include "designrun/nwdpfile.h"
#include "designrun/pointtables.h"
#include "designrun/progress.h"
#include "designrun/runstate.h"
#include "designrun/xtrreader.h"
#include "platform/plat_test.h"
#include "runfixture.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#ifndef NOXA_EXE
#error "NOXA_EXE must name the built program"
#endif

using frametest::read_file;
using frametest::run_in;
namespace fs = std::filesystem;

namespace {

// The section hooks write one line per point into the open section.
void detail_station(int32_t i) { std::fprintf(Get_NWDP_File(), "Detail Stab %d\n", Get_Stab_Detailnummer(i)); }
void detail_node(int32_t i) { std::fprintf(Get_NWDP_File(), "Detail Knoten %d\n", Get_Knoten_Detailnummer(i)); }
void export_station(int32_t i) { std::fprintf(Get_NWEP_File(), "Export Stab %d\n", Get_Stab_Exportnummer(i)); }
void export_node(int32_t i) { std::fprintf(Get_NWEP_File(), "Export Knoten %d\n", Get_Knoten_Exportnummer(i)); }

const std::string kBlockEnd3 = "\n0x1 3 \xAE" "End_Of_KBZExportBlock\xAF -1 0\n0\n0 0 0\n";

class ExitWriters : public frametest::ScratchDir {
protected:
    // Every station flag 1, node reals k + i; the marks as (number, index)
    // pairs.
    runfixture::TwoMemberSyst syst;
    void SetUp() override
    {
        ScratchDir::SetUp();
        plat_test_reset();
        plat_echo(false);
        reset();
        Set_Project_Prefix("EW");
        syst.graded_node_reals = true;
        Set_Doc_Hook<DocHook_Point>(DOC_DETAIL_STATION_SECTION, detail_station);
        Set_Doc_Hook<DocHook_Point>(DOC_DETAIL_NODE_SECTION, detail_node);
        Set_Doc_Hook<DocHook_Point>(DOC_EXPORT_STATION_SECTION, export_station);
        Set_Doc_Hook<DocHook_Point>(DOC_EXPORT_NODE_SECTION, export_node);
    }
    void TearDown() override
    {
        Finish_Nachweis_Lauf();
        Reset_Extract_Readers();
        Free_Syst_Xtr();
        Reset_Checktype_Records();
        reset();
        Design_Run_State() = DesignRunState{};
        ScratchDir::TearDown();
    }
    static void reset()
    {
        Reset_Nachweis_Error();
        Reset_Nachweis_Progress();
        Reset_Nachweis_Lauf();
        Reset_Result_Document_Hooks();
        Reset_Exit_Writers();
        Reset_Detail_Texts();
        Reset_NWDP_State();
        Reset_NWEP_State();
        Reset_KBZExport_State();
        Reset_Detailpoints();
    }
    // The tables of the marks, then the batches: stations by 4, nodes by 5.
    void run_batches()
    {
        SystDescription d = runfixture::describe(syst, 10, 3);
        ASSERT_EQ(Build_Syst_Tables(&d), 1);
        Fill_Checktype_Records();
        Start_Nachweis_Lauf(2);
        Set_Node_Window(0, 0);   // as the driver: no nodes during the station batches
        Run_Station_Batches(4);
        Set_Station_Window(10, 0);
        Run_Node_Batches(5);
    }
    static std::string block(const std::string &text, const std::string &from, const std::string &to)
    {
        const size_t a = text.find(from);
        if (a == std::string::npos)
            return "<no " + from + ">";
        const size_t b = to.empty() ? text.size() : text.find(to, a);
        return b == std::string::npos ? "<no end>" : text.substr(a + from.size(), b - a - from.size());
    }
};

TEST_F(ExitWriters, DetailDocumentInPointOrderAndExchangeFileOfNodesOnly)
{
    // Batch order: station 1 (detail 7) before station 5 (detail 3); node 0
    // (export 4) before node 2 (export 2).
    syst.sdetail = {{7, 1}, {3, 5}};
    syst.ndetail = {{9, 2}};
    syst.nexport = {{4, 0}, {2, 2}};
    run_batches();
    Finish_Nachweis_Lauf();

    const std::string doc = read_file("EWNWLB.DAD");
    EXPECT_EQ(doc.rfind("\n#CONTENTS\n Detailnachweispunkt 3:  Stab 1 bei s = 5.00 m\n", 0), 0u) << doc;
    const size_t s3 = doc.find("Detail Stab 3\n"), s7 = doc.find("Detail Stab 7\n"), n9 = doc.find("Detail Knoten 9\n");
    ASSERT_NE(s3, std::string::npos);
    ASSERT_NE(s7, std::string::npos);
    ASSERT_NE(n9, std::string::npos);
    EXPECT_LT(s3, s7);
    EXPECT_LT(s7, n9);
    EXPECT_EQ(doc.find("#{"), std::string::npos);   // no bookmark lines
    EXPECT_EQ(doc.find("#}"), std::string::npos);

    const std::string ex2 = read_file("EW.EX2");
    EXPECT_EQ(ex2.rfind("\n#KXP_HEADER\n\n0x2 1 \xAEKBZExportObject_Header\xAF 0 0\n", 0), 0u) << ex2;
    const std::string objects = block(ex2, "\n#KXP_OBJECTS\n", kBlockEnd3);
    EXPECT_EQ(objects.find("\n0x3 "), std::string::npos) << objects;
    EXPECT_NE(objects.find("\n0x4 4 \xAEKnoten 100 bei x = 0.00 m, y = 1.00 m\xAF"), std::string::npos) << objects;
    EXPECT_NE(objects.find("\n0x4 2 \xAEKnoten 102 bei x = 2.00 m, y = 3.00 m\xAF"), std::string::npos) << objects;
    // Block 4: the node sections in point-number order; the file ends there.
    EXPECT_EQ(block(ex2, kBlockEnd3 + "\n#KXP_PARAM\n", ""), "Export Knoten 2\nExport Knoten 4\n");
    for (const char *tmp : {"EWNWDP.TMP", "EWNWEP.TMP", "EWNWND.TMP", "EWEXND.TMP"})
        EXPECT_FALSE(fs::exists(tmp)) << tmp;
    EXPECT_FALSE(fs::exists("EWnw.erf"));

    // The file reads back: both node objects.
    KBZExportFile st;
    KBZExportFile_Init(&st);
    ASSERT_EQ(Read_KBZExport_File("EW.EX2", nullptr, &st, nullptr, nullptr), 1);
    ASSERT_EQ(KBZExport_Object_Count(&st), 2);
    EXPECT_EQ(KBZExport_Object(&st, 0)->header.id, 2);
    EXPECT_EQ(KBZExport_Object(&st, 1)->header.type, 4);
    KBZExportFile_Free(&st);

    // A second call writes nothing.
    fs::remove("EW.EX2");
    fs::remove("EWNWLB.DAD");
    EXPECT_EQ(Write_KBZExport_File(), 0);
    EXPECT_EQ(Write_NWLB_Dokument(), 0);
    Finish_Nachweis_Lauf();
    EXPECT_FALSE(fs::exists("EW.EX2"));
    EXPECT_FALSE(fs::exists("EWNWLB.DAD"));
}

// Section text with '#' inside lines, at line starts, and lines that look
// like marks without being the section's: copied whole, in point order.
void detail_station_hashes(int32_t i)
{
    const int32_t n = Get_Stab_Detailnummer(i);
    std::fprintf(Get_NWDP_File(), "#SHOWTABLE %d\n a # b #{x}\n#}\n#{no key}\n##\nDetail Stab %d #\n#", n, n);
    std::fputc('\n', Get_NWDP_File());
}

TEST_F(ExitWriters, SectionTextWithHashSignsIsCopiedWhole)
{
    Set_Doc_Hook<DocHook_Point>(DOC_DETAIL_STATION_SECTION, detail_station_hashes);
    syst.sdetail = {{7, 1}, {3, 5}};
    run_batches();
    Finish_Nachweis_Lauf();
    const std::string doc = read_file("EWNWLB.DAD");
    auto text = [](int n) {
        const std::string k = std::to_string(n);
        return "#SHOWTABLE " + k + "\n a # b #{x}\n#}\n#{no key}\n##\nDetail Stab " + k + " #\n#\n";
    };
    const size_t s3 = doc.find(text(3)), s7 = doc.find(text(7));
    ASSERT_NE(s3, std::string::npos) << doc;
    ASSERT_NE(s7, std::string::npos) << doc;
    EXPECT_LT(s3, s7);
}

TEST_F(ExitWriters, NoExportPointNoExchangeFile)
{
    syst.sdetail = {{1, 0}};
    run_batches();
    EXPECT_FALSE(fs::exists("EWNWEP.TMP"));
    Finish_Nachweis_Lauf();
    EXPECT_TRUE(fs::exists("EWNWLB.DAD"));
    EXPECT_FALSE(fs::exists("EW.EX2"));
}

TEST_F(ExitWriters, RecordedSectionsComeInRecordingOrder)
{
    struct Case {
        int32_t recording;
        std::string block4;
    };
    for (const Case &c : {Case{0, "Export Stab 3\nExport Stab 7\n"}, Case{1, "Export Stab 7\nExport Stab 3\n"}}) {
        reset();
        Set_Doc_Hook<DocHook_Point>(DOC_EXPORT_STATION_SECTION, export_station);
        syst.sexport = {{7, 1}, {3, 5}};
        Set_Export_Section_Recording(c.recording, 1);
        run_batches();
        // Unique triples: the objects' section once and the two points.
        EXPECT_EQ(Get_Export_Section_Record_Count(), c.recording ? 3 : 0);
        Finish_Nachweis_Lauf();
        const std::string ex2 = read_file("EW.EX2");
        EXPECT_EQ(block(ex2, kBlockEnd3 + "\n#KXP_PARAM\n", ""), c.block4) << c.recording;
        const std::string objects = block(ex2, "\n#KXP_OBJECTS\n", kBlockEnd3);
        EXPECT_NE(objects.find("\n0x3 7 \xAEPunkt 7: Stab 1 bei s = 1.00 m\xAF"), std::string::npos) << objects;
        EXPECT_NE(objects.find("\n0x3 3 \xAEPunkt 3: Stab 1 bei s = 5.00 m\xAF"), std::string::npos) << objects;
        Free_Syst_Xtr();
        Reset_Checktype_Records();
    }
}

TEST_F(ExitWriters, PointNumberListedTwiceIsCopiedOnce)
{
    // Two stations carry detail number 3: both write into the sections of
    // that number, and the document takes those sections once.
    syst.sdetail = {{3, 1}, {3, 5}};
    run_batches();
    Finish_Nachweis_Lauf();
    const std::string doc = read_file("EWNWLB.DAD");
    const size_t first = doc.find("Detail Stab 3\n");
    ASSERT_NE(first, std::string::npos);
    const size_t second = doc.find("Detail Stab 3\n", first + 1);
    ASSERT_NE(second, std::string::npos);
    EXPECT_EQ(doc.find("Detail Stab 3\n", second + 1), std::string::npos) << doc;
}

TEST_F(ExitWriters, AppendSwitchAddsToTheTargets)
{
    frametest::write_file("Sammel.EX2", "ALT\n");
    frametest::write_file("Sammel.DAD", "ALT\n");
    syst.sdetail = {{1, 0}};
    syst.sexport = {{2, 0}};
    Set_KBZExport_Target("Sammel.EX2");
    Set_NWLB_Target("Sammel.DAD");
    Set_Exit_Writer_Append(1);
    run_batches();
    Finish_Nachweis_Lauf();
    EXPECT_EQ(read_file("Sammel.EX2").rfind("ALT\n\n#KXP_HEADER\n", 0), 0u);
    EXPECT_EQ(read_file("Sammel.DAD").rfind("ALT\n\n#CONTENTS\n", 0), 0u);
    EXPECT_FALSE(fs::exists("EW.EX2"));
    EXPECT_FALSE(fs::exists("EWNWLB.DAD"));
}

TEST_F(ExitWriters, KeptDetailTextGetsItsClosingMarkAtTheEnd)
{
    syst.sdetail = {{1, 0}};
    Nachweis_Lauf_State().detail_options = DOC_KEEP_NWDP;
    run_batches();
    // A section still open when the writer runs (as at the end of the process).
    ASSERT_EQ(Mark_NWDP_Section(5, 0, 100), 1);
    std::fputs("offen\n", Get_NWDP_File());
    Write_NWLB_Dokument();
    const std::string kept = read_file("EWNWDP.TMP");
    EXPECT_NE(kept.find("#{000001-00-0100\n"), std::string::npos) << kept;
    EXPECT_NE(kept.find("Detail Stab 1\n#}000001-00-0100\n"), std::string::npos) << kept;
    const std::string tail = "#{000005-00-0100\noffen\n#}000005-00-0100\n";
    ASSERT_GE(kept.size(), tail.size());
    EXPECT_EQ(kept.substr(kept.size() - tail.size()), tail) << kept;
    EXPECT_NE(read_file("EWNWLB.DAD").find("Detail Stab 1\n"), std::string::npos);
}

TEST_F(ExitWriters, TargetsThatCannotBeOpenedGiveWarnings)
{
    syst.sdetail = {{1, 0}};
    syst.sexport = {{2, 0}};
    Set_NWLB_Target("fehlt/NWLB.DAD");
    Set_KBZExport_Target("fehlt/X.EX2");
    run_batches();
    Finish_Nachweis_Lauf();
    EXPECT_EQ(read_file("EWnw.erf"),
              "\n#NO -5110  Datei fehlt/NWLB.DAD konnte nicht vollst\x84ndig geschrieben werden.\n"
              "\n#NO -5110  Datei fehlt/X.EX2 konnte nicht vollst\x84ndig geschrieben werden.\n");
    EXPECT_EQ(read_file("EWnw.rti"), "STAT 2\n");
    EXPECT_FALSE(fs::exists("fehlt"));
    // The temporary texts are gone all the same.
    EXPECT_FALSE(fs::exists("EWNWDP.TMP"));
    EXPECT_FALSE(fs::exists("EWNWEP.TMP"));
}

TEST_F(ExitWriters, PartlyWrittenExchangeFileIsRemoved)
{
    syst.sexport = {{2, 0}};
    run_batches();
    // The texts of the points are on the disk before the limit (a text that
    // lost a write stops the run; here only the exchange file is to fail).
    ASSERT_EQ(Flush_NWEP_File(), 1);
    // Files may grow to 300 bytes: the exchange file breaks off inside its
    // second block (a full disk looks the same to the writer).
    struct sigaction ignore = {}, old = {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &old);
    struct rlimit saved;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    struct rlimit small = saved;
    small.rlim_cur = 300;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    Finish_Nachweis_Lauf();
    setrlimit(RLIMIT_FSIZE, &saved);
    sigaction(SIGXFSZ, &old, nullptr);
    EXPECT_FALSE(fs::exists("EW.EX2"));
    EXPECT_EQ(read_file("EWnw.erf"), "\n#NO -5110  Datei " + std::string(Get_Project_Path(".EX2")) +
                                         " konnte nicht vollst\x84ndig geschrieben werden.\n");
    EXPECT_EQ(read_file("EWnw.rti"), "STAT 2\n");
}

// ---- The sample tank ----------------------------------------------------------------------

class TankDocuments : public frametest::ScratchDir {};

TEST_F(TankDocuments, DetailDocumentOpensWithTheBasePointAndNoExchangeFile)
{
    fs::copy_file(fs::path(NOXA_SOURCE_DIR) / "examples/tankcheck/TANKXXNX.EIN", dir / "TANKXXNX.EIN");
    ASSERT_EQ(run_in(dir, NOXA_EXE, {"TANK"}), 0) << read_file(dir / "out.txt");
    EXPECT_EQ(read_file(dir / "TANK.RTI"), "STAT 1\nHIST Berechnung durchgef\x81hrt\n");
    // The detail point of the sample is the base of the wall (member 1, s = 0).
    EXPECT_EQ(read_file(dir / "TANKNWLB.DAD").rfind("\n#CONTENTS\n Detailnachweispunkt 1:  Stab 1 bei s = 0.00 m\n", 0),
              0u);
    EXPECT_FALSE(fs::exists(dir / "TANK.EX2"));
    for (const char *tmp : {"TANKNWDP.TMP", "TANKNWEP.TMP", "TANKNWND.TMP", "TANKEXND.TMP"})
        EXPECT_FALSE(fs::exists(dir / tmp)) << tmp;
}

} // namespace
