// Plastic N-M-V interaction of a doubly symmetric I section bent about its
// major axis after EN 1993-1-1 6.2.8 and 6.2.9.1 (steel checks to EN 1993).
#pragma once

#include <cstdint>

// Values as for interaction shape 1 of Calc_Plastic_Interaction_Shape:
// s[0] area A, s[1] web height h_w, s[2] web thickness t_w (s[1] s[2] the
// web area), s[3] plastic modulus W_pl,y, s[4] design yield strength
// f_y / gamma_M0, in one consistent unit system. Same outputs and results:
// 0 computed (M_red with the sign of M, flag 1 when exceeded, U the largest
// of V / V_pl,Rd, N / N_pl,Rd and |M| / M_N,V,Rd), 1 N beyond N_pl (U and
// pair N / N_pl, 1), 2 V beyond V_pl,Rd (U and pair V / V_pl,Rd, 1), -1 no
// values (U 0). pair may be null.
int Calc_Plastic_Interaction_I_EN(double N, double M, double V, const double* s, double* M_red, int32_t* flag,
                                  double* U, double* pair);

// rho of EN 1993-1-1 6.2.8(3) and EN 1999-1-1 6.2.8 for eta_V = V / V_pl,Rd:
// (2 eta_V - 1)² above 0.5, else 0.
double Shear_Rho(double eta_V);

// The web of the I section of the values s (as above) under the shear V:
// eta_V = V sqrt3 / (h_w t_w f) (1e6 for a shear on no web), and for eta_V
// up to 1 the web at (1 - rho) f_y taken as a thinner web (6.2.8(5), 6.2.10):
// A - rho A_w and W_pl,y - rho A_w h_w / 4 (at least 0), h_w the larger web
// dimension (the safe side for swapped values).
struct IWebShear {
    double eta_V;
    double rho;
    double A_w;    // h_w t_w
    double A;      // A - rho A_w
    double W_pl;   // max(0, W_pl,y - rho A_w h_w / 4)
};
IWebShear Reduce_I_Web_For_Shear(double V, const double* s);
