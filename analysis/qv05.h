// System input: nodes, supports, shells and element generation, load lists.
#pragma once

#include <cstdint>
#include <string>

// A shell without stiffness (E <= 0, nu outside (-1, 0.5], a negative
// thickness, or a thickness of 0 at both ends without any bedding): error,
// record "('#NO',3i7)" with the number and the shell number, and a "#TX"
// line naming the shell and the value.
constexpr int32_t kErrShellStiffness = 1511;
// A division line with an element count of 0 or below (ignored): warning,
// record "('#NO',3i7)" with the negated number, the shell number and the
// count, and a "#TX" line naming the shell (for a count of 0 also the line).
constexpr int32_t kWarnNegativeCount = 1512;
// Warning: a load case of "LOADCASES" that no load of "ABSC", "KNOT" or
// "STUE" names (its results are 0, or it is not computed at all).
constexpr int32_t kWarnUnloadedCase = 1513;
// Warning: the job computes no load case at all ("LOADCASES" is empty or
// none of its cases gets a load); record "('#NO',3i7)" with the negated
// number and the count of "LOADCASES", and a "#TX" line.
constexpr int32_t kWarnNoLoadCase = 1514;
// Warning: a load line of "ABSC" or "KNOT" whose value is not 0 but whose
// load on the structure is (a node on the axis, a partial load outside its
// shell, a liquid level below the shell, a temperature on alpha_T = 0 ...);
// record "('#NO',3i7)" with the negated number and the line number, and a
// "#TX" line naming the block, the line, why, and the line's text.
constexpr int32_t kWarnVoidLoadLine = 1531;
// Warning: a load case that lines of "ABSC", "KNOT" or "STUE" name but whose
// whole load is zero; record "('#NO',3i7)" with the negated number, the
// load-case number and its running index, and a "#TX" line.
constexpr int32_t kWarnZeroLoadCase = 1532;
// Warning: a shell with stiffness whose modulus E lies outside 1e6 ... 1e9
// kN/m2 (mostly typed in MN/m2 or N/m2); record "('#NO',3i7)" with the
// negated number and the shell number, and a "#TX" line naming the value.
constexpr int32_t kWarnModulusRange = 1533;
constexpr double kModulusLow = 1.0e6, kModulusHigh = 1.0e9;
// Warning: an arc division line (kind 3) whose centre lies farther from one
// end node of its shell than from the other by more than kArcCentreTolerance
// of the larger distance (the arc becomes a spiral); record "('#NO',3i7)"
// with the negated number, the shell number and the line number, and a
// "#TX" line naming the block, the line, the shell, both distances and the
// line's text.
constexpr int32_t kWarnArcCentre = 1535;
constexpr double kArcCentreTolerance = 1.0e-3;
// Warning: a division line that gives a value which its kind does not read
// (a centre b, c not 0 on a straight line of kind 0, 1 or 2); record and
// text as 1535.
constexpr int32_t kWarnUnreadDivisionValue = 1536;
// Warning: a spring of "FEST" (a positive value, per metre of ring) far
// softer than the walls at its node: below 1/kSpringFloorPart of E*t/r
// (along z and r) or of E*t^3/(12 r) (rotation) of the stiffest element
// that meets the node, or any spring on the axis (r = 0), whose ring has no
// length; the spring is applied as given. Record "('#NO',3i7)" with the negated
// number, the line number and the node number, and a "#TX" line naming the
// block, the line, the node, the springs, the wall's stiffness and that a
// negative value fixes, and the line's text.
constexpr int32_t kWarnSoftSpring = 1539;
constexpr double kSpringFloorPart = 1000.0;


// Reads the structural system of the input file into the work array and the
// work file (run after the topology, QVBOP):
// - "KOOR" (mandatory): the node table (Z, X, 0.0 per node) and the display
//   table of the nodes; any other count of node lines than "ALLG" announces
//   stops with 1508;
// - "FEST" (optional): support values per degree of freedom of the
//   renumbered nodes (negative fixed, positive a spring, multiplied by 2 pi X;
//   the word after them -1.0 without and 0.0 with supports); once the
//   shells are read, warning 1539 for a spring far softer than the walls at
//   its node (below);
// - "SYST" (mandatory): per shell its number (below GLOBAL-PARAMETER word
//   37), name, chord and division lines; one element record per generated
//   element (ELWRIT, numbered from 1 over all shells), the column heights
//   (MHT) raised for its equations; warning 1503 for a shell that does not
//   end on its end node; error 1511 for a shell without stiffness and
//   warning 1512 for a division line with a count of 0 or below (above);
// - the load lists "ABSC", "KNOT", "STUE" (optional) as load records behind
//   the element records (GLOBAL-PARAMETER words 20-25), the number of load
//   cases N (word 15);
// - the shell table and the display tables (qvdst.h).
void QV05();
// Called by the readers of "ABSC" (QVFEL) and "KNOT"/"STUE" (QVKNL) for the
// load line they just took, after its record is written: warning 1531 when
// the line's value is not 0 but it loads nothing, and a note of the load
// cases that get a load that is not 0 (for warning 1532). shell_pos is the
// shell's position from 1; node_pos the node's position from 0.
void QV05_Check_Element_Load(int32_t shell_pos, int32_t lf, int type, const double v[4], char dir);
void QV05_Check_Node_Load(const char *key, int32_t node_pos, int32_t lf, const double v[4]);

// The shortest element relative to its thickness, when some element of the
// system is shorter than a tenth of its thickness: a text for the stop 3659
// ("; oder ..."), since such elements make the stiffness matrix singular
// within rounding; "" otherwise.
std::string QV05_Short_Element_Note();

// Once the nodes are read: a design point of kind 4 of "NACHWEISPUNKTE"
// marks a node of "KOOR"; the first one whose number is no such node stops
// the run with 5001 and a "#TX" line naming the point, the section and its
// line (as a point of kinds 1 to 3 on a member that does not exist).
void QV05_Check_Node_Points();
// After QV05 in the run: warning 1513 for every load case of "LOADCASES"
// that no load of "ABSC", "KNOT" or "STUE" names, warning 1532 for every one
// that load lines name but whose whole load is zero, and warning 1514 once
// when no load case is computed at all.
void QV05_Warn_Unloaded_Cases();

// Why the load case of this number has no results when the analysis did not
// compute it (its running index lies above the highest one a load of
// "ABSC", "KNOT" or "STUE" names; the text names the load blocks missing
// from the input file); "" for a computed load case. Kept from
// QV05_Warn_Unloaded_Cases for the design step.
std::string Load_Case_Not_Computed(int32_t number);
