// Tests of the text blocks: the exact bytes of the "TXB" head and the 100-byte
// chunks, the round trip of texts with line feeds, the reader's tolerance for
// blank lines (also CR LF) and its limits on damaged blocks, and the small
// heap-string helpers.
#include "base/textblock.h"
#include "scratch_stream.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

using basetest::Scratch;

std::string read_and_free(FILE* f)
{
    char* t = Read_Text_Block(f);
    if (!t) return "<null>";
    std::string r = t;
    Free_String(t);
    return r;
}

}  // namespace

TEST(TextBlock, ChunksOfHundredBytes)
{
    std::string text(250, 'q');
    Scratch s;
    ASSERT_NE(s.f, nullptr);
    Write_Text_Block(s.f, text.c_str());
    std::string want = "TXB250\n\xAE" + std::string(100, 'q') + "\xAF\n\xAE" + std::string(100, 'q') + "\xAF\n\xAE" +
                       std::string(50, 'q') + "\xAF\n";
    EXPECT_EQ(s.all(), want);
    EXPECT_EQ(read_and_free(s.f), text);
}

TEST(TextBlock, LineFeedsRoundTripAsByteOne)
{
    Scratch s;
    Write_Text_Block(s.f, "A\nB");
    EXPECT_EQ(s.all(), std::string("TXB3\n\xAE" "A\x01" "B\xAF\n"));
    EXPECT_EQ(read_and_free(s.f), "A\nB");

    // A longer text with line feeds across chunk borders; a line feed counts
    // as one of the 100 bytes of its chunk.
    std::string text;
    for (int k = 0; k < 60; ++k) text += "Zeile " + std::to_string(k) + "\n";
    Scratch l;
    Write_Text_Block(l.f, text.c_str());
    std::string bytes = l.all();
    size_t chunks = 0;
    for (size_t p = 0; (p = bytes.find('\xAE', p)) != std::string::npos; ++p) ++chunks;
    EXPECT_EQ(chunks, (text.size() + 99) / 100);
    EXPECT_EQ(bytes.find('\n', 0), bytes.find('\n'));
    EXPECT_EQ(read_and_free(l.f), text);
}

TEST(TextBlock, ChunkBracketsInsideTheTextDoNotCutIt)
{
    Scratch s;
    Write_Text_Block(s.f, "a «b» c");
    EXPECT_EQ(s.all(), std::string("TXB7\n\xAE" "a <b> c\xAF\n"));
    EXPECT_EQ(read_and_free(s.f), "a <b> c");
}

TEST(TextBlock, EmptyNullAndPositioning)
{
    for (const char* t : {static_cast<const char*>(nullptr), ""}) {
        Scratch s;
        Write_Text_Block(s.f, t);
        EXPECT_EQ(s.all(), "TXB0\n");
        EXPECT_EQ(read_and_free(s.f), "<null>");
    }
    struct Case { const char* bytes; const char* want; };
    const Case cases[] = {
        {"\n \n  TXB2\n\xAEok\xAF\n", "ok"},          // after blank lines
        {"\r\n\r\nTXB2\r\n\xAEok\xAF\r\n", "ok"},     // written on Windows
        {"\tTXB2\n\xAEok\xAF\n", "<null>"},           // a tab is not skipped
        {"TXBx\n", "<null>"},
        {"TXB-3\n", "<null>"},
        {"TXB999999999\n", "<null>"},                 // beyond any block written
        {"TXB6\n\xAE" "abc\xAF\n", "abc"},            // chunks end early
        {"TXB4\n\xAE" "abcdefgh\xAF\n\xAEzz\xAF", "abcd"},  // damaged: cut at the length
    };
    for (const Case& c : cases) {
        Scratch s;
        s.put(c.bytes);
        EXPECT_EQ(read_and_free(s.f), c.want) << c.bytes;
    }
}

TEST(StringHelpers, DupSizeFree)
{
    EXPECT_EQ(String_Size(nullptr), 0);
    EXPECT_EQ(String_Size(""), 1);
    EXPECT_EQ(String_Size("abc"), 4);
    char* d = Dup_String_N("abcdef", 3);
    ASSERT_NE(d, nullptr);
    EXPECT_STREQ(d, "abc");
    EXPECT_EQ(Free_String(d), nullptr);
    d = Dup_String_N("ab", 5);
    EXPECT_STREQ(d, "ab");
    for (int k = 2; k <= 5; ++k) EXPECT_EQ(d[k], '\0');
    Free_String(d);
    d = Dup_String_N(nullptr, 4);
    EXPECT_STREQ(d, "\n");
    Free_String(d);
    EXPECT_EQ(Free_String(nullptr), nullptr);
}
