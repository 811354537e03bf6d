// Driver and batch loop of the design run: batch sizing, the batch windows
// with their status line, the point lists with running indices and their
// temporary texts, a failing batch, the classifier, and the whole run of
// noxa on the sample job with a check section.
#include "analysis/tests/frame_testutil.h"
#include "base/projfile.h"
#include "design/checkread.h"
#include "design/loadnchw.h"
#include "design/nwerror.h"
#include "designrun/batchloop.h"
#include "designrun/checktypes.h"
#include "designrun/dochooks.h"
#include "designrun/driver.h"
#include "designrun/pointtables.h"
#include "designrun/progress.h"
#include "designrun/runstate.h"
#include "designrun/xtrreader.h"
#include "designrun/tests/viewerrows.h"
#include "designrun/tests/walljob.h"
#include "platform/plat_test.h"
#include "runfixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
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

TEST(DesignBatches, SizesEvenedOverTheBatches)
{
    // 0.5 F / D = S0.
    EXPECT_EQ(Design_Batch_Size(8, 1, 10), 4);    // S0 4: 3 batches of 4, 4, 2
    EXPECT_EQ(Design_Batch_Size(14, 1, 10), 5);   // S0 7: 2 batches of 5, 5
    EXPECT_EQ(Design_Batch_Size(1, 5084, 10), 1); // 0.5 F / D < 1: batches of 1
    EXPECT_EQ(Design_Batch_Size(1000, 1, 10), 10);
    EXPECT_EQ(Design_Batch_Size(int64_t(1) << 40, 1, 10), 10);   // F beyond 32 bits
    EXPECT_EQ(Design_Batch_Size(8, 0, 10), 10);   // no demand: all at once
    EXPECT_EQ(Design_Batch_Size(8, 1, 0), 1);
    const ExtractFileReader none{};
    const DesignBatchSizes z = Size_Design_Batches(1000000, 10, 3, none, none, none, none);
    EXPECT_EQ(z.station_demand, 5084);
    EXPECT_EQ(z.node_demand, 150);
    EXPECT_EQ(z.stations, 10);
    EXPECT_EQ(z.nodes, 3);
    EXPECT_EQ(z.batches, 2);
    ExtractFileReader last{}, klst{};
    last.codes = 3;
    last.item_values = 10;
    klst.codes = 3;
    klst.item_values = 6;
    const DesignBatchSizes y = Size_Design_Batches(2 * (30 + 5084) * 4, 10, 0, last, none, klst, none);
    EXPECT_EQ(y.station_demand, 30 + 5084);
    EXPECT_EQ(y.node_demand, 18 + 150);
    EXPECT_EQ(y.stations, 4);
    EXPECT_EQ(y.batches, 3);
}

TEST(DesignClassifier, ThirtyStaysOtherCodesAreAdditive)
{
    ObjectHeader h{31, 1, 1, nullptr, nullptr};
    EXPECT_EQ(Classify_Lastfall(&h, nullptr), 1);
    h.type = 30;
    EXPECT_EQ(Classify_Lastfall(&h, nullptr), 30);
    h.type = 0;
    EXPECT_EQ(Classify_Lastfall(&h, nullptr), 1);
}

// ---- Batch loop on tables built in memory ---------------------------------------------

// What the batch-start hook saw of each batch.
std::vector<std::string> g_batches;
void record_batch(NachweisgruppeResult *)
{
    const PointWindow w = Station_Window();
    const PointWindow n = Node_Window();
    g_batches.push_back(std::to_string(w.first) + "+" + std::to_string(w.count) + "/" + std::to_string(n.first) +
                        "+" + std::to_string(n.count) + " " + Nachweis_Progress_State().texts[2]);
}

class BatchLoop : public frametest::ScratchDir {
protected:
    // Every station flag 1, node reals 0.
    runfixture::TwoMemberSyst syst;
    void SetUp() override
    {
        ScratchDir::SetUp();
        plat_test_reset();
        plat_echo(false);
        Reset_Nachweis_Error();
        Reset_Nachweis_Progress();
        Reset_Nachweis_Lauf();
        Reset_Result_Document_Hooks();
        Set_Project_Prefix("BL");
        g_batches.clear();
    }
    void TearDown() override
    {
        Finish_Nachweis_Lauf();
        Reset_Extract_Readers();
        Free_Syst_Xtr();
        Reset_Checktype_Records();
        Reset_Result_Document_Hooks();
        Reset_Nachweis_Lauf();
        Reset_Nachweis_Progress();
        Reset_Nachweis_Error();
        Design_Run_State() = DesignRunState{};
        ScratchDir::TearDown();
    }
    // 10 stations (members 1 and 2), 3 nodes.
    void tables()
    {
        SystDescription d = runfixture::describe(syst, 10, 3);
        ASSERT_EQ(Build_Syst_Tables(&d), 1);
        Fill_Checktype_Records();
    }
};

TEST_F(BatchLoop, WindowsStatusLineAndEmptyExtracts)
{
    tables();
    Set_Doc_Hook<DocHook_Batch>(DOC_BATCH_START, record_batch);
    Start_Nachweis_Lauf(3 + 1);
    Run_Station_Batches(4);
    Set_Station_Window(10, 0);
    Run_Node_Batches(5);
    EXPECT_EQ(g_batches, (std::vector<std::string>{"0+4/0+3 1 bis 4 von 10", "4+4/0+3 5 bis 8 von 10",
                                                   "8+2/0+3 9 bis 10 von 10", "10+0/0+3 1 bis 3 von 3"}));
    // The records follow the batch.
    EXPECT_EQ(Default_Checktype_Record().member_count, 2);
    EXPECT_EQ(Checktype_Node_Set().n_pnt, 3);
    // No marked point: no temporary texts.
    EXPECT_FALSE(fs::exists("BLNWDP.TMP"));
    EXPECT_FALSE(fs::exists("BLNWEP.TMP"));
    EXPECT_EQ(Nachweis_Lauf_State().detail_ready, 0);
}

TEST_F(BatchLoop, RunningIndicesOfThePointLists)
{
    syst.sdetail = {{7, 5}, {3, 1}};
    syst.ndetail = {{9, 2}};
    syst.sexport = {{12, 0}, {4, 9}, {8, 3}};
    tables();
    Start_Nachweis_Lauf(1);
    const NachweisLaufState &l = Nachweis_Lauf_State();
    auto entries = [](const std::vector<PointListEntry> &v) {
        std::string s;
        for (const PointListEntry &e : v)
            s += std::to_string(e.number) + ":" + std::to_string(e.index) + " ";
        return s;
    };
    EXPECT_EQ(entries(l.detail_stations), "3:1 7:2 ");
    EXPECT_EQ(entries(l.detail_nodes), "9:3 ");
    EXPECT_EQ(entries(l.export_stations), "4:4 8:5 12:6 ");
    EXPECT_TRUE(l.export_nodes.empty());
    EXPECT_EQ(l.detail_ready, 1);
    EXPECT_EQ(l.export_ready, 1);
    EXPECT_TRUE(fs::exists("BLNWDP.TMP"));
    EXPECT_TRUE(fs::exists("BLNWEP.TMP"));
    EXPECT_EQ(Nachweis_Progress_State().open, 1);
    Finish_Nachweis_Lauf();
    EXPECT_FALSE(fs::exists("BLNWDP.TMP"));
    EXPECT_FALSE(fs::exists("BLNWEP.TMP"));
    EXPECT_EQ(l.detail_ready, 0);
    EXPECT_EQ(l.export_ready, 0);
    EXPECT_EQ(Nachweis_Progress_State().open, 0);
}

// A check whose start hook fails: every batch reports the failure and the
// next batch still runs.
int g_init_calls = 0;
int failing_init(Nachweisdaten *, Nachweis *, void *, int32_t)
{
    ++g_init_calls;
    return 0;
}
CheckHooks g_failing_hooks = {};
CheckTypeRecord g_failing_record;
const CheckTypeRecord *failing_registry(int32_t) { return &g_failing_record; }

TEST_F(BatchLoop, FailingBatchIsReportedAndTheNextRuns)
{
    tables();
    g_failing_hooks.Init_Nachweis = failing_init;
    g_failing_record = Default_Checktype_Record();
    g_failing_record.hooks = &g_failing_hooks;
    write_file("BLXXNX.EIN", "EINWIRK\n 1\n 1 1 0 0 'Last'\nLOADCASES\n 1\n 1 0 1 0 'Lastfall 1'\n"
                             "#NACHWEISE\n 1\n 1 0 0 0 'Nachweis' 0\n\n\n 0\n");
    FILE *f = Open_Project_File("XXNX.EIN", "r");
    DesignRunState &run = Design_Run_State();
    ASSERT_EQ(Read_Einwirkungen(f, &run.actions), 1);
    ASSERT_EQ(Read_Nachweise(f, run.actions, &run.checks, failing_registry, nullptr, nullptr, 0, nullptr, 0), 1);
    std::fclose(f);
    g_init_calls = 0;
    Start_Nachweis_Lauf(2);
    Run_Station_Batches(5);
    EXPECT_EQ(g_init_calls, 2);
    EXPECT_EQ(plat_journal_find("PRINT",
                                "Calc_NachweisGruppe_Result: Fehler beim Berechnen der Nachweisergebnisse !!!"),
              2);
    // Both failures are warnings of the design protocol (the run cannot end as done).
    EXPECT_EQ(Get_Nachweis_Error_Status(), 0x1);
    EXPECT_EQ(Get_Nachweis_Warning_Count(), 2);
    Free_Nachweisdaten_All(run.checks);
    Free_Nachweisgruppe(run.checks);
    Free_Einwirkungsgruppe(run.actions);
    run.checks = nullptr;
    run.actions = nullptr;
}

// ---- The whole run ----------------------------------------------------------------------

// The number behind `label` in the text from `from` on; NaN when missing.
double number_after(const std::string& text, const std::string& label, size_t from = 0)
{
    const size_t at = text.find(label, from);
    return at == std::string::npos ? std::nan("") : std::strtod(text.c_str() + at + label.size(), nullptr);
}

class DesignRun : public frametest::ScratchDir {};

TEST_F(DesignRun, SampleTankWithChecksRunsToTheEnd)
{
    fs::copy_file(fs::path(NOXA_SOURCE_DIR) / "examples/tankcheck/TANKXXNX.EIN", dir / "TANKXXNX.EIN");
    ASSERT_EQ(run_in(dir, NOXA_EXE, {"TANK"}), 0) << read_file(dir / "out.txt");
    EXPECT_EQ(read_file(dir / "TANK.RTI"), "STAT 1\nHIST Berechnung durchgef\x81hrt\n");
    // The design run read its sections without a message and removed its
    // temporary texts; no check failed: the design protocol holds only the
    // text naming the annex of the EN 1992 check.
    EXPECT_EQ(0u, read_file(dir / "TANKnw.erf").rfind("\n#TX\nNationaler Anhang \"Deutschland\" (Datei ", 0));
    EXPECT_EQ(read_file(dir / "TANKnw.erf").find("#NO"), std::string::npos);
    EXPECT_EQ(read_file(dir / "TANKnw.rti"), "");
    EXPECT_FALSE(fs::exists(dir / "TANKNWDP.TMP"));
    EXPECT_FALSE(fs::exists(dir / "TANKNWEP.TMP"));
    EXPECT_EQ(read_file(dir / "out.txt").find("Fehler"), std::string::npos) << read_file(dir / "out.txt");
    EXPECT_TRUE(fs::exists(dir / "TANKL002.rvw"));
    // The sample's wall is an EN 1992-1-1 shell element (C30/37, B500A, 5 cm
    // axis distances). Hand values of its README at the base: the two factors
    // of a collective line multiply (1.35 * 1.35 on both load cases), and
    // m_Ed = 57.01 kNm/m needs a_s1u = 5.15 cm�/m (f_cd = 17.0 MN/m�, d = 25
    // cm, parabola-rectangle block at eps_c = -2.17 per mille, steel at 25 per
    // mille on 525 / 1.15 = 456.5 MN/m�).
    const std::string detail = read_file(dir / "TANKNWLB.DAD");
    EXPECT_NE(detail.find("Detailnachweispunkt 1"), std::string::npos);
    EXPECT_NE(detail.find("   Material: C30/37, B500A"), std::string::npos);
    const size_t cases = detail.find("Lastfallergebnisse");
    ASSERT_NE(cases, std::string::npos);
    auto moment = [&](const char* row) {
        // Nr, u, w, rotation, n_l, n_m, then m_l.
        const size_t at = detail.find(row, cases);
        if (at == std::string::npos) return std::nan("");
        const char* p = detail.c_str() + at;
        double v = 0.0;
        for (int k = 0; k < 7; ++k) v = std::strtod(p, const_cast<char**>(&p));
        return v;
    };
    const double m1 = moment("\n    1  "), m2 = moment("\n    2  ");
    EXPECT_NEAR(m1, 22.36, 0.02);  // closed form of the full tank
    const size_t lk = detail.find("Lastkollektiv 1:\xCEr Beide Lastf\x84lle\n");
    ASSERT_NE(lk, std::string::npos);
    EXPECT_NEAR(1.8225 * (m1 + m2), number_after(detail, "m\xCE\\lEd\xCEr = ", lk), 0.01);
    EXPECT_NEAR(57.01, number_after(detail, "m\xCE\\lEd\xCEr = ", lk), 0.03);
    EXPECT_NEAR(-2.17, number_after(detail, "\xBE\xCE\\c2u\xCEr = ", lk), 0.01);
    EXPECT_NEAR(5.15, number_after(detail, "a\xCE\\sb1u\xCEr = ", detail.find(" \x88  a\xCE\\sb1o", lk)), 0.01 * 5.15);
}


// The sample tank with its wall as a reinforced-concrete shell element of the
// design step (design kind 2): parameter block with the element's design
// switch, concrete and steel choices of the EN 1992-1-1 check and 5 cm axis
// distances; thickness in m as the member's start and end value.
std::string tank_with_shell_element(const std::string& thickness)
{
    std::string text = read_file(fs::path(NOXA_SOURCE_DIR) / "examples/tankcheck/TANKXXNX.EIN");
    const size_t at = text.find(" 1 0 0 2  6.0 0.30 0.30  0.0 0.0 0.0 0.0\n"), end = text.find("GROUPS\n");
    if (at == std::string::npos || end == std::string::npos || end < at)
        return {};
    std::string block = " 1 0 0 2  6.0 " + thickness + " " + thickness + "  0.0 0.0 0.0 0.0\n 77 110\n";
    for (int k = 0; k < 77; ++k)
        block += k == 1 ? " 1" : k == 36 ? " 9" : k == 37 ? " 2" : " 0";
    block += "\n";
    for (int k = 0; k < 110; ++k)
        block += k < 4 ? " 5.0" : " 0.0";
    block += "\n";
    return text.replace(at, end - at, block);
}

TEST_F(DesignRun, TankWallAsShellElementRunsThroughTheDesign)
{
    // The wall designed as a reinforced-concrete shell element runs to the
    // end (a design thickness of 0 is refused before the design, see
    // badinput_test.cpp).
    const std::string job = tank_with_shell_element("0.30");
    ASSERT_FALSE(job.empty());
    std::ofstream(dir / "TANKXXNX.EIN", std::ios::binary) << job;
    ASSERT_EQ(run_in(dir, NOXA_EXE, {"TANK"}), 0) << read_file(dir / "out.txt");
    EXPECT_EQ(read_file(dir / "TANK.RTI"), "STAT 1\nHIST Berechnung durchgef\x81hrt\n");
    EXPECT_EQ(read_file(dir / "out.txt").find("Fehler"), std::string::npos) << read_file(dir / "out.txt");
    EXPECT_EQ(read_file(dir / "TANKnw.erf").find("#NO -6112 "), std::string::npos);
}

// A report text with every decimal number replaced by '#', and the numbers in
// their order: the text shows the bytes of the report's formats, the numbers
// go against the hand values.
struct ReportShape {
    std::string text;
    std::vector<double> numbers;
};

ReportShape shape_of(const std::string& text)
{
    auto digit = [&](size_t k) { return k < text.size() && text[k] >= '0' && text[k] <= '9'; };
    ReportShape out;
    size_t k = 0;
    while (k < text.size()) {
        size_t j = k + (text[k] == '-' ? 1 : 0);
        if (!digit(j)) {
            out.text += text[k++];
            continue;
        }
        while (digit(j)) ++j;
        if (j < text.size() && text[j] == '.' && digit(j + 1)) {
            for (++j; digit(j);) ++j;
            out.numbers.push_back(std::strtod(text.c_str() + k, nullptr));
            out.text += '#';
        } else {
            out.text += text.substr(k, j - k);
        }
        k = j;
    }
    return out;
}

// The text from `from` up to (not including) `until`; empty when missing.
std::string text_between(const std::string& text, size_t from, const std::string& until)
{
    const size_t end = from == std::string::npos ? std::string::npos : text.find(until, from);
    return end == std::string::npos ? std::string() : text.substr(from, end - from);
}

void expect_numbers(const std::vector<double>& got, const std::vector<double>& hand, double relative)
{
    ASSERT_EQ(got.size(), hand.size());
    for (size_t k = 0; k < hand.size(); ++k)
        EXPECT_NEAR(got[k], hand[k], std::max(relative * std::fabs(hand[k]), 0.005)) << k;
}

TEST_F(DesignRun, TankWallDesignReportsTheBendingOfTheBasePoint)
{
    // The wall as a shell element of EN 1992-1-1 (h 30 cm, axis distances
    // 5 cm, C25/30, BSt 500): the detail text of the base point holds the
    // bending report of every combination and the summary of the point.
    std::ofstream(dir / "TANKXXNX.EIN", std::ios::binary) << tank_with_shell_element("0.30");
    ASSERT_EQ(run_in(dir, NOXA_EXE, {"TANK"}), 0) << read_file(dir / "out.txt");
    EXPECT_EQ(read_file(dir / "TANK.RTI"), "STAT 1\nHIST Berechnung durchgef\x81hrt\n");
    const std::string detail = read_file(dir / "TANKNWLB.DAD");
    EXPECT_NE(detail.find("   Biegebemessung f\x81r Bewehrungsrichtung ...\n"), std::string::npos);
    // The collective 1.35 * 1.35 (Lf1 + Lf2) at the base, from the base
    // moments of the two load cases in the load-case table.
    const size_t cases = detail.find("Lastfallergebnisse");
    ASSERT_NE(cases, std::string::npos);
    const size_t row1 = detail.find("\n    1  ", cases), row2 = detail.find("\n    2  ", cases);
    ASSERT_NE(row1, std::string::npos);
    ASSERT_NE(row2, std::string::npos);
    auto moment = [&](size_t row) {
        // Nr, u, w, rotation, n_l, n_m, then m_l.
        const char* p = detail.c_str() + row;
        double v = 0.0;
        for (int k = 0; k < 7; ++k) v = std::strtod(p, const_cast<char**>(&p));
        return v;
    };
    const double m = 1.35 * 1.35 * (moment(row1) + moment(row2));
    const size_t lk = detail.find("Lastkollektiv 1:\xCEr Beide Lastf\x84lle\n");
    ASSERT_NE(lk, std::string::npos);
    EXPECT_NEAR(m, number_after(detail, "m\xCE\\lEd\xCEr = ", lk), 0.01);
    // By hand (mu-omega, parabola-rectangle diagram): f_cd = 0.85 * 25 / 1.5
    // = 14.167 MN/m², d = 25 cm, mu = m / (d² f_cd); the design table at a
    // steel strain of 25 per mille gives omega = 0.0621 at mu 0.06 and
    // 0.0728 at mu 0.07, and the steel stress 525 / 1.15 = 456.5 MN/m²
    // there: a_s = omega * 100 * 25 * f_cd / 456.5.
    const double fcd = 0.85 * 25.0 / 1.5;
    const double mu = m / (0.25 * 0.25 * fcd * 1000.0);
    ASSERT_GT(mu, 0.06);
    ASSERT_LT(mu, 0.07);
    const double omega = 0.0621 + (mu - 0.06) / 0.01 * (0.0728 - 0.0621);
    const double as = omega * 100.0 * 25.0 * fcd / (525.0 / 1.15);
    const double bending = number_after(detail, "a\xCE\\sb1u\xCEr = ", detail.find(" \x88  a\xCE\\sb1o", lk));
    EXPECT_NEAR(as, bending, 0.01 * as);
    // The summary of the point after the combinations: the total and the
    // ratio over the 30 cm wall.
    const size_t summary = detail.find("Zusammenfassung:", lk);
    ASSERT_NE(summary, std::string::npos);
    const double total = number_after(detail, "   Gesamtbewehrung:  a\xCE\\s1o\xCEr = 0.00 cm\xCE/2\xCEr/m,  "
                                               "a\xCE\\s1u\xCEr = ", summary);
    EXPECT_NEAR(as, total, 0.01 * as);
    EXPECT_NEAR(number_after(detail, "Bewehrungsgrad:   \xC6\xCE\\s\xCEr = ", summary),
                (total + number_after(detail, "a\xCE\\s2u\xCEr = ", summary)) / 30.0, 0.006);
}

// The reader of docs/results.md prints the reinforcement of examples/tankrc
// per station and layer. Hand values of the sample's README: at the base the
// inner face (layer 1u) needs a_sb = 3.00 cm²/m under M_Ed = 1.5 * 22.36
// kNm/m, the outer face nothing; at z = 3 m the hoop tension 1.5 * 162.8 kN/m
// needs 244.2 / 45.65 = 5.35 cm²/m in the two hoop layers together; the totals
// keep the base reinforcement 3.93 cm²/m.
TEST_F(DesignRun, ReaderOfTheDocumentationPrintsTheTankReinforcement)
{
    if (std::system("python3 -c pass >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "python3 is not installed";
    fs::copy_file(fs::path(NOXA_SOURCE_DIR) / "examples/tankrc/TANKXXNX.EIN", dir / "TANKXXNX.EIN");
    ASSERT_EQ(run_in(dir, NOXA_EXE, {"TANK"}), 0) << read_file(dir / "out.txt");
    const std::string script = (fs::path(NOXA_SOURCE_DIR) / "docs" / "read_reinforcement.py").string();
    ASSERT_EQ(run_in(dir, "/usr/bin/env", {"python3", script, "TANK", "1"}), 0) << read_file(dir / "out.txt");
    std::istringstream out(read_file(dir / "out.txt"));
    std::string line;
    ASSERT_TRUE(std::getline(out, line));
    EXPECT_NE(line.find("a_sb1u"), std::string::npos) << line;
    std::vector<std::vector<double>> rows;
    while (std::getline(out, line)) {
        std::istringstream in(line);
        std::vector<double> v(9);
        for (double& x : v)
            in >> x;
        ASSERT_FALSE(in.fail()) << line;
        rows.push_back(v);
    }
    ASSERT_EQ(rows.size(), 49u);
    const std::vector<double>& base = rows.front();
    EXPECT_EQ(base[0], 0.0);
    EXPECT_EQ(base[1], 0.0);                 // a_sb1o: the outer face is in compression
    EXPECT_NEAR(base[3], 3.00, 0.01 * 3.00); // a_sb1u
    for (int k = 5; k < 9; ++k)
        EXPECT_NEAR(base[size_t(k)], 3.93, 0.005);
    const auto mid = std::find_if(rows.begin(), rows.end(), [](const std::vector<double>& r) {
        return std::fabs(r[0] - 3.0) < 1e-3;
    });
    ASSERT_NE(mid, rows.end());
    EXPECT_NEAR((*mid)[2] + (*mid)[4], 244.2 / 45.65, 0.01 * 5.35); // a_sb2o + a_sb2u
    EXPECT_EQ(rows.back()[0], 6.0);
}

// examples/hopper: a cone (cos alpha = 0.8) under internal pressure 200 kN/m²,
// t = 4 mm, S235 with gamma_M1 = 1.10, free at the outlet r = 1.0 m. Membrane
// hand values there: N_theta = p r / cos alpha = 250 kN/m, sigma_v =
// sigma_theta = 62.5 MN/m², U = 62.5 * 1.1 / 235.
TEST_F(DesignRun, SampleSteelHopperChecksTheOutletAgainstTheHandValues)
{
    for (const char* f : {"HOPPXXNX.EIN", "PREFIX"})
        fs::copy_file(fs::path(NOXA_SOURCE_DIR) / "examples/hopper" / f, dir / f);
    ASSERT_EQ(run_in(dir, NOXA_EXE, {"HOPP"}), 0) << read_file(dir / "out.txt");
    EXPECT_EQ(read_file(dir / "HOPP.RTI"), "STAT 1\nHIST Berechnung durchgef\x81hrt\n");
    // Summary of a type-211 check: 10 least and 10 largest station values,
    // then min sigma_min, max sigma_max, governing sigma, tau, sigma_v, U and
    // the position of U.
    const std::vector<std::vector<double>> rows = viewer_rows(dir / "HOPPT000.RVW");
    ASSERT_FALSE(rows.empty());
    const std::vector<double>& row = rows.front();
    ASSERT_EQ(row.size(), 27u);
    EXPECT_NEAR(row[14], 250.0, 0.005 * 250.0);          // N_theta
    EXPECT_NEAR(row[24], 62.5, 0.005 * 62.5);            // sigma_v
    EXPECT_NEAR(row[25], 62.5 * 1.1 / 235.0, 0.005 * 0.2926); // U
    const std::string detail = read_file(dir / "HOPPNWLB.DAD");
    EXPECT_NE(detail.find("Stahl S235,  d = 4.0 mm,  f\xCE\\y,k\xCEr = 235 MN/m"), std::string::npos);
    EXPECT_NE(detail.find("\xCE\\M\xCEr = 1.10"), std::string::npos);
}

// examples/tankmin: the tankrc wall without base reinforcement and with the
// minimum reinforcement of walls. Hand values of its README: 0.0015 A_c / 2 =
// 2.25 cm²/m per layer where the wall carries little; at the base a_sb1u =
// 3.00; the cracked section (alpha_e 7.065, d 25, d2 5 cm) under 22.36 kNm/m
// with 3.00 / 2.25 cm²/m gives sigma_s 307.9 and 26.20, sigma_c -6.26 MN/m²,
// the hoop (4.472 kNm/m on 2.25 / 2.25) 81.20 and 8.09 MN/m²; the crack width
// needs 4.494 cm²/m in layer 1u for sigma_s <= 208.4 MN/m².
TEST_F(DesignRun, SampleWithMinimumReinforcementMatchesTheHandValues)
{
    for (const char* f : {"TANKXXNX.EIN", "PREFIX"})
        fs::copy_file(fs::path(NOXA_SOURCE_DIR) / "examples/tankmin" / f, dir / f);
    ASSERT_EQ(run_in(dir, NOXA_EXE, {"TANK"}), 0) << read_file(dir / "out.txt");
    EXPECT_EQ(read_file(dir / "TANK.RTI"), "STAT 1\nHIST Berechnung durchgef\x81hrt\n");
    // Summary columns: 10 least and 10 largest station values, then the
    // check values (layers 1o, 2o, 1u, 2u).
    const auto bending = viewer_rows(dir / "TANKT000.RVW");
    ASSERT_EQ(bending.size(), 96u);
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(bending.back()[size_t(20 + k)], 2.25, 0.005 * 2.25) << k; // totals at the top
    EXPECT_NEAR(bending.front()[20 + 15], 3.00, 0.005 * 3.00);                 // a_sb1u at the base
    for (int k : {0, 1, 3})
        EXPECT_NEAR(bending.front()[size_t(20 + k)], 2.25, 0.005 * 2.25) << k;

    const auto stresses = viewer_rows(dir / "TANKT001.RVW");
    ASSERT_FALSE(stresses.empty());
    const std::vector<double>& s = stresses.front();
    ASSERT_EQ(s.size(), 43u);
    const double hand[5] = {26.20, 8.09, 307.9, 81.20, -6.26}; // sigma_s 1o, 2o, 1u, 2u, sigma_c
    for (int k = 0; k < 5; ++k)
        EXPECT_NEAR(s[size_t(33 + k)], hand[k], 0.005 * std::fabs(hand[k])) << k;

    const auto cracks = viewer_rows(dir / "TANKT002.RVW");
    ASSERT_FALSE(cracks.empty());
    const std::vector<double>& c = cracks.front();
    ASSERT_EQ(c.size(), 41u);
    EXPECT_GE(c[22], 4.494 * 0.999);
    EXPECT_LE(c[22], 4.494 * 1.03);
    EXPECT_GE(c[39], 12.0 * 0.999); // diameter value of layer 1u
}

namespace {

// Bending of a 1 m strip without normal force after EN 1992-1-1 by hand:
// parabola-rectangle diagram (eps_c2 2, eps_cu2 3.5 per mille, n = 2), the
// steel at its strain limit eps_ud on the inclined branch of B500A (f_yk 500,
// f_tk 525, eps_uk 25 per mille, gamma_s 1.15). The concrete strain comes by
// bisection from m = F_c (d - k_a x). Steel area in cm²/m, lever arm in m.
struct HandBending {
    double steel, leverArm;
};

HandBending ec2_bending(double m, double fcd, double epsUd, double d)
{
    const double fyd = 500.0 / 1.15, ftd = 525.0 / 1.15, epsYd = fyd / 200.0;
    const double sigma = fyd + (ftd - fyd) * (epsUd - epsYd) / (25.0 - epsYd);
    double lo = 1e-6, hi = 3.5, force = 0.0, z = 0.0;
    for (int k = 0; k < 100; ++k) {
        const double ec = 0.5 * (lo + hi);
        const double x = ec / (ec + epsUd) * d;
        const double alpha = ec <= 2.0 ? ec / 2.0 * (1.0 - ec / 6.0) : (3.0 * ec - 2.0) / (3.0 * ec);
        const double ka = ec <= 2.0 ? (8.0 - ec) / (4.0 * (6.0 - ec))
                                    : (ec * (3.0 * ec - 4.0) + 2.0) / (2.0 * ec * (3.0 * ec - 2.0));
        force = alpha * x * fcd * 1000.0;
        z = d - ka * x;
        (force * z < m ? lo : hi) = ec;
    }
    return {force / sigma * 10.0, z};
}

} // namespace

// examples/tankec and examples/tankde: the tankrc wall after EN 1992-1-1
// (check type 41, C30/37, B500A, d 25 cm, the inner vertical layer 10.05
// cm²/m) with the job's annex file of the recommended values and with the
// package's German annex. Hand values of the READMEs at the base: m_Ed = 1.5
// * 22.36 kNm/m, the hoop nu m_Ed, v_Ed = 1.5 * 51.99 kN/m; v_Rd,c after
// 6.2.2 with rho_l of the tension-side layer; utilisation v_Ed / v_Rd,c;
// v_Rd,max of (6.14) with links at 45 degrees and cot theta at its limit.
TEST_F(DesignRun, SampleEurocodeTanksMatchTheHandValues)
{
    struct Annex {
        const char *sample, *protocol;
        double alphaCc, epsUd, cRdc, vmin, nu1, cotMax; // vmin: v_min / (k^1.5 f_ck^0.5)
        bool minimumGoverns, leverArmCapped;
        double steel, vRdc; // the READMEs' figures
    };
    const Annex annexes[] = {
        {"tankec", "Die im Eurocode empfohlenen Parameter werden ohne nationalen Bezug ber\x81" "cksichtigt.",
         1.0, 22.5, 0.18, 0.035, 0.6 * (1.0 - 30.0 / 250.0), 2.5, false, false, 3.012, 130.33},
        {"tankde", "Der nationale Anhang \"Deutschland\" wird ber\x81" "cksichtigt.", 0.85, 25.0, 0.15, 0.0525 / 1.5, 0.75,
         3.0, true, true, 3.001, 124.96},
    };
    const double nu = 0.2, beta = std::pow(3.0 * (1.0 - nu * nu), 0.25) / std::sqrt(5.0 * 0.30);
    const double root = std::sqrt(12.0 * (1.0 - nu * nu));
    const double mEd = 1.5 * (1.0 - 1.0 / (beta * 6.0)) * 10.0 * 5.0 * 6.0 * 0.30 / root;
    const double vEd = 1.5 * 10.0 * 5.0 * 0.30 * (2.0 * beta * 6.0 - 1.0) / root;
    ASSERT_NEAR(mEd, 33.54, 0.005);
    ASSERT_NEAR(vEd, 77.98, 0.005);
    for (const Annex &a : annexes) {
        SCOPED_TRACE(a.sample);
        const fs::path job = dir / a.sample;
        fs::create_directories(job);
        for (const auto &f : fs::directory_iterator(fs::path(NOXA_SOURCE_DIR) / "examples" / a.sample))
            if (f.path().extension() != ".md")
                fs::copy_file(f.path(), job / f.path().filename());
        ASSERT_EQ(run_in(job, NOXA_EXE, {"TANK"}), 0) << read_file(job / "out.txt");
        EXPECT_EQ(read_file(job / "TANK.RTI"), "STAT 1\nHIST Berechnung durchgef\x81hrt\n");

        const double fcd = a.alphaCc * 30.0 / 1.5;
        const HandBending meridian = ec2_bending(mEd, fcd, a.epsUd, 0.25);
        const HandBending hoop = ec2_bending(nu * mEd, fcd, a.epsUd, 0.25);
        ASSERT_NEAR(meridian.steel, a.steel, 0.0005);
        const double k = 1.0 + std::sqrt(200.0 / 250.0), rho = 10.05 / (100.0 * 25.0);
        const double vc = a.cRdc / 1.5 * k * std::cbrt(100.0 * rho * 30.0) * 250.0;
        const double vmin = a.vmin * std::pow(k, 1.5) * std::sqrt(30.0) * 250.0;
        const double vRdc = std::max(vc, vmin);
        ASSERT_NEAR(vRdc, a.vRdc, 0.005);
        ASSERT_EQ(vmin > vc, a.minimumGoverns);
        const double cot = a.cotMax;
        // The German annex caps the truss's z at max(d - c_v,l - 30 mm, d - 2
        // c_v,l) = 250 - 30 - 30 = 190 mm (c_v,l 3 cm, not given); the
        // recommended values keep the bending lever arm.
        const double z = a.leverArmCapped ? std::min(meridian.leverArm, 0.190) : meridian.leverArm;
        const double vRdmax = 1000.0 * z * a.nu1 * fcd * (cot + 1.0) / (1.0 + cot * cot);

        // Summary row of the base: 10 least and 10 largest forces, then the
        // check values (value rows of the design kind).
        const auto rows = viewer_rows(job / "TANKT000.RVW");
        ASSERT_FALSE(rows.empty());
        const std::vector<double> &c = rows.front();
        ASSERT_GE(c.size(), 46u);
        EXPECT_NEAR(c[20 + 15], meridian.steel, 0.005 * meridian.steel); // a_sb1u
        EXPECT_NEAR(c[20 + 16], hoop.steel, 0.005 * hoop.steel);         // a_sb2u
        EXPECT_NEAR(c[20 + 2], 10.05, 1e-9);                             // total 1u: the base reinforcement
        EXPECT_EQ(c[20 + 21], 0.0);                                      // no shear reinforcement
        EXPECT_NEAR(c[20 + 23], vEd, 0.005 * vEd);
        EXPECT_NEAR(c[20 + 24], vRdc, 0.005 * vRdc);
        EXPECT_NEAR(c[20 + 23] / c[20 + 24], vEd / vRdc, 0.005 * vEd / vRdc); // utilisation
        EXPECT_NEAR(c[20 + 25], vRdmax, 0.005 * vRdmax);

        // The detail text names the annex and shows its factors, f_cd, the
        // steel strain limit and the strut angle.
        const std::string detail = read_file(job / "TANKNWLB.DAD");
        const size_t check = detail.find("Nachweis 1:  Biegung und Querkraft");
        ASSERT_NE(check, std::string::npos);
        EXPECT_NE(detail.find("   EN 1992-1-1 (EC 2, Hochbau, 1.11)\n   " + std::string(a.protocol) + "\n", check),
                  std::string::npos);
        EXPECT_NE(detail.find("\xC0\xCE\\c\xCEr = 1.50,  \xC0\xCE\\s\xCEr = 1.15", check), std::string::npos);
        EXPECT_NEAR(number_after(detail, "Beton f\xCE\\cd\xCEr = ", check), fcd, 0.05);
        EXPECT_NEAR(number_after(detail, "\xBE\xCE\\s1u\xCEr = ", check), a.epsUd, 0.005);
        const double theta = std::atan(1.0 / cot) * 180.0 / std::acos(-1.0);
        EXPECT_NEAR(number_after(detail, ",  \xCA = ", detail.find("Querkraftbemessung:", check)), theta, 0.05);
        EXPECT_EQ(detail.find("min v\xCE\\Rdct\xCEr\n", check) != std::string::npos, a.minimumGoverns);
    }
}

// examples/tankec with a concrete of the user's values set up as
// docs/input.md says: code 34 at integer 37, f_ck 30 MN/m2 at real 58 and
// the density 2200 kg/m3 at real 49, nothing else (E_c, f_ctm, n and the
// strains eps_c2, eps_cu2 left 0, taken from f_ck by EN 1992-1-1 Table 3.1:
// -2 and -3.5 per mille, n = 2). It designs as C30/37 does: the bending
// reinforcement at the base within 0.5 % of the hand value of the README
// (a_sb1u 3.012, a_sb2u 0.5955 cm2/m: parabola-rectangle of C30/37, f_cd =
// 20 MN/m2, eps_ud 22.5 per mille) and of the same job with the built-in
// class (code 10), STAT 1 and no warning.
TEST_F(DesignRun, AUserConcreteOfStrengthAndDensityDesignsAsItsClass)
{
    const double nu = 0.2, beta = std::pow(3.0 * (1.0 - nu * nu), 0.25) / std::sqrt(5.0 * 0.30);
    const double mEd = 1.5 * (1.0 - 1.0 / (beta * 6.0)) * 10.0 * 5.0 * 6.0 * 0.30 / std::sqrt(12.0 * (1.0 - nu * nu));
    const HandBending meridian = ec2_bending(mEd, 20.0, 22.5, 0.25);
    const HandBending hoop = ec2_bending(nu * mEd, 20.0, 22.5, 0.25);
    ASSERT_NEAR(meridian.steel, 3.012, 0.0005);
    ASSERT_NEAR(hoop.steel, 0.5955, 0.0005);
    std::vector<std::vector<double>> summary;
    for (const bool user : {false, true}) {
        SCOPED_TRACE(user ? "code 34, f_ck 30, density 2200" : "code 10, C30/37");
        const fs::path job = dir / (user ? "user" : "class");
        fs::create_directories(job);
        for (const auto &f : fs::directory_iterator(fs::path(NOXA_SOURCE_DIR) / "examples" / "tankec"))
            if (f.path().extension() != ".md")
                fs::copy_file(f.path(), job / f.path().filename());
        if (user) {
            std::string text = read_file(job / "TANKXXNX.EIN");
            ASSERT_TRUE(walljob::set_member_value(text, 0, 37, "34"));    // concrete of the user's values
            ASSERT_TRUE(walljob::set_member_value(text, 1, 58, "30"));    // f_ck
            ASSERT_TRUE(walljob::set_member_value(text, 1, 49, "2200"));  // density
            write_file(job / "TANKXXNX.EIN", text);
        }
        ASSERT_EQ(run_in(job, NOXA_EXE, {"TANK"}), 0) << read_file(job / "out.txt");
        EXPECT_EQ(read_file(job / "TANK.RTI"), "STAT 1\nHIST Berechnung durchgef\x81hrt\n") << read_file(job / "out.txt");
        const auto rows = viewer_rows(job / "TANKT000.RVW");
        ASSERT_FALSE(rows.empty());
        ASSERT_GE(rows.front().size(), 46u);
        EXPECT_NEAR(rows.front()[20 + 15], meridian.steel, 0.005 * meridian.steel);  // a_sb1u
        EXPECT_NEAR(rows.front()[20 + 16], hoop.steel, 0.005 * hoop.steel);          // a_sb2u
        summary.push_back(rows.front());
    }
    ASSERT_EQ(summary.size(), 2u);
    EXPECT_NEAR(summary[1][20 + 15], summary[0][20 + 15], 0.005 * summary[0][20 + 15]);
    EXPECT_NEAR(summary[1][20 + 16], summary[0][20 + 16], 0.005 * summary[0][20 + 16]);
}

namespace {

// Positions named by the tables of the member blocks in docs/input.md: the
// first column of the tables read alike by every family, the family's column
// of the tables by family (DIN 1045-1 the second, EN 1992 the third), the
// first column of the steel table.
struct DocumentedPositions {
    std::set<int> steel, ints[2], reals[2]; // [0] DIN 1045-1, [1] EN 1992
};

std::set<int> numbers_of(const std::string& cell)
{
    std::set<int> out;
    std::string digits;
    for (char ch : cell + " ") {
        if (std::isdigit(static_cast<unsigned char>(ch))) {
            digits += ch;
        } else {
            if (!digits.empty())
                out.insert(std::atoi(digits.c_str()));
            digits.clear();
        }
    }
    return out;
}

DocumentedPositions documented_positions()
{
    std::istringstream in(read_file(fs::path(NOXA_SOURCE_DIR) / "docs/input.md"));
    DocumentedPositions d;
    // The sets each column of the current table fills: column 1 of the
    // common tables goes to both families.
    std::vector<std::pair<int, std::set<int>*>> targets;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("#### Design kind 1", 0) == 0)
            targets = {{1, &d.steel}};
        else if (line.rfind("Whole numbers read at the same position", 0) == 0)
            targets = {{1, &d.ints[0]}, {1, &d.ints[1]}};
        else if (line.rfind("Whole numbers by family", 0) == 0)
            targets = {{2, &d.ints[0]}, {3, &d.ints[1]}};
        else if (line.rfind("Reals read at the same position", 0) == 0)
            targets = {{1, &d.reals[0]}, {1, &d.reals[1]}};
        else if (line.rfind("Reals by family", 0) == 0)
            targets = {{2, &d.reals[0]}, {3, &d.reals[1]}};
        else if (line.rfind("####", 0) == 0 || line.rfind("###", 0) == 0)
            targets.clear();
        if (targets.empty() || line.rfind("| ", 0) != 0 || line.rfind("| ---", 0) == 0 || line.find("position |") != std::string::npos)
            continue;
        std::vector<std::string> cells;
        std::istringstream l(line);
        for (std::string c; std::getline(l, c, '|');)
            cells.push_back(c);
        for (const auto& [column, target] : targets)
            if (cells.size() > size_t(column))
                for (int n : numbers_of(cells[size_t(column)]))
                    target->insert(n);
    }
    return d;
}

} // namespace

// Every value that a design sample sets to non-zero in its member block has a
// row in the tables of docs/input.md, at the position of the norm family its
// checks belong to.
TEST(DesignReference, EveryFieldTheSamplesSetIsDocumented)
{
    const DocumentedPositions d = documented_positions();
    for (int family = 0; family < 2; ++family) {
        ASSERT_FALSE(d.ints[family].empty());
        ASSERT_FALSE(d.reals[family].empty());
    }
    ASSERT_FALSE(d.steel.empty());
    // Family 0: DIN 1045-1 checks, 1: EN 1992 checks (and the steel sample,
    // whose block is read by its own table).
    const std::pair<const char*, int> samples[] = {{"tankrc/TANKXXNX.EIN", 0}, {"tankmin/TANKXXNX.EIN", 0},
                                                   {"hopper/HOPPXXNX.EIN", 1}, {"tankec/TANKXXNX.EIN", 1},
                                                   {"tankde/TANKXXNX.EIN", 1}};
    for (const auto& [sample, family] : samples) {
        std::istringstream in(read_file(fs::path(NOXA_SOURCE_DIR) / "examples" / sample));
        std::string line;
        while (std::getline(in, line) && line != "BEAMBEM_PROPS") {
        }
        int members = 0;
        in >> members;
        ASSERT_EQ(members, 1) << sample;
        int number = 0, v2 = 0, v3 = 0, kind = 0, m = 0, k = 0;
        double reals[7];
        in >> number >> v2 >> v3 >> kind;
        for (double& r : reals)
            in >> r;
        in >> m >> k;
        ASSERT_TRUE(in) << sample;
        for (int p = 0; p < m + k; ++p) {
            double v = 0.0;
            in >> v;
            ASSERT_TRUE(in) << sample;
            if (v == 0.0)
                continue;
            const std::set<int>& named = kind == 1 ? d.steel : p < m ? d.ints[family] : d.reals[family];
            // docs/input.md counts the positions from 1, as the messages do.
            const int position = (p < m ? p : p - m) + 1;
            EXPECT_TRUE(named.count(position)) << sample << ": " << (p < m ? "integer" : "real") << " position "
                                               << position;
        }
        // The family the list gives is the family of the sample's checks.
        while (std::getline(in, line) && line != "#NACHWEISE") {
        }
        int checkNumber = 0, type = 0;
        in >> checkNumber >> type;
        ASSERT_TRUE(in) << sample;
        if (kind == 2) {
            EXPECT_EQ(type >= 41 && type <= 45, family == 1) << sample << ": check type " << type;
        }
    }
}

TEST_F(DesignRun, SampleRcTankDesignsTheBaseAgainstTheHandValues)
{
    // examples/tankrc: the wall as a reinforced-concrete shell of DIN 1045-1
    // (C30/37, h 30 cm, axis distances 5 cm, base 3.93 cm²/m in every layer)
    // with bending and shear under 1.5 times the water load. The hand values
    // are derived in the sample's README.
    fs::copy_file(fs::path(NOXA_SOURCE_DIR) / "examples/tankrc/TANKXXNX.EIN", dir / "TANKXXNX.EIN");
    ASSERT_EQ(run_in(dir, NOXA_EXE, {"TANK"}), 0) << read_file(dir / "out.txt");
    EXPECT_EQ(read_file(dir / "TANK.RTI"), "STAT 1\nHIST Berechnung durchgef\x81hrt\n");
    const std::string detail = read_file(dir / "TANKNWLB.DAD");
    const size_t base = detail.find("Detailnachweispunkt 1:  Stab 1 bei s = 0.00 m");
    const size_t mid = detail.find("Detailnachweispunkt 2:  Stab 1 bei s = 3.00 m");
    ASSERT_NE(base, std::string::npos);
    ASSERT_NE(mid, std::string::npos);
    // The echo of the three checks at the base, in their order.
    const size_t bending = detail.find("Nachweis 1:  Biegung und Querkraft", base);
    const size_t stresses = detail.find("Nachweis 2:  Spannungen", base);
    const size_t cracks = detail.find("Nachweis 3:  Rissbreite", base);
    ASSERT_LT(bending, stresses);
    ASSERT_LT(stresses, cracks);
    ASSERT_LT(cracks, mid);
    EXPECT_NE(detail.find("   DIN 1045-1 (8.08)\n", bending), std::string::npos);
    EXPECT_NE(detail.find("Der Mindestwert von V\xCE\\Rdct\xCEr soll eingehalten werden.", bending), std::string::npos);
    EXPECT_LT(detail.find("Rissbreite 0.15 mm\n", cracks), mid);
    EXPECT_LT(detail.find("Grenzdurchmesser d\xCE\\sr1o\xCEr = 12 mm", cracks), mid);
    EXPECT_LT(detail.find("linear mit", cracks), mid);

    // Bending: M_Ed = 1.5 * 22.36 kNm/m stretches the inner (bottom) face;
    // 3.00 cm²/m by hand, the total stays at the base reinforcement 3.93.
    const double mEd = 1.5 * 22.36;
    EXPECT_NEAR(number_after(detail, "m\xCE\\lEd\xCEr = ", bending), mEd, 0.01 * mEd);
    const double as = number_after(detail, "a\xCE\\sb1u\xCEr = ", bending);
    EXPECT_NEAR(as, 3.00, 0.03 * 3.00);
    EXPECT_NEAR(number_after(detail, "a\xCE\\sb1o\xCEr = ", bending), 0.0, 1e-9);
    const size_t summary = detail.find("Zusammenfassung:", bending);
    ASSERT_LT(summary, stresses);
    EXPECT_NEAR(number_after(detail, "a\xCE\\s1u\xCEr = ", summary), 3.93, 0.005);
    // Shear: v_Ed = 1.5 * gamma R t (2 beta h - 1) / sqrt(12 (1 - nu^2)) and
    // the minimum v_Rd,ct = 0.035 kappa^1.5 sqrt(f_ck) d, kappa = 1 + sqrt(200/250).
    const double beta = std::pow(3.0 * (1.0 - 0.04), 0.25) / std::sqrt(5.0 * 0.30);
    const double vEd = 1.5 * 10.0 * 5.0 * 0.30 * (2.0 * beta * 6.0 - 1.0) / std::sqrt(12.0 * (1.0 - 0.04));
    ASSERT_NEAR(vEd, 78.0, 0.05);
    const size_t shear = detail.find("Querkraftbemessung:", bending);
    ASSERT_LT(shear, stresses);
    EXPECT_NEAR(number_after(detail, "v\xCE\\Ed\xCEr = ", shear), vEd, 0.03 * vEd);
    const double kappa = 1.0 + std::sqrt(200.0 / 250.0);
    const double vRdct = 0.035 * std::pow(kappa, 1.5) * std::sqrt(30.0) * 250.0;
    ASSERT_NEAR(vRdct, 125.0, 0.1);
    EXPECT_NEAR(number_after(detail, "v\xCE\\Rdct\xCEr = ", shear), vRdct, 0.005 * vRdct);
    EXPECT_NEAR(number_after(detail, "a\xCE\\sq\xCEr = ", shear), 0.0, 1e-9);

    // At z = 3 m the hoop force 1.5 * 162.8 kN/m is carried by both hoop
    // layers at f_td = 525 / 1.15 = 456.5 MN/m²: 5.35 cm²/m together.
    const size_t midBending = detail.find("Nachweis 1:  Biegung und Querkraft", mid);
    ASSERT_NE(midBending, std::string::npos);
    const double hoop = number_after(detail, "a\xCE\\sb2o\xCEr = ", midBending) +
                        number_after(detail, "a\xCE\\sb2u\xCEr = ", midBending);
    const double hand = 1.5 * 162.8 / (525.0 / 1.15 / 10.0);
    ASSERT_NEAR(hand, 5.35, 0.005);
    EXPECT_NEAR(hoop, hand, 0.02 * hand);

    // Stresses under the water load, cracked section with alpha_e =
    // E_s / E_cm = 200000 / 28309.4 and 3.93 cm²/m at both faces (d 25 cm,
    // d2 5 cm): the neutral axis from b x²/2 = alpha_e A (d - x) +
    // alpha_e A (d2 - x), then sigma = M z / I. No increase.
    const double alpha = 200000.0 / 28309.4, area = 3.93;
    const double sumA = alpha * 2.0 * area, moment = alpha * area * (25.0 + 5.0);
    const double x = (-sumA + std::sqrt(sumA * sumA + 2.0 * 100.0 * moment)) / 100.0;
    const double inertia = 100.0 * x * x * x / 3.0 + alpha * area * ((25.0 - x) * (25.0 - x) + (5.0 - x) * (5.0 - x));
    const double m = 2236.0;   // kNcm/m
    const double sigmaS = alpha * m / inertia * (25.0 - x) * 10.0, sigmaC = -m / inertia * x * 10.0;
    ASSERT_NEAR(sigmaS, 236.4, 0.05);
    ASSERT_NEAR(sigmaC, -5.56, 0.005);
    const size_t stressRun = detail.find("Gebrauchsf\x84higkeitsnachweis:", stresses);
    ASSERT_LT(stressRun, cracks);
    EXPECT_NEAR(number_after(detail, "\xCC\xCE\\s01u\xCEr = ", stressRun), sigmaS, 0.01 * sigmaS);
    // The outer layer lies 1.44 cm below the neutral axis: +15.8 MN/m².
    const double sigmaOuter = alpha * m / inertia * (5.0 - x) * 10.0;
    ASSERT_NEAR(sigmaOuter, 15.84, 0.005);
    EXPECT_NEAR(number_after(detail, "\xCC\xCE\\s01o\xCEr = ", stressRun), sigmaOuter, 0.01 * sigmaOuter);
    EXPECT_NEAR(number_after(detail, "\xCC\xCE\\c01\xCEr = ", stressRun), sigmaC, 0.01 * -sigmaC);
    // The report of the item byte for byte: the input, the stresses of both
    // directions. The hoop direction carries m_m = nu m_l = 0.2 m_l at the
    // clamped base on the same section, so its stresses are 0.2 times those
    // of the meridian.
    const ReportShape stressReport =
        shape_of(text_between(detail, stressRun - 4, "  \xCE" "bZusammenfassung:"));
    EXPECT_EQ(stressReport.text,
              "  \xCE" "bGebrauchsf\x84higkeitsnachweis:\xCEr\n"
              "  \xCE" "bEingangsbewehrung in cm\xCE/2\xCEr\xCE" "b/m:\xCEr\n"
              "   a\xCE\\s01o\xCEr = #,  a\xCE\\s01u\xCEr = #,  a\xCE\\s02o\xCEr = #,  a\xCE\\s02u\xCEr = #\n"
              "  \xCE" "bMaximale Stahlzugspannungen, minimale Betondruckspannungen in MN/m\xCE/2\xCEr:\xCEr\n"
              "   aus Eingangsbew.:    \xCC\xCE\\s01o\xCEr = #,  \xCC\xCE\\s01u\xCEr = #,  \xCC\xCE\\c01\xCEr = #,\n"
              "                        \xCC\xCE\\s02o\xCEr = #,  \xCC\xCE\\s02u\xCEr = #,  \xCC\xCE\\c02\xCEr = #,\n");
    expect_numbers(stressReport.numbers,
                   {area, area, area, area, sigmaOuter, sigmaS, sigmaC, 0.2 * sigmaOuter, 0.2 * sigmaS, 0.2 * sigmaC},
                   0.01);
    const size_t stressSummary = detail.find("Zusammenfassung:", stressRun);
    EXPECT_NEAR(number_after(detail, "a\xCE\\s1u\xCEr = ", stressSummary), 3.93, 0.005);
    EXPECT_EQ(detail.find("Bewehrungszuwachs", stressRun), detail.find("Bewehrungszuwachs", cracks));

    // Crack width: the steel stress limit 208.4 MN/m² of w_k 0.15 mm with
    // phi 12 needs 4.48 cm²/m at the inner face; the increase stops within
    // one step of it, with a bar diameter of at least the given 12 mm.
    const size_t crackRun = detail.find("Gebrauchsf\x84higkeitsnachweis:", cracks);
    ASSERT_LT(crackRun, mid);
    const double crackTotal = number_after(detail, "a\xCE\\s1u\xCEr = ", detail.find("Zusammenfassung:", crackRun));
    EXPECT_GE(crackTotal, 4.48);
    EXPECT_LE(crackTotal, 4.59);
    const double diameter = number_after(detail, "d\xCE\\sr1u\xCEr = ", detail.find("Grenzdurchmesser in mm:", crackRun));
    EXPECT_GE(diameter, 12.0);
    // By hand at that total (inner face; the outer face keeps 3.93): sigma_s
    // of the cracked section; the tension area of the plate strip
    // min(2.5 d_1, h_t / 2) b = min(12.5, 7.5) 100 = 750 cm² (h_t = h - h/2);
    // rho = max(A_s / A_ct, f_ct,eff / sigma_s) with f_ct,eff = f_ctm =
    // 0.3 f_ck^(2/3) (k_z,t0 1.0); delta sigma = max(sigma_s - 0.4 f_ct,eff
    // (1 / rho + alpha_e), 0.6 sigma_s); phi_lim = 3.6 E_s w rho / delta sigma.
    const double sumA2 = alpha * (crackTotal + area), moment2 = alpha * (crackTotal * 25.0 + area * 5.0);
    const double x2 = (-sumA2 + std::sqrt(sumA2 * sumA2 + 2.0 * 100.0 * moment2)) / 100.0;
    const double inertia2 =
        100.0 * x2 * x2 * x2 / 3.0 + alpha * (crackTotal * (25.0 - x2) * (25.0 - x2) + area * (5.0 - x2) * (5.0 - x2));
    const double sigmaCrack = alpha * m / inertia2 * (25.0 - x2) * 10.0;
    const double fct = 0.3 * std::pow(30.0, 2.0 / 3.0);
    const double rho = std::max(crackTotal / 750.0, fct / sigmaCrack);
    const double delta = std::max(sigmaCrack - 0.4 * fct * (1.0 / rho + alpha), 0.6 * sigmaCrack);
    const double phiLim = 3.6 * 200000.0 * 0.15 * rho / delta;
    EXPECT_NEAR(number_after(detail, "\xCC\xCE\\r1u\xCEr = ", crackRun), sigmaCrack, 0.01 * sigmaCrack);
    EXPECT_NEAR(diameter, phiLim, 0.01 * phiLim);
    // The report of the item byte for byte: input, steel stresses and limit
    // diameters under the increased reinforcement, increase and totals. The
    // hoop layers keep 3.93 under 0.2 times the meridional moment; every
    // layer but the inner meridional one lies far below its stress limit, so
    // its diameter value stands at the upper bound 60 mm.
    const ReportShape crackReport = shape_of(text_between(detail, crackRun - 4, "  \xCE" "bZusammenfassung:"));
    EXPECT_EQ(crackReport.text,
              "  \xCE" "bGebrauchsf\x84higkeitsnachweis:\xCEr\n"
              "  \xCE" "bEingangsbewehrung in cm\xCE/2\xCEr\xCE" "b/m:\xCEr\n"
              "   a\xCE\\s01o\xCEr = #,  a\xCE\\s01u\xCEr = #,  a\xCE\\s02o\xCEr = #,  a\xCE\\s02u\xCEr = #\n"
              "  \xCE" "bMaximale Stahlspannungen in MN/m\xCE/2\xCEr:\xCEr\n"
              "   infolge a\xCE\\sr\xCEr:  \xCC\xCE\\r1o\xCEr = #,  \xCC\xCE\\r1u\xCEr = #,  \xCC\xCE\\r2o\xCEr = #,  "
              "\xCC\xCE\\r2u\xCEr = #\n"
              "  \xCE" "bGrenzdurchmesser in mm:\xCEr\n"
              "   infolge a\xCE\\sr\xCEr:  d\xCE\\sr1o\xCEr = # > 12,  d\xCE\\sr1u\xCEr = # > 12,  "
              "d\xCE\\sr2o\xCEr = # > 12,  d\xCE\\sr2u\xCEr = # > 12\n"
              "  \xCE" "bBewehrungszuwachs in cm\xCE/2\xCEr\xCE" "b/m:\xCEr\n"
              "   \xA3" "a\xCE\\sr1o\xCEr = #,  \xA3" "a\xCE\\sr1u\xCEr = #,  \xA3" "a\xCE\\sr2o\xCEr = #,  "
              "\xA3" "a\xCE\\sr2u\xCEr = #\n"
              "  \xCE" "bBewehrung in cm\xCE/2\xCEr\xCE" "b/m:\xCEr\n"
              "   a\xCE\\sr1o\xCEr = #,  a\xCE\\sr1u\xCEr = #,  a\xCE\\sr2o\xCEr = #,  a\xCE\\sr2u\xCEr = #\n");
    const double outerCrack = alpha * m / inertia2 * (5.0 - x2) * 10.0;
    expect_numbers(crackReport.numbers,
                   {area, area, area, area, outerCrack, sigmaCrack, 0.2 * sigmaOuter, 0.2 * sigmaS, 60.0, phiLim, 60.0,
                    60.0, 0.0, crackTotal - area, 0.0, 0.0, area, crackTotal, area, area},
                   0.01);
    // The echo states the age factors the check used.
    EXPECT_LT(detail.find("k\xCE\\z,t\xCEr = 1.00 (Zwang), k\xCE\\z,t0\xCEr = 1.00 (Last)\n", cracks), mid);
}

// Cracked section of the tank wall (b 100 cm, h 30 cm, layers at depths 25
// and 5 cm, alpha_e = E_s / E_cm = 200000 / 28309.4, concrete linear, no
// tension) under the moment m (kNcm/m): the steel stresses of the inner and
// the outer layer (MN/m²).
struct WallStresses {
    double inner, outer;
};

WallStresses wall_stresses(double innerArea, double outerArea, double m)
{
    const double alpha = 200000.0 / 28309.4;
    const double sumA = alpha * (innerArea + outerArea), moment = alpha * (innerArea * 25.0 + outerArea * 5.0);
    const double x = (-sumA + std::sqrt(sumA * sumA + 2.0 * 100.0 * moment)) / 100.0;
    const double inertia = 100.0 * x * x * x / 3.0 +
                           alpha * (innerArea * (25.0 - x) * (25.0 - x) + outerArea * (5.0 - x) * (5.0 - x));
    return {alpha * m / inertia * (25.0 - x) * 10.0, alpha * m / inertia * (5.0 - x) * 10.0};
}

TEST_F(DesignRun, WallUnderMeridianCompressionNeedsNoShearReinforcement)
{
    // examples/tankrc made a wall of h 25 cm, C25/30 (choice 9), axis
    // distances 6 cm (d = 19 cm), that carries besides the water a line load
    // of 600 kN/m on its top edge: n = 1.5 x -600 = -900 kN/m along the
    // meridian, the direction of its shear force, and hoop tension from the
    // water. Check 31 (DIN 1045-1:2008, lever arm z = 0.9 d, V_Rd,ct minimum)
    // at nine points from the base to the top. No layer is in tension along
    // the meridian (at the base only the base reinforcement counts): v_min
    // governs with sigma_cd = -900 / 250 = -3.6 MN/m² and kappa = 2,
    // v_Rd,ct = [0.0525 / 1.5 x 2^1.5 x sqrt(25) + 0.12 x 3.6] x 190
    //         = (0.4950 + 0.432) x 190 = 176.1 kN/m,
    // above v_Ed everywhere (102.6 kN/m at the base), so no links.
    std::string job = read_file(fs::path(NOXA_SOURCE_DIR) / "examples/tankrc/TANKXXNX.EIN");
    auto replace = [&job](const std::string& from, const std::string& to) {
        const size_t at = job.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        job.replace(at, from.size(), to);
    };
    replace(" 1 2  0.30 0.30", " 1 2  0.25 0.25");
    replace("ABSC\n", "KNOT\n 2 1 -600.0 0.0 0.0 0.0\n -1\nABSC\n");
    replace(" 1 0 0 2  6.0 0.30 0.30", " 1 0 0 2  6.0 0.25 0.25");
    replace(" 0 0 0 0 0 10 2 2 1 1 0 1 3 -1", " 0 0 0 0 0 9 2 2 1 1 0 1 3 -1");
    replace("\n 5 5 5 5 0 3.93", "\n 6 6 6 6 0 3.93");
    replace(" 2\n 1 0.0\n 1 3.0\n", " 9\n 1 0.0\n 1 0.5\n 1 1.0\n 1 1.5\n 1 2.0\n 1 3.0\n 1 4.0\n 1 5.0\n 1 6.0\n");
    replace(" 1 0 0 0 2 0 0\n", " 1 0 1 0 2 0 0\n");
    ASSERT_FALSE(HasFatalFailure());
    write_file(dir / "TANKXXNX.EIN", job);
    ASSERT_EQ(run_in(dir, NOXA_EXE, {"TANK"}), 0) << read_file(dir / "out.txt");
    EXPECT_EQ(read_file(dir / "TANK.RTI"), "STAT 1\nHIST Berechnung durchgef\x81hrt\n");
    const std::string detail = read_file(dir / "TANKNWLB.DAD");
    EXPECT_NE(detail.find("Material: C25/30"), std::string::npos);
    const double v = (0.035 * std::pow(2.0, 1.5) * std::sqrt(25.0) + 0.12 * 3.6) * 190.0;
    ASSERT_NEAR(v, 176.1, 0.05);
    for (int p = 1; p <= 9; ++p) {
        SCOPED_TRACE(p);
        const size_t at = detail.find("Detailnachweispunkt " + std::to_string(p) + ":");
        ASSERT_NE(at, std::string::npos);
        const size_t shear = detail.find("Querkraftbemessung:", at);
        ASSERT_NE(shear, std::string::npos);
        EXPECT_GE(number_after(detail, "v\xCE\\Rdct\xCEr = ", shear), 176.0);
        EXPECT_NEAR(number_after(detail, "v\xCE\\Rdct\xCEr = ", shear), v, 0.05);
        EXPECT_NEAR(number_after(detail, "a\xCE\\sq\xCEr = ", shear), 0.0, 1e-9);
    }
}

TEST_F(DesignRun, SampleRcTankWithAFatigueCheckReportsTheSteelRanges)
{
    // examples/tankrc with a fourth check: fatigue of the reinforcement
    // (DIN 1045-1, delta sigma_Rsk 175 MN/m², gamma_s,fat 1.15, linear law)
    // between the water load and a quarter of it (both factors 0.5).
    std::string job = read_file(fs::path(NOXA_SOURCE_DIR) / "examples/tankrc/TANKXXNX.EIN");
    // Fatigue switched on (integer 22) with its stress range (real 18).
    const std::string ints = " 0 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 10 2 2 1 1 0 1 3 -1";
    const std::string reals = " 5 5 5 5 0 3.93 3.93 3.93 3.93 0 0 0 0 0 0 0 0 0 0 18";
    const size_t atInts = job.find(ints), atReals = job.find(reals);
    ASSERT_NE(atInts, std::string::npos);
    ASSERT_NE(atReals, std::string::npos);
    job.replace(atInts, ints.size(), " 0 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 10 2 2 1 1 1 1 3 -1");
    job.replace(job.find(reals), reals.size(), " 5 5 5 5 0 3.93 3.93 3.93 3.93 0 0 0 0 0 0 0 0 0 175 18");
    const std::string end = "\n 0\n2DETAILPOINTS";
    const size_t atEnd = job.find(end);
    ASSERT_NE(atEnd, std::string::npos);
    job.insert(atEnd,
               "\n 4\n 33 0 2 1 'Erm\x81" "dung' 0\n 1.0 1.0 1.5 1.15 1.3 1.0 1.5 1.15 1.5 1.15\n 0 1 0 2 0 0 0\n"
               " 1 0 1 'Wasser' 0\n 1 1.0 1.0\n 2 0 1 'Viertel' 0\n 1 0.5 0.5\n 1 -1");
    write_file(dir / "TANKXXNX.EIN", job);
    fs::copy_file(fs::path(NOXA_SOURCE_DIR) / "examples/tankrc/PREFIX", dir / "PREFIX");
    ASSERT_EQ(run_in(dir, NOXA_EXE, {"TANK"}), 0) << read_file(dir / "out.txt");
    EXPECT_EQ(read_file(dir / "TANK.RTI"), "STAT 1\nHIST Berechnung durchgef\x81hrt\n");
    const std::string detail = read_file(dir / "TANKNWLB.DAD");
    const size_t check = detail.find("Nachweis 4:  Erm\x81" "dung");
    const size_t mid = detail.find("Detailnachweispunkt 2:");
    ASSERT_LT(check, mid);
    const size_t run = detail.find("  \xCE" "bTrag", check);
    ASSERT_LT(run, mid);
    const ReportShape report = shape_of(text_between(detail, run, "  \xCE" "bLastkollektiv 2:"));
    EXPECT_EQ(report.text,
              "  \xCE" "bTragf\x84higkeitsnachweis:\xCEr\n"
              "   Materialsicherheitsbeiwerte:  \xC0\xCE\\c,fat\xCEr = #,  \xC0\xCE\\s,fat\xCEr = #\n"
              "  \xCE" "bEingangsbewehrung in cm\xCE/2\xCEr\xCE" "b/m:\xCEr\n"
              "   a\xCE\\s01o\xCEr = #,  a\xCE\\s01u\xCEr = #,  a\xCE\\s02o\xCEr = #,  a\xCE\\s02u\xCEr = #\n"
              "  \xCE" "bErm\x81" "dungsnachweis f\x81r die Bewehrung:\xCEr\n"
              "   Materialgrenzwert: \xA3\xCC\xCE\\s,fat\xCEr = # MN/m\xCE/2\xCEr\n"
              "  \xCE" "bMaximale Stahlspannungsdifferenz (Bewehrungsrichtung 1) in MN/m\xCE/2\xCEr\xCE" "b:\xCEr\n"
              "   aus Eingangsbew.:    \xA3\xCC\xCE\\0o\xCEr = # - # = #,  \xA3\xCC\xCE\\0u\xCEr = # - # = #\n"
              "   aus erf. Bewehrung:  \xA3\xCC\xCE\\o\xCEr = # - # = #,  \xA3\xCC\xCE\\u\xCEr = # - # = #\n"
              "  \xCE" "bMaximale Stahlspannungsdifferenz (Bewehrungsrichtung 2) in MN/m\xCE/2\xCEr\xCE" "b:\xCEr\n"
              "   aus Eingangsbew.:    \xA3\xCC\xCE\\0o\xCEr = # - # = #,  \xA3\xCC\xCE\\0u\xCEr = # - # = #\n"
              "   aus erf. Bewehrung:  \xA3\xCC\xCE\\o\xCEr = # - # = #,  \xA3\xCC\xCE\\u\xCEr = # - # = #\n"
              "  \xCE" "bBewehrungszuwachs cm\xCE/2\xCEr\xCE" "b/m:\xCEr\n"
              "   \xA3" "a\xCE\\ss1o\xCEr = #,  \xA3" "a\xCE\\ss1u\xCEr = #,  \xA3" "a\xCE\\ss2o\xCEr = #,  "
              "\xA3" "a\xCE\\ss2u\xCEr = #\n"
              "  \xCE" "bBewehrung in cm\xCE/2\xCEr\xCE" "b/m:\xCEr\n"
              "   a\xCE\\ss1o\xCEr = #,  a\xCE\\ss1u\xCEr = #,  a\xCE\\ss2o\xCEr = #,  a\xCE\\ss2u\xCEr = #\n");
    ASSERT_EQ(report.numbers.size(), 39u);

    // By hand: the limit 175 / 1.15 = 152.17 MN/m²; the stresses of the
    // quarter load are a quarter of the full ones (linear section), so the
    // range is 0.75 sigma_max. With the base 3.93 the inner range 177.3
    // exceeds the limit; the inner layer needs the area whose range is the
    // limit (bisection on the cracked section), and the increase stops at
    // most one step (10 %) above it.
    const double m = 2236.0, area = 3.93, limit = 175.0 / 1.15;
    const WallStresses base = wall_stresses(area, area, m);
    double lo = area, hi = 10.0;
    for (int k = 0; k < 60; ++k) {
        const double mid = 0.5 * (lo + hi);
        (0.75 * wall_stresses(mid, area, m).inner > limit ? lo : hi) = mid;
    }
    const double total = report.numbers[36];
    EXPECT_GE(total, hi - 0.005);
    EXPECT_LE(total, 1.1 * hi);
    const WallStresses raised = wall_stresses(total, area, m);
    auto range = [](double s) { return std::vector<double>{s, 0.25 * s, 0.75 * s}; };
    std::vector<double> hand = {1.5, 1.15, area, area, area, area, limit};
    for (double s : {base.outer, base.inner, raised.outer, raised.inner, 0.2 * base.outer, 0.2 * base.inner,
                     0.2 * base.outer, 0.2 * base.inner})
        for (double v : range(s)) hand.push_back(v);
    for (double v : {0.0, total - area, 0.0, 0.0, area, total, area, area}) hand.push_back(v);
    expect_numbers(report.numbers, hand, 0.01);
}

} // namespace
