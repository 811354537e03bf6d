// EC1 wind and snow tables: definitions, values by annex name, variant
// selection, the user values file, comparison, copy and release.
#include "nad/wusl.h"

#include <cmath>
#include <cstring>

#include "base/memhelp.h"
#include "nad/nadio.h"
#include "nad/nadrecord.h"
#include "nad/nadstate.h"
#include "platform/plat_os.h"
#include "platform/zudizarada.h"

namespace {

const char kUnit[] = "wusl";
const char kCopiedLabel[] = "benutzerdefiniert, editierbar";
// Size of each path buffer in this file. env_path writes up to this many characters, so a buffer
// handed to it must not be smaller.
const int kPathMax = 600;
// Largest table the definitions may ask for (values per table).
const int kMaxValues = 1000000;

bool trace_on()
{
    return Nad_State().trace != 0;
}

// Path of a file under the directory of an environment variable; false when
// the variable is unset or the path does not fit.
bool env_path(const char* variable, const char* file, char* path)
{
    // DATA is resolved by the store's own folder function, other variables directly from the
    // environment.
    const char* dir = std::strcmp(variable, "DATA") == 0 ? Nad_Data_Folder() : KBZGetEnv(variable);
    if (!dir) return false;
    // snprintf returns the length the whole path needs, even when it cuts it. A path of 599
    // characters fits with its end mark; 600 is refused rather than opened in shortened form.
    int len = std::snprintf(path, kPathMax, "%s\\%s", dir, file);
    return len > 0 && len < kPathMax;
}

// Takes the pointer by reference and clears it, so a released text cannot be used or released
// again through the same field.
void free_text(char*& text)
{
    Mem_Free(kUnit, __LINE__, "WUSL text", text);
    text = nullptr;
}

// Releases the texts and values before the table that holds their pointers, then empties the
// caller's slot. An empty slot is accepted.
void free_table(WUSLTable*& t)
{
    if (!t) return;
    free_text(t->title);
    free_text(t->subtitle);
    free_text(t->values_label);
    free_text(t->name);
    Mem_Free(kUnit, __LINE__, "WUSL values", t->values);
    Mem_Free(kUnit, __LINE__, "WUSL table", t);
    t = nullptr;
}

// Replaces an owned text by a copy of text; false when out of memory.
bool set_text(char*& dst, const char* text)
{
    // The copy is made before the old text goes, so a failed allocation leaves the old text in
    // place.
    char* copy = Mem_Strdup(kUnit, __LINE__, "WUSL text", text);
    if (!copy) return false;
    free_text(dst);
    dst = copy;
    return true;
}

// Cannot overflow for tables built here, since read_definition limits the product to kMaxValues.
int value_count(const WUSLTable* t)
{
    return t->columns * t->rows;
}

// The test for "this table counts": defined, marked present and with space for values. Writing,
// comparing and copying all go by it.
bool has_values(const WUSLTable* t)
{
    return t && t->present && t->values;
}

// The rest of one table definition behind its "#TAB" line; false when a
// line or number is missing or the size is out of range.
bool read_definition(FILE* f, WUSLTable* t)
{
    char line[199];
    if (!Nad_Read_Line(f, line, sizeof line) || !set_text(t->title, line)) return false;
    if (!Nad_Read_Line(f, line, sizeof line) || !set_text(t->subtitle, line)) return false;
    NadValueReader r(f);
    for (int32_t& v : t->layout)
        if (!r.integer(v)) return false;
    if (!(r.integer(t->columns) && r.integer(t->rows) && r.word(line, sizeof line))) return false;
    if (!set_text(t->name, line)) return false;
    // Dividing avoids an overflow of columns * rows: with 1000 rows, 1000 columns pass and 1001 do
    // not. The check for rows below 1 must come first, or the division could be by zero.
    if (t->columns < 1 || t->rows < 1 || t->columns > kMaxValues / t->rows) return false;
    // The file gives the fifth and sixth number as absolute; they are kept relative to the first
    // two. 10 20 30 40 50 60 becomes 10 20 30 40 40 40.
    t->layout[4] -= t->layout[0];
    t->layout[5] -= t->layout[1];
    t->values = static_cast<double*>(
        Mem_Calloc(kUnit, __LINE__, "WUSL values", value_count(t), sizeof(double)));
    return t->values != nullptr;
}

// Values of table t behind its "~TAB" line: the label line, then the values;
// false when a value could not be read (what was read stays).
bool read_table_values(FILE* f, WUSLTable* t)
{
    char line[299];
    Nad_Read_Line(f, line, sizeof line);
    if (!set_text(t->values_label, line)) return false;
    NadValueReader r(f);
    bool ok = r.reals(t->values, value_count(t));
    // Set even after a failed read, so a partly read table counts as filled. With "7 8 x" the
    // first two values are new and the others keep what they held.
    t->present = 1;
    return ok;
}

// The settings behind a "~TAB99" line: the count, one further number, then
// at most ten settings.
bool read_settings(FILE* f, WUSLTables* b)
{
    NadValueReader r(f);
    // The second number is read only to get past it. A count of 0 or below reads no settings and
    // is no error.
    int32_t count = 0, further = 0;
    if (!(r.integer(count) && r.integer(further))) return false;
    if (count > WUSL_SETTINGS) count = WUSL_SETTINGS;
    for (int i = 0; i < count; ++i)
        if (!r.integer(b->settings[i])) return false;
    return true;
}

}  // namespace

// Returns how many definitions were read, 0 also when the file cannot be opened. Must run before
// values are read, because values for an undefined table are skipped.
int Load_WUSL_Table_Definitions(WUSLTables* b)
{
    if (!b) return 0;
    char path[kPathMax];
    if (!env_path("DATA", "NAD\\WUSL-Tabs.def", path)) return 0;
    FILE* f = plat_fopen_text(path);
    if (!f) return 0;
    // Only once the file is open, so a missing file does not cost the tables already loaded. The
    // settings are cleared too; variant and data stay as they are.
    Free_WUSL_Tables(b);
    std::memset(b->settings, 0, sizeof b->settings);
    int count = 0;
    char line[199];
    while (Nad_Read_Line(f, line, sizeof line)) {
        int n = 0;
        if (std::strncmp(line, "#TAB", 4) != 0 || std::sscanf(line + 4, "%d", &n) != 1) continue;
        // The lines of a table out of range need no special handling: they do not start with
        // "#TAB" and the loop passes over them.
        if (n < 1 || n > WUSL_TABLES) continue;
        WUSLTable*& slot = b->tables[n - 1];
        // A number defined twice replaces the earlier table, though both are counted.
        free_table(slot);
        slot = static_cast<WUSLTable*>(Mem_Calloc(kUnit, __LINE__, "WUSL table", 1, sizeof(WUSLTable)));
        if (!slot) break;
        if (!read_definition(f, slot)) {
            // An incomplete definition leaves no half table behind.
            free_table(slot);
            // Loading ends here instead of looking for the next "#TAB"; the tables read before it
            // stay.
            break;
        }
        ++count;
    }
    std::fclose(f);
    return count;
}

// Reads the sections of one annex up to the next "#NAD" line. Returns 1 when that line was reached
// and so already consumed, which the caller must remember; 0 at the end of the file or after an
// unreadable value.
int Read_WUSL_Table_Values(FILE* f, WUSLTables* b)
{
    if (!f || !b) return 0;
    const bool trace = trace_on();
    if (trace) std::printf(" EC1: reading ... ");
    int ended_on_nad = 0;
    char line[299];
    while (Nad_Read_Line(f, line, sizeof line)) {
        if (std::strncmp(line, "#NAD", 4) == 0) {
            ended_on_nad = 1;
            break;
        }
        bool ok = true;
        if (std::strncmp(line, "~DATA", 5) == 0) {
            NadValueReader r(f);
            int32_t first = 0;
            // Stops at the first missing number: "1 7" sets data[0] to 7 and leaves data[1] alone.
            // The leading number is not kept.
            ok = r.integer(first) && r.integer(b->data[0]) && r.integer(b->data[1]);
        } else if (std::strncmp(line, "~TAB", 4) == 0) {
            int n = 0;
            if (std::sscanf(line + 4, "%d", &n) != 1) continue;
            if (n == 99) {
                ok = read_settings(f, b);
                if (trace) std::printf("99");
            } else if (n >= 1 && n <= WUSL_TABLES && b->tables[n - 1]) {
                ok = read_table_values(f, b->tables[n - 1]);
                if (trace) std::printf("%d.", n);
            }
        }
        if (!ok) break;  // an unreadable value ends the annex block
    }
    if (trace) std::printf("\n");
    return ended_on_nad;
}

// Goes through the whole file and reads every block with this name, later ones on top of earlier
// ones. Values that no block mentions keep their old content, and an unknown name changes nothing.
void Read_WUSL_Values(const char* path, const char* name, WUSLTables* b)
{
    if (!path || !name || !b) return;
    FILE* f = plat_fopen_text(path);
    if (!f) return;
    if (trace_on()) std::printf(" EC1: searching %s\n", path);
    char line[300];
    bool at_block = false;  // the "#NAD" line of the next block has been read
    for (;;) {
        if (!at_block) {
            if (!Nad_Read_Line(f, line, sizeof line)) break;
            if (std::strncmp(line, "#NAD", 4) != 0) continue;
        }
        at_block = false;
        if (!Nad_Read_Line(f, line, sizeof line)) break;
        // A "#NAD" where the name should stand starts a new block itself, so the following line is
        // tried as the name.
        if (std::strncmp(line, "#NAD", 4) == 0) {
            at_block = true;
            continue;
        }
        // The whole name line: "Deutschland" is not "Deutschland 2".
        if (std::strcmp(line, name) != 0) continue;
        NadValueReader r(f);
        if (!r.integer(b->variant)) continue;
        // The "#NAD" of the next block may already be consumed. Without carrying that over, the
        // second of two adjoining "Deutschland 2" blocks, with tables 8 and 9, would be missed.
        at_block = Read_WUSL_Table_Values(f, b) == 1;
    }
    std::fclose(f);
}

void Load_WUSL_Standard_Values(WUSLTables* b)
{
    if (!b) return;
    // Set before the file is tried, so they hold when it or the standard block is missing.
    b->data[0] = 2;
    b->data[1] = 2;
    char path[kPathMax];
    if (env_path("DATA", "NAD\\WUSL-Tabs.val", path)) Read_WUSL_Values(path, "EC-Standardparameter", b);
}

// Adds the annex's own values to what b already holds, so the standard values have to be loaded
// first. User annexes come from VDAT, the supplied ones from DATA.
void Load_WUSL_Values_For_NAD(int user_flag, const char* name, WUSLTables* b)
{
    char path[kPathMax];
    bool ok = user_flag != 0 ? env_path("VDAT", "WUSL-NADs.def", path)
                             : env_path("DATA", "NAD\\WUSL-Tabs.val", path);
    if (ok) Read_WUSL_Values(path, name, b);
}

// Changes the tables of the active annex in place, including its variant, which here comes from
// the file and not from the mode flag.
void Load_WUSL_DIN1055_Values()
{
    char path[kPathMax];
    if (env_path("DATA", "NAD\\WUSL-Tabs.val", path))
        Read_WUSL_Values(path, "DIN 1055-(4+5)", Get_Active_NAD_EC1_Tables());
}

// Overrides the variant read from a file. Mode flag 0 gives variant 1 and drops table 8 (index 7);
// any other flag gives variant 2 and drops table 9 (index 8). The value space is kept, so the
// table can be filled again later.
void Select_WUSL_Variant(WUSLTables* b, int mode_flag)
{
    if (!b) return;
    b->variant = mode_flag ? 2 : 1;
    WUSLTable* dropped = b->tables[mode_flag ? 8 : 7];
    if (dropped) {
        free_text(dropped->values_label);
        dropped->present = 0;
    }
}

int Write_WUSL_Values(FILE* f, const WUSLTables* b)
{
    if (!f || !b) return 0;
    // The leading 1 is the number the reader skips.
    std::fprintf(f, "~DATA\n%d %d %d\n\n", 1, b->data[0], b->data[1]);
    for (int n = 1; n <= WUSL_TABLES; ++n) {
        const WUSLTable* t = b->tables[n - 1];
        if (!has_values(t)) continue;
        // The label line is written even when there is no label, because the reader always takes
        // the line behind "~TAB" as the label.
        std::fprintf(f, "~TAB%d\n%s\n", n, t->values_label ? t->values_label : "");
        for (int row = 0; row < t->rows; ++row) {
            for (int col = 0; col < t->columns; ++col)
                std::fprintf(f, " %6.3f", t->values[row * t->columns + col]);
            std::fputc('\n', f);
        }
        std::fputc('\n', f);
    }
    // The count and the 0 match the two numbers read_settings expects before the settings.
    std::fprintf(f, "~TAB99\n %d 0", WUSL_SETTINGS);
    for (int32_t s : b->settings) std::fprintf(f, " %d", s);
    std::fprintf(f, "\n\n");
    return std::ferror(f) ? 0 : 1;
}

// Writes the name and variant that Read_WUSL_Values looks for, then the sections. Without append
// the whole file is replaced, so when several annexes are saved only the first call may pass 0.
int Save_WUSL_Values_For_User_NAD(int append, const char* name, const WUSLTables* b)
{
    if (!b) return 0;
    char path[kPathMax];
    if (!env_path("VDAT", "WUSL-NADs.def", path)) return 0;
    FILE* f = plat_fopen(path, append ? "a" : "w");
    if (!f) return 0;
    std::fprintf(f, "#NAD\n%s\n%d\n\n", name ? name : "", b->variant);
    int ok = Write_WUSL_Values(f, b);
    if (!Nad_Stream_Ok(f)) ok = 0;
    // Closing writes out what is still buffered, so a full disk may show only here.
    if (std::fclose(f) != 0) ok = 0;
    return ok;
}

// Returns 0 for equal and 1 for different; two null blocks are equal. Variant, titles and labels
// are not looked at.
int Compare_WUSL_Tables(const WUSLTables* a, const WUSLTables* b)
{
    if (!a || !b) return a != b ? 1 : 0;
    for (int n = 0; n < WUSL_TABLES; ++n) {
        const WUSLTable* ta = a->tables[n];
        const WUSLTable* tb = b->tables[n];
        if (has_values(ta) != has_values(tb)) return 1;
        // Neither side has values, so the sizes of such tables do not matter.
        if (!has_values(ta)) continue;
        if (ta->columns != tb->columns || ta->rows != tb->rows) return 1;
        for (int i = 0; i < value_count(ta); ++i)
            if (std::fabs(ta->values[i] - tb->values[i]) > 1e-4) return 1;
    }
    if (std::memcmp(a->settings, b->settings, sizeof a->settings) != 0) return 1;
    return a->data[0] != b->data[0] || a->data[1] != b->data[1] ? 1 : 0;
}

// Copies values, settings and data numbers but not the variant. No tables are created: the
// destination needs its own definitions, and tables it lacks are left out.
void Copy_WUSL_Tables(WUSLTables* dst, const WUSLTables* src)
{
    if (!dst || !src || dst == src) return;
    for (int n = 0; n < WUSL_TABLES; ++n) {
        WUSLTable* td = dst->tables[n];
        const WUSLTable* ts = src->tables[n];
        if (!td || !ts || !td->values) continue;
        if (!has_values(ts)) {
            // Only the mark is cleared; that is enough for has_values to ignore the old numbers.
            td->present = 0;
            continue;
        }
        // The destination's size counts; a smaller source fills what it has.
        int count = value_count(td);
        // With room for 6 values and a source of 4, four are copied and the last two become 0. The
        // copy is by position, not by row and column.
        int from_source = count < value_count(ts) ? count : value_count(ts);
        std::memcpy(td->values, ts->values, sizeof(double) * from_source);
        std::memset(td->values + from_source, 0, sizeof(double) * (count - from_source));
        set_text(td->values_label, kCopiedLabel);
        td->present = 1;
    }
    std::memcpy(dst->settings, src->settings, sizeof dst->settings);
    dst->data[0] = src->data[0];
    dst->data[1] = src->data[1];
}

// Empties each slot but keeps settings, data and variant, and does not release b itself. Calling
// it again does no harm, as the slots are null by then.
void Free_WUSL_Tables(WUSLTables* b)
{
    if (!b) return;
    for (WUSLTable*& t : b->tables) free_table(t);
}
