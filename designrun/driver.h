// Driver of the design run: after the load-case loop the analysis core calls
// Start_Design_Checks once. The driver reads the system extract, the actions,
// the checks and the detail points again, opens the four load-case extracts,
// cuts the member stations and then the nodes into batches that fit into half
// of the free memory, and runs every batch through the batch loop. A fatal
// read error goes to the design run's error protocol, which ends the run
// ("STAT 3", exit code 3); the handlers registered for the end of the process
// still run.
#pragma once

#include <cstdint>

struct ExtractFileReader;
struct NachweisgruppeResult;

// Allowance per member station and per node besides the load-case values.
constexpr int64_t DESIGN_STATION_ALLOWANCE = 5084;
constexpr int64_t DESIGN_NODE_ALLOWANCE = 150;

// Batch size for `total` points: first estimate 0.5 F / demand truncated
// (total when the demand is not positive), at least 1; then evened over the
// number of batches it gives. At least 1.
int32_t Design_Batch_Size(int64_t free_values, int64_t demand, int32_t total);

struct DesignBatchSizes {
    int64_t station_demand;   // n(last) v(last) + n(lkom) v(lkom) + 5084
    int64_t node_demand;      // n(klkm) v(klkm) + n(klst) v(klst) + 150
    int32_t stations;         // station batch size
    int32_t nodes;            // node batch size
    int32_t batches;          // ceil(stations total / S) + ceil(nodes total / N)
};
// Sizes from the free values, the point counts and the four open readers.
DesignBatchSizes Size_Design_Batches(int64_t free_values, int32_t total_stations, int32_t total_nodes,
                                     const ExtractFileReader& last, const ExtractFileReader& lkom,
                                     const ExtractFileReader& klst, const ExtractFileReader& klkm);

// The entry of the analysis core (arguments by reference): the UI start-up
// unless it has run, then Run_Design_Checks_Mode with the option word.
void Start_Design_Checks(char* prefix, int32_t& option, int len);
// Keeps the detail-side document options, frees the point tables before and
// after the run, clears the option word at the end.
void Run_Design_Checks_Mode(int32_t option);
// The run itself (fifteen steps).
void Run_Design_Checks();
// Its batch loops (steps 12 and 14): the windows of `size` points over all
// member stations / all nodes, each read from the extracts and run through
// Calc_NachweisGruppe_Result, with the status line "%d bis %d von %d".
void Run_Station_Batches(int32_t size);
void Run_Node_Batches(int32_t size);
// Entry for embedding programs that kept a batch result: rewrites its summary
// viewer file over all stations and writes the detail document. Nothing to do
// without a kept result (the calculation run keeps none).
void Rewrite_Design_Summary(NachweisgruppeResult* kept);
