// Automatic extremizations, re-derivation of the checks and the text of
// generated collectives (see the header).
#include "editors/nchw_autoextr.h"

#include <algorithm>
#include <cstring>
#include <cstdio>
#include <string>
#include <unordered_set>

#include "design/nwerror.h"

#include "editors/comb_extr.h"
#include "editors/comb_factors.h"
#include "editors/comb_lkom.h"
#include "editors/comb_rules.h"
#include "editors/einw_model.h"
#include "editors/nchw_addcheck.h"
#include "editors/nchw_genrule.h"
#include "editors/nchw_objsel.h"
#include "editors/nchw_settings.h"
#include "editors/nchw_textout.h"
#include "editors/nchw_timber.h"
#include "platform/zudizarada.h"

namespace {

// The automatic extremizations in the order they are made (each goes to the
// head of the list, so the list reads the other way round).
struct AutoSituation {
    int bit;
    const char* name;
    int extra_kind;  // kind code taken into account beside 1..5 (0: none)
};
const AutoSituation kSituations[] = {
    {8, "automatisch (Erdbeben)", 100},
    {4, "automatisch (NdT)", 0},
    {2, "automatisch (ag Bs)", 99},
    {1, "automatisch (suv Bs)", 0},
};

const int kSnowCategory = 6;  // type 7, "Schneelast"

bool ordinary_kind(int kind) { return kind >= 1 && kind <= 5; }

bool is_snow(const RuleActionRow& a) { return a.kind == 2 && a.category == kSnowCategory; }

// The numbers of the snow actions (kind 2, type index 6).
std::unordered_set<int> snow_actions()
{
    std::unordered_set<int> numbers;
    for (const RuleActionRow& a : Comb_Lists().actions.rows)
        if (is_snow(a)) numbers.insert(a.number);
    return numbers;
}

bool created_for(int bit)
{
    const std::vector<RuleActionRow>& actions = Comb_Lists().actions.rows;
    switch (bit) {
    case 8:
        for (const RuleActionRow& a : actions)
            if (a.kind == 100) return true;
        return false;
    case 4: return std::any_of(actions.begin(), actions.end(), is_snow);
    case 2:
        for (const RuleActionRow& a : actions)
            if (a.kind == 99) return true;
        return false;
    default: return true;
    }
}

int collective_flags(const CollectiveEntry* c)
{
    return (Nchw_LkomHasSpecialLoad(c) ? 256 : 0) + (Nchw_LkomHasEarthquake(c) ? 512 : 0);
}

int type_id(const CheckEntry* check) { return check && check->check_type ? check->check_type->id : 0; }

// The plain entry of a collective (also used for generated collectives).
int write_plain_collective(FILE* f, const CollectiveEntry* c, int flags)
{
    NchwTextOut out(f);
    out("    %d %d %d '%s' /\n", c->number, flags, c->line_count(), c->name);
    for (const CollectiveLine& l : c->lines)
        out("        %d %f %f /\n", l.load_case, l.psi, l.gamma);
    return out.result();
}

}  // namespace

// ---- Automatic extremizations ---------------------------------------------------------

void Nchw_RebuildAutoExtr(CheckEntry* check)
{
    if (!check) return;
    ChecksModel& m = Nchw_Model();
    // The panel of the current extremization is closed by clearing the
    // reference: its record may be freed below.
    m.current_extremization = nullptr;
    for (ExtremizationEntry* e = check->extremizations.head; e;) {
        ExtremizationEntry* next = e->next;
        if (e->kind == 1) Free_Extr(e);
        e = next;
    }
    const int muted = Comb_MessagesMuted();
    Comb_SetMessagesMuted(1);
    const int situations = Nchw_Settings().auto_situations;
    int n = 1;
    for (const AutoSituation& s : kSituations) {
        if (!(situations & s.bit)) continue;
        for (RuleActionRow& a : Comb_Lists().actions.rows)
            a.selected = ordinary_kind(a.kind) || (s.extra_kind && a.kind == s.extra_kind) ? 1 : 0;
        if (!created_for(s.bit)) continue;
        ExtremizationEntry* e = Nchw_PrependExtremization(check);
        if (!e) continue;  // reported by the checks model
        Einw_SetName(e->name, NCHW_EXTR_NAME, s.name);
        e->number = n;
        e->kind = 1;
        e->situation = s.bit;
        e->rule = e->rule_default = 2;
        e->basis = e->basis_default = 0;
        e->check_kind = e->check_kind_default = 1;
        e->combination = e->combination_default = 0;
        e->extra_1 = e->extra_2 = 0;
        const bool snow = s.bit == 4;
        const int forced = Comb_ForceAccidental();
        if (snow) Comb_SetForceAccidental(1);
        int count = 0;
        e->lines = Comb_UserExtrLines(check, &count, 2, 0, 1, 0, 0);
        if (snow) {
            // The snow load of the North German Plain is the accidental
            // action itself, 2.3 s_k: every snow action takes it (the
            // snow event loads all roofs at once), not only one of them.
            Comb_SetForceAccidental(forced);
            const std::unordered_set<int> snow_numbers = snow_actions();
            for (ExtremizationLine& l : e->lines) {
                if (!snow_numbers.count(l.reference)) continue;
                l.psi_dom = 1.0;
                l.psi_sub = 1.0;
                l.gamma_sup = 2.3;
                l.gamma_inf = 0.0;
            }
        }
        ++n;
    }
    int number = 1;
    for (ExtremizationEntry* e = check->extremizations.head; e; e = e->next)
        e->number = number++;
    Comb_SetMessagesMuted(muted);
}

// ---- Re-derivation --------------------------------------------------------------------

int Nchw_ApplyFactors()
{
    if (NchwFactorFct hook = Nchw_ApplyHook()) hook();
    if (Comb_Lists().load_cases.count() == 0) return 0;
    Nchw_ClearTree(1);
    int r = 0;
    for (CheckEntry* check = Nchw_Model().checks.head; check; check = check->next) {
        if (Nchw_UsesAutoExtremizations(check)) {
            Nchw_RebuildAutoExtr(check);
        } else {
            for (ExtremizationEntry* e = check->extremizations.head; e; e = e->next) {
                if (e->kind != 1) continue;
                int count = 0, rule = e->rule, bridge = 0, kind = 0, combination = 0;
                ExtrLines lines = Comb_StandardExtrLines(check, &count, &rule, &bridge, &kind, &combination);
                if (r == 0 && Comb_LinesDiffer(e->lines, lines)) r = 1;
                e->lines.swap(lines);
                e->rule = e->rule_default = rule;
            }
        }
        for (GenRuleEntry* rule = check->rules.head; rule;) {
            GenRuleEntry* next = rule->next;  // a failed save frees the rule
            Load_Gen_Rule(rule);
            Init_Lkom_Factor_Rows();
            Load_Gen_Rule_Factors(rule);
            Regenerate_Keeping_Action_Flags();
            Save_Gen_Rule(check, rule);
            Prepare_Lkom_Generation();
            r = 1;
            rule = next;
        }
        const CheckTypeDef* t = check->check_type;
        const int kinds = t ? std::min(t->object_kind_count, NCHW_MAX_OBJECT_KINDS) : 0;
        for (int k = 0; k < kinds; ++k) {
            if (check->object_mode[k] != 2) continue;
            // An empty catalogue (the host has given no objects of the kind,
            // as in the regeneration and update passes) tells nothing about
            // which objects still exist: the list stays, rather than the
            // check losing its objects.
            const ObjectCatalogue* cat = ObjSel_Catalogue(t->object_kinds[k].catalogue);
            if (!cat || cat->entries.empty()) continue;
            check->object_list[k] = ObjSel_ApplySelection(check->object_list[k], t->object_kinds[k].catalogue);
        }
    }
    Nchw_BuildTree(0);
    return r;
}

int Nchw_UpdateAllChecks()
{
    // The factors of the national annex in force, as before the editor
    // writes a block: a regeneration in the run derives the same factors.
    Comb_TakeNadFactors();
    return Nchw_ApplyFactors();
}

// ---- Generated collectives --------------------------------------------------------------

int Write_Rule_Lkoms(CheckEntry* check, GenRuleEntry* rule, FILE* f)
{
    if (!check || !rule || !f) return 0;
    Generate_Rule_Lkoms(rule);
    // The count written is that of the collectives that follow (the rule's
    // stored count may stem from an older generation). A generation stopped
    // at the limit hands on the collectives it made (the stop limit + 1);
    // the caller says that they may not hold the governing case.
    const CheckEntry& generated = AutoLkomCheck();
    const int n = generated.collective_count();
    bool ok = true;
    if (n > 0) {
        NchwTextOut out(f);
        out(" %d /\n", n);
        ok = out.result() != 0;
        const int id = type_id(check);
        for (const CollectiveEntry* c = generated.collectives.head; c; c = c->next) {
            const int flags = collective_flags(c);
            int written;
            if (id == 121 || id == 125) written = Nchw_WriteTimberLkom(f, check, c, flags);
            else if (id == 221 || id == 225) written = Nchw_WriteNadTimberLkom(f, check, c, flags);
            else if (id == 224) written = Nchw_WriteFireLkom(f, check, c, flags);
            else written = write_plain_collective(f, c, flags);
            ok = written && ok;
        }
    }
    Prepare_Lkom_Generation();
    return ok && !std::ferror(f) ? n : 0;
}

namespace {

// The rule's name without its padding blanks.
std::string rule_name(const GenRuleEntry* rule)
{
    std::string name(rule->name, strnlen(rule->name, NCHW_COLL_NAME));
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    return name;
}

}  // namespace

int Nchw_RuleCutText(const CheckEntry* check, const GenRuleEntry* rule, char* text, size_t size)
{
    int stop = 0;
    Get_Lkom_Limits(nullptr, &stop, nullptr, nullptr);
    if (!check || !rule || !text || size == 0 || Lkom_GeneratedCount() <= stop) return 0;
    const std::string name = rule_name(rule);
    std::snprintf(text, size,
                  "Nachweis %d: Lastkollektivgruppe %d (%s): Die Generierungsregel ergibt mehr als %d "
                  "Lastkollektive; die Generierung wurde mit %d Lastkollektiven abgebrochen. Die Extremwerte "
                  "über diese Lastkollektive können den maßgebenden Fall verfehlen.",
                  check->number, rule->number, name.c_str(), stop, Lkom_GeneratedCount());
    return 1;
}

// A rule setting that would leave the accidental or seismic action out.
constexpr int kWarnSpecialSetAside = 5021;
// An action that takes part in no collective of its group for a reason other
// than a factor 0 of its situation.
constexpr int kWarnActionLeftOut = 5025;

namespace {

// "die Regelzeile "1 3 0 0"" of the rule's line of this kind, number and
// setting (empty when there is none). A line is named by its text: the
// lines the generation sees are the rule's lines in the order of the rule
// lists (one per action, load case and imperfection), not in that of the
// input, and each object stands in one line only.
std::string rule_line_text(const GenRuleEntry* rule, int kind, int number, int setting)
{
    for (const GenRuleLine& l : rule->lines) {
        if (l.kind != kind || l.number != number || l.setting != setting) continue;
        char text[120];
        std::snprintf(text, sizeof text, "die Regelzeile \"%d %d %d %d\"", l.kind, l.number, l.setting, l.grouping);
        return text;
    }
    return {};
}

// The name of the action of the rule row index, without its padding blanks.
std::string action_name(int index)
{
    const ActionEntry* a = Einw_ActionAt(index);
    if (!a) return {};
    std::string name(a->name, strnlen(a->name, sizeof a->name));
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    return name;
}

// The rule lines of load cases that one grouping ties (its members act
// alike) while one holds them always favourable and the other always
// unfavourable: no combination lets both act. One pair per grouping, as
// " Die Regelzeilen widersprechen einander: ..."; empty without such lines.
std::string contradicting_lines(const GenRuleEntry* rule)
{
    std::string said;
    for (int g = 1; g <= LKOM_GROUPINGS; ++g) {
        const GenRuleLine* line[3] = {nullptr, nullptr, nullptr};  // by setting 1, 2: the first of the grouping
        for (const GenRuleLine& l : rule->lines)
            if (l.kind == 2 && l.grouping == g && (l.setting == 1 || l.setting == 2) && !line[l.setting])
                line[l.setting] = &l;
        if (!line[1] || !line[2]) continue;
        const GenRuleLine& fav = *line[1];
        const GenRuleLine& unfav = *line[2];
        char text[400];
        std::snprintf(text, sizeof text,
                      "%s die Regelzeile \"%d %d %d %d\" hält Lastfall %d immer günstig, die Regelzeile "
                      "\"%d %d %d %d\" Lastfall %d immer ungünstig, und beide stehen in der Gruppierung %d, deren "
                      "Lastfälle gleich wirken (alle günstig oder alle ungünstig)",
                      said.empty() ? " Die Regelzeilen widersprechen einander:" : ";", fav.kind, fav.number,
                      fav.setting, fav.grouping, fav.number, unfav.kind, unfav.number, unfav.setting, unfav.grouping,
                      unfav.number, g);
        said += text;
    }
    return said.empty() ? said : said + ".";
}

// The text DIN 18800 without the combinations of all actions gives as the
// reason of a refusal.
const char kDin18800SecondaryOnly[] =
    "DIN 18800 ohne die Kombinationen, in denen alle Einwirkungen mit psi zusammenwirken (w4 = 0),";

// The rule lines that hold load cases (or imperfections) always favourable
// or always unfavourable, as ""2 1 1 0", "2 4 2 0"" (empty without).
std::string prescribed_lines(const GenRuleEntry* rule)
{
    std::string said;
    for (const GenRuleLine& l : rule->lines) {
        if ((l.kind != 2 && l.kind != 3) || (l.setting != 1 && l.setting != 2)) continue;
        char text[80];
        std::snprintf(text, sizeof text, "%s\"%d %d %d %d\"", said.empty() ? "" : ", ", l.kind, l.number, l.setting,
                      l.grouping);
        said += text;
    }
    return said;
}

// Why the generation gave no collective, as the generator found it: one
// sentence (or the contradicting rule lines) behind the warning.
std::string empty_cause_text(const GenRuleEntry* rule)
{
    const LkomEmptyCause& c = Lkom_EmptyCause();
    char text[700] = "";
    switch (c.code) {
    case 1:
        return " Kein Lastfall wirkt in einem Lastkollektiv der Regel mit einem Faktor ungleich 0: die Faktoren "
               "ihrer Bemessungssituation (oder ihre eigenen Faktorzeilen) und ihre Regelzeilen geben jedem Lastfall "
               "den Faktor 0.";
    case 2:
        std::snprintf(text, sizeof text,
                      " %s bildet nur die Kombinationen mit einer führenden veränderlichen Einwirkung, und keine "
                      "veränderliche Einwirkung der Regel darf führen (sie hat keine, oder ihre Regelzeilen lassen "
                      "keine führen): die ständigen Einwirkungen allein (1.35 G) bildet sie nicht, mit w4 = 1 schon.",
                      kDin18800SecondaryOnly);
        return text;
    case 3:
        std::snprintf(text, sizeof text,
                      " %s und %s halten die Lastfälle %d und %d zweier veränderlicher Einwirkungen immer ungünstig, "
                      "und %s lässt in einem Lastkollektiv nur eine veränderliche Einwirkung ungünstig wirken, die "
                      "führende; mit w4 = 1 wirken beide zusammen.",
                      rule_line_text(rule, 2, c.first, 2).c_str(), rule_line_text(rule, 2, c.second, 2).c_str(),
                      c.first, c.second, kDin18800SecondaryOnly);
        if (text[1] == 'd') text[1] = 'D';  // the sentence opens with "Die Regelzeile"
        return text;
    case 4: {
        const RuleActionRow* a = Comb_Lists().actions.at(c.action);
        const int number = a ? a->number : 0;
        std::string kept = rule_line_text(rule, 1, number, 0);
        if (kept.empty()) kept = "die Regel";
        std::snprintf(text, sizeof text,
                      " %s hält Lastfall %d immer ungünstig, und %s lässt seine Einwirkung %d nicht führen; %s lässt "
                      "eine veränderliche Einwirkung nur als führende ungünstig wirken.",
                      rule_line_text(rule, 2, c.first, 2).c_str(), c.first, kept.c_str(), number,
                      kDin18800SecondaryOnly);
        if (text[1] == 'd') text[1] = 'D';
        return text;
    }
    case 5: {
        const std::string contradicting = contradicting_lines(rule);
        if (!contradicting.empty()) return contradicting;
        const std::string lines = prescribed_lines(rule);
        if (lines.empty()) return " Keine Kombination der Lastfälle erfüllt die Regel.";
        return " Keine Kombination der Lastfälle erfüllt zugleich die Regelzeilen, die Lastfälle immer günstig oder "
               "immer ungünstig halten: " + lines + ".";
    }
    default: return {};
    }
}

}  // namespace

void Nchw_WarnRuleOutcome(const CheckEntry* check, const GenRuleEntry* rule, int written)
{
    if (!check || !rule) return;
    const std::string name = rule_name(rule);
    char text[600] = "";
    const auto warn = [&text] {
        PrintMessage("%s", text);
        Write_Nachweis_Error(0, NW_ERROR_WARNING, "%s", text);
    };
    // Lines that keep every variable action from leading make every action,
    // the permanent ones too, lead in turn: said, since it is rarely meant.
    if (Lkom_NoActionMayLead()) {
        std::snprintf(text, sizeof text,
                      "Nachweis %d: Lastkollektivgruppe %d (%s): Die Regelzeilen lassen keine veränderliche "
                      "Einwirkung führen; die Lastkollektive werden mit jeder Einwirkung als führender gebildet.",
                      check->number, rule->number, name.c_str());
        warn();
    }
    // A load case of an accidental or seismic action prescribed in the state
    // in which it would not act: the action acts in every collective of its
    // situation all the same, which the setting contradicts.
    for (int number : Lkom_SetAsidePrescriptions()) {
        const RuleLoadCaseRow* lc = Comb_FindLoadCase(number);
        const RuleActionRow* a = lc ? lc->actionRow : nullptr;
        if (!a) continue;
        const bool seismic = a->kind == 100;
        std::snprintf(text, sizeof text,
                      "Nachweis %d: Lastkollektivgruppe %d (%s): Die Regelzeile von Lastfall %d (immer %s) ließe "
                      "die %s %d aus den Lastkollektiven weg; in der %s wirkt in jedem Lastkollektiv genau eine "
                      "solche Einwirkung, Lastfall %d wirkt %s.",
                      check->number, rule->number, name.c_str(), number,
                      lc->prescribed_state == 1 ? "günstig" : "ungünstig",
                      seismic ? "Erdbebeneinwirkung" : "außergewöhnliche Einwirkung", a->number,
                      seismic ? "Erdbeben-Bemessungssituation" : "außergewöhnlichen Bemessungssituation", number,
                      lc->prescribed_state == 1 ? "ungünstig" : "günstig");
        PrintMessage("%s", text);
        Write_Nachweis_Error(kWarnSpecialSetAside, NW_ERROR_WARNING, "%s", text);
    }
    // A variable action kept from leading under DIN 18800 without the
    // combinations of all actions (w4 = 0) has no place in a collective.
    for (int index : Lkom_KeptActionsLeftOut()) {
        const RuleActionRow* a = Comb_Lists().actions.at(index);
        if (!a) continue;
        std::string line = rule_line_text(rule, 1, a->number, 0);
        if (line.empty()) line = "die Regel";
        std::snprintf(text, sizeof text,
                      "Nachweis %d: Lastkollektivgruppe %d: die Einwirkung %d '%s' wirkt in keinem Lastkollektiv "
                      "der Gruppe: %s lässt sie nicht führen, und DIN 18800 ohne die Kombinationen, in denen alle "
                      "Einwirkungen mit psi zusammenwirken (w4 = 0), setzt eine veränderliche Einwirkung nur als "
                      "führende an; mit w4 = 1 wirkt sie in jenen Kombinationen mit.",
                      check->number, rule->number, a->number, action_name(index).c_str(), line.c_str());
        PrintMessage("%s", text);
        Write_Nachweis_Error(kWarnActionLeftOut, NW_ERROR_WARNING, "%s", text);
    }
    // A group without collectives gives its checks nothing to design; rule
    // lines that contradict each other are named.
    if (written == 0) {
        std::snprintf(text, sizeof text,
                      "Nachweis %d: Lastkollektivgruppe %d (%s): Die Generierungsregel ergibt kein "
                      "Lastkollektiv; die Gruppe wird nicht bemessen und erhält keine Ergebnistabelle.",
                      check->number, rule->number, name.c_str());
        const std::string said = text + empty_cause_text(rule);
        PrintMessage("%s", said.c_str());
        Write_Nachweis_Error(0, NW_ERROR_WARNING, "%s", said.c_str());
    }
    // The generation stopped at its limit: the run designs the collectives
    // made, but an envelope over them may miss the governing combination.
    if (written > 0 && Nchw_RuleCutText(check, rule, text, sizeof text)) warn();
}

int Nchw_GenerateRuleToFile(int check_index, int rule_index, FILE* f)
{
    if (!f || check_index < 0 || rule_index < 0) return 0;
    CheckEntry* check = Einw_At(Nchw_Model().checks, check_index);
    if (!check) return 0;
    GenRuleEntry* rule = Einw_At(check->rules, rule_index);
    return rule ? Write_Rule_Lkoms(check, rule, f) : 0;
}

// ---- Entries of the check section ------------------------------------------------------

int Nchw_WriteExtrGroupText(FILE* f, const CheckEntry* check, const ExtremizationEntry* e, int flags)
{
    if (!f || !e) return 0;
    switch (type_id(check)) {
    case 121: return Nchw_WriteTimberExtr(f, check, e, flags);
    case 122: return Nchw_WriteDeflectionExtr(f, check, e, flags);
    case 123: return Nchw_WriteCreepExtr(f, check, e, flags);
    case 221: return Nchw_WriteNadTimberExtr(f, check, e, flags);
    case 222: return Nchw_WriteNadDeflectionExtr(f, check, e, flags);
    case 224: return Nchw_WriteFireExtr(f, check, e, flags);
    default: break;
    }
    // Imperfection lines (negative references) are left out: the run reads
    // only load cases and actions here.
    int n = 0;
    for (const ExtremizationLine& l : e->lines)
        n += l.reference >= 0;
    NchwTextOut out(f);
    out("    %d %d %d '%s' /\n", e->number, flags, n, e->name);
    for (const ExtremizationLine& l : e->lines)
        if (l.reference >= 0)
            out("        %d %f %f %f %f /\n", l.reference, l.psi_dom, l.psi_sub, l.gamma_sup, l.gamma_inf);
    return out.result();
}

int Nchw_WriteCollGroupText(FILE* f, const CheckEntry* check, const CollectiveEntry* c, int flags)
{
    if (!f || !c) return 0;
    switch (type_id(check)) {
    case 121:
    case 125: return Nchw_WriteTimberLkom(f, check, c, flags);
    case 221:
    case 225: return Nchw_WriteNadTimberLkom(f, check, c, flags);
    case 224: return Nchw_WriteFireLkom(f, check, c, flags);
    default: return write_plain_collective(f, c, flags);
    }
}

int Nchw_WriteRuleGroupText(FILE* f, CheckEntry* check, GenRuleEntry* rule, int flags)
{
    if (!f || !rule) return 0;
    NchwTextOut out(f);
    out("    %d %d %d '%s' /\n", rule->number, flags, 0, rule->name);
    // Without collectives (nothing written) the group still needs its count,
    // or the run would take the next number of the section for it.
    if (Write_Rule_Lkoms(check, rule, f) == 0 && !std::ferror(f)) out(" 0 /\n");
    // The run designs these collectives as given: the cut is said here.
    char cut[600];
    if (Nchw_RuleCutText(check, rule, cut, sizeof cut)) PrintMessage("%s", cut);
    return out.result();
}

int Comb_SituationOfTypeLetter(int letter) { return letter == 'w' ? 2 : letter == 'x' ? 1 : 0; }
