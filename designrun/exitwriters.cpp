// Exit writers of the design run (see exitwriters.h).
#include "designrun/exitwriters.h"

#include "design/nwepmark.h"
#include "designrun/batchloop.h"
#include "designrun/detailtext.h"
#include "designrun/nwdpfile.h"

int32_t Write_NWLB_Dokument()
{
    if (!Get_NWDP_File())
        return 0;
    Flush_NWDP_File();
    const int32_t rc = Close_NWDP_File();
    Nachweis_Lauf_State().detail_ready = 0;
    return rc;
}

int32_t Write_KBZExport_File()
{
    if (!Get_NWEP_File())
        return 0;
    const int32_t rc = Close_NWEP_File();
    Nachweis_Lauf_State().export_ready = 0;
    Reset_Detail_Texts();
    return rc;
}
