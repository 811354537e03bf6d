// Concrete and reinforcement values per norm: strength, stiffness and strain
// values from class number, strength and density.  Law code: 0 old DIN 1045,
// 1 DIN 1045-1, 3 ONORM, 4 EC2, negative = the EC2 formulas throughout, any
// other positive value the rules of code 1.  Answers in MN/m², per mille
// (compression negative) or as plain factors.
#pragma once

#include "material/mattypes.h"

double Calc_Fcm(int code, double fck, double density);
double Calc_Ecm(int code, int classNo, double fck, double density, double* e0);
double Get_Eps_C2(int code, int classNo, double fck, double density, double* epsCu2);
double Get_Eps_C3(int code, int classNo, double fck, double density, double* epsC3u);
double Get_Eps_C1(int code, int classNo, double fck, double density, double* epsC1u);
double Get_Exponent_N(int code, int classNo, double fck);
// The strains of a concrete of the user's values (class 30) that are left
// 0 (below 0.001 in magnitude), taken from f_ck and the density as
// Get_Eps_C2 gives them for a class of that strength (EN 1992-1-1 Table
// 3.1 under the Eurocode rules): eps_c2 and eps_cu2 in per mille; an
// eps_cu2 so taken is at least eps_c2 in magnitude. Given strains stay.
void User_Concrete_Strains(int code, double fck, double density, double* epsC2, double* epsCu2);
double Calc_Fctm(int code, int classNo, double fck, double density, double given);
// Factor k of the nonlinear law.
double Calc_Concrete_Factor(int code, double fcm, double ecm, double epsC1);
// Limit of x/d for the model's norm and concrete layer 0.
double Limit_Ratio_By_Class(const MaterialModel* model, double value);
double Get_Schubfaktor_Beton(int classNo, double fck);
// Lower bound of the effective tensile strength of the crack checks.
double Get_Code_Constant(int code, int early);

double Calc_Ec0(int code, int classNo, double fck, double density);
// Column index (class - 5) of a user class by its fck; 24 when none matches.
int Find_Klasse_Index(double fck);
int Find_Altklasse_Index(double nominal);
double Get_Alpha_I(int code, double fcm);
// 1.575 times Calc_Fctm.
double Calc_Fctm_Upper(int code, int classNo, double fck, double density, double given);
// 40000 (1 - exp(-x/2.7)).
double Calc_Exp_Saturation(double x);
// 0.01 x (x taken as 24 when withValue is clear), plus 1 when plain is clear.
double Calc_Percent_Factor(double x, int plain, int withValue);
