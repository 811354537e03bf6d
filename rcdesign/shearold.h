// Shear routines of old DIN 1045 (1988) and the principal-compression check
// of the shear library, as the entry dispatches to them.
#pragma once

struct QuerkraftData;

// Global safety factor of old DIN 1045 (1988): the design brings the given
// forces f V to service level with it, so the force factor f = 1.75 (the
// record's A_sl field) designs given service forces as they stand.
const double DIN1045_SERVICE_FACTOR = 1.75;

// Shear and torsion design after old DIN 1045 (1988), at service level. A
// force factor not above 0.001 counts as 1.75 (service forces): a missing
// factor must not design for no shear at all.
int Calc_Querkraftbemessung_DIN1045(QuerkraftData* q);
// Principal-compression check of an uncracked section (the longitudinal-ratio
// option negative).
int Calc_Querkraft_Ungerissen(QuerkraftData* q);
// Saint-Venant torsion modulus and torsion constant of a rectangle with the
// short side a and the long side b (cm); both 0 for a side not above 0.
void Calc_Torsion_Rechteck(double a, double b, double* modulus, double* constant);
