// Number fields read as a whole (see wholefield.h).
#include "base/wholefield.h"

#include <cctype>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>

// Checks that a word is a number from its first to its last character and reports the outcome as a
// result code. The stream readers cut the next word out of the file, keep its text and position,
// and pass it to the parser for the type. The target is written only on success. After a failure,
// the kept text and code give the message ending, and the position gives the line number.
int Parse_Whole_Int(const char* text, int32_t* v)
{
    if (!text || !*text || std::isspace(static_cast<unsigned char>(text[0]))) return WHOLE_FIELD_NOT_WHOLE;
    char* end = nullptr;
    // strtoll sets errno only on failure and never clears it, so an old ERANGE would otherwise
    // refuse a good number.
    errno = 0;
    const long long x = std::strtoll(text, &end, 10);
    // long long is wider than the target, so 2147483648 converts without ERANGE and only the
    // comparison with INT32_MAX refuses it.
    if (end == text || *end != '\0' || errno == ERANGE || x < INT32_MIN || x > INT32_MAX)
        return WHOLE_FIELD_NOT_WHOLE;
    if (v) *v = static_cast<int32_t>(x);
    return WHOLE_FIELD_OK;
}

int Parse_Whole_Real(const char* text, double* v)
{
    if (!text || !*text || std::isspace(static_cast<unsigned char>(text[0]))) return WHOLE_FIELD_NOT_NUMBER;
    // Reals are written in decimal: strtod would also take "0x10" (16).
    if (std::strpbrk(text, "xX")) return WHOLE_FIELD_NOT_NUMBER;
    char* end = nullptr;
    const double x = std::strtod(text, &end);
    if (end == text || *end != '\0') return WHOLE_FIELD_NOT_NUMBER;
    // strtod accepts "nan" and "inf" and turns "1e999" into infinity, so these get past the end
    // check and are sorted out here.
    if (!std::isfinite(x)) return WHOLE_FIELD_NOT_FINITE;
    if (v) *v = x;
    return WHOLE_FIELD_OK;
}

int Parse_Whole_Float(const char* text, float* v)
{
    double x = 0.0;
    const int r = Parse_Whole_Real(text, &x);
    if (r != WHOLE_FIELD_OK) return r;
    // Tested before the cast, because converting a double outside the float range is undefined;
    // 1e39 is a valid double but ends here.
    if (std::fabs(x) > FLT_MAX) return WHOLE_FIELD_NOT_SINGLE;
    if (v) *v = static_cast<float>(x);
    return WHOLE_FIELD_OK;
}

int Whole_Field_Line(FILE* f, long pos)
{
    if (!f) return 0;
    const long here = std::ftell(f);
    if (here < 0 || pos < 0 || std::fseek(f, 0, SEEK_SET) != 0) return 0;
    int line = 1;
    char buf[4096];
    long left = pos;
    while (left > 0) {
        const size_t want = left < long(sizeof buf) ? size_t(left) : sizeof buf;
        const size_t got = std::fread(buf, 1, want, f);
        if (got == 0) break;
        for (size_t k = 0; k < got; ++k)
            if (buf[k] == '\n') ++line;
        left -= long(got);
    }
    std::fseek(f, here, SEEK_SET);
    return line;
}

bool Read_Whole_Field(FILE* f, char* text, int size, long* start)
{
    if (text && size > 0) text[0] = '\0';
    if (!f || !text || size < 2) return false;
    int c;
    do
        c = std::fgetc(f);
    while (c != EOF && std::isspace(c));
    if (c == EOF) {
        if (start) *start = std::ftell(f);
        return false;
    }
    std::ungetc(c, f);
    if (start) *start = std::ftell(f);
    int n = 0;
    bool cut = false;
    while ((c = std::fgetc(f)) != EOF && !std::isspace(c)) {
        // A NUL is no part of a number: shown as '?', the field fails.
        const char b = c == 0 ? '?' : char(c);
        // Characters beyond the buffer are still read, so the next call starts at the next field
        // and not inside this one. With size 8, "123456789" keeps "1234567" and is then shown as
        // "1234...".
        if (n < size - 1)
            text[n++] = b;
        else
            cut = true;
    }
    // The white space behind the field goes back, so a caller can still see the line feed that
    // ends the line.
    if (c != EOF) std::ungetc(c, f);
    text[n] = '\0';
    // A cut field is no number: the text shown ends in "..." where it was
    // cut, which the parsers refuse.
    if (cut)
        for (int k = n > 3 ? n - 3 : 0; k < n; ++k) text[k] = '.';
    return true;
}

namespace {

template <class T>
int read_parsed(FILE* f, T* v, char* text, int size, long* start, int (*parse)(const char*, T*))
{
    // A null stream or a size below 2 also comes back as WHOLE_FIELD_END, not just the end of the
    // file.
    if (!Read_Whole_Field(f, text, size, start)) return WHOLE_FIELD_END;
    return parse(text, v);
}

}  // namespace

int Read_Whole_Int(FILE* f, int32_t* v, char* text, int size, long* start)
{
    return read_parsed(f, v, text, size, start, Parse_Whole_Int);
}

int Read_Whole_Real(FILE* f, double* v, char* text, int size, long* start)
{
    return read_parsed(f, v, text, size, start, Parse_Whole_Real);
}

int Read_Whole_Float(FILE* f, float* v, char* text, int size, long* start)
{
    return read_parsed(f, v, text, size, start, Parse_Whole_Float);
}

void Whole_Field_Reason(int result, const char* text, char* out, int size)
{
    if (!out || size < 1) return;
    // For quoted cases the format opens the quotation mark and why begins with the closing one; an
    // unknown code yields just a full stop.
    const char* why = ".";
    bool quoted = true;
    switch (result) {
    case WHOLE_FIELD_END: why = ": Dateiende statt einer Zahl."; quoted = false; break;
    case WHOLE_FIELD_NOT_NUMBER: why = "\" ist keine Zahl."; break;
    case WHOLE_FIELD_NOT_FINITE: why = "\" ist keine endliche Zahl."; break;
    case WHOLE_FIELD_NOT_WHOLE: why = "\" ist keine ganze Zahl."; break;
    case WHOLE_FIELD_NOT_SINGLE: why = "\" ist zu groß für eine Zahl einfacher Genauigkeit."; break;
    case WHOLE_FIELD_EXTRA: why = "\" steht hinter den Werten der Zeile."; break;
    default: quoted = false; break;
    }
    if (quoted)
        std::snprintf(out, size_t(size), ": \"%s%s", text ? text : "", why);
    else
        std::snprintf(out, size_t(size), "%s", why);
}
