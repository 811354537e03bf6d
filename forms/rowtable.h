// Row tables: a list of fixed-size records of the caller shown as rows in a
// scroll area, with per-row delete and duplicate buttons, a new-row button
// that appends a copy of a template, row numbers, and column markers whose
// menu sorts a column or fills it with a series. The table owns copies of
// the rows; the caller reads them back by iteration. A column is a double
// inside the row record, given by its byte offset (offsetof).
//
// Every function but Define_Row_Table and Free_Row_Table takes the slot
// first; a slot outside 0..54 or a free slot does nothing (0 or null).
#pragma once

#include <cstddef>

const int MAX_ROW_TABLES = 55;

// Row-draw callback: (1, scroll area, x of the left edge, y of the row, row record).
typedef void (*RowDrawFct)(int flag, int area, int x, int y, void* record);

enum RowButtonKind { ROW_DELETE = 1, ROW_DUPLICATE = 2, ROW_NEW = 3, ROW_NUMBERS = 4 };
// Column flags: bit 0 sortable, bit 1 fillable.
enum { COLUMN_SORTABLE = 1, COLUMN_FILLABLE = 2 };

struct RowTableColumn;

// The first free slot, or -1 when all 55 are used.
int Define_Row_Table(int area, int y, int x_left, int x_right, int row_height, int row_size, RowDrawFct draw);
void Move_Row_Table(int slot, int y, int x);
void Set_Row_Buttons(int slot, int kind, int dx, int dy);
void Set_Max_Rows(int slot, int maximum);
void Set_Template_Row(int slot, const void* record);
// format null: "%14.8f"; offset: byte offset of the column's double.
RowTableColumn* Add_Column_Marker(int slot, int x, int y, int user, int flags, const char* format, size_t offset);
void Append_Row(int slot, const void* record);
void Clear_Rows(int slot);
int Row_Count(int slot);
void* First_Row(int slot);
void* Next_Row(int slot);
// 1-based position of the row whose record is at the address, else 0.
int Row_Number_Of(int slot, const void* record);
// Adds the table's items to its scroll area.
void Draw_Row_Table(int slot);
// One mouse press: 0 nothing, 1 handled without changing the rows, 2 a row
// deleted, duplicated or appended.
int Handle_Row_Table(int slot);
void Undefine_Row_Table(int slot);
// Undefines every table drawing into the scroll area.
void Free_Row_Table(int area);
// Handlers of the column menu (current table and column while it runs).
void Sort_Column_Descending(int a, int b);
void Sort_Column_Ascending(int a, int b);
void Fill_Table_Column(int a, int b);

// Built-in images (identities of the items Draw_Row_Table adds).
enum RowImage { ROW_IMAGE_DELETE, ROW_IMAGE_DUPLICATE, ROW_IMAGE_DUPLICATE_OFF, ROW_IMAGE_NEW, ROW_IMAGE_MARKER };
const void* Row_Table_Image(RowImage image);

// Sorts / fills column c (0-based marker index) of the table as the column
// menu does; the fill takes start and step for all rows (first = 0) or for
// rows first..last (1-based).
void Sort_Row_Table_Column(int slot, int column, int ascending);
void Fill_Row_Table_Column(int slot, int column, double start, double step, int first, int last);

// Every slot free (tests).
void Reset_Row_Tables();
