// Steps of the design driver that turn the section design into slot results:
// the presets of the value rows, the bending results of the design kind, the
// shear design call and the serviceability checks. The driver calls them at
// fixed places; what each one does so far is said at its declaration.
#pragma once

#include <cstdint>

struct DesignPointRecord;
struct ResultSlot;
struct ResultSlotList;

// Design situation of a slot's combination item: 1 accidental, 2 seismic,
// else 0 (also for a null slot).
int32_t Slot_Situation(const ResultSlot* slot);

// Presets every active designable slot of the kind: values 0 to 3 and 9 to
// 12 := the given reinforcement (1o, 2o, 1u, 2u), value 4 := its ratio in
// percent of the thickness thicknessM (m); nothing for a thickness not above 0.
void Preset_Value_Rows(ResultSlotList* list, int32_t kind, const double reinforcement[4], double thicknessM);

// Bending results of one situation pass of the design kind at batch point
// `point`: takes the slots in list order (active, designable, with forces,
// of the situation, status bit 0x1 still clear), marks them 0x1 and stores
// the maxima of their design cases as bending reinforcement (values 13 to
// 16), compression reinforcement (17 to 20, status bit 0x40), the increase
// over the base (5 to 8), the totals (0 to 3) and the ratio (4); the minimum
// reinforcement of the rule is merged into the design cases first, and the
// record's base reinforcement is raised to the bending values for the later
// passes (current families). A ratio above the maximum or a failed design
// case marks the slot for its message. Per slot the heading of its
// combination follows and, when the point shows detail text, the report of
// the slot. situation -1: every situation. Answers 1 when the bending design
// of a slot failed (the shear design of the pass is then skipped), else 0.
int Evaluate_Bending_Results(DesignPointRecord* record, ResultSlotList* list, int32_t situation, int32_t point);

// Shear design of the slots evaluated in this pass (second section-design
// call): not built yet. When the shear design was asked for, the shear
// reinforcement of the evaluated slots is marked not determinable (value 21
// := -1.0) so that no slot shows a shear result it does not have; after a
// failed bending design every designable active slot also gets status bit
// 0x2 (0x200002 for a current family designing the directions separately).
void Run_Shear_Design(DesignPointRecord* record, ResultSlotList* list, int32_t shearEnable, int bendingFailed);

// Serviceability kinds 2 to 5 after the section design: the checks are not
// connected yet. Every active designable slot of the kind gets values 0 to 8
// := -1.0 (not determinable); answers the status passed in.
int Run_Serviceability_Checks(DesignPointRecord* record, ResultSlotList* list, int32_t kind, int status);
