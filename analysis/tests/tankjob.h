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

// The input file of the sample examples/<name>.
inline std::string example(const std::string &name)
{
    return frametest::read_file(std::filesystem::path(NOXA_SOURCE_DIR) / "examples" / name / "TANKXXNX.EIN");
}

// The input file of examples/tank.
inline std::string tank() { return example("tank"); }

// `s` with the first occurrence of `from` replaced by `to` (the test fails
// when `from` is not there).
inline std::string with_replaced(std::string s, const std::string &from, const std::string &to)
{
    const size_t p = s.find(from);
    EXPECT_NE(p, std::string::npos) << from;
    if (p != std::string::npos)
        s.replace(p, from.size(), to);
    return s;
}

// The tank with the first occurrence of `from` replaced by `to`.
inline std::string tank_with(const std::string &from, const std::string &to) { return with_replaced(tank(), from, to); }

// Number (from 1) of the line of `text` that holds `needle`.
inline int line_of(const std::string &text, const std::string &needle)
{
    const size_t p = text.find(needle);
    int n = 1;
    for (size_t k = 0; k < p && k < text.size(); ++k)
        n += text[k] == '\n';
    return n;
}

// An integer as the field "i7" of an error record.
inline std::string i7(int v)
{
    char b[16];
    std::snprintf(b, sizeof b, "%7d", v);
    return b;
}

} // namespace tankjob
