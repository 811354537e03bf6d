// Module state of the fire design, in one place: the brand switch of the
// strain integrals, the geometry of the temperature-field wait box, the heat
// record of the fire design step and the cache of computed temperature
// fields.  Reset_Fire_State frees the fields they hold and restores the start
// state (tests call it in SetUp).
#pragma once

#include <cstdint>

#include "rcchecks/firerec.h"
#include "rcchecks/profilecache.h"

struct FireModuleState {
    int32_t brandSchalter;  // 1: damaged-zone cells leave the strain integrals
    // Wait box: progress rectangle and text anchor, screen pixels.
    int progressX1, progressY1, progressX2, progressY2;
    int anchorX, anchorY;
    bool waitBoxOpen;
    // Time steps completed by the last temperature-field calculation (for
    // the benchmark's cost per cell and step).
    int64_t heatSteps;
    // Input of the heat calculation of the fire design step; reused by every
    // call, its cells move to the fire record after each calculation.
    HeatRecord brandHeat;
    TemperatureProfileCache profileCache;
};

FireModuleState& Fire_State();
void Reset_Fire_State();
