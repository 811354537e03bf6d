// Fire curves and thermal properties of concrete.  The tunnel curve rises to
// 1200 K above ambient in 5 minutes, holds to 30 minutes and cools linearly
// back to ambient at 140 minutes, where it stays: cooling on below ambient
// would drive the section's radiation term through absolute zero.
#include "rcchecks/firecurve.h"

#include <algorithm>
#include <cmath>

namespace {

// The cap also keeps the variant polynomials on one side of their turning point: all of them turn
// at h = 10, which is exactly 1200 °C.
const double kTemperatureCap = 1200.0;

// Smooth specific heat of the variant laws at 200 °C: 900 + 80 h - 4 h², h = 200/120.
const double kVariantHeatAt200 = 1022.2222222222222;

// Lightweight concrete ignores every selector. The variant laws ignore limitFlag, mode and factor,
// which matter just for the pair of limit curves at the end.
double conductivity_at(int32_t aggregate, int32_t limitFlag, int32_t variant, double theta, int32_t mode,
                       double factor)
{
    double t = std::min(theta, kTemperatureCap);
    if (aggregate == AGGREGATE_LIGHTWEIGHT) return t <= 800.0 ? 1.0 - t / 1600.0 : 0.5;
    if (variant > 0) {
        double h = t / 120.0;
        if (aggregate == AGGREGATE_SILICEOUS) return 2.0 - 0.24 * h + 0.012 * h * h;
        if (aggregate == AGGREGATE_CALCAREOUS) return 1.6 - 0.16 * h + 0.008 * h * h;
        return 0.0;
    }
    double h = t / 100.0;
    double lower = 1.36 - 0.136 * h + 0.0057 * h * h;
    double upper = 2.0 - 0.2451 * h + 0.0107 * h * h;
    if (mode == 1) return limitFlag != 0 ? upper : lower;
    // The factor is not clamped: 0 gives the lower limit, 1 the upper. At 20 °C the limits are
    // 1.333 and 1.951, so 0.5 gives 1.642.
    return lower + factor * (upper - lower);
}

}  // namespace

double Get_Fire_Gas_Temperature(int32_t curve, double t0, double t)
{
    switch (curve) {
    case FIRE_EXTERNAL:
        // The weights 0.687 and 0.313 add up to 1, so the curve starts at t0 for t = 0 and levels
        // off at t0 + 660.
        return t0 + 660.0 * (1.0 - 0.687 * std::exp(-0.32 * t) - 0.313 * std::exp(-3.8 * t));
    case FIRE_HYDROCARBON:
        return t0 + 1080.0 * (1.0 - 0.325 * std::exp(-0.167 * t) - 0.675 * std::exp(-2.5 * t));
    case FIRE_TUNNEL:
        if (t < 5.0) return t0 + 240.0 * t;
        if (t < 30.0) return t0 + 1200.0;
        if (t < 140.0) return t0 + (140.0 - t) * 10.909090909090908;
        return t0;
    default:
        return t0 + 345.0 * std::log10(8.0 * t + 1.0);
    }
}

double Get_Concrete_Specific_Heat(int32_t aggregate, int32_t variant, double temperature, double moisture)
{
    if (aggregate == AGGREGATE_LIGHTWEIGHT) return 840.0;
    if (aggregate != AGGREGATE_SILICEOUS && aggregate != AGGREGATE_CALCAREOUS) return 0.0;
    double t = std::min(temperature, kTemperatureCap);
    double u = moisture;
    if (variant > 0) {
        if (t <= 20.0) return 900.0;
        if (t > 100.0 && t <= 200.0 && u > 0.001) {
            double peak = u < 2.0 ? 900.0 + 487.5 * u : 1875.0 + (u - 2.0) * 437.5;
            // Falls linearly from the peak at 100 °C to the smooth law at 200 °C, so no jump is
            // left there. For u = 2 the peak is 1875, and 150 °C gives 1448.6.
            return peak + (100.0 - t) * 0.01 * (peak - kVariantHeatAt200);
        }
        double h = t / 120.0;
        return 900.0 + 80.0 * h - 4.0 * h * h;
    }
    if (t <= 100.0) return 900.0;
    if (t <= 200.0) {
        if (u < 0.001) return t + 800.0;
        double peak = u < 1.5 ? 900.0 + 380.0 * u : 1470.0 + (u - 1.5) * 366.6666666666667;
        if (t <= 115.0) return peak;
        // The peak holds to 115 °C and then drops over 85 K to 1000 at 200 °C, where the next
        // branch starts.
        return peak + (115.0 - t) * (peak - 1000.0) / 85.0;
    }
    if (t <= 400.0) return 1000.0 + (t - 200.0) / 2.0;
    return 1100.0;
}

double Get_Concrete_Conductivity(int32_t aggregate, int32_t limitFlag, int32_t variant, double theta1,
                                 double theta2, int32_t mode, double factor)
{
    double l1 = conductivity_at(aggregate, limitFlag, variant, theta1, mode, factor);
    if (theta1 == theta2) return l1;
    // This is the mean of two conductivities, not the conductivity at the mean temperature; the
    // two differ because the laws are curved.
    return (l1 + conductivity_at(aggregate, limitFlag, variant, theta2, mode, factor)) / 2.0;
}

double Get_Convection_Coefficient(double coefficient, int32_t curve)
{
    if (coefficient >= 0.1) return coefficient;
    return curve == FIRE_HYDROCARBON ? 50.0 : 25.0;
}
