// Property sheets of the dialog library as a small in-memory model: a stack of
// modal sheets whose elements (buttons, registers, number fields, drop lists,
// check boxes, radio options, escape and scrollable areas with sliders) are
// bound to the caller's variables, answering Edit_Prop_Sheet from the
// scripted event queue so that dialogs run headless and step by step.
#include "platform/plat_internal.h"
#include "platform/plat_test.h"
#include "platform/zudibutton.h"
#include "platform/zudizarada.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace {

// The kind decides how press answers a click, whether set_value accepts a scripted value, and how
// inside measures the box. Slider and Range are different things: a Slider belongs to a scrollable
// area and carries a wheel speed, while a Range is a slider of the sheet itself, bound to an
// integer of the caller.
enum class Kind { Button, Help, Register, Float, List, Logical, Alternative, Escape, Scroll, Slider, Text, Range, MenuButton, Table };

// One tab of a register: its inclusive horizontal span at the sheet's defined place, the code that
// choosing it returns, and its activity, where 1 lets it be chosen. The vertical extent is that of
// the register element.
struct Member {
    int x1, x2, id, activity;
};

// One record serves all kinds, so a field has meaning just for the kinds that its Add function
// fills it for. The number, integer and text pointers refer to the caller's storage, which has to
// outlive the sheet because events write through them.
struct Element {
    Kind kind;
    int handle;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // hit box at the sheet's defined place
    int code = 0;
    // 1 means the element takes clicks and scripted values; with another value the event loop
    // passes over it.
    int state = 1;
    const void *raster = nullptr;  // button face
    std::string topic;             // help button
    // escape area
    bool move_events = false;
    // scrollable area
    ScrollPaintFct cb = nullptr;
    void *record = nullptr;
    // Origin of the visible part within the content, then the content size. While the size is 0,
    // move_origin limits the origin to 0, so an area scrolls once
    // Resize_Origin_of_Scrollable_Area_PS has given it a size larger than its box.
    int ox = 0, oy = 0, cw = 0, ch = 0;
    // Handle of the vertical slider, 0 for none; 0 is free for this because handles start at 1.
    // Without it the wheel passes over the area.
    int vslider = 0;
    // slider
    int area = 0;
    // Share of the area's height that one wheel step moves.
    double speed = 0.1;
    // register
    int strip = 0;
    std::vector<Member> members;
    int selected = -1;
    // fields
    double *number = nullptr;
    int *integer = nullptr;
    // The value a click on this radio option writes; options of one group differ here and bind the
    // same variable.
    int option = 0;
    int width = 0;
    // Set by Add_SingleStep_to_Float; until then a number field takes values without limiting them
    // to low and high.
    bool stepped = false;
    double low = 0, high = 0;
    // text field
    char *text = nullptr;
    // Size of the caller's buffer in bytes, including the terminating zero.
    int size = 0;
    // menu button
    const Menue *menu = nullptr;
    // table
    std::vector<std::vector<double>> columns;
};

// Elements keep the coordinates they were defined with, and dragging changes dx and dy alone. Code
// that tests or draws a position therefore has to add the displacement itself.
struct Sheet {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::string title;
    // Kept apart from break_code so that a code of 0 or -1 can also be set on purpose; outside_set
    // does the same for outside_code.
    bool break_set = false;
    int break_code = -1;
    bool outside_set = false;
    int outside_code = 0;
    bool frame = true;
    int dx = 0, dy = 0;  // displacement since the sheet was defined
    // Variables of the caller that follow the displacement; null when not bound. They are written
    // on each drag, so they must stay valid while the sheet is open.
    int *bound_dx = nullptr, *bound_dy = nullptr;
    std::vector<Element> elements;
};

// Recursive because Edit_Prop_Sheet holds it for the whole dialog while calling out to help,
// menus, paint callbacks and idle routines, and these may call back into this interface on the
// same thread.
std::recursive_mutex sheet_mutex;
// Used as a stack: the last sheet is the innermost one, to which new elements are added and from
// which events are answered.
std::vector<Sheet> sheets;
PlatUiSetup ui_setup;
// Entries of the drop lists by element handle. They live outside the element so that inside and
// list_position can read them through the handle alone.
std::map<int, std::vector<std::string>> stringlists;
// Elements of all sheets draw from this one counter, and it restarts just in
// plat_sheet_reset_internal, so a handle is not given out again when its sheet is undefined.
int next_handle = 1;
// One-shot flag: the next Define_Prop_Sheet takes it over and clears it.
bool no_frame_next = false;
CallAllwaysFct call_allways = nullptr;
bool call_allways_on = false;

// Values plat_sheet_reset_internal puts back. Check_Prop_Sheet_Frames repeats the base rectangle
// for the time before a base is set, so change both together.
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

// Joins the numbers with single blanks for the journal: ints({3, 40, -1}) gives "3 40 -1".
std::string ints(std::initializer_list<int> v)
{
    std::string r;
    for (int x : v) {
        if (!r.empty())
            r += ' ';
        r += std::to_string(x);
    }
    return r;
}

// Fifteen significant digits keep ordinary decimal input readable in the journal: 0.1 appears as
// 0.1 and not with the tail of its binary value.
std::string number_text(double v)
{
    char t[40];
    std::snprintf(t, sizeof t, "%.15g", v);
    return t;
}

// The element of a handle and its sheet, innermost sheet first.
Element *find(int handle, Sheet **owner = nullptr)
{
    // Going backwards through the stack reaches the innermost sheet first. Calls that take a
    // handle thus also work on elements of sheets lying beneath the open one.
    for (auto s = sheets.rbegin(); s != sheets.rend(); ++s)
        for (auto &e : s->elements)
            if (e.handle == handle) {
                if (owner)
                    *owner = &*s;
                return &e;
            }
    return nullptr;
}

// A new element of the open sheet (null without one); its box is ordered.
Element *add(Kind kind, int x1, int y1, int x2, int y2)
{
    if (sheets.empty())
        return nullptr;
    Element e;
    e.kind = kind;
    e.handle = next_handle++;
    e.x1 = std::min(x1, x2);
    e.y1 = std::min(y1, y2);
    e.x2 = std::max(x1, x2);
    e.y2 = std::max(y1, y2);
    sheets.back().elements.push_back(e);
    // The pointer holds until the next element or sheet is added, since either vector may then
    // move its contents. The Add functions fill in the fields at once and hand out the handle
    // instead.
    return &sheets.back().elements.back();
}

// Position of the entry in the string list whose text is the choice, trailing
// blanks ignored on both sides; -1 when there is none.
int list_position(int handle, const std::string &choice)
{
    // Takes its argument by value, so the stored entry keeps its blanks and just the copies are
    // shortened. "Steel  " and "Steel" match, while leading blanks and letter case still count.
    auto trim = [](std::string t) {
        while (!t.empty() && t.back() == ' ')
            t.pop_back();
        return t;
    };
    const auto it = stringlists.find(handle);
    if (it == stringlists.end())
        return -1;
    for (size_t i = 0; i < it->second.size(); ++i)
        if (trim(it->second[i]) == trim(choice))
            return (int)i;
    return -1;
}

// Width in pixels from the longest entry, at 8 per character plus 18: entries of 3 and 5
// characters give 8 * 5 + 18 = 58. An unknown or empty list gives 18.
int list_width(int handle)
{
    size_t n = 0;
    const auto it = stringlists.find(handle);
    if (it != stringlists.end())
        for (auto &t : it->second)
            n = std::max(n, t.size());
    return 8 * (int)n + 18;
}

bool inside(const Sheet &s, const Element &e, int x, int y)
{
    // A list is stored with zero width because its entries are filled in after it is added. Its
    // right edge is worked out at each test, so the box grows with the entries.
    const int x2 = e.kind == Kind::List ? e.x1 + list_width(e.handle) : e.x2;
    // All four borders belong to the box, so a box from 100 to 179 is 80 pixels wide.
    return x >= e.x1 + s.dx && x <= x2 + s.dx && y >= e.y1 + s.dy && y <= e.y2 + s.dy;
}

void paint(const Sheet &s, Element &a)
{
    // The callback gets the origin in the content first, then the box at its present place on the
    // screen, and finally the caller's record. An area without a callback has nothing to paint.
    if (a.cb)
        a.cb(0, a.ox, a.oy, a.x1 + s.dx, a.y1 + s.dy, a.x2 + s.dx, a.y2 + s.dy, a.record);
}

// Origin limited to the content; repaints when it changed.
void move_origin(const Sheet &s, Element &a, int ox, int oy)
{
    // The largest origin is the content size less the visible size. With a content width of 500
    // and an area 200 wide it is 300, so a request for 350 ends at 300; content smaller than the
    // area stays at 0.
    int nx = std::clamp(ox, 0, std::max(0, a.cw - (a.x2 - a.x1 + 1)));
    int ny = std::clamp(oy, 0, std::max(0, a.ch - (a.y2 - a.y1 + 1)));
    // Setting the same origin again, or pushing on against a limit, causes no repaint.
    if (nx != a.ox || ny != a.oy) {
        a.ox = nx;
        a.oy = ny;
        paint(s, a);
    }
}

// Wheel steps over the area under the mouse that has a vertical slider.
void wheel(Sheet &s, int steps)
{
    for (auto &a : s.elements) {
        if (a.kind != Kind::Scroll || !a.vslider || !inside(s, a, M_XPOS, M_YPOS))
            continue;
        if (a.state != 1)
            continue;  // a hidden or inactive area under the mouse takes no steps
        // The slider is stored as an element of its own and linked by handle, because pointers
        // into the element vector do not survive additions.
        const Element *slider = find(a.vslider);
        const double speed = slider ? slider->speed : 0.1;
        // At least one pixel, so a tiny speed or a low area still moves. For a height of 200 and a
        // speed of 0.1 a wheel step is 20 pixels.
        const int step = std::max(1, (int)std::lround(speed * (a.y2 - a.y1 + 1)));
        plat_journal_add("AREA", "wheel " + ints({a.handle, steps}));
        // Positive steps move towards the start of the content: three of them at 20 pixels turn an
        // origin of 100 into 40. The journal line above records the steps even if the limits leave
        // the origin unchanged.
        move_origin(s, a, a.ox, a.oy - steps * step);
        return;
    }
}

// What an empty queue or Esc answers: the break code, else the code of the
// first active button with the cancel face, else -1.
int break_answer(const Sheet &s)
{
    if (s.break_set)
        return s.break_code;
    // The cancel face is recognised by the address of the raster, so an equal picture at another
    // address does not count.
    for (auto &e : s.elements)
        if (e.kind == Kind::Button && e.state == 1 && e.raster == SYMBOLIC_BREAK_RASTER)
            return e.code;
    return -1;
}

// Requires a bound variable; the callers test e.integer first.
void set_int(Element &e, int v)
{
    *e.integer = v;
    plat_journal_add("FIELD", "set " + ints({e.handle, v}));
}

void set_text(Element &e, const std::string &text)
{
    // One byte is kept for the terminating zero: with a size of 5, "abcdefg" is stored as "abcd".
    // The size must be at least 1, which the callers check, as size - 1 would otherwise wrap to a
    // huge count.
    const size_t n = std::min(text.size(), (size_t)e.size - 1);
    std::memcpy(e.text, text.data(), n);
    e.text[n] = 0;
    plat_journal_add("FIELD", "set " + std::to_string(e.handle) + " \"" + std::string(e.text) + "\"");
}

// A scripted bound value for the element: written and true when the element
// is active and binds a variable of a kind that takes the value.
bool set_value(Element &e, const std::string &text)
{
    if (e.state != 1)
        return false;
    double v = 0;
    switch (e.kind) {
    case Kind::Text:
        if (!e.text || e.size < 1)
            return false;
        set_text(e, text);
        return true;
    case Kind::Float:
        if (!e.number || !plat_parse_number(text, &v))
            return false;
        // Values outside the range are moved to its nearest end and not refused, here as well as
        // for an edit after a click.
        if (e.stepped)
            v = std::clamp(v, e.low, e.high);
        *e.number = v;
        plat_journal_add("FIELD", "set " + std::to_string(e.handle) + " " + number_text(v));
        return true;
    case Kind::Logical:
    case Kind::Alternative:
    case Kind::List:
    case Kind::Range:
        // The limit of 1e9 keeps the rounded value within int. Text that is not a number or a
        // missing variable leaves everything unchanged and makes the event loop note the value as
        // skipped.
        if (!e.integer || !plat_parse_number(text, &v) || std::fabs(v) > 1e9)
            return false;
        if (e.kind == Kind::Range)
            v = std::clamp(v, e.low, e.high);
        // Halves round away from zero, so 2.5 becomes 3. For a radio option the scripted number
        // itself is stored, whereas a click stores the element's option.
        set_int(e, (int)std::lround(v));
        return true;
    default:
        return false;
    }
}

// A click on an active element: true with *answer when the edit ends.
bool press(Sheet &s, Element &e, int x, int y, int *answer)
{
    switch (e.kind) {
    case Kind::Button:
        plat_event_pop();
        *answer = e.code;
        return true;
    case Kind::Help:
        plat_event_pop();
        Helpview(e.topic.c_str());
        return false;
    case Kind::Register:
        plat_event_pop();
        for (size_t k = 0; k < e.members.size(); ++k) {
            const Member &m = e.members[k];
            // The vertical position has already been tested by inside. A click in the strip beside
            // the tabs, or on an inactive one, is used up without an answer.
            if (m.activity == 1 && x >= m.x1 + s.dx && x <= m.x2 + s.dx) {
                e.selected = (int)k;
                *answer = m.id;
                return true;
            }
        }
        return false;
    case Kind::Logical:
        plat_event_pop();
        // Without a bound variable the click still returns the code. Otherwise 0 becomes 1 and any
        // other value becomes 0.
        if (e.integer)
            set_int(e, *e.integer == 0 ? 1 : 0);
        *answer = e.code;
        return true;
    case Kind::Alternative:
        plat_event_pop();
        if (e.integer)
            set_int(e, e.option);
        *answer = e.code;
        return true;
    case Kind::Float: {
        plat_event_pop();
        std::string text;
        int next = 0;
        double v = 0;
        // The edit is asked for before the text and the variable are tested. If one of the three
        // fails, the old number stays and the dialog continues instead of returning the field's
        // code.
        if (!plat_take_edit("Edit_Prop_Sheet", &text, &next) || !plat_parse_number(text, &v) || !e.number)
            return false;
        if (e.stepped)
            v = std::clamp(v, e.low, e.high);
        *e.number = v;
        plat_journal_add("FIELD", "set " + std::to_string(e.handle) + " " + number_text(v));
        *answer = e.code;
        return true;
    }
    case Kind::List: {
        plat_event_pop();
        std::string choice;
        if (!plat_take_menu("Edit_Prop_Sheet", &choice) || choice.empty())
            return false;
        // The script names the entry by its text, and the variable receives its position counted
        // from 0. A text that is not in the list changes nothing.
        const int k = list_position(e.handle, choice);
        if (k < 0 || !e.integer)
            return false;
        set_int(e, k);
        *answer = e.code;
        return true;
    }
    case Kind::Text: {
        plat_event_pop();
        std::string text;
        int next = 0;
        if (!plat_take_edit("Edit_Prop_Sheet", &text, &next) || !e.text || e.size < 1)
            return false;
        set_text(e, text);
        *answer = e.code;
        return true;
    }
    case Kind::MenuButton:
        plat_event_pop();
        // A result of 0 from the menu counts as no choice, so the dialog stays open and the code
        // is not returned.
        if (!e.menu || !Menue_Manager(e.menu))
            return false;
        *answer = e.code;
        return true;
    case Kind::Table:
        plat_event_pop();
        *answer = e.code;
        return true;
    case Kind::Escape:
        // The area's own input loop takes the click.
        M_XPOS = x;
        M_YPOS = y;
        M_LEFT = 1;
        plat_wait_nothing("Edit_Prop_Sheet");
        *answer = e.code;
        return true;
    default:
        return false;
    }
}

// Hit box of an element for clicks (scrollable areas and sliders take none:
// the program reads clicks in its areas through escape areas; a sheet slider
// moves by scripted values only).
bool clickable(const Element &e)
{
    return e.kind != Kind::Scroll && e.kind != Kind::Slider && e.kind != Kind::Range;
}

} // namespace

// Declares a local named lock, so it can stand once per scope. Functions that must let go before
// calling out wrap it in a block of their own.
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
    // The right and lower limits come first and the left and upper ones last, so that the latter
    // win if the sheet is too large. With a base from 1 to 1000, a sheet from 900 to 1100 becomes
    // 800 to 1000; one from 0 to 1200 first becomes -200 to 1000 and then 1 to 1201.
    if (*x2 > bx1) { *x1 -= *x2 - bx1; *x2 = bx1; }
    if (*y2 > by1) { *y1 -= *y2 - by1; *y2 = by1; }
    if (*x1 < bx0) { *x2 += bx0 - *x1; *x1 = bx0; }
    if (*y1 < by0) { *y2 += by0 - *y1; *y1 = by0; }
}

// Opens a sheet on top of the stack; the Add functions need this first and return -1 when no sheet
// is open. A null title is stored as empty, and Activate_Prop_Sheet then draws none.
int Define_Prop_Sheet(int x1, int y1, int x2, int y2, int, int, const char *title, int, int)
{
    LOCK;
    Sheet s;
    s.x1 = x1;
    s.y1 = y1;
    s.x2 = x2;
    s.y2 = y2;
    s.title = title ? title : "";
    s.frame = !no_frame_next;
    no_frame_next = false;
    sheets.push_back(s);
    char r[64];
    std::snprintf(r, sizeof r, " %d %d %d %d", x1, y1, x2, y2);
    plat_journal_add("SHEET-DEFINE", "\"" + s.title + "\"" + r);
    // Paired with Restore_Screen_Rectangle in Undefine_Prop_Sheet, so nested sheets have to be
    // closed in the reverse order of opening.
    Save_Screen_Rectangle(x1, y1, x2, y2);
    return 0;
}

// Draws the box and title of the innermost sheet at its displaced position. The elements are not
// painted here; a scrollable area paints when its origin moves or it is set active.
void Activate_Prop_Sheet(void)
{
    LOCK;
    if (sheets.empty())
        return;
    Sheet &s = sheets.back();
    const int x1 = s.x1 + s.dx, y1 = s.y1 + s.dy, x2 = s.x2 + s.dx, y2 = s.y2 + s.dy;
    if (s.frame) {
        Draw_Prop_Sheet_Box(x1, y1, x2, y2);
    } else {
        // The foreground colour is read first and put back afterwards, so drawing a sheet does not
        // change the colour the caller is using.
        const int keep = pxQFgc();
        pxFgc(-1);
        pxRect(x1, y1, x2, y2);
        pxFgc(keep);
    }
    if (!s.title.empty()) {
        int keep = pxQFgc();
        pxFgc(0);
        pxText(x1 + 10, y1 + 20, s.title.c_str(), (int)s.title.size());
        pxFgc(keep);
    }
}

// Runs through the event queue until an event yields a code, which it returns while the sheet
// stays open. The caller acts on the code and calls again to go on, or ends with
// Undefine_Prop_Sheet. An element that refuses an event leaves the loop running.
int Edit_Prop_Sheet(void)
{
    LOCK;
    if (sheets.empty())
        return -1;
    if (M_SCROLL) {  // a wheel step a wait noted and the program left alone
        wheel(sheets.back(), M_SCROLL);
        M_SCROLL = 0;
    }
    for (;;) {
        // Fetched anew in each round, because help views and idle routines called from the loop
        // may open or close sheets and so move the vector's contents.
        Sheet &s = sheets.back();
        PlatEvent e;
        // With no event left there is nothing to wait for, so the dialog ends as if it were
        // cancelled. This keeps a script that is too short from hanging.
        if (!plat_event_peek(&e)) {
            plat_wait_nothing("Edit_Prop_Sheet");
            return break_answer(s);
        }
        switch (e.kind) {
        case PlatEvent::Code:
            plat_event_pop();
            if (e.value == PLAT_HELP_CODE) {
                // The help code opens the topic of the first help button, whatever its state. On a
                // sheet without one it is returned to the caller like any other code.
                const auto help = std::find_if(s.elements.begin(), s.elements.end(),
                                               [](const Element &el) { return el.kind == Kind::Help; });
                if (help != s.elements.end()) {
                    Helpview(help->topic.c_str());
                    continue;
                }
            }
            return e.value;
        case PlatEvent::Click: {
            Element *hit = nullptr;
            // The first match in the order of adding wins, so where boxes overlap the element
            // added earlier takes the click. Inactive elements are passed over and let the click
            // through to those after them.
            for (auto &el : s.elements)
                if (el.state == 1 && clickable(el) && inside(s, el, e.x, e.y)) {
                    hit = &el;
                    break;
                }
            int answer = 0;
            if (hit) {
                if (press(s, *hit, e.x, e.y, &answer))
                    return answer;
                continue;
            }
            plat_event_pop();
            // The outside code is considered when no element was hit. A click on free space within
            // the sheet, or outside it without such a code, is used up silently.
            const bool out = e.x < s.x1 + s.dx || e.x > s.x2 + s.dx || e.y < s.y1 + s.dy || e.y > s.y2 + s.dy;
            if (out && s.outside_set)
                return s.outside_code;
            continue;
        }
        case PlatEvent::Move:
            plat_event_pop();
            M_XPOS = e.x;
            M_YPOS = e.y;
            // The mouse position is stored even if no area wants the movement, since wheel looks
            // for the area at M_XPOS and M_YPOS.
            for (auto &el : s.elements)
                if (el.kind == Kind::Escape && el.move_events && el.state == 1 && inside(s, el, e.x, e.y))
                    return el.code;
            continue;
        case PlatEvent::Key:
            // An active escape area that listens to mouse movement gets the key before Esc is
            // looked at, and the key stays in the queue for it. On such a sheet Esc therefore
            // returns the area's code and not the break answer.
            for (auto &el : s.elements)
                if (el.kind == Kind::Escape && el.move_events && el.state == 1) {
                    plat_wait_nothing("Edit_Prop_Sheet");  // the area's loop takes the key
                    return el.code;
                }
            plat_event_pop();
            if (e.value == 27)
                return break_answer(s);
            continue;
        case PlatEvent::Wheel:
            plat_event_pop();
            wheel(s, e.value);
            continue;
        case PlatEvent::Tab: {
            plat_event_pop();
            for (auto &el : s.elements) {
                if (el.kind != Kind::Register || el.state != 1)
                    continue;
                if (e.value >= 0 && e.value < (int)el.members.size() && el.members[(size_t)e.value].activity == 1) {
                    el.selected = e.value;
                    return el.members[(size_t)e.value].id;
                }
                // The first active register alone decides. If its tab is missing or inactive,
                // later registers are not tried and the step is noted as skipped.
                break;
            }
            plat_journal_add("SCRIPT-SKIP", "tab " + std::to_string(e.value));
            continue;
        }
        case PlatEvent::Drag:
            plat_event_pop();
            // A drag carries a step and not a position, and the steps add up: after (10, 0) and
            // (5, -3) the displacement is (15, -3). The journal records the single step, the bound
            // variables the sum.
            s.dx += e.x;
            s.dy += e.y;
            if (s.bound_dx)
                *s.bound_dx = s.dx;
            if (s.bound_dy)
                *s.bound_dy = s.dy;
            plat_journal_add("SHEET-MOVE", ints({e.x, e.y}));
            continue;
        case PlatEvent::Idle:
            plat_event_pop();
            plat_sheet_idle();
            continue;
        case PlatEvent::Release:
            plat_event_pop();
            M_LEFT = 0;
            continue;
        case PlatEvent::RightClick:
            plat_event_pop();
            continue;
        case PlatEvent::Value: {
            plat_event_pop();
            Element *el = nullptr;
            // Looks through the innermost sheet alone, unlike find, so a script cannot change a
            // field on a sheet lying beneath.
            for (auto &x : s.elements)
                if (x.handle == e.value)
                    el = &x;
            if (el && set_value(*el, e.text))
                return el->code;
            // A value that finds no taker is noted and passed over, so a script that no longer
            // fits the dialog shows up in the journal.
            plat_journal_add("SCRIPT-SKIP", "value " + std::to_string(e.value) + " \"" + e.text + "\"");
            continue;
        }
        case PlatEvent::Edit:
        case PlatEvent::Menu:
        case PlatEvent::Char:
            // Edits and menu choices are meant to be taken by the element just clicked. One that
            // reaches the loop itself has no such click before it and is noted as skipped.
            plat_event_pop();
            plat_journal_add("SCRIPT-SKIP", e.kind == PlatEvent::Char ? "char " + std::to_string(e.value)
                                            : (e.kind == PlatEvent::Edit ? "edit \"" : "menu \"") + e.text + "\"");
            continue;
        }
    }
}

// Appends one entry; the order of the calls gives the positions that are later stored in the bound
// variable. The handle is not checked against the sheets, and a null text counts as an empty
// entry.
void Fill_Stringlist_of_PS(int handle, int, const char *text)
{
    LOCK;
    const std::string t = text ? text : "";
    stringlists[handle].push_back(t);
    plat_journal_add("STRINGLIST", std::to_string(handle) + " \"" + t + "\"");
}

void Truncate_Stringlist_of_PS(int handle, int count)
{
    LOCK;
    const auto it = stringlists.find(handle);
    // Shortens a list but does not lengthen it: a count of 2 on five entries keeps the first two,
    // a count of 9 changes nothing, and a negative count empties it.
    if (it != stringlists.end() && (size_t)std::max(count, 0) < it->second.size())
        it->second.resize((size_t)std::max(count, 0));
    plat_journal_add("STRINGLIST", "truncate " + ints({handle, count}));
}

std::vector<std::string> plat_stringlist(int handle)
{
    LOCK;
    const auto it = stringlists.find(handle);
    return it == stringlists.end() ? std::vector<std::string>() : it->second;
}

// Closes the innermost sheet and drops its elements, so their handles are no longer found. Results
// are already in the caller's variables by then.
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
    if (!sheets.empty()) {
        sheets.back().break_set = true;
        sheets.back().break_code = code;
    }
}

int Add_Help_to_PS(int x, int y, int, int, int, const char *topic)
{
    LOCK;
    // The box is 24 by 24 pixels from the given corner. A help button has no code, since press
    // opens the topic and lets the dialog go on.
    Element *e = add(Kind::Help, x, y, x + 23, y + 23);
    if (!e)
        return -1;
    e->topic = topic ? topic : "";
    char r[48];
    std::snprintf(r, sizeof r, "help %d %d ", x, y);
    plat_journal_add("BUTTON", r + ("\"" + e->topic + "\""));
    return e->handle;
}

int plat_sheet_add_button(int x, int y, int code, const void *raster)
{
    LOCK;
    // A button measures 80 by 24 pixels with the given point as its upper left corner.
    Element *e = add(Kind::Button, x, y, x + 79, y + 23);
    if (!e)
        return -1;
    e->code = code;
    e->raster = raster;
    return e->handle;
}

bool plat_sheet_button_centre(int handle, int *x, int *y)
{
    LOCK;
    Sheet *s = nullptr;
    // The centre includes the displacement, so it can be used for a click on a sheet that was
    // dragged. A button from 100 to 179 gives (100 + 179 + 1) / 2 = 140.
    const Element *e = find(handle, &s);
    if (!e || e->kind != Kind::Button)
        return false;
    *x = (e->x1 + e->x2 + 1) / 2 + s->dx;
    *y = (e->y1 + e->y2 + 1) / 2 + s->dy;
    return true;
}

// Starts out taking clicks alone; movements and keys reach it after
// Set_Escape_Area_to_MouseMoveEvent has switched them on.
int Add_Escape_Area_to_PS(int x1, int y1, int x2, int y2, int, int code)
{
    LOCK;
    Element *e = add(Kind::Escape, x1, y1, x2, y2);
    if (!e)
        return -1;
    e->code = code;
    return e->handle;
}

void Set_Escape_Area_to_MouseMoveEvent(int area, int on)
{
    LOCK;
    if (Element *a = find(area); a && a->kind == Kind::Escape)
        a->move_events = on != 0;
}

int Add_Scrollable_Area_to_PS(int x1, int y1, int x2, int y2, int, int, int, int, ScrollPaintFct cb,
                              void *record, int)
{
    LOCK;
    Element *e = add(Kind::Scroll, x1, y1, x2, y2);
    if (!e)
        return -1;
    e->cb = cb;
    e->record = record;
    return e->handle;
}

// Stores the size of the whole content, which limits the origin in later moves. The present origin
// is neither adjusted nor painted here.
void Resize_Origin_of_Scrollable_Area_PS(int area, int width, int height)
{
    LOCK;
    if (Element *a = find(area); a && a->kind == Kind::Scroll) {
        a->cw = width;
        a->ch = height;
    }
}

void Set_Scrollable_Area_PS(int area, int ox, int oy)
{
    LOCK;
    Sheet *s = nullptr;
    if (Element *a = find(area, &s); a && a->kind == Kind::Scroll)
        move_origin(*s, *a, ox, oy);
}

void Inquire_Scrollable_Area_PS(int area, int *ox, int *oy)
{
    LOCK;
    Element *a = find(area);
    // A handle of another kind is treated like an unknown one, and both report an origin of 0, 0.
    // Either pointer may be null.
    if (a && a->kind != Kind::Scroll)
        a = nullptr;
    if (ox) *ox = a ? a->ox : 0;
    if (oy) *oy = a ? a->oy : 0;
}

void Change_Activity_PS(int handle, int state)
{
    LOCK;
    Sheet *s = nullptr;
    Element *a = find(handle, &s);
    if (!a)
        return;
    a->state = state;
    // Setting an area active paints it at once, even if it was active before, so this can also be
    // used to refresh its contents.
    if (a->kind == Kind::Scroll && state == 1)
        paint(*s, *a);
}

// An unknown handle reports 0, the same as an element whose state was set to 0.
int ActivState_of_Button_PS(int button)
{
    LOCK;
    const Element *e = find(button);
    return e ? e->state : 0;
}

// ---- Displacement, frame, registers, idle routine ------------------------------

void Inquire_Prop_Sheet_Displacement(int *dx, int *dy)
{
    LOCK;
    if (dx) *dx = sheets.empty() ? 0 : sheets.back().dx;
    if (dy) *dy = sheets.empty() ? 0 : sheets.back().dy;
}

// Binds the variables for later drags and fills them at once, so they are right even if the sheet
// has already moved. Passing null ends the binding.
void Prop_Sheet_Displacement(int *dx, int *dy)
{
    LOCK;
    if (sheets.empty())
        return;
    Sheet &s = sheets.back();
    s.bound_dx = dx;
    s.bound_dy = dy;
    if (dx) *dx = s.dx;
    if (dy) *dy = s.dy;
}

void Set_NoFrameFlag_to_Next_PropSheet(void)
{
    LOCK;
    no_frame_next = true;
    plat_journal_add("SHEET-NOFRAME", "");
}

void Set_ClickOutsideEvent_to_PS(int code)
{
    LOCK;
    if (sheets.empty())
        return;
    sheets.back().outside_set = true;
    sheets.back().outside_code = code;
    plat_journal_add("SHEET-CLICKOUTSIDE", std::to_string(code));
}

int Add_Register_to_PS(int x1, int y1, int x2, int y2, int strip_bottom)
{
    LOCK;
    // The clickable box reaches down to strip_bottom and not to y2, so clicks on the page below
    // the tabs go to the elements lying there.
    Element *e = add(Kind::Register, x1, y1, x2, strip_bottom);
    if (!e)
        return -1;
    e->strip = strip_bottom;
    plat_journal_add("REGISTER", "add " + ints({e->handle, x1, y1, x2, y2, strip_bottom}));
    return e->handle;
}

int Add_Member_to_Register(int reg, int x1, int x2, int id, int activity)
{
    LOCK;
    Element *e = find(reg);
    if (!e || e->kind != Kind::Register)
        return -1;
    // The span is stored in order, whichever way round the ends are given. Members are numbered
    // from 0 in the order of adding, and scripted tab events use the same numbers.
    e->members.push_back({std::min(x1, x2), std::max(x1, x2), id, activity});
    const int k = (int)e->members.size() - 1;
    plat_journal_add("REGISTER", "member " + ints({reg, k, x1, x2, id, activity}));
    return k;
}

void Set_Register_Member_Activity(int reg, int member, int activity)
{
    LOCK;
    Element *e = find(reg);
    if (!e || e->kind != Kind::Register || member < 0 || member >= (int)e->members.size())
        return;
    e->members[(size_t)member].activity = activity;
    plat_journal_add("REGISTER", "activity " + ints({reg, member, activity}));
}

// Marks the tab without returning its code from a running edit, and does so even for an inactive
// member. A number out of range changes nothing.
void Set_Selected_Register_Member(int reg, int member)
{
    LOCK;
    Element *e = find(reg);
    if (!e || e->kind != Kind::Register || member < 0 || member >= (int)e->members.size())
        return;
    e->selected = member;
    plat_journal_add("REGISTER", "select " + ints({reg, member}));
}

void Define_Call_Allways_Function(CallAllwaysFct fn)
{
    LOCK;
    call_allways = fn;
    plat_journal_add("CALLALWAYS", "define");
}

// Switching off keeps the defined function, so it can be switched on again without defining it
// anew.
void Activate_Call_Allways_Function(int on)
{
    LOCK;
    call_allways_on = on != 0;
    plat_journal_add("CALLALWAYS", on ? "on" : "off");
}

void plat_sheet_idle()
{
    CallAllwaysFct fn = nullptr;
    {
        // The function is copied under the lock and called after this hold has ended, so it may
        // define another function or switch itself off while it runs.
        LOCK;
        if (call_allways_on)
            fn = call_allways;
    }
    if (fn)
        fn();
    plat_idle_tick();  // and the routine of Set_CallSometimesFunc_to_PS
}

// ---- Number fields, string lists, two-state buttons --------------------------------

int Add_Float_to_PS(int x, int y, int width, const char *format, int, int, double *value, int code)
{
    LOCK;
    // The field is 8 pixels per character plus 6 wide: at x = 100 with a width of 10 it reaches to
    // 186. The format does not affect stored values; it is just noted in the journal.
    Element *e = add(Kind::Float, x, y, x + 8 * std::max(width, 0) + 6, y + 16);
    if (!e)
        return -1;
    e->number = value;
    e->code = code;
    e->width = width;
    plat_journal_add("FIELD", "float " + ints({e->handle, x, y, width}) + " \"" + (format ? format : "") +
                                  "\" " + std::to_string(code));
    return e->handle;
}

void Add_SingleStep_to_Float(int field, double low, double step, double high)
{
    LOCK;
    Element *e = find(field);
    // Written as a negated comparison so that a limit that is not a number is refused along with a
    // reversed range.
    if (!e || e->kind != Kind::Float || !(low <= high))
        return;
    e->stepped = true;
    e->low = low;
    e->high = high;
    plat_journal_add("FIELD", "step " + std::to_string(field) + " " + number_text(low) + " " + number_text(step) +
                                  " " + number_text(high));
}

int Add_Stringlist_to_PS(int x, int y, int, int code, int, int, int, int *index)
{
    LOCK;
    // Given zero width on purpose, as inside takes the width from the entries filled in later.
    Element *e = add(Kind::List, x, y, x, y + 16);
    if (!e)
        return -1;
    e->integer = index;
    e->code = code;
    plat_journal_add("FIELD", "list " + ints({e->handle, x, y, code}));
    return e->handle;
}

int Add_Text_Field_to_PS(int x, int y, int width, char *buffer, int size, int code)
{
    LOCK;
    Element *e = add(Kind::Text, x, y, x + 8 * std::max(width, 0) + 6, y + 16);
    if (!e)
        return -1;
    e->text = buffer;
    // The size must be that of the caller's real buffer, as set_text writes up to its last byte.
    // With a null buffer or a size below 1 the field takes no input.
    e->size = size;
    e->code = code;
    plat_journal_add("FIELD", "text " + ints({e->handle, x, y, width, code}));
    return e->handle;
}

int Add_Slider_to_PS(int x1, int y1, int x2, int y2, int low, int high, int *value, int code)
{
    LOCK;
    Element *e = add(Kind::Range, x1, y1, x2, y2);
    if (!e)
        return -1;
    e->integer = value;
    // The limits may be given in either order, so std::clamp gets the valid range it requires. The
    // journal shows them as they were passed.
    e->low = std::min(low, high);
    e->high = std::max(low, high);
    e->code = code;
    plat_journal_add("FIELD", "slider " + ints({e->handle, x1, y1, x2, y2, low, high, code}));
    return e->handle;
}

int Add_Menue_to_PS(int x1, int y1, int x2, int y2, const Menue *menu, int code)
{
    LOCK;
    Element *e = add(Kind::MenuButton, x1, y1, x2, y2);
    if (!e)
        return -1;
    e->menu = menu;
    e->code = code;
    plat_journal_add("FIELD", "menu " + ints({e->handle, x1, y1, x2, y2, code}));
    return e->handle;
}

namespace {

// Returns null for an unknown handle and for an element of another kind, so the table functions
// need a single test.
Element *table(int handle)
{
    Element *e = find(handle);
    return e && e->kind == Kind::Table ? e : nullptr;
}

} // namespace

int Add_Tabel_to_PS(int x1, int y1, int x2, int y2, int code)
{
    LOCK;
    Element *e = add(Kind::Table, x1, y1, x2, y2);
    if (!e)
        return -1;
    e->code = code;
    plat_journal_add("TABLE", "add " + ints({e->handle, x1, y1, x2, y2, code}));
    return e->handle;
}

int Add_Doub_Column_to_Tabel(int handle, const char *title, int width, const char *format)
{
    LOCK;
    Element *e = table(handle);
    if (!e)
        return -1;
    // Starts as an empty column; the index returned counts from 0. Columns of one table may differ
    // in length.
    e->columns.emplace_back();
    const int k = (int)e->columns.size() - 1;
    plat_journal_add("TABLE", "column " + ints({handle, k, width}) + " \"" + (title ? title : "") + "\" \"" +
                                  (format ? format : "") + "\"");
    return k;
}

void Fill_Doub_Column_of_Tabel(int handle, int column, const double *values, int n)
{
    LOCK;
    Element *e = table(handle);
    if (!e || column < 0 || column >= (int)e->columns.size())
        return;
    auto &c = e->columns[(size_t)column];
    // Replaces the whole column. Null values or a count that is not positive give an empty range,
    // which clears it.
    c.assign(values && n > 0 ? values : nullptr, values && n > 0 ? values + n : nullptr);
    plat_journal_add("TABLE", "fill " + ints({handle, column, (int)c.size()}));
}

int Get_Doub_Column_of_Tabel(int handle, int column, double *values, int n)
{
    LOCK;
    const Element *e = table(handle);
    if (!e || column < 0 || column >= (int)e->columns.size())
        return -1;
    const auto &c = e->columns[(size_t)column];
    // Returns how many numbers were copied, limited by both sides: from a column of five, a
    // request for 3 gives 3 and one for 9 gives 5. A null target copies nothing and returns 0,
    // while -1 means no such table or column.
    const int k = values ? std::min(std::max(n, 0), (int)c.size()) : 0;
    std::copy(c.begin(), c.begin() + k, values);
    return k;
}

int Inquire_Tabel_Length(int handle)
{
    LOCK;
    const Element *e = table(handle);
    if (!e)
        return -1;
    size_t n = 0;
    // The longest column sets the length, so with unequal columns some rows have no entry in the
    // shorter ones.
    for (const auto &c : e->columns)
        n = std::max(n, c.size());
    return (int)n;
}

void Destroy_Tabel_Contents(int handle)
{
    LOCK;
    Element *e = table(handle);
    if (!e)
        return;
    // Empties the columns but keeps them, so their indices stay valid for the next filling.
    for (auto &c : e->columns)
        c.clear();
    plat_journal_add("TABLE", "clear " + std::to_string(handle));
}

bool plat_table_cell_set(int handle, int column, int row, double value)
{
    LOCK;
    Element *e = table(handle);
    // The row limit comes before the resize and bounds how far a mistaken row number can make the
    // column grow.
    if (!e || column < 0 || column >= (int)e->columns.size() || row < 0 || row > 1000000)
        return false;
    auto &c = e->columns[(size_t)column];
    // Writing past the end fills the gap with zeros: row 3 in a column of one entry gives four
    // entries, with rows 1 and 2 at 0.
    if ((size_t)row >= c.size())
        c.resize((size_t)row + 1, 0.0);
    c[(size_t)row] = value;
    return true;
}

void Append_Helpfile(const char *path) { plat_journal_add("HELPFILE", path ? path : ""); }

void Set_Prop_Sheet_Edit_Float_Auto_Mode(void) { plat_journal_add("SHEET-FLOAT-AUTO", ""); }

int Add_Logical_Button_to_PS(int x, int y, int state, int, int *value, int code)
{
    LOCK;
    Element *e = add(Kind::Logical, x, y, x + 15, y + 15);
    if (!e)
        return -1;
    // The caller sets the state here, whereas elements such as number fields begin active; with a
    // state other than 1 the box ignores clicks until Change_Activity_PS.
    e->state = state;
    e->integer = value;
    e->code = code;
    plat_journal_add("FIELD", "logical " + ints({e->handle, x, y, code}));
    return e->handle;
}

int Add_Alternativ_Button_to_PS(int x, int y, int state, int, int *value, int option, int code)
{
    LOCK;
    Element *e = add(Kind::Alternative, x, y, x + 15, y + 15);
    if (!e)
        return -1;
    e->state = state;
    e->integer = value;
    e->option = option;
    e->code = code;
    plat_journal_add("FIELD", "alternative " + ints({e->handle, x, y, option, code}));
    return e->handle;
}

void Add_Aligned_Connected_Text_to_Button_of_PS(int button, const char *text, int colour, int, int font)
{
    int x, y;
    {
        LOCK;
        Sheet *s = nullptr;
        const Element *e = find(button, &s);
        if (!e || !text)
            return;
        // The text begins 5 pixels to the right of the button's box. The position is read under
        // the lock and kept in locals, as the drawing below happens after this hold has ended.
        x = e->x2 + 5 + s->dx;
        y = e->y1 + 12 + s->dy;
    }
    const int keep = pxQFgc();
    // A font of 0 selects 0x1000. Pop_RFont comes before the text and Push_RFont after it, and
    // both calls have to stay paired around the drawing.
    Pop_RFont(font ? font : 0x1000);
    pxFgc(colour);
    pxText(x, y, text, (int)std::strlen(text));
    Push_RFont();
    pxFgc(keep);
}

// ---- Scrollable areas: sliders and shape ------------------------------------------

namespace {

// Does not go through add, because the slider has to join the sheet that owns the area, which need
// not be the innermost one. It has no box of its own, and clicks pass it by.
int add_slider(int area, bool vertical)
{
    LOCK;
    Sheet *s = nullptr;
    Element *a = find(area, &s);
    if (!a || a->kind != Kind::Scroll)
        return -1;
    Element e;
    e.kind = Kind::Slider;
    e.handle = next_handle++;
    e.area = area;
    if (vertical)
        a->vslider = e.handle;  // a is not used after the push below
    plat_journal_add("AREA", "slider " + ints({e.handle, area}) + (vertical ? " v" : " h"));
    s->elements.push_back(e);
    return e.handle;
}

void set_speed(int slider, double speed)
{
    LOCK;
    Element *e = find(slider);
    // The negated comparison also refuses a speed that is not a number, and isfinite refuses
    // infinity, which wheel could not round to a step.
    if (!e || e->kind != Kind::Slider || !(speed > 0) || !std::isfinite(speed))
        return;
    e->speed = speed;
    plat_journal_add("AREA", "speed " + std::to_string(slider) + " " + number_text(speed));
}

} // namespace

int Add_VSlider_to_Scrollable_Area(int area, int, int, int, int) { return add_slider(area, true); }
int Add_HSlider_to_Scrollable_Area(int area, int, int, int, int) { return add_slider(area, false); }
void Set_VSlider_Speed(int slider, double speed) { set_speed(slider, speed); }
void Set_HSlider_Speed(int slider, double speed) { set_speed(slider, speed); }

void Reshape_Scrollable_Area_PS(int area, int x1, int y1, int x2, int y2, int, int, int, int)
{
    LOCK;
    Sheet *s = nullptr;
    Element *a = find(area, &s);
    if (!a || a->kind != Kind::Scroll)
        return;
    // The new box is given in screen coordinates, while elements are stored at the defined place,
    // so the displacement is taken off. On a sheet dragged by 10, an x1 of 110 is stored as 100.
    a->x1 = std::min(x1, x2) - s->dx;
    a->y1 = std::min(y1, y2) - s->dy;
    a->x2 = std::max(x1, x2) - s->dx;
    a->y2 = std::max(y1, y2) - s->dy;
    // A larger box shows more of the content and so lowers the largest origin: for a content width
    // of 500, growing from 200 to 300 lowers it from 300 to 200. The area is not painted here.
    a->ox = std::clamp(a->ox, 0, std::max(0, a->cw - (a->x2 - a->x1 + 1)));
    a->oy = std::clamp(a->oy, 0, std::max(0, a->ch - (a->y2 - a->y1 + 1)));
    plat_journal_add("AREA", "reshape " + ints({area, x1, y1, x2, y2}));
}

void Set_Scrollable_Area_PS_Frameflag(int area, int flag)
{
    LOCK;
    if (Element *a = find(area); a && a->kind == Kind::Scroll)
        plat_journal_add("AREA", "frame " + ints({area, flag}));
}

// ---- Start-up ----------------------------------------------------------------------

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
    // Makes Check_Prop_Sheet_Frames use this rectangle instead of its own default. Sheets already
    // defined are not moved.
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
    // Colour and font are changed around the one text call and put back afterwards, in the same
    // order as for the text beside a button. Coordinates are used as given, without the sheet's
    // displacement.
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
    // Returns a copy made under the lock, so later changes to the setup do not show in it.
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
    // Works on a fetched copy, so the routine may replace or remove itself while it runs. The
    // result is 1 when a routine ran and 0 when none is set.
    PlatIdleFct fn = plat_idle_function();
    if (!fn)
        return 0;
    fn();
    return 1;
}

// Brings the model back to its start, with no sheets, lists or routines. Open sheets are dropped
// without restoring the screen beneath them, and handles begin at 1 again, so the same sequence of
// calls receives the same handles.
void plat_sheet_reset_internal()
{
    LOCK;
    idle_function = nullptr;
    ui_setup = start_setup();
    sheets.clear();
    stringlists.clear();
    next_handle = 1;
    no_frame_next = false;
    call_allways = nullptr;
    call_allways_on = false;
}
