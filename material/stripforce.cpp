// Strip-model laws and resultants.
#include "material/stripforce.h"

#include <cmath>

#include "base/numtools.h"

namespace {

// Points and weights refer to the unit interval and the weights add up to 1, so a piece [u, u +
// dz] uses u + x dz and w dz.
const double kGauss5x[5] = {0.04691007703066802, 0.2307653449471585, 0.5, 0.7692346550528415,
                            0.9530899229693319};
const double kGauss5w[5] = {0.1184634425280945, 0.239314335249683, 0.2844444444444445,
                            0.239314335249683, 0.1184634425280945};
// Three points integrate polynomials up to degree 5 exactly. A quadratic stress times a linear
// width times the lever arm z has degree 4, so the usual parabola is covered.
const double kGauss3x[3] = {0.11270166537926, 0.5, 0.88729833462074};
const double kGauss3w[3] = {5.0 / 18.0, 8.0 / 18.0, 5.0 / 18.0};

[[gnu::always_inline]] inline double law_f(int lawType, double a, double b, double eta)
{
    return lawType == 1 ? Calc_Sargin(a, b, eta) : Calc_Parabel(a, b, eta);
}

// Concrete stress at a strain that already holds the pre-strain; inlined
// into the Gauss points of the strip loop.
[[gnu::always_inline]] inline double concrete_stress(const ConcreteLaw& law, double e)
{
    // This test comes first: with epsTu = 0 a positive strain ends here and the tension branch
    // below is not reached.
    if (e > law.epsTu) return 0.0;
    if (e > 0.0) {
        if (e < law.epsT) return law_f(law.lawType, law.tensileStrength, 1.0, e / law.epsT);
        return law.tensileStrength;
    }
    if (e < 0.0) {
        // Both strains are negative, so eta runs from 0 to 1. With strength 17500, epsC2 = -0.002,
        // exponent 2 and e = -0.001, eta is 0.5 and the stress -17500 * (1 - 0.25) = -13125.
        if (e > law.epsC2) return law_f(law.lawType, -law.strength, law.exponent, e / law.epsC2);
        // The plateau has no end here: epsCu is not tested, so strains beyond it still answer the
        // full strength. Keeping to the ultimate strain is up to the caller.
        return -law.strength;
    }
    return 0.0;
}

// Integrals of b(z) and b(z) z over [u, v] for b = w0 + s z.
void width_integrals(double w0, double s, double u, double v, double& i0, double& i1)
{
    // Closed forms, exact for a linear width. A width of 1 from 0 to 0.2 gives i0 = 0.2 and i1 =
    // 0.02, and i1 / i0 = 0.1 is the centroid depth.
    double u2 = u * u, v2 = v * v;
    i0 = w0 * (v - u) + s * (v2 - u2) / 2.0;
    i1 = w0 * (v2 - u2) / 2.0 + s * (v2 * v - u2 * u) / 3.0;
}

// Compares strains after rounding, so that round-off from earlier steps does not hide that a state
// sits on a limit. Two very close values on either side of a rounding limit still count as
// different.
bool same8(double a, double b) { return Round_Decimals(a, 8) == Round_Decimals(b, 8); }

// Forces and moments (about z = 0) of the bars for the strain line.
void bar_forces(const SectionContext& c, double z1, double e1, double z2, double e2, double& N, double& M)
{
    // The strain line may be given by any two depths: callers pass the section edges or the two
    // layer depths, and bars outside that range are extrapolated.
    N = M = 0.0;
    int n = c.barCount < BAR_MAX ? c.barCount : BAR_MAX;
    for (int i = 0; i < n; ++i) {
        if (c.barArea[i] == 0.0) continue;
        double e = Strain_On_Line(z1, e1, z2, e2, c.barDepth[i]);
        double f = Calc_Stahlspannung(&c.barLaw, &c.concreteLaw, e) * c.barArea[i];
        N += f;
        M += f * c.barDepth[i];
    }
}

// The cuts of a strip [top, bottom]: its edges and the law's marks that lie
// inside, in ascending order (insertion sort of the inner cuts); answers
// their count (at most markCount + 2).
inline int strip_cuts(double top, double bottom, const double* marks, int markCount, double* cuts)
{
    // A strip from 0 to 0.2 with marks 0.15, 0.05 and 0.3 gives 0, 0.05, 0.15, 0.2. Marks on an
    // edge or outside are dropped. Equal marks both stay and give a piece of zero length, which
    // the callers skip. The array cuts needs room for markCount + 2 values.
    int cutCount = 0;
    cuts[cutCount++] = top;
    for (int k = 0; k < markCount; ++k)
        if (marks[k] > top && marks[k] < bottom) cuts[cutCount++] = marks[k];
    cuts[cutCount++] = bottom;
    // Top and bottom are already in place as smallest and largest, so the sort moves just the cuts
    // between them.
    for (int a = 1; a < cutCount - 1; ++a)
        for (int b = a; b > 1 && cuts[b] < cuts[b - 1]; --b) {
            double t = cuts[b];
            cuts[b] = cuts[b - 1];
            cuts[b - 1] = t;
        }
    return cutCount;
}

}  // namespace

double Strain_On_Line(double z1, double e1, double z2, double e2, double z)
{
    // Two points at one depth define no line unless their strains agree; the huge value, signed by
    // z, stands for a vertical line.
    if (z1 == z2) {
        if (e1 == e2) return e1;
        return z >= 0.0 ? 1e100 : -1e100;
    }
    // Extrapolates outside z1 to z2. From -0.0035 at 0 to 0.0025 at 0.5 the strain at 0.2 is
    // -0.0035 + 0.006 * 0.4 = -0.0011.
    return e1 + (e2 - e1) * (z - z1) / (z2 - z1);
}

double Pivot_Depth(const SectionContext* ctx, bool topCompressed)
{
    if (!ctx) return 0.0;
    const ConcreteLaw& law = ctx->concreteLaw;
    // This is the depth at which the strain is epsC2 when the compressed edge has epsCu and the
    // other edge 0. With -0.002 / -0.0035 and height 0.7 it is 0.3 for a compressed top and 0.4
    // for a compressed bottom.
    double ratio = law.epsCu != 0.0 ? law.epsC2 / law.epsCu : 1.0;
    return topCompressed ? (1.0 - ratio) * ctx->height : ratio * ctx->height;
}

double Calc_Parabel(double a, double b, double eta)
{
    double base = 1.0 - eta;
    double p;
    // From eta = 1 on the result stays at a; without this a negative base would reach pow.
    if (base <= 0.0) p = 0.0;
    else if (b == 2.0) p = base * base;
    // pow(base, 1) is base exactly (the linear-elastic law), except that it
    // gives a NaN back with its sign cleared: a NaN still goes through pow.
    else if (b == 1.0 && !std::isnan(base)) p = base;
    else p = std::pow(base, b);
    return a * (1.0 - p);
}

double Calc_Sargin(double a, double b, double eta)
{
    // For b = 1 the fraction below reduces to a * eta, but at eta = 1 it would be 0 / 0.
    if (b == 1.0) return a * eta;
    double den = eta * (b - 2.0) + 1.0;
    if (den == 0.0) return a;
    // With b = 2 the denominator is 1, and eta = 0.5 gives 0.75 a.
    return a * eta * (b - eta) / den;
}

double Calc_Betonspannung(const ConcreteLaw* law, double eps)
{
    // The pre-strain is added here, so callers pass the strain of the section line without it.
    return law ? concrete_stress(*law, eps + law->preStrain) : 0.0;
}

double Calc_Stahlspannung(const SteelLaw* law, const ConcreteLaw* concrete, double eps)
{
    if (!law) return 0.0;
    // A strain of exactly 0 takes the compression values, which makes no difference to the elastic
    // stress of 0.
    bool tension = eps > 0.0;
    double fy = tension ? law->fy : law->fyC;
    double k = tension ? law->k : law->kC;
    double es = tension ? law->es : law->esC;
    double epsU = std::fabs(tension ? law->epsU : law->epsUC);
    double sigma = eps * es;
    // The excess over fy is judged after rounding to two decimals, so round-off at the yield point
    // leaves the elastic stress in place.
    if (Round_Decimals_Positive(std::fabs(sigma) - fy, 2)) {
        double epsY = es != 0.0 ? fy / es : 0.0;
        double value;
        // Straight line from fy at epsY to k fy at epsU. With fy = 500000, k = 1.05, es = 2e8 and
        // epsU = 0.025, a strain of 0.01 gives 500000 + 25000 * 0.0075 / 0.0225 = 508333. The line
        // is not cut off at epsU.
        if (epsY != epsU) value = fy + fy * (k - 1.0) * (std::fabs(eps) - epsY) / (epsU - epsY);
        else value = k * fy;  // no hardening range: k fy beyond yield
        sigma = tension ? value : -value;
    }
    // The concrete integrals run over the full width, so the concrete stress at the steel's place
    // is taken off here. At -435000 in the steel and -17500 in the concrete, -417500 remains.
    if (law->subtractConcrete && concrete) sigma -= Calc_Betonspannung(concrete, eps);
    return sigma;
}

namespace {
// Counted by Calc_Betonkraefte and by the prepared integration alike, so the total covers both
// ways of computing.
long long concreteForceEvaluations = 0;
}  // namespace

long long Concrete_Force_Evaluations() { return concreteForceEvaluations; }

void Calc_Betonkraefte(const ConcreteLaw* law, int stripCount, const double* zTop,
                       const double* zBottom, const double* widthSlope, const double* widthAtZero,
                       double epsA, double epsB, double za, double zb, double* N, double* M)
{
    // Strains run linearly through epsA at za and epsB at zb, and the strips are integrated over
    // their own depths even where they reach beyond za and zb. The moment is about z = 0, so
    // callers shift it to zRef themselves. A zb of 0 or less, or a missing array, gives zero
    // forces, yet the call is still counted.
    ++concreteForceEvaluations;
    double n = 0.0, m = 0.0;
    if (law && zb > 0.0 && zTop && zBottom && widthSlope && widthAtZero) {
        const ConcreteLaw& L = *law;
        double ea = epsA + L.preStrain, eb = epsB + L.preStrain;
        int strips = stripCount < STRIP_MAX ? stripCount : STRIP_MAX;
        // Equal depths give no gradient, and epsA then holds for the whole section.
        double g = zb != za ? (eb - ea) / (zb - za) : 0.0;
        // Uniform strain has one stress for the whole section and no depth where the law changes;
        // the marks below would divide by g = 0.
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
            // Depth of zero strain. With za = 0, ea = -0.0035 and g = 0.01 per metre it lies at
            // 0.35, and the epsC2 mark below at 0.15.
            marks[markCount++] = za - ea / g;
            if (L.epsC2 < 0.0) marks[markCount++] = za + (L.epsC2 - ea) / g;
            // With practically no tensile range, the tension marks are left out and tensile pieces
            // are skipped further down.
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
                double cuts[6];
                const int cutCount = strip_cuts(top, bottom, marks, markCount, cuts);
                // A strongly tapering width gets five points even for the parabola, such as the
                // strips near the top of a circle.
                bool wide = std::fabs(s) > 0.1 * std::fabs(w0);
                for (int k = 0; k + 1 < cutCount; ++k) {
                    double u = cuts[k], v = cuts[k + 1];
                    double dz = v - u;
                    if (!(dz > 0.0)) continue;
                    // The cuts include the depths where the law changes, so the strain at
                    // mid-depth decides the branch for the whole piece.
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
                        // Strain 0 or tension the concrete does not carry: the piece adds nothing.
                        continue;
                    }
                    if (constant) {
                        // On a plateau the stress is constant, so the closed integrals replace the
                        // Gauss points.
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
                            // Force of one point: weight times length, stress and width. The same
                            // force times z gives its moment, which keeps N and M consistent.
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

long long Strip_Resultant_Evaluations() { return resultantEvaluations; }

int Calc_Schnittgroessen_Dehnung(const SectionContext* ctx, const double* areas, const double* depths,
                                 int count, double epsTop, double epsBottom, int lawFlag, double* N,
                                 double* M)
{
    ++resultantEvaluations;
    if (N) *N = 0.0;
    if (M) *M = 0.0;
    // The answer 0 means the arguments were refused, while a section without height answers 1. N
    // and M are already zero in both cases.
    if (!ctx || count > STRIP_MAX) return 0;
    const SectionContext& c = *ctx;
    if (!(c.height > 0.0)) return 1;
    double nb, mb, nc, mc;
    bar_forces(c, 0.0, epsTop, c.height, epsBottom, nb, mb);
    Calc_Betonkraefte(&c.concreteLaw, c.stripCount, c.zTop, c.zBottom, c.widthSlope, c.widthAtZero,
                      epsTop, epsBottom, 0.0, c.height, &nc, &mc);
    double nl = 0.0, ml = 0.0;
    if (areas && depths)
        for (int i = 0; i < count; ++i) {
            const SteelLaw* law = &c.commonLayerLaw;
            // With flag 0 and two layers the shallower one takes the upper law, whatever their
            // order in the arrays. At equal depths index 1 counts as upper, so both laws are still
            // used once. Other counts or flags take the common law.
            if (lawFlag == 0 && count == 2) {
                int other = 1 - i;
                bool upper = depths[i] < depths[other] || (depths[i] == depths[other] && i == 1);
                law = upper ? &c.upperLayerLaw : &c.lowerLayerLaw;
            }
            double e = epsTop + (epsBottom - epsTop) * depths[i] / c.height;
            double f = Calc_Stahlspannung(law, &c.concreteLaw, e) * areas[i];
            nl += f;
            ml += f * depths[i];
        }
    double n = nb + nc + nl;
    if (N) *N = n;
    // The parts are summed about z = 0 and shifted to zRef once. A force of -100 at depth 0.05
    // with zRef = 0.1 gives -5 + 10 = +5, which is positive as the bottom is pulled.
    if (M) *M = ml + mb + mc - n * c.zRef;
    return 1;
}

// ---- The resultants of a prepared section ----

namespace {

// Branches of the concrete law decided once: law_f and Calc_Parabel by the
// law type and the exponent of the compressed branch (the tension branch
// always has the exponent 1).
enum LawForm { kParabola2, kParabola1, kParabolaPow, kSarginLinear, kSargin };

// The exponents are compared exactly, as in Calc_Sargin and Calc_Parabel, so 2.0001 goes to pow.
// The form chosen here must agree with the branches those functions would take.
int law_form(const ConcreteLaw& L)
{
    if (L.lawType == 1) return L.exponent == 1.0 ? kSarginLinear : kSargin;
    if (L.exponent == 2.0) return kParabola2;
    if (L.exponent == 1.0) return kParabola1;
    return kParabolaPow;
}

// concrete_stress of the prepared law.
template <int F>
[[gnu::always_inline]] inline double prepared_concrete(const StripResultants& r, double e)
{
    // Must follow concrete_stress branch by branch; a change to the law in one place has to be
    // made in the other, or the prepared and the direct resultants drift apart.
    const ConcreteLaw& L = r.concrete;
    if (e > L.epsTu) return 0.0;
    if (e > 0.0) {
        if (e < L.epsT) {
            double eta = e / L.epsT;
            if constexpr (F == kSarginLinear || F == kSargin) {
                // The exponent in tension is 1, for which both Sargin forms are the straight line.
                return L.tensileStrength * eta;
            } else {
                double base = 1.0 - eta;
                // Written as 1 - (1 - eta) rather than eta, to round as Calc_Parabel does.
                double p = base <= 0.0 ? 0.0 : base;
                return L.tensileStrength * (1.0 - p);
            }
        }
        return L.tensileStrength;
    }
    if (e < 0.0) {
        if (e > L.epsC2) {
            double eta = e / L.epsC2;
            double a = r.negStrength;
            if constexpr (F == kSarginLinear) {
                return a * eta;
            } else if constexpr (F == kSargin) {
                double den = eta * r.exponentLess2 + 1.0;
                if (den == 0.0) return a;
                return a * eta * (L.exponent - eta) / den;
            } else {
                double base = 1.0 - eta;
                double p;
                if (base <= 0.0) p = 0.0;
                else if constexpr (F == kParabola2) p = base * base;
                else if constexpr (F == kParabola1) p = base;
                else p = std::pow(base, L.exponent);
                return a * (1.0 - p);
            }
        }
        return r.negStrength;
    }
    return 0.0;
}

PreparedSteelSide prepare_side(double fy, double k, double es, double epsU)
{
    PreparedSteelSide s;
    s.fy = fy;
    s.es = es;
    s.epsY = es != 0.0 ? fy / es : 0.0;
    double u = std::fabs(epsU);
    // If epsY equals the ultimate strain, span is 0; the flag then leads prepared_steel to kFy and
    // the division is not reached.
    s.hardening = s.epsY != u;
    s.span = u - s.epsY;
    s.fyK1 = fy * (k - 1.0);
    s.kFy = k * fy;
    return s;
}

PreparedSteel prepare_steel(const SteelLaw& l)
{
    PreparedSteel p;
    p.tension = prepare_side(l.fy, l.k, l.es, l.epsU);
    p.compression = prepare_side(l.fyC, l.kC, l.esC, l.epsUC);
    p.subtractConcrete = l.subtractConcrete != 0;
    return p;
}

// Calc_Stahlspannung of a prepared law with the section's concrete.
template <int F>
[[gnu::always_inline]] inline double prepared_steel(const StripResultants& r, const PreparedSteel& p, double eps)
{
    bool tension = eps > 0.0;
    const PreparedSteelSide& s = tension ? p.tension : p.compression;
    double sigma = eps * s.es;
    // yieldFrom is the threshold that stands for the rounding test in Calc_Stahlspannung, looked
    // up once during preparation.
    if (std::fabs(sigma) - s.fy >= r.yieldFrom) {
        double value = s.hardening ? s.fy + s.fyK1 * (std::fabs(eps) - s.epsY) / s.span : s.kFy;
        sigma = tension ? value : -value;
    }
    // The pre-strain is added here because prepared_concrete, unlike Calc_Betonspannung, expects
    // it to be included.
    if (p.subtractConcrete) sigma -= prepared_concrete<F>(r, eps + r.concrete.preStrain);
    return sigma;
}

// The Gauss points of one curved piece [u, u + dz].
template <int F, int P>
[[gnu::always_inline]] inline void gauss_piece(const StripResultants& r, const double* xs, const double* ws, double u,
                                               double dz, double ea, double g, double za, double w0, double s,
                                               double& n, double& m)
{
    for (int p = 0; p < P; ++p) {
        double z = u + xs[p] * dz;
        double f = ws[p] * dz * prepared_concrete<F>(r, ea + g * (z - za)) * (w0 + s * z);
        n += f;
        m += f * z;
    }
}

// Calc_Betonkraefte of the prepared section for the edge strains (za = 0,
// zb = height).
template <int F>
void prepared_concrete_forces(const StripResultants& r, double epsA, double epsB, double& N, double& M)
{
    ++concreteForceEvaluations;
    double n = 0.0, m = 0.0;
    const ConcreteLaw& L = r.concrete;
    const double za = 0.0, zb = r.height;
    double ea = epsA + L.preStrain, eb = epsB + L.preStrain;
    // The height is positive here, because Strip_Resultants enters this code just for state 2.
    double g = (eb - ea) / (zb - za);  // zb > 0 = za
    if (g == 0.0) {
        double sigma = prepared_concrete<F>(r, ea);
        if (sigma != 0.0)
            for (int i = 0; i < r.stripCount; ++i) {
                // These integrals depend on the geometry alone, so they were formed during
                // preparation and need just the stress.
                n += sigma * r.uniformI0[i];
                m += sigma * r.uniformI1[i];
            }
    } else {
        double marks[4];
        int markCount = 0;
        marks[markCount++] = za - ea / g;
        if (r.compressionMark) marks[markCount++] = za + (L.epsC2 - ea) / g;
        if (r.tension) {
            marks[markCount++] = za + (L.epsTu - ea) / g;
            if (r.tensionMark) marks[markCount++] = za + (L.epsT - ea) / g;
        }
        // Strips without thickness were left out during preparation, so the test of
        // Calc_Betonkraefte is not repeated here.
        for (int i = 0; i < r.carrying; ++i) {
            const PreparedStrip& st = r.strips[i];
            double top = st.top, bottom = st.bottom, w0 = st.w0, s = st.s;
            double cuts[6];
            const int cutCount = strip_cuts(top, bottom, marks, markCount, cuts);
            for (int k = 0; k + 1 < cutCount; ++k) {
                double u = cuts[k], v = cuts[k + 1];
                double dz = v - u;
                if (!(dz > 0.0)) continue;
                double e = ea + g * ((u + v) / 2.0 - za);
                bool constant;
                int points;
                if (e < 0.0) {
                    constant = !(e > L.epsC2);
                    points = st.pointsCompressed;
                } else if (e > 0.0 && r.tension && e <= L.epsTu) {
                    constant = !(e < L.epsT);
                    points = st.pointsTension;
                } else {
                    continue;
                }
                if (constant) {
                    double sigma = e < 0.0 ? r.negStrength : L.tensileStrength;
                    double i0, i1;
                    width_integrals(w0, s, u, v, i0, i1);
                    n += sigma * i0;
                    m += sigma * i1;
                } else if (points == 5) {
                    gauss_piece<F, 5>(r, kGauss5x, kGauss5w, u, dz, ea, g, za, w0, s, n, m);
                } else {
                    gauss_piece<F, 3>(r, kGauss3x, kGauss3w, u, dz, ea, g, za, w0, s, n, m);
                }
            }
        }
    }
    N = n;
    M = m;
}

template <int F>
void prepared_resultants(const StripResultants& r, double epsTop, double epsBottom, double& N, double& M)
{
    // Bars: Strain_On_Line from (0, epsTop) to (height, epsBottom).
    const double z1 = 0.0, z2 = r.height;
    double nb = 0.0, mb = 0.0;
    for (int i = 0; i < r.bars; ++i) {
        // The height is positive, so the line cannot be vertical and Strain_On_Line's special case
        // is not needed.
        double e = epsTop + (epsBottom - epsTop) * (r.barDepth[i] - z1) / (z2 - z1);
        double f = prepared_steel<F>(r, r.barLaw, e) * r.barArea[i];
        nb += f;
        mb += f * r.barDepth[i];
    }
    double nc, mc;
    prepared_concrete_forces<F>(r, epsTop, epsBottom, nc, mc);
    double nl = 0.0, ml = 0.0;
    for (int i = 0; i < r.layers; ++i) {
        double e = epsTop + (epsBottom - epsTop) * r.layerDepth[i] / r.height;
        double f = prepared_steel<F>(r, r.layerLaws[r.layerLaw[i]], e) * r.layerArea[i];
        nl += f;
        ml += f * r.layerDepth[i];
    }
    // Same order of summation and same shift to zRef as in Calc_Schnittgroessen_Dehnung, to keep
    // both results comparable.
    double n = nb + nc + nl;
    N = n;
    M = ml + mb + mc - n * r.zRef;
}

}  // namespace

void Prepare_Strip_Resultants(StripResultants* r, const SectionContext* ctx, const double* areas,
                              const double* depths, int count, int lawFlag)
{
    // Takes over from the section what does not depend on the strains, so that a solver can call
    // Strip_Resultants many times. The values are copied: after a change to ctx, the areas or the
    // depths, it has to be prepared again.
    if (!r) return;
    // State 0 means refused arguments, 1 a section without height, and 2 ready. It is set step by
    // step, so an early return leaves the matching state, from which Strip_Resultants takes its
    // answer.
    r->state = 0;
    if (!ctx || count > STRIP_MAX) return;
    const SectionContext& c = *ctx;
    r->state = 1;
    if (!(c.height > 0.0)) return;
    r->state = 2;
    r->height = c.height;
    r->zRef = c.zRef;
    const ConcreteLaw& L = c.concreteLaw;
    r->concrete = L;
    r->lawForm = law_form(L);
    r->negStrength = -L.strength;
    r->exponentLess2 = L.exponent - 2.0;
    r->yieldFrom = Round_Decimals_Positive_From(2);
    r->tension = L.epsTu > 1e-8;
    r->compressionMark = L.epsC2 < 0.0;
    r->tensionMark = L.epsT > 0.0;
    // Gauss points of a curved piece: five for the Sargin law and the
    // flatter parabolas (or a strongly varying width), else three.
    const bool fiveCompressed = L.lawType == 1 || L.exponent > 2.5;
    const bool fiveTension = L.lawType == 1;
    int strips = c.stripCount < STRIP_MAX ? c.stripCount : STRIP_MAX;
    r->stripCount = strips > 0 ? strips : 0;
    r->carrying = 0;
    for (int i = 0; i < strips; ++i) {
        double top = c.zTop[i], bottom = c.zBottom[i], w0 = c.widthAtZero[i], s = c.widthSlope[i];
        // Must come before the thickness test: the uniform-strain sum runs over stripCount strips,
        // not just the carrying ones, and reads these entries.
        width_integrals(w0, s, top, bottom, r->uniformI0[i], r->uniformI1[i]);
        if (!(bottom > top)) continue;
        bool wide = std::fabs(s) > 0.1 * std::fabs(w0);
        r->strips[r->carrying++] = {top, bottom, w0, s, fiveCompressed || wide ? 5 : 3, fiveTension || wide ? 5 : 3};
    }
    r->bars = 0;
    int bars = c.barCount < BAR_MAX ? c.barCount : BAR_MAX;
    for (int i = 0; i < bars; ++i) {
        // Bars without area are dropped and the rest move up, so the index here differs from that
        // in the context.
        if (c.barArea[i] == 0.0) continue;
        r->barArea[r->bars] = c.barArea[i];
        r->barDepth[r->bars] = c.barDepth[i];
        ++r->bars;
    }
    if (r->bars > 0) r->barLaw = prepare_steel(c.barLaw);
    // Only the laws the layers use.
    bool used[3] = {false, false, false};
    r->layers = 0;
    if (areas && depths)
        for (int i = 0; i < count; ++i) {
            // The values 0, 1 and 2 index the layerLaws array below: upper, lower, common. The
            // choice must match the one in Calc_Schnittgroessen_Dehnung.
            int law = 2;
            if (lawFlag == 0 && count == 2) {
                int other = 1 - i;
                bool upper = depths[i] < depths[other] || (depths[i] == depths[other] && i == 1);
                law = upper ? 0 : 1;
            }
            r->layerArea[i] = areas[i];
            r->layerDepth[i] = depths[i];
            r->layerLaw[i] = law;
            used[law] = true;
            r->layers = i + 1;
        }
    const SteelLaw* layerLaws[3] = {&c.upperLayerLaw, &c.lowerLayerLaw, &c.commonLayerLaw};
    // Entries of unused laws are not written; no layer refers to them.
    for (int k = 0; k < 3; ++k)
        if (used[k]) r->layerLaws[k] = prepare_steel(*layerLaws[k]);
}

int Strip_Resultants(const StripResultants& r, double epsTop, double epsBottom, double* N, double* M)
{
    ++resultantEvaluations;
    double n = 0.0, m = 0.0;
    if (r.state == 2) {
        // The law form is chosen once per call, so the Gauss points run without testing the law
        // type again.
        switch (r.lawForm) {
        case kParabola2: prepared_resultants<kParabola2>(r, epsTop, epsBottom, n, m); break;
        case kParabola1: prepared_resultants<kParabola1>(r, epsTop, epsBottom, n, m); break;
        case kParabolaPow: prepared_resultants<kParabolaPow>(r, epsTop, epsBottom, n, m); break;
        case kSarginLinear: prepared_resultants<kSarginLinear>(r, epsTop, epsBottom, n, m); break;
        default: prepared_resultants<kSargin>(r, epsTop, epsBottom, n, m); break;
        }
    }
    if (N) *N = n;
    if (M) *M = m;
    return r.state == 0 ? 0 : 1;
}

double Calc_Gleiche_Lagen(const SectionContext* ctx, const SteelLaw* laws, const double* depths,
                          int count, double N, double epsTop, double epsBottom, double* S, double* Sz,
                          double* Sabs, double* Nc, double* Mc, double* M, double* A)
{
    double s = 0.0, sz = 0.0, sabs = 0.0, nc = 0.0, mc = 0.0, nb = 0.0, mb = 0.0, area = 0.0;
    // Without a context or a height the whole N remains as the residual.
    double residual = N;
    if (ctx && ctx->height > 0.0) {
        const SectionContext& c = *ctx;
        bar_forces(c, 0.0, epsTop, c.height, epsBottom, nb, mb);
        // Bars and concrete are moved to zRef separately, since Mc is also handed out on its own.
        mb -= nb * c.zRef;
        Calc_Betonkraefte(&c.concreteLaw, c.stripCount, c.zTop, c.zBottom, c.widthSlope, c.widthAtZero,
                          epsTop, epsBottom, 0.0, c.height, &nc, &mc);
        mc -= nc * c.zRef;
        if (laws && depths)
            for (int i = 0; i < count; ++i) {
                double e = epsTop + (epsBottom - epsTop) * depths[i] / c.height;
                double sigma = Calc_Stahlspannung(&laws[i], &c.concreteLaw, e);
                s += sigma;
                sz += sigma * (depths[i] - c.zRef);
                sabs += std::fabs(depths[i] - c.zRef) * std::fabs(sigma);
            }
        if (s != 0.0) {
            // The layers share one area, which follows from the axial balance. With N = 0, nc =
            // -400, nb = 0 and s = 800000 it is 0.0005 m² and the residual 0. With N = -500 it
            // would be negative, so it becomes 0 and the residual -100 shows the part not
            // balanced. If the stresses cancel to s = 0, the area stays 0.
            area = (N - nc - nb) / s;
            if (area < 0.0) area = 0.0;
        }
        residual = N - nc - (nb + area * s);
    }
    if (S) *S = s;
    if (Sz) *Sz = sz;
    if (Sabs) *Sabs = sabs;
    if (Nc) *Nc = nc;
    if (Mc) *Mc = mc;
    if (M) *M = mc + area * sz + mb;
    if (A) *A = area;
    return residual;
}

void Calc_Zwei_Lagen(const SectionContext* ctx, double* Nc, double* Mc, double* A1, double M, double N,
                     double eps1, double eps2, double* A2)
{
    // Here eps1 and eps2 are the strains at the two layer depths, not at the edges; concrete and
    // bar strains are extrapolated from them.
    double nc = 0.0, mc = 0.0, a1 = 0.0, a2 = 0.0;
    if (ctx) {
        const SectionContext& c = *ctx;
        double d1 = c.layerDepthUpper, d2 = c.layerDepthLower;
        double nb, mb;
        bar_forces(c, d1, eps1, d2, eps2, nb, mb);
        mb -= nb * c.zRef;
        double s1 = Calc_Stahlspannung(&c.upperLayerLaw, &c.concreteLaw, eps1);
        double s2 = Calc_Stahlspannung(&c.lowerLayerLaw, &c.concreteLaw, eps2);
        // Keeps the divisions below finite; an unstressed layer that would have to carry force
        // then shows up as a very large area.
        if (s1 == 0.0) s1 = 1e-10;
        if (s2 == 0.0) s2 = 1e-10;
        Calc_Betonkraefte(&c.concreteLaw, c.stripCount, c.zTop, c.zBottom, c.widthSlope, c.widthAtZero,
                          eps1, eps2, d1, d2, &nc, &mc);
        // Depth of the concrete resultant. It needs mc about z = 0, which is why mc is moved to
        // zRef after the areas.
        double v = nc != 0.0 ? mc / nc : 0.0;
        if (d1 != d2) {  // two layers at one depth cannot take two equations
            // Moments about one layer eliminate the other. With d1 = 0.05, d2 = 0.45, no concrete
            // or bars, N = 0, M = 100 and stresses of -435000 and 435000, both areas are 100 /
            // (0.4 * 435000) = 0.000575 m². A negative area is handed out as it is.
            a1 = ((nb - N) * (d2 - c.zRef) + (M - mb) + nc * (d2 - v)) / ((d1 - d2) * s1);
            a2 = ((v - d1) * nc + (nb - N) * (c.zRef - d1) + (mb - M)) / ((d1 - d2) * s2);
        }
        mc -= nc * c.zRef;
    }
    if (Nc) *Nc = nc;
    if (Mc) *Mc = mc;
    if (A1) *A1 = a1;
    if (A2) *A2 = a2;
}

void Calc_Schnittgroessen_Zwei_Lagen(const SectionContext* ctx, double A1, double A2, double epsTop,
                                     double epsBottom, int lawFlag, double* N, double* M)
{
    if (!ctx) {
        if (N) *N = 0.0;
        if (M) *M = 0.0;
        return;
    }
    double areas[2] = {A1, A2};
    double depths[2] = {ctx->layerDepthUpper, ctx->layerDepthLower};
    Calc_Schnittgroessen_Dehnung(ctx, areas, depths, 2, epsTop, epsBottom, lawFlag, N, M);
}

namespace {

// Step 5: from the overshoot at z2 into the rotation about C.
int enter_region_c(double* e1, double* e2, double z1, double z2, double zC, double epsC2)
{
    // On entry e2 is the negative part of the step beyond zero. It is scaled by the distance from
    // zC, as a step in this region is, and e1 follows from the line through epsC2 at zC. For z1 =
    // 0, z2 = 0.7, zC = 0.3 and epsC2 = -0.002, an overshoot of -0.0007 gives e2 = -0.0004 and e1
    // = -0.0032.
    double span = std::fabs(z2 - z1);
    *e2 = span > 0.0 ? std::fabs(z2 - zC) * *e2 / span : *e2;
    *e1 = Strain_On_Line(z2, *e2, zC, epsC2, z1);
    if (z2 == zC && *e2 != epsC2) *e1 = z1 >= 0.0 ? 1e100 : -1e100;
    return 0;
}

}  // namespace

int Schritt_Bruchrand(double* e1, double* e2, double z1, double zs, double z2, double zC, double epsSu,
                      double epsC2, double epsCu, double t)
{
    // Moves the strain line along the failure boundary by t: about the steel at epsSu, then about
    // the edge at epsCu, then about epsC2 at zC. Negative t leads towards full compression, and
    // what is left of a step passes into the next region. It answers 0 on the boundary, -1 and -2
    // at its uniform ends epsSu and epsC2, and 1 for a state in no region, whose strains stay as
    // they were.
    if (!e1 || !e2) return 1;
    double span = std::fabs(z1 - z2);
    double es = Strain_On_Line(z1, *e1, z2, *e2, zs);
    // Tested first, so a state with both steel and edge at their limits counts as steel region.
    // The two changes below keep the strain at zs: the edges move in opposite directions in
    // proportion to their distance from it.
    if (same8(es, epsSu) && span > 0.0) {
        double d2 = std::fabs(z2 - zs) * t / span;
        *e1 += std::fabs(z1 - zs) * t / span;
        *e2 -= d2;
        // The end of the boundary in tension: beyond it the edge would be strained more than the
        // steel.
        if (*e1 > epsSu) {
            *e1 = *e2 = epsSu;
            return -1;
        }
        if (*e1 >= epsCu) return 0;
        double d = *e1 - epsCu;
        if (same8(d, d2)) d *= 1.01;
        *e2 += d;
        *e1 = epsCu;
        // A step long enough to cross the whole middle region leaves e2 negative and goes straight
        // on to the rotation about zC.
        if (*e2 >= 0.0) return 0;
        return enter_region_c(e1, e2, z1, z2, zC, epsC2);
    }
    if (*e2 >= 0.0 && same8(*e1, epsCu)) {
        *e2 += t;
        double esNew = Strain_On_Line(z1, *e1, z2, *e2, zs);
        // A positive step can strain the steel beyond its limit. e2 is then set back to the value
        // that gives exactly epsSu at zs, and the excess raises e1. With epsCu = -0.0035, epsSu =
        // 0.025 and depths 0, 0.45 and 0.5, atSteel is 0.02817. For zs = z1 the division would
        // fail, so the test excludes it.
        if (esNew > epsSu && zs != z1) {
            double atSteel = epsCu + (epsSu - epsCu) * (z2 - z1) / (zs - z1);
            double excess = *e2 - atSteel;
            *e2 = atSteel;
            *e1 = epsCu + excess;
            return 0;
        }
        if (*e2 >= 0.0) return 0;
        return enter_region_c(e1, e2, z1, z2, zC, epsC2);
    }
    // The last region is recognised by the line passing through epsC2 at zC.
    if (!same8(Strain_On_Line(z1, *e1, z2, *e2, zC), epsC2)) return 1;
    if (span > 0.0) *e2 += std::fabs(z2 - zC) * t / span;
    *e1 = Strain_On_Line(zC, epsC2, z2, *e2, z1);
    // A positive step has left this region: e1 goes back to epsCu and e2 keeps its positive value,
    // which is a state of the middle region.
    if (*e2 > 0.0) {
        *e1 = epsCu;
        return 0;
    }
    // The end of the boundary in compression, uniform strain epsC2.
    if (*e2 >= epsC2) return 0;
    *e1 = *e2 = epsC2;
    return -2;
}

int Dehnung_Residuum(void* problem, int, const double* x, double* fvec, int)
{
    const StrainResidualProblem* p = static_cast<const StrainResidualProblem*>(problem);
    if (!p || !x || !fvec) return -1;
    double n, m;
    // The unknowns are the mean strain x[0] and the half difference x[1], so the edge strains are
    // their difference and sum. The prepared section is used when there is one.
    if (p->prepared)
        Strip_Resultants(*p->prepared, x[0] - x[1], x[0] + x[1], &n, &m);
    else
        Calc_Schnittgroessen_Dehnung(p->ctx, p->areas, p->depths, p->count, x[0] - x[1], x[0] + x[1],
                                     p->lawFlag, &n, &m);
    fvec[0] = n - p->targetN;
    fvec[1] = m - p->targetM;
    // The tolerance is compared with the sum of squares: 1e-6 asks for a residual length of 0.001.
    if (fvec[0] * fvec[0] + fvec[1] * fvec[1] > p->tolerance) return 0;
    StrainResidualProblem* q = static_cast<StrainResidualProblem*>(problem);
    // A residual within the tolerance is reported by the negative answer together with this flag;
    // the -1 for missing arguments leaves the flag alone. The point is kept in stopX, so the
    // caller need not rely on the x the solver hands back.
    q->stopped = 1;
    q->stopX[0] = x[0];
    q->stopX[1] = x[1];
    return -1;
}

double Bruchrand_Winkel(double t, void* problem)
{
    const BoundaryAngleProblem* p = static_cast<const BoundaryAngleProblem*>(problem);
    if (!p) return 0.0;
    // Copies, so that each trial t starts from the same boundary state whatever was tried before.
    double e1 = p->e1, e2 = p->e2;
    Schritt_Bruchrand(&e1, &e2, p->z1, p->zs, p->z2, p->zC, p->epsSu, p->epsC2, p->epsCu, t);
    // With side 0 the edge e1 lies at the bottom, otherwise at the top.
    double top = p->side == 0 ? e2 : e1;
    double bottom = p->side == 0 ? e1 : e2;
    double nc, mc;
    Calc_Schnittgroessen_Dehnung(p->ctx, p->areas, p->depths, p->count, top, bottom, p->lawFlag, &nc, &mc);
    // Signed angle from the target (N, M) to the forces of the state, from cross and dot product.
    // It is 0 when both lie on one ray, whatever their lengths: target (-100, 50) and forces
    // (-200, 100) give atan2(0, 25000) = 0. Forces in the opposite direction give a negative dot
    // product and so an angle of size pi, not a false zero.
    return std::atan2(p->targetN * mc - p->targetM * nc, p->targetN * nc + p->targetM * mc);
}
