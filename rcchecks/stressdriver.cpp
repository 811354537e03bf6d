// Stress check over the rows of a design point: the single evaluation of a
// force pair, the evaluation pass with the given reinforcement, the design
// pass that keeps the largest reinforcement per slot, and the re-evaluation
// with at most ten further design passes.
#include <algorithm>
#include <cmath>

#include "rcchecks/stresscheck.h"

namespace {

// Single shared work state of the driver. A design-point run first evaluates the given
// reinforcement, then, if a limit is exceeded or a row fails, designs all rows and re-evaluates
// them until the limits hold or the extra passes are used up. Each evaluation calls the driver
// again through Calc_NW_Spannungszustand in mode 3; that branch returns before it touches this
// state, so the nested call cannot disturb the outer run. Two outer runs must not overlap, since
// both would write the same arrays.
StressState g_stress;

// Stands in for the limits during a single evaluation, far above any real stress, so that no limit
// takes part in it.
const double kNoLimit = 3.4028234663852886e35;
const int kMaxExtra = 10;

// Copy of the result fields that a nested driver run clears or overwrites. A result added to the
// clearing at the start of Calc_NW_Spannung belongs here too, otherwise the first re-evaluation
// wipes it.
struct StressResults {
    LayerInts governing;
    LayerValues steelMax, firstSteelMax, steelMin, firstSteelMin;
    DirectionPair concreteMin, firstConcreteMin, concreteMax;
};

StressResults save_results(const DesignPointResults& r)
{
    return {r.stressGoverning, r.stressSteelMax,      r.stressFirstSteelMax,    r.stressSteelMin,
            r.stressFirstSteelMin, r.stressConcreteMin, r.stressFirstConcreteMin, r.stressConcreteMax};
}

void restore_results(DesignPointResults& r, const StressResults& s)
{
    r.stressGoverning = s.governing;
    r.stressSteelMax = s.steelMax;
    r.stressFirstSteelMax = s.firstSteelMax;
    r.stressSteelMin = s.steelMin;
    r.stressFirstSteelMin = s.firstSteelMin;
    r.stressConcreteMin = s.concreteMin;
    r.stressFirstConcreteMin = s.firstConcreteMin;
    r.stressConcreteMax = s.concreteMax;
}

// The check record of the point: section, arrangement and material.
void fill_record(DesignPointRecord* p, StressCheckRecord* r)
{
    Init_Spannung_Data(r);
    // Init_Spannung_Data leaves concreteLimit as it finds it, so it is cleared by hand.
    r->concreteLimit = 0.0;
    r->sectionType = p->calcMode;
    r->symmetric = p->designMode == 3 ? 1 : 0;
    r->width = p->stripWidth;
    r->depth = p->thickness;
    // The record borrows the material of the point, so the point must outlive it.
    r->material = &p->material;
    r->linearElastic = p->stressLinearElastic;
    r->linearSteelMode = p->stressLinearSteelMode;
}

// Extremes of one evaluated row; the first row of a direction initialises.
void widen(const CheckRow& row, int d, bool first, const double* steel, const double* cmin, const double* cmax)
{
    StressState& s = g_stress;
    for (int k : {row.slotBottom, row.slotTop}) {
        s.steelMax[k] = first ? steel[k] : std::max(s.steelMax[k], steel[k]);
        s.steelMin[k] = first ? steel[k] : std::min(s.steelMin[k], steel[k]);
    }
    s.concreteMin[d] = first ? cmin[d] : std::min(s.concreteMin[d], cmin[d]);
    s.concreteMax[d] = first ? cmax[d] : std::max(s.concreteMax[d], cmax[d]);
}

// Used when a row cannot be evaluated: drops the extremes gathered so far in its direction. Later
// rows then widen from zero, because the caller marks the direction as started.
void zero_direction(const CheckRow& row, int d)
{
    StressState& s = g_stress;
    s.steelMax[row.slotBottom] = s.steelMax[row.slotTop] = 0.0;
    s.steelMin[row.slotBottom] = s.steelMin[row.slotTop] = 0.0;
    s.concreteMin[d] = s.concreteMax[d] = 0.0;
}

}  // namespace

StressState& Stress_State() { return g_stress; }

void Reset_Stress_State() { g_stress = StressState{}; }

int Calc_NW_Spannungszustand(double N, double M, int slot, const double* slots, DesignPointRecord* record,
                             double real1, double real2, int rowsPerCombination, int layerCount, double* work,
                             double* buffer1, double* buffer2, double* concreteMin, double* steel,
                             double* concreteMax)
{
    // slot + 1 is read as well, so the last slot is no valid start.
    if (!record || !slots || slot < 0 || slot + 1 >= LAYER_COUNT) return 1;
    // The evaluation runs the driver on a one-row vector of its own; every
    // field set for it is restored below.
    int enable = record->stressEnable;
    double limC = record->concreteLimit, limS1 = record->steelLimit, limS2 = record->steel2Limit;
    double top1 = record->axisTop1, bottom1 = record->axisBottom1;
    CheckLoadVector loads = record->stressLoads;
    // Must be taken before the driver call, which zeroes results at its start.
    StressResults results = save_results(record->results);

    DesignForceRow row{};
    row.w[1] = N;
    row.w[2] = M;
    // The vector points at the local row, so the original must be back in place before this
    // function returns. An outer run may be looping over this same member, which also makes the
    // restore essential.
    record->stressLoads = CheckLoadVector{1, &row, 0, nullptr};
    record->stressEnable = 3;
    record->concreteLimit = record->steelLimit = record->steel2Limit = kNoLimit;
    // The single evaluation reads the axis distances of direction 1 only, so those of direction 2
    // are moved there for the call.
    if (slot > 0) {
        record->axisTop1 = record->axisTop2;
        record->axisBottom1 = record->axisBottom2;
    }
    // The driver writes to its slots; the copy keeps the caller's reinforcement unchanged.
    double pair[2] = {slots[slot], slots[slot + 1]};
    int rc = Calc_NW_Spannung(record, &record->stressLoads, real1, real2, nullptr, nullptr, 0, rowsPerCombination,
                              2, pair, work, buffer1, buffer2);
    bool ok = rc == 0 && pair[0] > -0.1;
    // Results are picked up before restore_results overwrites them. The nested run uses indices 0
    // and 1 whatever the slot; slot 2, for example, stores them at steel[2] and steel[3] and the
    // concrete values at index 1.
    if (ok) {
        int d = slot > 0 ? 1 : 0;
        if (steel) {
            steel[slot] = record->results.stressSteelMax.v[0];
            steel[slot + 1] = record->results.stressSteelMax.v[1];
        }
        if (concreteMin) concreteMin[d] = record->results.stressConcreteMin.v[0];
        if (concreteMax) concreteMax[d] = record->results.stressConcreteMax.v[0];
    }
    (void)layerCount;
    restore_results(record->results, results);
    record->stressLoads = loads;
    record->stressEnable = enable;
    record->concreteLimit = limC;
    record->steelLimit = limS1;
    record->steel2Limit = limS2;
    record->axisTop1 = top1;
    record->axisBottom1 = bottom1;
    return ok ? 0 : 1;
}

int Calc_NW_Spannung(DesignPointRecord* record, CheckLoadVector* stressLoads, double real1, double real2,
                     double* unused1, double* unused2, int unused3, int rowsPerCombination, int layerCount,
                     double* slots, double* work, double* buffer1, double* buffer2)
{
    (void)unused1;
    (void)unused2;
    (void)unused3;
    if (!record || !slots || layerCount < 2 || layerCount > LAYER_COUNT) return 0;
    StressState& s = g_stress;
    DesignPointResults& res = record->results;
    int ndir = layerCount / 2;
    for (int k = 0; k < layerCount; ++k)
        res.stressSteelMax.v[k] = res.stressFirstSteelMax.v[k] = res.stressSteelMin.v[k] =
            res.stressFirstSteelMin.v[k] = 0.0;
    res.stressConcreteMin = res.stressFirstConcreteMin = res.stressConcreteMax = DirectionPair{};

    int enable = record->stressEnable;
    // Mode 3 takes its row from the passed vector, which Select_Check_Rows returns for mode 2 but
    // not for 3. Without a usable list the driver ends with zeroed stresses and unchanged slots.
    const CheckLoadVector* rows = Select_Check_Rows(record, stressLoads, enable == 3 ? 2 : enable);
    if (!rows) return 0;
    StressCheckRecord r;
    fill_record(record, &r);

    if (enable == 3) {
        // Single evaluation of row 0 with the reinforcement of the slots.
        r.concreteLimit = record->concreteLimit;
        r.steelLimit1 = record->steelLimit;
        r.steelLimit2 = record->steel2Limit;
        r.axisTop = record->axisTop1;
        r.axisBottom = record->axisBottom1;
        r.steelN = r.concreteN = rows->out[0].w[1];
        r.steelM = r.concreteM = rows->out[0].w[2];
        r.as1 = slots[0];
        r.as2 = slots[1];
        r.designMode = 0;
        Calc_Spannungsnachweis(&r);
        // A failed check reports areas of -1. The negative value goes to slot 0, where the callers
        // look for it.
        if (r.as1 < -0.1 || r.as2 < -0.1) {
            slots[0] = r.as1 < -0.1 ? r.as1 : r.as2;
            return 1;
        }
        slots[0] = r.as1;
        slots[1] = r.as2;
        // The check works in MN/m², the results are kept in kN/m²: 435 becomes 435000.
        res.stressSteelMax.v[0] = r.steelStress1 * 1000.0;
        res.stressSteelMax.v[1] = r.steelStress2 * 1000.0;
        res.stressConcreteMin.v[0] = r.concreteMin * 1000.0;
        res.stressConcreteMax.v[0] = r.concreteMax * 1000.0;
        record->stressEdgeStrains[0] = r.concreteTopStrain;
        record->stressEdgeStrains[1] = r.steelTopStrain;
        record->stressEdgeStrains[2] = r.steelBottomStrain;
        record->stressEdgeStrains[3] = r.concreteBottomStrain;
        return Check_Slots_Result(slots);
    }

    // Active limits and the entry reinforcement.
    double limS1 = record->steelStressCheck ? record->steelLimit : 0.0;
    double limS2 = record->steelStressCheck ? record->steel2Limit : 0.0;
    double limC = record->concreteStressCheck ? record->concreteLimit : 0.0;
    r.steelLimit1 = limS1;
    r.steelLimit2 = limS2;
    r.concreteLimit = limC;
    r.designMode = record->stressActive;
    for (int k = 0; k < layerCount; ++k) s.entry[k] = s.running[k] = slots[k];
    // Nested evaluations return earlier, so they do not reset this count in the middle of a
    // design.
    s.extraIterations = 0;

    // Filled by evaluate for the slots of its row and read again after it by the limit test of the
    // re-evaluation.
    double steel[LAYER_COUNT] = {}, cmin[2] = {}, cmax[2] = {};
    auto evaluate = [&](int i, CheckRow& row, bool* started) {
        Get_Check_Row(record, rows, i, rowsPerCombination, layerCount, &row);
        int d = row.direction;
        if (Calc_NW_Spannungszustand(row.N, row.M, row.slotBottom, slots, record, real1, real2, rowsPerCombination,
                                     layerCount, work, buffer1, buffer2, cmin, steel, cmax) != 0) {
            zero_direction(row, d);
            started[d] = true;
            return false;
        }
        widen(row, d, !started[d], steel, cmin, cmax);
        started[d] = true;
        return true;
    };

    // Evaluation pass with the given reinforcement.
    bool design = false;
    bool started[2] = {false, false};
    CheckRow row;
    // A row that fails with the given reinforcement also calls for a design; the loop still runs
    // on to collect the other rows.
    for (int i = 0; i < rows->outCount; ++i)
        if (!evaluate(i, row, started)) design = true;
    res.stressFirstSteelMax = LayerValues{};
    res.stressFirstSteelMin = LayerValues{};
    for (int k = 0; k < layerCount; ++k) {
        res.stressFirstSteelMax.v[k] = s.steelMax[k];
        res.stressFirstSteelMin.v[k] = s.steelMin[k];
    }
    for (int d = 0; d < ndir; ++d) {
        res.stressFirstConcreteMin.v[d] = s.concreteMin[d];
        res.stressConcreteMax.v[d] = s.concreteMax[d];
        // Bottom slot of the direction. A second direction needs four layers, and there ndir is 2,
        // the first slot of direction 2.
        int b = d == 0 ? 0 : ndir;
        // A limit below 0.001 is not active and does not call for a design.
        if ((limS1 >= 0.001 && s.steelMax[b] * 0.001 > limS1) ||
            (limS2 >= 0.001 && s.steelMax[b + 1] * 0.001 > limS2) ||
            (limC >= 0.001 && s.concreteMin[d] * 0.001 < -limC))
            design = true;
    }
    // The given reinforcement suffices: slots and stressGoverning stay as passed in, and the first
    // stresses are also the final ones. The largest concrete stress was already stored above.
    if (!design) {
        res.stressSteelMax = res.stressFirstSteelMax;
        res.stressSteelMin = res.stressFirstSteelMin;
        res.stressConcreteMin = res.stressFirstConcreteMin;
        return Check_Slots_Result(slots);
    }

    for (;;) {
        // Design pass: every row from the running reinforcement.
        bool set[2] = {false, false};
        for (int i = 0; i < rows->outCount; ++i) {
            Get_Check_Row(record, rows, i, rowsPerCombination, layerCount, &row);
            r.steelN = r.concreteN = row.N;
            r.steelM = r.concreteM = row.M;
            if (work) {
                work[0] = row.N;
                work[1] = row.M;
            }
            r.axisTop = row.axisTop;
            r.axisBottom = row.axisBottom;
            // Each row starts from the result of the previous pass, not from the slots raised by
            // earlier rows of this pass, so the rows are designed independently and the slots
            // collect the maximum.
            r.as1 = s.running[row.slotBottom];
            r.as2 = s.running[row.slotTop];
            Calc_Spannungsnachweis(&r);
            if (r.as1 < -0.1 || r.as2 < -0.1) {
                slots[0] = r.as1 < -0.1 ? r.as1 : r.as2;
                // On failure slot 0 names the combination directly; the conversion from row index
                // at the end is not reached.
                res.stressGoverning.v[0] = row.combination;
                return 1;
            }
            int d = row.direction;
            double v[2] = {r.as1, r.as2};
            int k[2] = {row.slotBottom, row.slotTop};
            for (int j = 0; j < 2; ++j) {
                // The first row of a direction replaces the old slots, later ones only if larger
                // by more than 0.001. With 5.000 in the slot, 5.200 replaces it, while 5.0005
                // leaves the area and only makes the later row the governing one.
                if (!set[d] || v[j] > slots[k[j]] + 0.001) {
                    slots[k[j]] = v[j];
                    res.stressGoverning.v[k[j]] = i;
                } else if (std::fabs(v[j] - slots[k[j]]) <= 0.001) {
                    res.stressGoverning.v[k[j]] = i;
                }
            }
            // Set after both layers are stored; inside the loop the top layer would be compared
            // with its old value.
            set[d] = true;
        }
        for (int k = 0; k < layerCount; ++k) s.running[k] = slots[k];

        // Re-evaluation with the governing reinforcement.
        bool again = false;
        started[0] = started[1] = false;
        for (int i = 0; i < rows->outCount && !again; ++i) {
            // A row that still fails here does not start another design pass.
            if (!evaluate(i, row, started)) continue;
            int d = row.direction;
            // Tests the stresses of this row alone; steel counts by magnitude, so compression of
            // -450000 exceeds a limit of 400 as well.
            bool over = (limS1 > 0.001 && std::fabs(steel[row.slotBottom]) * 0.001 > limS1) ||
                        (limS2 > 0.001 && std::fabs(steel[row.slotTop]) * 0.001 > limS2) ||
                        (limC > 0.001 && cmin[d] * -0.001 > limC);
            // The first violation cuts the evaluation short, and the next one starts its extremes
            // afresh. Once ten extra passes are used, violations are ignored, so the last
            // evaluation covers all rows and the reinforcement reached is kept.
            if (over && s.extraIterations < kMaxExtra) {
                ++s.extraIterations;
                again = true;
            }
        }
        if (!again) break;
    }

    for (int k = 0; k < layerCount; ++k) {
        res.stressSteelMax.v[k] = s.steelMax[k];
        res.stressSteelMin.v[k] = s.steelMin[k];
    }
    for (int d = 0; d < ndir; ++d) {
        res.stressConcreteMin.v[d] = s.concreteMin[d];
        res.stressConcreteMax.v[d] = s.concreteMax[d];
    }
    bool plane = record->calcMode >= 5 && record->calcMode <= 7;
    for (int k = 0; k < layerCount; ++k) {
        int& g = res.stressGoverning.v[k];
        // Plane elements report the combination instead of the row: row 9 with 4 rows per
        // combination becomes 2.
        if (plane && g >= 0 && rowsPerCombination > 0) g /= rowsPerCombination;
        // -1 marks a slot that the stress check did not raise: with 5.0 at entry, 5.0004 still
        // counts as unchanged.
        if (slots[k] < s.entry[k] + 0.001) g = -1;
    }
    return Check_Slots_Result(slots);
}
