// Number readers shared by the text blocks of the two editors: each answers
// false on a missing or malformed field, and a real must be finite.
#pragma once

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/textblock.h"

namespace editors_scan {

inline bool read_int(FILE* f, int* v) { return std::fscanf(f, "%d", v) == 1; }

inline bool read_real(FILE* f, double* v) { return std::fscanf(f, "%lf", v) == 1 && std::isfinite(*v); }

inline bool read_ints(FILE* f, int* v, int n)
{
    for (int i = 0; i < n; ++i)
        if (!read_int(f, &v[i]))
            return false;
    return true;
}

inline bool read_reals(FILE* f, double* v, int n)
{
    for (int i = 0; i < n; ++i)
        if (!read_real(f, &v[i]))
            return false;
    return true;
}

// A name as it stands between the bytes 0xAE and 0xAF of a block: a
// guillemet inside would end it early when read back and put the rest of the
// block out of step, so it is written as '<' or '>' (as the quoted names and
// text blocks of the program's other files).
inline std::string block_name(const char* name)
{
    std::string s = name ? name : "";
    for (char& c : s) {
        if (static_cast<unsigned char>(c) == 0xAE)
            c = '<';
        else if (static_cast<unsigned char>(c) == 0xAF)
            c = '>';
    }
    return s;
}

// A remark as the text block "TXB<n>" and its n bytes, read whole: false
// when the head is missing or the text breaks off short of its n bytes (a
// cut block, or a NUL byte inside, which would end the text unseen). *text
// is the text read (null for "TXB0"), to be freed by the caller.
inline bool read_whole_text_block(FILE* f, char** text)
{
    *text = nullptr;
    int ch;
    do
        ch = std::fgetc(f);
    while (ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r');
    const long start = std::ftell(f) - 1;
    long long length = -1;
    if (ch != 'T' || std::fscanf(f, "XB%lld", &length) != 1 || length < 0) {
        if (ch != EOF)
            std::fseek(f, start, SEEK_SET);
        return false;
    }
    std::fseek(f, start, SEEK_SET);
    *text = Read_Text_Block(f);
    const long long read = *text ? static_cast<long long>(std::strlen(*text)) : 0;
    return read == length;
}

}  // namespace editors_scan
