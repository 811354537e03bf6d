// The design driver of a plane-element design point: option words, aborts
// with their slot marks and texts, the annex file read once per run, the
// load rows and the calculation mode, the situation passes and the bending
// results of the slots. The section design engine is replaced by a recorder
// that writes chosen areas into the design cases.
#include "rcdesign/driver.h"

#include <cstdio>
#include <string>
#include <vector>

#include "base/kbzparam.h"
#include "design/checkmodel.h"
#include "designrun/dochooks.h"
#include "nad/nadfile.h"
#include "nad/nadrecord.h"
#include "rcdesign/designpoint.h"
#include "rcdesign/slotstatus.h"
#include "rctest.h"
#include "slottest.h"

namespace {

int32_t* const g_words = Test_Point_Data().words;
float* const g_values = Test_Point_Data().values;

// What the engine saw, one entry per call.
struct EngineCall {
    int32_t calcMode;
    int32_t combinations;
    int32_t outCount;
    double gammaS;
    std::vector<double> row0;   // first combination force row
    int32_t shearEnable;
    double gammaC;
    double fck, fcd;            // concrete layer 0
};
std::vector<EngineCall> g_calls;
// Areas (bottom, top) the engine writes into the design cases, by case;
// a missing case gets 0.
std::vector<std::pair<double, double>> g_areas;
std::vector<int32_t> g_caseStatus;
std::vector<double> g_strainMin;

int recording_engine(DesignPointRecord* r, int, SectionContext*, int, int)
{
    g_calls.push_back({r->calcMode, r->designLoads.count, r->designLoads.outCount, r->material.gammaS,
                       std::vector<double>(r->designLoads.loads[0].w, r->designLoads.loads[0].w + 10),
                       r->shearEnable, r->material.gammaC, r->material.concrete[0].fck,
                       r->material.concrete[0].fcd});
    for (int32_t i = 0; i < r->designLoads.outCount; ++i) {
        CombinationRecord& c = r->combinations[i];
        c.area[0] = size_t(i) < g_areas.size() ? g_areas[size_t(i)].first : 0.0;
        c.area[1] = size_t(i) < g_areas.size() ? g_areas[size_t(i)].second : 0.0;
        c.status = size_t(i) < g_caseStatus.size() ? g_caseStatus[size_t(i)] : 0;
        c.strainMin = size_t(i) < g_strainMin.size() ? g_strainMin[size_t(i)] : 0.0;
    }
    return 0;
}

} // namespace

class Driver : public RcTest {
protected:
    double reals[10] = {1.0, 1.0, 1.5, 1.15, 1.3, 1.0, 1.5, 1.15, 1.5, 1.15};
    int32_t ints[7] = {0, 0, 0, 0, 0, 0, 0};
    Nachweisdaten data{};
    FILE* aborts = nullptr;

    void SetUp() override
    {
        RcTest::SetUp();
        // A plate 20 cm thick, layers at 3 cm, C25/30 and BSt 500 of DIN 1045-1.
        Use_Test_Plate_Point();
        g_calls.clear();
        g_areas.clear();
        g_caseStatus.clear();
        g_strainMin.clear();
        Rcdesign_State().engineHook = recording_engine;
        aborts = std::tmpfile();
        Rcdesign_State().abortStream = aborts;
        data.type_number = 31;
        data.n = 10;
        data.reals = reals;
        data.m = 7;
        data.ints = ints;
    }
    void TearDown() override
    {
        Rcdesign_State().abortStream = nullptr;
        if (aborts) std::fclose(aborts);
        Reset_Result_Document_Hooks();
        RcTest::TearDown();
    }
    std::string abort_text()
    {
        std::string out;
        std::rewind(aborts);
        for (int ch; (ch = std::fgetc(aborts)) != EOF;) out.push_back(char(ch));
        return out;
    }
};

TEST_F(Driver, PlateWithForcesBelowTheZeroLimitDesignsAsPlate)
{
    // n_xy = 0.0015 kN/m counts as 0: the plate stays a plate.
    Slots s({{0.0, 0.0, 0.0015, 12.0, 3.0, 0.0, 0.0, 0.0}});
    EXPECT_EQ(0, Calc_Stbmrt_Nachweis(&data, 0, &s.list));
    ASSERT_EQ(1u, g_calls.size());
    EXPECT_EQ(5, g_calls[0].calcMode);
    EXPECT_EQ(4, g_calls[0].outCount);
    // Factor, n_x, n_y, n_xy, m_x, m_y, m_xy, global factor, v_x, v_y.
    EXPECT_EQ((std::vector<double>{1.0, 0.0, 0.0, 0.0, 12.0, 3.0, 0.0, 1.0, 0.0, 0.0}), g_calls[0].row0);
    EXPECT_EQ("", abort_text());
}

TEST_F(Driver, AbortsMarkEveryDesignableActiveSlot)
{
    struct Case {
        const char* what;
        int32_t element;
        float h, top1, bottom1;
        int32_t concreteChoice;
        Forces forces;
        const char* text;
    };
    const Case cases[] = {
        {"membrane with a moment", 1, 20.0f, 3.0f, 3.0f, 9, {10.0, 0, 0, 1.0, 0, 0, 0, 0},
         " Abbruch: Lasteingabe überprüfen !\n"},
        {"axis distances fill the thickness", 0, 20.0f, 10.0f, 10.0f, 9, {0, 0, 0, 5.0, 0, 0, 0, 0},
         " Abbruch: Achsabstände in Bezug auf die Querschnittsabmessungen überprüfen !\n"},
        {"no thickness", 0, 0.0f, 3.0f, 3.0f, 9, {0, 0, 0, 5.0, 0, 0, 0, 0},
         " Abbruch: Querschnittsabmessungen überprüfen !\n"},
        {"no axis distance", 0, 20.0f, 0.0f, 3.0f, 9, {0, 0, 0, 5.0, 0, 0, 0, 0},
         " Abbruch: Achsabstände überprüfen !\n"},
        {"negative concrete choice", 0, 20.0f, 3.0f, 3.0f, -3, {0, 0, 0, 5.0, 0, 0, 0, 0},
         " Abbruch: Fehler bei den Materialdaten !\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset_Rcdesign_State();
        Rcdesign_State().engineHook = recording_engine;
        Rcdesign_State().abortStream = aborts = std::freopen(nullptr, "w+", aborts);
        g_calls.clear();
        g_words[3] = c.element;
        g_words[27] = c.concreteChoice;
        g_values[0] = c.h;
        g_values[10] = c.top1;
        g_values[12] = c.bottom1;
        // Slot 1 inactive, slot 2 a displacement extreme (not designable).
        Slots s({c.forces, c.forces, c.forces});
        s.status[1][0] = 0;
        s.slot[2].kind = 0;
        EXPECT_EQ(2, Calc_Stbmrt_Nachweis(&data, 0, &s.list));
        EXPECT_EQ(SLOT_MSG_ABORT_INPUT, s.status[0][1]);
        EXPECT_EQ(0, s.status[1][1]);
        EXPECT_EQ(0, s.status[2][1]);
        EXPECT_TRUE(g_calls.empty());
        EXPECT_EQ(c.text, abort_text());
    }
}

TEST_F(Driver, OldDinGlobalFactorsGoIntoEveryRow)
{
    // Old DIN 1045 design: factor double 1 into word 0, double 2 = 0 gives 1.75.
    data.type_number = 1;
    reals[0] = 1.2;
    reals[1] = 0.0;
    g_words[13] = 2;
    g_words[14] = 1;
    Slots s({{0, 0, 0, 10.0, 0, 0, 0, 0}, {0, 0, 0, -4.0, 2.0, 0, 0, 0}});
    Calc_Stbmrt_Nachweis(&data, 0, &s.list);
    const CheckLoadVector& v = Get_Design_Point_Record()->designLoads;
    ASSERT_EQ(2, v.count);
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(1.2, v.loads[k].w[0]);
        EXPECT_EQ(1.75, v.loads[k].w[7]);
    }
    EXPECT_EQ(-4.0, v.loads[1].w[4]);
}

TEST_F(Driver, PointsWithoutDesignLeaveTheSlotsAlone)
{
    struct Case {
        const char* what;
        int32_t code;
        int32_t element;
        int32_t elementType;
        int32_t designSwitch;
    };
    const Case cases[] = {
        {"water-tightness on element kind 3", 35, 3, 3, 1},
        {"element kind 4", 31, 4, 3, 1},
        {"no plane element", 31, 0, 2, 1},
        {"element not to be designed", 31, 0, 3, 0},
        {"no check kind of the design", 37, 0, 3, 1},
        {"unknown code", 36, 0, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_calls.clear();
        data.type_number = c.code;
        g_words[0] = c.elementType;
        g_words[3] = c.element;
        g_words[11] = c.designSwitch;
        g_words[84] = 1;
        Slots s({{1.0, 0, 0, 10.0, 0, 0, 0, 0}});
        s.values[0][0] = 1.0;
        EXPECT_EQ(0, Calc_Stbmrt_Nachweis(&data, 0, &s.list));
        EXPECT_EQ(0, s.status[0][1]);
        EXPECT_EQ(1.0, s.values[0][0]);
        EXPECT_EQ(0.0, s.values[0][9]);
        EXPECT_TRUE(g_calls.empty());
    }
}

TEST_F(Driver, FatigueWithOneCombinationMarksTheSlotsAndDesignsNothing)
{
    data.type_number = 33;
    g_words[32] = 1;
    ints[0] = 1;
    Slots one({{0, 0, 0, 10.0, 0, 0, 0, 0}});
    EXPECT_EQ(0, Calc_Stbmrt_Nachweis(&data, 0, &one.list));
    EXPECT_EQ(SLOT_FATIGUE, one.status[0][1]);
    EXPECT_TRUE(g_calls.empty());
    // Two combinations go to the section design: the control design, then
    // the fatigue check of both, which marks them checked.
    Slots two({{0, 0, 0, 10.0, 0, 0, 0, 0}, {0, 0, 0, 5.0, 0, 0, 0, 0}});
    Calc_Stbmrt_Nachweis(&data, 0, &two.list);
    EXPECT_EQ(2u, g_calls.size());
    EXPECT_EQ(SLOT_FATIGUE, two.status[0][1] & SLOT_FATIGUE);
}

namespace {

void write_annex(const std::string& file, double gammaC)
{
    NADRecord* r = new NADRecord();
    Reset_NAD_Record(r);
    for (double& g : r->ec2.gamma_c) g = gammaC;
    FILE* f = std::fopen(file.c_str(), "w");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(Write_NAD_File(f, r), 1);
    std::fclose(f);
    delete r;
}

} // namespace

TEST_F(Driver, AnnexFileIsLookedForOncePerRun)
{
    data.type_number = 41;
    reals[2] = 1.35;
    Slots s({{0, 0, 0, 10.0, 0, 0, 0, 0}});
    // Without the project's annex file the run's annex gives the factors
    // (here the recommended values: the fixture's package data is empty).
    Calc_Stbmrt_Nachweis(&data, 0, &s.list);
    EXPECT_EQ(1.5, reals[2]);
    // A file that turns up later in the run is not read.
    write_annex(path("AB01_EC2.NAD"), 1.7);
    Calc_Stbmrt_Nachweis(&data, 0, &s.list);
    EXPECT_EQ(1.5, reals[2]);
    // A new run reads it: gamma_c of the persistent situation from the file.
    Reset_Rcdesign_State();
    Rcdesign_State().engineHook = recording_engine;
    Calc_Stbmrt_Nachweis(&data, 0, &s.list);
    EXPECT_EQ(1.7, reals[2]);
}

TEST_F(Driver, OptionWordOutOfRangeIsZeroAndWarnedOncePerRun)
{
    // w0 = 3 (shear design asked with a value it cannot have) becomes 0.
    ints[0] = 3;
    g_words[30] = 1;
    Slots s({{0, 0, 0, 10.0, 0, 0, 0, 0}});
    Calc_Stbmrt_Nachweis(&data, 0, &s.list);
    Calc_Stbmrt_Nachweis(&data, 0, &s.list);
    EXPECT_EQ(1, plat_journal_find("PRINT", "Nachweis Biegebemessung DIN 1045-1"));
    EXPECT_EQ(1, plat_journal_find("PRINT", "Bitte \x81" "berpr\x81" "fen Sie die 'optionalen Einstellungen'!"));
    EXPECT_EQ(0, Get_Design_Point_Record()->shearEnable);
    // The bridge code names its own norm.
    Reset_Rcdesign_State();
    Rcdesign_State().engineHook = recording_engine;
    data.type_number = 61;
    Calc_Stbmrt_Nachweis(&data, 0, &s.list);
    EXPECT_EQ(1, plat_journal_find("PRINT", "Nachweis Biegebemessung DIN-Fb 102"));
    // In range: no warning, the shear design is on.
    Reset_Rcdesign_State();
    Rcdesign_State().engineHook = recording_engine;
    plat_journal_clear();
    data.type_number = 31;
    ints[0] = 1;
    Calc_Stbmrt_Nachweis(&data, 0, &s.list);
    EXPECT_EQ(0, plat_journal_find("PRINT", nullptr));
    EXPECT_EQ(1, Get_Design_Point_Record()->shearEnable);
}

TEST_F(Driver, AccidentalItemIsDesignedInItsOwnPassOnly)
{
    ObjectHeader accidental{NW_TYP_AUSSERGEWOEHNLICH, 1, 0, nullptr, nullptr};
    ObjectHeader persistent{0, 2, 1, nullptr, nullptr};
    Slots s({{0, 0, 0, 10.0, 0, 0, 0, 0}, {0, 0, 0, 20.0, 0, 0, 0, 0}});
    s.slot[0].item = &persistent;
    s.slot[1].item = &accidental;
    // Persistent pass, then the accidental one (gamma_s 1.15, then 1.0 of
    // the check data's pairs); no seismic item, so no third call.
    EXPECT_EQ(0, Calc_Stbmrt_Nachweis(&data, 0, &s.list));
    ASSERT_EQ(2u, g_calls.size());
    EXPECT_EQ(1, g_calls[0].combinations);
    EXPECT_EQ(1, g_calls[1].combinations);
    EXPECT_DOUBLE_EQ(1.15, g_calls[0].gammaS);
    EXPECT_DOUBLE_EQ(1.0, g_calls[1].gammaS);
    EXPECT_EQ(SLOT_BENDING, s.status[0][1]);
    EXPECT_EQ(SLOT_BENDING, s.status[1][1]);
}

TEST_F(Driver, BendingResultsOfThePlate)
{
    // Base reinforcement 2.0 cm²/m in every layer; the plate's four design
    // cases: 0 direction 1 bottom tension, 1 direction 1 top tension,
    // 2 and 3 the same for direction 2.
    for (int k = 15; k <= 18; ++k) g_values[k] = 2.0f;
    struct Case {
        const char* what;
        std::vector<std::pair<double, double>> areas;
        std::vector<int32_t> caseStatus;
        float maxRatio;
        std::vector<double> totals;     // values 0 to 4
        std::vector<double> bending;    // values 13 to 16
        int32_t status;
    };
    // Totals: 1o 2.0, 2o 2.0, 1u 3.0, 2u 2.0: (9.0 cm²/m) / 20 cm = 0.45 %.
    const Case cases[] = {
        {"direction 1 needs 3.0 at the bottom", {{3.0, 0.0}, {0.0, 1.0}}, {}, 0.0f, {2.0, 2.0, 3.0, 2.0, 0.45},
         {1.0, 0.0, 3.0, 0.0}, SLOT_BENDING},
        // 2 + 2 + 20 + 2 = 26 cm²/m: 1.3 % above a maximum of 1.0 %.
        {"ratio above the maximum", {{20.0, 0.0}}, {}, 1.0f, {2.0, 2.0, 20.0, 2.0, 1.3}, {0.0, 0.0, 20.0, 0.0},
         SLOT_BENDING | SLOT_MSG_RATIO},
        {"a case not designed", {{3.0, 0.0}}, {0, 0, int32_t(COMB_NOT_DESIGNED)}, 0.0f, {2.0, 2.0, 3.0, 2.0, 0.45},
         {0.0, 0.0, 3.0, 0.0}, SLOT_BENDING | SLOT_MSG_BENDING},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_areas = c.areas;
        g_caseStatus = c.caseStatus;
        g_values[55] = c.maxRatio;
        Slots s({{0, 0, 0, 10.0, 0, 0, 0, 0}});
        EXPECT_EQ(0, Calc_Stbmrt_Nachweis(&data, 0, &s.list));
        const std::vector<double>& v = s.values[0];
        for (int k = 0; k < 5; ++k) EXPECT_NEAR(c.totals[size_t(k)], v[size_t(k)], 1e-12) << k;
        for (int k = 0; k < 4; ++k) EXPECT_EQ(c.bending[size_t(k)], v[size_t(13 + k)]) << 13 + k;
        for (int k = 9; k <= 12; ++k) EXPECT_EQ(2.0, v[size_t(k)]) << k;
        EXPECT_EQ(c.status, s.status[0][1]);
    }
}

// The largest ratio where value 46 (section value 55) is not given: 8 % for
// DIN 1045-1 and EN 1992-1-1 with the German annex (0.08 A_c, 13.1.1 (4)
// and 9.2.1.1 (3)), 9 % for old DIN 1045 with a concrete class and 5 % for
// its B15 (class 0). The plate of 20 cm with 2.0 cm²/m in each layer takes
// the design case's area in 1u; the total over 20 cm is the ratio, and a
// total at the bound (less 0.001 %) reaches it. Both tests of the ratio hold
// it: the design's and the closing one of the results.
TEST_F(Driver, DefaultLargestRatioOfEachFamilyAtAndBesideItsBound)
{
    for (int k = 15; k <= 18; ++k) g_values[k] = 2.0f;
    struct Case {
        int32_t code, concreteClass;
        float given;    // value 46
        double area1u;  // cm²/m
        double ratio;   // (6.0 + area1u) / 20 cm, %
        bool reached;
    };
    const Case cases[] = {
        // DIN 1045-1: 8 %, 160 cm²/m.
        {31, 0, 0.0f, 154.0, 8.0, true},
        {31, 0, 0.0f, 153.96, 7.998, false},
        {31, 0, 0.0f, 160.0, 8.3, true},
        {31, 0, 0.0f, 172.0, 8.9, true},
        // EN 1992-1-1: 8 %.
        {41, 0, 0.0f, 154.0, 8.0, true},
        {41, 0, 0.0f, 153.96, 7.998, false},
        {41, 0, 0.0f, 160.0, 8.3, true},
        // Old DIN 1045, B25 (class 1): 9 %, 180 cm²/m.
        {1, 1, 0.0f, 174.0, 9.0, true},
        {1, 1, 0.0f, 173.96, 8.998, false},
        {1, 1, 0.0f, 172.0, 8.9, false},
        {1, 1, 0.0f, 184.0, 9.5, true},
        // Old DIN 1045, B15 (class 0): 5 %, 100 cm²/m.
        {1, 0, 0.0f, 94.0, 5.0, true},
        {1, 0, 0.0f, 93.96, 4.998, false},
        {1, 0, 0.0f, 104.0, 5.5, true},
        // A given largest ratio holds in place of the default: 8.3 and 9.5 %
        // given.
        {31, 0, 8.3f, 160.0, 8.3, true},
        {31, 0, 8.3f, 159.96, 8.298, false},
        {1, 1, 9.5f, 174.0, 9.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("code " + std::to_string(c.code) + ", class " + std::to_string(c.concreteClass) + ", given " +
                     std::to_string(c.given) + ", ratio " + std::to_string(c.ratio));
        Reset_Rcdesign_State();
        Rcdesign_State().engineHook = recording_engine;
        Rcdesign_State().abortStream = aborts;
        data.type_number = c.code;
        g_words[13] = c.concreteClass;
        g_values[55] = c.given;
        g_areas = {{c.area1u, 0.0}};
        Slots s({{0, 0, 0, 10.0, 0, 0, 0, 0}});
        EXPECT_EQ(0, Calc_Stbmrt_Nachweis(&data, 0, &s.list));
        ASSERT_EQ("", abort_text());
        const std::vector<double>& v = s.values[0];
        EXPECT_NEAR(c.area1u, v[2], 1e-9);
        EXPECT_NEAR(c.ratio, v[4], 1e-9);
        EXPECT_EQ(SLOT_BENDING | (c.reached ? SLOT_MSG_RATIO : 0), s.status[0][1]);
        // The closing step on the same results, unmarked.
        s.status[0][1] = SLOT_BENDING;
        s.values[0][4] = 0.0;
        Finish_Nachweis_Result(&data, 0, &s.list);
        EXPECT_NEAR(c.ratio, v[4], 1e-9);
        EXPECT_EQ(c.reached, (s.status[0][1] & SLOT_MSG_RATIO) != 0) << s.status[0][1];
    }
}

TEST_F(Driver, CompressionReinforcementAndZeroSlot)
{
    // Case 0 (direction 1, bottom tension) needs 4.0 at the bottom and 1.5
    // at the top with the compressed face at -3.5 per mille: 1.5 is
    // compression reinforcement a_sd1o.
    g_areas = {{4.0, 1.5}};
    g_strainMin = {-3.5};
    // The second slot carries no force: marked designed, not taken.
    Slots s({{0, 0, 0, 30.0, 0, 0, 0, 0}, {0, 0, 0, 0.001, 0, 0, 0, 0}});
    Calc_Stbmrt_Nachweis(&data, 0, &s.list);
    ASSERT_EQ(1u, g_calls.size());
    EXPECT_EQ(1, g_calls[0].combinations);
    EXPECT_EQ(SLOT_BENDING | SLOT_COMPRESSION, s.status[0][1]);
    EXPECT_EQ(1.5, s.values[0][17]);
    EXPECT_EQ(0.0, s.values[0][19]);
    EXPECT_EQ(1.5, s.values[0][13]);
    EXPECT_EQ(4.0, s.values[0][15]);
    EXPECT_EQ(SLOT_BENDING, s.status[1][1]);
}

TEST_F(Driver, SectionDesignOfAPlateAgainstTheDesignTable)
{
    // The section design itself: C25/30, B500A, h = 30 cm, d = 25 cm,
    // m_x = 57.0 kNm/m. f_cd = 0.85 * 25 / 1.5 = 14.167 MN/m²,
    // mu = 0.057 / (1.0 * 0.25² * 14.167) = 0.0644; the design table of the
    // parabola-rectangle diagram gives omega = 0.0621 + 0.438 * (0.0728 -
    // 0.0621) = 0.0668 at a steel strain of 25 per mille, where the inclined
    // branch reaches 525 / 1.15 = 456.5 MN/m²:
    // a_s = 0.0668 * 100 * 25 * 14.167 / 456.5 = 5.18 cm²/m.
    Rcdesign_State().engineHook = nullptr;
    g_values[0] = 30.0f;
    for (int k = 10; k <= 13; ++k) g_values[k] = 5.0f;
    Slots s({{0, 0, 0, 57.0, 0, 0, 0, 0}});
    EXPECT_EQ(0, Calc_Stbmrt_Nachweis(&data, 0, &s.list));
    EXPECT_EQ(SLOT_BENDING, s.status[0][1]);
    const std::vector<double>& v = s.values[0];
    EXPECT_NEAR(5.18, v[2], 0.03);
    // The total is rounded to 0.002 cm²/m, the bending value is not.
    EXPECT_NEAR(v[15], v[2], 0.002);
    EXPECT_EQ(0.0, v[0]);
    EXPECT_EQ(0.0, v[3]);
    // Ratio over the 30 cm thickness in per cent (of the unrounded total).
    EXPECT_NEAR(v[15] / 30.0, v[4], 1e-12);
}

TEST_F(Driver, PlateDesignOfTheHandCalculation)
{
    // The real section design of a plate h = 20 cm, d = 17 cm, C30/37 and
    // BSt 500 of DIN 1045-1 (choice 2; its design line under DIN 1045-1 is
    // that of B500B: f_yd 434.8, rising to 456.5 MN/m² at 25 per mille),
    // no base. By hand: f_cd = 0.85 * 30 / 1.5 = 17.0, mu = m / (0.17² *
    // 17.0); the parabola-rectangle block 0.8095 xi - 0.3368 xi² = mu gives
    // xi, the steel strain 3.5 (1 - xi) / xi and the steel stress
    // 434.78 + 21.74 * (strain - 2.174) / 22.826, and
    // a_s = 0.8095 * xi * 1700 * 17.0 / stress:
    // - m_x = 50 kNm/m: mu 0.1018, xi 0.1331, 22.80 per mille, 454.4 MN/m²,
    //   a_s = 6.85 cm²/m, 0.3425 %;
    // - m_x = 110 kNm/m: mu 0.2239, xi 0.3189, 7.475 per mille, 439.83 MN/m²,
    //   a_s = 16.96 cm²/m, 0.848 %. The default maximum of the current
    //   families is 8 %; read as an area (8 cm²/m: 0.4 %) it would refuse
    //   this design.
    Rcdesign_State().engineHook = nullptr;
    g_words[27] = 10;
    struct Case {
        double m, area, ratio;
    };
    for (const Case& c : {Case{50.0, 6.85, 0.3425}, Case{110.0, 16.96, 0.848}}) {
        SCOPED_TRACE(c.m);
        Slots s({{0, 0, 0, c.m, 0, 0, 0, 0}});
        EXPECT_EQ(0, Calc_Stbmrt_Nachweis(&data, 0, &s.list));
        EXPECT_EQ(SLOT_BENDING, s.status[0][1]);
        const std::vector<double>& v = s.values[0];
        EXPECT_NEAR(c.area, v[15], 0.005 * c.area);
        EXPECT_NEAR(v[15], v[2], 0.002);
        for (int k : {13, 14, 16, 0, 1, 3}) EXPECT_EQ(0.0, v[size_t(k)]) << k;
        EXPECT_NEAR(c.ratio, v[4], 0.005 * c.ratio);
        // The closing step raises the ratio to that of the rounded total.
        EXPECT_NEAR(v[2] / 20.0, v[4], 1e-12);
    }
}

TEST_F(Driver, PlainConcreteOfDin1045_1KeepsItsFactorInBendingAndShearCalls)
{
    // Plain concrete (check parameter 38 below 0) after DIN 1045-1 with the
    // shear design asked: the point is designed twice, bending then shear.
    // Both calls work with gamma_c = 1.2 x 1.5 = 1.8 of plain concrete, so
    // f_cd = 0.85 f_ck / 1.8 = 14.17 MN/m² for C30/37, once and not again.
    g_words[27] = 10;
    g_words[38] = -1;
    g_words[30] = 1;
    ints[0] = 1;
    Slots s({{0, 0, 0, 5.0, 0, 0, 20.0, 0}});
    EXPECT_EQ(0, Calc_Stbmrt_Nachweis(&data, 0, &s.list));
    ASSERT_EQ(2u, g_calls.size());
    EXPECT_EQ(0, g_calls[0].shearEnable);
    EXPECT_NE(0, g_calls[1].shearEnable);
    for (const EngineCall& call : g_calls) {
        SCOPED_TRACE(call.shearEnable);
        EXPECT_EQ(30.0, call.fck);
        EXPECT_NEAR(1.8, call.gammaC, 1e-12);
        EXPECT_NEAR(0.85 * 30.0 / 1.8, call.fcd, 1e-9);
    }
    EXPECT_EQ(4, Get_Design_Point_Record()->designMode);
}

TEST_F(Driver, NullOrEmptySlotListMarksNothing)
{
    EXPECT_EQ(0, Calc_Stbmrt_Nachweis(&data, 0, nullptr));
    // An empty list of a point without thickness: the abort marks nothing.
    g_values[0] = 0.0f;
    ResultSlotList empty{};
    EXPECT_EQ(2, Calc_Stbmrt_Nachweis(&data, 0, &empty));
    EXPECT_TRUE(g_calls.empty());
}
