// Description texts of a steel member's section and check settings in the
// detail texts of a design point: the material with its thickness limit and
// fire values, the section type, geometry and section values, the values of
// the plastic interaction, the rules and methods of the check; and the
// elastic normal stresses at four fibres of the section. The point's data
// come from the design run's design-point hook: the section description
// below, the check record and the section text. Lines go into the detail
// text file of the design run (nothing while it is closed or the point has
// no data). Texts are code page 850 bytes with the inline markup of the
// result documents.
#pragma once

#include "steel/profsect.h"
#include "steel/stahloptionen.h"

#include <cstdint>
#include <cstdio>

struct Nachweisdaten;
struct QuerschnittFlags;

// Section description of a steel member point: the design kind of the point
// (2, 5, 8: steel member kinds) and the section description of the builder.
struct StahlPunktQuerschnitt {
    int32_t design_kind;
    ProfileDescription section;
};

// Material line with the largest plate thickness, the fire line, the section
// lines and the interaction or partial-force values. Without flags an EN 1993
// line with "?????" and 235.
void Print_Stahl_Material_Querschnitt(const QuerschnittFlags* flags, int32_t point, int32_t spatial);
// Section lines: general values, imported section, profile name, parametric
// type with its geometry, section values.
void Print_Stahl_Querschnitt(const QuerschnittFlags* flags, int32_t point, const StahlPunktQuerschnitt* desc,
                             StahlNachweisRecord* record, const char* text, int32_t spatial);
// Settings lines of the check: fire, plastic or elastic check, limits, buckling lengths.
void Print_Stahl_Nachweis_Einstellungen(int32_t point, const Nachweisdaten* data, int32_t spatial);
// Elastic normal stresses (MN/m²) at four fibres for N (kN), M_y, M_z (kNm):
// general values give sigma_u, sigma_u, sigma_o, sigma_o. 1, or 0 (outputs 0)
// for a design kind other than 2, 5, 8, a missing argument or a section that
// cannot be built. The first argument is not read.
int Calc_Stahl_Randspannungen(int any, double N, double M_y, double M_z, const StahlPunktQuerschnitt* desc,
                              const char* text, const StahlNachweisRecord* record, double* s1, double* s2, double* s3,
                              double* s4, int32_t spatial, FILE* store, FILE* messages);
