// End-to-end run of an extremization over a load case whose force is a
// round-off zero: the sample tank wall (r = 5 m, h = 6 m, t = 0.30 m, fixed
// at its base, alpha_T 1e-5) with a conical roof ring (to r = 2 m at 0.5 m
// above the wall, t = 0.20 m, free at its top) under the wall's self-weight
// G and a uniform temperature T of +20 K on both.  Nothing holds T's
// expansion along the axis, so the wall's n_s under T is 0 by equilibrium;
// the wall's top node is drawn 1e-9 m outside its base (as coordinates
// typed with a stray digit), and the solution leaves T's n_s as a tiny
// value (1e-10 to 3e-8 kN/m) of either sign from station to station,
// beside hoop forces up to 1448 kN/m and moments up to 33 kNm/m near the
// fixed base.
// The extremization `1 1.0 1.0 1.35 1.0` (G) and `2 1.0 0.6 1.5 0.0` (T)
// takes T's n_s as 0 at every station, so the largest n_s comes with
// 1.0 G + 1.5 T everywhere and the least with 1.35 G alone; the design
// forces of both, in the detail text of each detail point, are checked
// against these sums of the single load cases of the same run (their
// station values in last.xtr).  Stations with a negative round-off would
// otherwise leave T out of the largest n_s.
#include "analysis/extract.h"
#include "analysis/tests/frame_testutil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#ifndef NOXA_EXE
#error "NOXA_EXE must name the built program"
#endif

using frametest::read_file;
using frametest::run_in;
using frametest::write_file;
namespace fs = std::filesystem;

namespace {

// Values of a station in last.xtr: n_s 3, n_theta 4, m_s 5, m_theta 6.
constexpr size_t kNs = 3, kNt = 4, kMs = 5, kMt = 6;

void replace(std::string &text, const std::string &from, const std::string &to)
{
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
}

// The stations of the wall (member 1, first in the extract): 20 of 0.05 m, 10 of 0.10 m, 10 of 0.20 m and 8
// of 0.25 m from the base; the index of the station at s.
int station_at(double s)
{
    if (s <= 1.0)
        return int(std::lround(s / 0.05));
    if (s <= 2.0)
        return 20 + int(std::lround((s - 1.0) / 0.10));
    if (s <= 4.0)
        return 30 + int(std::lround((s - 2.0) / 0.20));
    return 40 + int(std::lround((s - 4.0) / 0.25));
}

// The four design forces n_s, n_theta, m_s, m_theta that the detail text
// of the point-th detail point (from 0) gives for the extremized value
// `what` ("max n" or "min n" followed by the index mark of s).
std::vector<double> design_forces(const std::string &doc, int point, const std::string &what)
{
    size_t at = 0;
    for (int k = 0; k <= point; ++k) {
        at = doc.find("Detailnachweispunkt ", at);
        if (at == std::string::npos)
            return {};
        ++at;
    }
    const size_t next = doc.find("Detailnachweispunkt ", at);
    const size_t head = doc.find("Extremierung 1:\xCEr " + what + "\xCE\\l\xCE", at);
    if (head == std::string::npos || (next != std::string::npos && head > next))
        return {};
    const size_t line = doc.find("Bemessungsschnittgr", head);
    const size_t end = doc.find('\n', line);
    std::vector<double> v;
    for (size_t p = doc.find("= ", line); p < end; p = doc.find("= ", p))
        v.push_back(std::strtod(doc.c_str() + (p += 2), nullptr));
    return v;
}

class RoundOffRun : public frametest::ScratchDir {};

TEST_F(RoundOffRun, ARoundOffZeroIsCombinedAlikeAtEveryStation)
{
    const double points[] = {0.5, 1.0, 1.5, 2.0, 3.0, 4.0, 5.0, 5.5};
    std::string job = read_file(fs::path(NOXA_SOURCE_DIR) / "examples/tankcheck/TANKXXNX.EIN");
    replace(job, " 1 2  0.30 0.30  0.0  0.0", " 1 2  0.30 0.30  1.0E-5  0.0");
    replace(job, "ALLG\n 0 1 2\n", "ALLG\n 0 2 3\n");
    replace(job, " 2  6.0  5.0  0.0  0.0\n", " 2  6.0  5.000000001  0.0  0.0\n 3  6.5  2.0  0.0  0.0\n");
    replace(job, " 0  8 0.25 0.0 0.0\n -1\n",
            " 0  8 0.25 0.0 0.0\n -1\n 2 'Dach'\n 2 3  0.20 0.20  1.0E-5  0.0 0.0  0.0 0.0\n 0.2  3.0E7\n"
            " 0 10 0.30413813 0.0 0.0\n -1\n");
    replace(job, " 1 1 4  0.0 10.0 6.0 0.0 L\n 1 2 4  0.0 10.0 3.0 0.0 L\n",
            " 1 1 5  -25.0 0.0 0.0 0.0 L\n 1 2 2  20.0 20.0 0.0 0.0 L\n 2 2 2  20.0 20.0 0.0 0.0 L\n");
    std::string kind2 = " 8\n", detail = " 8\n";
    for (double s : points) {
        char l[96];
        std::snprintf(l, sizeof l, " 1 %.2f\n", s);
        kind2 += l;
        std::snprintf(l, sizeof l, " 1 %.2f 18 1 1 1 1 1 1 1 1 0 1 1 1 1 2 1 1 1 0\n", s);
        detail += l;
    }
    replace(job, "NACHWEISPUNKTE\n 0\n 1\n 1 0.0\n", "NACHWEISPUNKTE\n 0\n" + kind2);
    {
        // The roof as a second member, with the wall's design data.
        const size_t props = job.find("BEAMBEM_PROPS\n 1\n");
        const size_t groups = job.find("GROUPS\n");
        ASSERT_NE(props, std::string::npos);
        ASSERT_NE(groups, std::string::npos);
        std::string roof = job.substr(props + 17, groups - props - 17);
        replace(roof, " 1 0 0 2  6.0 0.30 0.30 ", " 2 0 0 2  3.0413813 0.20 0.20 ");
        job.insert(groups, roof);
        replace(job, "BEAMBEM_PROPS\n 1\n", "BEAMBEM_PROPS\n 2\n");
    }
    const size_t actions = job.find("EINWIRK\n");
    ASSERT_NE(actions, std::string::npos);
    job = job.substr(0, actions) +
          "EINWIRK\n 2\n 1 0 0 0 'Eigengewicht'\n 2 1 0 0 'Temperatur'\n"
          "LOADCASES\n 2\n 1 0 1 0 'G'\n 2 0 2 0 'T'\n"
          "#NACHWEISE\n 1\n 41 1 0 1 'Biegung mit L\x84ngskraft' 0\n 1.5 1.15\n 0\n"
          " 1 0 2 'G und T' 0\n 1 1.0 1.0 1.35 1.0\n 2 1.0 0.6 1.5 0.0\n 1 -1\n 0\n"
          "2DETAILPOINTS\n 0\n" +
          detail;
    write_file("TANKXXNX.EIN", job);
    const fs::path data = fs::path(NOXA_SOURCE_DIR) / "data";
    ASSERT_EQ(run_in(dir, NOXA_EXE, {"TANK"}, {{"KBZ_CUROB_PRIVPATH", data.string()}, {"DATA", data.string()}}), 0)
        << read_file("out.txt");
    ASSERT_EQ(read_file("TANK.RTI").substr(0, 7), "STAT 1\n") << read_file("out.txt");

    ExtractReader r;
    ASSERT_EQ(r.open("TANKlast.xtr"), XTR_OK);
    std::vector<double> g, t;
    ASSERT_EQ(r.read_block(r.find(1), g), XTR_OK);
    ASSERT_EQ(r.read_block(r.find(2), t), XTR_OK);
    // 49 stations of the wall, then the 11 of the roof.
    ASSERT_EQ(g.size(), 60u * 10u);
    ASSERT_EQ(t.size(), g.size());

    const std::string doc = read_file("TANKNWLB.DAD");
    int positive = 0, negative = 0;
    for (int p = 0; p < 8; ++p) {
        const size_t k = size_t(station_at(points[p])) * 10;
        SCOPED_TRACE("s = " + std::to_string(points[p]));
        // G: n_s = -25 kN/m3 * 0.30 m * (6 m - s) of the wall above.
        EXPECT_NEAR(g[k + kNs], -7.5 * (6.0 - points[p]), 1e-6);
        // T: n_s a round-off zero beside a hoop force of its own.
        EXPECT_LT(std::fabs(t[k + kNs]), 1e-9 * std::fabs(t[k + kNt]));
        EXPECT_GT(std::fabs(t[k + kMs]), 1e-3);
        (t[k + kNs] > 0.0 ? positive : negative) += 1;
        const std::vector<double> mx = design_forces(doc, p, "max n");
        const std::vector<double> mn = design_forces(doc, p, "min n");
        ASSERT_EQ(mx.size(), 4u);
        ASSERT_EQ(mn.size(), 4u);
        const size_t force[] = {kNs, kNt, kMs, kMt};
        for (size_t i = 0; i < 4; ++i) {
            // Largest n_s: G at its favourable 1.0, T at 1.5; least: 1.35 G.
            EXPECT_NEAR(mx[i], g[k + force[i]] + 1.5 * t[k + force[i]], 0.0051) << "max n_s, force " << i;
            EXPECT_NEAR(mn[i], 1.35 * g[k + force[i]], 0.0051) << "min n_s, force " << i;
        }
    }
    // The stations show both signs of T's round-off.
    EXPECT_GT(positive, 0);
    EXPECT_GT(negative, 0);
}

}  // namespace
