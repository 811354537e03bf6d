// Column headers of coefficient lists (one column per factor: name, formula
// symbol with index, unit), a legend of the factors, and the indentation and
// level colours of tree-like lists.
#pragma once

struct ColumnEntry {
    char name[101];
    char symbol[51];
    char index[11];
    char unit[21];
    int x;      // column start relative to the table
    int value;
    int width;
    int gap;
};

struct ColumnTable {
    int reserved_a;
    int left;         // left offset
    int reserved_b;
    int reserved_c, reserved_d;
    int reserved_e, reserved_f;
    int count;
    ColumnEntry* entries;  // tracked allocation
    int header_end;        // -1: computed
    int capacity;          // entries the array holds (Add_Column refuses more)
};

// A table starts zeroed ({}). Room for n entries with the defaults ("Welcher Faktor ?", "???", "", "???",
// x 68 * i, value 6, width 63, gap 5); count 0.
void Init_Column_Table(ColumnTable* table, int n);
// The same over an array kept outside the table (*entries, reallocated).
void Init_Column_Table_Ext(ColumnTable* table, int n, ColumnEntry** entries);
void Clear_Column_Table(ColumnTable* table);
// left + 8 + the sum of width + gap over the counted entries.
int Column_Table_Width(const ColumnTable* table);
// Appends at position count (null when the array is full): texts cut to 100, 50, 10 and 20 characters, x = the width so far.
ColumnEntry* Add_Column(ColumnTable* table, const char* name, const char* symbol, const char* index,
                        const char* unit, int value, int width, int gap);
// Symbols (font 0x11000) at y - 31, units at y - 15 and a line at y - 9 into
// the current field area.
void Draw_Column_Header_Ext(int x, int y, int unused, int n, const ColumnEntry* entries);
void Draw_Column_Header(int x, int y, const ColumnTable* table);
// One row per entry with a name: symbol and name, 18 pixels apart; answers
// the y below the last row.
int Draw_Factor_Legend(int x, int y, int count, const ColumnEntry* entries);

// Tree indentation: level * step + base (10 and 20 at start), truncated.
void Reset_Tree_Indent();
void Set_Tree_Indent_Base(double base);
void Set_Tree_Indent_Step(double step);
int Tree_Indent_X(int level);
// Palettes of three colours (A normal, B dark); entry 2 from base + 2 step,
// entry 1 from base + step, else entry 0.
void Init_Tree_Colours();
void Set_Tree_Colour(int i, int colour);
void Set_Tree_Dark_Colour(int i, int colour);
int Tree_Colour_At(double x);
int Tree_Dark_Colour_At(double x);
// Palettes unset and the indent at its start values (tests).
void Reset_Tree_Colours();
