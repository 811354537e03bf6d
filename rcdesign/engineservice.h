// Serviceability phase of the section design engine: the crack-control,
// fatigue, stress-limit and water-tightness checks in their fixed order, each
// starting from the reinforcement of the steps before it, with what each adds
// per layer; and the depth of the compression zone over the rows for the
// water-tightness check that runs without its own design.
#pragma once

struct DesignPointRecord;
struct EngineCall;

// Section depth handed to the checks (cm): the thickness; for the circular
// ring, whose thickness field holds the outer radius, the side of the square
// of equal area.
double Serviceability_Check_Depth(const DesignPointRecord& r);

// Runs the enabled checks through the table of Set_Serviceability_Checks
// with unit material factors. A layer a check cannot determine stops the
// later checks (their addition of layer 1u becomes -5.0) and answers 0, so
// that the totals void the layer; an enabled check without a function counts
// as not determinable. A positive answer of a check (it could not run) or a
// failed switch of the material factors is returned as it is.
int Engine_Serviceability_Dispatch(EngineCall& call);

// Smallest and largest depth of the compression zone (mm) over the design
// rows with the total reinforcement; -1.0 when a row has no strain state.
void Engine_Compression_Zone_Pass(EngineCall& call);

// Depth of the compression zone (mm) of the edge strains e1 (top) and e2
// (bottom) for a section depth H (mm): 0 without compression, the whole
// depth for a section compressed throughout or without strain.
double Compression_Zone_Depth(double e1, double e2, double H);
