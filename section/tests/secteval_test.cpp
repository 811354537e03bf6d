// Tests of the section evaluation operations on the reinforced-concrete
// rectangle of the hand calculation (see sectload_test.cpp: ultimate moment
// 212.152 at -3.5 / +5.0, concrete force 1600 at z 0.027405, steel force
// 1600 at z 0.16), and of the evaluation points.
#include <cmath>
#include <cstring>

#include "section/tests/secttest.h"

using namespace secttest;

namespace {

const double kPi = 3.14159265358979323846;
const double kMy = 212.152;

class Evaluation : public SectionTest {
protected:
    SectionEvaluationResult r{};
};

TEST_F(Evaluation, EvaluationPoints)
{
    Spannungsdehnungslinie* law = add_material(s, "C30/37");
    Querschnittsgruppe* circle = New_Querschnittskreis(1, law, add_node(s, 1.0, 2.0), 0.5);
    Add_Section_Part(s, circle);
    Querschnittsgruppe* lines = New_Querschnittsliniengruppe(2, add_material(s, "BSt 500 S"));
    Add_Section_Part(s, lines);
    Add_Liniengruppe_Linie(lines, add_edge(s, add_node(s, 0.0, 0.0), add_node(s, 0.0, 1.0)), 0.01);
    Add_Liniengruppe_Linie(lines, add_edge(s, add_node(s, 0.0, 3.0), add_node(s, 0.0, 4.0)), 0.01);
    // The strain is the z coordinate: eps0 0, kappa 1 at angle pi/2.
    const StrainPlane p{kPi / 2, 0.0, 1.0, 0.0};
    ASSERT_EQ(Fill_Punktwerte(s, &p, &r), 32 + 4);
    const double R = 0.5 * 1.0032220804984129;
    for (int i = 0; i < 32; ++i) EXPECT_NEAR(r.strains[i], 2.0 + R * std::sin(i * kPi / 16), 1e-12) << i;
    const double ends[4] = {0.0, 1.0, 3.0, 4.0};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(r.strains[32 + i], ends[i], 1e-12) << i;
    // The polygon of these radii has the circle's area.
    EXPECT_NEAR(32 * 0.5 * R * R * std::sin(kPi / 16), kPi * 0.25, 1e-12);

    // More than 256 points: the further ones are counted, not stored.
    Querschnittsgruppe* bars = New_Querschnittspunktgruppe(3, lines->law);
    Add_Section_Part(s, bars);
    for (int i = 0; i < 300; ++i) Add_Punktgruppe_Punkt(bars, add_node(s, 0.0, 0.001 * i), 1e-4);
    r.unused2 = 7.0;
    EXPECT_EQ(Fill_Punktwerte(s, &p, &r), 336);
    EXPECT_EQ(r.unused2, 7.0);
    EXPECT_NEAR(r.strains[255], 0.001 * (255 - 36), 1e-12);
}

TEST_F(Evaluation, NeutralAxis)
{
    double a, y, z;
    const StrainPlane p{kPi / 2, -3.5, 53.125, 0.0};
    Get_Nullinie(&p, &a, &y, &z);
    EXPECT_NEAR(a, kPi, 1e-15);
    EXPECT_NEAR(y, 0.0, 1e-12);
    EXPECT_NEAR(z, 3.5 / 53.125, 1e-12);
    EXPECT_NEAR(Get_Punktdehnung(&p, 0.3, 3.5 / 53.125), 0.0, 1e-12);
    const StrainPlane flat{0.0, -1.0, 0.0, 0.0}, zero{0.0, 0.0, 0.0, 0.0}, below{-3.0, 1.0, 1e-11, 0.0};
    Get_Nullinie(&flat, &a, &y, &z);
    EXPECT_EQ(y, 1e10);
    Get_Nullinie(&zero, &a, &y, &z);
    EXPECT_EQ(y, 1e10);  // no division 0/0
    Get_Nullinie(&below, &a, &y, &z);
    EXPECT_NEAR(a, -3.0 + 5 * kPi / 2, 1e-15);
    EXPECT_NEAR(y, -1e10 * std::cos(-3.0), 1.0);
}

TEST_F(Evaluation, TensionAndCompressionResultants)
{
    add_rc_rectangle(s);
    const StrainPlane p{kPi / 2, -3.5, 53.125, 0.0};
    ASSERT_EQ(Eval_Zug_Druck(s, &p, &r), 1);
    EXPECT_NEAR(r.state[0], 1600.0, 1.6);       // N_t
    EXPECT_NEAR(r.state[2], 0.16, 1e-9);        // z of N_t
    EXPECT_NEAR(r.lambda, -1600.0, 1.6);        // N_c
    EXPECT_NEAR(r.plane_angle, 0.027405, 2e-5);  // z of N_c
    EXPECT_NEAR(r.na_angle, 0.132595, 2e-5);    // lever arm
    EXPECT_NEAR(r.na_y, 3.5 / 53.125, 1e-9);    // depth of the compression zone
    EXPECT_NEAR(r.na_z, 0.16, 1e-9);            // effective depth
    // The laws are whole again.
    double f[4];
    ASSERT_EQ(Calc_Querschnitt_Kraefte(s, &p, 1.0, f), 1);
    EXPECT_NEAR(f[RES_N], 0.0, 3.0);
    EXPECT_NEAR(f[RES_MY], kMy, 0.3);
}

TEST_F(Evaluation, StatesOfTheReinforcedRectangle)
{
    add_rc_rectangle(s);
    // Mode 1: the ultimate plane; state about the concrete centroid (0, 0.1).
    const StrainPlane p{kPi / 2, -3.5, 53.125, 0.0};
    ASSERT_EQ(Eval_Dehnungsebene(s, &p, &r), 1);
    EXPECT_NEAR(r.z_c, 0.1, 1e-12);
    EXPECT_NEAR(r.state[1], kMy, 0.3);
    EXPECT_NEAR(r.plane_angle, 90.0, 1e-12);
    EXPECT_NEAR(r.na_angle, 180.0, 1e-12);
    EXPECT_NEAR(r.concrete_min, -3.5, 1e-12);
    EXPECT_NEAR(r.steel_max, 5.0, 1e-9);

    // Mode 3: lambda 2 for half the ultimate moment.
    const double half[3] = {0.0, kMy / 2, 0.0};
    r = {};
    ASSERT_EQ(Eval_Traglast(s, half, &r), 1);
    EXPECT_NEAR(r.lambda, 2.0, 0.01);
    EXPECT_NEAR(r.state[1], kMy / 2, kMy / 2 * 0.005);

    // Mode 2: the plane of the forces; beyond 1.2 of the capacity refused.
    r = {};
    ASSERT_EQ(Eval_Schnittgroessen(s, half, &r), 1);
    EXPECT_NEAR(r.state[1], kMy / 2, 0.05);
    const double over[3] = {0.0, 1.3 * kMy, 0.0};
    EXPECT_EQ(Eval_Schnittgroessen(s, over, &r), 0);
}

TEST_F(Evaluation, ReinforcementFactor)
{
    add_rect(s, add_material(s, "C30/37"), -0.5, 0.0, 0.5, 0.2);
    Querschnittsgruppe* bar = add_bars(s, add_material(s, "BSt 500 S"), {{0.0, 0.16}}, 0.0032);
    const PartScaling variable{1, 1.0};
    Swap_Gruppe_Skalierung(bar, &variable);
    const double F[4] = {0.0, kMy / 1.75, 0.0, 0.0};
    // Start factor 2 gives lambda / gamma > 1: reduced to 2 gamma / lambda(2)
    // at once.  The capacity grows less than the factor, so the reduced
    // factor lies between the required 1.0 and 2 and still reaches gamma.
    const double start[4] = {2.0, 5.0, 0.0032, 1.75};
    ASSERT_EQ(Eval_Bewehrung(s, F, start, &r), 1);
    LimitStateResult at2{};
    ASSERT_EQ(Calc_Traglast(s, F, 2.0, nullptr, &at2, 0), 1);
    EXPECT_NEAR(r.steel_factor, 2.0 * 1.75 / at2.lambda, 0.002);
    EXPECT_GT(r.steel_factor, 1.0);
    EXPECT_LT(r.steel_factor, 2.0);
    EXPECT_GE(r.lambda, 1.75 * 0.999);
    // Without an area the regula falsi runs.
    const double search[4] = {0.0, 2.0, 0.0, 1.75};
    r = {};
    ASSERT_EQ(Eval_Bewehrung(s, F, search, &r), 1);
    EXPECT_NEAR(r.steel_factor, 1.0, 0.005);
    EXPECT_NEAR(r.lambda, 1.75, 0.01);
    EXPECT_NEAR(r.state[1], kMy / 1.75, 0.5);
}

}  // namespace

namespace {

class Dispatcher : public Evaluation {
protected:
    void TearDown() override
    {
        Release_Current_Querschnitt();
        Evaluation::TearDown();
    }
    bool cleared() const
    {
        const SectionEvaluationResult zero{};
        return std::memcmp(&r, &zero, sizeof r) == 0;
    }
};

TEST_F(Dispatcher, ForcesAreShiftedToTheConcreteCentroid)
{
    // Concrete centroid (0.2, 0.1); two bars about the origin carry the
    // tension.
    add_rect(s, add_material(s, "C30/37"), -0.3, 0.0, 0.7, 0.2);
    add_bars(s, add_material(s, "BSt 500 S"), {{-0.2, 0.0}, {0.2, 0.0}}, 0.001);
    ASSERT_EQ(Set_Current_Querschnitt(s, 0, 0), 1);
    const SectionEvaluationInput in{{10.0, 0.0, 0.0, 0.0, 0.0, 0.0}};
    EXPECT_EQ(Calc_Querschnitt_Auswertung(2, &in, &r), 1);
    EXPECT_NEAR(r.given[0], 10.0, 1e-12);
    EXPECT_NEAR(r.given[1], -1.0, 1e-12);
    EXPECT_NEAR(r.given[2], 2.0, 1e-12);
    // Shift off: the forces stay as given.
    ASSERT_EQ(Set_Current_Querschnitt(s, 1, 1), 1);
    const SectionEvaluationInput m{{10.0, -1.0, 2.0, 0.0, 0.0, 0.0}};
    Calc_Querschnitt_Auswertung(2, &m, &r);
    EXPECT_EQ(r.given[1], -1.0);
    EXPECT_EQ(r.given[2], 2.0);
    EXPECT_NEAR(r.state[0], 10.0, 1e-3);  // the plane meets the forces
    // Mode 6 answers 1 with a cleared record.
    r.lambda = 3.0;
    EXPECT_EQ(Calc_Querschnitt_Auswertung(6, &in, &r), 1);
    EXPECT_TRUE(cleared());
    // Without a current section the record stays cleared.
    EXPECT_EQ(Release_Current_Querschnitt(), 1);
    EXPECT_EQ(Release_Current_Querschnitt(), 0);
    EXPECT_EQ(Calc_Querschnitt_Auswertung(2, &m, &r), 1);
    EXPECT_TRUE(cleared());
    EXPECT_EQ(Set_Current_Querschnitt(nullptr, 0, 1), 1);  // nothing current: not released
    EXPECT_EQ(Set_Current_Querschnitt(nullptr, 0, 1), 0);
}

TEST_F(Dispatcher, PlaneFromTwoFibreStrains)
{
    add_rc_rectangle(s);
    ASSERT_EQ(Set_Current_Querschnitt("Q", "Q", 0, s, 3, 1), 1);
    // Second fibre the bar (selection 32): -3.5 at the top, +5.0 at the bar.
    const SectionEvaluationInput steel{{90.0, -3.5, 5.0, 0.0, 0.0, 0.0}};
    Calc_Querschnitt_Auswertung(1, &steel, &r);
    EXPECT_NEAR(r.plane_angle, 90.0, 1e-9);
    EXPECT_NEAR(r.eps0, -3.5, 1e-9);
    EXPECT_NEAR(r.steel_max, 5.0, 1e-9);
    EXPECT_NEAR(r.state[1], kMy, 0.3);
    // Second fibre the bottom concrete edge (selection 16): 5.0 at z 0.2.
    const SectionEvaluationInput concrete{{90.0, -3.5, 5.0, 1.0, 0.0, 0.0}};
    Calc_Querschnitt_Auswertung(1, &concrete, &r);
    EXPECT_NEAR(r.concrete_max, 5.0, 1e-9);
    EXPECT_NEAR(r.steel_max, -3.5 + 8.5 * 0.16 / 0.2, 1e-9);
    // Mode 5 through the dispatcher.
    Calc_Querschnitt_Auswertung(5, &steel, &r);
    EXPECT_NEAR(r.na_angle, 0.132595, 2e-5);
}

}  // namespace
