// Design data of a member against a reinforced-concrete check, before any
// point is designed: the concrete class and the reinforcing steel that the
// check's norm family reads from the member's section words, the thickness
// and the axis distances.  A member block laid out for another norm family
// leaves the family's material fields 0, which the class and steel maps would
// silently turn into "B15" and "BSt 220/340"; a thickness of 0 or axis
// distances without a lever arm would fail at every point.  The check names
// the first field that does not serve the check.
#pragma once

#include <cstdint>

#include "designrun/rcservices.h"

// Warnings of the member data against a check that do not stop the run.
constexpr int32_t kRcWarnSwitchedOff = 5012;   // the member has the check switched off
constexpr int32_t kRcWarnCrackWidth = 5015;    // a crack width outside 0.01 to 1.0 mm

// code: the check's type; options, n_options: its whole numbers w0 to w6;
// words / values: the section words and section values of the member's point
// record (thickness in cm, axis distances in cm).  Answers 1 when the member
// serves the check, or when the check designs nothing there (no plane
// element, no reinforced-concrete code; the design switch or the member's
// switch of the check's kind 0, which is warned); 0 otherwise with a German
// text in why (without a full stop) that names the field: also a crack check
// without the crack width (or permissible strain) its method designs for,
// which would fail at every point, a crack check of method 0 whose
// permissible strain lies above the steel's yield strain f_yk/E_s (which
// limits nothing), and a water-tightness check whose x_min stands only at
// the place the other norm family reads.  warn (may be null: then no warnings and
// no option checks) gets the warnings: the switch that is 0, a given crack
// width outside 0.01 to 1.0 mm.
int Check_Rc_Member_Data(int32_t code, const int32_t* options, int32_t n_options, const int32_t* words,
                         const float* values, Rc_Member_Warning warn, void* user, char* why, int size);
// The same among the reinforced-concrete checks of the job that design the
// member (others, n_others; the check itself may be among them). A field
// whose own place holds 0, the family's default, while the other norm
// family's place holds a value is refused naming both places only where no
// check of the other family among them reads that place; where one does,
// the value is that check's and the 0 this check's default (a job that
// checks the member under both families). A value 0 that is no default (a
// material, the values a material needs, the crack width a method designs
// for) is refused whatever the other checks read.
int Check_Rc_Member_Data_In_Job(int32_t code, const int32_t* options, int32_t n_options, const RcMemberCheck* others,
                                int n_others, const int32_t* words, const float* values, Rc_Member_Warning warn,
                                void* user, char* why, int size);

// Position (from 1, as docs/input.md counts them) of the member's whole number
// that the parameter set of a check reads for the integer key; 0 when the
// set has none.
int Rc_Member_Int_Place(int paramSet, int key);
