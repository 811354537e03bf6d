// Number readers shared by the text blocks of the two editors: each answers
// false on a missing or malformed field, and a real must be finite.
#pragma once

#include <cmath>
#include <cstdio>

namespace editors_scan {

inline bool read_int(FILE* f, int* v) { return std::fscanf(f, "%d", v) == 1; }

inline bool read_real(FILE* f, double* v) { return std::fscanf(f, "%lf", v) == 1 && std::isfinite(*v); }

inline bool read_ints(FILE* f, int* v, int n)
{
    for (int i = 0; i < n; ++i)
        if (!read_int(f, &v[i]))
            return false;
    return true;
}

inline bool read_reals(FILE* f, double* v, int n)
{
    for (int i = 0; i < n; ++i)
        if (!read_real(f, &v[i]))
            return false;
    return true;
}

}  // namespace editors_scan
