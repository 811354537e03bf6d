// Module state of the fire design, in one place: the brand switch of the
// strain integrals and the geometry of the temperature-field wait box.
// Reset_Fire_State restores the start state (tests call it in SetUp).
#pragma once

#include <cstdint>

struct FireModuleState {
    int32_t brandSchalter;  // 1: damaged-zone cells leave the strain integrals
    // Wait box: progress rectangle and text anchor, screen pixels.
    int progressX1, progressY1, progressX2, progressY2;
    int anchorX, anchorY;
    bool waitBoxOpen;
    // Time steps completed by the last temperature-field calculation (for
    // the benchmark's cost per cell and step).
    int64_t heatSteps;
};

FireModuleState& Fire_State();
void Reset_Fire_State();
