// The domain table of the job file: every whole number that selects something
// (member-block codes and switches, check data, rule settings, action kinds
// and categories, detail switches, division kinds) and every real with a
// documented range, with the values it may take.  The readers take a field's
// allowed values from here, and so do their messages; docs/input.md gives
// the same values (a test compares the two).
#pragma once

#include <cstdint>
#include <string>

// Where a field stands, which decides the number of the read error.
enum CodedPart {
    CODED_ANALYSIS = 1,   // a block of the analysis part (1509)
    CODED_DESIGN = 2,     // a section of the design part (5001)
    CODED_MEMBER = 3,     // a member block, checked against the checks that read it (5003)
};

// How docs/input.md gives the allowed values of a field.
enum CodedDoc {
    CODED_DOC_CELL = 1,    // a cell of the table row that holds the anchor: "| 0, 1 |"
    CODED_DOC_INLINE = 2,  // in parentheses right behind the anchor: "anchor (0..2)"
};

struct CodedSpan {
    double lo, hi;  // both allowed
};

constexpr int CODED_MAX_SPANS = 4;
constexpr double CODED_OPEN = 1e30;  // an upper end "and above"

// Positions of a member-block field by the norm family of the check that
// reads it (from 1; 0: the family has no such field).
struct CodedPositions {
    int din;  // DIN 1045-1 (types 31 to 35)
    int en;   // EN 1992-1-1 (types 41 to 45)
    int old;  // DIN 1045 (types 1 to 3)
};

struct CodedField {
    const char* id;        // the key the readers and tests use, e.g. "rc.restraint"
    const char* name;      // the field in the messages (German)
    CodedPart part;
    bool integer;          // a whole number; else a real
    CodedSpan spans[CODED_MAX_SPANS];
    int n_spans;
    CodedPositions at;     // member-block fields: positions; integer or real list by `integer`
    int kinds;             // member-block fields: bit k set when checks of kind k read it (0: every kind)
    CodedDoc doc;
    const char* anchor;    // the text of docs/input.md that the values follow
    int cell = 0;          // CODED_DOC_CELL: the column from 1 (0: the last)
    const char* note = nullptr;  // what the messages add behind the allowed values (a unit, a default)
    // The member check keeps a rule of its own for the values (the crack
    // widths, warned outside): the row gives the places and the values that
    // rule takes without a word, and no value is refused by the row.
    bool own_rule = false;
    // Member-block fields: the check kinds that read the field, as `kinds`
    // (0: those of `kinds`), where the kinds whose checks take the value
    // differ from those that refuse a value outside its range (`kinds`);
    // CODED_READ_BY_NONE for a field only echoed. A value kept at the other
    // family's place only is refused by these checks.
    int readers = 0;
};

constexpr int CODED_READ_BY_NONE = 1;  // bit 0: no check kind

int Coded_Field_Count();
const CodedField& Coded_Field_At(int i);
// The row of the key; a key not in the table is a fault of the caller
// (the program stops with a message naming it).
const CodedField& Coded_Field(const char* id);
// The row of the key, or null when the table has none.
const CodedField* Find_Coded_Field(const char* id);

bool Coded_Value_Allowed(const CodedField& f, double v);
// The allowed values as the messages name them: "0, 1", "0 bis 4",
// "1 bis 3, 11 bis 13", "34 und mehr".
std::string Coded_Allowed_Text(const CodedField& f);
// The same as docs/input.md writes them: "0, 1", "0..4", "1..3, 11..13",
// "34 and above".
std::string Coded_Allowed_Doc(const CodedField& f);
// "<name> (<place>) = <value> liegt nicht in den erlaubten Werten <allowed>"
// (without the parentheses when place is null or empty), followed by
// " (<note>)" when the field has a note; the caller adds what names the
// line.
std::string Coded_Outside_Text(const CodedField& f, double v, const char* place = nullptr);

// Member-block fields: the position of the field for a norm family
// (0 DIN 1045-1, 1 EN 1992-1-1, 2 DIN 1045).
int Coded_Position(const CodedField& f, int family);
