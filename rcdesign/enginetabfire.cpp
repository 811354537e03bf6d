// Tabulated fire resistance pass of the section design engine: for each
// design row the admissible load level in the fire situation (from the fire
// tables or, for a column of member type 57, from the column formula) times
// the utilisation factor is compared with the row's utilisation, the inverse
// of its ultimate load factor with the present reinforcement; while the
// utilisation is higher, the tension layer gains 1.0 cm²/m (0.1 cm²/m once
// within 10 %), at most 100 times. The present reinforcement of a row is the
// per-layer total of its two layers, so every raise is kept in the totals
// for the rows that follow.
#include "rcdesign/enginetabfire.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "material/failstate.h"
#include "rcdesign/engineimpl.h"

namespace {

// Wiring of the fire tables (not state of a point): set once, kept over the
// resets of the design state.
TabulatedFireCalls calls{};

const int MAX_RAISES = 100;

// Member types whose every main bar is heated: columns (31, the two
// alternatives of the column table 521 and 522, the column formula 57) and
// walls exposed on two sides (542). The smaller axis distance governs.
bool all_bars_heated(int type) { return type == 31 || type == 521 || type == 522 || type == 57 || type == 542; }

// Face bits of the exposed sides in the record's fire switches.
enum : int32_t { SIDE_TOP = 4, SIDE_BOTTOM = 8 };

// Axis distance (cm) that the tables check for a row of the two layers
// top and bottom: the smaller one where every main bar is heated; for walls
// and slabs heated on one side that of the bars at the heated face (EN
// 1992-1-2 5.4.2, 5.7), whichever layer carries the tension: the face the
// exposed sides name, the smaller of the two where they name neither or
// both faces.
double table_axis(const DesignPointRecord& r, double top, double bottom)
{
    if (all_bars_heated(r.tabulatedFireMember)) return std::min(top, bottom);
    const int32_t sides = r.fireSettings.exposedSides & (SIDE_TOP | SIDE_BOTTOM);
    if (sides == SIDE_BOTTOM) return bottom;
    if (sides == SIDE_TOP) return top;
    return std::min(top, bottom);
}

// Columns of the column table 521, 522 and of the column formula 57 hold for
// a first-order eccentricity e = M / N of at most 0.15 h.
bool eccentricity_limited(int type) { return type == 521 || type == 522 || type == 57; }
const double ECCENTRICITY_LIMIT = 0.15;

// The member as the tables see it.
struct Member {
    double dimension;   // smaller section dimension (mm)
    double area;        // concrete area (cm²; of the 1 m strip for plane elements)
    int shape;          // column formula: 0 rectangle, 1 circle
    double b, h;        // column formula (cm): sides, or the diameter in b
    bool ring;
};

Member member_of(const DesignPointRecord& r)
{
    Member m{};
    const double h = r.thickness, b = r.stripWidth;
    m.b = b;
    m.h = h;
    switch (r.calcMode) {
    case 3: {
        const double ra = h, ri = std::max(r.beamDims1[0], 0.0);
        m.ring = true;
        m.shape = 1;
        m.b = m.h = 2.0 * ra;
        m.dimension = 2.0 * ra * 10.0;
        m.area = std::numbers::pi * (ra * ra - ri * ri);
        break;
    }
    case 5:
    case 6:
    case 7:
        m.dimension = h * 10.0;
        m.area = h * b;
        break;
    case 1:
        m.dimension = std::min(b, h) * 10.0;
        m.area = b * (h - r.beamDims1[0]) + r.beamDims2[0] * r.beamDims1[0];
        break;
    case 2:
        m.dimension = std::min(b, h) * 10.0;
        m.area = b * (h - r.beamDims1[0] - r.beamDims1[1]) + r.beamDims2[0] * r.beamDims1[0] +
                 r.beamDims2[1] * r.beamDims1[1];
        break;
    default:
        m.dimension = std::min(b, h) * 10.0;
        m.area = b * h;
        break;
    }
    return m;
}

// Admissible load level of the row with the reinforcement As (cm²) and the
// axis distance (cm) of table_axis; below 0: the tables give none.
double admissible(const DesignPointRecord& r, const TabulatedFireInputs& in, const Member& m, double As,
                  double axis)
{
    if (r.tabulatedFireMember == 57) {
        if (!calls.columnMethodA) return -1.0;
        const ConcreteLayer& concrete = r.material.concrete[0];
        return calls.columnMethodA(m.shape, m.b, m.h, axis, in.length, in.bars, As, r.material.steel[0].fyd,
                                   concrete.fcd, concrete.alphaCC, in.requiredClass);
    }
    if (!calls.tables) return -1.0;
    return calls.tables(in.variant, r.tabulatedFireMember, in.tableIndex, in.length, As, m.area, in.bars, m.dimension,
                        axis * 10.0, in.requiredClass);
}

// The pass of row i; answers its fireUtilisation.
double fire_row(EngineCall& call, int i, const TabulatedFireInputs& in, double factor, const Member& m)
{
    DesignPointRecord& r = *call.record;
    SectionContext& ctx = *call.context;
    CombinationRecord& c = r.combinations[i];
    DesignPointResults& res = r.results;
    if (c.mainLayer < 0 || (c.status & COMB_FAILURE_MASK)) return -1.0;

    // The row's two layers, their depths (m), the tension layer and the axis
    // distance (cm) of the tables.
    bool plane = r.calcMode >= 5 && r.calcMode <= 7;
    int direction = plane ? Engine_Row_Direction(call, i) : 1;
    int k = direction == 1 ? 0 : call.layerCount / 2;
    int layers = std::min(2, call.layerCount - k);
    double top = direction == 1 ? r.axisTop1 : r.axisTop2;
    double bottom = direction == 1 ? r.axisBottom1 : r.axisBottom2;
    if (plane) {
        ctx.layerDepthUpper = top * 0.01;
        ctx.layerDepthLower = (r.thickness - bottom) * 0.01;
    }
    double depths[2] = {ctx.layerDepthLower, ctx.layerDepthUpper};
    int tension = c.mainLayer == 1 && layers > 1 ? 1 : 0;
    double axis = layers > 1 ? table_axis(r, top, bottom) : bottom;
    bool both = (m.ring || r.designMode == 3) && layers > 1;

    double* total = res.totalReinforcement.v;
    for (int f = 0; f < layers; ++f)
        if (total[k + f] <= -0.1) return -1.0;
    const double before[2] = {total[k], layers > 1 ? total[k + 1] : 0.0};
    const double sumBefore = res.totalSum;

    const DesignForceRow& row = r.designLoads.out[i];
    const double N = row.w[1], M = row.w[2];
    // Outside the eccentricity of the column rules they give no result.
    if (eccentricity_limited(r.tabulatedFireMember) &&
        !(std::fabs(M) <= ECCENTRICITY_LIMIT * m.h * 0.01 * std::fabs(N) + 0.001))
        return -1.0;
    for (int pass = 0; pass < MAX_RAISES; ++pass) {
        double areas[2] = {total[k], layers > 1 ? total[k + 1] : 0.0};
        double limit = admissible(r, in, m, areas[0] + areas[1], axis);
        if (limit < 0.0) break;
        limit *= factor;
        double bars[2] = {areas[0] * 1e-4, areas[1] * 1e-4};
        double lambda = 0.0, epsTop = 0.0, epsBottom = 0.0;
        Iterate_Dehnungszustand(&ctx, bars, depths, layers, N, M, 0, &lambda, &epsTop, &epsBottom);
        double actual = lambda < 0.001 ? 99.0 : 1.0 / lambda;
        if (actual <= limit + 0.001) return limit;
        double step = actual - limit <= 0.1 * limit ? 0.1 : 1.0;
        for (int f = 0; f < layers; ++f) {
            if (!both && f != tension) continue;
            total[k + f] += step;
            if (res.totalSum > -0.1) res.totalSum += step;
        }
    }
    // Not reached: the raises are taken back.
    total[k] = before[0];
    if (layers > 1) total[k + 1] = before[1];
    res.totalSum = sumBefore;
    return -1.0;
}

}  // namespace

void Set_Tabulated_Fire_Calls(const TabulatedFireCalls* table) { calls = table ? *table : TabulatedFireCalls{}; }

const TabulatedFireCalls& Get_Tabulated_Fire_Calls() { return calls; }

TabulatedFireInputs Get_Tabulated_Fire_Inputs(const DesignPointRecord& r)
{
    TabulatedFireInputs in{};
    in.variant = r.tabulatedFireCase;
    in.bars = r.fireSettings.tableBars;
    in.requiredClass = r.fireSettings.tableRequiredClass;
    in.tableIndex = r.fireSettings.tableIndex;
    in.utilisationFactor = r.fireValues.tableUtilisationFactor;
    in.length = r.fireValues.tableLength;
    return in;
}

void Set_Tabulated_Fire_Inputs(DesignPointRecord& r, const TabulatedFireInputs& in)
{
    r.tabulatedFireCase = in.variant;
    r.fireSettings.tableBars = in.bars;
    r.fireSettings.tableRequiredClass = in.requiredClass;
    r.fireSettings.tableIndex = in.tableIndex;
    r.fireValues.tableUtilisationFactor = in.utilisationFactor;
    r.fireValues.tableLength = in.length;
}

void Engine_Tabulated_Fire(EngineCall& call)
{
    DesignPointRecord& r = *call.record;
    if (r.tabulatedFireMode == 2 || !call.context) return;
    const TabulatedFireInputs in = Get_Tabulated_Fire_Inputs(r);
    const double factor = in.utilisationFactor < 0.001 ? 1.0 : in.utilisationFactor;
    const Member m = member_of(r);
    SectionContext& ctx = *call.context;
    const double upper = ctx.layerDepthUpper, lower = ctx.layerDepthLower;

    DesignPointResults& res = r.results;
    res.minLoadFactor = 1000000.0;
    int rows = std::min(call.firstMinimumRow, r.designLoads.outCount);
    for (int i = 0; i < rows; ++i) {
        CombinationRecord& c = r.combinations[i];
        c.fireUtilisation = fire_row(call, i, in, factor, m);
        res.minLoadFactor = std::min(res.minLoadFactor, c.fireUtilisation);
    }
    ctx.layerDepthUpper = upper;
    ctx.layerDepthLower = lower;
}
