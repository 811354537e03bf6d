// Reading helpers of the annex sections (see nadio.h).
#include "nad/nadio.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cmath>
#include <cfloat>
#include <cstring>
#include <string>
#include <vector>

#include "base/keyonce.h"
#include "base/streamio.h"
#include "platform/zudizarada.h"

namespace {

// Holds the first fault of a read until Nad_Clear_Read_Error. The functions that record a fault
// leave an earlier one alone, so a consequence can't replace its cause.
NadReadError g_error = {NAD_FIELD_OK, 0, "", "", 0, "", ""};

// Pointers returned by Nad_Warning point into this vector, so the next added warning or a clear
// can invalidate them.
std::vector<NadWarning> g_warnings;
// Key that warn_field and bounded stamp on their warnings; the size leaves room for 7 characters
// and the terminator.
char g_warning_section[8] = "";

int line_of(FILE* f, long pos)
{
    const long here = std::ftell(f);
    if (pos < 0 || here < 0 || std::fseek(f, 0, SEEK_SET) != 0) return 0;
    int line = 1;
    for (long k = 0; k < pos; ++k) {
        const int c = std::fgetc(f);
        if (c == EOF) break;
        if (c == '\n') ++line;
    }
    std::fseek(f, here, SEEK_SET);
    return line;
}

// Reads the next white-space separated field into text; false at the end of
// the file.  *damaged when the field holds a NUL byte or was cut.
bool read_field(FILE* f, char* text, int size, long* start, bool* damaged)
{
    int c;
    do
        c = std::fgetc(f);
    while (c != EOF && std::isspace(c));
    *damaged = false;
    *start = std::ftell(f) - (c == EOF ? 0 : 1);
    text[0] = '\0';
    if (c == EOF) return false;
    int n = 0;
    while (c != EOF && !std::isspace(c)) {
        if (c == '\0') {
            *damaged = true;
            // A NUL would end the C string early and hide the rest of the field from the message.
            c = '?';
        }
        // An overlong field is still consumed to its end, so the stream never stops inside it;
        // only the first size - 1 bytes are kept.
        if (n < size - 1)
            text[n++] = static_cast<char>(c);
        else
            *damaged = true;
        c = std::fgetc(f);
    }
    text[n] = '\0';
    // The delimiter goes back because it may be the line feed that at_line_start or a line reader
    // needs to see next.
    if (c != EOF) std::ungetc(c, f);
    return true;
}

// True when the byte the stream stands on begins a line (the file's first
// byte, or one behind a line feed); the position is kept.
bool at_line_start(FILE* f)
{
    const long here = std::ftell(f);
    // Position 0 counts as a line start; a failed ftell (-1) does not.
    if (here <= 0) return here == 0;
    if (std::fseek(f, here - 1, SEEK_SET) != 0) return false;
    const int before = std::fgetc(f);
    std::fseek(f, here, SEEK_SET);
    return before == '\n';
}

void fail(FILE* f, int fault, long start, const char* text)
{
    // A field that is no number stays in the stream (the readers of the
    // older layouts stop before the next key).
    if (fault != NAD_FIELD_END && start >= 0) std::fseek(f, start, SEEK_SET);
    // The rewind above happens even when an earlier fault is kept; only the recording is skipped.
    if (g_error.fault != NAD_FIELD_OK) return;
    g_error.fault = fault;
    g_error.line = line_of(f, start);
    std::snprintf(g_error.text, sizeof g_error.text, "%s", text);
    // The section isn't known at this level; Read_NAD_File adds it through
    // Nad_Set_Read_Error_Section.
    g_error.section[0] = '\0';
}

}  // namespace

// Records a fault that has no field text to quote. Read_NAD_File can call it after any failed
// section, because a more exact fault noted by a value reader stays in place.
void Nad_Mark_Read_Error(FILE* f, int fault, long pos)
{
    if (g_error.fault != NAD_FIELD_OK) return;
    g_error.fault = fault;
    g_error.line = line_of(f, pos);
    g_error.text[0] = '\0';
    g_error.section[0] = '\0';
}

// Checks that only white space lies between the stream and the end of the file, a '#' at a line
// start, or a field equal to key. Anything else is recorded as a fault with the stream at that
// field. This catches a section holding more values than its reader took.
bool Nad_Section_Ends(FILE* f, const char* key)
{
    const long here = std::ftell(f);
    int c;
    do
        c = std::fgetc(f);
    while (c != EOF && std::isspace(c));
    if (c == EOF) return true;
    // The byte must go back before at_line_start is asked, since that function looks at the byte
    // before the stream's position.
    std::ungetc(c, f);
    // A key stands at the start of a line (the key search finds no other);
    // an indented "#EC3" would leave its section unread without a word.
    if (c == '#' && at_line_start(f)) return true;
    char text[48];
    long start = 0;
    bool damaged = false;
    read_field(f, text, sizeof text, &start, &damaged);
    if (key && !damaged && std::strcmp(text, key) == 0) {
        // The key's line is read by the key search.
        std::fseek(f, here, SEEK_SET);
        return true;
    }
    // A '#' gets here when it is indented or follows values on the same line, as in "1.35 #EC3";
    // other text is a surplus value.
    fail(f, c == '#' ? NAD_FIELD_NO_SECTION : NAD_FIELD_EXTRA, start, text);
    return false;
}

// Stricter than Nad_Section_Ends: even a '#' at a line start is a fault here. Read_NAD_File asks
// this only when none of its keys was found.
bool Nad_Nothing_Follows(FILE* f)
{
    char text[48];
    long start = 0;
    bool damaged = false;
    if (!read_field(f, text, sizeof text, &start, &damaged)) return true;
    fail(f, NAD_FIELD_NO_SECTION, start, text);
    return false;
}

const NadReadError& Nad_Last_Read_Error() { return g_error; }

// Needed before each file: a fault left from an earlier one would block the recording of new ones
// and make Read_NAD_File reject the first section it reads.
void Nad_Clear_Read_Error() { g_error = NadReadError{NAD_FIELD_OK, 0, "", "", 0, "", ""}; }

// The error's line is that of the second occurrence, with the first kept beside it. The section is
// set here too, because Read_NAD_File returns straight after this fault.
void Nad_Mark_Section_Twice(const char* key, int first_line, const char* first_text, int line, const char* text)
{
    if (g_error.fault != NAD_FIELD_OK) return;
    g_error.fault = NAD_FIELD_TWICE;
    g_error.line = line;
    std::snprintf(g_error.text, sizeof g_error.text, "%s", text ? text : "");
    std::snprintf(g_error.section, sizeof g_error.section, "%s", key ? key : "");
    g_error.first_line = first_line;
    std::snprintf(g_error.first_text, sizeof g_error.first_text, "%s", first_text ? first_text : "");
}

void Nad_Set_Read_Error_Section(const char* key)
{
    std::snprintf(g_error.section, sizeof g_error.section, "%s", key ? key : "");
}

void Nad_Format_Read_Error(const char* file, char* out, int size)
{
    if (!out || size < 1) return;
    const NadReadError& e = g_error;
    if (e.fault == NAD_FIELD_TWICE) {
        // The rule of the job file: each block once.
        const std::string where = std::string("in der Datei ") + (file ? file : "");
        std::snprintf(out, static_cast<size_t>(size), "%s",
                      Key_Twice_Message("Abschnitt", e.section, where.c_str(), e.first_line, e.first_text, e.line,
                                        e.text)
                          .c_str());
        return;
    }
    char where[64] = "";
    if (e.section[0]) std::snprintf(where, sizeof where, ", Abschnitt %.7s", e.section);
    const char* why = "";
    switch (e.fault) {
    case NAD_FIELD_END: why = "Dateiende statt einer Zahl."; break;
    case NAD_FIELD_NOT_NUMBER: why = "\" ist keine Zahl."; break;
    case NAD_FIELD_NOT_FINITE: why = "\" ist keine endliche Zahl."; break;
    case NAD_FIELD_NOT_WHOLE: why = "\" ist keine ganze Zahl."; break;
    case NAD_FIELD_HEADER: why = "die Datei beginnt nicht mit \"NAD/Version <n>\"."; break;
    case NAD_FIELD_SECTION: why = "der Abschnitt ist unvollständig."; break;
    case NAD_FIELD_NO_SECTION: why = "\" beginnt keinen Abschnitt (ein Schlüssel wie #EC2 steht allein am Anfang einer Zeile)."; break;
    case NAD_FIELD_EXTRA: why = "\" steht hinter den Werten des Abschnitts."; break;
    case NAD_FIELD_NOT_FACTOR: why = "\" ist kein Teilsicherheitsbeiwert (ein Beiwert ist größer als 0)."; break;
    case NAD_FIELD_NOT_SINGLE: why = "\" ist zu groß für eine Zahl einfacher Genauigkeit."; break;
    case NAD_FIELD_RANGE: why = e.what; break;
    default: why = "."; break;
    }
    const bool quoted = e.fault == NAD_FIELD_NOT_NUMBER || e.fault == NAD_FIELD_NOT_FINITE ||
                        e.fault == NAD_FIELD_NOT_WHOLE || e.fault == NAD_FIELD_EXTRA ||
                        e.fault == NAD_FIELD_NOT_FACTOR || e.fault == NAD_FIELD_NO_SECTION ||
                        e.fault == NAD_FIELD_NOT_SINGLE || e.fault == NAD_FIELD_RANGE;
    std::snprintf(out, static_cast<size_t>(size), "Lesefehler: Datei %s%s, Zeile %d: %s%s%s", file ? file : "",
                  where, e.line, quoted ? "\"" : "", quoted ? e.text : "", why);
}

// The text buffer must hold 48 bytes. Once ok_ is false, every further read returns false without
// moving the stream, so callers may chain reads and test the last result.
bool NadValueReader::field(char* text, long* start, bool* damaged)
{
    if (!ok_) return false;
    if (!read_field(f_, text, 48, start, damaged)) {
        fail(f_, NAD_FIELD_END, *start, "");
        return ok_ = false;
    }
    return true;
}

// Takes the next field as a number only if strtod uses all of it, so "1.35x" is refused. On
// failure v keeps its value, which is how defaults survive.
bool NadValueReader::real(double& v)
{
    char text[48];
    long start = 0;
    bool damaged = false;
    if (!field(text, &start, &damaged)) return false;
    char* end = nullptr;
    const double t = std::strtod(text, &end);
    if (damaged || end == text || *end != '\0') {
        fail(f_, NAD_FIELD_NOT_NUMBER, start, text);
        return ok_ = false;
    }
    // strtod accepts "inf" and "nan" and turns "1e999" into infinity, so the syntax check above
    // lets them through.
    if (!std::isfinite(t)) {
        fail(f_, NAD_FIELD_NOT_FINITE, start, text);
        return ok_ = false;
    }
    // The design keeps annex values in single precision too.
    if (std::fabs(t) > FLT_MAX) {
        // For example 1e39, which a double holds but which exceeds FLT_MAX (about 3.4e38).
        fail(f_, NAD_FIELD_NOT_SINGLE, start, text);
        return ok_ = false;
    }
    v = t;
    return true;
}

namespace {

// The field that ends at the stream's position, for a warning: its start and
// text (the stream is kept where it is).
long field_before(FILE* f, long start, char* text, int size)
{
    const long end = std::ftell(f);
    std::fseek(f, start, SEEK_SET);
    long at = start;
    bool damaged = false;
    read_field(f, text, size, &at, &damaged);
    std::fseek(f, end, SEEK_SET);
    return at;
}

// The warning of the given kind over the field just read (started at start).
void warn_field(FILE* f, long start, int kind)
{
    char text[48];
    const long at = field_before(f, start, text, sizeof text);
    Nad_Add_Warning(f, kind, at, text, g_warning_section);
}

}  // namespace

// The range of a factor: a value outside lo .. hi is refused, naming the
// row and the range (a factor typed without its decimal point, "135" or
// "13.5" for 1.35, or a psi typed as a gamma, would act tenfold).
bool NadValueReader::in_range(long start, double v, double lo, double hi, const char* row, const char* kind)
{
    // Both bounds are allowed.
    if (v >= lo && v <= hi) return true;
    char what[300];
    std::snprintf(what, sizeof what, "ist %s und liegt nicht zwischen %g und %g (%s)", row ? row : "", lo, hi, kind);
    return refuse_range(start, what);
}

// Combines three outcomes: 0 or less is refused by factor, above 3 is refused by in_range, and a
// value below 1 such as 0.9 is accepted with a warning. v is written only after both checks pass.
bool NadValueReader::material_factor(double& v, const char* row)
{
    // Taken before the field is read, so it may point at white space; field_before skips that when
    // it fetches the text again.
    const long start = ok_ ? std::ftell(f_) : -1;
    double t = 0.0;
    if (!factor(t)) return false;
    if (!in_range(start, t, 0.0, 3.0, row, "ein Teilsicherheitsbeiwert eines Baustoffs")) return false;
    v = t;
    if (v < 1.0) warn_field(f_, start, NAD_WARN_MATERIAL);
    return true;
}

// Unlike in_range, a value outside the limits is kept and only warned about; v already holds it
// when the check runs.
bool NadValueReader::bounded(double& v, double lo, double hi, const char* name, const char* clause)
{
    const long start = ok_ ? std::ftell(f_) : -1;
    if (!real(v)) return false;
    if (v < lo || v > hi) {
        char text[48];
        const long at = field_before(f_, start, text, sizeof text);
        char what[120];
        // Nad_Format_Warning splits this at the first '|' to put the field's text between name and
        // range, so name must not contain that character.
        std::snprintf(what, sizeof what, "%s|liegt nicht zwischen %g und %g (%s)", name, lo, hi, clause);
        Nad_Add_Warning(f_, NAD_WARN_RANGE, at, text, g_warning_section, what);
    }
    return true;
}

long NadValueReader::position() const { return ok_ ? std::ftell(f_) : -1; }

// Lets a caller refuse a value by a rule of its own: take position() before the read and pass it
// here. The stream returns to the field and the reader stays failed.
bool NadValueReader::refuse_range(long start, const char* what)
{
    if (!ok_ || start < 0) return ok_ = false;
    char text[48];
    const long at = field_before(f_, start, text, sizeof text);
    fail(f_, NAD_FIELD_RANGE, at, text);
    // The text is stored only if this range fault is the one on record and has none yet. Its
    // leading quotation mark closes the quote that Nad_Format_Read_Error opens.
    if (g_error.fault == NAD_FIELD_RANGE && g_error.what[0] == '\0')
        std::snprintf(g_error.what, sizeof g_error.what, "\" %s.", what ? what : "");
    return ok_ = false;
}

// Reads through real rather than factor, so 0 is accepted here, unlike in material_factor; 13.5 is
// refused.
bool NadValueReader::action_factor(double& v, const char* row)
{
    const long start = ok_ ? std::ftell(f_) : -1;
    double t = 0.0;
    if (!real(t) || !in_range(start, t, 0.0, 3.0, row, "ein Teilsicherheitsbeiwert einer Einwirkung")) return false;
    v = t;
    return true;
}

// Accepts 0 to 1 inclusive, so a partial factor such as 1.35 entered in a psi column fails the
// read.
bool NadValueReader::psi(double& v, const char* row)
{
    const long start = ok_ ? std::ftell(f_) : -1;
    double t = 0.0;
    if (!real(t) || !in_range(start, t, 0.0, 1.0, row, "ein Kombinationsbeiwert")) return false;
    v = t;
    return true;
}

// A value other than 1 or 2 is stored unchanged and only warned about.
bool NadValueReader::selector(int32_t& v)
{
    const long start = ok_ ? std::ftell(f_) : -1;
    if (!integer(v)) return false;
    if (v != 1 && v != 2) warn_field(f_, start, NAD_WARN_SELECTOR);
    return true;
}

void Nad_Clear_Warnings()
{
    g_warnings.clear();
    g_warning_section[0] = '\0';
}

int Nad_Warning_Count() { return static_cast<int>(g_warnings.size()); }

const NadWarning* Nad_Warning(int i)
{
    return i >= 0 && i < Nad_Warning_Count() ? &g_warnings[static_cast<size_t>(i)] : nullptr;
}

// The section is passed in rather than taken from g_warning_section, so that warn_unknown_sections
// can name the unknown key itself. Without a stream the line is 0.
void Nad_Add_Warning(FILE* f, int kind, long pos, const char* text, const char* section, const char* what)
{
    NadWarning w{};
    w.kind = kind;
    w.line = f ? line_of(f, pos) : 0;
    std::snprintf(w.text, sizeof w.text, "%s", text ? text : "");
    std::snprintf(w.what, sizeof w.what, "%s", what ? what : "");
    std::snprintf(w.section, sizeof w.section, "%s", section ? section : "");
    g_warnings.push_back(w);
}

void Nad_Set_Warning_Section(const char* key)
{
    std::snprintf(g_warning_section, sizeof g_warning_section, "%s", key ? key : "");
}

void Nad_Format_Warning(const NadWarning& w, const char* file, char* out, int size)
{
    if (!out || size < 1) return;
    const char* what = "";
    // These strings are used as printf formats: NAD_WARN_RANGE takes three strings, the others
    // one. A new kind must fit the matching snprintf call below.
    switch (w.kind) {
    case NAD_WARN_SELECTOR: what = "Wahlschalter \"%s\" ist weder 1 noch 2 (wirkt wie 2)."; break;
    case NAD_WARN_SECTION: what = "Abschnitt \"%s\" ist unbekannt und wird nicht gelesen."; break;
    case NAD_WARN_MODE: what = "Modus \"%s\" der Zeile 17 weicht vom Modus der Kopfzeile ab."; break;
    case NAD_WARN_MATERIAL:
        what = "Teilsicherheitsbeiwert \"%s\" eines Baustoffs liegt unter 1 (er würde den Widerstand erhöhen).";
        break;
    case NAD_WARN_RANGE: what = "%s \"%s\" %s."; break;
    default: what = "\"%s\"."; break;
    }
    char tail[300];
    if (w.kind == NAD_WARN_RANGE) {
        // what holds "name|rest": the coefficient, then its range and clause.
        const char* bar = std::strchr(w.what, '|');
        // With "psi|liegt nicht zwischen 0 und 1 (A)" and the field 5, the tail becomes: psi "5"
        // liegt nicht zwischen 0 und 1 (A). Without a bar the whole text serves as the name.
        const std::string name = bar ? std::string(w.what, size_t(bar - w.what)) : std::string(w.what);
        std::snprintf(tail, sizeof tail, what, name.c_str(), w.text, bar ? bar + 1 : "");
    } else {
        std::snprintf(tail, sizeof tail, what, w.text);
    }
    std::snprintf(out, static_cast<size_t>(size), "Nationaler Anhang: Datei %s, Abschnitt %s, Zeile %d: %s",
                  file ? file : "", w.section, w.line, tail);
}

bool NadValueReader::factor(double& v)
{
    const long start = ok_ ? std::ftell(f_) : -1;
    double t = 0.0;
    if (!real(t)) return false;
    if (!(t > 0.0)) {
        // The field again, for the message (the stream stays behind it).
        const long end = std::ftell(f_);
        std::fseek(f_, start, SEEK_SET);
        char text[48];
        long at = 0;
        bool damaged = false;
        read_field(f_, text, sizeof text, &at, &damaged);
        fail(f_, NAD_FIELD_NOT_FACTOR, at, text);
        // fail has moved the stream back to the field's start, so it is set behind the field
        // again; a failure in real leaves it at the start.
        std::fseek(f_, end, SEEK_SET);
        return ok_ = false;
    }
    v = t;
    return true;
}

bool NadValueReader::integer(int32_t& v)
{
    char text[48];
    long start = 0;
    bool damaged = false;
    if (!field(text, &start, &damaged)) return false;
    char* end = nullptr;
    // strtoll sets errno on overflow but never resets it, so an old ERANGE would refuse a good
    // number.
    errno = 0;
    const long long t = std::strtoll(text, &end, 10);
    // "1.0" fails because strtoll stops at the point; 3000000000 fits a long long but not the
    // 32-bit field.
    if (damaged || end == text || *end != '\0' || errno == ERANGE || t > INT32_MAX || t < INT32_MIN) {
        fail(f_, NAD_FIELD_NOT_WHOLE, start, text);
        return ok_ = false;
    }
    v = static_cast<int32_t>(t);
    return true;
}

// Stops at the first bad value: elements before it are already overwritten, the rest keep their
// defaults.
bool NadValueReader::reals(double* v, int n)
{
    for (int i = 0; i < n; ++i)
        if (!real(v[i])) return false;
    return true;
}

// The skipped field must still be a valid number; otherwise the reader fails as in real.
bool NadValueReader::skip_real()
{
    double t = 0.0;
    return real(t);
}

// Failure here records no fault, so the caller must mark one, as Read_NAD_File does with
// NAD_FIELD_HEADER.
bool NadValueReader::word(char* buf, int size)
{
    if (!ok_ || !buf || size < 2) return ok_ = false;
    int c = File_Skip_Blanks(f_);
    if (c == EOF) return ok_ = false;
    int n = 0;
    while (c != EOF && c != ' ' && c != '\t' && c != '\n' && c != '\r') {
        if (n < size - 1) buf[n++] = static_cast<char>(c);
        c = std::fgetc(f_);
    }
    if (c != EOF) std::ungetc(c, f_);
    buf[n] = '\0';
    return true;
}

bool Nad_Read_Line(FILE* f, char* buf, int size)
{
    if (!f || !buf || size < 1) return false;
    // Looking one byte ahead tells an empty line (true, empty buffer) from the end of the file
    // (false), so loops such as the one in Find_Key_Spooling run on past blank lines.
    int c = std::fgetc(f);
    if (c == EOF) {
        buf[0] = '\0';
        return false;
    }
    std::ungetc(c, f);
    File_Read_Line(f, buf, size);
    return true;
}

void Nad_Copy_Text(char* dst, int size, const char* text)
{
    if (!dst || size < 1) return;
    std::snprintf(dst, static_cast<size_t>(size), "%s", text ? text : "");
}

bool Nad_Stream_Ok(FILE* f)
{
    // The flush forces buffered output out, so a full disk shows up here; ferror still reports any
    // earlier failed write. Write_NAD_File relies on this, as it ignores the results of the
    // section writers.
    return f && std::fflush(f) == 0 && !std::ferror(f);
}

// The environment variable takes precedence over the folder fixed at build time. With neither, the
// result is null and annex_path forms no path for a built-in annex.
const char* Nad_Data_Folder()
{
    if (const char* data = KBZGetEnv("DATA")) return data;
#ifdef NOXA_PACKAGE_DATA
    return NOXA_PACKAGE_DATA;
#else
    return nullptr;
#endif
}
