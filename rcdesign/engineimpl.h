// Inner interface of the section design engine between its phases: the
// switches derived once per call and the steps of the design loop, of the
// minimum reinforcement and of the layer pass. Only the engine's own sources
// include it.
#pragma once

#include "material/designctx.h"
#include "rcdesign/designpoint.h"

struct NAD_EC2;

struct EngineCall {
    DesignPointRecord* record;
    SectionContext* context;
    BendingDesignRecord* bending;   // work record of the call
    int rowsPerCombination;
    int layerCount;
    int directions;                 // layerCount / 2, at least 1
    bool current;                   // material code word 1
    bool eurocode;                  // EC2 or EN 1992-2 flag
    bool annexValues;               // Eurocode family whose annex block has first word 0
    bool lightweight;
    int minimumOption;              // 0 to 3
    bool minimumRows;               // the last layerCount rows are cracking-moment rows
    int firstMinimumRow;
    double epsC2Start;              // concrete strain of the context at the start of the call
    bool existingBars;              // designMode 2: the context's two bars carry the fixed minimum
    LayerValues fixedMinimum;       // the entry's fixed minimum per layer (cm²/m)
    int barCount;                   // bars of the module arrays: 2, a ring 32 to 64
    int ringInnerBars;              // a ring's inner bars, which come first
};

// Engine constants.
const double ENGINE_EPS = 1.19e-7;          // strains and areas near zero
const double ENGINE_TOL = 0.001;            // forces, areas and ratios

// Direction (1 or 2) of design row i.
int Engine_Row_Direction(const EngineCall& call, int i);

// The layers of design row i's direction on a plane element: sets the
// context's upper and lower layer depths (m) from the direction's axis
// distances and the two bars at those depths; answers the index of the
// direction's first layer. The bar areas are the caller's.
int Engine_Row_Layers(EngineCall& call, int i);

// Concentric compression of a row (N, M): current families outside the
// annex-valued Eurocode and lightweight concrete, with the context's eps_c2
// at -0.002; such a row is worked with eps_c2 = -0.0022.
bool Engine_Concentric_Compression(const EngineCall& call, double N, double M);

// Design loop over rows 0 .. outCount - 1 with the row rules of the minimum
// reinforcement and the envelope.
void Engine_Design_Loop(EngineCall& call);

// Cracking-moment rows: their forces before the loop, and at the first of
// them which ones are needed.
void Engine_Set_Cracking_Rows(EngineCall& call);
void Engine_Select_Cracking_Rows(EngineCall& call);
// Rule minimum of a designed row, then its envelope, maximum ratio and the
// opposite-layer bit.
void Engine_Row_Minimum(EngineCall& call, int i);
void Engine_Row_Envelope(EngineCall& call, int i);

// After the loop, in this order.
void Engine_Merge_Cracking_Rows(EngineCall& call);
void Engine_Transverse_Ratio(EngineCall& call);
void Engine_Max_Ratio_Per_Combination(EngineCall& call);
// 1 when a failed row ended the call (the layer results are then -1.0).
int Engine_Failure_Scan(EngineCall& call);
void Engine_Layer_Pass(EngineCall& call);
// Per-layer totals of the bending and check reinforcement; 1 when a layer is
// not determinable.
int Engine_Totals(EngineCall& call);
