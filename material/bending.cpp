// Bending design: the design modes, the post-processing of a layer design,
// and the minimum reinforcement.
#include "material/bending.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "base/numtools.h"
#include "material/failstate.h"
#include "material/layerdesign.h"
#include "material/matstate.h"
#include "material/stripforce.h"

namespace {

const double kSmall = 0.00001;
const double kArea = 1e-6;

// The required factor less the 0.005 margin: the given one, or the strain
// rule with 1.745 and 2.095.
double required_factor(double gammaIn, double eps)
{
    if (std::fabs(gammaIn) >= kSmall) return gammaIn - 0.005;
    return Sicherheit_Aus_Dehnung(eps) - 0.005;
}

// The concrete law of the section with its tension branch switched off.
ConcreteLaw compression_only(const SectionContext& c)
{
    ConcreteLaw law = c.concreteLaw;
    law.tensileStrength = 0.0;
    law.epsT = 0.0;
    law.epsTu = 0.0;
    return law;
}

// Depth of the concrete compression resultant of the record's strain state;
// 0 when the concrete carries nothing.
double concrete_lever(const SectionContext& c, const BendingDesignRecord& r)
{
    ConcreteLaw law = compression_only(c);
    double Nc = 0.0, Mc = 0.0;
    Calc_Betonkraefte(&law, c.stripCount, c.zTop, c.zBottom, c.widthSlope, c.widthAtZero, r.epsTop,
                      r.epsBottom, 0.0, c.height, &Nc, &Mc);
    return std::fabs(Nc) >= kSmall ? Mc / Nc : 0.0;
}

// Depth of the resultant of the tensile layer forces, less the enlargement of
// circular strips; -1 without tensile force.
double steel_lever(const DesignContext& dc, const double* areas, int n, const BendingDesignRecord& r)
{
    const SectionContext& c = dc.section;
    ConcreteLaw law = compression_only(c);
    double F = 0.0, Fz = 0.0;
    for (int k = 0; k < n; ++k) {
        double z = dc.layerDepth[k];
        double eps = Strain_On_Line(0.0, r.epsTop, c.height, r.epsBottom, z);
        double f = Calc_Stahlspannung(&dc.layerLaw[k], &law, eps) * areas[k];
        if (f > 0.0) {
            F += f;
            Fz += f * z;
        }
    }
    if (n < 1 || std::fabs(F) < 1e-10) return -1.0;
    double offset = c.shapeFlag == -1.0 ? Get_Kreis_Vergroesserung() : 0.0;
    return Fz / F - offset;
}

void failure_values(BendingDesignRecord& r)
{
    r.epsTop = r.epsBottom = r.epsUpper = r.epsLower = 0.0;
    r.zc = r.zs = -1.0;
    r.areaUpper = r.areaLower = r.areaTotal = -1.0;
    r.gamma = 0.0;
}

void clear_record(BendingDesignRecord& r)
{
    r.epsTop = r.epsBottom = r.epsUpper = r.epsLower = 0.0;
    r.zc = r.zs = 0.0;
    r.areaUpper = r.areaLower = r.areaTotal = 0.0;
    r.gamma = r.ringShare = 0.0;
    r.barCount = 0;
    r.flags = 0;
}

void report_bars(BendingDesignRecord& r, const SectionContext& c, bool withAreas)
{
    int n = c.barCount < 0 ? 0 : (c.barCount > BAR_MAX ? BAR_MAX : c.barCount);
    r.barCount = n;
    for (int i = 0; i < n; ++i) {
        r.barArea[i] = withAreas ? c.barArea[i] : 0.0;
        r.barDepth[i] = c.barDepth[i];
    }
}

// The ten leading values of a record: strains, levers, areas and factor.
void mean_of(BendingDesignRecord& r, const BendingDesignRecord& a, const BendingDesignRecord& b)
{
    r.epsTop = 0.5 * (a.epsTop + b.epsTop);
    r.epsBottom = 0.5 * (a.epsBottom + b.epsBottom);
    r.epsUpper = 0.5 * (a.epsUpper + b.epsUpper);
    r.epsLower = 0.5 * (a.epsLower + b.epsLower);
    r.zc = 0.5 * (a.zc + b.zc);
    r.zs = 0.5 * (a.zs + b.zs);
    r.areaUpper = 0.5 * (a.areaUpper + b.areaUpper);
    r.areaLower = 0.5 * (a.areaLower + b.areaLower);
    r.areaTotal = 0.5 * (a.areaTotal + b.areaTotal);
    r.gamma = 0.5 * (a.gamma + b.gamma);
}

enum Next { kLevers, kFail, kShort };

// Where a status leads: above 0 and not 3 the failure values, 3 the lever of
// the concrete only, else the minimum and the levers.
Next next_of(int st) { return st == 3 ? kShort : (st > 0 ? kFail : kLevers); }

// Mode 1: symmetric design, equal layers beside the forces, the domain walk,
// and the comparison with two independent layers.
int symmetric_mode(double N, double M, double gammaIn, BendingDesignRecord& r)
{
    if (Calc_Bemessung_Symmetrisch(&r, N, M, gammaIn) == 0) return 0;
    BendingDesignRecord lo = r, hi = r;
    if (Calc_Bemessung_Gleiche_Lagen(2, &lo, 0.99 * N, 0.99 * M, gammaIn) == 0 &&
        Calc_Bemessung_Gleiche_Lagen(2, &hi, 1.01 * N, 1.01 * M, gammaIn) == 0) {
        mean_of(r, lo, hi);
        return 0;
    }
    int st = Calc_Bemessung_Dehnungsbereiche(2, &r, N, M, gammaIn);
    if (st == 0) return 0;
    // Compare with two independent layers on the same section without a
    // minimum; the recursion replaces the layer set, which is rebuilt after.
    DesignContext& dc = Material_State().design;
    DesignContext keep = dc;
    SectionContext copy = keep.section;
    copy.minFactor = 0.0;
    BendingDesignRecord fallback = r;
    BendingDesignRecord two{};
    int st0 = Calc_Biegebemessung(&copy, N, M, gammaIn, 0, &two);
    two.areaTotal = two.areaUpper + two.areaLower;
    two.flags |= 2u;
    dc = keep;
    bool notLarger = !(two.areaTotal > fallback.areaTotal);
    if (st0 < 1) {
        if (st >= 0 || notLarger) {
            two.ringShare = r.ringShare;
            r = two;
            return -1;
        }
        return st;
    }
    if (st >= 0 || notLarger) {
        // the two-layer record goes on with its status: the failure values,
        // or the design reached (3), and flag bit 1 either way
        two.ringShare = r.ringShare;
        r = two;
        return st0;
    }
    return st;
}

// Mode 0, negative areas: move the negative part to the other layer, find the
// factor of those layers and design again for it.  ended: the design fails
// here (no further step).
int negative_areas(DesignContext& dc, double N, double M, BendingDesignRecord& r, bool& ended)
{
    ended = true;
    double au = r.areaUpper, al = r.areaLower;
    if (au < -kArea && al > au) {
        al -= au;
        au = 0.0;
    } else {
        au -= al;
        al = 0.0;
    }
    double areas[2] = {au, al};
    double depths[2] = {dc.layerDepth[0], dc.layerDepth[1]};
    double lambda = 0.0, et = 0.0, eb = 0.0;
    Iterate_Dehnungszustand(&dc.section, areas, depths, 2, N, M, 0, &lambda, &et, &eb);
    if (lambda < r.gamma) return 1;
    int st = Calc_Bemessung_Zweilagig(&r, N, M, lambda);
    ended = false;
    if (st > 0) return st;
    bool oneZero = std::fabs(r.areaUpper) <= kArea || std::fabs(r.areaLower) <= kArea;
    bool noneNegative = r.areaUpper >= -kArea && r.areaLower >= -kArea;
    if (oneZero && noneNegative) return st;
    ended = true;
    return 1;
}

// Mode 0 with fixed bars: the design without them into the second record,
// and the better of the two.  Answers the status to go on with.
int fixed_bars(DesignContext& dc, double N, double M, double gammaIn, BendingDesignRecord& r, int st)
{
    BendingDesignRecord& s = dc.second;
    clear_record(s);
    SectionContext withBars = dc.section;
    dc.section.barCount = 0;
    int st2 = Calc_Bemessung_Zweilagig(&s, N, M, gammaIn);
    if (st2 > 0) {
        dc.section = withBars;
        report_bars(r, withBars, true);
        return st;
    }
    if (s.areaTotal < r.areaTotal || st > 0) {
        double share = r.ringShare;
        uint32_t flags = r.flags;
        int result = (st2 == 0 && st > 0) ? -3 : st2;
        r = s;
        r.ringShare = share;
        r.flags = flags;
        report_bars(r, withBars, false);
        // the levers and the minimum belong to the section that was designed
        return result;
    }
    dc.section = withBars;
    report_bars(r, withBars, true);
    return st;
}

// Minimum reinforcement and the levers of a successful design.
int levers(DesignContext& dc, double N, double M, double gammaIn, int mode, BendingDesignRecord& r, int st)
{
    const SectionContext& c = dc.section;
    double z = concrete_lever(c, r);
    bool ring = mode == 2 || mode == 3;
    int n = dc.layerCount;
    double areas[DESIGN_LAYER_MAX];
    for (int k = 0; k < n; ++k) areas[k] = ring ? r.areaTotal / n : (k == 0 ? r.areaUpper : r.areaLower);
    if (Round_Decimals(z, 5) > 0.0 && Round_Decimals(c.minFactor, 6) > 0.0 &&
        !(std::fabs(N) < kSmall && std::fabs(M) < kSmall)) {
        int m = Calc_Mindestbewehrung(&c, areas, dc.layerDepth, 0, 1, n, N, M, mode, gammaIn, &r);
        if (ring) {
            double sum = 0.0;
            for (int k = 0; k < n; ++k) sum += areas[k];
            r.areaTotal = sum;
        } else {
            r.areaUpper = areas[0];
            r.areaLower = areas[1];
            r.areaTotal = areas[0] + areas[1];
        }
        if (m != 0) st = -4;
        z = concrete_lever(c, r);
    }
    r.zs = steel_lever(dc, areas, n, r);
    r.zc = z;
    return st;
}

int design(SectionContext* ctx, double N, double M, double gammaIn, int mode, BendingDesignRecord& r);

// ---- Designs already made ------------------------------------------------------
//
// A design point designs the same section for the same forces again and
// again: the four rows of a direction of a shell without twist and shear
// flow are equal, and the shear pass designs the bending rows of the
// bending pass once more. A two-layer design (mode 0) depends on nothing but
// the used part of the section (strips below stripCount, bars below
// barCount, every law and depth), the forces, the required factor and the
// enlargement of circle strips; the work area of the design context is
// rebuilt from these at every call. Such a design is kept under all of them
// and served again only for the same bits of every one, so a kept design is
// the design the call would make.

constexpr int kMemoSlots = 256;
// Forces, factor and circle enlargement; the strip count, height, strips,
// zRef, depths, laws, factors, bars and tail of the section.
constexpr size_t kConcreteLawBytes = 8 * sizeof(double) + sizeof(int32_t);
constexpr size_t kSteelLawBytes = 9 * sizeof(double) + sizeof(int32_t);
constexpr size_t kMemoKeyMax = 4 * sizeof(double) + sizeof(int32_t) + sizeof(double) +
                               6 * STRIP_MAX * sizeof(double) + sizeof(double) + 4 * sizeof(double) +
                               kConcreteLawBytes + 4 * kSteelLawBytes + 4 * sizeof(double) + sizeof(int32_t) +
                               2 * BAR_MAX * sizeof(double) + sizeof(int32_t);

// Besides the record, a design leaves the work area of the design context:
// the working copy of the section (its bar count lowered when the design
// without the fixed bars was taken, tail 2 once the primary work area is
// built) and that work area. What reads them next (a design of a section
// marked with tail 2, a layer design on the working copy) must find them as
// the design leaves them, so they are kept with it and put back when it is
// served.
struct MemoEntry {
    size_t keyBytes = 0;
    int status = 0;
    int32_t barCountAfter = 0;
    int32_t tailAfter = 0;
    PrimaryDesignWork primary{};
    BendingDesignRecord record{};
    unsigned char key[kMemoKeyMax];
};

// The tags (hash of forces and factor) and marks of the slots lie apart from
// the kept keys and designs, so that a design not kept is told by a few
// bytes.
struct Memo {
    uint64_t tag[kMemoSlots] = {};
    bool used[kMemoSlots] = {};
    MemoEntry slot[kMemoSlots];
};
Memo* g_memo = nullptr;

struct KeyWriter {
    unsigned char* out;
    size_t n = 0;
    void put(const void* p, size_t bytes)
    {
        std::memcpy(out + n, p, bytes);
        n += bytes;
    }
    // A few doubles (strips, bars) one by one: no library call for the
    // one to three strips of a plate.
    void put_doubles(const double* p, int count)
    {
        for (int i = 0; i < count; ++i) put(p + i, sizeof(double));
    }
};

// The key of a two-layer design: forces, factor, circle enlargement and the
// used part of the section; 0 when the section is not one to keep.
size_t memo_key(const SectionContext& c, double N, double M, double gammaIn, unsigned char* out)
{
    // Every member of the section is named here; a new member changes the
    // size and must be added.
    static_assert(sizeof(SectionContext) == 4368, "a member of SectionContext is not handled");
    // A work area of the primary design marked as valid (tail 2) would carry
    // state from an earlier design.
    if (c.tail == 2 || c.stripCount < 1 || c.stripCount > STRIP_MAX || c.barCount < 0 || c.barCount > BAR_MAX)
        return 0;
    const double circle = Get_Kreis_Vergroesserung();
    const int strips = c.stripCount;
    const int bars = c.barCount;
    KeyWriter w{out};
    w.put(&N, sizeof N);
    w.put(&M, sizeof M);
    w.put(&gammaIn, sizeof gammaIn);
    w.put(&circle, sizeof circle);
    w.put(&c.stripCount, sizeof c.stripCount);
    w.put(&c.height, sizeof c.height);
    w.put_doubles(c.zTop, strips);
    w.put_doubles(c.zBottom, strips);
    w.put(&c.zRef, sizeof c.zRef);
    w.put_doubles(c.widthTop, strips);
    w.put_doubles(c.widthBottom, strips);
    w.put_doubles(c.widthSlope, strips);
    w.put_doubles(c.widthAtZero, strips);
    // Depths, laws, factors and the bar count, member by member (no padding).
    w.put(&c.layerDepthUpper, sizeof c.layerDepthUpper);
    w.put(&c.layerDepthLower, sizeof c.layerDepthLower);
    w.put(&c.ringDepth1, sizeof c.ringDepth1);
    w.put(&c.ringDepth2, sizeof c.ringDepth2);
    auto concrete = [&](const ConcreteLaw& l) {
        w.put(&l.strength, sizeof l.strength);
        w.put(&l.epsCu, sizeof l.epsCu);
        w.put(&l.epsC2, sizeof l.epsC2);
        w.put(&l.exponent, sizeof l.exponent);
        w.put(&l.tensileStrength, sizeof l.tensileStrength);
        w.put(&l.epsTu, sizeof l.epsTu);
        w.put(&l.epsT, sizeof l.epsT);
        w.put(&l.preStrain, sizeof l.preStrain);
        w.put(&l.lawType, sizeof l.lawType);
    };
    auto steel = [&](const SteelLaw& l) {
        w.put(&l.fy, sizeof l.fy);
        w.put(&l.k, sizeof l.k);
        w.put(&l.epsU, sizeof l.epsU);
        w.put(&l.epsLim, sizeof l.epsLim);
        w.put(&l.es, sizeof l.es);
        w.put(&l.fyC, sizeof l.fyC);
        w.put(&l.kC, sizeof l.kC);
        w.put(&l.epsUC, sizeof l.epsUC);
        w.put(&l.esC, sizeof l.esC);
        w.put(&l.subtractConcrete, sizeof l.subtractConcrete);
    };
    concrete(c.concreteLaw);
    steel(c.upperLayerLaw);
    steel(c.lowerLayerLaw);
    steel(c.commonLayerLaw);
    steel(c.barLaw);
    w.put(&c.minFactor, sizeof c.minFactor);
    w.put(&c.bound, sizeof c.bound);
    w.put(&c.shapeFlag, sizeof c.shapeFlag);
    w.put(&c.designValue, sizeof c.designValue);
    w.put(&c.barCount, sizeof c.barCount);
    w.put_doubles(c.barArea, bars);
    w.put_doubles(c.barDepth, bars);
    w.put(&c.tail, sizeof c.tail);
    return w.n;
}

// The tag of a design by its forces and factor (the key's first words).
uint64_t memo_tag(const unsigned char* key)
{
    uint64_t w[3];
    std::memcpy(w, key, sizeof w);
    uint64_t h = w[0] * 0x9E3779B97F4A7C15ull;
    h = (h ^ (h >> 29) ^ w[1]) * 0xBF58476D1CE4E5B9ull;
    h = (h ^ (h >> 31) ^ w[2]) * 0x94D049BB133111EBull;
    return h ^ (h >> 32);
}

// The fields of a design record that a design writes: all but the bars at
// and above barCount.
void copy_design(BendingDesignRecord& to, const BendingDesignRecord& from)
{
    // Every member of the record is named here; a new member changes the
    // size and must be added (a served design would lack it).
    static_assert(sizeof(BendingDesignRecord) == 904, "a member of BendingDesignRecord is not handled");
    to.epsTop = from.epsTop;
    to.epsBottom = from.epsBottom;
    to.epsUpper = from.epsUpper;
    to.epsLower = from.epsLower;
    to.zc = from.zc;
    to.zs = from.zs;
    to.areaUpper = from.areaUpper;
    to.areaLower = from.areaLower;
    to.areaTotal = from.areaTotal;
    to.gamma = from.gamma;
    to.ringShare = from.ringShare;
    to.barCount = from.barCount;
    const int n = from.barCount < 0 ? 0 : (from.barCount > BAR_MAX ? BAR_MAX : from.barCount);
    for (int i = 0; i < n; ++i) {
        to.barArea[i] = from.barArea[i];
        to.barDepth[i] = from.barDepth[i];
    }
    to.flags = from.flags;
}

}  // namespace

void Reset_Bending_Memo()
{
    if (g_memo)
        for (bool& used : g_memo->used) used = false;
}

int Calc_Biegebemessung(SectionContext* ctx, double N, double M, double gammaIn, int mode,
                        BendingDesignRecord* record)
{
    // The scratch record serves a call without a record; it is cleared only
    // then (a record is most of a kilobyte of bars).
    BendingDesignRecord scratch;
    if (!record) scratch = BendingDesignRecord{};
    BendingDesignRecord& r = record ? *record : scratch;
    if (ctx && (mode < 0 || mode > 3)) mode = 0;
    if (!ctx || mode != 0) return design(ctx, N, M, gammaIn, mode, r);
    unsigned char key[kMemoKeyMax];
    const size_t bytes = memo_key(*ctx, N, M, gammaIn, key);
    if (bytes == 0) return design(ctx, N, M, gammaIn, mode, r);
    if (!g_memo) g_memo = new Memo;
    const uint64_t tag = memo_tag(key);
    const size_t slot = size_t(tag % kMemoSlots);
    MemoEntry& e = g_memo->slot[slot];
    const bool held = g_memo->used[slot] && g_memo->tag[slot] == tag;
    DesignContext& dc = Material_State().design;
    if (held && e.keyBytes == bytes && std::memcmp(e.key, key, bytes) == 0) {
        copy_design(r, e.record);
        // The work area as the design leaves it (mode 0 leaves ctx alone).
        Set_Bemessung_Context(ctx, 0, nullptr);
        dc.section.barCount = e.barCountAfter;
        dc.section.tail = e.tailAfter;
        if (e.tailAfter == 2) dc.primary = e.primary;
        return e.status;
    }
    const int status = design(ctx, N, M, gammaIn, mode, r);
    g_memo->used[slot] = true;
    g_memo->tag[slot] = tag;
    e.keyBytes = bytes;
    std::memcpy(e.key, key, bytes);
    e.status = status;
    copy_design(e.record, r);
    // The design began without a valid work area (tail 2 is not kept), so
    // tail 2 now means that it built one.
    e.barCountAfter = dc.section.barCount;
    e.tailAfter = dc.section.tail;
    if (e.tailAfter == 2) e.primary = dc.primary;
    return status;
}

namespace {

int design(SectionContext* ctx, double N, double M, double gammaIn, int mode, BendingDesignRecord& r)
{
    clear_record(r);
    if (!ctx) {
        failure_values(r);
        return 1;
    }
    if (mode < 0 || mode > 3) mode = 0;
    DesignContext& dc = Material_State().design;
    int n = Set_Bemessung_Context(ctx, mode, &r);
    int st = 0;
    Next next = kLevers;
    if (mode == 0) {
        st = Calc_Bemessung_Zweilagig(&r, N, M, gammaIn);
        bool bars = dc.section.barCount > 0;
        bool ended = false;
        if (st == 0 && (r.areaUpper < -kArea || r.areaLower < -kArea)) {
            st = negative_areas(dc, N, M, r, ended);
            // a design that failed keeps its status: it does not become a
            // design reached with too small a factor
            if (!ended && st <= 0 && !(required_factor(gammaIn, r.epsLower) <= r.gamma)) st = 3;
        }
        if (!ended && bars) st = fixed_bars(dc, N, M, gammaIn, r, st);
        next = ended ? kFail : next_of(st);
    } else if (mode == 1) {
        st = symmetric_mode(N, M, gammaIn, r);
        next = next_of(st);
    } else {
        st = Calc_Bemessung_Gleiche_Lagen(n, &r, N, M, gammaIn);
        r.areaUpper = r.areaLower = 0.0;
        next = next_of(st);
    }
    if (next == kFail) {
        failure_values(r);
        return st;
    }
    if (next == kShort) {
        r.zc = concrete_lever(dc.section, r);
        return st;
    }
    return levers(dc, N, M, gammaIn, mode, r, st);
}

}  // namespace

int Calc_Mindestbewehrung(const SectionContext* ctx, double* areas, const double* depths, int iNeg, int iPos,
                          int n, double N, double M, int mode, double gammaIn, BendingDesignRecord* record)
{
    if (!ctx || !areas || !depths || n < 1 || n > DESIGN_LAYER_MAX) return 0;
    const SectionContext& c = *ctx;
    double rho = c.minFactor * 0.01;
    double Ac = 0.0, AL = 0.0, AB = 0.0;
    for (int i = 0; i < c.stripCount && i < STRIP_MAX; ++i)
        Ac += (c.zBottom[i] - c.zTop[i]) * (c.widthTop[i] + c.widthBottom[i]) * 0.5;
    for (int j = 0; j < n; ++j) AL += areas[j];
    int bars = c.barCount < 0 ? 0 : (c.barCount > BAR_MAX ? BAR_MAX : c.barCount);
    for (int i = 0; i < bars; ++i) AB += c.barArea[i];
    if (!(Ac > 0.0) || rho <= (AL + AB) / Ac) return 0;
    DesignContext& dc = Material_State().design;
    double* w = dc.minWeight;
    double* trial = dc.minTrial;
    double H = rho * Ac - AB;
    for (int j = 0; j < n; ++j) w[j] = 1.0 / n;
    if (std::fabs(AL) >= kSmall) {
        for (int j = 0; j < n; ++j) w[j] = areas[j] / AL;
    } else if (mode == 0 && M != 0.0) {
        int k = M > 0.0 ? iPos : iNeg;
        if (k >= 0 && k < n)
            for (int j = 0; j < n; ++j) w[j] = j == k ? 1.0 : 0.0;
    }
    for (int j = 0; j < n; ++j) trial[j] = H * w[j];
    int flag = mode >= 1 && mode <= 3 ? mode : 0;
    double lambda = 0.0, et = 0.0, eb = 0.0;
    int st = Iterate_Dehnungszustand(ctx, trial, depths, n, N, M, flag, &lambda, &et, &eb);
    double gamma = gammaIn;
    if (std::fabs(gammaIn) < kSmall)
        gamma = Sicherheit_Aus_Dehnung(
            Strain_On_Line(0.0, et, c.height, eb, M >= 0.0 ? c.layerDepthLower : c.layerDepthUpper));
    bool failed = st != 0 || std::fabs(lambda) < kSmall;
    double rhoReq = failed ? 0.0 : rho * gamma / lambda;
    double Areq = rhoReq * Ac - AB;
    if (failed || !(Areq > AL)) return failed ? 1 : 0;
    for (int j = 0; j < n; ++j) areas[j] = Areq * w[j];
    st = Iterate_Dehnungszustand(ctx, areas, depths, n, N, M, flag, &lambda, &et, &eb);
    if (record) {
        record->gamma = lambda;
        record->epsTop = et;
        record->epsBottom = eb;
        record->epsUpper = Strain_On_Line(0.0, et, c.height, eb, c.layerDepthUpper);
        record->epsLower = Strain_On_Line(0.0, et, c.height, eb, c.layerDepthLower);
        record->flags |= 1u;
    }
    return st;
}
