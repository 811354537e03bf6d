// Direct-access record layer: the table of logical record files 1..99, the
// H-routines that map them to numbered record files, the opening of the work
// file and the error report HIOERR (see hio.h).
#include "analysis/hio.h"

#include "analysis/datnm1.h"
#include "analysis/fehle1.h"
#include "analysis/filehnd.h"
#include "analysis/mempool.h"
#include "analysis/recfile.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Maps logical file numbers to numbered-file slots and turns every failure into a report that ends
// the run. H1131 stores a slot in g_hio and H1146 clears it again; in between, the record routines
// look the slot up through slot_of. A transfer positions first, then moves the whole record, then
// reads or writes its tag by position. Checks hand their parameters to fail, which passes them to
// HIOERR; neither returns, so code after a check may rely on it. The name field in g_hio is shared
// scratch space, refilled by file_name before each use.
constexpr int NAME_FIELD = 84;

struct RecordFileTable {
    bool initialised;
    int16_t slot[HIO_FILES];   // numbered-file slot of files 1..99, -1 = closed
    int error_type;
    int32_t params[10];
    int nparams;
    char id[6];
    char name[NAME_FIELD];
    int32_t name_len;
};

// Zero initialisation leaves every slot at 0, which is not the closed mark. The slots mean
// something only once init_table has set them to -1.
RecordFileTable g_hio{};
int64_t g_memory_limit = -1;   // bytes of records held in memory per file; -1 = from the pool

// The records of a logical file live in memory up to half of the memory
// budget (ZODUZIR, the pool's budget); the other half stays for the work
// array's tables and matrix. Beyond it the data file spills to the disk.
int64_t memory_limit()
{
    // An explicit limit wins, including 0; any negative value selects the share of the pool
    // budget.
    if (g_memory_limit >= 0) return g_memory_limit;
    Pool_Init();
    int64_t budget = Pool_State().initial_budget;
    if (budget < 0 || budget > POOL_MAX_BUDGET) budget = POOL_MAX_BUDGET;
    return budget / 2;
}

// Must run before the slots are read directly. Repeated calls change nothing, so open files keep
// their entries.
void init_table()
{
    if (g_hio.initialised) return;
    g_hio.initialised = true;
    for (int16_t &s : g_hio.slot) s = -1;
    std::memset(g_hio.name, ' ', sizeof g_hio.name);
}

bool in_range(int32_t file)
{
    return file >= 1 && file <= HIO_FILES;
}

// Answers -1 for a closed file, for a number outside 1..99 and before the table is initialised, so
// callers need only one test for a negative slot.
int16_t slot_of(int32_t file)
{
    return g_hio.initialised && in_range(file) ? g_hio.slot[file - 1] : int16_t(-1);
}

// Saturates instead of wrapping, for word counts that are only printed: 1500000000 reals are
// 3000000000 words and are reported as 2147483647.
int32_t clamp32(int64_t v)
{
    return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : int32_t(v);
}

// The name of a logical file into the table's name field ("TAPE" without one).
void file_name(int32_t file)
{
    std::memset(g_hio.name, ' ', sizeof g_hio.name);
    // A length still negative after DATNM1 means that no name was supplied; this selects the
    // fallback.
    int32_t f = file, len = -1;
    DATNM1(f, g_hio.name, len, NAME_FIELD);
    if (len < 0) {
        std::memset(g_hio.name, ' ', sizeof g_hio.name);
        std::memcpy(g_hio.name, "TAPE", 4);
        len = 4;
    }
    g_hio.name_len = len > NAME_FIELD ? NAME_FIELD : len;
}

// Packs the parameters into the fixed array HIOERR expects; any beyond the tenth are dropped.
[[noreturn]] void fail(int type, std::initializer_list<int32_t> params, const char *id)
{
    int32_t p[10];
    int n = 0;
    for (int32_t v : params)
        if (n < 10) p[n++] = v;
    HIOERR(type, p, n, id);
}

// The line pair "#TX" / "Anzahl der Saetze:" with the record count (I8).
void report_count(int16_t slot)
{
    const int32_t count = DNRCNT(slot);
    char line[40];
    // These bounds are the numbers that fit into eight characters, sign included; anything wider
    // prints as asterisks so the line keeps its length.
    if (count >= -9999999 && count <= 99999999) std::snprintf(line, sizeof line, "Anzahl der Saetze:%8d", count);
    else std::snprintf(line, sizeof line, "Anzahl der Saetze:********");
    FEHTXT(line, int(std::strlen(line)));
}

// Positions at record n as H1135 does, with its error report.
int32_t position(int32_t file, int32_t n, const char *id)
{
    if (!in_range(file)) fail(31, {file, n}, id);
    const int16_t s = slot_of(file);
    if (s < 0) fail(12, {file, n}, id);
    // Record numbers start at 1 and numbered-file positions at 0, so record 1 is position 0. The
    // subtraction is done in 64 bits because n = INT32_MIN would overflow; that case fails below
    // without reaching DNSEEK.
    const int64_t target = int64_t(n) - 1;
    const int16_t origin = 0;
    const int32_t t = target < INT32_MIN ? INT32_MIN : int32_t(target);
    if (target < INT32_MIN || DNSEEK(s, t, origin) < 0) {
        report_count(s);
        fail(8, {file, n}, id);
    }
    return t;
}

} // namespace

const char *HIO_Message(int type)
{
    // Shared by all calls: a text built for an unlisted type lasts only until the next such call.
    static char buffer[16];
    switch (type) {
    case 1: return "END OF FILE.";
    case 2: return "Lesefehler.";
    case 3: return "Schreibfehler.";
    case 4: return "Datei kann nicht erzeugt werden.";
    case 5: return "Datei kann nicht geloescht werden.";
    case 6: return "Datei kann nicht eroeffnet werden.";
    case 7: return "Datei kann nicht geschlossen werden.";
    case 8: return "Datei kann nicht positioniert werden.";
    case 9: return "Datei existiert bereits.";
    case 10: return "Datei existiert nicht.";
    case 11: return "Datei ist bereits geoeffnet.";
    case 12: return "Datei ist nicht geoeffnet.";
    case 31: return "Unzulaessiger Parameter.";
    default: break;
    }
    // At most five digits keep the text at 13 characters plus the terminator, within the buffer.
    // Type 1134 gives "FEHLER=01134.".
    if (type <= 0 || type > 99999) return "Undefinierter Fehler.";
    std::snprintf(buffer, sizeof buffer, "FEHLER=%05d.", type);
    return buffer;
}

void HIOERR(int type, const int32_t *params, int nparams, const char *id6)
{
    // Needed even when no file was ever opened: without it the closing loop below would take the
    // zeroed slots for open files.
    init_table();
    g_hio.error_type = type;
    g_hio.nparams = nparams < 0 ? 0 : nparams > 10 ? 10 : nparams;
    for (int i = 0; i < g_hio.nparams; ++i) g_hio.params[i] = params[i];
    std::memset(g_hio.id, ' ', 6);
    if (id6) std::memcpy(g_hio.id, id6, std::strlen(id6) < 6 ? std::strlen(id6) : 6);

    // Routine id, " ---> " and the message, blank-padded to 78 characters.
    char line[78];
    std::memset(line, ' ', sizeof line);
    std::memcpy(line, g_hio.id, 6);
    std::memcpy(line + 6, " ---> ", 6);
    const char *msg = HIO_Message(type);
    const size_t ml = std::strlen(msg);
    // 12 characters are already used by the id and the arrow, which leaves 66 of the 78 for the
    // message.
    std::memcpy(line + 12, msg, ml < 66 ? ml : 66);
    FEHTXT(line, 78);
    if (g_hio.nparams > 0) FEHTXT_PARAM(g_hio.params, g_hio.nparams);

    // Close every numbered record file of the table; the entries stay.
    for (int f = 0; f < HIO_FILES; ++f)
        if (g_hio.slot[f] != -1) DNCLOS(g_hio.slot[f]);

    int code = 1000;
    FEHLE(code);
    std::exit(3);   // FEHLE does not come back from an error stop
}

void H1131(const int32_t &file, const int32_t &mode, const int32_t &mark)
{
    static const char *id = "H1131 ";
    init_table();
    if (!in_range(file)) fail(31, {file, mode, mark}, id);
    if (g_hio.slot[file - 1] != -1) fail(11, {file, mode, mark}, id);
    file_name(file);
    int m = mode;
    // Mode 2 is resolved to 1 or 0 by whether the file exists, so only these two remain valid from
    // here on.
    if (m == 2) m = DNEXST(g_hio.name, g_hio.name_len) ? 1 : 0;
    if (m != 0 && m != 1) fail(31, {file, mode, mark}, id);
    // Creating does not open the file; control goes on to the same existence test and open that
    // mode 1 uses.
    if (m == 0) {
        if (DNEXST(g_hio.name, g_hio.name_len)) fail(9, {file, mode, mark}, id);
        const int16_t ignored = 0;
        if (DNCREA(g_hio.name, ignored, g_hio.name_len) != 0) fail(4, {file, mode, mark}, id);
    }
    if (!DNEXST(g_hio.name, g_hio.name_len)) fail(10, {file, mode, mark}, id);
    const int16_t s = DNOPEN_Memory(g_hio.name, g_hio.name_len, memory_limit());
    if (s < 1) fail(6, {file, mode, mark}, id);
    // Entered only after a successful open, so an error report raised earlier in this routine
    // finds no slot to close for this file.
    g_hio.slot[file - 1] = s;
}

void WorkFile_Open(const int32_t &file)
{
    init_table();
    // A file that is already open or out of range skips the removal and is reported by H1131
    // below.
    if (in_range(file) && g_hio.slot[file - 1] == -1) {
        file_name(file);
        // The extensions must follow the name directly, so trailing blanks are cut off first.
        std::string n(g_hio.name, size_t(g_hio.name_len));
        while (!n.empty() && n.back() == ' ') n.pop_back();
        const std::string dat = n + ".DAT", dir = n + ".DIR";
        // One half of the pair is enough to trigger the clean-up; a lone .DIR file is deleted
        // without the probe, as there is no data file to be held.
        if (File_Access(dat.c_str()) || File_Access(dir.c_str())) {
            // Left behind by an earlier run: removed unless some process
            // still holds it (its handles hold the data file exclusively).
            bool in_use = false;
            if (File_Access(dat.c_str())) {
                const int h = Open_File_Handle(dat.c_str(), 0);
                in_use = h < 0;
                // The probe's own handle has to be released before the deletion.
                if (h >= 0) Close_File_Handle(h);
            }
            if (!in_use) {
                Delete_File(dat.c_str());
                Delete_File(dir.c_str());
            }
        }
    }
    // With the old pair gone, mode 2 creates a new one; if it was left in place, mode 2 tries to
    // open it.
    const int32_t mode = 2, mark = 0;
    H1131(file, mode, mark);
}

void H1146(const int32_t &file, const int32_t &mode)
{
    static const char *id = "H1146 ";
    if (!in_range(file)) fail(31, {file, mode}, id);
    const int16_t s = slot_of(file);
    if (s < 0) fail(12, {file, mode}, id);
    switch (mode) {
    case 0: {
        // DNTRUN cuts from the current position, so going to position 0 first empties the whole
        // file.
        const int32_t zero = 0;
        const int16_t origin = 0;
        if (DNSEEK(s, zero, origin) < 0) fail(8, {file, mode}, id);
        if (DNTRUN(s) < 0) fail(5, {file, mode}, id);
        break;
    }
    case 3:
        if (DNTRUN(s) < 0) fail(5, {file, mode}, id);
        break;
    case 1:
    case 2: {
        // A pair deleted right after needs no write of its held images.
        const int16_t rc = mode == 2 ? DNCLOS_Discard(s) : DNCLOS(s);
        // Cleared before the result is tested, so that HIOERR does not close the same slot a
        // second time.
        g_hio.slot[file - 1] = -1;
        if (rc != 0) fail(5, {file, mode}, id);
        if (mode == 2) {
            // The name field may hold the name of another file handled since this one was opened,
            // so it is built again.
            file_name(file);
            if (DNDEL(g_hio.name, g_hio.name_len) != 0) fail(5, {file, mode}, id);
        }
        break;
    }
    default: fail(31, {file, mode}, id);
    }
}

int32_t H1135(const int32_t &file, const int32_t &n)
{
    return position(file, n, "H1135 ");
}

int32_t H1132(const int32_t &file, const int32_t &n)
{
    static const char *id = "H1132 ";
    if (!in_range(file)) fail(31, {file, n}, id);
    const int16_t s = slot_of(file);
    if (s < 0) fail(12, {file, n}, id);
    // Origin 1 makes n relative to the current position, where position() uses origin 0 for
    // absolute ones; a negative n moves back.
    const int16_t origin = 1;
    const int32_t r = DNSEEK(s, n, origin);
    if (r < 0) fail(8, {file, n}, id);
    return r;
}

int32_t H1134(const int32_t &file)
{
    // A closed or out-of-range file passes slot -1 on, and a negative answer is reported as type
    // 1134. Five records give 6.
    const int32_t r = DNRCNT(slot_of(file));
    if (r < 0) fail(1134, {file}, "H1134 ");
    return r + 1;
}

int32_t H1134P(const int32_t &file)
{
    const int32_t r = DNCREC(slot_of(file));
    if (r < 0) fail(1134, {file}, "H1134P");
    return r + 1;
}

int32_t H1135T(const int32_t &file, const int32_t &n)
{
    // Makes record n the current one, which is where DNTRUN starts to cut.
    position(file, n, "H1135T");
    const int32_t r = DNTRUN(slot_of(file));
    if (r < 0) fail(31, {file, n}, "H1135T");
    return r;
}

namespace {

// Whole-record transfers of count words of wsize bytes (8-byte reals or
// 4-byte integers); the reports give the count in 4-byte words.
void read_record(const int32_t &file, const int32_t &n, const int32_t &mark, void *buf, const int32_t &count,
                 int wsize, int32_t &tag)
{
    static const char *id = "H1124H";
    const int32_t words = clamp32(int64_t(wsize / 4) * count);
    // Runs before the other checks, so a bad file number or a closed file is reported under H1135,
    // and a negative count under this routine's id.
    const int32_t pos = position(file, n, "H1135 ");
    if (!in_range(file) || count < 0) fail(31, {file, n, mark, words}, id);
    const int16_t s = slot_of(file);
    if (s < 0) fail(12, {file, n, mark, words}, id);
    const int64_t bytes = int64_t(wsize) * count;
    // The byte count must fit 32 bits: 268435455 reals are the most, one more gives 2147483648
    // bytes.
    if (bytes > INT32_MAX) fail(2, {file, n, mark, words}, id);
    const int32_t want = int32_t(bytes);
    // A record shorter than requested counts as a read error; there are no partial reads.
    if (DNREAD(s, buf, want) != want) fail(2, {file, n, mark, words}, id);
    int32_t t = 0;
    if (DNGTAG(s, pos, t) != 0) fail(2, {file, n, mark, words}, id);
    tag = t;
}

void write_record(const int32_t &file, const int32_t &n, const int32_t &mark, const void *buf,
                  const int32_t &count, int wsize, const int32_t &tag)
{
    static const char *id = "H1125H";
    const int32_t words = clamp32(int64_t(wsize / 4) * count);
    const int32_t pos = position(file, n, "H1135 ");
    // The last parameter is the file size in the later reports; -1 stands in while there is no
    // slot to ask.
    if (!in_range(file) || count < 0) fail(31, {file, n, mark, words, tag, -1}, id);
    const int16_t s = slot_of(file);
    if (s < 0) fail(12, {file, n, mark, words, tag, -1}, id);
    const int64_t bytes = int64_t(wsize) * count;
    // Beyond what a numbered file can hold: refused before anything is written.
    if (bytes > INT32_MAX) fail(3, {file, n, mark, words, tag, DNSIZE(s)}, id);
    const int32_t want = int32_t(bytes);
    if (DNWRIT(s, buf, want) != want) fail(3, {file, n, mark, words, tag, DNSIZE(s)}, id);
    // The tag follows the data and is addressed by the position saved above, not by the current
    // one.
    if (DNSTAG(s, pos, tag) != 0) fail(3, {file, n, mark, words, tag, DNSIZE(s)}, id);
}

} // namespace

void H1124H(const int32_t &file, const int32_t &n, const int32_t &mark, double *buf,
            const int32_t &count, int32_t &tag)
{
    read_record(file, n, mark, buf, count, 8, tag);
}

void H1125H(const int32_t &file, const int32_t &n, const int32_t &mark, const double *buf,
            const int32_t &count, const int32_t &tag)
{
    write_record(file, n, mark, buf, count, 8, tag);
}

void H1124H(const int32_t &file, const int32_t &n, const int32_t &mark, int32_t *buf,
            const int32_t &count, int32_t &tag)
{
    // The element size of 4 makes the reported word count equal to count; for 8-byte reals it is
    // twice that.
    read_record(file, n, mark, buf, count, 4, tag);
}

void H1125H(const int32_t &file, const int32_t &n, const int32_t &mark, const int32_t *buf,
            const int32_t &count, const int32_t &tag)
{
    write_record(file, n, mark, buf, count, 4, tag);
}

double *H1124M(const int32_t &file, const int32_t &n, const int32_t &count)
{
    const int16_t s = slot_of(file);
    // Each doubtful argument gives null instead of a report, so the caller can fall back to a
    // copying transfer. The upper bound on count keeps 8 * count within 32 bits.
    if (s < 0 || n < 1 || count < 0 || count > INT32_MAX / 8) return nullptr;
    const int32_t record = n - 1, bytes = 8 * count;
    return static_cast<double *>(DNPTR(s, record, bytes));
}

int32_t H1135R(const int32_t &file)
{
    const int32_t one = 1;
    return H1135(file, one);
}

int16_t HIO_Slot(int32_t file)
{
    return slot_of(file);
}

void HIO_Set_Memory_Limit(int64_t bytes)
{
    g_memory_limit = bytes;
}

void HIO_Reset()
{
    if (g_hio.initialised)
        for (int16_t s : g_hio.slot)
            if (s != -1) DNCLOS(s);
    // Also clears the initialised flag, so the next H1131 or HIOERR sets the slots to -1 again.
    // The files must be closed before this, since their slot numbers are lost here.
    g_hio = RecordFileTable{};
    g_memory_limit = -1;
}
