// Topology and connectivity of the meridian: node table with the generated
// nodes, external node numbers, element connectivity and the renumbering of
// the nodes for a small skyline.
#pragma once

// Builds the topology from blocks "KOOR" and "SYST" (called by the pre-run
// after block "ALLG", with FELD-INDIZES word 41 holding its node estimate):
// reads the nodes, generates the elements of every shell as the system input
// does (warning 1503 for a shell that does not end on its end node), numbers
// the generated nodes after the highest "KOOR" number, and renumbers the
// nodes (P6660, P6661). Afterwards FELD-INDIZES word 41 and
// GLOBAL-PARAMETER word 3 hold the node and equation counts,
// GLOBAL-PARAMETER word 38 = word 37 + nodes, and from there the new number of
// every node position followed by the position of every new number.
void QVBOP();
