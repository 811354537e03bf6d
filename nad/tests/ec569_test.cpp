// Tests of the EC5, EC6 and EC9 blocks: defaults and German annex values, the
// section rows, round trips, the readers of every older section version with
// the German values under the mode flag, comparison, equality and copy.
#include "nad/nadec569.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>

#include "nadtest.h"

namespace {

NAD_EC5 ec5_defaults()
{
    NAD_EC5 b;
    // The nonzero fill makes a member that Init_NAD_EC5 leaves unset show up, and gives padding
    // bytes the same content in every block, which the memcmp checks below depend on.
    std::memset(&b, 0x5A, sizeof b);
    Init_NAD_EC5(&b);
    return b;
}

// Sums such as 0.31 + 0.01 * 14 can differ in the last bit from the number parsed from "0.45".
// Passing a value through two-decimal text gives exactly the double that the reader will produce,
// so blocks can be compared bit by bit.
double as_read(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", v);
    return std::strtod(text, nullptr);
}

// An EC5 block whose every value differs from its default and from the
// other values, and prints exactly in every format of the rows.
NAD_EC5 ec5_distinct()
{
    NAD_EC5 b = ec5_defaults();
    // With the flag off, members that an older version lacks fall back to the plain defaults,
    // which the version test expects.
    b.mode_flag = 0;
    b.na1 = 1;
    b.na11 = 1;
    for (int i = 0; i < 10; ++i) b.gamma_m_material[i] = 1.01 + 0.01 * i;
    b.na4 = 1;
    b.na15 = 1;
    b.threaded_rods = 1;
    b.ltb = 1;
    b.simplified = 1;
    b.na1_index_b = 1;
    b.further_int = 3;
    b.gamma_m_solid = 1.21;
    b.gamma_m_glulam = 1.22;
    b.gamma_m_accidental = 1.23;
    b.further_factor = 1.24;
    // The index 3 * d + sc runs from 0 to 14, so the fifteen factors go from 0.31 to 0.45 without
    // a repeat, and swapped rows or columns would be noticed.
    for (int d = 0; d < 5; ++d)
        for (int sc = 0; sc < 3; ++sc) b.kmod[d][sc] = 0.31 + 0.01 * (3 * d + sc);
    b.kdef[0] = 0.51;
    b.kdef[1] = 0.52;
    b.kdef[2] = 0.53;
    for (int l = 0; l < 3; ++l) {
        b.deflection[l][0] = 401 + l;
        b.deflection[l][1] = 501 + l;
    }
    b.kcr_choice = 2;
    b.sls_check3 = 2;
    b.kcr_solid = 0.61;
    b.kcr_other = 0.62;
    b.na20 = 1;
    b.na21 = 1;
    b.na816 = 1;
    b.na86 = 1;
    b.kshape_coefficient = 0.25;
    b.kshape_bound = 2.5;
    b.ltb_factor_glulam = 1.15;
    b.gamma_m_clt = 1.45;
    // Every real as the reader gets it back from its text.
    for (double* v : {&b.gamma_m_solid, &b.gamma_m_glulam, &b.gamma_m_accidental, &b.further_factor,
                      &b.kcr_solid, &b.kcr_other, &b.kshape_coefficient, &b.kshape_bound,
                      &b.ltb_factor_glulam, &b.gamma_m_clt})
        *v = as_read(*v);
    // The arrays need the same treatment as the single reals above. A new real member must be
    // added to one of these loops if its sum or literal is not what the text gives back.
    for (double& v : b.gamma_m_material) v = as_read(v);
    for (auto& row : b.kmod)
        for (double& v : row) v = as_read(v);
    for (double& v : b.kdef) v = as_read(v);
    return b;
}

// Block is deduced from the writer, so one helper serves EC5, EC6 and EC9. The check inside must
// be an EXPECT, because the ASSERT macros need a function that returns void.
template <class Block>
std::string written(int (*write)(FILE*, const Block*), const Block& b)
{
    TextStream s;
    EXPECT_EQ(write(s.f, &b), 1);
    return s.all();
}

// With layout 1 the text starts at the version line; with 0 the reader looks for the key line
// first. The 7 in na1 survives only if the reader leaves the block alone, which tells an untouched
// block from one reset to defaults.
NAD_EC5 read_ec5(const std::string& text, int layout = 1, int* result = nullptr)
{
    NAD_EC5 b = ec5_defaults();
    b.na1 = 7;  // the reader starts from the defaults
    TextStream s(text);
    int r = Read_NAD_EC5(s.f, &b, layout);
    if (result) *result = r;
    return b;
}

// The section of a block with the version line replaced by v.
std::string with_version(const std::string& section, int v)
{
    const std::string number = std::to_string(v);
    // Only the text before the first line break is replaced, so all rows of version 17 stay in
    // place behind, say, " 6". A reader that takes more than its version carries would then pick
    // up the distinct values.
    return " " + number + section.substr(section.find('\n'));
}

}  // namespace

class NadEc569Test : public NadTest {};

TEST_F(NadEc569Test, Ec5RowsAsWrittenAndReadBack)
{
    std::string text = written(Write_NAD_EC5, ec5_defaults());
    std::vector<std::string> l = lines_of(text);
    ASSERT_EQ(l.size(), 24u);
    EXPECT_EQ(l[0], " 17");
    EXPECT_EQ(l[3], " 0 0.670000 0.670000 1.000000");
    EXPECT_EQ(l[5], " 1.300000 1.300000 1.200000 1.300000 1.300000 1.300000");
    EXPECT_EQ(l[6], " 1.300000 1.300000 1.300000 1.250000 1.000000");
    EXPECT_EQ(l[12], " 0 1.30 1.30 1.00");
    // The array is indexed kmod[d][sc], but a row holds the five d values of one sc, so the writer
    // swaps the two indices.
    EXPECT_EQ(l[13], " 0.60 0.70 0.80 0.90 1.10");  // kmod of service class 1
    EXPECT_EQ(l[15], " 0.50 0.55 0.65 0.70 0.90");  // service class 3
    EXPECT_EQ(l[16], " 0.60 0.80 2.00");
    EXPECT_EQ(l[17], " 300 200 300 150 100 150 1 0.67 1.00 1 1 1.00");
    // The rows are compared as exact text, including the blanks at the end.
    EXPECT_EQ(l[18], " 0  ");
    EXPECT_EQ(l[22], " 0.150000 2.000000 1.000000");
    // This last row holds gamma_m_clt, which was added with version 17.
    EXPECT_EQ(l[23], " 1.300000 ");

    NAD_EC5 d = ec5_distinct();
    NAD_EC5 back = read_ec5(written(Write_NAD_EC5, d));
    EXPECT_EQ(back.version, 17);
    // The bytes can match only because both blocks began with the same fill and the reals of d
    // were already passed through as_read.
    EXPECT_EQ(std::memcmp(&back, &d, sizeof back), 0);
    EXPECT_EQ(Compare_NAD_EC5(&back, &d), 0);
}

TEST_F(NadEc569Test, Ec5ReadsWhatItsVersionCarries)
{
    const NAD_EC5 src = ec5_distinct();
    const NAD_EC5 def = ec5_defaults();
    const std::string text = written(Write_NAD_EC5, src);
    // Each entry pairs a version with a comparison of the members it introduced. The lambdas
    // capture nothing, so they convert to plain function pointers.
    struct Field {
        int from;  // first version that carries it
        bool (*same)(const NAD_EC5&, const NAD_EC5&);
    };
    // The entries cover versions 1 to 17 without a gap. A new section version needs an entry here
    // and a higher bound in the loop below.
    const Field fields[] = {
        {1, [](const NAD_EC5& a, const NAD_EC5& b) { return a.na1 == b.na1; }},
        {2, [](const NAD_EC5& a, const NAD_EC5& b) { return a.na11 == b.na11; }},
        {3, [](const NAD_EC5& a, const NAD_EC5& b) {
             return std::memcmp(a.gamma_m_material, b.gamma_m_material, sizeof a.gamma_m_material) == 0 &&
                    a.na4 == b.na4;
         }},
        {4, [](const NAD_EC5& a, const NAD_EC5& b) { return a.na15 == b.na15; }},
        {5, [](const NAD_EC5& a, const NAD_EC5& b) { return a.threaded_rods == b.threaded_rods; }},
        {6, [](const NAD_EC5& a, const NAD_EC5& b) { return a.ltb == b.ltb && a.simplified == b.simplified; }},
        {7, [](const NAD_EC5& a, const NAD_EC5& b) {
             return a.na1_index_b == b.na1_index_b && a.gamma_m_solid == b.gamma_m_solid &&
                    a.gamma_m_glulam == b.gamma_m_glulam && a.gamma_m_accidental == b.gamma_m_accidental &&
                    std::memcmp(a.kmod, b.kmod, sizeof a.kmod) == 0 && std::memcmp(a.kdef, b.kdef, sizeof a.kdef) == 0 &&
                    std::memcmp(a.deflection, b.deflection, sizeof a.deflection) == 0;
         }},
        {8, [](const NAD_EC5& a, const NAD_EC5& b) {
             return a.kcr_choice == b.kcr_choice && a.kcr_solid == b.kcr_solid && a.kcr_other == b.kcr_other;
         }},
        {9, [](const NAD_EC5& a, const NAD_EC5& b) { return a.sls_check3 == b.sls_check3; }},
        {10, [](const NAD_EC5& a, const NAD_EC5& b) {
             return a.further_int == b.further_int && a.further_factor == b.further_factor;
         }},
        {11, [](const NAD_EC5& a, const NAD_EC5& b) { return a.na21 == b.na21; }},
        {12, [](const NAD_EC5& a, const NAD_EC5& b) { return a.na20 == b.na20; }},
        {13, [](const NAD_EC5& a, const NAD_EC5& b) { return a.na816 == b.na816; }},
        {14, [](const NAD_EC5& a, const NAD_EC5& b) { return a.na86 == b.na86; }},
        {15, [](const NAD_EC5& a, const NAD_EC5& b) {
             return a.kshape_coefficient == b.kshape_coefficient && a.kshape_bound == b.kshape_bound;
         }},
        {16, [](const NAD_EC5& a, const NAD_EC5& b) { return a.ltb_factor_glulam == b.ltb_factor_glulam; }},
        {17, [](const NAD_EC5& a, const NAD_EC5& b) { return a.gamma_m_clt == b.gamma_m_clt; }},
    };
    // For v = 6 the entries from 1 to 6 must match the source and those from 7 on the defaults.
    // For v = 0 all must be defaults, so even the 7 that read_ec5 puts into na1 has to go.
    for (int v = 0; v <= 17; ++v) {
        NAD_EC5 b = read_ec5(with_version(text, v));
        EXPECT_EQ(b.version, v);
        EXPECT_EQ(b.mode_flag, 0);
        for (const Field& f : fields) {
            if (v >= f.from)
                EXPECT_TRUE(f.same(b, src)) << "version " << v << " field from " << f.from;
            else
                EXPECT_TRUE(f.same(b, def)) << "version " << v << " field from " << f.from;
        }
    }
}

TEST_F(NadEc569Test, Ec5GermanValuesUnderTheModeFlag)
{
    NAD_EC5 src = ec5_defaults();
    const std::string text = written(Write_NAD_EC5, src);
    // Version 10 of a German annex: what version 10 lacks takes the German values.
    std::string v10 = with_version(text, 10);
    // Swaps the mode flag row: " 10\n" is four characters long, so the search from index 4 finds
    // the end of the second row, and " 10\n 0\n" becomes " 10\n 1\n". The fixed 4 fits two-digit
    // versions only.
    std::string german = v10.substr(0, v10.find('\n') + 1) + " 1" + v10.substr(v10.find('\n', 4));
    NAD_EC5 b = read_ec5(german);
    EXPECT_EQ(b.mode_flag, 1);
    EXPECT_EQ(b.kshape_coefficient, 0.05);
    EXPECT_EQ(b.kshape_bound, 1.3);
    // The four flags came with versions 11 to 14, so version 10 carries none of them; the sum of 4
    // stands for a 1 in each.
    EXPECT_EQ(b.na20 + b.na21 + b.na816 + b.na86, 4);
    EXPECT_EQ(b.ltb_factor_glulam, 1.0);
    // The same rows with mode flag 0 must give the plain defaults, which shows that the flag alone
    // selects the German values.
    b = read_ec5(v10);
    EXPECT_EQ(b.mode_flag, 0);
    EXPECT_EQ(b.kshape_coefficient, 0.15);
    EXPECT_EQ(b.kshape_bound, 2.0);
    EXPECT_EQ(b.na20 + b.na21 + b.na816 + b.na86, 0);
    // Version 13: the flags it carries stay as written.
    std::string v13 = with_version(text, 13);
    german = v13.substr(0, v13.find('\n') + 1) + " 1" + v13.substr(v13.find('\n', 4));
    b = read_ec5(german);
    // The flags na21, na20 and na816 came with versions 11, 12 and 13, so their written zeros win
    // over the German 1. The flag na86 came with 14 and the kshape values with 15, so these are
    // filled in.
    EXPECT_EQ(b.na21, 0);
    EXPECT_EQ(b.na20, 0);
    EXPECT_EQ(b.na816, 0);
    EXPECT_EQ(b.na86, 1);
    EXPECT_EQ(b.kshape_bound, 1.3);
}

TEST_F(NadEc569Test, Ec5OlderListAndBadValues)
{
    const NAD_EC5 src = ec5_distinct();
    const std::string text = written(Write_NAD_EC5, src);
    int r = 0;
    // The search has to pass the EC3 key and cope with CRLF line ends. The line behind the section
    // must not disturb the result.
    NAD_EC5 b = read_ec5(" EC3 Parameter\n 0\r\n EC5 Parameter\r\n" + text + " Lastfaktoren 1\n", 0, &r);
    EXPECT_EQ(r, 1);
    EXPECT_EQ(std::memcmp(&b, &src, sizeof b), 0);
    // No key before the next annex: nothing read, the block untouched.
    b = read_ec5(" EC3 Parameter\n#NAD\n EC5 Parameter\n" + text, 0, &r);
    EXPECT_EQ(r, 0);
    // Read_NAD_EC5 leaves the block as it was if the key is missing, whereas Read_NAD_EC3 fills it
    // with defaults in that case.
    EXPECT_EQ(b.na1, 7);
    // An unreadable value ends the reading; what was read stays.
    b = read_ec5(" 17\n 0\n 1\n 0 0.5 0.5 x\n 1\n");
    // The rows are version 17, mode flag 0, na1 = 1 and then the one with the x. The 1 behind it
    // would belong to na11 but is not reached, so na11 keeps its default 0.
    EXPECT_EQ(b.na1, 1);
    EXPECT_EQ(b.na11, 0);
    EXPECT_EQ(b.version, 17);
}

TEST_F(NadEc569Test, Ec6SectionsAndDefaults)
{
    NAD_EC6 de;
    Init_NAD_EC6_NA_DE(&de);
    EXPECT_EQ(de.mode_flag, 1);
    EXPECT_EQ(de.gamma_m[1], 1.3);
    EXPECT_EQ(de.gamma_m[2], 1.2);
    std::string text = written(Write_NAD_EC6, de);
    // The rows are the version, the mode flag and the four factors.
    EXPECT_EQ(text, " 1\n 1\n 1.500000 1.300000 1.200000 1.000000\n");
    NAD_EC6 b;
    Init_NAD_EC6(&b);
    TextStream s(text);
    EXPECT_EQ(Read_NAD_EC6(s.f, &b), 1);
    EXPECT_EQ(Equal_NAD_EC6(&b, &de), 1);
    // A section without values keeps the default masonry factors.
    for (const char* old : {" 0\n 1\n", " -1\n 0\n 1.1 1.1 1.1 1.1\n"}) {
        // The block still holds the German 1.3 and 1.2 from the read above, so the expected 1.5
        // shows that the reader restores defaults first. In the second text the 1.1 values are
        // present but must be ignored, as version -1 carries none.
        TextStream o(old);
        Read_NAD_EC6(o.f, &b);
        EXPECT_EQ(b.gamma_m[0], 1.5);
        EXPECT_EQ(b.gamma_m[1], 1.5);
        EXPECT_EQ(b.gamma_m[2], 1.5);
        EXPECT_EQ(b.gamma_m[3], 1.0);
    }
    EXPECT_EQ(b.mode_flag, 0);
    NAD_EC6 c;
    Init_NAD_EC6(&c);
    // Unlike the EC3 copy, this one takes over the mode flag too.
    Copy_NAD_EC6(&c, &de);
    EXPECT_EQ(c.mode_flag, 1);
    EXPECT_EQ(std::memcmp(c.gamma_m, de.gamma_m, sizeof c.gamma_m), 0);
    c.mode_flag = 0;
    // The Equal functions return 1 for a match, the opposite of the Compare functions, which
    // return 0. A null block counts as not equal.
    EXPECT_EQ(Equal_NAD_EC6(&c, &de), 0);
    EXPECT_EQ(Equal_NAD_EC6(&c, nullptr), 0);
}

TEST_F(NadEc569Test, Ec9SectionsByVersion)
{
    NAD_EC9 b;
    Init_NAD_EC9(&b);
    // Ten different values make the column order visible in the text.
    b.gamma_m0 = 1.01;
    b.gamma_m1 = 1.02;
    b.gamma_m2 = 1.03;
    b.gamma_mp = 1.04;
    b.gamma_mw = 1.05;
    b.gamma_ms_ser = 1.06;
    b.gamma_ms_ult = 1.07;
    b.gamma_ma = 1.08;
    b.gamma_mp_ser = 1.09;
    b.c = 1.1;
    b.mode_flag = 1;
    std::string text = written(Write_NAD_EC9, b);
    // Version 5 writes gamma_m1 (1.02) at the very end, behind c, so the nine values before it
    // stand in the same order as in version 3.
    EXPECT_EQ(text, " 5\n 1\n 1.010000 1.030000 1.040000 1.050000 1.060000 1.070000 1.080000 1.090000 1.100000 1.020000\n");
    NAD_EC9 back;
    Init_NAD_EC9(&back);
    {
        TextStream s(text);
        Read_NAD_EC9(s.f, &back);
        EXPECT_EQ(std::memcmp(&back, &b, sizeof b), 0);
        EXPECT_EQ(Equal_NAD_EC9(&back, &b), 1);
    }
    // Version 3: gamma_M1 is gamma_M0; version 4: gamma_M1 right behind it;
    // version 1: the first three factors only.
    {
        // Nine values without gamma_m1, so the second number, 1.3, belongs to gamma_m2.
        TextStream s(" 3\n 0\n 1.2 1.3 1.35 1.4 1.45 1.5 1.55 1.6 1.65\n");
        Read_NAD_EC9(s.f, &back);
        EXPECT_EQ(back.version, 3);
        EXPECT_EQ(back.gamma_m1, 1.2);
        EXPECT_EQ(back.gamma_m2, 1.3);
        EXPECT_EQ(back.c, 1.65);
    }
    {
        // Here the second number is gamma_m1 and everything behind it moves by one place, so c is
        // the tenth value.
        TextStream s(" 4\n 0\n 1.2 1.15 1.3 1.35 1.4 1.45 1.5 1.55 1.6 1.65\n");
        Read_NAD_EC9(s.f, &back);
        EXPECT_EQ(back.gamma_m0, 1.2);
        EXPECT_EQ(back.gamma_m1, 1.15);
        EXPECT_EQ(back.gamma_mp_ser, 1.6);
        EXPECT_EQ(back.c, 1.65);
    }
    {
        // The fourth number, 1.4, is not part of version 1. The block also holds 1.4 in gamma_mw
        // from the read before, so the default 1.25 shows that neither was kept.
        TextStream s(" 1\n 0\n 1.2 1.3 1.35 1.4\n");
        Read_NAD_EC9(s.f, &back);
        EXPECT_EQ(back.gamma_m1, 1.2);
        EXPECT_EQ(back.gamma_mp, 1.35);
        EXPECT_EQ(back.gamma_mw, 1.25);  // default: version 1 does not carry it
    }
    {
        // Version 0 carries the mode flag but no factors, so the 1.2 is ignored.
        TextStream s(" 0\n 1\n 1.2\n");
        Read_NAD_EC9(s.f, &back);
        EXPECT_EQ(back.mode_flag, 1);
        EXPECT_EQ(back.gamma_m0, 1.1);
    }
    NAD_EC9 de;
    Init_NAD_EC9_NA_DE(&de);
    EXPECT_EQ(de.mode_flag, 1);
    EXPECT_EQ(de.version, 5);
    EXPECT_EQ(de.gamma_ma, 3.0);
}

TEST_F(NadEc569Test, ComparisonEqualityAndCopy)
{
    NAD_EC5 a = ec5_distinct(), b = ec5_distinct();
    // EC5 reals are compared without a tolerance, unlike those of EC3 and EC9.
    b.gamma_m_solid += 1e-6;
    EXPECT_EQ(Compare_NAD_EC5(&a, &b), 1);  // exact
    // At version 9 the difference in gamma_m_solid no longer counts, although the reader takes
    // that value from version 7 on. One side with the older version is enough, as the next check
    // shows.
    a.version = b.version = 9;
    EXPECT_EQ(Compare_NAD_EC5(&a, &b), 0);
    a.version = 9;
    b.version = 17;
    EXPECT_EQ(Compare_NAD_EC5(&a, &b), 0);
    a.version = 17;
    b = a;
    b.further_int = 9;
    b.further_factor = 9;
    // Version 12 is high enough for the deflections to be compared, yet different further_int and
    // further_factor values still give 0.
    b.version = 12;
    EXPECT_EQ(Compare_NAD_EC5(&a, &b), 0);
    b.deflection[2][1] += 1;
    EXPECT_EQ(Compare_NAD_EC5(&a, &b), 1);
    b = a;
    b.mode_flag = 1;
    EXPECT_EQ(Compare_NAD_EC5(&a, &b), 1);

    NAD_EC5 c = ec5_defaults();
    c.version = 11;
    Copy_NAD_EC5(&c, &a);
    EXPECT_EQ(c.version, 11);
    // The copy keeps the version of its target. It is raised here so that the comparison covers
    // the values.
    c.version = a.version;
    EXPECT_EQ(Compare_NAD_EC5(&c, &a), 0);
    // These two are checked one by one because the comparison above passed over differences in
    // them.
    EXPECT_EQ(c.further_int, a.further_int);
    EXPECT_EQ(c.further_factor, a.further_factor);

    NAD_EC9 x, y;
    Init_NAD_EC9(&x);
    Init_NAD_EC9(&y);
    // A difference of 1e-6 lies within the tolerance of the EC9 check, while 2e-4 does not.
    y.gamma_m0 += 1e-6;
    EXPECT_EQ(Equal_NAD_EC9(&x, &y), 1);
    y.c += 2e-4;
    EXPECT_EQ(Equal_NAD_EC9(&x, &y), 0);
    y.version = 2;
    Copy_NAD_EC9(&y, &x);
    // The target keeps version 2, and the blocks still count as equal although x has version 5.
    EXPECT_EQ(y.version, 2);
    EXPECT_EQ(Equal_NAD_EC9(&x, &y), 1);
    EXPECT_EQ(Equal_NAD_EC9(&x, nullptr), 0);
}
