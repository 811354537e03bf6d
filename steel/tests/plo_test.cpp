// Plastic check on the outline: no load, a flat bar against b h f_y and the
// rectangle's interaction M/M_pl + (N/N_pl)^2 = 1, the fixed point of a shear
// reduced bar, the cut of the reduction and bad input.
#include "steel/plo.h"
#include "dwqbmodel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

// f_y 23.5 kN/cm^2, E 21000, limit strain 150 per mille, hardening ratio 0.001,
// plastic switch 1, target 1.
constexpr double kSteel[7] = {0, 23.5, 21000, 150, 0.001, 1, 1};
// Stress at the limit strain of that law (MN/m^2): f_y + E_h (eps_u - f_y/E),
// E_h = 0.001 * 235 * 1000 / 150.
const double kEh = 0.001 * 235.0 * 1000.0 / 150.0;
const double kSigmaU = 235.0 + kEh * (0.150 - 235.0 / 210000.0);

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
    // 10 x 1 under N = 117.5 kN: N_pl / N = 10 * 23.5 / 117.5 = 2 (with the
    // hardening up to the limit strain 2 * sigma_u / 235 = 2.00198).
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
    // h = 2 cut at 0.9999995: f_y sqrt(1 - h^2) = 0.2350 MN/m^2, hardening on top.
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
