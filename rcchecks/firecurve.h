// Fire curves and thermal properties of concrete after EN 1991-1-2 3.2 and
// EN 1992-1-2 3.3, with a second set of laws polynomial in θ/120 for the
// variant (variant > 0).  Temperatures in °C, time in minutes, moisture in per
// cent by weight, specific heat in J/kgK, conductivity in W/mK.
// Fire curve codes: 0 standard, 1 external, 2 hydrocarbon, 3 tunnel; any other
// code is the standard curve.  Aggregate: 0 siliceous, 1 calcareous,
// 2 lightweight.
#pragma once

#include <cstdint>

enum : int32_t { FIRE_STANDARD = 0, FIRE_EXTERNAL = 1, FIRE_HYDROCARBON = 2, FIRE_TUNNEL = 3 };
enum : int32_t { AGGREGATE_SILICEOUS = 0, AGGREGATE_CALCAREOUS = 1, AGGREGATE_LIGHTWEIGHT = 2 };

// Gas temperature of the curve at time t for the initial temperature t0.
double Get_Fire_Gas_Temperature(int32_t curve, double t0, double t);
// Specific heat at the temperature (capped at 1200 °C) for the moisture.
double Get_Concrete_Specific_Heat(int32_t aggregate, int32_t variant, double temperature, double moisture);
// Mean conductivity at two temperatures (the value at theta1 alone when they
// are equal).  mode 1: upper limit when limitFlag is nonzero, else lower;
// any other mode: lower + factor * (upper - lower).
double Get_Concrete_Conductivity(int32_t aggregate, int32_t limitFlag, int32_t variant, double theta1,
                                 double theta2, int32_t mode, double factor);
// The coefficient itself from 0.1 on, else 50 for the hydrocarbon curve and
// 25 for the others.
double Get_Convection_Coefficient(double coefficient, int32_t curve);
