// Echo of the section input of a design point (see sectionecho.h).
#include "rcdesign/sectionecho.h"

#include <cstdio>

#include "designrun/nwdpfile.h"
#include "rcdesign/resulttexts.h"

namespace {

// Two blanks; with the leading blank of every format the lines start with three.
const char* const kPrefix = "  ";

// Codes without a case, 3 and 4 among them, print as question marks and do not stop the echo.
const char* element_kind(int32_t kind)
{
    switch (kind) {
    case 0: return "Platte";
    case 1: return "Scheibe";
    case 2: return "Faltwerk";
    case 5: return "Schale";
    default: return "?????";
    }
}

// Unlike the other two lookups, an unlisted code gives a plain word here, so the output does not
// reveal it.
const char* arrangement(int32_t kind)
{
    switch (kind) {
    case 0: return "Zugewehrung";
    case 1: return "Symmetrische Bewehrung";
    default: return "Bewehrung";
    }
}

// Writes only the middle of a line: the caller prints the arrangement before it and the line break
// after it. A 0 from Rc_Print becomes false and ends the caller's chain.
bool write_net(FILE* f, int32_t layout, const float* v)
{
    switch (layout) {
    case 0: return Rc_Print(f, "orthogonal");
    case 1: return Rc_Print(f, "radialsymmetrisch  mit  x╬\\0╬r = %.2f m,  y╬\\0╬r = %.2f m", v[19], v[20]);
    case 2: return Rc_Print(f, "schiefwinklig");
    case 3: return Rc_Print(f, "aufgefächert  mit  x╬\\0╬r = %.2f m,  y╬\\0╬r = %.2f m", v[19], v[20]);
    default: return Rc_Print(f, "?????");
    }
}

} // namespace

int Print_Section_Echo(int32_t point)
{
    const int32_t* w = nullptr;
    const float* v = nullptr;
    FILE* f = Get_NWDP_File();
    // w and v may be read only past this test.
    if (!f || !Get_Point_Section(point, &w, &v))
        return 0;
    // The chain stops at the first failed write, but earlier lines stay in the list, so a result
    // of 0 can leave a partial echo. Indices reach w[12] and v[55], so the hook must supply at
    // least 13 words and 56 values.
    bool ok = Rc_Print(f, " %s%s:  Dicke = %.1f cm\n", kPrefix, element_kind(w[3]), v[0]) &&
              Rc_Print(f, " %s%s:  ", kPrefix, arrangement(w[10])) && write_net(f, w[12], v) && Rc_Print(f, "\n") &&
              Rc_Print(f, " %sWinkel der Bewehrungslagen (oben = unten):  %s = %.2f°,  %s = %.2f°\n", kPrefix,
                       Rc_Symbol(0xBA), v[1], Rc_Symbol(0xBB), v[2]) &&
              Rc_Print(f,
                       " %sAchsabstände:  h╬\\1o╬r = %.1f cm,  h╬\\2o╬r = %.1f cm,  h╬\\1u╬r = %.1f cm,  "
                       "h╬\\2u╬r = %.1f cm\n",
                       kPrefix, v[10], v[11], v[12], v[13]);
    // The ratio is a single-precision section value: a stored 0.1 is not above 0.1.
    if (ok && v[55] > 0.1f)
        ok = Rc_Print(f, " %sMaximaler (rechnerischer) Bewehrungsgrad:  max %s╬\\0╬r = %.1lf %%\n", kPrefix,
                      Rc_Symbol(0xCB), double(v[55]));
    return ok ? 1 : 0;
}
