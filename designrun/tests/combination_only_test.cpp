// End-to-end runs of checks whose type the program does not design (4, and
// any other type from 1 on such as 61 or 91): the run forms their load
// combinations only, says so once per check as a text (no warning) and ends
// STAT 1; and the sample of a rule-based load-collective group that needs no
// set-up (examples/tankrules: the package's check-type definitions).
//
// The expected values are sums of the single load cases of the run's own
// extracts with the factors of the job, formed here by hand:
//   extremization after EN 1990 (6.10), one variable action:
//     max = max(1.35 g, 1.0 g) + max(1.5 q, 0), min = min(1.35 g, 1.0 g) + min(1.5 q, 0)
//   collective: 1.35 g + 1.5 q.
#include "analysis/extract.h"
#include "analysis/tests/frame_testutil.h"
#include "designrun/tests/viewerrows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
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

const std::string kDone = "STAT 1\nHIST Berechnung durchgef\x81hrt\n";

size_t count(const std::string &text, const std::string &what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

std::string note(int type)
{
    return "Nachweis 1 (Typ " + std::to_string(type) +
           "): F\x81r diesen Nachweistyp gibt es in diesem Programm keine Bemessung; der Nachweis liefert nur "
           "seine Lastkombinationen.";
}

// The blocks of load cases 1 .. n of an extract (values per item in a row).
std::vector<std::vector<double>> load_cases(const fs::path &file, int n)
{
    ExtractReader r;
    std::vector<std::vector<double>> blocks;
    if (r.open(file.string()) != XTR_OK)
        return blocks;
    for (int id = 1; id <= n; ++id) {
        std::vector<double> b;
        if (r.find(id) < 0 || r.read_block(r.find(id), b) != XTR_OK)
            return {};
        blocks.push_back(b);
    }
    return blocks;
}

// The station of a table row: one row at a member's ends, two inside.
size_t station_of_row(size_t row) { return (row + 1) / 2; }

void expect_near(double got, double want, const std::string &where)
{
    EXPECT_NEAR(got, want, 2e-5 * std::fabs(want) + 1e-9) << where;
}

// Copies examples/<name> into dir.
void copy_sample(const fs::path &dir, const std::string &name)
{
    fs::create_directories(dir);
    for (const auto &f : fs::directory_iterator(fs::path(NOXA_SOURCE_DIR) / "examples" / name))
        if (f.path().extension() != ".md")
            fs::copy_file(f.path(), dir / f.path().filename(), fs::copy_options::overwrite_existing);
}

// Runs the job of dir with neither the private data folder nor the package
// data folder named in the environment.
int run_without_set_up(const fs::path &dir)
{
    const char *const unset[] = {"KBZ_CUROB_PRIVPATH", "DATA"};
    std::vector<std::pair<std::string, std::string>> saved;
    for (const char *v : unset)
        if (const char *old = std::getenv(v)) {
            saved.emplace_back(v, old);
            unsetenv(v);
        }
    const int rc = run_in(dir, NOXA_EXE, {"TANK"});
    for (const auto &s : saved)
        setenv(s.first.c_str(), s.second.c_str(), 1);
    return rc;
}

int run_sample(const fs::path &dir, const std::string &name)
{
    copy_sample(dir, name);
    return run_without_set_up(dir);
}

class CombinationOnly : public frametest::ScratchDir {};

// examples/tankcomb: self-weight G (load case 1) and water Q (load case 2),
// one check of type 4 with one extremization after EN 1990 (6.10) and the
// collective 1.35 G + 1.5 Q.
TEST_F(CombinationOnly, SampleTankGivesItsLoadCombinationsOnly)
{
    ASSERT_EQ(run_sample(dir, "tankcomb"), 0) << read_file("out.txt");
    EXPECT_EQ(read_file("TANK.RTI"), kDone);
    // Said once in the design protocol as a text, which sets no status.
    EXPECT_EQ(read_file("TANKnw.erf"), "\n#TX\n" + note(4) + "\n");
    EXPECT_EQ(read_file("TANKnw.rti"), "");
    // And once in the check frame of the detail point.
    EXPECT_EQ(count(read_file("TANKNWLB.DAD"), note(4)), 1u);

    const auto st = load_cases("TANKlast.xtr", 2), nd = load_cases("TANKklst.xtr", 2);
    ASSERT_EQ(st.size(), 2u);
    ASSERT_EQ(nd.size(), 2u);
    const size_t stations = st[0].size() / 10, nodes = nd[0].size() / 6;
    ASSERT_EQ(stations, 49u);
    ASSERT_EQ(nodes, 49u);  // the nodes of the 48 elements
    // Closed form at the base: N_s of the self-weight -25 * 0.30 * 6 = -45 kN/m.
    EXPECT_NEAR(st[0][3], -45.0, 1e-3);

    const ViewerTable x = viewer_table("TANKX000.RVW"), n = viewer_table("TANKN000.RVW");
    ASSERT_EQ(x.rows.size(), 2 * stations - 2);
    ASSERT_EQ(n.rows.size(), 2 * stations - 2);
    for (size_t r = 0; r < x.rows.size(); ++r) {
        const size_t s = station_of_row(r);
        ASSERT_EQ(x.rows[r].size(), 20u) << r;
        ASSERT_EQ(n.rows[r].size(), 10u) << r;
        for (size_t j = 0; j < 10; ++j) {
            const double g = st[0][10 * s + j], q = st[1][10 * s + j];
            const std::string where = "row " + std::to_string(r) + " value " + std::to_string(j);
            expect_near(x.rows[r][j], std::min(1.35 * g, g) + std::min(1.5 * q, 0.0), "min " + where);
            expect_near(x.rows[r][10 + j], std::max(1.35 * g, g) + std::max(1.5 * q, 0.0), "max " + where);
            expect_near(n.rows[r][j], 1.35 * g + 1.5 * q, where);
        }
    }
    // Node rows: the six least, then the six largest values (X); the six
    // values of the collective (N).
    ASSERT_EQ(x.nodes.size(), 12 * nodes);
    ASSERT_EQ(n.nodes.size(), 6 * nodes);
    for (size_t k = 0; k < nodes; ++k)
        for (size_t j = 0; j < 6; ++j) {
            const double g = nd[0][6 * k + j], q = nd[1][6 * k + j];
            const std::string where = "node " + std::to_string(k) + " value " + std::to_string(j);
            expect_near(x.nodes[12 * k + j], std::min(1.35 * g, g) + std::min(1.5 * q, 0.0), "min " + where);
            expect_near(x.nodes[12 * k + 6 + j], std::max(1.35 * g, g) + std::max(1.5 * q, 0.0), "max " + where);
            expect_near(n.nodes[6 * k + j], 1.35 * g + 1.5 * q, where);
        }
    // The README's two values at the base: N_s of the collective
    // 1.35 * (-45) = -60.75 kN/m, the largest meridian moment 1.35 * 0.67 +
    // 1.5 * 22.35 = 34.43 kNm/m.
    EXPECT_NEAR(n.rows[0][3], -60.75, 0.005);
    EXPECT_NEAR(x.rows[0][10 + 5], 34.43, 0.005);
}

// Types 61 (DIN-Fachbericht 102) and 91 (EN 1992-2) are not designed either:
// the same job gives the same tables and the text with its type.
TEST_F(CombinationOnly, OtherTypesWithoutDesignGiveTheSameTables)
{
    ASSERT_EQ(run_sample(dir / "4", "tankcomb"), 0) << read_file(dir / "4" / "out.txt");
    for (int type : {61, 91}) {
        SCOPED_TRACE(type);
        const fs::path job = dir / std::to_string(type);
        copy_sample(job, "tankcomb");
        std::string text = read_file(job / "TANKXXNX.EIN");
        const std::string head = " 4 1 1 1 'Lastkombinationen' 0\n";
        const size_t at = text.find(head);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, 2, " " + std::to_string(type));
        write_file(job / "TANKXXNX.EIN", text);
        ASSERT_EQ(run_without_set_up(job), 0) << read_file(job / "out.txt");
        EXPECT_EQ(read_file(job / "TANK.RTI"), kDone);
        EXPECT_EQ(read_file(job / "TANKnw.erf"), "\n#TX\n" + note(type) + "\n");
        for (const char *table : {"TANKX000.RVW", "TANKN000.RVW", "TANKT000.RVW", "TANKA000.RVW"})
            EXPECT_EQ(read_file(job / table), read_file(dir / "4" / table)) << table;
    }
}

// examples/tankrules from a fresh copy with no variable set: the checks editor
// finds the package's nachweis.def, generates the rule's collectives after
// EN 1990 (6.10) and the check of type 4 lists them at the detail point.
// By hand (G self-weight, W water with psi_0 0.8, S wind with psi_0 0.6;
// gamma_G 1.35 / 1.0, gamma_Q 1.5 / 0, the leading action unfavourable):
// W leading 1.0/1.35 G + 1.5 W (+ 0.9 S), S leading 1.0/1.35 G + 1.5 S
// (+ 1.2 W), eight collectives; then the permanent action alone (W and S
// left out where they relieve), 1.0 G and 1.35 G: ten. The governing base
// moment: 1.35 M_G + 1.5 M_W + 0.9 M_S; the least: 1.0 M_G.
TEST_F(CombinationOnly, SampleRuleGroupRunsWithoutSetUp)
{
    ASSERT_EQ(run_sample(dir, "tankrules"), 0) << read_file("out.txt");
    EXPECT_EQ(read_file("TANK.RTI"), kDone);
    EXPECT_EQ(read_file("TANKnw.erf"), "\n#TX\n" + note(4) + "\n");
    EXPECT_EQ(read_file("out.txt").find("Dateier"), std::string::npos) << read_file("out.txt");
    for (const auto &e : fs::directory_iterator(dir))
        EXPECT_EQ(e.path().filename().string().find("LGRP"), std::string::npos);

    const auto st = load_cases("TANKlast.xtr", 3);
    ASSERT_EQ(st.size(), 3u);
    const double g = st[0][5], w = st[1][5], s = st[2][5];  // M_s at the base
    EXPECT_NEAR(w, 22.36, 0.02);  // closed form of the water (examples/tank)
    ASSERT_GT(g, 0.0);
    ASSERT_GT(s, 0.0);

    // The collectives at the detail point (base): M_s is the sixth value of
    // each row, printed with two decimals.
    const std::string doc = read_file("TANKNWLB.DAD");
    std::vector<double> moments;
    for (int k = 1;; ++k) {
        const std::string head = "Lastkollektiv " + std::to_string(k) + ": LK " + std::to_string(k) + " (auto)";
        size_t at = doc.find(head);
        if (at == std::string::npos)
            break;
        at = doc.find("----", at);
        ASSERT_NE(at, std::string::npos);
        std::istringstream row(doc.substr(at + 4, 200));
        double v[6];
        for (double &d : v)
            row >> d;
        moments.push_back(v[5]);
    }
    const double hand[] = {g + 1.5 * w,
                           1.35 * g + 1.5 * w,
                           g + 1.5 * w + 0.9 * s,
                           1.35 * g + 1.5 * w + 0.9 * s,
                           g + 1.5 * s,
                           1.35 * g + 1.5 * s,
                           g + 1.5 * s + 1.2 * w,
                           1.35 * g + 1.5 * s + 1.2 * w,
                           g,
                           1.35 * g};
    ASSERT_EQ(moments.size(), std::size(hand));
    for (size_t k = 0; k < moments.size(); ++k)
        EXPECT_NEAR(moments[k], hand[k], 0.006) << "LK " << k + 1;

    // The group's envelope at the base: the largest moment 1.35 M_G + 1.5 M_W
    // + 0.9 M_S (34.63 kNm/m in the README), the least 1.0 M_G (G alone).
    const auto rows = viewer_rows("TANKG000.RVW");
    ASSERT_FALSE(rows.empty());
    expect_near(rows[0][10 + 5], 1.35 * g + 1.5 * w + 0.9 * s, "max M_s");
    EXPECT_NEAR(rows[0][10 + 5], 34.63, 0.005);
    expect_near(rows[0][5], g, "min M_s");
    EXPECT_NEAR(rows[0][5], 0.67, 0.005);
}

} // namespace
