// Stress checks of steel and aluminium shell sections and their texts (see
// stahltexte.h).
#include "designrun/stahltexte.h"

#include "base/formula.h"
#include "design/checkmodel.h"
#include "design/combine.h"
#include "design/nwerror.h"
#include "design/nodedata.h"
#include "design/provenance.h"
#include "designrun/betonnachweis.h"
#include "designrun/checktypes.h"
#include "designrun/detailpoints.h"
#include "designrun/detailtext.h"
#include "designrun/faktortabelle.h"
#include "designrun/nwdpfile.h"
#include "designrun/pointtables.h"
#include "designrun/progress.h"
#include "designrun/resulttables.h"
#include "designrun/runstate.h"
#include "designrun/stahlservices.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Evaluates the stresses of steel and aluminium shell sections station by station and writes their
// texts. Calc_Schalenspannungen_Punkt writes the point's lines and runs Check_Schalenspannungen,
// which takes each active item through the grade, stress and ratio services and leaves seven
// values and a status word in it. Store_Schalenspannungen_Result carries the utilisation into
// column 10 of the stored row, the column Write_Stahl_Zusammenfassung_Alle prints. Beside this
// path g_ausnutzung gathers the largest utilisation of each check over the stations, until
// Report_Stahl_Ausnutzung turns it into warnings and empties it.
const char* const kEinzug = "   ";
constexpr int32_t kStahlPunkt = 2;   // section kind of a steel or aluminium member point
constexpr int32_t kWerte = 7;        // stored values per item

bool typ_211(int32_t t) { return t >= 211 && t <= 213; }

// The items the loop evaluates: active, of a value 3 to 7 or a collective.
bool auswertbar(const NodeDataItem& it)
{
    // flags[0] switches the item on, while flags[1] receives the status of the evaluation. The
    // range 3 to 7 matches the entries of the load-case row that hold the five forces, and j = -1
    // marks a collective.
    return it.flags && it.flags[0] != 0 && (it.j == -1 || (it.j >= 3 && it.j <= 7));
}

// Design data of a steel point: grade number (with the EN bit for types 211
// to 213), option half and thickness in cm.
struct StahlPunkt {
    int32_t guete;
    int32_t optionen;
    double dicke;
};
// Answers false, with the point then left out, when the callback gives no record or thickness or
// when the record is of another section kind. Word 10 of the record holds the grade in its low
// half and word 11 the options, of which the check type selects one half.
bool stahl_punkt(const Nachweisdaten* data, int32_t i, StahlPunkt& out)
{
    void *rec = nullptr, *thick = nullptr, *work = nullptr;
    if (!Call_Nachweispunkt_Callback(i, &rec, &thick, &work) || !rec || !thick)
        return false;
    const int32_t* w = static_cast<const int32_t*>(rec);
    if (w[0] != kStahlPunkt)
        return false;
    const int32_t t = data ? data->type_number : 0;
    out.guete = (w[10] & 0xFFFF) | (typ_211(t) ? STAHLGUETE_EN1993 : 0);
    out.optionen = Stahl_Optionen(t, w[11]);
    out.dicke = double(*static_cast<const float*>(thick));
    return true;
}

// Picks the partial factor by design situation: with factors {1.1, 1.0} an accidental or seismic
// item gets 1.0 and any other item 1.1. A missing or non-positive second factor falls back to the
// first. Without factors the answer is 0, which the caller's test on gamma turns into the error
// status.
double teilsicherheit(const Nachweisdaten* data, const NodeDataItem& it)
{
    if (!data || data->n < 1 || !data->reals)
        return 0.0;
    const double second = data->n >= 2 ? data->reals[1] : 0.0;
    if ((Is_Aussergewoehnliche_Situation(&it) || Is_Erdbeben_Situation(&it)) && second > 0.0)
        return second;
    return data->reals[0];
}

void forces_text(FILE* f, const SchalenSchnittgroessen& k)
{
    std::fprintf(f, "%sNormalkräfte:  n╬\\l╬r = %.2f kN/m,  n╬\\m╬r = %.2f kN/m\n", kEinzug, k.n_l, k.n_m);
    std::fprintf(f, "%sMomente, Querkraft:  m╬\\l╬r = %.2f kNm/m,  m╬\\m╬r = %.2f kNm/m,  q╬\\l╬r = %.2f kN/m\n",
                 kEinzug, k.m_l, k.m_m, k.q_l);
}

void stress_text(FILE* f, const SchalenSpannungen& sp)
{
    const double* s = sp.s;
    const char *sig = SYM_SIGMA, *tau = SYM_TAU, *phi = "\xBA";
    // Each face has a block of seven values in the same order, so the start index is enough to
    // print it: v[0] to v[2] are the edge stresses, v[3] to v[5] the principal stresses and the
    // Mohr radius, v[6] the angle. The blocks start at 0 and 7; a change to the enum order must
    // keep both alike.
    struct Seite {
        const char *name, *tag;
        int first;
    } seiten[2] = {{"oben", "o", SP_LL_O}, {"unten", "u", SP_LL_U}};
    for (const Seite& x : seiten) {
        const double* v = s + x.first;
        std::fprintf(f,
                     "%sRandspannungen (%s):  %s╬\\ll%s╬r = %.2f MN/m╬/2╬r,  %s╬\\mm%s╬r = %.2f MN/m╬/2╬r,  "
                     "%s╬\\lm%s╬r = %.2f MN/m╬/2╬r\n",
                     kEinzug, x.name, sig, x.tag, v[0], sig, x.tag, v[1], tau, x.tag, v[2]);
        std::fprintf(f,
                     "%sHauptspannungen (%s):  %s╬\\1%s╬r = %.2f MN/m╬/2╬r,  %s╬\\2%s╬r = %.2f MN/m╬/2╬r,  "
                     "%s╬\\12%s╬r = %.2f MN/m╬/2╬r,  %s╬\\%s╬r = %.2f °\n",
                     kEinzug, x.name, sig, x.tag, v[3], sig, x.tag, v[4], tau, x.tag, v[5], phi, x.tag, v[6]);
    }
    // The third value is the resultant of the two transverse shear stresses, formed here because
    // the stress record has no entry for it: 3 and 4 give 5.00.
    std::fprintf(f,
                 "%sSchubspannungen (mittig):  %s╬\\xz╬r = %.2f MN/m╬/2╬r,  %s╬\\yz╬r = %.2f MN/m╬/2╬r,  "
                 "%s╬\\1z╬r = %.2f MN/m╬/2╬r\n",
                 kEinzug, tau, s[SP_XZ], tau, s[SP_YZ], tau, std::sqrt(s[SP_XZ] * s[SP_XZ] + s[SP_YZ] * s[SP_YZ]));
}

// The two check lines after the stresses.
void check_lines(FILE* f, int32_t o, const SchalenSpannungen& sp, const StahlBemessungswerte& l,
                 const SchalenAusnutzung& r)
{
    const double* s = sp.s;
    // Only the compressive part of the smallest and the tensile part of the largest principal
    // stress count. With principal stresses of 40 and 12 the compression is shown as 0, not as 12.
    const double druck = std::min(s[SP_MIN_2], 0.0);
    const double zug = std::max(s[SP_MAX_1], 0.0);
    const char *sig = SYM_SIGMA, *tau = SYM_TAU;
    // Separate compression or tension checks replace the combined check of option 0x4, so that its
    // entry appears only when neither 0x100 nor 0x200 is set.
    const bool dz = (o & 0x300) != 0;
    // Empty before the first entry of a line and a comma after it, so that any subset of the
    // options prints without a leading separator.
    const char* sep = "";
    const char* const next = ",  ";
    std::fprintf(f, "%sNachweisspannungen:  ", kEinzug);
    if (o & 0x100) {
        std::fprintf(f, "%s%s╬\\D╬r = %.2f MN/m╬/2╬r", sep, sig, druck);
        sep = next;
    }
    if (o & 0x200) {
        std::fprintf(f, "%s%s╬\\Z╬r = %.2f MN/m╬/2╬r", sep, sig, zug);
        sep = next;
    }
    if ((o & 0x4) && !dz) {
        std::fprintf(f, "%s%s = %.2f MN/m╬/2╬r", sep, sig, s[SP_MASSGEBEND]);
        sep = next;
    }
    if (o & 0x8) {
        std::fprintf(f, "%s%s = %.2f MN/m╬/2╬r", sep, tau, s[SP_SCHUB]);
        sep = next;
    }
    if (o & 0x10)
        std::fprintf(f, "%s%s╬\\v╬r = %.2f MN/m╬/2╬r", sep, sig, s[SP_VERGLEICH]);
    std::fprintf(f, "\n%s", kEinzug);
    // The ratios start a new line, so the separator starts empty again. The entries follow the
    // same option tests as the stresses above and must be kept in step with them.
    sep = "";
    if (o & 0x100) {
        std::fprintf(f, "%s%s╬\\D╬r/%s╬\\DR,d╬r = %.1f/%.1f = %.3f", sep, sig, sig, druck, l.druck, r.druck);
        sep = next;
    }
    if (o & 0x200) {
        std::fprintf(f, "%s%s╬\\Z╬r/%s╬\\ZR,d╬r = %.1f/%.1f = %.3f", sep, sig, sig, zug, l.zug, r.zug);
        sep = next;
    }
    if ((o & 0x4) && !dz) {
        std::fprintf(f, "%s%s/%s╬\\R,d╬r = %.1f/%.1f = %.3f", sep, sig, sig, s[SP_MASSGEBEND], l.druck, r.druck_zug);
        sep = next;
    }
    if (o & 0x8) {
        std::fprintf(f, "%s%s/%s╬\\R,d╬r = %.1f/%.1f = %.3f", sep, tau, tau, s[SP_SCHUB], l.schub, r.schub);
        sep = next;
    }
    if (o & 0x10) {
        // With compression, tension and shear already on the line, the von Mises ratio moves to a
        // line of its own, where it needs no separator.
        if ((o & 0x100) && (o & 0x200) && (o & 0x8)) {
            std::fprintf(f, "\n%s", kEinzug);
            sep = "";
        }
        std::fprintf(f, "%s%s╬\\v╬r/%s╬\\vR,d╬r = %.1f/%.1f = %.3f", sep, sig, sig, s[SP_VERGLEICH], l.vergleich,
                     r.vergleich);
    }
    std::fprintf(f, "\n");
}

// Used when the grade lookup fails: the limits belong to the whole station, so items already
// evaluated in this pass get the error status too. Inactive items keep their status.
void mark_all(NachweisNodeData* list)
{
    for (int32_t e = 0; e < list->n_items; ++e)
        if (auswertbar(list->items[e]))
            list->items[e].flags[1] = STAHL_STATUS_FEHLER;
}

// What the stations of one check showed: how many were evaluated, at how
// many an item reached the limit, and where U was largest.
struct Ausnutzung {
    int32_t check = 0;
    int32_t type = 0;
    int32_t stations = 0;
    int32_t failed = 0;
    double u = 0.0;
    int32_t member = 0;
    double s = 0.0;
    std::string item;
};

// Kept across stations and batches, one record per check id, until it is reported or reset.
std::vector<Ausnutzung> g_ausnutzung;

// Finds the check's record or appends an empty one; the type is taken from the first call only.
// The reference points into the vector, so a later call that appends a record can invalidate it.
Ausnutzung& ausnutzung_of(int32_t check, int32_t type)
{
    for (Ausnutzung& a : g_ausnutzung)
        if (a.check == check)
            return a;
    g_ausnutzung.push_back(Ausnutzung{});
    g_ausnutzung.back().check = check;
    g_ausnutzung.back().type = type;
    return g_ausnutzung.back();
}

// Notes the largest U of batch station i (the item that gave it); the
// combination's name is formed only when the station's U is the check's
// largest so far.
void note_station(int32_t check, int32_t type, int32_t i, double u, const NodeDataItem& item)
{
    Ausnutzung& a = ausnutzung_of(check, type);
    ++a.stations;
    if (u >= STAHL_U_GRENZE)
        ++a.failed;
    // The count is already raised here, so 1 means the first station, which is recorded even with
    // U = 0. Later ones must be strictly larger, so the earlier station stays on a tie.
    if (a.stations > 1 && !(u > a.u))
        return;
    a.u = u;
    int32_t member = 0;
    const float* reals = nullptr;
    // A station that the batch does not know is recorded as member 0, and without station reals
    // the position is 0.
    a.member = Get_Batch_Station(i, &member, &reals) ? member : 0;
    a.s = reals ? double(reals[0]) : 0.0;
    a.item = Stahl_Kombination_Name(item);
}

// Names of the station values an extremization of a shell section extremizes.
const char* wert_name(int32_t j)
{
    static const char* const kNamen[5] = {"n_l", "n_m", "m_l", "m_m", "q_l"};
    return j >= 3 && j <= 7 ? kNamen[j - 3] : nullptr;
}

} // namespace

// The option word carries two sets of switches, the upper half for types 211 to 213 and the lower
// half for the others. From 0x001C0300 type 212 gets 0x1C and type 11 gets 0x300.
int32_t Stahl_Optionen(int32_t type_number, int32_t option_word)
{
    return typ_211(type_number) ? (option_word >> 16) & 0xFFFF : option_word & 0xFFFF;
}

// Translates the options into the status bits that Write_Ausnutzung_Tabelle tests to choose its
// lines; 0x100 is set in every case. Option 0x8 alone gives 0xB00 (shear and utilisation), and
// 0x1C gives 0x2F00.
int32_t Stahl_Status(int32_t o)
{
    int32_t s = 0x100;
    if (o & 0x1C)
        s |= 0x800;
    if (o & 0x4)
        s |= 0x2000;
    if (o & 0x8)
        s |= 0x200;
    if (o & 0x10)
        s |= 0x400;
    return s;
}

// Evaluates the active items in list order. An item whose stresses or ratios fail gets the error
// status and the loop goes on, but a grade without strengths ends the whole station, which is then
// not counted in g_ausnutzung either.
void Check_Schalenspannungen(Nachweisdaten* data, int32_t i, NachweisNodeData* list)
{
    StahlPunkt p;
    if (!list || !list->items || !stahl_punkt(data, i, p))
        return;
    const StahlServices& svc = Stahl_Services();
    const int32_t status = Stahl_Status(p.optionen);
    int32_t largest = -1;  // the item of the station's largest U
    double u_max = 0.0;
    for (int32_t e = 0; e < list->n_items; ++e) {
        NodeDataItem& it = list->items[e];
        if (!auswertbar(it))
            continue;
        const double gamma = teilsicherheit(data, it);
        StahlBemessungswerte limits = {};
        // The thickness is held in cm and the lookup wants mm, so 1.2 cm is passed as 12. An empty
        // service slot counts as an unknown grade.
        if (!svc.get_stahlguete_bemessungswerte ||
            !svc.get_stahlguete_bemessungswerte(p.guete, p.dicke * 10.0, gamma, &limits)) {
            mark_all(list);
            return;
        }
        if (it.j == -1)
            Write_Lastkollektiv_Heading(i, static_cast<const Lastkollektiv*>(it.object));
        else
            Write_Extremierung_Heading(i, it.j, it.side, static_cast<const Extremierung*>(it.object));
        FILE* f = CurrentDetailStream;
        SchalenSchnittgroessen k = {};
        // Index 7 is read, so the row needs at least 8 values; with a shorter or missing row the
        // forces stay 0. The row supplies five forces, and n_lm, q_m and m_lm remain 0.
        if (it.lf && list->n_lf >= 8) {
            k.n_l = it.lf[3];
            k.n_m = it.lf[4];
            k.m_l = it.lf[5];
            k.m_m = it.lf[6];
            k.q_l = it.lf[7];
        }
        if (f)
            forces_text(f, k);
        const Schalenquerschnitt section = {kStahlPunkt, p.dicke, p.optionen, p.guete, gamma};
        SchalenSpannungen sp = {};
        SchalenAusnutzung r = {};
        // The order matters: the ratios are formed from the stresses that the call before them
        // puts into sp, and the short circuit skips a service whose slot is empty or whose input
        // has already failed.
        const bool ok = gamma > 0.0 && std::isfinite(gamma) && svc.calc_plastische_ausnutzung &&
                        svc.calc_elastische_ausnutzung && svc.calc_plastische_ausnutzung(&section, &k, &sp) &&
                        svc.calc_elastische_ausnutzung(&p.optionen, &limits, &sp, &r);
        // This order is the layout that the other methods index: 0 smallest and 1 largest
        // principal stress, 2 governing principal stress, 3 shear, 4 von Mises, 5 utilisation, 6
        // its position. Moving an entry means changing the result store and the tables as well.
        const double werte[kWerte] = {sp.s[SP_MIN_2], sp.s[SP_MAX_1], sp.s[SP_MASSGEBEND], sp.s[SP_SCHUB],
                                      sp.s[SP_VERGLEICH], r.u, r.lage};
        // A non-finite value counts as a failure, and the item's value row is then left unwritten.
        // This also keeps NaN out of the comparison for the largest U below.
        if (!ok || !std::all_of(werte, werte + kWerte, [](double v) { return std::isfinite(v); })) {
            it.flags[1] = STAHL_STATUS_FEHLER;
            continue;
        }
        if (f) {
            stress_text(f, sp);
            if (p.optionen)
                check_lines(f, p.optionen, sp, limits, r);
        }
        // A value row shorter than seven takes just the leading values.
        if (it.nw)
            std::copy(werte, werte + std::min(kWerte, list->n_nw), it.nw);
        it.flags[1] = status;
        Write_Max_Ausnutzung_Punkt(i, r.u);
        // The first item that succeeds is taken even with U = 0, and an equal U later in the list
        // does not replace it.
        if (largest < 0 || r.u > u_max) {
            largest = e;
            u_max = r.u;
        }
    }
    if (largest >= 0)
        note_station(list->check, data ? data->type_number : 0, i, u_max, list->items[largest]);
}

void Reset_Stahl_Ausnutzung() { g_ausnutzung.clear(); }

// Names a collective by its group and number, and an extremization by its number chain and the
// extremized value, such as "(max m_l)". An item without an object still gets its general word, so
// the warning text is never left without a combination.
std::string Stahl_Kombination_Name(const NodeDataItem& it)
{
    char text[160];
    if (it.j == -1) {
        const Lastkollektiv* lk = static_cast<const Lastkollektiv*>(it.object);
        if (!lk)
            return "Lastkollektiv";
        const char* name = lk->header.name && lk->header.name[0] ? lk->header.name : nullptr;
        if (lk->group)
            std::snprintf(text, sizeof text, "Lastkollektivgruppe %d, Lastkollektiv %d", lk->group->header.id,
                          lk->header.id);
        else
            std::snprintf(text, sizeof text, "Lastkollektiv %d", lk->header.id);
        // The name is appended to the string and not printed into the fixed buffer, so its length
        // is not limited by it.
        std::string out = text;
        if (name)
            out += std::string(" (") + name + ")";
        return out;
    }
    const Extremierung* e = static_cast<const Extremierung*>(it.object);
    const char* value = wert_name(it.j);
    char extreme[32];
    if (value)
        std::snprintf(extreme, sizeof extreme, " (%s %s)", it.side == 1 ? "max" : "min", value);
    else
        std::snprintf(extreme, sizeof extreme, " (%s Wert %d)", it.side == 1 ? "max" : "min", it.j);
    if (!e)
        return std::string("Extremierung") + extreme;
    // A group container is named by its own id as a load-collective group, without the number
    // chain of its parents.
    if (e->header.type & NW_TYP_GRUPPENCONTAINER) {
        std::snprintf(text, sizeof text, "Lastkollektivgruppe %d", e->header.id);
        return text + std::string(extreme);
    }
    size_t levels = 0;
    for (const Extremierung* q = e; q; q = q->parent)
        ++levels;
    // Room for 13 characters per level from the extremization up to its root, plus the terminator:
    // 40 bytes for three levels. The c_str() below cuts the unused rest, which would otherwise
    // carry null bytes into the text.
    std::string number(levels * 13 + 1, '\0');
    Format_Extremierung_Nummer(&number[0], e);
    return "Extremierung " + std::string(number.c_str()) + extreme;
}

std::string Stahl_Ausnutzung_Text(int32_t check, int32_t type, double u, int32_t member, double s,
                                  const std::string& item, int32_t failed, int32_t stations)
{
    char text[600];
    std::snprintf(text, sizeof text,
                  "Nachweis %d (Typ %d), Stab %d bei s = %.2f m, %s: die Ausnutzung U = %.3f ist größer als 1, der "
                  "Spannungsnachweis ist nicht erfüllt (die größte Ausnutzung des Nachweises; U > 1 an %d von %d "
                  "Stellen). Dicke, Stahlgüte und Lasten prüfen.",
                  check, type, member, s, item.c_str(), u, failed, stations);
    return text;
}

// Walks the checks in their own order, not in the order in which their stations were evaluated,
// and warns once for each check whose largest U reaches the limit. The records are emptied at the
// end, so a second call reports nothing.
void Report_Stahl_Ausnutzung(const Nachweisgruppe* checks)
{
    for (int k = 0; k < Get_Nachweis_Anzahl(checks); ++k) {
        const Nachweis* check = Get_Nachweis(checks, k);
        if (!check)
            continue;
        for (const Ausnutzung& a : g_ausnutzung) {
            if (a.check != check->header.id || !(a.u >= STAHL_U_GRENZE))
                continue;
            // The finished text goes in as an argument of "%s", since a collective's name in it
            // may contain percent signs.
            Write_Nachweis_Error(STAHL_WARN_NICHT_ERFUELLT, NW_ERROR_WARNING, "%s",
                                 Stahl_Ausnutzung_Text(a.check, a.type, a.u, a.member, a.s, a.item, a.failed,
                                                       a.stations)
                                     .c_str());
            break;
        }
    }
    g_ausnutzung.clear();
}

// The point's own lines are written first, so that they stand above the item headings and stresses
// which the evaluation adds.
int Calc_Schalenspannungen_Punkt(Nachweisdaten* data, int32_t i, NachweisNodeData* list)
{
    Write_Punkt_Detail_Zeilen(data, i, list);
    Check_Schalenspannungen(data, i, list);
    Set_Progress_Nachweis(i);
    return 1;
}

// Keeps the governing utilisation: without merge the value replaces the stored one, with merge
// only a larger one does. With 0.82 stored, 0.75 changes nothing, while 0.91 is stored. The
// combination info is copied in the same branch so that it belongs to the stored value. The answer
// is 256 on every path, also for missing arrays.
int32_t Store_Schalenspannungen_Result(int32_t merge, Nachweisdaten*, int32_t i, const double* values,
                                       double* stored, ExtrInfoCell* cell, ExtrInfoGrid* grid)
{
    if (!values || !stored)
        return 256;
    if (!merge || values[5] > stored[10]) {
        stored[10] = values[5];
        if (grid)
            Copy_Extrinfo_Nachweis(cell, grid, i, 10);
    }
    return 256;
}

// Writes the collective's line without check values and answers 0; a missing collective skips the
// line but still advances the progress.
int32_t Calc_Default_Lastkollektiv(Nachweisdaten*, int32_t i, const double* lc_row, double*, Lastkollektiv* lk,
                                   ExtrInfoCell* cell)
{
    if (lk)
        Write_Stab_Lastkollektiv_Zeile(i, lc_row, lk, nullptr, cell);
    Set_Progress_Nachweis(i);
    return 0;
}

int32_t Calc_Default_Extremierung(Nachweisdaten*, int32_t i, int32_t j, int32_t side, const double* lc_row, double*,
                                  Extremierung* e, ExtrInfoCell* cell)
{
    Write_Stab_Extremierung_Zeile(i, j, side, lc_row, e, nullptr, cell);
    Set_Progress_Nachweis(i);
    return 0;
}

int32_t Store_Default_Result(int32_t, Nachweisdaten*, int32_t, const double*, double*, ExtrInfoCell*, ExtrInfoGrid*)
{
    return 0;
}

// ---- Detail document ----------------------------------------------------------------

namespace {

// Visit function for ForEach_Nachweis: 1 goes on, 0 ends the walk with the check stored in user.
// The type comes from the check data when there is any, else from the check itself; a null check
// counts as type 0 and lies in neither range.
template <bool (*Range)(int32_t)>
int find_type(Nachweis* check, int32_t*, void* user)
{
    const Nachweisdaten* d = Get_Nachweisdaten(check);
    const int32_t t = d ? d->type_number : check ? check->type_number : 0;
    if (!Range(t))
        return 1;
    *static_cast<Nachweis**>(user) = check;
    return 0;
}
bool typ_11(int32_t t) { return t >= 11 && t <= 13; }

// Material line with the flags of the first check the predicate finds; false
// when there is none.
bool material_of_first(int32_t i, ForEach_Nachweis_Fn find)
{
    Nachweis* check = nullptr;
    ForEach_Nachweis(Design_Run_State().checks, find, &check);
    if (!check)
        return false;
    // The answer tells whether such a check exists, not whether a line was written, so it is true
    // with an empty print slot too. Without the flags service both flag words are 0.
    const StahlServices& svc = Stahl_Services();
    if (svc.print_stahl_material) {
        const Nachweisdaten* d = Get_Nachweisdaten(check);
        const QuerschnittFlags flags =
            svc.get_stahl_querschnitt_flags ? svc.get_stahl_querschnitt_flags(d) : QuerschnittFlags{0, 0};
        svc.print_stahl_material(&flags, i);
    }
    return true;
}

} // namespace

int Find_Nachweis_11_13(Nachweis* check, int32_t* index, void* user) { return find_type<typ_11>(check, index, user); }
int Find_Nachweis_211_213(Nachweis* check, int32_t* index, void* user)
{
    return find_type<typ_211>(check, index, user);
}

// Both families are always looked up, so a job with checks of both gets two material lines. With
// neither, one line is printed with null flags.
void Write_Stahl_Querschnitt(int32_t i)
{
    const bool din = material_of_first(i, Find_Nachweis_11_13);
    const bool en = material_of_first(i, Find_Nachweis_211_213);
    const StahlServices& svc = Stahl_Services();
    if (!din && !en && svc.print_stahl_material)
        svc.print_stahl_material(nullptr, i);
}

void Write_Stahl_Nachweis(int32_t i, Nachweisdaten* data)
{
    if (const auto print = Stahl_Services().print_elastischer_nachweis)
        print(i, data);
}

int Write_Max_Ausnutzung(FILE* f, const char* indent, double u)
{
    if (!f)
        return 0;
    // The limit follows the three printed decimals: 1.0004 prints as 1.000 and counts as
    // fulfilled, while 1.0006 prints as 1.001 and does not.
    const bool erfuellt = u < 1.0005;
    return std::fprintf(f, "%sMax. Ausnutzung:  U = %.3f  %s  1   %s   ╬bNachweis %serfüllt╬r\n", indent ? indent : "",
                        u, erfuellt ? SYM_LE : ">", "\x88", erfuellt ? "" : "nicht ") >= 0
               ? 1
               : 0;
}

int Write_Max_Ausnutzung_Punkt(int32_t i, double u)
{
    FILE* f = Get_NWND_File();
    const int32_t detail = Get_Stab_Detailnummer(i);
    // Mark_Detail_Section stands last so that the section is marked only when the file, the detail
    // number and the output flag allow the line.
    if (!f || detail < 0 || !(Get_Detailausgabe_Flags(i) & 2) || !Mark_Detail_Section(f, detail, 0, 100))
        return 0;
    return Write_Max_Ausnutzung(f, kEinzug, u);
}

int Write_Ausnutzung_Tabelle(FILE* f, int32_t i, Nachweisdaten*, Nachweis*, int32_t status, int32_t stride,
                             const double* min_rows, const double* max_rows, ExtrInfoGrid* grid)
{
    if (!f || !min_rows || !max_rows || stride < kWerte)
        return 0;
    struct Eintrag {
        int32_t side;
        int32_t value;
        const char* format;
    };
    // Two fixed lines and up to four chosen by the status fill the arrays of six exactly; a
    // further line needs all three enlarged. Side 0 reads the minimum rows, side 1 the maximum
    // rows.
    Eintrag list[6];
    int n = 0;
    list[n++] = {1, 1, "Õ╬\\max╬r = %.2f MN/m╬/2╬r"};
    list[n++] = {0, 0, "Õ╬\\min╬r = %.2f MN/m╬/2╬r"};
    if (status & 0x2000)
        list[n++] = {1, 2, "Õ = %.2f MN/m╬/2╬r"};
    if (status & 0x200)
        list[n++] = {1, 3, "þ = %.2f MN/m╬/2╬r"};
    if (status & 0x400)
        list[n++] = {1, 4, "Õ╬\\v╬r = %.2f MN/m╬/2╬r"};
    if (status & 0x800)
        list[n++] = {1, 5, "U = %.3f"};
    char text[6][64];
    FaktorZeile lines[6];
    for (int k = 0; k < n; ++k) {
        const double* rows = list[k].side ? max_rows : min_rows;
        // Row k belongs to the extremization of value k, so the extreme itself lies on the
        // diagonal: for value 5 and stride 7 that is index 40.
        std::snprintf(text[k], sizeof text[k], list[k].format, rows[list[k].value * stride + list[k].value]);
        // The line points into text, which must therefore live until Write_Faktor_Zeilen has
        // returned.
        lines[k] = FaktorZeile{text[k], grid ? Get_Extrinfo_Cell(grid, i, list[k].value, list[k].side) : nullptr};
    }
    return Write_Faktor_Zeilen(f, kEinzug, 81, lines, n);
}

void Write_Stahl_Zusammenfassung(int32_t i, Nachweisdaten* data, Nachweis* check, int32_t status, const double*,
                                 int32_t stride, const double* min_rows, const double* max_rows, ExtrInfoGrid* grid)
{
    FILE* f = CurrentDetailStream;
    if (!f || !max_rows || stride <= 5)
        return;
    // The largest utilisation, on the diagonal of the maximum rows; a stride of 5 or less has no
    // column for it and is turned away above.
    const double u = max_rows[5 * stride + 5];
    if (grid && (Get_Detail_Mask_Record(i)->switch18 & 0x10000))
        Write_Ausnutzung_Tabelle(f, i, data, check, status, stride, min_rows, max_rows, grid);
    Write_Max_Ausnutzung(f, kEinzug, u);
}

// Writes the summary over all checks from column 10 of the stored row. The combination line needs
// the info grid and the point's switch; the utilisation line is written without them.
void Write_Stahl_Zusammenfassung_Alle(int32_t i, int32_t, const double* values, ExtrInfoGrid* grid)
{
    FILE* f = Get_NWDP_File();
    if (!f || !values)
        return;
    if (grid && (Get_Detail_Mask_Record(i)->switch18 & 0x10000)) {
        std::fprintf(f, "%sLastkombination Ausnutzung: ", "  ");
        Write_Extrinfo_Text(f, Get_Extrinfo_Zusatzzelle2(grid, i, 10), EXTRINFO_MIT_NAMEN, nullptr, 80, "  ", 80, 0,
                            nullptr);
        std::fputs("\n", f);
    }
    Write_Max_Ausnutzung(f, "  ", values[10]);
}
