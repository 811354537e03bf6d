// End-to-end runs of accidental and seismic actions that no check designs:
// the tank of examples/tankrules (G, water W, wind S) with an explosion A
// (EINWIRK kind 99, load case 4, 20 kN/m2 on the wall as the wind's 0.5) or
// an earthquake (kind 100). Whatever combination the checks give, an action
// of such a kind that takes part in no extremization and no collective of
// any check (a rule group of the persistent situation gives it the factor 0)
// is a warning of the design protocol (5022, STAT 2), once per action for the
// whole job; an action that one item of one check lets act is not said.
#include "analysis/extract.h"
#include "analysis/tests/frame_testutil.h"
#include "designrun/tests/viewerrows.h"

#include <gtest/gtest.h>

#include <cmath>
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

// The sample tank with load case 4 (the special action, -20 kN/m2 normal to
// the wall as the wind's -0.5), its action of the given kind, and the check
// section given.
std::string tank_job(int kind, const std::string &checks)
{
    std::string job = read_file(fs::path(NOXA_SOURCE_DIR) / "examples/tankrules/TANKXXNX.EIN");
    const auto replace = [&job](const std::string &from, const std::string &to) {
        const size_t at = job.find(from);
        if (at == std::string::npos)
            return false;
        job.replace(at, from.size(), to);
        return true;
    };
    const std::string name = kind == 99 ? "Explosion" : "Erdbeben";
    const bool ok = replace(" 1 3 1  0.0 -0.5 0.0 0.0 L\n", " 1 3 1  0.0 -0.5 0.0 0.0 L\n 1 4 1  0.0 -20.0 0.0 0.0 L\n") &&
                    replace("EINWIRK\n 3\n", "EINWIRK\n 4\n") &&
                    replace("LOADCASES\n 3\n", " 4 1 0 0 '" + name + "' 1 " + std::to_string(kind) +
                                                   " 1 0 0\nLOADCASES\n 4\n") &&
                    replace(" 3 0 3 0 'Winddruck'\n", " 3 0 3 0 'Winddruck'\n 4 0 4 0 '" + name + "'\n");
    const size_t checks_at = job.find("#NACHWEISE\n");
    if (!ok || checks_at == std::string::npos)
        return {};
    return job.substr(0, checks_at) + checks;
}

// The sample's check (type 4, object member 1) with one group or item text.
std::string check(int number, int groups, int extremizations, int collectives, const std::string &items)
{
    return ' ' + std::to_string(number) + "\n 4 " + std::to_string(extremizations) + " " +
           std::to_string(collectives) + " 1 'Kombinationen' " + std::to_string(groups) + "\n /\n /\n" + items +
           " 1 -1\n";
}

const std::string kPersistent = " 7 0 100 'EN 1990 (6.10)'\n4 0 0 1 0 0 0 0 1 1 0\n0 0 1 0 0\n";
const std::string kAccidental = " 7 0 100 'EN 1990 (6.11b)'\n4 0 0 1 0 0 0 0 1 1 0\n0 0 1 1 0\n";

const std::string kExplosionWarning =
    "#NO -5022  Die au\xe1" "ergew\x94hnliche Einwirkung 4 'Explosion' (Art 99) wirkt in keinem Lastkollektiv und "
    "keiner Extremierung eines Nachweises: kein Nachweis bemisst f\x81r sie. F\x81r die au\xe1" "ergew\x94hnliche "
    "Bemessungssituation eine Regelgruppe des Grenzzustands der Tragf\x84higkeit (s2 = 0) mit der Zeile der "
    "Faktoren \"0 0 1 1 0\" angeben (\"0 0 1 0 0\" bildet die st\x84ndige und vor\x81" "bergehende Situation), "
    "oder ein Lastkollektiv oder eine Extremierung, die sie nennt.\n";
const std::string kEarthquakeWarning =
    "#NO -5022  Die Erdbebeneinwirkung 4 'Erdbeben' (Art 100) wirkt in keinem Lastkollektiv und keiner Extremierung "
    "eines Nachweises: kein Nachweis bemisst f\x81r sie. F\x81r die Erdbeben-Bemessungssituation eine Regelgruppe "
    "des Grenzzustands der Tragf\x84higkeit (s2 = 0) mit der Zeile der Faktoren \"0 0 1 2 0\" angeben (\"0 0 1 0 "
    "0\" bildet die st\x84ndige und vor\x81" "bergehende Situation), oder ein Lastkollektiv oder eine Extremierung, "
    "die sie nennt.\n";

size_t count(const std::string &text, const std::string &what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

class SpecialActions : public frametest::ScratchDir {
protected:
    int run()
    {
        const std::string data = (fs::path(NOXA_SOURCE_DIR) / "data").string();
        return run_in(dir, NOXA_EXE, {"TANK"}, {{"KBZ_CUROB_PRIVPATH", data}, {"DATA", data}});
    }
};

// Every way a check lets an action act, and ways it does not: a rule group
// of the persistent situation gives the explosion the factor 0 in every
// collective (EN 1990: the accidental action belongs to (6.11b) only), an
// extremization line with both partial factors 0 never lets it act, nor
// does a collective line of the factor 0 (" 4 0.0 1.0": 0.0 x 1.0); one
// item of one check that lets it act is enough, whether it names the load
// case or the action, in the check's own collectives, in a group's given
// collectives or in a rule of the accidental situation. A job without a
// check asks for no design and is not warned.
TEST_F(SpecialActions, AnActionOfKind99Or100DesignedNowhereIsSaidOnce)
{
    const struct {
        const char *what;
        int kind;
        std::string checks;     // the check section
        std::string warning;    // the one warning (empty: none)
    } cases[] = {
        {"a rule of the persistent situation", 99, "#NACHWEISE\n" + check(1, 1, 0, 0, kPersistent) + " 0\n",
         kExplosionWarning},
        {"two checks of the persistent situation", 99,
         "#NACHWEISE\n" + check(1, 1, 0, 0, kPersistent) + check(2, 1, 0, 0, kPersistent) + " 0\n",
         kExplosionWarning},
        {"an earthquake under a rule of the persistent situation", 100,
         "#NACHWEISE\n" + check(1, 1, 0, 0, kPersistent) + " 0\n", kEarthquakeWarning},
        {"an extremization whose line gives it the factors 0", 99,
         "#NACHWEISE\n" + check(1, 0, 1, 0, " 1 0 2 'E' 0\n 1 1.0 1.0 1.35 1.0\n 4 1.0 1.0 0.0 0.0\n") + " 0\n",
         kExplosionWarning},
        {"a collective line that names it with the factor 0 only", 99,
         "#NACHWEISE\n" + check(1, 0, 0, 1, " 1 0 2 'G + A' 0\n 1 1.0 1.0\n 4 0.0 1.0\n") + " 0\n",
         kExplosionWarning},
        {"a rule of the accidental situation", 99, "#NACHWEISE\n" + check(1, 1, 0, 0, kAccidental) + " 0\n", ""},
        {"a collective of a second check", 99,
         "#NACHWEISE\n" + check(1, 1, 0, 0, kPersistent) + check(2, 0, 0, 1, " 1 0 2 'G + A' 0\n 1 1.0 1.0\n 4 1.0 1.0\n") +
             " 0\n",
         ""},
        {"an extremization line of its load case", 99,
         "#NACHWEISE\n" + check(1, 0, 1, 0, " 1 0 2 'E' 0\n 1 1.0 1.0 1.35 1.0\n 4 1.0 1.0 1.0 0.0\n") + " 0\n", ""},
        {"an extremization line of the action", 100,
         "#NACHWEISE\n" + check(1, 0, 1, 0, " 1 1 2 'E' 0\n 1 1.0 1.0 1.35 1.0\n 4 1.0 1.0 1.0 0.0\n") + " 0\n", ""},
        {"a given collective of a group of type 0", 99,
         "#NACHWEISE\n" + check(1, 1, 0, 0, " 8 0 0 'gegeben'\n 1 /\n 1 0 2 'G + A' /\n 1 1.0 1.0 /\n 4 1.0 1.0 /\n") +
             " 0\n",
         ""},
        {"a job without checks", 99, "#NACHWEISE\n 0\n", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const std::string job = tank_job(c.kind, c.checks);
        ASSERT_FALSE(job.empty());
        write_file("TANKXXNX.EIN", job);
        for (const char *old : {"TANK.RTI", "TANKnw.erf"})
            fs::remove(dir / old);
        ASSERT_EQ(run(), 0) << read_file("out.txt");
        const std::string protocol = fs::exists("TANKnw.erf") ? read_file("TANKnw.erf") : "";
        if (c.warning.empty()) {
            EXPECT_EQ(read_file("TANK.RTI"), kDone) << protocol;
            EXPECT_EQ(protocol.find("-5022"), std::string::npos) << protocol;
            continue;
        }
        EXPECT_EQ(read_file("TANK.RTI").rfind("STAT 2\n", 0), 0u) << protocol;
        EXPECT_NE(protocol.find(c.warning), std::string::npos) << protocol;
        EXPECT_EQ(count(protocol, "#NO -5022"), 1u) << protocol;
    }
}

// The explosion left out by the rule of the persistent situation: the
// generated envelope is that of the sample without it (the README of
// examples/tankrules, EN 1990 (6.10) with the German annex): max m_s at the
// base = 1.35 m_G + 1.5 m_W + 0.6 * 1.5 m_S (LK 4; 34.63 kNm/m there),
// min m_s = 1.0 m_G (LK 9, 0.67), whatever the explosion's moment m_A
// (20 / 0.5 = 40 times the wind's, 8.84 kNm/m): the warning says what the
// numbers do not show.
TEST_F(SpecialActions, TheWarnedExplosionIsAbsentFromTheEnvelope)
{
    write_file("TANKXXNX.EIN", tank_job(99, "#NACHWEISE\n" + check(1, 1, 0, 0, kPersistent) + " 0\n"));
    ASSERT_EQ(run(), 0) << read_file("out.txt");
    EXPECT_NE(read_file("TANKnw.erf").find(kExplosionWarning), std::string::npos) << read_file("TANKnw.erf");
    const auto lc = base_values("TANKlast.xtr", 4);
    ASSERT_EQ(lc.size(), 4u);
    constexpr size_t kMs = 5;
    const double g = lc[0][kMs], w = lc[1][kMs], s = lc[2][kMs], a = lc[3][kMs];
    EXPECT_NEAR(a, 40.0 * s, 1e-6 * std::fabs(a));
    EXPECT_NEAR(a, 8.84, 0.005);
    const auto rows = viewer_rows("TANKG000.RVW");
    ASSERT_FALSE(rows.empty());
    const double max = 1.35 * g + 1.5 * w + 0.9 * s;
    EXPECT_NEAR(max, 34.63, 0.005);
    EXPECT_NEAR(rows[0][10 + kMs], max, 2e-5 * max);
    EXPECT_NEAR(rows[0][kMs], g, 2e-5 * std::fabs(g));
}

// A rule of DIN 18800 in the serviceability state (s1 = 2, s2 = 1) takes
// gamma_F = psi = 1.0 and no accidental or seismic action, whatever its
// situation: one asked for the accidental (e = 1) or seismic situation (e =
// 2) in a job with such an action is said once for the group (5029), and
// 5022 advises a rule of the ultimate state, not the factor line the group
// already has. Its envelope is that of the serviceability state without the
// explosion: max m_s at the base = m_G + m_W + m_S, min m_s = m_G. A rule
// of the ultimate state in the accidental situation, and one of the
// serviceability state in the persistent situation, are not said 5029.
TEST_F(SpecialActions, Din18800ServiceabilityInTheAccidentalSituationSaysItLeavesTheActionOut)
{
    const auto rule = [](int number, int s2, int e) {
        return " " + std::to_string(number) + " 0 100 'DIN 18800'\n4 0 0 2 " + std::to_string(s2) +
               " 0 0 0 1 1 0\n0 0 1 " + std::to_string(e) + " 0\n";
    };
    const auto said = [](const char *situation, int e, const char *action, int kind) {
        return std::string("#NO -5029  Nachweis 1: Lastkollektivgruppe 7 (DIN 18800): Die Regel verlangt die ") +
               situation + " (e = " + std::to_string(e) +
               "), aber im Grenzzustand der Gebrauchstauglichkeit nach DIN 18800 (s1 = 2, s2 = 1, gamma_F = psi = "
               "1,0) wirkt keine " + action + ": die Lastkollektive werden ohne die Einwirkungen der Art " +
               std::to_string(kind) + " gebildet. F\x81r die " + situation +
               " eine Regel des Grenzzustands der Tragf\x84higkeit (s2 = 0) angeben.\n";
    };
    const std::string accidental = said("au\xe1" "ergew\x94hnliche Bemessungssituation", 1,
                                        "au\xe1" "ergew\x94hnliche Einwirkung", 99);
    const std::string seismic = said("Erdbeben-Bemessungssituation", 2, "Erdbebeneinwirkung", 100);
    const struct {
        const char *what;
        int kind, s2, e;
        std::string warning;   // 5029 (empty: none)
        std::string nowhere;   // 5022 (empty: none)
    } cases[] = {
        {"serviceability, accidental situation", 99, 1, 1, accidental, kExplosionWarning},
        {"serviceability, seismic situation", 100, 1, 2, seismic, kEarthquakeWarning},
        {"ultimate state, accidental situation", 99, 0, 1, "", ""},
        {"serviceability, persistent situation", 99, 1, 0, "", kExplosionWarning},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        for (const char *old : {"TANK.RTI", "TANKnw.erf"})
            fs::remove(dir / old);
        write_file("TANKXXNX.EIN", tank_job(c.kind, "#NACHWEISE\n" + check(1, 1, 0, 0, rule(7, c.s2, c.e)) + " 0\n"));
        ASSERT_EQ(run(), 0) << read_file("out.txt");
        const std::string protocol = fs::exists("TANKnw.erf") ? read_file("TANKnw.erf") : "";
        if (c.warning.empty() && c.nowhere.empty()) {
            EXPECT_EQ(read_file("TANK.RTI"), kDone) << protocol;
            continue;
        }
        EXPECT_EQ(read_file("TANK.RTI").rfind("STAT 2\n", 0), 0u) << protocol;
        EXPECT_EQ(count(protocol, "#NO -5029"), c.warning.empty() ? 0u : 1u) << protocol;
        if (!c.warning.empty()) {
            EXPECT_NE(protocol.find(c.warning), std::string::npos) << protocol;
        }
        EXPECT_NE(protocol.find(c.nowhere), std::string::npos) << protocol;
        EXPECT_EQ(count(protocol, "#NO -"), c.warning.empty() ? 1u : 2u) << protocol;
        if (c.e != 1) continue;
        const auto lc = base_values("TANKlast.xtr", 4);
        ASSERT_EQ(lc.size(), 4u);
        constexpr size_t kMs = 5;
        const double g = lc[0][kMs], w = lc[1][kMs], s = lc[2][kMs];
        const auto rows = viewer_rows("TANKG000.RVW");
        ASSERT_FALSE(rows.empty());
        EXPECT_NEAR(rows[0][10 + kMs], g + w + s, 2e-5 * (g + w + s));
        EXPECT_NEAR(rows[0][kMs], g, 2e-5 * std::fabs(g));
    }
}

}  // namespace
