// Profile catalogue of the profile manager and the link to that program.
// Catalogue records are decoded byte by byte (little-endian single-precision
// values), never read into a struct. The cache of records found lives for the
// process; the link settings are process-wide as well.
#include "steel/profcat.h"
#include "steel/dwqb.h"

#include "base/textutil.h"
#include "platform/plat_os.h"
#include "platform/zudizarada.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <unistd.h>

namespace {

// Looks up steel profiles by name in catalogue files and exchanges profile names with the external
// profile manager. A lookup first walks a linked list of records already found and only then
// searches the data file, appending what it finds. Depending on the link switch, host records are
// filled from this catalogue or read from the separate PROFIL file. Running the manager starts the
// program, waits until its window is gone and reads one line of answer from a file. The list, the
// settings and the two answer buffers sit in one process-wide state, so returned pointers into it
// last only until a reset or the next answer.
struct CatalogueState {
    int link_on = 0;
    int shapmgr_available = -1;     // -1 not yet asked
    int modeller_present = -1;
    // This text and the filter are malloc copies owned by the state, null when not set.
    char* default_name = nullptr;
    char* filter = nullptr;
    // Records in the order they were found; both ends are null when the list is empty.
    ProfilDataRecord* first = nullptr;
    ProfilDataRecord* last = nullptr;
    ProfileManagerRecord host_record;
    char answer[101] = {};
};

CatalogueState& state()
{
    // Created on the first call, so it can be used regardless of the initialisation order of other
    // globals.
    static CatalogueState s;
    return s;
}

const char kTypeLetters[] = "DUTLRKZEFO";
// The older profile program of the package (started without the manager).
const char kOldProfileProgram[] = "\\Profile.exe";

// Folder named by the variable joined with the file name (Windows form; the
// platform translates it), or "" when the variable is unset.
std::string env_path(const char* var, const char* file)
{
    const char* dir = KBZGetEnv(var);
    if (!dir) return std::string();
    return std::string(dir) + file;
}

// An empty path, as env_path gives for an unset variable, counts as not executable. The answer is
// 0 or 1, so it never collides with the -1 that marks a question not yet asked.
int executable(const std::string& path)
{
    return !path.empty() && plat_access(path.c_str(), X_OK) == 0 ? 1 : 0;
}


// Copies n characters, which need not be terminated, and adds the terminator. The caller releases
// the copy with free; null means no memory.
char* copy_text(const char* text, int n)
{
    char* s = static_cast<char*>(std::malloc((size_t)n + 1));
    if (!s) return nullptr;
    std::memcpy(s, text, (size_t)n);
    s[n] = '\0';
    return s;
}

// A null name compares as an empty text, so null and "" are equal here. Callers that must tell
// them apart test the pointer first.
int names_equal(const char* a, const char* b) { return ProfCat_Compare_Names(a, b) == 0; }

// Reads the record at the given index; 1 when a whole record was read.
int read_at(FILE* f, long index, ProfilDataRecord* rec)
{
    if (KBZ_STDIO_FCT->fseek(f, index * PROFCAT_RECORD_SIZE, SEEK_SET) != 0) {
        // Drops the names of the record read before, so that a failed seek does not leave them in
        // place.
        Free_ProfilData_Names(rec);
        return 0;
    }
    return Read_ProfilData_Record(f, rec);
}

} // namespace

float Get_Float_LE(const unsigned char* p)
{
    // Built from single bytes, the value depends neither on the machine's byte order nor on the
    // alignment of p. The bytes 00 00 80 3F give 0x3F800000, which is 1.0.
    const uint32_t bits = (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
    float v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

void ProfCat_Scramble(char*, int, int) {}
void ProfCat_Unscramble(char*, int, int) {}

// Orders by upper-case byte values, the order in which the binary search expects the file to be
// sorted. "ipe80" equals "IPE80", "HEA" comes before "HEA100" because its terminator is the
// smaller byte, and "IPE100" comes before "IPE80" because '1' is less than '8'.
int ProfCat_Compare_Names(const char* a, const char* b)
{
    // toupper is defined only for unsigned char values and EOF, so letters above 127 must not
    // arrive as negative numbers.
    const unsigned char* x = reinterpret_cast<const unsigned char*>(a ? a : "");
    const unsigned char* y = reinterpret_cast<const unsigned char*>(b ? b : "");
    for (;; ++x, ++y) {
        const int cx = std::toupper(*x), cy = std::toupper(*y);
        if (cx != cy) return cx < cy ? -1 : 1;
        if (!cx) return 0;
    }
}

FILE* Open_Profile_Data_File(const char* file_name)
{
    const std::string path = env_path("DATA", file_name);
    if (path.empty()) return nullptr;
    // The translated path may be longer than the Windows form, hence the extra room.
    std::string resolved(path.size() + 4096, '\0');
    if (plat_resolve(path.c_str(), resolved.data(), resolved.size()) < 0) return nullptr;
    return KBZ_STDIO_FCT->fopen(resolved.c_str(), "rb");
}

void Free_ProfilData_Names(ProfilDataRecord* rec)
{
    if (!rec) return;
    std::free(rec->name);
    std::free(rec->alt_name);
    // Cleared so that the record can be read into again or freed a second time without releasing
    // the same memory twice.
    rec->name = rec->alt_name = nullptr;
}

void Free_ProfilData_Record(ProfilDataRecord* rec)
{
    Free_ProfilData_Names(rec);
    delete rec;
}

// Decodes the next record of the file into rec, which may be reused from call to call: its old
// names are freed first, so they must be null or come from malloc. After a short read the names
// are null, while the other fields still hold their earlier contents.
int Read_ProfilData_Record(FILE* f, ProfilDataRecord* rec)
{
    if (!rec) return 0;
    Free_ProfilData_Names(rec);
    if (!f) return 0;
    unsigned char b[PROFCAT_RECORD_SIZE];
    // A record shorter than its 200 bytes is no record: its values would be
    // whatever the buffer held.
    if (KBZ_STDIO_FCT->fread(b, 1, sizeof b, f) != sizeof b) return 0;
    // The upper four bits of byte 0 select the letter: 0x60 gives 6 and so 'Z'. Codes 10 to 15
    // have no letter and give 0.
    const int code = b[0] >> 4;
    rec->type_letter = code < 10 ? kTypeLetters[code] : 0;
    int c = b[1], d = b[2];
    // Both names lie one behind the other in a single field. The lengths come from the file and
    // are cut so that c + d stays within it; otherwise the copies below would read past the field.
    if (c > PROFCAT_NAME_FIELD) c = PROFCAT_NAME_FIELD;
    if (d > PROFCAT_NAME_FIELD - c) d = PROFCAT_NAME_FIELD - c;
    rec->type_number = b[3];
    // Byte 4 packs four values: 0xD3 gives flag7 = 1, flag6 = 1, flag_mid = 2 and flag_low = 3.
    rec->flag7 = b[4] >> 7 & 1;
    rec->flag6 = b[4] >> 6 & 1;
    rec->flag_mid = b[4] >> 3 & 7;
    rec->flag_low = b[4] & 7;
    if (c + d > 0) {
        char field[PROFCAT_NAME_FIELD];
        std::memcpy(field, b + PROFCAT_NAME_OFFSET, sizeof field);
        ProfCat_Unscramble(field, c + d, b[0] & 0x0F);
        if (c > 0) rec->name = copy_text(field, c);
        if (d > 0) rec->alt_name = copy_text(field + c, d);
    }
    for (int k = 0; k < 39; ++k) rec->values[k] = Get_Float_LE(b + PROFCAT_VALUES_OFFSET + 4 * k);
    // Stored at ten times the unit used here: 120 becomes 12.
    rec->values[12] *= 0.1f;
    rec->values[13] *= 0.1f;
    // For type Z the second value is replaced by twice itself less the third: 6 and 1 give 11. It
    // must happen once per read, since a second pass would change the value again.
    if (rec->type_letter == 'Z') rec->values[1] = 2.0f * rec->values[1] - rec->values[2];
    return 1;
}

// Tests the first and the last record, then searches the primary names by halving, and finally
// scans the alternative names from the start. The halving needs a file sorted as
// ProfCat_Compare_Names orders. The caller owns the record returned and releases it with
// Free_ProfilData_Record, unless it goes into the cache.
ProfilDataRecord* Find_ProfilData_Record(const char* name)
{
    if (!name) return nullptr;
    FILE* f = Open_Profile_Data_File("\\ProfilData.bin");
    if (!f) return nullptr;
    ProfilDataRecord* rec = new (std::nothrow) ProfilDataRecord;
    if (!rec) {
        KBZ_STDIO_FCT->fclose(f);
        return nullptr;
    }
    bool found = false;
    long at = 0;  // index of the record in `rec`, for the messages
    if (Read_ProfilData_Record(f, rec)) {
        found = names_equal(rec->name, name);
        long last = 0;
        // The last whole record (a cut record at the end is no record: the
        // search would read across record borders).
        if (!found && KBZ_STDIO_FCT->fseek(f, 0, SEEK_END) == 0) {
            // Integer division ignores a cut tail: with records of 200 bytes, 1050 bytes give 5 -
            // 1 = 4, the record at bytes 800 to 999.
            last = KBZ_STDIO_FCT->ftell(f) / PROFCAT_RECORD_SIZE - 1;
            if (last < 0) last = 0;
            at = last;
            found = read_at(f, last, rec) && names_equal(rec->name, name);
        }
        // Binary search on the primary names.
        long low = 0, high = last, probe = last / 2;
        // Record 0 has already been compared, so probe 0 ends the search. With last = 9 the probes
        // may run 4, 6, 5; if record 5 is still too small, (6 + 5) / 2 is 5 again and the
        // unchanged probe shows that nothing lies between.
        while (!found && probe != 0) {
            at = probe;
            if (!read_at(f, probe, rec)) break;
            const int cmp = ProfCat_Compare_Names(rec->name, name);
            if (cmp == 0) {
                found = true;
                break;
            }
            long next;
            if (cmp > 0) {
                next = (low + probe) / 2;
                high = probe;
            } else {
                next = (high + probe) / 2;
                low = probe;
            }
            if (next == probe) break;
            probe = next;
        }
        // A name that is only an alternative name: scan the whole file.
        if (!found && KBZ_STDIO_FCT->fseek(f, 0, SEEK_SET) == 0) {
            // The primary names were dealt with above, so only alternative names count here. The
            // null test keeps an empty search name from matching a record that has none.
            for (at = 0; Read_ProfilData_Record(f, rec); ++at)
                if (rec->alt_name && names_equal(rec->alt_name, name)) {
                    found = true;
                    break;
                }
        }
    }
    KBZ_STDIO_FCT->fclose(f);
    // A damaged record (a value that is no number) is no profile: the checks
    // would compute with it. The message counts records from 1.
    for (int k = 0; found && k < 39; ++k)
        if (!std::isfinite(rec->values[k])) {
            PrintMessage("Lesefehler: ProfilData.bin, Datensatz %ld (%s): Wert %d ist keine Zahl.", at + 1, name,
                         k + 1);
            // Also ends the loop, so only the first bad value is reported, and leads to the
            // release of the record below.
            found = false;
        }
    if (!found) {
        Free_ProfilData_Record(rec);
        return nullptr;
    }
    // The record is not yet part of a list; ProfCat_Find links it in.
    rec->next = nullptr;
    return rec;
}

// Returns a record owned by the cache, valid until Reset_Profile_Catalogue; callers must not free
// it. A name that is not found is not remembered, so asking again searches the file again.
ProfilDataRecord* ProfCat_Find(const char* name)
{
    if (!name) return nullptr;
    CatalogueState& s = state();
    for (ProfilDataRecord* r = s.first; r; r = r->next) {
        if (names_equal(r->name, name)) return r;
        if (r->alt_name && names_equal(r->alt_name, name)) return r;
    }
    ProfilDataRecord* r = Find_ProfilData_Record(name);
    if (!r) return nullptr;
    if (s.last)
        s.last->next = r;
    else
        s.first = r;
    s.last = r;
    return r;
}

void Enable_Profile_Manager_Link()
{
    state().link_on = 1;
    Set_DWQB_Extended_Section();
}

int Shapmgr_IsAvailable()
{
    CatalogueState& s = state();
    // Answered before the cached value is touched, so a question asked while the link is off does
    // not fix the result for later.
    if (!s.link_on) return 0;
    if (s.shapmgr_available < 0) s.shapmgr_available = executable(env_path("EXEC", "\\Shapmgr.exe"));
    return s.shapmgr_available;
}

int Is_Section_Modeller_Present()
{
    CatalogueState& s = state();
    if (s.modeller_present < 0) s.modeller_present = executable(env_path("EXEC", "\\7W-Bvok\\Sektmodel.exe"));
    return s.modeller_present;
}

int Fill_Profile_Manager_Record(const char* name, ProfileManagerRecord* out)
{
    const ProfilDataRecord* r = ProfCat_Find(name);
    if (!r || !out) return 0;
    out->type_letter = (char)r->type_letter;
    // The host record leaves out catalogue value 9: places 0 to 8 agree, and from there on each
    // takes its right-hand neighbour, 9 from 10 up to 26 from 27.
    for (int k = 0; k <= 8; ++k) out->values[k] = r->values[k];
    for (int k = 9; k <= 25; ++k) out->values[k] = r->values[k + 1];
    out->values[26] = r->values[27];
    // An alternative name longer than the record's 18 characters is cut.
    const char* text = r->alt_name ? r->alt_name : "neues Profil   ";
    std::strncpy(out->name, text, sizeof out->name - 1);
    out->name[sizeof out->name - 1] = '\0';
    return 1;
}

// Returns the one shared host record, which the next successful call overwrites; callers that need
// two profiles must copy the first.
ProfileManagerRecord* Get_Profile_Manager_Record(const char* name)
{
    if (!name) return nullptr;
    CatalogueState& s = state();
    ProfileManagerRecord& out = s.host_record;
    // With the link active the catalogue alone decides: a name it lacks gives null and PROFIL is
    // not searched.
    if (s.link_on && Shapmgr_IsAvailable() == 1)
        return Fill_Profile_Manager_Record(name, &out) ? &out : nullptr;

    char wanted[16];
    const char* trimmed = Trim_Blanks(name);
    int n = 0;
    for (; trimmed[n] && n < 15; ++n) wanted[n] = (char)std::toupper((unsigned char)trimmed[n]);
    wanted[n] = '\0';
    // With n = 0 the comparison below would accept the very first record.
    if (n == 0) return nullptr;
    FILE* f = Open_Profile_Data_File("\\PROFIL");
    if (!f) return nullptr;
    unsigned char rec[160];
    bool found = false;
    long number = 0;  // of the record read, from 1
    while (KBZ_STDIO_FCT->fread(rec, 1, sizeof rec, f) == sizeof rec) {
        ++number;
        int k = 0;
        while (k < n && std::toupper(rec[k]) == (unsigned char)wanted[k]) ++k;
        if (k == n) {
            found = true;
            break;
        }
    }
    KBZ_STDIO_FCT->fclose(f);
    if (!found) return nullptr;
    // Collected in a local array first, so that a damaged record leaves the shared host record as
    // it was.
    float values[27];
    for (int k = 0; k < 27; ++k) {
        // Within the 160 bytes the values fill 16 to 123, behind the name; the type letter is the
        // last byte, 159.
        values[k] = Get_Float_LE(rec + 16 + 4 * k);
        // A damaged record (a value that is no number) is no profile.
        if (!std::isfinite(values[k])) {
            PrintMessage("Lesefehler: PROFIL, Datensatz %ld (%s): Wert %d ist keine Zahl.", number, wanted, k + 1);
            return nullptr;
        }
    }
    std::memcpy(out.name, Pad_String(wanted, 15), 15);
    out.name[15] = '\0';
    out.type_letter = (char)rec[156 + 3];
    std::memcpy(out.values, values, sizeof values);
    return &out;
}

void Set_Profile_Manager_Default(const char* name)
{
    CatalogueState& s = state();
    std::free(s.default_name);
    // The copy has each blank replaced by '~', so "HE 200 A" is passed to the manager as
    // "HE~200~A". Null removes the default.
    s.default_name = name ? copy_text(name, (int)std::strlen(name)) : nullptr;
    if (s.default_name)
        for (char* p = s.default_name; *p; ++p)
            if (*p == ' ') *p = '~';
}

void Set_Profile_Manager_Filter(const char* text)
{
    CatalogueState& s = state();
    std::free(s.filter);
    s.filter = text ? copy_text(text, (int)std::strlen(text)) : nullptr;
}

// Returns the chosen name from the state's answer buffer, valid until the next answer, or null
// when there is none. With transfer 0 the older program is merely started and null is returned.
// Otherwise the call blocks until the manager's window has closed.
const char* Run_Profile_Manager(int transfer)
{
    CatalogueState& s = state();
    const char* exec = KBZGetEnv("EXEC");
    if (!exec) return nullptr;
    const bool manager = s.link_on && Shapmgr_IsAvailable() == 1;
    const char* title = manager ? "KBZ - Profilmanager 2.0" : "KBZ - Profilmanager";
    const int title_len = (int)std::strlen(title);
    // The window title is the only sign that the manager is running, here as well as in the two
    // wait loops below, so it must match the program that is started.
    if (FindKBZWindow(title, title_len)) {
        Init_Message();
        Fill_Message("Der Profilmanager ist bereits aktiv.");
        Fill_Message("Bitte schließen Sie das Fenster");
        Fill_Message("und versuchen es erneut.");
        Draw_Message();
        return nullptr;
    }
    const std::string old_program = std::string(exec) + kOldProfileProgram;
    if (!transfer) {
        const char* argv[] = {old_program.c_str(), nullptr};
        KBZSpawnv(1, old_program.c_str(), argv);
        return nullptr;
    }
    const std::string program = manager ? std::string(exec) + "\\Shapmgr" : old_program;
    // Declared outside the branches because argv keeps pointers into both strings until the
    // program is started.
    std::string def, filter;
    // Room for the program, TRANSFER, DEFAULT=, FILTER= and the closing null; a further argument
    // needs a larger array.
    const char* argv[5];
    int argc = 0;
    argv[argc++] = program.c_str();
    argv[argc++] = "TRANSFER";
    if (manager && s.default_name) {
        def = std::string("DEFAULT=") + s.default_name;
        argv[argc++] = def.c_str();
    }
    if (manager && s.filter) {
        filter = std::string("FILTER=") + s.filter;
        argv[argc++] = filter.c_str();
    }
    argv[argc] = nullptr;
    KBZSpawnv(1, program.c_str(), argv);

    // Wait box while the profile manager is open.
    const int e = NPIXEL_X / 2, f = NPIXEL_Y / 2;
    // The saved area reaches 10 pixels beyond the box on the right and at the bottom.
    Save_Screen_Rectangle(e - 120, f - 45, e + 130, f + 55);
    Draw_Prop_Sheet_Box(e - 120, f - 45, e + 120, f + 45);
    pxFgc(Nearest_Color_Index(192, 192, 192));
    pxRect(e - 118, f - 43, e + 118, f + 43);
    pxFgc(BLACK_CI);
    Pop_RFont(4096);
    pxText(e - 25, f - 5, "Warte auf Antwort", 17);
    pxText(e - 25, f + 13, "des Profilmanagers", 18);
    Push_RFont();
    // Allows the window about 3 seconds, 30 times 100 ms, to appear. If it does not, the next loop
    // ends at once and the answer file is still looked for.
    for (int i = 0; i < 30 && !FindKBZWindow(title, title_len); ++i) KBZSleep(100);
    // Steps through 18 pictures lying side by side at 63 pixels each, so the offset runs from 0 to
    // 1071 and starts over, about once a second.
    for (int i = 0; FindKBZWindow(title, title_len); i = (i + 1) % 18) {
        pxDrawPartialTransparentDIB("Anima1.bmp", 63 * i, 0, 63 * i + 62, 62, e - 100, f - 30, e - 38, f + 32,
                                    201, -1, -1, -1, -1);
        pxFlsh();
        KBZSleep(60);
    }
    Restore_Screen_Rectangle();

    const std::string answer_path = env_path("TEMP", "\\PROFIL");
    if (answer_path.empty()) return nullptr;
    FILE* af = plat_fopen(answer_path.c_str(), "r");
    if (!af) return nullptr;
    char line[102];
    // Reads at most 100 characters, just what the answer buffer holds beside its terminator.
    const bool got = KBZ_STDIO_FCT->fgets(line, sizeof line - 1, af) != nullptr;
    KBZ_STDIO_FCT->fclose(af);
    // Removed even when nothing could be read, so that the next run does not take this answer for
    // its own.
    plat_remove(answer_path.c_str());
    if (!got) return nullptr;
    // Only a line end is cut: a last line without one keeps its last letter.
    size_t n = std::strlen(line);
    while (n > 0 && (line[n - 1] == '\n' || line[n - 1] == '\r')) line[--n] = '\0';
    std::strncpy(s.answer, Trim_Blanks(line), sizeof s.answer - 1);
    s.answer[sizeof s.answer - 1] = '\0';
    // A blank line counts as no choice.
    return s.answer[0] ? s.answer : nullptr;
}

// Returns the state to its starting values apart from the host record and the last answer.
// Pointers obtained from ProfCat_Find are invalid afterwards.
void Reset_Profile_Catalogue()
{
    CatalogueState& s = state();
    while (s.first) {
        // Fetched before the record is deleted, since its link goes with it.
        ProfilDataRecord* next = s.first->next;
        Free_ProfilData_Record(s.first);
        s.first = next;
    }
    s.last = nullptr;
    std::free(s.default_name);
    std::free(s.filter);
    s.default_name = s.filter = nullptr;
    s.link_on = 0;
    // Back to not yet asked, so the next question looks at the environment and the program files
    // again.
    s.shapmgr_available = -1;
    s.modeller_present = -1;
}
