// Reading helpers of the design sections (see sectionread.h).
#include "design/sectionread.h"

#include "base/wholefield.h"

#include <cctype>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/streamio.h"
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

// True when the last field read_field took is not its text whole: it was
// longer than the text holds (shown cut, ending in "..."), or it held a NUL
// byte (shown as '?').  Such a field is never a number, not even the part of
// it that was kept.
bool g_field_damaged = false;

// Reads the next white-space separated field; false at the end of the file.
bool read_field(FILE* f, SectionField* field)
{
    int c;
    do {
        c = std::fgetc(f);
    } while (c != EOF && std::isspace(c));
    g_field_damaged = false;
    if (c == EOF) return false;
    int n = 0;
    bool cut = false;
    while (c != EOF && !std::isspace(c)) {
        if (c == '\0') {
            g_field_damaged = true;
            c = '?';
        }
        if (n < int(sizeof field->text) - 1)
            field->text[n++] = char(c);
        else
            cut = true;
        c = std::fgetc(f);
    }
    if (cut) {
        // The text shown ends in "..." where the field was cut.
        for (int k = n - 3; k < n; ++k) field->text[k] = '.';
        g_field_damaged = true;
    }
    field->text[n] = '\0';
    if (c != EOF) std::ungetc(c, f);
    return true;
}

void show(const std::string& text)
{
    g_last_error = text;
    PrintMessage("%s", text.c_str());
}

}  // namespace

namespace {

// Reads the next field into *fl (as an integer or a real field); false at
// the end of the file, with fl->result SECTION_FIELD_END.  Otherwise the
// result is SECTION_FIELD_BAD until the caller has parsed the text.
bool next_field(FILE* f, SectionField* fl, bool real)
{
    fl->real = real;
    fl->text[0] = '\0';
    fl->result = SECTION_FIELD_END;
    if (!f || !read_field(f, fl)) return false;
    fl->result = SECTION_FIELD_BAD;
    return true;
}

}  // namespace

int Read_Section_Int(FILE* f, int* v, SectionField* field)
{
    SectionField local;
    SectionField* fl = field ? field : &local;
    if (!next_field(f, fl, false) || g_field_damaged) return 0;
    char* end = nullptr;
    errno = 0;
    const long long x = std::strtoll(fl->text, &end, 10);
    if (end == fl->text || *end != '\0' || errno == ERANGE || x < INT32_MIN || x > INT32_MAX) return 0;
    fl->result = SECTION_FIELD_OK;
    if (v) *v = static_cast<int>(x);
    return 1;
}

int Read_Section_Real(FILE* f, double* v, SectionField* field)
{
    SectionField local;
    SectionField* fl = field ? field : &local;
    if (!next_field(f, fl, true) || g_field_damaged) return 0;
    char* end = nullptr;
    const double x = std::strtod(fl->text, &end);
    if (end == fl->text || *end != '\0' || !std::isfinite(x)) return 0;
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
// its kind); "/" or the line end stops early and leaves the rest 0. A failed
// line keeps its line feed unread, so that the message names it.
template <class T, class Take>
int read_line_fields(FILE* f, T* values, int n, SectionField* field, bool real, Take take)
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
    for (int k = 0; k < n; ++k) {
        while (p < line.size() && std::isspace(static_cast<unsigned char>(line[p]))) ++p;
        if (p == line.size()) break;
        const size_t start = p;
        while (p < line.size() && !std::isspace(static_cast<unsigned char>(line[p]))) ++p;
        const std::string text = line.substr(start, p - start);
        if (text == "/") break;
        if (!take(text.c_str(), &values[k])) {
            if (field) {
                field->result = SECTION_FIELD_BAD;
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
    return read_line_fields(f, values, n, field, true, [](const char* text, double* v) {
        char* end = nullptr;
        const double x = std::strtod(text, &end);
        if (end == text || *end != '\0' || !std::isfinite(x)) return false;
        *v = x;
        return true;
    });
}

int Read_Section_Int_Line(FILE* f, int* values, int n, SectionField* field)
{
    return read_line_fields(f, values, n, field, false, [](const char* text, int* v) {
        char* end = nullptr;
        errno = 0;
        const long long x = std::strtoll(text, &end, 10);
        if (end == text || *end != '\0' || errno == ERANGE || x < INT32_MIN || x > INT32_MAX) return false;
        *v = static_cast<int>(x);
        return true;
    });
}

int Check_Section_End(FILE* f, SectionField* field)
{
    if (!f) return 1;
    // Whether the next byte stands at the start of a line.
    const long here = std::ftell(f);
    bool line_start = here == 0;
    if (here > 0 && std::fseek(f, here - 1, SEEK_SET) == 0) line_start = std::fgetc(f) == '\n';
    int c;
    while ((c = std::fgetc(f)) != EOF && std::isspace(c))
        if (c == '\n') line_start = true;
        else if (c != '\r') line_start = false;
    if (c == EOF) return 1;
    std::ungetc(c, f);
    SectionField local;
    SectionField* fl = field ? field : &local;
    const long start = std::ftell(f);
    next_field(f, fl, true);
    char* end = nullptr;
    std::strtod(fl->text, &end);
    const bool number = end != fl->text && *end == '\0' && !g_field_damaged;
    if (line_start && !number) {
        // The key line of the next section: it stays unread.
        if (start >= 0) std::fseek(f, start, SEEK_SET);
        fl->result = SECTION_FIELD_OK;
        return 1;
    }
    fl->result = SECTION_FIELD_LEFT;
    return 0;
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
    if (field && field->result == SECTION_FIELD_END) {
        text += ": Dateiende statt einer Zahl.";
    } else if (field && field->result == SECTION_FIELD_RANGE) {
        text += ": \"";
        text += field->text;
        text += "\" ist zu groß für eine Zahl einfacher Genauigkeit.";
    } else if (field && field->result == SECTION_FIELD_LEFT) {
        text += ": \"";
        text += field->text;
        text += "\" steht hinter den Werten des Abschnitts.";
    } else if (field && field->result == SECTION_FIELD_BAD) {
        const bool number = field->real ? [&] {
            char* end = nullptr;
            std::strtod(field->text, &end);
            return end != field->text && *end == '\0';
        }()
                                        : false;
        text += ": \"";
        text += field->text;
        text += field->real ? (number ? "\" ist keine endliche Zahl." : "\" ist keine Zahl.")
                            : "\" ist keine ganze Zahl.";
    } else {
        text += ".";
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
