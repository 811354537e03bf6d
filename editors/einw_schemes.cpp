// Saved load schemes (Einwirk.def): index, save, load, rename, delete.
#include "editors/einw_schemes.h"

#include "editors/einw_block.h"
#include "editors/einw_model.h"
#include "platform/plat_os.h"
#include "platform/zudizarada.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

SchemeIndexEntry g_index[EINW_SCHEME_INDEX_MAX];
int g_count = 0;

const char* const kMessageTitle = "Belastungsschema";

void message(const char* line1, const char* line2 = nullptr)
{
    Init_Message();
    Set_Message_Title(kMessageTitle);
    Fill_Message(line1);
    if (line2)
        Fill_Message(line2);
    Draw_Message();
}

// The folder of the scheme file; false (nothing built) without VDAT.
bool scheme_paths(std::string* file, std::string* work)
{
    const char* dir = KBZGetEnv("VDAT");
    if (!dir || !*dir)
        return false;
    *file = std::string(dir) + "\\Einwirk.def";
    *work = std::string(dir) + "\\Einwirk.de#";
    return true;
}

// The name field: cut or blank padded to 28 characters.
std::string name_field(const char* name)
{
    std::string s(name ? name : "");
    if (s.size() > (size_t)EINW_SCHEME_NAME_FIELD)
        s.resize(EINW_SCHEME_NAME_FIELD);
    s.resize(EINW_SCHEME_NAME_FIELD, ' ');
    return s;
}

bool blank(const std::string& s)
{
    return s.find_first_not_of(' ') == std::string::npos;
}

// Parses one header line (the text behind "#", line end cut). False when the
// index ends at it.
bool parse_header(const std::string& line, SchemeIndexEntry* e)
{
    const char* p = line.c_str();
    char* end = nullptr;
    long n = strtol(p, &end, 10);
    if (end == p)
        return false;
    e->number = (int)n;
    p = end;
    long v = strtol(p, &end, 10);
    if (end == p) {
        e->version = 1;
    } else {
        e->version = (int)v;
        p = end;
    }
    while (*p == ' ' || *p == '\t')
        ++p;
    if ((unsigned char)*p != 0xAE)
        return false;
    ++p;
    size_t len = 0;
    while (p[len] && (unsigned char)p[len] != 0xAF)
        ++len;
    if (len == 0)
        return false;
    if (len > sizeof e->name - 1)
        len = sizeof e->name - 1;
    memcpy(e->name, p, len);
    e->name[len] = 0;
    return true;
}

// Reads up to the line feed (not stored; a CR before it is dropped).
bool read_line(FILE* f, std::string* line)
{
    line->clear();
    int c;
    while ((c = getc(f)) != EOF && c != '\n')
        line->push_back((char)c);
    if (!line->empty() && line->back() == '\r')
        line->pop_back();
    return c != EOF || !line->empty();
}

// Copies bytes [from, to) of src into dst (to < 0: up to the end).
bool copy_range(FILE* src, FILE* dst, long from, long to)
{
    if (fseek(src, from, SEEK_SET) != 0)
        return false;
    char buf[8192];
    long left = to < 0 ? -1 : to - from;
    while (left != 0) {
        size_t want = left < 0 || left > (long)sizeof buf ? sizeof buf : (size_t)left;
        size_t got = fread(buf, 1, want, src);
        if (got == 0)
            break;
        if (fwrite(buf, 1, got, dst) != got)
            return false;
        if (left > 0)
            left -= (long)got;
    }
    return !ferror(src) && (to < 0 || left == 0);
}

// Opens the work file exclusively; null with a message when it exists or
// cannot be created.
FILE* open_work(const std::string& work)
{
    FILE* f = plat_fopen(work.c_str(), "wbx");
    if (!f)
        message("Die Arbeitsdatei kann nicht angelegt werden:", work.c_str());
    return f;
}

// Closes the work file and puts it over the scheme file; on any failure the
// work file is removed and the scheme file stays as it was.
bool finish_work(FILE* out, bool ok, const std::string& work, const std::string& file)
{
    if (fflush(out) != 0 || ferror(out))
        ok = false;
    if (fclose(out) != 0)
        ok = false;
    if (ok && plat_replace(work.c_str(), file.c_str()) != 0)
        ok = false;
    if (!ok) {
        plat_remove(work.c_str());
        message("Die Datei der Belastungsschemata kann nicht geschrieben werden:", file.c_str());
    }
    return ok;
}

// Position of the "#" of the first entry header after position pos in the
// file (the line beginning at or after pos); -1 when none.
long next_header(FILE* f, long pos)
{
    if (fseek(f, pos, SEEK_SET) != 0)
        return -1;
    int c;
    // pos is just behind a "#": skip the rest of that header line.
    while ((c = getc(f)) != EOF && c != '\n') {
    }
    while (c != EOF) {
        long at = ftell(f);
        c = getc(f);
        if (c == '#')
            return at;
        while (c != EOF && c != '\n')
            c = getc(f);
    }
    return -1;
}

}  // namespace

int Einw_ReadSchemeIndex()
{
    g_count = 0;
    std::string file, work;
    if (!scheme_paths(&file, &work))
        return 0;
    FILE* f = plat_fopen(file.c_str(), "rb");
    if (!f)
        return 0;
    std::string line;
    for (;;) {
        int c = getc(f);
        if (c == EOF)
            break;
        if (c == '#') {
            SchemeIndexEntry e{};
            e.position = ftell(f);
            read_line(f, &line);
            if (!parse_header(line, &e))
                break;
            g_index[g_count++] = e;
            if (g_count == EINW_SCHEME_INDEX_MAX)
                break;
        } else if (c != '\n') {
            while ((c = getc(f)) != EOF && c != '\n') {
            }
        }
    }
    fclose(f);
    return g_count;
}

const SchemeIndexEntry* Einw_SchemeIndex(int* count)
{
    if (count)
        *count = g_count;
    return g_index;
}

int Einw_SaveScheme(const char* name)
{
    const std::string field = name_field(name);
    if (blank(field)) {
        message("Bitte wählen Sie eine lesbare Bezeichnung.");
        return 0;
    }
    std::string file, work;
    if (!scheme_paths(&file, &work)) {
        message("Die Umgebungsvariable VDAT ist nicht gesetzt.");
        return 0;
    }
    const int number = Einw_ReadSchemeIndex();
    FILE* out = open_work(work);
    if (!out)
        return 0;
    bool ok = true;
    if (FILE* in = plat_fopen(file.c_str(), "rb")) {
        ok = copy_range(in, out, 0, -1);
        fclose(in);
    }
    if (ok)
        ok = fprintf(out, "\n#%d %d \xAE%s\xAF\n", number, EINW_BLOCK_VERSION, field.c_str()) > 0;
    if (ok) {
        Einw_SetEmbedded(1, EINW_BLOCK_VERSION);
        ok = Einw_WriteBlock(out) == 1;
        Einw_SetEmbedded(0, EINW_BLOCK_VERSION);
    }
    return finish_work(out, ok, work, file) ? 1 : 0;
}

int Einw_LoadScheme(int i)
{
    std::string file, work;
    if (i < 0 || i >= g_count || !scheme_paths(&file, &work))
        return 0;
    FILE* f = plat_fopen(file.c_str(), "rb");
    if (!f)
        return 0;
    std::string line;
    if (fseek(f, g_index[i].position, SEEK_SET) != 0 || !read_line(f, &line)) {
        fclose(f);
        return 0;
    }
    Einw_FreeAll();
    Einw_SetEmbedded(1, g_index[i].version);
    Einw_ReadBlock(f);
    Einw_SetEmbedded(0, EINW_BLOCK_VERSION);
    fclose(f);
    LoadStructure& m = Einw_Model();
    for (ImperfectionEntry* im = m.imperfections.head; im;) {
        ImperfectionEntry* next = im->next;
        if ((im->type == 1 && !(m.imperfection_types & 1)) || (im->type == 2 && !(m.imperfection_types & 2))) {
            Einw_Unlink(m.imperfections, im);
            Einw_FreeImperfection(im);
        }
        im = next;
    }
    return 1;
}

int Einw_RenameScheme(int i, const char* name)
{
    const std::string field = name_field(name);
    std::string file, work;
    if (i < 0 || i >= g_count || blank(field) || !scheme_paths(&file, &work))
        return 0;
    SchemeIndexEntry& e = g_index[i];
    char header[80];
    snprintf(header, sizeof header, "%d %d \xAE%s\xAF", e.number, e.version, field.c_str());
    FILE* f = plat_fopen(file.c_str(), "r+b");
    if (!f)
        return 0;
    // The header is written over in place only when the stored one has the
    // same length (always so for entries this sheet saved); else nothing.
    std::string old;
    bool ok = fseek(f, e.position, SEEK_SET) == 0 && read_line(f, &old) && old.size() == strlen(header);
    if (ok)
        ok = fseek(f, e.position, SEEK_SET) == 0 && fputs(header, f) >= 0;
    if (fclose(f) != 0)
        ok = false;
    if (!ok)
        return 0;
    snprintf(e.name, sizeof e.name, "%s", field.c_str());
    return 1;
}

int Einw_DeleteScheme(int i)
{
    std::string file, work;
    if (i < 0 || i >= g_count || !scheme_paths(&file, &work))
        return 0;
    FILE* in = plat_fopen(file.c_str(), "rb");
    if (!in)
        return 0;
    FILE* out = open_work(work);
    if (!out) {
        fclose(in);
        return 0;
    }
    const long hash = g_index[i].position - 1;
    // The next entry is looked up in the file, not in the index: the index
    // ends at 33 entries while the file may hold more.
    const long next = next_header(in, g_index[i].position);
    bool ok = copy_range(in, out, 0, hash);
    if (ok && next >= 0)
        ok = copy_range(in, out, next, -1);
    fclose(in);
    ok = finish_work(out, ok, work, file);
    Einw_ReadSchemeIndex();
    return ok ? 1 : 0;
}
