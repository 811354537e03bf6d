// Fixture of the scroll-area tests: the stand-in reset, a sheet and one
// area n whose window is (100, 100)-(399, 299) of the screen.
#pragma once

#include "forms/scrollarea.h"
#include "forms/scrollarea_internal.h"
#include "platform/plat_test.h"
#include "platform/zudizarada.h"

#include <gtest/gtest.h>

class AreaTest : public ::testing::Test {
protected:
    int n = -1;
    void SetUp() override
    {
        plat_test_reset();
        plat_echo(false);
        Reset_Scroll_Areas();
        Define_Prop_Sheet(50, 50, 450, 350, 1, 0, "T", 10, 1);
        n = Define_Scroll_Area(100, 100, 399, 299, 0, 0);
    }
    void TearDown() override
    {
        Reset_Scroll_Areas();
        plat_test_reset();
    }
    // The area anew (items and settings gone).
    void renew_area()
    {
        Reset_Scroll_Areas();
        n = Define_Scroll_Area(100, 100, 399, 299, 0, 0);
    }
};
