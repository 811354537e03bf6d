// Failure state on the ray through (N, M): a walk along the ultimate limit
// boundary watching the angle between resultant and load (both forces
// non-zero), or a walk through the strain domains until the other resultant
// vanishes (one force zero).
#include "material/failstate.h"

#include <cmath>

#include "base/numtools.h"
#include "material/solve1d.h"
#include "material/solvedstates.h"
#include "material/stripforce.h"

namespace {

const double kSmall = 0.00001;
const int kCandidates = 5;

// Which edge is compressed and where the tension steel lies.
struct Side {
    int side;         // 1: bottom in tension, top compressed; 0: the reverse
    double zc, zt;    // compressed and tensioned edge
    double dt, dc;    // tension steel and the other layer
    double suT, suC;  // limit strains of their laws
    double eyd;       // yield strain of the tension steel law
    double zC;        // depth of the pivot C (strain epsC2 in every ultimate state)
};

Side side_geometry(const SectionContext& c, int side, int lawFlag)
{
    const SteelLaw& upper = lawFlag ? c.commonLayerLaw : c.upperLayerLaw;
    const SteelLaw& lower = lawFlag ? c.commonLayerLaw : c.lowerLayerLaw;
    double h = c.height;
    Side s;
    s.side = side;
    const SteelLaw& tension = side == 1 ? lower : upper;
    const SteelLaw& other = side == 1 ? upper : lower;
    s.zc = side == 1 ? 0.0 : h;
    s.zt = side == 1 ? h : 0.0;
    s.dt = side == 1 ? c.layerDepthLower : c.layerDepthUpper;
    s.dc = side == 1 ? c.layerDepthUpper : c.layerDepthLower;
    s.suT = tension.epsU;
    s.suC = other.epsU;
    s.eyd = tension.es != 0.0 ? tension.fy / tension.es : 0.0;
    s.zC = Pivot_Depth(&c, side == 1);
    return s;
}

// Top and bottom strain of a pair (compressed edge, tensioned edge).
void to_edges(int side, double ec, double et, double& top, double& bottom)
{
    top = side == 1 ? ec : et;
    bottom = side == 1 ? et : ec;
}

// ---- The walk along the boundary (both forces non-zero) ----

struct Candidate {
    double t;       // step that led past the sign change
    double lf;      // load factor
    double bottom, top;
    double angle;
};

struct AngleSearch : StripLoadCase {
    Candidate table[kCandidates];
    int used;
    bool first;
    double prevAngle, prevTop, prevBottom, prevLf;
};

// Entries and the new one ordered by their absolute angle (within 1e-5
// equal, the earlier first); the first five stay.
void record(AngleSearch& s, const Candidate& c)
{
    Candidate all[kCandidates + 1];
    for (int i = 0; i < kCandidates; ++i) all[i] = s.table[i];
    all[kCandidates] = c;
    for (int i = 1; i <= kCandidates; ++i)
        for (int j = i; j > 0 && std::fabs(all[j].angle) < std::fabs(all[j - 1].angle) - 0.00001; --j) {
            Candidate tmp = all[j];
            all[j] = all[j - 1];
            all[j - 1] = tmp;
        }
    for (int i = 0; i < kCandidates; ++i) s.table[i] = all[i];
    if (s.used < kCandidates) ++s.used;
}

void angle_of(const AngleSearch& s, double top, double bottom, double& angle, double& lf)
{
    double nc, mc;
    Calc_Schnittgroessen_Dehnung(s.ctx, s.areas, s.depths, s.count, top, bottom, s.lawFlag, &nc, &mc);
    angle = std::atan2(s.N * mc - s.M * nc, s.N * nc + s.M * mc);
    lf = (s.N * nc + s.M * mc) / (s.N * s.N + s.M * s.M);
}

// One evaluation of the walk: records a candidate where the angle changes
// its sign between two evaluations that both point along the load.  False
// for an invalid evaluation (stepped over).
bool evaluate(AngleSearch& s, double top, double bottom, double t, double* angleOut)
{
    double angle, lf;
    angle_of(s, top, bottom, angle, lf);
    if (std::isnan(angle) || std::fabs(angle) > 5e99) return false;
    if (!s.first) {
        bool change = false;
        if (s.prevAngle < 0.0 && angle >= 0.0) change = !(angle == 0.0 && lf == 0.0);
        else if (s.prevAngle >= 0.0 && angle < 0.0) change = !(s.prevAngle == 0.0 && s.prevLf == 0.0);
        if (change && s.prevLf >= 0.0 && lf >= 0.0)
            record(s, Candidate{t, s.prevLf, s.prevBottom, s.prevTop, s.prevAngle});
    }
    s.first = false;
    s.prevAngle = angle;
    s.prevTop = top;
    s.prevBottom = bottom;
    s.prevLf = lf;
    if (angleOut) *angleOut = angle;
    return true;
}

// Geometry of a side for the boundary walk: with given layers the tension
// steel is the deepest of them (top compressed) or the shallowest.
Side walk_geometry(const AngleSearch& s, int side)
{
    Side g = side_geometry(*s.ctx, side, s.lawFlag);
    if (s.count > 0) g.dt = s.depths[Index_Of_Extreme(s.count, s.depths, side == 1 ? 1 : 0)];
    return g;
}

// Start of a walk without given layers: the plane turns about the tension
// steel at its limit from a small shortening of the compressed edge until the
// angle settles.  False when it does not settle within 1001 evaluations.
bool approach_start(AngleSearch& s, const Side& g, double t, double& ec, double& et)
{
    const int limit = 1002;
    double inc = (t < 0.0 ? -1.0 : 1.0) * std::fmax(std::fabs(t) * 0.01, 1e-7);
    ec = inc;
    double prev = 1e100;
    bool firstValid = true;
    for (int k = 0; k < limit; ++k) {
        et = Strain_On_Line(g.zc, ec, g.dt, g.suT, g.zt);
        double top, bottom, v;
        to_edges(g.side, ec, et, top, bottom);
        if (!evaluate(s, top, bottom, inc, &v)) {
            ec += inc;
            continue;
        }
        if (firstValid) {  // the first valid point is evaluated once more
            firstValid = false;
            prev = v;
            continue;
        }
        double lo = std::fmin(0.95 * prev, 1.05 * prev), hi = std::fmax(0.95 * prev, 1.05 * prev);
        if ((v > lo && v < hi) || v == prev) return k < limit - 1;
        prev = v;
        inc /= 2.0;
        ec -= inc;
    }
    return false;
}

// Each candidate outside the angle tolerance: the root of the angle between
// its pair and the step that passed the sign change.
void refine(AngleSearch& s, double tol)
{
    const ConcreteLaw& law = s.ctx->concreteLaw;
    for (int i = 0; i < s.used; ++i) {
        Candidate& c = s.table[i];
        if (!(c.angle < 1e100) || std::fabs(c.angle) <= tol) continue;
        int side = c.bottom > c.top ? 1 : 0;
        Side g = walk_geometry(s, side);
        BoundaryAngleProblem p;
        p.ctx = s.ctx;
        p.areas = s.areas;
        p.depths = s.depths;
        p.count = s.count;
        p.lawFlag = s.lawFlag;
        p.e1 = side == 1 ? c.top : c.bottom;
        p.e2 = side == 1 ? c.bottom : c.top;
        p.side = side;
        p.z1 = g.zc;
        p.zs = g.dt;
        p.z2 = g.zt;
        p.zC = g.zC;
        p.epsSu = g.suT;
        p.epsC2 = law.epsC2;
        p.epsCu = law.epsCu;
        p.targetN = s.N;
        p.targetM = s.M;
        int status = 0;
        double root = Find_Root(0.0, c.t, Bruchrand_Winkel, 1000, 1e-15, tol, &p, &status);
        bool valid = status > 0;
        if (valid) {
            double e1 = p.e1, e2 = p.e2;
            Schritt_Bruchrand(&e1, &e2, g.zc, g.dt, g.zt, g.zC, g.suT, law.epsC2, law.epsCu, root);
            to_edges(side, e1, e2, c.top, c.bottom);
            angle_of(s, c.top, c.bottom, c.angle, c.lf);
            valid = std::fabs(c.lf) >= kSmall;
        }
        if (!valid) c.angle = 1e100;
    }
}

int walk_boundary(AngleSearch& s, double tol, double minStep, bool layersPresent, double& lambda, double& top,
                  double& bottom)
{
    const SectionContext& c = *s.ctx;
    const ConcreteLaw& law = c.concreteLaw;
    double lim = s.lawFlag ? c.commonLayerLaw.epsU : std::fmin(c.upperLayerLaw.epsU, c.lowerLayerLaw.epsU);
    double t = -(lim - law.epsCu) / 2.0;
    for (Candidate& e : s.table) e = Candidate{0.0, 0.0, 0.0, 0.0, 1e100};
    int side = s.M >= 0.0 ? 1 : 0;
    bool otherTried = false;
    for (;;) {
        Side g = walk_geometry(s, side);
        s.used = 0;
        s.first = true;
        double e1, e2;
        if (s.count > 0) {
            e1 = e2 = g.suT;
        } else if (!approach_start(s, g, t, e1, e2)) {
            return 1;
        }
        double tp, bt;
        to_edges(side, e1, e2, tp, bt);
        evaluate(s, tp, bt, t, nullptr);
        // A walk covers the boundary in at most this many steps; the bound only
        // stops walks that cannot move (tension steel at the compressed edge).
        double span = std::fabs(lim) + std::fabs(law.epsCu) + std::fabs(law.epsC2);
        double maxSteps = 100.0 * span / std::fabs(t) + 1000.0;
        for (double k = 0; k < maxSteps; k += 1.0) {
            int answer = Schritt_Bruchrand(&e1, &e2, g.zc, g.dt, g.zt, g.zC, g.suT, law.epsC2, law.epsCu, t);
            to_edges(side, e1, e2, tp, bt);
            evaluate(s, tp, bt, t, nullptr);
            if (answer != 0) break;
        }
        refine(s, tol);
        int best = -1;
        double bestLf = 1e100;
        for (int i = 0; i < s.used; ++i)
            if (std::fabs(s.table[i].angle) < tol && s.table[i].lf < bestLf) {
                best = i;
                bestLf = s.table[i].lf;
            }
        if (best >= 0) {
            lambda = s.table[best].lf;
            top = s.table[best].top;
            bottom = s.table[best].bottom;
            return 0;
        }
        side = 1 - side;
        if (!layersPresent || otherTried) {
            t *= 0.1;
            otherTried = false;
            if (std::fabs(t) < minStep) return 2;
        } else {
            otherTried = true;
        }
    }
}

// ---- The walk through the strain domains (one force zero) ----

struct DomainWalk : StripLoadCase {
    Side g;
    double ec, et;
    int domain;
    bool pureTension;  // the compressed edge reached the other layer's limit
    bool corner;       // a step crossed between rotation about A and about the edge
};

void resultants(const DomainWalk& w, double& nc, double& mc)
{
    double top, bottom;
    to_edges(w.g.side, w.ec, w.et, top, bottom);
    Calc_Schnittgroessen_Dehnung(w.ctx, w.areas, w.depths, w.count, top, bottom, w.lawFlag, &nc, &mc);
}

double through_a(const Side& g, double ec) { return Strain_On_Line(g.zc, ec, g.dt, g.suT, g.zt); }

// One step up (towards tension, dir +1) or down, then the domain settled.
void domain_step(DomainWalk& w, int dir, double s)
{
    const ConcreteLaw& law = w.ctx->concreteLaw;
    const Side& g = w.g;
    double d = dir * s;
    int from = w.domain;
    if (from <= 2) {
        w.ec += d;
        w.et = through_a(g, w.ec);
    } else {
        w.et += d;
        // In domain 5 the compressed edge follows the pivot C, held within
        // the ultimate strain as on the boundary.
        if (from == 5) w.ec = std::fmax(Strain_On_Line(g.zC, law.epsC2, g.zt, w.et, g.zc), law.epsCu);
    }
    double ec5 = law.epsCu, et5 = w.et;
    if (w.et < 0.0) {
        et5 = std::fmax(w.et, law.epsC2);
        ec5 = std::fmax(Strain_On_Line(g.zt, et5, g.zC, law.epsC2, g.zc), law.epsCu);
    }
    double es = Strain_On_Line(g.zt, w.et, g.zc, w.ec, g.dt);
    if (from >= 3) {
        if (es > g.suT) {
            w.domain = 2;
            w.et = through_a(g, w.ec);
            w.corner = true;
        } else {
            w.domain = es < g.eyd ? 4 : 3;
            if (w.et < 0.0) {
                w.domain = 5;
                w.et = et5;
                w.ec = ec5;
            }
        }
    } else if (w.ec > g.suC) {
        w.domain = 1;
        w.ec = g.suC;
        w.pureTension = true;
    } else if (w.ec < 0.0) {
        if (w.ec < ec5) {
            w.domain = 3;
            w.ec = ec5;
            w.corner = true;
        } else {
            w.domain = 2;
        }
    }
}

// Start plane of a phase.
void domain_start(DomainWalk& w, double N, double M, int phase)
{
    const SectionContext& c = *w.ctx;
    const ConcreteLaw& law = c.concreteLaw;
    const Side& g = w.g;
    double e = N != 0.0 ? M / N + c.zRef : 1e100;
    int last = c.stripCount > 0 ? (c.stripCount < STRIP_MAX ? c.stripCount : STRIP_MAX) - 1 : 0;
    double ratio = N != 0.0 ? std::fabs(M / N) : 1e100;
    bool outside = std::isnan(e) || e < c.zTop[0] || e > c.zBottom[last];
    if (outside || (N > 0.0 && phase == 2 && std::fabs(M) < kSmall)) {
        w.domain = 2;
        w.ec = law.epsCu / 2.0;
        w.et = through_a(g, w.ec);
    } else if (N > 0.0) {
        w.domain = 1;
        w.ec = Strain_On_Line(g.dc, g.suC, g.dt, g.suT, g.zc);
        w.et = Strain_On_Line(g.dc, g.suC, g.dt, g.suT, g.zt);
    } else if (std::fabs(M) < kSmall) {
        w.domain = 5;
        w.ec = w.et = law.epsC2;
    } else if (ratio < 0.001) {
        w.domain = 5;
        if (phase < 2) {
            w.ec = w.et = law.epsC2;
        } else {
            w.et = 0.0;
            w.ec = law.epsCu;
        }
    } else if (phase == 2 || ratio >= 1.0) {
        w.domain = 4;
        w.ec = law.epsCu;
        w.et = Strain_On_Line(g.zc, law.epsCu, g.dt, g.eyd, g.zt);
    } else {
        w.domain = 5;
        w.et = 0.0;
        w.ec = law.epsCu;
    }
}

bool opposite_signs(double a, double b) { return (a < 0.0) != (b < 0.0); }

// Pure bending: walk until the axial resultant vanishes.  True when a phase
// converged with lambda = Mc / M.
bool phase_bending(DomainWalk& w, double N, double M, double base, int limit, double& lambda)
{
    double s = base;
    double nc, mc;
    resultants(w, nc, mc);
    lambda = mc / M;
    double prevDelta = 1e100;
    for (int k = 0; k < limit; ++k) {
        int dir;
        if (k > 0 && std::fabs(nc) >= kSmall) {
            dir = nc <= 0.0 ? 1 : -1;
        } else if (lambda < -kSmall || !w.corner) {
            dir = w.domain <= 2 ? -1 : 1;
        } else {
            dir = N < 0.0 ? 1 : -1;
        }
        domain_step(w, dir, s);
        resultants(w, nc, mc);
        double next = mc / M;
        double delta = lambda - next;
        if (opposite_signs(delta, prevDelta)) s /= 2.0;
        prevDelta = delta;
        lambda = next;
        if (std::fabs(nc) < kSmall && lambda >= -0.0001 && std::fabs(delta) <= 0.0001 && k < limit - 1)
            return std::fabs(lambda) >= kSmall;
    }
    return false;
}

// Pure axial force: walk until the moment resultant vanishes.  True when a
// phase converged with lambda = Nc / N.
bool phase_axial(DomainWalk& w, double N, double base, int limit, double& lambda)
{
    double s = base;
    double nc, mc;
    resultants(w, nc, mc);
    lambda = nc / N;
    double r = std::fabs(mc) < kSmall ? 0.0 : mc;
    double g = std::fabs(mc) < kSmall ? lambda : 1e100;
    const int half = limit / 2;
    struct Saved {
        bool set;
        int domain;
        double r, lambda, g, et, ec;
    } saved = {false, 0, 0.0, 0.0, 0.0, 0.0, 0.0};
    for (int k = 0; k < limit; ++k) {
        int dir;
        if (lambda < -kSmall) {
            dir = nc > 0.0 ? -1 : 1;
        } else if (std::fabs(mc) >= kSmall) {
            dir = !w.pureTension && N >= 0.0 ? 1 : -1;
        } else if (!w.corner) {
            dir = w.domain <= 2 ? -1 : 1;
        } else {
            dir = N < 0.0 ? 1 : -1;
        }
        int domainBefore = w.domain;
        double etBefore = w.et, ecBefore = w.ec, lambdaBefore = lambda, gBefore = g;
        domain_step(w, dir, s);
        resultants(w, nc, mc);
        lambda = nc / N;
        double rNew = std::fabs(mc) < kSmall ? 0.0 : mc;
        double gNew = std::fabs(mc) < kSmall ? lambda : 1e100;
        if ((r < 0.0 && mc > -kSmall) || (r >= 0.0 && mc <= -kSmall)) s = -s / 2.0;
        if (std::fabs(rNew) >= std::fabs(r) && w.domain == domainBefore) {
            if (k < half) {
                if (!saved.set) saved = {true, domainBefore, r, lambdaBefore, gBefore, etBefore, ecBefore};
            } else {
                s = -s;
            }
        }
        r = rNew;
        g = gNew;
        if (k == half && saved.set) {
            w.domain = saved.domain;
            r = saved.r;
            lambda = saved.lambda;
            g = saved.g;
            w.et = saved.et;
            w.ec = saved.ec;
            s = -base;
        }
        if (std::fabs(r) <= 0.0001 && g >= -0.0001 && lambda >= -0.0001 && k < limit - 1)
            return std::fabs(lambda) >= kSmall && std::fabs(g) >= kSmall;
    }
    return false;
}

int walk_domains(const StripLoadCase& lc, double& lambda, double& top, double& bottom)
{
    double N = lc.N, M = lc.M;
    int side = M >= 0.0 ? 1 : 0;
    for (int phase = 0; phase < 4; ++phase) {
        if (phase > 0) side = 1 - side;
        double base = phase == 0 ? 0.0001 : 0.00001;
        int limit = phase == 0 ? 2000 : 20000;
        DomainWalk w{};
        static_cast<StripLoadCase&>(w) = lc;
        w.g = side_geometry(*lc.ctx, side, lc.lawFlag);
        domain_start(w, N, M, phase);
        bool converged = std::fabs(N) < kSmall ? phase_bending(w, N, M, base, limit, lambda)
                                               : phase_axial(w, N, base, limit, lambda);
        if (converged) {
            to_edges(side, w.ec, w.et, top, bottom);
            top = Round_Decimals(top, 10);
            bottom = Round_Decimals(bottom, 10);
            lambda = Round_Decimals(lambda, 5);
            return 0;
        }
    }
    return 1;
}

}  // namespace

int Iterate_Dehnungszustand(const SectionContext* ctx, const double* areas, const double* depths, int count,
                            double N, double M, int lawFlag, double* lambda, double* epsTop, double* epsBottom)
{
    double l = 0.0, top = 0.0, bottom = 0.0;
    int status;
    if (!areas || !depths || count < 0) count = 0;
    int layers = Solved_Layer_Count(areas, depths, count);
    SolvedStates& kept = Solved_Failure_States();
    uint64_t context = 0;
    const SolvedState* e = nullptr;
    if (N > -kSmall && N < kSmall && M > -kSmall && M < kSmall) {
        l = 1e100;
        status = 0;
    } else if (!ctx) {
        status = 1;
    } else if (layers >= 0 &&
               (e = Find_Solved_State(kept, ctx, areas, depths, layers, N, M, lawFlag, &context)) != nullptr) {
        status = e->status;
        l = e->values[0];
        top = e->values[1];
        bottom = e->values[2];
    } else {
        double sum = 0.0;
        for (int i = 0; i < count; ++i) sum += std::fabs(areas[i]);
        bool layersPresent = Round_Decimals(sum, 7) != 0.0;
        double tol = layersPresent ? 0.0001 : 0.0004;
        double minStep = layersPresent ? 1e-6 : 1e-7;
        StripLoadCase lc{ctx, areas, depths, count, lawFlag, N, M};
        if (std::fabs(N) < kSmall || std::fabs(M) < kSmall) {
            status = walk_domains(lc, l, top, bottom);
        } else {
            AngleSearch s{};
            static_cast<StripLoadCase&>(s) = lc;
            status = walk_boundary(s, tol, minStep, layersPresent, l, top, bottom);
        }
        if (status != 0) l = top = bottom = 0.0;
        if (layers >= 0) Keep_Solved_State(kept, context, areas, depths, layers, N, M, lawFlag, status, l, top, bottom);
    }
    if (lambda) *lambda = l;
    if (epsTop) *epsTop = top;
    if (epsBottom) *epsBottom = bottom;
    return status;
}
