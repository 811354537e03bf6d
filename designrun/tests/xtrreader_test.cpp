// Readers of the load-case extracts: header and code checks, batch windows
// with the stride and zero padding, the getters and their read-error message,
// empty and corrupt files.
#include "analysis/tests/frame_testutil.h"
#include "base/projfile.h"
#include "design/nwerror.h"
#include "designrun/xtrreader.h"
#include "platform/plat_test.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

using frametest::read_file;
using frametest::write_file;

namespace {

// Little-endian bytes of an extract.
struct Bytes {
    // Grows front to back, and its size is the file offset of the next word, which extract() uses
    // to fill up to block 0.
    std::string b;
    void i32(int32_t v)
    {
        // The cast to uint32_t keeps the shift defined for negative words: -1 becomes four bytes
        // ff, 5 becomes 05 00 00 00.
        for (int k = 0; k < 4; ++k)
            b.push_back(char(uint32_t(v) >> (8 * k)));
    }
    void f64(double v)
    {
        // The double's bit pattern is copied, not converted, so a value read back can be compared
        // with EXPECT_EQ and no tolerance.
        uint64_t u;
        std::memcpy(&u, &v, 8);
        for (int k = 0; k < 8; ++k)
            b.push_back(char(u >> (8 * k)));
    }
};

// Value of block i, item p, value v in the generated files: distinct and exact.
double value_of(int i, int p, int v) { return 1000.0 * i + 10.0 * p + v + 0.25; }

// An extract with the header words h (H0..H5), the codes, and H0 blocks of H4
// values (value_of at item p = j / H3, value v = j % H3; padding -1).
std::string extract(const std::vector<int32_t> &h, const std::vector<int32_t> &codes)
{
    // The layout the readers expect: six header words (24 bytes), one code of 4 bytes per block,
    // then the blocks from byte H5 on. H0 is the number of blocks, H2 the items of a block, H3 the
    // values of an item, H4 the doubles a block occupies.
    Bytes x;
    for (int32_t w : h)
        x.i32(w);
    for (int32_t c : codes)
        x.i32(c);
    // H5 may leave a gap behind the codes: three codes end at 24 + 12 = 36, so H5 = 40 gets one
    // zero word. An H5 inside the table adds nothing, and the blocks then follow the table
    // although the header says otherwise, which the cases with bad headers use.
    while (int32_t(x.b.size()) < h[5])
        x.i32(0);
    // H4 beyond H2 H3 gives trailing values of -1, so a reader that takes padding for an item
    // shows a wrong number instead of a plausible one. The test on j comes first, hence H3 = 0
    // never divides.
    for (int32_t i = 0; i < h[0]; ++i)
        for (int32_t j = 0; j < h[4]; ++j)
            x.f64(j < h[2] * h[3] ? value_of(i, j / h[3], j % h[3]) : -1.0);
    return x.b;
}

// Each test writes its extracts into a scratch folder and opens them by the name without the
// prefix: "last.xtr" is the file XRlast.xtr, and messages land in XRnw.erf.
class XtrReader : public frametest::ScratchDir {
protected:
    // Value-initialised, because TearDown closes it even when a test never opened it, and a first
    // open must find no stale pointers.
    ExtractFileReader r{};
    void SetUp() override
    {
        ScratchDir::SetUp();
        plat_test_reset();
        plat_echo(false);
        // The error state and the readers behind the Xtr_Reader functions belong to the process,
        // not to the fixture; without a reset before and after, one test would carry over into the
        // next.
        Reset_Nachweis_Error();
        Set_Project_Prefix("XR");
    }
    void TearDown() override
    {
        // Closed before the base class tears down, so that no handle into the scratch folder
        // remains open.
        Close_Lastfall_Extrakt(&r);
        Reset_Extract_Readers();
        Reset_Nachweis_Error();
        ScratchDir::TearDown();
    }
};

// Codes carry the kind in the hundred thousands and the load case number below: 200005 is kind 2,
// number 5.
TEST_F(XtrReader, CodesSplitAndAWiderBatchPadsWithZeros)
{
    write_file("XRlast.xtr", extract({2, 7, 3, 8, 24, 32}, {100001, 200005}));
    ASSERT_EQ(Open_Lastfall_Extrakt("last.xtr", &r), 1);
    ASSERT_EQ(r.codes, 2);
    EXPECT_EQ(r.kinds[0], 1);
    EXPECT_EQ(r.numbers[0], 1);
    EXPECT_EQ(r.kinds[1], 2);
    EXPECT_EQ(r.numbers[1], 5);

    // Arguments are the least stride, the first item and the item count. The file has 8 values per
    // item, the caller wants 10, so a point takes 10 doubles, a load case 2 x 10 = 20 and both
    // load cases 40.
    ASSERT_EQ(Read_Lastfall_Batch(10, 1, 2, &r, nullptr), 1);
    EXPECT_EQ(r.point_stride, 10);
    EXPECT_EQ(r.loadcase_stride, 20);
    EXPECT_EQ(r.buffer_size, 40);
    const std::string file = read_file("XRlast.xtr");
    for (int i = 0; i < 2; ++i)
        for (int p = 0; p < 2; ++p) {
            const double *pt = r.values + i * 20 + p * 10;
            for (int v = 0; v < 8; ++v) {
                double want;
                // The expected value comes straight from the file's bytes, independent of the
                // reader: block i starts 24 doubles after the one before, and the window's point p
                // is item 1 + p. For i 1, p 0, v 0 that is byte 32 + 8 x 32 = 288.
                std::memcpy(&want, file.data() + 32 + 8 * (i * 24 + (1 + p) * 8 + v), 8);
                EXPECT_EQ(pt[v], want) << i << " " << p << " " << v;
                EXPECT_EQ(pt[v], value_of(i, 1 + p, v));
            }
            // The two values the file does not have must be zero, not the first values of the next
            // item.
            EXPECT_EQ(pt[8], 0.0);
            EXPECT_EQ(pt[9], 0.0);
        }
    ValueBlock b{};
    // The getter takes the number and its 1-based index, which must agree. Load case 5 is the
    // second, so its block starts one load case stride (20) into the buffer; b points into the
    // reader's buffer and holds no copy.
    ASSERT_EQ(Get_Lastfall_Block(5, 2, &r, 2, 10, &b), 1);
    EXPECT_EQ(b.values, r.values + 20);
    EXPECT_EQ(b.rows, 2);
    EXPECT_EQ(b.cols, 10);
    EXPECT_EQ(b.stride, 10);
    // The point counts from the start of the window, not of the file: point 1 of a window from
    // item 1 is item 2.
    ASSERT_EQ(Get_Lastfall_Punkt_Block(1, 1, 1, &r, 2, 10, &b), 1);
    EXPECT_EQ(b.values[3], value_of(0, 2, 3));
    EXPECT_EQ(b.rows, 1);
}

// Blocks larger than their items (H4 > H2 H3) are read block by block; the
// exact layout is read in one piece; both give the same values.
TEST_F(XtrReader, WindowsOfPaddedAndExactBlocks)
{
    write_file("XRpad.xtr", extract({3, 3, 4, 2, 11, 40}, {1, 2, 3}));
    write_file("XRexact.xtr", extract({3, 3, 4, 2, 8, 36}, {1, 2, 3}));
    ExtractFileReader e{};
    ASSERT_EQ(Open_Lastfall_Extrakt("pad.xtr", &r), 1);
    ASSERT_EQ(Open_Lastfall_Extrakt("exact.xtr", &e), 1);
    // The cases cover the whole block, a window up to its end, an inner start, a single last item,
    // and a stride wider than the item. Strides 1 and 0 lie below the 2 values of an item.
    struct Case {
        int a, first, count;
    } cases[] = {{2, 0, 4}, {2, 1, 3}, {1, 2, 2}, {0, 3, 1}, {5, 0, 4}};
    for (const Case &c : cases) {
        ASSERT_EQ(Read_Lastfall_Batch(c.a, c.first, c.count, &r, nullptr), 1);
        ASSERT_EQ(Read_Lastfall_Batch(c.a, c.first, c.count, &e, nullptr), 1);
        // A stride smaller than the item is raised to the item's width, so no value is dropped; a
        // larger one (5) is padded with zeros.
        const int s = c.a > 2 ? c.a : 2;
        ASSERT_EQ(r.point_stride, s);
        for (int i = 0; i < 3; ++i)
            for (int p = 0; p < c.count; ++p)
                for (int v = 0; v < s; ++v) {
                    const double want = v < 2 ? value_of(i, c.first + p, v) : 0.0;
                    EXPECT_EQ(r.values[i * c.count * s + p * s + v], want) << c.a << c.first << i << p << v;
                    EXPECT_EQ(e.values[i * c.count * s + p * s + v], want);
                }
    }
    Close_Lastfall_Extrakt(&e);
}

TEST_F(XtrReader, CallbackSeesEveryPointAndCanAbort)
{
    write_file("XRlast.xtr", extract({2, 2, 3, 2, 6, 32}, {1, 2}));
    ASSERT_EQ(Open_Lastfall_Extrakt("last.xtr", &r), 1);
    // Static, so that the lambda needs no capture and converts to a plain function pointer. It
    // outlives the test, hence the clear before use.
    static std::vector<std::string> seen;
    seen.clear();
    auto cb = [](int32_t i, int32_t p, double *v) -> int32_t {
        seen.push_back(std::to_string(i) + ":" + std::to_string(p) + "=" + std::to_string(int(v[1])));
        return 1;
    };
    ASSERT_EQ(Read_Lastfall_Batch(2, 1, 2, &r, cb), 1);
    // Calls come load case by load case, point by point, with the point counted within the window:
    // 0:0 is item 1, whose value 1 is 11.25, cut to 11.
    EXPECT_EQ(seen, (std::vector<std::string>{"0:0=11", "0:1=21", "1:0=1011", "1:1=1021"}));
    // Answers 0 at point 1 of the first load case. The batch then fails and drops its buffer, so a
    // half-processed window cannot be read by mistake.
    auto stop = [](int32_t, int32_t p, double *) -> int32_t { return p == 0; };
    EXPECT_EQ(Read_Lastfall_Batch(2, 0, 3, &r, stop), 0);
    EXPECT_EQ(r.values, nullptr);
    EXPECT_EQ(r.batch_points, 0);
}

// The options append codes that the file does not hold. They follow the same coding (100008 is
// kind 1, number 8) and take the indices after the file's own, here 2 and 3.
TEST_F(XtrReader, ExtraCodesAreZeroLoadCasesBehindTheFilesCodes)
{
    write_file("XRlkom.xtr", extract({1, 4, 2, 3, 6, 28}, {300004}));
    const int32_t extra[2] = {7, 100008};
    const ExtractReaderOptions o = {"rb", 2, extra};
    ASSERT_EQ(Open_Lastfall_Extrakt_Options("lkom.xtr", &r, &o), 1);
    ASSERT_EQ(r.codes, 3);
    EXPECT_EQ(r.numbers[2], 8);
    EXPECT_EQ(r.kinds[2], 1);
    ASSERT_EQ(Read_Lastfall_Batch(3, 0, 2, &r, nullptr), 1);
    ValueBlock b{};
    ASSERT_EQ(Get_Lastfall_Block(4, 1, &r, 2, 3, &b), 1);
    // With stride 3, element 4 is point 1, value 1; the file's load case keeps its values beside
    // the added ones.
    EXPECT_EQ(b.values[4], value_of(0, 1, 1));
    ASSERT_EQ(Get_Lastfall_Block(7, 2, &r, 2, 3, &b), 1);
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(b.values[k], 0.0);
}

TEST_F(XtrReader, CountZeroAndEmptyBlocks)
{
    write_file("XRlast.xtr", extract({1, 1, 3, 2, 6, 28}, {1}));
    ASSERT_EQ(Open_Lastfall_Extrakt("last.xtr", &r), 1);
    // First item 3 of 3 with count 0 is the empty window at the end of the block and is allowed.
    ASSERT_EQ(Read_Lastfall_Batch(10, 3, 0, &r, nullptr), 1);
    // Filled with 9s and a pointer so that the checks prove the getter clears all four fields.
    ValueBlock b{r.values, 9, 9, 9};
    EXPECT_EQ(Get_Lastfall_Block(1, 1, &r, 0, 10, &b), 1);
    EXPECT_EQ(b.values, nullptr);
    EXPECT_EQ(b.rows, 0);
    EXPECT_EQ(b.cols, 0);
    EXPECT_EQ(b.stride, 0);
    b = ValueBlock{r.values, 9, 9, 9};
    // Number 99, index 0 and point 5 are all wrong, yet zero rows answer 1: the empty request is
    // settled before the checks that would end the process.
    EXPECT_EQ(Get_Lastfall_Punkt_Block(99, 0, 5, &r, 0, 10, &b), 1);
    EXPECT_EQ(b.rows, 0);
}

// An absent file is no error on opening or reading a batch. Only a request for rows ends the run,
// with exit code 3 and the message.
TEST_F(XtrReader, MissingFileIsAnEmptyExtract)
{
    ASSERT_EQ(Open_Lastfall_Extrakt("last.xtr", &r), 1);
    EXPECT_EQ(r.file, nullptr);
    EXPECT_EQ(r.codes, 0);
    EXPECT_EQ(Read_Lastfall_Batch(10, 0, 5, &r, nullptr), 1);
    EXPECT_EQ(r.values, nullptr);
    ValueBlock b{};
    EXPECT_EQ(Get_Lastfall_Block(1, 1, &r, 0, 10, &b), 1);
    // EXPECT_EXIT runs the call in a child process; the test goes on, and the files the child
    // wrote are read afterwards.
    EXPECT_EXIT(Get_Lastfall_Block(1, 1, &r, 5, 10, &b), ::testing::ExitedWithCode(3), "");
    EXPECT_EQ(read_file("XRnw.erf"), "\n#TX\nFehler beim Lesen der Lastfallergebnisse (LF 1) !!!\n");
    EXPECT_EQ(read_file("XRnw.rti"), "STAT 3\n");
}

// Each failing getter writes the message with the number it was asked for.
TEST_F(XtrReader, GettersFailWithTheMessage)
{
    write_file("XRlast.xtr", extract({2, 7, 3, 8, 24, 32}, {100001, 200005}));
    ASSERT_EQ(Open_Lastfall_Extrakt("last.xtr", &r), 1);
    ASSERT_EQ(Read_Lastfall_Batch(10, 0, 3, &r, nullptr), 1);
    // The point -1 marks a case for the block getter; any other value goes to the point getter.
    // The negative point is therefore -2, written as -1 - 1.
    struct Case {
        const char *what;
        int number, index, point, m;
        const char *text;
    } cases[] = {
        {"index 0", 1, 0, -1, 3, "(LF 1) "},
        {"beyond n", 5, 3, -1, 3, "(LF 5) "},
        {"other number", 4, 2, -1, 3, "(LF 4) "},
        {"number 0", 0, 1, -1, 3, ""},
        {"rows beyond the batch", 1, 1, -1, 4, "(LF 1) "},
        {"point beyond the batch", 1, 1, 3, 3, "(LF 1) "},
        {"negative point", 5, 2, -1 - 1, 3, "(LF 5) "},
    };
    for (const Case &c : cases) {
        // Neighbouring cases expect the same text, so a file left from the case before would let a
        // getter that writes nothing pass.
        std::filesystem::remove("XRnw.erf");
        ValueBlock b{};
        if (c.point == -1)
            EXPECT_EXIT(Get_Lastfall_Block(c.number, c.index, &r, c.m, 10, &b), ::testing::ExitedWithCode(3), "")
                << c.what;
        else
            EXPECT_EXIT(Get_Lastfall_Punkt_Block(c.number, c.index, c.point, &r, c.m, 10, &b),
                        ::testing::ExitedWithCode(3), "")
                << c.what;
        EXPECT_EQ(read_file("XRnw.erf"),
                  std::string("\n#TX\nFehler beim Lesen der Lastfallergebnisse ") + c.text + "!!!\n")
            << c.what;
    }
    EXPECT_EXIT(Report_Lastfall_Lesefehler(0), ::testing::ExitedWithCode(3), "");
    EXPECT_EQ(read_file("XRnw.erf"), "\n#TX\nFehler beim Lesen der Lastfallergebnisse !!!\n");
}

// The kind is the code's hundred thousands: 300009 gives 3, and the bare code 5 gives 0. Number 9
// at index 2, which holds 5, ends the process like the other getters.
TEST_F(XtrReader, KindOfALoadCombination)
{
    write_file("XRlkom.xtr", extract({2, 9, 1, 10, 10, 32}, {300009, 5}));
    ASSERT_EQ(Open_Lastfall_Extrakt("lkom.xtr", &Lkom_Xtr_Reader()), 1);
    EXPECT_EQ(Get_Lastkombination_Art(9, 1), 3);
    EXPECT_EQ(Get_Lastkombination_Art(5, 2), 0);
    EXPECT_EXIT(Get_Lastkombination_Art(9, 2), ::testing::ExitedWithCode(3), "");
    EXPECT_EQ(read_file("XRnw.erf"), "\n#TX\nFehler beim Lesen der Lastfallergebnisse (LF 9) !!!\n");
}

// Bad headers and files shorter than their counts: the open answers 0 and
// leaves the reader empty; a window beyond the items fails the batch.
TEST_F(XtrReader, BadHeadersAndCorruptFilesFailTheOpen)
{
    // Byte strings with zeros carry their length, else they would end at the first zero. The 65536
    // codes would end exactly at H5, so only the file's length of 24 refuses them; "last block
    // cut" lacks one of 48 doubles; the last case sets H4 to 2^30, which passes H4 >= H2 H3 but
    // puts block 1 beyond 2^33 bytes.
    struct Case {
        const char *what;
        std::string bytes;
    } cases[] = {
        {"H4 < H2 H3", extract({1, 1, 3, 8, 23, 28}, {1})},
        {"negative H0", extract({0, 1, 3, 8, 24, 28}, {}).replace(0, 4, std::string("\xff\xff\xff\xff", 4))},
        {"negative H1", extract({1, -1, 3, 8, 24, 28}, {1})},
        {"negative H2", extract({0, 1, -3, 8, 24, 28}, {})},
        {"negative H3", extract({0, 1, 3, -8, 24, 28}, {})},
        {"short header", std::string("\x01\x00\x00\x00\x01\x00", 6)},
        {"codes beyond the file", extract({0, 1, 0, 0, 0, 24 + 4 * 65536}, {}).substr(0, 24).replace(0, 4, std::string("\x00\x00\x01\x00", 4))},
        {"last block cut", extract({2, 7, 3, 8, 24, 32}, {1, 2}).substr(0, 32 + 8 * 47)},
        {"block 0 inside the code table", extract({2, 7, 3, 8, 24, 28}, {1, 2})},
        {"offset beyond 32 bits", extract({2, 7, 3, 8, 24, 32}, {1, 2})
                                       .replace(16, 4, std::string("\x00\x00\x00\x40", 4))},
    };
    for (const Case &c : cases) {
        write_file("XRbad.xtr", c.bytes);
        EXPECT_EQ(Open_Lastfall_Extrakt("bad.xtr", &r), 0) << c.what;
        EXPECT_EQ(r.file, nullptr) << c.what;
        EXPECT_EQ(r.codes, 0) << c.what;
        EXPECT_EQ(r.numbers, nullptr) << c.what;
    }
    // A reader that held a good file is emptied by a failing open.
    write_file("XRlast.xtr", extract({1, 1, 3, 8, 24, 28}, {1}));
    ASSERT_EQ(Open_Lastfall_Extrakt("last.xtr", &r), 1);
    // Items 2 and 3 of a block with items 0 to 2, then a negative first item and a negative
    // stride. These refusals leave the file open: the valid window after them still reads.
    EXPECT_EQ(Read_Lastfall_Batch(10, 2, 2, &r, nullptr), 0);
    EXPECT_EQ(Read_Lastfall_Batch(10, -1, 1, &r, nullptr), 0);
    EXPECT_EQ(Read_Lastfall_Batch(-1, 0, 1, &r, nullptr), 0);
    ASSERT_EQ(Read_Lastfall_Batch(10, 2, 1, &r, nullptr), 1);
    EXPECT_EQ(Open_Lastfall_Extrakt("bad.xtr", &r), 0);
    EXPECT_EQ(r.values, nullptr);
    EXPECT_EQ(r.blocks, 0);
}

// A header that promises fewer blocks than the file holds (a count too
// small, block 0 moved into the table of the real ids) is refused like one
// that promises more: the file's length decides. The refusal names the file,
// the byte and what stands there in the design run's protocol.
TEST_F(XtrReader, HeaderThatDisagreesWithTheLengthIsNamed)
{
    // Three blocks of 3 x 8 values behind three ids: 36 + 3 x 192 = 612 bytes.
    const std::string three = extract({3, 3, 3, 8, 24, 36}, {1, 2, 3});
    ASSERT_EQ(three.size(), 612u);
    // Patches only H0 (bytes 0 to 3) and H5 (bytes 20 to 23) and leaves the length at 612, so
    // header and content disagree in just these two words.
    const auto header = [&three](int32_t h0, int32_t h5) {
        std::string b = three;
        for (int k = 0; k < 4; ++k) {
            b[size_t(k)] = char(uint32_t(h0) >> (8 * k));
            b[size_t(20 + k)] = char(uint32_t(h5) >> (8 * k));
        }
        return b;
    };
    // The end by the header is H5 + 192 H0: count 2 gives 36 + 384 = 420, leaving 192 bytes over;
    // count 4 with H5 40 gives 808, beyond 612. Count 1 with H5 28 is consistent in itself, as one
    // id ends at byte 28, and is refused by the length alone.
    struct Case {
        const char *what;
        std::string bytes;
        const char *message;
    } cases[] = {
        {"count 2 of 3", header(2, 36),
         "Byte 420: die Datei ist 192 Byte länger, als ihr Kopf zählt (Anzahl der Blöcke 2, Block 0 bei Byte 36)."},
        {"count 1, block 0 at the second id", header(1, 28),
         "Byte 220: die Datei ist 392 Byte länger, als ihr Kopf zählt (Anzahl der Blöcke 1, Block 0 bei Byte 28)."},
        {"count 0 before three blocks", header(0, 36),
         "Byte 36: die Datei ist 576 Byte länger, als ihr Kopf zählt (Anzahl der Blöcke 0, Block 0 bei Byte 36)."},
        {"block 0 inside the table", header(3, 32),
         "Byte 20: Block 0 bei Byte 32 liegt in der Kennungstabelle (Anzahl der Blöcke 3, Tabelle bis Byte 36)."},
        {"last block cut", three.substr(0, 600),
         "Byte 600: die Datei endet vor dem Ende des letzten Blocks (Anzahl der Blöcke 3, Ende bei Byte 612)."},
        {"count 4 of 3", header(4, 40),
         "Byte 612: die Datei endet vor dem Ende des letzten Blocks (Anzahl der Blöcke 4, Ende bei Byte 808)."},
        {"negative count", header(-1, 36), "Byte 0: Anzahl der Blöcke -1 ist negativ."},
        {"short header", three.substr(0, 10), "Byte 10: die Datei endet vor dem Ende ihres Kopfes (Byte 24)."},
    };
    for (const Case &c : cases) {
        // These opens run in the test's own process, so both the error state and the file are
        // cleared for each case to compare one message alone.
        Reset_Nachweis_Error();
        std::filesystem::remove("XRnw.erf");
        write_file("XRbad.xtr", c.bytes);
        EXPECT_EQ(Open_Lastfall_Extrakt("bad.xtr", &r), 0) << c.what;
        EXPECT_EQ(r.file, nullptr) << c.what;
        EXPECT_EQ(read_file("XRnw.erf"), std::string("\n#TX\nLesefehler: Datei XRbad.xtr, ") + c.message + "\n")
            << c.what;
    }
    // The sound file, and one whose last block ends after its items, open
    // without a message.
    Reset_Nachweis_Error();
    std::filesystem::remove("XRnw.erf");
    write_file("XRlast.xtr", three);
    EXPECT_EQ(Open_Lastfall_Extrakt("last.xtr", &r), 1);
    EXPECT_EQ(r.blocks, 3);
    // Blocks of 8 doubles with 6 in use: the file stops after the sixth of the last block, at byte
    // 144 instead of 160, and only padding is absent.
    write_file("XRpad.xtr", extract({2, 2, 3, 2, 8, 32}, {1, 2}).substr(0, 32 + 8 * (8 + 6)));
    EXPECT_EQ(Open_Lastfall_Extrakt("pad.xtr", &r), 1);
    EXPECT_EQ(r.blocks, 2);
    EXPECT_FALSE(std::filesystem::exists("XRnw.erf"));
}

// With no blocks the offset 4024 may point past the 24 bytes of the file. Unlike a missing file,
// this one stays open, and its items and values per item still size the batch.
TEST_F(XtrReader, HeaderOnlyExtractServesZeroLoadCases)
{
    write_file("XRklkm.xtr", extract({0, 0, 5, 6, 30, 4024}, {}).substr(0, 24));
    ASSERT_EQ(Open_Lastfall_Extrakt("klkm.xtr", &r), 1);
    EXPECT_NE(r.file, nullptr);
    EXPECT_EQ(r.codes, 0);
    ASSERT_EQ(Read_Lastfall_Batch(6, 0, 5, &r, nullptr), 1);
    // One load case of 5 points with 6 values, although there is no code.
    EXPECT_EQ(r.buffer_size, 30);
    Close_Lastfall_Extrakt(&r);
    EXPECT_EQ(r.file, nullptr);
    EXPECT_EQ(r.values, nullptr);
    EXPECT_EQ(r.items, 0);
}

} // namespace
