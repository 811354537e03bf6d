// Run initialisation of the analysis core: run header texts, unit numbers and
// record-file names, the files of the run, the pre-run and the job title.
#pragma once

#include <cstdint>
#include <string>

// Does nothing when count > 0; otherwise the run initialisation.
void QVOP(int32_t &count);
// Sets the unit numbers IOUT(1..8) of IOUT-COMMON that the run uses.
void Set_Run_Units();
// The job prefix as used in file names (trailing blanks removed).
std::string Job_Prefix();
// The input file of the job is missing: error 5001 ("('#NO',i5,4i10)"
// without further values) and a "#TX" line naming the file looked for;
// the run stops.
void QVOP_Stop_Input_Missing();
