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
        text.replace(at, 2, ' ' + std::to_string(type));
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

// Replaces the first `from` in the job file of dir by `to`.
void edit_job(const fs::path &dir, const std::string &from, const std::string &to)
{
    std::string text = read_file(dir / "TANKXXNX.EIN");
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    write_file(dir / "TANKXXNX.EIN", text);
}

bool stat2(const fs::path &dir) { return read_file(dir / "TANK.RTI").rfind("STAT 2\n", 0) == 0; }

// examples/tankrules with the water as a liquid pressure L (kind code 3,
// "Flüssigkeitsdruck/Maschinenlasten": gamma 1.35 / 0, psi 1.0) beside a
// wind W of 1.2 kN/m2, which relieves the hoop force at the top of the wall. The least
// n_theta there is 1.35 G + 1.35 L, L acting without the wind: by hand
// 1.35 * (-0.234) + 1.35 * (-2.113) = -3.168 kN/m (1.35 G alone would give
// -0.316).
TEST_F(CombinationOnly, LiquidPressureGovernsWhereTheWindRelieves)
{
    copy_sample(dir, "tankrules");
    edit_job(dir, " 2 1 0 0 'Wasserf\x81llung' 1 2 11 0 0", " 2 1 0 0 'Wasserf\x81llung' 1 3 11 0 0");
    edit_job(dir, " 1 3 1  0.0 -0.5 0.0 0.0 L\n", " 1 3 1  0.0 -1.2 0.0 0.0 L\n");  // wind 1.2 kN/m2
    ASSERT_EQ(run_without_set_up(dir), 0) << read_file("out.txt");
    EXPECT_EQ(read_file("TANK.RTI"), kDone);

    const auto st = load_cases("TANKlast.xtr", 3);
    ASSERT_EQ(st.size(), 3u);
    const size_t top = st[0].size() / 10 - 1;
    // n_theta is the fifth value of a station (u, w, beta, n_s, n_theta, ...).
    const double g = st[0][10 * top + 4], l = st[1][10 * top + 4], w = st[2][10 * top + 4];
    EXPECT_NEAR(g, -0.234, 0.0005);
    EXPECT_NEAR(l, -2.113, 0.0005);
    EXPECT_NEAR(w, 5.959, 0.0005);

    const auto rows = viewer_rows("TANKG000.RVW");
    ASSERT_FALSE(rows.empty());
    const double least = rows.back()[4];
    expect_near(least, 1.35 * g + 1.35 * l, "min n_theta at the top");
    EXPECT_NEAR(least, -3.168, 0.005 * 3.168);
}

// A rule of about 4,090 collectives (G, the water W, the wind S and a
// variable action Q of 8 load cases; each of W, S and Q leads in turn) stops
// at the limit of 3000 with 3001 collectives: they are designed, and the
// design protocol says once that the set was cut (the envelope over it may
// miss the governing case); the run ends STAT 2.
TEST_F(CombinationOnly, RuleStoppedAtTheLimitKeepsItsCollectivesAndSaysSo)
{
    copy_sample(dir, "tankrules");
    std::string loads, cases;
    for (int k = 4; k <= 11; ++k) {
        loads += " 1 " + std::to_string(k) + " 1  0.0 -0." + std::to_string(k) + " 0.0 0.0 L\n";
        cases += ' ' + std::to_string(k) + " 0 4 0 'Nutzlast " + std::to_string(k) + "'\n";
    }
    edit_job(dir, " 1 3 1  0.0 -0.5 0.0 0.0 L\n", " 1 3 1  0.0 -0.5 0.0 0.0 L\n" + loads);
    edit_job(dir, "EINWIRK\n 3\n", "EINWIRK\n 4\n");
    edit_job(dir, " 3 1 0 0 'Wind' 1 2 8 0 0\n", " 3 1 0 0 'Wind' 1 2 8 0 0\n 4 1 0 0 'Nutzlast' 1 2 1 0 0\n");
    edit_job(dir, "LOADCASES\n 3\n", "LOADCASES\n 11\n");
    edit_job(dir, " 3 0 3 0 'Winddruck'\n", " 3 0 3 0 'Winddruck'\n" + cases);
    ASSERT_EQ(run_without_set_up(dir), 0) << read_file("out.txt");
    EXPECT_TRUE(stat2(dir)) << read_file("TANK.RTI");
    const std::string said = "Nachweis 1: Lastkollektivgruppe 7 (EN 1990 (6.10)): Die Generierungsregel ergibt mehr "
                             "als 3000 Lastkollektive; die Generierung wurde mit 3001 Lastkollektiven abgebrochen. "
                             "Die Extremwerte \x81" "ber diese Lastkollektive k\x94nnen den ma\xe1gebenden Fall "
                             "verfehlen.";
    EXPECT_EQ(count(read_file("TANKnw.erf"), said), 1u) << read_file("TANKnw.erf");
    const std::string doc = read_file("TANKNWLB.DAD");
    EXPECT_NE(doc.find("Lastkollektiv 3001: LK 3001 (auto)"), std::string::npos);
    EXPECT_EQ(doc.find("Lastkollektiv 3002:"), std::string::npos);
    EXPECT_FALSE(viewer_rows("TANKG000.RVW").empty());
}

// A check of a type without design (13, mistyped for 31) on the member of
// examples/tankrc, which carries reinforced-concrete design data: the
// combinations are formed, and the unused design data are a warning (STAT 2).
TEST_F(CombinationOnly, TypeWithoutDesignOnMembersWithDesignDataWarns)
{
    copy_sample(dir, "tankrc");
    edit_job(dir, " 31 0 1 1 'Biegung und Querkraft' 0", " 13 0 1 1 'Biegung und Querkraft' 0");
    ASSERT_EQ(run_without_set_up(dir), 0) << read_file("out.txt");
    EXPECT_TRUE(stat2(dir)) << read_file("TANK.RTI");
    const std::string erf = read_file("TANKnw.erf");
    EXPECT_EQ(count(erf, "Nachweis 1: Nachweistyp 13 hat keine Bemessung; die Bemessungsdaten des Stabes 1 werden "
                         "nicht verwendet."),
              1u)
        << erf;
    EXPECT_EQ(count(erf, "hat keine Bemessung"), 1u) << erf;  // the other checks (34, 32) are designed
}

// Checks that would show zeros or nothing as a result (examples/tankcomb
// changed): an extremization without lines, a check left without items, a
// check of a designed type without members. Each is a warning naming check and item (STAT 2),
// and the item gets no table; a check without design that has items and
// members runs as before (SampleTankGivesItsLoadCombinationsOnly).
TEST_F(CombinationOnly, EmptyItemsAndChecksWarnAndGetNoTable)
{
    const std::string extr = " 1 0 2 'EN 1990 (6.10)' 0\n 1 1.0 1.0 1.35 1.0\n 2 1.0 1.0 1.5 0.0\n";
    const std::string coll = " 1 0 2 '1,35 G + 1,5 Q' 0\n 1 1.0 1.35\n 2 1.0 1.5\n";
    const std::string head = " 4 1 1 1 'Lastkombinationen' 0\n";
    const std::string no_lines = "Nachweis 1: Extremierung 1 hat keine Zeile: sie wird nicht bemessen und erh\x84lt "
                                 "keine Ergebniszeilen.";
    const std::string no_items = "Nachweis 1 hat weder Extremierung noch Lastkollektiv noch Lastkollektivgruppe: er "
                                 "wird nicht bemessen und erh\x84lt keine Ergebnistabelle.";
    const std::string no_member = "Nachweis 1 nennt keinen Stab (keine Objektzeile): er wird nicht bemessen und "
                                  "erh\x84lt keine Ergebnistabelle.";
    const struct {
        const char *what;
        std::vector<std::pair<std::string, std::string>> edits;
        std::vector<std::string> said;
        bool collective_table;
    } cases[] = {
        {"extremization without lines", {{extr, " 1 0 0 'EN 1990 (6.10)' 0\n"}}, {no_lines}, true},
        {"its only item without lines",
         {{extr, " 1 0 0 'EN 1990 (6.10)' 0\n"}, {coll, ""}, {head, " 4 1 0 1 'Lastkombinationen' 0\n"}},
         {no_lines, no_items},
         false},
        {"no item", {{extr, ""}, {coll, ""}, {head, " 4 0 0 1 'Lastkombinationen' 0\n"}}, {no_items}, false},
        // A check of a type the program designs (31); one of type 4 keeps
        // its tables without members (rulegroup_hand_test.cpp).
        {"no member", {{" 1 -1\n", ""}, {head, " 31 1 1 0 'Lastkombinationen' 0\n"}}, {no_member}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path job = dir / c.what;
        copy_sample(job, "tankcomb");
        for (const auto &e : c.edits)
            edit_job(job, e.first, e.second);
        ASSERT_EQ(run_without_set_up(job), 0) << read_file(job / "out.txt");
        EXPECT_TRUE(stat2(job)) << read_file(job / "TANK.RTI");
        const std::string erf = read_file(job / "TANKnw.erf");
        for (const std::string &text : c.said)
            EXPECT_EQ(count(erf, text), 1u) << erf;
        EXPECT_FALSE(fs::exists(job / "TANKX000.RVW"));
        EXPECT_EQ(fs::exists(job / "TANKN000.RVW"), c.collective_table);
    }
}

// examples/tankrules with own factor rows (factor definition 2, one row per
// action: G, the water W, the wind S) instead of the standard factors. Rows
// equal to the standard ones give the shipped envelope, max M_s = 1.35 M_G +
// 1.5 M_W + 0.6 * 1.5 M_S = 34.63 kNm/m. A gamma typed ten times too large
// (13.5 for 1.35, 15 for 1.5) and a psi above 1 are warned (5017, STAT 2)
// and used as they stand: max M_s = 13.5 M_G + 15 M_W + 0.9 M_S (344.5) and,
// with psi_lead 2 of W, 1.35 M_G + 2 * 1.5 M_W + 0.9 M_S (68.2). A negative
// gamma and a row naming action 9 (the job has 1 to 3) are read errors (5001)
// naming the check, the group, the row and its text.
TEST_F(CombinationOnly, OwnFactorRowsAreCheckedAndTheirValuesUsedAsWarned)
{
    const std::string standard = "4 0 0 1 0 0 0 0 1 1 0\n0 0 1 0 0\n";
    const std::string g = "1 1 1.0 1.0 1.35 1.0\n", w = "2 1 1.0 0.8 1.5 0.0\n", s = "3 1 1.0 0.6 1.5 0.0\n";
    auto rule = [&](const std::string &rows) { return "4 0 0 1 0 0 0 0 1 1 0\n0 3 2 1 0\n" + rows; };
    struct Case {
        const char *name;
        std::string rows;
        double gg, gw, gs;  // the factors of M_G, M_W, M_S in the largest M_s (0: a read error)
        std::string said;   // the warning in TANKnw.erf, or the read error in TANK.ERF
    };
    const Case cases[] = {
        {"own factors as the standard ones", g + w + s, 1.35, 1.5, 0.9, ""},
        {"gamma typed ten times", "1 1 1.0 1.0 13.5 1.0\n2 1 1.0 0.8 15 0.0\n" + s, 13.5, 15.0, 0.9,
         "#NO -5017  Nachweis 1: Lastkollektivgruppe 7, 1. Faktorzeile (Einwirkung 1): Faktor 13.5 hat einen Betrag "
         "\x81" "ber 3 (Teilsicherheits- und Kombinationsbeiwerte liegen darunter; ein Dezimalpunkt vergessen?). "
         "Abschnitt #NACHWEISE, Zeile 60."},
        {"psi above 1", g + "2 1 2.0 0.8 1.5 0.0\n" + s, 1.35, 3.0, 0.9,
         "#NO -5017  Nachweis 1: Lastkollektivgruppe 7, 2. Faktorzeile (Einwirkung 2): Kombinationsbeiwert "
         "psi_f\x81hrend = 2 liegt \x81" "ber 1 (Kombinationsbeiwerte liegen zwischen 0 und 1). Abschnitt "
         "#NACHWEISE, Zeile 61."},
        {"negative gamma", "1 1 1.0 1.0 -1.5 1.0\n" + w + s, 0, 0, 0,
         "Fehler: Nachweis 1: Lastkollektivgruppe 7: 1. Faktorzeile \"1 1 1 1 -1.5 1\": gamma_sup = -1.5 ist negativ "
         "(Kombinations- und Teilsicherheitsbeiwerte sind 0 oder gr\x94\xe1" "er; 0 l\x84sst die Last weg). "
         "Abschnitt #NACHWEISE, Zeile 60."},
        {"row of action 9", g + w + "9 1 1.0 0.6 1.5 0.0\n", 0, 0, 0,
         "Fehler: Nachweis 1: Lastkollektivgruppe 7: 3. Faktorzeile \"9 1 1 0.6 1.5 0\": Einwirkung 9 existiert "
         "nicht (die Faktorzeilen nennen zuerst die 3 Einwirkungen, dann die 0 Lastf\x84lle, dann die 0 "
         "Imperfektionen). Abschnitt #NACHWEISE, Zeile 62."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path job = dir / ('j' + std::to_string(&c - cases));  // a folder per case
        fs::create_directories(job);
        copy_sample(job, "tankrules");
        edit_job(job, standard, rule(c.rows));
        const int rc = run_without_set_up(job);
        if (c.gg == 0.0) {
            EXPECT_EQ(rc, 3) << read_file(job / "out.txt");
            EXPECT_EQ(read_file(job / "TANK.ERF"), "#NO 5001\n#TX\n" + c.said + "\n");
            EXPECT_EQ(read_file(job / "TANK.RTI").rfind("STAT 3\n", 0), 0u);
            continue;
        }
        ASSERT_EQ(rc, 0) << read_file(job / "out.txt");
        if (c.said.empty()) {
            EXPECT_EQ(read_file(job / "TANK.RTI"), kDone);
        } else {
            EXPECT_TRUE(stat2(job)) << read_file(job / "TANK.RTI");
            EXPECT_EQ(count(read_file(job / "TANKnw.erf"), c.said), 1u) << read_file(job / "TANKnw.erf");
        }
        const auto st = load_cases(job / "TANKlast.xtr", 3);
        ASSERT_EQ(st.size(), 3u);
        const double mg = st[0][5], mw = st[1][5], ms = st[2][5];  // M_s at the base
        const auto rows = viewer_rows(job / "TANKG000.RVW");
        ASSERT_FALSE(rows.empty());
        expect_near(rows[0][10 + 5], c.gg * mg + c.gw * mw + c.gs * ms, "max M_s");
    }
    // The shipped value, by the README's sums.
    EXPECT_NEAR(viewer_rows(dir / "j0" / "TANKG000.RVW")[0][10 + 5], 34.63, 0.005);
}

// examples/tankrules with an extremization in place of its rule: G (line
// 58), the water W (59) and a third action (60), by action lines. No psi or
// partial factor of EN 1990 Table A1.1 is negative: the wind lines "3 -1.00
// 0.60 1.5 0.0" (the leading wind lost) and "3 1.00 -0.60 1.5 0.0" (the
// wind turned round) are read errors naming the line and the field (5001).
// A snow line with psi_lead 0 beside psi_acc 0.5 drops the snow wherever it
// leads: warned, naming the action (5023, STAT 2), and used as it stands;
// the wind's quasi-permanent line "3 0.0 0.0 1.0 0.0" (psi_2 = 0) is silent.
// Largest base moment by hand, per pass the larger of factor2 psi M and
// factor1 psi M of each line, the largest pass.
TEST_F(CombinationOnly, ExtremizationLinesThatTurnOrDropAnActionAreRefusedOrWarned)
{
    const std::string rule = " 4 0 0 1 'Grundkombination EN 1990' 1\n /\n /\n 7 0 100 'EN 1990 (6.10)'\n"
                             "4 0 0 1 0 0 0 0 1 1 0\n0 0 1 0 0\n";
    const std::string extr = " 4 1 0 1 'Grundkombination EN 1990' 0\n /\n /\n 2 1 3 'EN 1990 (6.10)' 0\n"
                             " 1 1.0 1.0 1.35 1.0\n 2 1.0 0.8 1.5 0.0\n";
    const std::string negative = " ist negativ (Kombinations- und Teilsicherheitsbeiwerte sind 0 oder gr\x94\xe1"
                                 "er; 0 l\x84sst die Last weg). Abschnitt #NACHWEISE, Zeile 60.";
    struct Case {
        const char *name;
        std::string action, line;  // the third action of EINWIRK, its extremization line
        std::string said;          // the read error in TANK.ERF, the warning in TANKnw.erf, or ""
    };
    const std::string wind = " 3 1 0 0 'Wind' 1 2 8 0 0\n", snow = " 3 1 0 0 'Schnee' 1 2 7 0 0\n";
    const Case cases[] = {
        {"leading wind with psi -1", wind, " 3 -1.00 0.60 1.5 0.0\n",
         "Fehler: Nachweis 1: Extremierung 2: 3. Zeile \"3 -1 0.6 1.5 0\": psi_f\x81hrend = -1" + negative},
        {"accompanying wind with psi -0.6", wind, " 3 1.00 -0.60 1.5 0.0\n",
         "Fehler: Nachweis 1: Extremierung 2: 3. Zeile \"3 1 -0.6 1.5 0\": psi_begleitend = -0.6" + negative},
        {"snow with psi_lead 0", snow, " 3 0.0 0.5 1.5 0.0\n",
         "#NO -5023  Nachweis 1: Extremierung 2, 3. Zeile: die ver\x84nderliche Einwirkung 3 'Schnee' hat "
         "psi_f\x81hrend = 0 (psi_begleitend = 0.5): als f\x81hrende Einwirkung f\x84llt sie weg, sie f\x81hrt also "
         "nie. Abschnitt #NACHWEISE, Zeile 60."},
        {"quasi-permanent wind", wind, " 3 0.0 0.0 1.0 0.0\n", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path job = dir / ('x' + std::to_string(&c - cases));
        copy_sample(job, "tankrules");
        edit_job(job, wind, c.action);
        edit_job(job, rule, extr + c.line);
        const int rc = run_without_set_up(job);
        if (c.said.rfind("Fehler", 0) == 0) {
            EXPECT_EQ(rc, 3) << read_file(job / "out.txt");
            EXPECT_EQ(read_file(job / "TANK.ERF"), "#NO 5001\n#TX\n" + c.said + "\n");
            continue;
        }
        ASSERT_EQ(rc, 0) << read_file(job / "out.txt");
        const std::string erf = read_file(job / "TANKnw.erf");
        if (c.said.empty()) {
            EXPECT_EQ(erf.find("5023"), std::string::npos) << erf;
        } else {
            EXPECT_TRUE(stat2(job)) << read_file(job / "TANK.RTI");
            EXPECT_EQ(count(erf, c.said), 1u) << erf;
        }
        const auto st = load_cases(job / "TANKlast.xtr", 3);
        ASSERT_EQ(st.size(), 3u);
        std::istringstream in(c.line);
        double number, lead, acc, f2, f1;
        in >> number >> lead >> acc >> f2 >> f1;
        const double g = st[0][5], w = st[1][5], m3 = st[2][5];  // M_s at the base
        const auto larger = [](double f2_, double f1_, double psi, double v) {
            return std::max(f2_ * psi * v, f1_ * psi * v);
        };
        const double base = larger(1.35, 1.0, 1.0, g);
        // W leads, the third action leads, or (equal psi) none leads.
        const double w_leads = base + larger(1.5, 0.0, 1.0, w) + larger(f2, f1, acc, m3);
        const double third_leads = base + larger(1.5, 0.0, 0.8, w) + larger(f2, f1, lead, m3);
        const double want = lead == acc ? std::max(w_leads, base + larger(1.5, 0.0, 0.8, w) + larger(f2, f1, acc, m3))
                                        : std::max(w_leads, third_leads);
        expect_near(viewer_rows(job / "TANKX000.RVW")[0][10 + 5], want, "max M_s");
    }
}

// examples/tankrules (G, the water W, the wind S, EN 1990 (6.10) by the
// standard factors): an action with load cases that its rule leaves out of
// every collective for a reason other than a factor 0 of its situation is
// named (5025, STAT 2): the wind flagged as an imperfection (EINWIRK flags
// bit 1; only a check of second-order analysis takes imperfections), and,
// with own factor rows, the water whose row is not defined. The envelope is
// that of the actions left: max M_s = 1.35 M_G + 1.5 M_W, and 1.35 M_G +
// 1.5 M_S. Silent: the quasi-permanent rule (psi_2 of wind 0) and an own row
// of the wind defined with psi 0.
TEST_F(CombinationOnly, AnActionLeftOutOfEveryCollectiveOfARuleIsNamed)
{
    const std::string wind = " 3 1 0 0 'Wind' 1 2 8 0 0\n";
    const std::string standard = "4 0 0 1 0 0 0 0 1 1 0\n0 0 1 0 0\n";
    const std::string g = "1 1 1.0 1.0 1.35 1.0\n", s = "3 1 1.0 0.6 1.5 0.0\n";
    const std::string head = "#NO -5025  Nachweis 1: Lastkollektivgruppe 7: die Einwirkung ";
    struct Case {
        const char *name;
        std::string action, rule;
        double gg, gw, gs;  // the factors of M_G, M_W, M_S in the largest M_s (gg 0: not checked)
        std::string said;   // the warning, or "" when the run ends STAT 1
    };
    const Case cases[] = {
        {"wind flagged as an imperfection", " 3 1 0 0 'Wind' 1 2 8 0 2\n", standard, 1.35, 1.5, 0.0,
         head + "3 'Wind' wirkt in keinem Lastkollektiv der Gruppe: sie ist als Imperfektion gekennzeichnet "
                "(EINWIRK, Kennung Bit 1), und Imperfektionen setzt nur ein Nachweis nach Theorie II. Ordnung an. "
                "Abschnitt #NACHWEISE, Zeile 57."},
        {"own row of the water not defined", wind,
         "4 0 0 1 0 0 0 0 1 1 0\n0 3 2 1 0\n" + g + "2 0 1.0 0.8 1.5 0.0\n" + s, 1.35, 0.0, 1.5,
         head + "2 'Wasserf\x81llung' wirkt in keinem Lastkollektiv der Gruppe: ihre eigene Faktorzeile ist nicht "
                "definiert (zweites Feld 0, oder die Zeile fehlt). Abschnitt #NACHWEISE, Zeile 57."},
        {"quasi-permanent", wind, "4 0 0 1 1 2 0 0 1 1 0\n0 0 1 0 0\n", 0.0, 0.0, 0.0, ""},
        {"own row of the wind with psi 0", wind,
         "4 0 0 1 0 0 0 0 1 1 0\n0 3 2 1 0\n" + g + "2 1 1.0 0.8 1.5 0.0\n3 1 0.0 0.0 1.5 0.0\n", 1.35, 1.5, 0.0,
         ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path job = dir / ('r' + std::to_string(&c - cases));
        copy_sample(job, "tankrules");
        edit_job(job, wind, c.action);
        edit_job(job, standard, c.rule);
        ASSERT_EQ(run_without_set_up(job), 0) << read_file(job / "out.txt");
        const std::string erf = read_file(job / "TANKnw.erf");
        if (c.said.empty()) {
            EXPECT_EQ(read_file(job / "TANK.RTI"), kDone) << erf;
        } else {
            EXPECT_TRUE(stat2(job)) << read_file(job / "TANK.RTI");
            EXPECT_EQ(count(erf, c.said), 1u) << erf;
        }
        EXPECT_EQ(count(erf, "#NO -5025"), c.said.empty() ? 0u : 1u) << erf;
        if (c.gg == 0.0)
            continue;
        const auto st = load_cases(job / "TANKlast.xtr", 3);
        ASSERT_EQ(st.size(), 3u);
        const double mg = st[0][5], mw = st[1][5], ms = st[2][5];  // M_s at the base
        ASSERT_GT(mw, 0.0);
        ASSERT_GT(ms, 0.0);
        expect_near(viewer_rows(job / "TANKG000.RVW")[0][10 + 5], c.gg * mg + c.gw * mw + c.gs * ms, "max M_s");
    }
}

} // namespace
