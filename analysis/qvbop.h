// Topology and connectivity of the meridian: node table with the generated
// nodes, external node numbers, element connectivity and the renumbering of
// the nodes for a small skyline.
#pragma once

// Builds the topology from blocks "KOOR" and "SYST". Until the topology is
// written here it only closes an empty topology behind the tables the pre-run
// laid out: the node count of the pre-run stays, neq = 3 x nodes, and the next
// free integer index (GLOBAL-PARAMETER word 38) is word 37 + nodes.
void QVBOP();
