// Rule-based load-collective groups (see lkregel.h): the rule record with
// its mapping from the editor's rule, resizing, the text form, the group
// type and the file exchange with the editors through LGRP.TMP.
#include "design/lkregel.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/memhelp.h"
#include "base/projfile.h"
#include "design/editorservices.h"
#include "design/loadcase.h"
#include "design/nwerror.h"
#include "design/sectionread.h"
#include "platform/zudizarada.h"

#define RG_UNIT "design/lkregel.cpp"

namespace {

const char* const EXCHANGE_FILE = "LGRP.TMP";

int32_t clamp0(int32_t v) { return v > 0 ? v : 0; }

// Allocation of n items of the given size; null for n == 0 or too large.
void* alloc_items(int64_t n, int64_t size, const char* label)
{
    if (n <= 0 || n * size > INT_MAX) return nullptr;
    return Mem_Calloc(RG_UNIT, __LINE__, label, static_cast<int>(n), static_cast<int>(size));
}

void regel_free(void* data, const ParameterTyp* t)
{
    auto* rec = static_cast<LastkollektivGenerierung*>(data);
    if (!rec || !t) return;
    if (rec->type_id == t->id) Free_LastkollektivGenerierung(rec);
    else Mem_Free(RG_UNIT, __LINE__, "LastkollektivGenerierung", rec);
}

void* regel_create(void* owner)
{
    return New_LastkollektivGenerierung_Default(static_cast<Lastkollektivgruppe*>(owner));
}

void* regel_read(FILE* f, void* owner, Einwirkungsgruppe* actions)
{
    return Read_LastkollektivGenerierung(f, static_cast<Lastkollektivgruppe*>(owner), actions);
}

int regel_write(FILE* f, void* owner, void* data, const ParameterTyp* t)
{
    return Write_LastkollektivGenerierung(f, static_cast<Lastkollektivgruppe*>(owner),
                                          static_cast<LastkollektivGenerierung*>(data), t);
}

void regel_remove_ref(Lastkollektivgruppe*, void*, const ParameterTyp*) {}

// The record of a group of this type, generated first when it is not yet.
// After a reported failure the questions do not try again (each try would
// repeat the whole file exchange and its messages).
LastkollektivGenerierung* generated_record(Lastkollektivgruppe* g, const ParameterTyp* t)
{
    auto* rec = g ? static_cast<LastkollektivGenerierung*>(g->type_data) : nullptr;
    if (!rec || !t || rec->type_id != t->id) return nullptr;
    if (!(rec->flags & 1) && !(rec->reported & 2)) Generate_Group_Load_Collectives(g, rec, 1);
    return rec;
}

int32_t regel_count(Lastkollektivgruppe* g, const ParameterTyp* t)
{
    const LastkollektivGenerierung* rec = generated_record(g, t);
    return rec ? rec->generated : 0;
}

Lastkollektiv* regel_item(Lastkollektivgruppe* g, int32_t i, const ParameterTyp* t)
{
    const LastkollektivGenerierung* rec = generated_record(g, t);
    return rec ? Get_LastkollektivGruppe_Data_Lk(rec->generated_data, i) : nullptr;
}

int32_t regel_flags(Lastkollektivgruppe*, const ParameterTyp*) { return LKGRUPPE_EINZELWERTE | LKGRUPPE_LK_HOOKS; }

const ParameterTyp kRegel = {GRUPPENTYP_REGEL_ID, regel_create, regel_free, regel_read, regel_write,
                             regel_remove_ref, regel_count, regel_item, regel_flags, nullptr};

void set_creation_values(LastkollektivGenerierung* r)
{
    r->type_id = GRUPPENTYP_REGEL_ID;
    r->version = 4;
    r->flags = 0;
    r->generated = 0;
    r->settings[0] = r->settings[1] = r->settings[2] = -1;
    const int32_t sw[5] = {0, 0, 0, 1, 0};
    std::memcpy(r->switches, sw, sizeof sw);
    r->value1 = 1;
    r->value2 = 1;
}

// Every number of the rule text is one field as a whole (sectionread.h).
// The field that failed last and the item it was to be, for the message of
// the check reader (Last_Rule_Read_Fault).
SectionField g_fault_field = {};
std::string g_fault_item;

// Once per group: the collectives of its rule could not be generated, so the
// group gives none for now. `answer` names the reason: 0 a failed exchange,
// else the generator's negative answer.
void report_failure(const Nachweis* check, const Lastkollektivgruppe* g, LastkollektivGenerierung* r, int answer = 0,
                    const char* read_error = nullptr)
{
    if (r->reported & 2) return;
    char reason[480];
    if (answer == RULE_GEN_TYPE_UNDEFINED)
        std::snprintf(reason, sizeof reason, "Nachweistyp %d ist in nachweis.def nicht definiert",
                      static_cast<int>(check->type_number));
    else if (answer == RULE_GEN_CODES_INVALID)
        std::snprintf(reason, sizeof reason,
                      "Einstellungen %d %d %d der Regel liegen nicht in 0 bis 3, 0 bis 1, 0 bis 2",
                      static_cast<int>(r->settings[0]), static_cast<int>(r->settings[1]),
                      static_cast<int>(r->settings[2]));
    else if (answer < 0)
        std::snprintf(reason, sizeof reason, "die Generierungsregel ist nach dem Einlesen in den Nachweiseditor "
                                             "nicht vorhanden");
    else if (read_error && *read_error)
        std::snprintf(reason, sizeof reason, "%s", read_error);  // what the editors could not read, and where
    else
        std::snprintf(reason, sizeof reason, "Austausch mit den Editoren über %s fehlgeschlagen", EXCHANGE_FILE);
    char text[720];
    std::snprintf(text, sizeof text,
                  "Nachweis %d: Lastkollektivgruppe %d: Die Lastkollektive der Generierungsregel können nicht "
                  "erzeugt werden (%s).",
                  check->header.id, g->header.id, reason);
    PrintMessage("%s", text);
    // The checks of the group miss these collectives: a warning of the design
    // protocol, so the run does not end as complete.
    Write_Nachweis_Error(0, NW_ERROR_WARNING, "%s", text);
    r->reported |= 2;
}

// Once per group: a rule with the standard factors of the accidental (e = 1)
// or the seismic situation (e = 2) in a job without an action of that kind
// (EINWIRK kind 99 or 6, kind 100 or 7) is generated in the persistent and
// transient situation, as the editors do; said, since its collectives then
// lack the situation the rule asks for. So is such a rule of the DIN 18800
// serviceability state in a job with the action (5029).
// A rule that takes no accidental or seismic action in whatever situation
// (Rule_Leaves_Out_Special_Actions: DIN 18800, s1 = 2, in the serviceability
// state, s2 = 1, gamma_F = psi = 1.0): with e = 1 or 2 in a job that has
// such an action its collectives lack it. Said once per group, with the rule
// that does design for it.
constexpr int32_t kWarnServiceabilityWithoutSpecial = 5029;

void warn_situation(const Nachweis* check, const Lastkollektivgruppe* g, const LastkollektivGenerierung* r)
{
    if (r->value1 != 1 || (r->value2 != 1 && r->value2 != 2)) return;
    std::string name = g->header.name ? g->header.name : "";
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    const bool accidental = r->value2 == 1;
    if (!Situation_Ohne_Einwirkung(accidental ? NW_TYP_AUSSERGEWOEHNLICH : NW_TYP_ERDBEBEN,
                                   Get_Aktuelle_Einwirkungsgruppe())) {
        if (!Rule_Leaves_Out_Special_Actions(r->settings[0], r->settings[1])) return;
        char text[720];
        std::snprintf(text, sizeof text,
                      "Nachweis %d: Lastkollektivgruppe %d (%s): Die Regel verlangt die %s (e = %d), aber im "
                      "Grenzzustand der Gebrauchstauglichkeit nach DIN 18800 (s1 = 2, s2 = 1, gamma_F = psi = 1,0) "
                      "wirkt keine %s: die Lastkollektive werden ohne die Einwirkungen der Art %d gebildet. Für die "
                      "%s eine Regel des Grenzzustands der Tragfähigkeit (s2 = 0) angeben.",
                      check->header.id, g->header.id, name.c_str(),
                      accidental ? "außergewöhnliche Bemessungssituation" : "Erdbeben-Bemessungssituation",
                      r->value2, accidental ? "außergewöhnliche Einwirkung" : "Erdbebeneinwirkung",
                      accidental ? 99 : 100,
                      accidental ? "außergewöhnliche Bemessungssituation" : "Erdbeben-Bemessungssituation");
        PrintMessage("%s", text);
        Write_Nachweis_Error(kWarnServiceabilityWithoutSpecial, NW_ERROR_WARNING, "%s", text);
        return;
    }
    char text[720];
    std::snprintf(text, sizeof text,
                  "Nachweis %d: Lastkollektivgruppe %d (%s): Die Regel verlangt die %s, aber keine Einwirkung ist "
                  "von der Art %d (%s); die Lastkollektive werden in der ständigen und vorübergehenden "
                  "Bemessungssituation gebildet.",
                  check->header.id, g->header.id, name.c_str(),
                  r->value2 == 1 ? "außergewöhnliche Bemessungssituation" : "Erdbeben-Bemessungssituation",
                  r->value2 == 1 ? 99 : 100, r->value2 == 1 ? "außergewöhnliche Einwirkung" : "Erdbeben");
    PrintMessage("%s", text);
    Write_Nachweis_Error(0, NW_ERROR_WARNING, "%s", text);
}

// Steps 6 to 8 of the exchange for rule k of check c into the record: the
// generator writes into the file, the collectives are read back.  Answers 1
// when generated, 0 when the file cannot be opened or read back, the
// generator's negative answer when the rule does not exist in the editor
// (the record is then left not generated).
int generate_one(const EditorServices& s, const char* path, FILE** stream, int c, int k, Lastkollektivgruppe* g,
                 LastkollektivGenerierung* rec)
{
    if (*stream) std::fclose(*stream);
    *stream = std::fopen(path, "w");
    if (!*stream) return 0;
    const int e = s.nchw_generate_rule_to_file(c, k, *stream);
    std::fclose(*stream);
    *stream = nullptr;
    if (e < 0) return e;
    if (e > 0) {
        *stream = std::fopen(path, "r");
        if (!*stream) return 0;
        Free_LastkollektivGruppe_Data(rec->generated_data);
        rec->generated_data = Read_LastkollektivGruppe_Data(*stream, g, Get_Aktuelle_Einwirkungsgruppe());
        rec->generated = 0;
        if (!rec->generated_data) return 0;
        rec->generated = Get_LastkollektivGruppe_Data_Anzahl(rec->generated_data);
    }
    rec->flags |= 1;
    return 1;
}

// The positions the editors' block gives a rule: the check among the
// present checks of the group, the rule among the check's groups of the
// rule type that carry a rule (the order in which the block writes them);
// -1 when absent.
int block_check_position(const Nachweisgruppe* checks, const Nachweis* check)
{
    int n = 0;
    for (int i = 0; i < Get_Nachweis_Anzahl(checks); ++i) {
        const Nachweis* c = Get_Nachweis(checks, i);
        if (c == check) return n;
        if (c) ++n;
    }
    return -1;
}

int block_rule_position(const Nachweis* check, const Lastkollektivgruppe* q)
{
    int n = 0;
    for (int k = 0; k < Get_Lastkollektivgruppen_Anzahl(check); ++k) {
        const Lastkollektivgruppe* g = Get_Lastkollektivgruppe(check, k);
        if (!g || g->type_number != GRUPPENTYP_REGEL_ID || !g->type_data) continue;
        if (g == q) return n;
        ++n;
    }
    return -1;
}

}  // namespace

const ParameterTyp* Get_LastkollektivGruppe_Regel_Typ() { return &kRegel; }

bool Rule_Leaves_Out_Special_Actions(int32_t s1, int32_t s2)
{
    return s1 == RULE_S1_DIN18800 && s2 == RULE_S2_SERVICEABILITY;
}

// ---- Records ---------------------------------------------------------------

LastkollektivGenerierung* New_LastkollektivGenerierung(int32_t n_rule_items, int32_t a, int32_t b, int32_t c)
{
    auto* r = static_cast<LastkollektivGenerierung*>(
        Mem_Calloc(RG_UNIT, __LINE__, "LastkollektivGenerierung", 1, sizeof(LastkollektivGenerierung)));
    if (!r) return nullptr;
    set_creation_values(r);
    if (!Resize_LastkollektivGenerierung(r, n_rule_items, a, b, c)) {
        Mem_Free(RG_UNIT, __LINE__, "LastkollektivGenerierung", r);
        return nullptr;
    }
    return r;
}

LastkollektivGenerierung* New_LastkollektivGenerierung_Default(Lastkollektivgruppe* g)
{
    return g ? New_LastkollektivGenerierung(0, 0, 0, 0) : nullptr;
}

int Resize_LastkollektivGenerierung(LastkollektivGenerierung* r, int32_t n_rule, int32_t a, int32_t b, int32_t c)
{
    if (!r) return 0;
    n_rule = clamp0(n_rule);
    a = clamp0(a);
    b = clamp0(b);
    c = clamp0(c);
    int32_t(*rules)[4] = nullptr;
    if (n_rule > 0 && !(rules = static_cast<int32_t(*)[4]>(alloc_items(n_rule, sizeof(int32_t[4]), "rule items"))))
        return 0;
    const int64_t total = int64_t(a) + b + c;
    LkGenZeile* items = nullptr;
    if (total > 0 && !(items = static_cast<LkGenZeile*>(alloc_items(total, sizeof(LkGenZeile), "line items")))) {
        Mem_Free(RG_UNIT, __LINE__, "rule items", rules);
        return 0;
    }
    const int32_t keep_rules = std::min(n_rule, r->n_rule_items);
    if (rules && r->rule_items && keep_rules > 0) std::memcpy(rules, r->rule_items, sizeof(int32_t[4]) * keep_rules);
    if (items && r->items) {
        const int32_t old_len[3] = {r->len_a, r->len_b, r->len_c};
        const int32_t new_len[3] = {a, b, c};
        int64_t old_at = 0, new_at = 0;
        for (int l = 0; l < 3; ++l) {
            const int32_t keep = std::min(old_len[l], new_len[l]);
            if (keep > 0) std::memcpy(items + new_at, r->items + old_at, sizeof(LkGenZeile) * keep);
            old_at += old_len[l];
            new_at += new_len[l];
        }
    }
    Mem_Free(RG_UNIT, __LINE__, "rule items", r->rule_items);
    Mem_Free(RG_UNIT, __LINE__, "line items", r->items);
    r->rule_items = rules;
    r->n_rule_items = n_rule;
    r->items = items;
    r->len_a = a;
    r->len_b = b;
    r->len_c = c;
    return 1;
}

void Free_LastkollektivGenerierung(LastkollektivGenerierung* r)
{
    if (!r) return;
    Mem_Free(RG_UNIT, __LINE__, "rule items", r->rule_items);
    Mem_Free(RG_UNIT, __LINE__, "line items", r->items);
    Free_LastkollektivGruppe_Data(r->generated_data);
    Mem_Free(RG_UNIT, __LINE__, "LastkollektivGenerierung", r);
}

void Apply_LkGenRegel(LastkollektivGenerierung* r, const LkGenRegel* rule)
{
    if (!r) return;
    static const LkGenRegel kBuiltIn = {0, -1, -1, -1, 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, 0, nullptr};
    if (!rule) rule = &kBuiltIn;
    int32_t s1 = 0;
    for (int bit = 0; bit <= 5; ++bit)
        if (rule->selection & (1 << bit)) {
            s1 = bit;
            break;
        }
    r->settings[0] = s1;
    r->settings[1] = (rule->mode & 2) && !(rule->mode & 1) ? 1 : 0;
    const int32_t v = rule->variant;
    r->settings[2] = v == 0 ? 1 : (v & 1) ? 0 : ((v & 4) && !(v & 2)) ? 2 : 1;
    r->switches[0] = rule->options & 1 ? 1 : 0;
    r->switches[1] = rule->options & 2 ? 1 : 0;
    r->switches[2] = rule->options & 8 ? 1 : 0;
    r->switches[3] = rule->options & 4 ? 0 : 1;
    r->switches[4] = rule->options & 16 ? 0 : 1;
    r->value1 = rule->value1;
    r->value2 = rule->value2;
}

Lastkollektivgruppe* New_LastkollektivGruppe_Regel(int32_t type, int32_t number, int32_t index, const char* name,
                                                   int32_t, const LkGenRegel* rule)
{
    const int32_t a = rule ? clamp0(rule->len_a) : 0, b = rule ? clamp0(rule->len_b) : 0,
                  c = rule ? clamp0(rule->len_c) : 0;
    LastkollektivGenerierung* r = New_LastkollektivGenerierung(rule ? rule->n_rule_items : 0, a, b, c);
    if (!r) return nullptr;
    Apply_LkGenRegel(r, rule);
    if (rule) {
        if (r->n_rule_items > 0 && rule->rule_items)
            std::memcpy(r->rule_items, rule->rule_items, sizeof(int32_t[4]) * r->n_rule_items);
        const LkGenZeile* lists[3] = {rule->list1, rule->list2, rule->list3};
        const int32_t lens[3] = {a, b, c};
        int64_t at = 0;
        for (int l = 0; l < 3; ++l) {
            if (lens[l] > 0 && lists[l]) std::memcpy(r->items + at, lists[l], sizeof(LkGenZeile) * lens[l]);
            at += lens[l];
        }
    }
    // The group is made under a table that gives it the rule-based type
    // whatever table is active: only that type owns (and frees) the rule.
    const NachweistypTabelle saved = Get_Nachweistyp_Tabelle_Aktiv();
    NachweistypTabelle t = saved;
    t.lastkollektivgruppe = [](int32_t n) -> const ParameterTyp* { return n == GRUPPENTYP_REGEL_ID ? &kRegel : nullptr; };
    Set_Nachweistyp_Tabelle_Aktiv(&t);
    Lastkollektivgruppe* g = New_Lastkollektivgruppe(type, number, index, name, GRUPPENTYP_REGEL_ID, r);
    Set_Nachweistyp_Tabelle_Aktiv(&saved);
    return g;  // a failed group has released the rule through its type
}

Lastkollektivgruppe* Create_LastkollektivGruppe_Regel(Nachweis* check, int32_t type, int32_t number, int32_t index,
                                                      const char* name, int32_t unused, const LkGenRegel* rule)
{
    if (!check) return nullptr;
    Lastkollektivgruppe* g = New_LastkollektivGruppe_Regel(type, number, index, name, unused, rule);
    if (!g) return nullptr;
    if (!Add_Nachweis_Lastkollektivgruppe(check, g)) {
        Free_Lastkollektivgruppe(g);
        return nullptr;
    }
    g->check = check;
    return g;
}

LastkollektivGenerierung* Get_LastkollektivGenerierung(Lastkollektivgruppe* g)
{
    return g && g->type_number == GRUPPENTYP_REGEL_ID ? static_cast<LastkollektivGenerierung*>(g->type_data) : nullptr;
}

// ---- Text form ---------------------------------------------------------------

const char* const kRuleHeadFields[11] = {"Version (1 bis 4)", "Anzahl", "nr", "s1", "s2", "s3",
                                          "w1",                "w2",     "w3", "w4", "w5"};
const char* const kRuleLineFields[4] = {"Art (1 Einwirkung, 2 Lastfall, 3 Imperfektion)", "Nummer", "Einstellung",
                                        "Gruppierung"};
const char* const kRuleCountFields[5] = {"a (Anzahl der Lastfallzeilen)", "b (Anzahl der Einwirkungszeilen)",
                                         "d (Faktordefinition)", "e", "c (Anzahl der Imperfektionszeilen)"};
const char* const kRuleFactorFields[4] = {"psi_führend", "psi_begleitend", "gamma_sup", "gamma_inf"};

int Rule_Head_Values(int32_t version) { return version == 4 ? 11 : 10; }

const char* Rule_Head_Value_Names(int32_t version)
{
    return version == 4 ? "Version, Anzahl, nr, s1 bis s3, w1 bis w5" : "Version, Anzahl, nr, s1 bis s3, w1 bis w4";
}

int Read_Rule_Head(FILE* f, RuleHead* h, SectionField* field)
{
    *h = RuleHead{};
    if (!Read_Section_Int(f, &h->v[0], field)) return RULE_HEAD_FIELD;
    for (h->count = 1; h->count < 11; ++h->count) {
        int c;
        while ((c = std::getc(f)) == ' ' || c == '\t' || c == '\r') {}
        if (c != EOF) std::ungetc(c, f);
        if (c == EOF || c == '\n' || c == '/') break;
        if (!Read_Section_Int(f, &h->v[h->count], field)) {
            h->bad = h->count;
            return RULE_HEAD_FIELD;
        }
    }
    if (h->v[0] < 1 || h->v[0] > 4) return RULE_HEAD_VERSION;
    return h->count == Rule_Head_Values(h->v[0]) ? RULE_HEAD_OK : RULE_HEAD_COUNT;
}

LastkollektivGenerierung* Read_LastkollektivGenerierung(FILE* f, Lastkollektivgruppe* g, Einwirkungsgruppe* actions)
{
    g_fault_field = SectionField{};
    g_fault_item.clear();
    if (!f || !g || !actions) return nullptr;
    LastkollektivGenerierung* r = New_LastkollektivGenerierung(0, 0, 0, 0);
    if (!r) return nullptr;
    const std::string first = "erste Zeile der Regel, ";
    RuleHead h;
    bool ok = false;
    switch (Read_Rule_Head(f, &h, &g_fault_field)) {
    case RULE_HEAD_FIELD: g_fault_item = first + kRuleHeadFields[h.bad]; break;
    case RULE_HEAD_VERSION:
        g_fault_item = "Version " + std::to_string(h.v[0]) + " der Regel ist keine der Versionen 1 bis 4";
        break;
    case RULE_HEAD_COUNT:
        g_fault_item = "die erste Zeile der Regel hat " + std::to_string(h.count) + " Werte, Version " +
                       std::to_string(h.v[0]) + " hat " + std::to_string(Rule_Head_Values(h.v[0])) + " (" +
                       Rule_Head_Value_Names(h.v[0]) + ")";
        break;
    default:
        // Behind the values only a remark behind "/" may stand.
        ok = Check_Section_Line_End(f, &g_fault_field) != 0;
        if (!ok) g_fault_item = first + "hinter " + kRuleHeadFields[Rule_Head_Values(h.v[0]) - 1];
    }
    int32_t version = 0, n_rule = 0;
    if (ok) {
        version = h.v[0];
        r->generated = h.v[1];
        n_rule = clamp0(h.v[2]);
        for (int k = 0; k < 3; ++k) r->settings[k] = h.v[3 + k];
        for (int k = 0; k < 4; ++k) r->switches[k] = h.v[6 + k];
        r->switches[4] = version == 4 ? h.v[10] : 0;
    }
    // The rest into the record.
    struct Into : RuleBodyVisitor {
        LastkollektivGenerierung* r;
        explicit Into(LastkollektivGenerierung* rec) : r(rec) {}
        bool rule_line(int32_t line, int32_t, const int32_t (&v)[4]) override
        {
            std::copy(v, v + 4, r->rule_items[line - 1]);
            return true;
        }
        bool factor_counts(const int32_t (&c)[5]) override
        {
            r->value1 = c[2];
            r->value2 = c[3];
            return Resize_LastkollektivGenerierung(r, r->n_rule_items, c[0], c[1], c[4]) != 0;
        }
        bool factor_row(int64_t k, int64_t, int32_t number, int32_t defined, const double (&v)[4]) override
        {
            LkGenZeile& z = r->items[k];
            z.i1 = number;
            z.i2 = defined;
            for (int j = 0; j < 4; ++j) z.v[j] = static_cast<float>(v[j]);
            return true;
        }
    } into(r);
    if (ok && n_rule > 0) ok = Resize_LastkollektivGenerierung(r, n_rule, 0, 0, 0) != 0;
    if (ok) ok = Read_Rule_Body(f, version, n_rule, into, &g_fault_field, &g_fault_item) == RULE_BODY_OK;
    if (!ok) {
        regel_free(r, &kRegel);
        return nullptr;
    }
    r->version = 4;
    r->flags = 0;
    return r;
}

int Read_Rule_Body(FILE* f, int32_t version, int32_t lines, RuleBodyVisitor& visit, SectionField* field,
                   std::string* item)
{
    const char* const whole = " (eine ganze Zahl)";
    auto whole_number = [&](int32_t* v, const std::string& what) {
        if (Read_Section_Int(f, v, field)) return true;
        *item = what + whole;
        return false;
    };
    for (int32_t line = 1; line <= lines; ++line) {
        int32_t v[4];
        const std::string at = std::to_string(line) + ". von " + std::to_string(lines) + " Regelzeilen, ";
        for (int j = 0; j < 4; ++j)
            if (!whole_number(&v[j], at + kRuleLineFields[j])) return RULE_BODY_FIELD;
        if (!visit.rule_line(line, lines, v)) return RULE_BODY_STOPPED;
    }
    if (version < 2) return RULE_BODY_OK;
    int32_t counts[5] = {0, 0, 0, 0, 0};  // a, b, d, e, c
    for (int j = 0; j < (version >= 3 ? 5 : 4); ++j)
        if (!whole_number(&counts[j], std::string("Zeile der Faktoren, ") + kRuleCountFields[j])) return RULE_BODY_FIELD;
    if (!visit.factor_counts(counts)) return RULE_BODY_STOPPED;
    const int64_t rows = int64_t(clamp0(counts[0])) + clamp0(counts[1]) + clamp0(counts[4]);
    for (int64_t k = 0; k < rows; ++k) {
        int32_t number, defined;
        double v[4];
        const std::string at = std::to_string(k + 1) + ". von " + std::to_string(rows) + " Faktorzeilen, ";
        if (!whole_number(&number, at + "Nummer") || !whole_number(&defined, at + "Schalter der eigenen Faktoren"))
            return RULE_BODY_FIELD;
        for (int j = 0; j < 4; ++j)
            if (!Read_Section_Real(f, &v[j], field) || !Check_Section_Single(v[j], 1.0, field)) {
                *item = at + kRuleFactorFields[j] + " (eine endliche Zahl)";
                return RULE_BODY_FIELD;
            }
        if (!visit.factor_row(k, rows, number, defined, v)) return RULE_BODY_STOPPED;
    }
    return RULE_BODY_OK;
}

const char* Last_Rule_Read_Fault(SectionField* field)
{
    if (field) *field = g_fault_field;
    return g_fault_item.empty() ? nullptr : g_fault_item.c_str();
}

int Write_LastkollektivGenerierung(FILE* f, Lastkollektivgruppe* g, LastkollektivGenerierung* r, const ParameterTyp* t)
{
    if (!f || !g || !r || !t || r->type_id != t->id) return 0;
    std::fprintf(f, "%d %d %d %d %d %d %d %d %d %d %d\n", 4, r->generated, r->n_rule_items, r->settings[0],
                 r->settings[1], r->settings[2], r->switches[0], r->switches[1], r->switches[2], r->switches[3],
                 r->switches[4]);
    for (int32_t i = 0; i < r->n_rule_items; ++i)
        std::fprintf(f, "%d %d %d %d\n", r->rule_items[i][0], r->rule_items[i][1], r->rule_items[i][2],
                     r->rule_items[i][3]);
    std::fprintf(f, "%d %d %d %d %d\n", r->len_a, r->len_b, r->value1, r->value2, r->len_c);
    const int64_t total = int64_t(r->len_a) + r->len_b + r->len_c;
    for (int64_t i = 0; i < total; ++i) {
        const LkGenZeile& z = r->items[i];
        std::fprintf(f, "%d %d %.4f %.4f %.4f %.4f\n", z.i1, z.i2, z.v[0], z.v[1], z.v[2], z.v[3]);
    }
    return std::ferror(f) ? 0 : 1;
}

// ---- File exchange -------------------------------------------------------------

void Generate_Group_Load_Collectives(Lastkollektivgruppe* q, LastkollektivGenerierung* d, int all)
{
    if (!q || !d) return;
    Free_LastkollektivGruppe_Data(d->generated_data);
    d->generated_data = nullptr;
    d->generated = 0;
    Nachweis* check = q->check;
    if (!check) return;
    const EditorServices& s = Get_Editor_Services();
    if (!s.write_einwirk2003_block || !s.einw_read_block || !s.einw_publish_lists || !s.write_nachweise2003_block ||
        !s.nchw_read_block || !s.nchw_update_all_checks || !s.nchw_generate_rule_to_file) {
        if (!(d->reported & 1)) {
            PrintMessage("Nachweis %d: Lastkollektivgruppe %d: Die Lastkollektive der Generierungsregel können "
                         "nicht erzeugt werden (kein Generator vorhanden).",
                         check->header.id, q->header.id);
            d->reported |= 1;
        }
        return;
    }
    Nachweisgruppe* checks = Get_Aktuelle_Nachweisgruppe();
    const int a = block_rule_position(check, q);
    const int b = block_check_position(checks, check);
    if (a < 0 || b < 0) return;
    char path[PROJECT_PATH_MAX + 1];
    if (!Make_Project_Path(path, EXCHANGE_FILE, sizeof path)) {
        report_failure(check, q, d);
        return;
    }
    // A failed step closes and deletes the file, says so for the group and
    // leaves it not generated (a new call tries again; the group's count and
    // item questions do not).
    FILE* f = nullptr;
    // A read error the editors report during the exchange (their check-type
    // definitions, a block) is the reason the group names; it is said there
    // and kept no longer (it must not pass for the reason of a later stop).
    Clear_Design_Read_Error();
    auto stop = [&]() {
        if (f) std::fclose(f);
        std::remove(path);
        const std::string reason = Last_Design_Read_Error();
        Clear_Design_Read_Error();
        report_failure(check, q, d, 0, reason.c_str());
    };

    f = std::fopen(path, "w+");
    if (!f) return stop();
    if (!s.write_einwirk2003_block(f)) return stop();
    std::rewind(f);
    if (!s.einw_read_block(f) || std::ferror(f)) return stop();
    s.einw_publish_lists(0);
    std::fclose(f);
    f = nullptr;
    std::remove(path);

    f = std::fopen(path, "w+");
    if (!f) return stop();
    if (!s.write_nachweise2003_block(f)) return stop();
    std::rewind(f);
    // The checks editor reads nothing without its check-type definitions.
    if (!s.nchw_read_block(0, 0, f) || std::ferror(f)) return stop();
    std::fclose(f);
    f = nullptr;
    s.nchw_update_all_checks();

    // A rule missing in the editor is said for its group; the other groups
    // still generate. A failed file stops.
    int answer = generate_one(s, path, &f, b, a, q, d);
    bool ok = answer != 0;
    if (answer != 1) report_failure(check, q, d, answer);
    else warn_situation(check, q, d);
    // Positions as the block gives them, counted along (see block_*_position).
    int position = 0;
    for (int ci = 0; ok && all == 1 && ci < Get_Nachweis_Anzahl(checks); ++ci) {
        Nachweis* c = Get_Nachweis(checks, ci);
        if (!c) continue;
        int rule = 0;
        for (int k = 0; ok && k < Get_Lastkollektivgruppen_Anzahl(c); ++k) {
            Lastkollektivgruppe* g = Get_Lastkollektivgruppe(c, k);
            if (!g || g->type_number != GRUPPENTYP_REGEL_ID || !g->type_data) continue;
            const int at = rule++;
            if (g == q || g->type != &kRegel) continue;
            auto* r = static_cast<LastkollektivGenerierung*>(g->type_data);
            if (r->flags & 1) continue;
            answer = generate_one(s, path, &f, position, at, g, r);
            ok = answer != 0;
            if (answer != 1) report_failure(c, g, r, answer);
            else warn_situation(c, g, r);
        }
        ++position;
    }
    if (f) std::fclose(f);
    std::remove(path);
    Clear_Design_Read_Error();
}
