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

#include "designrun/tests/docscript.h"
#include "designrun/tests/viewerrows.h"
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
std::string member_block(double baseLinks = kBaseLinks, double linkRange = kLinkRange)
{
    std::vector<int> ints = walljob::design_ints(10, true);
    ints[22] = 1;
    std::vector<double> reals(110, 0.0);
    for (int k = 0; k < 4; ++k)
        reals[size_t(k)] = 6.0;
    reals[18] = 175.0;
    reals[27] = 0.85;
    reals[77] = baseLinks;
    reals[98] = 3.0;
    reals[99] = linkRange;
    return walljob::member_block(ints, reals);
}

// The wall with the ring load `load` at the top (kN/m) cycling between full
// and a tenth; the fatigue check is check 1, with `design` a bending and
// shear design of the full load times 1.5 follows as check 2.
std::string job(double baseLinks = kBaseLinks, double linkRange = kLinkRange, double load = 250.0,
                bool design = false)
{
    std::ostringstream o;
    o << "AUFT\n Behaelterwand unter wechselnder Ringlast\nALLG\n 0 1 2\nKOOR\n 1  0.0  5.0  0.0  0.0\n"
         " 2  6.0  5.0  0.0  0.0\n -1\nFEST\n 1  -1.0  -1.0  -1.0\n -1\nSYST\n 1 'Wand'\n 1 2  0.30 0.30  0.0  0.0 "
         "0.0  0.0 0.0\n 0.2  3.0E7\n 0 20 0.05 0.0 0.0\n 0 10 0.10 0.0 0.0\n 0 10 0.20 0.0 0.0\n 0  8 0.25 0.0 0.0\n"
         " -1\nKNOT\n 2 1 0.0 "
      << -load
      << " 0.0 0.0\n -1\nSCHLUSS \nPROG-ID\n 7W-NOXA Berechnung\n V2.00\nBEAMBEM_PROPS\n"
         " 1\n 1 0 0 2  6.0 0.30 0.30  0.0 0.0 0.0 0.0\n"
      << member_block(baseLinks, linkRange) << "GROUPS\n 0\nNACHWEISPUNKTE\n 0\n 2\n 1 0.0\n 1 6.0\n 0\n 0\n"
      << "EINWIRK\n 1\n 1 1 0 0 'Ringlast'\nLOADCASES\n 1\n 1 0 1 0 'Ringlast'\n#NACHWEISE\n"
         " 1\n 33 0 2 1 'Ermuedung' 0\n 0.0 0.0 1.5 1.15 1.3 1.0 1.5 1.15 1.5 1.15\n 1 1 0 0 2 0 0\n"
         " 1 0 1 'voll' 0\n 1 1.0 1.0\n 2 0 1 'teilweise' 0\n 1 0.1 1.0\n 1 -1\n";
    if (design)
        o << " 2\n 31 0 1 1 'Biegung und Querkraft' 0\n 0.0 0.0 1.5 1.15 1.3 1.0 1.5 1.15 1.5 1.15\n 1 0 0 0 2 0 0\n"
             " 1 0 1 'voll' 0\n 1 1.5 1.0\n 1 -1\n";
    o << " 0\n";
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

// Hand values: z = min(0.9 d, d - c - 3 cm) = 18 cm. The shear design of
// each state gives cot theta (DIN 1045-1 (73), V_Rd,c = 0.24 f_ck^(1/3) b z
// = 134.2 kN/m): 1.2 / (1 - V_Rd,c / v) within 0.58 and 3.0 (3.0 for v up
// to V_Rd,c); the fatigue check takes tan theta_f = sqrt(tan theta) and the
// stress sigma = v / (a_sw z (cot theta_f + cot alpha) sin alpha), links at
// 45°.
const double kFck = 30.0, kLever = 18.0;
double link_stress(double v, double asw)
{
    const double vrdc = 0.24 * std::cbrt(kFck) * 100.0 * kLever / 10.0;   // kN/m, b 1 m
    const double cot = std::clamp(vrdc >= v ? 3.0 : 1.2 / (1.0 - vrdc / v), 0.5773503, 3.0);
    const double cotF = std::sqrt(cot);   // 1 / sqrt(tan theta)
    return v / (asw * kLever * (cotF + 1.0) * std::sqrt(0.5)) * 1000.0;
}

// The links the fatigue check requires for the ring load cycling between
// `load` and a tenth of it: the stress is inverse to a_sw, so the area that
// brings the range to Delta sigma_Rsk,V / gamma_s,fat (1.15) is
// a_sq0 Delta sigma(a_sq0) / limit, whatever a_sq0 below it.
double required_links(double baseLinks, double linkRange, double load)
{
    const double range = link_stress(load, baseLinks) - link_stress(0.1 * load, baseLinks);
    return std::max(baseLinks, baseLinks * range / (linkRange / 1.15));
}

class LinkFatigueRun : public frametest::ScratchDir {
protected:
    // Runs the job in a folder of its own; the detail text.
    std::string run(const std::string &name, const std::string &text)
    {
        const fs::path p = dir / name;
        fs::create_directories(p);
        write_file(p / "PREFIX", "WAND\n");
        write_file(p / "WANDXXNX.EIN", text);
        EXPECT_EQ(run_in(p, NOXA_EXE, {"WAND"}), 0) << read_file(p / "out.txt");
        return read_file(p / "WANDNWLB.DAD");
    }
};

} // namespace

TEST_F(LinkFatigueRun, ShellChecksItsLinks)
{
    auto stress = link_stress;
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

// The links that the fatigue check requires reach what a user reads: the
// check's summary line, the summary over all checks, the check's table
// (T000.RVW: behind its 48 columns max c 28 to 31, the range, a_sq0, the
// increase and the required a_sq) and BEMS.RVW (value 5, the largest a_sq
// of all checks). Hand values at the top edge (v = load and load / 10):
// - 250 kN/m, a_sq0 39.46, Delta sigma_Rsk,V 175: 6807.3 / 152.17 = 44.73;
// - 250 kN/m, a_sq0 23.35, Delta sigma_Rsk,V 136.83: 6807.3 / 118.98 = 57.21;
// - 47.1 kN/m (both states below V_Rd,c: cot theta 3.0), a_sq0 2.73, 175:
//   Delta sigma a_sw = 42.39 / (18 (sqrt 3 + 1) 0.7071) 1000 = 1219.0, so
//   1219.0 / 152.17 = 8.01; with the bending and shear design of 1.5 times
//   the load as check 2 (v_Ed 70.7 kN/m below V_Rd,c) the summary over all
//   checks keeps the larger area of the two.
TEST_F(LinkFatigueRun, RequiredLinksInTheSummariesAndTables)
{
    const struct {
        const char *name;
        double baseLinks, linkRange, load;
        bool design;
        double hand;
    } cases[] = {
        {"docs", 39.46, 175.0, 250.0, false, 44.73},
        {"raised", 23.35, 136.83, 250.0, false, 57.21},
        {"light", 2.73, 175.0, 47.1, false, 8.01},
        {"design", 2.73, 175.0, 47.1, true, 8.01},
    };
    // A shell's links start from a token of 0.01 cm²/m² in each direction;
    // the hoop direction carries no shear and keeps it, and the check sums
    // the directions: a value is the hand value plus at most that token.
    auto expect_hand = [](double value, double hand) {
        EXPECT_GE(value, hand - 0.005);
        EXPECT_LE(value, hand + 0.015);
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const double required = required_links(c.baseLinks, c.linkRange, c.load);
        EXPECT_NEAR(required, c.hand, 0.005);
        const std::string text = run(c.name, job(c.baseLinks, c.linkRange, c.load, c.design));
        const fs::path p = dir / c.name;
        size_t at = text.find("bei s = 6.00 m");
        ASSERT_NE(at, std::string::npos);
        size_t summary = text.find("╬bZusammenfassung:╬r", at);
        ASSERT_NE(summary, std::string::npos);
        expect_hand(number_after(text, "Schubbewehrung:   a╬\\sq╬r = ", summary), required);

        // The design's a_sq at the edge (check 2, T001.RVW max c 21), 0
        // without the design.
        double design = 0.0;
        if (c.design) {
            const std::vector<std::vector<double>> rows = viewer_rows(p / "WANDT001.RVW");
            ASSERT_FALSE(rows.empty());
            ASSERT_EQ(rows.back().size(), 49u);
            design = rows.back()[41];
            EXPECT_NEAR(design, c.baseLinks, 0.005);   // v_Ed below V_Rd,c: a_sq0
            EXPECT_LT(design, required);               // the fatigue governs the links
        }
        size_t all = text.find("Zusammenfassung aller Nachweise", at);
        ASSERT_NE(all, std::string::npos);
        expect_hand(number_after(text, "Schubbewehrung:   a╬\\sq╬r = ", all), std::max(required, design));

        const ViewerTable t = viewer_table(p / "WANDT000.RVW");
        ASSERT_FALSE(t.rows.empty());
        const std::vector<double> &top = t.rows.back();
        ASSERT_EQ(top.size(), 52u);
        EXPECT_EQ(t.status.back() & 0x20a, 0x20a);   // the links were checked
        EXPECT_NEAR(top[48], c.linkRange / 1.15, 0.01);
        EXPECT_NEAR(top[49], c.baseLinks, 0.005);
        expect_hand(top[50], required - c.baseLinks);
        expect_hand(top[51], required);
        const std::vector<std::vector<double>> bems = viewer_rows(p / "WANDBEMS.RVW");
        ASSERT_FALSE(bems.empty());
        expect_hand(bems.back()[5], std::max(required, design));

        // docs/read_check.py names the column a_sq; its last line is the top.
        if (!docscript::have_python())
            continue;
        ASSERT_EQ(docscript::run_script(p, "read_check.py", {"WAND", "1"}), 0) << read_file(p / "out.txt");
        const std::string out = read_file(p / "out.txt");
        const size_t head = out.find("\n") + 1;
        const std::string names = out.substr(head, out.find('\n', head) - head);
        EXPECT_EQ(names.substr(names.size() - 10), "      a_sq") << names;
        const size_t last = out.rfind('\n', out.size() - 2) + 1;
        expect_hand(std::strtod(out.c_str() + out.rfind(' ', out.size() - 2), nullptr), required);
        EXPECT_NE(out.find("  6.000 ", last), std::string::npos) << out.substr(last);
    }
}

// Without Delta sigma_Rsk,V the links are not checked: the summary line of
// the fatigue check says so, its table holds 0 in the four link columns and
// no status bit 0x2, and the summary over all checks shows no a_sq.
TEST_F(LinkFatigueRun, UncheckedLinksAreSaid)
{
    const std::string text = run("unchecked", job(kBaseLinks, 0.0));
    size_t at = text.find("bei s = 6.00 m");
    ASSERT_NE(at, std::string::npos);
    const size_t summary = text.find("╬bZusammenfassung:╬r", at);
    ASSERT_NE(summary, std::string::npos);
    const size_t line = text.find("Schubbewehrung:", summary);
    ASSERT_NE(line, std::string::npos);
    const std::string said = "Schubbewehrung:   Ermüdungsnachweis nicht geführt\n";
    EXPECT_EQ(text.compare(line, said.size(), said), 0) << text.substr(line, 60);
    const size_t all = text.find("Zusammenfassung aller Nachweise", at);
    ASSERT_NE(all, std::string::npos);
    const size_t end = text.find("#END_OF_TEXT", all);
    EXPECT_GT(text.find("a╬\\sq╬r", all), end);
    const ViewerTable t = viewer_table(dir / "unchecked" / "WANDT000.RVW");
    ASSERT_FALSE(t.rows.empty());
    ASSERT_EQ(t.rows.back().size(), 52u);
    EXPECT_EQ(t.status.back() & 0x2, 0);
    for (int k = 48; k < 52; ++k)
        EXPECT_EQ(t.rows.back()[size_t(k)], 0.0) << k;
}
