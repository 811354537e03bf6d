// Section import from the cross-section program, the exchange file and the
// import store (see qimport.h).
#include "steel/qimport.h"
#include "steel/clocale_scope.h"
#include "steel/dwqb.h"

#include "base/memhelp.h"
#include "base/projfile.h"
#include "base/wholefield.h"
#include "platform/plat_os.h"
#include "platform/zudizarada.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>
#include <unordered_set>

namespace {

// Passed with __LINE__ to each Mem_Malloc and Mem_Free call here, so that the allocator is told
// where a block was taken or given back.
const char* const kUnit = "qimport";
const char* const kProgram = "\\7W-BVOK\\Q.EXE";
const char* const kModeller = "\\7W-BVOK\\Sektmodel.exe";
// Counts the bytes of a setting without its terminator, which is why the three buffers below are
// one byte larger.
constexpr int kSettingMax = 100;

struct Settings {
    char exchange[kSettingMax + 1] = "XPRT.TMP";
    char extension[kSettingMax + 1] = ".TMQ";
    char caller[kSettingMax + 1] = "7W-TZAL";
    int link = 0;
    int available = -1;   // -1 not asked yet
};
Settings g_settings;

// Ends of a doubly linked list, both null while it is empty. Records enter through append_record
// and leave through Delete_Imported_Section, and these two keep the ends and the neighbour links
// in step.
ImportedSection* g_first = nullptr;
ImportedSection* g_last = nullptr;

// Returns dst on success. A null source or a refused file part gives null and leaves the old
// setting as it was, so a caller can tell from the result whether the change took effect.
const char* set_text(char* dst, const char* src, bool file_part)
{
    if (!src)
        return nullptr;
    // The source is cut at 100 bytes before the checks, so the copy including its terminator fits
    // the 101-byte buffer.
    std::string s(src, strnlen(src, kSettingMax));
    // A file name or extension stays a name inside the project folder.
    if (file_part && (s.find_first_of("/\\:") != std::string::npos || s.find("..") != std::string::npos))
        return nullptr;
    std::memcpy(dst, s.c_str(), s.size() + 1);
    return dst;
}

// Folder of the project prefix (with its separator) and its 4-character job prefix.
void split_prefix(std::string& folder, std::string& job)
{
    // With the prefix "C:\work\AB12xyz" the folder is "C:\work\" and the job "AB12". With "C:AB12"
    // there is no slash, so the folder is "C:". A bare name gives an empty folder, and a name
    // shorter than four characters gives a shorter job.
    const std::string prefix = Get_Project_Prefix();
    const size_t slash = prefix.find_last_of("/\\");
    size_t start = slash == std::string::npos ? 0 : slash + 1;
    if (slash == std::string::npos && prefix.size() >= 2 && prefix[1] == ':')
        start = 2;
    folder = prefix.substr(0, start);
    job = prefix.substr(start, 4);
}

std::string component_path(const std::string& tail)
{
    std::string folder, job;
    split_prefix(folder, job);
    return folder + job + tail;
}

// A negative number stands for the plain store without digits. With job "AB12" and the default
// extension, 3 gives "AB123.TMQ" and -1 gives "AB12.TMQ" in the project folder.
std::string store_path(int number)
{
    std::string tail = number >= 0 ? std::to_string(number) : std::string();
    return component_path(tail + g_settings.extension);
}

void message(std::initializer_list<const char*> lines)
{
    Init_Message();
    for (const char* l : lines)
        Fill_Message(l);
    Draw_Message();
}

void install_message()
{
    message({"INSTALLATIONSFEHLER ?", "\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF",
             "Das Programm 7W-BVOK", "ist nicht verf\x81gbar."});
}

// The first literal is split behind \xF6 because a hex escape takes in every hex digit that
// follows, and the letters "ff" would become part of it.
void store_message()
{
    // The two lines with o-umlaut hold it as the Windows byte 0xF6.
    message({"Dateier\xF6"
             "ffnungsfehler:",
             "Die aus 7W-BVOK importierten", "Querschnitte k\xF6nnen nicht", "gesichert werden!"});
}

// Pointer and length are reset together, so the record reads as one without text and a second call
// frees nothing.
void free_text(ImportedSection* s)
{
    if (s->text)
        Mem_Free(kUnit, __LINE__, "null", s->text);
    s->text = nullptr;
    s->text_length = 0;
}

// Clears the content but leaves the list links, the use count and the output mark alone, so a
// record that is referenced elsewhere can be refilled in place.
void empty_record(ImportedSection* s)
{
    free_text(s);
    s->kind = 0;
    s->name[0] = '\0';
}

// The whole file into a zero-terminated buffer; false when it cannot be read.
bool read_file(const std::string& path, std::string& out)
{
    FILE* f = plat_fopen(path.c_str(), "rb");
    if (!f)
        return false;
    out.clear();
    char buf[8192];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        out.append(buf, n);
    // The error flag has to be asked before fclose, since the stream is gone afterwards. After a
    // read error out may hold part of the file, so it counts only when the result is true.
    const bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

// Next line of a text (without its line feed, a trailing CR dropped); false at the end.
bool take_line(const char*& p, std::string& line)
{
    // "a\r\nb" gives "a" and then "b". An empty line is a line and gives true with an empty
    // string, while a line feed at the very end of the text starts no further line.
    if (!p || !*p)
        return false;
    const char* e = std::strchr(p, '\n');
    const size_t n = e ? size_t(e - p) : std::strlen(p);
    line.assign(p, n);
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    // Without a line feed the cursor lands on the terminator, which makes the next call return
    // false.
    p = e ? e + 1 : p + n;
    return true;
}

// 1-based line of the text at which `at` stands.
int text_line(const char* text, const char* at)
{
    int line = 1;
    for (const char* q = text; q < at && *q; ++q)
        line += *q == '\n';
    return line;
}

// Start of the first line (the text's first or one after a line feed) that begins with key.
const char* find_line(const char* text, const char* key, bool first_line_counts)
{
    // The key has to stand at the very start of a line, so a search for "LINES" passes over
    // "NEWLINES". It is a prefix test, and what follows the key is left to the caller. With
    // first_line_counts false, a key in the first line of the text is not found.
    if (!text || !key || !*key)
        return nullptr;
    const size_t n = std::strlen(key);
    if (first_line_counts && std::strncmp(text, key, n) == 0)
        return text;
    for (const char* p = std::strchr(text, '\n'); p; p = std::strchr(p + 1, '\n'))
        if (std::strncmp(p + 1, key, n) == 0)
            return p + 1;
    return nullptr;
}

// The record is linked at the end of the list before it has any content, so a caller that fails
// later has to take it out with Delete_Imported_Section rather than just free it.
ImportedSection* append_record()
{
    auto* s = static_cast<ImportedSection*>(Mem_Malloc(kUnit, __LINE__, "null", int(sizeof(ImportedSection))));
    if (!s)
        return nullptr;
    // Zeroing gives a new record no text, no uses, no output mark and no successor.
    std::memset(s, 0, sizeof *s);
    s->prev = g_last;
    if (g_last)
        g_last->next = s;
    else
        g_first = s;
    g_last = s;
    return s;
}

void set_name(ImportedSection* s, const char* name)
{
    // Pads with blanks or cuts to exactly 24 characters: "HEA" is stored as "HEA" and 21 blanks,
    // and a null name as 24 blanks. The readers of the head and of the store demand this fixed
    // width.
    std::snprintf(s->name, sizeof s->name, "%-24.24s", name ? name : "");
}

// Fills the record from a text: head, name, whole text; false (record emptied) when unreadable.
bool fill_from_text(ImportedSection* s, const std::string& text)
{
    // The old content goes first, so each false return below leaves an empty record instead of the
    // previous section.
    empty_record(s);
    int32_t kind = 0;
    char name[IMPORTED_NAME_LENGTH + 1];
    // The size limit keeps size() + 1 within int32_t, the type of text_length and of the
    // allocation size.
    if (!Read_Exchange_Head(text.c_str(), &kind, name) || text.size() >= size_t(INT32_MAX))
        return false;
    char* t = static_cast<char*>(Mem_Malloc(kUnit, __LINE__, "null", int(text.size() + 1)));
    if (!t)
        return false;
    std::memcpy(t, text.c_str(), text.size() + 1);
    s->kind = kind;
    std::memcpy(s->name, name, sizeof name);
    s->text = t;
    // text_length includes the terminator: a text of 10 bytes has length 11. Saving, comparing and
    // handing over to the program all rely on this.
    s->text_length = int32_t(text.size() + 1);
    return true;
}

}  // namespace

// ---- Settings and availability ----------------------------------------------------------

const char* Set_Exchange_File_Name(const char* name) { return set_text(g_settings.exchange, name, true); }
// The extension is put directly behind the job prefix or the number, so it has to bring its own
// dot, as the default ".TMQ" does.
const char* Set_Import_Store_Extension(const char* ext) { return set_text(g_settings.extension, ext, true); }
// The id is handed to the program as an argument and does not become part of a path, so separators
// are allowed in it.
const char* Set_Import_Caller_Id(const char* id) { return set_text(g_settings.caller, id, false); }

// Until this has been called, Section_Modeller_Available answers 0 without looking for the program
// files.
void Enable_Section_Modeller_Link()
{
    g_settings.link = 1;
    Set_DWQB_Extended_Section();
}

// Both programs must be executable below the folder named by EXEC. One missing file or an unset
// EXEC gives 0. The files are looked up on each call; the remembered answer is in
// Section_Modeller_Available.
int Is_Section_Modeller_Installed()
{
    const char* exec = KBZGetEnv("EXEC");
    if (!exec)
        return 0;
    const std::string base = exec;
    if (plat_access((base + kProgram).c_str(), X_OK) != 0)
        return 0;
    return plat_access((base + kModeller).c_str(), X_OK) == 0 ? 1 : 0;
}

int Section_Modeller_Available()
{
    if (!g_settings.link)
        return 0;
    // The first call with the link enabled stores 0 or 1, and later calls reuse it, so a program
    // installed or removed meanwhile is not noticed.
    if (g_settings.available < 0)
        g_settings.available = Is_Section_Modeller_Installed();
    return g_settings.available;
}

// ---- The list -----------------------------------------------------------------------------

ImportedSection* New_Imported_Section() { return append_record(); }

// Copies kind, name and text into a new record at the end of the list. The use count and the
// output mark are not copied and start at zero, so the caller has to register its own use.
ImportedSection* Add_Imported_Section_Copy(const ImportedSection* src)
{
    if (!src)
        return nullptr;
    // The text is copied before a record is appended, so a failed allocation leaves the list as it
    // was.
    char* t = nullptr;
    if (src->text && src->text_length > 0) {
        t = static_cast<char*>(Mem_Malloc(kUnit, __LINE__, "null", src->text_length));
        if (!t)
            return nullptr;
        std::memcpy(t, src->text, size_t(src->text_length));
        // Puts a terminator on the last counted byte, even if the source text had none there.
        t[src->text_length - 1] = '\0';
    }
    ImportedSection* s = append_record();
    if (!s) {
        // The copied text belongs to no record yet, so it has to be released here.
        if (t)
            Mem_Free(kUnit, __LINE__, "null", t);
        return nullptr;
    }
    s->kind = src->kind;
    s->text_length = t ? src->text_length : 0;
    std::memcpy(s->name, src->name, sizeof s->name);
    s->name[sizeof s->name - 1] = '\0';
    s->text = t;
    return s;
}

// Unlinks the record and then frees its text and the record itself. A missing neighbour means that
// g_first or g_last moves instead. The use count is not consulted, so the caller must know that
// nobody holds the pointer any more.
void Delete_Imported_Section(ImportedSection* s)
{
    if (!s)
        return;
    (s->prev ? s->prev->next : g_first) = s->next;
    (s->next ? s->next->prev : g_last) = s->prev;
    free_text(s);
    Mem_Free(kUnit, __LINE__, "null", s);
}

void Drop_Unreferenced_Imported_Sections()
{
    for (ImportedSection* s = g_first; s;) {
        // The successor is read before the deletion, because s may be freed memory afterwards.
        ImportedSection* next = s->next;
        if (s->uses == 0)
            Delete_Imported_Section(s);
        s = next;
    }
}

// A negative n takes uses back. The record is handed through, null included, so the call can stand
// inside an assignment. A record whose count reaches 0 stays in the list until
// Drop_Unreferenced_Imported_Sections runs.
ImportedSection* Add_Imported_Section_Uses(ImportedSection* s, int n)
{
    if (s)
        s->uses += n;
    return s;
}

// 0 means equal and 1 different; the result gives no order and cannot serve for sorting. Use count
// and output mark do not matter, and a null argument counts as different even when both are null.
int Compare_Imported_Section(const ImportedSection* a, const ImportedSection* b)
{
    if (!a || !b)
        return 1;
    if (a->kind != b->kind || a->text_length != b->text_length || std::strcmp(a->name, b->name) != 0)
        return 1;
    // The lengths are equal at this point, so two records without text are equal by kind and name
    // alone.
    if (a->text_length <= 0)
        return 0;
    // A positive length without a text on one side must not reach memcmp.
    if (!a->text || !b->text)
        return a->text == b->text ? 0 : 1;
    return std::memcmp(a->text, b->text, size_t(a->text_length)) == 0 ? 0 : 1;
}

// The caller has to go on with the returned pointer, because s is freed when an equal record is
// found. The search starts at the head of the list, so the surviving record may stand before or
// behind s.
ImportedSection* Merge_Imported_Section_Duplicate(ImportedSection* s)
{
    if (!s)
        return nullptr;
    for (ImportedSection* o = g_first; o; o = o->next) {
        if (o != s && Compare_Imported_Section(o, s) == 0) {
            // Uses are added up so that the survivor stands for the references to both: 2 and 3
            // become 5. This has to happen before s is deleted.
            o->uses += s->uses;
            Delete_Imported_Section(s);
            return o;
        }
    }
    return s;
}

int32_t Get_Imported_Section_Type(const ImportedSection* s) { return s ? s->kind : 0; }
const char* Get_Imported_Section_Name(const ImportedSection* s) { return s ? s->name : nullptr; }

// Positions count from 1, so 0 can mean that s is null or not in the list. Get_Imported_Section is
// the inverse. Deleting a record moves the positions of those behind it.
int Get_Imported_Section_Index(const ImportedSection* s)
{
    int i = 1;
    for (const ImportedSection* o = g_first; o; o = o->next, ++i)
        if (o == s)
            return i;
    return 0;
}

ImportedSection* Get_Imported_Section(int position)
{
    if (position < 1)
        return nullptr;
    ImportedSection* o = g_first;
    // Stops at the end of the list, so a position beyond the last record gives null.
    for (int i = 1; o && i < position; ++i)
        o = o->next;
    return o;
}

int Count_Imported_Sections()
{
    int n = 0;
    for (const ImportedSection* o = g_first; o; o = o->next)
        ++n;
    return n;
}

void Clear_Imported_Section_Marks()
{
    for (ImportedSection* o = g_first; o; o = o->next)
        o->output_mark = 0;
}

void Mark_Imported_Section(ImportedSection* s)
{
    if (s)
        s->output_mark = 1;
}

// Changes the name in the record and in the head of its text, so that both still agree when the
// section is saved or handed to the program. The result is 1 only when the text was changed too;
// the record's own name is already set when a later step returns 0.
int Rename_Imported_Section(ImportedSection* s, const char* name)
{
    if (!s || !name)
        return 0;
    // A name is one piece of a line between the brackets: bytes that would end
    // the line or the bracket become blanks.
    std::string clean(name, strnlen(name, IMPORTED_NAME_LENGTH));
    for (char& c : clean)
        if (c == '\n' || c == '\r' || c == '\xAE' || c == '\xAF')
            c = ' ';
    set_name(s, clean.c_str());
    if (!s->text)
        return 0;
    const char* head = find_line(s->text, "OBJECT", true);
    if (!head)
        return 0;
    const char* nl = std::strchr(head, '\n');
    if (!nl)
        return 0;
    // The offset from s->text turns the const position from find_line back into a writable
    // pointer.
    char* open = std::strchr(s->text + (nl + 1 - s->text), '\xAE');   // the text is ours to change
    if (!open)
        return 0;
    char* close = open + 1;
    while (*close && *close != '\n' && *close != '\xAF')
        ++close;
    // The closing bracket must stand on the same line with at least one byte before it; otherwise
    // there is no field to overwrite.
    if (*close != '\xAF' || close == open + 1)
        return 0;
    // The field keeps its width, so the text needs no new memory and text_length stays right. With
    // 24 bytes between the brackets, "ABC" is written as "ABC" and 21 blanks.
    const size_t field = size_t(close - open - 1);
    for (size_t i = 0; i < field; ++i)
        open[1 + i] = i < clean.size() ? clean[i] : ' ';
    return 1;
}

// ---- Exchange file --------------------------------------------------------------------------

const char* Get_Exchange_File_Path()
{
    // The static string keeps the returned pointer usable after the return, until the next call
    // changes it. Callers here that need the path for longer copy it into a std::string of their
    // own.
    static std::string path;
    path = component_path(g_settings.exchange);
    return path.c_str();
}

const char* Get_Import_Store_Path(int number)
{
    // This buffer is separate from that of Get_Exchange_File_Path, so the two results can be used
    // side by side, but a second call here replaces the first result.
    static std::string path;
    path = store_path(number);
    return path.c_str();
}

void Read_Exchange_File(ImportedSection* s)
{
    if (!s)
        return;
    // A missing, unreadable or malformed file therefore leaves the record in the list with kind 0,
    // an empty name and no text.
    empty_record(s);
    std::string text;
    if (read_file(Get_Exchange_File_Path(), text))
        fill_from_text(s, text);
}

namespace {

// The writer of both forms: full (NEWLINES and extras) or simple.
ImportedSection* write_exchange(const char* given_name, int32_t identifier, int n_nodes, int n_lines,
                                const SectionExportCallbacks* full, const SectionExportSimpleCallbacks* simple)
{
    // Exactly one of full and simple is set, and it decides which callbacks are asked. The file is
    // written completely first and then read back into a new record, so the record holds what the
    // exchange file holds.
    const std::string path = Get_Exchange_File_Path();
    FILE* f = plat_fopen(path.c_str(), "w");
    if (!f)
        return nullptr;
    // The decimal separator of printf follows the locale, and the readers of this text work within
    // the same scope. It has to cover all the output below.
    CLocaleScope c_locale;
    // The head carries kind 1, the identifier less one, and the identifier: 7 gives "1 6 7", while
    // 0 or a negative value gives "1 1000 1001".
    const int32_t id = identifier > 0 ? identifier : 1001;
    // A missing name is taken from the current object, and an empty result from either source
    // becomes "QImport".
    const char* name = given_name ? given_name : CurOb_Basicname();
    if (!name || !*name)
        name = "QImport";
    // The file begins with an empty line and the head, so the block keywords stand below the first
    // line, which the block search skips. The name is padded to the 24 characters that
    // Read_Exchange_Head demands.
    bool ok = std::fprintf(f, "\nOBJECT\n%d %d %d\n\xAE%-24.24s\xAF\n\nNODES %d\n", 1, id - 1, id, name, n_nodes) > 0;
    // ok runs through all the steps: after a refused callback or a failed write nothing more is
    // written, but the file is still closed below.
    for (int i = 0; ok && i < n_nodes; ++i) {
        SectionExportNode n{};
        ok = full ? full->node(i, &n, full->user) != 0 : simple->node(i, &n.number, &n.y, &n.z, simple->user) != 0;
        ok = ok && std::fprintf(f, "%d %.6lg %.6lg\n", n.number, n.y, n.z) > 0;
    }
    ok = ok && std::fprintf(f, "\nLINES %d\n", n_lines) > 0;
    for (int i = 0; ok && i < n_lines; ++i) {
        int32_t number = 0, start = 0, end = 0;
        double t = 0.0;
        if (full) {
            SectionExportLine l{};
            ok = full->line(i, &l, full->user) != 0;
            number = l.number;
            start = l.start;
            end = l.end;
            // The LINES block has room for one thickness, so it gets the mean of both ends: 8 and
            // 10 give 9. The NEWLINES block carries the two values separately.
            t = (l.values[0] + l.values[1]) / 2.0;
        } else {
            ok = simple->line(i, &number, &start, &end, &t, simple->user) != 0;
        }
        ok = ok && std::fprintf(f, "%d %d %d %.6lg\n", number, start, end, t) > 0;
    }
    if (full) {
        ok = ok && std::fprintf(f, "\nNEWLINES\n") > 0;
        for (int i = 0; ok && i < n_lines; ++i) {
            // The line callback is asked a second time for the same index, so it must give the
            // same answer in both passes.
            SectionExportLine l{};
            ok = full->line(i, &l, full->user) != 0;
            const double* v = l.values;
            // These are the seventeen fields that Read_Exchange_Newlines expects. Fields 4, 5, 14
            // and 17 are constants. values[3] and values[4], which the reader takes as the angles,
            // come last, behind the four radii in values[5] to values[8].
            ok = ok && std::fprintf(f, "%d %d %d 0 0 %.6lg %.6lg %.6lg %d %.6lg %.6lg %.6lg %.6lg 1 %.6lg %.6lg 0\n",
                                    l.number, l.start, l.end, v[0], v[1], v[2], l.kind, v[5], v[6], v[7], v[8],
                                    v[3], v[4]) > 0;
        }
        // The block has no count in its head. The reader stops at this negative number and refuses
        // the block without it.
        ok = ok && std::fprintf(f, " -1\n") > 0;
        if (ok && full->extras) {
            SectionExportExtras x{};
            ok = full->extras(&x, full->user) != 0;
            const int k = x.count < 0 ? 0 : (x.count > 10 ? 10 : x.count);
            ok = ok && std::fprintf(f, "%d", x.count) > 0;
            for (int i = 0; ok && i < k; ++i)
                ok = std::fprintf(f, " %.6lg", x.values[i]) > 0;
            ok = ok && std::fprintf(f, "\n") > 0;
        }
    }
    // fclose stands first so that the file is closed even after an earlier failure. Buffered
    // output may fail only at this point, so its result counts as well.
    ok = std::fclose(f) == 0 && ok;
    if (!ok)
        return nullptr;
    ImportedSection* s = append_record();
    if (s)
        Read_Exchange_File(s);
    return s;
}

// Adapter from the callback form to the arrays of SectionExportData, which user points to. An
// index out of range gives 0, and that makes write_exchange give up the export.
int export_node(int i, SectionExportNode* out, void* user)
{
    const auto* d = static_cast<const SectionExportData*>(user);
    if (i < 0 || i >= d->n_nodes)
        return 0;
    *out = d->nodes[i];
    return 1;
}

int export_line(int i, SectionExportLine* out, void* user)
{
    const auto* d = static_cast<const SectionExportData*>(user);
    if (i < 0 || i >= d->n_lines)
        return 0;
    *out = d->lines[i];
    return 1;
}

// Installed only when the data has extras with a positive count, so d->extras needs no test here.
int export_extras(SectionExportExtras* out, void* user)
{
    const auto* d = static_cast<const SectionExportData*>(user);
    *out = SectionExportExtras{};
    // Ten values are the most that are passed on: a count of 12 becomes 10, and the last two
    // values are dropped.
    out->count = d->extras->count < 10 ? d->extras->count : 10;
    for (int i = 0; i < out->count; ++i)
        out->values[i] = d->extras->values[i];
    return 1;
}

}  // namespace

ImportedSection* Write_Exchange_File(const SectionExportCallbacks* cb)
{
    // At least one node and one line are required, with a callback for both. The extras callback
    // may be null, and the name and the identifier have defaults in write_exchange.
    if (!cb || cb->n_nodes <= 0 || cb->n_lines <= 0 || !cb->node || !cb->line)
        return nullptr;
    return write_exchange(cb->name, cb->identifier, cb->n_nodes, cb->n_lines, cb, nullptr);
}

ImportedSection* Write_Exchange_File_Simple(const SectionExportSimpleCallbacks* cb)
{
    if (!cb || cb->n_nodes <= 0 || cb->n_lines <= 0 || !cb->node || !cb->line)
        return nullptr;
    return write_exchange(cb->name, cb->identifier, cb->n_nodes, cb->n_lines, nullptr, cb);
}

ImportedSection* Export_Section_To_Exchange_File(const SectionExportData* d)
{
    if (!d || !d->nodes || !d->lines)
        return nullptr;
    // The callbacks are used only during the call below, so the structure may live on the stack.
    SectionExportCallbacks cb{};
    cb.name = d->name;
    cb.identifier = d->identifier;
    cb.n_nodes = d->n_nodes;
    cb.n_lines = d->n_lines;
    cb.node = export_node;
    cb.line = export_line;
    cb.extras = d->extras && d->extras->count > 0 ? export_extras : nullptr;
    // user is a plain void pointer, so const has to be cast away here. The three callbacks cast it
    // back to const and do not change the data.
    cb.user = const_cast<SectionExportData*>(d);
    return Write_Exchange_File(&cb);
}

// Hands a section to the program, runs it and reads back what it left. The result is null when the
// program is missing, the given section untouched when no exchange file is there afterwards, and
// otherwise the given or a new record filled from that file. A file that cannot be read empties
// the record.
ImportedSection* Run_Section_Import(int mask, ImportedSection* section)
{
    const char* exec = KBZGetEnv("EXEC");
    const std::string program = std::string(exec ? exec : "") + kProgram;
    if (!exec || !plat_exists(program.c_str())) {
        install_message();
        return nullptr;
    }
    const std::string xpath = Get_Exchange_File_Path();
    char mask_text[16];
    std::snprintf(mask_text, sizeof mask_text, "%d", mask);
    // A file left by an earlier run would be taken for the result of this one, since its mere
    // presence is the sign of success below.
    plat_remove(xpath.c_str());
    // The section is handed over only when its kind shares a bit with the mask: kind 2 goes with
    // mask 3 but not with mask 1. A length of 1 is the terminator alone and counts as no text.
    if (section && (mask & section->kind) && section->text && section->text_length > 1) {
        // The terminator is left out, so the program finds plain text of text_length - 1 bytes.
        FILE* f = plat_fopen(xpath.c_str(), "w");
        bool ok = f && std::fwrite(section->text, 1, size_t(section->text_length - 1), f) ==
                           size_t(section->text_length - 1);
        if (f)
            ok = std::fclose(f) == 0 && ok;
        if (!ok)
            plat_remove(xpath.c_str());   // the program starts without a section then
    }
    const char* modeller = Section_Modeller_Available() == 1 ? "1" : "0";
    // The entries point into local strings and buffers that have to live until the spawn call
    // returns. The order is program, mask, exchange path, caller id and modeller flag, closed by
    // the null pointer.
    const char* const argv[] = {program.c_str(), mask_text, xpath.c_str(), g_settings.caller, modeller, nullptr};
    Init_Message();
    Fill_Message("    Warte auf");
    Fill_Message("    7W-BVOK");
    Fill_Message(" ");
    Set_Message_Symbol(4, 1, 10, 10);
    Show_Message();
    // The result of the call is not used; whether a section came back is decided by the exchange
    // file alone.
    KBZSpawnv(0, program.c_str(), argv);
    Quit_Message();
    if (!plat_exists(xpath.c_str()))
        return section;
    // A new record is made only now, so a run that leaves no file adds nothing to the list.
    if (!section && !(section = New_Imported_Section()))
        return nullptr;
    Read_Exchange_File(section);
    return section;
}

// ---- Import store -------------------------------------------------------------------------

int Save_Imported_Sections(int number)
{
    const std::string path = store_path(number);
    // An empty list is stored as the absence of the file, so an older store must not survive to be
    // loaded later. This counts as success even if there was no file.
    if (!g_first) {
        plat_remove(path.c_str());
        return 1;
    }
    // The new store is written beside the old one and replaces it only when
    // complete: a failed write keeps every saved import.
    std::string folder, job;
    // The work file needs a folder and a name prefix of its own. An empty folder becomes "." and
    // an empty job "TMQ".
    split_prefix(folder, job);
    char work[PROJECT_PATH_MAX + 64];
    if (!plat_temp_file(folder.empty() ? "." : folder.c_str(), job.empty() ? "TMQ" : job.c_str(), work, sizeof work)) {
        store_message();
        return 0;
    }
    // The work file was made private; the store gets the usual permissions.
    const mode_t mask = umask(0);
    // umask can be read only by setting it, so it goes to 0 for a moment and is put back here.
    // With a mask of 022 the file gets 0666 & ~022 = 0644.
    umask(mask);
    chmod(work, 0666 & ~mask);
    FILE* f = plat_fopen(work, "w");
    bool ok = f != nullptr;
    if (f) {
        CLocaleScope c_locale;
        // Load_Imported_Sections compares this line with its own constant and loads nothing when
        // they differ, so both have to change together.
        ok = std::fputs("TAMPL-QUER-ConversionFile V.1\n", f) >= 0;
        int k = 1;
        for (const ImportedSection* s = g_first; ok && s; s = s->next, ++k) {
            const int32_t length = s->text && s->text_length > 0 ? s->text_length : 0;
            // Each section is a line "@SYNC1@", "@SYNC2@" and so on, then kind, length and name,
            // with the text directly behind the closing bracket. The loader looks for these
            // numbers in unbroken order from 1.
            ok = std::fprintf(f, "\n@SYNC%d@\n%d %d \xAE%s\xAF", k, s->kind, length, s->name) > 0;
            // The length written in the head includes the terminator, the bytes do not: a length
            // of 11 is followed by 10 bytes of text.
            if (ok && length > 1)
                ok = std::fwrite(s->text, 1, size_t(length - 1), f) == size_t(length - 1);
            ok = ok && std::fputc('\n', f) != EOF;
        }
        ok = std::fclose(f) == 0 && ok;
    }
    if (!ok || plat_replace(work, path.c_str()) != 0) {
        plat_remove(work);
        store_message();
        return 0;
    }
    return 1;
}

namespace {

// Up to 47 bytes of the text from `from` to `to` (or to the line end), shown
// cut with "..." when longer.
std::string shown_text(const char* from, const char* to = nullptr)
{
    const char* e = from;
    while (*e && *e != '\n' && *e != '\r' && (!to || e < to))
        ++e;
    std::string t(from, size_t(e - from));
    // A text of 60 bytes is shown as its first 44 and three dots, 47 in all.
    if (t.size() > 47)
        t = t.substr(0, 44) + "...";
    return t;
}

// A damaged head of the store's k-th section, at `at` of data: the reason
// (beginning with ": ") is shown, the load ends there.
void store_error(const std::string& path, const std::string& data, int k, const char* at, const std::string& why)
{
    PrintMessage("Lesefehler: Datei %s, Abschnitt @SYNC%d@, Zeile %d%s Die Querschnitte ab hier werden nicht geladen.",
                 path.c_str(), k, text_line(data.c_str(), at), why.c_str());
}

std::string field_reason(int result, const std::string& field)
{
    char why[120];
    Whole_Field_Reason(result, field.c_str(), why, sizeof why);
    return why;
}

}  // namespace

// Returns how many sections were read. A missing file and a foreign header both give 0, and the
// old list is gone in these cases too. After damage in section 3, sections 1 and 2 stay loaded and
// the result is 2.
int Load_Imported_Sections(int number)
{
    // Each deletion moves g_first on, which ends the loop. Pointers to records held elsewhere are
    // invalid from here on, whatever their use counts say.
    while (g_first)
        Delete_Imported_Section(g_first);
    std::string data;
    const std::string path = store_path(number);
    if (!read_file(path, data))
        return 0;
    static const char kHeader[] = "TAMPL-QUER-ConversionFile V.1";
    if (data.compare(0, sizeof kHeader - 1, kHeader) != 0)
        return 0;
    CLocaleScope c_locale;
    const char* p = data.c_str();
    const char* const end = p + data.size();
    int loaded = 0;
    for (int k = 1;; ++k) {
        char key[32];
        // The closing @ belongs to the key, so the search for section 1 does not stop at
        // "@SYNC10@". A gap in the numbering ends the load without a message.
        std::snprintf(key, sizeof key, "@SYNC%d@", k);
        const char* line = find_line(p, key, true);
        if (!line)
            break;
        const char* head = std::strchr(line, '\n');
        if (!head) {
            store_error(path, data, k, line + std::strlen(line), ": Dateiende statt der Kopfzeile.");
            break;
        }
        ++head;
        // Kind and text length, two whole numbers before the name.
        const char* q = head;
        while (*q && *q != '\xAE')
            ++q;
        if (*q != '\xAE') {
            store_error(path, data, k, head, ": \"" + shown_text(head) + "\" hat keinen Namen in \xAE\xAF.");
            break;
        }
        // Only the part before the bracket is split, so digits in the name cannot be taken for
        // further numbers.
        std::istringstream numbers(std::string(head, size_t(q - head)));
        std::string f1, f2, f3;
        int32_t kind = 0, length = 0;
        if (!(numbers >> f1 >> f2)) {
            store_error(path, data, k, head, ": die Zeile hat zu wenige Werte.");
            break;
        }
        if (numbers >> f3) {
            store_error(path, data, k, head, field_reason(WHOLE_FIELD_EXTRA, f3));
            break;
        }
        // Both fields are parsed before either is judged; when both are damaged, the message names
        // the first.
        const int r1 = Parse_Whole_Int(f1.c_str(), &kind), r2 = Parse_Whole_Int(f2.c_str(), &length);
        if (r1 != WHOLE_FIELD_OK || r2 != WHOLE_FIELD_OK) {
            store_error(path, data, k, head, r1 != WHOLE_FIELD_OK ? field_reason(r1, f1) : field_reason(r2, f2));
            break;
        }
        const char* close = q + 1;
        // The search gives up about 100 bytes behind the opening bracket or at the end of the
        // data, so a missing closing bracket does not lead through the texts that follow. The
        // distance must then be exactly 24 characters.
        while (close < end && *close != '\xAF' && close - q <= 99)
            ++close;
        if (close >= end || *close != '\xAF' || close - q - 1 != IMPORTED_NAME_LENGTH) {
            const std::string name = shown_text(q, close < end ? close + 1 : nullptr);
            store_error(path, data, k, head, ": \"" + name + "\" ist kein Name von 24 Zeichen in \xAE\xAF.");
            break;
        }
        // The text starts right behind the bracket. In a saved store its length - 1 bytes are
        // followed by a line feed, so for the last section the length just equals the bytes left:
        // 10 bytes of text and the line feed match a length of 11.
        const char* text = close + 1;
        // The stored length is trusted only as far as the file reaches; 0 is a
        // section saved without text.
        if (length < 0 || length > end - text) {
            // The literal is split behind \x81 because the "be" of the next word would count as
            // hex digits of the escape.
            const char* why = length < 0 ? "\" ist negativ." : "\" reicht \x81" "ber das Dateiende hinaus.";
            store_error(path, data, k, head, ": L\x84nge \"" + f2 + why);
            break;
        }
        ImportedSection* s = append_record();
        if (!s)
            break;
        s->kind = kind;
        std::memcpy(s->name, q + 1, IMPORTED_NAME_LENGTH);
        s->name[IMPORTED_NAME_LENGTH] = '\0';
        if (length >= 1) {
            s->text = static_cast<char*>(Mem_Malloc(kUnit, __LINE__, "null", length));
            if (!s->text) {
                // The record is already in the list, so it has to be unlinked as well as freed.
                // The sections loaded so far remain.
                Delete_Imported_Section(s);
                break;
            }
            std::memcpy(s->text, text, size_t(length - 1));
            // Puts back the terminator that was counted in the length but not written.
            s->text[length - 1] = '\0';
            s->text_length = length;
        }
        ++loaded;
        // The next search starts behind this text, so a line within it that looks like a section
        // key is not taken for one.
        p = text + (length > 0 ? length - 1 : 0);
    }
    return loaded;
}

// Removes the stores with a number and keeps the plain one. With job "AB12" and extension ".TMQ",
// "AB127.TMQ" goes, while "AB12.TMQ" and "AB12x.TMQ" stay. The folder must end in its separator,
// because names are put directly behind it. The result counts the files actually removed.
int Delete_Numbered_Import_Stores_In(const char* folder, const char* job)
{
    if (!folder || !job)
        return 0;
    const std::string dir = folder;
    const std::string ext = g_settings.extension;
    const size_t nj = std::strlen(job);
    DOSFindRecord rec;
    DOSFindHandle h = DOSFindFirstFile((dir + "*").c_str(), &rec);
    if (h == 0)
        return 0;
    // The names are collected first and removed after the search is closed, so the folder does not
    // change while it is being read.
    std::vector<std::string> matches;
    do {
        // job prefix, at least one digit, the extension: compared byte for byte.
        const std::string name = rec.name;
        // The length test comes first: it demands at least one character between prefix and
        // extension and keeps the subtraction in the next comparison from going below zero.
        if (name.size() <= nj + ext.size() || name.compare(0, nj, job) != 0 ||
            name.compare(name.size() - ext.size(), ext.size(), ext) != 0)
            continue;
        bool digits = true;
        for (size_t i = nj; i < name.size() - ext.size(); ++i)
            digits = digits && std::isdigit(static_cast<unsigned char>(name[i]));
        if (digits)
            matches.push_back(name);
    } while (DOSFindNext(h, &rec));
    DOSFindClose(h);
    int n = 0;
    for (const std::string& m : matches)
        n += plat_remove((dir + m).c_str()) == 0;
    return n;
}

int Delete_Numbered_Import_Stores()
{
    std::string folder, job;
    split_prefix(folder, job);
    return Delete_Numbered_Import_Stores_In(folder.c_str(), job.c_str());
}

// Makes the numbered store the plain one. 0 means success, otherwise the result of the failed
// access or rename comes back.
int Commit_Numbered_Import_Store(int number)
{
    const std::string numbered = store_path(number), plain = store_path(-1);
    const int access = plat_access(numbered.c_str(), F_OK);
    // Without a numbered store the plain one must stay, so this test has to come before the
    // removal.
    if (access != 0)
        return access;
    plat_remove(plain.c_str());
    return plat_rename(numbered.c_str(), plain.c_str());
}

// ---- Readers ------------------------------------------------------------------------------

const char* const kExchangeValueKeys[EXCHANGE_VALUE_KEYS] = {
    ".YMN", ".YMX", ".ZMN", ".ZMX", ".EY_", ".EZ_", ".YM_", ".ZM_", ".ALF", ".A__", ".I11",
    ".I22", ".W1+", ".W1-", ".W2+", ".W2-", ".IT_", ".CM_", ".iM_", ".r1_", ".r2_", ".rom",
};

namespace {

// ---- Fields of the exchange text ------------------------------------------------------------
// Every number of a block line is one white-space separated field and a number
// as a whole (an integer field a decimal 32-bit whole number, a real field a
// finite number); a line holds exactly the fields of its format (NEWLINES may
// carry its unread 17th). A line that fails refuses the whole block, with a
// message naming the section, the block, the line of the text and the field.

std::string g_exchange_error;

// The section's name as the head gives it, for the message (up to 24 bytes
// between 0xAE and 0xAF; empty when there is none).
std::string message_name(const char* text)
{
    const char* open = std::strchr(text, '\xAE');
    if (!open)
        return std::string();
    const char* close = open + 1;
    // Takes at most 24 bytes, even when the closing bracket is missing. The blanks that pad a
    // short name are cut off below.
    while (*close && *close != '\xAF' && close - open <= IMPORTED_NAME_LENGTH)
        ++close;
    std::string name(open + 1, size_t(close - open - 1));
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    return name;
}

// Every refusal of a block's content ends here: the message is printed and kept for
// Last_Exchange_Read_Error, replacing the one before. The line number is counted from the start of
// the text to `at`, so `at` has to point into that same text.
void exchange_error(const char* text, const char* block, const char* at, const char* why)
{
    char head[200];
    std::snprintf(head, sizeof head, "Lesefehler: Querschnitt \xAE%s\xAF, Block %s, Zeile %d", message_name(text).c_str(),
                  block, text_line(text, at));
    g_exchange_error = std::string(head) + why;
    PrintMessage("%s", g_exchange_error.c_str());
}

// The fields of one line of a block, taken one by one.
class FieldLine {
public:
    // Splits the whole line at once; integer and real then take the fields from left to right.
    // Callers chain these calls with &&, so the first bad field ends the line and gives a single
    // message.
    FieldLine(const char* text, const char* block, const char* start, const std::string& line)
        : text_(text), block_(block), start_(start)
    {
        size_t p = 0;
        while (p < line.size()) {
            while (p < line.size() && std::isspace(static_cast<unsigned char>(line[p])))
                ++p;
            if (p == line.size())
                break;
            const size_t b = p;
            while (p < line.size() && !std::isspace(static_cast<unsigned char>(line[p])))
                ++p;
            std::string f = line.substr(b, p - b);
            // The parsers get the field as a C string, which would end at a zero byte and hide the
            // rest, so the byte is replaced by one that does not fit a number.
            for (char& ch : f)
                if (ch == '\0')
                    ch = '?';
            fields_.push_back(std::move(f));
        }
    }
    bool integer(int32_t& v) { return take([&](const char* t) { return Parse_Whole_Int(t, &v); }); }
    bool real(double& v) { return take([&](const char* t) { return Parse_Whole_Real(t, &v); }); }
    // No field beyond the ones taken and `unread` more that the format allows.
    bool end(size_t unread = 0)
    {
        // For NEWLINES 16 fields are taken and one may stay unread: 16 or 17 fields pass, and with
        // 18 the message names the last one. Without unread, the line must be used up.
        if (fields_.size() <= next_ + unread)
            return true;
        fail(WHOLE_FIELD_EXTRA, fields_[next_ + unread].c_str());
        return false;
    }
    bool empty() const { return fields_.empty(); }
    // Refuses the line for the value of field k (0-based, a number taken):
    // ": <head>"<field>"<tail>"; false.
    bool refuse(size_t k, const char* head, const char* tail)
    {
        // An index beyond the fields shows empty quotes. The false result lets callers return the
        // refusal directly.
        const std::string why = std::string(": ") + head + "\"" + (k < fields_.size() ? fields_[k] : "") + "\"" + tail;
        exchange_error(text_, block_, start_, why.c_str());
        return false;
    }

private:
    // Common path of integer and real: takes the next field, hands it to the parser and reports a
    // missing or damaged one. The field counts as taken even when it fails.
    template <class Parse>
    bool take(Parse parse)
    {
        if (next_ >= fields_.size()) {
            exchange_error(text_, block_, start_, ": die Zeile hat zu wenige Werte.");
            return false;
        }
        const std::string& t = fields_[next_++];
        const int r = parse(t.c_str());
        if (r == WHOLE_FIELD_OK)
            return true;
        fail(r, t.c_str());
        return false;
    }
    void fail(int result, const char* field)
    {
        char why[120];
        Whole_Field_Reason(result, field, why, sizeof why);
        exchange_error(text_, block_, start_, why);
    }

    // These pointers are borrowed. The text and the block name must outlive the object, and start_
    // must point into the text for the line number to be right.
    const char* text_;
    const char* block_;
    const char* start_;
    std::vector<std::string> fields_;
    size_t next_ = 0;
};

// The next line of a block; false (with the message) at the end of the text.
bool block_line(const char* text, const char* block, const char*& p, std::string& line, const char*& start)
{
    // The start is kept before the cursor moves, because later messages about this line need its
    // position in the text.
    start = p;
    if (take_line(p, line))
        return true;
    exchange_error(text, block, p ? p : text, ": der Text endet vor der letzten Zeile des Blocks.");
    return false;
}

}  // namespace

// Empty when nothing was reported since the last clear. The pointer refers to the shared string,
// so it is good only until the next error or clear.
const char* Last_Exchange_Read_Error() { return g_exchange_error.c_str(); }

// The readers do not clear the message themselves, so a caller has to do this before a read if it
// wants to know whether that read reported something. A block that is simply absent gives 0
// without a message.
void Clear_Exchange_Read_Error() { g_exchange_error.clear(); }

// Damaged numbers are reported, while a missing OBJECT line, a missing bracket or a name of the
// wrong width gives 0 silently. kind and name may be null and are written only on success; name
// needs room for 24 characters and the terminator.
int Read_Exchange_Head(const char* text, int32_t* kind, char* name)
{
    CLocaleScope c_locale;
    const char* head = find_line(text, "OBJECT", true);
    if (!head)
        return 0;
    const char* p = std::strchr(head, '\n');
    if (!p)
        return 0;
    ++p;
    // The three numbers (kind and the two identifiers) up to the name.
    const char* start = p;
    // What stands between the OBJECT line and the bracket may span lines, since a line feed
    // separates fields like a blank: "1 6 7" and a line feed give three fields.
    while (*p && *p != '\xAE')
        ++p;
    if (*p != '\xAE')
        return 0;
    FieldLine fields(text, "OBJECT", start, std::string(start, size_t(p - start)));
    int32_t k = 0, a = 0, b = 0;
    if (!fields.integer(k) || !fields.integer(a) || !fields.integer(b) || !fields.end())
        return 0;
    const char* close = p + 1;
    while (*close && *close != '\xAF' && close - p <= 99)
        ++close;
    if (*close != '\xAF' || close - p - 1 != IMPORTED_NAME_LENGTH)
        return 0;
    if (kind)
        *kind = k;
    if (name) {
        std::memcpy(name, p + 1, IMPORTED_NAME_LENGTH);
        name[IMPORTED_NAME_LENGTH] = '\0';
    }
    return 1;
}

// Returns the position behind the keyword's line, where the block's first entry stands, or null
// when the keyword is absent. number is written only when the rest of the line is a whole number,
// so the caller should set a default beforehand.
const char* Find_Exchange_Block(const char* text, const char* keyword, int* number)
{
    CLocaleScope c_locale;
    const char* line = find_line(text, keyword, false);
    if (!line)
        return nullptr;
    const char* p = line;
    std::string head;
    take_line(p, head);
    if (number) {
        const char* q = head.c_str() + std::strlen(keyword);
        while (*q == ' ' || *q == '\t')
            ++q;
        // Blanks are removed on both sides because the parser judges the field as a whole.
        std::string field = q;
        while (!field.empty() && std::isspace(static_cast<unsigned char>(field.back())))
            field.pop_back();
        int32_t n;
        if (Parse_Whole_Int(field.c_str(), &n) == WHOLE_FIELD_OK)
            *number = n;
    }
    return p;
}

// Only the first four characters of the key count. The first line that begins with them decides,
// and the search runs from the VALUES line to the end of the text. A null value asks merely
// whether the key is there with a readable number.
int Get_Exchange_Value(const char* text, const char* key, double* value)
{
    CLocaleScope c_locale;
    const char* p = Find_Exchange_Block(text, "VALUES", nullptr);
    // The comparison below reads four bytes of the key, so a shorter one is refused.
    if (!p || !key || std::strlen(key) < 4)
        return 0;
    std::string line;
    const char* start = p;
    while (take_line(p, line)) {
        if (line.compare(0, 4, key, 4) != 0) {
            // start trails the cursor by one line, so that a message about the number names the
            // line it stands on.
            start = p;
            continue;
        }
        // The key's number is the one field behind it; a damaged one leaves
        // the key absent.
        FieldLine fields(text, "VALUES", start, line.substr(4));
        double v;
        if (!fields.real(v) || !fields.end())
            return 0;
        if (value)
            *value = v;
        return 1;
    }
    return 0;
}

namespace {

// A counted block: the head's number and a cursor behind it; a head whose
// number is no whole number refuses the block.
bool block(const char* text, const char* keyword, int& count, const char*& p)
{
    // A missing block gives false without a message, a damaged head false with one. p is set only
    // on success. The count is not checked for sense here: it may be negative, and what it counts
    // differs from block to block.
    count = 0;
    const char* head = find_line(text, keyword, false);
    if (!head)
        return false;
    std::string line;
    const char* q = head;
    take_line(q, line);
    FieldLine fields(text, keyword, head, line.substr(std::strlen(keyword)));
    int32_t n = 0;
    if (!fields.integer(n) || !fields.end())
        return false;
    count = n;
    p = q;
    return true;
}

// A polygon's count of points c, read from field k of its line: false with
// the message when it is negative.
bool point_count(FieldLine& fields, int32_t c, size_t k)
{
    // point_count runs before the points are read; otherwise a negative count would pass as a
    // polygon without points.
    return c >= 0 || fields.refuse(k, "Anzahl der Punkte ", " ist negativ.");
}

bool read_points(const char* text, const char* name, const char*& p, int c, ExchangePolygon& poly, bool with_arc)
{
    std::string line;
    const char* start;
    // With arcs a line has four fields: number, y, z and arc. Without them it has y and z, and the
    // points are numbered from 1 by position. On failure poly keeps the points read so far, and
    // the callers discard it.
    for (int j = 0; j < c; ++j) {
        ExchangePoint pt{};
        if (!block_line(text, name, p, line, start))
            return false;
        FieldLine fields(text, name, start, line);
        if (with_arc) {
            if (!fields.integer(pt.number) || !fields.real(pt.y) || !fields.real(pt.z) || !fields.real(pt.arc) ||
                !fields.end())
                return false;
        } else {
            pt.number = j + 1;
            if (!fields.real(pt.y) || !fields.real(pt.z) || !fields.end())
                return false;
        }
        poly.points.push_back(pt);
    }
    return true;
}

template <typename T>
int fail(std::vector<T>& out)
{
    // The readers leave through this after a bad line, so a caller does not get half a block.
    out.clear();
    return 0;
}

// The line behind the last counted entry of a block (p stands on it): the
// end of the text, an empty line or a line that does not begin with a number
// (the next block's keyword, a VALUES key). A line that begins with a number
// is a further entry that the count does not include: false with the
// message, naming `count` and what the block counts (`one`, `many`).
bool block_ends(const char* text, const char* block, const char* p, int count, const char* one, const char* many)
{
    // p is a copy, so looking at the next line does not move the caller's cursor.
    const char* start = p;
    std::string line;
    if (!take_line(p, line))
        return true;
    size_t b = 0;
    while (b < line.size() && std::isspace(static_cast<unsigned char>(line[b])))
        ++b;
    size_t e = b;
    while (e < line.size() && !std::isspace(static_cast<unsigned char>(line[e])))
        ++e;
    std::string first = line.substr(b, e - b);
    for (char& ch : first)
        if (ch == '\0')
            ch = '?';
    if (first.empty() || Parse_Whole_Real(first.c_str(), nullptr) != WHOLE_FIELD_OK)
        return true;
    std::string shown = line.size() > 40 ? line.substr(0, 40) + "..." : line;
    for (char& ch : shown)
        if (ch == '\0')
            ch = '?';
    const std::string why = ": \"" + shown + "\" steht hinter dem Ende des Blocks (" + std::to_string(count) + " " +
                            (count == 1 ? one : many) + ").";
    exchange_error(text, block, start, why.c_str());
    return false;
}

// Numbers of the entries of a block with the start of their line: a number
// given twice refuses the block ("Knoten "2" steht schon in Zeile 6.").
class NumberSet {
public:
    NumberSet(const char* text, const char* what) : text_(text), what_(what) {}
    bool add(FieldLine& fields, int32_t number, const char* start)
    {
        // emplace leaves an existing entry unchanged, so the line named in the message is the
        // first one with this number. Field 0 is the number itself in the blocks checked here.
        const auto [it, fresh] = first_.emplace(number, start);
        if (fresh)
            return true;
        const std::string tail = " steht schon in Zeile " + std::to_string(text_line(text_, it->second)) + ".";
        return fields.refuse(0, what_, tail.c_str());
    }

private:
    const char* text_;
    const char* what_;
    std::unordered_map<int32_t, const char*> first_;
};

}  // namespace

int Read_Exchange_Nodes(const char* text, std::vector<ExchangeNode>& out)
{
    CLocaleScope c_locale;
    out.clear();
    int n;
    const char* p;
    if (!block(text, "NODES", n, p))
        return 0;
    std::string line;
    const char* start;
    NumberSet numbers(text, "Knoten ");
    // The vector grows line by line and reserves nothing from the head. A count that is too large
    // therefore ends in a refusal at the first line that does not fit or at the end of the text. A
    // count of 0 gives an empty list and success.
    for (int i = 0; i < n; ++i) {
        ExchangeNode e{};
        if (!block_line(text, "NODES", p, line, start))
            return fail(out);
        FieldLine fields(text, "NODES", start, line);
        if (!fields.integer(e.number) || !fields.real(e.y) || !fields.real(e.z) || !fields.end() ||
            !numbers.add(fields, e.number, start))
            return fail(out);
        out.push_back(e);
    }
    if (!block_ends(text, "NODES", p, n, "Zeile", "Zeilen"))
        return fail(out);
    return 1;
}

int Read_Exchange_Lines(const char* text, std::vector<ExchangeLine>& out)
{
    CLocaleScope c_locale;
    out.clear();
    std::vector<ExchangeNode> nodes;
    int m;
    const char* p;
    // The nodes are read first because the ends of the lines are checked against them, so a
    // missing or damaged NODES block makes this call fail too.
    if (!Read_Exchange_Nodes(text, nodes) || !block(text, "LINES", m, p))
        return 0;
    std::unordered_set<int32_t> node_numbers;
    node_numbers.reserve(nodes.size());
    for (const ExchangeNode& n : nodes)
        node_numbers.insert(n.number);
    auto known = [&](int32_t k) { return node_numbers.count(k) != 0; };
    std::string line;
    const char* start;
    NumberSet numbers(text, "Linie ");
    for (int i = 0; i < m; ++i) {
        ExchangeLine e{};
        if (!block_line(text, "LINES", p, line, start))
            return fail(out);
        FieldLine fields(text, "LINES", start, line);
        if (!fields.integer(e.number) || !fields.integer(e.start) || !fields.integer(e.end) || !fields.real(e.t) ||
            !fields.end())
            return fail(out);
        if (!known(e.start) || !known(e.end)) {
            // Field 1 is the start node and field 2 the end node. When both are unknown, the
            // message names the start.
            fields.refuse(known(e.start) ? 2 : 1, "Knoten ", " fehlt im Block NODES.");
            return fail(out);
        }
        if (!numbers.add(fields, e.number, start))
            return fail(out);
        out.push_back(e);
    }
    if (!block_ends(text, "LINES", p, m, "Zeile", "Zeilen"))
        return fail(out);
    return 1;
}

int Read_Exchange_Newlines(const char* text, std::vector<ExchangeNewLine>& out)
{
    CLocaleScope c_locale;
    out.clear();
    const char* p = Find_Exchange_Block(text, "NEWLINES", nullptr);
    if (!p)
        return 0;
    std::string line;
    const char* start = p;
    NumberSet numbers(text, "Linie ");
    // There is no count, so the loop runs until a negative number. An empty line before that has
    // too few values and refuses the block.
    while (take_line(p, line)) {
        FieldLine fields(text, "NEWLINES", start, line);
        ExchangeNewLine e{};
        if (!fields.integer(e.number))
            return fail(out);
        // The closing line ends the block successfully, and nothing behind its number is looked
        // at.
        if (e.number < 0)
            return 1;
        if (!numbers.add(fields, e.number, start))
            return fail(out);
        // Field 17, a constant, is not read.
        if (!fields.integer(e.start) || !fields.integer(e.end) || !fields.integer(e.c4) || !fields.integer(e.c5) ||
            !fields.real(e.t_start) || !fields.real(e.t_end) || !fields.real(e.arc) || !fields.integer(e.kind) ||
            !fields.real(e.r_sl) || !fields.real(e.r_sr) || !fields.real(e.r_el) || !fields.real(e.r_er) ||
            !fields.integer(e.c14) || !fields.real(e.angle_start) || !fields.real(e.angle_end) || !fields.end(1))
            return fail(out);
        out.push_back(e);
        // The next line begins where the cursor stands now; without this, messages would name the
        // line before.
        start = p;
    }
    exchange_error(text, "NEWLINES", p, ": der Text endet vor der Schlusszeile \" -1\".");
    return fail(out);   // no terminator line
}

// The number in the head is the index of the last polygon, not their count: 2 means the three
// polygons 0, 1 and 2, and -1 none. A polygon is a line with its number of points, followed by
// that many point lines.
int Read_Exchange_Polys(const char* text, std::vector<ExchangePolygon>& out)
{
    CLocaleScope c_locale;
    out.clear();
    int last;
    const char* p;
    if (!block(text, "POLYS", last, p))
        return 0;
    // A number above 99 reads 100 polygons and leaves the rest unread.
    const bool whole = last <= 99;
    if (last > 99)
        last = 99;
    std::string line;
    const char* start;
    for (int i = 0; i <= last; ++i) {
        int32_t c;
        ExchangePolygon poly{};
        if (!block_line(text, "POLYS", p, line, start))
            return fail(out);
        FieldLine fields(text, "POLYS", start, line);
        if (!fields.integer(c) || !fields.end() || !point_count(fields, c, 0) ||
            !read_points(text, "POLYS", p, c, poly, true))
            return fail(out);
        out.push_back(std::move(poly));
    }
    // With more than 99 in the head, further polygons stand behind the cursor, so the check for
    // surplus entries applies only when the block was read whole. A count below 0 is shown as 0.
    if (whole && !block_ends(text, "POLYS", p, last + 1 < 0 ? 0 : last + 1, "Polygon", "Polygone"))
        return fail(out);
    return 1;
}

int Read_Exchange_Newpolys(const char* text, std::vector<ExchangePolygon>& out)
{
    CLocaleScope c_locale;
    out.clear();
    const char* p = Find_Exchange_Block(text, "NEWPOLYS", nullptr);
    if (!p)
        return 0;
    std::string line;
    const char* start = p;
    // Like NEWLINES, this block ends at a line with a negative number, and the end of the text
    // before that refuses it.
    while (take_line(p, line)) {
        FieldLine fields(text, "NEWPOLYS", start, line);
        int32_t flag, c;
        if (!fields.integer(flag))
            return fail(out);
        if (flag < 0)
            return 1;
        ExchangePolygon poly{};
        // A flag of 1 or more gives orientation 1, and 0 gives -1. Negative flags have already
        // ended the block above.
        poly.orientation = flag >= 1 ? 1 : -1;
        // The number of points is the second field of this line, hence index 1, where POLYS has it
        // at index 0.
        if (!fields.integer(c) || !fields.end() || !point_count(fields, c, 1) ||
            !read_points(text, "NEWPOLYS", p, c, poly, true))
            return fail(out);
        out.push_back(std::move(poly));
        start = p;
    }
    exchange_error(text, "NEWPOLYS", p, ": der Text endet vor der Schlusszeile \" -1\".");
    return fail(out);
}

// The caller passes the kind from the head, since the layout of the block depends on it. Both
// lists are emptied, then kind 1 fills lines and kind 2 fills polygons. Another kind gives 0
// without a message.
int Read_Exchange_Picture(const char* text, int32_t kind, std::vector<ExchangeSketchLine>& lines,
                          std::vector<ExchangePolygon>& polygons)
{
    CLocaleScope c_locale;
    lines.clear();
    polygons.clear();
    int n;
    const char* p;
    if ((kind != 1 && kind != 2) || !block(text, "PICTURE", n, p))
        return 0;
    std::string line;
    const char* start;
    if (kind == 1) {
        // For kind 1 the head gives the number of lines itself: 3 means three lines with two end
        // points and a thickness.
        for (int i = 0; i < n; ++i) {
            ExchangeSketchLine l{};
            if (!block_line(text, "PICTURE", p, line, start))
                return fail(lines);
            FieldLine fields(text, "PICTURE", start, line);
            if (!fields.real(l.y1) || !fields.real(l.z1) || !fields.real(l.y2) || !fields.real(l.z2) ||
                !fields.real(l.t) || !fields.end())
                return fail(lines);
            lines.push_back(l);
        }
        if (!block_ends(text, "PICTURE", p, n < 0 ? 0 : n, "Zeile", "Zeilen"))
            return fail(lines);
        return 1;
    }
    // For kind 2 the head gives the last index, as in POLYS: 2 means three polygons. Their points
    // have only y and z, so they are read without arcs and numbered by position.
    for (int i = 0; i <= n; ++i) {
        int32_t c;
        ExchangePolygon poly{};
        if (!block_line(text, "PICTURE", p, line, start))
            return fail(polygons);
        FieldLine fields(text, "PICTURE", start, line);
        if (!fields.integer(c) || !fields.end() || !point_count(fields, c, 0) ||
            !read_points(text, "PICTURE", p, c, poly, false))
            return fail(polygons);
        polygons.push_back(std::move(poly));
    }
    if (!block_ends(text, "PICTURE", p, n + 1 < 0 ? 0 : n + 1, "Polygon", "Polygone"))
        return fail(polygons);
    return 1;
}
