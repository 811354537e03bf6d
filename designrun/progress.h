// Progress window of the design run: a property sheet with three bars (the
// whole run, the steps of the current check, the points of the current step),
// each with a title, and three status lines. Bars only grow until their range
// is set again. With settings flag 1 the window offers aborting the run with
// Esc; the calculation run does not switch that on.
#pragma once

#include <cstdint>

// Settings flags.
enum : int32_t {
    PROGRESS_ESC_ABORT = 1,     // Esc line and Esc polling
    PROGRESS_NO_SCHREIBEN = 2,  // no "Die Ergebnisse werden geschrieben"
    PROGRESS_OWN_TITLES = 4,    // the caller's titles and title column width
    PROGRESS_OWN_OFFSETS = 8    // the caller's offsets and extra width
};

// The caller's settings record.
struct ProgressSettings {
    int32_t flags;
    const char *titles[3];
    int32_t title_width;
    int32_t x_offset;
    int32_t y_offset;
    int32_t extra_width;
};

struct ProgressBar {
    float value;
    float pixels_per_unit;
    float from;
    int32_t left, right;     // pixels of the bar
    int32_t drawn;           // drawn up to this pixel (left: empty)
    int32_t top, bottom;
};

constexpr int PROGRESS_TEXT_MAX = 256;

struct NachweisProgress {
    int32_t open;                  // the sheet is defined
    int32_t flags;
    char titles[3][64];
    int32_t title_width;           // 115 by default
    int32_t x_offset, y_offset, extra_width;
    int32_t centre_taken;
    int32_t centre_x, centre_y;    // half the screen, taken on the first opening
    int32_t window[4];             // x1, y1, x2, y2 after fitting to the screen
    ProgressBar bars[3];
    int32_t lines[3][4];           // status line rectangles
    char texts[3][PROGRESS_TEXT_MAX];   // status line texts as drawn
    int32_t shades_found;
    int32_t shades[7];             // colour indices of the bar shades
};

// The one window state (tests read and set it).
NachweisProgress &Nachweis_Progress_State();
// Back to program start (tests).
void Reset_Nachweis_Progress();

void Open_Nachweis_Progress(const ProgressSettings *settings);
void Open_Nachweis_Progress_Default();
void Close_Nachweis_Progress();
void Set_Progress_Range(int32_t k, float from, float to);
void Set_Progress_Value(int32_t k, float value);
void Step_Progress(int32_t k);
void Set_Progress_Nachweis(int32_t i);
void Step_Progress_Nachweis();
void Set_Progress_Text(int32_t k, const char *text);
void Show_Progress_Schreiben();
void Show_Progress_Knoten();
void Start_Progress_Einlesen(float from, float to);
void Start_Progress_Berechnung(float from, float to);
void Check_Progress_Abbruch();
