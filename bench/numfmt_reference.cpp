// The number formatting of the documents as it was before the row writers
// were reworked (see numfmt_reference.h).
#include "numfmt_reference.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

namespace numfmt_ref {

namespace {

// a * 10^k: exact powers up to 10^22 in double (one rounding), beyond that
// in long double; the result is far closer to the true value than the
// margin Significant_Digits keeps from a rounding tie.
double scale10(double a, int k)
{
    // Each entry is exact in a double because 5^22 is below 2^53, so the multiplication or
    // division is the only rounding.
    static const double p[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (k >= 0 && k <= 22)
        return a * p[k];
    // Divides by the positive power, since 10^-k has no exact binary form and multiplying by it
    // would round twice.
    if (k < 0 && k >= -22)
        return a / p[-k];
    return double((long double)a * powl(10.0L, (long double)k));
}

// kLow[count] is the smallest integer with count digits, 100 for three. Entry 0 only keeps the
// index equal to the count; Significant_Digits turns that count away.
const double kLow[10] = {0, 1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};

} // namespace

// Finds digits and e so that a is about digits * 10^(e - count + 1). For 1234.5 and three digits
// the binary exponent 10 gives e = 3, x = 123.45 and digits = 123. On false the caller must not
// use e or digits, as e may already have been changed.
bool Significant_Digits(double a, int count, int &e, uint32_t &digits)
{
    // Written as !(a > 0.0) so that NaN is refused along with zero and negative values. Nine
    // digits is the limit because high, at most 1e9, still fits into uint32_t.
    if (count < 1 || count > 9 || !(a > 0.0) || !std::isfinite(a))
        return false;
    const double low = kLow[count], high = 10.0 * low;
    // log10(a) lies in [b, b + 1)·log10(2) for the binary exponent b: the
    // estimate is the decimal exponent or one below it (one more step).
    // The binary exponent from the bits (what ilogb gives for a normal
    // number, without the library call); subnormal numbers ask ilogb.
    uint64_t bits;
    std::memcpy(&bits, &a, sizeof bits);
    // The shift drops the 52 mantissa bits and the mask drops the sign; a field of 0 marks a
    // subnormal number here, as zero has been refused.
    const int field = int(bits >> 52) & 0x7ff;
    // The floor matters for values below 1: 0.5 has the binary exponent -1, the product is -0.301
    // and e becomes -1, where a plain cast would give 0.
    e = int(std::floor(double(field != 0 ? field - 1023 : std::ilogb(a)) * 0.30102999566398120));
    // Each pass moves e by one until x lies in [low, high). For 1000 and three digits the estimate
    // is 2, x = 1000 reaches high, and the second pass with e = 3 gives x = 100.
    for (int attempt = 0; attempt < 4; ++attempt) {
        const double x = scale10(a, count - 1 - e);
        if (x < low) {
            --e;
            continue;
        }
        if (x >= high) {
            ++e;
            continue;
        }
        const double q = std::floor(x);
        const double frac = x - q;
        // So close to a tie the error of the scaling could decide the last digit, so the caller is
        // told to use the C library, which rounds the exact value.
        if (std::fabs(frac - 0.5) < 1e-6)
            return false;
        digits = uint32_t(q) + (frac > 0.5 ? 1u : 0u);
        // Rounding up may carry into one more digit: 9.996 with three digits gives 1000, which
        // becomes 100 with e raised to 1, printed as 1.00e+01.
        if (digits == uint32_t(high)) {
            digits = uint32_t(low);
            ++e;
        }
        return true;
    }
    return false;
}

// Writes the characters without a terminating zero and returns their number. With 0 to 8 decimals
// a finite value takes at most 16 characters: sign, digit, point, eight decimals, 'e', sign and
// three exponent digits.
int Format_Exponential(double v, int decimals, char *out)
{
    int e = 0;
    uint32_t digits = 0;
    const bool zero = v == 0.0;
    // Zero skips Significant_Digits, which would refuse it; e and digits then stay 0 and give
    // 0.00e+00. Infinity and NaN are refused there and take the library branch.
    if (decimals < 0 || decimals > 8 || (!zero && !Significant_Digits(std::fabs(v), decimals + 1, e, digits))) {
        char b[64];
        const int n = std::snprintf(b, sizeof b, "%.*e", decimals < 0 ? 0 : decimals, v);
        std::memcpy(out, b, size_t(n));
        return n;
    }
    char *p = out;
    // The sign bit is tested instead of v < 0 so that negative zero keeps its minus sign, as in
    // printf.
    if (std::signbit(v))
        *p++ = '-';
    char d[9];
    // Fills from the last digit backwards: 123 with two decimals gives d = 1, 2, 3, and d[0] goes
    // before the point.
    for (int k = decimals; k >= 0; --k) {
        d[k] = char('0' + digits % 10u);
        digits /= 10u;
    }
    *p++ = d[0];
    if (decimals > 0) {
        *p++ = '.';
        std::memcpy(p, d + 1, size_t(decimals));
        p += decimals;
    }
    *p++ = 'e';
    *p++ = e < 0 ? '-' : '+';
    const int a = e < 0 ? -e : e;
    // The exponent has at least two digits and a third only from 100 on, the form the C library
    // uses.
    if (a >= 100)
        *p++ = char('0' + a / 100);
    *p++ = char('0' + a / 10 % 10);
    *p++ = char('0' + a % 10);
    return int(p - out);
}

// Writes at most 20 characters, 19 digits and a sign, without a terminating zero, and returns
// their number.
int Format_Integer(long long v, char *out)
{
    char d[20];
    int n = 0;
    // Negating in unsigned arithmetic also works for the smallest long long, whose magnitude 2^63
    // has no signed counterpart.
    unsigned long long a = v < 0 ? 0ull - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
    // The loop body runs once even for 0, so that "0" is written rather than nothing.
    do {
        d[n++] = char('0' + a % 10u);
        a /= 10u;
    } while (a != 0);
    char *p = out;
    if (v < 0)
        *p++ = '-';
    while (n > 0)
        *p++ = d[--n];
    return int(p - out);
}

// ---- Fixed form and a lean printf -------------------------------------------------------

namespace {

constexpr uint64_t kPow10[10] = {1ull,         10ull,         100ull,         1000ull,         10000ull,
                                 100000ull,    1000000ull,    10000000ull,    100000000ull,    1000000000ull};

// Appends the C library's text for any magnitude. Short results come from the stack buffer; a
// value such as 1e300 needs over 300 characters and is printed again into out itself.
void libc_fixed(double v, int decimals, std::string &out)
{
    char b[64];
    const int n = std::snprintf(b, sizeof b, "%.*f", decimals, v);
    if (n < 0)
        return;
    if (size_t(n) < sizeof b) {
        out.append(b, size_t(n));
        return;
    }
    // The extra character is room for the terminating zero of snprintf; the second resize cuts it
    // off again.
    const size_t at = out.size();
    out.resize(at + size_t(n) + 1);
    std::snprintf(&out[at], size_t(n) + 1, "%.*f", decimals, v);
    out.resize(at + size_t(n));
}

} // namespace

// Scales the value to an integer and writes its digits: 3.14159 with two decimals gives 314.159, q
// = 314 and "3.14". 0.125 with two decimals gives 12.5, a tie, and goes to the library.
void Format_Fixed(double v, int decimals, std::string &out)
{
    // y = |v|·10^d with one rounding: in double (error below 1.2e-7 under
    // 1e9), else in long double (64-bit mantissa: below 1e-7 under 1e12).
    // 1e-6 from a tie the rounding of y is that of the exact value; nearer,
    // and beyond 1e12, the C library writes.
    if (decimals < 0 || decimals > 9 || !std::isfinite(v)) {
        libc_fixed(v, decimals, out);
        return;
    }
    const double a = std::fabs(v);
    uint64_t q;
    double frac;
    const double yd = a * double(kPow10[decimals]);
    if (yd < 1e9) {
        q = uint64_t(yd);
        frac = yd - double(q);
    } else {
        const long double y = (long double)a * (long double)kPow10[decimals];
        // Where long double has fewer than 64 mantissa bits the error bound does not hold, so
        // values from 1e9 on go to the library.
        if (std::numeric_limits<long double>::digits < 64 || y >= 1e12L) {
            libc_fixed(v, decimals, out);
            return;
        }
        q = uint64_t(y);
        frac = double(y - (long double)q);
    }
    if (std::fabs(frac - 0.5) < 1e-6) {
        libc_fixed(v, decimals, out);
        return;
    }
    // A carry needs no special case, as the digits are taken from q afterwards: 9.999 with two
    // decimals becomes 1000 and prints as "10.00".
    if (frac > 0.5)
        ++q;
    char b[40];
    char *p = b + sizeof b;
    // Runs exactly decimals times, even when q is already 0, which keeps the zeros after the
    // point: 0.05 with two decimals has q = 5 and writes '5', then '0'.
    for (int k = 0; k < decimals; ++k) {
        *--p = char('0' + q % 10u);
        q /= 10u;
    }
    if (decimals > 0)
        *--p = '.';
    do {
        *--p = char('0' + q % 10u);
        q /= 10u;
    } while (q != 0);
    // A small negative value rounded to zero keeps its sign, -0.001 giving "-0.00" as printf does.
    if (std::signbit(v))
        *--p = '-';
    out.append(p, size_t(b + sizeof b - p));
}

namespace {

struct Spec {
    bool left = false;
    int width = 0;       // -1: '*'
    int precision = -1;  // -1: none, -2: '*'
    int length = 0;      // 0 int, 1 l, 2 ll, -1 h, -2 hh
    char conv = 0;
    const char *end = nullptr;
};

// Moves p past the digits. The bound keeps n at or below 999999, so it cannot overflow; no digit
// at all gives 0, which makes "%.f" a precision of zero.
int digits_at(const char *&p)
{
    int n = 0;
    while (*p >= '0' && *p <= '9' && n < 100000)
        n = n * 10 + (*p++ - '0');
    return n;
}

// Parses the conversion after '%'; false for what the lean writer leaves
// to the C library.
bool parse(const char *p, Spec &s)
{
    if (*p == '%') {
        s.conv = '%';
        s.end = p + 1;
        return true;
    }
    while (*p == '-') {
        s.left = true;
        ++p;
    }
    // Zero padding, forced signs, the alternate form and grouping are not handled here, so such a
    // format goes to the library.
    if (*p == '0' || *p == '+' || *p == ' ' || *p == '#' || *p == '\'')
        return false;
    if (*p == '*') {
        s.width = -1;
        ++p;
    } else {
        s.width = digits_at(p);
    }
    if (*p == '.') {
        ++p;
        if (*p == '*') {
            s.precision = -2;
            ++p;
        } else {
            s.precision = digits_at(p);
        }
    }
    if (*p == 'h') {
        s.length = -1;
        if (*++p == 'h') {
            s.length = -2;
            ++p;
        }
    } else if (*p == 'l') {
        s.length = 1;
        if (*++p == 'l') {
            s.length = 2;
            ++p;
        }
    }
    // If the format ends inside a conversion, conv is the terminating zero and the switch returns
    // false, so end is not used.
    s.conv = *p;
    s.end = p + 1;
    switch (s.conv) {
    case 'd': case 'i': case 'u':
        return s.precision == -1;   // no precision on integers
    case 'c':
        return s.length == 0 && s.precision == -1;
    case 's':
        return s.length == 0;
    case 'f': case 'F': case 'e': case 'E':
        return s.length >= 0;   // l is allowed (no effect), ll/L are not ours
    default:
        return false;
    }
}

// The field is what stands in out from position at on; text wider than the width is kept whole.
void pad(std::string &out, size_t at, const Spec &s, int width)
{
    const size_t len = out.size() - at;
    if (width <= 0 || size_t(width) <= len)
        return;
    const size_t fill = size_t(width) - len;
    if (s.left)
        out.append(fill, ' ');
    else
        out.insert(at, fill, ' ');
}

int libc_print(std::string &out, const char *format, va_list ap)
{
    char b[512];
    va_list aq;
    // vsnprintf uses up its argument list, so both passes work on a copy of ap.
    va_copy(aq, ap);
    const int n = std::vsnprintf(b, sizeof b, format, aq);
    va_end(aq);
    if (n < 0)
        return n;
    if (size_t(n) < sizeof b) {
        out.append(b, size_t(n));
        return n;
    }
    const size_t at = out.size();
    out.resize(at + size_t(n) + 1);
    va_copy(aq, ap);
    std::vsnprintf(&out[at], size_t(n) + 1, format, aq);
    va_end(aq);
    out.resize(at + size_t(n));
    return n;
}

} // namespace

// Appends to out and returns the number of characters added, or a negative value on failure.
// Literal text and known conversions are written directly; the first unknown conversion hands the
// complete format to libc_print.
int Format_Print(std::string &out, const char *format, va_list ap)
{
    if (!format)
        return -1;
    const size_t start = out.size();
    va_list aq;
    // Arguments are taken from the copy, so ap still stands at the first one if the library has to
    // start over.
    va_copy(aq, ap);
    for (const char *p = format; *p;) {
        if (*p != '%') {
            const char *q = p;
            while (*q && *q != '%')
                ++q;
            out.append(p, size_t(q - p));
            p = q;
            continue;
        }
        Spec s;
        if (!parse(p + 1, s)) {
            // Not ours: the whole format goes to the C library.
            va_end(aq);
            // Removes what was already written, since the library prints the format from its
            // beginning.
            out.resize(start);
            return libc_print(out, format, ap);
        }
        p = s.end;
        if (s.conv == '%') {
            out.push_back('%');
            continue;
        }
        int width = s.width;
        if (width == -1) {
            width = va_arg(aq, int);
            // A negative width argument means left-aligned: -8 becomes width 8. INT32_MIN has no
            // positive counterpart and is treated as no width.
            if (width < 0) {
                s.left = true;
                width = width == INT32_MIN ? 0 : -width;
            }
        }
        int precision = s.precision;
        if (precision == -2) {
            precision = va_arg(aq, int);
            if (precision < 0)
                precision = -1;
        }
        const size_t at = out.size();
        char b[40];
        switch (s.conv) {
        case 'd': case 'i': {
            // short and char arguments arrive promoted to int, so they are read as int and
            // narrowed afterwards: "%hhd" with 300 prints 44.
            long long v = s.length == 2 ? va_arg(aq, long long) : s.length == 1 ? va_arg(aq, long) : va_arg(aq, int);
            if (s.length == -1)
                v = (short)v;
            else if (s.length == -2)
                v = (signed char)v;
            out.append(b, size_t(Format_Integer(v, b)));
            break;
        }
        case 'u': {
            unsigned long long v = s.length == 2   ? va_arg(aq, unsigned long long)
                                   : s.length == 1 ? va_arg(aq, unsigned long)
                                                   : va_arg(aq, unsigned);
            if (s.length == -1)
                v = (unsigned short)v;
            else if (s.length == -2)
                v = (unsigned char)v;
            char d[24];
            int n = 0;
            do {
                d[n++] = char('0' + v % 10u);
                v /= 10u;
            } while (v != 0);
            while (n > 0)
                out.push_back(d[--n]);
            break;
        }
        case 'c':
            out.push_back(char((unsigned char)va_arg(aq, int)));
            break;
        case 's': {
            const char *t = va_arg(aq, const char *);
            if (!t)
                t = "(null)";
            size_t len = 0;
            // With a precision the text is never read beyond that many characters, so it need not
            // be terminated.
            if (precision >= 0)
                while (len < size_t(precision) && t[len])
                    ++len;
            else
                len = std::strlen(t);
            out.append(t, len);
            break;
        }
        case 'f': case 'F': {
            const double v = va_arg(aq, double);
            const int d = precision < 0 ? 6 : precision;
            // 'F' with infinity or NaN needs capital letters, which Format_Fixed does not write,
            // so snprintf does it.
            if (d <= 9 && (s.conv == 'f' || std::isfinite(v)))
                Format_Fixed(v, d, out);
            else {
                char f[16];
                std::snprintf(f, sizeof f, "%%.%d%c", d, s.conv);
                char big[400];
                const int n = std::snprintf(big, sizeof big, f, v);
                if (n > 0 && size_t(n) < sizeof big)
                    out.append(big, size_t(n));
                else
                    libc_fixed(v, d, out);   // only 'f' reaches here that long
            }
            break;
        }
        case 'e': case 'E': {
            const double v = va_arg(aq, double);
            const int d = precision < 0 ? 6 : precision;
            char big[400];
            int n;
            if (d <= 8)
                n = Format_Exponential(v, d, big);
            else
                n = std::snprintf(big, sizeof big, "%.*e", d, v);
            if (n < 0 || size_t(n) >= sizeof big)
                n = 0;
            // Also turns the letters of infinity and NaN into capitals, not only the exponent
            // mark.
            if (s.conv == 'E')
                for (int k = 0; k < n; ++k)
                    if (big[k] >= 'a' && big[k] <= 'z')
                        big[k] = char(big[k] - 'a' + 'A');
            out.append(big, size_t(n));
            break;
        }
        default:
            break;
        }
        pad(out, at, s, width);
    }
    va_end(aq);
    return int(out.size() - start);
}

int Lean_Vfprintf(FILE *f, const char *format, va_list ap)
{
    // One buffer per thread keeps its capacity between calls; it must be cleared first because
    // Format_Print appends.
    thread_local std::string buffer;
    buffer.clear();
    const int n = Format_Print(buffer, format, ap);
    if (n < 0)
        return n;
    if (n > 0 && std::fwrite(buffer.data(), 1, buffer.size(), f) != buffer.size())
        return -1;
    return n;
}

int Lean_Fprintf(FILE *f, const char *format, ...)
{
    va_list ap;
    va_start(ap, format);
    const int n = Lean_Vfprintf(f, format, ap);
    va_end(ap);
    return n;
}

} // namespace numfmt_ref
