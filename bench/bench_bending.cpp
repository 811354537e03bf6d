// Benchmark of the bending design on a shell section (1 m strip, h 0.30 m,
// layers at 0.04 and 0.26 m) and a circle of 0.5 m radius with its ring: 16
// N-M pairs from pure bending to eccentric tension and compression, designed
// in the four modes.  The reference is one resultant evaluation
// (Calc_Schnittgroessen_Dehnung) on the same section; the counters give one
// design in units of it and the designs that failed.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "bench_reference.h"
#include "material/bending.h"
#include "material/solvedstates.h"

namespace {

struct Load {
    double N, M;
};

SectionContext shell()
{
    SectionContext c{};
    Init_Querschnitt_Context(&c);
    c.height = 0.3;
    c.zBottom[0] = 0.3;
    c.zRef = 0.15;
    c.layerDepthUpper = 0.04;
    c.layerDepthLower = 0.26;
    return c;
}

SectionContext circle()
{
    SectionContext c = shell();
    Set_Kreis_Streifen(&c, 0.5, 0.0);
    c.ringDepth1 = 0.45;
    c.ringDepth2 = 0.3;
    c.shapeFlag = -1.0;
    c.designValue = 0.5;
    return c;
}

// Typical pairs scaled to the section depth (h 0.30 or 1.0 m).
std::vector<Load> loads(double scale)
{
    std::vector<Load> l;
    for (double m : {20.0, 60.0, 100.0, 140.0}) l.push_back({0.0, m * scale});
    for (double n : {-1500.0, -500.0, 200.0, 600.0})
        for (double m : {30.0, 90.0}) l.push_back({n * scale, m * scale});
    for (double n : {-3000.0, -800.0, 300.0, 900.0}) l.push_back({n * scale, 0.0});
    return l;
}

double seconds(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b)
{
    return std::chrono::duration<double>(b - a).count();
}

void BM_Bending(benchmark::State& state)
{
    int mode = static_cast<int>(state.range(0));
    bool ring = mode >= 2;
    SectionContext base = ring ? circle() : shell();
    std::vector<Load> l = loads(ring ? 10.0 : 1.0);
    double t = 0.0, ref = 0.0;
    int failed = 0;
    for (auto _ : state) {
        failed = 0;
        // Every iteration designs the same pairs: the designs kept for
        // repeats are forgotten, so that each iteration designs.
        Reset_Bending_Memo();
        auto t0 = std::chrono::steady_clock::now();
        for (const Load& x : l) {
            SectionContext c = base;
            BendingDesignRecord r{};
            failed += Calc_Biegebemessung(&c, x.N, x.M, 0.0, mode, &r) > 0;
        }
        auto t1 = std::chrono::steady_clock::now();
        t += seconds(t0, t1);
        ref += Bench_Resultant_Seconds(base, 0.001, 20);
        state.SetIterationTime(seconds(t0, t1));
        // The next iteration asks for the same failure states: the kept
        // ones are forgotten, so that each iteration searches them.
        Reset_Solved_States();
    }
    const double runs = static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    const double per = t / (runs * l.size());
    state.counters["design_us"] = 1e6 * per;
    state.counters["resultant_us"] = 1e6 * ref / runs;
    state.counters["units"] = ref > 0 ? per / (ref / runs) : 0.0;
    state.counters["failed"] = failed;
}

}  // namespace

BENCHMARK(BM_Bending)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(0.5);

BENCHMARK_MAIN();
