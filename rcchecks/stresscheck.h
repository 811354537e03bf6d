// Stress limits of a reinforced-concrete section under service loads: the
// check of one force pair that raises the bottom and the top layer until the
// steel stresses and the concrete compressive stress keep their limits, the
// single evaluation of a force pair for given reinforcement, and the driver
// over all rows of a design point. Units of the stress-check record (cm,
// cm²/m, kN/m, kNm/m, MN/m²); the design point keeps stresses in kN/m².
#pragma once

#include "rcchecks/checkrecords.h"

// Work arrays of the driver (at most four slots), reused by every call.
struct StressState {
    double entry[LAYER_COUNT] = {};         // reinforcement at entry
    double running[LAYER_COUNT] = {};       // reinforcement of the iteration
    double steelMax[LAYER_COUNT] = {};      // extreme steel stresses per slot (kN/m²)
    double steelMin[LAYER_COUNT] = {};
    double concreteMin[2] = {};             // extreme concrete stresses per direction
    double concreteMax[2] = {};
    int extraIterations = 0;                // design passes after the first, last call
};
StressState& Stress_State();
void Reset_Stress_State();

// New area of a steel layer of area as (cm²/m) whose stress ratio q exceeds
// one, in the given iteration, with the growth step and the gross area A.
double Stress_Growth(double as, double q, int iteration, double step, double area);
// Growth factor of the layers after a concrete stress beyond its limit.
double Stress_Concrete_Factor(double stress, double limit);

// One section, steel case (N1, M1) and concrete case (N2, M2): 0, or 1 when
// the check failed (as1 = as2 = -1, stresses 0).
int Calc_Spannungsnachweis(StressCheckRecord* r);

// Stresses of (N, M) for the reinforcement of slots slot and slot + 1 (a slot
// above 0 takes the axis distances of direction 2): 0 with the two steel
// stresses at steel[slot], steel[slot + 1] and the smallest and largest
// concrete stress at index 0 (slot 0) or 1 of the concrete arrays, all in
// kN/m²; 1 on failure (arrays untouched). The record is restored.
int Calc_NW_Spannungszustand(double N, double M, int slot, const double* slots, DesignPointRecord* record,
                             double real1, double real2, int rowsPerCombination, int layerCount,
                             double* work, double* buffer1, double* buffer2, double* concreteMin,
                             double* steel, double* concreteMax);

// Driver over the rows of a design point: slots holds the given
// reinforcement on entry and the governing one on return. 1 when slot 0 ends
// below -0.1, else 0. The reals and buffers are handed on to the single
// evaluation; the work buffer receives N and M of the rows of the design pass.
int Calc_NW_Spannung(DesignPointRecord* record, CheckLoadVector* stressLoads, double real1, double real2,
                     double* unused1, double* unused2, int unused3, int rowsPerCombination, int layerCount,
                     double* slots, double* work, double* buffer1, double* buffer2);
