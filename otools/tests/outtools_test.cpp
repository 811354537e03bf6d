// Output, logging and timing tools: the console log and the time slots on
// standard output, the idle-routine stack as the sheets see it, text
// replacement in files of any line length, and the file-status queries.
#include "otools/outtools.h"

#include "base/trackmem.h"
#include "platform/plat_test.h"
#include "platform/zudizarada.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>

namespace {

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

// The tools keep their state outside any object, so it is reset before and after a test; otherwise
// one test would inherit the log target or idle stack of another.
class OutTools : public ::testing::Test {
protected:
    std::filesystem::path dir;
    void SetUp() override
    {
        plat_test_reset();
        plat_echo(false);
        Reset_Tracked_Memory();
        Reset_Output_Tools();
        // mkdtemp writes the name it chose into its argument, so this has to be a writable array
        // and not a pointer to a literal.
        char tmpl[] = "/tmp/outtools_test_XXXXXX";
        dir = mkdtemp(tmpl);
    }
    void TearDown() override
    {
        Reset_Output_Tools();
        plat_test_reset();
        // With an error code the removal reports a failure instead of throwing out of the
        // teardown.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string path(const char* name) const { return (dir / name).string(); }
    // The stream is a temporary and closes at the end of the statement, so the bytes are in the
    // file on return. Binary mode keeps \r\n as given.
    static void write(const std::string& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }
    static std::string read(const std::string& p)
    {
        std::ifstream f(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    }
};

TEST_F(OutTools, LogAndTimeSlotsOnStandardOutput)
{
    // The variable lends its address only: a pointer that is not null switches measurement or log
    // on, and the lines still land on standard output.
    int target = 0;
    plat_virtual_clock(true, 0);
    CaptureStdout();
    EXPECT_EQ(Log_Printf("%d\n", 5), 2);
    Start_Time_Slot(3);  // measurement off: nothing
    Stop_Time_Slot(3, "aus");
    Set_Time_Measurement(&target);
    Start_Time_Slot(99);
    plat_clock_advance(1500);
    Stop_Time_Slot(99, "Lauf");  // 1500 ms and the read of the start: 1.501 s
    // Slots 0 and 99 are measured, while 100 and -1 lie outside the range and leave no line.
    Start_Time_Slot(100);
    Stop_Time_Slot(100, "weg");
    Stop_Time_Slot(-1, nullptr);
    Start_Time_Slot(0);
    // With the 1 ms for the read of the start this makes 0.025 s, printed as 0.03; 24 ms alone
    // would print as 0.02.
    plat_clock_advance(24);
    Stop_Time_Slot(0, nullptr);
    Set_Time_Measurement(nullptr);
    Set_Time_Measurement(nullptr);  // already off: no second line
    EXPECT_EQ(Set_Log_Output(nullptr), nullptr);
    EXPECT_EQ(Log_Printf("%s", "still"), 0);
    Set_Log_Output(&target);
    EXPECT_EQ(GetCapturedStdout(), "5\n"
                                   "\n>> Rechenzeitmessung aktiviert\n"
                                   ">> Rechenzeit 99:       1.50 sec (Lauf)\n"
                                   ">> Rechenzeit  0:       0.03 sec\n"
                                   "\n>> Rechenzeitmessung deaktiviert\n");
}

// An idle function is a plain function without arguments, so it can report its calls only through
// globals, which the test sets to zero first.
int ticks_a = 0, ticks_b = 0;
void idle_a() { ++ticks_a; }
void idle_b() { ++ticks_b; }

TEST_F(OutTools, IdleStackHandsItsTopToTheSheets)
{
    ticks_a = ticks_b = 0;
    Push_Idle_Function(idle_a);
    Push_Idle_Function(idle_b);
    EXPECT_EQ(plat_idle_function(), idle_b);
    Pop_Idle_Function();
    EXPECT_EQ(plat_idle_function(), idle_a);
    EXPECT_EQ(plat_idle_tick(), 1);
    EXPECT_EQ(ticks_a, 1);
    // Suspending stops the ticks but keeps the stack, so resuming brings idle_a back without a new
    // push.
    Suspend_Idle_Function();
    EXPECT_EQ(plat_idle_tick(), 0);
    Resume_Idle_Function();
    EXPECT_EQ(plat_idle_function(), idle_a);
    Pop_Idle_Function();
    EXPECT_EQ(plat_idle_function(), nullptr);
    Pop_Idle_Function();  // nothing left: the depth stays 0
    EXPECT_EQ(Idle_Function_Depth(), 0);
    Push_Idle_Function(idle_b);
    EXPECT_EQ(Idle_Function_Depth(), 1);
    EXPECT_EQ(plat_idle_function(), idle_b);

    // The last push, i = 23, is idle_a and the one below it idle_b, which the pop after it
    // uncovers. With the entry already there the depth is 25.
    for (int i = 0; i < 24; ++i) Push_Idle_Function(i % 2 ? idle_a : idle_b);  // grows past 10 and 20
    EXPECT_EQ(Idle_Function_Depth(), 25);
    // One tracked block after growing twice: the stack moves to a larger block and does not leave
    // the smaller one behind.
    EXPECT_EQ(Get_Mem_Count(), 1);
    Pop_Idle_Function();
    EXPECT_EQ(plat_idle_function(), idle_b);
    Clear_Idle_Functions();
    EXPECT_EQ(Idle_Function_Depth(), 0);
    EXPECT_EQ(plat_idle_function(), nullptr);
}

TEST_F(OutTools, ReplaceInTextFiles)
{
    std::string f = path("Text.TXT");
    write(f, "abc\nxabcx abc\r\nrest");
    // The count covers the whole file, with two matches in the second line. The line ends \n and
    // \r\n stay, and the last line gets none.
    EXPECT_EQ(Replace_In_Text_File(f.c_str(), "abc", "Z"), 3);
    EXPECT_EQ(read(f), "Z\nxZx Z\r\nrest");

    EXPECT_EQ(Replace_In_Text_File(f.c_str(), "fehlt", "Y"), 0);
    EXPECT_EQ(read(f), "Z\nxZx Z\r\nrest");

    // A long line that grows, and a pattern across the old 1023-byte pieces.
    std::string line = std::string(1020, 'a') + "PAT" + std::string(3977, 'a') + "\n";
    write(f, line);
    // 1020 + 3977 = 4997 letters are doubled, which puts PAT at offset 2040 for the next call.
    EXPECT_EQ(Replace_In_Text_File(f.c_str(), "a", "bb"), 4997);
    EXPECT_EQ(Replace_In_Text_File(f.c_str(), "PAT", "-"), 1);
    EXPECT_EQ(read(f), std::string(2040, 'b') + "-" + std::string(7954, 'b') + "\n");

    // The file found whatever the case of its name keeps its name.
    write(f, "eins");
    EXPECT_EQ(Replace_In_Text_File(path("text.txt").c_str(), "eins", "zwei"), 1);
    EXPECT_EQ(read(f), "zwei");
    // This holds on a file system that tells upper from lower case; elsewhere both names would
    // mean the same file.
    EXPECT_FALSE(std::filesystem::exists(path("text.txt")));

    // -1 marks a call that could not be carried out, including an empty pattern, while 0 means the
    // file was read and had no match.
    EXPECT_EQ(Replace_In_Text_File(nullptr, "a", "b"), -1);
    EXPECT_EQ(Replace_In_Text_File(f.c_str(), nullptr, "b"), -1);
    EXPECT_EQ(Replace_In_Text_File(f.c_str(), "", "b"), -1);
    EXPECT_EQ(Replace_In_Text_File(f.c_str(), "a", nullptr), -1);
    EXPECT_EQ(Replace_In_Text_File(path("fehlt.txt").c_str(), "a", "b"), -1);
    EXPECT_EQ(read(f), "zwei");
    int files = 0;
    for (auto& e : std::filesystem::directory_iterator(dir)) files += e.is_regular_file();
    EXPECT_EQ(files, 1);  // no work file left behind
}

TEST_F(OutTools, PrintfAndFileStatus)
{
    EXPECT_EQ(Dad_Printf(nullptr, "%d", 12345), 0);
    std::string f = path("a.dad");
    FILE* out = std::fopen(f.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(Dad_Printf(out, " %d %s\n", 45, "x"), 6);
    // The file has to be closed before it is read back, since the output may still sit in the
    // stream's buffer.
    std::fclose(out);
    EXPECT_EQ(read(f), " 45 x\n");

    struct stat st;
    ASSERT_EQ(stat(f.c_str(), &st), 0);
    EXPECT_EQ(Get_File_Mtime(f.c_str()), static_cast<int64_t>(st.st_mtime));
    EXPECT_EQ(Get_File_Mtime(path("fehlt").c_str()), -1);
    EXPECT_EQ(Get_File_Mtime(nullptr), -1);
    // Stat_File reports a missing file or a null name with 1, where Get_File_Mtime uses -1.
    EXPECT_EQ(Stat_File(path("fehlt").c_str()), 1);
    EXPECT_EQ(Stat_File(nullptr), 1);
}

}  // namespace
