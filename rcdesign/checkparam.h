// Check parameters across the norm parameter sets: a check's options are a
// row of reals (32-bit floats) and a row of integers whose layout depends on
// the parameter set. The design always asks by the parameter's number in the
// layout of sets 1 and 2 (the key); the accessors translate the key into the
// position of the check's own set. Beside them the maps from the check's
// concrete-class and steel-type choices to the class and type indices of the
// material tables, per material-rule family.
//
// The rows must cover the positions their set uses (integers up to 86, reals
// up to 119, the second real list up to 217); a null row or a key the set
// lacks answers 0.
#pragma once

#include <cstdint>

int Get_Check_Param_Int(const int32_t* row, int paramSet, int key);
double Get_Check_Param_Real(const float* row, int paramSet, int key);
// Second real accessor with its own key list (e.g. key 55, the density of
// lightweight concrete).
double Get_Check_Param_Real2(const float* row, int paramSet, int key);

// Class index of the concrete choice; *lightweight is set to 0 first and to 1
// for a lightweight class (may be null). Families 0, 1 and 4; another family
// answers the choice unchanged.
int Map_Concrete_Class(int choice, int ruleFamily, int32_t* lightweight);
// Steel index of the steel choice (families 0, 1 and 4; another family
// answers the choice unchanged).
int Map_Steel_Type(int choice, int ruleFamily);
// Inverse maps for the check input: the first choice (in the order of the
// rules above) that maps to the index; -1 when none does.
int Unmap_Concrete_Class(int classIndex, int ruleFamily, int lightweight);
int Unmap_Steel_Type(int steelIndex, int ruleFamily);
// Age factors of the crack check as the check uses them: k_z,t of real
// parameter 51 (1.0 when not given, below 0.001) and k_z,t0 of real parameter
// 85, at least k_z,t.
double Crack_Age_Factor_Restraint(double param51);
double Crack_Age_Factor_Load(double param51, double param85);
// True when the host's application number is 32, 50, 56 or 58.
bool Is_Application_Group();
