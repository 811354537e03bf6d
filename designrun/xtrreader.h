// Readers of the load-case extracts of the design run (last.xtr, lkom.xtr,
// klst.xtr, klkm.xtr; layout in analysis/extract.h). For every batch of points
// the values of all load cases for just the batch's points are read into one
// buffer, load case by load case; the engine then takes a load case's values
// over the batch as a ValueBlock.
//
// A file that does not open is an empty extract: opening and batch reads
// succeed, it holds no load case, and every getter asked for one fails with
// the read-error message, which ends the run through the design run's error
// protocol. Every count and offset of a file is checked against its length
// before anything is allocated or sought (offsets in 64 bits), so a corrupt
// file fails like a short read.
#pragma once

#include <cstdint>
#include <cstdio>

#include "design/kernels.h"

// File mode and extra load-case codes of an open; the extra codes are
// appended to the file's codes and their load cases read as zeros.
struct ExtractReaderOptions {
    const char *mode;          // "rb"
    int32_t extra_count;       // number of extra codes
    const int32_t *extra;      // the extra codes, or null
};

struct ExtractFileReader {
    FILE *file;                // null when the file did not open
    double *values;            // the values of the current batch window
    int32_t *numbers;          // load-case number per code; the kinds follow
    int32_t *kinds;            //   in the same allocation
    int32_t requested;         // values per point asked by the batch read
    int32_t batch_loadcases;   // codes in the batch (n)
    int32_t batch_points;      // points of the batch window
    int32_t point_stride;      // max(requested, values per item)
    int32_t loadcase_stride;   // batch points x point stride
    int32_t first_point;       // first item of the window
    int32_t buffer_size;       // doubles allocated
    int32_t block0;            // H5: byte offset of block 0
    int32_t item_values;       // H3
    int32_t codes;             // n = H0 + extra codes
    int32_t items;             // H2
    int32_t block_values;      // H4
    int32_t blocks;            // H0
    int64_t file_size;         // bytes of the open file
};

// The readers of the run's four extracts.
ExtractFileReader &Last_Xtr_Reader();
ExtractFileReader &Lkom_Xtr_Reader();
ExtractFileReader &Klst_Xtr_Reader();
ExtractFileReader &Klkm_Xtr_Reader();
// Closes all four (tests and the end of a run).
void Reset_Extract_Readers();

// The default options {"rb", 0, none}.
const ExtractReaderOptions &Default_Extract_Options();

// Opens the project file `name` with the default options: 1 on success or
// when the file cannot be opened (the reader is then empty), 0 for a header
// or code table that cannot be read. A header that does not agree with the
// file's length (Extract_Header_Check) is named in the design run's
// protocol as a text "Lesefehler: Datei <prefix><name>, Byte <n>: ...".
int32_t Open_Lastfall_Extrakt(const char *name, ExtractFileReader *reader);
// The same with the caller's options (null: the default ones).
int32_t Open_Lastfall_Extrakt_Options(const char *name, ExtractFileReader *reader,
                                      const ExtractReaderOptions *options);

// Called for every stored block i and every point p of the window with the
// point's values; 0 aborts the batch read as a failure.
typedef int32_t (*Lastfall_Batch_Callback)(int32_t block, int32_t point, double *values);

// Reads the window [first, first + count) with a values per point: 1 on
// success (also for an empty reader or a count of 0), 0 on failure.
int32_t Read_Lastfall_Batch(int32_t per_point, int32_t first, int32_t count, ExtractFileReader *reader,
                            Lastfall_Batch_Callback callback);

// The values of the load case at index (from 1, in code order) over the m
// batch points, k values each; number is the load-case number the caller
// expects there. 1 on success; 0 after the read-error message.
int32_t Get_Lastfall_Block(int32_t number, int32_t index, ExtractFileReader *reader, int32_t m, int32_t k,
                           ValueBlock *out);
// The same for one batch point.
int32_t Get_Lastfall_Punkt_Block(int32_t number, int32_t index, int32_t point, ExtractFileReader *reader,
                                 int32_t m, int32_t k, ValueBlock *out);
// Kind (code / 100000) of the load combination at index of lkom.xtr whose
// number is `number`; -1 after the read-error message.
int32_t Get_Lastkombination_Art(int32_t number, int32_t index);

// Frees the values of the last batch read (the file stays open).
void Free_Lastfall_Batch(ExtractFileReader *reader);
// Frees the batch buffer and the code table, closes the file and clears the
// header fields.
void Close_Lastfall_Extrakt(ExtractFileReader *reader);
// Writes "Fehler beim Lesen der Lastfallergebnisse (LF %d) !!!" (number > 0)
// or "Fehler beim Lesen der Lastfallergebnisse !!!" with severity 3 to the
// design run's error protocol; answers 0 (should the protocol return).
int32_t Report_Lastfall_Lesefehler(int32_t number);
