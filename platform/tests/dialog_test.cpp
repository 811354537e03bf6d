// Headless dialogs: fields, registers and two-state buttons driven by scripted
// answers, the waits of the event queue and what an empty queue answers,
// moving sheets, wheel scrolling, menus and editors, saved screen rectangles,
// rotated-text metrics, and the desktop (windows, processes, clipboard, user
// settings).
#include "plat_fixture.h"
#include "platform/plat_os.h"
#include "platform/zudibutton.h"
#include "platform/zudizarada.h"

#include <csignal>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using PlatDialog = PlatTest;

namespace {

// A sheet at (100, 100)-(499, 399) with a cancel button (code 100) at
// (110, 360) and a confirm button (200) at (400, 360).
void open_sheet()
{
    Define_Prop_Sheet(100, 100, 499, 399, 1, 0, "Blatt", 10, 1);
    Add_Single_Button_to_PS(110, 360, 1, 100, 0, SYMBOLIC_BREAK_RASTER, 0);
    Add_Single_Button_to_PS(400, 360, 1, 200, 0, SYMBOLIC_OK_RASTER, 0);
    Activate_Prop_Sheet();
}

int calls = 0;
void count_call() { ++calls; }
int action_a = 0, action_b = 0;
void remember(int a, int b)
{
    action_a = a;
    action_b = b;
}

} // namespace

TEST_F(PlatDialog, ShortEditAnswerReachesTheBoundDouble)
{
    open_sheet();
    double count = 7;
    const int field = Add_Float_to_PS(150, 150, 2, "%2.0f", 1, 10, &count, 33);
    Add_SingleStep_to_Float(field, 0, 1, 99);

    plat_click_push(155, 155);
    plat_edit_push(2.5);
    EXPECT_EQ(Edit_Prop_Sheet(), 33);
    EXPECT_EQ(count, 2.5);

    // Empty queue: nothing changes, the cancel button answers.
    EXPECT_EQ(Edit_Prop_Sheet(), 100);
    EXPECT_EQ(count, 2.5);
    // A click without an answer, and an answer that is no number, change nothing.
    plat_click_push(155, 155);
    EXPECT_EQ(Edit_Prop_Sheet(), 100);
    plat_click_push(155, 155);
    plat_edit_push("zwei");
    plat_code_push(200);
    EXPECT_EQ(Edit_Prop_Sheet(), 200);
    EXPECT_EQ(count, 2.5);
    // The single-step range limits a typed value.
    plat_click_push(155, 155);
    plat_edit_push("150");
    EXPECT_EQ(Edit_Prop_Sheet(), 33);
    EXPECT_EQ(count, 99.0);
    // A locked field takes no click.
    Change_Activity_PS(field, -2);
    plat_click_push(155, 155);
    plat_edit_push(1.0);
    EXPECT_EQ(Edit_Prop_Sheet(), 100);
    EXPECT_EQ(count, 99.0);
    EXPECT_EQ(plat_journal_find("SCRIPT-SKIP", "edit \"1\""), 1);
    EXPECT_EQ(ActivState_of_Button_PS(field), -2);
    Undefine_Prop_Sheet();
}

TEST_F(PlatDialog, RegisterSelectionAnswersTheMemberId)
{
    open_sheet();
    const int reg = Add_Register_to_PS(110, 130, 490, 350, 160);
    ASSERT_GT(reg, 0);
    EXPECT_EQ(Add_Member_to_Register(reg, 110, 200, 1000, 1), 0);
    EXPECT_EQ(Add_Member_to_Register(reg, 201, 290, 1001, -1), 1);
    EXPECT_EQ(Add_Member_to_Register(reg, 291, 380, 1002, 1), 2);

    plat_register_push(2);
    EXPECT_EQ(Edit_Prop_Sheet(), 1002);
    Set_Selected_Register_Member(reg, 2);
    EXPECT_EQ(plat_journal_find("REGISTER", ("select " + std::to_string(reg) + " 2").c_str()), 1);

    plat_click_push(150, 140);  // the first tab
    EXPECT_EQ(Edit_Prop_Sheet(), 1000);
    plat_register_push(1);      // an inactive member: ignored
    plat_click_push(250, 140);  // likewise
    EXPECT_EQ(Edit_Prop_Sheet(), 100);
    EXPECT_EQ(plat_events_pending(), 0u);

    Set_Register_Member_Activity(reg, 1, 1);  // switched on, and the third off
    Set_Register_Member_Activity(reg, 2, 0);
    Set_Register_Member_Activity(reg, 7, 1);  // no such member: nothing
    plat_register_push(2);
    plat_register_push(1);
    EXPECT_EQ(Edit_Prop_Sheet(), 1001);
    EXPECT_EQ(plat_journal_find("REGISTER", "activity"), 2);
    Undefine_Prop_Sheet();
}

TEST_F(PlatDialog, CheckBoxesRadioOptionsAndLists)
{
    open_sheet();
    int flag = 0, choice = 1, cls = 0;
    const int box = Add_Logical_Button_to_PS(120, 120, 1, CHBOX_BUTTON_LAYOUT, &flag, 66);
    Add_Alternativ_Button_to_PS(120, 200, 1, RADIO_BUTTON_LAYOUT, &choice, 2, 95);
    const int list = Add_Stringlist_to_PS(250, 120, 1, 59, 5, 6, 6, &cls);
    Fill_Stringlist_of_PS(list, BLACK_CI, "32.5 N         ");
    Fill_Stringlist_of_PS(list, BLACK_CI, "52.5 R         ");
    Add_Aligned_Connected_Text_to_Button_of_PS(box, "Kriechzahl berechnen", BLACK_CI, DGREY_CI, 0x1000);
    EXPECT_EQ(plat_draw_log_find("pxText", "140 132 \"Kriechzahl berechnen\""), 1);

    plat_click_push(125, 125);
    plat_click_push(125, 125);
    plat_click_push(125, 205);
    plat_click_push(260, 125);
    plat_menu_push("52.5 R");
    EXPECT_EQ(Edit_Prop_Sheet(), 66);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(Edit_Prop_Sheet(), 66);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(Edit_Prop_Sheet(), 95);
    EXPECT_EQ(choice, 2);
    EXPECT_EQ(Edit_Prop_Sheet(), 59);
    EXPECT_EQ(cls, 1);
    // A cancelled list and an unknown entry change nothing.
    plat_click_push(260, 125);
    plat_menu_push(nullptr);
    plat_click_push(260, 125);
    plat_menu_push("42.5 N");
    EXPECT_EQ(Edit_Prop_Sheet(), 100);
    EXPECT_EQ(cls, 1);
    // An inactive check box ignores the click.
    Change_Activity_PS(box, 0);
    EXPECT_EQ(ActivState_of_Button_PS(box), 0);
    plat_click_push(125, 125);
    EXPECT_EQ(Edit_Prop_Sheet(), 100);
    EXPECT_EQ(flag, 0);
    Undefine_Prop_Sheet();
}

TEST_F(PlatDialog, ButtonsClicksOutsideAndTheBreakAnswer)
{
    open_sheet();
    plat_click_push(420, 370);
    EXPECT_EQ(Edit_Prop_Sheet(), 200);
    plat_key_push(27);
    EXPECT_EQ(Edit_Prop_Sheet(), 100);  // Esc: the cancel button
    plat_click_push(20, 20);            // outside, no click-outside code: ignored
    EXPECT_EQ(Edit_Prop_Sheet(), 100);
    Set_ClickOutsideEvent_to_PS(99);
    plat_click_push(20, 20);
    EXPECT_EQ(Edit_Prop_Sheet(), 99);
    Set_Windows_Break_Button(2);
    EXPECT_EQ(Edit_Prop_Sheet(), 2);
    Undefine_Prop_Sheet();
    Define_Prop_Sheet(0, 0, 50, 50, 1, 0, "", 1, 1);  // no cancel button, no break code
    EXPECT_EQ(Edit_Prop_Sheet(), -1);
    Undefine_Prop_Sheet();
}

TEST_F(PlatDialog, DraggedSheetMovesItsElementsAndTheBoundDisplacement)
{
    struct Paint {
        int n = 0, x1 = 0, y1 = 0, oy = 0;
    } p;
    ScrollPaintFct cb = [](int, int, int oy, int x1, int y1, int, int, void *rec) {
        auto *q = static_cast<Paint *>(rec);
        ++q->n;
        q->x1 = x1;
        q->y1 = y1;
        q->oy = oy;
    };
    open_sheet();
    const int esc = Add_Escape_Area_to_PS(150, 150, 249, 249, 0, 2000);
    const int area = Add_Scrollable_Area_to_PS(150, 150, 249, 249, 1, 0, 10, 10, cb, &p, 1);
    const int slider = Add_VSlider_to_Scrollable_Area(area, 5, 10, -1, 0);
    ASSERT_GT(slider, 0);
    Set_VSlider_Speed(slider, 0.1);
    Resize_Origin_of_Scrollable_Area_PS(area, 100, 1000);
    int dx = -1, dy = -1;
    Prop_Sheet_Displacement(&dx, &dy);
    EXPECT_EQ(dx, 0);
    EXPECT_EQ(dy, 0);

    plat_drag_push(30, -20);
    plat_click_push(175, 135);  // the area's old place: nothing there now
    plat_click_push(185, 135);  // the area moved with the sheet
    EXPECT_EQ(Edit_Prop_Sheet(), 2000);
    EXPECT_EQ(dx, 30);
    EXPECT_EQ(dy, -20);
    int ix = 0, iy = 0;
    Inquire_Prop_Sheet_Displacement(&ix, &iy);
    EXPECT_EQ(ix, 30);
    EXPECT_EQ(iy, -20);
    EXPECT_EQ(M_LEFT, 1);  // the click stays for the area's own loop
    EXPECT_EQ(plat_events_pending(), 1u);
    plat_event_pop();

    // Two wheel steps towards the user scroll 2 * 10 pixels down and repaint
    // at the moved corners; the origin stays inside the content.
    plat_move_push(190, 200);
    plat_wheel_push(-2);
    EXPECT_EQ(Edit_Prop_Sheet(), 100);
    EXPECT_EQ(p.n, 1);
    EXPECT_EQ(p.oy, 20);
    EXPECT_EQ(p.x1, 180);
    EXPECT_EQ(p.y1, 130);
    plat_wheel_push(5);
    EXPECT_EQ(Edit_Prop_Sheet(), 100);
    EXPECT_EQ(p.oy, 0);

    // A reshape takes the displacement off the screen corners it is given.
    Reshape_Scrollable_Area_PS(area, 200, 200, 299, 299, 5, 10, 5, 10);
    Change_Activity_PS(area, 1);
    EXPECT_EQ(p.x1, 200);
    EXPECT_EQ(p.y1, 200);
    // A move into an escape area that takes moves ends the edit with its code.
    Set_Escape_Area_to_MouseMoveEvent(esc, 1);
    plat_move_push(190, 140);
    EXPECT_EQ(Edit_Prop_Sheet(), 2000);
    EXPECT_EQ(plat_events_pending(), 0u);
    Undefine_Prop_Sheet();
    Inquire_Prop_Sheet_Displacement(&ix, &iy);
    EXPECT_EQ(ix, 0);
}

TEST_F(PlatDialog, WaitsDeliverEventsOfTheirMask)
{
    int msg[KBZ_MESSAGE_WORDS];
    InitKBZMessage(msg);
    plat_click_push(10, 20);
    EXPECT_EQ(GetKBZMessage(0x84022, msg), 0x2);  // pressed, not taken
    EXPECT_EQ(M_LEFT, 1);
    EXPECT_EQ(msg[1], 10);
    EXPECT_EQ(msg[2], 20);
    EXPECT_EQ(GetKBZMessage(0x40000021, msg), 0x1);  // a wait for the release takes the click
    EXPECT_EQ(M_LEFT, 0);
    EXPECT_EQ(plat_events_pending(), 0u);

    plat_move_push(30, 40);
    plat_wheel_push(-1);
    plat_release_push();
    plat_rclick_push(5, 6);
    plat_key_push('x');
    EXPECT_EQ(GetKBZMessage(0x8, nullptr), 0x8);  // move, wheel and release applied on the way
    EXPECT_EQ(M_SCROLL, -1);
    EXPECT_EQ(M_RIGHT, 1);
    EXPECT_EQ(GetKBZMessage(0x1400a, nullptr), 0x10000);
    EXPECT_EQ(getkey(), 'x');

    calls = 0;
    Define_Call_Allways_Function(count_call);
    plat_idle_push(2);
    EXPECT_EQ(GetKBZMessage(0x84022 | 0x40000000, nullptr), 0x40000000);
    EXPECT_EQ(calls, 0);  // off until activated
    Activate_Call_Allways_Function(1);
    EXPECT_EQ(GetKBZMessage(0x84022 | 0x40000000, nullptr), 0x40000000);
    EXPECT_EQ(calls, 1);
    plat_idle_push(1);
    plat_click_push(1, 2);
    Get_Mouse_Event();  // the idle routine runs, then the click is taken
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(M_LEFT, 1);
}

TEST_F(PlatDialog, EmptyQueueAnswersNothingHappening)
{
    plat_virtual_clock(true, 0);
    int msg[KBZ_MESSAGE_WORDS];
    InitKBZMessage(msg);
    msg[6] = 100;
    M_LEFT = 1;
    M_XPOS = 50;
    const int64_t t0 = plat_clock_ms();
    EXPECT_EQ(GetKBZMessage(0x84022 | 0x40000000, msg), 0x40000000);
    EXPECT_GE(plat_clock_ms() - t0, 100);  // the time-out passed
    EXPECT_EQ(M_LEFT, 0);
    EXPECT_EQ(M_XPOS, -1000);  // outside every area
    EXPECT_EQ(GetKBZMessage(0x84022, nullptr), 0x20);
    EXPECT_EQ(GetKBZMessage(0x1, nullptr), 0x1);
    EXPECT_EQ(GetKBZMessage(0x10002, nullptr), 0);

    double v = 4.0;
    EXPECT_EQ(Short_Edit_Float(1, 2, "%5.3f", &v), 0);
    EXPECT_EQ(v, 4.0);
    char text[8] = "alt";
    EXPECT_EQ(Short_Edit_Text(1, 2, text, 7, 0), 0);
    EXPECT_STREQ(text, "alt");
    const MenueEntry entry = {"Sonderzeichen", "_SPEC", 1, 0, 1, remember, nullptr};
    const Menue menu = {1, 13, 1, &entry};
    action_a = -1;
    EXPECT_EQ(Menue_Manager(&menu), 0);
    EXPECT_EQ(action_a, -1);
    EXPECT_EQ(Get_UserSelected_SpecialCharacter(0, 0), -1);
    EXPECT_EQ(getkey(), 27);
    EXPECT_EQ(hitkey(), -1);
    EXPECT_EQ(plat_journal_find("MENU", "cancelled"), 1);
}

TEST_F(PlatDialog, AThousandWaitsOnAnEmptyQueueEndTheRun)
{
    EXPECT_DEATH(
        {
            for (;;)  // a hover loop whose end condition never holds
                GetKBZMessage(0x84022, nullptr);
        },
        "GetKBZMessage: 1000 answers on an empty script, the dialog never ends");
    // Events taken in between keep a long dialog alive.
    for (int i = 0; i < 3000; ++i) {
        plat_move_push(i, i);
        GetKBZMessage(0x84022, nullptr);
        GetKBZMessage(0x84022, nullptr);
    }
    EXPECT_EQ(M_XPOS, -1000);
}

TEST_F(PlatDialog, EditorsMenusAndSpecialCharacters)
{
    double v = 0;
    plat_edit_push(2.5, true);
    EXPECT_EQ(Short_Edit_Float(10, 20, "%4.2f", &v), 1);  // go on to the next field
    EXPECT_EQ(v, 2.5);

    char buf[16];
    plat_edit_push("Wand links");
    EXPECT_EQ(Short_Edit_Text(0, 0, buf, 4, 0), 0);
    EXPECT_STREQ(buf, "Wand");  // cut to the visible width
    Set_Short_Edit_Text_Scrollmode(12);
    plat_edit_push("Wand links", true);
    EXPECT_EQ(Short_Edit_Text(0, 0, buf, 4, 0), 1);
    EXPECT_STREQ(buf, "Wand links");

    const MenueEntry order[] = {{"aufsteigend", "UP", 3, 4, 1, remember, nullptr},
                                {"absteigend", "DOWN", 5, 6, 1, remember, nullptr}};
    const Menue sub = {0, 0, 2, order};
    const MenueEntry top[] = {{"Spalte sortieren", "SORT", 0, 0, 1, nullptr, &sub},
                              {"Spalte belegen", "FILL", 7, 8, 0, remember, nullptr}};
    const Menue menu = {0, 0, 2, top};
    plat_menu_push("absteigend");
    EXPECT_EQ(Menue_Manager(&menu), 1);
    EXPECT_EQ(action_a, 5);
    EXPECT_EQ(action_b, 6);
    plat_menu_push("FILL");  // disabled
    EXPECT_EQ(Menue_Manager(&menu), 0);
    plat_menu_push("Spalte sortieren");  // a submenu is no choice
    EXPECT_EQ(Menue_Manager(&menu), 0);
    EXPECT_EQ(action_a, 5);

    plat_char_push(0xE1);
    EXPECT_EQ(Get_UserSelected_SpecialCharacter(1, 0), 0xE1);
}

TEST_F(PlatDialog, ScriptLines)
{
    struct Case {
        const char *line;
        PlatEvent::Kind kind;
        int value, x, y;
        const char *text;
    };
    const Case cases[] = {
        {"wheel -3", PlatEvent::Wheel, -3, 0, 0, ""},
        {"move 10 20", PlatEvent::Move, 0, 10, 20, ""},
        {"up", PlatEvent::Release, 0, 0, 0, ""},
        {"rclick 7 8", PlatEvent::RightClick, 0, 7, 8, ""},
        {"edit 2.5", PlatEvent::Edit, 0, 0, 0, "2.5"},
        {"edit \"Wand A\" next", PlatEvent::Edit, 1, 0, 0, "Wand A"},
        {"menu \"Spalte belegen\"", PlatEvent::Menu, 0, 0, 0, "Spalte belegen"},
        {"menu", PlatEvent::Menu, 0, 0, 0, ""},
        {"char 225", PlatEvent::Char, 225, 0, 0, ""},
        {"tab 2", PlatEvent::Tab, 2, 0, 0, ""},
        {"drag -5 7", PlatEvent::Drag, 0, -5, 7, ""},
        {"idle", PlatEvent::Idle, 0, 0, 0, ""},
        {"key 27 after 3", PlatEvent::Key, 27, 0, 0, ""},
    };
    for (const Case &c : cases) {
        auto ev = plat_script_parse(c.line);
        ASSERT_EQ(ev.size(), 1u) << c.line;
        EXPECT_EQ(ev[0].kind, c.kind) << c.line;
        EXPECT_EQ(ev[0].value, c.value) << c.line;
        EXPECT_EQ(ev[0].x, c.x) << c.line;
        EXPECT_EQ(ev[0].y, c.y) << c.line;
        EXPECT_EQ(ev[0].text, c.text) << c.line;
    }
    EXPECT_EQ(plat_script_parse("idle 3").size(), 3u);
    EXPECT_EQ(plat_script_parse("keys ab c").size(), 4u);
    for (const char *bad : {"wheel", "move 1", "edit", "edit 1 weiter", "char 256", "tab x", "up 1", "jump 3",
                            "key 27 after", "click 1 2 3"})
        EXPECT_TRUE(plat_script_parse(bad).empty()) << bad;
}

TEST_F(PlatDialog, SavedRectangleRestoresTheFrameBitForBit)
{
    for (int y = 0; y < 40; ++y) {
        pxFgc(Nearest_RGB_Color(4 * y, 255 - y, 7 * y % 256));
        pxLine(0, y, 60, y);
    }
    std::vector<uint32_t> before;
    for (int y = 0; y < 45; ++y)
        for (int x = 0; x < 65; ++x)
            before.push_back(plat_pixel(x, y));
    const int bytes = pxQSvR(10, 5, 49, 34);
    EXPECT_EQ(bytes, 16 + 4 * 40 * 30);
    std::vector<unsigned char> buffer((size_t)bytes);
    pxSvRc(10, 5, 49, 34, buffer.data());
    pxFgc(15);
    pxRect(0, 0, 64, 44);
    pxStRc(10, 5, buffer.data());
    size_t k = 0;
    for (int y = 0; y < 45; ++y)
        for (int x = 0; x < 65; ++x, ++k)
            if (x >= 10 && x <= 49 && y >= 5 && y <= 34)
                ASSERT_EQ(plat_pixel(x, y), before[k]) << x << "," << y;
            else
                ASSERT_EQ(plat_pixel(x, y), 0xFFFFFFu) << x << "," << y;

    EXPECT_EQ(pxBuff(-1), 0);  // starts buffered drawing, answers the state before
    EXPECT_EQ(pxBuff(-1), 1);
    EXPECT_EQ(pxBuff(0), 1);   // handed back: unbuffered again
    EXPECT_EQ(pxBuff(-1), 0);
}

TEST_F(PlatDialog, RotatedTextMetricsAndSheetTexts)
{
    // Two characters at height 12, expansion 0.7, spacing 0.1:
    // (8 * 2 - 3) * 12 / 13 * 0.7 * 1.1 = 9.24 -> 9 pixels wide, 12 high.
    pxExpF(0.7);
    pxSpac(0.1);
    pxChH(12);
    int w = 0, h = 0;
    pxQGTX("10", 2, &w, &h);
    EXPECT_EQ(w, 9);
    EXPECT_EQ(h, 12);
    pxChH(8.4);  // one character: 5 * 8.4 / 13 * 0.77 = 2.49 -> 2
    pxQGTX("5", 1, &w, &h);
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 8);
    pxOrnt(3.14159265358979 - 0.5);
    pxGBTt(100, 100, "10", 210);
    EXPECT_EQ(plat_draw_log_find("pxGBTt", "100 100 \"10\" 210 h=8.4 o=2.64159 e=0.7 s=0.1"), 1);

    pxFgc(15);
    pxRect(0, 0, 100, 100);
    pxFgc(3);
    Draw_Funny_Text_to_PS(20, 30, "A", 0, 2);
    Draw_Funny_Text_to_PS(40, 30, "A", 0, 1);
    // The top row of the glyph "A" of the 5 x 7 font is .XX..: its second pixel.
    EXPECT_EQ(plat_pixel(21, 24), plat_palette(0));   // in black
    EXPECT_EQ(plat_pixel(41, 24), plat_palette(-9));  // not in use: grey
    EXPECT_EQ(plat_pixel(20, 24), plat_palette(15));  // beside it the ground
    Draw_Funny_Line_to_PS(10, 50, 60, 50, 4);
    EXPECT_EQ(plat_pixel(30, 50), plat_palette(-3));
    EXPECT_EQ(plat_pixel(30, 51), plat_palette(-2));
    EXPECT_EQ(plat_font_depth(), 0);
    EXPECT_EQ(pxQFgc(), 3);  // the current colour stays
}

TEST_F(PlatDialog, MouseCursorPositionAndRestriction)
{
    setMouseCursor(6);
    EXPECT_EQ(plat_mouse_cursor(), 6);
    msStCu(40, 50);
    Save_Mouse_Position();
    msStCu(1, 2);
    int x = 0, y = 0, b = -1;
    msStat(&x, &y, &b);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 2);
    EXPECT_EQ(b, 0);
    Restore_Mouse_Position();
    EXPECT_EQ(M_XPOS, 40);
    EXPECT_EQ(M_YPOS, 50);
    Pop_Mouse_Move_Restriction(10, 10, 90, 90);
    Pop_Mouse_Move_Restriction(20, 20, 30, 30);
    Push_Mouse_Move_Restriction();
    ASSERT_EQ(plat_mouse_areas().size(), 1u);
    EXPECT_EQ(plat_mouse_areas()[0].x2, 90);
    EXPECT_EQ(plat_journal_find("MOUSE", "confine 20 20 30 30"), 1);
}

TEST_F(PlatDialog, FakeWindowsAreFoundByTitlePrefix)
{
    plat_window_add("abc");
    plat_window_add("xbc");
    EXPECT_EQ(FindKBZWindow("ab", 2), 1);
    EXPECT_EQ(FindKBZWindow("abcd", 4), 0);
    plat_window_remove("abc");
    EXPECT_EQ(FindKBZWindow("ab", 2), 0);
    // A window that closes by itself after two look-ups (a tool that ends).
    plat_window_add("KBZ - Planbearbeitung", 2);
    EXPECT_EQ(FindKBZWindow("KBZ - Planbearbeitung", 21), 1);
    EXPECT_EQ(FindKBZWindow("KBZ - Plan", 10), 1);
    EXPECT_EQ(FindKBZWindow("KBZ - Planbearbeitung", 21), 0);
    EXPECT_EQ(plat_journal_find("WINDOW-FIND", "\"ab\" -> 0"), 1);
}

TEST_F(PlatDialog, ProcessCheckTellsEndedFromRunning)
{
    if (access("/bin/true", X_OK) != 0 || access("/bin/sleep", X_OK) != 0)
        GTEST_SKIP();
    const char *t[] = {"/bin/true", nullptr};
    const int done = KBZSpawnv(2, t[0], t);
    ASSERT_GT(done, 0);
    int ended = 0;
    for (int i = 0; i < 500 && !ended; ++i) {
        ended = CheckKBZProcess(done);
        if (!ended)
            usleep(10000);
    }
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(CheckKBZProcess(done), 1);  // reaped: still ended

    const char *s[] = {"/bin/sleep", "5", nullptr};
    const int running = KBZSpawnv(2, s[0], s);
    ASSERT_GT(running, 0);
    EXPECT_EQ(CheckKBZProcess(running), 0);
    kill(running, SIGKILL);
    int status = 0;
    EXPECT_EQ(waitpid(running, &status, 0), running);
    ShowKBZProcessWindow(running, 4);
    EXPECT_EQ(plat_journal_find("PROCESS-SHOW", (std::to_string(running) + " 4").c_str()), 1);
}

TEST_F(PlatDialog, ClipboardAndUserSettings)
{
    std::string text(5000, ' ');
    for (size_t i = 0; i < text.size(); ++i)
        text[i] = (char)(1 + i % 255);  // every byte but the zero
    EXPECT_EQ(KBZSetClipboardText(text.c_str()), 1);
    std::vector<char> buf(5001);
    EXPECT_EQ(KBZGetClipboardText(buf.data(), 5001), 5000);
    EXPECT_EQ(std::string(buf.data()), text);
    EXPECT_EQ(KBZGetClipboardText(buf.data(), 100), 99);  // cut, zero-terminated
    EXPECT_EQ(std::strlen(buf.data()), 99u);

    char value[21] = "alt";
    EXPECT_EQ(KBZGetUserString("UseSheetBreakShortKey", value, 21), 0);
    EXPECT_STREQ(value, "");
    plat_user_string_set("UseSheetOkShortKey", "1");
    EXPECT_EQ(KBZGetUserString("UseSheetOkShortKey", value, 21), 1);
    EXPECT_STREQ(value, "1");
    KBZSetMinMaxSize(1024, 768, 1024, 768);
    EXPECT_EQ(plat_journal_find("MINMAXSIZE", "1024 768 1024 768"), 1);
}
