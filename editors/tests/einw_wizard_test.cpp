// The wizard's scheme table: registration, the host's enabled flags and
// chosen row in both directions, the choice behind "weiter", the page records
// kept between runs and the lane limit of the bridge pages.
#include "editors/einw_dialog.h"
#include "editors/einw_panels.h"
#include "editors/einw_wizard.h"
#include "editors/tests/einw_fixture.h"
#include "forms/scrollarea.h"
#include "forms/scrollarea_internal.h"
#include "platform/zudizarada.h"

#include <algorithm>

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
    // One slot registered alone.
    Einw_RegisterWizardScheme(3);
    EXPECT_STREQ(Einw_WizardScheme(3).title, "Eisenbahnbrücken (EC1/FB101)");
    EXPECT_STREQ(Einw_WizardScheme(2).title, " ");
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

// ---- The pages ---------------------------------------------------------------------------

// A page built into a scroll area of a sheet of the page sheet's size.
class EinwWizardPageTest : public EinwWizardTest {
protected:
    int area = -1;
    void SetUp() override
    {
        EinwWizardTest::SetUp();
        Reset_Scroll_Areas();
        Define_Prop_Sheet(346, 174, 677, 594, 0, 0, "T", 0, 0);
        area = Define_Scroll_Area(356, 204, 667, 544, 0, 1);
        ASSERT_GE(area, 0);
    }
    void TearDown() override
    {
        Reset_Scroll_Areas();
        Undefine_Prop_Sheet();
        EinwWizardTest::TearDown();
    }
    // The texts of the page (labels, headings and check-box texts) in order.
    std::vector<std::string> texts() const
    {
        std::vector<std::string> v;
        for (const auto& it : Scroll_Area_Of(area)->items)
            if ((it->type == SCROLL_TEXT || it->type == SCROLL_CHECKBOX) && it->has_text)
                v.push_back(it->text);
        return v;
    }
    int count(const std::string& text) const
    {
        int n = 0;
        for (const std::string& t : texts())
            n += t == text;
        return n;
    }
    const ScrollAreaItem* bound(const void* address) const
    {
        for (const auto& it : Scroll_Area_Of(area)->items)
            if (it->number == address || it->value == address)
                return it.get();
        return nullptr;
    }
    // A text item of our own: it survives only as long as the page is not
    // built anew.
    void mark() { Add_Text_to_Scroll_Area(area, 10, 2000, "MARK", 0x1000, 0, 0); }
    bool marked() const { return count("MARK") > 0; }
};

std::vector<std::string> rows(std::initializer_list<const char*> list)
{
    return std::vector<std::string>(list.begin(), list.end());
}

TEST_F(EinwWizardPageTest, BridgePagesShowTheRowsOfTheirColumn)
{
    // Default page: two lanes or tracks, bond prestress set.
    const char* base[] = {"Basiskennwerte der Brücke", "Anzahl Hauptträger", "Anzahl Lagerachsen", "Anzahl Felder"};
    const char* head = "Folgende Lastarten werden berücksichtigt";
    const auto g = rows({"Eigengewicht G1", "Eigengewicht G2", "Eigengewicht G3"});
    const char *earth = "hor. Erddruck aus Bodeneigengewicht", *imm = "Vorspannung mit sofortigem Verbund",
               *sub = "Vorspannung mit nachträgl. Verbund", *unb = "Vorspannung ohne Verbund",
               *ext = "externe Vorspannung", *foot = "Gehwegflächenlasten", *v = "Anzahl Vorspannungslastfälle",
               *e = "Anzahl Erdbebenlastfälle", *x = "Anzahl Sonderlastfälle";
    const auto settle = rows({"wahrscheinliche Stützensenkung", "mögliche Stützensenkung", "Lagerwechsel",
                              "Temperatur", "Windlasten"});
    auto join = [](std::vector<std::vector<std::string>> parts) {
        std::vector<std::string> r;
        for (const auto& p : parts)
            r.insert(r.end(), p.begin(), p.end());
        return r;
    };
    const std::vector<std::string> start(std::begin(base), std::end(base));
    const auto rail_rows = rows({"Anzahl Gleise", "Anzahl UIC71-Stellungen in Spur 1", "Anzahl UIC71-Stellungen in Spur 2",
                                 "Anzahl SW/0-Stellungen in Spur 1", "Anzahl SW/0-Stellungen in Spur 2",
                                 "Anzahl SW/2-Stellungen in Spur 1", "Anzahl SW/2-Stellungen in Spur 2"});
    const auto ec_switches = join({g, {earth, imm, sub, unb, ext}, settle, {foot}});
    const auto din_switches = join({g, {imm, sub}, settle});
    struct Case {
        int slot;
        void (*fn)(int, int);
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {1, Einw_WizardPageRoadEC,
         join({start,
               {"Anzahl Spuren", "Anzahl Tandem-Stellungen in Spur 1", "Anzahl Tandem-Stellungen in Spur 2",
                "Anzahl LM3-Stellungen in Spur 1", "Anzahl LM3-Stellungen in Spur 2", head},
               ec_switches, {v, e, x}})},
        {3, Einw_WizardPageRailEC, join({start, rail_rows, {head}, ec_switches, {v, e, x}})},
        {4, Einw_WizardPageRoadDIN,
         join({start, {"Anzahl Spuren", "Anzahl SLW-Stellungen in Spur 1", "Anzahl SLW-Stellungen in Spur 2", head},
               din_switches, {v, x}})},
        {5, Einw_WizardPageFootDIN, join({start, {head}, din_switches, {foot, v, x}})},
        {6, Einw_WizardPageFootEC, join({start, {head}, ec_switches, {v, e, x}})},
        {7, Einw_WizardPageRailDIN, join({start, rail_rows, {head}, din_switches, {v, x}})},
    };
    for (const Case& c : cases) {
        Clear_Scroll_Area(area);
        c.fn(area, 1);
        EXPECT_EQ(texts(), c.expected) << "slot " << c.slot;
    }
}

TEST_F(EinwWizardPageTest, RoadBridgePageIsBuiltAnewOnlyWhenItsLayoutChanges)
{
    EinwBridgePage& p = *Einw_WizardBridgePage(1);
    Einw_WizardPageRoadEC(area, 1);
    mark();
    p.spans = 5;  // not a layout value
    Einw_WizardPageRoadEC(area, 0);
    EXPECT_TRUE(marked());

    p.lanes = 12;
    Einw_WizardPageRoadEC(area, 0);
    EXPECT_FALSE(marked());
    EXPECT_EQ(p.lanes, 9);
    EXPECT_EQ(count("Anzahl Tandem-Stellungen in Spur 9"), 1);
    EXPECT_EQ(count("Anzahl LM3-Stellungen in Spur 9"), 1);
    EXPECT_EQ(count("Anzahl Tandem-Stellungen in Spur 10"), 0);
    ASSERT_NE(bound(&p.tandem[8]), nullptr);
    EXPECT_EQ(bound(&p.tandem[8])->text, "%3.0f");
    EXPECT_EQ(bound(&p.lanes)->text, "%2.0f");

    // Both bond-prestress switches cleared: the count row goes, its value
    // stays for the unbonded and external prestress.
    p.prestress_subsequent = 0;
    mark();
    Einw_WizardPageRoadEC(area, 0);
    EXPECT_FALSE(marked());
    EXPECT_EQ(count("Anzahl Vorspannungslastfälle"), 0);
    EXPECT_EQ(p.prestress_cases, 1);
    p.prestress_immediate = 1;
    Einw_WizardPageRoadEC(area, 0);
    EXPECT_EQ(count("Anzahl Vorspannungslastfälle"), 1);

    // A footbridge page follows the prestress only.
    Clear_Scroll_Area(area);
    EinwBridgePage& f = *Einw_WizardBridgePage(5);
    Einw_WizardPageFootDIN(area, 1);
    mark();
    f.lanes = 5;
    Einw_WizardPageFootDIN(area, 0);
    EXPECT_TRUE(marked());
    f.prestress_subsequent = 0;
    Einw_WizardPageFootDIN(area, 0);
    EXPECT_FALSE(marked());
}

TEST_F(EinwWizardPageTest, BuildingAndSteelPagesRowsPerLaneAndRunway)
{
    EinwBuildingPage& b = Einw_WizardBuildingPage();
    b.lanes30 = 2;
    b.lanes160 = 12;  // the page holds nine lanes
    Einw_WizardPageBuildings(area, 1);
    const std::vector<std::string> t = texts();
    const auto at30 = std::find(t.begin(), t.end(), "Fahrzeuge bis 30 kN");
    ASSERT_NE(at30, t.end());
    // Label, "Spuren", then per lane its label and the switch.
    EXPECT_EQ(std::vector<std::string>(at30, at30 + 7),
              rows({"Fahrzeuge bis 30 kN", "Spuren", "- Spur 1", "alternativ", "- Spur 2", "alternativ",
                    "Fahrzeuge bis 160 kN"}));
    EXPECT_EQ(count("- Spur 9"), 1);
    EXPECT_EQ(count("- Spur 3"), 1);
    EXPECT_EQ(b.lanes160, 9);
    EXPECT_NE(bound(&b.lane30_alternative[1]), nullptr);
    EXPECT_EQ(bound(&b.lane30_alternative[2]), nullptr);
    EXPECT_NE(bound(&b.lane160_count[8]), nullptr);
    EXPECT_EQ(count("Imperfektionen"), 1);
    EXPECT_EQ(bound(&b.lanes30)->text, "%1.0f");
    EXPECT_EQ(bound(&b.storage)->text, "%3.0f");

    // Imperfections off in the model, or excluded by the host: no row.
    for (int excluded = 0; excluded < 2; ++excluded) {
        model().imperfection_types = excluded ? 3 : 0;
        Einw_Restrictions().flags = excluded ? EINW_ARG_NO_IMPERFECTIONS : 0;
        Clear_Scroll_Area(area);
        Einw_WizardPageBuildings(area, 1);
        EXPECT_EQ(count("Imperfektionen"), 0) << excluded;
    }
    Einw_Restrictions() = EinwRestrictions();

    Clear_Scroll_Area(area);
    EinwSteelPage& s = Einw_WizardSteelPage();
    s.runways = 3;
    Einw_WizardPageSteel(area, 1);
    EXPECT_EQ(count("alternative Stellungen Kranbahn 3"), 1);
    EXPECT_EQ(count("alternative Stellungen Kranbahn 4"), 0);
    ASSERT_NE(bound(&s.runway_positions[2]), nullptr);
    EXPECT_EQ(s.runway_positions[2], 10);
    mark();
    s.runways = 1;
    Einw_WizardPageSteel(area, 0);
    EXPECT_FALSE(marked());
    EXPECT_EQ(count("alternative Stellungen Kranbahn 2"), 0);
}

// ---- The two sheets, scripted ----------------------------------------------------------

// Screen point of the count field of a page row: the page built once in a
// scratch area at the page sheet's place.
void field_point(void (*page)(int, int), const double* value, int* x, int* y)
{
    int wx = 0, wy = 0;
    Einw_WizardPageWindow(&wx, &wy);
    Define_Prop_Sheet(wx - 10, wy - 30, wx + 321, wy + 390, 0, 0, "scratch", 0, 0);
    const int a = Define_Scroll_Area(wx, wy, wx + 311, wy + 340, 0, 1);
    page(a, 1);
    int X1 = 0, Y1 = 0;
    Inquire_Scroll_Area_Origin(a, &X1, &Y1);
    *x = *y = -1;
    for (const auto& it : Scroll_Area_Of(a)->items)
        if (it->number == value) {
            *x = X1 + it->x1 + 2;
            *y = Y1 + it->y1 - 4;
        }
    Undefine_Scroll_Area(a);
    Undefine_Prop_Sheet();
}

TEST_F(EinwWizardTest, SheetsLeadFromTheListToThePageAndGenerate)
{
    const bool log = plat_draw_log_enable(true);
    Einw_RegisterWizardSchemes();
    const int flags[10] = {1, 0, 1};
    Einw_SetWizardSchemes(flags, 0, 10);
    int fx, fy;
    field_point(Einw_WizardPageSteel, &Einw_WizardSteelPage().permanent, &fx, &fy);
    ASSERT_GE(fx, 0);
    plat_journal_clear();
    plat_draw_log_clear();
    int lx, ly;
    Einw_WizardListPosition(&lx, &ly);
    plat_click_push(lx, ly);
    plat_menu_push("Stahlbau nach DIN 18800");
    plat_code_push(2);  // weiter
    plat_click_push(fx, fy);
    plat_edit_push(2.0);
    plat_code_push(3);  // zurück
    plat_code_push(2);  // weiter: the page with the value typed
    plat_code_push(2);  // fertig
    Einw_Wizard();
    EXPECT_EQ(plat_events_pending(), 0u);
    EXPECT_EQ(plat_journal_find("SHEET-DEFINE", "\"Assistent zur Laststrukturierung\""), 4);
    EXPECT_GE(plat_draw_log_find("", "Für Stahlkonstruktionen gemäß DIN 18800, die"), 1);
    EXPECT_EQ(Einw_WizardCurrentScheme(), 2);
    EXPECT_EQ(Einw_WizardSelectedRow(), 1);
    EXPECT_EQ(Einw_WizardSteelPage().permanent, 2);
    // Two permanent load cases and nothing else; steel superposition.
    EXPECT_EQ(model().norm_type, 2);
    EXPECT_EQ(model().actions.count, 1);
    EXPECT_EQ(model().load_cases.count, 2);
    plat_draw_log_enable(log);
}

TEST_F(EinwWizardTest, SheetsCancelledOrWithoutASchemeLeaveTheModel)
{
    Einw_RegisterWizardSchemes();
    const int flags[10] = {0, 0, 0, 0, 0, 1};
    Einw_SetWizardSchemes(flags, 2, 10);  // row -1: no scheme chosen
    plat_code_push(2);                    // "weiter" is inactive
    Einw_Wizard();                        // the empty script closes the list
    EXPECT_EQ(plat_journal_find("SHEET-DEFINE", nullptr), 1);
    EXPECT_EQ(Einw_WizardCurrentScheme(), -1);

    // Chosen, a value typed, then cancelled on the page: the model stays,
    // the value is there for the next run.
    Einw_SetWizardSelectedRow(0);
    int fx, fy;
    field_point(Einw_WizardPageFootDIN, &Einw_WizardBridgePage(5)->special_cases, &fx, &fy);
    ASSERT_GE(fx, 0);
    plat_journal_clear();
    plat_code_push(2);
    plat_click_push(fx, fy);
    plat_edit_push(4.0);
    plat_code_push(1);
    Einw_Wizard();
    EXPECT_EQ(plat_journal_find("SHEET-DEFINE", nullptr), 2);
    EXPECT_EQ(Einw_WizardBridgePage(5)->special_cases, 4);
    EXPECT_EQ(model().actions.count, 0);
    EXPECT_EQ(model().load_cases.count, 0);
}

}  // namespace
