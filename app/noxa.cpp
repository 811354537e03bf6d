// The calculation program noxa: hands the command line to the analysis core,
// connects the design run through the hook table, gives the design run the
// services of the plane-element design (with its serviceability checks) and
// of the steel check core and the editors' services (the generation of the
// collectives of rule-based load-collective groups), puts the document library's plot writer behind the
// temperature-field graphic, and runs the calculation.
// Usage: noxa <job prefix>; every file of the job is named by the prefix.
// An exhausted memory anywhere (library routines, a failed `new`) ends the
// run as aborted with error 9901.
#include "analysis/memstop.h"
#include "analysis/progdr.h"
#include "analysis/qvmain.h"
#include "analysis/sighnd.h"
#include "designrun/runui.h"
#include "editors/comb_lkom.h"
#include "editors/nchw_services.h"
#include "rcchecks/checktable.h"
#include "rcchecks/firephase.h"
#include "rcchecks/firetables.h"
#include "rcchecks/plotwriter.h"
#include "rcchecks/sectiondrawing.h"
#include "rcdesign/rcservices.h"
#include "steel/stahlbericht.h"

int main(int argc, char **argv)
{
    CMDARG_Set_Args(argc, argv);
    Install_Design_Run_Hooks();
    Install_Rc_Design_Services();
    Install_Serviceability_Checks();
    Install_Fire_Phase();
    Install_Stahl_Services();
    Editors_Install_Services();
    // A break during a long generation of collectives ends the run as it
    // does in the design loop.
    Lkom_SetBreakPoll([]() {
        SIGPOL();
        return 0;
    });
    Install_Tabulated_Fire_Calls();
    Install_Section_Drawing();
    Install_Plot_Writer_Calls();
    Install_Memory_Stops();
    return QVMAIN();
}
