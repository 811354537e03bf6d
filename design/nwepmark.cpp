// Bookmarked sections of NWEP.TMP.  The copy compares each line with the whole
// mark line, so key (12, 1, 1000) never takes the sections of (12, 1, 10000),
// and looks for marks only at the start of a line.  After copying out of
// NWEP.TMP the stream is put back at its end, so later sections are appended.
#include "design/nwepmark.h"

#include "base/projfile.h"

#include <cstring>
#include <string>

namespace {

const char* const kNwepName = "NWEP.TMP";
const int kReadChunk = 200;  // 199 characters and the terminator

struct NwepState {
    FILE* nwep = nullptr;
    FILE* marked = nullptr;
    int32_t element = -1, part = -1, point = -1;
    char mark[64] = "";
};
NwepState g;

void clear_section()
{
    g.marked = nullptr;
    g.element = g.part = g.point = -1;
}

std::string mark_text(int32_t e, int32_t p, int32_t n, int type)
{
    char elem[16];
    if (e < 0)
        std::strcpy(elem, "******");
    else
        std::snprintf(elem, sizeof elem, "%6.6d", static_cast<int>(e));
    if (type == 0) return elem;
    const char* lead = type == 1 ? "#{" : (type == 2 ? "#}" : "#?");
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s%s-%2.2d-%4.4d", lead, elem, static_cast<int>(p), static_cast<int>(n));
    return buf;
}

bool write_line(FILE* f, const std::string& text)
{
    return std::fputs(text.c_str(), f) >= 0 && std::fputc('\n', f) != EOF;
}

// Closes the open section on the stream that holds it; false on a write error.
bool close_open_section()
{
    if (g.part < 0 || !g.marked) {
        clear_section();
        return true;
    }
    bool ok = write_line(g.marked, mark_text(g.element, g.part, g.point, 2));
    clear_section();
    return ok;
}

// Line piece without its line end, for the whole-line comparison.
bool is_line(const char* piece, const std::string& mark)
{
    size_t len = std::strlen(piece);
    while (len > 0 && (piece[len - 1] == '\n' || piece[len - 1] == '\r')) --len;
    return len == mark.size() && std::memcmp(piece, mark.data(), len) == 0;
}

int close_file(bool writeCloseMark)
{
    if (!g.nwep) return 0;
    if (writeCloseMark)
        close_open_section();
    else if (g.marked == g.nwep)
        clear_section();
    std::fclose(g.nwep);
    g.nwep = nullptr;
    return Remove_Project_File(kNwepName);
}

}  // namespace

FILE* Open_NWEP_File(const char* mode)
{
    if (g.nwep) {
        std::fseek(g.nwep, 0, SEEK_END);
        return g.nwep;
    }
    g.nwep = Open_Project_File(kNwepName, mode ? mode : "w+");
    if (g.nwep) clear_section();
    return g.nwep;
}

int Mark_Section(FILE* f, int32_t e, int32_t p, int32_t n)
{
    if (!f) return 0;
    if (g.part >= 0) {
        if (f == g.marked && e == g.element && p == g.part && n == g.point) return 1;
        if (!close_open_section()) return 0;
    }
    if (p < 0) return 0;
    g.marked = f;
    g.element = e;
    g.part = p;
    g.point = n;
    return write_line(f, mark_text(e, p, n, 1)) ? 1 : 0;
}

int Mark_NWEP_Section(int32_t e, int32_t p, int32_t n)
{
    if (!g.nwep) return 0;
    return Mark_Section(g.nwep, e, p, n);
}

int Close_Section_Mark(FILE* f)
{
    if (!f) return 0;
    if (g.part < 0) return 1;
    return close_open_section() ? 1 : 0;
}

int Close_NWEP_Section_Mark()
{
    if (!g.nwep) return 0;
    return Close_Section_Mark(g.nwep);
}

int Append_File_To_NWEP(FILE* text, const char* lead)
{
    if (!text || !g.nwep) return 0;
    std::fseek(g.nwep, 0, SEEK_END);
    std::rewind(text);
    char buf[kReadChunk];
    bool lineStart = true, ok = true;
    while (std::fgets(buf, sizeof buf, text)) {
        if (lineStart && lead && std::fputs(lead, g.nwep) < 0) ok = false;
        if (std::fputs(buf, g.nwep) < 0) ok = false;
        size_t len = std::strlen(buf);
        lineStart = len > 0 && buf[len - 1] == '\n';
    }
    std::clearerr(text);
    return ok && !std::ferror(g.nwep) ? 1 : 0;
}

int Copy_Section(FILE* src, FILE* dst, int32_t e, int32_t p, int32_t n)
{
    if (!src || !dst) return 0;
    const std::string open = mark_text(e, p, n, 1), close = mark_text(e, p, n, 2);
    std::rewind(src);
    char buf[kReadChunk];
    bool inside = false, lineStart = true;
    while (std::fgets(buf, sizeof buf, src)) {
        bool atStart = lineStart;
        size_t len = std::strlen(buf);
        lineStart = len > 0 && buf[len - 1] == '\n';
        if (atStart && is_line(buf, inside ? close : open)) {
            inside = !inside;
            continue;
        }
        if (inside && std::fputs(buf, dst) < 0) {
            std::clearerr(src);
            return 0;
        }
    }
    bool readError = std::ferror(src) != 0;
    std::clearerr(src);
    return readError ? 0 : 1;
}

int Copy_NWEP_Section(FILE* dst, int32_t e, int32_t p, int32_t n)
{
    if (!g.nwep) return 0;
    int r = Copy_Section(g.nwep, dst, e, p, n);
    std::fseek(g.nwep, 0, SEEK_END);
    return r;
}

int Close_NWEP_File() { return close_file(true); }

int Discard_NWEP_File() { return close_file(false); }

int Flush_NWEP_File()
{
    if (!g.nwep) return 0;
    return std::fflush(g.nwep) == 0 ? 1 : 0;
}

FILE* Get_NWEP_File() { return g.nwep; }

const char* Format_Section_Mark(int32_t e, int32_t p, int32_t n, int type)
{
    std::string t = mark_text(e, p, n, type);
    std::snprintf(g.mark, sizeof g.mark, "%s", t.c_str());
    return g.mark;
}

void Reset_NWEP_State()
{
    if (g.nwep) std::fclose(g.nwep);
    g = NwepState();
}
