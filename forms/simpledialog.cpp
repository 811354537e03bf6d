// The simple register dialog on the engine's stack and bindings.
#include "forms/simpledialog.h"

#include "base/textbox.h"
#include "forms/dialogbind.h"
#include "forms/hoverhelp.h"
#include "platform/zudibutton.h"
#include "platform/zudizarada.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Runs a modal sheet with one page or a row of tabbed pages and answers 1 for confirm, 0 for
// cancel. A run pushes a level on the dialog stack, lays out the sheet, creates the page areas and
// then repeats a cycle: draw the status, build the current page, wait for a result, act on it.
// Confirm ends the cycle only if the level's commit accepts. The centre and the page number
// outlive a run, so the next sheet opens where the last one was left.
bool g_centre_set = false;
int g_cx = 0, g_cy = 0;
int g_page = 0;  // current page of the last register run

const int CANCEL = 1, CONFIRM = 2;

// Baselines count upwards from the strip's lower edge. A tab with only a second line gets it at 10
// pixels, between the 18 and 6 used for two lines.
void tab_text(const DialogPage& p, int x, int strip_bottom, int colour)
{
    auto text = [&](int y, const char* s, int font) {
        pxSFnt(font);
        pxFgc(GetKBZColor(colour));
        pxText(x, y, s, static_cast<int>(std::strlen(s)));
    };
    if (!p.tab_line1[0]) {
        text(strip_bottom - 10, p.tab_line2, 0x1000);
    } else {
        text(strip_bottom - 18, p.tab_line1, 0x1002);
        text(strip_bottom - 6, p.tab_line2, 0x1000);
    }
}

}  // namespace

int Run_Simple_Register_Dialog(int content_height, int content_width, const char* title, int n, DialogPage* pages,
                               DialogStatusFct status_text, const char* help_topic)
{
    // Both early returns come before a sheet exists, and this one before a level is pushed, so
    // neither has anything to undo.
    if (n < 1 || !pages) return 0;
    Hover_Idle_Callback();
    if (!g_centre_set) {
        g_cx = NPIXEL_X / 2;
        g_cy = NPIXEL_Y / 2;
        g_centre_set = true;
    }
    if (!Push_Dialog_Level(nullptr, pages, n)) return 0;
    int buffer = pxBuff(-1);
    const bool many = n > 1;
    // The margins are chosen so that the page area comes out exactly w by h. One page with content
    // 200 x 150 gives W = 200 + 28 = 228 and H = 150 + 7 + 7 + 35 + 30 = 229; taking off 14 at
    // each side, 42 above and 37 below leaves 200 x 150 again.
    const int extra = many ? 40 : 7, m = many ? 10 : 7, T = many ? 40 : 35, B = many ? 35 : 30, S = many ? 30 : 0;
    const int inner = many ? 20 : 14;
    int w = std::min(content_width, NPIXEL_X - inner - 30);
    int h = std::min(content_height, NPIXEL_Y - T - B - S - 45);
    int W = w + 4 * m, H = h + extra + m + T + B;
    int x1 = g_cx - W / 2, y1 = g_cy - H / 2, x2 = x1 + W - 1, y2 = y1 + H - 1;
    // The corners go in by pointer and may come back changed, so the centre is taken from them
    // afterwards.
    Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
    g_cx = (x1 + x2) / 2;
    g_cy = (y1 + y2) / 2;
    Define_Prop_Sheet(x1, y1, x2, y2, 1, 0, title ? title : "", 140, 1);
    Set_Windows_Break_Button(CANCEL);

    std::vector<DialogPageHandles*> hs(static_cast<size_t>(n));
    for (int k = 0; k < n; ++k) hs[static_cast<size_t>(k)] = Dialog_Page_Handles(k);
    // The remembered page may stem from a dialog with more pages: page 4 remembered and n = 3
    // gives page 2.
    int current = many ? std::min(g_page, n - 1) : 0;
    int reg = -1, tw = 0, strip_bottom = y1 + T + S;
    std::vector<int> states(static_cast<size_t>(n));
    // The states the register currently shows; the cycle compares the pages with this copy to find
    // what a callback changed.
    for (int k = 0; k < n; ++k) states[static_cast<size_t>(k)] = pages[k].state;
    auto tab_x = [&](int k) { return x1 + m + 8 + k * (tw + 1); };
    if (many) {
        pxFgc(GetKBZColor(-1));
        pxRect(x1 + m, y1 + T, x2 - m, strip_bottom);
        // One pixel separates neighbouring tabs. With w = 300, m = 10 and n = 3, tw = (320 - 2) /
        // 3 = 106 and the tabs cover offsets 0-106, 107-213 and 214-319. The last one ends at the
        // register's edge and so absorbs the remainder of the division.
        tw = ((w + 2 * m) - (n - 1)) / n;
        for (int k = 0; k < n; ++k) tab_text(pages[k], tab_x(k), strip_bottom, pages[k].tab_colour);
        reg = Add_Register_to_PS(x1 + m, y1 + T, x2 - m, y2 - B, strip_bottom);
        for (int k = 0; k < n; ++k) {
            int a = x1 + m + k * (tw + 1), b = k == n - 1 ? x2 - m : x1 + m + k + (k + 1) * tw;
            hs[static_cast<size_t>(k)]->member =
                Add_Member_to_Register(reg, a, b, DIALOG_PAGE_MEMBER + k, pages[k].state == 0 ? -1 : 1);
        }
        Set_Selected_Register_Member(reg, current);
    }
    int dx = 0, dy = 0, moved_dx = 0, moved_dy = 0;
    for (int k = 0; k < n; ++k)
        Create_Dialog_Page_Area(pages[k], *hs[static_cast<size_t>(k)], k, x1 + inner, y1 + m + T + S, x2 - inner,
                                y2 - B - m, &dx, &dy, true);
    int y = y2 - 29;
    int hx = status_text ? x1 + m + 30 : (x1 + x2) / 2;
    int cancel = Add_Single_Button_to_PS(x1 + m - 3, y, 1, CANCEL, 0, SYMBOLIC_BREAK_RASTER, 0);
    Set_Comment_to_Button_PS(cancel, "abbrechen");
    int help = Add_Help_to_PS(hx, y, 1, 0, 0, help_topic ? help_topic : "");
    Set_Comment_to_Button_PS(help, "Hilfe");
    int ok = Add_Single_Button_to_PS(x2 - m - 20, y, 1, CONFIRM, 0, SYMBOLIC_OK_RASTER, 0);
    Set_Comment_to_Button_PS(ok, "best\x84tigen");
    for (int k = 0; k < n; ++k)
        if (pages[k].rows_ready) pages[k].rows_ready(hs[static_cast<size_t>(k)]->row_table);
    Move_Mouse_Cursor_to_Button_of_PS(cancel, 0, 0);
    Activate_Prop_Sheet();
    pxBuff(buffer);
    Prop_Sheet_Displacement(&dx, &dy);

    // Adds only the movement since the previous call, because a refused confirm leaves the sheet
    // open and a later result calls this again. If dx was 30 and is now 50, the second call adds
    // 20.
    auto move_centre = [&] {
        g_cx += dx - moved_dx;
        g_cy += dy - moved_dy;
        moved_dx = dx;
        moved_dy = dy;
    };
    int result = -1;
    while (result < 0) {
        if (status_text) {
            // Zeroed first and terminated afterwards, so a callback that writes nothing gives an
            // empty line and one that fills the buffer still gives a bounded string.
            char text[DIALOG_STATUS_SIZE] = {};
            status_text(text);
            text[DIALOG_STATUS_SIZE - 1] = '\0';
            Draw_Text_Box(hx + 30 + dx, y2 - 26 + dy, x2 - m - 40 + dx, y2 - 9 + dy, text, 209, 1, 0x1000, BLACK_CI,
                          BUTTON_CI);
        }
        if (!many) {
            Set_Dialog_Current_Page(current);
            Build_Dialog_Page_Once(pages[current], *hs[static_cast<size_t>(current)]);
        } else {
            // A build may change page states: bring tabs in line and build
            // again, a bounded number of rounds.
            for (int round = 0; round <= n; ++round) {
                for (int k = 0; k < n; ++k) {
                    if (pages[k].state == states[static_cast<size_t>(k)]) continue;
                    states[static_cast<size_t>(k)] = pages[k].state;
                    Set_Register_Member_Activity(reg, k, pages[k].state == 0 ? -1 : 1);
                }
                if (pages[current].state == 0) {
                    // Moves one page left, or from page 0 to page 1. A click on a disabled tab
                    // also ends up here, since it only sets current.
                    current = current > 0 ? current - 1 : 1;
                    Set_Selected_Register_Member(reg, current);
                }
                for (int k = 0; k < n; ++k)
                    if (k != current)
                        tab_text(pages[k], tab_x(k), strip_bottom,
                                 pages[k].state == 0 ? pages[k].disabled_tab_colour : pages[k].tab_colour);
                Set_Dialog_Current_Page(current);
                Build_Dialog_Page_Once(pages[current], *hs[static_cast<size_t>(current)]);
                bool changed = false;
                for (int k = 0; k < n; ++k) changed |= pages[k].state != states[static_cast<size_t>(k)];
                if (!changed) break;
            }
        }
        int r = Edit_Prop_Sheet();
        if (r == -1) r = CANCEL;
        if (r == CANCEL) {
            move_centre();
            result = 0;
        } else if (r == CONFIRM) {
            move_centre();
            // A non-zero answer leaves result at -1, so the sheet stays open and the page is built
            // again.
            if (!Commit_Dialog_Level(Dialog_Depth())) result = 1;
        } else if (many && r >= DIALOG_PAGE_MEMBER && r < DIALOG_PAGE_MEMBER + n) {
            current = r - DIALOG_PAGE_MEMBER;
        } else if (r >= DIALOG_PAGE_AREA && r < DIALOG_PAGE_AREA + n) {
            Dialog_Page_Event(r, hs[0], n);  // the level keeps its handles side by side
        }
    }
    // The bindings are closed while the level is still on the stack, since Dialog_Depth() has to
    // name it, and the page handles are used for the last time before the pop. Cancel takes this
    // path too.
    Close_Level_Bindings(Dialog_Depth());
    for (int k = 0; k < n; ++k) Release_Dialog_Page_Area(pages[k], *hs[static_cast<size_t>(k)]);
    Undefine_Prop_Sheet();
    Pop_Dialog_Level();
    Clear_Dialog_Requests();
    // A run with one page leaves the remembered tab alone.
    if (many) g_page = current;
    return result;
}

void Inquire_Simple_Dialog_Centre(int* x, int* y)
{
    if (x) *x = g_centre_set ? g_cx : NPIXEL_X / 2;
    if (y) *y = g_centre_set ? g_cy : NPIXEL_Y / 2;
}

void Reset_Simple_Register_Dialog()
{
    // Clearing the flag is enough for the centre: the next run computes it from the screen again.
    g_centre_set = false;
    g_page = 0;
}
