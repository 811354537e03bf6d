// Benchmark of the skyline equation solver against LAPACK's banded Cholesky
// (dpbtrf/dpbtrs) on the same matrix.
//
// The matrices are generated stiffness matrices of shells of revolution: three
// degrees of freedom per node (radial, axial, rotation), element couplings of
// 6x6 blocks (a bar and a beam in the meridian plane, rotated into the global
// directions, plus the hoop stiffness on the radial degree of freedom), all
// full-ring values (times 2*pi*r), so the entries are of order 1e8 to 1e10.
// The first node is fixed: its three columns are cleared for the skyline
// (skipped by the factorisation) and carry a unit diagonal in the band copy.
//
//   Meridian: one long cylinder, numbered along the meridian: a narrow band.
//   Branched: a cylinder with a ring plate branching off near its end; the
//             plate is numbered after the cylinder, so the first plate node
//             couples back to the branch node: a few long columns, and the
//             band for LAPACK is as wide as the longest column.
//   WideBand: for information only, a uniformly wide profile (every node
//             coupled to its next 20), the shape that favours LAPACK.
//
// Each iteration times one factorisation plus solution with each solver
// (SKYSOL mode 1 / dpbtrf + dpbtrs) and one further solution with the stored
// factors (SKYSOL mode -2 / dpbtrs). Counters: the times in ms, the ratios
// skyline / LAPACK (ratio: factorisation plus solution, solve_ratio: solution
// only), the largest difference of the two solutions relative to the largest
// displacement, and the residual of each solution relative to the largest load. LAPACK runs single-threaded, like the skyline solver.
#include "analysis/h3659.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" {
void dpbtrf_(const char *uplo, const int *n, const int *kd, double *ab, const int *ldab, int *info,
             size_t uplo_len);
void dpbtrs_(const char *uplo, const int *n, const int *kd, const int *nrhs, const double *ab,
             const int *ldab, double *b, const int *ldb, int *info, size_t uplo_len);
// OpenBLAS only; absent with the reference BLAS.
void openblas_set_num_threads(int n) __attribute__((weak));
}

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Node {
    double r, z;
};

// A generated shell model: nodes and element node pairs (1-based).
struct Model {
    std::vector<Node> nodes;
    std::vector<std::pair<int32_t, int32_t>> elements;
};

// The skyline matrix of a model, its band copy and a load vector.
struct Problem {
    int32_t neq = 0, nwk = 0, mk = 0, kd = 0;
    std::vector<int32_t> maxa;
    std::vector<double> k;     // skyline, support conditions imposed
    std::vector<double> band;  // upper band storage, ldab = kd + 1
    std::vector<double> f;
};

// 6x6 element stiffness in global directions (r, z, rotation per node), full ring.
void elementStiffness(const Node &a, const Node &b, double ke[6][6])
{
    const double E = 3.0e7, t = 0.3;          // kN/m2, m
    const double EA = E * t, EI = E * t * t * t / 12.0;
    const double dr = b.r - a.r, dz = b.z - a.z;
    const double L = std::sqrt(dr * dr + dz * dz);
    const double c = dr / L, s = dz / L;
    const double ring = 2.0 * kPi * 0.5 * (a.r + b.r);
    double kl[6][6] = {};
    // local (u along the element, w across it, rotation)
    const double ka = EA / L;
    kl[0][0] = kl[3][3] = ka;
    kl[0][3] = kl[3][0] = -ka;
    const double b1 = 12.0 * EI / (L * L * L), b2 = 6.0 * EI / (L * L), b3 = 4.0 * EI / L, b4 = 2.0 * EI / L;
    const int w1 = 1, t1 = 2, w2 = 4, t2 = 5;
    kl[w1][w1] = kl[w2][w2] = b1;
    kl[w1][w2] = kl[w2][w1] = -b1;
    kl[w1][t1] = kl[t1][w1] = kl[w1][t2] = kl[t2][w1] = b2;
    kl[w2][t1] = kl[t1][w2] = kl[w2][t2] = kl[t2][w2] = -b2;
    kl[t1][t1] = kl[t2][t2] = b3;
    kl[t1][t2] = kl[t2][t1] = b4;
    // T: local = T * global, per node [c s 0; -s c 0; 0 0 1]
    double T[6][6] = {};
    for (int n = 0; n < 2; ++n) {
        const int o = 3 * n;
        T[o][o] = c;
        T[o][o + 1] = s;
        T[o + 1][o] = -s;
        T[o + 1][o + 1] = c;
        T[o + 2][o + 2] = 1.0;
    }
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j) {
            double sum = 0.0;
            for (int p = 0; p < 6; ++p)
                for (int q = 0; q < 6; ++q) sum += T[p][i] * kl[p][q] * T[q][j];
            ke[i][j] = ring * sum;
        }
    // Hoop stiffness of the two half-elements on the radial displacement.
    ke[0][0] += E * t / (a.r * a.r) * 0.5 * L * 2.0 * kPi * a.r;
    ke[3][3] += E * t / (b.r * b.r) * 0.5 * L * 2.0 * kPi * b.r;
}

Problem build(const Model &m)
{
    Problem p;
    const int32_t nn = static_cast<int32_t>(m.nodes.size());
    p.neq = 3 * nn;
    std::vector<int32_t> mht(p.neq, 0);
    auto lmOf = [](int32_t a, int32_t b, int32_t lm[6]) {
        for (int d = 0; d < 3; ++d) {
            lm[d] = 3 * (a - 1) + d + 1;
            lm[3 + d] = 3 * (b - 1) + d + 1;
        }
    };
    const int32_t six = 6;
    for (auto [a, b] : m.elements) {
        int32_t lm[6];
        lmOf(a, b, lm);
        COLHT(mht.data(), six, lm);
    }
    p.maxa.assign(p.neq + 1, 0);
    SKYADR(p.maxa.data(), mht.data(), p.neq, p.mk, p.nwk);
    p.k.assign(p.nwk, 0.0);
    for (auto [a, b] : m.elements) {
        int32_t lm[6];
        lmOf(a, b, lm);
        double ke[6][6];
        elementStiffness(m.nodes[a - 1], m.nodes[b - 1], ke);
        for (int i = 0; i < 6; ++i)
            for (int j = 0; j < 6; ++j)
                if (lm[i] >= lm[j]) p.k[p.maxa[lm[i] - 1] + (lm[i] - lm[j]) - 1] += ke[j][i];
    }
    // Fix node 1: clear its columns and rows.
    for (int32_t j = 1; j <= 3; ++j) {
        for (int32_t q = p.maxa[j - 1]; q < p.maxa[j]; ++q) p.k[q - 1] = 0.0;
        for (int32_t c = j + 1; c <= p.neq; ++c)
            if (p.maxa[c - 1] + (c - j) < p.maxa[c]) p.k[p.maxa[c - 1] + (c - j) - 1] = 0.0;
    }
    // Band copy: kd = the longest column; a cleared column gets a unit diagonal.
    p.kd = 0;
    for (int32_t j = 1; j <= p.neq; ++j) p.kd = std::max(p.kd, p.maxa[j] - p.maxa[j - 1] - 1);
    const int64_t ld = p.kd + 1;
    p.band.assign(static_cast<size_t>(ld * p.neq), 0.0);
    for (int32_t j = 1; j <= p.neq; ++j) {
        const int32_t h = p.maxa[j] - p.maxa[j - 1] - 1;
        for (int32_t q = 0; q <= h; ++q) p.band[(j - 1) * ld + (p.kd - q)] = p.k[p.maxa[j - 1] - 1 + q];
        if (p.band[(j - 1) * ld + p.kd] == 0.0) p.band[(j - 1) * ld + p.kd] = 1.0;
    }
    // Loads: a radial ring load at every 10th node and an axial load at the last.
    p.f.assign(p.neq, 0.0);
    for (int32_t n = 2; n <= nn; n += 10) p.f[3 * (n - 1)] = 100.0 * 2.0 * kPi * m.nodes[n - 1].r;
    p.f[3 * (nn - 1) + 1] = -50.0 * 2.0 * kPi * m.nodes[nn - 1].r;
    return p;
}

// Cylinder of radius 10 m along z, `nodes` nodes 0.1 m apart.
Model meridian(int32_t nodes)
{
    Model m;
    for (int32_t i = 0; i < nodes; ++i) m.nodes.push_back({10.0, 0.1 * i});
    for (int32_t i = 1; i < nodes; ++i) m.elements.push_back({i, i + 1});
    return m;
}

// Cylinder of `cyl` nodes with a ring plate of `plate` nodes branching off
// radially at cylinder node `cyl - offset`; the plate is numbered after the cylinder.
Model branched(int32_t cyl, int32_t plate, int32_t offset)
{
    Model m = meridian(cyl);
    const int32_t at = cyl - offset;
    const Node base = m.nodes[at - 1];
    for (int32_t i = 1; i <= plate; ++i) m.nodes.push_back({base.r + 0.1 * i, base.z});
    m.elements.push_back({at, cyl + 1});
    for (int32_t i = 1; i < plate; ++i) m.elements.push_back({cyl + i, cyl + i + 1});
    return m;
}

// Informative limit case: the cylinder with every node coupled to its next
// `reach` nodes, a uniformly wide profile without short columns.
Model wideBand(int32_t nodes, int32_t reach)
{
    Model m = meridian(nodes);
    m.elements.clear();
    for (int32_t i = 1; i < nodes; ++i)
        for (int32_t j = i + 1; j <= std::min(nodes, i + reach); ++j) m.elements.push_back({i, j});
    return m;
}

double seconds(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b)
{
    return std::chrono::duration<double>(b - a).count();
}

// Largest |K*x - f| at the free equations relative to the largest |f|.
double residual(const Problem &p, const std::vector<double> &x)
{
    std::vector<double> y(p.neq, 0.0);
    SKYMV(p.k.data(), x.data(), y.data(), p.maxa.data(), p.neq, p.nwk);
    double r = 0, fmax = 0;
    for (int32_t i = 3; i < p.neq; ++i) {
        r = std::max(r, std::fabs(y[i] - p.f[i]));
        fmax = std::max(fmax, std::fabs(p.f[i]));
    }
    return r / fmax;
}

void runComparison(benchmark::State &state, const Problem &p)
{
    if (openblas_set_num_threads) openblas_set_num_threads(1);
    std::vector<double> k(p.k.size()), v(p.neq), band(p.band.size()), b(p.neq);
    const int n = p.neq, kd = p.kd, ldab = p.kd + 1, nrhs = 1;
    double tSky = 0, tLap = 0, tSkySolve = 0, tLapSolve = 0, diff = 0, resSky = -1, resLap = -1;
    for (auto _ : state) {
        k = p.k;
        v = p.f;
        band = p.band;
        b = p.f;
        int32_t err = 0;
        const int32_t first = 1, later = -2;

        auto t0 = std::chrono::steady_clock::now();
        SKYSOL(k.data(), p.maxa.data(), v.data(), p.neq, first, err);
        auto t1 = std::chrono::steady_clock::now();
        int info = 0;
        dpbtrf_("U", &n, &kd, band.data(), &ldab, &info, 1);
        if (info == 0) dpbtrs_("U", &n, &kd, &nrhs, band.data(), &ldab, b.data(), &n, &info, 1);
        auto t2 = std::chrono::steady_clock::now();
        if (err != 0 || info != 0) {
            state.SkipWithError("factorisation failed");
            break;
        }
        tSky += seconds(t0, t1);
        tLap += seconds(t1, t2);

        double vmax = 0, dmax = 0;
        for (int32_t i = 0; i < p.neq; ++i) {
            vmax = std::max(vmax, std::fabs(v[i]));
            dmax = std::max(dmax, std::fabs(v[i] - b[i]));
        }
        diff = std::max(diff, dmax / vmax);
        if (resSky < 0) {
            resSky = residual(p, v);
            resLap = residual(p, b);
        }

        // A further load case with the stored factors.
        v = p.f;
        b = p.f;
        auto t3 = std::chrono::steady_clock::now();
        SKYSOL(k.data(), p.maxa.data(), v.data(), p.neq, later, err);
        auto t4 = std::chrono::steady_clock::now();
        dpbtrs_("U", &n, &kd, &nrhs, band.data(), &ldab, b.data(), &n, &info, 1);
        auto t5 = std::chrono::steady_clock::now();
        tSkySolve += seconds(t3, t4);
        tLapSolve += seconds(t4, t5);
        state.SetIterationTime(seconds(t0, t1));
        benchmark::DoNotOptimize(v.data());
        benchmark::DoNotOptimize(b.data());
    }
    const double it = static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    state.counters["neq"] = p.neq;
    state.counters["nwk"] = p.nwk;
    state.counters["kd"] = p.kd;
    state.counters["skyline_ms"] = 1e3 * tSky / it;
    state.counters["lapack_ms"] = 1e3 * tLap / it;
    state.counters["ratio"] = tLap > 0 ? tSky / tLap : 0.0;
    state.counters["solve_ratio"] = tLapSolve > 0 ? tSkySolve / tLapSolve : 0.0;
    state.counters["rel_diff"] = diff;
    state.counters["res_skyline"] = resSky;
    state.counters["res_lapack"] = resLap;
}

void BM_Meridian(benchmark::State &state)
{
    static const Problem p = build(meridian(static_cast<int32_t>(state.range(0))));
    runComparison(state, p);
}

void BM_Branched(benchmark::State &state)
{
    static const Problem p = build(branched(9700, 300, static_cast<int32_t>(state.range(0))));
    runComparison(state, p);
}

void BM_WideBand(benchmark::State &state)
{
    static const Problem p = build(wideBand(4000, static_cast<int32_t>(state.range(0))));
    runComparison(state, p);
}

}  // namespace

// 12,000 nodes: 36,000 equations.
BENCHMARK(BM_Meridian)->Arg(12000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
// 10,000 nodes (30,000 equations): a cylinder of 9,700 nodes and a ring plate of
// 300 nodes (30 m) leaving it 100 nodes before its end.
BENCHMARK(BM_Branched)->Arg(100)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
// Not one of the system's shapes: a uniform band of 3*20+2 columns over 12,000
// equations, where LAPACK's blocked factorisation has the advantage.
BENCHMARK(BM_WideBand)->Arg(20)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

BENCHMARK_MAIN();
