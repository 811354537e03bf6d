// Decoding of the reinforced-concrete check codes, the sets derived from the
// norm family, the factor block of the check data and the partial factors of
// the project's national annex.
#include "rcdesign/checkcode.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "base/memhelp.h"
#include "base/projfile.h"
#include "nad/nadec2.h"
#include "nad/nadfile.h"
#include "nad/nadio.h"
#include "nad/nadrecord.h"
#include "rcdesign/rcstate.h"

namespace {

// Translates numeric check codes into a norm family and check kind, derives the parameter set and
// rule family from them, and supplies the partial factors and water zone defaults that depend on
// the national annex. decode_row is the single source for the code layout; Decode_Check_Info joins
// it with Derive_Check_Sets. Annex values are addressed by position through two tables, which
// Copy_EC2_Factors uses to fill a factor block. Get_Run_NAD_EC2 sets up the run's annex on first
// use and keeps it in the shared module state, so the name and file queries call it first.
enum Family { NONE, OLD, DIN1045_1, EC2, BRIDGE, EN1992_2 };

// Family and kind of codes 0..99; any other code is invalid.
struct CodeRow {
    Family family;
    // The whole code for the OLD family, otherwise the units digit or one of the CHECK_KIND
    // constants; 0 for an invalid code.
    int kind;
};

// The tens digit selects the family and the units digit the kind: 43 becomes EC2 with kind 3.
// Combinations that no case accepts, such as 46 or 10, fall through to the invalid row at the end.
CodeRow decode_row(int code)
{
    if (code < 0 || code > 99) return {NONE, 0};
    const int tens = code / 10, units = code % 10;
    // Units 0 and 6 are not assigned in any family that uses this test.
    const bool usual = (units >= 1 && units <= 5) || (units >= 7 && units <= 9);
    switch (tens) {
    case 0:
        if ((units >= 1 && units <= 3) || units >= 7) return {OLD, code};
        break;
    case 3:
        if (usual) return {DIN1045_1, units};
        break;
    case 4:
        if (usual) return {EC2, units};
        break;
    case 6:
        // Units 5 is excluded here and for the nineties, so 35 and 45 are valid but 65 and 95 are
        // not.
        if (usual && units != 5) return {BRIDGE, units};
        break;
    case 7:
        // In the seventies and eighties the units digit does not carry the kind itself; it selects
        // between the fire check and the END_17 kind.
        if (units == 1) return {DIN1045_1, CHECK_KIND_FIRE};
        if (units == 2) return {DIN1045_1, CHECK_KIND_END_17};
        break;
    case 8:
        if (units == 1) return {EC2, CHECK_KIND_FIRE};
        if (units == 2) return {EC2, CHECK_KIND_END_17};
        break;
    case 9:
        if (usual && units != 5) return {EN1992_2, units};
        break;
    default:
        break;
    }
    return {NONE, 0};
}

void set_flag(int32_t* flag, int32_t value)
{
    if (flag) *flag = value;
}

// The EC2 block's doubles by position, each bound to its named field.
struct NadDouble {
    int position;
    // Exactly one of the two member pointers is set in each row. The index counts only together
    // with the array.
    double NAD_EC2::*scalar;            // or
    double (NAD_EC2::*array)[4];
    int index;
};

const NadDouble kNadDoubles[] = {
    {49, nullptr, &NAD_EC2::gamma_c, 0},           // persistent
    {50, nullptr, &NAD_EC2::gamma_c, 1},           // fatigue
    {51, nullptr, &NAD_EC2::gamma_c, 2},           // seismic
    {52, nullptr, &NAD_EC2::gamma_c, 3},           // accidental
    {53, nullptr, &NAD_EC2::gamma_s, 0},
    {54, nullptr, &NAD_EC2::gamma_s, 1},
    {55, nullptr, &NAD_EC2::gamma_s, 2},
    {56, nullptr, &NAD_EC2::gamma_s, 3},
    {57, &NAD_EC2::gamma_c_sls, nullptr, 0},
    {58, &NAD_EC2::gamma_s_sls, nullptr, 0},
    {64, &NAD_EC2::alpha_cc_pl, nullptr, 0},
    {131, nullptr, &NAD_EC2::gamma_c_bridges, 0},
    {132, nullptr, &NAD_EC2::gamma_c_bridges, 1},
    {133, nullptr, &NAD_EC2::gamma_c_bridges, 2},
    {134, nullptr, &NAD_EC2::gamma_c_bridges, 3},
    {135, nullptr, &NAD_EC2::gamma_s_bridges, 0},
    {136, nullptr, &NAD_EC2::gamma_s_bridges, 1},
    {137, nullptr, &NAD_EC2::gamma_s_bridges, 2},
    {138, nullptr, &NAD_EC2::gamma_s_bridges, 3},
};

// The positions are those of the annex block seen as a row of doubles; the
// table must name the field that actually stands there.
static_assert(offsetof(NAD_EC2, gamma_s) == 53 * sizeof(double));
static_assert(offsetof(NAD_EC2, gamma_c_sls) == 57 * sizeof(double));
static_assert(offsetof(NAD_EC2, gamma_s_sls) == 58 * sizeof(double));
static_assert(offsetof(NAD_EC2, alpha_cc_pl) == 64 * sizeof(double));
static_assert(offsetof(NAD_EC2, gamma_s_bridges) == 135 * sizeof(double));

// Factor n of the check data and the annex positions it is taken from.
struct FactorSource {
    int factor;
    int ec2Position;
    int bridgePosition;
};

// Each factor has two positions, one for general EC2 and one for bridges. The persistent concrete
// factor, for example, comes from 49 or 131.
const FactorSource kFactorSources[] = {
    {FACTOR_GAMMA_C, 49, 131},           {FACTOR_GAMMA_S, 53, 135},
    {FACTOR_GAMMA_C_ACCIDENTAL, 52, 134}, {FACTOR_GAMMA_S_ACCIDENTAL, 56, 138},
    {FACTOR_GAMMA_C_FATIGUE, 50, 132},   {FACTOR_GAMMA_S_FATIGUE, 54, 136},
    {FACTOR_GAMMA_C_SEISMIC, 51, 133},   {FACTOR_GAMMA_S_SEISMIC, 55, 137},
};

} // namespace

// Replaces *code by the kind, so a code must be decoded only once: 43 becomes 3, and a second call
// would read that 3 as an OLD code. Callers that still need the original have to keep it. At most
// one flag is set, and the reserved one stays 0.
int Decode_Check_Code(int32_t* code, int32_t* bridgeFlag, int32_t* ec2Flag, int32_t* reservedFlag,
                      int32_t* en1992_2Flag)
{
    set_flag(bridgeFlag, 0);
    set_flag(ec2Flag, 0);
    set_flag(reservedFlag, 0);
    set_flag(en1992_2Flag, 0);
    // The flags are cleared before this test, so they are defined even without a code.
    if (!code) return 0;
    const CodeRow row = decode_row(*code);
    *code = row.kind;
    switch (row.family) {
    case EC2: set_flag(ec2Flag, 1); break;
    case BRIDGE: set_flag(bridgeFlag, 1); break;
    case EN1992_2: set_flag(en1992_2Flag, 1); break;
    default: break;
    }
    // OLD and invalid codes both answer 0; only the kind tells them apart, being 0 for an invalid
    // code.
    return row.family == NONE || row.family == OLD ? 0 : 1;
}

int Get_Check_Kind(int32_t code)
{
    return decode_row(code).kind;
}

// The order of the tests sets the priority: result 0 overrides all flags, then the bridge flag
// comes before EC2 and EC2 before EN 1992-2. With both of the last two set, the parameters stay
// those of EC2 but the rules become those for bridges.
void Derive_Check_Sets(int result, int bridgeFlag, int ec2Flag, int en1992_2Flag, int32_t* paramSet,
                       int32_t* ruleFamily)
{
    int32_t set = PARAM_SET_DIN1045_1, family = RULE_FAMILY_CURRENT;
    if (result == 0) {
        set = PARAM_SET_DIN1045;
        family = RULE_FAMILY_DIN1045;
    } else if (bridgeFlag) {
        set = PARAM_SET_FB102;
        family = RULE_FAMILY_BRIDGE;
    } else if (ec2Flag) {
        set = PARAM_SET_EC2;
        family = en1992_2Flag ? RULE_FAMILY_BRIDGE : RULE_FAMILY_CURRENT;
    } else if (en1992_2Flag) {
        set = PARAM_SET_EN1992_2;
        family = RULE_FAMILY_BRIDGE;
    }
    if (paramSet) *paramSet = set;
    if (ruleFamily) *ruleFamily = family;
}

CheckCodeInfo Decode_Check_Info(int32_t code)
{
    CheckCodeInfo info{};
    // kind serves as input and output: it enters as the full code and comes back as the kind. Code
    // 91 ends with kind 1, the EN 1992-2 parameters and the bridge rules.
    info.kind = code;
    info.result = Decode_Check_Code(&info.kind, &info.bridgeFlag, &info.ec2Flag, &info.reservedFlag,
                                    &info.en1992_2Flag);
    Derive_Check_Sets(info.result, info.bridgeFlag, info.ec2Flag, info.en1992_2Flag, &info.paramSet,
                      &info.ruleFamily);
    return info;
}

double Get_Check_Factor(const CheckFactorBlock* block, int n)
{
    // Factors are numbered from 1 to 10 while the array starts at 0. Reading outside this range
    // gives 0.0.
    if (!block || n < 1 || n > 10) return 0.0;
    return block->value[n - 1];
}

void Set_Check_Factor(CheckFactorBlock* block, int n, double value)
{
    // A number out of range is dropped silently; nothing is written.
    if (!block || n < 1 || n > 10) return;
    block->value[n - 1] = value;
}

int Get_Situation_Factors(const CheckFactorBlock* block, int situation, double* gammaC, double* gammaS)
{
    // Indexed by situation: 0 persistent, 1 accidental, 2 seismic. The steel factor is read at the
    // next number, so each FACTOR_GAMMA_S constant must directly follow its concrete partner.
    static const int first[3] = {FACTOR_GAMMA_C, FACTOR_GAMMA_C_ACCIDENTAL, FACTOR_GAMMA_C_SEISMIC};
    if (!block || situation < 0 || situation > 2) return 0;
    if (gammaC) *gammaC = Get_Check_Factor(block, first[situation]);
    if (gammaS) *gammaS = Get_Check_Factor(block, first[situation] + 1);
    return 1;
}

// Looks the position up in kNadDoubles and returns a pointer into the given block, valid as long
// as the block is. Positions missing from the table give null, even if a double stands there.
const double* Get_NAD_EC2_Double(const NAD_EC2* block, int position)
{
    if (!block) return nullptr;
    for (const NadDouble& d : kNadDoubles) {
        if (d.position != position) continue;
        return d.scalar ? &(block->*d.scalar) : &(block->*d.array)[d.index];
    }
    return nullptr;
}

// Overwrites only the factors listed in kFactorSources; the remaining ones in the block keep their
// values.
void Copy_EC2_Factors(CheckFactorBlock* block, const NAD_EC2* annex, int en1992_2)
{
    if (!block || !annex) return;
    for (const FactorSource& s : kFactorSources) {
        const double* v = Get_NAD_EC2_Double(annex, en1992_2 ? s.bridgePosition : s.ec2Position);
        if (v) Set_Check_Factor(block, s.factor, *v);
    }
}

NAD_EC2* Get_Run_NAD_EC2()
{
    RcdesignState& s = Rcdesign_State();
    // A separate flag records the attempt, because a null annex is also a result and must not be
    // requested again on each call.
    if (!s.runNadTaken) {
        s.runNad = Get_Active_NAD_EC2();
        s.runNadTaken = 1;
        // The record's name goes with the values it holds: "Deutschland"
        // from the package's file, "EC-Standard" for the defaults.
        Nad_Copy_Text(s.runNadName, sizeof s.runNadName, s.runNad ? Get_Active_NAD_Record_Name() : "");
    }
    if (s.runNad && !s.runNadFileRead) {
        // Set before the file is opened, so that a missing or unusable file is not tried again by
        // later calls.
        s.runNadFileRead = 1;
        FILE* f = Open_Project_Text_File("_EC2.NAD");
        // Without a file of its own the job takes the run's annex.
        if (!f) return s.runNad;
        // The file's record starts from the run's values, so that a file
        // without an EC2 section (or not an annex file at all) changes
        // nothing.
        NADRecord* record = static_cast<NADRecord*>(
            Mem_Calloc(__FILE__, __LINE__, "annex record", 1, static_cast<int>(sizeof(NADRecord))));
        if (record) {
            Copy_NAD_EC2(&record->ec2, s.runNad);
            // A file without "#EC2" leaves the run's values, and the
            // documents name the annex they come from, not the file's.
            if (Read_NAD_File(f, record) && (Nad_Last_File_Sections() & NAD_SECTION_EC2)) {
                // Copied into the existing block, so pointers handed out earlier stay valid and
                // now show the file's values.
                Copy_NAD_EC2(s.runNad, &record->ec2);
                Nad_Copy_Text(s.runNadName, sizeof s.runNadName, record->name);
                s.runNadOwnFile = 1;
            }
            Mem_Free(__FILE__, __LINE__, "annex record", record);
        }
        std::fclose(f);
    }
    return s.runNad;
}

const char* Get_Run_NAD_Name()
{
    // Called for its side effect: it fills the name in the module state. Without an annex the name
    // is empty.
    Get_Run_NAD_EC2();
    return Rcdesign_State().runNadName;
}

bool Run_NAD_From_Project_File()
{
    Get_Run_NAD_EC2();
    return Rcdesign_State().runNadOwnFile != 0;
}

bool Vrdct_Minimum_Applies(const CheckCodeInfo& info, bool optionAsks, int din1045Edition)
{
    // The edition matters only when neither the bridge flag nor a Eurocode flag is set; a bridge
    // check with edition 1 still follows the option.
    const bool din2001 = !info.bridgeFlag && !Eurocode_Check(info.ec2Flag, info.en1992_2Flag) && din1045Edition == 1;
    return optionAsks && !din2001;
}

const NAD_EC2* Water_Default_Annex(bool eurocode) { return eurocode ? Get_Run_NAD_EC2() : nullptr; }

bool Water_Default_Is_Recommended(bool eurocode, const NAD_EC2* annex)
{
    // Mode flag 0 marks the recommended values. Without an annex the answer is false, which leads
    // to the fixed 30 mm.
    return eurocode && annex && annex->mode_flag == 0;
}

double Water_Default_Zone_Depth(bool eurocode, const NAD_EC2* annex, double thickness)
{
    if (!Water_Default_Is_Recommended(eurocode, annex)) return 30.0;
    // The factor 10 turns the thickness from cm into mm. A thickness of 20 gives 40 mm, while 30
    // would give 60 and is capped at 50.
    return std::min(50.0, 0.2 * 10.0 * thickness);
}

// Wording for the two results of Water_Default_Zone_Depth; a change of the numbers there must be
// repeated here.
const char* Water_Zone_Text(bool recommended) { return recommended ? "min(50 mm; 0,2 h)" : "30 mm"; }

const char* Water_Default_Zone_Text(bool eurocode, const NAD_EC2* annex)
{
    // Uses the same test as the depth, so the printed text and the computed value cannot choose
    // different rules.
    return Water_Zone_Text(Water_Default_Is_Recommended(eurocode, annex));
}
