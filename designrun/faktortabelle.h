// Lines of load-case factors of summary values: each value of a point as
// its formatted text, followed by the combination that produced it (its
// provenance cell), broken into continuation lines that are filled with dots.
// The steel texts write their utilisation lines with it, and the
// reinforced-concrete summaries hand it a table description.
#pragma once

#include <cstdint>
#include <cstdio>

struct ExtrInfoCell;

// One line: the formatted value and its provenance cell (null: no text).
struct FaktorZeile {
    const char* text;
    const ExtrInfoCell* cell;
};

// Writes the lines with the indent: the value texts left-justified in the
// largest text width W, then the cell's text in the remaining width of the
// line (width, or W + 30 when W + 29 reaches it), continued under the cell
// text after (indent + W + 3) blanks and "...". 1 when written.
int Write_Faktor_Zeilen(FILE* f, const char* indent, int width, const FaktorZeile* lines, int n);

// ---- Table description of the reinforced-concrete summaries ------------------------
// One column: where its value stands (block 5: the design run's row of a
// check value, value k at k * stride with its provenance in the maximum cell
// of value k; block 1: the point's summary row, value k at k with its
// provenance in extra column k) and its printf format.
struct FaktorColumn {
    int32_t block;
    int32_t value;
    const char* format;
};

struct FaktorTable {
    int32_t words[4];      // fixed words 7, 8, -1 and the line width 81
    int32_t prefixLength;  // length of the line prefix
    const char* prefix;
    int32_t count;         // columns in use
    FaktorColumn columns[5];
    const void* table;     // the provenance grid of the values (may be null)
    int32_t stride;        // of block 5
    const double* row;     // the second row of the design run (not read)
    const double* values;  // the value row
};

// Writes one line per column of the description for batch point `point`;
// 1 when written, 0 for a missing stream, description or value row, a
// column of another block, or a write error.
int Write_Faktorisierung_Tabelle(FILE* f, int32_t point, const FaktorTable* table);
