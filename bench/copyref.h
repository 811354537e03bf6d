// The reference of the whole-run benchmarks: copying a run's own output.
// copy_files_ms reads every file of a folder that `pick` chooses (by its
// name) whole and writes it anew beside it as copy_<name>, one plain write
// per file, and returns the time in ms; `bytes` gets the bytes copied. Files
// named copy_... (the copies of an earlier call) are never chosen.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace copyref {

template <class Pick>
double copy_files_ms(const std::filesystem::path &dir, Pick pick, int64_t &bytes)
{
    const auto t0 = std::chrono::steady_clock::now();
    bytes = 0;
    for (auto &e : std::filesystem::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (name.rfind("copy_", 0) == 0 || !pick(name))
            continue;
        std::string b(size_t(std::filesystem::file_size(e.path())), '\0');
        std::ifstream f(e.path(), std::ios::binary);
        f.read(b.data(), std::streamsize(b.size()));
        std::FILE *o = std::fopen((dir / ("copy_" + name)).c_str(), "wb");
        if (!o)
            continue;
        std::fwrite(b.data(), 1, b.size(), o);
        std::fclose(o);
        bytes += int64_t(b.size());
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

} // namespace copyref
