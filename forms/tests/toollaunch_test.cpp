// Tool launchers and the import of internal forces: fake tools (shell scripts
// in a scratch program folder) record the argument vector they receive and
// leave answer files; the archiver runs for real on a small archive made in
// the test. Nothing that a file name holds may change what is started.
#include "forms/cutimport.h"
#include "forms/toollaunch.h"

#include "base/trackmem.h"
#include "designrun/exchangefile.h"
#include "designrun/kbzexport.h"
#include "forms/message.h"
#include "platform/plat_os.h"
#include "platform/plat_test.h"
#include "platform/zudizarada.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <csignal>
#include <fcntl.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

class ToolLaunch : public ::testing::Test {
protected:
    fs::path dir, exec, temp;

    void SetUp() override
    {
        plat_test_reset();
        plat_echo(false);
        plat_virtual_clock(true);
        Reset_Tracked_Memory();
        Reset_Message_Output();
        Reset_Tool_Launchers();
        Reset_Cut_Import();
        char tmpl[] = "/tmp/forms_tool_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        exec = dir / "exec";
        temp = dir / "temp";
        fs::create_directories(exec);
        fs::create_directories(temp);
        plat_setenv_kbz("EXEC", exec.c_str());
        plat_setenv_kbz("TEMP", temp.c_str());
    }
    void TearDown() override
    {
        Reset_Cut_Import();
        std::error_code ec;
        fs::remove_all(dir, ec);
        plat_test_reset();
    }
    static void write(const fs::path& p, const std::string& bytes)
    {
        std::ofstream(p, std::ios::binary) << bytes;
    }
    static std::string read(const fs::path& p)
    {
        std::ifstream f(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    }
    // A fake tool in EXEC: writes its argument vector, one per line, to
    // dir/<name>.args and copies dir/<name>.answer (when present) to the
    // answer file in TEMP.
    void fake_tool(const std::string& name, const std::string& answer_file)
    {
        fs::path script = exec / name;
        std::string args = (dir / (name + ".args")).string();
        std::string src = (dir / (name + ".answer")).string();
        write(script, "#!/bin/sh\nfor a in \"$0\" \"$@\"; do printf '%s\\n' \"$a\"; done > '" + args +
                          "'\n[ -f '" + src + "' ] && cp '" + src + "' '" + (temp / answer_file).string() +
                          "'\nexit 0\n");
        fs::permissions(script, fs::perms::owner_all);
    }
    std::vector<std::string> args_of(const std::string& name)
    {
        std::vector<std::string> out;
        std::istringstream in(read(dir / (name + ".args")));
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }
    ComponentRecord plain_component()
    {
        ComponentRecord c = {};
        std::snprintf(c.name, sizeof c.name, "Balken 1");
        std::snprintf(c.path, sizeof c.path, "%s", (dir / "BALKEN").c_str());
        return c;
    }
};

const char* const CUT_TITLE = "KBZ - Schnittgr\xF6\xDF" "enauswahl";

// Single answer: 2 results of 3 values, texts, optionally the info block.
std::string single_answer(bool info)
{
    std::string s = "V:3\n2 3\n1.5 2.5 -3.25\n7 0.5\n\xAE" "Lf 1\xAF \xAE" "Max My\xAF\n"
                    "4 5 6\n8 -1.25\n\xAE\xAF \xAE" "Min My\xAF\n";
    if (info) {
        s += "2 Info\n";
        for (int i = 0; i < 2; ++i)
            for (int t = 0; t < 5; ++t) s += "\xAEI" + std::to_string(i) + std::to_string(t) + "\xAF ";
    }
    return s;
}

// Multiple answer for 2 sets with 1 and 2 results of 12 values; the MULTICUT
// line is not the first line.
std::string multi_answer(int sets_in_file = 2)
{
    std::string s = "Auswahl\nMULTICUT\n" + std::to_string(sets_in_file) + "\n";
    for (int k = 0; k < 2; ++k) {
        KBZExportObject* o = ExpObj_New(3, 10 + k, 1, "Satz", nullptr, nullptr);
        FILE* f = std::tmpfile();
        ExpObj_Write(f, o);
        ExpObj_Delete(o);
        std::rewind(f);
        for (int c; (c = std::fgetc(f)) != EOF;) s += (char)c;
        std::fclose(f);
    }
    s += "\nRESULTS\n1 2\n";
    for (int r = 0; r < 3; ++r) {
        for (int j = 0; j < 12; ++j) s += std::to_string(r * 100 + j) + " ";
        s.append("\n").append(std::to_string(r + 1)).append(" 0.25 \xAET").append(std::to_string(r)).append("\xAF \xAE\xAF\n");
    }
    return s;
}

TEST_F(ToolLaunch, CutToolReceivesTheArgumentVector)
{
    EXPECT_EQ(CutSelct_Present(), 0);
    fake_tool("CutSelct", "CutSelct.res");
    EXPECT_EQ(CutSelct_Present(), 1);
    const std::string tool = (exec / "CutSelct").string();
    const std::string in = "/x/a b;rm -rf \"$HOME\".EX2";
    const char* texts[] = {"A", "B"};
    ASSERT_EQ(Run_Cut_Selection_Tool(in.c_str(), 1, 2, 3, 4, 2, texts), 1);
    EXPECT_EQ(args_of("CutSelct"), (std::vector<std::string>{tool, in, "1", "2", "3", "4", "2", "A", "B"}));
    ASSERT_EQ(Run_Cut_Selection_Tool("in", 1, 2, 3, 4, 0, texts), 1);
    EXPECT_EQ(args_of("CutSelct"), (std::vector<std::string>{tool, "in", "1", "2", "3", "4"}));
    ASSERT_EQ(Run_Cut_Selection_Tool("in", -1, 0, 0, 0, -2, texts), 1);  // negative count: no texts
    EXPECT_EQ(args_of("CutSelct"), (std::vector<std::string>{tool, "in", "-1", "0", "0", "0", "-2"}));
    EXPECT_EQ(plat_mouse_cursor(), 0);

    // The waiting box: its text drawn twice (bold), the screen restored.
    EXPECT_EQ(plat_draw_log_find("pxText", "Bitte w"), 6);

    // Already running: message, nothing started.
    plat_journal_clear();
    plat_window_add(CUT_TITLE);
    EXPECT_EQ(Run_Cut_Selection_Tool("in", 1, 2, 3, 4, 0, nullptr), 0);
    EXPECT_EQ(plat_journal_find("MSGBOX", "ist bereits aktiv"), 1);
    EXPECT_EQ(plat_journal_find("SPAWN", nullptr), 0);
    plat_window_remove(CUT_TITLE);

    plat_unsetenv_kbz("EXEC");
    EXPECT_EQ(Run_Cut_Selection_Tool("in", 1, 2, 3, 4, 0, nullptr), 0);
    EXPECT_EQ(CutSelct_Present(), 0);
}

TEST_F(ToolLaunch, ComponentAnswerFile)
{
    const std::string head = "5 6\n\xAE" "Balken 1\xAF \xAE" "a\xAF\n\xAE" "b\xAF \xAE/p/BALKEN\xAF \xAE" "c\xAF \xAE" "d\xAF\n";
    ComponentRecord r = {};
    std::snprintf(r.archive_path, sizeof r.archive_path, "old");
    write(dir / "flag0.tmp", head + "0\n\xAE/arc/x.7z\xAF\n");
    ASSERT_EQ(Read_Component_Answer((dir / "flag0.tmp").c_str(), &r), 1);
    EXPECT_EQ(r.tool_a, 5);
    EXPECT_EQ(r.tool_b, 6);
    EXPECT_STREQ(r.name, "Balken 1");
    EXPECT_STREQ(r.text_a, "a");
    EXPECT_STREQ(r.text_b, "b");
    EXPECT_STREQ(r.path, "/p/BALKEN");
    EXPECT_STREQ(r.text_c, "c");
    EXPECT_STREQ(r.text_d, "d");
    EXPECT_EQ(r.archive, 0);
    EXPECT_STREQ(r.archive_path, "old");  // not read with flag 0

    write(dir / "flag1.tmp", head + "1\n\xAE/arc/x.7z\xAF\n");
    ASSERT_EQ(Read_Component_Answer((dir / "flag1.tmp").c_str(), &r), 1);
    EXPECT_EQ(r.archive, 1);
    EXPECT_STREQ(r.archive_path, "/arc/x.7z");

    // Too long texts are cut to their fields and the rest skipped; a byte
    // other than 0xAE keeps the field as it was.
    write(dir / "long.tmp", "1 2\n\xAE" + std::string(60, 'N') + "\xAF x \xAEq\xAF \xAE" + std::string(300, 'P') +
                                "\xAF \xAE\xAF \xAE\xAF 0\n");
    std::snprintf(r.text_a, sizeof r.text_a, "keep");
    ASSERT_EQ(Read_Component_Answer((dir / "long.tmp").c_str(), &r), 1);
    EXPECT_EQ(std::string(r.name), std::string(39, 'N'));
    EXPECT_STREQ(r.text_a, "keep");
    EXPECT_STREQ(r.text_b, "q");
    EXPECT_EQ(std::string(r.path), std::string(255, 'P'));
    EXPECT_EQ(Read_Component_Answer((dir / "missing.tmp").c_str(), &r), 0);

    // Through the tool: the answer is read and removed.
    fake_tool("CmpSelct", "CmpSelct.tmp");
    write(dir / "CmpSelct.answer", head + "0\n");
    ComponentRecord* got = Run_Component_Selection_Tool(3);
    ASSERT_NE(got, nullptr);
    EXPECT_STREQ(got->name, "Balken 1");
    EXPECT_EQ(args_of("CmpSelct"), (std::vector<std::string>{(exec / "CmpSelct").string(), "3"}));
    EXPECT_FALSE(fs::exists(temp / "CmpSelct.tmp"));
    // A stale answer of an earlier run is not taken for a new one.
    fs::remove(dir / "CmpSelct.answer");
    write(temp / "CmpSelct.tmp", head + "0\n");
    EXPECT_EQ(Run_Component_Selection_Tool(3), nullptr);
    plat_unsetenv_kbz("TEMP");
    EXPECT_EQ(Run_Component_Selection_Tool(3), nullptr);
}

TEST_F(ToolLaunch, ExtractFromArchive)
{
    if (system("command -v 7za >/dev/null 2>&1") != 0) GTEST_SKIP() << "no 7za";
    fs::create_directories(dir / "src");
    write(dir / "src" / "AAAA.EX2", "Bauteildaten\n");
    write(dir / "src" / "other.txt", "x");
    const std::string archive = (dir / "comp.7z").string();
    const std::string m1 = (dir / "src" / "AAAA.EX2").string(), m2 = (dir / "src" / "other.txt").string();
    const char* make[] = {"7za", "a", archive.c_str(), m1.c_str(), m2.c_str(), nullptr};
    int quiet = open("/dev/null", O_WRONLY);
    ASSERT_EQ(plat_spawn_output(0, "/usr/bin/7za", make, quiet), 0);
    close(quiet);
    fs::create_directories(dir / "out");
    plat_journal_clear();

    EXPECT_EQ(Extract_From_Archive(archive.c_str(), "AAAA.EX2", (dir / "out").c_str()), 0);
    EXPECT_EQ(read(dir / "out" / "AAAA.EX2"), "Bauteildaten\n");
    EXPECT_FALSE(fs::exists(dir / "out" / "other.txt"));
    EXPECT_GT(fs::file_size(temp / "7zprot.txt"), 0u);
    EXPECT_EQ(plat_journal_find("SPAWN", "\"e\""), 1);
    EXPECT_EQ(plat_mouse_cursor(), 0);

    plat_journal_clear();
    EXPECT_EQ(Extract_From_Archive((dir / "none.7z").c_str(), "AAAA.EX2", (dir / "out").c_str()), 1);
    EXPECT_EQ(Extract_From_Archive(archive.c_str(), "AAAA.EX2", (dir / "missing").c_str()), 2);
    EXPECT_EQ(Extract_From_Archive(archive.c_str(), "AAAA.EX2", archive.c_str()), 2);  // not a folder
    for (const char* m : {"../x", "", "-x", "a/b", "a\\b", "..", "@list", "*"})
        EXPECT_EQ(Extract_From_Archive(archive.c_str(), m, (dir / "out").c_str()), 5) << m;
    // A component in an archive: the member is unpacked into TEMP, handed to
    // the selection tool and removed after it has run.
    fake_tool("CutSelct", "CutSelct.res");
    write(dir / "CutSelct.answer", single_answer(false));
    ComponentRecord c = plain_component();
    c.archive = 1;
    std::snprintf(c.archive_path, sizeof c.archive_path, "%s", archive.c_str());
    EXPECT_EQ(Import_Cut_Results(&c, 1, 2, 3, 4), 2);
    EXPECT_EQ(args_of("CutSelct")[1], (temp / "AAAA.EX2").string());
    EXPECT_FALSE(fs::exists(temp / "AAAA.EX2"));
    std::snprintf(c.archive_path, sizeof c.archive_path, "%s", (dir / "none.7z").c_str());
    EXPECT_EQ(Import_Cut_Results(&c, 1, 2, 3, 4), 0);
    plat_journal_clear();

    // An archive name that 7za would take for a switch.
    write(dir / "-a.7z", read(archive));
    fs::path cwd = fs::current_path();
    fs::current_path(dir);
    EXPECT_EQ(Extract_From_Archive("-a.7z", "AAAA.EX2", "out"), 5);
    fs::current_path(cwd);
    EXPECT_EQ(plat_journal_find("SPAWN", nullptr), 0);

    plat_unsetenv_kbz("EXEC");
    EXPECT_EQ(Extract_From_Archive(archive.c_str(), "AAAA.EX2", (dir / "out").c_str()), 3);
    plat_setenv_kbz("EXEC", exec.c_str());
    plat_unsetenv_kbz("TEMP");
    EXPECT_EQ(Extract_From_Archive(archive.c_str(), "AAAA.EX2", (dir / "out").c_str()), 4);
    plat_setenv_kbz("TEMP", temp.c_str());

    // A member the archive does not hold (7za answers 0): an earlier copy
    // in the target does not pass for it, and is left as it was.
    write(dir / "out" / "NONE.EX2", "alt");
    EXPECT_EQ(Extract_From_Archive(archive.c_str(), "NONE.EX2", (dir / "out").c_str()), 5);
    EXPECT_EQ(read(dir / "out" / "NONE.EX2"), "alt");
    // A log file that is a link is not followed, and no longer blocks the
    // extraction: the link is replaced by a fresh log.
    fs::remove(temp / "7zprot.txt");
    fs::create_symlink(dir / "victim", temp / "7zprot.txt");
    EXPECT_EQ(Extract_From_Archive(archive.c_str(), "AAAA.EX2", (dir / "out").c_str()), 0);
    EXPECT_FALSE(fs::exists(dir / "victim"));
    EXPECT_FALSE(fs::is_symlink(temp / "7zprot.txt"));
}

// The extraction writes only the member asked for: a member that names a
// folder of the archive brings nothing into the target (7za would write the
// folder's files there, flattened, over files of the same name), a target
// with wildcards is refused, and the log never writes through a link.
TEST_F(ToolLaunch, ExtractionWritesOnlyTheMember)
{
    if (system("command -v 7za >/dev/null 2>&1") != 0) GTEST_SKIP() << "no 7za";
    fs::create_directories(dir / "src" / "sub");
    fs::create_directories(dir / "src" / "x");
    write(dir / "src" / "sub" / "a.txt", "aus dem Archiv");
    write(dir / "src" / "sub" / "b.txt", "b");
    write(dir / "src" / "x" / "AAAA.EX2", "im Ordner x");
    write(dir / "src" / "AAAA.EX2", "Bauteildaten\n");
    const std::string archive = (dir / "comp.7z").string();
    const std::string make = "cd '" + (dir / "src").string() + "' && 7za a '" + archive + "' sub x AAAA.EX2 >/dev/null";
    ASSERT_EQ(system(make.c_str()), 0);
    const fs::path out = dir / "out";
    fs::create_directories(out);
    write(out / "a.txt", "eigene Datei");
    const auto entries = [](const fs::path& folder) {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    };
    const std::vector<std::string> around = entries(dir);

    plat_journal_clear();
    EXPECT_EQ(Extract_From_Archive(archive.c_str(), "sub", out.c_str()), 5);
    EXPECT_EQ(entries(out), std::vector<std::string>{"a.txt"});
    EXPECT_EQ(read(out / "a.txt"), "eigene Datei");
    EXPECT_EQ(plat_journal_find("PRINT", "sub ist keine einzelne Datei des Archivs"), 1);
    EXPECT_EQ(entries(dir), around);  // the private folder is gone
    EXPECT_EQ(Extract_From_Archive(archive.c_str(), "x/AAAA.EX2", out.c_str()), 5);
    EXPECT_EQ(entries(out), std::vector<std::string>{"a.txt"});
    // The member itself comes out, and only it.
    EXPECT_EQ(Extract_From_Archive(archive.c_str(), "AAAA.EX2", out.c_str()), 0);
    EXPECT_EQ(read(out / "AAAA.EX2"), "Bauteildaten\n");
    EXPECT_EQ(entries(out), (std::vector<std::string>{"AAAA.EX2", "a.txt"}));
    EXPECT_EQ(entries(dir), around);

    // A target path with a wildcard: refused before anything runs.
    fs::create_directories(dir / "o*t");
    plat_journal_clear();
    EXPECT_EQ(Extract_From_Archive(archive.c_str(), "AAAA.EX2", (dir / "o*t").c_str()), 2);
    EXPECT_EQ(plat_journal_find("SPAWN", nullptr), 0);
    EXPECT_TRUE(fs::is_empty(dir / "o*t"));
    EXPECT_EQ(plat_journal_find("PRINT", "Platzhalter"), 1);

    // A hard link planted at the log: the linked file keeps its content.
    write(dir / "kostbar.txt", "kostbar");
    fs::remove(temp / "7zprot.txt");
    fs::create_hard_link(dir / "kostbar.txt", temp / "7zprot.txt");
    EXPECT_EQ(Extract_From_Archive(archive.c_str(), "AAAA.EX2", out.c_str()), 0);
    EXPECT_EQ(read(dir / "kostbar.txt"), "kostbar");
    EXPECT_EQ(fs::hard_link_count(dir / "kostbar.txt"), 1u);
}

// The archiver's log: %TEMP%/7zprot.txt, left for reading. When that name
// cannot be taken over (here a folder of that name) a unique file beside it
// takes the output and goes again with the extraction: TEMP holds nothing
// more than before. A fake 7za in EXEC notes the file its output goes to.
TEST_F(ToolLaunch, ArchiverLogUnderAUniqueNameIsRemoved)
{
    write(exec / "7za", "#!/bin/sh\nreadlink /proc/self/fd/3 3>&1 > '" + (dir / "log_name").string() +
                            "'\necho 'Protokoll 7za'\nprintf 'Bauteildaten\\n' > \"${4#-o}/$3\"\nexit 0\n");
    fs::permissions(exec / "7za", fs::perms::owner_all);
    write(dir / "comp.7z", "kein echtes Archiv");
    fs::create_directories(dir / "out");
    const auto entries = [](const fs::path& folder) {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    };
    const fs::path log = temp / "7zprot.txt";
    for (const bool blocked : {false, true}) {
        SCOPED_TRACE(blocked ? "7zprot.txt blocked" : "7zprot.txt free");
        fs::remove(log);
        if (blocked) fs::create_directories(log);
        fs::remove(dir / "out" / "AAAA.EX2");
        EXPECT_EQ(Extract_From_Archive((dir / "comp.7z").c_str(), "AAAA.EX2", (dir / "out").c_str()), 0);
        EXPECT_EQ(read(dir / "out" / "AAAA.EX2"), "Bauteildaten\n");
        std::string used = read(dir / "log_name");
        if (!used.empty() && used.back() == '\n') used.pop_back();
        EXPECT_EQ(entries(temp), std::vector<std::string>{"7zprot.txt"});
        if (blocked) {
            // 7zprot.txt.XXXXXX: six characters after the name and a dot.
            EXPECT_EQ(used.rfind(log.string() + ".", 0), 0u) << used;
            EXPECT_EQ(used.size(), log.string().size() + 7) << used;
            EXPECT_FALSE(fs::exists(used));
            EXPECT_TRUE(fs::is_empty(log));
        } else {
            EXPECT_EQ(used, log.string());
            EXPECT_EQ(read(log), "Protokoll 7za\n");
        }
    }

    // Neither name can be made (TEMP, in the Windows form, names no
    // folder): the message names the file as it is on this system.
    const std::string missing = (dir / "fehlt").string();
    std::string windows = "C:" + missing;
    std::replace(windows.begin(), windows.end(), '/', '\\');
    plat_setenv_kbz("TEMP", windows.c_str());
    plat_journal_clear();
    EXPECT_EQ(Extract_From_Archive((dir / "comp.7z").c_str(), "AAAA.EX2", (dir / "out").c_str()), 5);
    const std::string message = "Protokolldatei " + missing + "/7zprot.txt des Archivprogramms nicht beschreibbar";
    EXPECT_EQ(plat_journal_find("PRINT", message.c_str()), 1);
    EXPECT_EQ(plat_journal_find("SPAWN", nullptr), 0);
    EXPECT_FALSE(fs::exists(dir / "fehlt"));
}

TEST_F(ToolLaunch, ArchiverMissingIsReported)
{
    write(dir / "a.7z", "x");
    std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (dir / "nobin").c_str(), 1);
    int r = Extract_From_Archive((dir / "a.7z").c_str(), "AAAA.EX2", temp.c_str());
    setenv("PATH", path.c_str(), 1);
    EXPECT_EQ(r, 5);
    EXPECT_EQ(plat_journal_find("PRINT", "7za"), 1);
    EXPECT_EQ(plat_journal_find("SPAWN", nullptr), 0);
}

TEST_F(ToolLaunch, PictureViewer)
{
    plat_unsetenv_kbz("EXEC");
    Run_Picture_Viewer("bild.bmp");
    EXPECT_EQ(plat_journal_find("MSGBOX", "[Installationsfehler]"), 1);
    plat_setenv_kbz("EXEC", exec.c_str());
    Run_Picture_Viewer("bild.bmp");
    EXPECT_EQ(plat_journal_find("MSGBOX", "[Installationsproblem]"), 1);

    write(exec / "PICVIEWR", "#!/bin/sh\nexec sleep 20\n");
    fs::permissions(exec / "PICVIEWR", fs::perms::owner_all);
    Run_Picture_Viewer("bild.bmp");
    Run_Picture_Viewer("bild2.bmp");  // the running viewer is brought to the front
    EXPECT_EQ(plat_journal_find("SPAWN", "bild"), 1);
    std::vector<std::string> j = plat_journal();
    int pid = -1;
    for (const std::string& l : j)
        if (l.rfind("PROCESS-SHOW ", 0) == 0) pid = std::atoi(l.c_str() + 13);
    ASSERT_GT(pid, 0);
    EXPECT_EQ(plat_journal_find("PROCESS-SHOW", " 4"), 1);
    kill(pid, SIGKILL);
}

TEST_F(ToolLaunch, SingleAndMultipleAnswerFiles)
{
    write(temp / "single.res", single_answer(false));
    EXPECT_EQ(Read_Cut_Answer((temp / "single.res").c_str(), 0), 2);
    EXPECT_EQ(Cut_Values_Per_Result(), 3);
    float v[3] = {};
    ASSERT_EQ(Cut_Result_Values(0, v), 1);
    EXPECT_EQ(v[2], -3.25f);
    EXPECT_EQ(Cut_Result_Number(1), 8);
    EXPECT_EQ(Cut_Result_Value(1), -1.25f);
    EXPECT_STREQ(Cut_Result_Text(1, 0), "Lf 1");
    EXPECT_STREQ(Cut_Result_Text(2, 1), "Min My");
    EXPECT_EQ(Cut_Result_Text(1, 1), nullptr);  // empty text
    EXPECT_EQ(Cut_Result_Text(3, 0), nullptr);  // no info block
    for (int i : {-1, 2}) {
        EXPECT_EQ(Cut_Result_Number(i), 0);
        EXPECT_EQ(Cut_Result_Values(i, v), 0);
        EXPECT_EQ(Cut_Result_Text(1, i), nullptr);
    }

    write(temp / "info.res", single_answer(true));
    EXPECT_EQ(Read_Cut_Answer((temp / "info.res").c_str(), 0), 2);
    EXPECT_STREQ(Cut_Result_Text(3, 0), "I00");
    EXPECT_STREQ(Cut_Result_Text(7, 1), "I14");
    EXPECT_EQ(Cut_Result_Text(8, 1), nullptr);

    write(temp / "multi.res", multi_answer());
    EXPECT_EQ(Read_Cut_Answer((temp / "multi.res").c_str(), 2), 3);
    EXPECT_EQ(Cut_Values_Per_Result(), 12);
    EXPECT_EQ(Cut_Set_Count(0), 1);
    EXPECT_EQ(Cut_Set_Count(1), 2);
    EXPECT_EQ(Cut_Set_Count(2), 0);
    ASSERT_NE(Cut_Set_Object(1), nullptr);
    EXPECT_EQ(Cut_Set_Object(1)->header.id, 11);
    float w[12] = {};
    ASSERT_EQ(Cut_Result_Values(2, w), 1);
    EXPECT_EQ(w[11], 211.0f);
    EXPECT_EQ(Cut_Result_Number(2), 3);
    EXPECT_STREQ(Cut_Result_Text(1, 2), "T2");
    EXPECT_EQ(Cut_Result_Number(-1), 0);
    EXPECT_EQ(Cut_Result_Number(3), 0);
    // A set count that differs from the one requested.
    EXPECT_EQ(Read_Cut_Answer((temp / "multi.res").c_str(), 3), 0);
    EXPECT_EQ(Cut_Set_Object(0), nullptr);

    // Bad input: counts that do not parse, zero or huge counts, a value that
    // is not finite, a missing file, a truncated file.
    for (const std::string& bad : {std::string("V:1\nx y\n"), std::string("V:1\n0 3\n"),
                                   std::string("V:1\n2000000000 2000000000\n1 2\n"),
                                   std::string("V:1\n1 1\nnan 1 1.0 \xAE\xAF \xAE\xAF\n"),
                                   single_answer(false).substr(0, 40)}) {
        write(temp / "bad.res", bad);
        EXPECT_EQ(Read_Cut_Answer((temp / "bad.res").c_str(), 0), 0) << bad;
        EXPECT_EQ(Cut_Result_Number(0), 0);
    }
    EXPECT_EQ(Read_Cut_Answer((temp / "none.res").c_str(), 0), 0);
    Free_Cut_Import();
    EXPECT_EQ(Get_Mem_Count(), 0);
}

// Every integer field of the answer is a decimal 32-bit whole number as a
// whole, every real a finite number of single precision: a field that is not
// refuses the answer with a message naming the file, the line and the field.
TEST_F(ToolLaunch, AnswerFieldsAreWholeNumbers)
{
    const auto with = [](std::string s, const std::string& from, const std::string& to) {
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    const std::string single = single_answer(false), multi = multi_answer();
    struct Case {
        std::string text;
        int sets;
        const char* message;
    };
    const Case cases[] = {
        {with(single, "V:3", "V:99999999999"), 0, "Zeile 1: \"99999999999\" ist keine ganze Zahl."},
        {with(single, "2 3\n", "2 99999999999\n"), 0, "Zeile 2: \"99999999999\" ist keine ganze Zahl."},
        {with(single, "7 0.5", "99999999999 0.5"), 0, "Zeile 4: \"99999999999\" ist keine ganze Zahl."},
        {with(single, "7 0.5", "0x5 0.5"), 0, "Zeile 4: \"0x5\" ist keine ganze Zahl."},
        // a number and a value run together
        {with(single, "7 0.5", "7.5"), 0, "Zeile 4: \"7.5\" ist keine ganze Zahl."},
        {with(single, "-3.25", "1e39"), 0, "Zeile 3: \"1e39\" ist zu groß für eine Zahl einfacher Genauigkeit."},
        {with(single, "-3.25", "-3.25x"), 0, "Zeile 3: \"-3.25x\" ist keine Zahl."},
        {with(multi, "MULTICUT\n2\n", "MULTICUT\n99999999999\n"), 2, "Zeile 3: \"99999999999\" ist keine ganze Zahl."},
        {with(multi, "RESULTS\n1 2\n", "RESULTS\n1 99999999999\n"), 2, "\"99999999999\" ist keine ganze Zahl."},
        {with(multi, "RESULTS\n1 2\n", "RESULTS\n1 0x2\n"), 2, "\"0x2\" ist keine ganze Zahl."},
    };
    const std::string path = (temp / "bad.res").string();
    for (const Case& k : cases) {
        write(path, k.text);
        plat_journal_clear();
        EXPECT_EQ(Read_Cut_Answer(path.c_str(), k.sets), 0) << k.message;
        EXPECT_EQ(Cut_Result_Number(0), 0);
        const std::string expected = "Lesefehler: Datei " + path + ", ";
        EXPECT_EQ(plat_journal_find("PRINT", expected.c_str()), 1) << k.message;
        EXPECT_EQ(plat_journal_find("PRINT", k.message), 1) << k.message;
    }
    // A count of the info block that is no whole number leaves the results
    // valid without info texts, as a wrong count does, but is named.
    write(path, single_answer(true).replace(single_answer(true).find("2 Info"), 6, "99999999999 Info"));
    plat_journal_clear();
    EXPECT_EQ(Read_Cut_Answer(path.c_str(), 0), 2);
    EXPECT_EQ(Cut_Result_Text(3, 0), nullptr);
    EXPECT_EQ(plat_journal_find("PRINT", "\"99999999999\" ist keine ganze Zahl."), 1);
    Free_Cut_Import();
}

// A damaged answer that is no field of a wrong kind (a missing head, a count
// out of range or larger than the file, a missing block, a missing text or a
// damaged set object) refuses the answer with one message naming the file,
// the line and what stands there instead of what was expected.
TEST_F(ToolLaunch, DamagedAnswersAreNamed)
{
    const auto with = [](std::string s, const std::string& from, const std::string& to) {
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    const std::string single = single_answer(false), multi = multi_answer();
    // The single answer: 8 lines and 70 bytes; n results of 3 values need at
    // least n * (3 + 4) * 2 bytes, which a 70-byte file (+ 2) gives for 5.
    ASSERT_EQ(single.size(), 70u);
    ASSERT_EQ(std::count(single.begin(), single.end(), '\n'), 8);
    // Lines of the multiple answer: its last, and the one of the RESULTS counts.
    const int last = int(std::count(multi.begin(), multi.end(), '\n')) + 1;
    const int counts = int(std::count(multi.begin(), multi.begin() + long(multi.find("RESULTS\n")), '\n')) + 2;
    const std::string at_counts = "Zeile " + std::to_string(counts) + ": ";
    struct Case {
        std::string text;
        int sets;
        std::string message;
    };
    const Case cases[] = {
        {with(single, "V:3", "W:3"), 0, "Zeile 1: \"W:3\" statt der Kennung \"V:\"."},
        {"", 0, "Zeile 1: Dateiende statt der Kennung \"V:\"."},
        {with(single, "2 3\n", "0 3\n"), 0, "Zeile 2: Anzahl der Ergebnisse \"0\" ist nicht größer als 0."},
        {with(single, "2 3\n", "-2 3\n"), 0, "Zeile 2: Anzahl der Ergebnisse \"-2\" ist nicht größer als 0."},
        {with(single, "2 3\n", "2 0\n"), 0, "Zeile 2: Anzahl der Werte je Ergebnis \"0\" ist nicht größer als 0."},
        {with(single, "2 3\n", "6 3\n"), 0,
         "Zeile 2: Anzahl der Ergebnisse 6, der Werte je Ergebnis 3: die Datei ist zu kurz dafür."},
        // 5 results fit the size: the third record is missing.
        {with(single, "2 3\n", "5 3\n"), 0, "Zeile 9: Dateiende statt einer Zahl."},
        {"V:1\n2000000000 2000000000\n1 2\n", 0,
         "Zeile 2: Anzahl der Ergebnisse 2000000000, der Werte je Ergebnis 2000000000: die Datei ist zu kurz dafür."},
        {"V:1\n1 1000001\n" + std::string(2000000, ' '), 0,
         "Zeile 2: Anzahl der Ergebnisse 1, der Werte je Ergebnis 1000001: der Import fasst je höchstens 1000000."},
        {with(single, "\xAE" "Lf 1\xAF", "Lf1"), 0, "Zeile 5: \"Lf1\" statt eines Textes in \xAE\xAF."},
        {with(single, "\xAE" "Min My\xAF\n", ""), 0, "Zeile 8: Dateiende statt eines Textes in \xAE\xAF."},
        {with(multi, "MULTICUT\n", "MULTIKUT\n"), 2,
         "Zeile " + std::to_string(last) + ": Dateiende, die Zeile \"MULTICUT\" fehlt."},
        {multi_answer(3), 2, "Zeile 3: Anzahl der Sätze \"3\" statt der angeforderten 2."},
        {"Auswahl\nMULTICUT\n2\n x 1\n", 2, "Zeile 4: der 1. Satz ab \"x\" ist kein lesbares Exportobjekt."},
        {"Auswahl\nMULTICUT\n2\n", 2, "Zeile 4: Dateiende statt des 1. Satzes."},
        {with(multi, "RESULTS\n", "RESULT\n"), 2,
         "Zeile " + std::to_string(last) + ": Dateiende, die Zeile \"RESULTS\" fehlt."},
        {with(multi, "RESULTS\n1 2\n", "RESULTS\n1 -2\n"), 2,
         at_counts + "Anzahl der Ergebnisse des 2. Satzes \"-2\" ist negativ."},
        {with(multi, "RESULTS\n1 2\n", "RESULTS\n0 0\n"), 2, at_counts + "keiner der 2 Sätze hat Ergebnisse."},
        {with(multi, "RESULTS\n1 2\n", "RESULTS\n1 2000000000\n"), 2,
         at_counts + "Anzahl der Ergebnisse 2000000001, der Werte je Ergebnis 12: die Datei ist zu kurz dafür."},
    };
    const std::string path = (temp / "bad.res").string();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.message);
        write(path, k.text);
        plat_journal_clear();
        EXPECT_EQ(Read_Cut_Answer(path.c_str(), k.sets), 0);
        EXPECT_EQ(Cut_Result_Number(0), 0);
        EXPECT_EQ(Cut_Set_Object(0), nullptr);
        EXPECT_EQ(plat_journal_find("PRINT", ""), 1);
        EXPECT_EQ(plat_journal_find("PRINT", ("Lesefehler: Datei " + path + ", " + k.message).c_str()), 1);
    }
    Free_Cut_Import();
    EXPECT_EQ(Get_Mem_Count(), 0);
}

// A text with a NUL byte (its copy would end there), a real written in
// hexadecimal and a set object whose head line holds a damaged number, key
// or comment flag are refused with the file, the line and what stands there;
// the object reader alone would take them as some number.
TEST_F(ToolLaunch, NulTextsHexRealsAndDamagedSetHeadsAreRefused)
{
    const auto with = [](std::string s, const std::string& from, const std::string& to) {
        const size_t at = s.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        s.replace(at, from.size(), to);
        return s;
    };
    const std::string single = single_answer(false), multi = multi_answer();
    // The head of the first set object is line 5 ("0x3 10 «Satz» 1 0").
    const std::string head = "0x3 10 \xAESatz\xAF 1 0";
    ASSERT_NE(multi.find("\n\n" + head + "\n"), std::string::npos);
    struct Case {
        std::string text;
        int sets;
        std::string message;
    };
    const Case cases[] = {
        {with(single, "\xAE" "Lf 1\xAF", std::string("\xAE" "Lf\0" "1\xAF", 6)), 0,
         "Zeile 5: der Text \"Lf?1\" in \xAE\xAF enthält ein Nullbyte (?)."},
        {with(single, "\xAE" "Max My\xAF", std::string("\xAE\0\xAF", 3)), 0,
         "Zeile 5: der Text \"?\" in \xAE\xAF enthält ein Nullbyte (?)."},
        {with(multi, "\xAET1\xAF", std::string("\xAET\0\xAF", 4)), 2, "der Text \"T?\" in \xAE\xAF enthält ein Nullbyte (?)."},
        {with(single, "-3.25", "0x10"), 0, "Zeile 3: \"0x10\" ist keine Zahl."},
        {with(single, "8 -1.25", "8 -0X1p2"), 0, "Zeile 7: \"-0X1p2\" ist keine Zahl."},
        {with(multi, head, "0x3 10 \xAESatz\xAF 1x 0"), 2,
         "Zeile 5: der Kopf des 1. Satzes: Schlüssel \"1x\" ist keine ganze Zahl."},
        {with(multi, head, "0x3 10 \xAESatz\xAF 99999999999 0"), 2,
         "Zeile 5: der Kopf des 1. Satzes: Schlüssel \"99999999999\" ist keine ganze Zahl."},
        {with(multi, head, "0x3 10 \xAESatz\xAF 0x1 0"), 2,
         "Zeile 5: der Kopf des 1. Satzes: Schlüssel \"0x1\" ist keine ganze Zahl."},
        {with(multi, head, "0x3 10 \xAESatz\xAF"), 2, "Zeile 5: der Kopf des 1. Satzes: der Schlüssel fehlt."},
        {with(multi, head, "0x3 10 \xAESatz\xAF 1 2"), 2,
         "Zeile 5: der Kopf des 1. Satzes: Kennung des Kommentars \"2\" ist weder 0 noch 1."},
        {with(multi, head, "0x3 10 \xAESatz\xAF 1 0 7"), 2,
         "Zeile 5: der Kopf des 1. Satzes: \"7\" steht hinter seinen Werten."},
        {with(multi, head, "0x3 1.5 \xAESatz\xAF 1 0"), 2,
         "Zeile 5: der Kopf des 1. Satzes: Nummer \"1.5\" ist keine ganze Zahl."},
        {with(multi, head, std::string("0x3 10 \xAESa\0tz\xAF 1 0", 18)), 2,
         "Zeile 5: der Kopf des 1. Satzes: der Name in \xAE\xAF enthält ein Nullbyte."},
        {with(multi, head, "0x3 10 Satz 1 0"), 2, "Zeile 5: der Kopf des 1. Satzes: der Name in \xAE\xAF fehlt."},
    };
    std::vector<Case> all(std::begin(cases), std::end(cases));
    // Answers that end inside a text (no closing byte: the file is cut), in a
    // result's text and in an info text.
    const std::string with_info = single_answer(true);
    for (const std::string& whole : {single, with_info}) {
        const size_t close = whole.rfind('\xAF'), open = whole.rfind('\xAE');
        ASSERT_LT(open, close);
        const int line = 1 + static_cast<int>(std::count(whole.begin(), whole.begin() + open, '\n'));
        all.push_back({whole.substr(0, close), 0,
                       "Zeile " + std::to_string(line) + ": der Text \"" + whole.substr(open + 1, close - open - 1) +
                           "\" endet ohne \xAF (die Datei ist abgeschnitten)."});
    }
    const std::string path = (temp / "bad.res").string();
    for (const Case& k : all) {
        SCOPED_TRACE(k.message);
        write(path, k.text);
        plat_journal_clear();
        EXPECT_EQ(Read_Cut_Answer(path.c_str(), k.sets), 0);
        EXPECT_EQ(Cut_Result_Number(0), 0);
        EXPECT_EQ(Cut_Set_Object(0), nullptr);
        EXPECT_EQ(plat_journal_find("PRINT", "Lesefehler"), 1);
        EXPECT_EQ(plat_journal_find("PRINT", ("Lesefehler: Datei " + path + ", ").c_str()), 1);
        EXPECT_EQ(plat_journal_find("PRINT", k.message.c_str()), 1);
    }
    // A NUL byte in an info text leaves the results without info texts, and
    // says so; a head with a comment (flag 1) and a decimal type still reads.
    std::string info = single_answer(true);
    info.replace(info.find("\xAEI13\xAF"), 5, std::string("\xAEI\0" "3\xAF", 5));
    write(path, info);
    plat_journal_clear();
    EXPECT_EQ(Read_Cut_Answer(path.c_str(), 0), 2);
    EXPECT_EQ(Cut_Result_Text(3, 0), nullptr);
    EXPECT_EQ(Cut_Result_Text(1, 0), std::string("Lf 1"));
    EXPECT_EQ(plat_journal_find("PRINT", "der Text \"I?3\" in \xAE\xAF enthält ein Nullbyte (?)."), 1);
    write(path, with(multi, head, "3 10 \xAESatz\xAF 1 0"));
    EXPECT_EQ(Read_Cut_Answer(path.c_str(), 2), 3);
    EXPECT_NE(Cut_Set_Object(0), nullptr);
    Free_Cut_Import();
    EXPECT_EQ(Get_Mem_Count(), 0);
}

TEST_F(ToolLaunch, ImportRunsTheToolsAndNeverReadsAStaleAnswer)
{
    fake_tool("CutSelct", "CutSelct.res");
    ComponentRecord c = plain_component();
    write(dir / "CutSelct.answer", single_answer(true));
    EXPECT_EQ(Import_Cut_Results(&c, 1, 2, 3, 4), 2);
    EXPECT_EQ(args_of("CutSelct")[1], (dir / "BALKEN.EX2").string());
    EXPECT_STREQ(Cut_Component_Path(), c.path);
    EXPECT_TRUE(fs::exists(temp / "CutSelct.res"));  // left in place

    // The tool of the next run writes nothing: the old answer is gone.
    fs::remove(dir / "CutSelct.answer");
    EXPECT_EQ(Import_Cut_Results(&c, 1, 2, 3, 4), 0);
    EXPECT_FALSE(fs::exists(temp / "CutSelct.res"));
    EXPECT_EQ(Cut_Result_Number(0), 0);

    // Multiple import: the set count and texts reach the tool.
    write(dir / "CutSelct.answer", multi_answer());
    const char* sets[] = {"Satz 1", "Satz 2"};
    EXPECT_EQ(Import_BeamCutMultiResults0(&c, 1, 2, 3, 4, 2, sets), 3);
    std::vector<std::string> a = args_of("CutSelct");
    EXPECT_EQ(std::vector<std::string>(a.begin() + 6, a.end()), (std::vector<std::string>{"2", "Satz 1", "Satz 2"}));

    // More sets than the module keeps: refused before anything starts.
    plat_journal_clear();
    CaptureStdout();
    EXPECT_EQ(Import_BeamCutMultiResults0(&c, 1, 2, 3, 4, 11, nullptr), 0);
    EXPECT_EQ(GetCapturedStdout(), "Import_BeamCutMultiResults0: n=11 ? to much :-(\n");
    EXPECT_EQ(plat_journal_find("SPAWN", nullptr), 0);

    plat_unsetenv_kbz("TEMP");
    EXPECT_EQ(Import_Cut_Results(&c, 1, 2, 3, 4), 0);
}

TEST_F(ToolLaunch, RememberedComponentIsOfferedAgain)
{
    fake_tool("CutSelct", "CutSelct.res");
    fake_tool("CmpSelct", "CmpSelct.tmp");
    write(dir / "CutSelct.answer", single_answer(false));
    write(dir / "CmpSelct.answer", "1 2 \xAE" "Platte\xAF \xAE\xAF \xAE\xAF \xAE" + (dir / "PLATTE").string() +
                                       "\xAF \xAE\xAF \xAE\xAF 0\n");
    ComponentRecord c = plain_component();
    ASSERT_EQ(Import_Cut_Results(&c, 1, 2, 3, 4), 2);

    plat_journal_clear();
    plat_answer_push(true);
    EXPECT_EQ(Import_Cut_Results_Ask(1, 2, 3, 4), 2);
    EXPECT_EQ(plat_journal_find("ASK", "Gleiches Bauteil|(Balken 1)|wie zuvor?"), 1);
    EXPECT_EQ(plat_journal_find("SPAWN", "CmpSelct"), 0);

    plat_answer_push(false);
    EXPECT_EQ(Import_Cut_Results_Ask(1, 2, 3, 4), 2);
    EXPECT_EQ(args_of("CmpSelct")[1], "3");
    EXPECT_EQ(args_of("CutSelct")[1], (dir / "PLATTE.EX2").string());
    EXPECT_STREQ(Cut_Component_Path(), (dir / "PLATTE").c_str());
}

}  // namespace
