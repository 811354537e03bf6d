// Report lines of the steel shell-section checks in the detail texts of a
// design point: the material line (norm, grade, plate thickness, yield
// strength) and the heading line of the elastic check (partial factor and
// the stresses the utilisation is formed from). Both read the point's design
// data through the design run's design-point hook and write into the detail
// text file NWDP.TMP; nothing is written while it is closed or the point has
// no design data. Texts are CP850 with the inline markup of the documents.
#pragma once

#include <cstdint>
#include <cstdio>

#include "designrun/stahlservices.h"

// fprintf into the stream; nothing for a null stream. The answer of fprintf
// (-1 for a null stream).
int Stahl_Fprintf(FILE* f, const char* format, ...) __attribute__((format(printf, 2, 3)));

// "   Material (EN 1993):  Stahl S355,  d = 12.0 mm,  f╬\y,k╬r = 355 MN/m╬/2╬r"
// for the point; without flags the EN 1993 line with "?????" and 235.
void Print_Stahl_Material(const QuerschnittFlags* flags, int32_t point);
// "   Elastischer Nachweis (EN 1993-1-1 6.2.1(5)):  γ╬\M╬r = 1.10" (the form
// "(El. 747)" for DIN 18800 checks), followed by ",  Ausnutzung aus " and the
// stresses of the point's option half when it asks for any check.
void Print_Elastischer_Nachweis(int32_t point, const Nachweisdaten* data);
// ",  Ausnutzung aus " and the stresses of the option word (0x4 sigma, 0x8
// tau, 0x10 sigma_v) when it asks for any check (0x31C); nothing otherwise.
void Print_Stahl_Ausnutzung_Liste(FILE* f, int32_t options);

// Fills the design run's table of steel services with this core.
void Install_Stahl_Services();
