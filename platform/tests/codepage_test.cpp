// Narrow literals are compiled to code page 850: the bytes that the files and
// documents of the system carry must come out of the source as written.
#include <gtest/gtest.h>
#include <cstring>

TEST(CodePage, LiteralsCompileToCp850)
{
    struct { const char *text; unsigned char byte; } cases[] = {
        {"ä", 0x84}, {"ö", 0x94}, {"ü", 0x81}, {"Ä", 0x8E}, {"Ö", 0x99},
        {"Ü", 0x9A}, {"ß", 0xE1}, {"«", 0xAE}, {"»", 0xAF}, {"╬", 0xCE},
    };
    for (auto &c : cases) {
        ASSERT_EQ(std::strlen(c.text), 1u) << c.text;
        EXPECT_EQ((unsigned char)c.text[0], c.byte);
    }
    EXPECT_STREQ("Ausf\x81hrung", "Ausführung");
}
