// Graphics command lines of the section drawings in a result document: a
// text built whole and written at once, integers as "%d" and reals as "%f"
// in the C locale's form (whatever the process locale), each line led by a
// blank, edges as "1 x y x y".
#pragma once

#include <charconv>
#include <string>

struct PlotText {
    std::string text;
    void num(double v)
    {
        char buf[64];
        buf[0] = ' ';
        const auto r = std::to_chars(buf + 1, buf + sizeof buf, v, std::chars_format::fixed, 6);
        text.append(buf, r.ec == std::errc() ? r.ptr : buf + 1);
    }
    void line(const char* s) { text += s, text += '\n'; }
    void ints(const char* head, const int* v, int n)
    {
        text += head;
        for (int i = 0; i < n; ++i) text += ' ', text += std::to_string(v[i]);
        text += '\n';
    }
    void point(double x, double y) { num(x), num(y), text += '\n'; }
    void edge(double xa, double ya, double xb, double yb)
    {
        text += '1', num(xa), num(ya), num(xb), num(yb), text += '\n';
    }
    // A filled polygon of n points: fill colour, " 59", " 20 <pattern>",
    // " 60", " 18 n", the points, then the outline colour.
    void polygon(const int fill[3], const char* pattern_line, const int outline[3], int n, const double* x,
                 const double* y)
    {
        line(" 61");
        ints(" 50", fill, 3);
        line(" 59");
        line(pattern_line);
        line(" 60");
        ints(" 18", &n, 1);
        for (int j = 0; j < n; ++j) point(x[j], y[j]);
        line(" 61");
        ints(" 50", outline, 3);
        line(" 60");
    }
};
