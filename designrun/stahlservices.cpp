// Services of the steel check core (see stahlservices.h).
#include "designrun/stahlservices.h"

namespace {
StahlServices g_services = {};
}

StahlServices& Stahl_Services() { return g_services; }
void Reset_Stahl_Services() { g_services = {}; }
