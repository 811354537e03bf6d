// Rule-based load-collective groups: the group type 100, whose data is a
// generation rule (LastkollektivGenerierung) instead of a list of
// collectives.  The collectives are made on first demand by the checks
// editor's generator: the actions and checks of the run are handed to the
// editors through the project file LGRP.TMP, the generator writes the
// collectives into the same file in the text of generated groups, and they
// are read back as the rule's generated data.  The editors' services come
// from the editors' service table; while its slots are empty a rule-based
// group gets no collectives, which is said once per group.
//
// Text form of a rule (written as version 4):
//   "%d %d %d %d %d %d %d %d %d %d %d"   version, generated count, rule items,
//                                        settings 1-3, switches 1-5
//   "%d %d %d %d" per rule item
//   "%d %d %d %d %d"                     a, b, value 1, value 2, c
//   "%d %d %.4f %.4f %.4f %.4f" per line item (a + b + c of them)
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "design/checkmodel.h"
#include "design/lkgenerated.h"

const int32_t GRUPPENTYP_REGEL_ID = 100;

// A line item of the generator's lists.
struct LkGenZeile {
    int32_t i1;
    int32_t i2;
    float v[4];
};

// A generation rule record of the checks editor (fourteen words).
struct LkGenRegel {
    int32_t options;      // word 0
    int32_t selection;    // word 1
    int32_t mode;         // word 2
    int32_t variant;      // word 3
    int32_t len_a, len_b, len_c;
    int32_t value1, value2;
    const LkGenZeile* list1;
    const LkGenZeile* list2;
    const LkGenZeile* list3;
    int32_t n_rule_items;
    const int32_t (*rule_items)[4];
};

struct LastkollektivGenerierung {
    int32_t type_id;            // 100
    int32_t version;            // 4
    int32_t flags;              // bit 0: generated
    int32_t generated;          // number of generated collectives
    int32_t n_rule_items;
    int32_t settings[3];        // -1, -1, -1 at creation
    int32_t switches[5];        // 0, 0, 0, 1, 0 at creation
    int32_t (*rule_items)[4];   // n_rule_items items, owned
    int32_t len_a, len_b, len_c;
    int32_t value1, value2;     // 1, 1 at creation
    LkGenZeile* items;          // a + b + c items: list 1, list 2, list 3; owned
    LastkollektivGruppeDaten* generated_data;  // owned
    int32_t reported;           // said: bit 0 no generator, bit 1 a failed exchange
                                // (the count and item questions stop trying)
};

// The superposition rule s1 (setting 1) and the limit state s2 (setting 2)
// of a rule as the generator codes them (s1 0 DIN 1055-100, 1 EN 1990,
// 2 DIN 18800, 3 characteristic; s2 0 ultimate, 1 serviceability).
constexpr int32_t RULE_S1_DIN18800 = 2;
constexpr int32_t RULE_S2_SERVICEABILITY = 1;
// Whether a rule takes no accidental or seismic action, in whatever design
// situation its factor line asks for: DIN 18800 in the serviceability state
// (gamma_F = psi = 1.0; its rows give a special load the factor 0). The
// generator chooses its rows by it, and the generation of a group of the
// accidental or seismic situation says it (5029).
bool Rule_Leaves_Out_Special_Actions(int32_t s1, int32_t s2);

// The rule-based group type (type id 100, flags 0x10000001).
const ParameterTyp* Get_LastkollektivGruppe_Regel_Typ();

LastkollektivGenerierung* New_LastkollektivGenerierung(int32_t n_rule_items, int32_t a, int32_t b, int32_t c);
// Create entry: a record with the creation values (null for a null group).
LastkollektivGenerierung* New_LastkollektivGenerierung_Default(Lastkollektivgruppe* group);
int Resize_LastkollektivGenerierung(LastkollektivGenerierung* rec, int32_t n_rule_items, int32_t a, int32_t b,
                                    int32_t c);
void Free_LastkollektivGenerierung(LastkollektivGenerierung* rec);
// Settings and switches of a rule record (the built-in rule for null).
void Apply_LkGenRegel(LastkollektivGenerierung* rec, const LkGenRegel* rule);

Lastkollektivgruppe* New_LastkollektivGruppe_Regel(int32_t type, int32_t number, int32_t index, const char* name,
                                                   int32_t unused, const LkGenRegel* rule);
Lastkollektivgruppe* Create_LastkollektivGruppe_Regel(Nachweis* check, int32_t type, int32_t number, int32_t index,
                                                      const char* name, int32_t unused, const LkGenRegel* rule);
LastkollektivGenerierung* Get_LastkollektivGenerierung(Lastkollektivgruppe* group);

// The file exchange with the editors (all = 1: every rule-based group of the
// current check group not generated yet as well).
void Generate_Group_Load_Collectives(Lastkollektivgruppe* group, LastkollektivGenerierung* rec, int all);

// The first line of a rule, read alike by the check before the analysis
// and by the design step: the version and the values behind it on the same
// line (a field "/" ends them: what follows is a remark), at most 11.
// Version 1 to 3 has 10 values (version, count, nr, s1 to s3, w1 to w4),
// version 4 also w5.
enum RuleHeadResult {
    RULE_HEAD_OK = 0,
    RULE_HEAD_FIELD = 1,    // value `bad` is no whole number (field says why)
    RULE_HEAD_VERSION = 2,  // the version is none of 1 to 4
    RULE_HEAD_COUNT = 3     // the line holds `count` values, the version another number
};
struct SectionField;
struct RuleHead {
    int32_t v[11];  // the values read, the rest 0
    int count;      // values read
    int bad;        // the value that failed (RULE_HEAD_FIELD)
};
// Reads the values; the stream then stays on the first line, behind the
// last value read, so that a message names the line. The rest of the line
// is left to Check_Section_Line_End (a field there is behind w5).
int Read_Rule_Head(FILE* stream, RuleHead* head, SectionField* field);
// The number of values of the version's first line, and their names.
int Rule_Head_Values(int32_t version);
const char* Rule_Head_Value_Names(int32_t version);

// The text of a rule behind its first line, read alike by the check
// before the analysis and by the design step (Read_LastkollektivGenerierung):
// the rule lines, then from version 2 on the factor line a b d e (and c from
// version 3 on) and the a + b + c factor rows, as one run of fields across
// line ends. Each item goes to the visitor as soon as it is read, with the
// stream still on its line; an answer false stops the reading.
struct RuleBodyVisitor {
    virtual ~RuleBodyVisitor() = default;
    // Rule line `line` (from 1) of `lines`: kind, number, setting, grouping.
    virtual bool rule_line(int32_t line, int32_t lines, const int32_t (&v)[4]) = 0;
    // The factor line: a, b, d, e, c (c 0 before version 3).
    virtual bool factor_counts(const int32_t (&counts)[5]) = 0;
    // Factor row k (from 0) of `rows` (a, b and c taken as 0 where below):
    // number, switch of the own factors, psi_lead, psi_acc, gamma_sup,
    // gamma_inf (finite, within single precision).
    virtual bool factor_row(int64_t k, int64_t rows, int32_t number, int32_t defined, const double (&v)[4]) = 0;
};
enum RuleBodyResult {
    RULE_BODY_OK = 0,
    RULE_BODY_FIELD = 1,    // a field could not be read: *item names it, *field says why
    RULE_BODY_STOPPED = 2   // the visitor stopped
};
// `lines`: the count of rule lines of the first line (none below 1).
// `item` gets the item of a field that could not be read ("2. von 3
// Regelzeilen, Nummer (eine ganze Zahl)").
int Read_Rule_Body(FILE* stream, int32_t version, int32_t lines, RuleBodyVisitor& visitor, SectionField* field,
                   std::string* item);

// Reads the text of a rule: its first line (behind its values a remark
// behind "/" may stand), then the rule lines, the factor line and the factor
// rows as one run of fields across line ends. Null when a field cannot be
// read (Last_Rule_Read_Fault then names it).
LastkollektivGenerierung* Read_LastkollektivGenerierung(FILE* stream, Lastkollektivgruppe* group,
                                                        Einwirkungsgruppe* actions);
// After a failed Read_LastkollektivGenerierung: the item that could not be
// read ("erste Zeile der Regel, w4 (eine ganze Zahl)"), the field found in
// *field (when given; its result says why); null when none failed.
const char* Last_Rule_Read_Fault(SectionField* field);

// The names of the fields of a rule's text as the messages of both its
// readers (the check before the analysis and the design step) name them:
// the first line, a rule line, the factor line a b d e c, a factor row's
// four factors.
extern const char* const kRuleHeadFields[11];
extern const char* const kRuleLineFields[4];
extern const char* const kRuleCountFields[5];
extern const char* const kRuleFactorFields[4];
int Write_LastkollektivGenerierung(FILE* stream, Lastkollektivgruppe* group, LastkollektivGenerierung* rec,
                                   const ParameterTyp* type);
