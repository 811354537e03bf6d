// Every coded field of the domain table, run through the program with a
// value outside its allowed values: the run stops (STAT 3) with the record
// of the field's part (1509 analysis blocks, 5001 design sections, 5003
// member blocks) and a message that names the field, the value and the
// allowed values. One row per field at least; the test fails when the
// domain table holds a field without a row here.
#include "analysis/tests/frame_testutil.h"
#include "design/codedfields.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using frametest::read_file;
using frametest::run_in;
namespace fs = std::filesystem;

struct Edit {
    std::string from;
    std::string to;
};

// A value of the member block set before the case's own (a concrete of the
// user's values with its strength and density, say).
struct Preset {
    bool ints;
    int pos;
    double value;
};

struct FieldCase {
    const char* key;            // row of the domain table
    const char* example;        // folder under examples/
    std::vector<Edit> edits;    // text replacements, in order
    int int_pos = 0;            // a whole number of the member block to set (from 1), or
    int real_pos = 0;           // a real of the member block to set (from 1)
    double value = 0.0;         // the value outside, as the message names it
    std::string head;           // what the message says before the field
    std::string tail;           // what follows the allowed values
    std::string place = "";     // the place the message names behind the field, when no block position
    std::vector<Preset> presets = {};  // member-block values set first
};

// A block edit: the member's line of whole numbers (or reals) of
// examples/tankrc and the like, with the position set to the value.
std::string set_block_value(const std::string& job, bool ints, int pos, double value, std::string* from)
{
    const size_t counts = job.find(" 77 110\n");
    if (counts == std::string::npos) return "";
    size_t start = counts + 8;
    if (!ints) start = job.find('\n', start) + 1;
    const size_t end = job.find('\n', start);
    *from = job.substr(start, end - start);
    std::istringstream in(*from);
    std::vector<std::string> fields;
    for (std::string f; in >> f;) fields.push_back(f);
    if (pos < 1 || size_t(pos) > fields.size()) return "";
    std::ostringstream v;
    v << value;
    fields[size_t(pos - 1)] = v.str();
    std::string to;
    for (const std::string& f : fields) to += " " + f;
    return to;
}

std::string record_of(CodedPart part)
{
    switch (part) {
    case CODED_ANALYSIS: return "1509";
    case CODED_DESIGN: return "5001";
    default: return "5003";
    }
}

class CodedFieldRun : public frametest::ScratchDir {
protected:
    void run_case(const FieldCase& c)
    {
        const CodedField& f = Coded_Field(c.key);
        const fs::path src = fs::path(NOXA_SOURCE_DIR) / "examples" / c.example;
        std::string prefix = "TANK";
        if (fs::exists(src / "PREFIX")) {
            prefix = read_file(src / "PREFIX");
            prefix = prefix.substr(0, prefix.find_first_of("\r\n"));
        }
        std::string job = read_file(src / (prefix + "XXNX.EIN"));
        for (const Edit& e : c.edits) {
            const size_t at = job.find(e.from);
            ASSERT_NE(at, std::string::npos) << c.key << ": " << e.from;
            job.replace(at, e.from.size(), e.to);
        }
        for (const Preset& p : c.presets) {
            std::string from;
            const std::string to = set_block_value(job, p.ints, p.pos, p.value, &from);
            ASSERT_FALSE(to.empty()) << c.key;
            job.replace(job.find(from), from.size(), to);
        }
        if (c.int_pos || c.real_pos) {
            std::string from;
            const std::string to = set_block_value(job, c.int_pos != 0, c.int_pos ? c.int_pos : c.real_pos, c.value,
                                                   &from);
            ASSERT_FALSE(to.empty()) << c.key;
            job.replace(job.find(from), from.size(), to);
        }
        for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
        frametest::write_file(dir / (prefix + "XXNX.EIN"), job);
        const int code = run_in(dir, NOXA_EXE, {prefix});
        const std::string out = read_file(dir / "out.txt");
        EXPECT_EQ(3, code) << out;
        EXPECT_EQ(0u, read_file(dir / (prefix + ".RTI")).rfind("STAT 3\n", 0)) << read_file(dir / (prefix + ".RTI"));
        const std::string erf = read_file(dir / (prefix + ".ERF"));
        const std::string first = erf.substr(0, erf.find('\n'));
        EXPECT_EQ(0u, first.rfind("#NO", 0)) << erf;
        EXPECT_NE(first.find(record_of(f.part)), std::string::npos) << erf;
        std::string place = c.place;
        if (c.int_pos) place = "Stelle " + std::to_string(c.int_pos) + " der ganzen Zahlen";
        if (c.real_pos) place = "Stelle " + std::to_string(c.real_pos) + " der Gleitkommazahlen";
        // x_min: the member check names before the note what 0 takes, in
        // these jobs (no annex file: the German annex) 30 mm.
        CodedField named = f;
        const std::string note = std::string("0 nimmt 30 mm; ") + (f.note ? f.note : "");
        if (std::string(f.id) == "rc.x_min") named.note = note.c_str();
        const std::string said = c.head + Coded_Outside_Text(named, c.value, place.c_str()) + c.tail;
        EXPECT_NE(erf.find(said), std::string::npos) << said << "\nin\n" << erf;
    }
};

const std::string kRcCheck1 = "Fehler: Nachweis 1 (Typ 31), Stab 1: ";
const std::string kRcCheck3 = "Fehler: Nachweis 3 (Typ 32), Stab 1: ";
const std::string kEnCheck = "Fehler: Nachweis 1 (Typ 41), Stab 1: ";
// Check 3 of examples/tankrc with the minimum reinforcement for restraint.
const Edit kRestraintOn = {" 4 0 0 1 2 0 0\n", " 4 0 1 1 2 0 0\n"};
// Check 1 of examples/tankrc as an old DIN 1045 check.
const Edit kOldDin = {" 31 0 1 1 'Biegung und Querkraft' 0", " 1 0 1 1 'Biegung und Querkraft' 0"};
// The member of examples/tankrc with the fatigue check allowed (integer 23).
const Edit kFatigueOn = {" 10 2 2 1 1 0 1 3 -1", " 10 2 2 1 1 1 1 3 -1"};
const std::string kFatigue = "Fehler: Nachweis 3 (Typ 33), Stab 1: ";
// The member of examples/tankrc with the water-tightness check allowed
// (integer 75 of 77).
const Edit kWaterOn = {" 0 0 0\n 5 5 5 5 0 3.93", " 1 0 0\n 5 5 5 5 0 3.93"};

std::vector<FieldCase> cases()
{
    const std::string rule = "Fehler: Nachweis 1: Lastkollektivgruppe 7: ";
    std::vector<FieldCase> v = {
        // Analysis part.
        {"syst.division", "tank", {{" 0 20 0.05 0.0 0.0", " 4 20 0.05 0.0 0.0"}}, 0, 0, 4,
         "Lesefehler in Block SYST, Zeile 16: ", " (eine negative Art beendet die Teilung):"},
        // Actions: kinds 0, 7 and 50, the wind's category 80.
        {"action.kind", "tankrules", {{" 1 2 11 0 0", " 1 0 11 0 0"}}, 0, 0, 0, "Lesefehler: 2. Einwirkung (Nummer 2): ",
         ". Abschnitt EINWIRK, Zeile"},
        {"action.kind", "tankrules", {{" 1 2 11 0 0", " 1 7 11 0 0"}}, 0, 0, 7, "Lesefehler: 2. Einwirkung (Nummer 2): ",
         "."},
        {"action.kind", "tankrules", {{" 1 2 8 0 0", " 1 50 8 0 0"}}, 0, 0, 50, "Lesefehler: 3. Einwirkung (Nummer 3): ",
         "."},
        {"action.code", "tankrules", {{" 1 2 8 0 0", " 1 2 80 0 0"}}, 0, 0, 80, "Lesefehler: 3. Einwirkung (Nummer 3): ",
         ". Abschnitt EINWIRK, Zeile"},
        // The object kind of a check's object line (a member is -1 or 0).
        {"check.object_kind", "tankrc", {{" 1 -1\n 2\n", " 1 5\n 2\n"}}, 0, 0, 5,
         "Lesefehler: Nachweis 1: 1. Nachweisobjekt (Stab 1): ", ". Abschnitt #NACHWEISE, Zeile"},
        // The rule of a load-collective group.
        {"rule.lines", "tankrules", {{"4 0 0 1 0 0 0 0 1 1 0", "4 0 -1 1 0 0 0 0 1 1 0"}}, 0, 0, -1,
         rule + "Kopf der Regel: ", ". Abschnitt #NACHWEISE"},
        {"rule.w3", "tankrules", {{"4 0 0 1 0 0 0 0 1 1 0", "4 0 0 1 0 0 0 0 2 1 0"}}, 0, 0, 2, rule + "Kopf der Regel: ",
         "."},
        {"rule.w4", "tankrules", {{"4 0 0 1 0 0 0 0 1 1 0", "4 0 0 1 0 0 0 0 1 5 0"}}, 0, 0, 5, rule + "Kopf der Regel: ",
         "."},
        {"rule.action_setting", "tankrules", {{"4 0 0 1 0 0 0 0 1 1 0\n", "4 0 1 1 0 0 0 0 1 1 0\n1 3 5 0\n"}}, 0, 0, 5,
         rule + "1. Regelzeile \"1 3 5 0\": ", ". Abschnitt #NACHWEISE"},
        {"rule.action_setting", "tankrules", {{"4 0 0 1 0 0 0 0 1 1 0\n", "4 0 1 1 0 0 0 0 1 1 0\n1 3 -1 0\n"}}, 0, 0,
         -1, rule + "1. Regelzeile \"1 3 -1 0\": ", "."},
        {"rule.case_setting", "tankrules", {{"4 0 0 1 0 0 0 0 1 1 0\n", "4 0 1 1 0 0 0 0 1 1 0\n2 3 4 0\n"}}, 0, 0, 4,
         rule + "1. Regelzeile \"2 3 4 0\": ", "."},
        {"rule.case_setting", "tankrules", {{"4 0 0 1 0 0 0 0 1 1 0\n", "4 0 1 1 0 0 0 0 1 1 0\n2 3 0 0\n"}}, 0, 0, 0,
         rule + "1. Regelzeile \"2 3 0 0\": ", "."},
        {"rule.grouping", "tankrules", {{"4 0 0 1 0 0 0 0 1 1 0\n", "4 0 1 1 0 0 0 0 1 1 0\n2 3 3 10\n"}}, 0, 0, 10,
         rule + "1. Regelzeile \"2 3 3 10\": ", "."},
        {"rule.grouping", "tankrules", {{"4 0 0 1 0 0 0 0 1 1 0\n", "4 0 1 1 0 0 0 0 1 1 0\n2 3 3 -1\n"}}, 0, 0, -1,
         rule + "1. Regelzeile \"2 3 3 -1\": ", "."},
        // An imperfection: load case 50001 is imperfection 1.
        {"rule.imperfection_setting", "tankrules",
         {{"LOADCASES\n 3\n", "LOADCASES\n 4\n"},
          {" 3 0 3 0 'Winddruck'\n", " 3 0 3 0 'Winddruck'\n 50001 0 3 0 'Imperfektion'\n"},
          {"4 0 0 1 0 0 0 0 1 1 0\n", "4 0 1 1 0 0 0 0 1 1 0\n3 1 5 0\n"}},
         0, 0, 5, rule + "1. Regelzeile \"3 1 5 0\": ", "."},
        {"rule.definition", "tankrules", {{"\n0 0 1 0 0\n", "\n0 0 0 0 0\n"}}, 0, 0, 0,
         rule + "Zeile der Faktoren \"0 0 0 0 0\": ", "."},
        {"rule.definition", "tankrules", {{"\n0 0 1 0 0\n", "\n0 0 7 0 0\n"}}, 0, 0, 7,
         rule + "Zeile der Faktoren \"0 0 7 0 0\": ", "."},
        {"rule.situation", "tankrules", {{"\n0 0 1 0 0\n", "\n0 0 1 5 0\n"}}, 0, 0, 5,
         rule + "Zeile der Faktoren \"0 0 1 5 0\": ", "."},
        {"rule.rows", "tankrules", {{"\n0 0 1 0 0\n", "\n0 0 2 0 0\n"}}, 0, 0, 0,
         rule + "Zeile der Faktoren \"0 0 2 0 0\": ", "."},
        // The switch of an own factor row (the generator took 10 and -1
        // as 1).
        {"rule.row_defined", "tankrules",
         {{"\n0 0 1 0 0\n", "\n0 3 2 1 0\n 1 1 1 1 1.35 1\n 2 10 1 0.8 1.5 0\n 3 1 1 0.6 1.5 0\n"}}, 0, 0, 10,
         rule + "2. Faktorzeile \"2 10 1 0.8 1.5 0\": ", ". Abschnitt #NACHWEISE"},
        {"rule.row_defined", "tankrules",
         {{"\n0 0 1 0 0\n", "\n0 3 2 1 0\n 1 -1 1 1 1.35 1\n 2 1 1 0.8 1.5 0\n 3 1 1 0.6 1.5 0\n"}}, 0, 0, -1,
         rule + "1. Faktorzeile \"1 -1 1 1 1.35 1\": ", "."},
        // Check data.
        {"check.k1.w0", "tankec", {{" 1 0 0 0 0 0 0\n", " -1 0 0 0 0 0 0\n"}}, 0, 0, -1,
         "Lesefehler: Nachweis 1 (Typ 41): Nachweisdaten: ", ". Abschnitt #NACHWEISE, Zeile 52."},
        {"check.k1.w1", "tankec", {{" 1 0 0 0 0 0 0\n", " 1 10 0 0 0 0 0\n"}}, 0, 0, 10,
         "Lesefehler: Nachweis 1 (Typ 41): Nachweisdaten: ", "."},
        {"check.k1.w2", "tankec", {{" 1 0 0 0 0 0 0\n", " 1 0 2 0 0 0 0\n"}}, 0, 0, 2,
         "Lesefehler: Nachweis 1 (Typ 41): Nachweisdaten: ", "."},
        {"check.k1.w3", "tankec", {{" 1 0 0 0 0 0 0\n", " 1 0 0 -1 0 0 0\n"}}, 0, 0, -1,
         "Lesefehler: Nachweis 1 (Typ 41): Nachweisdaten: ", "."},
        {"check.k1.w4", "tankec", {{" 1 0 0 0 0 0 0\n", " 1 0 0 0 3 0 0\n"}}, 0, 0, 3,
         "Lesefehler: Nachweis 1 (Typ 41): Nachweisdaten: ", "."},
        {"check.k2.w0", "tankrc", {{" 4 0 0 1 2 0 0\n", " 5 0 0 1 2 0 0\n"}}, 0, 0, 5,
         "Lesefehler: Nachweis 3 (Typ 32): Nachweisdaten: ", ". Abschnitt #NACHWEISE, Zeile 67."},
        {"check.k2.w1", "tankrc", {{" 4 0 0 1 2 0 0\n", " 4 -1 0 1 2 0 0\n"}}, 0, 0, -1,
         "Lesefehler: Nachweis 3 (Typ 32): Nachweisdaten: ", "."},
        {"check.k2.w2", "tankrc", {{" 4 0 0 1 2 0 0\n", " 4 0 10 1 2 0 0\n"}}, 0, 0, 10,
         "Lesefehler: Nachweis 3 (Typ 32): Nachweisdaten: ", "."},
        {"check.k2.w3", "tankrc", {{" 4 0 0 1 2 0 0\n", " 4 0 0 -1 2 0 0\n"}}, 0, 0, -1,
         "Lesefehler: Nachweis 3 (Typ 32): Nachweisdaten: ", "."},
        {"check.k2.w4", "tankrc", {{" 4 0 0 1 2 0 0\n", " 4 0 0 1 3 0 0\n"}}, 0, 0, 3,
         "Lesefehler: Nachweis 3 (Typ 32): Nachweisdaten: ", "."},
        {"check.k2.w5", "tankrc", {{" 4 0 0 1 2 0 0\n", " 4 0 0 1 2 7 0\n"}}, 0, 0, 7,
         "Lesefehler: Nachweis 3 (Typ 32): Nachweisdaten: ", "."},
    };
    // Kinds 3 and 5: check 3 of examples/tankrc with another type and data.
    const std::string crack = " 32 0 1 1 'Rissbreite' 0\n 1.0 1.0\n 4 0 0 1 2 0 0\n";
    auto typed = [&](int type, const char* data) {
        return Edit{crack, ' ' + std::to_string(type) + " 0 1 1 'Rissbreite' 0\n 1.0 1.0\n " + data + "\n"};
    };
    auto head = [](int type) { return "Lesefehler: Nachweis 3 (Typ " + std::to_string(type) + "): Nachweisdaten: "; };
    // The group type of a check's load-collective group.
    v.push_back({"group.type", "tankrules", {{" 7 0 100 'EN 1990 (6.10)'", " 7 0 5 'EN 1990 (6.10)'"}}, 0, 0, 5,
                 rule, " (0 erzeugte Lastkollektive, 100 Generierungsregel). Abschnitt #NACHWEISE, Zeile"});
    v.push_back({"check.k3.w0", "tankrc", {typed(33, "-1 1 0 0 0 0 0")}, 0, 0, -1, head(33), "."});
    v.push_back({"check.k3.w1", "tankrc", {typed(33, "1 10 0 0 0 0 0")}, 0, 0, 10, head(33), "."});
    v.push_back({"check.k3.w2", "tankrc", {typed(33, "1 1 -1 0 0 0 0")}, 0, 0, -1, head(33), "."});
    v.push_back({"check.k3.w3", "tankrc", {typed(33, "1 1 0 3 0 0 0")}, 0, 0, 3, head(33), "."});
    v.push_back({"check.k3.w4", "tankrc", {typed(33, "1 1 0 0 -1 0 0")}, 0, 0, -1, head(33), "."});
    v.push_back({"check.k4.w0", "tankrc", {{" 1 1 0 2 0 0 0\n", " 10 1 0 2 0 0 0\n"}}, 0, 0, 10,
                 "Lesefehler: Nachweis 2 (Typ 34): Nachweisdaten: ", "."});
    v.push_back({"check.k4.w1", "tankrc", {{" 1 1 0 2 0 0 0\n", " 1 -1 0 2 0 0 0\n"}}, 0, 0, -1,
                 "Lesefehler: Nachweis 2 (Typ 34): Nachweisdaten: ", "."});
    v.push_back({"check.k4.w2", "tankrc", {{" 1 1 0 2 0 0 0\n", " 1 1 2 2 0 0 0\n"}}, 0, 0, 2,
                 "Lesefehler: Nachweis 2 (Typ 34): Nachweisdaten: ", "."});
    v.push_back({"check.k4.w3", "tankrc", {{" 1 1 0 2 0 0 0\n", " 1 1 0 5 0 0 0\n"}}, 0, 0, 5,
                 "Lesefehler: Nachweis 2 (Typ 34): Nachweisdaten: ", "."});
    v.push_back({"check.k5.w0", "tankrc", {typed(35, "-1 0 0 0 0 0 0")}, 0, 0, -1, head(35), "."});
    v.push_back({"check.k5.w1", "tankrc", {typed(35, "1 3 0 0 0 0 0")}, 0, 0, 3, head(35), "."});
    v.push_back({"check.k5.w2", "tankrc", {typed(35, "1 0 10 0 0 0 0")}, 0, 0, 10, head(35), "."});
    v.push_back({"check.old.w0", "tankrc", {kOldDin, {" 1 0 0 0 2 0 0\n", " 2 0 0 0 0 0 0\n"}}, 0, 0, 2,
                 "Lesefehler: Nachweis 1 (Typ 1): Nachweisdaten: ", "."});
    v.push_back({"check.old.w1", "tankrc", {kOldDin, {" 1 0 0 0 2 0 0\n", " 1 -1 0 0 0 0 0\n"}}, 0, 0, -1,
                 "Lesefehler: Nachweis 1 (Typ 1): Nachweisdaten: ", "."});
    v.push_back({"check.old.w3", "tankrc", {kOldDin, {" 1 0 0 0 2 0 0\n", " 1 0 0 2 0 0 0\n"}}, 0, 0, 2,
                 "Lesefehler: Nachweis 1 (Typ 1): Nachweisdaten: ", "."});
    v.push_back({"check.old2.w0", "tankrc", {typed(2, "5 1 0 0 0 0 0")}, 0, 0, 5, head(2), "."});
    v.push_back({"check.old2.w1", "tankrc", {typed(2, "1 -1 0 0 0 0 0")}, 0, 0, -1, head(2), "."});
    v.push_back({"check.old3.w0", "tankrc", {typed(3, "2 0 0 0 0 0 0")}, 0, 0, 2, head(3), "."});
    v.push_back({"check.k211.w0", "hopper", {{" 1.0 1.0\n 1\n", " 1.0 1.0\n 2\n"}}, 0, 0, 2,
                 "Lesefehler: Nachweis 1 (Typ 211): Nachweisdaten: ", ". Abschnitt #NACHWEISE, Zeile"});
    // Detail switches.
    const std::string detail = " 1 0.0 18 1 1 1 1 1 1 1 1 0 1 1 1 1 2 1 1 1 0";
    v.push_back({"detail.switch", "tankrc", {{detail, " 1 0.0 18 1 1 -1 1 1 1 1 1 0 1 1 1 1 2 1 1 1 0"}}, 0, 0, -1,
                 "Lesefehler: 1. Detailpunkt: ", ". Abschnitt 2DETAILPOINTS, Zeile 75.", "Nummer 3"});
    v.push_back({"detail.switch", "tankrc", {{detail, " 1 0.0 18 1 1 1 1 1 1 1 1 0 10 1 1 1 2 1 1 1 0"}}, 0, 0, 10,
                 "Lesefehler: 1. Detailpunkt: ", ".", "Nummer 10"});
    v.push_back({"detail.switch14", "tankrc", {{detail, " 1 0.0 18 1 1 1 1 1 1 1 1 0 1 1 1 1 3 1 1 1 0"}}, 0, 0, 3,
                 "Lesefehler: 1. Detailpunkt: ", ". Abschnitt 2DETAILPOINTS"});
    // Member blocks: steel switches, then the reinforced-concrete block.
    v.push_back({"steel.switch", "hopper", {{" 7 0 5 0 0 1 0 0 1\n", " 7 0 5 0 0 1 0 0 -1\n"}}, 0, 0, -1,
                 "Fehler: Nachweis 1 (Typ 211), Stab 1: ", ".", "Stelle 7 der ganzen Zahlen"});
    v.push_back({"steel.switch", "hopper", {{" 7 0 5 0 0 1 0 0 1\n", " 7 0 5 0 10 1 0 0 1\n"}}, 0, 0, 10,
                 "Fehler: Nachweis 1 (Typ 211), Stab 1: ", ".", "Stelle 3 der ganzen Zahlen"});
    struct Block {
        const char* key;
        const char* example;
        bool ints;
        int pos;
        double value;
        std::string head;
        std::vector<Edit> edits;
        std::vector<Preset> presets = {};
    };
    const std::vector<Block> blocks = {
        {"rc.arrangement", "tankrc", true, 1, 3, kRcCheck1, {}},
        {"rc.design_switch", "tankrc", true, 2, -1, kRcCheck1, {}},
        {"rc.design_switch", "tankec", true, 2, 10, kEnCheck, {}},
        {"rc.concrete", "tankec", true, 37, 21, kEnCheck, {}},
        {"rc.concrete", "tankec", true, 37, 5, kEnCheck, {}},
        {"rc.concrete", "tankrc", true, 18, 33, kRcCheck1, {}},
        {"rc.steel", "tankrc", true, 19, 14, kRcCheck1, {}},
        {"rc.shear_allowed", "tankec", true, 40, -1, kEnCheck, {}},
        {"rc.crack_allowed", "tankrc", true, 22, 10, kRcCheck1, {}},
        {"rc.fatigue_allowed", "tankrc", true, 23, -1, kRcCheck1, {}},
        {"rc.stress_allowed", "tankrc", true, 24, 10, kRcCheck1, {}},
        {"rc.restraint", "tankrc", true, 25, 4, kRcCheck3, {kRestraintOn}},
        {"rc.restraint", "tankrc", true, 25, 0, kRcCheck3, {kRestraintOn}},
        {"rc.restraint", "tankrc", true, 25, -3, kRcCheck3, {kRestraintOn}},
        {"rc.restraint", "tankrc", true, 25, 30, kRcCheck3, {kRestraintOn}},
        {"rc.width_class", "tankrc", true, 15, 6, "Fehler: Nachweis 1 (Typ 1), Stab 1: ", {kOldDin}},
        // The member options of old DIN 1045 (a check of type 1 on the wall).
        {"rc.old_shear_steel", "tankrc", true, 6, 5, "Fehler: Nachweis 1 (Typ 1), Stab 1: ", {kOldDin}},
        {"rc.old_staggered", "tankrc", true, 8, 2, "Fehler: Nachweis 1 (Typ 1), Stab 1: ", {kOldDin}},
        {"rc.old_coverage", "tankrc", true, 9, 3, "Fehler: Nachweis 1 (Typ 1), Stab 1: ", {kOldDin}},
        {"rc.old_range_limit", "tankrc", true, 10, 4, "Fehler: Nachweis 1 (Typ 1), Stab 1: ", {kOldDin}},
        {"rc.old_range_limit", "tankrc", true, 10, -1, "Fehler: Nachweis 1 (Typ 1), Stab 1: ", {kOldDin}},
        {"rc.old_precast", "tankrc", true, 12, 2, "Fehler: Nachweis 1 (Typ 1), Stab 1: ", {kOldDin}},
        {"rc.old_compression", "tankrc", true, 28, 1, "Fehler: Nachweis 1 (Typ 1), Stab 1: ", {kOldDin}},
        {"rc.bond", "tankrc", true, 27, 2, kRcCheck1, {}},
        {"rc.minimum", "tankrc", true, 29, 4, kRcCheck1, {}},
        {"rc.minimum_shear", "tankrc", true, 31, -1, kRcCheck1, {}},
        {"rc.minimum_direction", "tankrc", true, 33, 3, kRcCheck1, {}},
        {"rc.raise", "tankrc", true, 34, 10, kRcCheck1, {}},
        {"rc.joint", "tankrc", true, 35, -1, kRcCheck1, {}},
        {"rc.joint_surface", "tankrc", true, 36, 4, kRcCheck1, {}},
        {"rc.strut_simplified", "tankrc", true, 54, 2, kRcCheck1, {}},
        {"rc.joint_tension", "tankrc", true, 56, -1, kRcCheck1, {}},
        {"rc.short_term", "tankrc", true, 58, 10, kRcCheck1, {}},
        {"rc.creep_given", "tankrc", true, 71, 2, kRcCheck1, {}},
        {"rc.water_allowed", "tankrc", true, 75, -1, kRcCheck1, {}},
        {"rc.slow_hardening", "tankec", true, 77, 10, kEnCheck, {}},
        {"rc.k_zt", "tankrc", false, 42, 5, kRcCheck3, {}},
        {"rc.k_zt0", "tankrc", false, 76, 2.5, kRcCheck3, {}},
        {"rc.x_d", "tankec", false, 86, 45, kEnCheck, {}},
        {"rc.alpha", "tankrc", false, 28, -0.85, kRcCheck1, {}},
        // The bond where EN 1992-1-1 reads it.
        {"rc.bond", "tankec", true, 45, 5, kEnCheck, {}},
        // Ranged reals of the checks: Delta sigma_Rsk typed 1750 or 17.5 for
        // 175 (a fatigue check, type 33, taking the reinforcement, on the
        // member with the fatigue check allowed), a limit diameter of 10 mm
        // typed in cm, a transverse ratio of 0.2 typed in per cent (the
        // design with the minimum reinforcement, w1 = 1).
        {"rc.fatigue_range", "tankrc", false, 19, 1750, kFatigue, {kFatigueOn, typed(33, "0 1 0 0 2 0 0")}},
        {"rc.fatigue_range", "tankrc", false, 19, 17.5, kFatigue, {kFatigueOn, typed(33, "0 1 0 0 2 0 0")}},
        {"rc.bar_1o", "tankrc", false, 23, 1.0, kRcCheck3, {}},
        {"rc.bar_2o", "tankrc", false, 24, 1.2, kRcCheck3, {}},
        {"rc.bar_1u", "tankrc", false, 25, 1.0, kRcCheck3, {}},
        {"rc.bar_2u", "tankrc", false, 26, 60, kRcCheck3, {}},
        {"rc.transverse", "tankrc", false, 45, 20, kRcCheck1, {{" 1 0 0 0 2 0 0\n", " 1 1 0 0 2 0 0\n"}}},
        // The water-tightness depth x_min of 50 mm typed in cm: check 3
        // typed 35 on the member with the water-tightness check allowed
        // (integer 75, the third from the last).
        {"rc.x_min", "tankrc", false, 106, 5, "Fehler: Nachweis 3 (Typ 35), Stab 1: ",
         {kWaterOn, typed(35, "0 0 1 0 0 0 0")}},
        {"rc.x_min", "tankrc", false, 106, -30, "Fehler: Nachweis 3 (Typ 35), Stab 1: ",
         {kWaterOn, typed(35, "0 0 1 0 0 0 0")}},
        // The reals with a unit, each typed in the wrong unit or beyond what
        // a structure holds. The links' fatigue range typed as the cycle
        // count 2e6 or in kN/cm² (12.5 for 125), on the member with the
        // fatigue check allowed and Delta sigma_Rsk 175 MN/m² (w1 = 1).
        {"rc.fatigue_range_v", "tankrc", false, 100, 2e6, kFatigue, {kFatigueOn, typed(33, "0 1 0 0 2 0 0")},
         {{false, 19, 175}}},
        {"rc.fatigue_range_v", "tankrc", false, 100, 12.5, kFatigue, {kFatigueOn, typed(33, "0 1 0 0 2 0 0")},
         {{false, 19, 175}}},
        {"rc.fatigue_range_v", "tankec", false, 101, 2e6, "Fehler: Nachweis 1 (Typ 43), Stab 1: ",
         {{" 41 0 1 1 '", " 43 0 1 1 '"}, {" 1 0 0 0 0 0 0\n", " 0 1 0 0 0 0 0\n"}},
         {{true, 42, 1}, {false, 50, 175}}},
        // The concrete's age at first loading, 28 days typed in minutes
        // (the fatigue of the concrete, w2 = 1).
        {"rc.loading_age", "tankrc", true, 32, 40320, kFatigue, {kFatigueOn, typed(33, "0 0 1 0 2 0 0")}},
        // The strut angle typed 80 degrees or in radians (0.7 for 40).
        {"rc.theta", "tankrc", false, 43, 80, kRcCheck1, {}},
        {"rc.theta", "tankrc", false, 43, 0.7, kRcCheck1, {}},
        {"rc.theta", "tankec", false, 72, 0.7, kEnCheck, {}},
        {"rc.alpha_shear", "tankrc", false, 48, 1.5708, kRcCheck1, {}},
        // The base reinforcement of the layers and of the links: negative,
        // or beyond 10000 cm²/m, a metre of steel.
        {"rc.base_1o", "tankrc", false, 6, -3.93, kRcCheck1, {}},
        {"rc.base_2o", "tankec", false, 7, 39300, kEnCheck, {}},
        {"rc.base_1u", "tankrc", false, 8, -1, kRcCheck1, {}},
        {"rc.base_2u", "tankrc", false, 9, 1e5, kRcCheck1, {}},
        {"rc.base_shear", "tankec", false, 78, -1, kEnCheck, {}},
        // The cover of the shear lever arm, 3 cm typed in m.
        {"rc.cover_vd", "tankrc", false, 99, 0.03, kRcCheck1, {}},
        {"rc.cover_vd", "tankec", false, 98, -3, kEnCheck, {}},
        // The largest ratio as a fraction (0.08 for 8 %).
        {"rc.max_ratio", "tankrc", false, 46, 0.08, kRcCheck1, {}},
        // Creep and shrinkage.
        {"rc.phi", "tankrc", false, 102, -2.5, kRcCheck1, {}},
        {"rc.phi", "tankrc", false, 102, 250, kRcCheck1, {}},
        {"rc.eps_cs", "tankrc", false, 103, 0.4, kRcCheck1, {}},
        {"rc.eps_cs", "tankrc", false, 103, -5, kRcCheck1, {}},
        {"rc.eps_cs", "tankec", false, 105, -400, kEnCheck, {}},
        // A concrete of the user's values (code 34, f_ck 30 MN/m², density
        // 2400 kg/m³) with a value in the wrong unit: E_c in GPa (33) and
        // in kN/cm² (3300), f_ck in kN/cm², f_ctm in kN/cm², strains as
        // ratios or in per cent, the density in t/m³.
        {"rc.e_c", "tankrc", false, 47, 33, kRcCheck1, {}, {{true, 18, 34}, {false, 27, 30}, {false, 18, 2400}}},
        {"rc.e_c", "tankec", false, 74, 33, kEnCheck, {}, {{true, 37, 34}, {false, 58, 30}, {false, 49, 2400}}},
        {"rc.e_c", "tankec", false, 74, 3300, kEnCheck, {}, {{true, 37, 34}, {false, 58, 30}, {false, 49, 2400}}},
        {"rc.e_c_light", "tankrc", false, 47, 16, kRcCheck1, {}, {{true, 18, 34}, {false, 27, 30}, {false, 18, 1600}}},
        {"rc.f_ck", "tankrc", false, 27, 3.0, kRcCheck1, {}, {{true, 18, 34}, {false, 18, 2400}}},
        {"rc.f_ctm", "tankrc", false, 107, 0.29, kRcCheck1, {}, {{true, 18, 34}, {false, 27, 30}, {false, 18, 2400}}},
        {"rc.eps_c2", "tankrc", false, 29, -0.002, kRcCheck1, {}, {{true, 18, 34}, {false, 27, 30}, {false, 18, 2400}}},
        {"rc.eps_cu2", "tankec", false, 61, -35, kEnCheck, {}, {{true, 37, 34}, {false, 58, 30}, {false, 49, 2400}}},
        {"rc.n", "tankrc", false, 31, 20, kRcCheck1, {}, {{true, 18, 34}, {false, 27, 30}, {false, 18, 2400}}},
        {"rc.density", "tankrc", false, 18, 2.4, kRcCheck1, {}, {{true, 18, 34}, {false, 27, 30}}},
        // A lightweight class (24, LC20/22) with its density in kN/m³, or
        // at the density of a normal concrete.
        {"rc.density_light", "tankec", false, 49, 18, kEnCheck, {}, {{true, 37, 24}}},
        {"rc.density_light", "tankrc", false, 18, 2400, kRcCheck1, {}, {{true, 18, 25}}},
        // A steel of the user's values (code 13: f_yk 500, eps_su 25
        // per mille) with f_yk in kN/cm², f_tk likewise, eps_su as a ratio,
        // E_s in GPa.
        {"rc.f_yk", "tankrc", false, 32, 50, kRcCheck1, {}, {{true, 19, 13}, {false, 34, 25}}},
        {"rc.f_tk", "tankrc", false, 33, 52.5, kRcCheck1, {}, {{true, 19, 13}, {false, 32, 500}, {false, 34, 25}}},
        {"rc.eps_su", "tankec", false, 65, 0.025, kEnCheck, {}, {{true, 38, 13}, {false, 63, 500}}},
        {"rc.e_s", "tankrc", false, 35, 200, kRcCheck1, {}, {{true, 19, 13}, {false, 32, 500}, {false, 34, 25}}},
    };
    for (const Block& b : blocks) {
        FieldCase c{b.key, b.example, b.edits, b.ints ? b.pos : 0, b.ints ? 0 : b.pos, b.value, b.head, ".", "",
                    b.presets};
        v.push_back(c);
    }
    return v;
}

TEST_F(CodedFieldRun, EveryFieldRefusesAValueOutsideItsValues)
{
    std::set<std::string> covered;
    for (const FieldCase& c : cases()) {
        SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.value));
        const CodedField& f = Coded_Field(c.key);
        ASSERT_FALSE(Coded_Value_Allowed(f, c.value));
        covered.insert(c.key);
        run_case(c);
    }
    // The concrete codes of the bridge families are read by no check this
    // program designs (their types give load combinations only): the member
    // test of the design checks them.
    covered.insert("rc.concrete_bridge");
    // The crack widths keep their own rule (warned outside, 5015): their
    // rows give the places, which memberplaces_run_test runs.
    for (int i = 0; i < Coded_Field_Count(); ++i)
        EXPECT_TRUE(covered.count(Coded_Field_At(i).id) || Coded_Field_At(i).own_rule)
            << Coded_Field_At(i).id << " has no case";
}

}  // namespace
