// Allocation control for the design tests: the test executable is linked with
// the Mem_* helpers wrapped (see design/CMakeLists.txt), so the tests can count
// the blocks that are alive and make the k-th next allocation fail.
#pragma once

#include <gtest/gtest.h>

// Makes the k-th allocation from now fail (k >= 1); 0 switches failing off.
void MemFail_Arm(int k);
// True when the armed failure has happened since the last MemFail_Arm.
bool MemFail_Hit();
// Number of Mem_* blocks alive now.
long MemFail_Live();

// Runs make() with the 1st, 2nd, ... allocation failing until a run sees no
// failure: a run whose allocation failed must give a null result, and every
// run must leave as many blocks alive as before once its result (null or
// not) has gone through release().
template <typename Make, typename Release>
void MemFail_Sweep(Make make, Release release)
{
    for (int k = 1; k < 1000; ++k) {
        const long blocks = MemFail_Live();
        MemFail_Arm(k);
        auto result = make();
        const bool hit = MemFail_Hit();
        MemFail_Arm(0);
        if (hit) {
            EXPECT_FALSE(result) << "allocation " << k;
        }
        release(result);
        EXPECT_EQ(blocks, MemFail_Live()) << "allocation " << k;
        if (!hit) {
            EXPECT_GT(k, 1) << "no allocation was seen";
            return;
        }
    }
    ADD_FAILURE() << "never ran through";
}
