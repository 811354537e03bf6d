// Parameter panels of the free concrete and steel definitions, their
// parameter sheets, the density field of lightweight concrete and the
// selector entries that tie them to the class choice lists (choicelist.h).
//
// The panels bind their fields to the class record in place (matclass.h):
// strengths and moduli shown in MN/m² (factor 0.001), strains in per mille.
// The items go to the current field area (fieldlabels.h); the area argument
// is the caller's and not used otherwise. A null record adds nothing.
#pragma once

#include "forms/choicelist.h"
#include "forms/matclass.h"

// %8.1f number field at x + 7 over *p; the bounds 500 and 2200 registered
// for p on the innermost dialog level (unless p has bounds there already)
// and applied when the field is left. Answer 79 (0 when nothing was added).
int Add_Density_Field(int x, int y, double* p, const int* enable);

// Picture, density, alpha, fck, eps_c2, eps_c2u, n and Ecm rows, value
// fields at x + 75. While Ecm is determined automatically its field is
// read-only and shows Ecm of DIN 1045-1 computed from the fck of the record
// (also while the values are shown scaled). Answer 183, the panel height.
int Add_Concrete_Parameter_Panel(int area, int x, int y, ConcreteClassRecord* rec);
// fyk, ftk, eps_uk and Es rows at y + 23 .. y + 92. Answer 107.
int Add_Steel_Parameter_Panel(int area, int x, int y, SteelClassRecord* rec);

// The sheets "Freie Definition des Betons" / "Freie Definition des Stahls":
// the record starts as C25/30 (normal weight, 2200 kg/m³) or BSt 500 (A);
// 1 confirmed (the record holds the edited values), 0 cancelled (the record
// as it was before the call).
int Edit_Concrete_Parameters(ConcreteClassRecord* rec);
int Edit_Steel_Parameters(SteelClassRecord* rec);

// 0: the panels are shown under a selector on "frei"; other: a link text
// "-> Betonparameter definieren" / "-> Stahlparameter definieren" that opens
// the parameter sheet at the next build of the page.
void Set_Material_Link_Mode(int flag);

// Selector entries; each answers the height used below the selector row.
// The framed label "Betongüte" at (x, y) and the selection at x + 75.
int Add_Concrete_Entry(int area, int x, int y, ConcreteClassRecord* rec, const ChoiceList* list, int* index);
// The concrete list field at x (the label is the caller's); on "frei" the
// panel at (x - 75, y - 34) (183) or the link (23); a lightweight class
// shows its density row (23) and, with the list's show_alpha, the alpha row
// (46); another class the alpha row with show_alpha (23), else 0.
int Add_Concrete_Selection(int area, int x, int y, ConcreteClassRecord* rec, const ChoiceList* list, int* index);
// The framed label "Stahlgüte", the list field at x + 75; on "frei" the
// panel at (x, y) (107) or the link (23), else 0.
int Add_Steel_Entry(int area, int x, int y, SteelClassRecord* rec, const ChoiceList* list, int* index);

// Link mode off, no link pending, sheets as never used (tests).
void Reset_Material_Panels();
