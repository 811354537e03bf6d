// Benchmark of the temperature field: the field of a 30 x 60 cm rectangle
// exposed on all faces for 90 minutes at 12, 24, 48 and 96 divisions per
// side, against a constant-property five-point explicit update over the same
// cells and the same number of steps.  Counters: nanoseconds per cell and
// step of each and their ratio, which must not grow with the grid.
// The fire design step of the same rectangle at grid refinements 0 and 3:
// on a cache miss against the bare field calculation of the same grid (the
// ratio stays near 1), and on a cache hit against one block copy of the
// cells (the ratio stays bounded as the grid grows: the hit copies the cells
// once and evaluates the field in a few linear passes).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

#include "platform/plat_test.h"
#include "rcchecks/firestate.h"
#include "rcchecks/firestep.h"
#include "rcchecks/heat.h"

namespace {

double seconds(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b)
{
    return std::chrono::duration<double>(b - a).count();
}

// Five-point explicit update with constant properties on an ny x nz grid,
// edges mirrored (adiabatic), the first row held at the gas temperature.
double reference(int ny, int nz, int64_t steps)
{
    std::vector<double> a(static_cast<size_t>(ny) * nz, 20.0), b(a.size());
    const double c = 0.2;
    for (int64_t s = 0; s < steps; ++s) {
        for (int j = 0; j < nz; ++j) {
            const int jd = j > 0 ? j - 1 : 1, ju = j < nz - 1 ? j + 1 : nz - 2;
            for (int i = 0; i < ny; ++i) {
                const int il = i > 0 ? i - 1 : 1, ir = i < ny - 1 ? i + 1 : ny - 2;
                const double t = a[j * ny + i];
                b[j * ny + i] =
                    t + c * (a[j * ny + il] + a[j * ny + ir] + a[jd * ny + i] + a[ju * ny + i] - 4.0 * t);
            }
        }
        std::fill(b.begin(), b.begin() + ny, 1000.0);
        a.swap(b);
    }
    return a[a.size() / 2];
}

void BM_TemperatureField(benchmark::State& state)
{
    const int32_t divisions = static_cast<int32_t>(state.range(0));
    plat_echo(false);
    double tField = 0, tRef = 0, cellSteps = 0;
    for (auto _ : state) {
        HeatRecord r;
        std::memset(&r, 0, sizeof r);
        Init_Heat_Record(&r);
        r.width1 = 30;
        r.height1 = 60;
        r.columns = r.rows = divisions;
        r.exposedSides = 15;
        r.duration = 90;
        auto t0 = std::chrono::steady_clock::now();
        if (Calc_Temperaturprofil(&r) != 1) {
            state.SkipWithError("temperature field failed");
            break;
        }
        auto t1 = std::chrono::steady_clock::now();
        const int32_t count = r.profile.count;
        int ny = 0;
        while (ny < count && r.profile.cells[ny].z == 0.0) ++ny;
        const int64_t steps = Fire_State().heatSteps;
        benchmark::DoNotOptimize(reference(ny, count / ny, steps));
        auto t2 = std::chrono::steady_clock::now();
        Clear_Temperature_Profile(&r.profile);
        tField += seconds(t0, t1);
        tRef += seconds(t1, t2);
        cellSteps += static_cast<double>(count) * static_cast<double>(steps);
        state.SetIterationTime(seconds(t0, t1));
        plat_test_reset();
        plat_echo(false);
    }
    if (cellSteps > 0) {
        state.counters["field_ns"] = 1e9 * tField / cellSteps;
        state.counters["reference_ns"] = 1e9 * tRef / cellSteps;
        state.counters["ratio"] = tRef > 0 ? tField / tRef : 0.0;
    }
}

// The fire record of the 30 x 60 rectangle, all faces, R90.
void brand_inputs(FireRecord& r, int32_t refinement)
{
    Init_Brand_Data(&r);
    r.sectionType = 0;
    r.dimension[0] = 30;
    r.dimension[1] = 60;
    r.exposedSides = 15;
    r.duration = 90;
    r.depthPoints = 3;
    r.gridRefinement = refinement;
    r.density = 2300;
    r.moisture = 1.5;
    r.emissivity = 0.7;
    r.profile.key = -1;
}

void BM_CalcBrandMiss(benchmark::State& state)
{
    plat_echo(false);
    double tBrand = 0, tField = 0;
    for (auto _ : state) {
        Reset_Fire_State();
        FireRecord r;
        std::memset(&r, 0, sizeof r);
        brand_inputs(r, static_cast<int32_t>(state.range(0)));
        auto t0 = std::chrono::steady_clock::now();
        if (Calc_Brand(&r) != 1) {
            state.SkipWithError("fire design failed");
            break;
        }
        auto t1 = std::chrono::steady_clock::now();
        HeatRecord h = Fire_State().brandHeat;  // the same inputs, no cells
        h.profile.cells = nullptr;
        auto t2 = std::chrono::steady_clock::now();
        if (Calc_Temperaturprofil(&h) != 1) {
            state.SkipWithError("temperature field failed");
            break;
        }
        auto t3 = std::chrono::steady_clock::now();
        Clear_Temperature_Profile(&h.profile);
        Init_Brand_Data(&r);
        tBrand += seconds(t0, t1);
        tField += seconds(t2, t3);
        state.SetIterationTime(seconds(t0, t1));
        plat_test_reset();
        plat_echo(false);
    }
    Reset_Fire_State();
    if (tField > 0) state.counters["ratio"] = tBrand / tField;
}

void BM_CalcBrandHit(benchmark::State& state)
{
    plat_echo(false);
    Reset_Fire_State();
    FireRecord r;
    std::memset(&r, 0, sizeof r);
    brand_inputs(r, static_cast<int32_t>(state.range(0)));
    if (Calc_Brand(&r) != 1) {
        state.SkipWithError("fire design failed");
        return;
    }
    const int32_t count = r.profile.count;
    std::vector<TemperatureCell> copy(static_cast<size_t>(count));
    double tHit = 0, tCopy = 0;
    for (auto _ : state) {
        brand_inputs(r, static_cast<int32_t>(state.range(0)));
        auto t0 = std::chrono::steady_clock::now();
        if (Calc_Brand(&r) != 1) {
            state.SkipWithError("fire design failed");
            break;
        }
        auto t1 = std::chrono::steady_clock::now();
        std::memcpy(copy.data(), Fire_State().profileCache.entries[0].profile.cells,
                    static_cast<size_t>(count) * sizeof(TemperatureCell));
        benchmark::DoNotOptimize(copy.data());
        auto t2 = std::chrono::steady_clock::now();
        tHit += seconds(t0, t1);
        tCopy += seconds(t1, t2);
        state.SetIterationTime(seconds(t0, t1));
    }
    Init_Brand_Data(&r);
    Reset_Fire_State();
    state.counters["cells"] = count;
    if (tCopy > 0) state.counters["ratio"] = tHit / tCopy;
}

}  // namespace

BENCHMARK(BM_CalcBrandMiss)->Arg(0)->Arg(3)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_CalcBrandHit)->Arg(0)->Arg(3)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TemperatureField)->Arg(12)->Arg(24)->Arg(48)->Arg(96)->UseManualTime()->Unit(benchmark::kMillisecond)
    ->Iterations(1);

BENCHMARK_MAIN();
