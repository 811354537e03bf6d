// State of one design run: what the driver keeps from its start to its end
// and the batch loop and the exit writers read (the option word, the free
// memory measured at the start, the previous classifier and provenance switch,
// the batch sizes, the actions and checks read for the run and the optional
// collective text file lkex.xtr).
#pragma once

#include <cstdint>
#include <cstdio>

#include "design/loadcase.h"

struct Nachweisgruppe;

// Bit of the option word that leaves lkex.xtr unopened.
constexpr int32_t DESIGN_NO_LKEX = 0x20000000;

struct DesignRunState {
    int32_t option = 0;
    int64_t free_values = 0;
    Lastfall_Kind_Callback previous_classifier = nullptr;
    int previous_provenance = 0;
    int32_t station_batch = 0;
    int32_t node_batch = 0;
    Einwirkungsgruppe* actions = nullptr;
    Nachweisgruppe* checks = nullptr;
    FILE* lkex = nullptr;
};

DesignRunState& Design_Run_State();
