// Point-level texts of the design run (see detailtext.h).
#include "designrun/detailtext.h"

#include "base/kbzparam.h"
#include "base/numfmt.h"
#include "base/usercomment.h"
#include "design/checkmodel.h"
#include "design/loadcase.h"
#include "design/nwepmark.h"
#include "designrun/batchloop.h"
#include "designrun/detailpoints.h"
#include "designrun/dochooks.h"
#include "designrun/kbzexport.h"
#include "designrun/nwdpfile.h"
#include "designrun/pointtables.h"
#include "designrun/runstate.h"

#include <algorithm>
#include <cstring>
#include <string>

// Writes the point-level texts of the design run (contents entries, headings and export objects),
// and looks up the numbers, reals and blobs of a batch point. A batch index is first turned into a
// detail or export number through the window columns, and a negative number ends the work for that
// point. The heading code exists once and is driven by two tables of function pointers, one for
// the detail text and one for the export text. Selecting a section leaves its file in the side's
// current stream, and a null stream means the point shows no such text. Kept export objects and a
// small text buffer live in one shared state until Reset_Detail_Texts clears them.
FILE* CurrentDetailStream = nullptr;
FILE* CurrentExportStream = nullptr;

namespace {

constexpr int32_t kStationKind = 100;
constexpr int32_t kNodeKind = 101;
constexpr int32_t kExportElement = -3;   // section of the export-point objects
// Includes the terminating zero, so a label holds at most 99 characters.
constexpr int32_t kLabelSize = 100;
constexpr int32_t kStationInts = 3, kStationReals = 16;
constexpr int32_t kNodeInts = 3, kNodeReals = 12;
// A bit value tested with &, not a count.
constexpr int32_t kMaskHeadings = 2;     // switch 12: headings and check texts

struct State {
    // Both objects are made on first use, refilled for each point and owned here until
    // Reset_Detail_Texts deletes them.
    KBZExportObject* station_object = nullptr;
    KBZExportObject* node_object = nullptr;
    char action_text[16] = "";
};
State g;

// ---- Window columns -------------------------------------------------------------

int32_t column_at(const PointWindow& w, const int32_t* (PointWindow::*column), int32_t i)
{
    // The range test comes first, so neither a bad index nor a null column is ever read. Both give
    // -1, the same value callers take as "no number".
    return i >= 0 && i < w.count && w.*column ? (w.*column)[i] : -1;
}

const float* reals_at(const PointWindow& w, int32_t i)
{
    // The reals lie point after point: with 16 reals per point, i = 2 starts at offset 32.
    // Widening to size_t before multiplying keeps the offset from overflowing 32 bits in large
    // tables.
    return i >= 0 && i < w.count && w.reals && w.reals_per_point > 0 ? w.reals + size_t(i) * size_t(w.reals_per_point)
                                                                     : nullptr;
}

// An empty blob counts as none, so a non-null result has at least one byte.
const std::vector<unsigned char>* blob_at(const PointWindow& w, int32_t i)
{
    return i >= 0 && i < w.count && w.blob && !w.blob[i].empty() ? &w.blob[i] : nullptr;
}

// Binary search, so the list must be sorted by ascending number. With the numbers 3, 7, 9 a search
// for 7 returns that entry's index; a search for 8 stops at 9, fails the equality test and gives
// -1.
int32_t ordinal_in(const std::vector<PointListEntry>& list, int32_t number)
{
    if (number < 0)
        return -1;
    const auto it = std::lower_bound(list.begin(), list.end(), number,
                                     [](const PointListEntry& e, int32_t n) { return e.number < n; });
    return it != list.end() && it->number == number ? it->index : -1;
}

// ---- Labels ---------------------------------------------------------------------

int32_t station_member(int32_t i)
{
    // Preset so that a lookup that leaves the variable alone yields -1 and not an undefined value.
    int32_t member = -1;
    Get_Batch_Station(i, &member, nullptr);
    return member;
}

int32_t batch_node_number(int32_t i)
{
    int32_t node = -1;
    Get_Batch_Node(i, &node, nullptr);
    return node;
}

// The first real of a station is its position s. A station without reals also gives 0.0, so the
// result alone does not tell the two cases apart.
double station_s(int32_t i)
{
    const float* r = Get_Stab_Werte(i);
    return r ? double(r[0]) : 0.0;
}

// Coordinates a node label and a node object show: those the run declares,
// at most three and at most the node's reals.
int32_t node_coordinates()
{
    const PointTables& t = Point_Tables();
    // With 2 declared coordinates and 5 reals per node the result is 2; the outer max turns a
    // negative count into 0. The limit keeps node_label within its three axis texts and within the
    // node's reals.
    return std::max(0, std::min({t.constants.node_coords, 3, t.nodes.reals_per_point}));
}

// The label of a point: the hook's text when the slot is set, else the
// built-in text made by `fill`.
template <class Fill>
void label(char* text, int slot, int32_t i, int32_t number, int32_t owner, const float* reals, Fill fill)
{
    // Cleared first so that a hook that writes nothing leaves an empty label, which contents_entry
    // then skips.
    text[0] = '\0';
    if (DocHook_Label hook = Doc_Hook<DocHook_Label>(slot)) {
        hook(text, kLabelSize, i, number, owner, reals);
        // The hook is told the buffer size, but the terminator is set here anyway, so an
        // unterminated text cannot run past the buffer.
        text[kLabelSize - 1] = '\0';
    } else {
        fill();
    }
}

// "<lead> bei x = .., y = .., z = .." with the node's coordinates.
void node_label(char* text, const char* lead, int32_t shown, const float* reals)
{
    static const char* const kAxis[3] = {" bei x = %.2f m", ", y = %.2f m", ", z = %.2f m"};
    // snprintf returns the length the full text would have had, so `used` can exceed the buffer
    // size after a cut. The loop tests this before it subtracts; otherwise the unsigned difference
    // would wrap to a huge size.
    size_t used = size_t(std::snprintf(text, size_t(kLabelSize), "%s", lead));
    for (int32_t c = 0; c < shown && reals && used < size_t(kLabelSize); ++c)
        used += size_t(std::snprintf(text + used, size_t(kLabelSize) - used, kAxis[c], double(reals[c])));
}

// ---- Contents entries -----------------------------------------------------------

void contents_entry(int32_t detail, int32_t kind, const char* text, const DetailpointRecord* record)
{
    FILE* f = Get_NWDP_File();
    if (!f)
        return;
    // The text is tested before the mark, so no section is marked when there is nothing to write.
    if (text[0] && Mark_NWDP_Section(detail, 0, kind))
        Lean_Fprintf(f, "\n#CONTENTS\n %s\n", text);
    // Independent of the label: a record's own text is written even if the label is empty. The
    // section is marked again because the first call may have been skipped.
    if (record && record->text && record->text[0] && Mark_NWDP_Section(detail, 0, kind))
        Write_User_Comment(f, record->text);
}

// ---- Headings (one code for the detail side and the export side) ----------------

struct HeadingSide {
    // The point's number on this side; negative means the point does not take part.
    int32_t (*number)(int32_t i);
    FILE* (*file)();
    int (*mark)(FILE* f, int32_t e, int32_t p, int32_t n);
    int mask_slot;
    int name_slot;
    // Points at the global stream variable, so the shared code can set or clear the right one.
    FILE** stream;
};

int mark_detail(FILE* f, int32_t e, int32_t p, int32_t n) { return Mark_Detail_Section(f, e, p, n); }

// The detail side: detail numbers, the NWND file and CurrentDetailStream.
const HeadingSide kDetailSide = {Get_Stab_Detailnummer, Get_NWND_File,   mark_detail,
                                 DOC_DETAIL_MASK,       DOC_DETAIL_VALUE_NAME, &CurrentDetailStream};
// The export side has the same layout with its own numbers, file, hook slots and stream, so a
// change in the shared heading code affects both outputs.
const HeadingSide kExportSide = {Get_Stab_Exportnummer, Get_EXND_File,   Mark_Section,
                                 DOC_EXPORT_MASK,       DOC_EXPORT_VALUE_NAME, &CurrentExportStream};

int32_t side_flags(const HeadingSide& side, int32_t i)
{
    // No flags without a number or an open file. Callers rely on this: a nonzero result means
    // select_stream may use both.
    if (side.number(i) < 0 || !side.file())
        return 0;
    DocHook_Mask hook = Doc_Hook<DocHook_Mask>(side.mask_slot);
    // Without a mask hook every kind of output is on; with one, its answer is taken as it is.
    return hook ? hook(i) : DETAIL_MASK_ALL;
}

// Selects the point's section of the side's text and makes it the current
// stream; null (and the stream null) when the point shows no such text.
FILE* select_stream(const HeadingSide& side, int32_t i)
{
    // Makes no test of its own, so callers must first have had a nonzero result from side_flags
    // for the same point.
    FILE* f = side.file();
    side.mark(f, side.number(i), 0, kStationKind);
    *side.stream = f;
    return f;
}

FILE* open_heading(const HeadingSide& side, int32_t i)
{
    // The stream is cleared as well as null returned, so that later output for this point does not
    // land in the section of the point before it.
    if (!(side_flags(side, i) & kMaskHeadings)) {
        *side.stream = nullptr;
        return nullptr;
    }
    return select_stream(side, i);
}

const char* name_or_empty(const char* name) { return name ? name : ""; }

void lastkollektiv_heading(const HeadingSide& side, int32_t i, const Lastkollektiv* lk)
{
    FILE* f = open_heading(side, i);
    // With a null lk the section has already been selected and stays current; only the heading
    // line is left out.
    if (!f || !lk)
        return;
    // Within a group the line gives both numbers but the name of the group, not that of the
    // Lastkollektiv itself.
    if (lk->group)
        Lean_Fprintf(f, "  ╬bLastkollektiv %d, Lastkollektivgruppe %d:╬r %s\n", lk->header.id, lk->group->header.id,
                     name_or_empty(lk->group->header.name));
    else
        Lean_Fprintf(f, "  ╬bLastkollektiv %d:╬r %s\n", lk->header.id, name_or_empty(lk->header.name));
}

void extremierung_heading(const HeadingSide& side, int32_t i, int32_t value, int32_t is_max, const Extremierung* e)
{
    DocHook_Name hook = Doc_Hook<DocHook_Name>(side.name_slot);
    // The value's name comes only from the hook, so without a hook, an Extremierung or the
    // headings bit there is no heading and the stream is cleared. This differs from the
    // Lastkollektiv heading, where a null object leaves the section selected.
    const char* name = hook && e && (side_flags(side, i) & kMaskHeadings) ? hook(value) : nullptr;
    if (!name) {
        *side.stream = nullptr;
        return;
    }
    FILE* f = select_stream(side, i);
    // Tested before the parent, so a group container that has a parent still shows its plain
    // number.
    if (e->header.type & NW_TYP_GRUPPENCONTAINER) {
        Lean_Fprintf(f, "  ╬bLastkollektivgruppe %d:╬r", e->header.id);
    } else if (e->parent) {
        // "2/1": the numbers of the parents joined by slashes; room for each
        // level's number, slash and sign, however deep the input nests them.
        size_t levels = 0;
        // Counts e itself too, so an entry with one parent has 2 levels and gets 2 * 13 + 1 = 27
        // bytes. A 32-bit number needs at most 11 characters with its sign, and the slash makes
        // 12.
        for (const Extremierung* p = e; p; p = p->parent)
            ++levels;
        std::string number(levels * 13 + 1, '\0');
        Format_Extremierung_Nummer(&number[0], e);
        // Printed through c_str, so the unused zero bytes at the end of the string do not appear.
        Lean_Fprintf(f, "  ╬bExtremierung %s:╬r", number.c_str());
    } else {
        Lean_Fprintf(f, "  ╬bExtremierung %d:╬r", e->header.id);
    }
    // Ends the line begun in one of the three branches above, none of which writes a line break.
    Lean_Fprintf(f, " %s %s\n", is_max ? "max" : "min", name);
}

void free_heading(const HeadingSide& side, int32_t i, const char* text)
{
    // The section is selected even for an empty text, so this can also be used just to set the
    // stream.
    FILE* f = open_heading(side, i);
    if (f && text && text[0])
        Lean_Fprintf(f, "  ╬b%s╬r\n", text);
}

int32_t select_bits(const HeadingSide& side, int32_t i, int32_t bits)
{
    // The caller gets back which of its requested bits are on. With flags 2, a request for 6
    // returns 2 and selects the section; a request for 4 returns 0 and clears the stream.
    const int32_t common = side_flags(side, i) & bits;
    if (common)
        select_stream(side, i);
    else
        *side.stream = nullptr;
    return common;
}

// ---- Export objects -------------------------------------------------------------

// The kept object of a kind with a cleared parameter set of the given size,
// or null (the object is then freed and made anew next time).
KBZExportObject* export_object(KBZExportObject*& kept, int32_t type, int32_t ints, int32_t reals)
{
    // `kept` is a reference to the pointer in the shared state, so a new object is stored there at
    // once and reused for the next point.
    if (!kept && !(kept = ExpObj_New(type, 0, 0, nullptr, nullptr, nullptr)))
        return nullptr;
    // Cleared before resizing so that values of the previous point are not carried into this one.
    ParamSet_Clear(&kept->params);
    if (!ParamSet_Resize(&kept->params, ints, reals, 0)) {
        ExpObj_Delete(kept);
        // Resets the shared pointer too; otherwise the next call would use the deleted object.
        kept = nullptr;
    }
    return kept;
}

} // namespace

// ---- Lookups ----------------------------------------------------------------------

int32_t Get_Stab_Detailnummer(int32_t i) { return column_at(Station_Window(), &PointWindow::detail_number, i); }
int32_t Get_Knoten_Detailnummer(int32_t i) { return column_at(Node_Window(), &PointWindow::detail_number, i); }
int32_t Get_Stab_Exportnummer(int32_t i) { return column_at(Station_Window(), &PointWindow::export_number, i); }
int32_t Get_Knoten_Exportnummer(int32_t i) { return column_at(Node_Window(), &PointWindow::export_number, i); }
const float* Get_Stab_Werte(int32_t i) { return reals_at(Station_Window(), i); }
const float* Get_Knoten_Werte(int32_t i) { return reals_at(Node_Window(), i); }

// Goes from batch index to detail number to position in the run's sorted list; a point without a
// number ends as -1 in ordinal_in. The three functions below work the same way on their own lists.
int32_t Get_Stab_Detail_Ordinal(int32_t i)
{
    return ordinal_in(Nachweis_Lauf_State().detail_stations, Get_Stab_Detailnummer(i));
}
int32_t Get_Knoten_Detail_Ordinal(int32_t i)
{
    return ordinal_in(Nachweis_Lauf_State().detail_nodes, Get_Knoten_Detailnummer(i));
}
int32_t Get_Stab_Export_Ordinal(int32_t i)
{
    return ordinal_in(Nachweis_Lauf_State().export_stations, Get_Stab_Exportnummer(i));
}
int32_t Get_Knoten_Export_Ordinal(int32_t i)
{
    return ordinal_in(Nachweis_Lauf_State().export_nodes, Get_Knoten_Exportnummer(i));
}

// Taken from the full station table, not from the window that bounds the batch index in the
// lookups above.
int32_t Get_Stationszahl() { return Point_Tables().stations.total; }

const std::vector<unsigned char>* Get_Stab_Blob(int32_t i) { return blob_at(Station_Window(), i); }
const std::vector<unsigned char>* Get_Knoten_Blob(int32_t i) { return blob_at(Node_Window(), i); }

Lastfall* Find_Lastfall(int32_t number) { return Find_Lastfall_Nummer(Design_Run_State().actions, number); }

// Both forms are three characters wide so that columns line up: action 7 gives two blanks and 7, a
// missing load case or action gives " --". The result points into a shared buffer that the next
// call overwrites, so copy it if two texts are needed at once.
const char* Get_Einwirkung_Text(int32_t load_case)
{
    const Lastfall* lc = Find_Lastfall(load_case);
    if (lc && lc->action)
        std::snprintf(g.action_text, sizeof g.action_text, "%3d", lc->action->header.id);
    else
        std::snprintf(g.action_text, sizeof g.action_text, "%s", " --");
    return g.action_text;
}

// ---- Contents entries -------------------------------------------------------------

void Write_Detailpunkt_Eintrag(int32_t i)
{
    const int32_t detail = Get_Stab_Detailnummer(i);
    // Tested before the label is made, so the label hook is not called for an entry that could not
    // be written.
    if (detail < 0 || !Get_NWDP_File())
        return;
    const int32_t member = station_member(i);
    char text[kLabelSize];
    label(text, DOC_STATION_LABEL, i, detail, member, Get_Stab_Werte(i), [&] {
        std::snprintf(text, sizeof text, "Detailnachweispunkt %d:  Stab %d bei s = %.2f m\n", detail, member,
                      station_s(i));
    });
    // A station without a record of its own gets the default record, so a text held in the default
    // is written for it as well.
    contents_entry(detail, kStationKind, text, Find_Controlpoint(i));
}

void Write_Detailknoten_Eintrag(int32_t i)
{
    const int32_t detail = Get_Knoten_Detailnummer(i);
    if (detail < 0 || !Get_NWDP_File())
        return;
    const int32_t node = batch_node_number(i);
    const float* reals = Get_Knoten_Werte(i);
    char text[kLabelSize];
    label(text, DOC_NODE_LABEL, i, detail, node, reals, [&] {
        char lead[32];
        std::snprintf(lead, sizeof lead, "Detailnachweisknoten %d", node);
        // Node 12 with two coordinates becomes "Detailnachweisknoten 12 bei x = 1.50 m, y = 2.00
        // m"; with no coordinates only the lead remains.
        node_label(text, lead, node_coordinates(), reals);
    });
    contents_entry(detail, kNodeKind, text, Find_Detailpoint(i));
}

// ---- Headings ---------------------------------------------------------------------

int32_t Get_Detailausgabe_Flags(int32_t i) { return side_flags(kDetailSide, i); }
void Write_Lastkollektiv_Heading(int32_t i, const Lastkollektiv* lk) { lastkollektiv_heading(kDetailSide, i, lk); }
void Write_Extremierung_Heading(int32_t i, int32_t value, int32_t is_max, const Extremierung* e)
{
    extremierung_heading(kDetailSide, i, value, is_max, e);
}
void Write_Detail_Heading(int32_t i, const char* text) { free_heading(kDetailSide, i, text); }
int32_t Select_Detail_Stream(int32_t i, int32_t bits) { return select_bits(kDetailSide, i, bits); }

int32_t Get_Export_Flags(int32_t i) { return side_flags(kExportSide, i); }
void Write_Export_Lastkollektiv_Heading(int32_t i, const Lastkollektiv* lk)
{
    lastkollektiv_heading(kExportSide, i, lk);
}
void Write_Export_Extremierung_Heading(int32_t i, int32_t value, int32_t is_max, const Extremierung* e)
{
    extremierung_heading(kExportSide, i, value, is_max, e);
}
void Write_Export_Heading(int32_t i, const char* text) { free_heading(kExportSide, i, text); }
int32_t Select_Export_Stream(int32_t i, int32_t bits) { return select_bits(kExportSide, i, bits); }

// ---- Export objects ---------------------------------------------------------------

void Write_Export_Stabpunkt(int32_t i)
{
    const int32_t number = Get_Stab_Exportnummer(i);
    FILE* f = Get_NWEP_File();
    if (number < 0 || !f)
        return;
    const int32_t member = station_member(i);
    const double s = station_s(i);
    char name[kLabelSize];
    label(name, DOC_STATION_LABEL, i, number, member, Get_Stab_Werte(i), [&] {
        std::snprintf(name, sizeof name, "Punkt %d: Stab %d bei s = %.2f m", number, member, s);
    });
    KBZExportObject* o = export_object(g.station_object, 3, kStationInts, kStationReals);
    // The object is shared by all station points, so its header is set anew for each. If that
    // fails nothing is written and no section is marked.
    if (!o || !ObjHeader_Set(3, number, Get_Station_Label_Nummer(i), name, &o->header))
        return;
    o->params.ints[0] = member;
    o->params.ints[1] = 0;
    // Word 22 of the station's record, or of the default record when it has none.
    o->params.ints[2] = Find_Controlpoint(i)->w[22];
    o->params.doubles[0] = s;
    // Marked only once the object is complete. The mark's result decides whether it is written.
    if (Mark_NWEP_Section(kExportElement, 0, kStationKind))
        ExpObj_Write(f, o);
}

void Write_Export_Knoten(int32_t i)
{
    const int32_t number = Get_Knoten_Exportnummer(i);
    FILE* f = Get_NWEP_File();
    if (number < 0 || !f)
        return;
    const int32_t node = batch_node_number(i);
    const float* reals = Get_Knoten_Werte(i);
    const int32_t shown = node_coordinates();
    char name[kLabelSize];
    label(name, DOC_NODE_LABEL, i, number, node, reals, [&] {
        char lead[32];
        std::snprintf(lead, sizeof lead, "Knoten %d", node);
        node_label(name, lead, shown, reals);
    });
    KBZExportObject* o = export_object(g.node_object, 4, kNodeInts, kNodeReals);
    if (!o || !ObjHeader_Set(4, number, Get_Node_Label_Nummer(i), name, &o->header))
        return;
    o->params.ints[0] = node;
    // Says how many of the reals below are coordinates, 0 to 3.
    o->params.ints[1] = shown;
    o->params.ints[2] = Find_Detailpoint(i)->w[22];
    // At most three reals are set, well within the 12 requested; each float is widened to double.
    for (int32_t c = 0; c < shown && reals; ++c)
        o->params.doubles[c] = reals[c];
    if (Mark_NWEP_Section(kExportElement, 0, kNodeKind))
        ExpObj_Write(f, o);
}

void Reset_Detail_Texts()
{
    // Both objects must be deleted before the state is overwritten, as it holds the only kept
    // pointers to them.
    ExpObj_Delete(g.station_object);
    ExpObj_Delete(g.node_object);
    // Also empties the action text, so a pointer from an earlier Get_Einwirkung_Text now reads as
    // an empty string.
    g = State{};
    // The streams are only forgotten here, not closed; they come from the file getters of the two
    // sides.
    CurrentDetailStream = nullptr;
    CurrentExportStream = nullptr;
}
