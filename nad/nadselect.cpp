// The annex selection sheet, the missing-annex warning, the annex list and
// the flags (see nadselect.h).
#include "nad/nadselect.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "base/memhelp.h"
#include "nad/nadrecord.h"
#include "nad/nadregistry.h"
#include "nad/nadstate.h"
#include "platform/plat_os.h"
#include "platform/zudibutton.h"
#include "platform/zudizarada.h"

namespace {

// Lets the user pick the active annex from a list, warns when a wanted annex could not be
// activated, and draws the annex flags. A click on a list row puts the name's address into the
// shared pending field; the next Draw_NAD_List turns it into the active name and redraws. The
// active name thus changes while the selection sheet is still open, so NAD_Selection_Sheet keeps a
// copy to restore on a break and activates the annex afterwards. NAD_Missing_Warning activates
// first, compares the names and may lead on to the selection sheet.
const char kUnit[] = "nadselect";
const char kDeutschland[] = "Deutschland";
const char kLocal[] = "lokale Definitionen";
const int kListFont = 0x1000;
const int kRowStep = 35;

NADSelectState& st() { return Nad_State().select; }

// The format goes straight to printf and must hold exactly one %s, which receives the active name
// or an empty text.
void trace(const char* format)
{
    if (Nad_State().trace) std::printf(format, Nad_State().active_name ? Nad_State().active_name : "");
}

void set_colours()
{
    NADSelectState& s = st();
    // The colours are looked up once and then kept in the shared state.
    if (s.colours_set) return;
    s.white = Nearest_RGB_Color(255, 255, 255);
    s.dark_red = Nearest_RGB_Color(128, 0, 0);
    s.blue = Nearest_RGB_Color(0, 100, 150);
    s.colours_set = 1;
}

// Whether the flag bitmap is there; its path goes to out.
bool find_flag_bitmap(char* out, int size)
{
    return Nad_Bitmap_Path("EuroFlags.bmp", out, size) && plat_exists(out);
}

void draw_cell(const char* bitmap, int x1, int y1, int x2, int y2, int mode, int k)
{
    // Ids 0 to 19 have a cell of their own: id 18 reads the columns from 18 * NAD_FLAG_STEP up to
    // one before 19 * NAD_FLAG_STEP. Negative ids and those from 20 up share the cell at
    // NAD_FLAG_OTHER_X.
    int sx = k >= 0 && k < 20 ? NAD_FLAG_STEP * k : NAD_FLAG_OTHER_X;
    pxDrawPartialTransparentDIB(bitmap, sx, 0, sx + NAD_FLAG_STEP - 1, 12, x1, y1, x2, y2, mode, -1, 255, 255,
                                255);
}

// Custom item of the list: the flag of the id the item points to.
void draw_list_flag(int x1, int y1, int x2, int y2, void* user)
{
    // Relies on Draw_NAD_List having set flag_bitmap and flag_bitmap_ok; user points into the
    // annex list, so the list must stay in place while the area shows it.
    const NADSelectState& s = st();
    if (s.flag_bitmap_ok && user) draw_cell(s.flag_bitmap, x1, y1, x2, y2, 201, *static_cast<int32_t*>(user));
}

// The name cut until, ended by "...", it is at most the list's width wide
// (the widths of a prefix with the dots grow with the prefix: binary search).
std::string display_name(const char* name)
{
    if (Nad_Text_Width(name, kListFont) <= NAD_LIST_NAME_WIDTH) return name;
    std::string text(name);
    // The full length is excluded from the start, since the name was too wide even without dots.
    // With 10 characters of which 6 fit, the probes are 5 (fits), 7 (too wide) and 6 (fits); lo
    // ends at 6 and hi at 7.
    size_t lo = 0, hi = text.size();  // the answer lies in [lo, hi)
    while (hi - lo > 1) {
        size_t mid = (lo + hi) / 2;
        std::string probe = text.substr(0, mid) + "...";
        if (Nad_Text_Width(probe.c_str(), kListFont) <= NAD_LIST_NAME_WIDTH)
            lo = mid;
        else
            hi = mid;
    }
    return text.substr(0, lo) + "...";
}

// Starts the package's annex editor with the active name as one argument
// and waits for it.
void start_annex_editor()
{
    const char* exec = KBZGetEnv("EXEC");
    char path[600];
    // An unset EXEC becomes -1, so the test below catches it together with a path that does not
    // fit the buffer.
    int len = exec ? std::snprintf(path, sizeof path, "%s\\NADWork", exec) : -1;
    if (len <= 0 || len >= (int)sizeof path) {
        PrintMessage("%s", "Das Programm NADWork kann nicht gestartet werden (EXEC ist nicht gesetzt).");
        return;
    }
    // This is the row picked last, even when the selection sheet has not been confirmed yet.
    const char* name = Nad_State().active_name;
    const char* argv[] = {path, name ? name : "", nullptr};
    if (KBZSpawnv(0, path, argv) < 0) PrintMessage("Das Programm %s kann nicht gestartet werden.", path);
}

// Answers the code that closed the sheet, or 0 when it could not be opened. The caller uses the
// break code to bring the former name back.
int selection_sheet()
{
    NadSheet sheet;
    if (!Nad_Open_Sheet(sheet, st().selection_place, "Nationale Anwendungsdokumente", 290, 290)) return 0;
    const ScrollAreaServices& svc = *sheet.svc;
    set_colours();
    Add_Single_Button_to_PS(sheet.x1 + 10, sheet.y2 - 34, 1, NAD_SHEET_BREAK, 0, nullptr, 0);
    Add_Help_to_PS(sheet.x1 + 105, sheet.y2 - 34, 1, 0, 0, "NAD_SELECTION_SHEET");
    Add_Single_Button_to_PS(sheet.x1 + 200, sheet.y2 - 34, 1, NAD_SHEET_OK, 0, nullptr, 0);
    int header = Nad_Sheet_Area(sheet, 5, 30, 285, 80, 0, NAD_SHEET_AREA2);
    int list = Nad_Sheet_Area(sheet, 5, 84, 285, 250, 1, NAD_SHEET_AREA);
    Nad_Show_Sheet();

    int pressed = 0, one = 1;
    char buttons[600];
    const char* bitmap = Nad_Bitmap_Path("Buttons.bmp", buttons, sizeof buttons) ? buttons : "";
    if (header >= 0) {
        svc.add_text(header, 10, 30, "Auswahl:", kListFont | 0x10000, BLACK_CI, 0);
        svc.add_button(header, 150, 5, 60, 40, bitmap, 48, WHITE_CI, 0, "Anwendungs-\ndokumente\nbearbeiten",
                       NAD_BUTTON_EDIT, &pressed, &one);
        svc.add_button(header, 215, 5, 60, 40, bitmap, 88, WHITE_CI, 0, "Darstellungs-\noptionen",
                       NAD_BUTTON_OPTIONS, &pressed, &one);
        svc.show(header);
    }
    if (list >= 0) Draw_NAD_List(list);

    int code;
    while ((code = Edit_Prop_Sheet()) != NAD_SHEET_OK && code != NAD_SHEET_BREAK) {
        if (code == NAD_SHEET_AREA && list >= 0) {
            // The redraw is what takes over the click: it reads pending, sets the active name and
            // moves the frame to the new row.
            if (svc.edit(list)) Draw_NAD_List(list);
        } else if (code == NAD_SHEET_AREA2 && header >= 0 && svc.edit(header)) {
            if (pressed == NAD_BUTTON_EDIT) {
                start_annex_editor();
                // pending may point to a name owned by the list, so it is cleared before the list
                // is read again. The redraw afterwards gives the area the addresses of the new
                // entries.
                st().pending = 0;
                Read_NAD_List();
                if (list >= 0) Draw_NAD_List(list);
            } else if (pressed == NAD_BUTTON_OPTIONS) {
                NAD_Display_Options_Sheet();
            }
            pressed = 0;
        }
    }
    // A click not yet taken over must not be applied by the first redraw of a later sheet, when
    // its address may no longer be valid.
    st().pending = 0;
    Nad_Close_Sheet(sheet, list, header);
    return code;
}

// The sheet "Warnung"; 1 when the user asks for the selection sheet.
bool warning_sheet(const char* name)
{
    NadSheet sheet;
    if (!Nad_Open_Sheet(sheet, st().warning_place, "Warnung", 260, 224)) return false;
    const ScrollAreaServices& svc = *sheet.svc;
    Add_Single_Button_to_PS(sheet.x1 + 170, sheet.y2 - 30, 1, NAD_SHEET_OK, 0, nullptr, 0);
    int slot = Nad_Sheet_Area(sheet, 5, 30, 255, 190, 0, NAD_SHEET_AREA);
    Nad_Show_Sheet();
    int pressed = 0, one = 1;
    if (slot >= 0) {
        int yellow = Nearest_RGB_Color(255, 255, 0);
        // The text names the annex that is active now, so the sheet has to be called after the
        // activation.
        const char* active = Nad_State().active_name ? Nad_State().active_name : "";
        const char* lines[] = {"Das mit dem Programm verknüpfte NAD", name, "kann nicht gefunden werden.",
                               "Um die Stabilität des Programms zu", "gewährleisten, wird auf das NAD", active,
                               "umgeschaltet. Wenn Sie dies", "nicht wünschen, wählen Sie",
                               "bitte ein anderes NAD aus."};
        for (int i = 0; i < 9; ++i) {
            int y = 14 + 12 * i;
            if (i == 1 || i == 5)
                svc.add_filled_rect(slot, 8, y - 10, 12 + Nad_Text_Width(lines[i], kListFont), y + 2, yellow);
            svc.add_text(slot, 10, y, lines[i], kListFont, BLACK_CI, 0);
        }
        char buttons[600];
        const char* bitmap = Nad_Bitmap_Path("Buttons.bmp", buttons, sizeof buttons) ? buttons : "";
        svc.add_button(slot, 10, 118, 100, 36, bitmap, 128, WHITE_CI, 0, "Anwendungs-\ndokument\nauswählen",
                       NAD_BUTTON_SELECT, &pressed, &one);
        svc.show(slot);
    }
    bool select = false;
    int code;
    while ((code = Edit_Prop_Sheet()) != NAD_SHEET_OK && code != NAD_SHEET_BREAK) {
        if (code != NAD_SHEET_AREA || slot < 0 || !svc.edit(slot)) continue;
        if (pressed == NAD_BUTTON_SELECT) {
            // Only this button answers true; "ok" and a break both accept the annex that is active
            // now.
            select = true;
            break;
        }
        pressed = 0;
    }
    Nad_Close_Sheet(sheet, slot, -1);
    return select;
}

}  // namespace

int NAD_Selection_Sheet()
{
    Read_NAD_List();
    const char* active = Nad_State().active_name;
    // A copy is needed because a click in the list replaces the active name, and the old text is
    // released with it.
    char* kept = active ? Mem_Strdup(kUnit, __LINE__, "kept annex name", active) : nullptr;
    if (selection_sheet() == NAD_SHEET_BREAK) Set_Active_NAD_Name(kept);
    Mem_Free(kUnit, __LINE__, "kept annex name", kept);
    trace("\nSELECT: Preparing %s ...\n");
    // Runs after a break too, so an annex changed in the editor meanwhile is loaded anew.
    return Activate_NAD();
}

int NAD_Missing_Warning(const char* name)
{
    // The name may be the active name itself, which is released below.
    std::string wanted = name ? name : "";
    Read_NAD_List();
    Set_Active_NAD_Name(nullptr);
    // Without a name there is nothing to miss: "Deutschland" is activated without a warning, and
    // the answer is the result of that activation.
    if (!name) {
        Set_Active_NAD_Name(kDeutschland);
        trace("\nSET: Preparing %s ...\n");
        return Activate_NAD();
    }
    // "lokale Definitionen" is replaced by "Deutschland" and also passes without a warning.
    bool local = wanted == kLocal;
    Set_Active_NAD_Name(local ? kDeutschland : wanted.c_str());
    trace("\nSET: Preparing %s ...\n");
    Activate_NAD();
    const char* active = Nad_State().active_name;
    // The activation falls back to "Deutschland" for a name that is not in the list, so a
    // different active name afterwards shows that the wanted one is missing. The 0 returned here
    // means that no new selection was made, not that loading failed.
    if (local || (active && wanted == active)) return 0;
    return warning_sheet(wanted.c_str()) ? NAD_Selection_Sheet() : 0;
}

void Draw_NAD_List(int area)
{
    const ScrollAreaServices* svc = Get_Scroll_Area_Services();
    if (!svc) return;
    NADState& state = Nad_State();
    NADSelectState& s = state.select;
    // Done before the rows are drawn, so the frame below already surrounds the new choice;
    // clearing the field keeps the next redraw from applying it again.
    if (s.pending) {
        Set_Active_NAD_Name(reinterpret_cast<const char*>(s.pending));
        s.pending = 0;
    }
    set_colours();
    // Tested at each redraw, because the flag callback gets no path of its own and reads both
    // fields from the shared state.
    s.flag_bitmap_ok = find_flag_bitmap(s.flag_bitmap, sizeof s.flag_bitmap) ? 1 : 0;
    svc->clear(area);
    for (int i = 0; i < state.list_count; ++i) {
        NADListEntry& e = state.list[i];
        // Rows are 35 pixels apart and their frames 30 high: row 2 runs from 75 to 105 and row 3
        // starts at 110.
        int y = 5 + kRowStep * i;
        if (state.active_name && std::strcmp(e.name, state.active_name) == 0) {
            svc->add_filled_rect(area, 2, y, 240, y + 30, s.white);
            svc->add_line(area, 2, y, 240, y, BLACK_CI);
            svc->add_line(area, 240, y, 240, y + 30, BLACK_CI);
            svc->add_line(area, 240, y + 30, 2, y + 30, BLACK_CI);
            svc->add_line(area, 2, y + 30, 2, y, BLACK_CI);
        }
        svc->add_custom(area, 5, y + 6, 29, y + 24, &e.id, draw_list_flag);
        std::string shown = display_name(e.name);
        // The first two entries are the built-in annexes and appear in blue.
        svc->add_text(area, 37, y + 20, shown.c_str(), kListFont, i < 2 ? s.blue : BLACK_CI, 0);
        // The region carries the address of the full name, not of the shortened text, so the
        // choice matches the list entry exactly.
        svc->add_choice_region(area, 2, y, 220, y + 30, reinterpret_cast<intptr_t>(e.name), &s.pending);
    }
    svc->show(area);
}

// Looks for the bitmap itself instead of using the list's stored path, so it works before any list
// was drawn; without the bitmap nothing is drawn.
void Draw_NAD_Flag(int x1, int y1, int x2, int y2, int mode, int k)
{
    char bitmap[600];
    if (find_flag_bitmap(bitmap, sizeof bitmap)) draw_cell(bitmap, x1, y1, x2, y2, mode, k);
}

void Draw_Active_NAD_Flag(int x, int y)
{
    // The flag gets the same 24 by 18 pixels as in the list rows.
    Draw_NAD_Flag(x, y, x + 24, y + 18, 201, Get_Active_NAD_Id());
}

int NAD_Select_Entry() { return NAD_Selection_Sheet(); }
