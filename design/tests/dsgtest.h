// Helpers of the design-data tests: a fresh temporary job folder with a short
// path (the job prefix of the design data is at most 19 characters), files
// written and read back byte for byte, and a stream over a text in memory
// and the text of a stream.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <string>

#include <unistd.h>

#include "base/projfile.h"

struct JobDir {
    std::string dir;
    JobDir()
    {
        char templ[] = "/tmp/dgXXXXXX";
        char* d = mkdtemp(templ);
        dir = d ? d : "/tmp";
    }
    ~JobDir()
    {
        std::error_code ec;
        if (dir.rfind("/tmp/dg", 0) == 0) std::filesystem::remove_all(dir, ec);
    }
    std::string path(const std::string& name) const { return dir + "/" + name; }
    void write(const std::string& name, const std::string& bytes) const
    {
        FILE* f = std::fopen(path(name).c_str(), "wb");
        if (!f) return;
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    // Content of the file, or "<missing>".
    std::string read(const std::string& name) const
    {
        FILE* f = std::fopen(path(name).c_str(), "rb");
        if (!f) return "<missing>";
        std::string s;
        int c;
        while ((c = std::fgetc(f)) != EOF) s.push_back(static_cast<char>(c));
        std::fclose(f);
        return s;
    }
};

// A read stream over the text (closed by the caller with fclose).
inline FILE* text_stream(const std::string& text)
{
    FILE* f = std::tmpfile();
    if (!f) return nullptr;
    std::fwrite(text.data(), 1, text.size(), f);
    std::rewind(f);
    return f;
}

// Everything in the stream from its start, as text.
inline std::string stream_text(FILE* f)
{
    std::rewind(f);
    std::string s;
    int c;
    while ((c = std::fgetc(f)) != EOF) s.push_back(static_cast<char>(c));
    return s;
}
