// Full steel section check against hand calculations: general section
// values (N/A -+ M/W), the elastic check of a parametric I at its stress
// points and of a flat bar with the relaxations of sigma_v (left out, raised
// to 1.1 f_d, plastic moduli of a rolled I), the plastic interaction of a
// doubly symmetric I with its failure and the elastic fallback, flexural
// buckling after EN 1993-1-1 6.3.1, and the refusals.
#include "steel/tests/stcheck_fixture.h"

namespace {

using namespace stchecktest;

TEST_F(SteelCheck, GradeRowsUsedBelow)
{
    // The rows the hand values below rely on.
    EXPECT_STREQ(Get_Stahlguete_Name(kS235 | 0x10000), "S235");
    EXPECT_DOUBLE_EQ(Get_Stahlguete_fy(kS235 | 0x10000, 10.0), 235.0);
    EXPECT_DOUBLE_EQ(Get_Stahlguete_fy(0, 20.0), 240.0);   // DIN S235 (St37-2)
    EXPECT_DOUBLE_EQ(Get_Stahlguete_Moduli(kS235 | 0x10000, nullptr), 210000.0);
}

TEST_F(SteelCheck, GeneralValuesGiveNormalStressesAndTheirUtilisation)
{
    // A 0.01 m², W_o = W_u = 0.001 m³, N 100 kN, M_y 10 kNm:
    // sigma_N = 10, sigma_o = 10 - 10 = 0, sigma_u = 10 + 10 = 20 MN/m².
    const ProfileDescription d{-1, 0, kS235, 0};
    record.d[0] = 0.01f;
    record.d[2] = 0.001f;
    record.d[3] = -0.001f;   // the sign of a modulus does not matter
    const double forces[8] = {100, 0, 0, 0, 10, 0, 0, 0};

    int32_t st = Calc_Stahl_Nachweis(&kEN, &d, "    ", &record, forces, 1.0, R, 0, 0, nullptr, nullptr);
    EXPECT_EQ(st, STAHL_ST_GENERAL);
    EXPECT_NEAR(R[0], 0.0, 1e-6);
    EXPECT_NEAR(R[1], 20.0, 1e-5);
    EXPECT_EQ(R[8], 0.0);   // no elastic check asked for

    // General values have no plate thickness: the lowest f_y of S235, 215
    // MN/m² (EN 1993-1-1 Table 3.1, t > 40 mm).
    record.S = 1 * EN;   // sigma
    st = Calc_Stahl_Nachweis(&kEN, &d, "    ", &record, forces, 1.0, R, 0, 0, nullptr, nullptr);
    EXPECT_EQ(st & (STAHL_ST_GENERAL | STAHL_ST_GENERAL_CHECK), STAHL_ST_GENERAL | STAHL_ST_GENERAL_CHECK);
    EXPECT_NEAR(R[4], 20.0, 1e-5);
    EXPECT_NEAR(R[8], 20.0 / 215.0, 1e-6);   // 0.0930
    const std::string t = detail_text();
    EXPECT_NE(t.find("  Schnittgr\x94\xE1" "en:  N = 100.00 kN,  V = 0.00 kN,  M = 10.00 kNm\n"), std::string::npos) << t;
    EXPECT_NE(t.find("  Spannungen (elast.):  \xCC\xCE\\o\xCEr = 0.00 MN/m\xCE/2\xCEr,  \xCC\xCE\\u\xCEr = 20.00 MN/m"
                     "\xCE/2\xCEr,  \xCC/\xCC\xCE\\R,d\xCEr = 20.0/215.0 = 0.093\n"),
              std::string::npos)
        << t;

    // Without a detail stream nothing is written and the results are the same.
    CurrentDetailStream = nullptr;
    const long before = std::ftell(detail);
    st = Calc_Stahl_Nachweis(&kEN, &d, "    ", &record, forces, 1.0, R, 0, 0, nullptr, nullptr);
    EXPECT_NEAR(R[8], 20.0 / 215.0, 1e-6);
    EXPECT_EQ(std::ftell(detail), before);
}

TEST_F(SteelCheck, BucklingAfterTheEuropeanCurves)
{
    // General values (spatial): A 100 cm², I 10000 cm⁴ (i = 10 cm), L 5 m;
    // no plate thickness: the lowest f_y of S235, 215 MN/m².
    const ProfileDescription d{-1, 0, kS235, 0};
    record.d[0] = 0.01f;
    record.d[1] = 1e-4f;
    record.R = 0x100 * EN;
    record.beta_y = 1.0f;
    record.L_y = 5.0f;
    double forces[8] = {100, 0, 0, 0, 0, 0, 0, 0};
    Calc_Stahl_Nachweis(&kEN, &d, "    ", &record, forces, 1.0, R, 0, 1, nullptr, nullptr);
    EXPECT_EQ(R[9], 0.0);
    EXPECT_NE(detail_text().find("  Knicken:  N = 100.00 kN > 0,  Nachweis nicht erforderlich !!!\n"), std::string::npos);

    forces[0] = -1000.0;
    const int32_t st = Calc_Stahl_Nachweis(&kEN, &d, "    ", &record, forces, 1.0, R, 0, 1, nullptr, nullptr);
    EXPECT_TRUE(st & STAHL_ST_BUCKLING_IN);
    const double lambda_1g = kPi * std::sqrt(210000.0 / 215.0);
    EXPECT_NEAR(lambda_1g, 98.18, 0.005);
    const double lam = 500.0 / (10.0 * lambda_1g);   // 0.5092
    const double chi = chi_of(lam, 0.76);            // no curve for general values: d; 0.7728
    EXPECT_NEAR(R[9], 1000.0 / (chi * 21.5 * 100.0), 1e-6);
    EXPECT_NEAR(R[9], 0.6018, 1e-4);
    const double lambda_1 = kPi * std::sqrt(210000.0 / 235.0);
    EXPECT_NEAR(lambda_1, 93.91, 0.005);
    EXPECT_NE(detail_text().find("  Knicken um die y-Achse:  L\xCE\\cr\xCEr = \xE1 * L = 1.00 * 500 cm = 500 cm"),
              std::string::npos);

    // Parametric I, plane: welded, t_f 10 mm: curve b about y, c about z.
    const ProfileDescription i{1, 0, kS235, 0};
    StahlNachweisRecord r{};
    parametric_i(r);
    r.R = (0x100 | 0x200) * EN;
    r.beta_y = r.beta_z = 1.0f;
    r.L_y = r.L_z = 5.0f;
    forces[0] = -500.0;
    const int32_t st2 = Calc_Stahl_Nachweis(&kEN, &i, "    ", &r, forces, 1.0, R, 0, 0, nullptr, nullptr);
    EXPECT_EQ(st2 & (STAHL_ST_BUCKLING_IN | STAHL_ST_BUCKLING_OUT), STAHL_ST_BUCKLING_IN | STAHL_ST_BUCKLING_OUT);
    const double A = area();
    // Centre lines: the walls' own thickness terms are not counted.
    const double I_z = extended() ? 2 * 1.0 * 20 * 20 * 20 / 12 + 28 * 0.6 * 0.6 * 0.6 / 12 : 2 * 1.0 * 20 * 20 * 20 / 12;
    const double N_pl = 23.5 * A;
    const double U_y = 500.0 / (chi_of(500.0 / (std::sqrt(I_y() / A) * lambda_1), 0.34) * N_pl);
    const double U_z = 500.0 / (chi_of(500.0 / (std::sqrt(I_z / A) * lambda_1), 0.49) * N_pl);
    EXPECT_NEAR(R[9], std::max(U_y, U_z), 1e-3 * R[9]);
    if (!extended()) {
        EXPECT_NEAR(U_y, 0.4022, 1e-4);
        EXPECT_NEAR(U_z, 0.769, 1e-3);
    }
}

TEST_F(SteelCheck, TurnedIBucklesInThePlaneAboutItsWeakAxis)
{
    // Type 14: the I of the parametric test turned by a quarter; in the
    // plane it buckles about its weak axis (I = 2 * 20³ / 12 = 1333.3 cm⁴),
    // welded, t_f 10 mm: curve c (alpha 0.49), not the strong axis's b.
    // lam = 500 / (4.8196 * 93.91) = 1.1047, phi = 1.3318, chi = 0.4818,
    // N = -500 kN: U = 500 / (0.4818 * 23.5 * 57.4) = 0.769 (curve b: 0.696).
    const ProfileDescription t{14, 0, kS235, 0};
    StahlNachweisRecord r{};
    parametric_i(r);
    r.R = 0x100 * EN;
    r.beta_y = 1.0f;
    r.L_y = 5.0f;
    const double forces[8] = {-500, 0, 0, 0, 0, 0, 0, 0};
    const int32_t st = Calc_Stahl_Nachweis(&kEN, &t, "    ", &r, forces, 1.0, R, 0, 0, nullptr, nullptr);
    ASSERT_TRUE(st & STAHL_ST_BUCKLING_IN);
    const double A = area();
    const double I_z = extended() ? 2 * 1.0 * 20 * 20 * 20 / 12 + 28 * 0.6 * 0.6 * 0.6 / 12 : 2 * 1.0 * 20 * 20 * 20 / 12;
    const double lambda_1 = kPi * std::sqrt(210000.0 / 235.0);
    EXPECT_NEAR(R[9], 500.0 / (chi_of(500.0 / (std::sqrt(I_z / A) * lambda_1), 0.49) * 23.5 * A), 1e-3 * R[9]);
    if (!extended()) {
        EXPECT_NEAR(R[9], 0.769, 1e-3);
    }
    EXPECT_NE(detail_text().find("\xE0[c] = 0.49\n"), std::string::npos) << detail_text();
}

TEST_F(SteelCheck, BucklingInFireTakesTheFireCurve)
{
    // EN 1993-1-2 4.2.3.2, parametric I (centre lines: A 57.4 cm², I_z =
    // 2 * 20³ / 12 = 1333.3 cm⁴), S235, 500 °C: k_y 0.78, k_E 0.60, L 5 m out
    // of the plane, N = -300 kN, gamma_M,fi 1.
    // lambda_1,fi = pi sqrt(21000 * 0.60 / (23.5 * 0.78)) = 82.367,
    // lambda_fi = 500 / (4.8196 * 82.367) = 1.2595, alpha = 0.65 (eps 1),
    // phi = 0.5 (1 + 0.65 * 1.2595 + 1.2595²) = 1.7026, chi = 0.3511,
    // N_b,fi = 0.3511 * 0.78 * 23.5 * 57.4 = 369.4 kN, U = 0.812
    // (the cold curve c would give chi 0.406 and U 0.702).
    const ProfileDescription i{1, 0, kS235, 0};
    StahlNachweisRecord r{};
    parametric_i(r);
    r.R = (0x200 | 0x2000) * EN;
    r.beta_z = 1.0f;
    r.L_z = 5.0f;
    r.k_y_fi = 0.78f;
    r.k_E_fi = 0.60f;
    const QuerschnittFlags fire{1, 0x10000};
    const double forces[8] = {-300, 0, 0, 0, 0, 0, 0, 0};
    const int32_t st = Calc_Stahl_Nachweis(&fire, &i, "    ", &r, forces, 1.0, R, 0, 0, nullptr, nullptr);
    ASSERT_TRUE(st & STAHL_ST_BUCKLING_OUT);
    const double A = area();
    const double I_z = extended() ? 2 * 1.0 * 20 * 20 * 20 / 12 + 28 * 0.6 * 0.6 * 0.6 / 12 : 2 * 1.0 * 20 * 20 * 20 / 12;
    const double k_y = double(0.78f), k_E = double(0.60f);
    const double lambda_1 = kPi * std::sqrt(21000.0 * k_E / (23.5 * k_y));
    const double lam = 500.0 / (std::sqrt(I_z / A) * lambda_1);
    const double phi = 0.5 * (1.0 + 0.65 * lam + lam * lam);
    const double chi = 1.0 / (phi + std::sqrt(phi * phi - lam * lam));
    EXPECT_NEAR(R[9], 300.0 / (chi * k_y * 23.5 * A), 1e-6 * R[9]);
    if (!extended()) {
        EXPECT_NEAR(R[9], 0.812, 1e-3);
    }
    EXPECT_NE(detail_text().find("\xE0[fi] = 0.65\n"), std::string::npos) << detail_text();
}

TEST_F(SteelCheck, ParametricIBendingAgainstTheStressPoints)
{
    // EN 1993 elastic check (sigma_v) of M_y 100 kNm, S235, gamma 1. The
    // stress points of the thin-walled I lie on the wall faces: the largest
    // stress is at the outer flange face z = 15 cm, sigma = M z / I_y with
    // I_y of the plates (the centre lines' 9 629.4 cm⁴ gave 155.77 MN/m² and
    // U 0.6629, 1.2 % below the section's).
    const ProfileDescription d{1, 0, kS235, 0};
    parametric_i(record);
    record.S = 4 * EN;
    const double forces[8] = {0, 0, 0, 0, 100, 0, 0, 0};
    StahlNachweisErgebnis out;
    const int32_t st =
        Calc_Stahl_Nachweis_Ergebnis(&kEN, &d, "    ", &record, forces, 1.0, R, 0, 0, nullptr, nullptr, &out);
    EXPECT_EQ(st & (STAHL_ST_STRESSES | STAHL_ST_ELASTIC | STAHL_ST_EQUIVALENT),
              STAHL_ST_STRESSES | STAHL_ST_ELASTIC | STAHL_ST_EQUIVALENT);
    const double sigma = 10.0 * Get_Profile_Point_Stresses().max[0];
    EXPECT_NEAR(R[0], -sigma, 1e-9 * sigma);   // compressed upper fibre first for M_y > 0
    EXPECT_NEAR(R[1], sigma, 1e-9 * sigma);
    EXPECT_NEAR(R[8], sigma / 235.0, 1e-9);
    EXPECT_NEAR(R[4], sigma, 1e-6 * sigma);   // U f_d
    EXPECT_NEAR(out.U, R[8], 1e-12);
    EXPECT_EQ(out.klasse, -1);
    EXPECT_NEAR(out.punkte[1].sigma, sigma, 1e-9);
    EXPECT_NEAR(sigma, 10000.0 * 15.0 / plate_I_y() * 10.0, 1e-3);   // 157.71 MN/m²
    EXPECT_NEAR(R[8], 0.6711, 1e-4);
    if (!extended()) {
        // The builder's modulus is the centre-line one, I_y / 14.5 = 664.10 cm³.
        EXPECT_NEAR(Get_DWQB_Model().section.values.W1_plus, I_y() / 14.5, 0.01);
    }

    // The four fibres of the same section: sigma, sigma, -sigma, -sigma.
    const StahlPunktQuerschnitt p{2, d};
    double s[4] = {9, 9, 9, 9};
    EXPECT_EQ(Calc_Stahl_Randspannungen(0, 0.0, 100.0, 0.0, &p, "    ", &record, &s[0], &s[1], &s[2], &s[3], 0,
                                        nullptr, nullptr),
              1);
    // With the builder's moduli: M / W1 at the upper and M / W2 at the lower fibres.
    const double W1 = std::fabs(Get_DWQB_Model().section.values.W1_plus);
    const double W2 = std::fabs(Get_DWQB_Model().section.values.W1_minus);
    EXPECT_NEAR(s[0], 100.0 * 1000.0 / W1, 1e-9);
    EXPECT_NEAR(s[1], 100.0 * 1000.0 / W1, 1e-9);
    EXPECT_NEAR(s[2], -100.0 * 1000.0 / W2, 1e-9);
    EXPECT_NEAR(s[3], -100.0 * 1000.0 / W2, 1e-9);
    if (!extended()) {
        EXPECT_NEAR(s[0], 100.0 * 1000.0 / (I_y() / 14.5), 1e-3);   // 150.58
    }
}

TEST_F(SteelCheck, ElasticRelaxationsOfSigmaV)
{
    // Flat bar 20 x 2 cm (type 11), DIN 18800, S235: f_y 240, gamma 1.1:
    // f_d = 218.18, tau_R,d = 125.97; A = 40 cm², W = 2 * 20² / 6 = 133.33 cm³,
    // sigma = M / W, tau = 1.5 V / A.
    const ProfileDescription d{11, 0, 0, 0};
    const double f_d = 240.0 / 1.1, tau_R = f_d / std::sqrt(3.0);
    struct Fall {
        int32_t R;
        double M, V;
        double U;
        const char* rule;   // text that must appear, or null
    } cases[] = {
        // sigma 150, tau 112.5: sigma_v = sqrt(150² + 3 * 112.5²) = 245.90
        {0, 20.0, 300.0, std::sqrt(150.0 * 150.0 + 3 * 112.5 * 112.5) / f_d, nullptr},
        // sigma 150 <= 0.8 f_d: limit 1.1 f_d
        {2, 20.0, 300.0, std::sqrt(150.0 * 150.0 + 3 * 112.5 * 112.5) / (1.1 * f_d), "  (El. 749)"},
        // sigma 75 <= 0.5 f_d: sigma_v left out, sigma governs
        {1, 10.0, 100.0, 75.0 / f_d, "  (El. 747)"},
        // sigma 150 and tau 112.5 above half their strengths: sigma_v counts
        {1, 20.0, 300.0, std::sqrt(150.0 * 150.0 + 3 * 112.5 * 112.5) / f_d, nullptr},
        // sigma 187.5 > 0.8 f_d: no raise
        {2, 25.0, 300.0, std::sqrt(187.5 * 187.5 + 3 * 112.5 * 112.5) / f_d, nullptr},
    };

    for (const Fall& c : cases) {
        StahlNachweisRecord r{};
        r.d[0] = 20.0f;
        r.d[1] = 2.0f;
        r.M = 2;
        r.S = 7;
        r.R = c.R;
        const double forces[8] = {0, 0, c.V, 0, c.M, 0, 0, 0};
        const long from = std::ftell(detail);
        const int32_t st = Calc_Stahl_Nachweis(&kDIN, &d, "    ", &r, forces, 1.1, R, 0, 0, nullptr, nullptr);
        EXPECT_TRUE(st & STAHL_ST_ELASTIC);
        EXPECT_NEAR(R[8], c.U, 1e-5) << c.R << " " << c.M;
        EXPECT_NEAR(R[2], 1.5 * c.V / 40.0 * 10.0, 1e-6 * R[2]);
        const std::string t = detail_text().substr(from);
        if (c.rule)
            EXPECT_NE(t.find(c.rule), std::string::npos) << t;
        else
            EXPECT_EQ(t.find("(El. 7"), std::string::npos) << t;
    }
    // The whole line of the first case.
    StahlNachweisRecord r{};
    r.d[0] = 20.0f;
    r.d[1] = 2.0f;
    r.S = 7;
    const double forces[8] = {0, 0, 300, 0, 20, 0, 0, 0};
    const long from = std::ftell(detail);
    Calc_Stahl_Nachweis(&kDIN, &d, "    ", &r, forces, 1.1, R, 0, 0, nullptr, nullptr);
    EXPECT_EQ(detail_text().substr(from),
              "  Schnittgr\x94\xE1" "en:  N = 0.00 kN,  Q = 300.00 kN,  M = 20.00 kNm\n"
              "  Normalspannungen (elast.):  \xCC\xCE\\max\xCEr = 150.00 MN/m\xCE/2\xCEr,  \xCC\xCE\\min\xCEr = "
              "-150.00 MN/m\xCE/2\xCEr\n"
              "  extr. Spannungen (elast.):  \xCC = 150.00 MN/m\xCE/2\xCEr,  \xD6 = 112.50 MN/m\xCE/2\xCEr,  \xCC\xCE\\v"
              "\xCEr = 245.90 MN/m\xCE/2\xCEr\n"
              "  \xCC/\xCC\xCE\\R,d\xCEr = 150.0/218.2 = 0.688,  \xD6/\xD6\xCE\\R,d\xCEr = 112.5/126.0 = 0.893,  "
              "\xCC\xCE\\v\xCEr/\xCC\xCE\\vR,d\xCEr = 245.9/218.2 = 1.127\n");
    EXPECT_NEAR(112.5 / tau_R, 0.893, 5e-4);
}

TEST_F(SteelCheck, NoDinRelaxationsUnderTheEuropeanNorms)
{
    // EN 1993-1-1 6.2.1(5): sigma_v <= f_y / gamma_M0 without the DIN
    // elements 747/749. Flat bar 20 x 2 (A 40 cm², W 133.33 cm³), S235, gamma 1.
    const ProfileDescription d{11, 0, kS235, 0};
    struct Fall {
        int32_t R;
        double M, V, U;
    } cases[] = {
        // sigma 150, tau 112.5: sigma_v 245.90 / 235 (not / 1.1 * 235 = 0.951)
        {2, 20.0, 300.0, std::sqrt(150.0 * 150.0 + 3 * 112.5 * 112.5) / 235.0},   // 1.046
        // sigma 75, tau 37.5: sigma_v 99.22 / 235 (not sigma alone, 0.319)
        {1, 10.0, 100.0, std::sqrt(75.0 * 75.0 + 3 * 37.5 * 37.5) / 235.0},   // 0.422
    };
    for (const Fall& c : cases) {
        StahlNachweisRecord r{};
        r.d[0] = 20.0f;
        r.d[1] = 2.0f;
        r.M = 2 * EN;
        r.S = 4 * EN;
        r.R = c.R * EN;
        const double forces[8] = {0, 0, c.V, 0, c.M, 0, 0, 0};
        const long from = std::ftell(detail);
        Calc_Stahl_Nachweis(&kEN, &d, "    ", &r, forces, 1.0, R, 0, 0, nullptr, nullptr);
        EXPECT_NEAR(R[8], c.U, 1e-5) << c.R;
        EXPECT_EQ(detail_text().substr(from).find("(El. 7"), std::string::npos);
    }
}

TEST_F(SteelCheck, AluminiumEquivalentStressLimit)
{
    // EN 1999, grade row 42 (f_o 260), gamma 1.1, the flat bar above with
    // M 20 kNm and V 300 kN: sigma_v = 245.90 against f_d = 236.36 (EN
    // 1999-1-1 (6.15): C acts on the cross term sigma_x sigma_z only, which a
    // member section without sigma_z does not have): U = 1.0404.
    ASSERT_DOUBLE_EQ(Get_Alu_Proof_Strength(42), 260.0);
    const QuerschnittFlags alu{2, 0};
    const ProfileDescription d{11, 0, 42, 0};
    StahlNachweisRecord r{};
    r.d[0] = 20.0f;
    r.d[1] = 2.0f;
    r.S = 4 * EN;
    const double forces[8] = {0, 0, 300, 0, 20, 0, 0, 0};
    Calc_Stahl_Nachweis(&alu, &d, "    ", &r, forces, 1.1, R, 0, 0, nullptr, nullptr);
    const double f_d = 260.0 / 1.1;
    EXPECT_NEAR(R[8], std::sqrt(150.0 * 150.0 + 3 * 112.5 * 112.5) / f_d, 1e-5);
    EXPECT_NEAR(R[8], 1.0404, 5e-5);
}

TEST_F(SteelCheck, PlasticModuliOfARolledI)
{
    // IPE 300, DIN 18800, sigma, tau, sigma_v with the relaxation by the
    // plastic moduli: W* = min(W_pl 628, 1.25 * 557) = 628 cm³. M_y 150 kNm:
    // sigma* = 15000 / 628 kN/cm² = 238.85 MN/m² against f_d = 218.18.
    const ProfileDescription d{0, 1, 0, 0};
    StahlNachweisRecord r{};
    r.S = 7;
    r.R = 4;
    const double forces[8] = {0, 0, 0, 0, 150, 0, 0, 0};
    const int32_t st = Calc_Stahl_Nachweis(&kDIN, &d, "    IPE 300", &r, forces, 1.1, R, 0, 0, nullptr, nullptr);
    EXPECT_TRUE(st & STAHL_ST_ELASTIC);
    EXPECT_NEAR(R[8], 15000.0 / 628.0 * 10.0 / (240.0 / 1.1), 1e-5);   // 1.0947
    EXPECT_NE(detail_text().find("  (El. 750)\n"), std::string::npos);
}

TEST_F(SteelCheck, InteractionOfADoublySymmetricI)
{
    // DIN 18800, shape 1: A 57.4 cm², h_S 29 cm, s 0.6 cm, W_pl = 2 * 20 *
    // 14.5 + 0.6 * 29² / 4 = 706.15 cm³, f_y 240, gamma 1.1.
    const ProfileDescription d{1, 0, 0, 1};
    StahlNachweisRecord r{};
    parametric_i(r);
    r.M = 1;
    const float s[6] = {57.4e-4f, 0.29f, 0.006f, 706.15e-6f, 240000.0f, 0.0f};
    std::copy(s, s + 6, r.s);
    const double f_d = 240000.0 / 1.1;   // kN/m²
    double forces[8] = {0, 0, 0, 0, 100, 0, 0, 0};
    int32_t st = Calc_Stahl_Nachweis(&kDIN, &d, "    ", &r, forces, 1.1, R, 0, 0, nullptr, nullptr);
    EXPECT_EQ(st & STAHL_ST_INTERACTION, STAHL_ST_INTERACTION);
    const double M_pl = double(s[3]) * f_d;   // 154.07 kNm
    EXPECT_NEAR(R[5], M_pl, 1e-3);
    EXPECT_NEAR(R[8], 100.0 / M_pl, 1e-5);   // 0.649
    EXPECT_NE(detail_text().find("  Ausnutzung aus Interaktion:  M\xCE\\gr\xCEr = 154.07 kNm  \x88  U\xCE\\pl\xCEr = 0.649\n"),
              std::string::npos);

    // N beyond N_pl = 57.4 cm² * f_d = 1252.4 kN: the failure and the elastic
    // check instead, never an unchecked section.
    forces[0] = -1500.0;
    forces[4] = 0.0;
    const long from = std::ftell(detail);
    st = Calc_Stahl_Nachweis(&kDIN, &d, "    ", &r, forces, 1.1, R, 0, 0, nullptr, nullptr);
    EXPECT_EQ(st & STAHL_ST_FAIL_INTERACTION, STAHL_ST_FAIL_INTERACTION);
    EXPECT_TRUE(st & STAHL_ST_ELASTIC);
    EXPECT_NEAR(R[8], 1500.0 / plate_area() * 10.0 / (f_d * 0.001), 1e-4);   // about 1.21
    EXPECT_GT(R[8], 1.0);
    EXPECT_NE(detail_text().substr(from).find("  \xCE" "bFehler\xCEr in Interaktion:  N / N\xCE\\pl\xCEr = 1.20 > 1.00\n"),
              std::string::npos);

    // Shear beyond V_pl with a moment: the elastic check of the fallback
    // carries the bending stress M / W1 (the relaxation by plastic moduli
    // belongs to rolled I sections only).
    forces[0] = 0.0;
    forces[2] = 2000.0;
    forces[4] = 100.0;
    st = Calc_Stahl_Nachweis(&kDIN, &d, "    ", &r, forces, 1.1, R, 0, 0, nullptr, nullptr);
    EXPECT_EQ(st & STAHL_ST_FAIL_INTERACTION, STAHL_ST_FAIL_INTERACTION);
    const double sigma = 100.0 * 1000.0 / Get_DWQB_Model().section.values.W1_plus;
    EXPECT_GE(R[8], sigma / (f_d * 0.001) - 1e-9);
    EXPECT_GT(R[8], 1.0);   // shear of 2000 kN on a 0.6 cm web
}

TEST_F(SteelCheck, PartialInternalForces)
{
    // DIN 18800, f_y 240, gamma 1.1: f_d = 21.818 kN/cm².
    const double f_d = 24.0 / 1.1;
    // Parametric I: flanges 20 x 1 at +-14.5 cm, web 28 x 0.6 between them;
    // M_pl = (2 * 20 * 14.5 + 0.6 * 28² / 4) f_d = 697.6 f_d; alpha_pl about
    // 1.05 < 1.25, so no limitation.
    {
        const ProfileDescription d{1, 0, 0, 0};
        StahlNachweisRecord r{};
        parametric_i(r);
        r.M = 3;
        ASSERT_EQ(Set_TSV_Method_Default(&kDIN, &d, &r, "    "), 3);
        EXPECT_LT(r.alpha_pl_y, 1.25f);
        const double forces[8] = {0, 0, 0, 0, 100, 0, 0, 0};
        StahlNachweisErgebnis out;
        const int32_t st =
            Calc_Stahl_Nachweis_Ergebnis(&kDIN, &d, "    ", &r, forces, 1.1, R, 0, 0, nullptr, nullptr, &out);
        EXPECT_EQ(st & STAHL_ST_PLASTIC, STAHL_ST_PLASTIC);
        // 0.657; the load-factor search of the method ends on a load level
        // that holds, so its U lies at or a little above the exact value.
        const double U = 100.0 * 100.0 / (697.6 * f_d);
        EXPECT_GE(R[8], U - 1e-9);
        EXPECT_NEAR(R[8], U, 0.005 * U);
        EXPECT_TRUE(out.tsv.flags & TSV_FLAG_COMPLETE);
        EXPECT_NE(out.options & STAHL_OPT_PARTIAL, 0);
        // The method's own report goes into the detail text with the check,
        // at its limit load: M_pl = 697.6 f_d = 152.20 kNm.
        const std::string t = detail_text();
        EXPECT_NE(t.find("  Ausnutzung y-Moment (Schwerpunkt):  -152.20 kNm "), std::string::npos);
        EXPECT_NE(t.find("  Ausnutzung aus Laststeigerung der Teilschnittgr\x94\xE1" "en:  "), std::string::npos);
    }
    // Flat bar 20 x 2 cm: alpha_pl = 1.5 > 1.25. Without redistribution the
    // plastic moment is limited to 1.25 M_el: U = 0.8 * 1.5 * M / M_pl with
    // M_pl = f_d * 2 * 20² / 4 = 43.64 kNm; with redistribution U = M / M_pl.
    for (const bool redistribution : {false, true}) {
        const ProfileDescription d{11, 0, 0, 0};
        StahlNachweisRecord r{};
        r.d[0] = 20.0f;
        r.d[1] = 2.0f;
        r.M = 3;
        r.R = redistribution ? 0x1000 : 0;
        ASSERT_EQ(Set_TSV_Method_Default(&kDIN, &d, &r, "    "), 3);
        EXPECT_NEAR(r.alpha_pl_y, 1.5, 1e-4);
        const double forces[8] = {0, 0, 0, 0, 20, 0, 0, 0};
        Calc_Stahl_Nachweis(&kDIN, &d, "    ", &r, forces, 1.1, R, 0, 0, nullptr, nullptr);
        const double U = 2000.0 / (f_d * 2.0 * 400.0 / 4.0);
        EXPECT_NEAR(R[8], redistribution ? U : 1.2 * U, 1e-4) << redistribution;
    }
}

TEST_F(SteelCheck, ClassificationUnderUniformCompression)
{
    // EN 1993, S235, gamma 1, N = -500 kN on the parametric I: every part is
    // in uniform compression, sigma = 500 / A. The elastic state asks for
    // class 3: internal parts 42 eps_c, outstands 21 eps_c sqrt(0.43); the
    // stress stays below f_d, so eps_c = sqrt(235 / sigma) (EN 1993-1-1
    // 5.5.2(9)).
    const ProfileDescription d{1, 0, kS235, 0};
    parametric_i(record);
    record.K = 1 * EN;
    record.S = 4 * EN;
    const double forces[8] = {-500, 0, 0, 0, 0, 0, 0, 0};
    StahlNachweisErgebnis out;
    const int32_t st =
        Calc_Stahl_Nachweis_Ergebnis(&kEN, &d, "    ", &record, forces, 1.0, R, 0, 0, nullptr, nullptr, &out);
    EXPECT_TRUE(st & STAHL_ST_CLASSIFIED);
    const double sigma = 500.0 / plate_area() * 10.0;
    const double eps_c = std::sqrt(235.0 / sigma);
    double ct_internal = 0.0, ct_outstand = 0.0;
    for (int j = 0; j < Get_DWQB_Chain_Rows().n; ++j) {
        double ct = 0.0;
        const int kind = Get_Profile_Part_Stresses(j, &ct, nullptr, nullptr);
        if (kind == 2)
            ct_internal = std::max(ct_internal, ct);
        else if (kind == 0 || kind == 1)
            ct_outstand = std::max(ct_outstand, ct);
    }
    ASSERT_GT(ct_internal, 0.0);
    ASSERT_GT(ct_outstand, 0.0);
    EXPECT_NEAR(R[6], ct_internal / (42.0 * eps_c), 1e-4);
    EXPECT_NEAR(R[7], ct_outstand / (21.0 * std::sqrt(0.43) * eps_c), 1e-4);
    EXPECT_EQ(out.klasse, 2);   // 2 - elastic state
    char line[200];
    std::snprintf(line, sizeof line,
                  "  Ausnutzung c/t (EN 1993-1-1, Tab. 5.2, cl3, \xBE = %.3f):  c/t\xCE\\o-o\xCEr = %.3f,  "
                  "c/t\xCE\\--o\xCEr = %.3f\n",
                  eps_c, R[6], R[7]);
    EXPECT_NE(detail_text().find(line), std::string::npos) << detail_text();
}

TEST_F(SteelCheck, HeadingsOfAccidentalAndSpatialChecks)
{
    const ProfileDescription d{-1, 0, kS235, 0};
    record.d[0] = 0.01f;
    record.d[2] = record.d[3] = 0.001f;
    const QuerschnittFlags accidental{1, 0x10000};
    const double forces[8] = {-10, 1, 2, 0.5, 3, 4, 0.25, 0.125};
    Calc_Stahl_Nachweis(&accidental, &d, "    ", &record, forces, 1.15, R, 0, 1, nullptr, nullptr);
    EXPECT_EQ(detail_text(),
              "  au\xE1" "ergew\x94" "hnliche Kombination:  \xC0\xCE\\M\xCEr = 1.15\n"
              "  Schnittkr\x84" "fte:  N = -10.00 kN,  V\xCE\\\xC1\xCEr = 1.00 kN,  V\xCE\\\xD3\xCEr = 2.00 kN\n"
              "  Momente:  T = 0.750 kNm,  M\xCE\\\xC1\xCEr = 3.00 kNm,  M\xCE\\\xD3\xCEr = 4.00 kNm\n"
              "  W\x94" "lbkrafttorsion:  T\xCE\\t\xCEr = 0.500 kNm,  T\xCE\\w\xCEr = 0.250 kNm,  B = 0.125 kNm\xCE/2"
              "\xCEr\n");
}

// EN 1993, S235, gamma 1, parametric I with its real plates (flanges 20 x 1,
// web 28 x 0.6): W_pl = 2 * 20 * 14.5 + 0.6 * 28² / 4 = 697.6 cm³, M_pl =
// 697.6 * 23.5 kNcm = 163.94 kNm; M_y = 100 kNm gives U = 0.610 (the hardening
// of 0.1 % of the law changes the limit moment by far less than the
// tolerance below).
bool strain_iteration_holds(SteelCheck& t, double* R)
{
    Set_DWQB_Extended_Section();
    const ProfileDescription d{1, 0, kS235, 0};
    StahlNachweisRecord r{};
    const float dims[8] = {30.0f, 20.0f, 0.6f, 1.0f, 0, 0, 0, 0};
    std::copy(dims, dims + 8, r.d);
    r.M = 4 * EN;
    r.method_code = STAHL_METHOD_BLOCK;
    const float block[6] = {1.0f, 1.0f, 0.001f, 150.0f, 0.001f, 1.0f};
    std::copy(block, block + 6, r.method_block);
    const double forces[8] = {0, 0, 0, 0, 100, 0, 0, 0};
    StahlNachweisErgebnis out;
    const int32_t st = Calc_Stahl_Nachweis_Ergebnis(&kEN, &d, "    ", &r, forces, 1.0, R, 0, 0, nullptr, nullptr, &out);
    const double U = 100.0 * 100.0 / (697.6 * 23.5);
    std::fprintf(stderr, "status %x U %.5f hand %.5f\n", unsigned(st), R[8], U);
    const bool first = (st & STAHL_ST_PLASTIC) == STAHL_ST_PLASTIC && !(st & STAHL_ST_FAIL_METHOD) &&
                       std::fabs(R[8] - U) < 0.002 * U && out.plo.U == R[8] &&
                       all_of(t.detail).find("U\xCE\\\xCC,pl\xCEr") != std::string::npos;
    // alpha_pl,y 1.5 > 1.25 without redistribution: M_pl is limited to
    // 1.25 M_el, i.e. M_y grows by 1.5 / 1.25 = 1.2 (U 0.732); with
    // redistribution the moment stays.
    r.alpha_pl_y = 1.5f;
    Calc_Stahl_Nachweis(&kEN, &d, "    ", &r, forces, 1.0, R, 0, 0, nullptr, nullptr);
    const double limited = R[8];
    r.R = 0x1000 * EN;
    Calc_Stahl_Nachweis(&kEN, &d, "    ", &r, forces, 1.0, R, 0, 0, nullptr, nullptr);
    std::fprintf(stderr, "limited %.5f hand %.5f, redistributed %.5f\n", limited, 1.2 * U, R[8]);
    return first && std::fabs(limited - 1.2 * U) < 0.002 * U && std::fabs(R[8] - U) < 0.002 * U;
}

TEST_F(SteelCheck, StrainIterationOnTheOutline)
{
    // The plastic services switch on for good with the outline analysis:
    // seen in a child process only.
    EXPECT_EXIT(std::_Exit(strain_iteration_holds(*this, R) ? 0 : 1), ::testing::ExitedWithCode(0), "");
}

TEST_F(SteelCheck, RefusedInputs)
{
    const ProfileDescription d{1, 0, kS235, 0};
    StahlNachweisRecord r{};
    const double forces[8] = {0, 0, 0, 0, 100, 0, 0, 0};
    // A dimension of 0: the section cannot be built.
    const float bad[8] = {30.0f, 0.0f, 0.6f, 1.0f};
    std::copy(bad, bad + 8, r.d);
    int32_t st = Calc_Stahl_Nachweis(&kEN, &d, "    ", &r, forces, 1.0, R, 0, 0, nullptr, nullptr);
    EXPECT_EQ(st, STAHL_ST_FAIL_SECTION);
    EXPECT_EQ(st & STAHL_ST_FAIL_METHOD, STAHL_ST_FAIL_METHOD);
    EXPECT_NE(detail_text().find("\xCE" "bFehler\xCEr beim Berechnen der Querschnittswerte"), std::string::npos);
    // No values; the utilisation is undetermined (1 000 000), never 0.
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(R[k], k == 8 ? 1000000.0 : 0.0) << k;

    const long from = std::ftell(detail);
    EXPECT_EQ(Calc_Stahl_Nachweis(&kEN, nullptr, "    ", &r, forces, 1.0, R, 0, 0, nullptr, nullptr),
              STAHL_ST_FAIL_SECTION);
    EXPECT_EQ(Calc_Stahl_Nachweis(&kEN, &d, "    ", nullptr, forces, 1.0, R, 0, 0, nullptr, nullptr),
              STAHL_ST_FAIL_SECTION);
    EXPECT_EQ(std::ftell(detail), from);

    // Forces that are not numbers: the failure, never a utilisation.
    const double nan_forces[8] = {0, 0, 0, 0, std::nan(""), 0, 0, 0};
    std::copy(bad, bad + 8, r.d);
    r.d[1] = 20.0f;
    EXPECT_EQ(Calc_Stahl_Nachweis(&kEN, &d, "    ", &r, nan_forces, 1.0, R, 0, 0, nullptr, nullptr),
              STAHL_ST_FAIL_SECTION);
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(R[k], k == 8 ? 1000000.0 : 0.0) << k;

    // General values without the area or a modulus the forces need: no
    // stress of 0 and no utilisation 0 as if the section held.
    const ProfileDescription g{-1, 0, kS235, 0};
    StahlNachweisRecord gv{};
    gv.S = 1 * EN;
    gv.d[0] = 0.01f;
    gv.d[2] = gv.d[3] = 0.001f;
    const double N_M[8] = {100, 0, 0, 0, 10, 0, 0, 0};
    EXPECT_EQ(Calc_Stahl_Nachweis(&kEN, &g, "    ", &gv, N_M, 1.0, R, 0, 0, nullptr, nullptr) & STAHL_ST_FAIL_SECTION,
              0);
    EXPECT_NEAR(R[8], 20.0 / 215.0, 1e-6);   // the lowest f_y of S235 (no thickness)
    for (int k : {0, 2, 3}) {
        StahlNachweisRecord z = gv;
        z.d[k] = 0.0f;
        EXPECT_EQ(Calc_Stahl_Nachweis(&kEN, &g, "    ", &z, N_M, 1.0, R, 0, 0, nullptr, nullptr),
                  STAHL_ST_FAIL_SECTION)
            << k;
    }
    // Without a normal force the area is not needed.
    StahlNachweisRecord no_A = gv;
    no_A.d[0] = 0.0f;
    const double M_only[8] = {0, 0, 0, 0, 10, 0, 0, 0};
    Calc_Stahl_Nachweis(&kEN, &g, "    ", &no_A, M_only, 1.0, R, 0, 0, nullptr, nullptr);
    EXPECT_NEAR(R[8], 10.0 / 215.0, 1e-6);
}

}  // namespace
