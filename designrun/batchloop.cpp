// Batch loop of the design run (see batchloop.h).
#include "designrun/batchloop.h"

#include "analysis/fehle1.h"
#include "design/engine.h"
#include "design/errortable.h"
#include "design/nwepmark.h"
#include "design/nwerror.h"
#include "designrun/detailtext.h"
#include "designrun/dochooks.h"
#include "designrun/exitwriters.h"
#include "designrun/checkdocs.h"
#include "designrun/viewerfiles.h"
#include "designrun/nwdpfile.h"
#include "designrun/outputcheck.h"
#include "designrun/pointtables.h"
#include "designrun/progress.h"
#include "designrun/runstate.h"
#include "platform/zudizarada.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Runs a design job in batches over windows of stations and nodes and keeps the state that its
// detail and export texts need. Start_Nachweis_Lauf must come first: it sets the progress ranges,
// opens the temporary files and builds the numbered point lists. Calc_NachweisGruppe_Result then
// handles one window per call, writing the point sections before the checks run and their summary
// after them. Finish_Nachweis_Lauf writes the documents and empties the windows. The steps share
// g_lauf and g_run, which other code reaches by reference through the two accessors.
NachweisLaufState g_lauf;
DesignRunState g_run;
// Kept outside g_lauf so that Reset_Nachweis_Lauf leaves both flags alone: an atexit registration
// cannot be withdrawn, and a second one would run the handler twice.
bool g_nwlb_registered = false;
bool g_export_registered = false;

constexpr int32_t kBatchValues = 16;
constexpr int32_t kStationKind = 100;
constexpr int32_t kNodeKind = 101;
constexpr int32_t kObjectElement = -3;   // section of the export-point objects
const char kBatchFailed[] = "Calc_NachweisGruppe_Result: Fehler beim Berechnen der Nachweisergebnisse !!!";

// The documents of a run that ends normally without reaching the end of the
// design loop are written at the exit of the process; after a stop (exit
// code 3) their texts are incomplete: they are dropped, no document is made.
void nwlb_at_exit()
{
    if (FEHLE_Exit_Code() != 0)
        Drop_NWDP_File();
    else
        Write_NWLB_Dokument();
}
void export_at_exit()
{
    if (FEHLE_Exit_Code() != 0)
        Discard_NWEP_File();
    else
        Write_KBZExport_File();
}

// Points of the full table with a number (0 or more) in the column, at most
// `limit`, sorted by number (stable: table order among equal numbers); the
// running indices continue from `next`.
void build_list(std::vector<PointListEntry>& list, const std::vector<int32_t>& column, int32_t limit,
                int32_t& next)
{
    list.clear();
    for (int32_t v : column) {
        // Tested before the number is looked at, so a limit of 0 gives an empty list. With column
        // {5, -1, 2}, limit 2 and next 1, the list becomes 2 with index 1 and 5 with index 2, and
        // next leaves as 3.
        if (int32_t(list.size()) >= limit)
            break;
        if (v >= 0)
            list.push_back({v, 0});
    }
    std::stable_sort(list.begin(), list.end(),
                     [](const PointListEntry& a, const PointListEntry& b) { return a.number < b.number; });
    // Numbered only after the sort, so the indices follow the point numbers and not the table
    // order.
    for (PointListEntry& e : list)
        e.index = next++;
}

// The check filter of the batches: slot 44 when it is set, else every check.
int check_filter(Nachweis* check, void* word)
{
    DocHook_Filter f = Doc_Hook<DocHook_Filter>(DOC_CHECK_FILTER);
    return f ? f(check, word) : 1;
}

void call_point_hook(int slot, int32_t i)
{
    // An empty slot is skipped here, so callers test a slot themselves only where something else
    // depends on it, such as a section mark.
    if (DocHook_Point f = Doc_Hook<DocHook_Point>(slot))
        f(i);
}

void detail_sections()
{
    const PointTables& t = Point_Tables();
    // The counts cover the whole run, not the window: they spare the loops when no batch can have
    // a detail point.
    if ((g_lauf.detail_options & DOC_NO_SECTIONS) || (t.stations.detail_points == 0 && t.nodes.detail_points == 0)
        || !Get_NWDP_File() || !g_lauf.detail_ready)
        return;
    const PointWindow s = Station_Window();
    for (int32_t i = 0; i < s.count; ++i) {
        // A negative number means no detail point; 0 is a valid number.
        if (s.detail_number[i] < 0)
            continue;
        Write_Detailpunkt_Eintrag(i);
        // The section is marked only when a hook will fill it, and the file is asked for again at
        // each point. The results hook below runs without either condition.
        if (Get_NWDP_File() && Doc_Hook<DocHook_Point>(DOC_DETAIL_STATION_SECTION)) {
            Mark_NWDP_Section(s.detail_number[i], 0, kStationKind);
            call_point_hook(DOC_DETAIL_STATION_SECTION, i);
        }
        call_point_hook(DOC_DETAIL_STATION_RESULTS, i);
    }
    const PointWindow n = Node_Window();
    for (int32_t i = 0; i < n.count; ++i) {
        if (n.detail_number[i] < 0)
            continue;
        Write_Detailknoten_Eintrag(i);
        if (Get_NWDP_File() && Doc_Hook<DocHook_Point>(DOC_DETAIL_NODE_SECTION)) {
            Mark_NWDP_Section(n.detail_number[i], 0, kNodeKind);
            call_point_hook(DOC_DETAIL_NODE_SECTION, i);
        }
        call_point_hook(DOC_DETAIL_NODE_RESULTS, i);
    }
}

void export_sections()
{
    const PointTables& t = Point_Tables();
    if ((g_lauf.export_options & DOC_NO_SECTIONS) || (t.stations.export_points == 0 && t.nodes.export_points == 0)
        || !Get_NWEP_File() || !g_lauf.export_ready)
        return;
    const PointWindow s = Station_Window();
    for (int32_t i = 0; i < s.count; ++i) {
        if (s.export_number[i] < 0)
            continue;
        // A label hook replaces the standard station entry; the nodes further down have no such
        // choice.
        if (Doc_Hook<DocHook_Point>(DOC_EXPORT_LABEL))
            call_point_hook(DOC_EXPORT_LABEL, i);
        else
            Write_Export_Stabpunkt(i);
        // The object section is recorded for each export point, whether or not a hook for its own
        // section follows.
        Record_Export_Section(kObjectElement, 0, kStationKind);
        call_point_hook(DOC_EXPORT_STATION_RESULTS, i);
        if (Get_NWEP_File() && Doc_Hook<DocHook_Point>(DOC_EXPORT_STATION_SECTION)) {
            Mark_NWEP_Section(s.export_number[i], g_lauf.export_part, kStationKind);
            Record_Export_Section(s.export_number[i], g_lauf.export_part, kStationKind);
            call_point_hook(DOC_EXPORT_STATION_SECTION, i);
        }
    }
    const PointWindow n = Node_Window();
    for (int32_t i = 0; i < n.count; ++i) {
        if (n.export_number[i] < 0)
            continue;
        Write_Export_Knoten(i);
        Record_Export_Section(kObjectElement, 0, kNodeKind);
        call_point_hook(DOC_EXPORT_NODE_RESULTS, i);
        if (Get_NWEP_File() && Doc_Hook<DocHook_Point>(DOC_EXPORT_NODE_SECTION)) {
            Mark_NWEP_Section(n.export_number[i], g_lauf.export_part, kNodeKind);
            Record_Export_Section(n.export_number[i], g_lauf.export_part, kNodeKind);
            call_point_hook(DOC_EXPORT_NODE_SECTION, i);
        }
    }
}

} // namespace

DesignRunState& Design_Run_State() { return g_run; }

NachweisLaufState& Nachweis_Lauf_State() { return g_lauf; }

// Assigning a fresh state also clears the option bits and the progress ownership, so both have to
// be set after a reset, not before.
void Reset_Nachweis_Lauf() { g_lauf = NachweisLaufState{}; }

void Start_Nachweis_Lauf(int32_t batches)
{
    if (!g_lauf.progress_owned)
        Open_Nachweis_Progress_Default();
    const int32_t checks = g_run.checks ? Get_Nachweis_Anzahl(g_run.checks) : 0;
    // One step per check and one more per batch: 3 batches with 4 checks give 3 * (4 + 1) = 15.
    // Without a job the range is simply the number of batches.
    Set_Progress_Range(0, 0.0f, float(batches) * float(checks + 1));
    Set_Progress_Range(1, 0.0f, 1.0f);
    Set_Progress_Range(2, 0.0f, 1.0f);
    // Each batch restores these settings before its hooks run, so they have to be saved before the
    // first batch.
    Save_Viewer_Column_Settings();

    const PointTables& t = Point_Tables();
    // One counter runs through all four lists: with 2 detail stations and 1 detail node, the
    // export stations start at 4. If the detail file does not open, its lists stay empty and the
    // export starts at 1.
    int32_t next = 1;
    if (t.stations.detail_points > 0 || t.nodes.detail_points > 0) {
        // Taken back before the file is opened, so that a failed opening leaves no lists of an
        // earlier run marked as ready.
        g_lauf.detail_ready = 0;
        g_lauf.detail_stations.clear();
        g_lauf.detail_nodes.clear();
        if (Checked_Design_Output(Open_NWDP_File(nullptr), "NACHW", "NWDP.TMP")) {
            build_list(g_lauf.detail_stations, t.stations.detail_number, t.stations.detail_points, next);
            build_list(g_lauf.detail_nodes, t.nodes.detail_number, t.nodes.detail_points, next);
            g_lauf.detail_ready = 1;
            if (!g_nwlb_registered) {
                std::atexit(nwlb_at_exit);
                g_nwlb_registered = true;
            }
        }
    }
    if (t.stations.export_points > 0 || t.nodes.export_points > 0) {
        g_lauf.export_ready = 0;
        g_lauf.export_stations.clear();
        g_lauf.export_nodes.clear();
        Checked_Design_Output(Open_NWEP_File(nullptr), "NACHW", "NWEP.TMP");
        build_list(g_lauf.export_stations, t.stations.export_number, t.stations.export_points, next);
        build_list(g_lauf.export_nodes, t.nodes.export_number, t.nodes.export_points, next);
        g_lauf.export_ready = 1;
        if (!g_export_registered) {
            std::atexit(export_at_exit);
            g_export_registered = true;
        }
    }
}

void Calc_NachweisGruppe_Result()
{
    // The result has rows for the stations of the window only; nodes are not counted.
    NachweisgruppeResult* result = Create_NachweisGruppe_Result(Station_Window().count, kBatchValues);
    Restore_Viewer_Column_Settings();
    if (DocHook_Batch f = Doc_Hook<DocHook_Batch>(DOC_BATCH_START))
        f(result);
    detail_sections();
    export_sections();
    // A run without a job counts as successful and goes straight on to the batch end.
    const bool ok = !g_run.checks || Calc_Nachweis_Result(g_run.checks, result, -1, check_filter, nullptr);
    // Also for a check whose hooks are not the run's own: the batch summary
    // is lost with the results.
    Stop_Over_Lost_Scratch_File();
    if (!ok) {
        if (Is_Fehlertabelle_Aktiv())
            Log_Nachweis_Fehler("%s", kBatchFailed);
        else
            PrintMessage("%s", kBatchFailed);
        // The results of the batch are missing: the next batch still runs,
        // but the run must not end as done (a warning of the protocol).
        Write_Nachweis_Error(0, NW_ERROR_WARNING, "%s", kBatchFailed);
    }
    // The hook takes the place of the standard summary and gets the result even when it is not
    // filled.
    if (DocHook_Batch f = Doc_Hook<DocHook_Batch>(DOC_BATCH_END))
        f(result);
    else if (result && result->filled)
        Write_Bemessung_Zusammenfassung(result);
    // Released last, since the hook and the summary still read it.
    Free_NachweisGruppe_Result(result);
}

void Finish_Nachweis_Lauf()
{
    // The open section is closed before the document is written from the temporary text.
    Close_NWDP_Section_Mark();
    if (!(g_lauf.detail_options & DOC_NO_EXIT_WRITER))
        Write_NWLB_Dokument();
    if (!(g_lauf.export_options & DOC_NO_EXIT_WRITER))
        Write_KBZExport_File();
    // With both windows empty, a later loop over them finds no points of the last batch.
    Set_Station_Window(0, 0);
    Set_Node_Window(0, 0);
    if (!g_lauf.progress_owned)
        Close_Nachweis_Progress();
}

void Open_Nachweis_Progress_Extern(const ProgressSettings* settings)
{
    Open_Nachweis_Progress(settings);
    // Makes Start_Nachweis_Lauf skip its own window and Finish_Nachweis_Lauf leave this one open,
    // so the call has to come before the start of the run.
    g_lauf.progress_owned = 1;
}

void Open_Nachweis_Progress_Extern_Default() { Open_Nachweis_Progress_Extern(nullptr); }

void Close_Nachweis_Progress_Extern()
{
    // Without an outside owner nothing is closed; clearing the flag below makes a second call
    // harmless and lets the next run open its own window.
    if (!g_lauf.progress_owned)
        return;
    Close_Nachweis_Progress();
    g_lauf.progress_owned = 0;
}

// Writes the document whatever the option bits say, with the section closed first as at the end of
// a run, and passes on the writer's answer.
int32_t Write_Detail_Dokument_Extern()
{
    Close_NWDP_Section_Mark();
    return Write_NWLB_Dokument();
}

int32_t Write_Export_File_Extern() { return Write_KBZExport_File(); }
