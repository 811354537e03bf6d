// Load-collective generation rules (see the header).
#include "editors/nchw_genrule.h"

#include <cmath>
#include <cstring>
#include <new>
#include <unordered_map>

#include "editors/comb_extr.h"
#include "editors/comb_factors.h"
#include "editors/comb_rules.h"
#include "editors/nchw_settings.h"
#include "steel/clocale_scope.h"

namespace {

// State shared by the functions here, next to the rule lists of Comb_Lists() and the context of
// Lkom_Context(). Its entries hold row indices, not numbers, so they only fit the rule lists they
// were built from; Init_Grouping_Lists or Load_Gen_Rule must run again after rows are added,
// removed or reordered.
GenRuleWork g_work;
// In order: without imperfection, several imperfections, imperfection signs, leading unfavourable,
// main combinations. New_Standard_Gen_Rule copies them into a rule it creates; rules that already
// exist keep their own values.
int g_defaults[5] = {0, 0, 0, 1, 1};

// Row index by number of one rule list, built once per call.
template <class Row>
std::unordered_map<int, int> index_by_number(const std::vector<Row>& rows)
{
    // The map holds positions, so it is valid only while the list is neither resized nor
    // reordered.
    std::unordered_map<int, int> m;
    m.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i)
        m.emplace(rows[i].number, static_cast<int>(i));  // the first row of a number
    return m;
}

// Returns a reference so that the same lookup serves reading (rebuild_state_lists) and writing
// (Apply_Grouping_Lists). Row is a 0-based index: into the groupings for kind 1, the load cases
// for kind 2, the imperfections for kind 3.
int& state_of(const GroupingEntry& e)
{
    static int none = 0;
    RuleLists& l = Comb_Lists();
    LkomGenContext& x = Lkom_Context();
    if (e.kind == 2 && l.load_cases.at(e.row)) return l.load_cases.at(e.row)->prescribed_state;
    if (e.kind == 3 && l.imperfections.at(e.row)) return l.imperfections.at(e.row)->prescribed_state;
    if (e.kind == 1 && e.row >= 0 && e.row < LKOM_GROUPINGS) return x.groupings[e.row].prescribed;
    // An earlier caller may have written through the reference, so the dummy is reset each time.
    // The value 0 belongs to no state list, and an entry that names no row therefore drops out of
    // all three.
    none = 0;
    return none;
}

// Gives null for a state outside 1..3; callers test it and leave the entry out.
std::vector<GroupingEntry>* list_of_state(int state)
{
    switch (state) {
    case 1: return &g_work.always_favourable;
    case 2: return &g_work.always_unfavourable;
    case 3: return &g_work.both;
    default: return nullptr;
    }
}

// The three state lists from the groupings (non-empty ones, in order 1..9)
// and the ungrouped members, each by its prescribed state.
void rebuild_state_lists()
{
    g_work.always_favourable.clear();
    g_work.always_unfavourable.clear();
    g_work.both.clear();
    LkomGenContext& x = Lkom_Context();
    // Members of a grouping do not appear in the state lists themselves; the grouping's single
    // entry stands for them, with its 0-based index as row.
    for (int k = 0; k < LKOM_GROUPINGS; ++k) {
        if (x.members[k].empty()) continue;
        if (std::vector<GroupingEntry>* l = list_of_state(x.groupings[k].prescribed)) l->push_back({1, k});
    }
    for (const GroupingEntry& e : g_work.ungrouped)
        if (std::vector<GroupingEntry>* l = list_of_state(state_of(e))) l->push_back(e);
}

// Turns a rule code into a one-bit mask: 0 gives 1, 1 gives 2, 2 gives 4, 3 gives 8.
int rule_bit(int rule) { return rule <= 0 ? 1 : rule == 1 ? 2 : rule == 2 ? 4 : 8; }
// Codes 0, 1, 2 give the bits 1, 2, 4. The formula holds for these three only, as 3 would give 6
// and set two bits, so the codes are checked before it is used.
int kind_bit(int kind) { return kind == 0 ? 1 : 2 * kind; }

CheckEntry* selected_check()
{
    return Einw_At(Nchw_Model().checks, Lkom_Context().check_index);
}

// Number and label stay, since the row is still matched by its number when factors are filled in
// again.
void clear_row(LkomFactorRow& r)
{
    r.defined = 0;
    for (double& f : r.f)
        f = 0.0;
}

// Label without surrounding blanks, cut to the row's field.
void trimmed_label(char* out, size_t size, const char* label)
{
    while (*label == ' ')
        ++label;
    size_t n = std::strlen(label);
    while (n > 0 && label[n - 1] == ' ')
        --n;
    // Cut only after trimming, so blanks do not use up the field. With size 5, "  Wind Nord " is
    // trimmed to nine characters, cut to four and stored as "Wind". The size must be at least 1
    // for the terminator.
    if (n >= size) n = size - 1;
    std::memcpy(out, label, n);
    out[n] = '\0';
}

// Row i of the result belongs to row i of the rule list. Derive_Standard_Lkom_Factors relies on
// this order, so the factor rows must be set up again whenever the rule lists change.
template <class Row>
void init_rows(std::vector<LkomFactorRow>& out, const std::vector<Row>& rows)
{
    out.assign(rows.size(), LkomFactorRow());
    for (size_t i = 0; i < rows.size(); ++i) {
        out[i].number = rows[i].number;
        trimmed_label(out[i].label, sizeof out[i].label, rows[i].label);
    }
}

// The label is not stored with a rule; take_rows finds the working row again by number.
std::vector<GenRuleFactorRow> copy_rows(const std::vector<LkomFactorRow>& rows)
{
    std::vector<GenRuleFactorRow> v(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        v[i].number = rows[i].number;
        v[i].defined = rows[i].defined;
        for (int k = 0; k < 4; ++k)
            v[i].f[k] = rows[i].f[k];
    }
    return v;
}

// Matches by number, not position, so stored factors still fit after the rule lists were
// reordered. A working row without a stored one ends undefined with zero factors, a stored row
// without a working one is ignored, and of equal numbers the first counts.
void take_rows(std::vector<LkomFactorRow>& work, const std::vector<GenRuleFactorRow>& stored)
{
    std::unordered_map<int, const GenRuleFactorRow*> by_number;
    by_number.reserve(stored.size());
    for (const GenRuleFactorRow& r : stored)
        by_number.emplace(r.number, &r);
    for (LkomFactorRow& w : work) {
        clear_row(w);
        auto it = by_number.find(w.number);
        if (it == by_number.end()) continue;
        w.defined = it->second->defined;
        for (int k = 0; k < 4; ++k)
            w.f[k] = it->second->f[k];
    }
}

void release_factor_rows(GenRuleEntry* rule)
{
    // Swapping with an empty temporary also gives the memory back, which clear() need not do.
    std::vector<GenRuleFactorRow>().swap(rule->case_factors);
    std::vector<GenRuleFactorRow>().swap(rule->action_factors);
    std::vector<GenRuleFactorRow>().swap(rule->imperfection_factors);
}

// Lines of a rule: every action, load case and imperfection of the rule
// lists; `grouping_of` gives the grouping of a load case (kind 2) or an
// imperfection (kind 3) by row index, `state` their setting.
template <class Grouping, class State>
std::vector<GenRuleLine> rule_lines(Grouping grouping_of, State state)
{
    // The setting of a line depends on its kind: the selected flag for an action, the prescribed
    // state 1..3 for a load case or imperfection. Groupings are numbered from 1 here, with 0 for
    // none, and an action has none.
    RuleLists& l = Comb_Lists();
    std::vector<GenRuleLine> lines;
    lines.reserve(static_cast<size_t>(l.actions.count() + l.load_cases.count() + l.imperfections.count()));
    for (const RuleActionRow& a : l.actions.rows)
        lines.push_back({1, a.number, a.selected, 0});
    for (int i = 0; i < l.load_cases.count(); ++i)
        lines.push_back({2, l.load_cases.rows[static_cast<size_t>(i)].number, state(2, i), grouping_of(2, i)});
    for (int i = 0; i < l.imperfections.count(); ++i)
        lines.push_back({3, l.imperfections.rows[static_cast<size_t>(i)].number, state(3, i), grouping_of(3, i)});
    return lines;
}

}  // namespace

GenRuleWork& Gen_Rule_Work() { return g_work; }

void Set_Gen_Rule_Defaults(int a, int b, int c, int d, int e)
{
    g_defaults[0] = a;
    g_defaults[1] = b;
    g_defaults[2] = c;
    g_defaults[3] = d;
    g_defaults[4] = e;
}

void Get_Gen_Rule_Defaults(int* a, int* b, int* c, int* d, int* e)
{
    // A caller may pass null for values it does not need.
    int* out[5] = {a, b, c, d, e};
    for (int k = 0; k < 5; ++k)
        if (out[k]) *out[k] = g_defaults[k];
}

// ---- Grouping lists ---------------------------------------------------------------

void Free_Grouping_Lists()
{
    // Only the lists are emptied. The prescribed states of rows and groupings keep their values
    // until Init_Grouping_Lists or a rule sets them.
    LkomGenContext& x = Lkom_Context();
    for (std::vector<GroupingEntry>& m : x.members)
        std::vector<GroupingEntry>().swap(m);
    std::vector<GroupingEntry>().swap(g_work.always_favourable);
    std::vector<GroupingEntry>().swap(g_work.always_unfavourable);
    std::vector<GroupingEntry>().swap(g_work.both);
    std::vector<GroupingEntry>().swap(g_work.ungrouped);
}

// Sets up the neutral start: every load case and imperfection ungrouped and, like all groupings,
// in state 3, the list where both effects are possible. From here on a row belongs either to the
// ungrouped list or to a grouping.
void Init_Grouping_Lists()
{
    Free_Grouping_Lists();
    RuleLists& l = Comb_Lists();
    LkomGenContext& x = Lkom_Context();
    // Enough for each of these lists: a grouping shows up in a state list only when it has a
    // member, so its entry never outnumbers the rows it stands for.
    const size_t room = static_cast<size_t>(l.load_cases.count() + l.imperfections.count());
    for (std::vector<GroupingEntry>& m : x.members)
        m.reserve(room);
    g_work.both.reserve(room);
    g_work.ungrouped.reserve(room);
    for (int i = 0; i < l.load_cases.count(); ++i) {
        l.load_cases.rows[static_cast<size_t>(i)].prescribed_state = 3;
        g_work.both.push_back({2, i});
        g_work.ungrouped.push_back({2, i});
    }
    for (int i = 0; i < l.imperfections.count(); ++i) {
        l.imperfections.rows[static_cast<size_t>(i)].prescribed_state = 3;
        g_work.both.push_back({3, i});
        g_work.ungrouped.push_back({3, i});
    }
    for (LoadCaseGrouping& g : x.groupings)
        g.prescribed = 3;
}

// Takes over the lists as the user arranged them. Each entry first gets the state of the list it
// lies in, then the lists are rebuilt, then members inherit from their grouping. If grouping index
// 1 was moved to always favourable, its prescribed state becomes 1, and so does that of every load
// case in it.
void Apply_Grouping_Lists()
{
    // An entry found in more than one list ends with the state written last, so favourable wins
    // over unfavourable, and both over state 3.
    const std::pair<std::vector<GroupingEntry>*, int> lists[3] = {
        {&g_work.both, 3}, {&g_work.always_unfavourable, 2}, {&g_work.always_favourable, 1}};
    for (const auto& p : lists) {
        for (const GroupingEntry& e : *p.first)
            state_of(e) = p.second;
        p.first->clear();
    }
    // Needed because memberships may have changed too: a grouping without members disappears from
    // the state lists, and one that has just been filled appears under its own prescribed state.
    rebuild_state_lists();
    LkomGenContext& x = Lkom_Context();
    // Save_Gen_Rule stores states per row and none per grouping, so members must carry the state
    // of their grouping for it to be restored on loading.
    for (int k = 0; k < LKOM_GROUPINGS; ++k)
        for (const GroupingEntry& e : x.members[k])
            state_of(e) = x.groupings[k].prescribed;
}

// ---- Rule into the context --------------------------------------------------------

void Load_Gen_Rule(const GenRuleEntry* rule)
{
    // Without a rule the function ends after these defaults, and the check, codes and switches in
    // the context stay as they were. With a rule, rows the rule has no line for keep the defaults.
    Init_Grouping_Lists();
    RuleLists& l = Comb_Lists();
    for (RuleActionRow& a : l.actions.rows)
        a.selected = a.kind >= 2 && a.kind <= 4 ? 1 : 0;  // variable, liquid pressure, constraint
    for (RuleLoadCaseRow& lc : l.load_cases.rows) {
        lc.prescribed_state = 3;
        lc.grouping = 0;
    }
    for (RuleImperfectionRow& r : l.imperfections.rows) {
        r.prescribed_state = 3;
        r.grouping = 0;
    }
    if (!rule) return;

    const auto actions = index_by_number(l.actions.rows);
    const auto cases = index_by_number(l.load_cases.rows);
    const auto imps = index_by_number(l.imperfections.rows);
    for (const GenRuleLine& line : rule->lines) {
        // Values outside their range are replaced, not refused: an unknown grouping becomes 0
        // (ungrouped) and an unknown state becomes 3. The range test also protects the index
        // grouping - 1 used further down.
        const int grouping = line.grouping >= 1 && line.grouping <= LKOM_GROUPINGS ? line.grouping : 0;
        const int state = line.setting >= 1 && line.setting <= 3 ? line.setting : 3;
        if (line.kind == 2) {
            auto it = cases.find(line.number);
            // A line whose number is no longer in the rule lists is skipped.
            if (it == cases.end()) continue;
            RuleLoadCaseRow& lc = l.load_cases.rows[static_cast<size_t>(it->second)];
            lc.prescribed_state = state;
            lc.grouping = grouping;
        } else if (line.kind == 3) {
            auto it = imps.find(line.number);
            if (it == imps.end()) continue;
            RuleImperfectionRow& r = l.imperfections.rows[static_cast<size_t>(it->second)];
            r.prescribed_state = state;
            r.grouping = grouping;
        } else if (line.kind == 1) {
            auto it = actions.find(line.number);
            if (it != actions.end()) l.actions.rows[static_cast<size_t>(it->second)].selected = line.setting ? 1 : 0;
        }
    }

    LkomGenContext& x = Lkom_Context();
    // Init_Grouping_Lists has already entered every row as ungrouped; without clearing, each
    // ungrouped row would be listed twice and grouped ones would stay here as well.
    g_work.ungrouped.clear();
    g_work.both.clear();
    auto place = [&](int kind, int i, int grouping, int state) {
        if (grouping == 0) {
            g_work.ungrouped.push_back({kind, i});
            return;
        }
        // The grouping has no stored state of its own and takes it from its members. If they
        // differ, the last one placed decides: members with 1 and then 2 leave the grouping at 2.
        // Load cases are placed before imperfections.
        x.groupings[grouping - 1].prescribed = state;
        x.members[grouping - 1].push_back({kind, i});
    };
    for (int i = 0; i < l.load_cases.count(); ++i) {
        const RuleLoadCaseRow& lc = l.load_cases.rows[static_cast<size_t>(i)];
        place(2, i, lc.grouping, lc.prescribed_state);
    }
    for (int i = 0; i < l.imperfections.count(); ++i) {
        const RuleImperfectionRow& r = l.imperfections.rows[static_cast<size_t>(i)];
        place(3, i, r.grouping, r.prescribed_state);
    }
    rebuild_state_lists();

    x.check_index = Nchw_FindCheckIndex(rule->owner);
    // The codes are taken over as stored, even out of range; Derive_Standard_Lkom_Factors tests
    // them before it forms masks from them.
    x.rule = rule->superposition_rule;
    x.check_kind = rule->check_kind;
    x.combination = rule->combination_type;
    x.allow_without_imperfection = rule->allow_without_imperfection;
    x.allow_several_imperfections = rule->allow_several_imperfections;
    x.imperfection_signs = rule->imperfection_signs;
    x.leading_unfavourable = rule->leading_unfavourable;
    x.main_combinations = rule->main_combinations;
}

void Init_Lkom_Factor_Rows()
{
    RuleLists& l = Comb_Lists();
    LkomGenContext& x = Lkom_Context();
    // Has to run before Load_Gen_Rule_Factors, which only fills rows that exist and needs the two
    // flags below to decide whether a design situation is possible.
    init_rows(x.load_case_factors, l.load_cases.rows);
    init_rows(x.action_factors, l.actions.rows);
    init_rows(x.imperfection_factors, l.imperfections.rows);
    g_work.has_special = 0;
    g_work.has_earthquake = 0;
    for (const RuleActionRow& a : l.actions.rows) {
        if (a.kind == 99) g_work.has_special = 1;
        if (a.kind == 100) g_work.has_earthquake = 1;
    }
}

void Load_Gen_Rule_Factors(const GenRuleEntry* rule)
{
    LkomGenContext& x = Lkom_Context();
    const int definition = rule ? rule->factor_definition : 1;
    const int selector = rule ? rule->factor_selector : 0;
    if (definition != 2) {
        g_work.definition = 1;
        // A selector outside the three design situations (a damaged block)
        // is the persistent and transient one.
        g_work.situation = selector >= 0 && selector <= 2 ? selector : 0;
        x.factor_basis = 0;
        // A situation needs an action of its kind in the rule lists: 1 needs kind 99 and 2 needs
        // kind 100. Otherwise the persistent situation is used, for instance when the rule was
        // stored before that action was removed.
        if ((selector == 1 && !g_work.has_special) || (selector == 2 && !g_work.has_earthquake))
            g_work.situation = 0;
        Derive_Standard_Lkom_Factors();
        return;
    }
    g_work.definition = 2;
    g_work.situation = 0;
    x.factor_basis = selector == 2 ? 1 : 0;  // stored 1 per action, 2 per load case
    // Stored factors are used as they are; nothing is derived for this definition.
    take_rows(x.load_case_factors, rule->case_factors);
    take_rows(x.action_factors, rule->action_factors);
    take_rows(x.imperfection_factors, rule->imperfection_factors);
}

// Gets the factors of the actions from Comb_UserExtrLines for the chosen rule, check kind,
// combination and design situation, then hands each load case the factors of its action. It
// overwrites all factor rows, including values entered by hand.
void Derive_Standard_Lkom_Factors()
{
    LkomGenContext& x = Lkom_Context();
    RuleLists& l = Comb_Lists();
    CheckEntry* check = selected_check();
    const CheckTypeDef* type = check ? check->check_type : nullptr;
    // A superposition rule, check kind or combination type outside its codes
    // (a damaged block) names no rows: every factor row stays undefined and
    // nothing is generated, rather than collectives with factors of another
    // rule (the characteristic one would carry no partial factors at all).
    if (!Lkom_Codes_Valid(x)) {
        for (std::vector<LkomFactorRow>* rows : {&x.action_factors, &x.load_case_factors, &x.imperfection_factors})
            for (LkomFactorRow& r : *rows)
                clear_row(r);
        x.factor_basis = 0;
        return;
    }
    const int R = rule_bit(x.rule);
    const int K = kind_bit(x.check_kind);
    const int C = kind_bit(x.combination);
    // Applies to rule code 3 only, and to the two gamma values, not to psi. With a characteristic
    // factor of 1.2, a gamma_sup of 1.0 gives f[2] = 1.2.
    const double multiplier = R == 8 && type ? type->characteristic_factor : 1.0;

    // The actions that take part in the design situation.
    const int id = type ? type->id : 0;
    const bool excluded_type = id == 71 || id == 72 || id == 81 || id == 82 || id == 124;
    // The selected flags normally say which actions may lead. They are borrowed here to mark the
    // actions taking part in the situation, and kept holds the user's choice until it is put back
    // below.
    std::vector<int> kept(l.actions.rows.size());
    bool seismic = false;  // a seismic action takes part
    for (size_t i = 0; i < l.actions.rows.size(); ++i) {
        RuleActionRow& a = l.actions.rows[i];
        kept[i] = a.selected;
        // Kinds below 99 take part in every situation. Kind 99 joins only in situation 1 and kind
        // 100 only in situation 2, and neither does for the excluded check types.
        bool takes_part = a.kind < 99;
        if (g_work.situation == 1 && a.kind == 99 && !excluded_type) takes_part = true;
        if (g_work.situation == 2 && a.kind == 100 && !excluded_type) takes_part = seismic = true;
        a.selected = takes_part ? 1 : 0;
    }

    // DIN 18800 has no seismic rows of its own: its seismic situation is
    // formed as its accidental one (every action at gamma 1.0 where it acts
    // unfavourably, the variable ones at psi 0.9), the seismic action in the
    // place of the accidental one. Its persistent rows would give the
    // seismic action the factor 0 of their special column. A check type
    // that keeps the seismic action out takes the persistent rows, as in its
    // accidental situation.
    const int muted = Comb_MessagesMuted(), forced = Comb_ForceAccidental();
    Comb_SetMessagesMuted(1);
    if (x.rule == 2 && seismic) Comb_SetForceAccidental(1);
    int n = 0;
    ExtrLines entries = Comb_UserExtrLines(check, &n, R, 0, K, C, x.combination);
    // Both switches outlast the call, so the caller's values are put back rather than simply set
    // to 0.
    Comb_SetForceAccidental(forced);
    Comb_SetMessagesMuted(muted);

    // DIN 1055-100 ultimate limit state, persistent situation, nonlinear
    // analysis: constraints take the nonlinear partial factor.
    if (x.rule == 0 && x.check_kind == 0 && g_work.situation == 0 && type && type->analysis_mode == 2) {
        // Only gamma_sup of constraints (kind 4) is replaced. If the row is not found, the factors
        // stay as derived.
        const CombFactorRow* nonlin = Comb_FactorRowByName("DIN1045_gamma_sup1_nonlin_norm");
        const auto actions = index_by_number(l.actions.rows);
        for (ExtremizationLine& e : entries) {
            auto it = actions.find(e.reference);
            if (nonlin && it != actions.end() && l.actions.rows[static_cast<size_t>(it->second)].kind == 4)
                e.gamma_sup = nonlin->values[3];
        }
    }

    // Holds pointers into entries, which must not grow or be reordered while the map is in use.
    std::unordered_map<int, const ExtremizationLine*> by_number;
    by_number.reserve(entries.size());
    for (const ExtremizationLine& e : entries)
        by_number.emplace(e.reference, &e);
    for (size_t i = 0; i < l.actions.rows.size(); ++i) {
        // Restored before the size test, so every action gets its flag back even if there are
        // fewer factor rows than actions.
        l.actions.rows[i].selected = kept[i];
        if (i >= x.action_factors.size()) continue;
        LkomFactorRow& r = x.action_factors[i];
        clear_row(r);
        auto it = by_number.find(r.number);
        // An action without a line, such as one outside the design situation, stays undefined with
        // zero factors.
        if (it == by_number.end()) continue;
        r.defined = 1;
        r.f[0] = it->second->psi_dom;
        r.f[1] = it->second->psi_sub;
        r.f[2] = it->second->gamma_sup * multiplier;
        r.f[3] = it->second->gamma_inf * multiplier;
    }
    for (size_t i = 0; i < x.load_case_factors.size() && i < l.load_cases.rows.size(); ++i) {
        LkomFactorRow& r = x.load_case_factors[i];
        clear_row(r);
        const RuleActionRow* a = l.load_cases.rows[i].actionRow;
        // The action's index is used directly as position in action_factors, which holds because
        // both follow the order of the action list. A load case without a usable action stays
        // undefined.
        if (!a || a->index < 0 || a->index >= static_cast<int>(x.action_factors.size())) continue;
        const LkomFactorRow& ar = x.action_factors[static_cast<size_t>(a->index)];
        r.defined = ar.defined;
        for (int k = 0; k < 4; ++k)
            r.f[k] = ar.f[k];
    }
    x.factor_basis = 0;
    // Imperfections are not looked up: each is defined with 1.0 for all four factors, whatever the
    // situation.
    for (LkomFactorRow& r : x.imperfection_factors) {
        r.defined = 1;
        for (double& f : r.f)
            f = 1.0;
    }
}

// ---- Context into the rule --------------------------------------------------------

GenRuleEntry* Save_Gen_Rule(CheckEntry* check, GenRuleEntry* rule)
{
    // A null rule means a new one is appended to the check; otherwise the given rule is
    // overwritten in place and keeps its number and name.
    const bool fresh = rule == nullptr;
    if (fresh) {
        rule = Nchw_AppendGenRule(check);
        if (!rule) return nullptr;
        // Counts on from the highest number, so gaps are not refilled: with rules 1 and 4 present
        // the new one is 5.
        rule->number = Nchw_MaxRuleNumber(check) + 1;
        char name[40];
        std::snprintf(name, sizeof name, "Generierungsvorschrift %d", rule->number);
        Einw_SetName(rule->name, NCHW_COLL_NAME, name);
    } else {
        std::vector<GenRuleLine>().swap(rule->lines);
    }
    LkomGenContext& x = Lkom_Context();
    int stop = 0;
    Get_Lkom_Limits(nullptr, &stop, nullptr, nullptr);
    const int generated = Lkom_GeneratedCount();
    // The sign marks a count above the stop limit. With a limit of 500, 620 collectives are stored
    // as -620, while exactly 500 stays positive.
    rule->generated_count = generated > stop ? -generated : generated;
    rule->superposition_rule = x.rule;
    rule->check_kind = x.check_kind;
    rule->combination_type = x.combination;
    rule->allow_without_imperfection = x.allow_without_imperfection;
    rule->allow_several_imperfections = x.allow_several_imperfections;
    rule->imperfection_signs = x.imperfection_signs;
    rule->leading_unfavourable = x.leading_unfavourable;
    rule->main_combinations = x.main_combinations;

    // The first grouping whose member list holds a row.
    RuleLists& l = Comb_Lists();
    try {
        std::vector<int> case_grouping(l.load_cases.rows.size(), 0);
        std::vector<int> imp_grouping(l.imperfections.rows.size(), 0);
        // Runs downwards so that the lowest grouping is written last and wins: a row in groupings
        // 2 and 5 first gets 5, then 2.
        for (int k = LKOM_GROUPINGS - 1; k >= 0; --k) {
            for (const GroupingEntry& e : x.members[k]) {
                // An entry of kind 0 ends the member list; whatever follows it is not read.
                if (e.kind == 0) break;
                std::vector<int>& v = e.kind == 2 ? case_grouping : imp_grouping;
                if ((e.kind == 2 || e.kind == 3) && e.row >= 0 && e.row < static_cast<int>(v.size()))
                    v[static_cast<size_t>(e.row)] = k + 1;
            }
        }
        rule->lines = rule_lines(
            [&](int kind, int i) { return (kind == 2 ? case_grouping : imp_grouping)[static_cast<size_t>(i)]; },
            [&](int kind, int i) {
                return kind == 2 ? l.load_cases.rows[static_cast<size_t>(i)].prescribed_state
                                 : l.imperfections.rows[static_cast<size_t>(i)].prescribed_state;
            });
        release_factor_rows(rule);
        rule->factor_definition = g_work.definition;
        if (g_work.definition == 2) {
            // The selector has two meanings: with definition 2 it tells whether factors apply per
            // action or per load case, with definition 1 it is the design situation 0..2. It must
            // be read together with the definition.
            rule->factor_selector = x.factor_basis == 0 ? 1 : 2;
            rule->case_factors = copy_rows(x.load_case_factors);
            rule->action_factors = copy_rows(x.action_factors);
            rule->imperfection_factors = copy_rows(x.imperfection_factors);
        } else {
            rule->factor_selector = g_work.situation;
        }
    } catch (const std::bad_alloc&) {
        // This covers an existing rule as well as a new one. After a null result the caller must
        // not use the rule pointer it passed in.
        Nchw_FreeGenRule(rule);
        return nullptr;
    }
    return rule;
}

void Generate_Rule_Lkoms(const GenRuleEntry* rule)
{
    // Each step builds on the one before: the rule sets context and lists, the factor rows are
    // created for them, then filled, and only then can the generator run. Groupings and factors
    // being edited in the working state are replaced.
    Load_Gen_Rule(rule);
    Init_Lkom_Factor_Rows();
    Load_Gen_Rule_Factors(rule);
    Do_Generate_Lkoms();
}

GenRuleEntry* New_Standard_Gen_Rule(CheckEntry* check)
{
    GenRuleEntry* rule = Nchw_AppendGenRule(check);
    if (!rule) return nullptr;
    rule->number = 1;
    Einw_SetName(rule->name, NCHW_COLL_NAME, "Standardgenerierungsvorschrift");
    rule->generated_count = 0;
    const CheckTypeDef* t = check->check_type;
    if (t) {
        // The defaults of a check type are bits; this turns 1, 2, 4, 8 back into the codes 0..3,
        // the reverse of rule_bit. Any other value gives 0.
        switch (t->rule_default) {
        case 1: rule->superposition_rule = 0; break;
        case 2: rule->superposition_rule = 1; break;
        case 4: rule->superposition_rule = 2; break;
        case 8: rule->superposition_rule = 3; break;
        default: rule->superposition_rule = 0; break;
        }
        rule->check_kind = t->check_kind_default == 2 ? 1 : 0;
        switch (t->combination_default) {
        case 2: rule->combination_type = 1; break;
        case 4: rule->combination_type = 2; break;
        default: rule->combination_type = 0; break;
        }
        // For rule 0 with check kind 0 the settings take precedence over the check type's
        // combination. The choice counts from 1, so 2 gives type 1, and a value outside 1..3 gives
        // type 0.
        if (rule->superposition_rule == 0 && rule->check_kind == 0) {
            const int g = Nchw_Settings().gamma_g_choice;
            rule->combination_type = g >= 1 && g <= 3 ? g - 1 : 0;
        }
    }
    rule->allow_without_imperfection = g_defaults[0];
    rule->allow_several_imperfections = g_defaults[1];
    rule->imperfection_signs = g_defaults[2];
    rule->leading_unfavourable = g_defaults[3];
    rule->main_combinations = g_defaults[4];
    try {
        // Every load case and imperfection starts ungrouped in state 3. The action lines, however,
        // take the selected flags as they stand in the rule lists at this moment.
        rule->lines = rule_lines([](int, int) { return 0; }, [](int, int) { return 3; });
    } catch (const std::bad_alloc&) {
        Nchw_FreeGenRule(rule);
        return nullptr;
    }
    rule->factor_definition = 1;
    // Standard factors in the persistent situation: no factor rows are stored, as they are derived
    // each time the rule is loaded.
    rule->factor_selector = 0;
    release_factor_rows(rule);
    return rule;
}

void Regenerate_Keeping_Action_Flags()
{
    // The generator leaves every action selected; every action's flag is
    // kept, however many actions there are.
    std::vector<RuleActionRow>& actions = Comb_Lists().actions.rows;
    std::vector<int> kept(actions.size());
    for (size_t i = 0; i < actions.size(); ++i)
        kept[i] = actions[i].selected;
    Do_Generate_Lkoms();
    // Flags go back by position. The second bound matters if the list has grown during generation;
    // the added actions then keep the flag the generator gave them.
    for (size_t i = 0; i < actions.size() && i < kept.size(); ++i)
        actions[i].selected = kept[i];
}

// ---- Factor text --------------------------------------------------------------------

int Write_Gen_Rule_Factors(FILE* f, const GenRuleEntry* rule)
{
    if (!f || !rule) return 0;
    CLocaleScope c_locale;
    // The header gives the load case count before the action count, but the action rows are
    // written first. Read_Gen_Rule_Factors depends on exactly this order.
    std::fprintf(f, "%d %d %d %d %d\n", static_cast<int>(rule->case_factors.size()),
                 static_cast<int>(rule->action_factors.size()), rule->factor_definition, rule->factor_selector,
                 static_cast<int>(rule->imperfection_factors.size()));
    // %f writes six decimals, so a factor of 1/3 comes back as 0.333333.
    for (const std::vector<GenRuleFactorRow>* rows : {&rule->action_factors, &rule->case_factors,
                                                      &rule->imperfection_factors})
        for (const GenRuleFactorRow& r : *rows)
            std::fprintf(f, " %d %d %f %f %f %f\n", r.number, r.defined, r.f[0], r.f[1], r.f[2], r.f[3]);
    // Reports errors seen so far; buffered output can still fail when the caller flushes or closes
    // the stream.
    return std::ferror(f) ? 0 : 1;
}

// The rule is first reset to definition 1 without factor rows, and new rows are collected in local
// lists. A failure at any point therefore leaves that reset state, never a half-read set.
int Read_Gen_Rule_Factors(FILE* f, GenRuleEntry* rule)
{
    if (!rule) return 0;
    release_factor_rows(rule);
    rule->factor_definition = 1;
    rule->factor_selector = 1;
    if (!f) return 0;
    CLocaleScope c_locale;
    int n_case = 0, n_action = 0, definition = 0, selector = 0, n_imp = 0;
    if (std::fscanf(f, "%d%d%d%d%d", &n_case, &n_action, &definition, &selector, &n_imp) != 5) return 0;
    if (n_case < 0 || n_action < 0 || n_imp < 0) return 0;
    // A row takes at least 11 bytes ("1 1 0 0 0 0"): counts that the rest of
    // the stream cannot hold are refused before anything is allocated, and
    // rows grow one by one as they are read.
    const long here = std::ftell(f);
    // A stream without a position skips this test; the row loop still stops at the first
    // incomplete row. With 100 bytes left, 9 rows (99 bytes) pass and 10 (110 bytes) are refused.
    if (here >= 0 && std::fseek(f, 0, SEEK_END) == 0) {
        const long end = std::ftell(f);
        std::fseek(f, here, SEEK_SET);
        // Widened before adding, since three large int counts could overflow.
        const long long rows = static_cast<long long>(n_case) + n_action + n_imp;
        if (end < here || rows * 11 > end - here) return 0;
    }
    std::vector<GenRuleFactorRow> rows[3];
    const int counts[3] = {n_action, n_case, n_imp};
    for (int k = 0; k < 3; ++k) {
        for (int i = 0; i < counts[k]; ++i) {
            GenRuleFactorRow r;
            if (std::fscanf(f, "%d%d%lf%lf%lf%lf", &r.number, &r.defined, &r.f[0], &r.f[1], &r.f[2], &r.f[3]) != 6)
                return 0;
            // fscanf also accepts "inf" and "nan" for %lf, which must not get into the factors.
            for (double v : r.f)
                if (!std::isfinite(v)) return 0;
            rows[k].push_back(r);
        }
    }
    // Reached only when every row was read; the swaps do not allocate and so cannot fail halfway.
    rule->action_factors.swap(rows[0]);
    rule->case_factors.swap(rows[1]);
    rule->imperfection_factors.swap(rows[2]);
    // Stored without a range check. Load_Gen_Rule_Factors treats every definition other than 2 as
    // standard and maps an unknown selector to situation 0.
    rule->factor_definition = definition;
    rule->factor_selector = selector;
    return 1;
}
