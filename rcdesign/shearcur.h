// Shear design of the current codes (DIN 1045-1, DIN-Fachbericht 102,
// EN 1992-1-1, EN 1992-2): web, torsion, shear joint and flange connection.
#pragma once

struct QuerkraftData;

// The design behind the entry for the code word 1, on a record the entry has
// reset and validated. Answers the ShearStatus word.
int Calc_Querkraft_Current(QuerkraftData* q);
