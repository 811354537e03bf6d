// Running the scripts of docs/ in the end-to-end tests: whether python3 is
// there, and one script run in a folder with its output in out.txt.
#pragma once

#include "analysis/tests/frame_testutil.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace docscript {

inline const std::filesystem::path kSource = NOXA_SOURCE_DIR;

inline bool have_python() { return std::system("python3 -c pass >/dev/null 2>&1") == 0; }

// Runs a script of docs/ in the folder; its output (standard output and
// error) is left in out.txt.
inline int run_script(const std::filesystem::path& dir, const std::string& script,
                      const std::vector<std::string>& args)
{
    std::vector<std::string> argv = {"python3", (kSource / "docs" / script).string()};
    argv.insert(argv.end(), args.begin(), args.end());
    return frametest::run_in(dir, "/usr/bin/env", argv);
}

} // namespace docscript
