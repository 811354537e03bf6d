// The whole content of an update stream, read from its start; the stream is
// left at its end so that writing goes on there.
#pragma once

#include <cstdio>
#include <string>

inline std::string all_of(FILE *f)
{
    std::fflush(f);
    std::rewind(f);
    std::string s;
    int c;
    while ((c = std::fgetc(f)) != EOF)
        s.push_back(char(c));
    std::fseek(f, 0, SEEK_END);
    return s;
}
