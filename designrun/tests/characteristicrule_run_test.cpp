// End-to-end run of the rule of characteristic values (s1 = 3) with own
// factor rows: the rule takes every load case at 1.0 where it acts
// unfavourably, whatever combination factor its row holds, so a load case
// whose own row carries psi 0 still acts in the collectives.
#include "analysis/tests/frame_testutil.h"
#include "designrun/tests/viewerrows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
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

// The sample job of examples/tankrules (self-weight G, water W, wind S as
// load cases 1 to 3) with its check section replaced by the given one.
std::string tankrules_with(const std::string &checks)
{
    const std::string job = read_file(fs::path(NOXA_SOURCE_DIR) / "examples/tankrules/TANKXXNX.EIN");
    const size_t at = job.find("#NACHWEISE\n");
    return at == std::string::npos ? std::string() : job.substr(0, at) + checks;
}

// M_s at the base (the sixth value of the first row) of every generated
// collective of the detail text, in the order printed.
std::vector<double> collective_moments(const std::string &doc)
{
    std::vector<double> moments;
    for (int k = 1;; ++k) {
        const std::string head = "Lastkollektiv " + std::to_string(k) + ": LK " + std::to_string(k) + " (auto)";
        size_t at = doc.find(head);
        if (at == std::string::npos) break;
        at = doc.find("----", at);
        if (at == std::string::npos) break;
        std::istringstream row(doc.substr(at + 4, 200));
        double v[6] = {};
        for (double &d : v) row >> d;
        moments.push_back(v[5]);
    }
    return moments;
}

class CharacteristicRule : public frametest::ScratchDir {};

// A check of type 4 with one rule group of characteristic values whose load
// cases take their own rows (factor line "3 0 2 2 0"): G psi 1.0, gamma
// 1.0 / 1.0; W psi 1.0, gamma 1.0 / 0; S, the wind, psi 0 / 0, gamma 1.0 /
// 0. The rule takes psi 1.0 for every load case: G always at 1.0, W and S
// each at 1.0 or left out where they would relieve: four collectives, G, G
// + W, G + S, G + W + S. With the base moments of the sample's load cases
// (its README: m_G 0.670, m_W 22.353, m_S 0.221 kNm/m) the largest is
// 0.670 + 22.353 + 0.221 = 23.244 kNm/m, the least m_G = 0.670. A rule
// that took the wind's psi 0 would leave it out of every collective: two
// collectives, max 23.02.
TEST_F(CharacteristicRule, EveryLoadCaseActsWithPsi1WhateverItsOwnRowSays)
{
    const std::string checks = "#NACHWEISE\n 1\n 4 0 0 1 'Charakteristisch' 1\n /\n /\n"
                               " 7 0 100 'charakteristisch'\n4 0 0 3 0 0 0 0 1 0 0\n3 0 2 2 0\n"
                               " 1 1 1.0 1.0 1.0 1.0\n 2 1 1.0 1.0 1.0 0.0\n 3 1 0.0 0.0 1.0 0.0\n"
                               " 1 -1\n 0\n";
    const std::string job = tankrules_with(checks);
    ASSERT_FALSE(job.empty());
    write_file("TANKXXNX.EIN", job);
    const std::string data = (fs::path(NOXA_SOURCE_DIR) / "data").string();
    ASSERT_EQ(run_in(dir, NOXA_EXE, {"TANK"}, {{"KBZ_CUROB_PRIVPATH", data}, {"DATA", data}}), 0)
        << read_file("out.txt");
    EXPECT_EQ(read_file("TANK.RTI"), "STAT 1\nHIST Berechnung durchgef\x81hrt\n") << read_file("TANKnw.erf");

    const auto lc = base_values("TANKlast.xtr", 3);
    ASSERT_EQ(lc.size(), 3u);
    constexpr size_t kMs = 5;
    const double g = lc[0][kMs], w = lc[1][kMs], s = lc[2][kMs];
    EXPECT_NEAR(g, 0.670, 0.001);
    EXPECT_NEAR(w, 22.36, 0.02);  // closed form of the water (examples/tank)
    EXPECT_NEAR(s, 0.221, 0.001);

    // The four collectives, printed with two decimals.
    std::vector<double> moments = collective_moments(read_file("TANKNWLB.DAD"));
    std::sort(moments.begin(), moments.end());
    const double hand[] = {0.670, 0.670 + 0.221, 0.670 + 22.353, 0.670 + 22.353 + 0.221};
    ASSERT_EQ(moments.size(), std::size(hand));
    for (size_t k = 0; k < moments.size(); ++k) EXPECT_NEAR(moments[k], hand[k], 0.006) << k;

    const auto rows = viewer_rows("TANKG000.RVW");
    ASSERT_FALSE(rows.empty());
    EXPECT_NEAR(rows[0][10 + kMs], 23.244, 0.0015);  // max m_s = m_G + m_W + m_S
    EXPECT_NEAR(rows[0][10 + kMs], g + w + s, 2e-5 * (g + w + s));
    EXPECT_NEAR(rows[0][kMs], g, 2e-5 * g);  // min m_s = m_G
}

}  // namespace
