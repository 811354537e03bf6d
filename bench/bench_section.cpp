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
//
// The second benchmark solves the equilibrium (Calc_Dehnungsebene) for the
// forces of the ultimate planes of 64 directions and the domains 2, 8, 16
// and 24, each plane taken at half its strains, and the limit strain state
// (Calc_Grenzdehnungsebene) in the direction of those forces.  The
// reference is one force evaluation of the same planes in the same run:
// the counters give the time of one solve in such evaluations, the
// residual and Jacobian evaluations per solve (both solvers together) and
// the count of failed solves.
#include "section/xmasque.h"

#include <benchmark/benchmark.h>

#include <array>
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

void BM_SectionEquilibrium(benchmark::State& state)
{
    const Setup& st = setup();
    Querschnitt* s = st.s;
    std::vector<StrainPlane> half;
    std::vector<std::array<double, 4>> targets;
    for (int a = 0; a < kAngles; ++a)
        for (double d : {2.0, 8.0, 16.0, 24.0}) {
            DomainInput in{2 * kPi * a / kAngles, d};
            StrainPlane p;
            Calc_Dehnungsbereich_Ebene(s, &in, &p);
            p.eps0 *= 0.5;
            p.kappa *= 0.5;
            half.push_back(p);
            std::array<double, 4> f{};
            Calc_Querschnitt_Kraefte(s, &p, 1.0, f.data());
            targets.push_back(f);
        }
    double tEq = 0, tLimit = 0, tRef = 0;
    int failedEq = 0, failedLimit = 0;
    Reset_Gleichgewicht_Zaehler();
    Set_Gleichgewicht_Zaehlung(1);
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        for (const auto& f : targets) {
            EquilibriumResult r{};
            failedEq += Calc_Dehnungsebene(s, f.data(), nullptr, 1.0, &r, 0) ? 0 : 1;
            benchmark::DoNotOptimize(r);
        }
        auto t1 = std::chrono::steady_clock::now();
        for (const auto& f : targets) {
            double sc[4], yr, zr;
            Get_Grenz_Bezugspunkt(s, f.data(), 1.0, sc, &yr, &zr);
            LimitStateResult r{};
            failedLimit += Calc_Grenzdehnungsebene(s, f.data(), nullptr, 1.0, sc, yr, zr, &r, 0, 1.0) ? 0 : 1;
            benchmark::DoNotOptimize(r);
        }
        auto t2 = std::chrono::steady_clock::now();
        for (const StrainPlane& p : half) {
            double f[4];
            Calc_Querschnitt_Kraefte(s, &p, 1.0, f);
            benchmark::DoNotOptimize(f);
        }
        auto t3 = std::chrono::steady_clock::now();
        tEq += seconds(t0, t1);
        tLimit += seconds(t1, t2);
        tRef += seconds(t2, t3);
        state.SetIterationTime(seconds(t0, t2));
    }
    Set_Gleichgewicht_Zaehlung(0);
    int32_t functions = 0, jacobians = 0;
    Get_Gleichgewicht_Zaehler(&functions, &jacobians);
    const double solves = static_cast<double>(std::max<int64_t>(state.iterations(), 1)) * targets.size();
    state.counters["solves"] = static_cast<double>(targets.size());
    state.counters["equilibrium_in_evals"] = tRef > 0 ? tEq / tRef : 0.0;
    state.counters["limit_in_evals"] = tRef > 0 ? tLimit / tRef : 0.0;
    state.counters["equilibrium_us"] = 1e6 * tEq / solves;
    state.counters["residuals_per_solve"] = functions / (2 * solves);
    state.counters["jacobians_per_solve"] = jacobians / (2 * solves);
    state.counters["failed_equilibrium"] = failedEq / std::max<int64_t>(state.iterations(), 1);
    state.counters["failed_limit"] = failedLimit / std::max<int64_t>(state.iterations(), 1);
}

}  // namespace

BENCHMARK(BM_SectionEquilibrium)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_SectionResultants)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

BENCHMARK_MAIN();
