// Member solid model file: a square region and a square with a square hole
// swept along an axis with a turned section (faces, corners, flags, face and
// corner normals by hand), a section model written through the region list,
// the list emptied by every call, and refused files and numbers.
#include "steel/paramshape.h"
#include "steel/secmodel.h"
#include "steel/secregion.h"
#include "steel/solidmodel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Axis along global z from (1, 2, 3) to (1, 2, 7); the section's y along
// global x and its z along global -y, so a mix-up of the rows shows.
constexpr double kS[3] = {1, 2, 3};
constexpr double kE[3] = {1, 2, 7};
constexpr double kM[3][3] = {{0, 0, 1}, {1, 0, 0}, {0, -1, 0}};

class SolidModelFile : public testing::Test {
protected:
    fs::path dir, file;
    void SetUp() override
    {
        Region_Clear();
        dir = fs::temp_directory_path() / ("solidmodel_" + std::to_string(::getpid()) + "_" +
                                           testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "member.txt";
    }
    void TearDown() override
    {
        Region_Clear();
        fs::remove_all(dir);
    }
    std::vector<std::string> lines() const
    {
        std::ifstream in(file);
        std::vector<std::string> out;
        for (std::string s; std::getline(in, s);) out.push_back(s);
        return out;
    }
    int write(SecModel* model = nullptr, int face = 7)
    {
        return SecModel_WriteModelFile(model, file.c_str(), face, 2, kS, kE, kM);
    }
};

std::vector<double> numbers(const std::string& s)
{
    std::istringstream in(s);
    std::vector<double> v;
    for (double x; in >> x;) v.push_back(x);
    return v;
}

void expect_vec(const std::string& line, std::vector<double> want, const char* what)
{
    const std::vector<double> got = numbers(line);
    ASSERT_EQ(got.size(), want.size()) << what << ": " << line;
    for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 5e-6) << what << ": " << line;
}

void polygon(const std::vector<std::pair<double, double>>& pts, int orientation)
{
    PolyList_NextPolygon();
    for (const auto& p : pts) PolyList_AddPoint(p.first, p.second, 0.0);
    PolyList_ClosePolygon(orientation);
}

// Position of section point (y, z) at the start (x = 3) or end (x = 7).
std::vector<double> at(double y, double z, bool end) { return {1 + 0.01 * y, 2 - 0.01 * z, end ? 7.0 : 3.0}; }

TEST_F(SolidModelFile, SquareGivesFourSideFacesAndTwoEndFaces)
{
    const double a = 2.0;
    ASSERT_EQ(PolyList_New(1, 2), 1);
    polygon({{0, 0}, {a, 0}, {a, a}, {0, a}}, +1);
    ASSERT_EQ(PolyList_Finish(), 1);
    ASSERT_EQ(write(), 1);
    EXPECT_EQ(Region_GetCount(), 0);

    const std::vector<std::string> L = lines();
    ASSERT_EQ(L.size(), 4u * 6u + 2u * 6u);
    // Side face 0: segment (0,0) -> (a,0), outward normal -z of the section,
    // i.e. +y globally, scaled by 0.01.
    EXPECT_EQ(L[0], "4 7 1");
    EXPECT_EQ(L[1], "0.00000 0.01000 0.00000");
    EXPECT_EQ(L[2], " 0 1.00000 2.00000 3.00000 0.00000 0.00000 0.00000");
    expect_vec(L[3], {0, 1.02, 2, 3, 0, 0, 0}, "P(a,0)");
    expect_vec(L[4], {0, 1.02, 2, 7, 0, 0, 0}, "Q(a,0)");
    expect_vec(L[5], {0, 1, 2, 7, 0, 0, 0}, "Q(0,0)");
    // Side face 1: segment (a,0) -> (a,a), normal +y of the section = +x.
    expect_vec(L[7], {0.01, 0, 0}, "normal of side 1");
    for (int f = 0; f < 4; ++f) EXPECT_EQ(L[6 * f], "4 7 1");

    // End faces: 4 corners each, face normals -/+ 0.01 along the axis; the
    // corner normals lean 45 degrees outward from the face normal.
    for (int end = 0; end < 2; ++end) {
        const size_t h = 24 + 6 * (size_t)end;
        EXPECT_EQ(L[h], "4 7 0");
        const double s = end ? 1.0 : -1.0;
        expect_vec(L[h + 1], {0, 0, 0.01 * s}, "end face normal");
        const double corner[4][2] = {{0, 0}, {a, 0}, {a, a}, {0, a}};
        const double outward[4][3] = {{0, 1, 0}, {1, 0, 0}, {0, -1, 0}, {-1, 0, 0}};  // of segment k -> k + 1
        for (int k = 0; k < 4; ++k) {
            const std::vector<double> v = numbers(L[h + 2 + (size_t)k]);
            ASSERT_EQ(v.size(), 7u);
            EXPECT_EQ(v[0], 1);
            const std::vector<double> p = at(corner[k][0], corner[k][1], end);
            for (int i = 0; i < 3; ++i) EXPECT_NEAR(v[1 + (size_t)i], p[(size_t)i], 5e-6);
            const double n[3] = {v[4], v[5], v[6]};
            const double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
            EXPECT_NEAR(len, 0.01, 1e-5);
            EXPECT_NEAR(n[2] * s / len, std::sqrt(0.5), 1e-3);  // 45 degrees from the face normal
            const double side = (n[0] * outward[k][0] + n[1] * outward[k][1] + n[2] * outward[k][2]) / len;
            EXPECT_NEAR(side, std::sqrt(0.5), 1e-3) << "leans outward, corner " << k;
        }
    }

    // A second call without a model writes nothing: the list was emptied.
    const auto size = fs::file_size(file);
    EXPECT_EQ(write(), 1);
    EXPECT_EQ(fs::file_size(file), size);
}

TEST_F(SolidModelFile, HoleAddsThreeCornersToEachEndFace)
{
    ASSERT_EQ(PolyList_New(2, 2), 1);
    polygon({{0, 0}, {4, 0}, {4, 4}, {0, 4}}, +1);          // n = 4
    polygon({{1, 1}, {1, 3}, {2, 3.5}, {3, 3}, {3, 1}}, -1);  // m = 5, clockwise
    ASSERT_EQ(PolyList_Finish(), 1);
    ASSERT_EQ(Region_GetHoleCount(0), 1);
    ASSERT_EQ(write(nullptr, -3), 1);

    const std::vector<std::string> L = lines();
    const size_t side_lines = 9 * 6;
    ASSERT_EQ(L.size(), side_lines + 2 * (2 + 12));
    // The hole's side faces face into the hole: segment (3,1) -> (1,1) of the
    // clockwise hole has the right-hand normal +z of the section (-y global).
    bool found = false;
    for (size_t f = 4; f < 9; ++f) {
        const std::vector<double> c = numbers(L[6 * f + 2]);
        if (std::fabs(c[1] - 1.03) < 1e-9 && std::fabs(c[2] - 1.99) < 1e-9) {
            expect_vec(L[6 * f + 1], {0, -0.01, 0}, "hole side normal");
            found = true;
        }
    }
    EXPECT_TRUE(found);

    for (int end = 0; end < 2; ++end) {
        const size_t h = side_lines + 14 * (size_t)end;
        EXPECT_EQ(L[h], "12 -3 0");  // n + m + 3 = 4 + 5 + 3
        const int flags[12] = {1, 1, 1, 1, 0, 999, 1, 1, 1, 1, 0, 999};
        std::vector<std::vector<double>> c;
        for (int k = 0; k < 12; ++k) {
            c.push_back(numbers(L[h + 2 + (size_t)k]));
            ASSERT_EQ(c.back().size(), 7u);
            EXPECT_EQ(c.back()[0], flags[k]) << "corner " << k;
        }
        const auto same_place = [&](int i, int j) {
            for (int x = 1; x <= 3; ++x) EXPECT_NEAR(c[(size_t)i][(size_t)x], c[(size_t)j][(size_t)x], 1e-12);
        };
        same_place(4, 0);   // the outer polygon's first point again
        same_place(10, 5);  // the hole's first point again
        same_place(11, 0);  // back to the outer polygon
        for (int x = 1; x <= 3; ++x) EXPECT_NEAR(c[5][(size_t)x], at(1, 1, end)[(size_t)x - 1], 5e-6);
        for (int k : {4, 10})
            for (int x = 4; x <= 6; ++x) EXPECT_EQ(c[(size_t)k][(size_t)x], 0.0) << "repeated point " << k;
        for (int x = 4; x <= 6; ++x) EXPECT_EQ(c[11][(size_t)x], c[0][(size_t)x]) << "return carries point 0's normal";
    }
}

TEST_F(SolidModelFile, SectionModelAndRefusals)
{
    // A hollow section through its model: one region with one hole, the
    // list emptied afterwards.
    SecModel* rhs = ParamShape_RHS(10, 6, 1, 1);
    ASSERT_NE(rhs, nullptr);
    ASSERT_EQ(write(rhs), 1);
    EXPECT_EQ(Region_GetCount(), 0);
    const std::vector<std::string> L = lines();
    ASSERT_FALSE(L.empty());
    size_t side = 0;
    while (side < L.size() && L[side].rfind("4 7 1", 0) == 0) side += 6;
    ASSERT_GT(side, 0u);
    const size_t K = side / 6;
    // Two end faces of K + 3 corners after the side faces.
    ASSERT_EQ(L.size(), side + 2 * (2 + K + 3));
    EXPECT_EQ(L[side], std::to_string(K + 3) + " 7 0");

    // A file that cannot be opened: 0, the list still emptied.
    ASSERT_EQ(PolyList_New(1, 2), 1);
    polygon({{0, 0}, {1, 0}, {1, 1}}, +1);
    ASSERT_EQ(PolyList_Finish(), 1);
    const fs::path bad = dir / "missing" / "member.txt";
    EXPECT_EQ(SecModel_WriteModelFile(nullptr, bad.c_str(), 7, 2, kS, kE, kM), 0);
    EXPECT_EQ(Region_GetCount(), 0);
    EXPECT_FALSE(fs::exists(bad));

    // A number that is not finite: 0, nothing appended, list emptied.
    const auto size = fs::file_size(file);
    ASSERT_EQ(write(rhs), 1);
    const auto size2 = fs::file_size(file);
    EXPECT_EQ(size2, 2 * size);
    const double nan_start[3] = {NAN, 0, 0};
    EXPECT_EQ(SecModel_WriteModelFile(rhs, file.c_str(), 7, 2, nan_start, kE, kM), 0);
    EXPECT_EQ(fs::file_size(file), size2);
    EXPECT_EQ(Region_GetCount(), 0);
    SecModel_Free(rhs);
}

} // namespace
