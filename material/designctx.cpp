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
    dc.section = *ctx;
    if (mode >= 1 && mode <= 3) dc.section.barCount = 0;
    if (record) record->ringShare = dc.ringShare;
    return dc.layerCount;
}
