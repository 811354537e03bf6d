// Crack-control driver of a design point: one crack-check record per call of
// the check, first the restraint case without load (the minimum
// reinforcement per slot), then every load row (the governing reinforcement
// and its values per slot), the combination of both and the crack-control
// results of the design point.
#include <algorithm>
#include <cmath>

#include "rcchecks/crackcheck.h"

namespace {

// Applies to the diameters stored in the design point; the caller's limitDiameters array receives
// the limit without this cap.
const double kLimitDiameterCap = 99.0;     // mm, as stored in the results
// Scales N and M of rows that are not the check's own crack-load rows, so a design moment of 100
// kNm enters the check as 70 kNm.
const double kDesignLoadFactor = 0.7;      // rows of the design loads

bool plane_mode(int mode) { return mode >= 5 && mode <= 7; }

// Code of a failed minimum reinforcement in slot 0: -3.0 for the codes
// between -5.1 and -0.1, the code itself below -5.1.
double minimum_failure(double code) { return code < -5.1 ? code : -3.0; }

// Per-slot values of the governing load row.
struct SlotValues {
    // Zero-initialised by the driver, so a slot for which no load row is accepted reports 0 for
    // the limit (mm), the spacing (cm) and the width (mm).
    double limit[LAYER_COUNT];
    double spacing[LAYER_COUNT];
    double width[LAYER_COUNT];
};

// Direction inputs of the record: axis distances, bar diameters and the
// covers min(axis distance - half the bar, 3.0) per face; results cleared.
void set_direction(CrackCheckRecord& r, const DesignPointRecord* p, int direction)
{
    // The diameters lie in pairs of bottom and top per direction: direction 0 reads entries 0 and
    // 1, direction 1 entries 2 and 3.
    const double* bars = p->limitDiameters.v;
    r.axisBottom = direction == 1 ? p->axisBottom2 : p->axisBottom1;
    r.axisTop = direction == 1 ? p->axisTop2 : p->axisTop1;
    // The bar fields are input and output at once: the check replaces the diameter by the limiting
    // diameter. They must therefore be loaded again before the next call, or the old limit would
    // be taken for the user's bar.
    r.barBottom = bars[2 * direction];
    r.barTop = bars[2 * direction + 1];
    // The factor 0.05 is half the diameter converted from mm to cm. A 20 mm bar at an axis
    // distance of 3.5 cm gives 3.5 - 1.0 = 2.5 cm; at 5.0 cm the result 4.0 is cut to 3.0.
    r.coverBottom = std::min(r.axisBottom - 0.05 * r.barBottom, 3.0);
    r.coverTop = std::min(r.axisTop - 0.05 * r.barTop, 3.0);
    // One record serves all calls, and the limit methods return early for a layer without enough
    // steel or stress. Without this clearing such a layer would show the values of the preceding
    // row or direction.
    r.spacingBottom = r.spacingTop = 0.0;
    r.steelStressBottom = r.steelStressTop = 0.0;
    r.stressUsedBottom = r.stressUsedTop = 0.0;
    r.crackWidthCalcBottom = r.crackWidthCalcTop = 0.0;
    r.strainDiffBottom = r.strainDiffTop = 0.0;
    r.crackSpacingBottom = r.crackSpacingTop = 0.0;
    r.minSteelBottom = r.minSteelTop = 0.0;
    r.minAreaBottom = r.minAreaTop = r.minHeffBottom = r.minHeffTop = 0.0;
    r.minKcBottom = r.minKcTop = r.minK = r.minFct = r.loadFct = 0.0;
    r.tensionAreaBottom = r.tensionAreaTop = 0.0;
    r.minConcreteStressBottom = r.minConcreteStressTop = 0.0;
    r.minSteelStressBottom = r.minSteelStressTop = 0.0;
    r.strainBottomEdge = r.strainTopEdge = 0.0;
}

// The crack-check record of the point: section, material and options.
void fill_record(CrackCheckRecord& r, DesignPointRecord* p)
{
    // Must come first: fields that are not assigned below, such as slabFlag in some section modes,
    // keep the values set here.
    Init_Riss_Data(&r);
    r.sectionType = p->calcMode;
    r.width = p->stripWidth;
    r.height = p->thickness;
    r.flangeThickness = p->beamDims1[0];
    r.flangeWidth = p->beamDims1[1];
    r.bottomFlangeThickness = p->beamDims2[0];
    r.bottomFlangeWidth = p->beamDims2[1];
    r.equalLayers = p->designMode == 3 ? 1 : 0;
    r.material = &p->material;
    r.method = p->crackMethod;
    // Method 4 calculates the crack width directly and has no counterpart in the minimum
    // reinforcement, which knows methods 1 to 3 and returns zero otherwise; it takes the norm
    // method 1 there.
    r.minMethod = p->crackMethod == 4 ? 1 : p->crackMethod;
    r.restraintOrigin = p->restraintExternal;
    r.restraintKind = p->restraintMode;
    r.loadDuration = p->shortTermLoad;
    r.exposureRow = p->crackClass;
    r.bond = p->poorBond;
    r.iterateMode = p->crackActive;
    r.lateCracking = p->crackSpareInt;
    r.slowHardening = p->slowHardening;
    r.engineValue = p->crackWork[0];
    // Read by the crack-width formulas when the load duration is neither 0 nor 1; those two values
    // have fixed factors.
    r.ktUser = p->crackWork[1];
    r.ageFactorRestraint = p->kzt;
    // Scales the tensile strength in the limits under load, while the factor above belongs to the
    // restraint case.
    r.ageFactorLoad = p->kzt0;
    r.crackWidthBottom = p->crackWidthBottom;
    r.crackWidthTop = p->crackWidthTop;
    // Plane modes count as slabs. In mode 0 the flag or the proportions decide: a width of 100 cm
    // is a slab at a height of 20 cm (100 > 80), but not at 30 cm (100 < 120).
    if (plane_mode(p->calcMode)) r.slabFlag = 1;
    else if (p->calcMode == 0) r.slabFlag = p->crackFreeInt || r.width > 4.0 * r.height ? 1 : 0;
}

}  // namespace

int Calc_NW_Riss(DesignPointRecord* p, CheckLoadVector* crackLoads, double, int rpc, int layerCount, double* slots,
                 double* limitDiameters, double* minimum, double* loadReinforcement, double* sectionInput, double*,
                 SectionEvaluationResult*)
{
    // The local arrays hold LAYER_COUNT values, and fewer than two layers would make ndir zero, by
    // which the restraint pass divides.
    if (!p || !slots || layerCount < 2 || layerCount > LAYER_COUNT) return 1;
    DesignPointResults& res = p->results;
    const bool plane = plane_mode(p->calcMode);
    const int ndir = layerCount / 2;

    // 1. Results of the point cleared.
    double minimumArea[LAYER_COUNT] = {}, loadArea[LAYER_COUNT] = {};
    SlotValues sv{};
    LayerValues* cleared[] = {&res.crackMinArea,   &res.crackMinKc,        &res.crackMinHeff,
                              &res.crackSteelStress, &res.crackStressUsed, &res.crackWidthCalc,
                              &res.crackTensionArea, &res.crackMinConcreteStress, &res.crackMinSteelStress,
                              &res.crackStrainDiff, &res.crackSpacing};
    // Several of these values are written later under conditions only, so results of an earlier
    // run would otherwise survive.
    for (LayerValues* v : cleared)
        for (int k = 0; k < layerCount; ++k) v->v[k] = 0.0;
    res.crackRestraintForce = res.crackLoadFct = res.crackMinFct = res.crackMinK = 0.0;

    // 2. and 3. Rows and the record.
    const bool ownRows = p->crackEnable == 2;
    const CheckLoadVector* rows = Select_Check_Rows(p, crackLoads, p->crackEnable);
    CrackCheckRecord r;
    fill_record(r, p);
    // Without this switch the load pass is skipped: slots keep their entry areas, the load
    // reinforcement stays 0, and the minimum can still raise the slots.
    const bool loadSwitch = p->crackWidthLimit != 0;
    const double givenForce = p->crackSpare;
    const int code = p->material.code;

    // 4. Entry values.
    double entry[LAYER_COUNT] = {};
    // Load rows start from these areas and not from a slot already raised by another row, which
    // keeps the rows independent. Step 8 also compares against them.
    for (int k = 0; k < layerCount; ++k) entry[k] = slots[k];

    int governing[LAYER_COUNT] = {-1, -1, -1, -1};
    bool failed = false, loadFailed = false;
    // Method 0, the strain limit, has no minimum reinforcement, and kinds above 1 mean no
    // restraint.
    const bool restraint = r.method >= 1 && r.restraintKind <= 1;

    // 5. Restraint pass: no load, no reinforcement, per slot.
    if (restraint) {
        double force = givenForce;
        if (r.restraintKind != 0) {
            // The force that cracks the section, A_c f_ct,eff, with the
            // tensile strength the minimum reinforcement takes (under the
            // German rules at least 3.0 MN/m²): a force of the mean strength
            // would cap f_ct,eff below that floor again.
            double k = r.ageFactorRestraint < 0.001 ? 1.0 : r.ageFactorRestraint;
            // The factor 1000 turns MN into kN for a strip 1 m wide: 0.2 m thickness at 3.0 MN/m²
            // gives 600 kN.
            force = 1000.0 * p->thicknessM * Crack_Restraint_Fct(&p->material, k, r.minMethod);
            // A given force can only lower the cracking force; values up to 0.001 count as not
            // given.
            if (givenForce > 0.001 && givenForce < force) force = givenForce;
        }
        // Two layers give 2 / 1 and four give 4 / 2, so a direction owns two slots, bottom first.
        const int base2 = layerCount / ndir;
        for (int s = 0; s < layerCount; ++s) {
            const int direction = plane && s >= base2 ? 1 : 0;
            const int sb = direction == 1 ? base2 : 0, st = sb + 1;
            set_direction(r, p, direction);
            r.restraintForce = force;
            r.normalForce = r.moment = 0.0;
            r.steelBottom = r.steelTop = 0.0;
            Calc_Rissnachweis(code, &r);
            // Testing the bottom field is enough, because the minimum reinforcement puts the
            // failure code of either layer there.
            const bool failure = r.minSteelBottom < -0.1;
            // set_direction has zeroed minFct, so a positive value proves that this call reached
            // the minimum reinforcement; otherwise the cleared results stay.
            if (r.minFct > 0.001) {
                res.crackMinFct = r.minFct;
                res.crackMinK = r.minK;
                res.crackRestraintForce = force;
                res.crackMinArea.v[sb] = r.minAreaBottom, res.crackMinArea.v[st] = r.minAreaTop;
                res.crackMinKc.v[sb] = r.minKcBottom, res.crackMinKc.v[st] = r.minKcTop;
                res.crackMinHeff.v[sb] = r.minHeffBottom, res.crackMinHeff.v[st] = r.minHeffTop;
                res.crackMinConcreteStress.v[sb] = r.minConcreteStressBottom;
                res.crackMinConcreteStress.v[st] = r.minConcreteStressTop;
                res.crackMinSteelStress.v[sb] = r.minSteelStressBottom;
                res.crackMinSteelStress.v[st] = r.minSteelStressTop;
            }
            // A failed minimum is kept also when it brought no strength.
            if (r.minFct > 0.001 || failure) {
                const double value[2] = {r.minSteelBottom, r.minSteelTop};
                const int slot[2] = {sb, st};
                for (int l = 0; l < 2; ++l) {
                    double& m = minimumArea[slot[l]];
                    // The first call for a pair assigns, the second keeps the larger area. A value
                    // below -0.1 is a failure code: it replaces any area, and the next branch does
                    // not let an area overwrite it.
                    if (s == sb || value[l] < -0.1) m = value[l];
                    else if (m > -0.1) m = std::max(m, value[l]);
                }
            }
        }
    }

    // 6. Load pass.
    if (loadSwitch && rows && rpc >= 1) {
        for (int i = 0; i < rows->outCount && !failed; ++i) {
            CheckRow row;
            Get_Check_Row(p, rows, i, rpc, layerCount, &row);
            double N = row.N, M = row.M;
            if (!ownRows) N *= kDesignLoadFactor, M *= kDesignLoadFactor;
            if (p->calcMode == 3) M = std::fabs(M);
            // Overwritten row by row, so the caller ends up with the forces of the last row read,
            // after the 0.7 factor and the sign change.
            if (sectionInput) sectionInput[0] = N, sectionInput[1] = M;
            const int sb = row.slotBottom, st = row.slotTop;
            set_direction(r, p, row.direction);
            r.steelBottom = entry[sb];
            r.steelTop = entry[st];
            // With neither a bar diameter nor, for method 0, an allowed strain, there is nothing
            // to check against; one given layer is enough to run the check.
            if (r.barBottom < 0.001 && r.barTop < 0.001) continue;
            r.normalForce = N;
            r.moment = M;
            r.restraintForce = N;
            Calc_Rissnachweis(code, &r);

            const int slot[2] = {sb, st};
            const double steel[2] = {r.steelBottom, r.steelTop};
            // After the call these fields hold the limiting diameters, no longer the input bars.
            const double limit[2] = {r.barBottom, r.barTop};
            const double spacing[2] = {r.spacingBottom, r.spacingTop};
            const double width[2] = {r.crackWidthCalcBottom, r.crackWidthCalcTop};
            const double stress[2] = {r.steelStressBottom, r.steelStressTop};
            const double used[2] = {r.stressUsedBottom, r.stressUsedTop};
            const double strain[2] = {r.strainDiffBottom, r.strainDiffTop};
            const double crackSpacing[2] = {r.crackSpacingBottom, r.crackSpacingTop};
            const double tension[2] = {r.tensionAreaBottom, r.tensionAreaTop};
            for (int l = 0; l < 2; ++l) {
                const int k = slot[l];
                if (steel[l] < -0.1) {
                    double m = minimumArea[0];
                    // Failure of either layer is reported in slot 0, and a failed minimum there
                    // takes precedence: with a minimum of -1.0 the slot becomes -3.0, with a valid
                    // minimum it takes the row's own code. loadArea keeps the row's code in both
                    // cases.
                    slots[0] = m < -0.1 ? minimum_failure(m) : steel[l];
                    loadArea[0] = steel[l];
                    governing[0] = i;
                    failed = loadFailed = true;
                    break;
                }
                // setAll takes over area and values, setValues the values alone.
                bool setAll = false, setValues = false;
                // The first row of a direction replaces the entry area unconditionally, so that
                // the slot and its values come from the same row.
                if (row.firstOfDirection) {
                    setAll = true;
                } else if (std::fabs(stress[l]) > 0.001) {
                    // More steel wins; at equal steel within 0.001 the higher stress wins. With
                    // 5.0 cm² at 220 MN/m² stored, 5.2 cm² replaces everything, 5.0005 cm² at 240
                    // MN/m² replaces just the values, and 4.8 cm² is ignored.
                    if (steel[l] >= slots[k] + 0.001 && stress[l] > 0.001) setAll = true;
                    else if (std::fabs(steel[l] - slots[k]) <= 0.001 && stress[l] > res.crackSteelStress.v[k])
                        setValues = true;
                }
                if (!setAll && !setValues) continue;
                if (setAll) slots[k] = steel[l];
                sv.limit[k] = limit[l];
                sv.spacing[k] = spacing[l];
                sv.width[k] = width[l];
                res.crackSteelStress.v[k] = stress[l];
                res.crackStressUsed.v[k] = used[l];
                res.crackStrainDiff.v[k] = strain[l];
                res.crackSpacing.v[k] = crackSpacing[l];
                res.crackTensionArea.v[k] = tension[l];
                governing[k] = i;
                if (r.loadFct > 0.001) res.crackLoadFct = r.loadFct;
            }
        }
    }

    // 7. Combination with the minimum reinforcement.
    if (!failed) {
        // Copied before the minimum is merged in, so that the load reinforcement shows the demand
        // of the loads alone.
        if (loadSwitch)
            for (int k = 0; k < layerCount; ++k) loadArea[k] = slots[k];
        if (restraint) {
            for (int k = 0; k < layerCount; ++k) {
                if (minimumArea[k] < -0.1) {
                    // The code goes to slot 0 whichever slot failed, since the return value
                    // depends on slot 0.
                    slots[0] = minimum_failure(minimumArea[k]);
                    failed = true;
                    break;
                }
                // The larger demand governs: a slot of 4.0 cm² with a minimum of 5.5 cm² becomes
                // 5.5 and is recorded under index 0.
                if (slots[k] > -0.1 && slots[k] < minimumArea[k]) {
                    slots[k] = minimumArea[k];
                    governing[k] = 0;
                }
            }
        }
    }

    // 8. Results of the point.
    for (int k = 0; k < layerCount; ++k) {
        res.crackLimitDiameter.v[k] = std::min(sv.limit[k], kLimitDiameterCap);
        res.crackBarSpacing.v[k] = sv.spacing[k];
        res.crackWidthCalc.v[k] = sv.width[k];
        res.crackMinimum.v[k] = minimumArea[k];
        res.crackLoadReinforcement.v[k] = loadArea[k];
        if (limitDiameters) limitDiameters[k] = sv.limit[k];
        if (minimum) minimum[k] = minimumArea[k];
        if (loadReinforcement) loadReinforcement[k] = loadArea[k];
        int g = governing[k];
        // Turns the row index into a combination index: row 5 with two rows per combination gives
        // 2. The test for g > 0 keeps -1 intact, which integer division by 2 would turn into 0.
        if (plane && g > 0) g /= rpc;
        // The combination of a failing row stays named in slot 0.
        if (slots[k] < entry[k] + 0.001 && !(loadFailed && k == 0)) g = -1;
        // Stores -1 where crack control did not raise the entry area by at least 0.001 cm², for
        // example 5.0005 against 5.0.
        res.crackGoverning.v[k] = g;
    }
    return Check_Slots_Result(slots);
}
