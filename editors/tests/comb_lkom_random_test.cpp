// Seeded random comparison of the generated load collectives with a
// brute-force enumeration of the combination rules, written here from the
// clauses and their factor tables and not from the generator: EN 1990
// 6.4.3.2 (6.10), 6.4.3.3 (6.11b), 6.4.3.4 (6.12b), 6.5.3 (6.14b) to
// (6.16b) with the German annex, and DIN 1055-100 (14) to (17) with its
// Tables A.2 and A.3. Every job has actions of every kind (permanent,
// variable of several categories, liquid pressure, constraint, prestress,
// accidental, seismic), load cases with alternatives, groupings, load
// cases prescribed favourable or unfavourable and actions kept from
// leading. For each of four random effects of the load cases the least and
// the largest value over the generated collectives must equal those of the
// enumeration: a value less extreme misses a governing combination, a
// value more extreme is a combination the rules do not allow.
#include "editors/comb_factors.h"
#include "editors/comb_lkom.h"
#include "editors/comb_rules.h"
#include "editors/nchw_genrule.h"
#include "editors/nchw_model.h"
#include "editors/tests/nchw_rule_fixture.h"
#include "nad/nadrecord.h"
#include "nad/nadstate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kEffects = 4;

// Kinds as the rule lists give them.
enum Kind { G = 1, Q = 2, L = 3, C = 4, P = 5, A = 99, E = 100 };
// Situations of a rule (e) and its superposition rule (s1).
enum Situation { persistent = 0, accidental = 1, seismic = 2 };
enum Norm { din = 0, en = 1 };

// Categories of the variable actions used (the psi columns): A, snow (up
// to 1000 m), wind, temperature, other actions.
const int kCategories[] = {0, 6, 7, 8, 10};

// psi0, psi1, psi2 by category. EN 1990 Table A1.1 with the German annex
// (DIN EN 1990/NA Table NA.A.1.1: other actions 0.8 / 0.7 / 0.5); the psi2
// of the seismic situation: snow 0.5 (DIN EN 1990/NA, seismic situation).
struct Psi {
    double p0, p1, p2, p2e;
};
Psi en_psi(int category)
{
    switch (category) {
    case 0: return {0.7, 0.5, 0.3, 0.3};
    case 6: return {0.5, 0.2, 0.0, 0.5};
    case 7: return {0.6, 0.2, 0.0, 0.0};
    case 8: return {0.6, 0.5, 0.0, 0.0};
    default: return {0.8, 0.7, 0.5, 0.5};
    }
}
// DIN 1055-100 Table A.2 (other actions: the German practice 0.8 / 0.7 / 0.5).
Psi din_psi(int category)
{
    switch (category) {
    case 0: return {0.7, 0.5, 0.3, 0.3};
    case 6: return {0.5, 0.2, 0.0, 0.0};
    case 7: return {0.6, 0.5, 0.0, 0.0};
    case 8: return {0.6, 0.5, 0.0, 0.0};
    default: return {0.8, 0.7, 0.5, 0.5};
    }
}

struct Action {
    int number;
    int kind;
    int category = 0;
    int may_lead = 1;  // variable kinds only
};
struct LoadCase {
    int number;
    int action;     // index into the actions
    int folder;     // alternative folder index, -1 none
    int prescribed = 3;
    int grouping = 0;
    double effect[kEffects];
};
struct Job {
    std::vector<Action> actions;
    std::vector<LoadCase> cases;
    int folders = 0;
    int norm = en;
    int limit_state = 0;   // 0 ultimate, 1 serviceability
    int combination = 0;   // s3
    int situation = persistent;
};

bool variable(int kind) { return kind == Q || kind == L || kind == C; }

// Partial factors {sup, inf} of a kind in the job's combination.
void gammas(const Job& j, int kind, double* sup, double* inf)
{
    *sup = *inf = 0.0;
    if (j.limit_state == 1) {  // serviceability: 1.0, relieving variable actions left out
        if (kind == G || kind == P) *sup = *inf = 1.0;
        else if (variable(kind)) *sup = 1.0;
        return;
    }
    if (j.situation == accidental || j.situation == seismic) {
        // EN 1990 Table A1.3 and DIN 1055-100 Table A.3: every factor 1.0,
        // relieving variable actions (a liquid pressure too) left out; the
        // accidental action in its situation, the seismic one in its own.
        if (kind == G || kind == P) *sup = *inf = 1.0;
        else if (variable(kind)) *sup = 1.0;
        else if ((kind == A && j.situation == accidental) || (kind == E && j.situation == seismic)) *sup = *inf = 1.0;
        return;
    }
    switch (kind) {
    case G:
        if (j.norm == din && j.combination == 1) *sup = 1.10, *inf = 0.90;      // DIN 1055-100 A.3, footnote
        else if (j.norm == din && j.combination == 2) *sup = 1.05, *inf = 0.95;
        else *sup = 1.35, *inf = 1.0;
        break;
    case Q: *sup = 1.5; break;
    case L: *sup = 1.35; break;  // liquid pressure: DIN 1055-100 A.3, DIN EN 1990/NA
    case C: *sup = 1.0; break;   // constraint, linear analysis (DIN 1045-1, DIN EN 1992-1-1/NA)
    case P: *sup = *inf = 1.0; break;
    default: break;  // accidental and seismic actions: not in this situation
    }
}

// psi of a load case's action when it leads or accompanies.
double psi(const Job& j, const Action& a, bool leading)
{
    if (a.kind == L) return 1.0;  // liquid pressure and machine loads: psi 1.0
    if (a.kind != Q && a.kind != C) return 1.0;
    const Psi p = j.norm == en ? en_psi(a.category) : din_psi(a.category);
    if (j.limit_state == 1) {
        if (j.combination == 0) return leading ? 1.0 : p.p0;  // (6.14b), DIN (22)
        if (j.combination == 1) return leading ? p.p1 : p.p2;  // (6.15b), DIN (23)
        return p.p2;                                         // (6.16b), DIN (24)
    }
    if (j.situation == accidental) return leading ? p.p1 : p.p2;      // (6.11b), DIN (15)
    if (j.situation == seismic) return j.norm == en ? p.p2e : p.p2;   // (6.12b), DIN (16)
    return leading ? 1.0 : p.p0;                                       // (6.10), DIN (14)
}

struct Envelope {
    double lo[kEffects], hi[kEffects];
    Envelope()
    {
        for (int k = 0; k < kEffects; ++k)
            lo[k] = 1e300, hi[k] = -1e300;
    }
    void take(const double v[kEffects])
    {
        for (int k = 0; k < kEffects; ++k)
            lo[k] = std::min(lo[k], v[k]), hi[k] = std::max(hi[k], v[k]);
    }
};

// The brute-force enumeration. A combination: one accidental action in the
// accidental situation; a leading variable action among those that may
// lead, or none (every variable action accompanying); of each alternative
// folder one member (of a variable action's alternatives also none); every
// load case acting unfavourably (gamma_sup) or favourably (gamma_inf; 0
// leaves it out); the leading action with at least one unfavourable load
// case; the acting load cases of a grouping all favourable or all
// unfavourable; a prescribed load case in its state when it acts.
Envelope reference(const Job& j)
{
    Envelope env;
    const size_t n = j.cases.size();
    std::vector<int> accidental_actions;
    for (size_t a = 0; a < j.actions.size(); ++a)
        if (j.actions[a].kind == A && j.situation == accidental && j.limit_state == 0)
            accidental_actions.push_back(static_cast<int>(a));
    if (accidental_actions.empty()) accidental_actions.push_back(-1);
    std::vector<int> leaders{-1};
    for (size_t a = 0; a < j.actions.size(); ++a)
        if (variable(j.actions[a].kind) && j.actions[a].may_lead) leaders.push_back(static_cast<int>(a));
    // Members of each folder and whether it may be empty.
    std::vector<std::vector<int>> members(static_cast<size_t>(j.folders));
    for (size_t i = 0; i < n; ++i)
        if (j.cases[i].folder >= 0) members[static_cast<size_t>(j.cases[i].folder)].push_back(static_cast<int>(i));
    for (int acc : accidental_actions)
        for (int lead : leaders) {
            // Folder choices as an odometer (value = member count: none).
            std::vector<size_t> choice(members.size(), 0);
            for (;;) {
                std::vector<char> acts(n, 1);
                for (size_t i = 0; i < n; ++i) {
                    const Action& a = j.actions[static_cast<size_t>(j.cases[i].action)];
                    if (a.kind == A && j.cases[i].action != acc) acts[i] = 0;
                    const int f = j.cases[i].folder;
                    if (f >= 0) {
                        const std::vector<int>& m = members[static_cast<size_t>(f)];
                        const size_t c = choice[static_cast<size_t>(f)];
                        if (c >= m.size() || m[c] != static_cast<int>(i)) acts[i] = 0;
                    }
                }
                for (uint32_t bits = 0; bits < (1u << n); ++bits) {
                    bool ok = true, lead_unfav = lead < 0;
                    int group_state[10] = {0};
                    double v[kEffects] = {0, 0, 0, 0};
                    for (size_t i = 0; i < n && ok; ++i) {
                        const int state = (bits >> i & 1) ? 2 : 1;
                        if (!acts[i]) {
                            if (state == 2) ok = false;  // one variant of an absent load case
                            continue;
                        }
                        const LoadCase& lc = j.cases[i];
                        if (lc.prescribed != 3 && lc.prescribed != state) ok = false;
                        if (lc.grouping) {
                            int& g = group_state[lc.grouping];
                            if (g && g != state) ok = false;
                            g = state;
                        }
                        const Action& a = j.actions[static_cast<size_t>(lc.action)];
                        if (state == 2 && lc.action == lead) lead_unfav = true;
                        double sup, inf;
                        gammas(j, a.kind, &sup, &inf);
                        const double factor = (state == 2 ? sup : inf) * psi(j, a, lc.action == lead);
                        for (int k = 0; k < kEffects; ++k)
                            v[k] += factor * lc.effect[k];
                    }
                    if (ok && lead_unfav) env.take(v);
                }
                size_t f = 0;
                for (; f < members.size(); ++f) {
                    const Action& a =
                        j.actions[static_cast<size_t>(j.cases[static_cast<size_t>(members[f][0])].action)];
                    double sup, inf;
                    gammas(j, a.kind, &sup, &inf);
                    const size_t positions = members[f].size() + (inf == 0.0 ? 1 : 0);
                    if (++choice[f] < positions) break;
                    choice[f] = 0;
                }
                if (f == members.size()) break;
            }
        }
    return env;
}

Job random_job(std::mt19937& rng)
{
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    auto value = [&] { return std::uniform_real_distribution<double>(-10.0, 10.0)(rng); };
    Job j;
    j.norm = pick(2);
    j.limit_state = pick(3) == 0 ? 1 : 0;
    // Actions: a permanent one, two or three variable ones, and a few of
    // the other kinds.
    int number = 1;
    j.actions.push_back({number++, G});
    const int nvar = 2 + pick(2);
    for (int k = 0; k < nvar; ++k)
        j.actions.push_back({number++, Q, kCategories[pick(5)]});
    const int others[] = {L, C, P, A, A, E, G};
    const int nother = 1 + pick(3);
    for (int k = 0; k < nother; ++k) {
        const int kind = others[pick(7)];
        j.actions.push_back({number++, kind, kind == C ? 8 : 0});
    }
    // At most one seismic action (EN 1990 (6.12b) takes one A_Ed).
    bool seismic_seen = false;
    for (Action& a : j.actions) {
        if (a.kind == E && seismic_seen) a.kind = P;
        seismic_seen = seismic_seen || a.kind == E;
    }
    bool has_a = false, has_e = false;
    for (const Action& a : j.actions)
        has_a = has_a || a.kind == A, has_e = has_e || a.kind == E;
    if (j.limit_state == 1) {
        j.combination = pick(3);
    } else {
        std::vector<int> situations{persistent};
        if (has_a) situations.push_back(accidental);
        if (has_e) situations.push_back(seismic);
        j.situation = situations[static_cast<size_t>(pick(static_cast<int>(situations.size())))];
        j.combination = j.norm == din && j.situation == persistent ? pick(3) : 0;
    }
    // One variable action kept from leading now and then (another still leads).
    if (pick(3) == 0) j.actions[2].may_lead = 0;
    // Load cases: one or two per action, at most eight; an alternative
    // folder of two or three load cases for one or two actions.
    int lc_number = 1;
    for (size_t a = 0; a < j.actions.size() && j.cases.size() < 8; ++a) {
        const bool alternative = j.folders < 2 && j.cases.size() + 3 <= 8 && pick(4) == 0 &&
                                 j.actions[a].kind != A && j.actions[a].kind != E;
        const int count = alternative ? 2 + pick(2) : 1 + (pick(3) == 0 ? 1 : 0);
        for (int k = 0; k < count && j.cases.size() < 8; ++k) {
            LoadCase lc{lc_number++, static_cast<int>(a), alternative ? j.folders : -1, 3, 0, {}};
            for (double& e : lc.effect)
                e = value();
            j.cases.push_back(lc);
        }
        if (alternative) ++j.folders;
    }
    // Groupings and prescribed states.
    const int groupings = pick(3);
    for (int g = 1; g <= groupings; ++g)
        for (int k = 0; k < 2 + pick(2); ++k)
            j.cases[static_cast<size_t>(pick(static_cast<int>(j.cases.size())))].grouping = g;
    for (LoadCase& lc : j.cases)
        if (pick(6) == 0) lc.prescribed = 1 + pick(2);
    return j;
}

class LkomRandomTest : public NchwRuleTest {
protected:
    void SetUp() override
    {
        NchwRuleTest::SetUp();
        Reset_NAD_State();
        Comb_TakeNadFactors();  // the Eurocode rows of the annex in force, as the run takes them
        // A check of load combinations only, as nachweis.def defines type 4.
        type_.id = 4;
        type_.rule_default = 2;
        type_.check_kind_default = 1;
        type_.combination_default = 1;
        type_.analysis_mode = 3;
    }
    void TearDown() override
    {
        Comb_ResetFactorTable();
        Reset_NAD_State();
        NchwRuleTest::TearDown();
    }

    // Publishes the job, generates its rule and answers the envelope of the
    // collectives (their count in *count).
    Envelope generate(const Job& j, int* count)
    {
        Comb_ResetLists();
        Comb_BeginActions(static_cast<int>(j.actions.size()));
        for (const Action& a : j.actions)
            Comb_AddAction(a.number, "A", a.kind, a.category, 0, 0, 0);
        Comb_BeginFolders(j.folders);
        for (int f = 0; f < j.folders; ++f) {
            int action = 0;
            for (const LoadCase& lc : j.cases)
                if (lc.folder == f) action = lc.action;
            Comb_AddFolder("alternativ", action, -1, 1, f);
        }
        Comb_BeginLoadCases(static_cast<int>(j.cases.size()));
        for (const LoadCase& lc : j.cases)
            Comb_AddLoadCase(lc.number, "lc", lc.action, lc.folder >= 0 ? -(lc.folder + 1) : 0);
        Comb_BeginImperfections(0);
        Comb_FinishLists();
        while (check_->rules.head)
            Nchw_FreeGenRule(check_->rules.head);
        GenRuleEntry* rule = Nchw_AppendGenRule(check_);
        rule->superposition_rule = j.norm;
        rule->check_kind = j.limit_state;
        rule->combination_type = j.combination;
        rule->leading_unfavourable = 1;
        rule->main_combinations = 1;
        rule->factor_definition = 1;
        rule->factor_selector = j.situation;
        for (const Action& a : j.actions)
            if (variable(a.kind) && !a.may_lead) rule->lines.push_back({1, a.number, 0, 0});
        for (const LoadCase& lc : j.cases)
            if (lc.prescribed != 3 || lc.grouping) rule->lines.push_back({2, lc.number, lc.prescribed, lc.grouping});
        Generate_Rule_Lkoms(rule);
        Envelope env;
        *count = 0;
        std::vector<double> effect_of(64 * kEffects, 0.0);
        for (const LoadCase& lc : j.cases)
            for (int k = 0; k < kEffects; ++k)
                effect_of[static_cast<size_t>(lc.number * kEffects + k)] = lc.effect[k];
        for (const CollectiveEntry* c = AutoLkomCheck().collectives.head; c; c = c->next) {
            double v[kEffects] = {0, 0, 0, 0};
            for (const CollectiveLine& l : c->lines)
                for (int k = 0; k < kEffects; ++k)
                    v[k] += l.product * effect_of[static_cast<size_t>(l.load_case * kEffects + k)];
            env.take(v);
            ++*count;
        }
        return env;
    }
};

std::string describe(const Job& j)
{
    std::string s = std::string(j.norm == en ? "EN" : "DIN") + (j.limit_state ? " SLS" : " ULT") +
                    " s3=" + std::to_string(j.combination) + " e=" + std::to_string(j.situation) + "\n";
    for (const Action& a : j.actions)
        s += "  action " + std::to_string(a.number) + " kind " + std::to_string(a.kind) + " cat " +
             std::to_string(a.category) + (a.may_lead ? "" : " kept") + "\n";
    for (const LoadCase& lc : j.cases) {
        s += "  lc " + std::to_string(lc.number) + " action " + std::to_string(lc.action + 1) + " folder " +
             std::to_string(lc.folder) + " state " + std::to_string(lc.prescribed) + " grouping " +
             std::to_string(lc.grouping) + " effects";
        for (double e : lc.effect)
            s += " " + std::to_string(e);
        s += "\n";
    }
    return s;
}

TEST_F(LkomRandomTest, EveryEnvelopeValueEqualsTheEnumerationOfTheRules)
{
    std::mt19937 rng(19860301u);
    const int jobs = 48;
    int values = 0, collectives = 0, less = 0, more = 0;
    int by_norm[2] = {0, 0}, by_kind[6] = {0, 0, 0, 0, 0, 0};
    for (int n = 0; n < jobs; ++n) {
        const Job j = random_job(rng);
        int count = 0;
        const Envelope got = generate(j, &count);
        const Envelope want = reference(j);
        collectives += count;
        ++by_norm[j.norm];
        ++by_kind[j.limit_state ? 3 + j.combination : j.situation];
        for (int k = 0; k < kEffects; ++k) {
            const double tol = 2e-3;
            values += 2;
            // Less extreme: a governing combination is missing.
            if (got.hi[k] < want.hi[k] - tol || got.lo[k] > want.lo[k] + tol) ++less;
            // More extreme: a combination the rules do not allow.
            if (got.hi[k] > want.hi[k] + tol || got.lo[k] < want.lo[k] - tol) ++more;
            EXPECT_NEAR(got.hi[k], want.hi[k], tol) << "job " << n << ", effect " << k << ", max\n" << describe(j);
            EXPECT_NEAR(got.lo[k], want.lo[k], tol) << "job " << n << ", effect " << k << ", min\n" << describe(j);
        }
    }
    std::printf("random rule jobs: %d (DIN 1055-100 %d, EN 1990 %d; persistent %d, accidental %d, seismic %d, "
                "characteristic %d, frequent %d, quasi-permanent %d), envelope values %d, generated collectives "
                "%d, less extreme %d, more extreme %d\n",
                jobs, by_norm[0], by_norm[1], by_kind[0], by_kind[1], by_kind[2], by_kind[3], by_kind[4], by_kind[5],
                values, collectives, less, more);
}

}  // namespace
