// Whole runs of the built program compared byte for byte with reference
// output: the sample tank job and generated jobs of several sizes
// (genjob.h). The reference files were written by the program whose results
// the closed-form tests (xtr_run_test.cpp) hold against shell theory; small
// jobs keep every output file under tests/data/wholerun/<job>/, large ones
// only the size and a 64-bit FNV-1a checksum of each file in
// tests/data/wholerun/checksums.txt.
//
// With the environment variable NOXA_WRITE_REFERENCE set to a folder, the
// tests write the files and the checksum list there instead of comparing.
#include "frame_testutil.h"
#include "genjob.h"
#include "runjob.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>

#ifndef NOXA_EXE
#error "NOXA_EXE must name the built program"
#endif

namespace fs = std::filesystem;
using frametest::read_file;
using frametest::run_in;
using frametest::write_file;

namespace {

const fs::path kData = fs::path(NOXA_SOURCE_DIR) / "analysis" / "tests" / "data" / "wholerun";

uint64_t fnv1a(const std::string &s)
{
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

std::string hex(uint64_t v)
{
    char b[20];
    std::snprintf(b, sizeof b, "%016llx", (unsigned long long)v);
    return b;
}

const char *write_dir() { return std::getenv("NOXA_WRITE_REFERENCE"); }

// Every file the run left in the folder, by name, without the input and the
// captured console output.
std::map<std::string, std::string> outputs(const fs::path &dir, const std::string &input)
{
    std::map<std::string, std::string> out;
    for (const auto &e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (name != input && name != "out.txt")
            out[name] = read_file(e.path());
    }
    return out;
}

struct Job {
    std::string name;     // reference folder / key in the checksum list
    std::string prefix;
    std::string input;    // text of the input file
};

Job generated(const std::string &name, genjob::Params p) { return Job{name, "GEN ", genjob::job(p)}; }

std::map<std::string, std::string> run_job(const fs::path &dir, const Job &job)
{
    std::string prefix = job.prefix;
    while (!prefix.empty() && prefix.back() == ' ')
        prefix.pop_back();
    const std::string input = prefix + "XXNX.EIN";
    write_file(dir / input, job.input);
    const int rc = run_in(dir, NOXA_EXE, {prefix});
    EXPECT_EQ(rc, 0) << read_file(dir / "out.txt");
    return outputs(dir, input);
}

class WholeRun : public frametest::ScratchDir {
protected:
    // Every output file equal to the stored reference files, and no file more
    // or less.
    void compare_files(const Job &job)
    {
        const auto out = run_job(dir, job);
        const fs::path ref = kData / job.name;
        if (const char *w = write_dir()) {
            fs::create_directories(fs::path(w) / job.name);
            for (const auto &[name, bytes] : out)
                write_file(fs::path(w) / job.name / name, bytes);
            return;
        }
        ASSERT_TRUE(fs::is_directory(ref)) << ref;
        std::set<std::string> expected;
        for (const auto &e : fs::directory_iterator(ref))
            expected.insert(e.path().filename().string());
        std::set<std::string> got;
        for (const auto &f : out)
            got.insert(f.first);
        EXPECT_EQ(got, expected);
        for (const auto &name : expected) {
            const auto it = out.find(name);
            if (it == out.end())
                continue;
            EXPECT_TRUE(it->second == read_file(ref / name)) << job.name << ": " << name << " differs";
        }
    }

    // Size and checksum of every output file equal to the checksum list.
    void compare_checksums(const Job &job)
    {
        const auto out = run_job(dir, job);
        std::ostringstream lines;
        for (const auto &[name, bytes] : out)
            lines << job.name << ' ' << name << ' ' << bytes.size() << ' ' << hex(fnv1a(bytes)) << '\n';
        if (const char *w = write_dir()) {
            std::FILE *f = std::fopen((fs::path(w) / "checksums.txt").c_str(), "ab");
            ASSERT_NE(f, nullptr);
            std::fputs(lines.str().c_str(), f);
            std::fclose(f);
            return;
        }
        std::istringstream all(read_file(kData / "checksums.txt"));
        std::string expected, line;
        while (std::getline(all, line))
            if (line.rfind(job.name + ' ', 0) == 0)
                expected += line + '\n';
        ASSERT_FALSE(expected.empty()) << "no checksums for " << job.name;
        EXPECT_EQ(lines.str(), expected);
    }
};

TEST_F(WholeRun, SampleTankJobGivesTheReferenceFiles)
{
    Job job{"tank", "TANK", read_file(fs::path(NOXA_SOURCE_DIR) / "examples" / "tank" / "TANKXXNX.EIN")};
    compare_files(job);
}

TEST_F(WholeRun, SmallGeneratedJobsGiveTheReferenceFiles)
{
    compare_files(generated("gen_3x4_lc2", {3, 4, 2, false}));
    compare_files(generated("gen_3x4_lc9_branched", {3, 4, 9, true}));
}

TEST_F(WholeRun, LargerGeneratedJobsGiveTheReferenceChecksums)
{
    const Job jobs[] = {
        generated("gen_12x6_lc17_branched", {12, 6, 17, true}),
        generated("gen_40x10_lc30", {40, 10, 30, false}),
        // More than 100 load cases: the id tables of the extracts grow.
        generated("gen_60x8_lc120_branched", {60, 8, 120, true}),
    };
    for (const Job &job : jobs) {
        for (const auto &e : fs::directory_iterator(dir))
            fs::remove_all(e.path());
        compare_checksums(job);
    }
}

// The records of the work file moved one by one through the disk (no record
// held in memory): the extracts and viewer files are the same bytes.
TEST_F(WholeRun, RecordsOnTheDiskGiveTheSameFiles)
{
    if (write_dir())
        GTEST_SKIP() << "reference files come from the program";
    const Job job = generated("gen_3x4_lc9_branched", {3, 4, 9, true});
    write_file(dir / "GENXXNX.EIN", job.input);
    std::vector<double> memory(size_t(1) << 20);
    const runjob::Times t = runjob::run("GEN ", memory, 0);
    frametest::reset_files();
    ASSERT_TRUE(t.ok);
    const fs::path ref = kData / job.name;
    int compared = 0;
    for (const auto &e : fs::directory_iterator(ref)) {
        const std::string name = e.path().filename().string();
        if (!name.ends_with(".xtr") && !name.ends_with(".rvw"))
            continue;
        EXPECT_TRUE(read_file(dir / name) == read_file(e.path())) << name;
        ++compared;
    }
    EXPECT_EQ(compared, 9 + 6);   // nine load cases, syst.rvw, syst.xtr and the four extracts
}

} // namespace
