// The active national annex: module state, the record reset, the annex list,
// activation, the getters with their first use, the annex name in project
// files, export, print dispatch and the forwarding entries.
#include "nad/nadrecord.h"

#include <string>
#include <vector>

#include <cstring>

#include "base/memhelp.h"
#include "base/streamio.h"
#include "base/textutil.h"
#include "nad/nadfile.h"
#include "nad/nadio.h"
#include "nad/nadmigrate.h"
#include "nad/nadregistry.h"
#include "nad/nadselect.h"
#include "nad/nadstate.h"
#include "platform/plat_os.h"
#include "platform/zudizarada.h"

namespace {

// Keeps the single active national annex and the list of annexes to choose from. Getters go
// through first_use, which picks and loads "Deutschland" when no name is set, so callers need no
// explicit start. Activate_NAD resolves the active name in the list, resets the record to
// recommended values, loads the file over it and notes the outcome for the query functions. The
// state is one shared object without locking, and the returned pointers lead straight into it.
// Project input and output, export and print dispatch build on that state.
const char kUnit[] = "nadrecord";
const char kDeutschland[] = "Deutschland";
const char kStandard[] = "EC-Standardparameter";

NADState g_state;
bool g_started = false;

// Zeroing also clears the switches, the trace flag and the print hooks. The id of -1 marks a
// record that was never filled, which loaded_record tests. Pointers are overwritten without being
// freed, so Reset_NAD_State has to release them first.
void start_state(NADState& s)
{
    std::memset(&s, 0, sizeof s);
    s.record.id = -1;
    s.record.user_flag = -1;
    s.record.mode_flag = -1;
    s.ec1_pending = 1;
    s.din1045_edition = 1;
}

void release_record(NADRecord& r)
{
    Free_WUSL_Tables(&r.ec1);
}

// Frees the names from position first onward and shortens the list; a list that is already shorter
// stays as it is. Read_NAD_List passes 2 to keep the built-in entries, Reset_NAD_State passes 0.
void clear_list_from(NADState& s, int first)
{
    for (int i = first; i < s.list_count; ++i) {
        Mem_Free(kUnit, __LINE__, "NAD list name", s.list[i].name);
        s.list[i].name = nullptr;
    }
    if (s.list_count > first) s.list_count = first;
}

// The list owns a copy of the name. False means a full list or failed memory, and in both cases
// the list is unchanged.
bool append_entry(NADState& s, const char* name, int32_t id, int32_t number)
{
    if (s.list_count >= NAD_LIST_MAX) return false;
    char* copy = Mem_Strdup(kUnit, __LINE__, "NAD list name", name);
    if (!copy) return false;
    s.list[s.list_count++] = {copy, id, number};
    return true;
}

void trace(const char* format, const char* text)
{
    if (g_state.trace) std::printf(format, text ? text : "");
}

// Steps of every getter's first use: the registry scan, and "Deutschland"
// made active and loaded when no name is active yet.
// The warnings of the active annex's file (see Get_Active_NAD_Load_Warning).
std::vector<std::string> g_active_warnings;

// The name is set before Activate_NAD runs, so a getter called during loading would not start a
// second activation.
void first_use()
{
    Scan_Application_Registry();
    NADState& s = Nad_State();
    if (!s.active_name) {
        Read_NAD_List();
        Set_Active_NAD_Name(kDeutschland);
        trace("\nSET: Preparing %s ...\n", s.active_name);
        Activate_NAD();
    }
}

// Covers the case where a name is already set but nothing has been loaded: an id below 0 makes it
// fill in the recommended values, so the section getters do not expose an unfilled record.
NADRecord& loaded_record()
{
    first_use();
    NADState& s = Nad_State();
    if (s.record.id < 0) Reset_NAD_Record(&s.record);
    return s.record;
}

}  // namespace

// Initializes on first access, so it does not matter which function touches the state first.
NADState& Nad_State()
{
    if (!g_started) {
        start_state(g_state);
        g_started = true;
    }
    return g_state;
}

// Releases what the state owns before start_state zeroes the pointers; the reverse order would
// leak it. Print hooks and edition switches are lost too and must be set again afterwards.
void Reset_NAD_State()
{
    g_active_warnings.clear();
    NADState& s = Nad_State();
    clear_list_from(s, 0);
    Mem_Free(kUnit, __LINE__, "NAD active name", s.active_name);
    release_record(s.record);
    release_record(s.scratch);
    release_record(s.deutschland);
    Free_Application_Registry(s.registry);
    Free_Load_Factor_List();
    start_state(s);
}

void Set_Active_NAD_Name(const char* name)
{
    NADState& s = Nad_State();
    // The copy is made before the old name is freed, because the argument may be the current
    // active name itself. Passing null clears the name, and the next getter then starts from
    // "Deutschland" again.
    char* copy = name ? Mem_Strdup(kUnit, __LINE__, "NAD active name", name) : nullptr;
    Mem_Free(kUnit, __LINE__, "NAD active name", s.active_name);
    s.active_name = copy;
}

void Set_NAD_Trace(int on) { Nad_State().trace = on; }
int Get_NAD_Trace() { return Nad_State().trace; }

// ---- Record and list -----------------------------------------------------------

void Reset_NAD_Record(NADRecord* r)
{
    if (!r) return;
    NADState& s = Nad_State();
    // The EC1 table definitions belong to the active record: a reset of the
    // private "Deutschland" or the scratch record must not use them up.
    if (r == &s.record && s.ec1_pending) {
        Load_WUSL_Table_Definitions(&r->ec1);
        s.ec1_pending = 0;
    }
    r->id = 19;
    r->user_flag = 0;
    r->mode_flag = 0;
    Nad_Copy_Text(r->name, sizeof r->name, "EC-Standard");
    Init_NAD_EC0(&r->ec0);
    Load_WUSL_Standard_Values(&r->ec1);
    Init_NAD_EC2(&r->ec2);
    Init_NAD_EC3(&r->ec3);
    Init_NAD_EC5(&r->ec5);
    Init_NAD_EC6(&r->ec6);
    Init_NAD_EC9(&r->ec9);
}

// Rebuilds the list from the two built-in entries and the files 1.NAD, 2.NAD and so on under
// VDAT\NADS. Activate_NAD relies on the fixed order, standard values at 0 and "Deutschland" at 1.
// Without VDAT it answers null, with the built-in entries already in place.
const char* Read_NAD_List()
{
    Safeguard_Proper_Version();
    NADState& s = Nad_State();
    if (s.list_count == 0) {
        append_entry(s, kStandard, 19, 0);
        append_entry(s, kDeutschland, 18, 0);
    } else {
        clear_list_from(s, 2);
    }
    const char* vdat = KBZGetEnv("VDAT");
    if (!vdat) return nullptr;
    for (int n = 1; s.list_count < NAD_LIST_MAX; ++n) {
        char path[600];
        int len = std::snprintf(path, sizeof path, "%s\\NADS\\%d.NAD", vdat, n);
        if (len <= 0 || len >= static_cast<int>(sizeof path)) break;
        FILE* f = plat_fopen_text(path);
        // The first number without a file ends the search: with 1.NAD, 2.NAD and 4.NAD present,
        // the fourth is not listed.
        if (!f) break;
        char line[200];
        Nad_Read_Line(f, line, sizeof line);  // the format line
        int32_t id = 0;
        NadValueReader(f).integer(id);
        char name[100];
        File_Read_Delimited(f, name, sizeof name, NAME_OPEN_BYTE, NAME_CLOSE_BYTE);
        std::fclose(f);
        if (!append_entry(s, name, id, n)) break;
    }
    if (!s.active_name) Set_Active_NAD_Name(kDeutschland);
    return s.active_name;
}

int NAD_List_Count()
{
    return Nad_State().list_count;
}

const NADListEntry* NAD_List_Entry(int index)
{
    NADState& s = Nad_State();
    return index >= 0 && index < s.list_count ? &s.list[index] : nullptr;
}

// Answers 1 when the annex file was loaded and 0 when the recommended values had to stand in. The
// list must have been read before, otherwise no name can be found in it.
int Activate_NAD()
{
    NADState& s = Nad_State();
    int found = -1;
    for (int i = 0; s.active_name && i < s.list_count; ++i) {
        // The first match wins, so a user file that calls itself "Deutschland" is hidden by the
        // built-in entry at position 1.
        if (std::strcmp(s.list[i].name, s.active_name) == 0) {
            found = i;
            break;
        }
    }
    int32_t n = 0;
    const char* file = kDeutschland;
    if (found >= 0) {
        s.active_id = s.list[found].id;
        n = s.list[found].number;
        if (n == 0 && found == 0) file = "Standard";
    } else {
        trace("Can't find %s, taking Deutschland instead\n", s.active_name);
        // From here on the fallback counts as the requested annex: asked_name below records
        // "Deutschland", not the name that was not found.
        Set_Active_NAD_Name(kDeutschland);
        s.active_id = s.list_count > 1 ? s.list[1].id : 18;
        n = s.list_count > 1 ? s.list[1].number : 0;
    }
    // The reset removes the values of the previously active annex before the new file is read.
    Reset_NAD_Record(&s.record);
    const int loaded = Load_NAD_File(n, file, &s.record);
    // The loader's results are copied into the state, and the query functions answer from these
    // copies instead of asking the loader again.
    Nad_Copy_Text(s.load_error, sizeof s.load_error, Nad_Last_Load_Error());
    Nad_Copy_Text(s.asked_name, sizeof s.asked_name, s.active_name);
    Nad_Copy_Text(s.asked_path, sizeof s.asked_path, Nad_Last_Load_Path());
    s.asked_found = loaded ? 1 : 0;
    s.asked_sections = loaded ? Nad_Last_File_Sections() : 0;
    g_active_warnings.clear();
    for (int i = 0; i < Nad_Load_Warning_Count(); ++i) g_active_warnings.push_back(Nad_Load_Warning(i));
    if (loaded) return 1;
    // Without its file the record holds the recommended values of the
    // Eurocodes (a file that failed part way has left some of its values:
    // they go); the active name says so, so that no text names an annex
    // whose values are not in use.
    Reset_NAD_Record(&s.record);
    trace("Can't read %s, taking the recommended values\n", s.active_name);
    Set_Active_NAD_Name(kStandard);
    s.active_id = 19;
    return 0;
}

// ---- Getters -------------------------------------------------------------------

NAD_EC0* Get_Active_NAD_EC0() { return &loaded_record().ec0; }
WUSLTables* Get_Active_NAD_EC1_Tables() { return &loaded_record().ec1; }
NAD_EC2* Get_Active_NAD_EC2() { return &loaded_record().ec2; }
NAD_EC3* Get_Active_NAD_EC3() { return &loaded_record().ec3; }
NAD_EC5* Get_Active_NAD_EC5() { return &loaded_record().ec5; }
NAD_EC6* Get_Active_NAD_EC6() { return &loaded_record().ec6; }
NAD_EC9* Get_Active_NAD_EC9() { return &loaded_record().ec9; }
int Get_Active_NAD_Mode() { return loaded_record().mode_flag; }
const char* Get_Active_NAD_Record_Name() { return loaded_record().name; }

const char* Get_Active_NAD_Name()
{
    first_use();
    return Nad_State().active_name;
}

// User annexes get a suffix, so "Muster" becomes "Muster (benutzerdefiniert)"; the two built-in
// names stay plain. The static buffer is overwritten by the next call.
const char* Get_Active_NAD_Display_Name()
{
    static char display[160];
    const char* name = Get_Active_NAD_Name();
    if (!name) name = "";
    if (std::strcmp(name, kDeutschland) == 0 || std::strcmp(name, kStandard) == 0)
        std::snprintf(display, sizeof display, "%s", name);
    else
        std::snprintf(display, sizeof display, "%s (benutzerdefiniert)", name);
    return display;
}

int Get_Active_NAD_Load_Warning_Count()
{
    first_use();
    return static_cast<int>(g_active_warnings.size());
}

const char* Get_Active_NAD_Load_Warning(int i)
{
    first_use();
    return i >= 0 && i < static_cast<int>(g_active_warnings.size()) ? g_active_warnings[static_cast<size_t>(i)].c_str()
                                                                       : nullptr;
}

const char* Get_Active_NAD_Load_Error()
{
    first_use();
    return Nad_State().load_error;
}

// Names the annex only when its file was not loaded and no load error was recorded; a file that
// failed with an error is reported by Get_Active_NAD_Load_Error instead. The path is handed out in
// either case.
const char* Get_Active_NAD_Missing(const char** path)
{
    first_use();
    const NADState& s = Nad_State();
    if (path) *path = s.asked_path;
    // The recommended values asked for by name have no file of their own.
    if (s.asked_found || s.load_error[0] || !s.asked_name[0] || std::strcmp(s.asked_name, kStandard) == 0)
        return nullptr;
    return s.asked_name;
}

const char* Get_Active_NAD_File()
{
    first_use();
    const NADState& s = Nad_State();
    return s.asked_found ? s.asked_path : nullptr;
}

int Get_Active_NAD_File_Sections()
{
    first_use();
    const NADState& s = Nad_State();
    return s.asked_found ? s.asked_sections : 0;
}

int Get_Active_NAD_Id()
{
    first_use();
    return Nad_State().active_id;
}

// ---- Project files, export -----------------------------------------------------

int Read_Active_NAD_Name(FILE* project)
{
    char name[100] = "";
    if (project && Find_Key_in_File("ACTIV_NADNAME", project, nullptr))
        File_Read_Delimited(project, name, sizeof name, NAME_OPEN_BYTE, NAME_CLOSE_BYTE);
    // A stored name is passed on to NAD_Missing_Warning, whose result is returned. A project
    // without the key, or with an empty name, falls back to "Deutschland" and activates it here.
    if (name[0]) return NAD_Missing_Warning(name);
    Set_Active_NAD_Name(kDeutschland);
    return Activate_NAD();
}

int Write_Active_NAD_Name(FILE* project)
{
    first_use();
    if (!project) return 0;
    std::fprintf(project, "\n\nACTIV_NADNAME\n");
    File_Write_Quoted(project, Nad_State().active_name);
    std::fputc('\n', project);
    return Nad_Stream_Ok(project) ? 1 : 0;
}

// The prefix is joined directly to "_EC2.NAD", so "job1" gives "job1_EC2.NAD". Any directory has
// to be part of the prefix.
int Export_Active_NAD(const char* prefix)
{
    NADRecord& r = loaded_record();
    char path[600];
    int len = std::snprintf(path, sizeof path, "%s_EC2.NAD", prefix ? prefix : "");
    if (len <= 0 || len >= static_cast<int>(sizeof path)) return 0;
    FILE* f = plat_fopen(path, "w");
    if (!f) return 0;
    int ok = Write_NAD_File(f, &r);
    // Buffered data may reach the disk only on closing, so a failed close turns the export into a
    // failure.
    if (std::fclose(f) != 0) ok = 0;
    return ok;
}

// ---- Print dispatch ------------------------------------------------------------

void Set_NAD_Print_Hooks(const NADPrintHooks* hooks)
{
    NADState& s = Nad_State();
    if (hooks)
        s.print_hooks = *hooks;
    else
        s.print_hooks = NADPrintHooks{};
}

namespace {

// An unset counter counts as 0, which lets the callers below use the hooks without testing each
// one.
int count_of(int (*count)())
{
    return count ? count() : 0;
}

}  // namespace

// The load factors are shared by the families, so one active check in any of the four is enough to
// print them. Answers 0 when there is no check or no print hook.
int Print_Active_NAD_Load_Factors(FILE* document)
{
    const NADPrintHooks& h = Nad_State().print_hooks;
    bool any = count_of(h.count_ec2_checks) > 0 || count_of(h.count_ec3_checks) > 0 ||
               count_of(h.count_ec5_checks) > 0 || count_of(h.count_ec9_checks) > 0;
    if (!any || !h.print_ec0_load_factors) return 0;
    return h.print_ec0_load_factors(document);
}

void Print_Active_NAD_Parameters(FILE* document)
{
    const NADPrintHooks& h = Nad_State().print_hooks;
    struct Family {
        int (*count)();
        void (*print)(FILE*);
    };
    // The order of the rows is the order of the printed tables. The null counter in the masonry
    // row always counts 0, so that table is skipped even if its print hook is installed.
    const Family families[] = {{h.count_ec2_checks, h.print_ec2_parameters},
                               {h.count_ec3_checks, h.print_ec3_parameters},
                               {h.count_ec5_checks, h.print_ec5_parameters},
                               {nullptr, h.print_ec6_parameters},  // no masonry checks
                               {h.count_ec9_checks, h.print_ec9_parameters}};
    for (const Family& fam : families)
        if (count_of(fam.count) > 0 && fam.print) fam.print(document);
}

// ---- Forwarding entries --------------------------------------------------------

void NAD_Noop() {}
int NAD_Selection_Entry() { return NAD_Selection_Sheet(); }
int Save_Active_NAD_Name(FILE* project) { return Write_Active_NAD_Name(project); }
int Store_Active_NAD_Name(FILE* project) { return Write_Active_NAD_Name(project); }
int Print_NAD_Load_Factors(FILE* document) { return Print_Active_NAD_Load_Factors(document); }
int Print_Load_Factors_Of_Active_NAD(FILE* document) { return Print_Active_NAD_Load_Factors(document); }
void Draw_NAD_Flag_Entry(int x, int y) { Draw_Active_NAD_Flag(x, y); }
int NAD_Zero() { return 0; }
