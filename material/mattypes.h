// Material model of a reinforced-concrete check: norm switches, design
// situation and partial factors, the concrete and reinforcement layers and a
// private copy of the EC2 block of the national annex, plus the constant class
// and type tables behind the class numbers.  Units inside the model: MN/m²,
// strains in per mille (compression negative), densities in kg/m³.
#pragma once

#include <cstdint>

struct NAD_EC2;

struct ConcreteLayer {
    int32_t classNo;        // 0..4 old, 5..19 current, 20..29 Austrian, 30 user
    int32_t lightweight;
    double fck;
    double alphaInput;
    double epsC2;
    double epsCu2;
    double n;
    double ecm;
    double density;
    double fctm;
    double fcm;
    double preStrain;
    double preCurvature;
    double preAngle;
    double creepCoeff;
    double shrinkStrain;
    int32_t creepOn;
    int32_t shrinkOn;
    int32_t cementClass;
    double relHumidity;
    double dryingArea;
    double dryingPerimeter;
    double notionalSize;
    double loadAge;
    double creepFactor;
    char name[24];
    double fcd;
    double eta1;
    double fctk005;
    double epsCtu;
    double epsCt;
    double alphaCC;
    int32_t lawType;
};

struct SteelLayer {
    int32_t typeNo;         // 0..2 old, 3..12 current, 13 and above user
    double fy2;
    double fyk;
    double ftk;
    double auxStress;
    double epsUk;
    double epsLim;
    double es;
    double steelPreStrain;
    char name[24];
    double fyd;
    double ftd;
};

struct MaterialModel {
    int32_t code;
    int32_t bridgeCode;
    int32_t austrianCode;
    int32_t ec2Code;
    int32_t ec2BridgeCode;
    int32_t situation;
    int32_t optionWord;
    int32_t subtractConcrete;
    double gammaC;
    double gammaS;
    int32_t concreteLawChoice;
    double modularRatio;
    int32_t concreteCount;
    int32_t steelCount;
    ConcreteLayer* concrete;
    SteelLayer* steel;
    NAD_EC2* ec2Block;
    int32_t nonlinearLaw;
    double xiLim;
    int32_t alphaFromAnnex;     // 1 = the fatigue check takes the design's alpha (given, else the norm's)
    // Bookkeeping of the nonlinear set-up (behind the published fields): the
    // factors the set-up was given and the factor G it left in gammaC and
    // gammaS, so that a repeated set-up starts again from the given factors.
    int32_t nlApplied;
    double nlGivenGammaC;
    double nlGivenGammaS;
    double nlG;
};

// Constant tables of the class and type numbers.  Per-class columns hold the
// classes 5..29 (index = class - 5).
const int CLASS_COLUMN_COUNT = 25;
const int OLD_CLASS_COUNT = 5;
const int LIGHT_CLASS_COUNT = 13;
const int STEEL_TYPE_COUNT = 13;
const int USER_CONCRETE_CLASS = 30;
const int USER_STEEL_TYPE = 13;

struct ConcreteClassTables {
    char concreteName[30][12];      // classes 0..29, with the leading blank
    double fck[CLASS_COLUMN_COUNT];
    double cube[CLASS_COLUMN_COUNT];
    double fctm[CLASS_COLUMN_COUNT];
    double ecm[CLASS_COLUMN_COUNT];
    double epsC1[CLASS_COLUMN_COUNT];
    double epsC1u[CLASS_COLUMN_COUNT];
    double epsC2[CLASS_COLUMN_COUNT];
    double epsC2u[CLASS_COLUMN_COUNT];
    double epsC3[CLASS_COLUMN_COUNT];
    double n[CLASS_COLUMN_COUNT];
    double oldNominal[OLD_CLASS_COUNT];     // beta_WN
    double oldFck[OLD_CLASS_COUNT];         // equivalent fck
    double oldBetaR[OLD_CLASS_COUNT];
    double oldE[OLD_CLASS_COUNT];
    char lightName[LIGHT_CLASS_COUNT][10];
    double lightCube[LIGHT_CLASS_COUNT];
    double austrianShear[10];               // classes 20..29
    char steelName[STEEL_TYPE_COUNT][16];
    double steelFyk[STEEL_TYPE_COUNT];
    double steelRatio[STEEL_TYPE_COUNT];    // ftk/fyk (1.0 for the old types)
    double steelEpsUk[STEEL_TYPE_COUNT];
    double steelEs[STEEL_TYPE_COUNT];
    int32_t steelHighDuctility[STEEL_TYPE_COUNT];
    int32_t bounds[12];
};

extern const ConcreteClassTables Concrete_Class_Tables;
