// Fields read as a whole: a field longer than the text is consumed whole and
// shown cut, ending in "...", a NUL byte as '?'; neither is ever a number,
// not even the part that was kept.  The next field follows unharmed.
#include "base/wholefield.h"

#include "scratch_stream.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(WholeField, CutAndDamagedFieldsAreShownAndRefused)
{
    struct Case {
        std::string field;
        int size;
        const char* shown;
        int as_int, as_real;
    };
    const Case cases[] = {
        {"12345", 8, "12345", WHOLE_FIELD_OK, WHOLE_FIELD_OK},
        {"1234567", 8, "1234567", WHOLE_FIELD_OK, WHOLE_FIELD_OK},
        // One byte more than the text holds: the kept 7 end in "...".
        {"12345678", 8, "1234...", WHOLE_FIELD_NOT_WHOLE, WHOLE_FIELD_NOT_NUMBER},
        {"1.5e+300000", 8, "1.5e...", WHOLE_FIELD_NOT_WHOLE, WHOLE_FIELD_NOT_NUMBER},
        {"123", 3, "..", WHOLE_FIELD_NOT_WHOLE, WHOLE_FIELD_NOT_NUMBER},
        {std::string("12\0" "5", 4), 8, "12?5", WHOLE_FIELD_NOT_WHOLE, WHOLE_FIELD_NOT_NUMBER},
        {std::string("\0", 1), 8, "?", WHOLE_FIELD_NOT_WHOLE, WHOLE_FIELD_NOT_NUMBER},
        // Decimal only: strtod alone would read 16 and 1.0.
        {"0x10", 8, "0x10", WHOLE_FIELD_NOT_WHOLE, WHOLE_FIELD_NOT_NUMBER},
        {"0X1p0", 8, "0X1p0", WHOLE_FIELD_NOT_WHOLE, WHOLE_FIELD_NOT_NUMBER},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.field);
        basetest::Scratch s;
        s.put("  " + k.field + "\n 7");
        char text[64];
        long start = -1;
        ASSERT_TRUE(Read_Whole_Field(s.f, text, k.size, &start));
        EXPECT_STREQ(text, k.shown);
        EXPECT_EQ(start, 2);
        EXPECT_EQ(Parse_Whole_Int(text, nullptr), k.as_int);
        EXPECT_EQ(Parse_Whole_Real(text, nullptr), k.as_real);
        int32_t next = 0;
        EXPECT_EQ(Read_Whole_Int(s.f, &next, text, k.size, &start), WHOLE_FIELD_OK);
        EXPECT_EQ(next, 7);
        EXPECT_EQ(Whole_Field_Line(s.f, start), 2);
    }
}

}  // namespace
