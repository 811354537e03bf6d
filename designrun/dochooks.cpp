// Result-document hooks of the design run (see dochooks.h).
#include "designrun/dochooks.h"

#include "designrun/checktypes.h"
#include "designrun/resulttables.h"

namespace {
ResultDocumentHooks g_hooks = {};
}

ResultDocumentHooks& Result_Document_Hooks() { return g_hooks; }

void Reset_Result_Document_Hooks()
{
    for (int k = 0; k < DOC_HOOK_SLOTS; ++k)
        if (k != 16 && k != 33)
            g_hooks.slot[k] = nullptr;
}

void Install_Result_Document_Hooks()
{
    Set_Doc_Hook<DocHook_Message>(DOC_STATION_MESSAGE, Report_Punkt_Warnung);
    Set_Doc_Hook<DocHook_Filter>(DOC_CHECK_FILTER, Accept_Nachweis);
    Set_Doc_Hook<DocHook_Option>(DOC_OUTPUT_OPTION, Skip_Ausgabe);
    Set_Doc_Hook<DocHook_Designpoint>(DOC_DESIGN_POINT, Get_Nachweispunkt_Hook);
    Install_Result_Table_Hooks();
}
