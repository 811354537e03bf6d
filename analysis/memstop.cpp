// Memory stop of the calculation run: the same error number as a work array
// that cannot be allocated, since both mean the run has no memory to go on.
#include "analysis/memstop.h"

#include "analysis/fehle1.h"
#include "base/trackmem.h"

#include <new>

void Run_Memory_Stop() { FEHLE_Memory_Stop(0); }

namespace {
void on_new_failure() { Run_Memory_Stop(); }
} // namespace

void Install_Memory_Stops()
{
    Set_Memory_Stop_Hook(Run_Memory_Stop);
    std::set_new_handler(on_new_failure);
}
