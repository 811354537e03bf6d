// Tests of the error table of the check engine: lines on standard error while
// it is off, the table text of the project file once it is on, its removal by
// the next open, and a table file that cannot be created.
#include <gtest/gtest.h>

#include <string>

#include "base/projfile.h"
#include "design/errortable.h"
#include "design/tests/dsgtest.h"
#include "platform/plat_test.h"

namespace {

class ErrorTable : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat_test_reset();
        plat_echo(false);
        Reset_Fehlertabelle();
        Set_Project_Prefix((job.dir + "/").c_str());
    }
    void TearDown() override { Reset_Fehlertabelle(); }
    JobDir job;
};

TEST_F(ErrorTable, OffWritesLinesToStandardErrorOnly)
{
    EXPECT_EQ(0, Is_Fehlertabelle_Aktiv());
    testing::internal::CaptureStderr();
    Log_Nachweis_Fehler("Exit_Nachweis: Nachweis %d", 7);
    EXPECT_EQ("Exit_Nachweis: Nachweis 7\n", testing::internal::GetCapturedStderr());
    EXPECT_EQ("<missing>", job.read("ZAVUNWER.TMP"));
    EXPECT_EQ(0, Close_Fehlertabelle());
}

TEST_F(ErrorTable, OnWritesTheTableAndTheNextOpenRemovesIt)
{
    Open_Fehlertabelle();
    EXPECT_EQ(1, Is_Fehlertabelle_Aktiv());
    EXPECT_EQ("<missing>", job.read("ZAVUNWER.TMP"));  // created by the first line
    testing::internal::CaptureStderr();
    Log_Nachweis_Fehler("Init_Nachweis: Nachweis %d", 3);
    Log_Nachweis_Fehler("Calc_Nachweis_Result: Nachweis %d", 3);
    EXPECT_EQ("", testing::internal::GetCapturedStderr());
    EXPECT_EQ(1, Close_Fehlertabelle());
    EXPECT_EQ(1, plat_journal_find("TABLEVIEW", "\"Fehlermeldungen und Warnungen\" rows=2"));
    EXPECT_EQ("#SHOWTABLE\n0 0 0\n0 0 -1 -1\n"
              " Init_Nachweis: Nachweis 3\n"
              " Calc_Nachweis_Result: Nachweis 3\n"
              "#END_OF_TEXT\n",
              job.read("ZAVUNWER.TMP"));
    Open_Fehlertabelle();
    EXPECT_EQ("<missing>", job.read("ZAVUNWER.TMP"));
    EXPECT_EQ(0, Close_Fehlertabelle());  // nothing written: nothing to show
}

TEST_F(ErrorTable, FailedCreationIsShownOnceAndSilencesTheTable)
{
    Set_Project_Prefix((job.dir + "/no/such/dir/").c_str());
    Open_Fehlertabelle();
    Log_Nachweis_Fehler("a %d", 1);
    Log_Nachweis_Fehler("b %d", 2);
    EXPECT_EQ(1, plat_journal_find("PRINT", "Fehler beim Schreiben der Fehlermeldung !!!"));
    EXPECT_EQ(1, Is_Fehlertabelle_Aktiv());
    EXPECT_EQ(0, Close_Fehlertabelle());
}

}  // namespace
