// General tools of the library components: tracked allocators and the memory
// stop, the unsorted table, string routines that stay inside their length,
// German number words and list texts, version texts and the program probes.
#include "otools/olwa.h"

#include "forms/message.h"
#include "platform/plat_test.h"
#include "platform/zudizarada.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Allocation count, extra bytes, message output and the tools' remembered values are global. They
// are reset on both sides of a test so that counts start at 0 and nothing reaches the next test.
class Olwa : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat_test_reset();
        plat_echo(false);
        Reset_Tracked_Memory();
        Reset_Olwa_State();
        Reset_Message_Output();
    }
    void TearDown() override
    {
        Reset_Olwa_State();
        Reset_Message_Output();
        Reset_Tracked_Memory();
        plat_test_reset();
    }
};

// A fresh folder for the package's program directory.
struct TempDir {
    std::filesystem::path dir;
    TempDir()
    {
        // mkdtemp writes the final name over the X's, so the template has to be a writable array
        // and not a pointer to a literal.
        char tmpl[] = "/tmp/olwa_test_XXXXXX";
        dir = mkdtemp(tmpl);
    }
    ~TempDir()
    {
        // The overload with an error code does not throw on file system errors, which matters
        // because an exception leaving a destructor ends the program.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    void write(const std::string& rel, const std::string& bytes) const
    {
        // The relative name may contain a folder, as in NOXA/VERSION, and an output stream does
        // not create one.
        std::filesystem::create_directories((dir / rel).parent_path());
        // The temporary stream is closed at the end of the statement, so the bytes are in the file
        // before the code under test opens it.
        std::ofstream(dir / rel, std::ios::binary) << bytes;
    }
};

TEST_F(Olwa, TrackedBlocksCountOnceAndCarryTheExtraBytes)
{
    // A negative number of extra bytes is held at 0, and the value in force is returned.
    EXPECT_EQ(Set_Mem_Extra(-5), 0);
    EXPECT_EQ(Realloc_Mem(nullptr, 0, 0), nullptr);  // nothing to hold: nothing counted
    EXPECT_EQ(Get_Mem_Count(), 0);

    // From here each block gets 16 bytes more than asked for, and the zeroing covers them too: 100
    // requested gives 116 zero bytes.
    EXPECT_EQ(Set_Mem_Extra(16), 16);
    auto* p = static_cast<unsigned char*>(Alloc_Mem_Zero(100));
    ASSERT_NE(p, nullptr);
    for (int i = 0; i < 116; ++i) ASSERT_EQ(p[i], 0) << i;  // ASan catches a shorter block
    EXPECT_EQ(Get_Mem_Count(), 1);
    p = static_cast<unsigned char*>(Realloc_Mem(p, 200, 0));
    EXPECT_EQ(Get_Mem_Count(), 1);
    // Free_Mem sets the pointer it is given to null. That is the copy v; p keeps the old address
    // and must not be used afterwards.
    void* v = p;
    Free_Mem(&v);
    EXPECT_EQ(v, nullptr);
    EXPECT_EQ(Get_Mem_Count(), 0);

    char* s = Strdup_Mem("Wand");
    EXPECT_STREQ(s, "Wand");
    EXPECT_EQ(Get_Mem_Count(), 1);
    v = s;
    Free_Mem(&v);
    EXPECT_EQ(Strdup_Mem(nullptr), nullptr);
    EXPECT_EQ(Get_Mem_Count(), 0);
    int x = 1;
    EXPECT_EQ(Check_Mem(&x), &x);
}

TEST_F(Olwa, MatrixRowsFollowTheAddressesAndSurviveGrowth)
{
    // Row addresses and values share one block, so a single Free_Mem releases the matrix. For 3 x
    // 4 the block starts with three addresses, and row i begins at value 4 * i.
    double** m = Alloc_Double_Matrix(nullptr, 3, 4);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m[0], reinterpret_cast<double*>(m + 3));  // values right behind the row addresses
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(m[i], m[0] + 4 * i);
        for (int j = 0; j < 4; ++j) m[i][j] = 10 * i + j;
    }
    m = Alloc_Double_Matrix(m, 5, 4);  // more rows: the old rows keep their values
    // Two more rows mean two more addresses in front, so the values start further back and every
    // row address is set anew. Row 4 begins at value 4 * 4 = 16.
    EXPECT_EQ(m[0], reinterpret_cast<double*>(m + 5));
    EXPECT_EQ(m[4], m[0] + 16);
    EXPECT_EQ(Get_Mem_Count(), 1);
    // A refused size returns null without freeing. Assigning the result to m would lose the block,
    // so the test only compares it.
    EXPECT_EQ(Alloc_Double_Matrix(m, 0, 4), nullptr);  // the old block stays as it is
    EXPECT_EQ(Get_Mem_Count(), 1);
    void* v = m;
    Free_Mem(&v);

    double* a = nullptr;
    const double values[] = {1.5, -2.0, 3.25};
    // With a null target the copy allocates the block itself; the caller owns it and it counts as
    // one.
    Copy_Double_Array_Mem(3, &a, values);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(std::vector<double>(a, a + 3), std::vector<double>(values, values + 3));
    EXPECT_EQ(Get_Mem_Count(), 1);
    Copy_Double_Array_Mem(0, &a, values);  // no bytes left: the block goes back
    EXPECT_EQ(a, nullptr);
    EXPECT_EQ(Get_Mem_Count(), 0);
}

TEST_F(Olwa, ExhaustedMemoryEndsWithExitCodeThree)
{
    // In this style the child process runs the test binary again from its start instead of going
    // on from a fork, which is the more reliable way when threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The expected text is looked for on the child's standard error. The fixture switched the echo
    // off, so it is switched on inside the statement, where it affects only the child.
    EXPECT_EXIT({ plat_echo(true); Check_Mem(nullptr); }, ::testing::ExitedWithCode(3),
                "Speicher nicht aussreichend!");
    // 100000 x 100000 doubles do not fit 32 bits: a failure, never a smaller block.
    EXPECT_EXIT({ plat_echo(true); Alloc_Double_Matrix(nullptr, 100000, 100000); },
                ::testing::ExitedWithCode(3), "Speicher nicht aussreichend!");
}

TEST_F(Olwa, UnsortedTableInterpolatesExtrapolatesAndJumps)
{
    // The points are given out of order and must be sorted by x first. Outside the range the
    // nearest segment is extended: 0 lies on the line through (1, 10) and (2, 20) and gives 0, and
    // 4 gives 40.
    const double xs[] = {3, 1, 2}, ys[] = {30, 10, 20};
    struct Case { double x, y; } cases[] = {{1.5, 15}, {0, 0}, {1, 10}, {4, 40}, {2.5, 25}};
    for (auto c : cases) EXPECT_DOUBLE_EQ(Interpolate_Unsorted_Table(3, xs, ys, c.x), c.y) << c.x;

    // Both points share x = 1 with different y, so there is no slope. The result is a huge value,
    // positive at x = 1 and negative at x = -1.
    const double jx[] = {1, 1}, jy[] = {5, 7};
    EXPECT_EQ(Interpolate_Unsorted_Table(2, jx, jy, 1), 1e100);
    EXPECT_EQ(Interpolate_Unsorted_Table(2, jx, jy, -1), -1e100);
    // With equal y there is no jump, and the common value holds for every x.
    const double same[] = {5, 5};
    EXPECT_EQ(Interpolate_Unsorted_Table(2, jx, same, 3), 5);

    // Equal x keep their input order: (1, 7) before (1, 5) leaves (1, 5)-(2, 9)
    // for x = 1.5 (7), the other order leaves (1, 7)-(2, 9) (8).
    const double ox[] = {2, 1, 0, 1}, oy[] = {9, 7, 0, 5}, oy2[] = {9, 5, 0, 7};
    EXPECT_DOUBLE_EQ(Interpolate_Unsorted_Table(4, ox, oy, 1.5), 7);
    EXPECT_DOUBLE_EQ(Interpolate_Unsorted_Table(4, ox, oy2, 1.5), 8);
    EXPECT_DOUBLE_EQ(Interpolate_Unsorted_Table(4, ox, oy, 0.5), 3.5);  // (0, 0)-(1, 7)

    EXPECT_EQ(Interpolate_Unsorted_Table(0, xs, ys, 1), 0);
    // A single point gives its y for any x, while no points or a null array give 0.
    EXPECT_EQ(Interpolate_Unsorted_Table(1, xs, ys, 7), 30);
    EXPECT_EQ(Interpolate_Unsorted_Table(3, nullptr, ys, 1), 0);
    EXPECT_EQ(Get_Mem_Count(), 0);  // the index array went back
}

TEST_F(Olwa, StringCopiesStayInsideTheirLength)
{
    char d[12];
    // The x's make every byte that a copy leaves alone visible.
    std::memset(d, 'x', sizeof d);
    // The length counts the terminator: 4 leaves room for "abc" and the zero byte, and 1 for the
    // zero byte alone.
    EXPECT_EQ(Copy_String_N(d, "abcdef", 4), d);
    EXPECT_STREQ(d, "abc");
    EXPECT_EQ(d[3], 0);
    EXPECT_EQ(d[4], 'x');  // nothing beyond the length
    std::memset(d, 'x', sizeof d);
    Copy_String_N(d, "abcdef", 1);
    EXPECT_STREQ(d, "");
    EXPECT_EQ(d[1], 'x');
    Copy_String_N(d, "ab", 6);
    EXPECT_EQ(std::string(d, 6), std::string("ab\0\0\0\0", 6));  // the rest zero-filled
    Copy_String_N(d, nullptr, 4);
    Copy_String_N(nullptr, "ab", 4);

    std::memset(d, 'x', sizeof d);
    // Here the length counts characters only, and the terminator follows them. The target needs
    // length + 1 bytes, 6 in this call, unlike in Copy_String_N.
    Copy_String_Padded(d, "ab", 5);
    EXPECT_EQ(std::string(d, 6), std::string("ab   \0", 6));
    EXPECT_EQ(d[6], 'x');
    Copy_String_Padded(d, "abcdefg", 3);
    EXPECT_STREQ(d, "abc");
    // A null source acts like an empty one and yields blanks only.
    Copy_String_Padded(d, nullptr, 2);
    EXPECT_STREQ(d, "  ");
    Copy_String_Padded(nullptr, "ab", 5);

    // Line feeds at the end are trimmed like blanks, even when mixed with them; a blank inside the
    // text stays.
    char t1[] = "ab  ", t2[] = "ab \n", t3[] = "a b";
    Trim_Trailing_Blanks(t1);
    Trim_Trailing_Blanks(t2);
    Trim_Trailing_Blanks(t3);
    EXPECT_STREQ(t1, "ab");
    EXPECT_STREQ(t2, "ab");
    EXPECT_STREQ(t3, "a b");
    Trim_Trailing_Blanks(nullptr);
}

TEST_F(Olwa, IntegerListTexts)
{
    struct Case {
        std::vector<int32_t> values;
        const char* text;
    } cases[] = {
        {{1, 2, 3, 4, 5, 7, 9}, "1 bis 5, 7 und 9"},
        {{1, 2, 3, 4, 5}, "1 bis 4 und 5"},  // the last value never joins a run
        {{3, 8}, "3 und 8"},
        {{1, 2, 3}, "1 bis 2 und 3"},
        {{1, 2}, "1 und 2"},
        {{4}, "4"},
        {{1, 2, 4, 5, 6, 9}, "1 bis 2, 4 bis 6 und 9"},
        {{-2, -1, 0, 5}, "-2 bis 0 und 5"},
        {{6, 5, 4}, "6, 5 und 4"},
    };
    // Runs form only from values rising by one, so 6, 5, 4 is listed singly. Since the last value
    // always follows "und", 1, 2, 3 becomes "1 bis 2 und 3".
    for (auto& c : cases)
        EXPECT_STREQ(Int_List_Text(static_cast<int32_t>(c.values.size()), c.values.data()), c.text);
    std::vector<int32_t> many(1000);
    // Steps of 2 prevent runs, and every number has 11 characters. With 998 commas and one "und"
    // the text is 13001 characters long, so a small fixed buffer would not hold it.
    for (int i = 0; i < 1000; ++i) many[i] = 2 * i - 2147483647;  // long numbers, no runs
    std::string t = Int_List_Text(1000, many.data());
    // 25 characters are two numbers with their commas and one blank; the 27 at the end are two
    // numbers joined by " und ".
    EXPECT_EQ(t.substr(0, 25), "-2147483647, -2147483645,");
    EXPECT_EQ(t.substr(t.size() - 27), "-2147481651 und -2147481649");
    EXPECT_STREQ(Int_List_Text(0, many.data()), "");
    EXPECT_STREQ(Int_List_Text(3, nullptr), "");
}

TEST_F(Olwa, GermanNumberWords)
{
    // The largest number with words is 4294967285; from 4294967286 on the answer is a fixed text.
    struct Case {
        uint32_t n;
        const char* words;
    } cases[] = {
        {0, "Null"},
        {1, "Eins"},
        {16, "Sechszehn"},
        {21, "Einundzwanzig"},
        {30, "Dreissig"},
        {45, "Fünfundvierzig"},
        {101, "Einhunderteins"},
        {110, "Einhundertzehn"},
        {1000, "Eintausend"},
        {1001, "Eintausendeins"},
        {12345, "Zwölftausenddreihundertfünfundvierzig"},
        {1000001, "Einemillioneins"},
        {2000000, "Zweimillionen"},
        {1000000000, "Einemilliarde"},
        {4294967285u, "Viermilliardenzweihundertvierundneunzigmillionenneunhundertsiebenundsechzigtausend"
                      "zweihundertfünfundachtzig"},
        {4294967286u, "Zahl zu gross"},
        {4294967295u, "Zahl zu gross"},
    };
    // The comparison is byte by byte, so the umlauts in the expected words must also be code page
    // 850 bytes. Saving this source in another encoding can break it.
    for (auto& c : cases) EXPECT_STREQ(Get_Zahlwort(c.n), c.words) << c.n;
    EXPECT_EQ(static_cast<unsigned char>(Get_Zahlwort(5)[1]), 0x81);  // ü in code page 850

    // The parts answer "-Fehler-" outside their range, here 0 and 20. Their second argument
    // chooses the ending of a one: 0 gives "ein" for use in front of another word, 1 gives "eins".
    EXPECT_STREQ(Zahlwort_Bis_19(0, 0), "-Fehler-");
    EXPECT_STREQ(Zahlwort_Bis_19(20, 0), "-Fehler-");
    EXPECT_STREQ(Zahlwort_Bis_19(1, 0), "ein");
    EXPECT_STREQ(Zahlwort_Bis_99(1, 1), "eins");
    // The argument is the tens digit, so 3 means thirty; 1 and 10 are refused.
    EXPECT_STREQ(Zahlwort_Zehner(1), "-Fehler-");
    EXPECT_STREQ(Zahlwort_Zehner(10), "-Fehler-");
    EXPECT_STREQ(Zahlwort_Zehner(3), "dreissig");
    EXPECT_STREQ(Zahlwort_Bis_999(301, 0), "dreihundertein");
    EXPECT_STREQ(Zahlwort_Tausend(21001), "einundzwanzigtausendeins");

    // Small counts become words, while 12 and negative values are given in digits.
    struct Count {
        int32_t n;
        const char* word;
    } counts[] = {{0, "keiner"}, {1, "einer"}, {5, "fünf"}, {9, "neun"}, {12, "12"}, {-1, "-1"}};
    for (auto& c : counts) EXPECT_STREQ(Get_Anzahlwort(c.n), c.word) << c.n;
}

TEST_F(Olwa, VersionTexts)
{
    // 2011 against 2010 decides although the first numbers say the opposite. The first numbers
    // count only when the second ones are equal, and the letter behind them comes last.
    EXPECT_EQ(Compare_Version_Strings("V 1.2011a", "V 2.2010a"), 1);  // second numbers first
    EXPECT_EQ(Compare_Version_Strings("V 2.2010a", "V 1.2011a"), -1);
    EXPECT_EQ(Compare_Version_Strings("V 2.2011a", "V 1.2011a"), 1);
    EXPECT_GT(Compare_Version_Strings("V 1.2011.b", "V 1.2011.a"), 0);
    EXPECT_EQ(Compare_Version_Strings("V 1.2011.a", "V 1.2011.a"), 0);

    int32_t a = -1, b = -1;
    // No terminator is set beforehand, so the parser has to write its own. Four bytes hold three
    // characters of the suffix, which cuts "abcd" to "abc".
    char s[4] = {'x', 'x', 'x', 'x'};
    Parse_Version_String("Programm V 3.2012.abcd", &a, &b, s);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 2012);
    EXPECT_EQ(std::string(s, 4), std::string("abc\0", 4));
    Parse_Version_String("V 7.2013a", &a, &b, s);  // no suffix after the second separator
    EXPECT_EQ(a, 7);
    EXPECT_EQ(b, 2013);
    EXPECT_STREQ(s, "???");
    // Text that cannot be parsed overwrites all three results, so the 7 and 2013 from the call
    // before do not survive.
    for (const char* bad : {"V2.2013", "ab", "", static_cast<const char*>(nullptr)}) {
        Parse_Version_String(bad, &a, &b, s);
        EXPECT_EQ(a, 0);
        EXPECT_EQ(b, 0);
        EXPECT_STREQ(s, "???");
    }
    // The results that are not wanted may be passed as null.
    Parse_Version_String("V 99999999999.5x", &a, nullptr, nullptr);
    EXPECT_EQ(a, 2147483647);  // held at the bound
}

TEST_F(Olwa, ProgramVersionAndCrossSectionProbe)
{
    TempDir exec;
    // The program directory is taken from the environment, so the test's folder stands in for the
    // installation.
    plat_setenv_kbz("EXEC", exec.dir.c_str());
    exec.write("NOXA/VERSION", "7W-NOXA V 1.2013a\nzweite Zeile\n");
    // The number returned is the second one of the version in the file's first line, 2013 from "V
    // 1.2013a".
    EXPECT_EQ(Get_Program_Version_Number("NOXA"), 2013);
    EXPECT_EQ(Get_Program_Version_Number("FEHLT"), 2013);  // no line: the value remembered

    EXPECT_EQ(Has_Cross_Section_Program(), 0);
    // An empty file is enough, because only its presence is tested.
    exec.write("7W-BVOK/Q.exe", "");
    EXPECT_EQ(Has_Cross_Section_Program(), 0);  // probed once per run
    Reset_Olwa_State();
    EXPECT_EQ(Has_Cross_Section_Program(), 1);
    EXPECT_EQ(Get_Program_Version_Number("NOXA"), 2013);

    // The reset has to come before the last two checks; otherwise the remembered 1 and 2013 would
    // answer instead of the missing directory.
    Reset_Olwa_State();
    plat_unsetenv_kbz("EXEC");
    EXPECT_EQ(Has_Cross_Section_Program(), 0);
    EXPECT_EQ(Get_Program_Version_Number("NOXA"), 0);
}

}  // namespace
