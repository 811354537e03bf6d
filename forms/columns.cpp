// Column headers, factor legend, tree indentation and colours.
#include "forms/columns.h"

#include "base/trackmem.h"
#include "forms/fieldlabels.h"
#include "forms/viewdraw.h"
#include "otools/olwa.h"
#include "platform/zudizarada.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Lays out and draws the column headers of coefficient lists and keeps the indentation and colours
// of tree-like lists. A table is first given its array by Init_Column_Table, then filled by
// Add_Column, which derives each position from the columns already counted, and finally drawn;
// both header functions share one drawing routine. The tree part is separate and works on the
// single g_tree record, whose base and step set the indentation as well as the limits between
// colour levels. Its palettes are looked up on first use.
void defaults(ColumnEntry* e, int n)
{
    for (int i = 0; i < n; ++i) {
        ColumnEntry& c = e[i];
        Copy_String_N(c.name, "Welcher Faktor ?", sizeof c.name);
        Copy_String_N(c.symbol, "???", sizeof c.symbol);
        Copy_String_N(c.index, "", sizeof c.index);
        Copy_String_N(c.unit, "???", sizeof c.unit);
        // Matches the default width and gap, 63 + 5 = 68, so untouched default columns follow each
        // other without overlap.
        c.x = 68 * i;
        c.value = 6;
        c.width = 63;
        c.gap = 5;
    }
}

// Leaves entries alone, because Init_Column_Table still passes the old pointer on for
// reallocation.
void reset_ints(ColumnTable* t)
{
    t->reserved_a = 0;
    t->left = 0;
    t->reserved_b = 0;
    t->reserved_c = t->reserved_d = 1;
    t->reserved_e = t->reserved_f = 0;
    t->count = 0;
    t->header_end = -1;
    t->capacity = 0;
}

// All n entries are set to the defaults after the reallocation, so earlier contents do not survive
// a repeated call.
ColumnEntry* allocate(ColumnEntry* block, int n)
{
    if (n <= 0) return nullptr;
    auto* e = static_cast<ColumnEntry*>(Realloc_Mem(block, static_cast<int32_t>(sizeof(ColumnEntry)) * n, 1));
    if (e) defaults(e, n);
    return e;
}

// Halves round away from zero: a width of 63 gives 32.
int half(int w) { return static_cast<int>(std::lround(w / 2.0)); }

// Symbols, units and the line; shift moves symbols and units left.
void header(int x, int y, int n, const ColumnEntry* entries, int shift, bool skip_empty_units, bool centred,
            int line_end)
{
    if (n <= 0 || !entries) return;
    Set_Field_Colour(BLACK_CI);
    for (int i = 0; i < n; ++i) {
        const ColumnEntry& e = entries[i];
        // Middle of the column. With x 10, a column at 8 of width 63 and shift 4 this is 10 + 8 +
        // 32 - 4 = 46.
        int c = x + e.x + half(e.width) - shift;
        Set_Field_Font(0x11000);
        // A symbol with an index takes this call whatever centred says; the flag only matters for
        // symbols without one.
        if (e.index[0]) Add_Aligned_Symbol_Label(c, y - 31, e.symbol, e.index, 2, 4, nullptr);
        else if (centred) Add_Centred_Label(c, y - 31, e.symbol, nullptr);
        else Add_Aligned_Label(c, y - 31, e.symbol, 2, 4, nullptr);
    }
    bool any_unit = false;
    for (int i = 0; i < n; ++i) any_unit |= entries[i].unit[0] != '\0';
    // One column with a unit is enough to draw the whole row; the row is dropped only when all
    // units are empty and the caller allows it.
    if (any_unit || !skip_empty_units) {
        Set_Field_Font(0x1000);
        Set_Field_Colour(Nearest_RGB_Color(160, 160, 164));
        for (int i = 0; i < n; ++i) {
            const ColumnEntry& e = entries[i];
            Add_Centred_Label(x + e.x + half(e.width) - shift, y - 15, e.unit, nullptr);
        }
    }
    Set_Field_Font(0x1000);
    Set_Field_Colour(BLACK_CI);
    Set_View_Draw_Mode(1);
    Add_View_Line(x, y - 9, line_end, y - 9);
}

// The value -1 marks a palette that has not been looked up yet.
struct Tree {
    double base = 10.0, step = 20.0;
    int a[3] = {-1, -1, -1};
    int b[3] = {-1, -1, -1};
} g_tree;

void ensure_colours()
{
    // Only entry 0 of each palette is tested, so a negative colour stored there makes the next
    // access reload both palettes.
    if (g_tree.a[0] < 0 || g_tree.b[0] < 0) Init_Tree_Colours();
}

int level_of(double x)
{
    // The deepest limit is tested first. With base 10 and step 20, x from 50 is level 2, from 30
    // level 1, and below that level 0; deeper indents stay at level 2.
    if (x >= g_tree.base + 2 * g_tree.step) return 2;
    if (x >= g_tree.base + g_tree.step) return 1;
    return 0;
}

int clamp_entry(int i) { return std::min(std::max(i, 0), 2); }

}  // namespace

// The old entries pointer is read, so the table must be zeroed or hold an array from an earlier
// call.
void Init_Column_Table(ColumnTable* table, int n)
{
    if (!table) return;
    reset_ints(table);
    table->entries = allocate(table->entries, n);
    table->capacity = table->entries ? n : 0;
}

// The table's own capacity stays 0 here, so Add_Column answers null for it and the caller fills
// the outside array directly.
void Init_Column_Table_Ext(ColumnTable* table, int n, ColumnEntry** entries)
{
    if (!table || !entries) return;
    reset_ints(table);
    *entries = allocate(*entries, n);
}

void Clear_Column_Table(ColumnTable* table)
{
    if (!table) return;
    table->count = 0;
    table->capacity = 0;
    void* block = table->entries;
    Free_Mem(&block);
    table->entries = nullptr;
}

int Column_Table_Width(const ColumnTable* table)
{
    if (!table) return 0;
    int w = table->left + 8;
    for (int i = 0; i < table->count && table->entries; ++i) w += table->entries[i].width + table->entries[i].gap;
    return w;
}

ColumnEntry* Add_Column(ColumnTable* table, const char* name, const char* symbol, const char* index,
                        const char* unit, int value, int width, int gap)
{
    if (!table || !table->entries || table->count >= table->capacity) return nullptr;
    ColumnEntry& e = table->entries[table->count];
    Copy_String_N(e.name, name ? name : "", sizeof e.name);
    Copy_String_N(e.symbol, symbol ? symbol : "", sizeof e.symbol);
    Copy_String_N(e.index, index ? index : "", sizeof e.index);
    Copy_String_N(e.unit, unit ? unit : "", sizeof e.unit);
    e.value = value;
    e.width = width;
    e.gap = gap;
    // Has to come before the count is raised, or the new column would add its own width to its
    // start. With left 0, width 63 and gap 5 the columns start at 8, 76 and 144.
    e.x = Column_Table_Width(table);
    ++table->count;
    return &e;
}

void Draw_Column_Header_Ext(int x, int y, int, int n, const ColumnEntry* entries)
{
    if (n <= 0 || !entries) return;
    // The line ends at the right edge of the last entry by its stored x, so the entries must run
    // from left to right.
    const ColumnEntry& last = entries[n - 1];
    header(x, y, n, entries, 0, false, false, x + last.x + last.width + last.gap);
}

void Draw_Column_Header(int x, int y, const ColumnTable* table)
{
    if (!table) return;
    int font = Get_Field_Font(), colour = Get_Field_Colour();
    int end = x + Column_Table_Width(table);
    // The end x of the line is compared with a value that already includes x, so header_end is a
    // position in the drawing area, not a width. It can lengthen the line but not shorten it.
    if (table->header_end > 0 && table->header_end > end) end = table->header_end;
    header(x, y, table->count, table->entries, 4, true, true, end);
    Set_Field_Font(font);
    Set_Field_Colour(colour);
}

int Draw_Factor_Legend(int x, int y, int count, const ColumnEntry* entries)
{
    if (count <= 0 || !entries) return y;
    Set_Field_Font(0x1000);
    Set_Field_Colour(Nearest_RGB_Color(128, 128, 128));
    int column = 50;
    for (int i = 0; i < count; ++i) {
        const ColumnEntry& e = entries[i];
        if (!e.name[0]) continue;
        // Estimated width of the symbol: 6 symbol and 1 index characters give 48 + 6 + 5 = 59. The
        // widest named entry sets the name column for all rows, with 50 as the minimum.
        int w = 8 * static_cast<int>(std::strlen(e.symbol)) + 6 * static_cast<int>(std::strlen(e.index)) + 5;
        column = std::max(column, w);
    }
    for (int i = 0; i < count; ++i) {
        const ColumnEntry& e = entries[i];
        if (!e.name[0]) continue;
        Add_Symbol_Label(x, y, e.symbol, e.index, nullptr);
        Add_Label(x + column, y, e.name, 1);
        y += 18;
    }
    return y;
}

void Reset_Tree_Indent()
{
    g_tree.base = 10.0;
    g_tree.step = 20.0;
}

// Moves the limits used by level_of too, so colours follow the changed indentation.
void Set_Tree_Indent_Base(double base) { g_tree.base = base; }
void Set_Tree_Indent_Step(double step) { g_tree.step = step; }
int Tree_Indent_X(int level) { return static_cast<int>(level * g_tree.step + g_tree.base); }

void Init_Tree_Colours()
{
    g_tree.a[0] = BLACK_CI;
    g_tree.a[1] = Nearest_Color_Index(132, 97, 66);
    g_tree.a[2] = Nearest_Color_Index(64, 128, 192);
    g_tree.b[0] = BLACK_CI;
    g_tree.b[1] = Nearest_Color_Index(100, 72, 49);
    g_tree.b[2] = Nearest_Color_Index(0, 0, 150);
}

void Set_Tree_Colour(int i, int colour)
{
    // Loading first protects the new colour: on an unset palette a later lookup would run
    // Init_Tree_Colours and overwrite it.
    ensure_colours();
    g_tree.a[clamp_entry(i)] = colour;
}

void Set_Tree_Dark_Colour(int i, int colour)
{
    ensure_colours();
    g_tree.b[clamp_entry(i)] = colour;
}

int Tree_Colour_At(double x)
{
    ensure_colours();
    return g_tree.a[level_of(x)];
}

int Tree_Dark_Colour_At(double x)
{
    ensure_colours();
    return g_tree.b[level_of(x)];
}

// Puts the member initialisers back, indentation included; the next colour access then loads the
// palettes again.
void Reset_Tree_Colours() { g_tree = Tree(); }
