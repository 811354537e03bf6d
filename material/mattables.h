// Material tables of a material model: the concrete and the reinforcement of
// a model as table blocks of the tagged result document, with optional
// legends, notes on the glass-fibre bars and lattice girders, and the layout
// calls that set the concrete and the reinforcement table side by side.
#pragma once

#include <cstdio>

#include "material/mattypes.h"

// Writes the tables of the model into the open document. shearType is the
// reinforcement type of the shear reinforcement (0..12, any other value:
// none); designed marks type 13 as reinforcement found by the design;
// nonlinearLaw selects the columns of the nonlinear concrete law; legends
// adds a legend block after each table; margin and rightMargin are character
// margins. 1 when everything was written, 0 for a null document or model or
// a write error.
int Write_Material_Tabellen(FILE* document, const MaterialModel* model, int shearType, int designed,
                            int nonlinearLaw, int legends, double margin, double rightMargin);

// Text of the exponent column (six characters): "  --- " below 0, " Block"
// from 100 on, else the number with two decimals. One static buffer that the
// next call overwrites.
const char* Format_Exponent(double n);
