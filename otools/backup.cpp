// Safety backups: the companion paths are strings of any length built from
// the directory and the name, every file goes through the platform's path
// translation, every stream opened here is closed before returning, and a
// write counts only when the writer and the close both succeeded.
#include "otools/backup.h"

#include "base/projfile.h"
#include "base/trackmem.h"
#include "forms/message.h"
#include "otools/olwa.h"
#include "platform/plat_os.h"
#include "platform/zudizarada.h"

#include <cstring>
#include <sys/stat.h>

namespace {

// The one state shared by the functions below. Init_Backup_Names fills in callbacks and paths
// without touching enabled, so it does not turn backups on again after Backups_Off.
BackupState state;
// Owned here: freed at the start of the next project copy and by Reset_Backup_State.
char* project_copy[2] = {nullptr, nullptr};  // the full paths of the last project copy

// Constructing a std::string from a null pointer is undefined, so null counts as empty text.
std::string text(const char* s)
{
    return s ? s : "";
}

// Opening with "w" empties the file at once. After a failure it may be left empty or half written,
// so callers must go by the result and not by the file's existence.
int write_with(BackupWriter writer, const std::string& path)
{
    if (!state.enabled || !writer) return 1;
    FILE* f = plat_fopen(path.c_str(), "w");
    if (!f) return 1;
    int r = writer(f);
    // Asked before the close, since the stream is gone afterwards. It catches a failed output that
    // the writer itself did not report.
    if (std::ferror(f)) r = 1;
    // The last buffered bytes are written during the close, so a full disk may show up only here.
    if (std::fclose(f) != 0) r = 1;
    return r ? 1 : 0;
}

// Works with backups off as well, and hands the reader's own result through, whereas write_with
// reduces it to 0 or 1.
int read_with(BackupReader reader, const std::string& path)
{
    if (!reader) return 1;
    FILE* f = plat_fopen(path.c_str(), "r");
    if (!f) return 1;
    int r = reader(f);
    std::fclose(f);
    return r;
}

void remove_file(const std::string& path)
{
    if (!path.empty() && plat_exists(path.c_str()) == 1) plat_remove(path.c_str());
}

// Same bytes in both streams, read in blocks.
int same_bytes(FILE* a, FILE* b)
{
    char ba[65536], bb[65536];
    for (;;) {
        size_t na = std::fread(ba, 1, sizeof ba, a);
        size_t nb = std::fread(bb, 1, sizeof bb, b);
        // The counts are compared first, so memcmp sees blocks of equal length. Files of 65536 and
        // 65546 bytes agree in the first round and differ in the second with 0 against 10.
        if (na != nb || std::memcmp(ba, bb, na) != 0) return 0;
        // A short block means end of file or a read error, and only the end on both sides counts
        // as equal. Files of exactly 65536 bytes need a second round with 0 bytes to get here.
        if (na < sizeof ba) return !std::ferror(a) && !std::ferror(b) && std::feof(a) && std::feof(b);
    }
}

}  // namespace

void Init_Backup_Names(BackupReader reader, BackupWriter writer, const char* directory, const char* name,
                       const char* regular_path, const char* calc_path)
{
    state.reader = reader;
    state.writer = writer;
    std::string base = text(directory) + text(name);
    state.backup_path = base + ".bak";
    state.calc_backup_path = base + ".clcbak";
    state.compare_path = base + ".cmp";
    if (regular_path) state.regular_path = regular_path;
    if (calc_path) state.calc_path = calc_path;
}

void Init_Backup_Names_In_Dir(BackupReader reader, BackupWriter writer, const char* directory,
                              const char* name, const char* regular_file, const char* calc_file)
{
    std::string regular = text(directory) + text(regular_file);
    std::string calc = text(directory) + text(calc_file);
    // A missing file name must be passed on as null. The joined string would be the bare directory
    // and would replace the path stored earlier.
    Init_Backup_Names(reader, writer, directory, name, regular_file ? regular.c_str() : nullptr,
                      calc_file ? calc.c_str() : nullptr);
}

void Backups_Off()
{
    state.enabled = 0;
}

const BackupState& Backup_State()
{
    return state;
}

int Write_Data_To(const char* path)
{
    return path ? write_with(state.writer, path) : 1;
}

int Write_Backup()
{
    return write_with(state.writer, state.backup_path);
}

int Write_Calc_Backup()
{
    return write_with(state.writer, state.calc_backup_path);
}

int Backup_Exists()
{
    // Does not depend on enabled, so Check_Temporary_Backup still finds an existing backup when
    // backups are off.
    return !state.backup_path.empty() && plat_exists(state.backup_path.c_str()) == 1 ? 1 : 0;
}

FILE* Open_Backup()
{
    if (!state.enabled || state.backup_path.empty()) return nullptr;
    return plat_fopen(state.backup_path.c_str(), "r");
}

int Read_File_With(BackupFileReader reader, const char* path)
{
    if (!reader || !path) return 1;
    FILE* f = plat_fopen(path, "r");
    if (!f) return 1;
    // Ownership of the stream passes to the reader with this call; closing it here as well would
    // close it twice.
    return reader(f, path);
}

int Read_Backup_With(BackupReader reader)
{
    return read_with(reader, state.backup_path);
}

int Read_Calc_Backup_With(BackupReader reader)
{
    return read_with(reader, state.calc_backup_path);
}

int Compare_Files(const char* a, const char* b)
{
    // Whatever cannot be compared counts as different, so a caller never takes an unreadable file
    // for an up-to-date one.
    if (!state.enabled || !a || !b) return 1;
    // Binary mode, so that line ends are compared as stored.
    FILE* fa = plat_fopen(a, "rb");
    if (!fa) return 1;
    FILE* fb = plat_fopen(b, "rb");
    if (!fb) {
        std::fclose(fa);
        return 1;
    }
    int same = same_bytes(fa, fb);
    std::fclose(fa);
    std::fclose(fb);
    return same ? 0 : 1;
}

int Data_Differs_From(const char* path)
{
    if (!state.enabled || !path) return 1;
    // The data in memory go through the same writer that made the file, which makes a byte
    // comparison meaningful. The comparison file stays on disk until Remove_All_Backups.
    if (write_with(state.writer, state.compare_path) != 0) return 1;
    return Compare_Files(path, state.compare_path.c_str());
}

int Data_Differs_From_Backup()
{
    return Data_Differs_From(state.backup_path.c_str());
}

int Data_Differs_From_Saved()
{
    return Data_Differs_From(state.regular_path.c_str());
}

int Data_Differs_From_Calc()
{
    if (!state.enabled) return 1;
    if (!state.calc_path.empty() && plat_exists(state.calc_path.c_str()) != 1) return 1;
    // calc_path is just asked for its existence; the bytes compared are those of the calculation
    // backup.
    return Data_Differs_From(state.calc_backup_path.c_str());
}

int Remove_Backup()
{
    if (state.enabled) remove_file(state.backup_path);
    return 0;
}

int Remove_Calc_Backup()
{
    if (state.enabled) remove_file(state.calc_backup_path);
    return 0;
}

int Remove_All_Backups()
{
    if (state.enabled) {
        remove_file(state.backup_path);
        remove_file(state.calc_backup_path);
        remove_file(state.compare_path);
    }
    return 0;
}

int Check_Temporary_Backup()
{
    if (!Backup_Exists()) return 0;
    int result = 0;
    // With backups off no comparison is possible, so the user is asked without one. Equal data
    // need no question.
    if (!state.enabled || Data_Differs_From_Backup() != 0) {
        Define_Prop_Sheet(0, 0, 1, 1, 0, 0, nullptr, 20, -2);
        Activate_Prop_Sheet();
        Undefine_Prop_Sheet();
        Init_Message();
        Fill_Message("Es existiert noch eine temporäre Sicherung, die während");
        Fill_Message("der letzten Bearbeitung der Position angelegt wurde.");
        Fill_Message("Dies läßt auf einen irregulären Abbruch schließen.");
        Fill_Message("");
        Fill_Message("Soll die temporäre Sicherung anstelle der");
        Fill_Message("älteren regulären Sicherung geladen werden?");
        Set_Message_Symbol(3, 1, 0, 0);
        if (Answer_is_Yes(1)) {
            FILE* f = Open_Backup();
            // Starts as a failure, so a backup that cannot be opened ends in the same message as
            // one the reader rejects.
            int r = 1;
            if (f) {
                r = state.reader ? state.reader(f) : 1;
                std::fclose(f);
            }
            if (r != 0) {
                Print_Fehler("Datensatz der temporären Sicherung nicht lesbar");
                result = 1;
            }
        }
    }
    // Reached after yes, no, a failed read and equal data alike, so the same backup is not offered
    // again at the next start. It has to come after the reader is done with the file.
    Remove_All_Backups();
    return result;
}

int File_Exists(const char* path)
{
    return path && plat_exists(path) == 1 ? 1 : 0;
}

int Copy_Text_File(const char* destination, const char* source)
{
    if (!destination || !source) return 1;
    FILE* in = plat_fopen(source, "r");
    if (!in) return 1;
    // A copy onto the source itself would empty it before reading.
    struct stat si, sd;
    // Device and inode identify the file itself, so a link or another spelling of the path is
    // recognised too. If the destination does not exist yet, plat_stat fails and the copy goes
    // ahead.
    if (::fstat(fileno(in), &si) == 0 && plat_stat(destination, &sd) == 0 && si.st_dev == sd.st_dev &&
        si.st_ino == sd.st_ino) {
        std::fclose(in);
        return 1;
    }
    FILE* out = plat_fopen(destination, "w");
    if (!out) {
        std::fclose(in);
        return 1;
    }
    char buf[65536];
    int r = 0;
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, in)) > 0;)
        if (std::fwrite(buf, 1, n, out) != n) {
            r = 1;
            break;
        }
    // fread returns 0 at the end of the file and on an error alike; the flag tells them apart.
    if (std::ferror(in)) r = 1;
    std::fclose(in);
    if (std::fclose(out) != 0) r = 1;
    return r;
}

int Copy_Project_Text_File(const char* destination, const char* source)
{
    // Freed before the arguments are checked, so a failed call does not leave the paths of an
    // earlier copy behind.
    for (char*& p : project_copy) Free_Mem(reinterpret_cast<void**>(&p));
    if (!destination || !source) return 1;
    const char* d = Get_Project_Path(destination);
    if (!d) return 1;
    // Kept as an own copy, so it does not matter how long the returned pointer stays valid.
    project_copy[0] = Strdup_Mem(d);
    const char* s = Get_Project_Path(source);
    if (!s) return 1;
    project_copy[1] = Strdup_Mem(s);
    return Copy_Text_File(project_copy[0], project_copy[1]);
}

void Reset_Backup_State()
{
    // Forgets the paths but leaves the files on disk.
    state = BackupState();
    for (char*& p : project_copy) Free_Mem(reinterpret_cast<void**>(&p));
}
