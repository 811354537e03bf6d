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
// Buffered drawing state: -1 only answers it; any other value sets it and
// answers the previous one. Drawing is immediate either way.
int pxBuff(int state);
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

// ---- Property sheets (the part the program uses so far) -----------------------
// A stack of modal sheets. Define_Prop_Sheet pushes one (journal
// "SHEET-DEFINE "title" x1 y1 x2 y2"); Activate_Prop_Sheet draws its box and
// title; Undefine_Prop_Sheet pops it and restores the screen under it
// ("SHEET-UNDEFINE"). Edit_Prop_Sheet answers from the scripted queue:
//   a sheet code: that code;
//   a click inside an escape area: the area's code (the click stays queued
//     for the area's own input loop);
//   a key while an escape area takes mouse-move events: that area's code (the
//     key stays queued); otherwise Esc gives the break code and other keys are
//     taken and ignored; a click outside every area is taken and ignored;
//   an empty queue: the break code (Set_Windows_Break_Button), else -1.
// 1000 empty answers in a row end the process with a diagnostic, so a
// dialog loop that never ends shows up in tests instead of hanging.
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

// ---- Keyboard and mouse ------------------------------------------------------
// One scripted event queue (plat_test.h) of keys and mouse clicks.
// hitkey: the key at the head of the queue without taking it, or -1.
// getkey: takes the key at the head; 27 (Esc) and the journal line
// "SCRIPT-EMPTY" when no key is queued.
// Get_Mouse_Event: takes a click at the head (M_XPOS, M_YPOS, M_LEFT = 1);
// otherwise the button is released (M_LEFT = 0) and nothing is taken.
int hitkey(void);
int getkey(void);
void Get_Mouse_Event(void);
extern int M_XPOS, M_YPOS, M_LEFT, M_RIGHT, M_SCROLL;
// Kind of the event at the head of the queue when the mask holds it (0x10000
// a key, 0x2 a left click; a click's position is put into M_XPOS/M_YPOS),
// without taking it; 0x40000000 for an empty queue when the mask holds that
// bit; else 0. msg is accepted and ignored.
int GetKBZMessage(int mask, int *msg);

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

} // extern "C"
