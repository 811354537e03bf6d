// Load-collective tables (see the header).
#include "editors/nchw_lkomtable.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>

#include "editors/comb_bridge.h"
#include "editors/comb_extr.h"
#include "editors/comb_factors.h"
#include "editors/comb_lkom.h"
#include "editors/comb_rules.h"
#include "editors/nchw_settings.h"
#include "editors/nchw_textout.h"
#include "editors/nchw_timber.h"
#include "nad/nadrecord.h"
#include "platform/zudizarada.h"

namespace {

// Turns a design rule, a check kind and the selected load cases into factor lines, and prints
// collectives as documentation tables. Nchw_LkomTableRows is the centre: it picks the factor rows
// by name, has Nchw_LkomFactorRows multiply them out per load case and then corrects some check
// types; the bridge rules go through Nchw_LkomBridgeRows instead. Selection and load cases come
// from the shared Comb_Lists(). The owner kept here must be set before building by a bridge rule;
// it is a borrowed pointer, so the check has to outlive its use.
const CheckEntry* g_owner = nullptr;
// Set by Nchw_LkomTableRows from the analysis mode and read by Nchw_LkomFactorRows. It keeps its
// value after the call, so a direct call of Nchw_LkomFactorRows works with the last setting.
int g_offer_imperfections = 0;

const CombFactorRow* row(const char* name) { return Comb_FactorRowByName(name); }
const CombFactorRow* row(const std::string& name) { return Comb_FactorRowByName(name.c_str()); }

// DIN psi rows, the snow variants above 1000 m.
const CombFactorRow* din_psi(int n)
{
    // n = 1 gives DIN1045_psi_1, or DIN1045_psi_1snow when the setting for snow above 1000 m is
    // on. The table needs a row under each of these names.
    return row("DIN1045_psi_" + std::to_string(n) + (Nchw_SnowAbove1000() ? "snow" : ""));
}

void message(const char* title, std::initializer_list<const char*> lines, bool several)
{
    // Muting drops only the text; the callers go on and build the same lines.
    if (Comb_MessagesMuted()) return;
    Init_Message();
    if (title) Set_Message_Title(title);
    for (const char* l : lines)
        Fill_Message(l);
    // Appended when more than one special load was counted among the selected load cases.
    if (several)
        for (const char* l : {" ", "------- WARNUNG: -------", "Es sind mehr als eine", "Sonderlasteinwirkung",
                              "ausgewählt !?!", "-----------------------------"})
            Fill_Message(l);
    Draw_Message();
}

// The messages m1 to m5 only inform. None of them stops the calculation or changes the choice of
// rows, which the callers make themselves.
void m1(bool several)
{
    message(nullptr, {"Einwirkungen vom Typ \"Sonderlast\" bewirken", "eine \"außergewöhnliche Bemessungssituation\"!"},
            several);
}
void m2() { message(nullptr, {"Einwirkungen vom Typ \"Erdbeben\" bewirken", "eine \"Erdbeben-Bemessungssituation\"!"}, false); }
void m3(bool several)
{
    message(nullptr, {"Einwirkungen vom Typ \"Sonderlast\" bewirken", "eine \"außergewöhnliche Kombination\"!"},
            several);
}
void m4() { message("Warnung", {"Sonderlasten werden beim", "Gebrauchstauglichkeitsnachweis", "i.d.R. nicht angesetzt!"}, false); }
void m5()
{
    message("Warnung", {"Sonder- und Erdbebenlasten werden", "beim Ermüdungsnachweis", "i.d.R. nicht angesetzt!"},
            false);
}

// The rows chosen for one run: gs and gi hold the gamma values for unfavourable and favourable
// action, lead and other the psi values for the leading and the remaining actions. A null psi row
// means psi = 1, whereas a missing gs or gi yields no lines at all. scale multiplies each gamma.
struct Rows {
    const CombFactorRow* gs = nullptr;
    const CombFactorRow* gi = nullptr;
    const CombFactorRow* lead = nullptr;
    const CombFactorRow* other = nullptr;
    double scale = 1.0;
};

// The DIN 1045-1 pair of a base name ("spec", "nor1", ...).
Rows din_pair(const std::string& sup_base, const std::string& inf_base, const CombFactorRow* lead,
              const CombFactorRow* other)
{
    return {row("DIN1045_gamma_sup1_" + sup_base), row("DIN1045_gamma_inf1_" + inf_base), lead, other};
}

// These check types take the accidental rows under rule 2 with check kind 1 even if no special
// load is selected, and their psi values may be replaced afterwards from the EC1 tables.
bool is_accidental_leading_type(int id) { return id == 214 || id == 224 || id == 81 || id == 82; }

std::string cell5(double v)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%5.2f", v);
    // Keeps each cell at five characters so the columns stay aligned: 1.35 becomes " 1.35", and
    // 100.5 is first printed as 100.50 and then cut to "100.5".
    return std::string(buf).substr(0, 5);
}

// Products of a collective's lines by load-case number (the first line of a number).
std::unordered_map<int, double> products(const CollectiveEntry* c)
{
    std::unordered_map<int, double> m;
    m.reserve(c->lines.size());
    for (const CollectiveLine& l : c->lines)
        m.emplace(l.load_case, l.product);
    return m;
}

using Out = NchwTextOut;

}  // namespace

// Stores the pointer only. The caller sets it before building and puts null back afterwards.
void Nchw_LkomSetWorkingOwner(const CheckEntry* check) { g_owner = check; }
const CheckEntry* Nchw_LkomWorkingOwner() { return g_owner; }

// ---- Building the lines ---------------------------------------------------------------

LkomLines Nchw_LkomFactorRows(int R, int L, const CombFactorRow* gi, const CombFactorRow* gs,
                              const CombFactorRow* lead, const CombFactorRow* other, int* count, double x)
{
    LkomLines lines;
    if (count) *count = 0;
    // Missing gamma rows end the build with an empty list and a count of 0; missing psi rows are
    // allowed.
    if (!gi || !gs) return lines;
    RuleLists& l = Comb_Lists();
    size_t n = 0;
    // Counts the selected rows to reserve the space at once. Some of them may be skipped below, so
    // this is an upper bound, and the answered count is taken from the finished list.
    for (const RuleLoadCaseRow& lc : l.load_cases.rows)
        n += lc.selected != 0;
    if (g_offer_imperfections)
        for (const RuleImperfectionRow& r : l.imperfections.rows)
            n += r.selected != 0;
    if (n == 0) return lines;
    lines.reserve(n);
    for (const RuleLoadCaseRow& lc : l.load_cases.rows) {
        if (!lc.selected || !lc.actionRow) continue;
        const RuleActionRow& a = *lc.actionRow;
        const int k = a.kind, c = a.category;
        // The category is the subscript into the eleven psi values of a row, so other values must
        // not get past this point.
        if (c < 0 || c > 10) continue;
        CollectiveLine line;
        line.load_case = lc.number;
        line.line_flag = 1;
        double gamma;
        // Only permanent actions have two gamma values; the flag in the line records which one was
        // taken, 1 for unfavourable and 0 for favourable.
        if (k == 1) {
            line.line_flag = lc.unfavourable ? 1 : 0;
            gamma = lc.unfavourable ? gs->values[0] : gi->values[0];
        } else if (k >= 2 && k <= 5) {
            // Kinds 2 to 5 use values 1 to 4 of the row, so kind 2 reads values[1].
            gamma = gs->values[k - 1];
        } else if (k >= 99) {
            // Special loads and earthquakes share the last gamma value.
            gamma = gs->values[5];
        } else {
            // Kinds below 1 and from 6 to 98 give no line, even for a selected load case.
            continue;  // no kind
        }
        double psi = 1.0;
        const CombFactorRow* psi_row = nullptr;
        // Rules 1 and 2 reduce only kinds 2 and 4; the action with index L takes the leading row
        // and the others the second one. Kind 3 keeps psi = 1.
        if (R == 1 || R == 2) {
            if (k == 2 || k == 4) psi_row = a.index == L ? lead : other;
        } else if (R == 4) {
            // Prestress (5) is a permanent action and special loads and
            // earthquakes (99, 100) are accidental ones: none of them takes
            // the combination coefficient of the variable actions.
            if (k >= 2 && k <= 4) psi_row = L == 1 ? lead : other;
        }
        // Without a psi row, as under rule 8, the factor stays 1 and the product equals gamma.
        if (psi_row) psi = psi_row->values[c];
        line.psi = psi;
        line.gamma = x * gamma;
        // With a gamma of 1.5, x = 1 and a psi of 0.7 the line gets the product 1.05. The scale
        // already sits in line.gamma, so psi * gamma equals the product here.
        line.product = psi * line.gamma;
        lines.push_back(line);
    }
    if (g_offer_imperfections) {
        for (const RuleImperfectionRow& r : l.imperfections.rows) {
            if (!r.selected) continue;
            CollectiveLine line;
            // The negative number keeps imperfections apart from load cases within one list; the
            // tables and the sheet look them up the same way. Their factors are 1 throughout.
            line.load_case = -r.number;
            line.line_flag = 1;
            line.psi = line.gamma = line.product = 1.0;
            lines.push_back(line);
        }
    }
    if (count) *count = static_cast<int>(lines.size());
    return lines;
}

// Gets its factors per load case from the letter code of its folder instead of from named rows.
// Each selected load case yields a line; one whose letter lies below the bridge range, or that has
// no folder, keeps the default factors of CollectiveLine.
LkomLines Nchw_LkomBridgeRows(const CheckTypeDef* type, int* count, int L)
{
    LkomLines lines;
    if (count) *count = 0;
    RuleLists& l = Comb_Lists();
    const int id = type ? type->id : 0;
    // The options belong to the check being worked on, so the result depends on the working owner.
    const int* options = g_owner ? g_owner->option_value : nullptr;
    for (const RuleLoadCaseRow& lc : l.load_cases.rows) {
        if (!lc.selected) continue;
        CollectiveLine line;
        line.load_case = lc.number;
        line.line_flag = 1;
        const int letter = lc.folderRow ? lc.folderRow->kind : 0;
        if (letter >= BRIDGE_LETTER_FIRST) {
            double pd = 0, ps = 0, gs = 0, gi = 0;
            Bridge_Factors(id, letter, options, &pd, &ps, &gs, &gi);
            const RuleActionRow* a = lc.actionRow;
            line.gamma = gs;
            // Only a permanent action marked as favourable takes the lower gamma; everything else
            // stays with gs.
            if (a && a->kind == 1 && !lc.unfavourable) {
                line.line_flag = 0;
                line.gamma = gi;
            }
            // The leading action takes the first psi value, the others the second. A load case
            // without an action row can't lead.
            line.psi = a && a->index == L ? pd : ps;
            line.product = line.psi * line.gamma;
        }
        lines.push_back(line);
    }
    if (count) *count = static_cast<int>(lines.size());
    return lines;
}

// First counts special loads and earthquakes, then picks the rows by R, K, C, G and the check
// type, builds the lines and finally adjusts those of certain types. R is the rule bit, K the
// check kind 1 or 2, C the combination 1, 2 or 4, and G the position of the permanent-action pair.
// Combinations without rows answer an empty list and a count of 0.
LkomLines Nchw_LkomTableRows(const CheckTypeDef* T, int* count, int R, int L, int K, int C, int G)
{
    if (count) *count = 0;
    if (!T || !(T->collectives_allowed & 1)) return {};
    // Has to precede the call of Nchw_LkomFactorRows, which takes its decision on imperfections
    // from here.
    g_offer_imperfections = T->analysis_mode == 2;
    RuleLists& l = Comb_Lists();

    // Special loads (S) and earthquakes (E) among the selected load cases.
    int S = 0, E = 0;
    // From S = 1 on the rules treat the selection as accidental; S = 2 only adds the warning block
    // to the message. For E the rules only ask whether it is at least 1.
    for (const RuleLoadCaseRow& lc : l.load_cases.rows) {
        if (!lc.selected || !lc.actionRow) continue;
        const RuleActionRow& a = *lc.actionRow;
        if (a.kind == 99) {
            if (S == 0) S = 1;
            else if (a.number != 0) {
                S = 2;
                break;
            }
        } else if (a.kind == 100) {
            if (E == 0) E = 1;
            else if (a.number != 0) {
                E = 2;
                break;
            }
        }
    }
    if (R > 32) return {};
    const int id = T->id;
    // G is a subscript into the two name tables below. It is tested only in the branches that use
    // it, so the other check types accept any G.
    const bool g_ok = G >= 0 && G <= 2;
    static const char* const kAcc[] = {"linear_spec", "linear_spe1", "linear_spe2"};
    static const char* const kNorm[] = {"norm", "nor1", "nor2"};
    Rows r;
    bool fatigue = false;
    // Fills the rows for serviceability and answers false for an unknown combination. C = 2 pairs
    // psi_1 for the leading action with psi_2 for the others, while C = 4 uses psi_2 for both.
    // Special loads bring a warning but keep their lines.
    auto sls = [&](bool eurocode) -> bool {
        if (C != 1 && C != 2 && C != 4) return false;
        if (S >= 1) m4();
        if (eurocode) {
            r.gs = row("Eurocode_gamma_sup1_gebr");
            r.gi = row("Eurocode_gamma_inf1_gebr");
            r.lead = row(C == 1 ? "Eurocode_psi_X" : C == 2 ? "Eurocode_psi_1" : "Eurocode_psi_2");
            r.other = row(C == 1 ? "Eurocode_psi_0" : "Eurocode_psi_2");
        } else {
            r.gs = row("gamma_sup_gebrauch_allways");
            r.gi = row("gamma_inf_gebrauch_allways");
            r.lead = C == 1 ? row("DIN1045_psi_X") : din_psi(C == 2 ? 1 : 2);
            r.other = din_psi(C == 1 ? 0 : 2);
        }
        return true;
    };
    if (R == 1 && K == 1) {
        // The order decides: a special load goes before an earthquake, and both go before the rows
        // tied to a check type.
        if (S >= 1) {
            m1(S == 2);
            if (!g_ok) return {};
            r = din_pair(kAcc[G], kAcc[G], din_psi(1), din_psi(2));
        } else if (E >= 1) {
            m2();
            if (!g_ok) return {};
            // Both psi rows are the same, so the choice of the leading action has no influence
            // here.
            r = din_pair(kAcc[G], kAcc[G], din_psi(2), din_psi(2));
        } else if (id == 33) {  // the fatigue rows only for the fatigue check
            r = din_pair("linear_mued", "linear_mued", row("DIN1045_psi_mued"), row("DIN1045_psi_mued"));
        } else if (id == 71 || id == 72 || id == 124) {
            r = din_pair("linear_spec", "linear_spec", din_psi(1), din_psi(2));
        } else if (id == 81 || id == 82) {
            r = din_pair("linear_spec", "linear_spec", din_psi(2), din_psi(2));
        } else {
            if (!g_ok) return {};
            // Only the unfavourable gamma has a nonlinear variant. Analysis mode 2 with G = 1
            // gives the pair nonlin_nor1 and linear_nor1.
            const std::string sup = std::string(T->analysis_mode == 2 ? "nonlin_" : "linear_") + kNorm[G];
            r = din_pair(sup, std::string("linear_") + kNorm[G], row("DIN1045_psi_X"), din_psi(0));
        }
    } else if (R == 1 && K == 2) {
        if (!sls(false)) return {};
    } else if (R == 2 && K == 1) {
        // Starts from the serviceability gammas; the flag makes the step after the build lift psi
        // to 1 for fatigue-relevant actions.
        if (id == 43) {
            if (S + E >= 1) m5();
            r = {row("Eurocode_gamma_sup1_gebr"), row("Eurocode_gamma_inf1_gebr"), row("Eurocode_psi_1"),
                 row("Eurocode_psi_2")};
            fatigue = true;
        } else if (is_accidental_leading_type(id)) {
            // The check type alone decides, so no message appears, whatever loads are selected.
            r = {row("Eurocode_gamma_sup1_spec"), row("Eurocode_gamma_inf1_spec"), row("Eurocode_psi_1"),
                 row("Eurocode_psi_2")};
        } else if (S >= 1) {
            m1(S == 2);
            r = {row("Eurocode_gamma_sup1_spec"), row("Eurocode_gamma_inf1_spec"), row("Eurocode_psi_1"),
                 row("Eurocode_psi_2")};
        } else if (E >= 1) {
            m2();
            r = {row("Eurocode_gamma_sup1_erdb"), row("Eurocode_gamma_inf1_erdb"), row("Eurocode_psi_2E"),
                 row("Eurocode_psi_2E")};
        } else {
            r = {row("Eurocode_gamma_sup1_norm"), row("Eurocode_gamma_inf1_norm"), row("Eurocode_psi_X"),
                 row("Eurocode_psi_0")};
        }
    } else if (R == 2 && K == 2) {
        if (!sls(true)) return {};
    } else if (R == 4) {
        const Din18800Rows d = Comb_Din18800Rows(K, S >= 1);
        // At most one of the two messages appears; the row choice itself tells whether special
        // loads are out of place.
        if (S >= 1 && d.no_special) m4();
        else if (S >= 1) m3(S == 2);
        r = {d.gamma_sup, d.gamma_inf, d.psi_dom, d.psi_sub};
    } else if (R == 8) {
        const char* sup = id == 2             ? "gamma_altenorm_NCHW002_sup"
                          : id == 1 || id == 9 ? "gamma_altenorm_NCHW001_sup"
                                               : "gamma_altenorm_allways_sup";
        // There are no psi rows, so psi is 1 and each line gets the table gamma times
        // characteristic_factor of the check type.
        r = {row(sup), row("gamma_altenorm_allways_inf"), nullptr, nullptr, T->characteristic_factor};
    } else if (R == 16 || R == 32) {
        // Returns at once, so neither the later adjustments nor the message about zero factors
        // apply to bridge rules.
        return g_owner ? Nchw_LkomBridgeRows(T, count, L) : LkomLines();
    } else {
        return {};
    }

    int n = 0;
    LkomLines lines = Nchw_LkomFactorRows(R, L, r.gi, r.gs, r.lead, r.other, &n, r.scale);
    std::unordered_map<int, const RuleLoadCaseRow*> cases;
    // The lookup by load-case number is built only for the two adjustments that need it.
    if (fatigue || is_accidental_leading_type(id)) {
        cases.reserve(l.load_cases.rows.size());
        for (const RuleLoadCaseRow& lc : l.load_cases.rows)
            cases.emplace(lc.number, &lc);
    }
    auto action_of = [&](int load_case) -> const RuleActionRow* {
        // Negative numbers are imperfections and have no action, so they answer null and keep
        // their factors.
        auto it = load_case >= 0 ? cases.find(load_case) : cases.end();
        return it != cases.end() ? it->second->actionRow : nullptr;
    };
    if (fatigue) {
        for (CollectiveLine& line : lines) {
            const RuleActionRow* a = action_of(line.load_case);
            // A line with psi 0.5 and gamma 1.0 ends with psi 1.0 and product 1.0. The other lines
            // keep their reduced value.
            if (a && a->fatigue_relevant) {
                line.psi = 1.0;
                line.product = line.gamma;
            }
        }
        if (count) *count = static_cast<int>(lines.size());
        return lines;
    }
    if (is_accidental_leading_type(id) && !lines.empty()) {
        // Without active EC1 tables the lines stay as they were built.
        if (const WUSLTables* ec1 = Get_Active_NAD_EC1_Tables()) {
            for (CollectiveLine& line : lines) {
                const RuleActionRow* a = action_of(line.load_case);
                if (a && a->index == L && (a->kind == 2 || a->kind == 4) && a->category >= 0 && a->category <= 10 &&
                    r.other) {
                    // Category 7 has a setting of its own; the other categories share the first. A
                    // setting of 2 gives the leading action the psi of the second row, so 0.5
                    // might become 0.3; any other setting leaves it.
                    const int setting = a->category == 7 ? ec1->data[1] : ec1->data[0];
                    if (setting == 2) line.psi = r.other->values[a->category];
                }
                // The product is a stored copy, so it must be formed anew once psi has changed.
                line.product = line.psi * line.gamma;
            }
        }
    }
    for (const CollectiveLine& line : lines) {
        if (line.product == 0.0) {
            Init_Message();
            Fill_Message("Gemäß Anwendung der aktuellen Norm");
            Fill_Message("ergeben sich einige Faktoren zu 0!");
            Fill_Message(" ");
            Fill_Message("Bitte überprüfen Sie die entsprechenden Zeilen.");
            Draw_Message();
            // One message is enough, however many lines have a factor of 0.
            break;
        }
    }
    if (count) *count = static_cast<int>(lines.size());
    return lines;
}

int Nchw_LkomOverviewWidth(int n, int m, int nonlinear)
{
    // 35 pixels per column beside the 150 of the names, never below 550 (the
    // width must not shrink when a load case is added).
    int w = std::max(550, 35 * n + 150);
    if (nonlinear) w += 35 * m;
    return std::min(w, NPIXEL_X - 15);
}

// ---- Tables of the documentation --------------------------------------------------------

int Nchw_WriteCheckLkomTable(const CheckEntry* check, const GenRuleEntry* rule, FILE* doc)
{
    // Writes one table for all collectives of the check: a matrix with a row per collective, or a
    // running list when there are too many columns. The answer is the result of the text writer,
    // and 0 without a check or a document.
    if (!check || !doc) return 0;
    Out out(doc);
    RuleLists& l = Comb_Lists();
    const CheckTypeDef* t = check->check_type;
    const int T = t ? t->id : 0;
    const int n_lc = l.load_cases.count();
    const int n_imp = l.imperfections.count();
    const bool imp_columns = t && t->analysis_mode == 2 && n_imp >= 1;
    const int g = n_lc + (imp_columns ? n_imp : 0);
    const bool timber = T == 121 || T == 125 || T == 221 || T == 225;
    const bool nad = T == 221 || T == 225;
    const bool situation_type = timber || T == 31 || T == 39;
    // The types with extra columns for situation, kmod and gamma_M change to the list earlier: 25
    // columns for types 31 and 39, 23 for timber, 26 for the rest.
    const bool list = (T == 31 || T == 39) ? g >= 25 : timber ? g > 22 : g > 25;
    const int w = situation_type ? 2 : 1;
    // The number of column positions announced in the matrix header; the line after it must write
    // just as many. The third is needed when something follows the imperfection columns.
    const int c = situation_type && imp_columns ? 3 : 2;

    out("#SHOWTABLE\n");
    out("0 1 %d\n", w);
    if (rule) out(" ╬HLastkollektive der Generierungsvorschrift %d zum Nachweis %d╬r\n", rule->number, check->number);
    else out(" ╬HLastkollektive zum Nachweis %d╬r\n", check->number);
    out(" Faktorisierung der Lastfälle. Negative Lastfallnummern beziehen sich auf Imperfektionen\n");
    if (situation_type) out(" BS=Bemessungssituation, SV=ständig und vorübergehend, A=außergewöhnlich, E=Erdbeben\n");

    // Situation, kmod and gamma_M of a collective.
    std::unordered_map<int, const RuleActionRow*> action_of;
    for (const RuleLoadCaseRow& lc : l.load_cases.rows)
        action_of.emplace(lc.number, lc.actionRow);
    // A special load settles the matter at once, whereas an earthquake is only noted because a
    // special load may still follow. The texts are two characters wide for the alignment, and
    // gamma_m below reads their first letter.
    auto situation = [&](const CollectiveEntry* k) {
        bool e = false;
        for (const CollectiveLine& line : k->lines) {
            if (line.load_case < 0 || line.psi * line.gamma == 0.0) continue;  // a line of factor 0 brings no load
            auto it = action_of.find(line.load_case);
            const RuleActionRow* a = it != action_of.end() ? it->second : nullptr;
            if (!a) continue;
            if (a->kind == 99) return "A ";
            if (a->kind == 100) e = true;
        }
        return e ? "E " : "SV";
    };
    auto kmod = [&](const CollectiveEntry* k) {
        return nad ? Nchw_LkomMaxNadKmod(k->line_count(), k->lines.data())
                   : Nchw_LkomMaxKmod(k->line_count(), k->lines.data());
    };
    // The national annex branch has just two values, so an earthquake takes the one for solid
    // timber there; the settings have a value of their own for it.
    auto gamma_m = [&](const char* s) {
        if (nad) {
            const NAD_EC5* b = Get_Active_NAD_EC5();
            return s[0] == 'A' ? b->gamma_m_accidental : b->gamma_m_solid;
        }
        const double* gm = Nchw_Settings().gamma_m;  // persistent, seismic, accidental
        return s[0] == 'A' ? gm[2] : s[0] == 'E' ? gm[1] : gm[0];
    };

    const int collectives = check->collective_count();
    if (!list) {
        out("1 0 -1 -1 %d%s\n", c, g > 17 ? " 0 0 0 0 0 0 0 2" : "");
        // Each factor column is 5 wide: 10 load cases put the second position at 56.7, and 3
        // imperfections more put the third at 73.0.
        if (c == 3) out("6.0 %.1f %.1f\n", n_lc * 5 + 6.7, g * 5 + 8.0);
        else out("6.0 %.1f\n", n_lc * 5 + 6.7);
        out("  LK  ");
        for (const RuleLoadCaseRow& lc : l.load_cases.rows)
            out("%4d ", lc.number);
        if (imp_columns) {
            out(" ");
            for (const RuleImperfectionRow& r : l.imperfections.rows)
                out("%4d ", -r.number);
        }
        if (T == 31 || T == 39) out("   BS");
        else if (timber) out("   BS  k╬\\mod╬r  └╬\\M╬r");
        out("\n");
        const CollectiveEntry* k = check->collectives.head;
        for (int i = 0; i < collectives && k; ++i, k = k->next) {
            const auto p = products(k);
            out("%5d  ", k->number);
            for (const RuleLoadCaseRow& lc : l.load_cases.rows) {
                auto it = p.find(lc.number);
                // The dash is five characters wide like the text from cell5, so gaps do not shift
                // the columns.
                out("%s", it == p.end() ? "  -  " : cell5(it->second).c_str());
            }
            if (imp_columns) {
                out(" ");
                for (const RuleImperfectionRow& r : l.imperfections.rows) {
                    auto it = p.find(-r.number);
                    out("%s", it == p.end() ? "  -  " : cell5(it->second).c_str());
                }
            }
            if (situation_type) {
                const char* s = situation(k);
                out("  %s", s);
                if (timber) {
                    out("  %.2f", kmod(k));
                    out(" %.2f", gamma_m(s));
                }
            }
            out("\n");
        }
    } else {
        out("1 0 -1 -1 3\n");
        out("0.0 4.0 10.0\n");
        out("  LF  Fakt.\n");
        const CollectiveEntry* k = check->collectives.head;
        for (int i = 0; i < collectives && k; ++i, k = k->next) {
            // In list form each collective is a block of its own with one line per load case, so
            // the width no longer depends on their number.
            out(" ╬{╬R0xf00} ╬b");
            out("LK %d:", k->number);
            if (situation_type) out(" (%s)", situation(k));
            out("╬r\n");
            if (timber) out(" ╬{╬R0xf00} kmod=%.2f╬r\n", kmod(k));
            for (const CollectiveLine& line : k->lines)
                out(" %3d %5.2f\n", line.load_case, line.product);
        }
    }
    out("#END_OF_TEXT\n\n");
    return out.result();
}

int Nchw_WriteGeneratedLkomRows(FILE* doc)
{
    // Prints the collectives held by AutoLkomCheck(), one per row, always as a matrix. Without a
    // document it answers 0.
    if (!doc) return 0;
    Out out(doc);
    RuleLists& l = Comb_Lists();
    const int n = l.load_cases.count();
    const int m = l.imperfections.count();
    // The width of the load-case block in characters. The heading needs room even for few load
    // cases, so 3 still take 24, while 8 take 41.
    const int a = n < 5 ? 24 : 5 * n + 1;
    out("#SHOWTABLE\n");
    out("0 1 0\n");
    out(" generierte Lastkollektive (zeilenweise)\n");
    out("2 0 -1 -1 2\n");
    out("6.0 %f\n", n < 5 ? 30.0 : a + 6.0);
    out(" Last-  Faktoren der Lastfälle  ");
    if (m > 0) {
        // From 5 load cases on the padding is at least 2, and with 8 it is 17, which moves the
        // second heading over its columns.
        if (n >= 5) out("%*s", 5 * n - 23, "");
        out("Imperfekt.");
    }
    out("\n");
    out(" koll.");
    for (const RuleLoadCaseRow& lc : l.load_cases.rows)
        out("%5d", lc.number);
    // Fills up to the block width: 9 blanks for 3 load cases, 1 for 8.
    out("%*s", std::max(0, a - 5 * n), "");
    for (const RuleImperfectionRow& r : l.imperfections.rows)
        out("%5d", -r.number);
    out("\n");
    int count = 0;
    for (const CollectiveEntry* k = AutoLkomCheck().collectives.head; k; k = k->next) {
        // Numbered by position from 1, not by the number stored in the collective.
        out("%5d  ", ++count);
        std::unordered_map<int, double> f;
        // Uses psi * gamma afresh instead of the stored product; of several lines with the same
        // number the first counts.
        for (const CollectiveLine& line : k->lines)
            f.emplace(line.load_case, line.psi * line.gamma);
        int width = 0;
        for (const RuleLoadCaseRow& lc : l.load_cases.rows) {
            auto it = f.find(lc.number);
            if (it == f.end()) out("  -  ");
            else out(" %.2f", it->second);
            width += 5;
        }
        // Pads by the same rule as the heading, so the imperfection factors start below their
        // numbers.
        out("%*s", std::max(0, a - width), "");
        for (const RuleImperfectionRow& r : l.imperfections.rows) {
            auto it = f.find(-r.number);
            if (it == f.end()) out("  -  ");
            else out(" %.2f", it->second);
        }
        out("\n");
    }
    out("#END_OF_TEXT\n\n");
    return out.result();
}
