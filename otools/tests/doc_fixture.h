// Fixture of the document writer tests: a document in memory, every writer
// state (writer, tables, lists, plot, paragraph core, platform) at its start
// before and after each test, and small readers of what was written.
#pragma once

#include "base/docwriter.h"
#include "otools/ooliplot.h"
#include "otools/ooliwrt.h"
#include "otools/ooliwrt_lists.h"
#include "otools/ooliwrt_table.h"
#include "otools/outtools.h"
#include "otools/tests/memstream.h"
#include "platform/plat_test.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

class DadDocTest : public ::testing::Test {
protected:
    MemStream mem;
    FILE* doc = mem.f;
    static void reset_writers()
    {
        plat_test_reset();
        plat_echo(false);
        Reset_Output_Tools();
        Reset_Dad_Writer_State();
        Reset_Dad_Table_State();
        Reset_Dad_Lists();
        Reset_Plot_State();
        Reset_Text_Writer();
    }
    void SetUp() override
    {
        reset_writers();
        ASSERT_NE(doc, nullptr);
    }
    void TearDown() override { reset_writers(); }
    std::string text() { return mem.text(); }
    // Forgets what was written so far.
    void clear()
    {
        std::fflush(doc);
        std::fseek(doc, 0, SEEK_SET);
        mem.size = 0;
    }
    static int count(const std::string& s, const std::string& what)
    {
        int n = 0;
        for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1)) ++n;
        return n;
    }
};
