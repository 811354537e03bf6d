// Water-tightness check of one combination and its driver.
#include "rcchecks/watertight.h"

#include <algorithm>
#include <cmath>

#include "base/memhelp.h"
#include "material/grosssect.h"
#include "material/strainstate.h"
#include "material/stripctx.h"
#include "material/stripforce.h"

namespace {

const double kTiny = 1.1920929e-7;
const double kNone = 3.4028234663852886e38;
const int kGlassFibre = 5;
const double kStep = 0.1;  // the growth's additive step, cm²/m

// Depth of the compression zone (mm) from the edge strains.
double zone_depth(double et, double eb, double hx)
{
    bool tTop = et > kTiny, tBot = eb > kTiny;
    if (tTop && tBot) return 0.0;
    if (!tTop && !tBot) return hx;
    // An edge strain between 0 and the tolerance is no compression: no
    // negative depth for it.
    double comp = tTop ? eb : et, tens = tTop ? et : eb;
    return std::max(0.0, hx * comp / (comp - tens));
}

double grow(double as, double k, double step) { return as < 0.001 ? step : k * as; }

// The growth factor that brings a ratio of need to have towards 1: its root
// from 1.21 on, else 1.1.
double growth_factor(double ratio) { return ratio >= 1.21 ? std::sqrt(ratio) : 1.1; }

// The strain at which a layer's steel reaches f_yk (E_s linear up to there);
// none for a steel without a yield strength or modulus.
double yield_strain(const SteelLayer& s) { return s.fyk > 0.0 && s.es > 0.0 ? s.fyk / s.es : kNone; }

// The ratio of a layer place (area in cm²/m, strain e) to what its steel
// holds at f_yk: a layer with area stays elastic, at most at f_yk in tension
// and in compression, where its ratio is at most 1. A place without area
// holds no tension: in tension (beyond the tolerance of a strain) it is a
// crack without steel, of no bound ratio; in compression the concrete
// carries it.
double place_ratio(double area, double e, const SteelLayer& steel)
{
    if (area > 0.0) return std::fabs(e) / yield_strain(steel);
    return e > kTiny ? kNone : 0.0;
}

// The strain at the depth z (m from the top face) of the plane through the
// edge strains et, eb of a section hm deep.
double place_strain(double et, double eb, double z, double hm) { return et + (eb - et) * z / hm; }

// Whether the place of layer j, given without area, lies inside a crack
// that the other layer holds: that layer has area and is strained at least
// as much (the crack passes it on its way towards the zone; e the strains
// of the places).
bool inside_crack_of_other(const double as[2], const double e[2], int j)
{
    return !(as[j] > 0.0) && as[1 - j] > 0.0 && e[1 - j] >= e[j];
}

// The ratios of the layer places (0 the lower, 1 the upper; depths in m from
// the top face) for the edge strains et, eb of a section hm deep with a
// zone of `zone` mm (x_req the required depth). An empty place inside a
// crack the other layer holds counts as holding (ratio 0) where the zone
// is at least x_req: it ends the crack inside the section, which the steel
// the crack passes holds, so its tip needs no steel. Where no zone of that
// depth remains (a through crack, or a hinge about the one layer with
// area), or the empty place is the most strained (the crack opens at a
// face without steel), the place is a crack without steel.
void yield_ratios(const WaterTightnessRecord& r, double et, double eb, const double depths[2], double hm,
                  double zone, double xreq, double ratio[2])
{
    const double as[2] = {r.as1, r.as2};
    const double e[2] = {place_strain(et, eb, depths[0], hm), place_strain(et, eb, depths[1], hm)};
    const bool zoneHolds = zone >= xreq && zone >= 0.001;
    for (int j = 0; j < 2; ++j)
        ratio[j] = zoneHolds && inside_crack_of_other(as, e, j) ? 0.0 : place_ratio(as[j], e[j], r.material->steel[j]);
}

// Every layer elastic, within the round-off of a state solved to f_yk.
bool elastic(const double ratio[2]) { return ratio[0] <= 1.0 + 1e-9 && ratio[1] <= 1.0 + 1e-9; }

// The areas of a failing and of a passing state lie within one growth step
// of 1.1 (or 0.01 cm²/m for areas near zero) in both layers; with `close`
// within 0.1 % (or 0.0001 cm²/m).
bool within_one_step(const double fail[2], const double pass[2], bool close)
{
    const double part = close ? 0.001 : 0.1, least = close ? 0.0001 : 0.01;
    for (int j = 0; j < 2; ++j)
        if (pass[j] - fail[j] > std::max(part * fail[j], least)) return false;
    return true;
}

// A passing state of the search: areas, depth and edge strains.
struct Passing {
    double as[2], x, top, bottom;
};

// The forces (kN/m) of the lower and the upper layer (depths in m from the
// top face) of a section under an axial tension N whose resultant, at the
// depth zRef + M/N, lies between the layers: cracked through, the concrete
// carries nothing and the layers share N by the lever rule. False for a
// compressive or no axial force, or a resultant outside the layers; one
// within a nanometre of a layer (the round-off of forces that put it on
// the layer) counts as on it.
bool through_forces(double N, double M, double zRef, double zLower, double zUpper, double force[2])
{
    if (!(N >= 0.001) || !(zLower > zUpper)) return false;
    const double lever = zLower - zUpper, near = 1e-9;
    double z = zRef + M / N;
    if (!(z >= zUpper - near && z <= zLower + near)) return false;
    z = std::clamp(z, zUpper, zLower);
    force[0] = N * (z - zUpper) / lever;
    force[1] = N * (zLower - z) / lever;
    return true;
}

// The check of a section cracked through under the layer forces `force`
// (lower, upper; kN/m), the layers at `depths` (lower, upper; m) in a
// section of h cm with the gross area A (cm²): the areas that carry each
// force at the layer's f_yk (cm²/m = 10 F / f_yk with f_yk in MN/m²),
// at least the given ones, where a through crack is allowed and the check
// designs; x = 0 with the strains of the steel alone. Fails (as1 = -1, x =
// 0) where a through crack is not allowed, or where the check only checks
// and a given area is below its least one; as1 = -2 where the areas reach
// the gross area. The check's result: 0 passed, 1 failed.
int through_cracked(WaterTightnessRecord* r, const double force[2], double h, double A, const double depths[2])
{
    const SteelLayer* steel = r->material->steel;  // 0 the lower, 1 the upper layer
    r->zoneDepth = r->firstZoneDepth = r->topStrain = r->bottomStrain = 0.0;
    if (!r->tensionThrough || !(steel[0].fyk > 0.0) || !(steel[1].fyk > 0.0)) {
        r->as1 = -1.0;
        return 1;
    }
    double least[2] = {10.0 * force[0] / steel[0].fyk, 10.0 * force[1] / steel[1].fyk};
    // The crack reaches both faces: a layer given without area takes at
    // least the growth's step, also where its share is none (the resultant
    // on the other layer, a hinge about it) or nearly none, so that the
    // areas run on as the resultant crosses a layer (beyond it the same
    // place takes the step beside the shallow zone: near_layer_cracked).
    const double given[2] = {r->as1, r->as2};
    for (int j = 0; j < 2; ++j)
        if (!r->symmetric && !(given[j] > 0.0)) least[j] = std::max(least[j], kStep);
    if (r->designFlag == 1 && r->increaseMode != 0) {
        r->as1 = std::max(r->as1, least[0]);
        r->as2 = std::max(r->as2, least[1]);
        if (r->symmetric) r->as1 = r->as2 = std::max(r->as1, r->as2);
    } else if (r->as1 < least[0] || r->as2 < least[1]) {
        r->as1 = -1.0;
        return 1;
    }
    if (A <= r->as1 + r->as2) {
        r->as1 = -2.0;
        return 1;
    }
    // Strains of the layers from their forces (E_s in MN/m², areas in
    // cm²/m: F / (E_s 0.1 A)); a layer without area and force takes the
    // other's strain. The faces lie on the line through both.
    double e[2] = {0.0, 0.0};
    const double as[2] = {r->as1, r->as2};
    for (int j = 0; j < 2; ++j)
        if (as[j] > 0.0 && steel[j].es > 0.0) e[j] = force[j] / (steel[j].es * 0.1 * as[j]);
    for (int j = 0; j < 2; ++j)
        if (!(as[j] > 0.0)) e[j] = e[1 - j];
    const double slope = (e[0] - e[1]) / (depths[0] - depths[1]);
    const double top = e[1] - slope * depths[1], bottom = e[0] + slope * (h * 0.01 - depths[0]);
    r->topStrain = std::fabs(top) < kTiny ? 0.0 : 1000.0 * top;
    r->bottomStrain = std::fabs(bottom) < kTiny ? 0.0 : 1000.0 * bottom;
    return 0;
}

// The least area of layer j (0 the lower, 1 the upper; cm²/m) at which the
// cracked section carries N and M with layer j at f_yk and the other layer
// at its given area, and the edge strains of that state: the plane through
// the yield strain at layer j turns about it until the concrete and the
// other layer balance the moment of N about layer j (the moment grows
// steadily as the far face takes compression), and layer j takes what N
// leaves. One bisection of the strain at the far face over the resultants
// of the strip model, no strain-state search. False where no such plane
// lies between a uniform strain and the concrete's ultimate strain.
bool yield_area(SectionContext* ctx, const WaterTightnessRecord& r, const double given[2], int j, double N,
                double M, const double depths[2], double hm, double* area, double* et, double* eb)
{
    const double ey = yield_strain(r.material->steel[j]);
    const double dj = depths[j], far = j == 0 ? 0.0 : hm;
    if (!(ey < kNone) || !(dj > 0.0 && dj < hm)) return false;
    double areas[2] = {0.0, 0.0}, at = 0.0, ab = 0.0;
    areas[1 - j] = given[1 - j] * 1e-4;
    const double lever = dj - ctx->zRef, outside = M - N * lever;
    // The moment about layer j of the concrete and the other layer, less
    // that of N, for the strain e at the far face.
    auto excess = [&](double e, double* n) {
        at = far == 0.0 ? e : ey + (ey - e) * dj / (hm - dj);
        ab = far == 0.0 ? e + (ey - e) * hm / dj : e;
        double m = 0.0;
        Calc_Schnittgroessen_Dehnung(ctx, areas, depths, 2, at, ab, 0, n, &m);
        return m - *n * lever - outside;
    };
    double n = 0.0, lo = ey, hi = ctx->concreteLaw.epsCu;
    if (!(hi < 0.0)) return false;
    const double start = excess(lo, &n);
    if (start == 0.0 || (excess(hi, &n) < 0.0) == (start < 0.0)) return false;
    for (int i = 0; i < 200 && lo != hi; ++i) {
        const double mid = (lo + hi) / 2.0;
        if (mid == lo || mid == hi) break;
        ((excess(mid, &n) < 0.0) == (start < 0.0) ? lo : hi) = mid;
    }
    excess(hi, &n);
    const SteelLaw& law = depths[j] < depths[1 - j] ? ctx->upperLayerLaw : ctx->lowerLayerLaw;
    const double stress = Calc_Stahlspannung(&law, &ctx->concreteLaw, ey);
    if (!(stress > 0.0)) return false;
    *area = std::max(0.0, (N - n) / stress * 1e4);
    *et = at;
    *eb = ab;
    return true;
}

// The least area of layer j (cm²/m) at which the cracked section under N
// and M keeps a zone of x_req (mm) at the far face, the other layer at its
// given area: the plane through zero strain at x_req turns until the
// concrete and the other layer balance the moment of N about layer j, and
// layer j takes what N leaves, at its stress there. False where no such
// plane lies between no strain and the ultimate strains (or x_req reaches
// layer j). One bisection over the strip resultants.
bool zone_area(SectionContext* ctx, const WaterTightnessRecord& r, const double given[2], int j, double N,
               double M, const double depths[2], double hm, double xreq, double* area)
{
    const double z0 = j == 0 ? xreq * 0.001 : hm - xreq * 0.001, dj = depths[j];
    if (!(j == 0 ? dj > z0 : dj < z0)) return false;
    double areas[2] = {0.0, 0.0}, at = 0.0, ab = 0.0;
    areas[1 - j] = given[1 - j] * 1e-4;
    const double lever = dj - ctx->zRef, outside = M - N * lever;
    // The strain of layer j at which the far face reaches the concrete's
    // ultimate strain, at most the steel's.
    const double faceShare = std::fabs(j == 0 ? z0 : hm - z0) / std::fabs(dj - z0);
    const double epsU = r.material->steel[j].epsUk > 0.0 ? r.material->steel[j].epsUk * 0.001 : 0.025;
    double hi = std::min(epsU, std::fabs(ctx->concreteLaw.epsCu) / faceShare), lo = 0.0, n = 0.0;
    if (!(hi > 0.0)) return false;
    auto excess = [&](double e) {
        at = e * (0.0 - z0) / (dj - z0);
        ab = e * (hm - z0) / (dj - z0);
        double m = 0.0;
        Calc_Schnittgroessen_Dehnung(ctx, areas, depths, 2, at, ab, 0, &n, &m);
        return m - n * lever - outside;
    };
    const double start = -outside;
    if (start == 0.0 || (excess(hi) < 0.0) == (start < 0.0)) return false;
    for (int i = 0; i < 200; ++i) {
        const double mid = (lo + hi) / 2.0;
        if (mid == lo || mid == hi) break;
        ((excess(mid) < 0.0) == (start < 0.0) ? lo : hi) = mid;
    }
    excess(hi);
    const SteelLaw& law = dj < depths[1 - j] ? ctx->upperLayerLaw : ctx->lowerLayerLaw;
    const double stress = Calc_Stahlspannung(&law, &ctx->concreteLaw, hi);
    if (!(stress > 0.0)) return false;
    *area = (N - n) / stress * 1e4;
    return true;
}

// The check of a section under an axial tension N whose resultant lies
// outside the layers, on the side of layer j (0 the lower, 1 the upper),
// where the growth of the layers cannot bring the zone to the required depth
// within the largest ratio: the zone the far face keeps is a few
// millimetres, and it counts as cracked through. Where a through crack is
// allowed, layer j takes the least area, at least the given one, at which
// the cracked section carries N and M with layer j (the layer farthest from
// the compressed face, so the most strained) at most at f_yk; the other
// layer keeps its given area. As the resultant nears the layer the concrete
// carries ever less and the area tends to N / f_yk, the lever rule's at the
// layer. x = 0 with the edge strains of that section. Fails (as1 = -1, x = 0)
// where a through crack is not allowed; as1 = -2 where the areas reach the
// gross area A (cm²). The check's result: 0 passed, 1 failed.
int near_layer_search(SectionContext* ctx, WaterTightnessRecord* r, const double given[2], int j, double N, double M,
                      double h, double A, const double depths[2])
{
    const SteelLayer& steel = r->material->steel[j];
    r->zoneDepth = r->firstZoneDepth = r->topStrain = r->bottomStrain = 0.0;
    if (!r->tensionThrough || !(steel.fyk > 0.0) || !(steel.es > 0.0)) {
        r->as1 = -1.0;
        return 1;
    }
    const double yield = yield_strain(steel), hm = h * 0.01;
    double et = 0.0, eb = 0.0, as[2] = {given[0], given[1]};
    // The areas with layer j at a; with symmetric reinforcement both the larger.
    auto set_areas = [&](double a) {
        as[j] = a;
        as[1 - j] = r->symmetric ? std::max(a, given[1 - j]) : given[1 - j];
        if (r->symmetric) as[j] = as[1 - j];
    };
    // The other layer's steel holds its strain in the plane (et, eb): at
    // most at f_yk. A place without area bounds no area of layer j
    // (near_layer_cracked gives it the growth's step where it lies in
    // tension).
    auto other_holds = [&](double top, double bottom) {
        if (!(as[1 - j] > 0.0)) return true;
        const double e = place_strain(top, bottom, depths[1 - j], hm);
        return place_ratio(as[1 - j], e, r->material->steel[1 - j]) <= 1.0 + 1e-9;
    };
    // Layer j carries the forces at most at f_yk, and the other layer's
    // place holds (a state must exist).
    auto carried = [&](double a) {
        set_areas(a);
        const double areas[2] = {as[0] * 1e-4, as[1] * 1e-4};
        if (Calc_Dehnungszustand(ctx, areas, depths, 2, N, M, 0, &et, &eb) != 0) return false;
        const double e = place_strain(et, eb, depths[j], hm);
        return (as[j] > 0.0 ? e <= yield : e <= kTiny) && other_holds(et, eb);
    };
    // The least area to a millionth: doubled from the lever rule's at the
    // layer until carried, then halved between. Where the other layer keeps
    // its area, the area at which layer j reaches f_yk comes directly from
    // the strip resultants, and the search runs over that bound (an area is
    // carried where it is at least that one; the strain-state search, which
    // stops within its tolerance, put the bound up to a few ten-thousandths
    // higher); where the layers are symmetric, no plane was found, it
    // needs no area of layer j (then the least area is that at which its
    // place holds, also where that is none) or the other layer's place does
    // not hold in it, over strain states.
    double a = 0.0, at = 0.0, ab = 0.0;
    set_areas(given[j]);
    const bool direct = !r->symmetric && yield_area(ctx, *r, given, j, N, M, depths, hm, &a, &at, &ab) &&
                        a > 0.0 && other_holds(at, ab);
    auto holds = [&](double area) {
        if (!direct) return carried(area);
        set_areas(area);
        return area >= a;
    };
    double lo = given[j], hi = std::max(lo, std::max(10.0 * N / steel.fyk, 0.01));
    if (!((!direct || lo >= a) && carried(lo))) {
        while (!holds(hi)) {
            if (A <= as[0] + as[1]) {
                r->as1 = -2.0;
                return 1;
            }
            lo = hi;
            hi *= 2.0;
        }
        for (int i = 0; i < 60 && hi - lo > 1e-6 * hi; ++i) {
            const double mid = (lo + hi) / 2.0;
            (holds(mid) ? hi : lo) = mid;
        }
        if (direct) {
            // The strains of the plane at the bound (the record's strains
            // are not reported).
            set_areas(hi);
            et = at;
            eb = ab;
        } else {
            carried(hi);
        }
    }
    if (A <= as[0] + as[1]) {
        r->as1 = -2.0;
        return 1;
    }
    r->as1 = as[0];
    r->as2 = as[1];
    r->topStrain = std::fabs(et) < kTiny ? 0.0 : 1000.0 * et;
    r->bottomStrain = std::fabs(eb) < kTiny ? 0.0 : 1000.0 * eb;
    return 0;
}

// The check cracked through near layer j (near_layer_search). The crack
// reaches the far face: where the other layer is given without area and
// its place lies in tension beside the shallow zone, it would be a crack
// without steel, and the other layer takes the growth's step (0.1 cm²/m),
// beside which layer j is sought again; layer j is never grown for that
// place (it would take the zone down to the place, far beyond any area that
// carries the forces).
int near_layer_cracked(SectionContext* ctx, WaterTightnessRecord* r, const double given[2], int j, double N, double M,
                       double h, double A, const double depths[2], double step)
{
    const int done = near_layer_search(ctx, r, given, j, N, M, h, A, depths);
    if (done != 0 || r->symmetric || given[1 - j] > 0.0) return done;
    if (!(0.001 * place_strain(r->topStrain, r->bottomStrain, depths[1 - j], h * 0.01) > kTiny)) return done;
    double with[2] = {given[0], given[1]};
    with[1 - j] = step;
    return near_layer_search(ctx, r, with, j, N, M, h, A, depths);
}

}  // namespace

int Calc_Dichtigkeitsnachweis(int code, WaterTightnessRecord* r)
{
    (void)code;
    if (!r) return 1;
    r->zoneDepth = r->firstZoneDepth = r->bottomStrain = r->topStrain = 0.0;
    const double step = kStep;
    bool stateElastic = true;  // the last state's layers at most at f_yk
    double xreq = r->requiredZone;
    MaterialModel* model = r->material;

    if (xreq >= 0.001) {
        if (!model || !model->concrete || model->concreteCount < 1 || !model->steel || model->steelCount < 2 ||
            model->steel[0].typeNo == kGlassFibre || model->steel[1].typeNo == kGlassFibre) {
            r->as1 = -1.0;
            return 1;
        }
        SectionContext* ctx = nullptr;
        const int ok = New_Check_Section_Context("dicht", "null", 0, r->thickness, r->width, 0.0, 0.0, 0.0, 0.0,
                                                 r->axisTop, r->axisBottom, model, &ctx);
        double A = 0.0, I = 0.0, zs = 0.0;
        if (ok) Calc_Querschnittswerte(0, r->thickness, r->width, 0.0, 0.0, 0.0, 0.0, &A, &I, &zs, nullptr, nullptr);
        if (!ok || !(A > 0.0) || !(I > 0.0)) {
            if (ctx) Mem_Free("dicht", __LINE__, "null", ctx);
            r->as1 = -1.0;
            return 1;
        }
        double pre = ctx->concreteLaw.preStrain;
        bool prestrained = std::fabs(pre) > kTiny;
        double N = r->normalForce, M = r->moment;
        double h = r->thickness;
        if (!prestrained && std::fabs(N) < 0.001 && std::fabs(M) < 0.001) {
            r->zoneDepth = -1.0;
            Mem_Free("dicht", __LINE__, "null", ctx);
            return r->as1 < -0.1 ? 1 : 0;
        }
        double hx = h * 10.0;
        if (xreq > hx - 0.001) xreq = hx;
        ctx->zRef = zs * 0.01;
        double depths[2] = {ctx->layerDepthLower, ctx->layerDepthUpper};

        const double given[2] = {r->as1, r->as2};
        bool uncracked = false;
        if (r->designFlag == 1 && r->methodFlag == 1 && r->uncrackedCheck && !prestrained) {
            double c = model->concrete[0].fctm;
            r->uncrackedRatio = 0.0;
            uncracked = true;
            if (c > 1.4285714285714286e-6) {
                double o = 700.0 * c, t = o * (1.0 + 0.13 * std::sqrt(100.0 / h));
                if (t > 0.001) {
                    double ratio = r->strengthFactor *
                                   (zs * 0.01 * std::fabs(M) * 1e8 / (I * t) + N * 1e4 / (A * o));
                    if (ratio > 0.999 && ratio < 1.001) ratio = 1.0;
                    r->uncrackedRatio = ratio;
                    uncracked = ratio <= 1.0;
                }
            }
            if (uncracked) r->zoneDepth = r->firstZoneDepth = hx;
        } else {
            r->uncrackedRatio = 2.0;
        }

        // A tension whose resultant lies between the layers cracks the
        // section through: unless the given layers keep a compression zone
        // of the required depth, no growth gives it one (raising the layer
        // near the resultant only flattens the shallow zone that unequal
        // layers leave at the far face, and never removes it where the far
        // layer is much the stiffer). Where a through crack is allowed the
        // layers take the least areas that carry their shares of N at f_yk,
        // at least the given ones; where not, the check fails with x = 0.
        // Given layers that keep the zone with a layer beyond f_yk grow as
        // below while the zone stays deep enough; where it does not, the
        // section is cracked through as well.
        //   No state with both layers at most at f_yk keeps a zone where the
        // layers cannot carry N at f_yk, nor where neither carries its share
        // of the lever rule (a zone at a face adds to the force of the layer
        // at the other face: moments about the layer near the zone): such
        // layers go the cracked-through way without a strain-state search,
        // which has no state to find where they cannot carry N at all.
        double force[2] = {0.0, 0.0};
        const bool between = !uncracked && through_forces(N, M, ctx->zRef, depths[0], depths[1], force);
        if (between) {
            const double carry[2] = {r->as1 * model->steel[0].fyk / 10.0, r->as2 * model->steel[1].fyk / 10.0};
            const double margin = 1.0 - 1e-9;
            double x = -1.0;
            if (r->as1 + r->as2 >= 0.001 && !(margin * N > carry[0] + carry[1]) &&
                !(margin * force[0] > carry[0] && margin * force[1] > carry[1])) {
                double et = 0.0, eb = 0.0;
                const double areas[2] = {r->as1 * 1e-4, r->as2 * 1e-4};
                if (Calc_Dehnungszustand(ctx, areas, depths, 2, N, M, 0, &et, &eb) == 0) {
                    if (std::fabs(et - eb) < 2.3841858e-7) et = eb = (et + eb) / 2.0;
                    x = zone_depth(et, eb, hx);
                    // A zone whose state leaves a layer place without steel
                    // in tension, outside a crack the other layer holds, is
                    // no service state; where a through crack is allowed,
                    // it takes the least areas at once (a zone at a face
                    // adds to the forces of both layers beyond their shares
                    // of the lever rule, so no state with a zone needs
                    // less).
                    double ratio[2];
                    yield_ratios(*r, et, eb, depths, h * 0.01, x, xreq, ratio);
                    if (r->tensionThrough && (ratio[0] >= kNone || ratio[1] >= kNone)) x = -1.0;
                }
            }
            if (!(x >= xreq)) {
                const int done = through_cracked(r, force, h, A, depths);
                Mem_Free("dicht", __LINE__, "null", ctx);
                return done;
            }
        }

        // A tension whose resultant lies outside the layers, on the side of
        // layer `near`, keeps a zone at the far face that the growth of that
        // layer deepens only slowly (its area rises with x_req² / e, e the
        // distance of the resultant from the layer: 280 cm²/m for 30 mm at
        // 2.6 mm). Where the growth cannot reach the required depth within
        // the largest ratio (or the gross area, or the passes), or ends
        // with such a section "compressed throughout" (strains of 1e-7 that
        // the tolerance takes for none), the section counts as cracked
        // through, as one with the resultant between the layers.
        int near = -1;
        if (!uncracked && !prestrained && N >= 0.001 && r->designFlag == 1 && r->increaseMode == 1) {
            const double z = ctx->zRef + M / N;
            near = z < depths[1] ? 1 : z > depths[0] ? 0 : -1;
        }
        // The most the layers may take, as the result shows them and as the
        // design's ratio test counts them (Largest_Ratio_Layer):
        // beyond it the design fails in any case. A growth step beyond it
        // first tries the most of it that stays within, on every route;
        // beyond a layer the growth ends at it.
        const double cap = r->maxArea > 0.0 ? r->maxArea : kNone, most = near >= 0 ? cap : kNone;
        auto shown = [](double a0, double a1) { return Largest_Ratio_Layer(a0) + Largest_Ratio_Layer(a1); };
        auto beyond_most = [&](double a0, double a1) { return most < kNone && !(shown(a0, a1) <= most); };
        bool beyond = false;
        // Where the area that x_req alone needs already exceeds the most the
        // layers may take, the growth cannot pass within it: the section is
        // cracked through without the passes of the growth. (Near the
        // bound, within a thousandth, the growth decides.)
        if (near >= 0 && most < kNone && !r->symmetric) {
            double need = 0.0;
            if (zone_area(ctx, *r, given, near, N, M, depths, h * 0.01, xreq, &need) &&
                need + given[1 - near] > 1.001 * most) {
                const int done = near_layer_cracked(ctx, r, given, near, N, M, h, A, depths, step);
                Mem_Free("dicht", __LINE__, "null", ctx);
                return done;
            }
        }

        // After the growth steps have passed the requirement, the least
        // passing areas lie between the last failing and the first passing
        // state; halving that interval until both lie within one step of 1.1
        // keeps the result from overshooting by the last factor, which on a
        // shallow zone may be large.
        bool searching = false, grown = false;
        double before[2] = {0.0, 0.0}, fail[2] = {0.0, 0.0};
        Passing pass{};
        auto keep_passing = [&](double x) {
            pass = Passing{{r->as1, r->as2}, x, r->topStrain, r->bottomStrain};
        };
        auto next_or_done = [&](int i) {
            if (within_one_step(fail, pass.as, r->closeSearch != 0) || i >= 999) {
                r->as1 = pass.as[0];
                r->as2 = pass.as[1];
                r->zoneDepth = pass.x;
                r->topStrain = pass.top;
                r->bottomStrain = pass.bottom;
                stateElastic = true;
                return true;
            }
            r->as1 = (fail[0] + pass.as[0]) / 2.0;
            r->as2 = (fail[1] + pass.as[1]) / 2.0;
            return false;
        };

        for (int i = 0; !uncracked; ++i) {
            // At most 1000 passes of any kind, also those whose strain plane
            // was not found: their additive steps of 0.1 cm²/m would otherwise
            // run on up to the gross area of the section.
            if (i == 1000) {
                r->as1 = -2.0;
                break;
            }
            if (A <= r->as1 + r->as2) {
                r->as1 = -2.0;
                break;
            }
            if (beyond_most(r->as1, r->as2)) {
                beyond = true;
                break;
            }
            double et = 0.0, eb = 0.0;
            if (!prestrained && r->as1 + r->as2 < 0.001) {
                double sTop = N / A * 10.0 - M / I * zs * 1000.0;
                double sBot = N / A * 10.0 + M / I * (h - zs) * 1000.0;
                if (sTop > 0.0) r->as2 = step;
                if (sBot > 0.0) r->as1 = step;
            }
            bool none = r->as1 + r->as2 < 0.001;
            double areas[2] = {r->as1 * 1e-4, r->as2 * 1e-4};
            int status = Calc_Dehnungszustand(ctx, areas, depths, 2, N, M, 0, &et, &eb);
            if (status == 0 && prestrained && none) {
                bool added = false;
                if (et > kTiny) r->as2 += step, added = true;
                if (eb > kTiny) r->as1 += step, added = true;
                if (added) continue;
            }
            if (status != 0 && searching) {
                fail[0] = r->as1;
                fail[1] = r->as2;
                if (next_or_done(i)) break;
                continue;
            }
            if (status != 0) {
                bool top = et > kTiny, bottom = eb > kTiny;
                if (r->increaseMode == 0 || (!top && !bottom && !(et == 0.0 && eb == 0.0 && prestrained))) {
                    Mem_Free("dicht", __LINE__, "null", ctx);
                    r->as1 = -1.0;
                    r->zoneDepth = 0.0;
                    return 1;
                }
                if (top) r->as2 += step;
                if (bottom) r->as1 += step;
                if (!top && !bottom) {
                    r->as1 += step;
                    r->as2 += step;
                }
                continue;
            }
            if (std::fabs(et - eb) < 2.3841858e-7) et = eb = (et + eb) / 2.0;
            double x = zone_depth(et, eb, hx);
            r->zoneDepth = x;
            r->topStrain = std::fabs(et) < kTiny ? 0.0 : 1000.0 * et;
            r->bottomStrain = std::fabs(eb) < kTiny ? 0.0 : 1000.0 * eb;
            if (i == 0) r->firstZoneDepth = x;
            // x and the verdict hold only for a state with every layer at
            // most at f_yk: the steel of the serviceability state is elastic.
            double ratio[2];
            yield_ratios(*r, et, eb, depths, h * 0.01, x, xreq, ratio);
            stateElastic = elastic(ratio);
            bool passes = (x >= xreq || (r->tensionThrough && x < 0.001)) && stateElastic;  // as the verdict below
            if (searching) {
                if (passes) {
                    keep_passing(x);
                } else {
                    fail[0] = r->as1;
                    fail[1] = r->as2;
                }
                if (next_or_done(i)) break;
                continue;
            }
            // A zone between the layers that has become too shallow while a
            // layer grew to f_yk does not deepen by more growth: cracked
            // through (below).
            const bool shallow = between && x < xreq;
            if (r->designFlag == 0 || (x < 0.001 && !(r->tensionThrough && !stateElastic)) || passes ||
                shallow || r->increaseMode == 0) {
                if (passes && grown && r->increaseMode == 1) {
                    searching = true;
                    keep_passing(x);
                    fail[0] = before[0];
                    fail[1] = before[1];
                    if (!next_or_done(i)) continue;
                }
                break;
            }

            before[0] = r->as1;
            before[1] = r->as2;
            grown = true;
            // A zone too shallow grows the layers on the tension side by the
            // root of x_req / x (as the zone deepens with the root of the
            // area); in a zone deep enough the layer most beyond f_yk grows
            // by its strain over the yield strain, as its stress falls with
            // the area.
            double k[2] = {1.0, 1.0};
            if (x < xreq && x >= 0.001) {
                const double kx = growth_factor(xreq / x);
                if (r->symmetric || std::fabs(et - eb) < 2.842171e-14) {
                    k[0] = k[1] = kx;
                } else {
                    if (et < 1.421085e-14) k[0] = kx;
                    if (eb < 1.421085e-14) k[1] = kx;
                }
            }
            // Only the most strained layer with area, and only once the zone
            // is deep enough (the growth for the zone comes first and may
            // leave it elastic): the other may yield only because that one
            // is too weak. A place without area in tension takes the step
            // in every pass (its ratio bounds no factor), beside the growth
            // of the other layer, so that the last failing and the first
            // passing areas bracket both; but not one inside the crack of a
            // layer with area while a zone remains: the growth for the zone
            // ends that crack inside the section, and the place needs
            // nothing then.
            const bool empty[2] = {ratio[0] >= kNone, ratio[1] >= kNone};
            const int most_strained = empty[0] ? 1 : empty[1] ? 0 : ratio[0] >= ratio[1] ? 0 : 1;
            if (!(x < xreq && x >= 0.001) && !empty[most_strained] && ratio[most_strained] > 1.0 + 1e-9)
                k[most_strained] = std::max(ratio[most_strained], 1.1);
            const double as[2] = {r->as1, r->as2};
            const double e[2] = {place_strain(et, eb, depths[0], h * 0.01), place_strain(et, eb, depths[1], h * 0.01)};
            for (int j = 0; j < 2; ++j)
                if (empty[j] && !(x >= 0.001 && inside_crack_of_other(as, e, j))) k[j] = std::max(k[j], 1.1);
            if (r->symmetric) k[0] = k[1] = std::max(k[0], k[1]);
            if (k[0] > 1.0) r->as1 = grow(r->as1, k[0], step);
            if (k[1] > 1.0) r->as2 = grow(r->as2, k[1], step);
            if (r->symmetric) r->as1 = r->as2 = std::max(r->as1, r->as2);
            // A step beyond the most the layers may take first tries the
            // largest part of it that the result shows within (its areas
            // rise with the part): an area within it that passes is not
            // lost. Where that part shows no more than the areas before it,
            // they stand at the most, and the step goes beyond.
            const double wasShown = shown(before[0], before[1]);
            if (cap < kNone && !(shown(r->as1, r->as2) <= cap) && wasShown <= cap) {
                const double to[2] = {r->as1, r->as2};
                auto at = [&](double t, int j) { return before[j] + t * (to[j] - before[j]); };
                double lo = 0.0, hi = 1.0;
                for (int n = 0; n < 60; ++n) {
                    const double mid = (lo + hi) / 2.0;
                    (shown(at(mid, 0), at(mid, 1)) <= cap ? lo : hi) = mid;
                }
                if (shown(at(lo, 0), at(lo, 1)) > wasShown) {
                    r->as1 = at(lo, 0);
                    r->as2 = at(lo, 1);
                }
            }
            if (r->increaseMode == 2) break;
        }
        if (near >= 0 &&
            (beyond || r->as1 < -1.5 || beyond_most(r->as1, r->as2) || (grown && r->zoneDepth > hx - 0.001))) {
            const int done = near_layer_cracked(ctx, r, given, near, N, M, h, A, depths, step);
            Mem_Free("dicht", __LINE__, "null", ctx);
            return done;
        }
        // Between the layers a state that does not pass is cracked through.
        const double xEnd = r->zoneDepth;
        if (between && (r->as1 < -1.5 || !stateElastic || !(xEnd >= xreq || (r->tensionThrough && xEnd < 0.001)))) {
            r->as1 = given[0];
            r->as2 = given[1];
            const int done = through_cracked(r, force, h, A, depths);
            Mem_Free("dicht", __LINE__, "null", ctx);
            return done;
        }
        Mem_Free("dicht", __LINE__, "null", ctx);
    }

    // Verdict: x of a state with every layer at most at f_yk.
    double x = r->zoneDepth;
    if (x < -0.1) return r->as1 < -0.1 ? 1 : 0;
    if (stateElastic && (x >= xreq || (r->tensionThrough && x < 0.001))) return r->as1 < -0.1 ? 1 : 0;
    r->as1 = -1.0;
    return 1;
}

int Calc_NW_Dichtigkeit(DesignPointRecord* record, CheckLoadVector* waterLoads, double real1, double real2,
                        double* buffer1, double* buffer2, int rowsPerCombination, int layerCount, double* slots,
                        double* buffer3, double* buffer4, double* buffer5)
{
    (void)real1, (void)real2, (void)buffer1, (void)buffer2, (void)buffer3, (void)buffer4, (void)buffer5;
    if (!record || !slots || layerCount < 2 || layerCount > LAYER_COUNT) return 0;
    if (record->material.code == 0 || (record->calcMode >= 1 && record->calcMode <= 3)) return 0;
    DesignPointResults& res = record->results;
    for (int k = 0; k < layerCount; ++k)
        res.waterUncrackedRatio.v[k] = res.waterZoneDepth.v[k] = res.waterFirstZoneDepth.v[k] = 0.0;
    res.compressionZoneMin = kNone;
    res.compressionZoneMax = 0.0;
    int enable = record->waterEnable;
    if (enable != 1 && enable != 2) return 0;
    const CheckLoadVector* rows = Select_Check_Rows(record, waterLoads, enable);
    bool plane = record->calcMode >= 5 && record->calcMode <= 7;
    if (!rows || rowsPerCombination < 1 || (plane && rows->outCount < rowsPerCombination)) {
        slots[0] = -3.0;
        return 0;
    }

    WaterTightnessRecord r;
    Init_Dichtigkeit_Data(&r);
    r.width = record->stripWidth;
    r.thickness = record->thickness;
    r.material = &record->material;
    r.designFlag = record->waterMode;
    r.methodFlag = record->waterSwitch;
    r.increaseMode = record->waterIncreaseMode;
    // The check's option word w2: a section cracked through (x = 0) passes.
    r.tensionThrough = record->waterLoadCase;
    r.uncrackedCheck = record->waterUncrackedCheck;
    r.symmetric = record->designMode == 3 ? 1 : 0;
    r.requiredZone = record->minCompressionZone * (r.methodFlag == 1 ? record->waterFactor1 : 1.0);
    r.strengthFactor = r.methodFlag == 1 ? record->waterFactor2 : 1.0;
    // The largest ratio: the most all layers of the point may take, as the
    // result's ratio test counts them; beyond it the design fails in any
    // case. A direction's two layers may take what the other layers leave
    // of it.
    const double limit = Largest_Ratio_Area(*record);

    double entry[LAYER_COUNT] = {};
    for (int k = 0; k < layerCount; ++k) entry[k] = slots[k];
    // The other layers of each direction as the bound counts them.
    double others[2] = {0.0, 0.0};
    CheckRow row;
    // Row i checked from the reinforcement of its slots in areas.
    auto check_row = [&](int i, const double* areas) {
        Get_Check_Row(record, rows, i, rowsPerCombination, layerCount, &row);
        r.normalForce = row.N;
        r.moment = row.M;
        r.axisTop = row.axisTop;
        r.axisBottom = row.axisBottom;
        r.as1 = areas[row.slotBottom];
        r.as2 = areas[row.slotTop];
        r.maxArea = limit > 0.0 ? std::max(limit - others[row.direction & 1], 1e-9) : 0.0;
        Calc_Dichtigkeitsnachweis(record->material.code, &r);
    };
    // The sum of the slots other than a direction's two, as the largest
    // ratio counts them.
    auto other_sum = [&](const double* areas, int d) {
        double sum = 0.0;
        for (int k = 0; k < layerCount; ++k)
            if (k / 2 != d) sum += Largest_Ratio_Layer(areas[k]);
        return sum;
    };
    bool design = r.designFlag == 1, failed = false;
    // The rows of direction `only` (-1: all) checked from the entry areas
    // under the bounds of `others`; the slots of those directions start
    // from the entry. Ends at the first row that fails.
    auto design_rows = [&](int only) {
        bool set[2] = {false, false};
        for (int i = 0; i < rows->outCount; ++i) {
            if (only >= 0) {
                Get_Check_Row(record, rows, i, rowsPerCombination, layerCount, &row);
                if (row.direction != only) continue;
            }
            check_row(i, entry);
            if (r.as1 < -0.1) {
                slots[0] = r.as1;
                res.waterGoverning.v[0] = row.combination;
                failed = true;
                break;
            }
            int d = row.direction;
            double v[2] = {r.as1, r.as2};
            int k[2] = {row.slotBottom, row.slotTop};
            for (int j = 0; j < 2; ++j) {
                if (set[d] && !(v[j] > slots[k[j]])) continue;
                slots[k[j]] = v[j];
                res.waterGoverning.v[k[j]] = row.combination;
                res.waterZoneDepth.v[k[j]] = r.zoneDepth;
                res.waterUncrackedRatio.v[k[j]] = r.uncrackedRatio;
            }
            // First-pass depth: a non-negative moment to the bottom slot,
            // a non-positive one to the top slot.
            if (row.M > -0.001) res.waterFirstZoneDepth.v[k[0]] = r.firstZoneDepth;
            if (row.M < 0.001) res.waterFirstZoneDepth.v[k[1]] = r.firstZoneDepth;
            set[d] = true;
        }
    };
    auto total_area = [&]() {
        double total = 0.0;
        for (int k = 0; k < layerCount; ++k) total += Largest_Ratio_Layer(slots[k]);
        return total;
    };
    // The design pass counts the other direction's layers as given; where its
    // result exceeds the largest ratio over all layers, it runs again with
    // the other direction's layers as that pass gave them (a bound only ever
    // tightens), so that a direction does not take an area that the ratio
    // over all layers then rejects where a cracked-through one passes.
    for (int d = 0; d < 2; ++d) others[d] = other_sum(entry, d);
    const double othersAtEntry[2] = {others[0], others[1]};
    const auto governingAtEntry = res.waterGoverning;
    for (int pass = 0; design && pass < 4; ++pass) {
        if (pass > 0) {
            double tighter[2];
            bool changed = false;
            for (int d = 0; d < 2; ++d) {
                tighter[d] = std::max(others[d], other_sum(slots, d));
                changed = changed || tighter[d] > others[d];
            }
            if (failed || !(limit > 0.0) || !(total_area() > limit) || !changed) break;
            // Before both bounds tighten: the least areas sought closely
            // (the growth ends within one step of 1.1 above them) under the
            // bounds of the first pass, then one direction at a time, that
            // direction bounded by what the other took in the first pass and
            // the other by what this one takes now. Bounding both at once by
            // the other's former areas would starve a direction of what the
            // other, cracked through under its tighter bound, no longer
            // takes: an area within the ratio that passes would be lost.
            if (pass == 1) {
                const DesignPointResults kept = res;
                double keptSlots[LAYER_COUNT] = {};
                for (int k = 0; k < layerCount; ++k) keptSlots[k] = slots[k];
                // The slots of direction d (-1 all) from the entry again.
                auto restart = [&](int d) {
                    for (int k = 0; k < layerCount; ++k) {
                        if (d >= 0 && k / 2 != d) continue;
                        slots[k] = entry[k];
                        res.waterZoneDepth.v[k] = res.waterFirstZoneDepth.v[k] = 0.0;
                        res.waterUncrackedRatio.v[k] = 0.0;
                        res.waterGoverning.v[k] = governingAtEntry.v[k];
                    }
                };
                r.closeSearch = 1;
                bool fits = false;
                for (int attempt = 0; attempt < 3 && !fits; ++attempt) {
                    if (attempt == 0) {
                        others[0] = othersAtEntry[0];
                        others[1] = othersAtEntry[1];
                        restart(-1);
                        design_rows(-1);
                    } else {
                        const int first = attempt - 1, second = 1 - first;
                        others[first] = tighter[first];
                        others[second] = othersAtEntry[second];
                        restart(first);
                        design_rows(first);
                        if (!failed) {
                            others[second] = std::max(othersAtEntry[second], other_sum(slots, second));
                            restart(second);
                            design_rows(second);
                        }
                    }
                    fits = !failed && !(total_area() > limit);
                    if (!fits) {
                        failed = false;
                        res = kept;
                        for (int k = 0; k < layerCount; ++k) slots[k] = keptSlots[k];
                    }
                }
                r.closeSearch = 0;
                if (fits) break;
            }
            others[0] = tighter[0];
            others[1] = tighter[1];
            for (int k = 0; k < layerCount; ++k) {
                slots[k] = entry[k];
                res.waterZoneDepth.v[k] = res.waterFirstZoneDepth.v[k] = res.waterUncrackedRatio.v[k] = 0.0;
            }
            res.waterGoverning = governingAtEntry;
        }
        design_rows(-1);
    }
    if (!failed) {
        for (int k = 0; k < layerCount; ++k) {
            res.waterZoneDepth.v[k] = kNone;
            res.waterUncrackedRatio.v[k] = 0.0;
        }
        for (int i = 0; i < rows->outCount; ++i) {
            check_row(i, slots);
            double x = r.zoneDepth;
            if (!(x >= -0.1) || (r.tensionThrough && x < 0.001)) continue;
            for (int k : {row.M > -0.001 ? row.slotBottom : -1, row.M < 0.001 ? row.slotTop : -1})
                if (k >= 0 && x < res.waterZoneDepth.v[k]) {
                    res.waterZoneDepth.v[k] = x;
                    res.waterUncrackedRatio.v[k] = r.uncrackedRatio;
                }
        }
    }
    for (int k = 0; k < layerCount; ++k) {
        double& x = res.waterZoneDepth.v[k];
        if (x == kNone) x = -1.0;
        else if (x > -0.1) {
            res.compressionZoneMin = std::min(res.compressionZoneMin, x);
            res.compressionZoneMax = std::max(res.compressionZoneMax, x);
        }
        if (!design || (slots[k] < entry[k] + 0.001 && !(failed && k == 0)))
            res.waterGoverning.v[k] = -1;
    }
    if (res.compressionZoneMin == kNone) res.compressionZoneMin = -1.0;
    return Check_Slots_Result(slots);
}
