// End-to-end runs of rule-based load-collective groups on small jobs of the
// sample tank wall (r = 5 m, h = 6 m, t = 0.30 m, fixed at its base), whose
// envelopes at the base are checked against hand combinations after EN 1990
// of the single load cases of the same run (their results in last.xtr):
// the liquid pressure left out where it relieves in the serviceability
// state, only the chosen alternative of a permanent action, a variable load
// case forced to act without its leader; and a check of load combinations
// only that names no member.
#include "analysis/extract.h"
#include "analysis/tests/frame_testutil.h"
#include "designrun/tests/viewerrows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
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

// Values of a station: n_s 3, m_s 5, q_s 7; the base is station 0.
constexpr size_t kMs = 5, kQs = 7;

// The sample tank of examples/tankrules with the given element loads (lines
// of ABSC) and design sections from EINWIRK on.
std::string tank_job(const std::string &loads, const std::string &design)
{
    const std::string sample = read_file(fs::path(NOXA_SOURCE_DIR) / "examples/tankrules/TANKXXNX.EIN");
    const size_t absc = sample.find("ABSC\n"), end = sample.find(" -1\nSCHLUSS"), actions = sample.find("EINWIRK\n");
    if (absc == std::string::npos || end == std::string::npos || actions == std::string::npos)
        return {};
    return sample.substr(0, absc + 5) + loads + sample.substr(end, actions - end) + design;
}

void expect_near(double got, double want, const std::string &what)
{
    EXPECT_NEAR(got, want, 2e-5 * std::fabs(want) + 1e-9) << what;
}

// Loads of examples/tankrules: the self-weight G (load case 1), the water W
// (2) and the wind S (3).
const std::string kSelfWeightWaterWind =
    " 1 1 5  -25.0 0.0 0.0 0.0 L\n 1 2 4  0.0 10.0 6.0 0.0 L\n 1 3 1  0.0 -0.5 0.0 0.0 L\n";

// Design sections of G, W (variable) and S with a check of the type whose
// one rule group of EN 1990 (s1 = 1) has the factor line and rows `rows`.
std::string own_rows_design(const char *type, const std::string &rows)
{
    std::string d = "EINWIRK\n 3\n 1 0 0 0 'Eigengewicht'\n 2 1 0 0 'Wasser' 1 2 11 0 0\n 3 1 0 0 'Wind' 1 2 8 0 0\n"
                    "LOADCASES\n 3\n 1 0 1 0 'G'\n 2 0 2 0 'W'\n 3 0 3 0 'S'\n#NACHWEISE\n 1\n ";
    d.append(type).append(" 0 0 1 'Kombinationen' 1\n /\n /\n 7 0 100 'eigene Faktoren'\n");
    d.append("4 0 0 1 0 0 0 0 1 1 0\n").append(rows).append(" 1 -1\n 0\n");
    return d;
}

class RuleGroupHand : public frametest::ScratchDir {
protected:
    int run(const fs::path &in, const fs::path &data = fs::path(NOXA_SOURCE_DIR) / "data")
    {
        return run_in(in, NOXA_EXE, {"TANK"}, {{"KBZ_CUROB_PRIVPATH", data.string()}, {"DATA", data.string()}});
    }
    // Runs the tank job of these loads and design sections, which must end
    // as done, and answers the base values of its load cases 1 .. n (none
    // after a failure).
    std::vector<std::vector<double>> run_tank(const std::string &loads, const std::string &design, int n,
                                              const fs::path &data = fs::path(NOXA_SOURCE_DIR) / "data")
    {
        write_file("TANKXXNX.EIN", tank_job(loads, design));
        EXPECT_EQ(run(dir, data), 0) << read_file("out.txt");
        EXPECT_EQ(read_file("TANK.RTI"), kDone) << read_file("out.txt");
        return base_values("TANKlast.xtr", n);
    }
};

// A buried tank wall: self-weight G (load case 1), the earth pressure E
// outside as a permanent action (load case 2, 8 kN/m3 over the height: a
// linear load of type 11 toward the axis, 48 kN/m2 at the base, 0 at the
// top, as a liquid load never pulls) and
// the water W inside as a liquid pressure (kind code 3, load case 3, 10
// kN/m3). Two serviceability groups, frequent and quasi-permanent: the
// water relieves the base, and a relieving liquid pressure counts 0 (the
// German annex 1.00 / 0.00), so both envelopes hold the empty tank G + E:
// min m_s = m_G + m_E = 0.670 - 17.882 = -17.21 kNm/m, max q_s = q_G + q_E
// = -1.559 + 41.586 = 40.03 kN/m.
TEST_F(RuleGroupHand, ARelievingLiquidPressureIsLeftOutInTheServiceabilityState)
{
    const std::string design = "EINWIRK\n 3\n 1 0 0 0 'Eigengewicht'\n 2 0 0 0 'Erddruck' 1 1 1 0 0\n"
                               " 3 1 0 0 'Wasser' 1 3 11 0 0\n"
                               "LOADCASES\n 3\n 1 0 1 0 'G'\n 2 0 2 0 'E'\n 3 0 3 0 'W'\n"
                               "#NACHWEISE\n 1\n 4 0 0 1 'Gebrauch' 2\n /\n /\n"
                               " 7 0 100 'haeufig'\n4 0 0 1 1 1 0 0 1 1 0\n0 0 1 0 0\n"
                               " 8 0 100 'quasistaendig'\n4 0 0 1 1 2 0 0 1 1 0\n0 0 1 0 0\n"
                               " 1 -1\n 0\n";
    const auto lc = run_tank(" 1 1 5  -25.0 0.0 0.0 0.0 L\n 1 2 11  0.0 48.0 0.0 0.0 L\n"
                             " 1 3 4  0.0 10.0 6.0 0.0 L\n",
                             design, 3);
    ASSERT_EQ(lc.size(), 3u);
    const double m = lc[0][kMs] + lc[1][kMs], q = lc[0][kQs] + lc[1][kQs];
    ASSERT_GT(lc[2][kMs], 0.0);  // the water relieves the moment
    ASSERT_LT(lc[2][kQs], 0.0);  // and the shear
    EXPECT_NEAR(m, -17.21, 0.005);
    EXPECT_NEAR(q, 40.03, 0.005);
    for (const char *table : {"TANKG000.RVW", "TANKG001.RVW"}) {
        SCOPED_TRACE(table);
        const auto rows = viewer_rows(table);
        ASSERT_FALSE(rows.empty());
        expect_near(rows[0][kMs], m, "min m_s");
        expect_near(rows[0][10 + kQs], q, "max q_s");
    }
}

// The same wall in the ultimate state (EN 1990 6.10) under a package annex
// whose liquid row is edited to gamma_sup 1.25 (the German annex: 1.35): the
// run's generation takes the annex in force, so the largest base moment is
// 1.35 m_G + 1.0 m_E + 1.25 m_W (E relieves, W leads).
TEST_F(RuleGroupHand, TheGenerationTakesTheFactorsOfTheAnnexInForce)
{
    const fs::path data = dir / "data";
    fs::create_directories(data / "NAD");
    const fs::path source = fs::path(NOXA_SOURCE_DIR) / "data";
    fs::copy_file(source / "nachweis.def", data / "nachweis.def");
    std::string annex = read_file(source / "NAD" / "Deutschland.NAD");
    const std::string rows = "#EC0\n 1.35 1.00\n 1.50 0.00\n 1.35 0.00\n";
    ASSERT_NE(annex.find(rows), std::string::npos);
    annex.replace(annex.find(rows), rows.size(), "#EC0\n 1.35 1.00\n 1.50 0.00\n 1.25 0.00\n");
    write_file(data / "NAD" / "Deutschland.NAD", annex);
    const std::string design = "EINWIRK\n 3\n 1 0 0 0 'Eigengewicht'\n 2 0 0 0 'Erddruck' 1 1 1 0 0\n"
                               " 3 1 0 0 'Wasser' 1 3 11 0 0\n"
                               "LOADCASES\n 3\n 1 0 1 0 'G'\n 2 0 2 0 'E'\n 3 0 3 0 'W'\n"
                               "#NACHWEISE\n 1\n 4 0 0 1 'Tragfaehigkeit' 1\n /\n /\n"
                               " 7 0 100 'EN 1990 (6.10)'\n4 0 0 1 0 0 0 0 1 1 0\n0 0 1 0 0\n"
                               " 1 -1\n 0\n";
    const auto lc = run_tank(" 1 1 5  -25.0 0.0 0.0 0.0 L\n 1 2 11  0.0 48.0 0.0 0.0 L\n"
                             " 1 3 4  0.0 10.0 6.0 0.0 L\n",
                             design, 3, data);
    ASSERT_EQ(lc.size(), 3u);
    const auto rows_g = viewer_rows("TANKG000.RVW");
    ASSERT_FALSE(rows_g.empty());
    expect_near(rows_g[0][10 + kMs], 1.35 * lc[0][kMs] + lc[1][kMs] + 1.25 * lc[2][kMs], "max m_s");
}

// The package's annex serves the rule-based generation as it serves the
// EN 1992 checks: a file damaged in any section (one value of a row of
// #EC5 typed with letters O, or the file cut to a word) stops the run
// before the analysis with 5001 naming file, section and line, never
// generating with the built-in factors; a file missing is a warning that
// names the file looked for (the generation then takes the recommended
// factors). The sample examples/tankrules with its rule group.
TEST_F(RuleGroupHand, TheGenerationRefusesADamagedAnnexAndNamesAMissingOne)
{
    const fs::path data = dir / "data";
    fs::create_directories(data / "NAD");
    const fs::path source = fs::path(NOXA_SOURCE_DIR) / "data";
    fs::copy_file(source / "nachweis.def", data / "nachweis.def");
    const std::string annex = read_file(source / "NAD" / "Deutschland.NAD");
    const std::string row = "\n 1.300000 1.300000 1.200000 1.300000";
    const size_t at = annex.find(row, annex.find("#EC5"));
    ASSERT_NE(at, std::string::npos);
    int line = 2;
    for (size_t k = 0; k < at; ++k)
        line += annex[k] == '\n';
    std::string typo = annex;
    typo.replace(at, row.size(), "\n 1.300000 1.300000 1.2OOOOO 1.300000");
    const std::string file = (data / "NAD" / "Deutschland.NAD").string();
    write_file("TANKXXNX.EIN", read_file(fs::path(NOXA_SOURCE_DIR) / "examples/tankrules/TANKXXNX.EIN"));
    const struct {
        std::string text, said;
    } damaged[] = {
        {typo, "Lesefehler: Datei " + file + ", Abschnitt #EC5, Zeile " + std::to_string(line) +
                   ": \"1.2OOOOO\" ist keine Zahl."},
        {"garbage", "Lesefehler: Datei " + file + ", Zeile 1: "},
    };
    for (const auto &c : damaged) {
        SCOPED_TRACE(c.said);
        write_file(data / "NAD" / "Deutschland.NAD", c.text);
        EXPECT_EQ(run(dir, data), 3) << read_file("out.txt");
        EXPECT_EQ(read_file("TANK.RTI"), "STAT 3\nHIST Berechnung abgebrochen\n");
        const std::string erf = read_file("TANK.ERF");
        EXPECT_EQ(erf.rfind("#NO 5001\n#TX\n" + c.said, 0), 0u) << erf;
        EXPECT_FALSE(fs::exists(dir / "TANKG000.RVW"));
    }
    fs::remove(data / "NAD" / "Deutschland.NAD");
    EXPECT_EQ(run(dir, data), 0) << read_file("out.txt");
    EXPECT_EQ(read_file("TANK.RTI").substr(0, 7), "STAT 2\n");
    EXPECT_NE(read_file("TANKnw.erf").find("#NO -5140  Nationaler Anhang \"Deutschland\" nicht gefunden (gesucht: " +
                                           file + "); die Generierungsregeln der Lastkollektivgruppen rechnen mit "
                                           "den im Eurocode empfohlenen Parametern."),
              std::string::npos)
        << read_file("TANKnw.erf");
}

// A permanent action G with the self-weight (load case 1) and an
// alternative folder (LOADBOXES type 1) of two earth pressures, "aktiv"
// (load case 2, 7 kN/m3) and "Ruhe" (load case 3, 8 kN/m3), and a variable
// Q (load case 4, 0.5 kN/m2 outwards); EN 1990 6.10. One earth pressure
// acts at a time, each permanent load case at 1.35 or 1.0, Q at 1.5 or
// absent: min m_s = m_G + 1.35 m_R + 1.5 m_Q, max m_s = 1.35 m_G + m_A
// (both earth pressures together, as before, would give m_G + 1.35 m_R +
// m_A + 1.5 m_Q and 1.35 m_G + m_A + m_R).
TEST_F(RuleGroupHand, OnlyTheChosenAlternativeOfAPermanentActionActs)
{
    const std::string design = "EINWIRK\n 2\n 1 0 0 0 'Eigengewicht und Erde'\n 2 1 0 0 'Nutzlast' 1 2 1 0 0\n"
                               "LOADBOXES\n 3\n 1 0 1 0 'Erddruck'\n 0 0 1 1 'aktiv'\n 0 0 1 1 'Ruhe'\n"
                               "LOADCASES\n 4\n 1 0 1 0 'G' 0\n 2 0 1 0 'aktiv' 2\n 3 0 1 0 'Ruhe' 3\n"
                               " 4 0 2 0 'Q' 0\n"
                               "#NACHWEISE\n 1\n 4 0 0 1 'Tragfaehigkeit' 1\n /\n /\n"
                               " 7 0 100 'EN 1990 (6.10)'\n4 0 0 1 0 0 0 0 1 1 0\n0 0 1 0 0\n"
                               " 1 -1\n 0\n";
    const auto lc = run_tank(" 1 1 5  -25.0 0.0 0.0 0.0 L\n 1 2 11  0.0 42.0 0.0 0.0 L\n"
                             " 1 3 11  0.0 48.0 0.0 0.0 L\n 1 4 1  0.0 0.5 0.0 0.0 L\n",
                             design, 4);
    ASSERT_EQ(lc.size(), 4u);
    const double g = lc[0][kMs], a = lc[1][kMs], r = lc[2][kMs], q = lc[3][kMs];
    ASSERT_GT(g, 0.0);
    ASSERT_LT(r, a);
    ASSERT_LT(a, 0.0);
    ASSERT_LT(q, 0.0);
    const auto rows = viewer_rows("TANKG000.RVW");
    ASSERT_FALSE(rows.empty());
    expect_near(rows[0][kMs], g + 1.35 * r + 1.5 * q, "min m_s");
    expect_near(rows[0][10 + kMs], 1.35 * g + a, "max m_s");
}

// G (load case 1), Q (load case 2, 0.5 kN/m2 outwards, forced to act
// unfavourably by the rule line "2 2 2 0") and W (load case 3, 0.3 kN/m2
// outwards), EN 1990 6.10. Where W leads but relieves, Q still acts, at its
// accompanying factor 0.7 * 1.5: max m_s = 1.35 m_G + 1.05 m_Q = 1.35 *
// 0.670 - 1.05 * 0.221 = 0.673 kNm/m, min q_s = 1.35 q_G + 1.05 q_Q = 1.35 *
// (-1.559) + 1.05 * 0.470 = -1.61 kN/m (without it 0.57 and -1.40).
TEST_F(RuleGroupHand, AForcedVariableLoadCaseAccompaniesWithoutItsLeader)
{
    const std::string design = "EINWIRK\n 3\n 1 0 0 0 'Eigengewicht'\n 2 1 0 0 'Nutzlast' 1 2 1 0 0\n"
                               " 3 1 0 0 'Wind' 1 2 8 0 0\n"
                               "LOADCASES\n 3\n 1 0 1 0 'G'\n 2 0 2 0 'Q'\n 3 0 3 0 'W'\n"
                               "#NACHWEISE\n 1\n 4 0 0 1 'Tragfaehigkeit' 1\n /\n /\n"
                               " 7 0 100 'EN 1990 (6.10)'\n4 0 1 1 0 0 0 0 1 1 0\n2 2 2 0\n0 0 1 0 0\n"
                               " 1 -1\n 0\n";
    const auto lc = run_tank(" 1 1 5  -25.0 0.0 0.0 0.0 L\n 1 2 1  0.0 0.5 0.0 0.0 L\n"
                             " 1 3 1  0.0 0.3 0.0 0.0 L\n",
                             design, 3);
    ASSERT_EQ(lc.size(), 3u);
    const auto rows = viewer_rows("TANKG000.RVW");
    ASSERT_FALSE(rows.empty());
    const double max_m = 1.35 * lc[0][kMs] + 1.05 * lc[1][kMs], min_q = 1.35 * lc[0][kQs] + 1.05 * lc[1][kQs];
    expect_near(rows[0][10 + kMs], max_m, "max m_s");
    expect_near(rows[0][kQs], min_q, "min q_s");
    EXPECT_NEAR(max_m, 0.673, 0.0005);
    EXPECT_NEAR(min_q, -1.61, 0.005);
}

// examples/tankcomb (a check of type 4, combinations only) without its
// object line: the check still forms its combinations, so its node and
// viewer tables are those of the run with the object line, and the run
// says nothing about a member it would not design anyway.
TEST_F(RuleGroupHand, ACombinationCheckWithoutMembersKeepsItsNodeResults)
{
    const std::string sample = read_file(fs::path(NOXA_SOURCE_DIR) / "examples/tankcomb/TANKXXNX.EIN");
    const fs::path with = dir / "with", without = dir / "without";
    fs::create_directories(with);
    fs::create_directories(without);
    write_file(with / "TANKXXNX.EIN", sample);
    std::string text = sample;
    const std::string head = " 4 1 1 1 'Lastkombinationen' 0\n", object = " 1 -1\n 0\n";
    ASSERT_NE(text.find(head), std::string::npos);
    ASSERT_NE(text.rfind(object), std::string::npos);
    text.replace(text.rfind(object), object.size(), " 0\n");
    text.replace(text.find(head), head.size(), " 4 1 1 0 'Lastkombinationen' 0\n");
    write_file(without / "TANKXXNX.EIN", text);
    ASSERT_EQ(run(with), 0) << read_file(with / "out.txt");
    ASSERT_EQ(run(without), 0) << read_file(without / "out.txt");
    EXPECT_EQ(read_file(without / "TANK.RTI"), kDone) << read_file(without / "out.txt");
    EXPECT_EQ(read_file(without / "TANKnw.erf").find("nennt keinen Stab"), std::string::npos);
    ASSERT_TRUE(fs::exists(without / "TANKN000.RVW"));
    for (const char *table : {"TANKN000.RVW", "TANKX000.RVW", "TANKT000.RVW"})
        EXPECT_EQ(read_file(without / table), read_file(with / table)) << table;
}

// Envelope values of the first groups of the run's check: min (row 0, value
// k) and max (row 0, value 10 + k) at the base.
std::vector<double> base_row(const char *table)
{
    const auto rows = viewer_rows(table);
    return rows.empty() ? std::vector<double>() : rows[0];
}

// A check of load combinations only (type 4) with two DIN 1055-100 ultimate
// rules (s1 = 0, s2 = 0), gamma_G 1.35 / 1.0 (s3 = 0) and 1.10 / 0.90 (s3 =
// 1): G (load case 1), Q of category A (load case 2, 0.3 kN/m2 inwards) and
// the wind W (load case 3, 0.5 kN/m2 inwards), all raising the base moment.
// DIN 1055-100 (14) with Table A.3: the wind leads (1.5 m_W + 1.05 m_Q >
// 1.5 m_Q + 0.9 m_W as m_W > 0.75 m_Q): max m_s = gamma_G,sup m_G + 1.5 m_W +
// 0.7 * 1.5 m_Q, min m_s = gamma_G,inf m_G (Q and W relieve nothing here and
// are left out). Before, the type's combination default made the fatigue
// rows of every factor 1.0 without the wind: m_G + m_Q for both rules.
TEST_F(RuleGroupHand, ADinUltimateRuleInACombinationCheckBuildsTheFundamentalCombinations)
{
    const std::string design = "EINWIRK\n 3\n 1 0 0 0 'G'\n 2 1 0 0 'Q' 1 2 1 0 0\n 3 1 0 0 'W' 1 2 8 0 0\n"
                               "LOADCASES\n 3\n 1 0 1 0 'G'\n 2 0 2 0 'Q'\n 3 0 3 0 'W'\n"
                               "#NACHWEISE\n 1\n 4 0 0 1 'Kombinationen' 2\n /\n /\n"
                               " 7 0 100 'DIN (14)'\n4 0 0 0 0 0 0 0 1 1 0\n0 0 1 0 0\n"
                               " 8 0 100 'DIN (14) 1,10'\n4 0 0 0 0 1 0 0 1 1 0\n0 0 1 0 0\n"
                               " 1 -1\n 0\n";
    const auto lc = run_tank(" 1 1 5  -25.0 0.0 0.0 0.0 L\n 1 2 1  0.0 -0.3 0.0 0.0 L\n"
                             " 1 3 1  0.0 -0.5 0.0 0.0 L\n",
                             design, 3);
    ASSERT_EQ(lc.size(), 3u);
    const double g = lc[0][kMs], q = lc[1][kMs], w = lc[2][kMs];
    ASSERT_GT(q, 0.0);
    ASSERT_GT(w, 0.75 * q);
    const double sup[2] = {1.35, 1.10}, inf[2] = {1.0, 0.90};
    const char *tables[2] = {"TANKG000.RVW", "TANKG001.RVW"};
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(tables[k]);
        const auto row = base_row(tables[k]);
        ASSERT_FALSE(row.empty());
        expect_near(row[10 + kMs], sup[k] * g + 1.5 * w + 0.7 * 1.5 * q, "max m_s");
        expect_near(row[kMs], inf[k] * g, "min m_s");
    }
}

// The accidental action of the documentation, EINWIRK kind 99 (A, load
// case 3, 0.5 kN/m2 outwards: it lowers the base moment), with G and Q
// (category A); the accidental situation (e = 1). EN 1990 (6.11b) with
// Table A1.3: min m_s = m_G + m_A (Q relieves nothing), max m_s = m_G +
// psi_1 m_Q + m_A = m_G + 0.5 m_Q + m_A. Before, kind 99 counted as an
// earthquake: the persistent set, min m_s = m_G.
TEST_F(RuleGroupHand, TheAccidentalActionOfKind99GivesTheAccidentalSituation)
{
    const std::string design = "EINWIRK\n 3\n 1 0 0 0 'G'\n 2 1 0 0 'Q' 1 2 1 0 0\n 3 1 0 0 'Anprall' 1 99 1 0 0\n"
                               "LOADCASES\n 3\n 1 0 1 0 'G'\n 2 0 2 0 'Q'\n 3 0 3 0 'A'\n"
                               "#NACHWEISE\n 1\n 4 0 0 1 'Kombinationen' 1\n /\n /\n"
                               " 7 0 100 'EN (6.11b)'\n4 0 0 1 0 0 0 0 1 1 0\n0 0 1 1 0\n"
                               " 1 -1\n 0\n";
    const auto lc = run_tank(" 1 1 5  -25.0 0.0 0.0 0.0 L\n 1 2 1  0.0 -0.3 0.0 0.0 L\n"
                             " 1 3 1  0.0 0.5 0.0 0.0 L\n",
                             design, 3);
    ASSERT_EQ(lc.size(), 3u);
    const double g = lc[0][kMs], q = lc[1][kMs], a = lc[2][kMs];
    ASSERT_GT(q, 0.0);
    ASSERT_LT(a, 0.0);
    const auto row = base_row("TANKG000.RVW");
    ASSERT_FALSE(row.empty());
    expect_near(row[kMs], g + a, "min m_s");
    expect_near(row[10 + kMs], g + 0.5 * q + a, "max m_s");
}

// The seismic situation (e = 2) without an earthquake action falls back to
// the persistent one, as documented, and says so (STAT 2): min m_s = 1.0
// m_G, max m_s = 1.35 m_G + 1.5 m_Q, the accidental action not taking part.
TEST_F(RuleGroupHand, TheSeismicSituationWithoutAnEarthquakeFallsBackWithAWarning)
{
    const std::string design = "EINWIRK\n 3\n 1 0 0 0 'G'\n 2 1 0 0 'Q' 1 2 1 0 0\n 3 1 0 0 'Anprall' 1 99 1 0 0\n"
                               "LOADCASES\n 3\n 1 0 1 0 'G'\n 2 0 2 0 'Q'\n 3 0 3 0 'A'\n"
                               "#NACHWEISE\n 1\n 4 0 0 1 'Kombinationen' 1\n /\n /\n"
                               " 7 0 100 'EN (6.12b)'\n4 0 0 1 0 0 0 0 1 1 0\n0 0 1 2 0\n"
                               " 1 -1\n 0\n";
    write_file("TANKXXNX.EIN", tank_job(" 1 1 5  -25.0 0.0 0.0 0.0 L\n 1 2 1  0.0 -0.3 0.0 0.0 L\n"
                                        " 1 3 1  0.0 0.5 0.0 0.0 L\n",
                                        design));
    ASSERT_EQ(run(dir), 0) << read_file("out.txt");
    EXPECT_EQ(read_file("TANK.RTI").rfind("STAT 2\n", 0), 0u) << read_file("out.txt");
    const std::string warning = "Nachweis 1: Lastkollektivgruppe 7 (EN (6.12b)): Die Regel verlangt die "
                                "Erdbeben-Bemessungssituation, aber keine Einwirkung ist von der Art 100 (Erdbeben); "
                                "die Lastkollektive werden in der st\x84ndigen und vor\x81" "bergehenden "
                                "Bemessungssituation gebildet.";
    EXPECT_NE(read_file("TANKnw.erf").find(warning), std::string::npos) << read_file("TANKnw.erf");
    const auto lc = base_values("TANKlast.xtr", 3);
    ASSERT_EQ(lc.size(), 3u);
    const auto row = base_row("TANKG000.RVW");
    ASSERT_FALSE(row.empty());
    expect_near(row[kMs], lc[0][kMs], "min m_s");
    expect_near(row[10 + kMs], 1.35 * lc[0][kMs] + 1.5 * lc[1][kMs], "max m_s");
}

// Two accidental actions A1 (load case 4, 0.4 kN/m2 outwards) and A2 (load
// case 5, 0.8 kN/m2 outwards) with G, Q (category A, 0.3 kN/m2 inwards), the
// wind W (0.5 kN/m2 inwards) and a liquid pressure L (load case 6, water):
// one accidental action at a time (EN 1990 (6.11b), DIN 1055-100 (15)), the
// leading variable action with psi_1, the other with psi_2, a relieving
// liquid pressure left out (in DIN as in EN). By hand:
// EN max m_s = m_G + m_A1 + m_L + max(0.2 m_W + 0.3 m_Q, 0.5 m_Q + 0 m_W),
// EN min m_s = m_G + m_A2; DIN 1055-100 the same with the wind's psi_1 0.5.
// Before: both accidental actions in every collective, and in DIN the
// liquid pressure in every collective too (min m_G + m_A1 + m_A2 + m_L).
TEST_F(RuleGroupHand, OneAccidentalActionAtATimeAndARelievingLiquidLeftOut)
{
    const std::string design = "EINWIRK\n 6\n 1 0 0 0 'G'\n 2 1 0 0 'Q' 1 2 1 0 0\n 3 1 0 0 'W' 1 2 8 0 0\n"
                               " 4 1 0 0 'A1' 1 99 1 0 0\n 5 1 0 0 'A2' 1 99 1 0 0\n 6 1 0 0 'L' 1 3 1 0 0\n"
                               "LOADCASES\n 6\n 1 0 1 0 'G'\n 2 0 2 0 'Q'\n 3 0 3 0 'W'\n 4 0 4 0 'A1'\n"
                               " 5 0 5 0 'A2'\n 6 0 6 0 'L'\n"
                               "#NACHWEISE\n 1\n 4 0 0 1 'Kombinationen' 2\n /\n /\n"
                               " 7 0 100 'EN (6.11b)'\n4 0 0 1 0 0 0 0 1 1 0\n0 0 1 1 0\n"
                               " 8 0 100 'DIN (15)'\n4 0 0 0 0 0 0 0 1 1 0\n0 0 1 1 0\n"
                               " 1 -1\n 0\n";
    const auto lc = run_tank(" 1 1 5  -25.0 0.0 0.0 0.0 L\n 1 2 1  0.0 -0.3 0.0 0.0 L\n"
                             " 1 3 1  0.0 -0.5 0.0 0.0 L\n 1 4 1  0.0 0.4 0.0 0.0 L\n"
                             " 1 5 1  0.0 0.8 0.0 0.0 L\n 1 6 4  0.0 10.0 6.0 0.0 L\n",
                             design, 6);
    ASSERT_EQ(lc.size(), 6u);
    const double g = lc[0][kMs], q = lc[1][kMs], w = lc[2][kMs], a1 = lc[3][kMs], a2 = lc[4][kMs],
                 l = lc[5][kMs];
    ASSERT_GT(q, 0.0);
    ASSERT_GT(w, 0.0);
    ASSERT_LT(a2, a1);
    ASSERT_LT(a1, 0.0);
    ASSERT_GT(l, 0.0);
    const double psi1_w[2] = {0.2, 0.5};
    const char *tables[2] = {"TANKG000.RVW", "TANKG001.RVW"};
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(tables[k]);
        const auto row = base_row(tables[k]);
        ASSERT_FALSE(row.empty());
        expect_near(row[10 + kMs], g + a1 + l + std::max(psi1_w[k] * w + 0.3 * q, 0.5 * q), "max m_s");
        expect_near(row[kMs], g + a2, "min m_s");
    }
}

// G, a liquid pressure L (load case 2, water) and a variable action Q with
// two alternatives (a LOADBOXES folder of type 1): Qa (load case 3, 0.3
// kN/m2 inwards) always favourable and tied to L by grouping 1, Qb (load
// case 4, 0.5 kN/m2 outwards) always unfavourable. Q may be absent (a
// variable action that relieves), and an alternative not chosen does not
// bind its grouping: max m_s = 1.35 m_G + 1.35 m_L, without Q. Before, Qa
// chosen held L favourable and Qb chosen acted: max m_s = 1.35 m_G + 1.35
// m_L + 1.5 m_Qb.
TEST_F(RuleGroupHand, AnAlternativeNotChosenDoesNotBindItsGrouping)
{
    const std::string design = "EINWIRK\n 3\n 1 0 0 0 'G'\n 2 1 0 0 'Q' 1 2 1 0 0\n 3 1 0 0 'L' 1 3 1 0 0\n"
                               "LOADBOXES\n 3\n 1 0 2 0 'Q'\n 0 0 2 1 'Qa'\n 0 0 2 1 'Qb'\n"
                               "LOADCASES\n 4\n 1 0 1 0 'G' 0\n 2 0 3 0 'L' 0\n 3 0 2 0 'Qa' 2\n 4 0 2 0 'Qb' 3\n"
                               "#NACHWEISE\n 1\n 4 0 0 1 'Kombinationen' 1\n /\n /\n"
                               " 7 0 100 'EN (6.10)'\n4 0 3 1 0 0 0 0 1 1 0\n2 2 3 1\n2 3 1 1\n2 4 2 0\n0 0 1 0 0\n"
                               " 1 -1\n 0\n";
    const auto lc = run_tank(" 1 1 5  -25.0 0.0 0.0 0.0 L\n 1 2 4  0.0 10.0 6.0 0.0 L\n"
                             " 1 3 1  0.0 -0.3 0.0 0.0 L\n 1 4 1  0.0 0.5 0.0 0.0 L\n",
                             design, 4);
    ASSERT_EQ(lc.size(), 4u);
    const double g = lc[0][kMs], l = lc[1][kMs], qb = lc[3][kMs];
    ASSERT_GT(l, 0.0);
    ASSERT_LT(qb, 0.0);
    const auto row = base_row("TANKG000.RVW");
    ASSERT_FALSE(row.empty());
    expect_near(row[10 + kMs], 1.35 * g + 1.35 * l, "max m_s");
}

// G, Q (category A, 0.3 kN/m2 inwards) and the wind W with load case 3 (0.2
// kN/m2 outwards: it lowers the base moment) and load case 4 (0.5 kN/m2
// inwards), load case 4 always unfavourable (rule line "2 4 2 0"); EN 1990
// (6.10). Where no action leads (Q relieves), the forced load case 4 makes
// the wind act as an accompanying action, load case 3 with it: min m_s =
// m_G + 0.6 * 1.5 (m_3 + m_4). Before, load case 4 alone: m_G + 0.9 m_4.
TEST_F(RuleGroupHand, AForcedLoadCaseBringsTheOtherLoadCasesOfItsAction)
{
    const std::string design = "EINWIRK\n 3\n 1 0 0 0 'G'\n 2 1 0 0 'Q' 1 2 1 0 0\n 3 1 0 0 'W' 1 2 8 0 0\n"
                               "LOADCASES\n 4\n 1 0 1 0 'G'\n 2 0 2 0 'Q'\n 3 0 3 0 'W1'\n 4 0 3 0 'W2'\n"
                               "#NACHWEISE\n 1\n 4 0 0 1 'Kombinationen' 1\n /\n /\n"
                               " 7 0 100 'EN (6.10)'\n4 0 1 1 0 0 0 0 1 1 0\n2 4 2 0\n0 0 1 0 0\n"
                               " 1 -1\n 0\n";
    const auto lc = run_tank(" 1 1 5  -25.0 0.0 0.0 0.0 L\n 1 2 1  0.0 -0.3 0.0 0.0 L\n"
                             " 1 3 1  0.0 0.2 0.0 0.0 L\n 1 4 1  0.0 -0.5 0.0 0.0 L\n",
                             design, 4);
    ASSERT_EQ(lc.size(), 4u);
    const double g = lc[0][kMs], q = lc[1][kMs], w3 = lc[2][kMs], w4 = lc[3][kMs];
    ASSERT_GT(q, 0.0);
    ASSERT_LT(w3, 0.0);
    ASSERT_GT(w3 + w4, 0.0);
    const auto row = base_row("TANKG000.RVW");
    ASSERT_FALSE(row.empty());
    expect_near(row[kMs], g + 0.9 * (w3 + w4), "min m_s");
}

// Base values of the first group tables of the run's check (row 0: min at k,
// max at 10 + k), one per table name.
std::vector<std::vector<double>> base_rows(std::initializer_list<const char *> tables)
{
    std::vector<std::vector<double>> rows;
    for (const char *t : tables)
        rows.push_back(base_row(t));
    return rows;
}

// G, Q (category A, 0.3 kN/m2 inwards), snow S (0.2 kN/m2 outwards) and two
// seismic actions of kind 100, Ex (0.6 kN/m2 outwards: it lowers the base
// moment) and Ey (0.9 kN/m2 inwards: it raises it); the seismic situation
// (e = 2) after EN 1990 (6.12b) and DIN 1055-100 (16): G + A_Ed + sum psi_2
// Q, one design seismic action at a time, psi_2 of Q 0.3 in both, of snow
// 0.5 in EN (German annex, seismic situation) and 0 in DIN. By hand: EN min
// m_s = m_G + 0.5 m_S + m_Ex, max m_s = m_G + 0.3 m_Q + m_Ey; DIN min m_s =
// m_G + m_Ex, max the same as EN. Before, Ex and Ey acted together in every
// collective (min m_G + 0.5 m_S + m_Ex + m_Ey).
TEST_F(RuleGroupHand, OneSeismicActionAtATime)
{
    const std::string design = "EINWIRK\n 5\n 1 0 0 0 'G'\n 2 1 0 0 'Q' 1 2 1 0 0\n 3 1 0 0 'S' 1 2 7 0 0\n"
                               " 4 1 0 0 'Ex' 1 100 1 0 0\n 5 1 0 0 'Ey' 1 100 1 0 0\n"
                               "LOADCASES\n 5\n 1 0 1 0 'G'\n 2 0 2 0 'Q'\n 3 0 3 0 'S'\n 4 0 4 0 'Ex'\n"
                               " 5 0 5 0 'Ey'\n"
                               "#NACHWEISE\n 1\n 4 0 0 1 'Kombinationen' 2\n /\n /\n"
                               " 7 0 100 'EN (6.12b)'\n4 0 0 1 0 0 0 0 1 1 0\n0 0 1 2 0\n"
                               " 8 0 100 'DIN (16)'\n4 0 0 0 0 0 0 0 1 1 0\n0 0 1 2 0\n"
                               " 1 -1\n 0\n";
    const auto lc = run_tank(" 1 1 5  -25.0 0.0 0.0 0.0 L\n 1 2 1  0.0 -0.3 0.0 0.0 L\n"
                             " 1 3 1  0.0 0.2 0.0 0.0 L\n 1 4 1  0.0 0.6 0.0 0.0 L\n"
                             " 1 5 1  0.0 -0.9 0.0 0.0 L\n",
                             design, 5);
    ASSERT_EQ(lc.size(), 5u);
    const double g = lc[0][kMs], q = lc[1][kMs], s = lc[2][kMs], ex = lc[3][kMs], ey = lc[4][kMs];
    ASSERT_GT(q, 0.0);
    ASSERT_LT(s, 0.0);
    ASSERT_LT(ex, 0.0);
    ASSERT_GT(ey, 0.0);
    const double psi2_s[2] = {0.5, 0.0};
    const auto rows = base_rows({"TANKG000.RVW", "TANKG001.RVW"});
    for (size_t k = 0; k < rows.size(); ++k) {
        SCOPED_TRACE(k == 0 ? "EN" : "DIN");
        ASSERT_FALSE(rows[k].empty());
        expect_near(rows[k][kMs], g + psi2_s[k] * s + ex, "min m_s");
        expect_near(rows[k][10 + kMs], g + 0.3 * q + ey, "max m_s");
    }
}

// The actions, load cases and loads of the two jobs below: G, Q (category
// A), the wind W and the accidental actions A1, A2 (kind 99).
const std::string kAccidentalActions = "EINWIRK\n 5\n 1 0 0 0 'G'\n 2 1 0 0 'Q' 1 2 1 0 0\n 3 1 0 0 'W' 1 2 8 0 0\n"
                                       " 4 1 0 0 'A1' 1 99 1 0 0\n 5 1 0 0 'A2' 1 99 1 0 0\n"
                                       "LOADCASES\n 5\n 1 0 1 0 'G'\n 2 0 2 0 'Q'\n 3 0 3 0 'W'\n 4 0 4 0 'A1'\n"
                                       " 5 0 5 0 'A2'\n";
const std::string kAccidentalLoads = " 1 1 5  -25.0 0.0 0.0 0.0 L\n 1 2 1  0.0 -0.3 0.0 0.0 L\n"
                                     " 1 3 1  0.0 -0.2 0.0 0.0 L\n 1 4 1  0.0 -0.1 0.0 0.0 L\n"
                                     " 1 5 1  0.0 -0.4 0.0 0.0 L\n";

// G, Q (category A, 0.3 kN/m2 inwards), the wind W (0.2 kN/m2 inwards) and
// two accidental actions of kind 99, A1 (0.1 kN/m2 inwards) and A2 (0.4
// kN/m2 inwards), all raising the base moment; the accidental situation (e
// = 1). DIN 18800-1 accidental combinations (gamma_F 1.0, psi 0.9, one
// accidental action): with w4 = 0 one variable action at a time, max m_s =
// m_G + 0.9 m_Q + m_A2; with w4 = 1 also all together, max m_s = m_G + 0.9
// (m_Q + m_W) + m_A2; the characteristic rule (s1 = 3) every action at 1.0,
// max m_s = m_G + m_Q + m_W + m_A2; every min m_s = m_G + m_A1. Before, w4 =
// 0 held no accidental action (max m_G + 0.9 m_Q, min m_G), w4 = 1 and the
// characteristic rule A1 + A2 together.
TEST_F(RuleGroupHand, AnAccidentalSituationHoldsOneAccidentalActionUnderEveryRule)
{
    const std::string design = kAccidentalActions +
                               "#NACHWEISE\n 1\n 4 0 0 1 'Kombinationen' 3\n /\n /\n"
                               " 7 0 100 'DIN 18800 w4 0'\n4 0 0 2 0 0 0 0 1 0 0\n0 0 1 1 0\n"
                               " 8 0 100 'DIN 18800 w4 1'\n4 0 0 2 0 0 0 0 1 1 0\n0 0 1 1 0\n"
                               " 9 0 100 'charakteristisch'\n4 0 0 3 0 0 0 0 1 1 0\n0 0 1 1 0\n"
                               " 1 -1\n 0\n";
    const auto lc = run_tank(kAccidentalLoads, design, 5);
    ASSERT_EQ(lc.size(), 5u);
    const double g = lc[0][kMs], q = lc[1][kMs], w = lc[2][kMs], a1 = lc[3][kMs], a2 = lc[4][kMs];
    ASSERT_GT(g, 0.0);
    ASSERT_GT(q, w);
    ASSERT_GT(w, 0.0);
    ASSERT_GT(a2, a1);
    ASSERT_GT(a1, 0.0);
    const double max_m[3] = {g + 0.9 * q + a2, g + 0.9 * (q + w) + a2, g + q + w + a2};
    const auto rows = base_rows({"TANKG000.RVW", "TANKG001.RVW", "TANKG002.RVW"});
    for (size_t k = 0; k < rows.size(); ++k) {
        SCOPED_TRACE(k);
        ASSERT_FALSE(rows[k].empty());
        expect_near(rows[k][10 + kMs], max_m[k], "max m_s");
        expect_near(rows[k][kMs], g + a1, "min m_s");
    }
}

// The job above under DIN 18800 with w4 = 0 and the rule line "2 5 1 0",
// A2's load case always favourable, where its factor is 0: A2 would never
// act. It acts all the same (max m_s = m_G + 0.9 m_Q + m_A2), and the line
// is warned (5021, STAT 2).
TEST_F(RuleGroupHand, ALineThatWouldLeaveTheAccidentalActionOutIsWarned)
{
    const std::string design = kAccidentalActions +
                               "#NACHWEISE\n 1\n 4 0 0 1 'Kombinationen' 1\n /\n /\n"
                               " 7 0 100 'DIN 18800'\n4 0 1 2 0 0 0 0 1 0 0\n2 5 1 0\n0 0 1 1 0\n"
                               " 1 -1\n 0\n";
    write_file("TANKXXNX.EIN", tank_job(kAccidentalLoads, design));
    ASSERT_EQ(run(dir), 0) << read_file("out.txt");
    EXPECT_EQ(read_file("TANK.RTI").rfind("STAT 2\n", 0), 0u) << read_file("out.txt");
    const std::string warning = "#NO -5021  Nachweis 1: Lastkollektivgruppe 7 (DIN 18800): Die Regelzeile von "
                                "Lastfall 5 (immer g\x81nstig) lie\xE1" "e die au\xE1" "ergew\x94hnliche Einwirkung 5 "
                                "aus den Lastkollektiven weg; in der au\xE1" "ergew\x94hnlichen "
                                "Bemessungssituation wirkt in jedem Lastkollektiv genau eine solche Einwirkung, "
                                "Lastfall 5 wirkt ung\x81nstig.";
    EXPECT_NE(read_file("TANKnw.erf").find(warning), std::string::npos) << read_file("TANKnw.erf");
    const auto lc = base_values("TANKlast.xtr", 5);
    ASSERT_EQ(lc.size(), 5u);
    const auto row = base_row("TANKG000.RVW");
    ASSERT_FALSE(row.empty());
    expect_near(row[10 + kMs], lc[0][kMs] + 0.9 * lc[1][kMs] + lc[4][kMs], "max m_s");
    expect_near(row[kMs], lc[0][kMs] + lc[3][kMs], "min m_s");
}

// G, Q (category A, 0.3 kN/m2 inwards), the wind W (0.2 kN/m2 inwards) and
// two seismic actions of kind 100, Ex (0.6 kN/m2 outwards: it lowers the
// base moment) and Ey (0.9 kN/m2 inwards: it raises it); DIN 18800 in the
// seismic situation (e = 2), formed as its accidental one (gamma_F 1.0, psi
// 0.9 for the variable actions) with one seismic action at a time in every
// collective, at 1.0 also where it relieves. By hand: w4 = 0, one variable
// action at a time: max m_s = m_G + 0.9 m_Q + m_Ey; w4 = 1, also all
// together: max m_s = m_G + 0.9 (m_Q + m_W) + m_Ey; both min m_s = m_G +
// m_Ex. The run ends complete (STAT 1). Before, the persistent rows (1.35 /
// 1.5) without any seismic action: max 1.35 m_G + 1.5 m_Q, min m_G.
TEST_F(RuleGroupHand, Din18800FormsItsSeismicSituationAsItsAccidentalOne)
{
    const std::string design = "EINWIRK\n 5\n 1 0 0 0 'G'\n 2 1 0 0 'Q' 1 2 1 0 0\n 3 1 0 0 'W' 1 2 8 0 0\n"
                               " 4 1 0 0 'Ex' 1 100 1 0 0\n 5 1 0 0 'Ey' 1 100 1 0 0\n"
                               "LOADCASES\n 5\n 1 0 1 0 'G'\n 2 0 2 0 'Q'\n 3 0 3 0 'W'\n 4 0 4 0 'Ex'\n"
                               " 5 0 5 0 'Ey'\n"
                               "#NACHWEISE\n 1\n 4 0 0 1 'Kombinationen' 2\n /\n /\n"
                               " 7 0 100 'DIN 18800 w4 0'\n4 0 0 2 0 0 0 0 1 0 0\n0 0 1 2 0\n"
                               " 8 0 100 'DIN 18800 w4 1'\n4 0 0 2 0 0 0 0 1 1 0\n0 0 1 2 0\n"
                               " 1 -1\n 0\n";
    const auto lc = run_tank(" 1 1 5  -25.0 0.0 0.0 0.0 L\n 1 2 1  0.0 -0.3 0.0 0.0 L\n"
                             " 1 3 1  0.0 -0.2 0.0 0.0 L\n 1 4 1  0.0 0.6 0.0 0.0 L\n"
                             " 1 5 1  0.0 -0.9 0.0 0.0 L\n",
                             design, 5);
    ASSERT_EQ(lc.size(), 5u);
    const double g = lc[0][kMs], q = lc[1][kMs], w = lc[2][kMs], ex = lc[3][kMs], ey = lc[4][kMs];
    ASSERT_GT(q, w);
    ASSERT_GT(w, 0.0);
    ASSERT_LT(ex, 0.0);
    ASSERT_GT(ey, 0.0);
    const double max_m[2] = {g + 0.9 * q + ey, g + 0.9 * (q + w) + ey};
    const auto rows = base_rows({"TANKG000.RVW", "TANKG001.RVW"});
    for (size_t k = 0; k < rows.size(); ++k) {
        SCOPED_TRACE(k == 0 ? "w4 = 0" : "w4 = 1");
        ASSERT_FALSE(rows[k].empty());
        expect_near(rows[k][10 + kMs], max_m[k], "max m_s");
        expect_near(rows[k][kMs], g + ex, "min m_s");
    }
}

// G, Q (category A, 0.3 kN/m2 outwards: it lowers the base moment) and the
// wind W (0.5 kN/m2 inwards: it raises it), the rule line "1 3 0 0" keeping
// W from leading. DIN 18800 with w4 = 0 forms only the combinations of one
// leading variable action: W is in no collective, which is warned (5025,
// STAT 2) for that group alone. By hand: w4 = 0 max m_s = 1.35 m_G; w4 = 1
// W accompanies at 0.9 * 1.5: max m_s = 1.35 m_G + 1.35 m_W; both min m_s =
// m_G + 1.5 m_Q.
TEST_F(RuleGroupHand, AnActionKeptFromLeadingUnderDin18800WithoutMainCombinationsIsWarned)
{
    const std::string design = "EINWIRK\n 3\n 1 0 0 0 'G'\n 2 1 0 0 'Q' 1 2 1 0 0\n 3 1 0 0 'Wind' 1 2 8 0 0\n"
                               "LOADCASES\n 3\n 1 0 1 0 'G'\n 2 0 2 0 'Q'\n 3 0 3 0 'W'\n"
                               "#NACHWEISE\n 1\n 4 0 0 1 'Kombinationen' 2\n /\n /\n"
                               " 7 0 100 'DIN 18800 w4 0'\n4 0 1 2 0 0 0 0 1 0 0\n1 3 0 0\n0 0 1 0 0\n"
                               " 8 0 100 'DIN 18800 w4 1'\n4 0 1 2 0 0 0 0 1 1 0\n1 3 0 0\n0 0 1 0 0\n"
                               " 1 -1\n 0\n";
    write_file("TANKXXNX.EIN", tank_job(" 1 1 5  -25.0 0.0 0.0 0.0 L\n 1 2 1  0.0 0.3 0.0 0.0 L\n"
                                        " 1 3 1  0.0 -0.5 0.0 0.0 L\n",
                                        design));
    ASSERT_EQ(run(dir), 0) << read_file("out.txt");
    EXPECT_EQ(read_file("TANK.RTI").rfind("STAT 2\n", 0), 0u) << read_file("out.txt");
    const std::string erf = read_file("TANKnw.erf");
    const std::string warning = "#NO -5025  Nachweis 1: Lastkollektivgruppe 7: die Einwirkung 3 'Wind' wirkt in "
                                "keinem Lastkollektiv der Gruppe: die Regelzeile \"1 3 0 0\" l\x84sst sie nicht "
                                "f\x81hren, und DIN 18800 ohne die Kombinationen, in denen alle Einwirkungen mit psi "
                                "zusammenwirken (w4 = 0), setzt eine ver\x84nderliche Einwirkung nur als f\x81hrende "
                                "an; mit w4 = 1 wirkt sie in jenen Kombinationen mit.";
    EXPECT_NE(erf.find(warning), std::string::npos) << erf;
    size_t said = 0;
    for (size_t at = erf.find("-5025"); at != std::string::npos; at = erf.find("-5025", at + 1))
        ++said;
    EXPECT_EQ(said, 1u) << erf;
    const auto lc = base_values("TANKlast.xtr", 3);
    ASSERT_EQ(lc.size(), 3u);
    const double g = lc[0][kMs], q = lc[1][kMs], w = lc[2][kMs];
    ASSERT_LT(q, 0.0);
    ASSERT_GT(w, 0.0);
    const double max_m[2] = {1.35 * g, 1.35 * g + 1.35 * w};
    const auto rows = base_rows({"TANKG000.RVW", "TANKG001.RVW"});
    for (size_t k = 0; k < rows.size(); ++k) {
        SCOPED_TRACE(k == 0 ? "w4 = 0" : "w4 = 1");
        ASSERT_FALSE(rows[k].empty());
        expect_near(rows[k][10 + kMs], max_m[k], "max m_s");
        expect_near(rows[k][kMs], g + 1.5 * q, "min m_s");
    }
}

// Two permanent load cases G1 and G2 tied by grouping 1 (their members act
// alike), G1 always favourable ("2 1 1 1"), G2 always unfavourable ("2 2 2
// 1"): no combination satisfies both lines, the rule gives no collective,
// and its warning names the two lines (STAT 2, no table).
TEST_F(RuleGroupHand, ARuleWhoseLinesContradictEachOtherNamesThem)
{
    const std::string design = "EINWIRK\n 2\n 1 0 0 0 'G'\n 2 1 0 0 'Q' 1 2 1 0 0\n"
                               "LOADCASES\n 3\n 1 0 1 0 'G1'\n 2 0 1 0 'G2'\n 3 0 2 0 'Q'\n"
                               "#NACHWEISE\n 1\n 4 0 0 1 'Kombinationen' 1\n /\n /\n"
                               " 7 0 100 'Regel'\n4 0 2 1 0 0 0 0 1 1 0\n2 1 1 1\n2 2 2 1\n0 0 1 0 0\n"
                               " 1 -1\n 0\n";
    write_file("TANKXXNX.EIN", tank_job(" 1 1 5  -25.0 0.0 0.0 0.0 L\n 1 2 5  -5.0 0.0 0.0 0.0 L\n"
                                        " 1 3 1  0.0 0.3 0.0 0.0 L\n",
                                        design));
    ASSERT_EQ(run(dir), 0) << read_file("out.txt");
    EXPECT_EQ(read_file("TANK.RTI").rfind("STAT 2\n", 0), 0u) << read_file("out.txt");
    const std::string warning = "Nachweis 1: Lastkollektivgruppe 7 (Regel): Die Generierungsregel ergibt kein "
                                "Lastkollektiv; die Gruppe wird nicht bemessen und erh\x84lt keine Ergebnistabelle. "
                                "Die Regelzeilen widersprechen einander: die Regelzeile \"2 1 1 1\" h\x84lt "
                                "Lastfall 1 immer g\x81nstig, die Regelzeile \"2 2 2 1\" Lastfall 2 immer "
                                "ung\x81nstig, und beide stehen in der Gruppierung 1, deren Lastf\x84lle gleich "
                                "wirken (alle g\x81nstig oder alle ung\x81nstig).";
    EXPECT_NE(read_file("TANKnw.erf").find(warning), std::string::npos) << read_file("TANKnw.erf");
    EXPECT_FALSE(fs::exists(dir / "TANKG000.RVW"));
}

// Own factor rows (d = 2, per action): G `1 1 1.0 1.0 1.35 1.0`, Q (category
// A, 0.3 kN/m2 inwards: it raises the base moment) `2 1 1.0 0.7 1.5 0.5`,
// EN 1990 with w3 = 1. Q relieves at its gamma_inf 0.5 as a permanent action
// does, as the accompanying action where none leads: min m_s = 1.0 m_G +
// 0.5 * 0.7 m_Q, max m_s = 1.35 m_G + 1.5 m_Q. With Q's load case always
// favourable (rule line "2 2 1 0") max m_s = 1.35 m_G + 0.35 m_Q. Before,
// Q never relieved (min m_G + 1.5 m_Q), and the second group made no
// collective and was dropped.
TEST_F(RuleGroupHand, AVariableActionOfAnOwnRowWithGammaInfRelieves)
{
    const std::string rows = "0 2 2 1 0\n 1 1 1.0 1.0 1.35 1.0\n 2 1 1.0 0.7 1.5 0.5\n";
    const std::string design = "EINWIRK\n 2\n 1 0 0 0 'G'\n 2 1 0 0 'Q' 1 2 1 0 0\n"
                               "LOADCASES\n 2\n 1 0 1 0 'G'\n 2 0 2 0 'Q'\n"
                               "#NACHWEISE\n 1\n 4 0 0 1 'Kombinationen' 2\n /\n /\n"
                               " 7 0 100 'eigene Faktoren'\n4 0 0 1 0 0 0 0 1 1 0\n" + rows +
                               " 8 0 100 'Q immer guenstig'\n4 0 1 1 0 0 0 0 1 1 0\n2 2 1 0\n" + rows +
                               " 1 -1\n 0\n";
    const auto lc = run_tank(" 1 1 5  -25.0 0.0 0.0 0.0 L\n 1 2 1  0.0 -0.3 0.0 0.0 L\n", design, 2);
    ASSERT_EQ(lc.size(), 2u);
    const double g = lc[0][kMs], q = lc[1][kMs];
    ASSERT_GT(g, 0.0);
    ASSERT_GT(q, 0.0);
    const auto tables = base_rows({"TANKG000.RVW", "TANKG001.RVW"});
    ASSERT_FALSE(tables[0].empty());
    ASSERT_FALSE(tables[1].empty());
    expect_near(tables[0][kMs], g + 0.35 * q, "min m_s");
    expect_near(tables[0][10 + kMs], 1.35 * g + 1.5 * q, "max m_s");
    expect_near(tables[1][kMs], g + 0.35 * q, "min m_s, Q always favourable");
    expect_near(tables[1][10 + kMs], 1.35 * g + 0.35 * q, "max m_s, Q always favourable");
}

// G with two load cases, G1 the self-weight (load case 1) and G2 a pressure
// of 0.2 kN/m2 inwards (load case 2), both raising the base moment; the wind
// W with 30 load cases (3 .. 32) of 0.05 kN/m2 outwards each, lowering it,
// all tied to G2 by grouping 1; Q of category A (load case 33, 0.3 kN/m2
// inwards). DIN 18800 (s1 = 2), w4 = 0 and w4 = 1. In the secondary
// combinations of Q the wind relieves (left out), so G2 acts unfavourably
// without it: max m_s = 1.35 (m_G1 + m_G2) + 1.5 m_Q (with G2 bound to the
// wind, 1.35 m_G1 + 1.0 m_G2 + 1.5 m_Q). In the wind's own G2 acts with the
// wind as the grouping says: min m_s = 1.0 m_G1 + 1.35 m_G2 + 1.5 sum m_W
// (lower than 1.0 (m_G1 + m_G2) without the wind, and than the main
// combination's 0.9 * 1.5 sum m_W). The grouping of 31 load cases is decided
// once per pass (enumerating its subsets would take 2^30 steps). With m_G1
// 0.6705, m_G2 0.0884, m_Q 0.1325, sum m_W -0.6627 kNm/m: max 1.2232, min
// -0.2043 (G2 bound to the wind: max 1.1923).
TEST_F(RuleGroupHand, Din18800SecondaryCombinationsDecideATiedGroupingOnce)
{
    const int k = 30;
    std::string cases = "LOADCASES\n " + std::to_string(k + 3) + "\n 1 0 1 0 'G1'\n 2 0 1 0 'G2'\n";
    std::string lines = "2 2 3 1\n", loads = " 1 1 5  -25.0 0.0 0.0 0.0 L\n 1 2 1  0.0 -0.2 0.0 0.0 L\n";
    for (int i = 3; i < k + 3; ++i) {
        cases += ' ' + std::to_string(i) + " 0 2 0 'W'\n";
        lines += "2 " + std::to_string(i) + " 3 1\n";
        loads += " 1 " + std::to_string(i) + " 1  0.0 0.05 0.0 0.0 L\n";
    }
    cases += ' ' + std::to_string(k + 3) + " 0 3 0 'Q'\n";
    loads += " 1 " + std::to_string(k + 3) + " 1  0.0 -0.3 0.0 0.0 L\n";
    const std::string head = std::to_string(k + 1) + " 2 0 0 0 0 1 ";
    const std::string design = "EINWIRK\n 3\n 1 0 0 0 'G'\n 2 1 0 0 'W' 1 2 8 0 0\n 3 1 0 0 'Q' 1 2 1 0 0\n" + cases +
                               "#NACHWEISE\n 1\n 4 0 0 1 'Kombinationen' 2\n /\n /\n"
                               " 7 0 100 'DIN 18800 w4 0'\n4 0 " + head + "0 0\n" + lines + "0 0 1 0 0\n"
                               " 8 0 100 'DIN 18800 w4 1'\n4 0 " + head + "1 0\n" + lines + "0 0 1 0 0\n"
                               " 1 -1\n 0\n";
    const auto lc = run_tank(loads, design, k + 3);
    ASSERT_EQ(lc.size(), static_cast<size_t>(k + 3));
    const double g1 = lc[0][kMs], g2 = lc[1][kMs], q = lc[static_cast<size_t>(k + 2)][kMs];
    double w = 0;
    for (int i = 2; i < k + 2; ++i)
        w += lc[static_cast<size_t>(i)][kMs];
    ASSERT_GT(g1, 0.0);
    ASSERT_GT(g2, 0.0);
    ASSERT_GT(q, 0.0);
    ASSERT_LT(0.35 * g2 + 1.5 * w, 0.0);  // the wind with G2 at 1.35 governs the minimum
    const auto rows = base_rows({"TANKG000.RVW", "TANKG001.RVW"});
    for (size_t k4 = 0; k4 < rows.size(); ++k4) {
        SCOPED_TRACE("w4 = " + std::to_string(k4));
        ASSERT_FALSE(rows[k4].empty());
        expect_near(rows[k4][10 + kMs], 1.35 * (g1 + g2) + 1.5 * q, "max m_s");
        expect_near(rows[k4][kMs], g1 + 1.35 * g2 + 1.5 * w, "min m_s");
    }
}

// G (load case 1), Q of category A (load case 2, 0.3 kN/m2 inwards: it
// raises the base moment) in grouping 1 with the earthquake E (kind 100,
// load case 3, 0.6 kN/m2 outwards), and the wind W (load case 4, 0.2 kN/m2
// inwards); the persistent situation, where E has no factor: it does not
// act, so its rule line binds nothing. By hand: EN 1990 6.10 with E always
// favourable (`2 3 1 1`) max m_s = 1.35 m_G + the larger of 1.5 m_Q + 0.6 *
// 1.5 m_W and 1.5 m_W + 0.7 * 1.5 m_Q; with E always unfavourable (`2 3 2
// 1`) min m_s = 1.0 m_G (Q and W absent); the frequent combination (6.15b)
// with E always favourable max m_s = m_G + the larger of psi_1 m_Q = 0.5 m_Q
// and 0.2 m_W + 0.3 m_Q; DIN 18800 (w4 = 1) with E always favourable max m_s
// = 1.35 m_G + the largest of 0.9 * 1.5 (m_Q + m_W), 1.5 m_Q and 1.5 m_W.
// With m_G 0.6705, m_Q 0.1325, m_W 0.0884 kNm/m: 1.1835, 0.6705, 0.7367,
// 1.2033. Before, E's state held Q favourable (max 1.35 m_G + 1.5 m_W, m_G +
// 0.2 m_W, 1.35 m_G + 1.5 m_Q) or made it act in every collective (min m_G +
// 1.05 m_Q).
TEST_F(RuleGroupHand, ALoadCaseWithoutAFactorInTheSituationBindsNoGrouping)
{
    const std::string lines = "2 2 3 1\n2 3 1 1\n0 0 1 0 0\n";
    const std::string design = "EINWIRK\n 4\n 1 0 0 0 'G'\n 2 1 0 0 'Q' 1 2 1 0 0\n 3 1 0 0 'E' 1 100 1 0 0\n"
                               " 4 1 0 0 'W' 1 2 8 0 0\n"
                               "LOADCASES\n 4\n 1 0 1 0 'G'\n 2 0 2 0 'Q'\n 3 0 3 0 'E'\n 4 0 4 0 'W'\n"
                               "#NACHWEISE\n 1\n 4 0 0 1 'Kombinationen' 4\n /\n /\n"
                               " 7 0 100 'EN (6.10) E guenstig'\n4 0 2 1 0 0 0 0 1 1 0\n" + lines +
                               " 8 0 100 'EN (6.10) E unguenstig'\n4 0 2 1 0 0 0 0 1 1 0\n2 2 3 1\n2 3 2 1\n0 0 1 0 0\n"
                               " 9 0 100 'EN haeufig E guenstig'\n4 0 2 1 1 1 0 0 1 1 0\n" + lines +
                               " 10 0 100 'DIN 18800 E guenstig'\n4 0 2 2 0 0 0 0 1 1 0\n" + lines +
                               " 1 -1\n 0\n";
    // No group of the job is seismic, so E acts in no collective of any
    // check: the run says so (5022) and ends with warnings.
    write_file("TANKXXNX.EIN", tank_job(" 1 1 5  -25.0 0.0 0.0 0.0 L\n 1 2 1  0.0 -0.3 0.0 0.0 L\n"
                                        " 1 3 1  0.0 0.6 0.0 0.0 L\n 1 4 1  0.0 -0.2 0.0 0.0 L\n",
                                        design));
    EXPECT_EQ(run(dir), 0) << read_file("out.txt");
    EXPECT_EQ(read_file("TANK.RTI").rfind("STAT 2\n", 0), 0u) << read_file("out.txt");
    const std::string erf = read_file("TANKnw.erf");
    EXPECT_NE(erf.find("#NO -5022  Die Erdbebeneinwirkung 3 'E' (Art 100) wirkt in keinem Lastkollektiv"),
              std::string::npos) << erf;
    EXPECT_EQ(erf.find("#NO -", erf.find("#NO -5022") + 1), std::string::npos) << erf;  // the only warning
    const auto lc = base_values("TANKlast.xtr", 4);
    ASSERT_EQ(lc.size(), 4u);
    const double g = lc[0][kMs], q = lc[1][kMs], w = lc[3][kMs];
    ASSERT_GT(g, 0.0);
    ASSERT_GT(q, 0.0);
    ASSERT_GT(w, 0.0);
    const auto rows = base_rows({"TANKG000.RVW", "TANKG001.RVW", "TANKG002.RVW", "TANKG003.RVW"});
    for (const auto &row : rows)
        ASSERT_FALSE(row.empty());
    expect_near(rows[0][10 + kMs], 1.35 * g + std::max(1.5 * q + 0.9 * w, 1.5 * w + 1.05 * q),
                "6.10, E favourable: max m_s");
    expect_near(rows[1][kMs], g, "6.10, E unfavourable: min m_s");
    expect_near(rows[2][10 + kMs], g + std::max(0.5 * q, 0.2 * w + 0.3 * q), "frequent, E favourable: max m_s");
    expect_near(rows[3][10 + kMs], 1.35 * g + std::max({1.35 * (q + w), 1.5 * q, 1.5 * w}),
                "DIN 18800, E favourable: max m_s");
}

// The water of examples/tankrules as a liquid pressure (EINWIRK kind 3, load
// case 2) with the wind S (category 8) and, for the accidental and seismic
// situations, a special action A of kind 99 or 100 (load case 4, 20 kN/m2 as
// the wind's 0.5). A liquid pressure takes no combination factor: it acts
// with psi 1.0 as the leading and as an accompanying action in every
// situation and combination, and its code field is not read (1, 11, 50 and
// 0 give the same collectives; a code above 11 left the liquid out of every
// collective before). Its gamma is that of row 3 of the annex (1.35 / 0;
// 1.0 / 0 in the other situations): where it would relieve it is left out.
// By hand, with the wind's psi_0 0.6, psi_1 0.2, psi_2 0 (German annex):
//   persistent, S leads:  max = 1.35 g + 1.5 s + 1.35 w  (31.41 kNm/m)
//   characteristic:       max = g + s + w                (23.24)
//   frequent, S leads:    max = g + 0.2 s + w            (23.07)
//   quasi-permanent:      max = g + w                    (23.02)
//   accidental, S leads:  max = g + a + 0.2 s + w,  min = g + a
//   seismic:              max = g + a + w,          min = g + a
// and min = g (G at gamma_inf 1.0) without A.
TEST_F(RuleGroupHand, ALiquidPressureActsWithPsi1InEverySituationWhateverItsCode)
{
    const struct {
        const char *what;
        const char *head;     // the rule's first line
        int situation;        // e of the factor line
        int special;          // kind of A (0: no A)
        int code;             // the liquid's code field
        double ps, pw;        // the factors of s and w in max m_s (G at 1.35 in the persistent case)
        double hand;          // max m_s by hand from the sample's m_G, m_W, m_S (0: not checked)
    } cases[] = {
        {"persistent", "4 0 0 1 0 0 0 0 1 1 0", 0, 0, 11, 1.5, 1.35, 31.41},
        {"persistent, code 1", "4 0 0 1 0 0 0 0 1 1 0", 0, 0, 1, 1.5, 1.35, 31.41},
        {"persistent, code 50", "4 0 0 1 0 0 0 0 1 1 0", 0, 0, 50, 1.5, 1.35, 31.41},
        {"characteristic", "4 0 0 1 1 0 0 0 1 1 0", 0, 0, 50, 1.0, 1.0, 23.24},
        {"frequent", "4 0 0 1 1 1 0 0 1 1 0", 0, 0, 0, 0.2, 1.0, 23.07},
        {"quasi-permanent", "4 0 0 1 1 2 0 0 1 1 0", 0, 0, 11, 0.0, 1.0, 23.02},
        {"accidental", "4 0 0 1 0 0 0 0 1 1 0", 1, 99, 50, 0.2, 1.0, 0.0},
        {"seismic", "4 0 0 1 0 0 0 0 1 1 0", 2, 100, 1, 0.0, 1.0, 0.0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const bool a = c.special != 0;
        const std::string design =
            std::string("EINWIRK\n ") + (a ? "4" : "3") + "\n 1 0 0 0 'G'\n 2 1 0 0 'W' 1 3 " + std::to_string(c.code) +
            " 0 0\n 3 1 0 0 'S' 1 2 8 0 0\n" + (a ? " 4 1 0 0 'A' 1 " + std::to_string(c.special) + " 1 0 0\n" : "") +
            "LOADCASES\n " + (a ? "4" : "3") + "\n 1 0 1 0 'G'\n 2 0 2 0 'W'\n 3 0 3 0 'S'\n" +
            (a ? " 4 0 4 0 'A'\n" : "") + "#NACHWEISE\n 1\n 4 0 0 1 'Kombinationen' 1\n /\n /\n 7 0 100 'Regel'\n" +
            c.head + "\n0 0 1 " + std::to_string(c.situation) + " 0\n 1 -1\n 0\n";
        const auto lc = run_tank(std::string(" 1 1 5  -25.0 0.0 0.0 0.0 L\n 1 2 4  0.0 10.0 6.0 0.0 L\n"
                                             " 1 3 1  0.0 -0.5 0.0 0.0 L\n") +
                                     (a ? " 1 4 1  0.0 -20.0 0.0 0.0 L\n" : ""),
                                 design, a ? 4 : 3);
        ASSERT_EQ(lc.size(), a ? 4u : 3u);
        const double g = lc[0][kMs], w = lc[1][kMs], s = lc[2][kMs], sa = a ? lc[3][kMs] : 0.0;
        ASSERT_GT(w, 0.0);
        ASSERT_GT(s, 0.0);
        ASSERT_GE(sa, 0.0);
        const double gamma_g = c.situation == 0 && c.ps == 1.5 ? 1.35 : 1.0;
        const double max = gamma_g * g + sa + c.ps * s + c.pw * w;
        if (c.hand != 0.0) {
            EXPECT_NEAR(max, c.hand, 0.005);
        }
        const auto row = base_row("TANKG000.RVW");
        ASSERT_FALSE(row.empty());
        expect_near(row[10 + kMs], max, "max m_s");
        expect_near(row[kMs], g + sa, "min m_s");
    }
}

// Ring prestress of the tank wall: hoop tendons of force P = 500 kN at a
// spacing of 0.5 m on r = 5 m press the wall inward with p = P / (r a) =
// 200 kN/m2 (ABSC type 1, normal component, load case 3), an action of
// kind 5 declared variable (the variable field 1: only kind 1 is
// permanent). EN 1990 (6.10) with the German annex takes gamma_P 1.0 both
// ways, and prestress never leads: P acts at 1.0 in every collective,
// where it relieves the base moment too (a permanent action's 1.35 / 1.0
// would give max = 1.35 g + 1.5 w + 1.0 p and min = 1.0 g + 1.35 p):
// max m_s = 1.35 m_G + 1.5 m_W + m_P, min m_s = m_G + m_P. Far from the base
// the hoop force of P is n_theta = -p r = -P / a = -1000 kN/m.
TEST_F(RuleGroupHand, RingPrestressActsAtGammaP1BothWays)
{
    const std::string design = "EINWIRK\n 3\n 1 0 0 0 'G'\n 2 1 0 0 'W' 1 2 11 0 0\n 3 1 0 0 'P' 1 5 1 0 0\n"
                               "LOADCASES\n 3\n 1 0 1 0 'G'\n 2 0 2 0 'W'\n 3 0 3 0 'P'\n"
                               "#NACHWEISE\n 1\n 4 0 0 1 'Kombinationen' 1\n /\n /\n"
                               " 7 0 100 'EN 1990 (6.10)'\n4 0 0 1 0 0 0 0 1 1 0\n0 0 1 0 0\n"
                               " 1 -1\n 0\n";
    const auto lc = run_tank(" 1 1 5  -25.0 0.0 0.0 0.0 L\n 1 2 4  0.0 10.0 6.0 0.0 L\n"
                             " 1 3 1  0.0 200.0 0.0 0.0 L\n",
                             design, 3);
    ASSERT_EQ(lc.size(), 3u);
    const double g = lc[0][kMs], w = lc[1][kMs], p = lc[2][kMs];
    ASSERT_GT(w, 0.0);
    ASSERT_LT(p, 0.0);  // the prestress relieves the base moment of the water
    const auto row = base_row("TANKG000.RVW");
    ASSERT_FALSE(row.empty());
    expect_near(row[10 + kMs], 1.35 * g + 1.5 * w + p, "max m_s");
    expect_near(row[kMs], g + p, "min m_s");
    // The top of the wall, free of the base's bending: the last of the 96
    // station rows of the load case's viewer file (four head lines, then a
    // line per row: number, status, u, w, phi, n_s, n_theta, ...).
    std::istringstream rvw(read_file("TANKL003.rvw"));
    std::string line;
    std::vector<double> top;
    for (int k = 0; std::getline(rvw, line); ++k) {
        std::istringstream fields(line);
        int number = 0, status = 0;
        double v[5];
        if (k >= 4 && (fields >> number >> status >> v[0] >> v[1] >> v[2] >> v[3] >> v[4]) && number == 96)
            top.assign(v, v + 5);
    }
    ASSERT_EQ(top.size(), 5u);
    // Within 1 %: the clamped base is felt up there by e^(-beta h) = e^(-6.4)
    // times its disturbance, and the top elements are 0.25 m long.
    EXPECT_NEAR(top[4], -1000.0, 10.0);
}

// EN 1990 (6.10a) and (6.10b), which a rule does not offer, as two rule
// groups with own factors in one check (the README's way), on
// examples/tankrules (G; water W, psi_0 0.8; wind S, psi_0 0.6):
//   (6.10a): 1.35 G + 1.5 psi_0 Q for every variable action:
//            max m_s = 1.35 m_G + 1.2 m_W + 0.9 m_S = 27.93 kNm/m,
//   (6.10b): xi 1.35 = 1.15 for G, the leading action at 1.5:
//            max m_s = 1.15 m_G + 1.5 m_W + 0.9 m_S = 34.50 kNm/m.
TEST_F(RuleGroupHand, EN1990Expressions610aAnd610bAsTwoGroupsOfOwnFactors)
{
    const std::string design = "EINWIRK\n 3\n 1 0 0 0 'G'\n 2 1 0 0 'W' 1 2 11 0 0\n 3 1 0 0 'S' 1 2 8 0 0\n"
                               "LOADCASES\n 3\n 1 0 1 0 'G'\n 2 0 2 0 'W'\n 3 0 3 0 'S'\n"
                               "#NACHWEISE\n 1\n 4 0 0 1 'Grundkombination' 2\n /\n /\n"
                               " 7 0 100 'EN 1990 (6.10a)'\n4 0 0 1 0 0 0 0 1 1 0\n0 3 2 1 0\n"
                               " 1 1 1.0 1.0 1.35 1.0\n 2 1 0.8 0.8 1.5 0.0\n 3 1 0.6 0.6 1.5 0.0\n"
                               " 8 0 100 'EN 1990 (6.10b)'\n4 0 0 1 0 0 0 0 1 1 0\n0 3 2 1 0\n"
                               " 1 1 1.0 1.0 1.15 1.0\n 2 1 1.0 0.8 1.5 0.0\n 3 1 1.0 0.6 1.5 0.0\n"
                               " 1 -1\n 0\n";
    const auto lc = run_tank(" 1 1 5  -25.0 0.0 0.0 0.0 L\n 1 2 4  0.0 10.0 6.0 0.0 L\n"
                             " 1 3 1  0.0 -0.5 0.0 0.0 L\n",
                             design, 3);
    ASSERT_EQ(lc.size(), 3u);
    const double g = lc[0][kMs], w = lc[1][kMs], s = lc[2][kMs];
    const double a = 1.35 * g + 1.2 * w + 0.9 * s, b = 1.15 * g + 1.5 * w + 0.9 * s;
    EXPECT_NEAR(a, 27.93, 0.005);
    EXPECT_NEAR(b, 34.50, 0.005);
    const auto tables = base_rows({"TANKG000.RVW", "TANKG001.RVW"});
    ASSERT_FALSE(tables[0].empty());
    ASSERT_FALSE(tables[1].empty());
    expect_near(tables[0][10 + kMs], a, "max m_s (6.10a)");
    expect_near(tables[1][10 + kMs], b, "max m_s (6.10b)");
}

// G, Q of category A (load case 2, 0.5 kN/m2 outwards: it lowers the base
// moment), the roof load H of category H (psi_0 = psi_1 = psi_2 = 0, load
// case 3, 0.3 kN/m2 inwards) and the wind W (load case 4, 0.2 kN/m2
// inwards); H's or W's load case shares grouping 1 with Q's. The rule line
// that keeps H (or W) from leading leaves it only its accompanying factor,
// which is 0 there: it can have no line in any collective of the rule, so
// it has no state and binds nothing. By hand (EN 1990 6.10, German annex):
//   `1 3 0 0`, `2 3 1 1` (H always favourable):   min m_s = m_G + 1.5 m_Q,
//   `1 3 0 0`, `2 3 2 1` (H always unfavourable): max m_s = 1.35 m_G + 1.5 m_W,
//   frequent, `1 4 0 0`, `2 4 1 1` (W kept, psi_2 = 0): min m_s = m_G + 0.5 m_Q
// (psi_1 of Q 0.5). Before, H's (W's) favourable state held Q favourable, so
// Q acted in no collective (min m_G), or its unfavourable state made Q act
// in every one (max 1.35 m_G + 1.5 m_W + 0.7 * 1.5 m_Q). The run ends
// complete: no action is said to be left out.
TEST_F(RuleGroupHand, ALoadCaseOfAKeptActionWithoutAFactorLeftBindsNoGrouping)
{
    const std::string design = "EINWIRK\n 4\n 1 0 0 0 'G'\n 2 1 0 0 'Q' 1 2 1 0 0\n 3 1 0 0 'H' 1 2 6 0 0\n"
                               " 4 1 0 0 'W' 1 2 8 0 0\n"
                               "LOADCASES\n 4\n 1 0 1 0 'G'\n 2 0 2 0 'Q'\n 3 0 3 0 'H'\n 4 0 4 0 'W'\n"
                               "#NACHWEISE\n 1\n 4 0 0 1 'Kombinationen' 3\n /\n /\n"
                               " 7 0 100 'H guenstig'\n4 0 3 1 0 0 0 0 1 1 0\n1 3 0 0\n2 2 3 1\n2 3 1 1\n0 0 1 0 0\n"
                               " 8 0 100 'H unguenstig'\n4 0 3 1 0 0 0 0 1 1 0\n1 3 0 0\n2 2 3 1\n2 3 2 1\n0 0 1 0 0\n"
                               " 9 0 100 'haeufig W guenstig'\n4 0 3 1 1 1 0 0 1 1 0\n1 4 0 0\n2 2 3 1\n2 4 1 1\n"
                               "0 0 1 0 0\n"
                               " 1 -1\n 0\n";
    const auto lc = run_tank(" 1 1 5  -25.0 0.0 0.0 0.0 L\n 1 2 1  0.0 0.5 0.0 0.0 L\n"
                             " 1 3 1  0.0 -0.3 0.0 0.0 L\n 1 4 1  0.0 -0.2 0.0 0.0 L\n",
                             design, 4);
    ASSERT_EQ(lc.size(), 4u);
    const double g = lc[0][kMs], q = lc[1][kMs], h = lc[2][kMs], w = lc[3][kMs];
    ASSERT_GT(g, 0.0);
    ASSERT_LT(q, 0.0);
    ASSERT_GT(h, 0.0);
    ASSERT_GT(w, 0.0);
    EXPECT_EQ(read_file("TANKnw.erf").find("#NO -5025"), std::string::npos) << read_file("TANKnw.erf");
    const auto rows = base_rows({"TANKG000.RVW", "TANKG001.RVW", "TANKG002.RVW"});
    for (const auto &row : rows)
        ASSERT_FALSE(row.empty());
    expect_near(rows[0][kMs], g + 1.5 * q, "H always favourable: min m_s");
    expect_near(rows[1][10 + kMs], 1.35 * g + 1.5 * w, "H always unfavourable: max m_s");
    expect_near(rows[2][kMs], g + 0.5 * q, "frequent, W always favourable: min m_s");
}

// The job above under DIN 18800 without the combinations of all actions (w4
// = 0): H kept from leading and always unfavourable (`1 3 0 0`, `2 3 2 1`)
// has no line in any collective (it acts unfavourably only as the leading
// action there and gets no line where it relieves), so it binds nothing:
// max m_s = 1.35 m_G + 1.5 m_W, min m_s = m_G + 1.5 m_Q, and the run says
// that H acts in no collective (5025). Before, the group gave no collective
// and was not designed.
TEST_F(RuleGroupHand, Din18800KeepsAGroupWhoseKeptLoadCaseIsPrescribedUnfavourable)
{
    const std::string design = "EINWIRK\n 4\n 1 0 0 0 'G'\n 2 1 0 0 'Q' 1 2 1 0 0\n 3 1 0 0 'H' 1 2 6 0 0\n"
                               " 4 1 0 0 'W' 1 2 8 0 0\n"
                               "LOADCASES\n 4\n 1 0 1 0 'G'\n 2 0 2 0 'Q'\n 3 0 3 0 'H'\n 4 0 4 0 'W'\n"
                               "#NACHWEISE\n 1\n 4 0 0 1 'Kombinationen' 1\n /\n /\n"
                               " 7 0 100 'DIN 18800'\n4 0 3 2 0 0 0 0 1 0 0\n1 3 0 0\n2 2 3 1\n2 3 2 1\n0 0 1 0 0\n"
                               " 1 -1\n 0\n";
    write_file("TANKXXNX.EIN", tank_job(" 1 1 5  -25.0 0.0 0.0 0.0 L\n 1 2 1  0.0 0.5 0.0 0.0 L\n"
                                        " 1 3 1  0.0 -0.3 0.0 0.0 L\n 1 4 1  0.0 -0.2 0.0 0.0 L\n",
                                        design));
    ASSERT_EQ(run(dir), 0) << read_file("out.txt");
    EXPECT_EQ(read_file("TANK.RTI").rfind("STAT 2\n", 0), 0u) << read_file("out.txt");
    const std::string erf = read_file("TANKnw.erf");
    EXPECT_NE(erf.find("#NO -5025  Nachweis 1: Lastkollektivgruppe 7: die Einwirkung 3 'H' wirkt in keinem"),
              std::string::npos) << erf;
    EXPECT_EQ(erf.find("ergibt kein Lastkollektiv"), std::string::npos) << erf;
    const auto lc = base_values("TANKlast.xtr", 4);
    ASSERT_EQ(lc.size(), 4u);
    const double g = lc[0][kMs], q = lc[1][kMs], w = lc[3][kMs];
    const auto row = base_row("TANKG000.RVW");
    ASSERT_FALSE(row.empty());
    expect_near(row[10 + kMs], 1.35 * g + 1.5 * w, "max m_s");
    expect_near(row[kMs], g + 1.5 * q, "min m_s");
}

// G, the accidental action A (kind 99, load case 2, always unfavourable,
// grouping 1) and a temperature constraint T (kind 4, code 9: psi_1 0.5,
// psi_2 0; load case 3, in grouping 1 with A: it acts unfavourably wherever
// A does); the accidental situation (EN 1990 (6.11b), DIN 1055-100 (15)).
// Collectives G + A + 0.5 T (T leads) and G + A (T accompanies at psi_2 =
// 0): min m_s = m_G + m_A, max m_s = m_G + m_A + 0.5 m_T, with the leading
// action unfavourable (w3 = 1) and without (w3 = 0), which gives every
// pattern as a collective of its own and so never fewer. Before, w3 = 0
// gave G + A + 0.5 T alone (min = max).
TEST_F(RuleGroupHand, TheAccidentalSituationWithoutW3KeepsTheCollectivesWithoutALeader)
{
    const std::string lines = "2 2 2 1\n2 3 3 1\n0 0 1 1 0\n";
    const std::string design = "EINWIRK\n 3\n 1 0 0 0 'G'\n 2 1 0 0 'A' 1 99 1 0 0\n 3 1 0 0 'T' 1 4 9 0 0\n"
                               "LOADCASES\n 3\n 1 0 1 0 'G'\n 2 0 2 0 'A'\n 3 0 3 0 'T'\n"
                               "#NACHWEISE\n 1\n 4 0 0 1 'Kombinationen' 3\n /\n /\n"
                               " 7 0 100 'EN w3 1'\n4 0 2 1 0 0 0 0 1 0 0\n" + lines +
                               " 8 0 100 'EN w3 0'\n4 0 2 1 0 0 0 0 0 0 0\n" + lines +
                               " 9 0 100 'DIN 1055-100 w3 0'\n4 0 2 0 0 0 0 0 0 0 0\n" + lines +
                               " 1 -1\n 0\n";
    const auto lc = run_tank(" 1 1 5  -25.0 0.0 0.0 0.0 L\n 1 2 1  0.0 -0.4 0.0 0.0 L\n"
                             " 1 3 1  0.0 -0.3 0.0 0.0 L\n",
                             design, 3);
    ASSERT_EQ(lc.size(), 3u);
    const double g = lc[0][kMs], a = lc[1][kMs], t = lc[2][kMs];
    ASSERT_GT(t, 0.0);
    const auto rows = base_rows({"TANKG000.RVW", "TANKG001.RVW", "TANKG002.RVW"});
    for (size_t k = 0; k < rows.size(); ++k) {
        SCOPED_TRACE(k);
        ASSERT_FALSE(rows[k].empty());
        expect_near(rows[k][kMs], g + a, "min m_s");
        expect_near(rows[k][10 + kMs], g + a + 0.5 * t, "max m_s");
    }
}

// G, Q of category A (load case 2, 0.3 kN/m2 inwards) and the snow S (load
// case 3, 0.2 kN/m2 inwards; psi_0 0.5), all raising the base moment; S
// always unfavourable and Q tied to it by grouping 1 (`2 2 3 1`, `2 3 2 1`).
// Without a leading action (Q and S at their accompanying factors, both
// forced) the smallest moment: min m_s = m_G + 0.7 * 1.5 m_Q + 0.5 * 1.5 m_S,
// after EN 1990 (6.10) and DIN 1055-100 (14) alike (max m_s = 1.35 m_G + the
// larger of 1.5 m_Q + 0.75 m_S and 1.5 m_S + 1.05 m_Q). Before, that collective
// was formed for S alone but not with Q tied to it (min m_G + 1.5 m_Q + 0.75
// m_S, Q leading).
TEST_F(RuleGroupHand, ALoadCaseTiedToAForcedOneActsInThePassWithoutALeader)
{
    const std::string lines = "2 2 3 1\n2 3 2 1\n0 0 1 0 0\n";
    const std::string design = "EINWIRK\n 3\n 1 0 0 0 'G'\n 2 1 0 0 'Q' 1 2 1 0 0\n 3 1 0 0 'S' 1 2 7 0 0\n"
                               "LOADCASES\n 3\n 1 0 1 0 'G'\n 2 0 2 0 'Q'\n 3 0 3 0 'S'\n"
                               "#NACHWEISE\n 1\n 4 0 0 1 'Kombinationen' 2\n /\n /\n"
                               " 7 0 100 'EN (6.10)'\n4 0 2 1 0 0 0 0 1 0 0\n" + lines +
                               " 8 0 100 'DIN 1055-100 (14)'\n4 0 2 0 0 0 0 0 1 0 0\n" + lines +
                               " 1 -1\n 0\n";
    const auto lc = run_tank(" 1 1 5  -25.0 0.0 0.0 0.0 L\n 1 2 1  0.0 -0.3 0.0 0.0 L\n"
                             " 1 3 1  0.0 -0.2 0.0 0.0 L\n",
                             design, 3);
    ASSERT_EQ(lc.size(), 3u);
    const double g = lc[0][kMs], q = lc[1][kMs], s = lc[2][kMs];
    ASSERT_GT(g, 0.0);
    ASSERT_GT(q, 0.0);
    ASSERT_GT(s, 0.0);
    const auto rows = base_rows({"TANKG000.RVW", "TANKG001.RVW"});
    for (size_t k = 0; k < rows.size(); ++k) {
        SCOPED_TRACE(k == 0 ? "EN" : "DIN 1055-100");
        ASSERT_FALSE(rows[k].empty());
        expect_near(rows[k][kMs], g + 1.05 * q + 0.75 * s, "min m_s");
        expect_near(rows[k][10 + kMs], 1.35 * g + std::max(1.5 * q + 0.75 * s, 1.5 * s + 1.05 * q), "max m_s");
    }
}

// DIN 18800 with own rows per action: G `1.0 1.0 1.35 1.0`, Q `1.0 0.9 1.5
// 0.0` (load case 2, 0.3 kN/m2 inwards: it raises the base moment) and R
// `1.0 0.9 0.0 0.8` (load case 3, 0.5 kN/m2 outwards: it lowers it), which
// relieves at 0.8 and has no line where it would act unfavourably.
// DIN 18800-1 7.2.2: the permanent actions with one variable action, R may
// be absent: max m_s = 1.35 m_G + 1.5 m_Q with w4 = 0 and 1 (the
// combinations of all actions give 1.35 m_G + 0.9 * 1.5 m_Q), min m_s = m_G
// + 0.8 m_R. Before, every secondary combination of Q carried 0.8 R (max
// 1.35 m_G + 1.5 m_Q + 0.8 m_R with w4 = 0, 1.35 m_G + 1.35 m_Q with w4 = 1).
TEST_F(RuleGroupHand, Din18800OwnRowsFormTheSecondaryCombinationWithoutARelievingAction)
{
    const std::string rows = "0 3 2 1 0\n 1 1 1.0 1.0 1.35 1.0\n 2 1 1.0 0.9 1.5 0.0\n 3 1 1.0 0.9 0.0 0.8\n";
    const std::string design = "EINWIRK\n 3\n 1 0 0 0 'G'\n 2 1 0 0 'Q' 1 2 1 0 0\n 3 1 0 0 'R' 1 2 1 0 0\n"
                               "LOADCASES\n 3\n 1 0 1 0 'G'\n 2 0 2 0 'Q'\n 3 0 3 0 'R'\n"
                               "#NACHWEISE\n 1\n 4 0 0 1 'Kombinationen' 2\n /\n /\n"
                               " 7 0 100 'DIN 18800 w4 0'\n4 0 0 2 0 0 0 0 1 0 0\n" + rows +
                               " 8 0 100 'DIN 18800 w4 1'\n4 0 0 2 0 0 0 0 1 1 0\n" + rows +
                               " 1 -1\n 0\n";
    const auto lc = run_tank(" 1 1 5  -25.0 0.0 0.0 0.0 L\n 1 2 1  0.0 -0.3 0.0 0.0 L\n"
                             " 1 3 1  0.0 0.5 0.0 0.0 L\n",
                             design, 3);
    ASSERT_EQ(lc.size(), 3u);
    const double g = lc[0][kMs], q = lc[1][kMs], r = lc[2][kMs];
    ASSERT_GT(q, 0.0);
    ASSERT_LT(0.15 * q + 0.8 * r, 0.0);  // the secondary combination without R governs
    const auto tables = base_rows({"TANKG000.RVW", "TANKG001.RVW"});
    for (size_t k = 0; k < tables.size(); ++k) {
        SCOPED_TRACE("w4 = " + std::to_string(k));
        ASSERT_FALSE(tables[k].empty());
        expect_near(tables[k][10 + kMs], 1.35 * g + 1.5 * q, "max m_s");
        expect_near(tables[k][kMs], g + 0.8 * r, "min m_s");
    }
}

// DIN 18800 and prestress P (kind 5, gamma_P 1.2 where it acts
// unfavourably, 1.0 where it relieves; never leading) always unfavourable
// (`2 2 2 0`): G, P (load case 2, 0.5 kN/m2 inwards), Q of category A (load
// case 3, 0.3 kN/m2 inwards) and the wind W (load case 4, 0.6 kN/m2
// outwards). DIN 18800-1 7.2.2 sets the permanent actions into both basic
// combinations, and prestress that acts belongs to both:
//   max m_s = 1.35 m_G + 1.2 m_P + 1.5 m_Q,  min m_s = m_G + 1.2 m_P + 1.5 m_W
// with w4 = 1 and w4 = 0 (the combinations of all actions give 0.9 * 1.5).
// With the alternatives P1 (load case 2, always unfavourable, raising the
// moment) and P2 (load case 5, 0.5 kN/m2 outwards) of a folder of type 1
// (w4 = 0): max m_s = 1.35 m_G + 1.2 m_P1 + 1.5 m_Q, min m_s = m_G + 1.2
// m_P2 + 1.5 m_W. Before, the secondary combinations fixed prestress
// favourable: with w4 = 1 they vanished (max 1.35 m_G + 1.2 m_P + 1.35 m_Q),
// with w4 = 0 the group gave no collective, and P1 never acted (P2 stood
// in every collective).
TEST_F(RuleGroupHand, Din18800PrestressActsInBothBasicCombinations)
{
    const std::string actions = "EINWIRK\n 4\n 1 0 0 0 'G'\n 2 1 0 0 'P' 1 5 1 0 0\n 3 1 0 0 'Q' 1 2 1 0 0\n"
                                " 4 1 0 0 'W' 1 2 8 0 0\n";
    const std::string loads = " 1 1 5  -25.0 0.0 0.0 0.0 L\n 1 2 1  0.0 -0.5 0.0 0.0 L\n"
                              " 1 3 1  0.0 -0.3 0.0 0.0 L\n 1 4 1  0.0 0.6 0.0 0.0 L\n";
    {
        SCOPED_TRACE("one prestress load case");
        const std::string design = actions + "LOADCASES\n 4\n 1 0 1 0 'G'\n 2 0 2 0 'P'\n 3 0 3 0 'Q'\n 4 0 4 0 'W'\n"
                                   "#NACHWEISE\n 1\n 4 0 0 1 'Kombinationen' 2\n /\n /\n"
                                   " 7 0 100 'DIN 18800 w4 1'\n4 0 1 2 0 0 0 0 1 1 0\n2 2 2 0\n0 0 1 0 0\n"
                                   " 8 0 100 'DIN 18800 w4 0'\n4 0 1 2 0 0 0 0 1 0 0\n2 2 2 0\n0 0 1 0 0\n"
                                   " 1 -1\n 0\n";
        const auto lc = run_tank(loads, design, 4);
        ASSERT_EQ(lc.size(), 4u);
        const double g = lc[0][kMs], p = lc[1][kMs], q = lc[2][kMs], w = lc[3][kMs];
        ASSERT_GT(p, 0.0);
        ASSERT_GT(q, 0.0);
        ASSERT_LT(w, 0.0);
        const auto tables = base_rows({"TANKG000.RVW", "TANKG001.RVW"});
        for (size_t k = 0; k < tables.size(); ++k) {
            SCOPED_TRACE(k == 0 ? "w4 = 1" : "w4 = 0");
            ASSERT_FALSE(tables[k].empty());
            expect_near(tables[k][10 + kMs], 1.35 * g + 1.2 * p + 1.5 * q, "max m_s");
            expect_near(tables[k][kMs], g + 1.2 * p + 1.5 * w, "min m_s");
        }
    }
    {
        SCOPED_TRACE("alternatives P1, P2");
        const std::string design = actions + "LOADBOXES\n 3\n 1 0 2 0 'P'\n 0 0 2 1 'P1'\n 0 0 2 1 'P2'\n"
                                   "LOADCASES\n 5\n 1 0 1 0 'G' 0\n 2 0 2 0 'P1' 2\n 3 0 3 0 'Q' 0\n 4 0 4 0 'W' 0\n"
                                   " 5 0 2 0 'P2' 3\n"
                                   "#NACHWEISE\n 1\n 4 0 0 1 'Kombinationen' 1\n /\n /\n"
                                   " 7 0 100 'DIN 18800 w4 0'\n4 0 1 2 0 0 0 0 1 0 0\n2 2 2 0\n0 0 1 0 0\n"
                                   " 1 -1\n 0\n";
        const auto lc = run_tank(loads + " 1 5 1  0.0 0.5 0.0 0.0 L\n", design, 5);
        ASSERT_EQ(lc.size(), 5u);
        const double g = lc[0][kMs], p1 = lc[1][kMs], q = lc[2][kMs], w = lc[3][kMs], p2 = lc[4][kMs];
        ASSERT_GT(p1, 0.0);
        ASSERT_LT(p2, 0.0);
        const auto row = base_row("TANKG000.RVW");
        ASSERT_FALSE(row.empty());
        expect_near(row[10 + kMs], 1.35 * g + 1.2 * p1 + 1.5 * q, "max m_s");
        expect_near(row[kMs], g + 1.2 * p2 + 1.5 * w, "min m_s");
    }
}

// A rule that gives no collective names its cause, not only where two lines
// contradict each other; the group is not designed (no table) and the run
// ends STAT 2. One job per cause:
//   DIN 18800 w4 = 0 in a job without a variable action: only combinations
//     with a leading variable action are formed, so 1.35 G alone is not;
//   DIN 18800 w4 = 0, two variable actions each with a load case always
//     unfavourable: a secondary combination lets only its leading action act
//     unfavourably;
//   DIN 18800 w4 = 0, own rows, R kept from leading (`1 3 0 0`) and always
//     unfavourable (`2 3 2 0`), where its row gives it a line as a relieving
//     action (gamma_inf 0.8): it can act unfavourably only as the leading
//     action;
//   EN 1990 quasi-permanent with the wind alone: psi_2 = 0 gives every load
//     case the factor 0.
TEST_F(RuleGroupHand, ARuleWithoutCollectivesNamesItsCause)
{
    const std::string din = "DIN 18800 ohne die Kombinationen, in denen alle Einwirkungen mit psi zusammenwirken "
                            "(w4 = 0),";
    const struct {
        const char *what, *actions, *cases, *rule;
        std::string cause;
        int n;  // load cases
    } cases[] = {
        {"no variable action", "EINWIRK\n 1\n 1 0 0 0 'G'\n", "LOADCASES\n 1\n 1 0 1 0 'G'\n",
         "4 0 0 2 0 0 0 0 1 0 0\n0 0 1 0 0\n",
         din + " bildet nur die Kombinationen mit einer f\x81hrenden ver\x84nderlichen Einwirkung, und keine "
               "ver\x84nderliche Einwirkung der Regel darf f\x81hren (sie hat keine, oder ihre Regelzeilen lassen "
               "keine f\x81hren): die st\x84ndigen Einwirkungen allein (1.35 G) bildet sie nicht, mit w4 = 1 schon.",
         1},
        {"two variable actions unfavourable",
         "EINWIRK\n 3\n 1 0 0 0 'G'\n 2 1 0 0 'Q' 1 2 1 0 0\n 3 1 0 0 'W' 1 2 8 0 0\n",
         "LOADCASES\n 3\n 1 0 1 0 'G'\n 2 0 2 0 'Q'\n 3 0 3 0 'W'\n", "4 0 2 2 0 0 0 0 1 0 0\n2 2 2 0\n2 3 2 0\n0 0 1 0 0\n",
         "Die Regelzeile \"2 2 2 0\" und die Regelzeile \"2 3 2 0\" halten die Lastf\x84lle 2 und 3 zweier "
         "ver\x84nderlicher Einwirkungen immer ung\x81nstig, und " + din + " l\x84sst in einem Lastkollektiv nur eine "
         "ver\x84nderliche Einwirkung ung\x81nstig wirken, die f\x81hrende; mit w4 = 1 wirken beide zusammen.",
         3},
        {"kept action unfavourable",
         "EINWIRK\n 3\n 1 0 0 0 'G'\n 2 1 0 0 'Q' 1 2 1 0 0\n 3 1 0 0 'R' 1 2 1 0 0\n",
         "LOADCASES\n 3\n 1 0 1 0 'G'\n 2 0 2 0 'Q'\n 3 0 3 0 'R'\n",
         "4 0 2 2 0 0 0 0 1 0 0\n1 3 0 0\n2 3 2 0\n0 3 2 1 0\n 1 1 1.0 1.0 1.35 1.0\n 2 1 1.0 0.9 1.5 0.0\n"
         " 3 1 1.0 0.9 1.5 0.8\n",
         "Die Regelzeile \"2 3 2 0\" h\x84lt Lastfall 3 immer ung\x81nstig, und die Regelzeile \"1 3 0 0\" l\x84sst "
         "seine Einwirkung 3 nicht f\x81hren; " + din + " l\x84sst eine ver\x84nderliche Einwirkung nur als f\x81hrende "
         "ung\x81nstig wirken.",
         3},
        {"every factor 0", "EINWIRK\n 1\n 1 1 0 0 'W' 1 2 8 0 0\n", "LOADCASES\n 1\n 1 0 1 0 'W'\n",
         "4 0 0 1 1 2 0 0 1 1 0\n0 0 1 0 0\n",
         "Kein Lastfall wirkt in einem Lastkollektiv der Regel mit einem Faktor ungleich 0: die Faktoren ihrer "
         "Bemessungssituation (oder ihre eigenen Faktorzeilen) und ihre Regelzeilen geben jedem Lastfall den "
         "Faktor 0.",
         1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const std::string design = std::string(c.actions) + c.cases +
                                   "#NACHWEISE\n 1\n 4 0 0 1 'Kombinationen' 1\n /\n /\n 7 0 100 'Regel'\n" + c.rule +
                                   " 1 -1\n 0\n";
        const std::string loads[3] = {" 1 1 5  -25.0 0.0 0.0 0.0 L\n", " 1 2 1  0.0 -0.3 0.0 0.0 L\n",
                                      " 1 3 1  0.0 0.5 0.0 0.0 L\n"};
        write_file("TANKXXNX.EIN", tank_job(c.n == 1 ? loads[0] : loads[0] + loads[1] + loads[2], design));
        fs::remove(dir / "TANKG000.RVW");
        ASSERT_EQ(run(dir), 0) << read_file("out.txt");
        EXPECT_EQ(read_file("TANK.RTI").rfind("STAT 2\n", 0), 0u) << read_file("out.txt");
        const std::string warning = "Nachweis 1: Lastkollektivgruppe 7 (Regel): Die Generierungsregel ergibt kein "
                                    "Lastkollektiv; die Gruppe wird nicht bemessen und erh\x84lt keine "
                                    "Ergebnistabelle. " + c.cause;
        EXPECT_NE(read_file("TANKnw.erf").find(warning), std::string::npos) << read_file("TANKnw.erf");
        EXPECT_FALSE(fs::exists(dir / "TANKG000.RVW"));
    }
}

// The sample examples/tankrules (G, water W, wind S; EN 1990 6.10 with the
// package's annex) with its water declared a constraint (kind 4, code 11:
// psi_0 0.8). A factor of the package's #EC0 outside its range stops the
// run before the analysis (5001), naming the file, the section, the line,
// the factor with its row and the value, and no collective is generated:
//   line 1 "13.50 1.00": gamma_G 13.5 for 1.35 would make the base n_s x10;
//   line 4 "0.50 0.00": the constraint in the persistent situation, whose
//     recommended gamma_sup is 1.0 exactly, would act at half its value
//     (max m_s = 1.35 m_G + 0.5 m_W + 0.9 m_S = 0.905 + 11.177 + 0.199 =
//     12.28 kNm/m for 23.46);
//   line 9 "0.50 0.00": the variable actions in the accidental situation
//     (recommended 1.0) likewise;
//   line 40 "8.00 0.70 0.50": psi_0 of "sonstige Einwirkungen" 8.0 for 0.8.
// The annex as it is runs: W leads at 1.0, S accompanies at 0.6 * 1.5:
//   max m_s = 1.35 m_G + 1.0 m_W + 0.9 m_S = 0.905 + 22.353 + 0.199 = 23.46
// (S leading gives 0.905 + 0.332 + 0.8 * 22.353 = 19.12).
TEST_F(RuleGroupHand, PackageAnnexFactorsOutsideTheirRangeStopTheRun)
{
    const fs::path data = dir / "data";
    fs::create_directories(data / "NAD");
    const fs::path source = fs::path(NOXA_SOURCE_DIR) / "data";
    fs::copy_file(source / "nachweis.def", data / "nachweis.def");
    const std::string annex = read_file(source / "NAD" / "Deutschland.NAD");
    const size_t ec0 = annex.find("\n#EC0\n");
    ASSERT_NE(ec0, std::string::npos);
    const int ec0_line = 2 + int(std::count(annex.begin(), annex.begin() + long(ec0), '\n'));
    const std::string file = (data / "NAD" / "Deutschland.NAD").string();
    const std::string loads = kSelfWeightWaterWind;
    const std::string design = "EINWIRK\n 3\n 1 0 0 0 'G'\n 2 1 0 0 'W' 1 4 11 0 0\n 3 1 0 0 'S' 1 2 8 0 0\n"
                               "LOADCASES\n 3\n 1 0 1 0 'G'\n 2 0 2 0 'W'\n 3 0 3 0 'S'\n"
                               "#NACHWEISE\n 1\n 4 0 0 1 'Grundkombination' 1\n /\n /\n"
                               " 7 0 100 'EN 1990 (6.10)'\n4 0 0 1 0 0 0 0 1 1 0\n0 0 1 0 0\n"
                               " 1 -1\n 0\n";
    const char *const persistent = "st\x84ndige und vor\x81" "bergehende Bemessungssituation";
    const struct {
        int line;  // of the section (the line after #EC0 is 1)
        const char *from, *to;
        std::string said;
    } cases[] = {
        {1, " 1.35 1.00", " 13.50 1.00",
         std::string("\"13.50\" ist gamma_sup von \"st\x84ndige Lasten\" (Hochbau, ") + persistent +
             ") und liegt nicht zwischen 0 und 3 (ein Teilsicherheitsbeiwert einer Einwirkung)."},
        {4, " 1.00 0.00", " 0.50 0.00",
         std::string("\"0.50\" ist gamma_sup von \"Zwang\" (Hochbau, ") + persistent +
             ") und kleiner als 1 (eine ung\x81nstig wirkende Einwirkung z\x84hlt mindestens einfach)."},
        {9, " 1.00 0.00", " 0.50 0.00",
         "\"0.50\" ist gamma_sup von \"ver\x84nderliche Lasten\" (Hochbau, au\xE1\x65rgew\x94hnliche "
         "Bemessungssituation) und kleiner als 1 (eine ung\x81nstig wirkende Einwirkung z\x84hlt mindestens "
         "einfach)."},
        {40, " 0.80 0.70 0.50", " 8.00 0.70 0.50",
         "\"8.00\" ist psi0 von \"sonstige Einwirkungen\" (Hochbau) und liegt nicht zwischen 0 und 1 (ein "
         "Kombinationsbeiwert)."},
    };
    write_file("TANKXXNX.EIN", tank_job(loads, design));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.to);
        // The line of the section, replaced as it stands.
        size_t at = ec0 + 6;
        for (int k = 1; k < c.line; ++k)
            at = annex.find('\n', at) + 1;
        const size_t end = annex.find('\n', at);
        ASSERT_EQ(annex.substr(at, end - at), c.from);
        std::string edited = annex;
        edited.replace(at, end - at, c.to);
        write_file(data / "NAD" / "Deutschland.NAD", edited);
        EXPECT_EQ(run(dir, data), 3) << read_file("out.txt");
        EXPECT_EQ(read_file("TANK.RTI"), "STAT 3\nHIST Berechnung abgebrochen\n");
        const std::string erf = read_file("TANK.ERF");
        EXPECT_EQ(erf.rfind("#NO 5001\n#TX\nLesefehler: Datei " + file + ", Abschnitt #EC0, Zeile " +
                                std::to_string(ec0_line + c.line) + ": " + c.said,
                            0),
                  0u)
            << erf;
        EXPECT_FALSE(fs::exists(dir / "TANKG000.RVW"));
    }
    write_file(data / "NAD" / "Deutschland.NAD", annex);
    const auto lc = run_tank(loads, design, 3, data);
    ASSERT_EQ(lc.size(), 3u);
    const double g = lc[0][kMs], w = lc[1][kMs], s = lc[2][kMs];
    EXPECT_NEAR(1.35 * g + w + 0.9 * s, 23.46, 0.005);
    const auto row = base_row("TANKG000.RVW");
    ASSERT_FALSE(row.empty());
    expect_near(row[10 + kMs], 1.35 * g + w + 0.9 * s, "max m_s");
}

// A DIN 18800 rule of the serviceability state (s2 = 1) on examples/tankrules
// with a ring prestress P (kind 5, 200 kN/m2 inward, load case 4, as in
// RingPrestressActsAtGammaP1BothWays): DIN 18800-1 takes gamma_F = 1.0 and
// psi = 1.0 for the serviceability checks, so every action acts at 1.0
// where it acts unfavourably, the permanent G and the prestress at 1.0 where
// they relieve too, and a relieving variable action is left out. By hand
// from the base moments m_G 0.670, m_W 22.353, m_S 0.221, m_P -88.356 kNm/m:
//   w4 = 1 (also all actions together): max m_s = m_G + m_W + m_S + m_P =
//     -65.11, min m_s = m_G + m_P = -87.686;
//   w4 = 0 (one variable action at a time, or none: a variable action that
//     relieves is left out): max m_s = m_G + m_W + m_P = -65.33, min m_s =
//     m_G + m_P = -87.686.
// Before, the rule gave the ultimate collectives (gamma_P 1.2, gamma_G 1.35,
// gamma_Q 1.5, psi 0.9): min m_s = m_G + 1.2 m_P = -105.357.
TEST_F(RuleGroupHand, Din18800ServiceabilityRuleTakesGammaAndPsiOne)
{
    const std::string design = "EINWIRK\n 4\n 1 0 0 0 'G'\n 2 1 0 0 'W' 1 2 11 0 0\n 3 1 0 0 'S' 1 2 8 0 0\n"
                               " 4 1 0 0 'P' 1 5 1 0 0\n"
                               "LOADCASES\n 4\n 1 0 1 0 'G'\n 2 0 2 0 'W'\n 3 0 3 0 'S'\n 4 0 4 0 'P'\n"
                               "#NACHWEISE\n 1\n 4 0 0 1 'Gebrauchstauglichkeit' 2\n /\n /\n"
                               " 7 0 100 'DIN 18800 w4 1'\n4 0 0 2 1 0 0 0 1 1 0\n0 0 1 0 0\n"
                               " 8 0 100 'DIN 18800 w4 0'\n4 0 0 2 1 0 0 0 1 0 0\n0 0 1 0 0\n"
                               " 1 -1\n 0\n";
    const auto lc = run_tank(" 1 1 5  -25.0 0.0 0.0 0.0 L\n 1 2 4  0.0 10.0 6.0 0.0 L\n"
                             " 1 3 1  0.0 -0.5 0.0 0.0 L\n 1 4 1  0.0 200.0 0.0 0.0 L\n",
                             design, 4);
    ASSERT_EQ(lc.size(), 4u);
    const double g = lc[0][kMs], w = lc[1][kMs], s = lc[2][kMs], p = lc[3][kMs];
    EXPECT_NEAR(g + p, -87.686, 0.0015);
    EXPECT_NEAR(g + w + s + p, -65.11, 0.005);
    const auto rows = base_rows({"TANKG000.RVW", "TANKG001.RVW"});
    ASSERT_FALSE(rows[0].empty());
    ASSERT_FALSE(rows[1].empty());
    expect_near(rows[0][10 + kMs], g + w + s + p, "w4 = 1: max m_s");
    expect_near(rows[0][kMs], g + p, "w4 = 1: min m_s");
    expect_near(rows[1][10 + kMs], g + w + p, "w4 = 0: max m_s");
    expect_near(rows[1][kMs], g + p, "w4 = 0: min m_s");
}

// Own factor rows (d = 2) name each action, load case and imperfection once
// in their list: of two rows of one number the generation took the first.
// examples/tankrules with G (self-weight), W (water, variable) and S (wind)
// and the rows G, W gamma 1.00, W gamma 1.50, S (a row copied and changed,
// the old one left in front, b = 4 rows for 3 actions) gave max m_s at the
// base 1.35 m_G + 1.0 m_W + 0.9 m_S = 23.457 where 1.35 m_G + 1.5 m_W + 0.6
// * 1.5 m_S = 1.35 * 0.670 + 1.5 * 22.353 + 0.9 * 0.221 = 34.633 kNm/m is
// meant; G 1.35 then G 1.50 gave min n_s = 1.35 n_G = -60.750 where 1.5 n_G =
// -67.500 kN/m was meant. Refused (5001) naming both rows, by action, by load
// case (e = 2) and in type 261; the rows as meant run STAT 1 with the hand
// values.
TEST_F(RuleGroupHand, OwnFactorRowsNameEachActionOnce)
{
    constexpr size_t kNs = 3;
    const std::string loads = kSelfWeightWaterWind;
    const std::string g = " 1 1 1.00 1.00 1.35 1.00\n", w = " 2 1 1.00 0.80 1.50 0.00\n",
                      s = " 3 1 1.00 0.60 1.50 0.00\n";
    const std::string old_w = " 2 1 1.00 0.80 1.00 0.00\n", old_g = " 1 1 1.00 1.00 1.50 1.00\n";
    const std::string tail = " steht in h\x94" "chstens einer Faktorzeile; eine Zeile zum \x8E" "ndern kopiert und "
                             "die alte stehen gelassen?). Abschnitt #NACHWEISE, Zeile ";
    const std::string head = "Fehler: Nachweis 1: Lastkollektivgruppe 7: ";
    const struct {
        const char *type;
        std::string rows;
        std::string said;                  // the refusal up to "(Zeile "
        std::string first, second;         // the rows it names
        std::string rest;                  // between "(Zeile n)" and the tail
        const char *each = "jede Einwirkung";
    } refused[] = {
        {"4", "0 4 2 1 0\n" + g + old_w + w + s,
         head + "3. Faktorzeile \"2 1 1 0.8 1.5 0\": Einwirkung 2 steht schon in der 2. Faktorzeile \"2 1 1 0.8 1 0\"",
         old_w, w, ", und die zweite bliebe ohne Wirkung"},
        {"4", "0 4 2 1 0\n" + g + old_g + w + s,
         head + "2. Faktorzeile \"1 1 1 1 1.5 1\": Einwirkung 1 steht schon in der 1. Faktorzeile \"1 1 1 1 1.35 1\"",
         g, old_g, ", und die zweite bliebe ohne Wirkung"},
        {"261", "0 4 2 1 0\n" + g + old_w + w + s,
         head + "3. Faktorzeile \"2 1 1 0.8 1.5 0\": Einwirkung 2 steht schon in der 2. Faktorzeile \"2 1 1 0.8 1 0\"",
         old_w, w, ", und die zweite bliebe ohne Wirkung"},
        // By load case: the load-case rows, the second W of them.
        {"4", "4 0 2 2 0\n" + g + old_w + w + s,
         head + "3. Faktorzeile \"2 1 1 0.8 1.5 0\": Lastfall 2 steht schon in der 2. Faktorzeile \"2 1 1 0.8 1 0\"",
         old_w, w, ", und die zweite bliebe ohne Wirkung", "jeder Lastfall"},
    };
    for (const auto &c : refused) {
        SCOPED_TRACE(std::string(c.type) + ": " + c.rows);
        const std::string job = tank_job(loads, own_rows_design(c.type, c.rows));
        write_file("TANKXXNX.EIN", job);
        fs::remove(dir / "TANKG000.RVW");
        EXPECT_EQ(run(dir), 3) << read_file("out.txt");
        const size_t table = job.find("'eigene Faktoren'");
        const size_t first = job.find(c.first, table), second = job.find(c.second, first + 1);
        ASSERT_NE(second, std::string::npos);
        auto line = [&](size_t at) {
            return std::to_string(1 + std::count(job.begin(), job.begin() + long(at), '\n'));
        };
        EXPECT_EQ(read_file("TANK.ERF"), "#NO 5001\n#TX\n" + c.said + " (Zeile " + line(first) + ")" + c.rest + " (" +
                                             c.each + tail + line(second) + ".\n");
        EXPECT_FALSE(fs::exists(dir / "TANKG000.RVW"));
    }
    // The rows as meant: by action and by load case alike.
    for (const std::string &rows : {"0 3 2 1 0\n" + g + w + s, "3 0 2 2 0\n" + g + w + s}) {
        SCOPED_TRACE(rows);
        const auto lc = run_tank(loads, own_rows_design("4", rows), 3);
        ASSERT_EQ(lc.size(), 3u);
        EXPECT_NEAR(lc[0][kMs], 0.670, 0.0005);
        EXPECT_NEAR(lc[1][kMs], 22.353, 0.0005);
        EXPECT_NEAR(lc[2][kMs], 0.221, 0.0005);
        EXPECT_NEAR(lc[0][kNs], -25.0 * 0.30 * 6.0, 1e-9);
        const double max_m = 1.35 * lc[0][kMs] + 1.5 * lc[1][kMs] + 0.6 * 1.5 * lc[2][kMs];
        EXPECT_NEAR(max_m, 34.633, 0.001);
        const auto base = base_row("TANKG000.RVW");
        ASSERT_FALSE(base.empty());
        expect_near(base[10 + kMs], max_m, "max m_s");
        EXPECT_NEAR(base[kNs], -60.750, 1e-4) << "min n_s";
    }
}

// A permanent action's own factor row (d = 2) with psi_acc below 1 scales
// its load down: G `1 1 1.00 0.50 1.35 1.00` would halve the self-weight,
// `1 1 0.00 0.00 1.35 1.00` leave it out of every collective. Refused as
// its extremization line is (5001, naming the check, the group, the row and
// the value), by action (e = 1) and by load case (e = 2), in a check of
// combinations only (4, 261); where the checks editor writes such lines (the
// deflection check of timber 122, the bridge type 531) warned (5028) and
// used as it stands. examples/tankrules with own rows: the self-weight of
// the wall at its base n_G = -25 kN/m3 * 0.30 m * 6 m = -45.000 kN/m, the
// water and the wind bring no n_s there, so min n_s = 1.35 n_G = -60.750 and
// max n_s = 1.0 n_G = -45.000 kN/m with the right row (the refused row of
// psi 0.5 would halve both); G's row `1 1 0 0 0 0` (both partial factors 0)
// leaves it out as meant, silently: n_s 0.
TEST_F(RuleGroupHand, APermanentOwnRowWithPsiBelowOneIsRefusedOrWarned)
{
    constexpr size_t kNs = 3;
    const double n_g = -25.0 * 0.30 * 6.0;
    const std::string loads = kSelfWeightWaterWind;
    const std::string variable = " 2 1 1.00 0.80 1.50 0.00\n 3 1 1.00 0.60 1.50 0.00\n";
    const std::string by_action = "0 3 2 1 0\n", by_case = "3 0 2 2 0\n";
    const std::string refused = "der st\x84ndigen Einwirkung 1 'Eigengewicht' ist kleiner als 1 (eine st\x84ndige "
                                "Einwirkung wirkt ohne abmindernden Kombinationsbeiwert; ihre "
                                "Teilsicherheitsbeiwerte stehen in gamma_sup und gamma_inf). Abschnitt #NACHWEISE, "
                                "Zeile ";
    const std::string warned = "der st\x84ndigen Einwirkung 1 'Eigengewicht' ist kleiner als 1: die Einwirkung "
                               "wirkt nur mit dem 0.5-fachen ihrer Teilsicherheitsbeiwerte. ";
    const std::string otherwise = "; sonst wirkt eine st\x84ndige Einwirkung ohne abmindernden "
                                  "Kombinationsbeiwert. Abschnitt #NACHWEISE, Zeile ";
    const struct {
        const char *type;
        std::string rows;
        std::string said;  // "Fehler..." refused, "#NO -5028..." warned, "" silent
        double psi;        // the factor the self-weight acts with (type 4)
    } cases[] = {
        {"4", by_action + " 1 1 1.00 1.00 1.35 1.00\n" + variable, "", 1.0},
        {"4", by_action + " 1 1 1.00 0.50 1.35 1.00\n" + variable,
         "Fehler: Nachweis 1: Lastkollektivgruppe 7: 1. Faktorzeile \"1 1 1 0.5 1.35 1\": psi_begleitend = 0.5 " +
             refused, 0},
        {"261", by_action + " 1 1 0.00 0.00 1.35 1.00\n" + variable,
         "Fehler: Nachweis 1: Lastkollektivgruppe 7: 1. Faktorzeile \"1 1 0 0 1.35 1\": psi_begleitend = 0 " +
             refused, 0},
        {"4", by_case + " 1 1 1.00 0.50 1.35 1.00\n 2 1 1.00 0.80 1.50 0.00\n 3 1 1.00 0.60 1.50 0.00\n",
         "Fehler: Nachweis 1: Lastkollektivgruppe 7: 1. Faktorzeile \"1 1 1 0.5 1.35 1\": psi_begleitend = 0.5 " +
             refused, 0},
        {"122", by_action + " 1 1 1.00 0.50 1.35 1.00\n" + variable,
         "#NO -5028  Nachweis 1: Lastkollektivgruppe 7: 1. Faktorzeile \"1 1 1 0.5 1.35 1\": psi_begleitend = 0.5 " +
             warned + "Im Durchbiegungsnachweis (Typ 122) schreibt der Nachweiseditor dort psi_2 k_def (Teil B, "
             "Kriechanteil)" + otherwise, 0.5},
        {"531", by_action + " 1 1 1.00 0.50 1.35 1.00\n" + variable,
         "#NO -5028  Nachweis 1: Lastkollektivgruppe 7: 1. Faktorzeile \"1 1 1 0.5 1.35 1\": psi_begleitend = 0.5 " +
             warned + "Im Br\x81" "ckennachweis (Typ 531) gibt der Nachweiseditor einem Lastfall die Beiwerte der "
             "Lastart seines Br\x81" "ckenordners (ein Lastfall einer st\x84ndigen Einwirkung in einem Ordner "
             "ver\x84nderlicher oder au\xE1" "ergew\x94hnlicher Lasten erh\x84lt deren psi)" + otherwise, 0.5},
        {"4", by_action + " 1 1 0.00 0.00 0.00 0.00\n" + variable, "", 0.0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.type) + ": " + c.rows);
        const std::string job = tank_job(loads, own_rows_design(c.type, c.rows));
        write_file("TANKXXNX.EIN", job);
        fs::remove(dir / "TANKG000.RVW");
        fs::remove(dir / "TANKnw.erf");
        const int rc = run(dir);
        // The line of G's row.
        const size_t row = job.find("\n 1 1 ", job.find("'eigene Faktoren'"));
        ASSERT_NE(row, std::string::npos);
        const std::string line = std::to_string(2 + std::count(job.begin(), job.begin() + long(row), '\n'));
        if (c.said.rfind("Fehler", 0) == 0) {
            EXPECT_EQ(rc, 3) << read_file("out.txt");
            EXPECT_EQ(read_file("TANK.ERF"), "#NO 5001\n#TX\n" + c.said + line + ".\n");
            EXPECT_FALSE(fs::exists(dir / "TANKG000.RVW"));
            continue;
        }
        ASSERT_EQ(rc, 0) << read_file("out.txt");
        const std::string erf = read_file("TANKnw.erf");
        if (c.said.empty()) {
            EXPECT_EQ(read_file("TANK.RTI"), kDone);
            EXPECT_EQ(erf.find("#NO -"), std::string::npos) << erf;
        } else {
            // These types hand their collectives on (no envelope table).
            EXPECT_EQ(read_file("TANK.RTI").rfind("STAT 2\n", 0), 0u) << read_file("TANK.RTI");
            EXPECT_NE(erf.find(c.said + line + ".\n"), std::string::npos) << erf;
            EXPECT_EQ(erf.find("#NO -", erf.find("#NO -") + 1), std::string::npos) << erf;  // the only warning
            continue;
        }
        const auto lc = base_values("TANKlast.xtr", 3);
        ASSERT_EQ(lc.size(), 3u);
        EXPECT_NEAR(lc[0][kNs], n_g, 1e-9);
        const auto base = base_row("TANKG000.RVW");
        ASSERT_FALSE(base.empty());
        EXPECT_NEAR(base[kNs], c.psi * 1.35 * n_g, 1e-4) << "min n_s";
        EXPECT_NEAR(base[10 + kNs], c.psi * n_g, 1e-4) << "max n_s";
    }
}

} // namespace
