// Property sheets of the dialog library as a small in-memory model: a stack of
// modal sheets with escape areas and scrollable areas, answering Edit_Prop_Sheet
// from the scripted event queue so that dialogs run headless and step by step.
#include "platform/plat_internal.h"
#include "platform/plat_test.h"
#include "platform/zudizarada.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace {

struct Area {
    int handle;
    bool escape;  // escape area, else scrollable area
    int x1, y1, x2, y2;
    int code = 0;
    bool move_events = false;
    ScrollPaintFct cb = nullptr;
    void *record = nullptr;
    int ox = 0, oy = 0, cw = 0, ch = 0;
};

struct Sheet {
    int x1, y1, x2, y2;
    std::string title;
    int break_code = -1;
    std::vector<Area> areas;
    std::string help_topic;
    bool has_help = false;
};

std::recursive_mutex sheet_mutex;
std::vector<Sheet> sheets;
PlatUiSetup ui_setup;
std::map<int, std::vector<std::string>> stringlists;

PlatUiSetup start_setup()
{
    PlatUiSetup u;
    u.base[0] = 1;
    u.base[1] = 1;
    u.base[2] = NPIXEL_X - 8;
    u.base[3] = NPIXEL_Y - 8;
    u.mouse[0] = 0;
    u.mouse[1] = 0;
    u.mouse[2] = NPIXEL_X - 1;
    u.mouse[3] = NPIXEL_Y - 1;
    return u;
}

std::string ints(std::initializer_list<int> v)
{
    std::string r;
    for (int x : v)
        r += (r.empty() ? "" : " ") + std::to_string(x);
    return r;
}
int next_handle = 1;
int empty_answers = 0;

Area *find_area(int handle)
{
    for (auto &s : sheets)
        for (auto &a : s.areas)
            if (a.handle == handle)
                return &a;
    return nullptr;
}

bool inside(const Area &a, int x, int y) { return x >= a.x1 && x <= a.x2 && y >= a.y1 && y <= a.y2; }

void paint(Area &a)
{
    if (a.cb)
        a.cb(0, a.ox, a.oy, a.x1, a.y1, a.x2, a.y2, a.record);
}

} // namespace

#define LOCK std::lock_guard<std::recursive_mutex> lock(sheet_mutex)

void Check_Prop_Sheet_Frames(int *x1, int *y1, int *x2, int *y2)
{
    if (!x1 || !y1 || !x2 || !y2)
        return;
    // Screen base (1, 1, NX - 8, NY - 8 unless set): shift keeping the size;
    // an oversized sheet is pinned at the top left.
    int bx0 = 1, by0 = 1, bx1 = NPIXEL_X - 8, by1 = NPIXEL_Y - 8;
    {
        LOCK;
        if (ui_setup.base_set) {
            bx0 = ui_setup.base[0];
            by0 = ui_setup.base[1];
            bx1 = ui_setup.base[2];
            by1 = ui_setup.base[3];
        }
    }
    if (*x2 > bx1) { *x1 -= *x2 - bx1; *x2 = bx1; }
    if (*y2 > by1) { *y1 -= *y2 - by1; *y2 = by1; }
    if (*x1 < bx0) { *x2 += bx0 - *x1; *x1 = bx0; }
    if (*y1 < by0) { *y2 += by0 - *y1; *y1 = by0; }
}

int Define_Prop_Sheet(int x1, int y1, int x2, int y2, int, int, const char *title, int, int)
{
    LOCK;
    Sheet s{x1, y1, x2, y2, title ? title : "", -1, {}, {}, false};
    sheets.push_back(s);
    char r[64];
    std::snprintf(r, sizeof r, " %d %d %d %d", x1, y1, x2, y2);
    plat_journal_add("SHEET-DEFINE", "\"" + s.title + "\"" + r);
    Save_Screen_Rectangle(x1, y1, x2, y2);
    return 0;
}

void Activate_Prop_Sheet(void)
{
    LOCK;
    if (sheets.empty())
        return;
    Sheet &s = sheets.back();
    Draw_Prop_Sheet_Box(s.x1, s.y1, s.x2, s.y2);
    if (!s.title.empty()) {
        int keep = pxQFgc();
        pxFgc(0);
        pxText(s.x1 + 10, s.y1 + 20, s.title.c_str(), (int)s.title.size());
        pxFgc(keep);
    }
}

int Edit_Prop_Sheet(void)
{
    LOCK;
    if (sheets.empty())
        return -1;
    Sheet &s = sheets.back();
    for (;;) {
        PlatEvent e;
        if (!plat_event_peek(&e)) {
            if (++empty_answers >= 1000) {
                std::fprintf(stderr, "Edit_Prop_Sheet: 1000 answers on an empty script, the dialog never ends\n");
                std::abort();
            }
            return s.break_code;
        }
        empty_answers = 0;
        if (e.kind == PlatEvent::Code) {
            plat_event_pop();
            if (e.value == PLAT_HELP_CODE && s.has_help) {
                Helpview(s.help_topic.c_str());
                continue;
            }
            return e.value;
        }
        if (e.kind == PlatEvent::Click) {
            for (auto &a : s.areas)
                if (a.escape && inside(a, e.x, e.y))
                    return a.code;
            plat_event_pop();
            continue;
        }
        for (auto &a : s.areas)
            if (a.escape && a.move_events)
                return a.code;
        plat_event_pop();
        if (e.value == 27)
            return s.break_code;
    }
}

void Fill_Stringlist_of_PS(int handle, int, const char *text)
{
    LOCK;
    const std::string t = text ? text : "";
    stringlists[handle].push_back(t);
    plat_journal_add("STRINGLIST", std::to_string(handle) + " \"" + t + "\"");
}

std::vector<std::string> plat_stringlist(int handle)
{
    LOCK;
    const auto it = stringlists.find(handle);
    return it == stringlists.end() ? std::vector<std::string>() : it->second;
}

void Undefine_Prop_Sheet(void)
{
    LOCK;
    if (sheets.empty())
        return;
    sheets.pop_back();
    Restore_Screen_Rectangle();
    plat_journal_add("SHEET-UNDEFINE", "");
}

void Set_Windows_Break_Button(int code)
{
    LOCK;
    if (!sheets.empty())
        sheets.back().break_code = code;
}

int Add_Help_to_PS(int x, int y, int, int, int, const char *topic)
{
    LOCK;
    if (sheets.empty())
        return -1;
    Sheet &s = sheets.back();
    s.help_topic = topic ? topic : "";
    s.has_help = true;
    char r[48];
    std::snprintf(r, sizeof r, "help %d %d ", x, y);
    plat_journal_add("BUTTON", r + ("\"" + s.help_topic + "\""));
    return next_handle++;
}

int Add_Escape_Area_to_PS(int x1, int y1, int x2, int y2, int, int code)
{
    LOCK;
    if (sheets.empty())
        return -1;
    Area a{next_handle++, true, std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
    a.code = code;
    sheets.back().areas.push_back(a);
    return a.handle;
}

void Set_Escape_Area_to_MouseMoveEvent(int area, int on)
{
    LOCK;
    if (Area *a = find_area(area))
        a->move_events = on != 0;
}

int Add_Scrollable_Area_to_PS(int x1, int y1, int x2, int y2, int, int, int, int, ScrollPaintFct cb,
                              void *record, int)
{
    LOCK;
    if (sheets.empty())
        return -1;
    Area a{next_handle++, false, std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
    a.cb = cb;
    a.record = record;
    sheets.back().areas.push_back(a);
    return a.handle;
}

void Resize_Origin_of_Scrollable_Area_PS(int area, int width, int height)
{
    LOCK;
    if (Area *a = find_area(area)) {
        a->cw = width;
        a->ch = height;
    }
}

void Set_Scrollable_Area_PS(int area, int ox, int oy)
{
    LOCK;
    Area *a = find_area(area);
    if (!a)
        return;
    int nx = std::clamp(ox, 0, std::max(0, a->cw - (a->x2 - a->x1 + 1)));
    int ny = std::clamp(oy, 0, std::max(0, a->ch - (a->y2 - a->y1 + 1)));
    if (nx != a->ox || ny != a->oy) {
        a->ox = nx;
        a->oy = ny;
        paint(*a);
    }
}

void Inquire_Scrollable_Area_PS(int area, int *ox, int *oy)
{
    LOCK;
    Area *a = find_area(area);
    if (ox) *ox = a ? a->ox : 0;
    if (oy) *oy = a ? a->oy : 0;
}

void Change_Activity_PS(int handle, int state)
{
    LOCK;
    Area *a = find_area(handle);
    if (a && !a->escape && state == 1)
        paint(*a);
}

void Init_Prop_Sheets(void)
{
    LOCK;
    ui_setup.sheets_initialised = true;
    plat_journal_add("SHEETS-INIT", "");
}

void Set_Prop_Sheet_Shadow(int dx, int dy, int colour, int depth)
{
    LOCK;
    ui_setup.shadow[0] = dx;
    ui_setup.shadow[1] = dy;
    ui_setup.shadow[2] = colour;
    ui_setup.shadow[3] = depth;
    plat_journal_add("SHEETS-SHADOW", ints({dx, dy, colour, depth}));
}

void Set_Prop_Sheet_Screen_Base(int x1, int y1, int x2, int y2)
{
    LOCK;
    ui_setup.base_set = true;
    ui_setup.base[0] = x1;
    ui_setup.base[1] = y1;
    ui_setup.base[2] = x2;
    ui_setup.base[3] = y2;
    plat_journal_add("SHEETS-BASE", ints({x1, y1, x2, y2}));
}

void Init_Mouse_Move_Restriction(int x1, int y1, int x2, int y2)
{
    LOCK;
    ui_setup.mouse[0] = x1;
    ui_setup.mouse[1] = y1;
    ui_setup.mouse[2] = x2;
    ui_setup.mouse[3] = y2;
    plat_journal_add("MOUSE-AREA", ints({x1, y1, x2, y2}));
}

void Init_RFont(void)
{
    {
        LOCK;
        ui_setup.rfont_initialised = true;
    }
    Set_RFont(0);
    plat_journal_add("RFONT-INIT", "");
}

void Draw_Aligned_Funny_Text_to_PS(const char *text, int x1, int y1, int x2, int y2, int font, int align,
                                   int colour)
{
    if (!text)
        return;
    const int keep = pxQFgc();
    Pop_RFont(font);
    pxFgc(colour);
    pxBTxt(x1, y1, x2, y2, text, (int)std::strlen(text), align);
    Push_RFont();
    pxFgc(keep);
}

PlatUiSetup plat_ui_setup()
{
    LOCK;
    return ui_setup;
}

// The idle routine the sheets call from time to time while they wait; tests
// tick it with plat_idle_tick.
namespace {
PlatIdleFct idle_function = nullptr;
}

void Set_CallSometimesFunc_to_PS(PlatIdleFct fn)
{
    LOCK;
    idle_function = fn;
}

PlatIdleFct plat_idle_function()
{
    LOCK;
    return idle_function;
}

int plat_idle_tick()
{
    PlatIdleFct fn = plat_idle_function();
    if (!fn)
        return 0;
    fn();
    return 1;
}

void plat_sheet_reset_internal()
{
    LOCK;
    idle_function = nullptr;
    ui_setup = start_setup();
    sheets.clear();
    stringlists.clear();
    next_handle = 1;
    empty_answers = 0;
}
