// Handlers of the reinforced-concrete check descriptors: the point handler
// that hands the point's results to the plane-element design in the design's
// layout and takes the design values back, the store handler
// that keeps the governing design values of a point in the batch result (and
// raises the station maxima), and the two combine handlers that forward to
// the plane-element design (rcservices.h).
#pragma once

#include <cstdint>

#include "design/checktype.h"

struct NachweisNodeData;

// Status of a point whose total reinforcement ratio cannot be determined.
constexpr int32_t BETON_RATIO_UNDETERMINED = 0x11000081;

// Keeps the design values `values` of batch point i in the batch row
// `stored` (16 values): with merge 0 they are copied, with merge 1 a stored
// value takes the new one when that is negative (cannot be designed) or when
// both are 0 or more and the new one is larger. Codes 1, 31 and 41 add the
// further values (stored[5] and stored[11], stored[6..9]). Then the base
// reinforcement (first store), the ratio floor from the element thickness and
// the station maxima. 1, or BETON_RATIO_UNDETERMINED.
int32_t Store_Betonnachweis_Result(int32_t merge, Nachweisdaten* data, int32_t i, const double* values,
                                   double* stored, ExtrInfoCell* cell, ExtrInfoGrid* grid);
// The combine handlers: the design's steps with the same arguments; 0 when
// the design is not there.
int32_t Init_Betonnachweis_Extrem(Nachweisdaten* data, int32_t point, int32_t* flags, double* row);
int32_t Calc_Betonnachweis_Bewehrungsgrad(Nachweisdaten* data, int32_t point, int32_t* flags, int32_t n_nw,
                                          double* min_half, double* max_half);

// Member rows of batch station i (Write_Stab_Lastkollektiv_Zeile and
// Write_Stab_Extremierung_Zeile of resulttables.h) for every entry of the
// point's result list that has values (value mark) and an originating
// object, ten load-case values per entry (a list with fewer writes nothing);
// row mode 2 counts the items of the check the list was laid out for. Used
// before the texts of the reinforced-concrete and the steel checks.
void Write_Punkt_Detail_Zeilen(Nachweisdaten* data, int32_t i, const NachweisNodeData* results);

// Designs batch point i for every entry of the engine's point result list:
// only a reinforced-concrete member point (section kind 3 from the
// design-point hook) is designed; its entries go to the design in its layout
// (18 forces, 34 check values per entry) while slot 32 of the result-document
// hooks names the design's values, and the design values come back into the
// entries' check rows (a count by check code). The member rows of the point
// (Write_Punkt_Detail_Zeilen) come first; bar 2 of the progress window goes
// to i + 1. Always 1.
int Calc_Betonnachweis_Punkt(Nachweisdaten* data, int32_t i, NachweisNodeData* results);

// The converters. To the design: entries of component -1 (collectives) and
// 0 to 7 (mapped to the design's components 0, 2, 4, 6, 7, 9, 10, 12) get
// zeroed rows of their own in a scratch block that is kept between points and
// only grows, the first eight load-case values at the mapped force positions
// (the eighth also at 15); other entries are dropped. Null (after the fatal
// "Zu wenig Speicher.") when the block cannot grow.
NachweisNodeData* Convert_To_Beton_Layout(const NachweisNodeData* results);
// Back: the kept entries take the design entry's words with their own
// component and rows again, and the first n design check values (n by check
// code: 1 26, 2/3 17, 31/41 29, 32/42 21, 33/43 28, 34/44 18, 35/45 14, else
// 13; never more than the entry holds).
void Convert_From_Beton_Layout(const NachweisNodeData* design, NachweisNodeData* results, int32_t code);
// Name of design value 0 to 15 in the document texts; null above.
const char* Beton_Wert_Name(int32_t index);
// Releases the scratch block (tests and the end of a process).
void Free_Beton_Scratch();

// Point warning of a reinforced-concrete check: the design's numbered
// message with the station's abscissa and 0 inserted as third argument; its
// answer (0 when the design is not there).
int Report_Beton_Warnung(int32_t member, const float* reals, int32_t code, int32_t check, const char* name,
                         int32_t item);
// Report lines of the design for the writers of the detail texts: the
// design's lines with the arguments unchanged (see rcservices.h); 0 when the
// design is not there.
int Print_Beton_Querschnitt(int32_t point);
int Print_Beton_Parameter(int32_t point, Nachweisdaten* data, Nachweis* check, int32_t word1, int32_t word2);
int Print_Beton_Bewehrung(int32_t point, const void* section, const ExtrInfoGrid* table, int32_t word1,
                          int32_t word2, int32_t status, int32_t n_lf1, const double* min_lf, const double* max_lf,
                          int32_t stride, const double* min_row, const double* row, int32_t table_switch);
int Print_Beton_Bewehrung_Liste(int32_t point, int32_t status, const double* row, const void* table);
// Constant answers for hook tables.
int Beton_Antwort_Null();
int Beton_Antwort_Null_2();
int Beton_Antwort_Eins();
int Beton_Antwort_Eins_2();
