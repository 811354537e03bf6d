// The global check settings of the checks editor that the actions editor
// reads. Until the whole settings record exists, the one value read here is
// a plain int of the checks module.
#pragma once

// Snow loads above 1000 m ü.NN (1) or not (0).
int Nchw_SnowAbove1000();
void Nchw_SetSnowAbove1000(int on);

// Re-deriving the factors of every check's standard extremizations and
// redrawing the current extremization after the factor table changed: the
// checks model installs the two routines (none: nothing to do).
typedef void (*NchwFactorFct)(void);
void Nchw_SetFactorHooks(NchwFactorFct apply, NchwFactorFct redraw);
void Nchw_ApplyFactors();
void Nchw_RedrawCurrentExtr();
