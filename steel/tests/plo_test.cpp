// Plastic check on the outline: no load, a flat bar against b h f_y and the
// rectangle's interaction M/M_pl + (N/N_pl)^2 = 1, the fixed point of a shear
// reduced bar, the cut of the reduction, bad input and the nodes that fail,
// each named once.
#include "steel/plo.h"
#include "dwqbmodel.h"
#include "steel/profsect.h"

#include <cstdio>
#include <cstdlib>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

// f_y 23.5 kN/cm^2, E 21000, limit strain 150 per mille, hardening ratio 0.001,
// plastic switch 1, target 1.
constexpr double kSteel[7] = {0, 23.5, 21000, 150, 0.001, 1, 1};
// The bilinear law reaches 10 f_y = 235 MN/m^2 at the limit strain and
// yields slightly below it; hardening modulus E_h = 0.001 * 235 * 1000 / 150
// (MN/m^2 per unit strain).
const double kEh = 0.001 * 235.0 * 1000.0 / 150.0;

class PloCheck : public DwqbOutlineModelTest {
protected:
    PloResult r{};
    void flat_bar()
    {
        build({{1, 0, 0}, {2, 10, 0}}, {{1, 1, 2}});
        calc();
    }
};

TEST_F(PloCheck, NoLoadGivesTheNoLoadFlags)
{
    build_dwqb_i_section();
    calc();
    SectionForceSet F{};
    ASSERT_EQ(Calc_DWQB_PLO_Check(&F, kSteel, nullptr, &r, nullptr), 1);
    EXPECT_EQ(r.f_sigma, 1e6);
    EXPECT_DOUBLE_EQ(r.f_tau, 100.0 / 0.001);
    EXPECT_DOUBLE_EQ(r.f, 1e5);
    EXPECT_DOUBLE_EQ(r.U, 1e-5);
    EXPECT_EQ(r.flags, 0x1003011);
}

TEST_F(PloCheck, FlatBarAgainstTheRectangle)
{
    flat_bar();
    // 10 x 1 under N = 117.5 kN: N_pl / N = 10 * 23.5 / 117.5 = 2. The law
    // reaches f_y at the limit strain, so A f_y bounds every limit force.
    struct Case {
        double N, M_z;
        double f;   // hand value without hardening
    };
    const double M_pl = 1.0 * 10.0 * 10.0 * 23.5 / 4.0;   // b h^2 f_y / 4 = 587.5 kNcm
    // M / M_pl = (N / N_pl)... = 0.25 each: 0.25 l + 0.0625 l^2 = 1 -> l = -2 + sqrt(20).
    const Case cases[] = {{117.5, 0.0, 2.0}, {0.0, M_pl / 2.0, 2.0}, {58.75, M_pl / 4.0, -2.0 + std::sqrt(20.0)}};
    for (const Case& c : cases) {
        SectionForceSet F{};
        F.N = c.N;
        F.M_z = c.M_z;
        ASSERT_EQ(Calc_DWQB_PLO_Check(&F, kSteel, nullptr, &r, nullptr), 1) << c.N;
        EXPECT_NEAR(r.f_sigma, c.f, 0.003 * c.f) << c.N << " " << c.M_z;
        EXPECT_NEAR(r.U, 1.0 / c.f, 0.003 / c.f) << c.N;
        EXPECT_EQ(r.flags & 0x3000, 0x2000);   // no shear stresses
        EXPECT_DOUBLE_EQ(r.f_tau, 1e5);
        if (c.M_z == 0.0) {
            EXPECT_NEAR(r.U, 0.5, 0.001);                    // within the tolerance
            EXPECT_NEAR(r.N, 235.0, 0.003 * 235.0);          // limit normal force b h f_y
            EXPECT_LE(r.N, 235.0 + 1e-9);
        }
    }
}

TEST_F(PloCheck, ShearReducedFixedPoint)
{
    flat_bar();
    SectionForceSet F{};
    F.N = 117.5;
    F.V_y = 40.0;
    PloLineResultList* lines = nullptr;
    ASSERT_EQ(Calc_DWQB_PLO_Check(&F, kSteel, nullptr, &r, &lines), 1);
    ASSERT_NE(lines, nullptr);
    ASSERT_EQ(lines->count, 1);
    const double U = lines->items[0].forces.U;
    ASSERT_GT(U, 0.0);
    EXPECT_EQ(lines->items[0].line_number, 1);
    EXPECT_NEAR(lines->items[0].area, 10.0, 1e-9);
    // lambda = f(lambda) = N_pl sqrt(1 - (lambda U)^2) / N = 2 sqrt(1 - (lambda U)^2).
    const double l = r.f_tau;
    EXPECT_NEAR(r.f_sigma, 2.0 * std::sqrt(1.0 - l * U * l * U), 0.003 * r.f_sigma);
    EXPECT_NEAR(r.f_tau, r.f_sigma, 2e-3 * r.f_sigma);
    EXPECT_LT(r.f, 2.0);
    EXPECT_EQ(r.flags & 0x3000, 0);
    EXPECT_NEAR(r.V_y, l * 40.0, 1e-9);
    Free_DWQB_PLO_Line_Results(lines);
}

TEST_F(PloCheck, ReductionIsCutBelowOne)
{
    flat_bar();
    PartialForceSet P{};
    P.count = P.capacity = 1;
    P.items[0].line_number = 1;
    P.items[0].U = 2.0;
    SectionForceSet F{};
    F.N = 117.5;
    LimitStateResult res{};
    int32_t flags = 0;
    const SolverOptions so{1e-4, 100};
    ASSERT_EQ(Calc_DWQB_PLO_Load_Factor(&F, kSteel, &so, 1.0, 0, &P, 1.0, &res, 0, &flags), 1);
    // h = 2 cut at 0.9999995: f_y sqrt(1 - h^2) = 0.2350 MN/m^2 (the bound
    // below adds a hardening the law does not have: an upper bound).
    const double fy = 235.0 * std::sqrt(1.0 - 0.9999995 * 0.9999995);
    const double su = fy + kEh * (0.150 - fy / 210000.0);
    // The law keeps a positive strength, far below the unreduced N_pl / N = 2.
    EXPECT_GT(res.lambda, 0.0);
    EXPECT_LT(res.lambda, su * 0.1 * 10.0 / 117.5 * 1.001);
    EXPECT_EQ(flags, 0x1000001);
}

TEST_F(PloCheck, BadInput)
{
    flat_bar();
    SectionForceSet F{};
    F.N = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(Calc_DWQB_PLO_Check(&F, kSteel, nullptr, &r, nullptr), 0);
    EXPECT_EQ(r.U, -1.0);
    EXPECT_EQ(Calc_DWQB_PLO_Check(nullptr, kSteel, nullptr, &r, nullptr), 0);
    EXPECT_EQ(r.U, -1.0);
    EXPECT_EQ(Calc_DWQB_PLO_Check(&F, nullptr, nullptr, &r, nullptr), 0);
}

}  // namespace

namespace {

TEST_F(PloCheck, ReportOfTheLoadFactors)
{
    flat_bar();
    SectionForceSet F{};
    F.N = 117.5;
    ASSERT_EQ(Calc_DWQB_PLO_Check(&F, kSteel, nullptr, &r, nullptr), 1);
    testing::internal::CaptureStdout();
    ASSERT_EQ(Print_DWQB_PLO_Check(stdout, 0, "  ", &F, &r, nullptr), 1);
    std::fflush(stdout);
    const std::string text = testing::internal::GetCapturedStdout();
    EXPECT_NE(text.find("  Keine Schubspannungen vorhanden.\n  max. Lastfaktor der Normalspannungen (plast.): "
                        "f\xCE\\\xCC,pl\xCEr = 1.99"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("  Nulllinie der Grenzdehnungen (plast.):  y\xCE\\0\xCEr = "), std::string::npos) << text;
    EXPECT_NE(text.find("Ausnutzung"), std::string::npos) << text;
    EXPECT_NE(text.find(":  U\xCE\\\xCC,pl\xCEr = 0.50"), std::string::npos) << text;
    // Combined first guess and warping off: both remarks in one bracket.
    PloResult c{};
    c.flags = 0x1000001 | PLO_EVALUATED | PLO_NO_NORMAL | PLO_NO_WARPING | PLO_NO_SHEAR_ITERATION;
    c.f_tau = 4.0;
    c.U = 0.25;
    testing::internal::CaptureStdout();
    ASSERT_EQ(Print_DWQB_PLO_Check(stdout, 0, "", &F, &c, nullptr), 1);
    std::fflush(stdout);
    const std::string t2 = testing::internal::GetCapturedStdout();
    EXPECT_NE(t2.find("max. Lastfaktor der Schubspannungen (plast.): f\xCE\\\xD6,pl\xCEr = 4.000\nKeine Normalspannungen"),
              std::string::npos)
        << t2;
    EXPECT_NE(t2.find("Ausnutzung (ohne Verw\x94lbungsgleichgewicht, ohne Iteration der Schubausnutzung):  U"),
              std::string::npos)
        << t2;
    EXPECT_EQ(Print_DWQB_PLO_Check(nullptr, 0, "", &F, &c, nullptr), 0);
}

}  // namespace

namespace {

// Shear-reduced flat bar 10 x 1 under N 117.5 and V_y: the line's shear
// utilisation at lambda = 1 is U = (V_y / A) sqrt(3) / f_y, and the fixed
// point lambda = 2 sqrt(1 - (lambda U)^2) has the closed form
// lambda = 2 / sqrt(1 + 4 U^2).
TEST_F(PloCheck, FixedPointAgainstTheClosedForm)
{
    flat_bar();
    for (double V : {20.0, 40.0, 80.0}) {
        SectionForceSet F{};
        F.N = 117.5;
        F.V_y = V;
        PloLineResultList* lines = nullptr;
        ASSERT_EQ(Calc_DWQB_PLO_Check(&F, kSteel, nullptr, &r, &lines), 1) << V;
        ASSERT_NE(lines, nullptr);
        const double U = V / 10.0 * std::sqrt(3.0) / 23.5;
        EXPECT_NEAR(lines->items[0].forces.U, U, 1e-12) << V;
        const double l = 2.0 / std::sqrt(1.0 + 4.0 * U * U);
        EXPECT_NEAR(r.f_tau, l, 0.003 * l) << V;
        EXPECT_NEAR(r.f_sigma, l, 0.003 * l) << V;
        EXPECT_NEAR(r.U, 1.0 / l, 0.003 / l) << V;
        Free_DWQB_PLO_Line_Results(lines);
    }
}

// Limit stresses at the nodes of the triangulation (kN/cm^2). Pure bending
// of the flat bar: strains -+150 per mille at the edges, where the law
// reaches f_y = 23.5. With shear: tau = lambda V / A on every node, the
// normal stress at the limit strain is the reduced f_y sqrt(1 - (lambda U)^2)
// and von Mises there gives f_y again.
TEST_F(PloCheck, NodeLimitStresses)
{
    flat_bar();
    DwqbTriangulation* tri = Calc_DWQB_Outline_Triangulation(1, 0, 0, 1, 0, 2, 0, 0, nullptr);
    ASSERT_NE(tri, nullptr);
    double e_lo, e_hi, lo[3], hi[3];

    SectionForceSet F{};
    F.M_z = 587.5 / 2.0;
    PloLineResultList* lines = nullptr;
    ASSERT_EQ(Calc_DWQB_PLO_Check(&F, kSteel, nullptr, &r, &lines), 1);
    ASSERT_EQ(Calc_DWQB_OUTLINE_TRIANGULATION_NODE_PLO_Result_MinMax(tri, &r, lines, &e_lo, &e_hi, lo, hi), 1);
    EXPECT_NEAR(e_lo, -150.0, 0.15);
    EXPECT_NEAR(e_hi, 150.0, 0.15);
    EXPECT_NEAR(lo[0], -23.5, 0.0235);
    EXPECT_NEAR(hi[0], 23.5, 0.0235);
    EXPECT_EQ(lo[1], 0.0);
    EXPECT_EQ(hi[1], 0.0);
    EXPECT_NEAR(hi[2], 23.5, 0.0235);
    EXPECT_GE(lo[2], 0.0);

    F = SectionForceSet{};
    F.N = 117.5;
    F.V_y = 40.0;
    ASSERT_EQ(Calc_DWQB_PLO_Check(&F, kSteel, nullptr, &r, &lines), 1);
    const double h = r.f_tau * 4.0 * std::sqrt(3.0) / 23.5;
    struct Scan {
        const char* what;
        int ok;
    };
    double L_lo, L_hi, Llo[3], Lhi[3], N_lo, N_hi, Nlo[3], Nhi[3];
    const Scan scans[] = {
        {"all", Calc_DWQB_OUTLINE_TRIANGULATION_NODE_PLO_Result_MinMax(tri, &r, lines, &e_lo, &e_hi, lo, hi)},
        {"position 0", Calc_DWQB_OUTLINE_TRIANGULATION_LINE_PLO_Result_MinMax(tri, 0, &r, lines, &L_lo, &L_hi, Llo, Lhi)},
        {"number 1", Calc_DWQB_OUTLINE_TRIANGULATION_LINE_NR_PLO_Result_MinMax(tri, 1, &r, lines, &N_lo, &N_hi, Nlo, Nhi)},
    };
    for (const Scan& s : scans) EXPECT_EQ(s.ok, 1) << s.what;
    EXPECT_NEAR(lo[1], r.f_tau * 4.0, 1e-12);
    EXPECT_NEAR(hi[1], r.f_tau * 4.0, 1e-12);
    EXPECT_NEAR(hi[0], 23.5 * std::sqrt(1.0 - h * h), 0.0235);
    EXPECT_NEAR(hi[2], 23.5, 0.0235);
    EXPECT_NEAR(e_hi, 150.0, 0.15);
    // The one line is the whole section.
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(Llo[k], lo[k]);
        EXPECT_EQ(Lhi[k], hi[k]);
        EXPECT_EQ(Nlo[k], lo[k]);
        EXPECT_EQ(Nhi[k], hi[k]);
    }
    // A line without nodes gives zeros; missing input gives 0 and zeros.
    EXPECT_EQ(Calc_DWQB_OUTLINE_TRIANGULATION_LINE_NR_PLO_Result_MinMax(tri, 7, &r, lines, &N_lo, &N_hi, Nlo, Nhi), 1);
    EXPECT_EQ(N_hi, 0.0);
    EXPECT_EQ(Nhi[2], 0.0);
    EXPECT_EQ(Calc_DWQB_OUTLINE_TRIANGULATION_NODE_PLO_Result_MinMax(nullptr, &r, lines, &e_lo, &e_hi, lo, hi), 0);
    EXPECT_EQ(hi[0], 0.0);
    double e = 1.0, st[3] = {1, 1, 1};
    EXPECT_EQ(Calc_DWQB_OUTLINE_TRIANGULATION_NODE_PLO_Result(&tri->nodes[0], nullptr, nullptr, &r, lines, &e, st), 0);
    EXPECT_EQ(e, 0.0);
    EXPECT_EQ(st[2], 0.0);

    // A node of a line the section does not hold cannot be evaluated: the
    // scan fails and names it once (number from 1, line, position in cm).
    ASSERT_GE(tri->n_nodes, 5);
    TriNode& bad = tri->nodes[4];
    bad.line_number = 99;
    bad.y = 12.5;
    bad.z = -3.25;
    testing::internal::CaptureStdout();
    EXPECT_EQ(Calc_DWQB_OUTLINE_TRIANGULATION_NODE_PLO_Result_MinMax(tri, &r, lines, &e_lo, &e_hi, lo, hi), 0);
    std::fflush(stdout);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Fehler in Calc_DWQB_OUTLINE_TRIANGULATION_NODE_PLO_Result: Knoten 5, Linie 99 (y = 12.50 cm, "
              "z = -3.25 cm)\n");
    Free_DWQB_PLO_Line_Results(lines);
    Free_DWQB_Outline_Triangulation(tri);
}

// The node block of the report: pure bending of the flat bar (hand values
// -+150 per mille, -+235 MN/m^2, 0 at the neutral axis in the middle), and a
// weld seam that prints only lambda 10 tau_i.
TEST_F(PloCheck, ReportOfTheNodeStresses)
{
    flat_bar();
    SectionForceSet F{};
    F.M_z = 587.5 / 2.0;
    PloLineResultList* lines = nullptr;
    ASSERT_EQ(Calc_DWQB_PLO_Check(&F, kSteel, nullptr, &r, &lines), 1);
    auto report = [&] {
        testing::internal::CaptureStdout();
        EXPECT_EQ(Print_DWQB_PLO_Check(stdout, 0, "  ", &F, &r, lines), 1);
        std::fflush(stdout);
        return testing::internal::GetCapturedStdout();
    };
    std::string text = report();
    EXPECT_NE(text.find("  Grenzdehnungen des Querschnitts (plast.):  \xBE\xCE\\min\xCEr = -150.00 \x89, "
                        "\xBE\xCE\\max\xCEr = 150.00 \x89\n"
                        "  Grenznormalspannungen des Querschnitts (plast.):  \xCC\xCE\\min\xCEr = -235.00 MN/m\xCE/2\xCEr, "
                        "\xCC\xCE\\max\xCEr = 235.00 MN/m\xCE/2\xCEr\n"
                        "  Grenzvergleichsspannungen des Querschnitts (plast.):  \xCC\xCE\\V,min\xCEr = 0.00 MN/m\xCE/2\xCEr, "
                        "\xCC\xCE\\V,max\xCEr = 235.00 MN/m\xCE/2\xCEr\n"
                        "  Grenzspannungen der Linien des Querschnitts (plast.) in MN/m\xCE/2\xCEr:\n"
                        "    1:  \xCC\xCE\\min\xCEr = -235.00,  \xCC\xCE\\max\xCEr = 235.00,  \xD6 = 0.00,  "
                        "\xCC\xCE\\V,min\xCEr = 0.00,  \xCC\xCE\\V,max\xCEr = 235.00\n  Keine Schubspannungen vorhanden.\n"),
              std::string::npos)
        << text;
    // No shear stresses: no shear line.
    EXPECT_EQ(text.find("Grenzschubspannungen"), std::string::npos);

    F = SectionForceSet{};
    F.N = 117.5;
    F.V_y = 40.0;
    ASSERT_EQ(Calc_DWQB_PLO_Check(&F, kSteel, nullptr, &r, &lines), 1);
    lines->items[0].kind = 1;
    text = report();
    char seam[80];
    std::snprintf(seam, sizeof seam, "    1:  Schweissnaht:  \xD6 = %.2f\n", r.f_tau * 10.0 * 4.0);
    EXPECT_NE(text.find(seam), std::string::npos) << text;
    EXPECT_NE(text.find("  Grenzschubspannungen des Querschnitts (plast.):  \xD6\xCE\\min\xCEr = "), std::string::npos);

    // A limit plane that is no number fails at every node: the whole
    // section's scan names each node once, the line's scan adds no node.
    lines->items[0].kind = 0;
    r.plane.kappa = std::numeric_limits<double>::quiet_NaN();
    DwqbTriangulation* tri = Calc_DWQB_Outline_Triangulation(1, 0, 0, 1, 0, 2, 0, 0, nullptr);
    ASSERT_NE(tri, nullptr);
    const int n_nodes = tri->n_nodes;
    Free_DWQB_Outline_Triangulation(tri);
    ASSERT_GT(n_nodes, 0);
    text = report();
    EXPECT_NE(text.find("  Fehler in Calc_DWQB_OUTLINE_TRIANGULATION_NODE_PLO_Result_MinMax !!!\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find("    1: Fehler in Calc_DWQB_OUTLINE_TRIANGULATION_LINE_NR_PLO_Result_MinMax !!!\n"),
              std::string::npos)
        << text;
    auto occurrences = [&](const std::string& what) {
        int n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(occurrences("Fehler in Calc_DWQB_OUTLINE_TRIANGULATION_NODE_PLO_Result: "), n_nodes) << text;
    for (int i = 1; i <= n_nodes; ++i)
        EXPECT_EQ(occurrences("NODE_PLO_Result: Knoten " + std::to_string(i) + ", Linie 1 ("), 1) << i;
    Free_DWQB_PLO_Line_Results(lines);
}

// The switched-on cases of the descriptors (0 when all hold).
int Descriptors_Switched_On()
{
    StahlNachweisRecord rec{};
    ProfileDescription I{1, 0};
    bool ok = true;
    auto check = [&](bool c, int line) {
        if (!c) std::fprintf(stderr, "check failed at line %d\n", line);
        ok = ok && c;
    };
    Set_DWQB_Extended_Section();
    const float* b = Get_Stahl_Methodenblock(0, &rec);
    // Default record.
    check(Set_DWQB_PLO_Method(nullptr, &I, &rec, "    ") == 4, __LINE__);
    const float expected[6] = {1.0f, 1.0f, 0.001f, 150.0f, 0.001f, 1.0f};
    for (int i = 0; i < 6; ++i) check(b[i] == expected[i], __LINE__);
    check(Get_Stahl_Methodencode(0, &rec) == 0x1000000, __LINE__);
    // Given record: flags cut to 20 bits; its tolerance reaches the check (f_tau = 100 / tol).
    const PloMethod m{0x7123456, 0.002, 100.0, 0.01, 0.9};
    check(Set_DWQB_PLO_Method(&m, &I, &rec, "    ") == 4, __LINE__);
    check(Get_Stahl_Methodencode(0, &rec) == (0x23456 | 0x1000000), __LINE__);
    check(b[2] == 0.002f && b[3] == 100.0f && b[5] == 0.9f, __LINE__);
    const PloMethod plain{0, 0.002, 150.0, 0.001, 1.0};
    check(Set_DWQB_PLO_Method(&plain, &I, &rec, "    ") == 4, __LINE__);
    SectionForceSet zero{};
    PloResult res{};
    check(Calc_DWQB_PLO_Check_Method(&zero, kSteel, nullptr, &rec, 0, &res, nullptr) == 1, __LINE__);
    check(std::fabs(res.f_tau - 100.0 / 0.002f) < 1e-6 * res.f_tau, __LINE__);
    // Flat and round bars (parametric 11 and 12) do not apply; general sections do.
    for (int t : {11, 12}) {
        ProfileDescription bar{t, 0};
        check(Set_DWQB_PLO_Method(nullptr, &bar, &rec, "    ") == 2, __LINE__);
        check(b[0] == 0.0f && b[2] == 0.0f && Get_Stahl_Methodencode(0, &rec) == 0, __LINE__);
        check(Set_TSV_Ex_Method(nullptr, &bar, &rec, "    ") == 2, __LINE__);
        check(Is_DWQB_PLO_Applicable(&bar, "    ") == 0 && Is_TSV_Ex_Applicable(&bar, "    ") == 0, __LINE__);
    }
    ProfileDescription general{99, 0};
    check(Is_DWQB_PLO_Applicable(&general, "    ") == 1, __LINE__);
    const TsvExMethod x{0x1100004};
    check(Set_TSV_Ex_Method(&x, &general, &rec, "    ") == 5, __LINE__);
    check(b[0] == 1.0f && b[1] == 1.0f && b[2] == 0.0f, __LINE__);
    check(Get_Stahl_Methodencode(0, &rec) == (0x4 | 0x1000000), __LINE__);   // bits above 20 dropped
    check(Set_TSV_Ex_Method(nullptr, &I, &rec, "    ") == 5, __LINE__);
    check(Get_Stahl_Methodencode(0, &rec) == 0x1000000, __LINE__);
    check(Set_DWQB_PLO_Method(nullptr, &I, nullptr, "    ") == 2, __LINE__);
    return ok ? 0 : 1;
}

// Method descriptors of the strain iteration and of the external check.
// They apply only with the extended-section switch, which nothing clears:
// the switched-on cases run in a child process.
TEST_F(PloCheck, MethodDescriptors)
{
    StahlNachweisRecord rec{};
    ProfileDescription I{1, 0};
    if (!Get_DWQB_Extended_Section()) {
        Get_Stahl_Methodenblock(0, &rec)[3] = 5.0f;
        EXPECT_EQ(Set_DWQB_PLO_Method(nullptr, &I, &rec, "    "), 2);
        EXPECT_EQ(Set_TSV_Ex_Method(nullptr, &I, &rec, "    "), 2);
        EXPECT_EQ(Get_Stahl_Methodenblock(0, &rec)[3], 0.0f);
        EXPECT_EQ(Get_Stahl_Methodencode(0, &rec), 0);
    }
    flat_bar();
    EXPECT_EXIT(std::exit(Descriptors_Switched_On()), ::testing::ExitedWithCode(0), "");
}

}  // namespace
