// The section design engine of one design point: designs every transformed
// row of the design loads in bending (and shear), applies the minimum and
// maximum reinforcement, runs the serviceability checks that are switched on
// and writes the results into the record and its combination records.
#pragma once

struct DesignPointRecord;
struct SectionContext;

// record: the point, in/out; unused: always 0, not read; context: the strip
// model the section-design entry has set up (one element); rowsPerCombination:
// 4 plate, 2 membrane, 8 shell; layerCount: 4 for plane elements.
// 0 success; 1 a row or layer result not determinable; 2 the work record was
// not allocated; 10 cancelled by the user; any positive value of a
// serviceability check unchanged.
int Calc_Bemessungspunkt(DesignPointRecord* record, int unused, SectionContext* context, int rowsPerCombination,
                         int layerCount);

// Same signature: what the section-design entry calls in place of the engine
// when the module state holds one (tests answer each engine value through it).
using BemessungspunktFn = int (*)(DesignPointRecord* record, int unused, SectionContext* context,
                                  int rowsPerCombination, int layerCount);
