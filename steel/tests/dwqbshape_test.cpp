// What a section must be: lines of a length, no two nodes at one point,
// lines that meet at their common nodes only, plates that do not lie on
// each other, every node at a line, all lines joined. A stored section that
// is none is refused naming the store, the section and the line, at every
// call and in every analysis (centre lines under EN 1993 and DIN 18800, and
// the outline), without a word on standard output; sections that are one
// (I, T, channel, box, angles with a strut or a hem face to face, a hem or
// lips within the joint, a thick polygon tube, every shape the package
// models) read and have their area by hand. The edges on both sides: a
// node 0.01 off a plate, on it, at its node; a node at the mean thickness
// and 0.001 closer; a hem just within and just beyond the joint (the two
// thicknesses together along the lines). Lengths cm, forces kN.
#include "steel/profstore.h"
#include "steel/tests/stcheck_fixture.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace stchecktest;

struct Node {
    double y, z;
};
struct Plate {
    int a, b;   // node numbers, from 1
    double t;
};

// A store text: nodes numbered from 1, lines from 1 in list order. The
// node k stands on line 4 + k, the line record j on line 5 + n + j.
std::string store(const char* name, const std::vector<Node>& nodes, const std::vector<Plate>& plates,
                  const char* form = "%.4f")
{
    std::string s = std::string(name) + "\n 1\n'" + name + "'\n " + std::to_string(nodes.size()) + "\n";
    char line[160], fmt[64];
    std::snprintf(fmt, sizeof fmt, " %%d %s %s\n", form, form);
    for (std::size_t k = 0; k < nodes.size(); ++k) {
        std::snprintf(line, sizeof line, fmt, int(k + 1), nodes[k].y, nodes[k].z);
        s += line;
    }
    s += " " + std::to_string(plates.size()) + "\n";
    std::snprintf(fmt, sizeof fmt, " %%d %%d %%d %s\n", form);
    for (std::size_t j = 0; j < plates.size(); ++j) {
        std::snprintf(line, sizeof line, fmt, int(j + 1), plates[j].a, plates[j].b, plates[j].t);
        s += line;
    }
    return s;
}

// Centre-line area: the sum of t L.
double plates_area(const std::vector<Node>& nodes, const std::vector<Plate>& plates)
{
    double A = 0.0;
    for (const Plate& p : plates)
        A += p.t * std::hypot(nodes[std::size_t(p.b - 1)].y - nodes[std::size_t(p.a - 1)].y,
                              nodes[std::size_t(p.b - 1)].z - nodes[std::size_t(p.a - 1)].z);
    return A;
}

const double kLip = 0.16 / std::sqrt(2.0);   // a lip of 0.16 cm at 45° to the flange

struct Case {
    const char* what;
    std::vector<Node> nodes;
    std::vector<Plate> plates;
    std::string message;   // empty: a section by hand
};

// The welded I: flanges 30 x 2, web 60 x 0.6 (nodes 1-6), and its faults.
const std::vector<Node> kI = {{0, 0}, {15, 0}, {30, 0}, {0, 60}, {15, 60}, {30, 60}};
const std::vector<Plate> kIPlates = {{1, 2, 2.0}, {2, 3, 2.0}, {4, 5, 2.0}, {5, 6, 2.0}, {2, 5, 0.6}};

std::vector<Case> cases()
{
    auto with = [](std::vector<Node> n, std::vector<Node> more) {
        n.insert(n.end(), more.begin(), more.end());
        return n;
    };
    std::vector<Node> tube;
    std::vector<Plate> ring;
    for (int k = 0; k < 16; ++k) {
        const double a = k * kPi / 8.0;
        tube.push_back({2.0 * std::cos(a), 2.0 * std::sin(a)});
        ring.push_back({k + 1, (k + 1) % 16 + 1, 1.5});   // sides 0.78 long, 1.5 thick
    }
    return {
        // Sections.
        {"welded I", kI, kIPlates, ""},
        {"T joined at a node", {{0, 0}, {15, 0}, {30, 0}, {15, 50}}, {{1, 2, 2.0}, {2, 3, 2.0}, {2, 4, 0.6}}, ""},
        {"channel", {{10, 0}, {0, 0}, {0, 20}, {10, 20}}, {{1, 2, 1.0}, {2, 3, 1.0}, {3, 4, 1.0}}, ""},
        {"box", {{0, 0}, {40, 0}, {40, 20}, {0, 20}}, {{1, 2, 1.0}, {2, 3, 0.6}, {3, 4, 1.0}, {4, 1, 0.6}}, ""},
        {"angle with a hem face to face with its leg (0.5 = t)",
         {{0, 0}, {20, 0}, {15, 0.5}, {0, 8}},
         {{1, 2, 0.5}, {2, 3, 0.5}, {1, 4, 0.5}},
         ""},
        {"angle with a strut at a node of its leg",
         {{0, 0}, {20, 0}, {0, 8}, {10, 0}},
         {{1, 4, 0.5}, {4, 2, 0.5}, {1, 3, 0.5}, {3, 4, 0.5}},
         ""},
        {"lipped channel, lips of 0.16 at 90°",
         {{8, 0.16}, {8, 0}, {0, 0}, {0, 8}, {8, 8}, {8, 7.84}},
         {{1, 2, 0.2}, {2, 3, 0.2}, {3, 4, 0.2}, {4, 5, 0.2}, {5, 6, 0.2}},
         ""},
        {"lipped channel, lips of 0.16 folded by 135°",
         {{8 - kLip, kLip}, {8, 0}, {0, 0}, {0, 8}, {8, 8}, {8 - kLip, 8 - kLip}},
         {{1, 2, 0.2}, {2, 3, 0.2}, {3, 4, 0.2}, {4, 5, 0.2}, {5, 6, 0.2}},
         ""},
        {"tube of 16 sides thicker than a side is long", tube, ring, ""},
        {"angle with a hem of 0.999 within its joint (t + t = 1.0)",
         {{0, 0}, {20, 0}, {20 - 0.96 * 0.999, 0.28 * 0.999}, {0, 8}},
         {{1, 2, 0.5}, {2, 3, 0.5}, {1, 4, 0.5}},
         ""},
        // Lines not joined: the I's web 10 cm short of the top flange, the
        // flanges without a web, a web end the mean thickness off a flange.
        {"web 10 cm short of the top flange", with(kI, {{15, 50}}),
         {{1, 2, 2.0}, {2, 3, 2.0}, {4, 5, 2.0}, {5, 6, 2.0}, {2, 7, 0.6}},
         "Zeile 15: \" 3 4 5 2.0000\": Kante 3 h\x84ngt nicht mit Kante 1 (Zeile 13) zusammen"},
        {"flanges without a web", kI, {{1, 2, 2.0}, {2, 3, 2.0}, {4, 5, 2.0}, {5, 6, 2.0}},
         "Zeile 14: \" 3 4 5 2.0000\": Kante 3 h\x84ngt nicht mit Kante 1 (Zeile 12) zusammen"},
        {"web end 1.3 = the mean thickness above the flange", {{0, 0}, {30, 0}, {15, 1.3}, {15, 50}},
         {{1, 2, 2.0}, {3, 4, 0.6}},
         "Zeile 11: \" 2 3 4 0.6000\": Kante 2 h\x84ngt nicht mit Kante 1 (Zeile 10) zusammen"},
        // Lines that cross or touch off a node.
        {"T whose web meets the flange off a node", {{0, 0}, {30, 0}, {15, 0}, {15, 50}},
         {{1, 2, 2.0}, {3, 4, 0.6}},
         "Zeile 11: \" 2 3 4 0.6000\": Kante 2 kreuzt Kante 1 (Zeile 10) ohne gemeinsamen Knoten"},
        {"T whose web runs through the flange", {{0, 0}, {30, 0}, {15, -1}, {15, 50}},
         {{1, 2, 2.0}, {3, 4, 0.6}},
         "Zeile 11: \" 2 3 4 0.6000\": Kante 2 kreuzt Kante 1 (Zeile 10) ohne gemeinsamen Knoten"},
        {"a sixth plate across the web", kI,
         {{1, 2, 2.0}, {2, 3, 2.0}, {4, 5, 2.0}, {5, 6, 2.0}, {2, 5, 0.6}, {1, 6, 0.6}},
         "Zeile 17: \" 6 1 6 0.6000\": Kante 6 kreuzt Kante 5 (Zeile 16) ohne gemeinsamen Knoten"},
        {"angle with a strut ending on its leg off a node", {{0, 0}, {20, 0}, {0, 8}, {10, 0}},
         {{1, 2, 0.5}, {1, 3, 0.5}, {3, 4, 0.5}},
         "Zeile 12: \" 3 3 4 0.5000\": Kante 3 kreuzt Kante 1 (Zeile 10) ohne gemeinsamen Knoten"},
        // Plates on each other: a node a hair off a plate, a hem closer to
        // its leg than their thickness, two plates between the same nodes.
        {"web end 0.01 above the flange", {{0, 0}, {30, 0}, {15, 0.01}, {15, 50}}, {{1, 2, 2.0}, {3, 4, 0.6}},
         "Zeile 11: \" 2 3 4 0.6000\": Kante 2 liegt auf Kante 1 (Zeile 10): Knoten 3 ist 0.010 cm von ihr "
         "entfernt, weniger als die mittlere Dicke 1.300 cm"},
        {"web end 0.001 below the mean thickness above the flange", {{0, 0}, {30, 0}, {15, 1.299}, {15, 50}},
         {{1, 2, 2.0}, {3, 4, 0.6}},
         "Zeile 11: \" 2 3 4 0.6000\": Kante 2 liegt auf Kante 1 (Zeile 10): Knoten 3 ist 1.299 cm von ihr "
         "entfernt, weniger als die mittlere Dicke 1.300 cm"},
        {"angle with a strut ending 0.01 above its leg", {{0, 0}, {20, 0}, {0, 8}, {10, 0.01}},
         {{1, 2, 0.5}, {1, 3, 0.5}, {3, 4, 0.5}},
         "Zeile 12: \" 3 3 4 0.5000\": Kante 3 liegt auf Kante 1 (Zeile 10): Knoten 4 ist 0.010 cm von ihr "
         "entfernt, weniger als die mittlere Dicke 0.500 cm"},
        {"angle with a hem 0.1 from its leg", {{0, 0}, {20, 0}, {15, 0.1}, {0, 8}},
         {{1, 2, 0.5}, {2, 3, 0.5}, {1, 4, 0.5}},
         "Zeile 11: \" 2 2 3 0.5000\": Kante 2 liegt auf Kante 1 (Zeile 10): Knoten 3 ist 0.100 cm von ihr "
         "entfernt, weniger als die mittlere Dicke 0.500 cm"},
        {"angle with a hem 0.001 closer to its leg than t", {{0, 0}, {20, 0}, {15, 0.499}, {0, 8}},
         {{1, 2, 0.5}, {2, 3, 0.5}, {1, 4, 0.5}},
         "Zeile 11: \" 2 2 3 0.5000\": Kante 2 liegt auf Kante 1 (Zeile 10): Knoten 3 ist 0.499 cm von ihr "
         "entfernt, weniger als die mittlere Dicke 0.500 cm"},
        {"angle with a hem of 1.001 beyond its joint (t + t = 1.0)",
         {{0, 0}, {20, 0}, {20 - 0.96 * 1.001, 0.28 * 1.001}, {0, 8}},
         {{1, 2, 0.5}, {2, 3, 0.5}, {1, 4, 0.5}},
         "Zeile 11: \" 2 2 3 0.5000\": Kante 2 liegt auf Kante 1 (Zeile 10): Knoten 3 ist 0.280 cm von ihr "
         "entfernt, weniger als die mittlere Dicke 0.500 cm"},
        {"two plates between the same nodes", {{0, 0}, {20, 0}, {0, 8}},
         {{1, 2, 0.5}, {2, 1, 0.5}, {1, 3, 0.5}},
         "Zeile 10: \" 2 2 1 0.5000\": Kante 2 liegt auf Kante 1 (Zeile 9): Knoten 2 ist 0.000 cm von ihr "
         "entfernt, weniger als die mittlere Dicke 0.500 cm"},
    };
}

class SectionShape : public SteelCheck {
protected:
    FILE* msgs = nullptr;
    void SetUp() override
    {
        SteelCheck::SetUp();
        Reset_Stored_Sections();
        msgs = std::tmpfile();
        ASSERT_NE(msgs, nullptr);
    }
    void TearDown() override
    {
        std::fclose(msgs);
        Reset_Stored_Sections();
        SteelCheck::TearDown();
    }
    FILE* store_file(const std::string& text)
    {
        const std::string path = (dir / "Q.QST").string();
        std::FILE* f = std::fopen(path.c_str(), "w");
        std::fputs(text.c_str(), f);
        std::fclose(f);
        return std::fopen(path.c_str(), "r");
    }
};

// Every case read from a store: a section gives its area by hand; a fault
// is refused with its line named, again at the second call, and the same
// store's next section still reads.
TEST_F(SectionShape, StoredSectionsAreSectionsOrRefusedNamingTheirLine)
{
    const std::string other = store("D", {{0, 0}, {20, 0}, {0, 10}}, {{1, 2, 1.0}, {1, 3, 1.0}});
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.what);
        FILE* f = store_file(store("B", c.nodes, c.plates) + other);
        ASSERT_NE(f, nullptr);
        const ProfileDescription d{99, 0};
        for (int call = 0; call < 2; ++call) {
            Invalidate_Profile_Request();
            const long from = long(all_of(msgs).size());
            const int rc = Calc_Profile_Values(&d, "    B", nullptr, 1, f, msgs);
            const std::string said = all_of(msgs).substr(std::size_t(from));
            if (c.message.empty()) {
                EXPECT_EQ(rc, 0) << said;
                EXPECT_EQ(said, "");
                EXPECT_NEAR(Get_DWQB_Model().section.values.A, plates_area(c.nodes, c.plates), 1e-3);
            } else {
                EXPECT_EQ(rc, DWQB_STATUS_DISCONNECTED);
                EXPECT_NE(said.find(" Querschnittsspeicher " + (dir / "Q.QST").string() +
                                    ", 7W-BVOK-Profil 'B', " + c.message),
                          std::string::npos)
                    << said;
            }
        }
        Invalidate_Profile_Request();
        ASSERT_EQ(Calc_Profile_Values(&d, "    D", nullptr, 1, f, msgs), 0);
        EXPECT_NEAR(Get_DWQB_Model().section.values.A, 30.0, 1e-9);
        std::fclose(f);
    }
    // Hand values of the edges above.
    EXPECT_NEAR(0.5 * (2.0 + 0.6), 1.3, 1e-12);
    EXPECT_NEAR(2.0 * 2.0 * std::sin(kPi / 16.0), 0.780, 5e-4);
}

// The shapes the package models itself (parametric I, T, channel, box,
// angle, Z, tube, the boxes Q31, Q23, Q24, the general I Q22 and named
// rolled shapes), written into a store as the exchange file's writer prints
// numbers ("%.6lg") and with a store's two decimals, read back whole: each
// is a section and gives the area of its model.
TEST_F(SectionShape, EveryShapeOfThePackageReadsBackAsWritten)
{
    struct Shape {
        int type;
        std::vector<float> dims;
        const char* named;   // a named profile of the type's shape, else null
    };
    const Shape shapes[] = {
        {1, {30, 20, 0.6f, 1}, nullptr},      {2, {20, 15, 0.8f, 1.2f}, nullptr},
        {3, {20, 8, 0.7f, 1.1f}, nullptr},     {4, {30, 20, 0.8f, 1.0f}, nullptr},
        {5, {10, 8, 1, 0}, nullptr},           {5, {3, 3, 1, 1}, nullptr},
        {6, {20, 10, 1, 1}, nullptr},          {7, {20, 0, 1.5f, 0}, nullptr},
        {7, {4, 0, 1.5f, 0}, nullptr},         {8, {0, 1, 2, 0, 20, 1, 2, 30}, nullptr},
        {9, {4, 1, 2, 2, 20, 1, 2, 30}, nullptr}, {10, {0, 1, 2, 5, 20, 1, 2, 30}, nullptr},
        {13, {30, 1, 2, 0.6f, 20, 30}, nullptr}, {0, {30, 15, 0.71f, 1.07f}, "IPE 300"},
        {0, {20, 7.5f, 0.85f, 1.15f}, "U 200"}, {0, {10, 10, 1, 1}, "L 100x10"},
    };
    const ProfileDescription d{99, 0};
    for (const Shape& s : shapes) {
        SCOPED_TRACE(s.named ? s.named : std::to_string(s.type));
        if (s.named)
            ASSERT_EQ(Build_Named_Profile_Model(s.named, s.dims.data()), 1);
        else
            ASSERT_EQ(Build_Parametric_Profile_Model(s.type, s.dims.data()), 1);
        EXPECT_EQ(Find_DWQB_Shape_Fault().kind, DWQB_SHAPE_SOUND);
        const DwqbSectionRecord& r = Get_DWQB_Model().section;
        std::vector<Node> nodes;
        std::vector<Plate> plates;
        for (int i = 0; i < r.n_saved_nodes; ++i)
            nodes.push_back({r.saved_node_y[i], r.saved_node_z[i]});
        for (int i = 0; i < r.n_saved_lines; ++i)
            plates.push_back({r.saved_line_start[i] + 1, r.saved_line_end[i] + 1, r.saved_line_t[i]});
        for (const char* form : {"%.6lg", "%.2f"}) {
            SCOPED_TRACE(form);
            const std::string text = store("M", nodes, plates, form);
            FILE* f = store_file(text);
            ASSERT_NE(f, nullptr);
            Invalidate_Profile_Request();
            EXPECT_EQ(Calc_Profile_Values(&d, "    M", nullptr, 1, f, msgs), 0) << all_of(msgs) << text;
            std::fclose(f);
            // The area of the lines as written, by hand.
            double A = 0.0;
            for (const Plate& p : plates) {
                char a[64], b[64], c[64], e[64], t[64];
                const Node& n1 = nodes[std::size_t(p.a - 1)];
                const Node& n2 = nodes[std::size_t(p.b - 1)];
                std::snprintf(a, sizeof a, form, n1.y);
                std::snprintf(b, sizeof b, form, n1.z);
                std::snprintf(c, sizeof c, form, n2.y);
                std::snprintf(e, sizeof e, form, n2.z);
                std::snprintf(t, sizeof t, form, p.t);
                A += std::strtof(t, nullptr) * std::hypot(double(std::strtof(c, nullptr)) - std::strtof(a, nullptr),
                                                          double(std::strtof(e, nullptr)) - std::strtof(b, nullptr));
            }
            EXPECT_NEAR(Get_DWQB_Model().section.values.A, A, 1e-4 * A);
        }
    }
}

// One check of a stored section with the messages of the store.
struct Run {
    double U = 0.0;
    int32_t status = 0;
    std::string said, printed;
};
Run check_with_messages(const std::string& text, const QuerschnittFlags& flags, const double V_z, FILE* msgs,
                        const std::string& path)
{
    Run r;
    std::FILE* w = std::fopen(path.c_str(), "w");
    std::fputs(text.c_str(), w);
    std::fclose(w);
    FILE* store = std::fopen(path.c_str(), "r");
    if (!store)
        return r;
    const ProfileDescription desc{99, 0, kS235, 0};
    StahlNachweisRecord rec{};
    const int32_t half = (flags.low & 0xFFFF) == 0 ? 1 : EN;
    rec.M = 2 * half;
    rec.S = 4 * half;
    const double forces[8] = {0, 0, V_z, 0, 0, 0, 0, 0};
    double R[10] = {};
    const long from = long(all_of(msgs).size());
    std::fflush(stdout);
    testing::internal::CaptureStdout();
    r.status = Calc_Stahl_Nachweis(&flags, &desc, "    B", &rec, forces, 1.0, R, 0, 0, store, msgs);
    std::fflush(stdout);
    r.printed = testing::internal::GetCapturedStdout();
    std::fclose(store);
    r.U = R[8];
    r.said = all_of(msgs).substr(std::size_t(from));
    return r;
}

// The T of a welded I (flange 30.247 x 2.1133, web 50 x 0.6371) under V_z
// 300 kN, gamma 1.0, on centre lines: A_f = 63.92, A_w = 31.855, z_s =
// 8.315 from the flange, I_y = 19 924 cm⁴, S = 0.6371 * 41.685² / 2 = 553.5
// cm³ at z_s. The check takes tau at the eleven points of every line, on
// the web every 5 cm: the largest at z = 10, S = 553.5 - 0.6371 * 1.685² /
// 2 = 552.6 cm³, tau = 300 S / (I_y t_w) = 13.06 kN/cm², U = sqrt3 tau /
// f_y: 0.9626 with EN 1993 S235 (23.5), 0.9426 with DIN 18800 St 37 (24.0).
struct HandT {
    double A_f = 30.247 * 2.1133, A_w = 50.0 * 0.6371;
    double z_s = A_w * 25.0 / (A_f + A_w);
    double I = A_f * z_s * z_s + 0.6371 * 50.0 * 50.0 * 50.0 / 12.0 + A_w * (25.0 - z_s) * (25.0 - z_s);
    double S0 = 0.6371 * (50.0 - z_s) * (50.0 - z_s) / 2.0;
    double S = S0 - 0.6371 * (10.0 - z_s) * (10.0 - z_s) / 2.0;
    double tau = 300.0 * S / (I * 0.6371);
    double U(double f_y) const { return std::sqrt(3.0) * tau / f_y; }
};

// Every case through the three analyses, each called twice: a fault gives
// the undetermined utilisation with its store line named at every call; a
// section is checked; nothing goes to standard output. The T of the welded
// I carries the shear as by hand.
std::string run_analyses(FILE* msgs, const std::string& path, bool outline)
{
    std::string bad;
    auto fail = [&](const std::string& what, const std::string& why) { bad += what + ": " + why + "\n"; };
    const QuerschnittFlags kinds[2] = {kEN, kDIN};
    std::vector<Case> all = cases();
    all.push_back({"T of the welded I", {{-15.1235, 0}, {0, 0}, {15.1235, 0}, {0, 50}},
                   {{1, 2, 2.1133}, {2, 3, 2.1133}, {2, 4, 0.6371}}, ""});
    for (const Case& c : all)
        for (int k = 0; k < 2; ++k)
            for (int call = 0; call < 2; ++call) {
                const std::string what = std::string(c.what) + (k == 0 ? ", EN 1993" : ", DIN 18800") +
                                         (outline ? ", outline" : ", centre lines");
                const Run r = check_with_messages(store("B", c.nodes, c.plates), kinds[k], 300.0, msgs, path);
                if (!r.printed.empty())
                    fail(what, "standard output: " + r.printed);
                if (c.message.empty()) {
                    if (!(r.U > 0.0 && r.U < 1000.0) || (r.status & STAHL_ST_FAIL_SECTION) == STAHL_ST_FAIL_SECTION)
                        fail(what, "U " + std::to_string(r.U) + " " + r.said);
                    const double hand = HandT{}.U(k == 0 ? 23.5 : 24.0);
                    if (std::string(c.what) == "T of the welded I" && !outline && std::fabs(r.U - hand) > 1e-5)
                        fail(what, "U " + std::to_string(r.U) + " by hand " + std::to_string(hand));
                } else {
                    if (r.U != STAHL_U_UNBESTIMMT)
                        fail(what, "U " + std::to_string(r.U));
                    if (r.said.find(", 7W-BVOK-Profil 'B', " + c.message) == std::string::npos)
                        fail(what, "said " + r.said);
                }
            }
    return bad;
}

TEST_F(SectionShape, EveryAnalysisRefusesWhatIsNoSection)
{
    const HandT h;
    EXPECT_NEAR(h.z_s, 8.315, 5e-4);
    EXPECT_NEAR(h.I, 19924.0, 1.0);
    EXPECT_NEAR(h.S0, 553.5, 0.05);
    EXPECT_NEAR(h.S, 552.6, 0.05);
    EXPECT_NEAR(h.tau, 13.06, 5e-3);
    EXPECT_NEAR(h.U(23.5), 0.9626, 5e-5);
    EXPECT_NEAR(h.U(24.0), 0.9426, 5e-5);
    const std::string path = (dir / "Q.QST").string();
    EXPECT_EQ(run_analyses(msgs, path, false), "");
    expect_cases_in_child(true, [&](bool) { return run_analyses(msgs, path, true); });
}

}  // namespace
