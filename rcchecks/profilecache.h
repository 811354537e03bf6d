// Cache of computed temperature fields and its text store.  A design run
// meets the same section, exposure and fire at many design points; the fire
// design asks the cache for a field computed earlier with the same inputs
// before it computes one and stores a copy of every field it computes.  The
// cache holds up to 100 entries, each a fire record with the key fields and
// its own copy of the cells; when all are in use the next store goes to entry
// 0 and the count of entries in use starts again from 1.
// The text store ("#TEMP_%d" blocks) writes and reads the entries in use.
#pragma once

#include <cstdint>
#include <cstdio>

#include "rcchecks/firerec.h"

const int32_t PROFILE_CACHE_SIZE = 100;

struct TemperatureProfileCache {
    FireRecord entries[PROFILE_CACHE_SIZE];
    int32_t count;  // entries in use, 0 .. 100
};

// An evaluation point of the fire design (bars above all).
struct TemperaturPunkt {
    int32_t number;
    double y;
    double z;
    double value;
};

// 1 when an entry with the record's key holds cells: the record's cell array
// is resized to the entry's count and takes a copy of its cells, and count,
// key, angle, cell sizes and last step come from the entry.  0 otherwise (also
// when the copy cannot be allocated; the record then has no cell array).  A
// negative profile key in the record matches any entry's key.
int32_t Find_Temperature_Profile(FireRecord* record);
// Stores a copy of the record's key and field in the next slot; 1 when
// stored, 0 for a record without cells (or when the copy cannot be made).
int32_t Store_Temperature_Profile(const FireRecord* record);
// 0 when a matching entry exists (the record then takes its field as by
// Find_Temperature_Profile), else 1 after storing a record that has cells.
int32_t Store_New_Temperature_Profile(FireRecord* record);
// The profile key shared by the entries in use (entries with key -1 before the
// first other key are skipped); -1 for an empty cache, differing keys or no
// key other than -1.
int32_t Get_Temperature_Profile_Key();
// Empties the cache and frees every field it holds.
void Clear_Temperature_Profiles();
// With entries in the cache: asks whether to delete them all and does so on
// a yes.
void Ask_Clear_Temperature_Profiles();

// Text store of the cache on a stream; 1 on success (also for no stream), 0
// when a write fails.  With more than 5 entries the user is first asked
// whether to empty the cache.
int32_t Write_Temperature_Profiles(FILE* stream);
// One record (its key and field) or one field in the store's format.
int32_t Write_Fire_Profile_Record(FILE* stream, const FireRecord* record);
int32_t Write_Temperature_Profile(FILE* stream, const TemperatureProfile* profile);
// Reads a store and adds every record that the cache does not hold yet.  1
// when every record read is complete and sound (also for a store of no
// records and for no stream); 0 at the first record that is not: a missing or
// short line, a negative count, a neighbour outside the field or out of the
// row-by-row order, a cell kind other than 0 to 2 or a real that is not
// finite.  That record is not stored.
int32_t Read_Temperature_Profiles(FILE* stream);
// One record or one field, read from the line after the "#TEMP_%d" line.
// 1 on success and for no stream, 0 otherwise (also for no record).
int32_t Read_Fire_Profile_Record(FILE* stream, FireRecord* record);
int32_t Read_Temperature_Profile(FILE* stream, TemperatureProfile* profile);

// Copies the source's cells into the destination's array (which must hold at
// least as many cells, by its count) and takes count, angle, key, cell sizes
// and last step; 0 when either is missing or the destination is too small.
int32_t Copy_Temperature_Profile(TemperatureProfile* destination, const TemperatureProfile* source);

// Zeroes number, y, z and value of the first n points.
void Clear_Temperatur_Punkte(int32_t n, TemperaturPunkt* points);
// Copies n points; 0 for a missing pointer or n = 0, else 1 (nothing copied
// for a negative n).
int32_t Copy_Temperatur_Punkte(TemperaturPunkt* destination, const TemperaturPunkt* source, int32_t n);
