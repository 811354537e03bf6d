// Tests of the numbered error file of the section design.
#include "rcdesign/errfile.h"

#include <filesystem>

#include "rctest.h"

namespace {

class ErrorFile : public RcTest {
protected:
    int files() const
    {
        int n = 0;
        for (const auto& e : std::filesystem::directory_iterator(dir))
            if (e.is_regular_file()) ++n;
        return n;
    }
};

} // namespace

TEST_F(ErrorFile, NumberZeroCreatesItsFile)
{
    FILE* f = Open_Error_File(nullptr, 0);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(std::filesystem::exists(path("AB01_000.ERR")));
    // "w+": written and read back through the same stream.
    std::fputs(" Fehler\n", f);
    std::rewind(f);
    char line[32] = {};
    ASSERT_NE(std::fgets(line, sizeof line, f), nullptr);
    EXPECT_STREQ(line, " Fehler\n");
    std::fclose(f);
}

TEST_F(ErrorFile, SameNumberOpensOnce)
{
    FILE* f = Open_Error_File(nullptr, 5);
    ASSERT_NE(f, nullptr);
    std::fputs("abc", f);
    std::fflush(f);
    EXPECT_EQ(Open_Error_File(f, 5), f);
    EXPECT_EQ(read("AB01_005.ERR"), "abc");
    // A new number closes the given stream and creates its own file.
    FILE* g = Open_Error_File(f, 12);
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(std::filesystem::exists(path("AB01_012.ERR")));
    EXPECT_EQ(read("AB01_005.ERR"), "abc");
    // Back to 5: a new open truncates.
    FILE* h = Open_Error_File(g, 5);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(read("AB01_005.ERR"), "");
    std::fclose(h);
}

TEST_F(ErrorFile, MinusOneFirstReturnsTheGivenStream)
{
    FILE* given = std::tmpfile();
    ASSERT_NE(given, nullptr);
    EXPECT_EQ(Open_Error_File(given, -1), given);
    EXPECT_EQ(files(), 0);
    EXPECT_EQ(Open_Error_File(nullptr, -1), nullptr);
    std::fclose(given);
}

TEST_F(ErrorFile, UnopenableFileIsNullAndRemembered)
{
    ASSERT_NE(Set_Project_Prefix((dir / "no" / "such" / "AB01").c_str()), nullptr);
    EXPECT_EQ(Open_Error_File(nullptr, 3), nullptr);
    EXPECT_EQ(Open_Error_File(nullptr, 3), nullptr);
    EXPECT_EQ(files(), 0);
}
