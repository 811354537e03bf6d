// Start of a load case in the result document and the progress panel.
//
// QV17 advances the progress panel to the load-case steps and writes the
// contents entry of the current load case (GLOBAL-PARAMETER word 14) into
// the result document (unit 21): two empty lines, "#CONTENTS", then " Lf",
// the load-case number in three places, ": " and the load-case name. The
// drawing of the loads over the meridian picture is not part of it yet.
#pragma once

#include <cstdint>

// For the current load case of GLOBAL-PARAMETER.
void QV17();
