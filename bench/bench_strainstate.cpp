// Benchmark of the strain-state searches on a shell section (1 m strip,
// h 0.30 m, two layers of 10 cm²/m at 0.04 and 0.26 m): the failure state on
// the ray (Iterate_Dehnungszustand) for directions round the N-M plane, and
// the strain state (Calc_Dehnungszustand) under those forces scaled from
// cracked-elastic (20 % of the capacity) to near capacity (95 %).  The
// reference is one resultant evaluation (Calc_Schnittgroessen_Dehnung) on the
// same section; the counters give each search in units of it.  The kept
// results of both searches against the search of every call.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <vector>

#include "material/failstate.h"
#include "material/solvedstates.h"
#include "material/strainstate.h"
#include "material/stripforce.h"

namespace {

struct Load {
    double N, M;
};

struct Setup {
    SectionContext ctx;
    double areas[2] = {0.001, 0.001};
    double depths[2] = {0.04, 0.26};
    std::vector<Load> directions;  // unit loads round the plane
    std::vector<Load> loads;       // scaled to fractions of the capacity
    std::vector<Load> states;      // edge strains for the reference
};

const Setup& setup()
{
    static Setup st = [] {
        Setup s{};
        Init_Querschnitt_Context(&s.ctx);
        s.ctx.height = 0.3;
        s.ctx.zBottom[0] = 0.3;
        s.ctx.zRef = 0.15;
        s.ctx.layerDepthUpper = 0.04;
        s.ctx.layerDepthLower = 0.26;
        for (int k = 0; k < 16; ++k) {
            double phi = (k + 0.5) * M_PI / 8.0;
            s.directions.push_back({1000.0 * std::cos(phi), 100.0 * std::sin(phi)});
        }
        for (const Load& d : s.directions) {
            double lambda, top, bottom;
            if (Iterate_Dehnungszustand(&s.ctx, s.areas, s.depths, 2, d.N, d.M, 0, &lambda, &top, &bottom) != 0)
                continue;
            s.states.push_back({top, bottom});
            for (double f : {0.2, 0.5, 0.8, 0.95}) s.loads.push_back({f * lambda * d.N, f * lambda * d.M});
        }
        return s;
    }();
    return st;
}

double seconds(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b)
{
    return std::chrono::duration<double>(b - a).count();
}

// Seconds per resultant evaluation on the failure states.
double reference_seconds(const Setup& st, int rounds)
{
    auto t0 = std::chrono::steady_clock::now();
    for (int r = 0; r < rounds; ++r)
        for (const Load& e : st.states) {
            double n, m;
            Calc_Schnittgroessen_Dehnung(&st.ctx, st.areas, st.depths, 2, e.N, e.M, 0, &n, &m);
            benchmark::DoNotOptimize(n);
            benchmark::DoNotOptimize(m);
        }
    return seconds(t0, std::chrono::steady_clock::now()) / (static_cast<double>(rounds) * st.states.size());
}

// Times search(load) over the loads; counters: microseconds per search and
// per resultant, the search in resultant units, and the searches that failed.
template <class Search>
void time_searches(benchmark::State& state, const std::vector<Load>& loads, Search search)
{
    const Setup& st = setup();
    double t = 0.0, ref = 0.0;
    int failed = 0;
    for (auto _ : state) {
        failed = 0;
        auto t0 = std::chrono::steady_clock::now();
        for (const Load& l : loads) failed += search(l) != 0;
        auto t1 = std::chrono::steady_clock::now();
        t += seconds(t0, t1);
        ref += reference_seconds(st, 20);
        state.SetIterationTime(seconds(t0, t1));
    }
    const double runs = static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    const double per = t / (runs * loads.size());
    state.counters["search_us"] = 1e6 * per;
    state.counters["resultant_us"] = 1e6 * ref / runs;
    state.counters["units"] = ref > 0 ? per / (ref / runs) : 0.0;
    state.counters["failed"] = failed;
}

// The walk itself (the kept results forgotten before each call; that costs
// the copy of the context into the kept ones).
void BM_FailureState(benchmark::State& state)
{
    const Setup& st = setup();
    time_searches(state, st.directions, [&](const Load& d) {
        double lambda, top, bottom;
        Reset_Solved_States();
        return Iterate_Dehnungszustand(&st.ctx, st.areas, st.depths, 2, d.N, d.M, 0, &lambda, &top, &bottom);
    });
}

// The loads lie within the capacity: every search succeeds.  The solve
// itself (the kept results forgotten before each call).
void BM_StrainState(benchmark::State& state)
{
    const Setup& st = setup();
    time_searches(state, st.loads, [&](const Load& l) {
        double top, bottom;
        Reset_Solved_States();
        return Calc_Dehnungszustand_Loeser(Powell_Solve_Differences, &st.ctx, st.areas, st.depths, 2, l.N, l.M, 0,
                                           &top, &bottom);
    });
}

// A search with its kept results against the search from scratch (the
// reference: the kept results forgotten before each call) on the pattern of
// the checks of a design point: every load asked for state.range(0) times in
// a row, the 64 loads in turn (the kept calls forgotten before each pass, so
// a load's first call is always searched).  1 gives the cost of the
// comparisons on calls that all miss.  The answers of both must agree bit for bit.  Counters:
// microseconds per call of both and their ratio (new / reference).
template <class Search>
void time_kept(benchmark::State& state, Search search)
{
    const Setup& st = setup();
    const int repeats = static_cast<int>(state.range(0));
    const size_t calls = st.loads.size() * static_cast<size_t>(repeats);
    std::vector<double> mine(4 * calls), ref(4 * calls);
    double tNew = 0.0, tRef = 0.0;
    bool same = true;
    for (auto _ : state) {
        Reset_Solved_States();
        auto t0 = std::chrono::steady_clock::now();
        double* out = mine.data();
        for (const Load& l : st.loads)
            for (int k = 0; k < repeats; ++k, out += 4) search(l, out);
        auto t1 = std::chrono::steady_clock::now();
        out = ref.data();
        for (const Load& l : st.loads)
            for (int k = 0; k < repeats; ++k, out += 4) {
                Reset_Solved_States();
                search(l, out);
            }
        auto t2 = std::chrono::steady_clock::now();
        tNew += seconds(t0, t1);
        tRef += seconds(t1, t2);
        state.SetIterationTime(seconds(t0, t1));
        same = same && std::memcmp(mine.data(), ref.data(), mine.size() * sizeof(double)) == 0;
    }
    if (!same) state.SkipWithError("the kept results differ from the searches");
    const double all = static_cast<double>(std::max<int64_t>(state.iterations(), 1)) * static_cast<double>(calls);
    state.counters["new_us"] = 1e6 * tNew / all;
    state.counters["reference_us"] = 1e6 * tRef / all;
    state.counters["ratio"] = tRef > 0.0 ? tNew / tRef : 0.0;
}

void BM_StrainStateKept(benchmark::State& state)
{
    const Setup& st = setup();
    time_kept(state, [&](const Load& l, double* out) {
        out[0] = Calc_Dehnungszustand(&st.ctx, st.areas, st.depths, 2, l.N, l.M, 0, &out[1], &out[2]);
        out[3] = 0.0;
    });
}

void BM_FailureStateKept(benchmark::State& state)
{
    const Setup& st = setup();
    time_kept(state, [&](const Load& l, double* out) {
        out[0] = Iterate_Dehnungszustand(&st.ctx, st.areas, st.depths, 2, l.N, l.M, 0, &out[1], &out[2], &out[3]);
    });
}

}  // namespace

BENCHMARK(BM_FailureState)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_StrainState)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_StrainStateKept)->Arg(1)->Arg(3)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_FailureStateKept)->Arg(1)->Arg(3)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(1.0);

BENCHMARK_MAIN();
