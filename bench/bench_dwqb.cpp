// Benchmark of the thin-walled section calculation (Calc_DWQB_Result) of a
// section of 20 lines with two closed cells, once by the centre-line
// analysis and once by the outline analysis, against the reference of the
// same run: one Calc_DWQB_Section_Values (the second moments of the same
// model). Counters: microseconds per calculation and the ratios to the
// reference.
//
// The section: a two-cell box 20 x 10 (flanges of 4 lines, three webs of 2
// lines, t 1) with outstands of 5 on the top flange (2 lines each side) and
// of 3 on the bottom flange (1 line each side).
#include "steel/dwqb.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

namespace {

void build(uint32_t flags)
{
    Init_DWQB_Section_Record();
    int n = 1;
    for (int i = 0; i <= 4; ++i) {
        Add_DWQB_Node(i, 5.0 * i, 0.0);          // bottom
        Add_DWQB_Node(10 + i, 5.0 * i, 10.0);    // top
    }
    for (int w = 0; w < 3; ++w)
        Add_DWQB_Node(20 + w, 10.0 * w, 5.0);    // web middles
    Add_DWQB_Node(30, -2.5, 10.0);
    Add_DWQB_Node(31, -5.0, 10.0);
    Add_DWQB_Node(32, 22.5, 10.0);
    Add_DWQB_Node(33, 25.0, 10.0);
    Add_DWQB_Node(34, -3.0, 0.0);
    Add_DWQB_Node(35, 23.0, 0.0);
    for (int i = 0; i < 4; ++i) {
        Add_DWQB_Line_Const(n++, i, i + 1, 1.0);
        Add_DWQB_Line_Const(n++, 10 + i, 11 + i, 1.0);
    }
    for (int w = 0; w < 3; ++w) {
        Add_DWQB_Line_Const(n++, 2 * w, 20 + w, 1.0);
        Add_DWQB_Line_Const(n++, 20 + w, 10 + 2 * w, 1.0);
    }
    Add_DWQB_Line_Const(n++, 10, 30, 1.0);
    Add_DWQB_Line_Const(n++, 30, 31, 1.0);
    Add_DWQB_Line_Const(n++, 14, 32, 1.0);
    Add_DWQB_Line_Const(n++, 32, 33, 1.0);
    Add_DWQB_Line_Const(n++, 0, 34, 1.0);
    Add_DWQB_Line_Const(n++, 4, 35, 1.0);
    Get_DWQB_Model().section.flags = flags;
}

double seconds(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b)
{
    return std::chrono::duration<double>(b - a).count();
}

void run(benchmark::State& state, uint32_t flags)
{
    build(flags);
    // The outline analysis prints its topology notes on stdout: none expected here.
    if (Calc_DWQB_Result() != 0) {
        state.SkipWithError("calculation failed");
        return;
    }
    double tCalc = 0, tRef = 0;
    constexpr int kRounds = 100;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        for (int r = 0; r < kRounds; ++r)
            benchmark::DoNotOptimize(Calc_DWQB_Result());
        auto t1 = std::chrono::steady_clock::now();
        for (int r = 0; r < kRounds; ++r) {
            Calc_DWQB_Section_Values();
            benchmark::DoNotOptimize(Get_DWQB_Model().section.values.I_y);
        }
        auto t2 = std::chrono::steady_clock::now();
        tCalc += seconds(t0, t1);
        tRef += seconds(t1, t2);
        state.SetIterationTime(seconds(t0, t1));
    }
    const double n = static_cast<double>(std::max<int64_t>(state.iterations(), 1)) * kRounds;
    state.counters["calc_us"] = 1e6 * tCalc / n;
    state.counters["reference_us"] = 1e6 * tRef / n;
    state.counters["ratio"] = tRef > 0 ? tCalc / tRef : 0.0;
    state.counters["cells"] = Get_DWQB_Model().section.values.n_cells;
}

void BM_DwqbCentreLine(benchmark::State& state) { run(state, 0); }
void BM_DwqbOutline(benchmark::State& state) { run(state, Flag_Outline_Analysis); }

}  // namespace

BENCHMARK(BM_DwqbCentreLine)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DwqbOutline)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
