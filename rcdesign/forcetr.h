// Design forces in the reinforcement directions: the membrane forces, plate
// moments and transverse shear forces of every load combination of a design
// point become, per reinforcement direction, rows of normal force N, moment M
// and shear force V that the section design treats as one-metre strips.
// Forces kN/m, moments kNm/m, angles in degrees unless said otherwise.
#pragma once

#include "rcdesign/designpoint.h"

// Transformation methods of the record's transformMethod.
const int TRANSFORM_PLUS_MINUS = 0;     // plus-minus rule, compression by the concrete strut
const int TRANSFORM_PLUS_MINUS_ORTHO = 1;
const int TRANSFORM_THUERLIMANN = 2;
const int TRANSFORM_COMPONENTS = 3;

// Kinds of a load vector.
const int FORCE_KIND_DESIGN = 0;        // ultimate-limit-state loads
const int FORCE_KIND_CHECK = 1;         // crack control, stresses, water-tightness, fire
const int FORCE_KIND_FATIGUE = 2;

// Coefficients of the skew direction system (alpha, beta in radians): rows
// T1, T2, T12, columns x, y, xy. All zero when the directions coincide.
struct DirectionMatrix {
    double c[3][3];
};

DirectionMatrix Skew_Direction_Matrix(double alpha, double beta);
// T1, T2 and |T12| of the components x, y, xy.
void Apply_Direction_Matrix(const DirectionMatrix& matrix, double x, double y, double xy, double* t1,
                            double* t2, double* t12abs);

// Values of methods 0 and 1: s1, s2 and the concrete value c of the bottom
// face and of the top face. Membranes (plate 0) use the bottom values only.
struct FaceValues {
    double s1Bottom, s2Bottom, s1Top, s2Top;
    double cBottom, cTop;
};

FaceValues Transform_Method1(double x, double y, double xy, double alphaDeg, double betaDeg, int plate);
FaceValues Transform_Method0(double x, double y, double xy, double alphaDeg, double betaDeg, int plate);

// Method after Thürlimann: T ± |T12| per direction (index 0, 1) of the
// membrane forces and of the moments.
struct ThuerlimannValues {
    double nPlus[2], nMinus[2];
    double mPlus[2], mMinus[2];
};

ThuerlimannValues Thuerlimann_Pairs(double n1, double n2, double nc, double m1, double m2, double mc);
ThuerlimannValues Transform_Thuerlimann(const double n[3], const double m[3], double alphaDeg,
                                        double betaDeg);

// Writes the design rows of a vector (dirs per load row: 4 plate, 2
// membrane, 8 shell) and words 10 to 19 of its load rows; kind 0 also
// renews the record's combination records. -1 allocation failure (the vector
// unchanged when the rows could not be allocated), 0 no load row or no
// non-zero design force, 1 otherwise.
int Calc_Richtungsschnittgroessen(DesignPointRecord* record, CheckLoadVector* vector, int dirs, int kind);
