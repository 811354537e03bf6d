// Outline builder of the beam sections: node and bar positions, concrete
// areas and centroids against hand values, group ids and shares of the ring,
// steel layers per bar, refusals and the drawing call.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "material/matmodel.h"
#include "platform/plat_test.h"
#include "rcdesign/beamoutline.h"
#include "section/sectobj.h"
#include "section/sectvalues.h"

namespace {

const double PI = std::numbers::pi;

class BeamOutlineTest : public ::testing::Test {
protected:
    // Both start zeroed. Each helper sets just the fields of its own section type, so a test that
    // changes type keeps the other values of the earlier one.
    DesignPointRecord r{};
    MaterialModel m{};

    // Clears the platform and builder state first, then gives the model one concrete and two steel
    // layers, the smallest steel count that the tests here build a section with.
    void SetUp() override
    {
        plat_test_reset();
        Reset_Beam_Outline_State();
        layers(2);
    }
    void TearDown() override
    {
        // The layer arrays come from Alloc_Material_Layers, so the fixture has to release them;
        // the sections are freed by the tests themselves.
        Free_Material_Layers(&m);
        Reset_Beam_Outline_State();
    }
    // C30/37 and B500B design values; steel layer k has f_yd = 400 + k so that
    // the law of every bar tells its layer.
    void layers(int steelCount)
    {
        // Tests call this again to change the layer count, so the earlier arrays are freed before
        // the new ones are allocated. On the first call m is still all zero.
        Free_Material_Layers(&m);
        // An ASSERT in a helper leaves the helper only: after a failure here the calling test goes
        // on without filled layers.
        ASSERT_EQ(Alloc_Material_Layers(&m, 1, steelCount), 0);
        m.code = 1;
        ConcreteLayer& c = m.concrete[0];
        c.classNo = 9;
        c.fcd = 17.0;
        c.epsC2 = -2.0;
        c.epsCu2 = -3.5;
        c.n = 2.0;
        for (int k = 0; k < steelCount; ++k) {
            SteelLayer& s = m.steel[k];
            s.typeNo = 4;
            s.fyd = 400.0 + k;
            s.ftd = 456.52;
            s.epsUk = 25.0;
            s.es = 200000.0;
        }
    }
    // Takes centimetres, while the nodes come back in metres: b = 30 gives corners at y = 0.15 and
    // -0.15. One axis distance serves top, bottom and side.
    void rectangle(double b, double h, double axis)
    {
        r.calcMode = 0;
        r.thickness = h;
        r.stripWidth = b;
        r.axisTop1 = r.axisBottom1 = r.beamDim3 = axis;
    }
    // Index 0 of both dimension arrays is the top flange and index 1 the bottom one; beamDims1
    // holds the thicknesses, beamDims2 the widths. The axis distances are fixed at 5 cm.
    void flanged(int type, double h, double bw, double tTop, double bTop, double tBottom, double bBottom)
    {
        r.calcMode = type;
        r.thickness = h;
        r.stripWidth = bw;
        r.beamDims1[0] = tTop;
        r.beamDims1[1] = tBottom;
        r.beamDims2[0] = bTop;
        r.beamDims2[1] = bBottom;
        r.axisTop1 = r.axisBottom1 = r.beamDim3 = 5.0;
    }
    // The thickness field carries the outer radius here. The axis distances place the two bar
    // circles: 20 - 5 = 15 cm for the outer one and, with ri = 5, 5 + 3 = 8 cm for the inner one.
    void ring(double ra, double ri)
    {
        r.calcMode = 3;
        r.thickness = ra;
        r.beamDims1[0] = ri;
        r.axisBottom1 = 5.0;
        r.axisTop1 = 3.0;
    }
    // The three reductions are in centimetres. A caller that passes groups gets the number of bar
    // groups back; the section returned belongs to the caller, who ends it with Free_Querschnitt.
    Querschnitt* build(double dTop = 0.0, double dBottom = 0.0, double dSide = 0.0, int* groups = nullptr,
                       int drawing = 0)
    {
        return New_Stb_Querschnitt(&r, &m, 1, dTop, dBottom, dSide, 1, groups, drawing);
    }
};

// Restricts the section values to the concrete parts, so that the bars do not enter the area or
// the centroid.
SectionValues concrete_values(Querschnitt* s)
{
    SectionValues v{};
    EXPECT_EQ(Calc_Querschnittswerte(s, QS_SELECT_CONCRETE, 1, &v), 1);
    return v;
}

// Bars of the point groups in the order of the parts: y, z, group id, layer.
struct Bar {
    double y, z;
    int group;
    int layer;
};

// Flattens the point groups into one list, keeping the part order, because the tests address bars
// by index. Areas and circles are skipped.
std::vector<Bar> bars(Querschnitt* s)
{
    std::vector<Bar> out;
    for (int i = 0; i < Get_Section_Part_Count(s); ++i) {
        Querschnittsgruppe* p = Get_Section_Part(s, i);
        if (p->kind != QS_POINTS) continue;
        for (int j = 0; j < Get_Punktgruppe_Anzahl(p); ++j) {
            PointItem* item = Get_Punktgruppe_Punkt(p, j);
            // Every bar has the unit area of 1 cm² in m², whatever the section; this is checked
            // here once for all tests that read bars.
            EXPECT_DOUBLE_EQ(item->area, 0.0001);
            // Recovers the steel layer from the marker strength: layer 1 has f_yd = 401, its law
            // holds 401000, and 401000 / 1000 - 400 = 1. Rounding removes the floating-point
            // remainder.
            out.push_back({item->node->y, item->node->z, p->hdr.id,
                           (int)std::lround(p->law->values[LV_BETA_D] / 1000.0 - 400.0)});
        }
    }
    return out;
}

TEST_F(BeamOutlineTest, FullRectangleHasFourCornersAndOneBarPerLayer)
{
    rectangle(30.0, 60.0, 5.0);
    int groups = 0;
    // A marker in an entry beyond the two groups of this section; the check near the end of the
    // test shows whether the builder wrote past them.
    Stahlgruppen_Anteil[5] = 7.0;
    Querschnitt* s = build(0.0, 0.0, 0.0, &groups);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(groups, 2);
    // Four corners plus one node for each of the two bars. The bars add no edges, so the edge
    // count stays at four.
    EXPECT_EQ(Get_Querschnittsknoten_Anzahl(s), 6);
    EXPECT_EQ(Get_Querschnittskanten_Anzahl(s), 4);
    // One concrete area and two point groups, which is why the group ids of the bars start at 2.
    ASSERT_EQ(Get_Section_Part_Count(s), 3);
    EXPECT_EQ(Get_Section_Part(s, 0)->hdr.id, 1);
    EXPECT_EQ(Get_Section_Part(s, 0)->kind, QS_AREA);
    // Node 1 is the bottom right corner, node 3 the top left one.
    EXPECT_DOUBLE_EQ(Get_Querschnittsknoten(s, 0)->y, 0.15);
    EXPECT_DOUBLE_EQ(Get_Querschnittsknoten(s, 0)->z, 0.30);
    EXPECT_DOUBLE_EQ(Get_Querschnittsknoten(s, 2)->y, -0.15);
    EXPECT_DOUBLE_EQ(Get_Querschnittsknoten(s, 2)->z, -0.30);
    const std::vector<Bar> b = bars(s);
    ASSERT_EQ(b.size(), 2u);
    // Bottom bar in group 2 on layer 0, top bar in group 3 on layer 1.
    EXPECT_NEAR(b[0].y, 0.10, 1e-12);
    // z points downwards from mid-depth: the lower edge is at 0.30 and the bar axis 0.05 above it,
    // at 0.25.
    EXPECT_NEAR(b[0].z, 0.25, 1e-12);
    EXPECT_EQ(b[0].group, 2);
    EXPECT_EQ(b[0].layer, 0);
    EXPECT_NEAR(b[1].y, -0.10, 1e-12);
    EXPECT_NEAR(b[1].z, -0.25, 1e-12);
    EXPECT_EQ(b[1].group, 3);
    EXPECT_EQ(b[1].layer, 1);
    // The corners use the ids 1 to 4, so the first bar node continues with 5.
    EXPECT_EQ(Get_Querschnittsknoten(s, 4)->hdr.id, 5);
    const SectionValues v = concrete_values(s);
    EXPECT_NEAR(v.A, 0.18, 1e-12);
    EXPECT_NEAR(v.z_c, 0.0, 1e-12);
    EXPECT_EQ(Stahlgruppen_Anteil[0], 1.0);
    EXPECT_EQ(Stahlgruppen_Anteil[1], 1.0);
    EXPECT_EQ(Stahlgruppen_Anteil[5], 7.0);  // only the groups built are written
    Free_Querschnitt(s);
}

TEST_F(BeamOutlineTest, ReducedRectangleDoublesBarsOnlyForTopOrBottomReductions)
{
    // Reductions in cm, expected area and centroid in metres. For the first row the depth runs
    // from -0.30 + 0.02 = -0.28 to 0.30 - 0.03 = 0.27, whose middle is -0.005; the width is 0.30 -
    // 2 * 0.015 = 0.27.
    struct Case {
        double dTop, dBottom, dSide;
        double area, zc;
        size_t barCount;
    } cases[] = {
        // 0.27 x 0.55, from z = -0.28 to 0.27
        {2.0, 3.0, 1.5, 0.27 * 0.55, -0.005, 4},
        // side reduction alone: 0.27 x 0.60
        {0.0, 0.0, 1.5, 0.27 * 0.60, 0.0, 2},
        // a reduction of 0.001 cm does not double yet
        {0.001, 0.0, 0.0, 0.30 * (0.60 - 0.00001), 0.000005, 2},
        {0.0, 0.0011, 0.0, 0.30 * (0.60 - 0.000011), -0.0000055, 4},
    };
    rectangle(30.0, 60.0, 5.0);
    for (const Case& c : cases) {
        // The weights only make the trace value differ from row to row: the first row gives 2 + 30
        // + 150 = 182.
        SCOPED_TRACE(c.dTop + 10 * c.dBottom + 100 * c.dSide);
        Querschnitt* s = build(c.dTop, c.dBottom, c.dSide);
        ASSERT_NE(s, nullptr);
        const SectionValues v = concrete_values(s);
        // The tolerance is far below the smallest reduction tested: 0.001 cm takes 0.30 * 0.00001
        // = 3e-6 m² off the area, so a reduction that was ignored would show.
        EXPECT_NEAR(v.A, c.area, 1e-12);
        EXPECT_NEAR(v.z_c, c.zc, 1e-9);
        const std::vector<Bar> b = bars(s);
        ASSERT_EQ(b.size(), c.barCount);
        // With doubled bars both bottom bars share group 2 and both top bars group 3; doubling
        // adds bars but no groups.
        if (c.barCount == 4) {
            // The bars stay at the axis distances of the full section.
            const double expected[4][3] = {{0.10, 0.25, 2}, {-0.10, 0.25, 2}, {-0.10, -0.25, 3}, {0.10, -0.25, 3}};
            for (int i = 0; i < 4; ++i) {
                EXPECT_NEAR(b[i].y, expected[i][0], 1e-12);
                EXPECT_NEAR(b[i].z, expected[i][1], 1e-12);
                EXPECT_EQ(b[i].group, (int)expected[i][2]);
            }
        }
        Free_Querschnitt(s);
    }
}

TEST_F(BeamOutlineTest, FlangedSectionsAreaAndCentroidFromTheTop)
{
    // z_c is measured from the top edge. For the T section the moments are 0.15 * 0.075 = 0.01125
    // for the flange and 0.135 * 0.375 = 0.050625 for the web, together 0.061875.
    struct Case {
        int type;
        double h, bw, tTop, bTop, tBottom, bBottom, dSide;
        double area, zc, barY;
    } cases[] = {
        // T: 1.00 x 0.15 flange and 0.30 x 0.45 web; z_c = 0.061875 / 0.285
        {1, 60.0, 30.0, 15.0, 100.0, 0.0, 0.0, 0.0, 0.285, 0.061875 / 0.285, 0.10},
        // web wider than the flange, sides reduced by 2 cm: flange 0.16 x 0.17
        // (ends burnt, shoulder lowered), web 0.30 x 0.43 kept whole; the bars
        // sit at the flange width
        {1, 60.0, 30.0, 15.0, 20.0, 0.0, 0.0, 2.0, 0.16 * 0.17 + 0.30 * 0.43,
         (0.16 * 0.17 * 0.085 + 0.30 * 0.43 * 0.385) / (0.16 * 0.17 + 0.30 * 0.43), 0.05},
        // two flanges: 1.00 x 0.15, web 0.30 x 0.35, 0.50 x 0.10
        {2, 60.0, 30.0, 15.0, 100.0, 10.0, 50.0, 0.0, 0.305, 0.072875 / 0.305, 0.10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type * 10 + c.dSide);
        flanged(c.type, c.h, c.bw, c.tTop, c.bTop, c.tBottom, c.bBottom);
        Querschnitt* s = build(0.0, 0.0, c.dSide);
        ASSERT_NE(s, nullptr);
        // The T outline has eight edges, the section with two flanges twelve.
        EXPECT_EQ(Get_Querschnittskanten_Anzahl(s), c.type == 1 ? 8 : 12);
        const SectionValues v = concrete_values(s);
        EXPECT_NEAR(v.A, c.area, 1e-12);
        EXPECT_NEAR(v.z_c, c.zc, 1e-12);
        const std::vector<Bar> b = bars(s);
        ASSERT_EQ(b.size(), 2u);
        // The narrower of web and top flange places the bars: 0.30 / 2 - 0.05 = 0.10 for a 30 cm
        // web, 0.20 / 2 - 0.05 = 0.05 for the 20 cm flange. The side reduction does not move them.
        EXPECT_NEAR(b[0].y, c.barY, 1e-12);
        // The origin lies on the top edge here, not at mid-depth as for the rectangle, so the
        // bottom bar is at 0.60 - 0.05 = 0.55.
        EXPECT_NEAR(b[0].z, 0.55, 1e-12);
        EXPECT_NEAR(b[1].y, -c.barY, 1e-12);
        EXPECT_NEAR(b[1].z, 0.05, 1e-12);
        Free_Querschnitt(s);
    }
}

TEST_F(BeamOutlineTest, CircleAndRingGroupsBarsAndShares)
{
    // Each bar is a group of its own, numbered after the concrete circles. The middle row has a
    // hole of only 0.05 cm: it yields a second circle but no inner bars, so the first bar id moves
    // to 3 while the count stays at 32.
    struct Case {
        double ra, ri;
        int circles, groups, firstId;
        double area;
    } cases[] = {
        {20.0, 0.0, 1, 32, 2, PI * 0.04},
        {20.0, 0.05, 2, 32, 3, PI * (0.04 - 0.0005 * 0.0005)},
        {20.0, 5.0, 2, 64, 3, PI * (0.04 - 0.0025)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ri);
        ring(c.ra, c.ri);
        int groups = 0;
        Querschnitt* s = build(0.0, 0.0, 0.0, &groups);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(groups, c.groups);
        int circles = 0;
        for (int i = 0; i < Get_Section_Part_Count(s); ++i)
            if (Get_Section_Part(s, i)->kind == QS_CIRCLE) ++circles;
        EXPECT_EQ(circles, c.circles);
        EXPECT_NEAR(concrete_values(s).A, c.area, 1e-12);
        const std::vector<Bar> b = bars(s);
        ASSERT_EQ((int)b.size(), c.groups);
        for (int k = 0; k < c.groups; ++k) {
            // The outer ring fills the first 32 indices and the inner ring the rest, with radii
            // 0.20 - 0.05 = 0.15 and 0.05 + 0.03 = 0.08.
            const double R = k < 32 ? 0.15 : 0.08;
            EXPECT_EQ(b[k].group, c.firstId + k);
            // Steps of 2 pi / 32. The index runs on into the inner ring, where k = 32 is a full
            // turn, so that ring starts at angle 0 again.
            EXPECT_NEAR(b[k].y, R * std::cos(k * PI / 16), 1e-12);
            EXPECT_NEAR(b[k].z, R * std::sin(k * PI / 16), 1e-12);
            EXPECT_EQ(b[k].layer, k < 32 ? 0 : 1);
            // The shares add up to 1 for each ring, not for the whole section: with two rings the
            // 64 entries sum to 2.
            EXPECT_DOUBLE_EQ(Stahlgruppen_Anteil[k], 1.0 / 32.0);
        }
        Free_Querschnitt(s);
    }
}

TEST_F(BeamOutlineTest, RingBarsTakeTheirSteelLayerByTheLayerCount)
{
    ring(20.0, 5.0);
    // Below 32 layers the outer ring takes layer 0 and the inner ring layer 1. From 32 on, each
    // outer bar has its own layer, while the inner bars share layer 31 until 64 layers give them
    // their own too.
    struct Case {
        int layers;
        int outer[3], inner[3];  // bars 0, 1, 31 and 32, 33, 63
    } cases[] = {
        {2, {0, 0, 0}, {1, 1, 1}},
        {31, {0, 0, 0}, {1, 1, 1}},
        {32, {0, 1, 31}, {31, 31, 31}},
        {63, {0, 1, 31}, {31, 31, 31}},
        {64, {0, 1, 31}, {32, 33, 63}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layers);
        // Replaces the arrays only after the section of the previous pass has been freed at the
        // end of the loop.
        layers(c.layers);
        Querschnitt* s = build();
        ASSERT_NE(s, nullptr);
        const std::vector<Bar> b = bars(s);
        ASSERT_EQ(b.size(), 64u);
        const int index[3] = {0, 1, 31};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(b[index[i]].layer, c.outer[i]);
            EXPECT_EQ(b[32 + index[i]].layer, c.inner[i]);
        }
        Free_Querschnitt(s);
    }
}

TEST_F(BeamOutlineTest, ReducedCircleShrinksTheOuterRadiusOnly)
{
    ring(20.0, 5.0);
    Querschnitt* s = build(1.0, 2.0, 3.0);
    ASSERT_NE(s, nullptr);
    // The outer radius drops by 2 cm, from 0.20 to 0.18, and the hole keeps its 0.05.
    EXPECT_NEAR(concrete_values(s).A, PI * (0.18 * 0.18 - 0.05 * 0.05), 1e-12);
    Free_Querschnitt(s);
}

TEST_F(BeamOutlineTest, RefusesOtherTypesAndModels)
{
    rectangle(30.0, 60.0, 5.0);
    // The marker -7 shows that a refusal leaves the caller's group count untouched.
    for (int type : {-1, 4, 5, 6, 7}) {
        r.calcMode = type;
        int groups = -7;
        EXPECT_EQ(build(0.0, 0.0, 0.0, &groups), nullptr) << type;
        EXPECT_EQ(groups, -7);
    }
    // Back to an accepted type, so that the refusals below come from the material model alone.
    r.calcMode = 0;
    // One steel layer: there is no top layer to build.
    layers(1);
    EXPECT_EQ(build(), nullptr);
    // Two concrete layers.
    Free_Material_Layers(&m);
    ASSERT_EQ(Alloc_Material_Layers(&m, 2, 2), 0);
    EXPECT_EQ(build(), nullptr);
    // The top layer's law cannot be made: the half-built section is released
    // (the leak check of the test build would report it otherwise).
    layers(2);
    // The layer counts are valid here; an elastic modulus of zero is what stops the law of layer
    // 1.
    m.steel[1].es = 0.0;
    EXPECT_EQ(build(), nullptr);
    // With two layers the inner ring takes layer 1, so the ring runs into the same law.
    ring(20.0, 5.0);
    EXPECT_EQ(build(), nullptr);
}

// Records the drawing calls.
struct DrawLog {
    // The calls are kept in order, and the counts start at -1 so that a draw call that passed
    // zeros can be told from none.
    std::vector<std::string> calls;
    int recesses = -1, groups = -1, lines = -1, pointRecesses = -1;
    std::string caption;
};
// The table holds plain function pointers without a context argument, so the two recording
// functions can reach the log only as a global.
DrawLog draw_log;

void log_clear()
{
    draw_log.calls.push_back("clear");
}

void log_draw(FILE* stream, Querschnitt* s, int recesses, int groups, int lines, int pointRecesses,
              const char* caption)
{
    EXPECT_NE(stream, nullptr);
    EXPECT_NE(s, nullptr);
    draw_log.calls.push_back("draw");
    draw_log.recesses = recesses;
    draw_log.groups = groups;
    draw_log.lines = lines;
    draw_log.pointRecesses = pointRecesses;
    // Copies the text into a string, so the log does not depend on how long the caller's buffer
    // lives.
    draw_log.caption = caption;
}

TEST_F(BeamOutlineTest, DrawingGoesThroughTheTableAndClosesTheStream)
{
    // The log is global, so entries of an earlier run of this test in the same process have to go
    // first.
    draw_log = DrawLog{};
    const SectionDrawingCalls table{log_clear, log_draw};
    Set_Section_Drawing_Calls(&table);
    ring(20.0, 5.0);

    // Without bit 0 the stream stays open and nothing is drawn.
    FILE* stream = tmpfile();
    ASSERT_NE(stream, nullptr);
    // The builder takes its output stream from this global. The value 2 passed below has bit 0
    // clear, so this same stream is still open for the next build.
    Querschnitt_Grafik_Stream = stream;
    Querschnitt* s = build(0.0, 0.0, 0.0, nullptr, 2);
    ASSERT_NE(s, nullptr);
    Free_Querschnitt(s);
    EXPECT_TRUE(draw_log.calls.empty());
    EXPECT_EQ(Querschnitt_Grafik_Stream, stream);

    s = build(0.0, 0.0, 0.0, nullptr, 1);
    ASSERT_NE(s, nullptr);
    Free_Querschnitt(s);
    // The view is cleared before it is drawn, and each happens once.
    EXPECT_EQ(draw_log.calls, (std::vector<std::string>{"clear", "draw"}));
    EXPECT_EQ(draw_log.recesses, 1);
    EXPECT_EQ(draw_log.groups, 64);
    EXPECT_EQ(draw_log.lines, 0);
    EXPECT_EQ(draw_log.pointRecesses, 0);
    // The literal is split because a hex escape takes in all hex digits that follow: without the
    // break the e of the next part would join the byte.
    EXPECT_EQ(draw_log.caption, "'hei\xE1" "er' Querschnitt:");
    EXPECT_EQ(Querschnitt_Grafik_Stream, nullptr);

    // A solid circle has no recess; an empty table still closes the stream.
    ring(20.0, 0.0);
    Querschnitt_Grafik_Stream = tmpfile();
    s = build(0.0, 0.0, 0.0, nullptr, 1);
    Free_Querschnitt(s);
    EXPECT_EQ(draw_log.recesses, 0);
    EXPECT_EQ(draw_log.groups, 32);
    // Without a table no call can reach the log, yet bit 0 must still close the stream and reset
    // the global.
    Set_Section_Drawing_Calls(nullptr);
    Querschnitt_Grafik_Stream = tmpfile();
    s = build(0.0, 0.0, 0.0, nullptr, 1);
    ASSERT_NE(s, nullptr);
    Free_Querschnitt(s);
    // Two calls from the ring and two from the solid circle; the build without a table adds none.
    EXPECT_EQ(draw_log.calls.size(), 4u);
    EXPECT_EQ(Querschnitt_Grafik_Stream, nullptr);
}

}  // namespace
