// Steel profile values by name from PROFIL or the profile manager's
// catalogue, the shape family of a name and the profile cache. Records are
// decoded byte by byte (little-endian single-precision values); the file is
// opened and closed within each read through the library's stream table.
#include "steel/profil.h"
#include "steel/profcat.h"

#include "base/memhelp.h"
#include "base/streamio.h"
#include "platform/zudizarada.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// Finds steel profiles by name and remembers them in one static state: the last successful lookup,
// and a growing table whose entries are addressed by id. Read_Profile takes the values from the
// catalogue when the profile manager is available and otherwise searches the PROFIL file,
// delivering the same 35-value layout either way. Add_Profile_To_Cache goes through it to fill the
// table, while the Find and Get calls see just what was added before. The functions ending in _F
// wrap these for names passed with a length and blank padding.
constexpr const char* kUnit = "profil";
constexpr int kNameField = 16;
constexpr int kNameChars = 15;
// Counted from the start of the record: 16 bytes of name and 35 values of 4 bytes come first. A
// buffer that starts behind the name holds the tag at 140.
constexpr int kTagOffset = 156;

struct ProfileCacheEntry {
    int32_t id;
    int32_t shape;
    char name[36];
    float values[PROFIL_VALUES];
};

// Owns the entry table. Pointers into it hold only until the table grows or is reset, so callers
// outside get ids and copies instead.
struct ProfileState {
    ProfileCacheEntry* entries = nullptr;
    int count = 0;
    int capacity = 0;
    char last_name[37] = {};   // empty: no last result
    int last_result = 0;
    float last_values[PROFIL_VALUES] = {};
    char last_tag[5] = {};
};

ProfileState& state()
{
    static ProfileState s;
    return s;
}


// Stored name of record k (from 1): its first 15 bytes without the blank
// padding. 0 when the record cannot be read.
int read_name(FILE* f, int k, char name[kNameField])
{
    unsigned char b[kNameField];
    if (KBZ_STDIO_FCT->fseek(f, (long)(k - 1) * PROFIL_RECORD_SIZE, SEEK_SET) != 0 ||
        KBZ_STDIO_FCT->fread(b, 1, sizeof b, f) != sizeof b)
        return 0;
    int n = 0;
    while (n < kNameChars && b[n]) ++n;
    while (n > 0 && b[n - 1] == ' ') --n;
    std::memcpy(name, b, (size_t)n);
    name[n] = '\0';
    return 1;
}

// The searched name (each character upper-cased) against a stored name:
// the first different character decides, a prefix is the smaller.
int compare(const char* wanted, const char* stored)
{
    // Only the searched name is upper-cased, so "heb 200" finds a stored "HEB 200", but a stored
    // name with lower-case letters is not matched. Unsigned bytes keep toupper within its valid
    // range and fix the sort order for characters beyond ASCII.
    const unsigned char* a = reinterpret_cast<const unsigned char*>(wanted);
    const unsigned char* b = reinterpret_cast<const unsigned char*>(stored);
    for (;; ++a, ++b) {
        const int ca = std::toupper(*a), cb = *b;
        if (ca != cb) return ca < cb ? -1 : 1;
        if (!ca) return 0;
    }
}

void fail(float values[35], char tag[5])
{
    std::fill(values, values + PROFIL_VALUES, 0.0f);
    std::strcpy(tag, "ERR");
}

// Copies at most max characters of a text, trimmed of white space.
void trimmed_copy(const char* text, char* buf, int max)
{
    Str_Copy_Trim_Pad(text, buf, max + 1, STR_TRIM_LEADING | STR_TRIM_TRAILING);
}

void copy_values(const float* from, float* to, int n)
{
    if (!to) return;
    for (int k = 0; k < n; ++k) to[k] = k < PROFIL_VALUES ? from[k] : 0.0f;
}

ProfileCacheEntry* find_entry(const char* trimmed)
{
    ProfileState& s = state();
    for (int i = 0; i < s.count; ++i)
        if (std::strcmp(s.entries[i].name, trimmed) == 0) return &s.entries[i];
    return nullptr;
}

// An id is the position from 1 with bit 0x20000 set, so 0x20003 leads to entries[2]. Ids without
// the bit are refused, and positions must stay below it for the exclusive-or to give them back.
ProfileCacheEntry* entry_of_id(int id)
{
    ProfileState& s = state();
    const int pos = id ^ 0x20000;
    if ((id & 0x20000) == 0 || pos < 1 || pos > s.count) return nullptr;
    return &s.entries[pos - 1];
}

// A blank-padded text of the analysis core as a C text of at most 35 characters.
void from_padded(const char* text, int len, char buf[36])
{
    const int n = text ? std::min(std::max(len, 0), 35) : 0;
    if (n) std::memcpy(buf, text, (size_t)n);
    buf[n] = '\0';
    Str_Trim(buf, STR_TRIM_LEADING | STR_TRIM_TRAILING);
}

} // namespace

// Searches the open file by narrowing a range of record numbers, which works only if the records
// are sorted by the byte order of their names. Returns the record number from 1, or 0 with zeroed
// values and the tag "ERR" for an empty name, a name not found, a read error or a damaged record.
// With duplicate names, whichever one the search meets first is returned.
int Find_Profile_Record(const char* name, FILE* file, int count, float values[35], char tag[5])
{
    // Stored names may hold blanks ("HEB 200"): only the trailing padding is
    // dropped, so a name is never matched by its first word alone.
    char wanted[37];
    trimmed_copy(name ? name : "", wanted, 36);
    if (!file || count < 1 || !wanted[0]) {
        fail(values, tag);
        return 0;
    }
    int lo = 1, hi = count;
    char n_lo[kNameField], n_mid[kNameField], n_hi[kNameField], n_q[kNameField];
    int found = 0;
    // Each pass keeps about a quarter of the range: from 1 to 1000, a name above record 500 is
    // next sought in 500 to 750 or 750 to 1000. Eleven passes allow ten such steps, enough for
    // about a million records. The counter is also what ends the search for an absent name, since
    // a range of neighbours no longer shrinks.
    for (int passes = 11;;) {
        const int mid = (lo + hi) / 2;
        if (!read_name(file, lo, n_lo) || !read_name(file, hi, n_hi) || !read_name(file, mid, n_mid)) break;
        if (compare(wanted, n_lo) == 0) found = lo;
        else if (compare(wanted, n_mid) == 0) found = mid;
        else if (compare(wanted, n_hi) == 0) found = hi;
        if (found || --passes == 0) break;
        if (compare(wanted, n_mid) > 0) {
            const int q = (mid + hi) / 2;
            if (!read_name(file, q, n_q)) break;
            // A name equal to the one at q is not reported here; it becomes the lower bound, which
            // the next pass tests for equality.
            if (compare(wanted, n_q) >= 0) {
                lo = q;
            } else {
                lo = mid;
                hi = q;
            }
        } else {
            const int r = (lo + mid) / 2;
            if (!read_name(file, r, n_q)) break;
            if (compare(wanted, n_q) > 0) {
                lo = r;
                hi = mid;
            } else {
                hi = r;
            }
        }
    }
    unsigned char b[PROFIL_RECORD_SIZE - kNameField];
    if (!found || KBZ_STDIO_FCT->fseek(file, (long)(found - 1) * PROFIL_RECORD_SIZE + kNameField, SEEK_SET) != 0 ||
        KBZ_STDIO_FCT->fread(b, 1, sizeof b, file) != sizeof b) {
        fail(values, tag);
        return 0;
    }
    for (int k = 0; k < PROFIL_VALUES; ++k) values[k] = Get_Float_LE(b + 4 * k);
    // A damaged record (a value that is no number) is no profile: the
    // checks would compute with it.
    for (int k = 0; k < PROFIL_VALUES; ++k)
        if (!std::isfinite(values[k])) {
            PrintMessage("Lesefehler: PROFIL, Datensatz %d (%s): Wert %d ist keine Zahl.", found, wanted, k + 1);
            fail(values, tag);
            return 0;
        }
    std::memcpy(tag, b + kTagOffset - kNameField, 4);
    tag[4] = '\0';
    return found;
}

int Is_Profile_Missing(const char* name, FILE* file, int count, float values[35], char tag[5])
{
    return Find_Profile_Record(name, file, count, values, tag) <= 0 ? 1 : 0;
}

int Read_Profile(const char* name, float values[35], char tag[5])
{
    ProfileState& s = state();
    char trimmed[37];
    trimmed_copy(name ? name : "", trimmed, 36);
    // This shortcut comes before the choice of source, so a repeated name is answered from memory
    // even if the profile manager has come or gone since. Failed lookups clear last_name and are
    // therefore tried again.
    if (s.last_name[0] && std::strcmp(s.last_name, trimmed) == 0) {
        std::copy(s.last_values, s.last_values + PROFIL_VALUES, values);
        std::memcpy(tag, s.last_tag, 5);
        return s.last_result;
    }
    int result = 0;
    if (Shapmgr_IsAvailable()) {
        const ProfilDataRecord* r = ProfCat_Find(trimmed);
        if (!r) {
            fail(values, tag);
            s.last_name[0] = '\0';
            return 0;
        }
        const float* v = r->values;
        for (int k = 0; k <= 8; ++k) values[k] = v[k];
        // The catalogue array has entries without a place in the 35 values: v[9] and v[28] are
        // skipped, so values[9] comes from v[10], values[26] from v[27] and values[27] from v[29].
        // Places 28 and 34 are set to 0.
        for (int k = 9; k <= 26; ++k) values[k] = v[k + 1];
        values[27] = v[29];
        values[28] = 0.0f;
        for (int k = 29; k <= 32; ++k) values[k] = v[k + 1];
        values[33] = v[34];
        values[34] = 0.0f;
        for (int k = 24; k <= 33; ++k)
            if (k != 28 && values[k] < 0.0f) values[k] = 0.0f;
        std::strcpy(tag, "0   ");
        result = PROFILE_FROM_CATALOGUE;
    } else {
        FILE* f = Open_Profile_Data_File("\\PROFIL");
        // Without the file, values and tag stay as the caller passed them, so the result must be
        // tested before they are used.
        if (!f) {
            s.last_name[0] = '\0';
            return 0;
        }
        // The record count is the file's: only whole records are read.
        int count = 0;
        if (KBZ_STDIO_FCT->fseek(f, 0, SEEK_END) == 0) {
            const long size = KBZ_STDIO_FCT->ftell(f);
            count = size > 0 ? (int)std::min<long>(size / PROFIL_RECORD_SIZE, 0x7fffffff) : 0;
        }
        result = Find_Profile_Record(trimmed, f, count, values, tag);
        KBZ_STDIO_FCT->fclose(f);
        if (result < 1) {
            s.last_name[0] = '\0';
            return result;
        }
    }
    std::strcpy(s.last_name, trimmed);
    s.last_result = result;
    std::copy(values, values + PROFIL_VALUES, s.last_values);
    std::memcpy(s.last_tag, tag, 5);
    return result;
}

int Get_Profile_Shape_Type(const char* name)
{
    if (!name) return 0;
    if (Shapmgr_IsAvailable()) {
        if (const ProfilDataRecord* r = ProfCat_Find(name)) {
            // A letter without a case here, such as E, falls back to the rule by the first
            // characters of the name, as does a name the catalogue lacks.
            switch (r->type_letter) {
            case 'D': return 1;
            case 'F': return 11;
            case 'K': return 7;
            case 'L': return 5;
            case 'O': return 12;
            case 'R': return 4;
            case 'T': return 2;
            case 'U': return 3;
            case 'Z': return 6;
            default: break;
            }
        }
    }
    const unsigned char c0 = (unsigned char)name[0];
    const int c = std::toupper(c0);
    // The second character is read only when the first is not the terminator, so an empty name is
    // not overrun.
    const int second = c0 ? std::toupper((unsigned char)name[1]) : 0;
    switch (c) {
    case 'D': case 'H': case 'I': case 'S': case 'W': return 1;
    // 0xAB can match only because the name byte was cast to unsigned char; a signed char would
    // give a negative number.
    case 'T': case '1': case 0xAB: return 2;
    case 'C': case 'U': return 3;
    case 'M': return 4;
    case 'Q': return second == 'R' ? 4 : 0;
    case 'R': return second == 'R' ? 4 : 7;
    case 'L': return 5;
    case 'Z': return 6;
    case 'F': return 11;
    default: return 0;
    }
}

// Returns the existing id when the trimmed name is already stored; the comparison is exact, so
// spellings that differ in case can take separate entries. Names are cut to 35 characters to fit
// the entry.
int Add_Profile_To_Cache(const char* name)
{
    ProfileState& s = state();
    char trimmed[36];
    trimmed_copy(name ? name : "", trimmed, 35);
    if (const ProfileCacheEntry* e = find_entry(trimmed)) return e->id;
    ProfileCacheEntry entry{};
    char tag[5];
    if (Read_Profile(trimmed, entry.values, tag) <= 0) return 0;
    if (s.count == s.capacity) {
        // The new block goes into its own pointer first, so a failed allocation leaves the state's
        // table and capacity as they were. The profile has been read by now, so an unknown name
        // never makes the table grow.
        void* grown = Mem_Realloc(kUnit, __LINE__, "null", s.entries,
                                  (int)sizeof(ProfileCacheEntry) * (s.capacity + 10));
        if (!grown) return 0;
        s.entries = static_cast<ProfileCacheEntry*>(grown);
        s.capacity += 10;
    }
    entry.id = (s.count + 1) | 0x20000;
    entry.shape = Get_Profile_Shape_Type(trimmed);
    std::strcpy(entry.name, trimmed);
    s.entries[s.count++] = entry;
    return entry.id;
}

// Looks only in the table and never reads a source. For a name not yet added it returns 0 and
// leaves the outputs untouched.
int Find_Cached_Profile(const char* name, float* values, int n, int* shape)
{
    char trimmed[36];
    trimmed_copy(name ? name : "", trimmed, 35);
    const ProfileCacheEntry* e = find_entry(trimmed);
    if (!e) return 0;
    copy_values(e->values, values, n);
    if (shape) *shape = e->shape;
    return e->id;
}

int Get_Cached_Profile(int id, char* name, int name_size, float* values, int n, int* shape)
{
    const ProfileCacheEntry* e = entry_of_id(id);
    if (!e) return 0;
    if (name && name_size > 0) {
        const int len = std::min((int)std::strlen(e->name), name_size - 1);
        std::memcpy(name, e->name, (size_t)len);
        name[len] = '\0';
    }
    copy_values(e->values, values, n);
    if (shape) *shape = e->shape;
    return e->id;
}

void Read_Profile_F(int* result, float* values, const char* name, int name_len)
{
    if (!result) return;
    // This entry point works with the catalogue alone: without the profile manager it reports -1
    // and does not turn to the PROFIL file.
    if (!Shapmgr_IsAvailable()) {
        *result = -1;
        return;
    }
    char buf[36];
    from_padded(name, name_len, buf);
    float v[PROFIL_VALUES];
    char tag[5];
    *result = Read_Profile(buf, v, tag);
    if (*result > 0 && values) std::copy(v, v + PROFIL_VALUES, values);
}

void Add_Profile_To_Cache_F(int* id, const char* name, int name_len)
{
    char buf[36];
    from_padded(name, name_len, buf);
    const int r = Add_Profile_To_Cache(buf);
    if (id) *id = r;
}

void Find_Cached_Profile_F(int* id, float* values, const int* n, int* shape, const char* name, int name_len)
{
    char buf[36];
    from_padded(name, name_len, buf);
    const int r = Find_Cached_Profile(buf, values, n ? *n : 0, shape);
    if (id) *id = r;
}

void Get_Cached_Profile_F(int* id_out, const int* id_in, float* values, const int* n, int* shape, char* name,
                          int name_len)
{
    char buf[36];
    const int r = id_in ? Get_Cached_Profile(*id_in, buf, sizeof buf, values, n ? *n : 0, shape) : 0;
    if (id_out) *id_out = r;
    if (r && name && name_len > 0) {
        const int len = (int)std::strlen(buf);
        // The name goes back blank-padded to its full length and without a terminator; a shorter
        // field cuts it off.
        for (int k = 0; k < name_len; ++k) name[k] = k < len ? buf[k] : ' ';
    }
}

// All ids given out before become invalid, and numbering starts again at 0x20001. The last lookup
// is forgotten too, so the next read goes back to its source.
void Reset_Profile_Caches()
{
    ProfileState& s = state();
    Mem_Free(kUnit, __LINE__, "null", s.entries);
    s = ProfileState();
}
