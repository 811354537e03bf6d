// The number formatting of the documents as it was before the row writers
// were reworked: the reference the writer benchmark measures the current
// form against in the same run.  The same contracts as base/numfmt.h; this
// form builds a std::string per call and pads right-aligned fields by an
// insert in front.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <string>

namespace numfmt_ref {

bool Significant_Digits(double a, int count, int &e, uint32_t &digits);
int Format_Exponential(double v, int decimals, char *out);
int Format_Integer(long long v, char *out);
void Format_Fixed(double v, int decimals, std::string &out);
int Format_Print(std::string &out, const char *format, va_list ap);
int Lean_Fprintf(FILE *f, const char *format, ...);
int Lean_Vfprintf(FILE *f, const char *format, va_list ap);

} // namespace numfmt_ref
