// Extremization factor rules on the published rule lists and the
// combination-factor table.
#include "editors/comb_extr.h"

#include <string>
#include <unordered_map>

#include "design/lkregel.h"
#include "editors/comb_bridge.h"
#include "editors/comb_factors.h"
#include "editors/comb_rules.h"
#include "editors/nchw_settings.h"
#include "nad/nadrecord.h"
#include "platform/zudizarada.h"

namespace {

// Read in message() only. Comb_BridgeLines calls show() directly, so its notices appear whatever
// this flag holds.
int g_muted = 0;
int g_force_accidental = 0;
// Written by has_action_kind when it finds a matching action, and left as it was on a miss. The
// value therefore belongs to the last successful query, not to the last query.
double g_kmod_accidental = 0;
double g_kmod_earthquake = 0;
// Shared by the special-load and the earthquake query: the later hit overwrites the earlier one
// and a miss leaves the old pointer. It refers to a row of the shared rule lists, not to a copy.
const RuleActionRow* g_found_action = nullptr;

const CombFactorRow* row(const char* name) { return Comb_FactorRowByName(name); }

// DIN psi rows, the snow variants when the site lies above 1000 m.
const CombFactorRow* din_psi(int n)
{
    // The setting is read on each call, so a change takes effect with the next lookup. With n = 0
    // the name becomes "DIN1045_psi_0snow" above the limit and "DIN1045_psi_0" otherwise.
    const bool snow = Nchw_Settings().snow_above_1000 == 1;
    std::string name = "DIN1045_psi_" + std::to_string(n) + (snow ? "snow" : "");
    return row(name.c_str());
}

// The four table rows that one extremization needs, in the order gamma_sup, gamma_inf, psi_dom,
// psi_sub; the brace initialisers below rely on that order. A default-constructed or partly failed
// set is not ok(), and build() then yields no lines.
struct Rows {
    const CombFactorRow* gs = nullptr;
    const CombFactorRow* gi = nullptr;
    const CombFactorRow* pd = nullptr;
    const CombFactorRow* ps = nullptr;
    bool ok() const { return gs && gi && pd && ps; }
};

Rows rows(const char* sup, const char* inf, const CombFactorRow* pd, const CombFactorRow* ps)
{
    return {row(sup), row(inf), pd, ps};
}

// The DIN 1045-1 pair of a base name ("norm", "nor1", ...): linear rows.
Rows din_pair(const char* base, const CombFactorRow* pd, const CombFactorRow* ps)
{
    const std::string sup = std::string("DIN1045_gamma_sup1_linear_") + base;
    const std::string inf = std::string("DIN1045_gamma_inf1_linear_") + base;
    return rows(sup.c_str(), inf.c_str(), pd, ps);
}

// Serviceability rows of a combination (1 rare, 2 frequent, 4 quasi-permanent).
bool sls_rows(int combination, bool eurocode, Rows* r)
{
    const char* sup = eurocode ? "Eurocode_gamma_sup1_gebr" : "gamma_sup_gebrauch_allways";
    const char* inf = eurocode ? "Eurocode_gamma_inf1_gebr" : "gamma_inf_gebrauch_allways";
    // A negative n picks the X row. Only the DIN branch goes through din_psi and so honours the
    // snow setting. The temporary name string lives until row() has returned, which keeps its
    // c_str() valid.
    auto psi = [&](int n) {
        return eurocode ? row(n < 0 ? "Eurocode_psi_X" : ("Eurocode_psi_" + std::to_string(n)).c_str())
                        : (n < 0 ? row("DIN1045_psi_X") : din_psi(n));
    };
    // Combination 1 pairs the X row with psi_0, 2 pairs psi_1 with psi_2, and 4 uses psi_2 for
    // both. Any other value returns false and leaves *r untouched, which callers treat as "no
    // lines".
    switch (combination) {
    case 1: *r = rows(sup, inf, psi(-1), psi(0)); return true;
    case 2: *r = rows(sup, inf, psi(1), psi(2)); return true;
    case 4: *r = rows(sup, inf, psi(2), psi(2)); return true;
    default: return false;
    }
}

// Only the ids 1 and 2 have a gamma_sup row of their own; the other ids share one. Both psi come
// from the same row, so a line has equal leading and accompanying factors.
Rows old_norm_rows(int type_id)
{
    const char* sup = type_id == 1   ? "gamma_altenorm_NCHW001_sup"
                      : type_id == 2 ? "gamma_altenorm_NCHW002_sup"
                                     : "gamma_altenorm_allways_sup";
    return rows(sup, "gamma_altenorm_allways_inf", row("DIN1045_psi_X"), row("DIN1045_psi_X"));
}

// For these check types Comb_ApplyAccidentalLeading runs over the finished lines, in the standard
// and in the user path alike.
bool is_accidental_leading_type(int id) { return id == 224 || id == 214 || id == 81 || id == 82; }

// The action of a line's reference on the basis: basis 0 the first action row
// of that number, basis 1 the action of the load-case row; maps built once.
class LineActions {
public:
    // Scans the list once so that a pass over many lines needs no search per line. The maps hold
    // pointers into the shared lists, so an object is meant for one pass and must not outlive a
    // change of those lists.
    explicit LineActions(int basis) : basis_(basis)
    {
        RuleLists& l = Comb_Lists();
        if (basis == 0) {
            for (RuleActionRow& a : l.actions.rows) {
                actions_.emplace(a.number, &a);  // keeps the first
                // Recorded for each row, also for one whose number is already taken. If number 5
                // occurs twice and only the second row is fatigue-relevant, of(5) returns the
                // first row, yet fatigue(5) is true.
                if (a.fatigue_relevant) fatigue_.emplace(a.number, 1);
            }
        } else {
            // A load case without an action is stored with a null pointer, so of() gives null for
            // it just as for an unknown number.
            for (RuleLoadCaseRow& lc : l.load_cases.rows)
                actions_.emplace(lc.number, lc.actionRow);
        }
    }
    const RuleActionRow* of(int reference) const
    {
        if (basis_ != 0 && reference < 0) return nullptr;  // imperfection
        auto it = actions_.find(reference);
        return it == actions_.end() ? nullptr : it->second;
    }
    bool fatigue(int reference) const
    {
        if (basis_ == 0) return fatigue_.count(reference) != 0;  // any action row of that number
        const RuleActionRow* a = of(reference);
        return a && a->fatigue_relevant;
    }

private:
    int basis_;
    std::unordered_map<int, const RuleActionRow*> actions_;
    std::unordered_map<int, int> fatigue_;
};

// Overwrites the selection flag of every action in the shared list; a previous choice is lost.
// Kinds above 98 (99 special load, 100 earthquake) stay selected only with keep_special.
void select_actions(bool keep_special)
{
    for (RuleActionRow& a : Comb_Lists().actions.rows)
        a.selected = a.kind > 98 && !keep_special ? 0 : 1;
}

// Fatigue: lines of fatigue-relevant actions get psi 1.0 / 1.0.
void fatigue_lines(int basis, ExtrLines& lines)
{
    LineActions actions(basis);
    for (ExtremizationLine& l : lines)
        if (actions.fatigue(l.reference)) l.psi_dom = l.psi_sub = 1.0;
}

// Rows holds sup before inf, while Comb_BuildLines takes inf before sup, hence the swapped
// arguments. If a row is missing, *count is not touched, so callers start it at 0.
ExtrLines build(int basis, const Rows& r, int* count, int keep_all)
{
    if (!r.ok()) return {};
    return Comb_BuildLines(basis, r.gi, r.gs, r.pd, r.ps, count, keep_all);
}

// Does not look at g_muted; that test sits in message(). The block about several load cases needs
// n > 1 and a count1 text. Only count1 is tested, so count1 and count2 must be given together.
void show(const char* title, std::initializer_list<const char*> lines, int n, const char* count1,
          const char* count2)
{
    Init_Message();
    if (title) Set_Message_Title(title);
    for (const char* l : lines)
        Fill_Message(l);
    if (n > 1 && count1) {
        Fill_Message(" ");
        Fill_Message("------- WARNUNG: -------");
        Fill_Message(count1);
        Fill_Message(count2);
        Fill_Message("ausgewählt !?!");
        Fill_Message("-----------------------------");
    }
    Draw_Message();
}

void message(int id, int n = 0, const char* count1 = nullptr, const char* count2 = nullptr)
{
    if (g_muted) return;
    switch (id) {
    case 1:
        show(nullptr, {"Einwirkungen vom Typ \"Sonderlast\" bewirken", "eine \"außergewöhnliche Bemessungssituation\"!"},
             n, count1, count2);
        break;
    case 2:
        show(nullptr, {"Einwirkungen vom Typ \"Erdbeben\" bewirken", "eine \"Erdbeben-Bemessungssituation\"!"}, n,
             count1, count2);
        break;
    case 3:
        show(nullptr, {"Einwirkungen vom Typ \"Sonderlast\" bewirken", "eine \"außergewöhnliche Kombination\"!"}, n,
             count1, count2);
        break;
    case 4:
        show("Warnung", {"Sonderlasten werden beim", "Gebrauchstauglichkeitsnachweis", "i.d.R. nicht angesetzt!"}, 0,
             nullptr, nullptr);
        break;
    case 5:
        show("Warnung", {"Sonder- und Erdbebenlasten werden", "beim Ermüdungsnachweis", "i.d.R. nicht angesetzt!"}, 0,
             nullptr, nullptr);
        break;
    case 6:
        show("Warnung",
             {"Sonder- und Erdbebenlasten werden", "beim Gebrauchstauglichkeitsnachweis", "i.d.R. nicht angesetzt!"},
             0, nullptr, nullptr);
        break;
    default: break;
    }
}

// Walks the lines in order and stops at the first whose action has the wanted kind. Returns 1 on a
// hit and 0 for a null entry, no lines or no match; *kmod and g_found_action change only on a hit.
int has_action_kind(const ExtremizationEntry* extr, int kind, double* kmod)
{
    if (!extr || extr->lines.empty()) return 0;
    LineActions actions(extr->basis == 0 ? 0 : 1);
    for (const ExtremizationLine& l : extr->lines) {
        const RuleActionRow* a = actions.of(l.reference);
        if (!a || a->kind != kind) continue;
        // Classes 0 to 4 index the kmod settings. Any other class gives 0.0, which keeps the
        // access inside the table.
        const int c = a->kled_class;
        *kmod = c >= 0 && c <= 4 ? Nchw_Settings().kmod[c] : 0.0;
        g_found_action = a;
        return 1;
    }
    return 0;
}

// Kind 2 takes its psi for categories 0 to 10, kind 4 only for 8 to 10; everything else, a null
// action or row included, gives 1.0. Comb_BuildLines differs here: it reads the psi of kind 4 for
// all categories 0 to 10.
double action_psi(const RuleActionRow* a, const CombFactorRow* r)
{
    if (!a || !r) return 1.0;
    const bool variable = a->kind == 2 && a->category >= 0 && a->category <= 10;
    const bool constraint = a->kind == 4 && a->category >= 8 && a->category <= 10;
    return variable || constraint ? r->values[a->category] : 1.0;
}

}  // namespace

void Comb_SetMessagesMuted(int on) { g_muted = on; }
int Comb_MessagesMuted() { return g_muted; }
void Comb_SetForceAccidental(int on) { g_force_accidental = on; }
int Comb_ForceAccidental() { return g_force_accidental; }

// Makes one line per selected row of the basis, in list order. *count is zeroed before the rows
// are checked, so a missing row leaves an empty result with a matching count.
ExtrLines Comb_BuildLines(int basis, const CombFactorRow* gamma_inf, const CombFactorRow* gamma_sup,
                          const CombFactorRow* psi_dom, const CombFactorRow* psi_sub, int* count, int keep_all)
{
    ExtrLines lines;
    if (count) *count = 0;
    if (!gamma_inf || !gamma_sup || !psi_dom || !psi_sub) return lines;
    RuleLists& l = Comb_Lists();
    auto add = [&](int reference, const RuleActionRow* a) {
        if (!a) return;
        int col;  // 0-based gamma column: kinds 1..5, the special column for 99 and 100
        // Kind 2 lands in column 1 and kind 4 in column 3, the two columns that with_psi tests; 99
        // and 100 share column 5. Kinds below 1 and from 6 to 98 produce no line.
        if (a->kind >= 1 && a->kind <= 5) col = a->kind - 1;
        else if (a->kind > 98) col = 5;
        else return;
        // Only a variable action and a constraint (kinds 2, 4) take their
        // combination factors from their category; the other kinds act with
        // psi 1.0 whatever their category field holds.
        const bool with_psi = col == 1 || col == 3;
        // Guards the index into the psi rows, so such an action is dropped even with keep_all.
        if (with_psi && (a->category < 0 || a->category > 10)) return;
        ExtremizationLine line;
        line.reference = reference;
        line.gamma_sup = gamma_sup->values[col];
        line.gamma_inf = gamma_inf->values[col];
        line.psi_dom = with_psi ? psi_dom->values[a->category] : 1.0;
        line.psi_sub = with_psi ? psi_sub->values[a->category] : 1.0;
        if (!keep_all) {
            // On the action basis gamma_sup alone decides; on the load-case basis either gamma is
            // enough. A line with gamma_sup 0 and gamma_inf 1.0 is thus dropped for basis 0 and
            // kept for basis 1.
            const bool gamma = basis == 0 ? line.gamma_sup > 0 : line.gamma_sup > 0 || line.gamma_inf > 0;
            if (!gamma) return;
            if (with_psi && !(line.psi_dom > 0 || line.psi_sub > 0)) return;
        }
        lines.push_back(line);
    };
    if (basis == 0) {
        for (RuleActionRow& a : l.actions.rows)
            if (a.selected) add(a.number, &a);
    } else {
        // The flag of the load case itself counts here; whether its action is selected plays no
        // part.
        for (RuleLoadCaseRow& lc : l.load_cases.rows)
            if (lc.selected) add(lc.number, lc.actionRow);
    }
    if (count) *count = static_cast<int>(lines.size());
    return lines;
}

// Changes finished lines of kinds 2 and 4 in place. The active annex decides with one entry for
// category 7 and another for the remaining categories; the value 2 replaces the leading psi by the
// accompanying one. Without annex tables both count as 2, so a line with 0.5 / 0.2 becomes 0.2 /
// 0.2.
void Comb_ApplyAccidentalLeading(int basis, ExtrLines& lines)
{
    const WUSLTables* ec1 = Get_Active_NAD_EC1_Tables();
    const int other = ec1 ? ec1->data[0] : 2;
    const int wind = ec1 ? ec1->data[1] : 2;
    LineActions actions(basis);
    for (ExtremizationLine& l : lines) {
        const RuleActionRow* a = actions.of(l.reference);
        if (!a || (a->kind != 2 && a->kind != 4)) continue;
        if ((a->category == 7 ? wind : other) == 2) l.psi_dom = l.psi_sub;
    }
}

// Compares position by position, so the same lines in another order count as different. The
// factors are compared exactly, without a tolerance.
int Comb_LinesDiffer(const ExtrLines& a, const ExtrLines& b)
{
    if (a.size() != b.size()) return 1;
    for (size_t i = 0; i < a.size(); ++i) {
        const ExtremizationLine& x = a[i];
        const ExtremizationLine& y = b[i];
        if (x.reference != y.reference || x.psi_dom != y.psi_dom || x.psi_sub != y.psi_sub ||
            x.gamma_sup != y.gamma_sup || x.gamma_inf != y.gamma_inf)
            return 1;
    }
    return 0;
}

// Works in two passes over the load cases: the first settles the selection and counts the letters
// 'w' and 'x', the second asks Bridge_Factors for each remaining case. The design situation is set
// between them because it depends on the counts and the bridge rules use it.
ExtrLines Comb_BridgeLines(const CheckEntry* check, int* count, int user_mode)
{
    ExtrLines lines;
    if (count) *count = 0;
    RuleLists& l = Comb_Lists();
    int counted = 0, n_w = 0, n_x = 0;
    for (RuleLoadCaseRow& lc : l.load_cases.rows) {
        if (!lc.selected) continue;
        const int letter = lc.folderRow ? lc.folderRow->kind : 0;
        // Without user_mode, earthquake and special load cases are deselected in the shared list
        // itself, so the change outlasts this call. With user_mode the selection is only read.
        if (!user_mode && (letter == 'w' || letter == 'x')) {
            lc.selected = 0;
            continue;
        }
        ++counted;
        n_w += letter == 'w';
        n_x += letter == 'x';
    }
    // Leaves before Comb_SetHostSituation, so an empty selection keeps the previous design
    // situation.
    if (counted == 0) return lines;
    int situation = 0;
    if (user_mode) {
        // Shown even when messages are muted.
        if (n_w >= 1 && n_x >= 1) {
            show("Warnung",
                 {"Die aktuelle Auswahl enthält sowohl Sonderlasten als",
                  "auch Lasten vom Typ \"Erdbeben\". Diese Kombination",
                  "ist von der Norm nicht abgedeckt. Sie wird hier als",
                  "außergewöhnliche Bemessungssituation behandelt!"},
                 0, nullptr, nullptr);
            situation = 1;
        } else if (n_w >= 1) {
            show(nullptr, {"Die aktuelle Auswahl bewirkt eine ", "Bemessungssituation vom Typ \"Erdbeben\"."}, 0,
                 nullptr, nullptr);
            situation = 2;
        } else if (n_x >= 1) {
            show(nullptr, {"Die aktuelle Auswahl bewirkt eine ", "außergewöhnliche Bemessungssituation."}, 0, nullptr,
                 nullptr);
            situation = 1;
        }
    }
    Comb_SetHostSituation(situation);
    const int type_id = check && check->check_type ? check->check_type->id : 0;
    const int* options = check ? check->option_value : nullptr;
    for (RuleLoadCaseRow& lc : l.load_cases.rows) {
        if (!lc.selected) continue;
        const int letter = lc.folderRow ? lc.folderRow->kind : 0;
        ExtremizationLine line;
        line.reference = lc.number;
        // A load case without a folder has letter 0 and fails this test, as does any folder kind
        // below 101. In user_mode it still gets a line with the default factors of
        // ExtremizationLine; otherwise it is skipped.
        if (letter >= BRIDGE_LETTER_FIRST)
            Bridge_Factors(type_id, letter, options, &line.psi_dom, &line.psi_sub, &line.gamma_sup, &line.gamma_inf);
        else if (!user_mode)
            continue;
        // Outside user_mode a line needs at least one positive psi and one positive gamma. User
        // lines are kept even with zero factors.
        if (!user_mode && !((line.psi_dom > 0 || line.psi_sub > 0) && (line.gamma_sup > 0 || line.gamma_inf > 0)))
            continue;
        lines.push_back(line);
    }
    if (count) *count = static_cast<int>(lines.size());
    return lines;
}

// Where the generation rule leaves special actions out, its rows are returned before accidental is
// looked at, so the flag has no effect there. Otherwise accidental takes the spec gammas with
// psi_H twice, and the normal case takes psi_N leading and psi_H accompanying.
Din18800Rows Comb_Din18800Rows(int check_kind, bool accidental)
{
    // The rule's limit state as the generation rule codes it (check kind
    // bit 2: serviceability).
    if (Rule_Leaves_Out_Special_Actions(RULE_S1_DIN18800, check_kind == 2 ? RULE_S2_SERVICEABILITY : 0))
        return {row("gamma_sup_gebrauch_allways"), row("gamma_inf_gebrauch_allways"), row("DIN18800_psi_N"),
                row("DIN18800_psi_N"), true};
    if (accidental)
        return {row("DIN18800_gamma_sup1_spec"), row("DIN18800_gamma_inf1_spec"), row("DIN18800_psi_H"),
                row("DIN18800_psi_H")};
    return {row("DIN18800_gamma_sup1_norm"), row("DIN18800_gamma_inf1_norm"), row("DIN18800_psi_N"),
            row("DIN18800_psi_H")};
}

// Picks the rows from the defaults of the check type, resets the shared selection to match, and
// builds on the action basis, except for the bridge rules, which use load cases. If no lines
// result, *count is 0 and the other outputs keep their old values.
ExtrLines Comb_StandardExtrLines(const CheckEntry* check, int* count, int* rule, int* bridge, int* check_kind,
                                 int* combination)
{
    if (count) *count = 0;
    const CheckTypeDef* t = check ? check->check_type : nullptr;
    if (!t || !(t->extremizations_allowed & 1)) return {};
    const int id = t->id, K = t->check_kind_default, C = t->combination_default, R = t->rule_default;
    int n = 0;
    ExtrLines lines;
    bool is_bridge = false;
    Rows r;
    if (R == 1) {
        if (K == 1) {
            if (id == 33) r = din_pair("mued", row("DIN1045_psi_mued"), row("DIN1045_psi_mued"));
            else if (id == 71 || id == 72 || id == 124) r = din_pair("spec", din_psi(1), din_psi(2));
            else if (id == 81 || id == 82) r = din_pair("spec", din_psi(2), din_psi(2));
            else {
                // This setting counts from 1: 2 gives "nor1", 3 gives "nor2", anything else
                // "norm". The G of Comb_UserExtrLines counts from 0, so setting 2 corresponds to G
                // = 1.
                const int g = Nchw_Settings().gamma_g_choice;
                r = din_pair(g == 2 ? "nor1" : g == 3 ? "nor2" : "norm", row("DIN1045_psi_X"), din_psi(0));
            }
        } else if (K != 2 || !sls_rows(C, false, &r)) {
            return {};
        }
    } else if (R == 2 && id == 43) {
        for (RuleActionRow& a : Comb_Lists().actions.rows)
            a.selected = a.kind < 99;
        // keep_all is 1 because fatigue_lines comes afterwards: a line with both psi at 0 would
        // otherwise be dropped before it could be raised to 1.0. r stays empty in this branch, so
        // the common block below neither resets the selection nor rebuilds the lines.
        lines = build(0, rows("Eurocode_gamma_sup1_gebr", "Eurocode_gamma_inf1_gebr", row("Eurocode_psi_1"),
                              row("Eurocode_psi_2")),
                      &n, 1);
        fatigue_lines(0, lines);
    } else if (R == 2) {
        if (K == 1) {
            if (id == 214 || id == 224 || id == 81 || id == 82)
                r = rows("Eurocode_gamma_sup1_spec", "Eurocode_gamma_inf1_spec", row("Eurocode_psi_1"),
                         row("Eurocode_psi_2"));
            else
                r = rows("Eurocode_gamma_sup1_norm", "Eurocode_gamma_inf1_norm", row("Eurocode_psi_X"),
                         row("Eurocode_psi_0"));
        } else if (K != 2 || !sls_rows(C, true, &r)) {
            return {};
        }
    } else if (R == 4) {
        const Din18800Rows d = Comb_Din18800Rows(K, false);
        r = {d.gamma_sup, d.gamma_inf, d.psi_dom, d.psi_sub};
    } else if (R == 8) {
        r = old_norm_rows(id);
    } else if (R == 16 || R == 32) {
        // Starts from all load cases; Comb_BridgeLines then takes out those of the letters 'w' and
        // 'x'.
        for (RuleLoadCaseRow& lc : Comb_Lists().load_cases.rows)
            lc.selected = 1;
        lines = Comb_BridgeLines(check, &n, 0);
        is_bridge = true;
    } else {
        select_actions(false);  // a rule without rows: every action selected, no lines
        return {};
    }
    if (r.ok()) {
        // Must come before build(), which reads the flags set here. Only rule 8 keeps the kinds
        // above 98.
        select_actions(R == 8);
        lines = build(0, r, &n, 0);
        if (is_accidental_leading_type(id)) Comb_ApplyAccidentalLeading(0, lines);
    }
    if (lines.empty()) return {};
    if (count) *count = static_cast<int>(lines.size());
    if (rule) *rule = R;
    if (bridge) *bridge = is_bridge ? 1 : 0;
    if (check_kind) *check_kind = K;
    if (combination) *combination = C;
    return lines;
}

// Works on the user's own selection and leaves it unchanged. R is the rule, B the basis, K the
// check kind, C the serviceability combination and G the index of the gamma variant. For the
// bridge rules 16 and 32 the other four are ignored.
ExtrLines Comb_UserExtrLines(const CheckEntry* check, int* count, int R, int B, int K, int C, int G)
{
    if (count) *count = 0;
    if (R == 16 || R == 32) return Comb_BridgeLines(check, count, 1);
    const CheckTypeDef* t = check ? check->check_type : nullptr;
    const int id = t ? t->id : 0;
    RuleLists& l = Comb_Lists();
    int S = 0, E = 0;
    // Counts selected special (S) and earthquake (E) actions. On the load-case basis each load
    // case counts, so two cases of one special action give S = 2.
    auto tally = [&](const RuleActionRow* a) {
        if (!a) return;
        S += a->kind == 99;
        E += a->kind == 100;
    };
    if (B == 0) {
        for (const RuleActionRow& a : l.actions.rows)
            if (a.selected) tally(&a);
    } else {
        for (const RuleLoadCaseRow& lc : l.load_cases.rows)
            if (lc.selected) tally(lc.actionRow);
    }
    const bool force = g_force_accidental != 0;
    const char* by_g_acc[] = {"spec", "spe1", "spe2"};
    const char* by_g_norm[] = {"norm", "nor1", "nor2"};
    // Tested only in the branches that index the two name arrays. With S or E present the message
    // has been shown before an invalid G ends the call without lines.
    const bool g_ok = G >= 0 && G <= 2;
    Rows r;
    bool fatigue = false;
    if (R == 1 && K == 1) {
        // The order of the tests is a ranking: a special load or the forced flag goes before an
        // earthquake, and both go before the check type id.
        if (S >= 1 || force) {
            // Forcing passes 0 in place of S, which suppresses the warning about several special
            // loads. With S = 3 the warning appears only when the flag is off.
            message(1, force ? 0 : S, "Es sind mehrere", "Sonderlastfälle");
            if (!g_ok) return {};
            r = din_pair(by_g_acc[G], din_psi(1), din_psi(2));
        } else if (E >= 1) {
            message(2, E, "Es sind mehrere", "Erdbebenlastfälle");
            if (!g_ok) return {};
            r = din_pair(by_g_acc[G], din_psi(2), din_psi(2));
        } else if (id == 33) {
            // The fatigue rows only for the fatigue check (as its standard
            // extremization); any other type, a check of load combinations
            // only (type 4, whose combination default is 1) too, takes the
            // fundamental combination DIN 1055-100 (14) below.
            r = din_pair("mued", row("DIN1045_psi_mued"), row("DIN1045_psi_mued"));
        } else if (id == 71 || id == 72 || id == 124) {
            r = din_pair("spec", din_psi(1), din_psi(2));
        } else if (id == 81 || id == 82) {
            r = din_pair("spec", din_psi(2), din_psi(2));
        } else {
            if (!g_ok) return {};
            r = din_pair(by_g_norm[G], row("DIN1045_psi_X"), din_psi(0));
        }
    } else if (R == 1 && K == 2) {
        if (S >= 1 || force) message(4);
        if (!sls_rows(C, false, &r)) return {};
    } else if (R == 2 && K == 1 && id == 43) {
        if (S + E >= 1 || force) message(5);
        r = rows("Eurocode_gamma_sup1_gebr", "Eurocode_gamma_inf1_gebr", row("Eurocode_psi_1"), row("Eurocode_psi_2"));
        // Only noted here, since the lines to be changed exist only after build() below.
        fatigue = true;
    } else if (R == 2 && K == 1) {
        if (S >= 1 || force) {
            message(1, force ? 0 : S, "Es sind mehr als eine", "Sonderlasteinwirkung");
            r = rows("Eurocode_gamma_sup1_spec", "Eurocode_gamma_inf1_spec", row("Eurocode_psi_1"),
                     row("Eurocode_psi_2"));
        } else if (E >= 1) {
            message(2);
            r = rows("Eurocode_gamma_sup1_erdb", "Eurocode_gamma_inf1_erdb", row("Eurocode_psi_2E"),
                     row("Eurocode_psi_2E"));
        } else if (id == 71 || id == 72 || id == 124 || is_accidental_leading_type(id)) {
            r = rows("Eurocode_gamma_sup1_spec", "Eurocode_gamma_inf1_spec", row("Eurocode_psi_1"),
                     row("Eurocode_psi_2"));
        } else {
            r = rows("Eurocode_gamma_sup1_norm", "Eurocode_gamma_inf1_norm", row("Eurocode_psi_X"),
                     row("Eurocode_psi_0"));
        }
    } else if (R == 2 && K == 2) {
        if (S + E >= 1 || force) message(6);
        if (!sls_rows(C, true, &r)) return {};
    } else if (R == 4) {
        const bool accidental = S >= 1 || force;
        const Din18800Rows d = Comb_Din18800Rows(K, accidental);
        // The message does not alter the rows: with no_special set the user is told that special
        // loads are not normally applied, and the calculation goes on.
        if (accidental && d.no_special) message(4);
        else if (accidental) message(3, force ? 0 : S, "Es sind mehrere", "Sonderlastfälle");
        r = {d.gamma_sup, d.gamma_inf, d.psi_dom, d.psi_sub};
    } else if (R == 8) {
        r = old_norm_rows(id);
    } else {
        return {};  // no rows for this rule, check kind or combination
    }
    int n = 0;
    // keep_all is 1, so selected actions with zero factors stay in the list, whereas
    // Comb_StandardExtrLines drops them for the same rows.
    ExtrLines lines = build(B, r, &n, 1);
    if (fatigue) fatigue_lines(B, lines);
    if (is_accidental_leading_type(id)) Comb_ApplyAccidentalLeading(B, lines);
    if (count) *count = static_cast<int>(lines.size());
    return lines;
}

int Extr_HasSpecialLoad(const ExtremizationEntry* extr) { return has_action_kind(extr, 99, &g_kmod_accidental); }
int Extr_HasEarthquake(const ExtremizationEntry* extr) { return has_action_kind(extr, 100, &g_kmod_earthquake); }
// Meaningful only after Extr_HasSpecialLoad has returned 1; before the first hit it is 0.
double Comb_AccidentalKmod() { return g_kmod_accidental; }
double Comb_EarthquakeKmod() { return g_kmod_earthquake; }
const RuleActionRow* Comb_FoundLoadAction() { return g_found_action; }

// Goes through din_psi and so follows the snow setting; the two Eurocode functions below read
// fixed rows.
double Action_Psi2_DIN(const RuleActionRow* a) { return action_psi(a, din_psi(2)); }
double Action_Psi2_EC(const RuleActionRow* a) { return action_psi(a, row("Eurocode_psi_2")); }
double Action_Psi1_EC(const RuleActionRow* a) { return action_psi(a, row("Eurocode_psi_1")); }
