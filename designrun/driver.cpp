// Driver of the design run (see driver.h).
#include "designrun/driver.h"

#include "analysis/mempool.h"
#include "base/projfile.h"
#include "design/checkread.h"
#include "design/loadnchw.h"
#include "design/nwerror.h"
#include "design/nwpunkt.h"
#include "design/provenance.h"
#include "design/sectionread.h"
#include "designrun/batchloop.h"
#include "designrun/checkinput.h"
#include "designrun/emptycollectives.h"
#include "designrun/idlechecks.h"
#include "designrun/checktypes.h"
#include "designrun/detailpoints.h"
#include "designrun/dochooks.h"
#include "designrun/checkdocs.h"
#include "designrun/viewerfiles.h"
#include "designrun/pointtables.h"
#include "designrun/progress.h"
#include "designrun/runstate.h"
#include "designrun/runui.h"
#include "designrun/specialactions.h"
#include "designrun/stahltexte.h"
#include "designrun/stationmax.h"
#include "designrun/xtrreader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr int32_t kStationValues = 10;
constexpr int32_t kNodeValues = 6;

void fatal_read_error() { Write_Nachweis_Error(0, NW_ERROR_FATAL, "Fehler beim Lesen der Nachweisinformationen !!!"); }

// The same for the design sections of the input file, followed by what the
// reader said (the section, the line and the field), when it said anything.
void fatal_section_error()
{
    const std::string why = Last_Design_Read_Error();
    if (why.empty())
        fatal_read_error();
    else
        Write_Nachweis_Error(0, NW_ERROR_FATAL, "Fehler beim Lesen der Nachweisinformationen !!! %s", why.c_str());
}

// Rounds up: 10 points in batches of 4 give (10 + 3) / 4 = 3. A divisor of zero or less gives 0
// instead of a division fault.
int64_t ceil_div(int64_t a, int64_t b) { return b > 0 ? (a + b - 1) / b : 0; }

// Widened before multiplying, so that a large extract cannot overflow 32 bits.
int64_t demand_of(const ExtractFileReader& r) { return int64_t(r.codes) * r.item_values; }

// Step 4: the system extract.
void read_system_extract()
{
    FILE* f = Open_Project_File("syst.xtr", "rb");
    // A file that does not open counts as a failed read. The file is closed before the error is
    // reported, since a fatal error ends the run.
    const int32_t ok = f ? Read_Syst_Xtr(f) : 0;
    if (f)
        std::fclose(f);
    if (!ok)
        fatal_read_error();
}

// Step 6: actions, checks and detail points of the input file.
void read_design_sections()
{
    DesignRunState& run = Design_Run_State();
    // Clears the reader's last message, so that fatal_section_error can only append text that
    // comes from this read.
    Clear_Design_Read_Error();
    FILE* f = Open_Project_Text_File("XXNX.EIN");
    // The order matters: the checks are read against the actions just loaded, and the && skips
    // them when the file or the actions fail.
    bool ok = f && Read_Einwirkungen(f, &run.actions)
        && Read_Nachweise(f, run.actions, &run.checks, Get_Nachweistyp_Param, nullptr, nullptr, 0, nullptr, 0);
    if (ok)
        Read_Detailpoints(f, "2DETAILPOINTS", 1, &Member_Detail_Default(), "4DETAILPOINTS", 3,
                          &Node_Detail_Default());
    // The job asks for a design when its check section names a check, also
    // one that the steps below take out of the run.
    const bool had_checks = ok && Get_Nachweis_Anzahl(run.checks) > 0;
    if (ok) {
        // Collectives and rule groups go first, because Drop_Empty_Checks counts what is left. A
        // check whose only collective has no line loses it here, then has no items and is dropped
        // as well. In reverse order it would stay in the run with nothing to design.
        Drop_Empty_Lastkollektive(run.checks);
        Drop_Empty_Rule_Groups(run.checks);
        Drop_Empty_Checks(run.checks);
    }
    if (ok) {
        // The reports below see the reduced set of checks; only had_checks still tells whether the
        // input named one at all.
        Check_Member_Design_Data(run.checks);
        Report_Combination_Only_Checks(run.checks);
        Report_Idle_Checks(run.checks);
        Report_Special_Actions_Designed_Nowhere(run.actions, run.checks, had_checks);
    }
    if (f)
        std::fclose(f);
    if (!ok)
        fatal_section_error();
}

// Step 8: the four extracts; an extract that does not open is empty.
void open_extracts()
{
    const bool ok = Open_Lastfall_Extrakt("last.xtr", &Last_Xtr_Reader())
        && Open_Lastfall_Extrakt("lkom.xtr", &Lkom_Xtr_Reader())
        && Open_Lastfall_Extrakt("klst.xtr", &Klst_Xtr_Reader())
        && Open_Lastfall_Extrakt("klkm.xtr", &Klkm_Xtr_Reader());
    if (!ok)
        Report_Lastfall_Lesefehler(0);
}

void batch_status(int32_t first, int32_t count, int32_t total)
{
    // The index is zero-based but the text counts from one: first 200, count 100, total 450 shows
    // "201 bis 300 von 450".
    char text[64];
    std::snprintf(text, sizeof text, "%d bis %d von %d", first + 1, first + count, total);
    Set_Progress_Text(2, text);
}

} // namespace

// Walks all stations in consecutive windows; 10 stations with size 4 give windows of 4, 4 and 2.
// The size must be at least 1, otherwise remaining never shrinks and the loop does not end.
// Design_Batch_Size guarantees that.
void Run_Station_Batches(int32_t size)
{
    const int32_t total = Point_Tables().stations.total;
    for (int32_t first = 0, remaining = total; remaining > 0;) {
        const int32_t count = remaining < size ? remaining : size;
        Set_Station_Window(first, count);
        const PointWindow w = Station_Window();
        Set_Checktype_Batch_Stations(w.count, w.index);
        Start_Progress_Einlesen(0.0f, float(count) * float(Last_Xtr_Reader().blocks));
        batch_status(first, count, total);
        // Both extracts are read for the same window before the calculation, which works on the
        // values of the current batch.
        if (!Read_Lastfall_Batch(kStationValues, first, count, &Last_Xtr_Reader(), nullptr)
            || !Read_Lastfall_Batch(kStationValues, first, count, &Lkom_Xtr_Reader(), nullptr))
            Report_Lastfall_Lesefehler(0);
        Calc_NachweisGruppe_Result();
        first += count;
        remaining -= count;
    }
}

// Same scheme as the station loop, with the same need for a size of at least 1, but with six
// values per point from the klst and klkm extracts. The check types get only a count here, no
// index list.
void Run_Node_Batches(int32_t size)
{
    const int32_t total = Point_Tables().nodes.total;
    for (int32_t first = 0, remaining = total; remaining > 0;) {
        const int32_t count = remaining < size ? remaining : size;
        Set_Node_Window(first, count);
        Set_Checktype_Batch_Nodes(Node_Window().count);
        Start_Progress_Einlesen(0.0f, float(count) * float(Klst_Xtr_Reader().blocks));
        batch_status(first, count, total);
        if (!Read_Lastfall_Batch(kNodeValues, first, count, &Klst_Xtr_Reader(), nullptr)
            || !Read_Lastfall_Batch(kNodeValues, first, count, &Klkm_Xtr_Reader(), nullptr))
            Report_Lastfall_Lesefehler(0);
        Calc_NachweisGruppe_Result();
        first += count;
        remaining -= count;
    }
}

namespace {

// The check data go before the checks they hang on, and the checks before the actions they were
// read against. The pointers are cleared, so a second call does nothing.
void free_run_models()
{
    DesignRunState& run = Design_Run_State();
    if (run.checks) {
        Free_Nachweisdaten_All(run.checks);
        Free_Nachweisgruppe(run.checks);
        run.checks = nullptr;
    }
    if (run.actions) {
        Free_Einwirkungsgruppe(run.actions);
        run.actions = nullptr;
    }
}

} // namespace

// Evens out the batches instead of leaving a small last one. With 1,000,000 free values, a demand
// of 10,000 and 120 points, the estimate is 50, which needs 3 batches, so the size becomes 40
// rather than 50, 50 and 20.
int32_t Design_Batch_Size(int64_t free_values, int64_t demand, int32_t total)
{
    if (total < 1)
        return 1;
    int64_t s0 = total;
    if (demand > 0) {
        // The estimate is compared with the total while still a double, so a huge quotient is
        // never cast to an integer. A negative one becomes 0 and is raised to 1 below.
        const double e = 0.5 * double(free_values) / double(demand);
        s0 = e >= double(total) ? total : int64_t(e > 0.0 ? e : 0.0);
    }
    if (s0 < 1)
        s0 = 1;
    const int64_t batches = std::max<int64_t>(1, ceil_div(total, s0));
    return int32_t(std::max<int64_t>(1, ceil_div(total, batches)));
}

DesignBatchSizes Size_Design_Batches(int64_t free_values, int32_t total_stations, int32_t total_nodes,
                                     const ExtractFileReader& last, const ExtractFileReader& lkom,
                                     const ExtractFileReader& klst, const ExtractFileReader& klkm)
{
    DesignBatchSizes z{};
    z.station_demand = demand_of(last) + demand_of(lkom) + DESIGN_STATION_ALLOWANCE;
    z.node_demand = demand_of(klkm) + demand_of(klst) + DESIGN_NODE_ALLOWANCE;
    // Stations and nodes are both sized from the same free memory, which works because the run
    // frees the last station batch before it reads the first node batch.
    z.stations = Design_Batch_Size(free_values, z.station_demand, total_stations);
    z.nodes = Design_Batch_Size(free_values, z.node_demand, total_nodes);
    // A kind without points adds no batch, since its size is 1 and ceil_div(0, 1) is 0.
    z.batches = int32_t(ceil_div(total_stations, z.stations) + ceil_div(total_nodes, z.nodes));
    return z;
}

void Start_Design_Checks(char* prefix, int32_t& option, int len)
{
    if (!Run_UI_Started())
        Init_Run_UI(prefix, len);
    Run_Design_Checks_Mode(option);
}

void Run_Design_Checks_Mode(int32_t option)
{
    NachweisLaufState& lauf = Nachweis_Lauf_State();
    // Saved here and put back after the run, so that changes made during it do not reach the
    // caller's settings.
    const int32_t detail_options = lauf.detail_options;
    DesignRunState& run = Design_Run_State();
    // Must be set before the run, which tests it to decide whether to open the collective texts.
    run.option = option;
    Free_Syst_Xtr();
    Run_Design_Checks();
    Free_Syst_Xtr();
    lauf.detail_options = detail_options;
    run.option = 0;
}

void Run_Design_Checks()
{
    DesignRunState& run = Design_Run_State();
    // 1. Memory probe before anything of the run is read.
    run.free_values = Pool_Available(8);
    // 2. Classifier and provenance switch of the engine.
    run.previous_classifier = Set_Lastfall_Kind_Callback(Classify_Lastfall);
    run.previous_provenance = Is_Extrinfo_Aktiv();
    // 3. Result-document hooks; the per-point constants are the tables' defaults.
    Reset_Result_Document_Hooks();
    // Has to follow the reset, which would otherwise empty the slots filled here.
    Install_Result_Document_Hooks();
    Set_Nachweispunkt_Aktuelle_Art(1);
    // 4. System extract; 5. check-type records.
    read_system_extract();
    Fill_Checktype_Records();
    // 6. Actions, checks, detail points.
    read_design_sections();
    // 7. Station maxima.
    const PointTables& t = Point_Tables();
    // Needs the station total, so the system extract must have been read by now.
    Init_Station_Maxwerte(t.stations.total, STATION_MAX_VALUES);
    Reset_Stahl_Ausnutzung();
    // 8. Extracts; 9. batch sizes.
    open_extracts();
    // Needs the extracts open, because the demand comes from their readers. The free values are
    // those probed at the start of the run, before the models were loaded; the estimate uses only
    // half of them.
    const DesignBatchSizes z = Size_Design_Batches(run.free_values, t.stations.total, t.nodes.total,
                                                   Last_Xtr_Reader(), Lkom_Xtr_Reader(), Klst_Xtr_Reader(),
                                                   Klkm_Xtr_Reader());
    run.station_batch = z.stations;
    run.node_batch = z.nodes;
    // Gets the batches of both loops together, stations and nodes.
    Start_Nachweis_Lauf(z.batches);
    // 10. Collective texts.
    if (!(run.option & DESIGN_NO_LKEX))
        run.lkex = Open_Project_Text_File("lkex.xtr");
    // 11. No node window during the station batches; provenance from the detail points.
    Set_Node_Window(0, 0);
    Set_Extrinfo_Aktiv(Detailpoint_Lists().member_provenance);
    // 12. Member-station batches.
    Run_Station_Batches(z.stations);
    // 13. After them: empty station window, no batch points, no batch hooks.
    Set_Station_Window(t.stations.total, 0);
    Set_Checktype_Batch_Stations(0, nullptr);
    // The batch start and end hooks thus apply to the station batches only; the node batches run
    // without them.
    Set_Doc_Hook<DocHookSlot>(DOC_BATCH_START, nullptr);
    Set_Doc_Hook<DocHookSlot>(DOC_BATCH_END, nullptr);
    // Both reports need all station batches done, and the checks still loaded.
    Report_Fatigue_Without_Range(run.checks);
    Report_Stahl_Ausnutzung(run.checks);
    // The last station batch is not read again: its values (every load case
    // of its stations) give way before the node batches take theirs.
    Free_Lastfall_Batch(&Last_Xtr_Reader());
    Free_Lastfall_Batch(&Lkom_Xtr_Reader());
    // 14. Node batches.
    Run_Node_Batches(z.nodes);
    Set_Checktype_Batch_Nodes(0);
    // 15. End of the run.
    Close_Lastfall_Extrakt(&Last_Xtr_Reader());
    Close_Lastfall_Extrakt(&Lkom_Xtr_Reader());
    Close_Lastfall_Extrakt(&Klst_Xtr_Reader());
    Close_Lastfall_Extrakt(&Klkm_Xtr_Reader());
    Finish_Nachweis_Lauf();
    if (run.lkex)
        std::fclose(run.lkex);
    run.lkex = nullptr;
    // Hands the classifier and the provenance switch back as they were found at the start of the
    // run.
    Set_Lastfall_Kind_Callback(run.previous_classifier);
    Set_Extrinfo_Aktiv(run.previous_provenance);
    // Comes after the last use of the checks and actions, in the batches and the reports.
    free_run_models();
    Reset_Checktype_Records();
}

// Works outside a run, so it installs the hooks and reads the system extract itself. The hooks are
// not reset first, so slots that the installation does not fill keep their content.
void Rewrite_Design_Summary(NachweisgruppeResult* kept)
{
    if (!kept)
        return;
    Install_Result_Document_Hooks();
    read_system_extract();
    // One window over all stations, since the summary is not written batch by batch. It needs the
    // total from the extract just read.
    Set_Station_Window(0, Point_Tables().stations.total);
    Write_Bemessung_Zusammenfassung(kept);
    Write_Detail_Dokument_Extern();
}
