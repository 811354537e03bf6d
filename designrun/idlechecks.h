// Checks that check nothing: a crack, fatigue or stress check whose
// switches, whose members or whose load states leave nothing to check at any
// station would end with every column 0 as if it had been checked. Each such check is a
// warning of the design protocol (IDLE_CHECK_WARNING, "STAT 2") naming the
// check and why; it is designed as before.
#pragma once

#include <cstdint>
#include <string>

struct Nachweisgruppe;
struct NachweisNodeData;

constexpr int32_t IDLE_CHECK_WARNING = 5027;

// Once the checks and their members are known: the switches of the check
// data (a crack check of DIN 1045-1 or EN 1992-1-1 with w2 = w3 = 0, or with
// only the minimum reinforcement for restraint, w2 = 1 and w3 = 0, on
// members whose restraint is none, 3 or 13; a crack check of method 0,
// which forms no minimum reinforcement for restraint, with w2 = 1; a
// fatigue check with w1 = w2 = 0; a stress check with w0 = w1 = 0). Also
// clears what the stations noted of an earlier run.
void Report_Idle_Checks(const Nachweisgruppe* checks);

// The load states of a fatigue check at one station (the items of the
// point's list in the design layout): whether there were two, and whether
// two of them differ in a force.
void Note_Fatigue_States(int32_t check, int32_t type, const NachweisNodeData* list);

// After the stations: every fatigue check that was designed at a station but
// never had two different load states there (one combination only, or only
// equal ones), unless its switches were said already.
void Report_Fatigue_Without_Range(const Nachweisgruppe* checks);

// The texts (without the check's head "Nachweis 1 (Typ 33): ").
std::string Idle_Check_Text(int32_t check, int32_t type, const char* why);
