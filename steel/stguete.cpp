// Steel grades of the shell-section stress checks (see stguete.h).
#include "steel/stguete.h"

#include "designrun/stahlservices.h"

namespace {

struct Guete {
    int32_t row;
    const char* name;
    double fy1;     // t <= t1
    double fy2;     // t > t1
    double t1;      // mm
};

// The rows held, per norm: EN 1993 first, DIN 18800 second.
constexpr Guete kEN[] = {{0, "S235JR (St37-2)", 235.0, 215.0, 40.0}, {7, "S355", 355.0, 335.0, 40.0}};
constexpr Guete kDIN[] = {{0, "S235JR (St37-2)", 240.0, 215.0, 40.0}, {7, "S355 (St52)", 360.0, 335.0, 40.0}};
constexpr Guete kDefaultEN = {44, "?????", 235.0, 215.0, 40.0};
constexpr Guete kDefaultDIN = {44, "?????", 240.0, 215.0, 40.0};

constexpr double kWurzelDrittel = 0.5773502691896258;   // 1 / sqrt(3)

bool en_norm(int32_t grade) { return ((grade >> 16) & 0xFFFF) == 1; }

// The row of the grade, or null when the form does not hold it.
const Guete* find(int32_t grade)
{
    if (grade & 0x8000)
        return nullptr;
    const int32_t row = grade & 0xFFFF;
    for (const Guete& g : en_norm(grade) ? kEN : kDIN)
        if (g.row == row)
            return &g;
    return nullptr;
}

const Guete& resolve(int32_t grade)
{
    const Guete* g = find(grade);
    return g ? *g : en_norm(grade) ? kDefaultEN : kDefaultDIN;
}

} // namespace

double Get_Stahlguete_fy(int32_t grade, double t_mm)
{
    const Guete& g = resolve(grade);
    return t_mm > g.t1 ? g.fy2 : g.fy1;
}

const char* Get_Stahlguete_Name(int32_t grade) { return resolve(grade).name; }

int Get_Stahlguete_Bemessungswerte(int32_t grade, double t_mm, double gamma, StahlBemessungswerte* out)
{
    if (!out)
        return 0;
    const double fd = gamma == 0.0 ? 0.0 : Get_Stahlguete_fy(grade, t_mm) / gamma;
    out->druck = out->zug = out->vergleich = fd;
    out->schub = fd * kWurzelDrittel;
    return find(grade) ? 1 : 0;
}
