// Rounding, bar diameters and numeric helpers.  Scratch arrays of the sorts
// come from the tracked allocation, which ends the program itself when memory
// runs out.  A table of a single point answers that point's ordinate.
#include "base/numtools.h"

#include "base/trackmem.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

const double kFiveNinths = 0.5555555555555556;
const double kHuge = 1e100;
const double kTableTol = 1e-5;

// Powers of ten up to 1e13, exact in extended precision and in double.
const long double kPow10[14] = {1e0L, 1e1L, 1e2L, 1e3L, 1e4L, 1e5L, 1e6L, 1e7L, 1e8L, 1e9L, 1e10L, 1e11L, 1e12L, 1e13L};
const double kPow10d[14] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13};

const int32_t kBarMm[12] = {6, 7, 8, 9, 10, 12, 14, 16, 20, 25, 28, 32};
const double kBarCm[12] = {0.6, 0.7, 0.8, 0.9, 1.0, 1.2, 1.4, 1.6, 2.0, 2.5, 2.8, 3.2};

struct NumericState {
    ArrayExtremes extremes = {-kHuge, kHuge, -1, -1};
    const double* keys = nullptr;
    const int32_t* intKeys = nullptr;
    char barText[16] = "";
};
NumericState g;

double round59(double m) { return std::trunc(m + kFiveNinths); }

double with_sign(double x, double m) { return x >= 0.0 ? m : -m; }

// Value on the segment (xb, yb)-(xe, ye) at x: flat segments give yb, a
// vertical step ±1e100 by the sign of x.
double segment_value(double xb, double yb, double xe, double ye, double x)
{
    if (std::fabs(yb - ye) < kTableTol) return yb;
    if (xb != xe) return yb + (ye - yb) / (xe - xb) * (x - xb);
    return x >= 0.0 ? kHuge : -kHuge;
}

// Bracketing pair (k - 1, k) of x among n keys (k from 1), the last pair when
// none brackets it; clamp = -1 before the first key, +1 beyond the last one
// (by more than the table tolerance), else 0.
int bracket(int n, double x, double (*key)(const void*, int), const void* ctx, int& clamp)
{
    double first = key(ctx, 0), last = key(ctx, n - 1);
    bool ascending = last > first;
    clamp = 0;
    if (ascending ? x > last + kTableTol : x < last - kTableTol) clamp = 1;
    if (ascending ? x < first - kTableTol : x > first + kTableTol) clamp = -1;
    for (int k = 1; k < n; ++k)
        if (ascending ? x <= key(ctx, k) : x >= key(ctx, k)) return k;
    return n - 1;
}

void fill_extremes(int32_t n, const double* v)
{
    g.extremes = {-kHuge, kHuge, -1, -1};
    if (!v) return;
    for (int32_t i = 0; i < n; ++i) {
        if (v[i] > g.extremes.maxValue) {
            g.extremes.maxValue = v[i];
            g.extremes.maxIndex = i;
        }
        if (v[i] < g.extremes.minValue) {
            g.extremes.minValue = v[i];
            g.extremes.minIndex = i;
        }
    }
}

int compare_tol(double a, double b)
{
    if (std::fabs(a - b) < kTableTol) return 0;
    return a < b ? -1 : 1;
}

void sort_index(int32_t n, const double* keys, int32_t* idx, bool ascending)
{
    if (n <= 0 || !keys || !idx) return;
    for (int32_t i = 0; i < n; ++i) idx[i] = i;
    g.keys = keys;
    std::qsort(idx, static_cast<size_t>(n), sizeof(int32_t),
               ascending ? Compare_Index_Ascending : Compare_Index_Descending);
}

// floor(x 10^n + 1/2) / 10^n in extended precision, the definition itself.
// The floor is the nearest whole number (rintl: no switch of the rounding
// mode), one down when that lies above; rintl leaves y as it is at and above
// 2^63 and for inf and NaN, where y is its own floor.
__attribute__((noinline)) double round_extended(double x, int32_t n)
{
    const long double p = kPow10[n];
    const long double y = static_cast<long double>(x) * p + 0.5L;
    long double f = __builtin_rintl(y);
    if (f > y) f -= 1.0L;
    return static_cast<double>(f / p);
}

// The whole number floor(x 10^n + 1/2) of the extended form, found in double
// for every x where that can be vouched for: then it is stored in whole and
// the answer is true.
//
// In extended precision y = x 10^n is exact up to one rounding to 64 bits; in
// double hi = x 10^n up to 2^-53 |y|.  r0, the whole number nearest to hi
// (adding and taking off 1.5 2^52 rounds a double below 2^51 in magnitude to
// a whole number, exactly; the two must not be reassociated), is
// floor(y + 1/2), and the floor of the extended form, whenever hi lies
// farther than w = (|hi| + 2) 2^-50 from the half between two whole numbers:
// the error of hi (2^-52 |hi|) and the two roundings to 64 bits, which can
// lift a sum just below a whole number onto it (2^-63 (|hi| + 2)), stay
// below w.  Below 2^44 in magnitude the whole number is exact in double and
// in extended precision.  Sums, a product and compares, all in double: no
// conversion to an integer and no switch of the rounding mode.
bool whole_in_double(double x, int32_t n, double& whole)
{
    const double hi = x * kPow10d[n];
    const double mag = std::fabs(hi);
    const double r0 = (hi + 0x1.8p52) - 0x1.8p52;
    const double w = (mag + 2.0) * 0x1p-50;
    whole = r0;
    return (mag < 0x1p44) & (std::fabs(std::fabs(hi - r0) - 0.5) > w);
}

// Beyond 13 decimals: x + 10^(-6-n) printed with n decimals and read back.
__attribute__((noinline)) double round_printed(double x, int32_t n)
{
    if (!std::isfinite(x)) return x;
    double shifted = x + std::pow(10.0, -6.0 - n);
    char format[16];
    std::snprintf(format, sizeof format, "%%.%dlf", static_cast<int>(n));
    int len = std::snprintf(nullptr, 0, format, shifted);
    std::string text(static_cast<size_t>(len) + 1, '\0');
    std::snprintf(text.data(), text.size(), format, shifted);
    return std::strtod(text.c_str(), nullptr);
}

}  // namespace

// The whole number in double where that is sure, divided by 10^n in extended
// precision and rounded to double as the definition does; the rare paths are
// calls of their own, so the common one needs no stack frame.
double Round_Decimals(double x, int32_t n)
{
    if (n < 0) n = 0;
    if (n > 13) return round_printed(x, n);
    double whole;
    if (__builtin_expect(whole_in_double(x, n, whole), 1))
        return static_cast<double>(static_cast<long double>(whole) / kPow10[n]);
    return round_extended(x, n);
}

namespace {

// The rounded value is floor(y) / 10^n with y = x 10^n + 1/2 (extended
// precision): above 0 exactly when that whole number is at least 1, that is
// when y >= 1. y grows with x, so this holds from one smallest double on.
bool positive_ld(double x, int32_t n) { return static_cast<long double>(x) * kPow10[n] + 0.5L >= 1.0L; }

struct PositiveFrom {
    double from[14];
    PositiveFrom()
    {
        for (int32_t n = 0; n <= 13; ++n) {
            double x = 0.5 / static_cast<double>(kPow10[n]);
            while (positive_ld(x, n)) x = std::nextafter(x, 0.0);
            while (!positive_ld(x, n)) x = std::nextafter(x, 1.0);
            from[n] = x;
        }
    }
};

const PositiveFrom& positive_from()
{
    static const PositiveFrom t;
    return t;
}

}  // namespace

bool Round_Decimals_Positive(double x, int32_t n)
{
    if (n < 0) n = 0;
    if (n > 13) return Round_Decimals(x, n) > 0.0;
    return x >= positive_from().from[n];
}

double Round_Decimals_Positive_From(int32_t n)
{
    if (n < 0 || n > 13) return std::nan("");
    return positive_from().from[n];
}

double Round_Tenth(double x) { return with_sign(x, round59(10.0 * std::fabs(x)) * 0.1); }

double Round_Half(double x)
{
    double t = round59(10.0 * std::fabs(x));
    double tenth = std::fmod(t, 10.0);
    if (tenth >= 3.0 && tenth <= 7.0) return with_sign(x, std::trunc(t / 10.0) + 0.5);
    return with_sign(x, round59(std::fabs(x)));
}

double Round_Integer(double x) { return with_sign(x, round59(std::fabs(x))); }

int32_t Bar_Diameter_Mm(int32_t index, double d)
{
    if (index >= 0 && index < 12) return kBarMm[index];
    if (index == 12 && d > 0.01 && d < 1e9) return static_cast<int32_t>(round59(std::fabs(d)));
    return 0;
}

double Bar_Diameter_Cm(int32_t index, double d)
{
    if (index >= 0 && index < 12) return kBarCm[index];
    if (index == 12 && d > 0.01) return d * 0.1;
    return 0.0;
}

const char* Bar_Diameter_Text(int32_t index, double d)
{
    std::snprintf(g.barText, sizeof g.barText, "%d", static_cast<int>(Bar_Diameter_Mm(index, d)));
    return g.barText;
}

double Bar_Area(double d) { return d * d * 0.785398163397448279; }

double Pow_Safe(double x, double y)
{
    if (x <= 0.0) return 0.0;
    if (y == 2.0) return x * x;
    return std::pow(x, y);
}

double Divide_Safe(double a, double b, int32_t n)
{
    if (Round_Decimals(std::fabs(b), n) > 0.0) return a / b;
    return a >= 0.0 ? kHuge : -kHuge;
}

double Divide_Safe_10(double a, double b) { return Divide_Safe(a, b, 10); }

namespace {

struct Column {
    const double* table;
    int32_t step, col;
};

double column_key(const void* ctx, int k)
{
    const Column* c = static_cast<const Column*>(ctx);
    return c->table[c->col + static_cast<int64_t>(k) * c->step];
}

}  // namespace

double Interpolate_Table_Column(const double* table, int32_t n, int32_t step, double x, int32_t cx, int32_t cy,
                                int32_t extrapolate)
{
    if (!table || n < 1) return 0.0;
    Column xs{table, step, cx}, ys{table, step, cy};
    if (n == 1) return column_key(&ys, 0);
    int clamp;
    int k = bracket(n, x, column_key, &xs, clamp);
    if (!extrapolate && clamp > 0) return column_key(&ys, n - 1);
    if (!extrapolate && clamp < 0) return column_key(&ys, 0);
    return segment_value(column_key(&xs, k - 1), column_key(&ys, k - 1), column_key(&xs, k), column_key(&ys, k), x);
}

double Interpolate_Table_2D(const double* table, int32_t rows, int32_t cols, double r, double c,
                            int32_t extrapolate)
{
    if (!table || rows < 1 || cols < 1) return 0.0;
    const int32_t width = cols + 1;
    const double* body = table + width;
    auto column = [&](int j) { return Interpolate_Table_Column(body, rows, width, r, 0, j, extrapolate); };
    if (cols == 1) return column(1);
    // Column keys at positions 1..cols of row 0.
    Column keys{table + 1, 1, 0};
    int clamp;
    int k = bracket(cols, c, column_key, &keys, clamp);
    if (!extrapolate && clamp > 0) return column(cols);
    if (!extrapolate && clamp < 0) return column(1);
    return segment_value(column_key(&keys, k - 1), column(k), column_key(&keys, k), column(k + 1), c);
}

int32_t Count_Digits(int32_t a)
{
    int32_t d = 1;
    for (int64_t v = a; v >= 10; v /= 10) ++d;
    return d;
}

const ArrayExtremes& Get_Array_Extremes() { return g.extremes; }

double Max_Of_Array(int32_t n, const double* values)
{
    fill_extremes(n, values);
    return g.extremes.maxValue;
}

double Min_Of_Array(int32_t n, const double* values)
{
    fill_extremes(n, values);
    return g.extremes.minValue;
}

int32_t Index_Of_Max(int32_t n, const double* values)
{
    fill_extremes(n, values);
    return g.extremes.maxIndex;
}

int32_t Index_Of_Min(int32_t n, const double* values)
{
    fill_extremes(n, values);
    return g.extremes.minIndex;
}

int32_t Index_Of_Extreme(int32_t n, const double* values, int32_t flag)
{
    if (n < 2 || !values) return 0;
    int32_t best = 0;
    for (int32_t i = 1; i < n; ++i)
        if (flag ? values[i] > values[best] : values[i] < values[best]) best = i;
    return best;
}

double Find_Root_Bisection(double (*f)(double), double a, double b, double tol)
{
    if (!f) return -kHuge;
    double fa = f(a), fb = f(b);
    if (!(fa * fb < 0.0)) return -kHuge;
    for (int i = 0; i < 100 && std::fabs(b - a) > tol; ++i) {
        double m = (a + b) / 2.0, fm = f(m);
        if (fm == 0.0) return m;
        if (fa * fm < 0.0) {
            b = m;
        } else {
            a = m;
            fa = fm;
        }
    }
    return (a + b) / 2.0;
}

int Compare_Index_Ascending(const void* a, const void* b)
{
    return compare_tol(g.keys[*static_cast<const int32_t*>(a)], g.keys[*static_cast<const int32_t*>(b)]);
}

int Compare_Index_Descending(const void* a, const void* b) { return Compare_Index_Ascending(b, a); }

int Compare_Index_Int_Ascending(const void* a, const void* b)
{
    int32_t ka = g.intKeys[*static_cast<const int32_t*>(a)], kb = g.intKeys[*static_cast<const int32_t*>(b)];
    return ka < kb ? -1 : (ka > kb ? 1 : 0);
}

int Compare_Index_Int_Descending(const void* a, const void* b) { return Compare_Index_Int_Ascending(b, a); }

int Compare_Double_Ascending(const void* a, const void* b)
{
    return compare_tol(*static_cast<const double*>(a), *static_cast<const double*>(b));
}

int Compare_Double_Descending(const void* a, const void* b) { return Compare_Double_Ascending(b, a); }

void Sort_Index(const double* keys, int32_t* idx, int32_t n) { sort_index(n, keys, idx, true); }

void Sort_Index_Dir(int32_t n, const double* keys, int32_t* idx, int32_t ascending)
{
    sort_index(n, keys, idx, ascending != 0);
}

void Sort_Index_Int(int32_t n, const int32_t* keys, int32_t* idx, int32_t ascending)
{
    if (n <= 0 || !keys || !idx) return;
    for (int32_t i = 0; i < n; ++i) idx[i] = i;
    g.intKeys = keys;
    std::qsort(idx, static_cast<size_t>(n), sizeof(int32_t),
               ascending ? Compare_Index_Int_Ascending : Compare_Index_Int_Descending);
}

void Sort_Doubles(int32_t n, double* values, int32_t ascending)
{
    if (n <= 0 || !values) return;
    std::qsort(values, static_cast<size_t>(n), sizeof(double),
               ascending ? Compare_Double_Ascending : Compare_Double_Descending);
}

int32_t Sort_Unique_Doubles(int32_t n, double* values, int32_t ascending, int32_t decimals)
{
    if (n <= 0 || !values) return 0;
    Sort_Doubles(n, values, ascending);
    double* kept = static_cast<double*>(Realloc_Mem(nullptr, n * static_cast<int32_t>(sizeof(double)), 0));
    int32_t m = 0;
    kept[m++] = values[0];
    for (int32_t i = 1; i < n; ++i)
        if (Round_Decimals(values[i] - values[i - 1], decimals) != 0.0) kept[m++] = values[i];
    std::copy(kept, kept + m, values);
    void* p = kept;
    Free_Mem(&p);
    return m;
}

void Sort_Pairs(int32_t n, double* keys, int32_t ascending, double* second, int32_t secondary, int32_t decimals)
{
    if (n <= 0 || !keys || !second) return;
    int32_t* idx = static_cast<int32_t*>(Realloc_Mem(nullptr, n * static_cast<int32_t>(sizeof(int32_t)), 0));
    double* tmp = static_cast<double*>(Realloc_Mem(nullptr, 2 * n * static_cast<int32_t>(sizeof(double)), 0));
    sort_index(n, keys, idx, ascending != 0);
    if (secondary > 0) {
        int32_t start = 0;
        for (int32_t i = 1; i <= n; ++i) {
            bool runGoesOn = i < n && Round_Decimals(keys[idx[i]] - keys[idx[i - 1]], decimals) == 0.0;
            if (runGoesOn) continue;
            if (i - start > 1) {
                g.keys = second;
                std::qsort(idx + start, static_cast<size_t>(i - start), sizeof(int32_t), Compare_Index_Ascending);
            }
            start = i;
        }
    }
    for (int32_t i = 0; i < n; ++i) {
        tmp[i] = keys[idx[i]];
        tmp[n + i] = second[idx[i]];
    }
    std::copy(tmp, tmp + n, keys);
    std::copy(tmp + n, tmp + 2 * n, second);
    void* p = idx;
    Free_Mem(&p);
    p = tmp;
    Free_Mem(&p);
}

void Swap_Double(double& a, double& b) { std::swap(a, b); }

void Swap_Float(float& a, float& b) { std::swap(a, b); }

void Reset_Numeric_Tools() { g = NumericState(); }
