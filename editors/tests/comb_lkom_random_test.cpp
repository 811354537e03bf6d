// Seeded random comparison of the generated load collectives with a
// brute-force enumeration of the combination rules, written here from the
// clauses and their factor tables and not from the generator: EN 1990
// 6.4.3.2 (6.10), 6.4.3.3 (6.11b), 6.4.3.4 (6.12b), 6.5.3 (6.14b) to
// (6.16b) with the German annex, DIN 1055-100 (14) to (17) with its
// Tables A.2 and A.3, the basic and accidental combinations of DIN 18800-1
// 7.2.2 and the characteristic values alone. Every job has actions of every
// kind (permanent, variable of several categories, liquid pressure,
// constraint, prestress, up to three accidental or seismic actions), load
// cases with alternatives, groupings, load cases prescribed favourable or
// unfavourable, actions kept from leading, and a quarter of the jobs own
// factor rows (variable actions that relieve at gamma_inf > 0 among them).
// For each of four random effects of the load cases the least and the
// largest value over the generated collectives must equal those of the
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
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kEffects = 4;
constexpr int kMaxCases = 10;

// Kinds as the rule lists give them.
enum Kind { G = 1, Q = 2, L = 3, C = 4, P = 5, A = 99, E = 100 };
// Situations of a rule (e) and its superposition rule (s1).
enum Situation { persistent = 0, accidental = 1, seismic = 2 };
enum Rule { din = 0, en = 1, din18800 = 2, characteristic = 3 };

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

// The factors of an action: psi when it leads and when it accompanies (DIN
// 18800: in a secondary and in a main combination), gamma where it acts
// unfavourably and where it relieves (0: left out there).
struct Row {
    double lead = 0, acc = 0, sup = 0, inf = 0;
};

struct Action {
    int number;
    int kind;
    int category = 0;
    int may_lead = 1;  // variable kinds only
    Row own;           // the own factor row of a job with own rows
};
struct LoadCase {
    int number;
    int action;  // index into the actions
    int folder;  // alternative folder index, -1 none
    int prescribed = 3;
    int grouping = 0;
    double effect[kEffects];
};
struct Job {
    std::vector<Action> actions;
    std::vector<LoadCase> cases;
    int folders = 0;
    int rule = en;
    int limit_state = 0;  // 0 ultimate, 1 serviceability
    int combination = 0;  // s3
    int situation = persistent;
    int w4 = 1;           // DIN 18800: the main combinations too
    bool own = false;     // own factor rows, one per action
};

bool variable(int kind) { return kind == Q || kind == L || kind == C; }
bool special(int kind) { return kind == A || kind == E; }

// The standard factors of an action, from the clauses.
Row standard_row(const Job& j, const Action& a)
{
    Row r;
    const bool with_psi = a.kind == Q || a.kind == C;  // liquid pressure and machine loads: psi 1.0
    const Psi p = j.rule == en ? en_psi(a.category) : din_psi(a.category);
    if (j.rule == characteristic) {
        // Characteristic values only: every action at 1.0, a relieving
        // variable action left out, the accidental (seismic) action in its
        // situation; no psi. The rule's rows leave a relieving prestress and
        // accidental action out too (their favourable factor 0).
        r.lead = r.acc = 1.0;
        if (a.kind == G) r.sup = r.inf = 1.0;
        else if (variable(a.kind) || a.kind == P) r.sup = 1.0;
        else if ((a.kind == A && j.situation == accidental) || (a.kind == E && j.situation == seismic)) r.sup = 1.0;
        return r;
    }
    if (j.rule == din18800) {
        // DIN 18800-1 (1990) 7.2.2: gamma_F 1.35 (permanent) and 1.5
        // (variable), psi 0.9 where the variable actions act together; the
        // accidental combinations: gamma_F 1.0, psi 0.9, one accidental
        // action. Prestress 1.2 / 1.0 as the rule's rows give it.
        r.lead = r.acc = 1.0;
        if (j.situation == accidental) {
            if (with_psi) r.lead = r.acc = 0.9;
            if (a.kind == G || a.kind == P) r.sup = r.inf = 1.0;
            else if (variable(a.kind) || a.kind == A) r.sup = 1.0;
            return r;
        }
        if (with_psi) r.acc = 0.9;
        if (a.kind == G) r.sup = 1.35, r.inf = 1.0;
        else if (variable(a.kind)) r.sup = 1.5;
        else if (a.kind == P) r.sup = 1.2, r.inf = 1.0;
        return r;
    }
    r.lead = r.acc = 1.0;
    if (j.limit_state == 1) {  // serviceability: 1.0, relieving variable actions left out
        if (with_psi) {
            if (j.combination == 0) r.acc = p.p0;                   // (6.14b), DIN (22)
            else if (j.combination == 1) r.lead = p.p1, r.acc = p.p2;  // (6.15b), DIN (23)
            else r.lead = r.acc = p.p2;                             // (6.16b), DIN (24)
        }
        if (a.kind == G || a.kind == P) r.sup = r.inf = 1.0;
        else if (variable(a.kind)) r.sup = 1.0;
        return r;
    }
    if (j.situation == accidental || j.situation == seismic) {
        // EN 1990 Table A1.3 and DIN 1055-100 Table A.3: every factor 1.0,
        // relieving variable actions (a liquid pressure too) left out; the
        // accidental action in its situation, the seismic one in its own.
        if (with_psi) {
            if (j.situation == accidental) r.lead = p.p1, r.acc = p.p2;  // (6.11b), DIN (15)
            else r.lead = r.acc = j.rule == en ? p.p2e : p.p2;           // (6.12b), DIN (16)
        }
        if (a.kind == G || a.kind == P) r.sup = r.inf = 1.0;
        else if (variable(a.kind)) r.sup = 1.0;
        else if ((a.kind == A && j.situation == accidental) || (a.kind == E && j.situation == seismic))
            r.sup = r.inf = 1.0;
        return r;
    }
    if (with_psi) r.acc = p.p0;  // (6.10), DIN (14)
    switch (a.kind) {
    case G:
        if (j.rule == din && j.combination == 1) r.sup = 1.10, r.inf = 0.90;  // DIN 1055-100 A.3, footnote
        else if (j.rule == din && j.combination == 2) r.sup = 1.05, r.inf = 0.95;
        else r.sup = 1.35, r.inf = 1.0;
        break;
    case Q: r.sup = 1.5; break;
    case L: r.sup = 1.35; break;  // liquid pressure: DIN 1055-100 A.3, DIN EN 1990/NA
    case C: r.sup = 1.0; break;   // constraint, linear analysis (DIN 1045-1, DIN EN 1992-1-1/NA)
    case P: r.sup = r.inf = 1.0; break;
    default: break;  // accidental and seismic actions: not in this situation
    }
    return r;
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

// One combination pass of the enumeration: superposition rules 0 and 1 a
// leading action (or none, -1); DIN 18800 the main combinations (secondary
// false) or the secondary ones of an action (lead; -2 none); the
// characteristic rule one pass.
struct Pass {
    int lead;
    bool secondary;
};

// The brute-force enumeration. A combination: one accidental or seismic
// action (an action of kind 99 or 100 whose factors give it a line: the
// standard factors of its situation, or an own row), acting in every
// collective, the others absent; a leading variable action among those
// that may lead, or none; of each alternative folder one member (of a
// variable action's alternatives that do not relieve also none, never
// none of the accidental or seismic action's); every load case acting
// unfavourably (gamma_sup) or favourably (gamma_inf; 0 leaves it out), a
// load case of the accidental or seismic action in the state that gives it
// a line whatever its prescribed state; the leading action with at least
// one unfavourable load case; without a leading action, a variable action
// that may lead acting unfavourably only where a load case of it is forced
// to (prescribed unfavourable, or tied by a grouping to an unfavourable
// load case of an action that cannot lead), and then as a whole; DIN
// 18800: the main combinations (w4 = 1) every action with psi_acc, and per
// variable action that may lead the secondary ones in which only it, the
// permanent and the accidental action act unfavourably, everything with
// psi_lead (DIN 18800-1 7.2.2, with a pass of the permanent and accidental
// actions alone where none would run); the acting load cases of a grouping
// all favourable or all unfavourable (in a secondary combination those of
// its action, the permanent and the accidental one); a prescribed load
// case in its state when it acts.
Envelope reference(const Job& j)
{
    Envelope env;
    const size_t n = j.cases.size();
    std::vector<Row> rows;
    for (const Action& a : j.actions)
        rows.push_back(j.own ? a.own : standard_row(j, a));
    std::vector<int> specials;  // those with load cases
    for (size_t a = 0; a < j.actions.size(); ++a) {
        const Row& r = rows[a];
        bool cases = false;
        for (const LoadCase& lc : j.cases)
            cases = cases || lc.action == static_cast<int>(a);
        if (special(j.actions[a].kind) && cases && (r.lead != 0 || r.acc != 0) && (r.sup != 0 || r.inf != 0))
            specials.push_back(static_cast<int>(a));
    }
    if (specials.empty()) specials.push_back(-1);
    auto may_lead = [&](int a) {
        return variable(j.actions[static_cast<size_t>(a)].kind) && j.actions[static_cast<size_t>(a)].may_lead;
    };
    std::vector<Pass> passes;
    if (j.rule == din || j.rule == en) {
        passes.push_back({-1, false});
        for (size_t a = 0; a < j.actions.size(); ++a)
            if (may_lead(static_cast<int>(a))) passes.push_back({static_cast<int>(a), false});
    } else if (j.rule == din18800) {
        if (j.w4) passes.push_back({-1, false});
        bool any = false;
        for (size_t a = 0; a < j.actions.size(); ++a)
            if (may_lead(static_cast<int>(a))) passes.push_back({static_cast<int>(a), true}), any = true;
        if (!any && !j.w4) passes.push_back({-2, true});
    } else {
        passes.push_back({-1, false});
    }
    // Members of each folder and whether it may be empty.
    std::vector<std::vector<int>> members(static_cast<size_t>(j.folders));
    for (size_t i = 0; i < n; ++i)
        if (j.cases[i].folder >= 0) members[static_cast<size_t>(j.cases[i].folder)].push_back(static_cast<int>(i));
    for (int acting : specials)
        for (const Pass& pass : passes) {
            if (pass.lead == -2 && acting < 0) continue;  // the permanent actions alone: only beside an accidental one
            auto psi = [&](int a) {
                const Row& r = rows[static_cast<size_t>(a)];
                if (j.rule == characteristic) return 1.0;
                if (j.rule == din18800) return pass.secondary ? r.lead : r.acc;
                return a == pass.lead ? r.lead : r.acc;
            };
            // The state a load case of the acting special action takes (0 both).
            auto forced_state = [&](int a) {
                if (a != acting) return 0;
                const Row& r = rows[static_cast<size_t>(a)];
                const bool fav = psi(a) * r.inf != 0, unfav = psi(a) * r.sup != 0;
                return fav == unfav ? 0 : unfav ? 2 : 1;
            };
            // Folder choices as an odometer (value = member count: none).
            std::vector<size_t> choice(members.size(), 0);
            for (;;) {
                std::vector<char> acts(n, 1);
                for (size_t i = 0; i < n; ++i) {
                    const int a = j.cases[i].action;
                    if (special(j.actions[static_cast<size_t>(a)].kind) && a != acting) acts[i] = 0;
                    const int f = j.cases[i].folder;
                    if (f >= 0) {
                        const std::vector<int>& m = members[static_cast<size_t>(f)];
                        const size_t c = choice[static_cast<size_t>(f)];
                        if (c >= m.size() || m[c] != static_cast<int>(i)) acts[i] = 0;
                    }
                }
                for (uint32_t bits = 0; bits < (1u << n); ++bits) {
                    bool ok = true, lead_unfav = pass.lead < 0 || pass.secondary;
                    int group_state[10] = {0};
                    std::vector<int> state(n, 0);
                    double v[kEffects] = {0, 0, 0, 0};
                    for (size_t i = 0; i < n && ok; ++i) {
                        state[i] = (bits >> i & 1) ? 2 : 1;
                        if (!acts[i]) {
                            if (state[i] == 2) ok = false;  // one variant of an absent load case
                            state[i] = 0;
                            continue;
                        }
                        const LoadCase& lc = j.cases[i];
                        const int a = lc.action;
                        const int kind = j.actions[static_cast<size_t>(a)].kind;
                        const int forced = forced_state(a);
                        if (forced) {
                            if (state[i] != forced) ok = false;
                        } else if (lc.prescribed != 3 && lc.prescribed != state[i]) {
                            ok = false;
                        }
                        const bool counts = !pass.secondary || a == pass.lead || kind == G || a == acting;
                        if (pass.secondary && state[i] == 2 && !counts) ok = false;
                        if (lc.grouping && counts) {
                            int& g = group_state[lc.grouping];
                            if (g && g != state[i]) ok = false;
                            g = state[i];
                        }
                        if (state[i] == 2 && a == pass.lead) lead_unfav = true;
                        const Row& r = rows[static_cast<size_t>(a)];
                        const double factor = (state[i] == 2 ? r.sup : r.inf) * psi(a);
                        for (int k = 0; k < kEffects; ++k)
                            v[k] += factor * lc.effect[k];
                    }
                    if (ok && pass.lead == -1 && (j.rule == din || j.rule == en)) {
                        // Without a leading action: an unfavourable load case
                        // of an action that may lead only where it is forced.
                        int tied = 0;
                        for (size_t i = 0; i < n; ++i)
                            if (state[i] == 2 && j.cases[i].grouping && !may_lead(j.cases[i].action))
                                tied |= 1 << j.cases[i].grouping;
                        std::vector<char> forced(j.actions.size(), 0);
                        for (size_t i = 0; i < n; ++i) {
                            const int g = j.cases[i].grouping;
                            if (state[i] == 2 && may_lead(j.cases[i].action) &&
                                (j.cases[i].prescribed == 2 || (g != 0 && ((tied >> g) & 1))))
                                forced[static_cast<size_t>(j.cases[i].action)] = 1;
                        }
                        for (size_t i = 0; i < n; ++i)
                            if (state[i] == 2 && may_lead(j.cases[i].action) &&
                                !forced[static_cast<size_t>(j.cases[i].action)])
                                ok = false;
                    }
                    if (ok && lead_unfav) env.take(v);
                }
                size_t f = 0;
                for (; f < members.size(); ++f) {
                    const int a = j.cases[static_cast<size_t>(members[f][0])].action;
                    const bool may_be_empty = rows[static_cast<size_t>(a)].inf == 0.0 &&
                                              !(special(j.actions[static_cast<size_t>(a)].kind) && a == acting);
                    const size_t positions = members[f].size() + (may_be_empty ? 1 : 0);
                    if (++choice[f] < positions) break;
                    choice[f] = 0;
                }
                if (f == members.size()) break;
            }
        }
    return env;
}

// An own factor row of an action: partial factors of the kind, a psi_acc
// not above psi_lead, and now and then a variable action that relieves at
// gamma_inf > 0; the accidental and seismic actions at 1.0 (or, as DIN
// 18800 takes them, left out where they relieve).
Row own_row(int kind, const std::function<int(int)>& pick)
{
    const double psi_lead[] = {1.0, 0.9};
    const double psi_acc[] = {0.7, 0.5, 0.3, 0.0};
    const double g_sup[] = {1.35, 1.1, 1.0}, g_inf[] = {1.0, 0.9};
    const double q_sup[] = {1.5, 1.35}, q_inf[] = {0.0, 0.5, 0.3};
    Row r;
    if (kind == G || kind == P) {
        r.lead = r.acc = 1.0;
        r.sup = g_sup[pick(3)];
        r.inf = g_inf[pick(2)];
    } else if (special(kind)) {
        r.lead = r.acc = r.sup = 1.0;
        r.inf = pick(2) ? 1.0 : 0.0;
    } else {
        r.lead = psi_lead[pick(2)];
        r.acc = std::min(r.lead, psi_acc[pick(4)]);
        r.sup = q_sup[pick(2)];
        r.inf = q_inf[pick(3)];
    }
    return r;
}

Job random_job(std::mt19937& rng)
{
    const std::function<int(int)> pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    auto value = [&] { return std::uniform_real_distribution<double>(-10.0, 10.0)(rng); };
    Job j;
    j.rule = pick(4);
    j.limit_state = (j.rule == din || j.rule == en) && pick(3) == 0 ? 1 : 0;
    j.own = pick(4) == 0;
    j.w4 = pick(2);
    // Actions: a permanent one, two or three variable ones, a few of the
    // other kinds, and now and then two or three accidental or seismic ones.
    int number = 1;
    j.actions.push_back({number++, G, 0, 1, {}});
    const int nvar = 2 + pick(2);
    for (int k = 0; k < nvar; ++k)
        j.actions.push_back({number++, Q, kCategories[pick(5)], 1, {}});
    const int others[] = {L, L, C, P, A, E, G};
    const int nother = 1 + pick(3);
    for (int k = 0; k < nother; ++k) {
        const int kind = others[pick(7)];
        j.actions.push_back({number++, kind, kind == C ? 8 : 0, 1, {}});
    }
    const int extra = pick(3) == 0 ? 1 + pick(2) : 0;
    const int extra_kind = pick(2) ? A : E;
    for (int k = 0; k < extra; ++k)
        j.actions.push_back({number++, extra_kind, 0, 1, {}});
    for (Action& a : j.actions)
        a.own = own_row(a.kind, pick);
    bool has_a = false, has_e = false;
    for (const Action& a : j.actions)
        has_a = has_a || a.kind == A, has_e = has_e || a.kind == E;
    if (j.limit_state == 1) {
        j.combination = pick(3);
    } else if (!j.own) {
        std::vector<int> situations{persistent};
        if (has_a) situations.push_back(accidental);
        if (has_e && j.rule != din18800) situations.push_back(seismic);  // DIN 18800 has no seismic rows
        j.situation = situations[static_cast<size_t>(pick(static_cast<int>(situations.size())))];
        j.combination = j.rule == din && j.situation == persistent ? pick(3) : 0;
    }
    // One variable action kept from leading now and then (another still leads).
    if (pick(3) == 0) j.actions[2].may_lead = 0;
    // Load cases: one or two per action, at most kMaxCases; an alternative
    // folder of two or three load cases for one or two actions.
    int lc_number = 1;
    for (size_t a = 0; a < j.actions.size() && j.cases.size() < kMaxCases; ++a) {
        const bool alternative = j.folders < 2 && j.cases.size() + 3 <= kMaxCases && pick(4) == 0;
        const int count = alternative ? 2 + pick(2) : 1 + (pick(3) == 0 ? 1 : 0);
        for (int k = 0; k < count && j.cases.size() < kMaxCases; ++k) {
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
        type_.characteristic_factor = 1.0;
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
        rule->superposition_rule = j.rule;
        rule->check_kind = j.limit_state;
        rule->combination_type = j.combination;
        rule->leading_unfavourable = 1;
        rule->main_combinations = j.rule == din18800 ? j.w4 : 1;
        rule->factor_definition = j.own ? 2 : 1;
        rule->factor_selector = j.own ? 1 : j.situation;
        for (const Action& a : j.actions)
            if (j.own) rule->action_factors.push_back({a.number, 1, {a.own.lead, a.own.acc, a.own.sup, a.own.inf}});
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
    static const char* const kRules[] = {"DIN 1055-100", "EN 1990", "DIN 18800", "charakteristisch"};
    std::string s = std::string(kRules[j.rule]) + (j.limit_state ? " SLS" : " ULT") +
                    " s3=" + std::to_string(j.combination) + " e=" + std::to_string(j.situation) +
                    " w4=" + std::to_string(j.w4) + (j.own ? " own rows" : "") + "\n";
    for (const Action& a : j.actions) {
        s += "  action " + std::to_string(a.number) + " kind " + std::to_string(a.kind) + " cat " +
             std::to_string(a.category) + (a.may_lead ? "" : " kept");
        if (j.own)
            s += " row " + std::to_string(a.own.lead) + " " + std::to_string(a.own.acc) + " " +
                 std::to_string(a.own.sup) + " " + std::to_string(a.own.inf);
        s += "\n";
    }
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
    const int jobs = 400;
    int values = 0, collectives = 0, less = 0, more = 0;
    int by_rule[4] = {0, 0, 0, 0}, by_kind[6] = {0, 0, 0, 0, 0, 0}, own = 0, several = 0, liquid_exceptional = 0;
    for (int n = 0; n < jobs; ++n) {
        const Job j = random_job(rng);
        int count = 0;
        const Envelope got = generate(j, &count);
        const Envelope want = reference(j);
        collectives += count;
        ++by_rule[j.rule];
        ++by_kind[j.limit_state ? 3 + j.combination : j.situation];
        own += j.own;
        int a = 0, e = 0, l = 0;
        for (const Action& x : j.actions)
            a += x.kind == A, e += x.kind == E, l += x.kind == L;
        several += (a >= 2 && (j.own || j.situation == accidental)) || (e >= 2 && (j.own || j.situation == seismic));
        liquid_exceptional += l > 0 && j.situation != persistent;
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
    std::printf("random rule jobs: %d (DIN 1055-100 %d, EN 1990 %d, DIN 18800 %d, characteristic %d; own factor "
                "rows %d; persistent %d, accidental %d, seismic %d, characteristic %d, frequent %d, "
                "quasi-permanent %d; two or three accidental or seismic actions acting %d, a liquid pressure in "
                "the accidental or seismic situation %d), envelope values %d, generated collectives %d, less "
                "extreme %d, more extreme %d\n",
                jobs, by_rule[0], by_rule[1], by_rule[2], by_rule[3], own, by_kind[0], by_kind[1], by_kind[2],
                by_kind[3], by_kind[4], by_kind[5], several, liquid_exceptional, values, collectives, less, more);
}

}  // namespace
