// Sheet buttons and mouse cursor of the dialog-library stand-in: a button is
// an element of the open sheet (plat_sheet.cpp) with its position, code and
// face, so that clicks hit it and the cursor can be put on it; every call is
// journalled.
#include "platform/zudibutton.h"

#include "platform/plat_internal.h"
#include "platform/zudizarada.h"

#include <mutex>
#include <string>

namespace {

std::mutex M;
int hidden = 0;

void note(const char *kind, const std::string &text) { plat_journal_add(kind, text); }

} // namespace

extern "C" {

// The faces are told apart by their address; the bytes are a plain 8 x 8
// mark (a cross and a tick).
const unsigned char SYMBOLIC_BREAK_RASTER[8] = {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81};
const unsigned char SYMBOLIC_OK_RASTER[8] = {0x01, 0x02, 0x04, 0x04, 0x88, 0x50, 0x20, 0x00};

int Add_Single_Button_to_PS(int x, int y, int, int code, int, const void *raster, int)
{
    note("BUTTON", "add " + std::to_string(x) + " " + std::to_string(y) + " code " + std::to_string(code));
    return plat_sheet_add_button(x, y, code, raster);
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
    int x, y;
    if (!plat_sheet_button_centre(button, &x, &y))
        return;
    M_XPOS = x;
    M_YPOS = y;
    note("MOUSE", "to " + std::to_string(x) + " " + std::to_string(y));
}

void msVisi(int state)
{
    {
        std::lock_guard<std::mutex> lock(M);
        hidden += state < 0 ? 1 : (state > 0 && hidden > 0 ? -1 : 0);
    }
    note("MOUSE", state < 0 ? "hide" : "show");
}

} // extern "C"

int plat_mouse_hidden()
{
    std::lock_guard<std::mutex> lock(M);
    return hidden;
}

void plat_button_reset_internal()
{
    std::lock_guard<std::mutex> lock(M);
    hidden = 0;
}
