// Handlers of the reinforced-concrete check descriptors (see
// betonnachweis.h).
#include "designrun/betonnachweis.h"

#include "designrun/rcservices.h"
#include "designrun/stationmax.h"

namespace {

bool has_extra_values(int32_t code) { return code == 1 || code == 31 || code == 41; }

bool is_rc_code(int32_t t) { return (t >= 1 && t <= 3) || (t >= 31 && t <= 35) || (t >= 41 && t <= 45); }

// The merge rule; true when the stored value took the new one.
bool take(int32_t merge, double& stored, double value)
{
    if (merge && !(value < 0.0 || (stored >= 0.0 && value > stored)))
        return false;
    stored = value;
    return true;
}

bool element_values(int32_t i, double* out, int32_t request)
{
    const auto get = Rc_Design_Services().get_element_grundbewehrung;
    return get && get(i, out, request) != 0;
}

} // namespace

int32_t Store_Betonnachweis_Result(int32_t merge, Nachweisdaten* data, int32_t i, const double* values,
                                   double* stored, ExtrInfoCell*, ExtrInfoGrid*)
{
    if (!data || !values || !stored)
        return 1;
    const int32_t code = data->type_number;
    const bool extra = has_extra_values(code);
    for (int k = 0; k < 5; ++k)
        take(merge, stored[k], values[k]);
    if (extra) {
        if (take(merge, stored[5], values[21]))
            stored[11] = values[21] < 0.0 ? 0.0 : values[22];
        for (int k = 0; k < 4; ++k)
            take(merge, stored[6 + k], values[17 + k]);
    }
    double base[4] = {0.0, 0.0, 0.0, 0.0};
    const bool has_base = element_values(i, base, 5);
    if (!merge && has_base)
        for (int k = 0; k < 4; ++k)
            stored[12 + k] = base[k];
    int32_t result = 1;
    double h = 0.0;
    if (element_values(i, &h, 1) && h > 0.0) {
        if (stored[0] >= 0.0 && stored[1] >= 0.0 && stored[2] >= 0.0 && stored[3] >= 0.0 && stored[4] >= 0.0) {
            const double t = (stored[0] + stored[1] + stored[2] + stored[3]) * 0.01 / h;
            if (stored[4] < t)
                stored[4] = t;
        } else {
            stored[4] = -1.0;
            result = BETON_RATIO_UNDETERMINED;
        }
    }
    if (is_rc_code(code)) {
        double record[14] = {};
        for (int k = 0; k < 4; ++k) {
            record[k] = values[k];
            record[4 + k] = extra ? values[13 + k] : 0.0;
            if (extra && has_base && record[4 + k] < base[k])
                record[4 + k] = base[k];
            record[10 + k] = extra ? values[17 + k] : 0.0;
        }
        record[8] = values[4];
        record[9] = extra ? values[21] : 0.0;
        for (double& v : record)
            if (v < 0.0)
                v = 0.0;
        Update_Station_Maxwerte(i, record, 14);
    }
    return result;
}

int32_t Init_Betonnachweis_Extrem(Nachweisdaten* data, int32_t point, int32_t* flags, double* row)
{
    const auto f = Rc_Design_Services().init_extrem_result;
    return f ? f(data, point, flags, row) : 0;
}

int32_t Calc_Betonnachweis_Bewehrungsgrad(Nachweisdaten* data, int32_t point, int32_t* flags, int32_t n_nw,
                                          double* min_half, double* max_half)
{
    const auto f = Rc_Design_Services().calc_bewehrungsgrad;
    return f ? f(data, point, flags, n_nw, min_half, max_half) : 0;
}
