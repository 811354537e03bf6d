// Fire phase of the section design engine for beam sections (rectangle,
// T-section, section with two flanges, circle or ring): the fire record of
// the section, the temperature field and the reduced section, the concrete
// and steel values at temperature, the fire section with its
// temperature-dependent laws, and per fire combination the reinforcement of
// the two steel groups that carries the combination at the ultimate load
// factor 1.  The engine reaches it through its table of fire calls, which
// Install_Fire_Phase fills.  Results go to the record (fireArea per
// combination, the per-layer totals, the face temperatures) and to the fire
// module state (Fire_State().phase).
#pragma once

struct DesignPointRecord;

// The phase for rows 0 .. rowEnd - 1 of the design rows (with fireEnable 2:
// of the fire load vector).  0 done; 1 not determinable (fire design step,
// section or material failed, or a combination could not be designed);
// 10 the user aborted the temperature calculation.
int Calc_Brand_Phase(DesignPointRecord* record, int layerCount, int rowEnd);

// Height factor lambda and strength factor eta of the rectangular stress
// block of concrete of strength fck (MN/m²): 0.8 and 1.0 up to 50, above it
// 0.8 - (fck - 50) / 400 and 1.0 - (fck - 50) / 200.
void Brand_Spannungsblock(double fck, double* lambda, double* eta);

// Puts Calc_Brand_Phase into the engine's table of fire calls.
void Install_Fire_Phase();
