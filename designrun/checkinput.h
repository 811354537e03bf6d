// Checks of the design input that no single reader can make: the files the
// checks read, and the design data of every member a check uses.  A
// check that would design nothing, or design with materials its member does
// not name, is refused with a message that names check, member and field.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct DesignDataStore;
struct Nachweisgruppe;

// Error number of a member whose design data do not serve its check.
constexpr int32_t MEMBER_DATA_ERROR = 5003;

// 1 for the check types the program designs: 1 to 3, 31 to 35, 41 to 45
// (reinforced concrete), 11 and 211 (steel shell sections).  Every other
// type runs with the default record: its load combinations only.
int Is_Designed_Nachweistyp(int32_t type);

// Before the analysis (installed into Read_Design_Data): the files the checks
// read (Check_Teilsicherheiten_Files).
int Check_Design_Data_Input(const DesignDataStore* store);

// After the design run has read its checks (their objects are known): every
// member a check uses carries what the check needs (reinforced concrete: the
// block of a shell element (design kind 2), the concrete and steel of the check's norm family, a thickness and a lever arm;
// steel: a grade the tables hold).  The first member that does not ends the
// run with MEMBER_DATA_ERROR and a message naming check, member and field.
void Check_Member_Design_Data(Nachweisgruppe* checks);

// Once per check of a type the program does not design (Is_Designed_Nachweistyp
// 0): a text record (no warning) in the design protocol saying that the check
// gives its load combinations only; the detail document says the same in the
// check frame of each detail point (Write_Nachweis_Tabelle). When members of
// such a check carry design data (design kind 1 or 2: a mistyped check type,
// 13 for 31), also a warning ("STAT 2"), once per check, naming up to ten of
// them (Design_Data_Unused_Text).
void Report_Combination_Only_Checks(const Nachweisgruppe* checks);
// "Nachweis 1: Nachweistyp 13 hat keine Bemessung; die Bemessungsdaten des
// Stabes 1 werden nicht verwendet." ("der Stäbe 1, 2" for more than one).
std::string Design_Data_Unused_Text(int32_t check_number, int32_t type, int members, const char* numbers);
// That text, "Nachweis 1 (Typ 4): Für diesen Nachweistyp gibt es in diesem
// Programm keine Bemessung; der Nachweis liefert nur seine
// Lastkombinationen.", cut to size - 1 characters.
constexpr size_t COMBINATION_ONLY_TEXT_SIZE = 200;
void Combination_Only_Text(int32_t check_number, int32_t type, char* text, size_t size);
