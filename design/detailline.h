// The syntax of the lines of the detail-point sections "2DETAILPOINTS"
// (member points, one real per line) and "4DETAILPOINTS" (nodes, three reals
// per line). The check before the analysis and the design step, which reads
// the sections after it, both parse a line here, so that a line passes the
// check exactly when the design step can read it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

constexpr int kDetailSwitches = 18;

enum DetailLineKind {
    DETAIL_LINE_ZERO = 0,   // the 0 behind the key line
    DETAIL_LINE_COUNT = 1,  // the number of point lines n
    DETAIL_LINE_POINT = 2   // a point: number, reals, m, m switches
};

struct DetailLine {
    int32_t value = 0;          // the 0, or the count
    int32_t number = 0;         // a point's member or node number
    double reals[3] = {};       // its reals (the first is a member point's s)
    int32_t count = 0;          // m as written
    int32_t switches[kDetailSwitches] = {};  // switches 1 to min(m, 18)
    // A line the design step cannot read: what was expected ("die
    // Anzahl der Schalter (eine ganze Zahl)") and what was found (the field
    // quoted, a value, or "das Zeilenende").
    std::string expected, found;
    // What stands behind the values the line's count says it holds (the
    // first such field, cut to 40 characters; for m above 18 empty, see
    // count): the design step does not read it, the check before the
    // analysis refuses it. A field beginning with "/" and what follows it is
    // a remark and no value.
    std::string surplus;
};

// Parses one line (its line feed removed) of the kind; nreals is 1 or 3.
// Every value is one white-space separated field as a whole: a whole number
// a 32-bit one, a real a finite decimal number (wholefield.h); a NUL byte
// makes the field no number. The 0 must be 0, the count and m 0 or more;
// switches beyond the 18th are not read. True when the design step can read
// the line (the values in *out); false with expected and found set.
bool Parse_Detail_Line(const std::string& line, DetailLineKind kind, int nreals, DetailLine* out);

// "erwartet: <expected>, gefunden: <found>" of a line that failed.
std::string Detail_Line_Fault(const DetailLine& line);

// What a line of the kind holds, for the end of the file in its place ("die
// Zeile mit der 0 am Anfang des Abschnitts", "eine Zeile des Detailpunktes").
const char* Detail_Line_Name(DetailLineKind kind);

// A switch above 18 or a field behind the switches of a point line that
// parsed: the text for the check's refusal ("\"1\" steht hinter den 18
// Schaltern, die die Zeile zählt", "mehr als 18 Schalter"); empty when the
// line holds nothing beyond its values. For the 0 and the count line:
// "\"5\" steht hinter den Werten der Zeile".
std::string Detail_Line_Surplus(const DetailLine& line, DetailLineKind kind);

// ---- The walk of a section -------------------------------------------------
// Both steps read a section by this one walk, so that they find the same key
// line and take the same lines: the first line that begins with the key
// (File_Find_Key_Line, whatever its length), then the 0, the count n and the
// n point lines, each read whole however long it is (its line feed and one
// carriage return before it dropped); lines without a value between them
// (blank, a remark alone: Job_Line_Has_No_Value) are passed over.

// A line of the walk as the step is handed it.
struct DetailSectionStep {
    DetailLineKind kind = DETAIL_LINE_ZERO;
    int32_t point = 0;        // a point line's place, 1 to n (0 for the 0 and the count)
    int32_t line_no = 0;      // its line in the file (from 1); for a missing line the number a
                              // line there would have (the file's last line when it has no line feed)
    std::string text;         // the line without its line end; empty when missing
    bool missing = false;     // the file ends where the line was due
    bool parsed = false;      // Parse_Detail_Line read it (line holds its values; else the fault)
    DetailLine line;
    long body = -1;           // where the section's lines begin (the line behind the key line)
};

// Walks the section of the key with nreals reals per point line. visit is
// called for every line in turn, also for one that is missing or does not
// parse (the walk ends behind it); it answers false to stop. Answers -1 when
// the file has no such key line, 1 when every line was visited and taken,
// 0 when the walk stopped. The stream then stands behind the last line read.
int Walk_Detail_Section(FILE* f, const char* key, int nreals,
                        const std::function<bool(const DetailSectionStep&)>& visit);
