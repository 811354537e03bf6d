// Tests of the EC3 block: defaults and the German annex values, the section
// rows, round trips, versioned parts, the older layouts of the annex list,
// comparison, copy and the key search that the older layouts use.
#include "nad/nadec3.h"

#include <cstring>
#include <string>

#include "nad/nadfile.h"
#include "nadtest.h"

namespace {

// Fills the block with values that mostly differ from the defaults, so a member that a reader,
// writer or copy misses can be noticed. The versions and the mode flag stay as Init_NAD_EC3 sets
// them.
NAD_EC3 distinct_block()
{
    NAD_EC3 b;
    // The round trip test compares whole blocks with memcmp, which also sees padding bytes, so
    // these start from a fixed value.
    std::memset(&b, 0, sizeof b);
    Init_NAD_EC3(&b);
    NAD_EC3_1& p = b.part1;
    p.gamma_m0 = 1.05;
    p.gamma_m1 = 1.1;
    p.gamma_m2 = 1.3;
    p.gamma_m0_acc = 1.01;
    p.gamma_m1_acc = 1.02;
    p.gamma_m2_acc = 1.2;
    p.f_chi_lt = 1;
    p.gamma_m_fi = 1.1;
    p.lambda_lt0 = 0.2;
    p.beta = 1.0;
    p.f_given = 1;
    p.f = 0.9;
    p.kc_source = 0;
    p.kc = 0.94;
    for (int i = 0; i < 5; ++i) {
        p.e0_elastic[i] = 400 + i;
        p.e0_plastic[i] = 500 + i;
    }
    NAD_EC3_8& q = b.part8;
    q.gamma_m3 = 1.3;
    q.gamma_m4 = 1.05;
    q.gamma_m5 = 1.06;
    q.gamma_m6_ser = 1.07;
    q.gamma_m7 = 1.2;
    q.gamma_m3_ser = 1.15;
    q.shear_lag_note = 2;
    q.eta = 1.0;
    q.gamma_mf[0] = 1.1;
    q.gamma_mf[1] = 1.2;
    q.gamma_mf[2] = 1.25;
    q.gamma_mf[3] = 1.4;
    q.gamma_m_ser = 1.08;
    q.gamma_mu = 1.3;
    return b;
}

std::string section_of(const NAD_EC3& b)
{
    TextStream s;
    Write_NAD_EC3(s.f, &b);
    return s.all();
}

// The target is filled with foreign values first, so the tests see whether the reader resets it:
// gamma_m_fi is 1.1 before the read and must be 1.0 after a section that lacks it. With layout 0
// the reader searches for the key lines itself.
NAD_EC3 read_section(const std::string& text, int layout = 1)
{
    NAD_EC3 b = distinct_block();
    b.mode_flag = 5;
    TextStream s(text);
    Read_NAD_EC3(s.f, &b, layout);
    return b;
}

}  // namespace

class Ec3Test : public NadTest {};

TEST_F(Ec3Test, SectionRowsOfTheDefaults)
{
    NAD_EC3 b;
    Init_NAD_EC3(&b);
    auto lines = lines_of(section_of(b));
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0], " EC3-1 Parameter");
    // The leading 5 is the version of the part. The six factors, f_chi_lt and gamma_m_fi follow.
    EXPECT_EQ(lines[1], " 5 1.000000 1.000000 1.250000 1.000000 1.000000 1.250000 0 1.000000");
    EXPECT_EQ(lines[2], " 0.400000 0.750000 0 1.000000 1 1.000000");
    // The five elastic limits come first, then the five plastic ones, which end with e0_plastic[4]
    // = 100.
    EXPECT_EQ(lines[3], " 350.000000 300.000000 250.000000 200.000000 150.000000"
                        " 300.000000 250.000000 200.000000 150.000000 100.000000");
    EXPECT_EQ(lines[4], " EC3-8 Parameter");
    EXPECT_EQ(lines[5], " 5 1.250000 1.000000 1.000000 1.000000 1.100000 1.100000");
    EXPECT_EQ(lines[6], " 3 1.200000");
    EXPECT_EQ(lines[7], " 1.000000 1.150000 1.150000 1.350000");
    EXPECT_EQ(lines[8], " 1.000000 1.100000");
}

TEST_F(Ec3Test, RoundTripTakesTheModeFlagFromTheHeaderNotTheSection)
{
    NAD_EC3 b = distinct_block();
    b.mode_flag = 1;
    NAD_EC3 r = read_section(section_of(b));
    // The section does not carry the flag, so neither the 1 of the written block nor the 5 set in
    // read_section survives. It is set by hand below so that memcmp checks everything else.
    EXPECT_EQ(r.mode_flag, 0);
    EXPECT_EQ(r.part1.version, 5);
    EXPECT_EQ(r.part8.version, 5);
    r.mode_flag = 1;
    EXPECT_EQ(std::memcmp(&r, &b, sizeof r), 0);
}

TEST_F(Ec3Test, GermanAnnexValues)
{
    NAD_EC3 b;
    Init_NAD_EC3_NA_DE(&b);
    EXPECT_EQ(b.mode_flag, 1);
    EXPECT_EQ(b.part1.gamma_m1, 1.1);
    EXPECT_EQ(b.part1.gamma_m2_acc, 1.15);
    EXPECT_EQ(b.part1.f_chi_lt, 1);
    const double e0[5] = {600, 550, 350, 250, 150};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(b.part1.e0_elastic[i], e0[i]);
        EXPECT_EQ(b.part1.e0_plastic[i], e0[i]);
    }
    EXPECT_EQ(b.part8.gamma_m3, 1.25);
    EXPECT_EQ(b.part8.gamma_mu, 1.1);
}

TEST_F(Ec3Test, OlderPartVersionsKeepTheirMissingValuesAtDefaults)
{
    // A version 2 row ends after f_chi_lt: the version, six factors and the flag. All later
    // members must come from the defaults.
    NAD_EC3 r = read_section(" EC3-1 Parameter\n 2 1.1 1.2 1.3 1.4 1.5 1.6 1\n");
    EXPECT_EQ(r.part1.version, 2);
    EXPECT_EQ(r.part1.gamma_m0, 1.1);
    EXPECT_EQ(r.part1.gamma_m2_acc, 1.6);
    EXPECT_EQ(r.part1.f_chi_lt, 1);
    EXPECT_EQ(r.part1.gamma_m_fi, 1.0);
    EXPECT_EQ(r.part1.lambda_lt0, 0.4);
    EXPECT_EQ(r.part1.e0_plastic[4], 100);
    // No EC3-8 part: defaults with version 0, equal to any other EC3-8 part.
    EXPECT_EQ(r.part8.version, 0);
    EXPECT_EQ(r.part8.gamma_m3, 1.25);
    NAD_EC3 other = r;
    // The two EC3-8 parts hold different numbers, but version 0 on one side is enough to leave
    // them out of the comparison.
    other.part8 = distinct_block().part8;
    EXPECT_EQ(Compare_NAD_EC3(&r, &other), 0);

    NAD_EC3_8 q;
    TextStream s(" 3 1.3 1.0 1.0 1.0 1.1 1.1 2 1.1 1.0 1.1 1.2 1.3\n");
    // The part readers return 0 for a complete row and 1 for one that breaks off, the reverse of
    // what Read_NAD_EC5 returns for success. After the six factors, 2 is the note, 1.1 is eta and
    // the last four fill gamma_mf.
    EXPECT_EQ(Read_NAD_EC3_8(s.f, &q), 0);
    EXPECT_EQ(q.version, 3);
    EXPECT_EQ(q.shear_lag_note, 2);
    EXPECT_EQ(q.gamma_mf[3], 1.3);
    EXPECT_EQ(q.gamma_m_ser, 1.0);
    TextStream t(" 4 1.3 1.0 1.0\n");
    EXPECT_EQ(Read_NAD_EC3_8(t.f, &q), 1);
    NAD_EC3_1 p;
    TextStream u(" 1 1.0 1.1\n");
    EXPECT_EQ(Read_NAD_EC3_1(u.f, &p), 1);
    EXPECT_EQ(p.version, 1);
    // The row breaks off before this factor, so the default remains although the version was
    // already stored.
    EXPECT_EQ(p.gamma_m2, 1.25);
}

TEST_F(Ec3Test, OlderListLayouts)
{
    // Current layout in a list record: the mode flag after " EC3 Parameter".
    NAD_EC3 b = distinct_block();
    NAD_EC3 r = read_section(" Lastfaktoren 1\n EC3 Parameter\n 1\n" + section_of(b), 0);
    EXPECT_EQ(r.mode_flag, 1);
    EXPECT_EQ(r.part1.kc, 0.94);
    EXPECT_EQ(r.part8.gamma_mu, 1.3);
    // Oldest layout: mode flag, the EC3-1 part and six EC3-8 factors.
    r = read_section(" EC3-8 Parameter\n 1 2 1.1 1.2 1.3 1.4 1.5 1.6 1 1.31 1.05 1.06 1.07 1.2 1.15\n", 0);
    // The row reads as mode flag 1, part version 2, six factors, f_chi_lt 1, then gamma_m3 = 1.31
    // up to gamma_m3_ser = 1.15.
    EXPECT_EQ(r.mode_flag, 1);
    EXPECT_EQ(r.part1.version, 2);
    EXPECT_EQ(r.part1.gamma_m1, 1.2);
    EXPECT_EQ(r.part8.version, 0);
    EXPECT_EQ(r.part8.gamma_m3, 1.31);
    EXPECT_EQ(r.part8.gamma_m3_ser, 1.15);
    EXPECT_EQ(r.part8.eta, 1.2);  // default
    // The keys of the next annex are not looked at.
    r = read_section("#NAD\n EC3 Parameter\n 1\n" + section_of(b), 0);
    // Without a key the block does not keep its old contents: the flag goes from 5 to 0 and
    // gamma_m0 from 1.05 to 1.0.
    EXPECT_EQ(r.mode_flag, 0);
    EXPECT_EQ(r.part1.gamma_m0, 1.0);
    EXPECT_EQ(r.part1.version, 0);
}

TEST_F(Ec3Test, CompareAndCopy)
{
    NAD_EC3 a = distinct_block(), b = distinct_block();
    EXPECT_EQ(Compare_NAD_EC3(&a, &b), 0);
    // Reals are compared with a tolerance: a difference of 5e-5 passes, while the 2.5e-4 reached
    // after the next step counts.
    b.part1.gamma_m0 += 5e-5;
    EXPECT_EQ(Compare_NAD_EC3(&a, &b), 0);
    b.part1.gamma_m0 += 2e-4;
    EXPECT_EQ(Compare_NAD_EC3(&a, &b), 1);
    b.part1.version = 1;  // EC3-1 parts of version < 2 are not compared
    EXPECT_EQ(Compare_NAD_EC3(&a, &b), 0);
    b = a;
    b.part1.kc_source = 1;
    EXPECT_EQ(Compare_NAD_EC3(&a, &b), 1);
    b = a;
    b.part8.shear_lag_note = 3;
    EXPECT_EQ(Compare_NAD_EC3(&a, &b), 1);
    b.mode_flag = 1;
    // Puts the EC3-8 part back, so the mode flag is the only difference left.
    b.part8 = a.part8;
    EXPECT_EQ(Compare_NAD_EC3(&a, &b), 1);
    EXPECT_EQ(Compare_NAD_EC3(&a, nullptr), 1);

    NAD_EC3 d;
    Init_NAD_EC3_NA_DE(&d);
    d.part1.version = 2;
    d.part8.version = 0;
    // The target comes first. It keeps its own mode flag and part versions and takes only the
    // values.
    Copy_NAD_EC3(&d, &a);
    EXPECT_EQ(d.mode_flag, 1);
    EXPECT_EQ(d.part1.version, 2);
    EXPECT_EQ(d.part8.version, 0);
    EXPECT_EQ(d.part1.kc, a.part1.kc);
    EXPECT_EQ(d.part8.gamma_mf[3], a.part8.gamma_mf[3]);
}

TEST_F(Ec3Test, KeySearchStopsAtTheNextAnnexAndReturnsToItsStart)
{
    TextStream s("first\n EC0 x\n#NAD\n EC3 Parameter 7\n");
    int version = -1;
    // Moves the start off zero, so that a return to the start can be told from a plain rewind.
    std::fgetc(s.f);
    // Result 2 means that the stop key came first, and the position is back at 1. With a stop key
    // that does not occur, the same search runs past #NAD, returns 1 and reads the 7 behind the
    // key.
    EXPECT_EQ(Find_Key_Spooling(s.f, " EC3 Parameter", "#NAD", &version), 2);
    EXPECT_EQ(std::ftell(s.f), 1);
    EXPECT_EQ(Find_Key_Spooling(s.f, " EC3 Parameter", "#XX", &version), 1);
    EXPECT_EQ(version, 7);
    // The hit before left the stream behind the last line, so nothing remains to be searched.
    EXPECT_EQ(Find_Key_Spooling(s.f, "missing", "#NAD", &version), 0);
    EXPECT_EQ(s.rest(), "");
    TextStream t(" Lastfaktoren\r\n 1 2\n");
    version = 4;
    // The key also matches before a CRLF line end. The 1 on the next line must not be taken as the
    // version.
    EXPECT_EQ(Find_Key_Spooling(t.f, " Lastfaktoren", "#NAD", &version), 1);
    EXPECT_EQ(version, 4);  // no number after the key
    EXPECT_EQ(t.rest(), " 1 2\n");
}
