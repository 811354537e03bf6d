// MEMGET and MEMREL: the work array as one block of the memory pool.
#include "analysis/memget.h"

#include "analysis/fehle1.h"
#include "analysis/j0050.h"
#include "analysis/mempool.h"

void MEMGET(int32_t &capacity)
{
    WorkArray &w = Work_Array();
    MEMFRA();
    w.base = nullptr;
    w.mem.isize = 4;
    w.mem.rsize = 8;
    const int16_t esize = 8;
    const int64_t n = (int64_t)MEMAVL(esize) - 20000;
    if (n <= 1) {
        w.mem.capacity = 1;
        w.mem.first = 1.1;
        capacity = 1;
        return;
    }
    void *block = nullptr;
    const int slot = Pool_Alloc_Block(esize, n, block);
    if (slot < 0) {
        FEHREC_I5_I10_A(9901, slot, "7W-NOXA", 7);
        int e = 9901;
        FEHLE(e);
        return;
    }
    // The block is the work array itself: offset 0, indices 1 .. n.
    w.base = static_cast<double *>(block);
    w.mem.capacity = (int32_t)n;
    w.mem.first = 1.1;
    capacity = w.mem.capacity;
}

void MEMREL()
{
    MEMFRA();
    Work_Array().base = nullptr;
}
