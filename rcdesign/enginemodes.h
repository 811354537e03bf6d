// Engine paths for beam sections and given reinforcement: the section values
// and ring bars of the beam types, the minimum eccentricity of the row
// forces, the ultimate load factor of given reinforcement (runMode 1), the
// strain state of given reinforcement (runMode 2) and the resultants of
// given strains (runMode 3). Only the engine's own sources include it.
#pragma once

struct EngineCall;

// Section values of the beam types 1 to 4 (a general section has none) and
// the bars of a ring (the inner ones first, then the 32 outer ones; the
// context's two reinforcement depths become those of the extreme outer
// bars). The rectangle and the plane elements stay with the engine. False
// when a T-section or a section with two flanges has a part without positive
// area or a ring none (I and the centroid depth are then 0).
bool Engine_Beam_Section(EngineCall& call);

// N and M of design row i; for a beam section of a Eurocode family with the
// minimum-eccentricity switch set and N < -0.001, a moment below e_0 |N| is
// raised to it (e_0 = 0.02 m, or the depth / 30 from 60 cm on): true then.
bool Engine_Row_Forces(const EngineCall& call, int i, double& N, double& M);

// Global safety factor of old DIN 1045 by the largest steel strain
// (absolute): 1.75 above 0.003, 2.1 below -1e-6, linear in between.
double Engine_Old_Din_Factor(double steelStrain);

// runMode 1: the ultimate load factor of every row with the given bars;
// minLoadFactor the smallest. 0 when every row was determined and the
// smallest factor is at least 0.999, else 1.
int Engine_Load_Factor_Path(EngineCall& call);
// runMode 2: the strain state of every row with the given bars, raised by
// 1e-5 m² per bar where no state is found (at most 100 times). 0, or 1 when
// a row has no strain state or a requested plot could not be written.
int Engine_Strain_Path(EngineCall& call);
// runMode 3: N and M of the given edge strains. 0, or 1 (status 0x40 of the
// first row) when they cannot be formed.
int Engine_Strain_Resultants(EngineCall& call);
