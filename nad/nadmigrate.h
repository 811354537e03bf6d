// Conversion of the older list of user annexes (%VDAT%\NADs-EC2.DEF) into
// single annex files, run on every first use of the annex list. Not built
// yet: the conversion does nothing.
#pragma once

void Safeguard_Proper_Version();
