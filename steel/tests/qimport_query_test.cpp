// Queries of an imported section: values and the line cursor, the section
// model (kind-1 records skipped, a node number given twice refused, radii
// reordered, an unknown node refused), plate line sides and corners, polygon
// arcs divided (half circle, tiny arc), corners and edge normals, and the
// member model file of thin-walled and polygon sections.
#include "steel/qimport.h"
#include "steel/qimport_query.h"
#include "steel/secmodel.h"
#include "steel/secregion.h"
#include "steel/solidmodel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
constexpr double kPi = 3.14159265358979323846;
constexpr double kRoot = 0.7071067811865475;

// A detached section record over a text (not in the import list).
struct Section {
    std::string text;
    ImportedSection rec{};
    Section(int kind, const std::string& blocks)
    {
        text = "\nOBJECT\n" + std::to_string(kind) + " 1000 1001\n\xAE" + std::string(24, 'X') + "\xAF\n" + blocks;
        rec.kind = kind;
        rec.text = text.data();
        rec.text_length = (int)text.size() + 1;
    }
    const ImportedSection* operator&() const { return &rec; }
};

class ImportedQueries : public testing::Test {
protected:
    void SetUp() override
    {
        Reset_Imported_Section_Queries();
        Region_Clear();
    }
    void TearDown() override
    {
        Reset_Imported_Section_Queries();
        Region_Clear();
    }
};

TEST_F(ImportedQueries, ValuesAndLineCursor)
{
    Section s(1, "VALUES\n.A__ 12.5\n\nNODES 2\n1 0 -10\n2 0 10\n.EY_ 3\n");
    double v = 0;
    EXPECT_EQ(Get_Imported_Section_Value(&s, ".A__", &v), 1);
    EXPECT_EQ(v, 12.5);
    EXPECT_EQ(Get_Imported_Section_Value(&s, ".EY_", &v), 1);  // on a later line
    EXPECT_EQ(v, 3.0);
    EXPECT_EQ(Get_Imported_Section_Value(&s, ".I11", &v), 0);
    EXPECT_EQ(Get_Imported_Section_Value(nullptr, ".A__", &v), 0);

    int n = 0;
    ASSERT_EQ(Find_Imported_Section_Block(&s, "NODES", &n), 1);
    EXPECT_EQ(n, 2);
    const char* a = Next_Imported_Section_Line();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(std::strncmp(a, "1 0 -10\n", 8), 0);
    EXPECT_EQ(std::strncmp(Next_Imported_Section_Line(), "2 0 10\n", 7), 0);
    EXPECT_EQ(std::strncmp(Next_Imported_Section_Line(), ".EY_ 3\n", 7), 0);
    EXPECT_EQ(Next_Imported_Section_Line(), nullptr);  // the text ends
    EXPECT_EQ(Find_Imported_Section_Block(&s, "LINES", &n), 0);
    // The keyword on the last line: no cursor.
    Section last(1, "NODES 0");
    ASSERT_EQ(Find_Imported_Section_Block(&last, "NODES", nullptr), 1);
    EXPECT_EQ(Next_Imported_Section_Line(), nullptr);
}

TEST_F(ImportedQueries, SectionModelFromNewlines)
{
    // Line 7 from node 1 to node 3 (10, 5). The second record is of kind 1
    // and skipped. Radii SL 1, SR 2, EL 3, ER 4.
    const std::string nodes = "NODES 3\n1 0 0\n2 10 0\n3 10 5\n.EY_ 1\n.EZ_ 2\n";
    Section s(1, "VALUES\n.EY_ 1\n.EZ_ 2\n\n" + nodes +
                     "NEWLINES\n7 1 3 0 0 1.5 1.7 0.25 0 1 2 3 4 1 10 20 0\n"
                     "8 1 2 0 0 1 1 0 1 0 0 0 0 1 0 0 0\n -1\n");
    SecModel* m = Build_Imported_Section_Model(&s);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->n_nodes, 3);
    ASSERT_EQ(m->n_elements, 1);
    const SecModelElement& e = *m->elements[0];
    EXPECT_EQ(e.start, 0);
    EXPECT_EQ(e.end, 2);
    EXPECT_EQ(m->nodes[2]->y, 9.0);
    EXPECT_EQ(m->nodes[2]->z, 3.0);
    EXPECT_EQ(m->nodes[0]->z, -2.0);
    EXPECT_EQ(e.t_start, 1.5);
    EXPECT_EQ(e.t_end, 1.7);
    EXPECT_EQ(e.rise, 0.25);
    EXPECT_EQ(e.angle_start, 10.0);
    EXPECT_EQ(e.angle_end, 20.0);
    EXPECT_EQ(e.r_start_left, 1.0);
    EXPECT_EQ(e.r_start_right, 2.0);
    EXPECT_EQ(e.r_end_left, 3.0);
    EXPECT_EQ(e.r_end_right, 4.0);
    SecModel_Free(m);

    // Node 3 given twice (the line could mean either): no model.
    Section twice(1, "NODES 3\n1 0 0\n3 10 0\n3 10 5\n" + std::string("NEWLINES\n7 1 3 0 0 1 1 0 0 0 0 0 0 1 0 0 0\n -1\n"));
    EXPECT_EQ(Build_Imported_Section_Model(&twice), nullptr);
    // A record naming node 9, which is not there: no model.
    Section bad(1, nodes + "NEWLINES\n7 1 9 0 0 1 1 0 0 0 0 0 0 1 0 0 0\n -1\n");
    EXPECT_EQ(Build_Imported_Section_Model(&bad), nullptr);
    Section none(1, nodes);
    EXPECT_EQ(Build_Imported_Section_Model(&none), nullptr);
}

TEST_F(ImportedQueries, PlateLineSidesAndCorners)
{
    Section s(1, "NODES 3\n1 0 0\n2 10 0\n3 10 0\n\nLINES 2\n5 1 2 2\n6 2 3 1\n");
    ASSERT_EQ(Load_Imported_Section_Lines(&s), 2);
    EXPECT_EQ(Get_Imported_Line_Side_Count(&s, 1), 4);
    EXPECT_EQ(Get_Imported_Line_Side_Count(&s, 2), 0);
    ImportedSectionPoint r{};
    const double sides[5][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    for (int k = 0; k < 5; ++k) {
        ASSERT_EQ(Get_Imported_Line_Side_Normal(&s, 0, k, 0, &r), 1);
        EXPECT_EQ(r.kind, 0);
        EXPECT_DOUBLE_EQ(r.y, sides[k][0]) << "side " << k;
        EXPECT_DOUBLE_EQ(r.z, sides[k][1]) << "side " << k;
    }
    EXPECT_EQ(Get_Imported_Line_Side_Normal(&s, 0, 5, 0, &r), 0);
    EXPECT_EQ(Get_Imported_Line_Side_Normal(&s, 1, 0, 0, &r), 0);  // zero length

    const double corners[5][4] = {{0, -1, -kRoot, -kRoot}, {10, -1, kRoot, -kRoot}, {10, 1, kRoot, kRoot},
                                  {0, 1, -kRoot, kRoot},   {0, -1, -kRoot, -kRoot}};
    for (int k = 0; k < 5; ++k) {
        int flag = 0;
        ImportedSectionPoint p{}, b{};
        ASSERT_EQ(Get_Imported_Line_Corner(&s, 0, k, 0, &flag, &p, &b), 1);
        EXPECT_EQ(flag, 1);
        EXPECT_DOUBLE_EQ(p.y, corners[k][0]) << "corner " << k;
        EXPECT_DOUBLE_EQ(p.z, corners[k][1]) << "corner " << k;
        EXPECT_DOUBLE_EQ(b.y, corners[k][2]) << "corner " << k;
        EXPECT_DOUBLE_EQ(b.z, corners[k][3]) << "corner " << k;
    }

    // Another section is not answered; one with an unknown node loads nothing.
    Section other(1, "NODES 1\n1 0 0\nLINES 1\n5 1 4 2\n");
    EXPECT_EQ(Get_Imported_Line_Side_Count(&other, 0), 0);
    EXPECT_EQ(Load_Imported_Section_Lines(&other), 0);
    EXPECT_EQ(Get_Imported_Line_Side_Count(&s, 0), 0);  // the cache was dropped
}

TEST_F(ImportedQueries, PolygonArcsCornersAndNormals)
{
    // 0: half circle over (0,0)-(2,0); 1: a tiny arc value; 2: CCW unit
    // square with a straight corner.
    Section s(2, "POLYS 2\n2\n1 0 0 0.5\n2 2 0 0\n3\n1 0 0 1e-9\n2 4 0 0\n3 4 3 0\n"
                 "5\n1 0 0 0\n2 1 0 0\n3 2 0 0\n4 2 2 0\n5 0 2 0\n");
    ASSERT_EQ(Load_Imported_Section_Polygons(&s), 3);
    ASSERT_EQ(Get_Imported_Polygon_Point_Count(&s, 0), 2 + 16);  // round(5 pi) = 16
    // Points 1..16: the circle about (1, 0) of radius 1, left of the chord
    // (z > 0), walked from (0, 0) in steps of pi/17.
    int turn = 0;
    ImportedSectionPoint p{}, b{};
    for (int i = 1; i <= 16; ++i) {
        ASSERT_EQ(Get_Imported_Polygon_Corner(&s, 0, i, 0, &turn, &p, &b), 1);
        EXPECT_NEAR(p.y, 1 + std::cos(kPi - i * kPi / 17), 1e-12) << i;
        EXPECT_NEAR(p.z, std::sin(kPi - i * kPi / 17), 1e-12) << i;
    }
    // Tiny arc: rise 1e-5 L to the left, the minimum of 3 points.
    ASSERT_EQ(Get_Imported_Polygon_Point_Count(&s, 1), 6);
    for (int i = 1; i <= 3; ++i) {
        ASSERT_EQ(Get_Imported_Polygon_Corner(&s, 1, i, 0, &turn, &p, &b), 1);
        EXPECT_GT(p.z, 0.0);
        EXPECT_LE(p.z, 4e-5 + 1e-10);
    }
    ASSERT_EQ(Get_Imported_Polygon_Corner(&s, 1, 2, 0, &turn, &p, &b), 1);
    EXPECT_NEAR(p.y, 2.0, 1e-9);
    EXPECT_NEAR(p.z, 4e-5, 1e-10);  // the middle point at the full rise (R = 5e4: digits lost)

    // Square: corner (2, 0) turns +1 with the outward bisector; the
    // straight corner (1, 0) has turn 0; point c is point 0.
    ASSERT_EQ(Get_Imported_Polygon_Point_Count(&s, 2), 5);
    ASSERT_EQ(Get_Imported_Polygon_Corner(&s, 2, 2, 0, &turn, &p, &b), 1);
    EXPECT_EQ(turn, 1);
    EXPECT_NEAR(b.y, kRoot, 1e-12);
    EXPECT_NEAR(b.z, -kRoot, 1e-12);
    ASSERT_EQ(Get_Imported_Polygon_Corner(&s, 2, 1, 0, &turn, &p, &b), 1);
    EXPECT_EQ(turn, 0);
    ImportedSectionPoint p0{}, b0{};
    int turn0 = 0;
    ASSERT_EQ(Get_Imported_Polygon_Corner(&s, 2, 0, 0, &turn0, &p0, &b0), 1);
    ASSERT_EQ(Get_Imported_Polygon_Corner(&s, 2, 5, 0, &turn, &p, &b), 1);
    EXPECT_EQ(turn, turn0);
    EXPECT_EQ(p.y, p0.y);
    EXPECT_EQ(b.y, b0.y);
    EXPECT_EQ(b.z, b0.z);
    EXPECT_EQ(Get_Imported_Polygon_Corner(&s, 2, 6, 0, &turn, &p, &b), 0);
    ImportedSectionPoint n{};
    ASSERT_EQ(Get_Imported_Polygon_Edge_Normal(&s, 2, 0, 0, &n), 1);
    EXPECT_EQ(n.y, 0.0);
    EXPECT_EQ(n.z, -1.0);
    EXPECT_EQ(Get_Imported_Polygon_Edge_Normal(&s, 2, 5, 0, &n), 0);

    // An unreadable point line drops the cache.
    Section bad(2, "POLYS 0\n2\n1 0 0 0\n2 x 0 0\n");
    EXPECT_EQ(Load_Imported_Section_Polygons(&bad), 0);
    EXPECT_EQ(Get_Imported_Polygon_Point_Count(&s, 0), 0);
}

TEST_F(ImportedQueries, ModelFileOfThinWalledAndPolygonSections)
{
    const fs::path dir = fs::temp_directory_path() / ("qimport_query_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string a = (dir / "a.txt").string(), b = (dir / "b.txt").string();
    const double S[3] = {0, 0, 0}, E[3] = {3, 0, 0};
    const double M[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    auto slurp = [](const std::string& f) {
        std::ifstream in(f);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    };

    // Thin-walled: the same file as the model built and written directly.
    Section plate(1, "NODES 2\n1 0 0\n2 10 0\nNEWLINES\n1 1 2 0 0 1 1 0 0 0 0 0 0 1 0 0 0\n -1\n");
    ASSERT_EQ(Write_Imported_Section_Model_File(a.c_str(), &plate, 5, 2, S, E, M), 1);
    SecModel* m = Build_Imported_Section_Model(&plate);
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(SecModel_WriteModelFile(m, b.c_str(), 5, 2, S, E, M), 1);
    SecModel_Free(m);
    EXPECT_FALSE(slurp(a).empty());
    EXPECT_EQ(slurp(a), slurp(b));
    EXPECT_EQ(slurp(a).rfind("4 5 1\n", 0), 0u);

    // Polygons: a square with a square hole -> end faces of 4 + 4 + 3 corners.
    Section poly(2, "NEWPOLYS\n1 4\n1 0 0 0\n2 4 0 0\n3 4 4 0\n4 0 4 0\n0 4\n1 1 1 0\n2 1 3 0\n3 3 3 0\n4 3 1 0\n-1\n");
    fs::remove(a);
    ASSERT_EQ(Write_Imported_Section_Model_File(a.c_str(), &poly, 5, 2, S, E, M), 1);
    EXPECT_NE(slurp(a).find("\n11 5 0\n"), std::string::npos);
    EXPECT_EQ(Region_GetCount(), 0);

    // No polygons: nothing written; no section: 0.
    Section empty(2, "VALUES\n.A__ 1\n");
    fs::remove(a);
    EXPECT_EQ(Write_Imported_Section_Model_File(a.c_str(), &empty, 5, 2, S, E, M), 1);
    EXPECT_TRUE(!fs::exists(a) || fs::file_size(a) == 0);
    EXPECT_EQ(Write_Imported_Section_Model_File(a.c_str(), nullptr, 5, 2, S, E, M), 0);
    fs::remove_all(dir);
}

} // namespace
