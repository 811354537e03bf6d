// Load-collective generator and the ordered set of its candidates.
#include "editors/comb_lkom.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_set>

#include "base/busyind.h"
#include "base/memhelp.h"
#include "editors/comb_rules.h"
#include "editors/einw_model.h"
#include "platform/zudizarada.h"

namespace {

const char kUnit[] = "nachweise/TreeCompare";
const char kLabel[] = "null";

LkomGenContext g_ctx;
LkomLimits g_limits;
int g_generated = 0;
LKOM_RBTree* g_tree = nullptr;
int g_tree_usable = 1;
int g_fail_tree_allocs = 0;
int g_progress = -1;  // progress-bar slot in screen mode
int g_interrupted = 0;  // the last search ended by Esc or a break
int g_no_action_may_lead = 0;  // the last search: variable actions, none of them may lead
LkomEmptyCause g_empty_cause;   // why the last generation gave no collective

void progress(int done)
{
    if (g_ctx.screen_mode && g_progress >= 0 && g_limits.stop > 0)
        Set_Progress_Bar(g_progress, std::min(1.0, static_cast<double>(done) / g_limits.stop));
}

void* tree_alloc(int line, int size)
{
    if (g_fail_tree_allocs > 0) {
        --g_fail_tree_allocs;
        return nullptr;
    }
    return Mem_Malloc(kUnit, line, kLabel, size);
}

CheckEntry& auto_check()
{
    static CheckEntry c = [] {
        CheckEntry e;
        Einw_SetName(e.name, NCHW_CHECK_NAME, "<automatisch generiert>");
        e.number = 0;
        e.active = 1;
        return e;
    }();
    return c;
}

const CheckTypeDef* type_of_auto() { return auto_check().check_type; }

// DIN 18800-1 7.2.2 sets the permanent actions into both basic combinations,
// the one of all actions and the one of a single variable action; prestress
// (kind code 5) that acts belongs to both as well. In a secondary
// combination such an action acts unfavourably or relieves as its factors
// say, beside the one variable action.
bool in_every_secondary(const RuleActionRow* a) { return a && (a->kind <= 1 || a->kind == 5); }
bool nonlinear() { return type_of_auto() && type_of_auto()->analysis_mode == 2; }

long long rounded(double p) { return std::llround(p * 1000.0); }

// ---- odometer ----------------------------------------------------------------

// Members of group g: load cases (kind 0) then folders (kind 1), indexes.
struct Member {
    int folder;
    int index;
};
std::vector<std::vector<Member>> g_members;
// By group: 1 when the group may have no member chosen (see restart).
std::vector<int> g_may_be_empty;
// By group: the choices of other groups under which its choice counts
// (group, 1-based member position): the enclosing alternative folders that
// must be chosen, for a group inside a folder that is itself a member of a
// group. A member not chosen suppresses every folder below it, so a group
// whose requirements do not hold has every load case suppressed, whatever
// member it takes: the odometer keeps it at its first member (see
// next_choice). Empty for a group at the top and without pruning.
std::vector<std::vector<std::pair<int, int>>> g_requires;
// Scratch of next_choice: by group, the highest group whose current choice
// requires it (0: none).
std::vector<int> g_required_above;

// The digits of the load cases in the current pass (index = load-case row):
// 0 both variants, 1 only the favourable, 2 only the unfavourable one, 3
// absent (an accidental action other than the one of the pass: it does not
// act). A load case takes one variant where the other cannot give a new
// collective (see set_pass); empty: every load case takes both.
std::vector<signed char> g_fixed;
int g_pruning = 1;
int (*g_break_poll)() = nullptr;

int fixed_of(size_t i) { return i < g_fixed.size() ? g_fixed[i] : 0; }
int base_state(size_t i) { return fixed_of(i) == 3 ? 0 : fixed_of(i) == 2 ? 2 : 1; }

// The groupings each load case belongs to (bit k: grouping k + 1), and the
// groupings whose load cases belong to no other grouping (tied): the acting
// members of a tied grouping act alike, so the grouping is one digit of the
// odometer instead of one per member.
std::vector<int> g_grouped;
int g_tied = 0;
// By load case: the tied groupings whose digit it follows in the current
// pass (set_pass; empty outside a generation). A member that the pass's
// grouping filter does not weigh (in a secondary DIN 18800 combination a
// load case of another action, which relieves there) follows none.
std::vector<int> g_tie;
// By action index: 1 when a load case of the action is prescribed
// unfavourable or belongs to a grouping (it may be forced to act).
std::vector<char> g_forceable;
// Load cases that do not act in the current passes (the other accidental
// and seismic actions, see special_actions); empty: none.
std::vector<char> g_absent;
// By load case: the index of its accidental or seismic action that acts
// (kind code 99 or 100 with a factor row that gives a line), else -1; empty
// outside a generation. One such action acts at a time (g_acting_special,
// -1: none).
std::vector<int> g_special_of;
int g_acting_special = -1;
// By load case: 1 when its load case of the acting accidental or seismic
// action takes the one variant that gives a line whatever its prescribed
// state (the action acts in every collective of its situation).
std::vector<char> g_unprescribed;
// Numbers of the load cases whose prescribed state was set aside so (in
// list order, each once) for the rule's warning.
std::vector<int> g_set_aside;
// Scratch of without_leading_action: the actions made to act by a forced
// load case.
std::vector<char> g_forced_actions;
// Row indexes of the actions that a rule line keeps from leading and that
// the last generation of DIN 18800 without the combinations of all actions
// (w4 = 0) left out of every collective (see Lkom_KeptActionsLeftOut).
std::vector<int> g_kept_left_out;

// The member of each tied grouping that is its digit: the last acting
// member in list order that takes both variants (-1: none). The last one,
// so that the combinations keep the order of the full odometer (a tied
// grouping's highest member is its most significant digit). The other such
// members follow its state.
void tie_digits(int rep[LKOM_GROUPINGS])
{
    for (int k = 0; k < LKOM_GROUPINGS; ++k)
        rep[k] = -1;
    if (!g_tied) return;
    const std::vector<RuleLoadCaseRow>& rows = Comb_Lists().load_cases.rows;
    for (size_t i = rows.size(); i-- > 0;) {
        const int bits = i < g_tie.size() ? g_tie[i] : 0;
        if (!bits || rows[i].current_state <= 0 || fixed_of(i) != 0) continue;
        for (int k = 0; k < LKOM_GROUPINGS; ++k)
            if ((bits >> k & 1) && rep[k] < 0) rep[k] = static_cast<int>(i);
    }
}

// The tied grouping whose digit another load case follows, or -1.
int follows(size_t i, const int rep[LKOM_GROUPINGS])
{
    const int bits = i < g_tie.size() ? g_tie[i] : 0;
    if (!bits || fixed_of(i) != 0) return -1;
    for (int k = 0; k < LKOM_GROUPINGS; ++k)
        if ((bits >> k & 1) && rep[k] >= 0 && rep[k] != static_cast<int>(i)) return k;
    return -1;
}

void set_member(const Member& m, bool chosen)
{
    RuleLists& l = Comb_Lists();
    if (m.folder) l.folders.rows[static_cast<size_t>(m.index)].parent = chosen ? 1 : 0;
    else l.load_cases.rows[static_cast<size_t>(m.index)].current_state = chosen ? base_state(static_cast<size_t>(m.index)) : 0;
}

void suppression_pass()
{
    RuleLists& l = Comb_Lists();
    for (RuleLoadCaseRow& lc : l.load_cases.rows) {
        for (const RuleFolderRow* f = lc.folderRow; f; f = f->parentRow) {
            if (f->group != 0 && f->parent == 0) {
                if (lc.current_state > 0) lc.current_state = -lc.current_state;
                break;
            }
        }
    }
}

// The requirements of every group (g_requires): from the folder that holds
// its members up to the top, each folder that is a member of a group must be
// chosen there. Only with pruning: the full odometer counts every group.
void find_requirements(const std::vector<int>& folder_position)
{
    const int G = g_ctx.alt_groups;
    const RuleLists& l = Comb_Lists();
    g_requires.assign(static_cast<size_t>(G) + 1, {});
    if (!g_pruning) return;
    for (int g = 1; g <= G; ++g) {
        const std::vector<Member>& m = g_members[static_cast<size_t>(g)];
        if (m.empty()) continue;
        // Its members lie in one folder: a load case's own, a folder's parent.
        const RuleFolderRow* f = m[0].folder ? l.folders.rows[static_cast<size_t>(m[0].index)].parentRow
                                             : l.load_cases.rows[static_cast<size_t>(m[0].index)].folderRow;
        // Bounded by the folder count, should the parents ever form a ring.
        for (int steps = 0; f && steps < l.folders.count(); f = f->parentRow, ++steps) {
            const int h = f->group;
            if (h < 1 || h > G || h == g) continue;
            const int position = folder_position[static_cast<size_t>(f - l.folders.rows.data())];
            if (position > 0) g_requires[static_cast<size_t>(g)].push_back({h, position});
        }
    }
}

void restart()
{
    LkomGenContext& c = g_ctx;
    RuleLists& l = Comb_Lists();
    const int G = c.alt_groups;
    c.cnt.assign(static_cast<size_t>(G) + 1, 0);
    c.pos.assign(static_cast<size_t>(G) + 1, 0);
    g_members.assign(static_cast<size_t>(G) + 1, {});
    for (int i = 0; i < l.load_cases.count(); ++i) {
        RuleLoadCaseRow& lc = l.load_cases.rows[static_cast<size_t>(i)];
        const int g = lc.altGroup;
        if (g < 1 || g > G) {
            lc.current_state = base_state(static_cast<size_t>(i));
            continue;
        }
        c.pos[g] = 1;
        lc.current_state = ++c.cnt[g] == 1 ? base_state(static_cast<size_t>(i)) : 0;
        g_members[g].push_back({0, i});
    }
    std::vector<int> folder_position(static_cast<size_t>(l.folders.count()), 0);
    for (int i = 0; i < l.folders.count(); ++i) {
        RuleFolderRow& f = l.folders.rows[static_cast<size_t>(i)];
        const int g = f.group;
        if (g < 1 || g > G) {
            f.parent = 1;
            continue;
        }
        c.pos[g] = 1;
        f.parent = ++c.cnt[g] == 1 ? 1 : 0;
        g_members[g].push_back({1, i});
        folder_position[static_cast<size_t>(i)] = c.cnt[g];
    }
    find_requirements(folder_position);
    // A group none of whose load cases brings a line where it relieves
    // (gamma_inf 0: the alternatives of a variable action) may also have no
    // member chosen: the action is absent, and no member binds a grouping.
    // The alternatives of an accidental or seismic action are never all
    // absent: the action acts in every collective of its situation.
    g_may_be_empty.assign(static_cast<size_t>(G) + 1, 1);
    for (int i = 0; i < l.load_cases.count(); ++i) {
        const RuleLoadCaseRow& lc = l.load_cases.rows[static_cast<size_t>(i)];
        double f[4];
        Get_Lkom_Factors(i, f);
        if (f[3] == 0.0 && !(static_cast<size_t>(i) < g_special_of.size() && g_special_of[static_cast<size_t>(i)] >= 0))
            continue;
        if (lc.altGroup >= 1 && lc.altGroup <= G) g_may_be_empty[static_cast<size_t>(lc.altGroup)] = 0;
        for (const RuleFolderRow* fo = lc.folderRow; fo; fo = fo->parentRow)
            if (fo->group >= 1 && fo->group <= G) g_may_be_empty[static_cast<size_t>(fo->group)] = 0;
    }
    suppression_pass();
}

// Group g takes the member at `position` (cnt + 1: none).
void choose(int g, int position)
{
    LkomGenContext& c = g_ctx;
    const std::vector<Member>& m = g_members[static_cast<size_t>(g)];
    const int old = c.pos[g];
    if (old == position) return;
    if (old >= 1 && old <= c.cnt[g]) set_member(m[static_cast<size_t>(old - 1)], false);
    if (position >= 1 && position <= c.cnt[g]) set_member(m[static_cast<size_t>(position - 1)], true);
    c.pos[g] = position;
}

// The next choice of members of the alternative groups; false after the
// last one (every group back at its first member). The groups are the
// digits of an odometer, group 1 the fastest; a group whose choice does not
// count (its requirements do not hold) stays at its first member, so each
// choice of members that acts is visited once, where the odometer over
// every group visits it first: the same combinations in the same order,
// without the repeats of a nested folder's digits under a member not
// chosen. The next one changes the fastest group that may move on: no
// group above it requires its current member, and its own requirements
// hold there or fall to the faster groups, which restart at their first
// member unless a group above it or its own requirements fix them.
bool next_choice()
{
    LkomGenContext& c = g_ctx;
    const int G = c.alt_groups;
    std::vector<int>& above = g_required_above;
    above.assign(static_cast<size_t>(G) + 1, 0);
    for (int k = 1; k <= G; ++k)
        if (c.cnt[k] != 0 && c.pos[k] != 1)
            for (const auto& [h, p] : g_requires[static_cast<size_t>(k)])
                above[static_cast<size_t>(h)] = std::max(above[static_cast<size_t>(h)], k);
    for (int g = 1; g <= G; ++g) {
        // Position cnt + 1 of a group that may be empty: no member chosen.
        if (c.cnt[g] == 0 || c.pos[g] >= c.cnt[g] + g_may_be_empty[static_cast<size_t>(g)] ||
            above[static_cast<size_t>(g)] > g)
            continue;
        const std::vector<std::pair<int, int>>& req = g_requires[static_cast<size_t>(g)];
        const bool holds = std::all_of(req.begin(), req.end(), [&](const std::pair<int, int>& r) {
            return (r.first < g && above[static_cast<size_t>(r.first)] <= g) || c.pos[r.first] == r.second;
        });
        if (!holds) continue;
        choose(g, c.pos[g] + 1);
        for (int h = 1; h < g; ++h)
            if (c.cnt[h] != 0 && above[static_cast<size_t>(h)] <= g) choose(h, 1);
        for (const auto& [h, p] : req)
            if (h < g) choose(h, p);
        return true;
    }
    for (int g = 1; g <= G; ++g)
        if (c.cnt[g] != 0) choose(g, 1);
    return false;
}

int step()
{
    LkomGenContext& c = g_ctx;
    RuleLists& l = Comb_Lists();
    std::vector<RuleLoadCaseRow>& rows = l.load_cases.rows;
    // 1. Load-case variants: the acting load cases with both variants are
    // the digits, a tied grouping one digit (its members follow).
    int rep[LKOM_GROUPINGS];
    tie_digits(rep);
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].current_state == 1 && fixed_of(i) == 0 && follows(i, rep) < 0) {
            rows[i].current_state = 2;
            for (size_t e = 0; e < i; ++e)
                if (rows[e].current_state == 2 && fixed_of(e) == 0 && follows(e, rep) < 0) rows[e].current_state = 1;
            for (size_t e = 0; g_tied && e < rows.size(); ++e) {
                const int k = rows[e].current_state > 0 ? follows(e, rep) : -1;
                if (k >= 0) rows[e].current_state = rows[static_cast<size_t>(rep[k])].current_state;
            }
            return 1;
        }
    }
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].current_state != 0) rows[i].current_state = base_state(i);
    // 2. Alternative groups.
    const bool more = next_choice();
    suppression_pass();
    if (more) return 1;
    // 3. Imperfections, only for a nonlinear analysis.
    if (!nonlinear()) return 0;
    std::vector<RuleImperfectionRow>& imp = l.imperfections.rows;
    if (c.imperfection_signs) {
        for (auto it = imp.begin(); it != imp.end(); ++it) {
            if (it->activity == 2 && it->sign == 1) {
                it->sign = -1;
                for (auto e = imp.begin(); e != it; ++e)
                    if (e->activity == 2) e->sign = 1;
                restart();
                return 1;
            }
        }
        for (RuleImperfectionRow& r : imp)
            r.sign = 1;
    }
    for (auto it = imp.begin(); it != imp.end(); ++it) {
        if (it->activity == 1) {
            it->activity = 2;
            it->sign = 1;
            for (auto e = imp.begin(); e != it; ++e)
                e->activity = 1;
            restart();
            return 1;
        }
    }
    return 0;
}

// ---- filters -------------------------------------------------------------------

bool imperfection_defined(int i)
{
    const auto& rows = g_ctx.imperfection_factors;
    return i >= 0 && i < static_cast<int>(rows.size()) && rows[static_cast<size_t>(i)].defined;
}

bool filter_imperfections()
{
    if (!nonlinear()) return true;
    RuleLists& l = Comb_Lists();
    int n = 0;
    for (int i = 0; i < l.imperfections.count(); ++i)
        n += l.imperfections.rows[static_cast<size_t>(i)].activity == 2 && imperfection_defined(i);
    if (!g_ctx.allow_without_imperfection && n == 0) return false;
    if (!g_ctx.allow_several_imperfections && n > 1) return false;
    return true;
}

// Groupings; with only_action other than -1 (secondary DIN 18800 pass; -2:
// a pass without an action of its own) load cases count only when they
// belong to that action, to a permanent action or to the acting accidental
// or seismic action.
bool groupings_pass(int only_action)
{
    RuleLists& l = Comb_Lists();
    const bool imps = nonlinear();
    for (int k = 0; k < LKOM_GROUPINGS; ++k) {
        int value = 0;
        for (const GroupingEntry& e : g_ctx.members[k]) {
            if (e.kind == 0) break;
            int v = 0;
            if (e.kind == 2) {
                const RuleLoadCaseRow* lc = l.load_cases.at(e.row);
                if (!lc || lc->current_state <= 0) continue;
                if (only_action != -1) {
                    const RuleActionRow* a = lc->actionRow;
                    if (!a || (a->index != only_action && !in_every_secondary(a) && a->index != g_acting_special))
                        continue;
                }
                v = lc->current_state;
            } else if (e.kind == 3 && imps) {
                const RuleImperfectionRow* r = l.imperfections.at(e.row);
                if (!r) continue;
                v = r->activity;
            } else {
                continue;
            }
            if (value == 0) value = v;
            else if (v != value) return false;
        }
    }
    return true;
}

bool filter_prescribed()
{
    RuleLists& l = Comb_Lists();
    for (size_t i = 0; i < l.load_cases.rows.size(); ++i) {
        const RuleLoadCaseRow& lc = l.load_cases.rows[i];
        if (lc.current_state > 0 && (lc.prescribed_state == 1 || lc.prescribed_state == 2) &&
            lc.current_state != lc.prescribed_state && !(i < g_unprescribed.size() && g_unprescribed[i]))
            return false;
    }
    for (const RuleImperfectionRow& r : l.imperfections.rows)
        if ((r.prescribed_state == 1 || r.prescribed_state == 2) && r.activity != r.prescribed_state) return false;
    return true;
}

bool filters_pass() { return filter_imperfections() && Check_Lkom_Groupings() && filter_prescribed(); }

// ---- red-black set ---------------------------------------------------------------

void assert_msg(const char* text) { PrintMessage("Assertion Failed: %s\n", text); }

void left_rotate(LKOM_RBTree* t, LkomTreeNode* x)
{
    LkomTreeNode* nil = t->nil;
    LkomTreeNode* y = x->right;
    x->right = y->left;
    if (y->left != nil) y->left->parent = x;
    y->parent = x->parent;
    if (x == x->parent->left) x->parent->left = y;
    else x->parent->right = y;
    y->left = x;
    x->parent = y;
    if (nil->red) assert_msg("nil_node not red in LeftRotate");
}

void right_rotate(LKOM_RBTree* t, LkomTreeNode* y)
{
    LkomTreeNode* nil = t->nil;
    LkomTreeNode* x = y->left;
    y->left = x->right;
    if (x->right != nil) x->right->parent = y;
    x->parent = y->parent;
    if (y == y->parent->left) y->parent->left = x;
    else y->parent->right = x;
    x->right = y;
    y->parent = x;
    if (nil->red) assert_msg("nil_node not red in RightRotate");
}

// Descends and hangs z; false when an equal key is present.
bool insert_help(LKOM_RBTree* t, LkomTreeNode* z)
{
    LkomTreeNode* nil = t->nil;
    LkomTreeNode* y = t->root;
    LkomTreeNode* x = t->root->left;
    while (x != nil) {
        y = x;
        const int c = t->compare(x->key, z->key);
        if (c > 0) x = x->left;
        else if (t->allow_duplicates || c != 0) x = x->right;
        else return false;
    }
    z->parent = y;
    if (y == t->root || t->compare(y->key, z->key) > 0) y->left = z;
    else y->right = z;
    if (nil->red) assert_msg("nil_node not red in TreeInsertHelp");
    return true;
}

}  // namespace

// ---- context and limits -------------------------------------------------------

LkomGenContext& Lkom_Context() { return g_ctx; }

int Lkom_Codes_Valid(const LkomGenContext& x)
{
    return x.rule >= 0 && x.rule <= 3 && x.check_kind >= 0 && x.check_kind <= 1 && x.combination >= 0 &&
           x.combination <= 2;
}

void Lkom_ResetContext()
{
    g_ctx = LkomGenContext();
    for (int k = 0; k < LKOM_GROUPINGS; ++k) {
        g_ctx.groupings[k].index = k;
        g_ctx.groupings[k].prescribed = 3;
        std::snprintf(g_ctx.groupings[k].label, sizeof g_ctx.groupings[k].label, "Gruppierung %d", k + 1);
    }
}

CheckEntry& AutoLkomCheck() { return auto_check(); }
int Lkom_GeneratedCount() { return g_generated; }
int Lkom_SearchInterrupted() { return g_interrupted; }

void Set_Lkom_Limits(int rule_save, int stop, int second, int explicit_limit)
{
    g_limits.stop = stop;
    g_limits.second = std::min(second, stop);
    g_limits.explicit_limit = std::min(explicit_limit, g_limits.second);
    g_limits.rule_save = rule_save <= 0 ? rule_save : std::max(rule_save, g_limits.explicit_limit);
}

void Get_Lkom_Limits(int* rule_save, int* stop, int* second, int* explicit_limit)
{
    if (rule_save) *rule_save = g_limits.rule_save;
    if (stop) *stop = g_limits.stop;
    if (second) *second = g_limits.second;
    if (explicit_limit) *explicit_limit = g_limits.explicit_limit;
}

// ---- generator -------------------------------------------------------------------

int Prepare_Lkom_Generation()
{
    CheckEntry& a = auto_check();
    while (a.collectives.head)
        Nchw_FreeCollective(a.collectives.head);
    const int index = g_ctx.check_index;
    CheckEntry* check = Nchw_Model().checks.head;
    for (int i = 0; check && i < index; ++i)
        check = check->next;
    a.check_type = check && index >= 0 ? check->check_type : nullptr;
    return check && index >= 0 ? 1 : 0;
}

int Next_Lkom_Combination(int first)
{
    if (!first) return step();
    g_ctx.alt_groups = std::min(RuleAltGroupMax(), LKOM_MAX_ALT_GROUPS);
    for (RuleImperfectionRow& r : Comb_Lists().imperfections.rows) {
        r.activity = 1;
        r.sign = 1;
    }
    restart();
    return 1;
}

int Check_Lkom_Groupings() { return groupings_pass(-1) ? 1 : 0; }

void Get_Lkom_Factors(int i, double f[4])
{
    f[0] = f[1] = f[2] = f[3] = 0;
    const RuleLoadCaseRow* lc = Comb_Lists().load_cases.at(i);
    if (!lc) return;
    const LkomFactorRow* row = nullptr;
    if (g_ctx.factor_basis == 0) {
        const int a = lc->actionRow ? lc->actionRow->index : -1;
        if (a >= 0 && a < static_cast<int>(g_ctx.action_factors.size()))
            row = &g_ctx.action_factors[static_cast<size_t>(a)];
    } else if (i < static_cast<int>(g_ctx.load_case_factors.size())) {
        row = &g_ctx.load_case_factors[static_cast<size_t>(i)];
    }
    if (!row || !row->defined) return;
    std::copy(row->f, row->f + 4, f);
}

namespace {

// The combination factor psi of a load case: superposition rules 0 and 1
// the leading factor for the leading action's load cases (none leads in the
// pass without a leading action), rule 2 the leading factor in a secondary
// combination (lead 1), rule 3 and higher 1.0.
double psi_of(const RuleLoadCaseRow& lc, const double f[4], int lead, bool no_leader)
{
    const int rule = g_ctx.rule;
    if (rule <= 1) return !no_leader && lc.actionRow && lc.actionRow->index == lead ? f[0] : f[1];
    if (rule == 2) return lead == 1 ? f[0] : f[1];
    return 1.0;
}

CollectiveEntry* build_candidate(int number, int lead, bool no_leader)
{
    CheckEntry& a = auto_check();
    CollectiveEntry* c = Nchw_AppendCollective(&a);
    if (!c) return nullptr;
    char name[40];
    std::snprintf(name, sizeof name, "LK %d (auto)", number);
    Einw_SetName(c->name, NCHW_COLL_NAME, name);
    const LkomGenContext& x = g_ctx;
    const CheckTypeDef* t = a.check_type;
    c->number = number;
    c->rule = x.rule == 0 ? 1 : x.rule == 1 ? 2 : x.rule == 2 ? 4 : 8;
    c->rule_default = t ? t->rule_default : 0;
    c->extra_1 = x.rule <= 2 ? lead : 0;
    c->extra_2 = 0;
    c->check_kind = x.check_kind == 0 ? 1 : 2 * x.check_kind;
    c->check_kind_default = t ? t->check_kind_default : 0;
    c->combination = x.combination == 0 ? 1 : 2 * x.combination;
    c->combination_default = t ? t->combination_default : 0;
    c->extra_3 = x.combination;
    c->extra_4 = 0;
    RuleLists& l = Comb_Lists();
    for (int i = 0; i < l.load_cases.count(); ++i) {
        const RuleLoadCaseRow& lc = l.load_cases.rows[static_cast<size_t>(i)];
        // A load case not chosen in its alternative group (0) or lying in an
        // alternative folder that is not chosen (suppressed, < 0) does not
        // act: two alternatives never act together.
        if (lc.current_state <= 0) continue;
        double f[4];
        Get_Lkom_Factors(i, f);
        CollectiveLine line;
        line.load_case = lc.number;
        line.gamma = lc.current_state == 2 ? f[2] : f[3];
        line.psi = psi_of(lc, f, lead, no_leader);
        line.product = line.psi * line.gamma;
        if (line.product == 0.0) continue;
        c->lines.push_back(line);
    }
    if (nonlinear()) {
        for (int i = 0; i < l.imperfections.count(); ++i) {
            const RuleImperfectionRow& r = l.imperfections.rows[static_cast<size_t>(i)];
            if (r.activity != 2 || !imperfection_defined(i)) continue;
            CollectiveLine line;
            line.load_case = -r.number;
            line.psi = 1.0;
            line.gamma = r.sign * x.imperfection_factors[static_cast<size_t>(i)].f[2];
            line.product = line.gamma;
            c->lines.push_back(line);
        }
    }
    c->lines.shrink_to_fit();
    return c;
}

}  // namespace

CollectiveEntry* Build_Lkom_Candidate(int number, int lead) { return build_candidate(number, lead, false); }

int Insert_Lkom_Candidate()
{
    CheckEntry& a = auto_check();
    CollectiveEntry* c = a.collectives.tail;
    if (!c) return 0;
    if (c->lines.empty()) {
        Nchw_FreeCollective(c);
        return 0;
    }
    if (g_tree) {
        int refused = 0;
        if (!RBTreeInsert(g_tree, c, &refused) && refused) {
            Nchw_FreeCollective(c);
            return 0;
        }
        progress(g_tree->n_nodes);
        return 1;
    }
    int earlier = 0;
    for (CollectiveEntry* e = a.collectives.head; e && e != c; e = e->next, ++earlier) {
        if (Compare_Lkoms(e, c) == 0) {
            Nchw_FreeCollective(c);
            return 0;
        }
    }
    progress(earlier);
    return 1;
}

void Lkom_SetBreakPoll(int (*poll)()) { g_break_poll = poll; }
void Lkom_SetPruning(int on) { g_pruning = on ? 1 : 0; }
int Lkom_NoActionMayLead() { return g_no_action_may_lead; }
const std::vector<int>& Lkom_SetAsidePrescriptions() { return g_set_aside; }
const std::vector<int>& Lkom_KeptActionsLeftOut() { return g_kept_left_out; }
const LkomEmptyCause& Lkom_EmptyCause() { return g_empty_cause; }

namespace {

// Variable actions (kind codes 2 variable, 3 liquid pressure and machine
// loads, 4 constraint; all of favourable factor 0): the actions EN 1990
// 6.4.3.2 leaves out of a combination where they would relieve.
bool variable_action(const RuleActionRow* a) { return a && a->kind >= 2 && a->kind <= 4; }

bool leading_variable(const RuleLoadCaseRow& lc, const std::vector<char>& leads)
{
    if (!variable_action(lc.actionRow)) return false;
    const int a = lc.actionRow->index;
    return a >= 0 && a < static_cast<int>(leads.size()) && leads[static_cast<size_t>(a)];
}

void find_groupings()
{
    const int n = Comb_Lists().load_cases.count();
    g_grouped.assign(static_cast<size_t>(n), 0);
    for (int k = 0; k < LKOM_GROUPINGS; ++k)
        for (const GroupingEntry& e : g_ctx.members[k]) {
            if (e.kind == 0) break;
            if (e.kind == 2 && e.row >= 0 && e.row < n) g_grouped[static_cast<size_t>(e.row)] |= 1 << k;
        }
    // A grouping is tied unless one of its load cases belongs to another
    // grouping too (the filter then decides); the full odometer ties none.
    int shared = 0, present = 0;
    for (int bits : g_grouped) {
        present |= bits;
        if (bits & (bits - 1)) shared |= bits;
    }
    g_tied = g_pruning ? present & ~shared : 0;
    const RuleLists& l = Comb_Lists();
    g_forceable.assign(static_cast<size_t>(l.actions.count()), 0);
    for (size_t i = 0; i < l.load_cases.rows.size(); ++i) {
        const RuleLoadCaseRow& lc = l.load_cases.rows[i];
        const int a = lc.actionRow ? lc.actionRow->index : -1;
        if (a >= 0 && a < l.actions.count() && (lc.prescribed_state == 2 || g_grouped[i]))
            g_forceable[static_cast<size_t>(a)] = 1;
    }
}

enum class Pass { leading, without_leading, main, secondary, characteristic };

// 1 when the factors of load case i give it a line in some collective of the
// rule: a combination factor (the characteristic rule takes 1.0) and a
// partial factor other than 0.
bool acts_in_situation(int i)
{
    double f[4];
    Get_Lkom_Factors(i, f);
    const bool psi = g_ctx.rule >= 3 || f[0] != 0.0 || f[1] != 0.0;
    return psi && (f[2] != 0.0 || f[3] != 0.0);
}

// 1 when DIN 18800 forms a secondary combination at all: an action may lead,
// or the main combinations are off (a pass of the permanent and the
// accidental action alone where no action leads).
bool secondary_formed()
{
    bool secondary = !g_ctx.main_combinations;
    for (const RuleActionRow& r : Comb_Lists().actions.rows)
        secondary = secondary || r.selected;
    return secondary;
}

// 1 when load case i can have a line in some collective of the rule, with
// the factors its action can take there: the leading factor only where the
// action may lead (EN 1990, DIN 1055-100: a rule line can keep it from
// leading; DIN 18800: a secondary combination of its own, of an action
// the rule lets lead), the accompanying factor elsewhere (DIN 18800: only in
// the combinations of all actions, w4 = 1), and in a secondary combination
// of another action a variable action only where it relieves. A load case
// of an accidental or seismic action is read from its factors alone: such
// an action acts in every collective of its situation.
// `secondary`: see secondary_formed.
bool has_a_line_in_rule(int i, const std::vector<char>& leads, bool secondary)
{
    if (!acts_in_situation(i)) return false;
    const LkomGenContext& x = g_ctx;
    const RuleLoadCaseRow* lc = Comb_Lists().load_cases.at(i);
    const RuleActionRow* a = lc ? lc->actionRow : nullptr;
    if (x.rule >= 3 || !a || a->kind == 99 || a->kind == 100) return true;
    double f[4];
    Get_Lkom_Factors(i, f);
    const bool gamma = f[2] != 0.0 || f[3] != 0.0;
    if (x.rule <= 1) {
        const bool may_lead =
            a->index >= 0 && a->index < static_cast<int>(leads.size()) && leads[static_cast<size_t>(a->index)];
        return (f[1] != 0.0 && gamma) || (may_lead && f[0] != 0.0 && gamma);
    }
    if (x.main_combinations && f[1] != 0.0 && gamma) return true;
    if (a->selected && f[0] != 0.0 && gamma) return true;
    return secondary && f[0] != 0.0 && (in_every_secondary(a) ? gamma : f[3] != 0.0);
}

// 1 when a load case of the action may be forced to act in the pass without
// a leading action (prescribed unfavourable, or tied by a grouping): its
// other load cases then keep both variants in that pass.
bool may_be_forced(const RuleActionRow* a)
{
    return a && a->index >= 0 && a->index < static_cast<int>(g_forceable.size()) &&
           g_forceable[static_cast<size_t>(a->index)];
}

// The variants each load case takes in a pass (g_fixed). Both choices of a
// load case give the same collective where its line is the same in both
// (the same product to the 0.001 that tells collectives apart, or no line
// in either), and the one choice gives nothing where a filter refuses it
// whatever the other load cases do (its prescribed state, an unfavourable
// load case the pass forbids). Such a load case keeps one variant: the
// favourable one, which the odometer visits first, or the only one the
// filters let pass. The collectives and their order stay those of the full
// enumeration. A load case that a filter of this pass weighs (a member of
// a grouping, a load case of the leading action that must act
// unfavourably) keeps both.
void set_pass(Pass pass, int lead, const std::vector<char>& leads)
{
    const std::vector<RuleLoadCaseRow>& rows = Comb_Lists().load_cases.rows;
    g_fixed.assign(rows.size(), 0);
    const bool secondary = secondary_formed();
    // A load case whose factors give it no line in any collective of the
    // rule (no factor in the group's situation: a seismic load case in the
    // persistent situation, a load case without a defined own row; or none
    // that its action can take under the rule's lines: a roof load kept
    // from leading, whose accompanying factor is 0) does not act: it has no
    // state, so neither its prescribed state nor its grouping binds the
    // other load cases.
    for (size_t i = 0; i < rows.size(); ++i)
        if ((i < g_absent.size() && g_absent[i]) || !has_a_line_in_rule(static_cast<int>(i), leads, secondary))
            g_fixed[i] = 3;
    // A secondary DIN 18800 combination weighs a grouping only by the load
    // cases of its action, the permanent actions and prestress and the
    // acting accidental or seismic action (they act alike: one digit); the grouping's load cases
    // of the other actions relieve there, each on its own. Every other pass
    // weighs all of them.
    const auto weighed = [&](const RuleActionRow* a) {
        return pass != Pass::secondary ||
               (a && (a->index == lead || in_every_secondary(a) || a->index == g_acting_special));
    };
    g_tie.assign(rows.size(), 0);
    for (size_t i = 0; i < rows.size() && i < g_grouped.size(); ++i)
        if (weighed(rows[i].actionRow)) g_tie[i] = g_grouped[i] & g_tied;
    const auto psi = [&](const RuleLoadCaseRow& lc, const double f[4]) {
        return psi_of(lc, f, pass == Pass::secondary ? 1 : pass == Pass::main ? 0 : lead,
                      pass == Pass::without_leading);
    };
    // The acting accidental or seismic action acts in every collective: a
    // load case of it whose one variant gives no line (gamma_inf 0 of DIN
    // 18800 and of the characteristic rule) takes the other, whatever its
    // prescribed state; a prescribed state so set aside is noted for the
    // rule's warning.
    g_unprescribed.assign(rows.size(), 0);
    for (size_t i = 0; g_acting_special >= 0 && i < rows.size() && i < g_special_of.size(); ++i) {
        const RuleLoadCaseRow& lc = rows[i];
        if (g_special_of[i] != g_acting_special || g_fixed[i] != 0) continue;
        double f[4];
        Get_Lkom_Factors(static_cast<int>(i), f);
        const bool fav = psi(lc, f) * f[3] != 0.0, unfav = psi(lc, f) * f[2] != 0.0;
        if (fav == unfav) continue;
        const int state = unfav ? 2 : 1;
        g_fixed[i] = static_cast<signed char>(state);
        g_unprescribed[i] = 1;
        if ((lc.prescribed_state == 1 || lc.prescribed_state == 2) && lc.prescribed_state != state &&
            std::find(g_set_aside.begin(), g_set_aside.end(), lc.number) == g_set_aside.end())
            g_set_aside.push_back(lc.number);
    }
    if (!g_pruning) return;
    for (size_t i = 0; i < rows.size(); ++i) {
        const RuleLoadCaseRow& lc = rows[i];
        if (g_fixed[i] == 3 || g_unprescribed[i]) continue;
        if (lc.prescribed_state == 1 || lc.prescribed_state == 2) {
            g_fixed[i] = static_cast<signed char>(lc.prescribed_state);
            continue;
        }
        const RuleActionRow* a = lc.actionRow;
        double f[4];
        Get_Lkom_Factors(static_cast<int>(i), f);
        const double fav = psi(lc, f) * f[3], unfav = psi(lc, f) * f[2];
        if (g_grouped[i]) {
            // A member the grouping filter of this pass does not weigh (a load
            // case of another action in a secondary combination) is refused
            // where it acts unfavourably with a line, so it relieves; with no
            // line there it keeps both variants unless they give the same.
            if (weighed(a)) continue;
            if (unfav != 0.0) {
                g_fixed[i] = 1;
                continue;
            }
        } else {
            if (pass == Pass::leading && g_ctx.leading_unfavourable && a && a->index == lead) continue;
            if ((pass == Pass::without_leading && leading_variable(lc, leads) && !may_be_forced(a)) ||
                (pass == Pass::secondary && !(a && (a->index == lead || in_every_secondary(a))) && unfav != 0.0)) {
                g_fixed[i] = 1;
                continue;
            }
        }
        if ((fav == 0.0) == (unfav == 0.0) && (fav == 0.0 || rounded(fav) == rounded(unfav))) g_fixed[i] = 1;
    }
}

// One enumeration of the current pass: `take` is called for every
// combination and answers false to end the search. The run's break is
// polled once per combination, and with `keys` a pending key (Esc ends the
// search, other keys are dropped). False when the search ended.
template <class Take>
bool enumerate(bool keys, Take take)
{
    for (int more = Next_Lkom_Combination(1); more; more = Next_Lkom_Combination(0)) {
        if (g_break_poll && g_break_poll()) {
            g_interrupted = 1;
            return false;
        }
        if (keys && hitkey() >= 0 && getkey() == 27) {
            g_interrupted = 1;
            return false;
        }
        if (!take()) return false;
    }
    return true;
}

// 1 when the current combination has no leading action: no load case of a
// variable action that may lead acts unfavourably unless it is forced to
// (its prescribed state, or a grouping that ties it to an unfavourable load
// case of another action or to an active imperfection). Every such load
// case takes its accompanying factor: one acting favourably relieves at
// psi * gamma_inf (an own factor row with gamma_inf > 0; with the standard
// factors it brings no line); the variable actions that may not lead act as
// the enumeration gives them.
bool without_leading_action(const std::vector<char>& leads)
{
    RuleLists& l = Comb_Lists();
    const std::vector<RuleLoadCaseRow>& rows = l.load_cases.rows;
    int tied = 0;  // the groupings held unfavourable by other members
    std::vector<char>& forced = g_forced_actions;  // actions a forced load case makes act
    forced.assign(static_cast<size_t>(l.actions.count()), 0);
    for (int k = 0; k < LKOM_GROUPINGS; ++k)
        for (const GroupingEntry& e : g_ctx.members[k]) {
            if (e.kind == 0) break;
            bool unfavourable = false;
            if (e.kind == 2 && e.row >= 0 && e.row < static_cast<int>(rows.size())) {
                const RuleLoadCaseRow& lc = rows[static_cast<size_t>(e.row)];
                unfavourable = lc.current_state == 2 && !leading_variable(lc, leads);
            } else if (e.kind == 3 && nonlinear()) {
                const RuleImperfectionRow* r = l.imperfections.at(e.row);
                unfavourable = r && r->activity == 2;
            }
            if (unfavourable) {
                tied |= 1 << k;
                break;
            }
        }
    // A forced load case holds its groupings unfavourable in turn: a load
    // case tied to it (Q tied to the snow that is always unfavourable) is
    // forced with it. Each round adds a grouping, so at most nine rounds.
    for (int before = -1; before != tied;) {
        before = tied;
        for (size_t i = 0; i < rows.size(); ++i) {
            const RuleLoadCaseRow& lc = rows[i];
            if (lc.current_state == 2 && leading_variable(lc, leads) &&
                (lc.prescribed_state == 2 || (g_grouped[i] & tied)))
                tied |= g_grouped[i];
        }
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        const RuleLoadCaseRow& lc = rows[i];
        if (lc.current_state != 2 || !leading_variable(lc, leads)) continue;
        if (lc.prescribed_state != 2 && !(g_grouped[i] & tied)) continue;
        const int a = lc.actionRow->index;
        if (a >= 0 && a < static_cast<int>(forced.size())) forced[static_cast<size_t>(a)] = 1;
    }
    // An action that a forced load case makes act acts whole, as an
    // accompanying one: its other load cases act or relieve as they will.
    for (size_t i = 0; i < rows.size(); ++i) {
        const RuleLoadCaseRow& lc = rows[i];
        if (lc.current_state <= 0 || !leading_variable(lc, leads)) continue;
        const int a = lc.actionRow->index;
        if (a >= 0 && a < static_cast<int>(forced.size()) && forced[static_cast<size_t>(a)]) continue;
        if (lc.current_state == 2) return false;
    }
    return true;
}

// The collectives without a leading action, which no leading action gives
// when the leading action must act unfavourably, nor where a load case of it
// is forced to act unfavourably: the permanent actions alone
// (gamma_G,sup G and gamma_G,inf G; in the accidental and seismic situations
// with their accidental or seismic action), with them the load cases of
// leading actions that are forced to act, and every subset of the variable
// actions that may not lead (an action left out of the leading ones, a
// liquid pressure among them, must still act where every leading action
// relieves), all at their accompanying factors. Appended after the
// collectives of the leading actions, so that those keep their numbers; the
// cases of this pass are not counted in the search's case counter. False
// when the search ends (no memory, Esc, a break, the stop limit).
bool without_leading_pass(int lead, const std::vector<char>& leads, int& count)
{
    set_pass(Pass::without_leading, lead, leads);
    return enumerate(true, [&] {
        if (!without_leading_action(leads) || !filters_pass()) return true;
        if (!build_candidate(count + 1, lead, true)) return false;
        return !(Insert_Lkom_Candidate() && ++count > g_limits.stop);
    });
}

}  // namespace

namespace {

// The accidental and seismic actions that act (kind code 99 or 100 with a
// factor row that gives a line: the standard factors of their situation, or
// own rows): EN 1990 (6.11b) and (6.12b), DIN 1055-100 (15) and (16) and the
// accidental combinations of DIN 18800-1 take one at a time, so the passes
// run once for each, the others absent (g_absent), and that one acts in
// every collective (set_pass). `passes` answers false to end the search.
template <class Passes>
void for_each_special(Passes passes)
{
    const std::vector<RuleLoadCaseRow>& rows = Comb_Lists().load_cases.rows;
    std::vector<int> specials;
    g_special_of.assign(rows.size(), -1);
    g_set_aside.clear();
    for (size_t i = 0; i < rows.size(); ++i) {
        const RuleActionRow* a = rows[i].actionRow;
        if (!a || (a->kind != 99 && a->kind != 100)) continue;
        double f[4];
        Get_Lkom_Factors(static_cast<int>(i), f);
        if ((f[0] == 0.0 && f[1] == 0.0) || (f[2] == 0.0 && f[3] == 0.0)) continue;
        g_special_of[i] = a->index;
        if (std::find(specials.begin(), specials.end(), a->index) == specials.end()) specials.push_back(a->index);
    }
    if (specials.empty()) specials.push_back(-1);
    for (int acting : specials) {
        g_acting_special = acting;
        g_absent.assign(rows.size(), 0);
        for (size_t i = 0; i < rows.size(); ++i)
            g_absent[i] = g_special_of[i] >= 0 && g_special_of[i] != acting ? 1 : 0;
        if (!passes()) break;
    }
    g_absent.clear();
    g_special_of.clear();
    g_unprescribed.clear();
    g_acting_special = -1;
}

}  // namespace

namespace {

// The passes of one accidental action (or of none): one per leading action,
// then the one without a leading action. False when the search ended.
bool search_passes(const std::vector<int>& leaders, const std::vector<char>& leads, int& count, int64_t& in_million)
{
    LkomGenContext& x = g_ctx;
    RuleLists& l = Comb_Lists();
    bool stop = false;
    for (int k : leaders) {
        set_pass(Pass::leading, k, leads);
        stop = !enumerate(false, [&] {
            ++x.cases;
            if (++in_million == 1000000) {
                in_million = 0;
                if (++x.millions > 2000000000LL) return false;
            }
            if (hitkey() >= 0 && getkey() == 27) {  // a pending key is taken; Esc ends the search
                g_interrupted = 1;
                return false;
            }
            if (!filters_pass()) return true;
            if (x.leading_unfavourable) {
                bool lead_unfav = false;
                for (const RuleLoadCaseRow& lc : l.load_cases.rows)
                    if (lc.current_state == 2 && lc.actionRow && lc.actionRow->index == k) {
                        lead_unfav = true;
                        break;
                    }
                if (!lead_unfav) return true;
            }
            if (!Build_Lkom_Candidate(count + 1, k)) return false;
            return !(Insert_Lkom_Candidate() && ++count > g_limits.stop);
        });
        if (stop || count > g_limits.stop) break;
    }
    // The pass without a leading action runs under w3 = 0 too: a load case
    // forced to act unfavourably (prescribed so, or tied to the accidental
    // load case) puts its action unfavourably into every collective that
    // action leads, so the collectives with it at its accompanying factor
    // (psi_2 = 0 of a constraint: G + A alone) come from this pass only.
    if (!stop && count <= g_limits.stop && !leaders.empty())
        stop = !without_leading_pass(leaders.front(), leads, count);
    return !stop;
}

// The actions that may lead, as every pass and the cause of an empty
// generation take them: those a rule line lets lead (any kind but the
// permanent one, selected), in the order of their rows; when no line lets
// one lead, every action (*none_selected then says so). leads marks them by
// row.
std::vector<int> actions_that_may_lead(const RuleLists& l, std::vector<char>* leads, bool* none_selected)
{
    std::vector<int> leaders;
    for (const RuleActionRow& r : l.actions.rows)
        if (r.kind != 1 && r.selected && r.index >= 0 && r.index < l.actions.count()) leaders.push_back(r.index);
    *none_selected = leaders.empty();
    if (*none_selected)
        for (const RuleActionRow& r : l.actions.rows)
            if (r.index >= 0 && r.index < l.actions.count()) leaders.push_back(r.index);
    leads->assign(static_cast<size_t>(l.actions.count()), 0);
    for (int k : leaders) (*leads)[static_cast<size_t>(k)] = 1;
    return leaders;
}

}  // namespace

void Search_Lkoms_Per_Leading_Action()
{
    LkomGenContext& x = g_ctx;
    int count = 0;
    x.cases = 0;
    x.millions = 0;
    g_interrupted = 0;
    g_no_action_may_lead = 0;
    if (!Prepare_Lkom_Generation()) {
        g_generated = 0;
        return;
    }
    RuleLists& l = Comb_Lists();
    find_groupings();
    std::vector<char> leads;
    bool none_selected = false;
    const std::vector<int> leaders = actions_that_may_lead(l, &leads, &none_selected);
    if (none_selected) {
        bool variable = false;
        for (const RuleActionRow& r : l.actions.rows)
            variable = variable || variable_action(&r);
        g_no_action_may_lead = variable ? 1 : 0;
    }
    int64_t in_million = 0;
    for_each_special([&] { return search_passes(leaders, leads, count, in_million) && count <= g_limits.stop; });
    g_generated = count;
}


namespace {

// DIN 18800 without the combinations of all actions (w4 = 0) forms only its
// secondary combinations, in which one variable action acts unfavourably
// (the leading one) and the others only where they relieve: an action that
// a rule line keeps from leading has no place to act unfavourably. Notes
// each such variable action none of whose load cases is in a collective of
// a complete search, unless its factors as the leading action are 0 (a
// factor 0 of its situation, which is not said).
void note_kept_actions_left_out(int count)
{
    g_kept_left_out.clear();
    const LkomGenContext& x = g_ctx;
    if (x.rule != 2 || x.main_combinations || g_interrupted || count > g_limits.stop) return;
    const RuleLists& l = Comb_Lists();
    std::vector<char> candidate(l.actions.rows.size(), 0);
    bool any = false;
    for (const RuleActionRow& a : l.actions.rows)
        if (!a.selected && variable_action(&a) && a.index >= 0 && a.index < l.actions.count()) {
            candidate[static_cast<size_t>(a.index)] = 1;
            any = true;
        }
    if (!any) return;
    std::unordered_set<int> acting;  // the load cases with a line in a collective
    for (const CollectiveEntry* c = auto_check().collectives.head; c; c = c->next)
        for (const CollectiveLine& line : c->lines)
            acting.insert(line.load_case);
    std::vector<char> leads_with_a_line(candidate.size(), 0);
    for (size_t i = 0; i < l.load_cases.rows.size(); ++i) {
        const RuleLoadCaseRow& lc = l.load_cases.rows[i];
        const int a = lc.actionRow ? lc.actionRow->index : -1;
        if (a < 0 || a >= static_cast<int>(candidate.size()) || !candidate[static_cast<size_t>(a)]) continue;
        if (acting.count(lc.number)) {
            candidate[static_cast<size_t>(a)] = 0;
            continue;
        }
        double f[4];
        Get_Lkom_Factors(static_cast<int>(i), f);
        if (f[0] * f[2] != 0.0) leads_with_a_line[static_cast<size_t>(a)] = 1;
    }
    for (size_t a = 0; a < candidate.size(); ++a)
        if (candidate[a] && leads_with_a_line[a]) g_kept_left_out.push_back(static_cast<int>(a));
}

// DIN 18800 and the characteristic rule: one pass over all combinations.
void generate_passes()
{
    LkomGenContext& x = g_ctx;
    int count = 0;
    g_interrupted = 0;
    g_no_action_may_lead = 0;
    if (!Prepare_Lkom_Generation()) {
        g_generated = 0;
        return;
    }
    RuleLists& l = Comb_Lists();
    find_groupings();
    const std::vector<char> none;
    bool stop = false;
    // A secondary pass of the action k (-2: of none, only the permanent and
    // the accidental action unfavourable).
    const auto secondary = [&](int k) {
        set_pass(Pass::secondary, k, none);
        stop = !enumerate(false, [&] {
            if (!filter_imperfections() || !filter_prescribed()) return true;
            // Another action acting unfavourably is no secondary combination
            // of k; a load case that brings no line in this situation (an
            // accidental action in the persistent one) does not act.
            for (size_t i = 0; i < l.load_cases.rows.size(); ++i) {
                const RuleLoadCaseRow& lc = l.load_cases.rows[i];
                const RuleActionRow* a = lc.actionRow;
                if (lc.current_state != 2 ||
                    (a && (a->index == k || in_every_secondary(a) || a->index == g_acting_special)))
                    continue;
                double f[4];
                Get_Lkom_Factors(static_cast<int>(i), f);
                if (f[0] * f[2] != 0.0) return true;
            }
            if (!groupings_pass(k)) return true;
            if (!Build_Lkom_Candidate(count + 1, 1)) return false;
            return !(Insert_Lkom_Candidate() && ++count > g_limits.stop);
        });
        return !stop && count <= g_limits.stop;
    };
    for_each_special([&] {
        if (x.rule != 2 || x.main_combinations) {
            set_pass(x.rule == 2 ? Pass::main : Pass::characteristic, 0, none);
            stop = !enumerate(false, [&] {
                if (!filters_pass()) return true;
                if (!Build_Lkom_Candidate(count + 1, 0)) return false;
                return !(Insert_Lkom_Candidate() && ++count > g_limits.stop);
            });
            if (stop || count > g_limits.stop) return false;
        }
        if (x.rule != 2) return true;
        bool any = false;
        for (const RuleActionRow& act : l.actions.rows) {
            if (!act.selected) continue;
            any = true;
            if (!secondary(act.index)) return false;
        }
        // Without a secondary pass (no action selected, the main
        // combinations off) the accidental action still acts: with the
        // permanent actions alone.
        return any || g_acting_special < 0 || x.main_combinations || secondary(-2);
    });
    g_generated = count;
    note_kept_actions_left_out(count);
}

// Why a complete generation gave no collective (see LkomEmptyCause); read
// from the rule lists before the actions' flags are reset.
LkomEmptyCause empty_cause()
{
    LkomEmptyCause cause;
    const LkomGenContext& x = g_ctx;
    const RuleLists& l = Comb_Lists();
    std::vector<char> leads;
    bool none_selected = false, any_selected = false, special = false;
    actions_that_may_lead(l, &leads, &none_selected);
    for (const RuleActionRow& r : l.actions.rows)
        any_selected = any_selected || r.selected;
    for (int i = 0; i < l.load_cases.count(); ++i) {  // an accidental or seismic action that acts
        const RuleActionRow* a = l.load_cases.rows[static_cast<size_t>(i)].actionRow;
        special = special || (a && (a->kind == 99 || a->kind == 100) && acts_in_situation(i));
    }
    const bool din_secondary_only = x.rule == 2 && !x.main_combinations;
    if (din_secondary_only && !any_selected && !special) {
        cause.code = 2;
        return cause;
    }
    const bool secondary = secondary_formed();
    bool line = false;
    for (int i = 0; i < l.load_cases.count() && !line; ++i) {
        const RuleLoadCaseRow& lc = l.load_cases.rows[static_cast<size_t>(i)];
        double f[4];
        Get_Lkom_Factors(i, f);
        const int p = lc.prescribed_state;
        line = has_a_line_in_rule(i, leads, secondary) && (p == 3 || (p == 1 ? f[3] : f[2]) != 0.0);
    }
    if (!line) {
        cause.code = 1;
        return cause;
    }
    if (din_secondary_only) {
        // Load cases prescribed unfavourable that act so with a line in a
        // secondary combination only as load cases of its leading action.
        for (int i = 0; i < l.load_cases.count(); ++i) {
            const RuleLoadCaseRow& lc = l.load_cases.rows[static_cast<size_t>(i)];
            const RuleActionRow* a = lc.actionRow;
            double f[4];
            Get_Lkom_Factors(i, f);
            if (lc.prescribed_state != 2 || !variable_action(a) || f[0] * f[2] == 0.0 ||
                !has_a_line_in_rule(i, leads, secondary))
                continue;
            if (!a->selected) {
                cause = {4, lc.number, 0, a->index};
                return cause;
            }
            if (cause.first == 0) {
                cause.first = lc.number;
                cause.action = a->index;
            } else if (a->index != cause.action) {
                cause = {3, cause.first, lc.number, -1};
                return cause;
            }
        }
        cause = LkomEmptyCause();
    }
    cause.code = 5;
    return cause;
}

}  // namespace

void Do_Generate_Lkoms()
{
    LkomGenContext& x = g_ctx;
    g_kept_left_out.clear();
    g_empty_cause = LkomEmptyCause();
    if (!Lkom_Codes_Valid(x)) {
        g_generated = 0;
        return;
    }
    g_tree_usable = 1;
    const int allow_without = x.allow_without_imperfection;
    if (g_tree) Free_Lkom_Tree(g_tree);
    g_tree = Create_Lkom_Tree();
    if (!g_tree) g_tree_usable = 0;
    if (Comb_Lists().imperfections.count() == 0) x.allow_without_imperfection = 1;
    g_progress = -1;
    if (x.screen_mode) {
        g_progress = x.progress_x > 0 ? Define_Progress_Bar(x.progress_x, x.progress_y, 477, 0)
                                      : Define_Progress_Bar(NPIXEL_X / 2 - 100, NPIXEL_Y / 2 - 4, 200, 1);
    }
    if (x.rule == 2 || x.rule == 3) generate_passes();
    else Search_Lkoms_Per_Leading_Action();
    g_empty_cause = LkomEmptyCause();
    if (g_generated == 0 && !g_interrupted && type_of_auto()) g_empty_cause = empty_cause();
    g_fixed.clear();  // Next_Lkom_Combination outside a generation: every variant
    g_tied = 0;
    g_tie.clear();
    g_absent.clear();
    x.allow_without_imperfection = allow_without;
    for (RuleActionRow& a : Comb_Lists().actions.rows)
        a.selected = 1;
    if (g_progress >= 0) Remove_Progress_Bar(g_progress);
    g_progress = -1;
    if (g_tree) {
        if (g_tree->n_nodes != g_generated)
            std::printf("Do_Generate_Lkoms: LKOM_RBTree->n_nodes [%d] != N_GENERATED_LKOMS_EXIST [%d]\n",
                        g_tree->n_nodes, g_generated);
        Free_Lkom_Tree(g_tree);
        g_tree = nullptr;
    }
}

// ---- ordered set -------------------------------------------------------------------

int Compare_Lkoms(const CollectiveEntry* a, const CollectiveEntry* b)
{
    const int na = a->line_count(), nb = b->line_count();
    if (na != nb) return na - nb;
    for (int i = 0; i < na; ++i) {
        const int d = a->lines[static_cast<size_t>(i)].load_case - b->lines[static_cast<size_t>(i)].load_case;
        if (d != 0) return d;
    }
    for (int i = 0; i < na; ++i) {
        const long long pa = rounded(a->lines[static_cast<size_t>(i)].product);
        const long long pb = rounded(b->lines[static_cast<size_t>(i)].product);
        if (pa < pb) return -1;
        if (pa > pb) return 1;
    }
    return 0;
}

LKOM_RBTree* Create_Lkom_Tree()
{
    auto* t = static_cast<LKOM_RBTree*>(tree_alloc(__LINE__, static_cast<int>(sizeof(LKOM_RBTree))));
    if (!t) return nullptr;
    t->allow_duplicates = 0;
    t->n_nodes = 0;
    t->compare = Compare_Lkoms;
    t->release_key = nullptr;
    t->release_info = nullptr;
    t->nil = &t->nil_storage;
    t->root = &t->root_storage;
    for (LkomTreeNode* s : {t->nil, t->root}) {
        s->key = nullptr;
        s->info = nullptr;
        s->red = 0;
        s->left = s->right = s->parent = t->nil;
    }
    return t;
}

LkomTreeNode* RBTreeInsert(LKOM_RBTree* t, CollectiveEntry* key, int* refused)
{
    if (refused) *refused = 0;
    if (!t) return nullptr;
    auto* x = static_cast<LkomTreeNode*>(tree_alloc(__LINE__, static_cast<int>(sizeof(LkomTreeNode))));
    if (!x) return nullptr;
    x->key = key;
    x->info = nullptr;
    x->left = x->right = t->nil;
    if (!insert_help(t, x)) {
        Mem_Free(kUnit, __LINE__, kLabel, x);
        if (refused) *refused = 1;
        return nullptr;
    }
    ++t->n_nodes;
    LkomTreeNode* const node = x;
    x->red = 1;
    while (x->parent->red) {
        if (x->parent == x->parent->parent->left) {
            LkomTreeNode* y = x->parent->parent->right;
            if (y->red) {
                x->parent->red = 0;
                y->red = 0;
                x->parent->parent->red = 1;
                x = x->parent->parent;
            } else {
                if (x == x->parent->right) {
                    x = x->parent;
                    left_rotate(t, x);
                }
                x->parent->red = 0;
                x->parent->parent->red = 1;
                right_rotate(t, x->parent->parent);
            }
        } else {
            LkomTreeNode* y = x->parent->parent->left;
            if (y->red) {
                x->parent->red = 0;
                y->red = 0;
                x->parent->parent->red = 1;
                x = x->parent->parent;
            } else {
                if (x == x->parent->left) {
                    x = x->parent;
                    right_rotate(t, x);
                }
                x->parent->red = 0;
                x->parent->parent->red = 1;
                left_rotate(t, x->parent->parent);
            }
        }
    }
    t->root->left->red = 0;
    if (t->nil->red) assert_msg("nil_node not red in RBTreeInsert");
    if (t->root->red) assert_msg("root not red in RBTreeInsert");
    return node;
}

void Destroy_Lkom_Tree(LKOM_RBTree* t, LkomTreeNode* node)
{
    if (!t || !node || node == t->nil) return;
    // Iterative post-order release (a degenerate tree cannot exhaust the stack).
    std::vector<LkomTreeNode*> stack{node};
    std::vector<LkomTreeNode*> order;
    while (!stack.empty()) {
        LkomTreeNode* n = stack.back();
        stack.pop_back();
        order.push_back(n);
        if (n->left != t->nil) stack.push_back(n->left);
        if (n->right != t->nil) stack.push_back(n->right);
    }
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        if (t->release_key) t->release_key((*it)->key);
        if (t->release_info) t->release_info((*it)->info);
        Mem_Free(kUnit, __LINE__, kLabel, *it);
    }
}

void Free_Lkom_Tree(LKOM_RBTree* t)
{
    if (!t) return;
    Destroy_Lkom_Tree(t, t->root->left);
    Mem_Free(kUnit, __LINE__, kLabel, t);
}

void Lkom_FailTreeAllocations(int n) { g_fail_tree_allocs = n; }
