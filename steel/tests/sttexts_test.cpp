// Description texts of a steel member point, byte for byte: the material
// line with the largest plate and the fire line, the section lines of general
// values, parametric types (the printed type numbers), rolled profiles and
// imported sections, the settings of an elastic check with buckling lengths;
// and the fibre stresses of general values.
#include "steel/tests/stcheck_fixture.h"

namespace {

using namespace stchecktest;

// ---- Description texts ----------------------------------------------------------------

TEST_F(SteelCheck, SectionLineOfGeneralValues)
{
    // The descriptor's 2 is the design kind, and the section type -1 stands for values entered
    // directly. The record holds these in metres and the text prints centimetres: 0.01 m² becomes
    // 100.0 cm², and 0.001 m³ becomes 1000.0 cm³.
    g_desc = {2, {-1, 0, 0, 0}};
    g_record.d[0] = 0.01f;
    g_record.d[2] = 0.001f;
    g_record.d[3] = 0.001f;
    Print_Stahl_Querschnitt(&kEN, 0, &g_desc, &g_record, g_text, 0);
    EXPECT_EQ(take_nwdp(), "   Allgemeiner Querschnitt:  A = 100.0 cm\xCE/2\xCEr,  W\xCE\\o\xCEr = 1000.0 cm\xCE/3\xCEr,  "
                           "W\xCE\\u\xCEr = 1000.0 cm\xCE/3\xCEr\n");
}

TEST_F(SteelCheck, MaterialAndParametricSectionLines)
{
    g_desc = {2, {1, 0, kS235, 0}};
    parametric_i(g_record);
    Print_Stahl_Material_Querschnitt(&kEN, 0, 0);
    // The expected values line is built from the fixture's area() and I_y(), so it follows the
    // dimensions set by parametric_i. The other expected lines are literals and must be edited by
    // hand if those dimensions change.
    char values[160];
    std::snprintf(values, sizeof values, "   Querschnittswerte:  A = %.1f cm\xCE/2\xCEr,  I\xCE\\m\xCEr = %.1f cm\xCE/4\xCEr\n",
                  area(), I_y());
    // t_max is the thickest plate of the section: of s = 0.6 cm and t = 1.0 cm the flange governs,
    // printed as 10 mm.
    EXPECT_EQ(take_nwdp(), std::string("   Material (EN 1993):  Stahl S235,  t\xCE\\max\xCEr = 10 mm,  f\xCE\\y,k\xCEr = 235 "
                                       "MN/m\xCE/2\xCEr\n"
                                       "   Querschnitts-Typ 1:  I-Querschnitt\n"
                                       "   Querschnittsgeometrie:  h = 30.0 cm,  s = 0.6 cm,  b = 20.0 cm,  t = 1.0 cm\n") +
                               values);

    // Fire case (accidental combination, EN fire switch): the fire line.
    const QuerschnittFlags accidental{1, 0x10000};
    // In the fire case f_y,k leaves the material line and moves to the fire line, which shows the
    // reduction as a product: 235 * 0.78 = 183.30.
    g_record.R = 0x2000 * EN;
    g_record.T_fi = 500.0f;
    g_record.k_y_fi = 0.78f;
    Print_Stahl_Material_Querschnitt(&accidental, 0, 0);
    const std::string t = take_nwdp();
    // The comparison runs from the start through the newline that ends the "Brandfall" line, so
    // the section lines after it are left out. If that word is absent, find gives npos, npos + 1
    // wraps to 0 and the empty substring fails the test. The literal is split after \xF8 because C
    // is a hex digit and would otherwise be read as part of the escape.
    EXPECT_EQ(t.substr(0, t.find('\n', t.find("Brandfall")) + 1),
              "   Material (EN 1993):  Stahl S235,  t\xCE\\max\xCEr = 10 mm\n"
              "   Brandfall:  T\xCE\\" "fi\xCEr = 500.00 \xF8" "C,  f\xCE\\y,k,fi\xCEr = f\xCE\\y,k\xCEr * k\xCE\\y,fi\xCEr"
              " = 235 * 0.7800 MN/m\xCE/2\xCEr = 183.30 MN/m\xCE/2\xCEr\n");

    // Without flags: the EN 1993 line with an unknown grade and 235.
    g_record.R = 0;
    // g_desc still carries kS235 here, yet the grade prints as question marks when the flags are
    // null. R was cleared first so that the fire switch of the previous case does not carry over.
    Print_Stahl_Material_Querschnitt(nullptr, 0, 0);
    // A find result of 0 means the text starts with this string; what follows the leading f is not
    // compared.
    EXPECT_EQ(take_nwdp().substr(0, 70).find("   Material (EN 1993):  Stahl ?????,  t\xCE\\max\xCEr = 10 mm,  f"), 0u);

    // A point without data writes nothing.
    g_has_data = false;
    Print_Stahl_Material_Querschnitt(&kEN, 0, 0);
    EXPECT_EQ(take_nwdp(), "");
}

TEST_F(SteelCheck, PrintedTypeNumbers)
{
    // The printed number is not the internal type and also depends on the spatial argument. Type
    // 11 prints as 9 in the plane case but as S12 in the spatial one, and type 4 prints as 2 or
    // S4. Code that maps one number to the other must keep both series.
    struct Fall {
        int type;
        int32_t spatial;
        const char* head;
    } cases[] = {
        {1, 0, "Querschnitts-Typ 1:  I-Querschnitt\n"},   {4, 0, "Querschnitts-Typ 2:  M-Querschnitt\n"},
        {7, 0, "Querschnitts-Typ 8:  Rohr\n"},            {8, 0, "Querschnitts-Typ 6:  doppeltsymm. Kasten\n"},
        {9, 0, "Querschnitts-Typ 4:  Pi-Querschnitt\n"},  {10, 0, "Querschnitts-Typ 5:  einfachsymm. Kasten\n"},
        {11, 0, "Querschnitts-Typ 9:  Flacheisen\n"},     {12, 0, "Querschnitts-Typ 10:  Rundstahl\n"},
        {13, 0, "Querschnitts-Typ 3:  allg. I-Querschnitt\n"},
        {14, 0, "Querschnitts-Typ 7:  gedrehter I-Querschnitt\n"},
        {11, 1, "Querschnitts-Typ S12:  Flacheisen\n"},   {12, 1, "Querschnitts-Typ S13:  Rundstahl\n"},
        {13, 1, "Querschnitts-Typ S11:  allg. I-Querschnitt\n"}, {4, 1, "Querschnitts-Typ S4:  M-Querschnitt\n"},
    };
    for (const Fall& c : cases) {
        g_desc = {2, {c.type, 0, 0, 0}};
        // One set of eight nonzero dimensions serves every type, since the geometry lines that
        // depend on them are not compared.
        const float d[8] = {30, 20, 0.6f, 1, 20, 1, 0.6f, 30};
        std::copy(d, d + 8, g_record.d);
        Print_Stahl_Querschnitt(&kEN, 0, &g_desc, &g_record, g_text, c.spatial);
        // The 3 covers the indent. Each head ends in a newline, so the comparison also proves that
        // nothing follows the type name on its line.
        EXPECT_EQ(take_nwdp().substr(0, 3 + std::strlen(c.head)), std::string("   ") + c.head) << c.type;
    }
    // A rolled profile: name and axis.
    g_desc = {2, {0, 1, 0, 0}};
    // The name starts at byte 4 of the text, and the minus in byte 0 marks the turned profile. The
    // same text reads as bending about the z-axis in the plane case and as a 90 degree turn in the
    // spatial one.
    Print_Stahl_Querschnitt(&kEN, 0, &g_desc, &g_record, "-   IPE 300", 0);
    EXPECT_EQ(take_nwdp(), "   Profil IPE 300, Biegung um die z-Achse\n");
    Print_Stahl_Querschnitt(&kEN, 0, &g_desc, &g_record, "-   IPE 300", 1);
    EXPECT_EQ(take_nwdp(), "   Profil IPE 300 (90\xF8 gedreht)\n");
    // An imported section.
    g_desc = {2, {99, 0, 0, 0}};
    Print_Stahl_Querschnitt(&kEN, 0, &g_desc, &g_record, "    KASTEN A", 0);
    EXPECT_EQ(take_nwdp().find("   Benutzerdefinierter Querschnitt aus 7W-BVOK: KASTEN A\n"), 0u);
}

TEST_F(SteelCheck, SettingsOfAnElasticCheckWithBuckling)
{
    g_desc = {2, {1, 0, kS235, 0}};
    parametric_i(g_record);
    g_record.S = 4 * EN;
    g_record.R = (0x100 | 0x200) * EN;
    // The y pair feeds the in-plane line and the z pair the out-of-plane line. Lengths are stored
    // in metres and printed in centimetres: 0.5 * 5.0 m gives 250 cm.
    g_record.beta_y = 1.0f;
    g_record.L_y = 5.0f;
    g_record.beta_z = 0.5f;
    g_record.L_z = 5.0f;
    double reals[1] = {1.1};
    int32_t ints[3] = {0, 0, 0};
    // The check data points to the local arrays, with n and m as their lengths, so the arrays must
    // outlive the print call. The first real is the partial factor, printed as 1.10.
    Nachweisdaten data = {};
    data.type_number = 211;
    data.n = 1;
    data.reals = reals;
    data.m = 3;
    data.ints = ints;
    Print_Stahl_Nachweis_Einstellungen(0, &data, 0);
    EXPECT_EQ(take_nwdp(), "   Elastischer Nachweis (EN 1993-1-1 6.2.1(5)):  \xC0\xCE\\M\xCEr = 1.10,  Ausnutzung aus "
                           "\xCC\xCE\\v\xCEr\n"
                           "   keine Grenzwerte grenz (c/t)\n"
                           "   Knicken in der Ebene:  L\xCE\\cr\xCEr = \xE1 * L = 1.00 * 500 cm = 500 cm\n"
                           "   Knicken aus der Ebene heraus:  L\xCE\\cr\xCEr = \xE1 * L = 0.50 * 500 cm = 250 cm\n");
    // Null check data suppresses the whole block, even though the record still holds the buckling
    // lengths.
    Print_Stahl_Nachweis_Einstellungen(0, nullptr, 0);
    EXPECT_EQ(take_nwdp(), "");
}

TEST_F(SteelCheck, InteractionSettingsInFireShowTheReducedStrength)
{
    // EN 1993, accidental (code 214) with the fire switch: the interaction
    // runs with s4 k_y,fi / gamma = 235 * 0.78 / 1.0 = 183.3 MN/m², and the
    // settings line shows that value.
    g_desc = {2, {1, 0, kS235, 1}};
    parametric_i(g_record);
    g_record.M = 1 * EN;
    g_record.R = 0x2000 * EN;
    // This strength is in kN/m², so 235000 stands for the 235 MN/m² of the calculation above.
    g_record.s[4] = 235000.0f;
    g_record.T_fi = 500.0f;
    g_record.k_y_fi = 0.78f;
    double reals[1] = {1.0};
    Nachweisdaten data = {};
    data.type_number = 214;
    data.n = 1;
    data.reals = reals;
    Print_Stahl_Nachweis_Einstellungen(0, &data, 0);
    const std::string t = take_nwdp();
    EXPECT_NE(t.find("Interaktion 1,  \xC0\xCE\\M\xCEr = 1.00,  \xE1\xCE\\S,d\xCEr = 183.3 MN/m"), std::string::npos) << t;
}

TEST_F(SteelCheck, SettingsOfThePartialForceMethod)
{
    // Flat bar 20 x 2 cm, DIN 18800, f_y 240, gamma 1.1: f_d = 218.18,
    // tau_R,d = 125.97 MN/m². Plastic limits of the rectangle: V_pl = A tau_R
    // = 503.9 kN, T_pl = tau_R t² (3b - t) / 6 = 4.87 kNm, N_pl = A f_d =
    // 872.7 kN, M_y,pl = t h² / 4 f_d = 43.64 kNm, M_z,pl = h t² / 4 f_d =
    // 4.36 kNm; alpha_pl = 1.5 about both axes: factors 0.8 * 1.5 = 1.2.
    g_desc = {2, {11, 0, 0, 0}};
    g_record.d[0] = 20.0f;
    g_record.d[1] = 2.0f;
    g_record.M = 3;
    const QuerschnittFlags din{0, 0};
    // This call must follow the dimensions and precede the print: it derives the method block and
    // the shape factors from d and stores them in the record. A result of 3 means the method
    // applies; the assertion stops the test here otherwise.
    ASSERT_EQ(Set_TSV_Method_Default(&din, &g_desc.section, &g_record, g_text), 3);
    double reals[1] = {1.1};
    Nachweisdaten data = {};
    data.type_number = 11;
    data.n = 1;
    data.reals = reals;
    Print_Stahl_Nachweis_Einstellungen(0, &data, 0);
    // Worked in kN and cm, M_y,pl is 2 * 20² / 4 = 200 cm³ times 21.818 kN/cm² = 4363.6 kNcm,
    // printed as 43.64 kNm. The literal is split after \xE1 because the following e is a hex
    // digit.
    EXPECT_EQ(take_nwdp(),
              "   Plastischer Querschnittsnachweis: Teilschnittgr\x94\xE1" "enverfahren ohne Umlagerung:\n"
              "    \xC0\xCE\\M\xCEr = 1.10,  f\xCE\\y,d\xCEr = 218.18 MN/m\xCE/2\xCEr,  \xD6\xCE\\R,d\xCEr = 125.97 MN/m"
              "\xCE/2\xCEr\n"
              "    V\xCE\\pl\xCEr = 503.9 kN,  M\xCE\\pl,xp\xCEr = 4.87 kNm,  N\xCE\\pl\xCEr = 872.7 kN,  M\xCE\\y,pl\xCEr = "
              "43.64 kNm,  M\xCE\\z,pl\xCEr = 4.36 kNm\n"
              "    Faktoren der Biegemomente wegen der Begrenzung nach El. 755:  k\xCE\\My\xCEr = 1.200,  k\xCE\\Mz\xCEr = "
              "1.200\n"
              "   keine Grenzwerte grenz (b/t)\n");
}

TEST_F(SteelCheck, FibreStressesOfGeneralValuesAndRefusedKinds)
{
    StahlNachweisRecord r{};
    r.d[0] = 0.01f;
    r.d[2] = 0.001f;
    r.d[3] = 0.001f;
    StahlPunktQuerschnitt p{2, {-1, 0}};
    double s[4];
    EXPECT_EQ(Calc_Stahl_Randspannungen(0, 100.0, 10.0, 0.0, &p, "    ", &r, &s[0], &s[1], &s[2], &s[3], 0, nullptr,
                                        nullptr),
              1);
    // N / A = 100 / 0.01 = 10000 kN/m² = 10 MN/m², and M / W = 10 / 0.001 gives another 10. They
    // add up to 20 in the first two fibres and cancel in the last two. The tolerance absorbs the
    // float rounding of the record values.
    EXPECT_NEAR(s[0], 20.0, 1e-5);
    EXPECT_NEAR(s[1], 20.0, 1e-5);
    EXPECT_NEAR(s[2], 0.0, 1e-5);
    EXPECT_NEAR(s[3], 0.0, 1e-5);
    // Kinds 5 and 8 are accepted like kind 2; here just the return value is checked.
    for (int kind : {5, 8}) {
        p.design_kind = kind;
        EXPECT_EQ(Calc_Stahl_Randspannungen(0, 100.0, 10.0, 0.0, &p, "    ", &r, &s[0], &s[1], &s[2], &s[3], 0,
                                            nullptr, nullptr),
                  1);
    }
    for (int kind : {3, 0, 1}) {
        p.design_kind = kind;
        // The outputs are preset to 7 so that the zeros checked below must have been written by
        // the refusing call, not left from before.
        s[0] = s[1] = s[2] = s[3] = 7.0;
        EXPECT_EQ(Calc_Stahl_Randspannungen(0, 100.0, 10.0, 0.0, &p, "    ", &r, &s[0], &s[1], &s[2], &s[3], 0,
                                            nullptr, nullptr),
                  0);
        EXPECT_EQ(s[0] + s[1] + s[2] + s[3], 0.0);
    }
    // The loop above left the kind at 1, which is refused. Restoring 2 makes the not-a-number
    // force the reason for the next refusal.
    p.design_kind = 2;
    EXPECT_EQ(Calc_Stahl_Randspannungen(0, std::nan(""), 10.0, 0.0, &p, "    ", &r, &s[0], &s[1], &s[2], &s[3], 0,
                                        nullptr, nullptr),
              0);
    EXPECT_EQ(s[0] + s[1] + s[2] + s[3], 0.0);
    EXPECT_EQ(Calc_Stahl_Randspannungen(0, 100.0, 10.0, 0.0, nullptr, "    ", &r, &s[0], &s[1], &s[2], &s[3], 0,
                                        nullptr, nullptr),
              0);
    // A force on a missing area or modulus: no fibre stresses of 0 as an answer.
    for (int k : {0, 2, 3}) {
        // Each pass clears one value in a fresh copy, so the refusal can be traced to it: d[0] is
        // needed by the normal force, d[2] and d[3] by the moment.
        StahlNachweisRecord z = r;
        z.d[k] = 0.0f;
        s[0] = s[1] = s[2] = s[3] = 7.0;
        EXPECT_EQ(Calc_Stahl_Randspannungen(0, 100.0, 10.0, 0.0, &p, "    ", &z, &s[0], &s[1], &s[2], &s[3], 0,
                                            nullptr, nullptr),
                  0)
            << k;
        EXPECT_EQ(s[0] + s[1] + s[2] + s[3], 0.0);
    }
    // Bending alone needs no area: 10 kNm / 0.001 m³ = 10 MN/m².
    StahlNachweisRecord no_A = r;
    // With N = 0 the missing area must not cause a refusal or a 0 / 0 term; the condition depends
    // on the force that needs the value.
    no_A.d[0] = 0.0f;
    EXPECT_EQ(Calc_Stahl_Randspannungen(0, 0.0, 10.0, 0.0, &p, "    ", &no_A, &s[0], &s[1], &s[2], &s[3], 0, nullptr,
                                        nullptr),
              1);
    EXPECT_NEAR(s[0], 10.0, 1e-5);
    // Without a normal force the two sides carry equal stresses of opposite sign.
    EXPECT_NEAR(s[2], -10.0, 1e-5);
}

}  // namespace
