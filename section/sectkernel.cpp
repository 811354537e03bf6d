// Integration kernels, section values of a part, point stress and the
// component factors (see sectkernel.h).  The segment walk cuts a strain range
// where it passes the upper bounds of the law's segments; every kernel maps
// the pieces back to its own parameter (position along an edge or line, angle
// of the circle sweep).
#include "section/sectkernel.h"

#include <algorithm>
#include <cmath>

#include "section/sectlaw.h"
#include "section/sectplace.h"
#include "section/sectstate.h"

namespace {

// Turns the strain state of a law into forces, moments and tangent for one part, and uses the same
// kernels for plain section values. Kernel_Part picks the kernel of the part's kind; the strain is
// eps0 + kappa y' on the turned coordinates yp, zp, so these and law->working must be current
// before a call. Edge, circle and line kernels let walk cut the strain range and evaluate each
// piece with seg_eval; the sums gather in an Acc and are added to the caller's record. Modifiers
// and component factors live in the shared Section_Engine state.
constexpr double kPi = 3.14159265358979323846;

// Three-point Gauss rule on the range 0 to 1, with weights that sum to 1. It is exact up to degree
// 5, enough for a cubic stress times y z along a straight edge.
const double G3_T[3] = {0.11270166537926, 0.5, 0.88729833462074};
const double G3_W[3] = {5.0 / 18.0, 8.0 / 18.0, 5.0 / 18.0};
// The five-point Gauss rule on the same range, exact up to degree 9; the circle needs it because
// its integrand holds sines and cosines of the angle.
const double G5_T[5] = {0.04691007703066802, 0.2307653449471585, 0.5, 0.7692346550528415, 0.9530899229693319};
const double G5_W[5] = {0.1184634425280945, 0.239314335249683, 0.2844444444444445, 0.239314335249683,
                        0.1184634425280945};

// Modifier factors of one side of the threshold: strain, stress, slope.
struct Mod {
    // fe multiplies the strain before the law is entered, fs the stress that comes out. fd alone
    // scales the slope; seg_eval does not multiply fe or fs into it.
    double fe, fs, fd;
};

const Mod kNoMod = {1.0, 1.0, 1.0};

// Stress and slope of a segment at the raw strain e.
inline void seg_eval(const LawSegment& g, const Mod& m, double e, double& sig, double& slope)
{
    // Segments are stored in scaled form, so the modified strain is first shifted and scaled to
    // the segment's own variable.
    const double x = (m.fe * e - g.x0) * g.scale;
    sig = (g.offset + g.amplitude * Eval_Stress_Strain_Law(g.shape, x, g.parameter)) * m.fs;
    // The scale enters again by the chain rule: amplitude 20 and scale 500 give a factor 10000 on
    // the slope of the shape. A constant segment, shape 0, has slope 0.
    slope = g.shape > 0 ? g.amplitude * g.scale * Eval_Stress_Strain_Slope(g.shape, x, g.parameter) * m.fd : 0.0;
}

// Walk over one side of the modifier threshold: raw strains lo <= hi.  A
// degenerate range (lo == hi) gives one piece in the segment holding it.
template <class Emit>
void walk_side(const Spannungsdehnungslinie* law, double lo, double hi, const Mod& m, Emit& emit)
{
    // Segment bounds are in modified strain, so the range is mapped by fe first. A negative fe
    // reverses it, and rev remembers that ma then belongs to hi.
    double ma = m.fe * lo, mb = m.fe * hi;
    const bool rev = ma > mb;
    if (rev) std::swap(ma, mb);
    const int n = law->segment_count;
    int i = 0;
    while (i < n && law->segments[i].upper < ma) ++i;
    // A single strain value still has to give one piece, since a whole edge or circle may lie at
    // that strain. Segments of negative shape carry no stress and are passed over.
    if (lo == hi || ma == mb) {
        if (i < n && law->segments[i].shape >= 0) emit(lo, hi, law->segments[i], m);
        return;
    }
    double start = ma;
    for (; i < n && start < mb; ++i) {
        const LawSegment& g = law->segments[i];
        // The clamp keeps the pieces adjoining and inside the range. With fe = 1, uppers 0, 2, 10
        // and the range -1 to 3, the pieces are -1 to 0, 0 to 2 and 2 to 3. Strains beyond the
        // last upper give no piece, hence no stress.
        const double end = std::min(std::max(g.upper, start), mb);
        if (end > start && g.shape >= 0) {
            // At the two ends of the range the raw strain itself is handed on instead of start /
            // fe, because the division could miss it by a rounding error and the kernels would
            // then not reach the end of the edge.
            double e1 = start == ma ? (rev ? hi : lo) : start / m.fe;
            double e2 = end == mb ? (rev ? lo : hi) : end / m.fe;
            if (e1 > e2) std::swap(e1, e2);
            emit(e1, e2, g, m);
        }
        start = end;
    }
}

// Segment walk over the raw strains ea <= eb with the engine's modifiers.
template <class Emit>
void walk(const Spannungsdehnungslinie* law, double ea, double eb, Emit&& emit)
{
    const LawModifiers& md = Section_Engine().modifiers;
    // Bit 1 switches on the factors below the threshold, bit 2 those above; a side without its bit
    // uses factors of 1.
    if (!(md.flags & 0x3)) {
        walk_side(law, ea, eb, kNoMod, emit);
        return;
    }
    const Mod comp = (md.flags & 0x1) ? Mod{md.c_strain, md.c_stress, md.c_slope} : kNoMod;
    const Mod tens = (md.flags & 0x2) ? Mod{md.t_strain, md.t_stress, md.t_slope} : kNoMod;
    const double t = md.threshold;
    // A constant strain exactly at the threshold is treated as belonging to the lower side.
    if (ea == eb) {
        walk_side(law, ea, eb, ea <= t ? comp : tens, emit);
        return;
    }
    // The range is cut at the threshold, so neither side is counted twice: -2 to 1 with threshold
    // 0 gives -2 to 0 with the lower factors and 0 to 1 with the upper ones.
    if (ea < t) walk_side(law, ea, std::min(eb, t), comp, emit);
    if (eb > t) walk_side(law, std::max(ea, t), eb, tens, emit);
}

// Contribution of one part before it is added: forces and the 3 x 3 tangent
// (rows N, My, Mz; columns eps0, ky, kz).
struct Acc {
    // Kept apart from the caller's record, because the fourth component must be formed from this
    // contribution alone and not from the sums already there.
    double N = 0, My = 0, Mz = 0;
    double t[3][3] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
};

// R4 = c0 N + c2 My - c1 Mz of a contribution and, with the tangent, the R4
// row and the column of the fourth variable (the strain is e - x4 s).
void add_fourth(double* out, const Acc& a, double c0, double c1, double c2, bool tangent)
{
    // This is the integral of stress times s = c0 + c1 y + c2 z. N, My and -Mz are the integrals
    // of stress times 1, z and y, which explains the order of the coefficients and the minus sign.
    out[RES_R4] += c0 * a.N + c2 * a.My - c1 * a.Mz;
    if (!tangent) return;
    double r[3];
    for (int j = 0; j < 3; ++j) {
        r[j] = c0 * a.t[0][j] + c2 * a.t[1][j] - c1 * a.t[2][j];
        out[Res_Tangent(RES_R4, j)] += r[j];
    }
    // The fourth variable lowers the strain by x4 s, so its column is minus the three tangent
    // columns weighted with c0, c1, c2. The corner term below becomes minus the integral of slope
    // times s squared.
    for (int i = 0; i < 3; ++i) out[Res_Tangent(i, 3)] -= c0 * a.t[i][0] + c1 * a.t[i][1] + c2 * a.t[i][2];
    out[Res_Tangent(RES_R4, 3)] -= c0 * r[0] + c1 * r[1] + c2 * r[2];
}

// Adds a contribution, with its fourth component when a distribution is given.
void add_acc(double* out, const Acc& a, const PartPrestrain* dist, bool tangent)
{
    out[RES_N] += a.N;
    out[RES_MY] += a.My;
    out[RES_MZ] += a.Mz;
    if (tangent)
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) out[Res_Tangent(i, j)] += a.t[i][j];
    if (dist) add_fourth(out, a, dist->eps0, dist->ky, dist->kz, tangent);
}

const PartPrestrain* active(const PartPrestrain* dist)
{
    // An inactive distribution becomes null here, and add_acc then leaves R4 and its tangent terms
    // as they are.
    return dist && Is_Gruppe_Vordehnung_Aktiv(dist) ? dist : nullptr;
}

// Position at fraction t of the way from (ya, za) to (yb, zb), exact at the ends.
inline void lerp(double ya, double za, double yb, double zb, double t, double& y, double& z)
{
    // The formula with t = 1 can miss the end node by a rounding error. Taking the node's own
    // coordinates lets edges that share a node meet without a gap.
    if (t <= 0.0) {
        y = ya;
        z = za;
    } else if (t >= 1.0) {
        y = yb;
        z = zb;
    } else {
        y = ya + t * (yb - ya);
        z = za + t * (zb - za);
    }
}

// Fractions of a piece [e1, e2] of the strain range ea .. eb.
inline void fractions(double ea, double eb, double e1, double e2, double& t1, double& t2)
{
    // With a constant strain no position can be found from it, so the one piece covers the whole
    // length.
    if (ea == eb) {
        t1 = 0.0;
        t2 = 1.0;
        return;
    }
    // On a falling strain the fractions come out reversed: from 4 to 0 the piece 1 to 2 gives 0.75
    // and 0.5, which the swap puts in order.
    t1 = (e1 - ea) / (eb - ea);
    t2 = (e2 - ea) / (eb - ea);
    if (t1 > t2) std::swap(t1, t2);
}

// A synthetic law of one segment over all strains.
void one_segment_law(Spannungsdehnungslinie& law, int shape, double offset, double amplitude)
{
    // Reset as a whole first, so nothing of an earlier use, such as a working plane, stays behind;
    // the caller sets the working plane afterwards.
    law = Spannungsdehnungslinie{};
    law.segment_count = 1;
    law.segments[0] = LawSegment{0.0, SECTION_LARGE, 0, 0, offset, amplitude, 1.0, 1.0, shape};
}

}  // namespace

int Kernel_Point_Group(const Spannungsdehnungslinie* law, const Querschnittsgruppe* part,
                       const PartPrestrain* distribution, double factor, double* out, int flags)
{
    if (!law || !part || !out || part->kind != QS_POINTS || !part->items) return 0;
    const bool tangent = flags & KERNEL_TANGENT;
    const double e0 = law->working.eps0, k = law->working.kappa;
    Acc a;
    const PtrArr* items = part->items;
    for (int n = 0; n < items->count; ++n) {
        const PointItem* it = static_cast<const PointItem*>(items->items[n]);
        if (!it || !it->node) continue;
        // The strain varies along y' only, because the section has been turned to the direction of
        // the plane; z' matters just for the lever arm.
        const double y = it->node->yp, z = it->node->zp;
        const double e = e0 + k * y;
        double fs, fd;
        const double fe = Get_Law_Modifier_Factors(e, &fs, &fd);
        // The segment is sought at the modified strain, since the bounds are in that measure. A
        // point beyond the last segment or in one of negative shape adds nothing.
        const int i = Find_Law_Segment(law, fe * e);
        if (i >= law->segment_count || law->segments[i].shape < 0) continue;
        double sig, E;
        seg_eval(law->segments[i], Mod{fe, fs, fd}, e, sig, E);
        // A positive stress at positive y' gives a negative Mz: stress 200, factor 1, area 0.001,
        // y' = 0.2 and z' = 0.1 give F = 0.2, My = 0.02 and Mz = -0.04.
        const double F = sig * factor * it->area;
        a.N += F;
        a.My += z * F;
        a.Mz -= y * F;
        if (tangent && law->segments[i].shape != 0) {
            // Rows of the tangent carry the lever arms 1, z, -y and columns the strain factors 1,
            // y, z, so each term is T times one of each.
            const double T = E * factor * it->area;
            a.t[0][0] += T;
            a.t[1][0] += z * T;
            a.t[2][0] -= y * T;
            a.t[0][1] += y * T;
            a.t[1][1] += z * y * T;
            a.t[2][1] -= y * y * T;
            a.t[0][2] += z * T;
            a.t[1][2] += z * z * T;
            a.t[2][2] -= y * z * T;
        }
    }
    // The distribution is combined with moments about the turned axes, so its coefficients must be
    // given in that same frame.
    add_acc(out, a, active(distribution), tangent);
    return 1;
}

int Kernel_Area_Edge(const Querschnittskante* edge, const Spannungsdehnungslinie* law, double factor,
                     const PartPrestrain* distribution, double* out, int flags)
{
    if (!edge || !law || !out || !edge->start || !edge->end) return 0;
    const Querschnittsknoten* a = edge->start;
    const Querschnittsknoten* b = edge->end;
    // The area integral is turned into a boundary integral over dy', so an edge of constant y'
    // adds nothing and still counts as success.
    if (a->yp == b->yp) return 1;
    // The edge is always walked towards growing y', with o keeping its real direction. Two areas
    // sharing an edge in opposite directions thus compute the same numbers with opposite signs.
    const double o = a->yp < b->yp ? 1.0 : -1.0;
    const Querschnittsknoten* p = o > 0 ? a : b;
    const Querschnittsknoten* q = o > 0 ? b : a;
    const double y1 = p->yp, z1 = p->zp, y2 = q->yp, z2 = q->zp;
    const bool tangent = flags & KERNEL_TANGENT;
    const double e0 = law->working.eps0, k = law->working.kappa;
    const double ea = e0 + k * y1, eb = e0 + k * y2;
    double I[3] = {0, 0, 0};           // int s z, 1/2 int s z^2, int s y z  (dy')
    double J[6] = {0, 0, 0, 0, 0, 0};  // int E z, E y z, E z^2/2, E y^2 z, E y z^2/2, E z^3/3
    walk(law, std::min(ea, eb), std::max(ea, eb), [&](double e1, double e2, const LawSegment& g, const Mod& m) {
        double t1, t2, py1, pz1, py2, pz2;
        fractions(ea, eb, e1, e2, t1, t2);
        lerp(y1, z1, y2, z2, t1, py1, pz1);
        lerp(y1, z1, y2, z2, t2, py2, pz2);
        const double D = py2 - py1;
        if (D == 0.0) return;
        // Constant stress has a closed form for linear z and y. From z 1 to 3 over D = 2 with
        // stress 1, I[0] is 4 and I[1] is 13/3. Leaving early skips the tangent, which is zero
        // here.
        if (g.shape == 0) {
            const double s0 = g.offset * m.fs;
            I[0] += s0 * D * (pz1 + pz2) / 2.0;
            I[1] += 0.5 * s0 * D * (pz1 * pz1 + pz1 * pz2 + pz2 * pz2) / 3.0;
            I[2] += s0 * D * (2.0 * py1 * pz1 + py1 * pz2 + py2 * pz1 + 2.0 * py2 * pz2) / 6.0;
            return;
        }
        for (int n = 0; n < 3; ++n) {
            const double y = py1 + G3_T[n] * D;
            const double z = pz1 + G3_T[n] * (pz2 - pz1);
            double sig, E;
            seg_eval(g, m, e0 + k * y, sig, E);
            const double w = G3_W[n] * D;
            // The stress does not change along z', so the integration over z' is done beforehand
            // and leaves z, z squared by 2 and z cubed by 3 as factors.
            I[0] += w * sig * z;
            I[1] += w * sig * z * z / 2.0;
            I[2] += w * sig * y * z;
            if (tangent) {
                const double wE = w * E;
                J[0] += wE * z;
                J[1] += wE * y * z;
                J[2] += wE * z * z / 2.0;
                J[3] += wE * y * y * z;
                J[4] += wE * y * z * z / 2.0;
                J[5] += wE * z * z * z / 3.0;
            }
        }
    });
    // Edges running from y' towards z' enclose a positive area. In the unit square the top edge
    // runs from (1,1) to (0,1): o is -1 and I[0] is 1 for unit stress, so N is +1. The opposite
    // sense gives negative contributions.
    const double c = -o * factor;  // area integral = -o * edge integral
    Acc acc;
    acc.N = c * I[0];
    acc.My = c * I[1];
    acc.Mz = -c * I[2];
    if (tangent) {
        acc.t[0][0] = c * J[0];
        acc.t[0][1] = c * J[1];
        acc.t[0][2] = c * J[2];
        acc.t[1][0] = c * J[2];
        acc.t[1][1] = c * J[4];
        acc.t[1][2] = c * J[5];
        acc.t[2][0] = -c * J[1];
        acc.t[2][1] = -c * J[3];
        acc.t[2][2] = -c * J[4];
    }
    add_acc(out, acc, active(distribution), tangent);
    return 1;
}

int Kernel_Circle(const Spannungsdehnungslinie* law, const Querschnittsgruppe* part, double factor, double* out,
                  int flags)
{
    if (!law || !part || !out || part->kind != QS_CIRCLE || !part->centre) return 0;
    double R = part->radius, f = factor;
    // A negative radius takes the circle off instead of adding it: the geometry uses the absolute
    // value and the sign moves into the factor.
    if (R < 0.0) {
        R = -R;
        f = -f;
    }
    if (R == 0.0) return 1;
    const bool tangent = flags & KERNEL_TANGENT;
    const double yc = part->centre->yp, zc = part->centre->zp;
    const double e0 = law->working.eps0, k = law->working.kappa;
    const double ea = e0 + k * (yc - R), eb = e0 + k * (yc + R);
    const double R2 = R * R;
    // Sweep angle at which the strain reaches e (y' = yc - R cos theta).
    auto theta = [&](double e) {
        if (ea == eb) return e == ea ? 0.0 : kPi;
        // Strains at or beyond the ends map exactly to 0 or pi. Which end is which depends on the
        // sign of the curvature, as theta 0 is the side of the smallest y'.
        if (e <= std::min(ea, eb)) return k >= 0 ? 0.0 : kPi;
        if (e >= std::max(ea, eb)) return k >= 0 ? kPi : 0.0;
        // d is R cos theta. For yc = 0, R = 2, eps0 = 0 and kappa = 1 the strain 0 gives d = 0 and
        // a quarter turn, the centre line. The maximum with 0 keeps rounding from putting a
        // negative value under the root.
        const double d = yc - (e - e0) / k;
        return std::atan2(std::sqrt(std::max(R2 - d * d, 0.0)), d);
    };
    Acc a;
    walk(law, std::min(ea, eb), std::max(ea, eb), [&](double e1, double e2, const LawSegment& g, const Mod& m) {
        // Under constant strain the single piece takes the full half turn. With negative curvature
        // the angle falls as the strain rises, hence the swap.
        double th1 = ea == eb ? 0.0 : theta(e1), th2 = ea == eb ? kPi : theta(e2);
        if (th1 > th2) std::swap(th1, th2);
        const double D = th2 - th1;
        if (D <= 0.0) return;
        if (g.shape == 0) {
            const double s0 = g.offset * m.fs;
            // The integral of 2 sin squared over the sweep. For the full range D is pi and the
            // second term vanishes, so the area becomes pi R squared.
            const double core = D - std::cos(th1 + th2) * std::sin(D);
            const double s1 = std::sin(th1), s2 = std::sin(th2);
            const double area = R2 * core;
            const double sy = R2 * (yc * core - (2.0 * R / 3.0) * (s2 * s2 * s2 - s1 * s1 * s1));
            a.N += s0 * area;
            a.My += s0 * zc * area;
            a.Mz -= s0 * sy;
            return;
        }
        // The 5-point rule on sub-pieces of at most a quarter turn: exact for
        // linear and parabolic stresses over the whole half-turn sweep.
        const int parts = static_cast<int>(std::ceil(D / (kPi / 4) - 1e-12));
        // The small deduction above keeps a sweep of pi at four pieces, 20 points in all, despite
        // rounding. A tiny sweep whose count comes out as 0 still gets one piece.
        const int nsub = parts < 1 ? 1 : parts;
        const double h = D / nsub;
        for (int n = 0; n < 5 * nsub; ++n) {
            // One loop runs over pieces and points: n / 5 is the piece by integer division and n %
            // 5 the point, so n = 7 is point 2 of piece 1.
            const double th = th1 + (n / 5) * h + G5_T[n % 5] * h;
            const double sn = std::sin(th);
            const double y = yc - R * std::cos(th);
            // Area of a strip parallel to z': chord 2 R sin theta times the width R sin theta
            // dtheta.
            const double w = G5_W[n % 5] * h * 2.0 * R2 * sn * sn;
            double sig, E;
            seg_eval(g, m, e0 + k * y, sig, E);
            a.N += w * sig;
            a.My += w * sig * zc;
            a.Mz -= w * sig * y;
            if (tangent) {
                const double wE = w * E;
                const double Ey = wE * y, Ez = wE * zc;
                a.t[0][0] += wE;
                a.t[0][1] += Ey;
                a.t[0][2] += Ez;
                a.t[1][0] += Ez;
                a.t[1][1] += Ey * zc;
                // The strip reaches R sin theta to either side of zc, so its mean z squared is zc
                // squared plus a third of that half length squared. In the other terms z enters
                // linearly and zc is enough.
                a.t[1][2] += wE * (zc * zc + R2 * sn * sn / 3.0);
                a.t[2][0] -= Ey;
                a.t[2][1] -= Ey * y;
                a.t[2][2] -= Ey * zc;
            }
        }
    });
    a.N *= f;
    a.My *= f;
    a.Mz *= f;
    for (auto& row : a.t)
        for (double& v : row) v *= f;
    // No distribution is passed, so R4 and its tangent terms stay unchanged. Add_Vierte_Komponente
    // can form them from a record that holds this part alone.
    add_acc(out, a, nullptr, tangent);
    return 1;
}

int Kernel_Line_Group(const Spannungsdehnungslinie* law, const Querschnittsgruppe* part, double factor, double* out,
                      int flags)
{
    if (!law || !part || !out || part->kind != QS_LINES || !part->items) return 0;
    const bool tangent = flags & KERNEL_TANGENT;
    const double e0 = law->working.eps0, k = law->working.kappa;
    Acc total;
    const PtrArr* items = part->items;
    for (int n = 0; n < items->count; ++n) {
        const LineItem* it = static_cast<const LineItem*>(items->items[n]);
        if (!it || !it->edge || !it->edge->start || !it->edge->end) continue;
        const Querschnittsknoten* a = it->edge->start;
        const Querschnittsknoten* b = it->edge->end;
        // The swap only orders y'. Lines are integrated over their length, which has no sign, so
        // unlike for an area edge the direction has no effect.
        if (b->yp < a->yp) std::swap(a, b);
        const double y1 = a->yp, z1 = a->zp, y2 = b->yp, z2 = b->zp;
        const double len = std::hypot(y2 - y1, z2 - z1);
        if (len == 0.0) continue;
        const double ea = e0 + k * y1, eb = e0 + k * y2;
        Acc l;
        walk(law, std::min(ea, eb), std::max(ea, eb), [&](double e1, double e2, const LawSegment& g, const Mod& m) {
            double t1, t2, py1, pz1, py2, pz2;
            fractions(ea, eb, e1, e2, t1, t2);
            lerp(y1, z1, y2, z2, t1, py1, pz1);
            lerp(y1, z1, y2, z2, t2, py2, pz2);
            const double L = (t2 - t1) * len;
            if (L <= 0.0) return;
            // Under constant stress the resultant acts at the middle of the piece, so the mean
            // coordinates give exact moments.
            if (g.shape == 0) {
                const double F = g.offset * m.fs * L;
                l.N += F;
                l.My += F * (pz1 + pz2) / 2.0;
                l.Mz -= F * (py1 + py2) / 2.0;
                return;
            }
            for (int q = 0; q < 3; ++q) {
                const double y = py1 + G3_T[q] * (py2 - py1);
                const double z = pz1 + G3_T[q] * (pz2 - pz1);
                double sig, E;
                seg_eval(g, m, e0 + k * y, sig, E);
                const double w = G3_W[q] * L;
                l.N += w * sig;
                l.My += w * sig * z;
                l.Mz -= w * sig * y;
                if (tangent) {
                    const double wE = w * E;
                    l.t[0][0] += wE;
                    l.t[0][1] += wE * y;
                    l.t[0][2] += wE * z;
                    l.t[1][0] += wE * z;
                    l.t[1][1] += wE * y * z;
                    l.t[1][2] += wE * z * z;
                    l.t[2][0] -= wE * y;
                    l.t[2][1] -= wE * y * y;
                    l.t[2][2] -= wE * y * z;
                }
            }
        });
        // Thickness turns the integrals along the line into forces: stress 100 on a length of 2
        // with thickness 0.01 and factor 1 gives N = 2. It is applied after the walk because it is
        // constant along the line.
        const double ff = factor * it->thickness;
        total.N += ff * l.N;
        total.My += ff * l.My;
        total.Mz += ff * l.Mz;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) total.t[i][j] += ff * l.t[i][j];
    }
    add_acc(out, total, nullptr, tangent);
    return 1;
}

int Kernel_Part(const Spannungsdehnungslinie* law, const Querschnittsgruppe* part, double factor,
                const PartPrestrain* distribution, double* out, int flags)
{
    if (!law || !part || !out) return 0;
    switch (part->kind) {
    case QS_POINTS: return Kernel_Point_Group(law, part, distribution, factor, out, flags);
    case QS_AREA: {
        if (!part->items) return 0;
        // A failing edge does not stop the loop: the other edges are still added and the answer
        // becomes 0, so the record is then incomplete rather than untouched.
        int ok = 1;
        for (int n = 0; n < part->items->count; ++n)
            ok &= Kernel_Area_Edge(static_cast<const Querschnittskante*>(part->items->items[n]), law, factor,
                                   distribution, out, flags);
        return ok;
    }
    case QS_CIRCLE: return Kernel_Circle(law, part, factor, out, flags);
    case QS_LINES: return Kernel_Line_Group(law, part, factor, out, flags);
    default: return 0;
    }
}

void Add_Vierte_Komponente(double* rec, double c0, double c1, double c2, int flags)
{
    if (!rec) return;
    // The sums are copied out first, as add_fourth writes into the same record. The coefficients
    // hold for one distribution, so the record should contain only contributions that share it.
    Acc a;
    a.N = rec[RES_N];
    a.My = rec[RES_MY];
    a.Mz = rec[RES_MZ];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) a.t[i][j] = rec[Res_Tangent(i, j)];
    add_fourth(rec, a, c0, c1, c2, flags & KERNEL_TANGENT);
}

int Integrate_Part_Values(Querschnitt* s, const Querschnittsgruppe* part, int mode, double* values)
{
    if (!s || !part || !values || part->kind < QS_POINTS || part->kind > QS_LINES) return 0;
    const double f = part->scaling.factor;
    // A part with factor 0 adds nothing to the values and counts as success.
    if (f == 0.0) return 1;
    // The kernels read the turned coordinates of the nodes, so these must fit the present
    // placement before the first integration.
    Refresh_Querschnitt_Lage(s);
    // Section values are geometry: the law modifiers stay out of them.
    SectionEngineState& eng = Section_Engine();
    const int32_t saved_mod = eng.modifiers.flags;
    // The flags are shared with all other calculations. They are put back at the end, so no return
    // may be placed between here and there.
    eng.modifiers.flags = 0;
    int ok = 1;
    Spannungsdehnungslinie unit, linear;
    one_segment_law(unit, 0, 1.0, 0.0);
    one_segment_law(linear, 1, 0.0, 1.0);
    unit.working = StrainPlane{0.0, 1.0, 0.0, 0.0};
    double r[20] = {};
    // With unit stress N is the area, -Mz the integral of y' and My that of z'. The results are
    // added to values, which lets a caller sum over parts.
    ok &= Kernel_Part(&unit, part, f, nullptr, r, 0);
    values[0] += r[RES_N];
    values[1] += -r[RES_MZ];
    values[2] += r[RES_MY];
    if (mode >= 2) {
        linear.working = StrainPlane{0.0, 0.0, 1.0, 0.0};
        std::fill(r, r + 20, 0.0);
        // Now the stress equals y', so the same resultants become the integrals of y' squared and
        // y' z'.
        ok &= Kernel_Part(&linear, part, f, nullptr, r, 0);
        values[4] += -r[RES_MZ];
        values[5] += r[RES_MY];
        const SectionPlacement saved = s->placement;
        // A quarter turn brings the old z' direction onto y', so the same pass gives the integral
        // of z' squared; the sign of the axis drops out in the square. The saved placement must
        // come back afterwards, or later integrals would use turned coordinates.
        Turn_Querschnitt(s, kPi / 2);
        std::fill(r, r + 20, 0.0);
        ok &= Kernel_Part(&linear, part, f, nullptr, r, 0);
        values[3] += -r[RES_MZ];
        Copy_Querschnitt_Lage(s, &saved, 0);
        Refresh_Querschnitt_Lage(s);
    }
    const PartPrestrain& pp = part->prestrain;
    if (mode > 2 && Is_Gruppe_Vordehnung_Aktiv(&pp)) {
        const SectionPlacement saved = s->placement;
        StrainPlaneCart own{pp.eps0, pp.ky, pp.kz, 0.0}, placed;
        // The pre-strain is given in the section's own frame and has to be carried into the
        // present placement before its direction can be used.
        Transform_Ebene_Lage(&own, saved.y0, saved.z0, saved.angle, &placed);
        StrainPlane polar;
        Convert_Dehnungsebene_Polar(&placed, &polar);
        // The kernels know strains along y' only, so the section is turned to the direction of the
        // pre-strain. For an angle near zero the turn is spared and ky of the placed plane serves
        // as the gradient.
        const bool turned = std::fabs(polar.angle) > 1e-10;
        if (turned) Turn_Querschnitt(s, polar.angle);
        linear.working = StrainPlane{0.0, polar.eps0, turned ? polar.kappa : placed.ky, 0.0};
        std::fill(r, r + 20, 0.0);
        ok &= Kernel_Part(&linear, part, f, nullptr, r, 0);
        // s = eps0 + kappa y' in this frame: integral of s^2 = eps0 N - kappa Mz.
        values[9] += linear.working.eps0 * r[RES_N] - linear.working.kappa * r[RES_MZ];
        if (turned) {
            Copy_Querschnitt_Lage(s, &saved, 0);
            Refresh_Querschnitt_Lage(s);
        }
    }
    eng.modifiers.flags = saved_mod;
    return ok;
}

int Calc_Punkt_Spannung(const Querschnittsgruppe* part, const StrainPlane* plane, double y, double z,
                        double* strain, double* stress)
{
    // With a null plane the strain stays 0, and the stress is then what the part's law gives at
    // strain 0.
    double e = 0.0;
    if (plane) {
        // The coordinates are not turned here; the position is projected on the direction of the
        // plane. With eps0 = 1, kappa = 2, angle 0 and y = 0.5 the strain is 2.
        e = plane->eps0 + plane->kappa * (y * std::cos(plane->angle) + z * std::sin(plane->angle));
        if (part) {
            const Spannungsdehnungslinie* law = part->law;
            if (law && (law->prestrain.eps0 != 0.0 || law->prestrain.kappa != 0.0)) {
                const StrainPlane& p = law->prestrain;
                e += (p.eps0 + p.kappa * (y * std::cos(p.angle) + z * std::sin(p.angle))) * Get_Vordehnung_Faktor();
            }
            const PartPrestrain& d = part->prestrain;
            // Same sign as in add_fourth: the fourth variable takes the part's distribution off
            // the strain. A fourth value of 0.5 with d.eps0 = 1 and no gradients lowers it by 0.5.
            e -= plane->fourth * (d.eps0 + d.ky * y + d.kz * z);
        }
    }
    if (strain) *strain = e;
    if (stress) {
        double sig = 0.0;
        if (part && part->law) {
            double fs, fd;
            // The strain given back stays unmodified; only the value entering the law carries the
            // strain factor, and the stress factor follows after the evaluation.
            const double m = e * Get_Law_Modifier_Factors(e, &fs, &fd);
            const int i = Find_Law_Segment(part->law, m);
            // Beyond the last segment the stress stays 0, as in the kernels.
            if (i < part->law->segment_count) {
                Eval_Segment_Raw(&part->law->segments[i], 1.0, m, &sig, nullptr);
                sig *= fs;
            }
        }
        *stress = sig;
    }
    return 1;
}

int Calc_Punkt_Spannung(const Querschnitt*, const Querschnittsgruppe* part, const StrainPlane* plane, double y,
                        double z, double* strain, double* stress)
{
    return Calc_Punkt_Spannung(part, plane, y, z, strain, stress);
}

double Calc_Vordehnung_Punkt(const PartPrestrain* plane, double y, double z)
{
    // An inactive distribution counts as 0 everywhere, whatever its coefficients hold.
    if (!Is_Gruppe_Vordehnung_Aktiv(plane)) return 0.0;
    return plane->eps0 + plane->ky * y + plane->kz * z;
}

int Set_Material_Faktoren(const double* factors)
{
    SectionEngineState& eng = Section_Engine();
    // A null pointer puts all four factors back to 1 and switches them off. The setting holds for
    // every later calculation until the next call.
    for (int i = 0; i < 4; ++i) eng.component_factors[i] = factors ? factors[i] : 1.0;
    eng.component_factors_on = factors ? 1 : 0;
    return 1;
}

double* Get_Material_Faktoren(double* out)
{
    if (!out) return nullptr;
    const SectionEngineState& eng = Section_Engine();
    // The factors are copied out even when they are switched off; only the returned null tells the
    // caller that they are not in use.
    for (int i = 0; i < 4; ++i) out[i] = eng.component_factors[i];
    return eng.component_factors_on ? out : nullptr;
}

void Apply_Material_Faktoren(double* forces)
{
    const SectionEngineState& eng = Section_Engine();
    if (!forces || !eng.component_factors_on) return;
    // Works in place, so a second call on the same vector multiplies the factors in again.
    for (int i = 0; i < 4; ++i) forces[i] *= eng.component_factors[i];
}

// Multiplies by the caller's own four factors, independent of the engine's switch and stored
// factors.
void Scale_Kraefte(double* a, const double* b)
{
    if (!a || !b) return;
    for (int i = 0; i < 4; ++i) a[i] *= b[i];
}
