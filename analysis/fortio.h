// Formatted input and output of the analysis core through numbered units.
//
// The routines of the analysis core read their input file and write their
// listing, error file, result documents and viewer files through unit
// numbers, with the record semantics of formatted sequential files: a unit is
// connected to a file by `open` (status "OLD", "NEW", "UNKNOWN", "REPLACE" or
// "SCRATCH"), every READ consumes whole records (lines) and every WRITE makes
// whole records ending in "\n". Writes are driven by format strings in the
// classic edit-descriptor language, used exactly as the routines give them,
// e.g. "('#NO',i5,4i10)" or "(//'#CONTENTS'/' Lf',i3,': ',a)", so every record
// comes out byte for byte. Reads are list-directed ("free format": one line,
// values a line leaves out keep their previous values) or formatted ("(2A4)",
// "(1X,A48)"). Bytes pass unchanged (code page 850). Internal files (a
// std::string or a blank-padded character field) work like units.
//
// No function throws; every statement answers an iostat-like result:
//   0 success, -1 end of file, > 0 an error (the kIos* values below).
//
// Supported edit descriptors (case-insensitive, blanks ignored outside
// literals): Iw Iw.m, Fw.d, Ew.d Ew.dEe, Dw.d, ESw.d ESw.dEe, Gw.d Gw.dEe, Aw A,
// Lw, nX, Tn TLn TRn, '/', ':', 'text' "text" (doubled quotes), nHtext, S SP
// SS, BN BZ, repeat counts on descriptors and on parenthesised groups, and
// format reversion (E, D and G need d >= 1). Output: a field too narrow for its value is filled with
// '*'; E/F/G round the exact decimal value of the binary number to the
// nearest, an exact tie to the even digit (0.125 in F5.2 gives " 0.12",
// as the C library's conversions and gfortran do); a
// negative value that rounds to zero keeps its minus sign ("-0.00"), a zero
// of either sign is written without one. An item that does not suit its
// descriptor (a real for I, an integer for F, ...) is an error, not a
// conversion.
//
// Preconnected units: 0 standard error, 5 standard input, 6 standard output.
// Opening them connects them to a file; closing such a file connects them
// back to the standard stream. Any other unit must be opened first: a read
// or write on it answers kIosNotOpen and creates no file.
//
// Examples:
//   fio::Writer(90, "('#NO',i5,4i10)").i(5001).done();
//   fio::write(90, "('#NO',2i5,e16.8)", {3659, n, pivot});
//   int a, nsh, nnd;  int ios = fio::Reader(5).i(a).i(nsh).i(nnd).done();
//   char w1[4], w2[4];  ios = fio::Reader(5, "(2A4)").a(w1, 4).a(w2, 4).done();
//   std::string s = fio::format("(1X,6G12.5)", {1.0, 2.5});
#pragma once

#include <cstdio>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace fio {

// ---- Results (iostat) ---------------------------------------------------------
constexpr int kIosOk = 0;
constexpr int kIosEnd = -1;        // end of file
constexpr int kIosValue = 1;       // input value that does not fit its item
constexpr int kIosFormat = 2;      // bad format string, or item and descriptor disagree
constexpr int kIosNotOpen = 3;     // unit not connected (or not readable/writable)
constexpr int kIosOpen = 4;        // open failed: "OLD" file missing, "NEW" file exists,
                                   // file cannot be created or opened
constexpr int kIosArg = 5;         // bad unit number, status, form or file name
constexpr int kIosSystem = 6;      // read/write/seek failure of the operating system
constexpr int kIosRecord = 7;      // internal record (character field) too short

// Longest file name accepted (a name of 260 or more characters is refused).
constexpr int kMaxFileName = 259;

// ---- Units -------------------------------------------------------------------------

// Connects `unit` (>= 0) to the file `name`. The name is taken as a
// blank-padded field: leading blanks are skipped and the name ends at the
// first blank (or at the end); empty or longer than kMaxFileName: kIosArg.
// Paths go through the platform path helper (Windows forms are translated,
// an existing file is found whatever the case of its name).
// status (case-insensitive): "OLD" the file must exist; "NEW" it must not;
// "UNKNOWN" opened when it exists, else created; "REPLACE" created empty;
// "SCRATCH" an anonymous temporary file, deleted on close (name ignored).
// form: "FORMATTED" (the only form supported; "UNFORMATTED" gives kIosArg).
// An existing file is positioned at its start; the first write after a
// read or a positioning cuts the file at that point (sequential files end
// with their last written record). A unit already connected to another file
// is closed (kept) first; opening the file a unit already has changes
// nothing (0, position kept); a file connected to another unit is refused
// (kIosOpen).
int open(int unit, std::string_view name, std::string_view status = "UNKNOWN",
         std::string_view form = "FORMATTED");
// Connects `unit` to the existing text file `name` for reading (status
// "OLD"), read as the platform's text reader gives it (plat_fopen_text: a
// UTF-8 file with its byte-order mark as code page 850, the text ending at a
// Ctrl-Z); the unit cannot write. Answers as `open`.
int open_text(int unit, std::string_view name);
// Same with the name as a character field of len bytes (not NUL-terminated).
int open_field(int unit, const char *field, int len, std::string_view status = "UNKNOWN",
               std::string_view form = "FORMATTED");
// Disconnects the unit. status "KEEP" (default) or "DELETE"; a scratch file
// is always deleted. Closing a unit that is not connected does nothing (0).
int close(int unit, std::string_view status = "KEEP");
// Closes every unit (kept, scratch deleted). Units left open at process
// exit are flushed by the C library.
void close_all();
// Inquire: is the unit connected (the preconnected 0, 5, 6 count as connected).
bool is_open(int unit);
// The C stream of an open unit (null when it is not open); for paths that
// must write without allocating.
FILE *stream(int unit);
// Inquire: the file name the unit was opened with ("" for scratch and
// standard streams or when not connected).
std::string unit_name(int unit);
// Positions the unit at its first record.
int rewind(int unit);
// Positions the unit at the start of the record before the current one
// (nothing happens at the first record).
int backspace(int unit);
// Number of the record last read from the unit, counted from 1 at the open
// or the last rewind (a backspace steps one back); 0 before the first read.
// Input errors name their line with it.
long record_number(int unit);
// Writes buffered output of the unit to its file.
int flush(int unit);
// The file name of a blank-padded field (rules of `open`); false when empty
// or too long.
bool field_file_name(const char *field, int len, std::string &name);

// ---- Output items -------------------------------------------------------------------

// One item of an output list. Build from int, long long, double, float,
// const char* (NUL-terminated), std::string_view / std::string, or use
// fio::text(p, len) for a fixed-length field and fio::logical(b) for L.
struct Item {
    enum Kind { Int, Real, Text, Logical } kind = Int;
    long long i = 0;
    double r = 0.0;
    std::string_view s;
    Item(int v) : kind(Int), i(v) {}
    Item(long long v) : kind(Int), i(v) {}
    Item(double v) : kind(Real), r(v) {}
    Item(float v) : kind(Real), r(v) {}
    Item(const char *p) : kind(Text), s(p ? std::string_view(p) : std::string_view()) {}
    Item(std::string_view v) : kind(Text), s(v) {}
    Item(const std::string &v) : kind(Text), s(v) {}
    static Item make_logical(bool b) { Item it(0); it.kind = Logical; it.i = b ? 1 : 0; return it; }
};
// A character field of len bytes (negative len counts as 0).
inline Item text(const char *p, int len) {
    return Item(std::string_view(p, p && len > 0 ? static_cast<size_t>(len) : 0));
}
inline Item logical(bool b) { return Item::make_logical(b); }

// ---- Writer ---------------------------------------------------------------------------

// One WRITE statement: built from a unit (or an internal file) and a format,
// fed with items in order, finished by done() (or by the destructor when
// done() was not called). Without a format, or with the format "*", the
// statement is list-directed: one record, every integer right-aligned in 12
// columns, every text preceded by one blank, every real preceded by one
// blank in the shortest form that reads back exactly, logicals as " T"/" F".
// The records are built in memory and go to the file at done(); a statement
// that fails (bad format, item not matching its descriptor, internal record
// too short) writes nothing and done() answers the error.
class Writer {
public:
    explicit Writer(int unit, std::string_view fmt = "*");
    // Internal file: records are appended to *out, each followed by "\n".
    Writer(std::string *out, std::string_view fmt = "*");
    // Internal file: a character field of len bytes; the single record is
    // blank-padded into it; a record longer than len, or a second record,
    // gives kIosRecord and leaves the field untouched.
    Writer(char *field, int len, std::string_view fmt = "*");
    ~Writer();
    Writer(const Writer &) = delete;
    Writer &operator=(const Writer &) = delete;

    Writer &item(const Item &it);
    Writer &i(long long v) { return item(Item(v)); }
    Writer &r(double v) { return item(Item(v)); }
    Writer &a(std::string_view s) { return item(Item(s)); }
    Writer &a(const char *p, int len) { return item(text(p, len)); }
    Writer &l(bool b) { return item(logical(b)); }
    Writer &ints(const int *p, int n);
    Writer &reals(const double *p, int n);
    Writer &reals(const float *p, int n);
    // n items of one character each (for "72A1" and the like).
    Writer &chars(const char *p, int n);
    Writer &items(std::initializer_list<Item> list);

    // Ends the statement (the rest of the format up to the next data
    // descriptor is still processed), writes the records, returns iostat.
    // Further calls return the same result.
    int done();
    int status() const { return ios_; }

    struct Impl;
private:
    Impl *impl_ = nullptr;
    int ios_ = 0;
    bool finished_ = false;
};

// One WRITE statement in a call.
int write(int unit, std::string_view fmt, std::initializer_list<Item> list = {});
// The bytes a WRITE would produce (each record followed by "\n"); "" when
// the statement fails (then *ios, when given, holds the error).
std::string format(std::string_view fmt, std::initializer_list<Item> list = {}, int *ios = nullptr);
// Writes `line` as one record (format "(A)").
int write_line(int unit, std::string_view line);

// Tag for reads from an internal file.
struct Internal {};
inline constexpr Internal internal{};

// ---- Reader -----------------------------------------------------------------------------

// One READ statement. The first record is read when the statement is built
// (a statement without items therefore skips one record); items are taken
// in order; done() (or the destructor) ends the statement and answers the
// first non-zero result. After an error or the end of file, later items are
// left untouched.
//
// List-directed (no format, or "*"): one record only. Values are separated
// by blanks, tabs or a comma (with optional blanks around it); two commas
// in a row give a null value; "r*v" repeats a value, "r*" gives r null
// values; "/" ends the record early. A null value, and every item that the
// record leaves out, keeps its previous value. Integers: optional sign and
// digits. Reals: also "1.5E3", "1.5D3", "1.5e-3", "1.", ".5", "-0", "1.5+3".
// Texts: quoted with ' or " (a doubled quote stands for one), or a word up
// to the next blank, comma or "/"; copied into the field, blank-padded or
// cut. Logicals: T, F, .TRUE., .FALSE. (first letter counts).
//
// Formatted (a format string): A, Aw, Iw, Fw.d, Ew.d, Dw.d, Gw.d, Lw, nX, Tn,
// TLn, TRn, '/', ':'. A short record is padded with blanks; blanks in a
// numeric field are ignored (BZ: read as zeros); an all-blank numeric field
// is 0; a real without a point takes d decimals from the descriptor.
//
// A trailing CR of a record is dropped.
class Reader {
public:
    explicit Reader(int unit, std::string_view fmt = "*");
    // Internal file: the records of `text` (lines separated by "\n"), e.g.
    // fio::Reader(fio::internal, std::string_view(field, len), "(I5)").
    Reader(Internal, std::string_view text, std::string_view fmt = "*");
    ~Reader();
    Reader(const Reader &) = delete;
    Reader &operator=(const Reader &) = delete;

    Reader &i(int &v);
    Reader &i(long long &v);
    Reader &r(double &v);
    Reader &r(float &v);
    // Character field of len bytes (not NUL-terminated, blank-padded).
    Reader &a(char *field, int len);
    // Text into a string: list-directed the value as given; formatted the
    // width of the descriptor (A without width: the rest of the record).
    Reader &a(std::string &s);
    Reader &l(bool &v);
    Reader &ints(int *p, int n);
    Reader &reals(double *p, int n);
    // List-directed: true when the record holds a value behind the items
    // read so far (null values and the text behind "/" are none); `tok`
    // gets the first such value. The statement goes on as if it was not
    // asked. False for a formatted statement and after an error.
    bool more(std::string &tok);
    // List-directed: the number of items that received a value (a null
    // value or an item the record leaves out keeps its value and counts not).
    int given() const;

    int done();
    int status() const { return ios_; }

    struct Impl;
private:
    Impl *impl_ = nullptr;
    int ios_ = 0;
    bool finished_ = false;
};

// Reads one record as text (without "\n" and a trailing CR). 0, -1 at end
// of file, > 0 on error; `line` is cleared unless the result is 0.
int read_line(int unit, std::string &line);
// Skips one record (a READ without items).
int skip_record(int unit);

} // namespace fio
