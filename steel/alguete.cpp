// Aluminium grade table and the user grade list (see alguete.h).
#include "steel/alguete.h"

#include "steel/gueteliste.h"

#include <cmath>

namespace {

// Looks up aluminium grades by id and keeps a list of grades added at run time. Id lookups go
// through resolve(), which picks a row of the constant table, a record of g_user or kDefault, so a
// caller gets a record for whatever id it passes. Set, Delete and Clear change g_user, the one
// mutable state here, and take no lock. Records in that list own their name, alloy and temper
// texts, while the table points at literals, so release_texts must not be given a table row. G is
// stored, not derived: 70000 / (2 * 1.3) would give 26923, the rows hold 27000.
constexpr double kE = 70000.0, kG = 27000.0, kNu = 0.3, kAlpha = 2.3e-5;
// The two buckling-class texts; records point at these and never own them.
constexpr char kA[] = "A";
// As the class is a pointer to one of two constants, assigning a whole record carries it along
// without an allocation, and release_texts can leave it out.
constexpr char kB[] = "B";

// EN 1999-1-1 wrought alloys; "\xF3" is the less-or-equal sign of the
// document font, "\x84" the a-umlaut.
constexpr AluGradeRecord kRows[ALUGUETE_ZEILEN] = {
    {0, "3004 H14", "3004", "H14", 0, 6, kE, kG, kNu, kAlpha, 180, 220, 1, 75, 155, 0.42, 0.7, kB, 23},
    {1, "3004 H24/H34", "3004", "H24/H34", 0, 3, kE, kG, kNu, kAlpha, 170, 220, 3, 75, 155, 0.44, 0.7, kB, 18},
    {2, "3004 H16", "3004", "H16", 0, 4, kE, kG, kNu, kAlpha, 200, 240, 1, 75, 155, 0.38, 0.65, kB, 25},
    {3, "3004 H26/H36", "3004", "H26/H36", 0, 3, kE, kG, kNu, kAlpha, 190, 240, 3, 75, 155, 0.39, 0.65, kB, 20},
    {4, "3005 H14", "3005", "H14", 0, 6, kE, kG, kNu, kAlpha, 150, 170, 1, 56, 115, 0.37, 0.68, kB, 38},
    {5, "3005 H24", "3005", "H24", 0, 3, kE, kG, kNu, kAlpha, 130, 170, 4, 56, 115, 0.43, 0.68, kB, 18},
    {6, "3005 H16", "3005", "H16", 0, 4, kE, kG, kNu, kAlpha, 175, 195, 1, 56, 115, 0.32, 0.59, kB, 43},
    {7, "3005 H26", "3005", "H26", 0, 3, kE, kG, kNu, kAlpha, 160, 195, 3, 56, 115, 0.35, 0.59, kB, 24},
    {8, "3103 H14", "3103", "H14", 0, 25, kE, kG, kNu, kAlpha, 120, 140, 2, 44, 90, 0.37, 0.64, kB, 31},
    {9, "3103 H24", "3103", "H24", 0, 12.5, kE, kG, kNu, kAlpha, 110, 140, 4, 44, 90, 0.4, 0.64, kB, 20},
    {10, "3103 H16", "3103", "H16", 0, 4, kE, kG, kNu, kAlpha, 145, 160, 1, 44, 90, 0.3, 0.56, kB, 48},
    {11, "3103 H26", "3103", "H26", 0, 4, kE, kG, kNu, kAlpha, 135, 160, 2, 44, 90, 0.33, 0.56, kB, 28},
    {12, "5005 O/H111", "5005", "O/H111", 0, 50, kE, kG, kNu, kAlpha, 35, 100, 15, 35, 100, 1, 1, kB, 5},
    {13, "5005 H12", "5005/5005A", "H12", 0, 12.5, kE, kG, kNu, kAlpha, 95, 125, 2, 44, 100, 0.46, 0.8, kB, 18},
    {14, "5005 H22/H32", "5005/5005A", "H22/H32", 0, 12.5, kE, kG, kNu, kAlpha, 80, 125, 4, 44, 100, 0.55, 0.8, kB, 11},
    {15, "5005 H14", "5005/5005A", "H14", 0, 12.5, kE, kG, kNu, kAlpha, 120, 145, 2, 44, 100, 0.37, 0.69, kB, 25},
    {16, "5005 H24/H34", "5005/5005A", "H24/H34", 0, 12.5, kE, kG, kNu, kAlpha, 110, 145, 3, 44, 100, 0.4, 0.69, kB, 17},
    {17, "5052 H12", "5052", "H12", 0, 40, kE, kG, kNu, kAlpha, 160, 210, 4, 80, 170, 0.5, 0.81, kB, 17},
    {18, "5052 H22/H32", "5052", "H22/H32", 0, 40, kE, kG, kNu, kAlpha, 130, 210, 5, 80, 170, 0.62, 0.81, kB, 10},
    {19, "5052 H14", "5052", "H14", 0, 25, kE, kG, kNu, kAlpha, 180, 230, 3, 80, 170, 0.44, 0.74, kB, 19},
    {20, "5052 H24/H34", "5052", "H24/H34", 0, 25, kE, kG, kNu, kAlpha, 150, 230, 4, 80, 170, 0.53, 0.74, kB, 11},
    {21, "5049 O/H111", "5049", "O/H111", 0, 100, kE, kG, kNu, kAlpha, 80, 190, 12, 80, 190, 1, 1, kB, 6},
    {22, "5049 H14", "5049", "H14", 0, 25, kE, kG, kNu, kAlpha, 190, 240, 3, 100, 190, 0.53, 0.79, kB, 20},
    {23, "5049 H24/H34", "5049", "H24/H34", 0, 25, kE, kG, kNu, kAlpha, 160, 240, 6, 100, 190, 0.63, 0.79, kB, 12},
    {24, "5454 O/H111", "5454", "O/H111", 0, 80, kE, kG, kNu, kAlpha, 85, 215, 12, 85, 215, 1, 1, kB, 5},
    {25, "5454 H14", "5454", "H14", 0, 25, kE, kG, kNu, kAlpha, 220, 270, 2, 105, 215, 0.48, 0.8, kB, 22},
    {26, "5454 H24/H34", "5454", "H24/H34", 0, 25, kE, kG, kNu, kAlpha, 200, 270, 4, 105, 215, 0.53, 0.8, kB, 15},
    {27, "5754 O/H111", "5754", "O/H111", 0, 100, kE, kG, kNu, kAlpha, 80, 190, 12, 80, 190, 1, 1, kB, 6},
    {28, "5754 H14", "5754", "H14", 0, 25, kE, kG, kNu, kAlpha, 190, 240, 3, 100, 190, 0.53, 0.79, kB, 20},
    {29, "5754 H24/H34", "5754", "H24/H34", 0, 25, kE, kG, kNu, kAlpha, 160, 240, 6, 100, 190, 0.63, 0.79, kB, 12},
    {30, "5083 O/H111 \xF3 50", "5083", "O/H111, t \xF3 50 mm", 0, 50, kE, kG, kNu, kAlpha, 125, 275, 11, 125, 275, 1, 1, kB, 6},
    {31, "5083 O/H111 > 50", "5083", "O/H111, t > 50 mm", 50.001, 80, kE, kG, kNu, kAlpha, 115, 270, 14, 115, 270, 1, 1, kB, 6},
    {32, "5083 H12", "5083", "H12", 0, 40, kE, kG, kNu, kAlpha, 250, 305, 3, 155, 275, 0.62, 0.9, kB, 22},
    {33, "5083 H22/H32", "5083", "H22/H32", 0, 40, kE, kG, kNu, kAlpha, 215, 305, 5, 155, 275, 0.72, 0.9, kB, 14},
    {34, "5083 H14", "5083", "H14", 0, 25, kE, kG, kNu, kAlpha, 280, 340, 2, 155, 275, 0.55, 0.81, kA, 22},
    {35, "5083 H24/H34", "5083", "H24/H34", 0, 25, kE, kG, kNu, kAlpha, 250, 340, 4, 155, 275, 0.62, 0.81, kA, 14},
    {36, "6061 T4/T451", "6061", "T4/T451", 0, 12.5, kE, kG, kNu, kAlpha, 110, 205, 12, 95, 150, 0.86, 0.73, kB, 23},
    {37, "6061 T6/T651", "6061", "T6/T651", 0, 12.5, kE, kG, kNu, kAlpha, 240, 290, 6, 115, 175, 0.48, 0.6, kA, 23},
    {38, "6061 T651", "6061", "T651", 12.501, 80, kE, kG, kNu, kAlpha, 240, 290, 6, 115, 175, 0.48, 0.6, kA, 23},
    {39, "6082 T4/T451", "6082", "T4/T451", 0, 12.5, kE, kG, kNu, kAlpha, 110, 205, 12, 100, 160, 0.91, 0.78, kB, 8},
    {40, "6082 T61/T6151", "6082", "T61/T6151", 0, 12.5, kE, kG, kNu, kAlpha, 205, 280, 10, 125, 185, 0.61, 0.66, kA, 15},
    {41, "6082 T6151", "6082", "T6151", 12.501, 100, kE, kG, kNu, kAlpha, 200, 275, 12, 125, 185, 0.63, 0.67, kA, 14},
    {42, "6082 T6/T651 \xF3 6", "6082", "T6/T651, t \xF3 6 mm", 0, 6, kE, kG, kNu, kAlpha, 260, 310, 6, 125, 185, 0.48, 0.6, kA, 25},
    {43, "6082 T6/T651 > 6", "6082", "T6/T651, t > 6 mm", 6.001, 12.5, kE, kG, kNu, kAlpha, 255, 300, 9, 125, 185, 0.49, 0.62, kA, 27},
    {44, "6082 T651", "6082", "T651", 12.501, 100, kE, kG, kNu, kAlpha, 240, 295, 7, 125, 185, 0.52, 0.63, kA, 21},
    {45, "7020 T6", "7020", "T6", 0, 12.5, kE, kG, kNu, kAlpha, 280, 350, 7, 205, 280, 0.73, 0.8, kA, 19},
    {46, "7020 T651", "7020", "T651", 0, 40, kE, kG, kNu, kAlpha, 280, 350, 9, 205, 280, 0.73, 0.8, kA, 19},
    {47, "8011A H14", "8011A", "H14", 0, 12.5, kE, kG, kNu, kAlpha, 110, 125, 2, 37, 85, 0.34, 0.68, kB, 37},
    {48, "8011A H24", "8011A", "H24", 0, 12.5, kE, kG, kNu, kAlpha, 100, 125, 3, 37, 85, 0.37, 0.68, kB, 22},
    {49, "8011A H16", "8011A", "H16", 0, 4, kE, kG, kNu, kAlpha, 130, 145, 1, 37, 85, 0.28, 0.59, kB, 33},
    {50, "8011A H26", "8011A", "H26", 0, 4, kE, kG, kNu, kAlpha, 120, 145, 2, 37, 85, 0.31, 0.59, kB, 33},
    {51, "5083 O/H111/F/H112", "5083", "O/H111/F/H112", 0, 200, kE, kG, kNu, kAlpha, 110, 270, 12, 110, 270, 1, 1, kB, 5},
    {52, "5083 H12/22/32", "5083", "H12/22/32", 0, 10, kE, kG, kNu, kAlpha, 200, 280, 6, 135, 270, 0.68, 0.96, kB, 14},
    {53, "5083 H14/24/34", "5083", "H14/24/34", 0, 5, kE, kG, kNu, kAlpha, 235, 300, 4, 135, 270, 0.57, 0.9, kA, 18},
    {54, "5454 O/H111/F/H112", "5454", "O/H111/F/H112", 0, 25, kE, kG, kNu, kAlpha, 85, 200, 16, 85, 200, 1, 1, kB, 5},
    {55, "5754 O/H111/F/H112", "5754", "O/H111/F/H112", 0, 25, kE, kG, kNu, kAlpha, 80, 180, 14, 80, 180, 1, 1, kB, 6},
    {56, "5754 H14/24/H34", "5754", "H14/24/H34", 0, 10, kE, kG, kNu, kAlpha, 180, 240, 4, 100, 180, 0.56, 0.75, kB, 16},
    {57, "6060 T5 \xF3 5", "6060", "T5, t \xF3 5 mm", 0, 5, kE, kG, kNu, kAlpha, 120, 160, 8, 50, 80, 0.42, 0.5, kB, 17},
    {58, "6060 T5 > 5", "6060", "T5, t > 5 mm", 5.001, 25, kE, kG, kNu, kAlpha, 100, 140, 8, 50, 80, 0.5, 0.57, kB, 14},
    {59, "6060 T6 \xF3 15", "6060", "T6, t \xF3 15 mm", 0, 15, kE, kG, kNu, kAlpha, 140, 170, 8, 60, 100, 0.43, 0.59, kA, 24},
    {60, "6060 T6 \xF3 20", "6060", "T6, t \xF3 20 mm", 0, 20, kE, kG, kNu, kAlpha, 160, 215, 12, 60, 100, 0.38, 0.47, kA, 16},
    {61, "6060 T64", "6060", "T64", 0, 15, kE, kG, kNu, kAlpha, 120, 180, 12, 60, 100, 0.5, 0.56, kA, 12},
    {62, "6060 T66 \xF3 3", "6060", "T66, t \xF3 3 mm", 0, 3, kE, kG, kNu, kAlpha, 160, 215, 8, 65, 110, 0.41, 0.51, kA, 16},
    {63, "6060 T66 > 3", "6060", "T66, t > 3 mm", 3.001, 25, kE, kG, kNu, kAlpha, 150, 195, 8, 65, 110, 0.43, 0.56, kA, 18},
    {64, "6061 T4 < 25", "6061", "T4, t < 25 mm", 0, 25, kE, kG, kNu, kAlpha, 110, 180, 15, 95, 150, 0.86, 0.83, kB, 8},
    {65, "6061 T4 \xF3 20", "6061", "T4, t \xF3 20 mm", 0, 20, kE, kG, kNu, kAlpha, 110, 205, 16, 95, 150, 0.86, 0.73, kB, 8},
    {66, "6061 T6 < 25", "6061", "T6, t < 25 mm", 0, 25, kE, kG, kNu, kAlpha, 240, 260, 8, 115, 175, 0.48, 0.67, kA, 55},
    {67, "6061 T6 \xF3 20", "6061", "T6, t \xF3 20 mm", 0, 20, kE, kG, kNu, kAlpha, 240, 290, 10, 115, 175, 0.48, 0.6, kA, 23},
    {68, "6063 T5 \xF3 3", "6063", "T5, t \xF3 3 mm", 0, 3, kE, kG, kNu, kAlpha, 130, 175, 8, 60, 100, 0.46, 0.57, kB, 16},
    {69, "6063 T5 > 3", "6063", "T5, t > 3 mm", 3.001, 25, kE, kG, kNu, kAlpha, 110, 160, 7, 60, 100, 0.55, 0.63, kB, 13},
    {70, "6063 T6 \xF3 25", "6063", "T6, t \xF3 25 mm", 0, 25, kE, kG, kNu, kAlpha, 160, 195, 8, 65, 110, 0.41, 0.56, kA, 24},
    {71, "6063 T6 \xF3 20", "6063", "T6, t \xF3 20 mm", 0, 20, kE, kG, kNu, kAlpha, 190, 220, 10, 65, 110, 0.34, 0.5, kA, 31},
    {72, "6063 T66 \xF3 10", "6063", "T66, t \xF3 10 mm", 0, 10, kE, kG, kNu, kAlpha, 200, 245, 8, 75, 130, 0.38, 0.53, kA, 22},
    // rho_u,haz = f_u,haz / f_u = 130 / 225 = 0.58, as for every other row
    {73, "6063 T66 > 10", "6063", "T66, t > 10 mm", 10.001, 25, kE, kG, kNu, kAlpha, 180, 225, 8, 75, 130, 0.42, 0.58, kA, 21},
    {74, "6063 T66 \xF3 20", "6063", "T66, t \xF3 20 mm", 0, 20, kE, kG, kNu, kAlpha, 195, 230, 10, 75, 130, 0.38, 0.57, kA, 28},
    {75, "6005A T6 \xF3 5", "6005A", "T6, t \xF3 5 mm", 0, 5, kE, kG, kNu, kAlpha, 225, 270, 8, 115, 165, 0.51, 0.61, kA, 25},
    {76, "6005A T6 \xF3 10", "6005A", "T6, t \xF3 10 mm", 5.001, 10, kE, kG, kNu, kAlpha, 215, 260, 8, 115, 165, 0.53, 0.63, kA, 24},
    {77, "6005A T6 > 10", "6005A", "T6, t > 10 mm", 10.001, 25, kE, kG, kNu, kAlpha, 200, 250, 8, 115, 165, 0.58, 0.66, kA, 20},
    {78, "6005A T6 \xF3 5", "6005A", "T6, t \xF3 5 mm", 0, 5, kE, kG, kNu, kAlpha, 215, 255, 8, 115, 165, 0.53, 0.65, kA, 26},
    {79, "6005A T6 > 5", "6005A", "T6, t > 5 mm", 5.001, 10, kE, kG, kNu, kAlpha, 200, 250, 8, 115, 165, 0.58, 0.66, kA, 20},
    {80, "6106 T6", "6106", "T6", 0, 10, kE, kG, kNu, kAlpha, 200, 250, 8, 95, 160, 0.48, 0.64, kA, 20},
    {81, "6082 T4", "6082", "T4", 0, 25, kE, kG, kNu, kAlpha, 110, 205, 14, 100, 160, 0.91, 0.78, kB, 8},
    {82, "6082 T5", "6082", "T5", 0, 5, kE, kG, kNu, kAlpha, 230, 270, 8, 125, 185, 0.54, 0.69, kB, 28},
    {83, "6082 T6 \xF3 5 (EP,ET)", "6082", "T6, t \xF3 5 mm (EP,ET)", 0, 5, kE, kG, kNu, kAlpha, 250, 290, 8, 125, 185, 0.5, 0.64, kA, 32},
    {84, "6082 T6 > 5", "6082", "T6, t > 5 mm", 5.001, 15, kE, kG, kNu, kAlpha, 260, 310, 10, 125, 185, 0.48, 0.6, kA, 25},
    {85, "6082 T6 \xF3 20", "6082", "T6, t \xF3 20 mm", 0, 20, kE, kG, kNu, kAlpha, 250, 295, 8, 125, 185, 0.5, 0.63, kA, 27},
    {86, "6082 T6 > 20", "6082", "T6, t > 20 mm", 20.001, 150, kE, kG, kNu, kAlpha, 260, 310, 8, 125, 185, 0.48, 0.6, kA, 25},
    {87, "6082 T6 \xF3 5 (DT)", "6082", "T6, t \xF3 5 mm (DT)", 0, 5, kE, kG, kNu, kAlpha, 255, 310, 8, 125, 185, 0.49, 0.6, kA, 22},
    {88, "6082 T6 > 5 (DT)", "6082", "T6, t > 5 mm (DT)", 5.001, 20, kE, kG, kNu, kAlpha, 240, 310, 10, 125, 185, 0.52, 0.6, kA, 17},
    {89, "7020 T6 \xF3 15", "7020", "T6, t \xF3 15 mm", 0, 15, kE, kG, kNu, kAlpha, 290, 350, 10, 205, 280, 0.71, 0.8, kA, 23},
    {90, "7020 T6 \xF3 40", "7020", "T6, t \xF3 40 mm", 15.001, 40, kE, kG, kNu, kAlpha, 275, 350, 10, 205, 280, 0.75, 0.8, kA, 19},
    {91, "7020 T6 \xF3 20", "7020", "T6, t \xF3 20 mm", 0, 20, kE, kG, kNu, kAlpha, 280, 350, 10, 205, 280, 0.73, 0.8, kA, 18},
    {92, "5754 H112 (L)", "5754", "H112, l\x84ngs", 0, 150, kE, kG, kNu, kAlpha, 80, 180, 15, 80, 180, 0, 0, kB, 0},
    {93, "5083 H112 (L)", "5083", "H112, l\x84ngs", 0, 150, kE, kG, kNu, kAlpha, 120, 270, 12, 120, 270, 0, 0, kB, 0},
    {94, "5083 H112 (T)", "5083", "H112, transversal", 0, 150, kE, kG, kNu, kAlpha, 110, 260, 10, 110, 260, 0, 0, kB, 0},
    {95, "6082 T6 (L)", "6082", "T6, l\x84ngs", 0, 100, kE, kG, kNu, kAlpha, 260, 310, 6, 125, 185, 0, 0, kA, 0},
    {96, "6082 T6 (T)", "6082", "T6, transversal", 0, 100, kE, kG, kNu, kAlpha, 250, 290, 5, 125, 185, 0, 0, kA, 0},
};

// Strengths and factors equal those of row 0 (180 and 220 N/mm²), but the thickness range ends at
// 10 instead of 6 mm and the class is A instead of B. The id is 97, one past the last row, so a
// caller can tell a failed lookup by comparing the id of the record with ALUGUETE_ZEILEN.
constexpr AluGradeRecord kDefault = {ALUGUETE_ZEILEN, kGueteUnbekannt, kGueteUnbekannt, kGueteUnbekannt,
                                     0, 10, kE, kG, kNu, kAlpha, 180, 220, 1, 75, 155, 0.42, 0.7, kA, 23};

// Stored records own the three texts made by g_user.copy. Every path that drops or overwrites a
// record has to pass it to release_texts first, or those texts are lost.
GueteListe<AluGradeRecord> g_user{"alguete"};

// Maps an id to a record for all the accessors below. The reference may point into the user list,
// so it must not be kept across a Set, Delete or Clear, which overwrite records and release their
// texts.
const AluGradeRecord& resolve(int32_t id)
{
    // The upper 16 bits are dropped before anything is tested: 65536 + 5 gives row 5, and -1
    // becomes 0xFFFF, the user grade with number 0x7FFF.
    const int32_t v = id & 0xFFFF;
    if (v & 0x8000) {
        // User records are found by id, not by position, since the list may hold any numbers:
        // 0x8005 looks for the grade with number 5 wherever it stands.
        const int at = g_user.find(User_Guete_Id(v));
        return at < 0 ? kDefault : g_user.items[at];
    }
    // The mask and the test of bit 15 leave v between 0 and 0x7FFF, so the upper bound alone
    // protects the table: 96 is the last row, 97 and above give the default record.
    return v < ALUGUETE_ZEILEN ? kRows[v] : kDefault;
}

// Gives back the texts a record owns. The pointers in r are not cleared, so the caller has to
// overwrite, remove or null them afterwards. The buckling class is left out because it points at a
// constant.
void release_texts(AluGradeRecord& r)
{
    g_user.release(r.name);
    g_user.release(r.alloy);
    g_user.release(r.temper);
}

} // namespace

// Never null. Rows 92 to 96 hold 0 for both reduction factors and for the exponent n_p, so a
// caller must look at these before it divides by them or uses them in a curve.
const AluGradeRecord* Get_Alu_Grade(int32_t id) { return &resolve(id); }
// A range that begins above a bound is stored 0.001 mm higher, so that neighbouring rows do not
// overlap: the 5083 row up to 50 mm is followed by one starting at 50.001.
double Get_Alu_Thickness_Min(int32_t id) { return resolve(id).t_min; }
// The upper limit belongs to the range. For an unknown id this is 10 mm from the default record,
// which is no sign that the grade exists.
double Get_Alu_Thickness_Max(int32_t id) { return resolve(id).t_max; }
// The value holds for the range of the row only. 6082 T6/T651 has 260 N/mm² in row 42 up to 6 mm
// and 255 in row 43 above it, so choosing the wrong row changes the strength without any message.
double Get_Alu_Proof_Strength(int32_t id) { return resolve(id).f_o; }
// This is the strength of the parent metal. The value for the heat-affected zone is a separate
// field, reached through Get_Alu_Grade: row 42 has 310 here and 185 there.
double Get_Alu_Tensile_Strength(int32_t id) { return resolve(id).f_u; }

// Resolves the id once and reads both moduli from the same record, so E and G belong together even
// when the id falls back to the default.
double Get_Alu_Elastic_Moduli(int32_t id, double* g)
{
    const AluGradeRecord& r = resolve(id);
    // A null g means that the caller wants E alone.
    if (g)
        *g = r.G;
    return r.E;
}

// The pointer belongs to the record: for a built-in row it lasts as long as the program, for a
// user grade only until that grade is replaced, deleted or cleared. Bytes such as \xF3 are single
// CP850 characters and need converting before they are shown as UTF-8.
const char* Get_Alu_Grade_Name(int32_t id) { return resolve(id).name; }
// Several rows share one alloy text, for example 6082 with its many tempers and thickness ranges,
// so the alloy cannot serve as a key back to an id.
const char* Get_Alu_Alloy_Name(int32_t id) { return resolve(id).alloy; }
// The temper text can carry the thickness range, as in "T6, t > 5 mm". It is meant for display;
// limits for a comparison come from t_min and t_max.
const char* Get_Alu_Temper_Name(int32_t id) { return resolve(id).temper; }

// The answer for an unknown id is 0, because the default record has class A.
int Is_Alu_Buckling_Class_B(int32_t id)
{
    const char* k = resolve(id).knickklasse;
    // The null test comes first, so a record without a class counts as not B instead of being read
    // through a null pointer.
    return k && (k[0] == 'B' || k[0] == 'b') ? 1 : 0;
}

// The same object that failed lookups return, so comparing addresses with it also tells whether an
// id was resolved.
const AluGradeRecord* Get_Default_Alu_Grade() { return &kDefault; }

int Get_User_Alu_Grade_Count() { return g_user.count; }

// Walks the list by index, from 0 to Get_User_Alu_Grade_Count() - 1. The position is not an id and
// may name another grade after a deletion; the id in the record is the stable key.
const AluGradeRecord* Get_User_Alu_Grade_At(int position)
{
    return position >= 0 && position < g_user.count ? &g_user.items[position] : &kDefault;
}

// Builds a complete record with its own texts, then asks the list for a place, and touches an
// existing grade only once nothing more can fail for want of a place. A failed call therefore
// leaves the old grade as it was.
int32_t Set_User_Alu_Grade(const AluGradeRecord* grade)
{
    if (!grade)
        return 0;
    // Copy the template and its texts first: it may be a record of the list.
    AluGradeRecord r = *grade;
    // The id is forced into the user range, so a template taken from the table cannot hide a
    // built-in row: a copy of row 5 is stored as 0x8005, and row 5 stays reachable as 5.
    r.id = User_Guete_Id(grade->id);
    // From here to the temper the borrowed pointers of the template are replaced by copies the
    // list owns. Without this, releasing the record later would hand literals of the table, or
    // texts of another record, to release().
    r.name = g_user.copy(grade->name);
    r.alloy = g_user.copy(grade->alloy);
    r.temper = g_user.copy(grade->temper);
    const char* k = grade->knickklasse;
    // Stricter than the query by first character: "B1" is stored as A. The pointer is set to one
    // of the two constants, so the caller's text may vanish after the call.
    r.knickklasse = k && (k[0] == 'B' || k[0] == 'b') && k[1] == '\0' ? kB : kA;
    bool found = false;
    // Finds the place of this id or makes a new one, and found tells which. From this call on
    // grade is not read any more, because it may point into the list that was just changed.
    AluGradeRecord* slot = g_user.slot(r.id, found);
    if (!slot) {
        // No place was had, so the three copies have no owner and must be given back here.
        release_texts(r);
        return 0;
    }
    // Only a place already in use holds texts of its own; those of a new place must not be
    // released. The template may be this very record, which is why its texts were copied before.
    if (found)
        release_texts(*slot);
    *slot = r;
    // The caller should keep this id rather than the one it passed in: 5 comes back as 0x8005.
    return r.id;
}

// Accepts the number with or without bit 15, as User_Guete_Id sets it: 5 and 0x8005 remove the
// same grade. A built-in row cannot be deleted this way.
int Delete_User_Alu_Grade(int32_t id)
{
    const int at = g_user.find(User_Guete_Id(id));
    if (at < 0)
        return 0;
    // The texts go first, while the index still addresses this record; after remove() it may be
    // another grade or lie beyond the end.
    release_texts(g_user.items[at]);
    g_user.remove(at);
    return 1;
}

// Releases record by record, because the texts are separate allocations that resetting the count
// alone would lose.
void Clear_User_Alu_Grades()
{
    for (int k = 0; k < g_user.count; ++k) {
        release_texts(g_user.items[k]);
        // The places stay allocated and will be reused, so no pointer to a released text may
        // remain in them.
        g_user.items[k].name = g_user.items[k].alloy = g_user.items[k].temper = nullptr;
    }
    g_user.count = 0;
}

// Copy_Sign(-3, 2) is 3 and Copy_Sign(3, -2) is -3.
double Copy_Sign(double a, double b)
{
    const double m = std::fabs(a);
    // The comparison treats -0.0 as zero and yields +|a|, where std::copysign would give -|a|. A
    // swap for the library function would change that case.
    return b >= 0.0 ? m : -m;
}
