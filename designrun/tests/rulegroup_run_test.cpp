// End-to-end runs of a check with a rule-based load-collective group: the
// program hands the actions and checks through the exchange file to the
// editors, which generate the rule's collectives, and designs them.
#include "analysis/tests/frame_testutil.h"
#include "analysis/tests/noxa_child.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#ifndef NOXA_EXE
#error "NOXA_EXE must name the built program"
#endif

using frametest::read_file;
using frametest::run_in;
using frametest::write_file;
namespace fs = std::filesystem;

namespace {

const std::string kDone = "STAT 1\nHIST Berechnung durchgef\x81hrt\n";

// The sample tank with a permanent action G (load case 1, the water) and a
// variable action Q (load case 2, a small pressure on the wall), and one
// check of load combinations only (type 4) on the wall whose only group is
// the given text.
std::string tank_with_group(const std::string &group)
{
    std::string job = read_file(fs::path(NOXA_SOURCE_DIR) / "examples/tank/TANKXXNX.EIN");
    const std::string load = " 1 1 4  0.0 10.0 6.0 0.0 L\n";
    const size_t at = job.find(load), actions = job.find("EINWIRK");
    if (at == std::string::npos || actions == std::string::npos)
        return {};
    job.insert(at + load.size(), " 1 2 4  0.0 1.0 1.0 0.0 L\n");
    return job.substr(0, job.find("EINWIRK")) +
           "EINWIRK\n 2\n 1 0 0 0 'Eigengewicht'\n 2 1 0 0 'Nutzlast'\n"
           "LOADCASES\n 2\n 1 0 1 0 'G'\n 2 0 2 0 'Q'\n"
           "#NACHWEISE\n"
           " 1 4 0 0 1 'Kombinationen' 1\n"
           " /\n /\n" +
           group + " 1 -1\n 0\n";
}

// The rule: Eurocode (setting 1), leading action unfavourable and the main
// combinations (switches 3 and 4), standard factors of the persistent
// situation (definition 1, selector 0), no rule lines.
const std::string kRule = " 7 0 100 'Regel'\n"
                          "4 0 0 1 0 0 0 0 1 1 0\n"
                          "0 0 1 0 0\n";

// By hand after EN 1990 (6.10), persistent situation: G with gamma_G,sup 1.35
// or gamma_G,inf 1.0, Q leading with gamma_Q 1.5 (Q favourable, factor 0,
// gives no collective of its own): 1.35 G + 1.5 Q and 1.0 G + 1.5 Q; +2
// collectives of the permanent action alone (Q left out where it relieves):
// 1.35 G and 1.0 G.
const std::string kHandCollectives = " 7 0 0 'Regel'\n"
                                     " 4 /\n"
                                     " 1 0 2 'A' /\n 1 1.0 1.35 /\n 2 1.0 1.5 /\n"
                                     " 2 0 2 'B' /\n 1 1.0 1.0 /\n 2 1.0 1.5 /\n"
                                     " 3 0 1 'C' /\n 1 1.0 1.35 /\n"
                                     " 4 0 1 'D' /\n 1 1.0 1.0 /\n";

bool exchange_file_left(const fs::path &dir)
{
    for (const auto &e : fs::directory_iterator(dir))
        if (e.path().filename().string().find("LGRP") != std::string::npos)
            return true;
    return false;
}

// Occurrences of `what` in the output, apart from the one line that ends a
// run with warnings and names the first of them.
size_t count(const std::string &text, const std::string &what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        const size_t line = text.rfind('\n', at);
        const std::string summary = "noxa: Berechnung bedingt";
        n += text.compare(line == std::string::npos ? 0 : line + 1, summary.size(), summary) != 0;
    }
    return n;
}

class RuleGroupRun : public frametest::ScratchDir {
protected:
    int run(const fs::path &in, const std::string &definitions)
    {
        return run_in(in, NOXA_EXE, {"TANK"}, {{"KBZ_CUROB_PRIVPATH", definitions}});
    }
    const std::string kDefinitions = (fs::path(NOXA_SOURCE_DIR) / "data").string();
};

TEST_F(RuleGroupRun, GeneratedCollectivesAreDesignedWithTheHandFactors)
{
    // The run with the rule: the editors generate the collectives.
    write_file("TANKXXNX.EIN", tank_with_group(kRule));
    ASSERT_EQ(run(dir, kDefinitions), 0) << read_file("out.txt");
    EXPECT_EQ(read_file("TANK.RTI"), kDone);
    EXPECT_EQ(read_file("out.txt").find("Generierungsregel"), std::string::npos) << read_file("out.txt");
    EXPECT_FALSE(exchange_file_left(dir));
    const std::string generated = read_file("TANKG000.RVW");
    ASSERT_FALSE(generated.empty());

    // The same job with the hand collectives written out: the group's design
    // values must be the same.
    const fs::path hand = dir / "hand";
    fs::create_directories(hand);
    write_file(hand / "TANKXXNX.EIN", tank_with_group(kHandCollectives));
    ASSERT_EQ(run(hand, kDefinitions), 0) << read_file(hand / "out.txt");
    EXPECT_EQ(read_file(hand / "TANK.RTI"), kDone);
    EXPECT_EQ(generated, read_file(hand / "TANKG000.RVW"));
}

// Action and load-case names holding the bytes 0xAE and 0xAF (the
// guillemets that enclose names in the editors' blocks) travel through the
// exchange file and read back whole: the rule's collectives are the hand
// collectives, designed as in the job with plain names, and the run is
// complete.
TEST_F(RuleGroupRun, NamesWithGuillemetsReadBackThroughTheExchange)
{
    std::string job = tank_with_group(kRule);
    const struct {
        std::string from, to;
    } names[] = {{"'Eigengewicht'", "'Eigen\xAEgewicht\xAF'"},
                 {"'Nutzlast'", "'\xAFNutz\xAElast'"},
                 {" 1 0 1 0 'G'", " 1 0 1 0 'G \xAF\xAF'"},
                 {" 2 0 2 0 'Q'", " 2 0 2 0 '\xAEQ'"}};
    for (const auto &n : names) {
        const size_t at = job.find(n.from);
        ASSERT_NE(at, std::string::npos) << n.from;
        job.replace(at, n.from.size(), n.to);
    }
    write_file("TANKXXNX.EIN", job);
    ASSERT_EQ(run(dir, kDefinitions), 0) << read_file("out.txt");
    EXPECT_EQ(read_file("TANK.RTI"), kDone) << read_file("out.txt");
    EXPECT_EQ(read_file("out.txt").find("Generierungsregel"), std::string::npos) << read_file("out.txt");
    EXPECT_FALSE(exchange_file_left(dir));

    const fs::path hand = dir / "hand";
    fs::create_directories(hand);
    write_file(hand / "TANKXXNX.EIN", tank_with_group(kHandCollectives));
    ASSERT_EQ(run(hand, kDefinitions), 0) << read_file(hand / "out.txt");
    const std::string generated = read_file("TANKG000.RVW");
    ASSERT_FALSE(generated.empty());
    EXPECT_EQ(generated, read_file(hand / "TANKG000.RVW"));
}

// The rule with own factors per action (definition 2, e = 1), as
// docs/input.md shows it: the action rows come first behind `a b d e c`.
// G takes 1.20 unfavourable and 1.0 favourable, Q 1.30 leading and 0 where
// it relieves; by hand the same four collectives as with the standard
// factors: 1.20 G + 1.30 Q, 1.0 G + 1.30 Q, 1.20 G and 1.0 G.
TEST_F(RuleGroupRun, OwnFactorsPerAction)
{
    const std::string rule = " 7 0 100 'Regel'\n"
                             "4 0 0 1 0 0 0 0 1 1 0\n"
                             "0 2 2 1 0\n"
                             "1 1 1.0 1.0 1.20 1.0\n"
                             "2 1 1.0 1.0 1.30 0.0\n";
    const std::string hand = " 7 0 0 'Regel'\n"
                             " 4 /\n"
                             " 1 0 2 'A' /\n 1 1.0 1.20 /\n 2 1.0 1.30 /\n"
                             " 2 0 2 'B' /\n 1 1.0 1.0 /\n 2 1.0 1.30 /\n"
                             " 3 0 1 'C' /\n 1 1.0 1.20 /\n"
                             " 4 0 1 'D' /\n 1 1.0 1.0 /\n";
    // The group table of the job with the group text, run in a folder of its own.
    auto group_table = [&](const char* folder, const std::string& group) {
        const fs::path in = dir / folder;
        fs::create_directories(in);
        write_file(in / "TANKXXNX.EIN", tank_with_group(group));
        EXPECT_EQ(run(in, kDefinitions), 0) << read_file(in / "out.txt");
        EXPECT_EQ(read_file(in / "TANK.RTI"), kDone);
        return read_file(in / "TANKG000.RVW");
    };
    const std::string generated = group_table("rule", rule);
    ASSERT_FALSE(generated.empty());
    EXPECT_EQ(generated, group_table("hand", hand));
    // The standard factors give another table: the own ones were taken.
    EXPECT_NE(generated, group_table("standard", kRule));
}

TEST_F(RuleGroupRun, WithoutCheckTypeDefinitionsTheRunSaysSoOnce)
{
    // Neither the private nor the package data folder holds definitions.
    fs::create_directories(dir / "empty");
    write_file("TANKXXNX.EIN", tank_with_group(kRule));
    ASSERT_EQ(run_in(dir, NOXA_EXE, {"TANK"},
                     {{"KBZ_CUROB_PRIVPATH", (dir / "empty").string()}, {"DATA", (dir / "empty").string()}}),
              0)
        << read_file("out.txt");
    const std::string out = read_file("out.txt");
    // The checks editor names the paths it tried, as this platform spells them.
    EXPECT_NE(out.find("Dateier\xc3\xb6" "ffnungsfehler:"), std::string::npos) << out;
    EXPECT_NE(out.find((dir / "empty" / "nachweis.def").string()), std::string::npos) << out;
    EXPECT_EQ(out.find("\\nachweis.def"), std::string::npos) << out;
    EXPECT_EQ(count(out, "Nachweis 1: Lastkollektivgruppe 7: Die Lastkollektive der Generierungsregel "
                         "k\xc3\xb6nnen nicht erzeugt werden (Austausch mit den Editoren \xc3\xbc"
                         "ber LGRP.TMP fehlgeschlagen)."),
              1u)
        << out;
    EXPECT_FALSE(exchange_file_left(dir));
    // The group's checks lack its collectives: the run is not complete.
    EXPECT_EQ(read_file("TANK.RTI").rfind("STAT 2\n", 0), 0u) << read_file("TANK.RTI");
    EXPECT_NE(read_file("TANKnw.erf").find("Lastkollektivgruppe 7: Die Lastkollektive"), std::string::npos);
}

// A rule whose superposition rule, check kind or combination type lies
// outside its codes generates nothing: the run says so once per group, with
// the three settings, and does not end as complete.
TEST_F(RuleGroupRun, SettingsOutsideTheirCodesAreSaidOnce)
{
    const struct {
        const char *line, *settings;
    } cases[] = {
        {"4 0 0 4 0 0 0 0 1 1 0\n", "4 0 0"},
        {"4 0 0 1 2147483647 0 0 0 1 1 0\n", "1 2147483647 0"},
        {"4 0 0 1 0 -2147483648 0 0 1 1 0\n", "1 0 -2147483648"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        std::string rule = kRule;
        rule.replace(rule.find("4 0 0 1 0 0 0 0 1 1 0\n"), std::string("4 0 0 1 0 0 0 0 1 1 0\n").size(), c.line);
        write_file("TANKXXNX.EIN", tank_with_group(rule));
        ASSERT_EQ(run(dir, kDefinitions), 0) << read_file("out.txt");
        const std::string out = read_file("out.txt");
        EXPECT_EQ(count(out, std::string("Nachweis 1: Lastkollektivgruppe 7: Die Lastkollektive der "
                                         "Generierungsregel k\xc3\xb6nnen nicht erzeugt werden (Einstellungen ") +
                                 c.settings + " der Regel liegen nicht in 0 bis 3, 0 bis 1, 0 bis 2)."),
                  1u)
            << out;
        EXPECT_EQ(read_file("TANK.RTI").rfind("STAT 2\n", 0), 0u) << read_file("TANK.RTI");
        EXPECT_FALSE(exchange_file_left(dir));
    }
}

TEST_F(RuleGroupRun, CheckTypeMissingFromTheDefinitionsIsSaidOnce)
{
    // The definitions without check type 4 (the job's check): the checks
    // editor drops the check while reading, so the rule does not exist there.
    std::string defs = read_file(fs::path(kDefinitions) / "nachweis.def");
    const size_t from = defs.find("\n4 63 1 1 3 1 7 1 15 2 3\n"), to = defs.find("\n#COLORS");
    const size_t in_tree = defs.find("  + 4 (0 0 0 1 2)\n");
    ASSERT_TRUE(from != std::string::npos && to != std::string::npos && in_tree != std::string::npos);
    defs.erase(in_tree, std::string("  + 4 (0 0 0 1 2)\n").size());
    defs.erase(from, to - from);
    fs::create_directories(dir / "defs");
    write_file(dir / "defs" / "nachweis.def", defs);

    write_file("TANKXXNX.EIN", tank_with_group(kRule));
    ASSERT_EQ(run(dir, (dir / "defs").string()), 0) << read_file("out.txt");
    const std::string out = read_file("out.txt");
    EXPECT_EQ(count(out, "Nachweis 1: Lastkollektivgruppe 7: Die Lastkollektive der Generierungsregel "
                         "k\xc3\xb6nnen nicht erzeugt werden (Nachweistyp 4 ist in nachweis.def nicht "
                         "definiert)."),
              1u)
        << out;
    EXPECT_EQ(count(out, "Generierungsregel"), 1u) << out;
    EXPECT_FALSE(exchange_file_left(dir));
    EXPECT_EQ(read_file("TANK.RTI").rfind("STAT 2\n", 0), 0u) << read_file("TANK.RTI");
}

// A damaged nachweis.def names the reading error itself, with the file, the
// line and what stands there, on standard error and in the design protocol
// (not a check type "not defined" behind the damage); damage in the type
// tree is refused the same way. STAT 2, no collectives.
TEST_F(RuleGroupRun, DamagedDefinitionsAreNamedWithFileLineAndText)
{
    const std::string defs = read_file(fs::path(kDefinitions) / "nachweis.def");
    // The line (from 1) of the first text in the shipped file, and the
    // lines after it.
    auto line = [&](const std::string& text, long after = 0) {
        const size_t at = defs.find(text);
        EXPECT_NE(at, std::string::npos) << text;
        return ", Zeile " + std::to_string(1 + after + std::count(defs.begin(), defs.begin() + long(at), '\n'));
    };
    const struct {
        std::string from, to, said;
    } cases[] = {
        {"\n31 1 1 1 1 1 0 0 1 1 1\n", "\n31 1 1 x 1 1 0 0 1 1 1\n",
         line("31 1 1 1 1 1 0 0 1 1 1\n") + ": Nachweistyp: elf ganze Zahlen erwartet: \"31 1 1 x 1 1 0 0 1 1 1\""},
        {"  + 33 (0 0 0 1 2)\n", "  + 33 (0 0 0 1 2\n",
         line("  + 33 (") + ": Kapitel STRUCTURE: \")\" erwartet: \"  + 33 (0 0 0 1 2\""},
        // The colours of a tree entry with four values.
        {"  + 33 (0 0 0 1 2)\n", "  + 33 (0 0 1 2)\n",
         line("  + 33 (") + ": Kapitel STRUCTURE: f\x81nf Zahlen in Klammern erwartet: \"  + 33 (0 0 1 2)\""},
        // The brace that opens the group "Stahl" lost: its entries and the
        // closing brace stand at the root (one line up, where 211 stood).
        {"\xAEStahl\xAF (1 0 0 1 2)\n{\n", "\xAEStahl\xAF (1 0 0 1 2)\n",
         line("  + 211 (") + ": Kapitel STRUCTURE: \"}\" ohne \"{\": \"}\""},
        // The head line of the group "Stahl" lost: its brace would reopen
        // the group closed before it and take its entries (the brace one
        // line up, where the head stood).
        {"* \xAEStahl\xAF (1 0 0 1 2)\n{\n", "{\n",
         line("* \xAEStahl\xAF") + ": Kapitel STRUCTURE: \"{\" ohne Gruppe (* \xAEName\xAF) davor: \"{\""},
        // The brace that closes it lost: the next group would hang under it
        // (the "#" one line up).
        {"  + 211 (0 0 0 1 2)\n}\n", "  + 211 (0 0 0 1 2)\n",
         line("  + 4 (", 1) + ": Kapitel STRUCTURE: \"{\" ohne \"}\" vor dem abschlie\xE1" "enden \"#\": \"#\""},
        // A tree entry lost: type 211 could not be chosen.
        {"  + 211 (0 0 0 1 2)\n", "",
         line("\n211 ", 1) + ": Nachweistyp 211 steht nicht im Baum des Kapitels STRUCTURE: \"211 2 1 1 1 1 0 0 2 2 1\""},
        // The closing "#" doubled.
        {"}\n#\n", "}\n##\n",
         line("\n#\n", 1) + ": Kapitel STRUCTURE: hinter dem abschlie\xE1" "enden \"#\" steht noch etwas: \"##\""},
        // A chapter key doubled on its line.
        {"\n#COLORS\n", "\n#COLORS #COLORS\n",
         line("#COLORS") + ": hinter dem Schl\x81ssel des Kapitels steht noch etwas: \"#COLORS #COLORS\""},
    };
    fs::create_directories(dir / "defs");
    const std::string path = (dir / "defs" / "nachweis.def").string();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.to);
        std::string text = defs;
        const size_t at = text.find(c.from);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, std::string(c.from).size(), c.to);
        write_file(path, text);
        write_file("TANKXXNX.EIN", tank_with_group(kRule));
        ASSERT_EQ(run(dir, (dir / "defs").string()), 0) << read_file("out.txt");
        const std::string said = "Formatfehler in " + path + std::string(c.said);
        const std::string out = read_file("out.txt"), erf = read_file("TANKnw.erf");
        // Standard output is UTF-8: the reasons' umlauts converted.
        std::string shown;
        for (const char ch : said)
            shown += ch == '\x81'   ? std::string("\xc3\xbc")
                     : ch == '\xE1' ? std::string("\xc3\x9f")
                     : ch == '\xAE' ? std::string("\xc2\xab")
                     : ch == '\xAF' ? std::string("\xc2\xbb")
                                    : std::string(1, ch);
        EXPECT_EQ(count(out, shown + "\n"), 1u) << out;  // once on its own line, and in the group's message
        EXPECT_NE(erf.find("Nachweis 1: Lastkollektivgruppe 7: Die Lastkollektive der Generierungsregel k\x94nnen "
                           "nicht erzeugt werden (" + said + ")."),
                  std::string::npos)
            << erf;
        EXPECT_EQ(out.find("nicht definiert"), std::string::npos) << out;
        EXPECT_EQ(read_file("TANK.RTI").rfind("STAT 2\n", 0), 0u) << read_file("TANK.RTI");
        EXPECT_FALSE(exchange_file_left(dir));
    }
}

// A rule line that names no action, load case or imperfection of the job,
// or that is of no known kind, would be dropped by the generator without a
// word: it stops the run before the analysis (5001) with the check, the
// group, the line's position and text and its place in the file.
TEST_F(RuleGroupRun, RuleLinesThatNameNothingAreReadErrors)
{
    const struct {
        const char *line, *said;
    } cases[] = {
        {"1 9 0 0", "Einwirkung 9 existiert nicht"},
        {"2 9 2 0", "Lastfall 9 existiert nicht"},
        {"3 1 3 0", "Imperfektion 1 existiert nicht"},
        {"7 2 0 0", "Art 7 ist keine der Arten 1 (Einwirkung), 2 (Lastfall) und 3 (Imperfektion)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        const std::string rule = std::string(" 7 0 100 'Regel'\n4 0 2 1 0 0 0 0 1 1 0\n2 1 3 0\n") + c.line +
                                 "\n0 0 1 0 0\n";
        const std::string job = tank_with_group(rule);
        write_file("TANKXXNX.EIN", job);
        EXPECT_EQ(run(dir, kDefinitions), 3) << read_file("out.txt");
        const size_t at = job.find(std::string("\n") + c.line + "\n");
        ASSERT_NE(at, std::string::npos);
        const long line = std::count(job.begin(), job.begin() + long(at) + 1, '\n') + 1;
        EXPECT_EQ(read_file("TANK.ERF"), "#NO 5001\n#TX\nFehler: Nachweis 1: Lastkollektivgruppe 7: 2. Regelzeile \"" +
                                             std::string(c.line) + "\": " + c.said +
                                             ". Abschnitt #NACHWEISE, Zeile " + std::to_string(line) + ".\n");
        EXPECT_EQ(read_file("TANK.RTI").rfind("STAT 3\n", 0), 0u) << read_file("TANK.RTI");
    }
}

// Damaged rule inputs that the generator would take without a word (the
// last of two contradicting lines, a grouping on an action line, a
// permanent action allowed to lead, a first line that does not match its
// version, an unknown group type, two groups of one number) stop the run
// before the analysis (5001) with the check, the group, the line and what is
// wrong; the line is the one the message names (`at`, its last occurrence).
// A line repeated as it stands says nothing new and is taken once.
TEST_F(RuleGroupRun, DamagedRuleInputsAreReadErrorsThatSayWhy)
{
    const struct {
        const char *name;
        std::string group;  // the group text(s) behind the check's head
        const char *at;     // the text of the line the message names
        std::string said;   // empty: the run is complete
    } cases[] = {
        {"grouping on an action line", " 7 0 100 'Regel'\n4 0 1 1 0 0 0 0 1 1 0\n1 2 1 3\n0 0 1 0 0\n", "\n1 2 1 3\n",
         "Fehler: Nachweis 1: Lastkollektivgruppe 7: 1. Regelzeile \"1 2 1 3\": eine Einwirkungszeile hat keine "
         "Gruppierung (das vierte Feld ist 0; die Gruppierungen 1 bis 9 binden Lastf\x84lle und Imperfektionen)."},
        {"load case favourable and unfavourable",
         " 7 0 100 'Regel'\n4 0 2 1 0 0 0 0 1 1 0\n2 2 1 0\n2 2 2 0\n0 0 1 0 0\n", "\n2 2 2 0\n",
         "Fehler: Nachweis 1: Lastkollektivgruppe 7: 2. Regelzeile \"2 2 2 0\": Lastfall 2 steht schon in der 1. "
         "Regelzeile \"2 2 1 0\" mit anderer Einstellung oder Gruppierung (jede Einwirkung, jeder Lastfall und jede "
         "Imperfektion steht in h\x94" "chstens einer Regelzeile)."},
        {"load case in two groupings", " 7 0 100 'Regel'\n4 0 2 1 0 0 0 0 1 1 0\n2 2 3 1\n2 2 3 2\n0 0 1 0 0\n",
         "\n2 2 3 2\n",
         "Fehler: Nachweis 1: Lastkollektivgruppe 7: 2. Regelzeile \"2 2 3 2\": Lastfall 2 steht schon in der 1. "
         "Regelzeile \"2 2 3 1\" mit anderer Einstellung oder Gruppierung (jede Einwirkung, jeder Lastfall und jede "
         "Imperfektion steht in h\x94" "chstens einer Regelzeile)."},
        {"action kept and may lead", " 7 0 100 'Regel'\n4 0 2 1 0 0 0 0 1 1 0\n1 2 0 0\n1 2 1 0\n0 0 1 0 0\n",
         "\n1 2 1 0\n",
         "Fehler: Nachweis 1: Lastkollektivgruppe 7: 2. Regelzeile \"1 2 1 0\": Einwirkung 2 steht schon in der 1. "
         "Regelzeile \"1 2 0 0\" mit anderer Einstellung (jede Einwirkung, jeder Lastfall und jede Imperfektion "
         "steht in h\x94" "chstens einer Regelzeile)."},
        {"permanent action may lead", " 7 0 100 'Regel'\n4 0 1 1 0 0 0 0 1 1 0\n1 1 1 0\n0 0 1 0 0\n", "\n1 1 1 0\n",
         "Fehler: Nachweis 1: Lastkollektivgruppe 7: 1. Regelzeile \"1 1 1 0\": Einwirkung 1 der Art 1 (st\x84ndig) "
         "f\x81hrt nie; die Einstellung 1 (darf f\x81hren) gilt nur f\x81r die ver\x84nderlichen Einwirkungen "
         "(Arten 2, 3 und 4), sonst ist sie 0."},
        {"version 3 with w5", " 7 0 100 'Regel'\n3 0 0 1 0 0 0 0 1 1 0\n0 0 1 0 0\n", "\n3 0 0 1 0 0 0 0 1 1 0\n",
         "Fehler: Nachweis 1: Lastkollektivgruppe 7: die erste Zeile der Regel hat 11 Werte, Version 3 hat 10 "
         "(Version, Anzahl, nr, s1 bis s3, w1 bis w4); mit w5 ist die Version 4 zu schreiben."},
        {"version 4 without w5", " 7 0 100 'Regel'\n4 0 0 1 0 0 0 0 1 1\n0 0 1 0 0\n", "\n4 0 0 1 0 0 0 0 1 1\n",
         "Fehler: Nachweis 1: Lastkollektivgruppe 7: die erste Zeile der Regel hat 10 Werte, Version 4 hat 11 "
         "(Version, Anzahl, nr, s1 bis s3, w1 bis w5)."},
        {"version 4 with a value too many", " 7 0 100 'Regel'\n4 0 0 1 0 0 0 0 1 1 0 0\n0 0 1 0 0\n",
         "\n4 0 0 1 0 0 0 0 1 1 0 0\n",
         "Fehler: Nachweis 1: Lastkollektivgruppe 7: \"0\" steht hinter dem 11. Wert der ersten Zeile der Regel "
         "(Version 4: Version, Anzahl, nr, s1 bis s3, w1 bis w5)."},
        {"version 5", " 7 0 100 'Regel'\n5 0 0 1 0 0 0 0 1 1 0\n0 0 1 0 0\n", "\n5 0 0 1 0 0 0 0 1 1 0\n",
         "Fehler: Nachweis 1: Lastkollektivgruppe 7: Version 5 der Regel ist keine der Versionen 1 bis 4 (die Regel "
         "dieses Programms hat Version 4)."},
        {"group type 101", " 7 0 101 'Regel'\n4 0 0 1 0 0 0 0 1 1 0\n0 0 1 0 0\n", " 7 0 101 'Regel'\n",
         "Fehler: Nachweis 1: Lastkollektivgruppe 7: Gruppentyp = 101 liegt nicht in den erlaubten Werten 0, 100 (0 "
         "erzeugte Lastkollektive, 100 Generierungsregel)."},
        {"two groups of one number", kRule + kRule, " 7 0 100 'Regel'\n",
         "Fehler: Nachweis 1: Lastkollektivgruppe 7 steht zweimal im Nachweis, zuerst in Zeile {first}; die Nummer einer "
         "Lastkollektivgruppe kommt in einem Nachweis nur einmal vor."},
        {"a line repeated as it stands", " 7 0 100 'Regel'\n4 0 2 1 0 0 0 0 1 1 0\n2 2 2 0\n2 2 2 0\n0 0 1 0 0\n",
         "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::string job = tank_with_group(c.group);
        const size_t groups = c.group.find(" 7 0 100", 1) != std::string::npos ? 2 : 1;
        const std::string head = "'Kombinationen' 1\n";
        ASSERT_NE(job.find(head), std::string::npos);
        job.replace(job.find(head), head.size(), "'Kombinationen' " + std::to_string(groups) + "\n");
        const fs::path in = dir / c.name;
        fs::create_directories(in);
        write_file(in / "TANKXXNX.EIN", job);
        if (c.said.empty()) {
            EXPECT_EQ(run(in, kDefinitions), 0) << read_file(in / "out.txt");
            EXPECT_EQ(read_file(in / "TANK.RTI"), kDone);
            continue;
        }
        EXPECT_EQ(run(in, kDefinitions), 3) << read_file(in / "out.txt");
        const size_t at = job.rfind(c.at);
        ASSERT_NE(at, std::string::npos);
        const size_t from = c.at[0] == '\n' ? at + 1 : at;
        const long line = std::count(job.begin(), job.begin() + long(from), '\n') + 1;
        std::string said = c.said;
        if (said.find("{first}") != std::string::npos) {  // the line of the first occurrence
            const long first = std::count(job.begin(), job.begin() + long(job.find(c.at)), '\n') + 1;
            said.replace(said.find("{first}"), 7, std::to_string(first));
        }
        EXPECT_EQ(read_file(in / "TANK.ERF"),
                  "#NO 5001\n#TX\n" + said + " Abschnitt #NACHWEISE, Zeile " + std::to_string(line) + ".\n");
        EXPECT_EQ(read_file(in / "TANK.RTI").rfind("STAT 3\n", 0), 0u) << read_file(in / "TANK.RTI");
    }
}

// examples/tankrc with rule groups in place of its collectives: the
// ultimate check 1 (type 31) given a rule of the serviceability state (DIN
// 1055-100, frequent: s2 = 1) and the crack check 3 (type 32) given the
// ultimate rule (s2 = 0) would design for the wrong collectives: each group
// is warned (5019) naming the check, its type and the group; the run
// designs as written and ends STAT 2. A rule of the check's own state says
// nothing.
TEST_F(RuleGroupRun, RuleOfTheOtherLimitStateIsWarned)
{
    std::string job = read_file(fs::path(NOXA_SOURCE_DIR) / "examples/tankrc/TANKXXNX.EIN");
    auto edit = [&job](const std::string &from, const std::string &to) {
        const size_t at = job.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        job.replace(at, from.size(), to);
    };
    const std::string uls = " 7 0 100 'Regel'\n4 0 0 0 1 1 0 0 1 1 0\n0 0 1 0 0\n";
    const std::string sls = " 8 0 100 'Regel'\n4 0 0 0 0 0 0 0 1 1 0\n0 0 1 0 0\n";
    edit(" 31 0 1 1 'Biegung und Querkraft' 0\n", " 31 0 0 1 'Biegung und Querkraft' 1\n");
    edit(" 1 0 0 0 2 0 0\n 1 0 1 'Wasser' 0\n 1 1.5 1.0\n", " 1 0 0 0 2 0 0\n" + uls);
    edit(" 32 0 1 1 'Rissbreite' 0\n", " 32 0 0 1 'Rissbreite' 1\n");
    edit(" 4 0 0 1 2 0 0\n 1 0 1 'Wasser' 0\n 1 1.0 1.0\n", " 4 0 0 1 2 0 0\n" + sls);
    auto line_of = [&job](const std::string &text) {
        return std::to_string(std::count(job.begin(), job.begin() + long(job.find(text)), '\n') + 1);
    };
    write_file("TANKXXNX.EIN", job);
    ASSERT_EQ(run_in(dir, NOXA_EXE, {"TANK"}, {{"KBZ_CUROB_PRIVPATH", kDefinitions}}), 0) << read_file("out.txt");
    EXPECT_EQ(read_file("TANK.RTI").rfind("STAT 2\n", 0), 0u) << read_file("TANK.RTI");
    const std::string erf = read_file("TANKnw.erf");
    const std::string said[] = {
        "#NO -5019  Nachweis 1 (Typ 31, Grenzzustand der Tragf\x84higkeit): Lastkollektivgruppe 7 hat eine Regel des "
        "Grenzzustands der Gebrauchstauglichkeit (s2 = 1); der Nachweis bemisst mit deren Lastkollektiven. F\x81r "
        "diesen Nachweis ist s2 = 0. Abschnitt #NACHWEISE, Zeile " + line_of("4 0 0 0 1 1") + ".",
        "#NO -5019  Nachweis 3 (Typ 32, Grenzzustand der Gebrauchstauglichkeit): Lastkollektivgruppe 8 hat eine "
        "Regel des Grenzzustands der Tragf\x84higkeit (s2 = 0); der Nachweis bemisst mit deren Lastkollektiven. "
        "F\x81r diesen Nachweis ist s2 = 1. Abschnitt #NACHWEISE, Zeile " + line_of("4 0 0 0 0 0") + "."};
    for (const std::string &w : said)
        EXPECT_EQ(count(erf, w), 1u) << erf;
    EXPECT_EQ(count(erf, "#NO -5019"), 2u) << erf;

    // Each check with a rule of its own limit state: no word of it.
    std::swap(job[job.find("4 0 0 0 1 1") + 8], job[job.find("4 0 0 0 0 0") + 8]);
    fs::create_directories(dir / "matching");
    write_file(dir / "matching" / "TANKXXNX.EIN", job);
    ASSERT_EQ(run_in(dir / "matching", NOXA_EXE, {"TANK"}, {{"KBZ_CUROB_PRIVPATH", kDefinitions}}), 0);
    EXPECT_EQ(read_file(dir / "matching" / "TANKnw.erf").find("5019"), std::string::npos)
        << read_file(dir / "matching" / "TANKnw.erf");
}

// Rule lines that keep every variable action from leading (Q here) make
// every action lead, G too: a warning. A rule that gives no collective (a
// job of Q alone, both its load cases always favourable: Q never leads and
// never acts) is a warning, and its group writes no table of zeros; nor
// does a group that cannot be generated.
TEST_F(RuleGroupRun, RulesThatLeadNothingOrGiveNothingAreWarned)
{
    write_file("TANKXXNX.EIN", tank_with_group(" 7 0 100 'Regel'\n4 0 1 1 0 0 0 0 1 1 0\n1 2 0 0\n0 0 1 0 0\n"));
    ASSERT_EQ(run(dir, kDefinitions), 0) << read_file("out.txt");
    EXPECT_EQ(read_file("TANK.RTI").rfind("STAT 2\n", 0), 0u) << read_file("TANK.RTI");
    EXPECT_NE(read_file("TANKnw.erf").find("Nachweis 1: Lastkollektivgruppe 7 (Regel): Die Regelzeilen lassen keine "
                                           "ver\x84nderliche Einwirkung f\x81hren; die Lastkollektive werden mit "
                                           "jeder Einwirkung als f\x81hrender gebildet."),
              std::string::npos)
        << read_file("TANKnw.erf");
    EXPECT_TRUE(fs::exists("TANKG000.RVW"));

    std::string job = tank_with_group(" 7 0 100 'Regel'\n4 0 2 1 0 0 0 0 1 1 0\n2 1 1 0\n2 2 1 0\n0 0 1 0 0\n");
    const std::string actions = "EINWIRK\n 2\n 1 0 0 0 'Eigengewicht'\n 2 1 0 0 'Nutzlast'\n"
                                "LOADCASES\n 2\n 1 0 1 0 'G'\n 2 0 2 0 'Q'\n";
    ASSERT_NE(job.find(actions), std::string::npos);
    job.replace(job.find(actions), actions.size(),
                "EINWIRK\n 1\n 2 1 0 0 'Nutzlast'\nLOADCASES\n 2\n 1 0 2 0 'Q1'\n 2 0 2 0 'Q2'\n");
    fs::remove_all(dir / "none");
    fs::create_directories(dir / "none");
    write_file(dir / "none" / "TANKXXNX.EIN", job);
    ASSERT_EQ(run(dir / "none", kDefinitions), 0) << read_file(dir / "none" / "out.txt");
    EXPECT_EQ(read_file(dir / "none" / "TANK.RTI").rfind("STAT 2\n", 0), 0u) << read_file(dir / "none" / "TANK.RTI");
    EXPECT_NE(read_file(dir / "none" / "TANKnw.erf")
                  .find("Nachweis 1: Lastkollektivgruppe 7 (Regel): Die Generierungsregel ergibt kein "
                        "Lastkollektiv; die Gruppe wird nicht bemessen und erh\x84lt keine Ergebnistabelle."),
              std::string::npos)
        << read_file(dir / "none" / "TANKnw.erf");
    for (const char *table : {"TANKG000.RVW", "TANKT000.RVW"})
        EXPECT_FALSE(fs::exists(dir / "none" / table)) << table;

    // Without check-type definitions the group cannot be generated: no
    // tables either.
    fs::remove_all(dir / "undefined");
    fs::create_directories(dir / "undefined" / "empty");
    write_file(dir / "undefined" / "TANKXXNX.EIN", tank_with_group(kRule));
    ASSERT_EQ(run_in(dir / "undefined", NOXA_EXE, {"TANK"},
                     {{"KBZ_CUROB_PRIVPATH", (dir / "undefined" / "empty").string()},
                      {"DATA", (dir / "undefined" / "empty").string()}}),
              0);
    EXPECT_EQ(read_file(dir / "undefined" / "TANK.RTI").rfind("STAT 2\n", 0), 0u);
    for (const char *table : {"TANKG000.RVW", "TANKT000.RVW"})
        EXPECT_FALSE(fs::exists(dir / "undefined" / table)) << table;
}

// SIGTERM during a long generation (EN 1990 6.10 with own factor rows, a
// wind of 26 load cases at 1.0 whether it acts unfavourably or favourably:
// the generator walks the 2^26 combinations in which the wind leads, each
// giving the one collective of all 26 load cases at 1.0) ends the run
// within a second, STAT 3 with the record of the break, the exchange file
// removed.
TEST_F(RuleGroupRun, TerminationDuringAGenerationEndsWithinASecond)
{
    std::string loads, cases;
    for (int k = 1; k <= 26; ++k) {
        loads += " 1 " + std::to_string(k) + " 1  0.0 " + std::to_string(0.01 * k) + " 0.0 0.0 L\n";
        cases += ' ' + std::to_string(k) + " 0 2 0 'W" + std::to_string(k) + "'\n";
    }
    std::string job = read_file(fs::path(NOXA_SOURCE_DIR) / "examples/tank/TANKXXNX.EIN");
    const std::string load = " 1 1 4  0.0 10.0 6.0 0.0 L\n";
    ASSERT_NE(job.find(load), std::string::npos);
    job.replace(job.find(load), load.size(), loads);
    job = job.substr(0, job.find("EINWIRK")) + "EINWIRK\n 2\n 1 0 0 0 'Eigengewicht'\n 2 1 0 0 'Wind' 1 2 8 0 0\n" +
          "LOADCASES\n 26\n" + cases + "#NACHWEISE\n 1 4 0 0 1 'Kombinationen' 1\n /\n /\n" +
          " 7 0 100 'Regel'\n4 0 0 1 0 0 0 0 1 1 0\n0 2 2 1 0\n 1 1 1.0 1.0 1.0 1.0\n 2 1 1.0 1.0 1.0 1.0\n"
          " 1 -1\n 0\n";
    write_file("TANKXXNX.EIN", job);
    frametest::Start how;
    how.env = {{"KBZ_CUROB_PRIVPATH", kDefinitions}};
    const pid_t pid = frametest::spawn(dir, how);
    ASSERT_GT(pid, 0);
    // The generation runs when the exchange file holds the checks' block.
    bool generating = false;
    for (int k = 0; k < 2400 && !generating; ++k) {
        generating = exchange_file_left(dir) && read_file("out.txt").find("STAT") == std::string::npos;
        if (!generating)
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    ASSERT_TRUE(generating) << read_file("out.txt");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const frametest::Stopped stop = frametest::stop_child(pid, SIGTERM);
    EXPECT_LT(stop.seconds, 1.0);
    ASSERT_TRUE(WIFEXITED(stop.status));
    EXPECT_EQ(WEXITSTATUS(stop.status), 3);
    EXPECT_EQ(read_file("TANK.RTI").substr(0, 7), "STAT 3\n");
    EXPECT_NE(read_file("TANK.ERF").find("#NO    -3"), std::string::npos) << read_file("TANK.ERF");
    EXPECT_FALSE(exchange_file_left(dir));
}

} // namespace
