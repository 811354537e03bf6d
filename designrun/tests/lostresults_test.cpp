// End to end: a run never ends as done over a result it lost or over values
// that mean nothing. The scratch file of a check designed point by point
// that cannot be written stops the run (5104), a member length that single
// precision makes 0 is a read error, the system's viewer files hold no value
// beyond single precision (5121), a damaged member section is refused whole,
// and an empty load collective is not designed but warned about.
#include "analysis/tests/frame_testutil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>
#include <vector>

#ifndef NOXA_EXE
#error "NOXA_EXE must name the built program"
#endif

namespace {

using frametest::read_file;
using frametest::run_in;
using frametest::write_file;
namespace fs = std::filesystem;

const std::string kDone = "STAT 1\nHIST Berechnung durchgef\x81hrt\n";
const std::string kDesignWarned = "STAT 2\nHIST Berechnung bedingt durchgef\x81hrt - Warnungen in TANKnw.erf\n";
const std::string kAborted = "STAT 3\nHIST Berechnung abgebrochen\n";

std::string sample(const char* example, const char* file)
{
    return read_file(fs::path(NOXA_SOURCE_DIR) / "examples" / example / file);
}

std::string replaced(std::string s, const std::string& from, const std::string& to)
{
    const size_t p = s.find(from);
    EXPECT_NE(p, std::string::npos) << from;
    if (p != std::string::npos) s.replace(p, from.size(), to);
    return s;
}

// Every plain file of the folder with its contents (the input and the
// captured output left out).
std::vector<std::pair<std::string, std::string>> files_of(const fs::path& dir)
{
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (e.is_regular_file() && name != "out.txt" && name.find("XXNX.EIN") == std::string::npos)
            out.push_back({name, read_file(e.path())});
    }
    std::sort(out.begin(), out.end());
    return out;
}

// No text file of the folder (the binary extracts left out) holds "nan" or
// "inf" as a word (any case): no value written from a non-finite number.
bool has_non_finite_word(const std::string& text)
{
    auto word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    for (size_t i = 0; i + 3 <= text.size(); ++i) {
        if (i > 0 && word(text[i - 1])) continue;
        std::string w = text.substr(i, 3);
        for (char& c : w) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (w == "nan" || w == "inf") return true;
    }
    return false;
}

void expect_no_non_finite(const fs::path& dir)
{
    for (const auto& [name, text] : files_of(dir)) {
        if (name.ends_with(".xtr")) continue;
        EXPECT_FALSE(has_non_finite_word(text)) << name;
    }
}

class LostResults : public frametest::ScratchDir {
protected:
    // Runs the job of the prefix on the input text in a folder of its own.
    int run(const std::string& prefix, const std::string& input)
    {
        for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
        write_file(dir / (prefix + "XXNX.EIN"), input);
        return run_in(dir, NOXA_EXE, {prefix});
    }
};

// examples/hopper with the member length 1e-320 (the first real of its line
// in "BEAMBEM_PROPS", line 30): a double, but 0 in the single precision of
// the stations, and the section values of every station would be divided by
// it (NaN in syst.rvw). A read error naming the line before the analysis:
// 5001 with the reader's line, 5002 for the member, nothing else written.
TEST_F(LostResults, HopperMemberLengthBelowSinglePrecisionIsAReadError)
{
    const std::string input =
        replaced(sample("hopper", "HOPPXXNX.EIN"), " 1 0 0 1  2.5 0.004", " 1 0 0 1  1e-320 0.004");
    EXPECT_EQ(run("HOPP", input), 3) << read_file(dir / "out.txt");
    EXPECT_EQ(read_file(dir / "HOPP.RTI"), kAborted);
    const std::string erf = read_file(dir / "HOPP.ERF");
    EXPECT_EQ(erf.rfind("#NO 5001\n#TX\n", 0), 0u) << erf;
    EXPECT_NE(erf.find("Lesefehler: 1. Stab (Stab 1): L\x84nge 1e-320 ist in einfacher Genauigkeit nicht gr\x94\xE1"
                       "er als 0. Abschnitt BEAMBEM_PROPS, Zeile 30.\n"),
              std::string::npos)
        << erf;
    EXPECT_EQ(read_file(dir / "HOPPnw.erf"), "\n#NO -5002  1 0 0\n");
    for (const auto& [name, text] : files_of(dir))
        EXPECT_TRUE(name == "HOPP.RTI" || name == "HOPP.ERF" || name == "HOPPnw.erf" || name == "HOPPnw.rti") << name;
    expect_no_non_finite(dir);
}

// The viewer file of the system takes every value through the guard of the
// design values. Reals 4 and 5 of the hopper's member 1e308 and -1e308 (only
// written into syst.rvw): their difference overflows, and the value along
// the member would be 0 * inf = NaN. The first value beyond single precision
// stands on line 255 of syst.rvw: 5 head lines, the 61 nodes of the 60
// elements (20 + 10 + 10 + 20) in 4 lines each and one more for the
// supported top node (250), then the member's name, number, name, integers
// and its reals. 5121 with 0 and the line, the file removed.
TEST_F(LostResults, SystemViewerFileValueBeyondSinglePrecisionStopsTheRun)
{
    const std::string input = replaced(sample("hopper", "HOPPXXNX.EIN"), " 2.5 0.004 0.004  0.0 0.0 0.0 0.0",
                                       " 2.5 0.004 0.004  1e308 -1e308 0.0 0.0");
    EXPECT_EQ(run("HOPP", input), 3) << read_file(dir / "out.txt");
    EXPECT_EQ(read_file(dir / "HOPP.RTI"), kAborted);
    const std::string erf = read_file(dir / "HOPP.ERF");
    EXPECT_EQ(erf, "#NO 5121         0       255\n#TX\nDatei HOPPsyst.rvw, Zeile 255: Wert 1e+308 ist nicht endlich "
                   "oder gr\x94\xE1" "er als 3.4e38 (Grenze der Tabellenwerte); Eingabewerte pr\x81" "fen.\n");
    EXPECT_FALSE(fs::exists(dir / "HOPPsyst.rvw"));
    expect_no_non_finite(dir);
}

// The member section of examples/tankcheck (the wall, design kind 2: member
// line 31, counts 77 110 on line 32, then the integers and the reals)
// damaged as 129 of 200,000 mutated jobs were: read in part, the block's
// remaining fields were ignored and nothing was designed under "STAT 1".
// Now a read error naming the member and the line.
TEST_F(LostResults, DamagedMemberSectionIsRefusedWhole)
{
    const std::string job = sample("tankcheck", "TANKXXNX.EIN");
    const std::string member = " 1 0 0 2  6.0 0.30 0.30  0.0 0.0 0.0 0.0\n";
    const struct {
        const char* what;
        std::string input;
        const char* message;
        const char* protocol;
    } cases[] = {
        // Counts 0 and 1 from the integers, one real 0: the fourth field of
        // the integer line is left.
        {"count line dropped", replaced(job, " 77 110\n", ""),
         "Lesefehler: 1. Stab (Stab 1): Felder \x81" "brig. Abschnitt BEAMBEM_PROPS, Zeile 32: \"0\" steht hinter den "
         "Werten des Abschnitts.\n",
         "\n#NO -5002  1 0 0\n"},
        // The copy gives the counts 1 and 0 and the integer 0; its design
        // kind is left.
        {"member line doubled", replaced(job, member, member + member),
         "Lesefehler: 1. Stab (Stab 1): Felder \x81" "brig. Abschnitt BEAMBEM_PROPS, Zeile 32: \"2\" steht hinter den "
         "Werten des Abschnitts.\n",
         "\n#NO -5002  1 0 0\n"},
        // Member 77 with the fields 110 1 0 and the length 0.
        {"member line behind its counts", replaced(job, member + " 77 110\n", " 77 110\n" + member),
         "Lesefehler: 1. Stab (Stab 77): L\x84nge 0 ist in einfacher Genauigkeit nicht gr\x94\xE1" "er als 0. "
         "Abschnitt BEAMBEM_PROPS, Zeile 32.\n",
         "\n#NO -5002  77 110 1\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(run("TANK", c.input), 3) << read_file(dir / "out.txt");
        EXPECT_EQ(read_file(dir / "TANK.RTI"), kAborted);
        const std::string erf = read_file(dir / "TANK.ERF");
        EXPECT_EQ(erf, std::string("#NO 5001\n#TX\n") + c.message);
        EXPECT_EQ(read_file(dir / "TANKnw.erf"), c.protocol);
        EXPECT_FALSE(fs::exists(dir / "TANKsyst.rvw"));
        EXPECT_FALSE(fs::exists(dir / "TANKBEMS.RVW"));
    }
}

// The scratch file temp.xtr of a check designed point by point cannot be
// made (a folder of its name that holds a file): the check's results and
// the batch summary BEMS.RVW are lost, so the run stops with 5104 naming the
// file and the reason, "STAT 3".
TEST_F(LostResults, UnwritableScratchFileOfThePointwiseDesignStopsTheRun)
{
    for (const char* example : {"tankcheck", "tankrc"}) {
        SCOPED_TRACE(example);
        const std::string input = sample(example, "TANKXXNX.EIN");
        ASSERT_EQ(run("TANK", input), 0) << read_file(dir / "out.txt");
        ASSERT_EQ(read_file(dir / "TANK.RTI"), kDone);
        ASSERT_TRUE(fs::exists(dir / "TANKtemp.xtr")) << "the sample is designed point by point";
        for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
        write_file(dir / "TANKXXNX.EIN", input);
        fs::create_directory(dir / "TANKtemp.xtr");
        write_file(dir / "TANKtemp.xtr" / "x", "x");
        EXPECT_EQ(run_in(dir, NOXA_EXE, {"TANK"}), 3) << read_file(dir / "out.txt");
        EXPECT_EQ(read_file(dir / "TANK.RTI"), kAborted);
        const std::string erf = read_file(dir / "TANK.ERF");
        // The record, then its reason, which standard error repeats.
        EXPECT_NE(erf.find("#NO 5104         0\n#TX\nNACHW ---> Datei nicht beschreibbar: TANKtemp.xtr (Is a "
                           "directory)\n"),
                  std::string::npos)
            << erf;
        EXPECT_NE(read_file(dir / "out.txt")
                      .find("noxa: Abbruch wegen Fehler 5104: NACHW ---> Datei nicht beschreibbar: TANKtemp.xtr (Is "
                            "a directory)\n"),
                  std::string::npos)
            << read_file(dir / "out.txt");
        EXPECT_FALSE(fs::exists(dir / "TANKBEMS.RVW"));
        EXPECT_EQ(read_file(dir / "TANKtemp.xtr" / "x"), "x");
    }
}

// A load collective whose every line names a negative load case: the lines
// are passed over, and the empty collective would show check values 0 as
// if designed. examples/tankcheck (check 1: one extremization, then the
// collective 1 of load cases 1 and 2) with both lines negative: a warning
// naming check and collective, "STAT 2", no table of the collective; the
// extremization's table is the one of the sample.
TEST_F(LostResults, EmptyLoadCollectiveIsWarnedAboutAndNotDesigned)
{
    const std::string job = sample("tankcheck", "TANKXXNX.EIN");
    ASSERT_EQ(run("TANK", job), 0) << read_file(dir / "out.txt");
    const auto reference = files_of(dir);
    const std::string empty = replaced(job, " 1 1.35 1.35\n 2 1.35 1.35\n", " -1 1.35 1.35\n -2 1.35 1.35\n");
    EXPECT_EQ(run("TANK", empty), 0) << read_file(dir / "out.txt");
    EXPECT_EQ(read_file(dir / "TANK.RTI"), kDesignWarned);
    // Each line passed over is said (5030); then the text naming the annex
    // of the EN 1992 check, and behind it the collective left empty.
    const std::string protocol = read_file(dir / "TANKnw.erf");
    for (const char* line : {"1. Zeile \"-1 1.35 1.35\": die Nummer -1 ist negativ",
                             "2. Zeile \"-2 1.35 1.35\": die Nummer -2 ist negativ"})
        EXPECT_NE(protocol.find(std::string("#NO -5030  Nachweis 1: Lastkollektiv 1 (Beide Lastf\x84lle), ") + line),
                  std::string::npos)
            << protocol;
    const size_t annex = protocol.find("\n#TX\nNationaler Anhang \"Deutschland\" (Datei ");
    ASSERT_NE(annex, std::string::npos) << protocol;
    EXPECT_EQ(protocol.substr(protocol.find("\n\n#TX\n", annex) + 1),
              "\n#TX\nNachweis 1: Lastkollektiv 1 hat keine Zeile (Zeilen mit negativer Lastfallnummer werden "
              "\x81" "bergangen): es wird nicht bemessen und erh\x84lt keine Ergebniszeilen.\n");
    const auto files = files_of(dir);
    auto text_of = [](const std::vector<std::pair<std::string, std::string>>& set, const std::string& name) {
        for (const auto& [n, t] : set)
            if (n == name) return t;
        return std::string("<missing>");
    };
    // The sample's tables: A000 the index, X000 the extremization, N000 the
    // collective, T000 the summary.
    ASSERT_NE(text_of(reference, "TANKN000.RVW"), "<missing>");
    EXPECT_EQ(text_of(files, "TANKN000.RVW"), "<missing>");
    EXPECT_EQ(text_of(files, "TANKX000.RVW"), text_of(reference, "TANKX000.RVW"));
    // The system and the load cases are untouched.
    for (const char* name : {"TANKsyst.rvw", "TANKL001.rvw", "TANKsyst.xtr", "TANKlast.xtr"})
        EXPECT_EQ(text_of(files, name), text_of(reference, name)) << name;
}

}  // namespace
