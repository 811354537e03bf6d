// A stored section that is one flat plate, checked elastically with gamma
// 1.0 in the centre-line and (in a child process, the switch stays on) in the
// outline analysis, under EN 1993 (S235, f_y 23.5 kN/cm²) and DIN 18800
// (f_y 24). The plate bends about its own principal axes, whatever its
// direction: along it by t L³/12, across it by its thickness, L t³/12, the
// forces given about the section's y and z split onto those axes, the
// stresses at the plate's faces (EN 1993-1-1 6.2.1 (5) with the stresses of
// the section as it is).
//
// The flat bar 600 x 10 mm turned by alpha about its centre: under M_y 1 kNm
// the share M cos(alpha) across the plate gives 100 cos(alpha) * 0.5 / 5 =
// 10 cos(alpha) kN/cm² at the faces, the share M sin(alpha) along it 100
// sin(alpha) * 30 / 18000 = sin(alpha) / 6 at the ends; the two add at the
// corners: U = (10 |cos| + |sin| / 6) / 23.5 (alpha 2°: 0.4255, 30°: 0.3721,
// 45°: 0.3059), under M_z the same with sin and cos exchanged (0.5°:
// 0.0108, 2°: 0.0219, 30°: 0.2189). In the plane check (N, V_z, M_y) as in
// the spatial one. A shear force along the plate has tau = 1.5 V / A
// (2.5 kN/cm² at 100 kN: U = sqrt3 * 2.5 / 23.5 = 0.1843 by sigma_v under
// EN, 2.5 / (24 / sqrt3) = 0.1804 by tau under DIN). A shear force across
// the plate (more than a thousandth of the shear force) meets no shear
// stress of the model: the section cannot be checked (U 1 000 000, status
// bit of the failed section), never a utilisation of 0.
#include "steel/tests/stcheck_fixture.h"

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace stchecktest;

constexpr int32_t kDinS235 = 0;   // DIN table "S235JR (St37-2)": f_y 240 up to 40 mm
const double kSqrt3 = std::sqrt(3.0);

using Nodes = std::vector<std::array<double, 2>>;

// A store holding the plate BLECH: the nodes in a row, each line from one to
// the next, of thickness t; co-ordinates written as given (digits: the
// decimals written).
std::string plate_store(const Nodes& nodes, double t, int digits = 6)
{
    std::string s = "BLECH\n 1\n'BLECH'\n " + std::to_string(nodes.size()) + "\n";
    char line[128];
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        std::snprintf(line, sizeof line, " %zu %.*f %.*f\n", i + 1, digits, nodes[i][0], digits, nodes[i][1]);
        s += line;
    }
    s.append(" ").append(std::to_string(nodes.size() - 1)).append("\n");
    for (std::size_t i = 1; i < nodes.size(); ++i) {
        std::snprintf(line, sizeof line, " %zu %zu %zu %.6f\n", i, i, i + 1, t);
        s += line;
    }
    return s;
}

// The bar 600 x 10 mm turned by alpha (degrees) about its centre.
Nodes turned_bar(double alpha)
{
    const double a = alpha * kPi / 180.0, c = 30.0 * std::cos(a), s = 30.0 * std::sin(a);
    return {{-c, -s}, {c, s}};
}

// U by hand of that bar under M_y, M_z (kNm), S235 under EN 1993.
double turned_bar_hand(double alpha, double M_y, double M_z)
{
    const double a = alpha * kPi / 180.0;
    const double across = M_y * std::cos(a) + M_z * std::sin(a), along = M_z * std::cos(a) - M_y * std::sin(a);
    return (10.0 * std::fabs(across) + std::fabs(along) / 6.0) / 23.5;
}

// The same store with the nodes numbered and listed in a shuffled order and
// the lines listed in another, each run either way.
std::string shuffled_plate_store(const Nodes& nodes, double t, std::mt19937& rng)
{
    const std::size_t n = nodes.size();
    std::vector<int> number(n), node_order(n), line_order(n - 1);
    for (std::size_t i = 0; i < n; ++i) {
        number[i] = int(3 * i + 2 + rng() % 3);
        node_order[i] = int(i);
    }
    for (std::size_t i = 0; i + 1 < n; ++i)
        line_order[i] = int(i);
    std::shuffle(number.begin(), number.end(), rng);
    std::shuffle(node_order.begin(), node_order.end(), rng);
    std::shuffle(line_order.begin(), line_order.end(), rng);
    std::string s = "BLECH\n 1\n'BLECH'\n " + std::to_string(n) + "\n";
    char line[128];
    for (const int i : node_order) {
        std::snprintf(line, sizeof line, " %d %.6f %.6f\n", number[i], nodes[i][0], nodes[i][1]);
        s += line;
    }
    s += " " + std::to_string(n - 1) + "\n";
    for (const int i : line_order) {
        const bool back = rng() % 2 == 0;
        std::snprintf(line, sizeof line, " %d %d %d %.6f\n", 10 + i, number[back ? i + 1 : i], number[back ? i : i + 1], t);
        s += line;
    }
    return s;
}

struct Checked {
    double U;
    int32_t status;
};

// The elastic check (sigma, tau, sigma_v) of the stored plate.
Checked check_plate(const std::string& text, const QuerschnittFlags& flags, int32_t grade, const double forces[8],
                    int spatial)
{
    FILE* store = std::tmpfile();
    std::fputs(text.c_str(), store);
    std::rewind(store);
    Invalidate_Profile_Request();
    const ProfileDescription desc{99, 0, grade, 0};
    const int32_t half = (flags.low & 0xFFFF) == 0 ? 1 : EN;
    StahlNachweisRecord rec{};
    rec.S = 7 * half;
    double R[10] = {};
    const int32_t st = Calc_Stahl_Nachweis(&flags, &desc, "    BLECH", &rec, forces, 1.0, R, 0, spatial, store, nullptr);
    std::fclose(store);
    return {R[8], st};
}

struct PlateCase {
    const char* name;
    Nodes nodes;
    QuerschnittFlags flags;
    int32_t grade;
    double V_y, V_z, M_y, M_z;
    int spatial;
    double hand;       // U by hand; 0: refused
    double tol = 1e-3; // relative
};

std::string run_plate_cases(bool)
{
    const Nodes flat = {{-30, 0}, {30, 0}}, tilted = {{-30, 0}, {30, 0.01}}, upright = {{0, -30}, {0, 30}};
    // (-30, 0)-(30, h) under M_y 10 kNm: beta = atan(h / 60), L = sqrt(60² +
    // h²): sigma = 1000 cos(beta) * 0.5 / (L / 12) + 1000 sin(beta) * (L / 2)
    // / (L³ / 12); h 2: 99.944, h 5: 99.447, h 10: 97.564 kN/cm².
    auto rise = [](double h) {
        const double L = std::hypot(60.0, h), b = std::atan2(h, 60.0);
        return (1000.0 * std::cos(b) * 0.5 / (L / 12.0) + 1000.0 * std::sin(b) * (L / 2.0) / (L * L * L / 12.0)) / 23.5;
    };
    std::vector<PlateCase> cs = {
        {"EN M 1", flat, kEN, kS235, 0, 0, 1.0, 0, 0, 10.0 / 23.5},
        {"EN M 10", flat, kEN, kS235, 0, 0, 10.0, 0, 0, 100.0 / 23.5},
        {"EN M 10 tilted", tilted, kEN, kS235, 0, 0, 10.0, 0, 0, 100.0 / 23.5},
        {"EN V along", flat, kEN, kS235, 100.0, 0, 0, 0, 1, kSqrt3 * 2.5 / 23.5},
        {"EN V_z along an upright plate, plane check", upright, kEN, kS235, 0, 100.0, 0, 0, 0, kSqrt3 * 2.5 / 23.5},
        {"EN V_y and V_z along a plate at 30 deg", turned_bar(30.0), kEN, kS235, 100.0 * std::cos(kPi / 6), 50.0, 0, 0, 1,
         kSqrt3 * 2.5 / 23.5},
        {"EN V across", flat, kEN, kS235, 0, 100.0, 0, 0, 1, 0.0},
        {"EN V across tilted", tilted, kEN, kS235, 0, 100.0, 0, 0, 1, 0.0},
        {"EN V across and M", flat, kEN, kS235, 0, 100.0, 1.0, 0, 1, 0.0},
        {"EN V_y across an upright plate", upright, kEN, kS235, 100.0, 0, 0, 0, 1, 0.0},
        // V_y 100, V_z 10 on the flat plate: 10 kN across, a tenth of V.
        {"EN V_y and V_z together, a tenth across", flat, kEN, kS235, 100.0, 10.0, 0, 0, 1, 0.0},
        {"EN V_y and V_z along a plate at 30 deg, 2 deg off", turned_bar(32.0), kEN, kS235, 100.0 * std::cos(kPi / 6),
         50.0, 0, 0, 1, 0.0},
        {"DIN M 1", flat, kDIN, kDinS235, 0, 0, 1.0, 0, 0, 10.0 / 24.0},
        {"DIN M 10 tilted", tilted, kDIN, kDinS235, 0, 0, 10.0, 0, 0, 100.0 / 24.0},
        {"DIN V along", flat, kDIN, kDinS235, 100.0, 0, 0, 0, 1, 2.5 / (24.0 / kSqrt3)},
        {"DIN V across", flat, kDIN, kDinS235, 0, 100.0, 0, 0, 1, 0.0},
        {"DIN V_y across an upright plate", upright, kDIN, kDinS235, 100.0, 0, 0, 0, 1, 0.0},
        // DIN: (10 cos 30° + sin 30° / 6) / 24 = 0.3643, (10 + 1/6) sin 45° / 24 = 0.2995.
        {"DIN M_y 1 at 30 deg", turned_bar(30.0), kDIN, kDinS235, 0, 0, 1.0, 0, 0, turned_bar_hand(30.0, 1, 0) * 23.5 / 24.0},
        {"DIN M_z 1 at 45 deg", turned_bar(45.0), kDIN, kDinS235, 0, 0, 0, 1.0, 1, turned_bar_hand(45.0, 0, 1) * 23.5 / 24.0},
        {"EN M_y 10 on (-30, 0)-(30, 2)", {{-30, 0}, {30, 2}}, kEN, kS235, 0, 0, 10.0, 0, 0, rise(2.0)},
        {"EN M_y 10 on (-30, 0)-(30, 5)", {{-30, 0}, {30, 5}}, kEN, kS235, 0, 0, 10.0, 0, 0, rise(5.0)},
        {"EN M_y 10 on (-30, 0)-(30, 10)", {{-30, 0}, {30, 10}}, kEN, kS235, 0, 0, 10.0, 0, 0, rise(10.0)},
        {"EN M_y 10 on (-30, 0)-(30, 10), spatial", {{-30, 0}, {30, 10}}, kEN, kS235, 0, 0, 10.0, 0, 1, rise(10.0)},
        // The plate (-30, 0)-(30, 0.5) in two lines as a store writes it, with
        // two decimals: the middle node (10, 0.33) lies 0.0033 cm off the
        // straight plate (0.3333), by hand 4.2556 for the straight one; a
        // face moved by at most the store's precision, 0.01 cm of the half
        // thickness 0.5 cm, moves U by at most 2 %.
        {"EN M_y 10 on a plate of two lines with two decimals", {{-30, 0}, {10, 0.33}, {30, 0.5}}, kEN, kS235, 0, 0,
         10.0, 0, 0, rise(0.5), 0.02},
    };
    for (const double a : {2.0, 30.0, 45.0})
        for (const int spatial : {0, 1})
            cs.push_back({spatial ? "EN M_y 1 turned, spatial" : "EN M_y 1 turned, plane", turned_bar(a), kEN, kS235, 0,
                          0, 1.0, 0, spatial, turned_bar_hand(a, 1, 0)});
    for (const double a : {0.5, 2.0, 30.0, 45.0, 60.0})
        for (const int spatial : {0, 1})
            cs.push_back({spatial ? "EN M_z 1 turned, spatial" : "EN M_z 1 turned, plane", turned_bar(a), kEN, kS235, 0,
                          0, 0, 1.0, spatial, turned_bar_hand(a, 0, 1)});
    std::string bad;
    for (const PlateCase& k : cs) {
        const double forces[8] = {0, k.V_y, k.V_z, 0, k.M_y, k.M_z, 0, 0};
        const int digits = k.tol > 1e-3 ? 2 : 6;
        const Checked r = check_plate(plate_store(k.nodes, 1.0, digits), k.flags, k.grade, forces, k.spatial);
        const bool ok = k.hand > 0.0
                            ? std::fabs(r.U - k.hand) <= k.tol * k.hand && !(r.status & STAHL_ST_FAIL_SECTION)
                            : r.U == 1000000.0 && (r.status & STAHL_ST_FAIL_SECTION);
        if (!ok) {
            char line[200];
            std::snprintf(line, sizeof line, "%s (%.6g, %.6g): U %.6g, hand %.6g, status %x\n", k.name,
                          k.nodes.back()[0], k.nodes.back()[1], r.U, k.hand, unsigned(r.status));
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

// Seeded: a flat bar of length L and thickness t (a few cm thick at most,
// f_y of the thinnest class), turned by alpha (0 ... 180°, with 0, 45, 90
// and 135° among them) about a centre anywhere, in one line or cut into
// two to four lines at random points (every other plate with its nodes
// numbered and listed, its lines listed and run in a shuffled order), under
// N, M_y and M_z (kN, kNm), or a single line under N and a shear force V
// along it. Reference from the
// clauses: the plate's own principal axes (u along, n across, I_u = L t³ /
// 12, I_n = t L³ / 12), the moments about y and z split onto them, sigma = N
// / A + M_u n / I_u - M_n u / I_n, tau = 1.5 V / A (1 - (2u / L)²) of the
// thin plate, and sigma_v = sqrt(sigma² + 3 tau²) at the stress points of
// every line (its 11 stations at the centre line and at both faces); U the
// largest of |sigma| / f_d, tau sqrt3 / f_d and sigma_v / f_d (EN 1993-1-1
// 6.2.1 (5), DIN 18800-1 Elements 746 to 748), in the plane and the
// spatial check.
std::string run_random_plates(bool outline)
{
    std::mt19937 rng(outline ? 918273u : 564738u);
    auto uni = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
    std::string bad;
    for (int n = 0; n < 80; ++n) {
        const double alpha = n < 4 ? 45.0 * n : uni(0.0, 180.0);
        const double L = uni(10.0, 120.0), t = uni(0.4, 3.0);
        const double yc = uni(-50.0, 50.0), zc = uni(-50.0, 50.0);
        const double a = alpha * kPi / 180.0, ey = std::cos(a), ez = std::sin(a);
        const bool din = rng() % 2 == 0;
        const bool shear = rng() % 3 == 0;
        const int spatial = int(rng() % 2);
        const int lines = shear ? 1 : 1 + int(rng() % 4);
        // Cuts of the plate: from one end (u = -L/2) to the other.
        std::vector<double> u = {-L / 2.0, L / 2.0};
        for (int k = 1; k < lines; ++k)
            u.push_back(uni(-0.45 * L, 0.45 * L));
        std::sort(u.begin(), u.end());
        Nodes nodes;
        for (const double x : u)
            nodes.push_back({yc + x * ey, zc + x * ez});
        double N = uni(-300.0, 300.0), V = 0.0, M_y = 0.0, M_z = 0.0;
        if (shear) {
            V = uni(-400.0, 400.0);
        } else {
            M_y = uni(-20.0, 20.0) * t;
            M_z = uni(-20.0, 20.0) * t;
        }
        if (rng() % 4 == 0)
            M_z = 0.0;
        const double forces[8] = {N, V * ey, V * ez, 0, M_y, M_z, 0, 0};
        const std::string text = n % 2 ? shuffled_plate_store(nodes, t, rng) : plate_store(nodes, t);
        const Checked r = check_plate(text, din ? kDIN : kEN, din ? kDinS235 : kS235, forces, spatial);

        // The reference.
        const double f_d = din ? 24.0 : 23.5;
        const double A = L * t, I_u = L * t * t * t / 12.0, I_n = t * L * L * L / 12.0;
        const double M_u = 100.0 * (M_y * ey + M_z * ez), M_n = 100.0 * (M_z * ey - M_y * ez);
        double U = 0.0;
        for (int i = 0; i + 1 < int(u.size()); ++i)
            for (int k = 0; k <= 10; ++k)
                for (const double across : {0.0, t / 2.0, -t / 2.0}) {
                    const double along = u[i] + (u[i + 1] - u[i]) * k / 10.0;
                    const double sigma = N / A + M_u * across / I_u - M_n * along / I_n;
                    const double tau = 1.5 * V / A * (1.0 - 4.0 * along * along / (L * L));
                    const double v = std::sqrt(sigma * sigma + 3.0 * tau * tau);
                    U = std::max({U, std::fabs(sigma) / f_d, kSqrt3 * std::fabs(tau) / f_d, v / f_d});
                }
        if (!(std::fabs(r.U - U) <= 2e-4 * U + 1e-9) || (r.status & STAHL_ST_FAIL_SECTION)) {
            char line[240];
            std::snprintf(line, sizeof line,
                          "%d: alpha %.4f L %.3f t %.3f lines %d %s %s N %.2f V %.2f M_y %.3f M_z %.3f: U %.6g, "
                          "reference %.6g, status %x\n",
                          n, alpha, L, t, lines, din ? "DIN" : "EN", spatial ? "spatial" : "plane", N, V, M_y, M_z,
                          r.U, U, unsigned(r.status));
            bad += line;
        }
    }
    return bad;
}

TEST_F(SteelCheck, FlatPlateInAnyDirectionFollowsItsPrincipalAxesSeededCentreLines)
{
    expect_cases_in_child(false, run_random_plates);
}

TEST_F(SteelCheck, FlatPlateInAnyDirectionFollowsItsPrincipalAxesSeededOutlines)
{
    expect_cases_in_child(true, run_random_plates);
}

// A flat plate stored as several lines whose nodes lie off its straight line
// by no more than the store's precision is one plate for the class as well:
// free at both ends, it has no part to classify (as in one line), its
// round-off kinks are no supports of plates between them. The bar 600 x 10
// mm in five lines, its inner nodes up to 0.0057 cm off (kinks of up to
// 0.0038 rad at the short last line), along y, turned by 30° and upright,
// N -300 kN, classified, gamma 1.0, in the centre-line and the outline
// analysis: sigma = 300 / 60 = 5 kN/cm², U =
// 5 / 23.5 = 0.2128 (EN 1993, S235), 5 / 24 = 0.2083 (DIN 18800), no class
// 4 (the plates between the kinks taken as parts gave an outstand of c/t
// 59.1: U 1.979, class 4).
std::string run_kinked_plates(bool)
{
    const Nodes along = {{-30, 0}, {-19.012646, -0.005708}, {5.567166, -0.003545}, {20.522721, 0.002398},
                         {29.094207, 0.003354}, {30, 0}};
    struct Row {
        const char* name;
        QuerschnittFlags flags;
        int32_t grade;
        double alpha, hand;
    };
    const Row rows[] = {{"EN along y", kEN, kS235, 0.0, 5.0 / 23.5},
                        {"EN turned 30 deg", kEN, kS235, 30.0, 5.0 / 23.5},
                        {"EN upright", kEN, kS235, 90.0, 5.0 / 23.5},
                        {"DIN along y", kDIN, kDinS235, 0.0, 5.0 / 24.0}};
    std::mt19937 rng(600u);
    std::string bad;
    for (const Row& k : rows) {
        const double a = k.alpha * kPi / 180.0;
        Nodes nodes;
        for (const auto& p : along)
            nodes.push_back({p[0] * std::cos(a) - p[1] * std::sin(a), p[0] * std::sin(a) + p[1] * std::cos(a)});
        for (const std::string& text : {plate_store(nodes, 1.0), shuffled_plate_store(nodes, 1.0, rng),
                                        plate_store({nodes.front(), nodes.back()}, 1.0)}) {
            const StoredRun r = check_stored(text, "    BLECH", k.grade, 1.0, {-300.0, 0, 0, 0, 0}, 0, k.flags, 1);
            if (std::fabs(r.U - k.hand) > 1e-4 || (r.status & STAHL_ST_CLASS4) || r.R[6] != 0.0 || r.R[7] != 0.0) {
                char line[200];
                std::snprintf(line, sizeof line, "%s: U %.6g, hand %.6g, status %x, c/t ratios %.6g %.6g\n", k.name,
                              r.U, k.hand, unsigned(r.status), r.R[6], r.R[7]);
                bad += line + text;
            }
        }
    }
    return bad;
}

TEST_F(SteelCheck, FlatPlateOfSeveralLinesHasNoPartsBetweenItsRoundOffKinks)
{
    EXPECT_NEAR(5.0 / 23.5, 0.2128, 5e-5);
    expect_cases_in_child(false, run_kinked_plates);
    expect_cases_in_child(true, run_kinked_plates);
}

}  // namespace

namespace {

using namespace stchecktest;

// A flat bar folded in its middle into a V of two legs of 15 cm, t 1.0
// (S235, N -300 kN: sigma 10 kN/cm², EN 1993-1-1 outstand limit 21 eps_c
// sqrt(0.43) = 21.110 with eps_c = sqrt(235 / 100)). Once the fold lies
// beyond the store's precision, each leg is an outstand held at the fold,
// as the legs of an angle of any opening are: c = 15 - 0.5 min(1, 2 sin
// phi) (the other leg's half thickness across it), ratio c / 21.110 (0.7101
// at 0.01 rad, 0.6869 from 30° on): no step at 0.1 rad nor at 45°. The
// fold neither adds to nor takes from that support: the V buckles by
// twisting about its fold (its shear centre, no warping of two legs
// meeting in a point) at G I_T / I_p = G t² / b² whatever its opening
// (I_T = 2 b t³ / 3, I_p = 2 b³ t / 3 about the fold), 0.990 times the
// held outstand's 0.43 pi² E / (12 (1 - nu²)) (t / b)². The straight bar
// is free at both ends: no part of it is classified.
TEST_F(SteelCheck, FoldedBarIsTwoOutstandsHeldAtItsFold)
{
    const double lim = 21.0 * std::sqrt(235.0 / 100.0) * std::sqrt(0.43);
    EXPECT_NEAR(lim, 21.110, 5e-4);
    EXPECT_NEAR((210000.0 / 2.6) / (0.43 * kPi * kPi * 210000.0 / (12.0 * (1.0 - 0.09))), 0.990, 5e-4);
    for (const double phi : {0.0, 0.01, 0.05, 0.0999, 0.1001, 0.2, 0.5, kPi / 4.0 - 1e-4, kPi / 4.0 + 1e-4, 1.0,
                             kPi / 2.0}) {
        const double h = phi / 2.0;
        const Nodes nodes = {{-15.0 * std::cos(h), 15.0 * std::sin(h)}, {0.0, 0.0}, {15.0 * std::cos(h), 15.0 * std::sin(h)}};
        const StoredRun r = check_stored(plate_store(nodes, 1.0), "    BLECH", kS235, 1.0, {-300.0, 0, 0, 0, 0}, 0, kEN, 1);
        SCOPED_TRACE("fold " + std::to_string(phi) + "\n" + r.text);
        const double hand = phi == 0.0 ? 0.0 : (15.0 - 0.5 * std::min(1.0, 2.0 * std::sin(phi))) / lim;
        EXPECT_NEAR(r.R[7], hand, 2e-5);
        EXPECT_EQ(r.R[6], 0.0);
        EXPECT_NEAR(r.U, 10.0 / 23.5, 1e-5);
    }
}

// A sheet of three lines of 10 cm, t 0.25, folded by 10° up and down (its
// lines at +-5° to y), free at both its ends, S235, N -75 kN (sigma 10
// kN/cm², EN 1993-1-1 with the relief of 5.5.2 (9): outstand limit 21
// eps_c sqrt(0.43) = 21.110, internal 42 eps_c = 64.384). Each line is a
// plate held at its folds (the other line's half thickness across it:
// 0.125 * 2 sin 10° at a fold), the outer two outstands (c/t 39.826: 1.8866),
// the middle one internal (39.653: 0.6159). The folds support them only by
// their share: s = 0.20 + (40 sin 10° - 5.13) / 2.37 * 0.20 = 0.35324 (the
// edge table over x = (c/t) sin phi, c/t 40 of a line), so the two lines
// beside a fold are also one outstand of c/t 80 - 0.125 * 2 sin 5° / 0.25
// = 79.913 (3.78555) by the weight 1 - s: 0.64676 * 3.7855 + 0.35324 *
// 1.8866 = 3.1148, class 4, U 3.1148. Taking the folds as supports (the
// sheet as a whole has no supported end) gave 1.8866.
TEST_F(SteelCheck, FoldsOfASheetFreeAtBothEndsSupportByTheirShare)
{
    const double d = 5.0 * kPi / 180.0;
    const Nodes nodes = {{0.0, 0.0}, {10.0 * std::cos(d), 10.0 * std::sin(d)}, {20.0 * std::cos(d), 0.0},
                         {30.0 * std::cos(d), 10.0 * std::sin(d)}};
    const double lim = 21.0 * std::sqrt(235.0 / 100.0) * std::sqrt(0.43);
    const double cut10 = 0.125 * 2.0 * std::sin(2.0 * d);
    const double outer = (10.0 - cut10) / 0.25 / lim;
    const double s = 0.20 + (40.0 * std::sin(2.0 * d) - 5.13) / 2.37 * 0.20;
    const double piece = (80.0 - 0.125 * 2.0 * std::sin(d) / 0.25) / lim;
    const double hand = (1.0 - s) * piece + s * outer;
    EXPECT_NEAR(outer, 1.8866, 5e-5);
    EXPECT_NEAR(s, 0.35324, 5e-6);
    EXPECT_NEAR(piece, 3.78555, 5e-6);
    EXPECT_NEAR(hand, 3.1148, 5e-5);
    for (const bool reversed : {false, true}) {
        Nodes order = nodes;
        if (reversed)
            std::reverse(order.begin(), order.end());
        const StoredRun r = check_stored(plate_store(order, 0.25), "    BLECH", kS235, 1.0, {-75.0, 0, 0, 0, 0}, 0, kEN, 1);
        SCOPED_TRACE(r.text);
        EXPECT_NEAR(r.R[7], hand, 2e-5 * hand);
        EXPECT_NEAR(r.U, hand, 2e-5 * hand);
        EXPECT_TRUE(r.status & STAHL_ST_CLASS4);
    }
}

// Sheets of n lines of b cm, t 0.2, folded by phi up and down (the lines at
// +-phi / 2 to y), free at both ends, sigma 10 kN/cm² (EN 1993-1-1, S235,
// the relief of 5.5.2 (9): outstand limit 21 eps_c sqrt(0.43) = 21.110;
// DIN 18800: 305 sqrt(0.43 / 100) = 20.000). Below 0.1 rad the folds hold
// the plates between them by no share (as the share of a fold falls to
// nothing at 0.1 rad): every stretch of neighbouring lines with one end at
// a fold is one outstand held there, c = k b less half the next line's
// thickness times 2 sin of its angle to the stretch's chord. Three lines of
// 4 cm: the two lines beside a fold, c/t = 40 - sin(phi / 2) (39.950 at
// 5.72°): EN 1.8925, DIN 1.9975 (the lines held at every fold gave 0.9427
// and sigma / f_y). Four lines of 8 cm: three lines, the chord at
// atan(tan(phi / 2) / 3), the fourth line at 4 / 3 of phi / 2 to it
// nearly: c/t = 120 - sin(angle) = 119.933, EN 5.6813. At 0.1 rad and a
// hair beyond the pieces' weights 1 - s fall from 1 by the share s of the
// edge table, min(s_x, (phi - 0.1) / 0.05): no step; only the straight
// sheet (no fold) is unclassified (U sigma / f_y).
TEST_F(SteelCheck, SheetFreeAtBothEndsHasNoSupportAtFoldsBelowATenthRadian)
{
    const double lim_en = 21.0 * std::sqrt(235.0 / 100.0) * std::sqrt(0.43), lim_din = 305.0 * std::sqrt(0.0043);
    EXPECT_NEAR(lim_en, 21.110, 5e-4);
    EXPECT_NEAR(lim_din, 20.000, 5e-4);
    // A sheet of n lines of b, folded by phi; the stretch of k lines from
    // the first node as one plate: its c/t.
    auto sheet = [](int n, double b, double phi) {
        Nodes nodes;
        const double h = phi / 2.0;
        for (int i = 0; i <= n; ++i)
            nodes.push_back({i * b * std::cos(h), (i % 2) * b * std::sin(h)});
        return nodes;
    };
    auto stretch_ct = [](const Nodes& nd, int k) {
        const double cy = nd[std::size_t(k)][0] - nd[0][0], cz = nd[std::size_t(k)][1] - nd[0][1];
        const double ly = nd[std::size_t(k) + 1][0] - nd[std::size_t(k)][0], lz = nd[std::size_t(k) + 1][1] - nd[std::size_t(k)][1];
        double len = 0.0;
        for (int i = 0; i < k; ++i)
            len += std::hypot(nd[std::size_t(i) + 1][0] - nd[std::size_t(i)][0], nd[std::size_t(i) + 1][1] - nd[std::size_t(i)][1]);
        const double sin_a = std::fabs(cy * lz - cz * ly) / std::hypot(cy, cz) / std::hypot(ly, lz);
        return (len - 0.1 * std::min(1.0, 2.0 * sin_a)) / 0.2;
    };
    const double phi = 5.72 * kPi / 180.0;
    EXPECT_NEAR(stretch_ct(sheet(3, 4.0, phi), 2), 39.950, 5e-4);
    EXPECT_NEAR(stretch_ct(sheet(3, 4.0, phi), 2) / lim_en, 1.8925, 5e-5);
    EXPECT_NEAR(stretch_ct(sheet(4, 8.0, phi), 3), 119.933, 5e-4);
    struct Case {
        int n;
        double b, phi;
        bool din;
        double hand;
    };
    const double r3 = stretch_ct(sheet(3, 4.0, phi), 2), r4 = stretch_ct(sheet(4, 8.0, phi), 3);
    const Case cases[] = {{3, 4.0, phi, false, r3 / lim_en},     {3, 4.0, phi, true, r3 / lim_din},
                          {4, 8.0, phi, false, r4 / lim_en},     {4, 8.0, phi, true, r4 / lim_din},
                          {3, 4.0, 0.0999, false, stretch_ct(sheet(3, 4.0, 0.0999), 2) / lim_en},
                          {3, 4.0, 0.01, false, stretch_ct(sheet(3, 4.0, 0.01), 2) / lim_en},
                          {3, 4.0, 0.0, false, 0.0}};
    for (const Case& k : cases) {
        const Nodes nodes = sheet(k.n, k.b, k.phi);
        const double A = k.n * k.b * 0.2;
        for (const bool reversed : {false, true}) {
            Nodes order = nodes;
            if (reversed)
                std::reverse(order.begin(), order.end());
            const StoredRun r = check_stored(plate_store(order, 0.2), "    BLECH", k.din ? kDinS235 : kS235, 1.0,
                                             {-10.0 * A, 0, 0, 0, 0}, 0, k.din ? kDIN : kEN, 1);
            SCOPED_TRACE(std::to_string(k.n) + " lines, fold " + std::to_string(k.phi) + (k.din ? " DIN\n" : "\n") +
                         r.text);
            EXPECT_NEAR(r.R[7], k.hand, 2e-5 * std::max(1.0, k.hand));
            const double elastic = 10.0 / (k.din ? 24.0 : 23.5);
            EXPECT_NEAR(r.U, std::max(k.hand, elastic), 2e-5 * std::max(1.0, k.hand));
        }
    }
    // A hair beyond 0.1 rad: the run's pieces, weighted 1 - s (s =
    // 0.0001 / 0.05 = 0.002 below the table's share), the rest the lines
    // held at their folds (c/t 20 - sin phi).
    const double beyond = 0.1001, s = 0.0001 / 0.05;
    const Nodes nodes = sheet(3, 4.0, beyond);
    const double outer = (20.0 - std::sin(beyond)) / lim_en;
    const double hand = (1.0 - s) * stretch_ct(nodes, 2) / lim_en + s * outer;
    const StoredRun r = check_stored(plate_store(nodes, 0.2), "    BLECH", kS235, 1.0, {-24.0, 0, 0, 0, 0}, 0, kEN, 1);
    SCOPED_TRACE(r.text);
    EXPECT_NEAR(r.R[7], hand, 2e-5 * hand);
    EXPECT_NEAR(r.R[7], r3 / lim_en, 0.005);
}

}  // namespace
