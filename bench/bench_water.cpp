// Benchmark of the water-tightness check of one combination at a station of
// each of its routes, side by side in one run, on the plate strip of the
// checks (h 30 cm, b 100 cm, axis distances 5 cm, C30/37 as a linear law,
// B500B, x_min 30 mm): the growth of the tension layer under a moment (the
// given 3.93 cm²/m grown until the zone is deep enough), a tension between
// the layers cracked through (the layers' areas by the lever rule), and a
// tension just beyond the lower layer, where the growth cannot reach x_min
// within the largest ratio and the section counts as cracked through, once
// with the upper layer given 0.5 cm²/m and once without area (its place,
// in tension beside the shallow zone, takes the growth's step), and a
// tiny tension beside a large moment with three layers of the point empty
// (the given 1o 97.5 cm²/m near the largest ratio, 1u without area at the
// edge of the zone, x_min 50 mm). The counters give each route's time per check in units of the growth route's
// (`vs_growth`, 1.0 = as fast).
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/platestrip.h"
#include "rcchecks/checkrecords.h"
#include "rcchecks/watertight.h"

namespace {

struct Station {
    const char* name;
    double N, M, as1, as2, maxArea, xmin;
    int through;
};

// Growth: M 22.36 kNm/m; between the layers: N 685 kN/m at 7 cm below
// mid-depth; beyond the lower layer: N 300 kN/m 2 mm beyond it; the tiny
// tension: N 0.0064 kN/m, M -151.66 kNm/m.
const Station kStations[] = {
    {"growth", 0.0, 22.36, 3.93, 3.93, 120.0, 50.0, 1},
    {"through_between", 685.0, 685.0 * 0.07, 0.0, 1.0, 120.0, 30.0, 1},
    {"through_beyond", 300.0, 300.0 * 0.102, 0.5, 0.5, 120.0, 30.0, 1},
    {"through_beyond_empty_far", 300.0, 300.0 * 0.102, 0.0, 0.0, 120.0, 30.0, 1},
    {"tiny_tension_empty_layers", 0.0064, -151.66, 0.0, 97.5, 97.8, 50.0, 1},
};

MaterialModel& model()
{
    static MaterialModel* m = [] {
        auto* p = new MaterialModel{};
        Set_Plate_Strip_Material(*p);
        return p;
    }();
    return *m;
}

// Mean seconds of one check over `count` stations of the route: the forces
// scaled by 1 + k / 100000, k counting every station checked, so that no
// strain state is answered from the solver's store of recent calls.
double check_seconds(const Station& s, int count, double* area)
{
    static long k = 0;
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < count; ++i) {
        const double f = 1.0 + double(k++ % 100000) / 100000.0;
        WaterTightnessRecord r;
        Init_Dichtigkeit_Data(&r);
        r.width = 100.0;
        r.thickness = 30.0;
        r.axisTop = r.axisBottom = 5.0;
        r.material = &model();
        r.designFlag = 1;
        r.requiredZone = s.xmin;
        r.tensionThrough = s.through;
        r.maxArea = s.maxArea;
        r.normalForce = f * s.N;
        r.moment = f * s.M;
        r.as1 = s.as1;
        r.as2 = s.as2;
        Calc_Dichtigkeitsnachweis(1, &r);
        if (i == 0) *area = r.as1;
        benchmark::DoNotOptimize(r.as1);
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / count;
}

void BM_WaterTightnessRoutes(benchmark::State& state)
{
    const Station& s = kStations[state.range(0)];
    double growth = 0.0, route = 0.0, area = 0.0, growthArea = 0.0;
    for (auto _ : state) {
        growth = check_seconds(kStations[0], 200, &growthArea);
        route = check_seconds(s, 200, &area);
        state.SetIterationTime(route);
    }
    state.SetLabel(s.name);
    state.counters["us_per_check"] = 1e6 * route;
    state.counters["growth_us"] = 1e6 * growth;
    state.counters["vs_growth"] = growth > 0.0 ? route / growth : 0.0;
    state.counters["as1"] = area;
}

}  // namespace

BENCHMARK(BM_WaterTightnessRoutes)->DenseRange(0, 4)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(5);

BENCHMARK_MAIN();
