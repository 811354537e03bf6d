// Rounding, bar diameters and numeric helpers shared by the package's
// components: rounding to decimals and to 0.1, 0.5 or 1, the standard
// reinforcement bar diameters, power and division that never fail, one-way
// and two-way table interpolation, digit counts, array extremes, a bisection
// root finder and sorts of values and index arrays with a tolerance.
//
// Apart from Round_Decimals (offset 0.5) the roundings add 5/9 to the
// magnitude and cut toward zero.  ±1e100 stands for an infinite or
// undeterminable result.  The array extremes, the key reference of the index
// sorts and the text buffer are process-wide: not for two threads at once.
#pragma once

#include <cstdint>

// x rounded to n decimals; halves go up (2.5 -> 3, -2.5 -> -2).  Up to 13
// decimals in extended precision, more through the printed form.  A negative
// n counts as 0.
double Round_Decimals(double x, int32_t n);
// Round_Decimals(x, n) > 0.0, without forming the rounded value.
bool Round_Decimals_Positive(double x, int32_t n);
// For 0 <= n <= 13 the smallest double from which on Round_Decimals_Positive(x, n)
// holds (it holds exactly for x >= that value); NaN for other n.
double Round_Decimals_Positive_From(int32_t n);
double Round_Tenth(double x);
double Round_Half(double x);
double Round_Integer(double x);

// Bar diameters: index 0..11 from the table 6 .. 32 mm, index 12 the free
// diameter d (mm) when it is above 0.01, anything else 0.
int32_t Bar_Diameter_Mm(int32_t index, double d);
double Bar_Diameter_Cm(int32_t index, double d);
const char* Bar_Diameter_Text(int32_t index, double d);
double Bar_Area(double d);

// 0 for x <= 0; x * x for y = 2; else x^y.
double Pow_Safe(double x, double y);
// a / b when |b| rounded to n decimals is above 0, else ±1e100 by the sign of a.
double Divide_Safe(double a, double b, int32_t n);
double Divide_Safe_10(double a, double b);

// y at x in a table of n points; point k has its abscissa at
// table[cx + k * step] and its ordinate at table[cy + k * step].
double Interpolate_Table_Column(const double* table, int32_t n, int32_t step, double x, int32_t cx, int32_t cy,
                                int32_t extrapolate);
// Value at (r, c) in a two-way table: row 0 holds the cols column keys at
// positions 1..cols, each of the rows following rows its key at position 0 and
// cols values (rows of cols + 1 doubles).
double Interpolate_Table_2D(const double* table, int32_t rows, int32_t cols, double r, double c,
                            int32_t extrapolate);

// Number of decimal digits (1 for a < 10, also for 0 and negative a).
int32_t Count_Digits(int32_t a);

// The record the four array-extreme routines overwrite at every call.
struct ArrayExtremes {
    double maxValue;
    double minValue;
    int32_t maxIndex;
    int32_t minIndex;
};
const ArrayExtremes& Get_Array_Extremes();
double Max_Of_Array(int32_t n, const double* values);
double Min_Of_Array(int32_t n, const double* values);
int32_t Index_Of_Max(int32_t n, const double* values);
int32_t Index_Of_Min(int32_t n, const double* values);
// Index of the largest (flag set) or smallest value, the first on ties; 0 for n < 2.
int32_t Index_Of_Extreme(int32_t n, const double* values, int32_t flag);

// A root of f in [a, b] by halving to the tolerance (at most 100 halvings);
// -1e100 when f(a) and f(b) have no opposite signs.
double Find_Root_Bisection(double (*f)(double), double a, double b, double tol);

// Comparisons for the standard quicksort: values closer than 1e-5 are equal.
// The index comparisons read the keys through the process-wide key reference
// that the index sorts set.
int Compare_Index_Ascending(const void* a, const void* b);
int Compare_Index_Descending(const void* a, const void* b);
int Compare_Index_Int_Ascending(const void* a, const void* b);
int Compare_Index_Int_Descending(const void* a, const void* b);
int Compare_Double_Ascending(const void* a, const void* b);
int Compare_Double_Descending(const void* a, const void* b);

// Fills idx with 0..n-1 and sorts it ascending (or as the flag says) by key.
void Sort_Index(const double* keys, int32_t* idx, int32_t n);
void Sort_Index_Dir(int32_t n, const double* keys, int32_t* idx, int32_t ascending);
void Sort_Index_Int(int32_t n, const int32_t* keys, int32_t* idx, int32_t ascending);
void Sort_Doubles(int32_t n, double* values, int32_t ascending);
// Sorts and drops every value whose distance to its predecessor in the sorted
// order rounds to 0 at the given decimals; answers the count kept.
int32_t Sort_Unique_Doubles(int32_t n, double* values, int32_t ascending, int32_t decimals);
// Sorts keys and second values together by key; with secondary > 0, runs of
// keys equal at the given decimals are ordered by the second values ascending.
void Sort_Pairs(int32_t n, double* keys, int32_t ascending, double* second, int32_t secondary, int32_t decimals);
void Swap_Double(double& a, double& b);
void Swap_Float(float& a, float& b);

// Process-wide records back to their start state.
void Reset_Numeric_Tools();
