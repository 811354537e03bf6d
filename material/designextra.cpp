// Design procedures beside the layer designs (see designextra.h).
#include "material/designextra.h"

#include <cmath>

#include "base/numtools.h"
#include "material/failstate.h"
#include "material/matstate.h"
#include "material/solve1d.h"
#include "material/stripforce.h"

namespace {

// Serves three tests: a gammaIn below it in magnitude means no factor is given, a moment below it
// counts as none, and areas below it count as no reinforcement.
const double kSmall = 0.00001;
// The grids of the boundary scan grow tenfold without a limit of their own, so this budget of
// walking steps is what ends a scan that finds no design.
const long kScanSteps = 1500002;

double factor(double gammaIn, double eps) { return std::fabs(gammaIn) < kSmall ? Sicherheit_Aus_Dehnung(eps) : gammaIn; }

// One state of a boundary scan: edge strains, the factor and the areas.
struct Trial {
    // Trials are also built by brace lists, so the member order matters. p and q are tied to the
    // side, top and bottom to the section; with side 0, p is the bottom strain.
    double p, q;          // compressed edge, tensioned edge
    double top, bottom;
    double gamma, upper, lower;
};

// Depths that swap with the compressed side: compressed edge, tensioned edge, tensile layer and
// the pivot that Schritt_Bruchrand needs.
struct Geometry {
    double zc, zt, dt, zC;
};

Geometry geometry(const SectionContext& c, int side)
{
    return {side == 1 ? 0.0 : c.height, side == 1 ? c.height : 0.0,
            side == 1 ? c.layerDepthLower : c.layerDepthUpper, Pivot_Depth(&c, side == 1)};
}

Trial evaluate(const SectionContext& c, int side, double p, double q, double gammaIn, double N, double M)
{
    const Geometry g = geometry(c, side);
    Trial t{p, q, side == 1 ? p : q, side == 1 ? q : p, 0.0, 0.0, 0.0};
    // The factor comes first because it may depend on the strain of this very state; the loads to
    // be balanced then change from state to state.
    t.gamma = factor(gammaIn, Strain_On_Line(g.zc, p, g.zt, q, g.dt));
    const double e1 = Strain_On_Line(0.0, t.top, c.height, t.bottom, c.layerDepthUpper);
    const double e2 = Strain_On_Line(0.0, t.top, c.height, t.bottom, c.layerDepthLower);
    Calc_Bewehrung_Dehnung(&c, t.gamma * M, t.gamma * N, e1, e2, nullptr, nullptr, &t.upper, &t.lower);
    return t;
}

// Magnitudes keep a negative area from hiding a positive one: 3 and -2 count as 5, not 1. The
// areaTotal of the record is the signed sum instead.
double total(const Trial& t) { return std::fabs(t.upper) + std::fabs(t.lower); }

void write_record(BendingDesignRecord* r, const SectionContext& c, const Trial& t)
{
    if (!r) return;
    r->epsTop = t.top;
    r->epsBottom = t.bottom;
    r->epsUpper = Strain_On_Line(0.0, t.top, c.height, t.bottom, c.layerDepthUpper);
    r->epsLower = Strain_On_Line(0.0, t.top, c.height, t.bottom, c.layerDepthLower);
    // Neither resultant depth is determined here, hence the -1.0 of the record's convention. Ring
    // share, bars and flags keep what the caller had in them.
    r->zc = r->zs = -1.0;
    r->areaUpper = t.upper;
    r->areaLower = t.lower;
    r->areaTotal = t.upper + t.lower;
    r->gamma = t.gamma;
}

// The small allowance accepts areas that are negative only by rounding; they go into the record
// unclamped.
bool carries(const Trial& t) { return t.upper > -1e-6 && t.lower > -1e-6; }

}  // namespace

double Calc_Bewehrung_Dehnung(const SectionContext* ctx, double gammaM, double gammaN, double eps1, double eps2,
                              double* Nc, double* Mc, double* areaUpper, double* areaLower)
{
    // Local areas, since the ratio is needed even when the caller passes null for an output.
    double upper = 0.0, lower = 0.0;
    Calc_Zwei_Lagen(ctx, Nc, Mc, &upper, gammaM, gammaN, eps1, eps2, &lower);
    if (areaUpper) *areaUpper = upper;
    if (areaLower) *areaLower = lower;
    return lower != 0.0 ? upper / lower : 1e10;
}

double Bewehrungssumme_Randschritt(double x, void* record)
{
    const RandschrittSumme* r = static_cast<const RandschrittSumme*>(record);
    if (!r || !r->ctx) return 0.0;
    const SectionContext& c = *r->ctx;
    const Geometry g = geometry(c, r->side);
    // Copies, so the start state in the record survives: x is measured from that start on each
    // call, not from the previous x.
    double p = r->epsC, q = r->epsT;
    Schritt_Bruchrand(&p, &q, g.zc, g.dt, g.zt, g.zC, c.commonLayerLaw.epsU, c.concreteLaw.epsC2,
                      c.concreteLaw.epsCu, x);
    return total(evaluate(c, r->side, p, q, r->gammaIn, r->N, r->M));
}

int Calc_Bemessung_Randabtastung(BendingDesignRecord* record, double N, double M, double gammaIn)
{
    // Works on the shared copy of the section, so Set_Bemessung_Context has to fill it first.
    const SectionContext& c = Material_State().design.section;
    const double h = c.height, d1 = c.layerDepthUpper, d2 = c.layerDepthLower;
    if (!(h > 0.0)) return 1;
    // Depth of the load's line of action: zRef = 0.3, M = 20, N = 200 give 0.4. Pure bending gets
    // a huge value and so counts as outside the section.
    const double e = N != 0.0 ? c.zRef + M / N : 1e100;

    // Tension between the layers: both at their limit strains.
    if (N > 0.0 && e >= std::fmin(d1, d2) && e <= std::fmax(d1, d2)) {
        const double e1 = c.upperLayerLaw.epsU, e2 = c.lowerLayerLaw.epsU;
        Trial t{};
        t.top = Strain_On_Line(d1, e1, d2, e2, 0.0);
        t.bottom = Strain_On_Line(d1, e1, d2, e2, h);
        // 1.75 is what Sicherheit_Aus_Dehnung gives from 3 per mille on.
        t.gamma = std::fabs(gammaIn) < kSmall ? 1.75 : gammaIn;
        Calc_Bewehrung_Dehnung(&c, t.gamma * M, t.gamma * N, e1, e2, nullptr, nullptr, &t.upper, &t.lower);
        if (!carries(t)) return 1;
        write_record(record, c, t);
        return 0;
    }

    const bool inside = e > 0.0 && e < h;
    const ConcreteLaw& law = c.concreteLaw;
    const double epsSu = c.commonLayerLaw.epsU;
    int side = M >= 0.0 ? 1 : 0;
    const int sides = c.stripCount >= 2 ? 2 : 1;
    long used = 0;
    for (int pass = 0; pass < sides; ++pass, side = 1 - side) {
        const Geometry g = geometry(c, side);
        // Start: the tensile layer at its limit strain, the compressed edge
        // at the zero-stress strain of the concrete tension branch.
        const double p0 = law.epsTu;
        // Extends the line through the compressed edge and the tensile layer to the far edge: p0 =
        // 0, epsSu = 0.005, layer at 0.45 of a height of 0.5 give 0.00556.
        const double q0 = Strain_On_Line(g.zc, p0, g.dt, epsSu, g.zt);
        // Negative, as the walk goes towards compression. For N >= 0 it covers the way of the
        // compressed edge to epsCu plus 1 percent; under compression it uses the sum of both edge
        // strains, with a larger margin.
        const double length = N >= 0.0 ? (law.epsCu - p0) * 1.01 : ((law.epsC2 + law.epsCu) - (p0 + q0)) * 1.11;
        // Grids of 5, 50, 500 and so on: a coarse grid that yields a design saves the finer ones.
        for (long steps = 5; used < kScanSteps; steps *= 10) {
            const double step = length / double(steps);
            double p = p0, q = q0, pos = 0.0;
            Trial prev = evaluate(c, side, p, q, gammaIn, N, M);
            Trial best{};
            double bestScore = 1e300, bestPos = 0.0;
            bool found = false;
            for (long k = 0; k < steps && used < kScanSteps; ++k) {
                ++used;
                const int end = Schritt_Bruchrand(&p, &q, g.zc, g.dt, g.zt, g.zC, epsSu, law.epsC2, law.epsCu, step);
                pos += step;
                const Trial cur = evaluate(c, side, p, q, gammaIn, N, M);
                // Each layer needs a positive area at one end of the step at least, so a step in
                // which an area changes sign is kept. The stored state may therefore hold a
                // negative area, which is checked after refining.
                if ((prev.upper > 0.0 || cur.upper > 0.0) && (prev.lower > 0.0 || cur.lower > 0.0)) {
                    const double score = (total(prev) + total(cur)) / 2.0;
                    if (score < bestScore) {
                        bestScore = score;
                        best = cur;
                        bestPos = pos;
                        found = true;
                    }
                }
                // Nothing to reinforce: the concrete alone may carry the load.
                const double np = std::hypot(prev.upper, prev.lower), nc = std::hypot(cur.upper, cur.lower);
                // Both areas nearly zero and still shrinking. The cosine then asks that the pair
                // of areas moves straight towards zero, within 15 degrees; nc > 0 keeps its
                // divisor from vanishing.
                if (inside && std::fabs(cur.upper) < kSmall && std::fabs(cur.lower) < kSmall && nc < np && nc > 0.0) {
                    const double cosine = (prev.upper * cur.upper + prev.lower * cur.lower) / (np * nc);
                    if (cosine > std::cos(15.0 * M_PI / 180.0)) {
                        const double none[2] = {0.0, 0.0}, depths[2] = {d1, d2};
                        double lambda = 0.0, top = 0.0, bottom = 0.0;
                        if (Iterate_Dehnungszustand(&c, none, depths, 2, N, M, 0, &lambda, &top, &bottom) == 0) {
                            const double dt = bottom > top ? d2 : d1;
                            const double required = factor(gammaIn, Strain_On_Line(0.0, top, h, bottom, dt));
                            // Compared at two decimals, so that a tiny numerical shortfall of
                            // lambda does not reject the bare section.
                            if (Round_Decimals(lambda - required, 2) >= 0.0) {
                                Trial zero{0, 0, top, bottom, lambda, 0.0, 0.0};
                                write_record(record, c, zero);
                                return 0;
                            }
                        }
                    }
                }
                prev = cur;
                if (end != 0) break;
            }
            if (!found) continue;
            // Refine within one walking step on either side of the best state.
            RandschrittSumme r{p0, q0, &c, gammaIn, N, M, side};
            // The upper end stops at 0, because a positive x would lie before the start state.
            const double a = bestPos - std::fabs(step), b = std::fmin(bestPos + std::fabs(step), 0.0);
            double x = bestPos, fx = 0.0;
            int iterations = 0, status = 0;
            Find_Minimum(Bewehrungssumme_Randschritt, &r, std::fmin(a, b), std::fmax(a, b), 1e-10 / double(steps),
                         1000, &x, &fx, nullptr, &iterations, &status);
            double rp = p0, rq = q0;
            Schritt_Bruchrand(&rp, &rq, g.zc, g.dt, g.zt, g.zC, epsSu, law.epsC2, law.epsCu, x);
            const Trial refined = evaluate(c, side, rp, rq, gammaIn, N, M);
            // The least sum of magnitudes may lie at a negative area, so the refined state wins
            // only if it carries and is no worse than the grid state. If neither carries, the next
            // finer grid is tried.
            const Trial* answer = carries(refined) && (!carries(best) || total(refined) <= total(best)) ? &refined
                                  : carries(best)                                                      ? &best
                                                                                                       : nullptr;
            if (answer) {
                write_record(record, c, *answer);
                return 0;
            }
        }
    }
    return 1;
}

int Calc_Bemessung_Stahldehnung(const SectionContext* ctx, double N, double M, double gammaIn,
                                BendingDesignRecord* record)
{
    if (!ctx) return 0;
    const SectionContext& c = *ctx;
    const double h = c.height, d1 = c.layerDepthUpper, d2 = c.layerDepthLower;
    const double cu = c.concreteLaw.epsCu;
    Trial best{};
    // Also the mark for "nothing found", tested after the loop.
    double bestSum = 1e10;
    if (std::fabs(M) >= kSmall) {
        // From the top at cu and the limit strain at d2 down to a steel
        // strain of cu (the whole section compressed).
        for (long k = 0;; ++k) {
            // Computed from k, not by repeated subtraction, so rounding does not build up. From
            // 0.005 down to -0.0035 this takes about 85 steps.
            const double steel = c.lowerLayerLaw.epsU - 0.0001 * double(k);
            if (steel < cu) break;
            Trial t{};
            t.top = cu;
            t.bottom = Strain_On_Line(0.0, cu, d2, steel, h);
            t.gamma = factor(gammaIn, steel);
            const double e1 = Strain_On_Line(0.0, cu, d2, steel, d1);
            Calc_Bewehrung_Dehnung(&c, t.gamma * M, t.gamma * N, e1, steel, nullptr, nullptr, &t.upper, &t.lower);
            if (t.upper < -1e-6 || t.lower < -1e-6) continue;
            // On equal sums the earlier state stays, the one with the larger steel strain.
            if (t.upper + t.lower < bestSum) {
                bestSum = t.upper + t.lower;
                best = t;
            }
        }
        if (bestSum >= 1e10) {  // no state without a negative area: no design
            best = Trial{0, 0, cu, cu, -1.0, -1.0, -1.0};
            write_record(record, c, best);
            // write_record has just summed the two -1.0 areas to -2.0; the total must show -1.0 as
            // well.
            if (record) record->areaTotal = -1.0;
            return 2;
        }
        write_record(record, c, best);
        return 1;
    }
    // A small moment: the uniform state, compression at epsC2 under a
    // compressive force, else tension at the limit strain of the lower law.
    const double eps = N < 0.0 ? c.concreteLaw.epsC2 : c.lowerLayerLaw.epsU;
    Trial t{};
    t.top = t.bottom = eps;
    t.gamma = std::fabs(gammaIn) < kSmall ? (N < 0.0 ? 2.1 : Sicherheit_Aus_Dehnung(eps)) : gammaIn;
    double nc = 0.0;
    Calc_Bewehrung_Dehnung(&c, t.gamma * M, t.gamma * N, eps, eps, &nc, nullptr, &t.upper, &t.lower);
    if (t.upper < 0.0 || t.lower < 0.0) {
        t.upper = t.lower = 0.0;
        // A negative area means the concrete carries more than the factored load, so the factor
        // reached is its force over N: -3000 / -1200 = 2.5, above the 2.1 required.
        t.gamma = N != 0.0 ? nc / N : 0.0;
        write_record(record, c, t);
        return 0;
    }
    write_record(record, c, t);
    return 1;
}
