// Design data that the design-point hook hands out in the steel tests: one
// steel point record (kind, grade in word 10, option word in word 11) and the
// plate thickness in cm, both set by the tests.
#pragma once

#include <cstdint>

namespace stahltest {

inline int32_t rec[12];
inline float dicke;

inline int punkt_daten(int32_t, void **a, void **b, void **c)
{
    *a = rec;
    *b = &dicke;
    *c = nullptr;
    return 1;
}

}   // namespace stahltest
