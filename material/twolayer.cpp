// Design of two independent layers: closed form for tension between the
// layers, the primary design (one strain held at its ultimate value, the
// other found by regula falsi, a compression-tension couple where the
// concrete cannot supply the moment), and the scan of ultimate strain planes
// that keeps the plane with the least total area.
#include <cmath>

#include "base/numtools.h"
#include "material/failstate.h"
#include "material/layerdesign.h"
#include "material/matstate.h"
#include "material/stripforce.h"

namespace {

const double kSmall = 0.00001;

bool finite_record(const BendingDesignRecord& r)
{
    return std::isfinite(r.epsTop) && std::isfinite(r.epsBottom) && std::isfinite(r.epsUpper) &&
           std::isfinite(r.epsLower) && std::isfinite(r.areaUpper) && std::isfinite(r.areaLower) &&
           std::isfinite(r.areaTotal) && std::isfinite(r.gamma);
}

void strains_on_line(const SectionContext& c, BendingDesignRecord& r)
{
    r.epsUpper = Strain_On_Line(0.0, r.epsTop, c.height, r.epsBottom, c.layerDepthUpper);
    r.epsLower = Strain_On_Line(0.0, r.epsTop, c.height, r.epsBottom, c.layerDepthLower);
}

// ---- Closed form: tension between the layers ----

int closed_form(const SectionContext& c, BendingDesignRecord& r, double N, double M, double gamma)
{
    const SteelLaw& up = c.upperLayerLaw;
    const SteelLaw& lo = c.lowerLayerLaw;
    double d1 = c.layerDepthUpper, d2 = c.layerDepthLower;
    double s1 = Calc_Stahlspannung(&up, &c.concreteLaw, up.epsU);
    double s2 = Calc_Stahlspannung(&lo, &c.concreteLaw, lo.epsU);
    double sb = Calc_Stahlspannung(&c.barLaw, &c.concreteLaw, c.barLaw.epsU);
    double nb = 0.0, mb = 0.0;
    int bars = c.barCount < BAR_MAX ? c.barCount : BAR_MAX;
    for (int i = 0; i < bars; ++i) {
        nb += sb * c.barArea[i];
        mb += sb * c.barArea[i] * (c.barDepth[i] - c.zRef);
    }
    double F = gamma * N - nb;
    double e = F != 0.0 ? (gamma * M - mb) / F + c.zRef : 99999999.0;
    if (d1 == d2 || s1 == 0.0 || s2 == 0.0) return 1;  // the layers cannot split the force
    r.epsTop = r.epsUpper = up.epsU;
    r.epsBottom = r.epsLower = lo.epsU;
    r.areaUpper = F * (d2 - e) / (s1 * (d2 - d1));
    r.areaLower = F * (e - d1) / (s2 * (d2 - d1));
    r.areaTotal = r.areaUpper + r.areaLower;
    r.gamma = gamma;
    return finite_record(r) ? 0 : 1;
}

// ---- Primary design ----

struct Primary {
    const SectionContext* c;
    PrimaryDesignWork* work;
    int side;          // 1: B, bottom in tension; 0: T, top in tension
    double zc, dt, dc; // compressed edge, tension layer, other layer
    const SteelLaw* tension;
    double gammaN;     // factored axial force
};

struct Moment {
    double M;      // about the top edge
    double Mc;     // its concrete part
    double area;   // of the tension layer
};

// Moment about the top edge and the tension area of the line through x_c
// (per mille) at the compressed edge and x_s at the tension layer.
Moment moment_of(const Primary& p, double xc, double xs)
{
    const SectionContext& c = *p.c;
    double ec = xc * 0.001, es = xs * 0.001;
    double nc, mc;
    Calc_Betonkraefte(&c.concreteLaw, c.stripCount, c.zTop, c.zBottom, c.widthSlope, c.widthAtZero, ec, es, p.zc,
                      p.dt, &nc, &mc);
    double fb = 0.0, fbz = 0.0;
    int bars = c.barCount < BAR_MAX ? c.barCount : BAR_MAX;
    for (int i = 0; i < bars; ++i) {
        double e = Strain_On_Line(p.zc, ec, p.dt, es, c.barDepth[i]);
        double f = Calc_Stahlspannung(p.tension, &c.concreteLaw, e) * c.barArea[i];
        fb += f;
        fbz += f * c.barDepth[i];
    }
    double T = p.gammaN - nc - fb;
    double ss = Calc_Stahlspannung(p.tension, &c.concreteLaw, es);
    Moment m;
    m.area = std::fabs(ss) < kSmall ? 0.0 : T / ss;
    m.M = mc + fbz + T * p.dt;
    m.Mc = mc;
    return m;
}

// Regula falsi on x_c (x_s fixed) or on x_s (x_c fixed) between the end
// values (a, fa) and (b, fb) for the demand M0; the side's sign s orders the
// moments.  True with the root in x.
//
// The moment is convex or concave in the strain over the whole bracket, so
// plain regula falsi keeps one end for good and creeps towards the root from
// the other (200 to 1,000 steps for the 0.001 kNm of a plane element were
// the rule).  An end kept for a second step in a row enters the next
// interpolation with half its distance from M0 (Illinois): the bracket and
// the rule which end a new value replaces stay as they are, and the root is
// met within the same tolerance in about ten steps.
bool regula_falsi(const Primary& p, bool onXc, double fixed, double a, double fa, double b, double fb, double M0,
                  double tol, double s, double& x, Moment& m)
{
    double xHi = a, fHi = fa, xLo = b, fLo = fb;
    if (s * fa < s * M0) {
        xHi = b;
        fHi = fb;
        xLo = a;
        fLo = fa;
    }
    int kept = 0;  // +1 hi end kept in the last step, -1 lo end
    for (int it = 0; it < 10000; ++it) {
        if (std::fabs(fHi - fLo) < 1e-15) return false;
        double xn = xLo + (xHi - xLo) * (M0 - fLo) / (fHi - fLo);
        if (xn > 5e99 || !std::isfinite(xn)) return false;
        m = onXc ? moment_of(p, xn, fixed) : moment_of(p, fixed, xn);
        if (std::fabs(M0 - m.M) < tol) {
            x = xn;
            return true;
        }
        if (s * m.M > s * M0) {
            xHi = xn;
            fHi = m.M;
            if (kept < 0) fLo = M0 + (fLo - M0) / 2.0;
            kept = -1;
        } else {
            xLo = xn;
            fLo = m.M;
            if (kept > 0) fHi = M0 + (fHi - M0) / 2.0;
            kept = 1;
        }
    }
    return false;
}

struct PrimaryResult {
    int side;
    double xc, xs;                 // per mille
    double areaUpper, areaLower;
};

// Stress of a bar set at a strain in per mille, by magnitude, within fy.
double set_stress(const DesignBarSet& b, double x) { return std::fmin(b.modulus * std::fabs(x), b.fy); }

// One pass of the primary design on a side.
bool primary_pass(const SectionContext& c, PrimaryDesignWork& w, int side, double N, double M0, double gamma,
                  double& tol, PrimaryResult& out)
{
    Primary p;
    p.c = &c;
    p.work = &w;
    p.side = side;
    p.zc = side == 1 ? 0.0 : c.height;
    p.dt = side == 1 ? c.layerDepthLower : c.layerDepthUpper;
    p.dc = side == 1 ? c.layerDepthUpper : c.layerDepthLower;
    p.tension = side == 1 ? &c.lowerLayerLaw : &c.upperLayerLaw;
    p.gammaN = gamma * N;
    DesignBarSet t = side == 1 ? w.lower : w.upper;
    DesignBarSet o = side == 1 ? w.upper : w.lower;
    t.area = o.area = 0.0;
    double s = side == 1 ? 1.0 : -1.0;  // side T mirrors the order of the moments
    Moment bal = moment_of(p, w.epsCu, w.epsSu);
    double xc = w.epsCu, xs = w.epsSu;
    Moment m = bal;
    if (s * bal.M > s * M0) {
        double tolNew = 0.0001 * std::fabs(M0 - bal.M);
        if (tolNew > tol) tol = std::fmin(tolNew, 1000.0 * tol);
        double f0 = s * bal.Mc > 0.0 ? bal.M - bal.Mc : 0.0;
        if (!regula_falsi(p, true, w.epsSu, w.epsCu, bal.M, 0.0, f0, M0, tol, s, xc, m)) return false;
    } else {
        Moment lim = moment_of(p, w.epsCu, w.epsLim);
        if (s * lim.M > s * M0) {
            if (!regula_falsi(p, false, w.epsCu, w.epsSu, bal.M, w.epsLim, lim.M, M0, tol, s, xs, m)) return false;
        } else {
            // Couple of the tension bar and the other layer's bar for the rest.
            xs = w.epsLim;
            m = lim;
            double dM = M0 - lim.M;
            double xo = Strain_On_Line(p.zc, w.epsCu, p.dt, w.epsLim, p.dc);
            double st = set_stress(t, xs), sc = set_stress(o, xo);
            double F = std::fmin((t.maxArea - m.area) * st, o.maxArea * sc);
            double lever = p.dt - p.dc;
            double moment = F * lever;
            if (!(F > 0.0) || !(std::fabs(dM) <= std::fabs(moment))) return false;
            F *= dM / moment;
            t.area = F / st;
            o.area = F / sc;
        }
    }
    if (m.area > t.maxArea) return false;  // the set cannot hold it
    t.area += m.area;
    out.side = side;
    out.xc = xc;
    out.xs = xs;
    out.areaUpper = side == 1 ? o.area : t.area;
    out.areaLower = side == 1 ? t.area : o.area;
    return true;
}

void build_work(DesignContext& dc, double M)
{
    SectionContext& c = dc.section;
    PrimaryDesignWork& w = dc.primary;
    const SteelLaw& law = M >= 0.0 ? c.lowerLayerLaw : c.upperLayerLaw;
    w.epsCu = c.concreteLaw.epsCu * 1000.0;
    w.epsSu = law.epsU * 1000.0;
    w.epsLim = law.epsLim * 1000.0;
    w.upper = DesignBarSet{c.layerDepthUpper, 7853980.0, 0.0, c.upperLayerLaw.fy, c.upperLayerLaw.es * 0.001};
    w.lower = DesignBarSet{c.layerDepthLower, 7853980.0, 0.0, c.lowerLayerLaw.fy, c.lowerLayerLaw.es * 0.001};
    c.tail = 2;
}

// 0 designed, 1 failed.
int primary_design(DesignContext& dc, double N, double M, double gamma, PrimaryResult& out)
{
    const SectionContext& c = dc.section;
    if (c.tail != 2) build_work(dc, M);
    if (std::fabs(M) < 0.0001) M = 0.0;
    double tol = 0.001;
    double M0 = gamma * (M + N * c.zRef);
    if (M != 0.0 && primary_pass(c, dc.primary, M > 0.0 ? 1 : 0, N, M0, gamma, tol, out)) return 0;
    if (M == 0.0 && Round_Decimals(std::fabs(N), 3) == 0.0) {
        out = PrimaryResult{-1, 0.0, 0.0, 0.0, 0.0};
        return 0;
    }
    double e = N != 0.0 ? c.zRef + M / N : (M >= 0.0 ? 1e100 : -1e100);
    return primary_pass(c, dc.primary, c.layerDepthUpper < e ? 1 : 0, N, M0, gamma, tol, out) ? 0 : 1;
}

// Step after a primary design: negative areas through the failure state,
// else the record from the design.  Answers the status.
int finish_primary(const SectionContext& c, BendingDesignRecord& r, const PrimaryResult& d, double N, double M,
                   double gamma, bool afterScan)
{
    double au = d.areaUpper, al = d.areaLower;
    if (au < 0.0 && au >= -1e-6) au = 0.0;
    if (al < 0.0 && al >= -1e-6) al = 0.0;
    bool negative = (au < -1e-6 && al < -au) || (al < -1e-6 && au < -al);
    if (negative) {
        double lambda, top, bottom;
        int st = Iterate_Dehnungszustand(&c, nullptr, nullptr, 0, N, M, 0, &lambda, &top, &bottom);
        if (st != 0) {
            double areas[2] = {std::fmax(au, 1e-6), std::fmax(al, 1e-6)};
            double depths[2] = {c.layerDepthUpper, c.layerDepthLower};
            st = Iterate_Dehnungszustand(&c, areas, depths, 2, N, M, 0, &lambda, &top, &bottom);
            if (st != 0) return 1;
        }
        r.epsTop = top;
        r.epsBottom = bottom;
        strains_on_line(c, r);
        r.areaUpper = r.areaLower = r.areaTotal = 0.0;
        r.gamma = gamma;
        return afterScan ? 1 : 0;
    }
    // The compressed edge and the tension layer of the side that designed.
    double xc = d.xc * 0.001, xs = d.xs * 0.001;
    if (d.side == 0) {
        r.epsBottom = xc;
        r.epsTop = Strain_On_Line(c.height, xc, c.layerDepthUpper, xs, 0.0);
    } else {
        r.epsTop = xc;
        r.epsBottom = Strain_On_Line(0.0, xc, c.layerDepthLower, xs, c.height);
    }
    strains_on_line(c, r);
    if (d.side == 0) r.epsUpper = xs;
    else if (d.side == 1) r.epsLower = xs;
    r.areaUpper = au;
    r.areaLower = al;
    r.areaTotal = au + al;
    r.gamma = gamma;
    return finite_record(r) ? 0 : 1;
}

// ---- Scan of ultimate strain planes ----

// The section reflected about mid-depth.
SectionContext mirrored(const SectionContext& c)
{
    SectionContext m = c;
    double h = c.height;
    int n = c.stripCount < STRIP_MAX ? c.stripCount : STRIP_MAX;
    m.zRef = h - c.zRef;
    for (int i = 0; i < n; ++i) {
        int j = n - 1 - i;
        m.zTop[i] = h - c.zBottom[j];
        m.zBottom[i] = h - c.zTop[j];
        m.widthTop[i] = c.widthBottom[j];
        m.widthBottom[i] = c.widthTop[j];
        Set_Streifen_Breitengesetz(&m, i);
    }
    m.layerDepthUpper = h - c.layerDepthLower;
    m.layerDepthLower = h - c.layerDepthUpper;
    m.upperLayerLaw = c.lowerLayerLaw;
    m.lowerLayerLaw = c.upperLayerLaw;
    int bars = c.barCount < BAR_MAX ? c.barCount : BAR_MAX;
    for (int i = 0; i < bars; ++i) m.barDepth[i] = h - c.barDepth[i];
    return m;
}

struct ScanPlane {
    int stage;
    double bottom;     // bottom-edge strain: the plane's parameter
    double top, upper, lower;
    double gamma;
    double au, al, nc, mc;
    bool admissible;
    double total;
};

struct Scan {
    const SectionContext* c;
    double N, M;
    double gammaIn;
    bool present;
    double gamma2;
    double zC;
};

double stage_gamma(const Scan& s, int stage, double lower)
{
    if (stage == 2) return s.gamma2;
    return s.present ? s.gammaIn : Sicherheit_Aus_Dehnung(lower);
}

// The plane of a stage by its bottom-edge strain, evaluated.
ScanPlane plane_of(const Scan& s, int stage, double bottom)
{
    const SectionContext& c = *s.c;
    const ConcreteLaw& law = c.concreteLaw;
    ScanPlane p;
    p.stage = stage;
    p.bottom = bottom;
    p.top = stage == 1 ? law.epsCu : std::fmax(Strain_On_Line(s.zC, law.epsC2, c.height, bottom, 0.0), law.epsCu);
    p.upper = Strain_On_Line(0.0, p.top, c.height, bottom, c.layerDepthUpper);
    p.lower = Strain_On_Line(0.0, p.top, c.height, bottom, c.layerDepthLower);
    p.gamma = stage_gamma(s, stage, p.lower);
    Calc_Zwei_Lagen(&c, &p.nc, &p.mc, &p.au, p.gamma * s.M, p.gamma * s.N, p.upper, p.lower, &p.al);
    p.admissible = p.au > -1e-6 && p.al > -1e-6;
    p.total = p.au + p.al;
    return p;
}

// Stage-1 plane by the strain of the lower layer.
ScanPlane stage1_plane(const Scan& s, double lowerStrain)
{
    const SectionContext& c = *s.c;
    double bottom = Strain_On_Line(0.0, c.concreteLaw.epsCu, c.layerDepthLower, lowerStrain, c.height);
    return plane_of(s, 1, bottom);
}

enum class Seen { Next, Decided, Restart };

// 0 with the record filled, 1 no plane retained.
int scan_planes(const Scan& s, BendingDesignRecord& r)
{
    const SectionContext& c = *s.c;
    const ConcreteLaw& law = c.concreteLaw;
    double e = s.N != 0.0 ? c.zRef + s.M / s.N : (s.M >= 0.0 ? 1e100 : -1e100);
    bool inside = e > 0.0 && e < c.height;
    bool flag = false;  // the failure state has been asked once
    for (;;) {
        double best = 1e10;
        bool retained = false;
        ScanPlane keep{};
        // An admissible plane may be retained; an inadmissible one whose
        // concrete alone covers the factored forces asks the failure state.
        auto consider = [&](const ScanPlane& p) {
            if (p.admissible) {
                if (p.total < best) {
                    best = p.total;
                    keep = p;
                    retained = true;
                }
                return Seen::Next;
            }
            if (!inside || flag || !(p.nc <= p.gamma * s.N) || !(p.gamma * s.M <= p.mc)) return Seen::Next;
            double lambda, top, bottom;
            int st = Iterate_Dehnungszustand(&c, nullptr, nullptr, 0, s.N, s.M, 0, &lambda, &top, &bottom);
            r.gamma = lambda;
            r.epsTop = top;
            r.epsBottom = bottom;
            strains_on_line(c, r);
            double required = s.present ? s.gammaIn : Sicherheit_Aus_Dehnung(r.epsLower);
            flag = true;
            if (st == 0 && !(lambda < required)) {
                r.areaUpper = r.areaLower = r.areaTotal = 0.0;
                return Seen::Decided;
            }
            return Seen::Restart;
        };
        Seen seen = Seen::Next;
        // Stage 1: top at epsCu, the lower layer from its limit strain down
        // by 0.1 per mille, to the first plane without a stretched bottom.
        // (Below epsCu the layer cannot leave the bottom stretched unless it
        // lies below the bottom edge; the count stops there.)
        double su = c.lowerLayerLaw.epsU;
        int planes = static_cast<int>(std::fmax(su - law.epsCu, 0.0) / 0.0001) + 2;
        if (stage1_plane(s, su).bottom > 0.0)
            for (int k = 0; k < planes && seen == Seen::Next; ++k) {
                ScanPlane p = stage1_plane(s, su - 0.0001 * k);
                seen = consider(p);
                if (!(p.bottom > 0.0)) break;
            }
        // Stage 2: planes through C, the bottom from 0 down to epsC2.
        for (int k = 0; seen == Seen::Next; ++k) {
            double eb = -0.0001 * k;
            if (!(eb > law.epsC2 - 0.00005)) break;
            seen = consider(plane_of(s, 2, eb));
        }
        if (seen == Seen::Decided) return 0;
        if (seen == Seen::Restart) continue;
        if (!retained) return 1;
        // Refinement about the retained plane in steps of 0.01 per mille of
        // the bottom strain; equal totals go towards the smaller strain.
        double b0 = keep.bottom;
        auto value = [](const ScanPlane& p, double reference) { return p.admissible ? p.total : reference + 999.0; };
        ScanPlane minus = plane_of(s, keep.stage, b0 - 0.00001);
        ScanPlane plus = plane_of(s, keep.stage, b0 + 0.00001);
        double vm = value(minus, best), vp = value(plus, best);
        double dir = vm <= vp ? -1.0 : 1.0;
        double vc = dir < 0.0 ? vm : vp;
        if (vc < best) {
            keep = dir < 0.0 ? minus : plus;
            double last = vc;
            for (int k = 2; k <= 100; ++k) {
                ScanPlane next = plane_of(s, keep.stage, b0 + dir * 0.00001 * k);
                double vn = value(next, last);
                if (!(vn < last)) break;
                keep = next;
                last = vn;
            }
        }
        r.epsTop = keep.top;
        r.epsBottom = keep.bottom;
        r.epsUpper = keep.upper;
        r.epsLower = keep.lower;
        r.gamma = keep.gamma;
        double nc, mc;
        Calc_Zwei_Lagen(&c, &nc, &mc, &r.areaUpper, keep.gamma * s.M, keep.gamma * s.N, keep.upper, keep.lower,
                        &r.areaLower);
        r.areaTotal = r.areaUpper + r.areaLower;
        return 0;
    }
}

// The scan on the section (M >= 0) or its mirror (M < 0, mapped back).
int scan(const SectionContext& c, BendingDesignRecord& r, double N, double M, double gammaIn)
{
    bool present = std::fabs(gammaIn) >= kSmall;
    double gamma2 = present ? gammaIn : 2.1;
    const ConcreteLaw& law = c.concreteLaw;
    if (std::fabs(M) < kSmall) {
        r.epsTop = r.epsBottom = r.epsUpper = r.epsLower = law.epsC2;
        double nc, mc;
        Calc_Zwei_Lagen(&c, &nc, &mc, &r.areaUpper, gamma2 * M, gamma2 * N, law.epsC2, law.epsC2, &r.areaLower);
        if (r.areaUpper < 0.0 || r.areaLower < 0.0) {
            r.areaUpper = r.areaLower = r.areaTotal = 0.0;
            r.gamma = N != 0.0 ? nc / N : 0.0;
        } else {
            r.areaTotal = r.areaUpper + r.areaLower;
            r.gamma = gamma2;
        }
        return finite_record(r) ? 0 : 1;
    }
    SectionContext m;
    const SectionContext* worked = &c;
    if (M < 0.0) {
        m = mirrored(c);
        worked = &m;
    }
    Scan s;
    s.c = worked;
    s.N = N;
    s.M = std::fabs(M);
    s.gammaIn = gammaIn;
    s.present = present;
    s.gamma2 = gamma2;
    s.zC = Pivot_Depth(worked, true);
    int st = scan_planes(s, r);
    if (st == 0 && M < 0.0) {
        double t = r.epsTop;
        r.epsTop = r.epsBottom;
        r.epsBottom = t;
        t = r.epsUpper;
        r.epsUpper = r.epsLower;
        r.epsLower = t;
        t = r.areaUpper;
        r.areaUpper = r.areaLower;
        r.areaLower = t;
    }
    if (st == 0 && !finite_record(r)) return 1;
    return st;
}

}  // namespace

int Calc_Bemessung_Zweilagig(BendingDesignRecord* record, double N, double M, double gammaIn)
{
    DesignContext& dc = Material_State().design;
    const SectionContext& c = dc.section;
    // Cleared only when it serves (a record is most of a kilobyte of bars).
    BendingDesignRecord scratch;
    if (!record) scratch = BendingDesignRecord{};
    BendingDesignRecord& r = record ? *record : scratch;
    bool present = std::fabs(gammaIn) >= kSmall;
    double gamma1 = present ? gammaIn : 1.75;
    if (!(c.height > 0.0)) return 1;
    double d1 = c.layerDepthUpper, d2 = c.layerDepthLower;
    double e = N != 0.0 ? c.zRef + M / N : (M >= 0.0 ? 1e100 : -1e100);
    bool between = d1 <= e && e <= d2;
    if (N > 0.0 && between) return closed_form(c, r, N, M, gamma1);
    bool scanned = false;
    if (N < 0.0 && between) {
        if (scan(c, r, N, M, gammaIn) == 0) return 0;
        scanned = true;
    }
    PrimaryResult d;
    if (primary_design(dc, N, M, gamma1, d) == 0) {
        if (d.side < 0) {  // nothing to carry
            r.epsTop = r.epsBottom = r.epsUpper = r.epsLower = 0.0;
            r.areaUpper = r.areaLower = r.areaTotal = 0.0;
            r.gamma = gamma1;
            return 0;
        }
        return finish_primary(c, r, d, N, M, gamma1, scanned);
    }
    if (scanned) return 1;
    return scan(c, r, N, M, gammaIn) == 0 ? 0 : 1;
}
