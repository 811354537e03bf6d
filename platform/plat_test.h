// Test interface of the platform stand-in: read and clear the journal of
// messages and spawns, queue yes/no answers, override environment variables
// for KBZGetEnv, drive the virtual clock and switch the terminal echo.
// Only tests (and test fixtures of other folders) include this.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Journal: one line per message call, "KIND text" with raw CP850 bytes.
// Kinds include PRINT, MSGBOX, MSGSHOW, MSGQUIT, ASK, SPAWN, SPAWN-FAIL,
// FRAMETITLE, SHEET-*, REGISTER, FIELD, AREA, MOUSE, SHORTEDIT, MENU,
// SPECIALCHAR, WINDOW-FIND, PROCESS-*, CLIPBOARD, USERSTRING, SCRIPT-*.
// MSGBOX/MSGSHOW/ASK lines read "KIND [title] symbol: line1|line2|...";
// ASK lines end with " -> yes" or " -> no".
std::vector<std::string> plat_journal();
void plat_journal_clear();
// Number of journal lines of this kind (null or "" = any kind) that contain
// the substring (null or "" = any).
int plat_journal_find(const char *kind, const char *substring);

// Yes/no answers for Answer_is_Yes, first in first out. An empty queue answers
// the caller's default.
void plat_answer_push(bool yes);
// Position and font of the last Set_Message_Position / Set_Message_Font
// (-1 before any call since the last reset); a null pointer is skipped.
void plat_message_placement(int *x, int *y, int *font);
void plat_answer_clear();

// Overrides for KBZGetEnv: value set, or hidden (KBZGetEnv answers null even
// when the process environment has it). plat_env_reset drops all overrides.
void plat_setenv_kbz(const char *name, const char *value);
void plat_unsetenv_kbz(const char *name);
void plat_env_reset();

// Virtual clock: on = plat_clock_ms starts from start_ms, each read adds 1 ms,
// KBZSleep adds its argument without sleeping. off = real monotonic time.
void plat_virtual_clock(bool on, int64_t start_ms = 0);
void plat_clock_advance(int64_t ms);

// The last Set_MouseWheel_Activity setting (0 before any call).
int plat_mouse_wheel();

// Echo of PrintMessage/Draw_Message to stderr (on by default).
void plat_echo(bool on);

// ---- Raster ------------------------------------------------------------------
// Pixel of the frame as 0xRRGGBB (0 outside the screen); RGB of a palette
// entry or desktop colour.
uint32_t plat_pixel(int x, int y);
uint32_t plat_palette(int colour);
// Drawing log: one line per px* call (and the screen-slot and picture calls):
// "call args... c=<colour> v=<x0>,<y0>,<x1>,<y1>"; texts quoted, fonts "f=".
// Off by default (the program draws without it); a test program that reads
// it turns it on, e.g. at namespace scope:
//   const bool drawLog = plat_draw_log_enable(true);
// Answers the previous setting.
bool plat_draw_log_enable(bool on);
std::vector<std::string> plat_draw_log();
void plat_draw_log_clear();
// Number of log lines of this call (null or "" = any) holding the substring.
int plat_draw_log_find(const char *call, const char *substring);
long plat_flush_count();
bool plat_graphics_on();
int plat_font_depth();  // fonts kept by Pop_RFont and not yet restored
// Writes the frame as a PPM image (also after every pxFlsh when the variable
// KBZ_SCREEN_DUMP names a folder). True on success.
bool plat_dump(const char *path);
// The same frame as a PNG image (RGB, compressed with zlib). True on success.
bool plat_dump_png(const char *path);
// The seven rows of the raster font's glyph of a byte, from the top; the
// leftmost of the five pixels is bit 7.
const unsigned char *plat_glyph_rows(unsigned char ch);

// ---- Scripted input ------------------------------------------------------------
// One first-in first-out queue of what a person would do: keys (hitkey/getkey),
// left clicks (a press at a point; Get_Mouse_Event takes it), right clicks,
// mouse moves without a click, the release of the left button, wheel steps,
// sheet codes (Edit_Prop_Sheet answers the code), answers of the short edits
// (a text or number and the go-on flag), menu choices (an entry's text or
// identifier; empty = cancel), special characters, register selections (the
// member's index in the order of adding), sheet drags and idle ticks (the
// sheets' idle routine runs once). A program reads the same events once from
// the file named by KBZ_UI_SCRIPT, one per line:
//   key N [after M] | keys text | click X Y | rclick X Y | move X Y | up |
//   wheel N | code N | edit VALUE [next] | edit "TEXT" [next] | menu "ENTRY" |
//   menu | char N | tab N | drag DX DY | idle [N] | value H V | value H "TEXT"
// Blank lines and lines starting with '#' are skipped; any other line is
// journalled "SCRIPT-BAD number: text" and skipped.
struct PlatEvent {
    enum Kind { Key, Click, Code, Move, Release, RightClick, Wheel, Edit, Menu, Char, Tab, Drag, Idle, Value };
    Kind kind = Key;
    int value = 0;     // key, code, wheel steps, go-on flag, character, member, element
    int x = 0, y = 0;  // click, move or drag in screen pixels
    int after = 0;     // a key shows up only after this many polls of hitkey
    std::string text;  // short-edit answer or menu choice
};
// Queued as a sheet code, presses the help button of the open sheet.
const int PLAT_HELP_CODE = 0x7ffe;
void plat_key_push(int key, int after = 0);
void plat_keys_push(const char *text);  // one key event per byte
void plat_click_push(int x, int y);
void plat_rclick_push(int x, int y);
void plat_move_push(int x, int y);
void plat_release_push();
void plat_wheel_push(int steps);        // negative: towards the user (content moves up)
void plat_code_push(int code);
void plat_edit_push(const char *text, bool next = false);
void plat_edit_push(double value, bool next = false);
void plat_menu_push(const char *choice);  // null or "": the menu is cancelled
void plat_char_push(int c);
void plat_register_push(int member);
void plat_drag_push(int dx, int dy);
void plat_idle_push(int ticks = 1);
// A bound value set on the element of the handle (script line "value H V" or
// 'value H "TEXT"'): Edit_Prop_Sheet writes it into the element's variable
// when the element is active (a number field its double; a check box, radio
// option, drop list or slider its int, rounded and limited to the slider's
// range; a text field its buffer, cut) and ends with the element's code; for
// an inactive, unknown or unbindable element it is journalled "SCRIPT-SKIP".
void plat_value_push(int handle, double value);
void plat_value_push(int handle, const char *text);
void plat_event_push(const PlatEvent &e);
bool plat_event_peek(PlatEvent *e);  // false when the queue is empty
void plat_event_pop();
size_t plat_events_pending();
// The events of one script line; empty for a line that is no event.
std::vector<PlatEvent> plat_script_parse(const char *line);

// ---- Mouse ------------------------------------------------------------------------
// The last setMouseCursor shape (0 at start) and the confining rectangles of
// Pop_Mouse_Move_Restriction not yet released, innermost last.
int plat_mouse_cursor();
struct PlatMouseArea {
    int x1, y1, x2, y2;
};
std::vector<PlatMouseArea> plat_mouse_areas();

// ---- Desktop ------------------------------------------------------------------------
// User settings for KBZGetUserString (null value: removed).
void plat_user_string_set(const char *key, const char *value);
// Fake windows for FindKBZWindow: a title (raw bytes) that stays until it is
// removed, or with polls > 0 is found by that many matching FindKBZWindow
// calls and then closes by itself. Remove drops every window of that title.
void plat_window_add(const char *title, int polls = -1);
void plat_window_remove(const char *title);
// The clipboard text (KBZSetClipboardText).
std::string plat_clipboard();

// ---- Idle routine of the sheets --------------------------------------------------
// The routine last handed to Set_CallSometimesFunc_to_PS (null: none), and
// one call of it as the library makes while a sheet waits: 1 when a routine
// was called, 0 when none is set.
using PlatIdleFct = void (*)(void);
PlatIdleFct plat_idle_function();
int plat_idle_tick();

// ---- Start-up of sheets, font and mouse area ------------------------------------
struct PlatUiSetup {
    bool sheets_initialised = false;
    bool rfont_initialised = false;
    bool base_set = false;
    int shadow[4] = {0, 0, 0, 0};   // dx, dy, colour, depth
    int base[4] = {0, 0, 0, 0};     // screen base of the sheets
    int mouse[4] = {0, 0, 0, 0};    // mouse area
};
PlatUiSetup plat_ui_setup();

// The texts appended to the string list of a handle (Fill_Stringlist_of_PS),
// in order; empty for a handle without a list.
std::vector<std::string> plat_stringlist(int handle);
// A cell of a sheet table as the user types it (the column grows to the row);
// false for an unknown table or column or a negative row.
bool plat_table_cell_set(int table, int column, int row, double value);

// ---- Tree views (dadovarevaz.h) ---------------------------------------------------
// A scripted tree event: queues the tree's first event code as a sheet code
// and keeps (item, bits) for the tree; the program's updateTreeView with that
// code hands them to the event handler. Bits 1 select, 2 toggle.
struct TreeView;
struct TreeViewItem;
void plat_tree_event_push(TreeView *tree, TreeViewItem *item, int bits);
// Items of the tree not removed (the root included).
int plat_tree_item_count(const TreeView *tree);

// ---- Ruler -------------------------------------------------------------------------
// The arguments of the last Set_Lineal_* calls (0 / null before any call).
struct PlatLineal {
    int type = 0;
    int colour[3] = {0, 0, 0};
    int mode = 0;
    int viewport[4] = {0, 0, 0, 0};
    bool viewport_set = false;
    int (*y_to_x)(double) = nullptr;
    int (*z_to_y)(double) = nullptr;
    double (*x_to_y)(int) = nullptr;
    double (*y_to_z)(int) = nullptr;
};
PlatLineal plat_lineal();

// Everything above back to its start state: journal cleared, answers and
// overrides dropped, the clock that KBZ_VIRTUAL_CLOCK selects, echo on, job
// context reset, mouse wheel 0, the C library's stream table, a black
// frame with the start palette, fonts and view, an empty drawing log and
// event queue.
void plat_test_reset();
