// Exit writers of the design run: at the end of the run (and at the end of
// the process when the run ended early) the detail document is assembled from
// NWDP.TMP and the exchange file from NWEP.TMP. Each writer closes its
// temporary text and clears the flag that its lists are built, so that a
// second call does nothing. The documents themselves are not written yet:
// the writers close and delete the temporary texts.
#pragma once

#include <cstdint>

// The result of closing NWDP.TMP; 0 when it is not open.
int32_t Write_NWLB_Dokument();
// The result of closing NWEP.TMP; 0 when it is not open.
int32_t Write_KBZExport_File();
