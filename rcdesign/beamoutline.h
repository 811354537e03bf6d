// Outline builder of the beam sections (rectangle, T-section, section with
// two flanges, circle or ring): turns the section of a design point into a
// general cross-section with one concrete part and point groups of bars, each
// group with its own law from the material model, optionally reduced at the
// faces by damaged concrete layers. Records per steel group the share of its
// layer's reinforcement area it carries. The drawing of the built section
// lives in a higher folder and is reached through a table of calls.
#pragma once

#include <cstdio>

#include "material/mattypes.h"
#include "rcdesign/designpoint.h"
#include "section/secttypes.h"

// Bars per ring of a circular section (shared with the design engine).
constexpr int Anzahl_Ringstaebe = 32;
constexpr int STEEL_GROUP_SHARE_CAPACITY = 128;

// Entry k: share of its layer's reinforcement area that steel group k (in
// the order of creation) carries; the engine copies it after a build.
extern double Stahlgruppen_Anteil[STEEL_GROUP_SHARE_CAPACITY];
// Document the built section is drawn into when a drawing is requested;
// closed and cleared after the drawing. Null: no drawing.
extern FILE* Querschnitt_Grafik_Stream;

// Drawing of a reinforced-concrete section: stream, section, recess count,
// bar group count, line group count, point-recess flag, caption.
using SectionDrawingFn = void (*)(FILE* stream, Querschnitt* section, int recessCount, int barGroupCount,
                                  int lineGroupCount, int pointRecesses, const char* caption);
struct SectionDrawingCalls {
    void (*clearNumbering)();   // switches the point numbering of the drawing off
    SectionDrawingFn draw;
};
// The table the builder uses (wired by the fire output); null clears it. An
// empty entry is an empty call.
void Set_Section_Drawing_Calls(const SectionDrawingCalls* table);
const SectionDrawingCalls& Get_Section_Drawing_Calls();

// Steel layer of the model that bar k of a ring section takes (outer bars
// 0..31, inner bars 32..63) when the model has layerCount steel layers.
int Ring_Stab_Stahllage(int k, int layerCount);

// Zeroes the shares, forgets the stream handle (without closing it) and
// clears the table.
void Reset_Beam_Outline_State();

// The section of record->calcMode 0..3 with the laws of the model (exactly
// one concrete layer, at least two steel layers), reduced by dTop, dBottom,
// dSide (cm) at the top, bottom and side faces; concreteCode and steelCode
// are the law function codes. groupCount (may be null) receives the number of
// steel groups (2, 32 or 64); bit 0 of drawing draws the section into
// Querschnitt_Grafik_Stream. Null for another type or model or on any
// failure (a partly built section is released). The caller frees the result
// with Free_Querschnitt.
Querschnitt* New_Stb_Querschnitt(const DesignPointRecord* record, const MaterialModel* model, int concreteCode,
                                 double dTop, double dBottom, double dSide, int steelCode, int* groupCount,
                                 int drawing);
