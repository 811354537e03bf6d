// The section design engine of one design point: bending design with normal
// force of every design row, minimum and maximum reinforcement, the layer
// envelope and layer pass, and the phases after it (shear, serviceability
// checks, totals). It works on the design-point record that the entry has
// completed and on the strip model the entry has set up.
#pragma once

struct DesignPointRecord;
struct SectionContext;

// record: the design point (in/out); unused: always 0; context: one strip
// model of the section (the engine sets its layer depths and reference
// depth); rowsPerCombination: 4 plate, 2 membrane, 8 shell; layerCount: 4.
// 0 success; 1 a row or layer result is not determinable; 2 the work record
// could not be allocated; a positive value of a serviceability check as it
// came.
int Calc_Bemessungspunkt(DesignPointRecord* record, int unused, SectionContext* context, int rowsPerCombination,
                         int layerCount);
