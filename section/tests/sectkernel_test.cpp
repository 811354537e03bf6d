// Tests of the integration kernels against closed forms: the unit square in
// both directions, an edge parallel to z', circles (whole, cut at a segment
// bound, under linear stress), a line group crossing into a stressless
// segment, the point group with its pre-strain distribution, the point
// strain and stress, and the component factors.
#include <cmath>

#include "section/tests/secttest.h"

using namespace secttest;

namespace {

const double kPi = 3.14159265358979323846;

// Law of given segments {upper, shape, offset, amplitude}, scale 1, x0 0.
struct Seg {
    double upper;
    int shape;
    double offset, amplitude;
};

Spannungsdehnungslinie make_law(std::initializer_list<Seg> segs, double eps0, double kappa)
{
    Spannungsdehnungslinie law{};
    for (const Seg& g : segs)
        law.segments[law.segment_count++] = LawSegment{0.0, g.upper, 0, 0, g.offset, g.amplitude, 1.0, 1.0, g.shape};
    law.working = StrainPlane{0.0, eps0, kappa, 0.0};
    return law;
}

class Kernels : public SectionTest {
protected:
    double r[20] = {};
    void clear() { std::fill(r, r + 20, 0.0); }
    // Integrates an area part edge by edge.
    void area(const Spannungsdehnungslinie& law, const Querschnittsgruppe* p, int flags = 0)
    {
        for (int i = 0; i < Get_Querschnittsflaeche_Anzahl(p); ++i)
            ASSERT_EQ(Kernel_Area_Edge(Get_Querschnittsflaeche_Kante(p, i), &law, 1.0, nullptr, r, flags), 1);
    }
};

TEST_F(Kernels, UnitSquareBothDirections)
{
    Spannungsdehnungslinie one = make_law({{SECTION_LARGE, 0, 1.0, 0.0}}, 0.0, 0.0);
    Querschnittsgruppe* ccw = add_rect(s, add_material(s, "B35"), 0, 0, 1, 1);
    Update_Section(s, 0);
    area(one, ccw);
    EXPECT_DOUBLE_EQ(r[RES_N], 1.0);
    EXPECT_DOUBLE_EQ(r[RES_MY], 0.5);
    EXPECT_DOUBLE_EQ(r[RES_MZ], -0.5);
    clear();
    Querschnittsgruppe* cw = add_polygon(s, Get_Spannungsdehnungslinie(s, 0), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    Update_Section(s, QS_PLACED);
    area(one, cw);
    EXPECT_DOUBLE_EQ(r[RES_N], -1.0);
    EXPECT_DOUBLE_EQ(r[RES_MY], -0.5);
    EXPECT_DOUBLE_EQ(r[RES_MZ], 0.5);

    // An edge parallel to z' adds nothing, whatever the law.
    clear();
    Querschnittskante* vertical = Get_Querschnittsflaeche_Kante(ccw, 1);
    ASSERT_EQ(vertical->start->yp, vertical->end->yp);
    Spannungsdehnungslinie lin = make_law({{SECTION_LARGE, 1, 0.0, 1.0}}, 0.5, 1.0);
    EXPECT_EQ(Kernel_Area_Edge(vertical, &lin, 1.0, nullptr, r, KERNEL_TANGENT), 1);
    for (double v : r) EXPECT_EQ(v, 0.0);
}

TEST_F(Kernels, SquareUnderLinearStressWithTangent)
{
    // sigma = 2 + 3 y' over [0, 1]^2: N = 3.5, My = int sigma z = 1.75,
    // Mz = -int sigma y = -(1 + 1) = -2; tangent by eps0 with E = 3.
    Spannungsdehnungslinie law = make_law({{SECTION_LARGE, 1, 0.0, 3.0}}, 2.0 / 3.0, 1.0);
    Querschnittsgruppe* sq = add_rect(s, add_material(s, "B35"), 0, 0, 1, 1);
    Update_Section(s, 0);
    area(law, sq, KERNEL_TANGENT);
    EXPECT_NEAR(r[RES_N], 3.5, 1e-14);
    EXPECT_NEAR(r[RES_MY], 1.75, 1e-14);
    EXPECT_NEAR(r[RES_MZ], -2.0, 1e-14);
    EXPECT_NEAR(r[Res_Tangent(RES_N, 0)], 3.0, 1e-14);           // E A
    EXPECT_NEAR(r[Res_Tangent(RES_N, 1)], 1.5, 1e-14);           // E int y
    EXPECT_NEAR(r[Res_Tangent(RES_N, 2)], 1.5, 1e-14);           // E int z
    EXPECT_NEAR(r[Res_Tangent(RES_MY, 2)], 1.0, 1e-14);          // E int z^2
    EXPECT_NEAR(r[Res_Tangent(RES_MY, 1)], 0.75, 1e-14);         // E int y z
    EXPECT_NEAR(r[Res_Tangent(RES_MZ, 1)], -1.0, 1e-14);         // -E int y^2
    EXPECT_NEAR(r[Res_Tangent(RES_MZ, 2)], -0.75, 1e-14);        // -E int y z
    EXPECT_EQ(r[RES_R4], 0.0);
    EXPECT_EQ(r[Res_Tangent(RES_N, 3)], 0.0);
}

TEST_F(Kernels, CircleExactlyAndCut)
{
    Spannungsdehnungslinie* law = add_material(s, "B35");
    Querschnittsknoten* c = add_node(s, 0.5, 2.0);
    Querschnittsgruppe* circle = New_Querschnittskreis(1, law, c, 1.0);
    Add_Section_Part(s, circle);
    Update_Section(s, 0);
    Spannungsdehnungslinie one = make_law({{SECTION_LARGE, 0, 1.0, 0.0}}, 0.0, 0.0);
    ASSERT_EQ(Kernel_Circle(&one, circle, 1.0, r, 0), 1);
    EXPECT_DOUBLE_EQ(r[RES_N], kPi);
    EXPECT_NEAR(r[RES_MY], 2.0 * kPi, 1e-14);
    EXPECT_NEAR(r[RES_MZ], -0.5 * kPi, 1e-14);
    // The plane cuts it in the middle (strain 0 at y' = 0.5) at a bound.
    clear();
    Spannungsdehnungslinie cut = make_law({{0.0, 0, 1.0, 0.0}, {SECTION_LARGE, 0, 1.0, 0.0}}, -0.5, 1.0);
    Kernel_Circle(&cut, circle, 1.0, r, 0);
    EXPECT_NEAR(r[RES_N], kPi, 1e-15);
    EXPECT_NEAR(r[RES_MZ], -0.5 * kPi, 1e-14);
    // Off the middle too; the tension half alone is the circular segment.
    clear();
    Spannungsdehnungslinie half = make_law({{0.3, -1, 0.0, 0.0}, {SECTION_LARGE, 0, 1.0, 0.0}}, -0.5, 1.0);
    Kernel_Circle(&half, circle, 1.0, r, 0);
    const double d = 0.3;  // chord at distance d from the centre
    EXPECT_NEAR(r[RES_N], std::acos(d) - d * std::sqrt(1 - d * d), 1e-14);
    // Linear stress sigma = y' - 0.5 about the centre: Mz = -I = -pi/4.
    clear();
    Spannungsdehnungslinie lin = make_law({{SECTION_LARGE, 1, 0.0, 1.0}}, -0.5, 1.0);
    Kernel_Circle(&lin, circle, 1.0, r, KERNEL_TANGENT);
    EXPECT_NEAR(r[RES_N], 0.0, 1e-14);
    EXPECT_NEAR(r[RES_MZ], -kPi / 4, 1e-14);
    EXPECT_NEAR(r[Res_Tangent(RES_N, 0)], kPi, 1e-14);
    EXPECT_NEAR(r[Res_Tangent(RES_MY, 2)], kPi / 4 + 4.0 * kPi, 1e-13);  // int z^2 = I + A zc^2
    EXPECT_NEAR(r[Res_Tangent(RES_MZ, 1)], -(kPi / 4 + 0.25 * kPi), 1e-13);
    // A negative radius subtracts the circle.
    clear();
    Set_Querschnittskreis_Radius(circle, -1.0);
    Kernel_Circle(&one, circle, 1.0, r, 0);
    EXPECT_DOUBLE_EQ(r[RES_N], -kPi);
}

TEST_F(Kernels, LineGroupWithStresslessSegment)
{
    Spannungsdehnungslinie* c30 = add_material(s, "C30/37");
    Build_Section_Laws(s);
    Querschnittsgruppe* lines = New_Querschnittsliniengruppe(1, c30);
    Add_Section_Part(s, lines);
    Add_Liniengruppe_Linie(lines, add_edge(s, add_node(s, 1.0, 0.0), add_node(s, -1.0, 0.0)), 0.1);
    Update_Section(s, 0);
    c30->working = StrainPlane{0.0, 0.0, 1.0, 0.0};  // strain = y' from -1 to 1
    ASSERT_EQ(Kernel_Line_Group(c30, lines, 1.0, r, KERNEL_TANGENT), 1);
    // int_{-1}^{0} -30000 x (2 - x), x = -e/2: -12500; int sigma y = 8125.
    EXPECT_NEAR(r[RES_N], -1250.0, 1e-9);
    EXPECT_NEAR(r[RES_MZ], -812.5, 1e-9);
    EXPECT_NEAR(r[RES_MY], 0.0, 1e-12);
    EXPECT_NEAR(r[Res_Tangent(RES_N, 0)], 0.1 * 22500.0, 1e-9);  // sigma(0) - sigma(-1)
    // A line parallel to z' has one strain over its whole length.
    clear();
    Querschnittsgruppe* steel = New_Querschnittsliniengruppe(2, add_material(s, "BSt 500 S"));
    Add_Section_Part(s, steel);
    Add_Liniengruppe_Linie(steel, add_edge(s, add_node(s, 0.0, 0.0), add_node(s, 0.0, 2.0)), 0.01);
    Update_Section(s, QS_PLACED);  // new nodes; the new law is noticed by itself
    steel->law->working = StrainPlane{0.0, 10.0, 0.0, 0.0};
    Kernel_Line_Group(steel->law, steel, 1.0, r, 0);
    EXPECT_DOUBLE_EQ(r[RES_N], 0.01 * 2.0 * 500000.0);
    EXPECT_DOUBLE_EQ(r[RES_MY], 0.01 * 2.0 * 500000.0 * 1.0);
    Querschnittsgruppe* bars = add_bars(s, steel->law, {{0, 0}}, 1.0);
    EXPECT_EQ(Kernel_Line_Group(steel->law, bars, 1.0, r, 0), 0);  // not a line group
}

TEST_F(Kernels, ModifiersScaleStrainAndStress)
{
    Spannungsdehnungslinie* c30 = add_material(s, "C30/37");
    Querschnittsgruppe* lines = New_Querschnittsliniengruppe(1, c30);
    Add_Section_Part(s, lines);
    Add_Liniengruppe_Linie(lines, add_edge(s, add_node(s, -1.0, 0.0), add_node(s, 1.0, 0.0)), 0.1);
    Update_Section(s, 0);
    LawModifiers m{0.0, 2.0, 0.5, 1.0, 1.0, 1.0, 1.0, 0x1, 0};
    Set_Law_Modifiers(&m);
    c30->working = StrainPlane{0.0, 0.0, 1.0, 0.0};
    // Compression strains doubled: -30000 int_0^1 u (2 - u) du = -20000, times 0.5 and 0.1.
    Kernel_Line_Group(c30, lines, 1.0, r, 0);
    EXPECT_NEAR(r[RES_N], -1000.0, 1e-9);
    // Uniform -1.5 read as -3.0: the plateau, halved.
    clear();
    c30->working = StrainPlane{0.0, -1.5, 0.0, 0.0};
    Kernel_Line_Group(c30, lines, 1.0, r, 0);
    EXPECT_NEAR(r[RES_N], 0.1 * 2.0 * -15000.0, 1e-9);
}

TEST_F(Kernels, PointGroupAndItsDistribution)
{
    Spannungsdehnungslinie* st = add_material(s, "BSt 500 S");
    Querschnittsgruppe* bars = add_bars(s, st, {{0.5, 0.0}}, 2.0);
    Update_Section(s, 0);
    st->working = StrainPlane{0.0, 1.0, 0.0, 0.0};
    ASSERT_EQ(Kernel_Point_Group(st, bars, nullptr, 1.0, r, 0), 1);
    EXPECT_NEAR(r[RES_N], 419991.6, 0.05);  // 2 * 500000 / 2.381
    EXPECT_NEAR(r[RES_MZ], -209995.8, 0.05);
    EXPECT_DOUBLE_EQ(r[RES_MZ], -0.5 * r[RES_N]);
    // With an active distribution s = 0.1 + 0.4 y' (= 0.3 at the bar).
    clear();
    Set_Querschnitt_Optionen(0x10000);
    PartPrestrain dist{0.1, 0.4, 0.0, 0x10000};
    Kernel_Point_Group(st, bars, &dist, 1.0, r, KERNEL_TANGENT);
    const double E = 500000.0 / 2.381, T = 2.0 * E;
    EXPECT_NEAR(r[RES_R4], 0.3 * r[RES_N], 1e-9);
    EXPECT_NEAR(r[Res_Tangent(RES_N, 3)], -0.3 * T, 1e-9);
    EXPECT_NEAR(r[Res_Tangent(RES_MZ, 3)], 0.3 * 0.5 * T, 1e-9);
    EXPECT_NEAR(r[Res_Tangent(RES_R4, 3)], -0.09 * T, 1e-9);
    EXPECT_NEAR(r[Res_Tangent(RES_R4, 1)], 0.3 * 0.5 * T, 1e-9);
    // Inactive without the engine option.
    clear();
    Set_Querschnitt_Optionen(0);
    Kernel_Point_Group(st, bars, &dist, 1.0, r, KERNEL_TANGENT);
    EXPECT_EQ(r[RES_R4], 0.0);
}

TEST_F(Kernels, PointStrainAndStress)
{
    Spannungsdehnungslinie* c30 = add_material(s, "C30/37");
    Querschnittsgruppe* p = add_rect(s, c30, 0, 0, 1, 1);
    Build_Section_Laws(s);
    StrainPlane plane{kPi / 2, -2.0, 2.0, 0.0};  // strain -2 + 2 z
    double e, sig;
    ASSERT_EQ(Calc_Punkt_Spannung(p, &plane, 3.0, 0.5, &e, &sig), 1);
    EXPECT_NEAR(e, -1.0, 1e-15);
    EXPECT_NEAR(sig, -22500.0, 1e-9);
    Calc_Punkt_Spannung(s, p, &plane, 3.0, 2.0, &e, &sig);
    EXPECT_NEAR(e, 2.0, 1e-15);
    EXPECT_EQ(sig, 0.0);
    // The law's own pre-strain enters, scaled by the engine factor.
    c30->values[LV_EPS_V] = -0.5;
    Build_Section_Laws(s);
    Set_Vordehnung_Faktor(2.0);
    Calc_Punkt_Spannung(p, &plane, 0.0, 0.5, &e, &sig);
    EXPECT_NEAR(e, -2.0, 1e-15);
    EXPECT_NEAR(sig, -30000.0, 1e-9);
    Calc_Punkt_Spannung(p, nullptr, 0.0, 0.5, &e, &sig);
    EXPECT_EQ(e, 0.0);
    // The part's distribution as stored, times the fourth.
    Set_Vordehnung_Faktor(1.0);
    p->prestrain = PartPrestrain{0.25, 0.0, 0.0, 0};
    StrainPlane four{0.0, 0.0, 0.0, 2.0};
    Calc_Punkt_Spannung(p, &four, 0.0, 0.0, &e, nullptr);
    EXPECT_NEAR(e, -0.5 - 0.5, 1e-15);
    EXPECT_EQ(Calc_Vordehnung_Punkt(&p->prestrain, 1, 1), 0.0);  // not active
}

TEST_F(Kernels, ComponentFactors)
{
    double f[4] = {9, 9, 9, 9};
    Set_Material_Faktoren(nullptr);
    EXPECT_EQ(Get_Material_Faktoren(f), nullptr);
    for (double v : f) EXPECT_EQ(v, 1.0);
    const double set[4] = {1, 2, 0, 4};
    Set_Material_Faktoren(set);
    EXPECT_EQ(Get_Material_Faktoren(f), f);
    EXPECT_EQ(f[1], 2.0);
    double forces[4] = {1, 1, 1, 1};
    Apply_Material_Faktoren(forces);
    EXPECT_EQ(forces[1], 2.0);
    EXPECT_EQ(forces[2], 0.0);
    const double b[4] = {2, 3, 4, 5};
    Scale_Kraefte(forces, b);
    EXPECT_EQ(forces[3], 20.0);
}

}  // namespace
