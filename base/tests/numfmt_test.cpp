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

namespace {

std::string fixed_ours(double v, int d)
{
    std::string s;
    Format_Fixed(v, d, s);
    return s;
}

std::string fixed_libc(double v, int d)
{
    char b[400];
    return std::string(b, size_t(std::snprintf(b, sizeof b, "%.*f", d, v)));
}

std::string print_ours(const char *format, ...)
{
    std::string s;
    va_list ap;
    va_start(ap, format);
    Format_Print(s, format, ap);
    va_end(ap);
    return s;
}

} // namespace

TEST(NumFmt, FixedFormAsTheCLibraryWritesIt)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double edge[] = {0.0, -0.0, 0.5, -0.5, 1.5, 2.5, 0.125, 0.005, 0.015, -0.001, -0.0049, 0.045, 1e-9,
                           999999.995, 9.9999999995, 1e11, 1e12, 1e15, 123456789012.5, 4.35e2, 17.0 / 3.0,
                           std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest(),
                           std::numeric_limits<double>::min(), std::numeric_limits<double>::denorm_min(), inf,
                           -inf, std::nan("")};
    for (double v : edge)
        for (int d = 0; d <= 9; ++d)
            ASSERT_EQ(fixed_libc(v, d), fixed_ours(v, d)) << v << ", " << d << " decimals";

    // 3·10^5 values for the decimals the documents use (0..9): random bit
    // patterns, values of the table range, and values next to a tie of the
    // last written digit.
    std::mt19937_64 rng(810);
    std::uniform_real_distribution<double> unit(1.0, 10.0);
    std::uniform_int_distribution<int> exponent(-6, 12), tie(0, 99999999);
    int bad = 0;
    for (int i = 0; i < 300000 && bad < 10; ++i) {
        const uint64_t bits = rng();
        const int d = int(bits >> 60) % 10;
        double v;
        switch (i % 3) {
        case 0: std::memcpy(&v, &bits, sizeof v); break;
        case 1: v = unit(rng) * std::pow(10.0, exponent(rng)); break;
        default: v = std::nextafter((tie(rng) + 0.5) / std::pow(10.0, d), (bits & 1) ? inf : 0.0); break;
        }
        if (bits & 2)
            v = -v;
        const std::string a = fixed_libc(v, d), b = fixed_ours(v, d);
        if (a != b) {
            ++bad;
            ADD_FAILURE() << a << " written as " << b;
        }
    }
    EXPECT_EQ(0, bad);
}

TEST(NumFmt, LeanPrintGivesTheCLibrarysBytes)
{
    char b[512];
#define SAME(...)                                                                                                    \
    do {                                                                                                             \
        const int n = std::snprintf(b, sizeof b, __VA_ARGS__);                                                       \
        EXPECT_EQ(std::string(b, size_t(n)), print_ours(__VA_ARGS__));                                               \
    } while (0)
    // The forms of the documents: widths, left alignment, '*', precisions.
    SAME("%8.2f%8.2f%8.2f", 1.234, -0.004, 123456.789);
    SAME("%9.2f|%-9.2f|%9.2f", -1e7, 2.5, 0.0);
    SAME(" %.2f m,  y = %.1lf %%\n", 3.14159, -0.05);
    SAME("  %s%3s %*s ", "{U1.0 2.0}", "max", -12, "n_x");
    SAME("%*d|%-*d|%3d|%-3d|%d", 6, 42, 6, -42, 12345, 7, -2147483647 - 1);
    SAME("%ld %lld %u %hd %hhd %lu", 1234567890123L, -9876543210LL, 4000000000u, 70000, 300, 18446744073709551615ul);
    SAME("%c%5c%-3c|", 'a', 'b', 'c');
    SAME("%.3s|%10.4s|%-10s|%s", "abcdef", "abcdef", "ab", "");
    SAME("%e %.5le %12.3E %-14.2e| %.0e", 12345.678, -1e-300, 6.02e23, 0.5, 2.5);
    SAME("%f %.0f %.9f %.12f %F", 1.0 / 3.0, 2.5, 1e-10, 0.1, 1e300);
    SAME("%f %F %e %E %5.1f", std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
         std::nan(""), -std::numeric_limits<double>::infinity(), std::nan(""));
    // Flags and conversions the lean writer leaves to the C library.
    SAME("%05.1f %+d % d %#x %g %08.3e %p", 3.14159, 5, 7, 255, 0.0001, 2.0, static_cast<void *>(nullptr));
    SAME("100%% %s%%", "sicher");
#undef SAME
}

namespace {

// Values of every kind the writers meet, by category (i % 8): random bit
// patterns (every exponent, subnormals, inf and NaN), values of the range
// the rows hold, values next to a tie of the last exponential digit and of
// the last fixed digit (both sides), exact halves, floats widened to double
// (the tables' values), random subnormals, and the edges (±0, the largest
// and smallest, next to powers of ten).
double any_value(std::mt19937_64 &rng, int i, int decimals)
{
    const double inf = std::numeric_limits<double>::infinity();
    std::uniform_real_distribution<double> unit(1.0, 10.0);
    const uint64_t bits = rng();
    const int k = int((bits >> 8) % 61) - 30;   // decimal exponent -30..30
    const double side = (bits & 1) ? inf : 0.0;
    double v = 0;
    switch (i % 8) {
    case 0: std::memcpy(&v, &bits, sizeof v); break;
    case 1: v = unit(rng) * std::pow(10.0, k); break;
    case 2: {   // a tie after 1..9 significant digits
        const int c = 1 + int((bits >> 50) % 9);
        const double low = std::pow(10.0, c - 1);
        v = std::nextafter((low + double((bits >> 16) % uint64_t(9 * low)) + 0.5) * std::pow(10.0, k - c + 1), side);
        break;
    }
    case 3: v = std::nextafter((double((bits >> 20) % 100000000) + 0.5) / std::pow(10.0, decimals), side); break;
    case 4: v = double((bits >> 16) % 100000) + double((bits >> 40) % 8) * 0.125; break;
    case 5: v = double(float(unit(rng) * std::pow(10.0, k % 8))); break;
    case 6: {
        const uint64_t sub = (bits >> 12) >> ((bits >> 2) % 52);
        std::memcpy(&v, &sub, sizeof v);
        break;
    }
    default: {
        const double edge[] = {0.0, std::numeric_limits<double>::max(), std::numeric_limits<double>::min(),
                               std::numeric_limits<double>::denorm_min(), std::pow(10.0, k), 1e300, 1e-300,
                               9.5, 0.5, 999999.5};
        v = edge[(bits >> 4) % 10];
        if ((bits >> 3) & 1)
            v = std::nextafter(v, side);
        break;
    }
    }
    return (bits & 2) ? -v : v;
}

} // namespace

// 5·10^6 values in the exponential form at every precision the lean writer
// takes (0..8 decimals, the viewer rows' 5 most often): the bytes of printf.
TEST(NumFmt, ExponentialFormOnMillionsOfValues)
{
    std::mt19937_64 rng(2026);
    int bad = 0;
    for (int i = 0; i < 5000000 && bad < 10; ++i) {
        const int d = (i / 8) % 3 == 0 ? int(rng() % 9) : 5;
        const double v = any_value(rng, i, d);
        char a[64], b[40];
        const int na = std::snprintf(a, sizeof a, "%.*e", d, v), nb = Format_Exponential(v, d, b);
        if (na != nb || std::memcmp(a, b, size_t(na)) != 0) {
            ++bad;
            ADD_FAILURE() << libc(v, d) << " written as " << ours(v, d);
        }
    }
    EXPECT_EQ(0, bad);
}

// 5·10^6 values through the lean printf in the forms the writers use
// (fixed with widths 8 and 9 and 0..3 decimals, left aligned, the viewer's
// " %.5le", upper case, '*' widths), and 0..9 decimals without width.
TEST(NumFmt, WriterFormsOnMillionsOfValues)
{
    const char *const forms[] = {"%.2f", "%8.2f", "%9.2f", "%.1f", "%.1lf", "%.0f", "%.3f", "%.2lf",
                                 "%-9.2f", " %.5le", "%12.5E", "%.2f%%", "%f", "%.9f"};
    const int nforms = int(sizeof forms / sizeof forms[0]);
    std::mt19937_64 rng(1045);
    int bad = 0;
    for (int i = 0; i < 5000000 && bad < 10; ++i) {
        const char *form = forms[(i / 8) % nforms];
        const double v = any_value(rng, i, 2);
        char a[512];
        const int na = std::snprintf(a, sizeof a, form, v);
        const std::string b = print_ours(form, v);
        if (std::string(a, size_t(na)) != b) {
            ++bad;
            ADD_FAILURE() << form << ": " << a << " written as " << b;
        }
        if (i % 16 == 0) {
            // Widths and decimals from the arguments, 0..9 decimals.
            const int w = int(rng() % 20) - 5, d = int(rng() % 10);
            const int nw = std::snprintf(a, sizeof a, "|%*.*f|%*.*e|", w, d, v, -w, d % 9, v);
            const std::string c = print_ours("|%*.*f|%*.*e|", w, d, v, -w, d % 9, v);
            if (std::string(a, size_t(nw)) != c) {
                ++bad;
                ADD_FAILURE() << a << " written as " << c;
            }
        }
    }
    EXPECT_EQ(0, bad);
}

// Text gathered past the buffer on the stack, long fields the C library
// writes, and the one write to a stream.
TEST(NumFmt, TextBufferGrowsAndWritesOnce)
{
    Text_Buffer t;
    std::string expected;
    const std::string word(300, 'x');
    char b[1200];
    for (int k = 0; k < 40; ++k) {
        ASSERT_EQ(int(word.size()) + 10, t.print("%s|%8.2f|", word.c_str(), k * 1.25));
        std::snprintf(b, sizeof b, "%s|%8.2f|", word.c_str(), k * 1.25);
        expected += b;
    }
    // Right-aligned fields that only the C library writes, beyond its first buffer.
    const int n = std::snprintf(b, sizeof b, "%420.12f|%-415.10e|%9.2F", 1e300, -2.5, 1e200);
    ASSERT_EQ(n, t.print("%420.12f|%-415.10e|%9.2F", 1e300, -2.5, 1e200));
    expected.append(b, size_t(n));
    EXPECT_EQ(expected, std::string(t.data(), t.size()));

    FILE *f = std::tmpfile();
    ASSERT_NE(nullptr, f);
    EXPECT_EQ(int(expected.size()), t.write(f));
    EXPECT_EQ(0u, t.size());
    EXPECT_EQ(0, t.write(f));
    std::rewind(f);
    std::string back(expected.size() + 1, '\0');
    EXPECT_EQ(expected.size(), std::fread(&back[0], 1, back.size(), f));
    back.resize(expected.size());
    EXPECT_EQ(expected, back);
    std::fclose(f);

    // A format the lean writer leaves to the C library appends its bytes
    // or, when refused, nothing.
    Text_Buffer u;
    u.text("a");
    EXPECT_EQ(5, u.print("%05d", 42));
    EXPECT_EQ("a00042", std::string(u.data(), u.size()));
}
