// The fire block of the design-point record as named fields: 22 switches and
// 14 values of the fire design of a beam section, in this order. The fire
// phase of the section design engine reads them (and writes the two face
// temperatures back); the slots marked spare are not used by it.
//
//  switch  field               meaning
//   0      resultMode          0 to 3: how the representative values are formed;
//                              negative: no temperature field, the given
//                              temperatures below are used
//   1      exposedSides        bits 1 and 2 the side faces, 4 the top face,
//                              8 the bottom face (0: none)
//   2      duration            fire duration, whole minutes
//   3      depthPoints         evaluation points across the zone (at least 3)
//   4      memberKind          0 damaged zone by the linear rule, else 4/3 power
//   5      aggregate           0 siliceous, 1 calcareous, 2 lightweight
//   6      steelKind           0 hot-rolled, otherwise cold-worked
//   7      conductivityLimit   nonzero: upper limit of the conductivity
//   8      steelLawSwitch      0 tension curve, 1 compression curve of the
//                              steel, 2 reduced section with a stress block
//   9      gridRefinement      grid factor 2 (r + 1)
//  10      lawSetSwitch        nonzero: second tabulated concrete set
//  11      zoneSwitch          1: no reduced zone and no thermal strains
//  12      temperatureMode     sign selects the representative temperature
//  13      fireCurve           0 standard, 1 external, 2 hydrocarbon, 3 tunnel
//  14..17  barsTop, barsBottom, barsLeft, barsRight
//                              bars on the four faces (top and bottom 0:
//                              ten evaluation points each)
//  18      updateModel         carried: the fire phase always works on its
//                              own copy of the material model
//  19..21  spare
//
//  value   field                   meaning
//   0      density                 kg/m³
//   1      convection              W/m²K (below 0.1: the fire curve's default)
//   2      emissivity
//   3      moisture                per cent by weight
//   4      concreteTemperature     given concrete temperature (°C; 0: the
//                                  representative one)
//   5      steelTemperatureTop     given temperatures of the top and bottom
//   6      steelTemperatureBottom  steel (°C; negative result mode)
//   7      faceTemperatureTop      written: mean temperature along the top and
//   8      faceTemperatureBottom   bottom reinforcement (ring: the largest)
//   9      evaluationDepth         cm, carried
//  10      criticalTemperature     °C, isotherm of result mode 1
//  11..13  spare
#pragma once

#include <cstdint>

struct FireSettings {
    int32_t resultMode;
    int32_t exposedSides;
    int32_t duration;
    int32_t depthPoints;
    int32_t memberKind;
    int32_t aggregate;
    int32_t steelKind;
    int32_t conductivityLimit;
    int32_t steelLawSwitch;
    int32_t gridRefinement;
    int32_t lawSetSwitch;
    int32_t zoneSwitch;
    int32_t temperatureMode;
    int32_t fireCurve;
    int32_t barsTop;
    int32_t barsBottom;
    int32_t barsLeft;
    int32_t barsRight;
    int32_t updateModel;
    int32_t spare[3];
};
static_assert(sizeof(FireSettings) == 22 * sizeof(int32_t), "22 fire switches");

struct FireValues {
    double density;
    double convection;
    double emissivity;
    double moisture;
    double concreteTemperature;
    double steelTemperatureTop;
    double steelTemperatureBottom;
    double faceTemperatureTop;
    double faceTemperatureBottom;
    double evaluationDepth;
    double criticalTemperature;
    double spare[3];
};
static_assert(sizeof(FireValues) == 14 * sizeof(double), "14 fire values");
