// Data of the bending design: the result record of a design, the single
// working area the layer designs share (a copy of the section, the layer set,
// the laws of equal layers, the work area of the two-layer design), the
// old-code safety factor by the steel strain, and the set-up of the layer set
// for a design mode.
#pragma once

#include <cstdint>

#include "material/stripctx.h"

const int DESIGN_LAYER_MAX = 64;

// Result of a bending design; -1.0 where a value cannot be determined.
struct BendingDesignRecord {
    double epsTop, epsBottom;   // strains at z = 0 and z = height
    double epsUpper, epsLower;  // at layerDepthUpper and layerDepthLower
    double zc;                  // depth of the concrete compression resultant
    double zs;                  // depth of the tensile reinforcement resultant
    double areaUpper, areaLower, areaTotal;
    double gamma;               // safety factor reached
    double ringShare;           // inner-ring share of a two-ring layout
    int32_t barCount;           // fixed bars reported with the design
    double barArea[BAR_MAX];
    double barDepth[BAR_MAX];
    uint32_t flags;             // bit 0 minimum reinforcement governs, bit 1 compared with two layers
};

// Work area of the primary two-layer design: one bar per layer (depth, the
// largest area, fy and the modulus per per mille of its tension branch) and
// the strains in per mille of the call that built it.
struct DesignBarSet {
    double depth;
    double maxArea;
    double area;
    double fy;
    double modulus;
};

struct PrimaryDesignWork {
    double epsCu, epsSu, epsLim;  // per mille
    DesignBarSet upper, lower;
};

struct DesignContext {
    SectionContext section;               // working copy of the caller's section
    int32_t layerCount;                   // the layer set
    double layerDepth[DESIGN_LAYER_MAX];
    SteelLaw layerLaw[DESIGN_LAYER_MAX];
    double layerArea[DESIGN_LAYER_MAX];
    double ringShare;
    BendingDesignRecord second;           // the design without fixed bars
    SteelLaw equalLaws[DESIGN_LAYER_MAX]; // laws of symmetric / equal layers, copies of commonLayerLaw
    PrimaryDesignWork primary;            // valid while section.tail == 2
    double minTrial[DESIGN_LAYER_MAX];    // trial areas and weights of the minimum reinforcement
    double minWeight[DESIGN_LAYER_MAX];
};

// Old-code safety factor by the strain of the tension steel: 1.75 from
// 3 per mille on, 2.1 below 0, linear in between.
double Sicherheit_Aus_Dehnung(double eps);

// The layer set of a design mode (the set-up step of the bending design):
// mode 0 (and >= 4) the two layers with the upper and lower law, the fixed
// bars kept; mode 1 the two layers with the common law, bars dropped; modes
// 2 and 3 the ring layout (32 layers, or an inner ring of designValue x 32
// and the outer ring), built into ctx once (ringDepth1 >= ringDepth2, d1 and
// d2 the extreme ring depths, bit 4 of tail), bars dropped.  The section is
// copied into the design context; the ring share goes to the record (may be
// null).  Answers the layer count.
int Set_Bemessung_Context(SectionContext* ctx, int mode, BendingDesignRecord* record);
