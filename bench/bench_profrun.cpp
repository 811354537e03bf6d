// Benchmark of the classification of folded plates against the number of
// plates folded into one run: a corrugated sheet of n lines (each 5 cm, t
// 0.2, its direction turning by +-4° from line to line: folds of 8°, each
// line a chain of its own, all chains one run whose every stretch of
// neighbouring chains is a piece, n (n - 1) / 2 of them), stored as a
// section of a store. Two steps are timed: the section built anew (the
// profile builder, type 99, with its last request invalidated: the chains,
// the runs and their pieces) and the classification of one state of stress
// (Classify_Section under N -10 kN). Reference in the same run: the same n
// lines folded by 70° (direction +-35°): n chains, no run. Counters:
// microseconds per build and per classification, the pieces, and the
// ratios to the reference (the pieces grow with n², their sums with the
// lines of their last chain only).
#include "steel/dwqb.h"
#include "steel/profsect.h"
#include "steel/profstore.h"

#include "bench/store_folder.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr int kSizes[] = {10, 25, 50, 99};
constexpr int kBuilds = 200;
constexpr int kClassifications = 200;

// The sheet of n lines whose directions alternate by +-deg.
std::string sheet(int n, double deg)
{
    std::string text = "RUN\n 1\n'RUN'\n";
    char row[96];
    std::snprintf(row, sizeof row, " %d\n", n + 1);
    text += row;
    const double a = deg * 3.14159265358979323846 / 180.0;
    double y = 0.0, z = 0.0;
    for (int k = 0; k <= n; ++k) {
        std::snprintf(row, sizeof row, " %d %.6f %.6f\n", k + 1, y, z);
        text += row;
        y += 5.0 * std::cos(a);
        z += (k % 2 ? -5.0 : 5.0) * std::sin(a);
    }
    std::snprintf(row, sizeof row, " %d\n", n);
    text += row;
    for (int k = 1; k <= n; ++k) {
        std::snprintf(row, sizeof row, " %d %d %d 0.2\n", k, k, k + 1);
        text += row;
    }
    return text;
}

fs::path store_of(int n, bool run)
{
    char file[32];
    std::snprintf(file, sizeof file, "%s%d.QST", run ? "R" : "Z", n);
    return bench_stores::folder() / file;
}

void write_stores()
{
    bench_stores::make_folder("bench_profrun");
    for (const int n : kSizes) {
        std::ofstream(store_of(n, true), std::ios::binary) << sheet(n, 4.0);
        std::ofstream(store_of(n, false), std::ios::binary) << sheet(n, 35.0);
    }
}

double seconds(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b)
{
    return std::chrono::duration<double>(b - a).count();
}

const ProfileDescription kSection{99, 0};

// Seconds for kBuilds builds of the store's section.
double builds(FILE* store)
{
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kBuilds; ++i) {
        Invalidate_Profile_Request();
        benchmark::DoNotOptimize(Calc_Profile_Values(&kSection, "    RUN", nullptr, 1, store, nullptr));
    }
    return seconds(t0, std::chrono::steady_clock::now());
}

// Seconds for kClassifications classifications of the store's section
// (built once before).
double classifications(FILE* store)
{
    Invalidate_Profile_Request();
    Calc_Profile_Values(&kSection, "    RUN", nullptr, 1, store, nullptr);
    const SectionClassRequest req{CLASS_EN1993, 0, 235.0, 0.0, 0.0, 1.0, nullptr};
    double res[15];
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kClassifications; ++i) {
        Calc_Profile_Point_Stresses(-10.0, 0, 0, 0, 0, 0, 0, 0);
        benchmark::DoNotOptimize(Classify_Section(&req, res));
    }
    return seconds(t0, std::chrono::steady_clock::now());
}

void run(benchmark::State& state, bool classify)
{
    const int n = int(state.range(0));
    FILE* run_store = std::fopen(store_of(n, true).c_str(), "r");
    FILE* ref_store = std::fopen(store_of(n, false).c_str(), "r");
    if (!run_store || !ref_store) {
        state.SkipWithError("store not written");
        return;
    }
    Invalidate_Profile_Request();
    if (Calc_Profile_Values(&kSection, "    RUN", nullptr, 1, run_store, nullptr) != 0) {
        state.SkipWithError("section not built");
        return;
    }
    const double pieces = double(Get_DWQB_Run_Pieces().pieces.size());
    double t_run = 0.0, t_ref = 0.0;
    for (auto _ : state) {
        const double a = classify ? classifications(run_store) : builds(run_store);
        t_ref += classify ? classifications(ref_store) : builds(ref_store);
        t_run += a;
        state.SetIterationTime(a);
    }
    std::fclose(run_store);
    std::fclose(ref_store);
    const double calls = double(std::max<int64_t>(state.iterations(), 1)) * (classify ? kClassifications : kBuilds);
    state.counters["lines"] = n;
    state.counters["pieces"] = pieces;
    state.counters["us_per_call"] = 1e6 * t_run / calls;
    state.counters["no_run_us"] = 1e6 * t_ref / calls;
    state.counters["vs_no_run"] = t_ref > 0.0 ? t_run / t_ref : 0.0;
}

void BM_RunBuilt(benchmark::State& state) { run(state, false); }
void BM_RunClassified(benchmark::State& state) { run(state, true); }

}  // namespace

BENCHMARK(BM_RunBuilt)->Arg(10)->Arg(25)->Arg(50)->Arg(99)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunClassified)->Arg(10)->Arg(25)->Arg(50)->Arg(99)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    write_stores();
    return bench_stores::run_settled(argc, argv);
}
