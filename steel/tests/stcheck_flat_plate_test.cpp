// A stored section that is one flat plate: a flat bar (-30, 0)-(30, 0), t
// 1.0 cm, checked elastically with gamma 1.0 in the centre-line and (in a
// child process, the switch stays on) in the outline analysis. Bending
// across the plate is carried by its thickness: W = 60 * 1² / 6 = 10 cm³,
// sigma = M / W; under EN 1993 (S235, f_y 23.5) M_y 1 kNm gives U = 10 /
// 23.5 = 0.4255, 10 kNm 4.255, under DIN 18800 (f_y 24) 0.4167 and 4.167;
// the same plate tilted by 0.01 cm alike (the plate's own axes). A shear
// force along the plate (V_y, spatial) has tau = 1.5 V / A = 2.5 kN/cm² at
// 100 kN: U = sqrt3 * 2.5 / 23.5 = 0.1843 (EN, sigma_v), 2.5 / (24 /
// sqrt3) = 0.1804 (DIN, tau). A shear force across the plate (V_z) meets
// no shear stress of the model: the section cannot be checked (U 1 000 000,
// status bit of the failed section), never a utilisation of 0.
#include "steel/tests/stcheck_fixture.h"

#include <string>
#include <vector>

namespace {

using namespace stchecktest;

constexpr int32_t kDinS235 = 0;   // DIN table "S235JR (St37-2)": f_y 240 up to 40 mm

struct PlateCase {
    const char* name;
    const char* z2;   // z of the plate's second end (cm)
    QuerschnittFlags flags;
    int32_t grade;
    double V_y, V_z, M_y;
    double hand;      // U by hand; 0: refused
};

std::string run_plate_cases(bool)
{
    const double s3 = std::sqrt(3.0);
    const std::vector<PlateCase> cs = {
        {"EN M 1", "0", kEN, kS235, 0, 0, 1.0, 10.0 / 23.5},
        {"EN M 10", "0", kEN, kS235, 0, 0, 10.0, 100.0 / 23.5},
        {"EN M 10 tilted", "0.01", kEN, kS235, 0, 0, 10.0, 100.0 / 23.5},
        {"EN V along", "0", kEN, kS235, 100.0, 0, 0, s3 * 2.5 / 23.5},
        {"EN V across", "0", kEN, kS235, 0, 100.0, 0, 0.0},
        {"EN V across tilted", "0.01", kEN, kS235, 0, 100.0, 0, 0.0},
        {"EN V across and M", "0", kEN, kS235, 0, 100.0, 1.0, 0.0},
        {"DIN M 1", "0", kDIN, kDinS235, 0, 0, 1.0, 10.0 / 24.0},
        {"DIN M 10 tilted", "0.01", kDIN, kDinS235, 0, 0, 10.0, 100.0 / 24.0},
        {"DIN V along", "0", kDIN, kDinS235, 100.0, 0, 0, 2.5 / (24.0 / s3)},
        {"DIN V across", "0", kDIN, kDinS235, 0, 100.0, 0, 0.0},
    };
    std::string bad;
    for (const PlateCase& k : cs) {
        char text[128];
        std::snprintf(text, sizeof text, "BLECH\n 1\n'BLECH'\n 2\n 1 -30 0\n 2 30 %s\n 1\n 1 1 2 1.0\n", k.z2);
        FILE* store = std::tmpfile();
        std::fputs(text, store);
        std::rewind(store);
        Invalidate_Profile_Request();
        const ProfileDescription desc{99, 0, k.grade, 0};
        const int32_t half = (k.flags.low & 0xFFFF) == 0 ? 1 : EN;
        StahlNachweisRecord rec{};
        rec.S = 7 * half;   // sigma, tau and sigma_v, elastic
        const double forces[8] = {0, k.V_y, k.V_z, 0, k.M_y, 0, 0, 0};
        double R[10] = {};
        const int32_t st = Calc_Stahl_Nachweis(&k.flags, &desc, "    BLECH", &rec, forces, 1.0, R, 0,
                                               k.V_y != 0.0 ? 1 : 0, store, nullptr);
        std::fclose(store);
        const bool ok = k.hand > 0.0 ? std::fabs(R[8] - k.hand) <= 1e-3 * k.hand && !(st & STAHL_ST_FAIL_SECTION)
                                     : R[8] == 1000000.0 && (st & STAHL_ST_FAIL_SECTION);
        if (!ok) {
            char line[160];
            std::snprintf(line, sizeof line, "%s: U %.6g, hand %.6g, status %x\n", k.name, R[8], k.hand, unsigned(st));
            bad += line;
        }
    }
    return bad;
}

TEST_F(SteelCheck, FlatPlateBendsAndShearsByItsThicknessCentreLines)
{
    expect_cases_in_child(false, run_plate_cases);
}

TEST_F(SteelCheck, FlatPlateBendsAndShearsByItsThicknessOutlines)
{
    expect_cases_in_child(true, run_plate_cases);
}

}  // namespace
