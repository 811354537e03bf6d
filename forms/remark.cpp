// Hint reactivation block and remark editor.
#include "forms/remark.h"

#include "base/textblock.h"
#include "base/trackmem.h"
#include "forms/dialog.h"
#include "forms/fieldlabels.h"
#include "forms/scrollarea.h"
#include "forms/viewdraw.h"
#include "otools/olwa.h"
#include "platform/zudizarada.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// Builds the block that reports and reactivates switched-off program hints, and runs the modal
// editor for a remark. The block hands the address of g_request to its button; when a later build
// finds 1 there, it sets the four flags and clears the request. The editor works on a copy of the
// remark that reaches remark_build through g_buffer, and replaces the caller's string after a
// confirmed dialog. The dialog descriptor and page are initialised once and reused.
int g_request = 0;
int g_button_on = 0;  // enable of the reactivation button
int g_box_on = 1;     // enable of the remark box
bool g_remark_ready = false;
DialogDescriptor g_descriptor;
DialogPage g_page;
// Set while Edit_Remark runs its dialog and null otherwise, so remark_build may be called during
// that time only.
char* g_buffer = nullptr;
int g_buffer_size = 0;

// Measures in font 0x1000, which must match the font the label is drawn in. A text wider than the
// given width starts at a negative position.
int centred(int width, const char* text) { return static_cast<int>(std::lround((width - Label_Width(text, 0x1000)) / 2.0)); }

void remark_build(int area, int)
{
    Add_Multiline_Text_to_Scroll_Area(area, 10, 10, 430, 210, g_buffer, g_buffer_size, BLACK_CI,
                                      Nearest_RGB_Color(255, 255, 255), 1, &g_box_on);
}

}  // namespace

void Add_Hint_Reactivation(int area, int flags[4], int width)
{
    Select_Field_Area(area);
    if (!flags) return;
    // Done before the counting below, so the same build already shows no deactivated hints and a
    // disabled button. Clearing the request makes it act once; with null flags it stays pending.
    if (g_request == 1)
        for (int i = 0; i < 4; ++i) flags[i] = 1;
    g_request = 0;
    Set_Field_Font(0x1000);
    Set_Field_Colour(BLACK_CI);
    int n = 0;
    // A flag of 0 marks a deactivated hint, so flags 1, 0, 0, 1 give n = 2.
    for (int i = 0; i < 4; ++i) n += flags[i] == 0;
    int green = Nearest_Color_Index(0, 95, 0);

    char line[200];
    std::snprintf(line, sizeof line, "Von insgesamt %s m\x94glichen Programmhinweisen %s", Get_Anzahlwort(4),
                  n < 2 ? "ist" : "sind");
    Add_Label(centred(width, line), 50, line, 1);
    const char* word = Get_Anzahlwort(n);
    Set_Field_Colour(green);
    Add_Framed_Label(centred(width, word), 75, word, nullptr);
    Set_Field_Colour(BLACK_CI);
    Add_Label(centred(width, "deaktiviert."), 100, "deaktiviert.", 1);

    char button[64];
    std::snprintf(button, sizeof button, "%d %s wieder aktivieren", n, n < 2 ? "Hinweis" : "Hinweise");
    // The button gets the address of this variable, not its value, which is why it lives outside
    // the function.
    g_button_on = n >= 1 ? 1 : 0;
    Add_Button_to_Scroll_Area(area, static_cast<int>(std::lround((width - 212) / 2.0)), 130, 212, 21,
                              "but_hinweise_reaktivieren.bmp", 0, Nearest_RGB_Color(255, 251, 240), 18, button, 1,
                              &g_request, &g_button_on);

    // Left edge of the 365 pixel text block: a width of 440 gives 37.5, rounded to 38, and the
    // frame then runs from 35 to 400.
    int x0 = static_cast<int>(std::lround((width - 365) / 2.0));
    Set_Fill_Colour(Nearest_RGB_Color(240, 240, 240));
    Add_View_Fill_Rect(x0 - 3, 202, x0 + 362, 262);
    Set_Field_Colour(green);
    Add_View_Line(x0 - 3, 202, x0 + 362, 202);
    Add_View_Line(x0 + 362, 202, x0 + 362, 262);
    Add_View_Line(x0 + 362, 262, x0 - 3, 262);
    Add_View_Line(x0 - 3, 262, x0 - 3, 202);
    Set_Fill_Colour(Nearest_RGB_Color(255, 251, 240));
    const char* title = "Programmhinweise";
    // This patch spans 193 to 210 and so crosses the frame's top line at 202, giving the title its
    // own background.
    Add_View_Fill_Rect(x0 + 2, 210, x0 + 8 + Label_Width(title, Get_Field_Font() | 0x20000), 193);
    Add_Framed_Label(x0 + 5, 205, title, nullptr);
    static const char* const lines[4] = {
        "Programmhinweise machen den Anwender darauf aufmerksam, dass die",
        "aktuellen Einstellungen entweder den Anwendungsvoraussetzungen nicht",
        "entsprechen oder zu ung\x81ltigen bzw. au\xE1" "ergew\x94hnlichen Ergebnissen",
        "f\x81hren.",
    };
    for (int k = 0; k < 4; ++k) Add_Small_Label(x0 + 5, 221 + 10 * k, lines[k], nullptr);
    Set_Field_Colour(BLACK_CI);
}

int Edit_Remark(char** text)
{
    if (!text) return 0;
    if (!g_remark_ready) {
        Init_Dialog_Descriptor(&g_descriptor);
        Init_Dialog_Pages(1, &g_page);
        g_remark_ready = true;
    }
    // The edit holds the whole remark: a plain confirm never cuts it.
    int length = *text ? static_cast<int>(std::strlen(*text)) : 0;
    // At least 5000 characters of room, more for a longer remark: 6200 characters give a capacity
    // of 6200 and a buffer size of 6201 with the terminator.
    int capacity = std::max(5000, length);
    char* buffer = Dup_String_N(*text, capacity);
    if (!buffer) return 0;
    g_buffer = buffer;
    g_buffer_size = capacity + 1;
    Copy_String_N(g_page.tab_line2, "Vorbemerkung", sizeof g_page.tab_line2);
    g_page.horizontal_slider = g_page.vertical_slider = 0;
    g_page.build = remark_build;
    Copy_String_N(g_descriptor.title, "Vorbemerkung", sizeof g_descriptor.title);
    g_descriptor.content_width = 440;
    g_descriptor.content_height = 220;
    g_descriptor.type = 0;
    int result = Run_Dialog(&g_descriptor, &g_page);
    if (result) {
        size_t n = std::strlen(buffer);
        // The copy is cut to the edited length and allocated before the old text is freed, so a
        // failed allocation leaves *text untouched and the result becomes 0. The caller's string
        // must be a block that Free_Mem can release.
        auto* copy = static_cast<char*>(Realloc_Mem(nullptr, static_cast<int32_t>(n + 1), 1));
        if (copy) {
            std::memcpy(copy, buffer, n + 1);
            void* old = *text;
            Free_Mem(&old);
            *text = copy;
        } else {
            result = 0;
        }
    }
    // The working buffer goes on confirm and cancel alike, and the globals are cleared so that
    // they do not keep a freed address.
    Free_String(buffer);
    g_buffer = nullptr;
    g_buffer_size = 0;
    return result;
}

// Drops a pending reactivation and makes the next Edit_Remark initialise descriptor and page
// again.
void Reset_Remark_Editor()
{
    g_request = 0;
    g_remark_ready = false;
}
