// Partial safety factors of the checks. Before a check runs, the program's
// Init_Nachweis hook writes them into the reals of the check data, where the
// design picks them up:
// - the reinforced-concrete check types get the ten values of
//   Teilsicherheitsbeiwerte: for codes up to 30 the leading value and the
//   global safety factor (0.0 and 1.75 for codes 1 and 9, else 1.0 and 1.0)
//   and four pairs of 1.0; for codes above 30 1.0, 1.0 and the four pairs
//   (concrete, steel) of a process-wide table, 1.5 1.15, 1.3 1.0, 1.5 1.15,
//   1.5 1.15, which the job file _BOP.EIN may change (read once per process;
//   a file that cannot be read whole changes nothing);
// - type 11 gets 1.1 and 1.1;
// - type 211 gets two steel factors of the job's annex file _EC2.NAD (its
//   EC3-1 part, read once per process): gamma_M1 of the persistent and of the
//   accidental situation when the check's first integer is set, else gamma_M0
//   of both; without the file 1.0 / 1.1 (persistent) and 1.0 / 1.0;
// - every other type gets 1.0 as its first real.
#pragma once

#include <cstdint>

struct DesignDataStore;
struct NADRecord;
struct Nachweisdaten;

struct Teilsicherheitsbeiwerte {
    double value[10];
};

// On the first call of the process reads _BOP.EIN (whether it exists or not);
// with `out` fills the ten values for the check code. Answers the result of
// closing the file on the first call (0 without file), later the code without
// bit 3 for codes up to 30 and 0 above.
int Get_Teilsicherheitsbeiwerte(int32_t code, Teilsicherheitsbeiwerte* out);
// The same record from the EC2 block of an annex: codes above 30 give 1.0,
// 1.0 and the block's four pairs (gamma_c, gamma_s) of the design situations;
// without a record the built-in pairs. The override file is not read.
int Get_Teilsicherheitsbeiwerte_NAD(const NADRecord* nad, int32_t code, Teilsicherheitsbeiwerte* out);

// The steel factors of the job's annex.
struct EC3Teilsicherheiten {
    double gamma_m0;
    double gamma_m1;
    double gamma_m0_acc;
    double gamma_m1_acc;
};
// Reads _EC2.NAD once per process into a freshly reset annex record and
// takes the four factors of its EC3-1 part; without the file the defaults
// stay. Later calls do nothing.
void Load_EC3_Teilsicherheiten();
const EC3Teilsicherheiten& EC3_Teilsicherheiten();
// The annex steel factors as a record by count: 1 gamma_M0, 2 adds gamma_M1,
// 3 adds gamma_M0 of the accidental situation, 4 also its gamma_M1. Loads
// them first; answers the count written (0 for a count outside 1..4).
int Get_EC3_Teilsicherheiten(int32_t count, double* out);

// The rule by check type on the check data's reals (nothing without reals;
// never more values than the data hold).
void Set_Nachweis_Teilsicherheiten(Nachweisdaten* data);

// Before the analysis: the files the checks of the store will read must be
// readable whole. With a reinforced-concrete check, the job's _BOP.EIN (when
// there is one); with an EN 1992 (41 to 45) or EN 1993 (211) check, the
// package's annex file of the run (when it exists) and the job's _EC2.NAD
// (when there is one). The first one that is not: a message naming the
// file, the section, the line and the text read (Report_Design_Read_Error),
// and 0. _BOP.EIN is "V1" or "V2" and exactly its three or four pairs, each
// factor a normal number from 1.0 to 3.0, nothing behind them. The
// package's annex file, when it was loaded, must also hold each section the
// run reads from it (#EC0 for a rule-based group, #EC2 for 41 to 45 and #EC3
// for 211 unless the job's file holds that section): a file cut at a section
// boundary stops the run as a damaged one, naming the file and the section.
// For the annex families the checks need (#EC2 for 41 to 45, #EC3 for 211)
// the design protocol then says where their values come from: a text record
// naming the job's file or the package's annex file; warning 5140 (also on
// the message output) when the job's file lacks the section a check needs,
// and when the package's annex those checks fall back to was not found
// (naming it and the path looked for: the checks take the recommended
// values).
int Check_Teilsicherheiten_Files(const DesignDataStore* store);

// Back to the start of a process: the built-in table, nothing read.
void Reset_Teilsicherheiten();
