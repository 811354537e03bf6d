// Node renumbering for a small profile of the skyline matrix (solver
// library): Cuthill-McKee numberings from many start nodes, each measured
// with its reverse, against the input numbering as the reference.
#pragma once

#include <cstdint>

// table: the connection table of P6660 (NN rows, column by column) with room
// for maxdeg + 2 columns: column 0 the degrees, 1..maxdeg the neighbours, and
// a further column that receives each node's own number while the rows are
// reordered. nstart start nodes are tried in ascending degree (the topology
// passes NN). criterion >= 1 minimises the profile (LAENGE(S), or LAENGE(SR)
// of the reversed numbering), < 1 the band width. print 0 is silent; > 0
// prints the optimisation table to the listing (unit 6), > 1 also the
// connection table, 2 also the head of the optimisation table; any non-zero
// value prints the result arrays.
//
// Result, over the start of the table: table[0..NN-1] the new number of
// every node (in the old order), table[NN..2NN-1] the old number of every
// node in the new order, both from 0. Only a strictly better numbering
// replaces the best one, so the input numbering stays when no trial beats
// it; a structure of several unconnected parts keeps the best numbering
// found before the first trial that cannot reach every node.
void P6661(int32_t *table, const int32_t &maxdeg, const int32_t &NN, const int32_t &nstart,
           const int32_t &criterion, const int32_t &print);
