// The temperature-field graphic through the document library's plot writer:
// after the install a field is written as a whole "#SHOWGRAFIC" block with
// its dimension labels; with the table emptied nothing is written.
#include "rcchecks/plotwriter.h"

#include <gtest/gtest.h>

#include <string>

#include "otools/ooliplot.h"
#include "otools/tests/memstream.h"
#include "rcchecks/fieldgraphic.h"
#include "rcchecks/tests/fieldgrid.h"

namespace {

class PlotWriter : public ::testing::Test {
protected:
    void SetUp() override { Reset_Plot_State(); }
    void TearDown() override
    {
        Set_Plot_Writer_Calls(nullptr);
        Reset_Plot_State();
    }
};

TEST_F(PlotWriter, FieldIsWrittenAsOneBlock)
{
    // One quad of 2 x 2 cells 10 cm apart: a section 10 cm wide and high.
    firetest::Field f(2, 2, 10, 10, [](double y, double z) { return 100 + y + z; });
    Install_Plot_Writer_Calls();
    MemStream doc;
    Plot_Temperaturfeld(doc.f, 16, 12, 0.3, f.count(), f.data(), 5, 5, 0, 0, 0, 0, nullptr, 0, 0, 0);
    const std::string text = doc.text();
    EXPECT_EQ(text.rfind("#SHOWGRAFIC\n 0 0 0\n 0 0 0\n-1\n", 0), 0u) << text;
    ASSERT_GE(text.size(), 5u);
    EXPECT_EQ(text.substr(text.size() - 5), "\n -1\n");
    // Both dimension lines carry the label 10 (cm), and the groups close.
    size_t labels = 0;
    for (size_t at = 0; (at = text.find("210 \xAE" "10\xAF\n", at)) != std::string::npos; ++at) ++labels;
    EXPECT_EQ(labels, 2u);
    size_t open = 0, close = 0;
    for (size_t at = 0; (at = text.find("\n 30\n", at)) != std::string::npos; ++at) ++open;
    for (size_t at = 0; (at = text.find("\n 31\n", at)) != std::string::npos; ++at) ++close;
    EXPECT_EQ(open, close);
    EXPECT_GT(open, 0u);

    // A single cell still makes a whole block.
    firetest::Field cell(1, 1, 10, 10, [](double, double) { return 500.0; });
    MemStream single;
    Plot_Temperaturfeld(single.f, 16, 12, 0.3, cell.count(), cell.data(), 0, 0, 0, 0, 0, 0, nullptr, 0, 0, 0);
    const std::string one = single.text();
    EXPECT_EQ(one.rfind("#SHOWGRAFIC\n", 0), 0u) << one;
    ASSERT_GE(one.size(), 5u);
    EXPECT_EQ(one.substr(one.size() - 5), "\n -1\n");

    // Without the table nothing is written.
    Set_Plot_Writer_Calls(nullptr);
    MemStream none;
    Plot_Temperaturfeld(none.f, 16, 12, 0.3, f.count(), f.data(), 5, 5, 0, 0, 0, 0, nullptr, 0, 0, 0);
    EXPECT_EQ(none.text(), "");
}

}  // namespace
