// Shell-number look-up of the analysis core: the external number of a shell
// of block "SYST" turned into its position.
#pragma once

#include <cstdint>

// Position (counted from 0) of the first shell with this number in the shell
// numbers below the topology tables (shell s at integer index
// GLOBAL-PARAMETER word 37 - s). An unknown number writes "('#NO',3i7)" with
// 1506 and the number and stops the run.
int32_t QVISNR(int32_t &number);
