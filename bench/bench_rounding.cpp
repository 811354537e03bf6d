// Benchmark of Round_Decimals, the rounding to n decimals that the section
// design calls at every strain and force test, against a plain
// multiply-and-floor in double (floor(x 10^n + 0.5) / 10^n, which differs at
// the halves the extended precision decides) and against the former extended
// form (the whole number cut by a truncating conversion between two switches
// of the x87 control word, stored and read back), in the same run.
//
// Rows: halves:0 the inputs of the design's calls (strain differences about
// 1e-6 .. 1e-2 at 8 and 10 decimals, many of them rounding to 0; load factors
// about 0.1 .. 3 less their aim at 2 and 5 decimals; forces and moments up to
// 1e3 at 3, 5 and 7 decimals; both signs); halves:1 every input a half of its
// last decimal or one of the doubles next to it, where the rounding falls
// back to the extended form (they lie within its margin).  chained:0 independent
// calls, chained:1 each call waiting for the one before.  Counters:
// nanoseconds per call of each, vs_floor = Round_Decimals / multiply-and-floor
// and vs_former = Round_Decimals / former form (below 1: faster).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "base/numtools.h"

namespace {

constexpr int kInputs = 4096;
const double kPow10d[14] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13};
const long double kPow10l[14] = {1e0L, 1e1L, 1e2L, 1e3L, 1e4L, 1e5L, 1e6L, 1e7L, 1e8L, 1e9L, 1e10L, 1e11L, 1e12L, 1e13L};

__attribute__((noinline)) double plain_floor(double x, int32_t n)
{
    const double p = kPow10d[n];
    return std::floor(x * p + 0.5) / p;
}

// The former form: the cut to a whole number by the conversion to a 64-bit
// integer, which the compiler brackets with two switches of the control word.
__attribute__((noinline)) double former_extended(double x, int32_t n)
{
    const long double p = kPow10l[n];
    const long double y = static_cast<long double>(x) * p + 0.5L;
    long double f = y;
    if (y > -0x1p63L && y < 0x1p63L) {
        f = static_cast<long double>(static_cast<long long>(y));
        if (f > y) f -= 1.0L;
    }
    return static_cast<double>(f / p);
}

struct Input {
    double x;
    int32_t n;
};

std::vector<Input> inputs(int kind)
{
    std::mt19937_64 rng(4711);
    std::uniform_real_distribution<double> unit(-1.0, 1.0), expo(0.0, 1.0);
    std::vector<Input> in;
    for (int i = 0; i < kInputs; ++i) {
        Input v{};
        if (kind == 0) {
            switch (i % 3) {
            case 0: v = {unit(rng) * std::pow(10.0, -6.0 + 4.0 * expo(rng)), i % 2 ? 8 : 10}; break;
            case 1: v = {unit(rng) * std::pow(10.0, -1.0 + 1.5 * expo(rng)), i % 2 ? 2 : 5}; break;
            default: v = {unit(rng) * std::pow(10.0, 3.0 * expo(rng)), 3 + 2 * ((i / 3) % 3)}; break;
            }
        } else {
            const int32_t n = 2 + (i % 9);
            const double half = (std::floor(unit(rng) * 1e6) + 0.5) / kPow10d[n];
            const int side = i % 3;
            v = {side == 0 ? half : std::nextafter(half, side == 1 ? 1e300 : -1e300), n};
        }
        in.push_back(v);
    }
    return in;
}

// Seconds per call over the inputs: independent calls, or chained (each
// input waits for the result before: x + 1e-300 r, the same x for the
// results of these inputs), as where a result decides the next step.
template <class F>
double seconds_per_call(const std::vector<Input>& in, F f, bool chained)
{
    auto t0 = std::chrono::steady_clock::now();
    double s = 0.0;
    if (chained)
        for (const Input& v : in) s = f(v.x + 1e-300 * s, v.n);
    else
        for (const Input& v : in) s += f(v.x, v.n);
    benchmark::DoNotOptimize(s);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / in.size();
}

void BM_RoundDecimals(benchmark::State& state)
{
    const std::vector<Input> in = inputs(static_cast<int>(state.range(0)));
    const bool chained = state.range(1) != 0;
    double tRound = 0, tFloor = 0, tFormer = 0;
    for (auto _ : state) {
        const double a = seconds_per_call(in, Round_Decimals, chained);
        const double b = seconds_per_call(in, plain_floor, chained);
        const double c = seconds_per_call(in, former_extended, chained);
        tRound += a;
        tFloor += b;
        tFormer += c;
        state.SetIterationTime(a * in.size());
    }
    const double k = static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    state.counters["round_ns"] = 1e9 * tRound / k;
    state.counters["floor_ns"] = 1e9 * tFloor / k;
    state.counters["former_ns"] = 1e9 * tFormer / k;
    state.counters["vs_floor"] = tFloor > 0 ? tRound / tFloor : 0.0;
    state.counters["vs_former"] = tFormer > 0 ? tRound / tFormer : 0.0;
}

}  // namespace

BENCHMARK(BM_RoundDecimals)
    ->ArgNames({"halves", "chained"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(1.0);

BENCHMARK_MAIN();
