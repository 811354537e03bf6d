// End to end: every line of the analysis part is taken by a reader, and
// every field of a line by its format. The sample tank with one line changed
// (a block key misspelt, a shell or division line behind the data of SYST, a
// value more on a line, a direction that is no capital letter, the line
// SCHLUSS lost) stops with the read error 1509 naming the line; none ends
// STAT 1 with the line's data lost.
#include "frame_testutil.h"
#include "tankjob.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

#ifndef NOXA_EXE
#error "NOXA_EXE must name the built program"
#endif

using frametest::read_file;
using frametest::write_file;
namespace fs = std::filesystem;
using tankjob::kAborted;
using tankjob::kDone;
using tankjob::tank;
using tankjob::tank_with;

namespace {

struct Case {
    const char *name;
    std::string from, to; // the change to the tank (lines 1 to 24 up to SCHLUSS)
    int line;             // the line the error names
    std::string text;     // its "#TX" text
};

class UnreadLines : public frametest::ScratchDir {
protected:
    int run() { return frametest::run_in(dir, NOXA_EXE, {"TANK"}); }
    // The changed tank stops with 1509, the line and the text in .ERF.
    void expect_stop(const Case &c)
    {
        SCOPED_TRACE(c.name);
        fs::remove("TANK.ERF");
        fs::remove("TANK.RTI");
        write_file("TANKXXNX.EIN", tank_with(c.from, c.to));
        EXPECT_EQ(run(), 3);
        EXPECT_EQ(read_file("TANK.RTI"), kAborted);
        const std::string erf = read_file("TANK.ERF");
        EXPECT_NE(erf.find("#NO   1509" + tankjob::i7(c.line) + "\n#TX\n" + c.text + "\n"), std::string::npos) << erf;
    }
};

// The reason of 1509 for a field behind the end mark of a list, and of ABSC.
const std::string kBehindEndMark = " steht hinter der Endmarke der Liste (hinter ihrem negativen ersten Wert, \" -1\", "
                                   "hält die Endzeile nur Nullen, die den Satz der Zeile auffüllen; eine Zeile mit "
                                   "Werten steht vor ihr)";
const std::string kBehindEndMarkAbsc = " steht hinter der Endmarke der Liste (hinter ihrem negativen ersten Wert, "
                                       "\" -1\", hält die Endzeile nur Nullen und den Großbuchstaben der Richtung, "
                                       "die den Satz der Zeile auffüllen; eine Zeile mit Werten steht vor ihr)";

const std::string kKnown = "ist kein bekannter Block (bekannt: ALLG, KOOR, FEST, SYST, ABSC, KNOT, STUE, AUFT, SLBE; "
                           "der Schlüssel in Großbuchstaben ab Spalte 1); ";

TEST_F(UnreadLines, LinesAndFieldsNoReaderTakesStopTheRun)
{
    const std::string syst_end = ": kein Leser nimmt die Zeile, sie steht hinter den Daten des Blocks (ALLG zählt 1 "
                                 "Schalen; die Teilung einer Schale endet mit der Zeile negativer Art); ";
    const Case cases[] = {
        // A block key misspelt before SCHLUSS: its loads would be lost.
        {"node loads under KNTO", "SCHLUSS", "KNTO\n 2 1 0.0 -50.0 0.0 0.0\n -1\nSCHLUSS", 24,
         "Lesefehler: Zeile 24 \"KNTO\" " + kKnown + "die Zeilen 24 bis 26 werden nicht gelesen."},
        {"settlements under STEU", "SCHLUSS", "STEU\n 1 1 -0.01 0.0 0.0 0.0\n -1\nSCHLUSS", 24,
         "Lesefehler: Zeile 24 \"STEU\" " + kKnown + "die Zeilen 24 bis 26 werden nicht gelesen."},
        // SYST behind its counted shells and behind a shell's end line.
        {"a second shell ALLG does not count", " -1\nABSC", " -1\n 2 'Dach'\n 2 1 0.2 0.2 0 0 0 0 0\n 0.2 3.0E7\n -1\nABSC",
         21, "Lesefehler in Block SYST, Zeile 21 \" 2 'Dach'\"" + syst_end + "die Zeilen 21 bis 24 werden nicht gelesen."},
        {"a division line behind the end line", " -1\nABSC", " -1\n 0 4 0.25 0.0 0.0\nABSC", 21,
         "Lesefehler in Block SYST, Zeile 21 \" 0 4 0.25 0.0 0.0\"" + syst_end + "die Zeile wird nicht gelesen."},
        {"text behind the end of SYST", " -1\nABSC", " -1\n Ende der Schalen\nABSC", 21,
         "Lesefehler in Block SYST, Zeile 21 \" Ende der Schalen\"" + syst_end + "die Zeile wird nicht gelesen."},
        // A negative kind in the first division line ends the list: the 6 m
        // wall would be one element.
        {"negative kind in the first division line", " 0 20 0.05 0.0 0.0", " -1 20 0.05 0.0 0.0", 16,
         "Lesefehler in Block SYST, Zeile 16: Feld \"20\"" + kBehindEndMark + ": \" -1 20 0.05 0.0 0.0\""},
        // A negative kind alone ends the division early: the lines behind it
        // are read by no reader.
        {"negative kind alone in the first division line", " 0 20 0.05 0.0 0.0", " -1", 17,
         "Lesefehler in Block SYST, Zeile 17 \" 0 10 0.10 0.0 0.0\"" + syst_end +
             "die Zeilen 17 bis 20 werden nicht gelesen."},
        // Text before the first block.
        {"a line before the first block", "AUFT\n", " 7\nAUFT\n", 1,
         "Lesefehler: Zeile 1 \" 7\" steht in keinem Block; die Zeile wird nicht gelesen."},
        // SCHLUSS lost: the analysis reader would search the design part.
        {"SCHLUSS cut", "SCHLUSS \n", "SCHL\n", 24,
         "Lesefehler: Zeile 24 \"SCHL\" " + kKnown + "die Zeile wird nicht gelesen."},
        {"SCHLUSS deleted", "SCHLUSS \n", "", 24,
         "Lesefehler: Zeile 24 \"PROG-ID\": vor dem ersten Abschnitt der Bemessung fehlt die Zeile SCHLUSS, die die "
         "Blöcke der Berechnung abschließt."},
    };
    for (const Case &c : cases)
        expect_stop(c);
}

// A value where the line's format has none would be dropped; a direction of
// ABSC that is no capital letter would make a global load local.
TEST_F(UnreadLines, FieldsBehindTheLastValueAndBadDirectionsStopTheRun)
{
    const std::string behind = "\" steht hinter dem letzten Wert der Zeile: \"";
    const Case cases[] = {
        {"a 4th value on ALLG", " 0 1 2\n", " 0 1 2 2\n", 4,
         "Lesefehler in Block ALLG, Zeile 4: \"2" + behind + " 0 1 2 2\""},
        {"a 6th value on KOOR", " 1  0.0  5.0  0.0  0.0\n", " 1  0.0  5.0  0.0  0.0  1.0\n", 6,
         "Lesefehler in Block KOOR, Zeile 6: \"1.0" + behind + " 1  0.0  5.0  0.0  0.0  1.0\""},
        {"a 5th value on FEST", " 1  -1.0  -1.0  -1.0\n", " 1  -1.0  -1.0  -1.0 -1.0\n", 10,
         "Lesefehler in Block FEST, Zeile 10: \"-1.0" + behind + " 1  -1.0  -1.0  -1.0 -1.0\""},
        {"a 10th value on the shell line", " 0.0 0.0  0.0 0.0\n", " 0.0 0.0  0.0 0.0 5.0\n", 14,
         "Lesefehler in Block SYST, Zeile 14: \"5.0" + behind + " 1 2  0.30 0.30  0.0  0.0 0.0  0.0 0.0 5.0\""},
        {"a 3rd value on the material line", " 0.2  3.0E7\n", " 0.2  3.0E7 25.0\n", 15,
         "Lesefehler in Block SYST, Zeile 15: \"25.0" + behind + " 0.2  3.0E7 25.0\""},
        {"a name in two words", " 1 'Behälterwand'\n", " 1 Behälter wand\n", 13,
         "Lesefehler in Block SYST, Zeile 13: \"wand" + behind + " 1 Behälter wand\""},
        {"a 6th value on a division line", " 0 20 0.05 0.0 0.0\n", " 0 20 0.05 0.0 0.0 0.0\n", 16,
         "Lesefehler in Block SYST, Zeile 16: \"0.0" + behind + " 0 20 0.05 0.0 0.0 0.0\""},
        {"a value repeated once too often", " 0 20 0.05 0.0 0.0\n", " 0 20 0.05 3*0.0\n", 16,
         "Lesefehler in Block SYST, Zeile 16: \"0.0" + behind + " 0 20 0.05 3*0.0\""},
        {"a field behind the direction", "0.0 L\n", "0.0 L G\n", 22,
         "Lesefehler in Block ABSC, Zeile 22: \"G" + behind + " 1 1 4  0.0 10.0 6.0 0.0 L G\""},
        // A division line cut to its kind would repeat the line before.
        {"a division line without n and a", " 0 10 0.10 0.0 0.0\n", " 0\n", 17,
         "Lesefehler in Block SYST, Zeile 17: die Teilungszeile gibt nicht Art, Anzahl und Länge (kind n a): \" 0\""},
        // A number too many: the letter becomes a field behind the values.
        {"a number too many before the direction", "0.0 L\n", "0.0 0.0 L\n", 22,
         "Lesefehler in Block ABSC, Zeile 22: \"L" + behind + " 1 1 4  0.0 10.0 6.0 0.0 0.0 L\""},
        {"a lower-case direction", "0.0 L\n", "0.0 g\n", 22,
         "Lesefehler in Block ABSC, Zeile 22: Richtung \"g\" ist kein Großbuchstabe (L, G oder S): \" 1 1 4  0.0 "
         "10.0 6.0 0.0 g\""},
        {"a digit as the direction", "0.0 L\n", "0.0 0\n", 22,
         "Lesefehler in Block ABSC, Zeile 22: Richtung \"0\" ist kein Großbuchstabe (L, G oder S): \" 1 1 4  0.0 "
         "10.0 6.0 0.0 0\""},
        {"a word as the direction", "0.0 L\n", "0.0 Global\n", 22,
         "Lesefehler in Block ABSC, Zeile 22: Richtung \"Global\" ist kein Großbuchstabe (L, G oder S): \" 1 1 4  "
         "0.0 10.0 6.0 0.0 Global\""},
        // A lone or empty quote is no letter (it must not keep the letter of
        // the line before).
        {"a lone apostrophe as the direction", "0.0 L\n", "0.0 '\n", 22,
         "Lesefehler in Block ABSC, Zeile 22: Richtung \"'\" ist kein Großbuchstabe (L, G oder S): \" 1 1 4  0.0 "
         "10.0 6.0 0.0 '\""},
        {"an empty quote as the direction", "0.0 L\n", "0.0 ''\n", 22,
         "Lesefehler in Block ABSC, Zeile 22: Richtung \"''\" ist kein Großbuchstabe (L, G oder S): \" 1 1 4  0.0 "
         "10.0 6.0 0.0 ''\""},
    };
    for (const Case &c : cases)
        expect_stop(c);
}

// A real with the exponent's letter left out behind its sign reads as
// list-directed input reads it: the modulus "3.0+7" is 3.0e7, and the tank
// gives the results of "3.0E7" byte for byte (not those of E = 10).
TEST_F(UnreadLines, ExponentWithoutItsLetterReadsAsAPowerOfTen)
{
    write_file("TANKXXNX.EIN", tankjob::tank());
    ASSERT_EQ(run(), 0) << read_file("TANK.ERF");
    EXPECT_EQ(read_file("TANK.RTI"), tankjob::kDone);
    const std::string plain = read_file("TANKklst.xtr");
    write_file("TANKXXNX.EIN", tank_with(" 0.2  3.0E7\n", " 0.2  3.0+7\n"));
    ASSERT_EQ(run(), 0) << read_file("TANK.ERF");
    EXPECT_EQ(read_file("TANK.RTI"), tankjob::kDone);
    EXPECT_FALSE(plain.empty());
    EXPECT_EQ(read_file("TANKklst.xtr"), plain);
}

// The end line of a list holds its end mark and, behind it, at most zeros
// (and in ABSC the direction letter) that pad it to a full record: a value
// behind the mark (a load, a node, a support written on the end line) would
// be dropped with the line, so each list of the analysis part stops with
// 1509 naming the block, the line, the first such field and the line's text;
// so does text that is no number and no direction, and padding longer than
// the record is a value behind the line's last one.
TEST_F(UnreadLines, FieldsOnTheEndLineOfAListStopTheRun)
{
    const std::string mark = "\"" + kBehindEndMark + ": \"", absc = "\"" + kBehindEndMarkAbsc + ": \"";
    const std::string knot = "SCHLUSS", knot_with = "KNOT\n 2 1 0.0 -50.0 0.0 0.0\n";
    const Case cases[] = {
        {"KOOR -1 -1", " 2  6.0  5.0  0.0  0.0\n -1\n", " 2  6.0  5.0  0.0  0.0\n -1 -1\n", 8,
         "Lesefehler in Block KOOR, Zeile 8: Feld \"-1" + mark + " -1 -1\""},
        {"KOOR node on the end line", " 2  6.0  5.0  0.0  0.0\n -1\n", " -1  6.0  5.0  0.0  0.0\n", 7,
         "Lesefehler in Block KOOR, Zeile 7: Feld \"6.0" + mark + " -1  6.0  5.0  0.0  0.0\""},
        {"KOOR a sixth field of zeros", " 2  6.0  5.0  0.0  0.0\n -1\n", " 2  6.0  5.0  0.0  0.0\n -1 0.0 0.0 0.0 0.0 0.0\n",
         8, "Lesefehler in Block KOOR, Zeile 8: \"0.0\" steht hinter dem letzten Wert der Zeile: \" -1 0.0 0.0 0.0 0.0 0.0\""},
        {"FEST -1 1", " -1.0\n -1\n", " -1.0\n -1 1\n", 11, "Lesefehler in Block FEST, Zeile 11: Feld \"1" + mark + " -1 1\""},
        {"SYST a count on the end line", " 0.25 0.0 0.0\n -1\n", " 0.25 0.0 0.0\n -1 4\n", 20,
         "Lesefehler in Block SYST, Zeile 20: Feld \"4" + mark + " -1 4\""},
        {"SYST c behind zeros", " 0.25 0.0 0.0\n -1\n", " 0.25 0.0 0.0\n -1 0 0.0 0.0 0.1\n", 20,
         "Lesefehler in Block SYST, Zeile 20: Feld \"0.1" + mark + " -1 0 0.0 0.0 0.1\""},
        {"ABSC -1 1", "0.0 L\n -1\n", "0.0 L\n -1 1\n", 23, "Lesefehler in Block ABSC, Zeile 23: Feld \"1" + absc + " -1 1\""},
        {"ABSC a lower-case direction", "0.0 L\n -1\n", "0.0 L\n -1 0 0 0.0 0.0 0.0 0.0 l\n", 23,
         "Lesefehler in Block ABSC, Zeile 23: Feld \"l" + absc + " -1 0 0 0.0 0.0 0.0 0.0 l\""},
        {"ABSC a word as the direction", "0.0 L\n -1\n", "0.0 L\n -1 0 0 0.0 0.0 0.0 0.0 Lokal\n", 23,
         "Lesefehler in Block ABSC, Zeile 23: Feld \"Lokal" + absc + " -1 0 0 0.0 0.0 0.0 0.0 Lokal\""},
        {"ABSC a letter where a number stands", "0.0 L\n -1\n", "0.0 L\n -1 L\n", 23,
         "Lesefehler in Block ABSC, Zeile 23: Feld \"L" + absc + " -1 L\""},
        {"ABSC a field behind the direction", "0.0 L\n -1\n", "0.0 L\n -1 0 0 0.0 0.0 0.0 0.0 L 0\n", 23,
         "Lesefehler in Block ABSC, Zeile 23: \"0\" steht hinter dem letzten Wert der Zeile: \" -1 0 0 0.0 0.0 0.0 0.0 L "
         "0\""},
        {"KNOT -1 1", knot, knot_with + " -1 1\nSCHLUSS", 26, "Lesefehler in Block KNOT, Zeile 26: Feld \"1" + mark + " -1 1\""},
        {"KNOT a word", knot, knot_with + " -1 Ende\nSCHLUSS", 26,
         "Lesefehler in Block KNOT, Zeile 26: Feld \"Ende" + mark + " -1 Ende\""},
        {"STUE -1 1 0.01", knot, "STUE\n 1 1 -0.01 0.0 0.0 0.0\n -1 1 0.01\nSCHLUSS", 26,
         "Lesefehler in Block STUE, Zeile 26: Feld \"1" + mark + " -1 1 0.01\""},
    };
    for (const Case &c : cases)
        expect_stop(c);
}

// The outputs of a run: every file the run left in its folder but the input.
std::map<std::string, std::string> outputs(const fs::path &folder, const std::string &input)
{
    std::map<std::string, std::string> out;
    for (const auto &e : fs::directory_iterator(folder))
        if (e.is_regular_file() && e.path().filename() != input)
            out[e.path().filename().string()] = read_file(e.path());
    return out;
}

// Runs `job` (prefix TANK) in the subfolder `name` of the scratch folder;
// its outputs.
std::map<std::string, std::string> run_job(const fs::path &dir, const std::string &name, const std::string &job)
{
    const fs::path folder = dir / name;
    fs::create_directory(folder);
    write_file(folder / "TANKXXNX.EIN", job);
    frametest::run_in(folder, NOXA_EXE, {"TANK"});
    return outputs(folder, "TANKXXNX.EIN");
}

// `job` with the end line of the list that follows the key line `key` (the
// first line " -1" behind it) written as `end`.
std::string with_end_line(const std::string &job, const std::string &key, const std::string &end)
{
    const size_t at = job.find(" -1\n", job.find("\n" + key + "\n"));
    EXPECT_NE(at, std::string::npos) << key;
    std::string s = job;
    if (at != std::string::npos)
        s.replace(at, 4, end + "\n");
    return s;
}

// Written as a full record of zeros, every end line of examples/tankcheck
// (nodes, supports, the divisions of its wall, its loads) is read as " -1"
// alone: every output of the run is that of the sample, byte for byte.
TEST_F(UnreadLines, EndLinesPaddedToAFullRecordGiveTheSamplesOutputs)
{
    const std::string sample = read_file(fs::path(NOXA_SOURCE_DIR) / "examples" / "tankcheck" / "TANKXXNX.EIN");
    std::string padded = with_end_line(sample, "KOOR", " -1 0.0 0.0 0.0 0.0");
    padded = with_end_line(padded, "FEST", " -1 0.0 0.0 0.0");
    padded = with_end_line(padded, "SYST", " -1 0 0.0 0.0 0.0");
    padded = with_end_line(padded, "ABSC", " -1 0 0 0.0 0.0 0.0 0.0 L");
    ASSERT_EQ(padded.find("\n -1\n"), std::string::npos) << padded;
    const auto expected = run_job(dir, "sample", sample);
    EXPECT_EQ(expected.at("TANK.RTI"), kDone);
    EXPECT_EQ(run_job(dir, "padded", padded), expected);
}

// Padding in every spelling of 0 (a real in a whole-number field too), a
// direction letter in its place, fields left out, null values and a remark:
// each list's end line so written gives the outputs of " -1" alone, in a
// job with every list (the tank with a node load and a settlement).
TEST_F(UnreadLines, PaddedEndLinesOfEveryListReadAsTheEndMarkAlone)
{
    const std::string job =
        tank_with("SCHLUSS", "KNOT\n 2 1 0.0 -50.0 0.0 0.0\n -1\nSTUE\n 1 1 -0.01 0.0 0.0 0.0\n -1\nSCHLUSS");
    const auto expected = run_job(dir, "plain", job);
    ASSERT_EQ(expected.count("TANK.RTI"), 1u);
    EXPECT_EQ(expected.at("TANK.RTI").substr(0, 7), "STAT 1\n") << expected.at("TANK.RTI");
    const struct {
        const char *key, *end;
    } cases[] = {
        {"KOOR", " -1 0.0 0.0 0.0 0.0"},
        {"KOOR", " -1 -0.0 0e0 0.00 0E+00"},
        {"KOOR", " -10 0 0"},
        {"FEST", " -1 0.0 0.0 0.0"},
        {"FEST", " -1 3*0.0"},
        {"SYST", " -1 0 0.0 0.0 0.0"},
        {"SYST", " -1 0.0 0.0 / Ende der Teilung"},
        {"ABSC", " -1 0 0 0.0 0.0 0.0 0.0 L"},
        {"ABSC", " -1 0 0 0 0 0 0 G"},
        {"ABSC", " -1, 0, 0, 0.0, 0.0,, 0.0, S"},
        {"ABSC", " -1 0 0 0.0 0.0 0.0 0.0"},
        {"ABSC", " -1 / Ende"},
        {"KNOT", " -1 0 0.0 0.0 0.0 0.0"},
        {"STUE", " -1 0 0.0 0.0 0.0 0.0"},
    };
    int k = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.key) + ": \"" + c.end + "\"");
        EXPECT_EQ(run_job(dir, "padded" + std::to_string(++k), with_end_line(job, c.key, c.end)), expected);
    }
}

// The water of load case 2 of examples/tankcheck written as the end line of
// ABSC (" -1 2 4 ..." without a separate " -1") would be lost: the base
// moment of load case 2 would be that of its 5 kN/m2 alone (p/(2 beta^2) =
// 2.21 kNm/m with beta = 1.064 1/m), not 11.1 kNm/m with the 3 m of water.
TEST_F(UnreadLines, ALoadWrittenAsTheEndLineStopsTheRun)
{
    std::string job = read_file(fs::path(NOXA_SOURCE_DIR) / "examples" / "tankcheck" / "TANKXXNX.EIN");
    const std::string from = " 1 2 4  0.0 10.0 3.0 0.0 L\n -1\n";
    const size_t at = job.find(from);
    ASSERT_NE(at, std::string::npos);
    job.replace(at, from.size(), " -1 2 4  0.0 10.0 3.0 0.0 L\n");
    write_file("TANKXXNX.EIN", job);
    EXPECT_EQ(run(), 3);
    EXPECT_EQ(read_file("TANK.RTI"), kAborted);
    const std::string erf = read_file("TANK.ERF");
    EXPECT_NE(erf.find("#NO   1509     23\n#TX\nLesefehler in Block ABSC, Zeile 23: Feld \"2\"" + kBehindEndMarkAbsc +
                       ": \" -1 2 4  0.0 10.0 3.0 0.0 L\"\n"),
              std::string::npos)
        << erf;
}

// What the readers take stays as it was: a value left out keeps that of the
// line before, text behind "/" is no value, blank lines and a line "ECHO"
// stand anywhere, a direction left out is that of the line before.
TEST_F(UnreadLines, LinesTheReadersTakeAsBeforeStillPass)
{
    const std::string sample = tank();
    const struct {
        const char *name;
        std::string from, to;
    } cases[] = {
        {"values left out", " 0 10 0.10 0.0 0.0\n", " 0 10 0.10\n"},
        {"text behind a slash", " 0 10 0.10 0.0 0.0\n", " 0 10 0.10 0.0 0.0 / Wandfuss\n"},
        {"blank lines and ECHO", "FEST\n", "\nECHO\n   \nFEST\n"},
        {"the letter G", "0.0 L\n", "0.0 G\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove("TANK.ERF");
        fs::remove("TANK.RTI");
        write_file("TANKXXNX.EIN", tank_with(c.from, c.to));
        EXPECT_EQ(run(), 0) << read_file("TANK.ERF");
        EXPECT_EQ(read_file("TANK.RTI"), tankjob::kDone) << read_file("TANK.ERF");
    }
}

} // namespace
