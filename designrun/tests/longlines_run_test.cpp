// Whole runs of the samples with long lines in the sections that both the
// check before the analysis and the design step read: the key line of the
// member detail points padded to 510, 511 and 5000 characters, and the first
// line of a generation rule stretched by blanks or a long remark (and written
// as version 3 with a remark). Both steps read each section by one reader, so
// every form runs as the plain one does, byte for byte, with the values as
// given.
#include "analysis/tests/frame_testutil.h"
#include "designrun/tests/sameoutputs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#ifndef NOXA_EXE
#error "NOXA_EXE must name the built program"
#endif

using frametest::read_file;
namespace fs = std::filesystem;

namespace {

std::string sample(const char* name) { return read_file(fs::path(NOXA_SOURCE_DIR) / "examples" / name / "TANKXXNX.EIN"); }

// The text with the first `from` replaced by `to` (empty when `from` is not
// in it, which fails the case).
std::string edited(std::string text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    if (at == std::string::npos) return std::string();
    return text.replace(at, from.size(), to);
}

class LongLines : public frametest::ScratchDir {
protected:
    int runs = 0;
    sameoutputs::Run run(const std::string& job)
    {
        return sameoutputs::run_job(NOXA_EXE, fs::current_path() / ("run" + std::to_string(++runs)), "TANK",
                                    {{"TANKXXNX.EIN", job}}, {{"ASAN_OPTIONS", "detect_leaks=0"}});
    }
    static std::string status(const sameoutputs::Run& r)
    {
        const auto it = r.files.find("TANK.RTI");
        return it == r.files.end() ? std::string() : it->second.substr(0, 7);
    }
};

// The detail line of the wall's base with switch 7 off (the sample's line
// holds the default switches): the member tables of the point then lack the
// group that switch adds, so a run that fell back to the defaults shows.
TEST_F(LongLines, DetailKeyLineOfAnyLengthIsTakenByBothSteps)
{
    const std::string given = edited(sample("tankrc"), " 1 0.0 18 1 1 1 1 1 1 1 1 0 1 1 1 1 2 1 1 1 0\n",
                                     " 1 0.0 18 1 1 1 1 1 1 0 1 0 1 1 1 1 2 1 1 1 0\n");
    ASSERT_FALSE(given.empty());
    const sameoutputs::Run plain = run(given);
    ASSERT_EQ(plain.exit_code, 0);
    ASSERT_EQ(status(plain), "STAT 1\n");
    // The switch shows: the sample's own line (the defaults) gives other
    // detail tables.
    const sameoutputs::Run defaults = run(sample("tankrc"));
    ASSERT_EQ(status(defaults), "STAT 1\n");
    EXPECT_NE(sameoutputs::differing(plain, defaults), "");

    for (const size_t length : {size_t(510), size_t(511), size_t(512), size_t(5000)}) {
        SCOPED_TRACE(length);
        const std::string key = "2DETAILPOINTS" + std::string(length - 13, ' ');
        ASSERT_EQ(key.size(), length);
        const std::string job = edited(given, "2DETAILPOINTS\n", key + "\n");
        ASSERT_FALSE(job.empty());
        const sameoutputs::Run r = run(job);
        EXPECT_EQ(r.exit_code, 0);
        EXPECT_EQ(status(r), "STAT 1\n");
        EXPECT_EQ(sameoutputs::differing(r, plain), "");
    }
}

// The first line of the sample's rule, "4 0 0 1 0 0 0 0 1 1 0", in longer
// forms that mean the same: both steps read it by one reader.
TEST_F(LongLines, LongFirstLineOfARuleIsReadAlikeByBothSteps)
{
    const std::string head = "4 0 0 1 0 0 0 0 1 1 0\n";
    const std::string job = sample("tankrules");
    ASSERT_NE(job.find(head), std::string::npos);
    const sameoutputs::Run plain = run(job);
    ASSERT_EQ(plain.exit_code, 0);
    const std::string stat = status(plain);
    ASSERT_FALSE(stat.empty());

    std::string spread;  // 100 blanks before every value: a line of 1111 characters
    for (const char* v : {"4", "0", "0", "1", "0", "0", "0", "0", "1", "1", "0"})
        spread += std::string(100, ' ') + v;
    const struct {
        const char* name;
        std::string line;
    } forms[] = {
        {"a remark of 3000 characters", "4 0 0 1 0 0 0 0 1 1 0 / " + std::string(3000, 'r') + "\n"},
        {"the values spread over 1111 characters", spread + "\n"},
        // Version 3 has no w5 (taken as 0) and, as every version, may end its
        // first line with a remark.
        {"version 3 with a remark", "3 0 0 1 0 0 0 0 1 1 / Version 3 ohne w5\n"},
    };
    for (const auto& f : forms) {
        SCOPED_TRACE(f.name);
        const sameoutputs::Run r = run(edited(job, head, f.line));
        EXPECT_EQ(r.exit_code, plain.exit_code);
        EXPECT_EQ(status(r), stat);
        EXPECT_EQ(sameoutputs::differing(r, plain), "");
    }
}

}  // namespace
