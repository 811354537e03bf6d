// Serviceability kinds of the design driver: crack control (2), fatigue (3),
// stress limits (4) and water-tightness (5) on the reinforcement that is
// present. The input reinforcement (raised by the control design when one
// ran), the check block of the record, one section-design call per
// combination item (one over all items for fatigue), the value rows and
// status bits of the slots and their report lines.
#pragma once

#include <cstdint>
#include <cstdio>

struct DesignPointRecord;
struct ResultSlotList;

// What the driver hands over after its load collection and control design.
struct ServiceabilityRun {
    int32_t point;
    int32_t kind;                   // 2 to 5
    bool current;                   // DIN 1045-1 and the Eurocode families
    bool bridge;                    // DIN-Fachbericht 102
    int32_t paramSet;               // parameter set of the check options
    const int32_t* words;           // section words of the point
    const float* values;            // section values of the point
    const int32_t* w;               // option words w0 to w6
    const double* factors;          // factor block (ten doubles, numbered 1 to 10)
    double global1;                 // combination factor of the rows
    bool designSwitch;              // a control design ran (runMode 0 on the same loads)
    int controlStatus;              // its result
    int32_t serviceabilityWord;     // stress-strain line of the checks
    int32_t fatigueShearWord;
    double input[4];                // input reinforcement 1o, 2o, 1u, 2u (cm²/m)
    double inputShear;              // a_sq0 (cm²/m²)
    bool inputShearUndetermined;    // a design before left the links undetermined: a_sq0 is not known
};

// Runs the kind's checks and fills the slots; answers the status the driver
// closes with (the failure class after an abort).
int Run_Check_Kinds(DesignPointRecord* record, ResultSlotList* list, const ServiceabilityRun& run);

// The water-tightness line of the depth x of the compression zone against
// the required depth (mm): not checked, section in tension throughout, or
// the comparison; 1 when written.
int Print_Compression_Zone_Line(FILE* stream, double x, double required);
