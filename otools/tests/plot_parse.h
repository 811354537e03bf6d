// Readers of the command lines that the drawing tests check: the lines of a
// command as numbers, texts with their points, and counts of commands; the
// check of a line against its hand coordinates.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace plotparse {

// Every line of the text that starts with the head (" 1  ", " 10 ", ...).
inline std::vector<std::string> rows(const std::string& text, const std::string& head)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string l;
    while (std::getline(in, l))
        if (l.rfind(head, 0) == 0) out.push_back(l);
    return out;
}

inline size_t count(const std::string& text, const std::string& line)
{
    size_t n = 0;
    std::istringstream in(text);
    std::string l;
    while (std::getline(in, l)) n += l == line;
    return n;
}

// The numbers of a line after its head, up to a text in guillemets.
inline std::vector<double> numbers(const std::string& row, size_t head)
{
    std::vector<double> v;
    std::istringstream in(row.substr(head, row.find('\xAE') == std::string::npos ? std::string::npos
                                                                                 : row.find('\xAE') - head));
    double d;
    while (in >> d) v.push_back(d);
    return v;
}

using Line = std::array<double, 4>;

// The command-1 lines.
inline std::vector<Line> lines(const std::string& text)
{
    std::vector<Line> out;
    for (const std::string& r : rows(text, " 1  ")) {
        Line l;
        if (std::sscanf(r.c_str(), " 1 %lf %lf %lf %lf", &l[0], &l[1], &l[2], &l[3]) == 4) out.push_back(l);
    }
    return out;
}

inline void expect_line(const Line& l, double x1, double y1, double x2, double y2, double tol = 1e-6)
{
    EXPECT_NEAR(l[0], x1, tol);
    EXPECT_NEAR(l[1], y1, tol);
    EXPECT_NEAR(l[2], x2, tol);
    EXPECT_NEAR(l[3], y2, tol);
}

// The numbers of a command line after its head against the hand values.
inline void expect_points(const std::string& row, size_t head, const std::vector<double>& xy, double tol = 1e-6)
{
    const auto v = numbers(row, head);
    ASSERT_EQ(v.size(), xy.size()) << row;
    for (size_t i = 0; i < xy.size(); ++i) EXPECT_NEAR(v[i], xy[i], tol) << row << " [" << i << "]";
}

struct Text {
    std::vector<double> numbers;  // the operands before the text
    std::string text;
};

// Texts of a command (" 2 ", " 3 ", " 9 ", " 10 ").
inline std::vector<Text> texts(const std::string& text, const std::string& head)
{
    std::vector<Text> out;
    for (const std::string& r : rows(text, head)) {
        const size_t a = r.find('\xAE'), b = r.rfind('\xAF');
        if (a == std::string::npos || b == std::string::npos) continue;
        out.push_back({numbers(r, head.size()), r.substr(a + 1, b - a - 1)});
    }
    return out;
}

}  // namespace plotparse
