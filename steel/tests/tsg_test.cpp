// Partial-internal-force method against hand values (kN, cm, f_y 23.5).
#include "steel/tsg.h"

#include "steel/dwqb.h"
#include "steel/profsect.h"
#include "steel/stahloptionen.h"
#include "steel/profcat.h"
#include "steel/profil.h"
#include "steel/tests/catalogue_file.h"

#include "platform/plat_test.h"
#include "platform/zudizarada.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace {

constexpr double kPi = 3.14159265358979323846;
const double kSteel[2] = {21000.0, 23.5};

TsvSection Tube()   // diameter 20, wall 1
{
    TsvSection s{};
    s.type = TSV_TYPE_TUBE;
    s.h_s = 20.0;
    s.t_s = 1.0;
    return s;
}

TsvSection Rectangle(double h, double t)
{
    TsvSection s{};
    s.type = TSV_TYPE_SOLID_RECTANGLE;
    s.h_s = h;
    s.t_s = t;
    return s;
}

// Doubly symmetric I: h 30, b 15, t_w 0.7, t_f 1 (flange centres at -+14.5,
// web 28 x 0.7, reference point, centroid and shear centre at the origin).
TsvSection I_Section()
{
    TsvSection s{};
    s.type = TSV_TYPE_TWO_FLANGES;
    s.z_o = -14.5;
    s.b_o = 15.0;
    s.t_o = 1.0;
    s.z_u = 14.5;
    s.b_u = 15.0;
    s.t_u = 1.0;
    s.h_s = 28.0;
    s.t_s = 0.7;
    return s;
}

constexpr double kNplFlange = 15.0 * 23.5;                  // 352.5
constexpr double kNplWeb = 28.0 * 0.7 * 23.5;               // 460.6
constexpr double kMplI = 2.0 * kNplFlange * 14.5 + kNplWeb * 28.0 / 4.0;   // 13446.7

SectionForceSet Forces(double N, double V_y, double V_z, double T_t, double M_y, double M_z, double T_w = 0.0,
                       double M_w = 0.0)
{
    return SectionForceSet{N, V_y, V_z, T_t, M_y, M_z, T_w, M_w};
}

TEST(TsvCore, TubeClosedForm)
{
    TsvSection s = Tube();
    const double N_pl = kPi * (100.0 - 81.0) * 23.5;          // 1402.7
    const double M_pl = (8000.0 - 5832.0) / 6.0 * 23.5;       // 8491.3
    TsvResult r;
    int search = 0;
    SectionForceSet f = Forces(0, 0, 0, 0, 0.5 * M_pl, 0);
    ASSERT_EQ(Calc_TSV_Core(&f, kSteel, &s, &r, &search), 1);
    EXPECT_EQ(search, 1);
    EXPECT_EQ(r.flags, 0x1C0001F);
    EXPECT_NEAR(r.N_max, N_pl, 1e-9);
    EXPECT_NEAR(r.M_max, M_pl, 1e-9);
    EXPECT_NEAR(r.U_My, 0.5, 1e-12);   // max((2/pi) asin 0.5 = 1/3, m = 0.5)
    EXPECT_NEAR(r.U, 0.5, 1e-12);

    // Pure M 4245.7: the load-factor search ends at U = 0.5.
    f = Forces(0, 0, 0, 0, 4245.7, 0);
    int n = 0;
    ASSERT_EQ(Calc_TSV(&f, kSteel, &s, &r, &n), 1);
    EXPECT_NEAR(r.U, 4245.7 / M_pl, 0.0025);
    EXPECT_NEAR(r.U, 0.5, 0.0025);
    EXPECT_TRUE(r.flags & TSV_FLAG_FINAL);
    EXPECT_LE(n, 100);

    // Half the plastic normal force with shear: rho from tau = V / (2 (r_a^2 - r_i^2)).
    f = Forces(0.5 * N_pl, 100.0, 0, 0, 0, 0);
    ASSERT_EQ(Calc_TSV_Core(&f, kSteel, &s, &r, &search), 1);
    double U_tau = 100.0 / (2.0 * 19.0) * std::sqrt(3.0) / 23.5;
    EXPECT_NEAR(r.U_tau, U_tau, 1e-12);
    EXPECT_NEAR(r.U_N, 0.5 / std::sqrt(1.0 - U_tau * U_tau), 1e-12);
}

TEST(TsvCore, SolidRectangle)
{
    TsvSection s = Rectangle(10.0, 2.0);
    struct Case {
        SectionForceSet f;
        double U;
    } cases[] = {
        {Forces(235.0, 0, 0, 0, 0, 0), 0.5},                           // N_pl = 470
        {Forces(0, 0, 0, 0, 1000.0, 0), 1000.0 / 1175.0},              // M_pl,y = 2 * 10^2 / 4 * 23.5
        {Forces(0, 0, 0, 0, 0, 100.0), 100.0 / 235.0},                 // M_pl,z = 10 * 2^2 / 4 * 23.5
        {Forces(0, 0, 50.0, 0, 0, 0), 50.0 / 20.0 * std::sqrt(3.0) / 23.5},
    };
    for (const Case& c : cases) {
        TsvResult r;
        int n = 0;
        ASSERT_EQ(Calc_TSV(&c.f, kSteel, &s, &r, &n), 1);
        EXPECT_EQ(n, 1);   // closed form, no search
        EXPECT_EQ(r.flags, 0x148001F);
        EXPECT_NEAR(r.U, c.U, 1e-12);
    }
    // Sides exchanged: the strong axis becomes z, slots 38/34 follow the axes.
    TsvSection turned = Rectangle(2.0, 10.0);
    SectionForceSet f = Forces(0, 0, 0, 0, 0, 1000.0);
    TsvResult r;
    ASSERT_EQ(Calc_TSV(&f, kSteel, &turned, &r), 1);
    EXPECT_NEAR(r.U, 1000.0 / 1175.0, 1e-12);
    EXPECT_NEAR(r.U_MS, 1000.0 / 1175.0, 1e-12);
}

TEST(TsvCore, ISectionPlates)
{
    TsvSection s = I_Section();
    TsvResult r;
    int search = 0;

    // Pure V_z: only the web carries it.
    SectionForceSet f = Forces(0, 0, 100.0, 0, 0, 0);
    ASSERT_EQ(Calc_TSV_Core(&f, kSteel, &s, &r, &search), 1);
    EXPECT_EQ(search, 1);
    EXPECT_EQ(r.flags, 0x100001F | TSV_FLAG_UPPER | TSV_FLAG_LOWER | TSV_FLAG_WEB);
    EXPECT_EQ(r.V_o, 0.0);
    EXPECT_EQ(r.V_u, 0.0);
    double U_s = 100.0 / (28.0 * 0.7) * std::sqrt(3.0) / 23.5;
    EXPECT_NEAR(r.U_tau_s, U_s, 1e-12);
    EXPECT_EQ(r.U_tau, r.U_tau_s);
    EXPECT_NEAR(r.rho_s, std::sqrt(1.0 - U_s * U_s), 1e-12);
    EXPECT_NEAR(r.U, U_s, 1e-12);
    ASSERT_EQ(Calc_TSV(&f, kSteel, &s, &r), 1);
    EXPECT_GE(r.U, U_s);
    EXPECT_LE(r.U, U_s / 0.995 + 1e-12);

    // Pure V_y halves to the flanges; a bimoment M_w = 29 * 1000 bends them by -+1000.
    f = Forces(0, 100.0, 0, 0, 0, 0, 0, 29000.0);
    ASSERT_EQ(Calc_TSV_Core(&f, kSteel, &s, &r, &search), 1);
    EXPECT_NEAR(r.V_o, 50.0, 1e-12);
    EXPECT_NEAR(r.V_u, 50.0, 1e-12);
    EXPECT_NEAR(r.MSa_o, -1000.0, 1e-9);
    EXPECT_NEAR(r.MSa_u, 1000.0, 1e-9);
    double U_f = 50.0 / 15.0 * std::sqrt(3.0) / 23.5;
    double rho_f = std::sqrt(1.0 - U_f * U_f);
    EXPECT_NEAR(r.U_MS, 1000.0 / (15.0 * kNplFlange * rho_f / 4.0), 1e-12);

    // Plastic limits without shear: N_pl = 2 * 352.5 + 460.6, M_pl = 13446.7.
    f = Forces(0, 0, 0, 0, 0.5 * kMplI, 0);
    ASSERT_EQ(Calc_TSV_Core(&f, kSteel, &s, &r, &search), 1);
    EXPECT_NEAR(r.N_max, 2 * kNplFlange + kNplWeb, 1e-9);
    EXPECT_NEAR(r.N_min, -(2 * kNplFlange + kNplWeb), 1e-9);
    EXPECT_NEAR(r.M_max, kMplI, 1e-9);
    EXPECT_NEAR(r.M_min, -kMplI, 1e-9);
    EXPECT_NEAR(r.U_My, 0.5, 1e-12);
    // With N = N_pl,web the web is used up: the flanges alone, 352.5 * 29.
    f = Forces(kNplWeb, 0, 0, 0, 0, 0);
    ASSERT_EQ(Calc_TSV_Core(&f, kSteel, &s, &r, &search), 1);
    EXPECT_NEAR(r.M_max, kNplFlange * 29.0, 1e-9);
    EXPECT_NEAR(r.M_min, -kNplFlange * 29.0, 1e-9);
    EXPECT_NEAR(r.U_N, kNplWeb / (2 * kNplFlange + kNplWeb), 1e-12);
}

TEST(TsvCore, SectionsNotEvaluated)
{
    SectionForceSet f = Forces(100.0, 0, 0, 0, 100.0, 0);
    TsvResult r;
    int search = 0;
    TsvSection no_web = I_Section();
    no_web.h_s = 0.0;
    ASSERT_EQ(Calc_TSV(&f, kSteel, &no_web, &r), 1);
    EXPECT_EQ(r.flags, TSV_FLAG_UPPER | TSV_FLAG_LOWER);
    EXPECT_EQ(r.U, -1.0);
    EXPECT_EQ(r.U_N, -1.0);
    EXPECT_EQ(r.U_My, -1.0);
    TsvSection web_only = I_Section();
    web_only.t_o = web_only.b_u = 0.0;
    ASSERT_EQ(Calc_TSV(&f, kSteel, &web_only, &r), 1);
    EXPECT_EQ(r.flags, TSV_FLAG_WEB);
    EXPECT_EQ(r.U, -1.0);

    // f_y not positive: not applicable, U stays -1.
    TsvSection s = I_Section();
    for (double f_y : {0.0, -23.5, std::nan("")}) {
        const double steel[2] = {21000.0, f_y};
        EXPECT_EQ(Calc_TSV_Core(&f, steel, &s, &r, &search), 0);
        EXPECT_EQ(r.U, -1.0);
        EXPECT_FALSE(r.flags & TSV_FLAG_EVALUATED);
    }

    // Forces that are not numbers: nothing is evaluated, the search fails
    // (it used to end with U not a number, reported as a result).
    for (double SectionForceSet::*p : {&SectionForceSet::N, &SectionForceSet::M_w}) {
        SectionForceSet g = f;
        g.*p = std::nan("");
        EXPECT_EQ(Calc_TSV(&g, kSteel, &s, &r), 0);
        EXPECT_EQ(r.U, -1.0);
        EXPECT_FALSE(r.flags & TSV_FLAG_EVALUATED);
    }

    // Zero forces: U 0 without a search.
    SectionForceSet zero{};
    for (TsvSection z : {I_Section(), Tube()}) {
        int n = 0;
        ASSERT_EQ(Calc_TSV(&zero, kSteel, &z, &r, &n), 1);
        EXPECT_EQ(n, 1);
        EXPECT_EQ(r.U, 0.0);
    }
}

// The load-factor search on a table of load levels: U = 1/lambda with the
// utilisation at lambda (an independent formula) within 0.9975 -+ 0.0025.
TEST(TsvSearch, LoadLevels)
{
    const double N_pl = kPi * 19.0 * 23.5, M_pl = 361.0 + 1.0 / 3.0;
    const double M_pl_tube = M_pl * 23.5;
    for (double n : {0.0, 0.2, 0.6}) {
        for (double level : {0.01, 0.3, 0.99, 1.7, 40.0}) {
            // Tube: u(lambda) = max((2/pi) asin(lambda m) + lambda n, lambda m).
            double m = level * (1.0 - n);
            double nn = level * n;
            TsvSection s = Tube();
            SectionForceSet f = Forces(nn * N_pl, 0, 0, 0, m * M_pl_tube, 0);
            TsvResult r;
            int evals = 0;
            ASSERT_EQ(Calc_TSV(&f, kSteel, &s, &r, &evals), 1);
            EXPECT_LE(evals, 100);
            double lam = 1.0 / r.U;
            double lm = lam * m, ln = lam * nn;
            double u = lm <= 1.0 ? std::max(2.0 / kPi * std::asin(lm) + ln, lm) : lm;
            u = std::max(u, ln);
            EXPECT_GE(u, 0.995 - 1e-9) << n << " " << level;
            EXPECT_LE(u, 1.0 + 1e-9) << n << " " << level;

            // I section, N and M_y together: the limit of the three plates.
            TsvSection is = I_Section();
            SectionForceSet g = Forces(nn * (2 * kNplFlange + kNplWeb), 0, 0, 0, m * kMplI, 0);
            ASSERT_EQ(Calc_TSV(&g, kSteel, &is, &r, &evals), 1);
            EXPECT_LE(evals, 100);
            TsvSection check = I_Section();
            SectionForceSet scaled = g;
            for (double* p = &scaled.N; p <= &scaled.M_w; ++p) *p /= r.U;
            TsvResult at;
            int search = 0;
            ASSERT_EQ(Calc_TSV_Core(&scaled, kSteel, &check, &at, &search), 1);
            EXPECT_NEAR(at.U, 0.9975, 0.0025 + 1e-9) << n << " " << level;
        }
    }
}

// Applicability by rolled shape (name letter) and parametric type, both directions.
TEST(TsvApplicability, ShapesAndTypes)
{
    struct Rolled {
        const char* text;   // byte 0 axis mark, name from byte 4
        int d0, d1, section;
    } rolled[] = {
        {"    HEB 9901", 1, 1, 1}, {"-   HEB 9901", 1, 1, 1},   // I: always
        {"    T 9902", 1, 1, 1},   {"-   T 9902", 1, 0, 1},     // T: not turned with d 1
        {"    U 9903", 1, 0, 1},   {"-   U 9903", 1, 1, 1},     // U: not upright with d 1
        {"    RR 9904", 0, 1, 0},                               // box: d 1 only, no section
        {"    L 9905", 1, 0, 1},   {"    Z 9906", 1, 0, 1},     // L, Z: d 0 only
        {"    RO 9907", 1, 1, 1},  {"    FL 9908", 1, 1, 1},    // tube, flat
        {"    X 9909", 0, 0, 0},
    };
    for (const Rolled& c : rolled) {
        ProfileDescription d{5, 1};
        EXPECT_EQ(Is_TSV_Applicable(&d, c.text, 0), c.d0) << c.text;
        EXPECT_EQ(Is_TSV_Applicable(&d, c.text, 1), c.d1) << c.text;
        EXPECT_EQ(Is_TSV_Section(&d, c.text), c.section) << c.text;
    }
    // Parametric types 0..15: d0 / d1.
    const int d0[16] = {0, 1, 1, 1, 0, 1, 1, 1, 0, 0, 0, 1, 1, 1, 0, 0};
    const int d1[16] = {0, 1, 0, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0};
    for (int t = 0; t < 16; ++t) {
        ProfileDescription d{t, 0};
        EXPECT_EQ(Is_TSV_Applicable(&d, "    ", 0), d0[t]) << t;
        EXPECT_EQ(Is_TSV_Applicable(&d, "    ", 1), d1[t]) << t;
    }
    ProfileDescription general{99, 0};
    EXPECT_EQ(Is_TSV_Applicable(&general, "    ", 0), 0);
    EXPECT_EQ(Is_TSV_Section(&general, "    "), 0);
}

// The method block of the check record with the model's principal axes: the
// I of the tests turned by 90 degrees carries M_z as its M_y.
TEST(TsvMethod, BlockAndPrincipalAxes)
{
    StahlNachweisRecord rec{};
    const float block[14] = {0, 0, 0, -14.5f, 0, 0, 0, 14.5f, 15, 1, 28, 0.7f, 15, 1};
    float* b = Get_Stahl_Methodenblock(0, &rec);
    for (int i = 0; i < 14; ++i) b[i] = block[i];
    Set_Stahl_Methodencode(0, &rec, (5 << 4) | TSV_TYPE_TWO_FLANGES | 0x1000000);
    DwqbSectionValues& v = Get_DWQB_Model().section.values;
    const DwqbSectionValues saved = v;
    v = DwqbSectionValues{};
    v.alpha = kPi / 2.0;
    SectionForceSet f = Forces(0, 0, 0, 0, 0, -0.5 * kMplI);
    TsvResult r;
    ASSERT_EQ(Calc_TSV_Method(&f, kSteel, &rec, &r), 1);
    EXPECT_NEAR(r.U, 0.5, 0.0025);
    // Without the method block nothing is evaluated.
    Set_Stahl_Methodencode(0, &rec, TSV_TYPE_TWO_FLANGES);
    EXPECT_EQ(Calc_TSV_Method(&f, kSteel, &rec, &r), 0);
    EXPECT_EQ(r.U, -1.0);
    v = saved;
}

// Method block of a parametric I (type 1: h 30, b 15, t_w 0.7, t_f 1) and its
// shape factor about y: 1/U of the elastic limit moment, i.e. M_pl of the
// plates (13446.7) over W_min f_y.
TEST(TsvMethod, SetParametric)
{
    StahlNachweisRecord rec{};
    const float dims[4] = {30, 15, 0.7f, 1};
    std::copy(dims, dims + 4, rec.d);
    ProfileDescription desc{1, 0};
    ASSERT_EQ(Set_TSV_Method(7, nullptr, &desc, &rec, "    ", 0), 3);
    EXPECT_EQ(Get_Stahl_Methodencode(0, &rec), (7 << 4) | 3 | 0x1000000);
    const float* b = Get_Stahl_Methodenblock(0, &rec);
    const float expect[14] = {0, 0, 0, -14.5f, 0, 0, 0, 14.5f, 15, 1, 28, 0.7f, 15, 1};
    for (int i = 0; i < 14; ++i) EXPECT_FLOAT_EQ(b[i], expect[i]) << i;
    const DwqbSectionValues& v = Get_DWQB_Model().section.values;
    double M_el = std::min(std::fabs(v.W1_plus), std::fabs(v.W1_minus)) * 23.5;
    double ratio = rec.alpha_pl_y * M_el / kMplI;
    EXPECT_GE(ratio, 0.995 - 1e-6);
    EXPECT_LE(ratio, 1.0 + 1e-6);
    EXPECT_GT(rec.alpha_pl_z, 1.0f);

    // Zero web: the section values fail -> not applicable, record unchanged.
    StahlNachweisRecord bad = rec;
    bad.d[2] = 0.0f;
    bad.alpha_pl_y = 1.25f;
    bad.alpha_pl_z = 1.5f;
    EXPECT_EQ(Set_TSV_Method(9, nullptr, &desc, &bad, "    ", 0), 2);
    EXPECT_EQ(bad.alpha_pl_y, 1.25f);
    EXPECT_EQ(bad.alpha_pl_z, 1.5f);
    EXPECT_EQ(Get_Stahl_Methodencode(0, &bad), Get_Stahl_Methodencode(0, &rec));

    // A type whose condition fails, general sections.
    ProfileDescription box{4, 0};
    EXPECT_EQ(Set_TSV_Method_Default(nullptr, &box, &rec, "    "), 2);
    ProfileDescription general{99, 0};
    EXPECT_EQ(Set_TSV_Method_Default(nullptr, &general, &rec, "    "), 2);
}

// IPE 300 (h 30, b 15, t_w 0.71, t_f 1.07, A 53.8, W_pl,y 628, W_pl,z 125) in
// a PROFIL file of a fresh DATA directory; r the root radius (0: none).
class Ipe300File {
public:
    explicit Ipe300File(float r = 0.0f)
    {
        Reset_Profile_Caches();
        Reset_Profile_Catalogue();
        Invalidate_Profile_Request();
        char tmpl[] = "/tmp/tsg_testXXXXXX";
        dir_ = mkdtemp(tmpl);
        Write(r);
        plat_setenv_kbz("DATA", dir_.c_str());
    }
    void Write(float r)
    {
        std::map<int, float> v{{0, 30.0f},   {1, 15.0f},   {2, 0.71f},   {3, 1.07f},    {4, 53.8f},
                               {6, 15.0f},   {7, 7.5f},    {13, 8356.0f}, {14, -557.0f}, {15, 557.0f},
                               {17, 628.0f}, {18, 604.0f}, {19, -80.5f}, {20, 80.5f},   {22, 125.0f},
                               {23, 20.1f},  {24, 125900.0f}};
        if (r > 0.0f) v[25] = r;
        std::ofstream(dir_ / "PROFIL", std::ios::binary) << profil_record("IPE 300", v);
        Reset_Profile_Caches();
        Invalidate_Profile_Request();
    }
    ~Ipe300File()
    {
        Reset_Profile_Caches();
        Invalidate_Profile_Request();
        plat_test_reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

private:
    std::filesystem::path dir_;
};

// Rolled I from the profile file: IPE 300 (h 30, b 15, t_w 0.71, t_f 1.07).
TEST(TsvMethod, SetRolledI)
{
    Ipe300File file;

    StahlNachweisRecord rec{};
    ProfileDescription desc{0, 1};
    ASSERT_EQ(Set_TSV_Method(0, nullptr, &desc, &rec, "    IPE 300", 0), 3);
    EXPECT_EQ(Get_Stahl_Methodencode(0, &rec), 3 | 0x1000000);
    const float* b = Get_Stahl_Methodenblock(0, &rec);
    const float upright[14] = {0, 0, 0, -14.465f, 0, 0, 0, 14.465f, 15, 1.07f, 28.93f, 0.71f, 15, 1.07f};
    for (int i = 0; i < 14; ++i) EXPECT_NEAR(b[i], upright[i], 1e-5) << i;
    // Plastic moment of the plates: 2 * 15 * 1.07 * 14.465 + 0.71 * 28.93^2 / 4, times f_y.
    const double M_pl = (2 * 15 * 1.07 * 14.465 + 0.71 * 28.93 * 28.93 / 4) * 23.5;
    const DwqbSectionValues& v = Get_DWQB_Model().section.values;
    double ratio = rec.alpha_pl_y * std::min(std::fabs(v.W1_plus), std::fabs(v.W1_minus)) * 23.5 / M_pl;
    EXPECT_GE(ratio, 0.995 - 1e-6);
    EXPECT_LE(ratio, 1.0 + 1e-6);

    // Turned with bending about the minor axis: web 2 t_f x b, one flange (h - t_f) x t_w.
    ASSERT_EQ(Set_TSV_Method(0, nullptr, &desc, &rec, "-   IPE 300", 1), 3);
    EXPECT_EQ(Get_Stahl_Methodencode(0, &rec), 2 | 0x1000000);
    const float turned[14] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 15, 2.14f, 28.93f, 0.71f};
    for (int i = 0; i < 14; ++i) EXPECT_NEAR(b[i], turned[i], 1e-5) << i;
    // A profile that is not in the file.
    EXPECT_EQ(Set_TSV_Method(0, nullptr, &desc, &rec, "    IPE 999", 0), 2);
}

// Rows of the parametric table: T (type 2), tube (7), flat (11), welded I with
// unequal flanges (13).
TEST(TsvMethod, ParametricRows)
{
    struct Row {
        int t;
        float d[8];
        int type;
        float block[14];
    } rows[] = {
        {2, {30, 15, 0.7f, 1}, 2, {0, 0.5f, 0, -14.5f, 0, 0.5f, 0, 0, 15, 1, 29, 0.7f, 0, 0}},
        {7, {20, 0, 1}, 1, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 20, 1, 0, 0}},
        {11, {10, 2}, 15, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 2, 0, 0}},
        {13, {30, 1, 2, 0.7f, 15, 20}, 3, {0, -0.5f, 0, -14.5f, 0, -0.5f, 0, 14, 15, 1, 27, 0.7f, 20, 2}},
    };
    for (const Row& r : rows) {
        StahlNachweisRecord rec{};
        std::copy(r.d, r.d + 8, rec.d);
        ProfileDescription desc{r.t, 0};
        ASSERT_EQ(Set_TSV_Method_Default(nullptr, &desc, &rec, "    "), 3) << r.t;
        EXPECT_EQ(Get_Stahl_Methodencode(0, &rec), r.type | 0x1000000) << r.t;
        const float* b = Get_Stahl_Methodenblock(0, &rec);
        for (int i = 0; i < 14; ++i) EXPECT_NEAR(b[i], r.block[i], 1e-6) << r.t << " " << i;
        EXPECT_GT(rec.alpha_pl_y, 1.0f) << r.t;
    }
}

}  // namespace

// Equivalent plates of a rolled I (flags bit 1): IPE 300 with A 53.8, W_pl,y
// 628, W_pl,z 125, r 1.5. The web is the shear area A - 2 b t_f + (t_w + 2 r)
// t_f = 25.6697 (the tabulated A_v,z of the profile is 25.7); the plates keep
// A and both plastic moduli, so M_pl = W_pl,y f_y and N_pl = A f_y.
TEST(TsvMethod, EquivalentPlatesRolledI)
{
    Ipe300File file(1.5f);

    StahlNachweisRecord rec{};
    ProfileDescription desc{0, 1};
    ASSERT_EQ(Set_TSV_Method(0, nullptr, &desc, &rec, "    IPE 300", 2), 3);
    EXPECT_EQ(Get_Stahl_Methodencode(0, &rec), 3 | 0x1000000);
    const float* b = Get_Stahl_Methodenblock(0, &rec);
    const double A_s = b[10] * b[11];
    const double A_fl = b[8] * b[9] + b[12] * b[13];
    EXPECT_NEAR(A_s, 53.8 - 2 * 15 * 1.07 + (0.71 + 3.0) * 1.07, 1e-4);
    EXPECT_NEAR(A_s + A_fl, 53.8, 1e-4);
    EXPECT_NEAR(b[3], -b[7], 1e-6);
    EXPECT_NEAR(A_fl * b[7] + A_s * b[10] / 4, 628.0, 1e-3);                     // W_pl,y
    EXPECT_NEAR(b[9] * b[8] * b[8] / 4 + b[13] * b[12] * b[12] / 4, 125.0, 1e-3);  // W_pl,z of the flanges
    // The flanges stay near the rolled flange centres (14.465).
    EXPECT_NEAR(b[7], 14.465, 0.1);

    // Plastic limits of the equivalent plates: half of M_pl and half of N_pl.
    const double steel[2] = {0.0, 23.5};
    struct Case {
        double N, M_y;
    } cases[] = {{0.0, 0.5 * 628.0 * 23.5}, {0.5 * 53.8 * 23.5, 0.0}};
    for (const Case& c : cases) {
        SectionForceSet f = Forces(c.N, 0, 0, 0, c.M_y, 0);
        TsvResult r;
        ASSERT_EQ(Calc_TSV_Method(&f, steel, &rec, &r), 1);
        EXPECT_GE(r.U, 0.5 - 1e-9) << c.N;
        EXPECT_LE(r.U, 0.5 / 0.995 + 1e-9) << c.N;
    }

    // Without a root radius the plain plates stay.
    file.Write(0.0f);
    ASSERT_EQ(Set_TSV_Method(0, nullptr, &desc, &rec, "    IPE 301", 2), 2);   // clears the last-read profile
    ASSERT_EQ(Set_TSV_Method(0, nullptr, &desc, &rec, "    IPE 300", 2), 3);
    EXPECT_NEAR(b[10], 28.93f, 1e-5);
    EXPECT_NEAR(b[11], 0.71f, 1e-5);
}

// The report texts, byte for byte (moments in kNm; 0x88 arrow, 0xF3 less or
// equal, 0xCB rho, 0xD6 tau, 0xCC sigma of the document font).
TEST(TsvReport, Texts)
{
    auto print = [](const TsvResult& r) {
        char* buf = nullptr;
        size_t len = 0;
        FILE* f = open_memstream(&buf, &len);
        EXPECT_EQ(Print_TSV_Result(f, 0, "  ", &r), 1);
        std::fclose(f);
        std::string s(buf, len);
        std::free(buf);
        return s;
    };
    // Solid rectangle 10 x 2 under N = 235 (N_pl = 470): U = 0.5, no final line.
    TsvSection rect = Rectangle(10.0, 2.0);
    SectionForceSet f = Forces(235.0, 0, 0, 0, 0, 0);
    TsvResult r;
    ASSERT_EQ(Calc_TSV(&f, kSteel, &rect, &r), 1);
    EXPECT_EQ(print(r),
              "  Ausnutzung aus Schub:  V = 0.00 kN,  M\xCE\\xp\xCEr = 0.00 kNm  \x88  U\xCE\\\xD6\xCEr = 0.000\n"
              "  Ausnutzung aus y-Biegung:  N = 235.00 kN,  M\xCE\\y\xCEr = 0.00 kNm  \x88  U\xCE\\My\xCEr = 0.500\n"
              "  Ausnutzung aus y/z-Biegung:  M\xCE\\z\xCEr = 0.00 kNm,  U\xCE\\My\xCEr = 0.500  \x88  U\xCE\\Myz\xCEr = 0.500\n"
              "  Ausnutzung aus Schub und Biegung:  U\xCE\\\xCC\xCEr = 0.500\n");

    // A T section (upper flange and web) stopped by shear: plate forces and
    // the shear line only, the values after the first separated by ",".
    TsvResult t;
    Reset_TSV_Result(&t);
    t.flags = TSV_FLAG_EVALUATED | TSV_FLAG_UPPER | TSV_FLAG_WEB;
    t.V_o = 10.0;
    t.Mxp_o = 150.0;
    t.MSa_o = -250.0;
    t.V_s = 300.0;
    t.Mxp_s = 50.0;
    t.N = -20.0;
    t.M_y_s = 1234.0;
    t.U_tau = 1.25;
    t.U_tau_o = 0.125;
    t.U_tau_s = 1.25;
    EXPECT_EQ(print(t),
              "  Teilschnittgr\x94\xE1\x65n Gurt oben:  V\xCE\\o\xCEr = 10.00 kN,  M\xCE\\xp,o\xCEr = 1.50 kNm,  "
              "M\xCE\\Sa,o\xCEr = -2.50 kNm\n"
              "  Teilschnittgr\x94\xE1\x65n Steg:  V\xCE\\s\xCEr = 300.00 kN,  M\xCE\\xp,s\xCEr = 0.50 kNm\n"
              "  Teilschnittgr\x94\xE1\x65n Hauptbiegung (Schwerpunkt):  N = -20.00 kN,  M\xCE\\y,s\xCEr = 12.34 kNm\n"
              "  Ausnutzung aus Schub:  U\xCE\\\xD6,o\xCEr = 0.125,  U\xCE\\\xD6,s\xCEr = 1.250  \x88  U\xCE\\\xD6\xCEr = 1.250\n");

    // The complete I under pure V_z: every block, lower flange and web.
    TsvResult c = t;
    c.flags = 0x100001F | TSV_FLAG_LOWER | TSV_FLAG_WEB;
    c.V_o = c.Mxp_o = c.MSa_o = 0.0;
    c.V_u = 0.0;
    c.Mxp_u = 0.0;
    c.MSa_u = 100.0;
    c.U_tau = c.U_tau_s = 0.5;
    c.U_tau_u = 0.0;
    c.rho_u = 1.0;
    c.rho_s = 0.866;
    c.U_MS = c.U_MS_u = 0.1;
    c.N_u_min = -352.5;
    c.N_u_max = 352.5;
    c.N_s_min = -398.9;
    c.N_s_max = 398.9;
    c.N_min = -751.4;
    c.N_max = 751.4;
    c.U_N = 0.0;
    c.M_min = -12000.0;
    c.M_max = 12000.0;
    c.U_My = 0.1028;
    c.U = 0.5;
    EXPECT_EQ(print(c),
              "  Teilschnittgr\x94\xE1\x65n Gurt unten:  V\xCE\\u\xCEr = 0.00 kN,  M\xCE\\xp,u\xCEr = 0.00 kNm,  "
              "M\xCE\\Sa,u\xCEr = 1.00 kNm\n"
              "  Teilschnittgr\x94\xE1\x65n Steg:  V\xCE\\s\xCEr = 300.00 kN,  M\xCE\\xp,s\xCEr = 0.50 kNm\n"
              "  Teilschnittgr\x94\xE1\x65n Hauptbiegung (Schwerpunkt):  N = -20.00 kN,  M\xCE\\y,s\xCEr = 12.34 kNm\n"
              "  Ausnutzung aus Schub:  U\xCE\\\xD6,u\xCEr = 0.000,  U\xCE\\\xD6,s\xCEr = 0.500  \x88  U\xCE\\\xD6\xCEr = 0.500\n"
              "  Reduktionsfaktoren der Streckgrenzen:   \xCB\xCE\\y,\xD6,u\xCEr = 1.000,  \xCB\xCE\\y,\xD6,s\xCEr = 0.866\n"
              "  Ausnutzung aus Gurtbiegung M\xCE\\Sa\xCEr:   U\xCE\\MS,u\xCEr = 0.100  \x88  U\xCE\\MS\xCEr = 0.100\n"
              "  Grenznormalkr\x84\x66te Gurt unten:  -352.50 kN \xF3 N\xCE\\u\xCEr \xF3 352.50 kN\n"
              "  Grenznormalkr\x84\x66te Steg:  -398.90 kN \xF3 N\xCE\\s\xCEr \xF3 398.90 kN\n"
              "  Ausnutzung Normalkraft:  -751.40 kN \xF3 N \xF3 751.40 kN  \x88  U\xCE\\N\xCEr = 0.000\n"
              "  Ausnutzung y-Moment (Schwerpunkt):  -120.00 kNm \xF3 M\xCE\\y,s\xCEr \xF3 120.00 kNm  \x88  "
              "U\xCE\\My\xCEr = 0.103\n"
              "  Ausnutzung aus Laststeigerung der Teilschnittgr\x94\xE1\x65n:  U\xCE\\\xCC,pl\xCEr = 0.500\n");

    // Tube (h_s 20, t_s 1) under pure N = N_pl / 2 (N_pl = pi 19 23.5 = 1402.72): the lines in order.
    TsvSection tube = Tube();
    f = Forces(0.5 * kPi * (100.0 - 81.0) * 23.5, 0, 0, 0, 0, 0);
    ASSERT_EQ(Calc_TSV(&f, kSteel, &tube, &r), 1);
    const std::string s = print(r);
    EXPECT_EQ(s.substr(0, s.find('\n') + 1),
              "  Ausnutzung aus Schub:  V = 0.00 kN,  M\xCE\\xp\xCEr = 0.00 kNm  \x88  U\xCE\\\xD6\xCEr = 0.000\n");
    EXPECT_NE(s.find("  Reduktionsfaktor der Streckgrenze:  \xCB\xCE\\y,\xD6\xCEr = 1.000\n"), std::string::npos);
    EXPECT_NE(s.find("  Ausnutzung Normalkraft:  -1402.72 kN \xF3 N \xF3 1402.72 kN,  N = "), std::string::npos);
    EXPECT_NE(s.find("  Ausnutzung Moment:  "), std::string::npos);
    EXPECT_NE(s.find("  Ausnutzung aus Teilschnittgr\x94\xE1\x65nverfahren:  U\xCE\\\xCC\xCEr = "), std::string::npos);
    EXPECT_NE(s.find("  Ausnutzung aus Laststeigerung der Teilschnittgr\x94\xE1\x65n:  U\xCE\\\xCC,pl\xCEr = "),
              std::string::npos);

    // Not evaluated: nothing; no stream: 0.
    Reset_TSV_Result(&t);
    EXPECT_EQ(print(t), "");
    EXPECT_EQ(Print_TSV_Result(nullptr, 0, "", &t), 0);
}
