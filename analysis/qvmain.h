// Main program and run sequence of the analysis core: from the job prefix on
// the command line through the system input and the load cases to the design
// run and the final run status.
#pragma once

#include <cstdint>

// The whole calculation run. The command line must have been handed over
// with CMDARG_Set_Args, the hooks to the design run filled (runhooks.h).
// Returns the exit code of the process: 0 after a normal end (STAT 1 or
// STAT 2); an error stop ends the process itself with exit code 3. Without a
// job prefix on the command line nothing is started and the result is 3.
int QVMAIN();

// Numbers the records of the matrix and the vectors in work file `file`
// from the record number H1134 gives: GLOB(31), GLOB(32), GLOB(26),
// GLOB(27) and GLOB(28) in turn.
void Set_Matrix_Records(int32_t file);
// Steps 13 and 14 up to the memory check: the skyline addresses and the
// number of matrix words (GLOBAL-PARAMETER word 4), the matrix area at the
// next free index (FELD-INDIZES word 35); answers the next free index behind
// the matrix (64-bit, for the check against the capacity).
int64_t Skyline_Layout();

// One load case of the loop, from the cleared vectors through the load
// vector, the assembly and solution (factorised in load case 1, reduced and
// back-substituted afterwards), the residual K*v - p, to the element
// results (QV46). The extracts of the load case (QVXTR) follow it.
void Solve_Load_Case(int32_t lf);

// Design step: status line, panel title cleared, work array freed, then the
// design run with the job prefix and the option word. text is a field of
// textlen bytes (30 in the run).
void NACHW(const char *text, int32_t &option, int textlen);

// Fatal-stop hook of the design side's error protocol (nw.erf/nw.rti): ends
// the run through FEHLE with the record's number (5001 for a record without
// one), after the record "#NO" and that number in the run's error file, so
// that the run status says "aborted" and the exit hook cannot record a
// normal end afterwards. QVMAIN installs it before the design data are read.
// A stop of the design step itself ("STAT 3" in nw.rti) also makes the
// "HIST" line name the design protocol.
void Design_Fatal_Stop(int32_t number);

// After the design step (NACHW calls it): a design protocol that could not
// be written stops the run (5104 naming nw.erf and the system's reason);
// warnings in it make the run end "STAT 2" with the warning record -5120
// (the number of warnings) in the error file and a "HIST" line that names
// nw.erf.
void Design_Status_To_Run_Status();
