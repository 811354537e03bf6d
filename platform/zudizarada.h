// The dialog library's surface as the program calls it, in a headless stand-in:
// desktop environment and job queries, tool start, file copy and removal,
// directory search, memory figure, the shared stream-function table and the
// message boxes. Every call has C linkage and the C signature the callers use.
// Message output is journalled (see plat_test.h); nothing ever waits for a
// person. Strings are CP850 bytes and are passed through unchanged.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

extern "C" {

// ---- Stream-function table -------------------------------------------------
// A count (18) followed by the program's stream functions in this fixed order.
// The library writes and reads the program's streams only through the table
// that KBZ_STDIO_FCT designates.
struct StdioFctTable {
    int count;
    FILE *(*fopen)(const char *path, const char *mode);
    int (*fclose)(FILE *f);
    size_t (*fread)(void *buf, size_t size, size_t n, FILE *f);
    size_t (*fwrite)(const void *buf, size_t size, size_t n, FILE *f);
    int (*ferror)(FILE *f);
    int (*fscanf)(FILE *f, const char *fmt, ...);
    int (*fprintf)(FILE *f, const char *fmt, ...);
    int (*fseek)(FILE *f, long offset, int whence);
    long (*ftell)(FILE *f);
    int (*fsetpos)(FILE *f, const fpos_t *pos);
    int (*fgetpos)(FILE *f, fpos_t *pos);
    char *(*fgets)(char *buf, int n, FILE *f);
    int (*fgetc)(FILE *f);
    int (*fputs)(const char *s, FILE *f);
    int (*fputc)(int c, FILE *f);
    int (*ungetc)(int c, FILE *f);
    int (*sscanf)(const char *s, const char *fmt, ...);
    int (*sprintf)(char *buf, const char *fmt, ...);
};

// The table the library uses. Starts out pointing to a table of the C
// library's own functions, so writers work before the program registers its
// table; never null.
extern StdioFctTable *KBZ_STDIO_FCT;

// Hands the program's table to the library (null restores the C library table).
void KBZSetStdioFctPtr(StdioFctTable *table);

// ---- Desktop environment ---------------------------------------------------
// The value of the environment variable, or null when it is unset. Looks at the
// test overrides first (plat_test.h), then the process environment. Never
// supplies a default.
char *KBZGetEnv(const char *name);

// Starts a program without a shell: argv is a null-terminated vector, argv[0]
// the program (Windows path forms are translated; tried as given, then
// without ".exe", then case-folded). Streams are flushed first.
// mode 0: waits, returns the exit status (128 + signal when killed);
// mode 1: returns 0 at once; mode 2: returns the process number at once.
// -1 when the program cannot be started.
int KBZSpawnv(int mode, const char *path, const char *const *argv);

// Sleeps ms milliseconds (advances the virtual clock instead when it is on).
void KBZSleep(int ms);

// Byte-exact copy of src to dst (replacing dst); flag is accepted and ignored.
// Non-zero on success, 0 on failure.
int KBZCopyFile(const char *src, const char *dst, int flag);

// Removes the file; 0 on success, -1 on failure. flag is accepted and ignored.
int KBZRemoveFile(const char *path, int flag);

// Window title of the program's frame: journalled as "FRAMETITLE text".
void KBZSetFrameTitle(const char *title);
// Fixes the frame's smallest and largest size: journalled "MINMAXSIZE w h w h".
void KBZSetMinMaxSize(int min_width, int min_height, int max_width, int max_height);
// A user setting of the desktop (test table, plat_user_string_set): copies it
// into buf (at most size - 1 bytes and a zero) and answers 1; an unknown key
// (or no table) leaves "" and answers 0. Journal "USERSTRING key -> found|none".
int KBZGetUserString(const char *key, char *buf, int size);
// Non-zero when a window exists whose title begins with the first len bytes
// of title (len <= 0: its whole length). A headless run has no windows; tests
// add fake ones (plat_window_add). Journal "WINDOW-FIND "title" -> 0|1".
int FindKBZWindow(const char *title, int len);
// 1 when the process of the number has ended (or never was ours and no
// longer exists), 0 while it runs; a child that ended is reaped.
// Journal "PROCESS-CHECK pid -> ended|running".
int CheckKBZProcess(int pid);
// Would bring the process's window to the front: journal "PROCESS-SHOW pid mode".
void ShowKBZProcessWindow(int pid, int mode);
// One in-memory clipboard text. Get copies at most size - 1 bytes and a zero
// into buf and answers the number of bytes copied; Set keeps a copy of the
// text (null empties it) and answers 1. Journal "CLIPBOARD get|set n".
int KBZGetClipboardText(char *buf, int size);
int KBZSetClipboardText(const char *text);
// Mouse wheel on (non-zero) or off; there is no wheel, the setting is kept.
void Set_MouseWheel_Activity(int on);
// Critical-error handling of the old file system layer: nothing to do.
void initDOSCritErr(void);
// Document viewer on a tagged document file (job prefix, path): nothing to
// show here, journalled "DADVIEW path".
void Quick_DAD_View(const char *prefix, const char *path);

// ---- Current job -----------------------------------------------------------
// From the job context set with plat_curob_set_* (plat_os.h), else from the
// environment variables KBZ_CUROB_APPNO, KBZ_CUROB_BASIC, KBZ_CUROB_FILER,
// KBZ_CUROB_SUFFIX, KBZ_CUROB_OBJID, KBZ_CUROB_PROGNAME, KBZ_CUROB_PROGSTRING,
// KBZ_CUROB_VERSION, KBZ_CUROB_PROGPATH, KBZ_CUROB_PRIVPATH; otherwise 0 or
// null. The texts belong to the library: do not modify or free them.
int CurOb_Application_Number(void);
char *CurOb_Basicname(void);
char *CurOb_Filername(void);
char *CurOb_Suffixname(void);
int CurOb_Object_Id(void);
char *CurOb_Programname(void);
char *CurOb_Programstring(void);
char *CurOb_Versionstring(void);
char *CurOb_Programpath(void);
char *CurOb_Privat_Datapath(void);

// ---- Directory search --------------------------------------------------------
// One found entry: its name (without directory) and whether it is a directory.
struct DOSFindRecord {
    char name[261];
    int is_directory;
};

// Search handle: positive while a search is open; 0 means nothing was found
// (or the pattern was unusable) and needs no DOSFindClose.
typedef int DOSFindHandle;

// The pattern is a path whose last component may hold the wildcards '*' and
// '?' (Windows rules: case-insensitive, "*.*" matches every name); "." and
// ".." are never returned. DOSFindFirst returns files and directories,
// DOSFindFirstFile only files, DOSFindFirstDirectory only directories. On a
// match the record holds the first entry.
DOSFindHandle DOSFindFirst(const char *pattern, DOSFindRecord *rec);
DOSFindHandle DOSFindFirstFile(const char *pattern, DOSFindRecord *rec);
DOSFindHandle DOSFindFirstDirectory(const char *pattern, DOSFindRecord *rec);
// Next entry: 1 and the record filled, or 0 when there is none.
int DOSFindNext(DOSFindHandle h, DOSFindRecord *rec);
void DOSFindClose(DOSFindHandle h);

// ---- Memory ------------------------------------------------------------------
// Available memory in bytes: MemAvailable of the system, capped at 0x7FF00000
// (the memory budget of the analysis core never asks for more); 0 when unknown.
int64_t Available_Extended_Memory(void);

// ---- Message boxes -------------------------------------------------------------
// One pending box: Init_Message clears it; Fill_Message appends a line;
// Set_Message_Title / _Symbol / _Font / _Position set its look (kept only).
// Draw_Message shows it and returns (journal "MSGBOX"), Show_Message shows it
// without waiting ("MSGSHOW"), Quit_Message removes it ("MSGQUIT").
// Answer_is_Yes asks the box as a yes/no question ("ASK"): the next queued
// answer (plat_test.h), else the default. Non-zero = yes.
// PrintMessage formats like printf ("\n" separates lines), journals "PRINT"
// and echoes the text to stderr as UTF-8.
void Init_Message(void);
void Fill_Message(const char *line);
void Set_Message_Title(const char *title);
void Set_Message_Symbol(int symbol, int a, int b, int c);
void Set_Message_Font(int font);
void Set_Message_Position(int x, int y);
void Draw_Message(void);
void Show_Message(void);
void Quit_Message(void);
int Answer_is_Yes(int default_answer);
void PrintMessage(const char *fmt, ...) __attribute__((format(printf, 1, 2)));

// ---- Screen and raster drawing ---------------------------------------------
// The screen is an in-memory frame of NPIXEL_X x NPIXEL_Y pixels (1024 x 768;
// KBZ_SCREEN=WxH at start chooses another size). Every px* call draws at once
// into it, clipped to the current view (pxView; coordinates stay absolute),
// and leaves one line in the drawing log (plat_test.h). Colours are palette
// indices 0..255; a negative colour -1..-10 is a desktop colour (GetKBZColor).
extern int NPIXEL_X;
extern int NPIXEL_Y;

// Colour-index variables of the library; the program assigns them.
extern int BLACK_CI, WHITE_CI, BLUE_CI, YELLOW_CI, BUTTON_CI, MENUE_CI, MENUE_SHAD_CI,
    MENUE_SUN_CI, MENUE_LIN_CI, DGREY_CI;

void Init_Grafik_Mode(void);
void Exit_Grafik_Mode(void);

void pxView(int x0, int y0, int x1, int y1);
void pxQVwp(int *x0, int *y0, int *x1, int *y1);
void pxFgc(int colour);
int pxQFgc(void);
void pxBgc(int colour);
void pxCls(void);
void pxRect(int x1, int y1, int x2, int y2);                  // filled, corners inclusive
void pxLine(int x1, int y1, int x2, int y2);                  // in the current line style
void pxTkLn(int x1, int y1, int x2, int y2, int width);
void pxDot(int x, int y);
void pxFill(int n, const int *xs, const int *ys);             // filled polygon (even-odd)
// One-bit mask in the current colour, leftmost pixel in the highest bit.
void pxMask(int x0, int y0, int x1, int y1, const unsigned char *bits, int bytes_per_row);
void pxSLn(int style);                                        // 0 = solid
void pxSULn(unsigned int pattern);                            // 32-bit user line pattern
void pxSFA(int style);
void pxSUFA(const unsigned short *pattern16x16);
void pxSBop(int op);                                          // 0 normal, 3 exclusive or
void pxSCR(int entry, int r, int g, int b);
void pxQCR(int colour, int *r, int *g, int *b);
// Text on the baseline y in the current font.
void pxText(int x, int y, const char *text, int len);
// Text aligned in a box and clipped to it: bits 1 left, 2 centre, 4 right;
// (align >> 3) & 3: 0 top, 1 centre, 2 bottom, 3 baseline.
void pxBTxt(int x1, int y1, int x2, int y2, const char *text, int len, int align);
// Extent of a text in the current font: start 0, end = width in pixels.
void pxQTxX(const char *text, int len, int *start, int *end);
void pxSFnt(int font);
int pxQFID(void);
// Buffered drawing state: -1 starts buffered drawing (state 1) and answers
// the previous state; any other value sets it and answers the previous one,
// so handing the answer back ends what -1 started. Drawing is immediate
// either way.
int pxBuff(int state);
// Rotated texts: orientation (radians), character height in pixels (13 at
// start), expansion (1) and spacing (0) are kept for pxGBTt and pxQGTX.
// pxQGTX measures a text unrotated: width = round((8n - 3) * height / 13 *
// expansion * (1 + spacing)) for n characters (0 for none), height =
// round(height). pxGBTt draws it unrotated in the current raster font, placed
// by the alignment bits of the code as pxBTxt does against its point
// (1 left, 2 centre, 4 right of x; (code >> 3) & 3: top, centre, bottom,
// baseline at y). Each call leaves a log line with its values.
void pxOrnt(double angle);
void pxChH(double height);
void pxExpF(double factor);
void pxSpac(double spacing);
void pxQGTX(const char *text, int len, int *width, int *height);
void pxGBTt(int x, int y, const char *text, int code);
// Saved rectangles in the caller's buffer: pxQSvR answers the bytes the
// rectangle needs (16 + 4 per pixel), pxSvRc copies the frame pixels of the
// rectangle into the buffer, pxStRc copies them back with the top-left
// corner at x1, y1. Pixels off the screen are not kept or written; the view
// does not clip them. Log lines "pxSvRc x1 y1 x2 y2" and "pxStRc x1 y1 w h".
int pxQSvR(int x1, int y1, int x2, int y2);
void pxSvRc(int x1, int y1, int x2, int y2, void *buffer);
void pxStRc(int x1, int y1, const void *buffer);
void pxFlsh(void);
// Pictures: drawn as a hatched placeholder (the package's pictures are not
// here) and journalled "PICTURE name".
void pxDrawTransparentDIB(const char *picture, int x1, int y1, int x2, int y2, int mode, int k,
                          int r, int g, int b);
void pxDrawPartialTransparentDIB(const char *picture, int sx1, int sy1, int sx2, int sy2, int dx1,
                                 int dy1, int dx2, int dy2, int mode, int k, int r, int g, int b);
void Draw_RPC_File(const char *file, int x, int y, int width, int height);
void Set_RPC_Color(int colour);

// Fonts: Pop_RFont selects a font and keeps the previous one, Push_RFont
// restores it; Set_RFont selects without the stack. Flags >= 0x10000 do not
// change the metrics. RFONT_* follow the selection.
void Pop_RFont(int font);
void Push_RFont(void);
void Set_RFont(int font);
extern int RFONT_HEIGHT, RFONT_WIDTH, RFONT_SPACE;

// Palette index for a colour: an exact match or a newly allocated entry of
// 16..239, else the nearest one; never 0..15.
int Nearest_Color_Index(int r, int g, int b);
int Nearest_RGB_Color(int r, int g, int b);
// Desktop colour -1..-10 as a palette index (240..249); any other number is
// answered unchanged.
int GetKBZColor(int number);

// Two single slots of screen pixels. Save/Restore (the second overwrites the
// first, journalled "SCREEN-SLOT-OVERWRITE"); Copy/Paste answer 0 or -1.
void Save_Screen_Rectangle(int x1, int y1, int x2, int y2);
void Restore_Screen_Rectangle(void);
int Copy_Screen_Rectangle(int x1, int y1, int x2, int y2);
int Paste_Screen_Rectangle(void);

// Sheet-like frames drawn without a sheet: styles 1 and 2 a 1-pixel frame,
// higher styles 2 pixels (light edge -2 top and left, dark edge -3 bottom and
// right); Draw_Prop_Sheet_Box fills with the face colour -1 and frames it.
void Draw_Funny_Area_to_PS(int style, int x1, int y1, int x2, int y2, int flag);
void Draw_Prop_Sheet_Box(int x1, int y1, int x2, int y2);
// A sheet line: dark edge -3, for styles above 2 with a light -2 line one
// pixel below (right of a vertical one). A sheet text on the baseline at x, y
// in the font: state 1 (not in use) in the grey -9, any other state in
// palette black; the current font and colour stay.
void Draw_Funny_Line_to_PS(int x1, int y1, int x2, int y2, int style);
void Draw_Funny_Text_to_PS(int x, int y, const char *text, int font, int state);

// ---- Property sheets -----------------------------------------------------------
// A stack of modal sheets. Define_Prop_Sheet pushes one (journal
// "SHEET-DEFINE "title" x1 y1 x2 y2"); Activate_Prop_Sheet draws its box and
// title; Undefine_Prop_Sheet pops it and restores the screen under it
// ("SHEET-UNDEFINE"). Edit_Prop_Sheet answers from the scripted queue, event
// by event until one ends the edit:
//   a sheet code: that code (PLAT_HELP_CODE with a help button: Helpview);
//   a click: the elements of the sheet in the order of adding, the first
//     active one hit decides: a button ends with its code, the help button
//     shows its topic and goes on, a register member ends with its id, a
//     check box toggles its int (0 -> 1, else 0) and ends with its code, a
//     radio option sets its value and ends with its code, a number field or
//     a drop list opens its editor (see there), an escape area ends with its
//     code and leaves the click queued and in M_XPOS, M_YPOS, M_LEFT = 1 for
//     the area's own input loop; a click outside the sheet gives the
//     click-outside code when one is set; any other click is taken and
//     ignored;
//   a move into an escape area that takes mouse-move events: the area's code
//     (the move is taken); other moves, releases and right clicks are taken;
//   a key while an escape area takes mouse-move events: that area's code (the
//     key stays queued); otherwise Esc gives the break answer, other keys are
//     taken and ignored;
//   a wheel step scrolls the area under the mouse (see the sliders);
//   a register selection: the member's id when it is active, else ignored;
//   a drag moves the sheet; an idle tick runs the idle routine;
//   a stray editor answer is taken, journalled "SCRIPT-SKIP", and ignored;
//   an empty queue: the break answer = the break code
//     (Set_Windows_Break_Button), else the code of the sheet's first active
//     button with SYMBOLIC_BREAK_RASTER, else -1.
// Sheet and area coordinates are screen pixels.
void Check_Prop_Sheet_Frames(int *x1, int *y1, int *x2, int *y2);
// Start-up of the sheets and the raster font (kept and journalled:
// SHEETS-INIT, SHEETS-SHADOW dx dy colour depth, SHEETS-BASE x1 y1 x2 y2,
// MOUSE-AREA x1 y1 x2 y2, RFONT-INIT). The screen base is the rectangle
// Check_Prop_Sheet_Frames fits sheets into.
void Init_Prop_Sheets(void);
void Set_Prop_Sheet_Shadow(int dx, int dy, int colour, int depth);
void Set_Prop_Sheet_Screen_Base(int x1, int y1, int x2, int y2);
void Init_Mouse_Move_Restriction(int x1, int y1, int x2, int y2);
void Init_RFont(void);
// A text aligned in a box (as pxBTxt) in the given font and colour; the
// current font and colour stay.
void Draw_Aligned_Funny_Text_to_PS(const char *text, int x1, int y1, int x2, int y2, int font, int align,
                                   int colour);
int Define_Prop_Sheet(int x1, int y1, int x2, int y2, int a, int b, const char *title, int n, int c);
void Activate_Prop_Sheet(void);
int Edit_Prop_Sheet(void);
void Undefine_Prop_Sheet(void);
void Set_Windows_Break_Button(int code);
// Help button of the open sheet (journal "BUTTON help x y "topic""): pressing
// it (a queued PLAT_HELP_CODE, plat_test.h) shows the topic with Helpview and
// does not end the edit. Answers a handle, -1 without an open sheet.
int Add_Help_to_PS(int x, int y, int a, int b, int c, const char *topic);
int Add_Escape_Area_to_PS(int x1, int y1, int x2, int y2, int a, int code);
void Set_Escape_Area_to_MouseMoveEvent(int area, int on);
// Scrollable area: the library calls cb(0, ox, oy, X1, Y1, X2, Y2, record)
// whenever it must be painted (on Change_Activity_PS(area, 1) and when the
// origin changes). Answers a handle >= 0, or -1 without an open sheet.
typedef void (*ScrollPaintFct)(int, int ox, int oy, int x1, int y1, int x2, int y2, void *record);
int Add_Scrollable_Area_to_PS(int x1, int y1, int x2, int y2, int a, int b, int c, int d,
                              ScrollPaintFct cb, void *record, int e);
void Resize_Origin_of_Scrollable_Area_PS(int area, int width, int height);
void Set_Scrollable_Area_PS(int area, int ox, int oy);
void Inquire_Scrollable_Area_PS(int area, int *ox, int *oy);
void Change_Activity_PS(int handle, int state);
// Idle routine of the sheets (null: none): kept, and called only when a test
// ticks it (plat_idle_tick).
typedef void (*PlatIdleFct)(void);
void Set_CallSometimesFunc_to_PS(PlatIdleFct fn);
// String list of a sheet element (a selection list): appends the text (a
// null text as "") to the list of the handle; journal
// 'STRINGLIST handle "text"'. The colour is accepted and not kept.
void Fill_Stringlist_of_PS(int handle, int colour, const char *text);

// ---- Sheets: displacement, frame, registers, idle routine ----------------------
// Every element of a sheet (button, help button, register, field, escape and
// scrollable area, slider) has a handle unique in the process (>= 1) and a
// state (1 at creation) that Change_Activity_PS sets; only elements in state
// 1 answer clicks. Element positions are screen pixels at the time the sheet
// was defined; a scripted drag (plat_drag_push) moves the sheet by dx, dy:
// the displacement grows by it, elements are hit and areas painted that much
// further, and the two ints bound with Prop_Sheet_Displacement follow
// (journal "SHEET-MOVE dx dy"). The displacement is the total since the
// sheet was defined; 0, 0 without a sheet.
void Inquire_Prop_Sheet_Displacement(int *dx, int *dy);
void Prop_Sheet_Displacement(int *dx, int *dy);
// The next Define_Prop_Sheet makes a sheet without frame: Activate_Prop_Sheet
// fills it with the face colour only (journal "SHEET-NOFRAME").
void Set_NoFrameFlag_to_Next_PropSheet(void);
// A click outside the open sheet ends the edit with the code (journal
// "SHEET-CLICKOUTSIDE code"); without it such a click is ignored.
void Set_ClickOutsideEvent_to_PS(int code);
// A register (tab strip) from x1 to x2 whose tabs lie between y1 and the
// strip bottom; answers its handle, -1 without an open sheet. Members are
// numbered 0, 1, ... in the order of adding (Add_Member_to_Register answers
// the number, -1 for an unknown register): a member spans x1..x2 of the strip
// and ends the edit with its id when it is clicked or selected by the script
// (plat_register_push) while its activity is 1. The selected member is kept
// (Set_Selected_Register_Member, or a scripted selection). Journal
// "REGISTER add h x1 y1 x2 y2 strip", "REGISTER member h k x1 x2 id activity",
// "REGISTER select h k".
int Add_Register_to_PS(int x1, int y1, int x2, int y2, int strip_bottom);
int Add_Member_to_Register(int reg, int x1, int x2, int id, int activity);
void Set_Selected_Register_Member(int reg, int member);
// Activity of a member (1 answers clicks and selections, other values not);
// journal "REGISTER activity h k activity". Unknown register or member: nothing.
void Set_Register_Member_Activity(int reg, int member, int activity);
// The routine the library calls between user events (the hover routine):
// kept; while it is on, each idle tick of the script (plat_idle_push) calls
// it once (and the routine of Set_CallSometimesFunc_to_PS after it).
// Journal "CALLALWAYS define|on|off".
typedef void (*CallAllwaysFct)(void);
void Define_Call_Allways_Function(CallAllwaysFct fn);
void Activate_Call_Allways_Function(int on);

// ---- Sheets: number fields and string lists ---------------------------------------
// A number field bound to a double: width characters from x, y (hit box x..x
// + 8 * width + 6, y..y + 16). A click on it opens the short edit: the next
// scripted short-edit answer, when it is a finite number, is written to the
// double (limited to the single-step range when one is set) and the edit
// ends with the field's code; without an answer (empty queue, other event)
// the double stays and the edit goes on. Journal "FIELD float h x y width
// "format" code", "FIELD step h min step max", "FIELD set h value".
int Add_Float_to_PS(int x, int y, int width, const char *format, int a, int b, double *value, int code);
void Add_SingleStep_to_Float(int field, double min, double step, double max);
// A drop list bound to an int index over the texts of Fill_Stringlist_of_PS
// (positions from 0): a click on it (hit box x..x + 8 * longest text + 18,
// y..y + 16) opens it and the next scripted menu choice naming an entry
// (trailing blanks ignored) sets the index to its position and ends the edit
// with the code; a cancelled or missing choice changes nothing and the edit
// goes on. a, b, c, d are accepted and not used. Journal "FIELD list h x y
// code", "FIELD set h index".
int Add_Stringlist_to_PS(int x, int y, int a, int code, int b, int c, int d, int *index);
// Number fields take their value when the focus leaves them; here values
// are taken at once anyway (journal "SHEET-FLOAT-AUTO").
void Set_Prop_Sheet_Edit_Float_Auto_Mode(void);

// Shortens the string list of the handle to its first count texts (a
// negative count empties it); journal 'STRINGLIST truncate handle count'.
void Truncate_Stringlist_of_PS(int handle, int count);

// ---- Sheets: text fields, sliders, menus, tables, help files ----------------------
// Every element below also takes a scripted bound value (plat_value_push,
// plat_test.h) while it is active: the value is written into the bound
// variable and the edit ends with the element's code ("FIELD set h value").
// A text field bound to the caller's buffer of size bytes, width characters
// from x, y (hit box x..x + 8 * width + 6, y..y + 16): a click opens the
// short edit; the next scripted short-edit text (cut to size - 1) replaces
// the buffer and the edit ends with the code; without an answer nothing
// changes and the edit goes on. Journal "FIELD text h x y width code".
int Add_Text_Field_to_PS(int x, int y, int width, char *buffer, int size, int code);
// A slider over low..high bound to an int (values set are limited to the
// range); clicks do not move it, a scripted value does. Journal "FIELD
// slider h x1 y1 x2 y2 low high code".
int Add_Slider_to_PS(int x1, int y1, int x2, int y2, int low, int high, int *value, int code);
// A menu button: a click shows the menu (Menue_Manager) and ends the edit
// with the code when an entry was chosen. The menu must outlive the sheet.
// Journal "FIELD menu h x1 y1 x2 y2 code".
struct Menue;
int Add_Menue_to_PS(int x1, int y1, int x2, int y2, const Menue *menu, int code);
// A table of columns of doubles (rows count from 0). Add_Tabel_to_PS answers
// its handle (-1 without a sheet); Add_Doub_Column_to_Tabel appends a column
// and answers its index from 0 (-1 for an unknown table); Fill sets the
// column to the n values; Get copies at most n values of the column and
// answers the number copied (its length when that is less, -1 for an
// unknown table or column); Inquire_Tabel_Length answers the length of the
// longest column (-1 for an unknown table); Destroy_Tabel_Contents empties
// every column and keeps the columns. A test types into a cell with
// plat_table_cell_set. Journal "TABLE add|column|fill|clear ...".
int Add_Tabel_to_PS(int x1, int y1, int x2, int y2, int code);
int Add_Doub_Column_to_Tabel(int table, const char *title, int width, const char *format);
void Fill_Doub_Column_of_Tabel(int table, int column, const double *values, int n);
int Get_Doub_Column_of_Tabel(int table, int column, double *values, int n);
int Inquire_Tabel_Length(int table);
void Destroy_Tabel_Contents(int table);
// Adds a help file to the help files the library searches: journal
// "HELPFILE path".
void Append_Helpfile(const char *path);

// ---- Scrollable areas: sliders and shape -----------------------------------------
// A slider of the area (handle >= 1; -1 for an unknown area), speed 0.1 at
// start. A wheel step over an area with a vertical slider (wheel event in
// Edit_Prop_Sheet, or M_SCROLL left set by a wait when Edit_Prop_Sheet
// starts) moves its origin by max(1, round(speed * window height)) pixels
// per step, a negative step down the content, and repaints it. Reshape
// gives the area a new window (screen pixels of the moved sheet, so the
// displacement is taken off), clamps the origin and does not repaint.
// Journal "AREA slider h area v|h", "AREA speed h s", "AREA reshape h x1 y1
// x2 y2", "AREA frame h flag".
int Add_VSlider_to_Scrollable_Area(int area, int a, int b, int c, int d);
int Add_HSlider_to_Scrollable_Area(int area, int a, int b, int c, int d);
void Set_VSlider_Speed(int slider, double speed);
void Set_HSlider_Speed(int slider, double speed);
void Reshape_Scrollable_Area_PS(int area, int x1, int y1, int x2, int y2, int a, int b, int c, int d);
void Set_Scrollable_Area_PS_Frameflag(int area, int flag);

// ---- Keyboard and mouse ------------------------------------------------------
// One scripted event queue (plat_test.h). Nothing ever waits: an empty queue
// answers every wait with the event that changes nothing (no key, button up,
// mouse outside at -1000, -1000, Esc, cancel), and 1000 waits in a row that
// take no event end the process with the diagnostic "<call>: 1000 answers on
// an empty script, the dialog never ends", so no dialog can hang a test.
// hitkey: the key at the head of the queue without taking it, or -1 (never
// counted as a wait: the calculation polls it).
// getkey: takes the key at the head; 27 (Esc) and the journal line
// "SCRIPT-EMPTY" when no key is queued.
// Get_Mouse_Event: takes a mouse event at the head: a click (M_XPOS, M_YPOS,
// M_LEFT = 1), a right click (M_RIGHT = 1), a move (position only), a release
// (M_LEFT = 0) or a wheel step (M_SCROLL); an idle tick runs the idle
// routine and the next event is looked at. Otherwise the buttons are up and
// nothing is taken (an empty queue also puts the mouse outside).
int hitkey(void);
int getkey(void);
void Get_Mouse_Event(void);
extern int M_XPOS, M_YPOS, M_LEFT, M_RIGHT, M_SCROLL;
// Waits for an event of the mask and answers its bit:
//   0x10000 a key (not taken: getkey takes it);
//   0x2 a left click (its position and M_LEFT = 1; not taken: Get_Mouse_Event
//       or the sheet takes it); without 0x2 but with 0x1 the click is taken
//       whole and answered 0x1;
//   0x1 a release (M_LEFT = 0), 0x8 a right click (M_RIGHT = 1), 0x20 a move,
//       0x4000 a wheel step (M_SCROLL) - each taken; a release, move or wheel
//       step outside the mask is applied and the wait goes on;
//   0x40000000 an idle tick (after the idle routine ran; without the bit the
//       wait goes on).
// Any other head event, and an empty queue, are answered as nothing
// happening: the mouse outside and the buttons up, the event left queued,
// and 0x40000000 (after a sleep of the time-out in word 7 of msg, index 6,
// on the virtual clock when it is on), else 0x1, else 0x20, else 0, as the
// mask allows. msg, when given, receives the answer and M_XPOS, M_YPOS in
// words 1 to 3. The library's other mask bits (0x4, 0x80000) are accepted;
// no event answers them.
enum { KBZ_MESSAGE_WORDS = 8 };
int GetKBZMessage(int mask, int *msg);
// Clears a message record of KBZ_MESSAGE_WORDS ints (word 7 = time-out, ms).
void InitKBZMessage(int *msg);
// 1 would end a hover pass (the library's own reasons); headless always 0.
int getkeymask(void);
// Mouse cursor shape (0 normal, 6 busy, 18 hand): kept (plat_mouse_cursor),
// journal "MOUSE cursor n". msStCu puts the mouse at x, y ("MOUSE set x y");
// msStat reads the position and the buttons (bit 1 left, 2 right).
void setMouseCursor(int shape);
void msStCu(int x, int y);
void msStat(int *x, int *y, int *buttons);
// One saved mouse position ("MOUSE save x y", "MOUSE restore x y"; a restore
// without a save does nothing).
void Save_Mouse_Position(void);
void Restore_Mouse_Position(void);
// Pop confines the mouse to the box, Push releases the last box (a stack,
// plat_mouse_areas; "MOUSE confine x1 y1 x2 y2", "MOUSE release"). Scripted
// positions are not corrected: a test may click outside a confined popup.
void Pop_Mouse_Move_Restriction(int x1, int y1, int x2, int y2);
void Push_Mouse_Move_Restriction(void);
// In-place editors: take the next scripted short-edit answer. The float
// editor writes a finite number into *value; the text editor copies the text
// into buffer, cut to the length of Set_Short_Edit_Text_Scrollmode (for the
// next text edit only) or else to the visible width (buffer must hold that
// many bytes and a zero). Both answer the answer's go-on flag (non-zero: go
// on to the next field). Without an answer (or a float answer that is no
// number) nothing changes and they answer 0. Journal "SHORTEDIT float x y
// "format" -> value [next]|cancelled", "SHORTEDIT text x y -> "text" [next]|
// cancelled", "SHORTEDIT scroll n".
int Short_Edit_Float(int x, int y, const char *format, double *value);
int Short_Edit_Text(int x, int y, char *buffer, int visible, int flag);
void Set_Short_Edit_Text_Scrollmode(int max_length);
// Menus: a record of entries; an entry has a text, an identifier, two values
// handed to its action unchanged, an enabled flag and optionally a submenu.
typedef void (*MenueAction)(int a, int b);
struct Menue;
struct MenueEntry {
    const char *text;
    const char *identifier;
    int a, b;
    int enabled;
    MenueAction action;
    const Menue *submenu;
};
struct Menue {
    int a, b;  // the record's two values (kept for the library)
    int count;
    const MenueEntry *entries;
};
// Shows the menu: the next scripted menu choice names an entry (its text or
// identifier, submenus included); an enabled entry without submenu calls
// its action (a, b) and answers 1. A missing, empty, unknown or disabled
// choice cancels the menu: 0. Journal 'MENU "choice"' or "MENU cancelled".
int Menue_Manager(const Menue *menu);
// The special-character dialog: the next scripted character (0..255), else
// -1 (cancelled). Journal "SPECIALCHAR a b -> c".
int Get_UserSelected_SpecialCharacter(int a, int b);

// Help pages: journalled "HELP topic".
void Helpview(const char *topic);

// ---- Number cells ------------------------------------------------------------
// Writes the value into buf as "%*.*f" with the width and the decimals and
// answers buf. Flags 16 (exactly): an integer cell; otherwise flag bit 0x2:
// no padding to the width.
// The fourth argument is not used. buf must hold FORMAT_NUMBER_SIZE bytes; a
// longer text is cut there. Null buf: null.
enum { FORMAT_NUMBER_SIZE = 64 };
char *formatNumber(double value, int flags, int width, int unused, int decimals, char *buf);

// ---- Ruler around a drawing ------------------------------------------------
// The ruler keeps its arguments (plat_lineal in plat_test.h) and draws when
// Draw_Lineal is called: a band of colour 1 along the top and the left edge
// of the viewport with ticks in colour 2 at round model values (1, 2 or 5
// times a power of ten, about ten per edge). The model range of an edge comes
// from the screen-to-model conversions at its two ends; each tick's pixel
// from the model-to-screen conversion, called once per tick. Drawing-log
// lines: "Set_Lineal_Type t", "Set_Lineal_Color c1 c2 c3", "Set_Lineal_Viewport
// mode x1 y1 x2 y2", "Set_Lineal_Transform", "Draw_Lineal ticks y=n z=m" and
// one "Lineal_Tick y|z value pixel" per tick ("Draw_Lineal -" without a
// viewport or with a conversion missing: nothing drawn).
typedef int (*LinealToScreenFct)(double model);
typedef double (*LinealToModelFct)(int pixel);
void Set_Lineal_Type(int type);
void Set_Lineal_Color(int colour1, int colour2, int colour3);
void Set_Lineal_Viewport(int mode, int x1, int y1, int x2, int y2);
void Set_Lineal_Transform(LinealToScreenFct y_to_x, LinealToScreenFct z_to_y, LinealToModelFct x_to_y,
                          LinealToModelFct y_to_z);
void Draw_Lineal(void);

} // extern "C"
