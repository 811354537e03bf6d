// Fixture of the plane-element design tests: fresh platform, annex store and
// design state, a temporary job folder with the project prefix in it, and
// DATA and VDAT pointed at empty folders so that the annex store starts from
// its built-in defaults.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "base/projfile.h"
#include "nad/nadstate.h"
#include "platform/plat_test.h"
#include "rcdesign/rcstate.h"

class RcTest : public ::testing::Test {
protected:
    std::filesystem::path dir;

    void SetUp() override
    {
        plat_test_reset();
        plat_echo(false);
        Reset_NAD_State();
        Reset_Rcdesign_State();
        char tmpl[] = "/tmp/rcd_test_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        std::filesystem::create_directories(dir / "data");
        std::filesystem::create_directories(dir / "vdat");
        plat_setenv_kbz("DATA", (dir / "data").c_str());
        plat_setenv_kbz("VDAT", (dir / "vdat").c_str());
        ASSERT_NE(Set_Project_Prefix((dir / "AB01").c_str()), nullptr);
    }
    void TearDown() override
    {
        Reset_Rcdesign_State();
        Reset_NAD_State();
        plat_test_reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string path(const std::string& name) const { return (dir / name).string(); }
    std::string read(const std::string& name) const
    {
        std::ifstream f(path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    }
    void write(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(path(name), std::ios::binary) << bytes;
    }
};
