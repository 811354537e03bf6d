// Report lines of the steel shell-section checks (see stahlbericht.h).
#include "steel/stahlbericht.h"

#include "base/formula.h"
#include "design/checkmodel.h"
#include "designrun/checktypes.h"
#include "designrun/nwdpfile.h"
#include "steel/stahlkern.h"
#include "steel/stguete.h"

#include <cstdarg>

namespace {

// Indent of the report writers; every line starts with one blank before it.
const char* const kEinzug = "  ";

// Design data of the point: grade index (low 16 bits of word 10), option word
// (word 11) and thickness in cm; false without data.
struct Punktdaten {
    int32_t guete;
    int32_t optionen;
    double dicke;
};
// Leaves `out` untouched when it answers false, so a caller that goes on regardless must have
// initialised it. The work pointer is fetched because the hook takes three addresses; it is not
// used here.
bool punktdaten(int32_t point, Punktdaten& out)
{
    void *rec = nullptr, *thick = nullptr, *work = nullptr;
    if (!Call_Nachweispunkt_Callback(point, &rec, &thick, &work) || !rec || !thick)
        return false;
    const int32_t* w = static_cast<const int32_t*>(rec);
    out.guete = w[10] & 0xFFFF;
    out.optionen = w[11];
    out.dicke = double(*static_cast<const float*>(thick));
    return true;
}

} // namespace

int Stahl_Fprintf(FILE* f, const char* format, ...)
{
    if (!f)
        return -1;
    va_list args;
    va_start(args, format);
    const int n = std::vfprintf(f, format, args);
    va_end(args);
    return n;
}

// Prints nothing at all unless both the file and the point's data are there. The grade index from
// the record becomes an id of the norm first; name and yield strength are then looked up with that
// id.
void Print_Stahl_Material(const QuerschnittFlags* flags, int32_t point)
{
    FILE* f = Get_NWDP_File();
    Punktdaten p;
    if (!f || !punktdaten(point, p))
        return;
    // cm to mm: 1.2 in the record prints as 12.0 mm. The same value goes to the yield strength
    // lookup, which expects mm.
    const double d = p.dicke * 10.0;
    const char* norm = " (EN 1993)";
    const char* stoff = "Stahl";
    if (flags) {
        const int32_t kind = flags->low & 0xFFFF;
        norm = kind == 1 ? " (EN 1993)" : kind == 2 ? " (EN 1999)" : kind == 0 ? " (DIN 18800)" : " (????" "?)";
        if (kind == 2)
            stoff = "Aluminium";
    }
    // Without flags the grade functions answer "?????" and 235.
    const int32_t id = Get_Querschnitt_Guete_Id(flags, p.guete);
    Stahl_Fprintf(f, " %sMaterial%s:  %s %s,  d = %.1f mm,  f╬\\y,k╬r = %.0f MN/m╬/2╬r\n", kEinzug, norm, stoff,
                  Get_Querschnitt_Guete_Name(flags, id), d, Get_Querschnitt_fy(flags, id, d));
}

void Print_Elastischer_Nachweis(int32_t point, const Nachweisdaten* data)
{
    FILE* f = Get_NWDP_File();
    if (!f || !data)
        return;
    const int32_t kind = Get_Stahl_Nachweis_Flags(data) & 0xFFFF;
    // The answer of punktdaten is ignored, so these zeros matter: a point without data gives
    // option word 0, and the heading is written without a stress list.
    Punktdaten p = {0, 0, 0.0};
    punktdaten(point, p);
    const double gamma = data->n >= 1 && data->reals ? data->reals[0] : 0.0;
    // EN 1993 checks use the upper half of the option word, the other kinds the lower. With
    // 0x0004001C kind 1 lists sigma alone, kind 0 all three stresses.
    const int32_t options = kind == 1 ? (p.optionen >> 16) & 0xFFFF : p.optionen & 0xFFFF;
    Stahl_Fprintf(f, " %sElastischer Nachweis %s:  %s╬\\M╬r = %.2f", kEinzug,
                  kind == 1 ? "(EN 1993-1-1 6.2.1(5))" : "(El. 747)", SYM_GAMMA, gamma);
    // The list writes no line end of its own, so the newline has to follow it.
    Print_Stahl_Ausnutzung_Liste(f, options);
    Stahl_Fprintf(f, "\n");
}

void Print_Stahl_Ausnutzung_Liste(FILE* f, int32_t options)
{
    if (options & 0x31C) {
        Stahl_Fprintf(f, ",  Ausnutzung aus ");
        // Stays empty until a symbol has been written, so the list never starts with a comma: 0x18
        // gives tau, then ", " and sigma_v.
        const char* sep = "";
        if (options & 0x4) {
            Stahl_Fprintf(f, "%s", SYM_SIGMA);
            sep = ", ";
        }
        if (options & 0x8) {
            Stahl_Fprintf(f, "%s%s", sep, SYM_TAU);
            sep = ", ";
        }
        if (options & 0x10)
            Stahl_Fprintf(f, "%s%s╬\\v╬r", sep, SYM_SIGMA);
    }
}

void Install_Stahl_Services()
{
    // A reference to the shared table: the assignments replace whatever was entered before, and
    // repeating the call changes nothing.
    StahlServices& s = Stahl_Services();
    s.calc_plastische_ausnutzung = Calc_Plastische_Ausnutzung;
    s.calc_elastische_ausnutzung = Calc_Elastische_Ausnutzung;
    s.get_stahlguete_bemessungswerte = Get_Stahlguete_Bemessungswerte;
    s.print_stahl_material = Print_Stahl_Material;
    s.print_elastischer_nachweis = Print_Elastischer_Nachweis;
    s.get_stahl_querschnitt_flags = Get_Stahl_Querschnitt_Flags;
}
