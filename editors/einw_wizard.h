// The scheme table of the load-structuring wizard: ten slots, 0 to 7
// registered with their title, page record and generator; the host enables
// slots and the chosen row travels through Einw_SetWizardSchemes /
// Einw_GetWizardSchemes. The page records keep the user's values for the
// whole program run.
#pragma once

#include "editors/einw_generate.h"

#include <string>
#include <vector>

const int EINW_WIZARD_SLOTS = 10;

// A page operation: area is the scroll-area slot of the page sheet; first = 1
// builds every item (the caller shows the area), 0 (after an input on the
// page) clears, builds and shows it again only when one of the page's
// remembered layout values changed.
typedef void (*WizardPageFct)(int area, int first);

struct WizardScheme {
    int enabled = 0;
    char title[52] = " ";
    WizardPageFct page = nullptr;  // builds the scheme's input page
    int (*generate)() = nullptr;   // appends the scheme's structure
};

// Registers slots 0..7 not yet registered (enabled flags untouched); the
// second registers one slot (0..7) alone.
void Einw_RegisterWizardSchemes();
void Einw_RegisterWizardScheme(int slot);
const WizardScheme& Einw_WizardScheme(int slot);
void Einw_SetWizardSchemes(const int* flags, int selected_slot, int count);
void Einw_GetWizardSchemes(int* flags, int* selected_slot, int* count, int capacity);
// The titles of the usable slots (registered and enabled) in slot order.
std::vector<std::string> Einw_WizardTitles();
// The 0-based row of the chosen scheme (-1: none), and its setter.
int Einw_WizardSelectedRow();
void Einw_SetWizardSelectedRow(int row);
// The slot of a row of the usable list; -1 when no usable slot is there.
int Einw_WizardSlotOfRow(int row);
// The slot chosen last (-1: none).
int Einw_WizardCurrentScheme();
// "weiter" may only run with a row that names a scheme.
int Einw_WizardCanGoOn();
// Maps the selected row to the current scheme (kept when the row names
// none), as "weiter" does; answers the current scheme.
int Einw_WizardChoose();
// Runs the generator of the current scheme; 1 on success.
int Einw_WizardGenerate();

// The page records, kept for the program run.
EinwBuildingPage& Einw_WizardBuildingPage();
EinwSteelPage& Einw_WizardSteelPage();
// One bridge record per bridge slot (1, 3, 4, 5, 6, 7); null for others.
EinwBridgePage* Einw_WizardBridgePage(int slot);
// The number of lanes or tracks of a road or railway bridge page after an
// input: above 9 it is set to 9 (the page keeps nine entries).
void Einw_WizardLimitBridgePage(int slot);
// Tests: back to the program-start state (nothing registered or enabled,
// page defaults).
void Einw_ResetWizard();

// The pages of slots 0 to 7.
void Einw_WizardPageBuildings(int area, int first);
void Einw_WizardPageRoadEC(int area, int first);
void Einw_WizardPageSteel(int area, int first);
void Einw_WizardPageRailEC(int area, int first);
void Einw_WizardPageRoadDIN(int area, int first);
void Einw_WizardPageFootDIN(int area, int first);
void Einw_WizardPageFootEC(int area, int first);
void Einw_WizardPageRailDIN(int area, int first);
// The two sheets: the list of usable schemes ("weiter" only with a scheme),
// then the chosen scheme's page; "fertig" generates and refills the editor's
// tree, "abbrechen" leaves the model as it was, "zurück" goes back to the list.
// Returns at once while no slot is usable.
void Einw_RunWizard();
// Screen point of the page window's top-left corner on the page sheet at the
// sheets' kept place, and of a row of the list sheet's list (tests).
void Einw_WizardPageWindow(int* x, int* y);
void Einw_WizardListPosition(int* x, int* y);
