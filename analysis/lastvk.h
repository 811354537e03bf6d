// Load records and the load vector of a load case.
//
// Every element load (block "ABSC"), node load ("KNOT") and prescribed
// support displacement ("STUE") of the job is one load record of 16 8-byte
// words in the work file (logical file IOUT-COMMON word 4), tag 200, written
// once by the system input and read for every load case by LASTVK. The
// records of each kind are consecutive; GLOBAL-PARAMETER words 23, 24, 25
// hold the first record number and words 20, 21, 22 the count of element
// loads, node loads and support displacements.
//
// LASTVK(lf) turns the element loads of load case lf into the load terms of
// the elements' material and load blocks (integrated later by ELSTIF), adds
// the node loads into the global load vector F (FELD-INDIZES word 28) and
// fills the vector of prescribed displacements v_p (FELD-INDIZES word 29).
#pragma once

#include <cstdint>

// ---- Load record -------------------------------------------------------------------
// Word layout of the 16-word record (8-byte words counted from 1):
//   word 1      : I1 (4 bytes, low half) and I2 (4 bytes, high half)
//   word 2      : I3 (4 bytes, low half) and 4 unused bytes (written as 0)
//   word 3      : D1
//   words 4-7   : V1(1..4)
//   words 8-11  : V2(1..4)
//   word 12     : D2
//   words 13-16 : V3(1..4)
// In the work array's integer view a record at real index R has I1 at integer
// index 2R-1, I2 at 2R and I3 at 2R+1.
//
// Element load : I1 internal shell number (1-based), I2 load-case index
//                (0 read as 1), I3 load type (table below), D1 = 1.0,
//                V1 the four values of the input line, V2 = V3 = 0,
//                D2 direction code: 2.1 for "G", 3.1 for "S", 1.1 otherwise.
// Node load /  : I1 internal node index (renumbered, from 0), I2 load-case
// support disp.  index (0 read as 1), I3 = 0, D1 = 2*pi*r of the node,
//                V1 the values of the input line (z, r, rotation), V2 = V3 = 0.
//
// Element load types: 0 none, 1 constant line load on the whole shell,
// 2 temperature (tu, to), 3 none, 4 liquid pressure (gradient u, gradient w,
// level z), 5 self-weight (unit weight), 11 / 12 partial linear load normal /
// tangential (a, p_a, b, p_b). Direction (integer part of D2 + 0.2): 1 local,
// 2 global axial per meridian length, 3 global axial per projected length.
constexpr int32_t kLoadRecWords = 16;
constexpr int32_t kLoadRecTag = 200;

struct LoadRecord {
    int32_t I1 = 0;
    int32_t I2 = 0;
    int32_t I3 = 0;
    double D1 = 0.0;
    double V1[4] = {0.0, 0.0, 0.0, 0.0};
    double V2[4] = {0.0, 0.0, 0.0, 0.0};
    double D2 = 0.0;
    double V3[4] = {0.0, 0.0, 0.0, 0.0};
};

// Field by field between a record and its 16 words (little-endian halves).
void LoadRecord_Pack(const LoadRecord &rec, double *words16);
void LoadRecord_Unpack(const double *words16, LoadRecord &rec);

// Record transfer: mode > 0 reads record number `record` of the load file into
// the fields, mode < 0 writes the fields as that record with tag 200, mode 0
// does nothing. V1, V2, V3 are 4 words each. Failures are reported by the
// record layer, which ends the run.
void LASTIO(const int32_t &record, int32_t &I1, int32_t &I2, int32_t &I3, double &D1, double *V1,
            double *V2, double &D2, double *V3, const int32_t &mode);
// The same with a LoadRecord.
void LASTIO(const int32_t &record, LoadRecord &rec, const int32_t &mode);

// First and last element number of shell s (1-based) from the shell table of
// the system input; a shell without elements answers last < first.
void Shell_Element_Range(int32_t s, int32_t &first, int32_t &last);

// Builds the loads of load-case index lf (see above). Clears F and v_p first.
void LASTVK(int32_t &lf);
