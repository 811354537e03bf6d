// Material values of concrete and reinforcing steel at elevated temperature:
// the tables over 20 ... 1200 °C (13 values at 20, 100, 200, ..., 1200 °C), the
// table lookup and its inverse, the piecewise laws that replace tables, and
// the free thermal strains (per mille).
// Concrete law set: <= 0 tabulated set 1, 2 piecewise strength law, any other
// positive value tabulated set 2.  High-strength class 0 normal concrete,
// 1 to 3 the three classes.  Steel kind 0 hot-rolled, otherwise cold-worked.
#pragma once

#include <cstdint>

const int FIRE_TABLE_SIZE = 13;

extern const double Fire_Table_Temperatures[FIRE_TABLE_SIZE];
// Concrete strength ratio f_c,θ/f_ck, sets 1 and 2, and high-strength classes.
extern const double Fire_Kc_Siliceous_1[FIRE_TABLE_SIZE];
extern const double Fire_Kc_Calcareous_1[FIRE_TABLE_SIZE];
extern const double Fire_Kc_Siliceous_2[FIRE_TABLE_SIZE];
extern const double Fire_Kc_Calcareous_2[FIRE_TABLE_SIZE];
extern const double Fire_Kc_High_Strength[3][FIRE_TABLE_SIZE];
// Concrete strains (absolute).
extern const double Fire_Eps_C1_1[FIRE_TABLE_SIZE];
extern const double Fire_Eps_C1_2[FIRE_TABLE_SIZE];
extern const double Fire_Eps_Cu1[FIRE_TABLE_SIZE];
// Reinforcing steel, ratios to the value at 20 °C; index [0] hot-rolled,
// [1] cold-worked for class N.
extern const double Fire_Fsy_N[2][FIRE_TABLE_SIZE];
extern const double Fire_Fsp_N[2][FIRE_TABLE_SIZE];
extern const double Fire_Es_N[2][FIRE_TABLE_SIZE];
extern const double Fire_Fsy_X[FIRE_TABLE_SIZE];
extern const double Fire_Fsp_X[FIRE_TABLE_SIZE];
extern const double Fire_Es_X[FIRE_TABLE_SIZE];

// Value of the table at the temperature, linear between the table points;
// the first value below 20.001 °C, the last from 1200.001 °C on and for a
// temperature that is not a number.
double Get_Table_Value(const double* table, double theta);
// Temperature at which a falling table reaches the value k: 20 from the first
// value on, 1200 below the last.
double Get_Table_Temperature(const double* table, double k);

// Free thermal strain of concrete, absolute (0 below 20 °C and for an
// unknown aggregate).
double Calc_Beton_Thermal_Strain(double theta, int32_t aggregate);
// Concrete strength factor k_c(θ).
double Get_Beton_Festigkeitsfaktor(int32_t aggregate, int32_t strengthClass, int32_t lawSet, double theta);
// Strength factor, tensile factor, ε_c1 ‰, ε_cu1 ‰ and free thermal strain ‰
// of concrete; a null output is skipped.
void Get_Beton_Brandfaktoren(double theta, int32_t aggregate, int32_t strengthClass, int32_t lawSet, double* kc,
                             double* kct, double* epsC1, double* epsCu1, double* epsTh);
// Reinforcing steel: ratios of the effective yield strength, the proportional
// limit and the modulus, and the free thermal strain ‰; a null output is
// skipped.  With the compression flag and both strength outputs asked, both
// take the compression curve (class N for law sets <= 0, class X above).
void Get_Stahl_Brandfaktoren(double theta, int32_t steelKind, int32_t lawSet, int32_t compression, int32_t classX,
                             double* fsy, double* fsp, double* es, double* epsTh);
