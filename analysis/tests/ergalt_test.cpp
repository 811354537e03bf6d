// Tests of the printed result tables on the sample tank: the first load case
// is solved in a child process as the run does it, then ERGALT prints its
// tables. The base reactions are checked against the closed form of a long
// cylinder clamped at its base under hydrostatic pressure: with
// beta = (3 (1 - nu^2) / (r^2 t^2))^(1/4), the radial force
// gamma (2d - 1/beta) / (2 beta) and the moment gamma (d - 1/beta) / (2 beta^2).
#include "analysis/ablauf.h"
#include "analysis/ergalt.h"
#include "analysis/loaddraw.h"
#include "analysis/fortio.h"
#include "analysis/h3659.h"
#include "analysis/hio.h"
#include "analysis/memget.h"
#include "analysis/qv05.h"
#include "analysis/qvmain.h"
#include "analysis/qvop.h"
#include "design/designdata.h"
#include "frame_testutil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

using frametest::read_file;
using frametest::write_file;

namespace {

// The steps of the run up to the element results of load case 1, then the
// tables; ends the process with 0.
[[noreturn]] void solve_and_print()
{
    Run_Header_Reset();
    Run_Header_Set_Prefix("TANK", 4);
    Run_Header_Set_Title("Berechnung", 10);
    int32_t capacity = 0;
    MEMGET(capacity);
    int32_t counter = 0;
    char fa[4], fb[4];
    HDINIT(counter, fa, fb, 4, 4);
    if (Read_Design_Data("TANK", 4) == 0)
        std::exit(4);
    int32_t k = 0;
    ABLAUF(k);
    int32_t zero = 0;
    QVOP(zero);
    WorkFile_Open(10);
    QV05();
    const int32_t neq = GLOB(3);
    int32_t mk = 0, nwk = 0;
    SKYADR(WA_IP(FELD(21)), WA_IP(FELD(20)), neq, mk, nwk);
    GLOB(4) = nwk;
    FELD(35) = FELD(36);
    FELD(36) += nwk;
    Set_Matrix_Records(10);
    Solve_Load_Case(1);
    Ergebnis_Reset();
    ERGALT();
    fio::close_all();
    std::exit(0);
}

std::vector<std::string> lines_of(const std::string &text)
{
    std::vector<std::string> r;
    std::istringstream in(text);
    std::string l;
    while (std::getline(in, l))
        r.push_back(l);
    return r;
}

// The data lines of each table of the document, in order.
std::vector<std::vector<std::string>> tables(const std::string &doc)
{
    std::vector<std::vector<std::string>> r;
    std::vector<std::string> ls = lines_of(doc);
    for (size_t i = 0; i < ls.size(); ++i) {
        if (ls[i] != "#SHOWTABLE")
            continue;
        std::vector<std::string> t;
        size_t j = i + 1;
        while (j < ls.size() && ls[j].find(" kN/m") == std::string::npos) // through the units line
            ++j;
        for (++j; j < ls.size() && ls[j] != "#END_OF_TEXT"; ++j)
            t.push_back(ls[j]);
        r.push_back(t);
    }
    return r;
}

std::vector<double> numbers(const std::string &line)
{
    std::vector<double> v;
    std::istringstream in(line);
    double x;
    while (in >> x)
        v.push_back(x);
    return v;
}

class PrintedTables : public frametest::ScratchDir {
protected:
    std::string input = read_file(std::filesystem::path(NOXA_SOURCE_DIR) / "examples/tank/TANKXXNX.EIN");
    void replace(const std::string &from, const std::string &to)
    {
        size_t at = input.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        input.replace(at, from.size(), to);
    }
    std::string run()
    {
        write_file("TANKXXNX.EIN", input);
        EXPECT_EXIT(solve_and_print(), ::testing::ExitedWithCode(0), "");
        return read_file("TANK_er1.dad");
    }
};

} // namespace

TEST_F(PrintedTables, BaseReactionsOfTheTankMatchTheClampedCylinder)
{
    const std::string doc = run();
    ASSERT_NE(doc.find("#SHOWTABLE\n 1 0 0\n Auflagerreaktionen\n"), std::string::npos);
    ASSERT_NE(doc.find(" Schale  1: Beh\x84lterwand        \n"), std::string::npos);
    auto t = tables(doc);
    ASSERT_EQ(t.size(), 3u);
    const double nu = 0.2, r = 5.0, th = 0.3, d = 6.0, gamma = 10.0;
    const double beta = std::pow(3.0 * (1.0 - nu * nu) / (r * r * th * th), 0.25);
    const double q0 = gamma * (2.0 * d - 1.0 / beta) / (2.0 * beta);  // 51.99 kN/m
    const double m0 = gamma * (d - 1.0 / beta) / (2.0 * beta * beta); // 22.36 kNm/m
    EXPECT_NEAR(q0, 51.99, 0.01);
    EXPECT_NEAR(m0, 22.36, 0.01);

    ASSERT_EQ(t[0].size(), 1u);  // one supported node
    std::vector<double> reac = numbers(t[0][0]);
    ASSERT_EQ(reac.size(), 4u);
    EXPECT_EQ(reac[0], 1);
    EXPECT_NEAR(reac[1], 0.0, 0.01);
    EXPECT_NEAR(std::fabs(reac[2]), q0, 0.02 * q0);
    EXPECT_NEAR(std::fabs(reac[3]), m0, 0.02 * m0);

    // Section forces: 49 stations from s = 0 to 6; the base moment and shear.
    ASSERT_EQ(t[1].size(), 49u);
    std::vector<double> base = numbers(t[1][0]), top = numbers(t[1].back());
    ASSERT_EQ(base.size(), 7u);
    EXPECT_EQ(base[0], 0.0);
    EXPECT_NEAR(top[0], 6.0, 1e-9);
    EXPECT_NEAR(std::fabs(base[2]), m0, 0.02 * m0);
    EXPECT_NEAR(std::fabs(base[5]), q0, 0.02 * q0);
    EXPECT_NEAR(base[1], 0.0, 0.01);  // no axial force

    // Deformations: clamped base, and at z = 3 m the closed form of the long
    // clamped cylinder, w = gamma r^2 / (E t) (d - z - e^(-beta z)
    // (d cos(beta z) + (d - 1/beta) sin(beta z))), within 2 %.
    ASSERT_EQ(t[2].size(), 49u);
    std::vector<double> b = numbers(t[2][0]);
    ASSERT_EQ(b.size(), 8u);
    for (int i = 1; i < 6; ++i)
        EXPECT_NEAR(b[i], 0.0, 1e-3);
    for (const std::string &l : t[2]) {
        std::vector<double> v = numbers(l);
        if (std::fabs(v[0] - 3.0) > 1e-6)
            continue;
        const double bz = beta * 3.0;
        const double w3 = 1000.0 * gamma * r * r / (3.0e7 * th) *
                          (d - 3.0 - std::exp(-bz) * (d * std::cos(bz) + (d - 1.0 / beta) * std::sin(bz)));
        EXPECT_NEAR(w3, 0.0905, 0.0005);
        EXPECT_NEAR(std::fabs(v[2]), w3, 0.02 * w3);
        EXPECT_NEAR(std::fabs(v[4]), w3, 0.02 * w3);
        EXPECT_EQ(v[6], 0.0);  // no bedding
    }
}

TEST_F(PrintedTables, NoSupportsNoReactionTable)
{
    // The wall on elastic bedding instead of the clamped base.
    replace("FEST\n 1  -1.0  -1.0  -1.0\n -1\n", "FEST\n -1\n");
    replace(" 1 2  0.30 0.30  0.0  0.0 0.0  0.0 0.0", " 1 2  0.30 0.30  0.0  1000.0 1000.0  1000.0 1000.0");
    const std::string doc = run();
    EXPECT_EQ(doc.find("Auflagerreaktionen"), std::string::npos);
    auto t = tables(doc);
    ASSERT_EQ(t.size(), 2u);
    // Soil pressures: bedding modulus times the local displacement.
    std::vector<double> v = numbers(t[1][10]);
    ASSERT_EQ(v.size(), 8u);
    EXPECT_NEAR(v[7], 1000.0 * v[4] / 1000.0, 0.02);
    EXPECT_NEAR(v[6], 1000.0 * v[3] / 1000.0, 0.02);
}

TEST_F(PrintedTables, OneElementShellPrintsTwoLinesPerTable)
{
    replace(" 0 20 0.05 0.0 0.0\n 0 10 0.10 0.0 0.0\n 0 10 0.20 0.0 0.0\n 0  8 0.25 0.0 0.0\n",
            " 0 1 6.0 0.0 0.0\n");
    auto t = tables(run());
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0].size(), 1u);
    EXPECT_EQ(t[1].size(), 2u);
    EXPECT_EQ(t[2].size(), 2u);
    EXPECT_EQ(numbers(t[1][0])[0], 0.0);
    EXPECT_NEAR(numbers(t[1][1])[0], 6.0, 1e-9);
}

TEST_F(PrintedTables, NothingWithoutLines)
{
    Ergebnis_Reset();
    fio::open(21, "doc.dad", "UNKNOWN", "FORMATTED");
    fio::open(22, "", "SCRATCH", "FORMATTED");
    int32_t kind = 1;
    ERGDRU(kind);  // line counter 0: nothing at all
    Scratch_Line_Count() = 1;
    fio::write_line(22, "    1       1.000  ");
    kind = 2;
    Ergebnis_Set_Shell(3, "Dach");
    ERGDRU(kind);
    EXPECT_EQ(Scratch_Line_Count(), 0);
    fio::close(22);
    fio::close(21);
    std::string doc = read_file("doc.dad");
    EXPECT_EQ(doc.substr(0, 37), "\n\n#SHOWTABLE\n 1 0 0\n Schale  3: Dach ");
    EXPECT_NE(doc.find("\n    1       1.000\n#END_OF_TEXT\n"), std::string::npos);
    Ergebnis_Reset();
}
