// Tabulated fire resistance of reinforced-concrete members: the tables of
// minimum member dimensions and minimum axis distances of the reinforcement
// per fire-resistance class, the class a member reaches, the largest load
// level in the fire situation (μfi) at which it still reaches a required
// class, and for columns the closed formula of EN 1992-1-2 eq. (5.7)
// (method A) with its report. Dimensions and axis distances in mm unless an
// argument says otherwise.
//
// Member types: 31 column tables (two sets, chosen by the variant flag), 35
// and 36 wall tables, 58 two-way slabs and 59 flat slabs (EN 1992-1-2 Tables
// 5.8 and 5.9), 521 and 522 columns (the two alternatives of each cell of
// EN 1992-1-2 Table 5.2a), 541 and 542 load-bearing walls exposed on one or
// two sides (EN 1992-1-2 Table 5.4), 912 slab table, 57 column by method A.
// Class index 0..5 stands for 30, 60, 90, 120, 180 and 240 minutes.
#pragma once

#include <cstdio>

enum : int {
    FIRE_MEMBER_COLUMN_31 = 31,
    FIRE_MEMBER_WALL_35 = 35,
    FIRE_MEMBER_WALL_36 = 36,
    FIRE_MEMBER_COLUMN_METHOD_A = 57,
    FIRE_MEMBER_SLAB_58 = 58,
    FIRE_MEMBER_SLAB_59 = 59,
    FIRE_MEMBER_COLUMN_521 = 521,
    FIRE_MEMBER_COLUMN_522 = 522,
    FIRE_MEMBER_WALL_541 = 541,
    FIRE_MEMBER_WALL_542 = 542,
    FIRE_MEMBER_SLAB_912 = 912,
};

const int FIRE_CLASS_MAX = 6;

// Class names, seven characters each (F_Klassen has five).
extern const char* const REI_Klassen[6];
extern const char* const R_Klassen[6];
extern const char* const F_Klassen[5];

// Minimum dimension and axis distance of the first `count` classes (at most
// as many as the type has; further entries are not touched) at the load level
// mu and the length value d. As and Ac in one unit (the steel ratio condition
// is As <= 0.04 Ac + 0.001). 0 when values were delivered, 1 when the table
// does not apply.
int Get_Brand_Mindestmasse(int variant, int type, int tableIndex, double mu, double d, double As, double Ac,
                           int bars, double* dimensions, double* axisDistances, int count);
// The same after zeroing the first `count` entries of both rows; 1 for a load
// level below -0.001.
int Lookup_Brand_Mindestmasse(int variant, int type, int tableIndex, double mu, double d, double As, double Ac,
                              int bars, double* dimensions, double* axisDistances, int count);
// Class index (0..5) that a member of dimension b and axis distance a (mm)
// reaches (the highest class whose dimension b >= b_min and axis distance
// are both met), or -1. requiredDimension and requiredAxis (may be null) receive
// the requirements of that class (of the first class when none is reached),
// rounded to whole mm; classText (may be null, eight bytes) the class name,
// "---" when none.
int Get_Feuerwiderstandsklasse(int variant, int type, double mu, int tableIndex, double d, double As, double Ac,
                               int bars, double b, double a, double* requiredDimension, double* requiredAxis,
                               char* classText);
// Largest load level of the type's sweeps at which the member reaches the
// required class: -1.0 when none does. The slab tables (58, 59, 912) have no
// load level: 0.7, the level they are made for, when the slab reaches the
// class, else -1.0. 0.0 for 57 and unknown types.
double Calc_Brand_Tabellenverfahren(int variant, int type, int tableIndex, double d, double As, double Ac, int bars,
                                    double b, double a, int requiredClass);

// Method A (EN 1992-1-2 eq. (5.7)): the largest load level (0.70, 0.69, ...)
// at which the column reaches the duration of the class index, or -1.0
// (also outside the formula's range: a below 25 or above 80 mm, l0,fi above
// 6 m, b' outside 200..450 mm, a rectangle's longer side above 1.5 times the
// shorter, fewer than 4 bars, A_s above 4 % of A_c).
// shape 0 rectangle b x h, 1 circle of diameter b; b, h and a in cm, l0fi
// in m, As in cm², fyd and fcd in one unit.
double Calc_Brand_Stuetze_Methode_A(int shape, double b, double h, double a, double l0fi, int bars, double As,
                                    double fyd, double fcd, double alphaCC, int durationIndex);
// Fire resistance R (min) of the column at the load level mu, with its class
// index in classIndex (-1 none) and, when a stream is given, the report lines
// each led by the indent. -1.0 when the method does not apply.
double Calc_Brand_Stuetze_Methode_A_Bericht(int shape, double b, double h, double a, double l0fi, int bars,
                                            double As, double fyd, double fcd, double alphaCC, double mu,
                                            int* classIndex, FILE* stream, const char* indent);

// Hands the two procedures to the section design engine.
void Install_Tabulated_Fire_Calls();
