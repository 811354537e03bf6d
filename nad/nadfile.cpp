// National-annex files: the frame writer and reader, loading of built-in and
// user annexes, user annex files and the key search of the older section
// layouts.
#include "nad/nadfile.h"

#include <cstring>
#include <string>
#include <vector>

#include "base/keyonce.h"
#include "base/streamio.h"
#include "base/textutil.h"
#include "nad/nadec2.h"
#include "nad/nadio.h"
#include "nad/nadrecord.h"
#include "nad/nadstate.h"
#include "platform/plat_os.h"
#include "platform/zudizarada.h"

namespace {

// The sections in file order.
struct Section {
    const char* key;
    int (*write)(FILE* f, const NADRecord* r);
    int (*read)(FILE* f, NADRecord* r);
};

int write_ec0(FILE* f, const NADRecord* r) { return Write_NAD_EC0(f, &r->ec0); }
int read_ec0(FILE* f, NADRecord* r) { return Read_NAD_EC0(f, &r->ec0, 1); }
int write_ec2(FILE* f, const NADRecord* r) { return Write_NAD_EC2(f, &r->ec2); }
int read_ec2(FILE* f, NADRecord* r) { return Read_NAD_EC2(f, &r->ec2); }
int write_ec3(FILE* f, const NADRecord* r) { return Write_NAD_EC3(f, &r->ec3); }
int read_ec3(FILE* f, NADRecord* r) { return Read_NAD_EC3(f, &r->ec3, 1); }
int write_ec5(FILE* f, const NADRecord* r) { return Write_NAD_EC5(f, &r->ec5); }
int read_ec5(FILE* f, NADRecord* r) { return Read_NAD_EC5(f, &r->ec5, 1); }
int write_ec6(FILE* f, const NADRecord* r) { return Write_NAD_EC6(f, &r->ec6); }
int read_ec6(FILE* f, NADRecord* r) { return Read_NAD_EC6(f, &r->ec6); }
int write_ec9(FILE* f, const NADRecord* r) { return Write_NAD_EC9(f, &r->ec9); }
int read_ec9(FILE* f, NADRecord* r) { return Read_NAD_EC9(f, &r->ec9); }

const Section kSections[] = {
    {"#EC0", write_ec0, read_ec0},
    {"#EC2", write_ec2, read_ec2},
    {"#EC3", write_ec3, read_ec3},
    {"#EC5", write_ec5, read_ec5},
    {"#EC6", write_ec6, read_ec6},
    {"#EC9", write_ec9, read_ec9},
};
// The bit of each section of kSections in NadFileSection.
const int kSectionBits[] = {NAD_SECTION_EC0, NAD_SECTION_EC2, NAD_SECTION_EC3,
                            NAD_SECTION_EC5, NAD_SECTION_EC6, NAD_SECTION_EC9};
int g_sections_read = 0;  // of the last Read_NAD_File

const int kPathMax = 600;

char g_load_error[kPathMax + 200] = "";
char g_load_path[kPathMax] = "";  // the file the last Load_NAD_File looked for
std::vector<std::string> g_load_warnings;  // of the annex loaded last

// Path of user annex n (n > 0) or of the built-in annex name; false when the
// directory variable is unset or the path does not fit.
bool annex_path(int n, const char* name, char* path)
{
    const char* dir = n != 0 ? KBZGetEnv("VDAT") : Nad_Data_Folder();
    if (!dir) return false;
    int len = n != 0 ? std::snprintf(path, kPathMax, "%s\\NADS\\%d.NAD", dir, n)
                     : std::snprintf(path, kPathMax, "%s\\NAD\\%s.NAD", dir, name ? name : "");
    return len > 0 && len < kPathMax;
}

// The mode flag of row 17 of "#EC2" that says another mode than the header.
void warn_mode_flag(FILE* f, const NADRecord* r)
{
    const long at = NAD_EC2_Mode_Flag_Position();
    if (at < 0 || r->ec2.mode_flag == r->mode_flag) return;
    const long here = std::ftell(f);
    // The field's start: white space before it is passed over.
    std::fseek(f, at, SEEK_SET);
    int c;
    do
        c = std::fgetc(f);
    while (c == ' ' || c == '\t' || c == '\n' || c == '\r');
    const long start = std::ftell(f) - (c == EOF ? 0 : 1);
    char text[16];
    std::snprintf(text, sizeof text, "%d", r->ec2.mode_flag);
    Nad_Add_Warning(f, NAD_WARN_MODE, start, text, "#EC2");
    std::fseek(f, here, SEEK_SET);
}

// Lines that begin with '#' but with none of the keys: such a section is
// left out by the reader, which the warning says.
void warn_unknown_sections(FILE* f)
{
    const long here = std::ftell(f);
    if (std::fseek(f, 0, SEEK_SET) != 0) return;
    char line[64];
    long start = 0;
    bool line_start = true;
    int c;
    int n = 0;
    // One pass over the file; a line is looked at only when it begins with '#'.
    while ((c = std::fgetc(f)) != EOF) {
        if (line_start && c == '#') {
            n = 0;
            start = std::ftell(f) - 1;
            line[n++] = '#';
            while ((c = std::fgetc(f)) != EOF && c != '\n' && c != ' ' && c != '\t' && c != '\r')
                if (n < int(sizeof line) - 1) line[n++] = static_cast<char>(c == 0 ? '?' : c);
            line[n] = '\0';
            bool known = false;
            for (const Section& s : kSections)
                known = known || std::strncmp(line, s.key, std::strlen(s.key)) == 0;
            if (!known) {
                const long after = std::ftell(f);
                // The section field keeps the key's first 7 characters.
                char key[8];
                Nad_Copy_Text(key, sizeof key, line);
                Nad_Add_Warning(f, NAD_WARN_SECTION, start, line, key);
                std::fseek(f, after, SEEK_SET);
            }
            if (c == EOF) break;
        }
        line_start = c == '\n';
    }
    std::clearerr(f);
    std::fseek(f, here, SEEK_SET);
}

// Each section once: the key search takes the first line with a key, so a
// second "#EC2" (a file corrected by appending a section) would never be
// read.  One pass over the file notes the key lines, by the rule of the job
// file (base/keyonce.h); a key met twice is recorded as the read error
// (NAD_FIELD_TWICE, naming both lines) and false.  The stream is kept.
bool sections_once(FILE* f)
{
    const long here = std::ftell(f);
    if (here < 0 || std::fseek(f, 0, SEEK_SET) != 0) return true;
    constexpr size_t kKeys = sizeof kSections / sizeof kSections[0];
    KeyLinesSeen seen(kKeys);
    std::string line;
    bool ok = true;
    int c = 0;
    for (int number = 1; ok && c != EOF; ++number) {
        line.clear();
        while ((c = std::fgetc(f)) != EOF && c != '\n')
            if (line.size() < 100) line += static_cast<char>(c == 0 ? '?' : c);
        if (line.empty() || line[0] != '#') continue;
        if (line.back() == '\r') line.pop_back();
        for (size_t k = 0; k < kKeys; ++k) {
            if (line.compare(0, std::strlen(kSections[k].key), kSections[k].key) != 0) continue;
            int first = 0;
            std::string first_text;
            if (!Note_Key_Once(seen, k, number, line, &first, &first_text)) {
                Nad_Mark_Section_Twice(kSections[k].key, first, Key_Line_Shown(first_text).c_str(), number,
                                       Key_Line_Shown(line).c_str());
                ok = false;
            }
            break;
        }
    }
    std::clearerr(f);
    std::fseek(f, here, SEEK_SET);
    return ok;
}

}  // namespace

int Write_NAD_File(FILE* f, const NADRecord* r)
{
    if (!f || !r) return 0;
    std::fprintf(f, "NAD/Version 1\n\n");
    std::fprintf(f, " %d ", r->id);
    File_Write_Quoted(f, r->name);
    std::fprintf(f, " %d\n", r->mode_flag);
    for (const Section& s : kSections) {
        std::fprintf(f, "\n\n%s\n", s.key);
        s.write(f, r);
    }
    return Nad_Stream_Ok(f) ? 1 : 0;
}

int Read_NAD_File(FILE* f, NADRecord* r)
{
    g_sections_read = 0;
    if (!f || !r) return 0;
    Nad_Clear_Read_Error();
    Nad_Clear_Warnings();
    int version = 0;
    char head[12] = "";
    // "NAD/Version" at the very start, then the version as a field of its own.
    NadValueReader values(f);
    const int first = std::fgetc(f);
    if (first != EOF) std::ungetc(first, f);
    if (first != 'N' || !values.word(head, sizeof head) || std::strcmp(head, "NAD/Version") != 0) {
        Nad_Mark_Read_Error(f, NAD_FIELD_HEADER, 0);
        return 0;
    }
    if (!values.integer(version)) return 0;
    if (!values.integer(r->id)) return 0;
    // The name field keeps 27 characters of a longer name.
    char name[100];
    File_Read_Delimited(f, name, sizeof name, NAME_OPEN_BYTE, NAME_CLOSE_BYTE);
    Nad_Copy_Text(r->name, sizeof r->name, name);
    NadValueReader mode(f);
    if (!mode.integer(r->mode_flag)) return 0;
    const long after_head = std::ftell(f);
    // Nothing but white space up to the first section.
    if (!Nad_Section_Ends(f)) return 0;
    if (!sections_once(f)) return 0;
    bool any = false;
    for (int i = 0; i < int(sizeof kSections / sizeof kSections[0]); ++i) {
        const Section& s = kSections[i];
        if (!Find_Key_in_File(s.key, f, nullptr)) continue;
        any = true;
        Nad_Set_Warning_Section(s.key);
        // A section that cannot be read whole fails the file: its values
        // would be in part the file's and in part the defaults.  (The
        // section readers stop quietly at the first value they cannot take;
        // the field they stopped at is kept.)
        const int read = s.read(f, r);
        if (!read || Nad_Last_Read_Error().fault != NAD_FIELD_OK || !Nad_Section_Ends(f)) {
            Nad_Mark_Read_Error(f, NAD_FIELD_SECTION, std::ftell(f));
            Nad_Set_Read_Error_Section(s.key);
            return 0;
        }
        if (s.read == read_ec2) warn_mode_flag(f, r);
        g_sections_read |= kSectionBits[i];
    }
    Nad_Set_Warning_Section(nullptr);
    warn_unknown_sections(f);
    // Text behind the header that holds no section at all (e.g. a file
    // whose lines end in CR alone) is not an annex without sections.
    if (!any && std::fseek(f, after_head, SEEK_SET) == 0 && !Nad_Nothing_Follows(f)) return 0;
    return 1;
}

const char* Nad_Last_Load_Error() { return g_load_error; }

int Nad_Last_File_Sections() { return g_sections_read; }

const char* Nad_Last_Load_Path() { return g_load_path; }

int Nad_Load_Warning_Count() { return static_cast<int>(g_load_warnings.size()); }

const char* Nad_Load_Warning(int i)
{
    return i >= 0 && i < Nad_Load_Warning_Count() ? g_load_warnings[static_cast<size_t>(i)].c_str() : nullptr;
}

int Load_NAD_File(int n, const char* name, NADRecord* r)
{
    g_load_error[0] = '\0';
    g_load_path[0] = '\0';
    g_load_warnings.clear();
    if (!r) return 0;
    char path[kPathMax];
    if (!annex_path(n, name, path)) return 0;
    // The messages show the path as the system shows it elsewhere, with '/'.
    Nad_Copy_Text(g_load_path, sizeof g_load_path, path);
    for (char* p = g_load_path; *p; ++p)
        if (*p == '\\') *p = '/';
    FILE* f = plat_fopen_text(path);
    if (!f) return 0;
    if (!Read_NAD_File(f, r)) {
        Nad_Format_Read_Error(g_load_path, g_load_error, sizeof g_load_error);
        std::fclose(f);
        return 0;
    }
    for (int i = 0; i < Nad_Warning_Count(); ++i) {
        char text[kPathMax + 300];
        Nad_Format_Warning(*Nad_Warning(i), g_load_path, text, sizeof text);
        g_load_warnings.push_back(text);
    }
    r->user_flag = n > 0 ? 1 : 0;
    Load_WUSL_Values_For_NAD(n, r->name, &r->ec1);
    Select_WUSL_Variant(&r->ec1, r->mode_flag);
    r->ec2.mode_flag = r->mode_flag;
    r->ec3.mode_flag = r->mode_flag;
    r->ec5.mode_flag = r->mode_flag;
    r->ec6.mode_flag = r->mode_flag;
    r->ec9.mode_flag = r->mode_flag;
    std::fclose(f);
    return 1;
}

int Write_User_NAD(int n, const NADRecord* r)
{
    char path[kPathMax];
    if (n <= 0 || !annex_path(n, nullptr, path)) return 0;
    if (!r) return plat_remove(path) == 0 ? 1 : 0;
    FILE* f = plat_fopen(path, "w");
    if (!f) return 0;
    int ok = Write_NAD_File(f, r);
    if (std::fclose(f) != 0) ok = 0;
    return ok;
}

int Find_Key_Spooling(FILE* f, const char* key, const char* stop_key, int* version)
{
    if (!f || !key) return 0;
    long start = std::ftell(f);
    size_t key_len = std::strlen(key);
    size_t stop_len = stop_key ? std::strlen(stop_key) : 0;
    char line[300];
    while (Nad_Read_Line(f, line, sizeof line)) {
        if (std::strncmp(line, key, key_len) == 0) {
            int v;
            if (version && std::sscanf(line + key_len, "%d", &v) == 1) *version = v;
            return 1;
        }
        if (stop_len > 0 && std::strncmp(line, stop_key, stop_len) == 0) {
            std::fseek(f, start, SEEK_SET);
            return 2;
        }
        if (Nad_State().trace && std::strlen(line) > 1) std::printf("***** Spooling *****: %s\n", line);
    }
    std::fseek(f, start, SEEK_SET);
    return 0;
}
