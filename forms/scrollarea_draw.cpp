// Drawing of scroll areas: the redraw the sheet area calls, every item type
// at its content position less the origin, the glyphs of options and lists.
#include "forms/scrollarea.h"
#include "forms/scrollarea_internal.h"

#include "platform/dadovarevaz.h"
#include "platform/zudizarada.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// Paints a scroll area into its window on the screen. The sheet area's redraw enters through
// Scroll_Area_Redraw_Callback, which passes an active area on to Draw_Scroll_Area; that saves the
// colour and view, clips to the window, fills the background and hands the items in turn to
// draw_item. There content positions become screen positions and the item type picks the drawing.
// The grey, black and white of frames and disabled items are kept between calls and looked up
// again when Scroll_Generation changes. The glyph rows below must stay in the order of
// ScrollGlyph, which indexes them.
const unsigned char kGlyphs[7][26] = {
    // checkbox on, 13 x 13
    {0xff, 0xf8, 0xff, 0xf8, 0xc0, 0x18, 0xc0, 0x58, 0xc0, 0xd8, 0xd1, 0xd8, 0xdb,
     0x98, 0xdf, 0x18, 0xce, 0x18, 0xc4, 0x18, 0xc0, 0x18, 0xff, 0xf8, 0xff, 0xf8},
    // checkbox off
    {0xff, 0xf8, 0xff, 0xf8, 0xc0, 0x18, 0xc0, 0x18, 0xc0, 0x18, 0xc0, 0x18, 0xc0,
     0x18, 0xc0, 0x18, 0xc0, 0x18, 0xc0, 0x18, 0xc0, 0x18, 0xff, 0xf8, 0xff, 0xf8},
    // radio on, 12 x 12
    {0x0f, 0x00, 0x3f, 0xc0, 0x70, 0xe0, 0x60, 0x60, 0xc6, 0x30, 0xcf, 0x30, 0xcf,
     0x30, 0xc6, 0x30, 0x60, 0x60, 0x70, 0xe0, 0x3f, 0xc0, 0x0f, 0x00},
    // radio off
    {0x0f, 0x00, 0x3f, 0xc0, 0x70, 0xe0, 0x60, 0x60, 0xc0, 0x30, 0xc0, 0x30, 0xc0,
     0x30, 0xc0, 0x30, 0x60, 0x60, 0x70, 0xe0, 0x3f, 0xc0, 0x0f, 0x00},
    // arrow-down box, 13 x 13
    {0xff, 0xf8, 0x80, 0x08, 0x80, 0x08, 0x80, 0x08, 0x80, 0x08, 0xbf, 0xe8, 0x9f,
     0xc8, 0x8f, 0x88, 0x87, 0x08, 0x82, 0x08, 0x80, 0x08, 0x80, 0x08, 0xff, 0xf8},
    // arrow-up box
    {0xff, 0xf8, 0x80, 0x08, 0x80, 0x08, 0x80, 0x08, 0x82, 0x08, 0x87, 0x08, 0x8f,
     0x88, 0x9f, 0xc8, 0xbf, 0xe8, 0x80, 0x08, 0x80, 0x08, 0x80, 0x08, 0xff, 0xf8},
    // dot, 11 x 11
    {0x00, 0x00, 0x1f, 0x00, 0x3f, 0x80, 0x7f, 0xc0, 0x7f, 0xc0, 0x7f, 0xc0, 0x7f,
     0xc0, 0x7f, 0xc0, 0x3f, 0x80, 0x1f, 0x00, 0x00, 0x00},
};

// Generation the kept colours belong to; -1 matches no count of resets, so the first use looks
// them up.
int g_colours_generation = -1;
ScrollColours g_colours;

// Next even number: 31 gives 32, 32 stays 32.
int even_up(int v) { return v + (v & 1); }

// Text at the point in the current colour and the font; kind 1 bold.
void draw_text(int x, int y, const char* text, int font, int kind)
{
    // str() is null for an item without text, so this test must come before strlen.
    if (!text || !*text) return;
    int len = static_cast<int>(std::strlen(text));
    // Pop_RFont takes the font and Push_RFont ends its use, in this order; a return between the
    // two would leave the font changed for later drawing.
    Pop_RFont(font);
    pxText(x, y, text, len);
    // Bold is the same text drawn again one pixel to the right; other kinds are drawn once.
    if (kind == 1) pxText(x + 1, y, text, len);
    Push_RFont();
}

bool outside(int x1, int y1, int x2, int y2, int X1, int Y1, int X2, int Y2)
{
    // Takes the corners in any order, as a line may run right to left: from x 50 to x 10 with X1 =
    // 20, the larger x is 50, so the line is kept. Touching the window's edge counts as being in
    // it.
    return std::max(x1, x2) < X1 || std::max(y1, y2) < Y1 || std::min(x1, x2) > X2 || std::min(y1, y2) > Y2;
}

void text_with_shadow(const ScrollArea& a, const ScrollAreaItem& it, int x, int y)
{
    // For these types x2 is the emphasis kind, not a corner. Kinds 2 and 3 get a shadow mixed from
    // background and text colour: a background part of 200 and a text part of 0 give 130 for kind
    // 2 and 180, much fainter, for kind 3. The shadow goes first so that the text covers it.
    if (it.x2 == 2 || it.x2 == 3) {
        double wa = it.x2 == 2 ? 0.65 : 0.9, wb = it.x2 == 2 ? 0.35 : 0.1;
        int br, bg, bb, tr, tg, tb;
        pxQCR(a.background, &br, &bg, &bb);
        pxQCR(it.colour, &tr, &tg, &tb);
        pxFgc(Nearest_RGB_Color(static_cast<int>(wa * br + wb * tr), static_cast<int>(wa * bg + wb * tg),
                                static_cast<int>(wa * bb + wb * tb)));
        draw_text(x + 1, y, it.str(), it.font, 0);
    }
    pxFgc(it.colour);
    draw_text(x, y, it.str(), it.font, it.x2);
}

void option(const ScrollAreaItem& it, int x, int y)
{
    const ScrollColours& c = Scroll_Colours();
    int colour = it.enabled() ? it.colour : c.grey;
    pxFgc(colour);
    draw_text(x, y, it.str(), it.font, it.x2);
    // A checkbox is on for any value but 0. Radio buttons share one int and each compares it with
    // its own aux_a: with aux_a 1, 2 and 3 and a value of 2, the second is on. Without a bound int
    // the option shows as off.
    bool on = it.value && (it.type == SCROLL_CHECKBOX ? *it.value != 0 : *it.value == it.aux_a);
    const void* picture = on ? it.image : it.image_off;
    // The pictures are chosen per state, so an option with a picture for on but none for off falls
    // back to the built-in glyph when off.
    if (picture) {
        Draw_TreeViewImage(picture, x - 13, y - 3, colour);
    } else if (it.type == SCROLL_CHECKBOX) {
        // The corners are inclusive: x - 20 to x - 8 is the 13 pixels of the checkbox, while the
        // radio glyph below ends at x - 9 for its 12. click() tests the same place, so move both
        // together.
        pxMask(x - 20, y - 10, x - 8, y + 2, Scroll_Glyph(on ? GLYPH_CHECK_ON : GLYPH_CHECK_OFF), 2);
    } else {
        pxMask(x - 20, y - 10, x - 9, y + 1, Scroll_Glyph(on ? GLYPH_RADIO_ON : GLYPH_RADIO_OFF), 2);
    }
}

// Number and text fields: the shown text on white (enabled) in a dotted frame.
void field(const ScrollAreaItem& it, int x, int y)
{
    const ScrollColours& c = Scroll_Colours();
    std::string shown;
    int font = it.font;
    bool on = it.enabled();
    // A disabled field with a substitute text shows that text in font 0x1000 and leaves the bound
    // value unread.
    if (!on && it.has_text2) {
        shown = it.text2;
        font = 0x1000;
    } else if (it.type == SCROLL_NUMBER) {
        shown = Scroll_Format_Number(it.str(), it.number ? *it.number : 0.0);
        // Cuts to aux_a characters: 123.456 with aux_a 5 shows 123.4. The max keeps a negative
        // limit from becoming a huge size_t, and the min keeps resize from padding a short text
        // with zero characters.
        shown.resize(std::min<size_t>(shown.size(), static_cast<size_t>(std::max(0, it.aux_a))));
    } else {
        shown.assign(it.buffer, strnlen(it.buffer, 511));
        shown.resize(std::min<size_t>(shown.size(), static_cast<size_t>(std::max(0, it.y2))));
    }
    // An even text width puts the frame's sides an even distance apart: 31 becomes 32 and the
    // sides stand 46 apart, whole periods of the two-pixel dot pattern.
    int tw = even_up(Scroll_Text_Width(shown.c_str(), font));
    if (on) {
        // The white fill shares its top and bottom rows with the frame, so the frame has to be
        // drawn after it.
        pxFgc(c.white);
        pxRect(x - 6, y - 13, x + tw + 6, y + 5);
    }
    pxFgc(it.colour);
    draw_text(x, y, shown.c_str(), font, it.x2);
    Scroll_Dotted_Rect(x - 7, y - 13, x + tw + 7, y + 5, on ? c.black : c.grey);
}

void string_list(const ScrollAreaItem& it, int x, int y, int X1, int Y1, int X2, int Y2)
{
    const ScrollColours& c = Scroll_Colours();
    bool on = it.enabled();
    int pw = even_up(it.aux_a);
    if (on) {
        pxFgc(c.white);
        pxRect(x - 6, y - 13, x + pw + 24, y + 5);
    }
    int index = it.value ? *it.value : 0;
    // An index outside the entries, or no entries at all, leaves the field empty but still framed
    // and with its arrow.
    if (it.entries && index >= 0 && index < it.aux_b) {
        const ScrollListEntry& e = it.entries[index];
        std::string text(e.text ? e.text : "", e.text ? strnlen(e.text, 511) : 0);
        // A long entry is cut before the arrow box by narrowing the view. With x 40 and pw 100 the
        // cut is at 146; if the window ends before that, the view stays as it is, since setting it
        // would widen the drawing past the window. The full view must be back before the arrow is
        // drawn.
        bool clip = x + pw + 6 < X2;
        if (clip) pxView(X1, Y1, x + pw + 6, Y2);
        pxFgc(e.colour);
        draw_text(x, y, text.c_str(), it.font, it.x2);
        if (clip) pxView(X1, Y1, X2, Y2);
    }
    int frame = on ? c.black : c.grey;
    Scroll_Dotted_Rect(x - 7, y - 13, x + pw + 25, y + 5, frame);
    pxFgc(frame);
    pxMask(x + pw + 10, y - 10, x + pw + 22, y + 2, Scroll_Glyph(GLYPH_ARROW_DOWN), 2);
}

void picture_list(const ScrollAreaItem& it, int x, int y, int X1, int Y1, int X2, int Y2)
{
    const ScrollColours& c = Scroll_Colours();
    int iw = it.x2, ih = it.y2;
    // The 20 extra pixels hold the arrow. The height is made even as well: ih 16 gives 22 and ih
    // 15 gives 20.
    int n = even_up(iw) + 20, m = ih + 5 + (ih % 2 == 0 ? 1 : 0);
    if (outside(x, y, x + n, y + m, X1, Y1, X2, Y2)) return;
    bool on = it.enabled();
    if (on) {
        pxFgc(c.white);
        pxRect(x, y, x + n, y + m);
    }
    int frame = on ? c.black : c.grey;
    Scroll_Dotted_Rect(x, y, x + n, y + m, frame);
    pxFgc(frame);
    pxMask(x + n - 15, y + 3, x + n - 3, y + 15, Scroll_Glyph(GLYPH_ARROW_DOWN), 2);
    int index = it.value ? *it.value : 0;
    // The picture holds the enabled images in its left column and the disabled ones in the next,
    // one row of height ih per entry: index 3 with ih 16 starts at row 48.
    int sx = on ? 0 : iw;
    pxDrawPartialTransparentDIB(it.text.c_str(), sx, index * ih, sx + iw, index * ih + ih, x + 3, y + 3,
                                x + iw + 2, y + ih + 2, 201, -1, 255, 255, 255);
}

void button(const ScrollAreaItem& it, int x1, int y1, int x2, int y2)
{
    int w = it.x2 - it.x1, h = it.y2 - it.y1;
    // Column 0 of the button picture is the disabled look and column 1 the normal one; aux_a is
    // the top row of this button's images. The hovered and pressed columns are drawn by
    // button_image in the input handling, so a redraw returns the button to its normal look.
    int sx = it.enabled() ? w : 0;
    int r, g, b;
    pxQCR(it.aux_b, &r, &g, &b);
    pxDrawPartialTransparentDIB(it.text.c_str(), sx, it.aux_a, sx + w - 1, it.aux_a + h - 1, x1, y1, x2 - 1, y2 - 1,
                                201, -1, r, g, b);
}

void draw_item(const ScrollArea& a, ScrollAreaItem& it, int ox, int oy, int X1, int Y1, int X2, int Y2)
{
    // Content to screen: a window at X1 = 100 with origin 20 puts an item at 30 on pixel 110. The
    // second corner below has a meaning only for types that keep a corner in x2 and y2.
    const int x = X1 + it.x1 - ox, y = Y1 + it.y1 - oy;
    const int xe = X1 + it.x2 - ox, ye = Y1 + it.y2 - oy;
    int r, g, b;
    switch (it.type) {
    case SCROLL_TEXT:
        // y is the baseline and the text stands above it, so a baseline up to 12 pixels below the
        // window can still show. The left side is not tested, as the width is not known here; the
        // view clips it.
        if (y < Y1 || y > Y2 + 12 || x > X2) return;
        text_with_shadow(a, it, x, y);
        break;
    case SCROLL_LINE:
        if (outside(x, y, xe, ye, X1, Y1, X2, Y2)) return;
        pxFgc(it.colour);
        pxLine(x, y, xe, ye);
        break;
    case SCROLL_PICTURE:
        pxQCR(it.colour, &r, &g, &b);
        if (it.aux_a)  // pinned: does not scroll
            pxDrawTransparentDIB(it.text.c_str(), X1 + it.x1, Y1 + it.y1, X1 + it.x2, Y1 + it.y2, 201, -1, r, g, b);
        else
            pxDrawTransparentDIB(it.text.c_str(), x, y, xe, ye, 201, -1, r, g, b);
        break;
    case SCROLL_CUSTOM:
        // Called on each redraw with screen corners, even when the item is scrolled out of the
        // window; the view set by Draw_Scroll_Area is in force meanwhile.
        if (it.draw) it.draw(x, y, xe, ye, it.user);
        break;
    case SCROLL_MASK:
        if (!it.mask || !it.mask->rows || outside(x, y, xe, ye, X1, Y1, X2, Y2)) return;
        pxFgc(it.colour);
        pxMask(x, y, xe, ye, it.mask->rows, it.mask->row_bytes);
        break;
    case SCROLL_ROTATED: {
        int len = static_cast<int>(it.text.size());
        pxFgc(it.colour);
        Pop_RFont(it.font);
        pxBTxt(x, y, x, y, it.text.c_str(), len, it.y2);
        if (it.x2 == 1) {
            int ex = it.y2 == 512 ? x - 1 : it.y2 == 0 ? x + 1 : x;
            int ey = it.y2 == 1024 ? y + 1 : it.y2 == 256 ? y - 1 : y;
            pxBTxt(ex, ey, ex, ey, it.text.c_str(), len, it.y2);
        }
        Push_RFont();
        break;
    }
    case SCROLL_CHECKBOX:
    case SCROLL_RADIO:
        option(it, x, y);
        break;
    case SCROLL_CHOICE_TEXT:
        // The selected choice gets a bar in colour aux_b, painted before the text so that it lies
        // behind it.
        if (it.target && *it.target == it.choice) {
            pxFgc(it.aux_b);
            pxRect(x - 2, y - 10, x + Scroll_Text_Width(it.str(), it.font) + 4, y + 2);
        }
        pxFgc(it.colour);
        draw_text(x, y, it.str(), it.font, it.x2);
        break;
    case SCROLL_NUMBER:
    case SCROLL_TEXT_FIELD:
        field(it, x, y);
        break;
    case SCROLL_FILLED:
        if (outside(x, y, xe, ye, X1, Y1, X2, Y2)) return;
        pxFgc(it.colour);
        pxRect(x, y, xe, ye);
        break;
    case SCROLL_IMAGE:
        if (outside(x, y, xe, ye, X1, Y1, X2, Y2)) return;
        // The image is placed by the middle of the item's rectangle, not by its corner.
        Draw_TreeViewImage(it.image, X1 + (it.x1 + it.x2) / 2 - ox, Y1 + (it.y1 + it.y2) / 2 - oy, it.colour);
        break;
    case SCROLL_STRING_LIST:
        string_list(it, x, y, X1, Y1, X2, Y2);
        break;
    case SCROLL_PICTURE_LIST:
        picture_list(it, x, y, X1, Y1, X2, Y2);
        break;
    case SCROLL_BUTTON:
        button(it, x, y, xe, ye);
        break;
    case SCROLL_MULTILINE:
        if (it.aux_a) Scroll_Dotted_Rect(x, y, xe, ye, it.enabled() ? Scroll_Colours().black : Scroll_Colours().grey);
        Layout_And_Draw_Multiline(it, x, y, xe, ye);
        break;
    default:  // choice regions and markers are not drawn
        break;
    }
}

}  // namespace

const unsigned char* Scroll_Glyph(ScrollGlyph glyph) { return kGlyphs[glyph]; }

const ScrollColours& Scroll_Colours()
{
    // The callers share one record, so a reset seen here also changes what earlier references
    // show.
    if (g_colours_generation != Scroll_Generation()) {
        g_colours.grey = Nearest_Color_Index(190, 190, 190);
        g_colours.black = Nearest_Color_Index(0, 0, 0);
        g_colours.white = Nearest_Color_Index(255, 255, 255);
        g_colours_generation = Scroll_Generation();
    }
    return g_colours;
}

void Scroll_Dotted_Rect(int x1, int y1, int x2, int y2, int colour)
{
    pxFgc(colour);
    const int lines[4][4] = {{x1, y1, x2, y1}, {x1, y2, x2, y2}, {x1, y1, x1, y2}, {x2, y1, x2, y2}};
    for (const auto& l : lines) {
        // The pattern is set for each line and taken back after it, so lines of later items are
        // not dotted. The colour, however, stays set on return.
        pxSULn(0xaaaaaaaau);
        pxLine(l[0], l[1], l[2], l[3]);
        pxSLn(0);
    }
}

void Scroll_Area_Redraw_Callback(int, int ox, int oy, int x1, int y1, int x2, int y2, void* record)
{
    ScrollArea* a = static_cast<ScrollArea*>(record);
    // An area that is not active is left unpainted here; Draw_Scroll_Area itself makes no such
    // test.
    if (a && a->active == 1) Draw_Scroll_Area(ox, oy, x1, y1, x2, y2, a);
}

void Draw_Scroll_Area(int ox, int oy, int X1, int Y1, int X2, int Y2, ScrollArea* a)
{
    if (!a) return;
    int colour = pxQFgc();
    int vx0, vy0, vx1, vy1;
    pxQVwp(&vx0, &vy0, &vx1, &vy1);
    // The frame lies two pixels outside the window, so it must be drawn before the view is
    // narrowed.
    if (a->frame) Draw_Funny_Area_to_PS(4, X1 - 2, Y1 - 2, X2 + 2, Y2 + 2, 0);
    pxView(X1, Y1, X2, Y2);
    int buffered = pxBuff(-1);
    pxFgc(a->background);
    pxRect(X1, Y1, X2, Y2);
    // Items are painted in list order, so a later one covers an earlier one where they overlap.
    for (auto& it : a->items) draw_item(*a, *it, ox, oy, X1, Y1, X2, Y2);
    // Gives back the value that pxBuff(-1) returned; colour and view follow, so the caller finds
    // its drawing state unchanged.
    pxBuff(buffered);
    pxFgc(colour);
    pxView(vx0, vy0, vx1, vy1);
}
