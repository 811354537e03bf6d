// Seeded random comparison of the generated load collectives with an
// enumeration of every state the clauses allow, written here from the
// combination rules and not from the generator's passes: EN 1990 (6.10),
// (6.11b), (6.12b), (6.14b) to (6.16b) with the German annex, DIN 1055-100
// (14) to (17) and (22) to (24), the basic and accidental combinations of
// DIN 18800-1 7.2.2 (and its serviceability state, gamma_F = psi = 1.0, without an accidental
// or seismic action also where the rule asks for their situation) and
// the characteristic values alone, with what the rule
// lines add (actions kept from leading, load cases prescribed favourable or
// unfavourable, groupings, w3 and w4, alternative folders).
//
// A combination of the enumeration is: the accidental or seismic action
// that acts (one at a time), the frame (the leading action or none; DIN
// 18800 the combination of all actions or the one of a single variable
// action), and a state of every load case: absent (an alternative not
// chosen, or no line in any collective of the rule: no state), favourable
// or unfavourable. Every combination is tried and kept where the clauses
// admit it; the envelope (least and largest of each effect) over the kept
// ones must equal the envelope over the generated collectives. Where they
// differ the test names the job, the effect, both values and the collective
// or combination that gives each.
#include "editors/comb_factors.h"
#include "editors/comb_lkom.h"
#include "editors/comb_rules.h"
#include "editors/nchw_genrule.h"
#include "editors/nchw_model.h"
#include "editors/tests/nchw_rule_fixture.h"
#include "nad/nadstate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

// ---- readings of DIN 18800-1 7.2.2 for prestress ------------------------------
//
// 7.2.2 forms the basic combinations from the permanent actions with all
// unfavourable variable actions (psi 0.9) and from the permanent actions
// with one variable action. Prestress is a permanent action: it belongs to
// both combinations, in the state the rule gives it (a prescribed state
// too), and a grouping weighs it with the permanent actions. The norm gives
// prestress no partial factor of its own; the factor table's DIN 18800 row
// takes gamma_P = 1.2 where it acts unfavourably and 1.0 where it relieves,
// in both combinations alike (1.0 both ways in the accidental situation).
//
// The constants hold that reading; gamma_P = 1.0 both ways is had by setting
// the two factors to 1.0.
constexpr double kDin18800GammaPSupAllActions = 1.2;
constexpr double kDin18800GammaPSupOneVariable = 1.2;
constexpr bool kDin18800PrestressActsAsPermanent = true;

constexpr int kEffects = 3;
constexpr int kMaxCases = 9;

enum Kind { G = 1, Q = 2, L = 3, C = 4, P = 5, A = 99, E = 100 };
enum Situation { persistent = 0, accidental = 1, seismic = 2 };
enum Rule { din = 0, en = 1, din18800 = 2, characteristic = 3 };

bool variable(int kind) { return kind == Q || kind == L || kind == C; }
bool special(int kind) { return kind == A || kind == E; }

// psi0, psi1, psi2 and psi2 of the seismic situation by psi column (0 A/B,
// 1 C/D, 2 E, 3 F, 4 G, 5 H roofs, 6 snow up to NN + 1000 m, 7 wind, 8
// temperature, 9 ground settlements, 10 other actions; 11 snow above
// 1000 m). EN 1990 Table A1.1 with DIN EN 1990/NA Table NA.A.1.1 (snow
// psi2 0.5 in the seismic situation); DIN 1055-100 Table A.2 (psi1 of wind
// 0.5).
struct Psi {
    double p0, p1, p2, p2e;
};
const Psi kEn[12] = {{0.7, 0.5, 0.3, 0.3}, {0.7, 0.7, 0.6, 0.6}, {1.0, 0.9, 0.8, 0.8}, {0.7, 0.7, 0.6, 0.6},
                     {0.7, 0.5, 0.3, 0.3}, {0.0, 0.0, 0.0, 0.0}, {0.5, 0.2, 0.0, 0.5}, {0.6, 0.2, 0.0, 0.0},
                     {0.6, 0.5, 0.0, 0.0}, {1.0, 1.0, 1.0, 1.0}, {0.8, 0.7, 0.5, 0.5}, {0.7, 0.5, 0.2, 0.5}};
const Psi kDin[12] = {{0.7, 0.5, 0.3, 0.3}, {0.7, 0.7, 0.6, 0.6}, {1.0, 0.9, 0.8, 0.8}, {0.7, 0.7, 0.6, 0.6},
                      {0.7, 0.5, 0.3, 0.3}, {0.0, 0.0, 0.0, 0.0}, {0.5, 0.2, 0.0, 0.0}, {0.6, 0.5, 0.0, 0.0},
                      {0.6, 0.5, 0.0, 0.0}, {1.0, 1.0, 1.0, 1.0}, {0.8, 0.7, 0.5, 0.5}, {0.7, 0.5, 0.2, 0.2}};

// Factors of an action: psi as it leads and as it accompanies (DIN 18800:
// in the combination of one variable action and in that of all actions),
// gamma where it acts unfavourably and where it relieves (0: no line).
struct Row {
    double lead = 0, acc = 0, sup = 0, inf = 0;
};

struct Action {
    int number, kind, category;
    bool may_lead;
    Row own;
};
// kind 1: alternative folder (one member acts), 0: additive (all act).
struct Folder {
    int action, parent, kind;
};
struct LoadCase {
    int number, action, folder, prescribed, grouping;
    double effect[kEffects];
};
struct Job {
    std::vector<Action> actions;
    std::vector<Folder> folders;
    std::vector<LoadCase> cases;
    int rule = en, limit_state = 0, combination = 0, situation = persistent, w3 = 1, w4 = 1;
    bool own = false, snow_high = false;
};

// The standard factors of an action from the clauses. `all_actions`: DIN
// 18800, the combination of all actions (else that of one variable action).
Row standard_row(const Job& j, const Action& a, bool all_actions)
{
    Row r;
    const bool with_psi = a.kind == Q || a.kind == C;  // liquid pressure and machine loads: psi 1.0
    const int column = a.category == 6 && j.snow_high ? 11 : a.category;
    const Psi p = (j.rule == en ? kEn : kDin)[column];
    const bool own_situation = (a.kind == A && j.situation == accidental) || (a.kind == E && j.situation == seismic);
    if (j.rule == characteristic) {  // characteristic values, a relieving variable action left out
        r.lead = r.acc = 1.0;
        if (a.kind == G) r.sup = r.inf = 1.0;
        else if (variable(a.kind) || a.kind == P || own_situation) r.sup = 1.0;
        return r;
    }
    if (j.rule == din18800) {  // gamma_F 1.35 / 1.0 and 1.5, psi 0.9; accidental: 1.0, psi 0.9
        r.lead = r.acc = 1.0;
        if (j.limit_state == 1) {  // serviceability: gamma_F = 1.0 and psi = 1.0 whatever s3
            if (a.kind == G || a.kind == P) r.sup = r.inf = 1.0;
            else if (variable(a.kind)) r.sup = 1.0;
            return r;
        }
        if (j.situation != persistent) {
            if (with_psi) r.lead = r.acc = 0.9;
            if (a.kind == G || a.kind == P) r.sup = r.inf = 1.0;
            else if (variable(a.kind) || own_situation) r.sup = 1.0;
            return r;
        }
        if (with_psi) r.acc = 0.9;
        if (a.kind == G) r.sup = 1.35, r.inf = 1.0;
        else if (variable(a.kind)) r.sup = 1.5;
        else if (a.kind == P) r.sup = all_actions ? kDin18800GammaPSupAllActions : kDin18800GammaPSupOneVariable, r.inf = 1.0;
        return r;
    }
    r.lead = r.acc = 1.0;
    if (j.limit_state == 1) {  // (6.14b) to (6.16b), DIN (22) to (24)
        if (with_psi) {
            if (j.combination == 0) r.acc = p.p0;
            else if (j.combination == 1) r.lead = p.p1, r.acc = p.p2;
            else r.lead = r.acc = p.p2;
        }
        if (a.kind == G || a.kind == P) r.sup = r.inf = 1.0;
        else if (variable(a.kind)) r.sup = 1.0;
        return r;
    }
    if (j.situation != persistent) {  // (6.11b) / (6.12b), DIN (15) / (16)
        if (with_psi) {
            if (j.situation == accidental) r.lead = p.p1, r.acc = p.p2;
            else r.lead = r.acc = p.p2e;
        }
        if (a.kind == G || a.kind == P || own_situation) r.sup = r.inf = 1.0;
        else if (variable(a.kind)) r.sup = 1.0;
        return r;
    }
    if (with_psi) r.acc = p.p0;  // (6.10), DIN (14)
    if (a.kind == G) {
        if (j.rule == din && j.combination == 1) r.sup = 1.10, r.inf = 0.90;
        else if (j.rule == din && j.combination == 2) r.sup = 1.05, r.inf = 0.95;
        else r.sup = 1.35, r.inf = 1.0;
    } else if (a.kind == Q) {
        r.sup = 1.5;
    } else if (a.kind == L) {
        r.sup = 1.35;
    } else if (a.kind == C) {
        r.sup = 1.0;
    } else if (a.kind == P) {
        r.sup = r.inf = 1.0;
    }
    return r;
}

// ---- the enumeration ---------------------------------------------------------

// A frame of a combination. EN 1990 and DIN 1055-100: the leading action
// (lead >= 0) or none (-1). DIN 18800: the combination of all actions
// (all), or that of one variable action (lead; -2: of none, the permanent
// and the accidental action alone). The characteristic rule: one frame.
struct Frame {
    int lead;
    bool all;
};

struct Witness {
    int special = -1;
    Frame frame{-1, false};
    std::vector<int> state;  // by load case: 0 absent, 1 favourable, 2 unfavourable
};

struct Envelope {
    double lo[kEffects], hi[kEffects];
    std::string lo_by[kEffects], hi_by[kEffects];  // what gives each value
    bool any = false;
    Envelope()
    {
        for (int k = 0; k < kEffects; ++k)
            lo[k] = 1e300, hi[k] = -1e300;
    }
};

class Clauses {
public:
    explicit Clauses(const Job& j) : j_(j), n_(j.cases.size()) {}

    Envelope run()
    {
        Envelope env;
        std::vector<Witness> lo_w(kEffects), hi_w(kEffects);
        const std::vector<Frame> frames = frames_of_rule();
        // The accidental and seismic actions that can act: one at a time.
        std::vector<int> specials;
        for (size_t a = 0; a < j_.actions.size(); ++a)
            if (special(j_.actions[a].kind) && has_cases(static_cast<int>(a)) &&
                lineable(static_cast<int>(a), -1, frames))
                specials.push_back(static_cast<int>(a));
        if (specials.empty()) specials.push_back(-1);
        for (int s : specials) {
            std::vector<char> has_state(n_);
            for (size_t i = 0; i < n_; ++i)
                has_state[i] = lineable(j_.cases[i].action, s, frames);
            for (const std::vector<char>& present : presences(s, has_state)) {
                std::vector<int> on;
                for (size_t i = 0; i < n_; ++i)
                    if (present[i] && has_state[i]) on.push_back(static_cast<int>(i));
                std::vector<int> state(n_, 0);
                for (uint32_t bits = 0; bits < (1u << on.size()); ++bits) {
                    for (size_t b = 0; b < on.size(); ++b)
                        state[static_cast<size_t>(on[b])] = (bits >> b & 1) ? 2 : 1;
                    for (const Frame& f : frames) {
                        if (f.lead == -2 && s < 0) continue;
                        if (!admitted(s, f, state)) continue;
                        double v[kEffects] = {};
                        for (size_t i = 0; i < n_; ++i) {
                            if (!state[i]) continue;
                            const double factor = factor_of(static_cast<int>(i), f, state[i]);
                            for (int k = 0; k < kEffects; ++k)
                                v[k] += factor * j_.cases[i].effect[k];
                        }
                        env.any = true;
                        for (int k = 0; k < kEffects; ++k) {
                            if (v[k] < env.lo[k]) env.lo[k] = v[k], lo_w[static_cast<size_t>(k)] = {s, f, state};
                            if (v[k] > env.hi[k]) env.hi[k] = v[k], hi_w[static_cast<size_t>(k)] = {s, f, state};
                        }
                    }
                }
            }
        }
        for (int k = 0; k < kEffects; ++k) {
            env.lo_by[k] = text(lo_w[static_cast<size_t>(k)]);
            env.hi_by[k] = text(hi_w[static_cast<size_t>(k)]);
        }
        return env;
    }

private:
    const Job& j_;
    size_t n_;

    const Action& action(int a) const { return j_.actions[static_cast<size_t>(a)]; }
    bool may_lead(int a) const { return variable(action(a).kind) && action(a).may_lead; }
    bool has_cases(int a) const
    {
        for (const LoadCase& lc : j_.cases)
            if (lc.action == a) return true;
        return false;
    }
    Row row(int a, const Frame& f) const
    {
        return j_.own ? action(a).own : standard_row(j_, action(a), j_.rule == din18800 && f.all);
    }
    // Acts as a permanent action in the frame of one variable action of DIN
    // 18800 (both states, weighed in a grouping).
    bool permanent_like(int a) const
    {
        return action(a).kind == G || (action(a).kind == P && kDin18800PrestressActsAsPermanent);
    }

    std::vector<Frame> frames_of_rule() const
    {
        std::vector<Frame> f;
        const int na = static_cast<int>(j_.actions.size());
        if (j_.rule == din || j_.rule == en) {
            f.push_back({-1, false});
            for (int a = 0; a < na; ++a)
                if (may_lead(a)) f.push_back({a, false});
        } else if (j_.rule == din18800) {
            if (j_.w4) f.push_back({-1, true});
            bool any = false;
            for (int a = 0; a < na; ++a)
                if (may_lead(a)) f.push_back({a, false}), any = true;
            if (!any && !j_.w4) f.push_back({-2, false});
        } else {
            f.push_back({-1, true});
        }
        return f;
    }

    double psi(int a, const Frame& f) const
    {
        const Row r = row(a, f);
        if (j_.rule == characteristic) return 1.0;
        if (j_.rule == din18800) return f.all ? r.acc : r.lead;
        return a == f.lead ? r.lead : r.acc;
    }
    double factor_of(int i, const Frame& f, int state) const
    {
        const int a = j_.cases[static_cast<size_t>(i)].action;
        const Row r = row(a, f);
        return psi(a, f) * (state == 2 ? r.sup : r.inf);
    }
    // The states a load case of action a may take in the frame (ignoring the
    // rule's prescriptions): bit 1 favourable, bit 2 unfavourable. In the
    // DIN 18800 combination of one variable action the other variable
    // actions only relieve (an unfavourable state only where it has no line).
    int states_in(int a, const Frame& f) const
    {
        if (j_.rule == din18800 && !f.all && a != f.lead && !permanent_like(a) && !special(action(a).kind)) {
            const Row r = row(a, f);
            return 1 | (psi(a, f) * r.sup == 0.0 ? 2 : 0);
        }
        return 3;
    }
    // An action has a state only where it can have a line in some
    // collective of the rule: by its row and by the lines that keep it from
    // leading. The accidental and seismic actions other than the acting one
    // (s; -1: the question which may act) have none.
    bool lineable(int a, int s, const std::vector<Frame>& frames) const
    {
        if (special(action(a).kind) && s >= 0 && a != s) return false;
        for (const Frame& f : frames) {
            const Row r = row(a, f);
            const int st = states_in(a, f);
            if (((st & 1) && psi(a, f) * r.inf != 0.0) || ((st & 2) && psi(a, f) * r.sup != 0.0)) return true;
        }
        return false;
    }

    // Every set of present load cases that the alternative folders allow:
    // of each alternative folder one member acts (a load case or a
    // sub-folder, at every level), or none where every load case below it
    // relieves at gamma_inf 0 and none is of the acting accidental action.
    std::vector<std::vector<char>> presences(int s, const std::vector<char>& has_state) const
    {
        const size_t nf = j_.folders.size();
        std::vector<std::vector<int>> members(nf);  // >= 0 load case, < 0: -(folder + 1)
        for (size_t i = 0; i < n_; ++i)
            if (j_.cases[i].folder >= 0)
                members[static_cast<size_t>(j_.cases[i].folder)].push_back(static_cast<int>(i));
        for (size_t f = 0; f < nf; ++f)
            if (j_.folders[f].parent >= 0)
                members[static_cast<size_t>(j_.folders[f].parent)].push_back(-static_cast<int>(f) - 1);
        std::vector<char> may_be_empty(nf, 1);
        for (size_t i = 0; i < n_; ++i) {
            const int a = j_.cases[i].action;
            if (row(a, {-1, true}).inf == 0.0 && !(a == s && has_state[i])) continue;
            for (int f = j_.cases[i].folder; f >= 0; f = j_.folders[static_cast<size_t>(f)].parent)
                may_be_empty[static_cast<size_t>(f)] = 0;
        }
        std::set<std::vector<char>> out;
        std::vector<size_t> choice(nf, 0);
        for (;;) {
            std::vector<char> present(n_, 1);
            for (size_t i = 0; i < n_; ++i) {
                int node = static_cast<int>(i);
                for (int f = j_.cases[i].folder; f >= 0; f = j_.folders[static_cast<size_t>(f)].parent) {
                    const std::vector<int>& m = members[static_cast<size_t>(f)];
                    const size_t c = choice[static_cast<size_t>(f)];
                    if (j_.folders[static_cast<size_t>(f)].kind == 1 && (c >= m.size() || m[c] != node)) present[i] = 0;
                    node = -f - 1;
                }
            }
            out.insert(present);
            size_t f = 0;
            for (; f < nf; ++f) {
                if (j_.folders[f].kind != 1 || members[f].empty()) continue;
                if (++choice[f] < members[f].size() + (may_be_empty[f] ? 1 : 0)) break;
                choice[f] = 0;
            }
            if (f == nf) break;
        }
        return {out.begin(), out.end()};
    }

    // Whether the clauses admit the states in the frame.
    bool admitted(int s, const Frame& f, const std::vector<int>& state) const
    {
        int group[10] = {};
        for (size_t i = 0; i < n_; ++i) {
            if (!state[i]) continue;
            const LoadCase& lc = j_.cases[i];
            const int a = lc.action;
            if (!(states_in(a, f) & state[i])) return false;
            // The acting accidental action acts in every collective: where
            // only one state gives it a line it takes that one, whatever its
            // prescribed state.
            int forced = 0;
            if (a == s) {
                const Row r = row(a, f);
                const bool fav = psi(a, f) * r.inf != 0.0, unfav = psi(a, f) * r.sup != 0.0;
                if (fav != unfav) forced = unfav ? 2 : 1;
            }
            if (forced ? state[i] != forced : (lc.prescribed != 3 && state[i] != lc.prescribed)) return false;
            // Groupings: their members act alike; the DIN 18800 combination
            // of one variable action weighs only those of that action, the
            // permanent and the acting accidental action.
            const bool weighed = j_.rule != din18800 || f.all || a == f.lead || permanent_like(a) || a == s;
            if (lc.grouping && weighed) {
                int& g = group[lc.grouping];
                if (g && g != state[i]) return false;
                g = state[i];
            }
        }
        if (j_.rule != din && j_.rule != en) return true;
        if (f.lead >= 0) {
            // w3 = 1: the leading action acts unfavourably.
            if (!j_.w3) return true;
            for (size_t i = 0; i < n_; ++i)
                if (state[i] == 2 && j_.cases[i].action == f.lead) return true;
            return false;
        }
        // No leading action: a variable action that may lead acts
        // unfavourably only where one of its load cases is forced to
        // (prescribed unfavourable, or tied through groupings, link by
        // link, to a load case forced so or to an unfavourable one of an
        // action that cannot lead), and then as a whole. With w3 = 0 as
        // with w3 = 1: w3 = 0 only adds collectives.
        std::vector<char> forced(n_, 0);
        for (size_t i = 0; i < n_; ++i)
            forced[i] = state[i] == 2 && (j_.cases[i].prescribed == 2 || !may_lead(j_.cases[i].action));
        for (bool grew = true; grew;) {
            grew = false;
            for (size_t i = 0; i < n_; ++i) {
                if (!forced[i] || !j_.cases[i].grouping) continue;
                for (size_t e = 0; e < n_; ++e)
                    if (!forced[e] && state[e] == 2 && j_.cases[e].grouping == j_.cases[i].grouping)
                        forced[e] = 1, grew = true;
            }
        }
        std::vector<int> need(j_.actions.size(), 0);  // 1 unfavourable, 2 and forced
        for (size_t i = 0; i < n_; ++i) {
            const int a = j_.cases[i].action;
            if (state[i] != 2 || !may_lead(a)) continue;
            need[static_cast<size_t>(a)] = std::max(need[static_cast<size_t>(a)], forced[i] ? 2 : 1);
        }
        for (int x : need)
            if (x == 1) return false;
        return true;
    }

    std::string text(const Witness& w) const
    {
        if (w.state.empty()) return "-";
        char buf[64];
        std::string s;
        if (j_.rule == din18800)
            s = w.frame.all        ? "all actions"
                : w.frame.lead >= 0 ? "action " + std::to_string(action(w.frame.lead).number)
                                    : "no variable action";
        else if (j_.rule != characteristic)
            s = w.frame.lead >= 0 ? "leading " + std::to_string(action(w.frame.lead).number) : "no leading action";
        if (w.special >= 0) s += ", special " + std::to_string(action(w.special).number);
        s += ":";
        for (size_t i = 0; i < n_; ++i) {
            if (!w.state[i]) continue;
            std::snprintf(buf, sizeof buf, " %+.3g*Lf%d(%s)", factor_of(static_cast<int>(i), w.frame, w.state[i]),
                          j_.cases[i].number, w.state[i] == 2 ? "sup" : "inf");
            s += buf;
        }
        return s;
    }
};

// ---- the hand cases of the clauses ---------------------------------------------

// A job of one load case per action (numbers 1, 2, ...), effect 0 only.
Job hand_job(int rule, std::vector<std::pair<int, int>> kinds, std::vector<double> values)
{
    Job j;
    j.rule = rule;
    for (size_t a = 0; a < kinds.size(); ++a) {
        j.actions.push_back({static_cast<int>(a) + 1, kinds[a].first, kinds[a].second, true, {}});
        LoadCase lc{static_cast<int>(a) + 1, static_cast<int>(a), -1, 3, 0, {values[a], 0, 0}};
        j.cases.push_back(lc);
    }
    return j;
}

TEST(LkomClauses, HandCasesOfTheRulesGiveTheirValues)
{
    // An action kept from leading whose accompanying factor is 0 (roof H,
    // psi 0) has no line in any collective: no state, it binds no grouping.
    Job h = hand_job(en, {{G, 0}, {Q, 0}, {Q, 5}, {Q, 7}}, {3.196, -33.294, 8.255, 15.131});
    h.actions[2].may_lead = false;
    h.cases[1].grouping = h.cases[2].grouping = 1;
    h.cases[2].prescribed = 1;
    EXPECT_NEAR(Clauses(h).run().lo[0], 3.196 - 1.5 * 33.294, 1e-9);  // G + 1.5 Q = -46.745
    h.cases[2].prescribed = 2;
    EXPECT_NEAR(Clauses(h).run().hi[0], 1.35 * 3.196 + 1.5 * 15.131, 1e-9);  // 1.35 G + 1.5 W = 27.011
    Job fr = hand_job(en, {{G, 0}, {Q, 0}, {Q, 5}, {Q, 7}}, {3.196, -33.294, 8.255, 15.131});
    fr.limit_state = 1, fr.combination = 1;  // frequent; wind kept: psi2 = 0
    fr.actions[3].may_lead = false;
    fr.cases[1].grouping = fr.cases[3].grouping = 1;
    fr.cases[3].prescribed = 1;
    EXPECT_NEAR(Clauses(fr).run().lo[0], 3.196 - 0.5 * 33.294, 1e-9);  // G + psi1 Q = -13.451

    // Accidental situation, a constraint (psi1 0.5, psi2 0) tied to the
    // accidental load case: G + A (T at psi2) with w3 = 0 as with w3 = 1.
    for (int w3 : {0, 1}) {
        Job a = hand_job(en, {{G, 0}, {A, 0}, {C, 8}}, {-0.628, -0.923, 88.407});
        a.situation = accidental, a.w3 = w3;
        a.cases[1].prescribed = 2;
        a.cases[1].grouping = a.cases[2].grouping = 1;
        const Envelope e = Clauses(a).run();
        EXPECT_NEAR(e.lo[0], -0.628 - 0.923, 1e-9) << "w3 " << w3;
        EXPECT_NEAR(e.hi[0], -0.628 - 0.923 + 0.5 * 88.407, 1e-9) << "w3 " << w3;
    }

    // No leading action, Q tied to the snow that is always unfavourable:
    // G + 0.7 * 1.5 Q + 0.5 * 1.5 S = 20.394, EN 1990 and DIN 1055-100.
    for (int rule : {en, din}) {
        Job s = hand_job(rule, {{G, 0}, {Q, 0}, {Q, 6}}, {8.767, 7.685, 4.744});
        s.cases[1].grouping = s.cases[2].grouping = 1;
        s.cases[2].prescribed = 2;
        EXPECT_NEAR(Clauses(s).run().lo[0], 8.767 + 0.7 * 1.5 * 7.685 + 0.5 * 1.5 * 4.744, 1e-9) << rule;
    }

    // DIN 18800, own rows with gamma_sup 0 < gamma_inf: R may be absent
    // beside G + 1.5 Q (one variable action).
    for (int w4 : {0, 1}) {
        const double g = w4 ? -52.529 : -59.866, q = w4 ? 44.403 : 20.960, r = w4 ? -8.939 : -9.327;
        Job d = hand_job(din18800, {{G, 0}, {Q, 0}, {Q, 0}}, {g, q, r});
        d.own = true, d.w4 = w4;
        d.actions[0].own = {1.0, 1.0, 1.35, 1.0};
        d.actions[1].own = {1.0, 0.9, 1.5, 0.0};
        d.actions[2].own = {1.0, 0.9, 0.0, 0.8};
        EXPECT_NEAR(Clauses(d).run().hi[0], g + 1.5 * q, 1e-9) << "w4 " << w4;  // -28.426, 14.075
    }

    // DIN 18800, prestress always unfavourable acts in the combination of
    // one variable action: 1.35 G + 1.2 P + 1.5 Q = -20.131 (w4 = 0 and 1).
    for (int w4 : {0, 1}) {
        Job p = hand_job(din18800, {{G, 0}, {P, 0}, {Q, 0}, {Q, 7}}, {-20.343, 8.418, -1.847, 0.223});
        p.w4 = w4;
        p.cases[1].prescribed = 2;
        EXPECT_NEAR(Clauses(p).run().lo[0], 1.35 * -20.343 + 1.2 * 8.418 + 1.5 * -1.847, 1e-9) << "w4 " << w4;
    }

    // Prestress alternatives P1 / P2 (a folder of type 1), P1 always
    // unfavourable: P1 acts too (1.35 G + 1.2 P1 + 1.5 Q), and P2 alone (G + 1.2 P2).
    Job pa = hand_job(din18800, {{G, 0}, {P, 0}, {Q, 0}}, {-10.0, 4.0, -2.0});
    pa.cases.push_back({4, 1, 0, 3, 0, {7.0, 0, 0}});
    pa.cases[1].folder = 0;
    pa.cases[1].prescribed = 2;
    pa.folders.push_back({1, -1, 1});
    pa.w4 = 0;
    const Envelope pe = Clauses(pa).run();
    EXPECT_NEAR(pe.lo[0], 1.35 * -10.0 + 1.2 * 4.0 + 1.5 * -2.0, 1e-9);
    EXPECT_NEAR(pe.hi[0], -10.0 + 1.2 * 7.0, 1e-9);
}

// ---- the random jobs -----------------------------------------------------------

// Own rows: partial factors of the kind; for a variable action now and then
// gamma_inf > 0, also with gamma_sup 0 (an action that only relieves).
Row own_row(int kind, const std::function<int(int)>& pick)
{
    Row r;
    if (kind == G || kind == P) {
        r.lead = r.acc = 1.0;
        r.sup = std::array<double, 3>{1.35, 1.1, 1.0}[static_cast<size_t>(pick(3))];
        r.inf = pick(2) ? 1.0 : 0.9;
    } else if (special(kind)) {
        r.lead = r.acc = r.sup = 1.0;
        r.inf = pick(2) ? 1.0 : 0.0;
    } else {
        r.lead = pick(2) ? 1.0 : 0.9;
        r.acc = std::min(r.lead, std::array<double, 4>{0.7, 0.5, 0.3, 0.0}[static_cast<size_t>(pick(4))]);
        r.sup = pick(4) ? 1.5 : 0.0;
        r.inf = r.sup == 0.0 ? 0.8 : std::array<double, 3>{0.0, 0.0, 0.5}[static_cast<size_t>(pick(3))];
    }
    return r;
}

Job draw_job(std::mt19937& rng)
{
    const std::function<int(int)> pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    const auto value = [&] { return std::uniform_real_distribution<double>(-10.0, 10.0)(rng); };
    Job j;
    j.rule = std::array<int, 7>{en, en, din, din, din18800, din18800, characteristic}[static_cast<size_t>(pick(7))];
    j.limit_state = j.rule != characteristic && pick(3) == 0 ? 1 : 0;
    j.own = pick(j.rule == din18800 ? 3 : 5) == 0;
    j.w3 = pick(2);
    j.w4 = pick(2);
    j.snow_high = pick(4) == 0;
    int number = 1;
    j.actions.push_back({number++, G, 0, true, {}});
    // Variable actions of every category (roofs psi 0, wind psi2 0, the
    // temperature psi2 0 among them), the other kinds now and then.
    const int nvar = 2 + pick(2);
    for (int k = 0; k < nvar; ++k)
        j.actions.push_back({number++, pick(6) ? Q : (pick(2) ? L : C), pick(11), true, {}});
    if (pick(j.rule == din18800 ? 2 : 4) == 0) j.actions.push_back({number++, P, 0, true, {}});
    const int nspecial = pick(3) == 0 ? 1 + pick(2) : 0;
    const int special_kind = pick(2) ? A : E;
    for (int k = 0; k < nspecial; ++k)
        j.actions.push_back({number++, special_kind, 0, true, {}});
    for (Action& a : j.actions)
        a.own = own_row(a.kind, pick);
    // Situation: where a special action is present, often its own.
    if (j.limit_state == 1) {
        j.combination = pick(3);
        // DIN 18800 serviceability asked for the accidental or seismic
        // situation: gamma_F = psi = 1.0 there too, and no special action.
        if (j.rule == din18800 && !j.own && nspecial && pick(2))
            j.situation = special_kind == A ? accidental : seismic;
    } else if (!j.own) {
        j.situation = nspecial && pick(3) ? (special_kind == A ? accidental : seismic) : persistent;
        j.combination = j.rule == din && j.situation == persistent ? pick(3) : 0;
    }
    // Actions kept from leading; one variable action always may lead.
    for (int a = 2; a <= nvar; ++a)
        if (pick(3) == 0) j.actions[static_cast<size_t>(a)].may_lead = false;
    if (pick(5) == 0) j.actions[1].may_lead = false, j.actions[static_cast<size_t>(nvar)].may_lead = true;
    // Load cases: one to three per action; now and then an alternative
    // folder, holding a sub-folder (alternative or additive) beside load
    // cases: at most two levels.
    int lc = 1;
    const auto add_case = [&](int a, int folder) {
        LoadCase c{lc++, a, folder, 3, 0, {value(), value(), value()}};
        j.cases.push_back(c);
    };
    // The permanent and the accidental or seismic actions first, so that
    // the latter keep their load cases within kMaxCases.
    std::vector<size_t> order;
    for (size_t a = 0; a < j.actions.size(); ++a)
        if (j.actions[a].kind == G || special(j.actions[a].kind)) order.push_back(a);
    for (size_t a = 0; a < j.actions.size(); ++a)
        if (j.actions[a].kind != G && !special(j.actions[a].kind)) order.push_back(a);
    for (size_t a : order) {
        const int room = kMaxCases - static_cast<int>(j.cases.size());
        if (room <= 0) break;
        const bool prestress = j.actions[a].kind == P;
        if (room >= 2 && j.folders.size() < 3 && pick(prestress ? 2 : 5) == 0) {
            const int f = static_cast<int>(j.folders.size());
            j.folders.push_back({static_cast<int>(a), -1, 1});
            add_case(static_cast<int>(a), f);
            if (room >= 3 && pick(2) == 0) {
                const int sub = static_cast<int>(j.folders.size());
                j.folders.push_back({static_cast<int>(a), f, pick(2)});
                add_case(static_cast<int>(a), sub);
                add_case(static_cast<int>(a), sub);
            } else {
                add_case(static_cast<int>(a), f);
            }
            continue;
        }
        const int count = std::min(room, 1 + (pick(3) == 0) + (pick(6) == 0));
        for (int k = 0; k < count; ++k)
            add_case(static_cast<int>(a), -1);
    }
    const int n = static_cast<int>(j.cases.size());
    // Prescribed states; an action of several load cases often has one of
    // them always unfavourable.
    for (LoadCase& c : j.cases)
        if (pick(5) == 0) c.prescribed = 1 + pick(2);
    for (int i = 1; i < n; ++i)
        if (j.cases[static_cast<size_t>(i)].action == j.cases[static_cast<size_t>(i - 1)].action && pick(3) == 0)
            j.cases[static_cast<size_t>(i - pick(2))].prescribed = 2;
    // Groupings of two or three load cases; the first one often holds a
    // prescribed or a special load case.
    const int groupings = pick(4);
    for (int g = 1; g <= groupings; ++g) {
        if (g == 1 && pick(2)) {
            std::vector<int> seeds;
            for (int i = 0; i < n; ++i) {
                const int kind = j.actions[static_cast<size_t>(j.cases[static_cast<size_t>(i)].action)].kind;
                if (j.cases[static_cast<size_t>(i)].prescribed != 3 || special(kind)) seeds.push_back(i);
            }
            if (!seeds.empty()) {
                const int i = seeds[static_cast<size_t>(pick(static_cast<int>(seeds.size())))];
                j.cases[static_cast<size_t>(i)].grouping = g;
            }
        }
        for (int k = 0; k < 1 + pick(2); ++k)
            j.cases[static_cast<size_t>(pick(n))].grouping = g;
    }
    // Now and then a load case of a variable action always unfavourable tied
    // to one of another variable action: without a leading action both act.
    if (pick(4) == 0) {
        std::vector<int> free;
        for (int i = 0; i < n; ++i) {
            const Action& a = j.actions[static_cast<size_t>(j.cases[static_cast<size_t>(i)].action)];
            if (variable(a.kind) && a.may_lead && !j.cases[static_cast<size_t>(i)].grouping) free.push_back(i);
        }
        if (free.size() >= 2) {
            LoadCase& x = j.cases[static_cast<size_t>(free[static_cast<size_t>(pick(static_cast<int>(free.size())))])];
            LoadCase& y = j.cases[static_cast<size_t>(free[static_cast<size_t>(pick(static_cast<int>(free.size())))])];
            if (x.action != y.action) x.prescribed = 2, x.grouping = y.grouping = 9;
        }
    }
    return j;
}

std::string describe(const Job& j)
{
    static const char* const kRules[] = {"DIN 1055-100", "EN 1990", "DIN 18800", "charakteristisch"};
    std::string s = std::string(kRules[j.rule]) + (j.limit_state ? " SLS" : " ULT") + " s3=" +
                    std::to_string(j.combination) + " e=" + std::to_string(j.situation) +
                    " w3=" + std::to_string(j.w3) + " w4=" + std::to_string(j.w4) + (j.own ? " own rows" : "") +
                    (j.snow_high ? " snow>1000m" : "") + "\n";
    for (const Action& a : j.actions) {
        s += "  action " + std::to_string(a.number) + " kind " + std::to_string(a.kind) + " cat " +
             std::to_string(a.category) + (a.may_lead ? "" : " kept");
        if (j.own) {
            char buf[80];
            std::snprintf(buf, sizeof buf, " row %g %g %g %g", a.own.lead, a.own.acc, a.own.sup, a.own.inf);
            s += buf;
        }
        s += "\n";
    }
    for (size_t f = 0; f < j.folders.size(); ++f)
        s += "  folder " + std::to_string(f) + (j.folders[f].kind == 1 ? " alternative" : " additive") + " action " +
             std::to_string(j.folders[f].action + 1) + " parent " + std::to_string(j.folders[f].parent) + "\n";
    for (const LoadCase& c : j.cases) {
        char buf[160];
        std::snprintf(buf, sizeof buf, "  Lf%d action %d folder %d state %d grouping %d effects %.3f %.3f %.3f\n",
                      c.number, c.action + 1, c.folder, c.prescribed, c.grouping, c.effect[0], c.effect[1],
                      c.effect[2]);
        s += buf;
    }
    return s;
}

class LkomClausesTest : public NchwRuleTest {
protected:
    void SetUp() override
    {
        NchwRuleTest::SetUp();
        Reset_NAD_State();
        Comb_TakeNadFactors();
        // A check of load combinations only (type 4).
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

    // Generates the job's rule; the envelope of its collectives.
    Envelope generate(const Job& j)
    {
        Nchw_SetSnowAbove1000(j.snow_high ? 1 : 0);
        Comb_TakeNadFactors();
        Comb_ResetLists();
        Comb_BeginActions(static_cast<int>(j.actions.size()));
        for (const Action& a : j.actions)
            Comb_AddAction(a.number, "A", a.kind, a.category, 0, 0, 0);
        Comb_BeginFolders(static_cast<int>(j.folders.size()));
        for (size_t f = 0; f < j.folders.size(); ++f)
            Comb_AddFolder(j.folders[f].kind == 1 ? "alternativ" : "additiv", j.folders[f].action,
                           j.folders[f].parent, j.folders[f].kind, static_cast<int>(f));
        Comb_BeginLoadCases(static_cast<int>(j.cases.size()));
        for (const LoadCase& c : j.cases)
            Comb_AddLoadCase(c.number, "lc", c.action, c.folder >= 0 ? -(c.folder + 1) : 0);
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
        for (const LoadCase& c : j.cases)
            if (c.prescribed != 3 || c.grouping) rule->lines.push_back({2, c.number, c.prescribed, c.grouping});
        Generate_Rule_Lkoms(rule);
        Envelope env;
        for (const CollectiveEntry* c = AutoLkomCheck().collectives.head; c; c = c->next) {
            double v[kEffects] = {};
            std::string text = c->name;
            text = text.substr(0, text.find_last_not_of(' ') + 1) + ":";
            for (const CollectiveLine& line : c->lines) {
                char buf[48];
                std::snprintf(buf, sizeof buf, " %+.3g*Lf%d", line.product, line.load_case);
                text += buf;
                for (const LoadCase& lc : j.cases)
                    if (lc.number == line.load_case)
                        for (int k = 0; k < kEffects; ++k)
                            v[k] += line.product * lc.effect[k];
            }
            env.any = true;
            for (int k = 0; k < kEffects; ++k) {
                if (v[k] < env.lo[k]) env.lo[k] = v[k], env.lo_by[k] = text;
                if (v[k] > env.hi[k]) env.hi[k] = v[k], env.hi_by[k] = text;
            }
        }
        return env;
    }
};

// What a job draws, for the tally that shows each state is drawn.
struct Drawn {
    int jobs = 0, by_rule[4] = {}, w3_off = 0, w4_off = 0, in_accidental = 0, in_seismic = 0, sls = 0, own = 0;
    int kept = 0, kept_idle = 0, prescribed_fav = 0, prescribed_unfav = 0, tied_prescribed = 0, tied_special = 0;
    int prestress = 0, prestress_prescribed = 0, prestress_alternatives = 0, own_relieving_only = 0, nested = 0;
    int forced_with_others = 0, tied_forced_variables = 0, sls_special = 0;

    void take(const Job& j)
    {
        ++jobs;
        ++by_rule[j.rule];
        w3_off += (j.rule == din || j.rule == en) && !j.w3;
        w4_off += j.rule == din18800 && !j.w4;
        in_accidental += j.situation == accidental;
        in_seismic += j.situation == seismic;
        sls += j.limit_state;
        sls_special += j.limit_state == 1 && j.situation != persistent;
        own += j.own;
        bool k = false, ki = false, pf = false, pu = false, tp = false, ts = false, pp = false, pre = false,
             pa = false, ro = false, ne = false, fo = false, tf = false;
        for (const Action& a : j.actions) {
            if (variable(a.kind) && !a.may_lead) {
                k = true;
                const Row r = j.own ? a.own : standard_row(j, a, false);
                ki = ki || (r.acc == 0.0 && j.rule != characteristic && j.rule != din18800);
            }
            pre = pre || a.kind == P;
            ro = ro || (j.own && variable(a.kind) && a.own.sup == 0.0);
        }
        for (const LoadCase& c : j.cases) {
            const Action& a = j.actions[static_cast<size_t>(c.action)];
            pf = pf || c.prescribed == 1;
            pu = pu || c.prescribed == 2;
            pp = pp || (a.kind == P && c.prescribed != 3);
            pa = pa || (a.kind == P && c.folder >= 0);
            ne = ne || (c.folder >= 0 && j.folders[static_cast<size_t>(c.folder)].parent >= 0);
            int others = 0;
            for (const LoadCase& o : j.cases) {
                if (&o == &c || !c.grouping || o.grouping != c.grouping) continue;
                const Action& b = j.actions[static_cast<size_t>(o.action)];
                tp = tp || o.prescribed != 3;
                ts = ts || special(b.kind);
                tf = tf || (o.prescribed == 2 && variable(b.kind) && b.may_lead && variable(a.kind) && a.may_lead &&
                            o.action != c.action);
            }
            for (const LoadCase& o : j.cases)
                others += o.action == c.action && &o != &c && o.prescribed == 3 && !o.grouping;
            fo = fo || (variable(a.kind) && a.may_lead && (c.prescribed == 2 || c.grouping) && others > 0);
        }
        kept += k, kept_idle += ki, prescribed_fav += pf, prescribed_unfav += pu, tied_prescribed += tp;
        tied_special += ts, prestress += pre, prestress_prescribed += pp, prestress_alternatives += pa;
        own_relieving_only += ro, nested += ne, forced_with_others += fo, tied_forced_variables += tf;
    }
};

TEST_F(LkomClausesTest, EnvelopeOfEveryStateTheClausesAllowEqualsTheGeneratedOne)
{
    std::mt19937 rng(20261217u);
    const int jobs = 1200;
    Drawn d;
    int values = 0, less = 0, more = 0, empty = 0, bad_jobs = 0;
    std::string more_jobs;
    for (int n = 0; n < jobs; ++n) {
        const Job j = draw_job(rng);
        d.take(j);
        const Envelope got = generate(j);
        const Envelope want = Clauses(j).run();
        empty += !want.any;
        std::string report;
        if (got.any != want.any)
            report += std::string("  ") + (got.any ? "collectives generated, the clauses allow none\n"
                                                   : "no collective generated, the clauses allow some\n");
        for (int k = 0; k < kEffects && got.any && want.any; ++k) {
            const double tol = 2e-3;
            values += 2;
            const bool lo_diff = std::fabs(got.lo[k] - want.lo[k]) > tol;
            const bool hi_diff = std::fabs(got.hi[k] - want.hi[k]) > tol;
            less += (got.lo[k] > want.lo[k] + tol) + (got.hi[k] < want.hi[k] - tol);
            more += (got.lo[k] < want.lo[k] - tol) + (got.hi[k] > want.hi[k] + tol);
            char buf[96];
            if (lo_diff) {
                std::snprintf(buf, sizeof buf, "  effect %d min: generated %.3f, clauses %.3f\n", k, got.lo[k],
                              want.lo[k]);
                report += buf + ("    generated " + got.lo_by[k] + "\n    clauses   " + want.lo_by[k] + "\n");
            }
            if (hi_diff) {
                std::snprintf(buf, sizeof buf, "  effect %d max: generated %.3f, clauses %.3f\n", k, got.hi[k],
                              want.hi[k]);
                report += buf + ("    generated " + got.hi_by[k] + "\n    clauses   " + want.hi_by[k] + "\n");
            }
        }
        if (!report.empty()) {
            // The first differing jobs in full, the others by number.
            if (++bad_jobs <= 20) ADD_FAILURE() << "job " << n << ": " << describe(j) << report;
            else more_jobs.append(" ").append(std::to_string(n));
        }
    }
    if (!more_jobs.empty()) ADD_FAILURE() << "further jobs differing:" << more_jobs;
    std::printf("clause enumeration: %d jobs (DIN 1055-100 %d, EN 1990 %d, DIN 18800 %d, characteristic %d; w3 = 0 %d, "
                "DIN 18800 w4 = 0 %d, accidental %d, seismic %d, serviceability %d (of DIN 18800 in the accidental or "
                "seismic situation %d), own rows %d; kept from leading %d, "
                "kept with psi_acc 0 %d; prescribed favourable %d, unfavourable %d; tied to a prescribed load case %d, "
                "to a special one %d, a variable load case tied to one of another variable action always "
                "unfavourable %d; a forced variable action with free load cases %d; prestress %d, prescribed %d, "
                "alternatives %d; a variable own row of gamma_sup 0 %d; nested folders %d; no collective %d), "
                "envelope values %d, less extreme %d, more extreme %d, jobs differing %d\n",
                d.jobs, d.by_rule[0], d.by_rule[1], d.by_rule[2], d.by_rule[3], d.w3_off, d.w4_off, d.in_accidental,
                d.in_seismic, d.sls, d.sls_special, d.own, d.kept, d.kept_idle, d.prescribed_fav, d.prescribed_unfav,
                d.tied_prescribed, d.tied_special, d.tied_forced_variables, d.forced_with_others, d.prestress,
                d.prestress_prescribed, d.prestress_alternatives, d.own_relieving_only, d.nested, empty, values, less,
                more, bad_jobs);
    // Every kind of draw occurs, so that a change of the draws cannot lose one unseen.
    for (int x : {d.by_rule[0], d.by_rule[1], d.by_rule[2], d.by_rule[3], d.w3_off, d.w4_off, d.in_accidental,
                  d.in_seismic, d.sls, d.sls_special, d.own, d.kept, d.kept_idle, d.prescribed_fav, d.prescribed_unfav,
                  d.tied_prescribed, d.tied_special, d.tied_forced_variables, d.forced_with_others, d.prestress,
                  d.prestress_prescribed, d.prestress_alternatives, d.own_relieving_only, d.nested})
        EXPECT_GT(x, 0);
}

}  // namespace
