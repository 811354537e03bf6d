// Tests of the formatted I/O kit: format-driven writes against bytes derived
// by hand from the edit-descriptor rules, list-directed and formatted reads,
// and the unit operations on files in a temporary folder.
#include "analysis/fortio.h"
#include "frame_testutil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Case {
    const char *fmt;
    std::initializer_list<fio::Item> items;
    std::string want;
};

void check_cases(const std::vector<Case> &cases)
{
    for (const Case &c : cases) {
        int ios = 99;
        std::string got = fio::format(c.fmt, c.items, &ios);
        EXPECT_EQ(ios, 0) << c.fmt;
        EXPECT_EQ(got, c.want) << "format " << c.fmt;
    }
}

} // namespace

TEST(FortioWrite, IntegerDescriptors)
{
    check_cases({
        {"('#NO',i5,4i10)", {5001}, "#NO 5001\n"},
        {"('#NO',i5,4i10)", {6660, 12, 10, 12}, "#NO 6660        12        10        12\n"},
        {"(i5)", {-1234}, "-1234\n"},
        {"(i5)", {123456}, "*****\n"},
        {"(i5)", {-12345}, "*****\n"},
        {"(i5)", {0}, "    0\n"},
        {"('FEHLER=',I5.5,'.')", {42}, "FEHLER=00042.\n"},
        {"(I6.3)", {-7}, "  -007\n"},
        {"(I3.0)", {0}, "   \n"},
        {"('#NO',3i7)", {-1503, 2, 7}, "#NO  -1503      2      7\n"},
        {"('#NO',i5,i10,1x,a)", {9901, -1, "7W-NOXA"}, "#NO 9901        -1 7W-NOXA\n"},
        {"(a,i3)", {"SAVE", 3}, "SAVE  3\n"},
        {"('#NO ',I5)", {-4}, "#NO    -4\n"},
        {"(SP,I4,SS,I3)", {5, 5}, "  +5  5\n"},
    });
}

TEST(FortioWrite, ExponentForms)
{
    check_cases({
        {"(e13.5)", {1.2345}, "  0.12345E+01\n"},
        {"(E13.5)", {0.0}, "  0.00000E+00\n"},
        {"(E13.5)", {-1.2345}, " -0.12345E+01\n"},
        {"(E13.5)", {1.0e-10}, "  0.10000E-09\n"},
        {"(E13.5)", {-9.999996}, " -0.10000E+02\n"},  // rounding carries into the exponent
        {"(E13.5)", {1.0e-100}, "  0.10000E-99\n"},
        {"(E13.5)", {1.0e-101}, "  0.10000-100\n"},   // three-digit exponent drops the letter
        {"(E13.5)", {1.23456e100}, "  0.12346+101\n"},
        {"(E11.5)", {-1.5}, "-.15000E+01\n"},           // no room for the leading zero
        {"(E10.5)", {-1.5}, "**********\n"},
        {"('#NO',2i5,e16.8)", {3659, 17, -1.5e-16}, "#NO 3659   17 -0.15000000E-15\n"},
        {"(E12.4E3)", {1.5}, " 0.1500E+001\n"},
        {"(D12.4)", {1.5}, "  0.1500D+01\n"},
        {"(ES12.4)", {1234.5}, "  1.2345E+03\n"},
        {"(ES12.4)", {0.0}, "  0.0000E+00\n"},
        {"(E13.5)", {1.5f}, "  0.15000E+01\n"},
        {"(E13.1)", {0.25}, "      0.2E+00\n"},     // exact tie: to the even digit
        {"(E13.1)", {0.45}, "      0.5E+00\n"},     // 0.45 is stored slightly above
    });
}

TEST(FortioWrite, FixedForms)
{
    check_cases({
        {"(F8.2)", {1234.567}, " 1234.57\n"},
        {"(F8.2)", {123456.0}, "********\n"},
        {"(F8.2)", {-12345.678}, "********\n"},
        {"(F8.2)", {0.5}, "    0.50\n"},
        {"(F8.2)", {-0.001}, "   -0.00\n"},
        {"(F4.2)", {0.5}, "0.50\n"},
        {"(F3.2)", {0.5}, ".50\n"},
        {"(F3.2)", {-0.5}, "***\n"},
        {"(F5.2)", {0.125}, " 0.12\n"},   // exact ties go to the even digit
        {"(F5.2)", {0.375}, " 0.38\n"},
        {"(F4.0)", {0.5}, "  0.\n"},
        {"(F4.0)", {3.5}, "  4.\n"},
        {"(F4.0)", {2.5}, "  2.\n"},
        {"(F4.0)", {0.4}, "  0.\n"},
        {"(F10.3)", {1.0005}, "     1.000\n"},  // 1.0005 is stored slightly below
        {"(F10.3)", {-2.0}, "    -2.000\n"},
        {"(F10.3)", {-0.0}, "     0.000\n"},     // a zero is written without sign
        {"(F8.2)", {std::numeric_limits<double>::infinity()}, "Infinity\n"},
        {"(E13.5)", {std::numeric_limits<double>::quiet_NaN()}, "          NaN\n"},
        {"(1X,I4,1X,4F12.3)", {12, 1.0, -2.5, 1000.0},
         "   12        1.000      -2.500    1000.000\n"},
    });
}

TEST(FortioWrite, GeneralForm)
{
    // Gw.d: F(w-4).(d-s) followed by four blanks when 0.1 <= |x| < 10^d after
    // rounding to d digits (s = digits before the point), else Ew.d.
    check_cases({
        {"(G12.5)", {1.2345}, "  1.2345    \n"},
        {"(G12.5)", {0.0}, "  0.0000    \n"},
        {"(G12.5)", {12345.6}, "  12346.    \n"},
        {"(G12.5)", {123456.0}, " 0.12346E+06\n"},
        {"(G12.5)", {99999.5}, " 0.10000E+06\n"},
        {"(G12.5)", {0.05}, " 0.50000E-01\n"},
        {"(G12.5)", {0.1}, " 0.10000    \n"},
        {"(G12.5)", {0.099999999}, " 0.10000    \n"},
        {"(G12.5)", {-1.5}, " -1.5000    \n"},
        {"(G12.5)", {9.99996}, "  10.000    \n"},
        {"(G12.5)", {-2.0e-7}, "-0.20000E-06\n"},
        {"(G10.2)", {1.5}, "   1.5    \n"},
        {"(G10.2)", {1234.5}, "  0.12E+04\n"},
        {"(G12.5)", {7}, "           7\n"},   // integer item: Iw
        {"(G5.1)", {1.5}, "*****\n"},          // no room for F1.0: the whole field
    });
}

TEST(FortioWrite, TextLiteralsAndRecords)
{
    check_cases({
        {"(1X,A48)", {"abc"}, " " + std::string(45, ' ') + "abc\n"},
        {"(A3)", {"abcdef"}, "abc\n"},
        {"(A)", {fio::text("Schale 1  ", 10)}, "Schale 1  \n"},
        {"(A,A)", {"#NO 9998 ", "ALLG"}, "#NO 9998 ALLG\n"},
        {"('it''s ',A)", {"x"}, "it's x\n"},
        {"(\"say \"\"hi\"\"\")", {}, "say \"hi\"\n"},
        {"(//'#CONTENTS'/' Grafiken'/)", {}, "\n\n#CONTENTS\n Grafiken\n\n"},
        {"(//'#CONTENTS'/' Lf',i3,': ',a)", {7, fio::text("Eigengewicht", 12)},
         "\n\n#CONTENTS\n Lf  7: Eigengewicht\n"},
        {"('#TX',/,'Parameter:',10I11)", {1, -2}, "#TX\nParameter:          1         -2\n"},
        {"('#TX',/,a)", {"H1135 "}, "#TX\nH1135 \n"},
        {"(/1X,A4,' Index',i8,' Zeilen',i8,' Spalten',i8)", {"FEST", 1, 0, 3},
         "\n FEST Index       1 Zeilen       0 Spalten       3\n"},
        {"(1X,'BLOCK *****  LEER  ********')", {}, " BLOCK *****  LEER  ********\n"},
        {"(1X,I5,1H),1X,10I8)", {1, 10, 20}, "     1)       10      20\n"},
        {"(I3,:,' end')", {1}, "  1\n"},
        {"(I3,' end')", {1}, "  1 end\n"},
        {"(I3,3X)", {1}, "  1\n"},               // skipped columns at the end add nothing
        {"(T5,'x',T1,'y')", {}, "y   x\n"},
        {"(L3,L1)", {fio::logical(true), fio::logical(false)}, "  TF\n"},
        {"(a,i5,a)", {"\xAE", 12, "\xAF"}, "\xAE   12\xAF\n"},   // CP850 bytes pass unchanged
    });
}

TEST(FortioWrite, RepeatCountsAndReversion)
{
    check_cases({
        // Reversion without an inner group: back to the start, new record.
        {"(2I3)", {1, 2, 3}, "  1  2\n  3\n"},
        {"(1X,6G12.5)", {1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0},
         std::string(" ") + "  1.0000      2.0000      3.0000      4.0000      5.0000      6.0000    " +
             "\n   7.0000    \n"},
        // Reversion to the last group at level 1, with its repeat count.
        {"(I2,2(I3,I1))", {1, 2, 3, 4, 5, 6, 7, 8, 9}, " 1  23  45\n  67  89\n"},
        {"(2(1X,I2)/)", {1, 2}, "  1  2\n\n"},
        {"(3(1x,A2/),A1)", {"ab", "cd", "ef", "g"}, " ab\n cd\n ef\ng\n"},
        {"(2I5,' Temperatur        tu',F10.3,' Temp. to ',F10.3)", {3, 1, 12.5, -4.0},
         "    3    1 Temperatur        tu    12.500 Temp. to     -4.000\n"},
    });
    // Neighbour list: ten per line, continuation lines after 15 columns.
    std::string s = fio::format("(1X,I6,1X,I5,2X,10I7/(15X,10I7))",
                                {1, 12, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13});
    std::string want = "      1    12  ";
    for (int k = 2; k <= 11; ++k)
        want += (k < 10 ? "      " : "     ") + std::to_string(k);
    want += "\n" + std::string(15, ' ') + "     12     13\n";
    EXPECT_EQ(s, want);
    // Page header: 72 single characters per line, groups with repeat.
    std::string line(72, 'x');
    fio::Writer w(&s, "('1',72A1/3(1x,72A1/),A59/1x,72A1/1x,72A1)");
    s.clear();
    w.chars(line.data(), 72).chars(line.data(), 72).chars(line.data(), 72).chars(line.data(), 72);
    w.a(std::string(59, 'p')).chars(line.data(), 72).chars(line.data(), 72);
    EXPECT_EQ(w.done(), 0);
    std::string l1 = " " + line + "\n";
    EXPECT_EQ(s, "1" + line + "\n" + l1 + l1 + l1 + std::string(59, 'p') + "\n" + l1 + l1);
}

TEST(FortioWrite, ListDirected)
{
    EXPECT_EQ(fio::format("*", {42}), "          42\n");
    EXPECT_EQ(fio::format("*", {2, 3, 0, 1, -1, 0}),
              "           2           3           0           1          -1           0\n");
    EXPECT_EQ(fio::format("*", {" 0"}), "  0\n");
    EXPECT_EQ(fio::format("*", {" 0 0 0 0"}), "  0 0 0 0\n");
    EXPECT_EQ(fio::format("*", {"Abbruch wegen FEHLER", 1505, "."}),
              " Abbruch wegen FEHLER        1505 .\n");
    EXPECT_EQ(fio::format("*", {}), "\n");
    EXPECT_EQ(fio::format("*", {2.5}), " 2.5\n");
}

TEST(FortioWrite, FailuresWriteNothing)
{
    struct Bad {
        const char *fmt;
        std::initializer_list<fio::Item> items;
        int want;
    };
    const Bad bad[] = {
        {"(I5)", {1.5}, fio::kIosFormat},       // real for an integer descriptor
        {"(F8.2)", {3}, fio::kIosFormat},       // integer for a real descriptor
        {"(A)", {3}, fio::kIosFormat},
        {"(I5", {1}, fio::kIosFormat},          // unbalanced
        {"I5", {1}, fio::kIosFormat},
        {"('abc')", {1}, fio::kIosFormat},      // items but no data descriptor
        {"(F8)", {1.0}, fio::kIosFormat},
        {"(Q5)", {1}, fio::kIosFormat},
        {"(5H ab)", {}, fio::kIosFormat},       // Hollerith past the end
        {"(E8.0)", {1.5}, fio::kIosFormat},     // E needs a digit after the point
    };
    for (const Bad &b : bad) {
        int ios = 0;
        EXPECT_EQ(fio::format(b.fmt, b.items, &ios), "") << b.fmt;
        EXPECT_EQ(ios, b.want) << b.fmt;
    }
}

TEST(FortioWrite, InternalField)
{
    char f[10];
    std::memset(f, '#', sizeof f);
    EXPECT_EQ(fio::Writer(f, 10, "(I3)").i(5).done(), 0);
    EXPECT_EQ(std::string(f, 10), "  5       ");
    std::memset(f, '#', sizeof f);
    EXPECT_EQ(fio::Writer(f, 10, "(I11)").i(5).done(), fio::kIosRecord);
    EXPECT_EQ(std::string(f, 10), "##########");
    EXPECT_EQ(fio::Writer(f, 10, "(I3/I3)").i(5).i(6).done(), fio::kIosRecord);
}

// ---- Reads -------------------------------------------------------------------------

TEST(FortioRead, ListDirectedValues)
{
    int a = 0, c = 0;
    double b = 0;
    EXPECT_EQ(fio::Reader(fio::internal, "  12, 3.5  -7 ").i(a).r(b).i(c).done(), 0);
    EXPECT_EQ(a, 12);
    EXPECT_EQ(b, 3.5);
    EXPECT_EQ(c, -7);

    double v[8] = {9, 9, 9, 9, 9, 9, 9, 9};
    EXPECT_EQ(fio::Reader(fio::internal, "1.5E3 1.5D3 1. .5 -0 +2 1.5e-3 1.5+3").reals(v, 8).done(), 0);
    EXPECT_EQ(v[0], 1500.0);
    EXPECT_EQ(v[1], 1500.0);
    EXPECT_EQ(v[2], 1.0);
    EXPECT_EQ(v[3], 0.5);
    EXPECT_EQ(v[4], 0.0);
    EXPECT_TRUE(std::signbit(v[4]));
    EXPECT_EQ(v[5], 2.0);
    EXPECT_EQ(v[6], 0.0015);
    EXPECT_EQ(v[7], 1500.0);

    float f = 0;
    EXPECT_EQ(fio::Reader(fio::internal, "0.1").r(f).done(), 0);
    EXPECT_EQ(f, 0.1f);
}

TEST(FortioRead, MissingValuesKeepTheirValues)
{
    // A node line with only the number continues with the previous values.
    int n = 0;
    double z = 1.0, x = 2.0, dz = 0.5, dx = 0.25;
    EXPECT_EQ(fio::Reader(fio::internal, "5").i(n).r(z).r(x).r(dz).r(dx).done(), 0);
    EXPECT_EQ(n, 5);
    EXPECT_EQ(z, 1.0);
    EXPECT_EQ(dx, 0.25);

    // Null values between commas, and after a slash.
    int k[5] = {9, 9, 9, 9, 9};
    EXPECT_EQ(fio::Reader(fio::internal, "1,,3 , ,5").ints(k, 5).done(), 0);
    EXPECT_EQ(k[0], 1);
    EXPECT_EQ(k[1], 9);
    EXPECT_EQ(k[2], 3);
    EXPECT_EQ(k[3], 9);
    EXPECT_EQ(k[4], 5);
    int m[3] = {9, 9, 9};
    EXPECT_EQ(fio::Reader(fio::internal, "1 2 / 3").ints(m, 3).done(), 0);
    EXPECT_EQ(m[1], 2);
    EXPECT_EQ(m[2], 9);
    int e[2] = {4, 4};
    EXPECT_EQ(fio::Reader(fio::internal, ",8").ints(e, 2).done(), 0);
    EXPECT_EQ(e[0], 4);
    EXPECT_EQ(e[1], 8);
    // Repeat counts: r*value and r* (null values).
    int r[6] = {9, 9, 9, 9, 9, 9};
    EXPECT_EQ(fio::Reader(fio::internal, "3*7 2* 1").ints(r, 6).done(), 0);
    EXPECT_EQ(r[0], 7);
    EXPECT_EQ(r[2], 7);
    EXPECT_EQ(r[3], 9);
    EXPECT_EQ(r[4], 9);
    EXPECT_EQ(r[5], 1);
    // A blank line changes nothing.
    int q = 3;
    EXPECT_EQ(fio::Reader(fio::internal, "   ").i(q).done(), 0);
    EXPECT_EQ(q, 3);
}

TEST(FortioRead, ListDirectedTexts)
{
    int s = 0;
    char name[20], dir[1];
    EXPECT_EQ(fio::Reader(fio::internal, "1 'Zylinder ''A''' G\r").i(s).a(name, 20).a(dir, 1).done(), 0);
    EXPECT_EQ(s, 1);
    EXPECT_EQ(std::string(name, 20), "Zylinder 'A'        ");
    EXPECT_EQ(dir[0], 'G');
    char w[4];
    EXPECT_EQ(fio::Reader(fio::internal, "Kegelschale,x").a(w, 4).done(), 0);
    EXPECT_EQ(std::string(w, 4), "Kege");
    std::string t;
    EXPECT_EQ(fio::Reader(fio::internal, "\"a b\"").a(t).done(), 0);
    EXPECT_EQ(t, "a b");
}

TEST(FortioRead, ListDirectedErrors)
{
    for (const char *line : {"abc", "1.5", "99999999999", "1e", "--1", "'1'", "1.5.2"}) {
        int a = 4, b = 4;
        int ios = fio::Reader(fio::internal, line).i(a).i(b).done();
        EXPECT_GT(ios, 0) << line;
        EXPECT_EQ(b, 4) << line;
    }
    double d = 4;
    EXPECT_GT(fio::Reader(fio::internal, "1.5x").r(d).done(), 0);
    EXPECT_GT(fio::Reader(fio::internal, "1e999").r(d).done(), 0);
    EXPECT_GT(fio::Reader(fio::internal, "0x10").r(d).done(), 0);
    EXPECT_GT(fio::Reader(fio::internal, "inf").r(d).done(), 0);
    EXPECT_EQ(d, 4.0);
}

TEST(FortioRead, Formatted)
{
    char w1[4], w2[4];
    EXPECT_EQ(fio::Reader(fio::internal, "SCHLUSS ", "(2A4)").a(w1, 4).a(w2, 4).done(), 0);
    EXPECT_EQ(std::string(w1, 4), "SCHL");
    EXPECT_EQ(std::string(w2, 4), "USS ");
    EXPECT_EQ(fio::Reader(fio::internal, "AB", "(2A4)").a(w1, 4).a(w2, 4).done(), 0);
    EXPECT_EQ(std::string(w1, 4), "AB  ");
    EXPECT_EQ(std::string(w2, 4), "    ");

    char title[48];
    EXPECT_EQ(fio::Reader(fio::internal, "*Behälter Nord\r", "(1X,A48)").a(title, 48).done(), 0);
    EXPECT_EQ(std::string(title, 48), "Behälter Nord" + std::string(48 - std::string("Behälter Nord").size(), ' '));

    int i = 0;
    double f = 0, g = 0;
    EXPECT_EQ(fio::Reader(fio::internal, "   12  123456  1.5E2", "(I5,F8.2,F7.1)").i(i).r(f).r(g).done(), 0);
    EXPECT_EQ(i, 12);
    EXPECT_DOUBLE_EQ(f, 1234.56);  // no point: two implied decimals
    EXPECT_EQ(g, 150.0);
    EXPECT_EQ(fio::Reader(fio::internal, "     ", "(I5)").i(i).done(), 0);
    EXPECT_EQ(i, 0);  // an all-blank field reads as zero
    EXPECT_EQ(fio::Reader(fio::internal, "  x  ", "(I5)").i(i).done(), fio::kIosValue);

    // A wider field than the variable keeps its rightmost characters.
    char c2[2];
    EXPECT_EQ(fio::Reader(fio::internal, "abcd", "(A4)").a(c2, 2).done(), 0);
    EXPECT_EQ(std::string(c2, 2), "cd");

    // '/' reads the next record; end of file answers -1.
    int p = 0, q = 0;
    EXPECT_EQ(fio::Reader(fio::internal, "1\n2", "(I3/I3)").i(p).i(q).done(), 0);
    EXPECT_EQ(q, 2);
    EXPECT_EQ(fio::Reader(fio::internal, "1", "(I3/I3)").i(p).i(q).done(), fio::kIosEnd);
}

// ---- Units -------------------------------------------------------------------------------

class FortioUnits : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override
    {
        dir = frametest::make_temp_dir("fio_test_");
        ASSERT_FALSE(dir.empty());
    }
    void TearDown() override
    {
        for (int u : {31, 32, 33, 34})
            fio::close(u);
        fs::remove_all(dir);
    }
    std::string path(const char *name) const { return (dir / name).string(); }
    void put(const char *name, const std::string &bytes) const { frametest::write_file(dir / name, bytes); }
    std::string get(const char *name) const { return frametest::read_file(dir / name); }
};

TEST_F(FortioUnits, OpenStatuses)
{
    EXPECT_EQ(fio::open(31, path("missing.ein"), "OLD"), fio::kIosOpen);
    EXPECT_FALSE(fio::is_open(31));

    put("old.txt", "keep\n");
    EXPECT_EQ(fio::open(31, path("old.txt"), "NEW"), fio::kIosOpen);
    EXPECT_EQ(get("old.txt"), "keep\n");

    EXPECT_EQ(fio::open(31, path("new.txt"), "new", "formatted"), 0);
    EXPECT_TRUE(fio::is_open(31));
    EXPECT_EQ(fio::write(31, "(i5)", {7}), 0);
    EXPECT_EQ(fio::close(31), 0);
    EXPECT_FALSE(fio::is_open(31));
    EXPECT_EQ(get("new.txt"), "    7\n");

    // UNKNOWN on an existing file keeps it until the first write.
    EXPECT_EQ(fio::open(32, path("old.txt"), "UNKNOWN", "FORMATTED"), 0);
    EXPECT_EQ(fio::close(32), 0);
    EXPECT_EQ(get("old.txt"), "keep\n");
    EXPECT_EQ(fio::open(32, path("old.txt"), "unknown"), 0);
    EXPECT_EQ(fio::write_line(32, "new"), 0);
    EXPECT_EQ(fio::close(32, "KEEP"), 0);
    EXPECT_EQ(get("old.txt"), "new\n");

    // UNKNOWN creates a missing file; DELETE removes it.
    EXPECT_EQ(fio::open(33, path("x.erf"), "UNKNOWN"), 0);
    EXPECT_TRUE(fs::exists(dir / "x.erf"));
    EXPECT_EQ(fio::write(33, "('#NO',i5,4i10)", {5001}), 0);
    EXPECT_EQ(fio::close(33, "DELETE"), 0);
    EXPECT_FALSE(fs::exists(dir / "x.erf"));

    EXPECT_EQ(fio::open(31, path("a"), "SHARED"), fio::kIosArg);
    EXPECT_EQ(fio::open(31, path("a"), "UNKNOWN", "UNFORMATTED"), fio::kIosArg);
    EXPECT_EQ(fio::open(-1, path("a"), "UNKNOWN"), fio::kIosArg);
    EXPECT_EQ(fio::close(34), 0);  // not connected: nothing happens
}

TEST_F(FortioUnits, ReopeningAFile)
{
    ASSERT_EQ(fio::open(31, path("r.txt"), "UNKNOWN"), 0);
    EXPECT_EQ(fio::write_line(31, "one"), 0);
    // The same file on the same unit: nothing changes, writing goes on.
    EXPECT_EQ(fio::open(31, path("r.txt"), "UNKNOWN"), 0);
    EXPECT_EQ(fio::write_line(31, "two"), 0);
    // The same file on a second unit is refused.
    EXPECT_EQ(fio::open(32, path("r.txt"), "OLD"), fio::kIosOpen);
    EXPECT_FALSE(fio::is_open(32));
    // Another file on the unit closes the first one (kept).
    EXPECT_EQ(fio::open(31, path("s.txt"), "UNKNOWN"), 0);
    EXPECT_EQ(get("r.txt"), "one\ntwo\n");
}

TEST_F(FortioUnits, FileNameField)
{
    std::string field = "   " + path("f1.dat") + "   rest";
    EXPECT_EQ(fio::open_field(31, field.data(), int(field.size()), "UNKNOWN"), 0);
    EXPECT_EQ(fio::unit_name(31), path("f1.dat"));
    EXPECT_TRUE(fs::exists(dir / "f1.dat"));
    fio::close(31);

    std::string name;
    std::string long_name(260, 'a');
    EXPECT_FALSE(fio::field_file_name(long_name.data(), 260, name));
    EXPECT_TRUE(fio::field_file_name(long_name.data(), 259, name));
    EXPECT_EQ(name.size(), 259u);
    EXPECT_FALSE(fio::field_file_name("     ", 5, name));
    EXPECT_EQ(fio::open(31, "    ", "UNKNOWN"), fio::kIosArg);
    EXPECT_EQ(fio::open(31, "/tmp/" + long_name, "UNKNOWN"), fio::kIosArg);
}

TEST_F(FortioUnits, ExistingFileFoundWhateverTheCase)
{
    put("xxnx.ein", "ALLG\n");
    std::string win = dir.string() + "\\XXNX.EIN";
    for (char &c : win)
        if (c == '/')
            c = '\\';
    ASSERT_EQ(fio::open(31, win, "OLD"), 0);
    std::string line;
    EXPECT_EQ(fio::read_line(31, line), 0);
    EXPECT_EQ(line, "ALLG");
}

TEST_F(FortioUnits, ReadingRecordsAndEndOfFile)
{
    put("in.ein", "ALLG\r\n 1 2 3\nKOOR\n 1 0.0 5.0\n-1");  // last line without newline
    ASSERT_EQ(fio::open(31, path("in.ein"), "OLD"), 0);
    std::string line;
    EXPECT_EQ(fio::read_line(31, line), 0);
    EXPECT_EQ(line, "ALLG");
    int a = 0, b = 0, c = 0;
    EXPECT_EQ(fio::Reader(31).i(a).i(b).i(c).done(), 0);
    EXPECT_EQ(c, 3);
    EXPECT_EQ(fio::skip_record(31), 0);  // KOOR
    int n = 0;
    double z = 7, x = 7, dz = 7;
    EXPECT_EQ(fio::Reader(31).i(n).r(z).r(x).r(dz).done(), 0);
    EXPECT_EQ(x, 5.0);
    EXPECT_EQ(dz, 7.0);
    EXPECT_EQ(fio::Reader(31).i(n).done(), 0);
    EXPECT_EQ(n, -1);
    n = 42;
    EXPECT_EQ(fio::Reader(31).i(n).done(), fio::kIosEnd);
    EXPECT_EQ(n, 42);
    EXPECT_EQ(fio::read_line(31, line), fio::kIosEnd);
    EXPECT_EQ(fio::record_number(31), 5);  // the end of the file counts no record

    // Rewind starts over; backspace goes back one record; the record number
    // follows both.
    EXPECT_EQ(fio::rewind(31), 0);
    EXPECT_EQ(fio::record_number(31), 0);
    EXPECT_EQ(fio::read_line(31, line), 0);
    EXPECT_EQ(fio::read_line(31, line), 0);
    EXPECT_EQ(fio::backspace(31), 0);
    EXPECT_EQ(fio::record_number(31), 1);
    EXPECT_EQ(fio::read_line(31, line), 0);
    EXPECT_EQ(line, " 1 2 3");
    EXPECT_EQ(fio::record_number(31), 2);
    EXPECT_EQ(fio::read_line(31, line), 0);
    EXPECT_EQ(fio::read_line(31, line), 0);
    EXPECT_EQ(fio::read_line(31, line), 0);
    EXPECT_EQ(line, "-1");
    EXPECT_EQ(fio::backspace(31), 0);
    EXPECT_EQ(fio::read_line(31, line), 0);
    EXPECT_EQ(line, "-1");

    // Not connected.
    EXPECT_EQ(fio::read_line(34, line), fio::kIosNotOpen);
    EXPECT_EQ(fio::write(34, "(I5)", {1}), fio::kIosNotOpen);
}

// The input file as a text file: saved as UTF-8 with its byte-order mark
// and ended by a Ctrl-Z, its records are those of the code-page-850 file
// without either (the unit reads through the platform's text reader): the
// records, their numbers, rewind and backspace. The unit writes nothing into
// the file; a missing file is refused as with "OLD".
TEST_F(FortioUnits, TextUnitReadsAFileSavedAsUtf8WithTheEndMark)
{
    put("in.ein", "\xEF\xBB\xBF" "AUFT\r\n Beh\xC3\xA4lter\r\nSCHLUSS\r\n\x1A" "KNTO\n");
    ASSERT_EQ(fio::open_text(31, path("in.ein")), 0);
    std::string line;
    std::vector<std::string> lines;
    while (fio::read_line(31, line) == 0)
        lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"AUFT", " Beh\x84lter", "SCHLUSS"}));
    EXPECT_EQ(fio::record_number(31), 3);
    EXPECT_EQ(fio::backspace(31), 0);
    EXPECT_EQ(fio::read_line(31, line), 0);
    EXPECT_EQ(line, "SCHLUSS");
    EXPECT_EQ(fio::rewind(31), 0);
    EXPECT_EQ(fio::read_line(31, line), 0);
    EXPECT_EQ(line, "AUFT");
    EXPECT_NE(fio::write(31, "(A)", {"x"}), 0);
    fio::close(31);
    EXPECT_EQ(get("in.ein").size(), 36u);  // untouched
    EXPECT_EQ(fio::open_text(31, path("missing.ein")), fio::kIosOpen);
}

TEST_F(FortioUnits, ScratchUnitRewindAndCopy)
{
    ASSERT_EQ(fio::open(32, "", "scratch", "formatted"), 0);
    EXPECT_EQ(fio::write(32, "(1X,I4,1X,4F12.3)", {3, 1.0, 2.0, 3.0}), 0);
    EXPECT_EQ(fio::write(32, "(1X,I4,1X,4F12.3)", {4, 1.0, 2.0, 3.0}), 0);
    EXPECT_EQ(fio::rewind(32), 0);
    std::string line;
    EXPECT_EQ(fio::read_line(32, line), 0);
    EXPECT_EQ(line, "    3        1.000       2.000       3.000");
    // A write after rewinding cuts the file: the second line is gone.
    EXPECT_EQ(fio::rewind(32), 0);
    EXPECT_EQ(fio::write_line(32, "x"), 0);
    EXPECT_EQ(fio::rewind(32), 0);
    EXPECT_EQ(fio::read_line(32, line), 0);
    EXPECT_EQ(line, "x");
    EXPECT_EQ(fio::read_line(32, line), fio::kIosEnd);
    EXPECT_EQ(fio::close(32, "KEEP"), 0);  // a scratch file goes anyway
    EXPECT_FALSE(fio::is_open(32));
}

TEST_F(FortioUnits, PreconnectedStreams)
{
    EXPECT_TRUE(fio::is_open(0));
    EXPECT_TRUE(fio::is_open(5));
    EXPECT_TRUE(fio::is_open(6));
    EXPECT_FALSE(fio::is_open(31));
    // Unit 6 on a file, and back on standard output after closing it.
    ASSERT_EQ(fio::open(6, path("XXNX.dru"), "UNKNOWN"), 0);
    EXPECT_EQ(fio::unit_name(6), path("XXNX.dru"));
    EXPECT_EQ(fio::write_line(6, "listing"), 0);
    EXPECT_EQ(fio::close(6, "delete"), 0);
    EXPECT_FALSE(fs::exists(dir / "XXNX.dru"));
    EXPECT_TRUE(fio::is_open(6));
    EXPECT_EQ(fio::unit_name(6), "");
}

TEST(FortioRobustness, GarbageFormatsAndLinesNeverCrash)
{
    // Deterministic pseudo-random formats and input lines: every statement
    // must end with a result, whatever the text.
    const std::string fchars = "()0123456789IFEGALXHTSPBNZ/:,.'\" iafeg";
    const std::string lchars = "0123456789+-.,/*' \"EeDdTF\tx\r";
    unsigned seed = 12345;
    auto rnd = [&](size_t n) {
        seed = seed * 1103515245u + 12345u;
        return size_t((seed >> 8) % n);
    };
    for (int k = 0; k < 3000; ++k) {
        std::string f = "(";
        size_t len = rnd(14);
        for (size_t j = 0; j < len; ++j)
            f += fchars[rnd(fchars.size())];
        if (rnd(4) != 0)
            f += ")";
        int ios = 0;
        std::string out = fio::format(f, {1, 2.5, "ab", -3, 1e300, fio::logical(true)}, &ios);
        EXPECT_LT(out.size(), 100000u) << f;
        std::string line;
        len = rnd(20);
        for (size_t j = 0; j < len; ++j)
            line += lchars[rnd(lchars.size())];
        int a = 0;
        double d = 0;
        char c[3];
        long long ll = 0;
        bool b = false;
        fio::Reader(fio::internal, line).i(a).r(d).a(c, 3).i(ll).l(b).done();
        fio::Reader(fio::internal, line, f).i(a).r(d).a(c, 3).done();
    }
}

// What a list-directed record still holds behind the items read: a value
// (also one of a repeat count not used up) is named; null values, text
// behind "/" and a formatted statement hold none; the statement reads on as
// if it was not asked. And how many items got a value.
TEST(FortioRead, ValueBehindTheItems)
{
    const struct {
        const char *record;
        int items;
        bool more;
        const char *token;
    } cases[] = {
        {"1 2 3", 3, false, ""},   {"1 2 3 4", 3, true, "4"},     {"1 2 3 ,,", 3, false, ""},
        {"1 2 3 / 4 x", 3, false, ""}, {"1 3*2", 3, true, "2"},   {"1 2", 3, false, ""},
        {"1 2 3 'W a'", 3, true, "W a"}, {"1 2 3 x", 3, true, "x"}, {"1 2 3 0*5", 3, true, "0*5"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.record);
        int v[4] = {0, 0, 0, 0};
        fio::Reader r(fio::internal, c.record);
        r.ints(v, c.items);
        // Items that got a value: all but those the record leaves out.
        EXPECT_EQ(r.given(), std::string(c.record) == "1 2" ? 2 : 3);
        std::string tok;
        EXPECT_EQ(r.more(tok), c.more);
        EXPECT_EQ(tok, c.token);
        // Asking again gives the same answer, and the statement ends well.
        std::string again;
        EXPECT_EQ(r.more(again), c.more);
        EXPECT_EQ(r.done(), 0);
    }
    std::string tok;
    fio::Reader f(fio::internal, "12345", "(I2)");
    int x = 0;
    f.i(x);
    EXPECT_FALSE(f.more(tok));
    EXPECT_EQ(x, 12);
}
