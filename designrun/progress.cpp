// Progress window of the design run, drawn into the dialog library's
// property sheet (see progress.h).
#include "designrun/progress.h"

#include "analysis/sighnd.h"

#include "design/nwerror.h"
#include "platform/zudizarada.h"

#include <cstring>

namespace {

// Window state shared by the functions below. Opening lays out the sheet and clears the bars, a
// range call then gives a bar its scale, and value or step calls extend it. Ranges therefore have
// to be set after opening, because the layout resets each scale to 0 and a bar without a scale
// stays empty. Values and texts are recorded even while the sheet is closed; only the drawing is
// skipped.
NachweisProgress g_p;

const char *const kTitles[3] = {"Nachweise", "Teilnachweise", "Nachweispunkte"};
constexpr int32_t kDefaultTitleWidth = 115;
// Dark to pale, one shade per pair of rows: a bar is 14 rows high, so its edges take shade 0 and
// its two middle rows shade 6.
constexpr int kShadeRgb[7][3] = {{26, 16, 149},   {59, 51, 166},   {91, 87, 183},  {125, 119, 198},
                                 {157, 153, 213}, {190, 187, 228}, {220, 219, 244}};
constexpr int kTitleFont = 4096;
constexpr int kTextFont = 4098;
// A row uses 35 of these pixels: the bar frame down to 17, the status line from 20 to 35.
constexpr int kRowPitch = 40;

// Cuts src to size - 1 characters and always terminates; null gives an empty text. size must be at
// least 1.
void copy_text(char *dst, size_t size, const char *src)
{
    std::strncpy(dst, src ? src : "", size - 1);
    dst[size - 1] = '\0';
}

bool valid_bar(int32_t k) { return k >= 0 && k < 3; }

// Geometry of bars, titles and status lines inside the window.
void lay_out(int32_t x1, int32_t y1, int32_t x2)
{
    for (int k = 0; k < 3; ++k) {
        const int32_t row = y1 + 10 + kRowPitch * k;
        const int32_t bx1 = x1 + 8 + g_p.title_width + 8, bx2 = x2 - 8;
        Draw_Funny_Area_to_PS(3, bx1, row, bx2, row + 17, 0);
        Draw_Aligned_Funny_Text_to_PS(g_p.titles[k], x1 + 8, row, x1 + 8 + g_p.title_width - 1, row + 17, kTitleFont,
                                      2, 144);
        ProgressBar &b = g_p.bars[k];
        // The bar lies 2 pixels inside its frame. Its scale starts at 0 and drawn at the left
        // edge, which means empty.
        b = ProgressBar{0.0f, 0.0f, 0.0f, bx1 + 2, bx2 - 2, bx1 + 2, row + 2, row + 15};
        int32_t *l = g_p.lines[k];
        l[0] = x1 + 8;
        l[1] = row + 20;
        l[2] = x2 - 8;
        l[3] = row + 35;
    }
}

void fill_bar_white(const ProgressBar &b)
{
    if (!g_p.open)
        return;
    pxFgc(WHITE_CI);
    pxRect(b.left, b.top, b.right, b.bottom);
}

// The part of bar b from its drawn-up-to pixel to p, in lines of its shades
// from the upper and the lower edge toward the middle.
void draw_bar(ProgressBar &b, int32_t p)
{
    if (g_p.open) {
        // Two rows per pass, meeting in the middle: with 14 rows j runs from 0 to 6.
        for (int32_t j = 0; b.top + j <= b.bottom - j; ++j) {
            pxFgc(g_p.shades[j < 6 ? j : 6]);
            // Starts one past the drawn pixel, so a step paints only the new part.
            pxLine(b.drawn + 1, b.top + j, p, b.top + j);
            pxLine(b.drawn + 1, b.bottom - j, p, b.bottom - j);
        }
    }
    // Advances while the sheet is closed too, so the position stays in line with the value.
    b.drawn = p;
}

void poll_escape()
{
    if (!(g_p.flags & PROGRESS_ESC_ABORT))
        return;
    Check_Progress_Abbruch();
}

} // namespace

NachweisProgress &Nachweis_Progress_State() { return g_p; }

void Reset_Nachweis_Progress() { g_p = NachweisProgress{}; }

void Open_Nachweis_Progress(const ProgressSettings *settings)
{
    g_p.flags = settings ? settings->flags : 0;
    const bool own_titles = settings && (g_p.flags & PROGRESS_OWN_TITLES);
    const bool own_offsets = settings && (g_p.flags & PROGRESS_OWN_OFFSETS);
    for (int k = 0; k < 3; ++k)
        copy_text(g_p.titles[k], sizeof g_p.titles[k], own_titles ? settings->titles[k] : kTitles[k]);
    g_p.title_width = own_titles ? settings->title_width : kDefaultTitleWidth;
    g_p.x_offset = own_offsets ? settings->x_offset : 0;
    g_p.y_offset = own_offsets ? settings->y_offset : 0;
    g_p.extra_width = own_offsets ? settings->extra_width : 0;
    // Taken once and kept over closing, so later openings use the same centre until the state is
    // reset.
    if (!g_p.centre_taken) {
        g_p.centre_x = NPIXEL_X / 2;
        g_p.centre_y = NPIXEL_Y / 2;
        g_p.centre_taken = 1;
    }
    if (!g_p.shades_found) {
        for (int k = 0; k < 7; ++k)
            g_p.shades[k] = Nearest_Color_Index(kShadeRgb[k][0], kShadeRgb[k][1], kShadeRgb[k][2]);
        g_p.shades_found = 1;
    }
    const bool esc = g_p.flags & PROGRESS_ESC_ABORT;
    // 316 pixels plus the title column, which gives 431 for the default 115. A wider title column
    // widens the window and leaves the bar at 288 pixels, before any extra width or fitting to the
    // screen.
    const int32_t width = (own_titles ? 316 + g_p.title_width : 431) + g_p.extra_width;
    int x1 = g_p.centre_x + g_p.x_offset - width / 2;
    int x2 = x1 + width - 1;
    // The Esc line needs 18 more pixels of height, split evenly above and below the centre: 152
    // rows instead of 134.
    int y1 = g_p.centre_y + g_p.y_offset - 67 - (esc ? 9 : 0);
    int y2 = g_p.centre_y + g_p.y_offset + (esc ? 75 : 66);
    // May change the corners through the pointers, so everything after it works with the fitted
    // values.
    Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
    g_p.window[0] = x1;
    g_p.window[1] = y1;
    g_p.window[2] = x2;
    g_p.window[3] = y2;
    Define_Prop_Sheet(x1, y1, x2, y2, 0, 0, nullptr, 0, 0);
    Activate_Prop_Sheet();
    // Must precede the white fill below, which does nothing while the sheet counts as closed.
    g_p.open = 1;
    lay_out(x1, y1, x2);
    for (int k = 0; k < 3; ++k) {
        g_p.texts[k][0] = '\0';
        fill_bar_white(g_p.bars[k]);
    }
    if (esc) {
        static const char kEsc[] = "Esc-Taste  >>>>  Abbruch der Berechnung";
        Draw_Aligned_Funny_Text_to_PS(kEsc, x1, y2 - 20, x2, y2 - 4, kTextFont, 2, 210);
        // Discards keys typed before the window opened, so an old Esc does not raise the abort
        // question.
        while (hitkey() >= 0)
            getkey();
    }
}

void Open_Nachweis_Progress_Default() { Open_Nachweis_Progress(nullptr); }

// Harmless when nothing is open. Flags, titles, centre and shades stay for the next opening.
void Close_Nachweis_Progress()
{
    if (g_p.open)
        Undefine_Prop_Sheet();
    g_p.open = 0;
    for (int k = 0; k < 3; ++k) {
        g_p.bars[k] = ProgressBar{};
        g_p.texts[k][0] = '\0';
    }
}

void Set_Progress_Range(int32_t k, float from, float to)
{
    if (!valid_bar(k))
        return;
    ProgressBar &b = g_p.bars[k];
    b.drawn = b.left;
    // An empty or reversed range gets scale 0, so the bar stays empty instead of dividing by zero.
    // 0 to 10 on 288 pixels gives 28.8 pixels per unit.
    b.pixels_per_unit = to > from ? float(b.right - b.left + 1) / (to - from) : 0.0f;
    b.value = from;
    b.from = from;
    fill_bar_white(b);
}

void Set_Progress_Value(int32_t k, float value)
{
    if (!valid_bar(k))
        return;
    ProgressBar &b = g_p.bars[k];
    b.value = value;
    const double x = double(b.left) + double(value - b.from) * double(b.pixels_per_unit);
    // Limits x to the bar before converting, so a value far outside the range cannot overflow the
    // integer. With 28.8 pixels per unit, value 5 ends at left + 144.
    const int32_t p = x >= double(b.right) ? b.right : (x > double(b.left) ? int32_t(x) : b.left);
    // A smaller value is stored but paints nothing back; only a new range empties the bar.
    if (p > b.drawn)
        draw_bar(b, p);
    poll_escape();
    // A break request (SIGTERM, SIGINT, SIGHUP) ends the run here, at the
    // next design point, not after the whole design step.
    SIGPOL();
}

void Step_Progress(int32_t k)
{
    if (valid_bar(k))
        Set_Progress_Value(k, g_p.bars[k].value + 1.0f);
}

// i counts from 0 and the bar shows points reached, so i = 0 gives value 1 and the last of n
// points fills a range from 0 to n.
void Set_Progress_Nachweis(int32_t i) { Set_Progress_Value(2, float(i) + 1.0f); }

void Step_Progress_Nachweis() { Step_Progress(2); }

void Set_Progress_Text(int32_t k, const char *text)
{
    if (!valid_bar(k))
        return;
    copy_text(g_p.texts[k], sizeof g_p.texts[k], text);
    if (!g_p.open)
        return;
    const int32_t *l = g_p.lines[k];
    int v0, v1, v2, v3;
    pxQVwp(&v0, &v1, &v2, &v3);
    // Clips to the status line so a long text cannot run into its neighbours; the previous view is
    // restored at the end.
    pxView(l[0], l[1], l[2], l[3]);
    pxFgc(GetKBZColor(-1));
    // Erases the old text; an empty or null text leaves just this background.
    pxRect(l[0], l[1], l[2], l[3]);
    if (g_p.texts[k][0]) {
        Pop_RFont(kTextFont);
        pxFgc(BLACK_CI);
        pxBTxt(l[0] + 4, l[1], l[2] - 4, l[3], g_p.texts[k], int(std::strlen(g_p.texts[k])), 1 | (1 << 3));
        Push_RFont();
    }
    pxView(v0, v1, v2, v3);
}

void Show_Progress_Schreiben()
{
    if (!(g_p.flags & PROGRESS_NO_SCHREIBEN))
        Set_Progress_Text(1, "Die Ergebnisse werden geschrieben");
}

void Show_Progress_Knoten() { Set_Progress_Text(1, "Die Knotenergebnisse werden berechnet"); }

namespace {
// Resets the two lower bars and their texts. Bar 0 gets a new text but keeps its range and value,
// so it runs on across phases.
void start_phase(const char *text, float from, float to)
{
    Set_Progress_Text(0, text);
    Set_Progress_Text(1, nullptr);
    Set_Progress_Text(2, nullptr);
    Set_Progress_Range(1, 0.0f, 1.0f);
    Set_Progress_Range(2, from, to);
}
} // namespace

void Start_Progress_Einlesen(float from, float to) { start_phase("Einlesen der Lastfallergebnisse", from, to); }

void Start_Progress_Berechnung(float from, float to) { start_phase("Berechnung der Lastfallergebnisse", from, to); }

void Check_Progress_Abbruch()
{
    if (!(g_p.flags & PROGRESS_ESC_ABORT))
        return;
    // Empties the key buffer, dropping other keys. Each waiting Esc asks again if the previous
    // answer was no.
    while (hitkey() >= 0) {
        if (getkey() != 27)
            continue;
        Init_Message();
        Fill_Message("Soll die Berechnung abgebrochen werden ?");
        if (Answer_is_Yes(0))
            Write_Nachweis_Error(0, NW_ERROR_FATAL, "**** Abbruch der Berechnung durch Anwender ****");
    }
}
