// The calculation program noxa: hands the command line to the analysis core,
// connects the design run through the hook table and runs the calculation.
// Usage: noxa <job prefix>; every file of the job is named by the prefix.
#include "analysis/progdr.h"
#include "analysis/qvmain.h"
#include "designrun/runui.h"

int main(int argc, char **argv)
{
    CMDARG_Set_Args(argc, argv);
    Install_Design_Run_Hooks();
    return QVMAIN();
}
