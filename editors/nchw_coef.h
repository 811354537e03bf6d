// The coefficient table of a check's data: what the checks editor keeps for
// every extremization and load collective and the design model has no field
// for (ten integers per entry, and the line flag of every collective line).
// The table hangs at the check data (Nachweisdaten::attached) and travels
// with it through the design model; the check-data type of this unit
// (type id 0) creates, frees, reads and writes check data with such a table.
//
// Text form of a check data of this type:
//   "%d" integer count, " %d" per integer, "\n"
//   "%d" real count, " %lf" per real, "\n"
//   "%d %d" used items and 12, every item on a line of its own ("%c%d": the
//   first value after a line feed, the others after a blank), "\n"
//   "%d %d" used pairs and 2, every pair on a line of its own, "\n"
// Without table the last two are "0 0\n0 0\n"; without check data the whole
// text is "0\n0\n0 0\n0 0\n".
#pragma once

#include "design/checkmodel.h"

#include <cstdio>

const int COEF_ITEM_VALUES = 12;  // number, pair offset, ten values
const int COEF_PAIR_VALUES = 2;   // reference, line flag

// number, offset of the first pair (-1: none), ten values.
struct CoefficientItem {
    int v[COEF_ITEM_VALUES];
};
// The reference of a collective line and its line flag.
struct CoefficientPair {
    int ref;
    int line_flag;
};

struct CoefficientTable {
    int used_items;
    int allocated_items;
    CoefficientItem* items;
    int used_pairs;  // the mark where the next item's pairs start
    int allocated_pairs;
    CoefficientPair* pairs;
};

// The check-data type (id 0: create, free, read, write; nothing else).
const ParameterTyp* Coef_Check_Data_Type();
// The group types of the design model (plain generated 0, rule 100).
const ParameterTyp* Coef_Group_Type(int32_t type_id);
// Lookups for the settable type table of the design model: every check type
// gets the check-data type; groups as Coef_Group_Type.
const ParameterTyp* Coef_Check_Type_Lookup(int32_t type_number);

// Check data of the check's type number: 10 reals, 10 integers, no object
// flags and an empty table (no table when it cannot be allocated).
Nachweisdaten* Coef_Create_Check_Data(Nachweis* check);
// Frees the table and the check data.
void Coef_Free_Check_Data(Nachweisdaten* data);
// Reads the text form into new check data that becomes the check's data
// (also after a failed read: it then holds what was read).
Nachweisdaten* Coef_Read_Check_Data(FILE* stream, Nachweis* check);
// 1 written; 0 for a missing stream or a failed write.
int Coef_Write_Check_Data(FILE* stream, const Nachweisdaten* data);

// True when count numbers of at least two bytes each can still follow in the
// stream: the bound of every count read from a text before allocating.
bool Nchw_Count_Fits(FILE* stream, long long count);

// The table attached to the check data, or null.
CoefficientTable* Coef_Table_Of(const Nachweisdaten* data);
// Attaches the table to the check data (a table attached before is freed).
void Coef_Attach_Table(Nachweisdaten* data, CoefficientTable* table);

CoefficientTable* Coef_New_Table();
void Coef_Free_Table(CoefficientTable* table);
// Allocates exactly n items (pairs) when fewer are allocated; new ones carry
// the new-item (new-pair) values. 0 without table or memory.
int Coef_Reserve_Items(CoefficientTable* table, int n);
int Coef_Reserve_Pairs(CoefficientTable* table, int n);
// Item i; the table grows to i + 10 items when i is not below the allocated
// count; the used count becomes i + 1. Null for i < 0, no table or memory.
CoefficientItem* Coef_Item(CoefficientTable* table, int i);
// Item i as Coef_Item; an item without pairs gets the next n pairs from the
// mark (the pairs grow to mark + n + 20 when needed). Its first pair.
CoefficientPair* Coef_Item_Pairs(CoefficientTable* table, int i, int n);
// Item i when 0 <= i < used items, else a fixed item with the new-item
// values (never null; its number -1 matches no object).
const CoefficientItem* Coef_Get_Item(const CoefficientTable* table, int i);
// The pairs of that item when its offset lies within the used pairs, else null.
const CoefficientPair* Coef_Get_Pairs(const CoefficientTable* table, int i);
