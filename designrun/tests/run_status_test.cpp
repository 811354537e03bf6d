// End to end: the run status after the design step never misleads. The
// sample reinforced-concrete tank under faults of the machine and of the
// job: warnings of the design protocol reach .RTI, a design output that
// cannot be made or written, a value no value row can hold, a file-size
// limit, a termination and an exhausted memory end "STAT 3" (exit 3), and no
// result of an earlier run is left behind.
#include "analysis/tests/frame_testutil.h"
#include "analysis/tests/noxa_child.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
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

namespace {

const std::string kDone = "STAT 1\nHIST Berechnung durchgef\x81hrt\n";
const std::string kDesignWarned = "STAT 2\nHIST Berechnung bedingt durchgef\x81hrt - Warnungen in TANKnw.erf\n";
const std::string kAborted = "STAT 3\nHIST Berechnung abgebrochen\n";

std::string sample(const char *job)
{
    return read_file(fs::path(NOXA_SOURCE_DIR) / "examples" / job / "TANKXXNX.EIN");
}

std::string replaced(std::string s, const std::string &from, const std::string &to)
{
    const size_t p = s.find(from);
    EXPECT_NE(p, std::string::npos) << from;
    if (p != std::string::npos)
        s.replace(p, from.size(), to);
    return s;
}

// The design thickness of the wall so thin (1 mm between the two layers) that
// the stations near the base need more than the maximum reinforcement ratio
// (6119). A wall without any lever arm is refused before the design (5003).
std::string thin_wall() { return replaced(sample("tankrc"), " 6.0 0.30 0.30", " 6.0 0.101 0.101"); }

// The number of station warnings (records "#NO -61..") in a design protocol.
int warnings(const std::string &protocol, const std::string &head)
{
    int n = 0;
    for (size_t p = protocol.find(head); p != std::string::npos; p = protocol.find(head, p + 1))
        ++n;
    return n;
}
int station_warnings(const std::string &protocol) { return warnings(protocol, "#NO -61"); }


bool sanitized()
{
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#else
    return false;
#endif
#else
    return false;
#endif
}

// Every plain file of the folder with its contents.
std::vector<std::pair<std::string, std::string>> files_of(const fs::path &dir)
{
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto &e : fs::directory_iterator(dir))
        if (e.is_regular_file() && e.path().filename() != "out.txt")
            out.push_back({e.path().filename().string(), read_file(e.path())});
    std::sort(out.begin(), out.end());
    return out;
}

class RunStatus : public frametest::ScratchDir {
protected:
    int run(const Start &how = {}) { return wait_exit(spawn(dir, how)); }
};

// Stations of the too thin wall cannot be designed (6119): the run is done
// with warnings, .RTI says so and names the design protocol, .ERF carries the
// count of the protocol's warnings, and the sample script prints the design
// status.
TEST_F(RunStatus, StationsNotDesignedGiveStat2NamingTheDesignProtocol)
{
    write_file("TANKXXNX.EIN", thin_wall());
    EXPECT_EQ(run(), 0) << read_file("out.txt");
    EXPECT_EQ(read_file("TANK.RTI"), kDesignWarned);
    const std::string protocol = read_file("TANKnw.erf");
    EXPECT_NE(protocol.find("#NO -6119 "), std::string::npos) << protocol;
    // 5120 counts every warning of the protocol: the stations and the two
    // ends of the member, whose design thickness 0.101 m differs from the
    // 0.30 m of "SYST" (5014).
    EXPECT_EQ(warnings(protocol, "#NO -5014 "), 2) << protocol;
    char count[32];
    std::snprintf(count, sizeof count, "#NO-5120%10d\n", station_warnings(protocol) + 2);
    EXPECT_EQ(read_file("TANK.ERF").substr(0, 19), count) << read_file("TANK.ERF");
    EXPECT_EQ(read_file("TANKnw.rti"), "STAT 2\n");

    // The sample script on a job folder of this input.
    const fs::path job = dir / "job";
    fs::create_directory(job);
    write_file(job / "PREFIX", "TANK");
    write_file(job / "TANKXXNX.EIN", thin_wall());
    const std::string cmd = "bash " + std::string(NOXA_SOURCE_DIR) + "/scripts/run-sample " + NOXA_EXE + " "
                            + job.string() + " > script.txt 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    const std::string out = read_file("script.txt");
    EXPECT_NE(out.find("STAT 2"), std::string::npos) << out;
    EXPECT_NE(out.find("design protocol (TANKnw.erf)"), std::string::npos) << out;
    EXPECT_NE(out.find("#NO -6119"), std::string::npos) << out;
    const size_t at = out.find("results in: ");
    ASSERT_NE(at, std::string::npos);
    std::string scratch = out.substr(at + 12);
    scratch = scratch.substr(0, scratch.find('\n'));
    fs::remove_all(scratch);
}

// The outcome of a run under a fault, against the files of the run without
// it: exit 0 only over a whole "STAT 1" with every file as in the reference
// run, or "STAT 2" with a warning for the document (5110) in the design
// protocol; else exit 3 with "STAT 3" (or no status at all when not even it
// fits) and an error record naming the file; the temporary files are gone.
void expect_never_misleads(const fs::path &dir, int code, const std::vector<std::pair<std::string, std::string>> &ref,
                           const fs::path &out_file)
{
    const std::string rti = read_file(dir / "TANK.RTI");
    for (const char *tmp : {"TANKNWDP.TMP", "TANKNWND.TMP", "TANKXX10.DAT", "TANKXX10.DIR"})
        EXPECT_FALSE(fs::exists(dir / tmp)) << tmp;
    if (code == 0 && rti == kDone) {
        EXPECT_EQ(files_of(dir).size(), ref.size());
        for (const auto &[name, text] : files_of(dir)) {
            bool same = false;
            for (const auto &r : ref)
                same = same || (r.first == name && r.second == text);
            EXPECT_TRUE(same) << name << " differs from the run without the fault under STAT 1";
        }
    } else if (code == 0) {
        EXPECT_EQ(rti, kDesignWarned);
        EXPECT_NE(read_file(dir / "TANKnw.erf").find("#NO -5110"), std::string::npos);
    } else {
        EXPECT_EQ(code, 3) << read_file(out_file);
        EXPECT_TRUE(rti.empty() || rti == kAborted || rti.rfind("STAT 3\n", 0) == 0) << rti;
        const std::string erf = read_file(dir / "TANK.ERF"), out = read_file(out_file);
        const bool named = erf.find("Datei nicht beschreibbar: TANK") != std::string::npos
                           || erf.find("#NO 1000") != std::string::npos || erf.find("\n#TX\nH11") != std::string::npos
                           || erf.rfind("#TX\nH11", 0) == 0
                           || out.find("Laufstatus nicht geschrieben: TANK") != std::string::npos;
        EXPECT_TRUE(named) << erf << out;
    }
}

// The job folder fills up during the run, from "fails in the analysis" to
// "fits", in steps: on a small tmpfs where this machine can mount one,
// otherwise with a file-size limit (each write beyond it fails).
TEST_F(RunStatus, FillingFileSystemNeverEndsDoneOverAnIncompleteOutput)
{
    const std::string input = sample("tankrc");
    write_file("TANKXXNX.EIN", input);
    ASSERT_EQ(run(), 0);
    const auto ref = files_of(dir);
    uintmax_t total = 0;
    for (const auto &f : ref)
        total += f.second.size();

    const fs::path mnt = dir / "mnt";
    fs::create_directory(mnt);
    int exit0 = 0, exit3 = 0;
    bool mounted = false;
    // Up to twice the results plus room for the work file and the page
    // rounding of the small files: the last size fits.
    const uintmax_t most = total / 1024 * 2 + 1024;
    for (uintmax_t kib = 8; kib <= most; kib += most / 14 + 1) {
        const std::string opts = "size=" + std::to_string(kib) + "k";
        if (mount("tmpfs", mnt.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, opts.c_str()) != 0)
            break;
        mounted = true;
        write_file(mnt / "TANKXXNX.EIN", input);
        const int code = wait_exit(spawn(mnt, {}, dir / "out.txt"));
        SCOPED_TRACE(opts);
        expect_never_misleads(mnt, code, ref, dir / "out.txt");
        (code == 0 ? exit0 : exit3)++;
        if (umount(mnt.c_str()) != 0)
            umount2(mnt.c_str(), MNT_DETACH);
    }
    if (!mounted) {
        for (rlim_t bytes = 100; bytes < total + 40000; bytes = bytes * 2) {
            fs::remove_all(mnt);
            fs::create_directory(mnt);
            write_file(mnt / "TANKXXNX.EIN", input);
            Start how;
            how.max_file_size = bytes;
            how.file_size_signal = true;
            const int code = wait_exit(spawn(mnt, how));
            SCOPED_TRACE("file size limit " + std::to_string(bytes));
            expect_never_misleads(mnt, code, ref, mnt / "out.txt");
            (code == 0 ? exit0 : exit3)++;
        }
    }
    EXPECT_GT(exit3, 0);
    EXPECT_GT(exit0, 0);
}

// Each output of the design step made uncreatable in turn (a folder of its
// name): never "STAT 1", the file named.
TEST_F(RunStatus, EachUncreatableDesignOutputIsNamed)
{
    for (const char *name : {"TANKA000.RVW", "TANKA001.RVW", "TANKT000.RVW", "TANKN001.RVW", "TANKBEMS.RVW",
                             "TANKNWDP.TMP", "TANKNWND.TMP", "TANKNWLB.DAD", "TANK_er1.dad", "TANKplan.dad"}) {
        SCOPED_TRACE(name);
        for (const auto &e : fs::directory_iterator(dir))
            fs::remove_all(e.path());
        write_file("TANKXXNX.EIN", sample("tankrc"));
        fs::create_directory(name);
        const int code = run();
        const std::string rti = read_file("TANK.RTI");
        EXPECT_NE(rti, kDone);
        if (std::string(name) == "TANKNWLB.DAD") {
            // A warning of the design protocol by docs/errors.md (5110).
            EXPECT_EQ(code, 0);
            EXPECT_EQ(rti, kDesignWarned);
            EXPECT_NE(read_file("TANKnw.erf").find("TANKNWLB.DAD"), std::string::npos);
        } else {
            EXPECT_EQ(code, 3);
            EXPECT_EQ(rti, kAborted);
            EXPECT_NE(read_file("TANK.ERF").find(std::string("Datei nicht beschreibbar: ") + name + " ("),
                      std::string::npos)
                << read_file("TANK.ERF");
        }
        EXPECT_FALSE(fs::exists("TANKNWDP.TMP") && fs::is_regular_file("TANKNWDP.TMP"));
        fs::remove_all(name);
    }
}

// A factor of 1e38 in the load collective: the design values exceed what a
// single-precision field holds (3.4e38). The run stops before the table
// with the guard's record; no output holds "inf" or a 37-digit number.
TEST_F(RunStatus, DesignValuesBeyondSinglePrecisionStopTheRun)
{
    write_file("TANKXXNX.EIN", replaced(sample("tankcheck"), " 1 1.35 1.35", " 1 1e38 1e38"));
    EXPECT_EQ(run(), 3) << read_file("out.txt");
    EXPECT_EQ(read_file("TANK.RTI"), kAborted);
    const std::string erf = read_file("TANK.ERF");
    // Check 1, a point of the wall; the text names the value.
    EXPECT_EQ(erf.substr(0, 18), "#NO 5121         1") << erf;
    EXPECT_NE(erf.find("\n#TX\nNachweis 1, Punkt "), std::string::npos) << erf;
    EXPECT_NE(erf.find("ist nicht endlich oder größer als 3.4e38"), std::string::npos) << erf;
    for (const auto &[name, text] : files_of(dir)) {
        if (name == "TANKXXNX.EIN")
            continue;
        std::string lower = text;
        for (char &c : lower)
            c = char(std::tolower((unsigned char)c));
        EXPECT_EQ(lower.find("inf"), std::string::npos) << name;
        EXPECT_EQ(lower.find("nan"), std::string::npos) << name;
        EXPECT_EQ(text.find("0000000000000000000000000000000000000"), std::string::npos) << name;
    }
}

// Results of an earlier run of the job never stay: three checks, then one
// (the tables of the second and third check go), then an error stop before
// the analysis writes anything (no result file at all is left).
TEST_F(RunStatus, ResultsOfAnEarlierRunAreRemovedBeforeTheRunWrites)
{
    const std::string three = sample("tankrc");
    write_file("TANKXXNX.EIN", three);
    ASSERT_EQ(run(), 0);
    for (const char *f : {"TANKA001.RVW", "TANKA002.RVW", "TANKN001.RVW", "TANKT001.RVW", "TANKNWLB.DAD"})
        ASSERT_TRUE(fs::exists(f)) << f;
    // Only the first check: the numbered records of the second and third
    // check are cut out, the closing 0 stays.
    const size_t from = three.find("\n 2\n 34 "), to = three.find("\n 0\n2DETAILPOINTS");
    ASSERT_NE(from, std::string::npos);
    ASSERT_NE(to, std::string::npos);
    std::string one = three;
    one.erase(from, to - from);
    write_file("TANKXXNX.EIN", one);
    // An unrelated file of another job and a folder named like a result stay.
    write_file("TANXA001.RVW", "fremd");
    fs::create_directory("TANKG007.RVW");
    ASSERT_EQ(run(), 0) << read_file("out.txt");
    for (const char *f : {"TANKA001.RVW", "TANKA002.RVW", "TANKN001.RVW", "TANKT001.RVW"})
        EXPECT_FALSE(fs::exists(f)) << f;
    EXPECT_TRUE(fs::exists("TANKA000.RVW"));
    EXPECT_EQ(read_file("TANXA001.RVW"), "fremd");
    EXPECT_TRUE(fs::is_directory("TANKG007.RVW"));
    fs::remove("TANKG007.RVW");

    // A node number that does not exist (1505) stops the run in the system input.
    write_file("TANKXXNX.EIN", replaced(three, "FEST\n 1  -1.0", "FEST\n 99  -1.0"));
    EXPECT_EQ(run(), 3);
    EXPECT_EQ(read_file("TANK.RTI"), kAborted);
    for (const auto &e : fs::directory_iterator(dir)) {
        const std::string n = e.path().filename().string();
        const bool result = n.starts_with("TANK") && (n.ends_with(".xtr") || n.ends_with(".RVW") || n.ends_with(".rvw") || n == "TANKNWLB.DAD"
                            || n.starts_with("TANKnw."));
        EXPECT_FALSE(result) << n;
    }
}

// A small file-size limit: SIGXFSZ does not kill the run, the failed write
// ends it "STAT 3" with exit 3 and the work files are gone.
TEST_F(RunStatus, FileSizeLimitEndsLikeAFailedWrite)
{
    write_file("TANKXXNX.EIN", sample("tankrc"));
    Start how;
    how.max_file_size = 2000;
    how.file_size_signal = true;
    EXPECT_EQ(run(how), 3) << read_file("out.txt");
    EXPECT_EQ(read_file("TANK.RTI"), kAborted);
    EXPECT_NE(read_file("TANK.ERF").find("Datei nicht beschreibbar: TANK"), std::string::npos) << read_file("TANK.ERF");
    for (const char *f : {"TANKXX10.DAT", "TANKXX10.DIR", "TANKNWDP.TMP", "TANKNWND.TMP", "TANKtemp.xtr"})
        EXPECT_FALSE(fs::exists(f)) << f;
}

// SIGTERM during the design step of a long job (a wall of 1200 elements):
// the run ends within a second, "STAT 3", and the design protocol, which
// said "STAT 2", says "STAT 3" behind it.
TEST_F(RunStatus, TerminationDuringTheDesignStepEndsWithinASecond)
{
    std::string job = replaced(sample("tankrc"), " 0 20 0.05 0.0 0.0\n", " 0 1200 0.05 0.0 0.0\n");
    job = replaced(job, " 6.0 0.30 0.30", " 6.0 0.101 0.101"); // warnings from the first station on
    write_file("TANKXXNX.EIN", job);
    const pid_t pid = spawn(dir);
    ASSERT_GT(pid, 0);
    // The design step has begun when its protocol holds a warning.
    bool designing = false;
    for (int k = 0; k < 2400 && !designing; ++k) {
        designing = read_file("TANKnw.rti") == "STAT 2\n";
        if (!designing)
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    ASSERT_TRUE(designing) << read_file("out.txt");
    const frametest::Stopped stop = frametest::stop_child(pid, SIGTERM);
    EXPECT_LT(stop.seconds, 1.0);
    ASSERT_TRUE(WIFEXITED(stop.status));
    EXPECT_EQ(WEXITSTATUS(stop.status), 3);
    EXPECT_EQ(read_file("TANK.RTI").substr(0, 7), "STAT 3\n");
    EXPECT_NE(read_file("TANK.ERF").find("#NO    -3"), std::string::npos);
    EXPECT_EQ(read_file("TANKnw.rti"), "STAT 2\nSTAT 3\n");
    EXPECT_FALSE(fs::exists("TANKNWLB.DAD"));
    EXPECT_FALSE(fs::exists("TANKNWDP.TMP"));
}

// Under an address-space limit of 2000000 KiB the default memory budget
// fits the limit: the sample ends "STAT 1". (The sanitizer's shadow memory
// cannot live under such a limit: only a build without it runs this.)
TEST_F(RunStatus, AddressSpaceLimitIsRespectedByTheMemoryBudget)
{
    if (sanitized())
        GTEST_SKIP() << "address-space limits need a build without AddressSanitizer";
    write_file("TANKXXNX.EIN", sample("tankrc"));
    Start how;
    how.max_address_space = rlim_t(2000000) * 1024;
    EXPECT_EQ(run(how), 0) << read_file("out.txt");
    EXPECT_EQ(read_file("TANK.RTI"), kDone);
}

} // namespace
