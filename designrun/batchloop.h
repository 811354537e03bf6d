// Batch loop of the design run: Start_Nachweis_Lauf prepares the run once
// (progress window, the detail and export point lists with their running
// indices and temporary texts), Calc_NachweisGruppe_Result runs all checks of
// the job over the current batch window through the engine and writes the
// per-point sections, Finish_Nachweis_Lauf ends the run (exit writers,
// progress window).
#pragma once

#include <cstdint>
#include <vector>

struct ProgressSettings;

// One entry of a point list: the point number and its running index.
struct PointListEntry {
    int32_t number;
    int32_t index;
};

// Option bits of the result documents (detail side and export side).
enum : int32_t {
    DOC_NO_SECTIONS = 1,     // no per-point sections
    DOC_NO_EXIT_WRITER = 2   // no detail document / exchange file at the end
};

struct NachweisLaufState {
    std::vector<PointListEntry> detail_stations, detail_nodes, export_stations, export_nodes;
    int32_t detail_ready = 0;    // NWDP.TMP open and the detail lists built
    int32_t export_ready = 0;    // NWEP.TMP open and the export lists built
    int32_t progress_owned = 0;  // the progress window belongs to an embedding program
    int32_t detail_options = 0;
    int32_t export_options = 0;
    int32_t export_part = 0;
};

NachweisLaufState& Nachweis_Lauf_State();
// Empties the lists and flags (tests).
void Reset_Nachweis_Lauf();

void Start_Nachweis_Lauf(int32_t batches);
void Calc_NachweisGruppe_Result();
void Finish_Nachweis_Lauf();

// Entries for embedding programs: the progress window opened before the run
// with the caller's settings or the defaults (owned by the caller) and closed
// after it; only the detail document; only the exchange file.
void Open_Nachweis_Progress_Extern(const ProgressSettings* settings);
void Open_Nachweis_Progress_Extern_Default();
void Close_Nachweis_Progress_Extern();
int32_t Write_Detail_Dokument_Extern();
int32_t Write_Export_File_Extern();
