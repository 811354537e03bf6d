// Shared pieces of the result-viewer files of the design run: the file names
// (a prefix letter and three base-36 digits), the index entries that name a
// table for the viewer, the value rows in their four forms, the viewer column
// settings (the file counters of the five table prefixes) and the progress
// texts that the check hooks show before each extremization and collective.
//
// A value row writes every value as " %.5le" after cleaning it (below 1e-30
// in magnitude it is 0, beyond 1e30 it is clamped); a column without a value
// (negative index) writes " 0".
#pragma once

#include <cstdint>
#include <cstdio>

struct Nachweisdaten;
struct Nachweis;
struct Extremierung;
struct Lastkollektiv;
struct Lastkollektivgruppe;

// ---- Names --------------------------------------------------------------------
// Buffer size that holds every name of a one-letter prefix.
constexpr int VIEWER_NAME_SIZE = 32;
// prefix + three base-36 digits + ".RVW"; from 36^3 on prefix + "_%d.RVW"; a
// negative number leaves only the prefix. The buffer holds
// VIEWER_NAME_SIZE characters.
void Make_Result_Viewer_Name(char *buffer, const char *prefix, int32_t number);

// ---- Index entries --------------------------------------------------------------
// Kinds of an index entry and of the table classes.
enum : int32_t {
    VIEWER_SUMMARY = 0,        // batch summary BEMS.RVW
    VIEWER_EXTREMIERUNG = 1,
    VIEWER_LASTKOLLEKTIV = 2,
    VIEWER_CHECK_SUMMARY = 3,  // summary of one check (T)
    VIEWER_GRUPPE = 4,
    VIEWER_CHECK = 5           // the check's index file (A)
};
// Number and texts of an index entry: (object, kind, out number, out text,
// out second text or null when the entry has none) -> 1, or 0 for no entry.
typedef int (*Viewer_Index_Provider)(void *object, int32_t kind, int32_t *number, const char **text,
                                     const char **second);
// The built-in provider (texts in a module buffer until the next call).
int Get_Viewer_Index_Texte(void *object, int32_t kind, int32_t *number, const char **text, const char **second);
// Number and texts through result-document slot 45 or the built-in provider.
int Viewer_Index_Texte(void *object, int32_t kind, int32_t *number, const char **text, const char **second);
// "RESVIEWR 200", the number, the text and, when there is one, the second
// text; nothing for a null stream or a refused entry. The stream's error
// state (0 for a null stream).
int Write_Result_Viewer_Index(FILE *f, void *object, int32_t kind);

// ---- Value rows -------------------------------------------------------------------
struct ViewerColumn {
    int32_t kind;
    int32_t index;
};
// Switches of the row header (initial 6): the value count, the first and the
// second row number; VIEWER_ROW_FLAT suppresses the header's line feed and the
// line breaks within the row.
enum : int32_t {
    VIEWER_ROW_COUNT = 1,
    VIEWER_ROW_FIRST = 2,
    VIEWER_ROW_SECOND = 4,
    VIEWER_ROW_FLAT = 0x100000
};
int32_t &Viewer_Row_Header();

// The value as written: 0 below 1e-30 in magnitude, clamped to +-1e30.
double Clean_Viewer_Value(double v);

// Grouped form: no header; kind 2 reads a1[index * s1], kind 3 a2[index * s2],
// every other kind 0; a line break after every tenth value and at the end of
// a non-empty line.
void Write_Viewer_Zeile_Gruppiert(FILE *f, const ViewerColumn *cols, int32_t n, const double *a1, int32_t s1,
                                  const double *a2, int32_t s2);
// Plain form: header, then values[index] for every column, one line feed.
void Write_Viewer_Zeile(FILE *f, int32_t first, int32_t second, const ViewerColumn *cols, int32_t n,
                        const double *values);
// Two arrays: header, kind 0 a0[index], kind 1 a1[index], others 0.
void Write_Viewer_Zeile2(FILE *f, int32_t first, int32_t second, const ViewerColumn *cols, int32_t n,
                         const double *a0, const double *a1);
// Four arrays with their strides: kinds 2 to 5 read array k - 2 at
// index * stride; kinds 9 to 12 array k - 9 at j + i * (stride - 1) with
// j = index >> 16 and i = index & 0xffff; others 0.
void Write_Viewer_Zeile4(FILE *f, int32_t first, int32_t second, const ViewerColumn *cols, int32_t n,
                         const double *const arrays[4], const int32_t strides[4]);
// The value that the four-array form reads for a column (not yet cleaned);
// 0 for a negative index and for every other kind.
double Viewer_Spaltenwert(ViewerColumn c, const double *const arrays[4], const int32_t strides[4]);

// ---- Rows of the member stations ----------------------------------------------------
// Rows of a member station in a viewer table: 1 at a member's end, 2 at a
// junction of two elements inside a member.
int32_t Viewer_Station_Zeilen(int32_t station);
// Rows of all stations before the station (global indices).
int32_t Viewer_Zeilen_Vor(int32_t station);

// ---- Viewer column settings (file counters) ------------------------------------------
// One counter per table prefix, in this order.
enum : int32_t { VIEWER_A = 0, VIEWER_T = 1, VIEWER_G = 2, VIEWER_X = 3, VIEWER_N = 4, VIEWER_PREFIXES = 5 };
struct ViewerColumnSettings {
    int32_t value[VIEWER_PREFIXES];    // the next number of each prefix
    int32_t largest[VIEWER_PREFIXES];  // the largest value ever set or used
    int32_t saved[VIEWER_PREFIXES];    // copy taken at the start of the run
    int32_t append;                    // every batch appends, no index entries
};
ViewerColumnSettings &Viewer_Column_Settings();
// Record of the setter and the getter: level 2 sets the first value, level 3
// the first two and so on, beyond 5 all five; below 2 none.
struct ViewerColumnRecord {
    int32_t level;
    int32_t append;
    int32_t value[VIEWER_PREFIXES];
};
void Set_Viewer_Column_Settings(const ViewerColumnRecord *record);
// The largest values into the record (all five); the append switch too.
void Get_Viewer_Column_Settings(ViewerColumnRecord *record);
// Kept at the start of the run, restored at the start of every batch.
void Save_Viewer_Column_Settings();
void Restore_Viewer_Column_Settings();
// The next number of the prefix; the counter moves on and the largest used
// number is remembered.
int32_t Next_Viewer_Nummer(int32_t prefix);
// Program start: counters 0, row header 6 (tests and a new process).
void Reset_Viewer_Files();

// ---- Progress hooks of the check items (each answers 1) --------------------------------
int Init_Extremierung_Dokument(Nachweisdaten *data, Nachweis *check, Extremierung *e, void *user, int32_t index);
int Init_ExtremierungTotal_Dokument(Nachweisdaten *data, Nachweis *check, Extremierung *e, void *user,
                                    int32_t index);
int Init_Lastkollektiv_Dokument(Nachweisdaten *data, Nachweis *check, Lastkollektiv *lk, void *user,
                                int32_t index);
int Init_LastkollektivGruppe_Dokument(Nachweisdaten *data, Nachweis *check, Lastkollektivgruppe *g, void *user,
                                      int32_t index);
int Init_LastkollektivGruppenLastkollektiv_Dokument(Nachweisdaten *data, Nachweis *check, Lastkollektivgruppe *g,
                                                    Lastkollektiv *lk, void *user, int32_t index);
