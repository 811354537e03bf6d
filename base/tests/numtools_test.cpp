// Tests of the rounding, bar-diameter and numeric helpers and of the tracked
// allocation beneath their sorts: the rounding rules with their 5/9 offset,
// the table lookups, safe division and power, the array extremes, bisection,
// the tolerance sorts, and the live-block count, extra bytes and memory stop.
#include "base/numtools.h"
#include "base/trackmem.h"

#include "platform/plat_test.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace {

class NumTools : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat_test_reset();
        Reset_Numeric_Tools();
        Reset_Tracked_Memory();
    }
};

// Whether x 10^n (x finite, not 0) fits in 64 significant bits: the odd part
// of its significand times 5^n in 128-bit arithmetic.
bool product_exact_in_64_bits(double x, int n)
{
    int e;
    unsigned __int128 m = static_cast<unsigned __int128>(std::ldexp(std::fabs(std::frexp(x, &e)), 53));
    while ((m & 1) == 0) m >>= 1;
    for (int i = 0; i < n; ++i) m *= 5;
    return (m >> 64) == 0;
}

}  // namespace

TEST_F(NumTools, RoundDecimals)
{
    EXPECT_DOUBLE_EQ(Round_Decimals(0.125, 2), 0.13);
    EXPECT_DOUBLE_EQ(Round_Decimals(-0.125, 2), -0.12);
    EXPECT_DOUBLE_EQ(Round_Decimals(2.5, 0), 3);
    EXPECT_DOUBLE_EQ(Round_Decimals(-2.5, 0), -2);
    EXPECT_DOUBLE_EQ(Round_Decimals(1.005, 2), 1.0);  // 1.005 is stored just below
    EXPECT_DOUBLE_EQ(Round_Decimals(123.456, 13), 123.456);
    // Beyond 13 decimals through the printed form.
    EXPECT_DOUBLE_EQ(Round_Decimals(0.1234567890123456, 14), 0.12345678901235);
    EXPECT_DOUBLE_EQ(Round_Decimals(-1.0000000000000049, 14), -1.0);
    EXPECT_DOUBLE_EQ(Round_Decimals(2.75, -1), 3);
}

// The rounding up to 13 decimals is floor(x 10^n + 1/2) / 10^n in extended
// precision; the fast form must give the very same double for every input,
// and the test for a positive result the same answer.
TEST_F(NumTools, RoundDecimalsEqualsTheExtendedPrecisionFloorForm)
{
    auto reference = [](double x, int n) {
        long double p = 1.0L;
        for (int i = 0; i < n; ++i) p *= 10.0L;
        return static_cast<double>(floorl(static_cast<long double>(x) * p + 0.5L) / p);
    };
    auto same = [](double a, double b) {
        return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b));
    };
    const double inf = std::numeric_limits<double>::infinity();
    const double edge[] = {0.0, -0.0, 0.5, -0.5, 1.5, -1.5, 2.5, -2.5, 0.125, -0.125, 1.005, -1.005,
                           0.49999999999999994, -0.49999999999999994, 4503599627370495.5, 9007199254740993.0,
                           9.223372036854775807e18, -9.223372036854775808e18, 1e300, -1e300,
                           std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest(),
                           std::numeric_limits<double>::min(), std::numeric_limits<double>::denorm_min(),
                           -std::numeric_limits<double>::denorm_min(), inf, -inf,
                           std::numeric_limits<double>::quiet_NaN()};
    int bad = 0;
    for (double x : edge)
        for (int n = 0; n <= 13; ++n) {
            // the edge value itself and the value whose product with 10^n lies just at 2^63
            const double at63 = 9.223372036854775808e18 / std::pow(10.0, n);
            for (double v : {x, at63, -at63, std::nextafter(at63, 0.0), std::nextafter(at63, inf), 0.5 / std::pow(10.0, n),
                             std::nextafter(0.5 / std::pow(10.0, n), 0.0)})
                if ((!same(Round_Decimals(v, n), reference(v, n)) ||
                     Round_Decimals_Positive(v, n) != (reference(v, n) > 0.0)) &&
                    ++bad < 10)
                    ADD_FAILURE() << v << " to " << n << " decimals";
        }
    double tens[14];
    for (int n = 0; n <= 13; ++n) tens[n] = std::pow(10.0, n);
    std::mt19937_64 rng(81);
    std::uniform_int_distribution<int> decimals(0, 13), exponent(-20, 20), whole(-2000000, 2000000);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    for (int i = 0; i < 10000000; ++i) {
        const int n = decimals(rng);
        double x;
        switch (i % 4) {
        case 0: x = unit(rng) * std::pow(10.0, exponent(rng)); break;  // any magnitude
        case 1: x = (whole(rng) + 0.5) / tens[n]; break;  // halves of the last decimal
        case 2: x = whole(rng) / tens[n]; break;          // already rounded
        default: x = std::nextafter((whole(rng) + 0.5) / tens[n], unit(rng) * inf); break;  // next to a half
        }
        const double r = reference(x, n);
        if ((!same(Round_Decimals(x, n), r) || Round_Decimals_Positive(x, n) != (r > 0.0)) && ++bad < 10)
            ADD_FAILURE() << x << " to " << n << " decimals";
    }
    EXPECT_EQ(0, bad);
    // The threshold of the positive test: the reference rounds it above 0 and
    // the double below it to 0 (0.005 and just below for 2 decimals).
    for (int n = 0; n <= 13; ++n) {
        const double from = Round_Decimals_Positive_From(n);
        EXPECT_GT(reference(from, n), 0.0) << n;
        EXPECT_EQ(reference(std::nextafter(from, 0.0), n), 0.0) << n;
        EXPECT_NEAR(from, 0.5 / tens[n], 1e-15 / tens[n]) << n;
    }
    EXPECT_TRUE(std::isnan(Round_Decimals_Positive_From(-1)));
    EXPECT_TRUE(std::isnan(Round_Decimals_Positive_From(14)));
}

// The inputs where the extended precision decides: a product x 10^n that
// rounds (to 64 bits) onto a half of the last decimal or just misses it, and a
// whole number whose quotient by 10^n rounds (to 64 bits) onto the half between
// two doubles, so that the second rounding to double goes to the even one;
// both signs, every decimal count, magnitudes of x 10^n from 1 to beyond 2^63
// (2^44, 2^51, 2^52, 2^53, 2^62, 2^63 on the way).
TEST_F(NumTools, RoundDecimalsAtTheExtendedPrecisionBoundaries)
{
    auto reference = [](double x, int n) {
        long double p = 1.0L;
        for (int i = 0; i < n; ++i) p *= 10.0L;
        return static_cast<double>(floorl(static_cast<long double>(x) * p + 0.5L) / p);
    };
    auto same = [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    const double inf = std::numeric_limits<double>::infinity();
    std::mt19937_64 rng(1893);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    int bad = 0;
    auto check = [&](double x, int n) {
        if (!same(Round_Decimals(x, n), reference(x, n)) && ++bad < 10)
            ADD_FAILURE() << std::hexfloat << x << " to " << n << " decimals";
    };
    for (int n = 0; n <= 13; ++n) {
        long double p = 1.0L;
        for (int i = 0; i < n; ++i) p *= 10.0L;
        // Halves of the last decimal and whole numbers, (K +- 1/2) / 10^n and
        // K / 10^n with K about 2^k, and the 40 doubles on either side.
        int onHalf = 0;
        for (int k = 0; k <= 66; ++k)
            for (int draw = 0; draw < 12; ++draw) {
                const long double whole = floorl(ldexpl(1.0L + unit(rng), k));
                const long double target = whole + (draw % 3 == 0 ? 0.0L : draw % 3 == 1 ? 0.5L : -0.5L);
                const double sign = draw % 2 ? -1.0 : 1.0;
                const double mid = sign * static_cast<double>(target / p);
                double lo = mid, hi = mid;
                for (int step = 0; step <= 40; ++step) {
                    check(lo, n);
                    check(hi, n);
                    const long double y = static_cast<long double>(lo) * p;
                    if (!product_exact_in_64_bits(lo, n) && y + 0.5L == floorl(y + 0.5L)) ++onHalf;
                    lo = std::nextafter(lo, -inf);
                    hi = std::nextafter(hi, inf);
                }
            }
        // Up to 4 decimals every product has at most 64 significant bits.
        if (n >= 5) {
            EXPECT_GT(onHalf, 0) << "no inexact product rounded onto a half at " << n << " decimals";
        }
        // Whole numbers whose quotient by 10^n lies on the half between two
        // doubles after its rounding to 64 bits (its lowest 11 bits 100...0).
        int onMidpoint = 0;
        for (int tries = 0; tries < 400000 && onMidpoint < 200; ++tries) {
            const int k = static_cast<int>(unit(rng) * 60.0);
            const long double whole = floorl(ldexpl(1.0L + unit(rng), k));
            const long double q = whole / p;
            uint64_t mantissa;
            std::memcpy(&mantissa, &q, sizeof mantissa);  // x87 format: the 64 bits first
            if ((mantissa & 0x7ff) != 0x400) continue;
            ++onMidpoint;
            for (double sign : {1.0, -1.0}) {
                const double x = sign * static_cast<double>(q);
                check(x, n);
                check(std::nextafter(x, inf), n);
                check(std::nextafter(x, -inf), n);
            }
        }
        if (n >= 5) {
            EXPECT_GT(onMidpoint, 0) << "no quotient on a half at " << n << " decimals";
        }
    }
    EXPECT_EQ(0, bad);
}

TEST_F(NumTools, RoundingWithTheFiveNinthsOffset)
{
    struct Case {
        double (*f)(double);
        double x, want;
    } cases[] = {
        {Round_Integer, 2.45, 3}, {Round_Integer, 2.44, 2},  {Round_Integer, -2.45, -3},
        {Round_Half, 2.26, 2.5},  {Round_Half, 2.2, 2},      {Round_Half, 2.75, 3},
        {Round_Half, -2.26, -2.5}, {Round_Tenth, 0.045, 0.1}, {Round_Tenth, 0.04, 0},
        {Round_Tenth, -0.045, -0.1},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(c.f(c.x), c.want) << c.x;
}

TEST_F(NumTools, BarDiameters)
{
    EXPECT_EQ(Bar_Diameter_Mm(12, 10.45), 11);
    EXPECT_EQ(Bar_Diameter_Mm(12, 10.44), 10);
    EXPECT_EQ(Bar_Diameter_Mm(12, 0.005), 0);
    EXPECT_EQ(Bar_Diameter_Mm(13, 10), 0);
    EXPECT_EQ(Bar_Diameter_Mm(-1, 10), 0);
    EXPECT_EQ(Bar_Diameter_Mm(0, 0), 6);
    EXPECT_EQ(Bar_Diameter_Mm(11, 0), 32);
    EXPECT_DOUBLE_EQ(Bar_Diameter_Cm(7, 0), 1.6);
    EXPECT_DOUBLE_EQ(Bar_Diameter_Cm(12, 10.45), 1.045);
    EXPECT_STREQ(Bar_Diameter_Text(9, 0), "25");
    EXPECT_STREQ(Bar_Diameter_Text(12, 0), "0");
    EXPECT_NEAR(Bar_Area(2.0), M_PI, 1e-15);
}

TEST_F(NumTools, SafeDivisionAndPower)
{
    EXPECT_EQ(Divide_Safe(1, 1e-12, 10), 1e100);
    EXPECT_EQ(Divide_Safe(-1, 0, 3), -1e100);
    EXPECT_DOUBLE_EQ(Divide_Safe(1, 4, 3), 0.25);
    EXPECT_DOUBLE_EQ(Divide_Safe_10(3, -2), -1.5);
    EXPECT_EQ(Divide_Safe_10(0, 0), 1e100);
    EXPECT_EQ(Pow_Safe(0, 0.5), 0);
    EXPECT_EQ(Pow_Safe(-8, 3), 0);
    EXPECT_DOUBLE_EQ(Pow_Safe(3, 2), 9);
    EXPECT_DOUBLE_EQ(Pow_Safe(8, 1.0 / 3.0), 2);
}

TEST_F(NumTools, TableColumn)
{
    // Points (1, 10), (2, 20), (4, 20), (4, 50) interleaved with a spare column.
    double t[] = {1, 10, 0, 2, 20, 0, 4, 20, 0, 6, 60, 0};
    EXPECT_DOUBLE_EQ(Interpolate_Table_Column(t, 4, 3, 1.5, 0, 1, 0), 15);
    EXPECT_DOUBLE_EQ(Interpolate_Table_Column(t, 4, 3, 3, 0, 1, 0), 20);  // flat segment
    EXPECT_DOUBLE_EQ(Interpolate_Table_Column(t, 4, 3, 5, 0, 1, 0), 40);
    EXPECT_DOUBLE_EQ(Interpolate_Table_Column(t, 4, 3, 7, 0, 1, 0), 60);   // beyond: last ordinate
    EXPECT_DOUBLE_EQ(Interpolate_Table_Column(t, 4, 3, 7, 0, 1, 1), 80);   // extrapolated
    EXPECT_NEAR(Interpolate_Table_Column(t, 4, 3, 6.000005, 0, 1, 0), 60.00010, 1e-9);  // within 1e-5
    EXPECT_DOUBLE_EQ(Interpolate_Table_Column(t, 4, 3, 0, 0, 1, 0), 10);   // before: first ordinate
    EXPECT_DOUBLE_EQ(Interpolate_Table_Column(t, 4, 3, 0, 0, 1, 1), 0);
    // Descending abscissae.
    double d[] = {10, 1, 5, 2, 0, 4};
    EXPECT_DOUBLE_EQ(Interpolate_Table_Column(d, 3, 2, 7.5, 0, 1, 0), 1.5);
    EXPECT_DOUBLE_EQ(Interpolate_Table_Column(d, 3, 2, 12, 0, 1, 0), 1);
    // A vertical step: ±1e100 by the sign of x.
    double v[] = {1, 0, 1, 5};
    EXPECT_EQ(Interpolate_Table_Column(v, 2, 2, 1, 0, 1, 1), 1e100);
    double one[] = {3, 7};
    EXPECT_EQ(Interpolate_Table_Column(one, 1, 2, 5, 0, 1, 0), 7);
}

TEST_F(NumTools, Table2D)
{
    // Columns c = 0 and 10, rows r = 0 and 2: f = r + c / 10.
    double t[] = {0, 0, 10,  //
                  0, 0, 1,   //
                  2, 2, 3};
    EXPECT_DOUBLE_EQ(Interpolate_Table_2D(t, 2, 2, 1, 5, 0), 1.5);
    EXPECT_DOUBLE_EQ(Interpolate_Table_2D(t, 2, 2, 2, 10, 0), 3);
    EXPECT_DOUBLE_EQ(Interpolate_Table_2D(t, 2, 2, 1, 20, 0), 2);  // clamped to the last column
    EXPECT_DOUBLE_EQ(Interpolate_Table_2D(t, 2, 2, 1, 20, 1), 3);  // extrapolated
    // Descending column keys.
    double dsc[] = {0, 10, 0,  //
                    0, 1, 0,   //
                    2, 3, 2};
    EXPECT_DOUBLE_EQ(Interpolate_Table_2D(dsc, 2, 2, 1, 2.5, 0), 1.25);
}

TEST_F(NumTools, DigitsAndExtremes)
{
    EXPECT_EQ(Count_Digits(0), 1);
    EXPECT_EQ(Count_Digits(9), 1);
    EXPECT_EQ(Count_Digits(10), 2);
    EXPECT_EQ(Count_Digits(100), 3);
    EXPECT_EQ(Count_Digits(-500), 1);
    EXPECT_EQ(Count_Digits(2147483647), 10);

    double v[] = {3, 7, -1, 7, -1};
    EXPECT_EQ(Max_Of_Array(5, v), 7);
    EXPECT_EQ(Get_Array_Extremes().maxIndex, 1);
    EXPECT_EQ(Get_Array_Extremes().minIndex, 2);
    EXPECT_EQ(Min_Of_Array(5, v), -1);
    EXPECT_EQ(Index_Of_Max(5, v), 1);
    EXPECT_EQ(Index_Of_Min(5, v), 2);
    EXPECT_EQ(Max_Of_Array(0, v), -1e100);
    EXPECT_EQ(Get_Array_Extremes().minValue, 1e100);
    EXPECT_EQ(Index_Of_Min(0, v), -1);
    EXPECT_EQ(Index_Of_Extreme(5, v, 1), 1);
    EXPECT_EQ(Index_Of_Extreme(5, v, 0), 2);
    EXPECT_EQ(Index_Of_Extreme(1, v, 1), 0);
    double same[] = {2, 2, 2};
    EXPECT_EQ(Index_Of_Extreme(3, same, 0), 0);
}

TEST_F(NumTools, Bisection)
{
    auto f = [](double x) { return x * x - 2.0; };
    EXPECT_NEAR(Find_Root_Bisection(f, 0, 2, 1e-10), std::sqrt(2.0), 1e-9);
    EXPECT_EQ(Find_Root_Bisection(f, 2, 3, 1e-10), -1e100);
    auto lin = [](double x) { return x - 1.0; };
    EXPECT_EQ(Find_Root_Bisection(lin, 0, 2, 1e-10), 1.0);  // midpoint hits the root
}

TEST_F(NumTools, Sorts)
{
    double keys[] = {3.0, 1.0, 2.0, 0.5};
    int32_t idx[4];
    Sort_Index(keys, idx, 4);
    EXPECT_EQ(std::vector<int32_t>(idx, idx + 4), (std::vector<int32_t>{3, 1, 2, 0}));
    Sort_Index_Dir(4, keys, idx, 0);
    EXPECT_EQ(std::vector<int32_t>(idx, idx + 4), (std::vector<int32_t>{0, 2, 1, 3}));
    int32_t ik[] = {5, -2, 9};
    int32_t ii[3];
    Sort_Index_Int(3, ik, ii, 1);
    EXPECT_EQ(std::vector<int32_t>(ii, ii + 3), (std::vector<int32_t>{1, 0, 2}));
    double d[] = {0.3, 0.1, 0.2};
    Sort_Doubles(3, d, 0);
    EXPECT_EQ(std::vector<double>(d, d + 3), (std::vector<double>{0.3, 0.2, 0.1}));
    double a = 1e-6, b = 0.0;
    EXPECT_EQ(Compare_Double_Ascending(&a, &b), 0);  // within 1e-5
    float fa = 1, fb = 2;
    Swap_Float(fa, fb);
    EXPECT_EQ(fa, 2);
}

TEST_F(NumTools, SortUniqueComparesWithThePredecessor)
{
    double v[] = {1.08, 1.0, 1.04};
    EXPECT_EQ(Sort_Unique_Doubles(3, v, 1, 1), 1);
    EXPECT_DOUBLE_EQ(v[0], 1.0);
    double w[] = {2.0, 1.0, 2.0, 3.0, 1.0};
    EXPECT_EQ(Sort_Unique_Doubles(5, w, 0, 3), 3);
    EXPECT_EQ(std::vector<double>(w, w + 3), (std::vector<double>{3, 2, 1}));
    EXPECT_EQ(Sort_Unique_Doubles(0, w, 1, 3), 0);
    EXPECT_EQ(Get_Mem_Count(), 0);  // the scratch buffer went back
}

TEST_F(NumTools, SortPairsOrdersRunsOfEqualKeysBySecondValue)
{
    double keys[] = {2.0, 1.0, 2.0, 1.0, 2.0};
    double second[] = {30, 20, 10, 5, 20};
    Sort_Pairs(5, keys, 1, second, 1, 3);
    EXPECT_EQ(std::vector<double>(keys, keys + 5), (std::vector<double>{1, 1, 2, 2, 2}));
    EXPECT_EQ(std::vector<double>(second, second + 5), (std::vector<double>{5, 20, 10, 20, 30}));
    EXPECT_EQ(Get_Mem_Count(), 0);
}

TEST_F(NumTools, TrackedAllocationCountsAndClears)
{
    EXPECT_EQ(Set_Mem_Extra(-4), 0);
    EXPECT_EQ(Realloc_Mem(nullptr, 0, 1), nullptr);
    EXPECT_EQ(Get_Mem_Count(), 0);
    EXPECT_EQ(Set_Mem_Extra(8), 8);
    unsigned char* p = static_cast<unsigned char*>(Realloc_Mem(nullptr, 8, 1));
    ASSERT_NE(p, nullptr);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(p[i], 0);  // size + extra bytes, all zero
    EXPECT_EQ(Get_Mem_Count(), 1);
    p[0] = 7;
    p = static_cast<unsigned char*>(Realloc_Mem(p, 24, 0));  // resize: not counted again
    EXPECT_EQ(p[0], 7);
    EXPECT_EQ(Get_Mem_Count(), 1);
    p = static_cast<unsigned char*>(Realloc_Mem(p, 24, 1));
    EXPECT_EQ(p[0], 0);  // the old contents are cleared too
    void* v = p;
    Free_Mem(&v);
    EXPECT_EQ(v, nullptr);
    EXPECT_EQ(Get_Mem_Count(), 0);
    Free_Mem(&v);  // a null block is left alone
    EXPECT_EQ(Get_Mem_Count(), 0);
}

namespace {
void stop_hook_writes_mark() { std::fputs("STOPHOOK\n", stderr); }
}  // namespace

TEST_F(NumTools, ExhaustedMemoryEndsWithExitCodeThree)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT({ plat_echo(true); Realloc_Mem(nullptr, -16, 0); }, ::testing::ExitedWithCode(3),
                "Speicher nicht aussreichend!");
    EXPECT_EXIT({
        Set_Memory_Stop_Hook(stop_hook_writes_mark);
        Set_Mem_Extra(16);
        Realloc_Mem(nullptr, 2147483640, 0);  // total beyond 32 bits
    }, ::testing::ExitedWithCode(3), "STOPHOOK");
}
