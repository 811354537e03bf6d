// Shear routines of old DIN 1045 (1988) and the principal-compression check
// of the shear library, as the entry dispatches to them.
#pragma once

struct QuerkraftData;

// Shear and torsion design after old DIN 1045 (1988), at service level.
int Calc_Querkraftbemessung_DIN1045(QuerkraftData* q);
// Principal-compression check of an uncracked section (the longitudinal-ratio
// option negative).
int Calc_Querkraft_Ungerissen(QuerkraftData* q);
// Saint-Venant torsion modulus and torsion constant of a rectangle with the
// short side a and the long side b (cm); both 0 for a side not above 0.
void Calc_Torsion_Rechteck(double a, double b, double* modulus, double* constant);
