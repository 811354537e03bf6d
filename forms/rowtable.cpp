// Row tables: rows as copies of the caller's records in a doubly linked list,
// drawn into a scroll area with their buttons, and the column menu.
#include "forms/rowtable.h"

#include "forms/scrollarea.h"
#include "forms/scrollarea_internal.h"
#include "platform/zudibutton.h"
#include "platform/zudizarada.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

// Shows lists of fixed-size records as rows in a scroll area and lets the user delete, duplicate,
// append, sort and fill them. A table occupies a slot of g_tables from Define_Row_Table until it
// is undefined. Draw_Row_Table adds pictures and choice regions whose targets are fields of the
// slot; Handle_Row_Table zeroes these fields, passes the press to the area and acts on the field
// that was set. The regions carry row numbers, so after a change of the rows the caller has to
// clear the area and draw again. The menu handlers find their table and column in g_current and
// g_current_column.
struct RowNode {
    void* record;
    RowNode* prev;
    RowNode* next;
};

// Belongs to the marker list of its table and is deleted by undefine, so the address
// Add_Column_Marker returns must not be used after that. x and y are the centre of the marker
// picture. The two flags hold the masked bit: a fillable column has 2 here, not 1.
struct RowTableColumn {
    std::string format;
    int x = 0, y = 0;
    int user = 0;
    size_t offset = 0;
    int sortable = 0, fillable = 0;
    RowTableColumn* next = nullptr;
};

namespace {

struct RowButton {
    int on = 0, dx = 0, dy = 0;
};

// first, last and count have to agree; insert_after, unlink and clear_rows keep them so. Regions
// in the scroll area point at the chosen_ fields and new_request, so a table has to stay at its
// place in g_tables while it is drawn.
struct RowTable {
    int used = 0;
    int area = -1;
    int unused = 0;
    int count = 0;
    int row_size = 0;
    int y = 0, x_left = 0, x_right = 0;
    int row_height = 0;
    intptr_t new_request = 0;
    int max_rows = 0;
    RowButton del, dup, add, numbers;
    intptr_t chosen_delete = 0, chosen_duplicate = 0;  // 1-based row numbers, 0 none
    RowDrawFct draw = nullptr;
    RowTableColumn* first_marker = nullptr;
    RowTableColumn* last_marker = nullptr;
    intptr_t chosen_marker = 0;                         // 1-based marker number
    RowNode* templ = nullptr;
    RowNode* first = nullptr;
    RowNode* last = nullptr;
    // Place of the First_Row / Next_Row iteration. There is one per table, so two nested loops
    // over the same table disturb each other.
    RowNode* cursor = nullptr;
};

// The built-in images: size on the screen and palette, resolved once.
struct ImageData {
    int width, height;
    // Number of entries in use in rgb and resolved, at most 7.
    int colours;
    int rgb[7][3];
    bool rgb_nearest;   // resolved with Nearest_RGB_Color, else Nearest_Color_Index
    int resolved[7];
};

// The order is that of the RowImage values, because Row_Table_Image uses the value as index.
ImageData g_images[] = {
    {14, 16, 6, {{0, 0, 0}, {255, 255, 255}, {0, 0, 255}, {255, 138, 138}, {187, 187, 187}, {255, 0, 0}}, true, {}},
    {18, 16, 7,
     {{0, 0, 0}, {255, 255, 255}, {0, 0, 255}, {0, 128, 128}, {128, 128, 128}, {200, 200, 170}, {0, 160, 192}},
     false, {}},
    {18, 16, 3, {{0, 0, 0}, {255, 255, 255}, {255, 0, 0}}, false, {}},
    {35, 16, 5, {{0, 0, 0}, {255, 255, 255}, {255, 255, 0}, {239, 195, 0}, {224, 160, 64}}, false, {}},
    {28, 16, 5, {{208, 208, 208}, {240, 240, 240}, {64, 160, 192}, {128, 192, 192}, {176, 176, 176}}, false, {}},
};

RowTable g_tables[MAX_ROW_TABLES];
bool g_started = false;
// Set by Handle_Row_Table around the menu call and null otherwise: the menu handlers take two ints
// and have no other way to learn their table.
RowTable* g_current = nullptr;
RowTableColumn* g_current_column = nullptr;

void resolve_palettes()
{
    for (ImageData& im : g_images)
        for (int i = 0; i < im.colours; ++i)
            im.resolved[i] = im.rgb_nearest ? Nearest_RGB_Color(im.rgb[i][0], im.rgb[i][1], im.rgb[i][2])
                                            : Nearest_Color_Index(im.rgb[i][0], im.rgb[i][1], im.rgb[i][2]);
}

// The gate for slot numbers: null outside the range and for a free slot, which lets the public
// functions return quietly.
RowTable* table(int slot)
{
    if (slot < 0 || slot >= MAX_ROW_TABLES || !g_tables[slot].used) return nullptr;
    return &g_tables[slot];
}

// A node with a copy of the record (zeros for none); null when out of memory.
RowNode* new_node(const RowTable& t, const void* record)
{
    auto* n = static_cast<RowNode*>(std::malloc(sizeof(RowNode)));
    // At least one byte is requested, since calloc of 0 bytes may return null and would look like
    // a lack of memory. record has to supply row_size bytes, as that many are copied.
    void* rec = std::calloc(1, t.row_size > 0 ? static_cast<size_t>(t.row_size) : 1);
    // free accepts null, so whichever of the two blocks was obtained is given back.
    if (!n || !rec) {
        std::free(n);
        std::free(rec);
        return nullptr;
    }
    if (record && t.row_size > 0) std::memcpy(rec, record, static_cast<size_t>(t.row_size));
    n->record = rec;
    n->prev = n->next = nullptr;
    return n;
}

void free_node(RowNode* n)
{
    if (!n) return;
    std::free(n->record);
    std::free(n);
}

// With at null the node becomes the first one. Passing t.last appends, also in an empty table,
// where last is null and the node becomes both first and last.
void insert_after(RowTable& t, RowNode* at, RowNode* n)
{
    n->prev = at;
    n->next = at ? at->next : t.first;
    if (n->next) n->next->prev = n;
    else t.last = n;
    if (at) at->next = n;
    else t.first = n;
    ++t.count;
}

void unlink(RowTable& t, RowNode* n)
{
    if (n->prev) n->prev->next = n->next;
    else t.first = n->next;
    if (n->next) n->next->prev = n->prev;
    else t.last = n->prev;
    // An iteration standing on this node would keep a freed address, so it moves on to the
    // following node, or to null at the end.
    if (t.cursor == n) t.cursor = n->next;
    --t.count;
    free_node(n);
}

// Row numbers start at 1. 0, the value of an unset chosen_ field, gives null, as does a number
// past the last row, so a field can be tested and its row fetched in one step.
RowNode* node_at(const RowTable& t, intptr_t number)
{
    RowNode* n = t.first;
    for (intptr_t k = 1; n && k < number; ++k) n = n->next;
    return number >= 1 ? n : nullptr;
}

RowTableColumn* marker_at(const RowTable& t, intptr_t number)
{
    RowTableColumn* c = t.first_marker;
    for (intptr_t k = 1; c && k < number; ++k) c = c->next;
    return number >= 1 ? c : nullptr;
}

// Copied with memcpy because the offset is the caller's and need not be aligned for a double.
double column_value(const void* record, size_t offset)
{
    double v;
    std::memcpy(&v, static_cast<const char*>(record) + offset, sizeof v);
    return v;
}

void set_column_value(void* record, size_t offset, double v)
{
    std::memcpy(static_cast<char*>(record) + offset, &v, sizeof v);
}

// The whole double has to lie inside the record: with row_size 24 an offset of 16 fits (16 + 8 =
// 24), 20 does not (28). The sign is tested first, as a negative size would turn huge in the cast.
bool column_fits(const RowTable& t, const RowTableColumn& c)
{
    return t.row_size >= 0 && c.offset + sizeof(double) <= static_cast<size_t>(t.row_size);
}

void clear_rows(RowTable& t)
{
    for (RowNode* n = t.first; n;) {
        RowNode* next = n->next;
        free_node(n);
        n = next;
    }
    t.first = t.last = t.cursor = nullptr;
    t.count = 0;
}

// The lists go first and the fresh RowTable last: the assignment sets used to 0 and drops the
// pointers, which would leak whatever was still attached. Nodes come from malloc, markers from new
// because they hold a std::string.
void undefine(RowTable& t)
{
    clear_rows(t);
    free_node(t.templ);
    for (RowTableColumn* c = t.first_marker; c;) {
        RowTableColumn* next = c->next;
        delete c;
        c = next;
    }
    t = RowTable();
}

// The cursor and tooltip setters act on the last item of the area, so they must follow the region
// directly.
void add_region(int area, int x1, int y1, int x2, int y2, intptr_t value, intptr_t* target, const char* tip)
{
    Add_Choice_Region_to_Scroll_Area(area, x1, y1, x2, y2, value, target);
    Set_Choice_Region_Cursor(area, 18);
    if (tip) Set_Choice_Region_Tooltip(area, tip, 266246, BLACK_CI, 0);
}

// A maximum of 0 or less means no limit. Draw_Row_Table asks this to leave out buttons; Append_Row
// does not ask and goes beyond the maximum.
bool at_maximum(const RowTable& t) { return t.max_rows > 0 && t.count >= t.max_rows; }

// ---- Column menu ----------------------------------------------------------------

MenueEntry g_sort_entries[] = {
    {"aufsteigend", "aufsteigend", 0, 0, 1, Sort_Column_Ascending, nullptr},
    {"absteigend", "absteigend", 0, 0, 1, Sort_Column_Descending, nullptr},
};
Menue g_sort_menu = {0, 0, 2, g_sort_entries};
MenueEntry g_column_entries[] = {
    {"Spalte sortieren", "Spalte sortieren", 0, 0, 1, nullptr, &g_sort_menu},
    {"Spalte belegen", "Spalte belegen", 0, 0, 1, Fill_Table_Column, nullptr},
};
Menue g_column_menu = {0, 0, 2, g_column_entries};

// Exchanges the bytes of the records and leaves the nodes in place, so a record address stays
// valid and keeps its row number but shows other values afterwards. The time grows with the square
// of the number of rows.
void sort(RowTable& t, const RowTableColumn& c, bool ascending)
{
    if (!column_fits(t, c) || t.row_size <= 0) return;
    void* tmp = std::malloc(static_cast<size_t>(t.row_size));
    if (!tmp) return;
    size_t size = static_cast<size_t>(t.row_size);
    for (RowNode* a = t.first; a; a = a->next) {
        for (RowNode* b = a->next; b; b = b->next) {
            double va = column_value(a->record, c.offset), vb = column_value(b->record, c.offset);
            // Equal values are not swapped, yet their order is not kept: 2a, 2b, 1 ascending
            // becomes 1, 2b, 2a, because 2a changes places with the 1.
            if (ascending ? vb < va : vb > va) {
                std::memcpy(tmp, a->record, size);
                std::memcpy(a->record, b->record, size);
                std::memcpy(b->record, tmp, size);
            }
        }
    }
    std::free(tmp);
}

// A first of 0 or less means the whole column. k counts the rows written, not the rows passed:
// start 10, step 5 and rows 3 to 5 give 10, 15 and 20. Multiplying instead of adding up keeps
// rounding errors from piling up.
void fill(RowTable& t, const RowTableColumn& c, double start, double step, int first, int last)
{
    if (!column_fits(t, c)) return;
    int k = 0, row = 1;
    for (RowNode* n = t.first; n; n = n->next, ++row) {
        if (first > 0 && (row < first || row > last)) continue;
        set_column_value(n->record, c.offset, start + k * step);
        ++k;
    }
}

// The fill sheet's place: centred on the screen at first, then where the
// user left it.
bool g_fill_placed = false;
int g_fill_x = 0, g_fill_y = 0;

}  // namespace

int Define_Row_Table(int area, int y, int x_left, int x_right, int row_height, int row_size, RowDrawFct draw)
{
    // Runs on the first call and again on the first one after Reset_Row_Tables.
    if (!g_started) {
        for (RowTable& t : g_tables) t = RowTable();
        resolve_palettes();
        g_started = true;
    }
    for (int slot = 0; slot < MAX_ROW_TABLES; ++slot) {
        RowTable& t = g_tables[slot];
        if (t.used) continue;
        t = RowTable();
        t.used = 1;
        t.area = area;
        t.y = y;
        t.x_left = x_left;
        t.x_right = x_right;
        t.row_height = row_height;
        t.row_size = row_size;
        t.draw = draw;
        return slot;
    }
    return -1;
}

// Both edges and the markers move by the same distance, so the width stays. Items already in the
// area keep their place until the table is drawn again.
void Move_Row_Table(int slot, int y, int x)
{
    RowTable* t = table(slot);
    if (!t) return;
    int dx = x - t->x_left, dy = y - t->y;
    t->x_left = x;
    t->x_right += dx;
    t->y = y;
    for (RowTableColumn* c = t->first_marker; c; c = c->next) {
        c->x += dx;
        c->y += dy;
    }
}

// dx and dy count from the left edge and the y of each row. For ROW_NUMBERS dx is where the number
// ends, since its text is added right-aligned. An unknown kind changes nothing.
void Set_Row_Buttons(int slot, int kind, int dx, int dy)
{
    RowTable* t = table(slot);
    if (!t) return;
    RowButton* b = kind == ROW_DELETE      ? &t->del
                   : kind == ROW_DUPLICATE ? &t->dup
                   : kind == ROW_NEW       ? &t->add
                   : kind == ROW_NUMBERS   ? &t->numbers
                                           : nullptr;
    if (b) *b = RowButton{1, dx, dy};
}

void Set_Max_Rows(int slot, int maximum)
{
    if (RowTable* t = table(slot)) t->max_rows = maximum;
}

// The new copy is made before the old one is freed, so without memory the old template stays. A
// null record gives a template of zeros.
void Set_Template_Row(int slot, const void* record)
{
    RowTable* t = table(slot);
    if (!t) return;
    RowNode* n = new_node(*t, record);
    if (!n) return;
    free_node(t->templ);
    t->templ = n;
}

// The place in the list is the marker's number: 1-based in chosen_marker, 0-based for
// Sort_Row_Table_Column and Fill_Row_Table_Column.
RowTableColumn* Add_Column_Marker(int slot, int x, int y, int user, int flags, const char* format, size_t offset)
{
    RowTable* t = table(slot);
    if (!t) return nullptr;
    auto* c = new RowTableColumn;
    c->format = format ? format : "%14.8f";
    c->x = x;
    c->y = y;
    c->user = user;
    c->offset = offset;
    c->sortable = flags & COLUMN_SORTABLE;
    c->fillable = flags & COLUMN_FILLABLE;
    if (t->last_marker) t->last_marker->next = c;
    else t->first_marker = c;
    t->last_marker = c;
    return c;
}

void Append_Row(int slot, const void* record)
{
    RowTable* t = table(slot);
    if (!t) return;
    if (RowNode* n = new_node(*t, record)) insert_after(*t, t->last, n);
}

void Clear_Rows(int slot)
{
    if (RowTable* t = table(slot)) clear_rows(*t);
}

int Row_Count(int slot)
{
    RowTable* t = table(slot);
    return t ? t->count : 0;
}

void* First_Row(int slot)
{
    RowTable* t = table(slot);
    if (!t) return nullptr;
    t->cursor = t->first;
    return t->cursor ? t->cursor->record : nullptr;
}

// Past the last row the cursor is null, and further calls return null until First_Row starts over.
void* Next_Row(int slot)
{
    RowTable* t = table(slot);
    if (!t || !t->cursor) return nullptr;
    t->cursor = t->cursor->next;
    return t->cursor ? t->cursor->record : nullptr;
}

// Compares addresses, not contents. The record given to Append_Row is not found by its own
// address, as the table holds a copy.
int Row_Number_Of(int slot, const void* record)
{
    RowTable* t = table(slot);
    if (!t || !record) return 0;
    int k = 1;
    for (RowNode* n = t->first; n; n = n->next, ++k)
        if (n->record == record) return k;
    return 0;
}

// Adds to whatever the area holds already, so a second call without clearing the area doubles the
// items.
void Draw_Row_Table(int slot)
{
    RowTable* t = table(slot);
    if (!t) return;
    int area = t->area;
    int background = Nearest_Color_Index(232, 232, 232), number_colour = Nearest_Color_Index(130, 130, 130);
    int y = t->y;
    int k = 1;
    for (RowNode* n = t->first; n; n = n->next, ++k, y += t->row_height) {
        // The first band starts 6 pixels higher. With y 40 and row height 30 the bands are 34 to
        // 70, 70 to 100 and so on.
        Add_Filled_Rect_to_Scroll_Area(area, t->x_left, k == 1 ? y - 6 : y, t->x_right, y + t->row_height,
                                       background);
        if (t->draw) t->draw(1, area, t->x_left, y, n->record);
        if (t->del.on) {
            int x1 = t->x_left + t->del.dx, y1 = y + t->del.dy;
            Add_Image_to_Scroll_Area(area, Row_Table_Image(ROW_IMAGE_DELETE), x1, y1, x1 + 14, y1 + 16, background);
            add_region(area, x1, y1, x1 + 14, y1 + 16, k, &t->chosen_delete, "Zeile l\x94schen");
        }
        if (t->dup.on) {
            int x1 = t->x_left + t->dup.dx, y1 = y + t->dup.dy;
            // At the maximum the other picture appears without a region, so a click there cannot
            // set chosen_duplicate.
            if (at_maximum(*t)) {
                Add_Image_to_Scroll_Area(area, Row_Table_Image(ROW_IMAGE_DUPLICATE_OFF), x1, y1, x1 + 18, y1 + 16,
                                         background);
            } else {
                Add_Image_to_Scroll_Area(area, Row_Table_Image(ROW_IMAGE_DUPLICATE), x1, y1, x1 + 18, y1 + 16,
                                         background);
                add_region(area, x1, y1, x1 + 18, y1 + 16, k, &t->chosen_duplicate, "Zeile duplizieren");
            }
        }
        if (t->numbers.on) {
            char text[16];
            std::snprintf(text, sizeof text, "%d:", k);
            Add_Text_to_Scroll_Area(area, t->x_left + t->numbers.dx, y + t->numbers.dy, text, 4096, number_colour, 1);
        }
    }
    // The loop has left y just below the last row, so the new-row band continues the table: y 40
    // and three rows of 30 put it at 130.
    if (t->add.on && !at_maximum(*t)) {
        Add_Filled_Rect_to_Scroll_Area(area, t->x_left, y, t->x_right, y + t->row_height - 5, background);
        int x1 = t->x_left + t->add.dx, y1 = y + t->add.dy;
        Add_Image_to_Scroll_Area(area, Row_Table_Image(ROW_IMAGE_NEW), x1, y1, x1 + 35, y1 + 16, background);
        add_region(area, x1, y1, x1 + 35, y1 + 16, 1, &t->new_request, "neue Zeile anf\x81gen");
    }
    k = 1;
    for (RowTableColumn* c = t->first_marker; c; c = c->next, ++k) {
        Add_Image_to_Scroll_Area(area, Row_Table_Image(ROW_IMAGE_MARKER), c->x - 14, c->y - 8, c->x + 14, c->y + 8,
                                 background);
        add_region(area, c->x - 14, c->y - 8, c->x + 14, c->y + 8, k, &t->chosen_marker, nullptr);
    }
}

// The result tells the caller what to do next: after 2 the row numbers in the drawn regions are
// out of date and the area has to be rebuilt.
int Handle_Row_Table(int slot)
{
    RowTable* t = table(slot);
    if (!t) return 0;
    int area = t->area;
    if (!M_LEFT) {
        Wait_In_Scroll_Area(area);
        if (!M_LEFT) return 0;
    }
    while (M_LEFT) {
        int w = 0, h = 0, X = 0, Y = 0, sx = 0, sy = 0;
        Inquire_Scroll_Area_Size(area, &w, &h);
        Inquire_Scroll_Area_Origin(area, &X, &Y);
        Inquire_Scroll_Position(area, &sx, &sy);
        // From the screen to the content plane: the area's corner is taken off and the scrolled
        // distance added. A pointer at 300 in an area starting at 100 and scrolled by 50 is at
        // 250.
        int cx = M_XPOS - X + sx, cy = M_YPOS - Y + sy;
        // The strip of 25 pixels above the rows counts as table when there are markers, and one
        // more row at the bottom when the new-row button is on.
        int top = t->y - (t->first_marker ? 25 : 0);
        int bottom = t->y + (t->count + (t->add.on ? 1 : 0)) * t->row_height;
        if (cx < t->x_left || cx > t->x_right || cy < top || cy > bottom) return 0;
        // Cleared before the area sees the press, or a choice from an earlier press would be
        // carried out again.
        t->chosen_delete = t->chosen_duplicate = t->new_request = t->chosen_marker = 0;
        if (!Edit_Scroll_Area(area)) {
            Scroll_Wait_Release();
            return 1;
        }
        if (RowNode* n = node_at(*t, t->chosen_delete)) {
            unlink(*t, n);
            t->chosen_delete = 0;
            return 2;
        }
        if (RowNode* n = node_at(*t, t->chosen_duplicate)) {
            t->chosen_duplicate = 0;
            if (RowNode* copy = new_node(*t, n->record)) insert_after(*t, n, copy);
            return 2;
        }
        if (t->new_request && t->add.on) {
            t->new_request = 0;
            if (RowNode* copy = new_node(*t, t->templ ? t->templ->record : nullptr)) insert_after(*t, t->last, copy);
            return 2;
        }
        if (RowTableColumn* c = marker_at(*t, t->chosen_marker)) {
            // The menu is shared by the tables, so its entries are set for this column before each
            // use.
            g_column_entries[0].enabled = g_sort_entries[0].enabled = g_sort_entries[1].enabled = c->sortable ? 1 : 0;
            g_column_entries[1].enabled = c->fillable ? 1 : 0;
            g_current = t;
            g_current_column = c;
            Menue_Manager(&g_column_menu);
            g_current = nullptr;
            g_current_column = nullptr;
            t->chosen_marker = 0;
            Show_Scroll_Area(area);
            return 1;
        }
        // Keys 328 and 336 go on to the row above or below; with another key, or none, the press
        // is finished.
        int key = hitkey();
        if (key != 328 && key != 336) return 1;
        getkey();
        int step = key == 328 ? -t->row_height : t->row_height;
        int new_y = M_YPOS + step;
        bool scroll = key == 328 ? new_y < Y + 9 : new_y > Y + h - t->row_height + 10;
        if (scroll) {
            int dx = 0, dy = step;
            Shift_Scroll_Origin(area, &dx, &dy);
            // dy comes back as the distance really scrolled. A step of 30 of which 12 could be
            // scrolled moves the pointer by the remaining 18, so it lands on the next row either
            // way.
            new_y -= dy;
            Show_Scroll_Area(area);
        }
        M_YPOS = new_y;
        // Stands for a new press at the moved pointer: the loop runs again and hands the next row
        // to the area as if it had been clicked.
        M_LEFT = 1;
    }
    return 1;
}

void Undefine_Row_Table(int slot)
{
    if (RowTable* t = table(slot)) undefine(*t);
}

void Free_Row_Table(int area)
{
    for (RowTable& t : g_tables)
        if (t.used && t.area == area) undefine(t);
}

// column is 0-based and marker_at counts from 1; a negative column thus finds no marker and
// nothing is sorted.
void Sort_Row_Table_Column(int slot, int column, int ascending)
{
    RowTable* t = table(slot);
    if (!t) return;
    if (RowTableColumn* c = marker_at(*t, column + 1)) sort(*t, *c, ascending != 0);
}

void Fill_Row_Table_Column(int slot, int column, double start, double step, int first, int last)
{
    RowTable* t = table(slot);
    if (!t) return;
    if (RowTableColumn* c = marker_at(*t, column + 1)) fill(*t, *c, start, step, first, last);
}

void Sort_Column_Descending(int, int)
{
    if (g_current && g_current_column) sort(*g_current, *g_current_column, false);
}

void Sort_Column_Ascending(int, int)
{
    if (g_current && g_current_column) sort(*g_current, *g_current_column, true);
}

void Fill_Table_Column(int, int)
{
    if (!g_current || !g_current_column) return;
    RowTable& t = *g_current;
    const RowTableColumn& c = *g_current_column;
    const int W = 326, H = 238;
    if (!g_fill_placed) {
        g_fill_x = (NPIXEL_X - W) / 2;
        g_fill_y = (NPIXEL_Y - H) / 2;
        g_fill_placed = true;
    }
    int x1 = g_fill_x, y1 = g_fill_y, x2 = x1 + W - 1, y2 = y1 + H - 1;
    // Gets the corners by address, so the positions below are worked out from the corners as they
    // stand after this call.
    Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
    Define_Prop_Sheet(x1, y1, x2, y2, 1, 0, "Tabellenspalte belegen", 30, 1);
    // Static variables keep their values between calls, hence the defaults are assigned anew each
    // time.
    static int mode;
    static double first, last, start, step;
    mode = 1;
    first = 1;
    last = 1000;
    start = 1;
    step = 0;
    const int L = x1 + 15, T = y1 + 45;
    Draw_Funny_Text_to_PS(L, T, "Startwert", 0x1000, 2);
    Draw_Funny_Text_to_PS(L + 170, T, "(f\x81r erste Zeile)", 0x1002, 2);
    Draw_Funny_Text_to_PS(L, T + 30, "Inkrement", 0x1000, 2);
    Draw_Funny_Text_to_PS(L + 170, T + 30, "(Zuwachs f\x81r jede weitere Zeile)", 0x1002, 2);
    Draw_Funny_Text_to_PS(L, T + 60, "anwenden auf", 0x1000, 2);
    Draw_Funny_Text_to_PS(L + 20, T + 115, "erste Zeile", 0x1000, 2);
    Draw_Funny_Text_to_PS(L + 160, T + 115, "letzte Zeile", 0x1000, 2);
    // Field width of the column format: the formatted value 1.
    char one[64];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    // "%14.8f" gives 14 characters, "%.2f" gives "1.00" and thus 4.
    std::snprintf(one, sizeof one, c.format.c_str(), 1.0);
#pragma GCC diagnostic pop
    int width = static_cast<int>(std::strlen(one));
    if (width < 1) width = 1;
    int whole = Add_Alternativ_Button_to_PS(L, T + 70, 1, RADIO_BUTTON_LAYOUT, &mode, 1, 10);
    int part = Add_Alternativ_Button_to_PS(L + 150, T + 70, 1, RADIO_BUTTON_LAYOUT, &mode, 2, 10);
    Add_Aligned_Connected_Text_to_Button_of_PS(whole, "gesamte Spalte", BLACK_CI, -1, 0x1000);
    Add_Aligned_Connected_Text_to_Button_of_PS(part, "Zeilenausschnitt", BLACK_CI, -1, 0x1000);
    int f_start = Add_Float_to_PS(L + 80, T - 12, width, c.format.c_str(), 0, 0, &start, 11);
    int f_step = Add_Float_to_PS(L + 80, T + 18, width, c.format.c_str(), 0, 0, &step, 12);
    int f_first = Add_Float_to_PS(L + 20, T + 125, 5, "%5.0f", 0, 0, &first, 13);
    int f_last = Add_Float_to_PS(L + 160, T + 125, 5, "%5.0f", 0, 0, &last, 14);
    (void)f_start;
    (void)f_step;
    Add_Single_Button_to_PS(x1 + 12, y2 - 29, 1, 100, 0, SYMBOLIC_BREAK_RASTER, 0);
    Add_Help_to_PS((x1 + x2) / 2 - 12, y2 - 29, 1, 0, 0, "Tabellenspalte belegen");
    Add_Single_Button_to_PS(x2 - 92, y2 - 29, 1, 200, 0, SYMBOLIC_OK_RASTER, 0);
    Activate_Prop_Sheet();
    int result = 0;
    for (;;) {
        // The two row fields can be edited just while the part of the column is chosen, so their
        // activity is set again before each round.
        Change_Activity_PS(f_first, mode == 2 ? 1 : 0);
        Change_Activity_PS(f_last, mode == 2 ? 1 : 0);
        int r = Edit_Prop_Sheet();
        // 13 and 14 are the numbers of the two row fields. The one just edited wins and the other
        // follows: with rows 1 to 10, a first of 20 makes last 20 as well.
        if (r == 13 && first > last) last = first;
        if (r == 14 && last < first) first = last;
        if (r == 200 || r == 100 || r == -1) {
            result = r == 200;
            break;
        }
    }
    int dx = 0, dy = 0;
    // The user may have dragged the sheet; the displacement has to be read before the sheet is
    // undefined.
    Inquire_Prop_Sheet_Displacement(&dx, &dy);
    g_fill_x = x1 + dx;
    g_fill_y = y1 + dy;
    Undefine_Prop_Sheet();
    if (!result) return;
    // fill takes a first of 0 as the whole column, so a part starts at row 1 at the least. A last
    // beyond the table does no harm, as fill ends with the rows.
    if (mode == 2) fill(t, c, start, step, std::max(1, static_cast<int>(first)), static_cast<int>(last));
    else fill(t, c, start, step, 0, 0);
}

// The address serves as the identity of a picture; a value outside the five gives null.
const void* Row_Table_Image(RowImage image)
{
    int i = static_cast<int>(image);
    return i >= 0 && i < 5 ? &g_images[i] : nullptr;
}

// The tables are undefined before g_started falls, because the next Define_Row_Table overwrites
// the slots without freeing rows.
void Reset_Row_Tables()
{
    for (RowTable& t : g_tables)
        if (t.used) undefine(t);
    g_started = false;
    g_fill_placed = false;
    g_current = nullptr;
    g_current_column = nullptr;
}
