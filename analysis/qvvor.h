// Pre-run of the analysis core: block "ALLG", the count of the generated
// nodes, the layout of the element record and of the tables of the work array.
#pragma once

// Lays out the work array (FELD-INDIZES, GLOBAL-PARAMETER, IOUT-COMMON) through
// J0050; more than 500 shells stop the run with 1504.
void QVVOR();

// Lays out the element-record window from FELD(1) (the record start) and
// FELD(2) (the same start as an integer index): FELD(3..7), FELD(9),
// FELD(11), FELD(13..15), IOUT(53) and FELD(22), up to FELD(8), the last
// word of the record. QVVOR and the tests share this one layout.
void Lay_Out_Element_Window();

// Largest number of nodes the pre-run accepts from its counts; larger counts
// are taken as this value, so that the layout refuses them with 9996 instead
// of overflowing its index arithmetic.
constexpr int QVVOR_MAX_NODES = 100000000;
