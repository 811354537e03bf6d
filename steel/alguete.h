// Aluminium grades of the checks to EN 1999: one built-in table of 97 rows of
// wrought alloys (alloy, temper and thickness range), a default record and a
// list of user grades added at run time. A grade id uses its low 16 bits
// only: bit 15 (0x8000) marks a user grade with its number in bits 0-14,
// otherwise it is the row index; a row index above 96 and a user grade not in
// the list give the default record. The accessors do not look at a thickness:
// a row stands for one thickness range, the caller picks the row.
// Strengths and moduli in N/mm², thicknesses in mm. Texts are CP850.
#pragma once

#include <cstdint>

struct AluGradeRecord {
    int32_t id;                // row index, user id, or 97 for the default record
    const char* name;          // alloy, temper and range, e.g. "6082 T6 > 20"
    const char* alloy;         // e.g. "6082"
    const char* temper;        // temper with thickness range
    double t_min, t_max;       // thickness range
    double E, G, nu, alpha_T;  // elastic constants, thermal expansion in 1/K
    double f_o;                // 0.2 % proof strength
    double f_u;                // tensile strength
    double A;                  // elongation at fracture in %
    double f_o_haz, f_u_haz;   // strengths in the heat-affected zone
    double rho_o_haz, rho_u_haz;   // reduction factors of the heat-affected zone
    const char* knickklasse;   // buckling class "A" or "B"
    double n_p;                // exponent of the material curve
};

// Number of built-in rows; the default record has this id.
constexpr int32_t ALUGUETE_ZEILEN = 97;

const AluGradeRecord* Get_Alu_Grade(int32_t id);
double Get_Alu_Thickness_Min(int32_t id);
double Get_Alu_Thickness_Max(int32_t id);
double Get_Alu_Proof_Strength(int32_t id);
double Get_Alu_Tensile_Strength(int32_t id);
// E of the grade; G into g when g is given.
double Get_Alu_Elastic_Moduli(int32_t id, double* g);
const char* Get_Alu_Grade_Name(int32_t id);
const char* Get_Alu_Alloy_Name(int32_t id);
const char* Get_Alu_Temper_Name(int32_t id);
// 1 when the buckling class is B (first character, either case), else 0.
int Is_Alu_Buckling_Class_B(int32_t id);
const AluGradeRecord* Get_Default_Alu_Grade();

// User grades.
int Get_User_Alu_Grade_Count();
// The record at the position, the default record out of range.
const AluGradeRecord* Get_User_Alu_Grade_At(int position);
// Stores a copy of the template under the user id (id & 0x7FFF) | 0x8000,
// replacing a grade of that id; the buckling class becomes "B" only for the
// text "B" or "b", else "A". The stored id, 0 for a null template or when the
// list cannot grow.
int32_t Set_User_Alu_Grade(const AluGradeRecord* grade);
// 1 when the user grade of the id was removed, else 0.
int Delete_User_Alu_Grade(int32_t id);
// Empties the list; its storage stays.
void Clear_User_Alu_Grades();

// |a| when b >= 0 (-0.0 included), else -|a|.
double Copy_Sign(double a, double b);
