// Reinforcing-bar arithmetic of the reinforcement dialogs and the bar-area
// sheet "Bew.fläche Stabstahl". Lengths and diameters in metres, areas in m²
// (or m² per metre), spacings in metres. R6 is rounding to six decimals
// (Round_Decimals). A diameter of 0 or less gives 0 bars and 0 area.
//
// Bar_Area(count, diameter) here is the area of `count` bars; base/numtools.h
// has the one-argument Bar_Area(d) of a single bar (no rounding). Both
// overloads stay.
#pragma once

// Standard diameters, ascending: 0.006 0.008 0.010 0.012 0.014 0.016 0.020
// 0.025 0.028 0.032 (indices 0..9).
extern const double BarDiameters[10];

// R6(count * pi/4 * d²).
double Bar_Area(double count, double diameter);
// count * pi/4 * (sqrt(per bundle) * d)², never below 0.
double Bundle_Area(double count, double bars_per_bundle, double diameter);
// Least whole number not below 4 area / (pi d²) (0 for no area).
int Bars_For_Area(double area, double diameter);
// Least whole number not below (area - existing) * 4/pi / (d² |multiplier|);
// 0 for a multiplier of 0 or nothing left to cover.
int Bars_For_Remaining_Area(double area, double diameter, double multiplier, double existing_area);
// Largest standard diameter strictly below d; -1 for 0.006 or less.
double Bar_Diameter_Below(double diameter);
// First index i with R6(R6(count pi/4 d_i²) multiplier - area) >= 0, else -1.
int Diameter_Index_For_Area(double area, double count, double multiplier);
// Counts from first_count upwards, for each the diameters first..last index:
// the first pair whose multiplier * R6(count pi/4 d²) reaches the area goes
// to *count and *index and the count is answered. 0 (outputs untouched) for
// a multiplier of 0 or less, indices outside 0..9 or first > last, or an area
// that is not finite or needs more than 1e9 bars.
int Bars_And_Diameter_For_Area(double area, int first_count, int first_index, int last_index,
                               double multiplier, int* count, int* index);
// pi/4 d² / area rounded down to half centimetres (a fraction above 0.4999
// of a centimetre counts as a half); 0 for an area below 1e-8.
double Bar_Spacing_For_Area(double area, double diameter);
// R6(pi/4 d² / area); 0 for an area below 1e-8.
double Bar_Spacing_Exact(double area, double diameter);
// length / (count - 1); 1e100 for fewer than two bars.
double Bar_Spacing_For_Count(double count, double length);
// Whole part of length / spacing + 1, at least 2; 0 for a spacing of 0 or less.
int Bar_Count_For_Length(double length, double spacing);
// Whole part of (width - d - 2 cover) / (clear + d), 0 when it does not fit.
int Bar_Gaps_In_Width(double width, double cover, double clear_distance, double diameter);
// cover + stirrup + d/2 for fewer than two layers, + d otherwise.
double Bar_Axis_Distance(double cover, double stirrup, int layers, double diameter);
// 2 r sin(pi / count); 1e100 for a count of 0 or less.
double Circle_Bar_Distance(int count, double radius);
// Whole part of pi / arcsin(distance / 2r); 1 when the distance exceeds the
// diameter, 0 for a distance or radius of 0 or less.
int Bars_On_Circle(double distance, double radius);
// "%6.2f cm²" (² = 0xFD) of a value in cm² into the buffer of `size` bytes.
void Format_Area_Cm2(char* buffer, int size, double value);
// The modal sheet: nine counts of the diameters 6 .. 28 mm, their areas and
// the sum follow every edit; the total in m² on take-over, -1 on cancel.
// Counts and the sheet's place stay for the run.
double Rebar_Area_Calculator();
// Counts 0, sheet at the screen centre again (tests).
void Reset_Rebar_Area_Calculator();
