// Partial-factor check type: a check type (id 100) whose check data is a
// record of partial safety factors and limits (Teilsicherheitsparameter),
// with its text form (version 2; version 1 holds only the first line of
// factors).  No program of this calculation installs it.
#pragma once

#include <cstdint>
#include <cstdio>

#include "design/checkmodel.h"

struct Teilsicherheitsparameter {
    int32_t k1, k2, k3, spare1;
    double r[8];          // r1 .. r8
    int32_t i[4];         // i1 .. i4
    double s[4];          // s1 .. s4
    double t[5];          // t1 .. t5
    int32_t j, spare2;
    double u[6];          // u1 .. u6
};

// A copy of the defaults (the argument is not used); null on failure.
Teilsicherheitsparameter* New_Teilsicherheitsparameter(void* unused);
void Free_Teilsicherheitsparameter(Teilsicherheitsparameter* p);
// Version 1 or 2; null (nothing left) on any format error.
Teilsicherheitsparameter* Read_Teilsicherheitsparameter(FILE* stream);
// Writes the record, the defaults for null; 1 when the stream shows no error.
int Write_Teilsicherheitsparameter(FILE* stream, const Teilsicherheitsparameter* p);
// The check type (id 100).
const ParameterTyp* Get_Teilsicherheitsparameter_Typ();
