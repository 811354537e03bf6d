// The positions docs/input.md gives for a member-block field of the domain
// table, read from its row there (the tests take them from the user's
// reference, not from the table): the columns DIN 1045-1, EN 1992, old DIN
// 1045 of the tables of integers and of reals by family ("—" or a text: no
// position), or the one position of the tables of integers and of reals
// that every family reads at the same place. Several positions in a cell ("23, 24, 25, 26")
// belong to the fields that share the row, in the order of the domain table.
#pragma once

#include <array>
#include <cctype>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "design/codedfields.h"

namespace docpositions {

inline const std::vector<std::string>& doc_lines()
{
    static const std::vector<std::string> lines = [] {
        std::ifstream in(std::string(NOXA_SOURCE_DIR) + "/docs/input.md");
        std::vector<std::string> v;
        for (std::string line; std::getline(in, line);) v.push_back(line);
        return v;
    }();
    return lines;
}

inline std::vector<std::string> cells(const std::string& line)
{
    std::vector<std::string> out;
    std::stringstream s(line);
    std::string cell;
    while (std::getline(s, cell, '|')) {
        const size_t a = cell.find_first_not_of(' ');
        const size_t b = cell.find_last_not_of(' ');
        out.push_back(a == std::string::npos ? "" : cell.substr(a, b - a + 1));
    }
    return out;  // out[0] is the text before the first '|'
}

// The whole numbers a cell begins with ("23, 24, 25, 26"); none for "—" or
// a text.
inline std::vector<int> numbers(const std::string& cell)
{
    std::vector<int> v;
    const char* p = cell.c_str();
    while (std::isdigit((unsigned char)*p)) {
        char* end = nullptr;
        v.push_back(int(std::strtol(p, &end, 10)));
        p = end;
        while (*p == ',' || *p == ' ') ++p;
    }
    return v;
}

// The index of the field among the fields of the table that share its
// anchor (the bar diameters share one row).
inline size_t index_in_row(const CodedField& f)
{
    size_t k = 0;
    for (int i = 0; i < Coded_Field_Count(); ++i) {
        const CodedField& g = Coded_Field_At(i);
        if (&g == &f) return k;
        if (std::strcmp(g.anchor, f.anchor) == 0) ++k;
    }
    return k;
}

// Positions {DIN 1045-1, EN 1992, old DIN 1045} of a member-block field of
// the reinforced-concrete block (0: none), or nothing when docs/input.md has
// no table row for it.
inline std::optional<std::array<int, 3>> positions(const CodedField& f)
{
    const std::string* row = nullptr;
    for (const std::string& l : doc_lines())
        if (l.rfind("|", 0) == 0 && l.find(f.anchor) != std::string::npos) {
            row = &l;
            break;
        }
    if (!row) return std::nullopt;
    const std::vector<std::string> c = cells(*row);
    if (c.size() < 3) return std::nullopt;
    const size_t k = index_in_row(f);
    const std::vector<int> common = numbers(c[1]);
    if (!common.empty()) {
        // The table of reals every family reads at the same place: the
        // families whose checks read the field.
        const int p = common.size() > k ? common[k] : 0;
        return std::array<int, 3>{f.at.din ? p : 0, f.at.en ? p : 0, f.at.old ? p : 0};
    }
    if (c.size() < 5) return std::nullopt;
    std::array<int, 3> at{};
    for (int family = 0; family < 3; ++family) {
        const std::vector<int> v = numbers(c[size_t(2 + family)]);
        at[size_t(family)] = v.size() > k ? v[k] : 0;
    }
    return at;
}

}  // namespace docpositions
