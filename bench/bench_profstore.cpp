// Benchmark of a check's stored section against the size of its store: the
// profile builder (Calc_Profile_Values, type 99) asks for the last section
// of a store of n sections (n = 1 ... 2000, about 110 bytes each), 3000
// times in a row, once as a check asks it (an equal request reuses the
// section built) and once with the builder's last request invalidated
// before every call (the section built anew each time). Reference in the
// same run: the same section alone in a store of one section, asked alike.
// The store files are written before the runs and left to settle (a store
// younger than its settle time is compared with its file at every call, as
// the file system's time step may hide a rewrite). Counters: microseconds
// per call of each and the ratio to the one-section store (1.0: the size of
// the store costs nothing).
//
// The section: the trapezoidal box of the steel check's tests, top flange
// (-30, 0)-(30, 0), bottom flange (-5, 60)-(5, 60), 2.0 thick, webs 0.6;
// the other sections differ from it in the thickness of their webs.
#include "steel/dwqb.h"
#include "steel/profsect.h"
#include "steel/profstore.h"

#include "bench/store_folder.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr int kSizes[] = {1, 10, 100, 1000, 2000};
constexpr int kChecks = 3000;

std::string section(const char* name, const char* t_w)
{
    char text[256];
    std::snprintf(text, sizeof text,
                  "%s\n 1\n'%s'\n 4\n 1 -30 0\n 2 30 0\n 3 5 60\n 4 -5 60\n 4\n 1 1 2 2.0\n 2 2 3 %s\n 3 3 4 2.0\n"
                  " 4 4 1 %s\n",
                  name, name, t_w, t_w);
    return text;
}

fs::path store_of(int n)
{
    char file[32];
    std::snprintf(file, sizeof file, "S%d.QST", n);
    return bench_stores::folder() / file;
}

void write_stores()
{
    bench_stores::make_folder("bench_profstore");
    for (const int n : kSizes) {
        std::string text;
        char name[16], t_w[16];
        for (int k = 1; k < n; ++k) {
            std::snprintf(name, sizeof name, "Q%d", k);
            std::snprintf(t_w, sizeof t_w, "%.4f", 0.5 + 0.0001 * k);
            text += section(name, t_w);
        }
        text += section("TRAP", "0.6");
        std::ofstream(store_of(n), std::ios::binary) << text;
    }
}

double seconds(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b)
{
    return std::chrono::duration<double>(b - a).count();
}

// Seconds for kChecks calls on the store.
double checks(FILE* store, bool invalidate)
{
    const ProfileDescription d{99, 0};
    Invalidate_Profile_Request();
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kChecks; ++i) {
        if (invalidate)
            Invalidate_Profile_Request();
        benchmark::DoNotOptimize(Calc_Profile_Values(&d, "    TRAP", nullptr, 1, store, nullptr));
    }
    return seconds(t0, std::chrono::steady_clock::now());
}

void run(benchmark::State& state, bool invalidate)
{
    const int n = int(state.range(0));
    FILE* store = std::fopen(store_of(n).c_str(), "r");
    FILE* one = std::fopen(store_of(1).c_str(), "r");
    if (!store || !one) {
        state.SkipWithError("store not written");
        return;
    }
    const ProfileDescription d{99, 0};
    if (Calc_Profile_Values(&d, "    TRAP", nullptr, 1, store, nullptr) != 0) {
        state.SkipWithError("section not built");
        return;
    }
    double t_store = 0.0, t_one = 0.0;
    for (auto _ : state) {
        const double a = checks(store, invalidate);
        t_one += checks(one, invalidate);
        t_store += a;
        state.SetIterationTime(a);
    }
    std::fclose(store);
    std::fclose(one);
    const double calls = double(std::max<int64_t>(state.iterations(), 1)) * kChecks;
    state.counters["sections"] = n;
    state.counters["us_per_check"] = 1e6 * t_store / calls;
    state.counters["one_section_us"] = 1e6 * t_one / calls;
    state.counters["vs_one_section"] = t_one > 0.0 ? t_store / t_one : 0.0;
}

void BM_StoredSectionCheck(benchmark::State& state) { run(state, false); }
void BM_StoredSectionRebuilt(benchmark::State& state) { run(state, true); }

}  // namespace

BENCHMARK(BM_StoredSectionCheck)->Arg(1)->Arg(10)->Arg(100)->Arg(1000)->Arg(2000)->UseManualTime()->Unit(
    benchmark::kMillisecond);
BENCHMARK(BM_StoredSectionRebuilt)->Arg(1)->Arg(10)->Arg(100)->Arg(1000)->Arg(2000)->UseManualTime()->Unit(
    benchmark::kMillisecond);

int main(int argc, char** argv)
{
    write_stores();
    return bench_stores::run_settled(argc, argv);
}
