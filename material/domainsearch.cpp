// Equal layers by a walk through the strain domains: the pure axial states,
// the order of the domains chosen from the load, and per domain a walk along
// the ultimate boundary that balances the factored forces with one common
// layer area.
#include "material/bending.h"
#include "material/designextra.h"

#include <cmath>

#include "base/numtools.h"
#include "material/failstate.h"
#include "material/matstate.h"
#include "material/stripforce.h"

namespace {

const double kSmall = 0.00001;
const double kTol = 0.0025;
const int kIterations = 1000;

// One strain state with its factor, common area and residuals.
struct State {
    double p, q;  // compressed edge, tensioned edge
    double top, bottom;
    double gamma, area, rN, rM;
};

struct Search {
    const SectionContext* c;
    const SteelLaw* laws;
    const double* depths;
    int n;
    double N, M, gammaIn;
    // geometry of the side
    int side;  // 1: bottom in tension
    double zc, zt, dt, zC;
    double epsSu, epsYd, epsC2, epsCu;
};

void set_side(Search& s, int side)
{
    const SectionContext& c = *s.c;
    s.side = side;
    s.zc = side == 1 ? 0.0 : c.height;
    s.zt = side == 1 ? c.height : 0.0;
    s.dt = side == 1 ? c.layerDepthLower : c.layerDepthUpper;
    s.zC = Pivot_Depth(&c, side == 1);
}

State evaluate(const Search& s, double p, double q, double M)
{
    State e{};
    e.p = p;
    e.q = q;
    e.top = s.side == 1 ? p : q;
    e.bottom = s.side == 1 ? q : p;
    double strain = Strain_On_Line(s.zc, p, s.zt, q, s.dt);
    e.gamma = std::fabs(s.gammaIn) < kSmall ? Sicherheit_Aus_Dehnung(strain) : s.gammaIn;
    double S, Sz, Sabs, Nc, Mc, m;
    e.rN = Calc_Gleiche_Lagen(s.c, s.laws, s.depths, s.n, e.gamma * s.N, e.top, e.bottom, &S, &Sz, &Sabs, &Nc, &Mc,
                              &m, &e.area);
    e.rM = m - e.gamma * M;
    return e;
}

// Start state of a domain on the current side: (compressed edge, tension edge).
void start_of(const Search& s, int domain, double& p, double& q)
{
    switch (domain) {
    case 0:
        p = q = s.epsSu;
        break;
    case 1:
        p = 0.0;
        q = Strain_On_Line(s.zc, 0.0, s.dt, s.epsSu, s.zt);
        break;
    case 2:
        p = 0.5 * s.epsCu;
        q = Strain_On_Line(s.zc, p, s.dt, s.epsSu, s.zt);
        break;
    case 3:
        p = s.epsCu;
        q = 0.0;
        break;
    case 4:
        p = s.epsCu;
        q = Strain_On_Line(s.zc, p, s.dt, s.epsYd, s.zt);
        break;
    default:
        p = q = s.epsC2;
        break;
    }
}

void write_record(BendingDesignRecord* r, const SectionContext& c, const State& e, int n)
{
    if (!r) return;
    r->epsTop = e.top;
    r->epsBottom = e.bottom;
    r->epsUpper = Strain_On_Line(0.0, e.top, c.height, e.bottom, c.layerDepthUpper);
    r->epsLower = Strain_On_Line(0.0, e.top, c.height, e.bottom, c.layerDepthLower);
    r->zs = 0.0;
    r->areaUpper = r->areaLower = e.area;
    r->areaTotal = n * e.area;
    r->gamma = e.gamma;
}

// The domain order of the load (the three domains tried on each side).
void domain_order(const Search& s, int order[3])
{
    const SectionContext& c = *s.c;
    double h = c.height, N = s.N, M = s.M;
    double e = N != 0.0 ? M / N + c.zRef : 1e100;
    auto set = [&](int a, int b, int d) { order[0] = a, order[1] = b, order[2] = d; };
    if (!(e > 0.0 && e < h)) return set(3, 2, 4);
    if (N <= 0.0) {
        if (std::fabs(M) < kSmall) return set(5, 4, 3);
        if (std::fabs(M / N) < 0.05) return set(3, 5, 4);
        Search u = s;
        u.gammaIn = std::fabs(s.gammaIn) < kSmall ? 2.1 : s.gammaIn;
        State st = evaluate(u, s.epsC2, s.epsC2, M);  // the area is balanced when rN vanishes
        if (std::fabs(st.rN) <= kTol && std::fabs(st.rM) >= kSmall) return set(3, 5, 4);
        return set(4, 3, 5);
    }
    if (std::fabs(M / (N * h)) <= 0.01) return set(0, 1, 2);
    if (std::fmin(e, h - e) <= 0.3 * h) return set(2, 1, 3);
    set(1, 0, 2);
}

enum Outcome { kFound, kGiveUp, kStagnant };

// The walk of one domain along the ultimate boundary: the move follows the
// moment residual (Newton-like from the last two states, at least a tenth of
// the step), reversed with 0.75 of the step when the residual grows.
Outcome walk(const Search& s, int domain, double M, State& answer, State& best, bool& haveBest)
{
    double p, q;
    start_of(s, domain, p, q);
    State e = evaluate(s, p, q, M);
    double step = 1e-4, dt = 0.0, prevRM = 0.0;
    bool havePrev = false;
    double bestResidual = haveBest ? std::hypot(best.rN, best.rM) : 1e300;
    double fyLimit = 0.001 * s.c->commonLayerLaw.fy;
    for (int i = 0; i < kIterations; ++i) {
        if (std::fabs(e.rN) <= kTol && std::fabs(e.rM) <= kTol) {
            answer = e;
            return kFound;
        }
        if (e.area < 1e-6 && std::fabs(e.rN) < fyLimit && std::hypot(e.rN, e.rM) < bestResidual) {
            best = e;
            haveBest = true;
            bestResidual = std::hypot(e.rN, e.rM);
        }
        if (havePrev && s.n == 2 && domain == 1 && i > 500 && std::fabs(e.rM - prevRM) < 1e-5) return kStagnant;
        if (i == 500) step = 5e-5;
        if (i > 500) step = std::fmin(step, (kIterations - i) * 1e-7);
        double move;
        bool axial = std::fabs(e.rN) > kTol;  // the common area cannot balance the axial force
        if (axial) {
            // the concrete carries more compression than the load (rN > 0):
            // towards tension, else towards compression
            move = e.rN > 0.0 ? step : -step;
        } else if (!havePrev) {
            // no slope yet: a trial step towards compression gives it
            double tp = e.p, tq = e.q;
            int r = Schritt_Bruchrand(&tp, &tq, s.zc, s.dt, s.zt, s.zC, s.epsSu, s.epsC2, s.epsCu, -step);
            State t = evaluate(s, tp, tq, M);
            double slope = r != 1 ? (t.rM - e.rM) / -step : 0.0;
            double newton = slope != 0.0 ? -e.rM / slope : (e.rM < 0.0 ? -step : step);
            move = std::copysign(std::fmax(std::fmin(std::fabs(newton), step), 0.1 * step), newton);
        } else if (std::fabs(e.rM) > std::fabs(prevRM)) {
            step *= 0.75;
            move = -std::copysign(step, dt);
        } else {
            double slope = dt != 0.0 ? (e.rM - prevRM) / dt : 0.0;
            double newton = slope != 0.0 ? -e.rM / slope : (e.rM < 0.0 ? -step : step);
            double size = std::fmin(std::fabs(newton), step);
            size = std::fmax(size, 0.1 * step);
            move = std::copysign(size, newton);
        }
        double np = e.p, nq = e.q;
        int r = Schritt_Bruchrand(&np, &nq, s.zc, s.dt, s.zt, s.zC, s.epsSu, s.epsC2, s.epsCu, move);
        if (r == 1) return kGiveUp;
        if (r != 0) step *= 0.5;  // a bound of the boundary reached
        prevRM = e.rM;
        dt = move;
        havePrev = !axial;
        e = evaluate(s, np, nq, M);
    }
    return kGiveUp;
}

// The best state holds (almost) no reinforcement and need not balance the
// moment: it is a design only when the section with its area carries (N, M)
// with the required factor on its own.  The record then takes the failure
// state of the load's ray and the factor reached.
bool carries_alone(const Search& s, const State& best, BendingDesignRecord* record)
{
    const SectionContext& c = *s.c;
    double areas[DESIGN_LAYER_MAX];
    for (int k = 0; k < s.n; ++k) areas[k] = best.area;
    double lambda = 0.0, top = 0.0, bottom = 0.0;
    if (Iterate_Dehnungszustand(&c, areas, s.depths, s.n, s.N, s.M, 1, &lambda, &top, &bottom) != 0) return false;
    double dt = bottom > top ? c.layerDepthLower : c.layerDepthUpper;
    double required = std::fabs(s.gammaIn) < kSmall
                          ? Sicherheit_Aus_Dehnung(Strain_On_Line(0.0, top, c.height, bottom, dt))
                          : s.gammaIn;
    if (Round_Decimals(lambda - required, 2) < 0.0) return false;
    State e = best;
    e.top = top;
    e.bottom = bottom;
    e.gamma = lambda;
    write_record(record, c, e, s.n);
    return true;
}

}  // namespace

namespace {

// The walk for n layers at the given depths, all on the common law.
int dehnungsbereiche(int n, const double* depths, BendingDesignRecord* record, double N, double M, double gammaIn)
{
    DesignContext& dc = Material_State().design;
    const SectionContext& c = dc.section;
    if (n < 0) n = 0;
    if (n > DESIGN_LAYER_MAX) n = DESIGN_LAYER_MAX;
    for (int i = 0; i < n; ++i) dc.equalLaws[i] = c.commonLayerLaw;
    if (!(c.height > 0.0)) return 1;
    Search s{};
    s.c = &c;
    s.laws = dc.equalLaws;
    s.depths = depths;
    s.n = n;
    s.N = N;
    s.M = M;
    s.gammaIn = gammaIn;
    s.epsSu = c.commonLayerLaw.epsU;
    s.epsYd = c.commonLayerLaw.es != 0.0 ? c.commonLayerLaw.fy / c.commonLayerLaw.es : 0.0;
    s.epsC2 = c.concreteLaw.epsC2;
    s.epsCu = c.concreteLaw.epsCu;
    int first = M >= 0.0 ? 1 : 0;
    set_side(s, first);
    double Mwalk = M;
    if (std::fabs(M) < kSmall) {
        State e{};
        if (N > 0.0) {
            e = evaluate(s, s.epsSu, s.epsSu, M);
            if (std::fabs(e.rN) > kTol) return 1;  // the concrete would have to be pulled
        } else if (N < 0.0) {
            Search u = s;
            u.gammaIn = std::fabs(gammaIn) < kSmall ? 2.1 : gammaIn;
            e = evaluate(u, s.epsC2, s.epsC2, M);
            if (e.area <= 0.0) {  // the concrete alone carries the load: its factor
                e.gamma = (e.gamma * N - e.rN) / N;
                e.rN = 0.0;
            }
        } else {
            e.gamma = 1e100;
            e.rM = 0.0;
        }
        if (std::fabs(e.rM) < kSmall) {
            write_record(record, c, e, n);
            return 0;
        }
        Mwalk = 0.0;
    }
    int order[3];
    domain_order(s, order);
    int sides = c.stripCount >= 2 ? 2 : 1;
    State best{}, answer{};
    bool haveBest = false;
    for (int k = 0; k < sides; ++k) {
        set_side(s, k == 0 ? first : 1 - first);
        for (int j = 0; j < 3; ++j) {
            Outcome o = walk(s, order[j], Mwalk, answer, best, haveBest);
            if (o == kFound) {
                write_record(record, c, answer, n);
                return 0;
            }
            if (o == kStagnant) {
                // two layers that do not settle: two independent layers made symmetric
                DesignContext keep = dc;
                SectionContext copy = keep.section;
                BendingDesignRecord two{};
                int st = Calc_Biegebemessung(&copy, N, M, gammaIn, 0, &two);
                dc = keep;
                // the record goes with the status: the two-layer record as it
                // is for a status other than 0, else made symmetric
                if (record) *record = two;
                if (st != 0) return st;
                double a = std::fmax(two.areaUpper, two.areaLower);
                if (record) {
                    record->areaUpper = record->areaLower = a;
                    record->areaTotal = 2.0 * a;
                }
                return -1;
            }
        }
    }
    if (haveBest && carries_alone(s, best, record)) return -2;
    return 1;
}

}  // namespace

int Calc_Bemessung_Dehnungsbereiche(int n, BendingDesignRecord* record, double N, double M, double gammaIn)
{
    return dehnungsbereiche(n, Material_State().design.layerDepth, record, N, M, gammaIn);
}

int Calc_Bemessung_Zweilagig_Dehnungsbereiche(BendingDesignRecord* record, double N, double M, double gammaIn)
{
    const SectionContext& c = Material_State().design.section;
    const double depths[2] = {c.layerDepthUpper, c.layerDepthLower};
    return dehnungsbereiche(2, depths, record, N, M, gammaIn);
}
