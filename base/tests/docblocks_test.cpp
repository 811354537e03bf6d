// Graphic heads, picture commands with embedded bytes, picture-information
// blocks and the converter run (a small test tool in place of the package's).
#include "base/docblocks.h"

#include "base/tests/scratch_stream.h"
#include "platform/plat_test.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <cstring>
#include <string>

namespace fs = std::filesystem;

namespace {

// Compares the written bytes of graphic heads, picture commands and picture-information blocks
// with literal text, then runs the converter call against a shell script. Each test starts with a
// fresh scratch stream, a reset platform layer and its own directory under /tmp, whose "temp"
// subdirectory is announced as TEMP. Files a test makes for itself lie beside "temp", so
// temp_files() counts just what the converter call leaves there. Helpers for writing return 0 or 1
// on success depending on the function, so the expected values differ between tests.
class DocBlocks : public ::testing::Test {
protected:
    basetest::Scratch doc;
    fs::path dir;
    void SetUp() override
    {
        plat_test_reset();
        plat_echo(false);
        // mkdtemp overwrites the X's in place, so the template has to be a writable array and not
        // a pointer to a literal.
        char tmpl[] = "/tmp/docblocks_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        fs::create_directories(dir / "temp");
        plat_setenv_kbz("TEMP", (dir / "temp").c_str());
    }
    void TearDown() override
    {
        fs::remove_all(dir);
        plat_test_reset();
    }
    int temp_files() { return (int)std::distance(fs::directory_iterator(dir / "temp"), fs::directory_iterator()); }
};

TEST_F(DocBlocks, NullHeaderAndSecondWindowWithModeThree)
{
    EXPECT_EQ(Write_Grafic_Header(doc.f, nullptr), 0);
    EXPECT_EQ(doc.all(), "\n\n#SHOWGRAFIC\n0 0 0\n0 0 0\n1\n0 10 0 5\n");

    basetest::Scratch d2;
    GraficHeader h = Default_Grafic_Header();
    h.flags = 0x10000;
    h.mode = 3;
    h.w2[0] = 1; h.w2[1] = 2; h.w2[2] = 3; h.w2[3] = 4.5;
    // A caption callback returns nonzero for success. Its two lines take the place of the first "0
    // 0 0" that the null header produced above.
    h.caption1 = [](FILE* f, void*) { return std::fputs("1 0 0\n Bild\n", f) >= 0 ? 1 : 0; };
    EXPECT_EQ(Write_Grafic_Header(d2.f, &h), 0);
    // The flags appear in decimal, 0x10000 as 65536, and the four w2 values stand on their own
    // line ahead of "0 10 0 5".
    EXPECT_EQ(d2.all(), "\n\n#SHOWGRAFIC\n1 0 0\n Bild\n0 0 0\n-999 65536 3\n1 2 3 4.5\n0 10 0 5\n50\n");

    // caption1 is still set and succeeds, so the -1 comes from caption2 alone: one failing
    // callback fails the whole head.
    h.caption2 = [](FILE*, void*) { return 0; };
    EXPECT_EQ(Write_Grafic_Header(d2.f, &h), -1);
    EXPECT_EQ(Write_Grafic_Header(nullptr, nullptr), -1);
    EXPECT_EQ(Write_Grafic_End(d2.f), 0);
}

TEST_F(DocBlocks, EmbeddedPictureIsWrittenAsHexLinesOf64Bytes)
{
    std::string bytes;
    // The product wraps to one byte, for example i = 37 gives 259 and is stored as 0x03. The 130
    // bytes make two full lines of 64 and a rest of two.
    for (int i = 0; i < 130; ++i) bytes += static_cast<char>(i * 7);
    std::ofstream((dir / "plan.bmp").string(), std::ios::binary) << bytes;
    PictureOptions o = Default_Picture_Options();
    o.flags = 0x1000;
    ASSERT_EQ(Write_Picture_Ref(doc.f, 12, 8.5, (dir / "plan.bmp").c_str(), &o), 0);

    // With 0x1000 (4096 in the output) the name shrinks to its extension, and the bytes follow in
    // braces.
    std::string expect = "75 4096 12 8.5 \xAE.bmp\xAF\n{";
    static const char hex[] = "0123456789abcdef";
    for (int i = 0; i < 130; ++i) {
        unsigned char c = static_cast<unsigned char>(bytes[i]);
        expect += hex[c >> 4];
        expect += hex[c & 15];
        // Line feeds come after bytes 63 and 127 only; the last two bytes are followed directly by
        // the closing brace.
        if (i % 64 == 63) expect += '\n';
    }
    expect += "}\n";
    EXPECT_EQ(doc.all(), expect);

    EXPECT_EQ(Write_Picture_Ref(doc.f, 1, 1, (dir / "missing.bmp").c_str(), &o), -1);
    EXPECT_EQ(Write_Picture_Ref(doc.f, 1, 1, nullptr, &o), -1);
}

TEST_F(DocBlocks, PictureCommandOperandsFollowTheFlags)
{
    PictureOptions o = Default_Picture_Options();
    // 0x31 (49) brings the operands 300 1 1, 0x2 brings 10 10, and null options give flags 0 with
    // no operands.
    o.flags = 0x31;
    Write_Picture_Ref(doc.f, 5, 4, "C:\\BILD\\a.bmp", &o);
    Write_Picture_Ref(doc.f, 5, 4, "b", nullptr);
    o.flags = 0x2;
    Write_Picture_Ref(doc.f, 5, 4, "c", &o);
    // The literals are split after \xAE because a hex escape takes in every hex digit that
    // follows; "\xAEC" would be read as one escape.
    EXPECT_EQ(doc.all(), "75 49 5 4 300 1 1 \xAE" "C:\\BILD\\a.bmp\xAF\n"
                         "75 0 5 4 \xAE" "b\xAF\n"
                         "75 2 5 4 10 10 \xAE" "c\xAF\n");
}

TEST_F(DocBlocks, PictureInfoRoundTripAndBadBlocks)
{
    PictureInfo p = Default_Picture_Info();
    std::strcpy(p.name, "plan.bmp");
    // The sizes agree with the pixels: 640 / 96 * 2.54 = 16.9333 and 480 / 96 * 2.54 = 12.7. Four
    // decimals are written, so 16.93333 reads back as 16.9333.
    p.width = 640; p.height = 480; p.resolution = 96; p.size_x = 16.93333; p.size_y = 12.7;
    ASSERT_EQ(Write_Picture_Info(doc.f, &p), 1);
    EXPECT_EQ(doc.all(), "DAD_GRAPHIC_Picture_Info\n\xAEplan.bmp\xAF\n640 480\n96\n16.9333 12.7000\n");
    PictureInfo q;
    ASSERT_EQ(Read_Picture_Info(doc.f, &q), 1);
    EXPECT_STREQ(q.name, "plan.bmp");
    EXPECT_EQ(q.height, 480);
    EXPECT_DOUBLE_EQ(q.size_x, 16.9333);

    struct Case { const char* text; const char* name; int resolution; };  // read fields stay
    for (Case c : {Case{"DAD_GRAPHIC_Picture_Inf \xAEx\xAF 1 2 3 4 5", "???", 300},
                   Case{"DAD_GRAPHIC_Picture_Info \xAE\xAF 1 2 3 4 5", "???", 300},
                   Case{"DAD_GRAPHIC_Picture_Info \xAE" "abcdefghijklmnopqrstuvwxyz\xAF 1 2 3 4", "abcdefghijklmnopqrs", 3}}) {
        basetest::Scratch s;
        s.put(c.text);
        EXPECT_EQ(Read_Picture_Info(s.f, &q), 0) << c.text;
        EXPECT_STREQ(q.name, c.name);
        EXPECT_EQ(q.resolution, c.resolution);
    }
}

TEST_F(DocBlocks, ConverterRunWithoutExecAndWithATestTool)
{
    PictureInfo p;
    plat_unsetenv_kbz("EXEC");
    EXPECT_EQ(Get_Picture_Info("plan.bmp", &p), 0);
    EXPECT_STREQ(p.name, "???");
    EXPECT_EQ(temp_files(), 0);

    fs::create_directories(dir / "exec");
    std::string tool = (dir / "exec" / "imginfox.exe").string();
    // The script writes a block to its second argument with the first as the name; octal 256 and
    // 257 are the bytes 0xAE and 0xAF.
    std::ofstream(tool) << "#!/bin/sh\nprintf 'DAD_GRAPHIC_Picture_Info\\n\\256%s\\257\\n640 480\\n96\\n"
                           "16.9333 12.7000\\n' \"$1\" > \"$2\"\n";
    fs::permissions(tool, fs::perms::owner_all);
    plat_setenv_kbz("EXEC", (dir / "exec").c_str());
    ASSERT_EQ(Get_Picture_Info("plan.bmp", &p), 1);
    EXPECT_STREQ(p.name, "plan.bmp");
    EXPECT_EQ(p.width, 640);
    EXPECT_EQ(p.resolution, 96);
    EXPECT_DOUBLE_EQ(p.size_y, 12.7);
    EXPECT_EQ(temp_files(), 0);
    EXPECT_EQ(plat_journal_find("SPAWN", "imginfox.exe\" \"plan.bmp\""), 1);

    // Rewriting the existing file keeps its execute permission. The tool now runs but delivers no
    // valid block, and the temporary file must still be gone afterwards.
    std::ofstream(tool) << "#!/bin/sh\necho nonsense > \"$2\"\n";
    EXPECT_EQ(Get_Picture_Info("plan.bmp", &p), 0);
    EXPECT_EQ(temp_files(), 0);
}

}  // namespace
