// Printed result tables of a load case in the tagged result document (unit
// 21): the support reactions, the averaged section forces of each shell and
// its deformations with the soil pressures. ERGALT writes the lines of each
// table to the scratch unit 22 and ERGDRU moves them under the table's head
// into the document; the scratch unit's line counter (Scratch_Line_Count of
// the load display) is 0 at the start of each table and 1 once a line of it
// was written. The run itself does not print these tables; they can be
// written after the element results (QV46) and the residual of a load case.
#pragma once

#include <cstdint>

// All three tables of the current load case.
void ERGALT();
// Head and lines of one table: kind 1 reactions, 2 section forces, 3
// deformations of the current shell. Nothing when the scratch unit holds no
// line of the table.
void ERGDRU(int32_t &kind);

// Line counter of the scratch unit: 0 at the start of each printed table,
// raised by every writer of the unit (table lines, the temperature lines of
// the load display).
int32_t &Scratch_Line_Count();
// The shell ERGDRU heads its tables with (number and 20-character name).
void Ergebnis_Set_Shell(int32_t number, const char *name);
void Ergebnis_Reset();

// A node on the axis (r = 0) has no ring length: its support forces per metre
// of ring are 0 in every extract, yet its support along z takes a whole force
// (a dome held at its apex). For the current load case `lf` (running index)
// the whole force along z of every node on the axis that is supported along
// z is written as a table " Auflagerkräfte auf der Achse" into the result
// document, and each force that is not 0 is warning 1537, "('#NO',3i7)" with
// the negated number, the node number and the load-case number, and a "#TX"
// line naming node, load case, the force in kN and its direction.
constexpr int32_t kWarnAxisSupportForce = 1537;
void Axis_Support_Forces(int32_t lf);
