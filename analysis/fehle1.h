// Error handler and run-status protocol of the analysis core.
//
// FEHLE is the one entry through which the core opens the protocol (99), counts
// warnings (negative numbers), writes the final status (-99) and stops after an
// error (positive numbers). FEHLAB is the abort path of the signal handling.
// The protocol is the pair <prefix>.ERF (error records, unit 90) and
// <prefix>.RTI (status lines, unit 89); the job prefix and the program title
// come from the run header (progdr.h).
//
// Every error of the core first writes one error record beginning "#NO" to the
// error unit and then calls FEHLE with its number; the writers below produce
// each fixed-width record layout in use. Before the protocol has been opened
// the error unit is 0, standard error.
//
// A stop ends the process: exit code 3 (run status STAT 3); a run that ends
// with STAT 1 or STAT 2 leaves the process to exit with 0.
//
// Every open, write and close of the protocol files is checked. Both files
// are opened empty (a killed run leaves no status of an earlier one); when
// they cannot be opened the run stops at once with exit code 3. When the
// final status cannot be written completely, the incomplete status file is
// removed, standard error says "noxa: Laufstatus nicht geschrieben: <file>"
// with the system's reason in parentheses and the exit code is 3: a run exits 0 only over a complete "STAT 1" or
// "STAT 2". An error file that cannot be kept or removed at the end turns
// the status into "STAT 3".
#pragma once

#include <cstdint>
#include <string>

// ---- The handler ---------------------------------------------------------------
//   99   open the protocol (once; later calls do nothing)
//  -99   end of run: "STAT 1"/"STAT 2" and the "HIST " line; closes the protocol
//   > 0  (not 99) error stop: "STAT 3", "Abbruch wegen FEHLER" on unit 6, exit 3
//   < 0  (not -99) one more warning
//    0   nothing
void FEHLE(int &code);
// Abort stop of the signal handling: "#NO " + code (I5) on the error unit,
// "STAT 3", "Abbruch wegen FEHLER" on unit 6, exit 3.
[[noreturn]] void FEHLAB(int &code);

// Stop for exhausted memory: the record ('#NO',i5,i10,1x,a) 9901, value,
// "7W-NOXA" behind the records written so far, "STAT 3" and the "HIST" line,
// the line "Abbruch wegen FEHLER 9901 ." on standard output, exit code 3. It
// allocates nothing (raw writes on the fixed file names kept at the open;
// the stop hook must not allocate either) and does not run the exit hooks
// of the process, which would write documents.
[[noreturn]] void FEHLE_Memory_Stop(int value);
// True inside the memory stop (for the stop hook).
bool FEHLE_Memory_Stopping();
// Tail of the "HIST" line naming the protocol to read (for example
// " - Warnungen in TANKnw.erf"); null or "" clears it. Started empty at the
// open of the protocol.
void FEHLE_Set_Hist_Note(const char *note);
const char *FEHLE_Hist_Note();
// The warnings of the design step: they stand in their own protocol `file`
// and count here as the one warning of the summary record `summary_number`.
// `first` is the text of the first of them. A run that ends "STAT 2" names
// on standard error the count of each protocol and the first warning.
void FEHLE_Set_Design_Warnings(int summary_number, int count, const std::string &file, const std::string &first);

// Error unit (90 once FEHLE has been called, else 0 = standard error) and
// status unit (89). Callers that write their own lines to the error file
// (for example the "#TX" lines of the record layer) use FEHLE_Error_Unit().
int FEHLE_Error_Unit();
int FEHLE_Status_Unit();
// Protocol state for callers and tests.
bool FEHLE_Is_Open();
int FEHLE_Warning_Count();
// Save flag k (1..10) of the status file: a positive value writes "SAVE" + k.
void FEHLE_Set_Save_Flag(int k, int value);

// ---- Error records ("#NO" lines), written to the error unit --------------------
// ('#NO',i5,4i10): number, up to four integers (n = 0..4). 5001, 5100, 5103, 5104, 6660, 6661
//   (5104: an extract or viewer file cannot be opened or written)
void FEHREC_I5_4I10(int nr, const int *vals, int n);
// ('#NO',i5,i10,1x,a): number, one integer, a blank, a text of len bytes. 9901
void FEHREC_I5_I10_A(int nr, int val, const char *text, int len);
// ('#NO',3i10): three integers (n = 1..3 values; the number is the first). 1504
void FEHREC_3I10(const int *vals, int n);
// ('#NO',3i7): up to three integers (the number is the first). 1503, 1505..1508
void FEHREC_3I7(const int *vals, int n);
// ('#NO',i7): the number. 9925
void FEHREC_I7(int nr);
// ('#NO',2i5,e16.8): number, one integer, one real. 3659
void FEHREC_2I5_E16_8(int nr, int ival, double rval);
// ('#NO',i5,4i12): number, up to four integers. 9995, 9996
void FEHREC_I5_4I12(int nr, const int *vals, int n);
// (A,A) with "#NO 9998 " and the 4-character key (blank-padded field). 9998
void FEHREC_9998(const char *key, int keylen);

// ---- Text lines of the error file ------------------------------------------------
// ('#TX',/,a): a line "#TX", then the text line (len bytes).
void FEHTXT(const char *text, int len);
// ('#TX',/,'Parameter:',10I11): a line "#TX", then "Parameter:" and the values,
// each right-aligned in 11 columns, ten per line.
void FEHTXT_PARAM(const int *vals, int n);
// A plain line of len bytes to the error unit.
void FEHLIN(const char *text, int len);

// ---- Process-level helpers -------------------------------------------------------
// Exit code of the process for the status written so far: 3 after a stop
// (STAT 3) or when the status could not be written, else 0.
int FEHLE_Exit_Code();
// The program's clean-up of an error stop, called once by FEHLE (positive
// code) and FEHLAB before the status is written (the main program removes
// the work file and the listing there, so that a full disk has room for the
// status). Null: nothing.
void FEHLE_Set_Stop_Hook(void (*hook)());
// Resets the module state (tests): closes the protocol units without writing
// a status and forgets warnings and save flags.
void FEHLE_Reset();
