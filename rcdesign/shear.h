// Shear design of one section: the record that the caller fills with the
// section, the design forces, the options and the material model, and reads
// the results back from; the status bits of the design; the entry that
// resets the results, turns a T-section given wide-first, validates the
// input and dispatches to the design of the norm.
//
// Units of the record: section lengths in cm, forces in kN, moments in kNm,
// stresses in MN/m², areas in cm² (cm²/m for distributed reinforcement),
// angles in degrees. The design itself works in N and mm.
#pragma once

#include <cstdint>

struct MaterialModel;

struct QuerkraftData {
    // ---- Section and forces
    int32_t sectionType;        // 0 rectangle or plate strip, 1 T, 2 two flanges, 3 ring, 4 variable web
    double width;               // web width b
    double width2;              // flange width (1, 2); second bounding width (4)
    double width3;              // width of the second flange (2)
    double height;              // h
    double flange1;             // first flange thickness; outer radius of a ring
    double flange2;             // second flange thickness; inner radius of a ring
    double xd;                  // x/d
    double zd;                  // z/d (0.9 when below 0.001)
    double depth;               // d
    double sizes[2];            // checked to be at least 0.001
    double topDepth;            // mirrored when a T-section is turned
    double d1;                  // distance of the first (top) reinforcement layer from its face
    double d2;                  // of the second (bottom) layer; a ring uses d2 alone
    double wall[4];             // wall sizes of a type-4 box
    double cover;               // cover c of the longitudinal reinforcement: the lever arm 0.9 d is cut to
                                // d - c - min(c, 30 mm) (DIN 1045-1, German annex), and so is every other z
    double coverLimit;          // c for that cut where cover is 0 (the lever arm from the bending design)
    double flangeFactor[2];     // flange-connection factors; negative: 0.3 with an overhang, else 0
    double alpha;               // angle of the shear reinforcement (90)
    double steelStressLimit;    // 300, not read by the design
    double compressionArea;     // not read by the design
    double N;                   // kN, tension positive
    double M;                   // kNm
    double asl;                 // longitudinal tension reinforcement A_sl (cm²)
    double V;                   // V_Ed (kN)
    double V2;                  // rectangle: shear force of the other direction
    double Vstrut;              // checked against the strut capacity with |V_Ed|
    double T;                   // T_Ed (kNm)
    double flangeLength;        // m
    double flangeForceChange;   // change of the flange moment over that length (kNm)
    double providedShear;       // provided shear reinforcement (cm²/m)
    const MaterialModel* material;
    int32_t memberKind;         // 0 beam, 1 slab, 2 minimum only where reinforcement is needed
    int32_t steelType;          // type of the shear reinforcement
    int32_t minimumSwitch;
    int32_t principalSwitch;
    int32_t ratioOption;        // < 0 principal-compression check only; > 0 seek rho_l
    int32_t depthSwitch;        // the uncracked check uses d instead of h
    int32_t vminSwitch;         // 1
    int32_t jointSwitch;
    int32_t roughness;          // 2: 0 indented, 1 rough, 2 smooth, 3 very smooth
    int32_t jointOption;
    int32_t noDesign;
    int32_t fixedAngle;         // cot theta = 1.2
    double theta;               // chosen strut angle (0 = free)
    double jointTheta;          // 0 = the member's angle
    double jointShare;          // beta (1.0), clamped to 0..1
    double jointNormalForce;    // tension positive
    double jointWidth;          // 0 = web width
    double ringFactor;          // 1.0
    double compressionLimitFactor;  // 1.0

    // ---- Results (web, flange 1, flange 2)
    double asw[3];              // required shear reinforcement; -1.0 flange capacity exceeded
    double torsionStirrups[3];
    double torsionLongitudinal[3];
    double vrdc[3];             // V_Rd,c of the web (kN), flange capacities
    double rhoL[3];             // rho_l of the web (%), cot theta_f of the flanges
    double additionalForce;     // 0.5 V_Ed (cot theta - cot alpha) (kN)
    double vrdmax;              // V_Rd,max (kN)
    double thetaResult;         // degrees
    double leverArm;            // z (cm)
    double aswMin;
    double aswBeforeMinimum;
    double designForce[3];      // kN
    double trdmax;              // T_Rd,max (kNm)
    double interaction[3];
    double wallThickness;       // also an input when at least 0.001 (cm)
    double centreline;          // cm
    double fctd;                // MN/m²
    double torsionChecks[2];
    int32_t range[3];           // 1, 2, 3; 0 not determined
    double joint[6];            // v_Edi, v_Rdi,c, angle, a_si, v_Rdi,max, lever arm
    int32_t jointRange;
};

// Index into QuerkraftData::joint.
const int JOINT_VEDI = 0;
const int JOINT_VRDIC = 1;
const int JOINT_ANGLE = 2;
const int JOINT_ASI = 3;
const int JOINT_VRDIMAX = 4;
const int JOINT_LEVER_ARM = 5;

// ShearStatus bits.
const int32_t SHEAR_FAILED = 0x1;                   // set with 0x8, 0x20 and 0x40
const int32_t SHEAR_MINIMUM_GOVERNS = 0x2;
const int32_t SHEAR_STRUT_BY_TENSION = 0x4;
const int32_t SHEAR_STRUT_EXCEEDED = 0x8;
const int32_t SHEAR_NO_TORSION_REINFORCEMENT = 0x10;
const int32_t SHEAR_TORSION_UNDETERMINED = 0x20;
const int32_t SHEAR_INTERACTION_EXCEEDED = 0x40;
const int32_t SHEAR_FLANGE_EXCEEDED = 0x80;
const int32_t SHEAR_BY_LONGITUDINAL_RATIO = 0x100;
const int32_t SHEAR_STRUT_AT_CAPACITY = 0x200;
const int32_t SHEAR_WIDTH_RATIO = 0x400;
const int32_t SHEAR_NO_DESIGN = 0x800;
const int32_t SHEAR_JOINT_STRUT_LOW = 0x1000;
const int32_t SHEAR_UNCRACKED_ZONE = 0x2000;        // with 0x8000: compression zone used
const int32_t SHEAR_UNCRACKED_TORSION = 0x4000;     // with 0x20: no torsion design uncracked
const int32_t SHEAR_UNCRACKED = 0x8000;
const int32_t SHEAR_VMIN_GOVERNS = 0x10000;
const int32_t SHEAR_STRUT_ADAPTED = 0x20000;
const int32_t SHEAR_JOINT_LIMITED = 0x40000;
const int32_t SHEAR_JOINT_TENSION_IGNORED = 0x80000;
// Compound words of a refused design: 1, plus 8 with a shear force, plus 32
// with a torsional moment, plus 64 with both; 41 for a reinforcement type,
// lever arm or width the current-code design cannot use.
const int32_t SHEAR_REFUSED = 0x1;
const int32_t SHEAR_UNUSABLE = 41;

// Every field 0, then alpha 90, steel stress limit 300, v_min switch 1,
// roughness class 2, joint share, ring factor and compressive-limit factor
// 1.0. Null: nothing.
void Init_Querkraft_Data(QuerkraftData* q);
// Shear design; method 0 old DIN 1045, 1 the current codes (the code word of
// the material model). Answers the ShearStatus word.
int Calc_Querkraftbemessung(int method, QuerkraftData* q);
// The refusal word of the record's forces (1, 9, 33 or 105).
int Shear_Refusal_Word(const QuerkraftData* q);

// Normal force (kN per metre of width, either sign) up to which a row of a
// plane element counts as one without normal force in its shear design: the
// force that half a rounding step of the bending results (0.002 cm²/m)
// carries at the design strength of the first steel layer, so a force that
// cannot move any result of the bending design. Such a row takes the lever
// arm of a row without normal force (the job's rule), not the lever arms of a
// section in tension or in compression throughout, so z does not jump when n
// passes 0. At least 0.001 (without a steel layer).
double Shear_Negligible_Normal_Force(const MaterialModel* m);

// Which rule forms v_min of the resistance without shear reinforcement.
enum class VminRule {
    Din2001,        // DIN 1045-1 of 2001: kappa_1 0.0525 whatever d
    ByDepth,        // DIN 1045-1 of 2008, German annex: kappa_1 0.0525 to d 600 mm, 0.0375 from 800 mm
    Annex           // recommended values: the annex value (selector 1) or x / gamma_c,persistent
};
// v_min (MN/m²): kappa_1 / gamma_c k^1.5 f_ck^0.5, or for VminRule::Annex the
// value itself (selector 1) or coef / gammaCPersistent k^1.5 f_ck^0.5 (0.0525
// / 1.5 = 0.035 of (6.3N) in every design situation). d in mm.
double Shear_V_Min(VminRule rule, int selector, double coef, double gammaC, double gammaCPersistent, double d,
                   double k, double fck);
