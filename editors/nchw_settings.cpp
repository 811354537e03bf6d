// The global check settings (see the header).
#include "editors/nchw_settings.h"

#include "base/projfile.h"
#include "platform/plat_os.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {
// Holds the one set of global check settings of the process, together with two callbacks through
// which the factor settings reach the rest of the program. Other code reads and changes the set
// through the reference or the small accessors. Standard values come from a freshly constructed
// settings object, apart from the timber kmod and kdef tables. The concrete factors can be written
// to a file.
ChecksGlobalSettings g_settings;
NchwFactorFct g_apply = nullptr;
NchwFactorFct g_redraw = nullptr;
}

ChecksGlobalSettings& Nchw_Settings() { return g_settings; }
void Nchw_ResetSettings() { g_settings = ChecksGlobalSettings(); }

void Nchw_SetFactorHooks(NchwFactorFct apply, NchwFactorFct redraw)
{
    g_apply = apply;
    g_redraw = redraw;
}

// Replaces the redraw routine alone and keeps the apply hook; null removes it, after which
// Nchw_RedrawCurrentExtr does nothing.
void Nchw_SetRedrawExtrHook(NchwFactorFct redraw) { g_redraw = redraw; }

NchwFactorFct Nchw_ApplyHook() { return g_apply; }

void Nchw_RedrawCurrentExtr()
{
    if (g_redraw)
        g_redraw();
}

int Nchw_SnowAbove1000() { return g_settings.snow_above_1000 == 1 ? 1 : 0; }
void Nchw_SetSnowAbove1000(int on) { g_settings.snow_above_1000 = on ? 1 : 0; }
void Nchw_SetSettingsWord(int word) { g_settings.section_word = word; }

void Nchw_GetTimberGammaM(double* persistent, double* seismic, double* accidental)
{
    if (persistent)
        *persistent = g_settings.gamma_m[0];
    if (seismic)
        *seismic = g_settings.gamma_m[1];
    if (accidental)
        *accidental = g_settings.gamma_m[2];
}

void Nchw_StandardTimberValues(int service_class, double kmod[5], double* kdef)
{
    static const double low[5] = {0.6, 0.7, 0.8, 0.9, 1.1};
    static const double wet[5] = {0.5, 0.55, 0.65, 0.7, 0.9};
    static const double kdefs[3] = {0.6, 0.8, 2.0};
    // The class counts from 0, and anything outside 0..2 is treated as 0. Classes 0 and 1 share
    // the kmod row and differ only in kdef, 0.6 against 0.8.
    const int c = service_class >= 0 && service_class <= 2 ? service_class : 0;
    // The size is taken from the table because kmod is a pointer here, and sizeof kmod would give
    // the pointer's size.
    std::memcpy(kmod, c == 2 ? wet : low, sizeof low);
    *kdef = kdefs[c];
}

// Groups whose switch is off keep their present values. The concrete switch comes as a parameter,
// the others from s itself.
void Nchw_ApplyStandardValues(ChecksGlobalSettings& s, int concrete_std)
{
    const ChecksGlobalSettings defaults;
    if (concrete_std)
        std::memcpy(s.concrete_factors, defaults.concrete_factors, sizeof s.concrete_factors);
    if (s.timber_gamma_std)
        std::memcpy(s.gamma_m, defaults.gamma_m, sizeof s.gamma_m);
    if (s.kmod_std)
        Nchw_StandardTimberValues(s.service_class, s.kmod, &s.kdef);
    if (s.deflection_std)
        std::memcpy(s.deflection_limit, defaults.deflection_limit, sizeof s.deflection_limit);
}

int Nchw_WriteBopFile(const char* job_prefix)
{
    if (!(g_settings.section_word & 0x04))
        return 0;
    char path[300];
    const char* prefix = Get_Project_Prefix();
    if (prefix && *prefix) {
        if (!Make_Project_Path(path, "_BOP.EIN", sizeof path))
            return 0;
    } else {
        // Without a project, the first four characters of the job prefix are used: "ABCDEF" gives
        // ABCD_BOP.EIN.
        std::snprintf(path, sizeof path, "%.4s_BOP.EIN", job_prefix ? job_prefix : "");
    }
    FILE* f = plat_fopen(path, "w");
    if (!f)
        return 0;
    bool ok = std::fprintf(f, "V%d\n", 2) > 0;
    for (int i = 0; i < 8 && ok; ++i)
        ok = std::fprintf(f, i < 7 ? " %.2f " : " %.2f\n", g_settings.concrete_factors[i]) > 0;
    // fclose stands first so that the file is closed even after a failed write; its result counts
    // too, as buffered output may fail only then.
    return std::fclose(f) == 0 && ok ? 1 : 0;
}
