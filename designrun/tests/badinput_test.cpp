// Bad input of the design sections and of the job around them, run through
// the program on the sample jobs with one mistake each: every mistake stops
// the run (or warns) with its record, names where it stands and what was
// read, and the run status says so.  One table per section.
#include "analysis/tests/frame_testutil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace {

using frametest::read_file;
using frametest::run_in;
namespace fs = std::filesystem;

struct Edit {
    std::string from;
    std::string to;
};

struct Case {
    const char* example;        // folder under examples/
    std::vector<Edit> edits;    // replacements in its input file, in order
    int exit_code;
    const char* status;         // first line of TANK.RTI
    const char* record;         // the error record line that TANK.ERF holds
    std::vector<std::string> names;  // texts the #TX line of TANK.ERF holds (CP850)
};

const char* const kStop = "STAT 3";

class BadInput : public frametest::ScratchDir {
protected:
    // Runs the sample with the edits; false when an edit does not apply.
    bool run(const Case& c)
    {
        std::string job = read_file(fs::path(NOXA_SOURCE_DIR) / "examples" / c.example / "TANKXXNX.EIN");
        for (const Edit& e : c.edits) {
            const size_t at = job.find(e.from);
            if (at == std::string::npos) return false;
            job.replace(at, e.from.size(), e.to);
        }
        for (const char* old : {"TANK.RTI", "TANK.ERF", "TANKnw.erf", "TANKnw.rti", "TANKNWLB.DAD"})
            fs::remove(dir / old);
        frametest::write_file(dir / "TANKXXNX.EIN", job);
        const auto start = std::chrono::steady_clock::now();
        exit_code = run_in(dir, NOXA_EXE, {"TANK"});
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        return true;
    }
    void check(const Case& c)
    {
        SCOPED_TRACE(std::string(c.example) + ": " + c.edits.back().to);
        ASSERT_TRUE(run(c));
        EXPECT_EQ(c.exit_code, exit_code) << read_file(dir / "out.txt");
        EXPECT_EQ(0u, read_file(dir / "TANK.RTI").rfind(std::string(c.status) + "\n", 0)) << read_file(dir / "TANK.RTI");
        const std::string erf = read_file(dir / "TANK.ERF");
        EXPECT_EQ(0u, erf.rfind(std::string(c.record) + "\n#TX\n", 0)) << erf;
        // The same line stands on standard error (UTF-8 there: compared where
        // the text is ASCII).
        const std::string out = read_file(dir / "out.txt");
        for (const std::string& name : c.names) {
            EXPECT_NE(erf.find(name), std::string::npos) << name << " in " << erf;
            const bool ascii = std::all_of(name.begin(), name.end(), [](char ch) { return (unsigned char)ch < 0x80; });
            if (ascii) {
                EXPECT_NE(out.find(name), std::string::npos) << name << " in " << out;
            }
        }
    }
    int exit_code = -1;
    double seconds = 0.0;
};

// The members: every real of a member line and of its parameter block is a
// finite number; the protocol of the design names the member (5002).
TEST_F(BadInput, MemberSection)
{
    const char* const line = " 1 0 0 2  6.0 0.30 0.30  0.0 0.0 0.0 0.0";
    const Case cases[] = {
        {"tankrc", {{line, " 1 0 0 2  6.0 nan 0.30  0.0 0.0 0.0 0.0"}}, 3, kStop, "#NO 5001",
         {"Lesefehler: 1. Stab.", "Abschnitt BEAMBEM_PROPS, Zeile 30", "\"nan\" ist keine endliche Zahl."}},
        {"tankrc", {{" 5 5 5 5 0 3.93", " 5 5 inf 5 0 3.93"}}, 3, kStop, "#NO 5001",
         {"Lesefehler: 1. Stab (Stab 1): Parameterblock.", "Abschnitt BEAMBEM_PROPS, Zeile 33", "\"inf\""}},
        {"tankrc", {{line, " 1 0 0 2  6.0 0.30 0.30  1e309 0.0 0.0 0.0"}}, 3, kStop, "#NO 5001",
         {"Abschnitt BEAMBEM_PROPS", "\"1e309\" ist keine endliche Zahl."}},
    };
    for (const Case& c : cases) {
        check(c);
        EXPECT_EQ("\n#NO -5002  1 0 0\n", read_file(dir / "TANKnw.erf"));
    }
}

TEST_F(BadInput, GroupSection)
{
    const Case cases[] = {
        {"tankrc", {{"GROUPS\n 0\n", "GROUPS\n x\n"}}, 3, kStop, "#NO 5001",
         {"Lesefehler: Anzahl Gruppen. Abschnitt GROUPS, Zeile 35: \"x\" ist keine ganze Zahl."}},
        {"tankrc", {{"GROUPS\n 0\n", "GROUPS\n 1\n 10 1 1 'Wand'\n 7\n"}}, 3, kStop, "#NO 5001",
         {"Fehler: Gruppe 10: Stab 7 existiert nicht. Abschnitt GROUPS, Zeile 37."}},
    };
    for (const Case& c : cases) check(c);
}

TEST_F(BadInput, DesignPointSection)
{
    const Case cases[] = {
        {"tankrc", {{" 1 0.0\n 1 3.0\n", " 1 x\n 1 3.0\n"}}, 3, kStop, "#NO 5001",
         {"Lesefehler: 1. Nachweispunkt der Art 2. Abschnitt NACHWEISPUNKTE, Zeile 39: \"x\" ist keine Zahl."}},
        {"tankrc", {{" 1 0.0\n 1 3.0\n", " 1 0.0\n 1 -nan\n"}}, 3, kStop, "#NO 5001",
         {"Lesefehler: 2. Nachweispunkt der Art 2.", "\"-nan\" ist keine endliche Zahl."}},
    };
    for (const Case& c : cases) check(c);
}

// The checks: a load-collective factor or a partial factor that is not a
// finite number, an unknown check type.
TEST_F(BadInput, CheckSection)
{
    std::vector<Case> cases;
    for (const char* value : {"nan", "inf", "1e309"})
        cases.push_back({"tankcheck",
                         {{" 1 1.35 1.35\n", std::string(" 1 ") + value + " 1.35\n"}},
                         3,
                         kStop,
                         "#NO 5001",
                         {"Lesefehler: Nachweis 1: Lastkollektiv 1. Abschnitt #NACHWEISE, Zeile 59: \"" +
                          std::string(value) + "\" ist keine endliche Zahl."}});
    cases.push_back({"tankrc",
                     {{" 0.0 0.0 1.5 1.15 1.3", " 0.0 0.0 nan 1.15 1.3"}},
                     3,
                     kStop,
                     "#NO 5001",
                     {"Lesefehler: Nachweis 1: Nachweisparameter. Abschnitt #NACHWEISE, Zeile 52: \"nan\""}});
    // A check type is a whole number from 1 on (one the run does not design
    // gives load combinations only); anything else names the check's line.
    for (const char* type : {"0", "-4"})
        cases.push_back({"tankrc",
                         {{" 31 0 1 1 'Biegung", std::string(" ") + type + " 0 1 1 'Biegung"}},
                         3,
                         kStop,
                         "#NO 5001",
                         {std::string("Lesefehler: Nachweis 1: Nachweistyp ") + type +
                          " ist keine ganze Zahl ab 1. Abschnitt #NACHWEISE, Zeile 51."}});
    cases.push_back({"tankrc",
                     {{" 31 0 1 1 'Biegung", " 4.5 0 1 1 'Biegung"}},
                     3,
                     kStop,
                     "#NO 5001",
                     {"Lesefehler: Nachweis 1: Nachweistyp. Abschnitt #NACHWEISE, Zeile 51: \"4.5\" ist keine ganze Zahl."}});
    for (const Case& c : cases) check(c);
}

// A member whose design data do not serve the check that uses it: named with
// check, member and field once, before any point is designed.
TEST_F(BadInput, MemberDataAgainstTheirCheck)
{
    const auto zeros = [](int n) {
        std::string z;
        for (int k = 0; k < n; ++k)
            z += " 0";
        return z;
    };
    // The member line and parameter block of the wall of examples/tankcheck.
    const std::string job = read_file(fs::path(NOXA_SOURCE_DIR) / "examples/tankcheck/TANKXXNX.EIN");
    const std::string head = "BEAMBEM_PROPS\n 1\n";
    const size_t at = job.find(head), to = job.find("GROUPS\n");
    ASSERT_NE(at, std::string::npos);
    const size_t from = at + head.size();
    ASSERT_LT(from, to);
    const std::string tankcheck_member = job.substr(from, to - from);
    const Case cases[] = {
        // The member block of the DIN 1045-1 sample holds its C30/37 where
        // EN 1992-1-1 does not look: no design with the class index 0; both
        // places named, as for every other field kept at the other family's
        // place only.
        {"tankrc", {{" 31 0 1 1 'Biegung", " 41 0 1 1 'Biegung"}}, 3, kStop, "#NO 5003",
         {"Fehler: Nachweis 1 (Typ 41), Stab 1: Betonklasse an Stelle 37 der ganzen Zahlen ist 0, an Stelle 18 "
          "steht 10 der DIN 1045-1: ein Nachweis der EN 1992-1-1 liest den Wert an Stelle 37."}},
        // No concrete at either place: the own place alone.
        {"tankrc",
         {{" 31 0 1 1 'Biegung", " 41 0 1 1 'Biegung"},
          {" 0 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 10 2", " 0 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 2"}},
         3, kStop, "#NO 5003",
         {"Fehler: Nachweis 1 (Typ 41), Stab 1: keine Betonklasse der EN 1992-1-1 an Stelle 37 der ganzen Zahlen "
          "(Wert 0)."}},
        // Concrete choice 40 of old DIN 1045 lies outside its five classes.
        {"tankrc", {{" 31 0 1 1 'Biegung", " 1 0 1 1 'Biegung"}, {" 0 1 0 0 0 0 0", " 0 1 0 40 0 0 0"}}, 3, kStop,
         "#NO 5003", {"Stab 1: Betonklasse 40 an Stelle 4 der ganzen Zahlen liegt nicht in der Tabelle der DIN 1045"}},
        {"tankrc", {{" 1 0 0 2  6.0 0.30 0.30", " 1 0 0 2  6.0 0.0 0.0"}}, 3, kStop, "#NO 5003",
         {"Fehler: Nachweis 1 (Typ 31), Stab 1: Bemessungsdicke 0 cm."}},
        {"tankrc", {{" 5 5 5 5 0 3.93", " 20 5 20 5 0 3.93"}}, 3, kStop, "#NO 5003",
         {"Stab 1: Achsabst\x84nde 20 + 20 cm (Stellen 1 und 3 der Gleitkommazahlen) lassen bei der Dicke 30 cm "
          "keinen Hebelarm."}},
        // Axis distances typed in m (5 and 6 cm as 0.05 and 0.06): the
        // lever arm would be almost the whole thickness.
        {"tankrc", {{" 5 5 5 5 0 3.93", " 0.05 0.06 0.05 0.06 0 3.93"}}, 3, kStop, "#NO 5003",
         {"Fehler: Nachweis 1 (Typ 31), Stab 1: Achsabstand 1 (Stelle 1 der Gleitkommazahlen) = 0.05 cm ist kleiner "
          "als 1 cm (Achsabst\x84nde in cm).",
          "Achsabstand 1 (Stelle 1 der Gleitkommazahlen) = 0.05 cm ist kleiner als 1 cm (Achsabst"}},
        // Values outside their meaning: a negative base reinforcement, a
        // limit bar diameter of -1e30 mm, a steel stress limit of 1e30 MN/m2.
        {"tankrc", {{" 5 5 5 5 0 3.93", " 5 5 5 5 0 -3.93"}}, 3, kStop, "#NO 5003",
         {"Fehler: Nachweis 1 (Typ 31), Stab 1: Grundbewehrung a_s01o in cm\xFD/m (Stelle 6 der Gleitkommazahlen) = "
          "-3.93 liegt nicht in den erlaubten Werten 0 bis 10000.",
          "Grundbewehrung a_s01o in cm\xFD/m (Stelle 6 der Gleitkommazahlen) = -3.93"}},
        {"tankrc", {{" 18 400 0.15 12 12", " 18 400 0.15 -1e30 12"}}, 3, kStop, "#NO 5003",
         {"Fehler: Nachweis 3 (Typ 32), Stab 1: Grenzdurchmesser d_s1o in mm (Stelle 23 der Gleitkommazahlen) = "
          "-1e+30 liegt nicht in den erlaubten Werten 4 bis 50.",
          "Grenzdurchmesser d_s1o in mm (Stelle 23 der Gleitkommazahlen) = -1e+30 liegt nicht in den erlaubten "}},
        {"tankrc", {{" 18 400 0.15 12 12", " 18 1e30 0.15 12 12"}}, 3, kStop, "#NO 5003",
         {"Fehler: Nachweis 2 (Typ 34), Stab 1: Grenze der Stahlspannung (Stelle 21 der Gleitkommazahlen) = 1e+30 "
          "MN/m\xFD liegt nicht im Bereich \x81" "ber 0 bis 2000 MN/m\xFD.",
          "Grenze der Stahlspannung (Stelle 21 der Gleitkommazahlen) = 1e+30 MN/m"}},
        // A negative cover c_v,D of the shear lever arm (place 99 of DIN
        // 1045-1) would be taken as none, 3 cm.
        {"tankrc", {{" 0.15" + zeros(31), " 0.15" + zeros(19) + " -2" + zeros(11)}}, 3, kStop, "#NO 5003",
         {"Fehler: Nachweis 1 (Typ 31), Stab 1: Betondeckung c_v,D des Hebelarms der Querkraft in cm (Stelle 99 der "
          "Gleitkommazahlen) = -2 liegt nicht in den erlaubten Werten 0, 1 bis 100 (0.03 m sind 3 cm).",
          "Betondeckung c_v,D des Hebelarms der Querkraft in cm (Stelle 99 der Gleitkommazahlen) = -2"}},
        // A steel check needs a member with a steel grade.
        {"tankcheck", {{" 41 1 1 1 '", " 11 1 1 1 '"}}, 3, kStop, "#NO 5003",
         {"Fehler: Nachweis 1 (Typ 11), Stab 1: keine Stahlg\x81te (Bemessungsart 2"}},
        // A reinforced-concrete check needs a member with the block of a
        // shell element: on a member without design data it would design
        // nothing.
        {"tankcheck", {{tankcheck_member, " 1 0 0 0  6.0 0.30 0.30  0.0 0.0 0.0 0.0\n 0 0\n"}}, 3, kStop,
         "#NO 5003",
         {"Fehler: Nachweis 1 (Typ 41), Stab 1: keine Stahlbetondaten (Bemessungsart 0; ein Stahlbetonnachweis "
          "braucht Bemessungsart 2)."}},
    };
    for (const Case& c : cases) {
        check(c);
        EXPECT_FALSE(fs::exists(dir / "TANKNWLB.DAD")) << "a point was designed";
    }
}

// The job around the design sections: a node far outside any shell of
// revolution is refused before anything is built on it; a block key written
// twice is refused; a load case without a load is named, and a job that
// computes no load case at all says so.
TEST_F(BadInput, JobAroundTheDesign)
{
    const Case cases[] = {
        {"tankrc", {{" 1  0.0  5.0  0.0  0.0", " 1  0.0  99999999999  0.0  0.0"}}, 3, kStop, "#NO   1515      1",
         {"Knoten 1: Radius r = 1e+11 m liegt au\xE1" "erhalb jedes physikalischen Bereichs (Betrag h\x94" "chstens "
          "1e+06 m)."}},
        // The load block's key written twice: the reader would take the
        // empty first block, and the load case would get no load.
        {"tank", {{"ABSC\n", "ABSC\nABSC\n"}}, 3, kStop, "#NO 5001",
         {"Fehler: Block ABSC steht zweimal in der Eingabedatei: Zeile 21 \"ABSC\" und Zeile 22 \"ABSC\"; nur der "
          "erste w\x81rde gelesen."}},
        // A load case that no load names (a wrong load-case number).
        {"tank",
         {{" 1 1 4  0.0 10.0 6.0 0.0 L\n", " 1 2 4  0.0 10.0 6.0 0.0 L\n"},
          {" 1 0 1 0 'Wasserdruck voll'\n", " 1 0 1 0 'Wasserdruck voll'\n 2 0 1 0 'Wasserdruck halb'\n"},
          {"LOADCASES\n 1\n", "LOADCASES\n 2\n"}},
         0,
         "STAT 2",
         "#NO  -1513      1      1",
         {"Lastfall 1 'Wasserdruck voll' erh\x84lt keine Last aus ABSC, KNOT oder STUE."}},
        // No load case is computed at all: the load list is empty, or
        // "LOADCASES" names no load case either.
        {"tank", {{" 1 1 4  0.0 10.0 6.0 0.0 L\n", ""}}, 0, "STAT 2", "#NO  -1513      1      1",
         {"\n#NO  -1514      1\n#TX\nDie Berechnung enth\x84lt keinen Lastfall: keiner der Lastf\x84lle von LOADCASES "
          "(Anzahl 1) erh\x84lt eine Last aus ABSC, KNOT oder STUE.\n"}},
        {"tank",
         {{" 1 1 4  0.0 10.0 6.0 0.0 L\n", ""}, {"LOADCASES\n 1\n 1 0 1 0 'Wasserdruck voll'\n", "LOADCASES\n 0\n"}},
         0,
         "STAT 2",
         "#NO  -1514      0",
         {"Die Berechnung enth\x84lt keinen Lastfall: LOADCASES nennt keinen Lastfall."}},
    };
    for (const Case& c : cases) {
        check(c);
        EXPECT_FALSE(fs::exists(dir / "TANKnw.erf"));
    }
    // The refused radius ends at once (it ran the design for many seconds).
    ASSERT_TRUE(run(cases[0]));
    EXPECT_LT(seconds, 5.0);
}

// Input that would keep the run busy for minutes is refused at the read:
// a unit weight of -1e30 kN/m3 (the design step worked 20 s on its
// results), and a division line of 1,000,000 elements, whose element records
// (203 reals each: 1e6 * 203 * 8 B = 1549 MB) exceed the 1000 MB that a
// budget of 2000 MB keeps for them (at most 1048576000 / 1624 = 645674
// elements); it ran 95 s and stopped with 3659.
TEST_F(BadInput, LoadsAndElementCountsBeyondTheBudget)
{
    const std::string job = read_file(fs::path(NOXA_SOURCE_DIR) / "examples" / "tank" / "TANKXXNX.EIN");
    struct Limit {
        Edit edit;
        const char* record;
        std::string text;
    };
    const Limit cases[] = {
        {{" 1 1 4  0.0 10.0 6.0 0.0 L", " 1 1 4  0.0 -1e30 6.0 0.0 L"}, "#NO   1516     22",
         "Block ABSC, Zeile 22: v2 = -1e+30 liegt au\xE1" "erhalb jedes physikalischen Bereichs (Betrag h\x94" "chstens "
         "1e+10): \" 1 1 4  0.0 -1e30 6.0 0.0 L\""},
        {{" 0 20 0.05 0.0 0.0\n 0 10 0.10 0.0 0.0\n 0 10 0.20 0.0 0.0\n 0  8 0.25 0.0 0.0\n", " 0 1000000 1.0 0.0 0.0\n"},
         "#NO 1517   1000000      1549      1000    645674",
         "Die Teilung der Schalen in SYST ergibt 1000000 Elemente; ihre Elements\x84tze brauchen 1549 MB, das "
         "Speicherbudget (ZODUZIR) h\x84lt davon 1000 MB, also h\x94" "chstens 645674 Elemente."},
    };
    for (const Limit& c : cases) {
        SCOPED_TRACE(c.edit.to);
        std::string text = job;
        const size_t at = text.find(c.edit.from);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, c.edit.from.size(), c.edit.to);
        for (const char* old : {"TANK.RTI", "TANK.ERF", "TANKnw.erf"}) fs::remove(dir / old);
        frametest::write_file(dir / "TANKXXNX.EIN", text);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(3, run_in(dir, NOXA_EXE, {"TANK"}, {{"ZODUZIR", "2000"}})) << read_file(dir / "out.txt");
        EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 5.0);
        EXPECT_EQ(0u, read_file(dir / "TANK.RTI").rfind("STAT 3\n", 0)) << read_file(dir / "TANK.RTI");
        EXPECT_EQ(std::string(c.record) + "\n#TX\n" + c.text + "\n", read_file(dir / "TANK.ERF"));
        // Standard error names the stop and its text (UTF-8 there: the
        // ASCII head of the text).
        const std::string number = std::string(c.record).substr(c.record[4] == ' ' ? 6 : 4, 4);
        EXPECT_NE(read_file(dir / "out.txt").find("noxa: Abbruch wegen Fehler " + number + ": " + c.text.substr(0, 40)),
                  std::string::npos)
            << read_file(dir / "out.txt");
        EXPECT_FALSE(fs::exists(dir / "TANKnw.erf"));
    }
}

// The annex a job asks for cannot be read: the package's "Deutschland" is
// not in the folder DATA names, or the job's own annex file lacks the
// section its check needs. The run takes other values than the job names
// (f_cd 20.0 instead of 17.0 MN/m2 for C30/37: alpha_cc 1.0 against 0.85):
// said once in the design protocol and on standard error, and the run ends
// with warnings. Found, the annex is named in the protocol as a text.
TEST_F(BadInput, AnnexNotFoundOrCut)
{
    const std::string source = NOXA_SOURCE_DIR;
    const std::string annex = read_file(fs::path(source) / "examples" / "tankec" / "TANK_EC2.NAD");
    const fs::path empty = dir / "leer";
    fs::create_directories(empty);
    struct AnnexCase {
        const char* example;
        std::string job_annex;   // TANK_EC2.NAD (empty: none)
        std::string data;        // DATA (empty: the package's data folder)
        const char* status;
        std::string protocol;    // the text of TANKnw.erf
        const char* document;    // the annex line of the detail document
    };
    const std::string package = source + "/data";
    const AnnexCase cases[] = {
        {"tankde", "", package, "STAT 1",
         "\n#TX\nNationaler Anhang \"Deutschland\" (Datei " + package +
             "/NAD/Deutschland.NAD) f\x81r die Nachweise nach EN 1992.",
         "Der nationale Anhang \"Deutschland\" wird ber\x81" "cksichtigt."},
        {"tankde", "", empty.string(), "STAT 2",
         "\n#NO -5140  Nationaler Anhang \"Deutschland\" nicht gefunden (gesucht: " + empty.string() +
             "/NAD/Deutschland.NAD); die Nachweise nach EN 1992 rechnen mit den im Eurocode empfohlenen Parametern.",
         "Die im Eurocode empfohlenen Parameter werden ohne nationalen Bezug ber\x81" "cksichtigt."},
        {"tankec", annex, package, "STAT 1",
         "\n#TX\nNationaler Anhang \"EC-Standard\" der Projektdatei TANK_EC2.NAD (Abschnitt #EC2) f\x81r die "
         "Nachweise nach EN 1992.",
         "Die im Eurocode empfohlenen Parameter werden ohne nationalen Bezug ber\x81" "cksichtigt."},
        // Cut at the boundary of "#EC2": the header names the recommended
        // values, the check takes the German ones.
        {"tankec", annex.substr(0, annex.find("\n#EC2") + 1), package, "STAT 2",
         "\n#NO -5140  Nationaler Anhang: Datei TANK_EC2.NAD: der Abschnitt #EC2 fehlt; die Nachweise nach EN 1992 "
         "rechnen mit den Werten des nationalen Anhangs \"Deutschland\".\n\n#TX\nNationaler Anhang \"Deutschland\" "
         "(Datei " + package + "/NAD/Deutschland.NAD) f\x81r die Nachweise nach EN 1992.",
         "Der nationale Anhang \"Deutschland\" wird ber\x81" "cksichtigt."},
    };
    for (const AnnexCase& c : cases) {
        SCOPED_TRACE(std::string(c.example) + " DATA=" + c.data);
        for (const char* old : {"TANK.RTI", "TANK.ERF", "TANKnw.erf", "TANKnw.rti", "TANKNWLB.DAD", "TANK_EC2.NAD"})
            fs::remove(dir / old);
        frametest::write_file(dir / "TANKXXNX.EIN", read_file(fs::path(source) / "examples" / c.example / "TANKXXNX.EIN"));
        if (!c.job_annex.empty()) frametest::write_file(dir / "TANK_EC2.NAD", c.job_annex);
        EXPECT_EQ(0, run_in(dir, NOXA_EXE, {"TANK"}, {{"DATA", c.data}})) << read_file(dir / "out.txt");
        EXPECT_EQ(0u, read_file(dir / "TANK.RTI").rfind(std::string(c.status) + "\n", 0)) << read_file(dir / "TANK.RTI");
        const std::string protocol = read_file(dir / "TANKnw.erf");
        EXPECT_EQ(c.protocol + "\n", protocol);
        // A warning stands on standard error too (its text is ASCII).
        const size_t warning = c.protocol.find("#NO -5140  ");
        if (warning != std::string::npos) {
            const std::string text = c.protocol.substr(warning + 11, c.protocol.find('\n', warning + 1) - warning - 11);
            EXPECT_NE(read_file(dir / "out.txt").find(text), std::string::npos) << read_file(dir / "out.txt");
        }
        EXPECT_NE(read_file(dir / "TANKNWLB.DAD").find(c.document), std::string::npos);
    }
}

// The files a run reads beside the job file, each with one mistake: the
// partial factors of the job (TANK_BOP.EIN, read for a reinforced-concrete
// check), the job's annex file (TANK_EC2.NAD) and the package's annex
// (NAD/Deutschland.NAD in the folder named by DATA), both read for an
// EN 1992 check. Every damaged file stops the run before the analysis with
// 5001, naming the file, the section, the line and the text read; a file
// that is whole is taken (the run ends as done).
TEST_F(BadInput, FilesBesideTheJob)
{
    const std::string source = NOXA_SOURCE_DIR;
    const std::string bop = "V2\n 1.5 1.15 1.3 1.0 1.5 1.15 1.5 1.15\n";
    const std::string annex = read_file(fs::path(source) / "examples" / "tankec" / "TANK_EC2.NAD");
    const std::string german = read_file(fs::path(source) / "data" / "NAD" / "Deutschland.NAD");
    struct SideCase {
        const char* example;
        const char* file;      // under the job folder
        std::string text;      // its content
        Edit edit;             // applied once (empty: none)
        const char* status;
        std::string message;   // text of the #TX line (empty: the run ends as done)
    };
    const SideCase cases[] = {
        {"tankrc", "TANK_BOP.EIN", bop, {}, "STAT 1", ""},
        {"tankrc", "TANK_BOP.EIN", bop, {"1.3", "1.3O"}, kStop,
         "Lesefehler: Datei TANK_BOP.EIN, 3. Wert, Zeile 2: \"1.3O\" ist keine Zahl."},
        {"tankrc", "TANK_BOP.EIN", bop, {"1.15 1.3", "nan 1.3"}, kStop,
         "Lesefehler: Datei TANK_BOP.EIN, 2. Wert, Zeile 2: \"nan\" ist keine endliche Zahl."},
        {"tankrc", "TANK_BOP.EIN", bop, {"1.5 1.15\n", "1.5\n"}, kStop,
         "Lesefehler: Datei TANK_BOP.EIN, 8. Wert, Zeile 3: Dateiende statt einer Zahl."},
        {"tankrc", "TANK_BOP.EIN", bop, {" 1.5 1.15 1.3", " 0 1.15 1.3"}, kStop,
         "Lesefehler: Datei TANK_BOP.EIN, 1. Wert, Zeile 2: \"0\" ist kein Teilsicherheitsbeiwert (ein Beiwert liegt "
         "zwischen 1.0 und 3.0)."},
        {"tankrc", "TANK_BOP.EIN", bop, {"V2", "2"}, kStop,
         "Lesefehler: Datei TANK_BOP.EIN, Zeile 1: die Datei beginnt nicht mit der Versionszeile V1 oder V2."},
        {"tankrc", "TANK_BOP.EIN", bop, {"V2", "V2.0"}, kStop,
         "Lesefehler: Datei TANK_BOP.EIN, Versionszeile V<n>, Zeile 1: \"2.0\" ist keine ganze Zahl."},
        // Only V1 and V2, exactly their pairs, every factor 1.0 to 3.0: a
        // stray CR that splits the first value shifts every pair (gamma_s
        // 0.5 would double f_yd).
        {"tankrc", "TANK_BOP.EIN", bop, {"V2", "V3"}, kStop,
         "Lesefehler: Datei TANK_BOP.EIN, Zeile 1: Versionszeile V3: nur V1 (drei Wertepaare) oder V2 (vier "
         "Wertepaare)."},
        {"tankrc", "TANK_BOP.EIN", bop, {" 1.5 1.15", " 1\r.5 1.15"}, kStop,
         "Lesefehler: Datei TANK_BOP.EIN, 2. Wert, Zeile 2: \".5\" ist kein Teilsicherheitsbeiwert (ein Beiwert liegt "
         "zwischen 1.0 und 3.0)."},
        {"tankrc", "TANK_BOP.EIN", bop, {"V2", "V1"}, kStop,
         "Lesefehler: Datei TANK_BOP.EIN, Zeile 2: \"1.5\" steht hinter dem letzten Wertepaar (V1: 6 Werte)."},
        {"tankrc", "TANK_BOP.EIN", bop, {" 1.5 1.15 1.3", " 1e-310 1.15 1.3"}, kStop,
         "Lesefehler: Datei TANK_BOP.EIN, 1. Wert, Zeile 2: \"1e-310\" ist kein Teilsicherheitsbeiwert (ein Beiwert "
         "liegt zwischen 1.0 und 3.0)."},
        {"tankec", "TANK_EC2.NAD", annex, {}, "STAT 1", ""},
        {"tankec", "TANK_EC2.NAD", annex, {"NAD/Version 1", "NAD/Version x"}, kStop,
         "Lesefehler: Datei TANK_EC2.NAD, Zeile 1: \"x\" ist keine ganze Zahl."},
        {"tankec", "TANK_EC2.NAD", "", {}, kStop,
         "Lesefehler: Datei TANK_EC2.NAD, Zeile 1: die Datei beginnt nicht mit \"NAD/Version <n>\"."},
        // The key line of the EC3-1 part missing (line 197).
        {"tankec", "TANK_EC2.NAD", annex, {"\n EC3-1 ", "\n EC3-X "}, kStop,
         "Lesefehler: Datei TANK_EC2.NAD, Abschnitt #EC3, Zeile 197: der Abschnitt ist unvollst\x84ndig."},
        // Row 16 of the EC2 section: gamma_c of the persistent situation.
        {"tankec", "TANK_EC2.NAD", annex, {"\n 1.500000 1.150000 1.500000", "\n 1.5.0 1.150000 1.500000"}, kStop,
         "Lesefehler: Datei TANK_EC2.NAD, Abschnitt #EC2, Zeile 179: \"1.5.0\" ist keine Zahl."},
        // The last row of the EC2 section twice: a value behind the section's
        // values (a lost or doubled row shifts them so).
        {"tankec", "TANK_EC2.NAD", annex, {"\n 200.000000 1.000000\n", "\n 200.000000 1.000000\n 200.000000 1.000000\n"},
         kStop, "Lesefehler: Datei TANK_EC2.NAD, Abschnitt #EC2, Zeile 194: \"200.000000\" steht hinter den Werten des "
                "Abschnitts."},
        // A row of the EC3-1 part twice.
        {"tankec", "TANK_EC2.NAD", annex, {"\n 0.400000 0.750000 0 1.000000 1 1.000000\n",
                                           "\n 0.400000 0.750000 0 1.000000 1 1.000000\n 0.400000 0.750000 0 1.000000 1 1.000000\n"},
         kStop, "Lesefehler: Datei TANK_EC2.NAD, Abschnitt #EC3, Zeile 201: \"150.000000\" steht hinter den Werten des "
                "Abschnitts."},
        // gamma_c of the persistent situation typed 15 for 1.5: above 3.
        {"tankec", "TANK_EC2.NAD", annex, {"\n 1.500000 1.150000 1.500000", "\n 15 1.150000 1.500000"}, kStop,
         "Lesefehler: Datei TANK_EC2.NAD, Abschnitt #EC2, Zeile 179: \"15\" ist gamma_c der st\x84ndigen und "
         "vor\x81" "bergehenden Bemessungssituation und liegt nicht zwischen 0 und 3 (ein Teilsicherheitsbeiwert "
         "eines Baustoffs)."},
        // gamma_s of the persistent situation.
        {"tankec", "TANK_EC2.NAD", annex, {"\n 1.500000 1.150000 1.500000", "\n 1.500000 -1.15 1.500000"}, kStop,
         "Lesefehler: Datei TANK_EC2.NAD, Abschnitt #EC2, Zeile 179: \"-1.15\" ist kein Teilsicherheitsbeiwert (ein "
         "Beiwert ist gr\x94\xE1" "er als 0)."},
        {"tankec", "TANK_EC2.NAD", annex.substr(0, annex.find("#EC3") - 60), {}, kStop,
         "Lesefehler: Datei TANK_EC2.NAD, Abschnitt #EC2, Zeile 192: Dateiende statt einer Zahl."},
        {"tankec", "TANK_EC2.NAD", annex, {" EC3-8 Parameter\n 5", " EC3-8 Parameter\n 5\x01"}, kStop,
         "Lesefehler: Datei TANK_EC2.NAD, Abschnitt #EC3, Zeile 202: \"5\x01\" ist keine ganze Zahl."},
        {"tankde", "data/NAD/Deutschland.NAD", german, {}, "STAT 1", ""},
        {"tankde", "data/NAD/Deutschland.NAD", german, {"\n 1.500000 1.150000 1.500000", "\n inf 1.150000 1.500000"},
         kStop,
         "Abschnitt #EC2, Zeile 179: \"inf\" ist keine endliche Zahl."},
    };
    for (const SideCase& c : cases) {
        std::string text = c.text;
        if (!c.edit.from.empty()) {
            const size_t at = text.find(c.edit.from);
            ASSERT_NE(at, std::string::npos) << c.edit.from;
            text.replace(at, c.edit.from.size(), c.edit.to);
        }
        SCOPED_TRACE(std::string(c.example) + ": " + c.file + ": " + c.edit.to);
        fs::remove_all(dir / "data");
        fs::remove(dir / "TANK_BOP.EIN");
        fs::remove(dir / "TANK_EC2.NAD");
        fs::create_directories((dir / c.file).parent_path());
        frametest::write_file(dir / c.file, text);
        for (const char* old : {"TANK.RTI", "TANK.ERF", "TANKnw.erf", "TANKBEMS.RVW"})
            fs::remove(dir / old);
        frametest::write_file(dir / "TANKXXNX.EIN",
                              read_file(fs::path(source) / "examples" / c.example / "TANKXXNX.EIN"));
        const int code = run_in(dir, NOXA_EXE, {"TANK"}, {{"DATA", (dir / "data").string()}});
        EXPECT_EQ(0u, read_file(dir / "TANK.RTI").rfind(std::string(c.status) + "\n", 0)) << read_file(dir / "TANK.RTI");
        if (c.message.empty()) {
            EXPECT_EQ(0, code) << read_file(dir / "out.txt");
            EXPECT_TRUE(fs::exists(dir / "TANKBEMS.RVW"));
            continue;
        }
        EXPECT_EQ(3, code);
        const std::string erf = read_file(dir / "TANK.ERF");
        EXPECT_EQ(0u, erf.rfind("#NO 5001\n#TX\n", 0)) << erf;
        EXPECT_NE(erf.find(c.message + "\n"), std::string::npos) << erf;
        EXPECT_FALSE(fs::exists(dir / "TANKBEMS.RVW")) << "the job was designed";
    }
}

// An annex file whose values are readable but say what their row cannot
// mean: the run keeps them, writes the warning 5140 into the design protocol
// naming the file, the section, the line and the value, and ends STAT 2.
TEST_F(BadInput, AnnexValuesTheirRowCannotMeanWarn)
{
    const std::string source = NOXA_SOURCE_DIR;
    const std::string annex = read_file(fs::path(source) / "examples" / "tankec" / "TANK_EC2.NAD");
    struct WarnCase {
        Edit edit;
        std::string message;  // text of the warning in TANKnw.erf
    };
    const WarnCase cases[] = {
        // row 1, position 4: the selector of v_min (line 164)
        {{"#EC2\n 2 2 2 2 2", "#EC2\n 2 2 2 3 2"},
         "Nationaler Anhang: Datei TANK_EC2.NAD, Abschnitt #EC2, Zeile 164: Wahlschalter \"3\" ist weder 1 noch 2 "
         "(wirkt wie 2)."},
        // row 17: the mode flag of the German rules under the header's 0 (line 180)
        {{"\n 0 0\n", "\n 0 1\n"},
         "Nationaler Anhang: Datei TANK_EC2.NAD, Abschnitt #EC2, Zeile 180: Modus \"1\" der Zeile 17 weicht vom "
         "Modus der Kopfzeile ab."},
        // row 13: alpha_cc 10 for 1.0 (EN 1992-1-1 3.1.6 (1): 0.8 to 1.0; line 176)
        {{"\n 1.000000 0.800000 0.800000\n", "\n 10 0.800000 0.800000\n"},
         "Nationaler Anhang: Datei TANK_EC2.NAD, Abschnitt #EC2, Zeile 176: Beiwert alpha_cc \"10\" liegt nicht "
         "zwischen 0.8 und 1 (EN 1992-1-1 3.1.6 (1))."},
        // row 16: gamma_s of the persistent situation below 1 (line 179)
        {{"\n 1.500000 1.150000 1.500000", "\n 1.500000 0.9 1.500000"},
         "Nationaler Anhang: Datei TANK_EC2.NAD, Abschnitt #EC2, Zeile 179: Teilsicherheitsbeiwert \"0.9\" eines "
         "Baustoffs liegt unter 1 (er w\x81rde den Widerstand erh\x94hen)."},
        // row 1, position 14: alpha_ct above 1 (line 164)
        {{"#EC2\n 2 2 2 2 2 2 2 2 2 1.000000 0.000000 0.000000 1.000000 1.000000",
          "#EC2\n 2 2 2 2 2 2 2 2 2 1.000000 0.000000 0.000000 1.000000 1.5"},
         "Nationaler Anhang: Datei TANK_EC2.NAD, Abschnitt #EC2, Zeile 164: Beiwert alpha_ct \"1.5\" liegt nicht "
         "zwischen 0 und 1 (EN 1992-1-1 3.1.6 (2))."},
        // a section the reader does not know, at the end of the file
        {{"#EC9", "#EC7\n 1\n\n\n#EC9"}, "Abschnitt #EC7, Zeile 241: Abschnitt \"#EC7\" ist unbekannt und wird nicht gelesen."},
    };
    for (const WarnCase& c : cases) {
        std::string text = annex;
        const size_t at = text.find(c.edit.from);
        ASSERT_NE(at, std::string::npos) << c.edit.from;
        text.replace(at, c.edit.from.size(), c.edit.to);
        SCOPED_TRACE(c.edit.to);
        for (const char* old : {"TANK.RTI", "TANK.ERF", "TANKnw.erf", "TANKnw.rti", "TANKBEMS.RVW"})
            fs::remove(dir / old);
        frametest::write_file(dir / "TANK_EC2.NAD", text);
        frametest::write_file(dir / "TANKXXNX.EIN", read_file(fs::path(source) / "examples" / "tankec" / "TANKXXNX.EIN"));
        const int code = run_in(dir, NOXA_EXE, {"TANK"});
        EXPECT_EQ(0, code) << read_file(dir / "out.txt");
        EXPECT_EQ(0u, read_file(dir / "TANK.RTI").rfind("STAT 2\n", 0)) << read_file(dir / "TANK.RTI");
        const std::string nw = read_file(dir / "TANKnw.erf");
        EXPECT_NE(nw.find("-5140"), std::string::npos) << nw;
        EXPECT_NE(nw.find(c.message), std::string::npos) << nw;
        EXPECT_TRUE(fs::exists(dir / "TANKBEMS.RVW"));
    }
}

} // namespace
