// Hint contexts filled through mode 2 of the message output and shown on
// standard output, in the hint window (a one-page dialog driven by scripted
// clicks) and as message boxes and questions.
#include "forms/dialog.h"
#include "forms/fieldlabels.h"
#include "forms/hintlists.h"
#include "forms/hoverhelp.h"
#include "forms/message.h"

#include "dialogtest.h"

#include <cstdio>
#include <string>

namespace {

class Hints : public DialogTest {};

TEST_F(Hints, ContextsOpenCloseAndCollectOnce)
{
    EXPECT_EQ(Open_Hint_Context(), 0);
    Set_Message_Mode(2);
    Print_Message("erster Hinweis");
    Close_Hint_Context(0);
    EXPECT_EQ(Open_Hint_Context(), 0);
    EXPECT_EQ(Get_Hint_Count(0), 0);
    for (int k = 1; k < HINT_CONTEXTS; ++k) EXPECT_EQ(Open_Hint_Context(), k);
    EXPECT_EQ(Open_Hint_Context(), -1);
    EXPECT_EQ(Select_Hint_Context(0), 0);
    EXPECT_EQ(Select_Hint_Context(12), 2);
    Close_Hint_Context(3);
    EXPECT_EQ(Select_Hint_Context(3), 1);

    Print_Message("Wert zu gross");
    Print_Message("Wert zu gross");
    EXPECT_EQ(Get_Current_Hint_Count(), 1);
    EXPECT_STREQ(Get_Hint_Entry(0, 0), "Wert zu gross\n");
    for (int k = 0; k < 10; ++k) Print_Message("Hinweis Nummer %d", k);
    EXPECT_EQ(Get_Current_Hint_Count(), 11);
    EXPECT_EQ(Get_Hint_Capacity(0), 20);
    Show_Current_Hints(1);
    EXPECT_EQ(MessageMode, 1);
    // A closed current context drops mode-2 messages.
    Select_Hint_Context(5);
    Close_Hint_Context(5);
    Print_Message_Mode(2, "verloren");
    EXPECT_EQ(Get_Hint_Count(5), 0);
}

TEST_F(Hints, WindowHeightsAndTheCheckboxAnswers)
{
    Open_Hint_Context();
    Set_Hint_Context_Title(0, "Hinweise");
    for (const char* t : {"eins", "zwei", "drei"}) Print_Message_Mode(2, "%s", t);
    Show_Current_Hints(4);
    int w = 0, h = 0;
    Last_Hint_Window_Size(&w, &h);
    EXPECT_EQ(h, 98);
    EXPECT_EQ(w, 26 + 3 + 40);  // "zwei" and "drei" are 4 * 7 - 2 wide
    EXPECT_EQ(MessageMode, 4);
    EXPECT_EQ(plat_journal_find("SHEET-DEFINE", "\"Hinweise\""), 1);

    // Ask again: the window is 118 high and wide enough for the checkbox
    // (285): sheet (362, 287), page area from (370, 328); the checkbox lies
    // at (20, 20 + 3 * 16 + 9) of the content. Left alone: 1; ticked: 0.
    EXPECT_EQ(Show_Hints_Ask_Again(), 1);
    Last_Hint_Window_Size(&w, &h);
    EXPECT_EQ(h, 118);
    EXPECT_EQ(w, 285);
    plat_click_push(370 + 25, 328 + 73);
    plat_code_push(100);
    EXPECT_EQ(Show_Hints_Ask_Again(), 0);
    plat_click_push(370 + 25, 328 + 73);
    plat_code_push(100);
    EXPECT_EQ(Show_Hints_With_Checkbox("Haken"), 1);

    Messages_Off();
    EXPECT_EQ(Show_Hints_Ask_Again(), 1);
    EXPECT_EQ(Show_Hints_With_Checkbox("Haken"), 0);
    EXPECT_EQ(plat_journal_find("SHEET-DEFINE", ""), 4);
    Messages_On();
}

TEST_F(Hints, MessageBoxQuestionAndDocument)
{
    Open_Hint_Context();
    Print_Message_Mode(2, "^bAchtung: Bewehrung fehlt");
    Set_Hint_Context_Symbol(0, 3);
    Show_Current_Hints(0);
    EXPECT_EQ(plat_journal_find("MSGBOX", "Achtung: Bewehrung fehlt"), 1);
    EXPECT_EQ(plat_journal_find("MSGBOX", "^b"), 0);
    plat_answer_push(false);
    EXPECT_EQ(Ask_Hints_Default_Yes(), 0);
    EXPECT_EQ(Ask_Hints_Default_Yes(), 1);  // no queued answer: the default
    Set_Message_Mode(1);
    EXPECT_EQ(Ask_Hints_Default_Yes(), 0);  // standard output asks nothing
    EXPECT_EQ(plat_journal_find("ASK", ""), 2);

    char* text = nullptr;
    size_t size = 0;
    FILE* f = open_memstream(&text, &size);
    Write_Hints_To_Document(f);
    std::fclose(f);
    EXPECT_NE(std::string(text).find("\xCE" "bAchtung: Bewehrung fehlt"), std::string::npos) << text;
    std::free(text);
}

}  // namespace
