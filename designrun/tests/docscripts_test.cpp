// The scripts of docs/ on real runs: the member-block writer against the
// blocks of the samples, and the reader of the check tables per check family
// against the hand values of the samples' READMEs.
#include "analysis/tests/frame_testutil.h"
#include "designrun/tests/docscript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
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

using docscript::have_python;
using docscript::kSource;
using docscript::run_script;

// The member lines and parameter blocks of BEAMBEM_PROPS in a job file: the
// lines between the member count and the next section.
std::string member_blocks(const std::string& job)
{
    const size_t key = job.find("\nBEAMBEM_PROPS\n");
    if (key == std::string::npos) return {};
    const size_t first = job.find('\n', key + 15) + 1;  // behind the count line
    const size_t end = job.find("\nGROUPS\n", first);
    return job.substr(first, end - first + 1);
}

// The tank wall cut at half its height into two shells, up to the member
// count of BEAMBEM_PROPS: the members and the design sections follow.
const std::string kTwoShellWall =
    "AUFT\n Wand in zwei Schalen\nALLG\n 0 2 3\nKOOR\n 1  0.0  5.0  0.0  0.0\n 2  3.0  5.0  0.0  0.0\n"
    " 3  6.0  5.0  0.0  0.0\n -1\nFEST\n 1  -1.0  -1.0  -1.0\n -1\nSYST\n"
    " 1 'unten'\n 1 2  0.30 0.30  0.0  0.0 0.0  0.0 0.0\n 0.2  3.0E7\n 0 10 0.10 0.0 0.0\n -1\n"
    " 2 'oben'\n 2 3  0.30 0.30  0.0  0.0 0.0  0.0 0.0\n 0.2  3.0E7\n 0 10 0.10 0.0 0.0\n -1\n"
    "ABSC\n 1 1 4  0.0 10.0 6.0 0.0 L\n 2 1 4  0.0 10.0 6.0 0.0 L\n -1\nSCHLUSS\n"
    "PROG-ID\n 7W-NOXA Berechnung\n V2.00\nBEAMBEM_PROPS\n 2\n";

// A job file with its BEAMBEM_PROPS blocks and its check section replaced.
std::string with_blocks_and_checks(std::string job, const std::string& blocks, const std::string& checks)
{
    const std::string old = member_blocks(job);
    job.replace(job.find(old), old.size(), blocks);
    const size_t from = job.find("#NACHWEISE\n");
    const size_t to = job.find("2DETAILPOINTS\n");
    return job.replace(from, to - from, "#NACHWEISE\n" + checks);
}

// The output of docs/read_check.py: the family line, then per station the
// member, s and the named columns.
struct CheckTable {
    std::string family;
    std::vector<std::string> names;
    std::vector<std::vector<double>> rows;  // member, s, the columns

    double at(double s, const std::string& name, int member = 1) const
    {
        const auto col = std::find(names.begin(), names.end(), name);
        EXPECT_NE(col, names.end()) << name;
        for (const auto& r : rows)
            if (r[0] == member && std::fabs(r[1] - s) < 1e-3 && col != names.end())
                return r[size_t(col - names.begin()) + 2];
        ADD_FAILURE() << "no station at s = " << s;
        return NAN;
    }
};

CheckTable read_check(const fs::path& dir, const std::string& prefix, int check)
{
    CheckTable t;
    EXPECT_EQ(run_script(dir, "read_check.py", {prefix, std::to_string(check)}), 0) << read_file(dir / "out.txt");
    std::istringstream out(read_file(dir / "out.txt"));
    std::string line, word;
    std::getline(out, line);
    const size_t colon = line.find(": ");
    t.family = colon == std::string::npos ? line : line.substr(colon + 2);
    std::getline(out, line);
    std::istringstream head(line);
    head >> word >> word >> word;  // "member s [m]"
    while (head >> word) t.names.push_back(word);
    while (std::getline(out, line)) {
        std::istringstream in(line);
        std::vector<double> v(t.names.size() + 2);
        for (double& x : v) in >> x;
        EXPECT_FALSE(in.fail()) << line;
        t.rows.push_back(v);
    }
    return t;
}

// One check of a check section: its number, head, the reals, the whole numbers, one load
// collective or extremization of load case 1 and member 1 as its object.
std::string check(int number, int type, bool extremization, const std::string& ints)
{
    std::string s = ' ' + std::to_string(number) + "\n " + std::to_string(type) +
                    (extremization ? " 1 0 1 'Pruefung' 0\n" : " 0 1 1 'Pruefung' 0\n") + " 1.0 1.0\n " + ints +
                    "\n 1 0 1 'Wasser' 0\n";
    // The extremization takes the water between the factors 1.0 and 0.0.
    return s + (extremization ? " 1 1.0 1.0 1.0 0.0\n" : " 1 1.0 1.0\n") + " 1 -1\n";
}

class DocScripts : public frametest::ScratchDir {
protected:
    void SetUp() override
    {
        frametest::ScratchDir::SetUp();
        if (!have_python()) GTEST_SKIP() << "python3 is not installed";
    }

    // Runs the tank of examples/tankrc with its member written by
    // docs/member_block.py from named fields and with another check section.
    void run_tank(const std::string& fields, const std::string& checks)
    {
        fs::copy_file(kSource / "examples/tankrc/PREFIX", dir / "PREFIX", fs::copy_options::overwrite_existing);
        write_file(dir / "fields.txt", fields);
        ASSERT_EQ(run_script(dir, "member_block.py", {"fields.txt"}), 0) << read_file(dir / "out.txt");
        run_job("TANK", with_blocks_and_checks(read_file(kSource / "examples/tankrc/TANKXXNX.EIN"),
                                               read_file(dir / "out.txt"), checks));
    }

    // Runs noxa on a job text; the run must end with the given exit code.
    void run_job(const std::string& prefix, const std::string& job, int exit_code = 0)
    {
        write_file(dir / (prefix + "XXNX.EIN"), job);
        ASSERT_EQ(run_in(dir, NOXA_EXE, {prefix}), exit_code) << read_file(dir / "out.txt");
    }
};

} // namespace

// docs/member_block.py writes, from the named fields of a sample, the member
// line and parameter block of the sample's job file byte for byte.
TEST_F(DocScripts, MemberBlockWritesTheBlocksOfTheSamples)
{
    const struct {
        const char* sample;
        const char* job;
    } cases[] = {{"tankrc", "TANKXXNX.EIN"}, {"hopper", "HOPPXXNX.EIN"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sample);
        const fs::path fields = kSource / "examples" / c.sample / "member_block.txt";
        ASSERT_EQ(run_script(dir, "member_block.py", {fields.string()}), 0) << read_file(dir / "out.txt");
        const std::string block = member_blocks(read_file(kSource / "examples" / c.sample / c.job));
        ASSERT_FALSE(block.empty());
        EXPECT_EQ(read_file(dir / "out.txt"), block);
    }
}

// The templates are field files themselves: every place of the block is
// named, so the script writes the whole block of the kind from them (77
// whole numbers and 110 reals for kind 2, 7 whole numbers for kind 1), with
// the member line first.
TEST_F(DocScripts, MemberBlockTemplatesNameEveryPlace)
{
    const struct {
        const char* templ;
        const char* counts;
        size_t values;  // of the lines behind the member line
    } cases[] = {{"member_block_rc.txt", " 77 110\n", 2 + 77 + 110}, {"member_block_steel.txt", " 7 0 ", 2 + 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.templ);
        ASSERT_EQ(run_script(dir, "member_block.py", {(kSource / "docs" / c.templ).string()}), 0)
            << read_file(dir / "out.txt");
        const std::string out = read_file(dir / "out.txt");
        const size_t eol = out.find('\n');
        EXPECT_EQ(out.compare(eol + 1, std::string(c.counts).size(), c.counts), 0) << out;
        std::istringstream rest(out.substr(eol + 1));
        size_t n = 0;
        for (std::string w; rest >> w; ++n) {
        }
        EXPECT_EQ(n, c.values);
    }
}

// The places of the templates count as the messages count: a DIN 1045-1
// block under an EN 1992-1-1 check stops with "an Stelle 37 der ganzen
// Zahlen" (and the DIN place 18 that holds the concrete), and place i37 of
// the template is the EN concrete choice.
TEST_F(DocScripts, MemberBlockPlacesCountAsTheMessages)
{
    const std::string templ = read_file(kSource / "docs" / "member_block_rc.txt");
    EXPECT_NE(templ.find("\ni37  en_concrete = 0 "), std::string::npos);
    EXPECT_NE(templ.find("\ni18  din_concrete = 0 "), std::string::npos);
    std::string job = read_file(kSource / "examples" / "tankrc" / "TANKXXNX.EIN");
    job.replace(job.find("\n 31 0 1 1 "), 11, "\n 41 0 1 1 ");
    run_job("TANK", job, 3);
    EXPECT_NE(read_file(dir / "out.txt").find("Betonklasse an Stelle 37 der ganzen Zahlen ist 0, an Stelle 18 steht 10 "
                                              "der DIN 1045-1: ein Nachweis der EN 1992-1-1 liest den Wert an Stelle "
                                              "37"),
              std::string::npos)
        << read_file(dir / "out.txt");
}

// A field file with a mistake is refused with its line, and nothing is
// written on standard output.
TEST_F(DocScripts, MemberBlockRefusesAFieldFileWithAMistake)
{
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"kind = 2\ndin_concret = 10\n", "fields.txt:2: din_concret is no field of design kind 2"},
        {"kind = 2\ndin_concrete = 10.5\n", "fields.txt:2: din_concrete = 10.5 is not a 32-bit whole number"},
        {"kind = 2\nh_1o = 5cm\n", "fields.txt:2: h_1o = 5cm is not a number"},
        {"kind = 2\nh_1o = 1e39\n", "fields.txt:2: h_1o = 1e39 is not a finite single-precision number"},
        {"kind = 2\ndesign_switch = 1\ndesign_switch = 1\n", "fields.txt:3: design_switch is given twice"},
        {"kind = 2\ni18 en_concrete = 10\n", "fields.txt:2: en_concrete stands at i37, not at i18"},
        {"kind = 3\n", "needs one line 'kind = 1' (steel) or 'kind = 2'"},
        {"kind = 1\ndin_concrete = 10\n", "fields.txt:2: din_concrete is no field of design kind 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        write_file(dir / "fields.txt", c.text);
        EXPECT_NE(run_script(dir, "member_block.py", {"fields.txt"}), 0);
        const std::string out = read_file(dir / "out.txt");
        EXPECT_NE(out.find(c.message), std::string::npos) << out;
        EXPECT_EQ(out.find(" 77 110"), std::string::npos) << out;
    }
}

// examples/tankrc, the reader of the check tables on its three checks.
// Hand values of the sample's README (cracked section, alpha_e 7.065, d 25,
// d_2 5 cm, M 22.36 kNm/m at the base): check 31 a_sb1u = 3.00 and at
// z = 3 m a_sb2o + a_sb2u = 244.2 / 45.65 = 5.35 cm²/m; check 34 sigma_s
// 236.4 (1u), 15.8 (1o), hoop 47.3 (2u), 3.17 (2o), sigma_c -5.56 MN/m²;
// check 32 raises layer 1u to between 4.48 and 4.59 cm²/m, its diameter
// value phi_lim = 12.46 mm >= 12.
TEST_F(DocScripts, ReaderOfTheCheckTablesOnTheRcTank)
{
    run_job("TANK", read_file(kSource / "examples/tankrc/TANKXXNX.EIN"));
    const CheckTable bending = read_check(dir, "TANK", 1);
    EXPECT_EQ(bending.family, "reinforcement");
    ASSERT_EQ(bending.rows.size(), 49u);
    EXPECT_NEAR(bending.at(0.0, "a_sb1u"), 3.00, 0.03);
    EXPECT_EQ(bending.at(0.0, "a_sb1o"), 0.0);
    EXPECT_NEAR(bending.at(3.0, "a_sb2o") + bending.at(3.0, "a_sb2u"), 244.2 / 45.65, 0.01 * 5.35);
    EXPECT_NEAR(bending.at(0.0, "a_s1u"), 3.93, 0.005);
    EXPECT_EQ(bending.at(0.0, "a_sq"), 0.0);

    const CheckTable stresses = read_check(dir, "TANK", 2);
    EXPECT_EQ(stresses.family, "stresses");
    EXPECT_NEAR(stresses.at(0.0, "s_s1u"), 236.4, 0.01 * 236.4);
    EXPECT_NEAR(stresses.at(0.0, "s_s1o"), 15.8, 0.01 * 15.8);
    EXPECT_NEAR(stresses.at(0.0, "s_s2u"), 47.3, 0.01 * 47.3);
    EXPECT_NEAR(stresses.at(0.0, "s_s2o"), 3.17, 0.01 * 3.17);
    EXPECT_NEAR(stresses.at(0.0, "s_c"), -5.56, 0.01 * 5.56);
    EXPECT_NEAR(stresses.at(0.0, "a_s1u"), 3.93, 0.005);

    const CheckTable crack = read_check(dir, "TANK", 3);
    EXPECT_EQ(crack.family, "crack");
    EXPECT_GE(crack.at(0.0, "a_s1u"), 4.48);
    EXPECT_LE(crack.at(0.0, "a_s1u"), 4.59);
    EXPECT_GE(crack.at(0.0, "d_s1u"), 12.0);
    EXPECT_NEAR(crack.at(0.0, "d_s1u"), 12.46, 0.01 * 12.46);
    EXPECT_EQ(crack.at(0.0, "a_sr1u"), 0.0);  // no restraint asked for
}

// examples/tankrules, a check of type 4 (load combinations only) with a rule
// group after EN 1990 (6.10): the least and the largest base moment over
// its ten collectives, by hand in its README: LK 9, 1.0 G = 0.670 kNm/m,
// and LK 4, 1.35 G + 1.5 W + 0.9 S = 0.905 + 33.530 + 0.199 = 34.63 kNm/m.
// Every row names the one member.
TEST_F(DocScripts, ReaderOfTheCheckTablesOnACombinationOnlyCheck)
{
    fs::copy_file(kSource / "examples/tankrules/PREFIX", dir / "PREFIX");
    run_job("TANK", read_file(kSource / "examples/tankrules/TANKXXNX.EIN"));
    const CheckTable comb = read_check(dir, "TANK", 1);
    EXPECT_EQ(comb.family, "combinations");
    EXPECT_NEAR(comb.at(0.0, "M_s_max"), 34.63, 0.005);
    EXPECT_NEAR(comb.at(0.0, "M_s_min"), 0.670, 0.001);
    EXPECT_FALSE(comb.rows.empty());
    for (const auto& r : comb.rows) EXPECT_EQ(r[0], 1.0);
}

// examples/tankec, the bending check after EN 1992-1-1 (type 41). Its
// README: a_sb1u = F_c / sigma_s = 136.81 / 45.414 = 3.012 cm²/m at the
// base, the total keeps the 10.05 cm²/m of layer 1u.
TEST_F(DocScripts, ReaderOfTheCheckTablesOnTheEurocodeTank)
{
    for (const char* f : {"TANK_EC2.NAD", "PREFIX"})
        fs::copy_file(kSource / "examples/tankec" / f, dir / f);
    run_job("TANK", read_file(kSource / "examples/tankec/TANKXXNX.EIN"));
    const CheckTable bending = read_check(dir, "TANK", 1);
    EXPECT_EQ(bending.family, "reinforcement");
    EXPECT_NEAR(bending.at(0.0, "a_sb1u"), 3.012, 0.005 * 3.012);
    EXPECT_NEAR(bending.at(0.0, "a_s1u"), 10.05, 0.005);
}

// examples/hopper under the EN 1993 check (211) and the DIN 18800 check (11)
// of the same member. Hand values of the sample's README at the free outlet:
// sigma_s = 0, sigma_v = sigma_theta = 250 / 0.004 = 62.5 MN/m², the larger
// stress on the u face; U = 62.5 1.10 / 235 = 0.2926 (EN 1993, gamma_M1
// 1.10) and 62.5 1.1 / 240 = 0.2865 (DIN 18800-1 Table 1: f_y,k 240 for
// S235 up to 40 mm, gamma_M 1.1).
TEST_F(DocScripts, ReaderOfTheCheckTablesOnTheSteelHopper)
{
    const struct {
        const char* head;
        double utilisation;
    } cases[] = {{" 211 0 1 1 'Spannungen EN 1993' 0\n", 62.5 * 1.10 / 235.0},
                 {" 11 0 1 1 'Spannungen DIN 18800' 0\n", 62.5 * 1.1 / 240.0}};
    fs::copy_file(kSource / "examples/hopper/PREFIX", dir / "PREFIX");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.head);
        std::string job = read_file(kSource / "examples/hopper/HOPPXXNX.EIN");
        const std::string head = " 211 0 1 1 'Spannungen EN 1993' 0\n";
        job.replace(job.find(head), head.size(), c.head);
        run_job("HOPP", job);
        const CheckTable steel = read_check(dir, "HOPP", 1);
        EXPECT_EQ(steel.family, "steel");
        EXPECT_NEAR(steel.at(0.0, "s_min"), 0.0, 0.005 * 62.5);
        EXPECT_NEAR(steel.at(0.0, "s_v"), 62.5, 0.005 * 62.5);
        EXPECT_NEAR(steel.at(0.0, "U"), c.utilisation, 0.005 * c.utilisation);
        EXPECT_EQ(steel.at(0.0, "at"), 1.0);
        // tau: no transverse force at the free edge, so the in-plane shear of
        // the face, (sigma_theta - sigma_s) / 2 = 62.5 / 2.
        EXPECT_NEAR(steel.at(0.0, "tau"), 62.5 / 2.0, 0.005 * 62.5 / 2.0);
    }
}

// docs/member_block.py writes every real of the block with a range as a
// user names it, and the checks take the values: the tankrc wall with a
// concrete and a steel of the user's values (C30/37-like: f_ck 30, E_c
// 33000, f_ctm 2.9 MN/m², eps_c2 -2, eps_cu2 -3.5 per mille, n 2, density
// 2400 kg/m³; B500B-like: f_yk 500, f_tk 540 MN/m², eps_su 50 per mille,
// E_s 200000 MN/m²), theta 40 degrees, alpha 90 degrees, the largest ratio
// 4 %, c_v,D 3 cm, t_0 28 days, Delta sigma_Rsk and Delta sigma_Rsk,V 175
// and 162.5 MN/m², phi 2.5 and eps_cs -0.5 per mille, designed (31) and
// checked for fatigue (33). The same block with E_c typed in GPa (33) is
// refused, naming the field, its place and the value.
TEST_F(DocScripts, MemberBlockWritesRangedRealsTheChecksTake)
{
    const std::string fields =
        "m1   member = 1\nm4   kind = 2\nm5   length = 6.0\nm6   thickness_start = 0.30\n"
        "m7   thickness_end = 0.30\ni2   design_switch = 1\ni18  din_concrete = 34\ni19  din_steel = 13\n"
        "i20  din_shear_steel = 13\ni21  din_shear_allowed = 1\ni23  din_fatigue_allowed = 1\n"
        "i32  din_t0 = 28\ni71  din_creep_given = 1\n"
        "r1   h_1o = 5\nr2   h_2o = 5\nr3   h_1u = 5\nr4   h_2u = 5\n"
        "r18  din_density = 2400\nr19  din_stress_range = 175\nr27  din_f_ck = 30\nr28  din_alpha = 0.85\n"
        "r29  din_eps_c2 = -2\nr30  din_eps_c2u = -3.5\nr31  din_n = 2\nr32  din_f_yk = 500\n"
        "r33  din_f_tk = 540\nr34  din_eps_su = 50\nr35  din_e_s = 200000\nr43  din_theta = 40\n"
        "r46  max_ratio = 4\nr48  din_alpha_shear = 90\nr99  din_c_vd = 3\nr100 din_stress_range_v = 162.5\n"
        "r102 din_phi = 2.5\nr103 din_eps_cs = -0.5\nr107 din_f_ctm = 2.9\n";
    const std::string checks =
        check(1, 31, false, "1 0 0 0 2 0 0") + check(2, 33, true, "0 1 1 0 2 0 0") + " 0\n";
    for (const char* e_c : {"33000", "33"}) {
        SCOPED_TRACE(e_c);
        const bool taken = std::string(e_c) == "33000";
        fs::copy_file(kSource / "examples/tankrc/PREFIX", dir / "PREFIX", fs::copy_options::overwrite_existing);
        write_file(dir / "fields.txt", fields + "r47  din_e_c = " + e_c + "\n");
        ASSERT_EQ(run_script(dir, "member_block.py", {"fields.txt"}), 0) << read_file(dir / "out.txt");
        run_job("TANK", with_blocks_and_checks(read_file(kSource / "examples/tankrc/TANKXXNX.EIN"),
                                               read_file(dir / "out.txt"), checks),
                taken ? 0 : 3);
        const std::string erf = read_file(dir / "TANK.ERF") + read_file(dir / "TANKnw.erf");
        if (taken) {
            EXPECT_EQ(erf.find("5003"), std::string::npos) << erf;
            continue;
        }
        EXPECT_NE(erf.find("#NO 5003  Fehler: Nachweis 1 (Typ 31), Stab 1: Elastizit\x84tsmodul E_c des Betons mit "
                           "eigenen Werten in MN/m\xFD (Stelle 47 der Gleitkommazahlen) = 33 liegt nicht in den "
                           "erlaubten Werten 0, 15000 bis 60000 (33 GPa sind 33000 MN/m\xFD)."),
                  std::string::npos)
            << erf;
    }
}

// The tankrc wall with the fatigue (33) and the water-tightness (35) checks
// of DIN 1045-1: fatigue of the reinforcement with the water between 0 and
// 1.0 (the stress range is the stress under the full tank), Delta sigma_Rsk
// 195 MN/m²; a least compression zone of 30 mm with a crack through the
// section allowed (w2 1).
// - Fatigue: 236.4 MN/m² on layer 1u exceeds 195 / gamma_s,fat = 195 / 1.15
//   = 169.57 MN/m², so the check raises the layer until its range is at most
//   that; the hoop layer 2u keeps 3.93 cm²/m and its 47.3 MN/m² (0.2 times
//   the meridian stress at the clamped base).
// - Water-tightness: in pure bending the cracked section's neutral axis does
//   not depend on the moment: 50 x² = 7.065 3.93 ((25 - x) + (5 - x)) gives
//   x = 3.564 cm = 35.64 mm >= 30 mm, no increase.
TEST_F(DocScripts, ReaderOfTheCheckTablesOnFatigueAndWaterTightness)
{
    run_tank(read_file(kSource / "examples/tankrc/member_block.txt") +
                 "i23  din_fatigue_allowed = 1\nr19  din_stress_range = 195\n"
                 "i75  din_watertight_allowed = 1\nr106 din_x_min = 30\n",
             check(1, 33, true, "0 1 0 2 2 0 0") + check(2, 35, false, "0 2 1 0 0 0 0") + " 0\n");
    const CheckTable fatigue = read_check(dir, "TANK", 1);
    EXPECT_EQ(fatigue.family, "fatigue");
    const double limit = 195.0 / 1.15;
    EXPECT_LE(fatigue.at(0.0, "ds_s1u"), limit);
    EXPECT_GE(fatigue.at(0.0, "ds_s1u"), 0.97 * limit);
    EXPECT_GT(fatigue.at(0.0, "a_s1u"), 3.93);
    EXPECT_NEAR(fatigue.at(0.0, "ds_s2u"), 47.3, 0.01 * 47.3);
    EXPECT_NEAR(fatigue.at(0.0, "a_s2u"), 3.93, 0.005);
    EXPECT_EQ(fatigue.at(0.0, "f_c"), 0.0);  // no fatigue of the concrete asked for

    const CheckTable water = read_check(dir, "TANK", 2);
    EXPECT_EQ(water.family, "water-tightness");
    EXPECT_NEAR(water.at(0.0, "x"), 35.64, 0.005 * 35.64);
    EXPECT_NEAR(water.at(0.0, "a_s1u"), 3.93, 0.005);
}

// The tankrc wall after old DIN 1045 (types 1, 2, 3): B35 (beta_R 23
// MN/m²), BSt 500, the base reinforcement 3.93 cm²/m.
// - Type 1, global factor 1.75: M_u = 1.75 22.36 = 39.13 kNm/m, d 25 cm;
//   with eps_s = 5 per mille the parabola-rectangle block alpha_R =
//   eps_c (6 - eps_c) / 12, k_a = (8 - eps_c) / (4 (6 - eps_c)) and
//   M_u = alpha_R beta_R x (d - k_a x), x = eps_c / (eps_c + 5) d, give
//   eps_c = 0.592 per mille, C = 0.1624 MN/m and a_s = C / 500 = 3.25 cm²/m.
// - Type 2 of method 0 (w0 = 0, the limitation of the steel strain) and
//   without restraint: the fields of the limit diameters hold the
//   permissible strain, 2.0 per mille (below the yield strain of BSt 500,
//   500/210000 = 2.38); the strain of layer 1u at the base, about 235 /
//   210000 = 1.1 per mille, stays below it: nothing is added to the 3.93
//   cm²/m.
// - Type 3, the water between 0 and 1.0, Delta sigma 195 MN/m² without a
//   partial factor: layer 1u is raised until its range is at most 195.
TEST_F(DocScripts, ReaderOfTheCheckTablesOnOldDin1045)
{
    const std::string fields =
        "kind = 2\nmember = 1\nlength = 6.0\nthickness_start = 0.30\nthickness_end = 0.30\n"
        "design_switch = 1\nold_concrete = 2\nold_steel = 2\nold_shear_steel = 2\nold_crack_allowed = 1\n"
        "old_fatigue_allowed = 1\nold_crack_requirement = -1\nold_restraint = 3\n"
        "h_1o = 5\nh_2o = 5\nh_1u = 5\nh_2u = 5\na_s01o = 3.93\na_s02o = 3.93\na_s01u = 3.93\na_s02u = 3.93\n"
        "old_d_s1o = 2.0\nold_d_s2o = 2.0\nold_d_s1u = 2.0\nold_d_s2u = 2.0\nold_w_k = 0.2\nold_stress_range = 195\n";
    run_tank(fields, check(1, 1, false, "0 0 0 0 0 0 0") + check(2, 2, false, "0 0 0 0 0 0 0") +
                         check(3, 3, true, "0 1 0 2 0 0 0") + " 0\n");
    const CheckTable bending = read_check(dir, "TANK", 1);
    EXPECT_EQ(bending.family, "reinforcement");
    EXPECT_NEAR(bending.at(0.0, "a_sb1u"), 3.25, 0.01 * 3.25);
    EXPECT_EQ(bending.at(0.0, "a_sb1o"), 0.0);

    const CheckTable crack = read_check(dir, "TANK", 2);
    EXPECT_EQ(crack.family, "crack");
    for (const char* layer : {"a_s1o", "a_s2o", "a_s1u", "a_s2u"})
        EXPECT_NEAR(crack.at(0.0, layer), 3.93, 0.005) << layer;
    EXPECT_EQ(crack.at(0.0, "a_sr1u"), 0.0);

    const CheckTable fatigue = read_check(dir, "TANK", 3);
    EXPECT_EQ(fatigue.family, "fatigue");
    EXPECT_LE(fatigue.at(0.0, "ds_s1u"), 195.0);
    EXPECT_GE(fatigue.at(0.0, "ds_s1u"), 0.97 * 195.0);
    EXPECT_GT(fatigue.at(0.0, "a_s1u"), 3.93);
}

// The same wall with the four serviceability checks of EN 1992-1-1 (42 to
// 45, the annex "Deutschland"), 3.93 cm²/m in every layer. The cracked
// section with E_cm = 22000 (38 / 10)^0.3 = 32837 MN/m², alpha_e = 6.091:
// 50 x² = 6.091 3.93 ((25 - x) + (5 - x)) gives x = 3.341 cm, I = 100 x³ / 3
// + alpha_e A ((d - x)² + (d_2 - x)²), and under M = 22.36 kNm/m
// sigma_s1u = alpha_e M (d - x) / I = 235.3, sigma_s1o = 18.0, sigma_c =
// -M x / I = -5.96 MN/m²; the compression zone 33.41 mm >= 30 mm. Fatigue
// as above: the range of layer 1u at most 195 / 1.15; crack width with the
// direct calculation: layer 1u is raised until its diameter value reaches
// the given 12 mm.
TEST_F(DocScripts, ReaderOfTheCheckTablesOnTheEurocodeServiceabilityChecks)
{
    const std::string fields =
        "kind = 2\nmember = 1\nlength = 6.0\nthickness_start = 0.30\nthickness_end = 0.30\n"
        "design_switch = 1\nen_concrete = 10\nen_steel = 2\nen_shear_steel = 2\nen_crack_allowed = 1\n"
        "en_fatigue_allowed = 1\nen_stress_allowed = 1\nen_restraint = 3\nen_watertight_allowed = 1\n"
        "h_1o = 5\nh_2o = 5\nh_1u = 5\nh_2u = 5\na_s01o = 3.93\na_s02o = 3.93\na_s01u = 3.93\na_s02u = 3.93\n"
        "en_stress_range = 195\nen_sigma_c_limit = 18\nen_sigma_s_limit = 400\nen_w_k_u = 0.15\nen_w_k_o = 0.15\n"
        "en_d_s1o = 12\nen_d_s2o = 12\nen_d_s1u = 12\nen_d_s2u = 12\nen_x_min = 30\n";
    run_tank(fields, check(1, 42, false, "4 0 0 1 2 0 0") + check(2, 43, true, "0 1 0 2 2 0 0") +
                         check(3, 44, false, "1 1 0 2 0 0 0") + check(4, 45, false, "0 2 1 0 0 0 0") + " 0\n");
    const CheckTable crack = read_check(dir, "TANK", 1);
    EXPECT_EQ(crack.family, "crack");
    EXPECT_GT(crack.at(0.0, "a_s1u"), 3.93);
    EXPECT_GE(crack.at(0.0, "d_s1u"), 12.0);
    EXPECT_LE(crack.at(0.0, "d_s1u"), 12.6);

    const CheckTable fatigue = read_check(dir, "TANK", 2);
    EXPECT_EQ(fatigue.family, "fatigue");
    EXPECT_LE(fatigue.at(0.0, "ds_s1u"), 195.0 / 1.15);
    EXPECT_GE(fatigue.at(0.0, "ds_s1u"), 0.97 * 195.0 / 1.15);

    const CheckTable stresses = read_check(dir, "TANK", 3);
    EXPECT_EQ(stresses.family, "stresses");
    EXPECT_NEAR(stresses.at(0.0, "s_s1u"), 235.3, 0.005 * 235.3);
    EXPECT_NEAR(stresses.at(0.0, "s_s1o"), 18.0, 0.01 * 18.0);
    EXPECT_NEAR(stresses.at(0.0, "s_c"), -5.96, 0.01 * 5.96);

    const CheckTable water = read_check(dir, "TANK", 4);
    EXPECT_EQ(water.family, "water-tightness");
    EXPECT_NEAR(water.at(0.0, "x"), 33.41, 0.005 * 33.41);
}

// The worked value of the minimum crack reinforcement in docs/input.md: an
// 80 cm wall (the tank's shell made thicker), C30/37, B500A, axis distances
// 5 cm, limit diameters 12 mm, w_k 0.15 mm, k_z,t 1.0, self-induced tension
// restraint, a crack check of DIN 1045-1 with the restraint only (w2 1,
// w3 0). By hand: f_ct,eff = max(2.9, 3.0) = 3.0, k = 0.5 (h 80 cm),
// k_c = 1.0, A_ct = 100 80 / 2 = 4000 cm² per face, sigma_s = sqrt(3.48e6
// 0.15 / 12) = 208.57 MN/m². The 2001 edition: A_s = 0.5 3.0 4000 / 208.57
// = 28.77 cm²/m. The 2008 edition limits it by the effective tension zone:
// h_c,ef / d = 2.5 + 0.05 (2 80 / 5 - 10) = 3.6, h_eff = 18 cm, A_c,eff =
// 1800 cm², max(3.0 1800 / 208.57 = 25.89, 0.5 3.0 4000 / 500 = 12.0) =
// 25.89 cm²/m. Every layer gets it (both faces, both directions), and the
// totals are at least the minimum.
TEST_F(DocScripts, MinimumCrackReinforcementOfAThickWall)
{
    const std::string fields =
        "kind = 2\nmember = 1\nlength = 6.0\nthickness_start = 0.80\nthickness_end = 0.80\n"
        "design_switch = 1\ndin_concrete = 10\ndin_steel = 2\ndin_shear_steel = 2\ndin_crack_allowed = 1\n"
        "din_restraint = 1\ndin_crack_requirement = -1\nh_1o = 5\nh_2o = 5\nh_1u = 5\nh_2u = 5\n"
        "din_w_k_u = 0.15\ndin_w_k_o = 0.15\ndin_d_s1o = 12\ndin_d_s2o = 12\ndin_d_s1u = 12\ndin_d_s2u = 12\n";
    fs::copy_file(kSource / "examples/tankrc/PREFIX", dir / "PREFIX", fs::copy_options::overwrite_existing);
    write_file(dir / "fields.txt", fields);
    ASSERT_EQ(run_script(dir, "member_block.py", {"fields.txt"}), 0) << read_file(dir / "out.txt");
    const std::string blocks = read_file(dir / "out.txt");
    std::string job = read_file(kSource / "examples/tankrc/TANKXXNX.EIN");
    const std::string wall = " 1 2  0.30 0.30 ";
    ASSERT_NE(job.find(wall), std::string::npos);
    job.replace(job.find(wall), wall.size(), " 1 2  0.80 0.80 ");
    const struct {
        const char* edition;  // w5 of the crack check
        double minimum;       // cm²/m per layer
    } cases[] = {{"2", 3.0 * 1800.0 / std::sqrt(3.48e6 * 0.15 / 12.0)},
                 {"0", 0.5 * 3.0 * 4000.0 / std::sqrt(3.48e6 * 0.15 / 12.0)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("edition word ") + c.edition);
        run_job("TANK", with_blocks_and_checks(job, blocks,
                                               check(1, 32, false, std::string("1 0 1 0 0 ") + c.edition + " 0") +
                                                   " 0\n"));
        const CheckTable crack = read_check(dir, "TANK", 1);
        EXPECT_EQ(crack.family, "crack");
        for (const char* layer : {"1o", "2o", "1u", "2u"}) {
            EXPECT_NEAR(crack.at(0.0, std::string("a_sr") + layer), c.minimum, 0.005 * c.minimum) << layer;
            EXPECT_GE(crack.at(0.0, std::string("a_s") + layer), crack.at(0.0, std::string("a_sr") + layer) - 0.01)
                << layer;
        }
    }
    EXPECT_NEAR(cases[0].minimum, 25.89, 0.005);
    EXPECT_NEAR(cases[1].minimum, 28.77, 0.005);
}

// docs/read_check.py on the tank wall cut in two members of the tankrc
// section, whose bending check names member 1 only: the stations of member
// 2 are printed as not designed ("-" in every value column), never as a
// reinforcement of 0, and those of member 1 with their values (the base
// needs a_sb1u > 0).
TEST_F(DocScripts, ReaderOfTheCheckTablesSaysWhichStationsTheCheckDidNotDesign)
{
    const std::string sample = read_file(kSource / "examples/tankrc/TANKXXNX.EIN");
    const size_t line = sample.find(" 77 110\n");
    ASSERT_NE(line, std::string::npos);
    const size_t end = sample.find("\nGROUPS\n", line);
    const std::string block = sample.substr(line, end + 1 - line);
    const std::string job =
        kTwoShellWall + " 1 0 0 2  3.0 0.30 0.30  0.0 0.0 0.0 0.0\n" + block +
        " 2 0 0 2  3.0 0.30 0.30  0.0 0.0 0.0 0.0\n" + block +
        "GROUPS\n 0\nEINWIRK\n 1\n 1 1 0 0 'Wasser'\nLOADCASES\n 1\n 1 0 1 0 'Wasser'\n"
        "#NACHWEISE\n 1\n 31 0 1 1 'Biegung' 0\n 0.0 0.0 1.5 1.15 1.3 1.0 1.5 1.15 1.5 1.15\n 1 0 0 0 2 0 0\n"
        " 1 0 1 'Wasser' 0\n 1 1.5 1.0\n 1 -1\n 0\n";
    run_job("WAND", job);
    EXPECT_EQ(read_file(dir / "WAND.RTI").substr(0, 7), "STAT 1\n");
    ASSERT_EQ(run_script(dir, "read_check.py", {"WAND", "1"}), 0) << read_file(dir / "out.txt");
    std::istringstream out(read_file(dir / "out.txt"));
    std::string text;
    std::getline(out, text);
    EXPECT_EQ(text, "# check 1: reinforcement");
    std::getline(out, text);
    int designed = 0, left = 0;
    double base = -1.0;
    while (std::getline(out, text)) {
        std::istringstream in(text);
        int member = 0;
        double s = -1.0;
        in >> member >> s;
        if (member == 2) {
            ++left;
            EXPECT_NE(text.find("-  not designed"), std::string::npos) << text;
            EXPECT_EQ(text.find("0.000", 17), std::string::npos) << text;
        } else {
            ++designed;
            std::vector<double> v(9);
            for (double& x : v) in >> x;
            EXPECT_FALSE(in.fail()) << text;
            EXPECT_EQ(text.find("not designed"), std::string::npos) << text;
            if (s == 0.0) base = v[2];  // a_sb1u
        }
    }
    EXPECT_EQ(designed, 11);  // ten elements each
    EXPECT_EQ(left, 11);
    EXPECT_GT(base, 1.0);
}

// docs/read_check.py on a chained group of two members (the tank wall cut at
// half its height, GROUPS kind 2): syst.xtr counts the abscissa on along the
// group, the script prints it from each member's start. The upper member's
// stations run from 0 to 3 m, and its first station is the lower member's
// last (the same point).
TEST_F(DocScripts, ReaderOfTheCheckTablesCountsTheAbscissaAlongTheMember)
{
    const std::string job =
        kTwoShellWall +
        " 1 0 0 0  3.0 0.30 0.30  0.0 0.0 0.0 0.0\n 0 0\n 2 0 0 0  3.0 0.30 0.30  0.0 0.0 0.0 0.0\n 0 0\n"
        "GROUPS\n 1\n 1 2 2 'Wand'\n 1\n 2\nEINWIRK\n 1\n 1 1 0 0 'Wasser'\nLOADCASES\n 1\n 1 0 1 0 'Wasser'\n"
        "#NACHWEISE\n 1\n 4 0 1 2 'Kombinationen' 0\n /\n /\n 1 0 1 'Wasser' 0\n 1 1.0 1.0\n 1 -1\n 2 -1\n 0\n";
    run_job("WAND", job);
    const CheckTable comb = read_check(dir, "WAND", 1);
    EXPECT_EQ(comb.family, "combinations");
    for (int member : {1, 2}) {
        SCOPED_TRACE(member);
        double least = 1e9, largest = -1e9;
        int stations = 0;
        for (const auto& r : comb.rows)
            if (r[0] == member) {
                least = std::min(least, r[1]);
                largest = std::max(largest, r[1]);
                ++stations;
            }
        EXPECT_EQ(stations, 11);  // ten elements
        EXPECT_NEAR(least, 0.0, 1e-6);
        EXPECT_NEAR(largest, 3.0, 1e-3);
    }
}

// The README's vessel, a cylinder r = 1 m, t = 10 mm, 4 m long between
// hemispherical heads, S355, under an external pressure p = 1 MN/m²: the
// stress check of type 211 passes (gamma_M0 1.0 of the German annex, f_y
// 355 MN/m²), though the vessel buckles elastically at about 0.48 MN/m²
// (EN 1993-1-6 D.1.5: omega = l / sqrt(r t) = 4 / 0.1 = 40, C_theta = 1,
// sigma_theta,Rcr = 0.92 E (C_theta / omega) (t / r) = 0.92 * 210000 / 40 *
// 0.01 = 48.3 MN/m², p_cr = sigma_theta,Rcr t / r = 0.483 MN/m²): no check
// of this program looks at buckling. Membrane stresses by hand: cylinder
// sigma_theta = -p r / t = -100, sigma_x = -p r / (2 t) = -50, von Mises
// sqrt(100² + 50² - 100 * 50) = 86.60 MN/m², U = 86.60 / 355 = 0.244; the
// heads -p r / (2 t) = -50 both ways, U = 50 / 355 = 0.141. The bending at
// the junctions adds a little (U at most 0.26).
TEST_F(DocScripts, AShellBelowItsBucklingPressurePassesTheStressCheck)
{
    const std::string steel = " 7 0 7 0 0 0 0 0 1\n";  // S355, von Mises check of type 211
    const std::string job =
        "AUFT\n Behaelter r = 1 m, t = 10 mm, Aussendruck 1 MN/m2\nALLG\n 0 3 4\nKOOR\n"
        " 1  -1.0  0.0  0.0  0.0\n 2   0.0  1.0  0.0  0.0\n 3   4.0  1.0  0.0  0.0\n 4   5.0  0.0  0.0  0.0\n -1\n"
        "FEST\n 1  -1.0  0.0  0.0\n -1\nSYST\n"
        " 1 'Boden'\n 1 2  0.01 0.01  0.0  0.0 0.0  0.0 0.0\n 0.3  2.1E8\n 3 40 1.0 0.0 0.0\n -1\n"
        " 2 'Mantel'\n 2 3  0.01 0.01  0.0  0.0 0.0  0.0 0.0\n 0.3  2.1E8\n 0 80 1.0 0.0 0.0\n -1\n"
        " 3 'Deckel'\n 3 4  0.01 0.01  0.0  0.0 0.0  0.0 0.0\n 0.3  2.1E8\n 3 40 1.0 4.0 0.0\n -1\n"
        "ABSC\n 1 1 1  0.0 1000.0 0.0 0.0 L\n 2 1 1  0.0 1000.0 0.0 0.0 L\n 3 1 1  0.0 1000.0 0.0 0.0 L\n -1\n"
        "SCHLUSS\nPROG-ID\n 7W-NOXA Berechnung\n V2.00\nBEAMBEM_PROPS\n 3\n"
        " 1 0 0 1  1.5707963 0.01 0.01  0.0 0.0 0.0 0.0\n" + steel +
        " 2 0 0 1  4.0 0.01 0.01  0.0 0.0 0.0 0.0\n" + steel +
        " 3 0 0 1  1.5707963 0.01 0.01  0.0 0.0 0.0 0.0\n" + steel +
        "GROUPS\n 0\nNACHWEISPUNKTE\n 0\n 0\n 0\n 0\nEINWIRK\n 1\n 1 1 0 0 'Aussendruck'\n"
        "LOADCASES\n 1\n 1 0 1 0 'Aussendruck'\n#NACHWEISE\n 1\n 211 0 1 3 'Spannungen EN 1993' 0\n 1.0 1.0\n 0\n"
        " 1 0 1 'Aussendruck' 0\n 1 1.0 1.0\n 1 -1\n 2 -1\n 3 -1\n 0\n";
    run_job("TANK", job);
    EXPECT_EQ(read_file(dir / "TANK.RTI").rfind("STAT 1\n", 0), 0u) << read_file(dir / "TANKnw.erf");
    const CheckTable t = read_check(dir, "TANK", 1);
    EXPECT_EQ(t.family, "steel");
    EXPECT_NEAR(t.at(2.0, "s_min", 2), -100.0, 0.1);
    EXPECT_NEAR(t.at(2.0, "s_v", 2), 86.60, 0.05);
    EXPECT_NEAR(t.at(2.0, "U", 2), 86.60 / 355.0, 0.001);
    EXPECT_NEAR(t.at(0.785, "U", 1), 50.0 / 355.0, 0.001);
    const size_t u = size_t(std::find(t.names.begin(), t.names.end(), "U") - t.names.begin());
    ASSERT_LT(u, t.names.size());
    double largest = 0.0;
    for (const auto& r : t.rows) largest = std::max(largest, r[2 + u]);
    EXPECT_GT(largest, 86.60 / 355.0);
    EXPECT_LT(largest, 0.26);
}
