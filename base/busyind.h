// Busy indicators and raster helpers of the dialogs and long computations:
// six progress bars, a sand clock, an animation thread, text widths in the
// raster fonts, a rubber-band rectangle, a zoom animation, a saved and
// cleared screen box, a picture box, the button state helper and the stop for
// an exhausted memory. Everything draws through the dialog library's raster
// calls on its screen. The module state is process-wide; only the animation
// runs on a thread of its own, sharing a run flag with the caller.
#pragma once

// Takes the first free of the six bar slots, draws the empty bar (8 pixels
// high, w wide, framed in a sheet box when framed is set) and answers the
// slot; -1 when all six are in use (nothing is drawn).
int Define_Progress_Bar(int x, int y, int w, int framed);
// Draws the bar up to fraction * width (limited to 0 .. width), then waits the
// slot's delay; nothing for a free slot or when the length does not change.
void Set_Progress_Bar(int slot, double fraction);
void Set_Progress_Delay(int slot, double seconds);
void Remove_Progress_Bar(int slot);

// Sand clock of 31 x 61 pixels: Step_Sand_Clock draws the next of its twelve
// frames when 0.05 seconds have passed since the last one.
void Init_Sand_Clock(int x, int y, int background);
void Step_Sand_Clock();

// The busy animation (84 x 84 pixels; negative x or y: screen centre) on a
// thread of its own; Stop_Animation clears the run flag, gives the thread
// 300 ms to restore the screen and waits for its end.
void Start_Animation(int x, int y);
void Stop_Animation();
bool Animation_Running();

// Width in pixels of the text in the current raster font (0 for null), or in
// the given font.
int Text_Pixel_Width(const char* text);
int Text_Pixel_Width_Font(const char* text, int font);
// Rubber-band rectangle from the fixed corner to the mouse while the left
// button is held; the last mouse position is left in *x, *y.
void Track_Mouse_Rectangle(int x0, int y0, int* x, int* y);
void Set_Button_State(int button, int colored, const char* comment);
// Saves the screen rectangle and fills it with the desktop colour; the
// restore puts the saved pixels back.
void Save_And_Clear_Box(int x1, int y1, int x2, int y2);
void Restore_Saved_Box();
// Zoom animation: steps (negative: the defaults 10 steps and 15 ms) and delay.
void Set_Zoom_Animation(int steps, int delayMs);
void Animate_Zoom_Box(int sx1, int sy1, int sx2, int sy2, int ex1, int ey1, int ex2, int ey2);
// The picture in a sheet of width + 4 by height + 66 pixels centred on the
// screen, with one button below it that ends the sheet.
void Show_Picture_Box(const char* title, const char* picture, int width, int height);
// Shows the message on the exhausted memory and ends the program through the
// memory stop (exit code 3).
[[noreturn]] void Exit_Out_Of_Memory();

// Stops a running animation and puts every slot and setting back.
void Reset_Busy_Indicators();
