// Memory pool of the analysis core: at most ten large memory blocks under the
// budget of the environment variable ZODUZIR, each handed out as an element
// offset relative to an array the caller already has (the work array is such
// a block). The plain operations (Pool_*) carry the logic; the core calls the
// thin wrappers MEMAVL, MEMALC, MEMFRE and MEMFRA with arguments by reference.
//
// Budget (read once, at the first pool operation), ZODUZIR in megabytes:
//   1..255 -> 256 MB, 256..2000 -> the value, above 2000 -> 2000 MB;
//   unset, not a decimal number, 0 or negative -> the memory the system
//   reports as available, at most 2000 MB (2000 MB when it reports nothing).
// Linux overcommits memory, so a trial allocation succeeds far beyond what
// exists; an open-ended budget would hand the work array more than the
// machine has. Sizes and offsets are computed in 64-bit arithmetic.
//
// Blocks are anonymous mappings, zero-filled, committed by the system only
// when touched, and each is followed by an inaccessible guard page that the
// last element of the block ends against, so an overrun faults at once.
#pragma once

#include <cstdint>
#include <string>

constexpr int POOL_SLOTS = 10;
constexpr int64_t POOL_MB = 1048576;
constexpr int64_t POOL_MAX_BUDGET = 2000 * POOL_MB;   // 2,097,152,000 bytes

// The one pool of the process.
struct WorkMemoryPool {
    bool initialised;
    void *block[POOL_SLOTS];      // start of each slot's block, null = free
    int64_t size[POOL_SLOTS];     // bytes of each slot's block (as charged to the budget)
    void *map[POOL_SLOTS];        // the mapping behind the block (with its guard page)
    int64_t map_len[POOL_SLOTS];  // length of that mapping
    int hint;                     // lowest slot that may be free
    int64_t budget;               // bytes still to hand out; -1 = unlimited
    int64_t initial_budget;
};

// Budget in bytes for a ZODUZIR value (null = unset) and the available-memory
// figure of the system in bytes (0 = none). Never -1 for an unset variable:
// see the head of this file.
int64_t Pool_Budget_From_Env(const char *value, int64_t available);
// Why a ZODUZIR value set is not taken as written: not a whole number of MB
// (it is then ignored, or read up to its first non-digit), or outside the
// range 256 ... 2000 (taken at the nearer bound); "" for a value taken as it
// stands, none, or one of blanks only. `budget` is the budget in bytes that the run uses.
std::string Pool_Budget_Note(const char *value, int64_t budget);
// Warning of such a value: record "('#NO',3i7)" with the negated number
// alone, and a "#TX" line with the note.
constexpr int32_t kWarnBudgetValue = 1534;

// Bytes the process may still map under its limits: the least of RLIMIT_AS
// less the mapped size, RLIMIT_DATA less the data size (/proc/self/statm)
// and the cgroup's memory limit less its use (where readable); -1 when no
// limit applies.
int64_t Process_Memory_Room();
// The free memory the default budget starts from: three quarters of the
// room under the process limits (the rest stays for the program, its
// libraries and the design step), at most `available`; `available` itself
// without a limit (room < 0). Never 0 or less under a limit (1 byte).
int64_t Pool_Default_Available(int64_t available, int64_t room);

// ---- Plain operations ----------------------------------------------------------
// Marks the slots free and reads the budget. Done once by the first use of any
// other operation; calling it again does nothing.
void Pool_Init();
// Allocates count elements of esize bytes; the elements offset .. offset +
// count - 1 of base (0-based, in elements) lie inside the block. Slot 0..9, or
// -1 (esize or count <= 0, base null, no free slot, over budget, refused by
// the system); on failure nothing changes.
int Pool_Alloc(const void *base, int esize, int64_t count, int64_t &offset);
// Same, for a caller that has no array yet: the elements are block[0] ..
// block[count - 1], aligned to esize when it is a power of two up to 4096.
int Pool_Alloc_Block(int esize, int64_t count, void *&block);
// Releases a slot: 0, or -1 (not initialised, outside 0..9, free).
int Pool_Free(int slot);
// Releases every used slot.
void Pool_Free_All();
// Elements of esize bytes that one further block could hold, found by trial
// allocations to a precision of 200,000 bytes; -1 for esize <= 0.
int64_t Pool_Available(int esize);

// State for callers and tests.
const WorkMemoryPool &Pool_State();
// Releases every block and forgets the budget: the next operation
// initialises the pool anew (tests).
void Pool_Reset();

// ---- Core-callable wrappers (arguments by reference) ----------------------------
// Pool_Available of that element size (at most 2^31 - 1).
int32_t MEMAVL(const int16_t &esize);
// Pool_Alloc on base; the offset must fit a 32-bit index together with the
// count (offset + count <= 2^31 - 1), else the block is released again and
// the result is -1.
int32_t MEMALC(const void *base, const int16_t &esize, const int32_t &count, int32_t &offset);
int32_t MEMFRE(const int16_t &slot);
void MEMFRA();
// The address of its argument as a number, for services that take addresses.
intptr_t MEMADR(const void *x);
