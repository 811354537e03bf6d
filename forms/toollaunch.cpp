// Launchers of the package's tools. Every tool gets an argument vector through
// the platform's spawn (no command interpreter ever sees a file name), answer
// files in the shared temporary folder are removed before a start and opened
// without following links, so a tool that is cancelled or crashes can never
// hand its caller the answer of an earlier run.
#include "forms/toollaunch.h"

#include "base/streamio.h"
#include "forms/message.h"
#include "otools/olwa.h"
#include "platform/plat_os.h"
#include "platform/zudizarada.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

const char* const COMPONENT_ANSWER_FILE = "CmpSelct.tmp";
const char* const CUT_ANSWER_FILE = "CutSelct.res";

namespace {

int viewer_pid = -1;
ComponentRecord component_answer;

// One of the three watched tools: program, window title (Windows code page
// bytes) with its compared length, the "already running" lines, the text of
// the waiting box and its x offset from the centre.
struct WatchedTool {
    const char* program;
    const char* title;
    int title_length;
    const char* lines[3];
    const char* wait_text;
    int text_offset;
};

const WatchedTool CUT_TOOL = {
    "CutSelct.exe",
    "KBZ - Schnittgr\xF6\xDF" "enauswahl",
    26,
    {"Das KBZ-Werkzeug zur Auswahl von Schnittgrößen-", "sätzen ist bereits aktiv. Bitte schließen Sie",
     "das Fenster und versuchen es erneut."},
    "Bitte wählen Sie Schnittgrößen aus",
    110,
};
const WatchedTool COMPONENT_TOOL = {
    "CmpSelct.exe",
    "KBZ - Bauteilauswahl",
    20,
    {"Das KBZ-Werkzeug zur Auswahl von Bauteilen", "ist bereits aktiv. Bitte schließen Sie",
     "das Fenster und versuchen es erneut."},
    "Bitte wählen Sie ein Bauteil aus",
    110,
};
const WatchedTool PLAN_TOOL = {
    "Pixview.exe",
    "KBZ - Planbearbeitung",
    21,
    {"Das KBZ-Werkzeug zur Planbearbeitung", "ist bereits aktiv. Bitte schließen Sie",
     "das Fenster und versuchen es erneut."},
    "Warte auf Ende des Planerstellungsmoduls",
    130,
};

std::string join_path(const char* dir, const char* name)
{
    std::string p = dir;
    if (!p.empty() && p.back() != '/' && p.back() != '\\') p += '/';
    return p + name;
}

// A program of the package: as named, or without its ".exe".
bool program_exists(const std::string& path)
{
    if (plat_exists(path.c_str()) == 1) return true;
    if (path.size() > 4 && strcasecmp(path.c_str() + path.size() - 4, ".exe") == 0)
        return plat_exists(path.substr(0, path.size() - 4).c_str()) == 1;
    return false;
}

// Removes every spelling of an answer file left by an earlier run.
void remove_answer(const std::string& path)
{
    for (int i = 0; i < 8 && plat_exists(path.c_str()) == 1; ++i)
        if (plat_remove(path.c_str()) != 0) break;
}

void show_message(const char* title, const char* const* lines, int count)
{
    Init_Message();
    if (title) Set_Message_Title(title);
    for (int i = 0; i < count; ++i) Fill_Message(lines[i]);
    Draw_Message();
}

void frame(int x1, int y1, int x2, int y2)
{
    pxLine(x1, y1, x2, y1);
    pxLine(x2, y1, x2, y2);
    pxLine(x2, y2, x1, y2);
    pxLine(x1, y2, x1, y1);
}

struct WaitBox {
    int cx = NPIXEL_X / 2;
    int cy = NPIXEL_Y / 2;
    int black, white, blue;
    int position = 0;

    void square(int i, int fill, int outline) const
    {
        int x = cx - 110 + 23 * i;
        pxFgc(fill);
        pxRect(x, cy, x + 15, cy + 15);
        pxFgc(outline);
        frame(x, cy, x + 15, cy + 15);
    }
    void show(const WatchedTool& tool)
    {
        Save_Screen_Rectangle(cx - 130, cy - 30, cx + 130, cy + 30);
        pxFgc(white);
        pxRect(cx - 130, cy - 30, cx + 130, cy + 30);
        pxFgc(black);
        frame(cx - 130, cy - 30, cx + 130, cy + 30);
        pxSFnt(4096);
        int len = (int)std::strlen(tool.wait_text);
        pxText(cx - tool.text_offset, cy - 10, tool.wait_text, len);
        pxText(cx - tool.text_offset + 1, cy - 10, tool.wait_text, len);
        pxFgc(blue);
        for (int i = 0; i < 10; ++i) frame(cx - 110 + 23 * i, cy, cx - 110 + 23 * i + 15, cy + 15);
        setMouseCursor(6);
    }
    void step()
    {
        square(position, white, blue);
        position = (position + 1) % 10;
        square(position, blue, black);
        pxFlsh();
    }
    static void hide()
    {
        setMouseCursor(0);
        Restore_Screen_Rectangle();
    }
};

// Starts a watched tool and waits: up to 30 polls of 100 ms for its window,
// then while the window exists, then until the process has ended, so that
// its answer file is complete when the caller reads it. 1 when it ran.
int run_watched(const WatchedTool& tool, const std::vector<std::string>& args)
{
    WaitBox box;
    box.black = Nearest_RGB_Color(0, 0, 0);
    box.white = Nearest_RGB_Color(255, 255, 255);
    box.blue = Nearest_RGB_Color(0, 128, 255);
    if (FindKBZWindow(tool.title, tool.title_length)) {
        show_message(nullptr, tool.lines, 3);
        return 0;
    }
    const char* exec = KBZGetEnv("EXEC");
    if (!exec) return 0;
    std::string program = join_path(exec, tool.program);
    std::vector<const char*> argv;
    argv.push_back(program.c_str());
    for (const std::string& a : args) argv.push_back(a.c_str());
    argv.push_back(nullptr);
    int pid = KBZSpawnv(2, program.c_str(), argv.data());
    if (pid <= 0) return 0;

    box.show(tool);
    for (int i = 0; i < 30 && !FindKBZWindow(tool.title, tool.title_length); ++i) KBZSleep(100);
    while (FindKBZWindow(tool.title, tool.title_length)) {
        box.step();
        KBZSleep(120);
    }
    while (CheckKBZProcess(pid) == 0) {
        KBZSleep(100);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));  // real time, also on the virtual clock
    }
    WaitBox::hide();
    return 1;
}

std::string number(int32_t v)
{
    return std::to_string(v);
}

// One text of the component answer file: blanks, tabs and line ends are
// skipped; a byte other than 0xAE is consumed and the field keeps its
// content; else the text up to 0xAF (or the end) cut to the field.
void read_component_text(FILE* f, char* field, int size)
{
    int c = File_Skip_Blanks(f);
    if (c != NAME_OPEN_BYTE) return;
    std::ungetc(c, f);
    File_Read_Delimited(f, field, size, NAME_OPEN_BYTE, NAME_CLOSE_BYTE);
}

}  // namespace

FILE* Open_Tool_Answer(const char* path)
{
    if (!path) return nullptr;
    char real[4096];
    if (plat_resolve(path, real, sizeof real) < 0) return nullptr;
    int fd = ::open(real, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    FILE* f = ::fdopen(fd, "rb");
    if (!f) ::close(fd);
    return f;
}

namespace {

// The archiver: %EXEC%/7za, else 7za in a folder of the PATH; "" when none.
std::string find_archiver(const char* exec)
{
    char buf[4096];
    std::string own = join_path(exec, "7za");
    if (plat_resolve(own.c_str(), buf, sizeof buf) == 1 && ::access(buf, X_OK) == 0) return buf;
    const char* path = std::getenv("PATH");
    if (!path) return "";
    std::string list = path;
    size_t start = 0;
    while (start <= list.size()) {
        size_t end = list.find(':', start);
        if (end == std::string::npos) end = list.size();
        std::string dir = list.substr(start, end - start);
        if (!dir.empty() && dir[0] == '/') {
            std::string p = dir + "/7za";
            struct stat st;
            if (::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(p.c_str(), X_OK) == 0) return p;
        }
        start = end + 1;
    }
    return "";
}

// A member name that 7za takes as one plain file name: not empty, no option
// ('-'), list file ('@') or wildcard, no folder part and no "..".
bool plain_member(const char* m)
{
    if (!m[0] || m[0] == '-' || m[0] == '@') return false;
    if (std::strpbrk(m, "/\\*?")) return false;
    return std::strstr(m, "..") == nullptr;
}

}  // namespace

int CutSelct_Present()
{
    const char* exec = KBZGetEnv("EXEC");
    if (!exec) return 0;
    return program_exists(join_path(exec, CUT_TOOL.program)) ? 1 : 0;
}

int Run_Cut_Selection_Tool(const char* input, int32_t a, int32_t b, int32_t c, int32_t d, int32_t count,
                           const char* const* texts)
{
    std::vector<std::string> args = {input ? input : "", number(a), number(b), number(c), number(d)};
    if (count != 0) args.push_back(number(count));
    for (int32_t i = 0; texts && i < count; ++i) args.push_back(texts[i] ? texts[i] : "");
    if (const char* temp = KBZGetEnv("TEMP")) {
        if (!FindKBZWindow(CUT_TOOL.title, CUT_TOOL.title_length)) remove_answer(join_path(temp, CUT_ANSWER_FILE));
    }
    return run_watched(CUT_TOOL, args);
}

int Read_Component_Answer(const char* path, ComponentRecord* r)
{
    if (!path || !r) return 0;
    FILE* f = Open_Tool_Answer(path);
    if (!f) return 0;
    if (std::fscanf(f, "%d", &r->tool_a) == 1) std::fscanf(f, "%d", &r->tool_b);
    char* texts[6] = {r->name, r->text_a, r->text_b, r->path, r->text_c, r->text_d};
    for (int i = 0; i < 6; ++i) read_component_text(f, texts[i], i == 3 ? 256 : (int)sizeof r->name);
    r->archive = 0;
    if (std::fscanf(f, "%d", &r->archive) != 1) r->archive = 0;
    if (r->archive) {
        r->archive_path[0] = '\0';
        read_component_text(f, r->archive_path, sizeof r->archive_path);
    }
    std::fclose(f);
    return 1;
}

ComponentRecord* Run_Component_Selection_Tool(int32_t mode)
{
    const char* exec = KBZGetEnv("EXEC");
    const char* temp = KBZGetEnv("TEMP");
    if (!exec || !temp) return nullptr;
    std::string answer = join_path(temp, COMPONENT_ANSWER_FILE);
    if (!FindKBZWindow(COMPONENT_TOOL.title, COMPONENT_TOOL.title_length)) remove_answer(answer);
    if (!run_watched(COMPONENT_TOOL, {number(mode)})) return nullptr;
    int read = Read_Component_Answer(answer.c_str(), &component_answer);
    remove_answer(answer);
    return read ? &component_answer : nullptr;
}

int Run_Plan_Tool(const char* plan_file, const char* option)
{
    std::vector<std::string> args = {plan_file ? plan_file : ""};
    if (option) args.push_back(option);
    return run_watched(PLAN_TOOL, args);
}

int Run_Plan_Tool_Default(const char* plan_file)
{
    return Run_Plan_Tool(plan_file, nullptr);
}

void Run_Picture_Viewer(const char* picture_file)
{
    if (viewer_pid > 0 && CheckKBZProcess(viewer_pid) != 1) {
        ShowKBZProcessWindow(viewer_pid, 4);
        return;
    }
    const char* exec = KBZGetEnv("EXEC");
    if (!exec) {
        const char* lines[] = {"Das EXEC-Verzeichnis", "ist nicht ermittelbar!"};
        show_message("Installationsfehler", lines, 2);
        return;
    }
    std::string program = join_path(exec, "PICVIEWR.EXE");
    if (!program_exists(program)) {
        const char* lines[] = {"Das KBZ-Werkzeug", "- PICVIEWR -", "ist nicht installiert!"};
        show_message("Installationsproblem", lines, 3);
        return;
    }
    const char* argv[] = {program.c_str(), picture_file ? picture_file : "", nullptr};
    viewer_pid = KBZSpawnv(2, program.c_str(), argv);
}

namespace {

// A path that 7za would read as a pattern: its output switch replaces '*'
// by the archive's name, and '?' matches.
bool has_wildcard(const char* path) { return std::strpbrk(path, "*?") != nullptr; }

// The archiver's log, created fresh: the old name is removed first, so that
// no file it names (a hard or symbolic link planted there) is ever written;
// when the name cannot be taken over (another owner's file in a shared
// folder, a folder of that name), a fresh unique name beside it serves, set
// into *unique for the caller to remove after the extraction.  -1 when
// neither works.
int open_fresh_log(const std::string& log, std::string* unique)
{
    unique->clear();
    ::unlink(log.c_str());
    int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) return fd;
    const std::string tmpl = log + ".XXXXXX";
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd >= 0) *unique = name.data();
    return fd;
}

// A private folder for one extraction: beside the target (so that the
// member moves into place by a rename) or, when the target's parent is not
// writable, in TEMP.  Empty when none can be made.
std::string private_folder(const char* target_path, const char* temp)
{
    std::string parent = target_path;
    while (parent.size() > 1 && parent.back() == '/') parent.pop_back();
    const size_t slash = parent.find_last_of('/');
    parent = slash == std::string::npos ? std::string(".") : slash == 0 ? std::string("/") : parent.substr(0, slash);
    for (const std::string& base : {parent, std::string(temp)}) {
        char resolved[4096];
        if (!plat_path(base.c_str(), resolved, sizeof resolved) || has_wildcard(resolved)) continue;
        std::string tmpl = join_path(resolved, ".7za.XXXXXX");
        std::vector<char> name(tmpl.begin(), tmpl.end());
        name.push_back('\0');
        if (::mkdtemp(name.data())) return name.data();
    }
    return std::string();
}

// The private folder and everything in it.
void remove_folder(const std::string& folder)
{
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

// The entries of the folder (-1 when it cannot be read); *member_only true
// when it holds exactly one, a plain file of that name.
int folder_entries(const std::string& folder, const char* member, bool* member_only)
{
    std::error_code ec;
    int entries = 0;
    bool named = false;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        ++entries;
        named = it->path().filename() == member && !it->is_symlink(ec) && it->is_regular_file(ec);
    }
    *member_only = !ec && entries == 1 && named;
    return ec ? -1 : entries;
}

// Moves the file into place: a rename, or across file systems a copy into a
// fresh name beside the target that then replaces it.
bool move_into_place(const std::string& from, const std::string& to)
{
    if (::rename(from.c_str(), to.c_str()) == 0) return true;
    if (errno != EXDEV) return false;
    std::error_code ec;
    const std::string part = to + ".7za-part";
    std::filesystem::remove(part, ec);
    if (!std::filesystem::copy_file(from, part, ec) || ec) {
        std::filesystem::remove(part, ec);
        return false;
    }
    if (::rename(part.c_str(), to.c_str()) != 0) {
        std::filesystem::remove(part, ec);
        return false;
    }
    return true;
}

}  // namespace

int Extract_From_Archive(const char* archive, const char* member, const char* target)
{
    char archive_path[4096], target_path[4096];
    struct stat st;
    if (!archive || plat_resolve(archive, archive_path, sizeof archive_path) < 0 ||
        ::stat(archive_path, &st) != 0 || !S_ISREG(st.st_mode) || ::access(archive_path, R_OK) != 0)
        return 1;
    if (!target || plat_resolve(target, target_path, sizeof target_path) < 0 ||
        ::stat(target_path, &st) != 0 || !S_ISDIR(st.st_mode) || ::access(target_path, W_OK | X_OK) != 0)
        return 2;
    if (has_wildcard(target_path)) {
        Print_Fehler("Zielverzeichnis %s: Platzhalter * und ? sind nicht zulässig", target);
        return 2;
    }
    const char* exec = KBZGetEnv("EXEC");
    if (!exec) return 3;
    const char* temp = KBZGetEnv("TEMP");
    if (!temp) return 4;
    if (!member || !plain_member(member) || archive_path[0] == '-') {
        Print_Fehler("Archiv %s: Name des Bauteils (%s) nicht zulässig", archive, member ? member : "");
        return 5;
    }
    std::string archiver = find_archiver(exec);
    if (archiver.empty()) {
        Print_Fehler("Das Archivprogramm 7za ist weder in %s noch im Suchpfad vorhanden", exec);
        return 5;
    }
    char log_path[4096];
    std::string log = join_path(temp, "7zprot.txt");
    if (!plat_path(log.c_str(), log_path, sizeof log_path)) return 5;
    // A log under a unique name serves this extraction only: it goes on
    // every way out, as the private folder does.
    std::string unique_log;
    int fd = open_fresh_log(log_path, &unique_log);
    if (fd < 0) {
        Print_Fehler("Protokolldatei %s des Archivprogramms nicht beschreibbar", log_path);
        return 5;
    }
    const auto close_log = [&]() {
        ::close(fd);
        if (!unique_log.empty()) ::unlink(unique_log.c_str());
    };
    // 7za writes into a folder of its own; only the member asked for leaves
    // it, and the folder goes on every way out.
    const std::string folder = private_folder(target_path, temp);
    if (folder.empty()) {
        close_log();
        Print_Fehler("Archiv %s: kein Arbeitsverzeichnis zum Entpacken anlegbar", archive);
        return 5;
    }
    std::string out = std::string("-o") + folder;
    const char* argv[] = {"7za", "e", archive_path, member, out.c_str(), "-y", nullptr};
    setMouseCursor(6);
    int r = plat_spawn_output(0, archiver.c_str(), argv, fd);
    setMouseCursor(0);
    close_log();
    int result = 0;
    bool member_only = false;
    const int entries = r == 0 ? folder_entries(folder, member, &member_only) : -1;
    if (r != 0) {
        result = 5;
    } else if (entries == 0) {
        // 7za answers 0 also when the archive does not hold the member.
        Print_Fehler("Archiv %s enthält %s nicht", archive, member);
        result = 5;
    } else if (!member_only) {
        // A folder of the archive, whose files came out instead.
        Print_Fehler("Archiv %s: %s ist keine einzelne Datei des Archivs", archive, member);
        result = 5;
    } else if (!move_into_place(join_path(folder.c_str(), member), join_path(target_path, member))) {
        Print_Fehler("Archiv %s: %s nicht nach %s verschiebbar", archive, member, target);
        result = 5;
    }
    remove_folder(folder);
    return result;
}

void Reset_Tool_Launchers()
{
    viewer_pid = -1;
    std::memset(&component_answer, 0, sizeof component_answer);
}
