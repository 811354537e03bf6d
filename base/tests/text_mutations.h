// Test helper of the readers: deterministic mutations of a valid text (cut
// at every byte, each line lost, repeated, blown up or led by a NUL byte,
// each number replaced by extreme or foreign values, structural bytes lost,
// CR LF line ends, the text twice), and the check of a written text for
// numbers that are not finite.
#pragma once

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace basetest {

inline std::vector<std::string> split_lines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        const size_t stop = end == std::string::npos ? text.size() : end + 1;
        lines.push_back(text.substr(start, stop - start));
        start = stop;
    }
    return lines;
}

inline std::string join(const std::vector<std::string>& lines)
{
    std::string s;
    for (const std::string& l : lines)
        s += l;
    return s;
}

// The positions and lengths of the numbers of the text (tokens between
// white space that parse whole as a number).
inline std::vector<std::pair<size_t, size_t>> number_tokens(const std::string& text)
{
    std::vector<std::pair<size_t, size_t>> out;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
            ++i;
        size_t j = i;
        while (j < text.size() && !std::isspace(static_cast<unsigned char>(text[j])))
            ++j;
        if (j > i) {
            const std::string tok = text.substr(i, j - i);
            char* end = nullptr;
            std::strtod(tok.c_str(), &end);
            if (end && *end == '\0')
                out.emplace_back(i, j - i);
        }
        i = j;
    }
    return out;
}

// Every mutation of the text (deterministic, in a fixed order); the light
// set only cuts (at every fifth byte), drops and repeats (for the variants
// of a text).
inline std::vector<std::string> mutations(const std::string& text, bool light)
{
    std::vector<std::string> out;
    for (size_t n = 0; n < text.size(); n += light ? 5 : 1)
        out.push_back(text.substr(0, n));
    const std::vector<std::string> lines = split_lines(text);
    for (size_t i = 0; i < lines.size(); ++i) {
        std::vector<std::string> l = lines;
        l.erase(l.begin() + static_cast<long>(i));
        out.push_back(join(l));
        l = lines;
        l.insert(l.begin() + static_cast<long>(i), lines[i]);
        out.push_back(join(l));
        if (light)
            continue;
        l = lines;
        l[i] = std::string(5000, '9') + "\n";
        out.push_back(join(l));
        l[i] = std::string(5000, 'x') + "\n";
        out.push_back(join(l));
        l = lines;
        l[i].insert(0, 1, '\0');
        out.push_back(join(l));
    }
    if (light)
        return out;
    static const char* const kValues[] = {"-1",   "0",   "2147483647", "-2147483648", "1e308",
                                          "-1e308", "1.7e308", "nan", "inf", "x", "99999999999"};
    for (const auto& [pos, len] : number_tokens(text))
        for (const char* v : kValues) {
            std::string s = text;
            s.replace(pos, len, v);
            out.push_back(s);
        }
    // Structural bytes lost one at a time: name delimiters, line ends and
    // the entry mark.
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == 0xAE || c == 0xAF || c == '\n' || c == '#' || c == '\'') {
            std::string s = text;
            s.erase(i, 1);
            out.push_back(s);
            s = text;
            s[i] = '\0';
            out.push_back(s);
        }
    }
    std::string crlf;
    for (char c : text) {
        if (c == '\n')
            crlf += '\r';
        crlf += c;
    }
    out.push_back(crlf);
    out.push_back(text + text);
    return out;
}

// True when the text holds a number that is not finite as a token of its own
// (what a writer prints for one).
inline bool has_non_finite(const std::string& text)
{
    for (const auto& [pos, len] : number_tokens(text))
        if (!std::isfinite(std::strtod(text.substr(pos, len).c_str(), nullptr)))
            return true;
    return false;
}

}  // namespace basetest
