// Benchmark of the strip-model resultants: Calc_Schnittgroessen_Dehnung on a
// ring of 64 strips (outer radius 0.5 m, inner 0.4 m) with 32 reinforcement
// layers, over 64 strain lines from cracked to compressed, against the same
// integral by a plain 1000-point midpoint rule over the depth (ring width in
// closed form, the same laws).  Counters: microseconds per evaluation of each
// and the ratio strips / reference.  The linear-elastic law without pow
// against the law through pow.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "material/stripforce.h"

namespace {

constexpr int kLayers = 32;
constexpr int kLines = 64;
constexpr int kMidpoints = 1000;

struct Setup {
    SectionContext ctx;
    double ra, ri;
    double areas[kLayers], depths[kLayers];
    std::vector<std::pair<double, double>> lines;
};

const Setup& setup()
{
    static Setup st = [] {
        Setup s{};
        Init_Querschnitt_Context(&s.ctx);
        Set_Kreis_Streifen(&s.ctx, 0.5, 0.4);
        s.ra = s.ctx.zRef;
        s.ri = 0.4 * s.ra / 0.5;
        for (int i = 0; i < kLayers; ++i) {
            s.areas[i] = 0.0005;
            s.depths[i] = s.ra - 0.45 * std::cos(2.0 * M_PI * (i + 0.5) / kLayers);
        }
        for (int k = 0; k < kLines; ++k) {
            double u = static_cast<double>(k) / (kLines - 1);
            s.lines.push_back({-0.0035 + 0.0015 * u, 0.02 * (1.0 - u) - 0.002 * u});
        }
        return s;
    }();
    return st;
}

double ring_width(const Setup& s, double z)
{
    double d = z - s.ra;
    double w = 2.0 * std::sqrt(std::fmax(s.ra * s.ra - d * d, 0.0));
    if (std::fabs(d) < s.ri) w -= 2.0 * std::sqrt(s.ri * s.ri - d * d);
    return w;
}

void reference(const Setup& s, double top, double bottom, double& n, double& m)
{
    const SectionContext& c = s.ctx;
    double h = c.height, dz = h / kMidpoints;
    n = m = 0.0;
    for (int i = 0; i < kMidpoints; ++i) {
        double z = (i + 0.5) * dz;
        double f = Calc_Betonspannung(&c.concreteLaw, top + (bottom - top) * z / h) * ring_width(s, z) * dz;
        n += f;
        m += f * z;
    }
    for (int i = 0; i < kLayers; ++i) {
        double f = Calc_Stahlspannung(&c.commonLayerLaw, &c.concreteLaw, top + (bottom - top) * s.depths[i] / h) *
                   s.areas[i];
        n += f;
        m += f * s.depths[i];
    }
    m -= n * c.zRef;
}

double seconds(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b)
{
    return std::chrono::duration<double>(b - a).count();
}

void BM_StripResultants(benchmark::State& state)
{
    const Setup& st = setup();
    double tStrips = 0, tRef = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        for (const auto& l : st.lines) {
            double n, m;
            Calc_Schnittgroessen_Dehnung(&st.ctx, st.areas, st.depths, kLayers, l.first, l.second, 1, &n, &m);
            benchmark::DoNotOptimize(n);
            benchmark::DoNotOptimize(m);
        }
        auto t1 = std::chrono::steady_clock::now();
        for (const auto& l : st.lines) {
            double n, m;
            reference(st, l.first, l.second, n, m);
            benchmark::DoNotOptimize(n);
            benchmark::DoNotOptimize(m);
        }
        auto t2 = std::chrono::steady_clock::now();
        tStrips += seconds(t0, t1);
        tRef += seconds(t1, t2);
        state.SetIterationTime(seconds(t0, t1));
    }
    const double n = static_cast<double>(std::max<int64_t>(state.iterations(), 1)) * st.lines.size();
    state.counters["strips_us"] = 1e6 * tStrips / n;
    state.counters["reference_us"] = 1e6 * tRef / n;
    state.counters["ratio"] = tRef > 0 ? tStrips / tRef : 0.0;
}

// The linear-elastic concrete law of the stress checks (exponent 1) on the
// default rectangle with two layers, over strain lines with the compressed
// edge in the curved branch, against the same law through pow: the exponent
// 1 + 2^-52, which takes pow as the exponent 1 did before (same work, results
// within rounding).  Counters: microseconds per evaluation of each and the
// ratio.
void BM_LinearLawResultants(benchmark::State& state)
{
    SectionContext linear{};
    Init_Querschnitt_Context(&linear);
    linear.concreteLaw.exponent = 1.0;
    SectionContext viaPow = linear;
    viaPow.concreteLaw.exponent = std::nextafter(1.0, 2.0);
    double areas[2] = {0.0008, 0.0008}, depths[2] = {0.04, 0.16};
    std::vector<std::pair<double, double>> lines;
    for (int k = 0; k < kLines; ++k) {
        double u = static_cast<double>(k) / (kLines - 1);
        lines.push_back({-0.0019 * (0.05 + 0.95 * u), 0.002 * (1.0 - u) - 0.0005 * u});
    }
    double tLinear = 0, tPow = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        for (const auto& l : lines) {
            double n, m;
            Calc_Schnittgroessen_Dehnung(&linear, areas, depths, 2, l.first, l.second, 0, &n, &m);
            benchmark::DoNotOptimize(n);
            benchmark::DoNotOptimize(m);
        }
        auto t1 = std::chrono::steady_clock::now();
        for (const auto& l : lines) {
            double n, m;
            Calc_Schnittgroessen_Dehnung(&viaPow, areas, depths, 2, l.first, l.second, 0, &n, &m);
            benchmark::DoNotOptimize(n);
            benchmark::DoNotOptimize(m);
        }
        auto t2 = std::chrono::steady_clock::now();
        tLinear += seconds(t0, t1);
        tPow += seconds(t1, t2);
        state.SetIterationTime(seconds(t0, t1));
    }
    const double n = static_cast<double>(std::max<int64_t>(state.iterations(), 1)) * lines.size();
    state.counters["linear_us"] = 1e6 * tLinear / n;
    state.counters["pow_us"] = 1e6 * tPow / n;
    state.counters["ratio"] = tPow > 0 ? tLinear / tPow : 0.0;
}

}  // namespace

BENCHMARK(BM_StripResultants)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_LinearLawResultants)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(1.0);

BENCHMARK_MAIN();
