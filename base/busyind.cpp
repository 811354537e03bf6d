// Busy indicators and raster helpers. A second Start_Animation while one runs
// does nothing, and Stop_Animation waits for the thread's end after its
// grace time, so no thread outlives the flag that stops it. Fractions that
// are not numbers draw an empty bar.
#include "base/busyind.h"

#include "base/trackmem.h"
#include "platform/plat_os.h"
#include "platform/zudibutton.h"
#include "platform/zudizarada.h"

#include <atomic>
#include <cmath>
#include <cstring>
#include <thread>

namespace {

// Slot numbers run from 0 to kBars - 1; valid_slot and the search in Define_Progress_Bar both rely
// on this bound.
const int kBars = 6;
// The eight entries of rowColour in Set_Progress_Bar and the literal offsets 7 and 8 of the border
// lines depend on this height, so they have to change together.
const int kBarHeight = 8;

// x and y are the top left pixel of the coloured area, inside the border. drawn is the length in
// pixels already coloured, from which Set_Progress_Bar works out the part to redraw.
struct Bar {
    bool used = false;
    int x = 0, y = 0, w = 0;
    bool framed = false;
    int drawn = 0;
    double delay = 0.0;
};

struct BarColours {
    int shade[3], middle, bottom, black, light, empty;
};

struct BusyState {
    Bar bars[kBars];
    int clockX = 0, clockY = 0, clockBg = 0, clockFrame = 0;
    int64_t clockNext = 0;
    int zoomSteps = 10, zoomDelay = 15;
};
BusyState g;

// run is atomic because the caller clears it while the thread polls it. Whether an animation
// exists is told by thread.joinable(), not by run.
struct Animation {
    std::thread thread;
    std::atomic<bool> run{false};
    int x = 0, y = 0;
};
Animation anim;

BarColours bar_colours()
{
    BarColours c;
    c.shade[0] = Nearest_Color_Index(32, 96, 192);
    c.shade[1] = Nearest_Color_Index(0, 127, 207);
    c.shade[2] = Nearest_Color_Index(113, 175, 229);
    c.middle = Nearest_Color_Index(166, 202, 240);
    c.bottom = Nearest_Color_Index(32, 64, 128);
    c.black = Nearest_Color_Index(0, 0, 0);
    c.light = Nearest_Color_Index(255, 251, 240);
    c.empty = Nearest_Color_Index(235, 245, 225);
    return c;
}

void fill(int colour, int x1, int y1, int x2, int y2)
{
    pxFgc(colour);
    pxRect(x1, y1, x2, y2);
}

void line(int colour, int x1, int y1, int x2, int y2)
{
    pxFgc(colour);
    pxLine(x1, y1, x2, y2);
}

// The range is tested first, so a slot of -1 from a full table does not index the array.
bool valid_slot(int slot) { return slot >= 0 && slot < kBars && g.bars[slot].used; }

void rectangle(int x1, int y1, int x2, int y2)
{
    pxLine(x1, y1, x2, y1);
    pxLine(x2, y1, x2, y2);
    pxLine(x2, y2, x1, y2);
    pxLine(x1, y2, x1, y1);
}

// Frame k is cut from column 1 + 85k of the strip: frame 2 takes columns 171 to 254. Buffering is
// switched off while a frame is composed and put back before the flush.
void animation_thread(int x, int y)
{
    Save_Screen_Rectangle(x, y, x + 83, y + 83);
    for (int frame = 0; anim.run.load(); frame = (frame + 1) % 12) {
        const int offset = 1 + 85 * frame;
        int buffered = pxBuff(0);
        Restore_Screen_Rectangle();
        // The background is restored before each frame because the picture is drawn transparently
        // over it. Saving it again at once leaves a saved rectangle for the next restore,
        // including the one after the loop.
        Save_Screen_Rectangle(x, y, x + 83, y + 83);
        pxDrawPartialTransparentDIB("Anima2.bmp", offset, 1, offset + 83, 84, x, y, x + 83, y + 83, 0, 0, 255,
                                    255, 0);
        pxBuff(buffered);
        pxFlsh();
        // Testing the flag again here spares a stopped animation the 100 ms pause.
        if (!anim.run.load()) break;
        KBZSleep(100);
    }
    Restore_Screen_Rectangle();
    pxFlsh();
}

}  // namespace

int Define_Progress_Bar(int x, int y, int w, int framed)
{
    int slot = 0;
    while (slot < kBars && g.bars[slot].used) ++slot;
    if (slot == kBars) return -1;
    Bar& b = g.bars[slot];
    // Clears the drawn length and delay left from an earlier use of the slot.
    b = Bar();
    b.used = true;
    b.x = x;
    b.y = y;
    b.w = w < 0 ? 0 : w;
    b.framed = framed != 0;
    if (b.framed) {
        // The saved area reaches 10 pixels beyond the sheet box on the right and at the bottom.
        // Remove_Progress_Bar relies on this save to put the screen back for a framed bar.
        Save_Screen_Rectangle(x - 10, y - 10, x + b.w + 20, y + 28);
        fill(GetKBZColor(-1), x - 10, y - 10, x + b.w + 20, y + 28);
        Draw_Prop_Sheet_Box(x - 10, y - 10, x + b.w + 10, y + 18);
    }
    BarColours c = bar_colours();
    fill(c.empty, x, y, x + b.w, y + kBarHeight - 1);
    line(c.black, x - 1, y - 1, x + b.w, y - 1);
    line(c.black, x - 1, y - 1, x - 1, y + 7);
    line(c.light, x, y + 8, x + b.w + 1, y + 8);
    line(c.light, x + b.w + 1, y, x + b.w + 1, y + 7);
    return slot;
}

void Set_Progress_Bar(int slot, double fraction)
{
    if (!valid_slot(slot)) return;
    Bar& b = g.bars[slot];
    // The limits are applied to the double before the cast, so a large fraction does not overflow
    // the int. With w = 200, a fraction of 0.337 gives 67.4 and so 67 pixels, and 1.5 gives 300,
    // limited to 200.
    double len = std::isnan(fraction) ? 0.0 : std::trunc(fraction * b.w);
    int L = len <= 0.0 ? 0 : (len >= b.w ? b.w : static_cast<int>(len));
    if (L == b.drawn) return;
    BarColours c = bar_colours();
    const int x = b.x, y = b.y, D = b.drawn;
    // Only the difference between old and new length is painted. Both branches include column x +
    // D, which wipes the black end mark of the previous call before the new one is set at x + L.
    if (L > D) {
        const int rowColour[8] = {c.shade[0], c.shade[1], c.shade[2], c.middle,
                                  c.shade[2], c.shade[1], c.shade[0], c.bottom};
        for (int r = 0; r < kBarHeight; ++r) line(rowColour[r], x + D, y + r, x + L, y + r);
    } else {
        fill(c.empty, x + L, y, x + D, y + kBarHeight - 1);
    }
    line(c.black, x + L, y, x + L, y + 7);
    b.drawn = L;
    pxFlsh();
    if (b.delay > 0.0) {
        const int64_t until = plat_clock_ms() + static_cast<int64_t>(b.delay * 1000.0);
        // The delay is a busy wait that holds the calling thread; 0.25 seconds become 250 ms.
        while (plat_clock_ms() < until) {
        }
    }
}

void Set_Progress_Delay(int slot, double seconds)
{
    if (valid_slot(slot)) g.bars[slot].delay = seconds;
}

void Remove_Progress_Bar(int slot)
{
    if (!valid_slot(slot)) return;
    Bar& b = g.bars[slot];
    if (b.framed)
        Restore_Screen_Rectangle();
    else
        fill(GetKBZColor(-1), b.x - 1, b.y - 1, b.x + b.w + 1, b.y + 8);
    b = Bar();
}

void Init_Sand_Clock(int x, int y, int background)
{
    g.clockX = x;
    g.clockY = y;
    g.clockBg = background;
    g.clockFrame = 0;
    // The first frame is due at once, so the next Step_Sand_Clock draws without waiting.
    g.clockNext = plat_clock_ms();
}

void Step_Sand_Clock()
{
    const int64_t now = plat_clock_ms();
    if (now < g.clockNext) return;
    const int x = g.clockX, y = g.clockY, k = g.clockFrame;
    fill(g.clockBg, x, y, x + 31, y + 61);
    pxDrawPartialTransparentDIB("animsandclock.bmp", 31 * k, 0, 31 * k + 31, 61, x, y, x + 31, y + 61, 201, -1,
                                192, 192, 192);
    pxFlsh();
    g.clockFrame = (k + 1) % 12;
    // The next due time counts from this call, so after a long gap one frame is drawn and the
    // missed ones are not caught up.
    g.clockNext = now + 50;
}

void Start_Animation(int x, int y)
{
    if (anim.thread.joinable()) return;
    if (x < 0 || y < 0) {
        x = NPIXEL_X / 2 - 41;
        y = NPIXEL_Y / 2 - 41;
    }
    anim.x = x;
    anim.y = y;
    // The flag has to be set before the thread starts, otherwise its loop could find false and end
    // without drawing a frame.
    anim.run.store(true);
    anim.thread = std::thread(animation_thread, x, y);
}

void Stop_Animation()
{
    if (!anim.thread.joinable()) return;
    anim.run.store(false);
    KBZSleep(300);
    // After the join the thread is no longer joinable, which lets Start_Animation run again.
    anim.thread.join();
}

bool Animation_Running() { return anim.thread.joinable(); }

int Text_Pixel_Width(const char* text)
{
    if (!text) return 0;
    int start = 0, end = 0;
    pxQTxX(text, static_cast<int>(std::strlen(text)), &start, &end);
    return end - start;
}

int Text_Pixel_Width_Font(const char* text, int font)
{
    Pop_RFont(font);
    int w = Text_Pixel_Width(text);
    Push_RFont();
    return w;
}

void Track_Mouse_Rectangle(int x0, int y0, int* x, int* y)
{
    msVisi(-1);
    const int colour = pxQFgc();
    // Under this raster operation, drawing the same rectangle a second time erases it; the loop
    // and the final call after it depend on that.
    pxSBop(3);
    pxFgc(2);
    Get_Mouse_Event();
    // If the left button is already up, the loop is skipped and this position is the result.
    int lx = M_XPOS, ly = M_YPOS;
    bool shown = false;
    while (M_LEFT) {
        if (!shown || M_XPOS != lx || M_YPOS != ly) {
            if (shown) rectangle(x0, y0, lx, ly);  // erase the old one
            lx = M_XPOS;
            ly = M_YPOS;
            rectangle(x0, y0, lx, ly);
            shown = true;
            pxFlsh();
        }
        Get_Mouse_Event();
    }
    if (shown) rectangle(x0, y0, lx, ly);
    pxSBop(0);
    pxFgc(colour);
    pxFlsh();
    msVisi(1);
    if (x) *x = lx;
    if (y) *y = ly;
}

void Set_Button_State(int button, int colored, const char* comment)
{
    Reset_Button_Frame(button);
    Change_Action_State_PS(button, 0);
    if (colored) Snap_Colored_Layout_of_Single_Button(button);
    if (comment) Set_Comment_to_Button_PS(button, comment);
}

void Save_And_Clear_Box(int x1, int y1, int x2, int y2)
{
    Save_Screen_Rectangle(x1, y1, x2, y2);
    fill(GetKBZColor(-1), x1, y1, x2, y2);
}

void Restore_Saved_Box() { Restore_Screen_Rectangle(); }

void Set_Zoom_Animation(int steps, int delayMs)
{
    // A negative step count resets both settings, and delayMs is then ignored.
    if (steps < 0) {
        g.zoomSteps = 10;
        g.zoomDelay = 15;
    } else {
        g.zoomSteps = steps;
        g.zoomDelay = delayMs;
    }
}

void Animate_Zoom_Box(int sx1, int sy1, int sx2, int sy2, int ex1, int ey1, int ex2, int ey2)
{
    if (g.zoomSteps < 0) return;
    const int colour = pxQFgc();
    pxSBop(3);
    pxFgc(100);
    const int n = g.zoomSteps;
    for (int i = 0; i <= n; ++i) {
        // Dividing by n + 1 stops the last box short of the target. Three steps give f = 0, 0.25,
        // 0.5 and 0.75, so an edge going from 0 to 100 is shown at 0, 25, 50 and 75.
        const double f = static_cast<double>(i) / (n + 1);
        const int x1 = static_cast<int>(sx1 + f * (ex1 - sx1)), y1 = static_cast<int>(sy1 + f * (ey1 - sy1));
        const int x2 = static_cast<int>(sx2 + f * (ex2 - sx2)), y2 = static_cast<int>(sy2 + f * (ey2 - sy2));
        rectangle(x1, y1, x2, y2);
        pxFlsh();
        KBZSleep(g.zoomDelay);
        rectangle(x1, y1, x2, y2);
    }
    pxFgc(colour);
    pxSBop(0);
}

void Show_Picture_Box(const char* title, const char* picture, int width, int height)
{
    // The extra height is 28 pixels above the picture and 38 below it; the extra width is a margin
    // of 2 on each side.
    const int w = width + 4, h = height + 66;
    const int x1 = (NPIXEL_X - w) / 2, y1 = (NPIXEL_Y - h) / 2;
    Define_Prop_Sheet(x1, y1, x1 + w - 1, y1 + h - 1, 0, 0, title, title ? static_cast<int>(std::strlen(title)) : 0,
                      0);
    Activate_Prop_Sheet();
    // Title bar above the picture, the button in the strip below it.
    const int py = y1 + 28;
    pxDrawTransparentDIB(picture ? picture : "", x1 + 2, py, x1 + 2 + width - 1, py + height - 1, 0, 0, -1, -1,
                         -1);
    const int button = Add_Single_Button_to_PS(x1 + (w - 80) / 2, py + height + 7, 1, 1, 0, nullptr, 0);
    Move_Mouse_Cursor_to_Button_of_PS(button, 0, 0);
    Edit_Prop_Sheet();
    Undefine_Prop_Sheet();
}

void Exit_Out_Of_Memory()
{
    Init_Message();
    Fill_Message("Die Aktion erfordert eine Speicherkapazität, die");
    Fill_Message("vom Rechner zur Zeit nicht zur Verfügung gestellt");
    Fill_Message("wird. Die Sitzung muß leider abgebrochen werden.");
    Draw_Message();
    Memory_Stop();
}

void Reset_Busy_Indicators()
{
    // The animation is not part of g and has to be ended separately. Assigning g frees the bar
    // slots without erasing bars still on the screen.
    Stop_Animation();
    g = BusyState();
}
