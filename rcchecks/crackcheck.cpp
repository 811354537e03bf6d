// Crack check of one load case: section preparation, the pass loop over the
// cracked strain state with the stress state of the section (bottom tension,
// top tension, no tension area, whole section in tension), the tension areas
// per method, the comparison with the method's limit and the growth of the
// reinforcement, and the final rules.
#include "rcchecks/crackcheck.h"

#include <algorithm>
#include <cmath>

#include "base/memhelp.h"
#include "material/grosssect.h"
#include "material/matmodel.h"
#include "material/strainstate.h"
#include "material/stripctx.h"
#include "material/stripforce.h"
#include "nad/nadec2.h"

namespace {

// Serves as the zero threshold for strains and denominators, so rounding noise neither counts as
// tension nor ends up as a divisor.
const double kTiny = 1.192093e-07;
// One plus about the size of kTiny: a limit met exactly must not trigger another growth because of
// rounding.
const double kRatioTolerance = 1.0000001192092896;
// Pass 1000 is the last one worked through. If steel still grows in it, the check ends with -2;
// passes that end early with continue are caught at the top of pass 1001.
const int kMaxPasses = 999;
const int kGlassFibreType = 5;

// Shared by all calls: the check reads its step from here, writes the pass count here and builds
// its bar tables here. Two checks running at once would overwrite each other's bars.
CrackState g_crack;

// Layer 0 is the bottom, any other number the top. The reference lets the accessors below be
// assigned to, which is how growth writes into the record.
double& pick(double& bottom, double& top, int layer) { return layer == 0 ? bottom : top; }
double& steel_of(CrackCheckRecord* r, int i) { return pick(r->steelBottom, r->steelTop, i); }
double& stress_of(CrackCheckRecord* r, int i) { return pick(r->steelStressBottom, r->steelStressTop, i); }
double& bar_of(CrackCheckRecord* r, int i) { return pick(r->barBottom, r->barTop, i); }

// Compares in single precision. Negative values count as tiny too, so a false result means
// noticeable tension; the negated comparison also puts NaN on the tiny side.
bool tiny_float(double v) { return !(static_cast<float>(v) > static_cast<float>(kTiny)); }

// Results cleared at the start of every pass.
void clear_pass(CrackCheckRecord* r, CrackWork& w)
{
    // A bar value left at 0 means "no limit found" in the comparison of the pass, so a value
    // surviving from the pass before would cause growth for a layer that is no longer in tension.
    r->steelStressBottom = r->steelStressTop = 0.0;
    r->stressUsedBottom = r->stressUsedTop = 0.0;
    r->barBottom = r->barTop = 0.0;
    r->loadFct = 0.0;
    w.act[0] = w.act[1] = 0.0;
    w.tensionWidth[0] = w.tensionWidth[1] = 0.0;
    // These start values, with tension areas of 0, remain in force when stress_state finds no
    // tension area and returns early.
    w.dist[0] = w.dist[1] = 0.4;
    w.ringFactor = 1.0;
    w.coefficient = 0.0;
}

// Height of the tension zone from the uncracked stresses, measured from the
// tensioned face: the bottom face for a positive moment, the top face for a
// negative one.
double uncracked_tension_height(const CrackCheckRecord* r, const CrackWork& w)
{
    // Edge and centroid stresses in N/mm² from kN, kNm and cm. With height 50, width 100, M = 100
    // and N = -500, the centroid part is 2.4, the full difference 4.8 and the normal stress -1, so
    // zero lies at 3.4 / 4.8 * 50 = 35.4 cm below the top and the tension zone is 14.6 cm high.
    double hd = w.heightDesign;
    double sm = w.centroid * 1000.0 * r->moment / w.inertia;
    double ds = hd * 1000.0 * r->moment / w.inertia;
    // Without a moment the stress is constant and has no zero point to divide by, so a fixed share
    // of the height is taken.
    if (std::fabs(ds) <= kTiny) return 0.75 * hd;
    double x0 = (sm - 10.0 * r->normalForce / w.area) / ds * hd;
    // A zero point outside the section means one sign throughout: the clamp turns full tension
    // into the whole height and full compression into 0.
    double zero = std::clamp(x0, 0.0, hd);
    return r->moment >= 0.0 ? hd - zero : zero;
}

// Tension areas of a non-ring section for the tension-zone height ht.
void tension_areas(const CrackCheckRecord* r, int type, double ht, CrackWork& w)
{
    // Each area is the least of 2.5 times the axis distance, the tension-zone height and, for
    // flanged shapes, the part's own thickness, times the width there. With d1 = 4, ht = 12 and
    // width 100 the rectangle gives min(10, 12) * 100 = 1000 cm².
    double d1 = w.axis[0], d2 = w.axis[1];
    if (type == 1) {
        w.tensionWidth[0] = r->width;
        w.tensionWidth[1] = r->flangeWidth;
        w.act[0] = std::min({r->height - r->flangeThickness, 2.5 * d1, ht}) * r->width;
        w.act[1] = std::min({2.5 * d2, r->flangeThickness, ht}) * r->flangeWidth;
    } else if (type == 2) {
        w.tensionWidth[0] = r->bottomFlangeWidth;
        w.tensionWidth[1] = r->flangeWidth;
        w.act[0] = std::min({2.5 * d1, r->bottomFlangeThickness, ht}) * r->bottomFlangeWidth;
        w.act[1] = std::min({2.5 * d2, r->flangeThickness, ht}) * r->flangeWidth;
    } else {
        w.tensionWidth[0] = w.tensionWidth[1] = r->width;
        w.act[0] = std::min(2.5 * d1, ht) * r->width;
        w.act[1] = std::min(2.5 * d2, ht) * r->width;
    }
    // A flange thicker than the section would make the web height negative. An area of 0 makes
    // methods 1, 2 and 4 skip the layer.
    w.act[0] = std::max(w.act[0], 0.0);
    w.act[1] = std::max(w.act[1], 0.0);
}

// Eccentricity ratio of the Noakowski method, with its coefficient; a
// vanishing normal force gives the unbounded ratio of pure bending.
double eccentricity(double M, double N, double h, CrackWork& w)
{
    // The factor 0.01 turns the height from cm into m, so the ratio has no unit: M = 50, N = 100
    // and h = 50 give 50 / 50 = 1 and the coefficient 0.22.
    double den = N * 0.01 * h;
    if (std::fabs(den) <= kTiny) {
        w.coefficient = 0.22;
        return 3.4028235e+38;
    }
    double e = M / den;
    w.coefficient = e < 0.01 ? 0.5 : 0.22;
    return e;
}

// B has the top edge compressed and the lower steel not compressed, A1 is its mirror image, A3 has
// both edges stretched, and A2 takes what is left. Edge strains of 0.1 and 1.5 per mille, for
// example, give A3.
enum StressCase { CASE_B, CASE_A1, CASE_A2, CASE_A3 };

// Stress state of the pass: tension areas, distribution factors, ring factor
// and the coefficient of the Noakowski method.
void stress_state(const CrackCheckRecord* r, int type, double es1, double es2, CrackWork& w)
{
    double et = w.epsTop, eb = w.epsBottom;
    StressCase sc;
    if (et < 0.0 && es1 >= 0.0) sc = CASE_B;
    else if (es2 >= 0.0 && eb < 0.0) sc = CASE_A1;
    else if (std::min(et, eb) <= 0.0) sc = CASE_A2;
    else sc = CASE_A3;
    if (sc == CASE_A2) return;
    double N = r->normalForce, M = r->moment;
    int method = w.method;

    if (method == 3) {
        // For this method dist carries the eccentricity ratio instead of a distribution factor. In
        // cases B and A3 a moment below 0.001 is stored as ratio 0 with coefficient 0.5.
        w.coefficient = 0.0;
        if (sc == CASE_A1) {
            // Guarded as in the other cases: pure bending (N = 0) of the top
            // face is the unbounded ratio, not a division by zero.
            w.dist[1] = et > 0.0 && std::fabs(M) >= 0.001 ? eccentricity(M, N, w.heightDesign, w) : 0.0;
            w.dist[0] = 0.0;
            w.coefficient = 0.5;
        } else if (sc == CASE_B) {
            w.dist[1] = 0.0;
            if (eb > 0.0 && std::fabs(M) >= 0.001) w.dist[0] = eccentricity(M, N, w.heightDesign, w);
            else w.dist[0] = 0.0, w.coefficient = 0.5;
        } else {
            if (std::fabs(M) >= 0.001) w.dist[0] = w.dist[1] = eccentricity(M, N, w.heightEq, w);
            else w.dist[0] = w.dist[1] = 0.0, w.coefficient = 0.5;
        }
        if (w.ring) w.ringFactor = sc == CASE_A3 ? 2.2 : 2.0;
        return;
    }

    // Height of the tension zone of bending (cases B and A1).
    double ht = w.heightDesign, htFull = w.heightDesign;
    // Only method 2, and method 4 for slabs, limit the area by the tension zone; otherwise the
    // full height stays and 2.5 d normally governs. A zone of 24 cm becomes 12 where the half
    // applies and 8 where the third does. htFull keeps the uncut height for the ring.
    if (sc != CASE_A3 && (method == 2 || (method == 4 && r->slabFlag))) {
        htFull = ht = uncracked_tension_height(r, w);
        if (method == 4) ht = (w.family == CRACK_DIN || (w.family == CRACK_EC2 && w.annex)) ? 0.5 * ht : ht / 3.0;
        else ht = ht / 3.0;
    }

    if (w.ring) {
        // a is 2.5 axis distances over the radius, and (2 - a) * a is the share of the circle
        // taken by an outer ring of that thickness. Radius 50 and axis distance 5 give xi = 0.9, a
        // = 0.25 and a share of 0.4375.
        double a = 2.5 * (1.0 - w.xi);
        double cap = 1.0;
        if (method == 2) {
            // 8/9 is the share of an outer ring two thirds of the radius thick: 1 - (1/3)² = 8/9.
            if (sc == CASE_A3) cap = 8.0 / 9.0;
            else {
                double q = htFull / w.radius;
                cap = (2.0 - q) * (q + 4.0) / 9.0;
            }
        }
        // The ring is checked as one layer, so layer 0 carries the whole tension area and layer 1
        // gets none.
        w.act[0] = std::max(std::min((2.0 - a) * a, cap), 0.0) * w.area;
        w.act[1] = 0.0;
        // The bars lie on the circle of radius r - d_1 = xi r.
        w.tensionWidth[0] = 2.0 * M_PI * w.xi * w.radius;
        w.tensionWidth[1] = 0.0;
        double xi2 = w.xi * w.xi;
        if (sc == CASE_A3) {
            w.ringFactor = 2.2;
            // Pure tension gives 1; bending without noticeable tensile force keeps 0.5. In
            // between, xi = 0.9, radius 50, N = 500 and M = 50 give v = -0.1 / (0.81 * 5 + 2) =
            // -0.0165 and f = 0.959. The lower bound on v keeps f from reaching zero.
            double f = 0.5;
            if (std::fabs(M) < 0.001) f = 1.0;
            else if (N > 0.001) {
                double v = (w.xi - 1.0) / (xi2 * (N * 0.01 * w.radius / M) + 2.0);
                if (2.5 * v > 0.0) f = 1.0;
                else if (v >= -0.3996) f = 1.0 + 2.5 * v;
            }
            w.dist[0] = w.dist[1] = f;
        } else {
            w.ringFactor = 2.0;
            double f;
            if (std::fabs(M) < 0.001) f = 1.0;
            else if (N <= 0.001) f = 0.5;
            else {
                // Same expression as in the fully tensioned case, with the factor 2.5 already
                // contained in a.
                double v = -a / (xi2 * (N * 0.01 * w.radius / M) + 2.0);
                f = v > 0.0 ? 1.0 : v < -0.999 ? 0.5 : 1.0 + v;
            }
            // A face whose edge is not stretched gets 0, so only the tension side carries a
            // distribution factor.
            w.dist[1] = et > 0.0 ? f : 0.0;
            w.dist[0] = eb > 0.0 ? f : 0.0;
        }
        return;
    }

    if (sc == CASE_A3) {
        // With the whole section in tension both faces have an area; half the height as upper
        // bound keeps the two from overlapping.
        tension_areas(r, type, w.heightDesign / 2.0, w);
        w.dist[0] = w.dist[1] = 1.0;
    } else {
        tension_areas(r, type, ht, w);
        w.dist[1] = et > 0.0 ? 0.5 : 0.0;
        w.dist[0] = eb > 0.0 ? 0.5 : 0.0;
    }
}

}  // namespace

// Returns the steel area for the next pass. The square root of the excess is the normal growth
// factor, held between a smallest useful step and caps that avoid overshooting.
double Crack_Growth(double as, double ratio, int pass, double step, double area)
{
    // An empty layer cannot grow by a factor, so it starts with one step.
    if (as < 0.001) return step;
    // Growth is at least one step and at least 0.1 percent; without this floor, ratios close to 1
    // would use up the passes.
    double fmin = std::max(1.0 + step / as, 1.001);
    double root = std::sqrt(ratio);
    double f;
    if (fmin > root) f = fmin;
    else if (pass == 1 && ratio > 1.21) f = 1.1;
    else if (ratio > 2.25 && as > 0.001 * area) f = 1.5;
    else f = root;
    return f * as;
}

namespace {

// Bars of the section for the pass: areas (m²) into the state's table.
int bar_areas(const CrackCheckRecord* r, const CrackWork& w, int innerBars)
{
    // The order must match bar_depths, since both tables are read by index: bottom then top, or
    // for the ring the inner bars first and then the 32 outer ones. With no inner bars the first
    // loop does not run, so nothing is divided by zero.
    CrackState& s = g_crack;
    if (!w.ring) {
        s.barAreas[0] = r->steelBottom * 1e-4;
        s.barAreas[1] = r->steelTop * 1e-4;
        return 2;
    }
    int n = 0;
    for (int k = 0; k < innerBars; ++k) s.barAreas[n++] = r->steelTop * 1e-4 / innerBars;
    for (int k = 0; k < 32; ++k) s.barAreas[n++] = r->steelBottom * 1e-4 / 32.0;
    return n;
}

// Bar depths of the section (m below the top face); the count of inner bars.
int bar_depths(const CrackCheckRecord* r, SectionContext* ctx, const CrackWork& w)
{
    CrackState& s = g_crack;
    if (!w.ring) {
        ctx->zRef = w.centroid / 100.0;
        s.barDepths[0] = ctx->layerDepthLower;
        s.barDepths[1] = ctx->layerDepthUpper;
        return 0;
    }
    double centre = ctx->zRef, R = ctx->ringDepth1, R2 = ctx->ringDepth2;
    int inner = 0;
    // Inner bars need a positive flangeThickness, some inner steel and at least about as much
    // outer steel. The count follows the area ratio: 10 cm² inside and 40 outside give floor(8.5)
    // = 8. It is set once before the passes and stays while the outer steel grows.
    if (!(r->flangeThickness <= 0.0 || r->steelTop <= 0.00001 || r->steelBottom <= r->steelTop - 0.001)) {
        // At least one inner bar: a rounding to none would divide the inner
        // reinforcement by zero.
        double n2 = std::floor(32.0 * r->steelTop / r->steelBottom + 0.5);
        inner = static_cast<int>(std::clamp(n2, 1.0, 32.0));
    }
    int n = 0;
    for (int k = 0; k < inner; ++k)
        s.barDepths[n++] = inner == 1 ? centre : centre + R2 * std::sin(k * 2.0 * M_PI / inner);
    // The 32 bars stand at equal angles; k = 8 is the lowest, at centre + R.
    for (int k = 0; k < 32; ++k) s.barDepths[n++] = centre + R * std::sin(k * M_PI / 16.0);
    // The layer depths move to the outermost bars, because the pass loop reads the strains that
    // choose the stress case at these depths.
    ctx->layerDepthUpper = centre - R;
    ctx->layerDepthLower = centre + R;
    return inner;
}

}  // namespace

// Gives access to the very object the check uses: a step set here applies to the next check, and
// passes holds the count of the last one.
CrackState& Crack_State() { return g_crack; }

// Code 0 is tested before the Eurocode check and wins over it. A null model gives the DIN family
// with annex 0; the annex flag depends on the EC2 block alone, and its pointer may be null.
int Crack_Family(const MaterialModel* model, int* annex)
{
    int family = CRACK_DIN;
    if (annex) *annex = 0;
    if (!model) return family;
    if (model->code == 0) family = CRACK_OLD_DIN;
    else if (Eurocode_Check(model->ec2Code, model->ec2BridgeCode)) family = CRACK_EC2;
    if (annex && model->ec2Block) *annex = model->ec2Block->mode_flag != 0;
    return family;
}

// Old classes are tested first, so a number lying in both ranges counts as old. Later classes use
// entry k - 5. A lightweight class beyond the light table falls back to the normal one, and a
// number outside both ranges yields the layer's own fck.
double Crack_Cube_Strength(const ConcreteLayer& c)
{
    int k = c.classNo;
    if (k >= 0 && k < OLD_CLASS_COUNT) return Get_Class_Fck(0, k);
    if (k >= 5 && k < USER_CONCRETE_CLASS) {
        int i = k - 5;
        if (c.lightweight && i < LIGHT_CLASS_COUNT) return Concrete_Class_Tables.lightCube[i];
        return Concrete_Class_Tables.cube[i];
    }
    return c.fck;
}

// Condenses the exposure rows to four: 2 becomes 1, 4 becomes 2, 7 becomes 3. A negative row stays
// -1, the same value the check uses for "no row".
int Crack_Old_Din_Row(int exposureRow)
{
    if (exposureRow < 0) return -1;
    if (exposureRow == 0) return 0;
    if (exposureRow <= 3) return 1;
    if (exposureRow == 4) return 2;
    return 3;
}

// Puts every member back to its default, so a step set earlier through Crack_State is lost as
// well.
void Reset_Crack_State() { g_crack = CrackState{}; }

// Translates the record for the minimum reinforcement. The widths come in separately because the
// check may have narrowed those in the record by then.
void Fill_Rissbreite_Data(CrackCheckRecord* r, const CrackWork* w, double widthBefore, double flangeWidthBefore,
                          CrackWidthRecord* out)
{
    Init_Rissbreite_Data(out);
    int type = r->sectionType >= 5 && r->sectionType <= 7 ? 0 : r->sectionType;
    out->sectionType = w->ring ? 0 : type;
    out->layerCount = 2;
    out->minMethod = r->minMethod;
    out->exposureRow = r->exposureRow;
    out->restraintOrigin = r->restraintOrigin;
    out->restraintKind = r->restraintKind;
    out->bond = r->bond;
    out->slabFlag = r->slabFlag;
    out->lateCracking = r->lateCracking;
    out->slowHardening = r->slowHardening;
    out->restraintForce = r->restraintForce;
    out->barDiameters = w->savedBar;
    out->covers = w->cover;
    out->crackWidth[0] = r->crackWidthBottom;
    out->crackWidth[1] = r->crackWidthTop;
    out->ageFactorRestraint = r->ageFactorRestraint;
    // The ring is replaced by a square of equal area: radius 50 gives a side of 88.6 cm and the
    // circle's 7854 cm². That is why its section type above is 0.
    if (w->ring) {
        out->axis[0] = out->axis[1] = out->axisAgain[0] = out->axisAgain[1] = w->axis[0];
        out->widthEff = out->heightEff = w->heightEq;
        out->area = w->heightEq * w->heightEq;
        out->inertia = w->heightEq * w->heightEq * out->area / 12.0;
        out->centroid = w->heightEq / 2.0;
        out->height = w->heightEq;
    } else {
        // The axis distances are handed over top first, the reverse of their order in CrackWork.
        out->axis[0] = out->axisAgain[0] = w->axis[1];
        out->axis[1] = out->axisAgain[1] = w->axis[0];
        out->widthEff = type == 1 ? std::min(widthBefore, flangeWidthBefore) : widthBefore;
        out->heightEff = r->height;
        out->area = w->area;
        out->inertia = w->inertia;
        out->centroid = w->centroid;
        out->height = r->height;
    }
    out->halfHeight = out->heightEff / 2.0;
    out->material = r->material;
    // The results are pointers into the record, so Calc_Mindestbewehrung writes straight into it;
    // the record must outlive out.
    out->results.area[0] = &r->minAreaBottom, out->results.area[1] = &r->minAreaTop;
    out->results.steel[0] = &r->minSteelBottom, out->results.steel[1] = &r->minSteelTop;
    out->results.kc[0] = &r->minKcBottom, out->results.kc[1] = &r->minKcTop;
    out->results.heff[0] = &r->minHeffBottom, out->results.heff[1] = &r->minHeffTop;
    out->results.concreteStress[0] = &r->minConcreteStressBottom;
    out->results.concreteStress[1] = &r->minConcreteStressTop;
    out->results.steelStress[0] = &r->minSteelStressBottom;
    out->results.steelStress[1] = &r->minSteelStressTop;
}

// Works in place: steelBottom and steelTop enter as the starting reinforcement and leave as the
// required one. A negative steelBottom is a failure code: -1 for unusable input or no strain
// state, -2 for a full section or too many passes, -6 for a failed limit. Returns 1 on failure or
// a null record, otherwise 0.
int Calc_Rissnachweis(int materialCode, CrackCheckRecord* r)
{
    (void)materialCode;
    if (!r) return 1;
    CrackState& s = g_crack;
    s.passes = 0;
    CrackWork w{};
    MaterialModel* model = r->material;

    // 1. Family, start values, saved inputs.
    w.family = Crack_Family(model, &w.annex);
    w.k3 = 3.4;
    w.k4 = 0.425;
    if (model && model->ec2Block) {
        w.k3 = model->ec2Block->k3_cracks;
        w.k4 = model->ec2Block->k4_cracks;
    }
    int type = r->sectionType >= 5 && r->sectionType <= 7 ? 0 : r->sectionType;
    w.plateStrip = type != r->sectionType;
    w.ring = type == 3;
    w.method = r->method;
    if (w.family == CRACK_OLD_DIN && w.method > 3) w.method = 1;
    w.step = w.ring ? 10.0 * s.step : s.step;
    // The given diameters must be saved before the fields are cleared below, because the passes
    // reuse barBottom and barTop for the limit values.
    w.savedBar[0] = r->barBottom;
    w.savedBar[1] = r->barTop;
    w.cover[0] = r->coverBottom;
    w.cover[1] = r->coverTop;
    w.axis[0] = r->axisBottom;
    w.axis[1] = r->axisTop;
    r->barBottom = r->barTop = 0.0;
    r->steelStressBottom = r->steelStressTop = 0.0;
    r->stressUsedBottom = r->stressUsedTop = 0.0;
    r->minSteelBottom = r->minSteelTop = 0.0;
    r->tensionAreaBottom = r->tensionAreaTop = 0.0;
    r->strainBottomEdge = r->strainTopEdge = 0.0;
    w.tableRow = -1;

    // 2. Section sizes of the gross section.
    double widthBefore = r->width, flangeWidthBefore = r->flangeWidth;
    w.heightDesign = r->height;
    w.heightEq = r->height;
    if (w.ring) {
        // For a ring the height field holds the radius. Radius 50 gives a design height of 100
        // and, as side of the square of equal area, 88.6.
        w.radius = r->height;
        w.heightDesign = 2.0 * r->height;
        w.heightEq = std::sqrt(M_PI * r->height * r->height);
        w.xi = w.radius > 0.0 ? (w.radius - r->axisBottom) / w.radius : 0.0;
    }
    Calc_Querschnittswerte(type, r->height, r->width, r->flangeThickness, r->flangeWidth,
                           r->bottomFlangeThickness, r->bottomFlangeWidth, &w.area, &w.inertia, &w.centroid,
                           nullptr, nullptr);

    SectionContext* ctx = nullptr;
    bool load = std::fabs(r->normalForce) >= 0.001 || std::fabs(r->moment) >= 0.001;
    bool usable = model && model->concrete && model->concreteCount >= 1 && model->steel && model->steelCount >= 1;

    if (!load) {
        // 3. No load: only the minimum reinforcement.
    } else if (!usable) {
        r->steelBottom = -1.0;
    } else if (model->steel[0].typeNo == kGlassFibreType && w.method == 1) {
        // 4. No limiting diameters after the norm for glass-fibre bars.
        r->steelBottom = -1.0;
    } else {
        // 5. Material values and section context.
        const ConcreteLayer& c = model->concrete[0];
        w.glassFibre = model->steel[0].typeNo == kGlassFibreType;
        // Only a plate strip with two steels has its own steel for the top layer; otherwise both
        // layers share the first.
        int top = w.plateStrip && model->steelCount >= 2 ? 1 : 0;
        w.es[0] = model->steel[0].es;
        w.fyk[0] = model->steel[0].fyk;
        w.es[1] = model->steel[top].es;
        w.fyk[1] = model->steel[top].fyk;
        w.ecm = c.ecm;
        w.fctm = c.fctm;
        w.betaW = Crack_Cube_Strength(c);
        if (w.family == CRACK_OLD_DIN && w.method == 1) w.tableRow = Crack_Old_Din_Row(r->exposureRow);
        // The wider part counts only up to the narrower one plus three axis distances: web 30,
        // flange 200 and axis distance 5 leave a flange of 45. Area and inertia were computed
        // before this and still describe the full section. The reduced widths stay in the record.
        if ((type == 1 || type == 2) && !w.plateStrip) {
            if (r->flangeWidth > r->width + 3.0 * r->axisTop) r->flangeWidth = r->width + 3.0 * r->axisTop;
            else if (r->width > r->flangeWidth + 3.0 * r->axisBottom)
                r->width = r->flangeWidth + 3.0 * r->axisBottom;
            if (type == 2) r->bottomFlangeWidth = std::min(r->bottomFlangeWidth, r->width + 3.0 * r->axisBottom);
        }
        const int ok = New_Check_Section_Context("riss", "SectionContext", type, r->height, r->width,
                                                 r->flangeThickness, r->flangeWidth, r->bottomFlangeThickness,
                                                 r->bottomFlangeWidth, r->axisTop, r->axisBottom, model, &ctx);
        if (!ok) r->steelBottom = -1.0;
        // (A section without area or stiffness has no uncracked state.)
        else if (!(w.area > 0.0) || !(w.inertia > 0.0)) r->steelBottom = -1.0;
    }

    if (ctx && r->steelBottom >= -0.1) {
        int inner = bar_depths(r, ctx, w);
        const ConcreteLaw& law = ctx->concreteLaw;
        // If the concrete law has a tension branch, a section can be in equilibrium without steel;
        // the two seeding rules in the loop depend on this.
        bool concreteTension = std::fabs(law.epsTu) > kTiny;
        int layers = w.ring ? 1 : 2;
        double N = r->normalForce, M = r->moment;

        // 6. Passes.
        for (w.pass = 1;; ++w.pass) {
            if (w.pass > kMaxPasses + 1) {
                r->steelBottom = -2.0;
                break;
            }
            clear_pass(r, w);
            // Steel filling the whole section leaves no concrete, so further growth is pointless.
            if (w.area <= r->steelBottom + r->steelTop) {
                r->steelBottom = -2.0;
                break;
            }
            // Without steel or concrete tension no strain state can balance a tensile force, so
            // every face stretched in the uncracked state gets a first step before solving.
            if (!concreteTension && r->steelBottom + r->steelTop < 0.001) {
                double n = 10.0 * N / w.area;
                double sTop = n - w.centroid * 1000.0 * M / w.inertia;
                double sBot = n + (w.heightDesign - w.centroid) * 1000.0 * M / w.inertia;
                if (w.ring) {
                    if (sTop > 0.0 || sBot > 0.0) r->steelBottom += w.step;
                } else {
                    if (sBot > 0.0) r->steelBottom += w.step;
                    if (sTop > 0.0) r->steelTop += w.step;
                }
            }
            int count = bar_areas(r, w, inner);
            double et = 0.0, eb = 0.0;
            s.passes = w.pass;
            int status = Calc_Dehnungszustand(ctx, s.barAreas, s.barDepths, count, N, M, 0, &et, &eb);
            w.epsTop = et;
            w.epsBottom = eb;
            // No equilibrium was found; the strains returned still show which side gives way.
            // Stretched faces get a step and the pass is repeated. Two zero strains enlarge both
            // layers if the concrete has a tension branch, and anything else ends with -1.
            if (status > 0) {
                if (!tiny_float(et)) {
                    if (w.ring) r->steelBottom += w.step;
                    else {
                        r->steelTop += w.step;
                        if (!tiny_float(eb)) r->steelBottom += w.step;
                    }
                } else if (!tiny_float(eb)) {
                    r->steelBottom += w.step;
                } else if (et == 0.0 && eb == 0.0 && concreteTension) {
                    r->steelBottom += w.step;
                    if (!w.ring) r->steelTop += w.step;
                } else {
                    r->steelBottom = -1.0;
                    break;
                }
                continue;
            }
            // The concrete alone carries the load, but a stretched edge still needs steel whose
            // stress can be checked, so it gets a first step.
            if (r->steelBottom + r->steelTop < 0.001 && concreteTension && (et > kTiny || eb > kTiny)) {
                if (w.ring) r->steelBottom += w.step;
                else {
                    if (eb > kTiny) r->steelBottom += w.step;
                    if (et > kTiny) r->steelTop += w.step;
                }
                continue;
            }

            // Steel stresses of the pass.
            double h = ctx->height;
            // Strain runs linearly from the top to the bottom edge. With -1 and 3 per mille at the
            // edges and a bar at 0.45 of 0.50 m, it is -1 + 4 * 0.9 = 2.6 per mille.
            double es1 = et + (eb - et) * ctx->layerDepthLower / h;
            double es2 = et + (eb - et) * ctx->layerDepthUpper / h;
            if (!w.ring) {
                if (r->steelBottom > 0.001)
                    r->steelStressBottom = Calc_Stahlspannung(&ctx->lowerLayerLaw, &law, es1) / 1000.0;
                if (r->steelTop > 0.001)
                    r->steelStressTop = Calc_Stahlspannung(&ctx->upperLayerLaw, &law, es2) / 1000.0;
            } else {
                // The ring uses one mean strain of the stretched outer bars, weighted by their
                // depth: 1 per mille at 0.5 m and 2 at 0.9 m give 2.3 / 1.4 = 1.64. Starting at
                // index inner leaves out the inner bars.
                double emax = -1e100, sum = 0.0, weight = 0.0;
                for (int k = inner; k < count; ++k) {
                    double z = s.barDepths[k];
                    double e = et + (eb - et) * z / h;
                    emax = std::max(emax, e);
                    if (e > 0.0) {
                        sum += e * 100.0 * z;
                        weight += 100.0 * z;
                    }
                }
                if (emax > kTiny) {
                    double mean = weight > 0.0 ? sum / weight : emax;
                    r->steelStressBottom = Calc_Stahlspannung(&ctx->lowerLayerLaw, &law, std::min(mean, emax)) / 1000.0;
                }
            }
            // A layer given without a diameter is not checked. The zero stress also keeps this
            // diameter from becoming a divisor in the comparison.
            if (w.savedBar[0] < 0.001) r->steelStressBottom = 0.0;
            if (w.savedBar[1] < 0.001) r->steelStressTop = 0.0;
            r->strainTopEdge = std::fabs(et) < kTiny ? 0.0 : 1000.0 * et;
            r->strainBottomEdge = std::fabs(eb) < kTiny ? 0.0 : 1000.0 * eb;
            // No layer is in tension, so there is no crack to limit and the present steel stands.
            if (r->steelStressBottom < 0.001 && r->steelStressTop < 0.001) break;

            // 7. Stress state.
            stress_state(r, type, es1, es2, w);

            // 8. The method's limits.
            int outcome = CRACK_LIMIT;
            int growLayer = 0;
            double factor = 1.0;
            // The first layer that reports growth or failure ends the loop, so growLayer names the
            // layer the factor belongs to. Methods 0 and 3 report no outcome and go straight on to
            // the comparison.
            for (int i = 0; i < layers && outcome == CRACK_LIMIT; ++i) {
                if (stress_of(r, i) < 0.001) continue;
                if (w.method == 0) {
                    bar_of(r, i) = Crack_Limit_Strain(r, &w, i);
                    continue;
                }
                if (w.method == 3) {
                    Crack_Limit_Noakowski(r, &w, i);
                    continue;
                }
                if (w.act[i] < 0.001) continue;
                if (w.method == 1) outcome = Crack_Limit_Norm(r, &w, i, &factor);
                else if (w.method == 2) outcome = Crack_Limit_Schiessl(r, &w, i);
                else if (w.method == 4) outcome = Crack_Limit_Direct(r, &w, i);
                growLayer = i;
            }
            if (outcome == CRACK_FAIL) {
                r->steelBottom = -6.0;
                break;
            }
            if (outcome == CRACK_GROW) {
                // The limit function asks for more steel itself; the comparison is skipped, since
                // the limits belong to the old steel area.
                steel_of(r, growLayer) *= factor;
                continue;
            }

            // 9. Comparison and growth.
            bool grew = false;
            for (int i = 0; i < layers; ++i) {
                double limit = bar_of(r, i);
                if (limit <= 0.001) continue;
                // Above 1 means too little steel. Method 0 yields a value that must not exceed the
                // given diameter, the others the largest permitted diameter: 16 given and 10
                // permitted make 1.6.
                double ratio = w.method == 0 ? limit / w.savedBar[i] : w.savedBar[i] / limit;
                if (ratio <= kRatioTolerance) continue;
                steel_of(r, i) = Crack_Growth(steel_of(r, i), ratio, w.pass, w.step, w.area);
                grew = true;
            }
            if (r->equalLayers && !w.ring && r->steelBottom > -0.1)
                r->steelBottom = r->steelTop = std::max(r->steelBottom, r->steelTop);

            // 10. Loop control.
            if (!grew) break;
            if (w.pass > kMaxPasses) {
                r->steelBottom = -2.0;
                break;
            }
        }
    }

    // 11. Minimum reinforcement against restraint.
    if (r->restraintKind < 2) {
        CrackWidthRecord minimum;
        Fill_Rissbreite_Data(r, &w, widthBefore, flangeWidthBefore, &minimum);
        r->minSteelBottom = r->minSteelTop = 0.0;
        r->minAreaBottom = r->minAreaTop = r->minKcBottom = r->minKcTop = 0.0;
        r->minHeffBottom = r->minHeffTop = 0.0;
        r->minConcreteStressBottom = r->minConcreteStressTop = 0.0;
        r->minSteelStressBottom = r->minSteelStressTop = 0.0;
        Calc_Mindestbewehrung(&minimum);
        r->minFct = minimum.resultFct;
        r->minK = minimum.resultK;
        // The ring has a single outer reinforcement, so both layers are added up, 8 and 8 giving
        // 16. If either carries a negative failure value the sum would hide it, hence -1.
        if (w.ring) {
            bool valid = r->minSteelBottom >= -0.001 && r->minSteelTop >= -0.001;
            r->minSteelBottom = valid ? r->minSteelBottom + r->minSteelTop : -1.0;
            r->minSteelTop = 0.0;
        } else if (r->equalLayers && r->minSteelBottom > -0.1) {
            r->minSteelBottom = r->minSteelTop = std::max(r->minSteelBottom, r->minSteelTop);
        }
    }
    // Every exit from the pass loop leads here, which makes this the one place that releases the
    // context.
    if (ctx) Mem_Free("riss", __LINE__, "SectionContext", ctx);

    // 12. Final rules.
    if (r->steelBottom < -0.1) {
        r->barBottom = r->barTop = 0.0;
        r->spacingBottom = r->spacingTop = 0.0;
        r->steelStressBottom = r->steelStressTop = 0.0;
        r->stressUsedBottom = r->stressUsedTop = 0.0;
        r->crackWidthCalcBottom = r->crackWidthCalcTop = 0.0;
    }
    if (r->minSteelBottom < -0.1) {
        r->minAreaBottom = r->minAreaTop = 0.0;
        r->minHeffBottom = r->minHeffTop = 0.0;
        r->minKcBottom = r->minKcTop = 0.0;
        r->minK = 0.0;
    }
    // Only the load check decides the return value; a failed minimum reinforcement shows in
    // minSteelBottom alone.
    return r->steelBottom < -0.1 ? 1 : 0;
}
