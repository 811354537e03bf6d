// Designs of layers of one common area: the walk along the ultimate limit
// boundary from pure tension, where each plane's area balances the factored
// axial force and the walk looks for the plane whose moment balances as well.
#include "material/layerdesign.h"

#include <cmath>

#include "base/numtools.h"
#include "material/failstate.h"
#include "material/matstate.h"
#include "material/solve1d.h"
#include "material/stripforce.h"

namespace {

// Finds the one area that all layers share so that a section carries N and M at its ultimate
// limit. evaluate() turns a strain plane into an area that balances the axial force plus the
// residuals left over; phase() walks such planes from pure tension and narrows in where a residual
// changes sign; equal_layers() runs up to three phases and writes the record. The public designs
// differ in their depths and area step. All work on the design context of Material_State(), whose
// equalLaws are overwritten by each walk.
const double kSmall = 0.00001;
// Budget of boundary steps for one phase, summed over its refinements. Starting with 5 steps, full
// walks of 5, 50 and 500 use 555, and the walk of 5000 is cut off when the sum reaches 5002.
const int kPhaseSteps = 5002;

// One plane of the walk with its factor, area and residuals.
struct Plane {
    double p, q;        // compressed edge, tensioned edge
    double top, bottom;
    double gamma;
    double nc, mc;      // concrete resultants, mc about zRef
    double area;
    double rN, rM;
};

// Translates the compressed and tensioned edge into top and bottom, picks the factor, and lets
// Calc_Gleiche_Lagen solve the area for gamma * N. What that area cannot balance stays in rN; rM
// is the moment left over. With side 1, p is the top strain, with side 0 the bottom strain.
Plane evaluate(const LayerStepProblem& s, double p, double q)
{
    Plane e;
    e.p = p;
    e.q = q;
    e.top = s.side == 1 ? p : q;
    e.bottom = s.side == 1 ? q : p;
    const SectionContext& c = *s.ctx;
    double strain = Strain_On_Line(s.zc, p, s.zt, q, s.side == 1 ? c.layerDepthLower : c.layerDepthUpper);
    // With gammaIn near 0 the factor follows the strain of the tension layer, so it can change
    // from plane to plane and the required forces with it.
    e.gamma = std::fabs(s.gammaIn) < kSmall ? Sicherheit_Aus_Dehnung(strain) : s.gammaIn;
    double S, Sz, Sabs, m;
    e.rN = Calc_Gleiche_Lagen(s.ctx, s.laws, s.depths, s.count, e.gamma * s.N, e.top, e.bottom, &S, &Sz, &Sabs, &e.nc,
                              &e.mc, &m, &e.area);
    e.rM = m - e.gamma * s.M;
    return e;
}

struct Walk {
    LayerStepProblem s;
    double tolN, tolM;
    double fallbackUnit;  // layer area step of the compression fallback
    bool inside;          // line of action within the section
    // Stays set for the remaining phases, so the scan over 101 areas is not repeated once it has
    // failed.
    bool fallbackFailed;
};

bool meets(const Walk& w, const Plane& e) { return std::fabs(e.rN) < w.tolN && std::fabs(e.rM) < w.tolM; }

// The concrete alone nearly carries the load: the failure state on the ray
// with growing layer areas whose factor reaches the required one.
bool compression_fallback(Walk& w, const Plane& e, Plane& answer)
{
    const LayerStepProblem& s = w.s;
    double gN = e.gamma * s.N, gM = e.gamma * s.M;
    // Compression is negative here. The concrete must be compressed and reach 95 % of both the
    // factored force and the factored moment before the costly scan starts.
    if (!(gN < kSmall && e.nc < kSmall && std::fabs(e.nc) >= std::fabs(0.95 * gN) &&
          std::fabs(e.mc) >= std::fabs(0.95 * gM)))
        return false;
    // Angle between the vectors (nc, mc) and (gN, gM) from their cross and dot product, so no
    // division by zero arises. For (-100, 40) and (-100, 30) these are 1000 and 11200, giving
    // about 5.1 degrees, which passes the limit of 15.
    double angle = std::fabs(std::atan2(e.nc * gM - e.mc * gN, e.nc * gN + e.mc * gM));
    if (!(angle < 15.0 * M_PI / 180.0)) return false;
    const SectionContext& c = *s.ctx;
    double areas[DESIGN_LAYER_MAX];
    for (int i = 0; i <= 100; ++i) {
        double a = i * w.fallbackUnit;
        for (int k = 0; k < s.count; ++k) areas[k] = a;
        double lambda, top, bottom;
        // The first round takes no layers at all, so a section that needs no steel ends with area
        // 0.
        int st = Iterate_Dehnungszustand(s.ctx, areas, s.depths, i == 0 ? 0 : s.count, s.N, s.M, 1, &lambda, &top,
                                         &bottom);
        // An area without a failure state is skipped; the next larger one may still have one.
        if (st != 0) continue;
        // The layer next to the edge with the larger strain counts as the tension layer.
        double dt = bottom > top ? c.layerDepthLower : c.layerDepthUpper;
        double gamma = std::fabs(s.gammaIn) < kSmall
                           ? Sicherheit_Aus_Dehnung(Strain_On_Line(0.0, top, c.height, bottom, dt))
                           : s.gammaIn;
        // Compared after rounding to two decimals, so a factor of 1.746 still meets a required
        // 1.75.
        if (Round_Decimals(lambda - gamma, 2) >= 0.0) {
            // The plane of the walk only fills the remaining fields; strains, area and factor come
            // from the failure state. The factor recorded is the one reached, which may exceed the
            // required one.
            answer = e;
            answer.top = top;
            answer.bottom = bottom;
            answer.area = a;
            answer.gamma = lambda;
            return true;
        }
    }
    w.fallbackFailed = true;
    return false;
}

// Sets everything that depends on the compressed side. It has to run before evaluate() or
// Momentenrest_Randschritt see the problem, since both read these depths.
void geometry(LayerStepProblem& s, int side)
{
    const SectionContext& c = *s.ctx;
    double h = c.height;
    s.side = side;
    s.zc = side == 1 ? 0.0 : h;
    s.zt = side == 1 ? h : 0.0;
    s.dt = side == 1 ? c.layerDepthLower : c.layerDepthUpper;
    s.zC = Pivot_Depth(&c, side == 1);
    s.epsSu = c.commonLayerLaw.epsU;
}

// One phase: walks from pure tension, refined on the last bracket.  True
// with the answer; `last` holds the last plane evaluated.
bool phase(Walk& w, int side, int baseSteps, Plane& answer, Plane& last)
{
    LayerStepProblem& s = w.s;
    geometry(s, side);
    const ConcreteLaw& law = s.ctx->concreteLaw;
    // Strain of the tensioned edge when the concrete edge is at epsCu and the tension layer at
    // epsSu.
    double qb = Strain_On_Line(s.zc, law.epsCu, s.dt, s.epsSu, s.zt);
    // Length of the walk with a tenth to spare. It is negative, since the strains fall from
    // tension to compression: epsC2 -0.002, epsCu -0.0035 and qb 0.025 give -0.06105, in five
    // steps -0.01221 each.
    double length = 1.1 * (law.epsC2 + law.epsCu - 2.0 * qb);
    double startP = s.epsSu, startQ = s.epsSu;
    int n = baseSteps, steps = 0;
    while (steps < kPhaseSteps) {
        double step = length / n;
        double p = startP, q = startQ;
        Plane cur = evaluate(s, p, q);
        last = cur;
        // Pure tension itself may already be the answer.
        if (meets(w, cur)) {
            answer = cur;
            return true;
        }
        bool bracket = false;
        double bracketP = 0.0, bracketQ = 0.0;
        for (int k = 0; k < n && steps < kPhaseSteps; ++k) {
            ++steps;
            Plane prev = cur;
            int end = Schritt_Bruchrand(&p, &q, s.zc, s.dt, s.zt, s.zC, s.epsSu, law.epsC2, law.epsCu, step);
            cur = evaluate(s, p, q);
            last = cur;
            // An axial residual left in both planes means that no area balanced the force in
            // either; a change of the moment's sign then says nothing, and the sign of the axial
            // residual is watched instead.
            bool bothAxial = std::fabs(prev.rN) >= kSmall && std::fabs(cur.rN) >= kSmall;
            bool momentChange = (prev.rM < 0.0) != (cur.rM < 0.0) && !bothAxial;
            bool axialChange = !momentChange && (prev.rN < 0.0) != (cur.rN < 0.0) && bothAxial;
            if (momentChange || axialChange) {
                if (meets(w, cur)) {
                    answer = cur;
                    return true;
                }
                // The root search starts from the plane before the step, in a copy, so the walk
                // can go on from its current plane if the root is rejected.
                LayerStepProblem from = s;
                from.p = prev.p;
                from.q = prev.q;
                int status = 0;
                double t = Find_Root(0.0, step, Momentenrest_Randschritt, 1000, 1e-20, 0.1 * w.tolM, &from, &status);
                if (status > 0) {
                    double mp = prev.p, mq = prev.q;
                    // The root is only a step length; repeating the step from the earlier plane
                    // gives the strains. meets() then checks the axial force too, which the root
                    // search ignores.
                    Schritt_Bruchrand(&mp, &mq, s.zc, s.dt, s.zt, s.zC, s.epsSu, law.epsC2, law.epsCu, t);
                    Plane moved = evaluate(s, mp, mq);
                    last = moved;
                    if (meets(w, moved)) {
                        answer = moved;
                        return true;
                    }
                }
                bracket = true;
                bracketP = prev.p;
                bracketQ = prev.q;
            }
            if (w.inside && !w.fallbackFailed && compression_fallback(w, cur, answer)) return true;
            // Tested after the evaluation, so the last plane of the boundary is examined as well.
            if (end != 0) break;
        }
        // The next walk: over the last bracket's step (or again over this
        // walk) with ten times the steps.
        if (bracket) {
            startP = bracketP;
            startQ = bracketQ;
            length = step;
        }
        if (n < kPhaseSteps * 10) n *= 10;  // more would not fit into the phase's steps
    }
    return false;
}

void write_record(BendingDesignRecord* r, const SectionContext& c, const Plane& e, int layers)
{
    r->epsTop = e.top;
    r->epsBottom = e.bottom;
    r->epsUpper = Strain_On_Line(0.0, e.top, c.height, e.bottom, c.layerDepthUpper);
    r->epsLower = Strain_On_Line(0.0, e.top, c.height, e.bottom, c.layerDepthLower);
    r->zs = -1.0;
    r->areaUpper = r->areaLower = e.area;
    // The total counts all layers, while areaUpper and areaLower each hold the area of a single
    // one: four layers of 0.0003 give 0.0012.
    r->areaTotal = layers * e.area;
    r->gamma = e.gamma;
}

// The walk of the equal-layer designs over count layers at depths.
int equal_layers(int count, const double* depths, double fallbackUnit, BendingDesignRecord* record, double N,
                 double M, double gammaIn)
{
    DesignContext& dc = Material_State().design;
    const SectionContext& c = dc.section;
    if (count < 0) count = 0;
    if (count > DESIGN_LAYER_MAX) count = DESIGN_LAYER_MAX;
    if (std::fabs(N) < kSmall && std::fabs(M) < kSmall) {  // nothing to carry
        if (record) {
            record->epsTop = record->epsBottom = record->epsUpper = record->epsLower = 0.0;
            record->zs = -1.0;
            record->areaUpper = record->areaLower = record->areaTotal = 0.0;
            record->gamma = std::fabs(gammaIn) < kSmall ? 1.75 : gammaIn;
        }
        return 0;
    }
    double h = c.height;
    if (!(h > 0.0)) return 1;  // no section to walk on
    // count was limited to DESIGN_LAYER_MAX above, which keeps this copy and the areas of the
    // fallback within their arrays.
    for (int i = 0; i < count; ++i) dc.equalLaws[i] = c.commonLayerLaw;
    Walk w{};
    w.s.ctx = &c;
    w.s.laws = dc.equalLaws;
    w.s.depths = depths;
    w.s.count = count;
    w.s.gammaIn = gammaIn;
    w.s.N = N;
    w.s.M = M;
    // Tolerances grow with depth and load but do not fall below 0.003: h = 1 and N = 1000 give
    // 0.005, a negative N gives 0.003.
    w.tolN = std::fmax(std::fmin(0.005 * h, 0.001 * N), 0.003);
    w.tolM = std::fmax(std::fmin(0.024999999999999998 * h * h, 0.001 * M), 0.003);
    w.fallbackUnit = fallbackUnit;
    // Distance of the line of action from the top edge. Without an axial force it is put far
    // outside, which switches the compression fallback off.
    double e = N != 0.0 ? c.zRef + M / N : 1e100;
    w.inside = e > 0.0 && e < h;
    int first = M >= 0.0 ? 1 : 0;
    int phases = c.stripCount > 1 ? 3 : 1;
    Plane answer{}, last{};
    for (int k = 0; k < phases; ++k) {
        // The second phase takes the opposite side as compressed; the third returns to the first
        // side with 100 steps instead of 5. A section of a single strip gets the first phase
        // alone.
        int side = k == 1 ? 1 - first : first;
        if (phase(w, side, k == 2 ? 100 : 5, answer, last)) {
            if (record) write_record(record, c, answer, count);
            return 0;
        }
    }
    // Without an answer the record shows the last plane evaluated, and the status 1 tells it apart
    // from a design.
    if (record) write_record(record, c, last, count);
    return 1;
}

}  // namespace

// Callback of Find_Root. p and q are local copies, so each trial step starts from the same plane
// and the problem stays unchanged.
double Momentenrest_Randschritt(double t, void* problem)
{
    const LayerStepProblem* s = static_cast<const LayerStepProblem*>(problem);
    if (!s || !s->ctx) return 0.0;
    const ConcreteLaw& law = s->ctx->concreteLaw;
    double p = s->p, q = s->q;
    Schritt_Bruchrand(&p, &q, s->zc, s->dt, s->zt, s->zC, s->epsSu, law.epsC2, law.epsCu, t);
    return evaluate(*s, p, q).rM;
}

int Calc_Bemessung_Symmetrisch(BendingDesignRecord* record, double N, double M, double gammaIn)
{
    const DesignContext& dc = Material_State().design;
    double depths[2] = {dc.layerDepth[0], dc.layerDepth[1]};
    // Two layers of 2.5e-7 raise the total by 5e-7 per round of the fallback, the same as the
    // design with n layers.
    return equal_layers(2, depths, 2.5e-7, record, N, M, gammaIn);
}

int Calc_Bemessung_Gleiche_Lagen(int n, BendingDesignRecord* record, double N, double M, double gammaIn)
{
    const DesignContext& dc = Material_State().design;
    int count = n < 0 ? 0 : (n > DESIGN_LAYER_MAX ? DESIGN_LAYER_MAX : n);
    // Dividing by the count keeps the total step at 5e-7: four layers grow by 1.25e-7 each. A
    // count of 0 gets a step of 0 and avoids the division.
    return equal_layers(count, dc.layerDepth, count > 0 ? 5e-7 / count : 0.0, record, N, M, gammaIn);
}
