// Tests of the load vector (LASTVK with every load type), the assembly and
// support conditions (ASSEMB, ASSEMK, RANDB), and the result evaluation
// (QV46), run through the sequence of one load case as the run performs it.
// The models are built directly in the work array and the work file: element
// records and load records as the system input would write them. Reference
// values are hand calculations and closed-form shell solutions.
#include "analysis/assemb.h"
#include "analysis/datnm1.h"
#include "analysis/element.h"
#include "analysis/fehle1.h"
#include "analysis/h3659.h"
#include "analysis/hio.h"
#include "analysis/j0050.h"
#include "analysis/lastvk.h"
#include "analysis/qv17.h"
#include "analysis/qv46.h"
#include "analysis/fortio.h"
#include "design/designdata.h"
#include "analysis/qvdst.h"
#include "analysis/qvmain.h"
#include "analysis/qvvor.h"
#include "analysis/vecops.h"
#include "frame_testutil.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

constexpr double kPi = 3.14159265358979323846;

// A meridian model: nodes (z, r), shells as chains of nodes, supports, loads.
struct Shell {
    std::vector<int> chain;   // node indices from the shell start to its end
    double t = 0.1, E = 3.0e7, nu = 0.2, ku = 0.0, kw = 0.0, alpha = 0.0;
};

class Model {
public:
    std::vector<std::array<double, 2>> node;   // (z, r)
    std::vector<Shell> shell;
    std::vector<std::array<double, 3>> support; // per node: z, r, rotation
    std::vector<LoadRecord> elem_loads, node_loads, disp_loads;

    std::filesystem::path dir;
    std::vector<double> wa;
    int32_t neq = 0, nwk = 0, nelem = 0;

    int add_node(double z, double r)
    {
        node.push_back({z, r});
        support.push_back({0.0, 0.0, 0.0});
        return static_cast<int>(node.size()) - 1;
    }
    // A straight shell from (z0, r0) to (z1, r1) in n elements; the end nodes
    // are taken from the given indices when not -1.
    Shell &straight(double z0, double r0, double z1, double r1, int n, int start = -1, int end = -1)
    {
        Shell s;
        s.chain.push_back(start >= 0 ? start : add_node(z0, r0));
        for (int i = 1; i < n; ++i)
            s.chain.push_back(add_node(z0 + (z1 - z0) * i / n, r0 + (r1 - r0) * i / n));
        s.chain.push_back(end >= 0 ? end : add_node(z1, r1));
        shell.push_back(s);
        return shell.back();
    }
    void elem_load(int shell_no, int lf, int type, std::array<double, 4> v, char dir = ' ')
    {
        LoadRecord L;
        L.I1 = shell_no;
        L.I2 = lf;
        L.I3 = type;
        L.D1 = 1.0;
        for (int i = 0; i < 4; ++i) L.V1[i] = v[i];
        L.D2 = dir == 'G' ? 2.1 : dir == 'S' ? 3.1 : 1.1;
        elem_loads.push_back(L);
    }
    LoadRecord point(int k, int lf, double vz, double vr, double vb) const
    {
        LoadRecord L;
        L.I1 = k;
        L.I2 = lf;
        L.D1 = 2.0 * kPi * node[k][1];
        L.V1[0] = vz;
        L.V1[1] = vr;
        L.V1[2] = vb;
        return L;
    }
    void node_load(int k, int lf, double vz, double vr, double vb)
    {
        node_loads.push_back(point(k, lf, vz, vr, vb));
    }
    void disp(int k, int lf, double vz, double vr, double vb)
    {
        disp_loads.push_back(point(k, lf, vz, vr, vb));
    }

    // Writes everything into a fresh work array and work file.
    void build()
    {
        dir = frametest::make_temp_dir("loadstest");
        ASSERT_FALSE(dir.empty());
        const std::string name = (dir / "LD01XX10").string();
        HIO_Reset();
        DATNM1_Reset();
        DATNM1_Set(1, 10, name.c_str(), static_cast<int32_t>(name.size()));
        Core_Reset();
        System_Tables_Reset();
        IOUT(4) = IOUT(5) = IOUT(8) = 10;
        const int32_t file = 10, create = 0, mark = 0;
        H1131(file, create, mark);

        const int32_t nodes = static_cast<int32_t>(node.size());
        neq = 3 * nodes;
        // Layout of the element-record window as the pre-run makes it.
        FELD(1) = 9;
        FELD(2) = 2 * FELD(1);
        Lay_Out_Element_Window();
        int32_t r = FELD(8) + 1;
        auto ints = [&](int32_t n) { const int32_t k = 2 * r - 1; r += n / 2 + 1; return k; };
        auto reals = [&](int32_t n) { const int32_t k = r; r += n; return k; };
        FELD(21) = ints(neq + 1);
        FELD(20) = ints(2 * neq + 2);
        FELD(24) = reals(7 * nodes);
        FELD(25) = reals(neq + 1);
        FELD(28) = reals(neq);
        FELD(29) = reals(neq);
        FELD(35) = r;
        FELD(41) = nodes;
        GLOB(3) = neq;
        GLOB(16) = static_cast<int32_t>(shell.size());
        // Capacity for the largest skyline (full matrix) plus one vector.
        const int32_t capacity = r + neq * (neq + 1) / 2 + neq + 16;
        wa.assign(static_cast<size_t>(capacity) + 1, 0.0);
        Work_Array().base = wa.data();
        Work_Array().mem.capacity = capacity;

        int32_t *MHT = WA_IP(FELD(20));
        int32_t e = 0;
        for (size_t s = 0; s < shell.size(); ++s) {
            const Shell &sh = shell[s];
            const auto &P0 = node[sh.chain.front()], &P1 = node[sh.chain.back()];
            const int32_t e_first = e + 1;
            for (size_t i = 0; i + 1 < sh.chain.size(); ++i) {
                const int a = sh.chain[i], b = sh.chain[i + 1];
                for (int32_t k = FELD(1); k <= FELD(8); ++k) WA_R(k) = 0.0;
                double *w = WA_RP(FELD(1));
                auto W = [&](int k) -> double & { return w[k - 1]; };
                ElRec_Set_Int(w, kElIntShellStart, sh.chain.front() + 1);
                ElRec_Set_Int(w, kElIntShellEnd, sh.chain.back() + 1);
                ElRec_Set_Int(w, kElIntNodeA, a);
                ElRec_Set_Int(w, kElIntNodeB, b);
                int32_t LM[6] = {3 * a + 1, 3 * a + 2, 3 * a + 3, 3 * b + 1, 3 * b + 2, 3 * b + 3};
                for (int j = 0; j < 6; ++j) ElRec_Set_Int(w, kElIntEquations + j, LM[j]);
                W(31) = P0[0]; W(32) = P0[1]; W(33) = P1[0]; W(34) = P1[1];
                W(35) = node[a][0]; W(36) = node[a][1]; W(37) = node[b][0]; W(38) = node[b][1];
                const double dz = node[b][0] - node[a][0], dr = node[b][1] - node[a][1];
                const double L = std::sqrt(dz * dz + dr * dr);
                W(kElDirDr) = dr; W(kElDirDz) = dz; W(kElDirLength) = L;
                W(kElDirAngle) = std::atan2(dz, dr);
                W(kElThickness) = sh.t; W(kElNu) = sh.nu; W(kElE) = sh.E; W(kElLength) = L;
                W(kElDr) = dr; W(kElDz) = dz;
                double *blk = w + kElBlock - 1;
                blk[kBlkE - 1] = sh.E; blk[kBlkNu - 1] = sh.nu; blk[kBlkThick - 1] = sh.t;
                blk[kBlkKu - 1] = sh.ku; blk[kBlkKw - 1] = sh.kw; blk[kBlkAlpha - 1] = sh.alpha;
                const int32_t six = 6;
                COLHT(MHT, six, LM);
                ++e;
                ELWRIT(FELD(1), FELD(8), e);
            }
            System_Tables().shell[s + 1].first_element = e_first;
            System_Tables().shell[s + 1].last_element = e;
        }
        nelem = e;
        FELD(42) = nelem;
        int32_t mk = 0;
        SKYADR(WA_IP(FELD(21)), MHT, neq, mk, nwk);
        GLOB(4) = nwk;
        FELD(36) = FELD(35) + nwk;
        double *S = WA_RP(FELD(25));
        for (int k = 0; k < nodes; ++k)
            for (int j = 0; j < 3; ++j) S[3 * k + j] = support[k][j];
        // Load records behind the element records, element loads first.
        int32_t rec = nelem + 1;
        const int32_t write = -1;
        auto list = [&](std::vector<LoadRecord> &v, int cnt, int firstw) {
            GLOB(cnt) = static_cast<int32_t>(v.size());
            GLOB(firstw) = rec;
            for (auto &L : v) LASTIO(rec++, L, write);
        };
        list(elem_loads, 20, 23);
        list(node_loads, 21, 24);
        list(disp_loads, 22, 25);
        Set_Matrix_Records(file);
    }

    ~Model()
    {
        if (!dir.empty()) {
            const int32_t file = 10, del = 2;
            if (HIO_Slot(file) >= 0) H1146(file, del);
            HIO_Reset();
            DATNM1_Reset();
            Core_Reset();
            System_Tables_Reset();
            std::error_code ec;
            std::filesystem::remove_all(dir, ec);
        }
    }

    // One load case as the run sequence does it: load vector, assembly,
    // solution (factorised once), residual K v - p with the stored matrix,
    // element results.
    void solve(int32_t lf)
    {
        GLOB(14) = lf;
        int32_t mode = lf == 1 ? 1 : -lf;
        double *K = WA_RP(FELD(35));
        double *V = WA_RP(FELD(28));
        double *W = WA_RP(FELD(24));
        const int32_t *MAXA = WA_IP(FELD(21));
        const int32_t one = 1, file = 10, mark = 0;
        const double zero = 0.0;
        RFILL(V, one, neq, zero);
        RFILL(W, one, neq, zero);
        LASTVK(lf);
        if (lf == 1) RFILL(K, one, nwk, zero);
        ASSEMB(mode);
        int32_t err = 0, tag = 0;
        if (lf == 1) {
            SKYSOL(K, MAXA, V, neq, mode, err);
            H1125H(file, GLOB(32), mark, K, nwk, 151);
        } else {
            H1124H(file, GLOB(32), mark, K, nwk, tag);
            SKYSOL(K, MAXA, V, neq, mode, err);
        }
        H1125H(file, GLOB(27), mark, V, neq, 201);
        H1124H(file, GLOB(31), mark, K, nwk, tag);
        SKYMV(K, V, W, MAXA, neq, nwk);
        H1124H(file, GLOB(26), mark, K, neq, tag);
        const double minus = -1.0;
        const int32_t add = 2;
        VECOP(K, one, W, one, neq, minus, add);
        H1124H(file, GLOB(27), mark, V, neq, tag);
        QV46();
    }

    // Results: displacement (with v_p after QV46), residual, element words.
    double v(int k, int j) const { return WA_R(FELD(28) + 3 * k + j); }
    double residual(int k, int j) const { return WA_R(FELD(24) + 3 * k + j); }
    double load(int k, int j) const { return WA_R(FELD(28) + 3 * k + j); }
    std::vector<double> element(int32_t e) const
    {
        ELREAD(FELD(1), FELD(8), e);
        return std::vector<double>(WA_RP(FELD(1)), WA_RP(FELD(1)) + kElRecWords);
    }
    std::vector<double> block(int32_t e) const
    {
        auto w = element(e);
        return std::vector<double>(w.begin() + kElBlock - 1, w.begin() + kElBlock - 1 + kBlkWords);
    }
};

// ---- Skyline assembly and support conditions by hand -------------------------------

// Two 2-dof "elements" on equations (1, 3) and (2, 3): the skyline of column
// 3 reaches row 1; the packed triangles land where a dense sum puts them.
TEST(Assembly, PackedTrianglesLandInTheSkyline)
{
    // MAXA for heights 0, 1, 2: column 1 (1), column 2 (2, 3), column 3 (4, 5, 6).
    const int32_t MAXA[4] = {1, 2, 4, 7};
    double K[6] = {0, 0, 0, 0, 0, 0};
    const double S1[3] = {4.0, -1.0, 5.0};   // [[4, -1], [-1, 5]] on (1, 3)
    const double S2[3] = {3.0, -2.0, 6.0};   // [[3, -2], [-2, 6]] on (2, 3)
    const int32_t LM1[2] = {1, 3}, LM2[2] = {2, 3}, n = 2;
    ASSEMK(K, MAXA, S1, LM1, n);
    ASSEMK(K, MAXA, S2, LM2, n);
    // Dense: K11 = 4, K22 = 3, K33 = 11, K13 = -1, K23 = -2, K12 = 0.
    EXPECT_DOUBLE_EQ(K[0], 4.0);    // (1,1)
    EXPECT_DOUBLE_EQ(K[1], 3.0);    // (2,2)
    EXPECT_DOUBLE_EQ(K[2], 0.0);    // (1,2)
    EXPECT_DOUBLE_EQ(K[3], 11.0);   // (3,3)
    EXPECT_DOUBLE_EQ(K[4], -2.0);   // (2,3)
    EXPECT_DOUBLE_EQ(K[5], -1.0);   // (1,3)
    // A skipped equation number adds nothing of its row and column.
    const int32_t LM3[2] = {0, 3};
    ASSEMK(K, MAXA, S1, LM3, n);
    EXPECT_DOUBLE_EQ(K[3], 16.0);
    EXPECT_DOUBLE_EQ(K[5], -1.0);
}

// A fixed equation clears its column and its row in every later column the
// skyline reaches; a spring adds to the diagonal unless neq comes negative.
TEST(Assembly, SupportValuesClearRowAndColumnOrAddSprings)
{
    const int32_t MAXA[4] = {1, 2, 4, 7};
    const double K0[6] = {4, 3, 0.5, 11, -2, -1};
    double K[6];
    std::copy(K0, K0 + 6, K);
    const double S[3] = {0.0, -1.0, 7.0};
    const int32_t neq = 3;
    RANDB(K, S, MAXA, neq);
    EXPECT_DOUBLE_EQ(K[0], 4.0);
    EXPECT_DOUBLE_EQ(K[1], 0.0);    // diagonal of the fixed equation 2
    EXPECT_DOUBLE_EQ(K[2], 0.0);    // (1,2) in column 2
    EXPECT_DOUBLE_EQ(K[3], 18.0);   // 11 + spring 7
    EXPECT_DOUBLE_EQ(K[4], 0.0);    // (2,3): row 2 in the later column 3
    EXPECT_DOUBLE_EQ(K[5], -1.0);   // (1,3) untouched
    std::copy(K0, K0 + 6, K);
    const int32_t noSprings = -3;
    RANDB(K, S, MAXA, noSprings);
    EXPECT_DOUBLE_EQ(K[3], 11.0);
    EXPECT_DOUBLE_EQ(K[1], 0.0);
}

TEST(Assembly, GatherAndScatterByEquationNumbers)
{
    double g[4] = {1, 2, 3, 4};
    double e[3] = {0, 0, 0};
    const int32_t LM[3] = {4, 0, 2}, n = 3, gather = 0, add = 2, sub = 4;
    VGATH(LM, e, n, g, gather);
    EXPECT_EQ(e[0], 4.0);
    EXPECT_EQ(e[1], 0.0);
    EXPECT_EQ(e[2], 2.0);
    VGATH(LM, e, n, g, add);
    EXPECT_EQ(g[3], 8.0);
    EXPECT_EQ(g[1], 4.0);
    VGATH(LM, e, n, g, sub);
    EXPECT_EQ(g[3], 4.0);
    EXPECT_EQ(g[0], 1.0);
}

// ---- Load records ---------------------------------------------------------------------

TEST(LoadRecords, FieldsRoundTripInTheirWords)
{
    LoadRecord L;
    L.I1 = 7; L.I2 = 3; L.I3 = 11; L.D1 = 2.5; L.D2 = 3.1;
    for (int i = 0; i < 4; ++i) { L.V1[i] = 1 + i; L.V2[i] = 10 + i; L.V3[i] = 20 + i; }
    double w[16];
    LoadRecord_Pack(L, w);
    int32_t i1, i2, i3, pad;
    std::memcpy(&i1, w, 4); std::memcpy(&i2, reinterpret_cast<char *>(w) + 4, 4);
    std::memcpy(&i3, w + 1, 4); std::memcpy(&pad, reinterpret_cast<char *>(w) + 12, 4);
    EXPECT_EQ(i1, 7); EXPECT_EQ(i2, 3); EXPECT_EQ(i3, 11); EXPECT_EQ(pad, 0);
    EXPECT_EQ(w[2], 2.5); EXPECT_EQ(w[3], 1.0); EXPECT_EQ(w[6], 4.0); EXPECT_EQ(w[7], 10.0);
    EXPECT_EQ(w[11], 3.1); EXPECT_EQ(w[12], 20.0); EXPECT_EQ(w[15], 23.0);
    LoadRecord B;
    LoadRecord_Unpack(w, B);
    EXPECT_EQ(B.I3, 11); EXPECT_EQ(B.D2, 3.1); EXPECT_EQ(B.V3[3], 23.0);
}

// ---- Load types on the element blocks ---------------------------------------------------

// A cylinder shell z = 0..4 at r = 2 in four elements of length 1 and a cone
// (c = cos phi = 0.6, s = sin phi = 0.8) in one element.
struct LoadTypes : ::testing::Test {
    Model m;
    void SetUp() override
    {
        m.straight(0, 2, 4, 2, 4).t = 0.25;
        m.straight(10, 1, 13, 5, 1).t = 0.25;
    }
    // Element e's block after LASTVK for load case lf.
    std::vector<double> run(int32_t e, int32_t lf = 1)
    {
        if (m.wa.empty()) m.build();
        LASTVK(lf);
        return m.block(e);
    }
};

TEST_F(LoadTypes, ConstantLineLoadInEachDirection)
{
    m.elem_load(1, 1, 1, {2.0, 3.0, 0, 0});         // local: u +2, w against +3
    m.elem_load(2, 1, 1, {5.0, 0, 0, 0}, 'G');      // 5 along z per meridian length
    m.elem_load(2, 1, 1, {10.0, 0, 0, 0}, 'S');     // 10 along z per projected length
    m.elem_load(2, 1, 5, {24.0, 0, 0, 0}, 'X');     // self-weight 24 * t = 6 along z
    auto b = run(2);
    EXPECT_DOUBLE_EQ(b[kBlkLoadA - 1], 2.0);
    EXPECT_DOUBLE_EQ(b[kBlkLoadB - 1], 2.0);
    EXPECT_DOUBLE_EQ(b[kBlkLoadA], -3.0);
    EXPECT_DOUBLE_EQ(b[kBlkLoadB], -3.0);
    b = m.block(5);
    // Along z: u-component V cos phi, w-component -V sin phi; 'S' times |sin phi|.
    const double V = 5.0 + 10.0 * 0.8 + 6.0;
    EXPECT_NEAR(b[kBlkLoadA - 1], V * 0.6, 1e-12);
    EXPECT_NEAR(b[kBlkLoadB - 1], V * 0.6, 1e-12);
    EXPECT_NEAR(b[kBlkLoadA], -V * 0.8, 1e-12);
    EXPECT_NEAR(b[kBlkLoadB], -V * 0.8, 1e-12);
}

TEST_F(LoadTypes, TemperatureLoadsAddUp)
{
    m.elem_load(1, 1, 2, {10.0, 30.0, 0, 0});
    m.elem_load(1, 1, 2, {4.0, 0.0, 0, 0});
    auto b = run(3);
    EXPECT_DOUBLE_EQ(b[kBlkTemp - 1], 20.0 + 2.0);
    EXPECT_DOUBLE_EQ(b[kBlkDTemp - 1], -10.0 + 2.0);
}

// Load types without effect, other load cases and records of an earlier
// load case leave the load words zero.
TEST_F(LoadTypes, NoEffectTypesAndOtherLoadCases)
{
    m.elem_load(1, 1, 0, {1, 2, 3, 4});
    m.elem_load(1, 1, 3, {1, 2, 3, 4});
    m.elem_load(1, 1, 7, {1, 2, 3, 4});
    m.elem_load(1, 2, 1, {1, 2, 3, 4});
    m.node_load(1, 2, 5, 5, 5);
    m.disp(1, 2, 5, 5, 5);
    for (int e = 1; e <= 4; ++e) {
        auto b = run(e);
        for (int k = kBlkFirstLoadWord; k <= kBlkWords; ++k) EXPECT_EQ(b[k - 1], 0.0) << e << " " << k;
        EXPECT_EQ(b[kBlkE - 1], 3.0e7);   // the material words stay
    }
    for (int k = 0; k < m.neq; ++k) {
        EXPECT_EQ(WA_R(FELD(28) + k), 0.0);
        EXPECT_EQ(WA_R(FELD(29) + k), 0.0);
    }
    // Load case 2 sets its loads; load case 1 again clears them.
    EXPECT_DOUBLE_EQ(run(1, 2)[kBlkLoadA - 1], 1.0);
    EXPECT_DOUBLE_EQ(run(1, 1)[kBlkLoadA - 1], 0.0);
}

// A node load of 1 kN/m at radius 2 m is 4 pi kN on the ring; support
// displacements go in as given.
TEST_F(LoadTypes, NodeLoadsAndSupportDisplacements)
{
    m.node_load(1, 1, 1.0, 0.0, 0.0);
    m.node_load(1, 1, 0.0, -2.0, 0.5);
    m.node_load(6, 1, 3.0, 0.0, 0.0);                 // node at r = 5
    m.node_load(7, 1, 3.0, 0.0, 0.0);                 // no such node: ignored
    m.disp(2, 1, 0.01, -0.02, 0.003);
    run(1);
    EXPECT_NEAR(WA_R(FELD(28) + 3), 4.0 * kPi, 1e-12);
    EXPECT_NEAR(WA_R(FELD(28) + 4), -8.0 * kPi, 1e-12);
    EXPECT_NEAR(WA_R(FELD(28) + 5), 2.0 * kPi, 1e-12);
    EXPECT_NEAR(WA_R(FELD(28) + 18), 30.0 * kPi, 1e-12);
    EXPECT_EQ(WA_R(FELD(29) + 6), 0.01);
    EXPECT_EQ(WA_R(FELD(29) + 7), -0.02);
    EXPECT_EQ(WA_R(FELD(29) + 8), 0.003);
}

// The true load law p(x) on the element from x0 to x0 + 1 of the cylinder
// (x = distance from the shell start), and the resultant and the moment about
// the element centre that the stored linear law q_a (1 - xi) + q_b xi must
// reproduce: (q_a + q_b)/2 = int p, (q_b - q_a)/12 = int (xi - 1/2) p.
struct Partial {
    double a, pa, b, pb;
    double p(double x, double Ls) const
    {
        const double Lp = Ls - a - b;
        if (x < a || x > Ls - b) return 0.0;
        return pa + (pb - pa) * (x - a) / Lp;
    }
};
void expect_equivalent(const Partial &P, double x0, double qa, double qb, double scale)
{
    double R = 0.0, M = 0.0;
    const int n = 20000;
    for (int i = 0; i < n; ++i) {
        const double xi = (i + 0.5) / n;
        const double p = P.p(x0 + xi, 4.0) / n;
        R += p;
        M += (xi - 0.5) * p;
    }
    EXPECT_NEAR(scale * (qa + qb) / 2, R, 1e-6) << "element at " << x0;
    EXPECT_NEAR(scale * (qb - qa) / 12, M, 1e-6) << "element at " << x0;
}

TEST_F(LoadTypes, PartialLoadsKeepResultantAndMomentPerElement)
{
    const Partial normal{1.5, 2.0, 0.5, 6.0};
    const Partial inside{1.2, 1.0, 2.3, 4.0};      // starts and ends within element 2
    m.elem_load(1, 1, 11, {normal.a, normal.pa, normal.b, normal.pb});
    m.elem_load(1, 2, 12, {inside.a, inside.pa, inside.b, inside.pb});
    m.elem_load(1, 3, 11, {0.0, 1.0, 0.0, 5.0});  // a = b = 0: the whole shell
    m.elem_load(1, 4, 11, {3.0, 1.0, 1.5, 5.0});  // longer than the shell: nothing
    m.build();
    int32_t lf = 1;
    LASTVK(lf);
    for (int e = 1; e <= 4; ++e) {
        auto b = m.block(e);
        expect_equivalent(normal, e - 1.0, b[kBlkLoadA], b[kBlkLoadB], -1.0);  // normal: stored negated
        EXPECT_EQ(b[kBlkLoadA - 1], 0.0);
    }
    lf = 2;
    LASTVK(lf);
    for (int e = 1; e <= 4; ++e) {
        auto b = m.block(e);
        expect_equivalent(inside, e - 1.0, b[kBlkLoadA - 1], b[kBlkLoadB - 1], 1.0);
        if (e != 2) {
            EXPECT_EQ(b[kBlkLoadA - 1], 0.0);
        }
    }
    lf = 3;
    LASTVK(lf);
    for (int e = 1; e <= 4; ++e) {
        auto b = m.block(e);
        EXPECT_NEAR(b[kBlkLoadA], -(1.0 + (e - 1)), 1e-12);
        EXPECT_NEAR(b[kBlkLoadB], -(1.0 + e), 1e-12);
    }
    lf = 4;
    LASTVK(lf);
    for (int e = 1; e <= 4; ++e)
        for (int k = kBlkLoadA; k <= kBlkLoadB + 2; ++k) EXPECT_EQ(m.block(e)[k - 1], 0.0);
}

// Liquid pressure on a shell running downwards from z = 4 to 0 (elements
// 4-3, 3-2, 2-1, 1-0), level 2.5, unit weight 10. Elements with node b at or
// below the level are loaded. Element 3-2 reaches above the level: the
// liquid does not pull there, it carries the equivalent of the pressure of
// the part below the level; elements fully below carry the depth law.
TEST(LiquidLoad, LoadsBelowTheLevelAndNeverPulls)
{
    Model m;
    m.straight(4, 2, 0, 2, 4);
    m.straight(0, 3, 4, 3, 4);                         // upwards: 0-1, 1-2, 2-3, 3-4
    m.elem_load(1, 1, 4, {0.0, 10.0, 2.5, 0});
    m.elem_load(2, 1, 4, {1.0, 10.0, 2.5, 0});
    m.elem_load(2, 1, 4, {0.5, 4.0, 3.0, 0});        // a second liquid: gradients add
    m.build();
    int32_t lf = 1;
    LASTVK(lf);
    auto b = m.block(1);                                // 4-3: dry
    for (int k = kBlkFirstLoadWord; k <= kBlkWords; ++k) EXPECT_EQ(b[k - 1], 0.0);
    b = m.block(2);                                     // 3-2: wet below 2.5 only
    EXPECT_EQ(b[kBlkGradient], 0.0);
    // Pressure along the element: 0 down to x = 0.5 (z = 2.5), then 10 * depth.
    auto local = [&](double x, double) { return x < 0.5 ? 0.0 : 10.0 * (x - 0.5); };
    double R = 0, M = 0;
    for (int i = 0; i < 10000; ++i) {
        const double xi = (i + 0.5) / 10000;
        R += local(xi, 0) / 10000;
        M += (xi - 0.5) * local(xi, 0) / 10000;
    }
    EXPECT_NEAR((b[kBlkLoadA] + b[kBlkLoadB]) / 2, R, 1e-6);   // 1.25: pressure, never negative
    EXPECT_NEAR((b[kBlkLoadB] - b[kBlkLoadA]) / 12, M, 1e-6);
    EXPECT_GT(R, 0.0);
    for (int e = 3; e <= 4; ++e) {                      // fully below
        b = m.block(e);
        EXPECT_EQ(b[kBlkGradient - 1], 0.0);
        EXPECT_EQ(b[kBlkGradient], -10.0);
        EXPECT_EQ(b[kBlkZref - 1], 2.5);
        EXPECT_EQ(b[kBlkLoadA], 0.0);
    }
    // Upwards shell: 0-1 and 1-2 are loaded by both liquids (gradients add,
    // the level of the last one counts); 2-3 has its node b above the first
    // level but at the second one: only the second liquid loads it.
    for (int e = 5; e <= 6; ++e) {
        b = m.block(e);
        EXPECT_EQ(b[kBlkGradient - 1], 1.5);
        EXPECT_EQ(b[kBlkGradient], -14.0);
        EXPECT_EQ(b[kBlkZref - 1], 3.0);
    }
    b = m.block(7);
    EXPECT_EQ(b[kBlkGradient - 1], 0.5);
    EXPECT_EQ(b[kBlkGradient], -4.0);
    EXPECT_EQ(b[kBlkZref - 1], 3.0);
    b = m.block(8);
    for (int k = kBlkFirstLoadWord; k <= kBlkWords; ++k) EXPECT_EQ(b[k - 1], 0.0);
}

// A wall drawn upwards from z = 0 to 4 in four elements, liquid up to
// z = 2.5 with unit weight 10: element 2-3 crosses the level. It is wet from
// node a (depth 0.5) up to x = 0.5 and gets the linear load with the same
// resultant and moment: R = 10 * 0.5^2 / 2 = 1.25, M about the centre
// = -10 * 0.5^3 / 3 = -0.41667 (the pressure sits on the lower half). The
// elements below carry the depth law, the one above nothing.
TEST(LiquidLoad, WallDrawnUpwardsThroughTheLevelCarriesItsWetPart)
{
    Model m;
    m.straight(0, 2, 4, 2, 4);
    m.elem_load(1, 1, 4, {0.0, 10.0, 2.5, 0});
    m.build();
    int32_t lf = 1;
    LASTVK(lf);
    for (int e = 1; e <= 2; ++e) {
        const auto b = m.block(e);
        EXPECT_EQ(b[kBlkGradient], -10.0) << e;
        EXPECT_EQ(b[kBlkZref - 1], 2.5) << e;
    }
    auto b = m.block(3);
    EXPECT_EQ(b[kBlkGradient], 0.0);
    EXPECT_NEAR((b[kBlkLoadA] + b[kBlkLoadB]) / 2, 1.25, 1e-12);
    EXPECT_NEAR((b[kBlkLoadB] - b[kBlkLoadA]) / 12, -0.5 * 0.5 * 0.5 * 10.0 / 3.0, 1e-12);
    b = m.block(4);
    for (int k = kBlkFirstLoadWord; k <= kBlkWords; ++k) EXPECT_EQ(b[k - 1], 0.0);
}

// A wall running upwards whose top node lies 4e-6 above the liquid level
// (a node computed by the division, the level typed in): node b is within
// the tolerance 1e-5 of the level, so the top element is wet over its whole
// length and carries the depth law like the elements below it.
TEST(LiquidLoad, NodeBWithinTheToleranceAboveTheLevelIsLoaded)
{
    Model m;
    m.straight(0, 2, 3.000004, 2, 3);
    m.elem_load(1, 1, 4, {0.0, 10.0, 3.0, 0});
    m.build();
    int32_t lf = 1;
    LASTVK(lf);
    for (int e = 1; e <= 3; ++e) {
        const auto b = m.block(e);
        EXPECT_EQ(b[kBlkGradient], -10.0) << e;
        EXPECT_EQ(b[kBlkZref - 1], 3.0) << e;
        EXPECT_EQ(b[kBlkLoadA], 0.0) << e;
        EXPECT_EQ(b[kBlkLoadB], 0.0) << e;
    }
}

// ---- Whole load cases ---------------------------------------------------------------------

// Cylinder R = 2, t = 0.1, E = 3e7, nu = 0.2, height 10 in 40 elements,
// clamped at z = 0, free at the top, internal pressure p = 50 (a normal load
// acts against w, which points outwards: the input value is -p). Away from
// the clamp the membrane state holds: nm = p R, w = p R^2/(E t), nl = 0.
TEST(WholeLoadCase, CylinderUnderInternalPressureCarriesTheHoopForce)
{
    const double R = 2.0, t = 0.1, E = 3.0e7, p = 50.0;
    Model m;
    m.straight(0, R, 10, R, 40).t = t;
    m.support[0] = {-1.0, -1.0, -1.0};
    m.elem_load(1, 1, 1, {0.0, -p, 0, 0});
    m.build();
    m.solve(1);
    const double w = p * R * R / (E * t);
    for (int k = 20; k <= 40; ++k) {                 // z >= 5, about 9 bending lengths away
        EXPECT_NEAR(m.v(k, 1), w, 1e-3 * w) << "node " << k;
        // No axial force: the axial strain is the Poisson part -nu w/R.
        const double slope = (m.v(k, 0) - m.v(k - 1, 0)) / 0.25;
        EXPECT_NEAR(slope, -0.2 * w / R, 1e-3 * 0.2 * w / R) << "node " << k;
    }
    // The clamp: displacements 0; its columns are cleared in the factorised
    // matrix (skipped by the solver) but kept in the stored matrix, whose
    // axial diagonal there is that of one element: 2 pi R E t/((1 - nu^2) L_e).
    for (int j = 0; j < 3; ++j) EXPECT_EQ(m.v(0, j), 0.0);
    {
        std::vector<double> plain(m.nwk), factors(m.nwk);
        int32_t tag = 0;
        const int32_t file = 10, mark = 0;
        H1124H(file, GLOB(31), mark, plain.data(), m.nwk, tag);
        H1124H(file, GLOB(32), mark, factors.data(), m.nwk, tag);
        EXPECT_EQ(tag, 151);
        const int32_t *MAXA = WA_IP(FELD(21));
        const double kuu = 2 * kPi * R * E * t / ((1 - 0.2 * 0.2) * 0.25);
        EXPECT_NEAR(plain[MAXA[0] - 1], kuu, 1e-9 * kuu);
        for (int j = 0; j < 3; ++j) {
            EXPECT_GT(std::fabs(plain[MAXA[j] - 1]), 0.0);
            for (int32_t p = MAXA[j]; p < MAXA[j + 1]; ++p) EXPECT_EQ(factors[p - 1], 0.0);
        }
    }
    for (int e = 21; e <= 40; ++e) {
        const auto r = m.element(e);
        EXPECT_NEAR(r[kElSectionA + 2 - 1], p * R, 2e-3 * p * R) << "nm at a of " << e;
        EXPECT_NEAR(r[kElSectionB + 2 - 1], p * R, 2e-3 * p * R) << "nm at b of " << e;
        EXPECT_NEAR(r[kElSectionA - 1], 0.0, 1e-6 * p * R) << "nl of " << e;
        EXPECT_NEAR(r[kElDisplacement + 1 - 1], w, 1e-3 * w) << "local w of " << e;
        EXPECT_NEAR(r[kElDisplacement + 4 - 1], w, 1e-3 * w) << "local w of " << e;
        EXPECT_EQ(r[kElSectionA + 5 - 1], 0.0);
    }
    // Averaging within the shell: both elements at an inner node agree.
    const auto e1 = m.element(3), e2 = m.element(4);
    for (int i = 0; i < 6; ++i) EXPECT_DOUBLE_EQ(e1[kElSectionB - 1 + i], e2[kElSectionA - 1 + i]);
    // Free equations carry no residual; the clamp takes the radial ring
    // force of the pressure on the bending zone: it balances the total load.
    double sum_r = 0.0;
    for (int k = 0; k <= 40; ++k) {
        if (k > 0) {
            for (int j = 0; j < 3; ++j) EXPECT_NEAR(m.residual(k, j), 0.0, 1e-6) << k << " " << j;
        }
        sum_r += m.residual(k, 1);
    }
    EXPECT_NEAR(m.residual(0, 0), 0.0, 1e-6);        // no axial load
    EXPECT_LT(m.residual(0, 1), 0.0);                 // the clamp holds the edge in
}

// Vertical equilibrium: a cone from (z 0, r 1) to (z 4, r 2), supported
// axially at its lower edge (and radially, so that it stands), loaded by each
// vertical load type in its own load case. The axial reactions sum to minus
// the applied vertical load, computed by hand from the surface of the cone.
TEST(WholeLoadCase, VerticalReactionsBalanceTheAppliedLoad)
{
    Model m;
    m.straight(0, 1, 4, 2, 8).t = 0.2;
    m.support[0] = {-1.0, 0.0, 0.0};
    m.elem_load(1, 1, 1, {-3.0, 0, 0, 0}, 'G');      // per meridian length
    m.elem_load(1, 2, 1, {-3.0, 0, 0, 0}, 'S');      // per projected length
    m.elem_load(1, 3, 5, {-25.0, 0, 0, 0});           // self-weight 25 * 0.2
    m.node_load(8, 4, -1.0, 0.0, 0.0);                // 1 kN/m at r = 2 m
    m.build();
    const double slant = std::sqrt(16.0 + 1.0);
    const double area = kPi * (1.0 + 2.0) * slant;    // lateral surface of the frustum
    const double projected = kPi * (4.0 - 1.0);       // annulus r = 1..2
    const double applied[5] = {0, -3.0 * area, -3.0 * projected, -25.0 * 0.2 * area, -4.0 * kPi};
    for (int32_t lf = 1; lf <= 4; ++lf) {
        m.solve(lf);
        double sum = 0.0;
        for (int k = 0; k <= 8; ++k) sum += m.residual(k, 0);
        EXPECT_NEAR(sum, -applied[lf], 1e-8 * std::fabs(applied[lf])) << "load case " << lf;
        EXPECT_NEAR(m.residual(0, 0), -applied[lf], 1e-8 * std::fabs(applied[lf]));
        for (int k = 1; k <= 8; ++k) EXPECT_NEAR(m.residual(k, 0), 0.0, 1e-8 * std::fabs(applied[lf]));
    }
}

// Axial membrane of a cylinder R = 1, t = 0.05, E = 2e8, nu = 0.3, L = 2 in
// 4 elements: the bottom edge stands on an axial spring k, the top carries
// the ring load P (node load 10 kN/m). Closed form: u_bottom = P/k,
// u_top - u_bottom = P L/(2 pi R E t). The stored matrix does not hold the
// spring: its bottom diagonal is 2 pi R E t/((1 - nu^2) L_e) and the residual
// there is the negative spring force -P.
TEST(WholeLoadCase, SpringChangesTheSolutionButNotTheStoredMatrix)
{
    const double R = 1.0, t = 0.05, E = 2.0e8, nu = 0.3, H = 2.0, k = 5.0e5;
    Model m;
    Shell &s = m.straight(0, R, H, R, 4);
    s.t = t; s.E = E; s.nu = nu;
    m.support[0] = {k, 0.0, 0.0};
    m.node_load(4, 1, 10.0, 0.0, 0.0);
    m.build();
    m.solve(1);
    const double P = 10.0 * 2.0 * kPi * R;
    EXPECT_NEAR(m.v(0, 0), P / k, 1e-9 * P / k);
    EXPECT_NEAR(m.v(4, 0) - m.v(0, 0), P * H / (2 * kPi * R * E * t), 1e-9);
    EXPECT_NEAR(m.v(2, 1), -nu * R * (P / (2 * kPi * R * E * t)), 1e-12);  // Poisson contraction
    EXPECT_NEAR(m.residual(0, 0), -P, 1e-8 * P);
    EXPECT_NEAR(m.residual(4, 0), 0.0, 1e-8 * P);
    std::vector<double> stored(m.nwk);
    int32_t tag = 0;
    const int32_t file = 10, mark = 0;
    H1124H(file, GLOB(31), mark, stored.data(), m.nwk, tag);
    EXPECT_EQ(tag, 150);
    const double kuu = 2 * kPi * R * E * t / ((1 - nu * nu) * (H / 4));
    EXPECT_NEAR(stored[WA_I(FELD(21)) - 1], kuu, 1e-9 * kuu);
    // The section force equals the applied ring load per unit length.
    const auto r = m.element(2);
    EXPECT_NEAR(r[kElSectionA - 1], 10.0, 1e-8);
}

// Prescribed displacements: the same cylinder fixed axially at both edges,
// the top edge pulled up by d. Closed form of the uniaxial membrane:
// nl = E t d/H, radial displacement -nu R d/H; the reactions are the ring
// forces +-2 pi R nl. A second load case with d only at the bottom edge
// moves the cylinder as a rigid body without any force.
TEST(WholeLoadCase, PrescribedDisplacementsStretchTheShell)
{
    const double R = 1.0, t = 0.05, E = 2.0e8, nu = 0.3, H = 2.0, d = 0.002;
    Model m;
    Shell &s = m.straight(0, R, H, R, 4);
    s.t = t; s.E = E; s.nu = nu;
    m.support[0] = {-1.0, 0.0, 0.0};
    m.support[4] = {-1.0, 0.0, 0.0};
    m.disp(4, 1, d, 0.0, 0.0);
    m.disp(0, 2, d, 0.0, 0.0);
    m.disp(4, 2, d, 0.0, 0.0);
    m.build();
    m.solve(1);
    const double nl = E * t * d / H;
    for (int k = 0; k <= 4; ++k) {
        EXPECT_NEAR(m.v(k, 0), d * k / 4, 1e-12) << k;  // includes v_p after the evaluation
        EXPECT_NEAR(m.v(k, 1), -nu * R * d / H, 1e-12) << k;
    }
    for (int e = 1; e <= 4; ++e) {
        const auto r = m.element(e);
        EXPECT_NEAR(r[kElSectionA - 1], nl, 1e-6 * nl);
        EXPECT_NEAR(r[kElSectionB - 1], nl, 1e-6 * nl);
        EXPECT_NEAR(r[kElDisplacement - 1 + 3], d * e / 4, 1e-12);   // u at node b
    }
    EXPECT_NEAR(m.residual(4, 0), 2 * kPi * R * nl, 1e-6 * nl);
    EXPECT_NEAR(m.residual(0, 0), -2 * kPi * R * nl, 1e-6 * nl);
    m.solve(2);
    for (int k = 0; k <= 4; ++k) {
        EXPECT_NEAR(m.v(k, 0), d, 1e-12);
        EXPECT_NEAR(m.v(k, 1), 0.0, 1e-12);
        EXPECT_NEAR(m.residual(k, 0), 0.0, 1e-6);
    }
}

// Simply supported circular plate, radius a = 1, t = 0.02, E = 2.1e8,
// nu = 0.3, uniform load q = 10 in 40 elements from the axis outwards.
// Closed form: centre deflection q a^4 (5 + nu)/(64 D (1 + nu)), centre
// moment (3 + nu) q a^2/16 in both directions. At the axis node the
// meridional moment is the centre moment (the ring force per unit length has
// no value there), the transverse force is 0.
TEST(WholeLoadCase, CircularPlateCentre)
{
    const double a = 1.0, t = 0.02, E = 2.1e8, nu = 0.3, q = 10.0;
    Model m;
    Shell &s = m.straight(0, 0, 0, a, 40);
    s.t = t; s.E = E; s.nu = nu;
    m.support[40] = {-1.0, 0.0, 0.0};
    m.elem_load(1, 1, 1, {-q, 0, 0, 0}, 'G');
    m.build();
    m.solve(1);
    const double D = E * t * t * t / (12 * (1 - nu * nu));
    const double w0 = q * std::pow(a, 4) * (5 + nu) / (64 * D * (1 + nu));
    EXPECT_NEAR(m.v(0, 0), -w0, 1e-3 * w0);
    const double M0 = (3 + nu) * q * a * a / 16;
    const auto c = m.element(1);
    EXPECT_NEAR(std::fabs(c[kElSectionA + 1 - 1]), M0, 2e-2 * M0);
    EXPECT_NEAR(std::fabs(c[kElSectionA + 3 - 1]), M0, 2e-2 * M0);
    EXPECT_EQ(c[kElSectionA + 4 - 1], 0.0);
    // Same sign as the meridional moment of the neighbouring nodes.
    EXPECT_GT(c[kElSectionA + 1 - 1] * c[kElSectionB + 1 - 1], 0.0);
    const auto mid = m.element(20);   // r = 0.5 at node b
    const double Mr = q / 16 * (3 + nu) * (a * a - 0.25);
    EXPECT_NEAR(std::fabs(mid[kElSectionB + 1 - 1]), Mr, 2e-2 * M0);
    EXPECT_NEAR(m.residual(40, 0), q * kPi * a * a, 1e-8 * q);
}

// A free cylinder R = 2, height 4, held axially at its base only, warmed
// uniformly by 20 (tu = to = 20, alpha = 1e-5): free thermal expansion,
// u(z) = alpha T z, radial displacement alpha T R, no section forces.
TEST(WholeLoadCase, UniformTemperatureExpandsAFreeCylinder)
{
    const double R = 2.0, T = 20.0, alpha = 1.0e-5;
    Model m;
    m.straight(0, R, 4, R, 8).alpha = alpha;
    m.support[0] = {-1.0, 0.0, 0.0};
    m.elem_load(1, 1, 2, {T, T, 0, 0});
    m.build();
    m.solve(1);
    for (int k = 0; k <= 8; ++k) {
        EXPECT_NEAR(m.v(k, 0), alpha * T * 0.5 * k, 1e-12) << k;
        EXPECT_NEAR(m.v(k, 1), alpha * T * R, 1e-12) << k;
        EXPECT_NEAR(m.v(k, 2), 0.0, 1e-12) << k;
    }
    for (int e = 1; e <= 8; ++e) {
        const auto r = m.element(e);
        for (int i = 0; i < 6; ++i) {
            EXPECT_NEAR(r[kElSectionA - 1 + i], 0.0, 1e-6) << e << " " << i;
            EXPECT_NEAR(r[kElSectionB - 1 + i], 0.0, 1e-6) << e << " " << i;
        }
    }
}

// A system without any axial support cannot stand: the factorisation of the
// first load case stops the run with error 3659.
TEST(WholeLoadCase, NoAxialSupportStopsWith3659)
{
    auto run = [] {
        Model m;
        m.straight(0, 2, 4, 2, 4);
        m.support[0] = {0.0, -1.0, -1.0};
        m.elem_load(1, 1, 1, {0.0, -10.0, 0, 0});
        m.build();
        m.solve(1);
    };
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(3), "3659");
}

// ---- Contents entry of a load case ------------------------------------------------------

// The entry names the load case by its number and name from the design data:
// two empty lines, "#CONTENTS", " Lf", the number in three places, ": ", the
// name in its length.
class ContentsEntry : public frametest::ScratchDir {};

TEST_F(ContentsEntry, NamesTheCurrentLoadCase)
{
    {
        std::ofstream f("LE01XXNX.EIN", std::ios::binary);
        f << "SCHLUSS \nPROG-ID\n x\n V2.00\nBEAMBEM_PROPS\n 0\nGROUPS\n 0\n"
             "EINWIRK\n 1\n 1 1 0 0 'Last'\nLOADCASES\n 2\n 7 0 1 0 'Eigengewicht'\n"
             " 12 0 1 0 'Wind über'\n#NACHWEISE\n 0\n";
    }
    ASSERT_EQ(Read_Design_Data("LE01", 4), 1);
    Core_Reset();
    Core().unit_doc = 21;
    ASSERT_EQ(fio::open(21, (dir / "doc.dad").string()), 0);
    GLOB(14) = 2;
    QV17();
    GLOB(14) = 1;
    QV17();
    fio::close(21);
    EXPECT_EQ(frametest::read_file(dir / "doc.dad"),
              "\n\n#CONTENTS\n Lf 12: Wind über\n\n\n#CONTENTS\n Lf  7: Eigengewicht\n");
    Core_Reset();
}

// A tank: bottom plate from the axis to r = 2 (20 elements, t = 0.1), wall
// up to z = 4 (40 elements, t = 0.02, bending length about 0.15), the bottom
// edge held axially; liquid with unit weight 10 up to z = 3. The vertical
// reaction is the weight of the liquid column on the bottom,
// 10 * 3 * pi * 2^2; the wall away from the base and the level carries the
// membrane hoop force 10 * depth * R, above the level nothing. The shells
// meet at the base node and each keeps its own section values there.
TEST(WholeLoadCase, LiquidInATank)
{
    Model m;
    m.straight(0, 0, 0, 2, 20);
    m.straight(0, 2, 4, 2, 40, 20).t = 0.02;
    m.support[20] = {-1.0, 0.0, 0.0};
    m.elem_load(1, 1, 4, {0.0, 10.0, 3.0, 0});
    m.elem_load(2, 1, 4, {0.0, 10.0, 3.0, 0});
    m.build();
    m.solve(1);
    const double weight = 10.0 * 3.0 * kPi * 4.0;
    EXPECT_NEAR(m.residual(20, 0), weight, 1e-8 * weight);
    for (int k = 0; k < static_cast<int>(m.node.size()); ++k) {
        if (k != 20) {
            EXPECT_NEAR(m.residual(k, 0), 0.0, 1e-8 * weight) << k;
        }
    }
    // Wall element 36 starts at z = 1.5, element 60 ends at the top.
    const auto wall = m.element(36);
    EXPECT_NEAR(wall[kElGeometry - 1], 1.5, 1e-12);
    EXPECT_NEAR(wall[kElSectionA + 2 - 1], 10.0 * 1.5 * 2.0, 0.01 * 30.0);
    const auto top = m.element(60);
    EXPECT_NEAR(top[kElSectionB + 2 - 1], 0.0, 0.01 * 30.0);
    // At the base node: the plate's last element and the wall's first one.
    const auto plate = m.element(20), base = m.element(21);
    EXPECT_GT(std::fabs(plate[kElSectionB + 2 - 1] - base[kElSectionA + 2 - 1]), 1.0);
}

// ---- The load-case loop of the program ------------------------------------------------

#ifdef NOXA_EXE
// A cylinder job: radius 2, height 10 in 40 elements, clamped at its base;
// load case 1 internal pressure 50 (element load), load case 2 an axial ring
// load of 1 kN/m at the top (node load). The run ends normally and writes
// the contents entry of both load cases. Without any axial support the run
// stops in the first load case with 3659.
std::string cylinder_job(const char *fest)
{
    return std::string("ALLG\n 0 1 2\nAUFT\n Zylinder\nKOOR\n 1 0.0 2.0\n 2 10.0 2.0\n -1\nFEST\n") + fest +
           " -1\nSYST\n 1 'Zylinder'\n 1 2 0.1 0.1 0 0 0 0 0\n 0.2 3.0E7\n 0 40 1.0 0 0\n -1\n"
           "ABSC\n 1 1 1 0.0 -50.0 0.0 0.0 'L'\n -1\nKNOT\n 2 2 1.0 0.0 0.0 0.0\n -1\n"
           "SCHLUSS \nPROG-ID\n x\n V2.00\nBEAMBEM_PROPS\n 1\n 1 0 0 0 10.0 0.1 0.1 1.0 2.0 3.0 5.0\n 0 0\n"
           "GROUPS\n 0\nEINWIRK\n 1\n 1 1 0 0 'Last'\nLOADCASES\n 2\n 1 0 1 0 'Innendruck'\n"
           " 2 0 1 0 'Ringlast'\n#NACHWEISE\n 0\n";
}

using frametest::read_file;

int run_noxa(const std::filesystem::path &dir) { return frametest::run_in(dir, NOXA_EXE, {"ZYL1"}); }

TEST(LoadCaseLoop, JobRunsEveryLoadCaseOrStopsWhenSingular)
{
    const std::filesystem::path dir = frametest::make_temp_dir("loadsjob");
    ASSERT_FALSE(dir.empty());
    {
        std::ofstream f(dir / "ZYL1XXNX.EIN", std::ios::binary);
        f << cylinder_job(" 1 -1 -1 -1\n");
    }
    EXPECT_EQ(run_noxa(dir), 0);
    EXPECT_EQ(read_file(dir / "ZYL1.RTI").substr(0, 7), "STAT 1\n");
    EXPECT_EQ(read_file(dir / "ZYL1_er1.dad"),
              "\n\n#CONTENTS\n Lf  1: Innendruck\n\n\n#CONTENTS\n Lf  2: Ringlast\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "ZYL1XX10.DAT"));
    {
        std::ofstream f(dir / "ZYL1XXNX.EIN", std::ios::binary);
        f << cylinder_job(" 1 0 -1 -1\n");
    }
    EXPECT_EQ(run_noxa(dir), 3);
    EXPECT_NE(read_file(dir / "ZYL1.ERF").find("#NO 3659"), std::string::npos) << read_file(dir / "ZYL1.ERF");
    EXPECT_EQ(read_file(dir / "ZYL1.RTI").substr(0, 7), "STAT 3\n");
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
#endif

}  // namespace
