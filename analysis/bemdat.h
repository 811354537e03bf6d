// Member stations handed to the design bridge.
//
// BEMDAT registers every member (a shell, in the bridge's design order; its
// slot is the 0-based shell index) and every station of it (the start of its
// first element and the end of each element) with the design-point table.
// Stations are relative: s / L with L the shell's length from the element
// record, and exactly 1.0 at the member's last station. Point numbers count
// from 0 over all members in the order of syst.xtr. A bridge call that
// answers 0 stops the run with error 5103.
#pragma once

#include <cstdint>

void BEMDAT();
