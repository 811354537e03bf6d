// Exit writers of the design run: at the end of the run (and at the end of
// the process when the run ended early) the detail document NWLB.DAD is
// assembled from the sections of NWDP.TMP and the exchange file <prefix>.EX2
// from those of NWEP.TMP, point by point in the order of the point numbers.
// Each writer closes its temporary text and clears the flag that its lists
// are built, so that a second call does nothing.
//
// A document that cannot be opened or written completely is reported as a
// warning in the design protocol (nw.erf, number 5110, with the file's path),
// and a partly written exchange file is removed, so that no other program of
// the package takes a truncated one for complete.
#pragma once

#include <cstdint>

// The result of closing NWDP.TMP; 0 when it is not open.
int32_t Write_NWLB_Dokument();
// The result of closing NWEP.TMP; 0 when it is not open.
int32_t Write_KBZExport_File();

// Optional target files of the two writers (null: NWLB.DAD and <prefix>.EX2
// of the job) and the append switch (mode "a" instead of "w"); the
// calculation run sets none of them.
void Set_NWLB_Target(const char* path);
void Set_KBZExport_Target(const char* path);
void Set_Exit_Writer_Append(int32_t on);

// Recording of the written export sections, an alternative source of the
// exchange file's blocks 3 and 4 (off in the calculation run). While on,
// every section the batch loop writes is recorded as (element, part, kind);
// with `unique_only` a triple only when it is new. The exchange file then
// takes block 3 from the recorded triples of element -3 and block 4 from all
// others, in recording order. Switching it on empties the record.
void Set_Export_Section_Recording(int32_t on, int32_t unique_only);
void Record_Export_Section(int32_t element, int32_t part, int32_t kind);
int32_t Get_Export_Section_Record_Count();

// Clears the targets, the append switch and the recording (tests).
void Reset_Exit_Writers();
