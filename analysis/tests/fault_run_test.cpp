// End to end: the built program under faults of the machine and of the job.
// Whatever happens, the run status does not mislead: a run exits 0 only over
// a complete "STAT 1" or "STAT 2" in its .RTI, and every other end is exit
// code 3 (with "STAT 3" where the status can still be written).
#include "frame_testutil.h"
#include "noxa_child.h"
#include "tankjob.h"
#include "platform/plat_os.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#ifndef NOXA_EXE
#error "NOXA_EXE must name the built program"
#endif

using frametest::read_file;
using frametest::write_file;
using frametest::Start;
using frametest::spawn;
using frametest::wait_exit;
namespace fs = std::filesystem;
using tankjob::tank;
using tankjob::tank_with;
using tankjob::kDone;
using tankjob::kAborted;

namespace {

// A tank wall of many elements: long enough a run that signals reach it
// while it works.
std::string long_job()
{
    return tank_with(" 0 20 0.05 0.0 0.0\n", " 0 3000 0.05 0.0 0.0\n");
}


// The tank wall with its upper division into `elements` elements (20 in the
// sample): 20000 make a run of some tenths of a second on a fast idle machine,
// a hundred times the 3 ms between two looks of started().
std::string wall_of(int elements)
{
    return tank_with(" 0 20 0.05 0.0 0.0\n", " 0 " + std::to_string(elements) + " 0.05 0.0 0.0\n");
}

// Waits until the child has written its first line (its signal handlers are
// installed then).
bool started(const fs::path &dir)
{
    for (int k = 0; k < 10000; ++k) {
        if (read_file(dir / "out.txt").find("SIGHND(TANK)") != std::string::npos)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
    }
    return false;
}

// Stops the started child and waits until it is stopped: true for a child
// stopped in its run, false for one that had ended before the stop (then
// reaped, its exit code in *code).
bool stopped_in_run(pid_t pid, int *code)
{
    kill(pid, SIGSTOP);
    int status = 0;
    pid_t got;
    do
        got = waitpid(pid, &status, WUNTRACED);
    while (got < 0 && errno == EINTR);
    if (got == pid && WIFSTOPPED(status))
        return true;
    *code = got == pid && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return false;
}

class FaultRun : public frametest::ScratchDir {
protected:
    int run(const Start &how = {}) { return wait_exit(spawn(dir, how)); }
};

TEST_F(FaultRun, StatusFileThatIsADirectoryEndsWithExit3)
{
    write_file("TANKXXNX.EIN", tank());
    fs::create_directory("TANK.RTI");
    EXPECT_EQ(run(), 3);
    EXPECT_NE(read_file("out.txt").find("Laufstatus nicht geschrieben: TANK.RTI"), std::string::npos)
        << read_file("out.txt");
    EXPECT_FALSE(fs::exists("TANK.ERF"));
    EXPECT_FALSE(fs::exists("TANKplan.dad"));
}

// A status either complete or exit 3, never exit 0 without it: the checked
// outcome of every run below.
void expect_status_or_exit3(const fs::path &dir, int code)
{
    if (code == 0) {
        EXPECT_EQ(read_file(dir / "TANK.RTI"), kDone);
    } else {
        EXPECT_EQ(code, 3) << read_file(dir / "out.txt");
        const std::string rti = read_file(dir / "TANK.RTI");
        EXPECT_TRUE(rti.empty() || rti == kAborted) << rti;
    }
}

// The job folder fills up at every stage of the run. On a small tmpfs when
// this machine allows mounting; otherwise the same with a limit on the size
// of every file the run writes (each write beyond it fails as on a full
// disk). The sizes range from too small for the status itself to enough.
TEST_F(FaultRun, FullFileSystemGivesACompleteStatusOrExit3)
{
    const std::string input = tank();
    // tmpfs sizes in KiB; a mount that fails switches to the injection.
    const fs::path mnt = dir / "mnt";
    fs::create_directory(mnt);
    bool mounted_once = false;
    int exit0 = 0, exit3 = 0;
    for (int kib : {4, 8, 12, 16, 24, 32, 64, 128, 1024}) {
        const std::string opts = "size=" + std::to_string(kib) + "k";
        if (mount("tmpfs", mnt.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, opts.c_str()) != 0)
            break;
        mounted_once = true;
        struct Unmount {
            fs::path p;
            ~Unmount()
            {
                if (umount(p.c_str()) != 0)
                    umount2(p.c_str(), MNT_DETACH);
            }
        } guard{mnt};
        // The input itself fits on the smallest mount only partly: it is
        // written up to what fits; such a run reads a short input.
        write_file(mnt / "TANKXXNX.EIN", input);
        const int code = wait_exit(spawn(mnt, {}, dir / "out.txt"));
        SCOPED_TRACE("tmpfs " + opts);
        expect_status_or_exit3(mnt, code);
        (code == 0 ? exit0 : exit3)++;
    }
    if (!mounted_once) {
        for (rlim_t bytes : {8, 30, 100, 400, 1000, 3000, 10000, 30000, 100000, 10000000}) {
            fs::remove_all(mnt);
            fs::create_directory(mnt);
            write_file(mnt / "TANKXXNX.EIN", input);
            Start how;
            how.max_file_size = bytes;
            const int code = wait_exit(spawn(mnt, how));
            SCOPED_TRACE("file size limit " + std::to_string(bytes));
            expect_status_or_exit3(mnt, code);
            (code == 0 ? exit0 : exit3)++;
        }
    }
    // Both outcomes occurred: the smallest room fails, the largest suffices.
    EXPECT_GT(exit3, 0);
    EXPECT_GT(exit0, 0);
    // No mount is left behind.
    std::error_code ec;
    fs::remove_all(mnt, ec);
    EXPECT_FALSE(ec) << ec.message();
}

// SIGHUP and SIGTERM during a run end it with STAT 3 and exit 3; the next
// run of the job is clean. The child is stopped, and the signal is sent only
// to a child found stopped, i.e. still in its run, so that the outcome is the
// program's and not the machine's: a run that ended before the stop (it would
// exit 0 over STAT 1 without any signal) decides nothing and is started again.
TEST_F(FaultRun, HangupAndTerminationDuringARunAbortItAndTheNextRunIsClean)
{
    for (int sig : {SIGHUP, SIGTERM}) {
        SCOPED_TRACE(sig);
        write_file("TANKXXNX.EIN", wall_of(20000));
        pid_t pid = -1;
        for (int attempt = 0; attempt < 5 && pid < 0; ++attempt) {
            fs::remove("out.txt"); // started() must not see the line of the run before
            const pid_t child = spawn(dir);
            ASSERT_GT(child, 0);
            ASSERT_TRUE(started(dir));
            int code = 0;
            if (stopped_in_run(child, &code))
                pid = child;
            else
                EXPECT_EQ(code, 0) << read_file("out.txt");
        }
        ASSERT_GT(pid, 0) << "five runs of the job ended before they could be stopped";
        kill(pid, sig);
        kill(pid, SIGCONT);
        EXPECT_EQ(wait_exit(pid), 3);
        EXPECT_EQ(read_file("TANK.RTI"), kAborted);
        EXPECT_NE(read_file("TANK.ERF").find("#NO    -3"), std::string::npos) << read_file("TANK.ERF");
        EXPECT_FALSE(fs::exists("TANKXX10.DAT"));

        write_file("TANKXXNX.EIN", tank());
        EXPECT_EQ(run(), 0);
        EXPECT_EQ(read_file("TANK.RTI"), kDone);
        EXPECT_FALSE(fs::exists("TANK.ERF"));
    }
}

TEST_F(FaultRun, ClosedStandardOutputDoesNotEndTheRun)
{
    write_file("TANKXXNX.EIN", tank());
    Start how;
    how.stdout_closed_pipe = true;
    EXPECT_EQ(run(how), 0) << read_file("out.txt");
    EXPECT_EQ(read_file("TANK.RTI"), kDone);
    EXPECT_TRUE(fs::exists("TANKL001.rvw"));
}

// A coefficient of thermal expansion of 1e300 under a temperature of 1e10 K
// overflows the loads (a load value itself beyond 1e10 is refused at the
// read, 1516): the run stops naming load case 1 before anything of it is
// written, and no file holds a NaN or infinity.
TEST_F(FaultRun, ResultsThatAreNotFiniteStopBeforeTheExtracts)
{
    std::string job = tank_with(" 1 1 4  0.0 10.0 6.0 0.0 L", " 1 1 2  1.0E10 1.0E10 0.0 0.0 L");
    const std::string shell = " 1 2  0.30 0.30  0.0";
    ASSERT_NE(job.find(shell), std::string::npos);
    job.replace(job.find(shell), shell.size(), " 1 2  0.30 0.30  1.0E300");
    write_file("TANKXXNX.EIN", job);
    EXPECT_EQ(run(), 3);
    const std::string erf = read_file("TANK.ERF");
    // Load-case number 1, index 1, a node value (element 0).
    EXPECT_EQ(erf.substr(0, 39), "#NO 3660         1         1         0\n") << erf;
    EXPECT_NE(erf.find("\n#TX\nLastfall 1: Ergebnisse sind keine endlichen Zahlen"), std::string::npos) << erf;
    EXPECT_EQ(read_file("TANK.RTI"), kAborted);
    EXPECT_FALSE(fs::exists("TANKL001.rvw"));
    // The load-case extracts hold their six-word header only.
    for (const char *name : {"TANKlast.xtr", "TANKklst.xtr"})
        EXPECT_EQ(fs::file_size(dir / name), 24u) << name;
    for (const auto &e : fs::directory_iterator(dir)) {
        std::string text = read_file(e.path());
        for (char &c : text)
            c = (char)std::tolower((unsigned char)c);
        EXPECT_EQ(text.find("nan"), std::string::npos) << e.path();
        EXPECT_EQ(text.find("inf"), std::string::npos) << e.path();
    }
}

// Values of the design sections that the design data must not take: a member
// value "nan", a load-case kind of 2147483647 (it would overflow the type
// code), and counts or fields of the action sections that are no whole
// number as a whole (a letter O for a zero, a real): none is taken in part.
// All are read errors of the design data: 5001.
TEST_F(FaultRun, DesignDataRefuseNonFiniteValuesAndOutOfRangeKinds)
{
    // The record is followed by the reader's message, which names the
    // section, the item, the line and the text read.
    struct {
        const char *from, *to, *message;
    } cases[] = {
        {" 1 0 0 0  6.0 0.30 0.30", " 1 0 0 0  6.0 nan 0.30",
         "Lesefehler: 1. Stab. Abschnitt BEAMBEM_PROPS, Zeile 30: \"nan\" ist keine endliche Zahl."},
        {" 1 0 1 0 'Wasserdruck voll'", " 1 2147483647 1 0 'Wasserdruck voll'",
         "Lesefehler: 1. Lastfall: Art 2147483647 liegt nicht in 0 bis 27. Abschnitt LOADCASES, Zeile 39."},
        {"EINWIRK\n 1\n", "EINWIRK\n 1O\n",
         "Lesefehler: Anzahl Einwirkungen. Abschnitt EINWIRK, Zeile 35: \"1O\" ist keine ganze Zahl."},
        {" 1 1 0 0 'Wasser", " 1 1.5 0 0 'Wasser",
         "Lesefehler: 1. Einwirkung. Abschnitt EINWIRK, Zeile 36: \"1.5\" ist keine ganze Zahl."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.to);
        write_file("TANKXXNX.EIN", tank_with(c.from, c.to));
        EXPECT_EQ(run(), 3);
        EXPECT_EQ(read_file("TANK.ERF"), std::string("#NO 5001\n#TX\n") + c.message + "\n");
        EXPECT_EQ(read_file("TANK.RTI"), kAborted);
        EXPECT_FALSE(fs::exists("TANKsyst.rvw"));
        if (c.message) {
            EXPECT_NE(read_file("out.txt").find(c.message), std::string::npos) << read_file("out.txt");
        }
    }
}

// One run per job: while a run holds the job, a second run of the same
// prefix writes nothing into the job's files and exits 3. First with the
// lock held by this test (the state of a running job, made certain), then
// with two real runs started together.
TEST_F(FaultRun, SecondRunOfAJobLeavesTheFirstRunsFilesAlone)
{
    write_file("TANKXXNX.EIN", tank());
    write_file("TANK.RTI", kDone);
    write_file("TANKplan.dad", "erste");
    const int lock = plat_lock_file("TANK.RTI");
    ASSERT_GE(lock, 0);
    EXPECT_EQ(run(), 3);
    EXPECT_NE(read_file("out.txt").find("TANK.RTI ist gesperrt"), std::string::npos) << read_file("out.txt");
    EXPECT_EQ(read_file("TANK.RTI"), kDone);
    EXPECT_EQ(read_file("TANKplan.dad"), "erste");
    EXPECT_FALSE(fs::exists("TANK.ERF"));
    close(lock);

    fs::remove("TANK.RTI");
    write_file("TANKXXNX.EIN", long_job());
    fs::remove("out.txt");
    const fs::path second = dir / "second";
    fs::create_directory(second);
    // The second run works in the same folder; its output goes to its own file.
    const pid_t a = spawn(dir);
    ASSERT_TRUE(started(dir));
    const pid_t b = spawn(dir, {}, second / "out.txt");
    const int cb = wait_exit(b);
    const int ca = wait_exit(a);
    EXPECT_EQ(ca, 0);
    EXPECT_EQ(read_file("TANK.RTI"), kDone);
    EXPECT_FALSE(fs::exists("TANK.ERF"));
    // The second run either lost the race (exit 3, nothing written) or ran
    // after the first had ended.
    if (cb != 0) {
        EXPECT_EQ(cb, 3);
        EXPECT_NE(read_file(second / "out.txt").find("TANK.RTI ist gesperrt"), std::string::npos);
    }
}

} // namespace
