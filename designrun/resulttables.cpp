// Result tables of the detail document: stops, headings, states and rows.
#include "designrun/resulttables.h"

#include "design/checkmodel.h"
#include "design/designedtypes.h"
#include "design/kernels.h"
#include "design/loadcase.h"
#include "design/nwpunkt.h"
#include "design/provenance.h"
#include "design/results.h"
#include "designrun/betonnachweis.h"
#include "designrun/checkinput.h"
#include "designrun/checktypes.h"
#include "designrun/detailpoints.h"
#include "designrun/detailtext.h"
#include "designrun/dochooks.h"
#include "designrun/nwdpfile.h"
#include "designrun/pointtables.h"
#include "designrun/stahltexte.h"
#include "designrun/xtrreader.h"
#include "base/numfmt.h"
#include "platform/dadovarevaz.h"

#include <cstring>
#include <unordered_map>
#include <vector>

namespace {

// Row names and label widths of the value sets.
const char *const kStabNamen[10] = {"u",        "w",        "┌",        "n╬\\l╬r",  "n╬\\m╬r",
                                    "m╬\\l╬r",  "m╬\\m╬r",  "q╬\\l╬r",  "Õ╬\\bl╬r", "Õ╬\\bm╬r"};
// The index is the value number used throughout: 0 to 2 are the displacements, 3 to 5 the forces
// at the support. The order has to agree with put_values and with the heading strings, because one
// value number picks the name, the group that must be shown and the underlined column.
const char *const kKnotenNamen[6] = {"u╬\\x╬r", "u╬\\z╬r", "┌", "ap╬\\x╬r", "ap╬\\z╬r", "am╬\\y╬r"};

// Printf pads by counting the markup characters too, so an indexed name needs a wider field than a
// plain one. Member value 1 ("w") gets 3, node value 1 gets 7, and value 2 gets 3 in both tables
// because its name carries no markup in either.
int32_t label_width(int32_t node, int32_t value)
{
    if (value == 2)
        return 3;
    return !node && value < 2 ? 3 : 7;
}

// The seven force headings stand in the order in which put_values prints v[3] to v[9]; a column
// moved here has to move there, in the unit lines and in the name table as well.
const char *const kStabKraftKopf = "     n╬\\l╬r       n╬\\m╬r       m╬\\l╬r       m╬\\m╬r       q╬\\l╬r  "
                                   "     Õ╬\\bl╬r      Õ╬\\bn╬r ";
const char *const kKnotenKraftKopf = "     ap╬\\x╬r      ap╬\\z╬r      am╬\\y╬r ";
// Exactly 24 columns wide, as are the node heading's printed text, the unit line below and the
// three %8.2f fields of a row. The same 24 returns as the stop distance in tabstops and as the
// shift in Unterstreichung.
const char *const kVerschKopf = "    u       w       ┌   ";
const char *const kKnotenVerschKopf = "    u╬\\x╬r      u╬\\z╬r      ┌   ";
const char *const kVerschEinheit = "    mm      mm      ë   ";
// Three units of 9 columns each, 27 in all, matching the three %9.2f fields of a node row and the
// 27 added for the node force stop.
const char *const kKnotenKraftEinheit = "     kN/m     kN/m    kNm/m";

// Stops of both table kinds: first stop t0, the displacement stop 24 to its
// right, the force stops (three for members, one for nodes) right of the
// last edge; with the name / factorisation column the last edge moves right
// by 0.5 and t0 left by 0.5, otherwise t0 moves left by 0.5 and the last
// edge is not written.
TabStops tabstops(int32_t node, int32_t flags, float t0, float right_with_column, int32_t column_by_state,
                  float class_edge)
{
    // Zero-initialised, so stops beyond t.n stay 0; put_stops does not write them. With
    // displacements, member forces and the text column, five stops are used.
    TabStops t{};
    float *s = t.stop;
    int32_t last = 0;
    s[0] = t0;
    if (flags & TAB_VERSCHIEBUNGEN)
        s[++last] = s[0] + 24.0f;
    if (flags & TAB_KRAEFTE) {
        // The base is taken once, before `last` advances, because the force stops are all measured
        // from the same edge. The distances are multiples of the 9-column force field: members
        // have 2, 5 and 7 fields (18, 45, 63), nodes 3 fields (27).
        const float base = s[last];
        if (node) {
            s[++last] = base + 27.0f;
        } else {
            s[++last] = base + 18.0f;
            s[++last] = base + 45.0f;
            s[++last] = base + 63.0f;
        }
    }
    float right;
    // The right edge is read before the last stop is shifted by 0.5. A load-case table adds 20 for
    // the name column, while a combination table takes the edge from its state. If neither
    // displacements nor forces are shown, s[0] is also the last stop and the two shifts cancel
    // out.
    if (flags & TAB_FAKTORISIERUNG) {
        right = column_by_state ? right_with_column : s[last] + 20.0f;
        s[last] += 0.5f;
        s[0] -= 0.5f;
        t.n = last + 1;
    } else {
        s[0] -= 0.5f;
        right = s[last];
        t.n = last;
        if (t.n == 0)
            t.n = 1;   // a table of t0 alone keeps its stop
    }
    // The class depends on the right edge and the limit given by the caller, and an edge exactly
    // on the limit already counts as class 2.
    t.width_class = right >= class_edge ? 2 : 1;
    return t;
}

bool put(FILE *f, const char *s) { return std::fputs(s, f) >= 0; }

// Writes just the first t.n stops, so the closing edge of a table without a text column stays in
// the array but does not reach the stream.
bool put_stops(FILE *f, const TabStops &t)
{
    for (int32_t k = 0; k < t.n; ++k)
        if (Lean_Fprintf(f, " %.2f", double(t.stop[k])) < 0)
            return false;
    return true;
}

// The values of a row, appended to the row's bytes.
bool put_values(Text_Buffer &row, int32_t node, int32_t groups, const float *v)
{
    // The slots in v are the same whichever groups are shown: displacements in v[0] to v[2],
    // forces from v[3] on. Hiding the displacements moves the printed columns but not the indices.
    // A node needs 6 readable floats, a member 10.
    if (groups & TAB_VERSCHIEBUNGEN)
        if (row.print("%8.2f%8.2f%8.2f", double(v[0]), double(v[1]), double(v[2])) < 0)
            return false;
    if (groups & TAB_KRAEFTE) {
        if (node)
            return row.print("%9.2f%9.2f%9.2f", double(v[3]), double(v[4]), double(v[5])) >= 0;
        if (row.print("%9.2f%9.2f", double(v[3]), double(v[4])) < 0 ||
            row.print("%9.2f%9.2f%9.2f", double(v[5]), double(v[6]), double(v[7])) < 0 ||
            row.print("%9.2f%9.2f", double(v[8]), double(v[9])) < 0)
            return false;
    }
    return true;
}

// Each row is gathered and goes to the stream in one write.
int lastfall_zeile(FILE *f, int32_t node, int32_t flags, int32_t number, const float *values, const char *name)
{
    // Since the row is built in memory first, a failed print returns 0 before a single byte of it
    // has reached the stream.
    if (!f || !values)
        return 0;
    Text_Buffer row;
    if (row.print(" %4d ", number) < 0 || !put_values(row, node, flags, values))
        return 0;
    // A missing or empty name just leaves the last column blank; the row is still written and
    // counts as a success.
    if ((flags & TAB_FAKTORISIERUNG) && name && name[0] && row.print("  %s", name) < 0)
        return 0;
    row.ch('\n');
    return row.write(f) >= 0 ? 1 : 0;
}

// A row after the bytes already in `row` (a heading, or none).
int kombination_zeile(FILE *f, Text_Buffer &row, int32_t node, const MemberTableState *state, int32_t value,
                      int32_t is_max, const float *values, const ExtrInfoCell *cell)
{
    // A row that cannot be shown still sends the bytes already in `row`. lastkollektiv_zeile marks
    // its heading as written before it calls this method, so a heading dropped here would not be
    // repeated for the following rows.
    if (!f || !state || !values || !(state->groups & (TAB_VERSCHIEBUNGEN | TAB_KRAEFTE | TAB_FAKTORISIERUNG))) {
        if (f)
            row.write(f);
        return 0;
    }
    const int32_t count = node ? 6 : 10;
    // A value number outside the table, such as the -1 passed for load collectives, selects a row
    // without a leading value: dashes replace the "max" or "min" label, nothing is underlined and
    // is_max has no effect.
    const bool plain = value < 0 || value >= count;
    if (!plain) {
        // A row for one extreme value makes sense only if that value's own column is shown. Values
        // 0 to 2 need the displacement group, the others the force group; otherwise the heading
        // goes out and the row is refused.
        const int32_t need = value < 3 ? TAB_VERSCHIEBUNGEN : TAB_KRAEFTE;
        if (!(state->groups & need)) {
            row.write(f);
            return 0;
        }
        float from = 0, to = 0;
        // The return value needs no test, as the range check above uses the same limits of 6 and
        // 10 and the two positions are therefore set.
        Unterstreichung(node, state->groups, value, &from, &to);
        Text_Buffer markup;
        markup.print("╬{U%.1f %.1f}", double(from), double(to));
        // The markup is handed on through %s below, so the buffer has to be terminated by hand.
        markup.ch('\0');
        const char *name = node ? kKnotenNamen[value] : kStabNamen[value];
        // A negative width given to %*s means left-justified in that many characters, which keeps
        // the name at the left of its field and the values after it aligned.
        if (row.print("  %s%3s %*s ", markup.data(), is_max ? "max" : "min", -label_width(node, value), name) < 0)
            return 0;
    } else {
        row.text(node ? "   ----   " : "   ----  ");
    }
    if (!put_values(row, node, state->groups, values))
        return 0;
    // The cell's text needs both the group flag and a cell. With the column shown but no cell, the
    // row ends after its values. The line break has to wait until the text writer is done, which
    // is why this branch puts it out separately.
    if ((state->groups & TAB_FAKTORISIERUNG) && cell) {
        // The factorisation text is written by its own writer after the values.
        if (row.write(f) < 0 ||
            !Write_Extrinfo_Text(f, cell, 0, "  ", state->start_column,
                                 node ? " ╬{╬R0 9.5}          ..." : " ╬{╬R0 8.5}         ...", state->width, '.',
                                 nullptr))
            return 0;
        return put(f, "\n") ? 1 : 0;
    }
    row.ch('\n');
    return row.write(f) >= 0 ? 1 : 0;
}

// Entry for rows without a heading: the buffer starts empty, so the early exits that flush it add
// nothing to the stream.
int kombination_zeile(FILE *f, int32_t node, const MemberTableState *state, int32_t value, int32_t is_max,
                      const float *values, const ExtrInfoCell *cell)
{
    Text_Buffer row;
    return kombination_zeile(f, row, node, state, value, is_max, values, cell);
}

}   // namespace

TabStops Lastfall_Tabstops(int32_t node, int32_t flags)
{
    return tabstops(node, flags, 5.5f, 0.0f, 0, 107.0f);
}

// The state's right edge counts just when the factorisation column is shown; without it the edge
// follows from the stops. For a node with a first edge of 10, displacements and forces, the stops
// before the final shift are 9.5, 33.5 and 60.5, so the class is 1.
TabStops Kombination_Tabstops(int32_t node, int32_t groups, int32_t first_edge, int32_t right_edge)
{
    return tabstops(node, groups, float(first_edge) - 0.5f, float(right_edge), 1, 106.0f);
}

// Entries 2, 3 and 4 belong to the x, z and rotation directions; one value different from 0 is
// enough. The sign does not matter here, so a rigid direction (negative) and a spring (positive)
// both count. A null pointer means no support.
int32_t Knoten_Hat_Lager(const float *reals)
{
    return reals && (reals[2] != 0.0f || reals[3] != 0.0f || reals[4] != 0.0f) ? 1 : 0;
}

void Build_Knoten_Tabellen_Zustand(const DetailpointRecord *record, int32_t point, int32_t has_support,
                                   MemberTableState *state)
{
    if (!state)
        return;
    *state = MemberTableState{point, 0, 0, 10, 10, 0, 0};
    // The state was already filled with the point and no groups. Without a record it stays like
    // that, and the heading and row writers refuse it.
    if (!record)
        return;
    const int32_t *w = record->w;
    if (w[6]) {
        if (w[7]) {
            state->groups |= TAB_VERSCHIEBUNGEN;
            state->right_edge = 34;
        }
        // The force group of a node needs a support as well as its switch.
        if (w[8] && has_support) {
            state->groups |= TAB_KRAEFTE;
            state->right_edge += 27;
        }
        // This step has to come last because it uses the right edge built up by the groups before
        // it and then replaces it. With displacements and forces the edge is 34 + 27 = 61, so the
        // text starts at 129 - 61 = 68; after that the edge becomes 131.
        if (w[9]) {
            state->groups |= TAB_FAKTORISIERUNG;
            state->start_column = 129 - state->right_edge;
            state->width = 127 - state->first_edge;
            state->right_edge = 131;
        }
    }
    // Set even when w[6] switches the groups off. zeilen_frei reads it later to decide whether
    // rows may appear while the check runs.
    state->row_mode = w[10];
}

// Load-case tables take their groups from words 3 to 5, separate from words 7 to 9 of the node
// combination tables. The support matters for nodes alone, so member callers can pass 0. Word 2,
// the switch of the whole table, is left to the callers.
int32_t Lastfall_Tabellen_Flags(const DetailpointRecord *record, int32_t has_support, int32_t node)
{
    if (!record)
        return 0;
    const int32_t *w = record->w;
    return (w[3] ? TAB_VERSCHIEBUNGEN : 0) | (w[4] && (!node || has_support) ? TAB_KRAEFTE : 0) |
           (w[5] ? TAB_FAKTORISIERUNG : 0);
}

// Writes the title, the stops, the column names and the units in that order. The stop count comes
// before the stops themselves, so both must come from the same TabStops. After the first failed
// write `ok` keeps the remaining parts from being written, and the result is 0.
int Write_Lastfall_Kopf(FILE *f, int32_t node, int32_t flags)
{
    if (!f || !(flags & 7))
        return 0;
    const TabStops t = Lastfall_Tabstops(node, flags);
    bool ok = Lean_Fprintf(f, "\n#SHOWTABLE\n1 0 0\n Lastfallergebnisse\n1 1 -1 -1 %d 0 0 0 0 0 0 0 %d\n", t.n,
                           t.width_class) >= 0 &&
              put_stops(f, t) && put(f, "\n   Nr ");
    if (ok && (flags & TAB_VERSCHIEBUNGEN))
        ok = put(f, node ? kKnotenVerschKopf : kVerschKopf);
    if (ok && (flags & TAB_KRAEFTE))
        ok = put(f, node ? kKnotenKraftKopf : kStabKraftKopf);
    if (ok && (flags & TAB_FAKTORISIERUNG))
        ok = put(f, "  Bezeichnung");
    // Six blanks, as wide as "   Nr " above and as the number field " %4d " of the rows, so that
    // the units stand below their names.
    ok = ok && put(f, "\n      ");
    if (ok && (flags & TAB_VERSCHIEBUNGEN))
        ok = put(f, kVerschEinheit);
    if (ok && (flags & TAB_KRAEFTE))
        ok = put(f, node ? kKnotenKraftEinheit
                         : "     kN/m     kN/m    kNm/m    kNm/m     kN/m    kN/m╬/2╬r    kN/m╬/2╬r");
    return ok && put(f, "\n") ? 1 : 0;
}

// This and the node version below only settle the node argument, which gives both the signature
// that Write_Lastfall_Tabelle expects for its row callback.
int Write_Stab_Lastfall_Zeile(FILE *f, int32_t flags, int32_t number, const float *values, const char *name)
{
    return lastfall_zeile(f, 0, flags, number, values, name);
}

int Write_Knoten_Lastfall_Zeile(FILE *f, int32_t flags, int32_t number, const float *values, const char *name)
{
    return lastfall_zeile(f, 1, flags, number, values, name);
}

namespace {

// Shared by both combination headings, which have already tested the state. The leading line break
// ends the line of stops, so this must follow put_stops directly.
bool kombination_zeilen_kopf(FILE *f, int32_t node, const MemberTableState *s)
{
    const int32_t g = s->groups;
    bool ok = put(f, "\n   ╬bTyp╬r    ");
    if (ok && (g & TAB_VERSCHIEBUNGEN))
        ok = put(f, node ? kKnotenVerschKopf : kVerschKopf);
    if (ok && (g & TAB_KRAEFTE))
        ok = put(f, node ? kKnotenKraftKopf : kStabKraftKopf);
    if (ok && (g & TAB_FAKTORISIERUNG))
        ok = put(f, "  Faktorisierung");
    // The node table starts one column further right: 10 blanks against 9, the same difference as
    // between the two dash labels in kombination_zeile.
    ok = ok && put(f, node ? "\n          " : "\n         ");
    if (ok && (g & TAB_VERSCHIEBUNGEN))
        ok = put(f, kVerschEinheit);
    if (ok && (g & TAB_KRAEFTE))
        ok = put(f, node ? kKnotenKraftEinheit
                         : "     kN/m     kN/m    kNm/m    kNm/m     kN/m     kN/m╬/2╬r    kN/m╬/2╬r");
    return ok && put(f, "\n");
}

}   // namespace

// Needs a state prepared for the point, since stops, column names and units all follow from its
// groups and edges. A result of 1 means that each part was written.
int Write_Stab_Kombination_Kopf(FILE *f, const MemberTableState *s)
{
    if (!f || !s || !(s->groups & 7))
        return 0;
    const TabStops t = Kombination_Tabstops(0, s->groups, s->first_edge, s->right_edge);
    return Lean_Fprintf(f,
                        "\n#SHOWTABLE\n0 1 0\n ╬b╬_Ergebnisse der Lastkombinationen╬r\n1 1 -1 -1 %d 0 0 0 0 0 0 0 "
                        "%d\n",
                        t.n, t.width_class) >= 0 &&
                   put_stops(f, t) && kombination_zeilen_kopf(f, 0, s)
               ? 1
               : 0;
}

// Unlike the member heading, this one also carries the number and name of the check in its title.
// A null name is printed as empty text.
int Write_Knoten_Kombination_Kopf(FILE *f, const MemberTableState *s, int32_t check_number, const char *check_name)
{
    if (!f || !s || !(s->groups & 7))
        return 0;
    const TabStops t = Kombination_Tabstops(1, s->groups, s->first_edge, s->right_edge);
    return Lean_Fprintf(f, "\n#SHOWTABLE\n1 2 0\n Nachweis %d:  %s", check_number, check_name ? check_name : "") >=
                       0 &&
                   Lean_Fprintf(f,
                                "\n \n ╬b╬_Ergebnisse der Lastkombinationen╬r\n1 1 -1 -1 %d 0 0 0 0 0 0 0 %d\n",
                                t.n, t.width_class) >= 0 &&
                   put_stops(f, t) && kombination_zeilen_kopf(f, 1, s)
               ? 1
               : 0;
}

// Gives the start and end of the underline for one value, in the units of the table stops.
// Displacement columns are 8 apart, force columns 9. Member value 4 with displacements shown runs
// from 9.7 + 9 + 24 = 42.7 to 51.3; without them it runs from 18.7 to 27.3. For a value out of
// range the outputs stay untouched and the result is 0.
int Unterstreichung(int32_t node, int32_t groups, int32_t value, float *from, float *to)
{
    if (value < 0 || value >= (node ? 6 : 10))
        return 0;
    double a, b;
    if (value < 3) {
        a = 9.7 + 8.0 * value;
        b = 17.3 + 8.0 * value;
    } else {
        const double shift = (groups & TAB_VERSCHIEBUNGEN) ? 24.0 : 0.0;
        a = 9.7 + 9.0 * (value - 3) + shift;
        b = 18.3 + 9.0 * (value - 3) + shift;
    }
    *from = float(a);
    *to = float(b);
    return 1;
}

int Write_Stab_Kombination_Zeile(FILE *f, const MemberTableState *state, int32_t value, int32_t is_max,
                                 const float *values, const ExtrInfoCell *cell)
{
    return kombination_zeile(f, 0, state, value, is_max, values, cell);
}

int Write_Knoten_Kombination_Zeile(FILE *f, const MemberTableState *state, int32_t value, int32_t is_max,
                                   const float *values, const ExtrInfoCell *cell)
{
    return kombination_zeile(f, 1, state, value, is_max, values, cell);
}

namespace {

// The sign of the support value selects the text: positive is a spring stiffness printed with the
// given format, negative is rigid ("fest"), and zero prints dashes for a free direction. The
// format must take exactly one double.
bool lager_teil(FILE *f, float v, const char *spring_format)
{
    if (v > 0.0f)
        return Lean_Fprintf(f, spring_format, double(v)) >= 0;
    return put(f, v < 0.0f ? "fest" : "----");
}

}   // namespace

// The tests are ordered so that the section is selected last: a node without support leaves the
// current section alone. Sections of nodes are marked with 101 throughout, those of member
// stations with 100.
int32_t Write_Lagerangaben(int32_t i)
{
    FILE *f = Get_NWDP_File();
    const int32_t detail = Get_Knoten_Detailnummer(i);
    const float *r = Get_Knoten_Werte(i);
    if (!f || detail < 0 || !Knoten_Hat_Lager(r) || !Mark_NWDP_Section(detail, 0, 101))
        return 0;
    const bool ok = Lean_Fprintf(f, "\n#SHOWTABLE\n1 0 0\n Lagerangaben\n0 0 -1 -1\n%s", "   ") >= 0 &&
                    put(f, "x-Verschiebung: ") && lager_teil(f, r[2], "C╬\\u,x╬r = %.2f kN/m╬/2╬r") &&
                    put(f, ",  z-Verschiebung: ") && lager_teil(f, r[3], "C╬\\u,z╬r = %.2f kN/m╬/2╬r") &&
                    put(f, ",  Verdrehung: ") && lager_teil(f, r[4], "C╬\\┌╬r = %.2f kNm/m") &&
                    put(f, "\n#END_OF_TEXT\n");
    return ok ? 1 : 0;
}

int32_t Get_Detail_Maske(int32_t i) { return Get_Detail_Mask_Record(i)->mask; }

// Both name getters return pointers into the constant tables above, so callers must not free them.
// A number outside the table gives null.
const char *Get_Wert_Name(int32_t value) { return value >= 0 && value < 10 ? kStabNamen[value] : nullptr; }

const char *Get_Knoten_Wert_Name(int32_t value) { return value >= 0 && value < 6 ? kKnotenNamen[value] : nullptr; }



// ---- Table states of the run ------------------------------------------------------

namespace {

// Shared by the table openers and row writers of the run: one state for members, one for nodes,
// and the object and point of the last heading. The -1 matches no valid point, so the first Set
// call builds its state.
ResultTableState g_state = {{-1, 0, 0, 10, 10, 0, 0}, {-1, 0, 0, 10, 10, 0, 0}, nullptr, -1};

// Converts an index within the current batch to one that is unique over the run. With a window
// starting at 40 and holding 20 stations, index 3 gives 43 and index 20 gives -1. States and
// heading marks keep the global index, because batch indices repeat from window to window.
int32_t global_station(int32_t i)
{
    const PointTable &s = Point_Tables().stations;
    return i >= 0 && i < s.window_count ? s.window_first + i : -1;
}

int32_t global_node(int32_t i)
{
    const PointTable &n = Point_Tables().nodes;
    return i >= 0 && i < n.window_count ? n.window_first + i : -1;
}

}   // namespace

ResultTableState &Result_Table_State() { return g_state; }

// Restores the start values of g_state. Clearing the heading mark matters because it compares
// addresses: an object created later could lie at the address of an earlier one and would then
// lose its heading.
void Reset_Result_Tables()
{
    g_state.stab = MemberTableState{-1, 0, 0, 10, 10, 0, 0};
    g_state.knoten = g_state.stab;
    g_state.last_object = nullptr;
    g_state.last_point = -1;
}

// Rebuilds the state only when it belongs to another point, so it is cheap to call before each
// row. The lookup uses the batch index, the comparison the global one. A station outside the
// window rebuilds with no record, which clears the groups. The result is 1 in either case.
int32_t Set_Stab_Tabelle(int32_t i, MemberTableState *state)
{
    const int32_t p = global_station(i);
    if (state && (p < 0 || state->point != p))
        Build_Stab_Tabellen_Zustand(p < 0 ? nullptr : Find_Controlpoint(i), p, state);
    return 1;
}

// Works like the member version, but also passes on whether the node has a support, since that
// decides about its force columns.
int32_t Set_Knoten_Tabelle(int32_t i, MemberTableState *state)
{
    const int32_t p = global_node(i);
    if (state && (p < 0 || state->point != p))
        Build_Knoten_Tabellen_Zustand(p < 0 ? nullptr : Find_Detailpoint(i), p, Knoten_Hat_Lager(Get_Knoten_Werte(i)),
                                      state);
    return 1;
}

// Starts a new table for the station. The two unnamed parameters are not needed here; the node
// version does read its check for the title.
int32_t Open_Stab_Kombination_Tabelle(int32_t i, void *, const Nachweis *)
{
    FILE *f = Get_NWDP_File();
    if (!f || Get_Stab_Detailnummer(i) < 0)
        return 0;
    // Setting the point to -1 forces a rebuild even if the state already belongs to this station.
    // Forgetting the last heading makes the first collective or extremisation in the new table
    // write its heading again.
    g_state.stab.point = -1;
    Set_Stab_Tabelle(i, &g_state.stab);
    g_state.last_object = nullptr;
    g_state.last_point = -1;
    return Write_Stab_Kombination_Kopf(f, &g_state.stab);
}

int32_t Open_Knoten_Kombination_Tabelle(int32_t i, void *, const Nachweis *check)
{
    FILE *f = Get_NWDP_File();
    if (!f || Get_Knoten_Detailnummer(i) < 0)
        return 0;
    g_state.knoten.point = -1;
    Set_Knoten_Tabelle(i, &g_state.knoten);
    g_state.last_object = nullptr;
    g_state.last_point = -1;
    return Write_Knoten_Kombination_Kopf(f, &g_state.knoten, check ? check->header.id : 0,
                                         check && check->header.name ? check->header.name : "");
}

// ---- Load-case table body -----------------------------------------------------------

int32_t Write_Lastfall_Tabelle(FILE *f, int32_t node, ExtractFileReader *reader, Lastfall_Kopf_Writer header,
                               Lastfall_Zeilen_Writer row, Lastfall_Werte_Reader values,
                               const LastfallTabellenFlags *flags)
{
    if (!f || !reader || !header || !row || !values || !flags || !(flags->flags & 7))
        return 0;
    // The heading callback runs before the load cases are looked at, so a reader without load
    // cases yields a table with a heading, an end mark and no rows.
    if (!header(f, node, flags->flags))
        return 0;
    // Groups in the order of their first load case: one pass collects the
    // code indices per action, a second writes them.
    const int32_t n = reader->numbers ? reader->codes : 0;
    // Keeps the looked-up load case for each code index, so the second pass can use it without
    // another search.
    std::vector<const Lastfall *> cases(size_t(n > 0 ? n : 0));
    // Imperfections without an action form their own group, apart from the
    // load cases whose action is missing.
    static const int imperfections_key = 0;
    // The map has no defined order of iteration, so this list keeps the keys in the order of first
    // appearance. Load cases 1, 2 and 3 with actions A, B and A give the groups A (1, 3) and B
    // (2), and the table prints 1, 3, 2.
    std::vector<const void *> order;
    std::unordered_map<const void *, std::vector<int32_t>> members;
    for (int32_t k = 0; k < n; ++k) {
        const Lastfall *lc = Find_Lastfall(reader->numbers[k]);
        cases[size_t(k)] = lc;
        // The key is an address: that of the action, that of the local marker for imperfections
        // without an action, or null when the load case or its action is missing. The marker is a
        // static object, so its address cannot be that of an action.
        const void *a = lc && lc->action ? static_cast<const void *>(lc->action)
                        : reader->numbers[k] > IMPERFECTION_OFFSET ? &imperfections_key
                                                                   : nullptr;
        auto it = members.find(a);
        if (it == members.end()) {
            order.push_back(a);
            it = members.emplace(a, std::vector<int32_t>{}).first;
        }
        it->second.push_back(k);
    }
    // Must hold the larger of the two value sets, the ten of a member; the node reader fills the
    // first six.
    float v[10];
    for (const void *key : order) {
        const std::vector<int32_t> &ks = members[key];
        // front() is valid because a key enters `order` in the same step that adds the first index
        // to its group.
        const int32_t first = reader->numbers[ks.front()];
        const Lastfall *lead = cases[size_t(ks.front())];
        const Einwirkung *a = lead ? lead->action : nullptr;
        bool ok = put(f, " ╬{╬R0xf00} ╬b");
        // The title follows the first load case of the group: a number above the offset gives the
        // imperfection title, and question marks stand for a missing action.
        if (ok && first > IMPERFECTION_OFFSET)
            ok = put(f, "Imperfektionen");
        else if (ok && !a)
            ok = put(f, "?????");
        else if (ok) {
            ok = Lean_Fprintf(f, "Einwirkung %d", a->header.id) >= 0;
            if (ok && a->header.name && a->header.name[0])
                ok = Lean_Fprintf(f, ": %s", a->header.name) >= 0;
        }
        if (!ok || !put(f, "╬r\n"))
            return 0;
        for (int32_t k : ks) {
            const int32_t number = reader->numbers[k];
            // The reader callback gets the code index counted from 1. If it has no values for a
            // load case, that row alone is left out and the table goes on.
            if (!values(number, k + 1, flags->point, reader, v))
                continue;
            const Lastfall *lc = cases[size_t(k)];
            // Imperfections are stored with an offset on their number; the row shows the number
            // without it, so offset + 3 appears as 3.
            const int32_t shown = number > IMPERFECTION_OFFSET ? number - IMPERFECTION_OFFSET : number;
            if (!row(f, flags->flags, shown, v, lc ? lc->header.name : nullptr)) {
                // A failed row ends the table early, but the end mark is still attempted so that
                // the table does not stay open.
                put(f, "#END_OF_TEXT\n");
                return 0;
            }
        }
    }
    return put(f, "#END_OF_TEXT\n") ? 1 : 0;
}

namespace {

// Copies one point's values of a load case as k floats. If the block has fewer columns than k, the
// rest is set to 0, so the caller's row has no stale entries. When no block is found the result is
// 0 and `values` stays as it was. The caller must provide room for k floats.
int32_t punkt_werte(int32_t number, int32_t index, int32_t point, ExtractFileReader *reader, int32_t m, int32_t k,
                    float *values)
{
    ValueBlock b{};
    if (!Get_Lastfall_Punkt_Block(number, index, point, reader, m, k, &b) || !b.values)
        return 0;
    for (int32_t v = 0; v < k; ++v)
        values[v] = v < b.cols ? float(b.values[v]) : 0.0f;
    return 1;
}

// The adapters differ in the window that gives the number of points and in the row length, 10 for
// members and 6 for nodes. Their signature is that of the reader callback of
// Write_Lastfall_Tabelle.
int32_t stab_werte(int32_t number, int32_t index, int32_t point, ExtractFileReader *reader, float *values)
{
    return punkt_werte(number, index, point, reader, Station_Window().count, 10, values);
}

int32_t knoten_werte(int32_t number, int32_t index, int32_t point, ExtractFileReader *reader, float *values)
{
    return punkt_werte(number, index, point, reader, Node_Window().count, 6, values);
}

}   // namespace

int32_t Write_Stab_Lastfallergebnisse(int32_t i)
{
    FILE *f = Get_NWDP_File();
    const int32_t detail = Get_Stab_Detailnummer(i);
    ExtractFileReader &reader = Last_Xtr_Reader();
    if (!f || detail < 0 || !reader.numbers || reader.codes < 1)
        return 0;
    const DetailpointRecord *r = Find_Controlpoint(i);
    // The flags are worked out before the record is tested for null; that is fine because
    // Lastfall_Tabellen_Flags returns 0 for a null record. The point stored here is the batch
    // index, which the value reader passes on.
    const LastfallTabellenFlags flags{i, Lastfall_Tabellen_Flags(r, 0, 0)};
    if (!r || !r->w[2] || !flags.flags || !Mark_NWDP_Section(detail, 0, 100))
        return 0;
    return Write_Lastfall_Tabelle(f, 0, &reader, Write_Lastfall_Kopf, Write_Stab_Lastfall_Zeile, stab_werte, &flags);
}

// Same course as for members, but with its own reader, the node window and section 101. The
// support of the node decides whether force columns appear.
int32_t Write_Knoten_Lastfallergebnisse(int32_t i)
{
    FILE *f = Get_NWDP_File();
    const int32_t detail = Get_Knoten_Detailnummer(i);
    ExtractFileReader &reader = Klst_Xtr_Reader();
    if (!f || detail < 0 || !reader.numbers || reader.codes < 1)
        return 0;
    const DetailpointRecord *r = Find_Detailpoint(i);
    const LastfallTabellenFlags flags{i, Lastfall_Tabellen_Flags(r, Knoten_Hat_Lager(Get_Knoten_Werte(i)), 1)};
    if (!r || !r->w[2] || !flags.flags || !Mark_NWDP_Section(detail, 0, 101))
        return 0;
    return Write_Lastfall_Tabelle(f, 1, &reader, Write_Lastfall_Kopf, Write_Knoten_Lastfall_Zeile, knoten_werte,
                                  &flags);
}

namespace {

// Kind record of batch station i's design-point data (its first word the
// section kind); null without.
const int32_t *querschnitt_daten(int32_t i)
{
    void *kind = nullptr, *b = nullptr, *c = nullptr;
    const int32_t p = global_station(i);
    if (p < 0 || !Get_Nachweispunkt_Daten(p, &kind, &b, &c))
        return nullptr;
    return static_cast<const int32_t *>(kind);
}

// Section kind of batch station i; 0 without design-point data.
int32_t querschnitt_art(int32_t i)
{
    const int32_t *kind = querschnitt_daten(i);
    return kind ? kind[0] : 0;
}

}   // namespace

int32_t Write_Querschnittsbeschreibung(int32_t i)
{
    FILE *f = Get_NWDP_File();
    const int32_t detail = Get_Stab_Detailnummer(i);
    if (!f || detail < 0)
        return 0;
    const DetailpointRecord *r = Find_Controlpoint(i);
    if (!r || !r->w[1] || !Mark_NWDP_Section(detail, 0, 100))
        return 0;
    if (!put(f, "\n#SHOWTABLE\n1 0 0\n Querschnittsbeschreibung\n0 0 -1 -1\n"))
        return 0;
    const int32_t kind = querschnitt_art(i);
    // Kind 2 goes to the steel text and kind 3 to the concrete text. For another kind, or 0
    // without design-point data, the table has its title and end mark but no content.
    if (kind == 2)
        Write_Stahl_Querschnitt(i);
    else if (kind == 3)
        Print_Beton_Querschnitt(i);
    return put(f, "#END_OF_TEXT\n") ? 1 : 0;
}

// ---- Titled rows and the extremes over all items ----------------------------------

namespace {

// Applies the same group rules as kombination_zeile, but ahead of the title, so that no title is
// left standing above a row that would then be refused. A number outside the value set stands for
// a plain row and needs just one group of any kind.
bool group_shown(const MemberTableState &s, int32_t value, int32_t count)
{
    if (!(s.groups & 7))
        return false;
    if (value < 0 || value >= count)
        return true;
    return (s.groups & (value < 3 ? TAB_VERSCHIEBUNGEN : TAB_KRAEFTE)) != 0;
}

// A null or empty title counts as written, which lets callers pass one for follow-up rows under
// the same heading.
bool put_title(FILE *f, const char *title)
{
    return !title || !title[0] || Lean_Fprintf(f, " ╬{╬R0xf00} ╬b%s╬r\n", title) >= 0;
}

}   // namespace

// Takes no point index: the row is laid out by the shared member state, so that state must have
// been set for the station beforehand.
int32_t Write_Stab_Kombination_Titelzeile(int32_t value, int32_t is_max, const float *values, const char *title,
                                          const ExtrInfoCell *cell)
{
    FILE *f = Get_NWDP_File();
    if (!f || !group_shown(g_state.stab, value, 10) || !put_title(f, title))
        return 0;
    return Write_Stab_Kombination_Zeile(f, &g_state.stab, value, is_max, values, cell);
}

int32_t Write_Knoten_Kombination_Titelzeile(int32_t i, int32_t value, int32_t is_max, const float *values,
                                            const char *title, const ExtrInfoCell *cell)
{
    FILE *f = Get_NWDP_File();
    const float *r = Get_Knoten_Werte(i);
    if (!f || !r || !group_shown(g_state.knoten, value, 6))
        return 0;
    // Displacement v and reaction v + 3 share the support entry r[2 + v]; values 1 and 4 both read
    // r[3], the z direction. A spring therefore shows both rows, a rigid direction the reaction
    // alone and a free one the displacement alone.
    if (value >= 0 && value < 3 && r[2 + value] < 0.0f)
        return 0;   // fixed direction: no displacement
    if (value >= 3 && value < 6 && r[2 + value - 3] == 0.0f)
        return 0;   // free direction: no reaction
    if (!put_title(f, title))
        return 0;
    return Write_Knoten_Kombination_Zeile(f, &g_state.knoten, value, is_max, values, cell);
}

namespace {

const char *const kExtremierungGesamt = " ╬{╬R0xf00} ╬bExtremierung der Lastkombinationen╬r\n";

// Row of value v on one side of the block for batch point i, as floats:
// each half holds per value the full row of the combination that gave its
// extreme, value v's row starting v rows (of the block's width) into the
// half. Values the block does not hold are 0.
bool block_row(const MinMaxBlock *block, int32_t i, int32_t v, int32_t side, int32_t count, float *out)
{
    const double *row = side ? Get_Block_Max_Row(block, i) : Get_Block_Min_Row(block, i);
    const int32_t width = block ? block->cols : 0;
    if (!row || v >= width)
        return false;
    // With a width of 10, value 3 starts at element 30 and its own extreme is element 33; the
    // other elements are the values that occur together with it. The 64-bit factor keeps the index
    // from overflowing, and columns beyond the width become 0.
    for (int32_t k = 0; k < count; ++k)
        out[k] = k < width ? float(row[int64_t(v) * width + k]) : 0.0f;
    return true;
}

}   // namespace

int32_t Write_Stab_Extremierung_Gesamt(int32_t i, const MinMaxBlock *block, const Nachweis *check,
                                       ExtrInfoGrid *grid)
{
    FILE *f = Get_NWDP_File();
    const int32_t detail = Get_Stab_Detailnummer(i);
    if (!f || detail < 0 || !block)
        return 0;
    // Rows of another point may have been written in between, so the state is selected again
    // before its groups are read.
    Set_Stab_Tabelle(i, &g_state.stab);
    if (!(g_state.stab.groups & 7) || !Nachweis_Mehrteilig(0, 0, check) || !Mark_NWDP_Section(detail, 0, 100) ||
        !put(f, kExtremierungGesamt))
        return 0;
    float v[10];
    // Writes the minimum and then the maximum of each value. Rows of hidden groups are refused by
    // the row writer and simply skipped, so the result is 1 once the title is written, whatever
    // happens to single rows.
    for (int32_t value = 0; value < 10; ++value)
        for (int32_t side : {0, 1})
            if (block_row(block, i, value, side, 10, v))
                Write_Stab_Kombination_Zeile(f, &g_state.stab, value, side, v,
                                             grid ? Get_Extrinfo_Cell(grid, i, value, side) : nullptr);
    return 1;
}

int32_t Write_Knoten_Extremierung_Gesamt(int32_t i, const MinMaxBlock *block, const Nachweis *check,
                                         ExtrInfoGrid *grid)
{
    FILE *f = Get_NWDP_File();
    const int32_t detail = Get_Knoten_Detailnummer(i);
    if (!f || detail < 0 || !block)
        return 0;
    Set_Knoten_Tabelle(i, &g_state.knoten);
    if (!(g_state.knoten.groups & 7) || !Nachweis_Mehrteilig(0, 0, check) || !Mark_NWDP_Section(detail, 0, 101) ||
        !put(f, kExtremierungGesamt))
        return 0;
    float v[6];
    // Goes through the titled writer with a null title because that one also checks the support;
    // the plain row writer would print displacements of rigid directions and reactions of free
    // ones.
    for (int32_t value = 0; value < 6; ++value)
        for (int32_t side : {0, 1})
            if (block_row(block, i, value, side, 6, v))
                Write_Knoten_Kombination_Titelzeile(i, value, side, v, nullptr,
                                                    grid ? Get_Extrinfo_Cell(grid, i, value, side) : nullptr);
    return 1;
}

// ---- Row groups of a point while the check runs -----------------------------------

namespace {

// Point, state and row-mode tests of the row groups of a node (node 1) or a
// member station (node 0): a detail point whose state (rebuilt for another
// point) shows a group, row mode 1, or 2 when the check counts at most one
// item. The point's section is selected when they pass.
bool zeilen_frei(int32_t node, int32_t i, const Nachweis *check)
{
    const int32_t detail = node ? Get_Knoten_Detailnummer(i) : Get_Stab_Detailnummer(i);
    if (!Get_NWDP_File() || detail < 0)
        return false;
    MemberTableState &s = node ? g_state.knoten : g_state.stab;
    if (node)
        Set_Knoten_Tabelle(i, &s);
    else
        Set_Stab_Tabelle(i, &s);
    if (!(s.groups & 7))
        return false;
    // Mode 1 lets the rows through, mode 2 only if the check counts no more than one item, and
    // other modes block them.
    if (s.row_mode != 1 && !(s.row_mode == 2 && Count_Nachweis_Items(check, 7) <= 1))
        return false;
    return Mark_NWDP_Section(detail, 0, node ? 101 : 100) != 0;
}

// True when the heading of the object at the point is not the last one
// written. The object itself is the marker: collectives and extremizations
// count their running indices separately.
bool neue_ueberschrift(const void *object, int32_t point)
{
    return object != g_state.last_object || point != g_state.last_point;
}

// Call this only once the heading text is secured, because from then on neue_ueberschrift
// suppresses it for this object and point.
void merke_ueberschrift(const void *object, int32_t point)
{
    g_state.last_object = object;
    g_state.last_point = point;
}

int32_t lastkollektiv_zeile(int32_t node, int32_t i, const float *values, const Lastkollektiv *lk,
                            const Nachweis *check, const ExtrInfoCell *cell)
{
    if (!lk || !values || !zeilen_frei(node, i, check))
        return 0;
    FILE *f = Get_NWDP_File();
    const int32_t p = node ? global_node(i) : global_station(i);
    // The heading (once per collective and point) and the row in one write.
    Text_Buffer row;
    if (neue_ueberschrift(lk, p)) {
        bool ok = row.print(" ╬{╬R0xf00} ╬bLastkollektiv %d", lk->header.id) >= 0;
        if (ok && lk->header.name && lk->header.name[0])
            ok = row.print(": %s", lk->header.name) >= 0;
        // A failure while the heading is being built returns before the mark is set, so the next
        // row of the collective tries the heading again.
        if (!ok)
            return 0;
        row.text("╬r\n");
        merke_ueberschrift(lk, p);
    }
    // The -1 asks for a plain row, as a collective has no single leading value; the heading, if
    // there is one, travels in the same buffer.
    return kombination_zeile(f, row, node, node ? &g_state.knoten : &g_state.stab, -1, 0, values, cell);
}

// Titled row of an extremized value (0 to 9 at a member, 0 to 5 at a node).
int32_t extremierung_zeile(int32_t node, int32_t i, int32_t value, int32_t is_max, const float *values,
                           const Extremierung *e, const Nachweis *check, const ExtrInfoCell *cell)
{
    if (!e || !values || value < 0 || value >= (node ? 6 : 10) || !zeilen_frei(node, i, check))
        return 0;
    const int32_t p = node ? global_node(i) : global_station(i);
    // Stays empty when the heading has already been written, and put_title then adds nothing.
    // snprintf cuts a long name to fit and still terminates the text.
    char title[160];
    title[0] = '\0';
    if (neue_ueberschrift(e, p)) {
        if (e->header.name && e->header.name[0])
            std::snprintf(title, sizeof title, "Extremierung %d: %s", e->header.id, e->header.name);
        else
            std::snprintf(title, sizeof title, "Extremierung %d", e->header.id);
    }
    const int32_t written = node ? Write_Knoten_Kombination_Titelzeile(i, value, is_max, values, title, cell)
                                 : Write_Stab_Kombination_Titelzeile(value, is_max, values, title, cell);
    // The mark is set after the row was written, not before. If the first value is refused, for
    // example the displacement in a rigid direction, the heading moves on to the next row that
    // does appear.
    if (!written)
        return 0;
    merke_ueberschrift(e, p);
    return 1;
}

// The check a collective belongs to, also inside a load-collective group.
const Nachweis *check_of(const Lastkollektiv *lk)
{
    return !lk ? nullptr : lk->check ? lk->check : lk->group ? lk->group->check : nullptr;
}

// The ten member values of the engine's row as the row writers print them;
// null without a row.
const float *als_floats(const double *values, float (&out)[10])
{
    // The result is the caller's own array or null. Null passes on to the row functions, which
    // refuse it, so the engine wrappers need no test of their own.
    if (!values)
        return nullptr;
    for (int k = 0; k < 10; ++k)
        out[k] = float(values[k]);
    return out;
}

}   // namespace

int32_t Write_Knoten_Lastkollektiv_Zeilen(int32_t i, const float *values, const Lastkollektiv *collective,
                                          const ExtrInfoCell *cell)
{
    return lastkollektiv_zeile(1, i, values, collective, check_of(collective), cell);
}

int32_t Write_Knoten_Extremierung_Zeile(int32_t i, int32_t value, int32_t is_max, const float *values,
                                        const Extremierung *e, const ExtrInfoCell *cell)
{
    return extremierung_zeile(1, i, value, is_max, values, e, e ? e->check : nullptr, cell);
}

// Converts the double values and prefers the check handed in; the collective's own check, or that
// of its group, serves when none is given. The local array lives until the call returns, which
// suffices because the row is written at once.
int32_t Write_Stab_Lastkollektiv_Zeile(int32_t i, const double *values, const Lastkollektiv *collective,
                                       const Nachweis *check, const ExtrInfoCell *cell)
{
    float v[10];
    return lastkollektiv_zeile(0, i, als_floats(values, v), collective, check ? check : check_of(collective),
                               cell);
}

int32_t Write_Stab_Extremierung_Zeile(int32_t i, int32_t value, int32_t is_max, const double *values,
                                      const Extremierung *e, const Nachweis *check, const ExtrInfoCell *cell)
{
    float v[10];
    return extremierung_zeile(0, i, value, is_max, als_floats(values, v), e,
                              check ? check : e ? e->check : nullptr, cell);
}

// ---- Check frames ---------------------------------------------------------------------

namespace {


// The type in the check data takes precedence over that of the check; with neither the result is
// 0.
int32_t check_type(const Nachweisdaten *data, const Nachweis *check)
{
    return data ? data->type_number : check ? check->type_number : 0;
}

}   // namespace

int32_t Write_Nachweis_Tabelle(int32_t i, Nachweisdaten *data, Nachweis *check, int32_t word1, int32_t word2)
{
    FILE *f = Get_NWDP_File();
    const int32_t detail = Get_Stab_Detailnummer(i);
    if (!f || detail < 0)
        return 0;
    const DetailMaskRecord *mask = Get_Detail_Mask_Record(i);
    // With an empty mask the table depends on the combination groups, so the state is rebuilt from
    // scratch and must show at least one. A mask with any bit set skips this test and leaves the
    // shared state alone.
    if (!mask->mask) {
        g_state.stab.point = -1;
        Set_Stab_Tabelle(i, &g_state.stab);
        if (!(g_state.stab.groups & 7))
            return 0;
    }
    if (!Mark_NWDP_Section(detail, 0, 100) ||
        Lean_Fprintf(f, "\n#SHOWTABLE\n1 0 0\n Nachweis %d:  %s\n0 0 -1 -1\n", check ? check->header.id : 0,
                     check && check->header.name ? check->header.name : "") < 0)
        return 0;
    // Concrete and steel types have their own writers. Other types get a note with the check
    // number unless they count as designed, in which case the table holds its title alone.
    const int32_t t = check_type(data, check);
    if (Is_Rc_Check_Type(t))
        Print_Beton_Parameter(i, data, check, word1, word2);
    else if (Is_Steel_Check_Type(t))
        Write_Stahl_Nachweis(i, data);
    else if (!Is_Designed_Nachweistyp(t)) {
        char note[COMBINATION_ONLY_TEXT_SIZE];
        Combination_Only_Text(check ? check->header.id : 0, t, note, sizeof note);
        if (Lean_Fprintf(f, " %s\n", note) < 0)
            return 0;
    }
    return put(f, "#END_OF_TEXT\n") ? 1 : 0;
}

// Writes to the current detail stream without selecting a section. No end mark is put out here, so
// the table is still open when this returns.
int32_t Open_Nachweis_Lastkombinationen(int32_t i, Nachweisdaten *data)
{
    FILE *f = CurrentDetailStream;
    if (!f || Get_Stab_Detailnummer(i) < 0)
        return 0;
    const DetailpointRecord *r = Find_Controlpoint(i);
    if (!r || !r->w[11] || check_type(data, nullptr) == 999)
        return 0;
    DAD_setFlags(f, 256);
    return put(f, "\n#SHOWTABLE\n0 1 1\n ╬b╬_Nachweis der Lastkombinationen╬r\n \n0 0 -1 -1\n") ? 1 : 0;
}

// ---- Summaries ------------------------------------------------------------------------

int32_t Write_Nachweis_Zusammenfassung(int32_t i, Nachweisdaten *data, Nachweis *check, NachweisResult *result)
{
    FILE *f = CurrentDetailStream;
    // The index is compared with the number of points in the result before flags[i] is read. A
    // status of 0 then means there is nothing to summarise for this point.
    if (!f || Get_Stab_Detailnummer(i) < 0 || !result || !result->filled || !result->flags || i >= result->n_pnt)
        return 0;
    const int32_t status = result->flags[i];
    if (!status || !(Get_Detail_Mask_Record(i)->mask & 4) || !put(f, "  ╬bZusammenfassung:╬r\n"))
        return 0;
    const int32_t *section = querschnitt_daten(i);
    const int32_t kind = section ? section[0] : 0;
    // Both read value k of the row in which value k is extreme (the diagonal
    // of a half): the steel texts at k x (row length + 1) with the row length
    // of the block as their stride, the concrete lines at k x stride with the
    // stride count + 1.
    if (kind == 2) {
        // With a row length of 10, value 3 of row 3 is element 33: the steel text reaches it as 3
        // x (10 + 1), the concrete lines as 3 x 11 with the stride passed below. Passing the same
        // number to both would make one of them read off the diagonal.
        Write_Stahl_Zusammenfassung(i, data, check, status, Get_Block_Min_Row(&result->lf, i), result->nw.cols,
                                    Get_Block_Min_Row(&result->nw, i), Get_Block_Max_Row(&result->nw, i),
                                    result->nw_grid);
    } else if (kind == 3) {
        Print_Beton_Bewehrung(i, section, result->nw_grid, 0, 0, status, result->n_lf + 1,
                              Get_Block_Min_Row(&result->lf, i), Get_Block_Max_Row(&result->lf, i),
                              result->n_nw + 1, Get_Block_Min_Row(&result->nw, i), Get_Block_Max_Row(&result->nw, i),
                              result->nw_grid ? 1 : 0);
    }
    return 1;
}

// Needs non-zero flags, values and word 15 of the record before it selects the section. As with
// the section description, a kind other than 2 or 3 leaves a table with a title and no lines.
int32_t Write_Zusammenfassung_Alle_Nachweise(int32_t i, int32_t flags, const double *values, ExtrInfoGrid *grid)
{
    FILE *f = Get_NWDP_File();
    const int32_t detail = Get_Stab_Detailnummer(i);
    if (!f || detail < 0 || !flags || !values)
        return 0;
    const DetailpointRecord *r = Find_Controlpoint(i);
    if (!r || !r->w[15] || !Mark_NWDP_Section(detail, 0, 100) ||
        !put(f, "\n#SHOWTABLE\n1 0 0\n Zusammenfassung aller Nachweise\n0 0 -1 -1\n"))
        return 0;
    const int32_t kind = querschnitt_art(i);
    if (kind == 2)
        Write_Stahl_Zusammenfassung_Alle(i, flags, values, grid);
    else if (kind == 3)
        Print_Beton_Bewehrung_Liste(i, flags, values, grid);
    return put(f, "#END_OF_TEXT\n") ? 1 : 0;
}

namespace {

// The batch loop calls the point slots without an answer.
void querschnitt_hook(int32_t i) { Write_Querschnittsbeschreibung(i); }
// The table writers return int32_t and cannot be stored as functions without a result, so these
// adapters drop the answer.
void stab_lastfall_hook(int32_t i) { Write_Stab_Lastfallergebnisse(i); }
void knoten_lastfall_hook(int32_t i) { Write_Knoten_Lastfallergebnisse(i); }
void lager_hook(int32_t i) { Write_Lagerangaben(i); }

}   // namespace

// Connects the writers above to the document's hook slots; a slot number and the parameter list of
// its function belong together. The point slots take the adapters, the numbered slots the writers
// themselves.
void Install_Result_Table_Hooks()
{
    Set_Doc_Hook<DocHook_Mask>(DOC_DETAIL_MASK, Get_Detail_Maske);
    Set_Doc_Hook<DocHook_Name>(DOC_DETAIL_VALUE_NAME, Get_Wert_Name);
    Set_Doc_Hook<DocHook_Point>(DOC_DETAIL_STATION_SECTION, querschnitt_hook);
    Set_Doc_Hook<DocHook_Point>(DOC_DETAIL_STATION_RESULTS, stab_lastfall_hook);
    Set_Doc_Hook<DocHook_Point>(DOC_DETAIL_NODE_RESULTS, knoten_lastfall_hook);
    Set_Doc_Hook<DocHook_Point>(DOC_DETAIL_NODE_SECTION, lager_hook);
    Set_Doc_Hook(25, Open_Knoten_Kombination_Tabelle);
    Set_Doc_Hook(26, Write_Knoten_Extremierung_Gesamt);
    Set_Doc_Hook(28, Write_Knoten_Extremierung_Zeile);
    Set_Doc_Hook(29, Write_Knoten_Lastkollektiv_Zeilen);
    Set_Doc_Hook(35, Open_Nachweis_Lastkombinationen);
    Set_Doc_Hook(36, Open_Stab_Kombination_Tabelle);
    Set_Doc_Hook(37, Write_Nachweis_Tabelle);
    Set_Doc_Hook(38, Write_Stab_Extremierung_Gesamt);
    Set_Doc_Hook(33, Write_Zusammenfassung_Alle_Nachweise);
    Set_Doc_Hook(34, Write_Nachweis_Zusammenfassung);
}
