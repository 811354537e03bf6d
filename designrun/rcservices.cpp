// Services of the plane-element design (see rcservices.h).
#include "designrun/rcservices.h"

namespace {
RcDesignServices g_services = {};
}

RcDesignServices& Rc_Design_Services() { return g_services; }
void Reset_Rc_Design_Services() { g_services = {}; }
