// Steps of the design run whose result documents are not written yet: the
// batch loop and the driver call them at the places the run defines, and each
// does nothing until the documents it belongs to are built (viewer column
// settings and index entries; detail headings and point labels; check
// documents and the batch summary). Their later versions take
// these names and arguments.
#pragma once

#include <cstdint>

struct NachweisgruppeResult;

// Viewer column settings: kept at the start of the run, restored per batch.
void Save_Viewer_Column_Settings();
void Restore_Viewer_Column_Settings();
// Contents entries of a detail station / detail node of the batch.
void Write_Detailpunkt_Eintrag(int32_t i);
void Write_Detailknoten_Eintrag(int32_t i);
// Export-point objects and labels of a batch station / node in NWEP.TMP.
void Write_Export_Stabpunkt(int32_t i);
void Write_Export_Knoten(int32_t i);
// Batch summary table BEMS.RVW.
void Write_Bemessung_Zusammenfassung(NachweisgruppeResult* result);
