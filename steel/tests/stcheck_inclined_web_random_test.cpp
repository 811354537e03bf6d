// Seeded random comparison of the shear buckling resistance of inclined
// webs with a reference written here from the clauses: stored symmetric
// trapezoidal boxes (two flanges, two webs inclined by theta to the shear
// force V_z) in steel (EN 1993-1-5 5.2, 5.3, Table 5.1, non-rigid end post,
// no flange share) and aluminium (EN 1999-1-1 6.5.5, 6.7.4.2, Table 6.12).
// Each web resists V with the component of its resistance along V,
// whatever its inclination (a plate is a web unless it is perpendicular to
// V): V_b,Rd = sum chi_w f h_w t_w cos theta / (sqrt3 gamma_M1), h_w the web
// clear of the flanges (its length less half a flange thickness at each
// end, the flanges meeting it at more than 30°). The draws cover every state
// the input allows: webs up to 30° from V and from 30° to 60° (flat
// trapezoids, up to eight times as wide as high), slender and stocky webs,
// steel and aluminium, V of both signs. (A slender web always has lambda_w > 0.83 /
// eta: h_w / t_w > 72 eps / eta gives lambda_w > 0.83 / eta for steel,
// and h_w / t_w > 39 eps gives lambda_w > 0.816 >= 0.83 / eta for the
// aluminium grades here: chi_w = 0.83 / lambda_w.)
#include "steel/tests/stcheck_fixture.h"

#include <cstdio>
#include <random>
#include <string>

namespace {

using namespace stchecktest;

struct Grade {
    QuerschnittFlags flags;
    int32_t id;
    double f, f_u;   // f_y (up to 40 mm) or f_o, f_u (N/mm²)
    bool alu;
};

// The grade tables' values: EN 1993-1-1 Table 3.1, EN 1999-1-1 Table 3.2.
const Grade kGrades[] = {
    {{1, 0}, 5, 235.0, 360.0, false},    // S235
    {{1, 0}, 7, 355.0, 490.0, false},    // S355
    {{1, 0}, 12, 460.0, 540.0, false},   // S460 N/NL
    {{2, 0}, 85, 250.0, 295.0, true},    // EN AW-6082 T6, t <= 20 mm
    {{2, 0}, 96, 250.0, 290.0, true},    // EN AW-6082 T6, transverse
};

struct Draw {
    const Grade* g;
    double H, b, theta, t_f, t_w, V, gamma;
};

// Shear buckling resistance of the two webs along V by the clauses, 0
// where no web is slender.
double reference_V_b(const Draw& d, double* U)
{
    const double c = std::cos(d.theta), L = d.H / c, h_w = L - d.t_f;
    const double f = d.g->f / 10.0;   // kN/cm²
    double eta, limit, lambda;
    if (d.g->alu) {
        const double eps = std::sqrt(250.0 / d.g->f);
        eta = std::min(1.2, 0.7 + 0.35 * d.g->f_u / d.g->f);
        limit = 39.0 * eps;
        lambda = 0.35 * h_w / d.t_w * std::sqrt(d.g->f / 70000.0);
    } else {
        const double eps = std::sqrt(235.0 / d.g->f);
        eta = d.g->f <= 460.0 ? 1.2 : 1.0;
        limit = 72.0 * eps / eta;
        lambda = h_w / (86.4 * d.t_w * eps);
    }
    *U = 0.0;
    if (!(h_w / d.t_w > limit))
        return 0.0;
    const double chi = lambda < 0.83 / eta ? eta : 0.83 / lambda;
    const double V_b = 2.0 * chi * f * h_w * d.t_w * c / (std::sqrt(3.0) * d.gamma);
    *U = std::fabs(d.V) / V_b;
    return V_b;
}

// The stored section of a draw, named after it (a name is built once and
// then taken from the last request).
std::string store_text(const Draw& d, const char* name)
{
    const double half = d.b / 2.0, top = half + d.H * std::tan(d.theta);
    char s[400];
    std::snprintf(s, sizeof s,
                  "%s\n 1\n'%s'\n 4\n 1 %.6f 0\n 2 %.6f 0\n 3 %.6f %.6f\n 4 %.6f %.6f\n 4\n"
                  " 1 1 2 %.6f\n 2 2 3 %.6f\n 3 3 4 %.6f\n 4 4 1 %.6f\n",
                  name, name, -top, top, half, d.H, -half, d.H, d.t_f, d.t_w, d.t_f, d.t_w);
    return s;
}

// A number after the text key in the line of t that holds the key, or -1.
double number_after(const std::string& t, const char* key)
{
    const std::size_t p = t.find(key);
    return p == std::string::npos ? -1.0 : std::atof(t.c_str() + p + std::strlen(key));
}

std::string run_draws(bool)
{
    std::mt19937 g(20261217u);
    auto uni = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(g); };
    std::string bad;
    int counted = 0, steep = 0, stocky = 0;
    for (int i = 0; i < 480; ++i) {
        Draw d{};
        d.g = &kGrades[std::uniform_int_distribution<int>(0, 4)(g)];
        d.H = uni(30.0, 150.0);
        d.b = uni(5.0, 40.0);
        // Webs up to 30° from V and beyond (to 59.8°, the flanges then still
        // meet them at more than 30°).
        const double deg = i % 2 == 1 ? uni(30.0, 59.8) : uni(0.0, 30.0);
        d.theta = deg * kPi / 180.0;
        d.t_f = uni(0.8, d.g->alu ? 2.0 : 3.0);
        // h_w / t_w from 0.6 to 2.5 times the limit (steel 72 eps / eta with
        // eta 1.2, aluminium 39 eps), no plate above 39 mm (f_y of t <= 40
        // mm).
        const double limit = d.g->alu ? 39.0 * std::sqrt(250.0 / d.g->f) : 60.0 * std::sqrt(235.0 / d.g->f);
        const double h_w = d.H / std::cos(d.theta) - d.t_f;
        d.t_w = std::min(3.9, h_w / (limit * uni(0.6, 2.5)));
        d.gamma = d.g->alu ? 1.1 : uni(1.0, 1.1);
        double U = 0.0;
        d.V = 1.0;
        const double V_b0 = reference_V_b(d, &U);
        d.V = ((i / 2) % 2 ? -1.0 : 1.0) * (V_b0 > 0.0 ? V_b0 * uni(0.3, 1.5) : uni(10.0, 500.0));
        const double V_b = reference_V_b(d, &U);
        counted += V_b > 0.0;
        steep += V_b > 0.0 && deg > 30.0;
        stocky += V_b == 0.0;

        char name[16], section[20];
        std::snprintf(name, sizeof name, "TRAP%03d", i);
        std::snprintf(section, sizeof section, "    %s", name);
        const std::string text = store_text(d, name);
        FILE* store = std::tmpfile();
        std::fputs(text.c_str(), store);
        std::rewind(store);
        const ProfileDescription desc{99, 0, d.g->id, 0};
        StahlNachweisRecord rec{};
        rec.M = 2 * EN;
        rec.S = 4 * EN;
        const double forces[8] = {0, 0, d.V, 0, 0, 0, 0, 0};
        double R[10];
        std::fflush(CurrentDetailStream);
        const long from = std::ftell(CurrentDetailStream);
        const int32_t st =
            Calc_Stahl_Nachweis(&d.g->flags, &desc, section, &rec, forces, d.gamma, R, 0, 0, store, nullptr);
        std::fclose(store);
        const std::string t = all_of(CurrentDetailStream).substr(std::size_t(std::max(0L, from)));
        const double V_p = number_after(t, d.g->alu ? "V\xCE\\w,Rd\xCEr = " : "V\xCE\\b,Rd\xCEr = ");
        const double U_p = number_after(t.substr(std::min(t.size(), t.find("Schubbeulen"))), "U = ");
        bool ok;
        if (V_b > 0.0)
            ok = (st & STAHL_ST_SHEAR_BUCKLING) && std::fabs(V_p - V_b) <= 0.006 + 2e-6 * V_b &&
                 std::fabs(U_p - U) <= 6e-4 + 2e-6 * U && R[8] >= U * (1.0 - 1e-5);
        else
            ok = !(st & STAHL_ST_SHEAR_BUCKLING) && t.find("Schubbeulen") == std::string::npos;
        if (!ok) {
            char line[300];
            std::snprintf(line, sizeof line,
                          "draw %d: grade %d, H %.3f, b %.3f, theta %.2f, t_f %.3f, t_w %.4f, V %.2f: V_b %.2f "
                          "(program %.2f), U %.4f (program %.3f, R %.4f), status %x\n",
                          i, int(d.g->id), d.H, d.b, deg, d.t_f, d.t_w, d.V, V_b, V_p, U, U_p, R[8], unsigned(st));
            bad += line;
        }
    }
    // Every state drawn.
    if (counted < 200 || steep < 100 || stocky < 40)
        bad += "states not covered: " + std::to_string(counted) + " counted, " + std::to_string(steep) + " steep, " +
               std::to_string(stocky) + " stocky\n";
    return bad;
}

TEST_F(SteelCheck, InclinedWebsAgainstTheClausesRandomCentreLines) { expect_cases_in_child(false, run_draws); }

TEST_F(SteelCheck, InclinedWebsAgainstTheClausesRandomOutlines) { expect_cases_in_child(true, run_draws); }

}  // namespace
