// Whole runs of a bending design after EN 1992-1-1 (the German annex) of a
// cylinder wall (r 5 m, 6 m high, h 30 cm, axis distances 5 cm) of a
// concrete of the user's values (code 34): f_ck and the density typed,
// every other value left 0 for the design to derive. The echo of the check
// parameters in the detail-point list shows the values the design takes,
// not the zeros typed.
#include "analysis/tests/frame_testutil.h"
#include "designrun/tests/walljob.h"
#include "designrun/tests/wallshear.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#ifndef NOXA_EXE
#error "NOXA_EXE must name the built program"
#endif

using frametest::read_file;
namespace fs = std::filesystem;

namespace {

// EN 1992 positions (from 0): integer 36 the concrete 34 (the user's
// values), 37, 38 steel 2; reals 0 to 3 the axis distances, 48 the
// density, 57 f_ck.
std::string job(double fck, double density)
{
    std::vector<double> reals(110, 0.0);
    for (int k = 0; k < 4; ++k)
        reals[size_t(k)] = 5.0;
    reals[48] = density;
    reals[57] = fck;
    std::ostringstream o;
    o << "AUFT\n Wand aus eigenem Beton\nALLG\n 0 1 2\nKOOR\n 1  0.0  5.0  0.0  0.0\n 2  6.0  5.0  0.0  0.0\n"
         " -1\nFEST\n 1  -1.0  -1.0  -1.0\n -1\nSYST\n 1 'Wand'\n 1 2  0.30 0.30  0.0  0.0 0.0  0.0 0.0\n"
         " 0.2  3.0E7\n 0 20 0.05 0.0 0.0\n 0 10 0.10 0.0 0.0\n 0 10 0.20 0.0 0.0\n 0  8 0.25 0.0 0.0\n -1\n"
         "KNOT\n 2 1 0.0 -20.0 0.0 0.0\n -1\nSCHLUSS \nPROG-ID\n 7W-NOXA Berechnung\n V2.00\n"
         "BEAMBEM_PROPS\n 1\n 1 0 0 2  6.0 0.30 0.30  0.0 0.0 0.0 0.0\n"
      << walljob::member_block(walljob::design_ints(34, false), reals)
      << "GROUPS\n 0\nNACHWEISPUNKTE\n 0\n 2\n 1 0.0\n 1 6.0\n 0\n 0\n"
         "EINWIRK\n 1\n 1 1 0 0 'Ringlast'\nLOADCASES\n 1\n 1 0 1 0 'Ringlast'\n#NACHWEISE\n"
         " 1\n 41 0 1 1 'Biegung' 0\n 1.0 1.0\n 0 0 0 0 0 0 0\n 1 0 1 'Kante' 0\n 1 1.35 1.0\n 1 -1\n 0\n";
    return o.str();
}

// EN 1992-1-1 Table 3.1 for f_ck (MN/m²) of normal concrete: f_cm = f_ck +
// 8, E_cm = 22 (f_cm / 10)^0.3 GPa, f_ctm = 0.30 f_ck^(2/3) up to C50/60,
// else 2.12 ln(1 + f_cm / 10); up to f_ck 50 eps_c2 = 2.0, eps_cu2 = 3.5
// per mille and n = 2.0, above eps_c2 = 2.0 + 0.085 (f_ck - 50)^0.53,
// eps_cu2 = 2.6 + 35 ((90 - f_ck) / 100)^4, n = 1.4 + 23.4 ((90 - f_ck) /
// 100)^4 (the strains as compressions, negative).
struct Values {
    double epsC2, epsCu2, n, ecm, fctm;
};

Values table31(double fck)
{
    const double fcm = fck + 8.0;
    Values v{-2.0, -3.5, 2.0, 22000.0 * std::pow(fcm / 10.0, 0.3), 0.30 * std::pow(fck, 2.0 / 3.0)};
    if (fck > 50.0) {
        const double q = std::pow((90.0 - fck) / 100.0, 4);
        v = {-(2.0 + 0.085 * std::pow(fck - 50.0, 0.53)), -(2.6 + 35.0 * q), 1.4 + 23.4 * q, v.ecm,
             2.12 * std::log(1.0 + fcm / 10.0)};
    }
    return v;
}

std::string fmt(const char *format, double v)
{
    char text[64];
    std::snprintf(text, sizeof text, format, v);
    return text;
}

class UserConcreteRun : public frametest::ScratchDir {};

} // namespace

TEST_F(UserConcreteRun, EchoShowsTheDerivedValues)
{
    // f_ck 30: eps_c2 -2.00, eps_cu2 -3.50, n 2.00, E_cm = 22000 x 3.8^0.3
    // = 32836.6, f_ctm = 0.30 x 30^(2/3) = 2.90. f_ck 60: f_cm 68, eps_c2 =
    // -(2.0 + 0.085 x 10^0.53) = -2.29, eps_cu2 = -(2.6 + 35 x 0.3^4) =
    // -2.88, n = 1.4 + 23.4 x 0.0081 = 1.59, E_cm = 22000 x 6.8^0.3 =
    // 39099.9, f_ctm = 2.12 ln 7.8 = 4.35 (printed 4.4).
    const Values v30 = table31(30.0), v60 = table31(60.0);
    EXPECT_NEAR(v30.ecm, 32836.6, 0.05);
    EXPECT_NEAR(v30.fctm, 2.896, 0.0005);
    EXPECT_NEAR(v60.epsC2, -2.288, 0.0005);
    EXPECT_NEAR(v60.epsCu2, -2.8835, 0.00005);
    EXPECT_NEAR(v60.n, 1.5895, 0.00005);
    EXPECT_NEAR(v60.ecm, 39099.9, 0.05);
    EXPECT_NEAR(v60.fctm, 4.355, 0.0005);
    for (double fck : {30.0, 60.0}) {
        SCOPED_TRACE("f_ck " + std::to_string(fck));
        const Values v = table31(fck);
        const fs::path p = dir / ("fck" + std::to_string(int(fck)));
        ASSERT_TRUE(wallshear::run_wall_job(p, job(fck, 2400.0), false)) << read_file(p / "WANDnw.erf");
        const std::string detail = read_file(p / "WANDNWLB.DAD");
        const size_t at = detail.find(" Beton mit ");
        ASSERT_NE(at, std::string::npos) << detail.substr(0, 3000);
        const std::string echo = detail.substr(at, detail.find('\n', detail.find('\n', at) + 1) - at);
        for (const std::string &part :
             {fmt("f╬\\ck╬r = %.1f MN", fck), fmt("c2╬r = %.2f", v.epsC2), fmt("c2u╬r = %.2f", v.epsCu2),
              fmt("n╬\\c╬r = %.2f,", v.n), fmt("E╬\\c╬r = %.1f MN", v.ecm), fmt("f╬\\ctm╬r = %.1f MN", v.fctm)})
            EXPECT_NE(echo.find(part), std::string::npos) << part << " in " << echo;
    }
}
