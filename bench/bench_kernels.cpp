// Benchmark of the superposition kernels against a plain copy of the same
// bytes: 10,000 points with d = 6 and d = 10 components, the destination a
// MinMaxBlock of 2 d^2 values per point.  Each iteration restores the
// destination (untimed), then times the kernel and a memcpy of the
// destination's bytes.  Counter `copy_fraction` = memcpy time / kernel time:
// the share of the copy bandwidth that the kernel reaches (1.0 = as fast as
// the copy).  The envelope updates run on random values over an envelope of
// one earlier random load case, so about half of the rows are replaced.
#include "design/kernels.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <random>
#include <vector>

namespace {

constexpr int kRows = 10000;

double seconds(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b)
{
    return std::chrono::duration<double>(b - a).count();
}

enum Kernel { SET_VALUES, ADD_VALUES, EXTR_VALUES, SET_MINMAX, EXTR_MINMAX };

void run(benchmark::State& state, Kernel kernel)
{
    const int d = static_cast<int>(state.range(0));
    const int half = d * d;
    std::mt19937 gen(42);
    std::uniform_real_distribution<double> u(-100.0, 100.0);

    std::vector<double> vsrc(static_cast<size_t>(kRows) * d);
    for (double& x : vsrc) x = u(gen);
    ValueBlock vb = {vsrc.data(), kRows, d, d};

    std::vector<double> earlier(static_cast<size_t>(kRows) * d);
    for (double& x : earlier) x = u(gen);
    ValueBlock eb = {earlier.data(), kRows, d, d};

    std::vector<double> start(static_cast<size_t>(kRows) * 2 * half);
    MinMaxBlock sb = {start.data(), kRows, d, 2 * half, 0, half};
    Superpose_Set_Values_MinMax(&eb, 0, d, &sb, 0, 0, 1.35, 1.0);

    std::vector<double> msrc(start.size());
    MinMaxBlock mb = {msrc.data(), kRows, d, 2 * half, 0, half};
    Superpose_Set_Values_MinMax(&vb, 0, d, &mb, 0, 0, 1.0, 1.0);
    Superpose_Extr_Values_MinMax(&eb, 0, d, &mb, 0, 0, 1.5, 0.0);

    std::vector<double> dst(start.size());
    std::vector<double> copy(start.size());
    MinMaxBlock db = {dst.data(), kRows, d, 2 * half, 0, half};
    const size_t bytes = dst.size() * sizeof(double);

    double tk = 0, tc = 0;
    for (auto _ : state) {
        std::memcpy(dst.data(), start.data(), bytes);
        auto t0 = std::chrono::steady_clock::now();
        switch (kernel) {
        case SET_VALUES: Superpose_Set_Values_MinMax(&vb, 0, d, &db, 0, 0, 1.35, 1.0); break;
        case ADD_VALUES: Superpose_Add_Values_MinMax(&vb, 0, d, &db, 0, 0, 1.5, 0.0); break;
        case EXTR_VALUES: Superpose_Extr_Values_MinMax(&vb, 0, d, &db, 0, 0, 1.35, 1.0); break;
        case SET_MINMAX: Superpose_Set_MinMax(&mb, 0, d, &db, 0, 0, 1.0, 1.0); break;
        case EXTR_MINMAX: Superpose_Extr_MinMax(&mb, 0, d, &db, 0, 0, 1.0, 1.0); break;
        }
        benchmark::DoNotOptimize(dst.data());
        auto t1 = std::chrono::steady_clock::now();
        std::memcpy(copy.data(), start.data(), bytes);
        benchmark::DoNotOptimize(copy.data());
        auto t2 = std::chrono::steady_clock::now();
        benchmark::ClobberMemory();
        tk += seconds(t0, t1);
        tc += seconds(t1, t2);
        state.SetIterationTime(seconds(t0, t1));
    }
    state.counters["kernel_us"] = 1e6 * tk / state.iterations();
    state.counters["memcpy_us"] = 1e6 * tc / state.iterations();
    state.counters["copy_fraction"] = tk > 0 ? tc / tk : 0.0;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
}

void BM_Set_Values_MinMax(benchmark::State& s) { run(s, SET_VALUES); }
void BM_Add_Values_MinMax(benchmark::State& s) { run(s, ADD_VALUES); }
void BM_Extr_Values_MinMax(benchmark::State& s) { run(s, EXTR_VALUES); }
void BM_Set_MinMax(benchmark::State& s) { run(s, SET_MINMAX); }
void BM_Extr_MinMax(benchmark::State& s) { run(s, EXTR_MINMAX); }

}  // namespace

BENCHMARK(BM_Set_Values_MinMax)->Arg(6)->Arg(10)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Add_Values_MinMax)->Arg(6)->Arg(10)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Extr_Values_MinMax)->Arg(6)->Arg(10)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Set_MinMax)->Arg(6)->Arg(10)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Extr_MinMax)->Arg(6)->Arg(10)->UseManualTime()->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
