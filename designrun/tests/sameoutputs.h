// Whole runs compared by their outputs: a job run by the built program in a
// folder of its own, and every file the run wrote, read back (the HIST line of
// the status files, which holds the time of the run, left out), so that two
// forms of the same job can be shown to give the same outputs byte for byte.
#pragma once

#include "analysis/tests/frame_testutil.h"

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace sameoutputs {

namespace fs = std::filesystem;

struct Run {
    int exit_code = -1;
    std::map<std::string, std::string> files;  // name -> content
};

inline bool ends_with_status_name(const std::string& name)
{
    if (name.size() < 4) return false;
    std::string end = name.substr(name.size() - 4);
    for (char& c : end) c = char(std::toupper(static_cast<unsigned char>(c)));
    return end == ".RTI" || end == ".ERF";
}

// Runs `exe prefix` in the fresh folder `dir` holding the job files given
// (name -> content); the outputs are every other file left there but the
// captured console text out.txt.
inline Run run_job(const std::string& exe, const fs::path& dir, const std::string& prefix,
                   const std::map<std::string, std::string>& inputs,
                   const std::vector<std::pair<std::string, std::string>>& env = {})
{
    fs::create_directories(dir);
    for (const auto& f : inputs) frametest::write_file(dir / f.first, f.second);
    Run r;
    r.exit_code = frametest::run_in(dir, exe, {prefix}, env);
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (!e.is_regular_file() || inputs.count(name) || name == "out.txt") continue;
        std::string text = frametest::read_file(e.path());
        if (ends_with_status_name(name)) {
            std::string kept;
            size_t at = 0;
            while (at < text.size()) {
                size_t end = text.find('\n', at);
                end = end == std::string::npos ? text.size() : end + 1;
                if (text.compare(at, 4, "HIST") != 0) kept.append(text, at, end - at);
                at = end;
            }
            text = kept;
        }
        r.files[name] = text;
    }
    return r;
}

// The names of the outputs that differ between two runs, or that only one of
// them wrote ("" when both wrote the same files byte for byte).
inline std::string differing(const Run& a, const Run& b)
{
    std::set<std::string> names;
    for (const auto& f : a.files) names.insert(f.first);
    for (const auto& f : b.files) names.insert(f.first);
    std::string out;
    for (const std::string& n : names) {
        const auto x = a.files.find(n), y = b.files.find(n);
        if (x == a.files.end() || y == b.files.end() || x->second != y->second) out += (out.empty() ? "" : " ") + n;
    }
    return out;
}

}  // namespace sameoutputs
