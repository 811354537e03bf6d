// The global check settings read by the actions editor (see the header).
#include "editors/nchw_settings.h"

namespace {
int g_snow_above_1000 = 0;
}

int Nchw_SnowAbove1000() { return g_snow_above_1000; }
void Nchw_SetSnowAbove1000(int on) { g_snow_above_1000 = on ? 1 : 0; }
