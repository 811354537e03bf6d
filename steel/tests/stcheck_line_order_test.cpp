// Section check of stored sections whatever the order, the sense and the
// node numbers of their lines: the plate chains of the class are made from
// the geometry (free ends, junctions, folds), so a section gives one U in
// every order; a compressed plate inside a folded chain is classified by
// its own stresses; a fold below 0.1 rad holds no shear panel. Hand values
// after EN 1993-1-1 Table 5.2, EN 1993-1-5 5.3 and EN 1999-1-1 Table 6.2;
// a seeded comparison of open, closed and bent sections over many orders.
// Lengths cm, forces kN, kNcm; strengths kN/cm².
#include "steel/tests/stcheck_fixture.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace stchecktest;

constexpr int32_t kS355 = 7;         // EN table "S355"
constexpr int32_t kS460 = 12;        // EN table "S460 N/NL"
constexpr int32_t kAW6082_20 = 85;   // "6082 T6 <= 20": f_o 250, f_u 295, E 70 000
const QuerschnittFlags kAlu{2, 0};

struct Pt {
    double y, z;
};
struct Wall {
    int a, b;   // node indices
    double t;
};
struct Section {
    std::vector<Pt> nodes;
    std::vector<Wall> walls;
};

// One order of a section's lines: the list order, each line's sense and
// the node numbers.
struct Order {
    std::vector<int> lines;      // list position -> wall
    std::vector<bool> reversed;  // by wall
    std::vector<int> numbers;    // node number by node index
};

Order identity(const Section& s)
{
    Order o;
    o.lines.resize(s.walls.size());
    std::iota(o.lines.begin(), o.lines.end(), 0);
    o.reversed.assign(s.walls.size(), false);
    o.numbers.resize(s.nodes.size());
    std::iota(o.numbers.begin(), o.numbers.end(), 1);
    return o;
}

// The store text of the section in the order (nodes listed by ascending
// number, lines numbered 1 ... n in list order).
std::string store_text(const char* name, const Section& s, const Order& o)
{
    std::string t = std::string(name) + "\n 1\n'" + name + "'\n " + std::to_string(s.nodes.size()) + "\n";
    std::vector<int> by_number(s.nodes.size());
    std::iota(by_number.begin(), by_number.end(), 0);
    std::sort(by_number.begin(), by_number.end(), [&](int a, int b) { return o.numbers[a] < o.numbers[b]; });
    char line[160];
    for (const int i : by_number) {
        std::snprintf(line, sizeof line, " %d %.9f %.9f\n", o.numbers[i], s.nodes[i].y, s.nodes[i].z);
        t += line;
    }
    t += " " + std::to_string(s.walls.size()) + "\n";
    for (std::size_t k = 0; k < o.lines.size(); ++k) {
        const Wall& w = s.walls[o.lines[k]];
        const int a = o.reversed[o.lines[k]] ? w.b : w.a, b = o.reversed[o.lines[k]] ? w.a : w.b;
        std::snprintf(line, sizeof line, " %zu %d %d %.6f\n", k + 1, o.numbers[a], o.numbers[b], w.t);
        t += line;
    }
    return t;
}

// The number after key in the line of t that holds line_key; -1 without.
double number_after(const std::string& t, const char* line_key, const char* key)
{
    const std::size_t line = t.find(line_key);
    if (line == std::string::npos)
        return -1.0;
    const std::size_t p = t.find(key, line);
    return p == std::string::npos ? -1.0 : std::atof(t.c_str() + p + std::strlen(key));
}

// Orders of a section drawn from the seed: lines permuted, senses flipped,
// nodes renumbered (and the identity first).
std::vector<Order> orders(const Section& s, std::mt19937& rng, int n)
{
    std::vector<Order> out{identity(s)};
    for (int k = 1; k < n; ++k) {
        Order o = identity(s);
        if (k == 1) {
            std::reverse(o.lines.begin(), o.lines.end());
            o.reversed.assign(s.walls.size(), true);
        } else {
            std::shuffle(o.lines.begin(), o.lines.end(), rng);
            for (std::size_t i = 0; i < o.reversed.size(); ++i)
                o.reversed[i] = (rng() & 1u) != 0;
            std::vector<int> numbers(s.nodes.size() * 7);
            std::iota(numbers.begin(), numbers.end(), 1);
            std::shuffle(numbers.begin(), numbers.end(), rng);
            std::copy(numbers.begin(), numbers.begin() + long(s.nodes.size()), o.numbers.begin());
        }
        out.push_back(o);
    }
    return out;
}

class LineOrder : public SteelCheck {
public:
    // V_z alone on the section in n orders of its lines (seeded): V_b,Rd and
    // U = V_z / V_b,Rd as by hand.
    void expect_shear_in_orders(const Section& s, const char* name, int32_t grade, double V_z, double V_b,
                                unsigned seed, int n)
    {
        std::mt19937 rng(seed);
        for (const Order& o : orders(s, rng, n)) {
            const StoredRun r = check(store_text(name, s, o), name, grade, {0.0, 0.0, V_z, 0.0, 0.0});
            SCOPED_TRACE(store_text(name, s, o) + r.text);
            EXPECT_TRUE(r.status & STAHL_ST_SHEAR_BUCKLING);
            EXPECT_NEAR(number_after(r.text, "Schubbeulen (EN 1993-1-5)", "V\xCE\\b,Rd\xCEr = "), V_b, 0.006);
            EXPECT_NEAR(r.U, V_z / V_b, 1e-4);
        }
    }
    // One elastic check (gamma 1.0, classified) of the stored section under
    // (N, V_y, V_z, M_y, M_z).
    StoredRun check(const std::string& store_text, const char* name, int32_t grade, const double (&f)[5],
                    const QuerschnittFlags& flags = kEN, int32_t spatial = 0)
    {
        return check_stored(store_text, (std::string("    ") + name).c_str(), grade, 1.0, f, spatial, flags, 1);
    }
};

// ---- Hand values --------------------------------------------------------------------

// An angle of EN AW-6082 T6 (welded: a stored section), t 1.6466 cm, leg 1
// (0, 0) -> (7.53, 0) -> (15.79, 0.58) -> (22.04, 1.46), bent by 4.0° at
// each inner node, leg 2 (0, 0) -> (0, 3.03) -> (0.05, 8.46), N = -465.46
// kN. By hand: A = (7.53 + 8.2803 + 6.3117 + 3.03 + 5.4302) * 1.6466 =
// 50.355 cm², sigma = 9.243 kN/cm², uniform. Leg 1 is one outstand from the
// corner to its tip (its bends below 0.1 rad are no supports): c = 22.1220
// - 1.6466 / 2 = 21.2987, c/t 12.935; EN 1999-1-1 Table 6.2, outstand,
// class A, welded: beta_3 = 5 eps, eps = sqrt(250 / 250) = 1, eta = 1
// (psi 1): 12.935 / 5 = 2.587, class 4, U 2.587 (its plates between the
// bends alone reach c/t 5.03 at most). In every order of its lines.
TEST_F(LineOrder, BentAluminiumAngleIsOneOutstandInEveryOrder)
{
    Section s;
    s.nodes = {{0, 0}, {7.53, 0}, {15.79, 0.58}, {22.04, 1.46}, {0, 3.03}, {0.05, 8.46}};
    s.walls = {{0, 1, 1.6466}, {1, 2, 1.6466}, {2, 3, 1.6466}, {0, 4, 1.6466}, {4, 5, 1.6466}};
    const double L1 = 7.53 + std::hypot(8.26, 0.58) + std::hypot(6.25, 0.88);
    const double L2 = 3.03 + std::hypot(0.05, 5.43);
    const double A = (L1 + L2) * 1.6466;
    const double c_t = (L1 - 1.6466 / 2.0) / 1.6466;
    EXPECT_NEAR(std::atan2(0.58, 8.26) * 180.0 / kPi, 4.0, 0.05);
    EXPECT_NEAR((std::atan2(0.88, 6.25) - std::atan2(0.58, 8.26)) * 180.0 / kPi, 4.0, 0.05);
    EXPECT_NEAR(L1, 22.1220, 5e-4);
    EXPECT_NEAR(A, 50.355, 5e-3);
    EXPECT_NEAR(465.46 / A, 9.243, 5e-4);
    EXPECT_NEAR(c_t, 12.935, 5e-4);
    EXPECT_NEAR(c_t / 5.0, 2.587, 5e-4);
    EXPECT_NEAR(std::hypot(8.26, 0.58) / 1.6466, 5.03, 5e-3);
    std::mt19937 rng(20261218u);
    for (const Order& o : orders(s, rng, 12)) {
        const StoredRun r = check(store_text("WINKEL", s, o), "WINKEL", kAW6082_20, {-465.46, 0.0, 0.0, 0.0, 0.0}, kAlu);
        SCOPED_TRACE(store_text("WINKEL", s, o) + r.text);
        EXPECT_TRUE(r.status & STAHL_ST_CLASS4);
        EXPECT_NEAR(r.U, c_t / 5.0, 1e-4);
    }
}

// A welded I of S460, web 102 x 0.4343 cm in two collinear lines, flanges
// 30 x 0.7573, the right half of the lower flange bent by 3° at two nodes
// (its lines at 0°, 3° and 6°), V_z 313.69 kN, gamma 1.0. The bent half is
// one outstand (no web: its 3° folds hold nothing), the web the only web:
// h_w = 102 - 0.7573 = 101.2427 cm clear of the flanges' faces, eps =
// sqrt(235 / 460) = 0.71475, lambda_w = 101.2427 / (86.4 * 0.4343 *
// 0.71476) = 3.7749, chi_w = 0.83 / 3.7749 = 0.21987 (eta 1.2), V_b,Rd =
// 0.21987 * 46.0 * 101.2427 * 0.4343 / sqrt3 = 256.76 kN, U 1.222. In every
// order of its lines.
TEST_F(LineOrder, WebOfAnIWithABentFlangeHalfInEveryOrder)
{
    const double a3 = 3.0 * kPi / 180.0, a6 = 6.0 * kPi / 180.0;
    Section s;
    s.nodes = {{-15, 0}, {0, 0}, {15, 0}, {0, 51}, {0, 102}, {-15, 102}, {5, 102}, {5 + 5 * std::cos(a3), 102 + 5 * std::sin(a3)}};
    s.nodes.push_back({s.nodes[7].y + 5 * std::cos(a6), s.nodes[7].z + 5 * std::sin(a6)});
    s.walls = {{0, 1, 0.7573}, {1, 2, 0.7573}, {1, 3, 0.4343}, {3, 4, 0.4343},
               {5, 4, 0.7573}, {4, 6, 0.7573}, {6, 7, 0.7573}, {7, 8, 0.7573}};
    const double h_w = 102.0 - 0.7573, eps = std::sqrt(235.0 / 460.0);
    const double lam = h_w / (86.4 * 0.4343 * eps), chi = 0.83 / lam;
    const double V_b = chi * 46.0 * h_w * 0.4343 / std::sqrt(3.0);
    EXPECT_NEAR(eps, 0.71475, 5e-6);
    EXPECT_NEAR(lam, 3.7749, 5e-4);
    EXPECT_GT(lam, 0.83 / 1.2);
    EXPECT_NEAR(chi, 0.21987, 5e-5);
    EXPECT_NEAR(V_b, 256.76, 0.005);
    EXPECT_NEAR(313.69 / V_b, 1.222, 5e-4);
    expect_shear_in_orders(s, "IBIEG", kS460, 313.69, V_b, 7u, 12);
}

// A flat S460 box whose bottom plate meets its webs at less than 0.1 rad:
// bottom plate 2.0 thick at z = 0 between the webs' feet, each side two
// web lines of 60 cm, 0.845 thick, the lower at theta to the vertical, the
// upper at theta - 4°, top plate 10 cm wide, 2.0 thick; M_y 450 kNm,
// gamma 1.0. The bottom plate is compressed over its whole width whether
// the folds at its ends (90° - theta) make it a chain of its own or join
// it to the webs: it is classified by its own stresses. By hand at 84.3°
// (centre lines): width 10 + 2 * 60 (sin 84.3° + sin 80.3°) = 247.69, A =
// 718.18 cm², z_s 2.4232, I_y 15 311.1 cm⁴, sigma = -45 000 * 2.4232 / 15
// 311.1 = -7.122 kN/cm² (-71.2 MN/m²); c = 247.69 - 0.845 * 2 sin 5.7° =
// 247.52, c/t 123.76; 42 eps_c with eps_c = sqrt(235 / 460) sqrt(460 /
// 71.22) = 1.8165 (EN 1993-1-1 5.5.2(9)): 76.29; 123.76 / 76.29 = 1.622,
// class 4. From 84.0° to 84.6° U follows that ratio, across 84.27° where
// the folds pass 0.1 rad.
TEST_F(LineOrder, CompressedPlateInsideAFoldedChainIsClassified)
{
    auto box = [](double theta) {
        const double th = theta * kPi / 180.0, t2 = (theta - 4.0) * kPi / 180.0;
        const double s1 = 60.0 * std::sin(th), c1 = 60.0 * std::cos(th), s2 = 60.0 * std::sin(t2);
        const double c2 = 60.0 * std::cos(t2), B = 10.0 + 2.0 * (s1 + s2), H = c1 + c2;
        Section s;
        s.nodes = {{-B / 2, 0}, {B / 2, 0}, {B / 2 - s1, c1}, {5, H}, {-5, H}, {-B / 2 + s1, c1}};
        s.walls = {{0, 1, 2.0}, {1, 2, 0.845}, {2, 3, 0.845}, {3, 4, 2.0}, {4, 5, 0.845}, {5, 0, 0.845}};
        return s;
    };
    // U by hand: the bottom plate's c/t over its class-3 limit.
    auto hand = [](const Section& s, double* sigma_out = nullptr, double* ct_out = nullptr) {
        double A = 0.0, S = 0.0;
        for (const Wall& w : s.walls) {
            const double L = std::hypot(s.nodes[w.b].y - s.nodes[w.a].y, s.nodes[w.b].z - s.nodes[w.a].z);
            A += L * w.t;
            S += L * w.t * (s.nodes[w.a].z + s.nodes[w.b].z) / 2.0;
        }
        const double z_s = S / A;
        double I = 0.0;
        for (const Wall& w : s.walls) {
            const double L = std::hypot(s.nodes[w.b].y - s.nodes[w.a].y, s.nodes[w.b].z - s.nodes[w.a].z);
            const double a = s.nodes[w.a].z - z_s, b = s.nodes[w.b].z - z_s;
            I += L * w.t * (a * a + a * b + b * b) / 3.0;
        }
        const double sigma = 45000.0 * (0.0 - z_s) / I;   // kN/cm²
        const double B = s.nodes[1].y - s.nodes[0].y;
        const double alpha = std::atan2(s.nodes[2].z, s.nodes[1].y - s.nodes[2].y);
        const double c = B - 0.845 * std::min(1.0, 2.0 * std::sin(alpha));
        const double eps_c = std::sqrt(235.0 / 460.0) * std::sqrt(460.0 / (-10.0 * sigma));
        if (sigma_out)
            *sigma_out = sigma;
        if (ct_out)
            *ct_out = c / 2.0;
        return c / 2.0 / (42.0 * eps_c);
    };
    {
        const Section s = box(84.3);
        double sigma = 0.0, ct = 0.0;
        const double U = hand(s, &sigma, &ct);
        EXPECT_NEAR(s.nodes[1].y - s.nodes[0].y, 247.69, 0.005);
        EXPECT_NEAR(10.0 * sigma, -71.22, 0.005);
        EXPECT_NEAR(ct, 123.76, 0.005);
        EXPECT_NEAR(42.0 * std::sqrt(235.0 / 460.0) * std::sqrt(460.0 / 71.22), 76.29, 0.005);
        EXPECT_NEAR(U, 1.622, 5e-4);
    }
    std::mt19937 rng(84u);
    for (int k = 0; k <= 12; ++k) {
        const double theta = 84.0 + 0.05 * k;
        const Section s = box(theta);
        for (const Order& o : orders(s, rng, 4)) {
            const StoredRun r = check(store_text("FLACH", s, o), "FLACH", kS460, {0.0, 0.0, 0.0, 450.0, 0.0});
            SCOPED_TRACE("theta " + std::to_string(theta) + "\n" + store_text("FLACH", s, o) + r.text);
            EXPECT_TRUE(r.status & STAHL_ST_CLASS4);
            EXPECT_NEAR(r.U, hand(s), 1e-4);
        }
    }
}

// A web kinked by 1.5° is one panel. Box 30 wide, flanges 2.0 thick, left
// web straight 118 cm, right web from (15, 0) over (15 + d, 40) to (15,
// 118) kinked there by 1.5° = 0.02618 rad (d = 0.6923), webs 0.5, S235,
// V_z 300 kN, gamma 1.0. Every panel is far beyond 0.83 / eta, so chi_w t_w
// = 0.83 * 86.4 * 0.25 / h_w. Left web clear 116.0: chi_w t_w 0.15455,
// 243.24 kN. Right web: its walls clear by 1.0 at the flanges and by 0.5
// sin 0.02618 at the kink, 38.993 and 76.990, one panel of 115.983 (a fold
// below 0.1 rad holds nothing) over its projection 38.993 * 40 / 40.006 +
// 76.990 * 78 / 78.003: 243.22 kN. V_b,Rd 486.5 kN, U 0.617 (the kink
// holding the panels by the share phi / 0.05, each running on by 0.476
// into the other: 538.4 kN, U 0.557).
TEST_F(LineOrder, WebKinkedByOneAndAHalfDegreesIsOnePanel)
{
    const double phi = 1.5 * kPi / 180.0;
    // Kink at (15 + d, 40): atan(d / 40) + atan(d / 78) = phi.
    double lo = 0.0, hi = 5.0;
    for (int i = 0; i < 200; ++i) {
        const double m = 0.5 * (lo + hi);
        (std::atan2(m, 40.0) + std::atan2(m, 78.0) < phi ? lo : hi) = m;
    }
    const double d = 0.5 * (lo + hi);
    const double L1 = std::hypot(d, 40.0), L2 = std::hypot(d, 78.0);
    const double cut = 0.5 * std::sin(phi);   // half the joined 0.5 times 2 sin phi
    const double h1 = L1 - 1.0 - cut, h2 = L2 - cut - 1.0;
    const double f = 23.5 / std::sqrt(3.0);
    const double left = 0.83 * 86.4 * 0.25 / 116.0 * 116.0 * f;
    const double right = 0.83 * 86.4 * 0.25 / (h1 + h2) * (h1 * 40.0 / L1 + h2 * 78.0 / L2) * f;
    const double V_b = left + right;
    // The old kink share held the panels' edges by phi / 0.05.
    const double on = 1.0 - phi / 0.05;
    const double q1 = 0.83 * 86.4 * 0.25 / (h1 + on * h2), q2 = 0.83 * 86.4 * 0.25 / (h2 + on * h1);
    const double V_old = left + std::min(q1, q2) * (h1 * 40.0 / L1 + h2 * 78.0 / L2) * f;
    EXPECT_GT(116.0 / (86.4 * 0.5), 0.83 / 1.2);
    EXPECT_NEAR(phi, 0.02618, 5e-6);
    EXPECT_NEAR(0.83 * 86.4 * 0.25 / 116.0, 0.15455, 5e-6);
    EXPECT_NEAR(V_b, 486.5, 0.05);
    EXPECT_NEAR(300.0 / V_b, 0.617, 5e-4);
    EXPECT_NEAR(on, 0.476, 5e-4);
    EXPECT_NEAR(V_old, 538.4, 0.05);
    EXPECT_NEAR(d, 0.6923, 5e-5);
    EXPECT_NEAR(h1, 38.993, 5e-4);
    EXPECT_NEAR(h2, 76.990, 5e-4);
    Section s;
    s.nodes = {{-15, 0}, {15, 0}, {15 + d, 40}, {15, 118}, {-15, 118}};
    s.walls = {{0, 1, 2.0}, {1, 2, 0.5}, {2, 3, 0.5}, {3, 4, 2.0}, {4, 0, 0.5}};
    expect_shear_in_orders(s, "KNICK15", kS235, 300.0, V_b, 15u, 6);
}

// Walls going along V_z one after another are one web held by its weakest
// panel, a wall counting with the run by s = min(1, 4 (cos theta / cos
// theta_max)²). A box, S355, gamma 1.0: bottom flange (-30, 0)-(30, 0) and
// top flange (-4.019, 65)-(4.019, 65) 2.0 thick; each side a vertical wall
// 50 cm, 1.0 thick, then a wall 30 cm at 60° to V_z, 0.4 thick, to the top
// flange; V_z 500 kN. Clear lengths: vertical 50 - 1.0 - 0.4 / 2 = 48.8
// (the 60° wall meets it at 60°: whole), inclined 30 - 1.0 / 2 - 2.0 / 2
// = 28.5 (the flange at 30°: 2 sin 30° = 1, whole). eps = sqrt(235 / 355)
// = 0.81362; lambda_w 48.8 / (86.4 * 0.81362) = 0.6942 and 28.5 / (86.4 *
// 0.4 * 0.81362) = 1.0136; chi_w t_w 1.1956 and 0.3276 cm. The 60° wall
// goes with its run whole (4 * 0.5² = 1): each side 0.3276 (48.8 + 28.5
// cos 60°) * 35.5 / sqrt3 = 423.3 kN, V_b,Rd 846.6 kN, U 0.591 (by the
// cube, s = 0.5: 1 597.5 kN, U 0.313).
TEST_F(LineOrder, RunOfAVerticalAndASixtyDegreeWallIsHeldByItsWeakerPanel)
{
    const double eps = std::sqrt(235.0 / 355.0), f = 35.5 / std::sqrt(3.0);
    const double h_v = 50.0 - 1.0 - 0.4 / 2.0, h_i = 30.0 - 1.0 / 2.0 - 2.0 / 2.0;
    const double lam_v = h_v / (86.4 * eps), lam_i = h_i / (86.4 * 0.4 * eps);
    const double q_v = std::min(1.2, 0.83 / lam_v) * 1.0, q_i = std::min(1.2, 0.83 / lam_i) * 0.4;
    const double s = std::min(1.0, 4.0 * 0.5 * 0.5);
    const double q = std::min(q_v, q_i / s);
    const double V_b = 2.0 * q * (h_v + h_i * 0.5) * f;
    const double s3 = std::min(1.0, 4.0 * 0.5 * 0.5 * 0.5), q3 = std::min(q_v, q_i / s3);
    const double V_cube = 2.0 * (q3 * h_v + (s3 * q3 + (1.0 - s3) * q_i) * h_i * 0.5) * f;
    EXPECT_NEAR(eps, 0.81362, 5e-6);
    EXPECT_NEAR(lam_v, 0.6942, 5e-5);
    EXPECT_NEAR(lam_i, 1.0136, 5e-5);
    EXPECT_GT(lam_v, 0.83 / 1.2);
    EXPECT_NEAR(q_v, 1.1956, 5e-5);
    EXPECT_NEAR(q_i, 0.3276, 5e-5);
    EXPECT_GT(h_i / 0.4, 72.0 * eps / 1.2);
    EXPECT_NEAR(V_b / 2.0, 423.3, 0.05);
    EXPECT_NEAR(V_b, 846.6, 0.05);
    EXPECT_NEAR(500.0 / V_b, 0.591, 5e-4);
    EXPECT_NEAR(V_cube, 1597.5, 0.05);
    const double dy = 30.0 * std::sin(kPi / 3.0), dz = 30.0 * std::cos(kPi / 3.0);
    Section b;
    b.nodes = {{-30, 0}, {30, 0}, {30, 50}, {30 - dy, 50 + dz}, {-30 + dy, 50 + dz}, {-30, 50}};
    b.walls = {{0, 1, 2.0}, {1, 2, 1.0}, {2, 3, 0.4}, {3, 4, 2.0}, {4, 5, 0.4}, {5, 0, 1.0}};
    EXPECT_NEAR(30.0 - dy, 4.019, 5e-4);
    expect_shear_in_orders(b, "LAUF", kS355, 500.0, V_b, 60u, 6);
}

// ---- Seeded comparison over orders ----------------------------------------------------

// A chain of walls from node first in direction a (rad from +y), of the
// given lengths, turning by the given folds at its inner nodes; its nodes
// and walls appended to s. Returns the last node's index.
int add_chain(Section& s, int first, double a, const std::vector<double>& lengths, const std::vector<double>& folds,
              double t)
{
    int at = first;
    for (std::size_t k = 0; k < lengths.size(); ++k) {
        if (k > 0)
            a += folds[k - 1];
        const Pt p = s.nodes[std::size_t(at)];
        s.nodes.push_back({p.y + lengths[k] * std::cos(a), p.z + lengths[k] * std::sin(a)});
        const int next = int(s.nodes.size()) - 1;
        s.walls.push_back({at, next, t});
        at = next;
    }
    return at;
}

// Folds drawn straight on, below, near and beyond the chains' 0.1 rad.
double draw_fold(std::mt19937& rng)
{
    std::uniform_real_distribution<double> u(0.0, 1.0);
    const double sign = u(rng) < 0.5 ? -1.0 : 1.0;
    switch (rng() % 5) {
    case 0: return 0.0;
    case 1: return sign * 0.09 * u(rng);
    case 2: return sign * (0.095 + 0.01 * u(rng));
    default: return sign * (0.1 + 0.4 * u(rng));
    }
}

// Further open and closed sections (families 3 ... 9 of draw_section):
// channels (3) and Z sections (4) with lips or without, hat sections whose
// webs may lean (5), boxes of two cells (6), an angle whose bent leg has a
// stiffener at its fold (a node of three lines at a bend, 7), polygons of 40
// to 62 sides (folds of 0.157 ... 0.101 rad, 8) and I sections with a lip on
// one flange half (9); every straight wall in one to three collinear pieces
// of unequal length, lips down to 0.3 cm.
Section draw_more(std::mt19937& rng, int family)
{
    std::uniform_real_distribution<double> u(0.0, 1.0);
    Section s;
    const double t_w = 0.3 + 1.2 * u(rng), t_f = 0.5 + 2.0 * u(rng);
    auto node = [&](double y, double z) {
        s.nodes.push_back({y, z});
        return int(s.nodes.size()) - 1;
    };
    // A straight wall from node a to node b in one to three collinear pieces.
    auto wall = [&](int a, int b, double t) {
        const int n = 1 + int(rng() % 3);
        int at = a;
        const Pt pa = s.nodes[std::size_t(a)], pb = s.nodes[std::size_t(b)];
        for (int k = 1; k < n; ++k) {
            const double f = (k + (u(rng) - 0.5) * 0.5) / n;
            const int m = node(pa.y + (pb.y - pa.y) * f, pa.z + (pb.z - pa.z) * f);
            s.walls.push_back({at, m, t});
            at = m;
        }
        s.walls.push_back({at, b, t});
    };
    const double h = 20.0 + 80.0 * u(rng), b = 5.0 + 25.0 * u(rng);
    const double lip = rng() % 3 == 0 ? 0.0 : 0.3 + 3.0 * u(rng);
    if (family == 0 || family == 1) {
        const int w0 = node(0, 0), w1 = node(0, h);
        wall(w0, w1, t_w);
        const double top = family == 0 ? b : -b;
        const int f0 = node(b, 0), f1 = node(top, h);
        wall(w0, f0, t_f);
        wall(w1, f1, t_f);
        if (lip > 0.0) {
            wall(f0, node(b, lip), t_f);
            wall(f1, node(top, h - lip), t_f);
        }
    } else if (family == 2) {
        const double top = b * (0.3 + 0.7 * u(rng)), w = 0.5 + 10.0 * u(rng);
        const int n[6] = {node(-b - w, 0), node(-b, 0), node(-top, h), node(top, h), node(b, 0), node(b + w, 0)};
        for (int k = 0; k < 5; ++k)
            wall(n[k], n[k + 1], k % 2 == 0 ? t_f : t_w);
    } else if (family == 3) {
        const int n[6] = {node(-b, 0), node(0, 0), node(b, 0), node(b, h), node(0, h), node(-b, h)};
        for (int k = 0; k < 6; ++k)
            wall(n[k], n[(k + 1) % 6], k % 3 == 2 ? t_w : t_f);
        wall(n[1], n[4], t_w);
    } else if (family == 4) {
        const double phi = draw_fold(rng);
        const int n0 = node(0, 0), n1 = node(b, 0);
        wall(n0, n1, t_f);
        wall(n1, node(b + b * std::cos(phi), b * std::sin(phi)), t_f);
        wall(n1, node(b, -lip - 2.0), t_w);
        wall(n0, node(0, h), t_w);
    } else if (family == 5) {
        const int n = 40 + int(rng() % 23);
        const double r = 10.0 + 40.0 * u(rng), t = 0.2 + 0.8 * u(rng);
        for (int k = 0; k < n; ++k)
            node(r * std::cos(2.0 * kPi * k / n), r * std::sin(2.0 * kPi * k / n));
        for (int k = 0; k < n; ++k)
            s.walls.push_back({k, (k + 1) % n, t});
    } else {
        const int w0 = node(0, 0), w1 = node(0, h);
        wall(w0, w1, t_w);
        for (const int r : {w0, w1})
            for (const double d : {-b, b}) {
                const int e = node(d, s.nodes[std::size_t(r)].z);
                wall(r, e, t_f);
                if (lip > 0.0 && d > 0.0 && r == w0)
                    wall(e, node(d, lip), t_f);
            }
    }
    return s;
}

// Open, closed and bent sections: an I whose web and flange halves are
// chains of bent lines (family 0), a bent angle (1), a box whose sides are
// bent chains (2); families 3 ... 9 those of draw_more.
// A sheet free at both its ends (family 10 of draw_section): three to
// eight walls, 20 to 80 cm in all, folded up or down by the folds of
// draw_fold and now and then by up to 0.9 rad.
Section draw_sheet(std::mt19937& rng)
{
    std::uniform_real_distribution<double> u(0.0, 1.0);
    Section s;
    s.nodes.push_back({0.0, 0.0});
    const int n = 3 + int(rng() % 6);
    std::vector<double> l(std::size_t(n), 0.0), f(std::size_t(n - 1), 0.0);
    double sum = 0.0;
    for (double& x : l)
        sum += (x = 0.5 + u(rng));
    const double total = 20.0 + 60.0 * u(rng);
    for (double& x : l)
        x *= total / sum;
    for (double& x : f)
        x = rng() % 4 == 0 ? (u(rng) < 0.5 ? -0.9 : 0.9) * u(rng) : draw_fold(rng);
    add_chain(s, 0, 0.0, l, f, 0.2 + 0.8 * u(rng));
    return s;
}

Section draw_section(std::mt19937& rng, int family)
{
    if (family == 10)
        return draw_sheet(rng);
    if (family >= 3)
        return draw_more(rng, family - 3);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    auto lengths = [&](double total, int n) {
        std::vector<double> l(std::size_t(n), 0.0);
        double sum = 0.0;
        for (double& x : l)
            sum += (x = 0.5 + u(rng));
        for (double& x : l)
            x *= total / sum;
        return l;
    };
    auto folds = [&](int n) {
        std::vector<double> f(std::size_t(std::max(0, n - 1)));
        for (double& x : f)
            x = draw_fold(rng);
        return f;
    };
    Section s;
    const double t_w = 0.3 + 1.2 * u(rng), t_f = 0.5 + 2.0 * u(rng);
    if (family == 0) {
        const double h = 30.0 + 100.0 * u(rng), b = 10.0 + 25.0 * u(rng);
        s.nodes.push_back({0.0, 0.0});
        const int nw = 1 + int(rng() % 3);
        const int top = add_chain(s, 0, kPi / 2.0, lengths(h, nw), folds(nw), t_w);
        for (const int root : {0, top})
            for (const double dir : {0.0, kPi}) {
                const int n = 1 + int(rng() % 3);
                add_chain(s, root, dir, lengths(b, n), folds(n), t_f);
            }
    } else if (family == 1) {
        s.nodes.push_back({0.0, 0.0});
        for (const double dir : {0.0, kPi / 2.0}) {
            const int n = 1 + int(rng() % 3);
            add_chain(s, 0, dir, lengths(5.0 + 20.0 * u(rng), n), folds(n), t_f);
        }
    } else {
        // Four sides between the corners, each of one to three lines whose
        // inner nodes stand off the side's straight line.
        const double b = 20.0 + 80.0 * u(rng), h = 20.0 + 80.0 * u(rng);
        const Pt corners[4] = {{-b / 2, 0.0}, {b / 2, 0.0}, {b / 2 + (u(rng) - 0.5) * 0.3 * h, h}, {-b / 2, h}};
        for (const Pt& c : corners)
            s.nodes.push_back(c);
        for (int side = 0; side < 4; ++side) {
            const Pt a = corners[side], e = corners[(side + 1) % 4];
            const double t = side % 2 == 0 ? t_f : t_w;
            const int n = 1 + int(rng() % 3);
            int at = side;
            const double L = std::hypot(e.y - a.y, e.z - a.z), ny = -(e.z - a.z) / L, nz = (e.y - a.y) / L;
            for (int k = 1; k < n; ++k) {
                const double off = rng() % 3 == 0 ? 0.0 : (u(rng) - 0.5) * 0.12 * L / n;
                s.nodes.push_back({a.y + (e.y - a.y) * k / n + ny * off, a.z + (e.z - a.z) * k / n + nz * off});
                s.walls.push_back({at, int(s.nodes.size()) - 1, t});
                at = int(s.nodes.size()) - 1;
            }
            s.walls.push_back({at, (side + 1) % 4, t});
        }
    }
    return s;
}

// Every order, sense and numbering of the lines of a section gives the
// same U, status and result row: n sections of each family from ... to - 1
// drawn from a seed (by default I with bent web and flange halves, bent
// angles, boxes with bent sides; folds straight on, below, near and beyond
// 0.1 rad), each under N, V_y, V_z,
// M_y and M_z drawn to reach the class limits and the shear buckling, in 8
// orders (the list reversed with every line, permuted with senses flipped
// and nodes renumbered), EN 1993 (S235, S460) and EN 1999 (6082 T6). A
// line per section and order that differs: the class ratios (result slots
// 6, 7) by more than 1e-9, the other slots by more than tol (relative to
// the value, a stress to the largest stress).
std::string orders_that_differ(LineOrder& t, int n, unsigned seed, double tol, int from = 0, int to = 3)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    std::string bad;
    int class4 = 0, buckling = 0, failing = 0;
    for (int family = from; family < to; ++family) {
        for (int i = 0; i < n; ++i) {
            const Section s = draw_section(rng, family);
            double A = 0.0, h = 0.0;
            for (const Wall& w : s.walls) {
                A += std::hypot(s.nodes[w.b].y - s.nodes[w.a].y, s.nodes[w.b].z - s.nodes[w.a].z) * w.t;
                h = std::max({h, std::fabs(s.nodes[w.a].z), std::fabs(s.nodes[w.b].z), std::fabs(s.nodes[w.a].y)});
            }
            const int g = int(rng() % 3);
            const int32_t grade = g == 0 ? kS235 : g == 1 ? kS460 : kAW6082_20;
            const double F = A * (g == 0 ? 23.5 : g == 1 ? 46.0 : 25.0);
            const double forces[5] = {-F * u(rng) * 0.3, F * 0.1 * (u(rng) - 0.5), F * 0.15 * (u(rng) - 0.3),
                                      F * h / 100.0 * 0.15 * (u(rng) - 0.5), F * h / 100.0 * 0.1 * (u(rng) - 0.5)};
            std::mt19937 order_rng(rng());
            const std::vector<Order> os = orders(s, order_rng, 8);
            StoredRun first;
            for (std::size_t k = 0; k < os.size(); ++k) {
                const std::string text = store_text("REIHE", s, os[k]);
                const StoredRun r = t.check(text, "REIHE", grade, {forces[0], forces[1], forces[2], forces[3], forces[4]},
                                          g == 2 ? kAlu : kEN, 1);
                if (k == 0) {
                    first = r;
                    class4 += (r.status & STAHL_ST_CLASS4) ? 1 : 0;
                    buckling += (r.status & STAHL_ST_SHEAR_BUCKLING) ? 1 : 0;
                    failing += r.U > 1.0 ? 1 : 0;
                    continue;
                }
                bool same = r.status == first.status;
                for (int j = 0; j < 10; ++j) {
                    // The stresses' scale: the largest of them (slot 3).
                    const double scale = std::max({1.0, std::fabs(first.R[j]), j < 5 ? std::fabs(first.R[3]) : 0.0});
                    same = same && std::fabs(r.R[j] - first.R[j]) <= (j == 6 || j == 7 ? 1e-9 : tol) * scale;
                }
                if (!same) {
                    char row[400];
                    int at = std::snprintf(row, sizeof row, "status %x for %x, R", unsigned(r.status),
                                           unsigned(first.status));
                    for (int j = 0; j < 10 && at > 0 && at < int(sizeof row); ++j)
                        at += std::snprintf(row + at, sizeof row - std::size_t(at), " %.9g/%.9g", r.R[j], first.R[j]);
                    bad += "family " + std::to_string(family) + ", section " + std::to_string(i) + ", order " +
                           std::to_string(k) + ": " + row + "\n" + store_text("REIHE", s, os[0]) + first.text +
                           "\n" + text + r.text + "\n";
                }
            }
        }
    }
    std::printf("%d sections in 8 orders: class 4 %d, shear buckling %d, U > 1 %d\n", (to - from) * n, class4, buckling,
                failing);
    return bad;
}

TEST_F(LineOrder, EverySectionGivesOneResultInEveryOrderOfItsLines)
{
    EXPECT_EQ(orders_that_differ(*this, 40, 235101u, 1e-9), "");
}

// The same over channels, Z and hat sections, two-cell boxes, a stiffener at
// a bend, polygons and lipped I sections, their walls in collinear pieces
// (families 3 ... 9 of draw_section), in the centre-line model: 7 x 16
// sections in 8 orders each.
TEST_F(LineOrder, FurtherSectionsGiveOneResultInEveryOrderOfTheirLines)
{
    EXPECT_EQ(orders_that_differ(*this, 16, 235103u, 1e-9, 3, 10), "");
}

// The same in the outline model (tension cuts of the chains, parts' end
// stresses from the outline points), in a child process: the switch stays
// on in its process. The classification agrees to 1e-9; the extreme
// stresses, at points taken from both faces of every line whatever its
// sense (the corner points solved from either side), within 1e-6.
TEST_F(LineOrder, EverySectionGivesOneResultInEveryOrderOfItsLinesInTheOutlineModel)
{
    expect_cases_in_child(true, [&](bool) { return orders_that_differ(*this, 24, 235102u, 1e-6); });
}

// The further sections (channels, Z and hat sections, two-cell boxes, a
// stiffener at a bend, polygons, lipped I; walls in collinear pieces) in
// the outline model, in a child process: 7 x 12 sections in 8 orders each
// (a point of a line's middle taken from one side's spokes lay off the
// plates at a junction, beyond the outer face of the other plate, in one
// sense of the line and not in the other).
TEST_F(LineOrder, FurtherSectionsGiveOneResultInEveryOrderOfTheirLinesInTheOutlineModel)
{
    expect_cases_in_child(true, [&](bool) { return orders_that_differ(*this, 12, 235104u, 1e-6, 3, 10); });
}

// An inverted trapezoid with outstands (webs leaning outwards at 45°, t_w
// 2.0, flanges and outstands t_f 1.2) in the outline model, in 8 orders of
// its lines (in a child process): every stress point lies within the
// section's height, -t_f/2 ... h + t_f/2, and the point of a line's middle
// at each of its ends is the node (two plates meet at every node: halfway
// between the corner of their outer faces and that of their inner faces;
// a free end is cut square at its node). A middle point taken on the
// centre line as far as one side's corner reaches lay (1 + 0.6 sqrt 2) /
// sqrt 2 - 0.6 = 0.707 cm above the top flange's outer face where a web
// runs from its outstand up to the top flange.
TEST_F(LineOrder, OutlinePointsLieInThePlatesInEveryOrder)
{
    expect_cases_in_child(true, [&](bool) {
        const double h = 20.0, b = 10.0, top = 30.0, w = 8.0, t_f = 1.2, t_w = 2.0;
        Section s;
        s.nodes = {{-b - w, 0.0}, {-b, 0.0}, {-top, h}, {top, h}, {b, 0.0}, {b + w, 0.0}};
        s.walls = {{0, 1, t_f}, {1, 2, t_w}, {2, 3, t_f}, {3, 4, t_w}, {4, 5, t_f}};
        std::mt19937 rng(240004u);
        std::string bad;
        int k_order = 0;
        for (const Order& o : orders(s, rng, 8)) {
            const std::string text = store_text("TRAPEZ", s, o);
            FILE* store = std::tmpfile();
            std::fputs(text.c_str(), store);
            Invalidate_Profile_Request();
            const ProfileDescription d{99, 0};
            const int rc = Calc_Profile_Values(&d, "    TRAPEZ", nullptr, 1, store, nullptr);
            std::fclose(store);
            const std::string where = "order " + std::to_string(k_order++) + ": ";
            if (rc != 0) {
                bad += where + "not built\n";
                continue;
            }
            const DwqbStressPoints& P = Get_DWQB_Stress_Points();
            const DwqbSectionRecord& rec = Get_DWQB_Model().section;
            char row[200];
            for (int i = 0; i < rec.n_saved_lines; ++i)
                for (int k = 0; k <= 10; ++k)
                    for (int j = 0; j < 3; ++j) {
                        const int p = 3 * (11 * i + k) + j;
                        if (P.z[p] < -t_f / 2.0 - 1e-6 || P.z[p] > h + t_f / 2.0 + 1e-6) {
                            std::snprintf(row, sizeof row, "line %d, station %d, point %d at (%.4f, %.4f)\n",
                                          rec.saved_line_number[i], k, j, P.y[p], P.z[p]);
                            bad += where + row;
                        }
                        if (j != 0 || (k != 0 && k != 10))
                            continue;
                        const int node = k == 0 ? rec.saved_line_start[i] : rec.saved_line_end[i];
                        if (std::hypot(P.y[p] - rec.saved_node_y[node], P.z[p] - rec.saved_node_z[node]) > 1e-6) {
                            std::snprintf(row, sizeof row, "line %d, middle at (%.6f, %.6f), node (%g, %g)\n",
                                          rec.saved_line_number[i], P.y[p], P.z[p], rec.saved_node_y[node],
                                          rec.saved_node_z[node]);
                            bad += where + row;
                        }
                    }
        }
        return bad;
    });
}

// ---- Reference of the parts under uniform compression ---------------------------------

// The share of a lip of c/b times the sine of its fold e: none up to 0.2,
// 0.60 at 0.3, 0.80 at 0.4, the whole from 0.6 on, linear in between.
double lip_support(double lip)
{
    const std::vector<double> x = {0.2, 0.3, 0.4, 0.6};
    const std::vector<double> y = {0.0, 0.60, 0.80, 1.0};
    if (lip <= x.front())
        return 0.0;
    for (std::size_t k = 1; k < x.size(); ++k)
        if (lip <= x[k])
            return y[k - 1] + (y[k] - y[k - 1]) * (lip - x[k - 1]) / (x[k] - x[k - 1]);
    return y.back();
}

// The class-3 ratios of the internal parts and of the outstands of a
// section under uniform compression sigma (N/mm²) to EN 1993-1-1 Table 5.2,
// written from the rules of the parts: at a node of two lines the plate
// runs on where the lines lie within 0.1 rad of each other (straight on or
// folded back), a node of three lines and more and a fold of 0.1 rad and
// more support it, a free line end is free; a closed run without a support
// is a part per line. Within a part folded by 0.001 rad and more each plate
// between its folds is a part as well, its folds counted as supports; in
// a part free at both ends they hold by no share, so that every stretch of
// two and more of its plates (not all) is a part too. Parts joined at
// nodes of two lines by folds from 0.1 rad to below pi / 4, or by the fold
// of a lip (a part free at its far end beside one held at its far end by a
// junction or by a part held at its far end) that holds less than wholly,
// form a run (unless they close a ring): every piece of two and more
// neighbouring parts of a run is a part whose ratio is w times its own as
// one plate and 1 - w times the largest of its parts', w the product of
// 1 - s of the folds inside it, s the support share of each fold alone
// (fold_support below). c is
// the part's length less, at each supported end, half the largest
// thickness of the other lines there times min(1, 2 sin) of their angle to
// the part's chord; t its mean thickness. psi = 1: internal 42 eps_c,
// outstand 21 eps_c sqrt(0.43), eps_c = sqrt(235 / f_y) sqrt(f_y / sigma)
// (5.5.2(9), gamma 1.0); the geometry as the store holds it.
// The support share of a fold phi (rad) between plates of c/t ct of a run
// with a free end (outstand) or without: the knots over x = ct sin phi of
// the check's calibration on linear buckling analyses of folded strips
// and whole sections,
// linear in between, constant beyond the last; none up to 0.1 rad, at
// most (phi - 0.1) / 0.05 for an outstand, (phi - 0.1) / 0.005 for an
// internal run, from 0.70 rad (x taken there) going over linearly to the
// whole at pi / 4, or, at the fold of a lip (lip: its length over its
// flange's, else negative), to the lip's share of c/b sin(pi / 4), from
// pi / 4 to pi / 2 its share of c/b sin phi.
double fold_support(bool outstand, double phi, double ct, double lip = -1.0)
{
    const std::vector<double> x = {0.0, 2.0, 3.0, 4.0, 5.0, 7.5, 10.0, 13.0};
    const std::vector<double> in = {0.0, 0.20, 0.45, 0.62, 0.74, 0.86, 0.90, 0.95};
    const std::vector<double> xo = {0.0, 1.5, 2.24, 2.6, 3.9, 5.13, 7.5, 9.6};
    const std::vector<double> out = {0.0, 0.02, 0.04, 0.06, 0.13, 0.20, 0.40, 0.55};
    if (phi <= 0.1)
        return 0.0;
    const double held = lip >= 0.0 ? lip_support(lip * std::sin(std::max(phi, kPi / 4.0))) : 1.0;
    if (phi >= kPi / 4.0)
        return held;
    const std::vector<double>& X = outstand ? xo : x;
    const std::vector<double>& Y = outstand ? out : in;
    const double v = ct * std::sin(std::min(phi, 0.70));
    double s = Y.back();
    for (std::size_t k = 1; k < X.size(); ++k)
        if (v <= X[k]) {
            s = Y[k - 1] + (Y[k] - Y[k - 1]) * (v - X[k - 1]) / (X[k] - X[k - 1]);
            break;
        }
    s = std::min(s, (phi - 0.1) / (outstand ? 0.05 : 0.005));
    return phi <= 0.70 ? s : s + (held - s) * (phi - 0.70) / (kPi / 4.0 - 0.70);
}

void reference_ratios(const Section& given, double f_y, double sigma, double* internal, double* outstand)
{
    // The store holds co-ordinates and thicknesses as written (store_text)
    // in single precision.
    auto stored = [](const char* form, double v) {
        char b[64];
        std::snprintf(b, sizeof b, form, v);
        return double(float(std::strtod(b, nullptr)));
    };
    Section s = given;
    for (Pt& p : s.nodes)
        p = {stored("%.9f", p.y), stored("%.9f", p.z)};
    for (Wall& w : s.walls)
        w.t = stored("%.6f", w.t);
    const std::size_t nw = s.walls.size(), nn = s.nodes.size();
    std::vector<std::vector<int>> at(nn);
    for (std::size_t k = 0; k < nw; ++k) {
        at[std::size_t(s.walls[k].a)].push_back(int(k));
        at[std::size_t(s.walls[k].b)].push_back(int(k));
    }
    auto other = [&](int k, int node) { return s.walls[std::size_t(k)].a == node ? s.walls[std::size_t(k)].b : s.walls[std::size_t(k)].a; };
    auto dir = [&](int k, double* dy, double* dz) {
        const Pt &a = s.nodes[std::size_t(s.walls[std::size_t(k)].a)], &b = s.nodes[std::size_t(s.walls[std::size_t(k)].b)];
        const double L = std::hypot(b.y - a.y, b.z - a.z);
        *dy = (b.y - a.y) / L;
        *dz = (b.z - a.z) / L;
        return L;
    };
    // Angle between two lines, 0 ... pi / 2.
    auto between = [&](int a, int b) {
        double ay, az, by, bz;
        dir(a, &ay, &az);
        dir(b, &by, &bz);
        const double x = std::atan2(std::fabs(ay * bz - az * by), ay * by + az * bz);
        return std::min(x, kPi - x);
    };
    auto runs_on = [&](int node) { return at[std::size_t(node)].size() == 2 && between(at[std::size_t(node)][0], at[std::size_t(node)][1]) < 0.1; };
    const double eps_c = std::sqrt(235.0 / f_y) * (f_y > sigma ? std::sqrt(f_y / sigma) : 1.0);
    *internal = *outstand = 0.0;
    // The class-3 ratio of the part of the walls w (in order along the
    // nodes), supported at its ends as given (0 with both ends free).
    auto ratio = [&](const std::vector<int>& w, const std::vector<int>& nodes, bool sup0, bool sup1) {
        if (!sup0 && !sup1)
            return 0.0;
        double L = 0.0, A = 0.0;
        for (const int k : w) {
            double dy, dz;
            const double l = dir(k, &dy, &dz);
            L += l;
            A += l * s.walls[std::size_t(k)].t;
        }
        const double t = A / L;
        const Pt &p0 = s.nodes[std::size_t(nodes.front())], &p1 = s.nodes[std::size_t(nodes.back())];
        const double chord = std::hypot(p1.y - p0.y, p1.z - p0.z), uy = (p1.y - p0.y) / chord, uz = (p1.z - p0.z) / chord;
        double c = L;
        for (int e = 0; e < 2; ++e) {
            if (!(e == 0 ? sup0 : sup1))
                continue;
            const int node = e == 0 ? nodes.front() : nodes.back(), own = e == 0 ? w.front() : w.back();
            double tj = 0.0;
            for (const int k : at[std::size_t(node)]) {
                if (k == own)
                    continue;
                double dy, dz;
                dir(k, &dy, &dz);
                tj = std::max(tj, s.walls[std::size_t(k)].t * std::min(1.0, 2.0 * std::fabs(uy * dz - uz * dy)));
            }
            c -= tj / 2.0;
        }
        const double ct = std::max(0.0, c / t);
        return sup0 && sup1 ? ct / (42.0 * eps_c) : ct / (21.0 * eps_c * std::sqrt(0.43));
    };
    auto put = [&](bool sup0, bool sup1, double r) {
        if (sup0 && sup1)
            *internal = std::max(*internal, r);
        else if (sup0 || sup1)
            *outstand = std::max(*outstand, r);
    };
    auto part = [&](const std::vector<int>& w, const std::vector<int>& nodes, bool sup0, bool sup1) {
        const double r = ratio(w, nodes, sup0, sup1);
        put(sup0, sup1, r);
        return r;
    };
    // Back from wall k0 to an end of its run through the nodes where on
    // holds: the end wall *k and node *node; true round a ring.
    auto walk_back = [&](std::size_t k0, auto on, int* k_out, int* node_out) {
        int k = int(k0), node = s.walls[k0].a;
        bool ring = false;
        for (std::size_t step = 0; step <= nw && on(node); ++step) {
            const int next = at[std::size_t(node)][0] == k ? at[std::size_t(node)][1] : at[std::size_t(node)][0];
            if (next == int(k0)) {
                ring = true;
                break;
            }
            k = next;
            node = other(k, node);
        }
        *k_out = k;
        *node_out = node;
        return ring;
    };
    std::vector<bool> done(nw, false);
    for (std::size_t k0 = 0; k0 < nw; ++k0) {
        if (done[k0])
            continue;
        // Back to an end of the run of k0 (or round a ring).
        int k = 0, node = 0;
        const bool ring = walk_back(k0, runs_on, &k, &node);
        if (ring) {
            int kk = int(k0), n = s.walls[k0].b;
            do {
                done[std::size_t(kk)] = true;
                part({kk}, {other(kk, n), n}, true, true);
                kk = at[std::size_t(n)][0] == kk ? at[std::size_t(n)][1] : at[std::size_t(n)][0];
                n = other(kk, n);
            } while (kk != int(k0));
            continue;
        }
        std::vector<int> w, nodes{node};
        for (;;) {
            w.push_back(k);
            done[std::size_t(k)] = true;
            node = other(k, node);
            nodes.push_back(node);
            if (!runs_on(node))
                break;
            k = at[std::size_t(node)][0] == k ? at[std::size_t(node)][1] : at[std::size_t(node)][0];
        }
        const bool sup0 = at[std::size_t(nodes.front())].size() >= 2, sup1 = at[std::size_t(nodes.back())].size() >= 2;
        part(w, nodes, sup0, sup1);
        // The plates between its folds.
        std::vector<std::size_t> folds;
        for (std::size_t i = 0; i + 1 < w.size(); ++i)
            if (between(w[i], w[i + 1]) >= 1e-3)
                folds.push_back(i);
        if (folds.empty())
            continue;
        folds.push_back(w.size() - 1);
        std::size_t a = 0;
        for (const std::size_t b : folds) {
            part(std::vector<int>(w.begin() + long(a), w.begin() + long(b) + 1),
                 std::vector<int>(nodes.begin() + long(a), nodes.begin() + long(b) + 2), a > 0 || sup0,
                 b + 1 < w.size() || sup1);
            a = b + 1;
        }
        // Free at both ends: its folds (below 0.1 rad) hold by no share, so
        // every stretch of two and more of its plates (not all) is a plate.
        if (sup0 || sup1)
            continue;
        std::vector<std::size_t> from{0};
        for (std::size_t i = 0; i + 1 < folds.size(); ++i)
            from.push_back(folds[i] + 1);
        for (std::size_t p = 0; p < from.size(); ++p)
            for (std::size_t q = p + 1; q < from.size(); ++q) {
                if (p == 0 && q + 1 == from.size())
                    continue;
                part(std::vector<int>(w.begin() + long(from[p]), w.begin() + long(folds[q]) + 1),
                     std::vector<int>(nodes.begin() + long(from[p]), nodes.begin() + long(folds[q]) + 2), p > 0,
                     q + 1 < from.size());
            }
    }
    // The plate chain leaving the node along wall k: its far node and length.
    auto chain_from = [&](int node, int k, double* len) {
        *len = 0.0;
        for (std::size_t step = 0; step <= nw; ++step) {
            double dy, dz;
            *len += dir(k, &dy, &dz);
            node = other(k, node);
            if (!runs_on(node))
                break;
            k = at[std::size_t(node)][0] == k ? at[std::size_t(node)][1] : at[std::size_t(node)][0];
        }
        return node;
    };
    auto degree = [&](int node) { return at[std::size_t(node)].size(); };
    // At a node of two lines folded by 0.1 rad and more: where one of the
    // chains meeting there is free at its far end and the other (the
    // flange) held at its far end, by a junction or a chain held at its far
    // end, the lip's length over the flange's; else -1.
    auto lip_at = [&](int node) {
        if (degree(node) != 2 || runs_on(node))
            return -1.0;
        for (int k = 0; k < 2; ++k) {
            const int kl = at[std::size_t(node)][std::size_t(k)], kf = at[std::size_t(node)][std::size_t(1 - k)];
            double c = 0.0, b = 0.0, web = 0.0;
            const int lip_far = chain_from(node, kl, &c), flange_far = chain_from(node, kf, &b);
            if (lip_far == node || flange_far == node || degree(lip_far) >= 2 || degree(flange_far) < 2)
                continue;
            if (degree(flange_far) == 2) {
                // The flange's last wall, then the wall beyond it.
                int last = kf, n = node;
                for (std::size_t step = 0; step <= nw; ++step) {
                    n = other(last, n);
                    if (n == flange_far)
                        break;
                    last = at[std::size_t(n)][0] == last ? at[std::size_t(n)][1] : at[std::size_t(n)][0];
                }
                const int kw = at[std::size_t(flange_far)][0] == last ? at[std::size_t(flange_far)][1] : at[std::size_t(flange_far)][0];
                const int web_far = chain_from(flange_far, kw, &web);
                if (web_far == node || web_far == flange_far || degree(web_far) < 2)
                    continue;
            }
            return c / b;
        }
        return -1.0;
    };
    // The runs: walls through nodes of two lines folded by less than pi / 4,
    // or by a lip that holds its flange less than wholly.
    auto joins = [&](int node) {
        if (at[std::size_t(node)].size() != 2)
            return false;
        if (between(at[std::size_t(node)][0], at[std::size_t(node)][1]) < kPi / 4.0)
            return true;
        const double lip = lip_at(node);
        return lip >= 0.0 && lip_support(lip * std::sin(between(at[std::size_t(node)][0], at[std::size_t(node)][1]))) < 1.0;
    };
    std::vector<bool> seen(nw, false);
    for (std::size_t k0 = 0; k0 < nw; ++k0) {
        if (seen[k0])
            continue;
        int k = 0, node = 0;
        const bool ring = walk_back(k0, joins, &k, &node);
        std::vector<int> w, nodes{node};
        for (std::size_t step = 0; step <= nw; ++step) {
            w.push_back(k);
            seen[std::size_t(k)] = true;
            node = other(k, node);
            nodes.push_back(node);
            if (!joins(node))
                break;
            k = at[std::size_t(node)][0] == k ? at[std::size_t(node)][1] : at[std::size_t(node)][0];
            if (seen[std::size_t(k)])
                break;
        }
        if (ring)
            continue;
        // Its parts between folds of 0.1 rad and more (first and last wall),
        // their c/t (of their lengths and mean thickness), ratios and the
        // folds between them.
        const bool sup0 = at[std::size_t(nodes.front())].size() >= 2, sup1 = at[std::size_t(nodes.back())].size() >= 2;
        std::vector<std::size_t> first, last;
        std::vector<double> cts, ratios, phis, lips;
        double len = 0.0, area = 0.0;
        std::size_t a = 0;
        for (std::size_t i = 0; i < w.size(); ++i) {
            double dy, dz;
            const double l = dir(w[i], &dy, &dz);
            len += l;
            area += l * s.walls[std::size_t(w[i])].t;
            const bool end = i + 1 == w.size();
            const double phi = end ? 0.0 : between(w[i], w[i + 1]);
            if (!end && phi < 0.1)
                continue;
            if (!end) {
                phis.push_back(phi);
                lips.push_back(lip_at(nodes[i + 1]));
            }
            first.push_back(a);
            last.push_back(i);
            cts.push_back(len * len / area);
            ratios.push_back(ratio(std::vector<int>(w.begin() + long(a), w.begin() + long(i) + 1),
                                   std::vector<int>(nodes.begin() + long(a), nodes.begin() + long(i) + 2),
                                   a > 0 || sup0, !end || sup1));
            len = area = 0.0;
            a = i + 1;
        }
        if (phis.empty())
            continue;
        // Every piece of two parts and more: the product of 1 - share of
        // its folds (each with the lesser c/t of its two parts; outstand
        // for a run with a free end) of its own ratio as one plate, the
        // rest of its parts' largest.
        const std::size_t m = first.size();
        for (std::size_t p = 0; p < m; ++p)
            for (std::size_t q = p + 1; q < m; ++q) {
                double weight = 1.0, largest = 0.0;
                for (std::size_t k = p; k < q; ++k)
                    weight *= 1.0 - fold_support(!(sup0 && sup1), phis[k], std::min(cts[k], cts[k + 1]), lips[k]);
                for (std::size_t k = p; k <= q; ++k)
                    largest = std::max(largest, ratios[k]);
                const bool s0 = p > 0 || sup0, s1 = q + 1 < m || sup1;
                const double own = ratio(std::vector<int>(w.begin() + long(first[p]), w.begin() + long(last[q]) + 1),
                                         std::vector<int>(nodes.begin() + long(first[p]), nodes.begin() + long(last[q]) + 2),
                                         s0, s1);
                put(s0, s1, weight * own + (1.0 - weight) * largest);
            }
    }
}

// The parts of open, closed and bent sections under uniform compression
// against the reference above: 60 sections of each family of draw_section
// drawn from a seed (I with bent web and flange halves, bent angles, boxes
// with bent sides, channels, Z, hats, two cells, a stiffener at a bend,
// polygons, lipped I, folded sheets free at both ends), S235
// and S460, N from 5 % to 95 % of A f_y: the class-3 ratios of the
// internal parts and of the outstands (result slots 6 and 7), to 2e-6 (the
// check's single-precision steps).
TEST_F(LineOrder, PartsUnderUniformCompressionFollowTheirReference)
{
    std::mt19937 rng(235102u);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    for (int family = 0; family < 11; ++family) {
        for (int i = 0; i < 60; ++i) {
            const Section s = draw_section(rng, family);
            double A = 0.0;
            for (const Wall& w : s.walls)
                A += std::hypot(s.nodes[w.b].y - s.nodes[w.a].y, s.nodes[w.b].z - s.nodes[w.a].z) * w.t;
            const bool high = (rng() & 1u) != 0;
            const double f_y = high ? 460.0 : 235.0, N = -A * f_y / 10.0 * (0.05 + 0.9 * u(rng));
            double internal = 0.0, outstand = 0.0;
            reference_ratios(s, f_y, -10.0 * N / A, &internal, &outstand);
            std::mt19937 order_rng(rng());
            const Order o = orders(s, order_rng, 3).back();
            const StoredRun r = check(store_text("DRUCK", s, o), "DRUCK", high ? kS460 : kS235, {N, 0.0, 0.0, 0.0, 0.0});
            SCOPED_TRACE("family " + std::to_string(family) + ", section " + std::to_string(i) + "\n" +
                         store_text("DRUCK", s, o) + r.text);
            EXPECT_NEAR(r.R[6], internal, 2e-6 * std::max(1.0, internal));
            EXPECT_NEAR(r.R[7], outstand, 2e-6 * std::max(1.0, outstand));
        }
    }
}

// ---- Folds from 0.1 rad to pi / 4 support by their share ----------------------------

// A cruciform of four arms of b + b cm (15 + 15), t 1.0, each folded by phi
// in its middle (all the same way round); A = 8 b cm².
Section cruciform(double phi, double b = 15.0)
{
    Section s;
    s.nodes = {{0, 0}};
    for (int k = 0; k < 4; ++k)
        add_chain(s, 0, k * kPi / 2.0, {b, b}, {phi}, 1.0);
    return s;
}

// Its outstand ratio by hand, as the share of the class-3 limit lim of an
// outstand: the arm whole, c = 30 - 0.5 (the arms across it at the
// centre), and supported at the fold, the outer part c = 15 - 0.5 min(1, 2
// sin phi) (the inner part, internal, stays far below: 14 / 42 against
// 14.5 / 13.8); the fold supports by its share s from 0.1 rad on: (1 - s)
// whole + s outer.
double cruciform_outstand(double phi, double lim)
{
    const double whole = 29.5 / lim, outer = (15.0 - 0.5 * std::min(1.0, 2.0 * std::sin(phi))) / lim;
    const double s = fold_support(true, phi, 15.0);
    return phi < 0.1 ? whole : (1.0 - s) * whole + s * outer;
}

// A square box of sides a (50 cm), t 0.5, each side folded outwards by phi
// in its middle; A = 4 * a / cos(phi / 2) * 0.5.
Section folded_box(double phi, double a = 50.0)
{
    Section s;
    const double h = a / 2.0, d = h * std::tan(phi / 2.0);
    s.nodes = {{-h, -h}, {0, -h - d}, {h, -h}, {h + d, 0}, {h, h}, {0, h + d}, {-h, h}, {-h - d, 0}};
    for (int k = 0; k < 8; ++k)
        s.walls.push_back({k, (k + 1) % 8, 0.5});
    return s;
}

// Its internal ratio by hand: a side whole, c = 2 * 25 / cos(phi / 2) - 2 *
// 0.25 (the sides across it at the corners), its halves each c = 25 /
// cos(phi / 2) - 0.25 - 0.25 min(1, 2 sin phi); the fold's share s.
double box_internal(double phi, double lim)
{
    const double half = 25.0 / std::cos(phi / 2.0);
    const double whole = (2.0 * half - 0.5) / 0.5 / lim;
    const double part = (half - 0.25 - 0.25 * std::min(1.0, 2.0 * std::sin(phi))) / 0.5 / lim;
    const double s = fold_support(false, phi, half / 0.5);
    return phi < 0.1 ? whole : (1.0 - s) * whole + s * part;
}

// The cruciform of S235 under N -1 200 kN (sigma 100 N/mm²): EN 1993-1-1
// outstand limit 21 eps_c sqrt(0.43) with eps_c = sqrt(235 / 100) (5.5.2(9)):
// 21.110, the same share of the limit in DIN 18800-1 (grenz (b/t) = 305
// sqrt(0.43 / 100) = 20.000, gamma 1.0) and in EN 1999-1-1 (EN AW-6082 T6
// welded, outstand class A, beta_3 = 5 eps, eps 1, no relief). The ratio
// at folds below 0.1 rad is the arm's whole (EN 1993 1.397, DIN 1.475,
// EN 1999 5.90), from 0.1 rad the fold's share of the outer part (at
// pi / 4 and beyond that alone: 14.5 / limit; EN 1999 2.90), with no step
// at 0.1 rad nor at pi / 4.
TEST_F(LineOrder, CruciformArmFoldSupportsByItsShareInEveryNorm)
{
    struct Norm {
        const char* name;
        QuerschnittFlags flags;
        int32_t grade;
        double lim, sigma_over_f;
    };
    const double eps_c = std::sqrt(235.0 / 100.0);
    const Norm norms[] = {{"EN 1993", kEN, kS235, 21.0 * eps_c * std::sqrt(0.43), 10.0 / 23.5},
                          {"DIN 18800", kDIN, 0, 305.0 * std::sqrt(0.43 / 100.0), 10.0 / 24.0},
                          {"EN 1999", kAlu, kAW6082_20, 5.0, 10.0 / 25.0}};
    EXPECT_NEAR(29.5 / norms[0].lim, 1.397, 5e-4);
    EXPECT_NEAR(29.5 / norms[1].lim, 1.475, 5e-4);
    EXPECT_NEAR(29.5 / norms[2].lim, 5.90, 5e-4);
    EXPECT_NEAR(14.5 / norms[2].lim, 2.90, 5e-4);
    const double phis[] = {0.0,  0.05, 0.1 - 1e-5, 0.1 + 1e-5, 0.12, 0.15, 8.6 * kPi / 180.0, 0.2, 15.0 * kPi / 180.0,
                           0.35, 0.45, 0.52, 0.6, 0.70, 0.75, kPi / 4.0 - 1e-5, kPi / 4.0 + 1e-5, 1.0, kPi / 2.0};
    for (const Norm& nm : norms) {
        double last = -1.0;
        for (const double phi : phis) {
            const Section s = cruciform(phi);
            const StoredRun r = check(store_text("KREUZ", s, identity(s)), "KREUZ", nm.grade,
                                      {-1200.0, 0.0, 0.0, 0.0, 0.0}, nm.flags);
            SCOPED_TRACE(std::string(nm.name) + ", fold " + std::to_string(phi) + "\n" + r.text);
            const double hand = cruciform_outstand(phi, nm.lim);
            EXPECT_NEAR(r.R[7], hand, 2e-5 * hand);
            EXPECT_NEAR(r.U, hand > 1.0 ? hand : nm.sigma_over_f, 2e-5);
            EXPECT_EQ((r.status & STAHL_ST_CLASS4) != 0, hand > 1.0);
            // Continuous: no step across 0.1 rad nor across pi / 4, and
            // never rising with the fold.
            if (last >= 0.0) {
                EXPECT_LE(r.R[7], last + 1e-6);
            }
            if (phi == 0.1 + 1e-5 || phi == kPi / 4.0 + 1e-5) {
                EXPECT_NEAR(r.R[7], last, 1e-3);
            }
            last = r.R[7];
        }
    }
}

// Against linear buckling analyses of the folded plates (shell elements,
// long strips): U_ref = sigma / (rho f_y), rho of EN 1993-1-5 4.4 from
// lambda_p = sqrt(sigma / sigma_cr) (outstand (lambda - 0.188) / lambda²
// beyond 0.748, internal (lambda - 0.22) / lambda² beyond 0.673, psi 1).
// sigma_cr of an arm 15 + 15, t 1.0: 9.13 (5.73°), 9.40 (8.6°), 10.40
// (15°), 14.57 (30°); of a box side 2 x 25, t 0.5 (the long edges held in
// both directions): 19.68 (5.73°), 26.58 (8.6°). Further of the whole box
// (50 cm sides, t 0.5; all four folded sides, no support but the end
// diaphragms; S8R elements of 1 to 2 cm, the least mode over the length,
// made by steel/tests/fold_buckling.py with CalculiX): 24.94 (6.25°, 25
// cm), 26.26 (6.75°, 25 cm), 27.61 (7.25°, 50 cm), 28.75 (7.75°, 70 cm),
// the folds moving with the halves (distortional); 29.74 (8.6°, 25 cm),
// 27.13 (35°), 26.35 (40°), 25.66 (44°), the halves buckling between the
// held folds (local). The check is never more than 5 % below U_ref, and
// where rho is 1 (the S235 box from 5.34° on, sigma_cr >= 10 / 0.673² =
// 22.08) it gives sigma / f_y, the fold holding, from 0.105 rad on (the end
// of an internal fold's rise from nothing at 0.1 rad, below which a fold
// is no support).
TEST_F(LineOrder, FoldedPlatesStayOnTheSafeSideOfTheirBucklingAnalyses)
{
    auto rho = [](bool outstand, double sigma, double sigma_cr) {
        const double lam = std::sqrt(sigma / sigma_cr);
        return outstand ? (lam <= 0.748 ? 1.0 : (lam - 0.188) / (lam * lam)) : (lam <= 0.673 ? 1.0 : (lam - 0.22) / (lam * lam));
    };
    struct Ref {
        bool box;
        int32_t grade;
        double f_y, deg, sigma_cr, U_ref;
    };
    const Ref refs[] = {{false, kS235, 23.5, 5.73, 9.13, 0.539},  {false, kS235, 23.5, 8.6, 9.40, 0.533},
                        {false, kS235, 23.5, 30.0, 14.57, 0.453}, {false, kS355, 35.5, 5.73, 9.13, 0.636},
                        {false, kS355, 35.5, 15.0, 10.40, 0.602}, {false, kS355, 35.5, 30.0, 14.57, 0.527},
                        {true, kS355, 35.5, 5.73, 19.68, 0.496},  {true, kS355, 35.5, 8.6, 26.58, 0.451},
                        {true, kS235, 23.5, 8.6, 26.58, 0.4255},  {true, kS235, 23.5, 6.25, 24.94, 0.4255},
                        {true, kS235, 23.5, 6.75, 26.26, 0.4255}, {true, kS235, 23.5, 7.25, 27.61, 0.4255},
                        {true, kS235, 23.5, 7.75, 28.75, 0.4255}, {true, kS235, 23.5, 8.6, 29.74, 0.4255},
                        {true, kS235, 23.5, 35.0, 27.13, 0.4255}, {true, kS235, 23.5, 40.0, 26.35, 0.4255},
                        {true, kS235, 23.5, 44.0, 25.66, 0.4255}, {true, kS355, 35.5, 6.25, 24.94, 0.4617},
                        {true, kS355, 35.5, 6.75, 26.26, 0.4546}, {true, kS355, 35.5, 8.6, 29.74, 0.4387},
                        {true, kS355, 35.5, 44.0, 25.66, 0.458}};
    for (const Ref& f : refs) {
        const double phi = f.deg * kPi / 180.0;
        const Section s = f.box ? folded_box(phi) : cruciform(phi);
        double A = 0.0;
        for (const Wall& w : s.walls)
            A += std::hypot(s.nodes[w.b].y - s.nodes[w.a].y, s.nodes[w.b].z - s.nodes[w.a].z) * w.t;
        const double sigma = f.f_y * 10.0 / 23.5;   // sigma / f_y = 0.4255
        const double U_ref = sigma / (rho(!f.box, sigma, f.sigma_cr) * f.f_y);
        EXPECT_NEAR(U_ref, f.U_ref, 0.01);
        const StoredRun r = check(store_text("FALT", s, identity(s)), "FALT", f.grade, {-sigma * A, 0.0, 0.0, 0.0, 0.0});
        SCOPED_TRACE(std::string(f.box ? "box " : "cruciform ") + std::to_string(f.deg) + "\n" + r.text);
        EXPECT_GE(r.U, 0.95 * std::max(U_ref, f.U_ref));
        if (U_ref == sigma / f.f_y && phi >= 0.105) {
            EXPECT_NEAR(r.U, sigma / f.f_y, 1e-6);
            EXPECT_FALSE(r.status & STAHL_ST_CLASS4);
        }
        const double eps_c = std::sqrt(235.0 / (10.0 * sigma));
        const double hand = f.box ? box_internal(phi, 42.0 * eps_c) : cruciform_outstand(phi, 21.0 * eps_c * std::sqrt(0.43));
        EXPECT_NEAR(f.box ? r.R[6] : r.R[7], hand, 2e-5 * hand);
    }
}

// The same over the stress: S355, sigma / f_y from 0.20 to 0.95, against
// every analysis of the arm and of box sides of two halves of c/t 50 (the
// analyses above), of the arm 15 + 15 (the long edges and the ends held
// across the plates only, S4 elements, 16 widths long: 11.03 at 15°, 15.73
// at 30°) and 30 + 30 (the same: 2.81 at 7.5°, 4.09 at 15°), and of whole
// sections (steel/tests/fold_buckling.py: S8R elements, end diaphragms,
// the least mode over the length): U never more than 5 % below U_ref.
// The whole box of 50 cm sides, t 0.5: 19.11 (4.5°), 20.88 (5°), 22.65
// (5.5°), 23.31 (5.73°), 24.94 (6.25°), 26.26 (6.75°), 27.61 (7.25°),
// 28.75 (7.75°), 29.74 (8.6°), 29.69 (10°), 29.40 (15°), 27.83 (30°),
// 27.13 (35°), 26.35 (40°), 25.66 (44°); of 30 cm sides (halves c/t 30):
// 39.72 (5.73°, 42 cm), 46.07 (6.75°, 90 cm), 56.88 (8.6°, 60 cm), 66.05
// (10°, 60 cm), the folds moving, 80.63 (15°), 76.17 (30°), 74.30 (35°),
// 72.17 (40°), 70.30 (44°), the halves between the held folds (a half-wave
// of their width).
// Box sides analysed as strips held across only (15.56 at 5.73°, 21.6 at
// 8.6°; c/t 30: 39.7 at 8.6°, 62.1 at 15°) are no reference of a box: its
// corners hold the sides' edges in their planes as well (strips so held:
// 21.27 at 5.73°, 28.17 at 8.6°), and the whole box lies higher still.
// The whole cruciform of arms 15 + 15, t 1.0: the least mode is the arms
// turning about the centre (its torsion, falling with the length toward
// about 9.3 at any fold: a member mode; at 30° 13.35 480 cm long), taken
// at 240 cm: 10.57
// (8.6°), 25.42 (30°), 30.98 (35°), 37.18 (40°), 42.53 (44°) (the arms'
// own local modes at 120 cm and less: 63 and more from 30° on); of arms 30
// + 30: 6.25 (7.5°, 240 cm), 15.98 (15°, 240 cm), 19.35 (30°, 60 cm),
// 19.54 (40°, 60 cm), the last two local, the outer parts between the
// held folds.
// At 44° the box's fold holds nearly wholly (share 0.99, its halves
// buckling between the held folds), and the check meets the analysis as
// any plate of the check between held edges does: at the class-3 limit 42
// eps_c (lambda_p 0.739 of the plate of its c, rho 0.95) with c the half
// less half the thickness of the plates at its ends (26.46 against the
// analysed 26.96): U 5.3 % below U_ref at 0.40 f_y (as much from 45° on,
// where the fold is a support): there 6 %.
TEST_F(LineOrder, FoldedPlatesStayOnTheSafeSideAtEveryStress)
{
    struct Ref {
        double side;   // box side; below 0: the cruciform of arms -side + -side
        double deg, sigma_cr;
        double low = 0.95;   // U >= low U_ref
    };
    const Ref refs[] = {{-15, 5.73, 9.13},  {-15, 8.6, 9.40},  {-15, 10, 9.58},   {-15, 15, 10.40}, {-15, 20, 11.38},
                        {-15, 30, 14.57},   {-15, 15, 11.03},  {-15, 30, 15.73},  {-30, 7.5, 2.81}, {-30, 15, 4.09},
                        {50, 2, 9.85},      {50, 4, 14.87},    {50, 5.73, 19.68}, {50, 8.6, 26.58}, {50, 10, 28.81},
                        {50, 15, 29.43},    {50, 20, 29.00},   {50, 30, 27.92},
                        // whole sections
                        {50, 4.5, 19.11},   {50, 5, 20.88},    {50, 5.5, 22.65},  {50, 5.73, 23.31}, {50, 6.25, 24.94},
                        {50, 6.75, 26.26},  {50, 7.25, 27.61}, {50, 7.75, 28.75}, {50, 8.6, 29.74}, {50, 10, 29.69},
                        {50, 15, 29.40},    {50, 30, 27.83},   {50, 35, 27.13},   {50, 40, 26.35}, {50, 44, 25.66, 0.94},
                        {30, 5.73, 39.72},  {30, 6.75, 46.07}, {30, 8.6, 56.88},  {30, 10, 66.05}, {30, 15, 80.63},
                        {30, 30, 76.17},    {30, 35, 74.30},   {30, 40, 72.17},   {30, 44, 70.30}, {-15, 8.6, 10.57},
                        {-15, 30, 25.42},   {-15, 35, 30.98},  {-15, 40, 37.18},  {-15, 44, 42.53}, {-30, 7.5, 6.25},
                        {-30, 15, 15.98},   {-30, 30, 19.35},  {-30, 40, 19.54}};
    for (const Ref& f : refs) {
        const double phi = f.deg * kPi / 180.0;
        const Section s = f.side > 0.0 ? folded_box(phi, f.side) : cruciform(phi, -f.side);
        double A = 0.0;
        for (const Wall& w : s.walls)
            A += std::hypot(s.nodes[w.b].y - s.nodes[w.a].y, s.nodes[w.b].z - s.nodes[w.a].z) * w.t;
        for (int k = 0; k <= 15; ++k) {
            const double sigma = 35.5 * (0.20 + 0.05 * k);
            const double lam = std::sqrt(sigma / f.sigma_cr);
            const double rho = f.side > 0.0 ? (lam <= 0.673 ? 1.0 : (lam - 0.22) / (lam * lam))
                                             : (lam <= 0.748 ? 1.0 : (lam - 0.188) / (lam * lam));
            const double U_ref = sigma / (rho * 35.5);
            const StoredRun r = check(store_text("FALT", s, identity(s)), "FALT", kS355, {-sigma * A, 0.0, 0.0, 0.0, 0.0});
            SCOPED_TRACE("side " + std::to_string(f.side) + ", " + std::to_string(f.deg) + " deg, sigma " +
                         std::to_string(sigma) + ", U_ref " + std::to_string(U_ref) + "\n" + r.text);
            EXPECT_GE(r.U, f.low * U_ref);
        }
    }
}

// An I section (flanges 24 x 1.2 cm) and a channel (flanges 12 x 1.2 cm)
// whose web of 2 x 25 cm, t 0.5, is folded by phi in its middle; the
// flanges hold the web's edges across the web, but let them move in its
// plane only by bending out of theirs. Buckling analyses of the whole
// sections (steel/tests/fold_buckling_web.py: S4 elements of 1 cm, the
// ends held in their plane, the least local or distortional mode over
// lengths of 15 to 200 cm): I 12.87, 22.58, 29.28, 32.83, 37.92, 40.04,
// 39.65, 37.63 at 0, 4°, 5.73°, 6.75°, 8.6°, 10°, 15°, 30° (the web with
// its fold moving up to 8.6°, then its halves); the channel 12.52, 21.84,
// 28.77, 31.43, 33.77, 34.98, 33.26, 37.22 (from 6.75° a distortional mode
// of half-waves of 100 to 200 cm, the flanges turning). The flanges clamp
// the web (12.87 against 7.59 of a web held only), so the shares of the
// folds, measured against the web held only, stay below the shares these
// analyses give: S235 and S355, sigma from 0.20 to 0.95 f_y, U never more
// than 5 % below U_ref = sigma / (rho f_y), rho of EN 1993-1-5 4.4 (psi 1).
Section folded_web(double phi, bool channel)
{
    Section s;
    const double d = 25.0 * std::tan(phi / 2.0);
    s.nodes = {{0, -25}, {d, 0}, {0, 25}, {12, -25}, {12, 25}, {-12, -25}, {-12, 25}};
    s.walls = {{0, 1, 0.5}, {1, 2, 0.5}, {0, 3, 1.2}, {2, 4, 1.2}};
    if (channel) {
        s.nodes.resize(5);
    } else {
        s.walls.push_back({0, 5, 1.2});
        s.walls.push_back({2, 6, 1.2});
    }
    return s;
}

TEST_F(LineOrder, FoldedWebsBetweenFlangesStayOnTheSafeSide)
{
    const double deg[] = {0.0, 4.0, 5.73, 6.75, 8.6, 10.0, 15.0, 30.0};
    const double sigma_cr[2][8] = {{12.87, 22.58, 29.28, 32.83, 37.92, 40.04, 39.65, 37.63},
                                   {12.52, 21.84, 28.77, 31.43, 33.77, 34.98, 33.26, 37.22}};
    for (const bool channel : {false, true})
        for (int k = 0; k < 8; ++k) {
            const Section s = folded_web(deg[k] * kPi / 180.0, channel);
            double A = 0.0;
            for (const Wall& w : s.walls)
                A += std::hypot(s.nodes[w.b].y - s.nodes[w.a].y, s.nodes[w.b].z - s.nodes[w.a].z) * w.t;
            for (const bool high : {false, true}) {
                const double f_y = high ? 35.5 : 23.5;
                for (int j = 0; j <= 15; ++j) {
                    const double sigma = f_y * (0.20 + 0.05 * j);
                    const double lam = std::sqrt(sigma / sigma_cr[channel][k]);
                    const double rho = lam <= 0.673 ? 1.0 : (lam - 0.22) / (lam * lam);
                    const double U_ref = sigma / (rho * f_y);
                    const StoredRun r = check(store_text("STEG", s, identity(s)), "STEG", high ? kS355 : kS235,
                                              {-sigma * A, 0.0, 0.0, 0.0, 0.0});
                    SCOPED_TRACE(std::string(channel ? "channel " : "I ") + std::to_string(deg[k]) + " deg, sigma " +
                                 std::to_string(sigma) + ", U_ref " + std::to_string(U_ref) + "\n" + r.text);
                    EXPECT_GE(r.U, 0.95 * U_ref);
                }
            }
        }
}

// Polygons whose folds all lie below pi / 4 close a ring: each side is a
// plate between two held corners, as the sides of polygons of 8 sides
// and fewer, whose folds break the chains. A regular polygon of n sides of
// 10 cm, t 0.2, S235, sigma 100 N/mm²: c = 10 - 0.2 min(1, 2 sin(2 pi / n)),
// internal, 42 eps_c = 64.38.
TEST_F(LineOrder, PolygonSidesAreClassifiedSideBySide)
{
    for (const int n : {6, 8, 9, 12, 16, 24, 40, 62, 63, 80}) {
        Section s;
        const double R = 5.0 / std::sin(kPi / n);
        for (int k = 0; k < n; ++k) {
            s.nodes.push_back({R * std::cos(2.0 * kPi * k / n), R * std::sin(2.0 * kPi * k / n)});
            s.walls.push_back({k, (k + 1) % n, 0.2});
        }
        const double A = n * 10.0 * 0.2, eps_c = std::sqrt(235.0 / 100.0);
        const StoredRun r = check(store_text("POLY", s, identity(s)), "POLY", kS235, {-10.0 * A, 0.0, 0.0, 0.0, 0.0});
        SCOPED_TRACE(std::to_string(n) + " sides\n" + r.text);
        const double c = 10.0 - 0.2 * std::min(1.0, 2.0 * std::sin(2.0 * kPi / n));
        EXPECT_NEAR(r.R[6], c / 0.2 / (42.0 * eps_c), 2e-5);
    }
}

// A polygon with a fin of 2 cm at one corner is one open run round from
// the fin to the fin: n sides of 10 cm, t 0.2, S235, sigma 100 N/mm², each
// side alone internal, c = 10 - 0.2 m, m = min(1, 2 sin(2 pi / n)), 42
// eps_c = 64.38 (ratio 0.77, class 3, rho 1). A piece of k neighbouring
// sides away from the fin: own c = 10 k - 0.2 min(1, 2 sin) of the angle
// (k + 1) pi / n of the next sides to its chord, weight w^(k - 1), w = 1 -
// s of one fold (c/t 50); its ratio w^(k - 1) own + (1 - w^(k - 1)) side.
// The largest of these stays below 1: class 3, U = sigma / f_y.
TEST_F(LineOrder, PolygonWithAFinStaysInClassThree)
{
    for (const int n : {16, 24, 40}) {
        Section s;
        const double R = 5.0 / std::sin(kPi / n);
        for (int k = 0; k < n; ++k) {
            s.nodes.push_back({R * std::cos(2.0 * kPi * k / n), R * std::sin(2.0 * kPi * k / n)});
            s.walls.push_back({k, (k + 1) % n, 0.2});
        }
        s.nodes.push_back({R + 2.0, 0.0});
        s.walls.push_back({0, n, 0.2});
        const double A = (n * 10.0 + 2.0) * 0.2, eps_c = std::sqrt(235.0 / 100.0), lim = 42.0 * eps_c;
        const StoredRun r = check(store_text("FIN", s, identity(s)), "FIN", kS235, {-10.0 * A, 0.0, 0.0, 0.0, 0.0});
        SCOPED_TRACE(std::to_string(n) + " sides\n" + r.text);
        const double phi = 2.0 * kPi / n, m = std::min(1.0, 2.0 * std::sin(phi));
        const double side = (10.0 - 0.2 * m) / 0.2 / lim, w = 1.0 - fold_support(false, phi, 50.0);
        double expected = side;
        for (int k = 2; k <= n - 2; ++k) {
            const double wk = std::pow(w, k - 1);
            const double mk = std::min(1.0, 2.0 * std::sin((k + 1) * phi / 2.0));
            expected = std::max(expected, wk * (10.0 * k - 0.2 * mk) / 0.2 / lim + (1.0 - wk) * side);
        }
        EXPECT_LT(expected, 1.0);
        EXPECT_NEAR(r.R[6], expected, 2e-5);
        EXPECT_NEAR(r.U, 100.0 / 235.0, 1e-4);
        EXPECT_EQ(r.status & STAHL_ST_CLASS4, 0);
    }
}

// A lipped channel: web h from (0, -h / 2) to (0, h / 2), flanges b to y =
// b, lips c at their tips turned by deg towards the web's middle (90:
// square to the flange, 135: back towards the web), all of thickness t.
Section lipped_channel(double h, double b, double c, double deg, double t)
{
    const double a = deg * kPi / 180.0;
    Section s;
    s.nodes = {{b, -h / 2}, {0, -h / 2}, {0, h / 2}, {b, h / 2}};
    s.walls = {{0, 1, t}, {1, 2, t}, {2, 3, t}};
    if (c > 0.0) {
        s.nodes.push_back({b + c * std::cos(a), h / 2 - c * std::sin(a)});
        s.nodes.push_back({b + c * std::cos(a), -h / 2 + c * std::sin(a)});
        s.walls.push_back({3, 4, t});
        s.walls.push_back({0, 5, t});
    }
    return s;
}

double area_of(const Section& s)
{
    double A = 0.0;
    for (const Wall& w : s.walls)
        A += std::hypot(s.nodes[w.b].y - s.nodes[w.a].y, s.nodes[w.b].z - s.nodes[w.a].z) * w.t;
    return A;
}

// The class-3 ratios of a lipped channel (web h, flanges b, lips c at deg,
// t) under sigma 100 N/mm² (S235) by hand: the web and the flange internal
// (c less half a thickness at each end; at the lip times min(1, 2 sin) of
// the fold), the lip an outstand held at its fold, and flange and lip as
// one outstand held at the web (the chord from the web's corner to the
// lip's tip, the web across it): the lip holds the flange by its share s,
// the outstand group (1 - s) flange and lip + s (the largest of flange and
// lip) where that is larger than the lip alone.
void lipped_channel_ratios(double h, double b, double c, double deg, double t, double* internal, double* outstand)
{
    const double eps_c = std::sqrt(235.0 / 100.0), lim_i = 42.0 * eps_c, lim_o = 21.0 * eps_c * std::sqrt(0.43);
    const double a = deg * kPi / 180.0, fold = std::min(a, kPi - a), at_lip = std::min(1.0, 2.0 * std::sin(fold));
    const double web = (h - t) / t / lim_i, flange = (b - t / 2 - t / 2 * at_lip) / t / lim_i;
    const double lip = (c - t / 2 * at_lip) / t / lim_o;
    const double cy = b + c * std::cos(a), cz = -c * std::sin(a);
    const double piece = (b + c - t / 2 * std::min(1.0, 2.0 * std::fabs(cy) / std::hypot(cy, cz))) / t / lim_o;
    const double ct_flange = b / t, ct_lip = c / t;
    const double sh = fold_support(true, fold, std::min(ct_flange, ct_lip), c / b);
    *internal = std::max(web, flange);
    *outstand = sh >= 1.0 ? lip : std::max(lip, (1.0 - sh) * piece + sh * std::max(flange, lip));
}

// A channel of web 8, flanges 10 and lips 3 (c/b 0.3), t 0.25, S235, sigma
// 100 N/mm²: from 45° to 135° the lip holds the flange's edge by its share
// (lipped_channel_ratios); just below 45° and just beyond 135° nearly the
// same. The lip of a flange of 5 cm (c/b 0.6) holds it wholly at 90° (c/b
// sin of its fold 0.6): the flange internal, the lip an outstand; at 45°
// and 135° by the share of 0.6 sin 45° = 0.424, 0.82.
TEST_F(LineOrder, LipsFrom45To135DegreesHoldTheFlangeByTheirShare)
{
    for (const double b : {10.0, 5.0})
        for (const double deg : {44.99, 45.01, 60.0, 90.0, 120.0, 134.99, 135.01}) {
            const Section s = lipped_channel(8.0, b, 3.0, deg, 0.25);
            const StoredRun r = check(store_text("LIPPE", s, identity(s)), "LIPPE", kS235, {-10.0 * area_of(s), 0.0, 0.0, 0.0, 0.0});
            SCOPED_TRACE("flange " + std::to_string(b) + " cm, " + std::to_string(deg) + " deg\n" + r.text);
            double internal = 0.0, outstand = 0.0;
            lipped_channel_ratios(8.0, b, 3.0, deg, 0.25, &internal, &outstand);
            const double a = deg * kPi / 180.0;
            if (std::min(a, kPi - a) >= kPi / 4.0) {
                EXPECT_NEAR(r.R[6], internal, 2e-5);
                EXPECT_NEAR(r.R[7], outstand, 2e-5);
            } else {
                EXPECT_NEAR(std::max(r.R[6], r.R[7]), std::max(internal, outstand), 5e-3);
            }
            const double largest = std::max(r.R[6], r.R[7]);
            EXPECT_NEAR(r.U, largest > 1.0 ? largest : 10.0 / 23.5, 1e-6);
        }
}

// Lipped channels of web 8, flanges 8, t 0.2 (c/t of the flange 40), lips
// of c/b 0.02 ... 0.6 turned inwards by 45°, 90° and 135° (at 90° up to
// 0.45; 0.6 with a web of 12, whose web buckles first): sigma_cr
// (kN/cm²) of linear buckling analyses of the whole member
// (steel/tests/fold_buckling.py lchan: S8R elements of 0.5 cm, end
// diaphragms, the least mode of lengths 24, 36, 48 and 64 cm, local or
// distortional; lips of c/b 0.15 and more distortional with half-waves
// of 30 to 60 cm, the lip of c/b 0.6 by itself; 96 cm long the 45° lips of
// c/b 0.25, 0.3, 0.4 lie higher: 26.44, 30.54, 33.85), in the table below
// (at 90° close to other analyses of this channel 96 cm long: 10.82
// without lips, 10.51, 12.71, 19.95, 35.13 at c/b 0.02, 0.05, 0.10, 0.20);
// U_ref = sigma / (rho f_y), rho of EN 1993-1-5 4.4 from lambda_p =
// sqrt(sigma / sigma_cr), the lesser of the outstand's and the internal
// plate's (psi 1). The check (EN 1993-1-1: S235, S355, S460; DIN 18800:
// S235, f_y 24), sigma from 0.20 to 0.95 f_y, is never more than 5 %
// below U_ref. Up to c/b 0.2 the lip holds nothing (EN 1993-1-3 5.2): the
// flange with its lip one outstand.
TEST_F(LineOrder, LippedChannelsStayOnTheSafeSideOfTheirBucklingAnalyses)
{
    struct Ref {
        double h, cb, deg, sigma_cr;
    };
    // Without a lip, then by c/b at 45°, 90° and 135°; lips of c/b 0.45 and
    // 0.6 square to the flanges do not fit a web of 8 (0.6 with a web of 12).
    const Ref refs[] = {{8, 0.0, 90, 10.44},   {8, 0.02, 45, 10.08},  {8, 0.02, 90, 10.18},  {8, 0.02, 135, 10.10},
                        {8, 0.05, 45, 11.18},  {8, 0.05, 90, 12.30},  {8, 0.05, 135, 11.30}, {8, 0.10, 45, 15.63},
                        {8, 0.10, 90, 19.16},  {8, 0.10, 135, 16.36}, {8, 0.15, 45, 19.39},  {8, 0.15, 90, 26.52},
                        {8, 0.15, 135, 21.60}, {8, 0.20, 45, 22.92},  {8, 0.20, 90, 34.02},  {8, 0.20, 135, 27.29},
                        {8, 0.25, 45, 26.36},  {8, 0.25, 90, 39.01},  {8, 0.25, 135, 34.11}, {8, 0.30, 45, 27.88},
                        {8, 0.30, 90, 45.58},  {8, 0.30, 135, 39.04}, {8, 0.40, 45, 30.63},  {8, 0.40, 90, 45.16},
                        {8, 0.40, 135, 44.62}, {8, 0.45, 90, 41.72},  {8, 0.60, 45, 28.08},  {8, 0.60, 135, 28.14},
                        {12, 0.60, 90, 25.83}};
    struct Grade {
        int32_t grade;
        QuerschnittFlags flags;
        double f_y;
    };
    const Grade grades[] = {{kS235, kEN, 23.5}, {kS355, kEN, 35.5}, {kS460, kEN, 46.0}, {0, kDIN, 24.0}};
    for (const Ref& f : refs) {
        const Section s = lipped_channel(f.h, 8.0, 8.0 * f.cb, f.deg, 0.2);
        const std::string text = store_text("LIPPE", s, identity(s));
        for (const Grade& g : grades)
            for (int j = 0; j <= 15; ++j) {
                const double sigma = g.f_y * (0.20 + 0.05 * j);
                const double lam = std::sqrt(sigma / f.sigma_cr);
                const double rho = std::min({1.0, lam <= 0.748 ? 1.0 : (lam - 0.188) / (lam * lam),
                                             lam <= 0.673 ? 1.0 : (lam - 0.22) / (lam * lam)});
                const double U_ref = sigma / (rho * g.f_y);
                const StoredRun r = check(text, "LIPPE", g.grade, {-sigma * area_of(s), 0.0, 0.0, 0.0, 0.0}, g.flags);
                SCOPED_TRACE("web " + std::to_string(f.h) + ", c/b " + std::to_string(f.cb) + ", " +
                             std::to_string(f.deg) + " deg, f_y " + std::to_string(g.f_y) + ", sigma " +
                             std::to_string(sigma) + ", U_ref " + std::to_string(U_ref) + "\n" + r.text);
                EXPECT_LT(r.U, 100.0);   // a section the check takes
                EXPECT_GE(r.U, 0.95 * U_ref);
            }
    }
}

// The lip's share at its edges (web 12, flanges 8, lips at 90°, t 0.2,
// S235, sigma 100 N/mm²): none at c/b 0.2 and below (flange and lip one
// outstand: (8 + 1.6 - 0.1) / 0.2 / 21.110 = 2.2501 at 0.2), a hair beyond
// 0.2 nearly none, whole from 0.6 on (the flange internal, the lip an
// outstand: (4.8 - 0.1) / 0.2 / 21.110 = 1.1132); at c/b 0.3 the share
// 0.6: 0.4 (10.4 - 0.1) / 0.2 / 21.110 + 0.6 (8 - 0.2) / 0.2 / 64.384 =
// 1.3393; c/b 0.02 at 44° and 46° alike; by hand (lipped_channel_ratios)
// on both sides of each edge.
TEST_F(LineOrder, LipHoldsNothingUpToAFifthOfItsFlangeAndWhollyFromSixTenths)
{
    const double lim_o = 21.0 * std::sqrt(235.0 / 100.0) * std::sqrt(0.43);
    EXPECT_NEAR((8.0 + 1.6 - 0.1) / 0.2 / lim_o, 2.2501, 5e-5);
    EXPECT_NEAR((4.8 - 0.1) / 0.2 / lim_o, 1.1132, 5e-5);
    struct Case {
        double cb, deg;
    };
    const Case cases[] = {{0.02, 44.0}, {0.02, 46.0}, {0.02, 90.0}, {0.1999, 90.0}, {0.2, 90.0}, {0.2001, 90.0},
                          {0.2, 45.0},  {0.2001, 45.0}, {0.2, 135.0}, {0.5999, 90.0}, {0.6, 90.0}, {0.6001, 90.0},
                          {0.3, 44.99}, {0.3, 45.01}, {0.3, 90.0}};
    for (const Case& k : cases) {
        const Section s = lipped_channel(12.0, 8.0, 8.0 * k.cb, k.deg, 0.2);
        const StoredRun r = check(store_text("LIPPE", s, identity(s)), "LIPPE", kS235, {-10.0 * area_of(s), 0.0, 0.0, 0.0, 0.0});
        SCOPED_TRACE("c/b " + std::to_string(k.cb) + ", " + std::to_string(k.deg) + " deg\n" + r.text);
        double internal = 0.0, outstand = 0.0;
        lipped_channel_ratios(12.0, 8.0, 8.0 * k.cb, k.deg, 0.2, &internal, &outstand);
        if (k.deg >= 45.0) {
            EXPECT_NEAR(r.R[7], outstand, 2e-5 * outstand);
        }
        if (k.cb <= 0.2 && k.deg >= 45.0) {
            EXPECT_NEAR(r.R[7], (8.0 + 8.0 * k.cb - 0.1) / 0.2 / lim_o, 2e-5);
        }
        if (k.cb >= 0.6) {
            EXPECT_NEAR(r.R[7], (8.0 * k.cb - 0.1) / 0.2 / lim_o, 2e-5);
        }
        if (k.cb == 0.3 && k.deg == 90.0) {
            EXPECT_NEAR(r.R[7], 0.4 * 51.5 / lim_o + 0.6 * 39.0 / (42.0 * std::sqrt(2.35)), 2e-5);
            EXPECT_NEAR(r.R[7], 1.3393, 5e-5);
        }
    }
    // No step in the lip's length at 0.2 and 0.6, nor in its angle at 45°.
    auto largest = [&](double cb, double deg) {
        const Section s = lipped_channel(12.0, 8.0, 8.0 * cb, deg, 0.2);
        const StoredRun r = check(store_text("LIPPE", s, identity(s)), "LIPPE", kS235, {-10.0 * area_of(s), 0.0, 0.0, 0.0, 0.0});
        return std::max(r.R[6], r.R[7]);
    };
    for (const double cb : {0.2, 0.6}) {
        EXPECT_NEAR(largest(cb - 1e-5, 90.0), largest(cb + 1e-5, 90.0), 2e-3) << cb;
    }
    for (const double cb : {0.02, 0.25, 0.4}) {
        EXPECT_NEAR(largest(cb, 45.0 - 1e-3), largest(cb, 45.0 + 1e-3), 2e-3) << cb;
    }
}

// ---- A hem is no support ---------------------------------------------------------------

// An angle, t 0.5, S235: leg 1 (0, 0)-(20, 0) with a hem (20, 0)-(15,
// 0.5) folded back onto it (0.0997 rad; its end one thickness from the
// leg, the plates face to face), leg 2 (0, 0)-(0, 8); N -165.0 kN. A = (20
// + 5.0249 + 8) * 0.5 = 16.5125 cm², sigma 99.925 N/mm². Leg and hem are
// one outstand: c = 25.0249 - 0.25 = 24.775, c/t 49.550; 21 eps_c
// sqrt(0.43) = 21.118: U 2.346, class 4 (the hem taken as a support: the
// leg an internal plate, U sigma / f_y 0.4252).
TEST_F(LineOrder, HemOfAnAngleIsNoSupport)
{
    Section s;
    s.nodes = {{0, 0}, {20, 0}, {15, 0.5}, {0, 8}};
    s.walls = {{0, 1, 0.5}, {1, 2, 0.5}, {0, 3, 0.5}};
    const double hem = std::hypot(5.0, 0.5), A = (20.0 + hem + 8.0) * 0.5, sigma = 1650.0 / A;
    const double ct = (20.0 + hem - 0.25) / 0.5, lim = 21.0 * std::sqrt(235.0 / sigma) * std::sqrt(0.43);
    EXPECT_NEAR(std::atan(0.1), 0.0997, 5e-5);
    EXPECT_NEAR(A, 16.5125, 5e-5);
    EXPECT_NEAR(ct, 49.550, 5e-4);
    EXPECT_NEAR(lim, 21.118, 5e-4);
    EXPECT_NEAR(ct / lim, 2.346, 5e-4);
    std::mt19937 rng(2345u);
    for (const Order& o : orders(s, rng, 6)) {
        const StoredRun r = check(store_text("SAUM", s, o), "SAUM", kS235, {-165.0, 0.0, 0.0, 0.0, 0.0});
        SCOPED_TRACE(store_text("SAUM", s, o) + r.text);
        EXPECT_TRUE(r.status & STAHL_ST_CLASS4);
        EXPECT_NEAR(r.R[7], ct / lim, 2e-5);
        EXPECT_NEAR(r.U, ct / lim, 2e-5);
    }
}

// A T of S235, t 1.0: flange 2 x 20 with its tips folded back by 5° (hems
// of 12 cm, their ends 12 sin 5° = 1.046 from the flange, clear of it),
// web 12 below; N = -0.9 A f_y (sigma 211.5 N/mm²). Each flange half and
// its hem are one outstand: c = 20 + 12 - 0.5 = 31.5, 21 eps_c sqrt(0.43)
// with eps_c = sqrt(235 / 211.5) = 1.05409: 14.5155; U 2.170, class 4 (the
// hems taken as supports: every part within its class-3 limit, U 0.900).
TEST_F(LineOrder, HemsOfAFlangeAreNoSupport)
{
    const double b = 5.0 * kPi / 180.0;
    Section s;
    s.nodes = {{-20, 0}, {0, 0}, {20, 0}, {0, -12}, {-20 + 12 * std::cos(b), 12 * std::sin(b)},
               {20 - 12 * std::cos(b), 12 * std::sin(b)}};
    s.walls = {{0, 1, 1.0}, {1, 2, 1.0}, {1, 3, 1.0}, {0, 4, 1.0}, {2, 5, 1.0}};
    const double A = 40.0 + 24.0 + 12.0, lim = 21.0 * std::sqrt(235.0 / 211.5) * std::sqrt(0.43);
    EXPECT_NEAR(12.0 * std::sin(b), 1.046, 5e-4);
    EXPECT_NEAR(std::sqrt(235.0 / 211.5), 1.05409, 5e-6);
    EXPECT_NEAR(lim, 14.5155, 5e-4);
    EXPECT_NEAR(31.5 / lim, 2.170, 5e-4);
    std::mt19937 rng(1620u);
    for (const Order& o : orders(s, rng, 6)) {
        const StoredRun r = check(store_text("TSAUM", s, o), "TSAUM", kS235, {-0.9 * A * 23.5, 0.0, 0.0, 0.0, 0.0});
        SCOPED_TRACE(store_text("TSAUM", s, o) + r.text);
        EXPECT_TRUE(r.status & STAHL_ST_CLASS4);
        EXPECT_NEAR(r.U, 31.5 / lim, 2e-5);
    }
}

// ---- Sweeps over the fold ----------------------------------------------------------------

// The fold angles of a sweep from lo to hi (degrees): every 0.5°, every
// 0.05° within 0.3° of each of the angles near (where a rule of the check
// changes: 0.1 rad, 0.15 rad, 0.70 rad, 45°, 135°).
std::vector<double> sweep_angles(double lo, double hi, const std::vector<double>& near)
{
    std::vector<double> out;
    for (double d = lo; d <= hi + 1e-9;) {
        out.push_back(d);
        bool fine = false;
        for (const double q : near)
            fine = fine || std::fabs(d - q) < 0.3;
        d += fine ? 0.05 : 0.5;
    }
    return out;
}
const std::vector<double> kRuleAngles = {0.1 * 180.0 / kPi, 0.15 * 180.0 / kPi, 0.70 * 180.0 / kPi, 45.0, 135.0};

// No step in a swept value v over the angles d: the change over each
// interval, per degree, is at most four times the larger of its
// neighbours' plus 0.4 % of the value per degree.
void expect_no_step(const std::vector<double>& d, const std::vector<double>& v, const std::string& what)
{
    auto slope = [&](std::size_t k) { return std::fabs(v[k + 1] - v[k]) / (d[k + 1] - d[k]); };
    for (std::size_t k = 1; k + 2 < d.size(); ++k) {
        const double nb = std::max(slope(k - 1), slope(k + 1));
        EXPECT_LE(slope(k), 4.0 * nb + 4e-3 * std::fabs(v[k])) << what << ": " << d[k] << "° " << v[k] << " -> "
                                                               << d[k + 1] << "° " << v[k + 1];
    }
}

// sigma_cr (kN/cm²) of the linear buckling analyses of the folded plates
// (shell elements, E 21,000, nu 0.3), linearly between the analysed folds:
// the arm 15 + 15 cm, t 1.0 (long strips, 0 ... 30°), and the whole box of
// 50 cm sides, t 0.5 (0 ... 44°, the analyses above; flat 7.52 against
// 4 pi² E / (12 (1 - nu²)) (t / b)² = 7.59, 2°: 10.00, 4°: 16.93).
// The last analysed fold: *last.
double folded_sigma_cr(bool box, double deg, double* last = nullptr)
{
    static const std::vector<double> d_arm = {0, 2, 4, 5.73, 8.6, 10, 15, 20, 30};
    static const std::vector<double> arm = {8.85, 8.92, 9.02, 9.13, 9.40, 9.58, 10.40, 11.38, 14.57};
    static const std::vector<double> d_box = {0,    2,    4,    4.5, 5,   5.5, 5.73, 6.25, 6.75, 7.25,
                                              7.75, 8.6, 10,   15,  30,  35,  40,   44};
    static const std::vector<double> side = {7.52,  10.00, 16.93, 19.11, 20.88, 22.65, 23.31, 24.94, 26.26, 27.61,
                                             28.75, 29.74, 29.69, 29.40, 27.83, 27.13, 26.35, 25.66};
    const std::vector<double>& d = box ? d_box : d_arm;
    const std::vector<double>& v = box ? side : arm;
    if (last)
        *last = d.back();
    for (std::size_t k = 1; k < d.size(); ++k)
        if (deg <= d[k])
            return v[k - 1] + (v[k] - v[k - 1]) * (deg - d[k - 1]) / (d[k] - d[k - 1]);
    return v.back();
}

struct FoldSweep {
    const char* name;
    bool box;
    int32_t grade;
    double f_y, sigma;
};

// The cruciform of four arms 15 + 15 cm and the box of 50 cm sides, each
// fold swept from 0 to 60° (0.05° near the rules' angles): the largest
// class-3 ratio and U have no step anywhere; up to the last analysed fold
// (30°, 44°) U is never more than 5 % below U_ref = sigma / (rho f_y) of
// the analyses (rho of EN 1993-1-5 4.4 from lambda_p = sqrt(sigma /
// sigma_cr), outstand or internal, psi 1); where rho is 1 from 0.105 rad
// on (the S235 box: rho 1 from 5.34°, a fold below 0.1 rad is no support
// and an internal one's share rises to its full value by 0.105 rad), U is
// sigma / f_y (the fold holds); from 45° on the arms' parts are those of
// the folds as supports (beyond 45° the box's corners fold by less than
// its sides).
void sweep_folded(LineOrder& t, const FoldSweep& c)
{
    const std::vector<double> d = sweep_angles(0.0, 60.0, kRuleAngles);
    std::vector<double> R, U;
    for (const double deg : d) {
        const double phi = deg * kPi / 180.0;
        const Section s = c.box ? folded_box(phi) : cruciform(phi);
        double A = 0.0;
        for (const Wall& w : s.walls)
            A += std::hypot(s.nodes[w.b].y - s.nodes[w.a].y, s.nodes[w.b].z - s.nodes[w.a].z) * w.t;
        const StoredRun r = t.check(store_text("FALT", s, identity(s)), "FALT", c.grade, {-c.sigma * A, 0.0, 0.0, 0.0, 0.0});
        SCOPED_TRACE(std::string(c.name) + ", fold " + std::to_string(deg) + "°");
        R.push_back(std::max(r.R[6], r.R[7]));
        U.push_back(r.U);
        double last = 0.0;
        const double sigma_cr = folded_sigma_cr(c.box, deg, &last);
        if (deg <= last + 1e-9) {
            const double lam = std::sqrt(c.sigma / sigma_cr);
            const double rho = c.box ? (lam <= 0.673 ? 1.0 : (lam - 0.22) / (lam * lam))
                                     : (lam <= 0.748 ? 1.0 : (lam - 0.188) / (lam * lam));
            const double U_ref = c.sigma / (rho * c.f_y);
            EXPECT_GE(r.U, 0.95 * U_ref);
            if (rho == 1.0 && phi >= 0.105) {
                EXPECT_NEAR(r.U, c.sigma / c.f_y, 1e-6);
            }
        }
        if (!c.box && deg >= 45.0) {
            const double eps_c = std::sqrt(235.0 / (10.0 * c.sigma));
            const double hand = cruciform_outstand(phi, 21.0 * eps_c * std::sqrt(0.43));
            EXPECT_NEAR(r.R[7], hand, 2e-5 * hand);
        }
    }
    expect_no_step(d, R, std::string(c.name) + " ratio");
    // U is sigma / f_y in classes 1 to 3 and the ratio in class 4: no step
    // but at the ratio 1.
    for (std::size_t k = 0; k + 1 < d.size(); ++k)
        if ((R[k] > 1.0) == (R[k + 1] > 1.0) && R[k] <= 1.0) {
            EXPECT_NEAR(U[k + 1], U[k], 1e-6) << c.name << " U at " << d[k];
        }
}

TEST_F(LineOrder, FoldedCruciformIsContinuousAndSafeOverTheFold)
{
    for (const FoldSweep& c : {FoldSweep{"cruciform S235", false, kS235, 23.5, 10.0},
                               FoldSweep{"cruciform S355", false, kS355, 35.5, 1812.8 / 120.0}})
        sweep_folded(*this, c);
}

TEST_F(LineOrder, FoldedBoxIsContinuousAndSafeOverTheFold)
{
    for (const FoldSweep& c : {FoldSweep{"box S355", true, kS355, 35.5, 15.1}, FoldSweep{"box S235", true, kS235, 23.5, 10.0}})
        sweep_folded(*this, c);
}

// The cruciform under DIN 18800 and EN 1999 (EN AW-6082 T6), N -1 200 kN:
// the outstand ratio falls without a step from the arm's whole (1.475,
// 5.90) to the outer part's (14.5 / 20.000, 2.90) at 45°.
TEST_F(LineOrder, FoldedCruciformIsContinuousInTheOtherNorms)
{
    struct Norm {
        const char* name;
        QuerschnittFlags flags;
        int32_t grade;
        double lim;
    };
    const Norm norms[] = {{"DIN 18800", kDIN, 0, 305.0 * std::sqrt(0.43 / 100.0)}, {"EN 1999", kAlu, kAW6082_20, 5.0}};
    const std::vector<double> d = sweep_angles(0.0, 50.0, kRuleAngles);
    for (const Norm& nm : norms) {
        std::vector<double> R;
        for (const double deg : d) {
            const Section s = cruciform(deg * kPi / 180.0);
            const StoredRun r = check(store_text("KREUZ", s, identity(s)), "KREUZ", nm.grade, {-1200.0, 0.0, 0.0, 0.0, 0.0}, nm.flags);
            R.push_back(r.R[7]);
        }
        EXPECT_NEAR(R.front(), 29.5 / nm.lim, 5e-5 * R.front()) << nm.name;
        EXPECT_NEAR(R.back(), (15.0 - 0.5) / nm.lim, 5e-5 * R.back()) << nm.name;
        expect_no_step(d, R, nm.name);
    }
}

// Lipped channels (web 8, flanges 10, lips 3, t 0.25, S235, sigma 100
// N/mm²), the lips swept from 30° to 150°: the largest ratio has no step
// (none at 45° nor at 135°), from 45° to 135° it is the hand value of the
// lip holding the flange by its share (lipped_channel_ratios), and it is
// the same for a lip turned by a and by 180° - a.
TEST_F(LineOrder, LippedChannelIsContinuousOverTheLipAngle)
{
    const std::vector<double> d = sweep_angles(30.0, 150.0, kRuleAngles);
    std::vector<double> R;
    for (const double deg : d) {
        const Section s = lipped_channel(8.0, 10.0, 3.0, deg, 0.25);
        const StoredRun r = check(store_text("LIPPE", s, identity(s)), "LIPPE", kS235, {-10.0 * area_of(s), 0.0, 0.0, 0.0, 0.0});
        R.push_back(std::max(r.R[6], r.R[7]));
        const double a = deg * kPi / 180.0;
        if (std::min(a, kPi - a) >= kPi / 4.0) {
            double internal = 0.0, outstand = 0.0;
            lipped_channel_ratios(8.0, 10.0, 3.0, deg, 0.25, &internal, &outstand);
            EXPECT_NEAR(R.back(), std::max(internal, outstand), 2e-5) << deg;
        }
    }
    expect_no_step(d, R, "lipped channel");
    for (std::size_t k = 0; k < d.size(); ++k)
        for (std::size_t m = 0; m < d.size(); ++m)
            if (std::fabs(d[k] + d[m] - 180.0) < 1e-6) {
                EXPECT_NEAR(R[k], R[m], 1e-4 * R[k]) << d[k] << "° and " << d[m] << "°";
            }
}

// The folded cruciform and box in the reversed order and sense of their
// lines and in seeded orders: the same ratios at every fold of a coarse
// sweep (0 to 60° by 2.5° and at the rules' angles).
TEST_F(LineOrder, FoldedSectionsGiveOneResultInEveryOrderOverTheFold)
{
    std::vector<double> d;
    for (double deg = 0.0; deg <= 60.0; deg += 2.5)
        d.push_back(deg);
    for (const double q : kRuleAngles)
        if (q < 60.0) {
            d.push_back(q - 0.02);
            d.push_back(q + 0.02);
        }
    std::mt19937 rng(24045u);
    for (const bool box : {false, true})
        for (const double deg : d) {
            const Section s = box ? folded_box(deg * kPi / 180.0) : cruciform(deg * kPi / 180.0);
            const std::vector<Order> os = orders(s, rng, 3);
            const StoredRun r0 = check(store_text("FALT", s, os[0]), "FALT", kS355, {-1812.8, 0.0, 0.0, 0.0, 0.0});
            for (std::size_t k = 1; k < os.size(); ++k) {
                const StoredRun r = check(store_text("FALT", s, os[k]), "FALT", kS355, {-1812.8, 0.0, 0.0, 0.0, 0.0});
                SCOPED_TRACE(std::string(box ? "box " : "cruciform ") + std::to_string(deg) + "°, order " + std::to_string(k));
                EXPECT_NEAR(r.R[6], r0.R[6], 1e-5 * std::max(1.0, r0.R[6]));
                EXPECT_NEAR(r.R[7], r0.R[7], 1e-5 * std::max(1.0, r0.R[7]));
                EXPECT_NEAR(r.U, r0.U, 1e-5 * std::max(1.0, r0.U));
            }
        }
}

// An arm of three pieces of 10 cm whose folds differ (the cruciform of
// four such arms, t 1.0, S235, sigma 100 N/mm²): with the outer fold at
// 0.2 rad and the inner one swept across 45°, the outstand ratio goes
// over from the arm whole (weighted by both folds) to the outer two
// pieces (weighted by the outer fold alone) as the inner fold's share
// reaches the whole: no step.
TEST_F(LineOrder, RunOfDifferentFoldsHasNoStepAt45Degrees)
{
    const std::vector<double> d = sweep_angles(40.0, 50.0, {45.0});
    std::vector<double> R;
    for (const double deg : d) {
        Section s;
        s.nodes = {{0, 0}};
        for (int k = 0; k < 4; ++k)
            add_chain(s, 0, k * kPi / 2.0, {10, 10, 10}, {deg * kPi / 180.0, 0.2}, 1.0);
        const StoredRun r = check(store_text("ARM", s, identity(s)), "ARM", kS235, {-1200.0, 0.0, 0.0, 0.0, 0.0});
        R.push_back(r.R[7]);
    }
    expect_no_step(d, R, "arm of three pieces");
}

}  // namespace
