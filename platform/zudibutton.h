// Stand-in of the dialog library's sheet buttons and mouse cursor calls that
// the UI utilities use. Headless: each call leaves one journal line (kind
// "BUTTON" or "MOUSE") and keeps the little state the callers can observe.
// Buttons are elements of the open sheet (see Edit_Prop_Sheet): a click on
// an active button, or its code queued (plat_code_push), ends the edit with
// the code.
#pragma once

extern "C" {

// Built-in button faces: the cancel and confirm symbols. A sheet whose edit
// meets an empty queue (or Esc) without a break code answers the code of its
// first active button with the cancel face.
extern const unsigned char SYMBOLIC_OK_RASTER[];
extern const unsigned char SYMBOLIC_BREAK_RASTER[];
// Layouts of the two-state buttons.
enum { CHBOX_BUTTON_LAYOUT = 1, RADIO_BUTTON_LAYOUT = 2 };

// A button of 80 x 24 pixels at (x, y) on the open sheet that ends the edit
// with `code`; answers its handle (>= 1), -1 without an open sheet.
int Add_Single_Button_to_PS(int x, int y, int kind, int code, int a, const void *raster, int b);
void Reset_Button_Frame(int button);
void Snap_Colored_Layout_of_Single_Button(int button);
void Change_Action_State_PS(int button, int state);
void Set_Comment_to_Button_PS(int button, const char *text);
// Puts the mouse cursor on the button (M_XPOS, M_YPOS become its centre).
void Move_Mouse_Cursor_to_Button_of_PS(int button, int a, int b);
// Hides (-1) or shows (1) the mouse cursor; the library counts the calls.
void msVisi(int state);

// A check box (16 x 16 pixels at x, y) bound to an int, created in the given
// state: a click toggles the int (0 -> 1, anything else -> 0) and ends the
// edit with the code. Journal "FIELD logical h x y code". -1 without a sheet.
int Add_Logical_Button_to_PS(int x, int y, int state, int layout, int *value, int code);
// A radio option (16 x 16 pixels at x, y) bound to an int: a click sets the
// int to the option's value and ends the edit with the code. Journal
// "FIELD alternative h x y value code". -1 without a sheet.
int Add_Alternativ_Button_to_PS(int x, int y, int state, int layout, int *value, int option, int code);
// A label beside the button (baseline at its right, 4 pixels gap, 12 below
// its top) drawn at once in the colour; the background colour and the font
// (0x1000 when 0) are accepted, the current font and colour stay.
void Add_Aligned_Connected_Text_to_Button_of_PS(int button, const char *text, int colour, int background,
                                                int font);
// 1 when the element (button, field, area, ...) is active; else the state
// last set by Change_Activity_PS; 0 for an unknown handle.
int ActivState_of_Button_PS(int button);

} // extern "C"

// Test interface: the visibility count (0 = shown, as at start).
int plat_mouse_hidden();
