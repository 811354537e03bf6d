// Document writer, tables: DadTabelle writes columns and rows as one
// "#SHOWTABLE" block (computed widths, spanning headings, column headings,
// units, cells by column kind, marked extremes, condensed tables, a sum row,
// footnote markers, rules and extra lines); Dad_Value_Table writes the
// transposed table of quantities; the inline commands draw rules and fills
// inside a row.
//
// Caller records are read through the column's data pointer and byte stride
// (use offsetof / sizeof of the record). Values with a meaning of their own:
// +-1e100 infinite, 2e100 "n.e." (not determined), 3e100 "auto", -2e100
// "---", -3e100 blank. Every cell is written literally.
#pragma once

#include <cstdint>
#include <cstdio>

// One column, filled by the caller on top of Init_Dad_Columns' start values.
struct DadTabColumn {
    char heading1[100];     // spanning heading; "=" continues the span of the column before
    char heading2[75];      // "Nr"; leading "-" left-, "+" right-aligned, else centred
    char kind[45];          // "TXT", "CHAR", "GEW", "ZZ" (start) or the unit of a numeric column
    int32_t width;          // minimum width in characters (4)
    int32_t decimals;       // numeric: decimals; TXT: bytes per text; ZZ: first row number
    const void* data;       // doubles, fixed-length texts, characters or DadBarLayer records
    int32_t stride;         // > 0: row i at data + i * stride bytes (-1)
    double factor;          // numeric values printed times the factor (1)
    int32_t marking1;       // underlined: 0 none, 1 largest, -1 smallest, 2 / -2 largest / smallest
    int32_t marking2;       //   absolute, 3 both absolute extremes; marking 2: bold
    const int32_t* bold_rows;      // per row, non-zero: bold cell
    int32_t sum;                   // non-zero: summed in a sum row
    const int32_t* footnote_keys;  // per row the key of a footnote marker
    int32_t vertical_line;         // a vertical line follows the column (1)
};

// Record of one reinforcement layer read by a "GEW" column.
struct DadBarLayer {
    int32_t bars;            // 0: empty cell, negative: "---"
    int32_t per_bundle;      // 2 and more: bundles
    int32_t diameter_index;  // into Dad_Bar_Diameter
};
// Bar diameter in mm of index 0..11 (6, 8, 10, 12, 14, 16, 20, 25, 28, 32,
// 18, 22); 0 outside.
double Dad_Bar_Diameter(int index);

// Flags of DadTabelle.
enum : int32_t {
    DAD_TAB_NO_UNITS = 0x1,
    DAD_TAB_SKIP_ZERO_ROWS = 0x2,
    DAD_TAB_NO_MOVES = 0x4,
    DAD_TAB_LAYOUT_2 = 0x8,
    DAD_TAB_CONDENSED = 0x10,
    DAD_TAB_WIDEST_VALUE = 0x20,
    DAD_TAB_PAGE_FLAGS = 0x40,
    DAD_TAB_NO_AUTO_WIDTH = 0x80,
    DAD_TAB_EXTREME_ROWS = 0x100,
    DAD_TAB_REVERSED = 0x200,
    DAD_TAB_PAGE_FLAGS_896 = 0x400,
};

// (Re)allocates *columns (tracked) for n descriptors, all at their start
// values, and remembers n as the allocated count. Answers the array.
DadTabColumn* Init_Dad_Columns(int32_t n, DadTabColumn** columns);
int32_t Get_Dad_Columns_Allocated();
// For writers that build their descriptors themselves: the count DadTabelle
// accepts, and the start values of one descriptor.
void Set_Dad_Columns_Allocated(int32_t n);
void Dad_Column_Start_Values(DadTabColumn* column);
// 0 for "TXT", "CHAR", "GEW", "ZZ", else 1.
int Dad_Column_Is_Numeric(const DadTabColumn* column);

// The table. visible and row_rules: one int per row or null; extreme: the
// extreme selection (beyond the column count: over all numeric columns);
// heading_counts: three counts of heading_lines written before the layout
// line, or null. More columns than allocated end the program through the
// memory stop after the message "Fehler in Funktion 'DadTabelle': zu wenig
// Spalten allociert! -> Programmabbruch".
void DadTabelle(FILE* file, int32_t columns, int32_t rows, const DadTabColumn* cols, const int32_t* visible,
                const int32_t* row_rules, int32_t extreme, int32_t flags, const int32_t* heading_counts,
                const char* const* heading_lines, int32_t extra_count, const char* const* extra_lines);

struct DadTabOptions {
    int32_t flags;
    int32_t* visible;              // per row, all 1 after Init_Dad_Table_Options
    const int32_t* row_rules;      // per row or null
    const int32_t* extra_rules;    // per output row: a rule below it, or null
    int32_t change_column;         // -1: none
    int32_t extra_count;
    const char* const* extra_lines;
};
void Init_Dad_Table_Options(DadTabOptions* options, int32_t rows);
void Free_Dad_Table_Options(DadTabOptions* options);
// DadTabelle with the options (start values when null), no heading lines.
void Dad_Table(FILE* file, int32_t rows, int32_t columns, const DadTabColumn* cols, const DadTabOptions* options);
// Row count from which a table is laid out with flag 640 (100).
void Set_Dad_Table_Page_Rows(int32_t rows);

// Footnote markers: marker up to 9 characters, note up to 199.
// Answers the new count; 0 when the marker is registered, -1 when only the
// key is.
int32_t Add_Dad_Footnote(int32_t key, const char* marker, const char* note);
int32_t Get_Dad_Footnote_Count();
void Clear_Dad_Footnotes();

// Row of the largest (mode 0), smallest (1), largest absolute (2) or
// smallest absolute (3) value among the rows whose flag is set (all for
// null flags), first on ties, skipping +-2e100 and +-3e100; -1 when none.
int32_t Dad_Column_Extreme(int32_t mode, int32_t rows, const double* values, const int32_t* flags);

// One quantity of Dad_Value_Table, formatted like a column.
struct DadValueRow {
    char name[45];
    char kind[15];  // unit, or "GEW"
    int32_t width;
    int32_t decimals;
    const void* data;  // the m values
    double factor;
};
void Dad_Value_Table(FILE* file, int32_t quantities, int32_t values, const DadValueRow* rows);

// Inline commands inside a row (values clamped to 0..1 where noted).
void Dad_Table_Rule(FILE* file, double x);
void Dad_Table_Double_Rule(FILE* file, double x);
void Dad_Table_Line(FILE* file, double a, double b, double c, double d);                   // c, d clamped
void Dad_Table_Fill(FILE* file, int32_t flag, int32_t n, double a, double b, double c, double d);  // c, d clamped
void Dad_Table_Fill_Whole(FILE* file, int32_t flag, int32_t n);

// Allocated count, page rows, footnotes and the running options back to start.
void Reset_Dad_Table_State();
