// Memory stop of the calculation run: the same error number as a work array
// that cannot be allocated, since both mean the run has no memory to go on.
#include "analysis/memstop.h"

#include "analysis/fehle1.h"

void Run_Memory_Stop()
{
    FEHREC_I5_I10_A(9901, 0, "7W-NOXA", 7);
    int e = 9901;
    FEHLE(e);
}
