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

// words / values: the section words and section values of the member's point
// record (thickness in cm, axis distances in cm).  Answers 1 when the member
// serves the check, or when the check designs nothing there (no plane
// element, design switch 0, no reinforced-concrete code); 0 otherwise with a
// German text in why (without a full stop) that names the field.
int Check_Rc_Member_Data(int32_t code, const int32_t* words, const float* values, char* why, int size);
