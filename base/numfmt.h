// Decimal digits of reals without the C library's formatted output: the
// significant digits of a value rounded to nearest, and a value in the form
// printf gives it with "%.*e" (same bytes).  Near a rounding tie the exact
// binary value decides, and there (and for inf and NaN) the C library writes.
#pragma once

#include <cstdint>

// The `count` (1..9) significant digits of a > 0 (finite) rounded to nearest
// and its decimal exponent: a ~ digits * 10^(e - count + 1), digits of
// exactly `count` figures.  False near a tie.
bool Significant_Digits(double a, int count, int &e, uint32_t &digits);

// v as printf("%.*e", decimals, v) writes it (decimals 0..8), into out (at
// least 32 bytes, not terminated); answers the number of bytes.
int Format_Exponential(double v, int decimals, char *out);

// v as printf("%lld") writes it, into out (at least 20 bytes, not
// terminated); answers the number of bytes.
int Format_Integer(long long v, char *out);
