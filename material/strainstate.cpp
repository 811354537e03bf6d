// Strain state under given forces: Powell's hybrid method with forward
// differences on the strip resultants, restarted from better start values
// when it stalls, the bracketing search when it fails, and the check of the
// state found against the ultimate strains.
#include "material/strainstate.h"

#include <cmath>

#include "base/numtools.h"
#include "material/failstate.h"
#include "material/solvedstates.h"
#include "material/stripforce.h"

namespace {

const double kTol = 0.0025;          // residual of a converged state (kN, kNm)
const long kSearchLimit = 100000;    // evaluations of the bracketing search
const long kPassLimit = 49999;       // evaluations after which the scans give way to the correction

double limit_strain(const SectionContext& c, int lawFlag)
{
    if (lawFlag) return c.commonLayerLaw.epsU;
    return std::fmax(c.upperLayerLaw.epsU, c.lowerLayerLaw.epsU);
}

// True when (top, bottom) exceeds the ultimate strains by more than 0.1 %.
bool beyond_ultimate(const SectionContext& c, const double* depths, int count, double top, double bottom)
{
    const ConcreteLaw& law = c.concreteLaw;
    double h = c.height, c2 = law.epsC2, cu = law.epsCu;
    double d;
    bool exceeds;
    if (bottom > top) {
        d = count > 0 ? depths[Index_Of_Extreme(count, depths, 1)] : c.layerDepthLower;
        double zC = Pivot_Depth(&c, true);
        double limit = bottom > c2 ? 1.001 * cu : 1.001 * Strain_On_Line(h, bottom, zC, c2, 0.0);
        exceeds = limit > top;
    } else {
        d = count > 0 ? depths[Index_Of_Extreme(count, depths, 0)] : c.layerDepthUpper;
        double zC = Pivot_Depth(&c, false);
        double limit = top > c2 ? 1.001 * cu : 1.001 * Strain_On_Line(0.0, top, zC, c2, h);
        exceeds = limit > bottom;
    }
    double steel = Strain_On_Line(0.0, top, h, bottom, d);
    return exceeds || steel > 1.001 * c.upperLayerLaw.epsU;
}

// ---- The bracketing search ----

struct Search : StripLoadCase {
    bool layers;       // the layer areas do not sum to 0
    bool firstOnly;    // a scan stops at its first sign change
    long evaluations;
    double top, bottom;  // last evaluated state
    double n, m;         // its resultants
    double dN, dM;       // and residuals
    const StripResultants* prepared;  // the section and layers, prepared once
};

// False once the evaluation limit is used up.
bool evaluate_edges(Search& s, double top, double bottom)
{
    if (s.evaluations >= kSearchLimit) return false;
    ++s.evaluations;
    s.top = top;
    s.bottom = bottom;
    Strip_Resultants(*s.prepared, top, bottom, &s.n, &s.m);
    s.dN = s.n - s.N;
    s.dM = s.m - s.M;
    return true;
}

// The state (c, b): epsTop = c + b, epsBottom = c - b.
bool evaluate(Search& s, double c, double b) { return evaluate_edges(s, c + b, c - b); }

bool both_within(const Search& s) { return std::fabs(s.dN) < kTol && std::fabs(s.dM) < kTol; }

// Scan of c (axial, b fixed) or of b (moment, c fixed) from `from` to `to`
// for a sign change of the residual, repeated on the bracket until the
// residual at the scan's last point is small against the other one.  0
// accepted (value = the last point), 1 evaluation limit, 2 no sign change.
int scan(Search& s, bool axial, double fixed, double from, double to, double& value)
{
    auto eval = [&](double v) { return axial ? evaluate(s, v, fixed) : evaluate(s, fixed, v); };
    auto residual = [&]() { return axial ? s.dN : s.dM; };
    auto other = [&]() { return axial ? s.dM : s.dN; };
    for (;;) {
        if (!eval(from)) return 1;
        double prevV = from, prevR = residual(), last = from;
        double lo = 0.0, hi = 0.0;
        bool found = false;
        // Steps of 1/k of the interval, k = 10.  Without layers, where
        // nothing carries (both resultants 0), the grid becomes ten times
        // finer and the scan goes on with the next step count on it (so it
        // steps back towards the lower end and looks closer at the way
        // there); k beyond the evaluation limit would only underflow the steps.
        long long k = 10, j = 0;
        while (j < k) {
            ++j;
            double v = from + static_cast<double>(j) * (to - from) / static_cast<double>(k);
            if (!eval(v)) return 1;
            last = v;
            double r = residual();
            if ((prevR < 0.0) != (r < 0.0)) {
                found = true;
                lo = prevV;
                hi = v;
                if (s.firstOnly) break;
            } else if (!s.layers && Round_Decimals(s.n, 5) == 0.0 && Round_Decimals(s.m, 5) == 0.0 &&
                       k < 10 * kSearchLimit) {
                k *= 10;
            }
            prevV = v;
            prevR = r;
        }
        if (!found) return 2;
        value = last;
        if (std::fabs(residual()) < std::fmax(0.005 * std::fabs(other()), kTol)) return 0;
        from = lo;
        to = hi;
    }
}

// Alternating corrections of N (a shift of both edges) and of M (a rotation
// about zRef) from the last evaluated state.  False at the evaluation limit.
bool correct_locally(Search& s)
{
    const SectionContext& c = *s.ctx;
    double h = c.height;
    double upRatio = h != 0.0 ? c.zRef / h : 0.5;
    double downRatio = h != 0.0 ? (h - c.zRef) / h : 0.5;
    while (std::fabs(s.dN) > kTol || std::fabs(s.dM) > kTol) {
        if (std::fabs(s.dN) > kTol) {
            double step = std::fmin(4e-5 * std::fabs(s.dN), 0.0015);
            while (std::fabs(s.dN) > kTol) {
                double old = s.dN;
                double shift = old > 0.0 ? -step : step;
                if (!evaluate_edges(s, s.top + shift, s.bottom + shift)) return false;
                if ((old < 0.0) != (s.dN < 0.0)) step *= std::fabs(s.dN) / (std::fabs(old) + std::fabs(s.dN));
            }
        }
        if (std::fabs(s.dM) > kTol) {
            double step = std::fmin(4e-5 * std::fabs(s.dM), 0.0015);
            while (std::fabs(s.dM) > kTol) {
                double old = s.dM;
                double sign = old > 0.0 ? 1.0 : -1.0;
                if (!evaluate_edges(s, s.top + sign * upRatio * step, s.bottom - sign * downRatio * step))
                    return false;
                if ((old < 0.0) != (s.dM < 0.0)) step *= std::fabs(s.dM) / (std::fabs(old) + std::fabs(s.dM));
            }
        }
    }
    return true;
}

// Limit strains of a converged state, compared to 8 decimals.
bool within_limits(const SectionContext& c, int lawFlag, double top, double bottom)
{
    const ConcreteLaw& law = c.concreteLaw;
    double h = c.height;
    double suUpper = lawFlag ? c.commonLayerLaw.epsU : c.upperLayerLaw.epsU;
    double suLower = lawFlag ? c.commonLayerLaw.epsU : c.lowerLayerLaw.epsU;
    double e1 = Strain_On_Line(0.0, top, h, bottom, c.layerDepthUpper);
    double e2 = Strain_On_Line(0.0, top, h, bottom, c.layerDepthLower);
    double compressed = std::fmin(top, bottom);
    double zC = Pivot_Depth(&c, bottom > top);
    double atC = Strain_On_Line(0.0, top, h, bottom, zC);
    return Round_Decimals(e1 - suUpper, 8) <= 0.0 && Round_Decimals(e2 - suLower, 8) <= 0.0 &&
           Round_Decimals(compressed - law.epsCu, 8) >= 0.0 && Round_Decimals(atC - law.epsC2, 8) >= 0.0;
}

// Steps 2 to 8 of the search: 0, 1, 2 or 3 with the last evaluated state.
int search_state(Search& s)
{
    const SectionContext& c = *s.ctx;
    double h = c.height, cu = c.concreteLaw.epsCu;
    double lim = limit_strain(c, s.lawFlag);
    double dmax = std::fmax(h - c.layerDepthUpper, h - c.layerDepthLower);
    double cLo = 10.0 * cu, cHi;
    if (dmax != 0.0) cHi = 10.0 * (cu + (lim - cu) * h / dmax);
    else if (lim == cu) cHi = cLo;
    else cHi = h >= 0.0 ? 1e101 : -1e101;
    double b = 0.0, cMid = 0.0;
    int passes = 0;
    for (;;) {
        int st = scan(s, true, b, cLo + b, cHi - b, cMid);
        if (st != 0) return st;
        if (both_within(s)) break;
        double r = std::fmin(cMid - cLo, cHi - cMid);
        double from = s.M < 0.0 ? r : -r;
        st = scan(s, false, cMid, from, -from, b);
        if (st != 0) return st;
        if (both_within(s)) break;
        if (s.layers ? ++passes == 2 : s.evaluations > kPassLimit) {
            if (!correct_locally(s)) return 1;
            break;
        }
    }
    return within_limits(c, s.lawFlag, s.top, s.bottom) ? 0 : 3;
}

}  // namespace

void Get_Dehnungszustand_Start(const SectionContext* ctx, double N, double M, int lawFlag, double* m, double* a)
{
    double m0 = 0.0, a0 = 0.0;
    if (ctx) {
        double cu = ctx->concreteLaw.epsCu;
        if (N > 0.0 && M == 0.0) {
            m0 = 0.01 * limit_strain(*ctx, lawFlag);
        } else {
            m0 = 0.01 * cu;
            a0 = M > 0.0 ? -0.02 * cu : (M < 0.0 ? 0.02 * cu : 0.0);
        }
    }
    if (m) *m = m0;
    if (a) *a = a0;
}

namespace {

// The failure state on the ray of (N, M) (Iterate_Dehnungszustand), asked
// for at most once per strain-state call.
struct Ray {
    bool known = false;
    int status = 1;
    double lambda = 0.0, top = 0.0, bottom = 0.0;
};

const Ray& failure_state(Ray& r, const StripLoadCase& lc)
{
    if (!r.known) {
        r.status = Iterate_Dehnungszustand(lc.ctx, lc.areas, lc.depths, lc.count, lc.N, lc.M, lc.lawFlag, &r.lambda,
                                           &r.top, &r.bottom);
        r.known = true;
    }
    return r;
}

// The forces certainly lie beyond the capacity: the failure state on their
// ray is reached at a factor of at most 0.995, and the forces lie more than
// four times the search tolerance beyond it.
bool beyond_capacity(const Ray& r, double N, double M)
{
    return r.status < 1 && r.lambda > 0.0 && r.lambda <= 0.995 &&
           (1.0 - r.lambda) * std::fmax(std::fabs(N), std::fabs(M)) > 4.0 * kTol;
}

// The search with the factor of the failure state it fell back to (0 when
// it converged; the failure state's status in *rayStatus).  ray, when given,
// holds the failure state or takes it.
int search_with_factor(const SectionContext* ctx, const double* areas, const double* depths, int count, double N,
                       double M, int flags, double* epsTop, double* epsBottom, double* lambda, int* rayStatus,
                       Ray* ray = nullptr)
{
    if (!areas || !depths || count < 0) count = 0;
    int lawFlag = flags & ~STRAIN_SEARCH_ALL_BRACKETS;
    double top = 0.0, bottom = 0.0, l = 0.0;
    int status = 1, rs = 1;
    if (ctx) {
        Search s{};
        static_cast<StripLoadCase&>(s) = StripLoadCase{ctx, areas, depths, count, lawFlag, N, M};
        StripResultants prepared;
        Prepare_Strip_Resultants(&prepared, ctx, areas, depths, count, lawFlag);
        s.prepared = &prepared;
        double sum = 0.0;
        for (int i = 0; i < count; ++i) sum += areas[i];
        s.layers = Round_Decimals(std::fabs(sum), 7) != 0.0;
        s.firstOnly = !((flags & STRAIN_SEARCH_ALL_BRACKETS) && s.layers);
        status = search_state(s);
        top = s.top;
        bottom = s.bottom;
        if (status != 0) {
            Ray own;
            const Ray& r = failure_state(ray ? *ray : own, s);
            rs = r.status;
            l = r.lambda;
            top = r.top;
            bottom = r.bottom;
            if (rs < 1 && l > 0.995 && l < 1.005) status = -1;
        }
    }
    if (epsTop) *epsTop = Round_Decimals(top, 10);
    if (epsBottom) *epsBottom = Round_Decimals(bottom, 10);
    if (lambda) *lambda = l;
    if (rayStatus) *rayStatus = rs;
    return status;
}

}  // namespace

int Search_Dehnungszustand(const SectionContext* ctx, const double* areas, const double* depths, int count,
                           double N, double M, int flags, double* epsTop, double* epsBottom)
{
    return search_with_factor(ctx, areas, depths, count, N, M, flags, epsTop, epsBottom, nullptr, nullptr);
}

int Calc_Dehnungszustand_Loeser(StrainSolver solver, const SectionContext* ctx, const double* areas,
                                const double* depths, int count, double N, double M, int lawFlag,
                                double* epsTop, double* epsBottom)
{
    double top = 0.0, bottom = 0.0;
    if (!ctx || !solver) {
        if (epsTop) *epsTop = 0.0;
        if (epsBottom) *epsBottom = 0.0;
        return 1;
    }
    if (!areas || !depths || count < 0) count = 0;
    double m, a;
    Get_Dehnungszustand_Start(ctx, N, M, lawFlag, &m, &a);
    // The section and layers stay the same for every evaluation of the solve.
    StripResultants prepared;
    Prepare_Strip_Resultants(&prepared, ctx, areas, depths, count, lawFlag);
    StrainResidualProblem p{ctx, areas, depths, count, lawFlag, N, M, 6.25e-6, 0, {0.0, 0.0}, &prepared};
    const StripLoadCase lc{ctx, areas, depths, count, lawFlag, N, M};
    Ray ray;
    double scale = 1.0;
    bool fallback = true;
    for (int restart = 0;; ++restart) {
        double x[2] = {m, a}, f[2];
        p.stopped = 0;
        int info = solver(Dehnung_Residuum, &p, 2, x, f, 2.5e-6, 1000, scale * 0.0001, nullptr);
        if (info < 0) {  // the residual met its tolerance at the point it kept
            double xm = p.stopped ? p.stopX[0] : x[0], xa = p.stopped ? p.stopX[1] : x[1];
            top = xm - xa;
            bottom = xm + xa;
            fallback = false;
            break;
        }
        if (info != 4 && info != 5) break;
        if (restart == 0) {  // rescale the start linearly to the target
            double n1, m1;
            Strip_Resultants(prepared, m - a, m + a, &n1, &m1);
            if (n1 != 0.0) m = m * N / n1;
            else if (m != 0.0) m = N >= 0.0 ? 1e100 : -1e100;
            if (m1 != 0.0) a = a * M / m1;
            else if (a != 0.0) a = M >= 0.0 ? 1e100 : -1e100;
        } else if (restart == 1) {  // the failure state scaled down to the forces
            const Ray& r = failure_state(ray, lc);
            if (!(r.lambda > 0.0)) break;
            m = (r.top + r.bottom) / (2.0 * r.lambda);
            a = (r.bottom - r.top) / r.lambda;
        } else if (restart <= 4) {  // coarser difference steps
            scale = restart == 2 ? 10.0 : (restart == 3 ? 100.0 : 1000.0);
        } else {
            break;
        }
    }
    int status = 0;
    if (fallback) {
        // A failed search whose failure state on the ray of (N, M) lies short
        // of the forces says that the section cannot carry them.  Where that
        // is certain before the search, the search (up to 100,000
        // evaluations, all in vain) is left out: its answer would be that
        // failure state.
        const Ray& r = failure_state(ray, lc);
        if (beyond_capacity(r, N, M)) {
            top = Round_Decimals(r.top, 10);
            bottom = Round_Decimals(r.bottom, 10);
            status = 2;
        } else {
            double lambda = 0.0;
            int rs = 1;
            if (search_with_factor(ctx, areas, depths, count, N, M, lawFlag, &top, &bottom, &lambda, &rs, &ray) > 0)
                status = rs < 1 && lambda > 0.0 && lambda <= 0.995 ? 2 : 1;
        }
    }
    if (beyond_ultimate(*ctx, depths, count, top, bottom)) status = 2;
    if (epsTop) *epsTop = top;
    if (epsBottom) *epsBottom = bottom;
    return status;
}

int Calc_Dehnungszustand(const SectionContext* ctx, const double* areas, const double* depths, int count,
                         double N, double M, int lawFlag, double* epsTop, double* epsBottom)
{
    int layers = Solved_Layer_Count(areas, depths, count);
    if (!ctx || layers < 0)
        return Calc_Dehnungszustand_Loeser(Powell_Solve_Differences, ctx, areas, depths, count, N, M, lawFlag,
                                           epsTop, epsBottom);
    SolvedStates& kept = Solved_Strain_States();
    uint64_t context;
    double top, bottom;
    int status;
    if (const SolvedState* e = Find_Solved_State(kept, ctx, areas, depths, layers, N, M, lawFlag, &context)) {
        status = e->status;
        top = e->values[0];
        bottom = e->values[1];
    } else {
        status = Calc_Dehnungszustand_Loeser(Powell_Solve_Differences, ctx, areas, depths, layers, N, M, lawFlag,
                                             &top, &bottom);
        Keep_Solved_State(kept, context, areas, depths, layers, N, M, lawFlag, status, top, bottom, 0.0);
    }
    if (epsTop) *epsTop = top;
    if (epsBottom) *epsBottom = bottom;
    return status;
}
