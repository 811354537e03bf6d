// The calculation run's stop for an exhausted memory in the library routines
// (tracked allocation, Exit_Out_Of_Memory): the main program installs it as
// the memory stop hook, so that such a stop ends the run as aborted.
#pragma once

// Writes the memory error record ('#NO',i5,i10,1x,a) with 9901 and the
// program name, "STAT 3" and exit code 3, without allocating anything
// (FEHLE_Memory_Stop).
[[noreturn]] void Run_Memory_Stop();
// The memory stop for the library routines (tracked allocation) and for
// every failed `new` of the program (new handler).
void Install_Memory_Stops();
