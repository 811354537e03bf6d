// Test helper of the steel tests: the cross-section program and the section
// modeller as empty shell scripts in a folder EXEC points at, so that the
// modeller link finds them installed.
#pragma once

#include "platform/plat_test.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

// Makes dir/exec with both programs and sets EXEC to it.
inline void install_section_modeller(const std::string& dir)
{
    const std::string exec = dir + "/exec";
    std::filesystem::create_directories(exec + "/7w-bvok");
    for (const char* f : {"/7w-bvok/Q.EXE", "/7w-bvok/Sektmodel.exe"}) {
        std::ofstream(exec + f) << "#!/bin/sh\n";
        chmod((exec + f).c_str(), 0755);
    }
    plat_setenv_kbz("EXEC", exec.c_str());
}
