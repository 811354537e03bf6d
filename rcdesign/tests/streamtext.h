// All text written into a read/write stream so far (flushed and read from
// its start).
#pragma once

#include <cstdio>
#include <string>

inline std::string Stream_Text(FILE* f)
{
    std::fflush(f);
    std::rewind(f);
    std::string s;
    char buf[512];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
    return s;
}
