// Stand-in of the dialog library's sheet buttons and mouse cursor calls that
// the UI utilities use. Headless: each call leaves one journal line (kind
// "BUTTON" or "MOUSE") and keeps the little state the callers can observe.
// A button ends Edit_Prop_Sheet with its code when the code is queued
// (plat_code_push).
#pragma once

extern "C" {

// A button at (x, y) on the open sheet that ends the edit with `code`;
// answers its handle (>= 0), -1 without an open sheet.
int Add_Single_Button_to_PS(int x, int y, int kind, int code, int a, const void *raster, int b);
void Reset_Button_Frame(int button);
void Snap_Colored_Layout_of_Single_Button(int button);
void Change_Action_State_PS(int button, int state);
void Set_Comment_to_Button_PS(int button, const char *text);
// Puts the mouse cursor on the button (M_XPOS, M_YPOS become its centre).
void Move_Mouse_Cursor_to_Button_of_PS(int button, int a, int b);
// Hides (-1) or shows (1) the mouse cursor; the library counts the calls.
void msVisi(int state);

} // extern "C"

// Test interface: the visibility count (0 = shown, as at start).
int plat_mouse_hidden();
