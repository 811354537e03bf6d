// Stream-function table and the shared stream and string helpers.  Readers
// treat a CR before a line feed as part of the line end, so files written on
// Windows (CR LF) read the same as files with plain line feeds.
#include "base/streamio.h"

#include "platform/plat_os.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

// ---- Stream-function table ---------------------------------------------------

int Stdio_Fscanf(FILE* f, const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    int r = std::vfscanf(f, fmt, ap);
    va_end(ap);
    return r;
}

int Stdio_Fprintf(FILE* f, const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    int r = std::vfprintf(f, fmt, ap);
    va_end(ap);
    return r;
}

int Stdio_Sscanf(const char* s, const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    int r = std::vsscanf(s, fmt, ap);
    va_end(ap);
    return r;
}

int Stdio_Sprintf(char* buf, const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    int r = std::vsprintf(buf, fmt, ap);
    va_end(ap);
    return r;
}

namespace {

// Opening goes through the platform's path translation, so Windows path forms
// handed to the libraries name the same files as in the program.
FILE* table_fopen(const char* path, const char* mode)
{
    return plat_fopen(path, mode);
}

StdioFctTable g_stdioTable = {
    18,
    table_fopen,
    std::fclose,
    std::fread,
    std::fwrite,
    std::ferror,
    Stdio_Fscanf,
    Stdio_Fprintf,
    std::fseek,
    std::ftell,
    std::fsetpos,
    std::fgetpos,
    std::fgets,
    std::fgetc,
    std::fputs,
    std::fputc,
    std::ungetc,
    Stdio_Sscanf,
    Stdio_Sprintf,
};

bool is_blank_or_eol(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// After a name that filled its buffer: a closing byte right behind it belongs
// to the name and is consumed; anything else (the rest of a longer name)
// stays in the stream.
void consume_close_after_full_name(FILE* f)
{
    int c = std::fgetc(f);
    if (c != EOF && c != NAME_CLOSE_BYTE) std::ungetc(c, f);
}

// Reads at most max characters of the current line into buf (terminated,
// buf holds max + 1 bytes).  A line end right after the last stored character
// is consumed with it, so a line of exactly max characters is one line; a
// longer line leaves its rest for the next call.  A CR before the line feed is
// dropped.  Answers false when the stream was already at its end.
bool read_line_piece(FILE* f, char* buf, int max)
{
    int n = 0;
    int c = EOF;
    bool any = false;
    while (n < max) {
        c = std::fgetc(f);
        if (c == EOF) break;
        any = true;
        if (c == '\n') break;
        buf[n++] = static_cast<char>(c);
    }
    if (n == max) {
        // Line end directly after the stored characters belongs to this line.
        c = std::fgetc(f);
        if (c == '\r') {
            int d = std::fgetc(f);
            if (d != '\n' && d != EOF) std::ungetc(d, f);
        } else if (c != '\n' && c != EOF) {
            std::ungetc(c, f);
        }
    }
    if (n > 0 && buf[n - 1] == '\r') --n;
    buf[n] = '\0';
    return any;
}

const int kNumberLineMax = 199;

int clamp_int(long long v)
{
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

}  // namespace

StdioFctTable* Get_Stdio_Table()
{
    return &g_stdioTable;
}

void Register_Stdio_Table()
{
    KBZSetStdioFctPtr(&g_stdioTable);
}

void Init_Stdio_And_Wheel()
{
    Register_Stdio_Table();
    Set_MouseWheel_Activity(1);
}

// ---- Quoted and delimited strings -------------------------------------------

int File_Write_Quoted(FILE* f, const char* text)
{
    if (!f) return 1;
    // A guillemet inside the name would end it early when read back and put
    // the rest of the line out of step; it is written as '<' or '>'.
    bool ok = std::fputc(NAME_OPEN_BYTE, f) != EOF;
    for (const char* p = text ? text : ""; *p; ++p) {
        int c = static_cast<unsigned char>(*p);
        if (c == NAME_OPEN_BYTE) c = '<';
        if (c == NAME_CLOSE_BYTE) c = '>';
        ok = std::fputc(c, f) != EOF && ok;
    }
    ok = std::fputc(NAME_CLOSE_BYTE, f) != EOF && ok;
    return ok ? 0 : 1;
}

int File_Write_Delimited(FILE* f, const char* text, int open, int close)
{
    if (!f) return 1;
    int r = std::fprintf(f, "%c%s%c", open, text ? text : "", close);
    return r < 0 ? 1 : 0;
}

int File_Skip_Blanks(FILE* f)
{
    if (!f) return EOF;
    int c;
    do {
        c = std::fgetc(f);
    } while (c != EOF && is_blank_or_eol(c));
    return c;
}

int Skip_Blanks(FILE* f)
{
    return File_Skip_Blanks(f);
}

int File_Read_Quoted(FILE* f, char* buf)
{
    if (!buf) return 0;
    buf[0] = '\0';
    if (!f) return 0;
    if (File_Skip_Blanks(f) != NAME_OPEN_BYTE) return 0;
    int n = 0;
    int c = EOF;
    while (n < 99) {
        c = std::fgetc(f);
        if (c == EOF || c == NAME_CLOSE_BYTE) break;
        buf[n++] = static_cast<char>(c);
    }
    if (n == 99 && c != EOF && c != NAME_CLOSE_BYTE) consume_close_after_full_name(f);
    buf[n] = '\0';
    return n;
}

int File_Read_Delimited(FILE* f, char* buf, int size, int open, int close)
{
    if (!f || !buf || size <= 0) return -1;
    buf[0] = '\0';
    int c;
    do {
        c = std::fgetc(f);
    } while (c != EOF && std::isspace(c));
    if (c == EOF || c != (open & 0xff)) return 0;
    int n = 0;
    for (;;) {
        c = std::fgetc(f);
        if (c == EOF || c == (close & 0xff)) break;
        if (n < size - 1) buf[n++] = static_cast<char>(c);
    }
    buf[n] = '\0';
    return n;
}

int Read_Guillemet_String(FILE* f, char* buf)
{
    if (!buf) return -1;
    buf[0] = '\0';
    if (!f || File_Skip_Blanks(f) != NAME_OPEN_BYTE) return -1;
    int n = 0;
    int c = EOF;
    while (n < 255) {
        c = std::fgetc(f);
        if (c == EOF || c == NAME_CLOSE_BYTE) break;
        buf[n++] = static_cast<char>(c);
    }
    if (n == 255 && c != EOF && c != NAME_CLOSE_BYTE) consume_close_after_full_name(f);
    // Always terminated, also when 255 bytes came without the closing byte.
    buf[n] = '\0';
    return n;
}

// ---- Lines -------------------------------------------------------------------

int File_Find_Key_Line(FILE* f, const char* key, int rewindFirst)
{
    if (!f || !key || !key[0]) return 0;
    size_t n = std::strlen(key);
    if (n > 100) n = 100;
    if (rewindFirst) std::rewind(f);
    for (;;) {
        size_t i = 0;
        bool match = true;
        int c;
        while ((c = std::fgetc(f)) != EOF && c != '\n') {
            if (i < n && static_cast<char>(c) != key[i]) match = false;
            ++i;
        }
        if (match && i >= n) return 1;
        if (c == EOF) return 0;
    }
}

int File_Skip_Line(FILE* f)
{
    if (!f) return EOF;
    int c;
    do {
        c = std::fgetc(f);
    } while (c != EOF && c != '\n');
    return c;
}

int File_Read_Line(FILE* f, char* buf, int size)
{
    if (!buf || size < 1) return -1;
    buf[0] = '\0';
    if (!f) return 1;
    int n = 0;
    int c;
    while ((c = std::fgetc(f)) != EOF && c != '\n') {
        if (n < size - 1) buf[n++] = static_cast<char>(c);
    }
    if (n > 0 && buf[n - 1] == '\r') --n;
    buf[n] = '\0';
    return n + 1;
}

// ---- Number lines ------------------------------------------------------------

int Read_Int_Line(FILE* f, int* values, int n)
{
    if (!values || n <= 0) return 0;
    for (int k = 0; k < n; ++k) values[k] = 0;
    char line[kNumberLineMax + 1];
    if (!f || !read_line_piece(f, line, kNumberLineMax)) return 0;
    const char* p = line;
    for (int k = 0; k < n; ++k) {
        long long v;
        int used = 0;
        if (std::sscanf(p, "%lli%n", &v, &used) != 1) break;
        values[k] = clamp_int(v);
        p += used;
    }
    return 1;
}

int Read_Double_Line(FILE* f, double* values, int n)
{
    if (!values || n <= 0) return 0;
    for (int k = 0; k < n; ++k) values[k] = 0.0;
    char line[kNumberLineMax + 1];
    if (!f || !read_line_piece(f, line, kNumberLineMax)) return 0;
    const char* p = line;
    for (int k = 0; k < n; ++k) {
        double v;
        int used = 0;
        if (std::sscanf(p, "%lf%n", &v, &used) != 1) break;
        values[k] = v;
        p += used;
    }
    return 1;
}

int Read_Ints(FILE* f, int* values, int n)
{
    if (!f || !values || n <= 0) return 0;
    int got = 0;
    for (; got < n; ++got) {
        long long v;
        if (std::fscanf(f, " %lli", &v) != 1) break;
        values[got] = clamp_int(v);
    }
    for (int k = got; k < n; ++k) values[k] = 0;
    return got;
}

int Read_Doubles(FILE* f, double* values, int n)
{
    if (!f || !values || n <= 0) return 0;
    int got = 0;
    for (; got < n; ++got) {
        if (std::fscanf(f, " %lf", &values[got]) != 1) break;
    }
    for (int k = got; k < n; ++k) values[k] = 0.0;
    return got;
}

// ---- Strings -----------------------------------------------------------------

int Str_Trim(char* text, int flags)
{
    if (!text || !text[0]) return 0;
    size_t len = std::strlen(text);
    if (flags & STR_TRIM_TRAILING) {
        while (len > 0 && std::isspace(static_cast<unsigned char>(text[len - 1]))) --len;
        text[len] = '\0';
    }
    if (flags & STR_TRIM_LEADING) {
        size_t lead = 0;
        while (lead < len && std::isspace(static_cast<unsigned char>(text[lead]))) ++lead;
        if (lead > 0) {
            std::memmove(text, text + lead, len - lead + 1);
            len -= lead;
        }
    }
    return static_cast<int>(len);
}

int Str_Copy_Trim_Pad(const char* src, char* buf, int size, int flags)
{
    if (!buf || size <= 0) return 0;
    int n = 0;
    if (src) {
        while (n < size - 1 && src[n]) {
            buf[n] = src[n];
            ++n;
        }
    }
    buf[n] = '\0';
    n = Str_Trim(buf, flags & (STR_TRIM_LEADING | STR_TRIM_TRAILING));
    if (flags & STR_PAD_BLANKS) {
        while (n < size - 1) buf[n++] = ' ';
        buf[n] = '\0';
    }
    return n;
}

void Str_Copy_N(const char* field, char* buf, int size, int n)
{
    if (!buf || size <= 0) return;
    int m = n < size - 1 ? n : size - 1;
    if (m < 0 || !field) m = 0;
    if (m > 0) std::memcpy(buf, field, static_cast<size_t>(m));
    buf[m] = '\0';
}

void Str_Copy_Pad_Blanks(const char* text, char* field, int width)
{
    if (!field || width <= 0) return;
    int k = 0;
    if (text) {
        for (; k < width && text[k]; ++k) field[k] = text[k];
    }
    for (; k < width; ++k) field[k] = ' ';
}
