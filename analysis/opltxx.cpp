// Pen-plot library: the opening of the plot document. The drawing routines of
// the library are written here when they are needed.
#include "analysis/opltxx.h"

#include "analysis/fortio.h"

namespace {
int32_t g_plot_unit = 0;
}

void PLOPEN(int32_t &unit, const char *name, int len, const char *, int)
{
    if (g_plot_unit > 0)
        fio::close(g_plot_unit, "KEEP");
    g_plot_unit = unit;
    fio::open_field(unit, name, len, "UNKNOWN", "FORMATTED");
}

int32_t PLUNIT() { return g_plot_unit; }
