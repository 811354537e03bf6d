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
// (the address space of the original 32-bit program); 0 when unknown.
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

} // extern "C"
