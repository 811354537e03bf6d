// Benchmark of the cross-section resultants against a plain pass over the
// same geometry.
//
// The section is a C30/37 polygon of 100 nodes (a regular 100-gon of radius
// 0.3 m) with 50 bars of BSt 500 S on a circle of radius 0.25 m.  The strain
// planes are the ultimate planes of 64 directions times 50 strain-domain
// parameters from 0 to 33 (3200 planes): every domain from uniform
// compression over bending to uniform tension, so the kernels meet constant,
// parabolic and stressless pieces.
//
// Each iteration evaluates all planes three times: the forces
// (Calc_Querschnitt_Kraefte), the forces with the tangent
// (Calc_Querschnitt_Steifigkeit), and the reference: a plain pass over the
// same 100 nodes and 50 bars per plane (shoelace area and first moments of the
// polygon, area and first moments of the bars).  Counters: the time per plane
// of each in microseconds and the ratios kernel / reference.
#include "section/xmasque.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kNodes = 100, kBars = 50, kAngles = 64, kDomains = 50;

struct Setup {
    Querschnitt* s = nullptr;
    std::vector<double> y, z, by, bz;
    std::vector<StrainPlane> planes;
    Setup()
    {
        s = New_Querschnitt(1, 0);
        Spannungsdehnungslinie* c = Copy_Spannungsdehnungslinie(Find_Material("C30/37"));
        Spannungsdehnungslinie* st = Copy_Spannungsdehnungslinie(Find_Material("BSt 500 S"));
        Add_Spannungsdehnungslinie(s, c);
        Add_Spannungsdehnungslinie(s, st);
        Querschnittsgruppe* area = New_Querschnittsflaeche(1, c);
        Add_Section_Part(s, area);
        std::vector<Querschnittsknoten*> nodes;
        for (int i = 0; i < kNodes; ++i) {
            const double a = 2 * kPi * i / kNodes;
            y.push_back(0.3 * std::cos(a));
            z.push_back(0.3 * std::sin(a));
            nodes.push_back(New_Querschnittsknoten(i + 1, y.back(), z.back()));
            Add_Querschnittsknoten(s, nodes.back());
        }
        for (int i = 0; i < kNodes; ++i) {
            Querschnittskante* e = New_Querschnittskante(i + 1, nodes[i], nodes[(i + 1) % kNodes], 0.0);
            Add_Querschnittskante(s, e);
            Add_Querschnittsflaeche_Kante(area, e);
        }
        Querschnittsgruppe* bars = New_Querschnittspunktgruppe(2, st);
        Add_Section_Part(s, bars);
        for (int i = 0; i < kBars; ++i) {
            const double a = 2 * kPi * (i + 0.5) / kBars;
            by.push_back(0.25 * std::cos(a));
            bz.push_back(0.25 * std::sin(a));
            Querschnittsknoten* n = New_Querschnittsknoten(1000 + i, by.back(), bz.back());
            Add_Querschnittsknoten(s, n);
            Add_Punktgruppe_Punkt(bars, n, 0.0002);
        }
        Update_Section(s, 0);
        for (int a = 0; a < kAngles; ++a)
            for (int d = 0; d < kDomains; ++d) {
                DomainInput in{2 * kPi * a / kAngles, 33.0 * d / (kDomains - 1)};
                StrainPlane p;
                Calc_Dehnungsbereich_Ebene(s, &in, &p);
                planes.push_back(p);
            }
    }
};

const Setup& setup()
{
    static const Setup st;
    return st;
}

double seconds(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b)
{
    return std::chrono::duration<double>(b - a).count();
}

// Shoelace area and first moments of the polygon, area and moments of the
// bars, weighted by the plane so that nothing is hoisted out of the loop.
double reference(const Setup& st, const StrainPlane& p)
{
    double A = 0, Sy = 0, Sz = 0;
    for (int i = 0; i < kNodes; ++i) {
        const int j = (i + 1) % kNodes;
        const double cr = st.y[i] * st.z[j] - st.y[j] * st.z[i];
        A += cr;
        Sy += (st.y[i] + st.y[j]) * cr;
        Sz += (st.z[i] + st.z[j]) * cr;
    }
    double Ab = 0, Sby = 0, Sbz = 0;
    for (int i = 0; i < kBars; ++i) {
        Ab += 0.0002;
        Sby += 0.0002 * st.by[i];
        Sbz += 0.0002 * st.bz[i];
    }
    return p.eps0 * (0.5 * A + Ab) + p.kappa * (Sy / 6 + Sz / 6 + Sby + Sbz);
}

void BM_SectionResultants(benchmark::State& state)
{
    const Setup& st = setup();
    Querschnitt* s = st.s;
    double tForces = 0, tTangent = 0, tRef = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        for (const StrainPlane& p : st.planes) {
            double f[4];
            Calc_Querschnitt_Kraefte(s, &p, 1.0, f);
            benchmark::DoNotOptimize(f);
        }
        auto t1 = std::chrono::steady_clock::now();
        for (const StrainPlane& p : st.planes) {
            SectionResultants r;
            Calc_Querschnitt_Steifigkeit(s, &p, 1.0, &r);
            benchmark::DoNotOptimize(r);
        }
        auto t2 = std::chrono::steady_clock::now();
        for (const StrainPlane& p : st.planes) {
            double v = reference(st, p);
            benchmark::DoNotOptimize(v);
        }
        auto t3 = std::chrono::steady_clock::now();
        tForces += seconds(t0, t1);
        tTangent += seconds(t1, t2);
        tRef += seconds(t2, t3);
        state.SetIterationTime(seconds(t0, t2));
    }
    const double n = static_cast<double>(std::max<int64_t>(state.iterations(), 1)) * st.planes.size();
    state.counters["planes"] = static_cast<double>(st.planes.size());
    state.counters["forces_us"] = 1e6 * tForces / n;
    state.counters["tangent_us"] = 1e6 * tTangent / n;
    state.counters["reference_us"] = 1e6 * tRef / n;
    state.counters["ratio_forces"] = tRef > 0 ? tForces / tRef : 0.0;
    state.counters["ratio_tangent"] = tRef > 0 ? tTangent / tRef : 0.0;
}

}  // namespace

BENCHMARK(BM_SectionResultants)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

BENCHMARK_MAIN();
