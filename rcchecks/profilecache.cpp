// Cache of computed temperature fields and its text store.
//
// Lookup: the first entry in use whose key fields match and which holds
// cells.  Store: the entry after the last one in use, entry 0 when all are in
// use (the count of entries in use then starts again from 1).
//
// The store reader takes each line of a record whole (a bounded line buffer)
// and parses exactly the fields its writer wrote: integers within 32 bits,
// finite reals, cell kinds 0 to 2, neighbours -1 or where the row-by-row
// order of the cells puts them.  A
// record that is short of a line or a field is refused and not stored.  The
// cell array of a record grows with the lines actually read, so a count in a
// damaged store never allocates more than the store holds.
#include "rcchecks/profilecache.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "base/memhelp.h"
#include "platform/zudizarada.h"
#include "rcchecks/firestate.h"

namespace {

const int kAskAbove = 5;       // entries beyond which the writer offers to clear
const int kLineSize = 8192;    // longest line of a store (15 reals of any size)
const int kWordSize = 256;     // characters kept of a word
const int32_t kFirstCapacity = 1024;

TemperatureProfileCache& cache() { return Fire_State().profileCache; }

const int32_t kMaxCells = static_cast<int32_t>(INT_MAX / sizeof(TemperatureCell));

bool near(double a, double b, double tolerance) { return std::fabs(a - b) < tolerance; }

bool key_matches(const FireRecord& q, const FireRecord& e)
{
    if (q.sectionType != e.sectionType || q.exposedSides != e.exposedSides || q.duration != e.duration ||
        q.depthPoints != e.depthPoints || q.aggregate != e.aggregate || q.conductivityLimit != e.conductivityLimit ||
        q.lawSet != e.lawSet || q.gridRefinement != e.gridRefinement || q.fireCurve != e.fireCurve ||
        q.reserved2 != e.reserved2 || q.conductivityMode != e.conductivityMode ||
        q.strengthClass != e.strengthClass)
        return false;
    for (int i = 0; i < 6; ++i)
        if (!near(q.dimension[i], e.dimension[i], 0.1)) return false;
    if (!near(q.density, e.density, 0.001) || !near(q.convection, e.convection, 0.001) ||
        !near(q.emissivity, e.emissivity, 0.001) || !near(q.moisture, e.moisture, 0.001) ||
        !near(q.conductivityFactor, e.conductivityFactor, 0.001))
        return false;
    return q.profile.key < 0 || q.profile.key == e.profile.key;
}

// Index of the first entry in use that matches and holds cells, or -1.
int32_t find_entry(const FireRecord& q)
{
    const TemperatureProfileCache& c = cache();
    for (int32_t i = 0; i < c.count; ++i) {
        const FireRecord& e = c.entries[i];
        if (e.profile.count > 0 && e.profile.cells && key_matches(q, e)) return i;
    }
    return -1;
}

void copy_key(FireRecord& to, const FireRecord& from)
{
    to.sectionType = from.sectionType;
    to.exposedSides = from.exposedSides;
    to.duration = from.duration;
    to.depthPoints = from.depthPoints;
    to.aggregate = from.aggregate;
    to.conductivityLimit = from.conductivityLimit;
    to.lawSet = from.lawSet;
    to.gridRefinement = from.gridRefinement;
    to.fireCurve = from.fireCurve;
    to.reserved2 = from.reserved2;
    to.conductivityMode = from.conductivityMode;
    to.strengthClass = from.strengthClass;
    for (int i = 0; i < 6; ++i) to.dimension[i] = from.dimension[i];
    to.density = from.density;
    to.convection = from.convection;
    to.emissivity = from.emissivity;
    to.moisture = from.moisture;
    to.conductivityFactor = from.conductivityFactor;
}

void copy_profile_values(TemperatureProfile& to, const TemperatureProfile& from)
{
    to.count = from.count;
    to.key = from.key;
    to.angle = from.angle;
    to.cellWidth = from.cellWidth;
    to.cellHeight = from.cellHeight;
    to.lastStep = from.lastStep;
}

void free_cells(TemperatureProfile& p)
{
    if (p.cells) Mem_Free(__FILE__, __LINE__, "TemperatureCell", p.cells);
    p.cells = nullptr;
    p.count = 0;
}

// ---- Reading ------------------------------------------------------------------

bool is_blank(int ch) { return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n' || ch == '\v' || ch == '\f'; }

// Next whitespace-separated word, of which the first kWordSize - 1 characters
// are kept; false at the end of the stream.
bool read_word(FILE* f, char* word)
{
    int ch;
    do {
        ch = std::getc(f);
    } while (ch != EOF && is_blank(ch));
    if (ch == EOF) return false;
    int n = 0;
    while (ch != EOF && !is_blank(ch)) {
        if (n < kWordSize - 1) word[n++] = static_cast<char>(ch);
        ch = std::getc(f);
    }
    word[n] = '\0';
    if (ch == '\n') std::ungetc(ch, f);
    return true;
}

void skip_line(FILE* f)
{
    int ch;
    do {
        ch = std::getc(f);
    } while (ch != EOF && ch != '\n');
}

// The next line without its line feed; false at the end of the stream or for
// a line that does not fit the buffer (it is read to its end all the same).
bool read_line(FILE* f, char* line)
{
    int ch = std::getc(f);
    if (ch == EOF) return false;
    int n = 0;
    bool fits = true;
    while (ch != EOF && ch != '\n') {
        if (n < kLineSize - 1)
            line[n++] = static_cast<char>(ch);
        else
            fits = false;
        ch = std::getc(f);
    }
    line[n] = '\0';
    return fits;
}

// The fields of one line by a pattern of 'i' (32-bit integer) and 'd' (finite
// real); exactly as many fields as the pattern has letters.
class Fields {
public:
    bool parse(const char* line, const char* pattern)
    {
        n_ = 0;
        const char* p = line;
        for (const char* t = pattern; *t; ++t) {
            while (*p && is_blank(static_cast<unsigned char>(*p))) ++p;
            if (!*p) return false;
            char* end = nullptr;
            errno = 0;
            if (*t == 'i') {
                long v = std::strtol(p, &end, 10);
                if (end == p || errno || v < INT32_MIN || v > INT32_MAX) return false;
                ints_[n_] = static_cast<int32_t>(v);
            } else {
                double v = std::strtod(p, &end);
                if (end == p || !std::isfinite(v)) return false;
                reals_[n_] = v;
            }
            if (*end && !is_blank(static_cast<unsigned char>(*end))) return false;
            p = end;
            ++n_;
        }
        while (*p && is_blank(static_cast<unsigned char>(*p))) ++p;
        return *p == '\0';
    }
    int32_t i(int k) const { return ints_[k]; }
    double d(int k) const { return reals_[k]; }

private:
    int n_ = 0;
    int32_t ints_[16] = {};
    double reals_[16] = {};
};

bool read_fields(FILE* f, char* line, Fields& fields, const char* pattern)
{
    return read_line(f, line) && fields.parse(line, pattern);
}

// A cell of cell line i; false for a kind other than 0 to 2 or a neighbour
// that is not where the row-by-row order puts it (left i - 1, right i + 1, up
// behind i, down before i, each or -1), so that every walk along the links
// ends.
bool read_cell(const Fields& v, int32_t i, int32_t count, TemperatureCell& c)
{
    c.number = v.i(0);
    c.flags = static_cast<uint32_t>(v.i(1));
    c.kind = v.i(2);
    c.y = v.d(3);
    c.z = v.d(4);
    c.temperature = v.d(5);
    c.left = v.i(6);
    c.right = v.i(7);
    c.up = v.i(8);
    c.down = v.i(9);
    if (c.kind < CELL_OUTSIDE || c.kind > CELL_DAMAGED) return false;
    for (int32_t n : {c.left, c.right, c.up, c.down})
        if (n < -1 || n >= count) return false;
    return (c.left == -1 || c.left == i - 1) && (c.right == -1 || c.right == i + 1) && (c.up == -1 || c.up > i) &&
           (c.down == -1 || c.down < i);
}

// A line buffer of the reader, freed on every path.
struct LineBuffer {
    char* text = static_cast<char*>(Mem_Malloc(__FILE__, __LINE__, "store line", kLineSize));
    ~LineBuffer()
    {
        if (text) Mem_Free(__FILE__, __LINE__, "store line", text);
    }
};

}  // namespace

int32_t Find_Temperature_Profile(FireRecord* record)
{
    if (!record) return 0;
    const int32_t i = find_entry(*record);
    if (i < 0) return 0;
    const TemperatureProfile& from = cache().entries[i].profile;
    TemperatureProfile& to = record->profile;
    void* block = nullptr;
    if (from.count <= kMaxCells)
        block = Mem_Realloc(__FILE__, __LINE__, "TemperatureCell", to.cells,
                            from.count * static_cast<int>(sizeof(TemperatureCell)));
    if (!block) {
        free_cells(to);
        return 0;
    }
    to.cells = static_cast<TemperatureCell*>(block);
    std::memcpy(to.cells, from.cells, static_cast<size_t>(from.count) * sizeof(TemperatureCell));
    copy_profile_values(to, from);
    return 1;
}

int32_t Store_Temperature_Profile(const FireRecord* record)
{
    if (!record || record->profile.count < 1 || !record->profile.cells) return 0;
    TemperatureProfileCache& c = cache();
    const int32_t slot = c.count < PROFILE_CACHE_SIZE ? c.count : 0;
    FireRecord& e = c.entries[slot];
    Init_Brand_Data(&e);
    copy_key(e, *record);
    copy_profile_values(e.profile, record->profile);
    e.profile.cells = static_cast<TemperatureCell*>(
        Mem_Calloc(__FILE__, __LINE__, "TemperatureCell", record->profile.count, sizeof(TemperatureCell)));
    c.count = slot + 1;
    if (!e.profile.cells) {
        e.profile.count = 0;
        return 0;
    }
    std::memcpy(e.profile.cells, record->profile.cells,
                static_cast<size_t>(record->profile.count) * sizeof(TemperatureCell));
    return 1;
}

int32_t Store_New_Temperature_Profile(FireRecord* record)
{
    if (!record) return 0;
    if (find_entry(*record) >= 0) {
        Find_Temperature_Profile(record);
        return 0;
    }
    if (record->profile.count > 0 && record->profile.cells) Store_Temperature_Profile(record);
    return 1;
}

int32_t Get_Temperature_Profile_Key()
{
    const TemperatureProfileCache& c = cache();
    int32_t key = -1;
    for (int32_t i = 0; i < c.count; ++i) {
        const int32_t k = c.entries[i].profile.key;
        if (key == -1) {
            key = k;
        } else if (k != key) {
            return -1;
        }
    }
    return key;
}

void Clear_Temperature_Profiles()
{
    // Entries beyond the count (after the cache wrapped) are freed as well:
    // nothing reads them any more.
    TemperatureProfileCache& c = cache();
    for (FireRecord& e : c.entries) Init_Brand_Data(&e);
    c.count = 0;
}

void Ask_Clear_Temperature_Profiles()
{
    const int32_t n = cache().count;
    if (n < 1) return;
    char text[96];
    std::snprintf(text, sizeof text, "Es befinden sich %d Temperaturprofile im Programmspeicher.", n);
    Init_Message();
    Fill_Message(text);
    Fill_Message("Sollen alle gespeicherten Temperaturprofile gelöscht werden?");
    if (Answer_is_Yes(0)) Clear_Temperature_Profiles();
}

int32_t Write_Temperature_Profile(FILE* stream, const TemperatureProfile* profile)
{
    if (!stream) return 1;
    if (!profile) return 0;
    const TemperatureProfile& p = *profile;
    // A profile without cells is written with count 0, so the store stays
    // readable.
    const int32_t n = p.cells && p.count > 0 ? p.count : 0;
    if (std::fprintf(stream, " %d %d %d %lf %lf %lf\n", p.key, n, p.angle, p.cellWidth, p.cellHeight, p.lastStep) < 0)
        return 0;
    for (int32_t i = 0; i < n; ++i) {
        const TemperatureCell& c = p.cells[i];
        if (std::fprintf(stream, " %d %d %d %lf %lf %lf %d %d %d %d\n", c.number, static_cast<int>(c.flags), c.kind,
                         c.y, c.z, c.temperature, c.left, c.right, c.up, c.down) < 0)
            return 0;
    }
    return 1;
}

int32_t Write_Fire_Profile_Record(FILE* stream, const FireRecord* record)
{
    if (!stream) return 1;
    if (!record) return 0;
    const FireRecord& r = *record;
    if (std::fprintf(stream, " %d %lf %lf %d %d %lf %d %lf %lf %lf %d %d %d %d %d\n", r.sectionType, r.dimension[0],
                     r.dimension[1], r.depthPoints, r.exposedSides, r.moisture, r.duration, r.density, r.convection,
                     r.emissivity, r.aggregate, r.conductivityLimit, r.lawSet, r.gridRefinement,
                     r.strengthClass) < 0 ||
        std::fprintf(stream, " %d %lf %d", r.conductivityMode, r.conductivityFactor, r.reserved2) < 0 ||
        std::fprintf(stream, " %lf %lf\n", r.dimension[2], r.dimension[3]) < 0)
        return 0;
    if (!Write_Temperature_Profile(stream, &r.profile)) return 0;
    if (r.profile.key > 1 && std::fprintf(stream, " %lf %lf\n", r.dimension[4], r.dimension[5]) < 0) return 0;
    if (r.profile.key >= 3 && std::fprintf(stream, " %d\n", r.fireCurve) < 0) return 0;
    return 1;
}

int32_t Write_Temperature_Profiles(FILE* stream)
{
    if (!stream) return 1;
    if (cache().count > kAskAbove) Ask_Clear_Temperature_Profiles();
    const TemperatureProfileCache& c = cache();
    if (std::fprintf(stream, " %d\n", c.count) < 0) return 0;
    for (int32_t i = 0; i < c.count; ++i) {
        if (std::fprintf(stream, "#TEMP_%d\n", i) < 0) return 0;
        if (!Write_Fire_Profile_Record(stream, &c.entries[i])) return 0;
    }
    return std::ferror(stream) ? 0 : 1;
}

int32_t Read_Temperature_Profile(FILE* stream, TemperatureProfile* profile)
{
    if (!stream) return 1;
    if (!profile) return 0;
    LineBuffer line;
    if (!line.text) return 0;
    Fields v;
    if (!read_fields(stream, line.text, v, "iiiddd")) return 0;
    TemperatureProfile& p = *profile;
    free_cells(p);
    p.key = v.i(0);
    p.angle = v.i(2);
    p.cellWidth = v.d(3);
    p.cellHeight = v.d(4);
    p.lastStep = v.d(5);
    const int32_t count = v.i(1);
    if (count < 0) return 0;
    if (count == 0) return 1;

    // The array grows with the lines read; when it cannot, the remaining lines
    // are still read and checked, and the field stays empty.
    TemperatureCell* cells = nullptr;
    int32_t capacity = 0;
    bool kept = count <= kMaxCells;
    for (int32_t i = 0; i < count; ++i) {
        TemperatureCell c{};
        if (!read_fields(stream, line.text, v, "iiidddiiii") || !read_cell(v, i, count, c)) {
            if (cells) Mem_Free(__FILE__, __LINE__, "TemperatureCell", cells);
            return 0;
        }
        if (!kept) continue;
        if (i == capacity) {
            const int32_t grown = capacity == 0 ? std::min(count, kFirstCapacity)
                                                : (count - capacity > capacity ? 2 * capacity : count);
            void* block = Mem_Realloc(__FILE__, __LINE__, "TemperatureCell", cells,
                                      grown * static_cast<int>(sizeof(TemperatureCell)));
            if (!block) {
                if (cells) Mem_Free(__FILE__, __LINE__, "TemperatureCell", cells);
                cells = nullptr;
                kept = false;
                continue;
            }
            cells = static_cast<TemperatureCell*>(block);
            capacity = grown;
        }
        cells[i] = c;
    }
    if (kept) {
        p.cells = cells;
        p.count = count;
    }
    return 1;
}

int32_t Read_Fire_Profile_Record(FILE* stream, FireRecord* record)
{
    if (!stream) return 1;
    if (!record) return 0;
    FireRecord& r = *record;
    LineBuffer line;
    if (!line.text) return 0;
    Fields v;
    if (!read_fields(stream, line.text, v, "iddiididddiiiii")) return 0;
    r.sectionType = v.i(0);
    r.dimension[0] = v.d(1);
    r.dimension[1] = v.d(2);
    r.depthPoints = v.i(3);
    r.exposedSides = v.i(4);
    r.moisture = v.d(5);
    r.duration = v.i(6);
    r.density = v.d(7);
    r.convection = v.d(8);
    r.emissivity = v.d(9);
    r.aggregate = v.i(10);
    r.conductivityLimit = v.i(11);
    r.lawSet = v.i(12);
    r.gridRefinement = v.i(13);
    r.strengthClass = v.i(14);
    if (!read_fields(stream, line.text, v, "ididd")) return 0;
    r.conductivityMode = v.i(0);
    r.conductivityFactor = v.d(1);
    r.reserved2 = v.i(2);
    r.dimension[2] = v.d(3);
    r.dimension[3] = v.d(4);
    if (!Read_Temperature_Profile(stream, &r.profile)) return 0;
    if (r.profile.key > 1) {
        if (!read_fields(stream, line.text, v, "dd")) return 0;
        r.dimension[4] = v.d(0);
        r.dimension[5] = v.d(1);
    }
    if (r.profile.key >= 3) {
        if (!read_fields(stream, line.text, v, "i")) return 0;
        r.fireCurve = v.i(0);
    }
    return 1;
}

int32_t Read_Temperature_Profiles(FILE* stream)
{
    if (!stream) return 1;
    char word[kWordSize];
    if (!read_word(stream, word)) return 0;
    Fields v;
    if (!v.parse(word, "i")) return 0;
    const int32_t n = v.i(0);
    if (n < 0) return 0;
    if (n == 0) return 1;
    int32_t result = 0;
    FireRecord scratch{};
    for (int32_t words = 0; words < n && read_word(stream, word); ++words) {
        if (word[0] != '#') continue;
        skip_line(stream);
        Init_Brand_Data(&scratch);
        result = Read_Fire_Profile_Record(stream, &scratch);
        if (!result) break;
        if (find_entry(scratch) < 0) Store_Temperature_Profile(&scratch);
    }
    Init_Brand_Data(&scratch);
    return result;
}

int32_t Copy_Temperature_Profile(TemperatureProfile* destination, const TemperatureProfile* source)
{
    if (!destination || !source) return 0;
    const int32_t n = source->count;
    if (n > 0 && (!source->cells || !destination->cells || destination->count < n)) return 0;
    if (n > 0) std::memcpy(destination->cells, source->cells, static_cast<size_t>(n) * sizeof(TemperatureCell));
    copy_profile_values(*destination, *source);
    return 1;
}

void Clear_Temperatur_Punkte(int32_t n, TemperaturPunkt* points)
{
    if (!points) return;
    for (int32_t i = 0; i < n; ++i) {
        points[i].number = 0;
        points[i].y = 0.0;
        points[i].z = 0.0;
        points[i].value = 0.0;
    }
}

int32_t Copy_Temperatur_Punkte(TemperaturPunkt* destination, const TemperaturPunkt* source, int32_t n)
{
    if (!destination || !source || n == 0) return 0;
    for (int32_t i = 0; i < n; ++i) destination[i] = source[i];
    return 1;
}
