// The calculation run's stop for an exhausted memory in the library routines
// (tracked allocation, Exit_Out_Of_Memory): the main program installs it as
// the memory stop hook, so that such a stop ends the run as aborted.
#pragma once

// Writes the memory error record ('#NO',i5,i10,1x,a) with 9901 and the
// program name, then stops the run through FEHLE (STAT 3, exit code 3).
void Run_Memory_Stop();
