// Strip model of a reinforced-concrete cross-section: the concrete outline
// cut into horizontal strips whose width varies linearly with depth, one
// concrete law, four steel laws, two reinforcement layer depths and up to 50
// bars.  Depths in m from the top edge down, strains absolute with tension
// positive, stresses kN/m², forces kN, moments kNm about zRef (positive with
// the bottom in tension).
#pragma once

#include <cstdint>

struct MaterialModel;

const int STRIP_MAX = 64;
const int BAR_MAX = 50;

struct ConcreteLaw {
    double strength;
    double epsCu;
    double epsC2;
    double exponent;
    double tensileStrength;
    double epsTu;
    double epsT;
    double preStrain;
    int32_t lawType;        // 1 = nonlinear law, else parabola-rectangle
};

struct SteelLaw {
    double fy;
    double k;
    double epsU;
    double epsLim;
    double es;
    double fyC;
    double kC;
    double epsUC;
    double esC;
    int32_t subtractConcrete;
};

struct SectionContext {
    int32_t stripCount;
    double height;
    double zTop[STRIP_MAX];
    double zBottom[STRIP_MAX];
    double zRef;
    double widthTop[STRIP_MAX];
    double widthBottom[STRIP_MAX];
    double widthSlope[STRIP_MAX];
    double widthAtZero[STRIP_MAX];
    double layerDepthUpper;
    double layerDepthLower;
    double ringDepth1, ringDepth2;
    ConcreteLaw concreteLaw;
    SteelLaw upperLayerLaw;
    SteelLaw lowerLayerLaw;
    SteelLaw commonLayerLaw;
    SteelLaw barLaw;
    double minFactor;
    double bound;
    double shapeFlag;
    double designValue;
    int32_t barCount;
    double barArea[BAR_MAX];
    double barDepth[BAR_MAX];
    int32_t tail;
};

// Every field to its default (a 1 m wide, 0.2 m deep rectangle in one strip,
// 17500 kN/m² concrete, four equal 500000 kN/m² steel laws, no bars); strips
// beyond index 0 stay untouched.
void Init_Querschnitt_Context(SectionContext* ctx);
// 64 strips of a circle, or a ring when innerRadius > 0, enlarged so that the
// polygon has the area of the true circle.  Answers 1.
int Set_Kreis_Streifen(SectionContext* ctx, double radius, double innerRadius);
// Enlargement of the radius by the last Set_Kreis_Streifen (read by the
// bending design to shift its bar depths).
double Get_Kreis_Vergroesserung();
// Flange 0..hf of width bf and web hf..h of width bw; zRef the centroid.
SectionContext* Set_Plattenbalken_Streifen(SectionContext* ctx, double h, double hf, double bf, double bw);
// Depth of the centroid of the strips; 0 without strip area.
double Calc_Schwerpunkt_Streifen(const SectionContext* ctx);
// Width law of strip i from its edges: slope and width at z = 0.
void Set_Streifen_Breitengesetz(SectionContext* ctx, int i);
// Strip model of a check from its section (type 0 rectangle, 1 T, 2 I,
// 3 circle or ring; lengths in cm) and material model: 1, or 0 for another
// type or a model without concrete layer and two steel layers (context left
// unchanged).
int Set_Querschnitt_Context(SectionContext* ctx, int type, double a, double b, double c, double d,
                            double e, double f, double g, double h, double l,
                            const MaterialModel* model);
