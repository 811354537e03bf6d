// Bookmarked sections of NWEP.TMP and of every other family of marked texts.
// The copy compares each line with the whole mark line, so key (12, 1, 1000)
// never takes the sections of (12, 1, 10000), and looks for marks only at the
// start of a line.  After copying out of a family's own file the stream is put
// back at its end, so later sections are appended.
#include "design/nwepmark.h"

#include "base/projfile.h"

#include <cstring>
#include <string>

namespace {

// A longer line arrives in several pieces, so the loops below track whether a piece begins a line.
// A mark has at most 37 characters and always fits into one piece.
const int kReadChunk = 200;  // 199 characters and the terminator

SectionMarkState g_nwep{"NWEP.TMP", 1};

// Only part tells whether a section is open, because a negative element is a valid key. The stream
// is dropped too, so nothing later writes through it.
void clear_section(SectionMarkState& m)
{
    m.marked = nullptr;
    m.element = m.part = m.point = -1;
}

// Example: (12, 1, 1000) with type 1 gives "#{000012-01-1000". The widths are minimums, so point
// 10000 gives "#{000012-01-10000" and nothing is cut off. With negative_stars all negative
// elements share one text, so the sections of -1 and -2 cannot be told apart.
std::string mark_text(const SectionMarkState& m, int32_t e, int32_t p, int32_t n, int type)
{
    char elem[16];
    if (e < 0 && m.negative_stars)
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
bool close_open_section(SectionMarkState& m)
{
    if (m.part < 0 || !m.marked) {
        clear_section(m);
        return true;
    }
    // The mark has to be formed before the key is cleared. The section counts as closed even when
    // the write fails, so the close is not tried again on that stream.
    bool ok = write_line(m.marked, mark_text(m, m.element, m.part, m.point, 2));
    clear_section(m);
    return ok;
}

// Line piece without its line end, for the whole-line comparison.
bool is_line(const char* piece, const std::string& mark)
{
    size_t len = std::strlen(piece);
    while (len > 0 && (piece[len - 1] == '\n' || piece[len - 1] == '\r')) --len;
    // The lengths must agree before the bytes are compared, so a mark that merely begins like
    // another one does not match.
    return len == mark.size() && std::memcmp(piece, mark.data(), len) == 0;
}

}  // namespace

// ---- The mechanism ------------------------------------------------------------

FILE* Section_File_Open(SectionMarkState& m, const char* mode)
{
    // With the file already open the mode has no effect, and an open section stays open.
    if (m.file) {
        std::fseek(m.file, 0, SEEK_END);
        return m.file;
    }
    m.file = Open_Project_File(m.file_name, mode ? mode : "w+");
    if (m.file) clear_section(m);
    return m.file;
}

int Section_Mark(SectionMarkState& m, FILE* f, int32_t e, int32_t p, int32_t n)
{
    if (!f) return 0;
    // The same key on the same stream continues its section without a second mark. Otherwise the
    // old section is closed first, on its own stream, which may differ from f.
    if (m.part >= 0) {
        if (f == m.marked && e == m.element && p == m.part && n == m.point) return 1;
        if (!close_open_section(m)) return 0;
    }
    // Tested only after the close above, so a negative part still ends the section open before.
    if (p < 0) return 0;
    m.marked = f;
    m.element = e;
    m.part = p;
    m.point = n;
    return write_line(f, mark_text(m, e, p, n, 1)) ? 1 : 0;
}

int Section_Close_Mark(SectionMarkState& m, FILE* f)
{
    if (!f) return 0;
    if (m.part < 0) return 1;
    return close_open_section(m) ? 1 : 0;
}

int Section_Append(SectionMarkState& m, FILE* text, const char* lead)
{
    if (!text || !m.file) return 0;
    // No mark is written here: the text falls into whatever section is open on the file, so the
    // section must be marked before the call.
    std::fseek(m.file, 0, SEEK_END);
    std::rewind(text);
    bool ok = true;
    if (!lead || !*lead) {
        // Without a lead the text goes over in blocks, byte for byte.
        char block[65536];
        size_t got;
        while ((got = std::fread(block, 1, sizeof block, text)) > 0)
            if (std::fwrite(block, 1, got, m.file) != got) ok = false;
    } else {
        char buf[kReadChunk];
        // The lead goes only before the first piece of a line: 450 characters and the line end
        // come as 199, 199 and 53, with one lead.
        bool lineStart = true;
        while (std::fgets(buf, sizeof buf, text)) {
            if (lineStart && std::fputs(lead, m.file) < 0) ok = false;
            if (std::fputs(buf, m.file) < 0) ok = false;
            size_t len = std::strlen(buf);
            lineStart = len > 0 && buf[len - 1] == '\n';
        }
    }
    // The error flag must be read before clearerr, which wipes it together with the end-of-file
    // flag.
    if (std::ferror(text)) ok = false;
    std::clearerr(text);
    return ok && !std::ferror(m.file) ? 1 : 0;
}

int Section_Copy(const SectionMarkState& m, FILE* src, FILE* dst, int32_t e, int32_t p, int32_t n)
{
    if (!src || !dst) return 0;
    const std::string open = mark_text(m, e, p, n, 1), close = mark_text(m, e, p, n, 2);
    std::rewind(src);
    char buf[kReadChunk];
    bool inside = false, lineStart = true;
    while (std::fgets(buf, sizeof buf, src)) {
        bool atStart = lineStart;
        size_t len = std::strlen(buf);
        lineStart = len > 0 && buf[len - 1] == '\n';
        // Inside a section only its own close mark counts, so marks of other keys are copied as
        // text. A section without a close mark runs to the end of the file, and a key that is not
        // found copies nothing and still gives 1.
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

int Section_Copy_Own(SectionMarkState& m, FILE* dst, int32_t e, int32_t p, int32_t n)
{
    if (!m.file) return 0;
    int r = Section_Copy(m, m.file, dst, e, p, n);
    // Needed even after a failed copy: a stream open for update must be repositioned between
    // reading and writing.
    std::fseek(m.file, 0, SEEK_END);
    return r;
}

int Section_File_Flush(SectionMarkState& m)
{
    if (!m.file) return 0;
    return std::fflush(m.file) == 0 ? 1 : 0;
}

const char* Section_Mark_Text(SectionMarkState& m, int32_t e, int32_t p, int32_t n, int type)
{
    // The result stays valid only until the next call for the same family, which overwrites the
    // buffer.
    std::string t = mark_text(m, e, p, n, type);
    std::snprintf(m.mark, sizeof m.mark, "%s", t.c_str());
    return m.mark;
}

int Section_File_Close(SectionMarkState& m, bool closeMark, bool remove)
{
    if (!m.file) return 0;
    // Either way must come before fclose, since the open section may lie on this very file.
    // Without closeMark a section open on another stream stays open.
    if (closeMark)
        close_open_section(m);
    else
        Section_Forget_Stream(m, m.file);
    std::fclose(m.file);
    m.file = nullptr;
    return remove ? Remove_Project_File(m.file_name) : 1;
}

void Section_Forget_Stream(SectionMarkState& m, FILE* f)
{
    if (f && m.marked == f) clear_section(m);
}

void Section_Reset(SectionMarkState& m)
{
    // File name and star setting are kept, so the family can be opened again afterwards.
    if (m.file) std::fclose(m.file);
    m.file = nullptr;
    clear_section(m);
    m.mark[0] = '\0';
}

// ---- NWEP.TMP -----------------------------------------------------------------

FILE* Open_NWEP_File(const char* mode) { return Section_File_Open(g_nwep, mode); }

int Mark_Section(FILE* f, int32_t e, int32_t p, int32_t n) { return Section_Mark(g_nwep, f, e, p, n); }

int Mark_NWEP_Section(int32_t e, int32_t p, int32_t n)
{
    if (!g_nwep.file) return 0;
    return Section_Mark(g_nwep, g_nwep.file, e, p, n);
}

int Close_Section_Mark(FILE* f) { return Section_Close_Mark(g_nwep, f); }

int Close_NWEP_Section_Mark()
{
    if (!g_nwep.file) return 0;
    return Section_Close_Mark(g_nwep, g_nwep.file);
}

int Append_File_To_NWEP(FILE* text, const char* lead) { return Section_Append(g_nwep, text, lead); }

int Copy_Section(FILE* src, FILE* dst, int32_t e, int32_t p, int32_t n)
{
    return Section_Copy(g_nwep, src, dst, e, p, n);
}

int Copy_NWEP_Section(FILE* dst, int32_t e, int32_t p, int32_t n) { return Section_Copy_Own(g_nwep, dst, e, p, n); }

int Close_NWEP_File() { return Section_File_Close(g_nwep, true, true); }

int Discard_NWEP_File() { return Section_File_Close(g_nwep, false, true); }

int Flush_NWEP_File() { return Section_File_Flush(g_nwep); }

FILE* Get_NWEP_File() { return g_nwep.file; }

const char* Format_Section_Mark(int32_t e, int32_t p, int32_t n, int type)
{
    return Section_Mark_Text(g_nwep, e, p, n, type);
}

void Reset_NWEP_State() { Section_Reset(g_nwep); }

// Hands out the live record, not a copy: a section marked through it is the one the functions
// above close next.
SectionMarkState& NWEP_Section_State() { return g_nwep; }
