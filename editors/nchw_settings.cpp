// The global check settings read by the actions editor (see the header).
#include "editors/nchw_settings.h"

namespace {
int g_snow_above_1000 = 0;
NchwFactorFct g_apply = nullptr;
NchwFactorFct g_redraw = nullptr;
}

void Nchw_SetFactorHooks(NchwFactorFct apply, NchwFactorFct redraw)
{
    g_apply = apply;
    g_redraw = redraw;
}

void Nchw_ApplyFactors()
{
    if (g_apply)
        g_apply();
}

void Nchw_RedrawCurrentExtr()
{
    if (g_redraw)
        g_redraw();
}

int Nchw_SnowAbove1000() { return g_snow_above_1000; }
void Nchw_SetSnowAbove1000(int on) { g_snow_above_1000 = on ? 1 : 0; }
