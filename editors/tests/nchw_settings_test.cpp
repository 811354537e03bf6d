// Global check settings: defaults and standard values against the norm
// tables, the partial-factor file read back by the design run, and the
// settings dialog driven by clicks and sheet codes.
#include "editors/nchw_settings.h"
#include "nchw_fixture.h"

#include "base/projfile.h"
#include "designrun/teilsicherheiten.h"

#include <fstream>
#include <sstream>

namespace {

int g_applied = 0;
void count_apply() { ++g_applied; }

class NchwSettingsTest : public NchwFileTest {
protected:
    void SetUp() override
    {
        NchwFileTest::SetUp();
        Nchw_ResetSettings();
        Nchw_ResetSettingsDialog();
        g_applied = 0;
        Nchw_SetFactorHooks(count_apply, nullptr);
    }
    void TearDown() override
    {
        Nchw_SetFactorHooks(nullptr, nullptr);
        Nchw_ResetSettings();
        Set_Project_Prefix("");
        Reset_Teilsicherheiten();
        NchwFileTest::TearDown();
    }
    static void click(const char* key)
    {
        int x = 0, y = 0;
        ASSERT_EQ(Nchw_SettingsItemPosition(key, &x, &y), 1) << key;
        plat_click_push(x, y);
    }
};

TEST_F(NchwSettingsTest, DefaultsAndStandardValues)
{
    const ChecksGlobalSettings& s = Nchw_Settings();
    EXPECT_EQ(s.section_word, 31);
    EXPECT_EQ(s.steel_rule, 4);
    EXPECT_EQ(s.gamma_g_choice, 1);
    // DIN 1045-1 Table 2: gamma_c / gamma_s 1.50/1.15 persistent, 1.30/1.00
    // accidental; fatigue and seismic as persistent.
    const double concrete[8] = {1.50, 1.15, 1.30, 1.00, 1.50, 1.15, 1.50, 1.15};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(s.concrete_factors[i], concrete[i]) << i;
    // EN 1995-1-1 Table 3.1 (solid timber) kmod and Table 3.2 kdef, classes 1 to 3.
    const struct {
        double kmod[5];
        double kdef;
    } table[3] = {{{0.60, 0.70, 0.80, 0.90, 1.10}, 0.60},
                  {{0.60, 0.70, 0.80, 0.90, 1.10}, 0.80},
                  {{0.50, 0.55, 0.65, 0.70, 0.90}, 2.00}};
    for (int c = 0; c < 3; ++c) {
        double kmod[5], kdef = 0;
        Nchw_StandardTimberValues(c, kmod, &kdef);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(kmod[i], table[c].kmod[i]) << c << " " << i;
        EXPECT_EQ(kdef, table[c].kdef) << c;
    }
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(s.kmod[i], table[0].kmod[i]);
    EXPECT_EQ(s.kdef, 0.6);
    double p = 0, e = 0, a = 0;
    Nchw_GetTimberGammaM(&p, &e, &a);
    EXPECT_EQ(p, 1.3);
    EXPECT_EQ(e, 1.3);
    EXPECT_EQ(a, 1.0);
    const double defl[6] = {300, 150, 200, 100, 200, 100};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(s.deflection_limit[i], defl[i]);
    Nchw_Settings().snow_above_1000 = -1;  // a stored -1 counts as 0
    EXPECT_EQ(Nchw_SnowAbove1000(), 0);
}

TEST_F(NchwSettingsTest, BopFileIsReadBackByTheDesignRun)
{
    const std::string prefix = (dir / "ABCD").string();
    ASSERT_TRUE(Set_Project_Prefix(prefix.c_str()));
    Nchw_SetSettingsWord(31 & ~0x04);
    EXPECT_EQ(Nchw_WriteBopFile("JOBX"), 0);
    EXPECT_FALSE(std::filesystem::exists(dir / "ABCD_BOP.EIN"));
    Nchw_SetSettingsWord(31);
    EXPECT_EQ(Nchw_WriteBopFile("JOBX"), 1);
    std::ifstream in(dir / "ABCD_BOP.EIN", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "V2\n 1.50  1.15  1.30  1.00  1.50  1.15  1.50  1.15\n");

    // The design run takes the four pairs of the file for codes above 30.
    Nchw_Settings().concrete_factors[7] = 1.25;
    ASSERT_EQ(Nchw_WriteBopFile("JOBX"), 1);
    Reset_Teilsicherheiten();
    Teilsicherheitsbeiwerte t{};
    Get_Teilsicherheitsbeiwerte(41, &t);
    const double want[10] = {1.0, 1.0, 1.50, 1.15, 1.30, 1.00, 1.50, 1.15, 1.50, 1.25};
    for (int i = 0; i < 10; ++i)
        EXPECT_DOUBLE_EQ(t.value[i], want[i]) << i;

    // Without a project prefix: the first four characters of the argument.
    Set_Project_Prefix("");
    const std::filesystem::path cwd = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    EXPECT_EQ(Nchw_WriteBopFile("WXYZ123"), 1);
    EXPECT_TRUE(std::filesystem::exists(dir / "WXYZ_BOP.EIN"));
    std::filesystem::current_path(cwd);
}

TEST_F(NchwSettingsTest, DialogOkCancelAndTheSectionWord)
{
    Nchw_SetSettingsWord(0);
    EXPECT_EQ(Nchw_GlobalSettingsDialog(), 0);
    EXPECT_EQ(plat_journal_find("SHEET-DEFINE", nullptr), 0);

    // An empty model: bits 1, 2 and 8 proposed; the proposal stays after Abbruch.
    Nchw_SetSettingsWord(31 | 0x20);
    EXPECT_EQ(Nchw_GlobalSettingsDialog(), 0);  // empty script: Abbruch
    EXPECT_EQ(plat_journal_find("SHEET-DEFINE", "Allgemeine Nachweiseinstellungen"), 1);
    EXPECT_EQ(Nchw_Settings().auto_situations, 0xb);
    EXPECT_EQ(g_applied, 0);
    // Untick "außergewöhnliche", tick the North German Plain, choose snow
    // above 1000 m: OK stores them and re-derives the factors.
    click("auto2");
    click("auto4");
    click("snow1");
    plat_code_push(1);
    EXPECT_EQ(Nchw_GlobalSettingsDialog(), 1);
    EXPECT_EQ(Nchw_Settings().auto_situations, 1 | 4 | 8);
    EXPECT_EQ(Nchw_SnowAbove1000(), 1);
    EXPECT_EQ(g_applied, 1);
    // Abbruch after changes keeps the stored values.
    click("snow0");
    plat_code_push(2);
    EXPECT_EQ(Nchw_GlobalSettingsDialog(), 0);
    EXPECT_EQ(Nchw_SnowAbove1000(), 1);

    // Without 0x20 OK clears the automatic situations.
    Nchw_SetSettingsWord(0x1f);
    int x, y;
    EXPECT_EQ(Nchw_SettingsItemPosition("auto1", &x, &y), 0);
    plat_code_push(1);
    EXPECT_EQ(Nchw_GlobalSettingsDialog(), 1);
    EXPECT_EQ(Nchw_Settings().auto_situations, 0);
}

TEST_F(NchwSettingsTest, ServiceClassChangesTheStandardTimberValues)
{
    Nchw_SetSettingsWord(0x10);
    click("class2");  // Nutzungsklasse 3
    plat_code_push(1);
    ASSERT_EQ(Nchw_GlobalSettingsDialog(), 1);
    const ChecksGlobalSettings& s = Nchw_Settings();
    EXPECT_EQ(s.service_class, 2);
    const double kmod[5] = {0.5, 0.55, 0.65, 0.7, 0.9};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(s.kmod[i], kmod[i]) << i;
    EXPECT_EQ(s.kdef, 2.0);

    // A closed section opens by its expander and keeps its state; then the
    // permanent-load factor pair of DIN 1055-100 can be chosen.
    Nchw_SetSettingsWord(0x08);
    int x = 0, y = 0;
    EXPECT_EQ(Nchw_SettingsItemPosition("gg2", &x, &y), 0);
    click("section6");
    plat_code_push(2);
    Nchw_GlobalSettingsDialog();
    click("gg2");
    plat_code_push(1);
    ASSERT_EQ(Nchw_GlobalSettingsDialog(), 1);
    EXPECT_EQ(Nchw_Settings().gamma_g_choice, 2);
}

}  // namespace
