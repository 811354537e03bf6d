// The strip resultants and the strain-state residual as they were before
// their per-section work was prepared once per solve (Strip_Resultants): the
// reference of bench_strainstate, kept verbatim apart from the namespace (its
// calls qualified with it).
#include "stripforce_reference.h"

#include <cmath>

#include "base/numtools.h"

namespace former {

namespace {

// Gauss points and weights for the interval [0, 1]: the weights add up to 1, so a sum only has to
// be multiplied by the length of the piece.
const double kGauss5x[5] = {0.04691007703066802, 0.2307653449471585, 0.5, 0.7692346550528415,
                            0.9530899229693319};
const double kGauss5w[5] = {0.1184634425280945, 0.239314335249683, 0.2844444444444445,
                            0.239314335249683, 0.1184634425280945};
const double kGauss3x[3] = {0.11270166537926, 0.5, 0.88729833462074};
const double kGauss3w[3] = {5.0 / 18.0, 8.0 / 18.0, 5.0 / 18.0};

// a is the stress reached at the end of the curve, b its shape value and eta the strain divided by
// the strain at that end.
[[gnu::always_inline]] inline double law_f(int lawType, double a, double b, double eta)
{
    return lawType == 1 ? Calc_Sargin(a, b, eta) : Calc_Parabel(a, b, eta);
}

// Concrete stress at a strain that already holds the pre-strain; inlined
// into the Gauss points of the strip loop.
[[gnu::always_inline]] inline double concrete_stress(const ConcreteLaw& law, double e)
{
    // Tested first, so a law with epsTu = 0 carries no tension at all. Between epsT and epsTu the
    // tensile strength stays constant.
    if (e > law.epsTu) return 0.0;
    if (e > 0.0) {
        if (e < law.epsT) return law_f(law.lawType, law.tensileStrength, 1.0, e / law.epsT);
        return law.tensileStrength;
    }
    if (e < 0.0) {
        // Both strains are negative here, so the ratio lies between 0 and 1: -1.75 with epsC2 =
        // -3.5 gives 0.5, half the strength for exponent 1.
        if (e > law.epsC2) return law_f(law.lawType, -law.strength, law.exponent, e / law.epsC2);
        return -law.strength;
    }
    return 0.0;
}

// Integrals of b(z) and b(z) z over [u, v] for b = w0 + s z.
void width_integrals(double w0, double s, double u, double v, double& i0, double& i1)
{
    // A constant stress times i0 is the force and times i1 the moment about z = 0. A width of 0.3
    // over [0, 0.2] gives i0 = 0.06 and i1 = 0.006.
    double u2 = u * u, v2 = v * v;
    i0 = w0 * (v - u) + s * (v2 - u2) / 2.0;
    i1 = w0 * (v2 - u2) / 2.0 + s * (v2 * v - u2 * u) / 3.0;
}

// Forces and moments (about z = 0) of the bars for the strain line.
void bar_forces(const SectionContext& c, double z1, double e1, double z2, double e2, double& N, double& M)
{
    N = M = 0.0;
    int n = c.barCount < BAR_MAX ? c.barCount : BAR_MAX;
    for (int i = 0; i < n; ++i) {
        if (c.barArea[i] == 0.0) continue;
        double e = Strain_On_Line(z1, e1, z2, e2, c.barDepth[i]);
        double f = former::Calc_Stahlspannung(&c.barLaw, &c.concreteLaw, e) * c.barArea[i];
        N += f;
        M += f * c.barDepth[i];
    }
}

}  // namespace

// Linear through the two points, also outside them. If both depths coincide with different strains
// there is no line, and a huge value with the sign of the depth is returned.
double Strain_On_Line(double z1, double e1, double z2, double e2, double z)
{
    if (z1 == z2) {
        if (e1 == e2) return e1;
        return z >= 0.0 ? 1e100 : -1e100;
    }
    return e1 + (e2 - e1) * (z - z1) / (z2 - z1);
}

double Calc_Parabel(double a, double b, double eta)
{
    double base = 1.0 - eta;
    double p;
    // From eta = 1 on the curve stays at a; this also keeps pow from a negative base, which gives
    // NaN for a fractional exponent.
    if (base <= 0.0) p = 0.0;
    else if (b == 2.0) p = base * base;
    else if (b == 1.0) p = base;  // pow(base, 1) is base exactly (the linear-elastic law)
    else p = std::pow(base, b);
    return a * (1.0 - p);
}

double Calc_Sargin(double a, double b, double eta)
{
    // For b = 1 the formula below reduces to a * eta but would be 0/0 at eta = 1, so it is
    // answered directly.
    if (b == 1.0) return a * eta;
    double den = eta * (b - 2.0) + 1.0;
    if (den == 0.0) return a;
    return a * eta * (b - eta) / den;
}

double Calc_Betonspannung(const ConcreteLaw* law, double eps)
{
    return law ? concrete_stress(*law, eps + law->preStrain) : 0.0;
}

// Elastic up to fy, then a straight hardening line from fy at epsY to k fy at epsU. With fy = 500,
// k = 1.05, es = 200 and epsU = 25, a strain of 10 gives epsY = 2.5 and a stress of 508.3.
double Calc_Stahlspannung(const SteelLaw* law, const ConcreteLaw* concrete, double eps)
{
    if (!law) return 0.0;
    bool tension = eps > 0.0;
    double fy = tension ? law->fy : law->fyC;
    double k = tension ? law->k : law->kC;
    double es = tension ? law->es : law->esC;
    // The absolute value lets the compressive limit be given with either sign, as the hardening
    // line works with magnitudes.
    double epsU = std::fabs(tension ? law->epsU : law->epsUC);
    double sigma = eps * es;
    if (Round_Decimals_Positive(std::fabs(sigma) - fy, 2)) {
        double epsY = es != 0.0 ? fy / es : 0.0;
        double value;
        if (epsY != epsU) value = fy + fy * (k - 1.0) * (std::fabs(eps) - epsY) / (epsU - epsY);
        else value = k * fy;  // no hardening range: k fy beyond yield
        sigma = tension ? value : -value;
    }
    // The concrete is integrated over the full width, steel included, so its stress at the same
    // strain is taken off the steel. Calc_Betonspannung adds the pre-strain itself, hence the
    // plain eps.
    if (law->subtractConcrete && concrete) sigma -= former::Calc_Betonspannung(concrete, eps);
    return sigma;
}

namespace {
long long concreteForceEvaluations = 0;
}  // namespace

// Integrates the concrete stress over the strips for a strain line from epsA at za to epsB at zb.
// Each strip is cut where the law changes its branch; constant pieces are integrated in closed
// form, curved ones with Gauss points. M is about z = 0. Without a law, an array or a positive zb
// both results are 0.
void Calc_Betonkraefte(const ConcreteLaw* law, int stripCount, const double* zTop,
                       const double* zBottom, const double* widthSlope, const double* widthAtZero,
                       double epsA, double epsB, double za, double zb, double* N, double* M)
{
    ++concreteForceEvaluations;
    double n = 0.0, m = 0.0;
    if (law && zb > 0.0 && zTop && zBottom && widthSlope && widthAtZero) {
        const ConcreteLaw& L = *law;
        // The pre-strain shifts both ends equally, so the slope is unaffected and all later
        // comparisons use the total strain.
        double ea = epsA + L.preStrain, eb = epsB + L.preStrain;
        int strips = stripCount < STRIP_MAX ? stripCount : STRIP_MAX;
        double g = zb != za ? (eb - ea) / (zb - za) : 0.0;
        // Uniform strain has one stress for all strips, and the division by g for the branch
        // depths must be avoided.
        if (g == 0.0) {
            double sigma = concrete_stress(L, ea);
            if (sigma != 0.0)
                for (int i = 0; i < strips; ++i) {
                    double i0, i1;
                    width_integrals(widthAtZero[i], widthSlope[i], zTop[i], zBottom[i], i0, i1);
                    n += sigma * i0;
                    m += sigma * i1;
                }
        } else {
            // Depths where the law changes its branch.
            double marks[4];
            int markCount = 0;
            // The depth of a strain is za + (strain - ea) / g. With ea = -3 at depth 0 and g = 10,
            // zero strain lies at 0.3 and epsC2 = -2 at 0.1.
            marks[markCount++] = za - ea / g;
            if (L.epsC2 < 0.0) marks[markCount++] = za + (L.epsC2 - ea) / g;
            bool tension = L.epsTu > 1e-8;
            // Gauss points of a curved piece: five for the Sargin law and the
            // flatter parabolas (or a strongly varying width), else three.
            const bool fiveCompressed = L.lawType == 1 || L.exponent > 2.5;
            const bool fiveTension = L.lawType == 1;
            if (tension) {
                marks[markCount++] = za + (L.epsTu - ea) / g;
                if (L.epsT > 0.0) marks[markCount++] = za + (L.epsT - ea) / g;
            }
            for (int i = 0; i < strips; ++i) {
                double top = zTop[i], bottom = zBottom[i];
                if (!(bottom > top)) continue;
                double w0 = widthAtZero[i], s = widthSlope[i];
                // Room for the two edges and the four possible marks. Marks on or outside the
                // edges are left out.
                double cuts[6];
                int cutCount = 0;
                cuts[cutCount++] = top;
                for (int k = 0; k < markCount; ++k)
                    if (marks[k] > top && marks[k] < bottom) cuts[cutCount++] = marks[k];
                cuts[cutCount++] = bottom;
                // The marks run downwards or upwards depending on the sign of g, so they need
                // sorting; top and bottom already stand at their places.
                for (int a = 1; a < cutCount - 1; ++a)  // insertion sort of the inner cuts
                    for (int b = a; b > 1 && cuts[b] < cuts[b - 1]; --b) {
                        double t = cuts[b];
                        cuts[b] = cuts[b - 1];
                        cuts[b - 1] = t;
                    }
                bool wide = std::fabs(s) > 0.1 * std::fabs(w0);
                for (int k = 0; k + 1 < cutCount; ++k) {
                    double u = cuts[k], v = cuts[k + 1];
                    double dz = v - u;
                    // Coinciding marks leave a piece of no length.
                    if (!(dz > 0.0)) continue;
                    // No branch changes inside a piece, so the strain at its middle selects the
                    // branch for all of it. In the example above, [0.1, 0.3] has -1 at its middle
                    // and is curved.
                    double e = ea + g * ((u + v) / 2.0 - za);
                    bool constant, curved;
                    int points;
                    if (e < 0.0) {
                        constant = !(e > L.epsC2);
                        curved = !constant;
                        points = fiveCompressed || wide ? 5 : 3;
                    } else if (e > 0.0 && tension && e <= L.epsTu) {
                        constant = !(e < L.epsT);
                        curved = !constant;
                        points = fiveTension || wide ? 5 : 3;
                    } else {
                        // Strain without stress, such as cracked concrete, adds nothing.
                        continue;
                    }
                    if (constant) {
                        double sigma = e < 0.0 ? -L.strength : L.tensileStrength;
                        double i0, i1;
                        width_integrals(w0, s, u, v, i0, i1);
                        n += sigma * i0;
                        m += sigma * i1;
                    } else if (curved) {
                        const double* xs = points == 5 ? kGauss5x : kGauss3x;
                        const double* ws = points == 5 ? kGauss5w : kGauss3w;
                        for (int p = 0; p < points; ++p) {
                            double z = u + xs[p] * dz;
                            // Weight, length, stress and local width give the force of one point;
                            // its lever arm is z.
                            double f = ws[p] * dz * concrete_stress(L, ea + g * (z - za)) * (w0 + s * z);
                            n += f;
                            m += f * z;
                        }
                    }
                }
            }
        }
    }
    if (N) *N = n;
    if (M) *M = m;
}

namespace {
long long resultantEvaluations = 0;
}  // namespace

// Sums bars, concrete and reinforcement layers for the strain line over the height. Returns 0 for
// a missing context or too many strips in count, else 1; N and M are set to zero beforehand, so
// they are defined on every return.
int Calc_Schnittgroessen_Dehnung(const SectionContext* ctx, const double* areas, const double* depths,
                                 int count, double epsTop, double epsBottom, int lawFlag, double* N,
                                 double* M)
{
    ++resultantEvaluations;
    if (N) *N = 0.0;
    if (M) *M = 0.0;
    if (!ctx || count > STRIP_MAX) return 0;
    const SectionContext& c = *ctx;
    // A section without height gives zero forces and counts as success; the division by the height
    // below relies on this test.
    if (!(c.height > 0.0)) return 1;
    double nb, mb, nc, mc;
    bar_forces(c, 0.0, epsTop, c.height, epsBottom, nb, mb);
    former::Calc_Betonkraefte(&c.concreteLaw, c.stripCount, c.zTop, c.zBottom, c.widthSlope, c.widthAtZero,
                      epsTop, epsBottom, 0.0, c.height, &nc, &mc);
    double nl = 0.0, ml = 0.0;
    if (areas && depths)
        for (int i = 0; i < count; ++i) {
            const SteelLaw* law = &c.commonLayerLaw;
            if (lawFlag == 0 && count == 2) {
                int other = 1 - i;
                // The layer with the smaller depth takes the upper law. At equal depths index 1
                // does, so exactly one of the two is the upper one.
                bool upper = depths[i] < depths[other] || (depths[i] == depths[other] && i == 1);
                law = upper ? &c.upperLayerLaw : &c.lowerLayerLaw;
            }
            double e = epsTop + (epsBottom - epsTop) * depths[i] / c.height;
            double f = former::Calc_Stahlspannung(law, &c.concreteLaw, e) * areas[i];
            nl += f;
            ml += f * depths[i];
        }
    double n = nb + nc + nl;
    if (N) *N = n;
    // All parts were summed about z = 0; the last term moves the moment to zRef. With n = -100 and
    // zRef = 0.2 it adds 20.
    if (M) *M = ml + mb + mc - n * c.zRef;
    return 1;
}

// The unknowns are the mean strain x[0] and half the difference x[1], so the top has x[0] - x[1]
// and the bottom x[0] + x[1]. Returns 0 to go on and -1 to stop.
int Dehnung_Residuum(void* problem, int, const double* x, double* fvec, int)
{
    const StrainResidualProblem* p = static_cast<const StrainResidualProblem*>(problem);
    if (!p || !x || !fvec) return -1;
    double n, m;
    former::Calc_Schnittgroessen_Dehnung(p->ctx, p->areas, p->depths, p->count, x[0] - x[1], x[0] + x[1],
                                 p->lawFlag, &n, &m);
    fvec[0] = n - p->targetN;
    fvec[1] = m - p->targetM;
    // The squared length of the residual is compared, so tolerance is a squared quantity too.
    if (fvec[0] * fvec[0] + fvec[1] * fvec[1] > p->tolerance) return 0;
    StrainResidualProblem* q = static_cast<StrainResidualProblem*>(problem);
    // -1 is also returned for missing arguments; stopped tells that the solution was reached, and
    // stopX keeps it.
    q->stopped = 1;
    q->stopX[0] = x[0];
    q->stopX[1] = x[1];
    return -1;
}

}  // namespace former
