// Serviceability kinds of the design driver (see driverchecks.h).
#include "rcdesign/driverchecks.h"
#include "rcdesign/designalloc.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>
#include <vector>

#include "base/formula.h"
#include "designrun/detailtext.h"
#include "designrun/nwdpfile.h"
#include "design/checkmodel.h"
#include "rcdesign/checkcode.h"
#include "rcdesign/checkparam.h"
#include "rcdesign/designentry.h"
#include "rcdesign/designpoint.h"
#include "rcdesign/rcstate.h"
#include "rcdesign/shear.h"
#include "rcdesign/resulttexts.h"
#include "rcdesign/slotstatus.h"

// Every report write goes through Rc_Print (format checked).
#define OUT(...) (Rc_Print(f, __VA_ARGS__))

namespace {

// Forces and moments of smaller magnitude count as zero in slot_forces, so numerical noise does
// not turn a pure plate or membrane state into a combined one in load_rows.
const double ZERO_FORCE = 0.002;
// General tolerance for areas, stresses, safety factors and ratios; an increase up to this size
// counts as none in any_increase.
const double TOL = 0.001;
// Margin added on top of a control-design requirement, and the smallest input control_design
// leaves for a layer that has any reinforcement.
const double INPUT_STEP = 0.002;
// Indent of the report lines.
const char* const P = "   ";

// Failure flags of a control-design case that keep its slot from raising
// the input.
const uint32_t CONTROL_FAILURE_MASK = 0xa48;

// Element kinds (section word 3).
const int32_t E_PLATE = 0, E_MEMBRANE = 1, E_FOLDED = 2, E_SHELL = 5;

// Value-row positions 1o, 2o, 1u, 2u and the engine layers they show.
const int kEngine[4] = {LAYER_1O, LAYER_2O, LAYER_1U, LAYER_2U};

// Indexed by the kind. The bit marks a slot as done for that kind: Run::open rejects slots that
// carry it, and the store functions set it. Entries 0 and 1 are fillers, because Run_Check_Kinds
// rejects kinds below 2.
const int32_t kProcessed[6] = {0, 0, SLOT_CRACK, SLOT_FATIGUE, SLOT_STRESS, SLOT_WATER};
// Bits merged into the second status word when the check of the kind fails; indexed by the kind
// like kProcessed.
const int32_t kFailure[6] = {0, 0, 0x1c000080, 0x1a000080, 0x1e000080, 0x19400080};
// Maps the kind to its row in requiredPerCheck, from which the increases of the check are read.
const int kCheck[6] = {0, 0, RESULT_CHECK_CRACK, RESULT_CHECK_FATIGUE, RESULT_CHECK_STRESS, RESULT_CHECK_WATER};

// A slot without a status array counts as inactive, so callers may test the status words behind
// this check without a null test of their own.
bool active(const ResultSlot& s) { return s.status && s.status[0] != 0; }

// State shared by the steps of one call. It holds references to the caller's record, slot list and
// input, so it must not outlive the call. The arrays of four use the value-row order 1o, 2o, 1u,
// 2u, which differs from the engine's layer numbering; kEngine converts between them.
struct Run {
    const ServiceabilityRun& in;
    DesignPointRecord& r;
    ResultSlotList& list;
    double input[4];            // after the control design
    double fetched[4];          // as fetched
    bool fromControl = false;
    int32_t element;

    // Integer and real parameters come from two separate tables, so the same key means different
    // things in pi and pr: check_block reads key 85 from both.
    int pi(int key) const { return Get_Check_Param_Int(in.words, in.paramSet, key); }
    double pr(int key) const { return Get_Check_Param_Real(in.values, in.paramSet, key); }
    // Factor numbers count from 1 to 10. A missing table or a number outside that range gives 0,
    // which check_block takes as "not given" and replaces by the material's factor.
    double factor(int n) const { return in.factors && n >= 1 && n <= 10 ? in.factors[n - 1] : 0.0; }
    bool open(const ResultSlot& s) const
    {
        // Order matters: active makes sure the status array exists before its second word is read.
        // Once a store function has set the processed bit the slot is no longer open, which keeps
        // it from being calculated again for the same kind.
        return active(s) && s.values && Is_Slot_Of_Check(&s, in.kind) && !(s.status[1] & kProcessed[in.kind]);
    }
};

// Writes nothing when no abort stream is set.
void abort_message(const char* text)
{
    if (FILE* f = Rcdesign_State().abortStream) std::fputs(text, f);
}

// Step 1: the input raised to what the control design requires.
void control_design(Run& run)
{
    // The results of the control design must still be in the record, with its combination rows in
    // the order of the open slots.
    DesignPointRecord& r = run.r;
    const int c = Design_Rows_Per_Combination(r.calcMode);
    // Counts open slots, not list positions, because a slot owns a block of c consecutive
    // combination rows. With c = 2 the third open slot starts at row 4.
    int k = 0;
    for (int32_t i = 0; i < run.list.count; ++i) {
        const ResultSlot& s = run.list.slots[i];
        if (!run.open(s)) continue;
        // The counter advances before the tests that may skip the slot, so a skipped slot does not
        // shift the rows of those after it. The product is formed in 64 bits to keep it from
        // overflowing.
        const int64_t first = int64_t(k++) * c;
        if (!r.combinations || first >= r.designLoads.outCount) continue;
        // A case that failed in the control design has no usable requirement and must not raise
        // the input.
        if (uint32_t(r.combinations[first].status) & CONTROL_FAILURE_MASK) continue;
        for (int layer = 0; layer < 4; ++layer) {
            // The requirement is that of the whole point, not of this slot, so one slot without a
            // failure is enough to raise the input. Later slots find the raised value and change
            // nothing.
            const double need = r.results.requiredULS.v[kEngine[layer]];
            if (run.input[layer] < need) {
                // The report mentions the control design only for a noticeable raise. From 3.00 a
                // need of 3.50 gives 3.502 and sets the flag; a need of 3.001 gives 3.003 without
                // setting it.
                if (need > run.input[layer] + INPUT_STEP) run.fromControl = true;
                run.input[layer] = need + INPUT_STEP;
            }
        }
    }
    // Very small positive areas are lifted to the step; an area of exactly 0 stays 0 and still
    // means no reinforcement.
    for (double& v : run.input)
        if (v > 0.0 && v < INPUT_STEP) v = INPUT_STEP;
}

// Step 3: the check block of the kind.
void check_block(Run& run)
{
    // Sets the switches and limits of the one kind that runs. It does not reset those of the other
    // kinds, so the record has to arrive with them cleared.
    DesignPointRecord& r = run.r;
    const ServiceabilityRun& in = run.in;
    const int32_t* w = in.w;
    switch (in.kind) {
    case 2: {
        r.crackEnable = 1;
        r.crackActive = 1;
        r.crackMethod = w[0];
        // Values 0 and 1 ask for the minimum reinforcement for restraint; store_slot and
        // report_summary test for mode <= 1. Value 2 leaves that part out.
        int mode;
        if (in.current) {
            // The parameter carries two facts: values up to 3 are one kind of restraint, larger
            // ones the external kind, numbered from 11.
            const int t = run.pi(34);
            if (w[2] == 0) {
                mode = 2;
            } else {
                // Both ranges are brought to 0, 1, 2 and then 0 and 1 are swapped. For example 1
                // gives 0 and becomes 1, 12 gives 1 and becomes 0, and 13 gives 2 and stays 2.
                mode = t < 4 ? t - 1 : t - 11;
                if (mode == 0 || mode == 1) mode = 1 - mode;
            }
            // Taken from the raw parameter, since the mode no longer tells the two ranges apart.
            r.restraintExternal = t > 3;
            // Zero switches the crack width part off, and with it the steel stresses and limit
            // diameters in the values and the report. Outside shells and bridges a nonzero word is
            // replaced by the choice from parameter 79, which may itself be 0.
            r.crackWidthLimit = w[3];
            if (w[3] != 0 && run.element != E_SHELL && !in.bridge) r.crackWidthLimit = run.pi(79);
        } else {
            // Without the current code the choice comes straight from the section words, with the
            // same swap of 0 and 1, and external restraint is not offered.
            mode = in.words[26] - 1;
            if (mode == 0 || mode == 1) mode = 1 - mode;
            r.restraintExternal = 0;
            r.crackWidthLimit = 1;
            if (run.element != E_SHELL) r.crackWidthLimit = in.words[78];
        }
        r.restraintMode = mode;
        r.kzt = Crack_Age_Factor_Restraint(run.pr(51));
        // Uses the real parameter 85; the integer parameter of the same number is an unrelated
        // switch read a few lines below.
        r.kzt0 = Crack_Age_Factor_Load(run.pr(51), run.pr(85));
        r.shortTermLoad = run.pi(67);
        r.crackClass = run.pi(35);
        r.poorBond = run.pi(36);
        r.slowHardening = run.pi(85);
        // The keys are not ascending because the entries follow the engine's layer order;
        // chosen_diameter reads them back with the LAYER_ indices.
        r.limitDiameters = LayerValues{{run.pr(34), run.pr(32), run.pr(35), run.pr(33)}};
        r.crackWidthTop = run.pr(88);
        r.crackWidthBottom = run.pr(31);
        break;
    }
    case 3: {
        r.fatigueEnable = 1;
        r.fatigueActive = 1;
        r.fatigueVariant = 0;
        r.fatigueSteel = w[1];
        r.fatigueConcrete = in.current ? w[2] : 0;
        r.fatigueStartAge = run.pi(41);
        r.gammaCFat = run.factor(FACTOR_GAMMA_C_FATIGUE);
        r.gammaSFat = run.factor(FACTOR_GAMMA_S_FATIGUE);
        // Two fallbacks in turn: a factor that is not given is replaced by the material's, and one
        // missing there too by 1.0. The factors therefore end up at TOL or above, which matters
        // because report_fatigue divides by the steel factor.
        if (r.gammaCFat < TOL) r.gammaCFat = r.material.gammaC;
        if (r.gammaCFat < TOL) r.gammaCFat = 1.0;
        if (r.gammaSFat < TOL) r.gammaSFat = r.material.gammaS;
        if (r.gammaSFat < TOL) r.gammaSFat = 1.0;
        // Cleared first because just the range that fits the code in force is filled below; one
        // left from an earlier run would otherwise take part.
        r.stressRangeRsk = r.stressRangeOld = r.stressRangeRskAlt = r.stressRangeShear = r.stressRangeShearAlt = 0.0;
        if (in.current)
            r.stressRangeRsk = run.pr(28);
        else
            r.stressRangeOld = in.values[26];
        r.fatigueShearSteel = 0;
        // Links are checked when the steel check is on as well, and then only with a usable stress
        // range above 0.01. The resulting switch also decides whether run_fatigue loads the shear
        // forces.
        if (in.current && w[1] != 0 && in.fatigueShearWord != 0) {
            r.stressRangeShear = run.pr(109);
            r.fatigueShearSteel = r.stressRangeShear > 0.01;
        }
        break;
    }
    case 4:
        r.stressEnable = 1;
        r.stressActive = 1;
        r.concreteStressCheck = w[0];
        r.steelStressCheck = w[1];
        // Limits are kept as magnitudes, whatever sign was entered. The comparisons in
        // concrete_exceeded and in the report put the sign back for compression. A check that is
        // off gets limit 0.
        r.concreteLimit = w[0] != 0 ? std::fabs(run.pr(29)) : 0.0;
        r.steelLimit = w[1] != 0 ? std::fabs(run.pr(30)) : 0.0;
        // The top layer is limited like the bottom one: the report states
        // the one limit for both.
        r.steel2Limit = r.steelLimit;
        // The limits are given as stresses, so the relative ones are set to 0 below.
        r.limitsAbsolute = r.steelLimitsAbsolute = 1;
        r.concreteLimitRel = r.steelLimitRel = r.steel2LimitRel = 0.0;
        break;
    default:
        r.waterEnable = 1;
        r.waterMode = 1;
        r.waterLoadCase = w[2];
        // The check raises the reinforcement until the zone is deep enough
        // (increase mode 1) and may prove the section uncracked; the point's
        // clearing leaves both switches at 0, with which a shallow zone would
        // fail instead of being designed.
        r.waterIncreaseMode = 1;
        r.waterUncrackedCheck = 1;
        // Required depth of the compression zone, printed in mm next to the depth reached.
        r.minCompressionZone = run.pr(115);
        r.waterFactor1 = r.waterFactor2 = 1.0;
        break;
    }
}

// One force row of a slot: words 1 to 6 n and m times the crack-check load
// factor, 8 and 9 v_x and v_y when asked for, small values 0.
void slot_forces(const ResultSlot& s, bool shear, double* f)
{
    // The factor applies to the normal forces and moments, not to the shear forces.
    const double scale = Rcdesign_State().crackLoadFactor;
    for (int k = 0; k < 8; ++k) {
        // The forces start at word 6 of the slot's force array: three normal forces, three
        // moments, two shear forces. A slot without forces gives a row of zeros.
        f[k] = s.forces ? s.forces[6 + k] * (k < 6 ? scale : 1.0) : 0.0;
        // The threshold is applied after scaling. Shear forces that were not asked for are
        // cleared, so they cannot influence the choice of the calculation mode.
        if (std::fabs(f[k]) < ZERO_FORCE || (k >= 6 && !shear)) f[k] = 0.0;
    }
}

// The rows of the taken slots and the calculation mode (the membrane forces
// of a membrane in the moment words); false when the loads do not fit the
// element.
bool load_rows(Run& run, const std::vector<int32_t>& taken, bool shear)
{
    // The record's load array must already offer one row per taken slot, as the rows are written
    // here without allocating it. Row k belongs to taken[k], and run_items relies on this when it
    // asks which row governs.
    DesignPointRecord& r = run.r;
    // Both flags hold over all rows together: a single row with a moment is enough to end the
    // membrane case for the whole run.
    bool membraneOnly = true, plateOnly = true;
    int n = 0;
    for (int32_t i : taken) {
        double f[8];
        slot_forces(run.list.slots[i], shear, f);
        CombinationForceRow& row = r.designLoads.loads[n++];
        // The record is reused from group to group, so the row is reset before it is filled.
        row = CombinationForceRow{};
        row.w[0] = run.in.global1;
        for (int k = 0; k < 6; ++k) row.w[1 + k] = f[k];
        row.w[8] = f[6];
        row.w[9] = f[7];
        // Shear forces rule out the membrane state but not the plate state, whose flag looks at
        // the normal forces alone.
        if (f[3] != 0.0 || f[4] != 0.0 || f[5] != 0.0 || f[6] != 0.0 || f[7] != 0.0) membraneOnly = false;
        if (f[0] != 0.0 || f[1] != 0.0 || f[2] != 0.0) plateOnly = false;
    }
    r.designLoads.count = n;
    // Modes: 5 for bending, 6 for membrane forces, 7 for both together.
    int32_t mode = 7;
    if (run.element == E_MEMBRANE) {
        // A membrane cannot carry moments or shear, nor a plate normal forces; the caller then
        // ends the run and marks the slots as failed.
        if (!membraneOnly) return false;
        mode = 6;
    } else if (run.element == E_PLATE) {
        if (!plateOnly) return false;
        mode = 5;
    } else {
        // Other elements get the simplest mode that fits the loads. If the forces are all 0 both
        // flags are still true and the membrane mode is taken.
        mode = membraneOnly ? 6 : plateOnly ? 5 : 7;
    }
    r.calcMode = mode;
    if (mode == 6) {
        for (int k = 0; k < n; ++k) {
            // In mode 6 the design expects the membrane forces in words 4 to 6. The moments there
            // are known to be 0 at this point, so nothing is lost by overwriting them.
            double* w = r.designLoads.loads[k].w;
            for (int j = 0; j < 3; ++j) {
                w[4 + j] = w[1 + j];
                w[1 + j] = 0.0;
            }
        }
        r.shearEnable = 0;
    }
    // The check transforms and evaluates the rows of its own load vector:
    // without them it would see no forces and switch itself off.
    CheckLoadVector* own = run.in.kind == 2   ? &r.crackLoads
                           : run.in.kind == 3 ? &r.fatigueLoads
                           : run.in.kind == 4 ? &r.stressLoads
                           : run.in.kind == 5 ? &r.waterLoads
                                              : nullptr;
    if (own && n > 0) {
        // A return of -1 means the rows could not be provided. The count is set to 0 so that it
        // does not promise rows that do not exist, and the caller handles it like unsuitable
        // loads.
        if (Alloc_Load_Records(&own->loads, n) != -1) {
            own->count = 0;
            return false;
        }
        // Copied after the shift for mode 6, so that both vectors describe the loads in the same
        // way.
        for (int k = 0; k < n; ++k) own->loads[k] = r.designLoads.loads[k];
        own->count = n;
    }
    return true;
}

// Reinforcement ratio in percent from four areas in cm2/m and the thickness in m. With 10 cm2/m in
// total and 0.20 m it is 10 * 0.01 / 0.20 = 0.5. Without a thickness the result is 0.
double ratio_of(const Run& run, const double* totals)
{
    const double h = run.r.thicknessM;
    return h > 0.0 ? (totals[0] + totals[1] + totals[2] + totals[3]) * 0.01 / h : 0.0;
}

// Increase per value-row layer.
void increases(const Run& run, double* inc)
{
    // Values are passed on as they are, including negative ones: below -0.1 they mark a layer
    // whose reinforcement could not be determined.
    const LayerValues& add = run.r.results.requiredPerCheck[kCheck[run.in.kind]];
    for (int l = 0; l < 4; ++l) inc[l] = add.v[kEngine[l]];
}

// The check notes per layer which load row decided its reinforcement; one layer is enough for the
// row to count as governing.
bool governs(const LayerInts& g, int row)
{
    for (int l = 0; l < 4; ++l)
        if (g.v[l] == row) return true;
    return false;
}

// Increases 5 to 8, totals 0 to 3 and the ratio; false when the ratio lies
// above the maximum.
bool store_increase(const Run& run, double* v)
{
    // The values are written even when the function returns false, so a caller that then reports a
    // failure still has the areas that were too large.
    double inc[4];
    increases(run, inc);
    for (int l = 0; l < 4; ++l) {
        v[5 + l] = inc[l];
        // A negative increase must not reduce the reinforcement that is present. An input of 3.00
        // with an increase of 0.75 gives 3.75; with -0.50 it stays 3.00, while the increase itself
        // is stored unchanged.
        v[l] = run.input[l] + std::max(inc[l], 0.0);
    }
    v[4] = ratio_of(run, v);
    return !Above_Largest_Ratio(run.r, v[4]);
}

// The computed limit diameter has a meaning only for a layer in tension. Where the steel stress is
// not above the tolerance, the given diameter is returned, so the comparison in the report is met.
double chosen_diameter(const DesignPointRecord& r, int engineLayer)
{
    return r.results.crackSteelStress.v[engineLayer] > TOL ? r.results.crackLimitDiameter.v[engineLayer]
                                                          : r.limitDiameters.v[engineLayer];
}

// Compression is negative in the results and 1000 times the unit of the limit, hence the factor
// -0.001. With a limit of 18, a stress of -18005 passes and -18020 exceeds 18.01. Either of the
// two directions is enough.
bool concrete_exceeded(const DesignPointRecord& r)
{
    if (!(r.concreteStressCheck != 0)) return false;
    for (int d = 0; d < 2; ++d)
        if (r.results.stressConcreteMin.v[d] * -0.001 > r.concreteLimit + 0.01) return true;
    return false;
}

// Keeps the sign of the value returned; with equal magnitudes the first argument wins.
double larger_magnitude(double a, double b) { return std::fabs(a) >= std::fabs(b) ? a : b; }

// Step 6: one slot of kinds 2, 4, 5; `result` is the call's result and
// becomes 1 after a failure.
void store_slot(const Run& run, ResultSlot& s, int row, int& result)
{
    // Layout of the values: 0 to 3 total areas, 4 ratio, 5 to 8 increases, 9 to 12 input, and from
    // 13 on the results of the kind.
    const DesignPointRecord& r = run.r;
    const DesignPointResults& res = r.results;
    double* v = s.values;
    int32_t& st = s.status[1];
    // Totals start as the input, so a slot whose check fails before store_increase still shows the
    // reinforcement it began with.
    for (int l = 0; l < 4; ++l) v[l] = v[9 + l] = run.input[l];
    double inc[4];
    increases(run, inc);
    // Layer 1u stands for the whole result: a value below -0.1 there means the check found no
    // reinforcement.
    const bool undetermined = inc[0 + 2] < -0.1;     // layer 1u
    // The result is shared by the slots of the group. Once one slot sets it to 1, those stored
    // after it count as failed too.
    bool failed = result != 0 || undetermined;
    const LayerInts* governing = nullptr;
    switch (run.in.kind) {
    case 2: {
        // This is the bit that closes the slot for Run::open, so it is set on failure as well.
        st |= SLOT_CRACK;
        if (r.restraintMode <= 1) st |= SLOT_SUB_200;
        if (r.crackWidthLimit) st |= SLOT_SUB_400;
        if (!failed) {
            // Fails when the largest ratio is exceeded. The minimum reinforcement is stored even
            // then, the diameters are not.
            failed = !store_increase(run, v);
            if (r.restraintMode <= 1)
                for (int l = 0; l < 4; ++l) v[13 + l] = res.crackMinimum.v[kEngine[l]];
            if (!failed && run.in.current && r.crackWidthLimit)
                for (int l = 0; l < 4; ++l) v[17 + l] = chosen_diameter(r, kEngine[l]);
        } else {
            // The value -1 tells readers that the quantity was not determined, as opposed to a
            // real 0.
            if (r.restraintMode <= 1)
                for (int l = 0; l < 4; ++l) v[13 + l] = -1.0;
            if (run.in.current && r.crackWidthLimit)
                for (int l = 0; l < 4; ++l) v[17 + l] = -1.0;
        }
        governing = &res.crackGoverning;
        break;
    }
    case 4: {
        st |= SLOT_STRESS;
        const bool steel = r.steelStressCheck != 0, concrete = r.concreteStressCheck != 0;
        if (steel) st |= SLOT_SUB_200;
        if (concrete) st |= SLOT_SUB_400;
        const bool over = concrete_exceeded(r);
        auto stresses = [&] {
            // Of the extreme stresses the one with the larger magnitude is kept with its sign,
            // converted by 0.001 to the unit of the limits.
            for (int l = 0; l < 4; ++l)
                v[13 + l] = larger_magnitude(res.stressSteelMax.v[kEngine[l]], res.stressSteelMin.v[kEngine[l]]) *
                            0.001;
        };
        if (failed || over) {
            // When nothing but the concrete limit is exceeded, the steel stresses are still valid
            // results and are stored; after a failed design they are set to 0.
            const bool concreteAlone = !failed && over;
            if (steel) {
                if (concreteAlone)
                    stresses();
                else
                    for (int l = 0; l < 4; ++l) v[13 + l] = 0.0;
            }
            // The slot does not show a concrete stress when the limit is exceeded or the
            // calculation reported a failure.
            if (concrete && (over || result != 0)) v[17] = 0.0;
            failed = true;
        } else {
            failed = !store_increase(run, v);
            if (!failed) {
                if (steel) stresses();
                // Compression is negative, so the smaller of the two directions is the higher
                // stress.
                if (concrete) v[17] = std::min(res.stressConcreteMin.v[0], res.stressConcreteMin.v[1]) * 0.001;
            }
        }
        governing = &res.stressGoverning;
        break;
    }
    default: {
        st |= SLOT_WATER;
        if (!failed) failed = !store_increase(run, v);
        // A negative depth means that no compression zone was evaluated; the value stored is then
        // the thickness times ten. The report reads the depth from the record instead and says
        // that the check was not carried out.
        const double x = res.compressionZoneMin;
        v[13] = x > -0.1 ? x : r.thickness * 10.0;
        governing = &res.waterGoverning;
        break;
    }
    }
    if (failed) {
        // Added to the bits set above, so the slot shows both that it was processed and that it
        // failed.
        st |= kFailure[run.in.kind];
        result = 1;
    } else if (!governs(*governing, row) && !undetermined) {
        // The increase comes from another row of the group, so this slot shows the input as its
        // total and a ratio of 0. The increases in 5 to 8 stay.
        for (int l = 0; l < 4; ++l) v[l] = run.input[l];
        v[4] = 0.0;
    }
    // The user knows the fetched areas, not the raised ones, so the slot is related to them.
    // Fetched 3.00, raised to 3.502 and increased by 0.50 gives a total of 4.002 and an increase
    // of 1.002.
    if (run.fromControl) {
        for (int l = 0; l < 4; ++l) v[9 + l] = run.fetched[l];
        if (!failed)
            for (int l = 0; l < 4; ++l) v[5 + l] = v[l] - run.fetched[l];
    }
}

// Step 6, kind 3: every slot of the run.
void store_fatigue(const Run& run, ResultSlot& s, int result)
{
    // Fatigue compares the states of all slots in one calculation, so the slots receive the same
    // results and no governing row is looked up. Unlike store_slot, the result is taken by value
    // and a failure found here is not passed on.
    const DesignPointRecord& r = run.r;
    const DesignPointResults& res = r.results;
    double* v = s.values;
    int32_t& st = s.status[1];
    for (int l = 0; l < 4; ++l) v[l] = v[9 + l] = run.input[l];
    st |= SLOT_FATIGUE;
    double inc[4];
    increases(run, inc);
    const bool undetermined = inc[2] < -0.1;
    // The reinforcement's part: the design of the check (or one before it)
    // failed, or its areas exceed the largest ratio.
    bool steelFailed = result != 0 || undetermined;
    // Two flags, because links or concrete can fail while the longitudinal reinforcement is still
    // valid; steelFailed covers the latter alone.
    bool failed = steelFailed;
    // Without the current code the steel part cannot be switched off.
    const bool steel = !run.in.current || r.fatigueSteel != 0;
    if (steel) {
        st |= 0x208;
        // A positive result with determined areas still stores areas and stresses, although the
        // slot is marked as failed.
        if (!undetermined) {
            if (!store_increase(run, v)) failed = steelFailed = true;
            for (int l = 0; l < 4; ++l) {
                const int e = kEngine[l];
                // Range in the unit of the limit: a maximum of 180000 and a minimum of 60000 give
                // 120.
                v[13 + l] = (res.fatigueMaxStress.v[e] - res.fatigueMinStress.v[e]) * 0.001;
                if (run.in.current) {
                    // Minimum and maximum have places in the values for the current code only.
                    // Places 17, 22 and 27 in between belong to the concrete.
                    v[18 + l] = res.fatigueMinStress.v[e] * 0.001;
                    v[23 + l] = res.fatigueMaxStress.v[e] * 0.001;
                }
            }
        } else {
            // Without a design there are no stresses; the places are cleared so that no older
            // values remain.
            for (int k : {13, 14, 15, 16}) v[k] = 0.0;
            if (run.in.current)
                for (int l = 0; l < 4; ++l) v[18 + l] = v[23 + l] = 0.0;
        }
    }
    if (r.fatigueShearSteel) {
        st |= 0x20a;
        // Starts at 0 and takes the larger of the two directions.
        double range = 0.0;
        for (int d = 0; d < 2; ++d)
            range = std::max(range, res.fatigueStirrupMax.v[d] - res.fatigueStirrupMin.v[d]);
        // The links present are the larger of those the check started from
        // and those its ranges require. A state whose shear design fails
        // (v above v_Rd,max) leaves a direction without links: the check
        // fails. Links of a design before that are undetermined leave the
        // check its ranges, but not the links present.
        const bool ownFailed = res.fatigueStirrups.v[0] <= -0.1 || res.fatigueStirrups.v[1] <= -0.1;
        // Unknown links at the start leave the total unknown, but are not by themselves a failure
        // of the fatigue check.
        const bool startUnknown = run.in.inputShearUndetermined;
        // The links for the two directions are added before the comparison. With 2.0 + 1.5 from
        // fatigue and 3.0 from shear the requirement is 3.5; an input of 2.8 then gives an
        // increase of 0.7.
        const double required = ownFailed || startUnknown || res.shearRequired <= -0.1
                                    ? -1.0
                                    : std::max(res.fatigueStirrups.v[0] + res.fatigueStirrups.v[1], res.shearRequired);
        v[28] = range;
        v[29] = startUnknown ? -1.0 : run.in.inputShear;
        // The value -1 marks an undetermined increase; links beyond the requirement give 0, not a
        // negative increase.
        v[30] = required > -0.1 ? std::max(required - run.in.inputShear, 0.0) : -1.0;
        v[31] = required;
        // With known links at the start, a missing requirement is a failure; with unknown ones
        // only a failed shear design of a state counts.
        if (ownFailed || (required <= -0.1 && !startUnknown)) {
            failed = true;
            st |= SLOT_FATIGUE_LINKS_FAILED;
            // The status word of the state's shear design tells the cause.
            if (ownFailed && res.fatigueShearFailure == SHEAR_UNUSABLE) st |= SLOT_FATIGUE_LINKS_NO_LEVER_ARM;
        }
    }
    if (r.fatigueConcrete) {
        st |= SLOT_SUB_400;
        // The direction with the higher ratio is shown; the second one has to exceed the first by
        // more than the tolerance, so equal results stay with direction 1.
        const int d = res.fatigueConcreteRatio.v[1] > res.fatigueConcreteRatio.v[0] + TOL ? 1 : 0;
        v[17] = res.fatigueConcreteRatio.v[d];
        // Stored as positive compression, whereas the report prints the same stresses with their
        // sign.
        v[22] = res.fatigueConcreteMax.v[d] * -0.001;
        v[27] = res.fatigueConcreteMin.v[d] * -0.001;
        // The small allowance above 1 keeps rounding in the last digits from failing the check.
        if (v[17] > 1.001) {
            failed = true;
            st |= SLOT_FATIGUE_CONCRETE_FAILED;
        }
    }
    if (failed) st |= kFailure[3];
    // A failure of the links (a state's shear design found no truss or no
    // lever arm) or of the concrete (its fatigue value above 1) fails the
    // check and that part only: the reinforcement the check designed for its
    // ranges, and the stresses of those areas, stand.
    if (failed && !steelFailed)
        st |= SLOT_FATIGUE_STEEL_DESIGNED;
    if (run.fromControl) {
        for (int l = 0; l < 4; ++l) v[9 + l] = run.fetched[l];
        // Applies also when links or concrete failed, since the reinforcement is still valid then.
        // Without a steel part or a determined design there is no increase to relate to the
        // fetched areas.
        if ((!failed || (st & SLOT_FATIGUE_STEEL_DESIGNED)) && steel && !undetermined)
            for (int l = 0; l < 4; ++l) v[5 + l] = v[l] - run.fetched[l];
    }
}

// ---- Report ----------------------------------------------------------------------

// Heading of the slot's result; the stream the report goes to, or null.
FILE* slot_heading(const Run& run, const ResultSlot& s) { return Write_Slot_Heading(run.in.point, s); }

// Step 7: the forces of the slot.
void report_forces(FILE* f, const Run& run, const ResultSlot& s)
{
    double x[8];
    // Shear is requested here for every kind, but printed for fatigue alone. The forces are scaled
    // and cut off as in load_rows, so the report shows what was calculated.
    slot_forces(s, true, x);
    const char* S = run.in.current ? "Ed" : "";
    const char V = run.in.current ? 'v' : 'q';
    const char* label = "Nachweisschnittgrößen:  ";
    const char* blanks = "                        ";
    bool first = true;
    // Gives the label for the first line and blanks of the same width afterwards; it must be
    // called exactly once per printed line.
    auto L = [&] {
        const char* t = first ? label : blanks;
        first = false;
        return t;
    };
    const bool fatigue = run.in.kind == 3;
    if (run.element == E_SHELL) {
        // Shells are printed in their own two directions, without the third normal force and
        // moment.
        OUT("%s%sn╬\\l%s╬r = %.2f kN/m,  n╬\\m%s╬r = %.2f kN/m,\n", P, L(), S, x[0], S, x[1]);
        OUT("%s%sm╬\\l%s╬r = %.2f kNm/m,  m╬\\m%s╬r = %.2f kNm/m\n", P, L(), S, x[3], S, x[4]);
        if (fatigue) OUT("%s%s(%c╬\\l%s╬r = %.2f kN/m)\n", P, L(), V, S, x[6]);
        return;
    }
    if (run.element == E_MEMBRANE || run.element == E_FOLDED)
        OUT("%s%sn╬\\xx%s╬r = %.2f kN/m,  n╬\\yy%s╬r = %.2f kN/m,  n╬\\xy%s╬r = %.2f kN/m,\n", P, L(), S, x[0], S, x[1],
            S, x[2]);
    // A folded plate gets both the normal forces above and the moments here.
    if (run.element == E_PLATE || run.element == E_FOLDED) {
        OUT("%s%sm╬\\xx%s╬r = %.2f kNm/m,  m╬\\yy%s╬r = %.2f kNm/m,  m╬\\xy%s╬r = %.2f kNm/m\n", P, L(), S, x[3], S,
            x[4], S, x[5]);
        if (fatigue) OUT("%s%s(%c╬\\x%s╬r = %.2f kN/m,  %c╬\\y%s╬r  = %.2f kN/m)\n", P, L(), V, S, x[6], V, S, x[7]);
    }
}

// Ratio note and line feed after a totals line.
void ratio_note(FILE* f, const Run& run, const double* v)
{
    // Adds the note when the same test as in store_increase finds the ratio too large, and ends
    // the line in either case.
    if (Above_Largest_Ratio(run.r, v[4])) OUT(",  ã = %.2lf%% > max ã", v[4]);
    OUT("\n");
}

// Looks at the stored increases, which after a raise by the control design are counted from the
// fetched areas.
bool any_increase(const double* v)
{
    for (int l = 0; l < 4; ++l)
        if (v[5 + l] > TOL) return true;
    return false;
}

// Increase and total lines of a kind (name between a╬\\s and the layer).
void increase_lines(const Run& run, const double* v, const char* name)
{
    const int32_t pt = run.in.point;
    const char* d = Rc_Symbol(0xA3);
    Write_Detail_Heading(pt, "Bewehrungszuwachs in cm╬/2╬r╬b/m:");
    // The report lists 1o, 1u, 2o, 2u while the values are stored as 1o, 2o, 1u, 2u, hence the
    // order 5, 7, 6, 8. A null stream skips the line.
    if (FILE* f = CurrentDetailStream)
        OUT("%s%sa╬\\s%s1o╬r = %.2f,  %sa╬\\s%s1u╬r = %.2f,  %sa╬\\s%s2o╬r = %.2f,  %sa╬\\s%s2u╬r = %.2f\n", P, d, name,
            v[5], d, name, v[7], d, name, v[6], d, name, v[8]);
    Write_Detail_Heading(pt, "Bewehrung in cm╬/2╬r╬b/m:");
    if (FILE* f = CurrentDetailStream) {
        OUT("%sa╬\\s%s1o╬r = %.2f,  a╬\\s%s1u╬r = %.2f,  a╬\\s%s2o╬r = %.2f,  a╬\\s%s2u╬r = %.2f", P, name, v[0], name,
            v[2], name, v[1], name, v[3]);
        ratio_note(f, run, v);
    }
}

void error_heading(const Run& run)
{
    Write_Detail_Heading(run.in.point, "Fehler !");
    if (FILE* f = CurrentDetailStream) OUT("\n");
}

// A stress difference "max - min = range" with negative stresses in
// parentheses.
void difference(FILE* f, double hi, double lo)
{
    // With 120 and -30 it prints "120.00 - (-30.00) = 150.00". The caller writes the line feed.
    OUT("%s%.2f%s - %s%.2f%s = %.2f", hi < 0.0 ? "(" : "", hi, hi < 0.0 ? ")" : "", lo < 0.0 ? "(" : "", lo,
        lo < 0.0 ? ")" : "", hi - lo);
}

// Step 8, kind 3: steel, shear reinforcement and concrete.
void report_fatigue(const Run& run, const double* v, bool undetermined)
{
    const DesignPointRecord& r = run.r;
    const DesignPointResults& res = r.results;
    const int32_t pt = run.in.point;
    const char* delta = Rc_Symbol(0xA3);
    const char* sigma = Rc_Symbol(0xCC);
    // Guards the divisions below against a factor of 0.
    const double gs = r.gammaSFat > TOL ? r.gammaSFat : 1.0;
    if (!run.in.current || r.fatigueSteel) {
        if (run.in.current) {
            Write_Detail_Heading(pt, "Ermüdungsnachweis für die Bewehrung:");
            if (FILE* f = CurrentDetailStream)
                OUT("%sMaterialgrenzwert: %s%s╬\\s,fat╬r = %.2lf MN/m╬/2╬r\n", P, delta, sigma, r.stressRangeRsk / gs);
        }
        const bool raised = !undetermined && any_increase(v);
        if (undetermined) error_heading(run);
        // Does not run without a determined design, as there would be no stresses to show.
        for (int d = 0; d < 2 && !undetermined; ++d) {
            Write_Detail_Heading(pt, d == 0 ? "Maximale Stahlspannungsdifferenz (Bewehrungsrichtung 1) in MN/m╬/2╬r╬b:"
                                            : "Maximale Stahlspannungsdifferenz (Bewehrungsrichtung 2) in MN/m╬/2╬r╬b:");
            FILE* f = CurrentDetailStream;
            if (!f) continue;
            const int top = d == 0 ? LAYER_1O : LAYER_2O, bottom = d == 0 ? LAYER_1U : LAYER_2U;
            // The results named "First" belong to the input reinforcement, the others to the
            // reinforcement after the increase.
            OUT("%saus Eingangsbew.:    %s%s╬\\0o╬r = ", P, delta, sigma);
            difference(f, res.fatigueFirstMaxStress.v[top] * 0.001, res.fatigueFirstMinStress.v[top] * 0.001);
            OUT(",  %s%s╬\\0u╬r = ", delta, sigma);
            difference(f, res.fatigueFirstMaxStress.v[bottom] * 0.001, res.fatigueFirstMinStress.v[bottom] * 0.001);
            OUT("\n");
            if (raised) {
                OUT("%saus erf. Bewehrung:  %s%s╬\\o╬r = ", P, delta, sigma);
                difference(f, res.fatigueMaxStress.v[top] * 0.001, res.fatigueMinStress.v[top] * 0.001);
                OUT(",  %s%s╬\\u╬r = ", delta, sigma);
                difference(f, res.fatigueMaxStress.v[bottom] * 0.001, res.fatigueMinStress.v[bottom] * 0.001);
                OUT("\n");
            } else {
                // Without an increase there is no second set of stresses, and the line shows 0.0
                // in its place.
                OUT("%s%s%s╬\\o╬r = %s%s╬\\u╬r = 0.0╬r\n", P, delta, sigma, delta, sigma);
            }
        }
        if (raised) {
            Write_Detail_Heading(pt, "Bewehrungszuwachs cm╬/2╬r╬b/m:");
            if (FILE* f = CurrentDetailStream)
                OUT("%s%sa╬\\ss1o╬r = %.2f,  %sa╬\\ss1u╬r = %.2f,  %sa╬\\ss2o╬r = %.2f,  %sa╬\\ss2u╬r = %.2f\n", P, delta,
                    v[5], delta, v[7], delta, v[6], delta, v[8]);
            Write_Detail_Heading(pt, "Bewehrung in cm╬/2╬r╬b/m:");
            if (FILE* f = CurrentDetailStream) {
                OUT("%sa╬\\ss1o╬r = %.2f,  a╬\\ss1u╬r = %.2f,  a╬\\ss2o╬r = %.2f,  a╬\\ss2u╬r = %.2f", P, v[0], v[2], v[1],
                    v[3]);
                ratio_note(f, run, v);
            }
        }
    }
    if (r.fatigueShearSteel) {
        // Design value of the range: the characteristic one divided by the factor, e.g. 175 / 1.15
        // = 152.17.
        const double limit = r.stressRangeShear / gs;
        // The requirement is read from the slot's values, so store_fatigue has to run before the
        // report; -1 there means undetermined.
        const double a0 = run.in.inputShear, required = v[31];
        Write_Detail_Heading(pt, "Ermüdungsnachweis für die Querkraftbewehrung:");
        if (FILE* f = CurrentDetailStream)
            OUT("%sMaterialgrenzwert:  %s%s╬\\sv,fat╬r = %.2lf MN/m╬/2╬r\n", P, delta, sigma, limit);
        // Without links to start from (none given, none designed before, or
        // those of the design undetermined) the ranges are those of the
        // links the fatigue requires.
        const bool startUnknown = run.in.inputShearUndetermined;
        const bool ownFailed = res.fatigueStirrups.v[0] <= -0.1 || res.fatigueStirrups.v[1] <= -0.1;
        // Links that fatigue alone needs, added over both directions; they may be known even when
        // the total is not.
        const double fatigueLinks = ownFailed ? -1.0 : res.fatigueStirrups.v[0] + res.fatigueStirrups.v[1];
        if (startUnknown) {
            if (FILE* f = CurrentDetailStream) OUT("%sEingangsbewehrung nicht ermittelbar\n", P);
        } else if (a0 <= TOL) {
            if (FILE* f = CurrentDetailStream) OUT("%sEingangsbewehrung nicht vorhanden\n", P);
        }
        // Stress ranges need links to act on: either known ones at the start or those required by
        // the fatigue.
        if ((a0 > TOL && !startUnknown) || fatigueLinks > TOL) {
            Write_Detail_Heading(pt, "Maximale Spannungsdifferenz in MN/m╬/2╬r:");
            if (FILE* f = CurrentDetailStream) {
                const bool raised = startUnknown || required > a0 + TOL;
                OUT("%saus %s:  ", P, raised ? "erf. Bewehrung" : "Eingangsbew.");
                for (int d = 0; d < 2; ++d) {
                    // The blanks match the width of the text above, so the second direction lines
                    // up with the first.
                    if (d == 1) OUT("%s    %s   ", P, raised ? "              " : "            ");
                    const double hi = res.fatigueStirrupMax.v[d], lo = res.fatigueStirrupMin.v[d];
                    OUT("%s%s╬\\vB%d╬r = ", delta, sigma, d + 1);
                    difference(f, hi, lo);
                    OUT(" %s %.2f\n", Relation_Sign_Le(float(hi - lo), float(limit)), limit);
                }
            }
        }
        // The total cannot be given, but the part for fatigue is still printed for information.
        if (startUnknown && !ownFailed) {
            Write_Detail_Heading(pt, "Bewehrung in cm╬/2╬r/m:");
            if (FILE* f = CurrentDetailStream)
                OUT("%sa╬\\ssq╬r nicht ermittelbar (Ermüdung allein: a╬\\ssq╬r = %.2f)\n", P, fatigueLinks);
        } else if (required <= -0.1) {
            error_heading(run);
        } else {
            if (required > a0 + TOL) {
                Write_Detail_Heading(pt, "Bewehrungszuwachs in cm╬/2╬r/m:");
                if (FILE* f = CurrentDetailStream) OUT("%s%sa╬\\ssq╬r = %.2f\n", P, delta, required - a0);
            }
            Write_Detail_Heading(pt, "Bewehrung in cm╬/2╬r/m:");
            // Links already present are not reduced when less is required.
            if (FILE* f = CurrentDetailStream) OUT("%sa╬\\ssq╬r = %.2f\n", P, std::max(required, a0));
        }
    }
    if (r.fatigueConcrete) {
        Write_Detail_Heading(pt, "Ermüdungsnachweis für Beton:");
        if (FILE* f = CurrentDetailStream) OUT("%sMaterialgrenzwert: f╬\\cd,fat╬r = %.2lf MN/m╬/2╬r\n", P, res.fcdfat);
        Write_Detail_Heading(pt, "Obere bzw. untere Betondruckspannung:");
        if (FILE* f = CurrentDetailStream) {
            for (int d = 0; d < 2; ++d) {
                OUT("%sBewehrungsrichtung %d: ", P, d + 1);
                const double lo = res.fatigueConcreteMin.v[d] * 0.001, hi = res.fatigueConcreteMax.v[d] * 0.001;
                // Without a change of stress there is no fatigue to verify, and the direction is
                // finished with a single line.
                if (std::fabs(hi - lo) <= TOL) {
                    OUT("%s%s╬\\cd%s╬r = 0.0╬r\n", delta, sigma, ",equ");
                    continue;
                }
                const double limit = res.fatigueConcreteAllowed.v[d];
                double u = res.fatigueConcreteRatio.v[d];
                // A value within 0.01 of the limit is shown as equal to it, so 1.005 against 1.00
                // prints without the warning marks.
                if (std::fabs(u - limit) < 0.01) u = limit;
                OUT("%s╬\\cd,min%s╬r = %.2f N/mm╬/2╬r,  %s╬\\cd,max%s╬r = %.2f N/mm╬/2╬r", sigma, ",equ", lo, sigma,
                    ",equ", hi);
                OUT("  %s  U╬\\c╬r = %.2f %s %.2f%s", Rc_Symbol(0x88), u, Relation_Sign_Le(float(u), float(limit)), limit,
                    "");
                OUT(u > limit ? " ╬b!!╬r\n" : "\n");
            }
            OUT("\n");
        }
    }
}

// Step 8 for one slot (its values stored).
void report_summary(const Run& run, const double* v)
{
    // Expects the values to be stored already. It reads areas and increases from them and most
    // stresses from the record.
    const DesignPointRecord& r = run.r;
    const DesignPointResults& res = r.results;
    const int32_t pt = run.in.point;
    // Fatigue under the current code is headed as an ultimate limit state, the rest as
    // serviceability.
    const bool fatigueCurrent = run.in.kind == 3 && run.in.current;
    Write_Detail_Heading(pt, fatigueCurrent ? "Tragfähigkeitsnachweis:" : "Gebrauchsfähigkeitsnachweis:");
    if (FILE* f = CurrentDetailStream; f && fatigueCurrent)
        OUT("%sMaterialsicherheitsbeiwerte:  %s╬\\c,fat╬r = %.2f,  %s╬\\s,fat╬r = %.2f\n", P, Rc_Symbol(0xC0),
            r.gammaCFat, Rc_Symbol(0xC0), r.gammaSFat);
    Write_Detail_Heading(pt, "Eingangsbewehrung in cm╬/2╬r╬b/m:");
    if (FILE* f = CurrentDetailStream) {
        OUT("%sa╬\\s01o╬r = %.2f,  a╬\\s01u╬r = %.2f,  a╬\\s02o╬r = %.2f,  a╬\\s02u╬r = %.2f", P, run.input[0],
            run.input[2], run.input[1], run.input[3]);
        if (run.fromControl) OUT(" (aus Kontrollbemessung !)");
        OUT("\n");
        if (run.in.kind == 3 && r.fatigueShearSteel && run.in.inputShearUndetermined)
            OUT("%sQuerkraftbewehrung a╬\\sq0╬r nicht ermittelbar (Querkraftbemessung) !\n", P);
        else if (run.in.kind == 3 && r.fatigueShearSteel)
            OUT("%sQuerkraftbewehrung a╬\\sq0╬r = %.2f cm╬/2╬r/m╬/2╬r\n", P, run.in.inputShear);
    }
    // The record is asked as well as the values: after a failure the store functions may skip the
    // increases, and place 7 then says nothing about this run.
    const bool undetermined = v[7] < -0.1 || res.requiredPerCheck[kCheck[run.in.kind]].v[LAYER_1U] < -0.1;
    switch (run.in.kind) {
    case 2: {
        if (r.restraintMode <= 1) {
            Write_Detail_Heading(pt, "Mindestbewehrung (Zwang) in cm╬/2╬r╬b/m:");
            if (FILE* f = CurrentDetailStream) {
                bool missing = false;
                // One undetermined layer replaces the whole line by the note.
                for (int l = 0; l < 4; ++l) missing = missing || res.crackMinimum.v[kEngine[l]] < -TOL;
                if (missing)
                    OUT("%smin a╬\\sr1o╬r,  min a╬\\sr1u╬r,  min a╬\\sr2o╬r,  min a╬\\sr2u╬r nicht ermittelbar !\n", P);
                else
                    OUT("%smin a╬\\sr1o╬r = %.2f,  min a╬\\sr1u╬r = %.2f,  min a╬\\sr2o╬r = %.2f,  min a╬\\sr2u╬r = %.2f\n",
                        P, res.crackMinimum.v[LAYER_1O], res.crackMinimum.v[LAYER_1U], res.crackMinimum.v[LAYER_2O],
                        res.crackMinimum.v[LAYER_2U]);
            }
        }
        // The stresses are due to the required reinforcement only if the check has increased it.
        const char* cause = !undetermined && any_increase(v) ? "infolge a╬\\sr╬r:  " : "";
        if (r.crackWidthLimit) {
            const char* s = Rc_Symbol(0xCC);
            const LayerValues& st = res.crackSteelStress;
            Write_Detail_Heading(pt, "Maximale Stahlspannungen in MN/m╬/2╬r:");
            if (FILE* f = CurrentDetailStream)
                OUT("%s%s%s╬\\r1o╬r = %.2f,  %s╬\\r1u╬r = %.2f,  %s╬\\r2o╬r = %.2f,  %s╬\\r2u╬r = %.2f\n", P, cause, s,
                    st.v[LAYER_1O], s, st.v[LAYER_1U], s, st.v[LAYER_2O], s, st.v[LAYER_2U]);
            Write_Detail_Heading(pt, "Grenzdurchmesser in mm:");
            if (FILE* f = CurrentDetailStream) {
                double d[4], lim[4];
                for (int l = 0; l < 4; ++l) {
                    // Same rule as for the stored values, so report and slot agree; a layer
                    // without tension shows the given diameter on both sides.
                    d[l] = chosen_diameter(r, kEngine[l]);
                    lim[l] = r.limitDiameters.v[kEngine[l]];
                }
                OUT("%s%sd╬\\sr1o╬r = %.1f %s %.0f,  d╬\\sr1u╬r = %.1f %s %.0f,  d╬\\sr2o╬r = %.1f %s %.0f,  "
                    "d╬\\sr2u╬r = %.1f %s %.0f\n",
                    P, cause, d[0], Relation_Sign_Ge(float(d[0]), float(lim[0])), lim[0], d[2],
                    Relation_Sign_Ge(float(d[2]), float(lim[2])), lim[2], d[1],
                    Relation_Sign_Ge(float(d[1]), float(lim[1])), lim[1], d[3],
                    Relation_Sign_Ge(float(d[3]), float(lim[3])), lim[3]);
            }
        }
        if (undetermined)
            error_heading(run);
        else if (any_increase(v))
            increase_lines(run, v, "r");
        break;
    }
    case 4: {
        const char* s = Rc_Symbol(0xCC);
        // Stresses from the first pass, with the input reinforcement; those after the increase
        // follow below.
        const LayerValues& first = res.stressFirstSteelMax;
        Write_Detail_Heading(pt, "Maximale Stahlzugspannungen, minimale Betondruckspannungen in MN/m╬/2╬r:");
        if (FILE* f = CurrentDetailStream) {
            OUT("%saus Eingangsbew.:    %s╬\\s01o╬r = %.2f,  %s╬\\s01u╬r = %.2f,  %s╬\\c01╬r = %.2f,\n", P, s,
                first.v[LAYER_1O] * 0.001, s, first.v[LAYER_1U] * 0.001, s, res.stressFirstConcreteMin.v[0] * 0.001);
            OUT("%s                     %s╬\\s02o╬r = %.2f,  %s╬\\s02u╬r = %.2f,  %s╬\\c02╬r = %.2f,\n", P, s,
                first.v[LAYER_2O] * 0.001, s, first.v[LAYER_2U] * 0.001, s, res.stressFirstConcreteMin.v[1] * 0.001);
        }
        if (undetermined) {
            error_heading(run);
            break;
        }
        // Without an increase the first stresses are also the final ones.
        if (!any_increase(v)) break;
        if (FILE* f = CurrentDetailStream) {
            const LayerValues& fin = res.stressSteelMax;
            // The concrete limit is negated because the stresses carry their sign: compression is
            // acceptable while it is greater than or equal to the negative limit.
            const float ls = float(r.steelLimit), lc = float(-r.concreteLimit);
            auto sig = [&](int e) { return fin.v[e] * 0.001; };
            const double c1 = res.stressConcreteMin.v[0] * 0.001, c2 = res.stressConcreteMin.v[1] * 0.001;
            OUT("%saus erf. Bewehrung:  %s╬\\s1o╬r = %.2f %s %.1f,  %s╬\\s1u╬r = %.2f %s %.1f,  %s╬\\cB1╬r = %.2f %s %.1f\n",
                P, s, sig(LAYER_1O), Relation_Sign_Le(float(sig(LAYER_1O)), ls), r.steelLimit, s, sig(LAYER_1U),
                Relation_Sign_Le(float(sig(LAYER_1U)), ls), r.steelLimit, s, c1, Relation_Sign_Ge(float(c1), lc),
                -r.concreteLimit);
            OUT("%s                     %s╬\\s2o╬r = %.2f %s %.1f,  %s╬\\s2u╬r = %.2f %s %.1f,  %s╬\\cB2╬r = %.2f %s "
                "%.1f\n",
                P, s, sig(LAYER_2O), Relation_Sign_Le(float(sig(LAYER_2O)), ls), r.steelLimit, s, sig(LAYER_2U),
                Relation_Sign_Le(float(sig(LAYER_2U)), ls), r.steelLimit, s, c2, Relation_Sign_Ge(float(c2), lc),
                -r.concreteLimit);
        }
        {
            const int32_t ptn = run.in.point;
            const char* d = Rc_Symbol(0xA3);
            Write_Detail_Heading(ptn, "Bewehrungszuwachs in cm╬/2╬r╬b/m:");
            if (FILE* f = CurrentDetailStream)
                OUT("%s%sa╬\\s%s1o╬r = %.2f,  %sa╬\\s%s1u╬r = %.2f,  %sa╬\\s%s2o╬r = %.2f,  %sa╬\\s%s2u╬r = %.2f\n", P, d,
                    s, v[5], d, s, v[7], d, s, v[6], d, s, v[8]);
            Write_Detail_Heading(ptn, "Bewehrung in cm╬/2╬r╬b/m:");
            if (FILE* f = CurrentDetailStream) {
                OUT("%sa╬\\s%s1o╬r = %.2f,  a╬\\s%s1u╬r = %.2f,  a╬\\s%s2o╬r = %.2f,  a╬\\s%s2u╬r = %.2f", P, s, v[0], s,
                    v[2], s, v[1], s, v[3]);
                ratio_note(f, run, v);
            }
        }
        break;
    }
    case 5: {
        Write_Detail_Heading(pt, "Nachweis der Mindestdruckzonendicke:");
        // Takes the depth from the record, so that the negative mark for "not carried out" reaches
        // the line.
        if (FILE* f = CurrentDetailStream) Print_Compression_Zone_Line(f, res.compressionZoneMin, r.minCompressionZone);
        if (!undetermined && any_increase(v)) increase_lines(run, v, "D");
        break;
    }
    default: report_fatigue(run, v, undetermined); break;
    }
}

// Kinds 2, 4, 5: per combination item.
int run_items(Run& run)
{
    // Slots of one combination item are calculated together; each then receives its own values and
    // report.
    DesignPointRecord& r = run.r;
    ResultSlotList& list = run.list;
    // The open slots as (group, slot): a group per combination item, numbered
    // in the order of its first slot; sorted, the groups come in that order
    // with their slots in list order. A run closes only the slots of its own
    // group, so the groups are formed once.
    std::unordered_map<const void*, int32_t> groupOfItem;
    std::vector<std::pair<int32_t, int32_t>> pending;
    for (int32_t i = 0; i < list.count; ++i) {
        if (!run.open(list.slots[i])) continue;
        // The number offered is the count of groups so far and is used only if the item is new.
        // Items A, B, A give the groups 0, 1, 0.
        const auto it = groupOfItem.try_emplace(list.slots[i].item, int32_t(groupOfItem.size())).first;
        pending.emplace_back(it->second, i);
    }
    std::sort(pending.begin(), pending.end());
    std::vector<int32_t> taken;
    taken.reserve(pending.size());
    // From a group's first entry the inner loop moves b to the start of the next group, where a
    // continues.
    for (size_t a = 0, b = 0; a < pending.size(); a = b) {
        taken.clear();
        // Checked again, since slots may have been closed after the list was built.
        for (b = a; b < pending.size() && pending[b].first == pending[a].first; ++b)
            if (run.open(list.slots[pending[b].second])) taken.push_back(pending[b].second);
        if (taken.empty()) continue;
        if (!load_rows(run, taken, false)) {
            abort_message(" Abbruch: Lasteingabe überprüfen !\n");
            // Ends the whole run, not just this group.
            return Mark_Slots_Failed(2, &list, run.in.kind);
        }
        int result = Calc_Nachweis_Punkt(&r, Rcdesign_State().abortStream);
        // A negative result ends the run and is handed to the caller; a positive one is stored as
        // a failure of the slots.
        if (result < 0) return result;
        for (size_t k = 0; k < taken.size(); ++k) {
            ResultSlot& s = list.slots[taken[k]];
            // The position k equals the load row written by load_rows and is compared with the
            // governing rows. The result may come back as 1 and then applies to the next slot too.
            store_slot(run, s, int(k), result);
            if (FILE* f = slot_heading(run, s)) {
                report_forces(f, run, s);
                report_summary(run, s.values);
            }
        }
    }
    return 0;
}

// Kind 3: one run over all items.
int run_fatigue(Run& run)
{
    DesignPointRecord& r = run.r;
    ResultSlotList& list = run.list;
    std::vector<int32_t> taken;
    for (int32_t i = 0; i < list.count; ++i)
        if (run.open(list.slots[i])) taken.push_back(i);
    // A stress range needs at least two states. A single slot is marked as processed without
    // values or failure, so it does not stay open.
    if (taken.size() < 2) {
        for (int32_t i : taken) list.slots[i].status[1] |= SLOT_FATIGUE;
        return 0;
    }
    // The shear forces are loaded only when check_block has switched the check of the links on.
    if (!load_rows(run, taken, r.fatigueShearSteel != 0)) {
        abort_message(" Abbruch: Lasteingabe überprüfen !\n");
        return Mark_Slots_Failed(2, &list, run.in.kind);
    }
    const int result = Calc_Nachweis_Punkt(&r, Rcdesign_State().abortStream);
    if (result < 0) return result;
    for (int32_t i : taken) {
        ResultSlot& s = list.slots[i];
        store_fatigue(run, s, result);
        if (FILE* f = slot_heading(run, s)) {
            report_forces(f, run, s);
            report_summary(run, s.values);
        }
    }
    return 0;
}

}  // namespace

// Returns nonzero when the writes succeeded; after a failed one the rest of the line is left out.
// A depth below -0.1 means the check was not made, one below the tolerance that the section has no
// compression zone.
int Print_Compression_Zone_Line(FILE* f, double x, double required)
{
    if (x < -0.1) return OUT("%s  Nachweis nicht geführt !\n", P);
    if (x < TOL) return OUT("%s  x╬\\min╬r = 0  %s  Querschnitt überzogen\n", P, Rc_Symbol(0x88));
    bool ok = OUT("%s  x╬\\min╬r = %.2lf mm %s %.2lf mm", P, x, Relation_Sign_Le(float(x), float(required)), required);
    if (x >= required)
        ok = ok && OUT("  %s  ╬bNachweis erfüllt╬r", Rc_Symbol(0x88));
    else
        ok = ok && OUT("  %s  Nachweis ╬_nicht╬r erfüllt", Rc_Symbol(0x88));
    return ok && OUT("\n");
}

int Run_Check_Kinds(DesignPointRecord* record, ResultSlotList* list, const ServiceabilityRun& in)
{
    // Returns 0 without touching anything when an input is missing. Limiting the kind to 2 to 5
    // also keeps the tables indexed by it within their six entries.
    if (!record || !list || !list->slots || !in.words || !in.values || !in.w || in.kind < 2 || in.kind > 5) return 0;
    Run run{in, *record, *list, {}, {}, false, in.words[3]};
    // Both arrays start equal; control_design raises the input alone, and the fetched areas remain
    // for the report.
    for (int l = 0; l < 4; ++l) run.input[l] = run.fetched[l] = in.input[l];
    DesignPointRecord& r = *record;

    // Step 1: the control design.
    if (in.designSwitch) {
        // Status 1 means that the control design itself broke off; the slots are marked with the
        // failure class of the kind and no check runs.
        if (in.controlStatus == 1) {
            static const char* const texts[6] = {nullptr,
                                                 nullptr,
                                                 " Abbruch: Fehler beim Rissnachweis !\n",
                                                 " Abbruch: Fehler beim Ermüdungsnachweis !\n",
                                                 " Abbruch: Fehler beim Spannungsnachweis !\n",
                                                 " Abbruch: Fehler beim DichtÝgkeitsnachweis !\n"};
            static const int classes[6] = {0, 0, 4, 5, 3, 7};
            abort_message(texts[in.kind]);
            return Mark_Slots_Failed(classes[in.kind], list, in.kind);
        }
        // Must come before the base reinforcement is set below, so that the checks start from the
        // raised areas.
        control_design(run);
    }
    // Step 2: the record for the checks.
    r.runMode = 4;
    // The stress-strain line of the check (0 design law, 1 nonlinear law,
    // 2 linear with E_cm) selects the concrete law the engine switches to
    // for the checks.
    r.material.concreteLawChoice = in.serviceabilityWord;
    // The middle two are exchanged because this record lists 1o, 1u, 2o, 2u.
    r.baseReinforcement = ElementLayerValues{run.input[0], run.input[2], run.input[1], run.input[3]};
    r.baseShearReinforcement = in.inputShear;
    // Step 3: the check block; then the runs.
    check_block(run);
    // The shear design of the point stays off during the checks; the links in the fatigue check
    // have their own switch.
    r.shearEnable = 0;
    return in.kind == 3 ? run_fatigue(run) : run_items(run);
}
