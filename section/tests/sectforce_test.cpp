// Tests of the stress resultants and tangent: a bar under uniform strain,
// the tangent of a steel point against E A z closed forms (also through a
// turned plane), the reinforced-concrete rectangle against the
// parabola-rectangle block by hand, the tangent against finite differences,
// part and component factors, the superposed law, the fourth resultant of a
// part pre-strain, and the frame changes of forces and planes.
#include <cmath>

#include "section/tests/secttest.h"

using namespace secttest;

namespace {

const double kPi = 3.14159265358979323846;
const double kEs = 500000.0 / 2.381;  // BSt 500 S slope, kN/m2 per mille

class Forces : public SectionTest {
protected:
    SectionResultants stiffness(const StrainPlane& p)
    {
        SectionResultants r;
        EXPECT_EQ(Calc_Querschnitt_Steifigkeit(s, &p, 1.0, &r), 1);
        return r;
    }
    static StrainPlane polar(double eps0, double ky, double kz, double fourth = 0.0)
    {
        StrainPlaneCart c{eps0, ky, kz, fourth};
        StrainPlane p;
        Convert_Dehnungsebene_Polar(&c, &p);
        return p;
    }
};

TEST_F(Forces, BarUnderUniformStrain)
{
    add_bars(s, add_material(s, "BSt 500 S"), {{0.5, 0.0}}, 2.0);
    StrainPlane p{0.0, 1.0, 0.0, 0.0};
    double f[4];
    ASSERT_EQ(Calc_Querschnitt_Kraefte(s, &p, 1.0, f), 1);
    EXPECT_NEAR(f[RES_N], 419991.6, 0.05);
    EXPECT_NEAR(f[RES_MZ], -209995.8, 0.05);
    EXPECT_EQ(f[RES_MY], 0.0);
    double g[4];
    ASSERT_EQ(Calc_Querschnitt_Schnittgroessen(s, &p, 1.0, g), 1);  // four-value form
    EXPECT_EQ(g[RES_N], f[RES_N]);
    EXPECT_EQ(Calc_Querschnitt_Kraefte(s, nullptr, 1.0, f), 0);
    EXPECT_EQ(f[RES_N], 0.0);
    EXPECT_EQ(Calc_Querschnitt_Kraefte(nullptr, &p, 1.0, f), 0);
}

TEST_F(Forces, SteelPointTangentClosedForm)
{
    const double A = 0.003, z = 0.4;
    add_bars(s, add_material(s, "BSt 500 S"), {{0.0, z}}, A);
    // Angle 0 and a turned plane with the same cartesian form: same tangent.
    for (const StrainPlane& p : {StrainPlane{0.0, 0.5, 0.0, 0.0}, polar(0.5, 0.0, 0.001)}) {
        SectionResultants r = stiffness(p);
        EXPECT_NEAR(r.v[Res_Tangent(RES_N, 0)], kEs * A, 1e-9);
        EXPECT_NEAR(r.v[Res_Tangent(RES_N, 2)], kEs * A * z, 1e-9);
        EXPECT_NEAR(r.v[Res_Tangent(RES_MY, 2)], kEs * A * z * z, 1e-9);
        EXPECT_NEAR(r.v[Res_Tangent(RES_MZ, 1)], 0.0, 1e-9);
        EXPECT_NEAR(r.v[Res_Tangent(RES_MY, 0)], kEs * A * z, 1e-9);
        EXPECT_NEAR(r.v[Res_Tangent(RES_N, 1)], 0.0, 1e-9);
        EXPECT_NEAR(r.v[RES_N], kEs * A * (0.5 + 0.001 * z * (p.angle != 0.0)), 1e-9);
        EXPECT_NEAR(r.v[RES_MY], z * r.v[RES_N], 1e-9);
        EXPECT_NEAR(r.v[RES_MZ], 0.0, 1e-9);
    }
    // The placement is the caller's again.
    EXPECT_EQ(s->placement.angle, 0.0);
}

TEST_F(Forces, ReinforcedConcreteRectangleByHand)
{
    add_rc_rectangle(s);
    const StrainPlane p{kPi / 2, -3.5, 53.125, 0.0};
    // Concrete: x = 3.5 / 53.125, force 17/21 fc b x = 1600 kN at ka x from
    // the compressed edge, ka = 693/1666 (parabola-rectangle, -2.0/-3.5).
    const double x = 3.5 / 53.125;
    SectionResultants concrete{};
    Querschnittsgruppe* area = Get_Section_Part(s, 0);
    Querschnittsgruppe* bars = Get_Section_Part(s, 1);
    bars->scaling.factor = 0.0;
    ASSERT_EQ(Calc_Querschnitt_Schnittgroessen(s, &p, 1.0, &concrete, 0), 1);
    EXPECT_NEAR(concrete.v[RES_N], -1600.0, 1e-9);
    EXPECT_NEAR(concrete.v[RES_MY], -1600.0 * (693.0 / 1666.0) * x, 1e-9);  // -43.848
    EXPECT_NEAR(concrete.v[RES_MY], -43.848, 5e-4);
    bars->scaling.factor = 1.0;
    double f[4];
    ASSERT_EQ(Calc_Querschnitt_Kraefte(s, &p, 1.0, f), 1);
    EXPECT_LT(std::fabs(f[RES_N]), 1e-6 * 1600.0);  // the bar at 5.0 per mille: 1600 kN
    EXPECT_NEAR(f[RES_MY], 212.152, 5e-4);
    EXPECT_NEAR(f[RES_MY], 256.0 - 1600.0 * (693.0 / 1666.0) * x, 1e-9);
    EXPECT_NEAR(f[RES_MZ], 0.0, 1e-9);
    (void)area;
    // The ultimate plane of domain 16 in this direction is this very plane.
    DomainInput d{kPi / 2, 16.0};
    double g[4];
    ASSERT_EQ(Calc_Dehnungsbereich_Kraefte(s, &d, 1.0, g), 1);
    EXPECT_NEAR(g[RES_MY], f[RES_MY], 1e-9);
    // A steel factor scales only steel parts with a non-zero scaling mode.
    PartScaling variable{1, 1.0};
    Swap_Gruppe_Skalierung(bars, &variable);
    Calc_Querschnitt_Kraefte(s, &p, 2.0, g);
    EXPECT_NEAR(g[RES_N], 1600.0, 1e-6);
}

TEST_F(Forces, TangentMatchesFiniteDifferences)
{
    add_rc_rectangle(s);
    add_bars(s, Get_Spannungsdehnungslinie(s, 1), {{-0.4, 0.04}, {0.4, 0.04}}, 0.001);
    const double v0[3] = {-0.8, 1.3, 9.0};  // eps0, ky, kz: parabola, plateau and elastic pieces
    SectionResultants r = stiffness(polar(v0[0], v0[1], v0[2]));
    for (int j = 0; j < 3; ++j) {
        double hi[3] = {v0[0], v0[1], v0[2]}, lo[3] = {v0[0], v0[1], v0[2]};
        const double h = 1e-6;
        hi[j] += h;
        lo[j] -= h;
        double fh[4], fl[4];
        StrainPlane ph = polar(hi[0], hi[1], hi[2]), pl = polar(lo[0], lo[1], lo[2]);
        Calc_Querschnitt_Kraefte(s, &ph, 1.0, fh);
        Calc_Querschnitt_Kraefte(s, &pl, 1.0, fl);
        for (int i = 0; i < 3; ++i) {
            const double fd = (fh[i] - fl[i]) / (2 * h);
            EXPECT_NEAR(r.v[Res_Tangent(i, j)], fd, 1e-4 * (std::fabs(fd) + 100.0)) << "i " << i << " j " << j;
        }
    }
}

TEST_F(Forces, OnePartEqualsTheSumOfItsSection)
{
    add_rc_rectangle(s);
    Querschnittsgruppe* bars = Get_Section_Part(s, 1);
    const StrainPlane p{2.0, -1.0, 12.0, 0.0};
    SectionResultants whole = stiffness(p);
    SectionResultants parts{};
    Update_Section(s, 0);
    for (int i = 0; i < Get_Section_Part_Count(s); ++i) {
        Querschnittsgruppe* g = Get_Section_Part(s, i);
        ASSERT_EQ(Calc_Querschnittsgruppe_Schnittgroessen(s, g->law, &p, g, 1.0, &parts, RESULTANTS_TANGENT), 1);
    }
    for (int i = 0; i < 20; ++i) EXPECT_NEAR(parts.v[i], whole.v[i], 1e-9 * (1.0 + std::fabs(whole.v[i]))) << i;
    // Factor 0 adds nothing; an unknown kind fails.
    SectionResultants none{};
    EXPECT_EQ(Calc_Querschnittsgruppe_Schnittgroessen(s, bars->law, &p, bars, 0.0, &none, 0), 1);
    EXPECT_EQ(none.v[RES_N], 0.0);
    bars->kind = 7;
    EXPECT_EQ(Calc_Querschnittsgruppe_Schnittgroessen(s, bars->law, &p, bars, 1.0, &none, 0), 0);
    // The sum reports the failing part and keeps the others' contributions.
    double f[4];
    EXPECT_EQ(Calc_Querschnitt_Kraefte(s, &p, 1.0, f), 0);
    SectionResultants concrete{};
    Querschnittsgruppe* area = Get_Section_Part(s, 0);
    Calc_Querschnittsgruppe_Schnittgroessen(s, area->law, &p, area, 1.0, &concrete, 0);
    EXPECT_NEAR(f[RES_N], concrete.v[RES_N], 1e-9);
    EXPECT_NE(f[RES_N], 0.0);
    bars->kind = QS_POINTS;
}

TEST_F(Forces, PartAndComponentFactors)
{
    Querschnittsgruppe* bars = add_bars(s, add_material(s, "BSt 500 S"), {{0.2, 0.3}}, 0.01);
    const StrainPlane p = polar(0.5, 0.2, 0.4);
    PartScaling zero{0, 0.0};
    Swap_Gruppe_Skalierung(bars, &zero);
    SectionResultants r = stiffness(p);
    for (double v : r.v) EXPECT_EQ(v, 0.0);
    PartScaling one{0, 1.0};
    Swap_Gruppe_Skalierung(bars, &one);
    const double factors[4] = {1.0, 0.0, 1.0, 1.0};
    Set_Material_Faktoren(factors);
    r = stiffness(p);
    EXPECT_EQ(r.v[RES_MY], 0.0);
    EXPECT_EQ(r.v[Res_Tangent(RES_MY, 2)], 1e-6);  // the diagonal of My
    EXPECT_EQ(r.v[Res_Tangent(RES_N, 2)], 0.0);    // N by kz pairs with My
    EXPECT_NEAR(r.v[Res_Tangent(RES_N, 0)], kEs * 0.01, 1e-9);
    EXPECT_NE(r.v[RES_MZ], 0.0);
}

TEST_F(Forces, SuperposedLawSubtractsDisplacedConcrete)
{
    Spannungsdehnungslinie* c30 = add_material(s, "C30/37");
    Spannungsdehnungslinie* st = add_material(s, "BSt 500 S");
    add_bars(s, st, {{0.0, 0.0}}, 0.01);
    Set_Spannungsdehnungslinie_Zusatz(st, c30, -1.0);
    const StrainPlane p{0.0, -1.0, 0.0, 0.0};
    double f[4];
    Calc_Querschnitt_Kraefte(s, &p, 1.0, f);
    EXPECT_NEAR(f[RES_N], 0.01 * (-kEs + 22500.0), 1e-9);
    Set_Spannungsdehnungslinie_Zusatz(st, st, -1.0);  // on itself: ignored
    Calc_Querschnitt_Kraefte(s, &p, 1.0, f);
    EXPECT_NEAR(f[RES_N], -0.01 * kEs, 1e-9);
}

TEST_F(Forces, FourthResultantOfAPartPrestrain)
{
    Querschnittsgruppe* bars = add_bars(s, add_material(s, "BSt 500 S"), {{0.0, 0.5}}, 2.0);
    Set_Querschnitt_Optionen(0x10000);
    PartPrestrain pre{0.1, 0.0, 0.2, 0x10000};
    Set_Gruppe_Vordehnung(bars, &pre);
    SectionSettings st{QS_SET_FOURTH, 0, 0.0};
    Set_Section_Settings(s, &st);
    // s = 0.1 + 0.2 z = 0.2 at the bar; strain 0.5 - 1 * 0.2 = 0.3.
    const StrainPlane p{0.0, 0.5, 0.0, 1.0};
    SectionResultants r = stiffness(p);
    const double T = 2.0 * kEs;
    EXPECT_NEAR(r.v[RES_N], 0.3 * T, 1e-9);
    EXPECT_NEAR(r.v[RES_R4], 0.2 * 0.3 * T, 1e-9);
    EXPECT_NEAR(r.v[Res_Tangent(RES_N, 3)], -0.2 * T, 1e-9);
    EXPECT_NEAR(r.v[Res_Tangent(RES_R4, 3)], -0.04 * T, 1e-9);
    EXPECT_NEAR(r.v[Res_Tangent(RES_R4, 0)], 0.2 * T, 1e-9);
    EXPECT_NEAR(r.v[Res_Tangent(RES_MY, 3)], -0.2 * 0.5 * T, 1e-9);
    // Finite difference of the fourth variable.
    double fh[4], fl[4];
    StrainPlane ph = p, pl = p;
    ph.fourth += 1e-6;
    pl.fourth -= 1e-6;
    Calc_Querschnitt_Kraefte(s, &ph, 1.0, fh);
    Calc_Querschnitt_Kraefte(s, &pl, 1.0, fl);
    EXPECT_NEAR((fh[RES_R4] - fl[RES_R4]) / 2e-6, r.v[Res_Tangent(RES_R4, 3)], 1e-3);
    // Without the setting R4 and the x4 column stay 0.
    Set_Section_Settings(s, nullptr);
    r = stiffness(p);
    EXPECT_EQ(r.v[RES_R4], 0.0);
    EXPECT_EQ(r.v[Res_Tangent(RES_N, 3)], 0.0);
    EXPECT_NEAR(r.v[RES_N], 0.5 * T, 1e-9);
}

TEST_F(Forces, RecordSumsAndFrameChanges)
{
    SectionResultants a{}, b{}, out{};
    for (int i = 0; i < 20; ++i) {
        a.v[i] = i;
        b.v[i] = 2 * i;
    }
    Add_Schnittgroessen(&a, &b, &out);
    EXPECT_EQ(out.v[19], 57.0);
    Add_Schnittgroessen(nullptr, &b, &out);
    EXPECT_EQ(out.v[19], 38.0);
    Add_Schnittgroessen(nullptr, nullptr, &out);
    EXPECT_EQ(out.v[19], 0.0);
    EXPECT_EQ(Add_Schnittgroessen(&a, &b, nullptr), 0);
    double k[4];
    Add_Kraefte(a.v, b.v, k);
    EXPECT_EQ(k[3], 9.0);

    // N at (1, 2) moved to that point has no moments; back again.
    const double f[4] = {10.0, 20.0, -10.0, 0.0};  // My = z N, Mz = -y N
    SectionPlacement at{1.0, 2.0, kPi / 2};
    double g[4], h[4];
    Transform_Kraefte(f, g, &at, 0);
    EXPECT_NEAR(g[RES_MY], 0.0, 1e-12);
    EXPECT_NEAR(g[RES_MZ], 0.0, 1e-12);
    const double m[4] = {0.0, 3.0, 4.0, 0.0};
    Transform_Kraefte(m, g, 0.0, 0.0, kPi / 2, 0);
    EXPECT_NEAR(g[RES_MY], 4.0, 1e-12);
    EXPECT_NEAR(g[RES_MZ], -3.0, 1e-12);
    Transform_Kraefte_Zurueck(g, h, &at);
    Transform_Kraefte(h, g, &at, 0);
    EXPECT_NEAR(g[RES_MY], 4.0, 1e-12);
    EXPECT_NEAR(g[RES_MZ], -3.0, 1e-12);

    StrainPlane p{0.0, 1.0, 2.0, 0.0}, q;
    SectionPlacement move{0.5, 7.0, 0.25};
    Transform_Dehnungsebene(&p, &move, &q);
    EXPECT_DOUBLE_EQ(q.eps0, 2.0);
    EXPECT_DOUBLE_EQ(q.angle, -0.25);
    StrainPlane u{0, 0, 1, 0}, w{0, 0, -1, 0}, sum{};
    Add_Dehnungsebenen(&u, &w, &sum);
    EXPECT_EQ(sum.kappa, 0.0);
}

}  // namespace
