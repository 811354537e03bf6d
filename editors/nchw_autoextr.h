// Derived rules of the checks: the automatic extremizations of Eurocode
// ultimate-limit-state checks (one per design situation the settings switch
// on), the re-derivation of every standard extremization, generation rule and
// object list after the factors, the settings or the load structure changed,
// and the text of generated load collectives, extremizations and collectives
// as load-collective groups of the check section and of the generator's
// hand-over file.
#pragma once

#include <cstdio>

#include "editors/nchw_model.h"

// Whether a check gets them: Nchw_UsesAutoExtremizations (nchw_addcheck.h).
// Replaces the check's standard extremizations by the automatic ones
// ("automatisch (suv Bs)", "(ag Bs)", "(NdT)", "(Erdbeben)" as switched on and
// possible), followed by the user-defined ones, numbered 1, 2, ...
void Nchw_RebuildAutoExtr(CheckEntry* check);

// Takes the Eurocode factors of the national annex in force into the factor
// table (as the editor does before it writes a block) and re-derives every
// check (see Nchw_ApplyFactors in nchw_settings.h, which this calls): 1 when a standard extremization's
// lines changed or a check has generation rules; 0 at once, changing nothing,
// while no load case is published.
int Nchw_UpdateAllChecks();

// Generates the rule and writes its collectives as the text of a generated
// group: " %d /" (count), per collective "    %d %d %d '%s' /" (number, flag
// word 256 special load + 512 earthquake, line count, name) and its lines
// "        %d %f %f /" (load case, psi, gamma); timber check types through
// their writers. The count is that of the collectives written. Nothing is
// written and 0 answered for a missing argument or a generation without
// collectives; a generation stopped at the limit writes the collectives it
// made (the stop limit + 1; Nchw_RuleCutText says so). Answers the count
// written (0 also when the stream failed).
int Write_Rule_Lkoms(CheckEntry* check, GenRuleEntry* rule, FILE* file);
// When the last generation stopped at its limit: the message "Nachweis 1:
// Lastkollektivgruppe 7 (Regel): Die Generierungsregel ergibt mehr als 3000
// Lastkollektive; die Generierung wurde mit 3001 Lastkollektiven
// abgebrochen. Die Extremwerte über diese Lastkollektive können den
// maßgebenden Fall verfehlen." into text (check and rule by their numbers,
// the rule's name without its blanks), and 1; else 0.
int Nchw_RuleCutText(const CheckEntry* check, const GenRuleEntry* rule, char* text, size_t size);
// The same for the 0-based check and rule positions; 0 for a negative or too
// large index or a missing file.
int Nchw_GenerateRuleToFile(int check_index, int rule_index, FILE* file);

// After the run's generation of a rule (`written` collectives), once per
// group, on standard output and as a warning of the design protocol: rule
// lines that keep every variable action from leading, a rule that gives no
// collective, a generation cut at the stop limit (Nchw_RuleCutText).
void Nchw_WarnRuleOutcome(const CheckEntry* check, const GenRuleEntry* rule, int written);

// Entries of the check section's load-collective groups: an extremization,
// a collective and a generation rule with the flag word of the section
// writer. 1 when the stream showed no error.
int Nchw_WriteExtrGroupText(FILE* file, const CheckEntry* check, const ExtremizationEntry* extr, int flags);
int Nchw_WriteCollGroupText(FILE* file, const CheckEntry* check, const CollectiveEntry* coll, int flags);
int Nchw_WriteRuleGroupText(FILE* file, CheckEntry* check, GenRuleEntry* rule, int flags);

// Design situation of an action-type letter: 2 'w' (earthquake), 1 'x'
// (special load), 0 otherwise.
int Comb_SituationOfTypeLetter(int letter);
