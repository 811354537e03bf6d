// Life cycle of a material model (clear, allocate, copy, release), the layer
// filler of the checks and the look-ups of the class and type tables.
#pragma once

#include "material/mattypes.h"

// Every scalar of the model and its layers to 0 (of a name its first
// character); counts and pointers stay.  Null: nothing.
void Clear_Material_Model(MaterialModel* model);
// Releases the layer arrays and the EC2 block and nulls the pointers.
void Free_Material_Layers(MaterialModel* model);
// Counts and pointers to zero without releasing anything, then clears.
void Reset_Material_Model(MaterialModel* model);
// Fresh zeroed layers and EC2 block (the values of norm code 1), cleared
// model: 0.  1 when an allocation failed (counts set, failed pointers null)
// or for a null model.
int Alloc_Material_Layers(MaterialModel* model, int concreteCount, int steelCount);
// Target becomes a copy of the source with layers and EC2 block of its own.
void Copy_Material_Model(const MaterialModel* source, MaterialModel* target);
// One steel layer field for field.
void Copy_Material_Values(const SteelLayer* source, SteelLayer* target);
// kind 0: concrete layer 0 from the law values (a fck, b alpha*fck, c epsC2,
// d epsCu2, e n, f Ecm, g fctm); kind 1: steel layer index (a fyk, b ftk,
// d epsUk, e Es).
void Set_Layer_Values(MaterialModel* model, int kind, int index, double a, double b, double c,
                      double d, double e, double f, double g);

double Get_Class_Fck(int equivalent, int classNo);
double Get_Bewehrung_Fyk(int type);
double Get_Bewehrung_Duktilitaet(int type, double fyk, double* epsUk);
double Get_Bewehrung_Es(int type);
double Is_Bewehrung_Hochduktil(int type);
// Names in static buffers of their own, valid until the next call.
const char* Get_Betonklasse_Name(int classNo);
const char* Get_Bewehrung_Name(int typeNo, int designed);
