// Steel grades of the steel checks: two built-in tables of 44 rows (structural
// steels, sheet steels and bolt classes), one for the checks to EN 1993 and
// one for the checks to DIN 18800, a default record per norm and a list of
// user grades added at run time. A grade id carries the row index (bits
// 0-14) or, with bit 15 (0x8000) set, a user number, and the norm in bits
// 16-31 (1 EN 1993, any other value DIN 18800). An id that resolves to no
// grade gives the default record of its norm and the name "?????".
// Strengths and moduli in N/mm² (MN/m²), thicknesses in mm.
#pragma once

#include <cstdint>

struct StahlBemessungswerte;

// One grade. Built-in rows carry their row index as id (no norm bits), user
// grades their user id, the default records 44.
struct SteelGradeRecord {
    int32_t id;
    const char* name;   // owned by the user list for a user grade
    double E;           // modulus of elasticity
    double G;           // shear modulus
    double nu;          // Poisson's ratio
    double alpha_T;     // thermal expansion, 1/K
    double fy1;         // characteristic yield strength for t <= t1
    double fy2;         // characteristic yield strength for t > t1
    double t1;          // thickness limit between fy1 and fy2
    double t_max;       // largest thickness the grade covers (for reports)
    double fu;          // tensile strength
    double faktor;      // grade factor 0.95, 0.8 or 0.6
};

// Number of rows of each built-in table; the default records have this id.
constexpr int32_t STAHLGUETE_ZEILEN = 44;
// Row shown when a selection list has no valid choice: "S235" (EN 1993) or
// "S235 (St37)" (DIN 18800).
constexpr int32_t STAHLGUETE_AUSWAHL_DEFAULT = 5;

// The resolved record (never null).
const SteelGradeRecord* Get_Stahlguete(int32_t id);
// Characteristic yield strength for the thickness: fy2 when t > t1, else fy1.
double Get_Stahlguete_fy(int32_t id, double t_mm);
// E of the grade; G into g when g is given.
double Get_Stahlguete_Moduli(int32_t id, double* g);
// Designation, "?????" for an id that resolves to no grade.
const char* Get_Stahlguete_Name(int32_t id);
// Design strengths f_y / gamma for compression, tension and von Mises and
// f_y / gamma / sqrt(3) for shear (all four 0 for gamma 0). 1 when the id
// resolves to a grade; 0 for a null out record and for an id that resolves
// to none (a row index above 43 or a user grade not in the list), the
// default values of the id's norm are written all the same then.
int Get_Stahlguete_Bemessungswerte(int32_t id, double t_mm, double gamma, StahlBemessungswerte* out);
// The EN 1993 default record for norm 1, the DIN 18800 one otherwise.
const SteelGradeRecord* Get_Default_Stahlguete(int32_t norm);

// User grades.
int Get_User_Stahlguete_Count();
// The record at the position, the EN 1993 default record out of range.
const SteelGradeRecord* Get_User_Stahlguete_At(int position);
// Stores a copy of the template under the user id (id & 0x7FFF) | 0x8000,
// replacing a grade of that id; the norm bits of the template id are dropped.
// The stored id, 0 for a null template or when the list cannot grow.
int32_t Set_User_Stahlguete(const SteelGradeRecord* grade);
// 1 when the user grade of the id was removed, else 0.
int Delete_User_Stahlguete(int32_t id);
// Empties the list; its storage stays.
void Clear_User_Stahlgueten();

// Appends the names of the ids to the string list of a property sheet and
// answers the position of the last id equal to the selected one (0 when none
// is, and for a null array or a count that is not positive).
int Fill_Stahlguete_Stringlist(int handle, const int32_t* ids, int count, int32_t selected);
// The id at the position of a selection list, STAHLGUETE_AUSWAHL_DEFAULT
// when the position is outside the list.
int32_t Get_Stahlguete_Id_At(int position, const int32_t* ids, int count);
// Id of a row for a norm kind (0 DIN 18800, 1 EN 1993, 2 EN 1999 aluminium):
// index | 0x10000 for kind 1, the index unchanged otherwise.
int32_t Make_Stahlguete_Id(int32_t norm, int32_t index);
