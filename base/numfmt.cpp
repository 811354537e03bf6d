// Significant digits and the exponential form of reals (see numfmt.h).
#include "base/numfmt.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// a * 10^k: exact powers up to 10^22 in double (one rounding), beyond that
// in long double; the result is far closer to the true value than the
// margin Significant_Digits keeps from a rounding tie.
double scale10(double a, int k)
{
    static const double p[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (k >= 0 && k <= 22)
        return a * p[k];
    if (k < 0 && k >= -22)
        return a / p[-k];
    return double((long double)a * powl(10.0L, (long double)k));
}

const double kLow[10] = {0, 1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};

} // namespace

bool Significant_Digits(double a, int count, int &e, uint32_t &digits)
{
    if (count < 1 || count > 9 || !(a > 0.0) || !std::isfinite(a))
        return false;
    const double low = kLow[count], high = 10.0 * low;
    e = int(std::floor(std::log10(a)));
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
        if (std::fabs(frac - 0.5) < 1e-6)
            return false;
        digits = uint32_t(q) + (frac > 0.5 ? 1u : 0u);
        if (digits == uint32_t(high)) {
            digits = uint32_t(low);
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
    const bool zero = v == 0.0;
    if (decimals < 0 || decimals > 8 || (!zero && !Significant_Digits(std::fabs(v), decimals + 1, e, digits))) {
        char b[64];
        const int n = std::snprintf(b, sizeof b, "%.*e", decimals < 0 ? 0 : decimals, v);
        std::memcpy(out, b, size_t(n));
        return n;
    }
    char *p = out;
    if (std::signbit(v))
        *p++ = '-';
    char d[9];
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
    if (a >= 100)
        *p++ = char('0' + a / 100);
    *p++ = char('0' + a / 10 % 10);
    *p++ = char('0' + a % 10);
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
