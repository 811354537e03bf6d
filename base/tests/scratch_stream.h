// Test helper of the base layer: a scratch stream in a temporary file that a
// test writes and then reads back from the start, for the text and binary
// writers and readers.
#pragma once

#include <cstdio>
#include <string>

namespace basetest {

// A scratch stream: write, then read back from the start.
struct Scratch {
    FILE* f = std::tmpfile();
    ~Scratch() { if (f) std::fclose(f); }
    std::string all()
    {
        std::rewind(f);
        std::string r;
        int c;
        while ((c = std::fgetc(f)) != EOF) r += static_cast<char>(c);
        std::rewind(f);
        return r;
    }
    void put(const std::string& bytes)
    {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::rewind(f);
    }
    // What is left to read from the current position.
    std::string rest()
    {
        std::string r;
        int c;
        while ((c = std::fgetc(f)) != EOF) r += static_cast<char>(c);
        return r;
    }
};

}  // namespace basetest
