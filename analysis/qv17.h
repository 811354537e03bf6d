// Start of a load case in the result document and the progress panel.
//
// QV17 hands the current load case (GLOBAL-PARAMETER word 14) with its name to
// the panel, advances the panel to the load-case steps, writes the contents
// entry of the load case into the result document (unit 21): two empty lines,
// "#CONTENTS", then " Lf", the load-case number in three places, ": " and the
// load-case name, and draws the loads of the load case over the meridian
// picture (element loads, node loads, prescribed support displacements).
#pragma once

#include <cstdint>

// For the current load case of GLOBAL-PARAMETER.
void QV17();
