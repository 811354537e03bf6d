// The one list of the check types the program designs, against the
// registry of check types: every type with a design record of its own.
#include "design/designedtypes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>

namespace {

// The check types the program designs, as the registry of check types
// names them: the reinforced-concrete records 1, 2, 3, 31/41 to 35/45 and
// the shell-section stress records 11 and 211; any other type gets the
// default record and only combines.
TEST(DesignedTypes, TheTypesWithADesignRecordAreDesigned)
{
    const std::set<int32_t> rc = {1, 2, 3, 31, 32, 33, 34, 35, 41, 42, 43, 44, 45};
    const std::set<int32_t> steel = {11, 211};
    for (int32_t t = -5; t <= 1000; ++t) {
        SCOPED_TRACE(t);
        EXPECT_EQ(Is_Rc_Check_Type(t), rc.count(t) == 1);
        EXPECT_EQ(Is_Steel_Check_Type(t), steel.count(t) == 1);
        EXPECT_EQ(Is_Designed_Check_Type(t), rc.count(t) + steel.count(t) == 1);
    }
}

}  // namespace
