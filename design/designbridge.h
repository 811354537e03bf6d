// Design bridge: the questions that the analysis core asks the design data
// while it runs (design points, member properties, groups, design order,
// load-case numbers and names), the registration of members and stations in
// the design-point table, and the member parameter record that the member
// kind "NOXA-Staebe" of that table hands to the design run.  Following the
// calling rules of the analysis core every argument is passed by reference,
// and a text argument is a fixed-width field filled with blanks after the
// text, with the field's length as a trailing argument by value.  Operations
// that find nothing answer 0 (or -1 where stated), print nothing and leave
// their outputs untouched unless stated.
#pragma once

#include <cstdint>

#include "design/designdata.h"

// Size of the member parameter record: 235 words of 4 bytes.
const int MEMBER_CHECK_PARAMS_WORDS = 235;
const int MEMBER_CHECK_PARAMS_BYTES = MEMBER_CHECK_PARAMS_WORDS * 4;

// The member parameter record: words of int32 or float as the word table of
// the design run fixes them (word 0 design type, 3 always 5, 4 varies,
// 10.. integers of the block, 11 option word of design kind 1, 100 section
// value * 100, 101..104 angles, 110..219 doubles of the block).
struct MemberCheckParams {
    int32_t w[MEMBER_CHECK_PARAMS_WORDS];
};
int32_t MCP_Int(const MemberCheckParams* rec, int word);
float MCP_Float(const MemberCheckParams* rec, int word);

// Stations of the kind-2 design points of the member, ascending, points
// within 0.0005 of a kept station merged; at most capacity.  Answers the
// count; 0 without a member record, capacity <= 0 or no design points.
int Get_Member_Design_Points(int32_t& member, int32_t& unused, double* stations, int32_t& capacity);
// 1 when a kind-4 design point names the member; 0 otherwise or capacity <= 0.
int Has_Member_Kind4_Point(int32_t& member, int32_t& unused1, int32_t& unused2, int32_t& capacity);

// Registers the kind "NOXA-Staebe" (id 1, one dimension) in the design-point
// table, discarding everything registered before; 1 on success.
int Init_Design_Point_Table();
// Slot `slot` of kind 1 for the member: property row = the member's 0-based
// position in the member list; 0 for an unknown member.
int Set_Member_Placement(int32_t& member, int32_t& slot, double& origin, double& scale);
// Design point `point` at the relative station on member slot `slot`.
int Add_Member_Design_Point(int32_t& slot, int32_t& point, double& station);
// The design thickness of a member, with design data or without (the start
// and end values of its line in "BEAMBEM_PROPS", m), against its shell
// (nothing for a shell without a member line): warnings in
// the design protocol when a value exceeds 5 m or the shell's radius of
// curvature (a value typed in mm or cm), and when it differs from the
// shell's thickness in "SYST" at the same end (the design would work on
// another section than the analysis). syst_start, syst_end: the shell's
// thicknesses at its start and end (m); radius: the largest radius of
// curvature of its elements (m), 0 when none is finite (a plate).
void Check_Member_Thickness(int32_t member, double syst_start, double syst_end, double radius);
// The length of a member (its line in "BEAMBEM_PROPS", m) against the
// meridian length of its shell (the sum of its element lengths, m): a
// warning in the design protocol naming both when they differ by more
// than 1 %; the design places the member's stations, design points and
// detail points by the member's length.
void Check_Member_Length(int32_t member, double meridian);

int Get_LoadCase_Index(int32_t& number);
// 1 when a load case has the running index, else 0 (a "LOADCASES" line with
// action 0 uses up its index without creating a load case).
int Has_LoadCase(int32_t& index);
int Get_LoadCase_Number(int32_t& index);
// The name into the field, blank-padded and cut to the field; answers (and
// puts into len) the number of name characters that stand in the field,
// never more than the field holds.  No load case or an empty name: one blank,
// length 1 (length 0 for a field of no bytes).
int Get_LoadCase_Name(int32_t& index, char* name, int32_t& len, int field_len);

// Members, groups, design points, ungrouped members into counts[4]; answers
// the loaded flag (0 leaves the array untouched).
int Get_Design_Data_Counts(int32_t* counts);
// info[3] = group number, kind, member count; name as for load cases.
int Get_Group_Info(int32_t& group, int32_t* info, int32_t& unused, char* name, int32_t& len, int field_len);
// ints[6] = number, group number (-1 ungrouped), value 2, value 3, design kind,
// varies; reals[8] = length, group position, start, end, reals 4 to 7; the
// name is one blank, length 1.
int Get_Member_Props(int32_t& member, int32_t* ints, double* reals, char* name, int32_t& len, int field_len);
// 1-based member-list position of the member with that design-order number;
// -1 outside 1 .. member count.
int Get_Member_By_Order(int32_t& order);

// Callback of the member kind (see design/nwpunkt.h); always 1.
int Get_Member_Check_Params(int32_t mode, int32_t row, const float* station, void** out1, void** out2,
                            void** out3, void* user);
// Builds the record for the member at station s (reusing it for the member of
// the last build where nothing depends on the station); hands it out through
// *out (untouched without a member) and answers 940.
int Build_Member_Check_Params(const BeamBemProps* member, MemberCheckParams** out, double s);
// The option bits of a steel member's record (design kind 1) from its
// switches: 4, 8, 0x10 the stresses (integers 2 to 4), STEEL_OPTION_VON_MISES
// the von Mises stress (integer 7; integer 4 up to version 1.95).
constexpr int32_t STEEL_OPTION_STRESSES = 4 | 8 | 0x10;
constexpr int32_t STEEL_OPTION_VON_MISES = 0x100000;
int32_t Member_Steel_Options(const BeamBemProps* member);

// Not called by the calculation run.
void Copy_Member_Check_Params(int32_t& member, double& station, void* target);
void Free_Design_Point_Table();
int Get_Member_Station_Position(int32_t& slot, double& station, int32_t& member, double& position);

// Forgets the record and the last member (tests and a fresh run).
void Reset_Design_Bridge();
