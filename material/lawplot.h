// Stress-strain line of one material law of the strip model as an x-y plot
// block ("#SHOWXYPLOT") of the tagged result document.
#pragma once

#include <cstdio>

#include "material/stripctx.h"

// Writes the line of the concrete law (when given), else of the steel law,
// over the strains e_from .. e_to (absolute) into the stream: strains in per
// mille, stresses in MN/m². x and y place the plot; the two integers have no
// effect. 1 when written, 0 for a null stream or a write error.
int Plot_Spannungsdehnungslinie(FILE* stream, double x, double y, int unused1, int unused2,
                                const ConcreteLaw* concrete, const SteelLaw* steel, const char* name,
                                double e_from, double e_to);
