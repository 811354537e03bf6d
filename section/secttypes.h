// Records of the general cross-section engine: the common object header and
// its five kinds, nodes, edges, stress-strain laws with their built segments,
// parts, the section itself with its placement, strain envelope, settings and
// hull buffer, and the strain-plane records that every operation of the
// engine exchanges.  Strains are in per mille, stresses in the unit of the law
// values, lengths in the unit of the node coordinates.
#pragma once

#include <cstdint>

#include "base/ptrarr.h"

// Largest single-precision value: the engine's "unbounded" strain limit.
constexpr double SECTION_LARGE = 3.4028234663852886e38;

// Flags of a section.
enum : uint32_t {
    QS_PLACED = 0x1,            // placed coordinates valid
    QS_ENVELOPE = 0x2,          // strain envelope valid
    QS_LAWS = 0x4,              // laws built
    QS_HULL = 0x800,            // convex hull valid
    QS_KEEP = 0x1000,           // Free_Querschnitt does nothing
    QS_LAW_PRESTRAIN = 0x2000,  // some built law carries a pre-strain
    QS_WITH_LAW_PRESTRAIN = 0x4000,  // laws' pre-strains enter extremes, hull, utilisation
    QS_HULL_MODE = 0x8000,      // ultimate planes of the domain parameter from the hull
    QS_PART_CHECKED = 0x10000,  // part pre-strain check done
    QS_PART_PRESTRAIN = 0x20000,     // some part has an active pre-strain plane
};

// Flags of the section settings.
enum : int32_t {
    QS_SET_RESIDUAL = 0x1,        // residual slope beyond the strain limits (factor > 0)
    QS_SET_NO_RESIDUAL_1 = 0x2,   // ... but not for class-1 laws
    QS_SET_NO_RESIDUAL_2 = 0x4,   // ... but not for class-2 laws
    QS_SET_NO_PRESTRAIN = 0x1000, // laws' own pre-strain planes cleared on building
    QS_SET_FOURTH = 0x2000,       // fourth strain variable of the part pre-strains on
};

// Engine option bit and flag of an active part pre-strain plane.
constexpr int32_t QS_OPT_PART_PRESTRAIN = 0x10000;

// Part kinds.
enum : int32_t { QS_POINTS = 0, QS_AREA = 1, QS_CIRCLE = 2, QS_LINES = 3 };

struct SectionObjectKind {
    const char* name;
    const char* letter;
    int32_t code;
};

extern const SectionObjectKind SECTION_KIND_LAW;      // "Spannungsdehnungslinie", "M", 0
extern const SectionObjectKind SECTION_KIND_NODE;     // "Querschnittsknoten", "N", 1
extern const SectionObjectKind SECTION_KIND_EDGE;     // "Querschnittskante", "E", 2
extern const SectionObjectKind SECTION_KIND_PART;     // "Querschnittsgruppe", "G", 3
extern const SectionObjectKind SECTION_KIND_SECTION;  // "Querschnitt", "Q", 4

struct SectionObjectHeader {
    const SectionObjectKind* kind;
    int32_t id;          // user-visible number
    int32_t number;      // internal number, unique in one section (0 = not yet numbered)
    int32_t references;  // how many objects of the section point to this one
};

// Polar strain plane: strain = eps0 + kappa (y cos angle + z sin angle),
// minus fourth times the pre-strain distribution of marked parts.
// The cartesian form uses the same record as {eps0, ky, kz, fourth}.
struct StrainPlane {
    double angle;
    double eps0;
    double kappa;
    double fourth;
};

struct StrainPlaneCart {
    double eps0;
    double ky;
    double kz;
    double fourth;
};

struct Querschnittsknoten {
    SectionObjectHeader hdr;
    double y, z;    // own frame
    double yp, zp;  // placed frame
};

struct Querschnittskante {
    SectionObjectHeader hdr;
    int32_t type;  // 1 when the rise is not zero
    Querschnittsknoten* start;
    Querschnittsknoten* end;
    double stich;  // rise over the chord; integration uses the chord
};

// One piece of a built law: stress = offset + amplitude f(shape, x, parameter)
// with x = (strain - x0) scale, covering the strains above the previous
// segment's upper bound up to its own.
struct LawSegment {
    double x0;
    double upper;
    double stress_jump;
    double slope_jump;
    double offset;
    double amplitude;
    double scale;
    double parameter;
    int32_t shape;  // -1 no stress, 0 constant, 1..6 shape functions
};

constexpr int LAW_VALUES = 14;
constexpr int LAW_MAX_SEGMENTS = 10;

// Indices of the 14 law values.
enum : int {
    LV_BETA_D = 0, LV_BETA_Z, LV_EPS_D, LV_EPS_Z, LV_EPS_U, LV_EPS_V, LV_EXPONENT, LV_STEIGUNG,
    LV_PRE_KAPPA, LV_PRE_ANGLE, LV_RESIDUAL, LV_SOFTENING, LV_RESERVED1, LV_RESERVED2
};

constexpr uint32_t LAW_TYPE_MASK = 0x3fff;  // material type: 1 concrete, 2 steel
constexpr uint32_t LAW_EXTERN = 0x8000;     // built-in material referenced by name

struct Spannungsdehnungslinie {
    SectionObjectHeader hdr;
    uint32_t type;  // bits 0-13 material type, 0x8000 extern, bits 24-31 law family
    char* name;
    double values[LAW_VALUES];
    Spannungsdehnungslinie* superposed;  // one reference held
    double weight;
    int32_t superposed_number;
    StrainPlane working;    // plane of the part being integrated
    StrainPlane prestrain;  // from the law values
    int32_t segment_count;
    LawSegment segments[LAW_MAX_SEGMENTS];
    // Type word and values of the last build: a section notices laws whose
    // values were changed behind its back.
    uint32_t built_type;
    double built_values[LAW_VALUES];
};

struct PartScaling {
    int32_t mode;   // non-zero: stresses scaled by the steel factor
    double factor;  // multiplies every contribution of the part
};

// Pre-strain plane of a part, cartesian in the section's own frame.
struct PartPrestrain {
    double eps0, ky, kz;
    int32_t flags;  // 0x10000 active
};

struct PointItem {
    Querschnittsknoten* node;
    double area;
};

struct LineItem {
    Querschnittskante* edge;
    double thickness;
};

struct Querschnittsgruppe {
    SectionObjectHeader hdr;
    int32_t kind;  // QS_POINTS, QS_AREA, QS_CIRCLE, QS_LINES
    Spannungsdehnungslinie* law;
    PtrArr* items;                // kinds 0 (PointItem*), 1 (Querschnittskante*), 3 (LineItem*)
    Querschnittsknoten* centre;   // kind 2
    double radius;                // kind 2
    PartScaling scaling;
    PartPrestrain prestrain;
};

struct SectionPlacement {
    double y0, z0, angle;
};

struct SectionEnvelope {
    double e_cu;    // least lower limit of the class-1 laws
    double e_c2;    // largest epsD of the class-1 laws
    double e_smin;  // least lower limit of the class-2 laws
    double e_su;    // largest upper limit of the class-2 laws
    double reserved[5];
};

struct SectionSettings {
    int32_t flags;
    int32_t reserved;
    double factor;
};

// Point of the convex hull of the limit strains.
struct HullPoint {
    double y;      // placed coordinate
    double limit;  // limit strain at that point
    Querschnittsknoten* node;
    Querschnittsgruppe* part;
};

struct HullBuffer {
    double angle;  // placement angle the hull was built for
    HullPoint* lower;
    HullPoint* upper;
    double* lower_slopes;
    double* upper_slopes;
    double start_slope, diag_slope, end_slope;
    int32_t capacity;
    int32_t n_lower, n_upper;
    int32_t top_lower;   // index of the highest lower-limit point
    int32_t diag_lower;  // diagonal index in the lower-limit hull
    int32_t diag_upper;  // diagonal index in the upper-limit hull
    int32_t top_upper;   // index of the highest upper-limit point
};

struct Querschnitt {
    SectionObjectHeader hdr;
    int32_t highest;  // highest internal number given out
    PtrArr* nodes;
    PtrArr* edges;
    PtrArr* laws;
    PtrArr* parts;
    SectionPlacement placement;
    SectionPlacement placed;  // placement of the current placed coordinates
    SectionEnvelope envelope;
    SectionSettings settings;
    uint32_t flags;
    int32_t user_length;
    HullBuffer* hull;
    // user_length bytes of user data follow the record
};

// Strain extremes of a section under a plane: least and largest strain of
// the compression-limited (1) and two-sided (2) parts and where they occur.
struct StrainExtremes {
    double angle;
    double min1, max1, min2, max2;
    double y_min1, y_max1, y_min2, y_max2;
};

// Utilisation of a strain plane: 1 means it just reaches a limit.
struct SectionUtilisation {
    double most_negative;
    double largest_positive;
    double utilisation;
};

// Ultimate strain plane asked for by direction and strain-domain parameter
// (0 uniform compression ... 33 uniform tension).
struct DomainInput {
    double angle;
    double t;
};

// Plane of a given angle through two extreme strains.
struct ExtremeStrainInput {
    double angle;
    double e1;  // strain at the chosen least point
    double e2;  // strain at the chosen largest point
};

// Resultants N, My, Mz, R4, then the tangent column by column (by eps0, ky,
// kz, fourth), each column in the order N, My, Mz, R4.
struct SectionResultants {
    double v[20];
};

// Tension/compression modifiers of the law evaluation (engine-wide).
struct LawModifiers {
    double threshold;
    double c_strain, c_stress, c_slope;
    double t_strain, t_stress, t_slope;
    int32_t flags;  // 0x1 compression modifiers on, 0x2 tension modifiers on
    int32_t reserved;
};
