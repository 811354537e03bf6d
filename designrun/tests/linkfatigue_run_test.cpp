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
    // A shell's links start from a token of 0.01 cm²/m² in each direction
    // and the check sums the directions; the hoop direction carries no shear
    // and needs no links (not the token): a value is the hand value within
    // the rounding of its print.
    auto expect_hand = [](double value, double hand) { EXPECT_NEAR(value, hand, 0.006); };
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

namespace {

// The wall of the jobs above with the axis distances 4, 5, 6, 7 cm (z 18 cm
// as before: d = 30 - 6 cm in the meridian, where the states carry no moment
// at the top) under a fatigue check of five states, the ring load times 1.0,
// 0.8, 0.5, 0.3 and 0.1, and a bending and shear design of the load times
// `factor` listed before it, after it or not at all; real 46 the largest
// ratio (0: the norm's).
struct Wall {
    enum Order { FatigueAlone, DesignAfter, DesignBefore };
    double baseLinks = 0.0;
    double load = 250.0;
    Order order = FatigueAlone;
    double factor = 1.5;
    double maxRatio = 0.0;
    double hoopBase = 0.0;      // base reinforcement a_s02o = a_s02u (reals 7 and 9), cm²/m
};

std::string fatigue_check(int number)
{
    std::ostringstream o;
    o << ' ' << number << "\n 33 0 5 1 'Ermuedung' 0\n 0.0 0.0 1.5 1.15 1.3 1.0 1.5 1.15 1.5 1.15\n 1 1 0 0 2 0 0\n";
    const double states[5] = {1.0, 0.8, 0.5, 0.3, 0.1};
    for (int k = 0; k < 5; ++k)
        o << ' ' << k + 1 << " 0 1 'Zustand " << k + 1 << "' 0\n 1 " << states[k] << " 1.0\n";
    o << " 1 -1\n";
    return o.str();
}

std::string design_check(int number, double factor)
{
    std::ostringstream o;
    o << ' ' << number << "\n 31 0 1 1 'Biegung und Querkraft' 0\n 0.0 0.0 1.5 1.15 1.3 1.0 1.5 1.15 1.5 1.15\n"
      << " 1 0 0 0 2 0 0\n 1 0 1 'voll' 0\n 1 " << factor << " 1.0\n 1 -1\n";
    return o.str();
}

std::string wall_job(const Wall &w)
{
    std::vector<int> ints = walljob::design_ints(10, true);
    ints[22] = 1;
    std::vector<double> reals(110, 0.0);
    const double axes[4] = {4.0, 5.0, 6.0, 7.0};
    for (int k = 0; k < 4; ++k)
        reals[size_t(k)] = axes[k];
    reals[18] = 175.0;
    reals[27] = 0.85;
    reals[6] = reals[8] = w.hoopBase;
    reals[45] = w.maxRatio;
    reals[77] = w.baseLinks;
    reals[98] = 3.0;
    reals[99] = kLinkRange;
    std::ostringstream o;
    o << "AUFT\n Behaelterwand unter wechselnder Ringlast\nALLG\n 0 1 2\nKOOR\n 1  0.0  5.0  0.0  0.0\n"
         " 2  6.0  5.0  0.0  0.0\n -1\nFEST\n 1  -1.0  -1.0  -1.0\n -1\nSYST\n 1 'Wand'\n 1 2  0.30 0.30  0.0  0.0 "
         "0.0  0.0 0.0\n 0.2  3.0E7\n 0 20 0.05 0.0 0.0\n 0 10 0.10 0.0 0.0\n 0 10 0.20 0.0 0.0\n 0  8 0.25 0.0 0.0\n"
         " -1\nKNOT\n 2 1 0.0 "
      << -w.load
      << " 0.0 0.0\n -1\nSCHLUSS \nPROG-ID\n 7W-NOXA Berechnung\n V2.00\nBEAMBEM_PROPS\n"
         " 1\n 1 0 0 2  6.0 0.30 0.30  0.0 0.0 0.0 0.0\n"
      << walljob::member_block(ints, reals) << "GROUPS\n 0\nNACHWEISPUNKTE\n 0\n 2\n 1 0.0\n 1 6.0\n 0\n 0\n"
      << "EINWIRK\n 1\n 1 1 0 0 'Ringlast'\nLOADCASES\n 1\n 1 0 1 0 'Ringlast'\n#NACHWEISE\n";
    if (w.order == Wall::DesignBefore)
        o << design_check(1, w.factor) << fatigue_check(2);
    else
        o << fatigue_check(1);
    if (w.order == Wall::DesignAfter)
        o << design_check(2, w.factor);
    o << " 0\n";
    return o.str();
}

// Hand values at the top edge, DIN 1045-1:2008, C30/37, B500, z = 18 cm,
// links at 45°: V_Rd,c = 0.24 f_ck^(1/3) b z = 134.23 kN/m; cot theta =
// 1.2 / (1 - V_Rd,c / v) within 0.58 and 3.0 (3.0 up to V_Rd,c) (73).
double cot_theta(double v)
{
    const double vrdc = 0.24 * std::cbrt(kFck) * kLever * 10.0;
    return std::clamp(v <= vrdc ? 3.0 : 1.2 / (1.0 - vrdc / v), 0.5773503, 3.0);
}

// The links the fatigue of the five states requires (cm²/m²): with tan
// theta_f = sqrt(tan theta) the stress a_sq sigma = v / (z (cot theta_f + 1)
// sin 45°); the largest minus the least over 152.17 MN/m².
double fatigue_links(double load)
{
    double hi = 0.0, lo = 1e300;
    for (double f : {1.0, 0.8, 0.5, 0.3, 0.1}) {
        const double v = f * load;
        const double s = v / (kLever * (std::sqrt(cot_theta(v)) + 1.0) * std::sqrt(0.5)) * 1000.0;
        hi = std::max(hi, s);
        lo = std::min(lo, s);
    }
    return (hi - lo) / (kLinkRange / 1.15);
}

// The design's links (cm²/m²): a_sq = v_Ed / (z f_yd (cot theta + cot 45°)
// sin 45°), f_yd = 500 / 1.15 MN/m²; its strut capacity V_Rd,max = b z
// alpha_c f_cd (cot theta + 1) / (1 + cot² theta), alpha_c 0.75, f_cd =
// 0.85 x 30 / 1.5 = 17 MN/m².
double design_links(double v)
{
    const double c = cot_theta(v);
    return v / (kLever / 100.0 * 43.478261 * (c + 1.0) * std::sqrt(0.5));
}
double design_vrdmax(double v)
{
    const double c = cot_theta(v);
    return kLever / 100.0 * 0.75 * 17.0 * 1000.0 * (c + 1.0) / (1.0 + c * c);
}

// The text of check `number` at the top edge (from its heading to the next
// check's), and the summary over all checks there.
std::string check_text(const std::string &text, int number)
{
    const size_t top = text.find("bei s = 6.00 m");
    if (top == std::string::npos)
        return "";
    const size_t at = text.find(" Nachweis " + std::to_string(number) + ":", top);
    if (at == std::string::npos)
        return "";
    size_t end = text.find(" Nachweis " + std::to_string(number + 1) + ":", at);
    end = std::min(end, text.find("Zusammenfassung aller Nachweise", at));
    return text.substr(at, end == std::string::npos ? std::string::npos : end - at);
}
std::string all_checks(const std::string &text)
{
    const size_t top = text.find("bei s = 6.00 m");
    const size_t at = top == std::string::npos ? top : text.find("Zusammenfassung aller Nachweise", top);
    return at == std::string::npos ? "" : text.substr(at, text.find("#END_OF_TEXT", at) - at);
}

// The number behind the last `key` of a text; NAN when absent.
double last_number(const std::string &text, const std::string &key)
{
    const size_t at = text.rfind(key);
    return at == std::string::npos ? NAN : std::strtod(text.c_str() + at + key.size(), nullptr);
}

} // namespace

// Links that a fatigue check designs without links to start from: real 78 is
// 0 and no design stands before it (the check alone, or the design listed
// after it). The stress is inverse to the area, so the area that keeps the
// range within 175 / 1.15 is the same whatever the check starts from: 44.73
// cm²/m² (7526.2 - 718.9 = 6807.3 over 152.17; v = 250 and 25 kN/m, cot
// theta 2.59 and 3.0). A design listed before gives the start, a_sq0 of the
// echo and of value 29 (1.5 x 250: cot theta 1.869, a_sq = 23.62; 3.0 x 250:
// cot theta 1.462, a_sq = 55.06, more than the fatigue needs); a design
// listed after reaches the summary over all checks only, which takes the
// larger of the two.
TEST_F(LinkFatigueRun, LinksDesignedWithoutLinksToStartFromInAnyOrder)
{
    EXPECT_NEAR(fatigue_links(250.0), 44.73, 0.005);
    EXPECT_NEAR(design_links(375.0), 23.62, 0.005);
    EXPECT_NEAR(design_links(750.0), 55.06, 0.005);
    const struct {
        const char *name;
        Wall wall;
        double start, design;   // a_sq0 of the fatigue check; the design's a_sq (0: none)
    } cases[] = {
        {"alone", {0.0, 250.0, Wall::FatigueAlone}, 0.0, 0.0},
        {"base links 20", {20.0, 250.0, Wall::FatigueAlone}, 20.0, 0.0},
        {"design after", {0.0, 250.0, Wall::DesignAfter, 1.5}, 0.0, design_links(375.0)},
        {"larger design after", {0.0, 250.0, Wall::DesignAfter, 3.0}, 0.0, design_links(750.0)},
        {"design before", {0.0, 250.0, Wall::DesignBefore, 1.5}, design_links(375.0), design_links(375.0)},
        {"larger design before", {0.0, 250.0, Wall::DesignBefore, 3.0}, design_links(750.0), design_links(750.0)},
    };
    const double fatigue = fatigue_links(250.0);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = run(c.name, wall_job(c.wall));
        const fs::path p = dir / c.name;
        EXPECT_EQ(read_file(p / "WAND.RTI").substr(0, 7), "STAT 1\n");
        const int number = c.wall.order == Wall::DesignBefore ? 2 : 1;
        const std::string own = check_text(text, number);
        ASSERT_FALSE(own.empty());
        const double required = std::max(fatigue, c.start);
        EXPECT_NEAR(last_number(own, "für die Querkraftbewehrung: a╬\\sq0╬r = "), c.start, 0.006);
        EXPECT_EQ(own.find("Eingangsbewehrung nicht vorhanden") != std::string::npos, c.start == 0.0);
        EXPECT_NEAR(last_number(own, "   a╬\\ssq╬r = "), required, 0.006);
        EXPECT_NEAR(last_number(own, "Schubbewehrung:   a╬\\sq╬r = "), required, 0.006);
        EXPECT_NEAR(last_number(all_checks(text), "Schubbewehrung:   a╬\\sq╬r = "), std::max(fatigue, c.design), 0.006);

        // The check's table: the links were checked, a_sq0, the increase
        // and the required links at the top.
        const ViewerTable t = viewer_table(p / (number == 1 ? "WANDT000.RVW" : "WANDT001.RVW"));
        ASSERT_FALSE(t.rows.empty());
        ASSERT_EQ(t.rows.back().size(), 52u);
        EXPECT_EQ(t.status.back() & 0x20a, 0x20a);
        EXPECT_EQ(t.status.back() & 0x80, 0);
        EXPECT_NEAR(t.rows.back()[49], c.start, 0.006);
        EXPECT_NEAR(t.rows.back()[50], required - c.start, 0.006);
        EXPECT_NEAR(t.rows.back()[51], required, 0.006);
        const std::vector<std::vector<double>> bems = viewer_rows(p / "WANDBEMS.RVW");
        ASSERT_FALSE(bems.empty());
        EXPECT_NEAR(bems.back()[5], std::max(fatigue, c.design), 0.006);
    }
}

// A design whose shear force exceeds the strut (1.5 x 1450 = 2175 kN/m,
// cot theta 1.279, V_Rd,max = 2295 x 2.279 / 2.636 = 1984.38 kN/m) leaves
// the links of the station undetermined. A fatigue check listed after it
// does not know the links present: its echo, its summary line and the
// summary over all checks say "nicht ermittelbar", its table holds -1 for
// a_sq0, the increase and the required links, and the detail text gives the
// links its fatigue alone requires, 320.81 cm²/m² (the states 1450 ... 145
// kN/m are below their V_Rd,max, 1939.01 at 1450). Listed before the design
// it cannot know: its links stand, the summary over all checks says "nicht
// ermittelbar". The hoop, compressed by some 2 beta r 1450 = 15400 kN/m at
// the edge (beta = (3 (1 - 0.2²) / (r h)²)^(1/4) = 1.064 / m), carries a base
// reinforcement of 250 cm²/m in each face, and real 46 at 20 % lets the
// fatigue of the hoop reinforcement pass.
TEST_F(LinkFatigueRun, AfterAFailedDesignTheLinksAreNotDeterminable)
{
    EXPECT_GT(1.5 * 1450.0, design_vrdmax(1.5 * 1450.0));
    EXPECT_NEAR(design_vrdmax(1.5 * 1450.0), 1984.38, 0.005);
    EXPECT_LT(1450.0, design_vrdmax(1450.0));
    EXPECT_NEAR(fatigue_links(1450.0), 320.81, 0.005);
    const std::string undetermined = "   Schubbewehrung nicht ermittelbar !\n";
    for (const Wall::Order order : {Wall::DesignBefore, Wall::DesignAfter}) {
        const bool before = order == Wall::DesignBefore;
        const char *name = before ? "before" : "after";
        SCOPED_TRACE(name);
        const std::string text = run(name, wall_job({0.0, 1450.0, order, 1.5, 20.0, 250.0}));
        const std::string design = check_text(text, before ? 1 : 2);
        const std::string own = check_text(text, before ? 2 : 1);
        ASSERT_FALSE(design.empty());
        ASSERT_FALSE(own.empty());
        EXPECT_NEAR(last_number(design, "maximale Tragfähigkeit überschritten (v╬\\Rdmax╬r = "), 1984.38, 0.006);
        const size_t summary = own.find("╬bZusammenfassung:╬r");
        ASSERT_NE(summary, std::string::npos);
        const size_t line = own.find("   Schubbewehrung", summary);
        ASSERT_NE(line, std::string::npos);
        EXPECT_NE(all_checks(text).find("  Schubbewehrung nicht ermittelbar !\n"), std::string::npos);
        const ViewerTable t = viewer_table(dir / name / (before ? "WANDT001.RVW" : "WANDT000.RVW"));
        ASSERT_FALSE(t.rows.empty());
        ASSERT_EQ(t.rows.back().size(), 52u);
        EXPECT_EQ(t.status.back() & 0x20a, 0x20a);
        EXPECT_EQ(t.status.back() & 0x80, 0);   // the check itself did not fail
        if (before) {
            EXPECT_NE(own.find("für die Querkraftbewehrung: a╬\\sq0╬r nicht ermittelbar (Querkraftbemessung) !\n"),
                      std::string::npos);
            EXPECT_NE(own.find("Querkraftbewehrung a╬\\sq0╬r nicht ermittelbar (Querkraftbemessung) !\n"),
                      std::string::npos);
            EXPECT_NE(own.find("Eingangsbewehrung nicht ermittelbar\n"), std::string::npos);
            EXPECT_NEAR(last_number(own, "(Ermüdung allein: a╬\\ssq╬r = "), 320.81, 0.006);
            EXPECT_EQ(own.compare(line, undetermined.size(), undetermined), 0) << own.substr(line, 60);
            for (int k = 49; k < 52; ++k)
                EXPECT_EQ(t.rows.back()[size_t(k)], -1.0) << k;
        } else {
            EXPECT_NEAR(last_number(own, "Schubbewehrung:   a╬\\sq╬r = "), 320.81, 0.006);
            EXPECT_NEAR(t.rows.back()[51], 320.81, 0.006);
        }
    }
}
