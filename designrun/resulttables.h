// Result tables of the detail document: the tab stops and heading blocks of
// the load-case and combination tables, the member and node table states
// built from a detail point's switches, the combination row writers with
// their underline ranges and factorisation, the support-data table and the
// two small hooks (detail mask, row names of the member values).
//
// Texts are CP850 with the inline markup of the result documents; every byte
// is fixed by the document viewer that reads them.
#pragma once

#include "designrun/detailpoints.h"

#include <cstdint>
#include <cstdio>

struct DetailpointRecord;
struct ExtrInfoCell;

// Group bits of a table state and of the load-case table flags.
enum : int32_t {
    TAB_VERSCHIEBUNGEN = 1,   // displacements (load-case table: switch 3)
    TAB_KRAEFTE = 2,          // forces / support reactions (switch 4)
    TAB_FAKTORISIERUNG = 4    // factorisation column (load-case table: names, switch 5)
};

// Tab stops of a table: at most six positions, the count written and the
// width class (1 or 2).
struct TabStops {
    float stop[6];
    int32_t n;
    int32_t width_class;
};
// Load-case table of a member (node = 0) or node (node = 1) for the flag set.
TabStops Lastfall_Tabstops(int32_t node, int32_t flags);
// Combination table for the group bits and the state's right edge.
TabStops Kombination_Tabstops(int32_t node, int32_t groups, int32_t first_edge, int32_t right_edge);

// Node table state: the member record's layout with the node's own edges;
// the force group only when the node has a support.
void Build_Knoten_Tabellen_Zustand(const DetailpointRecord *record, int32_t point, int32_t has_support,
                                   MemberTableState *state);
// Non-zero when one of the node's three support values is not zero.
int32_t Knoten_Hat_Lager(const float *reals);

// Load-case table flags of a detail record (0: no table).
int32_t Lastfall_Tabellen_Flags(const DetailpointRecord *record, int32_t has_support, int32_t node);

// Heading block, stops and heading lines of the load-case table; 1, or 0 on
// a write error.
int Write_Lastfall_Kopf(FILE *f, int32_t node, int32_t flags);
// One load-case row (number, values, name); 1, or 0 on a write error.
int Write_Stab_Lastfall_Zeile(FILE *f, int32_t flags, int32_t number, const float *values, const char *name);
int Write_Knoten_Lastfall_Zeile(FILE *f, int32_t flags, int32_t number, const float *values, const char *name);

// Combination header of a member / node state (heading block, stops,
// heading and unit lines); the node block names the check. 1, or 0 when the
// state has no group or a write failed.
int Write_Stab_Kombination_Kopf(FILE *f, const MemberTableState *state);
int Write_Knoten_Kombination_Kopf(FILE *f, const MemberTableState *state, int32_t check_number,
                                  const char *check_name);

// Underline range of a value's column; 0 for an index without a column.
int Unterstreichung(int32_t node, int32_t groups, int32_t value, float *from, float *to);

// One combination row; 1 when written, 0 when the state has no group, the
// value's group is not shown or the write failed.
int Write_Stab_Kombination_Zeile(FILE *f, const MemberTableState *state, int32_t value, int32_t is_max,
                                 const float *values, const ExtrInfoCell *cell);
int Write_Knoten_Kombination_Zeile(FILE *f, const MemberTableState *state, int32_t value, int32_t is_max,
                                   const float *values, const ExtrInfoCell *cell);

// Support data of batch node i into its section of NWDP.TMP; 1 when written,
// 0 without NWDP.TMP, outside the batch, without a detail number or support.
int32_t Write_Lagerangaben(int32_t i);

// Hooks: detail mask of batch station i (slot 24) and the row name of a
// member value (slot 32; null outside 0..9).
int32_t Get_Detail_Maske(int32_t i);
const char *Get_Wert_Name(int32_t value);
// Row name of a node value (null outside 0..5).
const char *Get_Knoten_Wert_Name(int32_t value);
// Puts the two hooks into their slots.
void Install_Result_Table_Hooks();

// ---- Table states of the run ------------------------------------------------------
struct Nachweis;
// The member and node table states of the open combination tables and the
// last "Lastkollektiv" / "Extremierung" heading written (the collective or
// extremization itself and the global point; null / -1 none). One record of
// the run.
struct ResultTableState {
    MemberTableState stab;
    MemberTableState knoten;
    const void *last_object;
    int32_t last_point;
};
ResultTableState &Result_Table_State();
// Empties both states and the heading marker (tests and a new run).
void Reset_Result_Tables();

// Fills the state for batch station i unless it already belongs to that
// station (global station index); always 1.
int32_t Set_Stab_Tabelle(int32_t i, MemberTableState *state);
// The same for batch node i with the node's switches and support.
int32_t Set_Knoten_Tabelle(int32_t i, MemberTableState *state);

// Rebuild the member / node state for the point, reset the heading marker
// and, when the state has a group, write the combination header into
// NWDP.TMP (the caller selected the point's section). 1 when written; 0
// without NWDP.TMP, outside the batch or without a detail number.
int32_t Open_Stab_Kombination_Tabelle(int32_t i, void *data, const Nachweis *check);
int32_t Open_Knoten_Kombination_Tabelle(int32_t i, void *data, const Nachweis *check);

// ---- Load-case table body -----------------------------------------------------------
struct ExtractFileReader;
typedef int (*Lastfall_Kopf_Writer)(FILE *f, int32_t node, int32_t flags);
typedef int (*Lastfall_Zeilen_Writer)(FILE *f, int32_t flags, int32_t number, const float *values, const char *name);
// Values of the load case at code index (from 1) for the batch point; 1 when
// it gave them (ten for a member station, six for a node).
typedef int32_t (*Lastfall_Werte_Reader)(int32_t number, int32_t index, int32_t point, ExtractFileReader *reader,
                                         float *values);
struct LastfallTabellenFlags {
    int32_t point;   // batch point
    int32_t flags;   // load-case table flags
};
// The table of the extract's load cases, grouped by action in extract order
// (first appearance), each group led by its title line; a load case without
// an action goes under "?????", imperfections under "Imperfektionen" with
// their imperfection number. A failing row ends the table at once. 1 when
// the whole table was written, 0 otherwise (nothing for empty flags).
int32_t Write_Lastfall_Tabelle(FILE *f, int32_t node, ExtractFileReader *reader, Lastfall_Kopf_Writer header,
                               Lastfall_Zeilen_Writer row, Lastfall_Werte_Reader values,
                               const LastfallTabellenFlags *flags);

// Load-case results of batch station / node i into the point's section of
// NWDP.TMP (last.xtr / klst.xtr of the batch): only with at least one load
// case in the extract, switch 2 and non-empty load-case table flags. 1 when
// the table was written, 0 otherwise.
int32_t Write_Stab_Lastfallergebnisse(int32_t i);
int32_t Write_Knoten_Lastfallergebnisse(int32_t i);

// Section description of batch station i (switch 1) into its section of
// NWDP.TMP: the frame with the description of the point's section kind
// (3 reinforced concrete; 2 steel and aluminium: the material lines of the
// stress texts). 1 when written.
int32_t Write_Querschnittsbeschreibung(int32_t i);

// ---- Titled rows and the extremes over all items ----------------------------------
struct ExtrInfoGrid;
struct MinMaxBlock;
// The run's member state: with a non-empty title " ╬{╬R0xf00} ╬b<title>╬r\n"
// before the row. Into NWDP.TMP (the caller selected the section); 1 when
// the row was written.
int32_t Write_Stab_Kombination_Titelzeile(int32_t value, int32_t is_max, const float *values, const char *title,
                                          const ExtrInfoCell *cell);
// The same for batch node i with the run's node state; no row for a
// displacement of a fixed direction or a reaction of a free direction.
int32_t Write_Knoten_Kombination_Titelzeile(int32_t i, int32_t value, int32_t is_max, const float *values,
                                            const char *title, const ExtrInfoCell *cell);
// "Extremierung der Lastkombinationen" of batch station / node i: for a
// check of more than one item, the minimum and maximum row of every value
// from the point's row of the block (per value the full row of the
// combination that gave its extreme), with the provenance cell of (i, value,
// side) when there is a grid. 1 when written.
int32_t Write_Stab_Extremierung_Gesamt(int32_t i, const MinMaxBlock *block, const Nachweis *check,
                                       ExtrInfoGrid *grid);
int32_t Write_Knoten_Extremierung_Gesamt(int32_t i, const MinMaxBlock *block, const Nachweis *check,
                                         ExtrInfoGrid *grid);

// ---- Row groups of a point while the check runs -----------------------------------
struct Lastkollektiv;
struct Extremierung;
struct Nachweisdaten;
// After a load collective: for batch node i with a detail number and a node
// state with groups (rebuilt for another node), row mode 1 always, row mode
// 2 only when the collective's check counts at most one item: the heading
// " ╬{╬R0xf00} ╬bLastkollektiv <n>[: name]╬r\n" when the collective or node
// differs from the last heading, then the plain row with the six values.
int32_t Write_Knoten_Lastkollektiv_Zeilen(int32_t i, const float *values, const Lastkollektiv *collective,
                                          const ExtrInfoCell *cell);
// After an extremization: the same tests, then the titled node row of the
// value and side, titled "Extremierung <n>[: name]" unless the extremization
// and node equal the last heading (remembered when the row was written).
int32_t Write_Knoten_Extremierung_Zeile(int32_t i, int32_t value, int32_t is_max, const float *values,
                                        const Extremierung *e, const ExtrInfoCell *cell);
// The same two for batch station i with the member state, in its section
// (key 100): a collective's plain row of ten values under its heading, and
// the titled member row of an extremized value 0 to 9. The check decides row
// mode 2; null takes the check the collective (or its group) or the
// extremization names. 1 when a row was written.
int32_t Write_Stab_Lastkollektiv_Zeile(int32_t i, const double *values, const Lastkollektiv *collective,
                                       const Nachweis *check, const ExtrInfoCell *cell);
int32_t Write_Stab_Extremierung_Zeile(int32_t i, int32_t value, int32_t is_max, const double *values,
                                      const Extremierung *e, const Nachweis *check, const ExtrInfoCell *cell);

// ---- Check frames ---------------------------------------------------------------------
// "Nachweis <n>:  <name>" frame of batch station i into its section of
// NWDP.TMP, with the reinforced-concrete check description for check types
// 1-3, 31-35, 41-45; written with switch 11 or, without it, when the member
// state (rebuilt for the point) has a group. 1 when written.
int32_t Write_Nachweis_Tabelle(int32_t i, Nachweisdaten *data, Nachweis *check, int32_t word1, int32_t word2);
// Opens the frame "Nachweis der Lastkombinationen" in CurrentDetailStream for
// batch station i with switch 11 and a check type other than 999 (flags 256
// first). 1 when written.
int32_t Open_Nachweis_Lastkombinationen(int32_t i, Nachweisdaten *data);

// ---- Summaries ------------------------------------------------------------------------
struct NachweisResult;
// "Zusammenfassung:" of batch station i into CurrentDetailStream at the end
// of a check (slot 34): with a filled check result, a non-zero status word
// of the point and the detail mask holding 4 (switches 11 and 13); then the
// summary of the section kind (3: the reinforced-concrete result lines from
// the point's minimum and maximum rows of the load-case and check values,
// read with the stride count + 1, and the check values' provenance grid;
// 2: the steel summary with the check values' rows). 1 when written.
int32_t Write_Nachweis_Zusammenfassung(int32_t i, Nachweisdaten *data, Nachweis *check, NachweisResult *result);
typedef int32_t (*DocHook_Nachweis_Zusammenfassung)(int32_t i, Nachweisdaten *data, Nachweis *check,
                                                   NachweisResult *result);
// "Zusammenfassung aller Nachweise" of batch station i into its section of
// NWDP.TMP after the batch summary (slot 33): with switch 15 and a non-zero
// flag word of the point in the batch result; the point's 16 summary values
// and the batch result's provenance grid go to the lines of the section
// kind (3 reinforced concrete, 2 steel). 1 when written.
int32_t Write_Zusammenfassung_Alle_Nachweise(int32_t i, int32_t flags, const double *values, ExtrInfoGrid *grid);
typedef int32_t (*DocHook_Zusammenfassung_Alle)(int32_t i, int32_t flags, const double *values, ExtrInfoGrid *grid);
