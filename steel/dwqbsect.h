// Principal axes of the thin-walled model shared by its section values and
// its shear centre.
#pragma once

// Angle in [-pi/4, pi/4] and the principal moments, I_1 about the axis
// nearest to y; no rotation when I_yz is negligible against I_y and I_z.
void Dwqb_Principal_Values(double I_y, double I_z, double I_yz, double* alpha, double* I_1, double* I_2);
// The larger and smaller principal moment.
void Dwqb_Principal_Moments(double I_y, double I_z, double I_yz, double* i_min, double* i_max);
