// Whole runs of crack method 0 (limitation of the steel strain, w0 = 0, the
// value a new crack check starts with). The method reads a permissible
// steel strain in per mille in each field of the limit diameters: a
// diameter kept there (12 for 12 mm) reads 12 per mille, which no steel
// reaches below its yield strain f_yk/E_s, so the check would limit
// nothing: such a member is refused before any point is designed (5003). A
// strain within the bound limits the steel stress to E_s times it. The
// method forms no minimum reinforcement for restraint: a check of method 0
// with w2 = 1 is warned (5027) and its columns of the minimum stay 0.
#include "analysis/tests/frame_testutil.h"
#include "designrun/tests/viewerrows.h"
#include "designrun/tests/walljob.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#ifndef NOXA_EXE
#error "NOXA_EXE must name the built program"
#endif

using frametest::read_file;
using frametest::run_in;
using frametest::write_file;
namespace fs = std::filesystem;

namespace {

// Columns of a crack-table row: value c k at 10 + k; 0 to 3 the totals
// (1o, 2o, 1u, 2u), 13 to 16 the minimum for restraint. Forces: 4 n_m,
// 6 m_m.
const int C = 10;

class StrainMethodRun : public frametest::ScratchDir {
protected:
    // Runs the job (prefix `prefix`) in a folder of its own; the exit code.
    int run(const std::string& name, const std::string& text, const std::string& prefix = "TANK")
    {
        folder = dir / name;
        fs::create_directories(folder);
        write_file(folder / "PREFIX", prefix + "\n");
        write_file(folder / (prefix + "XXNX.EIN"), text);
        return run_in(folder, NOXA_EXE, {prefix});
    }
    std::string file(const std::string& name) { return read_file(folder / name); }
    fs::path folder;
};

// examples/tankrc with its crack check (check 3, type 32) of the check data
// given and the limit-diameter fields (reals 23 to 26) as given.
std::string tank(const std::string& data, const char* fields)
{
    std::string job = read_file(fs::path(NOXA_SOURCE_DIR) / "examples" / "tankrc" / "TANKXXNX.EIN");
    for (int place : {23, 24, 25, 26}) EXPECT_TRUE(walljob::set_member_value(job, 1, place, fields));
    const std::string from = " 4 0 0 1 2 0 0\n";
    const size_t at = job.find(from);
    EXPECT_NE(at, std::string::npos);
    if (at != std::string::npos) job.replace(at, from.size(), data);
    return job;
}

const std::string kRefused12 =
    "Fehler: Nachweis 3 (Typ 32), Stab 1: das Rissverfahren 0 (w0 der Nachweisdaten) liest an Stelle 23 "
    "der Gleitkommazahlen (d_s1o) die zul\x84ssige Stahldehnung in Promille, keinen Durchmesser: 12 liegt nicht im "
    "Bereich \x81" "ber 0 bis 2.5 Promille (f_yk/E_s = 500/200000 MN/m\xFD des Betonstahls; eine gr\x94\xE1" "ere "
    "Dehnung erreicht der Stahl unter f_yk nicht, sie begrenzt nichts).";

}  // namespace

// The crack check of examples/tankrc switched to method 0 keeps the
// member's diameters of 12 mm in the fields that method 0 reads as strains:
// B500A yields at 500/200000 = 2.5 per mille, so 12 per mille limits
// nothing. Refused, so is the check the checks editor writes for a new
// crack check (every number 0: method 0) on that member.
TEST_F(StrainMethodRun, DiametersKeptForMethodZeroAreRefused)
{
    for (const auto& [name, data] : {std::pair<const char*, const char*>{"method 0", " 0 0 0 1 2 0 0\n"},
                                     {"new check", " 0 0 0 0 0 0\n"}}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(run(name, tank(data, "12")), 3) << file("out.txt");
        EXPECT_EQ(0u, file("TANK.RTI").rfind("STAT 3\n", 0)) << file("TANK.RTI");
        // The error file holds the stop and its text, the design protocol the
        // same in one line.
        EXPECT_EQ(file("TANK.ERF").rfind("#NO 5003\n#TX\n" + kRefused12 + "\n", 0), 0u) << file("TANK.ERF");
        EXPECT_NE(file("TANKnw.erf").find("#NO 5003  " + kRefused12 + "\n"), std::string::npos) << file("TANKnw.erf");
    }
    // A strain of 2.6 per mille in d_s2u alone, above 2.5: refused naming it.
    std::string job = tank(" 0 0 0 1 2 0 0\n", "2.0");
    ASSERT_TRUE(walljob::set_member_value(job, 1, 26, "2.6"));
    EXPECT_EQ(run("above", job), 3) << file("out.txt");
    EXPECT_NE(file("TANK.ERF").find("liest an Stelle 26 der Gleitkommazahlen (d_s2u) die zul\x84ssige Stahldehnung "
                                    "in Promille, keinen Durchmesser: 2.6 liegt nicht im Bereich \x81" "ber 0 bis 2.5 "
                                    "Promille"),
              std::string::npos)
        << file("TANK.ERF");
}

// A permissible strain of 1.0 per mille in every field limits the steel
// stress to E_s 1.0e-3 = 200 MN/m². The hoop at z = 3 m carries n_m =
// 163.03 kN/m and m_m = -0.17 kNm/m: both layers in tension 20 cm apart,
// the outer (2o) takes n/2 + |m|/0.20 = 81.515 + 0.85 = 82.365 kN/m and
// needs 82.365 / 200 x 10 = 4.118 cm²/m; the check raises the 3.93 of the
// base in steps of 0.1 cm²/m: 4.13. With w2 = 1 the restraint part checks
// nothing (5027, STAT 2) and the tables are the same as with w2 = 0.
TEST_F(StrainMethodRun, PermissibleStrainLimitsTheSteelStress)
{
    std::string tables;
    for (const auto& [name, data] : {std::pair<const char*, const char*>{"w2 0", " 0 0 0 1 2 0 0\n"},
                                     {"w2 1", " 0 0 1 1 2 0 0\n"}}) {
        SCOPED_TRACE(name);
        const bool restraint = std::string(name) == "w2 1";
        ASSERT_EQ(run(name, tank(data, "1.0")), 0) << file("out.txt") << file("TANK.ERF");
        EXPECT_EQ(0u, file("TANK.RTI").rfind(restraint ? "STAT 2\n" : "STAT 1\n", 0)) << file("TANK.RTI");
        const std::string erf = fs::exists(folder / "TANKnw.erf") ? file("TANKnw.erf") : "";
        const std::string said =
            "#NO -5027  Nachweis 3 (Typ 32): das Rissverfahren 0 (w0, Begrenzung der Stahldehnung) bildet keine "
            "Mindestbewehrung f\x81r Zwang: w2 (Mindestbewehrung f\x81r Zwang) = 1 pr\x81" "ft an keiner Stelle etwas, "
            "die Mindestbewehrung f\x81r Zwang bleibt 0. F\x81r die Mindestbewehrung f\x81r Zwang ein Rissverfahren 1 "
            "bis 4 (w0) w\x84hlen.";
        if (restraint) {
            EXPECT_NE(erf.find(said), std::string::npos) << erf;
            EXPECT_EQ(erf.find("#NO", erf.find("#NO") + 1), std::string::npos) << "the only warning\n" << erf;
        } else {
            EXPECT_EQ(erf.find("-5027"), std::string::npos) << erf;
        }
        // The crack check is check 3: its table N002.
        const std::vector<std::vector<double>> rows = viewer_rows(folder / "TANKN002.RVW");
        ASSERT_FALSE(rows.empty());
        bool hoop = false;
        for (const std::vector<double>& row : rows) {
            ASSERT_GT(row.size(), size_t(C + 16));
            for (int k = 0; k < 4; ++k) EXPECT_EQ(row[size_t(C + 13 + k)], 0.0) << "a_sr of layer " << k;
            if (std::fabs(row[4] - 163.03) > 0.005) continue;
            hoop = true;
            ASSERT_NEAR(row[6], -0.17, 0.005);
            const double outer = (row[4] / 2.0 + std::fabs(row[6]) / 0.20) / 200.0 * 10.0;
            EXPECT_NEAR(outer, 4.118, 0.001);
            EXPECT_GE(row[size_t(C + 1)], outer);
            EXPECT_NEAR(row[size_t(C + 1)], 4.13, 0.0005);
        }
        EXPECT_TRUE(hoop) << "no station at z = 3 m";
        if (tables.empty()) tables = file("TANKN002.RVW");
        else EXPECT_EQ(file("TANKN002.RVW"), tables);
    }
}

// The minimum reinforcement for restraint of a wall under tension
// restraint from outside (EN 1992-1-1, German annex: h 15 cm, C30/37,
// B500, f_ct,eff = max(k_z,t f_ctm, 3.0) = 3.0 MN/m², k = k_c = 1.0, A_ct
// = 100 x 15 / 2 = 750 cm² per face). Method 1 with phi 12 mm and w_k
// 0.3 mm: phi* = 12 x 2.9 / 3.0 = 11.6, sigma_s = sqrt(17.4 x 200000 x 0.3
// / 11.6) = 300 MN/m², A_s,min = 3.0 x 750 / 300 = 7.50 cm²/m in every
// layer. Method 0 with the strains 2.0 per mille forms none (0 in every
// layer) and says so; with w3 = 0 the check checks nothing at all.
TEST_F(StrainMethodRun, MethodZeroFormsNoRestraintMinimumAndSaysSo)
{
    auto wall = [](int method, double fields) {
        std::vector<int> ints = walljob::design_ints(10, false);
        ints[40] = 1;
        ints[43] = 11;
        std::vector<double> reals(110, 0.0);
        for (int k = 0; k < 4; ++k) reals[size_t(k)] = 5.0;
        reals[52] = reals[79] = 0.3;
        for (int k = 53; k < 57; ++k) reals[size_t(k)] = fields;
        std::ostringstream o;
        o << "AUFT\n Wand unter Zwang\nALLG\n 0 1 2\nKOOR\n 1  0.0  5.0  0.0  0.0\n 2  6.0  5.0  0.0  0.0\n"
             " -1\nFEST\n 1  -1.0  -1.0  -1.0\n -1\nSYST\n 1 'Wand'\n 1 2  0.15 0.15  0.0  0.0 0.0  0.0 0.0\n"
             " 0.2  3.0E7\n 0 20 0.05 0.0 0.0\n 0 10 0.10 0.0 0.0\n 0 10 0.20 0.0 0.0\n 0  8 0.25 0.0 0.0\n -1\n"
             "KNOT\n 2 1 -10.0 0.0 0.0 0.0\n -1\nSCHLUSS \nPROG-ID\n 7W-NOXA Berechnung\n V2.00\n"
             "BEAMBEM_PROPS\n 1\n 1 0 0 2  6.0 0.15 0.15  0.0 0.0 0.0 0.0\n"
          << walljob::member_block(ints, reals) << "GROUPS\n 0\nNACHWEISPUNKTE\n 0\n 3\n 1 0.0\n 1 3.0\n 1 6.0\n 0\n 0\n"
          << "EINWIRK\n 1\n 1 1 0 0 'Auflast'\nLOADCASES\n 1\n 1 0 1 0 'Auflast'\n#NACHWEISE\n 1\n 42 0 1 1 'Risse' 0\n"
             " 1.0 1.0\n " << method << " 0 1 0 2 0 0\n 1 0 1 'n' 0\n 1 1.0 1.0\n 1 -1\n 0\n";
        return o.str();
    };
    const double fct = 3.0, act = 100.0 * 15.0 / 2.0;
    const double sigma = std::sqrt(17.4 * 200000.0 * 0.3 / (12.0 * 2.9 / fct));
    EXPECT_NEAR(sigma, 300.0, 1e-9);
    const struct {
        int method;
        double fields;
        double minimum;
        const char* rti;
    } cases[] = {{1, 12.0, fct * act / sigma, "STAT 1\n"}, {0, 2.0, 0.0, "STAT 2\n"}};
    for (const auto& c : cases) {
        SCOPED_TRACE("method " + std::to_string(c.method));
        ASSERT_EQ(run('m' + std::to_string(c.method), wall(c.method, c.fields), "WAND"), 0) << file("out.txt");
        EXPECT_EQ(0u, file("WAND.RTI").rfind(c.rti, 0)) << file("WAND.RTI");
        const std::vector<std::vector<double>> rows = viewer_rows(folder / "WANDN000.RVW");
        ASSERT_FALSE(rows.empty());
        for (const std::vector<double>& row : rows) {
            ASSERT_GT(row.size(), size_t(C + 16));
            for (int k = 0; k < 4; ++k) {
                EXPECT_NEAR(row[size_t(C + 13 + k)], c.minimum, 0.0051) << "a_sr of layer " << k;
                EXPECT_NEAR(row[size_t(C + k)], c.minimum, 0.0051) << "a_s of layer " << k;
            }
        }
        if (c.method != 0) continue;
        const std::string erf = file("WANDnw.erf");
        EXPECT_NE(erf.find("#NO -5027  Nachweis 1 (Typ 42): das Rissverfahren 0 (w0, Begrenzung der Stahldehnung) "
                           "bildet keine Mindestbewehrung f\x81r Zwang: w2 (Mindestbewehrung f\x81r Zwang) = 1 "
                           "pr\x81" "ft an keiner Stelle etwas, die Mindestbewehrung f\x81r Zwang bleibt 0. Mit w3 "
                           "(Rissbreite unter den Lasten) = 0 pr\x81" "ft der Rissnachweis an keiner Stelle etwas, "
                           "seine Spalten bleiben 0. F\x81r die Mindestbewehrung f\x81r Zwang ein Rissverfahren 1 bis "
                           "4 (w0) w\x84hlen."),
                  std::string::npos)
            << erf;
        EXPECT_EQ(erf.find("#NO", erf.find("#NO") + 1), std::string::npos) << "the only warning\n" << erf;
    }
}
