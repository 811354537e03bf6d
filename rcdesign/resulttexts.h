// Summary lines of a designed result for the design run: the total
// reinforcement, compression and shear reinforcement and the ratio of one
// result in the point's detail text and in the detail-point list, the table of
// load-case factors of these values for a control point that asks for it,
// the forwarders of the section and parameter echoes, and the two formatting
// routines through which the design texts are printed.
#pragma once

#include <cstdint>
#include <cstdio>

#include "base/numfmt.h"
#include "designrun/faktortabelle.h"

struct Nachweisdaten;
struct Nachweis;
struct ExtrInfoGrid;

// ---- Table of load-case factors ---------------------------------------------------
// The table description (FaktorTable) and the design run's writer of it
// are in designrun/faktortabelle.h.

// Writer of the factorisation table (stream, point, description); 1 when it
// wrote the table. It belongs to the design run, which installs it.
typedef int (*Faktor_Table_Writer)(FILE* stream, int32_t point, const FaktorTable* table);
void Set_Faktorisierung_Table_Writer(Faktor_Table_Writer writer);
// Hands the description to the installed writer; 0 when none is installed or
// an argument is missing.
int Write_Faktorisierung_Table(FILE* stream, int32_t point, const FaktorTable* table);

// ---- Formatting ---------------------------------------------------------------------
// Formatted output to a stream: 1 when written, 0 for a null stream or a
// write error.
int Rc_Print(FILE* stream, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Formatted output into a buffer of the given size (always terminated, cut
// at the size); the length the full text has, or -1 for a missing buffer.
int Rc_Format(char* buffer, size_t size, const char* format, ...) __attribute__((format(printf, 3, 4)));

// Report lines written piece by piece: gathered in memory and handed to
// the stream in one write by finish() (or at the end of the writer's
// life); every put after a failed one is skipped, and `ok` tells, after
// finish(), whether all of them were written.
struct Rc_Text_Writer {
    FILE* f;
    bool ok = true;
    Text_Buffer out;

    explicit Rc_Text_Writer(FILE* stream) : f(stream) {}
    ~Rc_Text_Writer() { finish(); }
    Rc_Text_Writer(const Rc_Text_Writer&) = delete;
    Rc_Text_Writer& operator=(const Rc_Text_Writer&) = delete;
    template <typename... A> void put(const char* format, A... args)
    {
        if (ok)
            ok = f && out.print(format, args...) >= 0;
    }
    void put(const char* text)
    {
        if (ok)
            ok = f != nullptr;
        if (ok)
            out.text(text ? text : "(null)");   // as "%s" writes it
    }
    // Writes what was gathered; false when a put or the write failed.
    bool finish()
    {
        if (ok && out.size() > 0)
            ok = out.write(f) >= 0;
        out.clear();
        return ok;
    }
};

// ---- Echo forwarders ----------------------------------------------------------------
// Section input of the point's element into the detail-point list.
int Print_Nachweis_Querschnitt(int32_t point);
// Check parameters of the point into the detail-point list; the check and
// the two words are not read.
int Print_Nachweis_Parameter(int32_t point, Nachweisdaten* data, Nachweis* check, int32_t word1, int32_t word2);

// ---- Summary lines ------------------------------------------------------------------
// Summary of one result into CurrentDetailStream: value k of `row` at
// k * stride (0 to 3 layers 1o, 2o, 1u, 2u, 4 ratio, 17 to 20 compression
// reinforcement, 21 a_sq, 22 strut angle, 24 v_Rd,ct, 25 v_Rd,max);
// `min_row` is the second row of the design run. With the table switch and
// a control point that asks for it, the values come as a factorisation
// table. 1 when written; 0 without stream, row or plane element.
int Print_Result_Bewehrung(int32_t point, const void* section, const ExtrInfoGrid* table, int32_t word1,
                           int32_t word2, int32_t status, int32_t n_lf1, const double* min_lf, const double* max_lf,
                           int32_t stride, const double* min_row, const double* row, int32_t table_switch);
// The same from the list row of the detail-point list (0 to 3 layers 1o, 2o,
// 1u, 2u, 4 ratio, 5 a_sq, 6 to 9 compression reinforcement, 11 strut angle)
// into the detail-point list.
int Print_Result_Bewehrung_Liste(int32_t point, int32_t status, const double* row, const void* table);
// Factorisation table of the four layers (and a_sq with status bit 0x2) of a
// design-run row / of a list row.
int Print_Result_Faktorisierung(FILE* stream, int32_t point, const void* section, const void* table,
                                int32_t status, int32_t unused, int32_t stride, const double* row,
                                const double* values, int32_t table_switch);
int Print_Result_Faktorisierung_Liste(FILE* stream, int32_t point, int32_t status, int32_t unused,
                                      const double* row, const void* table);

// ---- Shared helpers of the design texts ----------------------------------------------
// The one-character text of FormulaSymbols for the code-page byte; "" when
// the table has no such symbol.
const char* Rc_Symbol(unsigned char byte);
// Section words and values of a design point through the design-point hook;
// false when the hook gives none.
bool Get_Point_Section(int32_t point, const int32_t** words, const float** values);
// The same for a plane element only (section word 0 is 3).
bool Get_Plane_Section(int32_t point, const int32_t** words, const float** values);
