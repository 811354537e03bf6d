// The folder of a benchmark's section stores: made fresh under /tmp before
// the stores are written, removed after the runs. The runs start once the
// stores have settled: a store changed less than 2 s before it is read is
// compared with its file at every call (the file system's time step may
// hide a rewrite), which a benchmark of the reading must not measure.
#pragma once

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace bench_stores {

inline std::filesystem::path& folder()
{
    static std::filesystem::path dir;
    return dir;
}

// Makes the folder /tmp/<name>XXXXXX.
inline void make_folder(const char* name)
{
    std::string tmpl = std::string("/tmp/") + name + "XXXXXX";
    const char* made = mkdtemp(tmpl.data());
    if (!made) {
        std::perror("mkdtemp");
        std::exit(1);
    }
    folder() = made;
}

// Lets the stores settle, runs the benchmarks, removes the folder.
inline int run_settled(int argc, char** argv)
{
    ::sleep(3);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(folder(), ec);
    return 0;
}

}  // namespace bench_stores
