// The layer set of a bending design and the old-code safety factor.
#include "material/designctx.h"

#include <cmath>

#include "material/matstate.h"

double Sicherheit_Aus_Dehnung(double eps)
{
    if (eps >= 0.003) return 1.75;
    if (eps < 0.0) return 2.1;
    return 1.75 + (0.003 - eps) * 116.66666666666666;
}

namespace {

void add_layer(DesignContext& dc, double depth, const SteelLaw& law)
{
    int k = dc.layerCount++;
    dc.layerDepth[k] = depth;
    dc.layerLaw[k] = law;
    dc.layerArea[k] = 0.0;
}

// One ring of count layers of radius r about zRef: layer 0 at zRef, layer k
// at zRef + r sin(k 2 pi / count).
void add_ring(DesignContext& dc, int count, double zRef, double r, const SteelLaw& law)
{
    for (int k = 0; k < count; ++k) add_layer(dc, zRef + (k == 0 ? 0.0 : r * std::sin(k * 2.0 * M_PI / count)), law);
}

// Copy of a section as far as it is used: the strips below stripCount (at
// least the first) and the bars below barCount. Every reader of the strip
// model stops at these counts, and a design only lowers them; the copy of a
// one-strip plate so moves a tenth of the record.
void copy_section(SectionContext& to, const SectionContext& from)
{
    // Every member of the section is named here; a new member changes the
    // size and must be added.
    static_assert(sizeof(SectionContext) == 4368, "a member of SectionContext is not handled");
    if (&to == &from) return;
    const int strips = from.stripCount < 1 ? 1 : (from.stripCount > STRIP_MAX ? STRIP_MAX : from.stripCount);
    const int bars = from.barCount < 0 ? 0 : (from.barCount > BAR_MAX ? BAR_MAX : from.barCount);
    // Member by member and element by element: the few strips and bars of
    // a plate are a handful of moves, no block copies.
    to.stripCount = from.stripCount;
    to.height = from.height;
    for (int i = 0; i < strips; ++i) {
        to.zTop[i] = from.zTop[i];
        to.zBottom[i] = from.zBottom[i];
        to.widthTop[i] = from.widthTop[i];
        to.widthBottom[i] = from.widthBottom[i];
        to.widthSlope[i] = from.widthSlope[i];
        to.widthAtZero[i] = from.widthAtZero[i];
    }
    to.zRef = from.zRef;
    to.layerDepthUpper = from.layerDepthUpper;
    to.layerDepthLower = from.layerDepthLower;
    to.ringDepth1 = from.ringDepth1;
    to.ringDepth2 = from.ringDepth2;
    to.concreteLaw = from.concreteLaw;
    to.upperLayerLaw = from.upperLayerLaw;
    to.lowerLayerLaw = from.lowerLayerLaw;
    to.commonLayerLaw = from.commonLayerLaw;
    to.barLaw = from.barLaw;
    to.minFactor = from.minFactor;
    to.bound = from.bound;
    to.shapeFlag = from.shapeFlag;
    to.designValue = from.designValue;
    to.barCount = from.barCount;
    for (int i = 0; i < bars; ++i) {
        to.barArea[i] = from.barArea[i];
        to.barDepth[i] = from.barDepth[i];
    }
    to.tail = from.tail;
}

}  // namespace

int Set_Bemessung_Context(SectionContext* ctx, int mode, BendingDesignRecord* record)
{
    DesignContext& dc = Material_State().design;
    dc.layerCount = 0;
    dc.ringShare = 0.0;
    if (!ctx) return 0;
    if (mode == 2 || mode == 3) {
        if (!(ctx->tail & 0x10)) {
            if (ctx->ringDepth2 > ctx->ringDepth1) {
                double t = ctx->ringDepth1;
                ctx->ringDepth1 = ctx->ringDepth2;
                ctx->ringDepth2 = t;
            }
            ctx->layerDepthUpper = ctx->zRef - ctx->ringDepth1;
            ctx->layerDepthLower = ctx->zRef + ctx->ringDepth1;
            ctx->tail |= 0x10;
        }
        double rOut = ctx->ringDepth1, rIn = ctx->ringDepth2;
        int inner = 0;
        if (mode == 3 && ctx->designValue > 0.0) {
            double n = ctx->designValue * 32.0;
            inner = n >= 32.0 ? 32 : static_cast<int>(n);
            add_ring(dc, inner, ctx->zRef, rIn, ctx->upperLayerLaw);
        }
        add_ring(dc, 32, ctx->zRef, rOut, ctx->lowerLayerLaw);
        dc.ringShare = inner / 32.0;
    } else if (mode == 1) {
        add_layer(dc, ctx->layerDepthUpper, ctx->commonLayerLaw);
        add_layer(dc, ctx->layerDepthLower, ctx->commonLayerLaw);
    } else {
        add_layer(dc, ctx->layerDepthUpper, ctx->upperLayerLaw);
        add_layer(dc, ctx->layerDepthLower, ctx->lowerLayerLaw);
    }
    copy_section(dc.section, *ctx);
    if (mode >= 1 && mode <= 3) dc.section.barCount = 0;
    if (record) record->ringShare = dc.ringShare;
    return dc.layerCount;
}
