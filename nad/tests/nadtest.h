// Fixture of the annex store tests: a fresh store and platform state, a
// temporary folder whose "data" and "vdat" subfolders DATA and VDAT point to
// (through the platform's KBZGetEnv overrides), file helpers and streams over
// texts.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/tests/scratch_stream.h"
#include "nad/nadfile.h"
#include "nad/nadstate.h"
#include "platform/plat_test.h"

class NadTest : public ::testing::Test {
protected:
    std::filesystem::path dir;

    void SetUp() override
    {
        plat_test_reset();
        plat_echo(false);
        Reset_NAD_State();
        char tmpl[] = "/tmp/nad_test_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        std::filesystem::create_directories(dir / "data" / "NAD");
        std::filesystem::create_directories(dir / "vdat" / "NADS");
        plat_setenv_kbz("DATA", (dir / "data").c_str());
        plat_setenv_kbz("VDAT", (dir / "vdat").c_str());
    }
    void TearDown() override
    {
        Reset_NAD_State();
        plat_test_reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string path(const std::string& rel) const { return (dir / rel).string(); }
    void write(const std::string& rel, const std::string& bytes) const
    {
        std::filesystem::create_directories((dir / rel).parent_path());
        std::ofstream(path(rel), std::ios::binary) << bytes;
    }
    std::string read(const std::string& rel) const
    {
        std::ifstream f(path(rel), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    }
};

// A scratch stream, optionally holding the text to be read from its start.
struct TextStream : basetest::Scratch {
    TextStream() = default;
    explicit TextStream(const std::string& text) { put(text); }
};

// The lines of a text without their line feeds.
inline std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> out;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

inline std::string join_lines(const std::vector<std::string>& lines, size_t from, size_t to)
{
    std::string r;
    for (size_t i = from; i < to && i < lines.size(); ++i) r += lines[i] + "\n";
    return r;
}

// An annex file with the given header and a gamma_c of the persistent situation.
inline std::string nad_annex_text(int id, const std::string& name, int mode, double gamma_c)
{
    NADRecord r;
    std::memset(&r, 0, sizeof r);
    Reset_NAD_Record(&r);
    r.id = id;
    r.mode_flag = mode;
    std::snprintf(r.name, sizeof r.name, "%s", name.c_str());
    r.ec2.gamma_c[0] = gamma_c;
    TextStream s;
    Write_NAD_File(s.f, &r);
    return s.all();
}
