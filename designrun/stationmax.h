// Station maxima: a run-wide table of running maxima of design values per
// member station. The reinforced-concrete store handler raises the values of
// a station after every check, and the design reads them back, so that a
// later check sees what earlier checks required there. The design run switches
// the table on once per process (STATION_MAX_VALUES per station); the maxima are
// allocated on first use, start at 0 and are never lowered. The table also
// numbers the member parts: a member's first station (stored with a negative
// number) opens a part, its last (negative again) closes it.
#pragma once

#include <cstdint>
#include <cstdio>

// Values per station of the design run's table, counted from 1: 1 to 4 the
// layers and 9 the ratio of every reinforced-concrete check; of the designs
// (types 1, 31, 41) 5 to 8 the bending reinforcement (raised to the base
// reinforcement), 10 the links a_sq, 11 to 14 the compression reinforcement,
// and 15, which is 1 where a design left the links undetermined (no a_sq for
// a later check to start from), else 0.
constexpr int32_t STATION_MAX_VALUES = 15;

struct Stationsmaxwerte {
    int32_t state;      // 0 off, 1 on, -1 off after a failed allocation of the maxima
    int32_t stations;   // n
    int32_t values;     // k per station
    int32_t* parts;     // n part numbers (-1: none), owned; null when they could not be allocated
    double* maxima;     // n x k, owned, allocated on first use
};
const Stationsmaxwerte& Station_Maxwerte_State();

// Switches the table on for n stations of k values and numbers the parts
// from the signed member numbers of the station window; only the first call
// of a process has an effect. 1.
int32_t Init_Station_Maxwerte(int32_t n, int32_t k);
// The maxima of batch station i (window first + i) into m values: min(k, m)
// maxima, the rest 0; all 0 for a station outside the table. 1, or 0 when
// the table is not on or out is null.
int32_t Get_Station_Maxwerte(int32_t i, double* out, int32_t m);
// Raises the first min(k, m) maxima of batch station i to the larger values;
// a station outside the table is ignored. 1, or 0 when the table is not on
// or values is null.
int32_t Update_Station_Maxwerte(int32_t i, const double* values, int32_t m);
// Frees the maxima; with `off` the table is switched off as well.
void Free_Station_Maxwerte(int off);

// Snapshot for embedding programs: {k, n, state, n x k, the doubles (owned
// by the snapshot, Mem_* block)}.
struct StationsmaxSnapshot {
    int32_t values;
    int32_t stations;
    int32_t state;
    int32_t count;
    double* data;
};
// 1 with the copy (no data when the table has no maxima), 0 on a failed
// allocation.
int32_t Snapshot_Station_Maxwerte(StationsmaxSnapshot* out);
void Free_Station_Maxwerte_Snapshot(StationsmaxSnapshot* s);
// Merges a snapshot value by value (maximum), stations counted from 0;
// stations and values beyond the table are ignored. 1, or 0 when the table is
// not on.
int32_t Merge_Station_Maxwerte(const StationsmaxSnapshot* s);

// Text form: "%d %d %d %d\n" (k, n, state, k x n), then when the table is on
// and has maxima one line per station of " %.6e" values. 1 when written
// without a stream error.
int32_t Write_Station_Maxwerte(FILE* f);
// Reads that text and merges it with the update rule, stations counted from
// 0; stations and values beyond the table are passed over. 1 when the header
// was read, 0 otherwise.
int32_t Read_Station_Maxwerte(FILE* f);

// Rows of the stations of member part a: min(k, b) values per row, zero
// filled to b, at most c rows into `rows`; *count gets the rows copied.
// Answers the number of stations of the part (0 without part numbers).
int32_t Get_Station_Maxwerte_Teil(int32_t a, double* rows, int32_t b, int32_t c, int32_t* count);
// By-reference forms for callers that pass every argument by reference.
int32_t Get_Station_Maxwerte_Ref(int32_t& i, double* out, int32_t& m);
int32_t Get_Station_Maxwerte_Teil_Ref(int32_t& a, double* rows, int32_t& b, int32_t& c, int32_t& count);

// Back to the start of a process (tests).
void Reset_Station_Maxwerte();
