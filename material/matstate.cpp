// The one module state of the material subsystem.
#include "material/matstate.h"

#include <cstring>

#include "base/memhelp.h"
#include "material/bending.h"

// Keeps the material state in one static instance. A reset must free the steel array before the
// zeroing wipes its pointer, then puts creepCode back to 1.
static MaterialState state = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, 0.0, {}};

MaterialState& Material_State() { return state; }

void Reset_Material_State()
{
    Reset_Bending_Memo();
    Mem_Free(__FILE__, __LINE__, "push", state.steel);
    std::memset(&state, 0, sizeof state);
    state.creepCode = 1;
    state.steel = nullptr;
}
