// Report lines of the bending design of one result slot in the point's
// detail text: the design forces and principal values, materials, the lines
// of the design cases with their strains, the abort lines of a failed design
// and the summary of the bending, compression and total reinforcement.
#pragma once

#include <cstdint>
#include <cstdio>

struct DesignPointRecord;
struct CombinationRecord;
struct CombinationForceRow;
struct DesignForceRow;

struct BendingReport {
    const DesignPointRecord* record;
    const double* values;               // the slot's value row (design kind)
    int32_t status;                     // the slot's status word 1
    double forces[8];                   // n_x, n_y, n_xy, m_x, m_y, m_xy (times the load factor), v_x, v_y
    const CombinationForceRow* load;    // the slot's combination row (principal values)
    const CombinationRecord* cases;     // the block of the slot's design cases
    const DesignForceRow* rows;         // the design rows of the same cases (n in word 1, m in word 2)
    int32_t caseCount;                  // 2, 4 or 8
    int32_t elementKind;                // 0 plate, 1 membrane, 2 folded plate, 5 shell
    int32_t unreinforced;               // design as plain concrete
    int32_t situation;                  // 0 persistent/transient, 1 accidental, 2 seismic
};

// Writes the report of one slot into the stream; 1 when written, 0 for a
// missing stream or input, or a write error.
int Write_Bending_Report(FILE* stream, const BendingReport& report);
