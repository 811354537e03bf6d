// Section-design entry of one design point: resets the results, completes
// and validates the input of the record, derives the partial factors and the
// material values, transforms the internal forces into the reinforcement
// directions, adds the pseudo-combinations of the minimum reinforcement,
// builds the strip model of the section and runs the section design engine.
#pragma once

#include <cstdio>

#include "rcdesign/designpoint.h"

// Design-row counts per load combination and the number of layers.
const int ROWS_PLATE = 4;
const int ROWS_MEMBRANE = 2;
const int ROWS_SHELL = 8;
const int ENTRY_LAYERS = 4;

// Results of the entry.
const int ENTRY_OK = 0;
const int ENTRY_FAILED = 1;             // input or calculation error: the point gets no result
const int ENTRY_CANCELLED = -1;         // the user stopped the calculation

// Rows per combination of a calcMode: 4 plate (5), 2 membrane (6), 8 for
// shells and folded plates (every other mode, as the transformation treats it).
int Design_Rows_Per_Combination(int calcMode);

// Designs the point of the record. Every validation and failure message goes
// to `messages` (nothing is written without one); the record changes in
// either case. The engine is Rcdesign_State().engineHook when set, else
// Calc_Bemessungspunkt.
int Calc_Nachweis_Punkt(DesignPointRecord* record, FILE* messages);
