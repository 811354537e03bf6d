// Benchmark of the whole calculation of a large generated job: 500 shells of
// 20 elements each (a cylinder of radius 5 m stacked along the axis, clamped
// at the base) with 100 load cases (a liquid load on a different shell each).
//
// One iteration runs the analysis in-process in the order of the main
// program, in a scratch folder: the input (design data, run
// initialisation, pre-run with topology and renumbering, system input,
// skyline addresses), the solution of every load case (load vector,
// assembly and factorisation in the first load case, reduction and
// back-substitution afterwards, residual, result evaluation) and the
// writing of the extracts (system extract, member stations, the load-case
// extracts and viewer files). The design run is not part of it.
//
// Counters: the time of each phase in ms, the bytes of the extract and viewer
// files, and extract_vs_copy = time of the extract writing / time of writing
// the same bytes with one plain write per file (the reference of the run).
#include "analysis/assemb.h"
#include "analysis/bemdat.h"
#include "analysis/datnm1.h"
#include "analysis/fehle1.h"
#include "analysis/filehnd.h"
#include "analysis/fortio.h"
#include "analysis/h3659.h"
#include "analysis/hio.h"
#include "analysis/j0050.h"
#include "analysis/lastvk.h"
#include "analysis/progdr.h"
#include "analysis/qv05.h"
#include "analysis/qv17.h"
#include "analysis/qv46.h"
#include "analysis/qvmain.h"
#include "analysis/qvdst.h"
#include "analysis/qvop.h"
#include "analysis/qvxtr.h"
#include "analysis/recfile.h"
#include "analysis/sysxtr.h"
#include "analysis/vecops.h"
#include "design/designbridge.h"
#include "design/designdata.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kShells = 500;
constexpr int kElements = 20;
constexpr int kLoadCases = 100;
constexpr int32_t kWorkFile = 10;

using Clock = std::chrono::steady_clock;
double ms_since(Clock::time_point t)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

// The input file of the generated job.
std::string job()
{
    std::string s = "AUFT\n Generierter Zylinder\nALLG\n 0 " + std::to_string(kShells) + " "
        + std::to_string(kShells + 1) + "\nKOOR\n";
    for (int k = 0; k <= kShells; ++k)
        s += " " + std::to_string(k + 1) + " " + std::to_string(double(k)) + " 5.0\n";
    s += " -1\nFEST\n 1 -1 -1 -1\n -1\nSYST\n";
    for (int k = 1; k <= kShells; ++k) {
        s += " " + std::to_string(k) + " 'Schuss'\n";
        s += " " + std::to_string(k) + " " + std::to_string(k + 1) + " 0.3 0.3 0 0 0 0 0\n";
        s += " 0.2 3.0E7\n 0 " + std::to_string(kElements) + " 1.0 0 0\n -1\n";
    }
    s += "ABSC\n";
    for (int lc = 1; lc <= kLoadCases; ++lc) {
        const int shell = (lc * 5 - 1) % kShells + 1;
        s += " " + std::to_string(shell) + " " + std::to_string(lc) + " 4 0.0 10.0 "
            + std::to_string(double(shell)) + " 0.0 L\n";
    }
    s += " -1\nSCHLUSS \nPROG-ID\n x\n V2.00\nBEAMBEM_PROPS\n " + std::to_string(kShells) + "\n";
    for (int k = 1; k <= kShells; ++k)
        s += " " + std::to_string(k) + " 0 0 0 1.0 0.30 0.30 0 0 0 0\n 0 0\n";
    s += "GROUPS\n 0\nEINWIRK\n 1\n 1 1 0 0 'Last'\nLOADCASES\n " + std::to_string(kLoadCases) + "\n";
    for (int lc = 1; lc <= kLoadCases; ++lc)
        s += " " + std::to_string(lc) + " 0 1 0 'Lastfall'\n";
    s += "#NACHWEISE\n 0\n";
    return s;
}

struct Times {
    double input = 0, solution = 0, extract = 0;
    bool ok = false;
};

// One whole run in the current folder (prefix BNCH).
Times run_once(std::vector<double> &memory)
{
    Times t;
    HIO_Reset();
    DN_Reset();
    FileHandle_Reset();
    FEHLE_Reset();
    Core_Reset();
    Run_Header_Reset();
    System_Tables_Reset();
    DATNM1_Reset();
    Reset_Design_Data_Store();
    Reset_Design_Bridge();
    Run_Header_Set_Prefix("BNCH", 4);
    Run_Header_Set_Title("Berechnung", 10);
    int open = 99;
    FEHLE(open);
    std::fill(memory.begin(), memory.end(), 0.0);
    Work_Array().base = memory.data();
    Work_Array().mem = MemoryDescriptor{int32_t(memory.size()), 4, 8, 1.1};

    // Input.
    auto t0 = Clock::now();
    if (Read_Design_Data("BNCH", 4) == 0)
        return t;
    int32_t zero = 0;
    QVOP(zero);
    WorkFile_Open(kWorkFile);
    QV05();
    const int32_t neq = GLOB(3);
    int32_t mk = 0, nwk = 0;
    SKYADR(WA_IP(FELD(21)), WA_IP(FELD(20)), neq, mk, nwk);
    GLOB(4) = nwk;
    FELD(35) = FELD(36);
    const int64_t next = int64_t(FELD(36)) + nwk;
    if (next + neq > Work_Array().mem.capacity)
        return t;
    FELD(36) = int32_t(next);
    const int32_t file = kWorkFile;
    Set_Matrix_Records(file);
    t.input = ms_since(t0);

    t0 = Clock::now();
    SYSXTR();
    BEMDAT();
    t.extract += ms_since(t0);

    // Load cases, in the order of the main program.
    const int32_t n = GLOB(15);
    for (int32_t lf = 1; lf <= n; ++lf) {
        t0 = Clock::now();
        Solve_Load_Case(lf);
        t.solution += ms_since(t0);
        t0 = Clock::now();
        QVXTR(lf);
        t.extract += ms_since(t0);
    }
    const int32_t del = 2;
    H1146(file, del);
    fio::close_all();
    FEHLE_Reset();
    Work_Array().base = nullptr;
    t.ok = true;
    return t;
}

// Writes the bytes of every extract and viewer file once more, one plain
// write per file: the reference of the extract writing.
double plain_copy_ms(const fs::path &dir, int64_t &bytes)
{
    std::vector<std::pair<std::string, std::string>> files;
    for (auto &e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (name.size() > 4 && (name.ends_with(".xtr") || name.ends_with(".rvw"))) {
            std::ifstream f(e.path(), std::ios::binary);
            files.emplace_back(name, std::string(std::istreambuf_iterator<char>(f), {}));
        }
    }
    bytes = 0;
    const auto t0 = Clock::now();
    for (auto &f : files) {
        std::FILE *o = std::fopen((dir / ("copy_" + f.first)).c_str(), "wb");
        if (!o)
            continue;
        std::fwrite(f.second.data(), 1, f.second.size(), o);
        std::fclose(o);
        bytes += int64_t(f.second.size());
    }
    return ms_since(t0);
}

void BM_WholeRun(benchmark::State &state)
{
    char tmpl[] = "/tmp/noxa-bench-XXXXXX";
    if (!mkdtemp(tmpl)) {
        state.SkipWithError("no scratch folder");
        return;
    }
    const fs::path dir = tmpl, old = fs::current_path();
    fs::current_path(dir);
    {
        std::ofstream f(dir / "BNCHXXNX.EIN", std::ios::binary);
        f << job();
    }
    std::vector<double> memory(size_t(8) << 20);   // 8 M words (64 MB)
    Times sum;
    double copy = 0.0;
    int64_t bytes = 0;
    int runs = 0;
    for (auto _ : state) {
        const Times t = run_once(memory);
        if (!t.ok) {
            state.SkipWithError("the run stopped before the load cases");
            break;
        }
        sum.input += t.input;
        sum.solution += t.solution;
        sum.extract += t.extract;
        copy += plain_copy_ms(dir, bytes);
        ++runs;
    }
    if (runs > 0) {
        state.counters["input_ms"] = sum.input / runs;
        state.counters["solution_ms"] = sum.solution / runs;
        state.counters["extract_ms"] = sum.extract / runs;
        state.counters["extract_bytes"] = double(bytes);
        state.counters["extract_vs_copy"] = copy > 0.0 ? sum.extract / copy : 0.0;
    }
    fs::current_path(old);
    std::error_code ec;
    fs::remove_all(dir, ec);
}

BENCHMARK(BM_WholeRun)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
