// Scheme table, host exchange and page records of the load-structuring wizard.
#include "editors/einw_wizard.h"

#include "editors/einw_model.h"

#include <cmath>
#include <cstdio>

namespace {

WizardScheme g_slots[EINW_WIZARD_SLOTS];
bool g_registered[EINW_WIZARD_SLOTS] = {};
int g_selected_row = 0;
int g_current = -1;

EinwBuildingPage g_building;
EinwSteelPage g_steel;
EinwBridgePage g_bridges[8];

int gen_buildings() { return Einw_GenerateBuildings(g_building); }
int gen_steel() { return Einw_GenerateSteel(g_steel); }
int gen_road_ec() { return Einw_GenerateRoadEC(g_bridges[1]); }
int gen_rail_ec() { return Einw_GenerateRailEC(g_bridges[3]); }
int gen_road_din() { return Einw_GenerateRoadDIN(g_bridges[4]); }
int gen_foot_din() { return Einw_GenerateFootDIN(g_bridges[5]); }
int gen_foot_ec() { return Einw_GenerateFootEC(g_bridges[6]); }
int gen_rail_din() { return Einw_GenerateRailDIN(g_bridges[7]); }

struct Registration {
    const char* title;
    int (*generate)();
};
const Registration kRegistrations[8] = {
    {"DIN 1055-100 / Eurocode", gen_buildings},       {"Straßenbrücken (EC1/FB101)", gen_road_ec},
    {"Stahlbau nach DIN 18800", gen_steel},           {"Eisenbahnbrücken (EC1/FB101)", gen_rail_ec},
    {"Straßenbrücken (DIN 1072)", gen_road_din},      {"Gehwegbrücken (DIN 1072)", gen_foot_din},
    {"Gehwegbrücken (EC1/FB101)", gen_foot_ec},       {"Eisenbahnbrücken (DIN 1072)", gen_rail_din},
};

bool usable(int k) { return g_registered[k] && g_slots[k].enabled; }

}  // namespace

void Einw_RegisterWizardSchemes()
{
    for (int k = 0; k < 8; ++k)
        if (!g_registered[k]) {
            std::snprintf(g_slots[k].title, sizeof g_slots[k].title, "%s", kRegistrations[k].title);
            g_slots[k].generate = kRegistrations[k].generate;
            g_registered[k] = true;
        }
}

const WizardScheme& Einw_WizardScheme(int slot) { return g_slots[slot < 0 || slot >= EINW_WIZARD_SLOTS ? 0 : slot]; }

void Einw_SetWizardSchemes(const int* flags, int selected_slot, int count)
{
    if (count <= 0 || !flags)
        return;
    const int n = count < EINW_WIZARD_SLOTS ? count : EINW_WIZARD_SLOTS;
    int enabled = 0;
    for (int k = 0; k < n; ++k) {
        g_slots[k].enabled = flags[k];
        if (flags[k])
            ++enabled;
        if (k == selected_slot)
            g_selected_row = enabled - 1;
    }
}

void Einw_GetWizardSchemes(int* flags, int* selected_slot, int* count, int capacity)
{
    *selected_slot = 0;
    const int n = capacity < EINW_WIZARD_SLOTS ? capacity : EINW_WIZARD_SLOTS;
    int enabled = 0;
    for (int k = 0; k < n; ++k) {
        flags[k] = g_slots[k].enabled;
        if (g_slots[k].enabled)
            ++enabled;
        if (enabled - 1 == g_selected_row)
            *selected_slot = k;
    }
    *count = EINW_WIZARD_SLOTS;
}

std::vector<std::string> Einw_WizardTitles()
{
    std::vector<std::string> t;
    for (int k = 0; k < EINW_WIZARD_SLOTS; ++k)
        if (usable(k))
            t.push_back(g_slots[k].title);
    return t;
}

int Einw_WizardSelectedRow() { return g_selected_row; }
void Einw_SetWizardSelectedRow(int row) { g_selected_row = row; }

int Einw_WizardSlotOfRow(int row)
{
    if (row < 0)
        return -1;
    for (int k = 0; k < EINW_WIZARD_SLOTS; ++k)
        if (usable(k) && row-- == 0)
            return k;
    return -1;
}

int Einw_WizardCurrentScheme() { return g_current; }

int Einw_WizardCanGoOn() { return Einw_WizardSlotOfRow(g_selected_row) >= 0 || g_current >= 0; }

int Einw_WizardChoose()
{
    const int slot = Einw_WizardSlotOfRow(g_selected_row);
    if (slot >= 0)
        g_current = slot;
    return g_current;
}

int Einw_WizardGenerate()
{
    if (g_current < 0 || !g_slots[g_current].generate)
        return 0;
    return g_slots[g_current].generate();
}

EinwBuildingPage& Einw_WizardBuildingPage() { return g_building; }
EinwSteelPage& Einw_WizardSteelPage() { return g_steel; }
EinwBridgePage* Einw_WizardBridgePage(int slot)
{
    return slot == 1 || slot == 3 || slot == 4 || slot == 5 || slot == 6 || slot == 7 ? &g_bridges[slot] : nullptr;
}

void Einw_WizardLimitBridgePage(int slot)
{
    EinwBridgePage* p = Einw_WizardBridgePage(slot);
    if (!p)
        return;
    // Road pages count lanes, railway pages tracks; NaN also becomes 9 so no
    // undefined conversion reaches the per-lane rows.
    double& n = slot == 3 || slot == 7 ? p->tracks : p->lanes;
    if (!(n <= EINW_PAGE_ENTRIES))
        n = EINW_PAGE_ENTRIES;
}

void Einw_ResetWizard()
{
    for (int k = 0; k < EINW_WIZARD_SLOTS; ++k) {
        g_slots[k] = WizardScheme();
        g_registered[k] = false;
    }
    g_selected_row = 0;
    g_current = -1;
    g_building = EinwBuildingPage();
    g_steel = EinwSteelPage();
    for (EinwBridgePage& b : g_bridges)
        b = EinwBridgePage();
}
