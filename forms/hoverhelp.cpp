// Hover help: hover areas, tooltips and hover pictures, the idle routine that
// shows them, and the picture and text button builders.
#include "forms/hoverhelp.h"

#include "forms/fieldlabels.h"
#include "forms/scrollarea.h"
#include "forms/toollaunch.h"
#include "platform/zudibutton.h"
#include "platform/zudizarada.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// What the idle routine has put on the screen: its screen rectangle and the
// pixels saved under it.
struct Shown {
    bool on = false;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // Filled by save_under and written back by restore_under; the buffer keeps its old contents
    // after a restore, so only `on` tells whether anything is showing.
    std::vector<unsigned char> saved;
};

// One instance holds everything. The area list lives as long as dialogs are open, while the tip
// and picture lists belong to the page being built. What is on the screen is kept apart from the
// lists, so it can still be removed after they are emptied.
struct HoverState {
    HoverArea areas[MAX_HOVER_AREAS];
    int area_count = 0;
    int active = 0;
    Tooltip tips[MAX_TOOLTIPS];
    int tip_count = 0;
    HoverPicture pictures[MAX_HOVER_PICTURES];
    int picture_count = 0;
    Shown tip, picture;
    HoverPicture shown_picture;  // a copy: the lists are emptied at every build
};

// The function-local static is constructed at the first call, so the builders need no separate
// set-up step.
HoverState& st()
{
    static HoverState s;
    return s;
}

// A null source gives an empty string. Longer text is cut to size - 1 characters and is still
// terminated, so a 100-byte field keeps at most 99.
void copy_text(char* dst, size_t size, const char* src)
{
    std::snprintf(dst, size, "%s", src ? src : "");
}

// Pop_RFont selects the font for the measurement and Push_RFont ends it, so the two must stay
// paired around pxQTxX. An empty text returns before the font is touched.
int width_0x1000(const char* text, int n)
{
    if (n <= 0) return 0;
    int s = 0, e = 0;
    Pop_RFont(0x1000);
    pxQTxX(text, n, &s, &e);
    Push_RFont();
    return e - s;
}

// Must run before anything is drawn into the rectangle, since it copies the pixels as they are
// now. The buffer gets its size from pxQSvR for the same four coordinates that pxSvRc then reads.
void save_under(Shown& s, int x1, int y1, int x2, int y2)
{
    s.x1 = x1;
    s.y1 = y1;
    s.x2 = x2;
    s.y2 = y2;
    s.saved.assign(static_cast<size_t>(pxQSvR(x1, y1, x2, y2)), 0);
    pxSvRc(x1, y1, x2, y2, s.saved.data());
    s.on = true;
}

// Can be called on every idle pass: once `on` is false it draws nothing.
void restore_under(Shown& s)
{
    if (s.on && !s.saved.empty()) pxStRc(s.x1, s.y1, s.saved.data());
    s.on = false;
}

// Content point of the mouse and the screen offset of the content of the
// current field area; false when that area has no hover entry.
struct Frame {
    int mx, my;   // mouse in content coordinates
    int ox, oy;   // screen = content + (ox, oy)
    int owner;
};

// Fills *f only when it returns true, so callers must not read it otherwise.
bool frame_of_area(Frame* f)
{
    const HoverArea* h = Hover_Area_Of(Get_Field_Area());
    if (!h) return false;
    int sx = 0, sy = 0;
    Inquire_Scroll_Position(h->area, &sx, &sy);
    // The displacement is read through the pointers on each call, so a sheet moved after
    // registration is followed; a null pointer counts as 0.
    int dx = h->dx ? *h->dx : 0, dy = h->dy ? *h->dy : 0;
    // Displacement moves the content with the sheet and scrolling moves it the other way. With x1
    // = 100, dx = 20 and sx = 30, ox is 90, and a mouse at 150 is at content x 60.
    f->ox = h->x1 + dx - sx;
    f->oy = h->y1 + dy - sy;
    f->mx = M_XPOS - f->ox;
    f->my = M_YPOS - f->oy;
    f->owner = h->escape;
    return true;
}

// The edges do not count: for x1 = 10 and x2 = 20 only 11 to 19 match, so two fields sharing an
// edge cannot both be hit there.
bool strictly_inside(int x, int y, int x1, int y1, int x2, int y2) { return x1 < x && x < x2 && y1 < y && y < y2; }

// Only the state 1 counts; another non-zero answer is treated as not active.
bool owner_active(int owner) { return ActivState_of_Button_PS(owner) == 1; }

// The transparent colour is stored as one colour value, but the drawing call wants its three
// components, so pxQCR splits it first.
void draw_picture(const HoverPicture& p, const char* name, int X1, int Y1, int X2, int Y2)
{
    int r = 0, g = 0, b = 0;
    pxQCR(p.transparent, &r, &g, &b);
    pxDrawPartialTransparentDIB(name, 0, 0, -1, -1, X1, Y1, X2, Y2, 201, -1, r, g, b);
}

// Text positions are stored in content coordinates and shifted by the frame here, so the text
// lands correctly after the page has been scrolled or moved.
void draw_text(const HoverPicture& p, const Frame& f, bool hovered)
{
    if (!p.text[0]) return;
    // Bit 0x10000 is a mark of this module and is removed before the font is selected. It asks for
    // a second stroke one pixel to the right while hovered, which makes the text look bolder.
    pxSFnt(p.font & ~0x10000);
    pxFgc(p.text_colour);
    int n = static_cast<int>(std::strlen(p.text));
    pxText(p.text_x + f.ox, p.text_y + f.oy, p.text, n);
    if (hovered && (p.font & 0x10000)) pxText(p.text_x + f.ox + 1, p.text_y + f.oy, p.text, n);
}

// Called on each idle pass. A null f means no hover entry for the current area; then nothing can
// be hit and a box still showing is taken away.
void tooltips(const Frame* f)
{
    HoverState& s = st();
    const Tooltip* hit = nullptr;
    if (f) {
        // The scan stops at the first hit, so of overlapping fields the one registered first wins.
        for (int i = 0; i < s.tip_count && !hit; ++i) {
            const Tooltip& t = s.tips[i];
            if (owner_active(t.owner) && strictly_inside(f->mx, f->my, t.x1, t.y1, t.x2, t.y2)) hit = &t;
        }
    }
    if (!hit) {
        restore_under(s.tip);
        return;
    }
    if (s.tip.on) return;  // the first box stays until the mouse has left all fields
    int px = (hit->x1 + hit->x2) / 2 + f->ox;
    // The box starts at the middle of the field, or ends there for align 3. For a field from 100
    // to 140 and a width of 80 it spans 120 to 200, or 40 to 120.
    int left = hit->align == 3 ? px - hit->width : px;
    // Five pixels stay free between field and box. With y1 = 50, y2 = 64, no offset and a height
    // of 30, the box runs from 69 to 99 below, or from 15 to 45 above.
    int top = hit->below ? hit->y2 + f->oy + 5 : hit->y1 + f->oy - hit->height - 5;
    int right = left + hit->width, bottom = top + hit->height;
    // The save has to come before the first pxRect, or the box itself would be saved and put back
    // later.
    save_under(s.tip, left, top, right, bottom);
    pxFgc(Nearest_Color_Index(255, 255, 255));
    pxRect(left, top, right, bottom);
    pxFgc(Nearest_Color_Index(64, 64, 64));
    pxLine(left, top, right, top);
    pxLine(right, top, right, bottom);
    pxLine(right, bottom, left, bottom);
    pxLine(left, bottom, left, top);
    pxSFnt(0x1000);
    // Baselines are 12 pixels apart, matching the height of lines * 12 + 6 set in
    // Set_Field_Tooltip; the last one is 6 pixels above the bottom edge.
    for (int k = 0; k < hit->lines; ++k)
        pxText(left + 3, top + 12 + 12 * k, hit->line[k], static_cast<int>(std::strlen(hit->line[k])));
}

// Like tooltips, but leaving has two ways: a record with a normal face is repainted, one without
// gets the saved pixels back.
void hover_pictures(const Frame* f)
{
    HoverState& s = st();
    const HoverPicture* hit = nullptr;
    if (f) {
        for (int i = 0; i < s.picture_count && !hit; ++i) {
            const HoverPicture& p = s.pictures[i];
            if (owner_active(p.owner) && strictly_inside(f->mx, f->my, p.x1, p.y1, p.x2, p.y2)) hit = &p;
        }
    }
    if (hit) {
        // While one picture is up no other is drawn, even if the mouse has gone straight to a
        // neighbour; it must first be over no record for one pass.
        if (s.picture.on) return;
        int X1 = hit->x1 + f->ox, Y1 = hit->y1 + f->oy, X2 = hit->x2 + f->ox, Y2 = hit->y2 + f->oy;
        save_under(s.picture, X1, Y1, X2, Y2);
        // A framed hover text has no hover picture, so only its text is drawn again over what is
        // already there.
        if (hit->hover[0]) draw_picture(*hit, hit->hover, X1, Y1, X2, Y2);
        draw_text(*hit, *f, true);
        s.shown_picture = *hit;
        return;
    }
    // From here on nothing is hit. The record comes from the copy, since the list entry may have
    // been cleared or reused.
    if (!s.picture.on) return;
    const HoverPicture& p = s.shown_picture;
    // The repaint also needs f, because the text is placed through its offsets; without a frame
    // the saved pixels are used.
    if (p.normal[0] && f) {
        // The normal face again; its text is drawn over it as the page drew it.
        draw_picture(p, p.normal, s.picture.x1, s.picture.y1, s.picture.x2, s.picture.y2);
        draw_text(p, *f, false);
        // Only the flag is cleared here: the saved pixels are not needed and the next save_under
        // overwrites them.
        s.picture.on = false;
    } else {
        restore_under(s.picture);
    }
}

// Turns an anchor point into the top left corner. Coordinates are rounded first and halves are
// whole pixels: x = 100.4 and w = 31 give 69 for halign 1, 85 for halign 4 and 100 otherwise.
void picture_rect(double x, double y, int w, int h, int valign, int halign, int* x1, int* y1)
{
    int X = static_cast<int>(std::lround(x)), Y = static_cast<int>(std::lround(y));
    *x1 = halign == 1 ? X - w : halign == 4 ? X - w / 2 : X;
    *y1 = valign == 2 ? Y - h : valign == 4 ? Y - h / 2 : Y;
}

// Gives -1, the default owner of a record, when the area has no hover entry.
int owner_of(int area)
{
    const HoverArea* h = Hover_Area_Of(area);
    return h ? h->escape : -1;
}

// Takes the next free slot, or gives null with the count unchanged when the table is full. The
// slot is reset because Clear_Hover_Lists only zeroes the counts and leaves old names and texts in
// place.
HoverPicture* new_picture()
{
    HoverState& s = st();
    if (s.picture_count >= MAX_HOVER_PICTURES) return nullptr;
    HoverPicture* p = &s.pictures[s.picture_count++];
    *p = HoverPicture();
    return p;
}

int white() { return Nearest_RGB_Color(255, 255, 255); }

// The rectangle, frame, centred text and choice region of a framed hover
// text or a text button; the hover record when hover help is active.
HoverPicture* framed_text(int area, int x, int y, int w, int valign, int halign, int text_colour, int frame_colour,
                          const char* text, intptr_t value, intptr_t* target, int active, const char* background)
{
    // The height is fixed at 18, hence the 18 and 9 for bottom and middle alignment.
    int x1 = halign == 1 ? x - w : halign == 4 ? x - w / 2 : x;
    int y1 = valign == 2 ? y - 18 : valign == 4 ? y - 9 : y;
    int x2 = x1 + w, y2 = y1 + 18;
    // The background is added before the frame and the text, which belong on top of it.
    if (background) Add_Picture_to_Scroll_Area(area, background, x1, y1, x2, y2, white());
    // An inactive button gets no choice region, so it is visible but cannot be picked.
    if (active) {
        Add_Choice_Region_to_Scroll_Area(area, x1, y1, x2, y2, value, target);
        Set_Choice_Region_Cursor(area, 18);
    }
    Add_Line_to_Scroll_Area(area, x1, y1, x2, y1, frame_colour);
    Add_Line_to_Scroll_Area(area, x2, y1, x2, y2, frame_colour);
    Add_Line_to_Scroll_Area(area, x2, y2, x1, y2, frame_colour);
    Add_Line_to_Scroll_Area(area, x1, y2, x1, y1, frame_colour);
    Pop_RFont(0);
    int tw = Markup_Text_Width(text);
    Push_RFont();
    // Centres the text with 3 pixels added to its measured width: w = 100 and tw = 47 give (99 -
    // 50) / 2 = 24 pixels from the left edge.
    int tx = x1 + ((w - 1) - (tw + 3)) / 2, ty = y1 + 14;
    Add_Text_to_Scroll_Area(area, tx, ty, text ? text : "", 0, text_colour, 0);
    // Null means only that no hover record was made; the visible parts have been added by now.
    if (!st().active) return nullptr;
    HoverPicture* p = new_picture();
    if (!p) return nullptr;
    p->owner = owner_of(area);
    p->x1 = x1;
    p->x2 = x2;
    p->y1 = y1;
    p->y2 = y2;
    p->transparent = white();
    copy_text(p->text, sizeof p->text, text);
    // Only active texts get the second-stroke mark that draw_text looks for.
    p->font = active ? 0x10000 : 0;
    p->text_x = tx;
    p->text_y = ty;
    p->text_colour = text_colour;
    return p;
}

// Passed by address to several builders that take an int*, so it cannot be const and must stay 0.
int g_disabled = 0;  // enable value of buttons that cannot work

}  // namespace

int Register_Hover_Area(int escape, int area, int x1, int y1, int x2, int y2, const int* dx, const int* dy)
{
    HoverState& s = st();
    if (s.area_count >= MAX_HOVER_AREAS) return -1;
    int index = s.area_count++;
    // dx and dy are stored as pointers and read at idle time, so the variables behind them must
    // outlive this entry.
    s.areas[index] = HoverArea{escape, area, x1, y1, x2, y2, dx, dy};
    // The count reaches 1 only on the step from 0, so further dialogs do not install the routine
    // again, while a registration after the last release does.
    if (s.area_count == 1) {
        Define_Call_Allways_Function(Hover_Idle_Callback);
        Activate_Call_Allways_Function(1);
        s.active = 1;
    }
    return index;
}

// Drops the entry registered last, whichever dialog calls, so areas have to be released in the
// reverse order of registration.
void Release_Hover_Area()
{
    HoverState& s = st();
    if (s.area_count > 0) --s.area_count;
    if (s.area_count == 0) {
        Activate_Call_Allways_Function(0);
        s.active = 0;
    }
}

void Resume_Hover_Callback(int flag) { Activate_Call_Allways_Function(flag && st().active ? 1 : 0); }

int Hover_Active() { return st().active; }
int Hover_Area_Count() { return st().area_count; }

const HoverArea* Hover_Area_At(int index)
{
    return index >= 0 && index < st().area_count ? &st().areas[index] : nullptr;
}

const HoverArea* Hover_Area_Of(int area)
{
    if (area < 0) return nullptr;
    const HoverArea* found = nullptr;
    // There is no early exit on purpose of the result: a later entry for the same slot replaces an
    // earlier find.
    for (int i = 0; i < st().area_count; ++i)
        if (st().areas[i].area == area) found = &st().areas[i];
    return found;
}

// Works on the rectangle and enable value of the last field, so it must be called right after that
// field is built and before the next one.
const Tooltip* Set_Field_Tooltip(const char* text, int below, int align)
{
    HoverState& s = st();
    int x1, x2, y1, y2, enable;
    Get_Last_Field(&x1, &x2, &y1, &y2, &enable);
    if (!s.active || !enable || !text || s.tip_count >= MAX_TOOLTIPS) return nullptr;
    Tooltip& t = s.tips[s.tip_count++];
    t = Tooltip();
    const char* p = text;
    while (*p && t.lines < TOOLTIP_LINES) {
        size_t n = std::strcspn(p, "\n");
        // A line buffer holds 99 characters and the terminator. A line of 120 characters becomes
        // one of 99 and one of 21, and both count towards the limit of five.
        size_t take = n < 99 ? n : 99;  // a longer line goes on in the next one
        std::memcpy(t.line[t.lines], p, take);
        t.line[t.lines][take] = '\0';
        ++t.lines;
        p += take;
        // The newline is skipped only when its whole line was taken. This also moves past an empty
        // line, so the loop always advances, and a line of exactly 99 characters leaves no empty
        // line behind.
        if (take == n && *p == '\n') ++p;
    }
    int widest = 0;
    for (int k = 0; k < t.lines; ++k) {
        int w = width_0x1000(t.line[k], static_cast<int>(std::strlen(t.line[k])));
        // Each line that has a width gets 3 extra pixels and the box 6 more: a widest line of 60
        // gives 63 and then a box of 69.
        int lw = w > 0 ? w + 3 : 0;
        if (lw > widest) widest = lw;
    }
    t.width = 6 + widest;
    t.height = t.lines * 12 + 6;
    t.owner = owner_of(Get_Field_Area());
    t.x1 = x1;
    t.x2 = x2;
    t.y1 = y1;
    t.y2 = y2;
    t.below = below;
    t.align = align;
    return &t;
}

int Tooltip_Count() { return st().tip_count; }
const Tooltip* Tooltip_At(int index) { return index >= 0 && index < st().tip_count ? &st().tips[index] : nullptr; }
int Hover_Picture_Count() { return st().picture_count; }

const HoverPicture* Hover_Picture_At(int index)
{
    return index >= 0 && index < st().picture_count ? &st().pictures[index] : nullptr;
}

// Only the counts are reset, so pointers handed out earlier soon refer to reused records. A
// tooltip or picture on the screen stays until the idle routine removes it.
void Clear_Hover_Lists()
{
    st().tip_count = 0;
    st().picture_count = 0;
}

void Hover_Idle_Callback()
{
    // Both steps share one frame, so they judge the same mouse position and the same scroll
    // offset.
    Frame f;
    bool have = frame_of_area(&f);
    tooltips(have ? &f : nullptr);
    hover_pictures(have ? &f : nullptr);
}

int Tooltip_Shown() { return st().tip.on ? 1 : 0; }
int Hover_Picture_Shown() { return st().picture.on ? 1 : 0; }

void Add_Picture_Choice(int area, double x, double y, int w, int h, int valign, int halign, const char* picture,
                        const char* inactive_picture, int transparent, intptr_t value, intptr_t* target,
                        int active)
{
    int x1, y1;
    picture_rect(x, y, w, h, valign, halign, &x1, &y1);
    // Makes the picture the last field, so that a following Set_Field_Tooltip attaches to it. The
    // argument order is both x values, then both y values. With active 0 that call drops the
    // tooltip.
    Set_Last_Field_Rect(x1, x1 + w, y1, y1 + h);
    Set_Last_Field_Enable(active);
    if (active) {
        Add_Picture_to_Scroll_Area(area, picture, x1, y1, x1 + w, y1 + h, transparent);
        Add_Choice_Region_to_Scroll_Area(area, x1, y1, x1 + w, y1 + h, value, target);
        Set_Choice_Region_Cursor(area, 18);
    } else {
        Add_Picture_to_Scroll_Area(area, inactive_picture, x1, y1, x1 + w, y1 + h, transparent);
    }
}

void Add_Hover_Picture_Choice(int area, double x, double y, int w, int h, int valign, int halign,
                              const char* picture, const char* inactive_picture, int transparent, intptr_t value,
                              intptr_t* target, int active, const char* hover_picture,
                              const char* inactive_hover_picture)
{
    Add_Picture_Choice(area, x, y, w, h, valign, halign, picture, inactive_picture, transparent, value, target,
                       active);
    const char* hover = active ? hover_picture : inactive_hover_picture;
    // The choice itself has been built by now; without hover help or a hover picture for this
    // state, just the record is left out.
    if (!st().active || !hover || !*hover) return;
    HoverPicture* p = new_picture();
    if (!p) return;
    int x1, y1;
    // The same rounding as in Add_Picture_Choice, so the hover face covers exactly the picture
    // drawn there.
    picture_rect(x, y, w, h, valign, halign, &x1, &y1);
    p->owner = owner_of(area);
    // With the normal face recorded, hover_pictures can repaint it when the mouse leaves.
    copy_text(p->normal, sizeof p->normal, active ? picture : inactive_picture);
    copy_text(p->hover, sizeof p->hover, hover);
    p->x1 = x1;
    p->x2 = x1 + w;
    p->y1 = y1;
    p->y2 = y1 + h;
    p->transparent = transparent;
    p->text_colour = BLACK_CI;
}

namespace {

void picture_option(int area, int x, int y, bool chosen, int* enable, const char* const pictures[4])
{
    // A null enable pointer counts as enabled.
    bool on = !enable || *enable;
    // Chosen or not picks 0 or 1 and disabled adds 2, so not chosen and disabled is picture 3. A
    // null array or entry draws nothing.
    const char* pic = pictures ? pictures[(chosen ? 0 : 1) + (on ? 0 : 2)] : nullptr;
    if (pic) Add_Picture_to_Scroll_Area(area, pic, x, y - 10, x + 12, y + 2, WHITE_CI);
}

}  // namespace

void Add_Picture_Radio(int area, int x, int y, int value, int* target, const char* const pictures[4], int* enable)
{
    Add_Radio_to_Scroll_Area(area, x + 20, y, nullptr, 0, WHITE_CI, value, target, enable);
    // The picture is picked from *target as it stands during the build; a null target counts as
    // not chosen.
    picture_option(area, x, y, target && *target == value, enable, pictures);
}

void Add_Picture_Checkbox(int area, int x, int y, int* value, const char* const pictures[4], int* enable)
{
    Add_Checkbox_to_Scroll_Area(area, x + 20, y, nullptr, 0, WHITE_CI, value, enable);
    picture_option(area, x, y, value && *value, enable, pictures);
}

const HoverPicture* Add_Framed_Hover_Text(int area, int x, int y, int w, int valign, int halign, int text_colour,
                                          int frame_colour, const char* text, intptr_t value, intptr_t* target,
                                          int active)
{
    // The inactive greys replace whatever colours the caller passed.
    if (!active) {
        frame_colour = Nearest_RGB_Color(196, 196, 196);
        text_colour = Nearest_RGB_Color(198, 195, 198);
    }
    return framed_text(area, x, y, w, valign, halign, text_colour, frame_colour, text, value, target, active,
                       nullptr);
}

const HoverPicture* Add_Text_Button(int area, int x, int y, int w, int valign, int halign, const char* text,
                                    intptr_t value, intptr_t* target, int active)
{
    HoverPicture* p;
    if (active) {
        p = framed_text(area, x, y, w, valign, halign, BLACK_CI, Nearest_RGB_Color(144, 144, 144), text, value,
                        target, 1, "textbuttonbg.bmp");
    } else {
        p = framed_text(area, x, y, w, valign, halign, Nearest_RGB_Color(198, 195, 198),
                        Nearest_RGB_Color(196, 196, 196), text, value, target, 0, "TextButtonBgInaktive.bmp");
    }
    // The names are filled in afterwards because framed_text leaves them empty; p is null when
    // hover help is off or the table is full.
    if (p) {
        copy_text(p->normal, sizeof p->normal, active ? "TextButtonBg.bmp" : "TextButtonBgInaktive.bmp");
        copy_text(p->hover, sizeof p->hover, active ? "TextButtonBg_ro.bmp" : "TextButtonBgInaktive_ro.bmp");
    }
    return p;
}

int Add_Delete_Collectives_Button(int x, int y, const char* tooltip, int value, int* target, int* enable)
{
    int area = Get_Field_Area();
    Add_Button_to_Scroll_Area(area, x, y, 51, 36, "SniGrImportButton.bmp", 36, Nearest_RGB_Color(198, 222, 228), 18,
                              tooltip, value, target, enable);
    if (area < 0) return area;
    return Add_Label_If_Area(x + 51, y + 12, ".... alle Lastkollektive l\x94schen", enable);
}

int Add_Component_Import_Button(int x, int y, const char* text, int value, int* target, int* active)
{
    int area = Get_Field_Area();
    // Labels and button work only with the selection tool installed.
    int* on = CutSelct_Present() ? active : &g_disabled;
    // The literal is split after \xE1 because a hex escape takes in all hex digits that follow,
    // and the "e" of the next word is one. From here on w grows by the width of each part, and the
    // next part starts at x + w.
    int w = Add_Label_If_Area(x, y, text ? text : "Lagergr\x94\xE1" "en importieren aus ", on);
    if (active && *active) {
        Add_Picture_to_Scroll_Area(area, "Sni7W.bmp", x + w, y - 11, x + w + 55, y + 3, white());
        w += 55;
    } else {
        w += Add_Label_If_Area(x + w, y, "7W-", on);
    }
    w += Add_Label_If_Area(x + w, y, "Programmen ...", on);
    Add_Button_to_Scroll_Area(area, x + w + 3, y - 23, 51, 33, "SniGrImportButton.bmp", 0, white(), 18,
                              "Werte aus KBZ-Bauteil\nimportieren", value, target, on);
    // 3 pixels of gap and the 51 of the button: parts of 100, 55 and 90 give 245 and an answer of
    // 299.
    return w + 54;
}

int Add_Ascii_Import_Button(int x, int y, const char* text, int value, int* target, int* active)
{
    int area = Get_Field_Area();
    char label[256];
    // A label longer than 255 characters is cut, never written past the buffer.
    std::snprintf(label, sizeof label, "%s Datei ...", text ? text : "Lastkollektive importieren aus");
    int w = Add_Label_If_Area(x, y, label, active);
    Add_Button_to_Scroll_Area(area, x + w + 3, y - 16, 51, 36, "SniGrImportButton.bmp", 76, white(), 18,
                              "Werte aus ASCII-Datei\nimportieren", value, target, active);
    return w + 54;
}

int Add_Explorer_Button(int x, int y, int value, int* target, int* enable)
{
    return Add_Button_to_Scroll_Area(Get_Field_Area(), x, y, 38, 38, "deskbuts.bmp", 250,
                                     Nearest_RGB_Color(255, 251, 240), 18, "Aufruf Eplorer um Datei zu finden",
                                     value, target, enable);
}

void Reset_Hover_Help()
{
    HoverState& s = st();
    s.area_count = s.tip_count = s.picture_count = 0;
    s.active = 0;
    // Fresh values drop the saved pixels without drawing them back.
    s.tip = Shown();
    s.picture = Shown();
    s.shown_picture = HoverPicture();
}
