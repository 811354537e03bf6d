// Allocation helpers: thin wrappers around the C heap.  A zero size is served
// as one byte so that a successful request never answers null, and a zero
// size never frees a block behind the caller's back on reallocation.
#include "base/memhelp.h"

#include <cstdlib>
#include <cstring>

void* Mem_Malloc(const char*, int, const char*, int size)
{
    if (size < 0) return nullptr;
    return std::malloc(size > 0 ? static_cast<size_t>(size) : 1u);
}

void* Mem_Calloc(const char*, int, const char*, int count, int size)
{
    if (count < 0 || size < 0) return nullptr;
    if (count == 0 || size == 0) return std::calloc(1, 1);
    return std::calloc(static_cast<size_t>(count), static_cast<size_t>(size));
}

void* Mem_Realloc(const char*, int, const char*, void* block, int size)
{
    if (size < 0) return nullptr;
    return std::realloc(block, size > 0 ? static_cast<size_t>(size) : 1u);
}

void Mem_Free(const char*, int, const char*, void* block)
{
    std::free(block);
}

char* Mem_Strdup(const char*, int, const char*, const char* text)
{
    if (!text) return nullptr;
    size_t n = std::strlen(text) + 1;
    char* copy = static_cast<char*>(std::malloc(n));
    if (copy) std::memcpy(copy, text, n);
    return copy;
}
