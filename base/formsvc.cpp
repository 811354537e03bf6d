// The table of scroll-area services that the form toolkit fills.
#include "base/formsvc.h"

namespace {
const ScrollAreaServices* g_services = nullptr;
}

void Set_Scroll_Area_Services(const ScrollAreaServices* services) { g_services = services; }
const ScrollAreaServices* Get_Scroll_Area_Services() { return g_services; }
