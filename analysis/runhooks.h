// Hook table through which the analysis core reaches the design run.
//
// The analysis core is a lower subsystem than the design run and never calls
// it directly: the main program of noxa fills this table from the design run
// before it starts the run sequence. An empty slot is skipped.
#pragma once

#include <cstdint>

struct RunHooks {
    // One-time start of the user interface, with the job prefix (field of len bytes).
    void (*init_run_ui_once)(char *prefix, int len);
    // The whole design run, with the job prefix and the option word; returns
    // when the design run is finished.
    void (*start_design_checks)(char *prefix, int32_t &option, int len);
};

RunHooks &Run_Hooks();
