// Benchmark of the crack check of one load case on a plate strip (h 30 cm,
// b 100 cm, axis distances 5 cm, 3.93 cm²/m in both layers, C30/37 as a
// linear law without tension, B500B) over 1,000 load cases with the direct
// crack-width calculation (w 0.2 mm, bars 12 mm). The reference is one
// strain state (Calc_Dehnungszustand) of the same section under the same
// loads; the counters give one crack check in units of it and the mean
// number of passes (strain states) per check.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "bench/platestrip.h"
#include "material/matmodel.h"
#include "material/strainstate.h"
#include "material/stripctx.h"
#include "rcchecks/crackcheck.h"

namespace {

struct Load {
    double N, M;
};

struct Setup {
    MaterialModel model{};
    SectionContext ctx{};
    double areas[2] = {3.93e-4, 3.93e-4};
    double depths[2] = {0.25, 0.05};
    std::vector<Load> loads;
};

Setup& setup()
{
    static Setup* st = [] {
        Setup* s = new Setup;
        MaterialModel& m = s->model;
        Set_Plate_Strip_Material(m);
        Init_Querschnitt_Context(&s->ctx);
        Set_Querschnitt_Context(&s->ctx, 0, 30.0, 100.0, 0, 0, 0, 0, 5.0, 5.0, -1.0, &m);
        s->ctx.zRef = 0.15;
        // Moments 5 to 45 kNm/m, normal forces -150 to +60 kN/m.
        unsigned x = 12345;
        for (int i = 0; i < 1000; ++i) {
            x = x * 1103515245u + 12345u;
            double a = ((x >> 8) % 10000) / 10000.0;
            x = x * 1103515245u + 12345u;
            double b = ((x >> 8) % 10000) / 10000.0;
            s->loads.push_back({-150.0 + 210.0 * b, 5.0 + 40.0 * a});
        }
        return s;
    }();
    return *st;
}

double seconds(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b)
{
    return std::chrono::duration<double>(b - a).count();
}

void BM_CrackCheckPlate(benchmark::State& state)
{
    Setup& st = setup();
    double tCheck = 0.0, tStrain = 0.0;
    long passes = 0, checks = 0, failed = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        for (const Load& l : st.loads) {
            CrackCheckRecord r;
            Init_Riss_Data(&r);
            r.sectionType = 5;
            r.width = 100.0;
            r.height = 30.0;
            r.axisBottom = r.axisTop = 5.0;
            r.coverBottom = r.coverTop = 3.0;
            r.material = &st.model;
            r.normalForce = l.N;
            r.moment = l.M;
            r.steelBottom = r.steelTop = 3.93;
            r.method = 4;
            r.minMethod = 1;
            r.barBottom = r.barTop = 12.0;
            r.crackWidthBottom = r.crackWidthTop = 0.2;
            r.ageFactorLoad = 1.0;
            r.restraintKind = 2;
            r.slabFlag = 1;
            failed += Calc_Rissnachweis(1, &r);
            passes += Crack_State().passes;
            ++checks;
            benchmark::DoNotOptimize(r.steelBottom);
        }
        auto t1 = std::chrono::steady_clock::now();
        for (const Load& l : st.loads) {
            double top, bottom;
            benchmark::DoNotOptimize(
                Calc_Dehnungszustand(&st.ctx, st.areas, st.depths, 2, l.N, l.M, 0, &top, &bottom));
        }
        auto t2 = std::chrono::steady_clock::now();
        tCheck += seconds(t0, t1);
        tStrain += seconds(t1, t2);
        state.SetIterationTime(seconds(t0, t1));
    }
    double perCheck = checks ? tCheck / checks : 0.0;
    double perStrain = checks ? tStrain / checks : 0.0;
    state.counters["check_us"] = 1e6 * perCheck;
    state.counters["strain_us"] = 1e6 * perStrain;
    state.counters["units"] = perStrain > 0.0 ? perCheck / perStrain : 0.0;
    state.counters["passes"] = checks ? static_cast<double>(passes) / checks : 0.0;
    state.counters["failed"] = static_cast<double>(failed) / std::max<int64_t>(state.iterations(), 1);
}

}  // namespace

BENCHMARK(BM_CrackCheckPlate)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

BENCHMARK_MAIN();
