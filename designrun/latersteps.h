// Steps of the design run whose result documents are not written yet: the
// batch loop and the driver call them at the places the run defines, and each
// does nothing until the documents it belongs to are built (viewer column
// settings and index entries; check documents and the batch summary). Their later versions take
// these names and arguments.
#pragma once

#include <cstdint>

struct NachweisgruppeResult;

// Viewer column settings: kept at the start of the run, restored per batch.
void Save_Viewer_Column_Settings();
void Restore_Viewer_Column_Settings();
// Batch summary table BEMS.RVW.
void Write_Bemessung_Zusammenfassung(NachweisgruppeResult* result);
