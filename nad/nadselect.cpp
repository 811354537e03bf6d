// Annex selection without its sheets (see nadselect.h).
#include "nad/nadselect.h"

#include <cstdio>
#include <cstring>

#include "nad/nadrecord.h"
#include "nad/nadstate.h"

int NAD_Missing_Warning(const char* name)
{
    Read_NAD_List();
    if (!name || std::strcmp(name, "lokale Definitionen") == 0)
        Set_Active_NAD_Name("Deutschland");
    else
        Set_Active_NAD_Name(name);
    if (Nad_State().trace) std::printf("\nSET: Preparing %s ...\n", Nad_State().active_name);
    int loaded = Activate_NAD();
    if (!name) return loaded;
    return 0;
}

int NAD_Selection_Sheet()
{
    Read_NAD_List();
    if (Nad_State().trace) std::printf("\nSELECT: Preparing %s ...\n", Nad_State().active_name);
    return Activate_NAD();
}

void Draw_Active_NAD_Flag(int, int) {}
