// Busy buttons and busy scales of the progress panel, the timed wait and the
// run's current busy button. A busy button is an arrow icon whose colour tells
// whether its step is pending, running or done; a busy scale is a sunken bar
// that fills as the running step advances. Redraws of a running button are
// limited to one per animation period (200 ms), however often the element
// loops report. Drawing a button reads the keyboard: Ctrl-C or a counted
// break request ends the run there.
#pragma once

#include <cstdint>

constexpr int32_t kBusyButtons = 20;
constexpr int32_t kBusyScales = 10;
constexpr int32_t kBusyPeriodMs = 200;

struct BusyButton {
    int32_t x, y;      // reference point of the icon on the screen
    int32_t state;     // 0 undefined, 1 defined, 2 running
    int32_t anim;      // animation position 0..11
    int32_t n;         // step count (0 = no scale)
    int64_t next_tick; // process clock in ms
    int32_t scale;     // attached scale or -1
};

struct BusyScale {
    int32_t x0, y0, x1, y1;  // screen rectangle of the bar
    int32_t filled;          // filled width in pixels
    int32_t state;           // 0 undefined, 1 defined and free, 2 attached
};

struct BusyState {
    BusyButton button[kBusyButtons];
    BusyScale scale[kBusyScales];
    int32_t period = kBusyPeriodMs;
    int32_t run_button = 0;  // the run's current busy button
    int32_t run_n = 0;
    int32_t run_step = 0;
};
BusyState &Busy_State();
// Every button and scale undefined, the period 200 ms (XINITS, tests).
void BB_Reset_All();

void XDEFBB(int32_t &window, int32_t &button, int32_t &x, int32_t &y);
void XDEFBS(int32_t &window, int32_t &scale, int32_t &xa, int32_t &ya, int32_t &xb, int32_t &yb);
void XINIBB(int32_t &button, int32_t &n, int32_t &scale);
void XSHWBB(int32_t &button, int32_t &step);
void XEXIBB(int32_t &button);
// Waits n hundredths of a second on the process clock; running buttons keep
// their animation ticking meanwhile.
void XWAIT(int32_t &n);

// The run's current busy button (chosen by the progress panel); BBSTEP
// shows the button every 256th step.
void BBSTEP();
void BBSTRT(int32_t &n);
void BBSTPN(int32_t &n);
void BBRSET();

// Draws the icon at (x, y) (mode -1 ended, 1 running, else defined), reads and
// discards every waiting key and ends the run on Ctrl-C or a counted break.
void Poll_Busy_Keys(int32_t x, int32_t y, int32_t mode);
// Reads one waiting key (-1 when none); ends the run like Poll_Busy_Keys on a
// counted break or Ctrl-C.
int32_t Read_Busy_Key();
// Draws the icon of a button state without reading keys / erases the icon.
void Draw_Busy_Icon(int32_t x, int32_t y, int32_t mode);
void Erase_Busy_Icon(int32_t x, int32_t y);
