// Fixture of the graphics writer tests: a document and a plan memory stream,
// the writer and the platform stand-in reset around each test.
#pragma once

#include "otools/ooliplot.h"
#include "otools/tests/memstream.h"
#include "platform/plat_test.h"

#include <gtest/gtest.h>

#include <string>

class PlotFixture : public ::testing::Test {
protected:
    MemStream doc, plan;
    void SetUp() override
    {
        plat_test_reset();
        Reset_Plot_State();
        ASSERT_NE(doc.f, nullptr);
        ASSERT_NE(plan.f, nullptr);
    }
    void TearDown() override
    {
        Plot_State().plan = nullptr;  // the memory stream is closed by its owner
        Reset_Plot_State();
        plat_test_reset();
    }
    // Opens the block on the document stream; the header dropped from body().
    void open_window(double x1, double y1, double x2, double y2, double scale, double phi)
    {
        Open_Plot_Graphic(doc.f, x1, y1, x2, y2, scale, phi, nullptr);
        header = doc.text().size();
    }
    // Plan over (0,0)-(10,10), scale 1; the header dropped from plan_body().
    void open_plan()
    {
        Open_PixView_Entities_Colour(plan.f, 0, 0, 10, 10, 1, 0, "t");
        plan_start = plan.text().size();
    }
    std::string body() { return doc.text().substr(header); }
    std::string plan_body() { return plan.text().substr(plan_start); }
    size_t header = 0, plan_start = 0;
};
