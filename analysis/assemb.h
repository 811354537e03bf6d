// Assembly of the element matrices and load terms, boundary conditions.
// Not built yet: the run sequence calls these entries; they do nothing until
// their component is written here.
#pragma once

#include <cstdint>

// mode 1: first load case (assemble, store, constrain); -lf: loads only.
void ASSEMB(int32_t &mode);
