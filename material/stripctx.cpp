// Strip model: defaults, circle and T strips, centroid, and the set-up of a
// check's section from its dimensions and material model.
#include "material/stripctx.h"

#include <cmath>

#include "material/matstate.h"
#include "material/mattypes.h"

namespace {

// The tension values come first, then the compression values, then the subtract flag. With k = 1
// the stress stays at fy after yield, which starts at 500000 / 2.1e8 = 0.00238.
const SteelLaw kDefaultSteel = {500000.0, 1.0, 0.005, 0.003, 2.1e8, 500000.0, 1.0, 0.005, 2.1e8, 0};

// Slope 0 with widthAtZero = width is already the complete width law that the force integrals
// read, so these strips need no Set_Streifen_Breitengesetz.
void set_constant_strip(SectionContext* ctx, int i, double top, double bottom, double width)
{
    ctx->zTop[i] = top;
    ctx->zBottom[i] = bottom;
    ctx->widthTop[i] = ctx->widthBottom[i] = ctx->widthAtZero[i] = width;
    ctx->widthSlope[i] = 0.0;
}

// Strengths and moduli times 1000 give kN/m², strains go from per mille to absolute, and
// compression mirrors tension. A zero fyd gives k = 1 instead of a division by zero; 456.75 / 435
// gives k = 1.05.
SteelLaw steel_law_of(const SteelLayer& s, int subtract)
{
    SteelLaw law;
    law.fy = law.fyC = s.fyd * 1000.0;
    law.k = law.kC = s.fyd != 0.0 ? s.ftd / s.fyd : 1.0;
    law.epsU = law.epsUC = s.epsUk * 0.001;
    law.epsLim = s.epsLim * 0.001;
    law.es = law.esC = s.es * 1000.0;
    law.subtractConcrete = subtract;
    return law;
}

}  // namespace

void Init_Querschnitt_Context(SectionContext* ctx)
{
    if (!ctx) return;
    ctx->stripCount = 1;
    ctx->height = 0.2;
    set_constant_strip(ctx, 0, 0.0, 0.2, 1.0);
    ctx->zRef = 0.1;
    ctx->layerDepthUpper = 0.03;
    ctx->layerDepthLower = 0.16;
    ctx->ringDepth1 = ctx->ringDepth2 = 0.0;
    // With epsTu = 0 any positive strain lies beyond the tension branch, so the default concrete
    // carries no tension.
    ctx->concreteLaw = {17500.0, -0.0035, -0.002, 2.0, 0.0, 0.0, 0.0, 0.0, 0};
    ctx->upperLayerLaw = ctx->lowerLayerLaw = ctx->commonLayerLaw = ctx->barLaw = kDefaultSteel;
    ctx->minFactor = 0.0;
    ctx->bound = 100.0;
    ctx->shapeFlag = 0.0;
    ctx->designValue = 0.0;
    ctx->barCount = 0;
    for (int i = 0; i < BAR_MAX; ++i) ctx->barArea[i] = ctx->barDepth[i] = 0.0;
    ctx->tail = 0;
}

void Set_Streifen_Breitengesetz(SectionContext* ctx, int i)
{
    double t = ctx->zBottom[i] - ctx->zTop[i];
    if (t != 0.0) {
        // Widths 0.2 to 0.4 between z = 0.1 and 0.3 give slope 1.0 and width 0.1 at z = 0.
        ctx->widthSlope[i] = (ctx->widthBottom[i] - ctx->widthTop[i]) / t;
        ctx->widthAtZero[i] = ctx->widthTop[i] - ctx->widthSlope[i] * ctx->zTop[i];
    } else {
        // A strip without thickness has no slope. Unequal edge widths are marked by 1e100, which
        // adds no force because the integral runs over zero length.
        ctx->widthSlope[i] = 0.0;
        ctx->widthAtZero[i] = ctx->widthTop[i] == ctx->widthBottom[i] ? ctx->widthTop[i] : 1e100;
    }
}

int Set_Kreis_Streifen(SectionContext* ctx, double radius, double innerRadius)
{
    if (!ctx) return 1;
    // The strip edges are corners of a polygon with 128 sides and area 64 r² sin(pi / 64); k is
    // the square root of pi / (64 sin(pi / 64)).
    const double k = 1.0002008339103527;
    double ra = k * radius, ri = innerRadius > 0.0 ? k * innerRadius : 0.0;
    Material_State().circleEnlargement = ra - radius;
    ctx->stripCount = STRIP_MAX;
    ctx->height = 2.0 * ra;
    ctx->zRef = ra;
    for (int i = 0; i < STRIP_MAX; ++i) {
        double phi = i * M_PI / STRIP_MAX;
        double z = (1.0 - std::cos(phi)) * ra;
        double w = 2.0 * ra * std::sin(phi);
        // Inside the hole's depth range the inner chord is taken off. At mid-depth with ra = 0.5
        // and ri = 0.3, u is 0 and the width is 1.0 - 0.6 = 0.4. The strict bounds keep the root's
        // argument positive.
        if (ri > 0.0 && z > ra - ri && z < ra + ri) {
            double u = std::fabs(ra - z) / ri;
            w -= 2.0 * ri * std::sqrt(1.0 - u * u);
        }
        ctx->zTop[i] = z;
        ctx->widthTop[i] = w;
        if (i > 0) {
            ctx->zBottom[i - 1] = z;
            ctx->widthBottom[i - 1] = w;
        }
    }
    ctx->zBottom[STRIP_MAX - 1] = 2.0 * ra;
    ctx->widthBottom[STRIP_MAX - 1] = 0.0;
    // This must follow the loop above, because the lower edge of strip i is written in pass i + 1
    // and that of the last strip after the loop.
    for (int i = 0; i < STRIP_MAX; ++i) Set_Streifen_Breitengesetz(ctx, i);
    return 1;
}

double Get_Kreis_Vergroesserung() { return Material_State().circleEnlargement; }

SectionContext* Set_Plattenbalken_Streifen(SectionContext* ctx, double h, double hf, double bf, double bw)
{
    if (!ctx) return ctx;
    ctx->stripCount = 2;
    ctx->height = h;
    set_constant_strip(ctx, 0, 0.0, hf, bf);
    set_constant_strip(ctx, 1, hf, h, bw);
    double a1 = hf * bf, a2 = bw * (h - hf);
    double area = a1 + a2;
    // For h = 0.6, hf = 0.2, bf = 1.0 and bw = 0.3 this is (0.2 * 0.1 + 0.12 * 0.4) / 0.32 =
    // 0.2125.
    ctx->zRef = area > 0.0 ? (a1 * hf / 2.0 + a2 * (hf + (h - hf) / 2.0)) / area : 0.0;
    return ctx;
}

double Calc_Schwerpunkt_Streifen(const SectionContext* ctx)
{
    if (!ctx) return 0.0;
    double area = 0.0, moment = 0.0;
    int n = ctx->stripCount < STRIP_MAX ? ctx->stripCount : STRIP_MAX;
    for (int i = 0; i < n; ++i) {
        double t = ctx->zBottom[i] - ctx->zTop[i];
        double wsum = ctx->widthTop[i] + ctx->widthBottom[i];
        double a = t * wsum / 2.0;
        // Skipped before the division by wsum; the strip has no area.
        if (wsum == 0.0) continue;
        // Centroid of a trapezoid: a triangle widening from 0 at the top has it at two thirds of
        // t.
        double zc = ctx->zTop[i] + t * (ctx->widthTop[i] + 2.0 * ctx->widthBottom[i]) / (3.0 * wsum);
        area += a;
        moment += a * zc;
    }
    return area > 0.0 ? moment / area : 0.0;
}

int Set_Querschnitt_Context(SectionContext* ctx, int type, double a, double b, double c, double d,
                            double e, double f, double g, double h, double l,
                            const MaterialModel* model)
{
    // Both checks come before the first write, which keeps the context unchanged on a refusal.
    if (!ctx || type < 0 || type > 3) return 0;
    if (!model || !model->concrete || model->concreteCount < 1 || !model->steel || model->steelCount < 2)
        return 0;
    a *= 0.01, b *= 0.01, c *= 0.01, d *= 0.01, e *= 0.01, f *= 0.01, g *= 0.01, h *= 0.01, l *= 0.01;
    if (type == 3) {
        // For type 3, a and c are the outer and inner radius, h is measured inward from the outer
        // edge and g outward from the inner one. Height and zRef come from the circle set-up, and
        // l is not used.
        Set_Kreis_Streifen(ctx, a, c);
        ctx->layerDepthUpper = ctx->layerDepthLower = 0.0;
        ctx->ringDepth1 = a - h;
        ctx->ringDepth2 = c + g;
        ctx->shapeFlag = -1.0;
    } else {
        if (type == 0) {
            ctx->stripCount = 1;
            set_constant_strip(ctx, 0, 0.0, a, b);
        } else if (type == 1) {
            ctx->stripCount = 2;
            set_constant_strip(ctx, 0, 0.0, c, d);
            set_constant_strip(ctx, 1, c, a, b);
        } else {
            ctx->stripCount = 3;
            set_constant_strip(ctx, 0, 0.0, c, d);
            // With a = 60, c = 15 and e = 10 cm the strips meet at 0.15 and 0.50 m.
            set_constant_strip(ctx, 1, c, a - e, b);
            set_constant_strip(ctx, 2, a - e, a, f);
        }
        ctx->height = a;
        ctx->zRef = l;
        ctx->layerDepthUpper = g;
        ctx->layerDepthLower = a - h;
        ctx->ringDepth1 = ctx->ringDepth2 = 0.0;
        ctx->shapeFlag = 0.0;
    }
    const ConcreteLayer& cl = model->concrete[0];
    ConcreteLaw& law = ctx->concreteLaw;
    law.strength = cl.fcd * 1000.0;
    law.epsCu = cl.epsCu2 * 0.001;
    law.epsC2 = cl.epsC2 * 0.001;
    law.exponent = cl.n;
    law.preStrain = cl.preStrain * 0.001;
    law.lawType = cl.lawType == 1 ? 1 : 0;
    if (cl.fctm > 0.001) {
        law.tensileStrength = cl.fctm * 1000.0;
        law.epsTu = cl.epsCtu * 0.001;
        law.epsT = cl.epsCt * 0.001;
    }
    ctx->lowerLayerLaw = steel_law_of(model->steel[0], model->subtractConcrete);
    ctx->upperLayerLaw = steel_law_of(model->steel[1], model->subtractConcrete);
    ctx->commonLayerLaw = ctx->lowerLayerLaw;
    ctx->barLaw = ctx->lowerLayerLaw;
    ctx->barCount = 2;
    // Two bar places at the layer depths but with zero area, so they add no force until an area is
    // entered.
    ctx->barArea[0] = ctx->barArea[1] = 0.0;
    ctx->barDepth[0] = type == 3 ? 0.0 : ctx->layerDepthLower;
    ctx->barDepth[1] = type == 3 ? 0.0 : ctx->layerDepthUpper;
    ctx->minFactor = 0.0;
    ctx->bound = 100.0;
    ctx->designValue = 0.0;
    ctx->tail = 0;
    return 1;
}
