// Tabulated fire resistance in the section design engine: per design row the
// reinforcement of the tension layer is raised until the utilisation of the
// row (the inverse of its ultimate load factor) no longer exceeds the load
// level in the fire situation that the fire tables or the column formula
// admit. The tables live in a higher folder; the design run hands them over
// through a table of calls.
//
// Inputs in the fire block of the design-point record (named fields of
// rcdesign/firefields.h): tabulatedFireEnable (the switch; tabulatedFireMode 2
// skips the pass), tabulatedFireMember (member type of the tables; 57 the
// column formula), tabulatedFireCase (the variant flag), fireSettings
// tableBars, tableRequiredClass, tableIndex and fireValues
// tableUtilisationFactor, tableLength.
// The member dimension handed to the tables is the smaller section dimension
// (plate or wall thickness, the smaller side of a beam, the ring's outer
// diameter), the axis distance that of the row's tension layer, both in mm;
// for columns (31, 521, 522, 57) and walls exposed on two sides (542) every
// main bar is heated, so the smaller axis distance of the row's two layers.
// Rows of the column rules (521, 522, 57) whose eccentricity |M / N| exceeds
// 0.15 h get no result (-1.0).
#pragma once

#include <cstdint>

#include "rcdesign/designpoint.h"

struct EngineCall;

// Admissible load level of the tables: (variant, member type, table index,
// length value, As, Ac, bars, member dimension b (mm), axis distance a (mm),
// required class) -> μfi, -1.0 when no load level reaches the class.
using TabulatedFireTables = double (*)(int variant, int type, int tableIndex, double d, double As, double Ac,
                                       int bars, double b, double a, int requiredClass);
// Admissible load level of the column formula: (shape 0 rectangle, 1 circle,
// b, h, a in cm, l0,fi in m, bars, As in cm², fyd, fcd, α_cc, duration index)
// -> μfi or -1.0.
using TabulatedFireColumn = double (*)(int shape, double b, double h, double a, double l0fi, int bars, double As,
                                       double fyd, double fcd, double alphaCC, int durationIndex);

struct TabulatedFireCalls {
    TabulatedFireTables tables;
    TabulatedFireColumn columnMethodA;
};

// The table the pass uses (the design run wires it once); null clears it.
void Set_Tabulated_Fire_Calls(const TabulatedFireCalls* calls);
const TabulatedFireCalls& Get_Tabulated_Fire_Calls();

struct TabulatedFireInputs {
    int32_t variant;
    int32_t tableIndex;
    int32_t requiredClass;
    int32_t bars;
    double length;
    double utilisationFactor;
};
TabulatedFireInputs Get_Tabulated_Fire_Inputs(const DesignPointRecord& record);
void Set_Tabulated_Fire_Inputs(DesignPointRecord& record, const TabulatedFireInputs& inputs);

// The pass over the design rows (before the rows of the minimum
// reinforcement): each row's fireUtilisation is the admissible load level it
// reaches, or -1.0 when the tables give none or the row cannot reach it
// within 100 raises (its raises are then taken back); minLoadFactor the
// smallest of them (1000000.0 without rows); the per-layer totals and
// totalSum carry the raised reinforcement.
void Engine_Tabulated_Fire(EngineCall& call);
