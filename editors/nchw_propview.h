// Read-only views of a check type: the property view of the check panel (a
// scroll area describing the current check's type, its combination
// properties, calculation mode and option values) and the description box of
// the dialog for a new check. Both translate the codes of CheckTypeDef into
// the same German texts. The views never change the check type: a code
// outside the known values is shown as its catch-all text only.
#pragma once

struct CheckTypeDef;

// Texts by code; short = the form of the description box.
const char* Nchw_MaterialText(int material);
const char* Nchw_CheckKindText(int check_kind_mask, int short_form);
// Only for check kind 2 (serviceability).
const char* Nchw_CombinationText(int combination_mask, int short_form);
const char* Nchw_RuleText(int rule_mask, int short_form);
const char* Nchw_AnalysisModeText(int analysis_mode);
// "Extremierungen erlaubt" / "... erforderlich" / "... nicht möglich" and the
// same for "Lastkollektive", from bit 1 of the two allowed words.
const char* Nchw_ExtremizationLine(const CheckTypeDef* type);
const char* Nchw_CollectiveLine(const CheckTypeDef* type);

// Whether option entry i of the type is enabled under the option values: an
// entry with depends_on >= 1 needs a non-zero value of the entry whose slot
// is depends_on; an entry without dependency, or whose dependency names no
// entry, is enabled. The option sheet uses the same rule.
int Nchw_OptionEntryEnabled(const CheckTypeDef* type, const int* values, int i);
// The index of the first A entry of entry i's group (i itself when it is the
// first or not an A entry).
int Nchw_OptionGroupFirst(const CheckTypeDef* type, int i);

// The scroll-area slot of the property view (created by the main dialog;
// -1 none). Nchw_DrawCheckProperties fills it for the model's current check.
void Nchw_SetPropertyViewArea(int slot);
int Nchw_PropertyViewArea();
void Nchw_DrawCheckProperties();

// The description of the n-th selectable check type (counting from 0 the
// types the model's type filter accepts; n beyond them: the first type of
// the list) drawn into the sheet rectangle.
void Nchw_DrawCheckTypeDescription(int x1, int y1, int x2, int y2, int n);
