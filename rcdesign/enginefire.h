// Fire phase of the section design engine for beam sections. The fire
// design (temperature field, reduced section, temperature-dependent laws)
// lives in a higher folder; the engine reaches it through this table, which
// the program fills at start-up.
#pragma once

struct DesignPointRecord;
struct EngineCall;

// The fire phase as the engine calls it: the record, the layer count of the
// call and the end of the design rows it designs (the first cracking-moment
// row for the current families, else the row count). 0 done, 1 not
// determinable, 10 the user aborted the temperature calculation.
using FirePhaseFn = int (*)(DesignPointRecord* record, int layerCount, int rowEnd);

struct FirePhaseCalls {
    FirePhaseFn firePhase;
};

// The table the engine uses; null clears it. Wiring, not state of a point:
// it is kept over the resets of the design state.
void Set_Fire_Phase_Calls(const FirePhaseCalls* table);
const FirePhaseCalls& Get_Fire_Phase_Calls();

// Runs the fire phase through the table; 1 (not determinable) when none is
// installed.
int Engine_Fire_Phase(EngineCall& call);
