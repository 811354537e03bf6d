// The analysis of a job run inside the calling process, in the order of the
// main program and with the time of each phase: input (design data, run
// initialisation, pre-run with topology and renumbering, system input,
// skyline addresses), solution of every load case, and the writing of the
// extracts and viewer files. The design run is not part of it. Used by the
// whole-run benchmark and by tests that need to set the record layer's
// memory from inside the process.
#pragma once

#include "analysis/bemdat.h"
#include "analysis/datnm1.h"
#include "analysis/fehle1.h"
#include "analysis/filehnd.h"
#include "analysis/fortio.h"
#include "analysis/hio.h"
#include "analysis/j0050.h"
#include "analysis/progdr.h"
#include "analysis/qv05.h"
#include "analysis/qvdst.h"
#include "analysis/qvmain.h"
#include "analysis/qvop.h"
#include "analysis/qvxtr.h"
#include "analysis/recfile.h"
#include "analysis/sysxtr.h"
#include "design/designbridge.h"
#include "design/designdata.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

namespace runjob {

struct Times {
    double input = 0, solution = 0, extract = 0;   // ms
    bool ok = false;
};

inline double ms_since(std::chrono::steady_clock::time_point t)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}

// One run of the job with the 4-character prefix in the current folder, in
// the work array `memory`. memory_limit >= 0 sets the bytes of records the
// record layer holds in memory per file (0: every record on the disk).
inline Times run(const char *prefix4, std::vector<double> &memory, int64_t memory_limit = -1)
{
    using Clock = std::chrono::steady_clock;
    Times t;
    HIO_Reset();
    DN_Reset();
    FileHandle_Reset();
    FEHLE_Reset();
    Core_Reset();
    Run_Header_Reset();
    System_Tables_Reset();
    DATNM1_Reset();
    Reset_Design_Data_Store();
    Reset_Design_Bridge();
    HIO_Set_Memory_Limit(memory_limit);
    Run_Header_Set_Prefix(prefix4, 4);
    Run_Header_Set_Title("Berechnung", 10);
    int open = 99;
    FEHLE(open);
    std::fill(memory.begin(), memory.end(), 0.0);
    Work_Array().base = memory.data();
    Work_Array().mem = MemoryDescriptor{int32_t(memory.size()), 4, 8, 1.1};
    const int32_t work_file = 10;

    auto t0 = Clock::now();
    if (Read_Design_Data(prefix4, 4) == 0)
        return t;
    int32_t zero = 0;
    QVOP(zero);
    WorkFile_Open(work_file);
    QV05();
    const int32_t neq = GLOB(3);
    const int64_t next = Skyline_Layout();
    if (next + neq > Work_Array().mem.capacity)
        return t;
    FELD(36) = int32_t(next);
    Set_Matrix_Records(work_file);
    t.input = ms_since(t0);

    t0 = Clock::now();
    SYSXTR();
    BEMDAT();
    t.extract += ms_since(t0);

    const int32_t n = GLOB(15);
    for (int32_t lf = 1; lf <= n; ++lf) {
        t0 = Clock::now();
        Solve_Load_Case(lf);
        t.solution += ms_since(t0);
        t0 = Clock::now();
        QVXTR(lf);
        t.extract += ms_since(t0);
    }
    const int32_t del = 2;
    H1146(work_file, del);
    fio::close_all();
    FEHLE_Reset();
    HIO_Set_Memory_Limit(-1);
    Work_Array().base = nullptr;
    t.ok = true;
    return t;
}

} // namespace runjob
