// Steps of the design driver after the section design (see driversteps.h).
#include "rcdesign/driversteps.h"

#include <algorithm>
#include <cstdio>

#include "design/combine.h"
#include "design/nodedata.h"
#include "designrun/detailtext.h"
#include "rcdesign/bendingreport.h"
#include "rcdesign/checkcode.h"
#include "rcdesign/designentry.h"
#include "rcdesign/designpoint.h"
#include "rcdesign/rcstate.h"
#include "rcdesign/resulttexts.h"
#include "rcdesign/slotstatus.h"

namespace {

const double TOL = 0.001;
const uint32_t FAILURE_MASK = COMB_SAFETY_ITERATION_LIMIT | COMB_LOAD_FACTOR_LOW | COMB_NOT_DESIGNED |
                              COMB_ABOVE_MAX_RATIO;
const uint32_t NO_COMPRESSION_REINFORCEMENT = COMB_RULE_MINIMUM_RAISED | COMB_NOT_SET_40000 |
                                              COMB_MINIMUM_GOVERNS | COMB_COMPRESSION_MEMBER;
const int BOTTOM = 0;
const int TOP = 1;

bool active(const ResultSlot& s) { return s.status && s.status[0] != 0; }

// Minimum reinforcement of the rule (current families): raises every area
// of the design cases that lies below the minimum of its layer. The
// cracking-moment records behind the blocks hold, per direction, first the
// one of the bottom face, then the one of the top face; a case takes the
// bottom minimum of its direction for its bottom layer and the top minimum
// for its top layer, whatever the sign of its moment (a shell's first cases
// carry the moment of either sign).
void apply_minimum(DesignPointRecord& r, int32_t c)
{
    const int32_t n = r.designLoads.count;
    if (r.material.code != 1 || r.minReinforcement <= TOL || r.calcMode == 6 || r.designLoads.outCount <= n * c)
        return;
    const CombinationRecord* minimum = r.combinations + int64_t(n) * c;
    const int32_t minimumRows = r.designLoads.outCount - n * c;
    for (int32_t k = 0; k < n; ++k) {
        CombinationRecord* block = r.combinations + int64_t(k) * c;
        for (int32_t i = 0; i < c; ++i) {
            CombinationRecord& row = block[i];
            row.status &= ~int32_t(COMB_MINIMUM_GOVERNS);
            if (row.status & COMB_RULE_MINIMUM_RAISED)
                continue;
            const int32_t direction = i < c / 2 ? 0 : 1;
            const CombinationRecord& other = block[(i + c / 2) % c];
            for (int layer : {BOTTOM, TOP}) {
                const int32_t m = 2 * direction + layer;
                if (m >= minimumRows)
                    continue;
                const double v = row.area[layer];
                const double least = minimum[m].area[layer];
                if (v > TOL && v < least && (r.transverseRatio < TOL || v > other.area[layer] - TOL)) {
                    row.area[layer] = least;
                    row.status |= COMB_MINIMUM_GOVERNS;
                }
            }
        }
    }
}

bool compression_case(const DesignPointRecord& r, const CombinationRecord& row)
{
    return row.area[TOP] > TOL && row.area[BOTTOM] > TOL && r.designMode != 3 && row.strainMin < -TOL &&
           !(uint32_t(row.status) & NO_COMPRESSION_REINFORCEMENT);
}

// Largest value of a layer over the cases [from, to) (negatives count as 0);
// with `compression` only the cases that carry compression reinforcement.
double largest(const DesignPointRecord& r, const CombinationRecord* block, int from, int to, int layer,
               bool compression)
{
    double v = 0.0;
    for (int i = from; i < to; ++i)
        if (!compression || compression_case(r, block[i]))
            v = std::max(v, block[i].area[layer]);
    return v;
}

// Heading of the slot's combination and, when the point shows detail text,
// the report of its bending design.
void report_slot(const DesignPointRecord& r, const ResultSlot& s, int32_t point, int32_t taken, int32_t c,
                 int32_t elementKind)
{
    FILE* f = Write_Slot_Heading(point, s);
    if (!f)
        return;
    BendingReport report{};
    report.record = &r;
    report.values = s.values;
    report.status = s.status[1];
    // n and m as the design took them (times the crack check's load factor),
    // v unscaled.
    const double scale = Rcdesign_State().crackLoadFactor;
    for (int j = 0; j < 8; ++j) report.forces[j] = s.forces[6 + j] * (j < 6 ? scale : 1.0);
    report.load = r.designLoads.loads ? r.designLoads.loads + taken : nullptr;
    report.cases = r.combinations + int64_t(taken) * c;
    report.rows = r.designLoads.out ? r.designLoads.out + int64_t(taken) * c : nullptr;
    report.caseCount = c;
    report.elementKind = elementKind;
    report.unreinforced = r.designMode == 4;
    report.situation = Slot_Situation(&s);
    Write_Bending_Report(f, report);
}

} // namespace

int32_t Slot_Situation(const ResultSlot* slot)
{
    if (!slot)
        return 0;
    NodeDataItem item{};
    item.object = slot->item;
    if (Is_Aussergewoehnliche_Situation(&item))
        return 1;
    return Is_Erdbeben_Situation(&item) ? 2 : 0;
}

void Preset_Value_Rows(ResultSlotList* list, int32_t kind, const double reinforcement[4], double thicknessM)
{
    if (!list || !list->slots || !reinforcement || !(thicknessM > 0.0))
        return;
    const double sum = reinforcement[0] + reinforcement[1] + reinforcement[2] + reinforcement[3];
    for (int32_t i = 0; i < list->count; ++i) {
        ResultSlot& s = list->slots[i];
        if (!active(s) || !s.values || !Is_Slot_Of_Check(&s, kind))
            continue;
        for (int k = 0; k < 4; ++k) s.values[k] = s.values[9 + k] = reinforcement[k];
        s.values[4] = sum * 0.01 / thicknessM;
    }
}

int Evaluate_Bending_Results(DesignPointRecord* record, ResultSlotList* list, int32_t situation, int32_t point)
{
    if (!record || !list || !list->slots || !record->combinations)
        return 0;
    DesignPointRecord& r = *record;
    const int32_t c = Design_Rows_Per_Combination(r.calcMode);
    const bool current = r.material.code == 1;
    apply_minimum(r, c);
    if (CurrentDetailStream)
        std::fputs("\n", CurrentDetailStream);
    const int32_t* words = nullptr;
    const float* sectionValues = nullptr;
    const int32_t elementKind = Get_Point_Section(point, &words, &sectionValues) ? words[3] : 0;
    const int half = c / 2;
    // Cases with bottom tension and with top tension of direction 1 (the
    // same with offset `half` for direction 2).
    const int bottomTension[2] = {0, c == 8 ? 2 : 1};
    const int topTension[2] = {c == 8 ? 2 : 1, c == 8 ? 4 : c == 4 ? 2 : 1};
    int bendingFailed = 0;
    int32_t k = 0;
    for (int32_t i = 0; i < list->count; ++i) {
        ResultSlot& s = list->slots[i];
        // The slots the driver took for the design, in the same order.
        if (!active(s) || !s.values || !s.forces || !Is_Slot_Of_Check(&s, CHECK_KIND_DESIGN) ||
            (s.status[1] & SLOT_BENDING))
            continue;
        if (situation >= 0 && Slot_Situation(&s) != situation)
            continue;
        if (int64_t(k + 1) * c > r.designLoads.outCount)
            break;
        s.status[1] |= SLOT_BENDING;
        const CombinationRecord* block = r.combinations + int64_t(k) * c;
        const int32_t taken = k++;
        double* v = s.values;
        double sb[4] = {largest(r, block, 0, half, TOP, false), largest(r, block, half, c, TOP, false),
                        largest(r, block, 0, half, BOTTOM, false), largest(r, block, half, c, BOTTOM, false)};
        double sd[4] = {0, 0, 0, 0};
        bool compression = false;
        for (int dir = 0; dir < 2; ++dir) {
            const int off = dir * half;
            sd[dir] = largest(r, block, off + bottomTension[0], off + bottomTension[1], TOP, true);
            sd[2 + dir] = largest(r, block, off + topTension[0], off + topTension[1], BOTTOM, true);
        }
        for (int j = 0; j < c; ++j) compression = compression || compression_case(r, block[j]);
        if (compression)
            s.status[1] |= SLOT_COMPRESSION;
        const double f = r.transverseRatio;
        if (f > TOL) {
            if (sb[2] >= f * sb[3])
                sb[3] = std::max(sb[3], f * sb[2]);
            else
                sb[2] = f * sb[3];
            if (sb[0] < f * sb[1])
                sb[0] = f * sb[1];
            else
                sb[1] = std::max(sb[1], f * sb[0]);
        }
        for (int j = 0; j < 4; ++j) {
            v[13 + j] = sb[j];
            v[17 + j] = sd[j];
        }
        if (current) {
            ElementLayerValues& b = r.baseReinforcement;
            b.top1 = std::max(b.top1, sb[0]);
            b.top2 = std::max(b.top2, sb[1]);
            b.bottom1 = std::max(b.bottom1, sb[2]);
            b.bottom2 = std::max(b.bottom2, sb[3]);
        }
        for (int j = 0; j < 4; ++j) {
            v[5 + j] = std::max(sb[j] - v[9 + j], 0.0);
            v[j] += v[5 + j];
        }
        v[4] = r.thicknessM > 0.0 ? (v[0] + v[1] + v[2] + v[3]) / r.thicknessM * 0.01 : v[4];
        if (Above_Largest_Ratio(r, v[4])) {
            s.status[1] |= SLOT_MSG_RATIO;
            bendingFailed = 1;
        } else {
            for (int j = 0; j < c; ++j) {
                const uint32_t st = uint32_t(block[j].status);
                if (!(st & FAILURE_MASK))
                    continue;
                if (st & COMB_SAFETY_ITERATION_LIMIT)
                    s.status[1] |= SLOT_MSG_BENDING;
                s.status[1] |= (st & COMB_ABOVE_MAX_RATIO) ? SLOT_MSG_RATIO : SLOT_MSG_BENDING;
                bendingFailed = 1;
            }
        }
        report_slot(r, s, point, taken, c, elementKind);
    }
    return bendingFailed;
}

