// The services that the plane-element design offers the design run
// (designrun/rcservices.h): the design of a point, the element values, the
// combine steps of the extremized rows, the numbered check messages and the
// report lines (section echo, parameter echo, summaries of a result).
#pragma once

#include <cstdint>

struct Nachweisdaten;
struct NachweisNodeData;

// Fills Rc_Design_Services() with the design's entry points and installs the
// design run's writer of the factorisation table.
void Install_Rc_Design_Services();

// The design of one point as the design run calls it: the run's list (laid
// out for the design, 18 forces and 34 values per entry) is handed to the
// driver as result slots that share the entries' flags, forces and values.
// A list of another layout is not designed. Answers the driver's status.
int Calc_Rc_Design_Point(Nachweisdaten* data, int32_t point, NachweisNodeData* list);
// Combine step of one extremized row in the check's own layout (as many
// values as the check's descriptor counts): the row is prepared in the
// design's 34-value layout and its own values are written back.
int32_t Init_Rc_Extrem_Row(Nachweisdaten* data, int32_t point, int32_t* flags, double* row);
// Ratio of the extremized rows (n x n block of n values per row); nothing
// for n below 5.
int32_t Calc_Rc_Bewehrungsgrad(Nachweisdaten* data, int32_t point, int32_t* flags, int32_t n, double* minRows,
                               double* maxRows);
// Message hook: the point code's bits 24 to 27 select the message.
int Write_Rc_Point_Message(int32_t member, double s, double second, int32_t code, int32_t check, const char* name,
                           int32_t item);
