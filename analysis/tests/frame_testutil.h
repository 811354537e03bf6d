// Test helpers of the run sequence: a scratch folder that the test works in,
// whole-file reads and writes, and the start of the built program in a folder.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace frametest {

namespace fs = std::filesystem;

inline std::string read_file(const fs::path &p)
{
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

inline void write_file(const fs::path &p, const std::string &text)
{
    std::ofstream f(p, std::ios::binary);
    f << text;
}

// A fresh folder under the system's temporary directory; the test runs in it
// (the protocol files are named by a 4-character prefix without a folder)
// and returns to the previous folder at the end.
class ScratchDir : public ::testing::Test {
protected:
    fs::path dir;
    fs::path old;
    void SetUp() override
    {
        char tmpl[] = "/tmp/frame-test-XXXXXX";
        char *d = mkdtemp(tmpl);
        ASSERT_NE(d, nullptr);
        dir = d;
        old = fs::current_path();
        fs::current_path(dir);
    }
    void TearDown() override
    {
        fs::current_path(old);
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

// Runs exe with the arguments in folder dir; returns the exit code (-1 when it
// did not exit normally). Standard output and error go to dir/out.txt.
inline int run_in(const fs::path &dir, const std::string &exe, const std::vector<std::string> &args,
                  const std::vector<std::pair<std::string, std::string>> &env = {})
{
    pid_t pid = fork();
    if (pid == 0) {
        if (chdir(dir.c_str()) != 0)
            _exit(127);
        FILE *o = std::freopen("out.txt", "w", stdout);
        (void)o;
        dup2(fileno(stdout), 2);
        std::vector<char *> argv;
        argv.push_back(const_cast<char *>(exe.c_str()));
        for (auto &a : args)
            argv.push_back(const_cast<char *>(a.c_str()));
        argv.push_back(nullptr);
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        for (auto &e : env)
            setenv(e.first.c_str(), e.second.c_str(), 1);
        execv(exe.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace frametest
