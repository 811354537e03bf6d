// The global check settings of the checks editor that the actions editor
// reads. Until the whole settings record exists, the one value read here is
// a plain int of the checks module.
#pragma once

// Snow loads above 1000 m ü.NN (1) or not (0).
int Nchw_SnowAbove1000();
void Nchw_SetSnowAbove1000(int on);
