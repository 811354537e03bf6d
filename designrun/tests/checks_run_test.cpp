// End-to-end runs of the sample tank with a check section: the validating
// read before the analysis passes over what only the design run can know
// (objects of kind -1, a group of generated collectives) and the run ends
// with STAT 1, while a line that names an unknown load case stops the run
// with 5001.  The design data read in this process holds both checks.
#include "analysis/tests/frame_testutil.h"
#include "design/checkread.h"
#include "design/designdata.h"
#include "design/loadnchw.h"
#include "designrun/checktypes.h"
#include "designrun/runui.h"
#include "platform/plat_test.h"

#include <gtest/gtest.h>

#include <string>

#ifndef NOXA_EXE
#error "NOXA_EXE must name the built program"
#endif

using frametest::read_file;
using frametest::run_in;
using frametest::write_file;
namespace fs = std::filesystem;

namespace {

const std::string kDone = "STAT 1\nHIST Berechnung durchgef\x81hrt\n";
const std::string kAborted = "STAT 3\nHIST Berechnung abgebrochen\n";

// The sample job with its check section replaced.
std::string tank_with(const std::string &section)
{
    std::string job = read_file(fs::path(NOXA_SOURCE_DIR) / "examples/tank/TANKXXNX.EIN");
    const size_t at = job.find("#NACHWEISE");
    if (at == std::string::npos)
        return {};
    return job.substr(0, at) + section;
}

const std::string kTwoChecks = "#NACHWEISE\n"
                               " 1\n"
                               " 1 1 0 1 'Biegung mit L\x84ngskraft' 1\n"
                               " 1.5 1.15\n"
                               " 0 1\n"
                               " 1 0 1 'Wasser' 0\n"
                               " 1 1.35 1.0 1.5 1.0\n"
                               " 1 0 0 'Generiert'\n"
                               " 2 /\n"
                               " 1 0 1 'Volle F\x81llung' /\n"
                               " 1 1.000000 1.350000 /\n"
                               " 2 0 1 'Leer' /\n"
                               " 1 0.000000 1.000000 /\n"
                               " 1 -1\n"
                               " 2\n"
                               " 11 0 1 1 'Spannungen'\n"
                               "\n"
                               "\n"
                               " 3 0 1 'Charakteristisch'\n"
                               " 1 1.0 1.0\n"
                               " 1 -1\n"
                               " 0\n";

class ChecksRun : public frametest::ScratchDir {
protected:
    void SetUp() override
    {
        ScratchDir::SetUp();
        plat_test_reset();
        plat_echo(false);
        Reset_Design_Data_Store();
    }
    void TearDown() override
    {
        Reset_Design_Data_Store();
        ScratchDir::TearDown();
    }
    int run() { return run_in(dir, NOXA_EXE, {"TANK"}); }
};

TEST_F(ChecksRun, SampleTankWithTwoChecksRunsAndTheStoreHoldsThem)
{
    // The wall as a steel member (design kind 1, grade 0), which the
    // steel check 11 needs; the reinforced-concrete check 1 has no objects
    // (on the steel wall it would stop with 5003): the design run leaves it
    // out with a warning (its tables would show zeros as if designed).
    std::string section = kTwoChecks;
    const std::string head = " 1 1 0 1 'Biegung", objects = " 1 -1\n 2\n";
    ASSERT_NE(section.find(head), std::string::npos);
    ASSERT_NE(section.find(objects), std::string::npos);
    section.replace(section.find(head), head.size(), " 1 1 0 0 'Biegung");
    section.replace(section.find(objects), objects.size(), " 2\n");
    std::string input = tank_with(section);
    const std::string wall = " 1 0 0 0  6.0 0.30 0.30  0.0 0.0 0.0 0.0\n 0 0\n";
    ASSERT_NE(input.find(wall), std::string::npos);
    input.replace(input.find(wall), wall.size(),
                  " 1 0 0 1  6.0 0.30 0.30  0.0 0.0 0.0 0.0\n 7 0 0 0 1 1 1 0 0\n");
    write_file("TANKXXNX.EIN", input);
    EXPECT_EQ(run(), 0) << read_file("out.txt");
    EXPECT_EQ(read_file("TANK.RTI").rfind("STAT 2\n", 0), 0u) << read_file("TANK.RTI");
    EXPECT_NE(read_file("TANKnw.erf").find("Nachweis 1 nennt keinen Stab (keine Objektzeile): er wird nicht "
                                           "bemessen und erh\x84lt keine Ergebnistabelle."),
              std::string::npos)
        << read_file("TANKnw.erf");

    // The same read in this process, with the registry the program installs.
    Install_Design_Run_Hooks();
    ASSERT_EQ(Get_Design_Nachweistyp_Registry(), Get_Nachweistyp_Param);
    ASSERT_EQ(Read_Design_Data("TANK", 4), 1);
    Nachweisgruppe *checks = Get_Design_Data_Store()->checks;
    ASSERT_EQ(Get_Nachweis_Anzahl(checks), 2);
    Nachweis *first = Get_Nachweis(checks, 0);
    EXPECT_EQ(first->header.id, 1);
    EXPECT_EQ(first->header.type, 0x10000005);  // extremizations and a group
    EXPECT_EQ(Get_Extremierung_Anzahl(first), 1);
    EXPECT_EQ(Get_Lastkollektivgruppen_Anzahl(first), 0);  // passed over before the analysis
    Nachweisdaten *d = Get_Nachweisdaten(first);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->param, Get_Nachweistyp_Param(1));
    EXPECT_EQ(d->reals[1], 1.15);
    EXPECT_EQ(d->ints[1], 1);
    ExtremierungZeile *z = Get_Extremierung_Zeile(Get_Extremierung(first, 0), 0);
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(z->factor2, 1.5);
    EXPECT_EQ(z->leading, 1.35);
    Nachweis *second = Get_Nachweis(checks, 1);
    EXPECT_EQ(second->header.id, 2);
    EXPECT_EQ(Get_Nachweis_Typnummer(second), 11);
    ASSERT_EQ(Get_Lastkollektiv_Anzahl(second), 1);
    // The default record's layout has no collective getter: second range.
    EXPECT_EQ(Get_Lastkollektiv(second, 0)->header.key, 1000001);
}

TEST_F(ChecksRun, UnknownLoadCaseStillStopsWith5001)
{
    std::string section = kTwoChecks;
    const std::string line = " 1 1.35 1.0 1.5 1.0\n";
    section.replace(section.find(line), line.size(), " 4 1.35 1.0 1.5 1.0\n");
    write_file("TANKXXNX.EIN", tank_with(section));
    EXPECT_EQ(run(), 3);
    // The record is followed by the reader's message with its place.
    EXPECT_EQ(read_file("TANK.ERF"), "#NO 5001\n#TX\nFehler: Nachweis 1: Extremierung 1: Lastfall 4 existiert nicht. "
                                     "Abschnitt #NACHWEISE, Zeile 46.\n");
    EXPECT_EQ(read_file("TANK.RTI"), kAborted);
    EXPECT_NE(read_file("out.txt").find("Lastfall 4 existiert nicht."), std::string::npos) << read_file("out.txt");
}

// The design run reads the section again after the system extract, when the
// records know the members (here the tank's one member): the group of
// generated collectives is read with its collectives and factors.
int32_t g_member_numbers[1] = {1};
LoadCaseLayout g_layout = {10, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
CheckTypeRecord g_after_extract = {0, nullptr, 1, g_member_numbers, nullptr, &g_layout, nullptr, nullptr, 0, nullptr};
const CheckTypeRecord *after_extract(int32_t) { return &g_after_extract; }

TEST_F(ChecksRun, DesignRunsReadGivesTheGeneratedCollectives)
{
    write_file("TANKXXNX.EIN", tank_with(kTwoChecks));
    FILE *f = std::fopen("TANKXXNX.EIN", "r");
    ASSERT_NE(f, nullptr);
    Einwirkungsgruppe *actions = nullptr;
    Nachweisgruppe *checks = nullptr;
    ASSERT_EQ(Read_Einwirkungen(f, &actions), 1);
    ASSERT_EQ(Read_Nachweise(f, actions, &checks, after_extract, "#NACHWEISE", nullptr, 0, nullptr, 0), 1);
    std::fclose(f);
    Nachweis *first = Get_Nachweis(checks, 0);
    ASSERT_EQ(Get_Lastkollektivgruppen_Anzahl(first), 1);
    Lastkollektivgruppe *g = Get_Lastkollektivgruppe(first, 0);
    EXPECT_EQ(g->header.key, 1000001);
    ASSERT_EQ(Get_LastkollektivGruppe_Lk_Anzahl(g), 2);
    Lastkollektiv *full = Get_LastkollektivGruppe_Lk(g, 0);
    EXPECT_STREQ(full->header.name, "Volle F\x81llung");
    EXPECT_EQ(full->header.key, 1000001);
    ASSERT_EQ(Get_Lastkollektiv_Zeilen_Anzahl(full), 1);
    EXPECT_EQ(Get_Lastkollektiv_Zeile(full, 0)->object, Find_Lastfall_Nummer(actions, 1));
    EXPECT_EQ(Get_Lastkollektiv_Zeile(full, 0)->factor1, 1.35);
    EXPECT_EQ(Get_Lastkollektiv_Zeile(full, 0)->factor2, 1.0);
    Lastkollektiv *empty = Get_LastkollektivGruppe_Lk(g, 1);
    EXPECT_EQ(empty->header.key, 1000002);
    EXPECT_EQ(Get_Lastkollektiv_Zeile(empty, 0)->factor1, 1.0);
    EXPECT_EQ(Get_Lastkollektiv_Zeile(empty, 0)->factor2, 0.0);
    EXPECT_EQ(Get_Nachweisdaten(first)->object_flags[0], 1);
    // The second check's collective follows the group's two.
    EXPECT_EQ(Get_Lastkollektiv(Get_Nachweis(checks, 1), 0)->header.key, 1000003);
    Free_Nachweisdaten_All(checks);
    Free_Nachweisgruppe(checks);
    Free_Einwirkungsgruppe(actions);
}

} // namespace
