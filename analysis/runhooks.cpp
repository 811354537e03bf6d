// The hook table of the run sequence (filled by the main program).
#include "analysis/runhooks.h"

namespace {
RunHooks g_hooks{nullptr, nullptr};
}

RunHooks &Run_Hooks() { return g_hooks; }
