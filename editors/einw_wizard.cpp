// Scheme table, host exchange and page records of the load-structuring wizard.
#include "editors/einw_wizard.h"

#include "base/busyind.h"
#include "editors/einw_dialog.h"
#include "editors/einw_model.h"
#include "editors/einw_panels.h"
#include "forms/scrollarea.h"
#include "platform/dadovarevaz.h"
#include "platform/zudibutton.h"
#include "platform/zudizarada.h"

#include <cmath>
#include <cstdio>

namespace {

// One array index, the slot, ties a scheme together: it numbers g_slots, g_registered,
// kRegistrations, the page records in g_bridges and the remembered layouts. The list on the first
// sheet counts differently, by rows over the usable slots only, so a row has to be translated
// before it can index any of these arrays.
WizardScheme g_slots[EINW_WIZARD_SLOTS];
bool g_registered[EINW_WIZARD_SLOTS] = {};
// A row of the list, not a slot. The string list is given a pointer to it, and
// Einw_WizardSlotOfRow turns it into a slot.
int g_selected_row = 0;
// The chosen slot, -1 until Einw_WizardChoose has found one. It outlives a run of the wizard and
// goes back to -1 only in Einw_ResetWizard.
int g_current = -1;

EinwBuildingPage g_building;
EinwSteelPage g_steel;
// Indexed directly by slot. Einw_WizardBridgePage gives no access to entries 0 and 2, because
// those slots work on g_building and g_steel.
EinwBridgePage g_bridges[8];

// The layout values of a page's last build; unknown ones are the defaults.
struct PageLayout {
    double a = 0, b = 0;  // lanes (30 kN, 160 kN), runways, or lanes/tracks
    int prestress = 0;    // a bond-prestress switch is set
};
// Valid only where g_layout_known is set for the same slot; until then remembered_layout answers
// with the layout of a default record. That is why Einw_ResetWizard clears the flags alone and
// leaves these values.
PageLayout g_layouts[8];
bool g_layout_known[8] = {};

// The centre of both wizard sheets, kept for the run.
struct Centre {
    bool placed = false;
    int cx = 0, cy = 0;
};
Centre g_centre;

// A number of lanes, runways or tracks above 9 (or no number) becomes 9: a
// page keeps nine entries of each.
void limit_entries(double& n)
{
    // The negated comparison is what catches NaN: any comparison with NaN is false, so the branch
    // is taken, whereas n > EINW_PAGE_ENTRIES would let it pass. 12 becomes 9, while 4, 0 and
    // negative values stay as they are.
    if (!(n <= EINW_PAGE_ENTRIES))
        n = EINW_PAGE_ENTRIES;
}

// These wrappers bind a generator to its page record, so that the table can hold parameterless
// function pointers. The index into g_bridges must be the position of the wrapper's entry in
// kRegistrations, otherwise the generator would read another page's input.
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
    WizardPageFct page;
    int (*generate)();
};
// The position in this table is the slot number. It is repeated in the g_bridges indices of the
// gen_ functions, in the page() calls, in road(), rail() and the slots() sets, and in the order of
// the flags callers pass in, so entries cannot be reordered here alone.
const Registration kRegistrations[8] = {
    {"DIN 1055-100 / Eurocode", Einw_WizardPageBuildings, gen_buildings},
    {"Straßenbrücken (EC1/FB101)", Einw_WizardPageRoadEC, gen_road_ec},
    {"Stahlbau nach DIN 18800", Einw_WizardPageSteel, gen_steel},
    {"Eisenbahnbrücken (EC1/FB101)", Einw_WizardPageRailEC, gen_rail_ec},
    {"Straßenbrücken (DIN 1072)", Einw_WizardPageRoadDIN, gen_road_din},
    {"Gehwegbrücken (DIN 1072)", Einw_WizardPageFootDIN, gen_foot_din},
    {"Gehwegbrücken (EC1/FB101)", Einw_WizardPageFootEC, gen_foot_ec},
    {"Eisenbahnbrücken (DIN 1072)", Einw_WizardPageRailDIN, gen_rail_din},
};

// The one test for whether a slot appears in the list. Titles and row lookup must both go through
// it, or row numbers and titles would drift apart.
bool usable(int k) { return g_registered[k] && g_slots[k].enabled; }

}  // namespace

// Does nothing for a slot outside the table or one already registered, so repeated calls are
// harmless. The enabled flag is not touched, which lets Einw_SetWizardSchemes run before or after
// the registration.
void Einw_RegisterWizardScheme(int k)
{
    if (k < 0 || k >= 8 || g_registered[k])
        return;
    std::snprintf(g_slots[k].title, sizeof g_slots[k].title, "%s", kRegistrations[k].title);
    g_slots[k].page = kRegistrations[k].page;
    g_slots[k].generate = kRegistrations[k].generate;
    g_registered[k] = true;
}

void Einw_RegisterWizardSchemes()
{
    for (int k = 0; k < 8; ++k)
        Einw_RegisterWizardScheme(k);
}

const WizardScheme& Einw_WizardScheme(int slot) { return g_slots[slot < 0 || slot >= EINW_WIZARD_SLOTS ? 0 : slot]; }

// Translates the selected slot into a list row by counting the enabled flags up to it. With flags
// 1,0,1,1 and slot 2 the count at k = 2 is 2, so the row becomes 1. A selected slot outside the
// first n leaves the row unchanged, and slots from n on keep their flags. Null flags or a count of
// 0 or less change nothing.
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

// Writes at most capacity flags, and never more than the table has, while *count reports the full
// table size whatever the capacity. *selected_slot starts at 0, so a row beyond the enabled slots
// is reported as slot 0.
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

// Lists the titles in ascending slot order, the same order Einw_WizardSlotOfRow counts in; this
// makes the index of a title its row number.
std::vector<std::string> Einw_WizardTitles()
{
    std::vector<std::string> t;
    for (int k = 0; k < EINW_WIZARD_SLOTS; ++k)
        if (usable(k))
            t.push_back(g_slots[k].title);
    return t;
}

int Einw_WizardSelectedRow() { return g_selected_row; }
// Stored unchecked. A row that does not exist is sorted out later, when Einw_WizardSlotOfRow
// returns -1 for it.
void Einw_SetWizardSelectedRow(int row) { g_selected_row = row; }

// Inverse of the list order. The && evaluates row-- only for usable slots, so the others do not
// use up a row. With slots 0, 2 and 3 usable and row 1, slot 0 lowers row to 0, slot 1 is skipped
// and slot 2 is returned. A negative row or one past the end gives -1.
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

// An earlier choice is enough to go on even when the present row leads to no slot, because
// Einw_WizardChoose then keeps that choice.
int Einw_WizardCanGoOn() { return Einw_WizardSlotOfRow(g_selected_row) >= 0 || g_current >= 0; }

// Takes over the slot of the selected row; if the row has none, g_current stays and is returned,
// so the result is -1 only when nothing was ever chosen since the last reset.
int Einw_WizardChoose()
{
    const int slot = Einw_WizardSlotOfRow(g_selected_row);
    if (slot >= 0)
        g_current = slot;
    return g_current;
}

// Runs the generator of the chosen slot on its page record and passes its result on. 0 also stands
// for no choice or a slot without a generator.
int Einw_WizardGenerate()
{
    if (g_current < 0 || !g_slots[g_current].generate)
        return 0;
    return g_slots[g_current].generate();
}

EinwBuildingPage& Einw_WizardBuildingPage() { return g_building; }
EinwSteelPage& Einw_WizardSteelPage() { return g_steel; }
// The list of bridge slots is kept here alone: is_bridge and the limiting function rely on the
// null pointer returned for slots 0, 2 and anything out of range.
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
    limit_entries(slot == 3 || slot == 7 ? p->tracks : p->lanes);
}

// Drops the registrations as well, so Einw_WizardTitles is empty until the schemes are registered
// again; Einw_RunWizard does that itself. The page records return to their defaults and the sheets
// to the screen centre.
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
    for (bool& k : g_layout_known)
        k = false;
    g_centre = Centre();
}

// ---- Pages ------------------------------------------------------------------------------

namespace {

const int FONT = 0x1000, FONT_FRAMED = 0x11000;
const int ROW = 18;

bool is_bridge(int slot) { return Einw_WizardBridgePage(slot) != nullptr; }
bool road(int slot) { return slot == 1 || slot == 4; }
bool rail(int slot) { return slot == 3 || slot == 7; }

// Collects just those inputs that decide how many rows a page has. Counts of load cases are left
// out, since a change to them alters no row. For the footbridge slots a stays 0, so only the two
// bond prestress switches, which bring up the count of prestress cases, can change their layout.
PageLayout layout_of(int slot, const EinwBuildingPage& b, const EinwSteelPage& s, const EinwBridgePage& br)
{
    PageLayout l;
    if (slot == 0) {
        l.a = b.lanes30;
        l.b = b.lanes160;
    } else if (slot == 2) {
        l.a = s.runways;
    } else {
        l.a = road(slot) ? br.lanes : rail(slot) ? br.tracks : 0;
        l.prestress = br.prestress_immediate || br.prestress_subsequent;
    }
    return l;
}

// For slots 0 and 2 a default bridge record is passed merely to fill the parameter; layout_of does
// not look at it there.
PageLayout current_layout(int slot)
{
    return layout_of(slot, g_building, g_steel, is_bridge(slot) ? g_bridges[slot] : EinwBridgePage());
}

PageLayout remembered_layout(int slot)
{
    return g_layout_known[slot] ? g_layouts[slot]
                                : layout_of(slot, EinwBuildingPage(), EinwSteelPage(), EinwBridgePage());
}

// Compares the input with the state at the last build. Entering 3 lanes where 2 were built gives
// true. So does 12 after a build with 9, and the rebuild then puts the field back to 9. NaN equals
// nothing and therefore counts as a change too, after which the build turns it into 9.
bool layout_changed(int slot)
{
    const PageLayout now = current_layout(slot), was = remembered_layout(slot);
    return !(now.a == was.a) || !(now.b == was.b) || now.prestress != was.prestress;
}

// Rows of a page in the scroll area, top to bottom.
struct Page {
    int area;
    int y = 20;
    int black = Nearest_Color_Index(0, 0, 0), blue = Nearest_Color_Index(0, 0, 220),
        green = Nearest_Color_Index(0, 170, 0), red = Nearest_Color_Index(220, 0, 0);

    explicit Page(int a) : area(a) {}
    void text(int x, const char* t, bool framed, int colour)
    {
        Add_Text_to_Scroll_Area(area, x, y, t, framed ? FONT_FRAMED : FONT, colour, 0);
    }
    void heading(const char* t, bool framed, int colour)
    {
        text(10, t, framed, colour);
        y += ROW;
    }
    // A count field and its label; the row stays open for a check box.
    void count(double* v, const char* label, bool framed, int colour, const char* format = "%3.0f")
    {
        Add_Float_to_Scroll_Area(area, 10, y, v, format, FONT, black, nullptr);
        text(50, label, framed, colour);
    }
    void count_row(double* v, const char* label, bool framed, int colour, const char* format = "%3.0f")
    {
        count(v, label, framed, colour, format);
        y += ROW;
    }
    // Closes a row opened by count(): the check box goes to the right of the label at the same y,
    // and only then does y move on.
    void alternative(int* v)
    {
        Add_Checkbox_to_Scroll_Area(area, 250, y, "alternativ", FONT, black, v, nullptr);
        y += ROW;
    }
    void checkbox_row(int* v, const char* label)
    {
        Add_Checkbox_to_Scroll_Area(area, 30, y, label, FONT, black, v, nullptr);
        y += ROW;
    }
    // "Bitte geben Sie die Anzahl der Lastfälle für die" with its emphasis.
    void instructions()
    {
        static const char* const first = "Bitte geben Sie die Anzahl der Lastfälle für die";
        static const char* const word = "Anzahl der Lastfälle";
        y = 15;
        text(10, first, false, black);
        // Finds where the emphasised words begin: the width of the text up to their end minus
        // their own width is the width of what stands before them. They are then drawn a second
        // time, framed, exactly over the plain ones.
        const int start = Text_Pixel_Width_Font("Bitte geben Sie die Anzahl der Lastfälle", FONT) -
                          Text_Pixel_Width_Font(word, FONT);
        text(10 + start, word, true, black);
        y = 29;
        text(10, "unterschiedlichen Einwirkungstypen ein.", false, black);
        y = 55;
    }
    // A number of lanes: label, the one-digit field and "Spuren".
    void lanes(const char* label, double* n)
    {
        text(10, label, false, blue);
        Add_Float_to_Scroll_Area(area, 170, y, n, "%1.0f", FONT, black, nullptr);
        text(190, "Spuren", false, blue);
        y += ROW;
    }
    // Expects n to have gone through limit_entries already, as the arrays hold nine entries. With
    // n = 2 it adds the rows "- Spur 1" and "- Spur 2", bound to elements 0 and 1.
    void lane_rows(double n, double* counts, int* alternative_flags)
    {
        char label[32];
        for (int i = 0; i < Einw_PageEntries(n); ++i) {
            std::snprintf(label, sizeof label, "- Spur %d", i + 1);
            count(&counts[i], label, false, blue);
            alternative(&alternative_flags[i]);
        }
    }
    // Roof, snow and wind with their switches, then temperature and
    // settlement (framed, blue on both pages; the roof framed on one).
    void weather(bool roof_framed, double* roof, int* roof_alt, double* snow, int* snow_alt, double* wind,
                 int* wind_alt, double* temperature, double* settlement)
    {
        count(roof, "Dachlasten", roof_framed, blue);
        alternative(roof_alt);
        count(snow, "Schneelasten", true, blue);
        alternative(snow_alt);
        count(wind, "Windlasten", true, blue);
        alternative(wind_alt);
        count_row(temperature, "Temperaturlasten", true, blue);
        count_row(settlement, "Baugrundsetzungen", true, blue);
    }
    // The row appears only if the model has imperfection types and the restrictions do not exclude
    // them. The separating line is drawn 6 above the current row, and the 8 added afterwards set
    // the row off from it.
    void imperfections(double* v)
    {
        if (!Einw_Model().imperfection_types || (Einw_Restrictions().flags & EINW_ARG_NO_IMPERFECTIONS))
            return;
        Add_Line_to_Scroll_Area(area, 10, y - 6, 300, y - 6, black);
        y += 8;
        count_row(v, "Imperfektionen", true, black);
    }
};

void build_buildings(int area)
{
    EinwBuildingPage& p = g_building;
    // Has to come before any row is added: the lane fields display these values and lane_rows
    // takes its number of rows from them.
    limit_entries(p.lanes30);
    limit_entries(p.lanes160);
    Page g(area);
    g.instructions();
    g.count_row(&p.permanent, "ständige Lasten", true, g.black);
    g.heading("veränderliche Nutzlasten", true, g.blue);
    g.count_row(&p.residential, "Wohn-, Büroräume", false, g.blue);
    g.count_row(&p.assembly, "Versammlungs-, Verkaufsräume", false, g.blue);
    g.count_row(&p.storage, "Lagerräume", false, g.blue);
    g.heading("veränderliche Verkehrslasten", true, g.blue);
    g.lanes("Fahrzeuge bis 30 kN", &p.lanes30);
    g.lane_rows(p.lanes30, p.lane30_count, p.lane30_alternative);
    g.lanes("Fahrzeuge bis 160 kN", &p.lanes160);
    g.lane_rows(p.lanes160, p.lane160_count, p.lane160_alternative);
    g.weather(false, &p.roof, &p.roof_alternative, &p.snow, &p.snow_alternative, &p.wind, &p.wind_alternative,
              &p.temperature, &p.settlement);
    g.count_row(&p.other_variable, "sonstige veränderliche Lasten", true, g.blue);
    g.count_row(&p.liquid, "Flüssigkeitsdruck / Maschinenlasten", true, g.black);
    g.heading("Zwangslasten", true, g.green);
    g.count_row(&p.restraint_temperature, "Temperaturlasten", false, g.green);
    g.count_row(&p.restraint_settlement, "Baugrundsetzungen", false, g.green);
    g.count_row(&p.restraint_other, "sonstige Zwangslasten", false, g.green);
    g.count_row(&p.prestress, "Vorspannungslastfälle", true, g.black);
    g.count_row(&p.special, "Sonderlasten", true, g.red);
    g.count_row(&p.earthquake, "Erdbeben", true, g.red);
    g.imperfections(&p.imperfections);
}

void build_steel(int area)
{
    EinwSteelPage& p = g_steel;
    // The limit of nine keeps the number within the one-digit field and the rows within
    // runway_positions.
    limit_entries(p.runways);
    Page g(area);
    g.instructions();
    g.count_row(&p.permanent, "ständige Lasten", true, g.black);
    g.count_row(&p.traffic, "allgemeine additive Verkehrslasten", true, g.blue);
    g.text(10, "Anzahl unabhängiger Krahnbahnen", false, g.blue);
    Add_Float_to_Scroll_Area(area, 250, g.y, &p.runways, "%1.0f", FONT, g.black, nullptr);
    g.y += ROW;
    char label[48];
    for (int r = 0; r < Einw_PageEntries(p.runways); ++r) {
        std::snprintf(label, sizeof label, "alternative Stellungen Kranbahn %d", r + 1);
        g.count_row(&p.runway_positions[r], label, true, g.blue);
    }
    g.weather(true, &p.roof, &p.roof_alternative, &p.snow, &p.snow_alternative, &p.wind, &p.wind_alternative,
              &p.temperature, &p.settlement);
    g.count_row(&p.special, "Sonderlasten", true, g.red);
    g.imperfections(&p.imperfections);
}

// The slots whose page shows a row, as a bit set over the slots.
int slots(std::initializer_list<int> list)
{
    int bits = 0;
    for (int k : list)
        bits |= 1 << k;
    return bits;
}
const int ALL = slots({1, 3, 4, 5, 6, 7});
const int EC = slots({1, 3, 6});  // the Eurocode pages

void build_bridge(int slot, int area)
{
    EinwBridgePage& p = g_bridges[slot];
    // Done before the rows, because the numbers of lanes and tracks shown and the loops over the
    // per-lane arrays below both depend on it.
    Einw_WizardLimitBridgePage(slot);
    const int bit = 1 << slot;
    Page g(area);
    g.heading("Basiskennwerte der Brücke", true, g.black);
    g.count_row(&p.main_girders, "Anzahl Hauptträger", false, g.black, "%2.0f");
    g.count_row(&p.bearing_axes, "Anzahl Lagerachsen", false, g.black, "%2.0f");
    g.count_row(&p.spans, "Anzahl Felder", false, g.black, "%2.0f");
    if (road(slot))
        g.count_row(&p.lanes, "Anzahl Spuren", false, g.black, "%2.0f");
    if (rail(slot))
        g.count_row(&p.tracks, "Anzahl Gleise", false, g.black, "%2.0f");
    // A group of rows repeated per lane or per track. The label is a printf format with one %d for
    // the number counted from 1, and tracks tells which of the two counts sets the number of
    // repetitions, whatever the label calls them.
    struct PerLane {
        const char* label;
        double* values;
        int slots;
        bool tracks;
    };
    const PerLane per_lane[] = {{"Anzahl Tandem-Stellungen in Spur %d", p.tandem, slots({1}), false},
                                {"Anzahl LM3-Stellungen in Spur %d", p.lm3, slots({1}), false},
                                {"Anzahl SLW-Stellungen in Spur %d", p.slw, slots({4}), false},
                                {"Anzahl UIC71-Stellungen in Spur %d", p.uic71, slots({3, 7}), true},
                                {"Anzahl SW/0-Stellungen in Spur %d", p.sw0, slots({3, 7}), true},
                                {"Anzahl SW/2-Stellungen in Spur %d", p.sw2, slots({3, 7}), true}};
    char label[64];
    // For slot 3 with 2 tracks, bit is 8 and slots({3, 7}) is 136; 136 & 8 is not 0, so UIC71,
    // SW/0 and SW/2 get two rows each, six in all. The footbridge slots 5 and 6 are in none of
    // these sets and get no such rows.
    for (const PerLane& r : per_lane) {
        if (!(r.slots & bit))
            continue;
        for (int i = 0; i < Einw_PageEntries(r.tracks ? p.tracks : p.lanes); ++i) {
            std::snprintf(label, sizeof label, r.label, i + 1);
            g.count_row(&r.values[i], label, false, g.black);
        }
    }
    g.heading("Folgende Lastarten werden berücksichtigt", true, g.black);
    // One check box and the set of slots that show it. A further load type needs an entry here and
    // a member in the page record; the order of the table is the order on the page.
    struct Switch {
        const char* label;
        int* value;
        int slots;
    };
    const Switch switches[] = {{"Eigengewicht G1", &p.g1, ALL},
                               {"Eigengewicht G2", &p.g2, ALL},
                               {"Eigengewicht G3", &p.g3, ALL},
                               {"hor. Erddruck aus Bodeneigengewicht", &p.earth_pressure, EC},
                               {"Vorspannung mit sofortigem Verbund", &p.prestress_immediate, ALL},
                               {"Vorspannung mit nachträgl. Verbund", &p.prestress_subsequent, ALL},
                               {"Vorspannung ohne Verbund", &p.prestress_unbonded, EC},
                               {"externe Vorspannung", &p.prestress_external, EC},
                               {"wahrscheinliche Stützensenkung", &p.settlement_probable, ALL},
                               {"mögliche Stützensenkung", &p.settlement_possible, ALL},
                               {"Lagerwechsel", &p.bearing_change, ALL},
                               {"Temperatur", &p.temperature, ALL},
                               {"Windlasten", &p.wind, ALL},
                               {"Gehwegflächenlasten", &p.footway, slots({1, 3, 5, 6})}};
    for (const Switch& w : switches)
        if (w.slots & bit)
            g.checkbox_row(w.value, w.label);
    // The count serves every prestress switch; the row shows while a bond
    // prestress is chosen.
    if (p.prestress_immediate || p.prestress_subsequent)
        g.count_row(&p.prestress_cases, "Anzahl Vorspannungslastfälle", false, g.black, "%2.0f");
    if (EC & bit)
        g.count_row(&p.earthquake_cases, "Anzahl Erdbebenlastfälle", false, g.black, "%2.0f");
    g.count_row(&p.special_cases, "Anzahl Sonderlastfälle", false, g.black, "%2.0f");
}

void build(int slot, int area)
{
    if (slot == 0)
        build_buildings(area);
    else if (slot == 2)
        build_steel(area);
    else
        build_bridge(slot, area);
    // Recorded after the rows are built, when the builder has already limited the counts. Stored
    // earlier, an entry of 12 would be remembered while the record says 9, and the next call of
    // page() would rebuild for nothing.
    g_layouts[slot] = current_layout(slot);
    g_layout_known[slot] = true;
}

// With first set, the new area is only filled and the caller shows it. Later calls come after each
// round of input and rebuild the area only if the layout changed, so ordinary number entries leave
// the rows in place.
void page(int slot, int area, int first)
{
    if (first) {
        build(slot, area);
        return;
    }
    if (!layout_changed(slot))
        return;
    Clear_Scroll_Area(area);
    build(slot, area);
    Show_Scroll_Area(area);
}

}  // namespace

void Einw_WizardPageBuildings(int area, int first) { page(0, area, first); }
void Einw_WizardPageRoadEC(int area, int first) { page(1, area, first); }
void Einw_WizardPageSteel(int area, int first) { page(2, area, first); }
void Einw_WizardPageRailEC(int area, int first) { page(3, area, first); }
void Einw_WizardPageRoadDIN(int area, int first) { page(4, area, first); }
void Einw_WizardPageFootDIN(int area, int first) { page(5, area, first); }
void Einw_WizardPageFootEC(int area, int first) { page(6, area, first); }
void Einw_WizardPageRailDIN(int area, int first) { page(7, area, first); }

// ---- The two sheets ---------------------------------------------------------------------

namespace {

const char* const kTitle = "Assistent zur Laststrukturierung";
enum { WIZ_ABORT = 1, WIZ_ON = 2, WIZ_BACK = 3, WIZ_PAGE_INPUT = 4, WIZ_LIST = 5 };
const int LIST_X = 20, LIST_Y = 168, PAGE_X = 10, PAGE_Y = 30;

// Both sheets: corners (centre - 166, centre - 210) and (centre + 165,
// centre + 210), held on the screen; the centre follows a shift.
void sheet_rect(int* x1, int* y1, int* x2, int* y2)
{
    if (!g_centre.placed)
        g_centre = {true, NPIXEL_X / 2, NPIXEL_Y / 2};
    *x1 = g_centre.cx - 166;
    *y1 = g_centre.cy - 210;
    *x2 = g_centre.cx + 165;
    *y2 = g_centre.cy + 210;
    Check_Prop_Sheet_Frames(x1, y1, x2, y2);
    g_centre.cx = *x1 + 166;
    g_centre.cy = *y1 + 210;
}

// dx and dy are handed over by pointer as the sheet's displacement from the corners it was opened
// at, so the caller's variables must live until close_sheet has read them.
int open_sheet(int* x1, int* y1, int* x2, int* y2, int* dx, int* dy)
{
    sheet_rect(x1, y1, x2, y2);
    const int sheet = Define_Prop_Sheet(*x1, *y1, *x2, *y2, 0, 0, kTitle, 0, 0);
    Prop_Sheet_Displacement(dx, dy);
    Set_Windows_Break_Button(WIZ_ABORT);
    Activate_Prop_Sheet();
    return sheet;
}

// Adds the distance the sheet was moved to the kept centre before the sheet goes, so that the
// other sheet, or the next run, opens where the user left this one.
void close_sheet(int dx, int dy)
{
    g_centre.cx += dx;
    g_centre.cy += dy;
    Undefine_Prop_Sheet();
}

// A button of the sheet with its text drawn on it.
int text_button(int x, int y, int code, const char* text, int colour, const unsigned char* raster)
{
    const int b = Add_Single_Button_to_PS(x, y, 0, code, 0, raster, 0);
    Draw_Aligned_Funny_Text_to_PS(text, x, y, x + 79, y + 23, FONT, 2 | (1 << 3), colour);
    return b;
}

// The description below the list: slots 0 and 2 have one.
void describe(int x1, int y1, int x2, int y2)
{
    static const char* const buildings[] = {"Für Stahlbetonbauten oder gemischte Systeme",
                                            "mit Stahlbetonanteilen, die nach DIN 1055-100",
                                            "oder Eurocode überlagert werden müssen. Auch",
                                            "für Stahlbaukonstruktionen gemäß DIN 18800,",
                                            "die nach DIN 1055-100 überlagert werden sollen.", nullptr};
    static const char* const steel[] = {"Für Stahlkonstruktionen gemäß DIN 18800, die",
                                        "nach den Regeln der DIN 18800 überlagert wer-",
                                        "den sollen. Auch für Holzbauten und gemischte",
                                        "Systeme ohne Stahlbetontragglieder.", nullptr};
    pxFgc(GetKBZColor(-1));
    pxRect(x1 + 12, y1 + 200, x2 - 12, y2 - 50);
    const int slot = Einw_WizardSlotOfRow(g_selected_row);
    const char* const* lines = slot == 0 ? buildings : slot == 2 ? steel : nullptr;
    for (int i = 0; lines && lines[i]; ++i)
        Draw_Funny_Text_to_PS(x1 + 20, y1 + 222 + 16 * i, lines[i], FONT, 0);
}

int list_sheet()
{
    int x1, y1, x2, y2, dx = 0, dy = 0;
    open_sheet(&x1, &y1, &x2, &y2, &dx, &dy);
    static const char* const intro[] = {"Es sind zur Zeit weder Einwirkungen noch",
                                        "Lastfälle definiert. Dieser Assistent will",
                                        "Ihnen dabei helfen, aus wenigen Angaben",
                                        "eine Grundstruktur für die Belastung zu",
                                        "generieren. Diese Struktur kann später",
                                        "nach Belieben verändert werden."};
    for (int i = 0; i < 6; ++i)
        Draw_Funny_Text_to_PS(x1 + 20, y1 + 50 + 16 * i, intro[i], FONT, 0);
    Draw_Funny_Text_to_PS(x1 + 20, y1 + LIST_Y - 6, "Wählen Sie ein Lastschema", FONT, 0);
    // The list works directly on g_selected_row. It is filled from Einw_WizardTitles, so its rows
    // match what Einw_WizardSlotOfRow expects.
    const int list = Add_Stringlist_to_PS(x1 + LIST_X, y1 + LIST_Y, 1, WIZ_LIST, 29, 10, 0, &g_selected_row);
    for (const std::string& t : Einw_WizardTitles())
        Fill_Stringlist_of_PS(list, BLACK_CI, t.c_str());
    text_button(x1 + 16, y2 - 40, WIZ_ABORT, "abbrechen", Nearest_Color_Index(220, 0, 0), SYMBOLIC_BREAK_RASTER);
    const int on = text_button(x2 - 96, y2 - 40, WIZ_ON, "weiter   ", BLACK_CI, nullptr);
    int code;
    for (;;) {
        // Determined anew in each round, since a click in the list can change the row. The same
        // value switches the button "weiter" and guards the exit below, so the loop cannot end
        // with WIZ_ON while there is nothing to go on with.
        const int can = Einw_WizardCanGoOn();
        Change_Activity_PS(on, can ? 1 : -1);
        describe(x1 + dx, y1 + dy, x2 + dx, y2 + dy);
        code = Edit_Prop_Sheet();
        if (code == WIZ_ABORT || (code == WIZ_ON && can))
            break;
    }
    close_sheet(dx, dy);
    return code;
}

// Needs a slot with a page function, which Einw_RunWizard checks beforehand. Returns the button
// that closed the sheet. If no scroll area could be defined, the sheet still runs with its three
// buttons.
int page_sheet(int slot)
{
    int x1, y1, x2, y2, dx = 0, dy = 0;
    open_sheet(&x1, &y1, &x2, &y2, &dx, &dy);
    const WizardPageFct fill = g_slots[slot].page;
    const int area = Define_Scroll_Area(x1 + PAGE_X, y1 + PAGE_Y, x2 - 10, y2 - 50, 0, 1);
    if (area >= 0) {
        // The escape area covers the same rectangle as the scroll area: input there ends
        // Edit_Prop_Sheet with WIZ_PAGE_INPUT, and the loop below hands over to Edit_Scroll_Area.
        Add_Escape_Area_to_PS(x1 + PAGE_X, y1 + PAGE_Y, x2 - 10, y2 - 50, 0, WIZ_PAGE_INPUT);
        fill(area, 1);
        Show_Scroll_Area(area);
    }
    text_button(x1 + 16, y2 - 40, WIZ_ABORT, "abbrechen", Nearest_Color_Index(220, 0, 0), SYMBOLIC_BREAK_RASTER);
    text_button(x1 + 126, y2 - 40, WIZ_BACK, "zurück   ", Nearest_Color_Index(0, 0, 220), nullptr);
    text_button(x2 - 96, y2 - 40, WIZ_ON, "fertig   ", BLACK_CI, nullptr);
    int code;
    for (;;) {
        code = Edit_Prop_Sheet();
        if (code == WIZ_PAGE_INPUT && area >= 0) {
            Edit_Scroll_Area(area);
            // Gives the page a chance to rebuild itself after the input, for instance when a
            // number of lanes has changed.
            fill(area, 0);
        } else if (code == WIZ_ABORT || code == WIZ_ON || code == WIZ_BACK) {
            break;
        }
    }
    // The area lies on the sheet and is given up first, while the sheet still exists.
    if (area >= 0)
        Undefine_Scroll_Area(area);
    close_sheet(dx, dy);
    return code;
}

}  // namespace

void Einw_RunWizard()
{
    if (!g_centre.placed)
        g_centre = {true, NPIXEL_X / 2, NPIXEL_Y / 2};
    // Must precede the test for titles, since only registered slots count as usable. Slots
    // registered in an earlier run are skipped.
    Einw_RegisterWizardSchemes();
    if (Einw_WizardTitles().empty())
        return;
    // Alternates between the two sheets: "zurück" returns to the list with its row and the page's
    // input kept in the globals, while "abbrechen" on either sheet leaves without generating. Only
    // "fertig" reaches the generator.
    for (;;) {
        const int code = list_sheet();
        // Called before the button is examined, so the slot of the selected row becomes the
        // current scheme even when the list was left with "abbrechen".
        const int slot = Einw_WizardChoose();
        if (code != WIZ_ON || slot < 0 || !g_slots[slot].page)
            return;
        const int result = page_sheet(slot);
        if (result == WIZ_BACK)
            continue;
        if (result == WIZ_ON) {
            Einw_WizardGenerate();
            // The tree shows what the generator appended; records that were
            // there before keep one item each.
            if (TreeView* tree = Einw_Tree()) {
                Einw_ClearTree(0);
                Einw_BuildTree(0);
                redrawTreeView(tree);
            }
        }
        return;
    }
}

// Screen point of the upper left corner of the page's scroll area, worked out without opening a
// sheet. With the centre at (512, 384) it is 512 - 166 + 10 = 356 and 384 - 210 + 30 = 204. The
// offsets must agree with those in sheet_rect.
void Einw_WizardPageWindow(int* x, int* y)
{
    const int cx = g_centre.placed ? g_centre.cx : NPIXEL_X / 2, cy = g_centre.placed ? g_centre.cy : NPIXEL_Y / 2;
    *x = cx - 166 + PAGE_X;
    *y = cy - 210 + PAGE_Y;
}

// A point 4 pixels inside the upper left corner of the scheme list; a centre at (512, 384) gives
// (370, 346). Before the centre is placed, the middle of the screen is used and nothing is stored.
void Einw_WizardListPosition(int* x, int* y)
{
    const int cx = g_centre.placed ? g_centre.cx : NPIXEL_X / 2, cy = g_centre.placed ? g_centre.cy : NPIXEL_Y / 2;
    *x = cx - 166 + LIST_X + 4;
    *y = cy - 210 + LIST_Y + 4;
}
