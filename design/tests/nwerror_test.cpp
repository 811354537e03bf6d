// Tests of the error protocol of the design run: the bytes of nw.erf and
// nw.rti after warnings and a fatal entry, the number's low 16 bits, the name
// text, a protocol that cannot be created, and the fatal stop (exit code 3 by
// default, the installed hook otherwise).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "base/projfile.h"
#include "design/nwerror.h"
#include "design/tests/dsgtest.h"
#include "platform/plat_test.h"

namespace {

class ErrorProtocol : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat_test_reset();
        plat_echo(false);
        Reset_Nachweis_Error();
        Set_Project_Prefix((job.dir + "/").c_str());
    }
    void TearDown() override { Reset_Nachweis_Error(); }
    JobDir job;
};

TEST_F(ErrorProtocol, WarningsWriteStat2OnceAndOneRecordEach)
{
    Write_Nachweis_Error(5002, 0, "%d", 1);  // kind 0: nothing, no file
    EXPECT_EQ("<missing>", job.read("nw.erf"));
    EXPECT_EQ("<missing>", job.read("nw.rti"));

    Write_Nachweis_Error(5002, NW_ERROR_WARNING, "%d %d %d", 7, 1, 0);
    EXPECT_EQ("STAT 2\n", job.read("nw.rti"));
    EXPECT_EQ("\n#NO -5002  7 1 0\n", job.read("nw.erf"));

    Write_Nachweis_Error(70000, 2, "x");  // low 16 bits: 4464
    Set_Nachweis_Error_Name("Schale 12345678901234567890123456789012345678901234567890");
    Write_Nachweis_Error(6121, NW_ERROR_WARNING, "%s", "");
    EXPECT_EQ("STAT 2\n", job.read("nw.rti"));
    EXPECT_EQ("\n#NO -5002  7 1 0\n\n#NO -4464  x\n"
              "\n#NO -6121 Schale 123456789012345678901234567890123456789012 \n",
              job.read("nw.erf"));
    EXPECT_EQ(0x1, Get_Nachweis_Error_Status());
    EXPECT_EQ(0, plat_journal_find("PRINT", nullptr));
}

// A text record informs only: no status word, no warning counted; a later
// warning still writes "STAT 2" once.
TEST_F(ErrorProtocol, TextRecordsSetNoStatus)
{
    Write_Nachweis_Text("Nachweis %d (Typ %d): Hinweis.", 1, 4);
    EXPECT_EQ("\n#TX\nNachweis 1 (Typ 4): Hinweis.\n", job.read("nw.erf"));
    EXPECT_EQ("", job.read("nw.rti"));
    EXPECT_EQ(0, Get_Nachweis_Error_Status());
    EXPECT_EQ(0, Get_Nachweis_Warning_Count());
    Write_Nachweis_Error(5002, NW_ERROR_WARNING, "%d", 7);
    EXPECT_EQ("STAT 2\n", job.read("nw.rti"));
    EXPECT_EQ("\n#TX\nNachweis 1 (Typ 4): Hinweis.\n\n#NO -5002  7\n", job.read("nw.erf"));
    EXPECT_EQ(1, Get_Nachweis_Warning_Count());
}

TEST_F(ErrorProtocol, FatalEntryRecordsStat3AndEndsWithExitCode3)
{
    Write_Nachweis_Error(5002, NW_ERROR_WARNING, "%d %d %d", 7, 1, 0);
    EXPECT_EXIT(Write_Nachweis_Error(0, NW_ERROR_FATAL, "Zu wenig Speicher."), ::testing::ExitedWithCode(3), "");
    EXPECT_EQ("STAT 2\nSTAT 3\n", job.read("nw.rti"));
    EXPECT_EQ("\n#NO -5002  7 1 0\n\n#TX\nZu wenig Speicher.\n", job.read("nw.erf"));
}

[[noreturn]] void stop_hook(int32_t number) { std::_Exit(number == 77 ? 42 : 43); }
void returning_hook(int32_t) {}

TEST_F(ErrorProtocol, FatalStopGoesThroughTheInstalledHook)
{
    Set_Nachweis_Fatal_Stop(stop_hook);
    EXPECT_EXIT(Write_Nachweis_Error(77, NW_ERROR_FATAL, "Ende"), ::testing::ExitedWithCode(42), "");
    EXPECT_EQ("STAT 3\n", job.read("nw.rti"));
    EXPECT_EQ("\n#NO 77  Ende\n", job.read("nw.erf"));
    // A hook that returns does not let the run go on.
    EXPECT_EQ(stop_hook, Set_Nachweis_Fatal_Stop(returning_hook));
    EXPECT_EXIT(Write_Nachweis_Error(77, NW_ERROR_FATAL, "Ende"), ::testing::ExitedWithCode(3), "");
}

TEST_F(ErrorProtocol, ProtocolThatCannotBeCreatedIsReportedOnceThenSilent)
{
    Set_Project_Prefix((job.dir + "/fehlt/").c_str());
    Write_Nachweis_Error(5002, NW_ERROR_WARNING, "%d", 1);
    EXPECT_EQ(1, plat_journal_find("PRINT", "Fehler beim Schreiben der Fehlermeldung 5002 !!!|No such file or directory"));
    Write_Nachweis_Error(5003, NW_ERROR_WARNING, "%d", 1);
    EXPECT_EQ(1, plat_journal_find("PRINT", nullptr));
    // Switched off, a fatal entry still ends the run.
    EXPECT_EXIT(Write_Nachweis_Error(0, NW_ERROR_FATAL, "x"), ::testing::ExitedWithCode(3), "");
}

}  // namespace
