// Signal handling of the run. A break request (interrupt or break) is only
// counted by its handler; the next poll on the main thread (the panel steps
// of the run) ends the run as an interrupt. A floating-point fault or an
// abort ends the run at once through the abort path of the error handler.
#pragma once

#include <cstdint>

// Installs the signal handlers once, keeping the first 4 characters of the
// job tag and writing "SIGHND(tag)" to standard output. Later calls do nothing.
void SIGHND(const char *tag, int len);

// Handler of the break request and the interrupt: counts it, nothing else.
void Break_Handler(int sig);
// Handler of the fatal signals (signal numbers as the run reports them:
// 8 floating-point error with its subcode, 22 abort, 21 break, 2 interrupt):
// prints "Signal_Handler %#x %#x", records the error number through FEHLAB
// and ends the process with exit code 3. Runs at most once.
void Signal_Handler(int sig, int code);
// Error number of a signal: floating-point subcodes 0x81..0x8c give -4..-14
// (any other -15); abort -1, break -2, interrupt -3, any other 0.
int Signal_Error_Number(int sig, int code);

// The poll of the main thread: a counted break request ends the run as an
// interrupt (Signal_Handler(2, 0)).
void SIGPOL();
// The end of the run: a pending break request still ends it (as SIGPOL);
// from then on break requests and signals are ignored, so that the final
// status, once written, is the outcome (no abort after "STAT 1").
void SIGEND();
// Break requests counted so far.
int SIG_Break_Count();
// Forgets the installation, the break count and the entered flag (tests).
void SIG_Reset();
