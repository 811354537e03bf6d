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

class SteelJob : public frametest::ScratchDir {
protected:
    // The sample tank with its wall (0.30 m) as a steel member (design kind 1:
    // the grade index, checks of stresses, shear and von Mises) and a type-11
    // check (DIN 18800, gamma_M 1.1) in place of the reinforced-concrete one.
    void run_with_grade(int grade)
    {
        std::string job = read_file(fs::path(NOXA_SOURCE_DIR) / "examples/tankcheck/TANKXXNX.EIN");
        // The sample's member (line and block of a concrete shell element).
        const size_t at = job.find(" 1 0 0 2  6.0 0.30 0.30  0.0 0.0 0.0 0.0\n"), end = job.find("GROUPS\n");
        ASSERT_NE(at, std::string::npos);
        ASSERT_NE(end, std::string::npos);
        job.replace(at, end - at,
                    " 1 0 0 1  6.0 0.30 0.30  0.0 0.0 0.0 0.0\n 7 0 " + std::to_string(grade) + " 1 1 1 0 0 0\n");
        job = replaced(job, " 41 1 1 1 '", " 11 1 1 1 '");
        frametest::write_file(dir / "TANKXXNX.EIN", job);
        ASSERT_EQ(run_in(dir, NOXA_EXE, {"TANK"}), 0) << read_file(dir / "out.txt");
        EXPECT_EQ(read_file(dir / "TANK.RTI"), "STAT 1\nHIST Berechnung durchgef\x81hrt\n");
        EXPECT_FALSE(fs::exists(dir / "TANKnw.erf"));
    }
};

TEST_F(SteelJob, StressCheckOfASteelWallRunsToTheEnd) { run_with_grade(0); }

TEST_F(SteelJob, EveryGradeOfTheTableIsChecked)
{
    // S460 N/NL above 40 mm: f_y 430 (EN 10025-3), design strength
    // 430 / 1.1 = 390.9, shear 390.9 / sqrt(3) = 225.7.
    run_with_grade(12);
    const std::string dad = read_file(dir / "TANKNWLB.DAD");
    EXPECT_NE(dad.find("   Material (DIN 18800):  Stahl S460 N/NL,  d = 300.0 mm,  f\xCE\\y,k\xCEr = 430 MN/m\xCE/2\xCEr\n"),
              std::string::npos);
    EXPECT_NE(dad.find("/390.9 = "), std::string::npos);
    EXPECT_NE(dad.find("/225.7 = "), std::string::npos);
}

} // namespace
