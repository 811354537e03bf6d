// End to end: the sample jobs of examples/ run by the built program, their
// key results compared with closed-form solutions, and the example reader of
// docs/ run on the sample tank, so that the user documentation stays true.
//
// Cylinder with free ends under internal gas pressure p (membrane state):
//   N_theta = p R,  N_s = 0,  no moments,  radial displacement p R^2 / (E t),
//   axial displacement at the top -nu p R h / (E t).
// Annular plate, outer edge (radius a) simply supported, inner edge (hole,
// radius b) free, uniform pressure q: Kirchhoff plate D lap lap w = q with
//   w = q r^4 / (64 D) + A r^2 ln r + B r^2 + C ln r + K,
// A from Q(b) = 0, B and C from m_r(a) = m_r(b) = 0, K from w(a) = 0.
#include "analysis/extract.h"
#include "frame_testutil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#ifndef NOXA_EXE
#error "NOXA_EXE must name the built program"
#endif

namespace fs = std::filesystem;

namespace {

// The results of one run: system extract and the block of load case 1.
struct ExampleRun {
    int exit_code = -1;
    std::string status;
    SystemExtractData sys;
    std::vector<double> stations, nodes;
    double station(int32_t k, int value) const { return stations[size_t(10 * k + value - 1)]; }
    double node(int32_t k, int value) const { return nodes[size_t(6 * k + value - 1)]; }
};

// Copies examples/<name> into dir and runs the job named by its PREFIX file.
void run_example(const fs::path &dir, const std::string &name, ExampleRun &out)
{
    const fs::path src = fs::path(NOXA_SOURCE_DIR) / "examples" / name;
    fs::copy(src, dir, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    std::string prefix = frametest::read_file(dir / "PREFIX");
    while (!prefix.empty() && (prefix.back() == '\n' || prefix.back() == ' '))
        prefix.pop_back();
    ASSERT_EQ(prefix.size(), 4u);
    out.exit_code = frametest::run_in(dir, NOXA_EXE, {prefix});
    out.status = frametest::read_file(dir / (prefix + ".RTI"));
    ASSERT_EQ(Read_System_Extract((dir / (prefix + "syst.xtr")).string(), out.sys), XTR_OK);
    ExtractReader last, klst;
    ASSERT_EQ(last.open((dir / (prefix + "last.xtr")).string()), XTR_OK);
    ASSERT_EQ(klst.open((dir / (prefix + "klst.xtr")).string()), XTR_OK);
    ASSERT_EQ(last.find(1), 0);
    ASSERT_EQ(klst.find(1), 0);
    ASSERT_EQ(last.read_block(0, out.stations), XTR_OK);
    ASSERT_EQ(klst.read_block(0, out.nodes), XTR_OK);
}

class Examples : public frametest::ScratchDir {};

TEST_F(Examples, CylinderWithFreeEndsCarriesGasPressureInTheMembraneState)
{
    const double R = 2.0, t = 0.01, h = 4.0, E = 2.1e8, nu = 0.3, p = 200.0;
    ExampleRun run;
    run_example(dir, "cylinder", run);
    ASSERT_EQ(run.exit_code, 0) << frametest::read_file(dir / "out.txt");
    EXPECT_EQ(run.status.substr(0, 7), "STAT 1\n");
    ASSERT_EQ(run.sys.stations, 9);
    const double hoop = p * R;                    // 400 kN/m
    const double radial = p * R * R / (E * t);    // 0.381 mm
    for (int32_t k = 0; k < run.sys.stations; ++k) {
        EXPECT_NEAR(run.station(k, 5), hoop, 1e-6 * hoop) << k;
        EXPECT_NEAR(run.station(k, 4), 0.0, 1e-6 * hoop) << k;
        EXPECT_NEAR(run.station(k, 6), 0.0, 1e-6) << k;
        EXPECT_NEAR(run.station(k, 7), 0.0, 1e-6) << k;
        EXPECT_NEAR(run.station(k, 8), 0.0, 1e-6) << k;
        // Value 2 is the displacement normal to the wall, positive to the
        // left of the direction of drawing: inward for a wall drawn upward.
        EXPECT_NEAR(run.station(k, 2), -1000.0 * radial, 1e-6) << k;
    }
    for (int32_t k = 0; k < run.sys.nodes; ++k) {
        const double z = run.sys.node_z[size_t(k)];
        EXPECT_NEAR(run.node(k, 1), 1000.0 * radial, 1e-6) << k;
        EXPECT_NEAR(run.node(k, 2), -1000.0 * nu * p * R * z / (E * t), 1e-6) << k;
        // The support against the axial rigid-body motion carries nothing.
        EXPECT_NEAR(run.node(k, 5), 0.0, 1e-6) << k;
    }
    EXPECT_NEAR(run.node(1, 2), -1000.0 * nu * p * R * h / (E * t), 1e-6);
}

// Closed-form annular plate (see the file head); w positive downward.
struct AnnularPlate {
    double a = 1.0, b = 0.25, t = 0.02, E = 2.1e8, nu = 0.3, q = 10.0;
    double D = 0, A = 0, B = 0, C = 0, K = 0;
    AnnularPlate()
    {
        D = E * t * t * t / (12.0 * (1.0 - nu * nu));
        A = -q * b * b / (8.0 * D);
        // m_r = -D (w'' + nu w'/r) = 0 at a and b: linear in B and C.
        auto rest = [&](double r) {
            return q * r * r * (3.0 + nu) / (16.0 * D) + A * (2.0 * (1.0 + nu) * std::log(r) + 3.0 + nu);
        };
        const double ca = -(1.0 - nu) / (a * a), cb = -(1.0 - nu) / (b * b), bb = 2.0 * (1.0 + nu);
        C = (rest(b) - rest(a)) / (ca - cb);
        B = (-rest(a) - ca * C) / bb;
        K = -(q * std::pow(a, 4) / (64.0 * D) + A * a * a * std::log(a) + B * a * a + C * std::log(a));
    }
    double w(double r) const
    {
        return q * std::pow(r, 4) / (64.0 * D) + A * r * r * std::log(r) + B * r * r + C * std::log(r) + K;
    }
    double slope(double r) const
    {
        return q * r * r * r / (16.0 * D) + A * (2.0 * r * std::log(r) + r) + 2.0 * B * r + C / r;
    }
    double curvature(double r) const
    {
        return 3.0 * q * r * r / (16.0 * D) + A * (2.0 * std::log(r) + 3.0) + 2.0 * B - C / (r * r);
    }
    double m_r(double r) const { return -D * (curvature(r) + nu * slope(r) / r); }
    double m_t(double r) const { return -D * (slope(r) / r + nu * curvature(r)); }
};

TEST(AnnularPlateClosedForm, FiguresOfTheExampleReadme)
{
    const AnnularPlate c;
    EXPECT_NEAR(c.D, 153.85, 0.01);
    EXPECT_NEAR(c.w(c.b) * 1000.0, 4.938, 0.0005);
    EXPECT_NEAR(c.w(c.a), 0.0, 1e-15);
    EXPECT_NEAR(c.m_r(c.a), 0.0, 1e-12);
    EXPECT_NEAR(c.m_r(c.b), 0.0, 1e-12);
    EXPECT_NEAR(c.m_r(0.5), 1.076, 0.0005);
    EXPECT_NEAR(c.m_t(c.b), 3.470, 0.0005);
    EXPECT_NEAR(c.m_t(c.a), 0.986, 0.0005);
    EXPECT_NEAR(c.slope(c.a) * 1000.0, -7.042, 0.0005);
    // Equilibrium: the outer edge carries q pi (a^2 - b^2) / (2 pi a).
    EXPECT_NEAR(c.q * (c.a * c.a - c.b * c.b) / (2.0 * c.a), 4.6875, 1e-12);
}

TEST_F(Examples, AnnularPlateAgreesWithTheClassicalSolution)
{
    const AnnularPlate c;
    ExampleRun run;
    run_example(dir, "annular-plate", run);
    ASSERT_EQ(run.exit_code, 0) << frametest::read_file(dir / "out.txt");
    EXPECT_EQ(run.status.substr(0, 7), "STAT 1\n");
    ASSERT_EQ(run.sys.stations, 31);
    // The plate is drawn from the hole outward: stations 0..30 from r = b to
    // r = a; the normal direction of the extract (left of the drawing
    // direction) is +z, so sagging moments and downward deflections are
    // negative there.
    const double mmax = c.m_r(0.5);
    for (int32_t k = 0; k < run.sys.stations; ++k) {
        const double r = c.b + 0.025 * k;
        EXPECT_NEAR(run.station(k, 2), -1000.0 * c.w(r), 0.002 * 1000.0 * c.w(c.b)) << k;
        EXPECT_NEAR(run.station(k, 6), -c.m_r(r), 0.01 * mmax) << k;
        EXPECT_NEAR(run.station(k, 7), -c.m_t(r), 0.01 * c.m_t(c.b)) << k;
        EXPECT_NEAR(run.station(k, 8), c.q * (r * r - c.b * c.b) / (2.0 * r), 0.01 * 4.6875) << k;
    }
    // Node 1 (the hole edge) and node 2 (the supported edge).
    EXPECT_NEAR(run.node(0, 2), -1000.0 * c.w(c.b), 0.002 * 1000.0 * c.w(c.b));
    EXPECT_NEAR(run.node(0, 3), 1000.0 * c.slope(c.b), 0.005 * 1000.0 * std::fabs(c.slope(c.b)));
    EXPECT_NEAR(run.node(1, 2), 0.0, 1e-9);
    EXPECT_NEAR(run.node(1, 3), 1000.0 * c.slope(c.a), 0.005 * 1000.0 * std::fabs(c.slope(c.a)));
    // The support pushes the plate up: a reaction on the structure along +z.
    EXPECT_NEAR(run.node(1, 5), 4.6875, 0.002 * 4.6875);
}

TEST_F(Examples, ReaderOfTheDocumentationPrintsTheTankBaseMoment)
{
    ExampleRun run;
    run_example(dir, "tank", run);
    ASSERT_EQ(run.exit_code, 0) << frametest::read_file(dir / "out.txt");
    const std::string script = (fs::path(NOXA_SOURCE_DIR) / "docs" / "read_base_moment.py").string();
    ASSERT_EQ(frametest::run_in(dir, "/usr/bin/env", {"python3", script, "TANK", "1"}), 0)
        << frametest::read_file(dir / "out.txt");
    const std::string out = frametest::read_file(dir / "out.txt");
    const std::string head = "base moment of load case 1: ";
    ASSERT_EQ(out.substr(0, head.size()), head) << out;
    const double m = std::strtod(out.c_str() + head.size(), nullptr);
    EXPECT_NEAR(m, 22.36, 0.005 * 22.36) << out;
    EXPECT_NE(out.find(" kNm/m"), std::string::npos) << out;
}

} // namespace
