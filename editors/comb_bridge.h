// Bridge factors: the four factors of an extremization line (psi_dom,
// psi_sub, gamma_sup, gamma_inf) of a load case in a bridge-specific folder,
// by the folder's action-type letter and the check type. The compiled tables
// serve the DIN Fachbericht check types, the tables of the active national
// annex the Eurocode bridge check types.
#pragma once

// Action-type letters: the folder kind code 101 + n of bridge folder type n.
enum ActionTypeLetter {
    LETTER_G1 = 'e',                // "Eigengewicht G1" (101)
    LETTER_G2 = 'f',
    LETTER_G3 = 'g',
    LETTER_EARTH = 'h',             // horizontal earth pressure
    LETTER_PRE_IMMEDIATE = 'i',     // prestress with immediate bond
    LETTER_PRE_POST = 'j',          // prestress with subsequent bond
    LETTER_SETTLE_LIKELY = 'k',
    LETTER_SETTLE_POSSIBLE = 'l',
    LETTER_BEARING = 'm',
    LETTER_TEMP_UNIFORM = 'n',
    LETTER_TEMP_GRADIENT = 'o',
    LETTER_WIND = 'p',
    LETTER_REMAINING_AREA = 'q',
    LETTER_FOOTWAY = 'r',
    LETTER_ALT_LANE = 's',
    LETTER_MAIN_LANE = 't',
    LETTER_LANE_SURFACE = 'u',
    LETTER_TANDEM = 'v',
    LETTER_EARTHQUAKE = 'w',
    LETTER_SPECIAL = 'x',
    LETTER_LM3 = 'y',
    LETTER_RAIL_TYPES = 'z',
    LETTER_UIC71 = '{',
    LETTER_SW0 = '|',
    LETTER_SW2 = '}',
    LETTER_PRE_UNBONDED = '~',
    LETTER_PRE_EXTERNAL = 127,      // "externe Vorspannung"
};

const int BRIDGE_LETTER_FIRST = 101;
const int BRIDGE_LETTER_LAST = 127;
inline bool Bridge_IsLetter(int letter) { return letter >= BRIDGE_LETTER_FIRST && letter <= BRIDGE_LETTER_LAST; }

enum BridgeKindCode { BRIDGE_ROAD = 0, BRIDGE_FOOT = 1, BRIDGE_RAIL = 2 };

struct BridgeFactorRecord {
    int BridgeKind = BRIDGE_ROAD;
    // Per bridge kind: persistent (P) and accidental (A) gamma pairs;
    // 0/1 self-weight, 2/3 earth pressure, 4 prestress, 5 settlement,
    // 6/7 traffic and variable loads, 8/9 temperature, 10/11 wind.
    double P[3][12];
    double A[3][12];
    // Per bridge kind: rows psi_0, psi_1, psi_2, psi' of 13 columns
    // (0 tandem/single vehicle, 1 distributed traffic, 2 SW/2, 5 railway
    // footway, 11 wind, 12 temperature).
    double R[3][4][13];
    double T0[3];         // temperature psi_sub of the persistent rule
    double T1[3];         // temperature psi_sub of the characteristic rule
    double settlement;    // factor of a possible support settlement
    double temperature;   // factor of temperature in the ultimate limit state
    double track[3];      // railway track factors for 1, 2, 3 or more tracks
    // Prestress pairs by index: 0 the scatter of the tendons, 1 all 1.0.
    double r_sup[2];      // pre-tensioned / unbonded ('i', '~')
    double r_inf[2];
    double r_sup_post[2]; // post-tensioned ('j')
    double r_inf_post[2];
};

// The compiled defaults (road bridge).
BridgeFactorRecord Bridge_DefaultFactorRecord();
// The record in use; replaced as a whole.
const BridgeFactorRecord& Bridge_FactorRecord();
void Set_BridgeFactorRecord(const BridgeFactorRecord& record);

// Design situation of the bridge rules for the check types 61 and 91:
// 0 persistent, 1 accidental, 2 earthquake.
void Bridge_SetDesignSituation(int situation);
// The design situation of the current selection for the host: stored only
// when the host application number is 114 or 115.
void Comb_SetHostSituation(int situation);
int Bridge_DesignSituation();

// The compiled prestress pairs; on a railway bridge with load cases of letter
// 'z' their count selects the track factor written into psi_1 columns 0 and 6.
void Bridge_SelectTables();
// The index-0 prestress pairs from the active annex's EC2 block.
void Bridge_SelectTablesEC();

// The four factors of a load case of the letter under the check type; options
// are the check's option values (first and fourth read; null = all 0). An id
// without a bridge rule gives 1, 1, 1, 0.
void Bridge_Factors(int check_type, int letter, const int* options, double* psi_dom, double* psi_sub,
                    double* gamma_sup, double* gamma_inf);

// Whether the rules of the check type give a load case of some letter a
// psi_sub below 1 beside a partial factor, on some bridge kind, design
// situation and option value of the compiled defaults and the active annex:
// a load case of a permanent action in a folder of that letter then takes
// that psi. 0 for an id without a bridge rule. Worked out once per id.
int Bridge_GivesPermanentPsiBelowOne(int check_type);
