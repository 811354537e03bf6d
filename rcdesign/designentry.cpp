// Section-design entry of one design point. The steps run in a fixed order:
// reset, serviceability preconditions, material, plain-concrete switch, force
// transformation of the design loads and of every requested check, minimum
// and maximum reinforcement, crack, fatigue, stress and water-tightness
// input, further preparation of the current families, layer areas, then
// either the failure exit or the strip model and the engine. A validation
// failure lets the later steps complete the input and fails the point at
// the end; a few failures leave at once.
#include "rcdesign/designentry.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

#include "base/memhelp.h"
#include "material/creep.h"
#include "material/matsetup.h"
#include "material/matvalues.h"
#include "material/stripctx.h"
#include "nad/nadec2.h"
#include "nad/nadnorm.h"
#include "rcdesign/bemessungspunkt.h"
#include "rcdesign/checkcode.h"
#include "rcdesign/designalloc.h"
#include "rcdesign/forcetr.h"
#include "rcdesign/rcstate.h"

namespace {

const double TINY = 0.001;
const double START_LAYER_AREA = 0.0001;     // m²/m
const double CREEP_END_AGE = 25550.0;       // days, 70 years
const int STEEL_GLASS_FIBRE = 5;
const int STEEL_LATTICE = 6;
const int SHEAR_LATTICE = 13;
const int NAD_ALPHA_CC_PLAIN = 64;          // double position of alpha_cc,pl

// Design-row words (see the force transformation).
const int R_FACTOR = 0;
const int R_FORCE_FIRST = 1, R_FORCE_LAST = 6;

void say(FILE* messages, const char* text)
{
    if (messages) std::fputs(text, messages);
}

bool current_family(const DesignPointRecord& r) { return r.material.code == 1; }
bool old_din(const DesignPointRecord& r) { return r.material.code == 0; }
bool eurocode_family(const DesignPointRecord& r)
{
    return Eurocode_Check(r.material.ec2Code, r.material.ec2BridgeCode);
}
bool has_concrete(const DesignPointRecord& r) { return r.material.concrete && r.material.concreteCount > 0; }
bool has_steel(const DesignPointRecord& r, int n) { return r.material.steel && r.material.steelCount >= n; }

// Parameter set handed to the partial factors and the creep rules.
int family_code(const DesignPointRecord& r)
{
    if (r.material.ec2Code) return PARAM_SET_EC2;
    if (r.material.ec2BridgeCode) return PARAM_SET_EN1992_2;
    return PARAM_SET_DIN1045_1;
}

// Quotient that stays finite for a missing denominator.
double ratio_of(double value, double reference)
{
    return reference > TINY ? value / reference : 0.0;
}

// ---- Step 1: results back to their start.
void reset_results(DesignPointRecord& r)
{
    DesignPointResults& res = r.results;
    for (void*& list : res.resultList) {
        Mem_Free(__FILE__, __LINE__, "result list", list);
        list = nullptr;
    }
    // What the reset leaves alone: the governing rows of the water-tightness
    // check, the crack results the crack check always writes, one engine
    // value and the engine's further result blocks.
    const LayerInts waterGoverning = res.waterGoverning;
    const LayerValues barSpacing = res.crackBarSpacing;
    const LayerValues widthCalc = res.crackWidthCalc;
    const LayerValues tensionArea = res.crackTensionArea;
    const int32_t engineInt = res.engineInt;
    void* const blocks[2] = {res.resultBlock[0], res.resultBlock[1]};
    std::memset(&res, 0, sizeof res);
    res.waterGoverning = waterGoverning;
    res.crackBarSpacing = barSpacing;
    res.crackWidthCalc = widthCalc;
    res.crackTensionArea = tensionArea;
    res.engineInt = engineInt;
    res.resultBlock[0] = blocks[0];
    res.resultBlock[1] = blocks[1];
    for (int j = 0; j < LAYER_COUNT; ++j) {
        res.crackGoverning.v[j] = -1;
        res.stressGoverning.v[j] = -1;
    }
    // The combination records of the last call are cleared by the caller:
    // the force transformation clears them anyway when it makes new rows.
}

// The records of the last call, cleared unless the transformation (which
// reads and writes none of them before) cleared them already.
void clear_old_records(DesignPointRecord& r, int oldCount, long long clearedBefore)
{
    if (!r.combinations || Combination_Records_Cleared() != clearedBefore) return;
    for (int i = 0; i < oldCount; ++i) Clear_Combination_Record(&r.combinations[i]);
}

// ---- Step 2: what the serviceability run needs.
bool serviceability_preconditions(DesignPointRecord& r, FILE* messages)
{
    if (r.runMode != 0 && r.runMode != 4) return true;
    if (old_din(r)) {
        if (r.stressEnable) {
            say(messages, " DIN 1045: Spannungsnachweis nicht erforderlich !\n");
            r.stressEnable = 0;
        }
        r.waterEnable = 0;
    }
    if (r.runMode == 4 && !r.crackEnable && !r.fatigueEnable && !r.stressEnable &&
        !(r.waterEnable && r.waterMode == 1)) {
        say(messages, " Kein Nachweis im Gebrauchszustand definiert !\n");
        return false;
    }
    return true;
}

// ---- Step 3.4: creep coefficient and shrinkage strain of concrete layer 0.
void creep_and_shrinkage(DesignPointRecord& r)
{
    ConcreteLayer& c = r.material.concrete[0];
    if (!c.creepOn && !c.shrinkOn) return;
    const double sectionArea = r.thicknessM * 10000.0;     // cm² of the strip
    const double dryingPerimeter = 2.0 * r.stripWidth;      // cm, both faces dry
    double h0 = c.notionalSize;                             // cm
    if (h0 <= -TINY) {
        if (c.dryingArea < TINY) c.dryingArea = sectionArea;
        if (c.dryingPerimeter < TINY) c.dryingPerimeter = dryingPerimeter;
        h0 = 2.0 * c.dryingArea / c.dryingPerimeter;
    } else if (h0 < TINY) {
        h0 = dryingPerimeter > 0.0 ? 2.0 * sectionArea / dryingPerimeter : 0.0;
    }
    c.relHumidity = std::clamp(c.relHumidity, 40.0, 100.0);
    Set_Creep_Code(family_code(r));
    if (c.creepOn) {
        double t0 = std::min(c.loadAge, CREEP_END_AGE);
        c.creepCoeff = Calc_Kriechzahl(c.relHumidity, c.cementClass, h0 * 10.0, t0, CREEP_END_AGE, c.fcm, nullptr) *
                       c.creepFactor;
    }
    if (c.shrinkOn)
        c.shrinkStrain = Calc_Schwindmass_Wert(c.relHumidity, c.cementClass, h0 * 10.0, 0.0, CREEP_END_AGE, c.fcm,
                                               c.fck, nullptr);
}

// ---- Step 3 (current families).
void material_values(DesignPointRecord& r)
{
    MaterialModel& m = r.material;
    if (!has_concrete(r)) return;
    const double fck = m.concrete[0].fck;
    // Situation kind 2 carries the factors the caller has made final (the
    // driver: the check's pair with gamma_c' of DIN 1045-1 5.3.3 (9) for
    // C55/67 and above, 1.0 for the serviceability kinds). Reducing them
    // here again would lower f_cd once more with every call of a point (the
    // bending design, then the shear design: V_Rd,max of C70/85 by 0.96²).
    if (m.situation != 2) Get_Partial_Factors(family_code(r), fck, m.situation, &m.gammaC, &m.gammaS, m.ec2Block);
    double xd = r.xdLimit;
    if (xd < TINY) {
        if (r.calcMode == 6)
            xd = (fck < 54.9 && !m.concrete[0].lightweight) ? 0.45 : 0.35;
        else if (!eurocode_family(r))
            xd = Limit_Ratio_By_Class(&m, xd);
    }
    m.xiLim = xd;
    Setup_Stress_Strain(&m, 0);
    creep_and_shrinkage(r);
}

// ---- Step 5: transformation of the design loads and the check loads.
// Enable after the transformation: 0 failed, 1 only zero forces, 2 forces.
int32_t enable_after(int result)
{
    return result < 0 ? 0 : result == 0 ? 1 : 2;
}

// False: the point fails at once.
bool transform_forces(DesignPointRecord& r, int dirs, FILE* messages)
{
    const int mode = r.calcMode;
    if (mode != 5 && mode != 6) {
        if (r.transformMethod == TRANSFORM_PLUS_MINUS || r.transformMethod == TRANSFORM_PLUS_MINUS_ORTHO) {
            say(messages, " Transformation der Schnittgrößen nur nach 'Thürlimann' möglich !\n");
            r.transformMethod = TRANSFORM_THUERLIMANN;
        }
    } else if (r.transformMethod == TRANSFORM_PLUS_MINUS_ORTHO) {
        if (r.netShape == 0 && r.angle2 != 90.0) {
            say(messages, " Transformationsverfahren gilt nur für ein orthogonales Bewehrungsnetz !\n");
            r.angle2 = 90.0;
        } else if (r.netShape >= 2) {
            say(messages, " Transformationsverfahren gilt nur für ein orthogonales Bewehrungsnetz !\n");
            return false;
        }
    }
    if (std::fabs(r.angle2) < TINY) r.angle2 = TINY;

    // Without a load combination there is no design row: rows of an earlier
    // point must not be designed again.
    if (r.designLoads.count < 1) r.designLoads.outCount = 0;
    const DesignForceRow* before = r.designLoads.out;
    if (Calc_Richtungsschnittgroessen(&r, &r.designLoads, dirs, FORCE_KIND_DESIGN) < 0) {
        // New rows without their combination records: no row is usable.
        if (r.designLoads.out != before) r.designLoads.outCount = 0;
        return false;
    }
    if (r.crackEnable)
        r.crackEnable = enable_after(Calc_Richtungsschnittgroessen(&r, &r.crackLoads, dirs, FORCE_KIND_CHECK));
    if (r.fatigueEnable)
        r.fatigueEnable = enable_after(Calc_Richtungsschnittgroessen(&r, &r.fatigueLoads, dirs, FORCE_KIND_FATIGUE));
    if (r.stressEnable)
        r.stressEnable = enable_after(Calc_Richtungsschnittgroessen(&r, &r.stressLoads, dirs, FORCE_KIND_CHECK));
    if (r.waterEnable && r.waterMode == 1)
        r.waterEnable = enable_after(Calc_Richtungsschnittgroessen(&r, &r.waterLoads, dirs, FORCE_KIND_CHECK));
    if (r.fireEnable)
        r.fireEnable = enable_after(Calc_Richtungsschnittgroessen(&r, &r.fireLoads, dirs, FORCE_KIND_CHECK));
    return true;
}

// ---- Step 6: pseudo-combinations of the minimum reinforcement. Answers
// the number of rows added to outCount.
int add_minimum_rows(DesignPointRecord& r, int dirs, FILE* messages)
{
    CheckLoadVector& v = r.designLoads;
    const int oldCount = std::max(v.outCount, 0);
    const int total = std::max(dirs, ENTRY_LAYERS) + oldCount;
    DesignForceRow* rows = nullptr;
    CombinationRecord* records = nullptr;
    bool ok = Alloc_Design_Forces(&rows, total) == -1;
    if (ok) ok = Alloc_Combination_Records(&records, total) == -1;
    if (!ok) {
        Free_Design_Forces(&rows);
        say(messages, " Speicherfehler\n");
        r.minReinforcement = 0.0;
        return 0;
    }
    if (oldCount > 0 && v.out) std::memcpy(rows, v.out, sizeof(DesignForceRow) * static_cast<size_t>(oldCount));
    for (int i = oldCount; i < total; ++i) rows[i].w[R_FACTOR] = 1.0;
    Free_Design_Forces(&v.out);
    v.out = rows;
    Free_Combination_Records(&r.combinations);
    r.combinations = records;
    v.outCount = oldCount + ENTRY_LAYERS;
    return ENTRY_LAYERS;
}

// Plain-concrete design values of the current families.
void plain_concrete_values(DesignPointRecord& r)
{
    MaterialModel& m = r.material;
    if (!has_concrete(r)) return;
    ConcreteLayer& c = m.concrete[0];
    if (eurocode_family(r) && m.ec2Block) {
        const double* alphaPlain = Get_NAD_EC2_Double(m.ec2Block, NAD_ALPHA_CC_PLAIN);
        if (c.alphaInput < TINY && alphaPlain) c.alphaCC = *alphaPlain;
    } else if (m.situation != 2) {
        // Situation kinds 0 and 1 give the plain-concrete factor as a value
        // of its own (1.8 and 1.55, reduced for high-strength concrete).
        // Under kind 2 it is 1.2 times the factor handed over, and the
        // caller (the driver) has already made that factor final with it:
        // applying it here would raise gamma_c again with every call of a
        // point (1.5 x 1.2 = 1.8, then 2.16 in the bending call and 2.59 in
        // the shear call).
        m.gammaC = Get_Gamma_Concrete(m.situation, c.fck, m.gammaC);
    }
    Setup_Stress_Strain(&m, 0);
}

// False: the point fails. *added: pseudo-rows appended to the design loads.
bool minimum_and_maximum(DesignPointRecord& r, int dirs, bool plain, int* added, FILE* messages)
{
    *added = 0;
    bool ok = true;
    r.minRatioSwitch = 0.0;
    if (plain) {
        if (old_din(r)) {
            say(messages, " alte Norm: unbewehrter Beton nicht möglich !\n");
            ok = false;
        } else {
            plain_concrete_values(r);
        }
    } else if (old_din(r)) {
        r.minRatioSwitch = r.minReinforcementAllowed == 1 ? r.minReinforcement : 0.0;
    } else if (r.minReinforcement > TINY) {
        if (r.calcMode == 5)
            r.minReinforcement = 2.1;
        else if (r.calcMode == 6)
            r.minReinforcement = 3.1;
        const int option = static_cast<int>(r.minReinforcement + 0.5);
        const NAD_EC2* annex = r.material.ec2Block;
        const bool rows = !(eurocode_family(r) && annex && annex->mode_flag == 0);
        if ((option == 1 || option == 2) && rows) *added = add_minimum_rows(r, dirs, messages);
        r.minRatioSwitch = 1.0;
    } else {
        r.minReinforcement = 0.0;
    }
    r.maxRatioPercent = Largest_Ratio_Percent(r);
    r.minRatioSwitch = std::min(r.minRatioSwitch, r.maxRatioPercent);
    if (old_din(r)) {
        r.fireEnable = 0;
        r.waterEnable = 0;
        r.tabulatedFireEnable = 0;
    }
    return ok;
}

// ---- Step 7: crack-control input.
bool crack_input(DesignPointRecord& r, FILE* messages)
{
    if (!r.crackEnable) return true;
    const char* widthMissing = " Rissnachweis: Rissbreite ?\n";
    if (r.crackMethod == 0) {
        if (r.limitDiameters.v[0] < TINY) {
            say(messages, " Rissnachweis: zul. Dehnung ?\n");
            return false;
        }
        return true;
    }
    if (current_family(r)) {
        r.crackClass = -1;
        if (r.crackWidthTop < TINY) r.crackWidthTop = r.crackWidthBottom;
        if (r.crackWidthBottom < TINY) {
            say(messages, widthMissing);
            return false;
        }
        return true;
    }
    if ((r.crackMethod == 1 || r.crackMethod == 4) && r.crackClass >= 0) {
        const int k = r.crackClass;
        const double w = k == 0 ? 0.40 : k <= 3 ? 0.25 : k == 4 ? 0.20 : 0.15;
        r.crackWidthTop = r.crackWidthBottom = w;
        return true;
    }
    // Widths given directly (old DIN with class below 0) and the other methods.
    r.crackWidthTop = r.crackWidthBottom;
    if (r.crackWidthBottom < TINY) {
        say(messages, widthMissing);
        return false;
    }
    return true;
}

// ---- Step 8: fatigue input.
bool fatigue_input(DesignPointRecord& r, FILE* messages)
{
    if (!r.fatigueEnable) return true;
    bool ok = true;
    if (r.fatigueEnable == 1 && r.designLoads.outCount < 2) {
        say(messages, " Schwingnachweis: Anzahl Lastfälle ‗ 2 !\n");
        ok = false;
    }
    const char* rangeMissing = " Schwingnachweis: Schwingbreite ?\n";
    if (old_din(r)) {
        r.fatigueRange = r.stressRangeOld;
        if (r.fatigueRange < TINY) {
            say(messages, rangeMissing);
            ok = false;
        }
        if (r.gammaSFat < TINY) r.gammaSFat = 1.0;
        r.fatigueShearSteel = 0;
        return ok;
    }
    r.fatigueRange = r.fatigueVariant ? r.stressRangeRskAlt : r.stressRangeRsk;
    if (r.fatigueSteel && r.fatigueRange < TINY) {
        say(messages, rangeMissing);
        ok = false;
    }
    if (r.fatigueShearSteel) {
        r.fatigueShearRange = r.fatigueVariant ? r.stressRangeShearAlt : r.stressRangeShear;
        if (r.fatigueShearRange < TINY && r.fatigueSteel) {
            say(messages, " Ermüdungsnachweis: Schwingbreite für Querkraft ?\n");
            ok = false;
        }
    }
    if (r.fatigueVariant == 1)
        r.gammaSFat = 1.0;
    else if (r.gammaSFat < TINY)
        r.gammaSFat = r.material.gammaS;
    if (r.gammaCFat < TINY) r.gammaCFat = r.material.gammaC;
    return ok;
}

// ---- Step 9: absolute and relative stress limits.
void stress_limits(DesignPointRecord& r)
{
    if (!r.stressEnable) return;
    const MaterialModel& m = r.material;
    const double fck = has_concrete(r) ? m.concrete[0].fck : 0.0;
    const double fyk1 = has_steel(r, 1) ? m.steel[0].fyd * m.gammaS : 0.0;
    const double fyk2 = has_steel(r, 2) ? m.steel[1].fyd * m.gammaS : 0.0;
    if (r.limitsAbsolute == 1)
        r.concreteLimitRel = ratio_of(r.concreteLimit, fck);
    else
        r.concreteLimit = fck * r.concreteLimitRel;
    if (r.steelLimitsAbsolute == 1) {
        r.steelLimitRel = ratio_of(r.steelLimit, fyk1);
        r.steel2LimitRel = ratio_of(r.steel2Limit, fyk2);
    } else {
        r.steelLimit = fyk1 * r.steelLimitRel;
        r.steel2Limit = fyk2 * r.steel2LimitRel;
    }
}

// ---- Step 10: water-tightness input.
void water_input(DesignPointRecord& r)
{
    if (!r.waterEnable) return;
    // No depth given: the recommended value of the Eurocode family, 30 mm
    // under DIN 1045-1 and the German annex.
    if (current_family(r) && r.waterMode == 1 && r.minCompressionZone < TINY) {
        const MaterialModel& m = r.material;
        r.minCompressionZone = Water_Default_Zone_Depth(eurocode_family(r), m.ec2Block, r.thickness);
    }
    if (old_din(r)) r.waterMode = 0;
}

// ---- Step 11 (current families).
void glass_fibre_rules(DesignPointRecord& r, FILE* messages)
{
    bool glassFibre = false;
    for (int i = 0; r.material.steel && i < r.material.steelCount; ++i)
        glassFibre = glassFibre || r.material.steel[i].typeNo == STEEL_GLASS_FIBRE;
    if (!glassFibre) return;
    if (r.crackEnable)
        for (double& d : r.limitDiameters.v) d = std::clamp(d, 8.0, 32.0);
    if (r.restraintMode < 2 && (r.crackMethod == 1 || r.crackMethod == 4)) {
        say(messages, " Rissnachweis - ComBAR GFK: Bestimmung der Mindestbewehrung nach 7.3.2 nicht zulässig  ê  "
                      "deaktiviert !\n");
        r.restraintMode = 2;
    }
    if (r.crackWidthLimit && r.crackMethod == 1) {
        say(messages, " Rissnachweis - ComBAR GFK: Begrenzung der Rissbreite nach 7.3.3 nicht zulässig  ê  Wird "
                      "geändert !\n");
        r.crackMethod = 4;
    }
    if (r.fatigueEnable) {
        say(messages, " Ermüdungsnachweis - ComBAR GFK nicht zulässig  ê  deaktiviert !\n");
        r.fatigueEnable = 0;
    }
    if (r.waterEnable) {
        say(messages, " Dichtigkeitsnachweis - ComBAR GFK nicht zulässig  ê  deaktiviert !\n");
        r.waterEnable = 0;
    }
    if (r.fireEnable) {
        say(messages, " Brandschutzsnachweis - ComBAR GFK nicht implementiert  ê  deaktiviert !\n");
        r.fireEnable = 0;
    }
}

void checks_without_loads(DesignPointRecord& r, FILE* messages)
{
    if (r.crackEnable == 1 && r.restraintMode == 2) {
        say(messages, " Rissnachweis - Lastkombination ?\n Wird deaktiviert !\n");
        r.crackEnable = 0;
    }
    if (r.fatigueEnable == 1) {
        say(messages, " Ermüdungsnachweis - Lastkombinationen ?\n Wird deaktiviert !\n");
        r.fatigueEnable = 0;
    }
    if (r.stressEnable == 1) {
        say(messages, " Spannungsnachweis - Lastkombinationen ?\n Wird deaktiviert !\n");
        r.stressEnable = 0;
    }
    if (r.waterEnable == 1 && r.waterMode == 1) {
        say(messages, " Dichtigkeitsnachweis - Lastkombinationen ?\n Wird deaktiviert !\n");
        r.waterEnable = 0;
    }
}

void shear_input(DesignPointRecord& r, bool plain)
{
    if (r.shearEnable) {
        if (r.membraneShearFactor < TINY) r.membraneShearFactor = 1.0;
        if (r.shearSteelType == 14)
            r.shearSteelType = STEEL_LATTICE;
        else if (r.shearSteelType > SHEAR_LATTICE)
            r.shearSteelType = SHEAR_LATTICE;
        if (r.calcMode != 6) {
            if (r.shearSteelType == 11 || r.shearSteelType == 12) r.shearSteelType = SHEAR_LATTICE;
            if (r.material.bridgeCode && Get_DIN1045_Edition() == 1) r.shearJoint = 0;
        } else {
            const bool latticeLayer = has_steel(r, 1) && r.material.steel[0].typeNo == STEEL_LATTICE;
            if (r.shearSteelType == STEEL_LATTICE || (r.shearSteelType == SHEAR_LATTICE && latticeLayer))
                r.shearSteelType = 3;
        }
        if (r.shearJoint && r.shearSteelType == STEEL_LATTICE) {
            r.shearBridgeFlag = 0;
            r.shearFactor = 1.0;
            r.jointFactor = 0.0;
        }
        if (r.shearAlpha < TINY) r.shearAlpha = 90.0;
    }
    r.engineRatio = 100.0;
    if (plain) r.shearInDirections = 0;
}

void current_family_preparation(DesignPointRecord& r, bool plain, FILE* messages)
{
    r.transverseRatio = std::clamp(r.transverseRatio, 0.0, 1.0);
    glass_fibre_rules(r, messages);
    checks_without_loads(r, messages);
    if (r.fireEnable) {
        say(messages, " Brandschutzbemessung - Querschnittstyp ?\n Bemessung wird nicht durchgeführt !\n");
        r.fireEnable = 0;
    }
    shear_input(r, plain);
}

// ---- Step 12: the four layer areas.
bool layer_areas(DesignPointRecord& r, FILE* messages)
{
    RcdesignState& s = Rcdesign_State();
    if (r.baseFormat == 0) {
        s.fixedMinimum = To_Engine_Order(r.baseReinforcement);
        r.baseShearArea = r.baseShearReinforcement;
    } else {
        s.fixedMinimum = LayerValues{};
        r.baseShearArea = 0.0;
    }
    // Start values of every family, 0 for a layer without axis distance.
    const double axis[LAYER_COUNT] = {r.axisBottom1, r.axisTop1, r.axisBottom2, r.axisTop2};
    for (int j = 0; j < LAYER_COUNT; ++j) r.layerAreas.v[j] = axis[j] < TINY ? 0.0 : START_LAYER_AREA;
    if (r.runMode == 0 && r.layerAreas.v[LAYER_1U] < FLT_EPSILON && r.layerAreas.v[LAYER_1O] < FLT_EPSILON) {
        say(messages, " Bemessung: Eingabeparameter überprüfen !\n");
        return false;
    }
    return true;
}

// ---- Step 13: the pseudo-rows go again.
void drop_minimum_rows(DesignPointRecord& r, int added)
{
    CheckLoadVector& v = r.designLoads;
    while (added > 0 && v.outCount > 0 && v.out) {
        const DesignForceRow& last = v.out[v.outCount - 1];
        bool zero = true;
        for (int k = R_FORCE_FIRST; k <= R_FORCE_LAST; ++k) zero = zero && last.w[k] == 0.0;
        if (!zero) break;
        --v.outCount;
        --added;
    }
}

// ---- Step 14: strip model and engine.
int run_engine(DesignPointRecord& r, int dirs, FILE* messages)
{
    const char* abortLine = " !!! Programmabbruch !!!\n";
    auto* ctx = static_cast<SectionContext*>(
        Mem_Calloc(__FILE__, __LINE__, "section context", 1, static_cast<int>(sizeof(SectionContext))));
    bool ready = ctx != nullptr;
    if (ready) {
        Init_Querschnitt_Context(ctx);
        ready = Set_Querschnitt_Context(ctx, 0, r.thickness, r.stripWidth, r.beamDims1[0], r.beamDims1[1],
                                        r.beamDims2[0], r.beamDims2[1], r.axisTop1, r.axisBottom1, -1.0,
                                        &r.material) != 0;
    }
    if (!ready) {
        Mem_Free(__FILE__, __LINE__, "section context", ctx);
        say(messages, " Fehler beim Querschnitterstellen !\n");
        say(messages, abortLine);
        return ENTRY_FAILED;
    }
    BemessungspunktFn engine = Rcdesign_State().engineHook ? Rcdesign_State().engineHook : Calc_Bemessungspunkt;
    const int result = engine(&r, 0, ctx, dirs, ENTRY_LAYERS);
    Mem_Free(__FILE__, __LINE__, "section context", ctx);

    const char* reason = nullptr;
    switch (result) {
    case 1: reason = " Allgemeiner Fehler !\n"; break;
    case 2: reason = " Fehler beim Querschnitterstellen !\n"; break;
    case 3: reason = " Fehler beim Sicherheitsnachweis !\n"; break;
    case 4: reason = " Fehler beim Dehnungszustand !\n"; break;
    case 5: reason = " Fehler bei der Berechnung der Spannungsresultierenden !\n"; break;
    case 6: reason = " Fehler bei der Bemessung !\n"; break;
    case 10:
        say(messages, " Programmabbruch durch den Anwender !\n");
        return ENTRY_CANCELLED;
    default:
        // The engine answers no negative value; one would be a failure.
        if (result < 0) reason = " Allgemeiner Fehler !\n";
        break;
    }
    if (!reason) return ENTRY_OK;
    say(messages, reason);
    say(messages, abortLine);
    return ENTRY_FAILED;
}

} // namespace

int Design_Rows_Per_Combination(int calcMode)
{
    return calcMode == 5 ? ROWS_PLATE : calcMode == 6 ? ROWS_MEMBRANE : ROWS_SHELL;
}

int Calc_Nachweis_Punkt(DesignPointRecord* record, FILE* messages)
{
    if (!record) return ENTRY_FAILED;
    DesignPointRecord& r = *record;
    const int dirs = Design_Rows_Per_Combination(r.calcMode);
    int added = 0;

    const int oldRecords = r.designLoads.outCount;
    const long long clearedBefore = Combination_Records_Cleared();
    reset_results(r);
    bool ok = serviceability_preconditions(r, messages);
    if (current_family(r)) material_values(r);

    const bool plain = r.designMode == 4;
    Rcdesign_State().plainConcrete = plain ? 1 : 0;

    bool atOnce = !transform_forces(r, dirs, messages);
    clear_old_records(r, oldRecords, clearedBefore);
    if (!atOnce) {
        if (r.runMode == 0 && !minimum_and_maximum(r, dirs, plain, &added, messages)) ok = false;
        if (!crack_input(r, messages)) ok = false;
        if (!fatigue_input(r, messages)) ok = false;
        stress_limits(r);
        water_input(r);
        if (current_family(r)) {
            current_family_preparation(r, plain, messages);
        } else if (old_din(r)) {
            if (r.shearSteelType > 2 && r.shearSteelType != SHEAR_LATTICE) r.shearSteelType = 2;
            r.oldNormFlag = 1;
        }
        if (!layer_areas(r, messages)) ok = false;
    }
    if (atOnce || !ok) {
        drop_minimum_rows(r, added);
        return ENTRY_FAILED;
    }
    return run_engine(r, dirs, messages);
}
