// Element values of a design point (see elementvalues.h).
#include "rcdesign/elementvalues.h"

#include <algorithm>

#include "designrun/checktypes.h"
#include "designrun/stationmax.h"

namespace {

// Section values of a plane element; null for another element.
const float* plane_values(int32_t point)
{
    void *words = nullptr, *values = nullptr, *user = nullptr;
    if (!Call_Nachweispunkt_Callback(point, &words, &values, &user) || !words || !values)
        return nullptr;
    return *static_cast<const int32_t*>(words) == 3 ? static_cast<const float*>(values) : nullptr;
}

// Section values of a_s01o, a_s02o, a_s01u, a_s02u and a_sq0.
const int kBaseValue[5] = {15, 16, 17, 18, 87};

} // namespace

int Get_Element_Grundbewehrung(int32_t point, double* out, int32_t request)
{
    const float* v = plane_values(point);
    if (!out || request < 1 || request > 6)
        return v ? 1 : 0;
    out[0] = v ? v[0] * 0.01 : 0.0;
    for (int32_t k = 1; k < request; ++k)
        out[k] = v ? double(v[kBaseValue[k - 1]]) : 0.0;
    return v ? 1 : 0;
}

int Get_Eingangsbewehrung(int32_t point, double* out)
{
    if (!out)
        return 0;
    // Station maxima counted from 1: 5 to 8 the layers, 10 the shear
    // reinforcement.
    double maxima[14] = {};
    Get_Station_Maxwerte(point, maxima, 14);
    const double station[5] = {maxima[4], maxima[5], maxima[6], maxima[7], maxima[9]};
    const float* v = plane_values(point);
    for (int k = 0; k < 5; ++k)
        out[k] = v ? std::max(station[k], double(v[kBaseValue[k]])) : station[k];
    return 1;
}

int Get_Element_Eingangsbewehrung(int32_t point, double* out) { return out ? Get_Eingangsbewehrung(point, out) : 0; }

int Input_Links_Undetermined(int32_t point)
{
    double maxima[STATION_MAX_VALUES] = {};
    Get_Station_Maxwerte(point, maxima, STATION_MAX_VALUES);
    return maxima[14] > 0.5 ? 1 : 0;
}
