// Stress checks of steel and aluminium shell sections (check types 11 and
// 211 with their families 11-13 and 211-213) and their texts: the evaluation
// loop over the result items of a member point (membrane and bending
// stresses, design strengths of the grade, utilisation, status words, seven
// stored values per item), the calc and store handlers of the shell-section
// stress descriptor, the handlers of the default descriptor, and the steel
// contents of the detail document (section and check description, per-check
// summary, summary over all checks, utilisation lines, "Max. Ausnutzung").
// The steel check core is reached through the table of stahlservices.h.
// A check that fails at some station is said once in the design protocol,
// after the stations (Report_Stahl_Ausnutzung).
//
// Texts are CP850 with the inline markup of the documents; the loop texts go
// to CurrentDetailStream and nothing is written while it is null.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

struct ExtrInfoCell;
struct ExtrInfoGrid;
struct Extremierung;
struct Lastkollektiv;
struct Nachweis;
struct Nachweisdaten;
struct Nachweisgruppe;
struct NachweisNodeData;
struct NodeDataItem;

// Status word of a failed evaluation.
constexpr int32_t STAHL_STATUS_FEHLER = 0x12008000;

// A utilisation from this value on fails the check: the documents show it
// as "Nachweis nicht erfüllt" (U = 1.001 and above at three decimals).
constexpr double STAHL_U_GRENZE = 1.0005;
// Warning of the design protocol: a steel check failed at some station.
constexpr int32_t STAHL_WARN_NICHT_ERFUELLT = 6002;

// Option half of a point's option word for the check type (the high 16 bits
// for 211 to 213, else the low 16 bits) and the status word it gives: 0x100,
// plus 0x800 with any of 0x4, 0x8, 0x10, plus 0x2000 (0x4), 0x200 (0x8) and
// 0x400 (0x10).
int32_t Stahl_Optionen(int32_t type_number, int32_t option_word);
int32_t Stahl_Status(int32_t options);

// Calc handler of the shell-section stress descriptor: the member rows of the
// point, the evaluation loop, the point bar; always 1.
int Calc_Schalenspannungen_Punkt(Nachweisdaten* data, int32_t i, NachweisNodeData* list);
// Store handler: on the first call (merge 0), or when the row's utilisation
// (value 5) exceeds the point's summary value 10, value 10 takes it and the
// provenance goes to extra column 10 of the batch grid; answers 256.
int32_t Store_Schalenspannungen_Result(int32_t merge, Nachweisdaten* data, int32_t i, const double* values,
                                       double* stored, ExtrInfoCell* cell, ExtrInfoGrid* grid);
// The evaluation loop of batch station i (only for a steel point, section
// kind 2): every active item of value 3 to 7 or of a collective gets its
// seven values (largest compression, largest tension, governing stress,
// shear, von Mises, U, position of U) and its status word. A grade without
// design strengths marks every such item STAHL_STATUS_FEHLER and ends the
// point; a failing evaluation (also a partial factor that is not positive or
// results that are not finite) marks only its item.
void Check_Schalenspannungen(Nachweisdaten* data, int32_t i, NachweisNodeData* list);

// The failed steel checks of a run. The evaluation loop notes per check the
// stations it evaluated, those where an item reached STAHL_U_GRENZE, and the
// largest U with its member, abscissa and combination. After the stations
// every check whose largest U reached the limit is warned once
// (STAHL_WARN_NICHT_ERFUELLT, the run ends STAT 2), in the order of the
// checks; the notes are cleared then and by the reset (start of a run).
void Reset_Stahl_Ausnutzung();
void Report_Stahl_Ausnutzung(const Nachweisgruppe* checks);
// The text of the warning (without the record head).
std::string Stahl_Ausnutzung_Text(int32_t check, int32_t type, double u, int32_t member, double s,
                                  const std::string& item, int32_t failed, int32_t stations);
// The combination of a result item as the messages name it:
// "Lastkollektiv 1 (Innendruck)", "Lastkollektivgruppe 7, Lastkollektiv 3",
// "Extremierung 2 (max n_m)", "Extremierung 2/1 (min m_l)",
// "Lastkollektivgruppe 7 (max n_m)" (the group's extreme values).
std::string Stahl_Kombination_Name(const NodeDataItem& item);

// Handlers of the default descriptor: the member rows of a collective (when
// one is given) or of an extremization row, then the point bar; flag word 0.
// The store handler answers 0.
int32_t Calc_Default_Lastkollektiv(Nachweisdaten* data, int32_t i, const double* lc_row, double* check_row,
                                   Lastkollektiv* lk, ExtrInfoCell* cell);
int32_t Calc_Default_Extremierung(Nachweisdaten* data, int32_t i, int32_t j, int32_t side, const double* lc_row,
                                  double* check_row, Extremierung* e, ExtrInfoCell* cell);
int32_t Store_Default_Result(int32_t merge, Nachweisdaten* data, int32_t i, const double* values, double* stored,
                             ExtrInfoCell* cell, ExtrInfoGrid* grid);

// Section description of a steel point (inside "Querschnittsbeschreibung" of
// NWDP.TMP): the material line of the first check of types 11-13 and that of
// the first of types 211-213; one line without check data when there is none.
void Write_Stahl_Querschnitt(int32_t i);
// Check description line of the point for the check data.
void Write_Stahl_Nachweis(int32_t i, Nachweisdaten* data);
// Per-check summary into CurrentDetailStream: the utilisation lines (with a
// provenance grid and switches 11 and 18), then "Max. Ausnutzung" with the
// largest U of the point. Rows: value k of the row in which value k is
// extreme at k * stride.
void Write_Stahl_Zusammenfassung(int32_t i, Nachweisdaten* data, Nachweis* check, int32_t status,
                                 const double* lf_rows, int32_t stride, const double* min_rows,
                                 const double* max_rows, ExtrInfoGrid* grid);
// Lines of the summary over all checks into NWDP.TMP: the combination of the
// largest U (with a provenance grid and switches 11 and 18), then "Max.
// Ausnutzung" with summary value 10.
void Write_Stahl_Zusammenfassung_Alle(int32_t i, int32_t flags, const double* values, ExtrInfoGrid* grid);
// Utilisation lines of the point: largest tension, largest compression and by
// status bits the governing, shear and von Mises stress and U, each with its
// combination when the grid holds one. 1 when written.
int Write_Ausnutzung_Tabelle(FILE* f, int32_t i, Nachweisdaten* data, Nachweis* check, int32_t status,
                             int32_t stride, const double* min_rows, const double* max_rows, ExtrInfoGrid* grid);
// "Max. Ausnutzung" line; satisfied below 1.0005. 1 when written.
int Write_Max_Ausnutzung(FILE* f, const char* indent, double u);
// The same into the point's section of NWND.TMP, only for a detail point
// whose mask holds 2 (switch 12). 1 when written.
int Write_Max_Ausnutzung_Punkt(int32_t i, double u);

// Walk predicates: stop at the first check of types 11 to 13 / 211 to 213
// and hand it out through user (a Nachweis**).
int Find_Nachweis_11_13(Nachweis* check, int32_t* index, void* user);
int Find_Nachweis_211_213(Nachweis* check, int32_t* index, void* user);
