// Result-document hooks of the design run (see dochooks.h).
#include "designrun/dochooks.h"

#include "designrun/checktypes.h"
#include "designrun/resulttables.h"
#include "designrun/viewertables.h"

namespace {
ResultDocumentHooks g_hooks = {};
}

ResultDocumentHooks& Result_Document_Hooks() { return g_hooks; }

void Reset_Result_Document_Hooks()
{
    // Slots 16 and 33 keep what they hold across a reset. Anything installed there before a run is
    // still there when the run starts.
    for (int k = 0; k < DOC_HOOK_SLOTS; ++k)
        if (k != 16 && k != 33)
            g_hooks.slot[k] = nullptr;
}

void Install_Result_Document_Hooks()
{
    // Each slot drops the function's type, and the caller casts it back through Doc_Hook. The type
    // named here must therefore match the one used at the call, because nothing checks it at run
    // time.
    Set_Doc_Hook<DocHook_Columns>(DOC_NODE_COLUMNS, Get_Knoten_Spalten);
    Set_Doc_Hook<DocHook_Columns>(DOC_STATION_COLUMNS, Get_Stab_Spalten);
    Set_Doc_Hook<DocHook_LkIndex>(DOC_LK_INDEX, Get_Lastkollektiv_Index);
    Set_Doc_Hook<DocHook_Message>(DOC_STATION_MESSAGE, Report_Punkt_Warnung);
    Set_Doc_Hook<DocHook_TableType>(DOC_TABLE_TYPE, Get_Tabellen_Typ);
    Set_Doc_Hook<DocHook_Filter>(DOC_CHECK_FILTER, Accept_Nachweis);
    Set_Doc_Hook<DocHook_Option>(DOC_OUTPUT_OPTION, Skip_Ausgabe);
    Set_Doc_Hook<DocHook_Designpoint>(DOC_DESIGN_POINT, Get_Nachweispunkt_Hook);
    Install_Result_Table_Hooks();
}
