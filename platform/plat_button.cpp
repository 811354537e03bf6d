// Sheet buttons and mouse cursor of the dialog-library stand-in: buttons are
// remembered with their position and code so that the cursor can be put on
// them; every call is journalled.
#include "platform/zudibutton.h"

#include "platform/plat_internal.h"
#include "platform/zudizarada.h"

#include <mutex>
#include <string>
#include <vector>

namespace {

struct Button {
    int x, y, code;
};

struct ButtonState {
    std::vector<Button> buttons;
    int hidden = 0;
};
ButtonState S;
std::mutex M;

// Size of a single button in the stand-in.
const int kButtonW = 80, kButtonH = 24;

void note(const char *kind, const std::string &text) { plat_journal_add(kind, text); }

} // namespace

extern "C" {

int Add_Single_Button_to_PS(int x, int y, int, int code, int, const void *, int)
{
    std::lock_guard<std::mutex> lock(M);
    S.buttons.push_back({x, y, code});
    note("BUTTON", "add " + std::to_string(x) + " " + std::to_string(y) + " code " + std::to_string(code));
    return (int)S.buttons.size() - 1;
}

void Reset_Button_Frame(int button) { note("BUTTON", "reset-frame " + std::to_string(button)); }

void Snap_Colored_Layout_of_Single_Button(int button) { note("BUTTON", "colored " + std::to_string(button)); }

void Change_Action_State_PS(int button, int state)
{
    note("BUTTON", "action-state " + std::to_string(button) + " " + std::to_string(state));
}

void Set_Comment_to_Button_PS(int button, const char *text)
{
    note("BUTTON", "comment " + std::to_string(button) + " \"" + (text ? text : "") + "\"");
}

void Move_Mouse_Cursor_to_Button_of_PS(int button, int, int)
{
    std::lock_guard<std::mutex> lock(M);
    if (button < 0 || button >= (int)S.buttons.size())
        return;
    M_XPOS = S.buttons[(size_t)button].x + kButtonW / 2;
    M_YPOS = S.buttons[(size_t)button].y + kButtonH / 2;
    note("MOUSE", "to " + std::to_string(M_XPOS) + " " + std::to_string(M_YPOS));
}

void msVisi(int state)
{
    std::lock_guard<std::mutex> lock(M);
    S.hidden += state < 0 ? 1 : (state > 0 && S.hidden > 0 ? -1 : 0);
    note("MOUSE", state < 0 ? "hide" : "show");
}

} // extern "C"

int plat_mouse_hidden()
{
    std::lock_guard<std::mutex> lock(M);
    return S.hidden;
}

void plat_button_reset_internal()
{
    std::lock_guard<std::mutex> lock(M);
    S = ButtonState();
}
