// EC0 block: defaults, the section rows, the reader of the current and the
// older layout, copy and comparison.
#include "nad/nadec0.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "base/formula.h"
#include "nad/nadfile.h"
#include "nad/nadio.h"
#include "nad/nadstate.h"

namespace {

// Partial factors of one action kind: gamma_sup, gamma_inf of each situation.
struct GammaRow {
    double v[NAD_EC0_SITUATIONS][2];
};

const GammaRow kBuildingGamma[NAD_EC0_BUILDING_KINDS] = {
    {{{1.35, 1.00}, {1.00, 1.00}, {1.00, 1.00}, {1.00, 1.00}}},  // ständige Lasten
    {{{1.50, 0.00}, {1.00, 0.00}, {1.00, 0.00}, {1.00, 0.00}}},  // veränderliche Lasten
    {{{1.35, 0.00}, {1.00, 0.00}, {1.00, 0.00}, {1.00, 0.00}}},  // Flüssigkeitsdruck/Maschinenlasten
    {{{1.00, 0.00}, {1.00, 0.00}, {1.00, 0.00}, {1.00, 0.00}}},  // Zwang
    {{{1.00, 1.00}, {1.00, 1.00}, {1.00, 1.00}, {1.00, 1.00}}},  // Vorspannung
    {{{0.00, 0.00}, {1.00, 1.00}, {0.00, 0.00}, {0.00, 0.00}}},  // außergewöhnliche Einwirkungen
    {{{0.00, 0.00}, {0.00, 0.00}, {1.00, 1.00}, {0.00, 0.00}}},  // Erdbeben
};

// psi0, psi1, psi2, psi2 of the earthquake situation.
const double kBuildingPsi[NAD_EC0_BUILDING_ACTIONS][4] = {
    {0.70, 0.50, 0.30, 0.30},  // Wohn-, Büroräume (A, B)
    {0.70, 0.70, 0.60, 0.60},  // Versammlungs-, Verkaufsräume (C, D)
    {1.00, 0.90, 0.80, 0.80},  // Lagerräume (E)
    {0.70, 0.70, 0.60, 0.60},  // Fahrzeuge bis 30 kN (F)
    {0.70, 0.50, 0.30, 0.30},  // Fahrzeuge bis 160 kN (G)
    {0.00, 0.00, 0.00, 0.00},  // Dächer (H)
    {0.50, 0.20, 0.00, 0.50},  // Schnee/Eis bis 1000 m ü.NN
    {0.70, 0.50, 0.20, 0.50},  // Schnee/Eis über 1000 m ü.NN
    {0.60, 0.20, 0.00, 0.00},  // Wind
    {0.60, 0.50, 0.00, 0.00},  // Temperatur
    {1.00, 1.00, 1.00, 1.00},  // Baugrundsetzungen
    {0.80, 0.70, 0.50, 0.50},  // sonstige Einwirkungen
};

const GammaRow kBridgeGamma[NAD_EC0_BRIDGE_KINDS] = {
    {{{1.35, 1.00}, {1.00, 1.00}, {1.00, 1.00}, {1.00, 1.00}}},  // ständige Lasten
    {{{1.00, 1.00}, {1.00, 1.00}, {1.00, 1.00}, {1.00, 1.00}}},  // Vorspannung linear
    {{{1.00, 1.00}, {1.00, 1.00}, {1.00, 1.00}, {1.00, 1.00}}},  // Vorspannung nichtlinear
    {{{1.20, 1.00}, {1.00, 1.00}, {1.00, 1.00}, {1.00, 1.00}}},  // Vorspannung lokal
    {{{1.20, 0.00}, {1.00, 0.00}, {1.00, 0.00}, {1.00, 0.00}}},  // Setzung linear
    {{{1.35, 0.00}, {1.00, 0.00}, {1.00, 0.00}, {1.00, 0.00}}},  // Setzung nichtlinear
    {{{1.50, 0.00}, {1.00, 0.00}, {1.00, 0.00}, {1.00, 0.00}}},  // Straßenverkehr
    {{{1.50, 0.00}, {1.00, 0.00}, {1.00, 0.00}, {1.00, 0.00}}},  // Fußgängerverkehr
    {{{1.45, 0.00}, {1.00, 0.00}, {1.00, 0.00}, {1.00, 0.00}}},  // Schienenverkehr Lastgruppe 11 bis 31
    {{{1.20, 0.00}, {1.00, 0.00}, {1.00, 0.00}, {1.00, 0.00}}},  // Schienenverkehr Lastgr. 16, 17, SW/2
    {{{1.50, 0.00}, {1.00, 0.00}, {1.00, 0.00}, {1.00, 0.00}}},  // veränderliche Lasten
    {{{1.50, 0.00}, {1.00, 0.00}, {1.00, 0.00}, {1.00, 0.00}}},  // Bauausführung
    {{{1.50, 0.00}, {1.00, 0.00}, {1.00, 0.00}, {1.00, 0.00}}},  // Temperatur
    {{{0.00, 0.00}, {0.00, 0.00}, {0.00, 0.00}, {0.00, 0.00}}},  // außergewöhnliche Einwirkungen
    {{{0.00, 0.00}, {0.00, 0.00}, {0.00, 0.00}, {0.00, 0.00}}},  // Erdbeben
};

const double kRoadPsi[NAD_EC0_ROAD_ROWS][3] = {
    {0.75, 0.75, 0.00},  // gr1a Doppelachse
    {0.40, 0.40, 0.00},  // gr1a Gleichmäßig verteilte Last
    {0.40, 0.40, 0.00},  // gr1a Geh- und Radwegbelastung
    {0.00, 0.75, 0.00},  // gr1b (Einzelachse)
    {0.00, 0.00, 0.00},  // gr2 (Horizontalkräfte
    {0.00, 0.40, 0.00},  // gr3 (Gehwegbelastung)
    {0.00, 0.00, 0.00},  // gr4 (LM4 - Menschengedränge)
    {0.00, 0.00, 0.00},  // gr5 (LM5 - Spezialfahrzeuge)
    {0.60, 0.20, 0.00},  // Wind ständige Bemessungssituation
    {0.80, 0.00, 0.00},  // Temperatur
    {1.00, 0.00, 0.00},  // Baugrundsetzungen
    {0.60, 0.60, 0.50},  // Temperaturlasten
    {0.80, 0.00, 0.00},  // Schneelasten (Bauzeit)
    {1.00, 0.00, 1.00},  // Lasten aus Bauausführung
};

const double kFootPsi[NAD_EC0_FOOT_ROWS][3] = {
    {0.40, 0.40, 0.00},  // gr1
    {0.00, 0.00, 0.00},  // Qfwk
    {0.00, 0.00, 0.00},  // gr2
    {0.30, 0.20, 0.00},  // Fwk
    {0.60, 0.60, 0.50},  // Tk
    {0.80, 0.00, 0.00},  // QSn,k
    {1.00, 0.00, 1.00},  // Qc
};

const double kRailPsi[NAD_EC0_RAIL_ROWS][3] = {
    {0.80, -0.10, 0.00},  // LM 71
    {0.80, -0.10, 0.00},  // SW/0
    {0.00, 1.00, 0.00},   // SW/2
    {1.00, 0.00, 0.00},   // Unbeladener Zug
    {1.00, 1.00, 0.00},   // HSLM
    {1.00, 0.80, 0.00},   // Seitenstoß
    {0.80, 0.50, 0.00},   // Lasten auf Dienstwege
    {1.00, 1.00, 0.00},   // Betriebslastenzug
    {0.80, -0.20, 0.00},  // Horizontaler Erddruck infolge Überschreitung der Verkehrslasten
    {0.80, 0.50, 0.00},   // Aerodynamische Einwirkungen
    {0.80, 0.80, 0.00},   // gr11 (LM 71 + SW/0)
    {0.80, 0.80, 0.00},   // gr12 (LM 71 + SW/0)
    {0.80, 0.80, 0.00},   // gr13 (Bremsen/Anfahren)
    {0.80, 0.80, 0.00},   // gr14 (Zentrifugalkraft/Seitenstoß)
    {0.80, 0.80, 0.00},   // gr15 (unbeladener Zug)
    {0.80, 0.80, 0.00},   // gr16 (SW/2)
    {0.80, 0.80, 0.00},   // gr17 (SW/2)
    {0.80, 0.70, 0.00},   // gr21 (LM 71 +SW/0)
    {0.80, 0.70, 0.00},   // gr22 (LM 71 +SW/0)
    {0.80, 0.70, 0.00},   // gr23 (Bremsen/Anfahren)
    {0.80, 0.70, 0.00},   // gr24 (Zentrifugalkraft/Seitenstoß)
    {0.80, 0.70, 0.00},   // gr26 (SW/2)
    {0.80, 0.70, 0.00},   // gr27 (SW/2)
    {0.80, 0.60, 0.00},   // gr31 (LM 71 +SW/0)
    {0.80, 0.50, 0.00},   // Aerodynamische Einwirkungen
    {0.80, 0.50, 0.00},   // Allgemeine Lasten aus Instandhaltung für Dienstgehwege
    {0.75, 0.50, 0.00},   // Fwk
    {1.00, 0.00, 0.00},   // FW**
    {0.60, 0.60, 0.50},   // Tk
    {0.80, 0.00, 0.00},   // QSn,k (Bauausführung)
    {1.00, 0.00, 1.00},   // Qc
};

const double kRailA[3] = {0.80, 0.70, 0.60};

const char kKeyOld[] = " Lastfaktoren";
const char kStop[] = "#NAD";

void write_row(FILE* f, const double* v, int n)
{
    for (int i = 0; i < n; ++i) std::fprintf(f, " %.2f", v[i]);
}

void write_lines(FILE* f, const double* v, int lines, int per_line)
{
    for (int i = 0; i < lines; ++i) {
        write_row(f, v + i * per_line, per_line);
        std::fputc('\n', f);
    }
}

const char* const kPsiName[4] = {"psi0", "psi1", "psi2", "psi2 (Erdbeben)"};

// One combination factor, 0 to 1, of the named row of a table: refused
// outside, naming the factor, the row and the table.
bool read_psi(NadValueReader& r, double& v, int which, const char* row, const char* table)
{
    char name[80], what[200];
    std::snprintf(what, sizeof what, "%s von \"%s\" (%s)", kPsiName[which],
                  NAD_EC0_Plain_Row_Name(row, name, sizeof name), table);
    return r.psi(v, what);
}

// Rows of psi0, psi1, psi2.
bool read_psi_rows(NadValueReader& r, double (*rows)[3], int n, const char* const* names, const char* table)
{
    for (int i = 0; i < n; ++i)
        for (int k = 0; k < 3; ++k)
            if (!read_psi(r, rows[i][k], k, names[i], table)) return false;
    return true;
}

bool read_building_psi(NadValueReader& r, NAD_EC0* b)
{
    for (int i = 0; i < NAD_EC0_BUILDING_ACTIONS; ++i)
        for (int k = 0; k < 3; ++k)
            if (!read_psi(r, b->building_psi[i][k], k, NAD_EC0_Category_Names[i], "Hochbau")) return false;
    return true;
}

const char* const kSituationName[NAD_EC0_SITUATIONS] = {
    "ständige und vorübergehende Bemessungssituation", "außergewöhnliche Bemessungssituation",
    "Erdbeben", "Gebrauchstauglichkeit und Ermüdung"};
// The row of a pair of partial factors: buildings or bridges, situation and
// action kind.
struct GammaPlace {
    bool bridge;
    int situation;
    int kind;
};

// A pair of partial factors of an action (unfavourable, favourable).  The
// unfavourable factor is at least the favourable one (a gamma_sup of 0
// beside a gamma_inf of 1 would take a permanent load at its favourable
// factor where it acts unfavourably), and where the action acts in the
// situation (its recommended gamma_sup is 1 or more; EN 1990 Annex A1 gives
// no factor below 1 to an unfavourable action) gamma_sup is at least 1.
// A factor outside is refused, naming the section, line, row and value.
bool read_gamma_pair(NadValueReader& r, double* pair, const GammaPlace& at)
{
    const long start = r.position();
    const char* kind = at.bridge ? NAD_EC0_Bridge_Kind_Names[at.kind] : NAD_EC0_Building_Kind_Names[at.kind];
    char row[2][200];
    for (int j = 0; j < 2; ++j)
        std::snprintf(row[j], sizeof row[j], "%s von \"%s\" (%s, %s)", j == 0 ? "gamma_sup" : "gamma_inf", kind,
                      at.bridge ? "Brücken" : "Hochbau", kSituationName[at.situation]);
    if (!r.action_factor(pair[0], row[0]) || !r.action_factor(pair[1], row[1])) return false;
    const double sup = pair[0], inf = pair[1];
    const double recommended = at.bridge ? kBridgeGamma[at.kind].v[at.situation][0]
                                         : kBuildingGamma[at.kind].v[at.situation][0];
    char what[300] = "";
    if (sup < inf)
        std::snprintf(what, sizeof what,
                      "ist gamma_sup von \"%s\" (%s, %s) und kleiner als gamma_inf = %g (der Beiwert der "
                      "ungünstigen Wirkung ist mindestens der der günstigen)",
                      kind, at.bridge ? "Brücken" : "Hochbau", kSituationName[at.situation], inf);
    else if (recommended >= 1.0 && sup < 1.0)
        std::snprintf(what, sizeof what,
                      "ist gamma_sup von \"%s\" (%s, %s) und kleiner als 1 (eine ungünstig wirkende Einwirkung "
                      "zählt mindestens einfach)",
                      kind, at.bridge ? "Brücken" : "Hochbau", kSituationName[at.situation]);
    return what[0] ? r.refuse_range(start, what) : true;
}

// The trailing part from the bridge pairs on, by the block's version.
void read_bridges(NadValueReader& r, NAD_EC0* b)
{
    const int version = b->version;
    for (int s = 0; s < NAD_EC0_SITUATIONS; ++s) {
        auto& situation = b->bridge_gamma[s];
        for (int k = 0; k < NAD_EC0_BRIDGE_KINDS; ++k) {
            if (version <= 3 && k == NAD_EC0_FOOT_TRAFFIC) continue;
            if (!read_gamma_pair(r, situation[k], GammaPlace{true, s, k})) return;
        }
        if (version <= 3) {
            situation[NAD_EC0_FOOT_TRAFFIC][0] = situation[NAD_EC0_ROAD_TRAFFIC][0];
            situation[NAD_EC0_FOOT_TRAFFIC][1] = situation[NAD_EC0_ROAD_TRAFFIC][1];
        }
    }
    if (!read_psi_rows(r, b->road_psi, NAD_EC0_ROAD_ROWS, NAD_EC0_Road_Row_Names, "Straßenbrücken")) return;
    if (!read_psi_rows(r, b->foot_psi, NAD_EC0_FOOT_ROWS, NAD_EC0_Foot_Row_Names, "Fußgängerbrücken")) return;
    for (auto& row : b->rail_psi)
        if (!r.reals(row, 3)) return;
    if (!r.reals(b->rail_a, 3)) return;
    if (version >= 5)
        for (int i = 0; i < NAD_EC0_BUILDING_ACTIONS; ++i)
            if (!read_psi(r, b->building_psi[i][3], 3, NAD_EC0_Category_Names[i], "Hochbau")) return;
}

}  // namespace

const char* const NAD_EC0_Building_Kind_Names[NAD_EC0_BUILDING_KINDS] = {
    "ständige Lasten", "veränderliche Lasten", "Flüssigkeitsdruck/Maschinenlasten", "Zwang", "Vorspannung",
    "außergewöhnliche Einwirkungen", "Erdbeben"};
const char* const NAD_EC0_Category_Names[NAD_EC0_BUILDING_ACTIONS] = {
    "Wohn-, Büroräume", "Versammlungs-, Verkaufsräume", "Lagerräume", "Fahrzeuge bis 30 kN",
    "Fahrzeuge bis 160 kN", "Dächer", "Schnee/Eis bis 1000 m ü.NN", "Schnee/Eis über 1000 m ü.NN", "Wind",
    "Temperatur", "Baugrundsetzungen", "sonstige Einwirkungen"};
const char* const NAD_EC0_Bridge_Kind_Names[NAD_EC0_BRIDGE_KINDS] = {
    "ständige Lasten", "Vorspannung linear", "Vorspannung nichtlinear", "Vorspannung lokal", "Setzung linear",
    "Setzung nichtlinear", "Straßenverkehr", "Fußgängerverkehr", "Schienenverkehr Lastgruppe 11 bis 31",
    "Schienenverkehr Lastgr. 16, 17, SW/2", "veränderliche Lasten", "Bauausführung", "Temperatur",
    "außergewöhnliche Einwirkungen", "Erdbeben"};
const char* const NAD_EC0_Road_Row_Names[NAD_EC0_ROAD_ROWS] = {
    "gr1a Doppelachse", "gr1a Gleichmäßig verteilte Last", "gr1a Geh- und Radwegbelastung", "gr1b (Einzelachse)",
    "gr2 (Horizontalkräfte", "gr3 (Gehwegbelastung)", "gr4 (LM4 - Menschengedränge)",
    "gr5 (LM5 - Spezialfahrzeuge)", "Wind ständige Bemessungssituation", "Temperatur", "Baugrundsetzungen",
    "Temperaturlasten", "Schneelasten (Bauzeit)", "Lasten aus Bauausführung"};
const char* const NAD_EC0_Foot_Row_Names[NAD_EC0_FOOT_ROWS] = {"gr1╬\\ ╬r", "Q╬\\fwk╬r", "gr2╬\\ ╬r", "F╬\\wk╬r",
                                                             "T╬\\k╬r",   "Q╬\\Sn,k╬r", "Q╬\\c╬r"};

const char* NAD_EC0_Plain_Row_Name(const char* name, char* out, int size)
{
    if (!out || size <= 0) return "";
    std::snprintf(out, size_t(size), "%s", name ? name : "");
    Strip_Markup(out, 1, 0);
    for (size_t n = std::strlen(out); n > 0 && out[n - 1] == ' '; --n) out[n - 1] = '\0';
    return out;
}

void Init_NAD_EC0(NAD_EC0* b)
{
    if (!b) return;
    std::memset(b, 0, sizeof *b);
    b->version = 0;
    for (int s = 0; s < NAD_EC0_SITUATIONS; ++s) {
        for (int k = 0; k < NAD_EC0_BUILDING_KINDS; ++k)
            for (int j = 0; j < 2; ++j) b->building_gamma[s][k][j] = kBuildingGamma[k].v[s][j];
        for (int k = 0; k < NAD_EC0_BRIDGE_KINDS; ++k)
            for (int j = 0; j < 2; ++j) b->bridge_gamma[s][k][j] = kBridgeGamma[k].v[s][j];
    }
    std::memcpy(b->building_psi, kBuildingPsi, sizeof kBuildingPsi);
    std::memcpy(b->road_psi, kRoadPsi, sizeof kRoadPsi);
    std::memcpy(b->foot_psi, kFootPsi, sizeof kFootPsi);
    std::memcpy(b->rail_psi, kRailPsi, sizeof kRailPsi);
    std::memcpy(b->rail_a, kRailA, sizeof kRailA);
}

int Write_NAD_EC0(FILE* f, const NAD_EC0* b)
{
    if (!f || !b) return 0;
    write_lines(f, &b->building_gamma[0][0][0], NAD_EC0_SITUATIONS * NAD_EC0_BUILDING_KINDS, 2);
    for (const auto& row : b->building_psi) {
        write_row(f, row, 3);
        std::fputc('\n', f);
    }
    std::fprintf(f, " %d\n", 5);
    write_lines(f, &b->bridge_gamma[0][0][0], NAD_EC0_SITUATIONS * NAD_EC0_BRIDGE_KINDS, 2);
    write_lines(f, &b->road_psi[0][0], NAD_EC0_ROAD_ROWS, 3);
    write_lines(f, &b->foot_psi[0][0], NAD_EC0_FOOT_ROWS, 3);
    write_lines(f, &b->rail_psi[0][0], NAD_EC0_RAIL_ROWS, 3);
    write_lines(f, b->rail_a, 1, 3);
    for (const auto& row : b->building_psi) std::fprintf(f, " %.2f", row[3]);
    return std::ferror(f) ? 0 : 1;
}

int Read_NAD_EC0(FILE* f, NAD_EC0* b, int layout)
{
    if (!f || !b) return 0;
    const bool trace = Nad_State().trace != 0;
    int list_version = 1;
    if (layout == 0 && Find_Key_Spooling(f, kKeyOld, kStop, &list_version) != 1) {
        if (trace) std::printf(" EC0:            (failed)\n");
        return 0;
    }
    if (trace) std::printf(" EC0: version=%2d  (ok)\n", list_version);
    NadValueReader r(f);
    const int situations = list_version > 0 ? NAD_EC0_SITUATIONS : 1;
    for (int s = 0; s < situations; ++s)
        for (int k = 0; k < NAD_EC0_BUILDING_KINDS; ++k)
            if (!read_gamma_pair(r, b->building_gamma[s][k], GammaPlace{false, s, k})) return 1;
    if (!read_building_psi(r, b)) return 1;
    b->version = 2;
    if (!r.integer(b->version)) return 1;
    read_bridges(r, b);
    return 1;
}

void Copy_NAD_EC0(NAD_EC0* dst, const NAD_EC0* src)
{
    if (!dst || !src || dst == src) return;
    std::memcpy(NAD_EC0_Values(dst), NAD_EC0_Values(src), NAD_EC0_REALS * sizeof(double));
}

int Compare_NAD_EC0(const NAD_EC0* a, const NAD_EC0* b)
{
    if (!a || !b) return a != b ? 1 : 0;
    const double* va = NAD_EC0_Values(a);
    const double* vb = NAD_EC0_Values(b);
    for (int i = 0; i < NAD_EC0_REALS; ++i)
        if (std::fabs(va[i] - vb[i]) > 1e-4) return 1;
    return 0;
}
