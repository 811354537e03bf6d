// Benchmark of the section design engine on generated design points: plates,
// membranes and shells (1 m strip, h 0.20 m, axis distances 3 cm), ten load
// combinations each from pure bending over eccentric tension to compression
// members, DIN 1045-1 C30/37 and B500B. Per point the loads are transformed
// into the reinforcement directions and the strip model is set up as the
// section-design entry does it, then Calc_Bemessungspunkt designs the point.
// The reference is one resultant evaluation (Calc_Schnittgroessen_Dehnung)
// on the same section; the counters give one point and one design row in
// units of it, and the points that failed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>

#include "bench_reference.h"
#include "material/bending.h"
#include "material/matmodel.h"
#include "material/matsetup.h"
#include "nad/nadec2.h"
#include "rcdesign/bemessungspunkt.h"
#include "rcdesign/designalloc.h"
#include "rcdesign/engine.h"
#include "rcdesign/forcetr.h"
#include "rcdesign/rcstate.h"

namespace {

const int kPoints = 300;
const int kCombinations = 10;

double seconds(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b)
{
    return std::chrono::duration<double>(b - a).count();
}

void set_up_material(MaterialModel& m)
{
    Alloc_Material_Layers(&m, 1, 2);
    m.code = 1;
    m.situation = 2;
    m.gammaC = 1.5;
    m.gammaS = 1.15;
    Get_EC2_Parameters_For_Code(1, m.ec2Block);
    m.ec2Block->mode_flag = 1;
    m.concrete[0].classNo = 9;
    m.concrete[0].density = 2200.0;
    m.concrete[0].alphaCC = 0.85;
    for (int i = 0; i < 2; ++i) m.steel[i].typeNo = 4;
    Setup_Stress_Strain(&m, 0);
}

// Combination c of point p: {n_x, n_y, n_xy, m_x, m_y, m_xy}; from pure
// bending (c = 0) to compression members (c = 9).
void load_row(int p, int c, double* w)
{
    double s = 0.5 + 0.1 * (p % 11);
    double t = c / 9.0;
    double m = s * (60.0 - 45.0 * t);
    double n = s * (300.0 - 2400.0 * t);
    w[0] = 1.0;
    w[1] = c == 0 ? 0.0 : n;
    w[2] = 0.4 * w[1];
    w[3] = 0.1 * w[1];
    w[4] = m;
    w[5] = -0.5 * m;
    w[6] = 0.15 * m * ((c % 3) - 1);
}

// Transformation and strip model as the entry sets them up, then the engine.
int design_point(DesignPointRecord* r, int p, SectionContext& ctx)
{
    int kind = 5 + p % 3;
    int rows = kind == 5 ? 4 : (kind == 6 ? 2 : 8);
    r->calcMode = kind;
    r->transformMethod = kind == 7 ? TRANSFORM_THUERLIMANN : TRANSFORM_PLUS_MINUS_ORTHO;
    CheckLoadVector& v = r->designLoads;
    for (int c = 0; c < kCombinations; ++c) {
        std::memset(v.loads[c].w, 0, sizeof v.loads[c].w);
        load_row(p, c, v.loads[c].w);
        if (kind == 6)
            for (int k = 0; k < 3; ++k) v.loads[c].w[4 + k] = v.loads[c].w[1 + k];
    }
    if (Calc_Richtungsschnittgroessen(r, &v, rows, FORCE_KIND_DESIGN) < 0) return 1;
    std::memset(&r->results, 0, sizeof r->results);
    // The points repeat their loads every 33 points and every iteration: the
    // bending designs kept for repeats are forgotten before each point, so
    // that a point is measured with the repeats of its own rows only.
    Reset_Bending_Memo();
    Init_Querschnitt_Context(&ctx);
    Set_Querschnitt_Context(&ctx, 0, r->thickness, r->stripWidth, 0, 0, 0, 0, r->axisTop1, r->axisBottom1, -1.0,
                            &r->material);
    return Calc_Bemessungspunkt(r, 0, &ctx, rows, 4);
}

void BM_DesignPoint(benchmark::State& state)
{
    Reset_Rcdesign_State();
    Reset_Engine_State();
    DesignPointRecord* r = Get_Design_Point_Record();
    Init_Design_Point(r);
    set_up_material(r->material);
    r->thickness = 20.0;
    r->thicknessM = 0.2;
    r->stripWidth = 100.0;
    r->axisTop1 = r->axisBottom1 = r->axisTop2 = r->axisBottom2 = 3.0;
    r->angle2 = 90.0;
    r->designMode = 1;
    r->engineRatio = 100.0;
    r->maxRatioPercent = 100.0;
    Alloc_Load_Records(&r->designLoads.loads, kCombinations);
    r->designLoads.count = kCombinations;

    SectionContext ctx{};
    double t = 0.0, ref = 0.0;
    long rowsDesigned = 0;
    int failed = 0;
    for (auto _ : state) {
        failed = 0;
        rowsDesigned = 0;
        auto t0 = std::chrono::steady_clock::now();
        for (int p = 0; p < kPoints; ++p) {
            failed += design_point(r, p, ctx) != 0;
            rowsDesigned += r->designLoads.outCount;
        }
        auto t1 = std::chrono::steady_clock::now();
        t += seconds(t0, t1);
        ref += Bench_Resultant_Seconds(ctx, 0.0005, 50);
        state.SetIterationTime(seconds(t0, t1));
    }
    const double runs = static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    const double perPoint = t / (runs * kPoints);
    const double perRow = t / (runs * std::max(rowsDesigned, 1L));
    const double unit = ref / runs;
    state.counters["point_us"] = 1e6 * perPoint;
    state.counters["row_us"] = 1e6 * perRow;
    state.counters["resultant_us"] = 1e6 * unit;
    state.counters["point_units"] = unit > 0 ? perPoint / unit : 0.0;
    state.counters["row_units"] = unit > 0 ? perRow / unit : 0.0;
    state.counters["failed"] = failed;
    Reset_Rcdesign_State();
    Reset_Engine_State();
}

}  // namespace

BENCHMARK(BM_DesignPoint)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

BENCHMARK_MAIN();
