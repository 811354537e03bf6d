// Concrete and steel class tables: initialisers against hand values of the
// DIN 1045-1 / EC2 formulas, legacy conversions, the partial factors of the
// active annex and the records in the versioned data file.
#include "forms/matclass.h"

#include "base/trackmem.h"
#include "forms/message.h"
#include "nad/nadec2.h"
#include "nad/nadrecord.h"
#include "otools/datafile.h"
#include "otools/olwa.h"
#include "platform/plat_test.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace {

// Fixture for the table and formula tests. The functions under test work on process-wide state
// (tracked memory, message output, the current data file), so it is put back before each test;
// otherwise results would depend on the order the tests run in.
class MatClass : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat_test_reset();
        plat_echo(false);
        Reset_Tracked_Memory();
        Reset_Message_Output();
        // The record readers and writers take no file argument but use the one handed to the data
        // version call, so a file remembered from an earlier test has to be forgotten here.
        Reset_Data_File_State();
    }
    void TearDown() override { Reset_Data_File_State(); }
};

TEST_F(MatClass, CurrentConcreteInitialisers)
{
    ConcreteClassRecord r = {};
    // The density argument counts for lightweight concrete only: 1000 is passed here and 2200 is
    // expected in the record. Strengths and moduli are stored in kN/m², so C20/25 has fck 20000.
    Init_Concrete_Class_DIN(&r, 2, 0, 1000.0);
    EXPECT_STREQ(r.name, "C20/25");
    EXPECT_EQ(r.fck, 20000.0);
    EXPECT_EQ(r.alpha, 0.85);
    EXPECT_EQ(r.density, 2200.0);
    EXPECT_EQ(r.ecm_automatic, 1);
    EXPECT_EQ(r.eps_c1, -0.0021);
    EXPECT_EQ(r.eps_c2u, -0.0035);
    // alpha_i = 0.8 + 28/440, Eci = 9500000 * 28^(1/3)
    EXPECT_NEAR(r.ecm, 24913832.2465, 1e-3);

    // The same record is filled again, so each initialiser must overwrite what the call before
    // left. The index counts the normal classes from C12/15 = 0, which makes 4 C30/37 and 10
    // C60/75. The EC2 modulus uses fcm = 30 + 8 = 38 N/mm², hence the 3.8.
    Init_Concrete_Class_EC2(&r, 4, 0, 0.0);
    EXPECT_STREQ(r.name, "C30/37");
    EXPECT_NEAR(r.ecm, 32836568.03, 0.01);  // 22000000 * 3.8^0.3

    Init_Concrete_Class_DIN(&r, 10, 0, 0.0);
    EXPECT_STREQ(r.name, "C60/75");
    EXPECT_EQ(r.n, 1.9);
    EXPECT_EQ(r.eps_c2, -0.00206);

    // Lightweight LC20/22 at 1800 kg/m³: modulus times (1800/2200)², peak
    // strains -1.2 * (20 + 8) N/mm² / Eci.
    Init_Concrete_Class_DIN(&r, 2, 1, 1800.0);
    EXPECT_STREQ(r.name, "LC20/22");
    EXPECT_EQ(r.alpha, 0.8);
    EXPECT_EQ(r.density, 1800.0);
    EXPECT_NEAR(r.ecm, 16677854.64, 0.01);
    EXPECT_NEAR(r.eps_c1, -0.0011647, 5e-8);
    // For lightweight concrete the strain at failure is the peak strain itself, unlike the normal
    // classes, which hold two separate values.
    EXPECT_EQ(r.eps_c1u, r.eps_c1);

    // Index beyond the table: only the flag and the density change.
    ConcreteClassRecord before = r;
    // The table ends with index 14, so 15 is the first one outside. A caller that passes a wrong
    // index keeps the name and modulus of the class before, which is why the earlier record is
    // copied for comparison.
    Init_Concrete_Class_DIN(&r, 15, 0, 0.0);
    EXPECT_STREQ(r.name, before.name);
    EXPECT_EQ(r.ecm, before.ecm);
    EXPECT_EQ(r.lightweight, 0);
    EXPECT_EQ(r.density, 2200.0);

    ConcreteClassRecord copy = {};
    Copy_Concrete_Class(&copy, &r);
    EXPECT_STREQ(copy.name, r.name);
    EXPECT_EQ(copy.ecm, r.ecm);
}

TEST_F(MatClass, FormulasAgainstHandValues)
{
    // fcm = 80 + 8 = 88 N/mm², so 0.8 + 88/440 reaches exactly 1 and the modulus is 9500000 times
    // the cube root of 88. The next check lies 1 kN/m² lower and divides by Eci, which leaves the
    // bare factor, still below 1.
    EXPECT_NEAR(Ecm_DIN(80000), 9500000.0 * 4.447960181138, 1e-3);          // alpha_i = 1
    EXPECT_NEAR(Ecm_DIN(79999) / Eci_DIN(79999), 0.8 + 87.999 / 440, 1e-12);  // just below 1
    // Above 50 N/mm² the factor grows: 1.1 - 60/500 = 0.98 divides the 1.5. At 50 N/mm² the same
    // term is 1.1 - 50/500 = 1, so the plain 1.5 follows without a jump. The second argument
    // selects the design situation.
    EXPECT_NEAR(Gamma_C_DIN(60000, 0), 1.530612245, 1e-9);  // 1.5 / 0.98
    EXPECT_EQ(Gamma_C_DIN(50000, 0), 1.5);
    EXPECT_EQ(Gamma_C_DIN(20000, 1), 1.3);
    EXPECT_EQ(Gamma_C_DIN(20000, 4), 1.0);
    EXPECT_EQ(Gamma_S_DIN(1), 1.0);
    EXPECT_EQ(Gamma_S_DIN(0), 1.15);
    // At 7 days sqrt(28/7) = 2, so the exponent is the cement coefficient times 1 - 2 = -1. Cement
    // type 1 therefore shows its 0.38 directly and type 9 its 0.21.
    EXPECT_NEAR(Beta_CC(7, 1), 0.683861409, 1e-9);  // exp(-0.38)
    EXPECT_NEAR(Beta_CC(7, 9), std::exp(-0.21), 1e-12);
    EXPECT_EQ(Beta_CC(1, 1), 1.0);
    EXPECT_NEAR(Eta1_Lightweight(1800), 0.4 + 0.6 * 1800 / 2200, 1e-15);
    // 0.3 * 20^(2/3) = 2.21 -> 2.2 N/mm²; 2.12 ln(7.8) = 4.35 -> 4.4 N/mm².
    EXPECT_NEAR(Fctm_Lightweight(20000, 1800), 2200 * (0.4 + 0.6 * 1800 / 2200), 1e-9);
    // The characteristic value is 0.7 times the rounded mean: 0.7 * 2200 = 1540 kN/m², then the
    // same density factor. Rounding has to come before the factor, or the expected figures would
    // not be met.
    EXPECT_NEAR(Fctk_Lightweight(20000, 1800), 1540 * (0.4 + 0.6 * 1800 / 2200), 1e-9);
    // At 2200 kg/m³ the density factor is 0.4 + 0.6 = 1, so the rounded 4.4 N/mm² stands alone.
    // The 7.8 in the logarithm is 1 + (60 + 8)/10.
    EXPECT_NEAR(Fctm_Lightweight(60000, 2200), 4400, 1e-9);
    // A modulus of zero gives a strain of zero instead of a division by it.
    EXPECT_EQ(Peak_Strain_LC(1.2, 28000, 0.0), 0.0);

    struct Case { double fck, e1, e1u; };
    // 22500 lies midway between C20/25 and C25/30, so the peak strain is the mean of -0.0021 and
    // -0.0022. Outside the table the end values hold: 5000 gives the strains of 12000, and 150000
    // those of 100000.
    for (const Case& k : {Case{22500, -0.00215, -0.0035}, Case{12000, -0.0018, -0.0035},
                          Case{5000, -0.0018, -0.0035}, Case{150000, -0.003, -0.003},
                          Case{57500, -0.002675, -0.00335}, Case{100000, -0.003, -0.003}}) {
        double e1 = 0, e1u = 0;
        Interpolate_Peak_Strains(&e1, &e1u, k.fck);
        EXPECT_NEAR(e1, k.e1, 1e-15) << k.fck;
        EXPECT_NEAR(e1u, k.e1u, 1e-15) << k.fck;
    }
}

TEST_F(MatClass, SteelsAndLegacyClasses)
{
    SteelClassRecord s = {};
    Init_Steel_Class_DIN(&s, 1);
    EXPECT_STREQ(s.name, "BSt 500 (B)");
    EXPECT_EQ(s.fyk, 500000.0);
    EXPECT_EQ(s.ftk, 525000.0);
    EXPECT_EQ(s.eps_uk, 0.025);
    EXPECT_EQ(s.es, 200000000.0);
    Init_Steel_Class_EC2(&s, 0);
    EXPECT_STREQ(s.name, "B500A");
    // The EC2 table offers B500A and B500B as 0 and 1. After index 2 the record is expected to
    // hold B500A, the name index 0 gave it just before.
    Init_Steel_Class_EC2(&s, 2);
    EXPECT_STREQ(s.name, "B500A");

    ConcreteClassRecord c = {};
    // Old classes are turned into records of the current form, with a name that marks them as no
    // longer standardised. The fck of B25 is 25000 / 1.28 = 19531.25 kN/m²; the peak strain is
    // then interpolated for that value, while the modulus is a round 30000000 and not the
    // formula's result.
    Convert_Legacy_Concrete(&c, 1);
    EXPECT_STREQ(c.name, "B25 (nicht mehr genormt!)");
    EXPECT_EQ(c.fck, 19531.25);
    // Between C16/20 and C20/25: -0.0019 - 0.0002 * 3531.25 / 4000.
    EXPECT_NEAR(c.eps_c1, -0.0020765625, 1e-15);
    EXPECT_EQ(c.ecm, 30000000.0);
    EXPECT_EQ(c.density, 2200.0);

    Convert_Legacy_Steel(&s, 0);
    EXPECT_STREQ(s.name, "BSt 220/340 (nicht mehr genormt!)");
    EXPECT_EQ(s.fyk, 220000.0);
    EXPECT_EQ(s.ftk, 340000.0);
    EXPECT_EQ(s.eps_uk, 0.005);
    EXPECT_EQ(s.es, 210000000.0);

    LegacyConcreteClassRecord lc = {};
    // Filled with B55 first so that the fall back to B25 further down is visible as a change of
    // the record.
    Init_Legacy_Concrete_Class(&lc, 9);
    EXPECT_STREQ(lc.name, "B55");
    EXPECT_EQ(lc.tau1_poor, 1500.0);
    // A free definition does not exist for the old standard: both functions report this on
    // standard output, return 1 and load a default class. The text is compared byte for byte, with
    // the umlauts as single bytes, and the second message follows the first without a line break.
    testing::internal::CaptureStdout();
    EXPECT_EQ(Free_Legacy_Concrete_Class(&lc), 1);
    LegacySteelClassRecord ls = {};
    EXPECT_EQ(Free_Legacy_Steel_Class(&ls), 1);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "Freie Betondef. f\x81r DIN 1045 (7.88) nicht m\x94glich!\nIntialiesierung mit B25."
                   "Freie Stahldef. f\x81r DIN 1045 (7.88) nicht m\x94glich!\nIntialiesierung mit BSt 500 S.");
    EXPECT_STREQ(lc.name, "B25");
    EXPECT_EQ(lc.beta_r, 17500.0);
    EXPECT_STREQ(ls.name, "BSt 500 S");
    EXPECT_EQ(ls.factor, 1.4);
}

TEST_F(MatClass, PartialFactorsOfTheActiveAnnex)
{
    NAD_EC2* ec2 = Get_Active_NAD_EC2();
    ASSERT_NE(ec2, nullptr);
    // The active annex is shared and is changed in place below, so a copy is kept and written back
    // at the end. The checks in between are EXPECTs, which do not leave the function, so a failed
    // one still reaches the restore.
    const NAD_EC2 saved = *ec2;
    const double gc[4] = {1.5, 1.4, 1.35, 1.2};  // persistent, fatigue, earthquake, accidental
    for (int k = 0; k < 4; ++k) ec2->gamma_c[k] = gc[k];
    ec2->alpha_cc = 0.85;
    ec2->alpha_lct = 0.75;
    // alpha_cc * fck / gamma_c = 0.85 * 20000 / 1.5. Situation 1 divides the 17000 by 1.4;
    // situations 3 and 4 both use the accidental 1.2 and give 14166.67. Situation 5 is unknown and
    // yields 0.
    EXPECT_NEAR(Design_Strength(20000, 0), 11333.3333333, 1e-6);
    EXPECT_NEAR(Design_Strength(20000, 1), 12142.8571429, 1e-6);
    EXPECT_NEAR(Design_Strength(20000, 3), 14166.6666667, 1e-6);
    EXPECT_NEAR(Design_Strength(20000, 4), 14166.6666667, 1e-6);
    EXPECT_EQ(Design_Strength(20000, 5), 0.0);
    EXPECT_EQ(NAD_Factor(8), 0.75);
    EXPECT_EQ(NAD_Gamma_C(2), 1.35);
    EXPECT_EQ(NAD_EC2_Leading_Int(), ec2->mode_flag);
    *ec2 = saved;
}

// Adds a temporary file to the fixture for the record tests. A test either writes records and
// rewinds, or places hand-written text with Put; in both cases Read_Data_Version must come before
// the first record is read.
class MatClassFile : public MatClass {
protected:
    void SetUp() override
    {
        MatClass::SetUp();
        f = tmpfile();
        ASSERT_NE(f, nullptr);
    }
    void TearDown() override
    {
        // TearDown also runs when SetUp failed to open the file, hence the check. The file is
        // closed before the base class drops the data file state that refers to it.
        if (f) fclose(f);
        MatClass::TearDown();
    }
    // Replaces the file rather than overwriting it, so nothing of a longer text before remains
    // behind the new one. The old handle is invalid afterwards: Read_Data_Version has to be called
    // again with the new one.
    void Put(const std::string& text)
    {
        fclose(f);
        f = tmpfile();
        fwrite(text.data(), 1, text.size(), f);
        rewind(f);
    }
    FILE* f = nullptr;
};

TEST_F(MatClassFile, RecordsRoundTripToSevenDigits)
{
    ConcreteClassRecord c = {};
    Init_Concrete_Class_EC2(&c, 3, 1, 1723.4567);
    Copy_String_N(c.name, "Eigener Beton 1", sizeof c.name);
    // More digits than the file keeps, so the round trip has to lose some. The modulus further
    // down is deliberately not the formula's value and its automatic flag is off, which shows that
    // it comes from the file.
    c.fck = 23456.789012;
    c.ecm_automatic = 0;
    c.ecm = 17654321.987;
    SteelClassRecord s = {};
    Init_Steel_Class_DIN(&s, 0);
    s.ftk = 527777.777;
    // The version goes first: it names the file for the two record calls, and reading below must
    // keep the same order of version, concrete, steel.
    ASSERT_EQ(Write_Data_Version(f, 1.0), 0);
    ASSERT_EQ(Write_Concrete_Class(&c), 0);
    ASSERT_EQ(Write_Steel_Class(&s), 0);
    rewind(f);

    ASSERT_EQ(Read_Data_Version(f, 1.0), 0);
    ConcreteClassRecord rc = {};
    // Marker values for two fields the file does not carry. Both are exact binary fractions, so
    // plain equality can show later that reading left them alone.
    rc.eps_c1 = 0.125;
    rc.eps_c1u = 0.25;
    ASSERT_EQ(Read_Concrete_Class(&rc), 0);
    SteelClassRecord rs = {};
    ASSERT_EQ(Read_Steel_Class(&rs), 0);
    EXPECT_STREQ(rc.name, "Eigener Beton 1");
    // Seven significant digits leave a rounding error of at most half a unit in the last one,
    // which is 5e-7 of the value when the leading digit is 1. That relative bound is applied to
    // every number stored.
    for (auto [got, want] : {std::pair{rc.fck, c.fck}, {rc.alpha, c.alpha}, {rc.eps_c2, c.eps_c2},
                             {rc.eps_c2u, c.eps_c2u}, {rc.n, c.n}, {rc.density, c.density},
                             {rc.ecm, c.ecm}, {rs.fyk, s.fyk}, {rs.ftk, s.ftk}, {rs.eps_uk, s.eps_uk},
                             {rs.es, s.es}})
        EXPECT_NEAR(got, want, std::fabs(want) * 5e-7);
    EXPECT_EQ(rc.lightweight, 1);
    EXPECT_EQ(rc.ecm_automatic, 0);
    EXPECT_EQ(rc.eps_c1, 0.125);  // not stored: left as it was
    EXPECT_EQ(rc.eps_c1u, 0.25);
    EXPECT_STREQ(rs.name, "BSt 500 (A)");
    EXPECT_EQ(Current_Structure_Version(), 1.0);
}

TEST_F(MatClassFile, OlderRecordsTakeDefaults)
{
    // Without structure-version line, and of structure 1.1 (modulus stored,
    // no automatic flag). Normal-weight density is always 2200.
    Put(" 1.000000  # Datenversionsnummer\n"
        " C20/25  2.000000e+04  8.500000e-01  -2.000000e-03  -3.500000e-03  2.000000e+00  0  2.400000e+03  0.000000e+00 \n"
        " 1.100000 # Strukturversionsnummer\n"
        " LC20/22  2.000000e+04  8.000000e-01  -2.000000e-03  -3.500000e-03  2.000000e+00  1  1.800000e+03  0.000000e+00  1.500000e+07 \n");
    ASSERT_EQ(Read_Data_Version(f, 1.0), 0);
    // The first record has no structure line and is read in the oldest layout: its modulus is
    // computed from fck, and the 2400 in its density field gives way to 2200. The second takes
    // 1.5e+07 from the file, yet its automatic flag is still set by default.
    ConcreteClassRecord a = {}, b = {};
    ASSERT_EQ(Read_Concrete_Class(&a), 0);
    ASSERT_EQ(Read_Concrete_Class(&b), 0);
    EXPECT_STREQ(a.name, "C20/25");
    EXPECT_EQ(a.ecm_automatic, 1);
    EXPECT_EQ(a.density, 2200.0);
    EXPECT_NEAR(a.ecm, 24913832.2465, 1e-3);
    EXPECT_STREQ(b.name, "LC20/22");
    EXPECT_EQ(b.ecm_automatic, 1);
    EXPECT_EQ(b.density, 1800.0);
    EXPECT_EQ(b.ecm, 15000000.0);
    // The 1.1 announced for the second record is not left standing: the version is back at 1.0, so
    // a later record without a structure line is not taken for the newer layout.
    EXPECT_EQ(Current_Structure_Version(), 1.0);
}

// The density of a lightweight record scales the modulus an older record
// computes (E_cm of DIN 1045-1 times (density / 2200)²): a density outside
// the field's bound of 500 to 2200 kg/m³ is refused with its line and text,
// the bounds themselves read. A normal-weight record keeps 2200 whatever it
// stores.
TEST_F(MatClassFile, LightweightDensityOutsideItsBoundIsRefused)
{
    const std::string head = " 1.000000  # Datenversionsnummer\n";
    // Builds a record of the oldest layout in which only the lightweight flag and the density
    // vary. Behind the head it stands on the second line of the file, the one the messages must
    // name.
    const auto record = [](const char* lightweight, const char* density) {
        return std::string(" LC20/22  2.000000e+04  8.000000e-01  -2.000000e-03  -3.500000e-03  2.000000e+00  ") +
               lightweight + "  " + density + "  0.000000e+00 \n";
    };
    struct Bad { const char* density; const char* message; };
    // 499.9 and 2200.1 lie just outside the two bounds. 1.0e+308 is a valid number whose square
    // would overflow in the modulus. The first message also checks the quoted rest of the line,
    // which begins at the refused field.
    const Bad bad[] = {
        {"1.0e+308", "Betonklasse: Feld \"Rohdichte\" in Zeile 2 liegt nicht zwischen 500 und 2200 kg/m³ "
                     "(\"1.0e+308  0.000000e+00 \")"},
        {"4.999e+02", "Betonklasse: Feld \"Rohdichte\" in Zeile 2 liegt nicht zwischen 500 und 2200 kg/m³"},
        {"2.2001e+03", "Betonklasse: Feld \"Rohdichte\" in Zeile 2 liegt nicht zwischen 500 und 2200 kg/m³"},
        {"-1.8e+03", "Betonklasse: Feld \"Rohdichte\" in Zeile 2 liegt nicht zwischen 500 und 2200 kg/m³"},
    };
    for (const Bad& k : bad) {
        SCOPED_TRACE(k.density);
        plat_journal_clear();
        Put(head + record("1", k.density));
        ASSERT_EQ(Read_Data_Version(f, 1.0), 0);
        ConcreteClassRecord r = {};
        EXPECT_EQ(Read_Concrete_Class(&r), 1);
        EXPECT_EQ(plat_journal_find(nullptr, k.message), 1);
    }
    // The bounds: E_cm = 24913832.2465 kN/m² (fck 20 N/mm², DIN 1045-1)
    // times (500 / 2200)² = 1286871.5003, times 1 at 2200.
    struct Good { const char* lightweight; const char* density; double ecm; double density_read; };
    // The last case stores 1.0e+308 in a normal-weight record: the bound is not applied there, the
    // field is replaced by 2200 and the modulus is the one of the full density.
    const Good good[] = {
        {"1", "5.000000e+02", 1286871.5003370515, 500.0},
        {"1", "2.200000e+03", 24913832.24652532, 2200.0},
        {"0", "1.0e+308", 24913832.24652532, 2200.0},
    };
    for (const Good& k : good) {
        SCOPED_TRACE(k.density);
        plat_journal_clear();
        Put(head + record(k.lightweight, k.density));
        ASSERT_EQ(Read_Data_Version(f, 1.0), 0);
        ConcreteClassRecord r = {};
        ASSERT_EQ(Read_Concrete_Class(&r), 0);
        EXPECT_EQ(r.density, k.density_read);
        EXPECT_NEAR(r.ecm, k.ecm, k.ecm * 1e-12);
        EXPECT_EQ(plat_journal_find(nullptr, "Betonklasse"), 0);
    }
}

TEST_F(MatClassFile, CorruptNewerAndShortRecordsAreRefused)
{
    struct Case { const char* file; const char* message; };
    // An unreadable word, a file that ends inside the record, and a structure version newer than
    // the reader knows. The data version is fine in each, so the refusal comes from the record
    // call and not from Read_Data_Version.
    const Case cases[] = {
        {" 1.0\n 1.200000 # Strukturversionsnummer\n C20/25  2.0e+04  abc \n",
         "Betonklasse: Feld \"alpha\" in Zeile 3 nicht lesbar (\"abc \")"},
        {" 1.0\n 1.200000 # Strukturversionsnummer\n C20/25  2.0e+04 ",
         "Betonklasse: Feld \"alpha\" in Zeile 3 nicht lesbar (\"Dateiende\")"},
        {" 1.0\n 1.300000 # Strukturversionsnummer\n C20/25 \n",
         "Alte Programmversion -> kann Daten nicht lesen!"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.file);
        plat_journal_clear();
        Put(k.file);
        ASSERT_EQ(Read_Data_Version(f, 1.0), 0);
        ConcreteClassRecord r = {};
        EXPECT_EQ(Read_Concrete_Class(&r), 1);
        EXPECT_EQ(plat_journal_find(nullptr, k.message), 1);
    }
    // A steel record cut short.
    plat_journal_clear();
    // The missing field is looked for past the line break, so the message names the fourth line
    // although the record stands on the third.
    Put(" 1.0\n 1.000000 # Strukturversionsnummer\n B500A 5.0e+05 5.25e+05\n");
    ASSERT_EQ(Read_Data_Version(f, 1.0), 0);
    SteelClassRecord s = {};
    EXPECT_EQ(Read_Steel_Class(&s), 1);
    EXPECT_EQ(plat_journal_find(nullptr, "Stahlklasse: Feld \"eps_uk\" in Zeile 4 nicht lesbar (\"Dateiende\")"), 1);

    // Damaged steel records (fyk, ftk, eps_uk, Es, reserve on one line) are
    // refused naming the line and what stands there, and the record handed
    // in stays as it was: a value too many (it would shift E_s to 7.5 and
    // leave the real modulus behind), strengths, strain and modulus out of
    // range.
    const struct {
        const char* record;
        const char* message;
    } steel[] = {
        {"B500A 5.0e+05 5.25e+05 0.05 7.5 2.0e+08 0.0",
         "Stahlklasse: Zeile 3 hat Werte hinter dem letzten Feld (\"0.0\")"},
        {"B500A 5.0e+05 -1 0.05 2.0e+08 0.0",
         "Stahlklasse: Feld \"ftk\" in Zeile 3 liegt unter fyk (\"-1 0.05 2.0e+08 0.0\")"},
        {"B500A 5.0e+05 4.0e+05 0.05 2.0e+08 0.0",
         "Stahlklasse: Feld \"ftk\" in Zeile 3 liegt unter fyk (\"4.0e+05 0.05 2.0e+08 0.0\")"},
        {"B500A 0.0 5.25e+05 0.05 2.0e+08 0.0",
         "Stahlklasse: Feld \"fyk\" in Zeile 3 ist nicht positiv (\"0.0 5.25e+05 0.05 2.0e+08 0.0\")"},
        {"B500A 5.0e+05 5.25e+05 -0.05 2.0e+08 0.0",
         "Stahlklasse: Feld \"eps_uk\" in Zeile 3 ist nicht positiv (\"-0.05 2.0e+08 0.0\")"},
        {"B500A 5.0e+05 5.25e+05 0.05 -2.0e+08 0.0",
         "Stahlklasse: Feld \"Es\" in Zeile 3 ist nicht positiv (\"-2.0e+08 0.0\")"},
    };
    SteelClassRecord before = {};
    // This class differs from the damaged records in name and eps_uk (0.025 against 0.05), so a
    // reader that stored fields before checking the whole line would be noticed.
    Init_Steel_Class_DIN(&before, 1);
    for (const auto& k : steel) {
        SCOPED_TRACE(k.record);
        plat_journal_clear();
        Put(std::string(" 1.0\n 1.000000 # Strukturversionsnummer\n ") + k.record + "\n");
        ASSERT_EQ(Read_Data_Version(f, 1.0), 0);
        SteelClassRecord r = before;
        EXPECT_EQ(Read_Steel_Class(&r), 1);
        EXPECT_EQ(plat_journal_find(nullptr, k.message), 1) << k.message;
        EXPECT_STREQ(r.name, before.name);
        EXPECT_EQ(r.fyk, before.fyk);
        EXPECT_EQ(r.ftk, before.ftk);
        EXPECT_EQ(r.eps_uk, before.eps_uk);
        EXPECT_EQ(r.es, before.es);
    }
    // The record whole, with a comment behind it, still reads.
    Put(" 1.0\n 1.000000 # Strukturversionsnummer\n B500A 5.0e+05 5.25e+05 0.05 2.0e+08 0.0 # B\n");
    ASSERT_EQ(Read_Data_Version(f, 1.0), 0);
    SteelClassRecord r = before;
    EXPECT_EQ(Read_Steel_Class(&r), 0);
    EXPECT_EQ(r.es, 2.0e+08);
    EXPECT_EQ(r.ftk, 5.25e+05);
}

}  // namespace
