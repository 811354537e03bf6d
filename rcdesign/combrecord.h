// Result record of one design row of a design point (one per transformed
// row of the design loads) and the meaning of every bit of its two status
// words. The section design engine writes it row by row; the driver reads it
// for the report lines and the numbered messages. Areas in cm²/m, strains in
// per mille (compression negative), lengths in cm, forces in kN/m.
#pragma once

#include <cstdint>

struct CombinationRecord {
    int32_t status;                 // COMB_* bits
    int32_t status2;                // COMB2_* bits
    int32_t mainLayer;              // 0 bottom, 1 top layer carries the tension; -1 not designed
    int32_t unused;
    double gamma;                   // own row factor, else the global factor reached (old DIN 1045)
    double strainMin;               // compressed face
    double steelStrainMax;          // steel on the tension side
    double steelStrainMin;
    double strainMax;
    double compressionSide;         // 90 top more compressed, 270 bottom, 0 no compression
    double area[2];                 // required: bottom, top layer of the row's direction; -1 not determinable
    double areaBeforeMinimum[2];
    double minimumArea[2];
    double xi;                      // x/d, 0 ... 99
    double zeta;                    // z/d
    double effectiveDepth;          // d (cm)
    double loadFactor;              // ultimate load factor of given reinforcement; -1, at most 1000
    double shearRhoL[3];            // rho_l of the web (%), cot theta_f of flange 1 and 2
    double shearVRdc;               // V_Rd,c of the web (kN/m)
    double flangeStrutCapacity[2];
    double shearArea[3];            // a_sw of web, flange 1, flange 2 (cm²/m)
    double shearTensileForce;
    double shearVRdmax;
    double webWidth;                // cm
    double strutAngle;              // theta (degrees)
    double shiftLength;             // a_l (cm)
    double shearLongitudinal[3];    // bottom, top, no main layer known (cm²/m)
    double leverArm;                // z of the shear design (cm)
    double compressionDepth;        // a: resultant of the concrete compression from the compressed face
    double jointResults[6];         // v_Edi, v_Rdi,c, joint strut angle, a_si, v_Rdi,max, joint lever arm
    double shearMinimumArea;        // a_sw,min
    double shearBeforeMinimum;
    double shearAuxiliary;          // V_Rd of the web's a_sw as member reinforcement
    int32_t jointRange;             // -1 not designed
    int32_t shearRange[3];          // web, flange 1, flange 2; -1 not designed
    double shearForce[3];           // web, flange 1, flange 2
    double torsionStirrups[3];
    double torsionLongitudinal[3];
    double torsionCapacity;
    double torsionResults[2];
    double torsionWall;
    double torsionCentreline;
    double fctd;
    double interaction[3];
    double furtherWords[8];         // left zero in this system
    double fireUtilisation;         // tabulated fire resistance; -1 not determinable
    double fireArea[2];             // fire situation, two steel groups; -1, -2, -4, -10
    double trailingWords[8];        // left zero in this system
};

// status bits
const uint32_t COMB_XD_AT_LIMIT = 0x1;              // x/d of the design equals the limit
const uint32_t COMB_COMPRESSION_MEMBER = 0x2;       // e/h below the compression-member limit
const uint32_t COMB_MINIMUM_GOVERNS = 0x4;          // also: cracking-moment row
const uint32_t COMB_ABOVE_MAX_RATIO = 0x8;
const uint32_t COMB_OWN_SAFETY_FACTOR = 0x10;       // old DIN 1045
const uint32_t COMB_OPPOSITE_LAYER_LARGER = 0x20;
const uint32_t COMB_NOT_DESIGNED = 0x40;
const uint32_t COMB_PLAIN_OPEN_BEYOND_CENTROID = 0x80;
const uint32_t COMB_LOAD_FACTOR_LOW = 0x200;        // ultimate load factor below 0.995
const uint32_t COMB_NO_UNSYMMETRIC_SOLUTION = 0x400;
const uint32_t COMB_SAFETY_ITERATION_LIMIT = 0x800; // old DIN 1045 factor did not converge
const uint32_t COMB_SHEAR_STRUT_EXCEEDED = 0x1000;  // shear status 0x8
const uint32_t COMB_SHEAR_TORSION_UNDETERMINED = 0x2000;   // shear status 0x20
const uint32_t COMB_SHEAR_MINIMUM_GOVERNS = 0x4000; // shear status 0x2
const uint32_t COMB_SHEAR_STRUT_BY_TENSION = 0x8000;       // shear status 0x4
const uint32_t COMB_SHEAR_STATUS_10 = 0x10000;      // shear status 0x10
const uint32_t COMB_SHEAR_TORSION_INTERACTION = 0x20000;   // shear status 0x40
const uint32_t COMB_NOT_SET_40000 = 0x40000;        // read by the report, never set by the engine
const uint32_t COMB_SOLVER_STATUS_ZERO = 0x80000;   // designMode 2, current families
const uint32_t COMB_CONCENTRIC_STRAIN = 0x100000;   // -0.002 replaced by -0.0022
const uint32_t COMB_RULE_MINIMUM_RAISED = 0x200000;
const uint32_t COMB_COMPRESSED_ZETA = 0x400000;
const uint32_t COMB_VRDC_LONGITUDINAL_RAISED = 0x800000;
const uint32_t COMB_BEAM_SHEAR_400 = 0x1000000;     // beam sections: shear status 0x400
const uint32_t COMB_SHEAR_SKIPPED = 0x2000000;
const uint32_t COMB_COMPRESSION_MEMBER_CLASS = 0x4000000;
const uint32_t COMB_SHEAR_LONGITUDINAL = 0x8000000;
const uint32_t COMB_NO_SHEAR_WITH_LONGITUDINAL = 0x10000000;   // shear status 0x100
const uint32_t COMB_TENSION_MEMBER = 0x20000000;    // N > 0.001 and e/h below 0.2
const uint32_t COMB_SHEAR_STATUS_800 = 0x80000000u; // shear status 0x800

// status bits of which the bending result is unusable (0x8, 0x40, 0x200, 0x800)
const uint32_t COMB_FAILURE_MASK = 0xa48;
// of those, the ones that also void the required reinforcement of the point
// (0x40, 0x100, 0x200, 0x800)
const uint32_t COMB_VOID_MASK = 0xb40;

// status2 bits
const uint32_t COMB2_JOINT_STRUT_LOW = 0x4;         // shear status 0x1000
const uint32_t COMB2_UNCRACKED_2000 = 0x8;          // shear status 0x2000
const uint32_t COMB2_SHEAR_STATUS_4000 = 0x10;      // shear status 0x4000
const uint32_t COMB2_UNCRACKED_8000 = 0x20;         // shear status 0x8000
const uint32_t COMB2_VMIN_GOVERNS = 0x40;           // shear status 0x10000
const uint32_t COMB2_STRUT_AT_CAPACITY = 0x80;      // shear status 0x200
const uint32_t COMB2_STRUT_ADAPTED = 0x100;         // shear status 0x20000
const uint32_t COMB2_JOINT_LIMITED = 0x200;         // shear status 0x40000
const uint32_t COMB2_COMPRESSED_ZETA_SHEAR = 0x400; // passed the shear step with COMB_COMPRESSED_ZETA
const uint32_t COMB2_COMPRESSION_RANGE = 0x800;     // e/h below ten times the member limit
const uint32_t COMB2_JOINT_TENSION_IGNORED = 0x1000;    // shear status 0x80000
const uint32_t COMB2_MIN_ECCENTRICITY = 0x2000;
