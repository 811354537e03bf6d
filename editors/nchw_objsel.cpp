// Object catalogues and the object selection dialog (see the header).
#include "editors/nchw_objsel.h"

#include "base/busyind.h"
#include "base/textutil.h"
#include "editors/comb_rules.h"
#include "forms/scrollarea.h"
#include "platform/zudibutton.h"
#include "platform/zudizarada.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <unordered_set>

namespace {

// Keeps the object catalogues by slot and lets the user pick objects from one of them. A slot is
// first created with a capacity and then filled entry by entry. ObjSel_ApplySelection makes a slot
// current and sets its selected flags from a list of numbers; painting, clicking and the set-all
// buttons then work on those flags through g_current, and ObjSel_SelectedList turns them back into
// numbers. The dialog runs this whole path, so the flags live in the catalogue itself and not in a
// copy.
ObjectCatalogue g_slots[OBJSEL_SLOTS];
int g_current = 0;
// Centre of the dialog sheet, kept from one dialog to the next. While placed is false,
// ObjSel_AreaRect puts it in the middle of the screen.
struct Place {
    bool placed = false;
    int cx = 0, cy = 0;
} g_place;

const int SHEET_W = 606, SHEET_H = 429;
const int ROWS = 20;

int column_width(const ObjectCatalogue& c) { return c.label_width + 30; }

// A negative how inverts each flag of the current catalogue; 0 or 1 is written as it is.
void set_all(int how)
{
    ObjectCatalogue* c = ObjSel_Catalogue(g_current);
    if (c)
        for (ObjectCatalogueEntry& e : c->entries)
            e.selected = how < 0 ? !e.selected : how;
}

}  // namespace

ObjectCatalogue* ObjSel_Catalogue(int k) { return k >= 0 && k < OBJSEL_SLOTS ? &g_slots[k] : nullptr; }

void ObjSel_ResetAll()
{
    for (ObjectCatalogue& c : g_slots)
        c = ObjectCatalogue();
    g_current = 0;
    g_place = Place();
}

// Replaces the slot's old content, entries and label width included. With n <= 0 the capacity
// stays 0, and ObjSel_AddEntry then refuses every entry.
void ObjSel_CreateCatalogue(int k, int n)
{
    ObjectCatalogue* c = ObjSel_Catalogue(k);
    if (!c)
        return;
    *c = ObjectCatalogue();
    if (n > 0) {
        c->entries.reserve(static_cast<size_t>(n));
        c->capacity = n;
    }
}

void ObjSel_AddEntry(int k, int number, const char* name)
{
    ObjectCatalogue* c = ObjSel_Catalogue(k);
    // Entries beyond the capacity are dropped without a message.
    if (!c || static_cast<int>(c->entries.size()) >= c->capacity)
        return;
    ObjectCatalogueEntry e;
    e.number = number;
    // Number 12 with the name "Wand" gives "12: Wand". snprintf cuts the text at 30 characters,
    // and the column width is measured on the cut label.
    std::snprintf(e.label, sizeof e.label, "%d: %s", number, Trim_Blanks(name ? name : ""));
    c->label_width = std::max(c->label_width, Text_Pixel_Width_Font(e.label, 0x1000));
    c->entries.push_back(e);
}

// The object number comes first here and the slot second, the reverse of ObjSel_AddEntry.
int ObjSel_HasObject(int number, int k)
{
    const ObjectCatalogue* c = ObjSel_Catalogue(k);
    if (c)
        for (const ObjectCatalogueEntry& e : c->entries)
            if (e.number == number)
                return 1;
    return 0;
}

std::vector<int> ObjSel_ApplySelection(const std::vector<int>& list, int k)
{
    // Set before the slot is checked: after a slot out of range the functions working on g_current
    // find no catalogue and do nothing.
    g_current = k;
    ObjectCatalogue* c = ObjSel_Catalogue(k);
    if (!c)
        return {};
    // Numbers missing from the catalogue vanish and duplicates collapse: entries 1, 2, 3 with the
    // list 3, 9, 3, 1 answer 1, 3.
    const std::unordered_set<int> wanted(list.begin(), list.end());
    for (ObjectCatalogueEntry& e : c->entries)
        e.selected = wanted.count(e.number) ? 1 : 0;
    return ObjSel_SelectedList();
}

std::vector<int> ObjSel_SelectedList()
{
    std::vector<int> out;
    if (const ObjectCatalogue* c = ObjSel_Catalogue(g_current))
        for (const ObjectCatalogueEntry& e : c->entries)
            if (e.selected)
                out.push_back(e.number);
    return out;
}

int ObjSel_ColumnCount(int k)
{
    const ObjectCatalogue* c = ObjSel_Catalogue(k);
    // Rounds up to whole columns: 40 entries give 59 / 20 = 2, 41 entries give 60 / 20 = 3.
    return c ? (static_cast<int>(c->entries.size()) + ROWS - 1) / ROWS : 0;
}

void ObjSel_EntryPosition(int k, int i, int* x, int* y)
{
    const ObjectCatalogue* c = ObjSel_Catalogue(k);
    // Columns fill from top to bottom. With a widest label of 100 pixels the width is 130, so
    // entry 45 (column 2, row 5) lies at x = 290, y = 96.
    const int width = c ? column_width(*c) : 30;
    *x = 30 + (i / ROWS) * width;
    *y = 16 + (i % ROWS) * 16;
}

void ObjSel_DrawEntries(int ox, int oy, int hx1, int hy1, int hx2, int hy2)
{
    ObjectCatalogue* c = ObjSel_Catalogue(g_current);
    if (!c)
        return;
    // Four times -1 is reserved as the paint request; other values are a hit rectangle whose
    // corners may come in either order.
    const bool painting = hx1 == -1 && hy1 == -1 && hx2 == -1 && hy2 == -1;
    const int hit[4] = {std::min(hx1, hx2), std::min(hy1, hy2), std::max(hx1, hx2), std::max(hy1, hy2)};
    // Stays paired with Push_RFont below, so the loop must not return early; the hit boxes measure
    // their labels in between.
    Pop_RFont(0x1000);
    for (int i = 0; i < static_cast<int>(c->entries.size()); ++i) {
        ObjectCatalogueEntry& e = c->entries[static_cast<size_t>(i)];
        int x, y;
        ObjSel_EntryPosition(g_current, i, &x, &y);
        x += ox;
        y += oy;
        if (painting)
            Sel_DrawEntry(x, y, e.label, e.selected, 7);
        else if (Sel_EntryHit(x, y, x + Text_Pixel_Width(e.label), 0, hit))
            e.selected = !e.selected;
    }
    Push_RFont();
}

void ObjSel_DrawCallback(int x1, int y1, int, int, void*) { ObjSel_DrawEntries(x1, y1, -1, -1, -1, -1); }

void ObjSel_AreaRect(int* x1, int* y1, int* x2, int* y2)
{
    if (!g_place.placed)
        g_place = {true, NPIXEL_X / 2, NPIXEL_Y / 2};
    // The area's right edge is sx1 + 11 + 583 = sx1 + 594, which leaves the same 11 pixels to the
    // sheet's edge at sx1 + 605.
    int sx1 = g_place.cx - SHEET_W / 2, sy1 = g_place.cy - SHEET_H / 2;
    int sx2 = sx1 + SHEET_W - 1, sy2 = sy1 + SHEET_H - 1;
    Check_Prop_Sheet_Frames(&sx1, &sy1, &sx2, &sy2);
    *x1 = sx1 + 11;
    *y1 = sy1 + 70;
    *x2 = *x1 + 583;
    *y2 = *y1 + 327 + SCROLL_SLIDER_SIZE;
}

std::vector<int> ObjSel_Dialog(int k, const char* kind_name, const std::vector<int>& list)
{
    ObjectCatalogue* c = ObjSel_Catalogue(k);
    if (!c)
        return {};
    if (c->entries.empty()) {
        Init_Message();
        Fill_Message("Es existieren aktuell keine");
        Fill_Message("Nachweisobjekte vom Typ");
        Fill_Message(kind_name ? kind_name : "");
        Draw_Message();
        return {};
    }
    ObjSel_ApplySelection(list, k);
    int ax1, ay1, ax2, ay2;
    ObjSel_AreaRect(&ax1, &ay1, &ax2, &ay2);
    // Takes back the offsets 11 and 70 of ObjSel_AreaRect to get the sheet's corner; both places
    // must change together.
    const int sx1 = ax1 - 11, sy1 = ay1 - 70;
    char title[80];
    std::snprintf(title, sizeof title, "Auswahl der %s", kind_name ? kind_name : "");
    Define_Prop_Sheet(sx1, sy1, sx1 + SHEET_W - 1, sy1 + SHEET_H - 1, 0, 0, title, 0, 0);
    int dx = 0, dy = 0;
    Prop_Sheet_Displacement(&dx, &dy);
    Activate_Prop_Sheet();
    const char* names[3] = {"alle auswählen", "alle abwählen", "invertieren"};
    for (int i = 0; i < 3; ++i) {
        const int b = Add_Single_Button_to_PS(sx1 + 11 + 100 * i, sy1 + 36, 0, 11 + i, 0, nullptr, 0);
        Set_Comment_to_Button_PS(b, names[i]);
    }
    Add_Single_Button_to_PS(sx1 + 330, sy1 + 36, 0, 2, 0, SYMBOLIC_BREAK_RASTER, 0);
    Add_Help_to_PS(sx1 + 420, sy1 + 36, 0, 0, 0, "XNCHW_OBJSELECT");
    Add_Single_Button_to_PS(sx1 + 510, sy1 + 36, 0, 1, 0, SYMBOLIC_OK_RASTER, 0);
    const int area = Define_Scroll_Area(ax1, ay1, ax2, ay2, 1, 0);
    // Reports code 10 for a press on the entries. The slider strip at the bottom is left out.
    Add_Escape_Area_to_PS(ax1, ay1, ax2, ay2 - SCROLL_SLIDER_SIZE, 0, 10);
    const int content_w = ObjSel_ColumnCount(k) * column_width(*c) + 15;
    auto redraw = [&] {
        if (area < 0)
            return;
        Clear_Scroll_Area(area);
        Add_Custom_Item_to_Scroll_Area(area, 0, 0, content_w, 16 + ROWS * 16, nullptr, ObjSel_DrawCallback);
        Show_Scroll_Area(area);
    };
    redraw();
    int code;
    for (;;) {
        code = Edit_Prop_Sheet();
        if (code >= 11 && code <= 13) {
            set_all(code == 11 ? 1 : code == 12 ? 0 : -1);
        } else if (code == 10) {
            Get_Mouse_Event();  // the press the escape area left queued
            int hit[4];
            Sel_TrackHitRect(ax1, ay1, ax2, ay2, hit);
            int ox = 0, oy = 0;
            if (area >= 0)
                Inquire_Scroll_Position(area, &ox, &oy);
            // The hit rectangle is in screen coordinates, so the origin moves back by the scroll
            // position: scrolled 100 pixels right, an entry at x = 290 is tested at ax1 + 190.
            ObjSel_DrawEntries(ax1 - ox, ay1 - oy, hit[0], hit[1], hit[2], hit[3]);
        } else {
            break;
        }
        redraw();
    }
    if (area >= 0)
        Undefine_Scroll_Area(area);
    // Adds the sheet's displacement to the stored centre, so the next dialog opens where this one
    // was left.
    g_place.cx += dx;
    g_place.cy += dy;
    Undefine_Prop_Sheet();
    // Without OK the caller's list comes back whole, even with numbers the catalogue lacks; the
    // changed flags stay until the next ObjSel_ApplySelection.
    return code == 1 ? ObjSel_SelectedList() : list;
}
