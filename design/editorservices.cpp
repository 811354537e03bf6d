// The editors' service table (see editorservices.h).
#include "design/editorservices.h"

namespace {
EditorServices g_services = {};
}  // namespace

EditorServices& Get_Editor_Services() { return g_services; }

void Set_Editor_Services(const EditorServices* services)
{
    if (services) g_services = *services;
    else g_services = EditorServices{};
}

int Nchw_CountActiveOfType(int type_id)
{
    return g_services.nchw_count_active_of_type ? g_services.nchw_count_active_of_type(type_id) : 0;
}

int Bridge_Rules_Permanent_Psi_Below_One(int type_id)
{
    return g_services.bridge_permanent_psi_below_one ? g_services.bridge_permanent_psi_below_one(type_id) : 0;
}
