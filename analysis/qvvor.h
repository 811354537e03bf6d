// Pre-run of the analysis core: block "ALLG", the count of the generated
// nodes, the layout of the element record and of the tables of the work array.
#pragma once

// Lays out the work array (FELD-INDIZES, GLOBAL-PARAMETER, IOUT-COMMON) through
// J0050; more than 500 shells stop the run with 1504.
void QVVOR();

// Largest number of nodes the pre-run accepts from its counts; larger counts
// are taken as this value, so that the layout refuses them with 9996 instead
// of overflowing its index arithmetic.
constexpr int QVVOR_MAX_NODES = 100000000;
