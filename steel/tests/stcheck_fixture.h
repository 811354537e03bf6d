// Fixture of the steel section check tests: a profile file with IPE 300,
// the detail stream of the check, the detail text file of the design run and
// a design-point hook that hands out one steel member point.
#pragma once

#include "analysis/tests/frame_testutil.h"
#include "base/projfile.h"
#include "design/checkmodel.h"
#include "designrun/detailtext.h"
#include "designrun/dochooks.h"
#include "designrun/nwdpfile.h"
#include "designrun/stahlservices.h"
#include "designrun/tests/streamtext.h"
#include "platform/plat_test.h"
#include "platform/zudizarada.h"
#include "steel/alguete.h"
#include "steel/dwqb.h"
#include "steel/profcat.h"
#include "steel/profil.h"
#include "steel/profsect.h"
#include "steel/stcheck.h"
#include "steel/stguete.h"
#include "steel/tsg.h"
#include "steel/sttexts.h"
#include "steel/tests/catalogue_file.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace stchecktest {

constexpr double kPi = 3.141592653589793;
constexpr int32_t EN = 1 << 16;   // option fields: the EN half

// Data handed out by the design-point hook in these tests.
inline StahlPunktQuerschnitt g_desc;
inline StahlNachweisRecord g_record;
inline char g_text[40];
inline bool g_has_data = true;
inline int punkt_hook(int32_t, void** a, void** b, void** c)
{
    *a = g_has_data ? &g_desc : nullptr;
    *b = g_has_data ? &g_record : nullptr;
    *c = g_text;
    return 1;
}

// EN 1993-1-1 6.3.1.2: reduction factor for the relative slenderness and the
// imperfection factor.
inline double chi_of(double lam, double alpha)
{
    const double phi = 0.5 * (1.0 + alpha * (lam - 0.2) + lam * lam);
    return std::min(1.0, 1.0 / (phi + std::sqrt(phi * phi - lam * lam)));
}

class SteelCheck : public frametest::ScratchDir {
public:
    FILE* detail = nullptr;
    FILE* nwdp = nullptr;
    StahlNachweisRecord record{};
    double R[10];
    void SetUp() override
    {
        ScratchDir::SetUp();
        plat_test_reset();
        Reset_Profile_Caches();
        Invalidate_Profile_Request();
        // IPE 300: h, b, s, t, A, centroid from the corner, I1, moduli,
        // plastic moduli, I2, I_T, I_w.
        const std::string text =
            profil_record("IPE 300", {{0, 30.0f},   {1, 15.0f},   {2, 0.71f},   {3, 1.07f},    {4, 53.8f},
                                      {6, 15.0f},   {7, 7.5f},    {13, 8356.0f}, {14, -557.0f}, {15, 557.0f},
                                      {17, 628.0f}, {18, 604.0f}, {19, -80.5f}, {20, 80.5f},   {22, 125.0f},
                                      {23, 20.1f},  {24, 125900.0f}});
        std::ofstream(dir / "PROFIL", std::ios::binary) << text;
        plat_setenv_kbz("DATA", dir.c_str());
        detail = std::tmpfile();
        CurrentDetailStream = detail;
        Reset_NWDP_State();
        Reset_Result_Document_Hooks();
        Set_Project_Prefix("ST");
        Set_Doc_Hook<DocHook_Designpoint>(DOC_DESIGN_POINT, punkt_hook);
        nwdp = Open_NWDP_File(nullptr);
        ASSERT_NE(nwdp, nullptr);
        g_has_data = true;
        g_record = {};
        std::snprintf(g_text, sizeof g_text, "    ");
    }
    void TearDown() override
    {
        CurrentDetailStream = nullptr;
        std::fclose(detail);
        Reset_Result_Document_Hooks();
        Reset_NWDP_State();
        Reset_Profile_Caches();
        Invalidate_Profile_Request();
        plat_test_reset();
        ScratchDir::TearDown();
    }
    std::string detail_text() { return all_of(detail); }
    std::string take_nwdp()
    {
        std::string s = all_of(nwdp);
        Reset_NWDP_State();
        nwdp = Open_NWDP_File("w+");
        return s;
    }
    static bool extended() { return Get_DWQB_Extended_Section() != 0; }
    // Parametric I (type 1): h 30, b 20, s 0.6, t 1 cm.
    void parametric_i(StahlNachweisRecord& r)
    {
        const float d[8] = {30.0f, 20.0f, 0.6f, 1.0f, 0, 0, 0, 0};
        std::copy(d, d + 8, r.d);
    }
    // Hand values of that I: centre lines (flanges at +-14.5, web 29), or the
    // real plates when the outline analysis is switched on (web 28).
    static double area() { return extended() ? 2 * 20 * 1.0 + 28 * 0.6 : 2 * 20 * 1.0 + 29 * 0.6; }
    static double I_y()
    {
        return extended() ? 2 * (20.0 / 12 + 20 * 14.5 * 14.5) + 0.6 * 28 * 28 * 28 / 12
                          : 2 * 20 * 14.5 * 14.5 + 0.6 * 29 * 29 * 29 / 12;
    }
    // The elastic stresses of a welded section are those of its plates in
    // both models: A = 56.8 cm², I_y = 9 510.9 cm⁴.
    static double plate_area() { return 2 * 20 * 1.0 + 28 * 0.6; }
    static double plate_I_y() { return 2 * (20.0 / 12 + 20 * 14.5 * 14.5) + 0.6 * 28 * 28 * 28 / 12; }
};

// Welded I of plates: A, I_y of the plates (flanges b x t_f, web (h - 2 t_f) x t_w).
struct WeldedI {
    double h, b, tw, tf;
    double hw() const { return h - 2.0 * tf; }
    double A() const { return 2.0 * b * tf + hw() * tw; }
    double I() const
    {
        const double a = (h - tf) / 2.0;
        return 2.0 * (b * tf * tf * tf / 12.0 + b * tf * a * a) + tw * hw() * hw() * hw() / 12.0;
    }
    double W() const { return I() / (h / 2.0); }
    double Wpl() const { return b * tf * (h - tf) + tw * hw() * hw() / 4.0; }
    // First moment of the half section about the centre.
    double S0() const { return b * tf * (h - tf) / 2.0 + tw * hw() * hw() / 8.0; }
    void dims(StahlNachweisRecord& r) const
    {
        r.d[0] = float(h);
        r.d[1] = float(b);
        r.d[2] = float(tw);
        r.d[3] = float(tf);
    }
    // Values of the interaction of a doubly symmetric I (m, kN/m²).
    void interaction(StahlNachweisRecord& r, double f_y) const
    {
        const float s[6] = {float(A() * 1e-4), float(hw() * 1e-2), float(tw * 1e-2), float(Wpl() * 1e-6),
                            float(f_y * 1000.0), 0.0f};
        std::copy(s, s + 6, r.s);
    }
};

// Runs the cases of run(outline) in a fresh child process with the model
// switched on (the outline analysis, once switched on, stays on in its
// process); run returns a line per failed case, empty when all hold.
template <class Run>
void expect_cases_in_child(bool outline, Run run)
{
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            if (outline)
                Set_DWQB_Extended_Section();
            std::string bad = Get_DWQB_Extended_Section() == (outline ? 1 : 0) ? "" : "model not switched\n";
            if (bad.empty())
                bad = run(outline);
            std::fputs(bad.c_str(), stderr);
            std::_Exit(bad.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    GTEST_FLAG_SET(death_test_style, style);
}

const QuerschnittFlags kEN{1, 0};    // EN 1993 steel (code 211, no options)
const QuerschnittFlags kDIN{0, 0};   // DIN 18800
constexpr int32_t kS235 = 5;         // EN table: "S235"

// One check of a stored section (elastic, gamma as given, classified with
// classes 1) under (N, V_y, V_z, M_y, M_z): U, status, the result row and
// the check's text.
struct StoredRun {
    double U = 0.0;
    int32_t status = 0;
    double R[10] = {};
    std::string text;
};
inline StoredRun check_stored(const std::string& store_text, const char* section, int32_t grade, double gamma,
                              const double (&f)[5], int32_t spatial = 0, const QuerschnittFlags& flags = kEN,
                              int32_t classes = 0)
{
    StoredRun r;
    const ProfileDescription desc{99, 0, grade, 0};
    StahlNachweisRecord rec{};
    const int32_t half = (flags.low & 0xFFFF) == 0 ? 1 : EN;
    rec.M = 2 * half;
    rec.K = classes * half;
    rec.S = 4 * half;
    FILE* store = std::tmpfile();
    if (!store)
        return r;
    std::fputs(store_text.c_str(), store);
    std::rewind(store);
    const double forces[8] = {f[0], f[1], f[2], 0, f[3], f[4], 0, 0};
    std::fflush(CurrentDetailStream);
    const long from = std::ftell(CurrentDetailStream);
    r.status = Calc_Stahl_Nachweis(&flags, &desc, section, &rec, forces, gamma, r.R, 0, spatial, store, nullptr);
    std::fclose(store);
    r.U = r.R[8];
    r.text = all_of(CurrentDetailStream).substr(std::size_t(std::max(0L, from)));
    return r;
}

}  // namespace stchecktest
