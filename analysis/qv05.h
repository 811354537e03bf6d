// System input: nodes, supports, shells and element generation, load lists.
#pragma once

#include <cstdint>
#include <string>

// A shell without stiffness (E <= 0, nu outside (-1, 0.5], a negative
// thickness, or a thickness of 0 at both ends without any bedding): error,
// record "('#NO',3i7)" with the number and the shell number, and a "#TX"
// line naming the shell and the value.
constexpr int32_t kErrShellStiffness = 1511;
// A division line with a negative element count (ignored): warning, record
// "('#NO',3i7)" with the negated number, the shell number and the count, and
// a "#TX" line naming the shell.
constexpr int32_t kWarnNegativeCount = 1512;
// Warning: a load case of "LOADCASES" that no load of "ABSC", "KNOT" or
// "STUE" names (its results are 0, or it is not computed at all).
constexpr int32_t kWarnUnloadedCase = 1513;
// Warning: the job computes no load case at all ("LOADCASES" is empty or
// none of its cases gets a load); record "('#NO',3i7)" with the negated
// number and the count of "LOADCASES", and a "#TX" line.
constexpr int32_t kWarnNoLoadCase = 1514;


// Reads the structural system of the input file into the work array and the
// work file (run after the topology, QVBOP):
// - "KOOR" (mandatory): the node table (Z, X, 0.0 per node) and the display
//   table of the nodes; any other count of node lines than "ALLG" announces
//   stops with 1508;
// - "FEST" (optional): support values per degree of freedom of the
//   renumbered nodes (negative fixed, positive a spring, multiplied by 2 pi X;
//   the word after them -1.0 without and 0.0 with supports);
// - "SYST" (mandatory): per shell its number (below GLOBAL-PARAMETER word
//   37), name, chord and division lines; one element record per generated
//   element (ELWRIT, numbered from 1 over all shells), the column heights
//   (MHT) raised for its equations; warning 1503 for a shell that does not
//   end on its end node; error 1511 for a shell without stiffness and
//   warning 1512 for a division line with a negative count (above);
// - the load lists "ABSC", "KNOT", "STUE" (optional) as load records behind
//   the element records (GLOBAL-PARAMETER words 20-25), the number of load
//   cases N (word 15);
// - the shell table and the display tables (qvdst.h).
void QV05();
// After QV05 in the run: warning 1513 for every load case of "LOADCASES"
// that no load of "ABSC", "KNOT" or "STUE" names, and warning 1514 once when
// no load case is computed at all.
void QV05_Warn_Unloaded_Cases();

// Why the load case of this number has no results when the analysis did not
// compute it (its running index lies above the highest one a load of
// "ABSC", "KNOT" or "STUE" names; the text names the load blocks missing
// from the input file); "" for a computed load case. Kept from
// QV05_Warn_Unloaded_Cases for the design step.
std::string Load_Case_Not_Computed(int32_t number);
