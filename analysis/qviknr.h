// Node-number look-up of the analysis core: the external number of a node
// of block "KOOR" turned into its position in the node table.
#pragma once

#include <cstdint>

// Position (counted from 0) of the first "KOOR" node with this external
// number; only the nodes that block "ALLG" announces are searched. An unknown
// number writes "('#NO',3i7)" with 1505 and the number and stops the run.
int32_t QVIKNR(int32_t &number);
