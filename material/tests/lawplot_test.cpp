// Stress-strain line plot block: the range of the law narrowed to the asked
// strains, the step, the interval lines, the extremes and the stresses with
// zeros beyond the law, checked against hand values.
#include "material/lawplot.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> plot(const ConcreteLaw* c, const SteelLaw* s, double from, double to)
{
    FILE* f = std::tmpfile();
    EXPECT_EQ(Plot_Spannungsdehnungslinie(f, 1.5, 2.25, 7, 8, c, s, "B500", from, to), 1);
    std::string text;
    std::rewind(f);
    for (int ch; (ch = std::fgetc(f)) != EOF;) text += char(ch);
    std::fclose(f);
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

// Elastic-plastic steel: 500 MN/m² from 2.5 per mille, limit 20 per mille.
SteelLaw steel()
{
    SteelLaw s{};
    s.fy = s.fyC = 500000.0;
    s.k = s.kC = 1.0;
    s.epsU = s.epsUC = 0.02;
    s.es = s.esC = 2.0e8;
    return s;
}

}  // namespace

TEST(LawPlot, NullStreamWritesNothing)
{
    const SteelLaw s = steel();
    EXPECT_EQ(Plot_Spannungsdehnungslinie(nullptr, 0, 0, 0, 0, nullptr, &s, "x", -0.01, 0.01), 0);
}

// Range [-0.02, 0.02] narrowed to [-0.0035, 0.02]; step 0.0235 x 0.01 =
// 0.000235; (0.025 + 0.0035) / 0.000235 = 121.28 intervals up to 25 per
// mille (one more or less by the repeated addition).
TEST(LawPlot, SteelLineOverAWiderRange)
{
    const SteelLaw s = steel();
    const std::vector<std::string> l = plot(nullptr, &s, -0.0035, 0.025);
    ASSERT_GE(l.size(), 5u);
    EXPECT_EQ(l[0], "#SHOWXYPLOT");
    EXPECT_EQ(l[1], "0 1 0");
    EXPECT_EQ(l[2], " Spannungsdehnungslinie B500");
    EXPECT_EQ(l[3], "0 2.00 1.50 2.25");
    int n = 0;
    char tail[64];
    ASSERT_EQ(std::sscanf(l[4].c_str(), "%d %63[^\n]", &n, tail), 2);
    EXPECT_EQ(std::string(tail), "-3.500000 25.000000");
    EXPECT_NEAR(n, 121, 1);
    ASSERT_EQ(l.size(), size_t(5 + n + 5 + 2 + 2 + n));
    EXPECT_EQ(l[5], "-1 -3.500000 -1 -3.265000");
    EXPECT_EQ(l[6], "-1 -3.265000 -1 -3.030000");
    const size_t axis = size_t(5 + n);
    EXPECT_EQ(l[axis], "64 1");
    EXPECT_EQ(l[axis + 1], "0 2 2");
    EXPECT_EQ(l[axis + 2], " \xCC in MN/m\xCE/2\xCEr");
    EXPECT_EQ(l[axis + 3], " \xBE in \x89");
    EXPECT_EQ(l[axis + 4], " min \xCC = -500.0");
    EXPECT_EQ(l[axis + 5], " max \xCC = 500.0");
    EXPECT_EQ(l[axis + 6], "61 1 -500.000000 500.000000");
    EXPECT_EQ(l[axis + 7], "0 0 0");
    EXPECT_EQ(l[axis + 8], "0");
    // -3.5 and -3.265 per mille lie beyond the yield strain: -500 MN/m².
    EXPECT_EQ(l[axis + 9], "-500.000000 -500.000000");
    // 1 per mille into the elastic range: strain -3.5 + 11 x 0.235 = -0.915
    // per mille gives -183 MN/m².
    double a = 0, b = 0;
    ASSERT_EQ(std::sscanf(l[axis + 9 + 11].c_str(), "%lf %lf", &a, &b), 2);
    EXPECT_NEAR(a, -183.0, 1e-6);
    EXPECT_NEAR(b, -136.0, 1e-6);
    // Beyond 20 + 0.235 per mille the stresses are 0.
    EXPECT_EQ(l.back(), "0.000000 0.000000");
}

// Parabola-rectangle concrete of 17 MN/m² over [-3.5, 0] per mille asked
// over [-5, 1]: step 0.035 per mille, zeros below -3.5 - 0.035 per mille;
// minimum -17; the largest strain of the scan within the law is -5 + 142 x
// 0.035 = -0.03 per mille: -17 (1 - (1 - 0.03/2)^2) = -0.506.
TEST(LawPlot, ConcreteLineAndEmptyRange)
{
    ConcreteLaw c{};
    c.strength = 17000.0;
    c.epsCu = -0.0035;
    c.epsC2 = -0.002;
    c.exponent = 2.0;
    const std::vector<std::string> l = plot(&c, nullptr, -0.005, 0.001);
    int n = 0;
    ASSERT_EQ(std::sscanf(l[4].c_str(), "%d", &n), 1);
    EXPECT_NEAR(n, 171, 1);   // 6 / 0.035 = 171.4
    const size_t axis = size_t(5 + n);
    EXPECT_EQ(l[axis + 4], " min \xCC = -17.0");
    EXPECT_EQ(l[axis + 5], " max \xCC = -0.5");
    EXPECT_EQ(l[axis + 9], "0.000000 0.000000");

    // e_to below e_from: count -1, extremes 0, no interval lines.
    const std::vector<std::string> e = plot(&c, nullptr, 0.001, -0.001);
    ASSERT_EQ(e.size(), 14u);
    EXPECT_EQ(e[4], "-1 1.000000 -1.000000");
    EXPECT_EQ(e[5], "64 1");
    EXPECT_EQ(e[9], " min \xCC = 0.0");
    EXPECT_EQ(e[10], " max \xCC = 0.0");
    EXPECT_EQ(e[11], "61 1 0.000000 0.000000");
    // One strain only (from = to): no interval; the scan ends.
    const std::vector<std::string> one = plot(&c, nullptr, -0.001, -0.001);
    EXPECT_EQ(one[4], "0 -1.000000 -1.000000");
    EXPECT_EQ(one.size(), 14u);
}
