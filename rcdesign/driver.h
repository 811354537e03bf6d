// Design of one design point of a plane element (plate, membrane, folded
// plate, shell) for one reinforced-concrete check: decodes the check code,
// validates the check's option words, reads the point's section data, sets
// up the materials and partial factors, checks the section, collects the
// design forces of the result slots, chooses the calculation mode and runs
// the section design once per design situation; the serviceability kinds go
// on to their checks. Every end of a call runs the closing step of the slots.
#pragma once

#include <cstdint>

struct Nachweisdaten;
struct ResultSlotList;

// Status of the call: 0 nothing to design or the design kind finished, the
// negative result of the section design (cancelled by the user), the failure
// class of an abort that marked the slots, or for the serviceability kinds
// the status of their last section-design call. The slots' value rows and
// status words carry the results.
int Calc_Stbmrt_Nachweis(Nachweisdaten* data, int32_t point, ResultSlotList* list);
