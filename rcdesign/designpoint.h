// Working record of the reinforced-concrete design of one design point of a
// plane element: section and reinforcement geometry, the material model, the
// design loads and the load combinations of every check, the switches and
// limits of the bending, crack, fatigue, shear, stress and water-tightness
// checks, the per-row combination records and all results. One instance
// serves the whole run (Rcdesign_State); its heap blocks survive from point
// to point. Section lengths in cm (the thickness also in m), forces in kN/m
// and kNm/m, angles in degrees, reinforcement in cm²/m (the engine's layer
// areas in m²/m), stresses in MN/m².
//
// Two layer orders meet here and are kept apart by type: LayerValues hold
// the engine's order bottom 1, top 1, bottom 2, top 2 (index LAYER_1U ...),
// ElementLayerValues the element's order top 1, bottom 1, top 2, bottom 2 as
// named fields.
#pragma once

#include <cstdint>

#include "material/mattypes.h"
#include "rcdesign/combrecord.h"
#include "rcdesign/firefields.h"

const int LAYER_1U = 0;     // bottom layer of reinforcement direction 1
const int LAYER_1O = 1;     // top layer of direction 1
const int LAYER_2U = 2;
const int LAYER_2O = 3;
const int LAYER_COUNT = 4;

struct LayerValues {
    double v[LAYER_COUNT];
};
struct LayerInts {
    int32_t v[LAYER_COUNT];
};
// The element's order a_s01o, a_s01u, a_s02o, a_s02u.
struct ElementLayerValues {
    double top1;
    double bottom1;
    double top2;
    double bottom2;
};
LayerValues To_Engine_Order(const ElementLayerValues& e);

// Per reinforcement direction.
struct DirectionPair {
    double v[2];
};

// Input row of one load combination: words 0 to 9 factors and internal
// forces (from the driver), 10 to 19 from the force transformation.
struct CombinationForceRow {
    double w[20];
};
// Transformed design row.
struct DesignForceRow {
    double w[9];
};

struct CheckLoadVector {
    int32_t outCount;               // design rows
    DesignForceRow* out;
    int32_t count;                  // load combinations
    CombinationForceRow* loads;
};

// Result block of the engine and the checks.
struct DesignPointResults {
    double bendingWork[2];
    LayerValues bendingBeforeMinimum;
    LayerValues requiredULS;                // required bending reinforcement (cm²/m)
    LayerValues crackMinimum;
    LayerValues crackLoadReinforcement;
    LayerValues requiredPerCheck[4];        // RESULT_CHECK_*: what each check adds
    double engineValues[4];
    LayerValues totalReinforcement;
    double totalSum;
    double minLoadFactor;
    double compressionZoneMin;              // mm
    double compressionZoneMax;
    double shearRequired;
    double flangeShearRequired[2];
    double torsionLongitudinalRequired[3];
    double givenResultants[2];              // N (kN), M (kNm) of given strains (runMode 3)
    double engineSingle;
    LayerInts waterGoverning;
    LayerValues waterUncrackedRatio;
    LayerValues waterZoneDepth;
    LayerValues waterFirstZoneDepth;
    double shearWebRequired;
    double torsionStirrupsRequired;
    double jointRequired;
    LayerInts crackGoverning;               // -1 none
    double crackMinK;
    double crackMinFct;
    double crackLoadFct;
    LayerValues crackMinKc;
    LayerValues crackMinArea;
    LayerValues crackMinHeff;
    LayerValues crackStressUsed;
    LayerValues crackBarSpacing;
    LayerValues crackWidthCalc;
    double crackRestraintForce;
    LayerValues crackMinConcreteStress;
    LayerValues crackMinSteelStress;
    LayerValues crackSteelStress;
    LayerValues crackLimitDiameter;
    LayerValues crackStrainDiff;
    LayerValues crackSpacing;
    LayerValues crackTensionArea;
    LayerValues fatigueMaxStress;
    LayerValues fatigueMinStress;
    LayerValues fatigueFirstMaxStress;
    LayerValues fatigueFirstMinStress;
    double fcdfat;
    DirectionPair fatigueConcreteMin;
    DirectionPair fatigueConcreteMax;
    DirectionPair fatigueFirstConcreteMin;
    DirectionPair fatigueFirstConcreteMax;
    DirectionPair fatigueConcreteRatio;
    DirectionPair fatigueConcreteTerm;
    DirectionPair fatigueConcreteAllowed;
    DirectionPair fatigueStirrups;
    DirectionPair fatigueStirrupMax;
    DirectionPair fatigueStirrupMin;
    DirectionPair fatigueShearMin;
    DirectionPair fatigueShearMax;
    DirectionPair fatigueShearMinRef;
    DirectionPair fatigueShearMaxRef;
    DirectionPair fatigueShearRatio;
    DirectionPair fatigueShearTerm;
    DirectionPair fatigueShearAllowed;
    int32_t fatigueShearFailure;            // status word of the failed shear design of a state, 0 none
    LayerInts stressGoverning;              // -1 none
    LayerValues stressSteelMax;
    LayerValues stressFirstSteelMax;
    LayerValues stressSteelMin;
    LayerValues stressFirstSteelMin;
    DirectionPair stressConcreteMin;
    DirectionPair stressFirstConcreteMin;
    DirectionPair stressConcreteMax;
    int32_t engineInts[3];
    int32_t engineInt;
    void* resultList[2];                    // result lists of the engine (heap)
    double engineFive[5];
    void* resultBlock[2];                   // further result blocks of the engine (heap)
    double engineNineteen[19];
    double engineTwenty[20];
    double engineLast;
};

// Index into requiredPerCheck.
const int RESULT_CHECK_CRACK = 0;
const int RESULT_CHECK_FATIGUE = 1;
const int RESULT_CHECK_STRESS = 2;
const int RESULT_CHECK_WATER = 3;

const int MESSAGE_TEXTS = 15;
const int MESSAGE_TEXT_SIZE = 101;          // 100 characters and the terminator

struct MessageEntry {
    int32_t a;
    int32_t b;
    char text[8];
};

// Message lists of the section-design library; cleared on first use.
struct DesignPointMessages {
    int32_t counts[5];
    int32_t flags[2];
    MessageEntry entries[3][9];
    int32_t more[3];
    char lists[3][MESSAGE_TEXTS][MESSAGE_TEXT_SIZE];
    int32_t lastCount;
    char lastList[MESSAGE_TEXTS][MESSAGE_TEXT_SIZE];
};

struct DesignPointRecord {
    // ---- Section and geometry
    int32_t calcMode;               // 5 plate, 6 membrane, 7 shell or folded plate
    int32_t confinedMember;
    double thickness;               // h (cm)
    double beamDims1[2];
    double stripWidth;              // 100 cm
    double beamDims2[2];
    double axisTop1;                // layer 1 from the top face (cm)
    double axisBottom1;             // layer 1 from the bottom face (cm)
    double beamDim3;
    double thicknessM;              // h (m)
    double sectionInertia;
    double centroidDepth;           // cm below the top face
    double beamDims4[5];
    double axisTop2;
    double axisBottom2;
    int32_t netShape;               // 0 straight, 1 radial, 2 fanned, 3 unreinforced
    double angle1;                  // layer 1 against the element's x axis
    double angle2;                  // layer 2 from layer 1
    double pole[4];
    int32_t principalInput;
    int32_t transformMethod;        // 0, 1, 2 (Thürlimann), 3 components

    // ---- Material model
    MaterialModel material;

    // ---- Design loads and bending design
    CheckLoadVector designLoads;
    int32_t runMode;                // 0 design, 4 serviceability without bending design; beam sections
                                    // and given reinforcement: 1 load factor, 2 strain state, 3 resultants
    int32_t baseFormat;             // 0 areas in cm²/m
    int32_t baseShearFormat;
    int32_t minEccentricity;        // 1: beam sections get the minimum eccentricity (Eurocode families)
    int32_t minReinforcementAllowed;    // old DIN 1045
    int32_t maxRatioInPercent;      // 1: maxRatio is a ratio in percent
    int32_t baseDiameters[4];
    int32_t baseShearDiameter;
    int32_t minReinforcementRule;   // 1 plates, 3 membranes or walls, else 0
    int32_t minRuleWork;            // engine working value
    int32_t designMode;             // 1 unsymmetric, symmetric modes, 4 plain concrete
    double minReinforcement;
    double maxRatio;                // percent
    ElementLayerValues baseReinforcement;
    double baseShearReinforcement;  // cm²/m²
    double xdLimit;
    int32_t tabulatedFireEnable;
    int32_t tabulatedFireMode;
    int32_t tabulatedFireCase;
    int32_t tabulatedFireMember;
    int32_t fireEnable;
    FireSettings fireSettings;      // named map in rcdesign/firefields.h
    FireValues fireValues;
    double fireSpare[3];
    double fireWork;

    // ---- Crack-control input
    int32_t crackEnable;
    int32_t crackMethod;            // 0 strain, 1 code, 2 Schießl, 3 Noakowski, 4 direct
    int32_t restraintExternal;
    int32_t restraintMode;          // 0 bending, 1 tension, 2 none
    int32_t shortTermLoad;
    int32_t crackClass;             // -1 crack widths given directly
    int32_t poorBond;
    int32_t crackWidthLimit;
    int32_t crackActive;            // 1
    int32_t crackSpareInt;
    int32_t slowHardening;
    int32_t crackFreeInt;
    LayerValues limitDiameters;     // d_sr1u, d_sr1o, d_sr2u, d_sr2o (mm)
    double kzt;
    double kzt0;
    double crackWidthTop;           // w_ko (mm)
    double crackWidthBottom;        // w_ku (mm)
    double crackSpare;

    // ---- Fatigue input
    int32_t fatigueEnable;
    int32_t fatigueVariant;
    int32_t fatigueSteel;
    int32_t fatigueConcrete;
    int32_t fatigueStartAge;        // days
    int32_t fatigueShearSteel;
    int32_t fatigueActive;          // 1
    double gammaSFat;
    double gammaCFat;
    double stressRangeOld;
    double stressRangeRsk;
    double stressRangeRskAlt;
    double stressRangeShear;
    double stressRangeShearAlt;
    // f_cd = alpha_cc f_ck / gamma_c of the ultimate design (persistent and
    // transient situation) of a fatigue check's section (MN/m²; 0 not known):
    // the fatigue of the links takes that design's strut angle, while the
    // check itself works with unit material factors.
    double ultimateFcd;

    // ---- Shear-design input
    int32_t shearEnable;
    int32_t shearRule;
    int32_t shearSteelType;
    int32_t shearMinimum;
    int32_t shearRange;
    int32_t shearJoint;
    int32_t shearOption1;
    int32_t leverArmRule;
    int32_t principalCheckRule;
    int32_t increaseLongitudinal;
    int32_t vrdctMinimum;
    int32_t simplifiedAssumption;
    double strutAngle;              // 0 = minimal
    double coverVD;                 // cm; see Shear_Lever_Cover
    double shearSpare1;
    double shearResults[2];         // -1.0 not determined
    double shearAlpha;              // degrees
    double shearSpare2;
    double shearSpare3[2];
    double membraneShearFactor;
    int32_t shearInDirections;
    int32_t minReinforcementDirection;
    double transverseRatio;
    int32_t jointCheck;
    int32_t jointSurface;
    int32_t jointSpare;
    int32_t shearBridgeFlag;
    int32_t shearWorkInt;
    double shearFactor;
    double jointFactor;
    double shearWidth;
    double shearWork;
    double strutAngleCopy;

    // ---- Stress-limit input
    int32_t stressEnable;
    int32_t steelStressCheck;
    int32_t concreteStressCheck;
    int32_t stressLinearElastic;    // 0 here
    int32_t stressLinearSteelMode;  // 0 here
    int32_t limitsAbsolute;
    int32_t steelLimitsAbsolute;
    int32_t stressActive;           // 1
    double concreteLimitRel;
    double concreteLimit;
    double steelLimitRel;
    double steelLimit;
    double steel2LimitRel;
    double steel2Limit;

    // ---- Water-tightness input
    int32_t waterEnable;
    int32_t waterMode;              // 1 own load combinations (design)
    int32_t waterSwitch;
    int32_t waterIncreaseMode;
    int32_t waterLoadCase;          // through crack: 1 a section in tension over its whole depth
                                    // (x = 0) passes; the check's option word w2
    int32_t waterUncrackedCheck;
    double waterFactor1;
    double minCompressionZone;      // x_min (mm)
    double waterFactor2;
    double waterSpare[2];
    int32_t waterWork[2];

    // ---- Check load vectors
    CheckLoadVector crackLoads;
    CheckLoadVector fatigueLoads;
    CheckLoadVector stressLoads;
    CheckLoadVector waterLoads;
    CheckLoadVector fireLoads;

    // ---- Engine values
    int32_t oldNormFlag;
    double crackWork[2];
    double minRatioSwitch;
    double maxRatioPercent;         // at most 100
    LayerValues layerAreas;         // m²/m
    double givenEdgeStrains[2];     // top, bottom face (per mille): result of runMode 2, input of runMode 3
    double baseShearArea;
    double engineRatio;             // 100 in the design run
    double engineWork[2];
    double stressEdgeStrains[4];
    double fatigueRange;
    double fatigueShearRange;

    // ---- Per-combination records and results
    CombinationRecord* combinations;    // one per design row of designLoads
    DesignPointResults results;
    DesignPointMessages messageArea;
};

// First use in a run: clears the five check load vectors (counts and
// pointers), the message area with its text lists, then Clear_Design_Point.
// Null: nothing.
void Init_Design_Point(DesignPointRecord* record);
// Per point: every field of the section and geometry, of the design loads and
// bending design (designLoads excepted), of the check inputs and the engine
// values to zero, then crackActive, fatigueActive, stressActive and waterMode
// to 1. The material model, the load vectors, the combination records and the
// results stay. Null: nothing.
void Clear_Design_Point(DesignPointRecord* record);
// The area a result shows for a layer (cm²/m), as its ratio test counts it:
// rounded to 0.002 cm²/m; small values (also small negative ones) 0, the
// not-determinable markers from -0.1 down as they stand.
double Result_Area(double area);
// The largest reinforcement ratio of the design options (per cent): real 55
// where it is above 0.1, else the family's default, 8 % for the current
// codes, 9 % for old DIN 1045 with a concrete class and 5 % without one
// (concreteClass 0).
double Given_Largest_Ratio(double real55, bool current, int32_t concreteClass);
// The largest reinforcement ratio in per cent of the thickness: maxRatio as
// it stands where it is given in per cent, else the area maxRatio (cm²/m)
// over the thickness; at most 100 (also for a point without a thickness).
double Largest_Ratio_Percent(const DesignPointRecord& record);
// The test of a result's ratio (per cent of the thickness, all four layers)
// against the largest ratio (per cent, at most 100): above it less 0.001 %.
// Every test of the largest ratio is this one.
bool Above_Largest_Ratio(double largestPercent, double ratioPercent);
bool Above_Largest_Ratio(const DesignPointRecord& record, double ratioPercent);
// The most the four layers of the point, each as Largest_Ratio_Layer counts
// it, may take together (cm²/m) so that the ratio of the result passes that
// test; 0 for no bound (no largest ratio or no thicknessM).
double Largest_Ratio_Area(const DesignPointRecord& record);
// A layer's area (cm²/m) as a bound by Largest_Ratio_Area counts it: the
// result shows it rounded (Result_Area) and the design tests it unrounded,
// added to the given layers; the larger of the two keeps both tests within.
double Largest_Ratio_Layer(double area);
// Frees the design rows and load rows of a vector and zeroes its fields.
void Free_Check_Load_Vector(CheckLoadVector* vector);

// Cover c_v,l of the longitudinal reinforcement that bounds the lever arm of
// the shear design (cm): the given one, 3 cm when none is given. The section
// design and the fatigue check of the links take the same.
inline double Shear_Lever_Cover(const DesignPointRecord& r) { return r.coverVD > 0.001 ? r.coverVD : 3.0; }
