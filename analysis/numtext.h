// Number text of the analysis core: a real or an integer written left-aligned
// into a blank-padded text field (the pen-plot library labels its drawings
// with RTOTXT). Arguments by reference; the field length follows by value.
#pragma once

#include <cstdint>

// The value with `decimals` decimals (negative counts as 0), at most 50
// characters: "-" for a negative value, the integer digits, "." and the
// decimals; a text ending in "." loses the point. Copied left-aligned and
// blank-padded, cut to the field. Returns the characters written.
int32_t RTOTXT(char *field, const float &value, const int32_t &decimals, int fieldlen);
// The decimal text of the integer, left-aligned, blank-padded, cut to the
// field. Returns the characters written.
int32_t ITOTXT(char *field, const int32_t &value, int fieldlen);
