// Reading helpers of the design sections (see sectionread.h).
#include "design/sectionread.h"

#include "base/wholefield.h"

#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/streamio.h"
#include "design/jobkeys.h"
#include "platform/zudizarada.h"

int Read_Section_Name(FILE* f, char* buf, int size)
{
    if (!buf || size <= 0) return -1;
    buf[0] = '\0';
    if (!f) return -1;
    int c;
    do {
        c = std::fgetc(f);
    } while (c != EOF && std::isspace(c));
    if (c == EOF) return -1;
    if (c != '\'') {
        std::ungetc(c, f);
        return -1;
    }
    std::ungetc(c, f);
    if (File_Read_Delimited(f, buf, size, '\'', '\'') < 0) return -1;
    // The end of the file before the closing apostrophe: the file is cut
    // inside the name, and what followed it is lost.
    if (std::feof(f)) return -2;
    return Str_Trim(buf, STR_TRIM_TRAILING);
}

long Section_Bytes_Left(FILE* f)
{
    if (!f) return 0;
    long here = std::ftell(f);
    if (here < 0 || std::fseek(f, 0, SEEK_END) != 0) return 0;
    long end = std::ftell(f);
    std::fseek(f, here, SEEK_SET);
    return end > here ? end - here : 0;
}

int Section_Count_Bound(FILE* f, int count, int min_bytes)
{
    if (count <= 0) return 0;
    if (min_bytes < 1) min_bytes = 1;
    long most = Section_Bytes_Left(f) / min_bytes + 1;
    return count < most ? count : static_cast<int>(most);
}

// ---- Fields and read errors ---------------------------------------------------

namespace {

std::string g_last_error;

void show(const std::string& text)
{
    g_last_error = text;
    PrintMessage("%s", text.c_str());
}

}  // namespace

namespace {

// True when only white space stands before byte `pos` on its line (the
// stream's position is kept).  Asked only where a field begins with "/" or
// ",", so the bytes read back cost nothing in the run of fields.
bool only_blanks_before(FILE* f, long pos)
{
    const long here = std::ftell(f);
    bool blank = true;
    for (long p = pos - 1; p >= 0 && blank; --p) {
        if (std::fseek(f, p, SEEK_SET) != 0) break;
        const int c = std::fgetc(f);
        if (c == '\n') break;
        blank = c != EOF && std::isspace(c);
    }
    std::fseek(f, here, SEEK_SET);
    return blank;
}

// Passes over white space and over every line that gives no value (a
// remark alone, " ,": Job_Line_Has_No_Value), as over a blank line, up to
// the next field, which stays unread.  *column_one: in, whether the stream
// stands in column 1 (-1 when unknown); out, whether the field does.  False
// at the end of the file.
bool skip_to_field(FILE* f, int* column_one)
{
    int col1 = *column_one;
    int blank_before = col1 == 1 ? 1 : -1;  // only white space before it on its line
    for (;;) {
        int c;
        while ((c = std::fgetc(f)) != EOF && std::isspace(c)) {
            if (c == '\n')
                col1 = blank_before = 1;
            else if (c != '\r')
                col1 = 0;
        }
        *column_one = col1;
        if (c == EOF) return false;
        if (c == '/' || c == ',') {
            const long at = std::ftell(f) - 1;
            if (blank_before < 0) blank_before = at >= 0 && only_blanks_before(f, at) ? 1 : 0;
            if (blank_before == 1) {
                std::string line(1, char(c));
                while ((c = std::fgetc(f)) != EOF && c != '\n') line += char(c);
                if (Job_Line_Has_No_Value(line)) {
                    col1 = blank_before = 1;
                    continue;
                }
                std::fseek(f, at, SEEK_SET);
                return true;
            }
        }
        std::ungetc(c, f);
        return true;
    }
}

}  // namespace

int Skip_To_Section_Field(FILE* f)
{
    int column_one = -1;
    return f && skip_to_field(f, &column_one) ? 1 : 0;
}

namespace {

// Reads the next field into *fl (as an integer or a real field); false at
// the end of the file, with fl->result SECTION_FIELD_END.  Otherwise the
// result is SECTION_FIELD_BAD until the caller has parsed the text.  A field
// longer than the text is shown cut, ending in "...", a NUL byte as '?':
// neither is ever a number.  Lines without a value before it are passed over.
bool next_field(FILE* f, SectionField* fl, bool real)
{
    fl->real = real;
    fl->text[0] = '\0';
    fl->result = SECTION_FIELD_END;
    int column_one = -1;
    if (!f || !skip_to_field(f, &column_one) || !Read_Whole_Field(f, fl->text, int(sizeof fl->text), nullptr))
        return false;
    fl->result = SECTION_FIELD_BAD;
    return true;
}

}  // namespace

int Read_Section_Int(FILE* f, int* v, SectionField* field)
{
    SectionField local;
    SectionField* fl = field ? field : &local;
    int32_t x = 0;
    if (!next_field(f, fl, false) || Parse_Whole_Int(fl->text, &x) != WHOLE_FIELD_OK) return 0;
    fl->result = SECTION_FIELD_OK;
    if (v) *v = x;
    return 1;
}

int Read_Section_Real(FILE* f, double* v, SectionField* field)
{
    SectionField local;
    SectionField* fl = field ? field : &local;
    double x = 0.0;
    if (!next_field(f, fl, true) || Parse_Whole_Real(fl->text, &x) != WHOLE_FIELD_OK) return 0;
    fl->result = SECTION_FIELD_OK;
    if (v) *v = x;
    return 1;
}

int Check_Section_Real(double v, SectionField* field)
{
    if (std::isfinite(v)) return 1;
    if (field) {
        field->real = true;
        field->result = SECTION_FIELD_BAD;
        std::snprintf(field->text, sizeof field->text, "%g", v);
    }
    return 0;
}

int Check_Section_Single(double v, double scale, SectionField* field)
{
    if (std::fabs(v * scale) <= FLT_MAX) return 1;
    if (field) {
        field->real = true;
        field->result = SECTION_FIELD_RANGE;
    }
    return 0;
}

namespace {

// One line of up to n fields, each converted by `take` (false: no number of
// its kind); a field beginning with "/" (a remark) or the line end stops
// early and leaves the rest 0; with `strict` a field behind the n-th fails
// the line. A failed line keeps its line feed unread, so that the message
// names it.
template <class T, class Take>
int read_line_fields(FILE* f, T* values, int n, SectionField* field, bool real, bool strict, Take take)
{
    for (int k = 0; k < n; ++k) values[k] = T(0);
    if (field) field->result = SECTION_FIELD_OK;
    if (!f) return 0;
    std::string line;
    int c = std::fgetc(f);
    if (c == EOF) {
        if (field) {
            field->result = SECTION_FIELD_END;
            field->real = real;
            field->text[0] = '\0';
        }
        return 0;
    }
    while (c != EOF && c != '\n') {
        line += char(c);
        c = std::fgetc(f);
    }
    // A NUL byte is no white space and no part of a number: the field that
    // holds it fails (shown as '?'), so that no value after it is lost.
    for (char& b : line)
        if (b == '\0') b = '?';
    size_t p = 0;
    for (int k = 0; k <= n; ++k) {
        while (p < line.size() && std::isspace(static_cast<unsigned char>(line[p]))) ++p;
        if (p == line.size()) break;
        const size_t start = p;
        while (p < line.size() && !std::isspace(static_cast<unsigned char>(line[p]))) ++p;
        const std::string text = line.substr(start, p - start);
        if (text[0] == '/') break;  // a remark follows
        if (k == n && !strict) break;
        if (k == n || !take(text.c_str(), &values[k])) {
            if (field) {
                field->result = k == n ? SECTION_FIELD_BEHIND : SECTION_FIELD_BAD;
                field->real = real;
                std::snprintf(field->text, sizeof field->text, "%s", text.c_str());
            }
            if (c == '\n') std::ungetc(c, f);
            return 0;
        }
    }
    return 1;
}

}  // namespace

int Read_Section_Real_Line(FILE* f, double* values, int n, SectionField* field)
{
    // The line of reals behind a check head is free text behind its tenth
    // value: the program fills the values itself.
    return read_line_fields(f, values, n, field, true, false,
                            [](const char* text, double* v) { return Parse_Whole_Real(text, v) == WHOLE_FIELD_OK; });
}

int Read_Section_Int_Line(FILE* f, int* values, int n, SectionField* field)
{
    return read_line_fields(f, values, n, field, false, true, [](const char* text, int* v) {
        int32_t x = 0;
        if (Parse_Whole_Int(text, &x) != WHOLE_FIELD_OK) return false;
        *v = x;
        return true;
    });
}

int Check_Section_Line_End(FILE* f, SectionField* field)
{
    if (!f) return 1;
    int c;
    while ((c = std::fgetc(f)) != EOF && c != '\n') {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f') continue;
        if (c == '/') {
            // A remark: what follows the "/" is no value.
            while ((c = std::fgetc(f)) != EOF && c != '\n') {}
            return 1;
        }
        std::ungetc(c, f);
        SectionField local;
        SectionField* fl = field ? field : &local;
        next_field(f, fl, false);
        fl->result = SECTION_FIELD_BEHIND;
        return 0;
    }
    return 1;
}

int Check_Section_End(FILE* f, SectionField* field)
{
    if (!f) return 1;
    // Whether the next byte stands at the start of a line.
    const long here = std::ftell(f);
    int column_one = here == 0;
    if (here > 0 && std::fseek(f, here - 1, SEEK_SET) == 0) column_one = std::fgetc(f) == '\n';
    if (!skip_to_field(f, &column_one)) return 1;
    const bool line_start = column_one == 1;
    SectionField local;
    SectionField* fl = field ? field : &local;
    const long start = std::ftell(f);
    next_field(f, fl, true);
    // A number here is any number, also "nan" or "1e999": not a key.
    const bool number = Parse_Whole_Real(fl->text, nullptr) != WHOLE_FIELD_NOT_NUMBER;
    if (line_start && !number) {
        // The key line of the next section: it stays unread.
        if (start >= 0) std::fseek(f, start, SEEK_SET);
        fl->result = SECTION_FIELD_OK;
        return 1;
    }
    fl->result = SECTION_FIELD_LEFT;
    return 0;
}

namespace {

std::vector<std::pair<long, long>> g_extents;

}  // namespace

void Clear_Section_Extents() { g_extents.clear(); }

void Note_Section_Extent(FILE* f, long from)
{
    const long to = f ? std::ftell(f) : -1;
    if (from >= 0 && to >= from) g_extents.emplace_back(from, to);
}

int Section_Extent_Count() { return int(g_extents.size()); }

void Section_Extent(int i, long* from, long* to)
{
    const bool in = i >= 0 && size_t(i) < g_extents.size();
    if (from) *from = in ? g_extents[size_t(i)].first : -1;
    if (to) *to = in ? g_extents[size_t(i)].second : -1;
}

std::string Section_Missing_Note(FILE* f, const char* key)
{
    if (!f || !key) return std::string();
    const long at = std::ftell(f);
    const int found = File_Find_Key_Line(f, key, 1);
    if (at >= 0) std::fseek(f, at, SEEK_SET);
    return found ? std::string() : std::string(" (die Eingabedatei hat keinen Abschnitt ") + key + ")";
}

int Section_Line_Number(FILE* f)
{
    return f ? Whole_Field_Line(f, std::ftell(f)) : 0;
}

void Report_Section_Error(FILE* f, const char* section, const SectionField* field, const char* fmt, ...)
{
    char head[400];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(head, sizeof head, fmt, ap);
    va_end(ap);
    std::string text = head;
    char where[120];
    if (section)
        std::snprintf(where, sizeof where, " Abschnitt %s, Zeile %d", section, Section_Line_Number(f));
    else
        std::snprintf(where, sizeof where, " Zeile %d", Section_Line_Number(f));
    text += where;
    if (field && field->result == SECTION_FIELD_LEFT) {
        text += ": \"";
        text += field->text;
        text += "\" steht hinter den Werten des Abschnitts.";
    } else if (field && field->result == SECTION_FIELD_BEHIND) {
        text += ": \"";
        text += field->text;
        text += "\" steht hinter den Werten der Zeile.";
    } else {
        // The other reasons are the ones of every whole-field reader.
        int result = WHOLE_FIELD_OK;
        if (field && field->result == SECTION_FIELD_END)
            result = WHOLE_FIELD_END;
        else if (field && field->result == SECTION_FIELD_RANGE)
            result = WHOLE_FIELD_NOT_SINGLE;
        else if (field && field->result == SECTION_FIELD_BAD && !field->real)
            result = WHOLE_FIELD_NOT_WHOLE;
        else if (field && field->result == SECTION_FIELD_BAD)
            // A real refused although its text is a number is not finite.
            result = Parse_Whole_Real(field->text, nullptr) == WHOLE_FIELD_NOT_NUMBER ? WHOLE_FIELD_NOT_NUMBER
                                                                                      : WHOLE_FIELD_NOT_FINITE;
        char why[160];
        Whole_Field_Reason(result, field ? field->text : "", why, sizeof why);
        text += why;
    }
    show(text);
}

void Report_Design_Read_Error(const char* fmt, ...)
{
    char text[400];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(text, sizeof text, fmt, ap);
    va_end(ap);
    show(text);
}

const char* Last_Design_Read_Error() { return g_last_error.c_str(); }

void Clear_Design_Read_Error() { g_last_error.clear(); }
