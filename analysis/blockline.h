// Data lines of the analysis blocks of the input file ("KOOR", "FEST", "SYST"
// with its division lines, "ABSC", "KNOT", "STUE").
//
// A data line is read whole and its values are taken in free format as the
// block readers always took them (values a line leaves out keep their
// previous values). What the reader cannot take is an input error instead of
// a silent end of the list: a value that is no number ("1O.0", "x",
// "10.0.0", a letter O for a zero), that is not finite ("nan", "inf") or
// that overflows its item ("1e300" for a single-precision real). The error
// record "('#NO',3i7)" holds 1509 and the line number in the input file; a
// "#TX" line names the block, the line number and the line's text; the run
// stops.
//
// A comma between two digits outside a quoted name and before a remark
// ("6,0") is read as a separator of two values, as free format reads it, but
// it is most likely a decimal comma: warning 1510 with the line number and a "#TX" line naming
// the block, the line and its text. Each line is warned about once, although
// the topology and the system input read the same blocks.
#pragma once

#include "analysis/fortio.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

constexpr int32_t kErrBlockValue = 1509;
// Warning: a list block ("KOOR", "FEST", "SYST", "ABSC", "KNOT", "STUE")
// whose data end at the next key line (or at "SCHLUSS") without the list's
// end line; record "('#NO',3i7)" with the negated number and the line of the
// block's key, and a "#TX" line naming the block and where it ended.
constexpr int32_t kWarnListWithoutEnd = 1518;
constexpr int32_t kWarnDecimalComma = 1510;

// The fields of a block's lines for the rule of the left-out value: a value
// a line leaves out (a short line, ",,", the text behind "/") keeps its value
// from the line before in the same block. A field that no line before gives
// must stand on the line, unless it has a value of its own at first (Δz of
// "KOOR", 0) or the line does not use it (v4 of "KNOT"): otherwise the line
// is refused with 1509, the "#TX" line naming the block, the line, the
// missing fields and the line's text. One object per block read (for
// "SYST": per line of the shell, kept from shell to shell).
struct BlkFields {
    const char *record;       // the line's fields, one letter each ('i', 'r', 'a')
    const char *const *names; // their names in the message, one per letter
    uint32_t optional = 0;    // bit k: field k may stay left out while no line gives it
    uint32_t given = 0;       // bit k: a line read so far gave field k
    uint32_t needed() const
    {
        uint32_t all = 0;
        for (int k = 0; record[k] != '\0' && k < 32; ++k)
            all |= 1u << k;
        return all & ~optional;
    }
};

// Reads the next line of the input unit (IOUT-COMMON word 1) as a data line
// of block `key` (4 characters) and takes its values with `items`, which
// feeds the reader its items in order. Returns 0, or -1 at the end of the
// file or at the key line of the next block (a line that begins in column 1
// with a capital or '#' and a word of at least four capitals, digits, '-' or
// '_', which is left unread): the list ends there. A value that cannot be
// read, and a value behind the items the line's format has (before a "/"),
// stop the run with 1509; the "#TX" line of the latter names the value.
// The line is noted as read (BLK_Check_Unread). A line that gives no value
// (a blank line, a remark alone: " /", " / Ende", " ,"; see
// Job_Line_Has_No_Value) is no data line: it is passed over, never read as
// a repeat of the line before. With `fields`, a line that leaves out a field no line before
// gives is refused (BlkFields); `items` may set fields->optional from the
// values it took (the fields the line's load type uses).
int BLKLIN(const char *key, const std::function<void(fio::Reader &)> &items, BlkFields *fields = nullptr);

// Stops the run with the read error 1509 for the data line the last BLKLIN
// call took (of block `key`): a value the line holds that was read but does
// not fit the field its caller keeps it in.
void BLK_Value_Error(const char *key);

// Error: a load value of "ABSC", "KNOT" or "STUE" beyond kLoadValueLimit in
// magnitude. No load, unit weight, temperature or displacement of a shell of
// revolution comes near it; the results of such a load leave the range in
// which single-precision results and the design mean anything (a unit weight
// of -1e30 kN/m3 kept the design step busy for many seconds).
constexpr int32_t kErrLoadRange = 1516;
constexpr double kLoadValueLimit = 1.0e10;

// Stops the run with 1516 for the data line the last BLKLIN call took (of
// block `key`) when |value| exceeds kLoadValueLimit (or is not finite):
// the record "('#NO',3i7)" holds 1516 and the line number, a "#TX" line names
// the block, the line, the field and its value, and the line's text.
void BLK_Check_Load_Value(const char *key, const char *field, double value);

// True when the text holds a comma between two digits outside a name in
// apostrophes or quotes or between the bytes 0xAE and 0xAF, before a "/"
// outside such a name (behind it stands a remark, which is no value).
bool BLK_Has_Decimal_Comma(std::string_view line);

// Stops the run with 1509 for a field of the data line the last BLKLIN call
// took: the "#TX" line names the block, the line, the field and its text,
// why it cannot be taken (`reason`), and the line's text.
void BLK_Field_Error(const char *key, const char *field, const std::string &text, const char *reason);

// Stops the run with 1509 for the data line the last BLKLIN call took: the
// "#TX" line names the block, the line, why (`reason`) and the line's text.
void BLK_Line_Error(const char *key, const char *reason);

// BLKLIN for a line of a list ("KOOR", "FEST", a shell's divisions in
// "SYST", "ABSC", "KNOT", "STUE") whose lines are records of the fields
// `record` names, one letter each: 'i' a whole number, 'r' a real, 'a' the
// direction letter. A line whose first value is a whole number below 0 is
// the list's end line, and `items` take its end mark alone: the end line
// ` -1` and the same line padded to a full record (" -1 0.0 0.0 0.0 0.0",
// " -1 0 0 0.0 0.0 0.0 0.0 L") read alike. Behind the mark a field may be a
// zero (any spelling of the number 0) or, at an 'a', a direction letter
// (BLK_Is_Direction); any other field (" -1 1", " -1 -1", a load written on
// the end line) would be dropped with the line: 1509, the "#TX" line naming
// the block, the line, the field and the line's text. More fields than the
// record has are a value behind the last one, 1509 as on any line. Text
// behind "/" is a remark.
int BLK_List_Line(const char *key, const char *record, const std::function<void(fio::Reader &)> &items,
                  BlkFields *fields = nullptr);

// Passes over the next line of the input unit that gives a value, unread
// (the pre-run counts the division lines behind a shell's three lines).
// Returns 0, or -1 at the end of the file.
int BLK_Skip_Line();

// The direction of an "ABSC" line: one capital letter ("G", "S", any other
// for local).
bool BLK_Is_Direction(const std::string &text);

// Notes line `number` of the input unit as read by a reader that does not
// go through BLKLIN (the job title).
void BLK_Note_Line(long number);

// Every line of the analysis part (before "SCHLUSS") is taken by a reader:
// a data line by BLKLIN or BLK_Note_Line, a key line of a known block by the
// search. A line that holds more than white space and that no reader took
// (a block key misspelt with the lines under it, a shell behind the ones
// ALLG counts, a division line behind a shell's end line, any text behind a
// block's data) would be lost without a word: error 1509 with the first such
// line, "('#NO',3i7)" with 1509 and the line number, and a "#TX" line naming
// it, its block (or the known keys) and how far the unread lines go. A line
// beginning with "ECHO" has no effect and counts as taken. A list block
// whose last line read is not its end line (a first value below 0) ran into
// the next key: warning 1518. Called once all blocks are read; the unit is
// rewound.
void BLK_Check_Unread();

// Warning: a text file of the run (the input file or a file beside it: the
// national annexes, the partial factors, the check-type definitions) saved
// as UTF-8 with its byte-order mark holds a character that code page 850
// lacks, or a byte that is no UTF-8: it is read as "?". Record "('#NO',3i7)"
// with the negated number and the line of the first such character, and a
// "#TX" line naming the file, the line and the character (U+ and its code
// point, or the byte) and how many characters of the file are read so. Once
// per file and run.
constexpr int32_t kWarnTextCharacter = 1519;

// Warning: a text file of the run (as above) holds a Ctrl-Z, which ends it,
// and behind the mark stands more than blanks, line ends and further marks
// (two files joined, a tool's leftover): that text is not read. Record
// "('#NO',3i7)" with the negated number, the line of the mark and the number
// of lines not read, and a "#TX" line naming the file, the line and the
// count. Once per file and run.
constexpr int32_t kWarnTextEnd = 1520;

// Lets the platform's text reader report the characters a converted file
// loses (warning kWarnTextCharacter) and the text behind an end mark
// (warning kWarnTextEnd); called once the protocol is open.
void BLK_Install_Text_Loss_Warning();

// Forgets the lines already warned about and the lines read (start of a
// run, tests).
void BLK_Reset();

// The data line the last BLKLIN call took: its line number in the input file
// (0 before the first) and its text. For the messages of the block readers.
long BLK_Last_Line_Number();
const std::string &BLK_Last_Line_Text();
