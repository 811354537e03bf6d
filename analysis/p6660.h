// Connection table of the node renumbering (solver library): the neighbours
// of every node, built from an element node list.
//
// Nodes are numbered 0..NN-1. The table is an integer array of NN rows,
// column by column with leading dimension NN: column 0 holds the degree
// (number of neighbours) of each node, columns 1..degree its neighbours. The
// caller gives room for the largest degree its elements can produce (plus the
// further column that the renumbering P6661 uses).
#pragma once

#include <cstdint>

// Adds the edges of nel elements with nen nodes each (list: the nodes of
// every element one after another) to the table: for every pair (i, j) of an
// element's nodes with i before j, j joins the neighbours of i and i those of
// j unless they are neighbours already. maxdeg < 1 on entry clears the degree
// column first; on return maxdeg is the largest degree. A node number outside
// 0..NN-1 writes "('#NO',i5,4i10)" with 6660 (first node of the pair) or 6661
// (second node), the number, NN and the number again, and stops the run.
void P6660(const int32_t &NN, const int32_t *list, const int32_t &nel, const int32_t &nen,
           int32_t *table, int32_t &maxdeg);
