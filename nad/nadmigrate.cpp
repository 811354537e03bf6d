// Older annex list: the one-time conversion into single annex files and the
// load-factor records with the project's own annex.
#include "nad/nadmigrate.h"

#include <cmath>
#include <cstring>
#include <sys/stat.h>

#include "base/memhelp.h"
#include "base/streamio.h"
#include "base/textutil.h"
#include "nad/nadec0.h"
#include "nad/nadfile.h"
#include "nad/nadio.h"
#include "nad/nadrecord.h"
#include "nad/nadstate.h"
#include "platform/plat_os.h"
#include "platform/zudizarada.h"

namespace {

const char kUnit[] = "nadmigrate";
const char kMessage[] = "Safeguard_Proper_Version: ERROR %d\n";
const int kPathMax = 600;

// Message numbers: VDAT unset, folder not created, folder missing after its
// creation, an annex file not written, the scratch folder not renamed.
enum { kNoVdat = 1, kNotCreated = 2, kStillMissing = 3, kNotWritten = 4, kNotRenamed = 5 };

void message(int number)
{
    std::printf(kMessage, number);
    std::fflush(stdout);
}

// Answers false for a result that would not fit instead of handing back a cut path: snprintf
// returns the length the full text needs, so 599 characters pass and 600 fail, the terminator
// taking the last byte. Formats without a second placeholder ignore n.
bool make_path(char* path, const char* format, const char* dir, int n = 0)
{
    int len = std::snprintf(path, kPathMax, format, dir, n);
    return len > 0 && len < kPathMax;
}

// False for a path that cannot be queried as well as for one that is not a folder.
bool is_folder(const char* path)
{
    struct stat st;
    return plat_stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

// Removes the files of a folder and the folder; a path that is no folder is
// left alone.
void remove_folder(const char* folder)
{
    if (!is_folder(folder)) return;
    char pattern[kPathMax];
    if (!make_path(pattern, "%s\\*.*", folder)) return;
    DOSFindRecord rec;
    DOSFindHandle h = DOSFindFirstFile(pattern, &rec);
    if (h) {
        do {
            char file[kPathMax];
            int len = std::snprintf(file, kPathMax, "%s\\%s", folder, rec.name);
            // A name too long for the buffer is passed over, since the cut path would name a
            // different file.
            if (len > 0 && len < kPathMax) plat_remove(file);
        } while (DOSFindNext(h, &rec));
        DOSFindClose(h);
    }
    plat_remove(folder);
}

// Creates a folder as the conversion reports it; false after the message.
bool create_folder(const char* folder)
{
    if (plat_mkdir(folder) != 0) {
        message(kNotCreated);
        return false;
    }
    if (!is_folder(folder)) {
        message(kStillMissing);
        return false;
    }
    return true;
}

// The "#NAD" records of the list, each read into the scratch record and
// written as folder\k.NAD; false as soon as one cannot be written.
bool convert_records(FILE* list, const char* folder)
{
    // The one scratch record serves every list entry, so it is reset for each; otherwise values
    // that an entry lacks would be carried over from the entry before it.
    NADRecord& r = Nad_State().scratch;
    char line[300];
    int k = 1;
    while (Nad_Read_Line(list, line, sizeof line)) {
        if (std::strncmp(line, "#NAD", 4) != 0) continue;
        Reset_NAD_Record(&r);
        int32_t id = 0;
        // The id stays 0 when the field is no whole number. A failed read ends with this temporary
        // reader and does not stop the loop.
        NadValueReader(list).integer(id);
        char name[100];
        File_Read_Delimited(list, name, sizeof name, NAME_OPEN_BYTE, NAME_CLOSE_BYTE);
        Read_NAD_EC2(list, &r.ec2);
        Read_NAD_EC3(list, &r.ec3, 0);
        Read_NAD_EC5(list, &r.ec5, 0);
        Read_NAD_EC0(list, &r.ec0, 0);
        r.id = id;
        Nad_Copy_Text(r.name, sizeof r.name, name);  // longer names keep 27 characters
        r.mode_flag = 0;
        char path[kPathMax];
        // File names count the records written (1.NAD, 2.NAD and so on) and do not use the id, so
        // two records with the same id get separate files.
        if (!make_path(path, "%s\\%d.NAD", folder, k)) return false;
        FILE* f = plat_fopen(path, "w");
        if (!f) return false;
        int ok = Write_NAD_File(f, &r);
        // Buffered output may fail only when it is flushed at closing, so the result of fclose
        // counts as much as that of the write; the file is closed in either case.
        if (std::fclose(f) != 0) ok = 0;
        if (!ok) return false;
        ++k;
    }
    // Also reached when the list holds no record, which then gives an empty folder.
    return true;
}

// ---- Load-factor records ---------------------------------------------------------

LoadFactorList& lf_list()
{
    return Nad_State().load_factors;
}

void default_load_factors(double* v)
{
    NAD_EC0 ec0;
    Init_NAD_EC0(&ec0);
    std::memcpy(v, ec0.building_gamma, sizeof ec0.building_gamma);
    // The psi values follow the 56 partial factors, three to an action: psi1 (j = 1) of action 2
    // lands at 56 + 3 * 2 + 1 = 63.
    double* psi = v + NAD_EC0_SITUATIONS * NAD_EC0_BUILDING_KINDS * 2;
    for (int a = 0; a < NAD_EC0_BUILDING_ACTIONS; ++a)
        for (int j = 0; j < 3; ++j) psi[3 * a + j] = ec0.building_psi[a][j];
}

// Leaves the list links alone, so it can run on a record that is already appended.
void init_record(LoadFactorRecord* r, int32_t id, int32_t user_flag, const char* name)
{
    r->id = id;
    r->user_flag = user_flag;
    Nad_Copy_Text(r->name, sizeof r->name, name);
    Init_NAD_EC2(&r->ec2);
    Init_NAD_EC3(&r->ec3);
    Init_NAD_EC5(&r->ec5);
    default_load_factors(r->load_factors);
}

// The record comes zeroed apart from its links and is already current, so the caller has to fill
// it. When memory runs out the list is unchanged.
LoadFactorRecord* append_record()
{
    auto* r = static_cast<LoadFactorRecord*>(
        Mem_Calloc(kUnit, __LINE__, "load-factor record", 1, sizeof(LoadFactorRecord)));
    if (!r) return nullptr;
    LoadFactorList& l = lf_list();
    r->previous = l.tail;
    if (l.tail)
        l.tail->next = r;
    else
        l.head = r;
    l.tail = r;
    ++l.count;
    l.current = r;
    return r;
}

void unlink_record(LoadFactorRecord* r)
{
    LoadFactorList& l = lf_list();
    if (r->previous)
        r->previous->next = r->next;
    else
        l.head = r->next;
    if (r->next)
        r->next->previous = r->previous;
    else
        l.tail = r->previous;
    --l.count;
    // The current pointer must leave the record before it is freed; it falls back to the head, and
    // a caller wanting another record sets it afterwards.
    if (l.current == r) l.current = l.head;
    Mem_Free(kUnit, __LINE__, "load-factor record", r);
}

// Compares values only: id, user flag and name may differ. Load factors count as equal up to 1e-4,
// so 1.35 matches 1.35005 but not 1.36.
bool same_record(const LoadFactorRecord& a, const LoadFactorRecord& b)
{
    if (Compare_NAD_EC2(&a.ec2, &b.ec2) || Compare_NAD_EC3(&a.ec3, &b.ec3) ||
        Compare_NAD_EC5(&a.ec5, &b.ec5))
        return false;
    for (int i = 0; i < NAD_LOAD_FACTORS; ++i)
        if (std::fabs(a.load_factors[i] - b.load_factors[i]) > 1e-4) return false;
    return true;
}

void read_blocks(FILE* f, LoadFactorRecord* r)
{
    Read_NAD_EC2(f, &r->ec2);
    Read_NAD_EC3(f, &r->ec3, 0);
    Read_NAD_EC5(f, &r->ec5, 0);
    Read_Load_Factors(f, r);
}

}  // namespace

// ---- Conversion ------------------------------------------------------------------

void Safeguard_Proper_Version()
{
    const char* vdat = KBZGetEnv("VDAT");
    if (!vdat) {
        message(kNoVdat);
        return;
    }
    char nads[kPathMax], scratch[kPathMax], list_path[kPathMax];
    if (!make_path(nads, "%s\\NADS", vdat) || !make_path(scratch, "%s\\NADS.TMP", vdat) ||
        !make_path(list_path, "%s\\NADs-EC2.DEF", vdat))
        return;
    // An existing NADS marks the conversion as done, so later calls end here.
    if (plat_exists(nads)) return;
    FILE* list = plat_fopen_text(list_path);
    if (!list) {
        // Without an older list there is nothing to convert; the empty folder makes the next call
        // return at the check above.
        create_folder(nads);
        return;
    }
    // A scratch folder left by an interrupted conversion is cleared first.
    remove_folder(scratch);
    if (!create_folder(scratch)) {
        std::fclose(list);
        return;
    }
    bool written = convert_records(list, scratch);
    std::fclose(list);
    // The rename is the step that publishes the result: until it succeeds NADS does not exist, so
    // a partly written set is never taken for a finished conversion.
    if (written && plat_rename(scratch, nads) == 0) return;
    message(written ? kNotRenamed : kNotWritten);
    remove_folder(scratch);
}

// ---- Load-factor records ---------------------------------------------------------

LoadFactorRecord* New_Load_Factor_Record()
{
    LoadFactorRecord* r = append_record();
    if (r) init_record(r, 19, 1, "EC-Standardparameter");
    return r;
}

void Read_Load_Factors(FILE* f, LoadFactorRecord* r)
{
    if (!f || !r) return;
    // Reading the word moves the stream, so its position is kept for the way back; the stream must
    // therefore be seekable.
    long start = std::ftell(f);
    char word[32];
    NadValueReader words(f);
    if (!words.word(word, sizeof word) || std::strcmp(word, "Lastfaktoren") != 0) {
        std::fseek(f, start, SEEK_SET);
        return;
    }
    // The version stands on the line of the word; 1 when none does.
    char rest[300];
    Nad_Read_Line(f, rest, sizeof rest);
    int version = 1;
    std::sscanf(rest, "%d", &version);
    NadValueReader values(f);
    // A version of 0 or below holds the partial factors of the first situation only; the other
    // situations keep the values already in the record.
    const int gammas = (version > 0 ? NAD_EC0_SITUATIONS : 1) * NAD_EC0_BUILDING_KINDS * 2;
    if (!values.reals(r->load_factors, gammas)) return;
    // The psi offset does not depend on the version, so a short set of partial factors does not
    // shift the 92 - 56 = 36 combination factors.
    const int psi_at = NAD_EC0_SITUATIONS * NAD_EC0_BUILDING_KINDS * 2;
    values.reals(r->load_factors + psi_at, NAD_LOAD_FACTORS - psi_at);
}

LoadFactorRecord* Read_NADs_EC2_File()
{
    // Pointers to records of the earlier list are invalid from here on.
    Free_Load_Factor_List();
    LoadFactorList& l = lf_list();
    LoadFactorRecord* first = New_Load_Factor_Record();
    if (first) first->user_flag = 0;
    const char* vdat = KBZGetEnv("VDAT");
    char path[kPathMax];
    // With VDAT unset, a path too long or no file, the list consists of the built-in record alone.
    FILE* f = vdat && make_path(path, "%s\\NADs-EC2.DEF", vdat) ? plat_fopen_text(path) : nullptr;
    if (f) {
        char line[200];
        while (Nad_Read_Line(f, line, sizeof line)) {
            if (std::strncmp(line, "#NAD", 4) != 0) continue;
            // The record starts with the defaults, so an unreadable id stays 19.
            LoadFactorRecord* r = New_Load_Factor_Record();
            if (!r) break;
            NadValueReader(f).integer(r->id);
            char name[100];
            File_Read_Delimited(f, name, sizeof name, NAME_OPEN_BYTE, NAME_CLOSE_BYTE);
            Nad_Copy_Text(r->name, 26, name);
            read_blocks(f, r);
        }
        std::fclose(f);
    }
    // Every append made its record current, so the choice starts again from the head; of several
    // records with id 18 the first wins.
    l.current = l.head;
    for (LoadFactorRecord* r = l.head; r; r = r->next) {
        if (r->id == 18) {
            l.current = r;
            break;
        }
    }
    // Set even when no list file was found, so that the callers testing it do not build the list
    // again.
    l.loaded = 1;
    return l.current;
}

int Read_NAD_Load_Factor_Record(FILE* f)
{
    // Appending already makes the new record current, which is the result when no earlier record
    // matches.
    LoadFactorRecord* fresh = append_record();
    if (!fresh) return 1;
    init_record(fresh, 17, 2, "lokale Definitionen");
    read_blocks(f, fresh);
    // An earlier record that holds the same values stands for the project's
    // own; a record that differs in anything keeps the project's factors.
    LoadFactorList& l = lf_list();
    // Stops before the new record, which would otherwise match itself.
    for (LoadFactorRecord* r = l.head; r && r != fresh; r = r->next) {
        if (same_record(*r, *fresh)) {
            // Unlinking frees the record and may move the current pointer to the head, so the
            // match is made current afterwards. The loop must then end, as its condition compares
            // with the freed record.
            unlink_record(fresh);
            l.current = r;
            break;
        }
    }
    return 1;
}

int Read_Project_NAD_EC2(FILE* project)
{
    // The list comes first, so that the project's record has earlier ones to be compared with and
    // a current record exists even when 0 is returned.
    if (!lf_list().loaded) Read_NADs_EC2_File();
    if (!project || !Find_Key_in_File("ACTIV_NAD_EC2", project, nullptr)) return 0;
    return Read_NAD_Load_Factor_Record(project);
}

int Load_Project_NAD_EC2(FILE* project)
{
    return Read_Project_NAD_EC2(project);
}

const char* Get_Project_NAD_Name()
{
    if (!lf_list().loaded) Read_NADs_EC2_File();
    const LoadFactorRecord* r = lf_list().current;
    // The name lies inside the record, so the pointer holds only until that record is freed.
    return r ? r->name : "*** unbekannt ***";
}

const LoadFactorList* Get_Load_Factor_List()
{
    // Does not build the list: before the first load, or after a release, it is empty.
    return &lf_list();
}

void Free_Load_Factor_List()
{
    LoadFactorList& l = lf_list();
    LoadFactorRecord* r = l.head;
    while (r) {
        LoadFactorRecord* next = r->next;
        Mem_Free(kUnit, __LINE__, "load-factor record", r);
        r = next;
    }
    // Clears the loaded mark along with the pointers, so the next query by name or project builds
    // the list again.
    l = LoadFactorList{};
}
