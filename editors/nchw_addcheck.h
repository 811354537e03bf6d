// Adding a check with its type, number and name; the type selection on the
// type tree.
#pragma once

struct CheckEntry;
struct CheckTypeDef;

// 1 when the check gets automatic extremizations: settings bit 0x20 and
// situations chosen, a type of the ultimate limit state only, Eurocode only,
// linear analysis, and none of the ids 81, 82, 43, 224.
int Nchw_UsesAutoExtremizations(const CheckEntry* check);

// The dialog "einen neuen Nachweis hinzufügen" (or the type tree when the
// definitions carry one): the new check, or null when cancelled or not
// created. A number below 1 becomes 1 with the box "Nachweisnummer muß" /
// "größer als 0 sein!".
CheckEntry* Nchw_AddCheckDialog();
// The checks editor opened without an argument record (all defaults): the
// answer of Nchw_EditDialog, 1 when it ended with OK.
int Nchw_OpenEditor();
// The type tree sheet: the chosen check type, or null.
CheckTypeDef* Nchw_SelectCheckTypeDialog();
// Screen point of an item of the add sheet ("types", "number", "name",
// "copy") at the place the next sheet opens (tests).
int Nchw_AddCheckItemPosition(const char* key, int* x, int* y);
