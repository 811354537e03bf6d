// The combination-factor table: its defaults against a second transcription
// of the rows the rules lean on most, the override file nachweis.val with its
// format rules, and the copy of the national annex into the Eurocode rows.
#include "editors/comb_factors.h"
#include "einw_fixture.h"
#include "nad/nadec0.h"
#include "nad/nadrecord.h"
#include "nad/nadstate.h"
#include "platform/plat_os.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::vector<double> row(const char* name)
{
    const CombFactorRow* r = Comb_FactorRowByName(name);
    if (!r)
        return {};
    return std::vector<double>(r->values, r->values + r->columns);
}

int g_apply = 0, g_redraw = 0;
void count_apply() { ++g_apply; }
void count_redraw() { ++g_redraw; }

} // namespace

class CombFactorTest : public EinwTest {
protected:
    std::filesystem::path dir;
    void SetUp() override
    {
        EinwTest::SetUp();
        Comb_ResetFactorTable();
        Reset_NAD_State();
        char tmpl[] = "/tmp/comb_test_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        std::filesystem::create_directories(dir / "data" / "NAD");
        std::filesystem::create_directories(dir / "privat");
        std::filesystem::create_directories(dir / "vdat" / "NADS");
        plat_setenv_kbz("DATA", (dir / "data").c_str());
        plat_setenv_kbz("VDAT", (dir / "vdat").c_str());
        plat_curob_set_text(PLAT_CUROB_PRIVAT_DATAPATH, (dir / "privat").c_str());
        g_apply = g_redraw = 0;
        Nchw_SetFactorHooks(count_apply, count_redraw);
    }
    void TearDown() override
    {
        Nchw_SetFactorHooks(nullptr, nullptr);
        Comb_ResetFactorTable();
        Reset_NAD_State();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        EinwTest::TearDown();
    }
    void val_file(const std::string& name, const std::string& text)
    {
        std::ofstream(dir / "privat" / name, std::ios::binary) << text;
    }
    int read_val_existing() { return Read_Nachweis_Val(); }
    // Reads the text as nachweis.val; answers what went to standard output.
    std::string read_val(const std::string& text)
    {
        val_file("nachweis.val", text);
        testing::internal::CaptureStdout();
        EXPECT_EQ(Read_Nachweis_Val(), 0);
        return testing::internal::GetCapturedStdout();
    }
};

TEST_F(CombFactorTest, DefaultsAgainstASecondTranscription)
{
    struct Case {
        int number;
        const char* name;
        std::vector<double> values;
    } cases[] = {
        {25, "Eurocode_gamma_sup1_norm", {1.35, 1.5, 1.35, 1, 1, 0}},
        {24, "Eurocode_gamma_inf1_norm", {1, 0, 0, 0, 1, 0}},
        {37, "DIN1045_psi_0", {0.7, 0.7, 1, 0.7, 0.7, 0, 0.5, 0.6, 0.6, 1, 0.8}},
        {46, "Eurocode_psi_1", {0.5, 0.7, 0.9, 0.7, 0.5, 0, 0.2, 0.2, 0.5, 1, 0.7}},
        {47, "Eurocode_psi_2", {0.3, 0.6, 0.8, 0.6, 0.3, 0, 0, 0, 0, 1, 0.5}},
        {5, "gamma_altenorm_NCHW001_sup", {1, 1, 1, 0.5714, 1, 1}},
        {29, "DIN18800_gamma_sup1_norm", {1.35, 1.5, 1.5, 1.5, 1.2, 0}},
        {50, "Eurocode_psi_2E", {0.3, 0.6, 0.8, 0.6, 0.3, 0, 0.5, 0, 0, 1, 0.5}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(row(c.name), c.values) << c.name;
        ASSERT_NE(Comb_FactorRow(c.number), nullptr);
        EXPECT_STREQ(Comb_FactorRow(c.number)->name, c.name);
    }
    EXPECT_EQ(Comb_FactorRow(32)->key, nullptr);
    EXPECT_STREQ(Comb_FactorRow(36)->key, "DIN1045_psi_X:");
    EXPECT_EQ(Comb_FactorRow(51), nullptr);
    EXPECT_EQ(Comb_FactorRow(0), nullptr);
    int keyed = 0;
    for (int k = 1; k <= COMB_ROWS; ++k)
        keyed += Comb_FactorRow(k)->key != nullptr;
    EXPECT_EQ(keyed, 45);
}

TEST_F(CombFactorTest, OverrideLines)
{
    const std::vector<double> psi1 = row("Eurocode_psi_1");
    struct Case {
        const char* text;
        const char* row;
        std::vector<double> after;
        const char* printed;
    } cases[] = {
        // Ten numbers for a psi row: unchanged, the message names the key.
        {"Eurocode_psi_1: 1 1 1 1 1 1 1 1 1 1\n", "Eurocode_psi_1", psi1,
         "Formatfehler in NACHWEIS.VAL bei Steuerwort Eurocode_psi_1:\n"},
        // A leading blank: no match, no message.
        {" Eurocode_psi_1: 1 1 1 1 1 1 1 1 1 1 1\n", "Eurocode_psi_1", psi1, ""},
        // The colon belongs to the key.
        {"DIN1045_psi_0snow: 9 9 9 9 9 9 9 9 9 9 9\n", "DIN1045_psi_0",
         {0.7, 0.7, 1, 0.7, 0.7, 0, 0.5, 0.6, 0.6, 1, 0.8}, ""},
        // Two valid lines: the second stands; CR LF accepted; more text ignored.
        {"Eurocode_gamma_sup1_norm: 1 2 3 4 5 6\r\nEurocode_gamma_sup1_norm: 1.5 1.6 1.7 1.8 1.9 2 Rest\r\n",
         "Eurocode_gamma_sup1_norm", {1.5, 1.6, 1.7, 1.8, 1.9, 2}, ""},
        // A word among the numbers: a format error for that line only.
        {"DIN18800_psi_H: 0.8 0.8 x 0.8 0.8 0.8 0.8 0.8 0.8 0.8 0.8\nDIN18800_psi_N: 2 2 2 2 2 2 2 2 2 2 2\n",
         "DIN18800_psi_N", {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2},
         "Formatfehler in NACHWEIS.VAL bei Steuerwort DIN18800_psi_H:\n"},
        // Case matters.
        {"eurocode_psi_1: 1 1 1 1 1 1 1 1 1 1 1\n", "Eurocode_psi_1", psi1, ""},
    };
    for (const Case& c : cases) {
        Comb_ResetFactorTable();
        EXPECT_EQ(read_val(c.text), c.printed) << c.text;
        EXPECT_EQ(row(c.row), c.after) << c.text;
    }
    EXPECT_EQ(row("DIN18800_psi_H"), std::vector<double>(11, 0.9));
}

TEST_F(CombFactorTest, FileLookupAndLongLines)
{
    // Found whatever the case of its name; a missing file changes nothing.
    EXPECT_EQ(Read_Nachweis_Val(), 0);
    val_file("NACHWEIS.VAL", "gamma_altenorm_allways_inf: 2 0 0 0 0 0\n");
    EXPECT_EQ(read_val_existing(), 0);
    EXPECT_EQ(row("gamma_altenorm_allways_inf"), (std::vector<double>{2, 0, 0, 0, 0, 0}));
    std::filesystem::remove(dir / "privat" / "NACHWEIS.VAL");

    // A line over 510 bytes matches nothing, not even with a key at the start
    // of a piece; the next line is read as usual.
    const std::string long_line = "DIN1045_psi_X: " + std::string(500, ' ') + "DIN1045_psi_X: 5 5 5 5 5 5 5 5 5 5 5\n";
    EXPECT_EQ(read_val(long_line + "DIN1045_psi_2: 0 0 0 0 0 0 0 0 0 0 0\n"), "");
    EXPECT_EQ(row("DIN1045_psi_X"), std::vector<double>(11, 1.0));
    EXPECT_EQ(row("DIN1045_psi_2"), std::vector<double>(11, 0.0));
}

TEST_F(CombFactorTest, AnnexCopyIntoTheEurocodeRows)
{
    // Distinct annex values, so the copy can be told from the defaults.
    NAD_EC0* ec0 = Get_Active_NAD_EC0();
    ASSERT_NE(ec0, nullptr);
    for (int s = 0; s < 4; ++s)
        for (int k = 0; k < 7; ++k) {
            ec0->building_gamma[s][k][0] = 2.0 + s + 0.1 * k;  // sup
            ec0->building_gamma[s][k][1] = 0.5 + 0.01 * k;     // inf
        }
    for (int c = 0; c < 12; ++c)
        for (int k = 0; k < 4; ++k)
            ec0->building_psi[c][k] = c + 0.1 * k;

    read_val("DIN18800_gamma_sup1_norm: 9 9 9 9 9 9\nEurocode_gamma_sup1_norm: 9 9 9 9 9 9\n");
    Copy_NAD_Factors_To_Rules();
    EXPECT_EQ(row("DIN18800_gamma_sup1_norm"), std::vector<double>(6, 9.0));
    EXPECT_EQ(row("Eurocode_gamma_sup1_norm"), (std::vector<double>{2.0, 2.1, 2.2, 2.3, 2.4, 0}));
    EXPECT_EQ(row("Eurocode_gamma_inf1_norm"), (std::vector<double>{0.5, 0.51, 0.52, 0.53, 0.54, 0}));
    // Accidental: special column = sup of the accidental-actions row (kind 6).
    EXPECT_EQ(row("Eurocode_gamma_sup1_spec"), (std::vector<double>{3.0, 3.1, 3.2, 3.3, 3.4, 3.5}));
    EXPECT_EQ(row("Eurocode_gamma_inf1_spec")[5], 3.5);
    // Earthquake: sup row 32, inf row 33, special = sup of the earthquake row.
    EXPECT_EQ(row("Eurocode_gamma_sup1_erdb"), (std::vector<double>{4.0, 4.1, 4.2, 4.3, 4.4, 4.6}));
    EXPECT_EQ(row("Eurocode_gamma_inf1_erdb")[0], 0.5);
    EXPECT_EQ(row("Eurocode_gamma_inf1_erdb")[5], 4.6);
    EXPECT_EQ(row("Eurocode_gamma_sup1_gebr"), (std::vector<double>{5.0, 5.1, 5.2, 5.3, 5.4, 0}));
    // psi: category c to column c, snow up to 1000 m in column 7, wind from
    // the ninth category row.
    EXPECT_EQ(row("Eurocode_psi_0"), (std::vector<double>{0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11}));
    EXPECT_EQ(row("Eurocode_psi_2E")[7], 8.3);
    EXPECT_EQ(row("Eurocode_psi_X"), std::vector<double>(11, 1.0));
    EXPECT_EQ(g_apply, 1);
    EXPECT_EQ(g_redraw, 1);

    // The snow setting changes column 7 of the four psi rows and nothing else.
    CombFactorTable before = Comb_Factors();
    Nchw_SetSnowAbove1000(1);
    Copy_NAD_Factors_To_Rules();
    for (int k = 1; k <= COMB_ROWS; ++k)
        for (int c = 0; c < Comb_FactorRow(k)->columns; ++c) {
            const bool snow = c == 6 && (k == 45 || k == 46 || k == 47 || k == 50);
            if (snow)
                EXPECT_EQ(Comb_FactorRow(k)->values[c], 7 + 0.1 * (k == 50 ? 3 : k - 45)) << k;
            else
                EXPECT_EQ(Comb_FactorRow(k)->values[c], before.rows[k - 1].values[c]) << k << " " << c;
        }
}
