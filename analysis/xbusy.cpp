// Busy buttons and scales, the timed wait and the run's current busy button.
#include "analysis/xbusy.h"

#include "analysis/sighnd.h"
#include "analysis/xgraf.h"
#include "platform/plat_os.h"
#include "platform/zudizarada.h"

#include <algorithm>
#include <cstdio>

namespace {

// Keeps progress buttons with an optional bar, and the one button a run steps through its
// elements. The state here is shared by the routines below. A button goes from 0 (undefined) to 1
// in XDEFBB and to 2 (running) in XINIBB; XSHWBB then advances it when its tick is due, and XEXIBB
// puts it back to 0. A scale goes from 0 to 1 in XDEFBS and is 2 while a button holds it. The BB
// routines at the end drive run_button through the same calls.
BusyState g_busy;

// Icon layers, 14 x 12 pixels, two bytes per row; reference point at (8, 8).
const unsigned char kLayer1[24] = {0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x04,
                                   0x00, 0x04, 0x00, 0x04, 0x01, 0xfc, 0x01, 0x00, 0x01, 0x00, 0x01, 0x00};
const unsigned char kLayer2[24] = {0x02, 0x00, 0x04, 0x00, 0x08, 0x00, 0x10, 0x00, 0x21, 0xf8, 0x40, 0x00,
                                   0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
const unsigned char kLayer3[24] = {0x00, 0x00, 0x02, 0x00, 0x06, 0x00, 0x0e, 0x00, 0x1e, 0x00, 0x3f, 0xf8,
                                   0x7f, 0xf8, 0x3f, 0xf8, 0x1e, 0x00, 0x0e, 0x00, 0x06, 0x00, 0x02, 0x00};

bool button_ok(int32_t b, const char *range_text)
{
    if (b < 0 || b >= kBusyButtons) {
        X_Misuse(range_text);
        return false;
    }
    return true;
}

void fill(const BusyScale &s, int colour)
{
    pxFgc(colour);
    pxRect(s.x0, s.y0, s.x1, s.y1);
}

// Clears the bar and returns its scale to state 1, so it can be used again without a new XDEFBS. A
// button without a scale (-1) passes through unchanged.
void free_scale(BusyButton &b)
{
    if (b.scale >= 0 && b.scale < kBusyScales) {
        fill(g_busy.scale[b.scale], -1);
        g_busy.scale[b.scale].state = 1;
    }
    b.scale = -1;
}

void tick(BusyButton &b, int64_t now)
{
    // Runs through 0 to 11 and wraps. The next tick counts from now, not from the missed due time,
    // so a late call yields one tick and no burst of catching up.
    b.anim = (b.anim + 1) % 12;
    b.next_tick = now + g_busy.period;
}

}  // namespace

BusyState &Busy_State() { return g_busy; }

void BB_Reset_All()
{
    g_busy = BusyState();
    // The scale must be -1 here, since 0 is a valid scale number and would tie each button to the
    // first scale.
    for (BusyButton &b : g_busy.button) b = BusyButton{0, 0, 0, 0, 0, 0, -1};
    for (BusyScale &s : g_busy.scale) s = BusyScale{0, 0, 0, 0, 0, 0};
}

void Draw_Busy_Icon(int32_t x, int32_t y, int32_t mode)
{
    pxFgc(13);
    // Both corners are drawn: x-8 to x+5 gives the 14 columns, y-8 to y+3 the 12 rows.
    pxMask(x - 8, y - 8, x + 5, y + 3, kLayer1, 2);
    pxFgc(14);
    pxMask(x - 8, y - 8, x + 5, y + 3, kLayer2, 2);
    pxFgc(mode == -1 ? YELLOW_CI : mode == 1 ? 6 : BUTTON_CI);
    pxMask(x - 8, y - 8, x + 5, y + 3, kLayer3, 2);
}

void Erase_Busy_Icon(int32_t x, int32_t y)
{
    pxFgc(-1);
    pxRect(x - 8, y - 8, x + 5, y + 3);
}

// Draws the icon and empties the key queue, dropping whatever was typed. Code 3 or a pending break
// count raises the break, once and only after the queue is empty, however many such keys were
// waiting.
void Poll_Busy_Keys(int32_t x, int32_t y, int32_t mode)
{
    bool brk = SIG_Break_Count() != 0;
    Draw_Busy_Icon(x, y, mode);
    while (hitkey() != -1)
        if (getkey() == 3) brk = true;
    if (brk) Signal_Handler(2, 0);
}

// Takes at most one key and returns -1 when none waits; getkey is called only after hitkey has
// reported one. Later keys stay queued, unlike in Poll_Busy_Keys.
int32_t Read_Busy_Key()
{
    const bool pending = SIG_Break_Count() != 0;
    const int32_t key = hitkey() != -1 ? getkey() : -1;
    if (pending || key == 3) Signal_Handler(2, 0);
    return key;
}

void XDEFBB(int32_t &window, int32_t &button, int32_t &x, int32_t &y)
{
    if (!X_Window_Ok(window, "XDEFBB")) return;
    if (!button_ok(button, "XDEFBB: Busy_Button_Number out of Range (<0 or >19)")) return;
    const XWindow &w = Graphics_State().win[window];
    pxView(w.x0, w.y0, w.x1, w.y1);
    BusyButton &b = g_busy.button[button];
    // Stored in screen coordinates, because XINIBB and XEXIBB redraw the icon after X_Clip_Screen,
    // without the window at hand. With w.x0 = 100 and x = 5, b.x is 115 and the icon covers
    // columns 107 to 120.
    b.x = w.x0 + x + 10;
    b.y = w.y0 + y + 10;
    Poll_Busy_Keys(b.x, b.y, 0);
    pxFlsh();
    b.state = 1;
    b.n = 0;
    b.scale = -1;
}

void XDEFBS(int32_t &window, int32_t &scale, int32_t &xa, int32_t &ya, int32_t &xb, int32_t &yb)
{
    if (!X_Window_Ok(window, "XDEFBS")) return;
    if (scale < 0 || scale >= kBusyScales) return X_Misuse("XDEFBS: Busy_Scale_Number out of Range (<0 or >9)");
    const XWindow &w = Graphics_State().win[window];
    // The corners may come in any order; min and max sort them, so x1 - x0 is never negative when
    // XSHWBB scales the bar.
    BusyScale s{w.x0 + std::min(xa, xb), w.y0 + std::min(ya, yb), w.x0 + std::max(xa, xb), w.y0 + std::max(ya, yb),
                0, 1};
    pxView(w.x0, w.y0, w.x1, w.y1);
    fill(s, -1);
    pxFgc(-3);
    // The frame lies one pixel outside the area, so filling or clearing the bar leaves it intact.
    pxLine(s.x0 - 1, s.y0 - 1, s.x1 + 1, s.y0 - 1);
    pxLine(s.x0 - 1, s.y0 - 1, s.x0 - 1, s.y1 + 1);
    pxFgc(-2);
    pxLine(s.x0, s.y1 + 1, s.x1 + 1, s.y1 + 1);
    pxLine(s.x1 + 1, s.y0, s.x1 + 1, s.y1 + 1);
    pxFlsh();
    g_busy.scale[scale] = s;
}

void XINIBB(int32_t &button, int32_t &n, int32_t &scale)
{
    if (!button_ok(button, "XINIBB: Busy-Button-Number out of Range (<0 or >19)")) return;
    BusyButton &b = g_busy.button[button];
    if (b.state == 0) return X_Misuse("XINIBB: Busy-Button nicht definiert");
    X_Clip_Screen();
    pxFlsh();
    // Restarting a running button gives back its old scale first; b.scale is overwritten below and
    // the bar would otherwise stay on screen.
    if (b.state == 2) free_scale(b);
    b.state = 2;
    b.anim = 0;
    b.next_tick = plat_clock_ms() + g_busy.period;
    b.n = n;
    b.scale = -1;
    Poll_Busy_Keys(b.x, b.y, 1);
    if (n == 0) {
        pxFlsh();
        return;
    }
    if (scale < 0 || scale >= kBusyScales) {
        X_Misuse("XINIBB: Scale-Number out of Range (<0 or >9)");
        // The button keeps running without a bar: state is already 2, and n = 0 makes XSHWBB skip
        // the drawing.
        b.n = 0;
        return;
    }
    BusyScale &s = g_busy.scale[scale];
    if (s.state == 0) {
        X_Misuse("XINIBB: Scale-Area nicht definiert");
        b.n = 0;
        return;
    }
    s.state = 2;
    s.filled = 0;
    b.scale = scale;
    fill(s, -1);
    pxFlsh();
}

void XSHWBB(int32_t &button, int32_t &step)
{
    if (!button_ok(button, "XSHWBB: Busy-Button-Number out of Range (<0 or >19)")) return;
    BusyButton &b = g_busy.button[button];
    // A run without a screen steps an undefined button for every element: the
    // misuse text is formatted only when it is shown.
    char msg[80];
    if (b.state == 0) {
        if (!Graphics_State().debug) return;
        std::snprintf(msg, sizeof msg, "XSHWBB: Busy-Button (%d) ist nicht definiert0", button);
        return X_Misuse(msg);
    }
    if (b.state != 2) {
        if (!Graphics_State().debug) return;
        std::snprintf(msg, sizeof msg, "XSHWBB: Busy-Button (%d) ist nicht initialisiert", button);
        return X_Misuse(msg);
    }
    const int64_t now = plat_clock_ms();
    if (now <= b.next_tick) return;
    X_Clip_Screen();
    pxFlsh();
    if (b.n != 0 && b.scale >= 0) {
        BusyScale &s = g_busy.scale[b.scale];
        // The division is done in double, as integers would give 0 until the end. Step 50 of 200
        // on a bar 200 wide gives w = 50; steps beyond n are capped at full width.
        const int32_t w = (int32_t)((double)std::min(step, b.n) / b.n * (s.x1 - s.x0));
        // Only the newly gained strip is painted, and the bar never shrinks when a smaller step
        // arrives.
        if (w > s.filled) {
            pxFgc(-6);
            pxRect(s.x0 + s.filled, s.y0, s.x0 + w, s.y1);
            s.filled = w;
        }
    }
    tick(b, now);
    pxFlsh();
}

void XEXIBB(int32_t &button)
{
    if (!button_ok(button, "XEXIBB: Busy-Button-Number out of Range (<0 or >19)")) return;
    BusyButton &b = g_busy.button[button];
    if (b.state != 2) return X_Misuse("XEXIBB: wrong Busy-Button Status");
    X_Clip_Screen();
    pxFlsh();
    Poll_Busy_Keys(b.x, b.y, -1);
    free_scale(b);
    // The button is undefined again, so XDEFBB must come before the next XINIBB.
    b.state = 0;
    pxFlsh();
}

// Waits n hundredths of a second (n = 50 is 500 ms), polling the clock and ticking running buttons
// meanwhile. Keys are not read and bars do not move.
void XWAIT(int32_t &n)
{
    if (n <= 0) return;
    const int64_t end = plat_clock_ms() + (int64_t)n * 10;
    for (int64_t now = plat_clock_ms(); now < end; now = plat_clock_ms()) {
        for (BusyButton &b : g_busy.button) {
            if (b.state != 2 || now <= b.next_tick) continue;
            pxFlsh();
            tick(b, now);
        }
    }
}

// Stepped for every element record read or written: the button (and with it
// the clock) is looked at every 256th step only.
void BBSTEP()
{
    // True at steps 256, 512 and so on; the counter still advances on each call, so the bar gets
    // the right step.
    if ((++g_busy.run_step & 255) == 0)
        XSHWBB(g_busy.run_button, g_busy.run_step);
}

void BBSTRT(int32_t &n)
{
    g_busy.run_step = 0;
    g_busy.run_n = n;
    int32_t scale = 0;
    XINIBB(g_busy.run_button, g_busy.run_n, scale);
}

// Adds n steps at once and looks at the clock on every call, without the 256-step filter.
void BBSTPN(int32_t &n)
{
    g_busy.run_step += n;
    XSHWBB(g_busy.run_button, g_busy.run_step);
}

void BBRSET()
{
    g_busy.run_n = 0;
    g_busy.run_step = 0;
    int32_t n = 0, scale = 0;
    // With n = 0 the run's button gives up its bar but stays in state 2, so later steps still tick
    // it.
    XINIBB(g_busy.run_button, n, scale);
}
