// Alternative strain-state searches: the compass search and the secant
// iterations against a hand-checked state of the default section, the
// dispatcher's order of searches, and the residual grid files.
#include "material/strainsearch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "material/strainstate.h"
#include "material/stripforce.h"
#include "platform/plat_test.h"

namespace {

// Default section (0.2 m deep, 17.5 MN/m² parabola-rectangle concrete, steel
// of Es = 210000 MN/m²) with one layer of 16.33 cm² at 0.16 m under M = 50
// kNm. Hand check of (top, bottom) = (-0.72632, 1.50617) per mille: neutral
// axis x = 0.2 x 0.72632 / 2.23249 = 0.065069 m; steel strain 1.05967 per
// mille, force 1.633333e-3 x 1.05967e-3 x 2.1e8 = 363.47 kN; concrete
// 0.065069 x 17500 x (0.36316 - 0.36316² / 3) = 363.5 kN: N = 0.
class StrainSearch : public ::testing::Test {
protected:
    SectionContext ctx{};
    const double area[1] = {1.633333e-3};
    const double depth[1] = {0.16};
    void SetUp() override
    {
        plat_test_reset();
        Init_Querschnitt_Context(&ctx);
        Reset_GetEps1A();
    }
    void TearDown() override { plat_test_reset(); }
    void expect_state(double top, double bottom)
    {
        double n = 0, m = 0;
        Calc_Schnittgroessen_Dehnung(&ctx, area, depth, 1, top, bottom, 0, &n, &m);
        EXPECT_NEAR(n, 0.0, 0.0025);
        EXPECT_NEAR(m, 50.0, 0.0025);
        EXPECT_NEAR(top * 1000.0, -0.72632, 2e-4);
        EXPECT_NEAR(bottom * 1000.0, 1.50617, 2e-4);
    }
};

}  // namespace

TEST_F(StrainSearch, CompassAndSecantFindTheState)
{
    double top = 1, bottom = 1;
    EXPECT_EQ(Calc_Dehnungszustand_Muster(&ctx, area, depth, 1, 0.0, 50.0, 0, &top, &bottom), 0);
    expect_state(top, bottom);
    top = bottom = 1;
    EXPECT_EQ(Calc_Dehnungszustand_Sekante(&ctx, area, depth, 1, 0.0, 50.0, 0, &top, &bottom), 0);
    expect_state(top, bottom);
}

// No forces: the start norm is 0, so the compass search stops after its
// first four trial moves with both strains 0.
TEST_F(StrainSearch, CompassWithoutForces)
{
    double top = 1, bottom = 1;
    EXPECT_EQ(Calc_Dehnungszustand_Muster(&ctx, area, depth, 1, 0.0, 0.0, 0, &top, &bottom), 0);
    EXPECT_EQ(top, 0.0);
    EXPECT_EQ(bottom, 0.0);
}

// Four calls: the bracketing search, the secant iterations, the compass
// search, the hybrid method; then the bracketing search again.
TEST_F(StrainSearch, DispatcherCyclesThroughTheSearches)
{
    using Search = int (*)(const SectionContext*, const double*, const double*, int, double, double, int, double*,
                           double*);
    const Search order[5] = {Search_Dehnungszustand, Calc_Dehnungszustand_Sekante, Calc_Dehnungszustand_Muster,
                             Calc_Dehnungszustand, Search_Dehnungszustand};
    for (int k = 0; k < 5; ++k) {
        const int v = GetEps1A_Variant();
        EXPECT_EQ(v, k == 4 ? 2 : k + 2);
        double top = 0, bottom = 0, top2 = 0, bottom2 = 0;
        testing::internal::CaptureStdout();
        const int status = GetEps1A(&ctx, area, depth, 1, 0.0, 50.0, 0, &top, &bottom);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "GetEps1A, v = " + std::to_string(v) + "\n");
        EXPECT_EQ(status, order[k](&ctx, area, depth, 1, 0.0, 50.0, 0, &top2, &bottom2)) << k;
        EXPECT_EQ(top, top2) << k;
        EXPECT_EQ(bottom, bottom2) << k;
    }
}

// The grid of the default section with the layer at 0.16 m: bottom strains
// from -3.5 to -3.5 + 8.5 x 0.2 / 0.16 = 7.125 per mille in steps of 0.10625,
// top strains from -3.5 to -3.5 + 8.5 x 0.2 / 0.04 = 39 per mille: 101 x 401
// lines in each file; without TEMP nothing is written.
TEST_F(StrainSearch, ResidualGridFiles)
{
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("f2grid" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    plat_setenv_kbz("TEMP", dir.c_str());
    testing::internal::CaptureStdout();
    Write_Dehnungsraster(&ctx, area, depth, 1, 0.0, 50.0, 0);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("epsm (min/max)    -3.500000   "), std::string::npos) << out;
    EXPECT_NE(out.find("kappa (min/max)   -42.500000   10.625000\n"), std::string::npos) << out;
    for (const char* name : {"f2.dat", "f2b.dat"}) {
        FILE* f = std::fopen((dir / name).c_str(), "r");
        ASSERT_NE(f, nullptr) << name;
        int lines = 0;
        double a = 0, b = 0, c = 0;
        ASSERT_EQ(std::fscanf(f, "%lf %lf %lf", &a, &b, &c), 3);
        ++lines;
        if (std::string(name) == "f2b.dat") {
            EXPECT_NEAR(a, -3.5, 1e-9);
            EXPECT_NEAR(b, -3.5, 1e-9);
        }
        while (std::fscanf(f, "%lf %lf %lf", &a, &b, &c) == 3) ++lines;
        std::fclose(f);
        EXPECT_EQ(lines, 101 * 401) << name;
    }
    std::filesystem::remove_all(dir);
    plat_unsetenv_kbz("TEMP");
    Write_Dehnungsraster(&ctx, area, depth, 1, 0.0, 50.0, 0);
    EXPECT_FALSE(std::filesystem::exists(dir / "f2.dat"));
}
