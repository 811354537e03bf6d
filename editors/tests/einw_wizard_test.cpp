// The wizard's scheme table: registration, the host's enabled flags and
// chosen row in both directions, the choice behind "weiter", the page records
// kept between runs and the lane limit of the bridge pages.
#include "editors/einw_dialog.h"
#include "editors/einw_wizard.h"
#include "editors/tests/einw_fixture.h"

namespace {

class EinwWizardTest : public EinwTest {
protected:
    void SetUp() override
    {
        EinwTest::SetUp();
        Einw_ResetWizard();
    }
    void TearDown() override
    {
        Einw_ResetWizard();
        EinwTest::TearDown();
    }
};

TEST_F(EinwWizardTest, AllSlotsDisabledReturnsAtOnceWithTheModelUnchanged)
{
    Einw_Wizard();
    EXPECT_EQ(model().actions.count, 0);
    EXPECT_EQ(model().load_cases.count, 0);
    EXPECT_TRUE(Einw_WizardTitles().empty());
    // Registered all the same, with the titles of slots 0..7.
    EXPECT_STREQ(Einw_WizardScheme(7).title, "Eisenbahnbrücken (DIN 1072)");
    EXPECT_STREQ(Einw_WizardScheme(8).title, " ");
}

TEST_F(EinwWizardTest, FlagsAndSelectedSlotTravelBothWays)
{
    Einw_RegisterWizardSchemes();
    const int flags[10] = {0, 1, 0, 1, 0, 0, 0, 0, 0, 0};
    Einw_SetWizardSchemes(flags, 3, 10);
    const std::vector<std::string> titles = Einw_WizardTitles();
    ASSERT_EQ(titles.size(), 2u);
    EXPECT_EQ(titles[0], "Straßenbrücken (EC1/FB101)");
    EXPECT_EQ(titles[1], "Eisenbahnbrücken (EC1/FB101)");
    EXPECT_EQ(Einw_WizardSelectedRow(), 1);

    int out[20] = {}, slot = -1, count = 0;
    Einw_GetWizardSchemes(out, &slot, &count, 20);
    EXPECT_EQ(slot, 9);  // the last slot at the same row position
    EXPECT_EQ(count, 10);
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(out[k], flags[k]) << k;
    Einw_SetWizardSelectedRow(0);
    Einw_SetWizardSchemes(out, slot, count);
    EXPECT_EQ(Einw_WizardSelectedRow(), 1);

    // Count 0 changes nothing; a selected slot before every enabled one gives
    // row -1.
    Einw_SetWizardSchemes(flags, 0, 0);
    EXPECT_EQ(Einw_WizardSelectedRow(), 1);
    Einw_SetWizardSchemes(flags, 0, 10);
    EXPECT_EQ(Einw_WizardSelectedRow(), -1);
}

TEST_F(EinwWizardTest, GoingOnNeedsASchemeAndGeneratesTheChosenOne)
{
    Einw_RegisterWizardSchemes();
    const int flags[10] = {0, 0, 0, 1};
    Einw_SetWizardSchemes(flags, 0, 10);  // row -1, no scheme chosen before
    EXPECT_EQ(Einw_WizardCanGoOn(), 0);
    EXPECT_EQ(Einw_WizardChoose(), -1);
    EXPECT_EQ(Einw_WizardGenerate(), 0);
    EXPECT_EQ(model().actions.count, 0);

    Einw_SetWizardSelectedRow(0);
    EXPECT_EQ(Einw_WizardCanGoOn(), 1);
    EXPECT_EQ(Einw_WizardChoose(), 3);
    // A row past the list keeps the earlier choice.
    Einw_SetWizardSelectedRow(5);
    EXPECT_EQ(Einw_WizardCanGoOn(), 1);
    EXPECT_EQ(Einw_WizardChoose(), 3);
    ASSERT_EQ(Einw_WizardGenerate(), 1);
    EXPECT_EQ(model().norm_type, 5);
    EXPECT_GT(model().actions.count, 0);
}

TEST_F(EinwWizardTest, BridgePagesKeepNineLanesAndTheirValuesBetweenRuns)
{
    EinwBridgePage* road = Einw_WizardBridgePage(1);
    ASSERT_NE(road, nullptr);
    road->lanes = 12;
    road->tandem[0] = 7;
    Einw_WizardLimitBridgePage(1);
    EXPECT_EQ(road->lanes, 9);
    EinwBridgePage* rail = Einw_WizardBridgePage(7);
    rail->tracks = 40;
    rail->lanes = 40;  // not a row of the railway page
    Einw_WizardLimitBridgePage(7);
    EXPECT_EQ(rail->tracks, 9);
    EXPECT_EQ(rail->lanes, 40);
    EXPECT_EQ(Einw_WizardBridgePage(0), nullptr);
    EXPECT_EQ(Einw_WizardBridgePage(2), nullptr);

    // A cancelled run leaves the page as typed for the next one.
    Einw_Wizard();
    EXPECT_EQ(Einw_WizardBridgePage(1)->lanes, 9);
    EXPECT_EQ(Einw_WizardBridgePage(1)->tandem[0], 7);
    EXPECT_EQ(Einw_WizardBridgePage(3)->lanes, 2);  // pages are separate
}

}  // namespace
