// Shear routines of old DIN 1045 and the principal-compression check of the
// shear library, as the entry dispatches to them.
#pragma once

struct QuerkraftData;

// Shear and torsion design after old DIN 1045.
int Calc_Querkraftbemessung_DIN1045(QuerkraftData* q);
// Principal-compression check of an uncracked section (the longitudinal-ratio
// option negative).
int Calc_Querkraft_Ungerissen(QuerkraftData* q);
