// Benchmark of the design step of a whole run of the built program on the
// generated reinforced-concrete job (gen_rcjob.py 20 20 80 21): a cylinder
// of 20 shells of 20 elements, every shell a member like examples/tankrc
// with 21 design points and the checks 31 (bending and shear), 34 (stresses)
// and 32 (crack width), 80 load cases, each its own collective.
//
// The build writes two job texts with the generator (CMake, at build time):
// the full job and the same job without its design part (the analysis blocks
// byte for byte the same; members without design data, no design points, no
// checks). Every iteration runs `noxa TANK` once on each, the analysis-only
// job first, each in a fresh scratch folder, with an empty environment, and
// times the process from its start to its end.
//
// The design step is not timed inside the program (it keeps no clock mark
// between the end of the analysis and the end of the design step):
// design_ms = median of the full runs - median of the analysis-only runs.
//
// Counters (medians over the iterations): analysis_ms, design_ms, run_ms (the
// full run), points (design points of the system extract), load_cases
// (blocks of the load-case extract), checks, step_us_point_lc_check (design
// time / (points x load cases x checks)), design_vs_analysis, design_bytes
// (the bytes of the files of the full run minus those of the analysis-only
// run: the final files), design_written_bytes and design_read_bytes (the
// same difference of the bytes the process wrote and read, from the kernel's
// I/O accounting: with the temporary texts and temp.xtr that the design step
// writes, reads and removes), copy_ms (reading and writing anew, one plain
// write per file, the files that only the full run writes: the reference,
// measured in the same iteration) and design_vs_copy.
//
// A run counts when the program exits with 0 and its .RTI says STAT 0, 1 or
// 2 (the generated job ends with STAT 2: warnings in nw.erf); anything else
// stops the benchmark with the status line and the first error record.
#include "bench/copyref.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#ifndef NOXA_EXE
#error "NOXA_EXE must name the built program"
#endif
#ifndef RCJOB_FULL
#error "RCJOB_FULL must name the generated job"
#endif
#ifndef RCJOB_ANALYSIS
#error "RCJOB_ANALYSIS must name the generated job without its design part"
#endif

namespace fs = std::filesystem;

namespace {

// The generator writes the checks 31, 34 and 32 for every member.
const int kChecks = 3;

std::string read_file(const fs::path &p)
{
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

std::string first_line(const fs::path &p)
{
    std::ifstream f(p, std::ios::binary);
    std::string line;
    std::getline(f, line);
    return line;
}

// One run of the program in its folder: the wall time in ms, and an error
// text when it did not end with a status of a completed run.
// From the kernel's I/O accounting of the process: the bytes it passed to
// read and write calls (-1 when not available), temporary files included.
struct Run {
    double ms = 0.0;
    int64_t read_bytes = -1, written_bytes = -1;
    std::string error;
};

// rchar and wchar of /proc/<pid>/io, read while the ended process is not yet
// reaped.
void io_of(pid_t pid, Run &r)
{
    std::ifstream f("/proc/" + std::to_string(pid) + "/io");
    std::string key;
    int64_t value = 0;
    while (f >> key >> value) {
        if (key == "rchar:")
            r.read_bytes = value;
        else if (key == "wchar:")
            r.written_bytes = value;
    }
}

Run run_noxa(const fs::path &dir)
{
    Run r;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addchdir_np(&fa, dir.c_str());
    posix_spawn_file_actions_addopen(&fa, 1, "out.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&fa, 1, 2);
    char exe[] = NOXA_EXE, prefix[] = "TANK";
    char *argv[] = {exe, prefix, nullptr};
    char *envp[] = {nullptr};
    pid_t pid = 0;
    int status = 0;
    const auto t0 = std::chrono::steady_clock::now();
    const int rc = posix_spawn(&pid, exe, &fa, nullptr, argv, envp);
    siginfo_t info;
    const bool ended = rc == 0 && waitid(P_PID, id_t(pid), &info, WEXITED | WNOWAIT) == 0;
    r.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    if (ended)
        io_of(pid, r);
    const bool waited = rc == 0 && waitpid(pid, &status, 0) == pid;
    posix_spawn_file_actions_destroy(&fa);
    if (!waited) {
        r.error = "the program could not be started: " NOXA_EXE;
        return r;
    }
    const std::string stat = first_line(dir / "TANK.RTI");
    const bool ran = stat.size() >= 6 && stat.compare(0, 5, "STAT ") == 0 && stat[5] >= '0' && stat[5] <= '2'
                     && (stat.size() == 6 || stat[6] == ' ' || stat[6] == '\r');
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !ran) {
        r.error = "the run ended with \"" + stat + "\", exit "
                  + (WIFEXITED(status) ? std::to_string(WEXITSTATUS(status)) : std::string("by a signal"))
                  + ", first record of TANK.ERF: \"" + first_line(dir / "TANK.ERF") + "\"";
    }
    return r;
}

// The files of a run and their sizes, without the job and the program's
// terminal output.
std::map<std::string, int64_t> output_files(const fs::path &dir)
{
    std::map<std::string, int64_t> files;
    for (auto &e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (e.is_regular_file() && name != "TANKXXNX.EIN" && name != "out.txt")
            files[name] = int64_t(e.file_size());
    }
    return files;
}

int64_t total(const std::map<std::string, int64_t> &files)
{
    int64_t sum = 0;
    for (auto &f : files)
        sum += f.second;
    return sum;
}

// The 4-byte little-endian integer at `offset` of a file, -1 when the file is
// shorter.
int64_t int32_at(const fs::path &p, std::streamoff offset)
{
    std::ifstream f(p, std::ios::binary);
    unsigned char b[4];
    if (!f.seekg(offset) || !f.read(reinterpret_cast<char *>(b), 4))
        return -1;
    return int32_t(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24);
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0.0 : n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

// A fresh scratch folder holding the job; empty on failure.
fs::path scratch_with(const std::string &job)
{
    char tmpl[] = "/tmp/noxa-designrun-XXXXXX";
    if (!mkdtemp(tmpl))
        return {};
    std::ofstream f(fs::path(tmpl) / "TANKXXNX.EIN", std::ios::binary);
    f << job;
    return f.good() ? fs::path(tmpl) : fs::path();
}

void BM_DesignRun_GeneratedJob(benchmark::State &state)
{
    const std::string full_job = read_file(RCJOB_FULL), analysis_job = read_file(RCJOB_ANALYSIS);
    if (full_job.empty() || analysis_job.empty()) {
        state.SkipWithError("the generated job texts are missing (built by CMake into the build tree)");
        return;
    }
    std::vector<double> analysis_ms, run_ms, copy_ms, design_bytes, design_written, design_read;
    int64_t points = -1, load_cases = -1;
    std::error_code ec;
    for (auto _ : state) {
        // The analysis alone.
        const fs::path a = scratch_with(analysis_job);
        if (a.empty()) {
            state.SkipWithError("no scratch folder");
            break;
        }
        const Run ra = run_noxa(a);
        const auto a_files = output_files(a);
        fs::remove_all(a, ec);
        if (!ra.error.empty()) {
            state.SkipWithError(("analysis-only job: " + ra.error).c_str());
            break;
        }
        // The full job, then the copy of the files only it writes.
        const fs::path f = scratch_with(full_job);
        if (f.empty()) {
            state.SkipWithError("no scratch folder");
            break;
        }
        const Run rf = run_noxa(f);
        if (!rf.error.empty()) {
            fs::remove_all(f, ec);
            state.SkipWithError(("full job: " + rf.error).c_str());
            break;
        }
        const auto f_files = output_files(f);
        if (points < 0) {
            const int64_t stations = int32_at(f / "TANKsyst.xtr", 4);
            points = stations < 0 ? -1 : int32_at(f / "TANKsyst.xtr", 16 + 8 * stations);
            load_cases = int32_at(f / "TANKlast.xtr", 0);
        }
        int64_t copied = 0;
        const double c = copyref::copy_files_ms(
            f, [&](const std::string &name) { return f_files.count(name) && !a_files.count(name); }, copied);
        fs::remove_all(f, ec);
        if (copied <= 0 || points <= 0 || load_cases <= 0) {
            state.SkipWithError("the full run wrote no design output, design points or load cases");
            break;
        }
        state.SetIterationTime(rf.ms / 1000.0);
        analysis_ms.push_back(ra.ms);
        run_ms.push_back(rf.ms);
        copy_ms.push_back(c);
        design_bytes.push_back(double(total(f_files) - total(a_files)));
        if (rf.written_bytes >= 0 && ra.written_bytes >= 0) {
            design_written.push_back(double(rf.written_bytes - ra.written_bytes));
            design_read.push_back(double(rf.read_bytes - ra.read_bytes));
        }
    }
    if (run_ms.empty())
        return;
    const double analysis = median(analysis_ms), run = median(run_ms), copy = median(copy_ms);
    const double design = run - analysis;
    const double items = double(points) * double(load_cases) * kChecks;
    state.counters["analysis_ms"] = analysis;
    state.counters["design_ms"] = design;
    state.counters["run_ms"] = run;
    state.counters["points"] = double(points);
    state.counters["load_cases"] = double(load_cases);
    state.counters["checks"] = kChecks;
    state.counters["step_us_point_lc_check"] = 1000.0 * design / items;
    state.counters["design_vs_analysis"] = analysis > 0.0 ? design / analysis : 0.0;
    state.counters["design_bytes"] = median(design_bytes);
    if (!design_written.empty()) {
        state.counters["design_written_bytes"] = median(design_written);
        state.counters["design_read_bytes"] = median(design_read);
    }
    state.counters["copy_ms"] = copy;
    state.counters["design_vs_copy"] = copy > 0.0 ? design / copy : 0.0;
}

BENCHMARK(BM_DesignRun_GeneratedJob)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);

} // namespace

BENCHMARK_MAIN();
