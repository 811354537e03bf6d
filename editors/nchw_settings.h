// The global check settings (one set for all checks of a structure): the
// sections the settings dialog offers, the design situations of automatic
// extremizations, snow altitude, the combination principle of steel checks,
// the permanent-action factor choice, concrete and timber factors and the
// deflection limits; their standard values, the partial-factor file
// _BOP.EIN of the design run and the dialog "Allgemeine Nachweiseinstellungen".
#pragma once

struct ChecksGlobalSettings {
    int section_word = 31;     // 0x20 auto extremizations, 0x01 snow, 0x10 timber, 0x02 DIN 18800,
                               // 0x04 DIN 1045-1, 0x08 DIN 1055-100; 0: no dialog
    int auto_situations = 0;   // 1 persistent, 2 accidental, 4 North German Plain, 8 seismic
    int snow_above_1000 = 0;   // 1 above NN + 1000 m
    int steel_rule = 4;        // 4 DIN 18800, 1 DIN 1055-100
    int gamma_g_choice = 1;    // 1 1.35/1.00, 2 1.10/0.90, 3 1.05/0.95
    double concrete_factors[8] = {1.5, 1.15, 1.3, 1.0, 1.5, 1.15, 1.5, 1.15};  // persistent, accidental,
                                                                             // fatigue, seismic (gc, gs)
    int service_class = 0;     // 0, 1, 2 for the classes 1, 2, 3
    int timber_gamma_std = 1;
    int kmod_std = 1;
    int timber_spare = 1;
    double gamma_m[3] = {1.3, 1.3, 1.0};  // persistent, seismic, accidental
    double kdef = 0.6;
    double kmod[5] = {0.6, 0.7, 0.8, 0.9, 1.1};  // ständig, lang, mittel, kurz, sehr kurz
    int deflection_std = 1;
    double deflection_limit[6] = {300, 150, 200, 100, 200, 100};
};

// The one set of the process, and back to the defaults (tests).
ChecksGlobalSettings& Nchw_Settings();
void Nchw_ResetSettings();

// Snow loads above 1000 m ü.NN (1) or not (0; a stored -1 counts as 0).
int Nchw_SnowAbove1000();
void Nchw_SetSnowAbove1000(int on);
void Nchw_SetSettingsWord(int word);
void Nchw_GetTimberGammaM(double* persistent, double* seismic, double* accidental);

// Standard values: kmod and kdef of a service class index (0, 1, 2); and the
// values every switched-on "standard" box governs (concrete only when
// concrete_std is set: that box is not stored).
void Nchw_StandardTimberValues(int service_class, double kmod[5], double* kdef);
void Nchw_ApplyStandardValues(ChecksGlobalSettings& s, int concrete_std);

// With bit 0x04 of the section word writes the concrete factors as the
// design run's partial-factor file: the project prefix + "_BOP.EIN" when a
// prefix is set, else the first four characters of job_prefix + "_BOP.EIN".
// 1 written, 0 not asked or failed.
int Nchw_WriteBopFile(const char* job_prefix);

// The dialog "Allgemeine Nachweiseinstellungen" (nothing for section word
// 0): 1 after OK (the settings stored, the factors re-derived), else 0.
int Nchw_GlobalSettingsDialog();
// The dialog's remembered place and open sections back to their start (tests).
void Nchw_ResetSettingsDialog();
// Where the dialog puts an item (screen pixels of the point a click hits)
// for the settings and open sections it would show now: keys "auto1",
// "auto2", "auto4", "auto8", "snow1", "snow0", "class0".."class2",
// "steel4", "steel1", "concrete_std", "timber_std", "kmod_std", "defl_std",
// "gg1".."gg3", "section<bit>" (the expander of a section). 0 when the item
// is not shown.
int Nchw_SettingsItemPosition(const char* key, int* x, int* y);

// Re-deriving the factors of every check's standard extremizations and
// redrawing the current extremization after the factor table changed: the
// host may install a routine of its own that runs first, and the redraw
// (none: nothing to do).
typedef void (*NchwFactorFct)(void);
void Nchw_SetFactorHooks(NchwFactorFct apply, NchwFactorFct redraw);
// Only the redraw routine (the panels of the checks dialog install theirs).
void Nchw_SetRedrawExtrHook(NchwFactorFct redraw);
// Runs the installed routine, then re-derives every check's standard and
// automatic extremizations, generation rules and object lists (built with
// the automatic extremizations, nchw_autoextr.cpp): 1 when something changed.
int Nchw_ApplyFactors();
void Nchw_RedrawCurrentExtr();
// The installed routine (none: null).
NchwFactorFct Nchw_ApplyHook();
