// Seeded random comparison of the extremization with a brute-force
// enumeration of its combination rule, written here from the user's
// reference of the extremization:
// - each variable action whose lines have psi_leading != psi_accompanying
//   leads once in turn (its lines at psi_leading, every other line at
//   psi_accompanying); a permanent action never leads; the combination
//   without a leading action (every line at psi_accompanying) is formed as
//   well when a variable line has equal values, when no action leads, or
//   with the flag "leading action only", under which a combination with a
//   leading action holds the permanent actions and the leading one alone;
// - each load case of a line acts with factor2 * psi or factor1 * psi, the
//   one or the other (so the order of the two factors does not matter);
// - load cases of one exclusive kind exclude each other: exactly one acts;
// - the members of an alternative load-case group (the load cases standing
//   in it and its sub-groups, whose load cases add up) are alternatives:
//   exactly one acts;
// - sub-extremizations are alternatives (their own lines only).
// Every combination is enumerated; the least and the largest value of each
// component over them must be the engine's, and each companion row of the
// engine must be the value vector of one of the combinations.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "base/memhelp.h"
#include "design/tests/enginefix.h"
#include "design/tests/memfail.h"

using namespace enginefix;

namespace {

constexpr int ROWS = 3;  // stations
constexpr int COLS = 3;  // force components

struct RCase {
    int action = 0;
    int exclusive = 0;  // 0, or the exclusive kind of a load case without group
    int alternative = -1;  // member of the action's alternative group, or -1
    Lastfall* lc = nullptr;
};

struct RAction {
    bool permanent = false;
    Einwirkung* a = nullptr;
    std::vector<int> cases;  // indices into the job's load cases
    int alternatives = 0;    // members of its alternative group (0: none)
};

struct RLine {
    int action = 0;
    int lc = -1;  // -1: the line names the action
    double f1 = 0, f2 = 0, acc = 0, lead = 0;  // factor1, factor2, psi_acc, psi_lead
};

struct RExtr {
    bool alone = false;  // leading action only
    std::vector<RLine> lines;
};

// One load case acting with one factor.
struct Term {
    int lc;
    double f;
};
// A choice: exactly one of its options acts (an option: terms adding up).
typedef std::vector<std::vector<Term>> Choice;

double pick(std::mt19937& rng, std::initializer_list<double> fixed, double lo, double hi)
{
    std::uniform_int_distribution<int> d(0, int(fixed.size()));
    const int k = d(rng);
    if (k < int(fixed.size())) return fixed.begin()[k];
    return std::round(std::uniform_real_distribution<double>(lo, hi)(rng) * 100.0) / 100.0;
}

struct RJob {
    std::vector<RAction> actions;
    std::vector<RCase> cases;
    std::vector<RExtr> subs;  // one extremization, or its sub-extremizations
    LoadValues values;

    // Terms of a line in a combination with leading action `lead` (-1: none).
    void terms(const RLine& z, int lead, std::vector<int>* lcs, double* f1, double* f2) const
    {
        const double c = (z.action == lead) ? z.lead : z.acc;
        *f1 = z.f2 * c;
        *f2 = z.f1 * c;
        if (z.lc >= 0)
            lcs->push_back(z.lc);
        else
            for (int i : actions[z.action].cases) lcs->push_back(i);
    }

    // The choices of one combination with leading action `lead`.
    std::vector<Choice> choices(const RExtr& x, int lead) const
    {
        std::vector<Choice> out;
        std::vector<Choice> exclusive(3);
        std::vector<std::vector<Choice>> alt(actions.size());
        for (const RLine& z : x.lines) {
            if (x.alone && lead >= 0 && !actions[z.action].permanent && z.action != lead) continue;
            std::vector<int> lcs;
            double f1, f2;
            terms(z, lead, &lcs, &f1, &f2);
            for (int i : lcs) {
                const RCase& c = cases[i];
                const std::vector<Term> a{{i, f1}}, b{{i, f2}};
                if (c.alternative >= 0) {
                    // member option: every combination of its load cases' factors
                    std::vector<Choice>& g = alt[c.action];
                    if (g.empty()) g.resize(actions[c.action].alternatives);
                    Choice& m = g[c.alternative];
                    if (m.empty()) {
                        m = {a, b};
                    } else {
                        Choice n;
                        for (const auto& o : m)
                            for (double f : {f1, f2}) {
                                n.push_back(o);
                                n.back().push_back({i, f});
                            }
                        m = n;
                    }
                } else if (c.exclusive) {
                    exclusive[c.exclusive - 31].push_back(a);
                    exclusive[c.exclusive - 31].push_back(b);
                } else {
                    out.push_back({a, b});
                }
            }
        }
        for (Choice& e : exclusive)
            if (!e.empty()) out.push_back(e);
        for (auto& g : alt) {
            if (g.empty()) continue;
            Choice one;
            for (const Choice& m : g)
                for (const auto& o : m) one.push_back(o);
            out.push_back(one);
        }
        return out;
    }

    // Every combination's value vector per station (ROWS x COLS values
    // each, one after the other).
    void enumerate(const std::vector<Choice>& ch, std::vector<double>* combos) const
    {
        std::vector<const double*> rows;
        for (const RCase& c : cases) rows.push_back(values.values.at(c.lc->header.id).data());
        std::vector<size_t> at(ch.size(), 0);
        while (true) {
            const size_t base = combos->size();
            combos->resize(base + ROWS * COLS, 0.0);
            double* v = combos->data() + base;
            for (size_t k = 0; k < ch.size(); ++k)
                for (const Term& t : ch[k][at[k]])
                    for (int r = 0; r < ROWS * COLS; ++r) v[r] += t.f * rows[t.lc][r];
            size_t k = 0;
            while (k < ch.size() && ++at[k] == ch[k].size()) at[k++] = 0;
            if (k == ch.size()) break;
        }
    }

    // All combinations of the extremization after the documented rule.
    std::vector<double> reference() const
    {
        std::vector<double> combos;
        for (const RExtr& x : subs) {
            std::vector<int> leaders;
            bool without = x.alone;
            for (const RLine& z : x.lines) {
                if (actions[z.action].permanent) continue;
                if (z.lead == z.acc) {
                    without = true;
                } else if (std::find(leaders.begin(), leaders.end(), z.action) == leaders.end()) {
                    leaders.push_back(z.action);
                }
            }
            if (leaders.empty()) without = true;
            if (without) leaders.push_back(-1);
            for (int s : leaders) enumerate(choices(x, s), &combos);
        }
        return combos;
    }
};

class ExtremizationRandom : public FreshEngine {};

TEST_F(ExtremizationRandom, EnvelopeEqualsEveryCombinationOfTheRule)
{
    std::mt19937 rng(20261217);
    auto uni = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; };
    const auto t0 = std::chrono::steady_clock::now();
    const int jobs = 400;
    long values_compared = 0, less = 0, more = 0, foreign = 0, combinations = 0, with_subs = 0, with_alone = 0;
    std::string first;
    for (int job = 0; job < jobs; ++job) {
        RJob j;
        j.values.rows = ROWS;
        j.values.cols = COLS;
        Einwirkungsgruppe* model = New_Einwirkungsgruppe();
        Nachweis* check = New_Nachweis(NACHWEIS_HAT_EXTREMIERUNGEN, 1, 1, "N1", 0, nullptr);
        int number = 1;
        const int n_perm = uni(1, 2), n_var = uni(1, 3);
        for (int a = 0; a < n_perm + n_var; ++a) {
            RAction ra;
            ra.permanent = a < n_perm;
            ra.a = Create_Einwirkung(model->actions, ra.permanent ? EINWIRKUNG_STAENDIG : EINWIRKUNG_VERAENDERLICH,
                                     ra.permanent ? 1 : 2, 0, a + 1, a + 1, "E", 0, nullptr);
            ASSERT_NE(nullptr, ra.a);
            auto add_case = [&](int exclusive, int alternative, Lastfallgruppe* g) {
                RCase c;
                c.action = a;
                c.exclusive = exclusive;
                c.alternative = alternative;
                c.lc = Create_Lastfall(ra.a, exclusive ? exclusive : 1, number, number, "LF", 0, nullptr, g);
                ASSERT_NE(nullptr, c.lc);
                std::vector<double>& v = j.values.values[number];
                for (int r = 0; r < ROWS * COLS; ++r)
                    v.push_back(chance(0.1) ? 0.0 : pick(rng, {}, -100.0, 100.0));
                ++number;
                ra.cases.push_back(int(j.cases.size()));
                j.cases.push_back(c);
            };
            const int n_lc = uni(1, 2);
            for (int i = 0; i < n_lc; ++i) add_case(chance(0.25) ? uni(31, 33) : 0, -1, nullptr);
            if (chance(0.3)) {
                // an alternative group: single load cases and sub-groups of
                // one or two load cases that add up
                Lastfallgruppe* top = Create_Lastfallgruppe(ra.a, 30, 0, 1, 1, "alt", 0, nullptr, nullptr);
                ASSERT_NE(nullptr, top);
                ra.alternatives = uni(2, 3);
                for (int m = 0; m < ra.alternatives; ++m) {
                    if (chance(0.5)) {
                        add_case(0, m, top);
                    } else {
                        Lastfallgruppe* sub =
                            Create_Lastfallgruppe(ra.a, 1000, 0, m + 2, m + 2, "sub", 0, nullptr, top);
                        ASSERT_NE(nullptr, sub);
                        for (int i = uni(1, 2); i > 0; --i) add_case(0, m, sub);
                    }
                }
            }
            j.actions.push_back(ra);
        }
        // lines: an action line, or lines of some of its load cases without
        // group; every load case named once at most
        const int n_sub = chance(0.2) ? uni(2, 3) : 1;
        for (int s = 0; s < n_sub; ++s) {
            RExtr x;
            x.alone = chance(0.2);
            for (int a = 0; a < int(j.actions.size()); ++a) {
                if (n_sub > 1 && chance(0.3)) continue;
                auto line = [&](int lc) {
                    RLine z;
                    z.action = a;
                    z.lc = lc;
                    const bool perm = j.actions[a].permanent;
                    z.f2 = perm ? pick(rng, {1.35, 1.0, 1.1}, 0.0, 2.0) : pick(rng, {1.5, 1.0, 1.3}, 0.0, 2.0);
                    z.f1 = perm ? pick(rng, {1.0, 0.9, 0.0}, 0.0, z.f2) : pick(rng, {0.0, 0.0, 1.0}, 0.0, z.f2);
                    if (chance(0.1)) std::swap(z.f1, z.f2);
                    z.acc = pick(rng, {0.0, 0.5, 0.6, 0.7, 1.0}, 0.0, 1.0);
                    z.lead = chance(0.2) ? z.acc : pick(rng, {1.0, 1.0, 0.9}, 0.0, 1.0);
                    x.lines.push_back(z);
                };
                bool grouped = j.actions[a].alternatives > 0;
                if (grouped || chance(0.6)) {
                    line(-1);
                } else {
                    for (int i : j.actions[a].cases)
                        if (chance(0.7)) line(i);
                }
            }
            if (x.lines.empty()) {
                x.lines.push_back({0, -1, 1.0, 1.35, 1.0, 1.0});
            }
            with_alone += x.alone;
            j.subs.push_back(x);
        }
        with_subs += n_sub > 1;

        auto add_lines = [&](Extremierung* e, const RExtr& x) {
            for (const RLine& z : x.lines) {
                const bool lc = z.lc >= 0;
                ASSERT_EQ(1, Add_Extremierung_Zeile(e, lc ? ZEILE_LASTFALL : ZEILE_EINWIRKUNG,
                                                    lc ? static_cast<void*>(j.cases[z.lc].lc)
                                                       : static_cast<void*>(j.actions[z.action].a),
                                                    z.f1, z.f2, z.acc, z.lead));
            }
        };
        const int32_t flag = 2;
        const int32_t alone = n_sub == 1 && j.subs[0].alone ? NW_TYP_NUR_LEITEINWIRKUNG : 0;
        Extremierung* e = Create_Extremierung(check, flag | alone, 1, 1, "Ex");
        ASSERT_NE(nullptr, e);
        if (n_sub == 1) {
            add_lines(e, j.subs[0]);
        } else {
            for (int s = 0; s < n_sub; ++s) {
                Extremierung* sub = New_Extremierung(flag | (j.subs[s].alone ? NW_TYP_NUR_LEITEINWIRKUNG : 0), s + 1,
                                                     s + 1, "sub");
                ASSERT_NE(nullptr, sub);
                add_lines(sub, j.subs[s]);
                ASSERT_EQ(1, Add_Unterextremierung(e, sub));
            }
        }

        ExtremierungEvalTarget t{};
        t.get_lastfall = lastfall_getter;
        t.user = &j.values;
        t.block = {nullptr, ROWS, COLS, 0, 0, 0};
        ASSERT_EQ(1, Eval_Extremierung(e, &t));
        ASSERT_EQ(1, t.filled);

        const std::vector<double> flat = j.reference();
        const size_t n_combos = flat.size() / (ROWS * COLS);
        combinations += long(n_combos);
        for (int r = 0; r < ROWS; ++r) {
            for (int i = 0; i < COLS; ++i) {
                double lo = INFINITY, hi = -INFINITY, scale = 1.0;
                for (size_t q = 0; q < n_combos; ++q) {
                    const double* v = flat.data() + q * ROWS * COLS;
                    lo = std::min(lo, v[r * COLS + i]);
                    hi = std::max(hi, v[r * COLS + i]);
                    scale = std::max(scale, std::fabs(v[r * COLS + i]));
                }
                const double tol = 1e-9 * scale;
                const double* row = t.block.values + r * t.block.stride;
                const double emin = row[t.block.min_offset + i * COLS + i];
                const double emax = row[t.block.max_offset + i * COLS + i];
                values_compared += 2;
                less += (emin > lo + tol) + (emax < hi - tol);
                more += (emin < lo - tol) + (emax > hi + tol);
                if (first.empty() && (std::fabs(emin - lo) > tol || std::fabs(emax - hi) > tol)) {
                    char b[160];
                    std::snprintf(b, sizeof b, "job %d station %d component %d: engine [%.6g, %.6g], rule [%.6g, %.6g]",
                                  job, r, i, emin, emax, lo, hi);
                    first = b;
                }
                // each companion row is the value vector of a combination
                for (int side = 0; side < 2; ++side) {
                    const double* c = row + (side ? t.block.max_offset : t.block.min_offset) + i * COLS;
                    bool found = false;
                    for (size_t q = 0; q < n_combos && !found; ++q) {
                        const double* v = flat.data() + q * ROWS * COLS;
                        bool same = true;
                        for (int k = 0; k < COLS && same; ++k)
                            same = std::fabs(v[r * COLS + k] - c[k]) <= 1e-9 * std::max(1.0, std::fabs(c[k]));
                        found = same;
                    }
                    foreign += !found;
                }
            }
        }
        Mem_Free("test", __LINE__, "block", t.block.values);
        Free_Nachweis(check);
        Free_Einwirkungsgruppe(model);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf("%d jobs (%ld with sub-extremizations, %ld extremizations with leading action only), %ld "
                "combinations, %ld extreme values: %ld less extreme, %ld more extreme, %ld companion rows of no "
                "combination; %.2f s\n",
                jobs, with_subs, with_alone, combinations, values_compared, less, more, foreign, seconds);
    EXPECT_EQ(0, less) << first;
    EXPECT_EQ(0, more) << first;
    EXPECT_EQ(0, foreign);
}

}  // namespace
