// Tests of the exponential form without the C library's formatted output:
// the very bytes printf("%.*e") gives, over random values of every
// magnitude, values next to a rounding tie, subnormals, ±0, the largest and
// smallest doubles, inf and NaN; and the significant digits by hand.
#include "base/numfmt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

std::string ours(double v, int decimals)
{
    char b[40];
    return std::string(b, size_t(Format_Exponential(v, decimals, b)));
}

std::string libc(double v, int decimals)
{
    char b[64];
    return std::string(b, size_t(std::snprintf(b, sizeof b, "%.*e", decimals, v)));
}

} // namespace

TEST(NumFmt, SignificantDigitsByHand)
{
    struct Case {
        double a;
        int count;
        int e;
        uint32_t digits;
    } cases[] = {
        {123.456, 5, 2, 12346},      // rounded up
        {0.000123454, 5, -4, 12345}, // rounded down
        {9.999996, 6, 1, 100000},    // carried into the next decade: 1.00000e+01
        {1.0, 1, 0, 1},
        {6.02214076e23, 9, 23, 602214076},
    };
    for (const Case &c : cases) {
        int e = 0;
        uint32_t d = 0;
        ASSERT_TRUE(Significant_Digits(c.a, c.count, e, d)) << c.a;
        EXPECT_EQ(c.e, e) << c.a;
        EXPECT_EQ(c.digits, d) << c.a;
    }
    int e = 0;
    uint32_t d = 0;
    EXPECT_FALSE(Significant_Digits(0.125, 2, e, d));  // an exact tie: the binary value decides
    EXPECT_FALSE(Significant_Digits(0.0, 5, e, d));
    EXPECT_FALSE(Significant_Digits(std::numeric_limits<double>::infinity(), 5, e, d));
}

TEST(NumFmt, SameBytesAsTheCLibrary)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double edge[] = {0.0, -0.0, 1.0, -1.0, 0.125, 2.5e-5, 1.234565, 1.234575, 9.999995, 9.9999949999,
                           1e30, -1e30, 1e-30, -1e-30, 1e100, 1e-100, 9.999995e99, 1e-99,
                           std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest(),
                           std::numeric_limits<double>::min(), -std::numeric_limits<double>::min(),
                           std::numeric_limits<double>::denorm_min(), -std::numeric_limits<double>::denorm_min(),
                           4.9406564584124654e-320, 2.2250738585072009e-308, inf, -inf,
                           std::numeric_limits<double>::quiet_NaN()};
    for (double v : edge)
        for (int d = 0; d <= 8; ++d)
            ASSERT_EQ(libc(v, d), ours(v, d)) << d << " decimals";

    // The form of the value rows (5 decimals) on 10^6 values: random bit
    // patterns (every exponent, subnormals included), values of the range the
    // rows hold, and values next to a tie of the last digit.
    std::mt19937_64 rng(81);
    std::uniform_real_distribution<double> unit(1.0, 10.0);
    std::uniform_int_distribution<int> exponent(-30, 30), tie(100000, 999999);
    int bad = 0;
    for (int i = 0; i < 1000000 && bad < 10; ++i) {
        double v;
        const uint64_t bits = rng();
        switch (i % 3) {
        case 0: std::memcpy(&v, &bits, sizeof v); break;
        case 1: v = unit(rng) * std::pow(10.0, exponent(rng)); break;
        default: v = std::nextafter((tie(rng) + 0.5) * std::pow(10.0, exponent(rng)), (bits & 1) ? inf : 0.0); break;
        }
        if (bits & 2)
            v = -v;
        char a[64], b[40];
        const int na = std::snprintf(a, sizeof a, "%.5e", v), nb = Format_Exponential(v, 5, b);
        if (na != nb || std::memcmp(a, b, size_t(na)) != 0) {
            ++bad;
            ADD_FAILURE() << libc(v, 5) << " written as " << ours(v, 5);
        }
    }
    EXPECT_EQ(0, bad);
}

TEST(NumFmt, IntegersAsTheCLibraryWritesThem)
{
    const long long values[] = {0, 7, -7, 10, -10, 99, 100, 2147483647, -2147483647 - 1,
                                std::numeric_limits<long long>::max(), std::numeric_limits<long long>::min()};
    for (long long v : values) {
        char a[32], b[32];
        const int na = std::snprintf(a, sizeof a, "%lld", v), nb = Format_Integer(v, b);
        EXPECT_EQ(std::string(a, size_t(na)), std::string(b, size_t(nb)));
    }
}
