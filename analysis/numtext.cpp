// Number text of the analysis core: RTOTXT and ITOTXT (see numtext.h).
#include "analysis/numtext.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

constexpr int WORK_MAX = 50;

// Fills the field like a fixed-length text, without a terminating zero; the returned count leaves
// out the padding blanks, so "12" in a field of 5 answers 2.
int32_t copy_field(char *field, int fieldlen, const char *text, int len)
{
    if (!field || fieldlen <= 0) return 0;
    const int n = len < fieldlen ? len : fieldlen;
    std::memcpy(field, text, size_t(n));
    std::memset(field + n, ' ', size_t(fieldlen - n));
    return n;
}

} // namespace

int32_t RTOTXT(char *field, const float &value, const int32_t &decimals, int fieldlen)
{
    // 50 characters hold at most 48 decimals behind "0."; more never show.
    int dec = decimals < 0 ? 0 : decimals > 60 ? 60 : decimals;
    const double v = value;
    // The largest float has 39 integer digits; with the point, 60 decimals and the terminator that
    // makes 101 characters, so this buffer never cuts the number.
    char digits[160];
    std::snprintf(digits, sizeof digits, "%.*f", dec, std::fabs(v));
    char work[WORK_MAX + 1];
    int len = 0;
    // The sign follows the value before rounding: -0.001 with 2 decimals gives "-0.00".
    if (v < 0) work[len++] = '-';
    for (const char *p = digits; *p && len < WORK_MAX; ++p) work[len++] = *p;
    if (len > 0 && work[len - 1] == '.') --len;
    return copy_field(field, fieldlen, work, len);
}

int32_t ITOTXT(char *field, const int32_t &value, int fieldlen)
{
    char text[16];
    const int len = std::snprintf(text, sizeof text, "%d", int(value));
    return copy_field(field, fieldlen, text, len);
}
