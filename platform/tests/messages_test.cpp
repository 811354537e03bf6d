// Message boxes and their journal, yes/no answers, the terminal echo in UTF-8,
// the environment look-up with its overrides and the job context.
#include "plat_fixture.h"
#include "platform/plat_os.h"
#include "platform/zudizarada.h"

#include <cstring>

using PlatMessages = PlatTest;

// A message goes two ways here: the journal entry holds it as one line of the program's own bytes,
// while the terminal echo holds converted text with its line breaks intact.
TEST_F(PlatMessages, JournalKeepsRawBytesAndEchoIsUtf8)
{
    plat_echo(true);
    testing::internal::CaptureStderr();
    PrintMessage("Fehler beim Schreiben der Fehlermeldung %d !!!\n%s\n", 7, "Datei gesperrt");
    PrintMessage("%s", "Prüfung «A» ╬");
    std::string err = testing::internal::GetCapturedStderr();

    auto j = plat_journal();
    ASSERT_EQ(j.size(), 2u);
    // The inner line break becomes "|" and the closing one is dropped, so one message stays one
    // journal line.
    EXPECT_EQ(j[0], "PRINT Fehler beim Schreiben der Fehlermeldung 7 !!!|Datei gesperrt");
    // The literal is split because a hex escape takes as many hex digits as follow: "\x81f" would
    // swallow the f of "fung", and "\xAEA" the A.
    EXPECT_EQ(j[1], "PRINT Pr\x81" "fung \xAE" "A\xAF \xCE");  // CP850 bytes as given
    // The first message brings its own closing line break and gets no second one; the other has
    // none and gets one added.
    EXPECT_EQ(err, "Fehler beim Schreiben der Fehlermeldung 7 !!!\nDatei gesperrt\n"
                   "Pr\xC3\xBC" "fung \xC2\xAB" "A\xC2\xBB \xE2\x95\xAC\n");  // UTF-8 on the terminal

    plat_echo(false);
    testing::internal::CaptureStderr();
    PrintMessage("still journalled");
    Init_Message();
    Fill_Message("x");
    Draw_Message();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(plat_journal_find("PRINT", "still journalled"), 1);
}

TEST_F(PlatMessages, BoxesAreJournalledByKind)
{
    Init_Message();
    Set_Message_Title("Installationsfehler");
    Set_Message_Symbol(3, 1, 0, 0);
    Fill_Message("Zeile eins");
    // An empty text still counts as a line, which gives the two adjacent bars in "Zeile
    // eins||Zeile \x81".
    Fill_Message("");
    Fill_Message("Zeile \x81");
    Draw_Message();
    Init_Message();
    Set_Message_Symbol(4, 1, 10, 10);
    Fill_Message("Bitte warten");
    Show_Message();
    Quit_Message();

    auto j = plat_journal();
    // Eleven calls leave three entries: filling in a box records nothing, while drawing, showing
    // and quitting record one each.
    ASSERT_EQ(j.size(), 3u);
    EXPECT_EQ(j[0], "MSGBOX [Installationsfehler] 3: Zeile eins||Zeile \x81");
    EXPECT_EQ(j[1], "MSGSHOW [] 4: Bitte warten");  // Init_Message forgot the title
    EXPECT_EQ(j[2], "MSGQUIT");
    EXPECT_EQ(plat_journal_find("MSG", nullptr), 0);  // kinds match whole
    // A null kind matches any kind. The count is of entries, not of hits: "Zeile" stands twice in
    // the first box but gives 1.
    EXPECT_EQ(plat_journal_find(nullptr, "Zeile"), 1);
    plat_journal_clear();
    EXPECT_TRUE(plat_journal().empty());
}

TEST_F(PlatMessages, QuestionsAnswerFromTheQueueElseTheDefault)
{
    // Answers are taken in the order they were pushed, one per question, so the first two cases
    // below must stay first; the later ones rely on an empty queue.
    plat_answer_push(true);
    plat_answer_push(false);
    struct { int deflt; int expected; const char *journal_end; } cases[] = {
        {0, 1, "-> yes"},  // queued yes beats default no
        {1, 0, "-> no"},   // queued no beats default yes
        {0, 0, "-> no"},   // empty queue: the caller's default
        {1, 1, "-> yes"},
        {7, 1, "-> yes"},  // any non-zero default is yes
    };
    for (auto &c : cases) {
        Init_Message();
        Fill_Message("Soll die Berechnung abgebrochen werden ?");
        EXPECT_EQ(Answer_is_Yes(c.deflt), c.expected) << c.deflt;
        std::string last = plat_journal().back();
        // Searching backwards from position 0 can match just at the start, so this is a prefix
        // test.
        EXPECT_EQ(last.rfind("ASK [] 0: Soll die Berechnung", 0), 0u) << last;
        EXPECT_EQ(last.substr(last.size() - std::strlen(c.journal_end)), c.journal_end);
    }
}

TEST_F(PlatMessages, JournalIsMirroredToTheNamedFile)
{
    std::string file = path("journal.txt");
    setenv("KBZ_UI_JOURNAL", file.c_str(), 1);
    PrintMessage("eins\n");
    Init_Message();
    Fill_Message("zwei \x94");
    Draw_Message();
    // The next message must no longer reach the file, so the variable has to be looked up again
    // after the first use, not remembered.
    unsetenv("KBZ_UI_JOURNAL");
    PrintMessage("not mirrored");
    // The file is read while the program still runs, so entries must be written out by then. They
    // keep the raw byte \x94.
    EXPECT_EQ(read(file), "PRINT eins\nMSGBOX [] 0: zwei \x94\n");
}

using PlatEnv = PlatTest;

TEST_F(PlatEnv, GetEnvUsesOverridesAndNeverInventsDefaults)
{
    setenv("PLAT_TEST_VAR", "process", 1);
    EXPECT_STREQ(KBZGetEnv("PLAT_TEST_VAR"), "process");
    plat_setenv_kbz("PLAT_TEST_VAR", "override");
    EXPECT_STREQ(KBZGetEnv("PLAT_TEST_VAR"), "override");
    // This hides the variable, whereas setting a null override, as below, removes the override and
    // lets the process value through again.
    plat_unsetenv_kbz("PLAT_TEST_VAR");
    EXPECT_EQ(KBZGetEnv("PLAT_TEST_VAR"), nullptr);  // hidden although the process has it
    plat_setenv_kbz("PLAT_TEST_VAR", nullptr);
    EXPECT_STREQ(KBZGetEnv("PLAT_TEST_VAR"), "process");
    unsetenv("PLAT_TEST_VAR");

    plat_unsetenv_kbz("TEMP");
    EXPECT_EQ(KBZGetEnv("TEMP"), nullptr);
    EXPECT_EQ(KBZGetEnv(nullptr), nullptr);
    plat_setenv_kbz("EXEC", "C:\\PKG");
    plat_env_reset();
    // This compares pointers, not texts: the result must be the one getenv gives, or null in both
    // when EXEC is not set.
    EXPECT_EQ(KBZGetEnv("EXEC"), getenv("EXEC"));
}

TEST_F(PlatEnv, JobContextThenEnvironmentThenNothing)
{
    const char *vars[] = {"KBZ_CUROB_APPNO", "KBZ_CUROB_OBJID", "KBZ_CUROB_BASIC", "KBZ_CUROB_FILER",
                          "KBZ_CUROB_SUFFIX", "KBZ_CUROB_PROGNAME", "KBZ_CUROB_PROGSTRING",
                          "KBZ_CUROB_VERSION", "KBZ_CUROB_PROGPATH", "KBZ_CUROB_PRIVPATH"};
    // Hiding the variables first keeps values from the machine's own environment out of the checks
    // for "nothing set".
    for (auto v : vars)
        plat_unsetenv_kbz(v);
    EXPECT_EQ(CurOb_Application_Number(), 0);
    EXPECT_EQ(CurOb_Object_Id(), 0);
    char *(*texts[])() = {CurOb_Basicname, CurOb_Filername, CurOb_Suffixname, CurOb_Programname,
                          CurOb_Programstring, CurOb_Versionstring, CurOb_Programpath,
                          CurOb_Privat_Datapath};
    for (auto fn : texts)
        EXPECT_EQ(fn(), nullptr);

    // The whole text must be a number: "5x" gives 0, not 5, and so does an empty text.
    struct { const char *value; int expected; } numbers[] = {{"58", 58}, {"-3", -3}, {"5x", 0}, {"", 0}};
    for (auto &n : numbers) {
        plat_setenv_kbz("KBZ_CUROB_APPNO", n.value);
        EXPECT_EQ(CurOb_Application_Number(), n.expected) << n.value;
    }
    plat_setenv_kbz("KBZ_CUROB_OBJID", "4711");
    EXPECT_EQ(CurOb_Object_Id(), 4711);
    plat_setenv_kbz("KBZ_CUROB_BASIC", "Beh\x84lter");
    plat_setenv_kbz("KBZ_CUROB_PRIVPATH", "C:\\PRIV");
    EXPECT_STREQ(CurOb_Basicname(), "Beh\x84lter");
    EXPECT_STREQ(CurOb_Privat_Datapath(), "C:\\PRIV");

    // The context the main program sets comes first, a set null included.
    plat_curob_set_application_number(0);
    plat_curob_set_object_id(12);
    plat_curob_set_text(PLAT_CUROB_BASICNAME, "AB01");
    // A null set here differs from no value set: it must win over "C:\PRIV" from the environment.
    plat_curob_set_text(PLAT_CUROB_PRIVAT_DATAPATH, nullptr);
    plat_curob_set_text(PLAT_CUROB_VERSIONSTRING, "1.0");
    EXPECT_EQ(CurOb_Application_Number(), 0);
    EXPECT_EQ(CurOb_Object_Id(), 12);
    EXPECT_STREQ(CurOb_Basicname(), "AB01");
    EXPECT_EQ(CurOb_Privat_Datapath(), nullptr);
    EXPECT_STREQ(CurOb_Versionstring(), "1.0");
    // The reset drops the context but not the overrides, so the environment values show through
    // again.
    plat_curob_reset();
    EXPECT_STREQ(CurOb_Basicname(), "Beh\x84lter");
    EXPECT_EQ(CurOb_Object_Id(), 4711);
}

TEST(PlatMemory, FigureIsCappedLikeThe32BitOriginal)
{
    int64_t m = Available_Extended_Memory();
    EXPECT_GE(m, 0);
    // The cap is 2047 MiB, 1 MiB below 2^31, so the figure still fits a signed 32-bit integer.
    EXPECT_LE(m, 0x7FF00000);
    // Independent reading of the same figure, when the system gives one.
    FILE *f = fopen("/proc/meminfo", "r");
    if (!f)
        GTEST_SKIP();
    char line[256];
    long long kb = -1;
    while (fgets(line, sizeof line, f))
        if (sscanf(line, "MemAvailable: %lld", &kb) == 1)
            break;
    fclose(f);
    // Without a MemAvailable line kb stays -1 and the figure must be 0. The two readings are taken
    // at different moments, so the cap is demanded just when the system reports over 64 MiB more,
    // above 2161664 kB; nearer to it, any positive figure passes.
    if (kb < 0)
        EXPECT_EQ(m, 0);
    else if (kb * 1024 > 0x7FF00000LL + 64LL * 1024 * 1024)
        EXPECT_EQ(m, 0x7FF00000);
    else
        EXPECT_GT(m, 0);
}

TEST(PlatStdio, TableStartsWithTheCLibraryAndCanBeReplaced)
{
    // This test has no fixture, so it must itself clear a table left by an earlier test.
    plat_test_reset();
    ASSERT_NE(KBZ_STDIO_FCT, nullptr);
    EXPECT_EQ(KBZ_STDIO_FCT->count, 18);
    EXPECT_EQ(KBZ_STDIO_FCT->fopen, &::fopen);
    EXPECT_EQ(KBZ_STDIO_FCT->fprintf, &::fprintf);
    EXPECT_EQ(KBZ_STDIO_FCT->sprintf, &::sprintf);
    char buf[16];
    KBZ_STDIO_FCT->sprintf(buf, "%d|%s", 18, "\x81");
    EXPECT_STREQ(buf, "18|\x81");

    // Being static, the counter can be used by a lambda without a capture, and just such a lambda
    // converts to the plain function pointer the table holds.
    static int calls;
    StdioFctTable mine = *KBZ_STDIO_FCT;
    mine.fputc = [](int c, FILE *) { ++calls; return c; };
    KBZSetStdioFctPtr(&mine);
    // The table is used in place, not copied, so it must outlive its use; passing null below puts
    // the C library back before it goes out of scope.
    EXPECT_EQ(KBZ_STDIO_FCT, &mine);
    KBZ_STDIO_FCT->fputc('x', stdout);
    EXPECT_EQ(calls, 1);
    KBZSetStdioFctPtr(nullptr);
    EXPECT_EQ(KBZ_STDIO_FCT->fputc, &::fputc);
}

TEST_F(PlatMessages, DesktopCallsWithoutAScreen)
{
    KBZSetFrameTitle("Beh\x84lter AB01");
    EXPECT_EQ(plat_journal().back(), "FRAMETITLE Beh\x84lter AB01");
    Set_MouseWheel_Activity(1);
    EXPECT_EQ(plat_mouse_wheel(), 1);
    initDOSCritErr();
    plat_test_reset();
    EXPECT_EQ(plat_mouse_wheel(), 0);
}

TEST_F(PlatMessages, DocumentViewerIsJournalled)
{
    Quick_DAD_View("/tmp/job", "/tmp/job.TMP");
    Quick_DAD_View("/tmp/job", nullptr);
    const auto j = plat_journal();
    // Stops the test before size() - 2 could wrap around on a shorter journal.
    ASSERT_GE(j.size(), 2u);
    EXPECT_EQ(j[j.size() - 2], "DADVIEW /tmp/job.TMP");
    // A null second argument leaves the bare kind, without a trailing blank; the first argument is
    // not recorded.
    EXPECT_EQ(j.back(), "DADVIEW");
}
