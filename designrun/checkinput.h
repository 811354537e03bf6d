// Checks of the design input that no single reader can make: the check types
// the program knows, and the design data of every member a check uses.  A
// check that would design nothing, or design with materials its member does
// not name, is refused with a message that names check, member and field.
#pragma once

#include <cstdint>

struct DesignDataStore;
struct Nachweisgruppe;

// Error number of a member whose design data do not serve its check.
constexpr int32_t MEMBER_DATA_ERROR = 5003;

// 1 for the check types the program designs: 1 to 3, 31 to 35, 41 to 45
// (reinforced concrete), 11 and 211 (steel shell sections).
int Is_Known_Nachweistyp(int32_t type);

// Before the analysis (installed into Read_Design_Data): every check of the
// store has a known type; else a message naming the check, its type and the
// known types, and 0.
int Check_Design_Data_Nachweistypen(const DesignDataStore* store);

// Before the analysis (installed into Read_Design_Data): the check types as
// above, then the files the checks read (Check_Teilsicherheiten_Files).
int Check_Design_Data_Input(const DesignDataStore* store);

// After the design run has read its checks (their objects are known): every
// member a check uses carries what the check needs (reinforced concrete: the
// block of a shell element (design kind 2), the concrete and steel of the check's norm family, a thickness and a lever arm;
// steel: a grade the tables hold).  The first member that does not ends the
// run with MEMBER_DATA_ERROR and a message naming check, member and field.
void Check_Member_Design_Data(Nachweisgruppe* checks);
