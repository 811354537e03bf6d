// Test helpers of the run sequence: a scratch folder that the test works in,
// whole-file reads and writes, the run header and unit names as the main
// program sets them, and the start of the built program in a folder.
#pragma once

#include "analysis/datnm1.h"
#include "analysis/fehle1.h"
#include "analysis/filehnd.h"
#include "analysis/hio.h"
#include "analysis/j0050.h"
#include "analysis/progdr.h"
#include "analysis/recfile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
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

// A fresh empty folder /tmp/<stem>XXXXXX; an empty path when it cannot be
// made.
inline fs::path make_temp_dir(const std::string &stem)
{
    std::string tmpl = "/tmp/" + stem + "XXXXXX";
    if (mkdtemp(tmpl.data()) == nullptr)
        return {};
    return tmpl;
}

// Empties the tables of the file layers (work files, record files, file
// handles) and the protocol state.
inline void reset_files()
{
    HIO_Reset();
    DN_Reset();
    FileHandle_Reset();
    FEHLE_Reset();
}

// A work array of `capacity` words in `memory`, zeroed; 4-byte integers,
// 8-byte reals, the first usable index 1.
inline void use_work_array(std::vector<double> &memory, int32_t capacity)
{
    memory.assign((size_t)capacity, 0.0);
    Work_Array().base = memory.data();
    Work_Array().mem = MemoryDescriptor{capacity, 4, 8, 1.1};
}

// The run header of a test run: the job prefix and the title "Berechnung".
inline void start_run_header(const char *prefix)
{
    Run_Header_Reset();
    Run_Header_Set_Prefix(prefix, (int)std::strlen(prefix));
    Run_Header_Set_Title("Berechnung", 10);
}

// The unit names as the main program fills them: 5 and 2 without a name,
// 10 the work file <prefix>XX10.
inline void set_unit_names(const char *prefix)
{
    const std::string work = std::string(prefix) + "XX10";
    DATNM1_Reset();
    DATNM1_Set(0, 5, nullptr, -1);
    DATNM1_Set(1, 10, work.c_str(), (int32_t)work.size());
    DATNM1_Set(2, 2, nullptr, -1);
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
        dir = make_temp_dir("frame-test-");
        ASSERT_FALSE(dir.empty());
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
