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
#include <string>

#ifndef NOXA_EXE
#error "NOXA_EXE must name the built program"
#endif

using frametest::read_file;
using frametest::write_file;
namespace fs = std::filesystem;
using tankjob::kAborted;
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
         "Lesefehler in Block SYST, Zeile 16: Feld \"20\" steht hinter der Endmarke der Liste (die Endzeile hält "
         "nur ihren negativen ersten Wert, \" -1\"; eine Zeile mit Werten steht vor ihr): \" -1 20 0.05 0.0 0.0\""},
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

// The end line of a list holds its end mark alone: a value behind it (a
// load, a node, a support written on the end line) would be dropped with
// the line, so each list of the analysis part stops with 1509 naming the
// block, the line, the first field behind the mark and the line's text.
TEST_F(UnreadLines, FieldsOnTheEndLineOfAListStopTheRun)
{
    const std::string mark = "\" steht hinter der Endmarke der Liste (die Endzeile hält nur ihren negativen ersten "
                             "Wert, \" -1\"; eine Zeile mit Werten steht vor ihr): \"";
    const Case cases[] = {
        {"KOOR -1 -1", " 2  6.0  5.0  0.0  0.0\n -1\n", " 2  6.0  5.0  0.0  0.0\n -1 -1\n", 8,
         "Lesefehler in Block KOOR, Zeile 8: Feld \"-1" + mark + " -1 -1\""},
        {"KOOR node on the end line", " 2  6.0  5.0  0.0  0.0\n -1\n", " -1  6.0  5.0  0.0  0.0\n", 7,
         "Lesefehler in Block KOOR, Zeile 7: Feld \"6.0" + mark + " -1  6.0  5.0  0.0  0.0\""},
        {"FEST -1 1", " -1.0\n -1\n", " -1.0\n -1 1\n", 11, "Lesefehler in Block FEST, Zeile 11: Feld \"1" + mark + " -1 1\""},
        {"SYST -1 0", " 0.25 0.0 0.0\n -1\n", " 0.25 0.0 0.0\n -1 0\n", 20,
         "Lesefehler in Block SYST, Zeile 20: Feld \"0" + mark + " -1 0\""},
        {"ABSC -1 1", "0.0 L\n -1\n", "0.0 L\n -1 1\n", 23, "Lesefehler in Block ABSC, Zeile 23: Feld \"1" + mark + " -1 1\""},
        {"KNOT -1 1", "SCHLUSS", "KNOT\n 2 1 0.0 -50.0 0.0 0.0\n -1 1\nSCHLUSS", 26,
         "Lesefehler in Block KNOT, Zeile 26: Feld \"1" + mark + " -1 1\""},
        {"STUE -1 1 0.01", "SCHLUSS", "STUE\n 1 1 -0.01 0.0 0.0 0.0\n -1 1 0.01\nSCHLUSS", 26,
         "Lesefehler in Block STUE, Zeile 26: Feld \"1" + mark + " -1 1 0.01\""},
    };
    for (const Case &c : cases)
        expect_stop(c);
    // A remark behind "/" is no field.
    fs::remove("TANK.ERF");
    write_file("TANKXXNX.EIN", tank_with("0.0 L\n -1\n", "0.0 L\n -1 / Ende\n"));
    EXPECT_EQ(run(), 0) << read_file("TANK.ERF");
    EXPECT_EQ(read_file("TANK.RTI"), tankjob::kDone);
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
    EXPECT_NE(erf.find("#NO   1509     23\n#TX\nLesefehler in Block ABSC, Zeile 23: Feld \"2\" steht hinter der "
                       "Endmarke der Liste (die Endzeile hält nur ihren negativen ersten Wert, \" -1\"; eine Zeile mit "
                       "Werten steht vor ihr): \" -1 2 4  0.0 10.0 3.0 0.0 L\"\n"),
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
