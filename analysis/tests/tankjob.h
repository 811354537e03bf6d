// The sample tank job as the starting point of end-to-end tests that change
// one line of it, and the status files the runs are compared with.
#pragma once

#include "frame_testutil.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace tankjob {

inline const std::string kDone = "STAT 1\nHIST Berechnung durchgeführt\n";
inline const std::string kWarned = "STAT 2\nHIST Berechnung bedingt durchgeführt\n";
inline const std::string kAborted = "STAT 3\nHIST Berechnung abgebrochen\n";

// The input file of examples/tank.
inline std::string tank()
{
    return frametest::read_file(std::filesystem::path(NOXA_SOURCE_DIR) / "examples" / "tank" / "TANKXXNX.EIN");
}

// The tank with the first occurrence of `from` replaced by `to`.
inline std::string tank_with(const std::string &from, const std::string &to)
{
    std::string s = tank();
    const size_t p = s.find(from);
    EXPECT_NE(p, std::string::npos) << from;
    if (p != std::string::npos)
        s.replace(p, from.size(), to);
    return s;
}

// A figure as the error records write it: 7 columns ("i7").
inline std::string i7(int v)
{
    char b[16];
    std::snprintf(b, sizeof b, "%7d", v);
    return b;
}

} // namespace tankjob
