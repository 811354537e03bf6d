// A stream writing into memory for the graphics writer tests; text() reads
// what was written so far.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

struct MemStream {
    char* buf = nullptr;
    size_t size = 0;
    FILE* f = open_memstream(&buf, &size);
    ~MemStream()
    {
        if (f) std::fclose(f);
        std::free(buf);
    }
    std::string text()
    {
        if (f) std::fflush(f);
        return std::string(buf ? buf : "", size);
    }
    // For streams the writer closes itself.
    FILE* release()
    {
        FILE* r = f;
        f = nullptr;
        return r;
    }
};
