// The member data against a crack check, per norm family: the positions the
// messages name are the places (from 1) of the member's block that the
// family reads (section word or value k is place k - 10 + 1), the class of
// old DIN 1045 gives its width with the methods 1 and 4, a check without its
// width is refused, a switch that is 0 and a width outside 0.01 to 1.0 mm
// are warned.
#include "rcdesign/memberdata.h"

#include "design/codedfields.h"
#include "design/tests/docpositions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

struct Member {
    int32_t words[128] = {};
    float values[256] = {};
};

// A 30 cm shell element with axis distances 5 cm, limit bar diameters 12 mm,
// C30/37 and B500A where the family reads them (DIN 1045-1: words 27, 28; EN 1992-1-1: 46, 47; old
// DIN 1045: 13, 14) and the crack switch on (words 31, 50, 22).
Member member(int set)
{
    Member m;
    m.words[0] = 3;
    m.words[3] = 5;
    m.words[11] = 1;
    m.values[0] = 30.0f;
    for (int k = 10; k < 14; ++k) m.values[k] = 5.0f;
    if (set == 1) m.words[27] = 10, m.words[28] = 2, m.words[31] = 1;
    if (set == 4) m.words[46] = 10, m.words[47] = 2, m.words[50] = 1;
    if (set == 0) m.words[13] = 1, m.words[14] = 2, m.words[22] = 1;
    // Limit bar diameters 12 mm where the family reads them (DIN 1045-1:
    // values 32 to 35, EN 1992-1-1: 63 to 66, old DIN 1045: 21 to 24).
    const int bars = set == 1 ? 32 : (set == 4 ? 63 : 21);
    for (int k = 0; k < 4; ++k) m.values[bars + k] = 12.0f;
    return m;
}

struct Result {
    int answer;
    std::string why;
    std::vector<std::pair<int32_t, std::string>> warnings;
};

void collect(int32_t number, const char* text, void* user)
{
    static_cast<Result*>(user)->warnings.emplace_back(number, text);
}

// The member check of the type with the check's options.
Result run_options(int32_t type, const std::vector<int32_t>& options, const Member& m)
{
    Result r;
    char why[400];
    r.answer = Check_Rc_Member_Data(type, options.data(), int32_t(options.size()), m.words, m.values, collect, &r, why,
                                    sizeof why);
    r.why = why;
    return r;
}

Result check(int32_t type, int method, const Member& m)
{
    return run_options(type, {method, 0, 0, 1, 0, 0, 0}, m);
}

TEST(MemberData, CrackCheckWithoutItsWidthIsRefusedNamingThePlaces)
{
    struct Case {
        const char* what;
        int32_t type;
        int method;
        Member m;
        const char* why;   // empty: accepted
    };
    Member din = member(1), en = member(4), old1 = member(0), old2 = member(0), strain = member(1);
    din.words[35] = 3;    // DIN 1045-1 class 3: not read by the check
    old1.words[24] = 0;   // old DIN 1045 row 1: w_k 0.40 mm from the class
    old2.words[24] = -1;  // widths given directly, none given
    strain.values[34] = 0.0f;  // method 0: no permissible strain
    const std::vector<Case> cases = {
        {"DIN 1045-1, class 3", 32, 4, din,
         "das Rissverfahren 4 (w0 der Nachweisdaten) braucht eine Rissbreite, die Rissbreite w_k an Stelle 22 der "
         "Gleitkommazahlen ist 0 mm; die Anforderungsklasse 3 an Stelle 26 der ganzen Zahlen gibt bei DIN 1045-1 "
         "keine Rissbreite (nur DIN 1045 mit den Verfahren 1 und 4)"},
        // EN 1992-1-1 reads w_ku at section value 62 (key 31 of set 4).
        {"EN 1992-1-1", 42, 1, en,
         "das Rissverfahren 1 (w0 der Nachweisdaten) braucht eine Rissbreite, die Rissbreite w_k an Stelle 53 der "
         "Gleitkommazahlen ist 0 mm"},
        {"old DIN 1045, class row 1", 2, 1, old1, ""},
        // Old DIN 1045 reads w_ku at section value 25 (key 31 of set 0).
        {"old DIN 1045, Schiessl", 2, 2, old2,
         "das Rissverfahren 2 (w0 der Nachweisdaten) braucht eine Rissbreite, die Rissbreite w_k an Stelle 16 der "
         "Gleitkommazahlen ist 0 mm"},
        // The permissible strain of method 0 stands in the first limit
        // diameter, key 34: section value 34.
        {"DIN 1045-1, method 0", 32, 0, strain,
         "das Rissverfahren 0 (w0 der Nachweisdaten) braucht die zul\x84ssige Stahldehnung an Stelle 25 der "
         "Gleitkommazahlen (Wert 0)"},
    };
    for (const Case& c : cases) {
        const Result r = check(c.type, c.method, c.m);
        EXPECT_EQ(r.answer, c.why[0] ? 0 : 1) << c.what;
        EXPECT_EQ(r.why, c.why) << c.what;
        EXPECT_TRUE(r.warnings.empty()) << c.what;
    }
}

TEST(MemberData, SwitchOffAndImplausibleWidthsAreWarned)
{
    // The EN 1992-1-1 crack switch is key 31 of set 4: section word 50,
    // place 41.
    Member off = member(4);
    off.words[50] = 0;
    Result r = check(42, 4, off);
    EXPECT_EQ(r.answer, 1);
    ASSERT_EQ(r.warnings.size(), 1u);
    EXPECT_EQ(r.warnings[0].first, kRcWarnSwitchedOff);
    EXPECT_EQ(r.warnings[0].second, "der Schalter des Rissnachweises an Stelle 41 der ganzen Zahlen ist 0; der "
                                     "Nachweis bemisst den Stab nicht");
    // DIN 1045-1: w_ku 0.2 mm is plausible, w_ko (section value 88) 5 mm is
    // not; 0.01 and 1.0 mm are the ends of the range and pass.
    Member widths = member(1);
    widths.values[31] = 0.2f;
    widths.values[88] = 5.0f;
    r = check(32, 4, widths);
    EXPECT_EQ(r.answer, 1);
    ASSERT_EQ(r.warnings.size(), 1u);
    EXPECT_EQ(r.warnings[0].first, kRcWarnCrackWidth);
    EXPECT_EQ(r.warnings[0].second,
              "Rissbreite w_ko = 5 mm an Stelle 79 der Gleitkommazahlen liegt nicht im Bereich 0.01 bis 1.0 mm");
    widths.values[31] = 0.01f;
    widths.values[88] = 1.0f;
    EXPECT_TRUE(check(32, 4, widths).warnings.empty());
    // A w_ko of 0 takes w_ku without a word; a negative one is no width.
    widths.values[88] = 0.0f;
    EXPECT_TRUE(check(32, 4, widths).warnings.empty());
    widths.values[88] = -0.15f;
    r = check(32, 4, widths);
    ASSERT_EQ(r.warnings.size(), 1u);
    EXPECT_EQ(r.warnings[0].second,
              "Rissbreite w_ko = -0.15 mm an Stelle 79 der Gleitkommazahlen liegt nicht im Bereich 0.01 bis 1.0 mm");
}

// The documented ranges of the member's reals, at their ends: an axis
// distance of 1 cm holds cover and half a bar (below it: a value typed in m,
// 0.05 for 5 cm); base reinforcement 0 to 10000 cm2/m (a metre of steel);
// limit bar diameters of 4 to 50 mm for a crack check of the methods 1 to
// 4 (method 0 reads permissible strains there: below); stress limits
// (magnitudes) above 0 up to 200 and 2000 MN/m2 where the stress check
// reads them.
TEST(MemberData, ValuesOutsideTheirMeaningAreRefusedNamingThePlace)
{
    struct Case {
        const char* what;
        int32_t type;
        int method;   // w0 (crack method, concrete stress switch)
        int value;    // section value set (place = value - 9)
        float v;
        const char* why;  // empty: accepted
    };
    const std::vector<Case> cases = {
        {"axis 1 cm", 31, 0, 10, 1.0f, ""},
        {"axis in m", 31, 0, 10, 0.05f,
         "Achsabstand 1 (Stelle 1 der Gleitkommazahlen) = 0.05 cm ist kleiner als 1 cm (Achsabst\x84nde in cm)"},
        {"axis 4 in m", 41, 0, 13, 0.06f,
         "Achsabstand 4 (Stelle 4 der Gleitkommazahlen) = 0.06 cm ist kleiner als 1 cm (Achsabst\x84nde in cm)"},
        {"base 0", 31, 0, 15, 0.0f, ""},
        {"base 10000", 31, 0, 18, 10000.0f, ""},
        {"base negative", 31, 0, 15, -3.93f,
         "Grundbewehrung a_s01o in cm\xFD/m (Stelle 6 der Gleitkommazahlen) = -3.93 liegt nicht in den erlaubten "
         "Werten 0 bis 10000"},
        {"base 2u huge", 2, 0, 18, 1e30f,
         "Grundbewehrung a_s02u in cm\xFD/m (Stelle 9 der Gleitkommazahlen) = 1e+30 liegt nicht in den erlaubten "
         "Werten 0 bis 10000"},
        {"shear base negative", 41, 0, 87, -1.0f,
         "Grundbewehrung a_sq0 in cm\xFD/m\xFD (Stelle 78 der Gleitkommazahlen) = -1 liegt nicht in den erlaubten "
         "Werten 0 bis 10000"},
        // DIN 1045-1 reads d_s1o at section value 32 (place 23), EN 1992-1-1
        // at 63 (place 54); the bending design does not read them.
        // The methods 1 to 4 read diameters of reinforcing steels, 4 to 50
        // mm (1.0 is 10 mm typed in cm); method 0 permissible strains.
        {"d_s 50 mm", 32, 4, 32, 50.0f, ""},
        {"d_s 4 mm", 32, 1, 35, 4.0f, ""},
        {"d_s negative", 32, 4, 32, -1e30f,
         "Grenzdurchmesser d_s1o in mm (Stelle 23 der Gleitkommazahlen) = -1e+30 liegt nicht in den erlaubten Werten 4 "
         "bis 50"},
        {"d_s 0 EN", 42, 4, 63, 0.0f,
         "Grenzdurchmesser d_s1o in mm (Stelle 54 der Gleitkommazahlen) = 0 liegt nicht in den erlaubten Werten 4 bis "
         "50"},
        {"d_s in cm", 42, 1, 65, 1.0f,
         "Grenzdurchmesser d_s1u in mm (Stelle 56 der Gleitkommazahlen) = 1 liegt nicht in den erlaubten Werten 4 bis "
         "50"},
        {"d_s 100 mm", 32, 2, 33, 100.0f,
         "Grenzdurchmesser d_s2o in mm (Stelle 24 der Gleitkommazahlen) = 100 liegt nicht in den erlaubten Werten 4 bis "
         "50"},
        {"strain method 0", 32, 0, 32, 1.5f, ""},
        {"strain method 0 negative", 32, 0, 32, -1e30f,
         "das Rissverfahren 0 (w0 der Nachweisdaten) liest an Stelle 23 der Gleitkommazahlen (d_s1o) die "
         "zul\x84ssige Stahldehnung in Promille, keinen Durchmesser: -1e+30 liegt nicht im Bereich \x81" "ber 0 bis "
         "2.5 Promille (f_yk/E_s = 500/200000 MN/m\xFD des Betonstahls; eine gr\x94\xE1" "ere Dehnung erreicht der "
         "Stahl unter f_yk nicht, sie begrenzt nichts)"},
        {"d_s not read by bending", 31, 0, 32, -1e30f, ""},
        // Stress check: the concrete limit (value 29, place 20) is a
        // magnitude; read only with w0 set.
        {"concrete limit -18", 34, 1, 29, -18.0f, ""},
        {"concrete limit huge", 34, 1, 29, 1e30f,
         "Grenze der Betondruckspannung (Stelle 20 der Gleitkommazahlen) = 1e+30 MN/m\xFD liegt nicht im Bereich "
         "\x81" "ber 0 bis 200 MN/m\xFD"},
        {"concrete limit 0", 34, 1, 29, 0.0f,
         "Grenze der Betondruckspannung (Stelle 20 der Gleitkommazahlen) = 0 MN/m\xFD liegt nicht im Bereich "
         "\x81" "ber 0 bis 200 MN/m\xFD"},
        {"concrete check off", 34, 0, 29, 1e30f, ""},
    };
    for (const Case& c : cases) {
        const int set = c.type / 10 == 4 ? 4 : (c.type / 10 == 3 ? 1 : 0);
        Member m = member(set);
        // Everything a check reads in range: widths, permissible strains
        // of method 0 (2 per mille, below the 2.5 of B500A) and stress
        // limits.
        m.values[31] = m.values[62] = 0.2f;
        if (c.type % 10 == 2 && c.method == 0)
            for (int k = 32; k <= 35; ++k) m.values[k] = 2.0f;
        m.values[29] = 18.0f;
        m.values[30] = 400.0f;
        m.words[33] = 1;  // DIN 1045-1 stress switch
        m.values[c.value] = c.v;
        const Result r = check(c.type, c.method, m);
        EXPECT_EQ(r.answer, c.why[0] ? 0 : 1) << c.what;
        EXPECT_EQ(r.why, c.why) << c.what;
    }
}

// Crack method 0 reads a permissible steel strain (per mille) in each field
// of the limit diameters; the steel strain the check compares, sigma_s/E_s,
// stays below the yield strain f_yk/E_s up to the yield strength, so a
// larger one limits nothing (a diameter of 12 mm kept there reads 12 per
// mille) and is refused, naming the field, the bound and the steel. The
// bounds by hand, 1000 f_yk/E_s: B500A (DIN 1045-1 code 2) 500/200000 =
// 2.5; B550B (code 8) 550/200000 = 2.75; a steel of the user's values
// (EN 1992-1-1 code 4) with f_yk 435, E_s 195000: 2.2308, with E_s left 0
// (200000): 2.175; old DIN 1045 BSt 420 (code 1) 420/210000 = 2.0. A strain
// at the bound passes; 0 in a field the check reads is refused as before.
// A steel of the user's values as the bending reinforcement needs its eps_su
// (EN 1992-1-1 real 65, value 74), where its stress-strain law ends: 0 is
// refused, naming the steel and the field. As the steel of the links only
// (word 48, the bending steel B500A) it takes no strain law and passes.
TEST(MemberData, UserSteelOfTheBendingReinforcementNeedsItsUltimateStrain)
{
    const struct {
        const char* what;
        int bending, links;
        float epsSu;
        const char* why;   // empty: accepted
    } cases[] = {
        {"bending steel without eps_su", 4, 2, 0.0f,
         "der Betonstahl 4 (Stahl mit eigenen Werten) an Stelle 38 der ganzen Zahlen braucht die Bruchdehnung eps_su "
         "an Stelle 65 der Gleitkommazahlen (Wert 0 Promille)"},
        {"bending steel with eps_su", 4, 2, 25.0f, ""},
        {"links only", 2, 4, 0.0f, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Member m = member(4);
        m.words[47] = c.bending;
        m.words[48] = c.links;
        m.words[49] = 1;                    // shear design allowed
        m.values[72] = 500.0f;              // f_yk
        m.values[74] = c.epsSu;
        const Result r = check(41, 1, m);
        EXPECT_EQ(r.answer, c.why[0] ? 0 : 1) << r.why;
        EXPECT_EQ(r.why, c.why);
    }
}

TEST(MemberData, PermissibleStrainOfMethodZeroAtMostTheYieldStrain)
{
    struct Case {
        const char* what;
        int32_t type;
        int steel;     // steel code at the family's word
        float fyk, es; // user steel: reals 63, 66 of EN 1992-1-1 (values 72, 75)
        int field;     // 0..3: d_s1o, d_s2o, d_s1u, d_s2u
        float strain;
        double bound;  // hand value of f_yk/E_s, per mille
        const char* steel_text;  // "500/200000"
    };
    const std::vector<Case> cases = {
        {"B500A at the bound", 32, 2, 0, 0, 2, 2.5f, 2.5, ""},
        {"B500A above", 32, 2, 0, 0, 2, 2.51f, 2.5, "500/200000"},
        {"B500A diameter kept", 32, 2, 0, 0, 0, 12.0f, 2.5, "500/200000"},
        {"B550B at the bound", 32, 8, 0, 0, 3, 2.75f, 2.75, ""},
        {"B550B above", 32, 8, 0, 0, 3, 2.8f, 2.75, "550/200000"},
        {"user steel below", 42, 4, 435.0f, 195000.0f, 1, 2.23f, 435.0 / 195.0, ""},
        {"user steel above", 42, 4, 435.0f, 195000.0f, 1, 2.24f, 435.0 / 195.0, "435/195000"},
        {"user steel without E_s", 42, 4, 435.0f, 0.0f, 2, 2.18f, 2.175, "435/200000"},
        {"old BSt 420 at the bound", 2, 1, 0, 0, 0, 2.0f, 2.0, ""},
        {"old BSt 420 above", 2, 1, 0, 0, 3, 2.1f, 2.0, "420/210000"},
    };
    static const char* const kNames[4] = {"d_s1o", "d_s2o", "d_s1u", "d_s2u"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int set = c.type / 10 == 4 ? 4 : (c.type / 10 == 3 ? 1 : 0);
        Member m = member(set);
        // Steel word (DIN 1045-1 28, EN 1992-1-1 47, old DIN 1045 14) and the
        // first limit diameter (values 32, 63, 21; place = value - 9).
        m.words[set == 1 ? 28 : (set == 4 ? 47 : 14)] = c.steel;
        const int first = set == 1 ? 32 : (set == 4 ? 63 : 21);
        for (int k = 0; k < 4; ++k) m.values[first + k] = 2.0f;
        // A user steel carries its eps_su (real 65, value 74): 25 per mille.
        if (c.fyk > 0.0f) m.values[72] = c.fyk, m.values[74] = 25.0f, m.values[75] = c.es;
        m.values[first + c.field] = c.strain;
        const Result r = check(c.type, 0, m);
        if (!c.steel_text[0]) {
            EXPECT_EQ(r.answer, 1) << r.why;
            continue;
        }
        char bound[16];
        std::snprintf(bound, sizeof bound, "%.4g", c.bound);
        char strain[16];
        std::snprintf(strain, sizeof strain, "%.4g", double(c.strain));
        const std::string want = "das Rissverfahren 0 (w0 der Nachweisdaten) liest an Stelle " +
                                 std::to_string(first + c.field - 9) + " der Gleitkommazahlen (" + kNames[c.field] +
                                 ") die zul\x84ssige Stahldehnung in Promille, keinen Durchmesser: " + strain +
                                 " liegt nicht im Bereich \x81" "ber 0 bis " + bound + " Promille (f_yk/E_s = " +
                                 c.steel_text + " MN/m\xFD des Betonstahls; eine gr\x94\xE1" "ere Dehnung erreicht "
                                 "der Stahl unter f_yk nicht, sie begrenzt nichts)";
        EXPECT_EQ(r.answer, 0);
        EXPECT_EQ(r.why, want);
    }
    // A field of method 0 left 0 other than d_s1u: refused as before.
    Member zero = member(1);
    for (int k = 32; k <= 35; ++k) zero.values[k] = 2.0f;
    zero.values[35] = 0.0f;
    const Result r = check(32, 0, zero);
    EXPECT_EQ(r.answer, 0);
    EXPECT_NE(r.why.find("an Stelle 26 der Gleitkommazahlen (d_s2u) die zul\x84ssige Stahldehnung in Promille, keinen "
                         "Durchmesser: 0 liegt nicht im Bereich \x81" "ber 0 bis 2.5 Promille"),
              std::string::npos)
        << r.why;
    // The methods 1 to 4 read diameters there: 12 mm passes.
    Member diameters = member(1);
    diameters.values[31] = 0.2f;
    const Result d = check(32, 1, diameters);
    EXPECT_EQ(d.answer, 1) << d.why;
}

// The strain bound of method 0 is the yield strain of the bending
// reinforcement's steel, not of the links' steel, which the member names
// too (DIN 1045-1: bending steel word 28, links' steel word 29 with the
// shear switch word 30; EN 1992-1-1: 47, 48, 49). By hand, 1000 f_yk/E_s:
// B500A (code 2) 500/200000 = 2.5, B550B (code 8) 550/200000 = 2.75. A
// strain of 2.6 per mille lies between them: refused under a bending B500A
// whatever links of B550B allow, passed under a bending B550B with links of
// B500A.
TEST(MemberData, StrainBoundOfMethodZeroIsTheBendingSteels)
{
    const struct {
        const char* what;
        int32_t type;
        int bending, links;  // steel codes
        const char* refused;  // "f_yk/E_s = ..." of the refusal (empty: passed)
    } cases[] = {
        {"DIN 1045-1, bending B500A, links B550B", 32, 2, 8, "500/200000"},
        {"DIN 1045-1, bending B550B, links B500A", 32, 8, 2, ""},
        {"EN 1992-1-1, bending B500A, links B550B", 42, 2, 8, "500/200000"},
        {"EN 1992-1-1, bending B550B, links B500A", 42, 8, 2, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int set = c.type / 10 == 4 ? 4 : 1;
        Member m = member(set);
        const int steel = set == 1 ? 28 : 47, first = set == 1 ? 32 : 63;
        m.words[steel] = c.bending;
        m.words[steel + 1] = c.links;
        m.words[steel + 2] = 1;  // shear design on
        for (int k = 0; k < 4; ++k) m.values[first + k] = 2.0f;
        m.values[first + 2] = 2.6f;  // d_s1u
        const Result r = check(c.type, 0, m);
        if (!c.refused[0]) {
            EXPECT_EQ(r.answer, 1) << r.why;
            continue;
        }
        EXPECT_EQ(r.answer, 0);
        EXPECT_EQ(r.why, "das Rissverfahren 0 (w0 der Nachweisdaten) liest an Stelle " + std::to_string(first + 2 - 9) +
                             " der Gleitkommazahlen (d_s1u) die zul\x84ssige Stahldehnung in Promille, keinen "
                             "Durchmesser: 2.6 liegt nicht im Bereich \x81" "ber 0 bis 2.5 Promille (f_yk/E_s = " +
                             c.refused + " MN/m\xFD des Betonstahls; eine gr\x94\xE1" "ere Dehnung erreicht der "
                             "Stahl unter f_yk nicht, sie begrenzt nichts)");
    }
}

// The water-tightness check reads x_min at its family's place (DIN 1045-1
// real 106, value 115; EN 1992-1-1 real 110, value 119), 0 taking 30 mm. A
// depth kept only at the other family's place is refused, as a crack width
// kept so is; a depth at the check's own place is taken whatever the other
// place holds.
TEST(MemberData, WaterDepthAtTheOtherFamilysPlaceIsRefused)
{
    struct Case {
        const char* what;
        int32_t type;
        float din, en;   // x_min at reals 106 and 110
        const char* why; // empty: accepted
    };
    const std::vector<Case> cases = {
        {"EN check, DIN place only", 45, 50.0f, 0.0f,
         "Mindesth\x94he der Druckzone x_min in mm an Stelle 110 der Gleitkommazahlen ist 0 (der Nachweis n\x84hme 30 "
         "mm, mit den empfohlenen Werten min(50 mm; 0,2 h)), an Stelle 106 steht 50 der DIN 1045-1: ein Nachweis der "
         "EN 1992-1-1 liest den Wert an Stelle 110"},
        {"DIN check, EN place only", 35, 0.0f, 40.0f,
         "Mindesth\x94he der Druckzone x_min in mm an Stelle 106 der Gleitkommazahlen ist 0 (der Nachweis n\x84hme 30 "
         "mm), an Stelle 110 steht 40 der EN 1992-1-1: ein Nachweis der DIN 1045-1 liest den Wert an Stelle 106"},
        {"EN check, both places", 45, 50.0f, 30.0f, ""},
        {"DIN check, its own place", 35, 50.0f, 0.0f, ""},
        {"neither place: 30 mm", 45, 0.0f, 0.0f, ""},
        // The own place outside its values is named by the domain table.
        {"EN check, 5 typed in cm", 45, 0.0f, 5.0f,
         "Mindesth\x94he der Druckzone x_min in mm (Stelle 110 der Gleitkommazahlen) = 5 liegt nicht in den "
         "erlaubten Werten 0, 10 und mehr (0 nimmt 30 mm; 5 cm oder 0.05 m sind 50 mm)"},
        {"DIN check, negative", 35, -30.0f, 0.0f,
         "Mindesth\x94he der Druckzone x_min in mm (Stelle 106 der Gleitkommazahlen) = -30 liegt nicht in den "
         "erlaubten Werten 0, 10 und mehr (0 nimmt 30 mm; 5 cm oder 0.05 m sind 50 mm)"},
        {"DIN check, 10 mm", 35, 10.0f, 0.0f, ""},
        {"DIN check, 9.99 mm", 35, 9.99f, 0.0f,
         "Mindesth\x94he der Druckzone x_min in mm (Stelle 106 der Gleitkommazahlen) = 9.99 liegt nicht in den "
         "erlaubten Werten 0, 10 und mehr (0 nimmt 30 mm; 5 cm oder 0.05 m sind 50 mm)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int set = c.type / 10 == 4 ? 4 : 1;
        Member m = member(set);
        // The water-tightness switch: DIN 1045-1 word 84, EN 1992-1-1 83.
        m.words[set == 1 ? 84 : 83] = 1;
        m.values[115] = c.din;
        m.values[119] = c.en;
        const Result r = check(c.type, 0, m);
        EXPECT_EQ(r.answer, c.why[0] ? 0 : 1) << r.why;
        EXPECT_EQ(r.why, c.why);
        EXPECT_TRUE(r.warnings.empty());
    }
}

}  // namespace

namespace {

// Every field of the member block in the domain table, in every norm family
// whose checks read it, at the position docs/input.md gives for the family:
// a value outside the table's values is refused naming that position, a
// value inside is taken. The bridge families read the concrete codes of
// their own row at the positions of DIN 1045-1 and EN 1992-1-1.
struct Family {
    const char* name;
    int tens;      // check types: tens + kind
    int index;     // column of docs/input.md
    int width;     // position of the crack width w_k (u faces)
};
const Family kFamilies[3] = {{"DIN 1045-1", 30, 0, 22}, {"EN 1992-1-1", 40, 1, 53}, {"DIN 1045", 0, 2, 16}};

// A member every check of the family takes: each field of the table at its
// position with a value inside, the switches on, C30/37 and B500 (old DIN
// 1045: B 25, BSt 500), a width w_k of 0.2 mm.
// The position docs/input.md gives for the field in the family, where the
// family's checks read the table's values there (0 otherwise: old DIN 1045
// reads its own concrete and steel codes).
int doc_position(const CodedField& f, const Family& fam)
{
    const auto at = docpositions::positions(f);
    return at && Coded_Position(f, fam.index) > 0 ? (*at)[size_t(fam.index)] : 0;
}

Member member_of(const Family& fam)
{
    Member m;
    m.words[0] = 3;
    m.words[3] = 5;
    m.words[11] = 1;
    m.values[0] = 30.0f;
    for (int k = 10; k < 14; ++k) m.values[k] = 5.0f;
    if (fam.index == 2) m.words[13] = 1, m.words[14] = 2;
    // The steel of the shear reinforcement (DIN 1045-1 20, EN 1992 39).
    if (fam.index < 2) m.words[(fam.index == 0 ? 20 : 39) + 9] = 2;
    m.values[fam.width + 9] = 0.2f;
    for (int i = 0; i < Coded_Field_Count(); ++i) {
        const CodedField& f = Coded_Field_At(i);
        if (f.part != CODED_MEMBER || std::string(f.id).rfind("rc.", 0) != 0) continue;
        const int p = doc_position(f, fam);
        if (p <= 0) continue;
        const int k = p + 9;
        const std::string id = f.id;
        double v = f.spans[0].lo;
        if (id == "rc.concrete") v = 10;
        else if (id == "rc.restraint") v = 1;
        else if (id == "rc.fatigue_range") v = 175;
        else if (id.rfind("rc.bar_", 0) == 0) v = 12;
        else if (id.find("_allowed") != std::string::npos || id == "rc.design_switch") v = 1;
        if (f.integer) m.words[k] = int32_t(v);
        else m.values[k] = float(v);
    }
    return m;
}

// The values of a concrete or a steel of the user's values are read with
// such a material only: the member gets one (the concrete code 34 with f_ck
// 30 MN/m² and the density 2400 kg/m³, 1600 for E_c of a lightweight
// concrete; the steel code 13 with f_yk 500 MN/m² and eps_su 25 per mille)
// for the field's case.
void materials_for(const CodedField& f, const Family& fam, Member& m)
{
    const std::string id = f.id;
    auto set = [&](const char* key, double v) {
        const CodedField& g = Coded_Field(key);
        const int p = doc_position(g, fam);
        if (p <= 0) return;
        if (g.integer) m.words[p + 9] = int32_t(v);
        else m.values[p + 9] = float(v);
    };
    if (id == "rc.density_light") {
        // A lightweight class (25, LC25/28).
        set("rc.concrete", 25);
        return;
    }
    const bool concrete = id == "rc.density" || id == "rc.f_ck" || id == "rc.eps_c2" || id == "rc.eps_cu2" ||
                          id == "rc.n" || id == "rc.e_c" || id == "rc.e_c_light" || id == "rc.f_ctm";
    const bool steel = id == "rc.f_yk" || id == "rc.f_tk" || id == "rc.eps_su" || id == "rc.e_s";
    if (concrete) {
        set("rc.concrete", 34);
        set("rc.f_ck", 30);
        set("rc.density", id == "rc.e_c_light" ? 1600 : 2400);
    }
    if (steel) {
        set("rc.steel", 13);
        set("rc.f_yk", 500);
        set("rc.eps_su", 25);
    }
}

// A value outside the field's values: above the last span, or in the gap
// behind the first one when the last is open; a negative strain ten times
// its least (a positive one is refused before, as no compression).
double outside(const CodedField& f)
{
    if (f.spans[0].lo < 0 && f.spans[0].hi < 0) return f.spans[0].lo * 10;
    const CodedSpan& last = f.spans[f.n_spans - 1];
    if (last.hi < CODED_OPEN) return f.integer ? last.hi + 1 : (last.hi > 0 ? last.hi * 10 : last.hi + 1);
    return f.spans[0].hi + 1;
}

// The options that make the check of the kind read every field: kind 1
// the minimum reinforcement (w1), kind 2 method 1 with restraint and loads
// (w0, w2, w3), kind 3 the fatigue of the reinforcement (w1).
std::vector<int32_t> options_of(int kind)
{
    if (kind == 2) return {1, 0, 1, 1, 2, 0, 0};
    return {0, 1, 0, 0, 2, 0, 0};
}

int kind_of(const CodedField& f)
{
    for (int k = 1; k <= 5; ++k)
        if (f.kinds & (1 << k)) return k;
    return 1;
}

Result run(int32_t type, int kind, const Member& m)
{
    return run_options(type, options_of(kind), m);
}

TEST(MemberData, EveryFieldOfTheTableInEveryFamilyThatReadsIt)
{
    int tested = 0;
    for (const Family& fam : kFamilies) {
        const Member base = member_of(fam);
        for (int kind : {1, 2, 3}) {
            const Result r = run(fam.tens + kind, kind, base);
            ASSERT_EQ(1, r.answer) << fam.name << " kind " << kind << ": " << r.why;
        }
        for (int i = 0; i < Coded_Field_Count(); ++i) {
            const CodedField& f = Coded_Field_At(i);
            if (f.part != CODED_MEMBER || std::string(f.id).rfind("rc.", 0) != 0) continue;
            if (std::string(f.id) == "rc.concrete_bridge") continue;
            ASSERT_TRUE(docpositions::positions(f).has_value()) << f.id;
            // The crack widths keep their own rule (warned outside): the
            // first test above.
            if (f.own_rule) continue;
            const int pos = doc_position(f, fam);
            if (pos <= 0) continue;
            SCOPED_TRACE(std::string(f.id) + ", " + fam.name + ", position " + std::to_string(pos));
            const int kind = kind_of(f);
            const int32_t type = fam.tens + kind;
            Member m = base;
            materials_for(f, fam, m);
            const double v = outside(f);
            if (f.integer) m.words[pos + 9] = int32_t(v);
            else m.values[pos + 9] = float(v);
            Result r = run(type, kind, m);
            const std::string place =
                "Stelle " + std::to_string(pos) + (f.integer ? " der ganzen Zahlen" : " der Gleitkommazahlen");
            EXPECT_EQ(0, r.answer);
            // x_min: the member check names before the note what 0 takes,
            // here (no annex file of the project: the German annex) 30 mm in
            // both families; the recommended values are a whole job's.
            CodedField named = f;
            const std::string note = std::string("0 nimmt 30 mm; ") + (f.note ? f.note : "");
            if (std::string(f.id) == "rc.x_min") named.note = note.c_str();
            EXPECT_EQ(Coded_Outside_Text(named, v, place.c_str()), r.why);
            // Back in: the lower end of the first span beyond a 0 of "not
            // given" (which a material of the user's values does not take
            // for f_ck, the density, f_yk and eps_su).
            const bool zero = f.n_spans > 1 && f.spans[0].lo == 0.0 && f.spans[0].hi == 0.0;
            const double in = f.spans[zero ? 1 : 0].lo;
            if (f.integer) m.words[pos + 9] = int32_t(in);
            else m.values[pos + 9] = float(in);
            r = run(type, kind, m);
            EXPECT_EQ(1, r.answer) << r.why;
            ++tested;
        }
    }
    EXPECT_GT(tested, 59);
    // The bridge families: DIN-Fachbericht 102 (type 61) at the place of
    // DIN 1045-1, EN 1992-2 (type 91) at that of EN 1992-1-1.
    const CodedField& bridge = Coded_Field("rc.concrete_bridge");
    for (const auto& [type, fam] : {std::pair<int32_t, const Family*>{61, &kFamilies[0]}, {91, &kFamilies[1]}}) {
        const int pos = (*docpositions::positions(Coded_Field("rc.concrete")))[size_t(fam->index)];
        Member m = member_of(*fam);
        for (const auto& [code, taken] : {std::pair<int, bool>{21, false}, {5, false}, {6, true}, {20, true}}) {
            m.words[pos + 9] = code;
            const Result r = run(type, 1, m);
            EXPECT_EQ(taken ? 1 : 0, r.answer) << type << " " << code << ": " << r.why;
            if (!taken) {
                const std::string place = "Stelle " + std::to_string(pos) + " der ganzen Zahlen";
                EXPECT_EQ(Coded_Outside_Text(bridge, code, place.c_str()), r.why);
            }
        }
        EXPECT_TRUE(Coded_Value_Allowed(bridge, 33)) << "every code above 21 is the user's concrete";
    }
}

}  // namespace

namespace {

// The check options under which a check of the kind reads every field:
// kind 2 crack method 1 with restraint (w0, w2, w3), kind 3 the fatigue of
// the reinforcement (w1), kind 4 no stress limit, kind 5 none; kind 1 the
// minimum reinforcement (w1).
std::vector<int32_t> reading_options(int kind)
{
    if (kind == 2) return {1, 0, 1, 1, 2, 0, 0};
    if (kind == 4) return {0, 0, 0, 0, 2, 0, 0};
    if (kind == 5) return {0, 0, 0, 0, 0, 0, 0};
    return {0, 1, 0, 0, 2, 0, 0};
}

// The kind of check that takes the field (0: none; a field only echoed).
int reading_kind(const CodedField& f)
{
    const int readers = f.readers ? f.readers : f.kinds;
    if (readers == CODED_READ_BY_NONE) return 0;
    for (int k = 1; k <= 5; ++k)
        if (readers & (1 << k)) return k;
    return 1;
}

// A value of the field other than 0: drawn within its spans (whole
// numbers for a whole-number field).
double drawn_value(const CodedField& f, std::mt19937& rng)
{
    for (;;) {
        const CodedSpan& s = f.spans[std::uniform_int_distribution<int>(0, f.n_spans - 1)(rng)];
        const double hi = s.hi >= CODED_OPEN ? 10.0 * std::max(s.lo, 1.0) : s.hi;
        double v = std::uniform_real_distribution<double>(s.lo, hi)(rng);
        if (f.integer) v = std::round(v);
        if (v != 0.0 && Coded_Value_Allowed(f, v)) return double(float(v));
    }
}

// DIN 1045-1 and EN 1992-1-1 read each field at their own place: a field
// the check reads whose own place holds 0 while the other family's place
// holds a value is refused naming both places; a value at the own place is
// taken whatever the other place holds. Every field of the table with two
// places, in both families, in every state of the two places (0 or a
// value drawn within the field's values, seeded), against the rule written
// here: refused when own = 0 and other != 0.
// Seed of the values drawn for the two places of each paired field.
constexpr unsigned kPairedPlaceValuesSeed = 236;

TEST(MemberData, AValueAtTheOtherFamilysPlaceOnlyIsRefusedInEveryField)
{
    std::mt19937 rng(kPairedPlaceValuesSeed);
    static const char* const kNorm[2] = {"DIN 1045-1", "EN 1992-1-1"};
    int refused = 0, echoed = 0;
    for (int family = 0; family < 2; ++family) {
        const Family& fam = kFamilies[family];
        for (int i = 0; i < Coded_Field_Count(); ++i) {
            const CodedField& f = Coded_Field_At(i);
            const std::string id = f.id;
            if (f.part != CODED_MEMBER || id.rfind("rc.", 0) != 0 || id.rfind("rc.concrete", 0) == 0 ||
                id == "rc.steel")
                continue;
            const int own = Coded_Position(f, family), other = Coded_Position(f, 1 - family);
            if (own <= 0 || other <= 0 || own == other) continue;
            const int kind = reading_kind(f);
            SCOPED_TRACE(id + ", " + fam.name + ", kind " + std::to_string(kind));
            const std::vector<int32_t> options = reading_options(kind == 0 ? 1 : kind);
            // The switch of the check's own kind at 0 leaves the member out
            // of the check with a warning (not refused), which names both
            // places.
            const bool kindSwitch = id == "rc.crack_allowed" || id == "rc.fatigue_allowed" ||
                                    id == "rc.stress_allowed" || id == "rc.water_allowed";
            std::string warning;
            auto run_with = [&](double mine, double theirs, std::string* why) {
                Member m = member_of(fam);
                materials_for(f, fam, m);
                for (const auto& [pos, v] : {std::pair<int, double>{own, mine}, {other, theirs}}) {
                    if (f.integer) m.words[pos + 9] = int32_t(v);
                    else m.values[pos + 9] = float(v);
                }
                char text[400];
                Result warned;
                const int answer = Check_Rc_Member_Data(fam.tens + (kind == 0 ? 1 : kind), options.data(),
                                                        int32_t(options.size()), m.words, m.values, collect, &warned,
                                                        text, sizeof text);
                *why = text;
                warning = warned.warnings.empty() ? std::string() : warned.warnings.back().second;
                return answer;
            };
            for (int round = 0; round < 3; ++round) {
                const double mine = drawn_value(f, rng), theirs = drawn_value(f, rng);
                std::string why;
                // The own place given: taken, whatever the other holds.
                EXPECT_EQ(1, run_with(mine, 0.0, &why)) << why;
                EXPECT_EQ(1, run_with(mine, theirs, &why)) << why;
                // Neither place: no word of the other place.
                run_with(0.0, 0.0, &why);
                EXPECT_EQ(std::string::npos, why.find(" steht ")) << why;
                // The other place only.
                char value[40];
                std::snprintf(value, sizeof value, "%.6g", theirs);
                std::string takes;
                if (id == "rc.x_min")
                    takes = family == 0 ? " (der Nachweis n\x84hme 30 mm)"
                                        : " (der Nachweis n\x84hme 30 mm, mit den empfohlenen Werten min(50 mm; 0,2 h))";
                const std::string said = std::string(f.name) + " an Stelle " + std::to_string(own) + " der " +
                                         (f.integer ? "ganzen Zahlen" : "Gleitkommazahlen") + " ist 0" + takes +
                                         ", an Stelle " + std::to_string(other) + " steht " + value + " der " +
                                         kNorm[1 - family] + ": ein Nachweis der " + kNorm[family] +
                                         " liest den Wert an Stelle " + std::to_string(own);
                if (kind == 0) {
                    // Read by no check (creep and shrinkage): the other place
                    // says nothing to the check.
                    EXPECT_EQ(1, run_with(0.0, theirs, &why)) << why;
                    ++echoed;
                    continue;
                }
                if (kindSwitch) {
                    EXPECT_EQ(1, run_with(0.0, theirs, &why)) << why;
                    EXPECT_EQ(said + "; der Nachweis bemisst den Stab nicht", warning);
                    ++refused;  // said with both places, as a warning
                    continue;
                }
                EXPECT_EQ(0, run_with(0.0, theirs, &why));
                EXPECT_EQ(said, why);
                ++refused;
            }
        }
    }
    // Both families: the switches, options, reals and values of the
    // materials of the table.
    EXPECT_GT(refused, 2 * 3 * 45);
    EXPECT_EQ(echoed, 2 * 3 * 3);
}

// In a job that checks the member under both families, a value at the
// other family's place is that family's check's, and the own place's 0 the
// own family's default: a field whose values include 0 kept 0 at the own
// place beside a value at the other's is taken where a check of the other
// family among the job's checks of the member reads the other place (it
// designs the member: its kind's switch on), and refused naming both places
// where none does (no other check, one of the own family, or one of the
// other family whose kind's switch is off at the member). A field whose
// values do not include 0 is refused whatever the other checks read. Every
// paired field whose reading does not hang on the member's materials, in
// both families, with the other place's value drawn (seeded), against the
// rule written here.
constexpr unsigned kOtherPlaceValuesSeed = 2411;

TEST(MemberData, AValueAtTheOtherFamilysPlaceIsTheOtherChecksWhereOneReadsIt)
{
    std::mt19937 rng(kOtherPlaceValuesSeed);
    static const char* const kMaterialRead[] = {"rc.density", "rc.density_light", "rc.e_c", "rc.e_c_light",
                                                "rc.f_ck",    "rc.eps_c2",        "rc.eps_cu2", "rc.n",
                                                "rc.f_ctm",   "rc.f_yk",          "rc.f_tk",    "rc.eps_su",
                                                "rc.e_s"};
    // The switch of each kind of check (crack, fatigue, stress,
    // water-tightness) by family.
    auto kind_switch = [](int kind) -> const char* {
        switch (kind) {
        case 2: return "rc.crack_allowed";
        case 3: return "rc.fatigue_allowed";
        case 4: return "rc.stress_allowed";
        case 5: return "rc.water_allowed";
        default: return nullptr;
        }
    };
    int taken = 0, refused = 0;
    for (int family = 0; family < 2; ++family) {
        const Family& fam = kFamilies[family];
        const Family& theirs_fam = kFamilies[1 - family];
        for (int i = 0; i < Coded_Field_Count(); ++i) {
            const CodedField& f = Coded_Field_At(i);
            const std::string id = f.id;
            if (f.part != CODED_MEMBER || id.rfind("rc.", 0) != 0 || id.rfind("rc.concrete", 0) == 0 ||
                id == "rc.steel" || id.find("_allowed") != std::string::npos)
                continue;
            if (std::find_if(std::begin(kMaterialRead), std::end(kMaterialRead),
                             [&](const char* m) { return id == m; }) != std::end(kMaterialRead))
                continue;
            const int own = Coded_Position(f, family), other = Coded_Position(f, 1 - family);
            const int kind = reading_kind(f);
            if (own <= 0 || other <= 0 || own == other || kind == 0) continue;
            SCOPED_TRACE(id + ", " + fam.name + ", kind " + std::to_string(kind));
            const std::vector<int32_t> options = reading_options(kind);
            bool zero_allowed = false;  // 0 among the field's values
            for (int k = 0; k < f.n_spans; ++k)
                zero_allowed = zero_allowed || (f.spans[k].lo <= 0 && f.spans[k].hi >= 0);
            const double theirs = drawn_value(f, rng);
            // others: the job's checks of the member by family (0 own, 1
            // other); other_on: the other family's switch of the kind.
            auto run_with = [&](std::vector<int> others, bool other_on, std::string* why) {
                Member m = member_of(fam);
                materials_for(f, fam, m);
                if (const char* sw = kind_switch(kind)) {
                    const int p = Coded_Position(Coded_Field(sw), 1 - family);
                    m.words[p + 9] = other_on ? 1 : 0;
                }
                if (f.integer) m.words[own + 9] = 0, m.words[other + 9] = int32_t(theirs);
                else m.values[own + 9] = 0.0f, m.values[other + 9] = float(theirs);
                std::vector<RcMemberCheck> checks;
                for (int o : others)
                    checks.push_back({(o == 0 ? fam : theirs_fam).tens + kind, options.data(),
                                      int32_t(options.size())});
                checks.push_back({fam.tens + kind, options.data(), int32_t(options.size())});
                char text[400];
                Result warned;
                const int answer = Check_Rc_Member_Data_In_Job(fam.tens + kind, options.data(),
                                                               int32_t(options.size()), checks.data(),
                                                               int(checks.size()), m.words, m.values, collect, &warned,
                                                               text, sizeof text);
                *why = text;
                return answer;
            };
            std::string why;
            const std::string both = " an Stelle " + std::to_string(other) + " steht ";
            // No check of the other family, or its kind switched off.
            EXPECT_EQ(0, run_with({}, true, &why));
            EXPECT_NE(std::string::npos, why.find(both)) << why;
            EXPECT_EQ(0, run_with({0}, true, &why));
            EXPECT_NE(std::string::npos, why.find(both)) << why;
            if (kind_switch(kind)) {
                EXPECT_EQ(0, run_with({1}, false, &why));
                EXPECT_NE(std::string::npos, why.find(both)) << why;
            }
            // A check of the other family that reads the place.
            const int answer = run_with({1}, true, &why);
            if (zero_allowed) {
                EXPECT_EQ(1, answer) << why;
                ++taken;
            } else {
                EXPECT_EQ(0, answer);
                EXPECT_NE(std::string::npos, why.find(both)) << why;
                ++refused;
            }
        }
    }
    // theta, w_ko, x_min, the minimum reinforcement and most other fields
    // have a default 0; the restraint, w_ku and the fatigue range do not.
    EXPECT_GT(taken, 2 * 20);
    EXPECT_GT(refused, 2 * 2);
}

// A concrete, a steel of the bending reinforcement or of the links given at
// the other family's place only is refused naming both places, as every
// other paired field; with no code at either place (or one of old DIN 1045
// there, which no current family reads) the own place alone.
TEST(MemberData, ACodeAtTheOtherFamilysPlaceOnlyIsNamedWithBothPlaces)
{
    struct Case {
        int family;
        int own, other;    // whole-number places of the code
        int32_t theirs;    // the code at the other place
        const char* said;  // the refusal
    };
    const Case cases[] = {
        {0, 18, 37, 10,
         "Betonklasse an Stelle 18 der ganzen Zahlen ist 0, an Stelle 37 steht 10 der EN 1992-1-1: ein Nachweis der "
         "DIN 1045-1 liest den Wert an Stelle 18"},
        {1, 37, 18, 12,
         "Betonklasse an Stelle 37 der ganzen Zahlen ist 0, an Stelle 18 steht 12 der DIN 1045-1: ein Nachweis der "
         "EN 1992-1-1 liest den Wert an Stelle 37"},
        {0, 19, 38, 2,
         "Betonstahl an Stelle 19 der ganzen Zahlen ist 0, an Stelle 38 steht 2 der EN 1992-1-1: ein Nachweis der "
         "DIN 1045-1 liest den Wert an Stelle 19"},
        {1, 38, 19, 5,
         "Betonstahl an Stelle 38 der ganzen Zahlen ist 0, an Stelle 19 steht 5 der DIN 1045-1: ein Nachweis der "
         "EN 1992-1-1 liest den Wert an Stelle 38"},
        {0, 20, 39, 2,
         "Betonstahl der Schubbewehrung an Stelle 20 der ganzen Zahlen ist 0, an Stelle 39 steht 2 der EN 1992-1-1: "
         "ein Nachweis der DIN 1045-1 liest den Wert an Stelle 20"},
        {1, 39, 20, 13,
         "Betonstahl der Schubbewehrung an Stelle 39 der ganzen Zahlen ist 0, an Stelle 20 steht 13 der DIN 1045-1: "
         "ein Nachweis der EN 1992-1-1 liest den Wert an Stelle 39"},
        // Nothing a current family reads at the other place.
        {0, 18, 37, 0, "keine Betonklasse der DIN 1045-1 an Stelle 18 der ganzen Zahlen (Wert 0)"},
        {0, 18, 37, 3, "keine Betonklasse der DIN 1045-1 an Stelle 18 der ganzen Zahlen (Wert 0)"},
        {1, 38, 19, 1, "kein Betonstahl der EN 1992-1-1 an Stelle 38 der ganzen Zahlen (Wert 0)"},
        {1, 39, 20, 0, "kein Betonstahl der EN 1992-1-1 an Stelle 39 der ganzen Zahlen (Wert 0)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.said);
        const Family& fam = kFamilies[c.family];
        Member m = member_of(fam);
        m.words[c.own + 9] = 0;
        m.words[c.other + 9] = c.theirs;
        // The design with shear (the links' steel read), as the kind-1
        // check of the family.
        const Result r = run_options(fam.tens + 1, {0, 1, 0, 0, 2, 0, 0}, m);
        EXPECT_EQ(0, r.answer);
        EXPECT_EQ(c.said, r.why);
    }
}

// A lightweight class (codes 22 to 32) takes the densities of lightweight
// concrete, 800 to 2200 kg/m³ (EN 206 and DIN 1045-1 800 to 2000, EN
// 1992-1-1 11.1.1 at most 2200); a concrete of the user's values is
// lightweight below 2200 and takes 800 and more. The density where the
// family reads it.
TEST(MemberData, ALightweightClassTakesTheDensitiesOfLightweightConcrete)
{
    const CodedField& light = Coded_Field("rc.density_light");
    const CodedField& user = Coded_Field("rc.density");
    for (int family = 0; family < 2; ++family) {
        const Family& fam = kFamilies[family];
        const int concrete = Coded_Position(Coded_Field("rc.concrete"), family);
        const int density = Coded_Position(light, family);
        for (int code : {22, 25, 32, 34})
            for (double rho : {799.0, 800.0, 1600.0, 2000.0, 2200.0, 2201.0, 2400.0, 6000.0, 6001.0}) {
                SCOPED_TRACE(std::string(fam.name) + ", code " + std::to_string(code) + ", " + std::to_string(rho));
                Member m = member_of(fam);
                m.words[concrete + 9] = code;
                m.values[density + 9] = float(rho);
                if (code == 34) m.values[Coded_Position(Coded_Field("rc.f_ck"), family) + 9] = 30.0f;
                const bool taken = code == 34 ? rho >= 800.0 && rho <= 6000.0 : rho >= 800.0 && rho <= 2200.0;
                const Result r = run(fam.tens + 1, 1, m);
                EXPECT_EQ(taken ? 1 : 0, r.answer) << r.why;
                if (taken) continue;
                const std::string place = "Stelle " + std::to_string(density) + " der Gleitkommazahlen";
                EXPECT_EQ(Coded_Outside_Text(code == 34 ? user : light, rho, place.c_str()), r.why);
            }
    }
    EXPECT_EQ("Rohdichte des Leichtbetons in kg/m\xFC (Stelle 49 der Gleitkommazahlen) = 6000 liegt nicht in den "
              "erlaubten Werten 800 bis 2200 (Leichtbeton: 800 bis 2200 kg/m\xFC; 1.8 t/m\xFC sind 1800 kg/m\xFC)",
              Coded_Outside_Text(light, 6000.0, "Stelle 49 der Gleitkommazahlen"));
}

}  // namespace

namespace {

// "<name> an Stelle <own> der <list> ist 0, an Stelle <other> steht <value>
// der <other norm>: ein Nachweis der <norm> liest den Wert an Stelle
// <own>": a value kept at the other family's place only (family 0 DIN
// 1045-1, 1 EN 1992-1-1).
std::string other_place_text(const std::string& name, bool integer, int own, int other, const std::string& printed,
                             int family)
{
    static const char* const kNorm[2] = {"DIN 1045-1", "EN 1992-1-1"};
    return name + " an Stelle " + std::to_string(own) + " der " + (integer ? "ganzen Zahlen" : "Gleitkommazahlen") +
           " ist 0, an Stelle " + std::to_string(other) + " steht " + printed + " der " + kNorm[1 - family] +
           ": ein Nachweis der " + kNorm[family] + " liest den Wert an Stelle " + std::to_string(own);
}

// The fatigue check of the links (w1 = 1, the links' range given) designs
// them as the shear design does: it reads the strut angle theta, the cover
// c_v,D of the lever arm, the simplified assumption of the strut angle
// (cot theta 1.2, or 1.0 in tension, for the angle the norm's formula
// gives) and the angle alpha of the links (a member that is no shell)
// besides the links' range. Each kept at the other family's place only,
// with the check's own place 0, is refused naming both places by the
// fatigue check too, in both families; the list is the fatigue check's
// own, not the table's.
TEST(MemberData, TheFatigueCheckOfTheLinksReadsTheValuesOfTheShearDesignAtItsOwnPlace)
{
    const struct {
        const char* id;
        double value;
        const char* printed;
    } cases[] = {
        {"rc.theta", 30.0, "30"},
        {"rc.cover_vd", 4.0, "4"},
        {"rc.strut_simplified", 1.0, "1"},
        {"rc.alpha_shear", 60.0, "60"},
        {"rc.fatigue_range_v", 175.0, "175"},
    };
    for (int family = 0; family < 2; ++family) {
        const Family& fam = kFamilies[family];
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.id) + ", " + fam.name);
            const CodedField& f = Coded_Field(c.id);
            const int own = Coded_Position(f, family), other = Coded_Position(f, 1 - family);
            auto at = [&](Member& m, int pos, double v) {
                if (f.integer) m.words[pos + 9] = int32_t(v);
                else m.values[pos + 9] = float(v);
            };
            Member m = member_of(fam);
            // The links' range at the check's own place (the links checked).
            const CodedField& range = Coded_Field("rc.fatigue_range_v");
            m.values[Coded_Position(range, family) + 9] = 175.0f;
            at(m, own, 0.0);
            at(m, other, c.value);
            const Result r = run(fam.tens + 3, 3, m);
            EXPECT_EQ(0, r.answer) << r.why;
            EXPECT_EQ(other_place_text(f.name, f.integer, own, other, c.printed, family), r.why);
            // At the own place: taken.
            at(m, own, c.value);
            const Result taken = run(fam.tens + 3, 3, m);
            EXPECT_EQ(1, taken.answer) << taken.why;
        }
    }
}

// The values whose range the check decides by its own rule: the stress
// check's limits (the magnitudes of the concrete's compressive stress,
// DIN 1045-1 real 20 and EN 1992 real 51, and of the steel's stress, 21
// and 52), each read where the check switches it on (w0, w1), and the
// permissible steel strains in per mille that a crack check of method 0
// reads at the places of the limit diameters (23 to 26, 54 to 57), each
// refused at 0. One kept at the other family's place only, with the own
// place 0, is refused naming both places, as every value of the member
// block; at the own place it is taken, and where the check's option does
// not read it, it is not asked.
TEST(MemberData, AValueOfAChecksOwnRangeAtTheOtherFamilysPlaceOnlyIsNamedWithBothPlaces)
{
    struct Place {
        int place[2];  // DIN 1045-1, EN 1992
        float value;
    };
    const std::vector<Place> limits = {{{20, 51}, -18.0f}, {{21, 52}, 400.0f}};
    // 1.5 per mille in every layer (B500A yields at 2.5).
    const std::vector<Place> strains = {{{23, 54}, 1.5f}, {{24, 55}, 1.5f}, {{25, 56}, 1.5f}, {{26, 57}, 1.5f}};
    const struct {
        const char* name;
        int kind;
        const std::vector<Place>* given;   // at the own place, the case's moved
        int index;
        const char* printed;
        std::vector<int32_t> reading;      // the check's options that read it
        std::vector<int32_t> passing;      // options that do not (empty: none)
    } cases[] = {
        {"Grenze der Betondruckspannung in MN/m\xFD", 4, &limits, 0, "-18", {1, 1, 0, 0, 2, 0, 0},
         {0, 1, 0, 0, 2, 0, 0}},
        {"Grenze der Stahlspannung in MN/m\xFD", 4, &limits, 1, "400", {1, 1, 0, 0, 2, 0, 0}, {1, 0, 0, 0, 2, 0, 0}},
        {"zul\x84ssige Stahldehnung (d_s1o) in Promille", 2, &strains, 0, "1.5", {0, 0, 1, 1, 2, 0, 0}, {}},
        {"zul\x84ssige Stahldehnung (d_s2o) in Promille", 2, &strains, 1, "1.5", {0, 0, 1, 1, 2, 0, 0}, {}},
        {"zul\x84ssige Stahldehnung (d_s1u) in Promille", 2, &strains, 2, "1.5", {0, 0, 1, 1, 2, 0, 0}, {}},
        {"zul\x84ssige Stahldehnung (d_s2u) in Promille", 2, &strains, 3, "1.5", {0, 0, 1, 1, 2, 0, 0}, {}},
    };
    for (int family = 0; family < 2; ++family) {
        const Family& fam = kFamilies[family];
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", " + fam.name);
            const Place& p = (*c.given)[size_t(c.index)];
            const int own = p.place[family], other = p.place[1 - family];
            Member m = member_of(fam);
            for (const Place& k : *c.given) m.values[k.place[family] + 9] = k.value;
            m.values[own + 9] = 0.0f;
            m.values[other + 9] = p.value;
            const Result refused = run_options(fam.tens + c.kind, c.reading, m);
            EXPECT_EQ(0, refused.answer);
            EXPECT_EQ(other_place_text(c.name, false, own, other, c.printed, family), refused.why);
            if (!c.passing.empty()) {
                const Result passed = run_options(fam.tens + c.kind, c.passing, m);
                EXPECT_EQ(1, passed.answer) << passed.why;
            }
            m.values[own + 9] = p.value;
            const Result taken = run_options(fam.tens + c.kind, c.reading, m);
            EXPECT_EQ(1, taken.answer) << taken.why;
        }
    }
}

}  // namespace
