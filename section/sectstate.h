// Engine-wide state of the cross-section engine, kept in one place: the
// option word, the factor of the laws' own pre-strains, the tension and
// compression modifiers of the law evaluation and the four component factors
// of the resultants.  The run has one thread; a computation that changes one
// of them for its duration restores it before returning.
#pragma once

#include "section/secttypes.h"

struct SectionEngineState {
    int32_t options;            // 0x10000: part pre-strain planes taken into account
    double prestrain_factor;    // multiplies eps0 and kappa of the laws' pre-strains
    LawModifiers modifiers;
    double component_factors[4];  // fN, fMy, fMz, fR4
    int32_t component_factors_on;
    // Evaluation counters of the solvers (diagnosis only, off by default).
    int32_t solver_counting;
    int32_t solver_functions;
    int32_t solver_jacobians;
};

// The one engine record.
SectionEngineState& Section_Engine();
// Back to the defaults: options 0, factor 1.0, modifiers off, factors off,
// solver counters off and 0.
void Reset_Section_Engine();

int32_t Get_Querschnitt_Optionen();
void Set_Querschnitt_Optionen(int32_t word);
// The pre-strain factor; the setter returns the previous value.
double Get_Vordehnung_Faktor();
double Set_Vordehnung_Faktor(double factor);
