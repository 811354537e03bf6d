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
// value more extreme is a combination the rules do not allow. So must the
// load cases that act in some collective, and the actions kept from leading
// that a rule leaves out of every collective (which its warning names).
//
// The first test draws alternative folders of one level and a few
// categories; the second draws wider: folder trees three levels deep
// (alternative and additive folders inside each other), every category of
// the combination-factor tables of both codes (snow above 1000 m too), the
// leading action unfavourable or not (w3), DIN 18800 in the seismic
// situation, groupings that hold a load case without a factor in the
// situation, and actions kept from leading under DIN 18800 without main
// combinations.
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

// Categories of the variable actions the first test draws (the psi
// columns): A, snow, wind, temperature, other actions. The second test
// draws all eleven columns: 0 A/B, 1 C/D, 2 E, 3 F, 4 G, 5 H, 6 snow and
// ice, 7 wind, 8 temperature, 9 ground settlements, 10 other actions.
const int kCategories[] = {0, 6, 7, 8, 10};
constexpr int kColumns = 11;

struct Psi {
    double p0, p1, p2, p2e;
};

// The rows of the combination-factor tables of the codes.
enum NormRow {
    kRowA,          // imposed loads, category A: residential
    kRowB,          // B: offices
    kRowC,          // C: congregation areas
    kRowD,          // D: shopping
    kRowE,          // E: storage
    kRowF,          // F: vehicles up to 30 kN
    kRowG,          // G: vehicles of 30 to 160 kN
    kRowH,          // H: roofs
    kRowSnowLow,    // snow and ice, sites up to NN + 1000 m
    kRowSnowHigh,   // snow and ice, sites above NN + 1000 m
    kRowWind,       // wind
    kRowTemp,       // temperature (not fire)
    kRowSettle,     // ground settlements
    kRowOther,      // other actions
    kNormRows
};

// psi0, psi1, psi2 and the psi2 of the seismic situation. EN 1990 Table
// A1.1 as the German annex gives it (DIN EN 1990/NA Table NA.A.1.1, other
// actions 0.8 / 0.7 / 0.5); in the seismic situation snow takes psi2 = 0.5
// (DIN EN 1990/NA, seismic situation), every other row its psi2.
const Psi kEnTable[kNormRows] = {
    {0.7, 0.5, 0.3, 0.3}, {0.7, 0.5, 0.3, 0.3}, {0.7, 0.7, 0.6, 0.6}, {0.7, 0.7, 0.6, 0.6},
    {1.0, 0.9, 0.8, 0.8}, {0.7, 0.7, 0.6, 0.6}, {0.7, 0.5, 0.3, 0.3}, {0.0, 0.0, 0.0, 0.0},
    {0.5, 0.2, 0.0, 0.5}, {0.7, 0.5, 0.2, 0.5}, {0.6, 0.2, 0.0, 0.0}, {0.6, 0.5, 0.0, 0.0},
    {1.0, 1.0, 1.0, 1.0}, {0.8, 0.7, 0.5, 0.5},
};
// DIN 1055-100 Table A.2 (other actions 0.8 / 0.7 / 0.5); DIN 1055-100 (16)
// takes psi2 in the seismic situation. It differs from the annex's table in
// psi1 of wind (0.5 against 0.2) and in psi2 of snow in the seismic
// situation.
const Psi kDinTable[kNormRows] = {
    {0.7, 0.5, 0.3, 0.3}, {0.7, 0.5, 0.3, 0.3}, {0.7, 0.7, 0.6, 0.6}, {0.7, 0.7, 0.6, 0.6},
    {1.0, 0.9, 0.8, 0.8}, {0.7, 0.7, 0.6, 0.6}, {0.7, 0.5, 0.3, 0.3}, {0.0, 0.0, 0.0, 0.0},
    {0.5, 0.2, 0.0, 0.0}, {0.7, 0.5, 0.2, 0.2}, {0.6, 0.5, 0.0, 0.0}, {0.6, 0.5, 0.0, 0.0},
    {1.0, 1.0, 1.0, 1.0}, {0.8, 0.7, 0.5, 0.5},
};

// The table row of a category (its psi column): A and B share a column, as
// C and D do (the codes give them the same values); the snow column takes
// the row of the site's height.
NormRow norm_row(int category, bool snow_high)
{
    static const NormRow kRows[kColumns] = {kRowA, kRowC, kRowE, kRowF, kRowG, kRowH, kRowSnowLow, kRowWind,
                                            kRowTemp, kRowSettle, kRowOther};
    const NormRow r = kRows[category];
    return r == kRowSnowLow && snow_high ? kRowSnowHigh : r;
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
// A load-case folder: an alternative one (kind 1: one member acts, a load
// case or a sub-folder) or an additive one (kind 0: every member acts),
// inside its parent folder (-1: none).
struct Folder {
    int action;
    int parent;
    int kind;
};
struct LoadCase {
    int number;
    int action;  // index into the actions
    int folder;  // folder index, -1 none
    int prescribed = 3;
    int grouping = 0;
    double effect[kEffects];
};
struct Job {
    std::vector<Action> actions;
    std::vector<LoadCase> cases;
    std::vector<Folder> folders;
    int rule = en;
    int limit_state = 0;  // 0 ultimate, 1 serviceability
    int combination = 0;  // s3
    int situation = persistent;
    int w3 = 1;           // the leading action acts unfavourably
    int w4 = 1;           // DIN 18800: the main combinations too
    bool own = false;     // own factor rows, one per action
    bool snow_high = false;  // a site above NN + 1000 m
};

bool variable(int kind) { return kind == Q || kind == L || kind == C; }
bool special(int kind) { return kind == A || kind == E; }

// The standard factors of an action, from the clauses.
Row standard_row(const Job& j, const Action& a)
{
    Row r;
    const bool with_psi = a.kind == Q || a.kind == C;  // liquid pressure and machine loads: psi 1.0
    const Psi p = (j.rule == en ? kEnTable : kDinTable)[norm_row(a.category, j.snow_high)];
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
        // action. The seismic situation is formed as the accidental one
        // with the seismic action in the place of the accidental action.
        // Prestress 1.2 / 1.0 as the rule's rows give it.
        r.lead = r.acc = 1.0;
        if (j.situation == accidental || j.situation == seismic) {
            if (with_psi) r.lead = r.acc = 0.9;
            if (a.kind == G || a.kind == P) r.sup = r.inf = 1.0;
            else if (variable(a.kind)) r.sup = 1.0;
            else if ((a.kind == A && j.situation == accidental) || (a.kind == E && j.situation == seismic))
                r.sup = 1.0;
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
            else r.lead = r.acc = p.p2e;                                 // (6.12b), DIN (16)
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

// A member of a folder: one of its load cases or one of its sub-folders.
struct Node {
    bool folder;
    int index;
    bool operator==(const Node& o) const { return folder == o.folder && index == o.index; }
};

// The brute-force enumeration. A combination: one accidental or seismic
// action (an action of kind 99 or 100 whose factors give it a line: the
// standard factors of its situation, or an own row), acting in every
// collective, the others absent (a load case without a factor in the
// situation has no state and binds nothing); a leading variable action
// among those that may lead, or none; of each alternative folder one
// member, a load case or a sub-folder (of a variable action's alternatives
// that do not relieve also none, never none of the accidental or seismic
// action's); a load case acts only where every alternative folder above it
// has chosen the member that holds it, at every level, and a member not
// chosen binds nothing; every acting load case unfavourable (gamma_sup) or
// favourable (gamma_inf; 0 leaves it out), a load case of the accidental
// or seismic action in the state that gives it a line whatever its
// prescribed state; with w3 = 1 the leading action with at least one
// unfavourable load case, and without a leading action, a variable action
// that may lead acting unfavourably only where a load case of it is forced
// to (prescribed unfavourable, or tied by a grouping to an unfavourable
// load case of an action that cannot lead), and then as a whole; with w3 =
// 0 every pattern under every leading action, none without; DIN 18800: the
// main combinations (w4 = 1) every action with psi_acc, and per variable
// action that may lead the secondary ones in which only it, the permanent
// and the accidental action act unfavourably, everything with psi_lead
// (DIN 18800-1 7.2.2, with a pass of the permanent and accidental actions
// alone where none would run; an action kept from leading under w4 = 0
// never acts); the acting load cases of a grouping all favourable or all
// unfavourable (in a secondary combination those of its action, the
// permanent and the accidental one); a prescribed load case in its state
// when it acts.
Envelope reference(const Job& j, std::vector<char>* appears = nullptr)
{
    Envelope env;
    const size_t n = j.cases.size();
    const size_t nf = j.folders.size();
    std::vector<Row> rows;
    for (const Action& a : j.actions)
        rows.push_back(j.own ? a.own : standard_row(j, a));
    // An action without a factor in the situation (no combination factor or
    // no partial factor: a seismic action in the persistent situation, wind
    // in a quasi-permanent rule) brings no line in any collective: its load
    // cases do not act, have no state and bind no grouping.
    auto may_lead = [&](int a) {
        return variable(j.actions[static_cast<size_t>(a)].kind) && j.actions[static_cast<size_t>(a)].may_lead;
    };
    bool any_may_lead = false;
    for (size_t a = 0; a < j.actions.size(); ++a)
        any_may_lead = any_may_lead || may_lead(static_cast<int>(a));
    // So does a variable action that a rule line keeps from leading where
    // the factors left to it are 0: under EN 1990 and DIN 1055-100 its
    // accompanying factor; under DIN 18800 its accompanying factor where
    // the combinations of all actions are formed (w4 = 1) and its leading
    // factor where it relieves in another action's secondary combination.
    auto idle = [&](int a) {
        const Row& r = rows[static_cast<size_t>(a)];
        if ((r.lead == 0 && r.acc == 0) || (r.sup == 0 && r.inf == 0)) return true;
        if (!variable(j.actions[static_cast<size_t>(a)].kind) || may_lead(a)) return false;
        if (j.rule == din || j.rule == en) return any_may_lead && r.acc == 0;
        if (j.rule == din18800) return !(j.w4 && r.acc != 0) && !((any_may_lead || !j.w4) && r.lead * r.inf != 0);
        return false;
    };
    if (appears) appears->assign(n, 0);
    std::vector<int> specials;  // those with load cases
    for (size_t a = 0; a < j.actions.size(); ++a) {
        bool cases = false;
        for (const LoadCase& lc : j.cases)
            cases = cases || lc.action == static_cast<int>(a);
        if (special(j.actions[a].kind) && cases && !idle(static_cast<int>(a)))
            specials.push_back(static_cast<int>(a));
    }
    if (specials.empty()) specials.push_back(-1);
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
    // Members of each folder (its load cases, its sub-folders) and the
    // alternative folders, whose choice is a digit of the enumeration.
    std::vector<std::vector<Node>> members(nf);
    for (size_t i = 0; i < n; ++i)
        if (j.cases[i].folder >= 0)
            members[static_cast<size_t>(j.cases[i].folder)].push_back({false, static_cast<int>(i)});
    for (size_t f = 0; f < nf; ++f)
        if (j.folders[f].parent >= 0)
            members[static_cast<size_t>(j.folders[f].parent)].push_back({true, static_cast<int>(f)});
    std::vector<size_t> alternatives;
    for (size_t f = 0; f < nf; ++f)
        if (j.folders[f].kind == 1 && !members[f].empty()) alternatives.push_back(f);
    std::vector<char> acts(n);
    std::vector<int> on, state(n);
    for (int acting : specials) {
        // An alternative folder may have no member chosen where no load
        // case below it brings a line where it relieves (gamma_inf 0: the
        // alternatives of a variable action) and none is of the acting
        // accidental or seismic action.
        std::vector<char> may_be_empty(nf, 1);
        for (const LoadCase& lc : j.cases) {
            const int a = lc.action;
            const bool acting_special = special(j.actions[static_cast<size_t>(a)].kind) && a == acting;
            if (rows[static_cast<size_t>(a)].inf == 0.0 && !acting_special) continue;
            for (int f = lc.folder; f >= 0; f = j.folders[static_cast<size_t>(f)].parent)
                may_be_empty[static_cast<size_t>(f)] = 0;
        }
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
            std::vector<size_t> choice(nf, 0);
            for (;;) {
                on.clear();
                for (size_t i = 0; i < n; ++i) {
                    const int a = j.cases[i].action;
                    acts[i] = !idle(a) && !(special(j.actions[static_cast<size_t>(a)].kind) && a != acting);
                    Node node{false, static_cast<int>(i)};
                    for (int f = j.cases[i].folder; f >= 0 && acts[i]; f = j.folders[static_cast<size_t>(f)].parent) {
                        const std::vector<Node>& m = members[static_cast<size_t>(f)];
                        const size_t c = choice[static_cast<size_t>(f)];
                        if (j.folders[static_cast<size_t>(f)].kind == 1 && (c >= m.size() || !(m[c] == node)))
                            acts[i] = 0;
                        node = {true, f};
                    }
                    state[i] = 0;
                    if (acts[i]) on.push_back(static_cast<int>(i));
                }
                const size_t m = on.size();
                for (uint32_t bits = 0; bits < (1u << m); ++bits) {
                    bool ok = true, lead_unfav = pass.lead < 0 || pass.secondary || !j.w3;
                    int group_state[10] = {0};
                    double v[kEffects] = {0, 0, 0, 0};
                    for (size_t b = 0; b < m && ok; ++b) {
                        const size_t i = static_cast<size_t>(on[b]);
                        state[i] = (bits >> b & 1) ? 2 : 1;
                        const LoadCase& lc = j.cases[i];
                        const int a = lc.action;
                        const int kind = j.actions[static_cast<size_t>(a)].kind;
                        const int forced = forced_state(a);
                        if (forced) {
                            if (state[i] != forced) ok = false;
                        } else if (lc.prescribed != 3 && lc.prescribed != state[i]) {
                            ok = false;
                        }
                        const bool counts = !pass.secondary || a == pass.lead || kind == G || kind == P || a == acting;
                        const Row& row = rows[static_cast<size_t>(a)];
                        if (pass.secondary && state[i] == 2 && !counts && row.sup * psi(a) != 0) ok = false;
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
                        for (int i : on)
                            if (state[static_cast<size_t>(i)] == 2 && j.cases[static_cast<size_t>(i)].grouping &&
                                !may_lead(j.cases[static_cast<size_t>(i)].action))
                                tied |= 1 << j.cases[static_cast<size_t>(i)].grouping;
                        // A forced load case forces the load cases tied to it.
                        for (int before = -1; before != tied;) {
                            before = tied;
                            for (int i : on) {
                                const LoadCase& lc = j.cases[static_cast<size_t>(i)];
                                if (state[static_cast<size_t>(i)] == 2 && may_lead(lc.action) && lc.grouping &&
                                    (lc.prescribed == 2 || ((tied >> lc.grouping) & 1)))
                                    tied |= 1 << lc.grouping;
                            }
                        }
                        std::vector<char> forced(j.actions.size(), 0);
                        for (int i : on) {
                            const LoadCase& lc = j.cases[static_cast<size_t>(i)];
                            if (state[static_cast<size_t>(i)] == 2 && may_lead(lc.action) &&
                                (lc.prescribed == 2 || (lc.grouping != 0 && ((tied >> lc.grouping) & 1))))
                                forced[static_cast<size_t>(lc.action)] = 1;
                        }
                        for (int i : on) {
                            const int a = j.cases[static_cast<size_t>(i)].action;
                            if (state[static_cast<size_t>(i)] == 2 && may_lead(a) && !forced[static_cast<size_t>(a)])
                                ok = false;
                        }
                    }
                    if (!ok || !lead_unfav) continue;
                    env.take(v);
                    for (size_t b = 0; appears && b < m; ++b) {
                        const size_t i = static_cast<size_t>(on[b]);
                        const Row& r = rows[static_cast<size_t>(j.cases[i].action)];
                        if ((state[i] == 2 ? r.sup : r.inf) * psi(j.cases[i].action) != 0) (*appears)[i] = 1;
                    }
                }
                size_t k = 0;
                for (; k < alternatives.size(); ++k) {
                    const size_t f = alternatives[k];
                    const size_t positions = members[f].size() + (may_be_empty[f] ? 1 : 0);
                    if (++choice[f] < positions) break;
                    choice[f] = 0;
                }
                if (k == alternatives.size()) break;
            }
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

// The situation and combination of a job of standard factors: the
// persistent one, the accidental one where an accidental action is
// present, the seismic one where a seismic action is (DIN 18800 too when
// `din18800_seismic`).
void draw_situation(Job& j, const std::function<int(int)>& pick, bool din18800_seismic)
{
    bool has_a = false, has_e = false;
    for (const Action& a : j.actions)
        has_a = has_a || a.kind == A, has_e = has_e || a.kind == E;
    if (j.limit_state == 1) {
        j.combination = pick(3);
    } else if (!j.own) {
        std::vector<int> situations{persistent};
        if (has_a) situations.push_back(accidental);
        if (has_e && (j.rule != din18800 || din18800_seismic)) situations.push_back(seismic);
        j.situation = situations[static_cast<size_t>(pick(static_cast<int>(situations.size())))];
        j.combination = j.rule == din && j.situation == persistent ? pick(3) : 0;
    }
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
    draw_situation(j, pick, false);  // DIN 18800 has no seismic rows in these draws
    // One variable action kept from leading now and then (another still leads).
    if (pick(3) == 0) j.actions[2].may_lead = 0;
    // Load cases: one or two per action, at most kMaxCases; an alternative
    // folder of two or three load cases for one or two actions.
    int lc_number = 1;
    for (size_t a = 0; a < j.actions.size() && j.cases.size() < kMaxCases; ++a) {
        const bool alternative = j.folders.size() < 2 && j.cases.size() + 3 <= kMaxCases && pick(4) == 0;
        const int count = alternative ? 2 + pick(2) : 1 + (pick(3) == 0 ? 1 : 0);
        const int folder = alternative ? static_cast<int>(j.folders.size()) : -1;
        for (int k = 0; k < count && j.cases.size() < kMaxCases; ++k) {
            LoadCase lc{lc_number++, static_cast<int>(a), folder, 3, 0, {}};
            for (double& e : lc.effect)
                e = value();
            j.cases.push_back(lc);
        }
        if (alternative) j.folders.push_back({static_cast<int>(a), -1, 1});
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

// A folder of the action inside `parent` (-1: at the top) at the given
// depth (1 at the top) with two or three members, each a load case or,
// down to the third level, a sub-folder of its own: at the top mostly an
// alternative folder, below an alternative or an additive one. `deep`
// makes the first member of every folder a sub-folder while the depth and
// the load cases left allow, so that the tree reaches the third level.
void add_folder(Job& j, int action, int parent, int depth, bool deep, int& lc_number,
                const std::function<int(int)>& pick, const std::function<double()>& value)
{
    const int f = static_cast<int>(j.folders.size());
    j.folders.push_back({action, parent, depth == 1 ? (pick(4) ? 1 : 0) : (pick(3) ? 1 : 0)});
    const int count = 2 + pick(2);
    for (int k = 0; k < count; ++k) {
        const int room = kMaxCases - static_cast<int>(j.cases.size());
        if (room <= 0) break;
        if (depth < 3 && room >= 2 && ((deep && k == 0) || pick(3) == 0)) {
            add_folder(j, action, f, depth + 1, deep, lc_number, pick, value);
            continue;
        }
        LoadCase lc{lc_number++, action, f, 3, 0, {}};
        for (double& e : lc.effect)
            e = value();
        j.cases.push_back(lc);
    }
}

// The wider draws: folder trees three levels deep, every psi column of
// both codes and both snow rows, w3 0 and 1, DIN 18800 in the seismic
// situation, a grouping holding a load case without a factor in the
// situation, actions kept from leading under DIN 18800 with w4 = 0.
Job wide_job(std::mt19937& rng)
{
    const std::function<int(int)> pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    const std::function<double()> value = [&] { return std::uniform_real_distribution<double>(-10.0, 10.0)(rng); };
    Job j;
    j.rule = pick(4);
    j.limit_state = (j.rule == din || j.rule == en) && pick(3) == 0 ? 1 : 0;
    j.own = pick(5) == 0;
    j.w3 = pick(2);
    j.w4 = pick(2);
    j.snow_high = pick(3) == 0;
    int number = 1;
    j.actions.push_back({number++, G, 0, 1, {}});
    const int nvar = 2 + pick(2);
    for (int k = 0; k < nvar; ++k)
        j.actions.push_back({number++, Q, pick(kColumns), 1, {}});
    const int others[] = {L, C, C, P, A, E, E, G};
    const int nother = 1 + pick(3);
    for (int k = 0; k < nother; ++k) {
        const int kind = others[pick(8)];
        j.actions.push_back({number++, kind, kind == C ? pick(kColumns) : 0, 1, {}});
    }
    const int extra = pick(3) == 0 ? 1 + pick(2) : 0;
    const int extra_kind = pick(2) ? A : E;
    for (int k = 0; k < extra; ++k)
        j.actions.push_back({number++, extra_kind, 0, 1, {}});
    for (Action& a : j.actions)
        a.own = own_row(a.kind, pick);
    draw_situation(j, pick, true);
    // A variable action kept from leading (another still leads): often
    // under DIN 18800 without main combinations, where it acts nowhere.
    if (pick(j.rule == din18800 && !j.w4 ? 2 : 3) == 0) j.actions[2].may_lead = 0;
    // Load cases: per action a folder tree now and then (at most two per
    // job, half of them three levels deep), else one or two load cases.
    int lc_number = 1, trees = 0;
    for (size_t a = 0; a < j.actions.size() && j.cases.size() < kMaxCases; ++a) {
        if (trees < 2 && j.cases.size() + 3 <= kMaxCases && pick(8) == 0) {
            ++trees;
            add_folder(j, static_cast<int>(a), -1, 1, pick(2) == 0, lc_number, pick, value);
            continue;
        }
        const int count = 1 + (pick(3) == 0 ? 1 : 0);
        for (int k = 0; k < count && j.cases.size() < kMaxCases; ++k) {
            LoadCase lc{lc_number++, static_cast<int>(a), -1, 3, 0, {}};
            for (double& e : lc.effect)
                e = value();
            j.cases.push_back(lc);
        }
    }
    const int n = static_cast<int>(j.cases.size());
    const int groupings = pick(3);
    for (int g = 1; g <= groupings; ++g)
        for (int k = 0; k < 2 + pick(2); ++k)
            j.cases[static_cast<size_t>(pick(n))].grouping = g;
    for (LoadCase& lc : j.cases)
        if (pick(6) == 0) lc.prescribed = 1 + pick(2);
    // A load case without a factor in the situation (standard factors: an
    // accidental action outside the accidental situation, a seismic one
    // outside the seismic situation) prescribed favourable or unfavourable
    // in a grouping with others: it has no state and binds nothing.
    if (!j.own && pick(3) != 0) {
        std::vector<int> idle;
        for (int i = 0; i < n; ++i) {
            const int kind = j.actions[static_cast<size_t>(j.cases[static_cast<size_t>(i)].action)].kind;
            if ((kind == A && (j.limit_state == 1 || j.situation != accidental)) ||
                (kind == E && (j.limit_state == 1 || j.situation != seismic)))
                idle.push_back(i);
        }
        if (!idle.empty()) {
            const int g = 3 + pick(3);
            LoadCase& x = j.cases[static_cast<size_t>(idle[static_cast<size_t>(pick(static_cast<int>(idle.size())))])];
            x.grouping = g;
            x.prescribed = 1 + pick(2);
            for (int k = 0; k < 1 + pick(2); ++k)
                j.cases[static_cast<size_t>(pick(n))].grouping = g;
        }
    }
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
        Nchw_SetSnowAbove1000(0);
        Comb_ResetFactorTable();
        Reset_NAD_State();
        NchwRuleTest::TearDown();
    }

    // Publishes the job, generates its rule and answers the envelope of the
    // collectives (their count in *count; in appears, by load case, 1 where
    // it has a line in a collective).
    Envelope generate(const Job& j, int* count, std::vector<char>* appears)
    {
        // The site's height chooses the snow row of the annex and of DIN.
        Nchw_SetSnowAbove1000(j.snow_high ? 1 : 0);
        Comb_TakeNadFactors();
        Comb_ResetLists();
        Comb_BeginActions(static_cast<int>(j.actions.size()));
        for (const Action& a : j.actions)
            Comb_AddAction(a.number, "A", a.kind, a.category, 0, 0, 0);
        Comb_BeginFolders(static_cast<int>(j.folders.size()));
        for (size_t f = 0; f < j.folders.size(); ++f) {
            const Folder& x = j.folders[f];
            Comb_AddFolder(x.kind == 1 ? "alternativ" : "additiv", x.action, x.parent, x.kind, static_cast<int>(f));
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
        rule->leading_unfavourable = j.w3;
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
        appears->assign(j.cases.size(), 0);
        for (const CollectiveEntry* c = AutoLkomCheck().collectives.head; c; c = c->next) {
            double v[kEffects] = {0, 0, 0, 0};
            for (const CollectiveLine& l : c->lines) {
                for (int k = 0; k < kEffects; ++k)
                    v[k] += l.product * effect_of[static_cast<size_t>(l.load_case * kEffects + k)];
                for (size_t i = 0; i < j.cases.size(); ++i)
                    if (j.cases[i].number == l.load_case) (*appears)[i] = 1;
            }
            env.take(v);
            ++*count;
        }
        return env;
    }

    // Draws `jobs` jobs, compares each envelope value with the enumeration
    // and answers the counts of the comparison.
    struct Tally {
        int values = 0, collectives = 0, less = 0, more = 0, case_differs = 0, kept_out = 0;
    };
    Tally compare(std::mt19937& rng, int jobs, Job (*draw)(std::mt19937&),
                  const std::function<void(const Job&)>& note = nullptr)
    {
        Tally t;
        for (int n = 0; n < jobs; ++n) {
            const Job j = draw(rng);
            if (note) note(j);
            int count = 0;
            std::vector<char> got_cases, want_cases;
            const Envelope got = generate(j, &count, &got_cases);
            const Envelope want = reference(j, &want_cases);
            t.collectives += count;
            // The load cases that act in some collective: none left out, none
            // brought in that the rules keep out (an action kept from leading
            // under DIN 18800 without main combinations acts nowhere).
            for (size_t i = 0; i < j.cases.size(); ++i) {
                t.case_differs += got_cases[i] != want_cases[i];
                EXPECT_EQ(got_cases[i], want_cases[i])
                    << "job " << n << ", load case " << j.cases[i].number << " in a collective\n" << describe(j);
            }
            // The actions kept from leading that DIN 18800 without main
            // combinations leaves out of every collective, for the rule's
            // warning: those with load cases none of which acts, unless a
            // factor 0 as the leading action (of the situation or the own
            // row) keeps them out. Under every other rule none.
            std::vector<int> kept_out;
            for (size_t a = 0; j.rule == din18800 && !j.w4 && a < j.actions.size(); ++a) {
                const Action& x = j.actions[a];
                const Row r = j.own ? x.own : standard_row(j, x);
                bool cases = false, acting = false;
                for (size_t i = 0; i < j.cases.size(); ++i)
                    if (j.cases[i].action == static_cast<int>(a)) cases = true, acting = acting || want_cases[i];
                if (variable(x.kind) && !x.may_lead && cases && !acting && r.lead * r.sup != 0)
                    kept_out.push_back(static_cast<int>(a));
            }
            t.kept_out += static_cast<int>(kept_out.size());
            EXPECT_EQ(Lkom_KeptActionsLeftOut(), kept_out) << "job " << n << ", actions left out\n" << describe(j);
            for (int k = 0; k < kEffects; ++k) {
                const double tol = 2e-3;
                t.values += 2;
                // Less extreme: a governing combination is missing.
                if (got.hi[k] < want.hi[k] - tol || got.lo[k] > want.lo[k] + tol) ++t.less;
                // More extreme: a combination the rules do not allow.
                if (got.hi[k] > want.hi[k] + tol || got.lo[k] < want.lo[k] - tol) ++t.more;
                EXPECT_NEAR(got.hi[k], want.hi[k], tol) << "job " << n << ", effect " << k << ", max\n" << describe(j);
                EXPECT_NEAR(got.lo[k], want.lo[k], tol) << "job " << n << ", effect " << k << ", min\n" << describe(j);
            }
        }
        return t;
    }

    static std::string describe(const Job& j)
    {
        static const char* const kRules[] = {"DIN 1055-100", "EN 1990", "DIN 18800", "charakteristisch"};
        std::string s = std::string(kRules[j.rule]) + (j.limit_state ? " SLS" : " ULT") +
                        " s3=" + std::to_string(j.combination) + " e=" + std::to_string(j.situation) +
                        " w3=" + std::to_string(j.w3) + " w4=" + std::to_string(j.w4) + (j.own ? " own rows" : "") +
                        (j.snow_high ? " snow above 1000 m" : "") + "\n";
        for (const Action& a : j.actions) {
            s += "  action " + std::to_string(a.number) + " kind " + std::to_string(a.kind) + " cat " +
                 std::to_string(a.category) + (a.may_lead ? "" : " kept");
            if (j.own)
                s += " row " + std::to_string(a.own.lead) + " " + std::to_string(a.own.acc) + " " +
                     std::to_string(a.own.sup) + " " + std::to_string(a.own.inf);
            s += "\n";
        }
        for (size_t f = 0; f < j.folders.size(); ++f)
            s += "  folder " + std::to_string(f) + (j.folders[f].kind == 1 ? " alternative" : " additive") +
                 " action " + std::to_string(j.folders[f].action + 1) + " parent " +
                 std::to_string(j.folders[f].parent) + "\n";
        for (const LoadCase& lc : j.cases) {
            s += "  lc " + std::to_string(lc.number) + " action " + std::to_string(lc.action + 1) + " folder " +
                 std::to_string(lc.folder) + " state " + std::to_string(lc.prescribed) + " grouping " +
                 std::to_string(lc.grouping) + " effects";
            for (double e : lc.effect)
                s.append(" ").append(std::to_string(e));
            s += "\n";
        }
        return s;
    }
};

TEST_F(LkomRandomTest, EveryEnvelopeValueEqualsTheEnumerationOfTheRules)
{
    std::mt19937 rng(19860301u);
    const int jobs = 400;
    int by_rule[4] = {0, 0, 0, 0}, by_kind[6] = {0, 0, 0, 0, 0, 0}, own = 0, several = 0, liquid_exceptional = 0;
    const Tally t = compare(rng, jobs, random_job, [&](const Job& j) {
        ++by_rule[j.rule];
        ++by_kind[j.limit_state ? 3 + j.combination : j.situation];
        own += j.own;
        int a = 0, e = 0, l = 0;
        for (const Action& x : j.actions)
            a += x.kind == A, e += x.kind == E, l += x.kind == L;
        several += (a >= 2 && (j.own || j.situation == accidental)) || (e >= 2 && (j.own || j.situation == seismic));
        liquid_exceptional += l > 0 && j.situation != persistent;
    });
    std::printf("random rule jobs: %d (DIN 1055-100 %d, EN 1990 %d, DIN 18800 %d, characteristic %d; own factor "
                "rows %d; persistent %d, accidental %d, seismic %d, characteristic %d, frequent %d, "
                "quasi-permanent %d; two or three accidental or seismic actions acting %d, a liquid pressure in "
                "the accidental or seismic situation %d), envelope values %d, generated collectives %d, less "
                "extreme %d, more extreme %d, load cases acting otherwise %d\n",
                jobs, by_rule[0], by_rule[1], by_rule[2], by_rule[3], own, by_kind[0], by_kind[1], by_kind[2],
                by_kind[3], by_kind[4], by_kind[5], several, liquid_exceptional, t.values, t.collectives, t.less,
                t.more, t.case_differs);
}

// The wider draws. What the jobs hold is counted and printed; each kind of
// draw must occur, so that a change of the draws cannot lose one unseen.
TEST_F(LkomRandomTest, FolderTreesEveryCategoryW3AndTheSeismicDin18800EqualTheEnumeration)
{
    // The codes give categories A and B, and C and D, the same factors:
    // the rules' one column for each pair serves both.
    for (const Psi* t : {kEnTable, kDinTable}) {
        EXPECT_EQ(t[kRowA].p0, t[kRowB].p0);
        EXPECT_EQ(t[kRowA].p1, t[kRowB].p1);
        EXPECT_EQ(t[kRowA].p2, t[kRowB].p2);
        EXPECT_EQ(t[kRowC].p0, t[kRowD].p0);
        EXPECT_EQ(t[kRowC].p1, t[kRowD].p1);
        EXPECT_EQ(t[kRowC].p2, t[kRowD].p2);
    }
    std::mt19937 rng(20261217u);
    const int jobs = 1000;
    int deep = 0, nested = 0, w3_off = 0, din18800_seismic = 0, idle_grouped = 0, kept_w4_off = 0, snow_high = 0;
    int columns[2][kColumns] = {};  // by code (DIN, EN) the psi columns drawn with standard factors
    const Tally t = compare(rng, jobs, wide_job, [&](const Job& j) {
        int depth = 0;
        for (const LoadCase& lc : j.cases) {
            int d = 0;
            for (int f = lc.folder; f >= 0; f = j.folders[static_cast<size_t>(f)].parent)
                ++d;
            depth = std::max(depth, d);
        }
        deep += depth >= 3;
        nested += depth == 2;
        w3_off += (j.rule == din || j.rule == en) && !j.w3;
        din18800_seismic += j.rule == din18800 && !j.own && j.situation == seismic;
        snow_high += j.snow_high;
        bool idle = false;
        for (const LoadCase& lc : j.cases) {
            const int kind = j.actions[static_cast<size_t>(lc.action)].kind;
            idle = idle || (lc.grouping && lc.prescribed != 3 && !j.own &&
                            ((kind == A && (j.limit_state == 1 || j.situation != accidental)) ||
                             (kind == E && (j.limit_state == 1 || j.situation != seismic))));
        }
        idle_grouped += idle;
        kept_w4_off += j.rule == din18800 && !j.w4 && !j.actions[2].may_lead;
        if (!j.own && (j.rule == din || j.rule == en))
            for (const Action& a : j.actions)
                if (a.kind == Q || a.kind == C) columns[j.rule][a.category] = 1;
    });
    int din_columns = 0, en_columns = 0;
    for (int c = 0; c < kColumns; ++c)
        din_columns += columns[din][c], en_columns += columns[en][c];
    std::printf("wider random rule jobs: %d (folder trees three levels deep %d, two levels %d; w3 = 0 %d; DIN 18800 "
                "seismic %d; a load case without a factor in the situation, prescribed, in a grouping %d; an action "
                "kept from leading under DIN 18800 with w4 = 0 %d; snow above 1000 m %d; psi columns drawn DIN %d, "
                "EN %d), envelope values %d, generated collectives %d, less extreme %d, more extreme %d, load cases "
                "acting otherwise %d, kept actions left out %d\n",
                jobs, deep, nested, w3_off, din18800_seismic, idle_grouped, kept_w4_off, snow_high, din_columns,
                en_columns, t.values, t.collectives, t.less, t.more, t.case_differs, t.kept_out);
    EXPECT_GT(deep, 0);
    EXPECT_GT(w3_off, 0);
    EXPECT_GT(din18800_seismic, 0);
    EXPECT_GT(idle_grouped, 0);
    EXPECT_GT(kept_w4_off, 0);
    EXPECT_GT(t.kept_out, 0);
    EXPECT_EQ(din_columns, kColumns);
    EXPECT_EQ(en_columns, kColumns);
}

}  // namespace
