// Provenance of extreme values: beside every extreme value and every
// load-collective sum the engine can record which check, extremization,
// load collective, group, load case and action produced it and with which
// factors.  An ExtrInfoGrid lies parallel to a result block: one chain of
// entries per (point, component, side) and per point one chain in each extra
// column.  All entries of a grid live in one pool addressed by index; a
// chain is linked through `next`; adding costs O(1), emptying a cell splices
// its chain into the free list in O(1), and an exhausted pool grows by
// 2 x rows + 100 entries.  The detail texts print a chain as a short formula
// such as "Nw3:Ex1[max N]:1.35*(Lf1+Lf2)+Ew4".
//
// Provenance is kept only while the run-wide switch is on (the design run
// sets it while it reads its detail points; tests set it); with it off the
// result records carry no grids and nothing is recorded.
#pragma once

#include <cstdint>
#include <cstdio>

#include "design/checkmodel.h"

struct ExtrInfoGrid;

struct ExtrInfoCell {
    int32_t count;        // entries in the chain
    int32_t first;        // index of the first entry, -1 when empty
    int32_t last;         // index of the last entry, -1 when empty
    ExtrInfoGrid* owner;
};

struct ExtrInfoEntry {
    int32_t kind;         // flag word (see the kinds below)
    float factor1;
    float factor2;
    void* object;
    int32_t next;         // next entry of the chain or free list, -1 at the end
};

// Composite item (kind bit EXTRINFO_ITEM): expanded into plain entries.
struct ExtrInfoItem {
    ExtrInfoCell* cell;
    int32_t index1;
    int32_t index2;
    Lastkollektiv* lk;
    Extremierung* ex;
    Lastkollektivgruppe* group;
    Nachweis* check;
};

struct ExtrInfoGrid {
    int32_t rows;
    int32_t cols;         // components with a minimum and a maximum cell
    int32_t extra;        // extra columns per row
    int32_t stride;       // 2 cols + extra
    int32_t longest;      // largest chain since the last reset
    int32_t pool_size;
    ExtrInfoCell* cells;  // rows x stride + 1; the last one heads the free list
    ExtrInfoCell* header;
    ExtrInfoEntry* pool;
};

// Kinds of stored entries.
enum : int32_t {
    EXTRINFO_TERM_LK = 0x1000,       // Lastkollektiv named by a line
    EXTRINFO_LASTFALL = 0x2000,      // load case (or imperfection) of a line
    EXTRINFO_EINWIRKUNG = 0x4000,    // action of a line
    EXTRINFO_NACHWEIS = 0x8000,
    EXTRINFO_EXTREMIERUNG = 0x10000, // factor1 component, factor2 side
    EXTRINFO_LASTKOLLEKTIV = 0x20000,
    EXTRINFO_GRUPPE = 0x40000,       // factor1 component or slot, factor2 side or < 0
    // items added but never stored
    EXTRINFO_CELL = 0x10000000,      // object: an ExtrInfoCell, copied with factor1
    EXTRINFO_ITEM = 0x20000000,      // object: an ExtrInfoItem
    EXTRINFO_NO_GROUP = 0x8000000,   // item: no group and collective entries when a collective is given
    EXTRINFO_LINES = 0x40000000      // item: expand the lines of the collective
};

// The run-wide switch; answers the previous state.
int Set_Extrinfo_Aktiv(int on);
int Is_Extrinfo_Aktiv();

ExtrInfoGrid* New_Extrinfo(int32_t rows, int32_t cols, int32_t extra);
int Init_Extrinfo(int32_t rows, int32_t cols, int32_t extra, ExtrInfoGrid* grid);
void Free_Extrinfo(ExtrInfoGrid* grid);
void Release_Extrinfo(ExtrInfoGrid* grid);
int Reset_Extrinfo(ExtrInfoGrid* grid);

// Cell (row, column, side: 1 maximum, else minimum); null out of range.
ExtrInfoCell* Get_Extrinfo_Cell(ExtrInfoGrid* grid, int32_t row, int32_t col, int32_t side);
ExtrInfoCell* Get_Extrinfo_Cell2(ExtrInfoGrid* grid, int32_t row, int32_t col, int32_t side);
ExtrInfoCell* Get_Extrinfo_Zusatzzelle(ExtrInfoGrid* grid, int32_t row, int32_t j);
ExtrInfoCell* Get_Extrinfo_Zusatzzelle2(ExtrInfoGrid* grid, int32_t row, int32_t j);

// Adding an entry or item: at the end, in front, or replacing the chain.
int Append_Extrinfo_Entry(const ExtrInfoEntry* item, ExtrInfoCell* cell);
int Add_Extrinfo_Entry(const ExtrInfoEntry* item, ExtrInfoCell* cell);
int Set_Extrinfo_Cell_Entry(const ExtrInfoEntry* item, ExtrInfoCell* cell);
// Copies of the source chain, factor1 times the factor (also within one grid).
int Append_Extrinfo_Cell(const ExtrInfoCell* source, ExtrInfoCell* dest, float factor);
int Set_Extrinfo_Cell_Copy(const ExtrInfoCell* source, ExtrInfoCell* dest, float factor);
int Clear_Extrinfo_Cell(ExtrInfoCell* cell);

int Add_Extrinfo_Combination(Nachweis* check, Extremierung* e, Lastkollektiv* lk, Lastkollektivgruppe* group,
                             int32_t index1, int32_t index2, int32_t kind, float factor1, float factor2,
                             ExtrInfoCell* cell);
int Add_Extrinfo_Lastkollektiv_Zeilen(Lastkollektiv* lk, ExtrInfoCell* cell, float scale);

// Option bits of the texts.
enum : int32_t {
    EXTRINFO_OHNE_NACHWEIS = 0x1,
    EXTRINFO_OHNE_EXTREMIERUNG = 0x2,
    EXTRINFO_OHNE_LASTKOLLEKTIV = 0x4,
    EXTRINFO_MIT_NAMEN = 0x8,
    EXTRINFO_OHNE_GRUPPE = 0x10
};

// Text of a chain into the buffer; its length, 0 for an empty chain, -1 on
// error.  A text that does not fit ends in "..." at length size - 1.
int Format_Extrinfo_Text(char* buffer, int size, const ExtrInfoCell* cell, int32_t options, const char* const* names);
// The text broken into lines of the given widths before a "+"; 1, or 0 on
// an error.
int Write_Extrinfo_Text(FILE* stream, const ExtrInfoCell* cell, int32_t options, const char* lead, int first_width,
                        const char* cont, int cont_width, char fill, const char* const* names);

// Scratch form of a grid within one run.  Objects are stored as indices of
// the run's object table, never as addresses; every index, count and chain
// is checked on loading, and a mismatch resets the grid and answers 0.
int Save_Extrinfo(FILE* stream, const ExtrInfoGrid* grid);
int Load_Extrinfo(FILE* stream, ExtrInfoGrid* grid);
int Save_Extrinfo_Hex(FILE* stream, const ExtrInfoGrid* grid);
int Load_Extrinfo_Hex(FILE* stream, ExtrInfoGrid* grid);

// Switch off, forget the object table (tests and a fresh run).
void Reset_Extrinfo_State();
