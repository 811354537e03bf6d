// Result-viewer tables of the design run: the column sets of every table
// kind and check type, the table type numbers that the index file names, the
// index file's entry groups, and the table writers that the engine calls after
// each extremization, load collective and load-collective group of a check.
// Besides their table file (X, N or G) the writers evaluate the item once more
// for the nodes of a node batch, write the node rows of the detail document
// and merge the node result into the check's node result.
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

#include "designrun/viewerfiles.h"

struct Nachweisdaten;
struct Nachweis;
struct Extremierung;
struct Lastkollektiv;
struct Lastkollektivgruppe;
struct ExtremierungResult;
struct LastkollektivResult;
struct LastkollektivgruppeResult;
struct NachweisResult;
struct MinMaxBlock;

// Table kinds of the column sets.
enum : int32_t {
    TABLE_LASTKOLLEKTIV = 6,
    TABLE_EXTREMIERUNG = 7,
    TABLE_SUMMARY = 8,
    TABLE_GRUPPE = 14,
    TABLE_CHECK_SUMMARY = 15
};

// Column sets (slots 5 and 4): count and list for the table kind and check
// type; 1, with count 0 and a null list for a kind without columns.
typedef int32_t (*DocHook_Columns)(int32_t kind, int32_t type, int32_t *count, const ViewerColumn **list);
int32_t Get_Stab_Spalten(int32_t kind, int32_t type, int32_t *count, const ViewerColumn **list);
int32_t Get_Knoten_Spalten(int32_t kind, int32_t type, int32_t *count, const ViewerColumn **list);
// Through the slot (4 nodes, 5 stations); count 0 when it is empty.
const ViewerColumn *Viewer_Spalten(int32_t slot, int32_t kind, int32_t type, int32_t *count);

// Table type number of a table class (slot 43); 0 for a class outside 0 to 4
// and, beyond class 0, without check data.
typedef int32_t (*DocHook_TableType)(int32_t table_class, const Nachweisdaten *data);
int32_t Get_Tabellen_Typ(int32_t table_class, const Nachweisdaten *data);
// Key of a collective's sections in lkex.xtr (slot 41): its running index - 1.
typedef int32_t (*DocHook_LkIndex)(const Lastkollektiv *lk);
int32_t Get_Lastkollektiv_Index(const Lastkollektiv *lk);

// ---- Index file of the running check ------------------------------------------------------
// Entry groups: 0 extremizations, 1 load collectives, 2 load-collective groups.
struct ViewerIndexState {
    FILE *file;
    int32_t open[3];
};
ViewerIndexState &Viewer_Index_State();
// Closes the other open groups, opens the group with the type number when it
// is not open, and adds "0 «name»".
void Add_Viewer_Index_Eintrag(int32_t group, int32_t type_number, const char *name);
// "-1" for every open group (extremizations, collectives, groups).
void Close_Viewer_Index_Gruppen();

// ---- Table writers (engine hooks; each answers 1) ---------------------------------------
int Exit_Extremierung_Dokument(Nachweisdaten *data, Nachweis *check, Extremierung *e, ExtremierungResult *result,
                               void *user, int32_t index);
int Exit_ExtremierungTotal_Dokument(Nachweisdaten *data, Nachweis *check, Extremierung *e, NachweisResult *total,
                                    void *user, int32_t index);
int Exit_Lastkollektiv_Dokument(Nachweisdaten *data, Nachweis *check, Lastkollektiv *lk,
                                LastkollektivResult *result, void *user, int32_t index);
int Exit_LastkollektivGruppenLastkollektiv_Dokument(Nachweisdaten *data, Nachweis *check, Lastkollektivgruppe *g,
                                                    Lastkollektiv *lk, LastkollektivResult *result, void *user,
                                                    int32_t index);
int Exit_LastkollektivGruppe_Dokument(Nachweisdaten *data, Nachweis *check, Lastkollektivgruppe *g,
                                      LastkollektivgruppeResult *result, void *user, int32_t index);

// Station rows of an extremization (blocks of the batch stations, point codes)
// and its node part, with the node detail rows when `detail` is set.
void Write_Extremierung_Table(FILE *f, Nachweisdaten *data, Nachweis *check, Extremierung *e,
                              const MinMaxBlock *lf, const MinMaxBlock *nw, const int32_t *codes, int32_t detail);
// Station rows of a collective (mode 1 with its table file) and its node part.
void Write_Lastkollektiv_Table(FILE *f, Nachweisdaten *data, Nachweis *check, Lastkollektiv *lk,
                               LastkollektivResult *result, int32_t mode);

// The columns with every column that reads beyond n_lf load-case or n_nw
// check values turned into a kind without meaning (written as 0).
std::vector<ViewerColumn> Fit_Viewer_Spalten(const ViewerColumn *cols, int32_t n, int32_t n_lf, int32_t n_nw);
// The four arrays of the four-array form for one point: the minimum and the
// maximum row of the load-case and of the check values, each with the stride
// of its number of values + 1 (null arrays for a missing block or point).
void Viewer_Extremwerte(const MinMaxBlock *lf, const MinMaxBlock *nw, int32_t point, const double *arrays[4],
                        int32_t strides[4]);
// Station rows of a four-array table: per batch station (two rows at an
// element junction) the row number, the code and the columns over the
// minimum and maximum rows of the load-case and check values. Codes with
// the message bit are reported with the item's name and number when the name
// is given.
void Write_Viewer_Stationen(FILE *f, const ViewerColumn *cols, int32_t n, const MinMaxBlock *lf,
                            const MinMaxBlock *nw, const int32_t *codes, const Nachweis *check, const char *item,
                            int32_t item_number);
// Node rows of a four-array table (grouped form, minimum and maximum rows).
void Write_Viewer_Knoten(FILE *f, const ViewerColumn *cols, int32_t n, const MinMaxBlock *lf);

// Copies the collective's sections of lkex.xtr (pieces of at most 199
// characters, without the mark lines) to the end of the table file; a
// failed write ends the copy. 1 when lkex.xtr was read to its end.
int32_t Copy_Lkex_Sections(FILE *lkex, FILE *dst, int32_t key);

// The index-file state back to closed (tests).
void Reset_Viewer_Tables();
