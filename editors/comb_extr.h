// Extremization factor rules: the lines (reference, psi_dom, psi_sub,
// gamma_sup, gamma_inf) of a check's standard extremization from its check
// type, of a user-defined extremization for a superposition rule, basis,
// limit state and combination, and of the bridge rules through the bridge
// factors; the rows come from the combination-factor table, the items from
// the published rule lists (their selected flags).
#pragma once

#include <vector>

#include "editors/nchw_model.h"

struct CombFactorRow;
struct RuleActionRow;

using ExtrLines = std::vector<ExtremizationLine>;

// Lines of the selected action rows (basis 0) or load-case rows (basis 1):
// gamma column kind - 1 for kinds 1 to 5, the special column for kinds above
// 98; psi 1 except for variable and constraint actions (the category's
// values). Without keep_all a line needs gamma_sup > 0 (actions) or
// gamma_sup or gamma_inf > 0 (load cases), and psi_dom or psi_sub > 0 for
// variable and constraint actions. *count = number of lines.
ExtrLines Comb_BuildLines(int basis, const CombFactorRow* gamma_inf, const CombFactorRow* gamma_sup,
                          const CombFactorRow* psi_dom, const CombFactorRow* psi_sub, int* count, int keep_all);

// The standard extremization of the check by its check type; rule, bridge
// flag, check kind and combination are set only when lines come back.
ExtrLines Comb_StandardExtrLines(const CheckEntry* check, int* count, int* rule, int* bridge, int* check_kind,
                                 int* combination);
// A user-defined extremization: rule 1, 2, 4, 8, 16, 32; basis 0/1; check
// kind 1/2; combination 1/2/4; gamma_g choice 0 to 2.
ExtrLines Comb_UserExtrLines(const CheckEntry* check, int* count, int rule, int basis, int check_kind,
                             int combination, int gamma_g);
// The four rows of the DIN 18800 rule (code 4): gamma_sup, gamma_inf, psi
// of the leading action (secondary combination), psi of the others (main
// combination). Ultimate state (check kind other than 2): the basic
// combinations (gamma_F 1.35 / 1.0 and 1.5, psi 1.0 and 0.9), with a special
// load (`accidental`) the accidental ones (gamma_F 1.0, psi 0.9).
// Serviceability (check kind 2): gamma_F = 1.0 and psi = 1.0, as DIN
// 18800-1 sets them for the serviceability checks (the serviceability
// gamma rows of the table: 0 for a relieving variable action, a special
// load left out). Null rows when the table lacks one.
struct Din18800Rows {
    const CombFactorRow* gamma_sup = nullptr;
    const CombFactorRow* gamma_inf = nullptr;
    const CombFactorRow* psi_dom = nullptr;
    const CombFactorRow* psi_sub = nullptr;
    bool no_special = false;  // the rows take no accidental or seismic action
};
Din18800Rows Comb_Din18800Rows(int check_kind, bool accidental);

// The bridge rules on the selected load cases; user_mode 0 standard, 1 user.
ExtrLines Comb_BridgeLines(const CheckEntry* check, int* count, int user_mode);

// psi_dom = psi_sub for variable and constraint actions when the annex's EC1
// setting (wind: the second) is 2.
void Comb_ApplyAccidentalLeading(int basis, ExtrLines& lines);
// 1 when the counts, a reference or a factor differ (exact), else 0.
int Comb_LinesDiffer(const ExtrLines& old_lines, const ExtrLines& new_lines);

// Message boxes of the user rule off; treat every selection as accidental.
void Comb_SetMessagesMuted(int on);
int Comb_MessagesMuted();
void Comb_SetForceAccidental(int on);
int Comb_ForceAccidental();

// 1 when a line's action is a special load (kind 99) / earthquake (kind 100);
// keeps the kmod of its load-duration class and the action row found.
int Extr_HasSpecialLoad(const ExtremizationEntry* extr);
int Extr_HasEarthquake(const ExtremizationEntry* extr);
double Comb_AccidentalKmod();
double Comb_EarthquakeKmod();
const RuleActionRow* Comb_FoundLoadAction();

// Category value of DIN psi_2, Eurocode psi_2 / psi_1 for a variable action
// (kind 2, category 0 to 10) or a constraint (kind 4, category 8 to 10); 1.0
// otherwise.
double Action_Psi2_DIN(const RuleActionRow* action);
double Action_Psi2_EC(const RuleActionRow* action);
double Action_Psi1_EC(const RuleActionRow* action);
