// Text and file utilities.  Find_Key_in_File looks only at the start of each
// line: the rest of a line longer than its read buffer is passed over, so a
// key inside a long line is never taken for a line of its own.  The number
// after a key is taken only when it fits an int.
#include "base/textutil.h"

#include "platform/plat_os.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

const int kResultSize = 512;
const int kMaxCopy = kResultSize - 1;
const int kLineRead = 511;  // 510 characters, the line feed and the terminator

// The seven letters: window code page and code page 850.
const unsigned char kAnsi[7] = {196, 214, 220, 228, 246, 252, 223};
const unsigned char kDos[7] = {142, 153, 154, 132, 148, 129, 225};
const char* const kHtml[7] = {"&Auml;", "&Ouml;", "&Uuml;", "&auml;", "&ouml;", "&uuml;", "&szlig;"};

struct TextUtilState {
    char trim[kResultSize];
    char pad[kResultSize];
    char ansiToDos[kResultSize];
    char dosToAnsi[kResultSize];
    char html[kResultSize];
    int pickTolerance = 0;
    double deadline = 0.0;
};
TextUtilState g;

const char* convert(char* out, const char* text, const unsigned char* from, const unsigned char* to)
{
    int n = 0;
    if (text) {
        for (; text[n] && n < kMaxCopy; ++n) {
            unsigned char c = static_cast<unsigned char>(text[n]);
            for (int k = 0; k < 7; ++k)
                if (c == from[k]) {
                    c = to[k];
                    break;
                }
            out[n] = static_cast<char>(c);
        }
    }
    out[n] = '\0';
    return out;
}

double clock_seconds() { return static_cast<double>(plat_clock_ms()) / 1000.0; }

}  // namespace

namespace {

// Rewinds and reads the stream (in pieces of kLineRead) until a line begins
// with the key; that piece goes to line and the offset of the line's start to
// *start (counted from the lengths of the pieces read, so a byte 0 in the text
// puts it off). The stream is left at the start of the line behind it.
bool find_key_line(const char* key, FILE* f, char* line, long* start)
{
    std::rewind(f);
    size_t keyLen = std::strlen(key);
    bool atLineStart = true;
    long at = 0;  // counted, not asked of the stream for every line
    while (std::fgets(line, kLineRead + 1, f)) {
        size_t len = std::strlen(line);
        bool wholeLine = len > 0 && line[len - 1] == '\n';
        bool startsLine = atLineStart;
        atLineStart = wholeLine;
        if (startsLine && std::strncmp(line, key, keyLen) == 0) {
            *start = at;
            // A key line longer than the piece is passed whole: its rest is
            // no line of the section behind it.
            if (!wholeLine) {
                int c;
                while ((c = std::getc(f)) != EOF && c != '\n') {}
            }
            return true;
        }
        at += (long)len;
    }
    return false;
}

}  // namespace

int Find_Key_in_File(const char* key, FILE* f, int* value)
{
    if (!key || !f) return 0;
    char line[kLineRead + 1];
    long start = 0;
    if (!find_key_line(key, f, line, &start)) return 0;
    size_t keyLen = std::strlen(key);
    if (value) {
        errno = 0;
        char* end = nullptr;
        long v = std::strtol(line + keyLen, &end, 10);
        if (end != line + keyLen && errno == 0 && v >= INT_MIN && v <= INT_MAX)
            *value = static_cast<int>(v);
    }
    return 1;
}

int Seek_Key_in_File(const char* key, FILE* f)
{
    if (!key || !f) return 0;
    char line[kLineRead + 1];
    long start = 0;
    if (!find_key_line(key, f, line, &start) || start < 0) return 0;
    return std::fseek(f, start + (long)std::strlen(key), SEEK_SET) == 0 ? 1 : 0;
}

char* Read_Text_Line(char* buf, int size, FILE* f)
{
    if (!buf || !f || size <= 0) return nullptr;
    if (!std::fgets(buf, size, f)) return nullptr;
    size_t len = std::strlen(buf);
    if (len > 0 && buf[len - 1] == '\n') buf[len - 1] = '\0';
    return buf;
}

const char* Trim_Blanks(const char* text)
{
    int n = 0;
    if (text)
        for (; text[n] && n < kMaxCopy; ++n) g.trim[n] = text[n];
    while (n > 0 && g.trim[n - 1] == ' ') --n;
    g.trim[n] = '\0';
    const char* p = g.trim;
    while (*p == ' ') ++p;
    return p;
}

int Trimmed_Length(const char* text)
{
    if (!text) return 0;
    int n = static_cast<int>(std::strlen(text));
    while (n > 0 && text[n - 1] == ' ') --n;
    return n;
}

const char* Pad_String(const char* text, int n)
{
    if (n < 0) n = 0;
    if (n > kMaxCopy) n = kMaxCopy;
    int k = 0;
    if (text)
        for (; k < n && text[k]; ++k) g.pad[k] = text[k];
    for (; k < n; ++k) g.pad[k] = ' ';
    g.pad[n] = '\0';
    return g.pad;
}

int Blanks_To_Question_Marks(char* text)
{
    if (!text) return 0;
    int n = 0;
    for (; text[n]; ++n)
        if (text[n] == ' ') text[n] = '?';
    return n;
}

int Question_Marks_To_Blanks(char* text)
{
    if (!text) return 0;
    int n = 0;
    for (; text[n]; ++n)
        if (text[n] == '?') text[n] = ' ';
    return n;
}

const char* Ansi_To_Dos_Umlauts(const char* text) { return convert(g.ansiToDos, text, kAnsi, kDos); }

const char* Dos_To_Ansi_Umlauts(const char* text) { return convert(g.dosToAnsi, text, kDos, kAnsi); }

const char* Umlauts_To_Html(const char* text)
{
    int n = 0;
    // The longest entity has 7 characters: stopping once the output has
    // passed 503 characters keeps every entity whole within the buffer.
    for (const char* p = text; p && *p && n <= 503; ++p) {
        unsigned char c = static_cast<unsigned char>(*p);
        int k = 0;
        while (k < 7 && c != kDos[k]) ++k;
        if (k < 7) {
            size_t m = std::strlen(kHtml[k]);
            std::memcpy(g.html + n, kHtml[k], m);
            n += static_cast<int>(m);
        } else {
            g.html[n++] = static_cast<char>(c);
        }
    }
    g.html[n] = '\0';
    return g.html;
}

int Sign_Of_Value(double value) { return value >= 0.0 ? 1 : -1; }

void Set_Pick_Tolerance(int pixels) { g.pickTolerance = pixels; }

int Get_Pick_Tolerance() { return g.pickTolerance; }

int Point_Near_Segment(int x1, int y1, int x2, int y2, int px, int py)
{
    double t = g.pickTolerance;
    if ((px < x1 - t && px < x2 - t) || (px > x1 + t && px > x2 + t)) return 0;
    if ((py < y1 - t && py < y2 - t) || (py > y1 + t && py > y2 + t)) return 0;
    double dx = static_cast<double>(x2) - x1, dy = static_cast<double>(y2) - y1;
    double len = std::sqrt(dx * dx + dy * dy);
    if (len <= 0.0) return 0;
    double cross = std::fabs(dx * (static_cast<double>(py) - y1) - dy * (static_cast<double>(px) - x1));
    return cross / len <= t ? 1 : 0;
}

void Start_Timeout(int seconds) { g.deadline = clock_seconds() + seconds; }

int Timeout_Passed() { return clock_seconds() >= g.deadline ? 1 : 0; }

void Reset_Text_Utilities() { g = TextUtilState(); }
