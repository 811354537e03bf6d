// Whole run of the fatigue check of the links of a shell: a tank wall (r 5
// m, 6 m high, h 30 cm, clamped at the base) whose free top edge carries a
// radial ring load cycling between 250 and 25 kN/m (two load collectives of
// a check of type 33, DIN 1045-1:2008). At the edge m_s = n_s = 0 and q_s
// is the ring load. C30/37, B500, axis distances 6 cm (d = 24 cm), links at
// 45° (a shell's), c_v,l 3 cm, base shear reinforcement a_sq0 = 39.46
// cm²/m², Delta sigma_Rsk,V = 175 MN/m². A shell's check words leave no
// switch for the links: the stress range given switches their check.
#include "analysis/tests/frame_testutil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "designrun/tests/walljob.h"

#ifndef NOXA_EXE
#error "NOXA_EXE must name the built program"
#endif

using frametest::read_file;
using frametest::run_in;
using frametest::write_file;
namespace fs = std::filesystem;

namespace {

const double kBaseLinks = 39.46;    // a_sq0, cm²/m²
const double kLinkRange = 175.0;    // Delta sigma_Rsk,V, MN/m²

// The member block: C30/37 and steel 2 (B500), integer 23 the fatigue check
// allowed; reals 0 to 3 the axis distances 6 cm, 18 Delta sigma_Rsk 175,
// 27 the concrete factor 0.85, 77 a_sq0, 98 the cover c_v,l 3 cm, 99
// Delta sigma_Rsk,V.
std::string member_block()
{
    std::vector<int> ints = walljob::design_ints(10, true);
    ints[22] = 1;
    std::vector<double> reals(110, 0.0);
    for (int k = 0; k < 4; ++k)
        reals[size_t(k)] = 6.0;
    reals[18] = 175.0;
    reals[27] = 0.85;
    reals[77] = kBaseLinks;
    reals[98] = 3.0;
    reals[99] = kLinkRange;
    return walljob::member_block(ints, reals);
}

std::string job()
{
    std::ostringstream o;
    o << "AUFT\n Behaelterwand unter wechselnder Ringlast\nALLG\n 0 1 2\nKOOR\n 1  0.0  5.0  0.0  0.0\n"
         " 2  6.0  5.0  0.0  0.0\n -1\nFEST\n 1  -1.0  -1.0  -1.0\n -1\nSYST\n 1 'Wand'\n 1 2  0.30 0.30  0.0  0.0 "
         "0.0  0.0 0.0\n 0.2  3.0E7\n 0 20 0.05 0.0 0.0\n 0 10 0.10 0.0 0.0\n 0 10 0.20 0.0 0.0\n 0  8 0.25 0.0 0.0\n"
         " -1\nKNOT\n 2 1 0.0 -250.0 0.0 0.0\n -1\nSCHLUSS \nPROG-ID\n 7W-NOXA Berechnung\n V2.00\nBEAMBEM_PROPS\n"
         " 1\n 1 0 0 2  6.0 0.30 0.30  0.0 0.0 0.0 0.0\n"
      << member_block() << "GROUPS\n 0\nNACHWEISPUNKTE\n 0\n 2\n 1 0.0\n 1 6.0\n 0\n 0\n"
      << "EINWIRK\n 1\n 1 1 0 0 'Ringlast'\nLOADCASES\n 1\n 1 0 1 0 'Ringlast'\n#NACHWEISE\n"
         " 1\n 33 0 2 1 'Ermuedung' 0\n 0.0 0.0 1.5 1.15 1.3 1.0 1.5 1.15 1.5 1.15\n 1 1 0 0 2 0 0\n"
         " 1 0 1 'voll' 0\n 1 1.0 1.0\n 2 0 1 'teilweise' 0\n 1 0.1 1.0\n 1 -1\n 0\n";
    return o.str();
}

// The number behind `key` after position `from` of the text; NAN when absent.
double number_after(const std::string &text, const std::string &key, size_t &from)
{
    const size_t at = text.find(key, from);
    if (at == std::string::npos)
        return NAN;
    from = at + key.size();
    return std::strtod(text.c_str() + from, nullptr);
}

class LinkFatigueRun : public frametest::ScratchDir {};

} // namespace

TEST_F(LinkFatigueRun, ShellChecksItsLinks)
{
    // Hand values: z = min(0.9 d, d - c - 3 cm) = 18 cm. The shear design
    // of each state gives cot theta (DIN 1045-1 (73), V_Rd,c = 0.24 f_ck^(1/3)
    // b z = 134.2 kN/m): 250 kN/m 1.2 / (1 - 134.2 / 250) = 2.591, 25 kN/m
    // 3.0; the fatigue check takes tan theta_f = sqrt(tan theta) and the
    // stress sigma = V / (a_sw z (cot theta_f + cot alpha) sin alpha).
    const double fck = 30.0, z = 18.0, s45 = std::sqrt(0.5);
    const double vrdc = 0.24 * std::cbrt(fck) * 100.0 * z / 10.0;   // kN/m, b 1 m
    auto stress = [&](double v, double asw) {
        const double cot = std::clamp(vrdc >= v ? 3.0 : 1.2 / (1.0 - vrdc / v), 0.5773503, 3.0);
        const double cotF = std::sqrt(cot);   // 1 / sqrt(tan theta)
        return v / (asw * z * (cotF + 1.0) * s45) * 1000.0;
    };
    const double range0 = stress(250.0, kBaseLinks) - stress(25.0, kBaseLinks);
    const double limit = kLinkRange / 1.15;
    const double required = kBaseLinks * range0 / limit;
    EXPECT_NEAR(range0, 172.5, 0.05);     // 190.73 - 18.22
    EXPECT_NEAR(limit, 152.17, 0.005);
    EXPECT_NEAR(required, 44.73, 0.01);   // +13 %

    const fs::path p = dir / "wall";
    fs::create_directories(p);
    write_file(p / "PREFIX", "WAND\n");
    write_file(p / "WANDXXNX.EIN", job());
    ASSERT_EQ(run_in(p, NOXA_EXE, {"WAND"}), 0) << read_file(p / "out.txt");
    EXPECT_EQ(read_file(p / "WAND.RTI"), "STAT 1\nHIST Berechnung durchgef\x81hrt\n");
    const std::string text = read_file(p / "WANDNWLB.DAD");
    size_t at = text.find("bei s = 6.00 m");
    ASSERT_NE(at, std::string::npos);
    // The echo of the check data names the range of the links and a_sq0.
    EXPECT_NE(text.find("Spannungsschwingbreite der Querkraftbewehrung", at), std::string::npos);
    EXPECT_NEAR(number_after(text, "a╬\\sq0╬r = ", at), kBaseLinks, 0.005);
    // The check of the links: the stresses with the links it requires, the
    // range at the limit, and that area.
    at = text.find("Ermüdungsnachweis für die Querkraftbewehrung:", at);
    ASSERT_NE(at, std::string::npos) << "no check of the links at the edge";
    EXPECT_NEAR(number_after(text, "╬\\sv,fat╬r = ", at), limit, 0.005);
    const double top = number_after(text, "╬\\vB1╬r = ", at);
    const double bottom = number_after(text, " - ", at);
    const double range = number_after(text, " = ", at);
    EXPECT_NEAR(top, stress(250.0, required), 0.01 * stress(250.0, required));
    EXPECT_NEAR(bottom, stress(25.0, required), 0.01 * stress(25.0, required));
    EXPECT_NEAR(range, limit, 0.01);
    EXPECT_NEAR(number_after(text, "a╬\\ssq╬r = ", at), required - kBaseLinks, 0.01 * required);
    EXPECT_NEAR(number_after(text, "a╬\\ssq╬r = ", at), required, 0.01 * required);
}
