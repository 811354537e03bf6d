// Stress laws of the strip model and the stress resultants of a section for a
// linear strain distribution, the layer areas that balance given forces, and
// the step along the ultimate limit boundary.  No state; nothing allocated.
#pragma once

#include "material/stripctx.h"

// Strain at depth z on the line through (z1, e1) and (z2, e2); for z1 = z2
// the common strain when e1 = e2, else +-1e100 by the sign of z.
double Strain_On_Line(double z1, double e1, double z2, double e2, double z);
// Depth of the pivot C of the ultimate strains (strain epsC2 in every
// ultimate plane through it): (1 - epsC2/epsCu) h below the top when the top
// is compressed, (epsC2/epsCu) h when the bottom is; epsCu = 0 puts it at the
// compressed edge.
double Pivot_Depth(const SectionContext* ctx, bool topCompressed);
// Parabola a (1 - (1 - eta)^b), the power 0 for a non-positive base; the
// powers 2 and 1 by a product and the base itself.
double Calc_Parabel(double a, double b, double eta);
// Nonlinear law a eta (b - eta)/(eta (b - 2) + 1).
double Calc_Sargin(double a, double b, double eta);
double Calc_Betonspannung(const ConcreteLaw* law, double eps);
// Steel stress; with subtractConcrete and a concrete law the concrete stress
// at the same strain is subtracted.
double Calc_Stahlspannung(const SteelLaw* law, const ConcreteLaw* concrete, double eps);
// N and M about z = 0 of the strips for the strain line through (za, epsA)
// and (zb, epsB); zero for zb <= 0.
void Calc_Betonkraefte(const ConcreteLaw* law, int stripCount, const double* zTop,
                       const double* zBottom, const double* widthSlope, const double* widthAtZero,
                       double epsA, double epsB, double za, double zb, double* N, double* M);
// Resultants of the whole section (concrete, bars and count given layers) for
// epsTop at z = 0 and epsBottom at z = height, M about zRef.  1; 0 with zero
// forces for more than 64 layers or a null context.
int Calc_Schnittgroessen_Dehnung(const SectionContext* ctx, const double* areas, const double* depths,
                                 int count, double epsTop, double epsBottom, int lawFlag, double* N,
                                 double* M);
// Calls of Calc_Schnittgroessen_Dehnung and of Calc_Betonkraefte since the
// process started (the work measures of the strain searches and the layer
// designs: benchmarks and tests compare differences).
long long Strip_Resultant_Evaluations();
long long Concrete_Force_Evaluations();
// Common area A of count layers with their own laws that balances N for the
// strain line; answers the axial residual N - Nc - (Nb + A S).
double Calc_Gleiche_Lagen(const SectionContext* ctx, const SteelLaw* laws, const double* depths,
                          int count, double N, double epsTop, double epsBottom, double* S, double* Sz,
                          double* Sabs, double* Nc, double* Mc, double* M, double* A);
// Areas of the two context layers that balance N and M for the strains eps1
// at layerDepthUpper and eps2 at layerDepthLower; Mc about zRef.
void Calc_Zwei_Lagen(const SectionContext* ctx, double* Nc, double* Mc, double* A1, double M, double N,
                     double eps1, double eps2, double* A2);
// Resultants with the two context layers of the given areas.
void Calc_Schnittgroessen_Zwei_Lagen(const SectionContext* ctx, double A1, double A2, double epsTop,
                                     double epsBottom, int lawFlag, double* N, double* M);
// One step of length t (t < 0 towards compression) along the ultimate limit
// boundary: 0 moved, 1 the pair is not on the boundary, -1 pure tension at
// epsSu, -2 uniform compression at epsC2.
int Schritt_Bruchrand(double* e1, double* e2, double z1, double zs, double z2, double zC, double epsSu,
                      double epsC2, double epsCu, double t);

// A section with count given layers under target forces (N, M): the problem
// that the strain-state searches share.
struct StripLoadCase {
    const SectionContext* ctx;
    const double* areas;
    const double* depths;
    int count;
    int lawFlag;
    double N, M;
};

// Calc_Schnittgroessen_Dehnung for one section and one set of layers with the
// work that is fixed for them done once: the law constants, the branches of
// the laws, the strips that carry and their Gauss point counts, the bars that
// carry, the law of each layer, the strip integrals of a uniform strain.
// Every evaluation computes each value by the same operations in the same
// order as Calc_Schnittgroessen_Dehnung (the same doubles bit for bit) and
// counts as one of its calls.  Holds copies: valid while the context, areas
// and depths it was prepared from stay unchanged.
struct PreparedSteelSide {
    double fy, es, epsY;
    double fyK1;      // fy (k - 1)
    double span;      // |epsU| - epsY
    double kFy;       // k fy
    bool hardening;   // epsY != |epsU|
};
struct PreparedSteel {
    PreparedSteelSide tension, compression;
    bool subtractConcrete;
};
struct PreparedStrip {
    double top, bottom, w0, s;
    int pointsCompressed, pointsTension;
};
struct StripResultants {
    int state;  // 0 answer 0 (null context, too many layers); 1 answer 1 with zero forces; 2 evaluate
    int lawForm;
    double height, zRef;
    ConcreteLaw concrete;
    double negStrength;       // -strength
    double exponentLess2;     // exponent - 2
    double yieldFrom;         // Round_Decimals_Positive(x, 2) holds from here on
    bool tension, compressionMark, tensionMark;
    int stripCount;           // strips of the context (at most STRIP_MAX)
    double uniformI0[STRIP_MAX], uniformI1[STRIP_MAX];  // width integrals of every strip
    int carrying;             // strips whose bottom lies below their top
    PreparedStrip strips[STRIP_MAX];
    int bars;                 // bars of non-zero area
    double barArea[BAR_MAX], barDepth[BAR_MAX];
    PreparedSteel barLaw;
    int layers;
    double layerArea[STRIP_MAX], layerDepth[STRIP_MAX];
    int layerLaw[STRIP_MAX];  // index into layerLaws
    PreparedSteel layerLaws[3];  // upper, lower, common
};
void Prepare_Strip_Resultants(StripResultants* r, const SectionContext* ctx, const double* areas,
                              const double* depths, int count, int lawFlag);
// The answer and forces of Calc_Schnittgroessen_Dehnung for the prepared
// section and layers.
int Strip_Resultants(const StripResultants& r, double epsTop, double epsBottom, double* N, double* M);

// Residual of the strain-state solver: x = (m, a) gives epsTop = m - a and
// epsBottom = m + a; fvec = (N - N*, M - M*).  Answers -1 (stop) when the
// squared norm of the residual is at most the tolerance, else 0; the point
// that stopped is kept in stopX (the solver's own x stays at its last
// accepted iterate, which did not pass the test).
struct StrainResidualProblem {
    const SectionContext* ctx;
    const double* areas;
    const double* depths;
    int count;
    int lawFlag;
    double targetN, targetM;
    double tolerance;
    int stopped;       // set when the residual stopped the solver
    double stopX[2];
    // The same section and layers prepared (the residual then evaluates
    // through them), or null.
    const StripResultants* prepared = nullptr;
};
int Dehnung_Residuum(void* problem, int n, const double* x, double* fvec, int iflag);

// Angle of the resultant after a boundary step of length t from a start pair
// against the target direction (N*, M*): atan2(N* Mc - M* Nc, N* Nc + M* Mc).
// side 0 exchanges the roles of the two strains (the bottom is compressed).
struct BoundaryAngleProblem {
    const SectionContext* ctx;
    const double* areas;
    const double* depths;
    int count;
    int lawFlag;
    double e1, e2;          // start pair: compressed edge, tensioned edge
    int side;               // 1: top compressed, 0: bottom compressed
    double z1, zs, z2, zC;  // step geometry
    double epsSu, epsC2, epsCu;
    double targetN, targetM;
};
double Bruchrand_Winkel(double t, void* problem);
