// Creep and shrinkage of concrete: creep coefficient, total shrinkage strain
// and strength development, by the EC2 rules (norm codes 4 and 21) or the
// older rules, with their derivation texts.  RH in %, h0 in mm, ages in days
// (above 25550 days counted as 25550), strengths in MN/m², shrinkage in per
// mille (negative = shortening).
#pragma once

#include <cstdio>

void Set_Creep_Code(int normCode);
double Calc_Beta_CC(int cementClass, double t);
double Calc_Kriechzahl(double rh, int cementClass, double h0, double t0, double t, double fcm,
                       FILE* document);
double Calc_Schwindmass_Wert(double rh, int cementClass, double h0, double ts, double t,
                             double fcm, double fck, FILE* document);
double Calc_Schwindmass(int cementClass, FILE* document, double rh, double h0, double ts,
                        double t, double fcm, double fck);
// Name of cement class 0..5 ("32.5 N" ... "52.5 R"), "" otherwise.
const char* Get_Cement_Class_Name(int cementClass);
