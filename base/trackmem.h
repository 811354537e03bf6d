// Tracked allocation of the library components: every block comes through
// Realloc_Mem, which adds the configured extra bytes to each request and
// counts the live blocks, and goes back through Free_Mem.  Callers never see
// a failure: when memory runs out the program ends through the memory stop.
//
// The memory stop shows its message and then calls the stop hook that the
// main program installed (the calculation run records its aborted status
// there); without a hook, or when the hook returns, the process ends with
// exit code 3.
#pragma once

#include <cstdint>

// Extra bytes added to every request; a negative count is stored as 0.
// Answers the stored value.
int32_t Set_Mem_Extra(int32_t count);
void Reset_Mem_Count();
int32_t Get_Mem_Count();
// Resizes block (null: a new block, counted once) to size + extra bytes,
// zero-filled throughout when clear is set.  A total of 0 gives null.  When
// memory runs out: "Speicher nicht aussreichend!", then the memory stop.
void* Realloc_Mem(void* block, int32_t size, int32_t clear);
// Frees the block the reference holds (when not null), counts it off and sets
// the reference to null.
void Free_Mem(void** block);

// The program's stop for an exhausted memory; never returns.
using MemoryStopHook = void (*)();
void Set_Memory_Stop_Hook(MemoryStopHook hook);
[[noreturn]] void Memory_Stop();

// Counters and extra bytes back to 0, no hook.
void Reset_Tracked_Memory();
