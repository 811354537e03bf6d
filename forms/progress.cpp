// Progress box and wait box.
#include "forms/progress.h"

#include "base/busyind.h"
#include "forms/fieldlabels.h"
#include "forms/message.h"
#include "forms/picchoice.h"
#include "forms/scrollarea.h"
#include "forms/viewdraw.h"
#include "otools/olwa.h"
#include "platform/zudizarada.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

// Shows progress rows in a small sheet and a separate wait message with one status line, both kept
// in the single static state g. Opening the progress box copies the row maxima into the slots and
// creates the sheet and its scroll area; the setters then change one slot and call draw(), which
// rebuilds the whole area. Labels and counter forms are read from the caller's descriptor at each
// drawing. Closing adds the sheet's displacement to the stored centre, where the next box opens.
// The wait box is built by the first Show_Wait_Box, and later calls just rewrite its line until it
// is closed.
struct Slot {
    int count = 0;
    int maximum = 0;
    char text[100] = {};
};

struct State {
    bool enabled = true;
    // Borrowed from the caller and read by draw(), so it must stay alive and in place until the
    // box is closed. Null means no box is open.
    ProgressBoxDescriptor* d = nullptr;
    Slot slots[PROGRESS_ROWS];
    int area = -1;
    bool centre_set = false;
    int cx = 0, cy = 0;
    int inner_w = 0, inner_h = 0;
    int bar = 0, background = 0;
    // Handed by address to Prop_Sheet_Displacement on opening and added to the centre on closing.
    int dx = 0, dy = 0;
    bool wait_shown = false;
    char wait_line[256] = {};
} g;

bool row_ok(int row) { return row >= 0 && row < PROGRESS_ROWS; }

void draw()
{
    // Lets the setters run without an open box: they still change their slots, but nothing reaches
    // the screen.
    if (!g.d || !g.enabled || g.area < 0) return;
    int area = g.area;
    Clear_Scroll_Area(area);
    Select_Field_Area(area);
    Set_Scroll_Area_Colour(area, g.background);
    // A descriptor width of -1 falls back to the width computed on opening.
    int w = g.d->width > 0 ? g.d->width : g.inner_w;
    int rows = std::min(std::max(g.d->rows, 0), PROGRESS_ROWS);
    for (int i = 0; i < rows; ++i) {
        const Slot& s = g.slots[i];
        int y = 30 + 47 * i;
        Set_Field_Font(0x1000);
        Set_Field_Colour(s.maximum > 0 ? BLACK_CI : Nearest_RGB_Color(120, 120, 120));
        Add_Label_If_Area(20, y, g.d->row[i].label, nullptr);
        Set_Field_Colour(BLACK_CI);
        if (s.maximum > 0) {
            if (s.text[0]) {
                Set_Field_Font(0x1002);
                Add_Aligned_Label((w - 60) / 2 + 20, y, s.text, 2, 4, nullptr);
            }
            Set_Field_Font(0);
            char counter[64];
            std::snprintf(counter, sizeof counter, g.d->row[i].form == 1 ? "%d von maximal %d" : "%d von %d", s.count,
                          s.maximum);
            Add_Aligned_Label(w - 40, y, counter, 2, 1, nullptr);
            Set_Fill_Colour(Nearest_RGB_Color(255, 255, 225));
            Add_View_Fill_Rect(20, y + 7, w - 40, y + 22);
            Add_View_Rect_Outline(20, y + 7, w - 40, y + 22);
            // The counter text shows the real count, even above the maximum; only the bar is
            // limited to the range from empty to full.
            double part = std::min(1.0, std::max(0.0, static_cast<double>(s.count) / s.maximum));
            // The bar ends two pixels inside the frame. With w = 300 and 3 of 12, m = 0.25 * 236 =
            // 59, so it runs from 22 to 81; a full one reaches 258, and the frame is at 260.
            int m = static_cast<int>(std::lround(part * (w - 64)));
            // Bands drawn over each other, each one pixel less at top and bottom and lighter by a
            // further 10 percent, shade the bar towards its middle.
            for (int k = 0; k <= 6; ++k) {
                Set_Fill_Colour(k == 0 ? g.bar : Shade_Colour(g.bar, 10.0 * k));
                Add_View_Fill_Rect(22, y + 9 + k, m + 22, y + 20 - k);
            }
        } else {
            Set_Field_Colour(Nearest_RGB_Color(80, 80, 80));
            Add_View_Rect_Outline(20, y + 7, w - 40, y + 22);
            Set_Field_Colour(BLACK_CI);
            Set_Fill_Colour(Nearest_RGB_Color(225, 225, 225));
            Add_View_Fill_Rect(22, y + 9, w - 42, y + 20);
        }
    }
    Set_Scroll_Area_Activity(area, 1);
    Show_Scroll_Area(area);
}

void wait_line(const char* fmt, va_list ap)
{
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    // Cuts longer texts to 255 characters plus the terminator and takes a null format as an empty
    // line.
    std::vsnprintf(g.wait_line, sizeof g.wait_line, fmt ? fmt : "", ap);
#pragma GCC diagnostic pop
    int cx = NPIXEL_X / 2, cy = NPIXEL_Y / 2;
    pxFgc(GetKBZColor(-1));
    // Clears the strip first, or the rest of a longer earlier line would remain beside the new
    // text.
    pxRect(cx - 131, cy + 47, cx + 123, cy + 59);
    pxFgc(BLACK_CI);
    pxSFnt(0x1002);
    pxBTxt(cx - 131, cy + 47, cx + 123, cy + 59, g.wait_line, static_cast<int>(std::strlen(g.wait_line)), 210);
    pxFlsh();
}

}  // namespace

void Enable_Progress_Box() { g.enabled = true; }
void Disable_Progress_Box() { g.enabled = false; }

// Zeroes the whole descriptor, so labels are empty and maxima 0 (rows without a bar). Fill in
// title, labels and maxima after this call, not before.
void Init_Progress_Box_Descriptor(ProgressBoxDescriptor* d, int rows)
{
    if (!d) return;
    *d = ProgressBoxDescriptor();
    d->width = -1;
    d->rows = rows;
}

int Progress_Box_Is_Open() { return g.d && g.enabled ? 1 : 0; }

void Open_Progress_Box(ProgressBoxDescriptor* d)
{
    if (!g.enabled || !d) return;
    // Closing the earlier box first carries its position over into the centre used below.
    if (g.d) Close_Progress_Box();
    g.d = d;
    g.bar = Nearest_Color_Index(0, 88, 176);
    g.background = Nearest_Color_Index(233, 240, 245);
    for (int i = 0; i < PROGRESS_ROWS; ++i) {
        // Wipes texts and counts, so row texts have to be set after opening. Opening does not call
        // draw(); the rows appear with the first setter that does.
        g.slots[i] = Slot();
        g.slots[i].maximum = d->row[i].maximum;
    }
    if (!g.centre_set) {
        g.cx = NPIXEL_X / 2;
        g.cy = NPIXEL_Y / 2;
        g.centre_set = true;
    }
    int buffer = pxBuff(-1);
    int rows = std::min(std::max(d->rows, 1), PROGRESS_ROWS);
    // A width of -1 becomes 200 here. Three rows give a height of 48 * 3 + 31 = 175, unless the
    // screen limits it.
    int c = std::min(std::max(d->width, 200), NPIXEL_X - 44);
    int b = std::min(48 * rows + 31, NPIXEL_Y - 87);
    g.inner_w = c;
    g.inner_h = b;
    int x1 = g.cx - (c + 14) / 2, x2 = x1 + c + 13, y1 = g.cy - (b + 42) / 2, y2 = y1 + b + 41;
    Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
    // The check may have shifted the frame, so the centre is worked out again from the corner
    // actually used.
    g.cx = x1 + (c + 14) / 2;
    g.cy = y1 + (b + 42) / 2;
    Define_Prop_Sheet(x1, y1, x2, y2, 1, 0, d->title, 40, 1);
    g.area = Define_Scroll_Area(x1 + 14, y1 + 42, x2 - 14, y2 - 14, 0, 0);
    Activate_Prop_Sheet();
    pxBuff(buffer);
    Prop_Sheet_Displacement(&g.dx, &g.dy);
}

void Set_Progress_Box_Text(int row, const char* text)
{
    if (!row_ok(row) || !text) return;
    Copy_String_N(g.slots[row].text, text, sizeof g.slots[row].text);
    draw();
}

void Set_Progress_Box_Max(int row, int maximum)
{
    if (!row_ok(row)) return;
    g.slots[row].maximum = maximum;
    g.slots[row].count = 0;
    draw();
}

void Step_Progress_Box(int row)
{
    if (!row_ok(row) || g.slots[row].maximum <= 0) return;
    // The count is not stopped at the maximum; draw() limits the bar.
    ++g.slots[row].count;
    draw();
}

void Step_Progress_Box_Text(int row, const char* text)
{
    if (!row_ok(row)) return;
    // For a row without a maximum the text is stored but not drawn; it shows once a maximum has
    // been set.
    if (text) Copy_String_N(g.slots[row].text, text, sizeof g.slots[row].text);
    if (g.slots[row].maximum > 0) {
        ++g.slots[row].count;
        draw();
    }
}

void Set_Progress_Box_Count(int row, int count)
{
    if (!row_ok(row) || g.slots[row].maximum <= 0) return;
    g.slots[row].count = count;
    draw();
}

int Get_Progress_Box_Count(int row) { return row_ok(row) ? g.slots[row].count : -1; }

void Clear_Progress_Box_Row(int row)
{
    if (!row_ok(row)) return;
    g.slots[row].count = 0;
    // The text stays in the slot and reappears if the row gets a maximum again.
    g.slots[row].maximum = -1;
    draw();
}

void Close_Progress_Box()
{
    if (g.d && g.enabled) {
        // The box remembers where the user left it.
        g.cx += g.dx;
        g.cy += g.dy;
        Undefine_Scroll_Area(g.area);
        Undefine_Prop_Sheet();
    }
    g.area = -1;
    g.d = nullptr;
    g.inner_w = g.inner_h = 0;
}

void Progress_Box_Inner_Size(int* width, int* height)
{
    if (width) *width = g.inner_w;
    if (height) *height = g.inner_h;
}

int Progress_Box_Area() { return g.area; }

void Show_Wait_Box(const char* fmt, ...)
{
    if (!Messages_Are_On()) return;
    // Repeated calls keep the existing message and animation and only replace the status line.
    if (!g.wait_shown) {
        Init_Message();
        for (int i = 0; i < 6; ++i) Fill_Message(" ");
        Fill_Message("................... Bitte etwas Geduld ...................");
        Fill_Message(" ");
        Show_Message();
        Start_Animation(NPIXEL_X / 2 - 48, NPIXEL_Y / 2 - 62);
    }
    va_list ap;
    va_start(ap, fmt);
    wait_line(fmt, ap);
    va_end(ap);
    g.wait_shown = true;
}

void Update_Wait_Box(const char* fmt, ...)
{
    if (!g.wait_shown || !Messages_Are_On()) return;
    va_list ap;
    va_start(ap, fmt);
    wait_line(fmt, ap);
    va_end(ap);
}

int Wait_Box_Is_Shown() { return g.wait_shown ? 1 : 0; }

void Close_Wait_Box()
{
    // Closed whenever it is shown, so the animation thread never outlives it.
    if (!g.wait_shown) return;
    // The animation is stopped before the message it runs over is taken away.
    Stop_Animation();
    Quit_Message();
    g.wait_shown = false;
}

void Reset_Progress_Boxes()
{
    // Must come before the reset: with wait_shown already false, Close_Wait_Box would return
    // without stopping the animation.
    Close_Wait_Box();
    g = State();
}
