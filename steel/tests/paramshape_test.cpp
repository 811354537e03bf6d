// Parametric shapes: the node and plate tables of the cases the Must-show
// names (box webs, T use counts, tube arcs, Pi without overhang, I with a
// narrower top flange), refused dimensions, and the outline analysis of
// every shape against the area, centroid and second moments of the solid
// section summed from its rectangles by hand.
#include "steel/dwqb.h"
#include "steel/paramshape.h"
#include "steel/secmodel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

struct ModelPtr {
    SecModel* m;
    explicit ModelPtr(SecModel* p) : m(p) {}
    ~ModelPtr() { SecModel_Free(m); }
    SecModel* operator->() const { return m; }
};

// The outline of a model is computed with the section record of the one
// thin-walled model as it stands: values and flags that an earlier
// calculation prescribed there (a named profile's table values) would
// replace the computed ones. Every test starts on a fresh record.
class ParamShape : public ::testing::Test {
protected:
    void SetUp() override { Init_DWQB_Section_Record(); }
    void TearDown() override { Init_DWQB_Section_Record(); }
};

const SecModelElement& el(const ModelPtr& p, int i) { return *p->elements[i]; }
double ny(const ModelPtr& p, int i) { return p->nodes[i]->y; }
double nz(const ModelPtr& p, int i) { return p->nodes[i]->z; }

TEST_F(ParamShape, BoxWebsAndUseCounts)
{
    ModelPtr closed(ParamShape_Box(20, 10, 1, 0.8, 0.4));
    ASSERT_NE(closed.m, nullptr);
    EXPECT_EQ(closed->n_nodes, 4);
    EXPECT_EQ(closed->n_elements, 4);
    // Webs 0->2 and 1->3 at y = 10 and y = 0, thickness t_w.
    EXPECT_EQ(ny(closed, el(closed, 1).start), 10.0);
    EXPECT_EQ(ny(closed, el(closed, 1).end), 10.0);
    EXPECT_EQ(ny(closed, el(closed, 2).start), 0.0);
    EXPECT_EQ(el(closed, 1).t_start, 0.8);
    EXPECT_EQ(nz(closed, 2), 19.5);

    ModelPtr inset(ParamShape_Box(20, 10, 1, 0.8, 2));
    ASSERT_NE(inset.m, nullptr);
    EXPECT_EQ(inset->n_nodes, 8);
    EXPECT_EQ(inset->n_elements, 8);
    EXPECT_EQ(ny(inset, el(inset, 3).start), 8.0);
    EXPECT_EQ(ny(inset, el(inset, 3).end), 8.0);
    EXPECT_EQ(ny(inset, el(inset, 4).start), 2.0);
    EXPECT_EQ(el(inset, 4).t_end, 0.8);

    ModelPtr t(ParamShape_T(10, 8, 1, 0.6));
    ASSERT_NE(t.m, nullptr);
    const int uses[4] = {1, 3, 1, 1};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(t->nodes[i]->use_count, uses[i]) << "node " << i;

    // I with the narrower top flange: web at b_2/2, top flange centred on it.
    ModelPtr i(ParamShape_I(30, 10, 20, 1, 2, 0.8));
    ASSERT_NE(i.m, nullptr);
    EXPECT_EQ(ny(i, 1), 10.0);
    EXPECT_EQ(ny(i, 4), 10.0);
    EXPECT_EQ(ny(i, 0), 15.0);
    EXPECT_EQ(ny(i, 2), 5.0);
    EXPECT_EQ(ny(i, 3), 20.0);
    EXPECT_EQ(ny(i, 5), 0.0);
    EXPECT_EQ(nz(i, 4), 29.0);
}

TEST_F(ParamShape, TubeArcsAndEllipse)
{
    ModelPtr round(ParamShape_Tube(10, 10, 1));
    ASSERT_NE(round.m, nullptr);
    ASSERT_EQ(round->n_elements, 2);
    EXPECT_EQ(el(round, 0).rise, -4.5);
    EXPECT_EQ(el(round, 1).rise, -4.5);
    EXPECT_EQ(el(round, 1).start, 1);
    EXPECT_EQ(el(round, 1).end, 0);

    ModelPtr ellipse(ParamShape_Tube(10, 12, 1));
    ASSERT_NE(ellipse.m, nullptr);
    ASSERT_EQ(ellipse->n_nodes, 4);
    ASSERT_EQ(ellipse->n_elements, 4);
    // Mid-line ellipse: semi-axes A = 4.5 (z), B = 5.5 (y) about (6, 5).
    for (int k = 0; k < 4; ++k) {
        const double y = ny(ellipse, k) - 6, z = nz(ellipse, k) - 5;
        EXPECT_NEAR(y * y / (5.5 * 5.5) + z * z / (4.5 * 4.5), 1.0, 1e-9) << "node " << k;
        EXPECT_LT(el(ellipse, k).rise, 0.0);
        EXPECT_EQ(el(ellipse, k).t_start, 1.0);
    }
}

TEST_F(ParamShape, PiSectionCasesAndRefusals)
{
    struct Case {
        double e, g, w;
        int nodes, elements;
    };
    // h 20, b 30, t_1 = t_2 = t_w = 1: overhang when e > 0.5, outer foot
    // when g > 0.5, inner foot when w > g + 0.5 (with outer) or w > 1.
    const Case cases[] = {
        {5, 3, 8, 10, 9},   {5, 3, 3.5, 8, 7},  {5, 0.5, 4, 8, 7}, {5, 0, 1, 6, 5},
        {0.5, 3, 8, 8, 7},  {0.5, 3, 2, 6, 5},  {0.4, 0, 4, 6, 5}, {0.5, 0.5, 1, 4, 3},
    };
    for (const Case& c : cases) {
        ModelPtr m(ParamShape_PiSection(20, 30, 1, 1, 1, c.e, c.g, c.w));
        ASSERT_NE(m.m, nullptr);
        EXPECT_EQ(m->n_nodes, c.nodes) << "e " << c.e << " g " << c.g << " w " << c.w;
        EXPECT_EQ(m->n_elements, c.elements) << "e " << c.e << " g " << c.g << " w " << c.w;
    }
    // e = t_w/2 exactly: no overhang, the top flange runs between the webs.
    ModelPtr flush(ParamShape_PiSection(20, 30, 1, 1, 1, 0.5, 0, 0));
    EXPECT_EQ(ny(flush, 0), 29.5);
    EXPECT_EQ(ny(flush, 1), 0.5);

    EXPECT_EQ(ParamShape_Box(0, 10, 1, 1, 0), nullptr);
    EXPECT_EQ(ParamShape_I(30, 10, -1, 1, 1, 1), nullptr);
    EXPECT_EQ(ParamShape_Flat(10, NAN), nullptr);
    EXPECT_EQ(ParamShape_Box(20, 10, 1, 1, -1), nullptr);
    EXPECT_EQ(ParamShape_PiSection(20, 30, 1, 1, 1, 5, 3, -2), nullptr);
    EXPECT_EQ(ParamShape_Tube(10, 10, 10), nullptr);
    EXPECT_EQ(ParamShape_Tube(10, 12, 0), nullptr);
    EXPECT_EQ(ParamShape_BoxRaisedBottom(20, 12, 1, 1, 0.8, 2, INFINITY), nullptr);
}

// Solid section as rectangles y0..y1 x z0..z1: area, centroid, second
// moments about the centroid.
struct Rect {
    double y0, y1, z0, z1;
};

struct Solid {
    double A = 0, y_s = 0, z_s = 0, I_zz = 0, I_yy = 0;  // I_zz = int (z - z_s)^2, I_yy = int (y - y_s)^2
};

Solid solid(const std::vector<Rect>& rects)
{
    Solid s;
    double Sy = 0, Sz = 0, Izz = 0, Iyy = 0;
    for (const Rect& r : rects) {
        const double b = r.y1 - r.y0, d = r.z1 - r.z0, a = b * d;
        const double yc = (r.y0 + r.y1) / 2, zc = (r.z0 + r.z1) / 2;
        s.A += a, Sy += a * yc, Sz += a * zc;
        Izz += b * d * d * d / 12 + a * zc * zc;
        Iyy += d * b * b * b / 12 + a * yc * yc;
    }
    s.y_s = Sy / s.A, s.z_s = Sz / s.A;
    s.I_zz = Izz - s.A * s.z_s * s.z_s;
    s.I_yy = Iyy - s.A * s.y_s * s.y_s;
    return s;
}

TEST_F(ParamShape, OutlineValuesMatchTheSolidSection)
{
    struct Case {
        const char* name;
        std::function<SecModel*()> make;
        Solid want;
        double rel = 1e-6;
    };
    const double ring_A = kPi / 4 * (100 - 64), ring_I = kPi / 64 * (1e4 - 4096);
    const Case cases[] = {
        {"I equal", [] { return ParamShape_I(30, 15, 15, 1, 1, 0.8); },
         solid({{0, 15, 0, 1}, {0, 15, 29, 30}, {7.1, 7.9, 1, 29}})},
        {"I unequal", [] { return ParamShape_I(30, 10, 20, 1, 2, 0.8); },
         solid({{5, 15, 0, 1}, {0, 20, 28, 30}, {9.6, 10.4, 1, 28}})},
        {"RHS", [] { return ParamShape_RHS(10, 6, 1, 0.5); },
         solid({{0, 6, 0, 1}, {0, 6, 9, 10}, {0, 0.5, 1, 9}, {5.5, 6, 1, 9}})},
        {"channel", [] { return ParamShape_Channel(10, 6, 1, 0.5); },
         solid({{0, 6, 0, 1}, {0, 6, 9, 10}, {5.5, 6, 1, 9}})},
        {"T", [] { return ParamShape_T(10, 8, 1, 0.6); }, solid({{0, 8, 0, 1}, {3.7, 4.3, 1, 10}})},
        {"angle", [] { return ParamShape_Angle(10, 6, 1, 0.8); }, solid({{5.2, 6, 0, 10}, {0, 5.2, 9, 10}})},
        {"Z", [] { return ParamShape_Z(10, 8, 1, 0.6); },
         solid({{3.7, 8, 0, 1}, {3.7, 4.3, 1, 9}, {0, 4.3, 9, 10}})},
        {"box closed", [] { return ParamShape_Box(20, 10, 1, 0.8, 0.4); },
         solid({{-0.4, 10.4, 0, 1}, {-0.4, 10.4, 19, 20}, {-0.4, 0.4, 1, 19}, {9.6, 10.4, 1, 19}})},
        {"box inset", [] { return ParamShape_Box(20, 10, 1, 0.8, 2); },
         solid({{0, 10, 0, 1}, {0, 10, 19, 20}, {1.6, 2.4, 1, 19}, {7.6, 8.4, 1, 19}})},
        {"flat", [] { return ParamShape_Flat(10, 1); }, solid({{0, 1, 0, 10}})},
        {"raised bottom", [] { return ParamShape_BoxRaisedBottom(20, 12, 1, 1, 0.8, 2, 3); },
         solid({{0, 12, 0, 1}, {1.6, 2.4, 1, 20}, {9.6, 10.4, 1, 20}, {2.4, 9.6, 16.5, 17.5}})},
        {"pi full", [] { return ParamShape_PiSection(20, 30, 1, 1, 1, 5, 3, 8); },
         solid({{0, 30, 0, 1}, {4.5, 5.5, 1, 19}, {24.5, 25.5, 1, 19}, {20, 28, 19, 20}, {2, 10, 19, 20}})},
        // No outer part: each foot is w wide from the web's outer face.
        {"pi inner feet", [] { return ParamShape_PiSection(20, 30, 1, 1, 1, 5, 0.5, 4); },
         solid({{0, 30, 0, 1}, {4.5, 5.5, 1, 19}, {24.5, 25.5, 1, 19}, {21.5, 25.5, 19, 20}, {4.5, 8.5, 19, 20}})},
        {"pi flush inner", [] { return ParamShape_PiSection(20, 30, 1, 1, 1, 0.5, 0, 4); },
         solid({{0, 30, 0, 1}, {0, 1, 1, 19}, {29, 30, 1, 19}, {26, 30, 19, 20}, {0, 4, 19, 20}})},
        // The outline analysis follows arcs by chords (inscribed): the area
        // comes out 0.1 % small, the second moments twice that.
        {"tube", [] { return ParamShape_Tube(10, 10, 1); }, Solid{ring_A, 5, 5, ring_I, ring_I}, 3e-3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModelPtr m(c.make());
        ASSERT_NE(m.m, nullptr);
        SecModel_ToOutline(m.m);
        const DwqbSectionValues& v = Get_DWQB_Model().section.values;
        EXPECT_NEAR(v.A, c.want.A, c.rel * c.want.A);
        EXPECT_NEAR(v.y_s, c.want.y_s, 1e-6);
        EXPECT_NEAR(v.z_s, c.want.z_s, 1e-6);
        EXPECT_NEAR(v.I_y, c.want.I_zz, c.rel * c.want.I_zz);
        EXPECT_NEAR(v.I_z, c.want.I_yy, c.rel * c.want.I_yy);
    }
}

TEST_F(ParamShape, IEqualsTheModelEnteredByHand)
{
    ModelPtr shape(ParamShape_I(30, 15, 15, 1, 1, 0.8));
    ModelPtr hand(SecModel_New(6, 5));
    const double nodes[6][2] = {{15, 0.5}, {7.5, 0.5}, {0, 0.5}, {15, 29.5}, {7.5, 29.5}, {0, 29.5}};
    for (int i = 0; i < 6; ++i) SecModel_SetNode(hand.m, i, nodes[i][0], nodes[i][1]);
    const int plates[5][2] = {{0, 1}, {1, 2}, {1, 4}, {3, 4}, {4, 5}};
    for (int i = 0; i < 5; ++i) {
        const double t = i == 2 ? 0.8 : 1.0;
        SecModel_SetElement(hand.m, i, plates[i][0], plates[i][1], 0, t, t, 0, 0, 0, 0, 0, 0);
    }
    SecModel_ToOutline(shape.m);
    const DwqbSectionValues a = Get_DWQB_Model().section.values;
    SecModel_ToOutline(hand.m);
    const DwqbSectionValues b = Get_DWQB_Model().section.values;
    EXPECT_NEAR(a.A, 52.4, 1e-9);
    EXPECT_DOUBLE_EQ(a.A, b.A);
    EXPECT_DOUBLE_EQ(a.I_y, b.I_y);
    EXPECT_NEAR(a.I_y, 7773.466666666667, 1e-6);
}

} // namespace
