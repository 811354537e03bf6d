// Reinforced-concrete section from plain arrays: a concrete polygon and a
// list of bars with their areas, each with a stress-strain law.
#pragma once

#include "section/secttypes.h"

// A new section: copies of the concrete law and the steel law (null: the
// built-in "B25" and "BSt 500 SA"), for n > 2 one area part (id 1) over the
// closed outline through nodes 1 .. n, and for each bar k a node (id k) in a
// point group of its own (id k + 1). Null when n > 2 without the outline
// arrays or the concrete law, when m > 0 without the bar arrays or the steel
// law, or when a step fails (the partly built section is released).
Querschnitt* New_Stahlbeton_Querschnitt(int32_t id, int n, const double* y, const double* z, int m,
                                        const double* barY, const double* barZ, const double* barArea,
                                        const Spannungsdehnungslinie* concrete, const Spannungsdehnungslinie* steel);

// Building blocks of such sections, for callers that build other shapes: a
// new node added to the section (null when it cannot be made or added), and
// the area part (id 1) of the law over the closed outline through n >= 3 new
// nodes (ids 1 .. n) with straight edges (ids 1 .. n, edge k from node k to
// node k + 1, the last back to node 1). Null on a failure; what was added
// stays in the section, which the caller then releases.
Querschnittsknoten* Add_Stahlbeton_Knoten(Querschnitt* s, int32_t id, double y, double z);
Querschnittsgruppe* Add_Stahlbeton_Umriss(Querschnitt* s, int n, const double* y, const double* z,
                                          Spannungsdehnungslinie* law);
