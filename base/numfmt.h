// Decimal digits of reals without the C library's formatted output: the
// significant digits of a value rounded to nearest, and a value in the form
// printf gives it with "%.*e" (same bytes).  Near a rounding tie the exact
// binary value decides, and there (and for inf and NaN) the C library writes.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <string>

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

// v as printf("%.*f", decimals, v) writes it (decimals 0..9), appended to out.
void Format_Fixed(double v, int decimals, std::string &out);

// The bytes vsnprintf(format, ap) gives, appended to out.  The conversions
// d i u c s f e E %, the flag '-', widths (also '*'), precisions and the
// length modifiers h l ll are written here; a format with any other
// conversion or flag goes to vsnprintf whole.  Answers the bytes appended,
// negative on a format vsnprintf refuses.
int Format_Print(std::string &out, const char *format, va_list ap);

// fprintf with Format_Print's bytes and one write to the stream per call;
// answers the bytes written or a negative value on a failed write.
int Lean_Fprintf(FILE *f, const char *format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 2, 3)))
#endif
    ;
int Lean_Vfprintf(FILE *f, const char *format, va_list ap);
