// System extract, load-case extracts, viewer files and member stations,
// written from a small system set up directly in the work array, the work
// file and the design data, and read back byte by byte. Expected values are
// worked out by hand from the layouts (header words, offsets, record columns,
// E13.5 fields).
#include "analysis/bemdat.h"
#include "analysis/datnm1.h"
#include "analysis/element.h"
#include "analysis/extract.h"
#include "analysis/fehle1.h"
#include "analysis/filehnd.h"
#include "analysis/hio.h"
#include "analysis/j0050.h"
#include "analysis/progdr.h"
#include "analysis/qvdst.h"
#include "analysis/qvvor.h"
#include "analysis/qvxtr.h"
#include "analysis/recfile.h"
#include "analysis/rvwfile.h"
#include "analysis/fortio.h"
#include "analysis/sysxtr.h"
#include "analysis/xtrcore.h"
#include "design/designbridge.h"
#include "design/designdata.h"
#include "design/nwpunkt.h"
#include "frame_testutil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

using frametest::read_file;
using frametest::write_file;

namespace {

constexpr double kPi = 3.14159265358979323846;

int32_t i32_at(const std::string &b, size_t off)
{
    int32_t v = 0;
    if (off + 4 <= b.size())
        std::memcpy(&v, b.data() + off, 4);
    return v;
}
float f32_at(const std::string &b, size_t off)
{
    float v = 0;
    if (off + 4 <= b.size())
        std::memcpy(&v, b.data() + off, 4);
    return v;
}
double f64_at(const std::string &b, size_t off)
{
    double v = 0;
    if (off + 8 <= b.size())
        std::memcpy(&v, b.data() + off, 8);
    return v;
}

std::vector<std::string> lines_of(const std::string &text)
{
    std::vector<std::string> out;
    size_t a = 0;
    while (a < text.size()) {
        size_t e = text.find('\n', a);
        if (e == std::string::npos)
            e = text.size();
        out.push_back(text.substr(a, e - a));
        a = e + 1;
    }
    return out;
}

struct TNode {
    int32_t number;
    double z, r;
    double sup[3];
};
struct TShell {
    int32_t number;
    const char *name;
    std::vector<int32_t> chain;   // node positions along the shell
};

// Section values and displacements of element e in load case lf: distinct
// per element, end and load case.
void element_results(double *w, int32_t e, int32_t lf)
{
    for (int j = 0; j < 6; ++j)
        w[kElDisplacement - 1 + j] = 0.001 * e + 0.0001 * j + 0.00001 * lf;
    for (int j = 0; j < 12; ++j)
        w[kElSectionA - 1 + j] = 100.0 * e + 10.0 * j + lf;
    w[kElSectionA - 1 + 5] = 0.0;
    w[kElSectionB - 1 + 5] = 0.0;
}

class Xtr : public frametest::ScratchDir {
protected:
    std::vector<double> wa;
    std::vector<TNode> nodes;
    std::vector<TShell> shells;
    int32_t nel = 0;

    void SetUp() override
    {
        ScratchDir::SetUp();
        GTEST_FLAG_SET(death_test_style, "fast");
        frametest::reset_files();
        Core_Reset();
        System_Tables_Reset();
        DATNM1_Reset();
        Reset_Design_Data_Store();
        Reset_Design_Bridge();
        frametest::start_run_header("XT01");
        int open = 99;
        FEHLE(open);
        frametest::use_work_array(wa, 20000);
        DATNM1_Set(1, 10, "XT01XX10", 8);
        IOUT(4) = IOUT(5) = IOUT(8) = 10;
        const int32_t f = 10, m = 2, mark = 0;
        H1131(f, m, mark);
        FELD(1) = 9;
        FELD(2) = 18;
        Lay_Out_Element_Window();  // FELD(8) = 211, IOUT(53) = 154
        FELD(30) = 300;
        FELD(25) = 500;
        FELD(28) = 700;
        FELD(24) = 900;
        GLOB(37) = 2400;
    }
    void TearDown() override
    {
        HIO_Reset();
        FileHandle_Reset();
        FEHLE_Reset();
        Free_Design_Point_Table();
        Reset_Design_Data_Store();
        Reset_Design_Bridge();
        Work_Array().base = nullptr;
        Core_Reset();
        ScratchDir::TearDown();
    }

    // Nodes renumbered in reverse order, so that every read goes through the
    // renumbering.
    int32_t renumbered(int32_t p) const { return int32_t(nodes.size()) - 1 - p; }

    // Writes the system: node table, numbers, renumbering, supports, shell
    // table and one element record per pair of chain nodes.
    void build(int32_t loadcases)
    {
        const int32_t nn = int32_t(nodes.size());
        FELD(41) = nn;
        GLOB(3) = 3 * nn;
        GLOB(15) = loadcases;
        GLOB(16) = int32_t(shells.size());
        GLOB(38) = GLOB(37) + nn;
        for (int32_t p = 0; p < nn; ++p) {
            WA_R(FELD(30) + 3 * p) = nodes[p].z;
            WA_R(FELD(30) + 3 * p + 1) = nodes[p].r;
            WA_I(GLOB(37) + p) = nodes[p].number;
            const int32_t k = renumbered(p);
            WA_I(GLOB(38) + p) = k;
            WA_I(GLOB(38) + nn + k) = p;
            for (int j = 0; j < 3; ++j)
                WA_R(FELD(25) + 3 * k + j) = nodes[p].sup[j];
        }
        nel = 0;
        for (size_t s = 1; s <= shells.size(); ++s) {
            const TShell &sh = shells[s - 1];
            WA_I(GLOB(37) - int32_t(s)) = sh.number;
            ShellEntry &t = System_Tables().shell[s];
            std::memset(t.name, ' ', sizeof t.name);
            std::memcpy(t.name, sh.name, std::strlen(sh.name));
            t.first_element = nel + 1;
            const TNode &s0 = nodes[sh.chain.front()], &s1 = nodes[sh.chain.back()];
            const double chord = std::hypot(s1.z - s0.z, s1.r - s0.r);
            for (size_t i = 0; i + 1 < sh.chain.size(); ++i) {
                ++nel;
                const TNode &a = nodes[sh.chain[i]], &b = nodes[sh.chain[i + 1]];
                double *w = WA_RP(FELD(1));
                std::fill(w, w + kElRecWords, 0.0);
                w[kElGeometry - 1] = a.z;
                w[kElGeometry] = a.r;
                w[kElGeometry + 1] = b.z;
                w[kElGeometry + 2] = b.r;
                w[kElDirLength - 1] = chord;
                w[kElLength - 1] = std::hypot(b.z - a.z, b.r - a.r);
                ElRec_Set_Int(w, kElIntNodeA, renumbered(sh.chain[i]));
                ElRec_Set_Int(w, kElIntNodeB, renumbered(sh.chain[i + 1]));
                w[kElBlock - 1 + kBlkKu - 1] = 1000.0;
                w[kElBlock - 1 + kBlkKw - 1] = 2000.0;
                element_results(w, nel, 1);
                const int32_t e = nel;
                ELWRIT(FELD(1), FELD(8), e);
            }
            t.last_element = nel;
        }
        FELD(42) = nel;
    }

    // The results of load case lf in the element records and the vectors.
    void results(int32_t lf)
    {
        for (int32_t e = 1; e <= nel; ++e) {
            ELREAD(FELD(1), FELD(8), e);
            element_results(WA_RP(FELD(1)), e, lf);
            ELWRIT(FELD(1), FELD(8), e);
        }
        const int32_t nn = int32_t(nodes.size());
        for (int32_t k = 0; k < nn; ++k)
            for (int j = 0; j < 3; ++j) {
                WA_R(FELD(28) + 3 * k + j) = 0.001 * (k + 1) + 0.0001 * j + 0.00001 * lf;
                WA_R(FELD(24) + 3 * k + j) = 10.0 * (k + 1) + j + lf;
            }
    }

    // Design sections: members (number, value 2, value 3, length), groups,
    // design points and load cases given as text bodies.
    static std::string member(int32_t number, int32_t v2, int32_t v3, double length)
    {
        char b[160];
        std::snprintf(b, sizeof b, " %d %d %d 0 %.4f 0.30 0.40 1.0 2.0 3.0 5.0\n 0 0\n", number, v2, v3, length);
        return b;
    }
    static std::string loadcases(const std::vector<int32_t> &numbers)
    {
        std::string t = "EINWIRK\n 1\n 1 1 0 0 'Last'\nLOADCASES\n " + std::to_string(numbers.size()) + "\n";
        for (size_t i = 0; i < numbers.size(); ++i)
            t += ' ' + std::to_string(numbers[i]) + " 0 1 0 'Lastfall " + std::to_string(i + 1) + "'\n";
        return t;
    }
    void design(const std::vector<std::string> &members, const std::string &groups = " 0\n",
                const std::string &points = "", const std::string &cases = loadcases({1}))
    {
        std::string t = "SCHLUSS \nPROG-ID\n x\n V2.00\nBEAMBEM_PROPS\n " + std::to_string(members.size()) + "\n";
        for (auto &m : members)
            t += m;
        t += "GROUPS\n" + groups;
        if (!points.empty())
            t += "NACHWEISPUNKTE\n" + points;
        t += cases + "#NACHWEISE\n 0\n";
        write_file(dir / "XT01XXNX.EIN", t);
        ASSERT_EQ(Read_Design_Data("XT01", 4), 1);
    }

    std::string file(const char *name) const { return read_file(dir / (std::string("XT01") + name)); }

    // Three shells of 4, 2 and 5 elements in a row along a cylinder of
    // radius 5 (elements of 1 m), members 1, 2, 3.
    void three_shells(const std::vector<int32_t> &cases)
    {
        for (int p = 0; p < 12; ++p)
            nodes.push_back({p + 1, double(p), 5.0, {0, 0, 0}});
        nodes[0].sup[0] = nodes[0].sup[1] = nodes[0].sup[2] = -1.0;
        shells = {{1, "Schale eins", {0, 1, 2, 3, 4}}, {2, "Schale zwei", {4, 5, 6}},
                  {3, "Schale drei", {6, 7, 8, 9, 10, 11}}};
        build(int32_t(cases.size()));
        design({member(1, 0, 0, 4.0), member(2, 0, 0, 2.0), member(3, 0, 0, 5.0)}, " 0\n", "", loadcases(cases));
    }
};

// ---- Layout of the load-case extracts -------------------------------------------------

TEST_F(Xtr, HeaderWordsAndIdTableAfterTwoLoadCases)
{
    three_shells({7, 3});
    SYSXTR();
    for (int32_t lf = 1; lf <= 2; ++lf) {
        results(lf);
        QVXTR(lf);
    }
    // 4 + 2 + 5 elements give 5 + 3 + 6 = 14 stations; 12 nodes.
    const std::string last = file("last.xtr");
    const int32_t want[6] = {2, 7, 14, 10, 140, 424};
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(i32_at(last, 4 * k), want[k]) << "word " << k + 1;
    EXPECT_EQ(i32_at(last, 24), 7);
    EXPECT_EQ(i32_at(last, 28), 3);
    ASSERT_EQ(last.size(), 424u + 2 * 8 * 140);
    // Block 1 at 424 + 8 * 140 = 1544: the start of element 1 in load case 2,
    // 1000 u_a = 1000 (0.001 + 0.00002); its second station is the end of
    // element 1: -1000 w_b = -1000 (0.001 + 0.0004 + 0.00002).
    EXPECT_NEAR(f64_at(last, 1544), 1.02, 1e-12);
    EXPECT_NEAR(f64_at(last, 1544 + 80 + 8), -1.42, 1e-12);
    // Block 0 still holds load case 1.
    EXPECT_NEAR(f64_at(last, 424), 1.01, 1e-12);

    const std::string klst = file("klst.xtr");
    const int32_t wantk[6] = {2, 7, 12, 6, 72, 424};
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(i32_at(klst, 4 * k), wantk[k]) << "word " << k + 1;
    EXPECT_EQ(i32_at(klst, 24), 7);
    EXPECT_EQ(i32_at(klst, 28), 3);
    EXPECT_EQ(klst.size(), 424u + 2 * 8 * 72);
}

TEST_F(Xtr, EmptyCombinationExtractsAreTheHeaderAlone)
{
    three_shells({1});
    SYSXTR();
    const std::string lkom = file("lkom.xtr"), klkm = file("klkm.xtr");
    ASSERT_EQ(lkom.size(), 24u);
    ASSERT_EQ(klkm.size(), 24u);
    const int32_t wl[6] = {0, 0, 14, 10, 140, 4024}, wk[6] = {0, 0, 12, 6, 72, 4024};
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(i32_at(lkom, 4 * k), wl[k]);
        EXPECT_EQ(i32_at(klkm, 4 * k), wk[k]);
    }
    // The load-case extracts are created empty too, with room for 100 ids.
    EXPECT_EQ(file("last.xtr").size(), 24u);
    EXPECT_EQ(i32_at(file("last.xtr"), 20), 424);
}

// More load cases than the 100 ids of the standard table: the table grows
// with the number of load cases and every block reads back.
TEST_F(Xtr, OneHundredTwentyLoadCasesAllReadBack)
{
    nodes = {{1, 0.0, 5.0, {-1, -1, -1}}, {2, 1.0, 5.0, {0, 0, 0}}, {3, 3.0, 5.0, {0, 0, 0}}};
    shells = {{1, "Wand", {0, 1, 2}}};
    std::vector<int32_t> cases;
    for (int i = 1; i <= 120; ++i)
        cases.push_back(i);
    build(120);
    design({member(1, 0, 0, 3.0)}, " 0\n", "", loadcases(cases));
    SYSXTR();
    for (int32_t lf = 1; lf <= 120; ++lf) {
        results(lf);
        QVXTR(lf);
    }
    ExtractReader last, klst;
    ASSERT_EQ(last.open((dir / "XT01last.xtr").string()), XTR_OK);
    ASSERT_EQ(klst.open((dir / "XT01klst.xtr").string()), XTR_OK);
    EXPECT_EQ(last.header().block0, 4 * (6 + 120));
    ASSERT_EQ(last.header().blocks, 120);
    ASSERT_EQ(klst.header().blocks, 120);
    EXPECT_EQ(last.header().max_id, 120);
    std::vector<double> b;
    for (int32_t i = 0; i < 120; ++i) {
        const int32_t lf = i + 1;
        EXPECT_EQ(last.ids()[i], lf);
        ASSERT_EQ(last.read_block(i, b), XTR_OK);
        ASSERT_EQ(b.size(), 3u * 10);
        // First station: 1000 u_a of element 1; last: nl of element 2's end.
        EXPECT_NEAR(b[0], 1000.0 * (0.001 + 0.00001 * lf), 1e-9) << lf;
        EXPECT_NEAR(b[23], 200.0 + 60.0 + lf, 1e-9) << lf;
        ASSERT_EQ(klst.read_block(i, b), XTR_OK);
        // Node 1 (position 0) is renumbered 2: v_r = solution word 3*2+2.
        EXPECT_NEAR(b[0], 1000.0 * (0.003 + 0.0001 + 0.00001 * lf), 1e-9) << lf;
    }
}

TEST(ExtractFile, AppendToAFullTableIsRefusedAndLeavesTheFile)
{
    const std::filesystem::path dir = frametest::make_temp_dir("xtrfull");
    ASSERT_FALSE(dir.empty());
    const std::string name = (dir / "t.xtr").string();
    FileHandle_Reset();
    ASSERT_EQ(Extract_Create(name, 1, 2, 2), 0);
    const double v[2] = {1.5, -2.5};
    EXPECT_EQ(Extract_Append(name, 11, v, 2), XTR_OK);
    EXPECT_EQ(Extract_Append(name, 12, v, 2), XTR_OK);
    const std::string before = read_file(name);
    EXPECT_EQ(Extract_Append(name, 13, v, 2), XTR_TABLE_FULL);
    EXPECT_EQ(Extract_Append(name, 13, v, 3), XTR_TABLE_FULL);
    EXPECT_EQ(read_file(name), before);
    EXPECT_EQ(before.size(), 32u + 2 * 16);
    // A wrong block size is refused while there is room.
    ASSERT_EQ(Extract_Create(name, 1, 2, 5), 0);
    EXPECT_EQ(Extract_Append(name, 1, v, 1), XTR_WRONG_SIZE);
    // The reader refuses a header whose table would hold more ids than room.
    std::string bad = read_file(name);
    const int32_t w1 = 9;
    std::memcpy(bad.data(), &w1, 4);
    write_file(name, bad);
    ExtractReader r;
    EXPECT_EQ(r.open(name), XTR_BAD_HEADER);
    std::filesystem::remove_all(dir);
}

// A header that counts fewer blocks than the file holds (an append whose
// count was not rewritten, a damaged count) is refused by the length: the
// blocks behind the counted ones would be lost without a word.
TEST(ExtractFile, BlocksBehindTheCountedOnesAreRefused)
{
    const std::filesystem::path dir = frametest::make_temp_dir("xtrcount");
    ASSERT_FALSE(dir.empty());
    const std::string name = (dir / "t.xtr").string();
    FileHandle_Reset();
    ASSERT_EQ(Extract_Create(name, 1, 2, 5), 0);
    const double v[2] = {1.5, -2.5};
    ASSERT_EQ(Extract_Append(name, 11, v, 2), XTR_OK);
    ASSERT_EQ(Extract_Append(name, 12, v, 2), XTR_OK);
    ExtractReader r;
    ASSERT_EQ(r.open(name), XTR_OK);
    r.close();
    // Block 0 at 44, two blocks of 16 bytes: 76 bytes; counted as one, the
    // file is 16 bytes longer than its header says.
    std::string bytes = read_file(name);
    ASSERT_EQ(bytes.size(), 76u);
    const int32_t one = 1;
    std::memcpy(bytes.data(), &one, 4);
    write_file(name, bytes);
    EXPECT_EQ(r.open(name), XTR_BAD_HEADER);
    ExtractHeader h{};
    Extract_Header_From_Bytes(reinterpret_cast<const unsigned char *>(bytes.data()), h);
    char why[200];
    EXPECT_FALSE(Extract_Header_Check(h, int64_t(bytes.size()), why, sizeof why));
    EXPECT_STREQ(why, "Byte 60: die Datei ist 16 Byte länger, als ihr Kopf zählt (Anzahl der Blöcke 1, Block 0 bei "
                      "Byte 44).");
    EXPECT_TRUE(Extract_Header_Check(h, 60, why, sizeof why));
    std::filesystem::remove_all(dir);
}

// ---- Records and viewer rows ------------------------------------------------------------

TEST(XtrRecords, StationRecordColumnsSignsAndSmallValues)
{
    double blk[20] = {};
    blk[kBlkKu - 1] = 1000.0;
    blk[kBlkKw - 1] = 2000.0;
    const double disp[3] = {0.0012345, -0.002, 0.0005};
    const double sect[6] = {10.0, 20.0, 30.0, 40.0, 50.0, 0.0};
    double rec[10];
    XTRREC(rec, blk, disp, sect);
    const double want[10] = {1.2345, 2.0, 0.5, 10.0, 30.0, 20.0, -40.0, -50.0, 1.2345, 4.0};
    for (int k = 0; k < 10; ++k)
        EXPECT_NEAR(rec[k], want[k], 1e-12) << k;
    // 5e-14 m is 5e-11 mm: written as 0 (a plain zero, no sign).
    const double tiny[3] = {5e-14, -1e-14, 0.0};
    const double none[6] = {5e-11, -1e-11, 0, 0, 0, 0};
    XTRREC(rec, blk, tiny, none);
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(rec[k], 0.0) << k;
        EXPECT_FALSE(std::signbit(rec[k])) << k;
    }
    // Node record: (v_z, v_r, beta) -> 1000 v_r, 1000 v_z, 1000 beta; forces x f.
    const double d[3] = {0.001, 0.002, 0.003}, f[3] = {6.0, 9.0, 12.0};
    double n[6];
    const double third = 1.0 / 3.0;
    XTRKNR(n, d, f, third);
    const double wn[6] = {2.0, 1.0, 3.0, 3.0, 2.0, 4.0};
    for (int k = 0; k < 6; ++k)
        EXPECT_NEAR(n[k], wn[k], 1e-12) << k;
}

TEST_F(Xtr, LoadCaseViewerFileRowsInE13_5)
{
    nodes = {{1, 0.0, 0.0, {-1, 0, -1}}, {2, 0.0, 5.0, {0, 0, 0}}};
    shells = {{1, "Platte", {0, 1}}};
    build(1);
    design({member(1, 0, 0, 5.0)}, " 0\n", "", loadcases({4}));
    SYSXTR();
    // Element 1: u, w, beta at a and b; section values at a and b.
    ELREAD(FELD(1), FELD(8), 1);
    double *w = WA_RP(FELD(1));
    const double da[6] = {0.0012345, -0.002, 0.0005, 5e-14, 0.0, 0.0};
    const double sa[12] = {10, 20, 30, 40, 50, 0, -1, -2, -3, -4, -5, 0};
    std::copy(da, da + 6, w + kElDisplacement - 1);
    std::copy(sa, sa + 12, w + kElSectionA - 1);
    ELWRIT(FELD(1), FELD(8), 1);
    // Node 1 on the axis with a residual: forces 0; node 2 at r = 5.
    const int32_t k1 = renumbered(0), k2 = renumbered(1);
    WA_R(FELD(28) + 3 * k1 + 0) = 0.004;      // v_z
    WA_R(FELD(24) + 3 * k1 + 0) = 123.0;
    WA_R(FELD(24) + 3 * k2 + 1) = 2.0 * kPi * 5.0 * 7.5;
    int32_t lf = 1;
    QVXTR(lf);
    const std::vector<std::string> l = lines_of(file("L004.rvw"));
    ASSERT_EQ(l.size(), 4u + 2 + 2);
    EXPECT_EQ(l[0], "RESVIEWR 200");
    EXPECT_EQ(l[1], "\xAE    4\xAF");
    EXPECT_EQ(l[2], "\xAELastfall 1\xAF");
    EXPECT_EQ(l[3], "\xAE \xAF");
    EXPECT_EQ(l[4], "    1 0  0.12345E+01  0.20000E+01  0.50000E+00  0.10000E+02  0.30000E+02"
                    "  0.20000E+02 -0.40000E+02 -0.50000E+02  0.12345E+01  0.40000E+01");
    // End of the element: u = 5e-14 m is written as 0.
    EXPECT_EQ(l[5], "    2 0  0.00000E+00  0.00000E+00  0.00000E+00 -0.10000E+01 -0.30000E+01"
                    " -0.20000E+01  0.40000E+01  0.50000E+01  0.00000E+00  0.00000E+00");
    EXPECT_EQ(l[6], "  0.00000E+00  0.40000E+01  0.00000E+00  0.00000E+00  0.00000E+00  0.00000E+00");
    EXPECT_EQ(l[7], "  0.00000E+00  0.00000E+00  0.00000E+00  0.75000E+01  0.00000E+00  0.00000E+00");
    // The same values in the extracts.
    const std::string klst = file("klst.xtr");
    EXPECT_EQ(f64_at(klst, 424 + 8 * 4), 0.0);   // axis: no support force
    EXPECT_NEAR(f64_at(klst, 424 + 48 + 8 * 3), 7.5, 1e-12);
    EXPECT_EQ(f64_at(file("last.xtr"), 424 + 80), 0.0);
}

// A member of 3 elements gives 6 rows in the viewer file (an inner station
// as the end of one element and again as the start of the next) but 4
// stations in the extract; the row numbers run on over the members.
TEST_F(Xtr, InnerStationsAreWrittenTwiceInTheViewerFileOnly)
{
    for (int p = 0; p < 6; ++p)
        nodes.push_back({p + 1, double(p), 5.0, {0, 0, 0}});
    shells = {{1, "A", {0, 1, 2, 3}}, {2, "B", {3, 4, 5}}};
    build(1);
    design({member(1, 0, 0, 3.0), member(2, 0, 0, 2.0)});
    SYSXTR();
    // As after the averaging of the result evaluation: the values at a node
    // are the same on both elements that meet there.
    for (int32_t e = 1; e <= nel; ++e) {
        ELREAD(FELD(1), FELD(8), e);
        double *w = WA_RP(FELD(1));
        for (int end = 0; end < 2; ++end) {
            const double node = e + end;
            for (int j = 0; j < 3; ++j)
                w[kElDisplacement - 1 + 3 * end + j] = 0.001 * node + 0.0001 * j;
            for (int j = 0; j < 5; ++j)
                w[kElSectionA - 1 + 6 * end + j] = 10.0 * node + j;
        }
        ELWRIT(FELD(1), FELD(8), e);
    }
    int32_t lf = 1;
    QVXTR(lf);
    const std::vector<std::string> l = lines_of(file("L001.rvw"));
    ASSERT_EQ(l.size(), 4u + 10 + 6);
    auto values = [&](int row) { return l[3 + row].substr(7); };
    EXPECT_EQ(values(2), values(3));
    EXPECT_EQ(values(4), values(5));
    EXPECT_NE(values(1), values(2));
    EXPECT_EQ(l[3 + 7].substr(0, 7), "    7 0");
    EXPECT_EQ(l[3 + 10].substr(0, 7), "   10 0");
    // The extract: 4 + 3 stations, the member's last station is node 4's.
    const std::string last = file("last.xtr");
    EXPECT_EQ(i32_at(last, 8), 7);
    EXPECT_NEAR(f64_at(last, 424 + 3 * 80 + 24), 40.0, 1e-12);   // nl at node 4
    EXPECT_NEAR(f64_at(last, 424 + 4 * 80 + 24), 40.0, 1e-12);   // start of member 2
}

TEST_F(Xtr, ImperfectionLoadCaseHasBlockId50000PlusN)
{
    nodes = {{1, 0.0, 5.0, {-1, -1, -1}}, {2, 1.0, 5.0, {0, 0, 0}}};
    shells = {{1, "Wand", {0, 1}}};
    build(2);
    design({member(1, 0, 0, 1.0)}, " 0\n", "", loadcases({1, 50002}));
    SYSXTR();
    for (int32_t lf = 1; lf <= 2; ++lf) {
        results(lf);
        QVXTR(lf);
    }
    const std::string last = file("last.xtr");
    EXPECT_EQ(i32_at(last, 0), 2);
    EXPECT_EQ(i32_at(last, 4), 50002);
    EXPECT_EQ(i32_at(last, 28), 50002);
    EXPECT_EQ(i32_at(file("klst.xtr"), 28), 50002);
    EXPECT_EQ(50002 / XTR_ID_KIND, 0);
    const std::vector<std::string> l = lines_of(file("L50002.rvw"));
    ASSERT_GE(l.size(), 2u);
    EXPECT_EQ(l[1], "\xAE" "50002\xAF");
    EXPECT_TRUE(std::filesystem::exists(dir / "XT01L001.rvw"));
}

// ---- System extract ------------------------------------------------------------------------

TEST_F(Xtr, SystemExtractOfOneMemberOfThreeElements)
{
    nodes = {{11, 0.0, 0.0, {-1, 0, -1}}, {12, 1.0, 5.0, {0, 0, 0}}, {13, 3.0, 5.0, {0, 0, 0}},
             {14, 6.0, 5.0, {-1, 2.0 * kPi * 5.0 * 100.0, 0}}};
    shells = {{7, "Behälterwand", {0, 1, 2, 3}}};
    build(1);
    design({member(7, 4, 5, 6.0)});
    SYSXTR();
    const std::string x = file("syst.xtr");
    const int32_t head[4] = {1, 4, 4, 4};
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(i32_at(x, 4 * k), head[k]);
    // Stations (-7, 0), (7, s1), (7, s2), (-7, s3) with the element lengths.
    const double s1 = std::hypot(1.0, 5.0);
    const int32_t marks[4] = {-7, 7, 7, -7};
    const double absc[4] = {0.0, s1, s1 + 2.0, s1 + 5.0};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(i32_at(x, 16 + 8 * k), marks[k]);
        EXPECT_FLOAT_EQ(f32_at(x, 20 + 8 * k), float(absc[k]));
    }
    size_t at = 16 + 32;
    EXPECT_EQ(i32_at(x, at), 0);   // P
    at += 4;
    // Node records: number, r, z, S_r, S_z, S_beta.
    const float rec4[5] = {5.0f, 6.0f, float(2.0 * kPi * 5.0 * 100.0), -1.0f, 0.0f};
    EXPECT_EQ(i32_at(x, at), 11);
    EXPECT_EQ(f32_at(x, at + 4), 0.0f);
    EXPECT_EQ(f32_at(x, at + 12), 0.0f);
    EXPECT_EQ(f32_at(x, at + 16), -1.0f);
    EXPECT_EQ(f32_at(x, at + 20), -1.0f);
    at += 3 * 24;
    EXPECT_EQ(i32_at(x, at), 14);
    for (int k = 0; k < 5; ++k)
        EXPECT_FLOAT_EQ(f32_at(x, at + 4 + 4 * k), rec4[k]) << k;
    at += 24;
    EXPECT_EQ(i32_at(x, at), 0);   // Q
    EXPECT_EQ(x.size(), at + 4);
    // The reader gives the same parts back and refuses a cut file.
    SystemExtractData d;
    ASSERT_EQ(Read_System_Extract((dir / "XT01syst.xtr").string(), d), XTR_OK);
    EXPECT_EQ(d.stations, 4);
    EXPECT_EQ(d.station_mark, (std::vector<int32_t>{-7, 7, 7, -7}));
    EXPECT_EQ(d.node_number, (std::vector<int32_t>{11, 12, 13, 14}));
    EXPECT_TRUE(d.point_station.empty());
    write_file(dir / "cut.xtr", x.substr(0, x.size() - 4));
    EXPECT_EQ(Read_System_Extract((dir / "cut.xtr").string(), d), XTR_BAD_HEADER);

    const std::vector<std::string> l = lines_of(file("syst.rvw"));
    ASSERT_GE(l.size(), 10u);
    EXPECT_EQ(l[0], "RESVIEWR 200");
    EXPECT_EQ(l[1], "\xAENOXA2DView\xAF");
    EXPECT_EQ(l[2], "\xAE \xAF");
    EXPECT_EQ(l[3], "\xAE \xAF");
    EXPECT_EQ(l[4], "           5");   // 4 nodes + 0 groups + 1 ungrouped member
    EXPECT_EQ(l[5], "\xAENOXA2DConstraintNode\xAF");
    EXPECT_EQ(l[6], "    11     0  0.00000E+00  0.00000E+00  0.00000E+00");
    EXPECT_EQ(l[7], "  0");
    EXPECT_EQ(l[8], "  0 0 0 0");
    // On the axis the support line holds zeros (f = 0).
    EXPECT_EQ(l[9], "1   0.00000E+00  0.00000E+00  0.00000E+00  0.00000E+00  0.00000E+00  0.00000E+00");
    EXPECT_EQ(l[10], "\xAENOXA2DNode\xAF");
    EXPECT_EQ(l[11], "    12     1  0.50000E+01  0.00000E+00  0.10000E+01");
    // Node 14: the spring 2 pi r 100 comes back as 100 per unit length, the
    // fixed degree of freedom as -1 / (2 pi r).
    EXPECT_EQ(l[18], "\xAENOXA2DConstraintNode\xAF");
    EXPECT_EQ(l[22], "1   0.10000E+03  0.00000E+00 -0.31831E-01  0.00000E+00  0.00000E+00  0.00000E+00");
    // Member header and the rows of the first element.
    EXPECT_EQ(l[23], "\xAENOXA2DBeam\xAF");
    EXPECT_EQ(l[24], "\xAE    7\xAF");
    EXPECT_EQ(l[25], "\xAE" "Beh\x84lterwand        \xAF");
    EXPECT_EQ(l[26], "           4           5           0           0          -1           0");
    EXPECT_EQ(l[27], "  0.60000E+01  0.00000E+00  0.30000E+00  0.40000E+00  0.10000E+01  0.20000E+01"
                     "  0.30000E+01  0.50000E+01");
    EXPECT_EQ(l[28], "           3");
    EXPECT_EQ(l[29], "           1");
    // Start row: 1, 1, r_a, 0, z_a, s_a, mark value 2, p1, 1.0, p2, p3 at s = 0.
    EXPECT_EQ(l[30], "     1     1  0.00000E+00  0.00000E+00  0.00000E+00  0.00000E+00     4"
                     "  0.30000E+00  0.10000E+01  0.10000E+01  0.30000E+01");
    // An inner element: start mark -1 (row 3 = 2 n + 1 with n = 1, 2 k - 1 = 3).
    EXPECT_EQ(l[33].substr(0, 12), "     3     3");
    EXPECT_EQ(l[33].substr(64, 6), "    -1");
    // Last element's end row: 6, 6, r_b, 0, z_b, s = sqrt(26) + 5, mark value 3,
    // p1 = 0.3 + s/6 * 0.1, 1.0, p2 = 1 + s/6, p3 = 3 + 2 s/6.
    ASSERT_EQ(l.size(), 39u);
    EXPECT_EQ(l[37], "     6     6  0.50000E+01  0.00000E+00  0.60000E+01  0.10099E+02     5"
                     "  0.46832E+00  0.10000E+01  0.26832E+01  0.63663E+01");
    EXPECT_EQ(l.back(), "           4");
}

// A chained group: its second member's stations start at the group position
// (the first member's length); one group header for both members.
TEST_F(Xtr, ChainedGroupAndNearestStations)
{
    for (int p = 0; p < 8; ++p)
        nodes.push_back({p + 1, double(p), 5.0, {0, 0, 0}});
    // Member 1: stations at 0, 1, 3, 6 (elements 1, 2, 3 m); member 2: 6, 7.
    shells = {{1, "A", {0, 1, 3, 6}}, {2, "B", {6, 7}}};
    build(1);
    // Design points of kind 2 on member 1 at 2.0 (equally far from 1 and 3:
    // the earlier station), 5.0 (station 6) and 0.4 (station 0); kind 4 on
    // member 8, which names node 8.
    design({member(1, 0, 0, 6.0), member(2, 0, 0, 1.0)}, " 1\n 10 2 2 'Kette'\n 1\n 2\n",
           " 0\n 3\n 1 2.0\n 1 5.0\n 1 0.4\n 0\n 1\n 8\n");
    SYSXTR();
    const std::string x = file("syst.xtr");
    EXPECT_EQ(i32_at(x, 4), 6);
    // Stations of member 2 start at the group position 6.0.
    EXPECT_EQ(i32_at(x, 16 + 8 * 4), -2);
    EXPECT_FLOAT_EQ(f32_at(x, 20 + 8 * 4), 6.0f);
    EXPECT_FLOAT_EQ(f32_at(x, 20 + 8 * 5), 7.0f);
    size_t at = 16 + 6 * 8;
    ASSERT_EQ(i32_at(x, at), 3);
    const int32_t pairs[6] = {0, 1, 1, 2, 3, 3};   // sorted 0.4, 2.0, 5.0
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(i32_at(x, at + 4 + 4 * k), pairs[k]) << k;
    at += 4 + 24 + 8 * 24;
    ASSERT_EQ(i32_at(x, at), 1);
    EXPECT_EQ(i32_at(x, at + 4), 7);   // node 8 has index 7
    EXPECT_EQ(i32_at(x, at + 8), 1);
    const std::string rvw = file("syst.rvw");
    const std::vector<std::string> l = lines_of(rvw);
    size_t groups = 0;
    for (size_t i = 0; i < l.size(); ++i)
        if (l[i] == "\xAENOXA2DBeamGroup\xAF") {
            ++groups;
            ASSERT_LT(i + 3, l.size());
            EXPECT_EQ(l[i + 1], "\xAE   10\xAF");
            EXPECT_EQ(l[i + 2], "\xAEKette\xAF");
            EXPECT_EQ(l[i + 3], "           2");
        }
    EXPECT_EQ(groups, 1u);
    EXPECT_EQ(l[4], "           9");   // 8 nodes + 1 group + 0 ungrouped
}

// The design order, not the shell order, orders the members: a group that
// lists member 2 before member 1 puts shell 2 first in syst.xtr, in the
// station block of last.xtr and in the point numbers of the member stations.
TEST_F(Xtr, DesignOrderOrdersAllThreeWriters)
{
    for (int p = 0; p < 4; ++p)
        nodes.push_back({p + 1, double(p), 5.0, {0, 0, 0}});
    shells = {{1, "A", {0, 1}}, {2, "B", {1, 2, 3}}};
    build(1);
    design({member(1, 0, 0, 1.0), member(2, 0, 0, 2.0)}, " 1\n 10 2 1 'Frei'\n 2\n 1\n");
    SYSXTR();
    BEMDAT();
    int32_t lf = 1;
    QVXTR(lf);
    const std::string x = file("syst.xtr");
    const int32_t marks[5] = {-2, 2, -2, -1, -1};
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(i32_at(x, 16 + 8 * k), marks[k]) << k;
    // Station 0 of last.xtr is the start of element 2 (shell 2's first):
    // 1000 u_a = 1000 (0.002 + 0.00001).
    EXPECT_NEAR(f64_at(file("last.xtr"), 424), 2.01, 1e-12);
    const NachweispunktArt *k = Find_Nachweispunkt_Art(1);
    ASSERT_NE(k, nullptr);
    ASSERT_GE(k->point_count, 5);
    const int32_t slots[5] = {1, 1, 1, 0, 0};
    for (int b = 0; b < 5; ++b)
        EXPECT_EQ(k->points[b].slot, slots[b]) << b;
    EXPECT_NE(file("syst.rvw").find("\xAENOXA2DBeamFreeGroup\xAF"), std::string::npos);
}

TEST(Stnear, EqualDistancesKeepTheEarlierStation)
{
    const double pts[3] = {2.0, 5.0, 0.4};
    int32_t nearest[3] = {-1, -1, -1};
    double best[3] = {1e30, 1e30, 1e30};
    const double s[4] = {0.0, 1.0, 3.0, 6.0};
    const int32_t n = 3;
    for (int32_t k = 0; k < 4; ++k)
        STNEAR(k, s[k], pts, nearest, best, n);
    EXPECT_EQ(nearest[0], 1);
    EXPECT_EQ(nearest[1], 3);
    EXPECT_EQ(nearest[2], 0);
    EXPECT_DOUBLE_EQ(best[0], 1.0);
}

// ---- Member stations -----------------------------------------------------------------------

TEST_F(Xtr, MemberStationsOfTwoMembers)
{
    for (int p = 0; p < 7; ++p)
        nodes.push_back({p + 1, double(p), 5.0, {0, 0, 0}});
    nodes[6].z = 5.5;
    shells = {{1, "A", {0, 1, 2}}, {2, "B", {2, 3, 4, 5, 6}}, {3, "C", {6, 6}}};
    build(1);
    // The stations follow the element lengths, not the direction words of
    // the first element (an arc element holds only its own chord there):
    // a direction length of 7 in shell 1 changes nothing. Shell 3 has
    // length 0 (its member line keeps a length above 0: a member of length 0
    // is a read error of "BEAMBEM_PROPS"; the stations follow the elements).
    ELREAD(FELD(1), FELD(8), 1);
    WA_R(FELD(1) + kElDirLength - 1) = 7.0;
    ELWRIT(FELD(1), FELD(8), 1);
    design({member(1, 0, 0, 2.0), member(2, 0, 0, 3.5), member(3, 0, 0, 1.0)});
    BEMDAT();
    const NachweispunktArt *k = Find_Nachweispunkt_Art(1);
    ASSERT_NE(k, nullptr);
    struct P {
        int32_t slot;
        double local;
    };
    const P want[9] = {{0, 0.0}, {0, 1.0 / 2.0}, {0, 1.0}, {1, 0.0}, {1, 1.0 / 3.5},
                       {1, 2.0 / 3.5}, {1, 3.0 / 3.5}, {1, 1.0}, {2, 0.0}};
    ASSERT_GE(k->point_count, 10);
    for (int32_t b = 0; b < 9; ++b) {
        EXPECT_EQ(k->points[b].number, b);
        EXPECT_EQ(k->points[b].slot, want[b].slot) << b;
        EXPECT_DOUBLE_EQ(k->points[b].local[0], want[b].local) << b;
    }
    EXPECT_EQ(k->points[9].number, 9);
    EXPECT_EQ(k->points[9].local[0], 1.0);
    EXPECT_EQ(k->points[2].local[0], 1.0);
    EXPECT_EQ(k->points[7].local[0], 1.0);
}

// ---- Stops -----------------------------------------------------------------------------------

TEST_F(Xtr, MembersThatDoNotMatchTheShellsStopWith5100)
{
    nodes = {{1, 0.0, 5.0, {0, 0, 0}}, {2, 1.0, 5.0, {0, 0, 0}}, {3, 2.0, 5.0, {0, 0, 0}}};
    shells = {{1, "A", {0, 1}}, {2, "B", {1, 2}}};
    build(1);
    // One member for two shells.
    design({member(1, 0, 0, 1.0)});
    EXPECT_EXIT(SYSXTR(), ::testing::ExitedWithCode(3), "");
    EXPECT_NE(read_file(dir / "XT01.ERF").find("#NO 5100"), std::string::npos);
    EXPECT_NE(read_file(dir / "XT01.RTI").find("STAT 3"), std::string::npos);
    // Two members, but the second carries another number than shell 2.
    design({member(1, 0, 0, 1.0), member(5, 0, 0, 1.0)});
    EXPECT_EXIT(SYSXTR(), ::testing::ExitedWithCode(3), "");
    int32_t lf = 1;
    EXPECT_EXIT(QVXTR(lf), ::testing::ExitedWithCode(3), "");
    EXPECT_FALSE(std::filesystem::exists(dir / "XT01syst.xtr"));
}

TEST_F(Xtr, AnExtractThatCannotBeWrittenStopsWith5104)
{
    three_shells({1});
    // A folder in the place of last.xtr: the file cannot be created.
    std::filesystem::create_directory(dir / "XT01last.xtr");
    EXPECT_EXIT(SYSXTR(), ::testing::ExitedWithCode(3), "");
    const std::string erf = read_file(dir / "XT01.ERF");
    EXPECT_NE(erf.find("#NO 5104"), std::string::npos);
    EXPECT_NE(erf.find("XT01last.xtr"), std::string::npos);
    // After a good system extract, the load case's extract is taken away.
    std::filesystem::remove(dir / "XT01last.xtr");
    SYSXTR();
    std::filesystem::remove(dir / "XT01klst.xtr");
    std::filesystem::create_directory(dir / "XT01klst.xtr");
    results(1);
    int32_t lf = 1;
    EXPECT_EXIT(QVXTR(lf), ::testing::ExitedWithCode(3), "");
    EXPECT_NE(read_file(dir / "XT01.ERF").find("#NO 5104         1"), std::string::npos);
}

} // namespace

namespace {

// The E13.5 field of the viewer files against the formatted write of the
// analysis core, over values of every magnitude, rounding cases and signs.
TEST(RvwFormat, E13_5AgreesWithTheFormattedWrite)
{
    std::vector<double> v = {0.0, -0.0, 1.0, -1.0, 1.2345, 0.5, 2.5e-5, 9.99995, 9.999949, 99999.5,
                             0.123455, 1e-99, 9.9999e97, 1.5e-10, -7.25, 3.14159265, 1e10, 123456789.0};
    unsigned long long x = 88172645463325252ull;
    // Exact binary ties of the fifth digit (ties to even), their neighbours,
    // the edges of the two-digit exponent and of each decade.
    for (double t : {1.03125, 1.03135, 2.00005, 0.000152587890625, 12345.5, 99999.5, 9.999949999, 9.99995000001,
                     1e-100, 9.99994e-101, 9.99995e-101, 1e99, 9.99994e98, 9.99995e98, 1e-99, 4.9e-324,
                     1.7976931348623157e308, 1e22, 1e23, 1e-22, 1e-23})
        for (double s : {1.0, -1.0}) {
            v.push_back(s * t);
            v.push_back(std::nextafter(s * t, 0.0));
            v.push_back(std::nextafter(s * t, s * 1e300));
        }
    for (int k = 0; k < 1000000; ++k) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        if (k % 4 == 3) {
            // Any bit pattern of a double.
            double d;
            std::memcpy(&d, &x, 8);
            v.push_back(d);
            continue;
        }
        const double m = double(x % 2000001) / 1000.0 - 1000.0;
        const int e = int((x >> 32) % 241) - 120;
        v.push_back(m * std::pow(10.0, e));
    }
    // Every value the fast field takes agrees with the engine; the values it
    // leaves to the engine are exactly those beyond two exponent digits and
    // the non-finite ones.
    char f[13];
    int fast = 0;
    for (double d : v) {
        const std::string engine = fio::format("(e13.5)", {d}).substr(0, 13);
        if (!Rvw_E13_5(d, f)) {
            const double a = std::fabs(d);
            ASSERT_TRUE(!std::isfinite(d) || (a != 0.0 && (a >= 9.9999e98 || a < 1e-100))) << d;
            continue;
        }
        ++fast;
        ASSERT_EQ(std::string(f, 13), engine) << d;
    }
    EXPECT_GT(fast, 500000);
    EXPECT_FALSE(Rvw_E13_5(1e200, f));
    EXPECT_FALSE(Rvw_E13_5(std::nan(""), f));
}

} // namespace

namespace {

// The records the viewer files build in place (integers in I6 and reals in
// E13.5 behind a prefix, list-directed integers and texts) against the
// formatted write of the same items, with fields that overflow, reals the
// fast field leaves to the engine, and list-directed integers of 11 to 20
// characters.
TEST(RvwFormat, RecordsAgreeWithTheFormattedWrite)
{
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "noxa_rvw_records_test.rvw";
    std::string expected;
    RvwFile v;
    ASSERT_TRUE(v.open(path.string()));
    auto fields = [&](const char *prefix, std::string_view format, std::initializer_list<fio::Item> items) {
        v.fields(prefix, items);
        expected += fio::format(format, items);
    };
    const double nan = std::nan(""), inf = HUGE_VAL;
    const long long ints[] = {0, 1, -1, 9, 99999, -99999, 999999, -100000, 1000000, 2147483647, -2147483647 - 1};
    for (long long a : ints)
        for (long long b : {0LL, 7LL, -12345LL})
            fields("", "(2I6,20e13.5)", {a, b, double(a) * 1.5e-3, -0.0, 1e200});
    for (double x : {0.0, -0.0, 1.0, -2.5e-7, 9.999995e10, 1e100, -1e-100, 4.9e-324, nan, inf, -inf})
        fields("1 ", "('1 ',20e13.5)", {x, 0.0, -x, 1.0, 0.5 * x, 2.0});
    for (long long k : ints)
        fields("", "(2I6,4e13.5,I6,10e13.5)",
               {k + 1, 2 * k, 5.0, 0.0, 0.25 * double(k), 1.0 / 3.0, -k, 1.0, 1e-300, -7.125, 1e99});
    const long long wide[] = {0, -5, 99999999999LL, 100000000000LL, -9999999999LL, -10000000000LL,
                              -100000000000LL, 9223372036854775807LL, -9223372036854775807LL - 1};
    for (long long a : wide) {
        v.ints({a});
        v.ints({a, 3, a});
        expected += fio::format("*", {a}) + fio::format("*", {a, 3LL, a});
    }
    // Rows of reals that repeat values of the row before (all, some, the
    // same value in another place, -0 after +0), around a row the engine
    // formats.
    const double rows[][4] = {{1.5, -2.0, 3.25e-7, 0.0}, {1.5, -2.0, 3.25e-7, 0.0}, {1.5, 7.0, 3.25e-7, -0.0},
                              {7.0, 1.5, 1e200, 0.0},   {7.0, 1.5, 2.0, 0.0},      {7.0, 1.5, 2.0, 0.0},
                              {nan, 1.5, 2.0, 0.0},     {nan, 1.5, 2.0, 0.0},      {1e-5, 1.5, 2.0, 9.0}};
    for (const auto &r : rows) {
        v.reals("    7 0", r, 4);
        expected += "    7 0" + fio::format("(20e13.5)", {r[0], r[1], r[2], r[3]});
        v.reals("", r + 1, 3);
        expected += fio::format("(20e13.5)", {r[1], r[2], r[3]});
    }
    for (const char *t : {" 0", " 0 0 0 0", "", "Text mit \x84"}) {
        v.text(t);
        expected += fio::format("*", {t});
    }
    ASSERT_TRUE(v.close());
    EXPECT_EQ(read_file(path), expected);
    std::filesystem::remove(path);
}

} // namespace
