// The EC0 block of a national annex (basis of design): the partial factors
// gamma_sup and gamma_inf of the actions per design situation and the
// combination coefficients psi of buildings, and of road, foot and railway
// bridges; their defaults, copy and comparison, and the "#EC0" section rows
// (the reader also takes the load factors of the older annex list).
#pragma once

#include <cstdint>
#include <cstdio>

// Design situations: persistent and transient, accidental, earthquake,
// serviceability and fatigue.
const int NAD_EC0_SITUATIONS = 4;
const int NAD_EC0_BUILDING_KINDS = 7;     // "ständige Lasten" ... "Erdbeben"
const int NAD_EC0_BUILDING_ACTIONS = 12;  // "Wohn-, Büroräume" ... "sonstige Einwirkungen"
const int NAD_EC0_BRIDGE_KINDS = 15;      // "ständige Lasten" ... "Erdbeben"
const int NAD_EC0_ROAD_ROWS = 14;
const int NAD_EC0_FOOT_ROWS = 7;
const int NAD_EC0_RAIL_ROWS = 31;
// Bridge action kinds whose pair older sections do not carry: the foot
// traffic takes the pair of the road traffic.
const int NAD_EC0_ROAD_TRAFFIC = 6;
const int NAD_EC0_FOOT_TRAFFIC = 7;
const int NAD_EC0_REALS = 383;

struct NAD_EC0 {
    int32_t version;
    // [situation][action kind][gamma_sup, gamma_inf]
    double building_gamma[NAD_EC0_SITUATIONS][NAD_EC0_BUILDING_KINDS][2];
    // [action][psi0, psi1, psi2, psi2 of the earthquake situation]
    double building_psi[NAD_EC0_BUILDING_ACTIONS][4];
    double bridge_gamma[NAD_EC0_SITUATIONS][NAD_EC0_BRIDGE_KINDS][2];
    // [row][psi0, psi1, psi2]; a psi1 of -0.1 or -0.2 on a railway row marks
    // that the factor a applies instead.
    double road_psi[NAD_EC0_ROAD_ROWS][3];
    double foot_psi[NAD_EC0_FOOT_ROWS][3];
    double rail_psi[NAD_EC0_RAIL_ROWS][3];
    // Factor a for one, two, three and more loaded tracks.
    double rail_a[3];
};

static_assert(sizeof(NAD_EC0) == 8 + NAD_EC0_REALS * sizeof(double), "EC0: a version and 383 reals");

// The names of the rows of the section, one table for the page and print
// of the annex and for the reader's refusals: the partial-factor rows of
// buildings and bridges, the categories of buildings, the rows of road
// bridges and of footbridges. The footbridge rows carry the inline markup
// of the print (0xCE "\\" ... 0xCE "r", a subscript); a message names them
// without it (NAD_EC0_Plain_Row_Name).
extern const char* const NAD_EC0_Building_Kind_Names[NAD_EC0_BUILDING_KINDS];
extern const char* const NAD_EC0_Category_Names[NAD_EC0_BUILDING_ACTIONS];
extern const char* const NAD_EC0_Bridge_Kind_Names[NAD_EC0_BRIDGE_KINDS];
extern const char* const NAD_EC0_Road_Row_Names[NAD_EC0_ROAD_ROWS];
extern const char* const NAD_EC0_Foot_Row_Names[NAD_EC0_FOOT_ROWS];
// A row name without its inline markup and trailing blanks ("gr1" for the
// first footbridge row), in `out` of `size` bytes; answers `out`.
const char* NAD_EC0_Plain_Row_Name(const char* name, char* out, int size);

// Version 0 and every value at its default.
void Init_NAD_EC0(NAD_EC0* block);
// The section rows (the last line without line feed); 1 when written, 0 for
// null arguments or a stream error.
int Write_NAD_EC0(FILE* f, const NAD_EC0* block);
// layout 1: the "#EC0" section of an annex file; layout 0: the load factors
// of the older annex list, found by " Lastfaktoren" before the next "#NAD".
// Values the text does not hold keep their content; an unreadable value ends
// the reading. 0 when the key is missing (the stream stays where it was) or
// an argument is null, else 1.
int Read_NAD_EC0(FILE* f, NAD_EC0* block, int layout);
// All 383 values, not the version; nothing when either is null.
void Copy_NAD_EC0(NAD_EC0* destination, const NAD_EC0* source);
// 1 when a value differs by more than 1e-4 (the version is not compared).
int Compare_NAD_EC0(const NAD_EC0* a, const NAD_EC0* b);

// The 383 values as one row of reals, in the order of the block.
inline double* NAD_EC0_Values(NAD_EC0* b) { return &b->building_gamma[0][0][0]; }
inline const double* NAD_EC0_Values(const NAD_EC0* b) { return &b->building_gamma[0][0][0]; }
