// Message output: the modes, the prefixed wrappers, texts never formatted
// twice, the plain hint list without duplicates, the console switch and the
// window line of mode 4 drawn through recorded field primitives.
#include "forms/message.h"

#include "base/trackmem.h"
#include "platform/plat_test.h"
#include "platform/zudizarada.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

class Messages : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat_test_reset();
        plat_echo(false);
        Reset_Tracked_Memory();
        Reset_Message_Output();
    }
    void TearDown() override
    {
        Reset_Message_Output();
        plat_test_reset();
    }
    static std::vector<std::string> hints()
    {
        const HintList* l = Message_Hint_List();
        std::vector<std::string> out;
        for (int i = 0; i < l->count; ++i) out.push_back(l->entries + i * HINT_ENTRY_SIZE);
        return out;
    }
};

TEST_F(Messages, ModesOneAndZeroWithPrefixes)
{
    Set_Message_Mode(1);
    CaptureStdout();
    Print_Fehler("Datei %s fehlt", "a.dat");
    Print_Warnung("Wert %d", 5);
    Print_Hinweis("ok");
    Print_Message("^b^2%s", "100%d");  // a formatted text is never a format again
    Print_Fehler("%s", "50%s");
    Print_Message("%s", "");           // empty text, not an empty format: a line
    const char* empty = "";
    Print_Message(empty, 0);           // empty format: nothing
    EXPECT_EQ(GetCapturedStdout(), "FEHLER: Datei a.dat fehlt!\nWARNUNG: Wert 5!\nHINWEIS: ok.\n"
                                   "100%d\nFEHLER: 50%s!\n\n");

    Set_Message_Mode(0);
    Print_Fehler("Datei %s fehlt", "a.dat");
    Print_Message("%s", "x%sy");
    EXPECT_EQ(plat_journal(), (std::vector<std::string>{"PRINT FEHLER: Datei a.dat fehlt!", "PRINT x%sy"}));

    Set_Message_Mode(3);
    Print_Fehler("weg");
    Messages_Off();
    Set_Message_Mode(0);
    Print_Fehler("aus");
    Print_Message_Mode(0, "aus");
    Messages_On();
    EXPECT_EQ(plat_journal().size(), 2u);
}

TEST_F(Messages, TextsAreCutTo500Characters)
{
    Set_Message_Mode(1);
    std::string long_text(600, 'a');
    CaptureStdout();
    Print_Message("%s", long_text.c_str());
    EXPECT_EQ(GetCapturedStdout(), std::string(500, 'a') + "\n");
    // A prefixed wrapper cuts the caller's text, never its own prefix and
    // closing sign: the 500 characters keep their "!" or "." behind them,
    // also in a window line.
    CaptureStdout();
    Print_Fehler("%s", long_text.c_str());
    Print_Warnung("%s", long_text.c_str());
    Print_Hinweis("%s", long_text.c_str());
    EXPECT_EQ(GetCapturedStdout(), "FEHLER: " + std::string(500, 'a') + "!\nWARNUNG: " + std::string(500, 'a') +
                                       "!\nHINWEIS: " + std::string(500, 'a') + ".\n");
    Set_Message_Mode(4);
    CaptureStdout();
    Print_Hinweis("%s", long_text.c_str());
    EXPECT_EQ(GetCapturedStdout(), "HINWEIS: " + std::string(500, 'a') + ".\n");
}

TEST_F(Messages, ModeForOneMessageThenBack)
{
    Set_Message_Mode(2);
    Print_Message_Mode(3, "nichts");
    EXPECT_EQ(MessageMode, 2);
    EXPECT_TRUE(hints().empty());

    CaptureStdout();
    Print_Fehler_Mode(1, "eins");
    Print_Warnung_Mode(-1, "liste");  // below 0: the current mode
    EXPECT_EQ(GetCapturedStdout(), "FEHLER: eins!\n");
    EXPECT_EQ(MessageMode, 2);
    EXPECT_EQ(hints(), std::vector<std::string>{"^bWARNUNG: liste!\n"});  // styles kept in the list

    // Restoring mode 4 puts the window cursor back to its start.
    Set_Message_Mode(4);
    CaptureStdout();
    Print_Message("Zeile");
    int32_t x, y;
    Get_Message_Cursor(&x, &y);
    EXPECT_EQ(y, 36);
    Print_Message_Mode(1, "dazwischen");
    EXPECT_EQ(GetCapturedStdout(), "Zeile\ndazwischen\n");
    Get_Message_Cursor(&x, &y);
    EXPECT_EQ(x, 15);
    EXPECT_EQ(y, 20);
    EXPECT_EQ(MessageMode, 4);
}

TEST_F(Messages, HintListKeepsNoDuplicatesOfLongerTexts)
{
    Set_Message_Mode(0);
    Add_Hint("ab");
    Add_Hint("ab");    // two characters: added again
    Add_Hint("abc");
    Add_Hint("abc");   // an entry begins with it: not again
    Add_Hint("ab%s", "cde");
    Add_Hint("abcd");  // "abcde" begins with it
    EXPECT_EQ(hints(), (std::vector<std::string>{"ab\n", "ab\n", "abc\n", "abcde\n"}));
    EXPECT_EQ(MessageMode, 0);
    EXPECT_EQ(Message_Hint_List()->capacity, 10);
    for (int i = 0; i < 7; ++i) Add_Hint("Hinweis %d", i);
    EXPECT_EQ(Message_Hint_List()->count, 11);
    EXPECT_EQ(Message_Hint_List()->capacity, 20);
    EXPECT_EQ(Get_Mem_Count(), 1);  // one tracked block of entries

    std::string long_text(600, 'z');
    Add_Hint("%s", long_text.c_str());
    Add_Hint("%s", long_text.c_str());  // cut to its entry, still found again
    EXPECT_EQ(hints().back(), std::string(498, 'z') + "\n");
    EXPECT_EQ(Message_Hint_List()->count, 12);

    static std::vector<std::string> hooked;
    hooked.clear();
    Set_Message_Hint_Hook([](const char* t) { hooked.push_back(t); });
    Add_Hint("zum Haken");
    EXPECT_EQ(hooked, std::vector<std::string>{"zum Haken"});
    EXPECT_EQ(Message_Hint_List()->count, 12);
}

TEST_F(Messages, ConsoleFlagTurnsWindowAndLibraryMessagesIntoLines)
{
    Set_Message_Console(1);
    Set_Message_Mode(4);
    CaptureStdout();
    Print_Message("^bTitel");
    Set_Message_Mode(3);
    Print_Message("stumm");
    EXPECT_EQ(GetCapturedStdout(), "Titel\n");
    EXPECT_EQ(MessageMode, 3);
    Set_Message_Mode(0);
    CaptureStdout();
    Print_Hinweis("los");
    EXPECT_EQ(GetCapturedStdout(), "HINWEIS: los.\n");
    EXPECT_EQ(MessageMode, 1);
    EXPECT_TRUE(plat_journal().empty());
}

// Field primitives that record what a window line draws; every character is
// 7 pixels wide, a framed label 5 more.
std::vector<std::string> drawn;
int32_t colour = 0;
int32_t record_label(int32_t x, int32_t y, const char* t)
{
    drawn.push_back("label " + std::to_string(x) + " " + std::to_string(y) + " c" + std::to_string(colour) + " " + t);
    return 7 * static_cast<int32_t>(std::string(t).size());
}
int32_t record_framed(int32_t x, int32_t y, const char* t)
{
    drawn.push_back("framed " + std::to_string(x) + " " + std::to_string(y) + " " + t);
    return 7 * static_cast<int32_t>(std::string(t).size()) + 5;
}
const MessageWindowHooks kRecorder = {
    [](int32_t f) { drawn.push_back("font " + std::to_string(f)); },
    [] { return colour; },
    [](int32_t c) { colour = c; },
    record_label,
    record_framed,
};

TEST_F(Messages, WindowLinesReadStylesAndMarkup)
{
    drawn.clear();
    colour = 9;
    Set_Message_Window_Hooks(&kRecorder);
    Set_Message_Mode(4);
    Print_Message("^b^2Titel\n");
    Print_Message("Wert \xCE" "C4 rot\xCE Ende");
    Print_Message("^p^xa\xCE" "Bxy\xCE" "!b");
    Print_Message("vor\xCE" "Boffen");           // unclosed section: nothing after it
    Print_Message("x\xCE" "C7 y\xCE!");          // nothing behind the skipped character
    EXPECT_EQ(drawn, (std::vector<std::string>{
                         "font 69632", "label 15 20 c9 Titel",          // 0x11000, step 8
                         "font 4096", "label 15 28 c9 Wert ", "label 50 28 c4 rot", "label 71 28 c9 Ende",
                         "font 0", "label 15 44 c9 a", "framed 22 44 xy", "label 41 44 c9 b",
                         "font 4096", "label 15 60 c9 vor",
                         "font 4096", "label 15 76 c9 x", "label 22 76 c7 y",
                     }));
    EXPECT_EQ(colour, 9);
    int32_t x, y;
    Get_Message_Cursor(&x, &y);
    EXPECT_EQ(y, 92);
}

}  // namespace
