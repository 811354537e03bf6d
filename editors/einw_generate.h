// Scheme generators of the load-structuring wizard: each turns the answers
// of one wizard page (a plain record per scheme, edited by the wizard) into
// actions, load-case folders, load cases, imperfections and alternative-group
// names appended to the process's load structure, and sets its norm type.
// Buildings (norm type 0) and steel (2) build flat actions with optional
// alternative groups; the six bridge schemes (norm type 5) build trees of
// bridge-specific folders from the bridge's basic values.
//
// Rules common to every generator:
// - The action id counter starts again at 0 when the action list is empty,
//   the load-case id counter when the load-case list is empty, so on an
//   empty model every generated id equals its number. Records already in the
//   lists keep theirs: numbers of new records continue after the highest
//   number of their list, ids after the counter.
// - A count c creates ceil(c) objects when c > 0 (2.5 makes three) and none
//   otherwise; a count above 999 (the page fields hold three digits) counts
//   as 999. Lanes, tracks and crane runways are at most 9 (the pages keep
//   nine entries of each).
// - Alternative groups are opened A, B, ... in the scheme's order (at most
//   ten; an eleventh would share J); groups not opened keep their names.
// - When a record cannot be created (the creation function has shown its
//   box), the generation stops there: the norm type is still set and the
//   generator answers 0; otherwise 1.
#pragma once

const int EINW_PAGE_ENTRIES = 9;  // lanes, runways, tracks per page
// The lanes, runways or tracks a page number stands for (ceil, 0..9).
int Einw_PageEntries(double number);

// Building page ("DIN 1055-100 / Eurocode").
struct EinwBuildingPage {
    double permanent = 0;    // "ständige Lasten"
    double residential = 0;  // "Wohn-, Büroräume"
    double assembly = 0;     // "Versammlungs-, Verkaufsräume"
    double storage = 0;      // "Lagerräume"
    // "Fahrzeuge bis 30 kN" / "bis 160 kN": number of lanes, then per lane
    // the load-case count and the switch "alternativ".
    double lanes30 = 0;
    double lane30_count[EINW_PAGE_ENTRIES] = {};
    int lane30_alternative[EINW_PAGE_ENTRIES] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
    double lanes160 = 0;
    double lane160_count[EINW_PAGE_ENTRIES] = {};
    int lane160_alternative[EINW_PAGE_ENTRIES] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
    double roof = 0;  // "Dachlasten"
    int roof_alternative = 1;
    double snow = 0;  // "Schneelasten"
    int snow_alternative = 1;
    double wind = 0;  // "Windlasten"
    int wind_alternative = 1;
    double temperature = 0;           // "Temperaturlasten"
    double settlement = 0;            // "Baugrundsetzungen"
    double other_variable = 0;        // "sonstige veränderliche Lasten"
    double liquid = 0;                // "Flüssigkeitsdruck / Maschinenlasten"
    double restraint_temperature = 0; // "Zwangslasten": "Temperaturlasten"
    double restraint_settlement = 0;  // "Zwangslasten": "Baugrundsetzungen"
    double restraint_other = 0;       // "sonstige Zwangslasten"
    double prestress = 0;             // "Vorspannungslastfälle"
    double special = 0;               // "Sonderlasten"
    double earthquake = 0;            // "Erdbeben"
    double imperfections = 0;         // "Imperfektionen"
};

// Steel page ("Stahlbau nach DIN 18800").
struct EinwSteelPage {
    double permanent = 0;  // "ständige Lasten"
    double traffic = 0;    // "allgemeine additive Verkehrslasten"
    double runways = 0;    // "Anzahl unabhängiger Krahnbahnen"
    double runway_positions[EINW_PAGE_ENTRIES] = {10, 10, 10, 10, 10, 10, 10, 10, 10};
    double roof = 0;
    int roof_alternative = 1;
    double snow = 0;
    int snow_alternative = 1;
    double wind = 0;
    int wind_alternative = 1;
    double temperature = 0;
    double settlement = 0;
    double special = 0;
    double imperfections = 0;
};

// Bridge page (one record type for the six bridge schemes; a scheme reads
// only the rows its page shows).
struct EinwBridgePage {
    double main_girders = 1;  // HT "Anzahl Hauptträger"
    double bearing_axes = 3;  // A  "Anzahl Lagerachsen"
    double spans = 2;         // F  "Anzahl Felder"
    double lanes = 2;         // S  "Anzahl Spuren"
    double tracks = 2;        // G  "Anzahl Gleise"
    double tandem[EINW_PAGE_ENTRIES] = {20, 20, 20, 20, 20, 20, 20, 20, 20};
    double lm3[EINW_PAGE_ENTRIES] = {20, 20, 20, 20, 20, 20, 20, 20, 20};
    double slw[EINW_PAGE_ENTRIES] = {20, 20, 20, 20, 20, 20, 20, 20, 20};
    double uic71[EINW_PAGE_ENTRIES] = {20, 20, 20, 20, 20, 20, 20, 20, 20};
    double sw0[EINW_PAGE_ENTRIES] = {20, 20, 20, 20, 20, 20, 20, 20, 20};
    double sw2[EINW_PAGE_ENTRIES] = {20, 20, 20, 20, 20, 20, 20, 20, 20};
    int g1 = 1;                   // "Eigengewicht G1"
    int g2 = 1;                   // "Eigengewicht G2"
    int g3 = 0;                   // "Eigengewicht G3"
    int earth_pressure = 0;       // "hor. Erddruck aus Bodeneigengewicht"
    int prestress_immediate = 0;  // "Vorspannung mit sofortigem Verbund"
    int prestress_subsequent = 1; // "Vorspannung mit nachträgl. Verbund"
    int prestress_unbonded = 0;   // "Vorspannung ohne Verbund"
    int prestress_external = 0;   // "externe Vorspannung"
    int settlement_probable = 1;  // "wahrscheinliche Stützensenkung"
    int settlement_possible = 0;  // "mögliche Stützensenkung"
    int bearing_change = 0;       // "Lagerwechsel"
    int temperature = 1;          // "Temperatur"
    int wind = 0;                 // "Windlasten"
    int footway = 1;              // "Gehwegflächenlasten"
    double prestress_cases = 1;   // V "Anzahl Vorspannungslastfälle"
    double earthquake_cases = 0;  // E "Anzahl Erdbebenlastfälle"
    double special_cases = 0;     // X "Anzahl Sonderlastfälle"
};

int Einw_GenerateBuildings(const EinwBuildingPage& page);
int Einw_GenerateSteel(const EinwSteelPage& page);
int Einw_GenerateRoadEC(const EinwBridgePage& page);   // "Straßenbrücken (EC1/FB101)"
int Einw_GenerateRailEC(const EinwBridgePage& page);   // "Eisenbahnbrücken (EC1/FB101)"
int Einw_GenerateRoadDIN(const EinwBridgePage& page);  // "Straßenbrücken (DIN 1072)"
int Einw_GenerateFootDIN(const EinwBridgePage& page);  // "Gehwegbrücken (DIN 1072)"
int Einw_GenerateFootEC(const EinwBridgePage& page);   // "Gehwegbrücken (EC1/FB101)"
int Einw_GenerateRailDIN(const EinwBridgePage& page);  // "Eisenbahnbrücken (DIN 1072)"
