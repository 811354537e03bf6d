// Working records of the serviceability checks of a design point (crack
// control, fatigue, stress limits, water-tightness) with their clearing
// routines, the record that crack control hands to the minimum
// reinforcement for restraint, and the row conventions that the four check
// drivers share. Section lengths in cm, forces in kN/m and kNm/m,
// reinforcement in cm²/m, stresses in MN/m², strains in per mille. Layer 1
// is the bottom layer, layer 2 the top layer. The field order is part of
// each record's meaning.
#pragma once

#include <cstdint>

#include "material/mattypes.h"
#include "material/stripctx.h"
#include "rcdesign/designpoint.h"

// ---- Crack control
struct CrackCheckRecord {
    double restraintForce;          // kN/m, minimum reinforcement only
    double normalForce;             // N, tension positive
    double moment;                  // M, bottom in tension positive
    int32_t sectionType;            // 0 rectangle, 1 T, 2 two flanges, 3 ring, 5..7 strips
    int32_t equalLayers;
    double width;
    double height;                  // ring: outer radius
    double flangeWidth;
    double flangeThickness;         // ring: inner radius
    double bottomFlangeWidth;
    double bottomFlangeThickness;
    double axisBottom;              // d_1
    double axisTop;                 // d_2
    double coverBottom;
    double coverTop;
    MaterialModel* material;
    int32_t method;                 // 0 strain, 1 norm, 2 Schießl, 3 Noakowski, 4 direct
    int32_t minMethod;
    int32_t restraintOrigin;        // 0 self-induced, 1 from outside
    int32_t restraintKind;          // 0 bending, 1 tension, 2 none
    int32_t exposureRow;            // old DIN 1045 environment row, < 0 none
    int32_t bond;                   // 0 good, 1 poor
    int32_t loadDuration;           // 0 long-term, 1 short-term, 2.. ktUser
    int32_t slabFlag;
    int32_t iterateMode;            // 1
    int32_t lateCracking;
    int32_t slowHardening;
    double engineValue;             // copied from the engine values of the point
    double ktUser;
    double ageFactorRestraint;      // k_z,t
    double ageFactorLoad;           // k_z,t0
    double crackWidthBottom;        // w_k (mm)
    double crackWidthTop;
    double steelBottom;             // A_s1 in, required A_s1 out (cm²)
    double steelTop;
    double barBottom;               // bar diameter in (mm; method 0 strain ‰), limit out
    double barTop;
    double spacingBottom;           // cm
    double spacingTop;
    double steelStressBottom;
    double steelStressTop;
    double stressUsedBottom;
    double stressUsedTop;
    double crackWidthCalcBottom;    // mm
    double crackWidthCalcTop;
    double strainDiffBottom;        // ‰
    double strainDiffTop;
    double crackSpacingBottom;      // mm
    double crackSpacingTop;
    double minSteelBottom;
    double minSteelTop;
    double minAreaBottom;
    double minAreaTop;
    double minHeffBottom;
    double minHeffTop;
    double minKcBottom;
    double minKcTop;
    double minK;
    double minFct;
    double loadFct;
    double tensionAreaBottom;       // cm²
    double tensionAreaTop;
    double minConcreteStressBottom;
    double minConcreteStressTop;
    double minSteelStressBottom;
    double minSteelStressTop;
    double strainBottomEdge;        // ‰
    double strainTopEdge;
};

// Where the minimum reinforcement writes its per-layer results: for every
// quantity the bottom and the top field of the crack-check record.
struct CrackMinimumOutputs {
    double* area[2];
    double* steel[2];
    double* kc[2];
    double* heff[2];
    double* concreteStress[2];
    double* steelStress[2];
};

struct CrackWidthRecord {
    int32_t sectionType;            // a ring is handed as 0
    int32_t layerCount;             // 2 here, up to 4
    int32_t minMethod;
    int32_t exposureRow;
    int32_t restraintOrigin;
    int32_t restraintKind;
    int32_t bond;
    int32_t slabFlag;
    int32_t lateCracking;
    int32_t slowHardening;
    double ownK;
    double unused;
    double restraintForce;
    const double* barDiameters;     // bottom, top (mm)
    const double* covers;           // bottom, top (cm)
    double crackWidth[2];           // bottom, top (mm)
    double ageFactorRestraint;
    double axis[2];                 // d_2, d_1 (ring: d_1 twice)
    double axisAgain[2];
    double widthEff;
    double heightEff;
    double area;
    double inertia;
    double centroid;
    double height;
    double halfHeight;
    MaterialModel* material;
    double resultFct;
    double resultK;
    CrackMinimumOutputs results;
};

// ---- Fatigue
struct FatigueCheckRecord {
    int32_t stateCount;
    double* normalForces;
    double* moments;
    double* shearForces;            // may be null
    int32_t sectionType;
    int32_t symmetric;
    double width;
    double depth;
    double flangeWidth;
    double flangeThickness;
    double flange2Width;
    double flange2Thickness;
    double axisTop;
    double axisBottom;
    MaterialModel* material;
    double steelRange;              // permissible stress range, longitudinal
    double fcdFat;
    // f_cd of the ultimate design (MN/m²): the shear design of the states
    // runs with it, so that it takes that design's strut angle; 0: the
    // model's own.
    double strutFcd;
    double shearSteelRange;
    double shearAlpha;              // degrees, 90 after clearing
    double shearCover;              // cm: the lever-arm option's z = 0.9 d, 0 without it
    double shearCoverLimit;         // cm: the cover that bounds every lever arm
    int32_t simplified;
    int32_t steelFatigue;
    int32_t concreteFatigue;
    int32_t increaseMode;           // 0 none, 1 until satisfied, 2 one step
    int32_t shearFatigue;
    int32_t memberKind;
    int32_t shearSteelType;
    int32_t strutAngle;             // whole degrees
    int32_t fixedAngle;
    double as1;
    double as2;
    double asw;                     // cm²/m²
    double maxStress1;              // F x largest / smallest steel stress, final
    double maxStress2;
    double minStress1;
    double minStress2;
    double firstMaxStress1;         // the same of the first iteration
    double firstMaxStress2;
    double firstMinStress1;
    double firstMinStress2;
    double concreteLeast;
    double concreteGreatest;
    double firstConcreteLeast;
    double firstConcreteGreatest;
    double concreteRatio;
    double concreteTerm;
    double concreteAllowed;
    double stirrupMax;
    double stirrupMin;
    double shearMin;
    double shearMax;
    double shearMinRef;
    double shearMaxRef;
    double shearRatio;
    double shearTerm;
    double shearAllowed;
    // The status word of the first state whose own shear design failed the
    // shear part (asw -1), 0 while none did: it tells the cause (41: no
    // usable lever arm, else no truss, v_Ed above v_Rd,max).
    int32_t shearFailure;
};

// ---- Stress limits
struct StressCheckRecord {
    double steelN;                  // force case of the steel stresses
    double steelM;
    double concreteN;               // force case of the concrete stress
    double concreteM;
    int32_t sectionType;
    int32_t symmetric;
    int32_t linearElastic;
    int32_t linearSteelMode;
    int32_t designMode;             // 0 stresses only, 1 until satisfied, 2 one step
    double width;
    double depth;
    double flangeWidth;
    double flangeThickness;
    double flange2Width;
    double flange2Thickness;
    double axisTop;
    double axisBottom;
    MaterialModel* material;
    double steelLimit1;
    double steelLimit2;
    double concreteLimit;           // set by the driver, kept by the clearing
    double as1;
    double as2;
    double steelStress1;
    double steelStress2;
    double concreteMin;
    double concreteMax;
    double steelBottomStrain;
    double steelTopStrain;
    double concreteBottomStrain;
    double concreteTopStrain;
};

// ---- Water-tightness
struct WaterTightnessRecord {
    double normalForce;
    double moment;
    double width;
    double thickness;
    double axisTop;
    double axisBottom;
    MaterialModel* material;
    int32_t designFlag;
    int32_t methodFlag;
    int32_t symmetric;
    int32_t increaseMode;
    int32_t tensionThrough;
    int32_t uncrackedCheck;         // set by the driver, kept by the clearing
    double requiredZone;            // mm
    double uncrackedRatio;
    double strengthFactor;
    double as1;
    double as2;
    double zoneDepth;               // mm
    double firstZoneDepth;
    double bottomStrain;
    double topStrain;
    double maxArea;                 // cm²/m: the most both layers may take (what the
                                    // largest ratio leaves of it beside the point's other
                                    // layers); 0 none but the gross area
    int32_t closeSearch;            // 1: the halving after the growth ends within 0.1 %
                                    // of the least passing areas, not within one step of 1.1
};

void Init_Riss_Data(CrackCheckRecord* record);
CrackWidthRecord* Init_Rissbreite_Data(CrackWidthRecord* record);
FatigueCheckRecord* Init_Ermuedung_Data(FatigueCheckRecord* record);
StressCheckRecord* Init_Spannung_Data(StressCheckRecord* record);
WaterTightnessRecord* Init_Dichtigkeit_Data(WaterTightnessRecord* record);

// ---- Further records of the check library that the calculation run does
// not use; each clearing routine zeroes every field and returns the record.
struct CheckSpareRecord1 {
    int32_t ints[3];
    double values[11];
    int32_t flag;
    double more[26];
};
struct CheckSpareRecord2 {
    int32_t kind;
    double values[18];
    int32_t ints[7];
    double more[17];
    int32_t flags[5];
    double rest[18];
};
struct CheckSpareRecord3 {
    int32_t ints[4];
    double values[12];
    double block[8];                // left untouched by the clearing
    double more[35];
    int32_t last;
};
struct CheckSpareRecord4 {
    int32_t ints[4];
    double values[13];
    int32_t flag;
    double more[28];
    int32_t last[2];
};
struct CheckSpareRecord5 {
    double values[2];
    int32_t flag;
    double more[5];
};
CheckSpareRecord1* Init_Check_Spare_1(CheckSpareRecord1* record);
CheckSpareRecord2* Init_Check_Spare_2(CheckSpareRecord2* record);
CheckSpareRecord3* Init_Check_Spare_3(CheckSpareRecord3* record);
CheckSpareRecord4* Init_Check_Spare_4(CheckSpareRecord4* record);
CheckSpareRecord5* Init_Check_Spare_5(CheckSpareRecord5* record);

// ---- Row conventions of the check drivers
// One design row of a check, placed in its combination, direction and slots.
struct CheckRow {
    int combination;                // row / rowsPerCombination
    int direction;                  // 0 direction 1, 1 direction 2
    int slotBottom;                 // 0 or ndir
    int slotTop;                    // 1 or ndir + 1
    bool firstOfDirection;          // row 0, or row rowsPerCombination / ndir
    double N;                       // kN/m
    double M;                       // kNm/m
    double V;                       // kN/m
    double angle1;
    double angle2;
    double axisTop;                 // cm
    double axisBottom;
};
// The rows a driver works on by the check's enable field: 2 the check's own
// vector, 1 the design loads of the point; null for any other value, a null
// record or a vector without rows.
const CheckLoadVector* Select_Check_Rows(const DesignPointRecord* record, const CheckLoadVector* own,
                                         int enable);
// Row index of the vector with its combination, direction, slots, forces and
// axis distances: 1, or 0 (row cleared) for an index outside the vector, a
// row count below 1 or layer count below 2, or a null argument. Directions exist for
// the plane elements (calculation modes 5 to 7) with at least two directions.
int Get_Check_Row(const DesignPointRecord* record, const CheckLoadVector* rows, int index,
                  int rowsPerCombination, int layerCount, CheckRow* row);
// Result of a driver from its slots: 1 when slot 0 ends below -0.1, else 0.
int Check_Slots_Result(const double* slots);

// Section context of a check: allocated under the check's source unit and
// label, then set up from the section's dimensions with the concrete counted
// whole (the model's subtraction switch is off for the set-up and back after
// it). Answers 1 when the set-up succeeded; *ctx is null when nothing could
// be allocated, otherwise the caller frees it under the same unit and label.
int New_Check_Section_Context(const char* unit, const char* label, int type, double height, double width,
                              double flangeThickness, double flangeWidth, double flange2Thickness,
                              double flange2Width, double axisTop, double axisBottom, MaterialModel* model,
                              SectionContext** ctx);
