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

struct WizardScheme {
    int enabled = 0;
    char title[52] = " ";
    int (*generate)() = nullptr;  // appends the scheme's structure
};

// Registers slots 0..7 not yet registered (enabled flags untouched).
void Einw_RegisterWizardSchemes();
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
