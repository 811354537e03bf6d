// Tables of the structural system that the system input keeps beside the work
// array, and the steps that the topology and the system input share.
//
// The shell table (name, element range and the inner end nodes of each
// shell's element chain) and the single-precision display tables of the
// panel drawing are filled by the system input (QV05) and read by the
// writers of the extracts, the load display and the result evaluation. The
// node numbers and the renumbering live in the work array below and behind
// GLOBAL-PARAMETER word 37 (see the accessors).
//
// Both the topology (QVBOP) and the system input read block "KOOR" and
// generate the elements of every shell from its division lines; they must
// produce the same nodes in the same order, so both call the one reader and
// the one generator declared here.
//
// A block that does not hold what block "ALLG" announces ("KOOR" with more or
// fewer node lines, "SYST" with fewer shells) is an input error: the record
// "('#NO',3i7)" with 1508, the count found and the count announced, a "#TX"
// line that names both counts, and the run stops.
#pragma once

#include "analysis/blockline.h"

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

constexpr int32_t kMaxShells = 500;
constexpr int32_t kShellNameLen = 20;
// The fields of the three lines of a shell in "SYST", as read errors name them.
inline constexpr const char *kShellHeadNames[] = {"Schalennummer", "Name"};
inline constexpr const char *kShellGeometryNames[] = {"Anfangsknoten", "Endknoten", "t_a", "t_e", "alpha_T",
                                                      "k_ua", "k_ue", "k_wa", "k_we"};
inline constexpr const char *kShellMaterialNames[] = {"nu", "E"};
// Error number of a block that does not hold the count of block "ALLG".
constexpr int32_t kErrAllgCount = 1508;
// Error: a node of "KOOR" lies farther than kCoordinateLimit m from the axis
// or from z = 0; no shell of revolution is that large, and the design would
// work through stations that cannot mean anything.
constexpr int32_t kErrCoordinateRange = 1515;
constexpr double kCoordinateLimit = 1.0e6;

struct ShellEntry {
    char name[kShellNameLen];   // blank-padded, CP850
    int32_t first_element;      // first element number (from 1)
    int32_t last_element;       // last element number
    int32_t second_node;        // position + 1 of the second node of the element chain
    int32_t last_but_one_node;  // position + 1 of the last-but-one node
};

// Display tables of the panel (single precision, as the drawing takes them).
struct DisplayNode {
    float label;   // external node number + 0.1
    float mz;      // -Z
    float x;       // X (radius)
};
struct DisplayShell {
    float label;        // shell number + 0.1
    int32_t start, end; // node positions + 1
    float ta, te;       // thickness at start and end
    float mz, mx;       // negated mean Z and negated mean X of the two end nodes
};

struct SystemTables {
    ShellEntry shell[kMaxShells + 1];      // shells 1..500 (entry 0 unused)
    std::vector<DisplayNode> nodes;        // one per "KOOR" node (all of them)
    std::vector<DisplayShell> shells;      // one per shell, shell s at index s - 1
    std::vector<char> loaded_cases;        // 1 at the running index of a load case that a load record names
};
SystemTables &System_Tables();
// Clears the tables (start of the system input, tests).
void System_Tables_Reset();

// ---- Accessors of the topology tables in the work array --------------------------
// External number of the node at position p (from 0).
int32_t Node_Number(int32_t p);
// Renumbered node (from 0) of position p, and position of renumbered node k.
int32_t Node_New(int32_t p);
int32_t Node_Old(int32_t k);
// External number of shell s (from 1).
int32_t Shell_Number(int32_t s);
// Z and X of the node at position p (node table, FELD-INDIZES word 30).
double Node_Z(int32_t p);
double Node_X(int32_t p);

// ---- Steps shared by the topology and the system input ---------------------------

// Reads block "KOOR" (mandatory) into the node table: line by line node
// number, Z, X, dZ, dX in free format (left-out values keep their previous
// values; Z and X advance by dZ and dX after each line); a negative number or
// the end of the file ends the block, a value that cannot be read stops the
// run with 1509 (blockline.h). Only the first "ALLG" count of
// nodes are stored; with store_numbers their external numbers go to
// GLOBAL-PARAMETER word 37 + p. Any other count of node lines than "ALLG"
// announces stops the run with 1508. Returns the highest node number read.
int32_t SYS_Read_Koor(bool store_numbers);

// Reports error 1508 for a block (4-character key) that holds `found`
// objects where "ALLG" announced `announced`; what = "Knoten" or "Schalen".
void SYS_Count_Error(const char *key, int32_t found, int32_t announced, const char *what);

// One division line of a shell: kind, count, weight a, and b, c (the centre
// of an arc in (Z, X)).
struct DivisionLine {
    int32_t kind = 0;
    int32_t n = 0;
    double a = 0.0, b = 0.0, c = 0.0;
    // Where the line stands: its line number in the input file, its text and
    // how many of the five values it gives itself (the others are kept).
    long line = 0;
    int given = 0;
    std::string text;
};

// Reads one division line of block "SYST" (left-out values keep those of d).
// 0, or -1 at the end of the file; a value that cannot be read stops the run
// (blockline.h).
int SYS_Read_Division(DivisionLine &d);

// The three lines of a shell in block "SYST". Left-out values keep the values
// of the line before (the record lives across the shells of one pass).
struct ShellInput {
    int32_t number = 0;
    char name[kShellNameLen] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
                                ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    int32_t start = 0, end = 0;           // external node numbers
    double ta = 0, te = 0, alpha = 0, kua = 0, kue = 0, kwa = 0, kwe = 0;
    double nu = 0;
    float e = 0.0f;                       // read as a single-precision real
    std::vector<DivisionLine> lines;      // division lines up to the closing one
    // The fields each of the three lines has given so far: a value a line
    // leaves out keeps that of the same line of the shell before; the first
    // shell gives every value but the name (blank when left out).
    BlkFields head{"ia", kShellHeadNames, 2u};
    BlkFields geometry{"iirrrrrrr", kShellGeometryNames};
    BlkFields material{"rr", kShellMaterialNames};
};

// Reads the next shell of block "SYST" from the input unit: the three lines,
// then the division lines until a negative kind (or a line that cannot be
// read). The division values start from 0 for every shell. Returns false at
// the end of the file within the three shell lines; a value that cannot be
// read stops the run (blockline.h).
bool SYS_Read_Shell(ShellInput &in);

// Chord of a shell from its start to its end node (positions).
struct ShellChord {
    int32_t start = 0, end = 0;           // positions
    double zs = 0, xs = 0, ze = 0, xe = 0;
    double dx = 0, dz = 0, length = 0, angle = 0;
    double cs = 1.0, sn = 0.0;            // dX / L, dZ / L
};
// Fills the chord; a shell without length stops the run with 9925 (STDRW).
void SYS_Chord(int32_t start, int32_t end, ShellChord &ch);

// One generated element.
struct GeneratedElement {
    int32_t pa = 0, pb = 0;               // node positions of P and Q
    double za = 0, xa = 0, zb = 0, xb = 0;
    double xi = 0;                        // interpolation parameter of the mid-point
    bool arc = false;                     // step of an arc division
};

// Generates the elements of one shell from its division lines into `out`.
// nodes is the current node count (new points are appended to the node table
// and counted); capacity is the room of the node table in nodes. Unless
// numbers_offset is kNoNodeNumbers, a new node at position p gets the
// external number numbers_offset + p + 1 at GLOBAL-PARAMETER word 37 + p (the
// offset is negative when the "KOOR" numbers start below 1). Each element is
// checked for length (STDRW, 9925). Returns true when the last point is the
// shell's end node.
constexpr int32_t kNoNodeNumbers = INT32_MIN;
bool SYS_Generate(const ShellChord &ch, const std::vector<DivisionLine> &lines, int32_t &nodes,
                  int32_t capacity, int32_t numbers_offset, std::vector<GeneratedElement> &out);

// First node position (of 0..nodes-1) whose Z and X both differ from (z, x)
// by at most tol, else -1: the node matching of the generation. An index
// kept beside the node table finds it without searching the whole table;
// the index follows the table as nodes are appended and starts anew with
// every reading of "KOOR" (SYS_Match_Reset).
int32_t SYS_Match_Node(int32_t nodes, double z, double x, double tol);
void SYS_Match_Reset();

// Warning 1503 for shell position s (from 1) whose division did not end on
// its end node (position end): FEHLE(-1503), then "('#NO',3i7)" -1503, s, end + 1.
void SYS_Warn_1503(int32_t s, int32_t end);

// The "#TX" line that explains a failing equation of the factorisation (the
// note of error 3659): the external node number and the direction (z, r or
// rotation) of equation `equation` (from 1) of the renumbered system.
void SYS_Note_Equation(int32_t equation);
