// Check documents of the design run (see checkdocs.h).
#include "designrun/checkdocs.h"

#include "base/projfile.h"
#include "design/checkmodel.h"
#include "design/checktype.h"
#include "design/nwepmark.h"
#include "design/results.h"
#include "designrun/batchloop.h"
#include "designrun/detailtext.h"
#include "designrun/dochooks.h"
#include "designrun/nwdpfile.h"
#include "designrun/outputcheck.h"
#include "designrun/pointtables.h"
#include "designrun/progress.h"
#include "designrun/resulttables.h"
#include "designrun/viewerfiles.h"
#include "designrun/viewertables.h"
#include "platform/dadovarevaz.h"

#include <cerrno>
#include <cstring>

namespace {

// Frames each check of the design run with its documents. Init_Nachweis_Dokument opens the index
// file and the sections of the selected batch points. Exit_Nachweis_Dokument closes those
// sections, appends the collected temporary texts to the detail and export files, and writes the
// summary table. The two must run as a pair, because the node result and the index file name stay
// in g_cd between them. The point functions look up a document hook by slot number and call it
// with the point's section marked; where text goes into a temporary file, a global stream pointer
// is set for the call and cleared afterwards.
constexpr int32_t kStationKind = 100;
constexpr int32_t kNodeKind = 101;
constexpr int32_t kSummaryValues = 16;
// Bit of the detail-side option word that leaves out the summaries over all
// checks.
constexpr int32_t kNoAllSummary = 0x8;
const char kEndOfText[] = "#END_OF_TEXT\n";

// Lives from one check's Init to its Exit. It owns node_result, which has to be freed before the
// pointer is overwritten. The index name is kept because the file is closed in a later call than
// the one that made the name.
struct CheckDocState {
    NachweisResult *node_result = nullptr;
    char index_name[VIEWER_NAME_SIZE] = {};  // the open index table A...
};
CheckDocState g_cd;

// Gives printf a valid pointer and a field of at least one character: null and "" both become a
// single blank.
const char *or_blank(const char *s) { return s && *s ? s : " "; }

// Bit 0 of the hook's answer leaves the class out; other bits are ignored. Without a hook nothing
// is skipped.
bool skipped(void *object, int32_t cls)
{
    const DocHook_Option q = Doc_Hook<DocHook_Option>(DOC_OUTPUT_OPTION);
    return q && (q(object, cls, 0) & 1);
}

// Looks at the counts of the whole point tables, not at the batch window, so the loops behind it
// still test each point's own number. Without an open detail file the answer is false whatever the
// counts are.
bool detail_points()
{
    const PointTables &t = Point_Tables();
    return (t.stations.detail_points > 0 || t.nodes.detail_points > 0) && Get_NWDP_File();
}

bool export_points()
{
    const PointTables &t = Point_Tables();
    return (t.stations.export_points > 0 || t.nodes.export_points > 0) && Get_NWEP_File();
}

// Does nothing when no index file is open, so Init can call it ahead of opening and Exit can call
// it at the end. The groups are closed before the final -1 line, and the shared handle is cleared
// before the file is closed.
void close_index_file()
{
    ViewerIndexState &x = Viewer_Index_State();
    if (!x.file)
        return;
    Close_Viewer_Index_Gruppen();
    std::fputs("-1\n", x.file);
    FILE *f = x.file;
    x.file = nullptr;
    Close_Design_Output(f, "NACHW", g_cd.index_name);
}

// Leaves the handle null in a later batch or for a skipped check, and write_summary_table then
// adds no index entry. The group flags are all 1 in that case, while a new file starts them at 0.
void open_index_file(Nachweis *check)
{
    ViewerIndexState &x = Viewer_Index_State();
    if (!Viewer_Erster_Batch() || skipped(check, VIEWER_CHECK)) {
        for (int32_t &g : x.open)
            g = 1;
        return;
    }
    char name[VIEWER_NAME_SIZE];
    Make_Result_Viewer_Name(name, "A", Next_Viewer_Nummer(VIEWER_A));
    x.file = Checked_Design_Output(Open_Project_File(name, "w"), "NACHW", name);
    std::memcpy(g_cd.index_name, name, sizeof g_cd.index_name);
    for (int32_t &g : x.open)
        g = 0;
    int32_t number = 0;
    const char *text = nullptr;
    const char *second = nullptr;
    Viewer_Index_Texte(check, VIEWER_CHECK, &number, &text, &second);
    std::fprintf(x.file, "%s %d\n0\n%d «%s» «%s»\n", "RESVIEWR", 200, number, or_blank(text), or_blank(second));
}

// Sets up the progress display. Each extremum, load collective and group collective counts two
// steps, plus one for the end of the check and one more if the type has a calc function: 3 + 2 + 1
// items with calc give 6 * 2 + 1 + 1 = 14.
void show_check(Nachweisdaten *data, Nachweis *check)
{
    const CheckTypeRecord *r = data ? data->param : nullptr;
    const int32_t items = Get_Extremierung_Anzahl(check) + Get_Lastkollektiv_Anzahl(check)
                          + Count_Nachweis_Gruppen_Lks(check);
    const bool calc = r && r->descriptor && r->descriptor->calc;
    Set_Progress_Range(1, 0.0f, float(items * 2 + 1 + (calc ? 1 : 0)));
    Set_Progress_Range(2, 0.0f, float(r ? r->n_pnt : 0));
    char text[PROGRESS_TEXT_MAX];
    const char *name = check->header.name;
    if (name && *name)
        std::snprintf(text, sizeof text, "Nachweis %d: %s", check->header.id, name);
    else
        std::snprintf(text, sizeof text, "Nachweis %d", check->header.id);
    Set_Progress_Text(0, text);
    std::snprintf(text, sizeof text, "%d Extremierungen, %d Lastkollektive, %d Lastkollektivgruppen",
                  Get_Extremierung_Anzahl(check), Get_Lastkollektiv_Anzahl(check),
                  Get_Lastkollektivgruppen_Anzahl(check));
    Set_Progress_Text(1, text);
    // The window counts from 0 and the text from 1: first 200 with count 100 shows "201 bis 300".
    const PointWindow w = Station_Window();
    std::snprintf(text, sizeof text, "%d bis %d von %d", w.first + 1, w.first + w.count,
                  Point_Tables().stations.total);
    Set_Progress_Text(2, text);
}

// Summary table T of the check.
void write_summary_table(Nachweisdaten *data, Nachweis *check, NachweisResult *result)
{
    // Starts empty because Open_Viewer_Tabelle fills the name only if the class is not skipped.
    char name[VIEWER_NAME_SIZE] = "";
    FILE *f = Open_Viewer_Tabelle(VIEWER_T, "T", check, check, VIEWER_CHECK_SUMMARY, name);
    if (!f)
        return;
    // Data may be null here; the type number then comes from the check itself.
    const int32_t type = data ? data->type_number : Get_Nachweis_Typnummer(check);
    int32_t n = 0;
    // Station and node rows go into the same file, each with its own column set. A batch may have
    // either or both, and n is overwritten by the second column query.
    if (Station_Window().count > 0 && result && result->data) {
        const ViewerColumn *cols = Viewer_Spalten(DOC_STATION_COLUMNS, TABLE_CHECK_SUMMARY, type, &n);
        Write_Viewer_Stationen(f, cols, n, &result->lf, &result->nw, result->flags, check, nullptr, 0);
    }
    if (Node_Window().count > 0 && g_cd.node_result) {
        const ViewerColumn *cols = Viewer_Spalten(DOC_NODE_COLUMNS, TABLE_CHECK_SUMMARY, type, &n);
        Write_Viewer_Knoten(f, cols, n, &g_cd.node_result->lf);
    }
    ViewerIndexState &x = Viewer_Index_State();
    // The entry needs an open index file, which exists in the first batch only, and a table
    // without a write error so far.
    if (x.file && !std::ferror(f)) {
        const DocHook_TableType tt = Doc_Hook<DocHook_TableType>(DOC_TABLE_TYPE);
        std::fprintf(x.file, "1\n%d «Zusammenfassung Nachweis»\n", tt ? tt(VIEWER_CHECK_SUMMARY, data) : 0);
        std::fprintf(x.file, "0 «%s»\n-1\n", name);
    }
    Close_Design_Output(f, "NACHW", name);
}

// Summary over all checks of batch station i through the slot (33 detail, 16
// export) when the slot is set, the point's section could be selected and
// its flag word is set.
template <typename Select>
void all_summary(int32_t i, NachweisgruppeResult *result, int slot, Select select)
{
    // select() is called last because it marks a section in the output. With no result or an empty
    // slot the file is therefore left untouched.
    const DocHook_Zusammenfassung_Alle f = Doc_Hook<DocHook_Zusammenfassung_Alle>(slot);
    if (!result || !f || !select())
        return;
    const ValueBlock b = NachweisGruppe_Result_Block(result);
    // A point beyond the rows of the block, or a result without flags, counts as flag 0 and gets
    // no summary.
    const int32_t flags = result->flags && i < b.rows ? result->flags[i] : 0;
    if (flags)
        f(i, flags, Get_Block_Row(&b, i), result->grid);
}

} // namespace

// ---- Batch mode and table files ---------------------------------------------------

int32_t Viewer_Erster_Batch()
{
    // Both windows have to start at 0: stations from 0 with nodes from 1000 already count as a
    // later batch, and files are then appended to.
    return !Viewer_Column_Settings().append && Station_Window().first == 0 && Node_Window().first == 0;
}

// The skip query is asked about the check, the index header is written for the object, and the two
// may differ. The query must stay ahead of Next_Viewer_Nummer so that a skipped table uses up no
// number. On a skip, name is left as the caller set it.
FILE *Open_Viewer_Tabelle(int32_t prefix, const char *letter, void *check, void *object, int32_t cls, char *name)
{
    if (skipped(check, cls))
        return nullptr;
    Make_Result_Viewer_Name(name, letter, Next_Viewer_Nummer(prefix));
    const bool first = Viewer_Erster_Batch();
    FILE *f = Checked_Design_Output(Open_Project_File(name, first ? "w" : "a"), "NACHW", name);
    Set_Design_Value_Table(check ? static_cast<Nachweis *>(check)->header.id : 0, name);
    if (first)
        Write_Result_Viewer_Index(f, object, cls);
    return f;
}

// The caller gets a borrowed pointer: the next Init may replace the result and Exit frees it, so
// it must not be kept beyond the check.
NachweisResult *Nachweis_Knoten_Result() { return g_cd.node_result; }

// ---- Hooks of a check ---------------------------------------------------------------------

int Init_Nachweis_Dokument(Nachweisdaten *data, Nachweis *check, void *, int32_t)
{
    // Without a check nothing is opened or changed, yet the return value is the same 1 as after a
    // full start.
    if (!check)
        return 1;
    // Frees a result left over from a check that did not reach Exit before a new one takes its
    // place.
    if (Node_Window().count > 0) {
        Free_Nachweis_Result(g_cd.node_result);
        g_cd.node_result = Create_Nachweis_Result(check, 0);
    }
    show_check(data, check);
    // An index file still open from the previous check must be closed first, or its handle would
    // be overwritten.
    close_index_file();
    open_index_file(check);

    if (detail_points()) {
        // Reopening gives the check its own temporary text, which Exit later appends to the detail
        // file as a whole.
        Close_NWND_File();
        Open_NWND_File();
        const PointWindow s = Station_Window();
        // For each selected station the frame is written before its combination table is opened;
        // both go into the same section of the detail file.
        for (int32_t i = 0; i < s.count; ++i)
            if (s.detail_number[i] >= 0 && Stab_Im_Nachweis(i, data)) {
                Write_Stab_Nachweis_Rahmen(i, data, check);
                Open_Stab_Nachweis(i, data, check);
            }
        const PointWindow n = Node_Window();
        for (int32_t i = 0; i < n.count; ++i)
            if (n.detail_number[i] >= 0)
                Write_Knoten_Kombination_Start(i, data, check);
    }
    if (export_points()) {
        Close_EXND_File();
        Open_EXND_File();
        const PointWindow s = Station_Window();
        for (int32_t i = 0; i < s.count; ++i)
            if (s.export_number[i] >= 0 && Stab_Im_Nachweis(i, data))
                Open_Export_Stab_Nachweis(i, data, check);
        const PointWindow n = Node_Window();
        for (int32_t i = 0; i < n.count; ++i) {
            typedef int32_t (*Start)(int32_t, void *, const Nachweis *);
            if (n.export_number[i] < 0)
                continue;
            if (const Start f = Doc_Hook<Start>(8)) {
                Mark_NWEP_Section(n.export_number[i], Nachweis_Lauf_State().export_part, kNodeKind);
                f(i, data, check);
            }
            // Cleared for each selected node, with or without a hook, so that no export stream
            // stays set after the loop.
            CurrentExportStream = nullptr;
        }
    }
    return 1;
}

int Exit_Nachweis_Dokument(Nachweisdaten *data, Nachweis *check, NachweisResult *result, void *, int32_t)
{
    // A check designed point by point lost its results with its scratch
    // file: the run stops before any table of the check is closed.
    Stop_Over_Lost_Scratch_File();
    // From here the order matters: point sections are closed first, then the temporary texts are
    // appended, then the summary table is written, and only then are the index file and the node
    // result given up.
    Set_Progress_Text(1, "Zusammenfassung");
    if (detail_points()) {
        const PointWindow s = Station_Window();
        for (int32_t i = 0; i < s.count; ++i)
            if (s.detail_number[i] >= 0 && Stab_Im_Nachweis(i, data))
                Close_Stab_Nachweis(i, data, check, result);
        if (g_cd.node_result) {
            const PointWindow n = Node_Window();
            for (int32_t i = 0; i < n.count; ++i)
                if (n.detail_number[i] >= 0)
                    Close_Knoten_Nachweis(i, data, check);
        }
        // Appending has to wait until all stations are closed, since Close_Stab_Nachweis still
        // writes into this file.
        if (FILE *nwnd = Get_NWND_File()) {
            Close_Detail_Section_Mark(nwnd);
            // Tells the two sides of the copy apart: an error flag on nwnd names the temporary
            // text, otherwise the detail file is named as the one that failed.
            if (!Append_File_To_NWDP(nwnd, ""))
                Design_Output_Stop("NACHW", std::ferror(nwnd) ? "NWND.TMP" : "NWDP.TMP", errno);
            Close_NWND_File();
        }
    }
    if (export_points()) {
        const PointWindow s = Station_Window();
        for (int32_t i = 0; i < s.count; ++i)
            if (s.export_number[i] >= 0 && Stab_Im_Nachweis(i, data))
                Close_Export_Stab_Nachweis(i, data, check, result);
        if (g_cd.node_result) {
            const PointWindow n = Node_Window();
            for (int32_t i = 0; i < n.count; ++i)
                if (n.export_number[i] >= 0)
                    Close_Export_Knoten_Nachweis(i, data, check);
        }
        if (FILE *exnd = Get_EXND_File()) {
            Close_Section_Mark(exnd);
            if (!Append_File_To_NWEP(exnd, ""))
                Design_Output_Stop("NACHW", std::ferror(exnd) ? "EXND.TMP" : "NWEP.TMP", errno);
            Close_EXND_File();
        }
    }
    // Ends the open groups before write_summary_table adds its entry, so that the summary stands
    // outside them.
    Close_Viewer_Index_Gruppen();
    if (check && !skipped(check, VIEWER_CHECK_SUMMARY))
        write_summary_table(data, check, result);
    // Has to follow the summary table, which writes its entry into this file.
    close_index_file();
    Step_Progress(0);
    for (int32_t k = 0; k < 3; ++k)
        Set_Progress_Text(k, nullptr);
    // Freed last because the node sections and the summary table above read it.
    Free_Nachweis_Result(g_cd.node_result);
    g_cd.node_result = nullptr;
    return 1;
}

void Write_Bemessung_Zusammenfassung(NachweisgruppeResult *result)
{
    // A skipped summary class ends the function here, so the point summaries further down are left
    // out too.
    if (!result || skipped(nullptr, VIEWER_SUMMARY))
        return;
    const bool first = Viewer_Erster_Batch();
    const PointWindow w = Station_Window();
    if (FILE *f = Checked_Design_Output(Open_Project_File("BEMS.RVW", first ? "w" : "a"), "NACHW", "BEMS.RVW")) {
        Set_Design_Value_Table(0, "BEMS.RVW");
        if (first)
            Write_Result_Viewer_Index(f, nullptr, VIEWER_SUMMARY);
        int32_t n = 0;
        const ViewerColumn *cols = Viewer_Spalten(DOC_STATION_COLUMNS, TABLE_SUMMARY, 0, &n);
        Set_Progress_Text(0, "Zusammenfassung");
        Set_Progress_Range(2, 0.0f, float(w.count));
        // Continues the numbering of earlier batches: with 12 rows before this window, the first
        // row written here gets 13.
        int32_t row = Viewer_Zeilen_Vor(w.first);
        const ValueBlock b = NachweisGruppe_Result_Block(result);
        // Columns beyond the values of the batch result write 0.
        ViewerColumn fit[64];
        // At most 64 columns are written; further ones are dropped.
        const int32_t m = n < 64 ? n : 64;
        for (int32_t c = 0; c < m; ++c) {
            // Works on a copy so that the column table from the hook stays unchanged. With b.cols
            // = 20 a kind 1 column of index 19 is kept and one of index 20 is replaced; other
            // kinds pass as they are.
            fit[c] = cols[c];
            if (fit[c].kind == 1 && fit[c].index >= b.cols)
                fit[c] = {-1000, 0};
        }
        for (int32_t i = 0; i < w.count && i < b.rows; ++i) {
            const double *values = Get_Block_Row(&b, i);
            const int32_t flags = result->flags ? result->flags[i] : 0;
            Set_Design_Value_Point(w.first + i + 1);
            Write_Viewer_Zeile2(f, ++row, flags, fit, m, nullptr, values);
            // A station with two rows gets the same values twice, each under its own row number.
            if (Viewer_Station_Zeilen(w.first + i) == 2)
                Write_Viewer_Zeile2(f, ++row, flags, fit, m, nullptr, values);
            Step_Progress(2);
        }
        Close_Design_Output(f, "NACHW", "BEMS.RVW");
    }
    // Tested after the table, so the option bit stops the detail and export summaries but not
    // BEMS.RVW.
    if (Nachweis_Lauf_State().detail_options & kNoAllSummary)
        return;
    for (int32_t i = 0; i < w.count; ++i) {
        if (w.detail_number[i] >= 0)
            Write_Stab_Zusammenfassung_Alle(i, result);
        if (w.export_number[i] >= 0)
            Write_Export_Zusammenfassung_Alle(i, result);
    }
}

// ---- Point dispatchers ---------------------------------------------------------------------

int32_t Stab_Im_Nachweis(int32_t i, const Nachweisdaten *data)
{
    // Goes from point to member to flag word, and only a known member with bit 0 clear is left
    // out. Missing data or an index out of range answers 1. Example: member_index[i] = 3 with
    // object_flags[3] = 2 gives 2 & 1 = 0, so the point is left out; a flag word of 3 gives 1.
    const CheckTypeRecord *r = data ? data->param : nullptr;
    if (!r || !r->member_index || i < 0 || i >= r->n_pnt)
        return 1;
    const int32_t m = r->member_index[i];
    if (m < 0 || m >= r->member_count)
        return 1;
    if (!data->object_flags || m >= data->object_count)
        return 1;
    return data->object_flags[m] & 1;
}

// The slot number carries no type, so the template argument supplies the signature; a function set
// in slot 37 must match that of Write_Nachweis_Tabelle.
void Write_Stab_Nachweis_Rahmen(int32_t i, Nachweisdaten *data, Nachweis *check)
{
    const int32_t d = Get_Stab_Detailnummer(i);
    if (d < 0 || !Mark_NWDP_Section(d, 0, kStationKind))
        return;
    if (const auto f = Doc_Hook<decltype(&Write_Nachweis_Tabelle)>(37))
        f(i, data, check, 0, 0);
}

// Serves two files: the combination table goes into the detail file, the load combinations into
// the temporary text. A section that cannot be marked in the first does not hold back the second.
void Open_Stab_Nachweis(int32_t i, Nachweisdaten *data, Nachweis *check)
{
    const int32_t d = Get_Stab_Detailnummer(i);
    if (d < 0)
        return;
    if (Mark_NWDP_Section(d, 0, kStationKind))
        if (const auto f = Doc_Hook<decltype(&Open_Stab_Kombination_Tabelle)>(36))
            f(i, data, check);
    FILE *nwnd = Get_NWND_File();
    const CheckTypeRecord *r = data ? data->param : nullptr;
    if (nwnd && r && r->descriptor) {
        CurrentDetailStream = nwnd;
        if (Mark_Detail_Section(nwnd, d, 0, kStationKind))
            if (const auto f = Doc_Hook<decltype(&Open_Nachweis_Lastkombinationen)>(35))
                f(i, data);
    }
    // Reached on both branches, so the stream set for slot 35 does not stay in place for later
    // writers.
    CurrentDetailStream = nullptr;
}

// Needs a filled result and a nonzero flag word for the point; the range test on i comes before
// the flags are read. Close_Stab_Nachweis calls it with CurrentDetailStream set to the temporary
// text.
void Write_Stab_Nachweis_Zusammenfassung(int32_t i, Nachweisdaten *data, Nachweis *check, NachweisResult *result)
{
    if (!result || !result->filled || !result->flags || i < 0 || i >= result->n_pnt || !result->flags[i])
        return;
    if (const DocHook_Nachweis_Zusammenfassung f = Doc_Hook<DocHook_Nachweis_Zusammenfassung>(34))
        f(i, data, check, result);
}

// Ends the station in both files. The end line is written wherever the section could be marked,
// even if the result is missing or unfilled and no values come before it.
void Close_Stab_Nachweis(int32_t i, Nachweisdaten *data, Nachweis *check, NachweisResult *result)
{
    const int32_t d = Get_Stab_Detailnummer(i);
    if (d < 0)
        return;
    if (FILE *nwnd = Get_NWND_File()) {
        CurrentDetailStream = nwnd;
        if (Mark_Detail_Section(nwnd, d, 0, kStationKind)) {
            Write_Stab_Nachweis_Zusammenfassung(i, data, check, result);
            std::fputs(kEndOfText, nwnd);
            DAD_setFlags(nwnd, 0);
        }
        CurrentDetailStream = nullptr;
    }
    if (!Mark_NWDP_Section(d, 0, kStationKind))
        return;
    if (result && result->filled)
        if (const auto f = Doc_Hook<decltype(&Write_Stab_Extremierung_Gesamt)>(38))
            f(i, &result->lf, check, result->lf_grid);
    std::fputs(kEndOfText, Get_NWDP_File());
}

// Nodes have only a section in the detail file here and no part in the temporary text.
void Write_Knoten_Kombination_Start(int32_t i, Nachweisdaten *data, Nachweis *check)
{
    const int32_t d = Get_Knoten_Detailnummer(i);
    if (d >= 0 && Mark_NWDP_Section(d, 0, kNodeKind))
        if (const auto f = Doc_Hook<decltype(&Open_Knoten_Kombination_Tabelle)>(25))
            f(i, data, check);
    CurrentDetailStream = nullptr;
}

// Takes the values from g_cd.node_result, not from a parameter, so it has to run before Exit frees
// that result.
void Close_Knoten_Nachweis(int32_t i, Nachweisdaten *, Nachweis *check)
{
    const int32_t d = Get_Knoten_Detailnummer(i);
    if (d < 0 || !Mark_NWDP_Section(d, 0, kNodeKind))
        return;
    NachweisResult *r = g_cd.node_result;
    if (r && r->filled)
        if (const auto f = Doc_Hook<decltype(&Write_Knoten_Extremierung_Gesamt)>(26))
            f(i, &r->lf, check, r->lf_grid);
    std::fputs(kEndOfText, Get_NWDP_File());
}

void Write_Stab_Zusammenfassung_Alle(int32_t i, NachweisgruppeResult *result)
{
    const int32_t d = Get_Stab_Detailnummer(i);
    // Marking happens inside the lambda, so all_summary decides whether the section is touched at
    // all.
    all_summary(i, result, 33, [&] { return d >= 0 && Mark_NWDP_Section(d, 0, kStationKind); });
}

// ---- Export twins ------------------------------------------------------------------------

void Open_Export_Stab_Nachweis(int32_t i, Nachweisdaten *data, Nachweis *check)
{
    // Sections are keyed by export number and export part, whereas the detail side passes 0 as the
    // part.
    const int32_t e = Get_Stab_Exportnummer(i);
    const int32_t part = Nachweis_Lauf_State().export_part;
    if (e < 0)
        return;
    typedef int32_t (*Frame)(int32_t, Nachweisdaten *, Nachweis *, int32_t, int32_t);
    typedef int32_t (*Header)(int32_t, void *, const Nachweis *);
    typedef int32_t (*Open)(int32_t, Nachweisdaten *);
    // The hook is looked up before the section is marked, so an empty slot leaves no mark in the
    // export file. The same holds for slot 19.
    if (const Frame f = Doc_Hook<Frame>(20))
        if (Mark_NWEP_Section(e, part, kStationKind))
            f(i, data, check, 0, 0);
    if (const Header f = Doc_Hook<Header>(19))
        if (Mark_NWEP_Section(e, part, kStationKind))
            f(i, data, check);
    FILE *exnd = Get_EXND_File();
    const Open f = Doc_Hook<Open>(18);
    if (exnd && f && Mark_Section(exnd, e, part, kStationKind)) {
        CurrentExportStream = exnd;
        f(i, data);
    }
    CurrentExportStream = nullptr;
}

void Close_Export_Stab_Nachweis(int32_t i, Nachweisdaten *data, Nachweis *check, NachweisResult *result)
{
    const int32_t e = Get_Stab_Exportnummer(i);
    const int32_t part = Nachweis_Lauf_State().export_part;
    if (e < 0)
        return;
    // The temporary text gets the summary, if there is one, and its end line. The extreme values
    // follow below in the export file itself.
    if (FILE *exnd = Get_EXND_File()) {
        CurrentExportStream = exnd;
        if (Mark_Section(exnd, e, part, kStationKind)) {
            if (result && result->filled && result->flags && i < result->n_pnt && result->flags[i])
                if (const DocHook_Nachweis_Zusammenfassung f = Doc_Hook<DocHook_Nachweis_Zusammenfassung>(17))
                    f(i, data, check, result);
            std::fputs(kEndOfText, exnd);
            DAD_setFlags(exnd, 0);
        }
        CurrentExportStream = nullptr;
    }
    typedef int32_t (*Rows)(int32_t, const MinMaxBlock *, const Nachweis *, ExtrInfoGrid *);
    if (result && result->filled)
        if (const Rows f = Doc_Hook<Rows>(21))
            if (Mark_NWEP_Section(e, part, kStationKind))
                f(i, &result->lf, check, result->lf_grid);
}

void Close_Export_Knoten_Nachweis(int32_t i, Nachweisdaten *, Nachweis *check)
{
    const int32_t e = Get_Knoten_Exportnummer(i);
    typedef int32_t (*Rows)(int32_t, const MinMaxBlock *, const Nachweis *, ExtrInfoGrid *);
    const Rows f = Doc_Hook<Rows>(9);
    NachweisResult *r = g_cd.node_result;
    // The mark is the last condition, so a section is selected only when rows can follow.
    if (e >= 0 && f && r && r->filled && Mark_NWEP_Section(e, Nachweis_Lauf_State().export_part, kNodeKind))
        f(i, &r->lf, check, r->lf_grid);
}

void Write_Export_Zusammenfassung_Alle(int32_t i, NachweisgruppeResult *result)
{
    const int32_t e = Get_Stab_Exportnummer(i);
    all_summary(i, result, 16, [&] {
        return e >= 0 && Mark_NWEP_Section(e, Nachweis_Lauf_State().export_part, kStationKind);
    });
}

void Reset_Check_Documents()
{
    Reset_Viewer_Tables();
    // Freed before g_cd is reset, because the assignment would otherwise lose the owning pointer.
    Free_Nachweis_Result(g_cd.node_result);
    g_cd = CheckDocState{};
}
