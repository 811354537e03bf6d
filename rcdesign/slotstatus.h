// Status words of the result slots of a design point: the bits the design
// sets while it designs and checks a slot, the marking of aborted slots, the
// closing step of every design call (rounding, reinforcement ratio per
// combination item, harmonisation of the shear values), the numbered check
// messages, and the two combine steps of the extremized rows.
#pragma once

#include <cstdint>
#include <cstdio>

struct Nachweisdaten;
struct DetailMaskRecord;

// Status word 1 of a slot (word 0 is the active flag).
const int32_t SLOT_BENDING = 0x1;
const int32_t SLOT_SHEAR = 0x2;
const int32_t SLOT_CRACK = 0x4;
const int32_t SLOT_FATIGUE = 0x8;
const int32_t SLOT_STRESS = 0x20;
const int32_t SLOT_COMPRESSION = 0x40;
const int32_t SLOT_MESSAGE = 0x80;
const int32_t SLOT_SUB_200 = 0x200;
const int32_t SLOT_SUB_400 = 0x400;
const int32_t SLOT_JOINT = 0x2000;
const int32_t SLOT_NO_FORCE = 0x4000;
const int32_t SLOT_SHEAR_SEPARATE = 0x200000;
const int32_t SLOT_WATER = 0x400000;
// What failed in a fatigue check beside its message pattern, so that its
// message names it: the concrete (a fatigue value above 1) and the links (a
// state's shear design found no truss, v above v_Rd,max; with the second bit
// it found no lever arm, z not positive with d and the cover c_v,D).
// Neither: the reinforcement (above the largest ratio, or the bending design
// before the check failed).
const int32_t SLOT_FATIGUE_CONCRETE_FAILED = 0x800;
const int32_t SLOT_FATIGUE_LINKS_FAILED = 0x1000;
const int32_t SLOT_FATIGUE_LINKS_NO_LEVER_ARM = 0x100;
// A fatigue check that failed in its links or its concrete, not in its
// reinforcement: the reinforcement was designed and stands (values 0 to 8,
// the stresses and their ranges); only failed links are not determinable. A
// failure of the reinforcement (the largest ratio, an abort) takes the bit
// away again.
const int32_t SLOT_FATIGUE_STEEL_DESIGNED = 0x10000;

// Message patterns (each carries 0x80 and 0x10000000; bits 24 to 27 select
// the message).
const int32_t SLOT_MSG_RATIO = 0x11000080;
const int32_t SLOT_MSG_BENDING = 0x12000080;
const int32_t SLOT_MSG_SHEAR = 0x14000080;
const int32_t SLOT_MSG_ABORT = 0x18000080;
const int32_t SLOT_MSG_ABORT_INPUT = 0x18000081;
const int32_t SLOT_MSG_ABORT_MEMORY = 0x10000081;
const int32_t SLOT_MSG_FATIGUE = 0x1a000088;
const int32_t SLOT_MSG_FATIGUE_RATIO = 0x1a000080;
const int32_t SLOT_MSG_CRACK = 0x1c000084;
const int32_t SLOT_MSG_CRACK_RATIO = 0x1c000080;
const int32_t SLOT_MSG_STRESS = 0x1e0000a0;
const int32_t SLOT_MSG_STRESS_RATIO = 0x1e000080;
const int32_t SLOT_MSG_WATER = 0x19400080;
const int32_t SLOT_MSG_WATER_RATIO = 0x19000080;

// Values per slot row and forces per slot.
const int SLOT_VALUES = 34;
const int SLOT_FORCES = 18;

// One result of the point to design: a combination result (kinds -1 and 6 to
// 13) or a further kind 15 that only the design kind takes with a positive
// sub-index.
struct ResultSlot {
    int32_t kind;
    int32_t subIndex;
    int32_t word2, word3;   // not read by the design
    int32_t* status;        // [0] active flag, [1] status bits
    double* forces;         // 18 doubles: [6..13] n_x, n_y, n_xy, m_x, m_y, m_xy, v_x, v_y
    double* values;         // 34 result values
    void* item;             // the combination item (extremization or collective)
    void* spare;
};

struct ResultSlotList {
    int32_t lead;
    int32_t count;
    ResultSlot* slots;
};

// Heading of a slot's detail text at a batch point: a load collective for a
// slot kind below 0, else an extremization with the slot's kind and
// sub-index. Answers the detail stream after the heading (null when the
// point shows no detail text).
FILE* Write_Slot_Heading(int32_t point, const ResultSlot& slot);
// 1 when the slot is designable for the check kind.
int Is_Slot_Of_Check(const ResultSlot* slot, int32_t kind);
// ORs the processed bit of the kind into status word 1 (kind 1: 0x1, with the
// shear switch 0x3, with the extra flag also 0x4000; 2: 0x4; 4: 0x20;
// 5: 0x400000).
void Mark_Slot_Kind(ResultSlot* slot, int32_t kind, int32_t shearSwitch, int32_t extraFlag);
// ORs the pattern of the failure class into every active designable slot of
// the kind and answers the class (3 stress, 4 crack, 5 fatigue, 6 memory,
// 7 water-tightness, any other the input abort).
int Mark_Slots_Failed(int32_t failureClass, ResultSlotList* list, int32_t kind);
// Closing step of every design call: rounding of the reinforcement, the
// maximum ratio per combination item and per slot, harmonisation of the
// shear values. The code is the check data's type number; the point's
// section data come through the design-point hook.
void Finish_Nachweis_Result(const Nachweisdaten* data, int32_t point, ResultSlotList* list);
// Numbered check message(s) for a slot whose status carries 0x80; selector =
// (status >> 24) & 0xF. The status itself (0: none) chooses among the texts
// of a message the one of its cause (a fatigue check's failing part).
// Answers 1.
int Write_Nachweis_Message(int32_t point, double value, double second, int32_t selector, int32_t check,
                           const char* name, int32_t item, int32_t status = 0);
// Prepares an extremized row (34 values in the design's layout) by its status
// word; answers 0.
int32_t Init_Extrem_Result(int32_t code, int32_t unused, const int32_t* status, double* row);
// Ratio (value 4) of the extremized minimum and maximum rows of a plane
// element, value k at k * (n + 1); answers 0.
int32_t Calc_Bewehrungsgrad(Nachweisdaten* unused, int32_t point, int32_t* status, int32_t n, double* minRow,
                            double* maxRow);
// Output switches of the control point of batch point `point`, cached per
// point (the design run's detail-mask record): output word 0 without the
// output switch, else 1, plus 2 with the second and 4 with the third switch;
// 0x10000 with the fourth; the point's stream word. Never null.
const DetailMaskRecord* Get_Controlpoint_Output(int32_t point);
