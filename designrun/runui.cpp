// Init_Run_UI_Once, Init_Run_UI with the exit hook of the process, and the
// installation of the design run's entries into the analysis core.
#include "designrun/runui.h"

#include "analysis/fehle1.h"
#include "analysis/runhooks.h"
#include "base/projfile.h"
#include "design/designdata.h"
#include "designrun/checkinput.h"
#include "designrun/checktypes.h"
#include "designrun/driver.h"
#include "platform/zudizarada.h"

#include <cstdlib>
#include <string>

namespace {
// Starts the run's user interface and hooks the design run into the analysis core.
// Install_Design_Run_Hooks enters Init_Run_UI_Once in the hook table, and a call through it
// reaches Init_Run_UI only while g_started is false. g_hook_registered is kept apart from that
// flag, so a start after Run_UI_Reset sets up the interface again without a second exit handler.
bool g_started = false;
bool g_hook_registered = false;

void exit_hook() { Run_UI_Exit_Hook(); }
} // namespace

void Run_UI_Exit_Hook()
{
    int end = -99;
    FEHLE(end);
}

bool Run_UI_Started() { return g_started; }

void Run_UI_Reset() { g_started = false; }

void Init_Run_UI(char *prefix, int len)
{
    std::string p;
    // The field need not be terminated: the copy ends at len, at four characters or at a null
    // byte. "AB  " gives "AB" once the trailing blanks are cut, and a null prefix gives an empty
    // one.
    for (int i = 0; prefix && i < len && i < 4 && prefix[i] != '\0'; ++i)
        p.push_back(prefix[i]);
    while (!p.empty() && p.back() == ' ')
        p.pop_back();
    Set_Project_Prefix(p.c_str());
    if (!g_hook_registered) {
        std::atexit(exit_hook);
        g_hook_registered = true;
    }
    Init_RFont();
    Init_Mouse_Move_Restriction(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
    Init_Prop_Sheets();
    Set_Prop_Sheet_Shadow(4, 4, MENUE_SHAD_CI, 28);
    Set_Prop_Sheet_Screen_Base(1, 1, NPIXEL_X - 8, NPIXEL_Y - 8);
    WHITE_CI = Nearest_Color_Index(255, 255, 255);
    BLACK_CI = Nearest_Color_Index(0, 0, 0);
    BLUE_CI = Nearest_Color_Index(0, 0, 255);
    g_started = true;
}

void Init_Run_UI_Once(char *prefix, int len)
{
    if (!g_started)
        Init_Run_UI(prefix, len);
}

void Install_Design_Run_Hooks()
{
    RunHooks &h = Run_Hooks();
    h.init_run_ui_once = Init_Run_UI_Once;
    h.start_design_checks = Start_Design_Checks;
    Set_Design_Nachweistyp_Registry(Get_Nachweistyp_Param);
    Set_Design_Data_Check(Check_Design_Data_Input);
}
