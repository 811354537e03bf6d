// Tests of the strain extremes, the utilisation, the plane through two
// extreme strains, the ultimate planes by domain parameter (formulas and
// hull) and the convex hull with its two messages.
#include <cmath>

#include "section/tests/secttest.h"

using namespace secttest;

namespace {

const double kPi = 3.14159265358979323846;

class Limits : public SectionTest {
protected:
    double utilisation(const StrainPlane& p)
    {
        SectionUtilisation u{};
        EXPECT_EQ(Calc_Querschnitt_Ausnutzung(s, &p, &u), 1);
        EXPECT_EQ(u.utilisation, u.largest_positive);
        return u.utilisation;
    }
    StrainPlane domain(double angle, double t)
    {
        DomainInput d{angle, t};
        StrainPlane p{9, 9, 9, 9};
        EXPECT_EQ(Calc_Dehnungsbereich_Ebene(s, &d, &p), 1);
        return p;
    }
};

TEST_F(Limits, PartExtentByKind)
{
    Spannungsdehnungslinie* c = add_material(s, "C30/37");
    Querschnittsgruppe* area = add_rect(s, c, -1, 0, 2, 1);
    Querschnittsgruppe* circle = New_Querschnittskreis(5, c, add_node(s, 4, 4), -0.5);
    Add_Section_Part(s, circle);
    Querschnittsgruppe* empty = New_Querschnittspunktgruppe(6, c);
    Add_Section_Part(s, empty);
    Update_Section(s, 0);
    double lo, hi;
    ASSERT_EQ(Get_Part_Extent(area, &lo, &hi), 1);
    EXPECT_EQ(lo, -1.0);
    EXPECT_EQ(hi, 2.0);
    ASSERT_EQ(Get_Part_Extent(circle, &lo, &hi), 1);
    EXPECT_EQ(lo, 3.5);
    EXPECT_EQ(hi, 4.5);
    EXPECT_EQ(Get_Part_Extent(empty, &lo, &hi), 0);
}

TEST_F(Limits, ExtremesOfTheReinforcedConcreteRectangle)
{
    add_rc_rectangle(s);
    const StrainPlane p{kPi / 2, -3.5, 53.125, 0.0};
    StrainExtremes x;
    ASSERT_EQ(Calc_Dehnungsextrema(s, &p, &x), 1);
    EXPECT_EQ(x.angle, kPi / 2);
    EXPECT_NEAR(x.min1, -3.5, 1e-12);
    EXPECT_NEAR(x.max1, 7.125, 1e-12);
    EXPECT_NEAR(x.min2, 5.0, 1e-12);
    EXPECT_NEAR(x.max2, 5.0, 1e-12);
    EXPECT_NEAR(x.y_min1, 0.0, 1e-12);
    EXPECT_NEAR(x.y_max1, 0.2, 1e-12);
    EXPECT_NEAR(x.y_max2, 0.16, 1e-12);
    EXPECT_EQ(s->placement.angle, 0.0);
    // The plane reaches the limits exactly: concrete at -3.5 and steel at 5.
    EXPECT_NEAR(utilisation(p), 1.0, 1e-12);
    SectionUtilisation u;
    Calc_Querschnitt_Ausnutzung(s, &p, &u);
    EXPECT_NEAR(u.most_negative, 7.125 / -3.5, 1e-12);
    // Through (least concrete, largest steel) with -3.5 and 5: that plane again.
    ExtremeStrainInput in{kPi / 2, -3.5, 5.0};
    StrainPlane q;
    ASSERT_EQ(Calc_Dehnungsebene_Extremwerte(s, &in, 0, &q), 1);
    EXPECT_NEAR(q.eps0, -3.5, 1e-12);
    EXPECT_NEAR(q.kappa, 53.125, 1e-9);
    EXPECT_EQ(Get_Dehnungsextrema(nullptr, &p, &x), 0);
}

TEST_F(Limits, ConcreteOnlyUtilisationAndDomains)
{
    add_rect(s, add_material(s, "C30/37"), -0.5, 0.0, 0.5, 0.2);
    // Uniform -2.0: t = -1.5, D = 0.25, lambda = 1.
    EXPECT_NEAR(utilisation(StrainPlane{0.0, -2.0, 0.0, 0.0}), 1.0, 1e-12);
    // -3.5 at z = 0 and 0 at z = 0.2: t = 0, ratio emin / e_cu.
    EXPECT_NEAR(utilisation(StrainPlane{kPi / 2, -3.5, 17.5, 0.0}), 1.0, 1e-12);
    // Uniform -1.0: t = -0.75, lambda the smaller root of -0.75 l^2 + 3.5 l - 1.
    EXPECT_NEAR(utilisation(StrainPlane{0.0, -1.0, 0.0, 0.0}), (3.5 - std::sqrt(9.25)) / 1.5, 1e-12);
    // The ultimate plane of domain 2.5 (-2.75 / -1.0) is at the limit.
    EXPECT_NEAR(utilisation(StrainPlane{kPi / 2, -2.75, 8.75, 0.0}), 1.0, 1e-12);
    StrainPlane d0 = domain(kPi / 2, 0.0);
    EXPECT_DOUBLE_EQ(d0.eps0, -2.0);
    EXPECT_EQ(d0.kappa, 0.0);
    EXPECT_EQ(d0.angle, kPi / 2);
    StrainPlane d33 = domain(kPi / 2, 40.0);  // taken as 33
    EXPECT_DOUBLE_EQ(d33.eps0, s->envelope.e_su);
    EXPECT_DOUBLE_EQ(d33.eps0, -2.0);
    EXPECT_EQ(d33.kappa, 0.0);
    StrainPlane d5 = domain(kPi / 2, 5.0);  // e_cu at the edge, 0 at the other
    EXPECT_NEAR(d5.eps0, -3.5, 1e-12);
    EXPECT_NEAR(d5.kappa, 17.5, 1e-12);
}

TEST_F(Limits, DomainPlanesOfTheReinforcedSection)
{
    add_rc_rectangle(s);
    StrainPlane d33 = domain(kPi / 2, 33.0);
    EXPECT_DOUBLE_EQ(d33.eps0, 5.0);
    EXPECT_NEAR(d33.kappa, 0.0, 1e-12);
    StrainPlane d16 = domain(kPi / 2, 16.0);
    EXPECT_NEAR(d16.eps0, -3.5, 1e-12);
    EXPECT_NEAR(d16.kappa, 53.125, 1e-9);
    StrainPlane d11 = domain(kPi / 2, 11.0);  // steel at 2.5
    EXPECT_NEAR(d11.eps0 + d11.kappa * 0.16, 2.5, 1e-12);
    StrainPlane d2 = domain(kPi / 2, 2.0);  // between -2 uniform and -3.5 / 0
    EXPECT_NEAR(d2.eps0, -2.6, 1e-12);
    EXPECT_NEAR(d2.eps0 + d2.kappa * 0.2, -1.2, 1e-12);
    // The other direction: compressed edge at z = 0.2.
    StrainPlane down = domain(3 * kPi / 2, 16.0);
    StrainExtremes x;
    Calc_Dehnungsextrema(s, &down, &x);
    EXPECT_NEAR(x.min1, -3.5, 1e-12);
    EXPECT_NEAR(x.max2, 5.0, 1e-12);
}

TEST_F(Limits, CoincidingPointsGiveNoPlane)
{
    add_bars(s, add_material(s, "BSt 500 S"), {{0.0, 0.1}}, 0.001);
    ExtremeStrainInput in{0.0, -5.0, 5.0};
    StrainPlane q{};
    EXPECT_EQ(Calc_Dehnungsebene_Extremwerte(s, &in, 0x2, &q), 0);
    EXPECT_EQ(Calc_Dehnungsebene_Extremwerte(s, &in, 0, &q), 0);  // class 1 falls back on class 2
}

TEST_F(Limits, HullGivesTheSameUltimatePlanes)
{
    add_rc_rectangle(s);
    EXPECT_EQ(Set_Querschnitt_Huellmodus(s, 1), 0);
    testing::internal::CaptureStdout();
    StrainPlane d16 = domain(kPi / 2, 16.0);
    StrainPlane d0 = domain(kPi / 2, 0.0);
    StrainPlane d33 = domain(kPi / 2, 33.0);
    StrainPlane d8 = domain(kPi / 2, 8.0);
    StrainPlane d3 = domain(kPi / 2, 3.0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_NEAR(d16.eps0, -3.5, 1e-12);
    EXPECT_NEAR(d16.kappa, 53.125, 1e-9);
    EXPECT_NEAR(d0.eps0, -2.0, 1e-12);  // the pivot point at 3/7 of the depth
    EXPECT_EQ(d0.kappa, 0.0);
    EXPECT_NEAR(d33.eps0, 5.0, 1e-12);
    // Slopes steeper than the hull edge to the pivot turn about the
    // compressed edge; flatter ones about the pivot point (3/7 * 0.2, -2).
    EXPECT_NEAR(d8.kappa, 0.5 * 53.125, 1e-9);
    EXPECT_NEAR(d8.eps0, -3.5, 1e-12);
    EXPECT_NEAR(d3.kappa, 3.0 * 0.0625 * 53.125, 1e-9);
    EXPECT_NEAR(d3.eps0 + d3.kappa * 0.6 / 7.0, -2.0, 1e-12);
    const HullBuffer* h = s->hull;
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->n_lower, 3);
    EXPECT_EQ(h->n_upper, 1);
    EXPECT_EQ(h->top_lower, 1);
    EXPECT_NEAR(h->lower[1].y, 0.6 / 7.0, 1e-15);
    EXPECT_NEAR(h->diag_slope, 53.125, 1e-9);
    EXPECT_EQ(s->placement.angle, 0.0);
    EXPECT_EQ(Set_Querschnitt_Huellmodus(s, 0), 1);
    EXPECT_FALSE(s->flags & QS_HULL);
}

TEST_F(Limits, HullMessagesAndEmptyHull)
{
    Spannungsdehnungslinie* c = add_material(s, "C30/37");
    Querschnittsgruppe* circle = New_Querschnittskreis(1, c, add_node(s, 0, 0), 1.0);
    Add_Section_Part(s, circle);
    Update_Section(s, 0);
    testing::internal::CaptureStdout();
    ASSERT_EQ(Convex_Hull(s), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    const HullBuffer* h = s->hull;
    EXPECT_EQ(h->top_lower, -1);
    EXPECT_EQ(h->diag_lower, -1);
    EXPECT_EQ(h->diag_upper, -1);
    EXPECT_EQ(h->top_upper, -1);
    EXPECT_TRUE(s->flags & QS_HULL);

    // Concrete only: no tension limit, no diagonal.
    add_rect(s, c, 0, 0, 1, 1);
    Update_Section(s, QS_PLACED);
    testing::internal::CaptureStdout();
    Convex_Hull(s);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Convex_Hull: Keine Diagonale gefunden !!!\n");

    // A pre-strained steel whose compression limit lies above another's tension limit.
    Querschnitt* q = New_Querschnitt(2, 0);
    add_bars(q, add_material(q, "BSt 500 S"), {{0, 0}}, 1.0);
    Spannungsdehnungslinie* pre = add_material(q, "BSt 500 S");
    pre->values[LV_EPS_V] = -12.0;
    add_bars(q, pre, {{0, 1}}, 1.0);
    q->flags |= QS_WITH_LAW_PRESTRAIN;
    Update_Section(q, 0);
    testing::internal::CaptureStdout();
    Convex_Hull(q);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Convex_Hull: Druck > Zug !!!\n"), std::string::npos);
    Free_Querschnitt(q);
}

}  // namespace
