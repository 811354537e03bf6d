// Index lists of the check engine: small integer arrays numbered in ascending
// order (0 .. n-1) that the engine uses to keep an order of items, and a
// record of three such arrays.  Allocated with the Mem_* helpers; every
// function frees what it allocated when a later allocation fails.
#pragma once

#include <cstdint>

struct IndexLists {
    int32_t* marks;     // m integers, all 0
    int32_t* first;     // n integers 0 .. n-1
    int32_t* second;    // n integers 0 .. n-1
};

// *list := n integers 0 .. n-1; 1 on success, 0 on allocation failure, a null
// list pointer or a negative n (then *list is null).
int Init_Index_List(int32_t** list, int n);
// Frees *list and sets it to null.
void Free_Index_List(int32_t** list);
// Fills the record; 1 on success, 0 on failure with nothing left allocated.
int Init_Index_Lists(int m, int n, IndexLists* record);
// Frees all three arrays and clears the record.
void Free_Index_Lists(IndexLists* record);
