// Reinforced-concrete materials on the general cross-section: stress-strain
// laws of the cross-section engine made from a concrete class or a
// reinforcement type and the values of a material model, their assignment to
// the parts of a section, and the design of the reinforcement parts by the
// required steel factor.  The laws hold kN/m² and per mille; the material
// model MN/m² and per mille, so strengths are multiplied by 1000.
#pragma once

#include "material/mattypes.h"
#include "section/secteval.h"
#include "section/secttypes.h"

// Concrete law copied from the built-in law of the class (0..4 "B15".."B55",
// 5..19 "C12/15".."C100/115", "B35" for every other class); strength is the
// design strength in MN/m².  Null when the copy cannot be made.
Spannungsdehnungslinie* New_Beton_Linie(int useModelValues, int classNo, double strength, double epsD, double epsu,
                                        double epsV, double exponent, double curvature, double angle, int family);
// Reinforcement law copied from the built-in law of the steel number (0..4
// "BSt 220/340", "BSt 420 S", "BSt 500 S", "BSt 500 SA", "BSt 500 SB",
// "BSt 500 S" for every other number); fy, ft, es in MN/m², epsu in per mille.
// Null when the copy cannot be made or a modulus of 0 or less would give
// strains that are not finite.
Spannungsdehnungslinie* New_Stahl_Linie(int useModelValues, int steelNo, double fy, double ft, double epsu,
                                        double epsV, double es, int family);

// Writes the model's values into the laws of the parts, in part order:
// concrete parts (material type 0 or 1) from concrete layer 0 with the given
// family, reinforcement parts (type 2) from the steel layers one after the
// other (mode 5: the fire law of family 5, else family = mode).  Parts beyond
// the last steel layer and parts of other types keep their laws.  Returns the
// number of parts written.
int Set_Gruppen_Materialien(const MaterialModel* model, Querschnitt* s, int family, int mode);
// The same with the section first, as the section design engine calls it.
int Set_Gruppen_Materialien(Querschnitt* s, const MaterialModel* model, int family, int mode);

// Status words of Calc_Querschnitt_Bewehrung.
enum : int {
    RC_AREAS_SCALED = 0,
    RC_NO_LOAD_FACTOR = 3,
    RC_NO_FORCES = 5,
    RC_EVALUATION_FAILED = 6,
    RC_LOAD_FACTOR_LOW = 7,
};

// Distributes areas[j] over the j-th reinforcement part (scaling block
// {1, a/k} for k points or lines; {0, 1.0} below 0.0001 or for another kind),
// evaluates the required steel factor (mode 4 of the evaluation dispatcher)
// on the section, which must be the current one, and multiplies every area
// by the factor found.  forces: N, My, Mz, gamma, start ratio in per cent,
// factor of the upper limit.  areas holds one entry per reinforcement part.
int Calc_Querschnitt_Bewehrung(double* areas, Querschnitt* s, const SectionEvaluationInput* forces,
                               SectionEvaluationResult* result);

// New laws for a model of exactly one concrete layer and fewer than 64 steel
// layers: the concrete law (with tension) goes to the parts concreteFirst ..
// concreteFirst + concreteCount - 1, the law of steel layer k to the part
// steelFirst + k of the steel range.  The laws are added to the section.
// Returns the number of parts assigned (0 for another model).
int Set_Querschnitt_Materialien(const MaterialModel* model, Querschnitt* s, int family, int concreteFirst,
                                int concreteCount, int steelFirst, int steelCount);

// Displaced concrete: for every reinforcement point or line group a concrete
// part on the same nodes or edges with negative areas or thicknesses, when
// the section has a concrete part.  Returns the number of parts added.
int Add_Verdraengter_Beton(Querschnitt* s);
// Removes the parts Add_Verdraengter_Beton added; returns their number.
int Remove_Verdraengter_Beton(Querschnitt* s);

// The concrete law superposed on every reinforcement law with the weight -1,
// or taken off again; returns the number of reinforcement parts changed.
int Set_Stahl_Betonabzug(Querschnitt* s);
int Clear_Stahl_Betonabzug(Querschnitt* s);

// Pushes the model with mode 1 (partial factors of the serviceability
// state), or pops it, and assigns new laws from the design values to the
// given ranges as Set_Querschnitt_Materialien does; the reinforcement
// pre-strain enters only for user types (13 and above).  Returns the number
// of parts assigned, 0 when the push or pop is refused.
int Set_Materialien_Push(MaterialModel* model, Querschnitt* s, int family, int concreteFirst, int concreteCount,
                         int steelFirst, int steelCount);
int Set_Materialien_Pop(MaterialModel* model, Querschnitt* s, int family, int concreteFirst, int concreteCount,
                        int steelFirst, int steelCount);
