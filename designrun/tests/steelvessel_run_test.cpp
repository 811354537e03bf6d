// Whole runs of a steel pressure vessel's cylindrical wall checked after EN
// 1993 (type 211) and DIN 18800 (type 11): a check that fails at some station
// is said in the design protocol (6002, once per check, with its largest U,
// member, station and collective) and the run ends STAT 2; at a pressure the
// wall carries, nothing is said and the run ends STAT 1.
#include "analysis/tests/frame_testutil.h"
#include "designrun/tests/viewerrows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#ifndef NOXA_EXE
#error "NOXA_EXE must name the built program"
#endif

using frametest::read_file;
using frametest::run_in;
namespace fs = std::filesystem;

namespace {

// The wall of a vessel: a cylinder of mid-surface radius R = 1 m and height
// 2 m, t = 10 mm, S355 (grade 7), as two members of 1 m (nodes at z = 0, 1,
// 2 m), held along z at its foot and free otherwise (open ends: no head
// pulls it along its axis). The internal pressure grows linearly from p_top/3
// at the foot to p_top at the top, p(z) = p_top (1 + z) / 3; one load case,
// one collective of it times 1.5 (the variable pressure's gamma_Q). Check 1
// of type 211 (w0 = 0: gamma_M0), check 2 of type 11, both on both members;
// the member block switches every stress check on (principal stresses,
// shear, von Mises; von Mises of EN 1993 at integer 7).
std::string vessel_job(double p_top)
{
    char loads[160];
    std::snprintf(loads, sizeof loads, " 1 1 11  0.0 %.1f 0.0 %.1f L\n 2 1 11  0.0 %.1f 0.0 %.1f L\n", -p_top / 3,
                  -2 * p_top / 3, -2 * p_top / 3, -p_top);
    const std::string shell = " 0.01 0.01  0.0  0.0 0.0  0.0 0.0\n 0.3  2.1E8\n 0 10 0.1 0.0 0.0\n -1\n";
    const std::string member = " 0 0 1  1.0 0.01 0.01  0.0 0.0 0.0 0.0\n 7 0 7 1 1 1 0 0 1\n";
    const std::string collective = " 1 0 1 'Innendruck' 0\n 1 1.5 1.0\n 1 -1\n 2 -1\n";
    return "AUFT\n Druckbehaelter: Zylinderwand r = 1,0 m, t = 10 mm, S355\nALLG\n 0 2 3\nKOOR\n"
           " 1  0.0  1.0  0.0  0.0\n 2  1.0  1.0  0.0  0.0\n 3  2.0  1.0  0.0  0.0\n -1\nFEST\n 1  -1.0  0.0  0.0\n"
           " -1\nSYST\n 1 'Unten'\n 1 2 " + shell + " 2 'Oben'\n 2 3 " + shell + "ABSC\n" + loads +
           " -1\nSCHLUSS \nPROG-ID\n 7W-NOXA Berechnung\n V2.00\nBEAMBEM_PROPS\n 2\n 1" + member + " 2" + member +
           "GROUPS\n 0\nNACHWEISPUNKTE\n 0\n 0\n 0\n 0\nEINWIRK\n 1\n 1 1 0 0 'Innendruck'\nLOADCASES\n 1\n"
           " 1 0 1 0 'Innendruck'\n#NACHWEISE\n 1\n 211 0 1 2 'Spannungen EN 1993' 0\n 1.0 1.0\n 0\n" + collective +
           " 2\n 11 0 1 2 'Spannungen DIN 18800' 0\n 1.0 1.0\n /\n" + collective + " 0\n";
}

// The records of a number in the design protocol.
std::vector<std::string> records(const std::string& erf, const std::string& head)
{
    std::vector<std::string> out;
    for (size_t at = erf.find(head); at != std::string::npos; at = erf.find(head, at + 1))
        out.push_back(erf.substr(at, erf.find('\n', at) - at));
    return out;
}

// The largest U of a check over its stations: column 25 of its summary
// table (docs/results.md: the 10 least and 10 largest station values, then
// sigma_min, sigma_max, sigma, tau, sigma_v, U and the position of U).
double largest_u(const fs::path& table)
{
    double u = -1.0;
    for (const std::vector<double>& row : viewer_rows(table))
        if (row.size() == 27u) u = std::max(u, row[25]);
    return u;
}

class SteelVessel : public frametest::ScratchDir {
protected:
    int run(double p_top)
    {
        frametest::write_file(dir / "VESSXXNX.EIN", vessel_job(p_top));
        return run_in(dir, NOXA_EXE, {"VESS"});
    }
};

// p_top = 3 MN/m² times 1.5. Membrane state (open ends, free edges, a
// pressure linear in z: the bending of the wall vanishes): n_theta = p R,
// n_s = 0, so sigma_theta = p R / t and the von Mises stress sigma_v =
// sigma_theta (sigma_s = 0, no shear). At the top (member 2, s = 1 m):
// sigma = 1.5 * 3000 kN/m² * 1 m / 0.01 m = 450 MN/m².
// - Type 211 (EN 1993, gamma_M0 = 1.0, f_y = 355 for t <= 40 mm): U =
//   sigma_v / (f_y / gamma_M0) = 450 / 355 = 1.2676. Along the wall sigma(z)
//   = 450 (1 + z) / 3, U > 1 where 1 + z > 3 * 355 / 450 = 2.367: the
//   stations z = 1.4 ... 2.0, 7 of the 22 (11 per member, every 0.1 m).
// - Type 11 (DIN 18800, gamma_M = 1.1, f_y = 360 for t <= 40 mm): the
//   largest of sigma_1 / f_y,d, tau / (f_y,d / sqrt 3) with tau = sigma_1 / 2
//   and sigma_v / f_y,d is sigma / f_y,d: U = 450 * 1.1 / 360 = 1.375; U > 1
//   where 1 + z > 3 * 327.27 / 450 = 2.182: z = 1.2 ... 2.0, 9 of the 22.
TEST_F(SteelVessel, FailingChecksAreSaidOnceEachWithTheirLargestUtilisation)
{
    ASSERT_EQ(run(3000.0), 0) << read_file(dir / "out.txt");
    EXPECT_EQ(read_file(dir / "VESS.RTI"), "STAT 2\nHIST Berechnung bedingt durchgef\x81hrt - Warnungen in VESSnw.erf\n");
    const std::string erf = read_file(dir / "VESSnw.erf");
    const std::vector<std::string> said = records(erf, "#NO -6002 ");
    ASSERT_EQ(said.size(), 2u) << erf;
    const struct {
        const char* head;
        double u;
        const char* stations;
        const char* table;
    } checks[] = {
        {"#NO -6002  Nachweis 1 (Typ 211), Stab 2 bei s = 1.00 m, Lastkollektiv 1 (Innendruck): die Ausnutzung U = ",
         450.0 / 355.0, "; U > 1 an 7 von 22 Stellen). ", "VESST000.RVW"},
        {"#NO -6002  Nachweis 2 (Typ 11), Stab 2 bei s = 1.00 m, Lastkollektiv 1 (Innendruck): die Ausnutzung U = ",
         450.0 * 1.1 / 360.0, "; U > 1 an 9 von 22 Stellen). ", "VESST001.RVW"},
    };
    for (size_t k = 0; k < 2; ++k) {
        const std::string& r = said[k];
        ASSERT_EQ(r.rfind(checks[k].head, 0), 0u) << r;
        const double u = std::stod(r.substr(std::string(checks[k].head).size()));
        EXPECT_NEAR(u, checks[k].u, 0.005 * checks[k].u) << r;
        EXPECT_NE(r.find(" ist größer als 1, der Spannungsnachweis ist nicht erfüllt"), std::string::npos) << r;
        EXPECT_NE(r.find(checks[k].stations), std::string::npos) << r;
        // The U said is the largest of the check's table.
        EXPECT_NEAR(largest_u(dir / checks[k].table), u, 0.0005) << r;
    }
    // The terminal says so too.
    EXPECT_NE(read_file(dir / "out.txt").find("(STAT 2): 2 Warnungen in VESSnw.erf; die erste in VESSnw.erf: Warnung "
                                              "6002: Nachweis 1 (Typ 211), Stab 2 bei s = 1.00 m"),
              std::string::npos)
        << read_file(dir / "out.txt");
}

// The same wall at p_top = 2 MN/m² times 1.5: sigma = 300 MN/m² at the top,
// U = 300 / 355 = 0.845 (type 211) and 300 * 1.1 / 360 = 0.917 (type 11).
// Both checks pass: nothing is said, the protocol holds the annex line of
// the EN 1993 check only, and the run ends STAT 1.
TEST_F(SteelVessel, PassingChecksSayNothing)
{
    ASSERT_EQ(run(2000.0), 0) << read_file(dir / "out.txt");
    EXPECT_EQ(read_file(dir / "VESS.RTI"), "STAT 1\nHIST Berechnung durchgef\x81hrt\n");
    const std::string erf = read_file(dir / "VESSnw.erf");
    EXPECT_EQ(erf.find("#NO"), std::string::npos) << erf;
    EXPECT_NE(erf.find("für die Nachweise nach EN 1993."), std::string::npos) << erf;
    EXPECT_NEAR(largest_u(dir / "VESST000.RVW"), 300.0 / 355.0, 0.005 * 0.845);
    EXPECT_NEAR(largest_u(dir / "VESST001.RVW"), 300.0 * 1.1 / 360.0, 0.005 * 0.917);
}

}  // namespace
