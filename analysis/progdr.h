// Run header and program-driver services of the analysis core.
//
// The run header names the run: job prefix, version, program title and
// identification, job title, print-header lines. HDINIT starts it (and with it
// the run-status protocol), PRTHDR fills the print-header fields from the
// user's PRNTHEAD.DEF and the current job, PROGDR prints a classic page header.
// Beside them the small services of the core: command line (CMDARG), digits
// (INTDIG), current drive, date, byte moves, fills and comparisons, trimmed
// lengths. Every routine takes its arguments by reference; a text argument is
// a blank-padded field whose length follows as a trailing argument by value.
#pragma once

#include <cstdint>

struct RunHeader {
    char prefix[4];          // job prefix (first 4 characters of argument 1)
    char version[8];         // "6/2005-1"
    int32_t title_len;       // length of the program title
    char title[80];          // program title ("Berechnung")
    char progid[6];          // "7WNOXA"
    char lines[7][73];       // print-header lines 1..6 (and a 7th for the page header)
    char jobtitle[48];       // job title (basic name of the job, or block "AUFT")
    char suffix[80];         // suffix name of the current job
    char name8[8];           // name field of the page header (not set by the run)
    int32_t page_counter;    // 10000000 after HDINIT
    char page_a[4];          // "0000"
    char page_b[4];          // "0000"
    unsigned char work[100]; // work field, cleared by HDINIT
};

// The one run header of the process; reset to blanks and zeros by its own function.
RunHeader &Run_Header();
void Run_Header_Reset();
// Convenience setters for blank-padded fields of the run header.
void Run_Header_Set_Prefix(const char *prefix, int len);
void Run_Header_Set_Title(const char *title, int len);
// Copies text (len bytes, or up to a NUL) into a field of fieldlen bytes, cut
// or padded with blanks.
void Field_Set(char *field, int fieldlen, const char *text, int len);

// Starts the run header: FEHLE(99), blank print-header lines, PRTHDR, line 5
// blank, page counters 10000000/"0000"/"0000" (also handed out).
void HDINIT(int32_t &counter, char *fa, char *fb, int la = 4, int lb = 4);
// Print-header lines 1..3 from VDAT\PRNTHEAD.DEF, line 4 CurOb_Filername,
// field 5 CurOb_Basicname, field 6 CurOb_Suffixname; each cut or blank-padded.
void PRTHDR(char *f1, char *f2, char *f3, char *f4, char *f5, char *f6,
            int l1, int l2, int l3, int l4, int l5, int l6);
// Page header to a unit from the run header; unit code 0..7 selects the unit
// text; sheet and page numbers printed when positive. Returns the lines used (9).
int PROGDR(int32_t &unit, int32_t &unitcode, int32_t &sheet, int32_t &page);

// Command line: main() hands its arguments over once.
void CMDARG_Set_Args(int argc, char **argv);
// Copies argument n into the field (cut to the field, blank-padded); returns
// and stores its length: 0 for argument 0, -1 for a negative n or a missing one.
int CMDARG(int16_t &n, char *field, int32_t &len, int fieldlen);

// |w| (at most 5) digits of value into the field; '*' where a digit would be
// negative or beyond code 255; w < 0 blanks up to n-1 leading zeros.
void INTDIG(int32_t &value, char *field, int32_t &width, int fieldlen);

// Current drive letter as a number (1 = "A").
int GETDRV();
// Byte move of count bytes, overlapping ranges allowed.
void MOVBYT(void *target, const void *source, int32_t &count);

// Services of the same component that the calculation run does not call.
void NOOP();                                                   // empty routine
int LENTRM(const char *field, int fieldlen);                   // length without trailing blanks
int ENVTRM(const char *name, char *field, int namelen, int fieldlen); // env value into field, trimmed length (0 when unset)
void GETDAT(int32_t &day, int32_t &month, int32_t &year);      // today's date (year with century)
void FLUSHU(int32_t &unit);                                     // flush a formatted unit
void BYTCP2(void *target, const void *source, int16_t &count); // byte copy, 2-byte count
void BYTCP4(void *target, const void *source, int32_t &count); // byte copy, 4-byte count
int BYTCMP(const void *a, const void *b, int32_t &count);      // 0 when equal, else <0 / >0
void BYTFIL(void *target, int16_t &value, int16_t &count);     // fill count bytes with value
void MOVBV2(void *target, const void *source, int16_t count);  // byte move, count by value
void MOVBV4(void *target, const void *source, int32_t count);  // byte move, count by value
// Inserts text (textlen bytes) into field at 1-based column col, cut at the field end.
void TXTINS(char *field, const char *text, int32_t &col, int fieldlen, int textlen);
