// What the writers of the extracts and of the member stations (SYSXTR, QVXTR,
// BEMDAT) read from the analysis core: the shells in the design bridge's
// order, their elements, names and numbers, the nodes with their
// coordinates, renumbering, support values, displacements and residuals, the
// file names of the job, and the error stops of these writers.
//
// The design bridge lists the members; the analysis takes the member at
// position i of the member list as shell i. A job whose members do not match
// its shells one to one (other counts, an order the bridge cannot answer, a
// shell named twice, or a member number that is not the shell's number)
// stops with error 5100 before anything is read for a member that does not
// exist.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

// Error of a writer that cannot create, open or write one of its files:
// a "#TX" line naming the routine and the file, the record
// "('#NO',i5,4i10)" with this number and the load-case index (0 for the
// system files), then FEHLE, which ends the run.
constexpr int32_t XTR_FILE_ERROR = 5104;

// Job prefix + name (the prefix without blanks).
std::string Xtr_Job_File(const char *name);

// One shell of the system input.
struct XtrShell {
    int32_t position;    // 1-based position in block "SYST"
    int32_t number;      // external number (= member number)
    int32_t first;       // first element number, 0 when the shell has none
    int32_t last;        // last element number (< first when none)
    char name[20];       // blank-padded
    int32_t elements() const { return first > 0 && last >= first ? last - first + 1 : 0; }
};

int32_t Xtr_Shell_Count();
XtrShell Xtr_Shell(int32_t position);

// The shell positions in the bridge's design order (entry i - 1 = the shell of
// design-order number i). On a mismatch: error record with `error`, FEHLE.
std::vector<int32_t> Xtr_Design_Order(int32_t error);

// Nodes: positions from 0 in input order.
int32_t Xtr_Node_Count();
int32_t Xtr_Node_Number(int32_t p);   // external number
int32_t Xtr_Node_New(int32_t p);      // renumbered (equations 3k+1..3k+3)
double Xtr_Node_Z(int32_t p);
double Xtr_Node_R(int32_t p);
// Support value of degree of freedom j (0 along z, 1 along r, 2 rotation).
double Xtr_Node_Support(int32_t p, int j);
// Solution (with prescribed displacements) and residual K v - p.
double Xtr_Node_Displacement(int32_t p, int j);
double Xtr_Node_Residual(int32_t p, int j);

// Element record e for reading (word k at [k - 1]): in place in the record
// layer's memory, or read into the element window of the work array.
const double *Xtr_Read_Element(int32_t e);

// The stop of XTR_FILE_ERROR (routine id of 6 characters, file name, load case).
void Xtr_File_Error(const char *routine, const std::string &file, int32_t lf);
// The same for a file whose open or write failed with the system's error
// number err (0: EIO): the line ends with the reason in parentheses,
// "<routine> ---> Datei nicht beschreibbar: <file> (<reason>)"; load-case
// index 0. Used by the documents and the design step.
[[noreturn]] void File_Write_Stop(const char *routine, const std::string &file, int err);
// Error of a value that no value field of a result file can hold.
constexpr int32_t XTR_VALUE_ERROR = 5121;
// True when v is finite and fits a single-precision field (at most
// 3.40282e38 in magnitude): what a value row of a viewer file or a design
// table may hold.
inline bool Xtr_Value_Fits(double v) { return std::fabs(v) <= 3.4028234663852886e38; }
// The stop over a value that does not fit: the record "('#NO',i5,4i10)" with
// 5121 and the two figures (check number or 0, point or line), the "#TX"
// line "<where>: Wert <v> ist nicht endlich oder größer als 3.4e38 (Grenze
// der Tabellenwerte); Eingabewerte prüfen.", then FEHLE, which ends the run.
[[noreturn]] void Xtr_Value_Stop(const std::string &where, double v, int figure1, int figure2);
// A stop with "('#NO',i5,4i10)", up to four values, the "#TX" line of its
// reason when one is given, then FEHLE.
void Xtr_Stop(int32_t error, std::initializer_list<int> values, const std::string &text = std::string());
