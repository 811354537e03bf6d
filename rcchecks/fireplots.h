// Diagrams of the fire design for the result document: the stress-strain
// line of one material of a cross-section and the temperature along one row
// of a temperature field, each as one "#SHOWXYPLOT" block of the tagged
// document.  Strains are in per mille, stresses are written in MN/m²,
// temperatures in °C.  Both writers write nothing without a stream, never a
// number that is not finite, and stop at the first write that fails.
#pragma once

#include <cstdio>

#include "rcchecks/firerec.h"
#include "section/secttypes.h"

// Stress-strain line of a law over the plotted strains from .. to (per
// mille).  A plotted strain x stands for the law strain ε0 + x (ε0 the law's
// pre-strain); the law is drawn between -(εl + ε0) and εl - ε0 (εl its limit
// strain), a point more than one step outside reads 0.  width and height are
// the plot size in cm; the spare value is not used.  Nothing is written
// without a stream or a law, with bounds or a size that are not finite, or
// when the range would need more than a million steps.  True when a block
// was written completely.
bool Write_Stress_Strain_Plot(FILE* stream, double width, double height, double spare,
                              const Spannungsdehnungslinie* material, const char* name, double from, double to);

// Temperature along the row of cells whose z lies within 0.001 of z0, over
// the y of the cells; cells outside the section (kind 0) read 0.  The four
// integers are not used.  Nothing is written without a stream, without cells,
// with a cell count below 1, without a cell in the row or when a number to
// be written is not finite.  True when a block was written completely.
bool Write_Temperature_Plot(FILE* stream, double width, int spare1, int spare2, int spare3, int spare4,
                            int cellCount, const TemperatureCell* cells, double z0);
