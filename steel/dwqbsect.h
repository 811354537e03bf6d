// Principal axes of the thin-walled model shared by its section values and
// its shear centre.
#pragma once

// Angle in [-pi/4, pi/4] and the principal moments, I_1 about the axis
// nearest to y; no rotation when I_yz is negligible against I_y and I_z.
void Dwqb_Principal_Values(double I_y, double I_z, double I_yz, double* alpha, double* I_1, double* I_2);
// The larger and smaller principal moment.
void Dwqb_Principal_Moments(double I_y, double I_z, double I_yz, double* i_min, double* i_max);

// 5-point Gauss-Legendre abscissae of [-1, 1] and the weights halved (they
// sum to 1), shared by the integrations along a line.
inline constexpr double kDwqbGaussX[5] = {-0.906179845938664, -0.538469310105683, 0.0, 0.538469310105683,
                                          0.906179845938664};
inline constexpr double kDwqbGaussW[5] = {0.1184634425280945, 0.239314335249683, 0.2844444444444445,
                                          0.239314335249683, 0.1184634425280945};
