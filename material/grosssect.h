// Gross section values of the uncracked concrete section of the four section
// types of the reinforced-concrete checks, and the elastic normal, shear and
// principal stresses over the depth (lengths in cm, forces in kN and kNm,
// stresses in MN/m²).
//   type 0 rectangle: a height, b width
//   type 1 T-section: a height, b web width, c flange thickness, d flange width
//   type 2 as type 1 plus e bottom-flange thickness, f bottom-flange width
//   type 3 circular ring: a outer radius, c inner radius
//   type 4 no section
#pragma once

// 1 with the values (zeros for other types or no positive area), 0 for
// type 4.  Null outputs are skipped; value is always 0.
int Calc_Querschnittswerte(int type, double a, double b, double c, double d, double e, double f,
                           double* area, double* Iy, double* zs, double* Iz, double* value);
// Largest sigma1, smallest sigma2, largest tau and largest |sigma1| + |sigma2|
// over eleven levels from the top edge down to the depth a: 1, or 0 with
// zeros for type 4 and for a section without positive area or Iy.
int Calc_Hauptspannungen(int type, double a, double b, double c, double d, double e, double f,
                         double N, double M, double V, double* sigma1Max, double* sigma2Min,
                         double* tauMax, double* sumMax);
// Normal stress at the depth z: 1000 (M (z - zs) - p q)/Iy + 10 N/area; 0 for
// type 4 or a section without positive area or Iy.
double Calc_Spannung_In_Tiefe(int type, double a, double b, double c, double d, double e,
                              double f, double N, double M, double z, double p, double q);
