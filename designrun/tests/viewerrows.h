// Reading the design value tables (.RVW) back in the end-to-end tests: a
// header of four lines, then per station row a line " row status" and its
// values; the node rows follow the last station row without a head line.
// Also the base values of the load cases, read from the run's extract.
#pragma once

#include "analysis/extract.h"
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

// The base values (station 0) of load cases 1 .. n of the run's extract
// (none when the extract or a load case is missing).
inline std::vector<std::vector<double>> base_values(const std::filesystem::path& file, int n)
{
    ExtractReader r;
    std::vector<std::vector<double>> v;
    if (r.open(file.string()) != XTR_OK)
        return v;
    for (int id = 1; id <= n; ++id) {
        std::vector<double> b;
        if (r.find(id) < 0 || r.read_block(r.find(id), b) != XTR_OK || b.size() < 10)
            return {};
        v.emplace_back(b.begin(), b.begin() + 10);
    }
    return v;
}
