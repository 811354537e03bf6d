// Reading the design value tables (.RVW) back in the end-to-end tests: a
// header of four lines, then per station row a line " row status" and its
// values; the node rows follow the last station row without a head line.
#pragma once

#include "analysis/tests/frame_testutil.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

// The station rows of a table and the values of its node rows (all in one
// list, in file order).
struct ViewerTable {
    std::vector<std::vector<double>> rows;
    std::vector<long> status;   // the status word of each station row
    std::vector<double> nodes;
};

inline ViewerTable viewer_table(const std::filesystem::path& file)
{
    std::istringstream in(frametest::read_file(file));
    std::string line;
    for (int k = 0; k < 4 && std::getline(in, line); ++k) {
    }
    ViewerTable t;
    while (std::getline(in, line)) {
        std::istringstream l(line);
        std::vector<std::string> fields;
        for (std::string f; l >> f;)
            fields.push_back(f);
        if (fields.size() == 2 && line.find('e') == std::string::npos) {
            t.rows.emplace_back();
            t.status.push_back(std::strtol(fields[1].c_str(), nullptr, 10));
        }
        else if (!t.rows.empty())
            for (const std::string& f : fields)
                t.rows.back().push_back(std::strtod(f.c_str(), nullptr));
    }
    if (t.rows.size() > 1 && t.rows.back().size() > t.rows.front().size()) {
        t.nodes.assign(t.rows.back().begin() + long(t.rows.front().size()), t.rows.back().end());
        t.rows.back().resize(t.rows.front().size());
    }
    return t;
}

// The station rows only.
inline std::vector<std::vector<double>> viewer_rows(const std::filesystem::path& file)
{
    return viewer_table(file).rows;
}
