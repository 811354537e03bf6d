// General tools of the library components: tracked allocators, string
// routines, the cross-section program probe, German number words and list
// texts, version texts.
#include "otools/olwa.h"

#include "base/memhelp.h"
#include "base/numtools.h"
#include "forms/message.h"
#include "nad/nadnorm.h"
#include "platform/plat_os.h"
#include "platform/zudizarada.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

namespace {

// Results kept between calls. The list buffer is tracked heap memory, so it must be freed before
// this struct is overwritten; Reset_Olwa_State keeps that order.
struct OlwaState {
    int probed = 0;          // the cross-section program probe has run
    int has_section = 0;     // its remembered answer
    int32_t version = 0;     // last version number read
    char* list = nullptr;    // growing buffer of Int_List_Text (tracked)
    int64_t list_size = 0;
};
OlwaState g;

const char* const kMemoryText = "Speicher nicht aussreichend!";

// Never returns, so request_size and Check_Mem can treat the code behind the call as the good
// case.
[[noreturn]] void out_of_memory()
{
    Print_Message("%s", kMemoryText);
    Memory_Stop();
}

// A request size for Realloc_Mem; a size beyond 32 bits is an exhausted
// memory, never a smaller block.
int32_t request_size(int64_t bytes)
{
    // The callers compute in 64 bits because a product can pass the 32-bit range: 20000 x 20000
    // doubles are about 3.2e9 bytes. The bare cast would wrap and ask for a wrong size.
    if (bytes < 0 || bytes > INT32_MAX) out_of_memory();
    return static_cast<int32_t>(bytes);
}

}  // namespace

// ---- Tracked allocation ------------------------------------------------------

void* Alloc_Mem_Zero(int32_t size) { return Realloc_Mem(nullptr, size, 1); }

char* Strdup_Mem(const char* text)
{
    if (!text) return nullptr;
    int64_t n = static_cast<int64_t>(std::strlen(text)) + 1;
    char* p = static_cast<char*>(Realloc_Mem(nullptr, request_size(n), 0));
    std::memcpy(p, text, static_cast<size_t>(n));
    return p;
}

void* Check_Mem(void* p)
{
    if (!p) out_of_memory();
    return p;
}

// One block holds the row addresses and then the values, so a single free releases the whole
// matrix. With 8-byte pointers, 3 x 4 takes 3 * 8 + 12 * 8 = 120 bytes and m[2] starts 8 doubles
// behind the first value. A changed number of rows also shifts the start of the values, so callers
// refill the matrix after any change of shape.
double** Alloc_Double_Matrix(double** old, int32_t rows, int32_t columns)
{
    if (rows <= 0 || columns <= 0) return nullptr;
    int64_t bytes = static_cast<int64_t>(rows) * static_cast<int64_t>(sizeof(double*)) +
                    static_cast<int64_t>(rows) * columns * static_cast<int64_t>(sizeof(double));
    double** m = static_cast<double**>(Realloc_Mem(old, request_size(bytes), 0));
    double* values = reinterpret_cast<double*>(m + rows);
    // Reallocation may move the block, and addresses kept from before would then point into
    // released memory.
    for (int32_t i = 0; i < rows; ++i) m[i] = values + static_cast<int64_t>(i) * columns;
    return m;
}

void Copy_Double_Array_Mem(int32_t n, double** block, const double* values)
{
    if (!block) return;
    if (n < 0) n = 0;
    double* p = static_cast<double*>(
        Realloc_Mem(*block, request_size(static_cast<int64_t>(n) * static_cast<int64_t>(sizeof(double))), 0));
    if (!p) {
        // Nothing left to hold: the old block goes back instead of leaking.
        void* v = *block;
        Free_Mem(&v);
        *block = nullptr;
        return;
    }
    if (values && n > 0) std::memmove(p, values, static_cast<size_t>(n) * sizeof(double));
    *block = p;
}

// ---- Table, probe, strings -----------------------------------------------------

double Interpolate_Unsorted_Table(int32_t n, const double* xs, const double* ys, double x)
{
    if (n < 1 || !xs || !ys) return 0.0;
    if (n == 1) return ys[0];
    // The sort works on an index array of 4 bytes per point, so the caller's xs and ys stay in
    // their order.
    void* block = Realloc_Mem(nullptr, request_size(static_cast<int64_t>(n) * 4), 0);
    int32_t* idx = static_cast<int32_t*>(block);
    Sort_Index(xs, idx, n);
    // Points of equal x (at 4 decimals) back into their input order.
    for (int32_t k = 0; k + 1 < n;) {
        // A run grows by comparing neighbours, not by distance from its first point: 1.00000,
        // 1.00004 and 1.00008 form one run although its ends differ by more than the rounding
        // hides.
        int32_t e = k;
        while (e + 1 < n && Round_Decimals(xs[idx[e + 1]] - xs[idx[e]], 4) == 0.0) ++e;
        // Sort_Index is not relied on for the order of equal x. Without this step, which of two
        // points at a jump comes first, and so the answer there, could vary.
        for (int32_t i = k + 1; i <= e; ++i)  // insertion sort of the run by index
            for (int32_t j = i; j > k && idx[j - 1] > idx[j]; --j) std::swap(idx[j - 1], idx[j]);
        k = e + 1;
    }
    int32_t a = n - 2;  // above the last point: the last two
    if (x <= xs[idx[0]]) {
        a = 0;
    } else {
        // The first interval holding x wins. At an inner jump the segment on the left therefore
        // decides: (1,0), (2,10), (2,20), (3,30) asked at x = 2 gives 10.
        for (int32_t k = 0; k + 1 < n; ++k)
            if (xs[idx[k]] <= x && x <= xs[idx[k + 1]]) {
                a = k;
                break;
            }
    }
    double x1 = xs[idx[a]], y1 = ys[idx[a]];
    double x2 = xs[idx[a + 1]], y2 = ys[idx[a + 1]];
    Free_Mem(&block);
    if (x1 != x2) return y1 + (y2 - y1) / (x2 - x1) * (x - x1);
    // No slope exists between two points of the same x. This is reached, for example, when the
    // doubled x begins the table and x lies below it: (1,5), (1,7) asked at 0.5 gives 1e100. The
    // sign follows x, not the direction of the jump.
    if (y1 != y2) return x >= 0 ? 1e100 : -1e100;
    return y2;
}

int Has_Cross_Section_Program()
{
    if (g.probed) return g.has_section;
    // Set before the lookup, so a missing EXEC is remembered as 0 too and the disk is not asked
    // again until Reset_Olwa_State.
    g.probed = 1;
    const char* exec = KBZGetEnv("EXEC");
    if (!exec) return g.has_section;
    std::string path = std::string(exec) + "\\7W-BVOK\\Q.exe";
    // Mode 0 asks for existence, not for the right to read or run the file.
    if (plat_access(path.c_str(), 0) == 0) g.has_section = 1;
    return g.has_section;
}

void Trim_Trailing_Blanks(char* text)
{
    if (!text) return;
    for (size_t i = std::strlen(text); i-- > 0;) {
        // A line feed stays in place, but a blank in front of it still becomes a terminator and so
        // cuts it off: "ab \n" ends as "ab", while "ab\n " ends as "ab\n".
        if (text[i] == ' ')
            text[i] = '\0';
        else if (text[i] != '\n' && text[i] != '\0')
            break;
    }
}

char* Copy_String_N(char* dest, const char* src, int32_t len)
{
    if (!dest || !src || len <= 0) return dest;
    int32_t i = 0;
    for (; i < len - 1 && src[i]; ++i) dest[i] = src[i];
    // The loop stops at len - 1 at the latest, so this fill covers at least one byte and also
    // supplies the terminator. With len 5, "abcdefg" becomes "abcd".
    std::memset(dest + i, 0, static_cast<size_t>(len - i));
    return dest;
}

char* Copy_String_Padded(char* dest, const char* src, int32_t len)
{
    if (!dest || len <= 0) return dest;
    int32_t i = 0;
    if (src)
        for (; i < len && src[i]; ++i) dest[i] = src[i];
    std::memset(dest + i, ' ', static_cast<size_t>(len - i));
    dest[len] = '\0';
    return dest;
}

// ---- German texts of numbers -----------------------------------------------------

const char* Int_List_Text(int32_t count, const int32_t* values)
{
    static char empty[1];
    empty[0] = '\0';
    if (count <= 0 || !values) return empty;
    // Each value takes at most 11 characters and 5 of " bis " or ", ".
    int64_t need = static_cast<int64_t>(count) * 16 + 25;
    // The buffer grows and is then kept for later calls. Growing may move it, so a text answered
    // earlier must not be used after the next call.
    if (need > g.list_size) {
        void* block = g.list;
        g.list = static_cast<char*>(Realloc_Mem(block, request_size(need), 0));
        g.list_size = need;
    }
    char* out = g.list;
    int64_t len = 0;
    for (int32_t i = 0; i < count;) {
        len += std::snprintf(out + len, static_cast<size_t>(need - len), "%d, ", values[i]);
        int32_t j = i;
        // Stopping before count - 1 keeps the last value free for "und": 1, 2, 3, 7 gives "1 bis 3
        // und 7", and 1, 2 gives "1 und 2". The 64-bit sum avoids an overflow at the largest
        // 32-bit value.
        while (j + 1 < count - 1 && static_cast<int64_t>(values[j + 1]) == static_cast<int64_t>(values[j]) + 1)
            ++j;
        if (j > i) {
            // Steps back over the ", " just written so that " bis " follows the number directly.
            len -= 2;
            len += std::snprintf(out + len, static_cast<size_t>(need - len), " bis %d, ", values[j]);
        }
        i = j + 1;
    }
    len -= 2;
    out[len] = '\0';
    char* comma = std::strrchr(out, ',');
    if (comma) {
        // The tail moves three bytes to the right because " und" is three longer than the comma:
        // "3, 4" becomes "3 und 4". The reserve of 25 in the buffer size covers this growth. A
        // single value has no comma left and skips the step.
        std::memmove(comma + 4, comma + 1, static_cast<size_t>(out + len - comma));  // with the terminator
        std::memcpy(comma, " und", 4);
    }
    return out;
}

namespace {

const char* const kUnits[20] = {nullptr,     "ein",      "zwei",      "drei",      "vier",
                                "fünf",      "sechs",    "sieben",    "acht",      "neun",
                                "zehn",      "elf",      "zwölf",     "dreizehn",  "vierzehn",
                                "fünfzehn",  "sechszehn", "siebzehn", "achtzehn",  "neunzehn"};
const char* const kTens[10] = {nullptr,   nullptr,   "zwanzig", "dreissig", "vierzig",
                               "fünfzig", "sechzig", "siebzig", "achtzig",  "neunzig"};
const char* const kError = "-Fehler-";

// Zero has no word here and gives the error text, so the composing routines leave out a part that
// is zero before they call.
std::string words_19(uint32_t n, int final_one)
{
    if (n == 1) return final_one ? "eins" : "ein";
    if (n == 0 || n > 19) return kError;
    return kUnits[n];
}

std::string words_tens(uint32_t t)
{
    if (t < 2 || t > 9) return kError;
    return kTens[t];
}

std::string words_99(uint32_t n, int final_one)
{
    if (n < 20) return words_19(n, final_one);
    // German names the unit before the ten, and that unit is "ein" whatever final_one says: 21
    // gives "einundzwanzig".
    if (n % 10 != 0) return words_19(n % 10, 0) + "und" + words_tens(n / 10);
    return words_tens(n / 10);
}

std::string words_999(uint32_t n, int final_one)
{
    std::string s;
    if (n >= 100) s = words_19(n / 100, 0) + "hundert";
    if (n % 100 != 0) s += words_99(n % 100, final_one);
    return s;
}

std::string words_thousand(uint32_t n)
{
    std::string s;
    // final_one is 0 in front of "tausend" and 1 for the rest: 101000 gives
    // "einhunderteintausend", 1001 gives "eintausendeins". A zero argument gives an empty text,
    // which lets the larger routines append the result unchecked.
    if (n >= 1000) s = words_999(n / 1000, 0) + "tausend";
    if (n % 1000 != 0) s += words_999(n % 1000, 1);
    return s;
}

std::string words_million(uint32_t n)
{
    std::string s;
    if (n >= 1000000) s = n / 1000000 == 1 ? "einemillion" : words_999(n / 1000000, 0) + "millionen";
    return s + words_thousand(n % 1000000);
}

std::string words_billion(uint32_t n)
{
    std::string s;
    // An unsigned 32-bit number holds at most 4 milliards, so words_99 is enough for the count.
    if (n >= 1000000000) s = n / 1000000000 == 1 ? "einemilliarde" : words_99(n / 1000000000, 0) + "milliarden";
    return s + words_million(n % 1000000000);
}

const char* keep(char* buf, size_t size, const std::string& s)
{
    std::snprintf(buf, size, "%s", s.c_str());
    return buf;
}

}  // namespace

const char* Zahlwort_Bis_19(uint32_t n, int final_one)
{
    static char buf[32];
    return keep(buf, sizeof buf, words_19(n, final_one));
}

const char* Zahlwort_Zehner(uint32_t tens_digit)
{
    static char buf[32];
    return keep(buf, sizeof buf, words_tens(tens_digit));
}

const char* Zahlwort_Bis_99(uint32_t n, int final_one)
{
    static char buf[64];
    return keep(buf, sizeof buf, words_99(n, final_one));
}

const char* Zahlwort_Bis_999(uint32_t n, int final_one)
{
    static char buf[96];
    return keep(buf, sizeof buf, words_999(n, final_one));
}

const char* Zahlwort_Tausend(uint32_t n)
{
    static char buf[192];
    return keep(buf, sizeof buf, words_thousand(n));
}

const char* Zahlwort_Million(uint32_t n)
{
    static char buf[256];
    return keep(buf, sizeof buf, words_million(n));
}

const char* Zahlwort_Milliarde(uint32_t n)
{
    static char buf[256];
    return keep(buf, sizeof buf, words_billion(n));
}

const char* Get_Zahlwort(uint32_t n)
{
    static char buf[256];
    if (n == 0) return keep(buf, sizeof buf, "Null");
    // The bound is 2^32 - 10, so the negative values -1 to -10 converted to unsigned also end
    // here.
    if (n >= 4294967286u) return keep(buf, sizeof buf, "Zahl zu gross");
    keep(buf, sizeof buf, words_billion(n));
    // Each number word starts with a plain ASCII letter, so changing one byte is enough in any
    // encoding of the umlauts.
    buf[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(buf[0])));
    return buf;
}

const char* Get_Anzahlwort(int32_t n)
{
    static const char* const words[10] = {"keiner", "einer", "zwei",   "drei", "vier",
                                          "fünf",   "sechs", "sieben", "acht", "neun"};
    static char buf[16];
    if (n >= 0 && n <= 9) return keep(buf, sizeof buf, words[n]);
    std::snprintf(buf, sizeof buf, "%d", n);
    return buf;
}

// ---- Version texts -----------------------------------------------------------

namespace {

// "%d" of the scan format: leading white space, sign, digits; a value beyond
// 32 bits is held at the nearest bound.
bool scan_int(const char*& p, int32_t& out)
{
    char* end;
    errno = 0;
    long long v = std::strtoll(p, &end, 10);
    if (end == p) return false;
    out = v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : static_cast<int32_t>(v);
    p = end;
    return true;
}

}  // namespace

void Parse_Version_String(const char* text, int32_t* first, int32_t* second, char* suffix)
{
    int32_t a = 0, b = 0;
    char word[5] = "???";
    size_t len = text ? std::strlen(text) : 0;
    const char* w = nullptr;
    if (len >= 3)
        for (size_t i = len - 2; i >= 1; --i)
            if (text[i] == ' ') {
                // The search leaves out the first and the last character, so a text without a
                // blank between them yields the defaults.
                w = text + i + 1;
                break;
            }
    // The word read as "%d%c%d%c%4s": each part that can be read replaces
    // its default, reading stops at the first that cannot.
    if (w && scan_int(w, a) && *w && *++w && scan_int(w, b) && *w && *++w) {
        while (std::isspace(static_cast<unsigned char>(*w))) ++w;
        size_t k = 0;
        char s[5] = {0, 0, 0, 0, 0};
        while (k < 4 && w[k] && !std::isspace(static_cast<unsigned char>(w[k]))) {
            s[k] = w[k];
            ++k;
        }
        if (k > 0) std::memcpy(word, s, 5);
    }
    if (first) *first = a;
    if (second) *second = b;
    if (suffix) {
        // Zeroing all 4 bytes and copying at most 3 guarantees a terminated suffix, which
        // Compare_Version_Strings needs for its strcmp.
        std::memset(suffix, 0, 4);
        std::memcpy(suffix, word, std::min<size_t>(3, std::strlen(word)));
    }
}

int Compare_Version_Strings(const char* a, const char* b)
{
    int32_t a1, a2, b1, b2;
    char sa[4], sb[4];
    Parse_Version_String(a, &a1, &a2, sa);
    Parse_Version_String(b, &b1, &b2, sb);
    // The second number outranks the first: "P 1.2006.a" is newer than "P 9.2005.a".
    if (a2 != b2) return a2 > b2 ? 1 : -1;
    if (a1 != b1) return a1 > b1 ? 1 : -1;
    // Callers test the sign, as strcmp need not answer exactly 1 or -1. Suffixes that differ from
    // the fourth character on count as equal.
    return std::strcmp(sa, sb);
}

int32_t Get_Program_Version_Number(const char* name)
{
    const char* line = Read_Program_Version(name);
    // A line that is read but holds no second number sets the version to 0; the former value
    // survives only when no line comes back.
    if (line) Parse_Version_String(line, nullptr, &g.version, nullptr);
    return g.version;
}

void Reset_Olwa_State()
{
    void* block = g.list;
    Free_Mem(&block);
    // Clears the probe flag as well, so the next Has_Cross_Section_Program looks at EXEC and the
    // disk again.
    g = OlwaState();
}
