// The one module state of the material subsystem: the rule selector of creep
// and shrinkage, the single save area of the factor push and the working area
// of the bending design.
#pragma once

#include <cstdint>

#include "material/designctx.h"

struct SteelSave {
    int32_t typeNo;
    double fyk, fy2, ftk, epsLim, epsUk, es, auxStress;
};

struct MaterialState {
    int32_t creepCode;          // norm code of the creep rules; 1 at start
    int32_t pushOpen;
    int32_t concreteClass, concreteLawType;
    double fck, alphaCC, epsC2, epsCu2, n, ecm, density, fctm, fcm;
    double gammaC, gammaS;
    int32_t steelCapacity;      // entries of steel
    int32_t steelSaved;         // entries filled by the open push
    SteelSave* steel;
    double circleEnlargement;   // radius enlargement of the last circle strips
    DesignContext design;       // working area of the bending design
};

MaterialState& Material_State();
// Back to the start of a run; releases the save area.
void Reset_Material_State();
