// Routines of the shear library beside the main design: the minimum shear-
// reinforcement ratio, the resistance of a given shear reinforcement, the
// cracked resistance without shear reinforcement of a material model, the
// uncracked resistance of a record, the principal stresses with a status and
// the bar-area-per-spacing helper. The principal-compression check that the
// entry dispatches to is declared with the old design (shearold.h).
#pragma once

#include <cstdint>

struct MaterialModel;
struct NAD_EC2;
struct QuerkraftData;

// Minimum shear-reinforcement ratio; norm 1 DIN 1045-1, 2 DIN-Fachbericht
// 102, 4 EN 1992-1-1, 21 EN 1992-2, 0 none (answers 0). fck, fctm and fy in
// MN/m². A null annex takes the annex values of the norm.
double Calc_Min_Schubbewehrungsgrad(int norm, double fck, double fctm, double fy, const NAD_EC2* annex);
// Shear resistance of the shear reinforcement a_s (cm²/m) with the strut angle
// and lever arm the design left in the record; joint nonzero: across the
// joint. 0.0 for |a_s| below 0.001, -1.0 when it cannot be determined.
double Calc_VRd_Bewehrung(QuerkraftData* q, double as, int joint);
// Resistance without shear reinforcement of a cracked member (d, bw in mm,
// a_sl in mm², sigma_cp in MN/m² compression negative) times scale (1.0:
// kN). status (may be null) becomes 0, or SHEAR_VMIN_GOVERNS.
double Calc_VRd_ct(const MaterialModel* m, int vmin, double d, double bw, double asl, double sigmaCp,
                   double scale, int32_t* status);
// Resistance of the uncracked section of the record: 0, SHEAR_UNCRACKED_ZONE
// or 9; writes V_Rd,c, the lever arm and f_ctd.
int Calc_VRd_c_Ungerissen(QuerkraftData* q);
// Principal stresses of a section, handed back in the order largest sigma1,
// largest |sigma1| + |sigma2|, largest tau, smallest sigma2; 1 when the
// section values cannot be formed, else 0. The eight unused numbers are
// kept for the callers' argument lists.
int Calc_Hauptspannungen_Status(int type, double h, double b, double t, double b2, double u1, double u2,
                                double u3, double u4, double u5, double u6, double u7, double u8,
                                double N, double M, double V, double* s1, double* s4, double* s3,
                                double* s2);
// Bar area per spacing of a bar diameter ds (mm) with the spacings b and c.
double Calc_Stab_Flaeche_Abstand(double ds, int flag, double b, double c, int mode, double e);
