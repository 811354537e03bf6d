// Design driver of a plane-element design point (see driver.h).
#include "rcdesign/driver.h"

#include <cmath>
#include <cstdio>

#include "design/checkmodel.h"
#include "design/nwerror.h"
#include "designrun/checktypes.h"
#include "designrun/pointtables.h"
#include "material/matmodel.h"
#include "material/matsetup.h"
#include "material/matvalues.h"
#include "nad/nadec2.h"
#include "nad/nadnorm.h"
#include "platform/zudizarada.h"
#include "rcdesign/checkcode.h"
#include "rcdesign/checkparam.h"
#include "rcdesign/designalloc.h"
#include "rcdesign/designentry.h"
#include "rcdesign/driverchecks.h"
#include "rcdesign/driversteps.h"
#include "rcdesign/elementvalues.h"
#include "rcdesign/engine.h"
#include "rcdesign/memberdata.h"
#include "rcdesign/rcstate.h"
#include "rcdesign/shearresults.h"
#include "rcdesign/slotstatus.h"

namespace {

const double ZERO_FORCE = 0.002;
const double TOL = 0.001;

// Failure classes of the aborts.
const int FAIL_INPUT = 2;
const int FAIL_MEMORY = 6;

// Element kinds (section word 3).
const int32_t ELEMENT_PLATE = 0;
const int32_t ELEMENT_MEMBRANE = 1;
const int32_t ELEMENT_FOLDED = 2;
const int32_t ELEMENT_SHELL = 5;

// Calculation modes of the section design.
const int32_t MODE_PLATE = 5;
const int32_t MODE_MEMBRANE = 6;
const int32_t MODE_SHELL = 7;

// Indices of a combination force row.
const int ROW_FACTOR = 0;
const int ROW_NX = 1;
const int ROW_MX = 4;
const int ROW_GLOBAL = 7;
const int ROW_VX = 8;
const int ROW_VY = 9;

// One call: the decoded code, the point's section data and the option words.
struct Call {
    Nachweisdaten* data;
    int32_t point;
    ResultSlotList* list;
    CheckCodeInfo info;
    int32_t kind;
    bool current;
    bool fire;
    double global1, global2;
    const int32_t* words;
    const float* values;
    int32_t w[7];
    int32_t vrdctMinimum;
    int32_t editionWord;
    int32_t serviceabilityWord;
    int32_t fatigueShearWord;
    int32_t concreteClass, steelType, lightweight;
    double base[4];             // 1o, 2o, 1u, 2u (cm²/m)
    double baseShear;
    bool baseShearUndetermined; // a design before left the station's links undetermined
    bool plain;                 // design as plain concrete
    bool shearOffSaid;          // the station's shear without shear design was warned (one situation says it)
};

int param_int(const Call& c, int key) { return Get_Check_Param_Int(c.words, c.info.paramSet, key); }
double param_real(const Call& c, int key) { return Get_Check_Param_Real(c.values, c.info.paramSet, key); }

// The check data's factor block (ten doubles); the driver writes the annex
// factors into it for the Eurocode families.
CheckFactorBlock* factor_block(Nachweisdaten* data)
{
    static CheckFactorBlock spare;
    if (data && data->reals && data->n >= 10)
        return reinterpret_cast<CheckFactorBlock*>(data->reals);
    spare = CheckFactorBlock{};
    if (data && data->reals)
        for (int32_t k = 0; k < data->n; ++k) spare.value[k] = data->reals[k];
    return &spare;
}

void abort_message(const char* text)
{
    if (FILE* f = Rcdesign_State().abortStream)
        std::fputs(text, f);
}

// Every end of a call.
int close(Call& c, int status)
{
    Finish_Nachweis_Result(c.data, c.point, c.list);
    return status;
}

int abort_call(Call& c, int failureClass, const char* text)
{
    abort_message(text);
    Mark_Slots_Failed(failureClass, c.list, c.kind);
    return close(c, failureClass);
}

bool active(const ResultSlot& s) { return s.status && s.status[0] != 0; }

// Step 2: the point must be a designable plane element with the check's main
// switch on.
bool point_data(Call& c)
{
    void *words = nullptr, *values = nullptr, *user = nullptr;
    if (!Call_Nachweispunkt_Callback(c.point, &words, &values, &user) || !words || !values)
        return false;
    c.words = static_cast<const int32_t*>(words);
    c.values = static_cast<const float*>(values);
    const int32_t element = c.words[3];
    if (c.words[0] != 3 || !(element == ELEMENT_PLATE || element == ELEMENT_MEMBRANE || element == ELEMENT_FOLDED ||
                             element == ELEMENT_SHELL))
        return false;
    if (c.kind < CHECK_KIND_DESIGN || c.kind > CHECK_KIND_WATER || c.words[11] == 0)
        return false;
    return c.kind == CHECK_KIND_DESIGN || param_int(c, CHECK_KIND_MAIN_SWITCH[c.kind]) != 0;
}

// Step 3: option words of the current families.
void option_words(Call& c)
{
    const int32_t element = c.words[3];
    int32_t* w = c.w;
    if (c.kind == CHECK_KIND_DESIGN) {
        bool wrong = false;
        for (int k = 0; k < 7; ++k) {
            const int32_t top = (k == 0 || k == 1 || k == 3) ? 1 : 2;
            if (w[k] < 0 || w[k] > top) {
                w[k] = 0;
                wrong = true;
            }
        }
        RcdesignState& s = Rcdesign_State();
        if (wrong && !s.optionsWarned) {
            PrintMessage("Nachweis Biegebemessung %s\nBitte überprüfen Sie die 'optionalen Einstellungen'!",
                         c.info.bridgeFlag ? "DIN-Fb 102" : "DIN 1045-1");
            s.optionsWarned = 1;
        }
    }
    c.vrdctMinimum = 1;
    c.editionWord = 0;
    c.serviceabilityWord = 0;
    c.fatigueShearWord = 0;
    bool edition = true;
    switch (c.kind) {
    case CHECK_KIND_DESIGN:
        if (element == ELEMENT_FOLDED) {
            c.vrdctMinimum = w[5] == 0;
            c.editionWord = w[6];
        } else if (element == ELEMENT_PLATE) {
            c.vrdctMinimum = w[4] == 0;
            c.editionWord = w[5];
        } else {
            c.vrdctMinimum = w[3] == 0;
            c.editionWord = w[4];
        }
        break;
    case CHECK_KIND_CRACK:
        c.editionWord = w[5];
        c.serviceabilityWord = w[4];
        break;
    case CHECK_KIND_FATIGUE:
        c.editionWord = element == ELEMENT_SHELL ? w[4] : w[5];
        c.serviceabilityWord = w[3];
        // Plates and folded plates switch the fatigue of the links with w4.
        // A shell's w4 is the edition, so its words leave no switch for it:
        // the stress range of the links (check parameter 109) given switches
        // it, as it does together with w4 for the others.
        if (element == ELEMENT_PLATE || element == ELEMENT_FOLDED)
            c.fatigueShearWord = w[4];
        else if (element == ELEMENT_SHELL)
            c.fatigueShearWord = 1;
        break;
    case CHECK_KIND_STRESS:
        edition = false;
        c.serviceabilityWord = w[3];
        break;
    default:
        edition = false;
        c.serviceabilityWord = w[1];
        break;
    }
    int32_t value = 0;
    if (c.info.bridgeFlag || !edition)
        value = 0;
    else if (c.editionWord == 2)
        value = 0;
    else if (c.editionWord == 0 || c.editionWord == 1)
        value = 1;
    else
        value = c.editionWord;
    c.editionWord = value;
    c.vrdctMinimum = Vrdct_Minimum_Applies(c.info, c.vrdctMinimum != 0, value) ? 1 : 0;
}

// Step 4 (and the old DIN 1045 words): concrete class and steel type.
void materials(Call& c)
{
    c.lightweight = 0;
    if (!c.current) {
        c.concreteClass = c.words[13];
        c.steelType = c.words[14];
        return;
    }
    c.concreteClass = Map_Concrete_Class(param_int(c, 27), c.info.ruleFamily, &c.lightweight);
    if (c.concreteClass == USER_CONCRETE_CLASS && param_real(c, 27) < 2200.0)
        c.lightweight = 1;
    c.steelType = Map_Steel_Type(param_int(c, 28), c.info.ruleFamily);
}

// Step 5: the record of the run and its material layers.
bool prepare_record(DesignPointRecord& r)
{
    RcdesignState& s = Rcdesign_State();
    if (!s.recordReady) {
        Init_Design_Point(&r);
        if (Alloc_Material_Layers(&r.material, 1, 2) != 0)
            return false;
        s.recordReady = 1;
        return true;
    }
    Clear_Design_Point(&r);
    Clear_Material_Model(&r.material);
    return true;
}

// Steps 6 and 7: annex, material model and geometry.
void fill_record(Call& c, DesignPointRecord& r, NAD_EC2* annex)
{
    MaterialModel& m = r.material;
    m.code = c.current ? 1 : 0;
    Set_DIN1045_Edition(c.current ? c.editionWord : Get_DIN1045_Edition());
    m.bridgeCode = c.info.bridgeFlag;
    m.austrianCode = c.info.reservedFlag;
    m.ec2Code = c.info.ec2Flag;
    m.ec2BridgeCode = c.info.en1992_2Flag;
    m.situation = c.current ? 2 : 0;
    if (annex && m.ec2Block)
        Copy_NAD_EC2(m.ec2Block, annex);
    ConcreteLayer& concrete = m.concrete[0];
    concrete.classNo = c.concreteClass;
    concrete.lightweight = c.lightweight;
    concrete.density = c.current && c.lightweight ? param_real(c, 27) : 2200.0;
    concrete.alphaInput = c.current && !Eurocode_Check(c.info.ec2Flag, c.info.en1992_2Flag) ? param_real(c, 37) : 0.0;
    for (int k = 0; k < m.steelCount; ++k) m.steel[k].typeNo = c.steelType;

    const float* v = c.values;
    r.thickness = v[0];
    r.stripWidth = 100.0;
    r.axisTop1 = v[10];
    r.axisBottom1 = v[12];
    r.axisTop2 = v[11];
    r.axisBottom2 = v[13];
    if (c.words[3] == ELEMENT_SHELL) {
        r.angle1 = 0.0;
        r.angle2 = 90.0;
        r.transformMethod = 3;
    } else {
        r.angle1 = v[1];
        r.angle2 = v[2];
        r.transformMethod = c.words[39];
    }
    r.netShape = 0;
    r.thicknessM = r.thickness * 0.01;
}

// Step 8: the section.
const char* section_fault(const DesignPointRecord& r)
{
    if (!(r.thickness >= TOL))
        return " Abbruch: Querschnittsabmessungen überprüfen !\n";
    if (!(r.axisTop1 >= TOL && r.axisBottom1 >= TOL && r.axisTop2 >= TOL && r.axisBottom2 >= TOL))
        return " Abbruch: Achsabstände überprüfen !\n";
    const double h = r.thickness - TOL;
    if (r.axisTop1 + r.axisBottom1 > h || r.axisTop2 + r.axisBottom2 > h)
        return " Abbruch: Achsabstände in Bezug auf die Querschnittsabmessungen überprüfen !\n";
    return nullptr;
}

// Step 9: base or input reinforcement and the presets of the rows.
void reinforcement_input(Call& c, const DesignPointRecord& r)
{
    if (c.kind == CHECK_KIND_DESIGN) {
        for (int k = 0; k < 4; ++k) c.base[k] = c.values[15 + k];
        c.baseShear = c.values[87];
    } else {
        double in[5] = {};
        Get_Eingangsbewehrung(c.point, in);
        for (int k = 0; k < 4; ++k) c.base[k] = in[k];
        c.baseShear = in[4];
        c.baseShearUndetermined = c.kind == CHECK_KIND_FATIGUE && Input_Links_Undetermined(c.point) != 0;
    }
    Preset_Value_Rows(c.list, c.kind, c.base, r.thicknessM);
}

// The member's values of its shear reinforcement and truss that the shear
// design reads, in the design and in the fatigue check of the links (current
// families): the steel of the links, the cover of the lever arm, the strut
// angle and its simplification, and the angle of the links (a shell's 45°).
void link_options(const Call& c, DesignPointRecord& r, int32_t element)
{
    r.shearRule = 2;
    r.shearSteelType = Map_Steel_Type(param_int(c, 29), c.info.ruleFamily);
    r.coverVD = param_real(c, 108);
    r.strutAngle = r.strutAngleCopy = param_real(c, 52);
    r.shearAlpha = element == ELEMENT_SHELL ? 45.0 : param_real(c, 57);
    r.simplifiedAssumption = param_int(c, 63);
}

// Step 10.6: the shear block.
// switched_off: the options of the shear step as if the member's shear switch
// were on (only to look at the shear a switched-off member carries).
void shear_options(Call& c, DesignPointRecord& r, bool switched_off = false)
{
    const int32_t element = c.words[3];
    r.shearResults[0] = r.shearResults[1] = -1.0;
    if (!(c.kind == CHECK_KIND_DESIGN && c.w[0] != 0 && (switched_off || param_int(c, 30) != 0))) {
        r.shearEnable = 0;
        // The fatigue check of the links designs them as the design does.
        if (c.kind == CHECK_KIND_FATIGUE && c.current && c.fatigueShearWord != 0 && element != ELEMENT_MEMBRANE) {
            link_options(c, r, element);
            if (r.shearAlpha < 0.001) r.shearAlpha = 90.0;
        }
        return;
    }
    r.shearEnable = c.w[0];
    r.shearOption1 = c.w[1];
    if (!c.current) {
        r.shearRule = c.words[17] ? 2 : 1;
        r.shearSteelType = c.words[15];
        r.shearMinimum = c.words[18] == 0 ? 1 : c.words[18] == 1 ? 0 : c.words[18];
        r.shearRange = c.words[19] - 1;
        r.shearJoint = c.words[21];
        r.principalCheckRule = c.w[3];
        r.shearAlpha = 90.0;
        return;
    }
    if (element == ELEMENT_MEMBRANE) {
        r.shearSteelType = r.material.steel[0].typeNo;
        const double f = param_real(c, 57);
        r.membraneShearFactor = f > 10.0 ? 1.0 : f;
        r.shearAlpha = 90.0;
        return;
    }
    link_options(c, r, element);
    r.shearMinimum = param_int(c, 40) < 1 && c.w[1] != 0;
    r.shearJoint = param_int(c, 44);
    r.jointSurface = param_int(c, 45);
    r.jointCheck = 1;
    r.shearFactor = 1.0;
    r.jointFactor = param_int(c, 65) ? 0.01 : 0.0;
    r.shearBridgeFlag = c.info.en1992_2Flag;
    r.shearWidth = r.stripWidth;
    r.vrdctMinimum = c.vrdctMinimum;
    r.increaseLongitudinal = param_int(c, 43);
    r.leverArmRule = c.w[2];
    r.shearInDirections = c.w[3] == 0 && element != ELEMENT_SHELL;
}

// Step 10: design options; null, or the text of an abort (class 2).
const char* design_options(Call& c, DesignPointRecord& r)
{
    const int32_t element = c.words[3];
    c.plain = false;
    if (c.current) {
        const int p38 = param_int(c, 38);
        c.plain = p38 < 0;
        r.minReinforcement = c.kind == CHECK_KIND_DESIGN && c.w[1] != 0 && p38 > 0 ? p38 : 0.0;
        if (element == ELEMENT_MEMBRANE)
            r.minReinforcementRule = 3;
        else if (element == ELEMENT_PLATE)
            r.minReinforcementRule = 1;
        else
            r.minReinforcementRule = r.minReinforcement == 2.0 ? 1 : r.minReinforcement == 3.0 ? 3 : 0;
        r.maxRatio = Given_Largest_Ratio(c.values[55], true, c.concreteClass);
        r.xdLimit = Eurocode_Check(c.info.ec2Flag, c.info.en1992_2Flag) ? c.values[95]
                                                                          : Limit_Ratio_By_Class(&r.material, 0.0);
        r.minReinforcementDirection = param_int(c, 42);
    } else {
        r.minReinforcement = c.kind == CHECK_KIND_DESIGN && c.words[37] == 2 ? 0.8 : 0.0;
        r.maxRatio = Given_Largest_Ratio(c.values[55], false, c.concreteClass);
        r.minReinforcementDirection = 2;
    }
    // Both families give the maximum as a ratio in percent.
    r.maxRatioInPercent = 1;
    r.designMode = c.words[10] == 1 ? 3 : 1;
    r.baseReinforcement = ElementLayerValues{c.base[0], c.base[2], c.base[1], c.base[3]};
    r.baseShearReinforcement = c.baseShear;
    r.transverseRatio = c.kind == CHECK_KIND_DESIGN && !(c.current && c.w[1] == 0) ? param_real(c, 54) : 0.0;
    shear_options(c, r);
    if (c.plain) {
        if (c.fire)
            return " Abbruch: unbewehrter Querschnitt kann nicht brandbemessen werden !\n";
        for (double b : c.base)
            if (b > TOL)
                return " Abbruch: unbewehrter Querschnitt mit Bewehrung ?\n";
        r.designMode = 4;
        r.minReinforcement = 0.0;
        r.netShape = 3;
        r.shearInDirections = 0;
    }
    return nullptr;
}

// Step 11: the load rows of the four check load vectors.
const char* check_vectors(DesignPointRecord& r)
{
    struct Vec {
        CheckLoadVector* v;
        int rows;
        int allocated;
        const char* text;
    };
    const Vec vecs[4] = {{&r.crackLoads, 1, 1, " Abbruch: Speicherfehler Rissnachweis !\n"},
                         {&r.fatigueLoads, 2, 2, " Abbruch: Speicherfehler Ermüdungsnachweis !\n"},
                         {&r.stressLoads, 1, 2, " Abbruch: Speicherfehler Spannungsnachweis !\n"},
                         {&r.waterLoads, 1, 1, " Abbruch: Speicherfehler Dichtigkeitsnachweis !\n"}};
    for (const Vec& e : vecs) {
        if (Alloc_Load_Records(&e.v->loads, e.allocated) != -1) {
            e.v->count = 0;
            return e.text;
        }
        e.v->count = e.rows;
        for (int k = 0; k < e.allocated; ++k) e.v->loads[k].w[ROW_FACTOR] = 1.0;
    }
    return nullptr;
}

// f_ck of the concrete class for the partial factors.
double class_fck(const Call& c)
{
    if (c.concreteClass <= 4)
        return 12.0;
    if (c.concreteClass < USER_CONCRETE_CLASS)
        return Concrete_Class_Tables.fck[c.concreteClass - 5];
    return param_real(c, 36);
}

// Partial factors and alpha_cc of a design pass of a current family
// (situation 0 persistent and transient, 1 accidental, 2 seismic).
void design_factors(const Call& c, MaterialModel& m, int situation, const CheckFactorBlock* factors,
                    const NAD_EC2* annex)
{
    const double fck = class_fck(c);
    Get_Situation_Factors(factors, situation, &m.gammaC, &m.gammaS);
    Get_Partial_Factors(c.info.paramSet, fck, 2, &m.gammaC, &m.gammaS, annex);
    if (c.plain && !Eurocode_Check(c.info.ec2Flag, c.info.en1992_2Flag))
        m.gammaC = Get_Gamma_Concrete(m.situation, fck, m.gammaC);
    m.concrete[0].alphaCC = m.concrete[0].alphaInput;
}

// The values of a user concrete (class above 29) and a user steel (type
// above 12).
void user_materials(const Call& c, MaterialModel& m)
{
    if (c.concreteClass > 29) {
        const double fck = param_real(c, 36);
        Set_Layer_Values(&m, 0, 0, fck, param_real(c, 37) * fck, param_real(c, 38), param_real(c, 39),
                         param_real(c, 40), param_real(c, 56), param_real(c, 116));
    }
    if (c.steelType > 12)
        for (int layer = 0; layer < 2; ++layer)
            Set_Layer_Values(&m, 1, layer, param_real(c, 41), param_real(c, 42), param_real(c, 43),
                             param_real(c, 43), param_real(c, 44), param_real(c, 44), 0.0);
}

// Step 12.1 and 12.2: partial factors and user materials of a pass.
void pass_materials(Call& c, DesignPointRecord& r, int situation, const CheckFactorBlock* factors,
                    const NAD_EC2* annex)
{
    MaterialModel& m = r.material;
    ConcreteLayer& concrete = m.concrete[0];
    if (c.current && c.kind == CHECK_KIND_DESIGN) {
        design_factors(c, m, situation, factors, annex);
    } else if (c.current) {
        const bool eurocode = Eurocode_Check(c.info.ec2Flag, c.info.en1992_2Flag);
        const double* gc = eurocode ? Get_NAD_EC2_Double(annex, 57) : nullptr;
        const double* gs = eurocode ? Get_NAD_EC2_Double(annex, 58) : nullptr;
        m.gammaC = gc ? *gc : 1.0;
        m.gammaS = gs ? *gs : 1.0;
        concrete.alphaCC = 1.0;
        // The stress laws of the checks keep 1.0, but the fatigue strength
        // f_cd,fat = beta_cc f_cd (1 - f_ck / 250) is formed from the design
        // strength f_cd = alpha_cc f_ck / gamma_c: the fatigue check takes
        // the design's alpha_cc (the check's alpha where given, else the
        // norm's: DIN 1045-1 0.85, lightweight 0.75; EN 1992 the annex).
        m.alphaFromAnnex = c.kind == CHECK_KIND_FATIGUE ? 1 : 0;
    } else {
        m.gammaC = m.gammaS = 1.0;
        m.situation = 0;
        concrete.alphaCC = 1.0;
    }
    user_materials(c, m);
}

// The concrete's design strength f_cd of the ultimate design of the point
// (the first pass of a design check: persistent and transient situation),
// for a current family's fatigue check: the fatigue of its links takes the
// strut angle of that design (tan theta_fat = sqrt(tan theta)), whose rules
// work with f_cd (DIN 1045-1 (73), (74); the German annex (6.7aDE),
// (6.7bDE)) where the check works with unit factors. The model is set up as
// for that pass, read and left for the check's own pass to set up again. 0
// when it cannot be set up.
double ultimate_fcd(const Call& c, DesignPointRecord& r, const CheckFactorBlock* factors, const NAD_EC2* annex)
{
    MaterialModel& m = r.material;
    design_factors(c, m, 0, factors, annex);
    user_materials(c, m);
    if (Setup_Stress_Strain(&m, 0) != 0) return 0.0;
    const double fcd = m.concrete[0].fcd;
    return std::isfinite(fcd) && fcd > 0.0 ? fcd : 0.0;
}

struct Collected {
    int32_t n;
    bool membraneOnly;
    bool plateOnly;
};

// Step 12.5: one combination force row per taken slot.
Collected collect_loads(Call& c, DesignPointRecord& r, int situation, bool bySituation)
{
    Collected out{0, true, true};
    const double scale = Rcdesign_State().crackLoadFactor;
    const int32_t element = c.words[3];
    if (element == ELEMENT_FOLDED)
        out.membraneOnly = false;
    for (int32_t i = 0; i < c.list->count; ++i) {
        ResultSlot& s = c.list->slots[i];
        if (!active(s) || !Is_Slot_Of_Check(&s, c.kind) || !s.forces)
            continue;
        if (bySituation && Slot_Situation(&s) != situation)
            continue;
        double f[8];
        for (int k = 0; k < 8; ++k) {
            f[k] = s.forces[6 + k] * (k < 6 ? scale : 1.0);
            if (std::fabs(f[k]) < ZERO_FORCE)
                f[k] = 0.0;
        }
        bool allZero = true;
        for (double v : f) allZero = allZero && v == 0.0;
        if (c.kind == CHECK_KIND_DESIGN && allZero) {
            Mark_Slot_Kind(&s, CHECK_KIND_DESIGN, r.shearEnable, 0);
            continue;
        }
        if (c.kind == CHECK_KIND_STRESS && f[0] == 0.0 && f[1] == 0.0 && f[2] == 0.0 && f[3] == 0.0 && f[4] == 0.0 &&
            f[5] == 0.0) {
            Mark_Slot_Kind(&s, CHECK_KIND_STRESS, 0, 0);
            continue;
        }
        if (r.shearEnable && element != ELEMENT_MEMBRANE) {
            // A token shear force keeps the shear design going. A shell of
            // revolution carries its shear force along the meridian only: a
            // token hoop component would turn the shear direction (and the
            // normal force taken along it) away from the meridian.
            if (f[6] == 0.0) f[6] = ZERO_FORCE;
            if (f[7] == 0.0 && element != ELEMENT_SHELL) f[7] = ZERO_FORCE;
        }
        CombinationForceRow& row = r.designLoads.loads[out.n++];
        row = CombinationForceRow{};
        row.w[ROW_FACTOR] = c.global1;
        for (int k = 0; k < 6; ++k) row.w[ROW_NX + k] = f[k];
        row.w[ROW_GLOBAL] = c.global2;
        row.w[ROW_VX] = f[6];
        row.w[ROW_VY] = f[7];
        if (f[3] != 0.0 || f[4] != 0.0 || f[5] != 0.0 || f[6] != 0.0 || f[7] != 0.0)
            out.membraneOnly = false;
        if (f[0] != 0.0 || f[1] != 0.0 || f[2] != 0.0)
            out.plateOnly = false;
    }
    r.designLoads.count = out.n;
    return out;
}

// Step 12.6: calculation mode; false when the loads do not fit the element.
bool choose_mode(Call& c, DesignPointRecord& r, const Collected& got)
{
    const int32_t element = c.words[3];
    bool ok = true;
    int32_t mode = MODE_SHELL;
    if (element == ELEMENT_MEMBRANE) {
        ok = got.membraneOnly;
        mode = MODE_MEMBRANE;
    } else if (element == ELEMENT_PLATE) {
        ok = got.plateOnly;
        mode = MODE_PLATE;
    } else {
        mode = got.membraneOnly ? MODE_MEMBRANE : got.plateOnly ? MODE_PLATE : MODE_SHELL;
    }
    if (!ok)
        return false;
    r.calcMode = mode;
    if (mode == MODE_MEMBRANE) {
        for (int32_t k = 0; k < got.n; ++k) {
            double* w = r.designLoads.loads[k].w;
            for (int j = 0; j < 3; ++j) {
                w[ROW_MX + j] = w[ROW_NX + j];
                w[ROW_NX + j] = 0.0;
            }
        }
        r.shearEnable = 0;
    }
    return true;
}

// A member whose shear design is off (its switch, key 30) under a kind-1 check
// of the current families that designs shear (w0): the check gives it no
// links, and where V_Ed exceeds V_Rd,c it needs some. The point is designed
// once more with the shear step on, without a message stream; its results are
// only looked at (the slots keep the design without shear, and the next
// situation or point sets its own options). Each such station is warned, as
// a station that cannot be designed is, with its largest V_Ed over V_Rd,c.
constexpr int32_t kWarnShearSwitchedOff = 6122;

void look_at_switched_off_shear(Call& c, DesignPointRecord& r)
{
    if (c.shearOffSaid || c.kind != CHECK_KIND_DESIGN || !c.current || c.fire || c.w[0] == 0 ||
        param_int(c, 30) != 0)
        return;
    if (c.words[3] == ELEMENT_MEMBRANE || r.calcMode == MODE_MEMBRANE)
        return;
    int32_t member = 0;
    const float* reals = nullptr;
    if (!Get_Batch_Station(c.point, &member, &reals) || !reals)
        return;
    shear_options(c, r, true);
    r.shearEnable = c.w[0];
    const int status = Calc_Nachweis_Punkt(&r, nullptr);
    r.shearEnable = 0;
    if (status != 0 || !r.combinations)
        return;
    int worst = -1;
    double worstRatio = 0.0;
    for (int32_t i = 0; i < r.designLoads.outCount; ++i) {
        const CombinationRecord& k = r.combinations[i];
        if (static_cast<uint32_t>(k.status) & (COMB_SHEAR_SKIPPED | COMB_FAILURE_MASK))
            continue;
        const double v = std::fabs(k.shearForce[0]);
        if (!(k.shearVRdc >= 0.0) || !(v > k.shearVRdc + 0.005))
            continue;
        const double ratio = k.shearVRdc > 0.0 ? v / k.shearVRdc : 1e300;
        if (worst < 0 || ratio > worstRatio) {
            worst = i;
            worstRatio = ratio;
        }
    }
    if (worst < 0)
        return;
    c.shearOffSaid = true;
    // The check whose data the call designs, for its number.
    char check[40] = "Nachweis";
    const Nachweisgruppe* checks = Get_Aktuelle_Nachweisgruppe();
    for (int i = 0; i < Get_Nachweis_Anzahl(checks); ++i) {
        const Nachweis* n = Get_Nachweis(checks, i);
        if (n && Get_Nachweisdaten(n) == c.data) {
            std::snprintf(check, sizeof check, "Nachweis %d", static_cast<int>(n->header.id));
            break;
        }
    }
    const CombinationRecord& k = r.combinations[worst];
    Write_Nachweis_Error(kWarnShearSwitchedOff, NW_ERROR_WARNING,
                         "%s (Typ %d), Stab %d bei s = %.2f m: v_Ed = %.2f kN/m ist größer als v_Rd,c = %.2f kN/m, "
                         "aber die Querkraftbemessung des Stabes ist aus (Schalter an Stelle %d der ganzen Zahlen ist "
                         "0): der Nachweis gibt dem Stab hier keine Querkraftbewehrung.",
                         check, static_cast<int>(c.data ? c.data->type_number : 0), member, double(reals[0]),
                         std::fabs(k.shearForce[0]), k.shearVRdc, Rc_Member_Int_Place(c.info.paramSet, 30));
}

// Step 12.7: fatigue needs two combinations.
void mark_single_fatigue(Call& c)
{
    for (int32_t i = 0; i < c.list->count; ++i) {
        ResultSlot& s = c.list->slots[i];
        if (active(s) && Is_Slot_Of_Check(&s, c.kind))
            s.status[1] |= SLOT_FATIGUE;
    }
}

} // namespace

int Calc_Stbmrt_Nachweis(Nachweisdaten* data, int32_t point, ResultSlotList* list)
{
    Call c{};
    c.data = data;
    c.point = point;
    c.list = list;
    // Step 1: the code.
    c.info = Decode_Check_Info(data ? data->type_number : 0);
    c.kind = c.info.kind;
    c.current = c.info.result == 1;
    CheckFactorBlock* factors = factor_block(data);
    if (c.kind == 9 || c.kind == 7 || c.kind == 8 || c.kind == CHECK_KIND_END_17)
        return close(c, 0);
    if (c.kind == CHECK_KIND_FIRE) {
        c.kind = CHECK_KIND_DESIGN;
        c.global1 = c.global2 = 1.0;
        c.fire = true;
    } else if (c.current) {
        c.global1 = c.global2 = 1.0;
    } else {
        c.global1 = Get_Check_Factor(factors, FACTOR_GLOBAL_1);
        c.global2 = Get_Check_Factor(factors, FACTOR_GLOBAL_2);
    }
    if (!c.current && c.global2 < TOL)
        c.global2 = 1.75;
    // Step 2: the point.
    if (!list || !point_data(c))
        return close(c, 0);
    // Step 3: option words (old DIN 1045 reads them unchecked).
    for (int k = 0; k < 7; ++k)
        c.w[k] = data && data->ints && k < data->m ? data->ints[k] : 0;
    if (c.current)
        option_words(c);
    // Step 4: materials. Negative choices pass the maps unchanged and would
    // index the class and type tables before their start.
    materials(c);
    if (c.concreteClass < 0 || c.steelType < 0)
        return abort_call(c, FAIL_INPUT, " Abbruch: Fehler bei den Materialdaten !\n");
    // Step 5: record and material model.
    RcdesignState& st = Rcdesign_State();
    DesignPointRecord& r = st.record;
    if (!prepare_record(r))
        return abort_call(c, FAIL_MEMORY, " Abbruch: Materialdaten - Speicherfehler\n");
    // Step 6: national annex of the Eurocode families.
    NAD_EC2* annex = nullptr;
    if (Eurocode_Check(c.info.ec2Flag, c.info.en1992_2Flag)) {
        annex = Get_Run_NAD_EC2();
        Copy_EC2_Factors(factors, annex, c.info.en1992_2Flag);
    }
    // Step 7: record filling.
    fill_record(c, r, annex);
    // Step 8: the section.
    if (const char* fault = section_fault(r))
        return abort_call(c, FAIL_INPUT, fault);
    // Step 9: reinforcement input.
    reinforcement_input(c, r);
    // Step 10: design options.
    bool designSwitch = c.kind == CHECK_KIND_DESIGN;
    if (c.kind == CHECK_KIND_CRACK) designSwitch = c.w[1] != 0;
    if (c.kind == CHECK_KIND_FATIGUE || c.kind == CHECK_KIND_WATER) designSwitch = c.w[0] != 0;
    if (c.kind == CHECK_KIND_STRESS) designSwitch = c.w[2] != 0;
    if (const char* fault = design_options(c, r))
        return abort_call(c, FAIL_INPUT, fault);
    const int32_t shearAsked = r.shearEnable;
    // Values shared with the engine and the crack check.
    EngineState& engine = Engine_State();
    engine.tensionLimit = 0.2;
    engine.compressionLimit = 0.3;
    st.crackLoadFactor = c.kind == CHECK_KIND_CRACK && c.current && c.w[3] == 0 ? 0.0 : 1.0;
    // Step 11: the check load vectors.
    if (const char* fault = check_vectors(r))
        return abort_call(c, FAIL_MEMORY, fault);

    // Step 12: design situations.
    const bool threePasses = c.current && c.kind == CHECK_KIND_DESIGN;
    const int passes = threePasses ? 3 : 1;
    int status = 0;
    if (c.current && c.kind == CHECK_KIND_FATIGUE) r.ultimateFcd = ultimate_fcd(c, r, factors, annex);
    for (int situation = 0; situation < passes; ++situation) {
        pass_materials(c, r, situation, factors, annex);
        if (Setup_Stress_Strain(&r.material, 0) != 0)
            return abort_call(c, FAIL_INPUT, " Abbruch: Fehler bei den Materialdaten !\n");
        if (Alloc_Load_Records(&r.designLoads.loads, list->count) != -1) {
            r.designLoads.count = 0;
            return abort_call(c, FAIL_MEMORY, " Abbruch: Speicherfehler bei den Lasten !\n");
        }
        r.shearEnable = shearAsked;
        const Collected got = collect_loads(c, r, situation, threePasses);
        if (got.n == 0) {
            if (threePasses && situation < 2)
                continue;
            return close(c, 0);
        }
        if (!choose_mode(c, r, got))
            return abort_call(c, FAIL_INPUT, " Abbruch: Lasteingabe überprüfen !\n");
        if (c.kind == CHECK_KIND_FATIGUE && got.n == 1) {
            mark_single_fatigue(c);
            return close(c, 0);
        }
        if (!designSwitch)
            break;
        r.shearEnable = 0;
        status = Calc_Nachweis_Punkt(&r, st.abortStream);
        if (status < 0)
            return close(c, status);
        if (c.kind == CHECK_KIND_DESIGN) {
            const int bendingFailed = Evaluate_Bending_Results(&r, list, threePasses ? situation : -1, point);
            const ShearPass pass{point, shearAsked, c.words[3], threePasses ? situation : -1, bendingFailed != 0};
            const int shearStatus = Run_Shear_Results(&r, list, pass);
            if (shearStatus < 0)
                return close(c, shearStatus);
            if (!bendingFailed)
                look_at_switched_off_shear(c, r);
            continue;
        }
        if (!r.combinations)
            return abort_call(c, FAIL_INPUT, " Abbruch: Speicherfehler bei den Ergebnisdaten !\n");
        break;
    }
    if (c.kind == CHECK_KIND_DESIGN)
        return close(c, 0);
    // Step 13: the serviceability kinds.
    ServiceabilityRun run{point, c.kind, c.current, c.info.bridgeFlag != 0, c.info.paramSet, c.words, c.values, c.w,
                          factors->value, c.global1, designSwitch, status, c.serviceabilityWord,
                          c.fatigueShearWord, {c.base[0], c.base[1], c.base[2], c.base[3]}, c.baseShear,
                          c.baseShearUndetermined};
    return close(c, Run_Check_Kinds(&r, list, run));
}
