// Significant digits and the exponential and fixed forms of reals, and the
// lean printf built on them (see numfmt.h).
#include "base/numfmt.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

// Two decimal digits of 0..99.
constexpr char kPairs[201] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                             "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                             "8081828384858687888990919293949596979899";

// The `count` lowest decimal digits of v, leading zeros included, written
// so that the last one lands just before `end`.
inline void put_digits(char *end, uint32_t v, int count)
{
    for (; count >= 2; count -= 2) {
        const uint32_t r = v % 100u;
        v /= 100u;
        end -= 2;
        std::memcpy(end, kPairs + 2 * r, 2);
    }
    if (count)
        end[-1] = char('0' + v % 10u);
}

constexpr uint64_t kPow10[13] = {1ull,           10ull,           100ull,          1000ull,         10000ull,
                                 100000ull,      1000000ull,      10000000ull,     100000000ull,    1000000000ull,
                                 10000000000ull, 100000000000ull, 1000000000000ull};

constexpr double kPow10d[10] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};

// Decimal digits of v (1 for 0): from the bit length, one compare.
inline int digit_count(uint64_t v)
{
    const int bits = 64 - __builtin_clzll(v | 1);
    const int n = (bits * 1233) >> 12;   // floor(log10(2^bits)) <= digits - 1
    return n + (n < 13 && (v | 1) >= kPow10[n] ? 1 : 0);
}

// The doubles nearest to 10^k for k = -kSpan..kSpan (0 below the smallest
// subnormal, inf above the largest), read once by the C library's correctly
// rounded strtod.
constexpr int kSpan = 340;
struct Tens {
    double p[2 * kSpan + 1];
    Tens()
    {
        char b[16];
        for (int k = -kSpan; k <= kSpan; ++k) {
            std::snprintf(b, sizeof b, "1e%d", k);
            p[k + kSpan] = std::strtod(b, nullptr);
        }
    }
    double operator[](int k) const { return p[k + kSpan]; }
};

const Tens &tens()
{
    static const Tens t;
    return t;
}

// a * 10^k within a few units of the last place of the true value: one
// product with the nearest double of 10^k, or two where 10^k itself leaves
// the normal range (a subnormal a, or a near the largest double).  The
// error is below 5e-16 relative, far below the margin Significant_Digits
// keeps from a rounding tie (1e-6 on values under 1e9).
inline double scale10(const Tens &t, double a, int k)
{
    if (k >= -300 && k <= 300)
        return a * t[k];
    const int h = k / 2;
    return a * t[h] * t[k - h];
}

constexpr uint32_t kLow[10] = {0, 1u, 10u, 100u, 1000u, 10000u, 100000u, 1000000u, 10000000u, 100000000u};

} // namespace

bool Significant_Digits(double a, int count, int &e, uint32_t &digits)
{
    if (count < 1 || count > 9 || !(a > 0.0) || !std::isfinite(a))
        return false;
    const double low = double(kLow[count]), high = 10.0 * low;
    // log10(a) lies in [b, b + 1)·log10(2) for the binary exponent b, so
    // floor(b·log10(2)) is the decimal exponent or one below it; a compare
    // with 10^(that + 1) picks.  Right at a power of ten the compare may be
    // off by the rounding of the table, which the range check of x below
    // corrects by one more step.
    uint64_t bits;
    std::memcpy(&bits, &a, sizeof bits);
    const int field = int(bits >> 52) & 0x7ff;
    const int b = field != 0 ? field - 1023 : -1011 - __builtin_clzll(bits & ((uint64_t(1) << 52) - 1));
    const Tens &t = tens();
    e = (b * 78913) >> 18;   // floor(b·log10(2)) for |b| < 1100
    if (a >= t[e + 1])
        ++e;
    for (int attempt = 0; attempt < 4; ++attempt) {
        const double x = scale10(t, a, count - 1 - e);
        if (x < low) {
            --e;
            continue;
        }
        if (x >= high) {
            ++e;
            continue;
        }
        const uint32_t q = uint32_t(x);   // x < 1e9: truncation is floor
        const double frac = x - double(q);
        if (std::fabs(frac - 0.5) < 1e-6)
            return false;
        digits = q + (frac > 0.5 ? 1u : 0u);
        if (digits == uint32_t(high)) {
            digits = kLow[count];
            ++e;
        }
        return true;
    }
    return false;
}

int Format_Exponential(double v, int decimals, char *out)
{
    int e = 0;
    uint32_t digits = 0;
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    const bool zero = (bits << 1) == 0;
    if (decimals < 0 || decimals > 8 || (!zero && !Significant_Digits(std::fabs(v), decimals + 1, e, digits))) {
        char b[64];
        const int n = std::snprintf(b, sizeof b, "%.*e", decimals < 0 ? 0 : decimals, v);
        std::memcpy(out, b, size_t(n));
        return n;
    }
    char *p = out;
    if (bits >> 63)
        *p++ = '-';
    // The digits go to p[1..decimals+1]; the first moves in front of the point.
    put_digits(p + decimals + 2, digits, decimals + 1);
    if (decimals > 0) {
        p[0] = p[1];
        p[1] = '.';
        p += decimals + 2;
    } else {
        p[0] = p[1];
        p += 1;
    }
    p[0] = 'e';
    p[1] = e < 0 ? '-' : '+';
    const unsigned a = unsigned(e < 0 ? -e : e);
    if (a >= 100) {
        p[2] = char('0' + a / 100);
        std::memcpy(p + 3, kPairs + 2 * (a % 100), 2);
        p += 5;
    } else {
        std::memcpy(p + 2, kPairs + 2 * a, 2);
        p += 4;
    }
    return int(p - out);
}

int Format_Integer(long long v, char *out)
{
    char d[20];
    int n = 0;
    unsigned long long a = v < 0 ? 0ull - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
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

// n bytes (at most 16) copied without a library call: two overlapping
// moves of 8, 4 or 1 byte(s).
inline void short_copy(char *d, const char *s, size_t n)
{
    if (n >= 8) {
        uint64_t a, b;
        std::memcpy(&a, s, 8);
        std::memcpy(&b, s + n - 8, 8);
        std::memcpy(d, &a, 8);
        std::memcpy(d + n - 8, &b, 8);
    } else if (n >= 4) {
        uint32_t a, b;
        std::memcpy(&a, s, 4);
        std::memcpy(&b, s + n - 4, 4);
        std::memcpy(d, &a, 4);
        std::memcpy(d + n - 4, &b, 4);
    } else {
        for (size_t k = 0; k < n; ++k)
            d[k] = s[k];
    }
}

// v as printf("%.*f", decimals, v) writes it, into out (at least 40 bytes);
// -1 where the C library has to write (out of range, near a tie, inf, NaN).
//
// y = |v|·10^d with one rounding: in double (error below 1.2e-7 under 1e9),
// else in long double (64-bit mantissa: below 1e-7 under 1e12).  1e-6 from
// a tie the rounding of y is that of the exact value; nearer, and beyond
// 1e12, the C library writes.
//
// fixed_length answers the length (with q the rounded |v|·10^d) or -1;
// fixed_emit writes the n bytes of it.
int fixed_length(double v, int decimals, uint64_t &q)
{
    if (decimals < 0 || decimals > 9 || !std::isfinite(v))
        return -1;
    const double a = std::fabs(v);
    double frac;
    const double yd = a * kPow10d[decimals];
    if (yd < 1e9) {
        q = uint64_t(int64_t(yd));
        frac = yd - double(q);
    } else {
        const long double y = (long double)a * (long double)kPow10[decimals];
        if (std::numeric_limits<long double>::digits < 64 || y >= 1e12L)
            return -1;
        q = uint64_t(y);
        frac = double(y - (long double)q);
    }
    if (std::fabs(frac - 0.5) < 1e-6)
        return -1;
    if (frac > 0.5)
        ++q;
    // Sign, whole digits, point and decimals.
    const int nq = digit_count(q);
    const int whole = nq > decimals ? nq - decimals : 1;
    const int sign = std::signbit(v) ? 1 : 0;
    return sign + whole + (decimals > 0 ? decimals + 1 : 0);
}

// The decimals, the point and the whole digits of q, right to left ending
// just before p (U: the narrowest unsigned type that holds q, for cheaper
// divisions).
template <class U>
inline void emit_digits(char *p, U q, int decimals)
{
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
}

// The digits right to left straight into out; a sign, where there is one,
// is the byte the digits leave at the front.
void fixed_emit(char *out, uint64_t q, int decimals, int n)
{
    out[0] = '-';
    if (q <= UINT32_MAX)
        emit_digits(out + n, uint32_t(q), decimals);
    else
        emit_digits(out + n, q, decimals);
}

int fixed_chars(double v, int decimals, char *out)
{
    uint64_t q = 0;
    const int n = fixed_length(v, decimals, q);
    if (n >= 0)
        fixed_emit(out, q, decimals, n);
    return n;
}

// The C library's bytes of one conversion of a double (format of one
// conversion, without width), appended.
void libc_double(Text_Buffer &out, const char *format, int decimals, double v)
{
    char b[400];
    const int n = std::snprintf(b, sizeof b, format, decimals, v);
    if (n < 0)
        return;
    if (size_t(n) < sizeof b) {
        out.text(b, size_t(n));
        return;
    }
    char *p = out.room(size_t(n) + 1);
    std::snprintf(p, size_t(n) + 1, format, decimals, v);
    out.advance(size_t(n));
}

struct Spec {
    bool left = false;
    int width = 0;       // -1: '*'
    int precision = -1;  // -1: none, -2: '*'
    int length = 0;      // 0 int, 1 l, 2 ll, -1 h, -2 hh
    char conv = 0;
    const char *end = nullptr;
};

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

// The field s[0..len) with blanks to the width, on the side the flag says.
inline void field(Text_Buffer &out, const char *s, size_t len, int width, bool left)
{
    const size_t fill = width > 0 && size_t(width) > len ? size_t(width) - len : 0;
    char *p = out.room(len + fill + 16);
    if (!left && fill) {
        if (fill <= 16)
            std::memcpy(p, "                ", 16);   // the blanks, and more bytes the field overwrites
        else
            std::memset(p, ' ', fill);
        p += fill;
    }
    if (len <= 16)
        short_copy(p, s, len);
    else
        std::memcpy(p, s, len);
    if (left && fill)
        std::memset(p + len, ' ', fill);
    out.advance(len + fill);
}

// The text from p up to the next '%' or the end, copied byte by byte (the
// pieces between conversions are short); answers where it stopped.
inline const char *copy_text(Text_Buffer &out, const char *p)
{
    for (;;) {
        char *const begin = out.room(64);
        char *const end = begin + 64;
        char *d = begin;
        char c;
        while (d != end && (c = *p) != '%' && c != '\0') {
            *d++ = c;
            ++p;
        }
        out.advance(size_t(d - begin));
        if (d != end)
            return p;
    }
}

// Blanks before the bytes from `at` on, up to the width (right alignment of
// a field written in place).
void pad_front(Text_Buffer &out, size_t at, int width)
{
    const size_t len = out.size() - at;
    if (width <= 0 || size_t(width) <= len)
        return;
    const size_t fill = size_t(width) - len;
    char *p = out.room(fill);   // may move the bytes: take the base again
    (void)p;
    char *base = const_cast<char *>(out.data()) + at;
    std::memmove(base + fill, base, len);
    std::memset(base, ' ', fill);
    out.advance(fill);
}

// The whole string, without a length first.
inline void copy_string(Text_Buffer &out, const char *t)
{
    for (;;) {
        char *const begin = out.room(64);
        char *const end = begin + 64;
        char *d = begin;
        while (d != end && *t)
            *d++ = *t++;
        out.advance(size_t(d - begin));
        if (d != end)
            return;
    }
}

int libc_print(Text_Buffer &out, const char *format, va_list ap)
{
    char b[512];
    va_list aq;
    va_copy(aq, ap);
    const int n = std::vsnprintf(b, sizeof b, format, aq);
    va_end(aq);
    if (n < 0)
        return n;
    if (size_t(n) < sizeof b) {
        out.text(b, size_t(n));
        return n;
    }
    char *p = out.room(size_t(n) + 1);
    va_copy(aq, ap);
    std::vsnprintf(p, size_t(n) + 1, format, aq);
    va_end(aq);
    out.advance(size_t(n));
    return n;
}

} // namespace

void Format_Fixed(double v, int decimals, std::string &out)
{
    char b[40];
    const int n = fixed_chars(v, decimals, b);
    if (n >= 0) {
        out.append(b, size_t(n));
        return;
    }
    Text_Buffer t;
    libc_double(t, "%.*f", decimals, v);
    out.append(t.data(), t.size());
}

void Text_Buffer::grow(size_t k)
{
    size_t cap = cap_ * 2;
    while (cap - n_ < k)
        cap *= 2;
    std::unique_ptr<char[]> bigger(new char[cap]);
    std::memcpy(bigger.get(), p_, n_);
    heap_ = std::move(bigger);
    p_ = heap_.get();
    cap_ = cap;
}

int Text_Buffer::write(FILE *f)
{
    const size_t n = n_;
    n_ = 0;
    if (n > 0 && std::fwrite(p_, 1, n, f) != n)
        return -1;
    return int(n);
}

int Text_Buffer::print(const char *format, ...)
{
    va_list ap;
    va_start(ap, format);
    const int n = vprint(format, ap);
    va_end(ap);
    return n;
}

int Text_Buffer::vprint(const char *format, va_list ap)
{
    if (!format)
        return -1;
    Text_Buffer &out = *this;
    const size_t start = out.size();
    va_list aq;
    va_copy(aq, ap);
    for (const char *p = format; *p;) {
        if (*p != '%') {
            const char *q = strchrnul(p, '%');
            out.text(p, size_t(q - p));
            p = q;
            continue;
        }
        // The two conversions the documents use most, "%s" and "%.Nf"
        // without width, straight away.
        if (p[1] == 's') {
            const char *t = va_arg(aq, const char *);
            copy_string(out, t ? t : "(null)");
            p += 2;
            continue;
        }
        if (p[1] == '.' && p[2] >= '0' && p[2] <= '9' && p[3] == 'f') {
            const double v = va_arg(aq, double);
            const int d = p[2] - '0';
            uint64_t q = 0;
            const int n = fixed_length(v, d, q);
            if (n >= 0) {
                fixed_emit(out.room(size_t(n) + 16), q, d, n);
                out.advance(size_t(n));
            } else {
                libc_double(out, "%.*f", d, v);
            }
            p += 4;
            continue;
        }
        Spec s;
        if (!parse(p + 1, s)) {
            // Not ours: the whole format goes to the C library.
            va_end(aq);
            out.resize(start);
            return libc_print(out, format, ap);
        }
        p = s.end;
        if (s.conv == '%') {
            out.ch('%');
            continue;
        }
        int width = s.width;
        if (width == -1) {
            width = va_arg(aq, int);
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
        char b[48];
        switch (s.conv) {
        case 'd': case 'i': {
            long long v = s.length == 2 ? va_arg(aq, long long) : s.length == 1 ? va_arg(aq, long) : va_arg(aq, int);
            if (s.length == -1)
                v = (short)v;
            else if (s.length == -2)
                v = (signed char)v;
            field(out, b, size_t(Format_Integer(v, b)), width, s.left);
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
            char *e = b + sizeof b, *q = e;
            do {
                *--q = char('0' + v % 10u);
                v /= 10u;
            } while (v != 0);
            field(out, q, size_t(e - q), width, s.left);
            break;
        }
        case 'c':
            b[0] = char((unsigned char)va_arg(aq, int));
            field(out, b, 1, width, s.left);
            break;
        case 's': {
            const char *t = va_arg(aq, const char *);
            if (!t)
                t = "(null)";
            if (width == 0 && precision < 0) {
                copy_string(out, t);
                break;
            }
            size_t len = 0;
            if (precision >= 0)
                while (len < size_t(precision) && t[len])
                    ++len;
            else
                len = std::strlen(t);
            field(out, t, len, width, s.left);
            break;
        }
        case 'f': case 'F': {
            const double v = va_arg(aq, double);
            const int d = precision < 0 ? 6 : precision;
            uint64_t q = 0;
            const int n = fixed_length(v, d, q);   // -1 for 'F' with inf/NaN too
            if (n >= 0) {
                // Written in place, after the blanks of a right-aligned field.
                const size_t fill = width > n ? size_t(width - n) : 0;
                char *f = out.room(size_t(n) + fill + 16);
                if (fill && !s.left) {
                    if (fill <= 16)
                        std::memcpy(f, "                ", 16);
                    else
                        std::memset(f, ' ', fill);
                    f += fill;
                }
                fixed_emit(f, q, d, n);
                if (fill && s.left)
                    std::memset(f + n, ' ', fill);
                out.advance(size_t(n) + fill);
                break;
            }
            const size_t at = out.size();
            libc_double(out, s.conv == 'f' ? "%.*f" : "%.*F", d, v);
            if (s.left)
                field(out, "", 0, width - int(out.size() - at), true);
            else
                pad_front(out, at, width);
            break;
        }
        case 'e': case 'E': {
            const double v = va_arg(aq, double);
            const int d = precision < 0 ? 6 : precision;
            if (d <= 8) {
                // Written in place; a right-aligned field moves it behind its blanks.
                const size_t fill_max = width > 0 ? size_t(width) : 0;
                char *f = out.room(fill_max + 40);
                const int n = Format_Exponential(v, d, f);
                if (s.conv == 'E')
                    for (int k = 0; k < n; ++k)
                        if (f[k] >= 'a' && f[k] <= 'z')
                            f[k] = char(f[k] - 'a' + 'A');
                const size_t fill = width > n ? size_t(width - n) : 0;
                if (fill && !s.left) {
                    std::memmove(f + fill, f, size_t(n));
                    std::memset(f, ' ', fill);
                } else if (fill) {
                    std::memset(f + n, ' ', fill);
                }
                out.advance(size_t(n) + fill);
                break;
            }
            const size_t at = out.size();
            libc_double(out, s.conv == 'e' ? "%.*e" : "%.*E", d, v);
            if (s.left)
                field(out, "", 0, width - int(out.size() - at), true);
            else
                pad_front(out, at, width);
            break;
        }
        default:
            break;
        }
    }
    va_end(aq);
    return int(out.size() - start);
}

int Format_Print(std::string &out, const char *format, va_list ap)
{
    Text_Buffer t;
    const int n = t.vprint(format, ap);
    if (n > 0)
        out.append(t.data(), t.size());
    return n;
}

int Lean_Vfprintf(FILE *f, const char *format, va_list ap)
{
    Text_Buffer t;
    const int n = t.vprint(format, ap);
    if (n < 0)
        return n;
    return t.write(f) < 0 ? -1 : n;
}

int Lean_Fprintf(FILE *f, const char *format, ...)
{
    va_list ap;
    va_start(ap, format);
    const int n = Lean_Vfprintf(f, format, ap);
    va_end(ap);
    return n;
}
