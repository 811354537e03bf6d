// The hand design of the shear at the free top edge of the tank walls of
// the whole-run shear tests (C30/37, B500, links at 45°, c_v,l 3 cm, axis
// distances 5, 6, 4, 5 cm), their member block, and the shear lines of the
// edge in the detail text.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "analysis/tests/frame_testutil.h"
#include "designrun/tests/walljob.h"

#include <gtest/gtest.h>

namespace wallshear {

enum Code { DIN2001, DIN2008, ANNEX_DE, RECOMMENDED };

// A check of a run: its code and lever-arm rule.
struct Check {
    Code code;
    int leverArmRule;   // w2: 1 z = 0.9 d, 0 z from the bending design
};

// The member block: C30/37 and steel 2 (B500) in both families, shear on.
// Reals 0 to 3 the axis distances, 27 the concrete factor 0.85, 97 and 98
// the cover c_v,l 3 cm of the lever arm.
inline std::string member_block(bool shear = true)
{
    std::vector<double> reals(110, 0.0);
    reals[0] = 5.0;
    reals[1] = 6.0;
    reals[2] = 4.0;
    reals[3] = 5.0;
    reals[27] = 0.85;
    reals[97] = reals[98] = 3.0;
    return walljob::member_block(walljob::design_ints(10, shear), reals);
}

// ---- Hand values after the norms (lengths in cm, forces in kN/m).

inline const double kFck = 30.0;
inline const double kFywd = 500.0 / 1.15 / 10.0;              // 43.48 kN/cm²
inline const double kSin45 = 0.70710678118654752;
inline const double kCover = 3.0;                             // c_v,l

struct Hand {
    double d, z, cot, asq, vrdmax, vrdct;
};

// The station's design after the code for v_Ed (kN/m) and the effective
// depth d (cm) of the layer on the tension side.
inline Hand hand(Code code, int leverArmRule, double d, double v)
{
    Hand r{};
    r.d = d;
    // Lever arm of the truss: the option's 0.9 d; the lever arm of the
    // bending design of a section without moment and normal force, whose
    // compression zone vanishes, is d (the stations around it have 29.0 to
    // 29.5 cm of 29.6 in the thin wall). DIN 1045-1 10.3.4 (2) and the
    // German annex 6.2.3 (1) cut both to max(d - 2 c, d - c - 3 cm); the
    // recommended values of EN 1992-1-1 have no cap.
    r.z = leverArmRule == 1 ? 0.9 * d : d;
    if (code != RECOMMENDED)
        r.z = std::min(r.z, std::max(d - 2.0 * kCover, d - kCover - 3.0));
    // Strut angle: DIN 1045-1 (73) and (6.7aDE) with sigma_cd = 0: V_Rd,c =
    // 0.24 f_ck^(1/3) b_w z; at or above V_Ed cot theta = 3.0, else 1.2 /
    // (1 - V_Rd,c / V_Ed) within 0.58 ... 3.0. The recommended values take
    // the upper limit 2.5 of 6.2.3 (2).
    if (code == RECOMMENDED) {
        r.cot = 2.5;
    } else {
        const double vrdc = 0.24 * std::cbrt(kFck) * 100.0 * r.z / 10.0;
        r.cot = vrdc >= v ? 3.0 : std::clamp(1.2 / (1.0 - vrdc / v), 0.5773503, 3.0);
    }
    // Links at 45°: a_sw = V / (f_ywd z (cot theta + cot alpha) sin alpha)
    // in cm²/m per m (x 100).
    r.asq = v / (kFywd * r.z * (r.cot + 1.0) * kSin45) * 100.0;
    // Strut: b_w z nu f_cd (cot theta + cot alpha) / (1 + cot² theta). DIN
    // 1045-1 (76) alpha_c = 0.75 and the German annex nu_1 = 0.75 with f_cd
    // = 0.85 f_ck / 1.5; the recommended nu_1 = 0.6 (1 - f_ck / 250) with
    // f_cd = 1.0 f_ck / 1.5.
    const double nuFcd = code == RECOMMENDED ? 0.6 * (1.0 - kFck / 250.0) * kFck / 1.5 : 0.75 * 0.85 * kFck / 1.5;
    r.vrdmax = 1000.0 * 10.0 * r.z * nuFcd * (r.cot + 1.0) / (1.0 + r.cot * r.cot) / 1000.0;
    // No longitudinal reinforcement and no axial force: DIN 1045-1:2001 (70)
    // gives V_Rd,ct = 0 and has no minimum; the others v_min d with k = 1 +
    // sqrt(200 / d) (d in mm): DIN 1045-1:2008 (69a) and (6.3aDE) kappa_1 /
    // 1.5 k^1.5 f_ck^0.5 with kappa_1 = 0.0525 up to d = 600 mm and 0.0375
    // above 800 mm (linear between); the recommended 0.035 k^1.5 f_ck^0.5.
    const double dmm = 10.0 * d, k = std::min(2.0, 1.0 + std::sqrt(200.0 / dmm));
    double kappa = 0.0525;
    if (dmm > 800.0)
        kappa = 0.0375;
    else if (dmm > 600.0)
        kappa = 0.0525 - 0.000075 * (dmm - 600.0);
    const double vmin = (code == RECOMMENDED ? 0.035 : kappa / 1.5) * std::pow(k, 1.5) * std::sqrt(kFck);
    r.vrdct = code == DIN2001 ? 0.0 : vmin * dmm;
    return r;
}

// The shear line of a detail text: its lever arm z (cm) and strut angle
// theta (degrees).
struct ShearLine {
    double z, theta;
};

// The shear lines of the detail text of the station at s = 6.00 m (the free
// edge, the last detail point), one per check in check order.
inline std::vector<ShearLine> edge_shear_lines(const std::string &text)
{
    std::vector<ShearLine> lines;
    const size_t edge = text.find("bei s = 6.00 m");
    if (edge == std::string::npos)
        return lines;
    for (size_t p = text.find("Querkraftbemessung:", edge); p != std::string::npos;
         p = text.find("Querkraftbemessung:", p + 1)) {
        const size_t z = text.find("z = ", p);
        const size_t theta = z == std::string::npos ? z : text.find(" = ", z + 4);
        if (theta == std::string::npos)
            break;
        lines.push_back({std::strtod(text.c_str() + z + 4, nullptr), std::strtod(text.c_str() + theta + 3, nullptr)});
    }
    return lines;
}

// Runs the job text in the new folder p (prefix WAND), with the annex file
// of the recommended values of examples/tankec when asked; true when the
// run ended with STAT 1.
inline bool run_wall_job(const std::filesystem::path &p, const std::string &job, bool recommended)
{
    namespace fs = std::filesystem;
    fs::create_directories(p);
    frametest::write_file(p / "PREFIX", "WAND\n");
    frametest::write_file(p / "WANDXXNX.EIN", job);
    if (recommended)
        fs::copy_file(fs::path(NOXA_SOURCE_DIR) / "examples/tankec/TANK_EC2.NAD", p / "WAND_EC2.NAD");
    if (frametest::run_in(p, NOXA_EXE, {"WAND"}) != 0) {
        ADD_FAILURE() << frametest::read_file(p / "out.txt");
        return false;
    }
    const std::string status = frametest::read_file(p / "WAND.RTI");
    EXPECT_EQ(status, "STAT 1\nHIST Berechnung durchgef\x81hrt\n") << p;
    return status.rfind("STAT 1\n", 0) == 0;
}

} // namespace wallshear
