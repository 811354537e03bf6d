// Legitimate reals of the member block are never refused: every real of the
// domain table with a range, set at both ends of its range and drawn at
// random within it (seeded), on the wall of examples/tankrc (DIN 1045-1:
// the design with shear, the stress check and a fatigue check of the
// reinforcement, the concrete and the links) and of examples/tankec (EN
// 1992-1-1), with a concrete class, a lightweight class and with a
// concrete and a steel of the user's values, normal and lightweight. The
// run reports no 5003 and does not stop.
#include "analysis/tests/frame_testutil.h"
#include "design/codedfields.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using frametest::read_file;
using frametest::run_in;
namespace fs = std::filesystem;

struct Config {
    const char* example;
    int family;         // 0 DIN 1045-1, 1 EN 1992-1-1
    bool user;          // a concrete and a steel of the user's values
    double density;     // of the user's concrete, kg/m³ (below 2200 lightweight)
    int lightClass = 0; // a lightweight class (22 to 32), or 0
};

// The member's line of whole numbers or of reals, with value v at position
// pos (from 1).
void set_value(std::string& job, bool ints, int pos, double v)
{
    const size_t counts = job.find(" 77 110\n");
    ASSERT_NE(counts, std::string::npos);
    size_t start = counts + 8;
    if (!ints) start = job.find('\n', start) + 1;
    const size_t end = job.find('\n', start);
    std::istringstream in(job.substr(start, end - start));
    std::vector<std::string> fields;
    for (std::string f; in >> f;) fields.push_back(f);
    ASSERT_LE(size_t(pos), fields.size());
    std::ostringstream text;
    text.precision(7);
    text << v;
    fields[size_t(pos - 1)] = text.str();
    std::string line;
    for (const std::string& f : fields) line += " " + f;
    job.replace(start, end - start, line);
}

void replace_once(std::string& job, const std::string& from, const std::string& to)
{
    const size_t at = job.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    job.replace(at, from.size(), to);
}

// Whether the field is a ranged real of the block (or the loading age) that
// the configuration's checks may read at all.
bool ranged(const CodedField& f, const Config& c)
{
    if (f.part != CODED_MEMBER || std::strncmp(f.id, "rc.", 3) != 0) return false;
    if (f.integer && std::strcmp(f.id, "rc.loading_age") != 0) return false;
    if (Coded_Position(f, c.family) <= 0) return false;
    // The density at the same place: of the user's concrete or of the
    // lightweight class.
    if (!std::strcmp(f.id, "rc.density")) return !c.lightClass;
    if (!std::strcmp(f.id, "rc.density_light")) return c.lightClass != 0;
    // E_c by the density of the user's concrete.
    if (!std::strcmp(f.id, "rc.e_c")) return !c.user || c.density >= 2200.0;
    if (!std::strcmp(f.id, "rc.e_c_light")) return c.user && c.density < 2200.0;
    return true;
}

// The value of a field: mode 0 the lower end of its range (above 0 where 0
// also stands), 1 the upper end, 2 drawn.
double value_of(const CodedField& f, int mode, std::mt19937& rng)
{
    // The span that is more than the 0 of "not given"; an open upper end is
    // taken as ten times the lower one.
    int k = f.n_spans - 1;
    if (f.spans[k].lo == 0.0 && f.spans[k].hi == 0.0 && k > 0) k = 0;
    if (mode == 2) k = std::uniform_int_distribution<int>(0, f.n_spans - 1)(rng);
    const double lo = f.spans[k].lo;
    const double hi = f.spans[k].hi >= CODED_OPEN ? 10.0 * std::max(lo, 1.0) : f.spans[k].hi;
    if (mode == 0) return lo;
    if (mode == 1) return hi;
    const double v = std::uniform_real_distribution<double>(lo, hi)(rng);
    return f.integer ? std::floor(v) : v;
}

class MemberRanges : public frametest::ScratchDir {
protected:
    // The job of the configuration with every ranged real set by mode;
    // the user's materials keep what they need (f_ck, density, f_yk,
    // eps_su above 0).
    std::string job(const Config& c, int mode, std::mt19937& rng, std::string* values)
    {
        std::string job = read_file(fs::path(NOXA_SOURCE_DIR) / "examples" / c.example / "TANKXXNX.EIN");
        if (c.family == 0) {
            // Check 3 a fatigue check of the reinforcement (and so of the
            // links) and of the concrete, on the member with the fatigue
            // check allowed.
            replace_once(job, " 32 0 1 1 'Rissbreite' 0\n 1.0 1.0\n 4 0 0 1 2 0 0\n",
                         " 33 0 1 1 'Ermuedung' 0\n 1.0 1.0\n 0 1 1 0 2 0 0\n");
            set_value(job, true, 23, 1);
        }
        const bool din = c.family == 0;
        if (c.lightClass) set_value(job, true, din ? 18 : 37, c.lightClass);
        if (c.user) {
            set_value(job, true, din ? 18 : 37, 34);
            set_value(job, true, din ? 19 : 38, 13);
            set_value(job, true, din ? 20 : 39, 13);
        }
        for (int i = 0; i < Coded_Field_Count(); ++i) {
            const CodedField& f = Coded_Field_At(i);
            if (!ranged(f, c)) continue;
            double v = value_of(f, mode, rng);
            const std::string id = f.id;
            const bool needed = id == "rc.f_ck" || id == "rc.f_yk" || id == "rc.eps_su";
            if (c.user && needed && v == 0.0) v = value_of(f, 1, rng);
            if (id == "rc.density") v = c.user ? c.density : v;
            if (id == "rc.fatigue_range" && v == 0.0) v = 175.0;
            const int pos = Coded_Position(f, c.family);
            set_value(job, f.integer, pos, v);
            *values += " " + id + "=" + std::to_string(v);
        }
        return job;
    }

    void expect_taken(const Config& c, int mode, std::mt19937& rng)
    {
        std::string values;
        const std::string text = job(c, mode, rng, &values);
        SCOPED_TRACE(std::string(c.example) + (c.user ? " user materials" : "") + values);
        for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
        frametest::write_file(dir / "TANKXXNX.EIN", text);
        const int code = run_in(dir, NOXA_EXE, {"TANK"});
        const std::string protocols = read_file(dir / "TANK.ERF") + read_file(dir / "TANKnw.erf");
        EXPECT_NE(3, code) << read_file(dir / "out.txt");
        EXPECT_EQ(std::string::npos, protocols.find("5003")) << protocols;
        EXPECT_NE(0u, read_file(dir / "TANK.RTI").rfind("STAT 3", 0)) << read_file(dir / "TANK.RTI");
    }
};

const Config kConfigs[] = {
    {"tankrc", 0, false, 0.0},   {"tankrc", 0, true, 2400.0}, {"tankrc", 0, true, 1600.0},
    {"tankec", 1, true, 2200.0}, {"tankec", 1, true, 800.0},   {"tankrc", 0, false, 0.0, 22},
    {"tankec", 1, false, 0.0, 32},
};

TEST_F(MemberRanges, TheEndsOfEveryRangeAreTaken)
{
    std::mt19937 rng(1);
    for (const Config& c : kConfigs)
        for (int mode : {0, 1}) expect_taken(c, mode, rng);
}

// Seed of the values drawn within each field's range for the whole jobs.
constexpr unsigned kRangeValuesSeed = 229;

TEST_F(MemberRanges, ValuesDrawnWithinTheRangesAreTaken)
{
    std::mt19937 rng(kRangeValuesSeed);
    for (int round = 0; round < 2; ++round)
        for (const Config& c : kConfigs) expect_taken(c, 2, rng);
}

}  // namespace
