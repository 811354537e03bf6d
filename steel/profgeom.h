// Rolled-profile outlines by type letter: a catalogue record turned into a
// plate model (mid-lines of flanges and webs with thicknesses, sloped flange
// faces, root and toe radii, arcs of hollow sections), and the web area and
// shear areas of a catalogue profile after EN 1993-1-1 6.2.6(3).
#pragma once

struct ProfilDataRecord;
struct SecModel;

// New model for the letters D, E, F, K, L, R, T, U, Z (node and element order
// as the profile builder expects them); null for a null record, another
// letter ("O" included) or no memory. Free with SecModel_Free.
SecModel* ProfGeom_BuildOutline(const ProfilDataRecord* record);
// Nodes 0..3 and elements 0..3 of m (made with at least 4 of each): the
// elliptical hollow section of depth h, width b and wall t as four arcs
// (the four-arc ellipse of the mid-line).
void ProfGeom_SetEllipticHollow(SecModel* m, double h, double b, double t);
// 1 when the profile type number has shear-area formulas, else 0; the three
// outputs are set to 0 first.
int ProfGeom_ShearAreas(const ProfilDataRecord* record, double* web, double* along_y, double* along_z);
