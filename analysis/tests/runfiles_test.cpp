// The names a run counts as its results (removed before it writes anything)
// and those it leaves alone.
#include "analysis/runfiles.h"

#include <gtest/gtest.h>

TEST(RunFiles, ResultNamesBehindThePrefix)
{
    struct {
        const char *rest;
        bool result;
    } cases[] = {
        {"last.xtr", true},    {"temp.xtr", true},      {"syst.rvw", true},     {"L001.rvw", true},
        {"L1200.rvw", true},   {"A000.RVW", true},      {"X00Z.RVW", true},     {"T001.RVW", true},
        {"G_46656.RVW", true}, {"BEMS.RVW", true},      {"NWLB.DAD", true},     {".EX2", true},
        {"nw.erf", true},      {"nw.rti", true},        {"_er1.dad", true},     {"plan.dad", true},
        {"NWND.TMP", true},
        // Input, status and files of other names stay.
        {"XXNX.EIN", false},   {"lkex.xtr", false},     {".RTI", false},        {".ERF", false},
        {"KL001.rvw", false},  {"L01.rvw", false},      {"La01.rvw", false},    {"B001.RVW", false},
        {"A0001.RVW", false},  {"A00a.RVW", false},     {"A_.RVW", false},      {"KA001.RVW", false},
        {"last.xtr.bak", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Is_Run_Result_Name(c.rest), c.result) << c.rest;
}
