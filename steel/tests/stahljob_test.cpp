// A job whose shell member is a steel section with a stress check of type 11
// runs through the whole program: the check runs point by point through the
// steel handlers with the check core installed and the run ends done.
#include "analysis/tests/frame_testutil.h"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace fs = frametest::fs;
using frametest::read_file;
using frametest::run_in;

std::string replaced(std::string s, const std::string& from, const std::string& to)
{
    const size_t at = s.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? s : s.replace(at, from.size(), to);
}

class SteelJob : public frametest::ScratchDir {};

TEST_F(SteelJob, StressCheckOfASteelWallRunsToTheEnd)
{
    // The sample tank with its wall as a steel member (design kind 1: grade 0,
    // checks of stresses, shear and von Mises) and a type-11 check in place of
    // the reinforced-concrete one.
    std::string job = read_file(fs::path(NOXA_SOURCE_DIR) / "examples/tankcheck/TANKXXNX.EIN");
    job = replaced(job, " 1 0 0 0  6.0 0.30 0.30  0.0 0.0 0.0 0.0\n 0 0\n",
                   " 1 0 0 1  6.0 0.30 0.30  0.0 0.0 0.0 0.0\n 7 0 0 1 1 1 0 0 0\n");
    job = replaced(job, " 41 1 1 1 '", " 11 1 1 1 '");
    frametest::write_file(dir / "TANKXXNX.EIN", job);
    ASSERT_EQ(run_in(dir, NOXA_EXE, {"TANK"}), 0) << read_file(dir / "out.txt");
    EXPECT_EQ(read_file(dir / "TANK.RTI"), "STAT 1\nHIST Berechnung durchgef\x81hrt\n");
    EXPECT_FALSE(fs::exists(dir / "TANKnw.erf"));
}

} // namespace
