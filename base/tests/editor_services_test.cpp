// What the actions and checks editors rely on of the base tools, in one
// place: text blocks of remarks, «…» names, the keyword search of the block
// readers on files written on Windows, and the blank trimming and padding of
// the fixed-width names.
#include "base/projfile.h"
#include "base/streamio.h"
#include "base/textblock.h"
#include "base/textutil.h"
#include "scratch_stream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using basetest::Scratch;

TEST(EditorServices, TextBlocksOfRemarks)
{
    {
        Scratch s;
        Write_Text_Block(s.f, nullptr);
        EXPECT_EQ(s.all(), "TXB0\n");
    }
    {
        // 150 bytes: one chunk of 100 and one of 50, each on its own line.
        Scratch s;
        const std::string text = std::string(100, 'a') + std::string(50, 'b');
        Write_Text_Block(s.f, text.c_str());
        EXPECT_EQ(s.all(), "TXB150\n\xAE" + std::string(100, 'a') + "\xAF\n\xAE" + std::string(50, 'b') + "\xAF\n");
        char* back = Read_Text_Block(s.f);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(std::string(back), text);
        Free_String(back);
    }
    {
        Scratch s;
        Write_Text_Block(s.f, "Zeile 1\nZeile 2");
        EXPECT_EQ(s.all(), "TXB15\n\xAEZeile 1\x01Zeile 2\xAF\n");
        char* back = Read_Text_Block(s.f);
        ASSERT_NE(back, nullptr);
        EXPECT_STREQ(back, "Zeile 1\nZeile 2");
        Free_String(back);
    }
}

TEST(EditorServices, GuillemetAndQuotedNames)
{
    struct Case {
        const char* input;
        int result;
        const char* text;  // stored text
        const char* rest;  // what the stream still holds
    } cases[] = {
        {"  \xAE\xAF", 0, "", ""},
        {"\t\n \xAEName\xAF 5", 4, "Name", " 5"},
        {"x1", -1, nullptr, "1"},  // the character is consumed
    };
    for (const Case& c : cases) {
        Scratch s;
        s.put(c.input);
        char buf[256] = "unchanged";
        EXPECT_EQ(Read_Guillemet_String(s.f, buf), c.result) << c.input;
        if (c.text) {
            EXPECT_STREQ(buf, c.text) << c.input;
        }
        EXPECT_EQ(s.rest(), c.rest) << c.input;
    }
    {
        // File_Read_Quoted keeps at most 99 characters; no 0xAE: 0, empty.
        Scratch s;
        s.put(" \xAE" + std::string(120, 'n') + "\xAF");
        char buf[100];
        EXPECT_EQ(File_Read_Quoted(s.f, buf), 99);
        EXPECT_EQ(std::strlen(buf), 99u);
        Scratch t;
        t.put("7");
        std::strcpy(buf, "old");
        EXPECT_EQ(File_Read_Quoted(t.f, buf), 0);
        EXPECT_STREQ(buf, "");
    }
    {
        Scratch s;
        s.put(" \t\n\n z");
        EXPECT_EQ(Skip_Blanks(s.f), 'z');
    }
}

TEST(EditorServices, KeywordLineOfWindowsFile)
{
    Scratch s;
    s.put("Kopf\r\nEINWIRK-2003 7\r\n 1 2\r\n");
    int v = -1;
    std::fseek(s.f, 0, SEEK_END);  // the search starts at the beginning
    EXPECT_EQ(Find_Key_in_File("EINWIRK-2003", s.f, &v), 1);
    EXPECT_EQ(v, 7);
    EXPECT_EQ(s.rest(), " 1 2\r\n");
    EXPECT_EQ(Find_Key_in_File("NACHWEISE-2003", s.f, &v), 0);
    EXPECT_EQ(Find_Key_in_File("EINWIRK-2003", s.f, nullptr), 1);
}

TEST(EditorServices, FixedWidthNames)
{
    EXPECT_STREQ(Trim_Blanks("   ständige Lasten       "), "ständige Lasten");
    EXPECT_STREQ(Pad_String("Eigengewicht", 24), "Eigengewicht            ");
    EXPECT_STREQ(Pad_String("abcdefghijklmnopqrstuvwxyz", 24), "abcdefghijklmnopqrstuvwx");
    EXPECT_EQ(std::strlen(Pad_String("x", 600)), 511u);
    EXPECT_EQ(Trimmed_Length("      "), 0);
    EXPECT_EQ(Trimmed_Length("ab  "), 2);
    char t[] = "  mitte  ";
    EXPECT_EQ(Str_Trim(t, STR_TRIM_TRAILING), 7);
    EXPECT_STREQ(t, "  mitte");
    EXPECT_EQ(Str_Trim(t, STR_TRIM_LEADING), 5);
    EXPECT_STREQ(t, "mitte");
}

TEST(EditorServices, ProjectPathOfHandOverFile)
{
    Set_Project_Prefix("/tmp/job/TANK");
    char buf[261];
    ASSERT_NE(Make_Project_Path(buf, "TMBL.TMP", sizeof buf), nullptr);
    EXPECT_STREQ(buf, "/tmp/job/TANKTMBL.TMP");
    char small[10];
    EXPECT_EQ(Make_Project_Path(small, "TMBL.TMP", sizeof small), nullptr);
    EXPECT_EQ(std::strlen(small), 9u);
    Set_Project_Prefix(nullptr);
}
