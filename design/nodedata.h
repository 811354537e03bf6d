// Pointwise evaluation of a check: for check types whose descriptor has a
// `calc` handler the whole check runs point by point.  Phase 1 forms, for one
// point at a time, the load-case values of every item of the check (every
// extreme row of every extremization and group, every collective) into a
// NachweisNodeData record, hands it to `calc` (which writes the check values
// and flags of every item) and appends it to the scratch project file
// "temp.xtr".  Phase 2 assembles each item's result record from the records
// of all points, then frames, combines and merges it as the item-by-item way
// does.  It maps the written file and copies from each record only the
// values and flags of the item at hand, so that all items together read the
// file about once (a file with provenance grids, whose records differ in
// size, is read back through the stream once per item).
//
// Items of a record, in order: per extremization its 2 n_lf extreme items
// (j = 0 minimum, j = 0 maximum, j = 1 minimum, ...); one item per collective
// of the check; per group its 2 n_lf extreme items followed by one item per
// collective of the group.  The value buffer holds per object: extremization
// 2 n_lf^2 load-case values then 2 n_lf n_nw check values (item order);
// collective n_lf then n_nw; group 2 n_lf^2 extreme values, n_g x n_lf
// collective values, 2 n_lf n_nw extreme check values, n_g x n_nw collective
// check values; then one flag pair per item (value mark, check flags).
//
// temp.xtr holds one record per point that had values, in point order: the
// point index, the check's number, the number of values and of flag
// integers (int32 each), the values (float64), the flag pairs (int32), all
// little-endian; nothing of the record refers to memory.
#pragma once

#include <cstdint>
#include <cstdio>

#include "design/checktype.h"

struct ExtrInfoCell;
struct ExtrInfoGrid;

struct NodeDataItem {
    int32_t j;              // load-case value index of an extreme item, -1 for a collective
    int32_t side;           // 0 minimum, 1 maximum, -1 for a collective
    int32_t lk_number;      // number of the check's own collective, else -1
    int32_t lk_key;         // its running index, else -1
    int32_t* flags;         // flag pair: value mark, check flag word
    double* lf;             // n_lf load-case values
    double* nw;             // n_nw check values (written by calc)
    void* object;           // Extremierung, group container or Lastkollektiv
    ExtrInfoCell* cell;     // provenance cell or null
};

struct NachweisNodeData {
    int32_t point;          // the point whose data the record holds
    int32_t n_items;
    NodeDataItem* items;
    double* buffer;         // values, then the flag pairs
    int64_t buffer_bytes;   // capacity of the buffer
    int32_t item_capacity;
    int32_t n_values;       // n_items x (n_lf + n_nw)
    int32_t n_flags;        // 2 x n_items
    ExtrInfoGrid* grids;    // provenance grids held in place, or null
    int32_t n_grids;
    int32_t n_lf, n_nw;     // dimensions the record was laid out for
    int32_t check;          // number of the check it was laid out for
};

// Sizes and lays out the record for the check (items, addresses, grids);
// 1, or 0 after freeing the record when memory runs out.
int Fill_Nachweis_Node_Data(Nachweis* check, NachweisNodeData* node);
// Empties a record (no buffers, no grids).
void Init_Nachweis_Node_Data(NachweisNodeData* node);
// Zeroes values and flag pairs and empties the grids.
void Clear_Nachweis_Node_Data(NachweisNodeData* node);
// Frees items, buffer and grids and empties the record.
void Free_Nachweis_Node_Data(NachweisNodeData* node);
// One record of temp.xtr; 1 or 0.  Reading needs a record laid out for the
// same check; it answers 0 at the end of the file, on a short read or when
// the record does not fit the layout.
int Write_Nachweis_Node_Data(FILE* file, const NachweisNodeData* node);
int Read_Nachweis_Node_Data(FILE* file, NachweisNodeData* node);

// Scratch traffic of the pointwise path since the start of the process:
// records and bytes written to temp.xtr and taken back from it.
struct NodeDataScratchStats {
    int64_t records_written, bytes_written, records_read, bytes_read;
};
NodeDataScratchStats Get_Node_Data_Scratch_Stats();

// The system's error number (errno) of the last run of the path whose
// scratch file temp.xtr could not be created or written, 0 when none; the
// call clears it.  The results of that check are lost with the file: the
// design run stops over it.
int Take_Node_Data_Scratch_Error();

// The whole check pointwise (called only when the descriptor has `calc`);
// hands back the check's NachweisResult (also when the path fails).
int Calc_Nachweis_Punktweise(Nachweis* check, NachweisResult** result, int32_t set);
