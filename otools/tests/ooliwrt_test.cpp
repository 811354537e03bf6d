// Document writer state: characters per line against the margin, the ten
// position slots and their error line, the moves, reservations and margins
// as layout blocks, and the printed width of marked-up texts.
#include "otools/ooliwrt.h"

#include "otools/outtools.h"
#include "platform/dadovarevaz.h"
#include "platform/plat_test.h"

#include "otools/tests/doc_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

class DadWriter : public DadDocTest {};

TEST_F(DadWriter, CharactersPerLineLeftOfTheMargin)
{
    EXPECT_EQ(Get_Dad_Text_Width(), 17.0);
    EXPECT_EQ(Get_Dad_Text_Style(), 7);
    EXPECT_EQ(Dad_Chars_Per_Line(2), 165);
    Set_Dad_Left_Margin(nullptr, 1.7);  // no document: the margin is still kept
    EXPECT_FLOAT_EQ(Get_Dad_Left_Margin(), 1.7f);
    struct Case { int index, chars; } cases[] = {
        {4, 86},    // 96 x 15.3 / 17 = 86.4
        {11, 86},   // any other index counts 96
        {-1, 86},
        {3, 112},   // 125 x 0.9 = 112.5: whole characters only
        {0, 95},    // 106 x 0.9 = 95.4
        {5, 65},    // 73 x 0.9 = 65.7
    };
    for (auto c : cases) EXPECT_EQ(Dad_Chars_Per_Line(c.index), c.chars) << c.index;
    EXPECT_EQ(Dad_Chars_Per_Current_Line(), 95);  // style 7: 106
    Set_Dad_Text_Style(2);
    EXPECT_EQ(Dad_Chars_Per_Current_Line(), 148);  // 165 x 0.9 = 148.5
    Set_Dad_Text_Width(10);
    Set_Dad_Left_Margin(nullptr, 12);
    EXPECT_EQ(Dad_Chars_Per_Line(4), 0);  // margin beyond the width
    Set_Dad_Text_Width(0);
    EXPECT_EQ(Dad_Chars_Per_Line(4), 96);
}

TEST_F(DadWriter, TenPositionSlots)
{
    for (int i = 0; i < 10; ++i) EXPECT_EQ(Take_Dad_Position_Slot(doc), i);
    CaptureStdout();
    EXPECT_EQ(Take_Dad_Position_Slot(doc), -1);
    EXPECT_EQ(GetCapturedStdout(), "Fehler in 'Take_Dad_Position_Slot': Kein Positionierungsindex mehr frei!\n");
    Restore_Dad_Position(doc, 5);
    EXPECT_EQ(Take_Dad_Position_Slot(doc), 5);
    Restore_Dad_Position_Keep(doc, 5);
    EXPECT_EQ(Take_Dad_Position_Slot(doc), -1);  // kept in use
    Free_Dad_Position_Slot(5);
    std::string before = text();
    Restore_Dad_Position(doc, 5);  // a free slot writes nothing
    Restore_Dad_Position(doc, 10);
    Restore_Dad_Position(doc, -1);
    EXPECT_EQ(text(), before);
    Free_All_Dad_Position_Slots();
    EXPECT_EQ(Take_Dad_Position_Slot(doc), 0);
    EXPECT_EQ(Take_Dad_Position_Slot(nullptr), -1);

    std::string all;
    for (int i = 0; i < 10; ++i) all += "\n#DAD_STOREYPOS\n " + std::to_string(i) + "\n";
    all += "\n#DAD_RESTOREYPOS\n 5\n\n#DAD_STOREYPOS\n 5\n\n#DAD_RESTOREYPOS\n 5\n\n#DAD_STOREYPOS\n 0\n";
    EXPECT_EQ(text(), all);
}

TEST_F(DadWriter, MovesReservationsAndMarginsAsLayoutBlocks)
{
    Dad_Move_Lines(doc, 2);
    Dad_Move_CM(doc, -0.6);
    Dad_Set_Y_Mode4(doc);
    Dad_Reserve_Lines(doc, 1);
    Dad_Reserve_Small_Lines(doc, 3);
    Set_Dad_Left_Margin(doc, 1.5);
    Set_Dad_Right_Margin(doc, 0.5);
    EXPECT_EQ(Dad_Move_Lines(nullptr, 1), -1);
    EXPECT_EQ(text(), "\n#SETYPOS\n 1 0.76\n"
                      "\n#SETYPOS\n 1 -0.6\n"
                      "\n#SETYPOS\n 4 0\n"
                      "\n#DAD_RESERVE\n 0.38\n"
                      "\n#DAD_RESERVE\n 0.858\n"
                      "\n#SETMARGINS\n 1 1.5 0\n"
                      "\n#SETMARGINS\n 1 1.5 0.5\n");
    Set_Dad_Trim_Decimals(5);
    EXPECT_EQ(Get_Dad_Trim_Decimals(), 1);
    Reset_Dad_Writer_State();
    EXPECT_EQ(Get_Dad_Trim_Decimals(), 0);
    EXPECT_EQ(Get_Dad_Left_Margin(), 0);
}

TEST_F(DadWriter, VisibleAndTrimmedLengths)
{
    struct Case { const char* text; int visible; } cases[] = {
        {"a\xCE/2\xCEr", 2},                 // one raised character: as printed
        {"x\xCE/abcde\xCEr", 6},             // five small ones take no less room
        {"x\xCE/abcdef\xCEr", 6},            // six: one less
        {"E\xCE\\0123456789a\xCEr", 10},     // eleven lowered: two less
        {"m\xCE/2\xCE\\3456\xCEr", 6},       // lowered inside raised counts once
        {"plain", 5},
        {"", 0},
        {nullptr, 0},
    };
    for (auto c : cases) EXPECT_EQ(Dad_Visible_Length(c.text), c.visible) << (c.text ? c.text : "null");
    EXPECT_EQ(Dad_Visible_Length("a\xCE/2\xCEr"), MT_String_Length("a\xCE/2\xCEr"));

    EXPECT_EQ(Dad_Trimmed_Length("ab  "), 2);
    EXPECT_EQ(Dad_Trimmed_Length("   "), 0);
    EXPECT_EQ(Dad_Trimmed_Length(" a b"), 4);
    EXPECT_EQ(Dad_Trimmed_Length(nullptr), 0);
}

}  // namespace
