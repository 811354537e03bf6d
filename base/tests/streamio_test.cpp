// Tests of the shared stream helpers: «name» readers and their limits,
// keyword-line search, line and number readers (also with CR LF line ends),
// fixed-width string copies and the program's stream-function table.
#include "base/streamio.h"

#include "platform/plat_test.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// A read stream over the given bytes (a copy is kept for the stream's life).
struct MemStream {
    std::string bytes;
    FILE* f;
    explicit MemStream(std::string b) : bytes(std::move(b)), f(fmemopen(bytes.data(), bytes.size(), "r")) {}
    ~MemStream() { if (f) std::fclose(f); }
    std::string rest()
    {
        std::string r;
        int c;
        while ((c = std::fgetc(f)) != EOF) r += static_cast<char>(c);
        return r;
    }
};

std::string repeat(char c, size_t n) { return std::string(n, c); }

}  // namespace

TEST(Quoted, ReadQuotedNamesAndLimits)
{
    char buf[100];
    {
        MemStream m(" \t\n «Eigengewicht» 12");
        EXPECT_EQ(File_Read_Quoted(m.f, buf), 12);
        EXPECT_STREQ(buf, "Eigengewicht");
        EXPECT_EQ(m.rest(), " 12");
    }
    {
        // 150 bytes: the first 99 are stored, the rest stays in the stream.
        std::string name = repeat('a', 99) + repeat('b', 51);
        MemStream m("\xAE" + name + "\xAF" + "X");
        EXPECT_EQ(File_Read_Quoted(m.f, buf), 99);
        EXPECT_EQ(std::string(buf), repeat('a', 99));
        EXPECT_EQ(m.rest(), repeat('b', 51) + "\xAF" "X");
    }
    {
        MemStream m("  7«x»");  // no opening byte: empty, digit consumed
        std::strcpy(buf, "old");
        EXPECT_EQ(File_Read_Quoted(m.f, buf), 0);
        EXPECT_STREQ(buf, "");
        EXPECT_EQ(m.rest(), "«x»");
    }
    {
        MemStream m("\r\n«Wind»");  // CR LF before the name is skipped too
        EXPECT_EQ(File_Read_Quoted(m.f, buf), 4);
        EXPECT_STREQ(buf, "Wind");
    }
}

TEST(Quoted, ReadDelimitedAndGuillemetString)
{
    char buf[300];
    {
        MemStream m(" [" + repeat('n', 250) + "]tail");
        EXPECT_EQ(File_Read_Delimited(m.f, buf, 200, '[', ']'), 199);
        EXPECT_EQ(std::string(buf), repeat('n', 199));
        EXPECT_EQ(m.rest(), "tail");
    }
    {
        MemStream m("x[a]");
        EXPECT_EQ(File_Read_Delimited(m.f, buf, 10, '[', ']'), 0);
        EXPECT_STREQ(buf, "");
        EXPECT_EQ(File_Read_Delimited(nullptr, buf, 10, '[', ']'), -1);
        EXPECT_EQ(File_Read_Delimited(m.f, buf, 0, '[', ']'), -1);
        EXPECT_EQ(File_Read_Delimited(m.f, nullptr, 10, '[', ']'), -1);
    }
    {
        MemStream m(std::string("«").append(repeat('g', 300)).append("»"));
        std::memset(buf, 'Z', sizeof buf);
        EXPECT_EQ(Read_Guillemet_String(m.f, buf), 255);
        EXPECT_EQ(std::strlen(buf), 255u);  // terminated even without closing byte
    }
    {
        MemStream m(" x«a»");
        EXPECT_EQ(Read_Guillemet_String(m.f, buf), -1);
        MemStream e("«unclosed");
        EXPECT_EQ(Read_Guillemet_String(e.f, buf), 8);
        EXPECT_STREQ(buf, "unclosed");
    }
}

// A name that fills the buffer exactly still ends at its closing byte, so the
// next name is read whole (a stray closing byte would read as an empty name).
TEST(Quoted, NameOfExactlyTheLimitConsumesItsClosingByte)
{
    struct Case {
        int (*read)(FILE*, char*);
        size_t limit;
    };
    const Case cases[] = {{File_Read_Quoted, 99}, {Read_Guillemet_String, 255}};
    for (const Case& c : cases) {
        char buf[300];
        std::string name = repeat('q', c.limit);
        MemStream m("\xAE" + name + "\xAF \xAE" "next\xAF");
        EXPECT_EQ(c.read(m.f, buf), static_cast<int>(c.limit));
        EXPECT_EQ(std::string(buf), name);
        EXPECT_EQ(c.read(m.f, buf), 4);
        EXPECT_STREQ(buf, "next");
    }
}

TEST(Quoted, WriteQuotedAndDelimited)
{
    char out[64] = {0};
    FILE* f = fmemopen(out, sizeof out, "w");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(File_Write_Quoted(f, "Schnee"), 0);
    EXPECT_EQ(File_Write_Quoted(f, nullptr), 0);
    EXPECT_EQ(File_Write_Delimited(f, "a", '(', ')'), 0);
    EXPECT_EQ(File_Write_Quoted(f, "«x»"), 0);  // inner guillemets as < >
    std::fclose(f);
    EXPECT_STREQ(out, "\xAE" "Schnee" "\xAF\xAE\xAF(a)\xAE<x>\xAF");
    EXPECT_EQ(File_Write_Quoted(nullptr, "x"), 1);
    EXPECT_EQ(File_Write_Delimited(nullptr, "x", '(', ')'), 1);
}

TEST(Lines, FindKeyLine)
{
    MemStream m("#EO\n#EOC\nnext\n");
    EXPECT_EQ(File_Find_Key_Line(m.f, "#EOC", 0), 1);
    EXPECT_EQ(m.rest(), "next\n");
    EXPECT_EQ(File_Find_Key_Line(m.f, "#EOC", 1), 1);  // rewound
    EXPECT_EQ(File_Find_Key_Line(m.f, "#EOC", 0), 0);
    EXPECT_EQ(File_Find_Key_Line(m.f, "", 1), 0);
    EXPECT_EQ(File_Find_Key_Line(nullptr, "#EOC", 1), 0);

    // Only the first 100 characters of a longer key are compared.
    std::string line = repeat('k', 100) + "END\nafter\n";
    MemStream l(line);
    EXPECT_EQ(File_Find_Key_Line(l.f, (repeat('k', 100) + "OTHER").c_str(), 0), 1);
    EXPECT_EQ(l.rest(), "after\n");
}

TEST(Lines, ReadAndSkipLines)
{
    MemStream m("\nabcdef\r\nxy\nlast");
    char buf[4];
    EXPECT_EQ(File_Read_Line(m.f, buf, 4), 1);  // empty line
    EXPECT_STREQ(buf, "");
    EXPECT_EQ(File_Read_Line(m.f, buf, 4), 4);  // cut to 3, rest skipped
    EXPECT_STREQ(buf, "abc");
    EXPECT_EQ(File_Skip_Line(m.f), '\n');        // skips "xy"
    char big[16];
    EXPECT_EQ(File_Read_Line(m.f, big, 16), 5);
    EXPECT_STREQ(big, "last");
    EXPECT_EQ(File_Read_Line(m.f, buf, 4), 1);   // end of stream
    EXPECT_EQ(File_Skip_Line(m.f), EOF);
    EXPECT_EQ(File_Read_Line(m.f, nullptr, 4), -1);
    EXPECT_EQ(File_Read_Line(m.f, buf, 0), -1);
    EXPECT_EQ(File_Read_Line(nullptr, buf, 4), 1);

    MemStream crlf("ab\r\n");
    EXPECT_EQ(File_Read_Line(crlf.f, big, 16), 3);  // trailing CR dropped
    EXPECT_STREQ(big, "ab");
}

TEST(NumberLines, IntAndDoubleLines)
{
    int v[4] = {9, 9, 9, 9};
    MemStream m("0x1a 3 x 5\n010 -7\r\n");
    EXPECT_EQ(Read_Int_Line(m.f, v, 4), 1);
    EXPECT_EQ(v[0], 26);
    EXPECT_EQ(v[1], 3);
    EXPECT_EQ(v[2], 0);
    EXPECT_EQ(v[3], 0);
    EXPECT_EQ(Read_Int_Line(m.f, v, 4), 1);
    EXPECT_EQ(v[0], 8);  // leading 0: octal
    EXPECT_EQ(v[1], -7);
    EXPECT_EQ(Read_Int_Line(m.f, v, 4), 0);
    EXPECT_EQ(v[0], 0);

    double d[3];
    MemStream dm("1.5 -2e3\n");
    EXPECT_EQ(Read_Double_Line(dm.f, d, 3), 1);
    EXPECT_EQ(d[0], 1.5);
    EXPECT_EQ(d[1], -2000.0);
    EXPECT_EQ(d[2], 0.0);
}

TEST(NumberLines, LongLinesAreReadInPieces)
{
    // 199 characters then "7": the piece boundary falls after "1"; the next
    // call reads the rest of the line.
    std::string longLine = repeat(' ', 197) + "1 7\n2\n";
    MemStream m(longLine);
    int v[2];
    EXPECT_EQ(Read_Int_Line(m.f, v, 2), 1);
    EXPECT_EQ(v[0], 1);
    EXPECT_EQ(v[1], 0);
    EXPECT_EQ(Read_Int_Line(m.f, v, 2), 1);
    EXPECT_EQ(v[0], 7);
    EXPECT_EQ(Read_Int_Line(m.f, v, 2), 1);
    EXPECT_EQ(v[0], 2);

    // A line of exactly 199 characters (also with CR LF) is one line, not a
    // line followed by an empty one.
    for (const char* eol : {"\n", "\r\n"}) {
        MemStream e(repeat(' ', 198) + "4" + eol + "5\n");
        EXPECT_EQ(Read_Int_Line(e.f, v, 1), 1);
        EXPECT_EQ(v[0], 4);
        EXPECT_EQ(Read_Int_Line(e.f, v, 1), 1);
        EXPECT_EQ(v[0], 5) << "eol " << (eol[0] == '\r' ? "CRLF" : "LF");
    }
}

TEST(NumberLines, ReadsAcrossLines)
{
    int v[5];
    MemStream m("1 2\n3");
    EXPECT_EQ(Read_Ints(m.f, v, 5), 3);
    const int want[5] = {1, 2, 3, 0, 0};
    for (int k = 0; k < 5; ++k) EXPECT_EQ(v[k], want[k]);
    EXPECT_EQ(Read_Ints(nullptr, v, 5), 0);

    double d[3];
    MemStream dm("0.25\r\n\r\n4 x");
    EXPECT_EQ(Read_Doubles(dm.f, d, 3), 2);
    EXPECT_EQ(d[0], 0.25);
    EXPECT_EQ(d[1], 4.0);
    EXPECT_EQ(d[2], 0.0);
}

TEST(Strings, TrimCopyAndPad)
{
    char buf[16];
    EXPECT_EQ(Str_Copy_Trim_Pad("  ab  ", buf, 8, 1 | 2 | 4), 7);
    EXPECT_STREQ(buf, "ab     ");
    EXPECT_EQ(Str_Copy_Trim_Pad("  abcdefghij", buf, 6, 1), 3);  // cut first, then trimmed
    EXPECT_STREQ(buf, "abc");
    EXPECT_EQ(Str_Copy_Trim_Pad(nullptr, buf, 4, 4), 3);
    EXPECT_STREQ(buf, "   ");
    EXPECT_EQ(Str_Copy_Trim_Pad("x", nullptr, 4, 0), 0);
    EXPECT_EQ(Str_Copy_Trim_Pad("x", buf, 0, 0), 0);

    char t[] = " \t Lastfall  ";
    EXPECT_EQ(Str_Trim(t, 2), 11);
    EXPECT_STREQ(t, " \t Lastfall");
    EXPECT_EQ(Str_Trim(t, 1), 8);
    EXPECT_STREQ(t, "Lastfall");
    EXPECT_EQ(Str_Trim(nullptr, 3), 0);
    char u[] = "\x81" "ber ";  // CP850 bytes above 0x7F are not white space
    EXPECT_EQ(Str_Trim(u, 3), 4);

    const char field[6] = {'A', 'B', 'C', 'D', 'E', 'F'};  // not terminated
    Str_Copy_N(field, buf, 16, 4);
    EXPECT_STREQ(buf, "ABCD");
    Str_Copy_N(field, buf, 3, 6);
    EXPECT_STREQ(buf, "AB");
    Str_Copy_N(nullptr, buf, 16, 4);
    EXPECT_STREQ(buf, "");

    char out[6] = {'x', 'x', 'x', 'x', 'x', '#'};
    Str_Copy_Pad_Blanks("ab", out, 5);
    EXPECT_EQ(std::string(out, 6), "ab   #");
    Str_Copy_Pad_Blanks("abcdefg", out, 5);
    EXPECT_EQ(std::string(out, 6), "abcde#");
}

TEST(StdioTable, ProgramTableHasEighteenEntriesAndIsRegistered)
{
    StdioFctTable* t = Get_Stdio_Table();
    EXPECT_EQ(t->count, 18);
    EXPECT_EQ(t->fprintf, &Stdio_Fprintf);
    EXPECT_EQ(t->fscanf, &Stdio_Fscanf);
    EXPECT_EQ(t->sscanf, &Stdio_Sscanf);
    EXPECT_EQ(t->sprintf, &Stdio_Sprintf);
    Register_Stdio_Table();
    EXPECT_EQ(KBZ_STDIO_FCT, t);

    char buf[32];
    EXPECT_EQ(KBZ_STDIO_FCT->sprintf(buf, "%d|%s|%.2f", 7, "ä", 1.005), 8);
    EXPECT_STREQ(buf, "7|\x84|1.00");  // "ä" is one CP850 byte; 1.005 is stored just below 1.005
    int a = 0;
    char word[8];
    EXPECT_EQ(KBZ_STDIO_FCT->sscanf("12 KNOT", "%d %7s", &a, word), 2);
    EXPECT_EQ(a, 12);
    EXPECT_STREQ(word, "KNOT");
    KBZSetStdioFctPtr(nullptr);
    EXPECT_NE(KBZ_STDIO_FCT, t);

    Init_Stdio_And_Wheel();
    EXPECT_EQ(KBZ_STDIO_FCT, t);
    EXPECT_EQ(plat_mouse_wheel(), 1);
    plat_test_reset();
}
