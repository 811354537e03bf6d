// Shear results of the design kind: after the bending results of a situation
// pass the driver designs the same combinations once more with the shear
// switch on, turns the shear fields of the design cases into the shear part
// of the slots' value rows (values 21 to 33), combines the two reinforcement
// directions, carries a longitudinal reinforcement raised by the shear design
// into the bending values, marks the slots and writes the shear part of the
// point's report.
#pragma once

#include <cstdint>
#include <cstdio>

struct DesignPointRecord;
struct CombinationRecord;
struct CombinationForceRow;
struct ResultSlot;
struct ResultSlotList;

// A value a that belongs to direction c and a value b of direction d (all
// angles in degrees), carried over to direction e: with s1 = |sin(d - e)|,
// s2 = |sin(e - c)| and S = |sin(d - c)| the result is b when s1 < 1e-8, else
// a when s2 < 1e-8, else the mean (mode 0) or the smaller (any other mode) of
// a S / s1 and b S / s2.
void Combine_Direction_Values(double* out, int32_t mode, double a, double b, double c, double d, double e);

// What the shear pass of a situation needs of the driver's call.
struct ShearPass {
    int32_t point;          // batch point of the detail headings
    int32_t shearEnable;    // the check's shear option word; 0 when the check asks for no shear design
    int32_t elementKind;    // 0 plate, 1 membrane, 2 folded plate, 5 shell
    int32_t situation;      // design situation of the pass; -1 every situation
    bool bendingFailed;     // the bending design of a slot of the pass failed
};

// Lines under the heading of a point's shear part: the note that the shear
// design is skipped after a failed bending design, else for the current
// families (not for membranes) the input reinforcement of the shear design,
// the base reinforcement raised by the bending design. 1 when written (or
// nothing to write), 0 for a missing stream or a write error.
int Write_Shear_Opening(FILE* stream, const DesignPointRecord& record, bool bendingFailed);

// Shear pass after the bending results of one situation pass: the heading,
// the skip of a pass whose bending design failed, the second section-design
// call (once more without the longitudinal increase when the record asks for
// it), the shear values and status bits of the pass's slots and their report
// lines. Answers the result of the section-design call: 0, negative when the
// user cancelled (the driver ends the call with it), positive when the call
// failed (the slots of the pass are then marked "shear design not possible"
// with value 21 not determinable). Nothing to do: 0.
int Run_Shear_Results(DesignPointRecord* record, ResultSlotList* list, const ShearPass& pass);

// Joints that governed a slot's two directions (0 and 1) and the slot's
// resultant shear force sqrt(v_x² + v_y²); the report needs them.
struct ShearSlotOutcome {
    bool jointGoverns[2];
    double resultant;
};

// Shear values of one taken slot from its block of design cases (record's
// calcMode gives the block size) and its combination force row: values 21 to
// 33 (old DIN 1045: 21 to 26), the cases' own shear fields where the joint
// governs or the strut failed, the longitudinal increase into values 0 to 20
// and the record's base reinforcement, the base shear reinforcement, and the
// message bits 0x14000080 of a case whose strut capacity is exceeded.
ShearSlotOutcome Store_Shear_Values(DesignPointRecord* record, ResultSlot* slot, CombinationRecord* block,
                                    const CombinationForceRow* load);

struct ShearReport {
    const DesignPointRecord* record;
    const double* values;               // the slot's value row after Store_Shear_Values
    const double* forces;               // the slot's n_x, n_y, n_xy, m_x, m_y, m_xy, v_x, v_y
    const CombinationForceRow* load;    // the slot's combination row (principal values)
    const CombinationRecord* cases;     // the slot's block of design cases
    int32_t elementKind;
    ShearSlotOutcome outcome;
};

// Shear report lines of one slot; 1 when written, 0 for a missing stream or
// input, or a write error.
int Write_Shear_Report(FILE* stream, const ShearReport& report);
