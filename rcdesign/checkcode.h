// Check codes of the reinforced-concrete checks: the decoder that splits a
// code into norm family and check kind, the parameter set and material-rule
// family that follow from the family, the factor block of the check data
// (two global factors and four partial-factor pairs, numbered 1 to 10), the
// EC2 block of a national annex addressed by double position through one
// table of its named fields, and the run's annex block with the project's
// "_EC2.NAD" read once per run.
#pragma once

#include <cstdint>

#include "nad/nadec2.h"  // Eurocode_Check, Eurocode_Norm_Code

// Check kinds after decoding.
const int CHECK_KIND_NONE = 0;
const int CHECK_KIND_DESIGN = 1;        // bending with normal force and shear
const int CHECK_KIND_CRACK = 2;
const int CHECK_KIND_FATIGUE = 3;
const int CHECK_KIND_STRESS = 4;
const int CHECK_KIND_WATER = 5;
const int CHECK_KIND_FIRE = 11;         // codes 71, 81: run as kind 1
const int CHECK_KIND_END_17 = 17;       // codes 72, 82: end without design
// The check-parameter key of the main switch of kinds 2 to 5 (0: kinds 0
// and 1 have none); a kind whose switch is 0 designs nothing.
constexpr int CHECK_KIND_MAIN_SWITCH[6] = {0, 0, 31, 32, 33, 84};

// Parameter sets (layout of the check's parameter rows, norm designation).
const int PARAM_SET_DIN1045 = 0;        // old DIN 1045 (1988)
const int PARAM_SET_DIN1045_1 = 1;
const int PARAM_SET_FB102 = 2;          // DIN-Fachbericht 102
const int PARAM_SET_EC2 = NORM_CODE_EC2;             // EN 1992-1-1
const int PARAM_SET_EN1992_2 = NORM_CODE_EN1992_2;   // EN 1992-2

// Material-rule families of the concrete-class and steel-type maps.
const int RULE_FAMILY_DIN1045 = 0;
const int RULE_FAMILY_CURRENT = 1;      // DIN 1045-1, EN 1992-1-1
const int RULE_FAMILY_BRIDGE = 4;       // DIN-Fachbericht 102, EN 1992-2

// Decodes the code in place (the check kind replaces it; 0 for a code that
// is no reinforced-concrete code here, negative and above 99 included) and
// sets the flags: all four 0 first, then the one flag of the code's family.
// Answers 1 for a current family, 0 for old DIN 1045 or an invalid code.
// Null flag pointers are skipped; a null code answers 0.
int Decode_Check_Code(int32_t* code, int32_t* bridgeFlag, int32_t* ec2Flag, int32_t* reservedFlag,
                      int32_t* en1992_2Flag);
// The decoded kind of a code alone.
int Get_Check_Kind(int32_t code);

// Parameter set and material-rule family from the decoder's result and
// flags; the driver and the parameter echo both take them from here.
void Derive_Check_Sets(int result, int bridgeFlag, int ec2Flag, int en1992_2Flag, int32_t* paramSet,
                       int32_t* ruleFamily);

// Everything the decoder yields for one code.
struct CheckCodeInfo {
    int32_t kind;
    int32_t result;          // 1 current family, 0 old DIN 1045 or invalid
    int32_t bridgeFlag;
    int32_t reservedFlag;    // never set
    int32_t ec2Flag;
    int32_t en1992_2Flag;
    int32_t paramSet;
    int32_t ruleFamily;
};
CheckCodeInfo Decode_Check_Info(int32_t code);

// The switch "V_Rd,ct at least its minimum value" of a design check: the
// option word asks for it, and the norm has such a minimum. DIN 1045-1 of
// July 2001 (edition switch 1) has none; the 2008 edition, the bridge code
// and the Eurocodes have.
bool Vrdct_Minimum_Applies(const CheckCodeInfo& info, bool optionAsks, int din1045Edition);

// The annex whose values the default depth of a water-tightness check
// follows: the run's for a Eurocode check; none for DIN 1045-1, whose 30 mm
// comes from no annex (the annex list is not read for it).
const NAD_EC2* Water_Default_Annex(bool eurocode);
// Least depth of the compression zone (mm) that a water-tightness check takes
// where none is given (x_min 0): a Eurocode check with the recommended values
// (an annex of mode 0) the lesser of 50 mm and 0.2 h (EN 1992-3 7.3.1 (111)),
// h the thickness in cm; DIN 1045-1 and the German annex 30 mm.
double Water_Default_Zone_Depth(bool eurocode, const NAD_EC2* annex, double thickness);
// Whether that depth is the recommended one of EN 1992-3 (not the 30 mm).
bool Water_Default_Is_Recommended(bool eurocode, const NAD_EC2* annex);
// That depth in words, as the messages name it: "min(50 mm; 0,2 h)" for the
// recommended one, else "30 mm".
const char* Water_Zone_Text(bool recommended);
// The same for a check: Water_Zone_Text of Water_Default_Is_Recommended.
const char* Water_Default_Zone_Text(bool eurocode, const NAD_EC2* annex);

// Factor block of the check data: ten doubles numbered 1 to 10.
struct CheckFactorBlock {
    double value[10];
};
const int FACTOR_GLOBAL_1 = 1;          // old DIN 1045: global safety factors
const int FACTOR_GLOBAL_2 = 2;
const int FACTOR_GAMMA_C = 3;           // persistent and transient (situation 0)
const int FACTOR_GAMMA_S = 4;
const int FACTOR_GAMMA_C_ACCIDENTAL = 5;    // situation 1
const int FACTOR_GAMMA_S_ACCIDENTAL = 6;
const int FACTOR_GAMMA_C_FATIGUE = 7;
const int FACTOR_GAMMA_S_FATIGUE = 8;
const int FACTOR_GAMMA_C_SEISMIC = 9;       // situation 2
const int FACTOR_GAMMA_S_SEISMIC = 10;

// Factor n (1..10); 0.0 for another n or a null block.
double Get_Check_Factor(const CheckFactorBlock* block, int n);
// Sets factor n (1..10); nothing for another n or a null block.
void Set_Check_Factor(CheckFactorBlock* block, int n, double value);
// The (gamma_c, gamma_s) pair of design situation 0 (persistent and
// transient), 1 (accidental) or 2 (seismic); 0 for another situation, which
// leaves the outputs alone.
int Get_Situation_Factors(const CheckFactorBlock* block, int situation, double* gammaC, double* gammaS);

// The double at a position of the EC2 block (counting doubles from 0), by the
// table of named fields: 49-52 gamma_c and 53-56 gamma_s (persistent,
// fatigue, seismic, accidental), 57/58 gamma_c/gamma_s of the serviceability
// and fatigue checks, 64 alpha_cc of plain concrete, 131-134 and 135-138 the
// bridge gamma_c and gamma_s. Null for a position not in the table or a null
// block.
const double* Get_NAD_EC2_Double(const NAD_EC2* block, int position);
// Overwrites the eight partial factors (3..10) from the EC2 block: the
// EN 1992-1-1 positions, or the bridge positions when en1992_2 is set.
// Nothing for a null argument.
void Copy_EC2_Factors(CheckFactorBlock* block, const NAD_EC2* annex, int en1992_2);

// The run's annex EC2 block: on first use the active annex's block (the
// package's annex "Deutschland", or the recommended values when it cannot be
// read); once per run, the project's "_EC2.NAD" is read into it when it
// exists (a section missing from the file leaves the values as they were).
// Null only when the store has no block.
NAD_EC2* Get_Run_NAD_EC2();
// The name of the annex whose values Get_Run_NAD_EC2 holds ("EC-Standard"
// for the recommended values), and whether they come from the project's own
// annex file.
const char* Get_Run_NAD_Name();
bool Run_NAD_From_Project_File();
