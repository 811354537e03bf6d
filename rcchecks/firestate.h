// Module state of the fire design, in one place: the brand switch of the
// strain integrals, the geometry of the temperature-field wait box, the heat
// record of the fire design step and the cache of computed temperature
// fields, the results of the engine's fire phase and the document stream of
// its stress-strain plots.  Reset_Fire_State frees the fields and buffers
// they hold and restores the start state (tests call it in SetUp); the
// stream belongs to whoever opened it and is only forgotten there.
#pragma once

#include <cstdint>
#include <cstdio>

#include "rcchecks/firerec.h"
#include "rcchecks/profilecache.h"

// Steel groups of a fire section: 2, or the 32 or 64 bars of a ring.
const int FIRE_STEEL_GROUPS = 64;

// What the fire phase of the design engine derived for the last section:
// the fire record with its field and point buffers (owned), the concrete and
// steel values at temperature, the thermal strains and the envelope of the
// fire reinforcement of the two steel groups (cm², -1.0 not determinable,
// -2.0 section narrower than the range of the zone and isotherm methods,
// -4.0 load factor below 0.995, -10.0 user abort).
struct FirePhaseResult {
    FireRecord fire;
    double concreteTemperature;     // °C, taken for the concrete values
    double kc, kct;                 // strength and tensile factors
    double epsC1, epsCu1;           // per mille
    double concreteStrength;        // MN/m², as the fire law carries it
    double stressBlockLambda;       // steel-law switch 2: height factor
    double stressBlockEta;          // and strength factor of the stress block
    double thermalEps0;             // thermal strain plane of the field: per mille,
    double thermalKappa;            // 1/m (absolute strain per metre)
    double thermalDirection;        // radians, section frame
    double meanThermalStrain;       // per mille
    int32_t steelCount;             // steel groups of the section
    double steelTemperature[FIRE_STEEL_GROUPS];
    double steelStrength[FIRE_STEEL_GROUPS];     // f_y times the strength factor, MN/m²
    double steelProportional[FIRE_STEEL_GROUPS]; // f_y times the proportional-limit factor
    double steelModulus[FIRE_STEEL_GROUPS];      // E_s times its factor, MN/m²
    double steelThermalStrain[FIRE_STEEL_GROUPS];  // per mille (0 without thermal strains)
    int32_t pointCount;             // evaluation points along the reinforcement
    TemperaturPunkt* points;        // owned
    double envelope[2];
};

// The fire design step as the fire phase calls it (a test may put its own in).
using CalcBrandFn = int32_t (*)(FireRecord* record);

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
    // Fire phase of the design engine.
    FirePhaseResult phase;
    CalcBrandFn calcBrand;  // null: Calc_Brand
    // Document of the stress-strain plots of the fire laws: when set, the
    // fire phase writes the concrete and the hottest steel line into it,
    // closes it and clears it.  The calculation run never opens it.
    FILE* Dehnungslinie_Plot_Stream;
};

FireModuleState& Fire_State();
void Reset_Fire_State();
