// Check documents of the design run: the hooks that frame every check
// (Init_Nachweis_Dokument, Exit_Nachweis_Dokument) with the check's progress
// texts, its index file (A) and summary table (T), the node result of the
// check, the per-point frames and summaries in the detail text, and the node-
// result texts NWND.TMP / EXND.TMP that collect a check's point texts until
// the check ends; after every batch the batch summary BEMS.RVW.
//
// Viewer files are opened with "w" in the first batch (station and node
// windows both starting at 0) and with "a" in every later batch, so that a
// check's files keep their names and collect the rows of all batches; only
// the first batch writes index headers and the index file.
#pragma once

#include <cstdint>
#include <cstdio>

struct Nachweisdaten;
struct Nachweis;
struct NachweisResult;
struct NachweisgruppeResult;

// ---- Batch mode and table files ---------------------------------------------------
// 1 in the first batch (and not appending by the column settings).
int32_t Viewer_Erster_Batch();
// Opens the next table file of the prefix (name into `name`, which holds
// VIEWER_NAME_SIZE characters) in the batch mode, with the index header of
// the object and class in the first batch; null when the output query (slot
// 46) skips the class for the check (no counter moves on then) or the file
// cannot be opened.
FILE *Open_Viewer_Tabelle(int32_t prefix, const char *letter, void *check, void *object, int32_t table_class,
                          char *name);

// ---- Hooks of a check ---------------------------------------------------------------------
int Init_Nachweis_Dokument(Nachweisdaten *data, Nachweis *check, void *user, int32_t index);
int Exit_Nachweis_Dokument(Nachweisdaten *data, Nachweis *check, NachweisResult *result, void *user, int32_t index);
// Batch summary BEMS.RVW and the summaries over all checks of the detail
// stations.
void Write_Bemessung_Zusammenfassung(NachweisgruppeResult *result);

// The node result of the running check (null outside a node batch).
NachweisResult *Nachweis_Knoten_Result();

// ---- Point dispatchers (batch point i) ------------------------------------------------
// A member point takes part unless the check's flags leave its member out.
int32_t Stab_Im_Nachweis(int32_t i, const Nachweisdaten *data);
void Write_Stab_Nachweis_Rahmen(int32_t i, Nachweisdaten *data, Nachweis *check);
void Open_Stab_Nachweis(int32_t i, Nachweisdaten *data, Nachweis *check);
void Close_Stab_Nachweis(int32_t i, Nachweisdaten *data, Nachweis *check, NachweisResult *result);
void Write_Stab_Nachweis_Zusammenfassung(int32_t i, Nachweisdaten *data, Nachweis *check, NachweisResult *result);
void Close_Knoten_Nachweis(int32_t i, Nachweisdaten *data, Nachweis *check);
void Write_Stab_Zusammenfassung_Alle(int32_t i, NachweisgruppeResult *result);
void Write_Knoten_Kombination_Start(int32_t i, Nachweisdaten *data, Nachweis *check);
// Export twins: the export slots (empty in the design run) around EXND.TMP.
void Open_Export_Stab_Nachweis(int32_t i, Nachweisdaten *data, Nachweis *check);
void Close_Export_Stab_Nachweis(int32_t i, Nachweisdaten *data, Nachweis *check, NachweisResult *result);
void Close_Export_Knoten_Nachweis(int32_t i, Nachweisdaten *data, Nachweis *check);
void Write_Export_Zusammenfassung_Alle(int32_t i, NachweisgruppeResult *result);

// Closes an index file left open, frees the node result, closes NWND.TMP and
// EXND.TMP (tests and the end of a run).
void Reset_Check_Documents();
