// Pre-run of the analysis core: block "ALLG", the count of the generated
// nodes, the layout of the element record and of the tables of the work array.
#pragma once

#include <cstdint>

// Lays out the work array (FELD-INDIZES, GLOBAL-PARAMETER, IOUT-COMMON) through
// J0050; more than 500 shells stop the run with 1504.
void QVVOR();

// Lays out the element-record window from FELD(1) (the record start) and
// FELD(2) (the same start as an integer index): FELD(3..7), FELD(9),
// FELD(11), FELD(13..15), IOUT(53) and FELD(22), up to FELD(8), the last
// word of the record. QVVOR and the tests share this one layout.
void Lay_Out_Element_Window();

// Largest number of nodes the pre-run accepts from its counts; larger counts
// are taken as this value, so that the layout refuses them with 9996 instead
// of overflowing its index arithmetic.
constexpr int QVVOR_MAX_NODES = 100000000;

// Error: the shell divisions of "SYST" give more elements than the memory
// budget holds: their element records (one per element in the work file,
// held in memory up to half of the budget, Element_Record_Room) would spill
// to the disk and the run would crawl for minutes, mostly to end in a pivot
// failure of elements far shorter than they are thick. The record
// "('#NO',i5,4i10)" holds 1517, the element count, the MB the records need,
// the MB the budget holds for them and the largest element count; a "#TX"
// line says the same. The run stops in the pre-run, before any element is
// generated.
constexpr int32_t kErrElementCount = 1517;
// Bytes the element records may take: half of the memory budget (ZODUZIR,
// at most 2000 MB).
int64_t Element_Record_Room();
// Stops the run with kErrElementCount when `elements` records of `reclen`
// reals exceed Element_Record_Room().
void Check_Element_Count(int64_t elements, int32_t reclen);
