// Operating-system services of the platform stand-in: the one translator from
// the system's Windows path forms to Linux paths, file wrappers that find
// package files whatever the case of their names, exclusive temporary files,
// the millisecond clock, the job context behind the CurOb_* queries and the
// adapter that maps POSIX signals onto the Windows signal numbers the program
// prints. All functions have C linkage.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <sys/stat.h>

extern "C" {

// ---- Paths -------------------------------------------------------------------
// Translates a path as the system writes it into a Linux path: '\' becomes
// '/', a leading drive "X:" is dropped ("C:\JOBS\AB01" -> "/JOBS/AB01",
// "D:AB01" -> "AB01"). Case is kept. Returns out, or null when out (of size
// bytes) is too small or an argument is null.
char *plat_path(const char *path, char *out, size_t size);

// Translates the path and, when no file of that exact spelling exists, looks
// for an existing one whose components match case-insensitively (first match
// in directory order). Returns 1 and the existing path in out when found, 0
// with the plain translation in out when not; -1 when out is too small.
int plat_resolve(const char *path, char *out, size_t size);

// File wrappers; every path goes through plat_path. Reading an existing file,
// exists, access, stat, remove and the rename source fall back to the
// case-insensitive match; new files get the spelling given.
FILE *plat_fopen(const char *path, const char *mode);
int plat_exists(const char *path);                    // 1 when it exists
int plat_access(const char *path, int mode);          // as access(2)
int plat_stat(const char *path, struct stat *st);     // as stat(2)
int plat_remove(const char *path);                    // 0 on success
// Exclusive lock of a file for the rest of the process (the file is created
// empty when missing, an existing one is not changed): a handle >= 0; -1 when
// another process holds the lock; -2 when the file cannot be opened.
int plat_lock_file(const char *path);
// Fails (-1, errno EEXIST) when the target exists, as on Windows.
int plat_rename(const char *from, const char *to);
// Renames from over to in one step, replacing an existing target (matched
// case-insensitively, so the file keeps its spelling); 0 on success, else -1
// with errno. For writing a file anew through a work file beside it.
int plat_replace(const char *from, const char *to);
// Creates a directory (the name as given, its parent matched
// case-insensitively); 0 on success, else -1 with errno (EEXIST when a file
// or directory of that name exists).
int plat_mkdir(const char *path);
// Absolute, translated form of path (need not exist); out or null.
char *plat_fullpath(char *out, const char *path, size_t size);

// ---- Terminal text -------------------------------------------------------------
// Writes CP850 text to a terminal stream converted to UTF-8 (files and
// documents stay CP850; only what a person reads on the terminal is
// converted). Returns the number of bytes written, or -1.
int plat_fputs_utf8(const char *cp850, FILE *f);

// ---- Text files ----------------------------------------------------------------
// Opens an existing text file for reading as the program reads its text
// files: code page 850 bytes, up to the end of the file or up to its first
// Ctrl-Z (0x1A, the end mark of DOS text files: a Windows text-mode read ends
// there, and so does this one; what stands behind it is not read). A file
// that begins with the UTF-8 byte-order mark (EF BB BF, "UTF-8 with BOM" of
// the Windows editors) is UTF-8: the mark is skipped and the text read
// converted to code page 850, each character the code page lacks, and each
// byte that is no UTF-8, as "?"; such a file is read whole at the open and
// the stream reads the text in memory. Any other file is read by the stream
// as it stands, once: the end mark is looked for in the bytes as the stream
// reads them. The stream is read only and seekable (a seek to the end looks
// through the rest of the file for the mark); no byte has been read through
// it yet, so the caller may give it a buffer. Null (errno set) when the file
// does not open or read.
FILE *plat_fopen_text(const char *path);

// Text behind the end mark: the path as the caller gave it, the line (from
// 1) of the mark, and how many lines behind it are not read (the rest of the
// mark's own line counts as one when it holds text).
struct PlatTextEnd {
    const char *path;
    long line;
    long lines;
};
// The hook is told, once per file and process, when the reading of a file
// reaches an end mark behind which stands more than blanks, line ends and
// further marks (the bytes behind the mark are then read to see so); a mark
// at the end of a file, behind which nothing or only white space stands, is
// not told. Without a hook nothing is said and nothing noted. Answers the
// previous hook; null removes it.
typedef void (*PlatTextEndHook)(const struct PlatTextEnd *end);
PlatTextEndHook plat_set_text_end_hook(PlatTextEndHook hook);

// What the conversion of a UTF-8 file lost: the path as the caller gave it,
// the line (from 1) of the first character read as "?", that character's
// code point (invalid 0) or, for a byte that is no UTF-8, the byte
// (invalid 1), and how many characters of the file were read as "?".
struct PlatTextLoss {
    const char *path;
    long line;
    unsigned long code;
    int invalid;
    long count;
};
// The hook gets the loss of a converted file once per file and process (the
// first open that converts it); without a hook nothing is said and nothing
// noted. Answers the previous hook; null removes it.
typedef void (*PlatTextLossHook)(const struct PlatTextLoss *loss);
PlatTextLossHook plat_set_text_loss_hook(PlatTextLossHook hook);

// ---- Temporary files -----------------------------------------------------------
// Creates a new empty file exclusively in dir (translated; null or empty dir
// means TMPDIR, else /tmp), named prefix + 6 random characters (null prefix:
// "KBZ"), and writes its name to out. The file stays: the name can never be
// taken by anyone else; the caller removes it. Returns out, or null.
char *plat_temp_file(const char *dir, const char *prefix, char *out, size_t size);

// ---- Starting programs -----------------------------------------------------
// KBZSpawnv with the child's standard output and standard error both going
// to the open descriptor fd (the caller opens and closes it). Same modes and
// answers as KBZSpawnv; -1 for fd < 0.
int plat_spawn_output(int mode, const char *path, const char *const *argv, int fd);

// ---- Clock -------------------------------------------------------------------
// Milliseconds since the process started, monotonic. With the virtual clock
// (plat_test.h, or KBZ_VIRTUAL_CLOCK=1 at start) every read advances it by 1.
int64_t plat_clock_ms(void);
// Same as KBZSleep.
void plat_sleep_ms(int ms);

// ---- Job context behind CurOb_* ---------------------------------------------
enum PlatCurObText {
    PLAT_CUROB_BASICNAME,
    PLAT_CUROB_FILERNAME,
    PLAT_CUROB_SUFFIXNAME,
    PLAT_CUROB_PROGRAMNAME,
    PLAT_CUROB_PROGRAMSTRING,
    PLAT_CUROB_VERSIONSTRING,
    PLAT_CUROB_PROGRAMPATH,
    PLAT_CUROB_PRIVAT_DATAPATH,
};
// A set value (null allowed) hides the environment fallback of that field.
void plat_curob_set_text(enum PlatCurObText field, const char *value);
void plat_curob_set_application_number(int number);
void plat_curob_set_object_id(int id);
// Forgets everything set, so the environment fallbacks apply again.
void plat_curob_reset(void);

// ---- Signals -------------------------------------------------------------------
// Installs, with sigaction and SA_SIGINFO:
//   SIGINT -> brk(2); SIGQUIT, SIGTERM and SIGHUP -> brk(21) (the break
//   signal); SIGFPE -> fatal(8, subcode from si_code, see plat_fpe_subcode);
//   SIGABRT -> fatal(22, 0). SIGPIPE is ignored (a write to a closed pipe
//   fails instead of ending the process).
// Either handler may be null (that signal group is left alone). Handlers
// stay ordinary functions that tests can call directly.
void plat_install_signal_handlers(void (*brk)(int sig), void (*fatal)(int sig, int code));
// SIG_IGN for SIGINT, SIGQUIT, SIGTERM, SIGFPE and SIGABRT.
void plat_ignore_signals(void);
// Windows floating-point subcode for a SIGFPE si_code: FPE_FLTINV 0x81,
// FPE_FLTDIV and FPE_INTDIV 0x83, FPE_FLTOVF and FPE_INTOVF 0x84, FPE_FLTUND
// 0x85, FPE_FLTRES 0x86, raised by raise/kill (si_code <= 0) 0x8c, else 0.
int plat_fpe_subcode(int si_code);

} // extern "C"
