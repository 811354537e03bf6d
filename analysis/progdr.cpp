// Run header and program-driver services: the run header record, its start
// (HDINIT) and print-header fill (PRTHDR), the page header (PROGDR), and the
// command-line, digit, drive, date and byte services of the analysis core.
#include "analysis/progdr.h"

#include "analysis/fehle1.h"
#include "analysis/fortio.h"
#include "platform/plat_os.h"
#include "platform/zudizarada.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {

RunHeader g_header;
std::vector<std::string> g_args;

// A null field or a length of 0 or less is passed over, so callers can blank an absent argument.
void blank(char *field, int len)
{
    if (field && len > 0)
        std::memset(field, ' ', (size_t)len);
}

// Reads one line of at most max characters (the rest of a longer line is
// passed over); the line end is removed. False at the end of the file.
bool read_line(FILE *f, std::string &out, size_t max)
{
    out.clear();
    int c;
    bool any = false;
    while ((c = std::fgetc(f)) != EOF) {
        // Set for a bare line end too, so an empty line counts as a line read and only the true
        // end of the file gives false.
        any = true;
        if (c == '\n')
            break;
        if (out.size() < max)
            out.push_back((char)c);
    }
    if (!out.empty() && out.back() == '\r')
        out.pop_back();
    return any;
}

} // namespace

RunHeader &Run_Header() { return g_header; }

void Run_Header_Reset()
{
    // Zeroing the whole struct first sets the counters and the work field; the text fields are
    // then blanked, since they are blank-padded and carry no terminating NUL.
    std::memset(&g_header, 0, sizeof g_header);
    blank(g_header.prefix, 4);
    blank(g_header.version, 8);
    blank(g_header.title, 80);
    blank(g_header.progid, 6);
    for (auto &l : g_header.lines)
        blank(l, 73);
    blank(g_header.jobtitle, 48);
    blank(g_header.suffix, 80);
    blank(g_header.name8, 8);
    blank(g_header.page_a, 4);
    blank(g_header.page_b, 4);
}

namespace {
// Runs after g_header is set up, because it is declared later in the same source file, so the
// header is already blank when main() starts.
struct HeaderInit {
    HeaderInit() { Run_Header_Reset(); }
} g_header_init;
} // namespace

void Field_Set(char *field, int fieldlen, const char *text, int len)
{
    if (!field || fieldlen <= 0)
        return;
    int n = 0;
    if (text) {
        // The length tests stand before text[n], so no byte beyond len or the field width is read.
        // A negative len copies up to the NUL, and a null text leaves n at 0 and gives a wholly
        // blank field. "ab" in a field of 4 becomes "ab" and two blanks.
        while ((len < 0 || n < len) && n < fieldlen && text[n] != '\0')
            ++n;
        std::memcpy(field, text, (size_t)n);
    }
    if (n < fieldlen)
        std::memset(field + n, ' ', (size_t)(fieldlen - n));
}

void Run_Header_Set_Prefix(const char *prefix, int len) { Field_Set(g_header.prefix, 4, prefix, len); }

void Run_Header_Set_Title(const char *title, int len)
{
    // A negative length means an empty title here, whereas Field_Set would take it as "up to the
    // NUL".
    if (len < 0)
        len = 0;
    if (len > 80)
        len = 80;
    Field_Set(g_header.title, 80, title, len);
    g_header.title_len = len;
}

void HDINIT(int32_t &counter, char *fa, char *fb, int la, int lb)
{
    int open = 99;
    FEHLE(open);
    // All seven lines are blanked because PRTHDR fills just the first four.
    for (auto &l : g_header.lines)
        blank(l, 73);
    std::memset(g_header.work, 0, sizeof g_header.work);
    // PRTHDR writes straight into the header, so these lengths must match the array sizes declared
    // in RunHeader.
    PRTHDR(g_header.lines[0], g_header.lines[1], g_header.lines[2], g_header.lines[3], g_header.jobtitle,
           g_header.suffix, 73, 73, 73, 73, 48, 80);
    blank(g_header.lines[4], 73);
    g_header.page_counter = 10000000;
    std::memcpy(g_header.page_a, "0000", 4);
    std::memcpy(g_header.page_b, "0000", 4);
    counter = g_header.page_counter;
    Field_Set(fa, la, "0000", 4);
    Field_Set(fb, lb, "0000", 4);
}

void PRTHDR(char *f1, char *f2, char *f3, char *f4, char *f5, char *f6, int l1, int l2, int l3, int l4, int l5,
            int l6)
{
    // Blanked before the file is tried: without VDAT, without the file, or with fewer than three
    // lines in it, the remaining fields stay blank.
    blank(f1, l1);
    blank(f2, l2);
    blank(f3, l3);
    const char *vdat = KBZGetEnv("VDAT");
    if (vdat && *vdat) {
        std::string path = std::string(vdat) + "\\PRNTHEAD.DEF";
        if (FILE *f = plat_fopen_text(path.c_str())) {
            char *fields[3] = {f1, f2, f3};
            const int lens[3] = {l1, l2, l3};
            const size_t max[3] = {100, 150, 200};
            std::string line;
            for (int i = 0; i < 3 && read_line(f, line, max[i]); ++i)
                Field_Set(fields[i], lens[i], line.data(), (int)line.size());
            std::fclose(f);
        }
    }
    // Bounds the scan for the NUL and turns a null name into length 0, which Field_Set renders as
    // a blank field.
    auto cut = [](const char *s, int max) { return s ? (int)strnlen(s, (size_t)max) : 0; };
    const char *fn = CurOb_Filername();
    Field_Set(f4, l4, fn, cut(fn, 99));
    const char *bn = CurOb_Basicname();
    Field_Set(f5, l5, bn, cut(bn, 149));
    const char *sn = CurOb_Suffixname();
    Field_Set(f6, l6, sn, cut(sn, 199));
}

int PROGDR(int32_t &unit, int32_t &unitcode, int32_t &sheet, int32_t &page)
{
    RunHeader &h = g_header;
    // Line 3, column 50: the date as dd.mm.yy.
    int32_t d, m, y;
    GETDAT(d, m, y);
    int32_t yy = y - 1900, w = -2;
    char date[8];
    // The negative width turns a leading zero into a blank, so day 5 prints as " 5".
    INTDIG(d, date, w, 2);
    date[2] = '.';
    INTDIG(m, date + 3, w, 2);
    date[5] = '.';
    INTDIG(yy, date + 6, w, 2);
    // Overwrites columns 50 to 57 of the user's third header line in the stored header itself.
    std::memcpy(h.lines[2] + 49, date, 8);
    // Line 4: program line, version, name field and the unit text.
    static const char *const units[8] = {"           ", " (kN,m,sec)", " (N,cm,sec)", "(kN,cm,sec)",
                                         " (MN,m,sec)", " (N,mm,sec)", " (MN,m,sec)", "  ( MN,m ) "};
    // Replaces the file name PRTHDR put here. It has to come before the three copies below, which
    // overlay columns 31 to 57.
    Field_Set(h.lines[3], 73, "7W-NOXA Schalen-Berechnung         Linux    ", 45);
    std::memcpy(h.lines[3] + 30, h.version, 8);
    std::memcpy(h.lines[3] + 38, h.name8, 8);
    // Every unit text is exactly 11 characters, as the fixed copy length needs; a code outside
    // 0..7 takes the blank entry.
    std::memcpy(h.lines[3] + 46, units[(unitcode >= 0 && unitcode <= 7) ? unitcode : 0], 11);
    // Line 5: position, sheet and page.
    blank(h.lines[4], 73);
    std::memcpy(h.lines[4], "Pos. Nr: ", 9);
    std::memcpy(h.lines[4] + 21, "Blatt", 5);
    std::memcpy(h.lines[4] + 36, "Seite", 5);
    int32_t w4 = -4;
    // A number of 0 or below leaves its place blank; 12 prints right-aligned as "  12".
    if (sheet > 0)
        INTDIG(sheet, h.lines[4] + 27, w4, 4);
    if (page > 0)
        INTDIG(page, h.lines[4] + 47, w4, 4);
    // Line 6: designation and 12 characters of line 7.
    blank(h.lines[5], 73);
    std::memcpy(h.lines[5], "Pos.Bez: ", 9);
    std::memcpy(h.lines[5] + 59, h.lines[6], 12);
    // Project line.
    char project[59];
    blank(project, 59);
    // The title is used only if its first two characters are both non-blank, so a one-character
    // title leaves the project line blank. The line is printed either way.
    if (h.jobtitle[0] != ' ' && h.jobtitle[1] != ' ' && h.jobtitle[0] != 64) {
        std::memcpy(project, " Projekt: ", 10);
        std::memcpy(project + 10, h.jobtitle, 48);
    }
    fio::Writer wr(unit, "('1',72A1/3(1x,72A1/),A59/1x,72A1/1x,72A1)");
    for (int i = 0; i < 4; ++i)
        wr.chars(h.lines[i], 72);
    wr.a(project, 59);
    wr.chars(h.lines[4], 72).chars(h.lines[5], 72);
    wr.done();
    return 9;
}

// Copies the strings, so argv need not outlive the call. A null entry becomes an empty string,
// which keeps the indices equal to those of argv.
void CMDARG_Set_Args(int argc, char **argv)
{
    g_args.clear();
    for (int i = 0; i < argc; ++i)
        g_args.emplace_back(argv[i] ? argv[i] : "");
}

int CMDARG(int16_t &n, char *field, int32_t &len, int fieldlen)
{
    // Argument 0 blanks the field and gives 0, while a negative or missing index gives -1 and
    // leaves the field untouched.
    if (n < 0 || (size_t)n >= g_args.size() || n == 0) {
        len = (n == 0) ? 0 : -1;
        if (n == 0)
            blank(field, fieldlen);
        return len;
    }
    const std::string &a = g_args[(size_t)n];
    // The length reported is the cut one: 10 characters in a field of 8 give 8.
    int l = (int)a.size() < fieldlen ? (int)a.size() : fieldlen;
    Field_Set(field, fieldlen, a.data(), l);
    len = l;
    return l;
}

void INTDIG(int32_t &value, char *field, int32_t &width, int fieldlen)
{
    int n = width < 0 ? -width : width;
    if (n > 5 || width == INT32_MIN)
        n = 5;
    if (n > fieldlen)
        n = fieldlen;
    if (n <= 0)
        return;
    int64_t v = value, p = 1;
    for (int i = 1; i < n; ++i)
        p *= 10;
    // Takes the digits from the highest place down: 42 in 4 places divides by 1000, 100, 10 and 1
    // and gives "0042". The first quotient is not reduced to one digit, so 2500 in 2 places starts
    // with 250, code 298, and prints '*'.
    for (int i = 0; i < n; ++i, p /= 10) {
        int64_t q = v / p;
        v -= q * p;
        int64_t code = 48 + q;
        field[i] = (q < 0 || code > 255) ? '*' : (char)(unsigned char)code;
    }
    if (width < 0)
        for (int i = 0; i < n - 1 && field[i] == '0'; ++i)
            field[i] = ' ';
}

// A constant, drive C in the numbering 1 = "A"; the system is not asked.
int GETDRV() { return 3; }

void MOVBYT(void *target, const void *source, int32_t &count)
{
    if (count > 0)
        std::memmove(target, source, (size_t)count);
}

void NOOP() {}

int LENTRM(const char *field, int fieldlen)
{
    int n = fieldlen;
    // NULs count as padding like blanks, so a zeroed field has length 0.
    while (n > 0 && (field[n - 1] == ' ' || field[n - 1] == '\0'))
        --n;
    return n;
}

int ENVTRM(const char *name, char *field, int namelen, int fieldlen)
{
    std::string key(name, (size_t)LENTRM(name, namelen));
    // LENTRM has cut the end of the name; this removes leading blanks. A name that is all blank
    // skips the lookup and counts as unset.
    size_t s = key.find_first_not_of(' ');
    key = (s == std::string::npos) ? std::string() : key.substr(s);
    const char *v = key.empty() ? nullptr : KBZGetEnv(key.c_str());
    Field_Set(field, fieldlen, v, -1);
    // Measured in the field after cutting, so it never exceeds fieldlen; a variable set to an
    // empty value also gives 0.
    return v ? LENTRM(field, fieldlen) : 0;
}

void GETDAT(int32_t &day, int32_t &month, int32_t &year)
{
    std::time_t t = std::time(nullptr);
    std::tm tmv{};
    localtime_r(&t, &tmv);
    day = tmv.tm_mday;
    // The C library counts months from 0 and years from 1900.
    month = tmv.tm_mon + 1;
    year = tmv.tm_year + 1900;
}

void FLUSHU(int32_t &unit) { fio::flush(unit); }

void BYTCP2(void *target, const void *source, int16_t &count)
{
    // memcpy needs separate ranges; for overlapping ones use MOVBYT, MOVBV2 or MOVBV4.
    if (count > 0)
        std::memcpy(target, source, (size_t)count);
}

void BYTCP4(void *target, const void *source, int32_t &count)
{
    if (count > 0)
        std::memcpy(target, source, (size_t)count);
}

int BYTCMP(const void *a, const void *b, int32_t &count)
{
    // Bytes compare as unsigned, and a count of 0 or below counts as equal.
    return count > 0 ? std::memcmp(a, b, (size_t)count) : 0;
}

void BYTFIL(void *target, int16_t &value, int16_t &count)
{
    // Only the low byte of value is used: 288 (0x120) fills with 0x20, a blank.
    if (count > 0)
        std::memset(target, value & 0xFF, (size_t)count);
}

void MOVBV2(void *target, const void *source, int16_t count)
{
    if (count > 0)
        std::memmove(target, source, (size_t)count);
}

void MOVBV4(void *target, const void *source, int32_t count)
{
    if (count > 0)
        std::memmove(target, source, (size_t)count);
}

void TXTINS(char *field, const char *text, int32_t &col, int fieldlen, int textlen)
{
    if (col < 1 || col > fieldlen || textlen <= 0)
        return;
    int n = textlen;
    // Text of 5 bytes at column 78 of an 80-byte field is cut to 80 - 77 = 3 bytes. The rest of
    // the field keeps its contents, unlike with Field_Set.
    if (col - 1 + n > fieldlen)
        n = fieldlen - (col - 1);
    std::memcpy(field + col - 1, text, (size_t)n);
}
