// Benchmark of the strain-state searches on a shell section (1 m strip,
// h 0.30 m, two layers of 10 cm²/m at 0.04 and 0.26 m): the failure state on
// the ray (Iterate_Dehnungszustand) for directions round the N-M plane, and
// the strain state (Calc_Dehnungszustand) under those forces scaled from
// cracked-elastic (20 % of the capacity) to near capacity (95 %).  The
// reference is one resultant evaluation (Calc_Schnittgroessen_Dehnung) on the
// same section; the counters give each search in units of it.  The kept
// results of both searches against the search of every call.  The strip
// resultants of a prepared section (Strip_Resultants) and the solves through
// them against their former form (stripforce_reference.cpp), answers compared
// bit for bit.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <vector>

#include "material/failstate.h"
#include "material/solvedstates.h"
#include "material/strainstate.h"
#include "material/stripforce.h"
#include "stripforce_reference.h"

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


// A ring of 64 strips with three bars (one of area 0), the tension branch of
// the concrete and the concrete subtracted from the steel: the other end of
// the sections from the plate of one strip.
const SectionContext& ring()
{
    static SectionContext c = [] {
        SectionContext r{};
        Init_Querschnitt_Context(&r);
        Set_Kreis_Streifen(&r, 0.25, 0.1);
        r.barCount = 3;
        const double areas[3] = {0.0005, 0.0, 0.0003}, depths[3] = {0.05, 0.25, 0.45};
        for (int b = 0; b < 3; ++b) {
            r.barArea[b] = areas[b];
            r.barDepth[b] = depths[b];
        }
        r.concreteLaw.tensileStrength = 2900.0;
        r.concreteLaw.epsT = 0.0001;
        r.concreteLaw.epsTu = 0.0002;
        for (SteelLaw* s : {&r.upperLayerLaw, &r.lowerLayerLaw, &r.commonLayerLaw, &r.barLaw})
            s->subtractConcrete = 1;
        return r;
    }();
    return c;
}

// Edge strains over compression, cracking and yield, equal edges included.
const std::vector<Load>& strain_grid()
{
    static const std::vector<Load> g = [] {
        std::vector<Load> v;
        for (int i = 0; i < 16; ++i)
            for (int j = 0; j < 16; ++j) v.push_back({-0.0035 + i * 0.0012, -0.0035 + j * 0.0012});
        return v;
    }();
    return g;
}

// Resultants of the prepared section (prepared once per pass over the
// strains, as once per solve) against Calc_Schnittgroessen_Dehnung in its
// former form; range(0) 0 the plate with its two layers, 1 the ring.
// Counters: ns per evaluation of both, their ratio (new / reference).
void BM_StripResultants(benchmark::State& state)
{
    const Setup& st = setup();
    const bool plate = state.range(0) == 0;
    const SectionContext* c = plate ? &st.ctx : &ring();
    const int count = plate ? 2 : 0;
    const std::vector<Load>& grid = strain_grid();
    std::vector<double> mine(3 * grid.size()), ref(3 * grid.size());
    double tNew = 0.0, tRef = 0.0;
    bool same = true;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        StripResultants r;
        Prepare_Strip_Resultants(&r, c, st.areas, st.depths, count, 0);
        double* out = mine.data();
        for (const Load& e : grid) {
            out[0] = Strip_Resultants(r, e.N, e.M, &out[1], &out[2]);
            out += 3;
        }
        auto t1 = std::chrono::steady_clock::now();
        out = ref.data();
        for (const Load& e : grid) {
            out[0] = former::Calc_Schnittgroessen_Dehnung(c, st.areas, st.depths, count, e.N, e.M, 0, &out[1],
                                                          &out[2]);
            out += 3;
        }
        auto t2 = std::chrono::steady_clock::now();
        benchmark::ClobberMemory();
        tNew += seconds(t0, t1);
        tRef += seconds(t1, t2);
        state.SetIterationTime(seconds(t0, t1));
        same = same && std::memcmp(mine.data(), ref.data(), mine.size() * sizeof(double)) == 0;
    }
    if (!same) state.SkipWithError("the prepared resultants differ from the former ones");
    const double all = static_cast<double>(std::max<int64_t>(state.iterations(), 1)) * grid.size();
    state.counters["new_ns"] = 1e9 * tNew / all;
    state.counters["reference_ns"] = 1e9 * tRef / all;
    state.counters["ratio"] = tRef > 0.0 ? tNew / tRef : 0.0;
}

// One Powell solve from the start of the strain-state search per load on the
// plate: through the prepared section (prepared per solve) against the
// former residual.  x, the residuals, the answer, the evaluations and the
// stop point compared bit for bit.  Counters as above, µs per solve, and the
// residual evaluations per solve.
void BM_StrainSolveResidual(benchmark::State& state)
{
    const Setup& st = setup();
    const size_t per = 8;
    std::vector<double> mine(per * st.loads.size()), ref(per * st.loads.size());
    double tNew = 0.0, tRef = 0.0;
    bool same = true;
    auto solve = [&](const Load& l, bool prepared, double* out) {
        double m, a;
        Get_Dehnungszustand_Start(&st.ctx, l.N, l.M, 0, &m, &a);
        StripResultants r;
        StrainResidualProblem p{&st.ctx, st.areas, st.depths, 2, 0, l.N, l.M, 6.25e-6, 0, {0.0, 0.0}, nullptr};
        if (prepared) {
            Prepare_Strip_Resultants(&r, &st.ctx, st.areas, st.depths, 2, 0);
            p.prepared = &r;
        }
        double x[2] = {m, a}, f[2];
        int nfev = 0;
        int info = Powell_Solve_Differences(prepared ? Dehnung_Residuum : former::Dehnung_Residuum, &p, 2, x, f,
                                            2.5e-6, 1000, 0.0001, &nfev);
        const double v[per] = {static_cast<double>(info), static_cast<double>(nfev), x[0], x[1], f[0], f[1],
                               p.stopX[0], p.stopX[1]};
        std::memcpy(out, v, sizeof v);
    };
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        double* out = mine.data();
        for (const Load& l : st.loads) solve(l, true, out), out += per;
        auto t1 = std::chrono::steady_clock::now();
        out = ref.data();
        for (const Load& l : st.loads) solve(l, false, out), out += per;
        auto t2 = std::chrono::steady_clock::now();
        tNew += seconds(t0, t1);
        tRef += seconds(t1, t2);
        state.SetIterationTime(seconds(t0, t1));
        same = same && std::memcmp(mine.data(), ref.data(), mine.size() * sizeof(double)) == 0;
    }
    if (!same) state.SkipWithError("the solves through the prepared section differ from the former ones");
    double evaluations = 0.0;
    for (size_t k = 0; k < st.loads.size(); ++k) evaluations += mine[per * k + 1];
    state.counters["evaluations"] = st.loads.empty() ? 0.0 : evaluations / st.loads.size();
    const double all = static_cast<double>(std::max<int64_t>(state.iterations(), 1)) * st.loads.size();
    state.counters["new_us"] = 1e6 * tNew / all;
    state.counters["reference_us"] = 1e6 * tRef / all;
    state.counters["ratio"] = tRef > 0.0 ? tNew / tRef : 0.0;
}

}  // namespace

BENCHMARK(BM_FailureState)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_StrainState)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_StrainStateKept)->Arg(1)->Arg(3)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_FailureStateKept)->Arg(1)->Arg(3)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(1.0);

BENCHMARK(BM_StripResultants)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_StrainSolveResidual)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(1.0);

BENCHMARK_MAIN();
