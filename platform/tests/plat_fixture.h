// Test helpers of the platform stand-in: a fresh temporary folder per test and
// small file helpers; every test starts from the stand-in's start state.
#pragma once

#include "platform/plat_test.h"

#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

class PlatTest : public ::testing::Test {
protected:
    std::filesystem::path dir;

    void SetUp() override
    {
        plat_test_reset();
        plat_echo(false);
        plat_draw_log_enable(true);  // off unless a test turns it on
        char tmpl[] = "/tmp/plat_test_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override
    {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        plat_test_reset();
    }
    std::string path(const std::string &rel) const { return (dir / rel).string(); }
    static void write(const std::string &p, const std::string &bytes)
    {
        std::filesystem::create_directories(std::filesystem::path(p).parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
    }
    static std::string read(const std::string &p)
    {
        std::ifstream f(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    }
};
