// Tests of the section values (rectangle, rotated rectangle, circle, ring,
// selection mask, placement), the stress of a law independent of section
// settings, the fourth-component value and the small operations beside them.
#include <cmath>

#include "section/tests/secttest.h"

using namespace secttest;

namespace {

// Checks the section values, law stresses and a few helper results against closed-form numbers
// worked out by hand. Each test starts from the empty section the fixture makes, adds laws and
// parts through the secttest builders, then calls the engine and compares. Tolerances are near
// rounding level where a value is integrated, while exact equality is used where the engine has to
// write a plain zero or a stored limit.
const double kPi = 3.14159265358979323846;

class Values : public SectionTest {
protected:
    // EXPECT_EQ is used because the fatal ASSERT macros of GoogleTest need a function returning
    // void. The result is a snapshot, so each change of the section needs a new call.
    SectionValues values(uint32_t mask = QS_SELECT_ALL, int level = 0)
    {
        SectionValues v;
        EXPECT_EQ(Calc_Querschnittswerte(s, mask, level, &v), 1);
        return v;
    }
};

TEST_F(Values, RectangleAndEmptySection)
{
    SectionValues v = values();
    EXPECT_EQ(v.A, 0.0);
    EXPECT_EQ(v.I1, 0.0);
    add_rect(s, add_material(s, "C30/37"), -0.5, 0.0, 0.5, 0.2);
    v = values();
    EXPECT_NEAR(v.A, 0.2, 1e-15);
    EXPECT_NEAR(v.y_c, 0.0, 1e-15);
    EXPECT_NEAR(v.z_c, 0.1, 1e-15);
    // Width 1.0 and height 0.2 give b h^3 / 12 = 0.008 / 12 about the centroid, not about the edge
    // z = 0.
    EXPECT_NEAR(v.Iy, 1.0 * 0.008 / 12.0, 1e-15);  // 6.6667e-4
    EXPECT_NEAR(v.Iz, 0.2 * 1.0 / 12.0, 1e-15);
    EXPECT_NEAR(v.Iyz, 0.0, 1e-15);
    EXPECT_EQ(v.theta, 0.0);
    EXPECT_EQ(v.I1, v.Iy);
    EXPECT_EQ(v.I2, v.Iz);
    // Level 1: first moments only.
    v = values(QS_SELECT_ALL, 1);
    EXPECT_NEAR(v.z_c, 0.1, 1e-15);
    // Exactly zero: level 1 does not fill the second moments, and the value of the previous call
    // must not show through.
    EXPECT_EQ(v.Iy, 0.0);
    // The values follow the placement.
    Set_Querschnitt_Lage(s, 0.0, 0.1, kPi / 2, 0);
    v = values();
    EXPECT_NEAR(v.z_c, 0.0, 1e-15);
    // The quarter turn swaps the axes, so Iy now has the former Iz, 0.2 / 12.
    EXPECT_NEAR(v.Iy, 0.2 / 12.0, 1e-15);
    EXPECT_EQ(Calc_Querschnittswerte(nullptr, QS_SELECT_ALL, 0, &v), 0);
    // The failed call has cleared the output; v.A was 0.2 before it.
    EXPECT_EQ(v.A, 0.0);
    EXPECT_EQ(Calc_Querschnittswerte(s, QS_SELECT_ALL, 0, nullptr), 0);
}

TEST_F(Values, PrincipalAxesOfARotatedRectangle)
{
    // 2 x 1 rectangle, long side at 30 degrees: moments 1/6 about the long
    // axis and 2/3 about the short one.
    const double c = std::cos(kPi / 6), sn = std::sin(kPi / 6);
    // Turns local coordinates by 30 degrees: (1, 0) becomes (0.866, 0.5). The corner order stays
    // counter-clockwise.
    auto at = [&](double u, double w) { return std::make_pair(u * c - w * sn, u * sn + w * c); };
    add_polygon(s, add_material(s, "C30/37"), {at(-1, -0.5), at(1, -0.5), at(1, 0.5), at(-1, 0.5)});
    SectionValues v = values();
    EXPECT_NEAR(v.A, 2.0, 1e-14);
    // theta is the direction of the axis of I1, the smaller moment, here the long side.
    EXPECT_NEAR(v.theta, kPi / 6, 1e-12);
    EXPECT_NEAR(v.I1, 1.0 / 6.0, 1e-12);
    EXPECT_NEAR(v.I2, 2.0 / 3.0, 1e-12);
    // Iyz = (I2 - I1) / 2 * sin(2 theta) = 0.25 * 0.866 = 0.2165.
    EXPECT_NEAR(v.Iyz, 0.5 * (2.0 / 3.0 - 1.0 / 6.0) * std::sin(kPi / 3), 1e-12);
}

TEST_F(Values, CircleRingAndMask)
{
    Spannungsdehnungslinie* c = add_material(s, "C30/37");
    Querschnittsknoten* centre = add_node(s, 1.0, 2.0);
    Add_Section_Part(s, New_Querschnittskreis(1, c, centre, 0.5));
    // A negative radius subtracts the disc; both circles share one centre node.
    Add_Section_Part(s, New_Querschnittskreis(2, c, centre, -0.25));  // the hole
    Spannungsdehnungslinie* st = add_material(s, "BSt 500 S");
    Querschnittsgruppe* fixed = add_bars(s, st, {{1.0, 2.4}}, 0.01);
    SectionValues v = values(QS_SELECT_CONCRETE);
    const double A = kPi * (0.25 - 0.0625);
    EXPECT_NEAR(v.A, A, 1e-14);
    EXPECT_NEAR(v.y_c, 1.0, 1e-14);
    EXPECT_NEAR(v.z_c, 2.0, 1e-14);
    // pi / 4 * (R^4 - r^4) with 0.5^4 = 0.0625 and 0.25^4 = 0.00390625.
    EXPECT_NEAR(v.Iy, kPi / 4 * (0.0625 - 0.00390625), 1e-13);
    EXPECT_NEAR(v.Iz, v.Iy, 1e-13);
    v = values(QS_SELECT_STEEL_FIXED);
    EXPECT_NEAR(v.A, 0.01, 1e-15);
    // Without a scaling the bars count as fixed steel only.
    EXPECT_EQ(values(QS_SELECT_STEEL_VARIABLE).A, 0.0);
    PartScaling var{1, 3.0};
    Swap_Gruppe_Skalierung(fixed, &var);
    EXPECT_NEAR(values(QS_SELECT_STEEL_VARIABLE).A, 0.03, 1e-15);  // the part factor counts
    v = values();
    EXPECT_NEAR(v.A, A + 0.03, 1e-14);
    // The scaled area also weighs in the centroid: (1.1781 + 0.072) / 0.61905 = 2.019.
    EXPECT_NEAR(v.z_c, (2.0 * A + 2.4 * 0.03) / (A + 0.03), 1e-13);
}

TEST_F(Values, FourthComponentValue)
{
    Querschnittsgruppe* p = add_rect(s, add_material(s, "C30/37"), 0.0, 0.0, 1.0, 2.0);
    Set_Querschnitt_Optionen(0x10000);
    PartPrestrain pre{0.5, 0.0, 1.0, 0x10000};  // s = 0.5 + z
    Set_Gruppe_Vordehnung(p, &pre);
    SectionValues v = values(QS_SELECT_ALL, 3);
    // int over [0,1] x [0,2] of (0.5 + z)^2 = ((2.5^3 - 0.5^3) / 3) = 5.166667
    EXPECT_NEAR(v.V4, (15.625 - 0.125) / 3.0, 1e-12);
    // The fourth-component value is filled at level 3 but stays zero at level 2.
    EXPECT_EQ(values(QS_SELECT_ALL, 2).V4, 0.0);
}

TEST_F(Values, LawStressIndependentOfSettings)
{
    Spannungsdehnungslinie* c = add_material(s, "C30/37");
    SectionSettings resid{QS_SET_RESIDUAL, 0, 0.5};
    Set_Section_Settings(s, &resid);
    Build_Section_Laws(s);
    // Starts non-zero so that a missing write would show.
    double sig = 1.0;
    ASSERT_EQ(Get_Linie_Spannung(c, -1.0, &sig), 1);
    // Fits the parabola with its apex at -2: 30000 * (1 - 0.5^2) = 22500, in compression.
    EXPECT_DOUBLE_EQ(sig, -22500.0);
    Get_Linie_Spannung(c, 1.0, &sig);
    EXPECT_EQ(sig, 0.0);
    Get_Linie_Spannung(c, -10.0, &sig);
    EXPECT_EQ(sig, -30000.0);  // no residual slope
    Get_Linie_Spannung(Find_Material("BSt 500 SA"), 1e39, &sig);
    EXPECT_EQ(sig, 0.0);
    Get_Linie_Spannung(Find_Material("BSt 500 SA"), 1.25, &sig);
    EXPECT_DOUBLE_EQ(sig, 250000.0);
    EXPECT_EQ(Get_Linie_Spannung(nullptr, 1.0, &sig), 0);
    EXPECT_EQ(Find_Querschnitt_Material("B25"), Find_Material("B25"));
    // One segment with a factor and its slope.
    double d = 1.0;
    ASSERT_EQ(c->segments[1].shape, 0);  // behind the residual-slope piece
    Eval_Segment(&c->segments[1], 2.0, -3.0, &sig, &d);
    EXPECT_EQ(sig, -60000.0);
    EXPECT_EQ(d, 0.0);
    const double x = -1.0;
    Eval_Linie(c, 2.0, x, &sig, &d);
    // The factor 2 scales stress and slope alike: 2 * -22500, and 2 * 15000 for the slope.
    EXPECT_DOUBLE_EQ(sig, -45000.0);
    EXPECT_DOUBLE_EQ(d, 30000.0);
}

TEST_F(Values, MeanPrestrainBoxAndDomainHelpers)
{
    Spannungsdehnungslinie* c = add_material(s, "C30/37");
    add_rect(s, c, 0.0, 0.0, 1.0, 0.2);
    c->values[LV_EPS_V] = -0.4;
    StrainPlane mean;
    ASSERT_EQ(Calc_Mittlere_Vordehnung(s, QS_SELECT_ALL, &mean), 1);
    // One law with one prestrain, so the mean equals it whatever the area.
    EXPECT_NEAR(mean.eps0, -0.4, 1e-15);
    double box[4];
    ASSERT_EQ(Get_Knoten_Bereich(s, 0, box), 1);
    EXPECT_EQ(box[0], 0.0);
    EXPECT_EQ(box[1], 1.0);
    EXPECT_EQ(box[3], 0.2);
    DomainInput d{kPi / 2, 16.0};
    StrainPlane p;
    StrainExtremes x;
    ASSERT_EQ(Calc_Dehnungsbereich_Ebene_Extrema(s, &d, &p, &x), 1);
    EXPECT_NEAR(x.min1, -3.5, 1e-12);
    double out[4];
    ASSERT_EQ(Calc_Dehnungsbereich_Ableitung(s, &d, 0.0, out), 1);
    EXPECT_EQ(out[0], 0.0);
    EXPECT_EQ(out[3], 0.0);
    // Only finiteness is asked of the middle two values; a NaN or an infinity fails here.
    EXPECT_TRUE(std::isfinite(out[1]) && std::isfinite(out[2]));
}

}  // namespace
