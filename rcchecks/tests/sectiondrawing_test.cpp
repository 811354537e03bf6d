// Section drawing of the fire-design output: the outline builder's
// rectangle byte for byte, the ring's two 32-gons of equal area, the
// numbered points against their table rows and the layout calls around them,
// bad input, and a picture of a drawn section in the raster frame.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "material/matmodel.h"
#include "platform/plat_test.h"
#include "platform/zudizarada.h"
#include "rcchecks/sectiondrawing.h"
#include "rcdesign/beamoutline.h"
#include "section/sectlaw.h"
#include "section/sectobj.h"
#include "section/tests/secttest.h"

namespace {

using namespace secttest;

const double PI = std::numbers::pi;

std::string slurp(FILE* f)
{
    std::string out;
    rewind(f);
    for (int c; (c = fgetc(f)) != EOF;) out += static_cast<char>(c);
    return out;
}

std::string read_file(const std::string& path)
{
    FILE* f = fopen(path.c_str(), "rb");
    if (!f) return "<missing>";
    std::string out = slurp(f);
    fclose(f);
    return out;
}

// The document a drawing writes into a fresh stream.
std::string drawn(Querschnitt* s, int nA, int nE, int nL, int pointRecesses, const char* caption = "Schnitt:")
{
    FILE* f = tmpfile();
    EXPECT_NE(f, nullptr);
    if (!f) return {};
    Write_RC_Section_Drawing(f, s, nA, nE, nL, pointRecesses, caption);
    std::string out = slurp(f);
    fclose(f);
    return out;
}

const std::string CAPTION_ONLY = "#SHOWTABLE\n0 0 0\n0 0 -1 -1\n Schnitt:\n#END_OF_TEXT\n\n#SETYPOS\n 1 -0.8\n";

// ---- Reading the graphic block back ------------------------------------------

struct Polygon {
    std::vector<double> x, v;
    // Signed shoelace area in the drawing's frame.
    double area() const
    {
        double a = 0.0;
        for (size_t i = 0; i < x.size(); ++i) {
            const size_t j = (i + 1) % x.size();
            a += x[i] * v[j] - x[j] * v[i];
        }
        return a / 2.0;
    }
};

struct Label {
    double x, v;
    int code, number;
};

struct Graphic {
    int size = -1;
    double extent[4] = {0, 0, 0, 0};
    std::vector<Polygon> polygons;
    std::vector<std::vector<double>> arcs;   // command 19: x1 v1 x2 v2 rise
    std::vector<std::vector<double>> lines;  // command 1: x1 v1 x2 v2
    std::vector<std::vector<double>> boxes;  // command 24: x1 v1 x2 v2
    std::vector<Label> labels;               // command 9
    bool closed = false;
};

// Parses the first graphic block of a document; the header is four lines,
// then one command per line, a polygon's corners on the following lines (the
// first corner of a circle on its command line).
Graphic parse_graphic(const std::string& doc)
{
    Graphic g;
    const size_t at = doc.find("#SHOWGRAFIC\n");
    if (at == std::string::npos) return g;
    std::istringstream in(doc.substr(at + 12));
    std::string line;
    std::getline(in, line);
    std::getline(in, line);
    std::getline(in, line);
    g.size = std::atoi(line.c_str());
    std::getline(in, line);
    std::istringstream(line) >> g.extent[0] >> g.extent[1] >> g.extent[2] >> g.extent[3];
    while (std::getline(in, line)) {
        if (line == "-1") {
            g.closed = true;
            break;
        }
        std::istringstream ls(line);
        int cmd = 0;
        ls >> cmd;
        std::vector<double> a;
        if (cmd == 18) {
            int n = 0;
            ls >> n;
            Polygon p;
            double x, v;
            if (ls >> x >> v) {
                p.x.push_back(x);
                p.v.push_back(v);
            }
            while ((int)p.x.size() < n && std::getline(in, line)) {
                std::istringstream(line) >> x >> v;
                p.x.push_back(x);
                p.v.push_back(v);
            }
            g.polygons.push_back(p);
        } else if (cmd == 9) {
            Label l{};
            double x2, v2;
            ls >> l.x >> l.v >> x2 >> v2 >> l.code;
            const size_t open = line.find('\xAE');
            l.number = open == std::string::npos ? -1 : std::atoi(line.c_str() + open + 1);
            g.labels.push_back(l);
        } else if (cmd == 19 || cmd == 1 || cmd == 24) {
            for (double d; ls >> d;) a.push_back(d);
            (cmd == 19 ? g.arcs : cmd == 1 ? g.lines : g.boxes).push_back(a);
        }
    }
    return g;
}

// Rows of the coordinate table (the table whose tab line is "3.5 24.5").
std::vector<std::string> table_rows(const std::string& doc)
{
    std::vector<std::string> rows;
    const size_t at = doc.find("1 1 -1 -1 2\n3.5 24.5\n");
    if (at == std::string::npos) return rows;
    std::istringstream in(doc.substr(at));
    std::string line;
    for (int i = 0; i < 4; ++i) std::getline(in, line);  // layout, tabs, two heading lines
    while (std::getline(in, line) && line != "#END_OF_TEXT") rows.push_back(line + "\n");
    return rows;
}

// Layout blocks of a document in order: keyword and argument line.
std::vector<std::string> layout_calls(const std::string& doc)
{
    std::vector<std::string> calls;
    std::istringstream in(doc);
    std::string line;
    while (std::getline(in, line)) {
        if (line == "#SHOWTABLE" || line == "#SHOWGRAFIC") {
            calls.push_back(line);
        } else if (line.rfind("#SET", 0) == 0 || line.rfind("#DAD_", 0) == 0) {
            std::string args;
            std::getline(in, args);
            calls.push_back(line + args);
        }
    }
    return calls;
}

// ---- Sections of the outline builder -----------------------------------------

class SectionDrawingTest : public ::testing::Test {
protected:
    DesignPointRecord r{};
    MaterialModel m{};
    std::string path;

    void SetUp() override
    {
        plat_test_reset();
        Reset_Beam_Outline_State();
        Clear_Querschnitt_Nummerierung();
        ASSERT_EQ(Alloc_Material_Layers(&m, 1, 2), 0);
        m.code = 1;
        ConcreteLayer& c = m.concrete[0];
        c.classNo = 9;
        c.fcd = 17.0;
        c.epsC2 = -2.0;
        c.epsCu2 = -3.5;
        c.n = 2.0;
        for (int k = 0; k < 2; ++k) {
            SteelLayer& s = m.steel[k];
            s.typeNo = 4;
            s.fyd = 435.0;
            s.ftd = 456.52;
            s.epsUk = 25.0;
            s.es = 200000.0;
        }
        char name[] = "/tmp/sectdrawXXXXXX";
        const int fd = mkstemp(name);
        ASSERT_GE(fd, 0);
        close(fd);
        path = name;
    }
    void TearDown() override
    {
        Free_Material_Layers(&m);
        Reset_Beam_Outline_State();
        Clear_Querschnitt_Nummerierung();
        std::remove(path.c_str());
    }
    // The builder draws the section (drawing flag 1) into the file at path.
    std::string build_and_draw()
    {
        Querschnitt_Grafik_Stream = fopen(path.c_str(), "wb");
        EXPECT_NE(Querschnitt_Grafik_Stream, nullptr);
        int groups = 0;
        Querschnitt* s = New_Stb_Querschnitt(&r, &m, 1, 0.0, 0.0, 0.0, 1, &groups, 1);
        EXPECT_NE(s, nullptr);
        Free_Querschnitt(s);
        EXPECT_EQ(Querschnitt_Grafik_Stream, nullptr);
        return read_file(path);
    }
};

TEST_F(SectionDrawingTest, RectangleOfTheOutlineBuilderByteForByte)
{
    // 30 x 60 cm, axis distances 5 cm: corners (±15, ±30), bars (10, 25) and
    // (-10, -25). Extent 30 x 60: grid max(30/16, 60·0.2) = 12, 3.5 x 6 cells,
    // size 21·1743.75 = 36618.8; drawn at x = 15 + 6 - y, v = 30 + 6 - z.
    r.calcMode = 0;
    r.thickness = 60.0;
    r.stripWidth = 30.0;
    r.axisTop1 = r.axisBottom1 = r.beamDim3 = 5.0;
    Install_Section_Drawing();
    Set_Querschnitt_Nummerierung(1);  // the builder switches the numbering off
    const std::string expected =
        "#SHOWTABLE\n0 0 0\n0 0 -1 -1\n 'hei\xE1"
        "er' Querschnitt:\n#END_OF_TEXT\n"
        "\n#SETYPOS\n 1 -0.8\n"
        "#SHOWGRAFIC\n 0 0 0\n 0 0 0\n 36618\n 0.0 42.0 0.0 72.0\n 6 0.02\n 20 20\n 21 1\n"
        " 18 4\n 6.0 6.0\n 36.0 6.0\n 36.0 66.0\n 6.0 66.0\n"
        " 19 10.7 11.0 11.3 11.0 0.3\n 19 10.7 11.0 11.3 11.0 -0.3\n"
        " 19 30.7 61.0 31.3 61.0 0.3\n 19 30.7 61.0 31.3 61.0 -0.3\n"
        "-1\n";
    EXPECT_EQ(build_and_draw(), expected);
    EXPECT_EQ(Querschnitt_Nummerierung, 0);
}

TEST_F(SectionDrawingTest, RingDrawsTwoPolygonsOfTheCircleAreas)
{
    // Outer radius 20, hole 5, outer bars on radius 15, inner bars on 8 cm.
    r.calcMode = 3;
    r.thickness = 20.0;
    r.beamDims1[0] = 5.0;
    r.axisBottom1 = 5.0;
    r.axisTop1 = 3.0;
    Install_Section_Drawing();
    const std::string doc = build_and_draw();
    const Graphic g = parse_graphic(doc);
    ASSERT_TRUE(g.closed);
    ASSERT_EQ(g.polygons.size(), 2u);
    // Radius of the 32-gon of equal area 20·1.0032220 = 20.0644: extent
    // 40.129, grid 8.0258, 6 x 6 cells, size 36·1743.75 = 62775.1.
    EXPECT_EQ(g.size, 62775);
    EXPECT_NEAR(g.extent[1], 48.2, 1e-9);
    EXPECT_NEAR(g.extent[3], 48.2, 1e-9);
    EXPECT_NE(doc.find(" 6 0.03\n 20 0\n 21 1\n 18 32 "), std::string::npos);
    EXPECT_LT(doc.find(" 18 32 "), doc.find(" 6 0.03\n"));
    // The polygons carry the circles' areas (to the rounding of the corners)
    // and the hole runs the other way round.
    const double outer = g.polygons[0].area(), hole = g.polygons[1].area();
    EXPECT_NEAR(std::fabs(outer), 400.0 * PI, 0.005 * 400.0 * PI);
    EXPECT_NEAR(std::fabs(hole), 25.0 * PI, 0.03 * 25.0 * PI);
    EXPECT_LT(outer * hole, 0.0);
    // 64 bars, each as two commands; 32 on each ring around the drawn centre
    // 20.0644 + 4.0129 = 24.077.
    ASSERT_EQ(g.arcs.size(), 128u);
    int outerBars = 0, innerBars = 0;
    for (size_t i = 0; i < g.arcs.size(); i += 2) {
        const auto& a = g.arcs[i];
        EXPECT_DOUBLE_EQ(a[4], 0.3);
        EXPECT_DOUBLE_EQ(g.arcs[i + 1][4], -0.3);
        const double d = std::hypot((a[0] + a[2]) / 2.0 - 24.077, a[1] - 24.077);
        if (std::fabs(d - 15.0) < 0.15) ++outerBars;
        if (std::fabs(d - 8.0) < 0.15) ++innerBars;
    }
    EXPECT_EQ(outerBars, 32);
    EXPECT_EQ(innerBars, 32);
}

// ---- A section with every kind of group ------------------------------------

class DrawnSection : public SectionTest {
protected:
    // Concrete 40 x 60 (y -20..20, z -30..30), recess a 5 x 5 at y 5..10,
    // z -20..-15, a circular hole of radius 3 around (-10, 0), bar group 1 with
    // bars (15, 25) and (-15, 25), bar group 2 with (0, -25), a line group
    // (-15, 20) - (0, 20) - (15, 20) and a point recess of 4 cm² at (10, 10).
    void build(bool withBars = true, bool withRecesses = true)
    {
        Spannungsdehnungslinie* concrete = add_material(s, "C30/37");
        Spannungsdehnungslinie* steel = add_material(s, "BSt 500 S");
        add_rect(s, concrete, -0.2, -0.3, 0.2, 0.3);
        if (withRecesses) {
            add_rect(s, concrete, 0.05, -0.2, 0.1, -0.15);
            ASSERT_EQ(Add_Section_Part(s, New_Querschnittskreis(9, concrete, add_node(s, -0.1, 0.0), -0.03)), 1);
        }
        if (withBars) {
            add_bars(s, steel, {{0.15, 0.25}, {-0.15, 0.25}}, 0.0002);
            add_bars(s, steel, {{0.0, -0.25}}, 0.0002);
        }
        Querschnittsknoten* a = add_node(s, -0.15, 0.2);
        Querschnittsknoten* b = add_node(s, 0.0, 0.2);
        Querschnittsknoten* c = add_node(s, 0.15, 0.2);
        Querschnittsgruppe* lines = New_Querschnittsliniengruppe(20, steel);
        ASSERT_EQ(Add_Section_Part(s, lines), 1);
        Add_Liniengruppe_Linie(lines, add_edge(s, a, b), 0.001);
        Add_Liniengruppe_Linie(lines, add_edge(s, b, c), 0.001);
        if (withRecesses) add_bars(s, concrete, {{0.1, 0.1}}, -0.0004);
    }
    void TearDown() override
    {
        Clear_Querschnitt_Nummerierung();
        SectionTest::TearDown();
    }
};

TEST_F(DrawnSection, NumbersInTheDrawingAreTheRowsOfTheTable)
{
    build();
    Set_Querschnitt_Nummerierung(1);
    const std::string doc = drawn(s, 2, 2, 1, 1);
    const Graphic g = parse_graphic(doc);
    ASSERT_TRUE(g.closed);
    // Extent 40 x 60 (recesses do not count): grid 12, 4.33 x 6 cells,
    // size 26·1743.75 = 45337.6; drawn at x = 26 - y, v = 36 - z.
    EXPECT_EQ(g.size, 45337);
    EXPECT_DOUBLE_EQ(g.extent[1], 52.0);
    EXPECT_DOUBLE_EQ(g.extent[3], 72.0);

    const std::vector<std::string> expected = {
        "   1  -20.0  -30.0   ---- B\n",
        "   2   20.0  -30.0   ---- B\n",
        "   3   20.0   30.0   ---- B\n",
        "   4  -20.0   30.0   ---- B\n",
        "   5    5.0  -20.0   ---- A\xCE\\a\xCEr\n",
        "   6   10.0  -20.0   ---- A\xCE\\a\xCEr\n",
        "   7   10.0  -15.0   ---- A\xCE\\a\xCEr\n",
        "   8    5.0  -15.0   ---- A\xCE\\a\xCEr\n",
        "   9   10.0   10.0   4.0  P\n",
        " \xCE{\xCEL} 10   15.0   25.0    1   E\n",
        "  11  -15.0   25.0    1   E\n",
        "  12    0.0  -25.0    2   E\n",
        "  13  -15.0   20.0    3   L\n",
        "  14    0.0   20.0    3   L\n",
        "  15   15.0   20.0    3   L\n",
    };
    EXPECT_EQ(table_rows(doc), expected);

    // Row for row: the same number at the mirrored coordinates of the row.
    const double rows[15][2] = {{-20, -30}, {20, -30}, {20, 30},  {-20, 30}, {5, -20},
                                {10, -20},  {10, -15}, {5, -15},  {10, 10},  {15, 25},
                                {-15, 25},  {0, -25},  {-15, 20}, {0, 20},   {15, 20}};
    ASSERT_EQ(g.labels.size(), 15u);
    for (int i = 0; i < 15; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(g.labels[i].number, i + 1);
        EXPECT_EQ(g.labels[i].code, i < 8 ? 210 : 65746);
        EXPECT_NEAR(g.labels[i].x, 26.0 - rows[i][0], 1e-9);
        EXPECT_NEAR(g.labels[i].v, 36.0 - rows[i][1], 1e-9);
    }
    // The point recess as a box of 2 cm, the line reinforcement as two lines.
    ASSERT_EQ(g.boxes.size(), 1u);
    EXPECT_EQ(g.boxes[0], (std::vector<double>{15.0, 25.0, 17.0, 27.0}));
    EXPECT_NE(doc.find(" 24 15.0 25.0 17.0 27.0\xAF\n"), std::string::npos);
    ASSERT_EQ(g.lines.size(), 2u);
    EXPECT_EQ(g.lines[1], (std::vector<double>{26.0, 16.0, 11.0, 16.0}));
    EXPECT_NE(doc.find(" 6 0.05\n20 0\n 21 1\n 1 41.0 16.0 26.0 16.0\n"), std::string::npos);
    EXPECT_NE(doc.find(" 7 2\n4 1\n20 0\n21 1\n23 1 20\n 9 46.0 66.0 46.0 66.0 210 \xAE" "1\xAF\n"),
              std::string::npos);
    // Recess a, the hole and the point recess; three polygons in all.
    EXPECT_EQ(g.polygons.size(), 3u);
    EXPECT_NEAR(std::fabs(g.polygons[1].area()), 25.0, 1e-9);
    EXPECT_NEAR(std::fabs(g.polygons[2].area()), 9.0 * PI, 0.03 * 9.0 * PI);

    // Texts of the table and the legend, and the layout calls around them.
    EXPECT_NE(doc.find("#SHOWTABLE\n0 0 0\n0 0 -1 -1\n \xCEHPunktkoordinaten und Gruppenzuordnung\xCEr\n"
                       "#END_OF_TEXT\n#SHOWTABLE\n0 0 0\n1 1 -1 -1 2\n3.5 24.5\n"
                       " Pkt     y      z   A\xCE\\p\xCEr/Nr\n        cm     cm   cm\xCE/2\xCEr/-\n"),
              std::string::npos);
    EXPECT_NE(doc.find("#SHOWTABLE\n0 0 0\n0 0 -1 -1\n"
                       " A\xCE\\p\xCEr: Querschnittsfl\x84" "che einer punktf\x94rmigen Aussparung,  Nr: Nummer der "
                       "zugeh\x94rigen Bewehrungsgruppe (Betonstahl)\n"
                       " B: \xCEHB\xCEretonquerschnitt,  A\xCE\\c\xCEr: \xCEHA\xCErussparung c,  P: \xCEHp\xCErunktf\x94rmige "
                       "Aussparung,  E: \xCEHE\xCErinzelbewehrung,  L: \xCEHl\xCErinienverteilte Bewehrung\n"
                       "#END_OF_TEXT\n"),
              std::string::npos);
    const std::vector<std::string> calls = {
        "#SHOWTABLE",         "#SETYPOS 1 -0.8",      "#SHOWGRAFIC",     "#SETMARGINS 1 0.4 0",
        "#DAD_RESERVE 2.5",   "#SETYPOS 1 -0.5",      "#SETMARGINS 1 0.7 0", "#SETFLAGS 640",
        "#DAD_SETLAYOUT 4114", "#SHOWTABLE",          "#SHOWTABLE",      "#SETYPOS 1 -0.5",
        "#SHOWTABLE",         "#SETFLAGS 896",        "#DAD_SETLAYOUT 4113", "#SETMARGINS 1 0.4 0",
    };
    EXPECT_EQ(layout_calls(doc), calls);
    const std::string tail = "\n#SETMARGINS\n 1 0.4 0\n";
    EXPECT_EQ(doc.substr(doc.size() - tail.size()), tail);
}

TEST_F(DrawnSection, WithoutBarGroupsTheFirstLineRowOpensTheReinforcement)
{
    build(false, false);
    Set_Querschnitt_Nummerierung(1);
    const std::vector<std::string> expected = {
        "   1  -20.0  -30.0   ---- B\n",
        "   2   20.0  -30.0   ---- B\n",
        "   3   20.0   30.0   ---- B\n",
        "   4  -20.0   30.0   ---- B\n",
        " \xCE{\xCEL}  5  -15.0   20.0    1   L\n",
        "   6    0.0   20.0    1   L\n",
        "   7   15.0   20.0    1   L\n",
    };
    const std::string doc = drawn(s, 0, 0, 1, 0);
    EXPECT_EQ(table_rows(doc), expected);
    EXPECT_EQ(parse_graphic(doc).labels.size(), 7u);
    // Numbering off: the same section without texts and table.
    Clear_Querschnitt_Nummerierung();
    const std::string plain = drawn(s, 0, 0, 1, 0);
    EXPECT_EQ(plain.find(" 9 "), std::string::npos);
    EXPECT_EQ(plain.find("3.5 24.5"), std::string::npos);
    EXPECT_EQ(plain.substr(plain.size() - 4), "\n-1\n");
}

TEST_F(DrawnSection, BadInputWritesNothingOrOnlyTheCaption)
{
    // No section, no stream.
    EXPECT_EQ(drawn(nullptr, 0, 0, 0, 0), "");
    Write_RC_Section_Drawing(nullptr, s, 0, 0, 0, 0, "Schnitt:");
    // An empty section and a first group that is a point group.
    Set_Querschnitt_Nummerierung(1);
    EXPECT_EQ(drawn(s, 0, 0, 0, 0), CAPTION_ONLY);
    Spannungsdehnungslinie* steel = add_material(s, "BSt 500 S");
    add_bars(s, steel, {{0.0, 0.0}, {0.1, 0.1}}, 0.0002);
    EXPECT_EQ(drawn(s, 0, 1, 0, 0), CAPTION_ONLY);
}

TEST_F(DrawnSection, UnusableValuesLeaveOnlyTheCaption)
{
    build();
    Set_Querschnitt_Nummerierung(1);
    struct Case {
        const char* what;
        int group, item;  // node of a point group item, or the radius for item -1
        double value;
    };
    const double nan = std::nan("");
    const Case cases[] = {
        {"point recess at NaN", 6, 0, nan},
        {"bar at infinity", 3, 0, HUGE_VAL},
        {"bar beyond the double range when drawn", 4, 0, 1e307},
        {"hole radius NaN", 2, -1, nan},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Querschnittsgruppe* p = Get_Section_Part(s, c.group);
        ASSERT_NE(p, nullptr);
        double* slot = c.item < 0 ? &p->radius : &Get_Punktgruppe_Punkt(p, c.item)->node->y;
        const double keep = *slot;
        *slot = c.value;
        EXPECT_EQ(drawn(s, 2, 2, 1, 1), CAPTION_ONLY);
        *slot = keep;
    }
    // Back to usable values the section is drawn again.
    EXPECT_NE(drawn(s, 2, 2, 1, 1).find("-1\n"), std::string::npos);
}

TEST_F(DrawnSection, DegenerateExtentsAndCountsBeyondTheGroups)
{
    // A circle of radius 0 spans nothing: only the caption.
    Spannungsdehnungslinie* concrete = add_material(s, "C30/37");
    ASSERT_EQ(Add_Section_Part(s, New_Querschnittskreis(1, concrete, add_node(s, 0.1, 0.1), 0.0)), 1);
    EXPECT_EQ(drawn(s, 0, 0, 0, 0), CAPTION_ONLY);
    Free_Querschnitt(s);
    s = New_Querschnitt(1, 0);

    // More groups announced than the section has: what exists is drawn.
    build(false, false);
    Set_Querschnitt_Nummerierung(1);
    const std::string doc = drawn(s, 4, 7, 3, 1, nullptr);
    EXPECT_EQ(doc.rfind("#SHOWTABLE\n0 0 0\n0 0 -1 -1\n \n#END_OF_TEXT\n", 0), 0u);
    const Graphic g = parse_graphic(doc);
    EXPECT_TRUE(g.closed);
    EXPECT_EQ(g.polygons.size(), 1u);
    EXPECT_EQ(g.labels.size(), 4u);  // the line group sits where a recess is announced
    EXPECT_EQ(doc.find("nan"), std::string::npos);
    EXPECT_EQ(doc.find("inf"), std::string::npos);
}

TEST_F(DrawnSection, StreamThatCannotBeWrittenTakesNothing)
{
    build();
    char name[] = "/tmp/sectdrawroXXXXXX";
    const int fd = mkstemp(name);
    ASSERT_GE(fd, 0);
    close(fd);
    FILE* ro = fopen(name, "rb");
    ASSERT_NE(ro, nullptr);
    Set_Querschnitt_Nummerierung(1);
    Write_RC_Section_Drawing(ro, s, 2, 2, 1, 1, "Schnitt:");
    EXPECT_TRUE(ferror(ro));
    fclose(ro);
    EXPECT_EQ(read_file(name), "");
    std::remove(name);
}

TEST(SectionDrawingInstall, FillsTheBuilderTable)
{
    Set_Section_Drawing_Calls(nullptr);
    Install_Section_Drawing();
    EXPECT_EQ(Get_Section_Drawing_Calls().draw, &Write_RC_Section_Drawing);
    EXPECT_EQ(Get_Section_Drawing_Calls().clearNumbering, &Clear_Querschnitt_Nummerierung);
    Set_Querschnitt_Nummerierung(1);
    Get_Section_Drawing_Calls().clearNumbering();
    EXPECT_EQ(Querschnitt_Nummerierung, 0);
    Set_Section_Drawing_Calls(nullptr);
}

// ---- Picture -------------------------------------------------------------------

// Draws a parsed graphic into the raster frame: concrete grey, recesses
// white, bars as dots, line reinforcement and point recesses in red, numbers
// in blue. Scale and offset map the drawing's centimetres to pixels.
struct Picture {
    double scale = 10.0;
    int x0 = 40, y0 = 40;
    int px(double x) const { return x0 + (int)std::lround(x * scale); }
    int py(double v) const { return y0 + (int)std::lround(v * scale); }

    void draw(const Graphic& g) const
    {
        pxBgc(15);
        pxCls();
        for (size_t i = 0; i < g.polygons.size(); ++i) {
            const Polygon& p = g.polygons[i];
            std::vector<int> xs, ys;
            for (size_t k = 0; k < p.x.size(); ++k) {
                xs.push_back(px(p.x[k]));
                ys.push_back(py(p.v[k]));
            }
            pxFgc(i == 0 ? 7 : 15);
            pxFill((int)xs.size(), xs.data(), ys.data());
        }
        // A bar is two half circles over the chord of its command: a dot.
        pxFgc(0);
        for (const auto& a : g.arcs) {
            const double cx = (a[0] + a[2]) / 2.0, r = std::fabs(a[4]);
            std::vector<int> xs, ys;
            for (int k = 0; k < 16; ++k) {
                xs.push_back(px(cx + r * std::cos(k * PI / 8.0)));
                ys.push_back(py(a[1] + r * std::sin(k * PI / 8.0)));
            }
            pxFill((int)xs.size(), xs.data(), ys.data());
        }
        pxFgc(4);
        for (const auto& l : g.lines) pxTkLn(px(l[0]), py(l[1]), px(l[2]), py(l[3]), 2);
        for (const auto& b : g.boxes) {
            pxLine(px(b[0]), py(b[1]), px(b[2]), py(b[1]));
            pxLine(px(b[2]), py(b[1]), px(b[2]), py(b[3]));
            pxLine(px(b[2]), py(b[3]), px(b[0]), py(b[3]));
            pxLine(px(b[0]), py(b[3]), px(b[0]), py(b[1]));
        }
        pxFgc(1);
        for (const Label& l : g.labels) {
            const std::string text = std::to_string(l.number);
            pxText(px(l.x) + 3, py(l.v) - 3, text.c_str(), (int)text.size());
        }
    }
};

TEST_F(DrawnSection, PictureOfTheDrawnSection)
{
    build();
    Set_Querschnitt_Nummerierung(1);
    const Graphic g = parse_graphic(drawn(s, 2, 2, 1, 1));
    ASSERT_EQ(g.polygons.size(), 3u);
    const Picture pic;
    pic.draw(g);
    // Where the hand-placed parts of the section land (x = 26 - y, v = 36 - z
    // in cm): the middle (0, 0) is concrete, the middle of recess a
    // (7.5, -17.5) and of the hole (-10, 0) are cut out, the bar (0, -25) is
    // drawn, the line reinforcement runs through (7.5, 20).
    const uint32_t concrete = plat_palette(7), empty = plat_palette(15);
    EXPECT_EQ(plat_pixel(pic.px(26.0), pic.py(36.0) + 20), concrete);
    EXPECT_EQ(plat_pixel(pic.px(18.5), pic.py(53.5)), empty);
    EXPECT_EQ(plat_pixel(pic.px(36.0), pic.py(36.0)), empty);
    EXPECT_EQ(plat_pixel(pic.px(36.0) + 40, pic.py(36.0)), concrete);
    EXPECT_EQ(plat_pixel(pic.px(26.0), pic.py(61.0)), plat_palette(0));
    EXPECT_EQ(plat_pixel(pic.px(18.5), pic.py(16.0)), plat_palette(4));
    // Outside the outline (the grid margin) stays empty.
    EXPECT_EQ(plat_pixel(pic.px(3.0), pic.py(3.0)), empty);
    // The picture, for looking at by hand, goes beside the other pictures of the
    // build (the README names the folder).
    EXPECT_TRUE(plat_dump_png(NOXA_BINARY_DIR "/rcchecks/section_drawing.png"));
}

}  // namespace
