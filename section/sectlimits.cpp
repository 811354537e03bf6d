// Strain limits of the cross-section engine (see sectlimits.h): limits of a
// law, the strain envelope, the strain extremes and the utilisation of a
// plane, the ultimate strain planes by domain parameter, and the convex hulls
// of the limit strains with their common tangent.
#include "section/sectlimits.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "base/memhelp.h"
#include "section/sectlaw.h"
#include "section/sectobj.h"
#include "section/sectplace.h"
#include "section/sectstate.h"

// Turns the strain limits of the laws into limits for the whole section and finds the strain
// planes that reach them. The limits feed two sources: the envelope, read by the utilisation and
// the domain formulas, and the pair of hulls, read in hull mode. Routines that take a plane turn
// the section by its angle first, so that strain changes along y' alone, then put the placement
// back. The envelope, hull block, flags and placement are shared state in the section, so the
// envelope has to be filled before the utilisation or the domain formulas use it.
int Get_Law_Strain_Limits(const Spannungsdehnungslinie* law, double* lower, double* upper)
{
    if (!law || !lower || !upper) return 0;
    const double eu = std::fabs(law->values[LV_EPS_U]);
    const int cls = Get_Law_Class(law);
    *lower = -eu;
    *upper = cls == 1 ? SECTION_LARGE : eu;
    return cls;
}

// Takes the outermost value per limit class. A class 1 law with limit -3.5 and LV_EPS_D -2 gives
// e_cu = -3.5 and e_c2 = -2; a class 2 law with 5 gives e_smin = -5 and e_su = 5. A null entry in
// the list yields class 0 and is passed over.
int Calc_Section_Envelope(Querschnitt* s)
{
    if (!s) return 0;
    // The first law of a class sets the value and later ones only widen it. Starting the
    // comparison from 0.0 instead would let the zero win, for example fmax(0, -2) for c2.
    bool have1 = false, have2 = false;
    double cu = 0.0, c2 = 0.0, smin = 0.0, su = 0.0;
    for (int k = 0; k < s->laws->count; ++k) {
        const Spannungsdehnungslinie* law = static_cast<const Spannungsdehnungslinie*>(s->laws->items[k]);
        double lo, hi;
        const int cls = Get_Law_Strain_Limits(law, &lo, &hi);
        if (cls == 1) {
            const double ec = law->values[LV_EPS_D];
            cu = have1 ? std::fmin(cu, lo) : lo;
            c2 = have1 ? std::fmax(c2, ec) : ec;
            have1 = true;
        } else if (cls == 2) {
            smin = have2 ? std::fmin(smin, lo) : lo;
            su = have2 ? std::fmax(su, hi) : hi;
            have2 = true;
        }
    }
    // A class without laws borrows the pair of the other one, so the formulas always have four
    // numbers. With two-sided laws alone and a limit of 5 this makes e_cu = -5 and e_c2 = +5,
    // which is why readers of e_c2 test its sign. With no usable law the four stay 0.
    if (!have1) {
        cu = smin;
        c2 = su;
    }
    if (!have2) {
        smin = cu;
        su = c2;
    }
    SectionEnvelope& e = s->envelope;
    e.e_cu = cu;
    e.e_c2 = c2;
    e.e_smin = smin;
    e.e_su = su;
    for (double& r : e.reserved) r = 0.0;
    s->flags |= QS_ENVELOPE;
    return 1;
}

// ---- extremes, utilisation, domain planes ----

namespace {

constexpr double kLarge = SECTION_LARGE;

// Strain range of one part under a plane given in the current (turned)
// frame with angle 0; `turn` is the angle the section was turned by for the
// plane.  The laws' own pre-strains (section flag 0x4000) and the part's
// pre-strain distribution (setting 0x2000) enter as in the resultants.
// 1 with the range, 0 for an empty part, -1 for an unknown kind.
int part_strain_range(Querschnitt* s, const Querschnittsgruppe* part, const StrainPlane& plane, double turn,
                      double& emin, double& ymin, double& emax, double& ymax)
{
    const Spannungsdehnungslinie* law = part->law;
    // In the turned frame the plane has angle 0, so its whole curvature is the y' component and
    // the z' component starts at 0.
    StrainPlaneCart w{plane.eps0, plane.kappa, 0.0, 0.0};
    bool extra = false;
    if ((s->flags & QS_WITH_LAW_PRESTRAIN) && (law->prestrain.eps0 != 0.0 || law->prestrain.kappa != 0.0)) {
        const double f = Get_Vordehnung_Faktor();
        // The direction of the law's pre-strain is brought into the turned frame before it is
        // split into components; otherwise they could not be added to those of the plane.
        const double ap = law->prestrain.angle - turn;
        w.eps0 += f * law->prestrain.eps0;
        w.ky += f * law->prestrain.kappa * std::cos(ap);
        w.kz += f * law->prestrain.kappa * std::sin(ap);
        extra = true;
    }
    const PartPrestrain& pp = part->prestrain;
    if ((s->settings.flags & QS_SET_FOURTH) && Is_Gruppe_Vordehnung_Aktiv(&pp)) {
        // The part's own pre-strain is given in section axes, so it is moved to the current
        // placement first. It is then subtracted, scaled by the plane's fourth value; with fourth
        // = 0 it has no effect.
        StrainPlaneCart own{pp.eps0, pp.ky, pp.kz, 0.0}, placed;
        Transform_Ebene_Lage(&own, s->placement.y0, s->placement.z0, s->placement.angle, &placed);
        w.eps0 -= plane.fourth * placed.eps0;
        w.ky -= plane.fourth * placed.ky;
        w.kz -= plane.fourth * placed.kz;
        extra = true;
    }
    double e0 = w.eps0, k = w.ky;
    double angle = 0.0;
    // The added pre-strains can tilt the gradient away from y'. The polar form gives the direction
    // in which the combined strain changes, and the part is measured along that direction.
    if (extra) {
        StrainPlane polar;
        Convert_Dehnungsebene_Polar(&w, &polar);
        e0 = polar.eps0;
        k = polar.kappa;
        angle = polar.angle;
        // When the gradient still lies along y' no second turn is made, and k goes back to w.ky so
        // that it matches the unturned frame.
        if (k == 0.0 || std::fabs(angle) <= 1e-10) {
            k = w.ky;
            angle = 0.0;
        }
    }
    // The extra turn is only for this one part. The placement is saved, and the placed coordinates
    // are refreshed after restoring it, because the caller goes on to the next part in the frame
    // of the plane.
    const SectionPlacement saved = s->placement;
    if (angle != 0.0) Turn_Querschnitt(s, angle);
    double lo, hi;
    int r = Get_Part_Extent(part, &lo, &hi);
    if (angle != 0.0) {
        Copy_Querschnitt_Lage(s, &saved, 0);
        Refresh_Querschnitt_Lage(s);
    }
    // Tells a part of a known kind that has nothing to measure (0, skipped by callers) from a kind
    // the extent routine can't handle (-1, which makes Calc_Dehnungsextrema report 0).
    if (!r) return part->kind >= QS_POINTS && part->kind <= QS_LINES ? 0 : -1;
    // Strain is linear in y', so the extremes lie at the two ends of the extent. A negative k
    // swaps them: e0 = 1, k = -2 over 0..3 gives 1 and -5, so emin = -5 at y' = 3.
    const double ea = e0 + k * lo, eb = e0 + k * hi;
    if (ea <= eb) {
        emin = ea;
        ymin = lo;
        emax = eb;
        ymax = hi;
    } else {
        emin = eb;
        ymin = hi;
        emax = ea;
        ymax = lo;
    }
    return 1;
}

// Material type of a part that takes part in extremes and utilisation (1, 2), else 0.
int part_type(const Querschnittsgruppe* part)
{
    // A part without a law, or with another material type, gets 0 and is left out. The result also
    // serves as an index into have[] in Calc_Dehnungsextrema, so it must stay within 0..2.
    if (!part || !part->law) return 0;
    const int t = Get_Law_Material_Type(part->law);
    return t == 1 || t == 2 ? t : 0;
}

// Turns the section by the plane's angle (kept in `saved`) and updates it.
void turn_for(Querschnitt* s, double angle, SectionPlacement& saved)
{
    // The placement is saved before it is changed, and the angle is added to the one already
    // there. The update runs for angle 0 as well, so callers can count on it whatever the
    // direction.
    saved = s->placement;
    if (angle != 0.0) s->placement.angle += angle;
    Update_Section(s, 0);
}

// Counterpart of turn_for. The callers have no return between the two, and an early exit added
// there would leave the section turned.
void restore(Querschnitt* s, const SectionPlacement& saved) { Copy_Querschnitt_Lage(s, &saved, 0); }

}  // namespace

int Get_Part_Extent(const Querschnittsgruppe* part, double* min, double* max)
{
    if (!part || !min || !max) return 0;
    // The range starts inside out. If no node is taken, lo stays above hi, and the test at the end
    // returns 0 with the outputs untouched.
    double lo = kLarge, hi = -kLarge;
    auto take = [&](const Querschnittsknoten* n) {
        // Null nodes are passed over and leave the range as it is.
        if (!n) return;
        lo = std::fmin(lo, n->yp);
        hi = std::fmax(hi, n->yp);
    };
    switch (part->kind) {
    case QS_POINTS:
        for (int i = 0; part->items && i < part->items->count; ++i) {
            const PointItem* it = static_cast<const PointItem*>(part->items->items[i]);
            if (it) take(it->node);
        }
        break;
    case QS_AREA:
        for (int i = 0; part->items && i < part->items->count; ++i) {
            const Querschnittskante* e = static_cast<const Querschnittskante*>(part->items->items[i]);
            if (e) {
                take(e->start);
                take(e->end);
            }
        }
        break;
    case QS_LINES:
        for (int i = 0; part->items && i < part->items->count; ++i) {
            const LineItem* it = static_cast<const LineItem*>(part->items->items[i]);
            if (it && it->edge) {
                take(it->edge->start);
                take(it->edge->end);
            }
        }
        break;
    case QS_CIRCLE:
        // The radius enters by its absolute value, so a negative one still gives lo <= hi: centre
        // 2 and radius -0.5 give 1.5..2.5.
        if (part->centre) {
            lo = part->centre->yp - std::fabs(part->radius);
            hi = part->centre->yp + std::fabs(part->radius);
        }
        break;
    default: return 0;
    }
    if (lo > hi) return 0;
    *min = lo;
    *max = hi;
    return 1;
}

// Works part by part in the turned frame and keeps the outermost strains per material type
// together with the y' where they occur. A part of unknown kind makes the result 0, but the
// remaining parts are still evaluated and out is written.
int Calc_Dehnungsextrema(Querschnitt* s, const StrainPlane* plane, StrainExtremes* out)
{
    if (!s || !plane || !out) return 0;
    const StrainPlane p = *plane;
    StrainExtremes x{p.angle, kLarge, -kLarge, kLarge, -kLarge, 0, 0, 0, 0};
    SectionPlacement saved;
    turn_for(s, p.angle, saved);
    // The section itself has been turned by p.angle, so the plane is passed on with angle 0.
    // Leaving the angle in would count the direction twice.
    const StrainPlane flat{0.0, p.eps0, p.kappa, p.fourth};
    bool have[3] = {false, false, false};
    int ok = 1;
    for (int i = 0; i < s->parts->count; ++i) {
        const Querschnittsgruppe* part = static_cast<const Querschnittsgruppe*>(s->parts->items[i]);
        const int cls = part_type(part);
        if (!cls) continue;
        double emin, ymin, emax, ymax;
        const int r = part_strain_range(s, part, flat, p.angle, emin, ymin, emax, ymax);
        if (r < 0) ok = 0;
        if (r <= 0) continue;
        have[cls] = true;
        // The references pick the set of the part's type, so one pair of comparisons serves both.
        // The comparisons are strict: with equal strains the first part in the list keeps its y'.
        double& mn = cls == 1 ? x.min1 : x.min2;
        double& mx = cls == 1 ? x.max1 : x.max2;
        double& ymn = cls == 1 ? x.y_min1 : x.y_min2;
        double& ymx = cls == 1 ? x.y_max1 : x.y_max2;
        if (emin < mn) {
            mn = emin;
            ymn = ymin;
        }
        if (emax > mx) {
            mx = emax;
            ymx = ymax;
        }
    }
    // A type that has no parts takes over the extremes of the other, so callers can use either set
    // without asking. With neither type present the strains become 0 instead of the large start
    // values, and the positions are 0 already.
    if (!have[1] && !have[2]) {
        x.min1 = x.max1 = x.min2 = x.max2 = 0.0;
    } else if (!have[1]) {
        x.min1 = x.min2;
        x.max1 = x.max2;
        x.y_min1 = x.y_min2;
        x.y_max1 = x.y_max2;
    } else if (!have[2]) {
        x.min2 = x.min1;
        x.max2 = x.max1;
        x.y_min2 = x.y_min1;
        x.y_max2 = x.y_max1;
    }
    restore(s, saved);
    *out = x;
    return ok;
}

int Get_Dehnungsextrema(Querschnitt* s, const StrainPlane* plane, StrainExtremes* out)
{
    if (!s || !plane || !out) return 0;
    return Calc_Dehnungsextrema(s, plane, out);
}

// Determines the plane from two points and the strains wanted there. With ya = -0.5, yb = 0.5, e1
// = -3.5 and e2 = 5 it gets kappa = 8.5 and eps0 = -3.5 + 4.25 = 0.75, which gives 5 again at yb.
int Calc_Dehnungsebene_Extremwerte(Querschnitt* s, const ExtremeStrainInput* in, int selection, StrainPlane* out)
{
    if (!s || !in || !out) return 0;
    const ExtremeStrainInput v = *in;
    // With eps0 = 0 and kappa = 1 the strain of the plane equals y', so its extremes pick out the
    // outermost points in this direction.
    StrainPlane unit{v.angle, 0.0, 1.0, 0.0};
    StrainExtremes x;
    if (!Calc_Dehnungsextrema(s, &unit, &x)) return 0;
    const double ya = (selection & 0x2) ? x.y_min2 : x.y_min1;
    const double yb = (selection & 0x10) ? x.y_max1 : x.y_max2;
    const double det = yb - ya;
    if (det == 0.0) return 0;
    const double kappa = (v.e2 - v.e1) / det;
    *out = StrainPlane{v.angle, v.e1 - kappa * ya, kappa, 0.0};
    return 1;
}

// Finds the largest factor by which the part strains use up the envelope limits. The extremes are
// computed first because the compression rule needs the largest type 1 strain of the whole
// section; then the section is turned again for the single parts.
int Calc_Querschnitt_Ausnutzung(Querschnitt* s, const StrainPlane* plane, SectionUtilisation* out)
{
    if (!s || !plane || !out) return 0;
    const StrainPlane p = *plane;
    StrainExtremes x;
    if (!Calc_Dehnungsextrema(s, &p, &x)) return 0;
    const double E1max = x.max1;
    SectionPlacement saved;
    turn_for(s, p.angle, saved);
    const SectionEnvelope env = s->envelope;
    const StrainPlane flat{0.0, p.eps0, p.kappa, p.fourth};
    double neg = 0.0, pos = 0.0;
    // Positive and negative ratios are kept apart. A strain divided by the limit of the opposite
    // sign is negative and goes to neg, so it can't hide the ratio that counts.
    auto ratio = [&](double r) {
        if (r > 0.0 && r > pos) pos = r;
        if (r < 0.0 && r < neg) neg = r;
    };
    for (int i = 0; i < s->parts->count; ++i) {
        const Querschnittsgruppe* part = static_cast<const Querschnittsgruppe*>(s->parts->items[i]);
        const int type = part_type(part);
        if (!type) continue;
        double emin, ymin, emax, ymax;
        if (part_strain_range(s, part, flat, p.angle, emin, ymin, emax, ymax) <= 0) continue;
        if (type == 1) {
            const double cu = env.e_cu, c2 = env.e_c2;
            // With type 1 wholly in compression the usable limit moves from e_cu towards e_c2 as
            // the least compressed point gets more strain. The factor then depends on both edges,
            // and a plain division is not enough.
            if (c2 < 0.0 && E1max <= 0.0 && emax <= 0.0) {
                const double t = (cu - c2) * E1max / c2;
                double r;
                if (t < 0.0) {
                    // The factor solves t*r*r - cu*r + emin = 0. For cu = -3.5, c2 = -2, E1max =
                    // -1 and emin = -3, t is -0.75, D is 12.25 - 9 = 3.25 and lam is about 1.13.
                    // Without a real root emin / c2 is used.
                    const double D = cu * cu - 4.0 * t * emin;
                    if (D < 0.0) {
                        r = emin / c2;
                    } else {
                        const double lam = (cu + std::sqrt(D)) / (2.0 * t);
                        // Keeps the factor between emin / cu and emin / c2. In the example these
                        // are 0.86 and 1.5, so 1.13 stands.
                        if (c2 * lam < emin)
                            r = emin / c2;
                        else if (emin < lam * cu)
                            r = emin / cu;
                        else
                            r = lam;
                    }
                } else {
                    r = emin / cu;
                }
                if (r > pos) pos = r;
                continue;
            }
            // Each limit is used only when it has the expected sign, which also rules out a
            // division by zero. e_c2 is positive when the envelope borrowed it from two-sided
            // laws.
            if (c2 > 0.0) {
                ratio(emin / c2);
                ratio(emax / c2);
            }
            if (cu < 0.0) {
                ratio(emin / cu);
                ratio(emax / cu);
            }
        } else {
            // With e_su = 5 and e_smin = -5, strains of -1 and 2.5 give 0.5 as the largest
            // positive ratio and -0.5 as the lowest negative one.
            if (env.e_su > 0.0) {
                ratio(emin / env.e_su);
                ratio(emax / env.e_su);
            }
            if (env.e_smin < 0.0) {
                ratio(emin / env.e_smin);
                ratio(emax / env.e_smin);
            }
        }
    }
    restore(s, saved);
    *out = SectionUtilisation{neg, pos, pos};
    return 1;
}

// Maps the parameter 0..33 to a plane through two points: ea at the least type 1 point, eb at a
// largest point. Neighbouring ranges meet with equal strains, so the plane moves without a jump
// from uniform e_c2 at 0 to uniform e_su at 33. The numbers below use e_c2 = -2, e_cu = -3.5 and
// e_su = 5.
int Calc_Dehnungsbereich_Ebene(Querschnitt* s, const DomainInput* in, StrainPlane* out)
{
    if (!s || !in || !out) return 0;
    if (s->flags & QS_HULL_MODE) return Calc_Dehnungsbereich_Ebene_Huelle(s, in, out);
    const DomainInput d = *in;
    Update_Section(s, 0);
    StrainPlane unit{d.angle, 0.0, 1.0, 0.0};
    StrainExtremes x;
    if (!Calc_Dehnungsextrema(s, &unit, &x)) return 0;
    const SectionEnvelope& env = s->envelope;
    double t = d.t < 0.0 ? 0.0 : (d.t > 33.0 ? 33.0 : d.t);
    const double ya = x.y_min1;
    double yb, ea, eb;
    // Compression over the whole depth: ea goes from e_c2 to e_cu while eb falls back to 0. At t =
    // 2.5 this is ea = -2.75 and eb = -1.
    if (t <= 5.0) {
        yb = x.y_max1;
        ea = env.e_c2 + (t / 5.0) * (env.e_cu - env.e_c2);
        eb = env.e_c2 * (1.0 - t / 5.0);
    } else if (t <= 6.0) {
        yb = (6.0 - t) * x.y_max1 + (t - 5.0) * x.y_max2;
        ea = env.e_cu;
        eb = 0.0;
    } else if (t <= 16.0) {
        yb = x.y_max2;
        ea = env.e_cu;
        eb = 0.1 * (t - 6.0) * env.e_su;
    } else {
        yb = x.y_max2;
        ea = env.e_cu + ((t - 16.0) / 17.0) * (env.e_su - env.e_cu);
        eb = env.e_su;
    }
    double kappa = 0.0, eps0 = 0.0;
    // Without depth between the two points no slope exists, and the zero plane is returned with
    // result 1. Otherwise ya = -0.5, yb = 0.5, ea = -3.5 and eb = 0 give kappa = 3.5 and eps0 =
    // -1.75.
    if (yb > ya) {
        kappa = (ea - eb) / (ya - yb);
        eps0 = (eb * ya - ea * yb) / (ya - yb);
    }
    *out = StrainPlane{d.angle, eps0, kappa, 0.0};
    return 1;
}

// ---- convex hull of the limit strains ----

namespace {

const char* const UNIT = "sectlimits";

// Equal positions are ordered by limit as well, so points above each other reach the chain in a
// fixed order.
bool by_position(const HullPoint& a, const HullPoint& b)
{
    return a.y < b.y || (a.y == b.y && a.limit < b.limit);
}

// Positive when the way o, a, b turns left, negative when it turns right, and 0 when the three are
// in line; chain decides by this sign.
double cross(const HullPoint& o, const HullPoint& a, const HullPoint& b)
{
    return (a.y - o.y) * (b.limit - o.limit) - (a.limit - o.limit) * (b.y - o.y);
}

// Monotone chain over points sorted by position: upper hull (sign +1) or
// lower hull (sign -1), collinear points dropped.  Returns the hull size.
int chain(HullPoint* p, int n, double sign)
{
    // The hull is built in the same array. m can't overtake i, so no point is overwritten before
    // it has been read.
    int m = 0;
    for (int i = 0; i < n; ++i) {
        while (m >= 2 && sign * cross(p[m - 2], p[m - 1], p[i]) >= 0.0) --m;
        p[m++] = p[i];
    }
    return m;
}

// Number of node references the parts make: enough room for every part's nodes.
long long hull_room(const Querschnitt* s)
{
    // Starts at 1 to reserve the slot for the extra class 1 point that Convex_Hull may add. An
    // edge counts twice, for its two ends, and the sum is 64 bits wide so the size check in
    // size_hull sees the true value.
    long long w = 1;
    for (int i = 0; i < s->parts->count; ++i) {
        const Querschnittsgruppe* p = static_cast<const Querschnittsgruppe*>(s->parts->items[i]);
        if (!p || !p->items) continue;
        w += p->kind == QS_POINTS ? p->items->count : 2LL * p->items->count;
    }
    return w;
}

// Keeps points and slopes in one block behind the header and enlarges it only when needed. On
// failure the old block is freed and s->hull becomes null, which is why Ensure_Convex_Hull tests
// the pointer as well as the flag.
bool size_hull(Querschnitt* s, long long w)
{
    HullBuffer* h = s->hull;
    if (!h || h->capacity < w) {
        // n hull points have n + 1 slope entries, as each point needs a bound on both sides; hence
        // w + 1 doubles per hull.
        const long long bytes = static_cast<long long>(sizeof(HullBuffer)) + 2 * w * sizeof(HullPoint) +
                                2 * (w + 1) * sizeof(double);
        void* block = bytes <= INT32_MAX ? Mem_Realloc(UNIT, __LINE__, "HullBuffer", h, static_cast<int>(bytes))
                                         : nullptr;
        if (!block) {
            Mem_Free(UNIT, __LINE__, "HullBuffer", h);
            s->hull = nullptr;
            return false;
        }
        h = static_cast<HullBuffer*>(block);
        h->capacity = static_cast<int32_t>(w);
        s->hull = h;
    }
    // The array pointers are derived again on each call because a reallocation can move the block.
    // They follow the stored capacity, which may be larger than w.
    char* base = reinterpret_cast<char*>(h + 1);
    h->lower = reinterpret_cast<HullPoint*>(base);
    h->upper = h->lower + h->capacity;
    h->lower_slopes = reinterpret_cast<double*>(h->upper + h->capacity);
    h->upper_slopes = h->lower_slopes + h->capacity + 1;
    return true;
}

// Slopes where a line touching the hull at point i may lie: [s[i+1], s[i]]
// for the lower-limit hull, [s[i], s[i+1]] for the upper-limit hull.
bool touches_lower(const HullBuffer* h, int i, double k)
{
    // Slopes fall along this hull. With entries LARGE, 2, -1, -LARGE a line of slope 1 touches at
    // point 1, since -1 <= 1 <= 2. The outer entries let the end points accept steep lines.
    return h->lower_slopes[i + 1] <= k && k <= h->lower_slopes[i];
}

bool touches_upper(const HullBuffer* h, int i, double k)
{
    return h->upper_slopes[i] <= k && k <= h->upper_slopes[i + 1];
}

}  // namespace

// Collects a lower limit per node and part, an upper one for two-sided laws, reduces both sets to
// hulls and finds the lines that mark the domain changes. Refreshing comes first because the
// points are taken from the placed coordinates.
int Convex_Hull(Querschnitt* s)
{
    if (!s) return 0;
    Refresh_Querschnitt_Lage(s);
    if (!size_hull(s, hull_room(s))) return 0;
    HullBuffer* h = s->hull;
    // Recorded so that Ensure_Convex_Hull can tell when the hull belongs to another direction.
    h->angle = s->placement.angle;
    int nl = 0, nu = 0;
    double cls1_min = kLarge, cls1_max = -kLarge;
    bool met = false;
    double best_lo = -kLarge, best_epsD = -kLarge;
    const double pf = Get_Vordehnung_Faktor();
    for (int i = 0; i < s->parts->count; ++i) {
        Querschnittsgruppe* part = static_cast<Querschnittsgruppe*>(s->parts->items[i]);
        if (!part || !part->law || !part->items) continue;
        const Spannungsdehnungslinie* law = part->law;
        double lo, hi;
        const int cls = Get_Law_Strain_Limits(law, &lo, &hi);
        double p0 = 0.0, py = 0.0, pz = 0.0;
        if ((s->flags & QS_WITH_LAW_PRESTRAIN) && (law->prestrain.eps0 != 0.0 || law->prestrain.kappa != 0.0)) {
            // The law's pre-strain is split into components of the placed axes, so that it can be
            // evaluated with yp and zp of the nodes below.
            const double ap = law->prestrain.angle - s->placement.angle;
            p0 = pf * law->prestrain.eps0;
            py = pf * law->prestrain.kappa * std::cos(ap);
            pz = pf * law->prestrain.kappa * std::sin(ap);
        }
        // Marks where this part's points begin. Sorting and dropping duplicates is confined to
        // that stretch, since a node shared by two parts may have different limits in each.
        const int start = nl;
        auto add = [&](Querschnittsknoten* n) {
            // One slot is held back for the extra class 1 point, which is appended without a check
            // of its own.
            if (n && nl < h->capacity - 1) h->lower[nl++] = HullPoint{n->yp, 0.0, n, part};
        };
        for (int k = 0; k < part->items->count; ++k) {
            void* it = part->items->items[k];
            if (!it) continue;
            if (part->kind == QS_POINTS) {
                add(static_cast<PointItem*>(it)->node);
            } else if (part->kind == QS_AREA) {
                add(static_cast<Querschnittskante*>(it)->start);
                add(static_cast<Querschnittskante*>(it)->end);
            } else if (part->kind == QS_LINES && static_cast<LineItem*>(it)->edge) {
                add(static_cast<LineItem*>(it)->edge->start);
                add(static_cast<LineItem*>(it)->edge->end);
            }
        }
        // Every node once per part.
        std::sort(h->lower + start, h->lower + nl,
                  [](const HullPoint& a, const HullPoint& b) { return a.node < b.node; });
        // std::unique drops only neighbouring equals, hence the sort by node before it. A closed
        // outline of four edges adds eight references and leaves four points.
        nl = static_cast<int>(std::unique(h->lower + start, h->lower + nl,
                                          [](const HullPoint& a, const HullPoint& b) { return a.node == b.node; }) -
                              h->lower);
        for (int k = start; k < nl; ++k) {
            HullPoint& pt = h->lower[k];
            const double pre = p0 + py * pt.y + pz * pt.node->zp;
            // The hull limits the strain of the plane alone, so the pre-strain at the node is
            // taken off: with a limit of 5 and a pre-strain of 1 the plane may add 4.
            pt.limit = lo - pre;
            if (cls == 2) h->upper[nu++] = HullPoint{pt.y, hi - pre, pt.node, part};
            if (cls == 1) {
                cls1_min = std::fmin(cls1_min, pt.y);
                cls1_max = std::fmax(cls1_max, pt.y);
            }
        }
        if (cls == 1 && nl > start && lo < law->values[LV_EPS_D]) {
            met = true;
            best_lo = std::fmax(best_lo, lo);
            best_epsD = std::fmax(best_epsD, law->values[LV_EPS_D]);
        }
    }
    // Adds the point about which planes of full compression pivot. For -3.5 and -2, d = 3/7, and
    // the line from -3.5 at the least y' to 0 at the largest has exactly -2 there. The test
    // best_lo < 0 also keeps the division valid.
    if (met && cls1_min <= cls1_max && best_lo < best_epsD && best_lo < 0.0) {
        const double d = (best_lo - best_epsD) / best_lo;
        h->lower[nl++] = HullPoint{cls1_min + d * (cls1_max - cls1_min), best_epsD, nullptr, nullptr};
    }
    std::sort(h->lower, h->lower + nl, by_position);
    std::sort(h->upper, h->upper + nu, by_position);
    nl = chain(h->lower, nl, 1.0);
    nu = chain(h->upper, nu, -1.0);
    h->n_lower = nl;
    h->n_upper = nu;
    h->start_slope = h->end_slope = 0.0;
    h->diag_slope = 0.0;
    // Upper points are only made alongside lower ones, so here both hulls are empty. The flag is
    // set all the same and the indices of -1 tell readers that there is nothing to touch.
    if (nl == 0) {
        h->top_lower = h->diag_lower = h->diag_upper = h->top_upper = -1;
        s->flags |= QS_HULL;
        return 1;
    }
    double* ls = h->lower_slopes;
    ls[0] = kLarge;
    for (int i = 1; i < nl; ++i) {
        const HullPoint &a = h->lower[i - 1], &b = h->lower[i];
        // Points above each other have no finite slope and repeat the neighbour's value, which
        // avoids a division by zero and keeps the slopes in order.
        ls[i] = a.y == b.y ? ls[i - 1] : (b.limit - a.limit) / (b.y - a.y);
    }
    ls[nl] = -kLarge;
    double* us = h->upper_slopes;
    us[nu] = kLarge;
    // Runs backwards because a vertical step copies the entry to its right, which must be set by
    // then.
    for (int i = nu - 1; i >= 1; --i) {
        const HullPoint &a = h->upper[i - 1], &b = h->upper[i];
        us[i] = a.y == b.y ? us[i + 1] : (b.limit - a.limit) / (b.y - a.y);
    }
    us[0] = -kLarge;
    // Highest lower-limit point (uniform compression touches it) and the
    // upper-limit point a level line touches (uniform tension).
    int top = 0;
    for (int i = 1; i < nl; ++i)
        if (h->lower[i].limit >= h->lower[top].limit) top = i;
    h->top_lower = top;
    int topu = -1;
    for (int i = 0; i < nu; ++i)
        if (topu < 0 || h->upper[i].limit < h->upper[topu].limit) topu = i;
    h->top_upper = topu;
    if (nu > 0 && h->lower[top].limit > h->upper[topu].limit) std::printf("Convex_Hull: Druck > Zug !!!\n");
    // Diagonal: common tangent from the lower-limit hull (first .. highest
    // point) to the upper-limit hull (its level point onward).
    int dl = -1, du = -1;
    double dk = 0.0;
    for (int i = 0; i <= top && dl < 0; ++i) {
        // Without an upper hull the loop starts at nu and does nothing, so the search ends in the
        // fallback below.
        for (int j = (topu < 0 ? nu : topu); j < nu; ++j) {
            const HullPoint &a = h->lower[i], &b = h->upper[j];
            const double k = a.y == b.y ? 1.0 : (b.limit - a.limit) / (b.y - a.y);
            // A slope allowed at both points belongs to a line that touches both hulls, which is
            // the plane where compression and tension limits are reached together.
            if (touches_lower(h, i, k) && touches_upper(h, j, k)) {
                dl = i;
                du = j;
                dk = k;
                break;
            }
        }
    }
    // Falls back to the two level points. With no upper hull du remains -1 and the slope 0.
    if (dl < 0) {
        std::printf("Convex_Hull: Keine Diagonale gefunden !!!\n");
        dl = top;
        du = topu;
        if (du >= 0) {
            const HullPoint &a = h->lower[dl], &b = h->upper[du];
            dk = a.y == b.y ? 1.0 : (b.limit - a.limit) / (b.y - a.y);
        }
    }
    h->diag_lower = dl;
    h->diag_upper = du;
    h->diag_slope = dk;
    std::fflush(stdout);
    s->flags |= QS_HULL;
    return 1;
}

// Reuses the hull when the flag, the block and the angle fit. The angle is compared exactly
// because the stored one is a plain copy of the placement angle.
int Ensure_Convex_Hull(Querschnitt* s)
{
    if (!s) return 0;
    if ((s->flags & QS_HULL) && s->hull && s->hull->angle == s->placement.angle) return 1;
    return Convex_Hull(s);
}

int Set_Querschnitt_Huellmodus(Querschnitt* s, int on)
{
    if (!s) return 0;
    const int previous = (s->flags & QS_HULL_MODE) ? 1 : 0;
    if (on)
        s->flags |= QS_HULL_MODE;
    else
        s->flags &= ~QS_HULL_MODE;
    // The hull is dropped even when the mode stays the same, so the next use computes it afresh.
    s->flags &= ~QS_HULL;
    return previous;
}

// Turns the parameter into a slope, looks for the hull point a line of that slope touches and lays
// the plane through it. With an empty hull out is left as it was and the result is still 1.
int Calc_Dehnungsbereich_Ebene_Huelle(Querschnitt* s, const DomainInput* in, StrainPlane* out)
{
    if (!s || !in || !out) return 0;
    const DomainInput d = *in;
    SectionPlacement saved;
    turn_for(s, d.angle, saved);
    Ensure_Convex_Hull(s);
    const HullBuffer* h = s->hull;
    if (h && h->n_lower > 0) {
        double k, y = 0.0, v = 0.0;
        bool found = false;
        if (d.t <= 16.0) {
            // Up to 16 the slope grows evenly from level to the diagonal and the line touches the
            // lower-limit hull. With a diagonal slope of 8, t = 4 gives k = 2.
            k = h->start_slope + std::fmax(d.t, 0.0) * 0.0625 * (h->diag_slope - h->start_slope);
            // The touching point travels between the level point and the diagonal point, so the
            // search can be confined to the indices between them.
            const int a = std::min(h->top_lower, h->diag_lower), b = std::max(h->top_lower, h->diag_lower);
            for (int i = a; i <= b && !found; ++i)
                if (touches_lower(h, i, k)) {
                    y = h->lower[i].y;
                    v = h->lower[i].limit;
                    found = true;
                }
        } else {
            // From 16 to 33 the slope returns to level along the upper-limit hull; with a diagonal
            // slope of 8, t = 24.5 gives k = 4.
            k = h->diag_slope + (std::fmin(d.t, 33.0) - 16.0) * (1.0 / 17.0) * (h->end_slope - h->diag_slope);
            const int a = std::min(h->top_upper, h->diag_upper), b = std::max(h->top_upper, h->diag_upper);
            // The start is raised to 0 because the indices are -1 when there is no upper hull.
            for (int i = std::max(a, 0); i <= b && !found; ++i)
                if (touches_upper(h, i, k)) {
                    y = h->upper[i].y;
                    v = h->upper[i].limit;
                    found = true;
                }
        }
        *out = StrainPlane{d.angle, found ? v - k * y : 0.0, k, 0.0};
    }
    restore(s, saved);
    return 1;
}
