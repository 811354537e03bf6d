// Zoom animation, picture choice sheets, check button and colour shading.
#include "forms/picchoice.h"

#include "platform/zudibutton.h"
#include "platform/zudizarada.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Mouse positions inside each kind of sheet, relative to its corner.
struct Remembered {
    // Stays false until the first sheet of this kind has been closed; until then run_sheet puts
    // the mouse at the start position its caller supplies.
    bool set = false;
    int x = 0, y = 0;
} g_row, g_list;

// Raster of the check button: an eye-like mark of 16 x 16 pixels.
const unsigned char kCheckRaster[32] = {0x00, 0x00, 0x00, 0x00, 0x07, 0xe0, 0x18, 0x18, 0x20, 0x04, 0x43, 0xc2,
                                        0x87, 0xe1, 0x8f, 0xf1, 0x8f, 0xf1, 0x87, 0xe1, 0x43, 0xc2, 0x20, 0x04,
                                        0x18, 0x18, 0x07, 0xe0, 0x00, 0x00, 0x00, 0x00};

// Draws the same four lines on every call, so in exclusive-or mode a second call with the same
// corners undoes the first.
void outline(int x1, int y1, int x2, int y2)
{
    pxLine(x1, y1, x2, y1);
    pxLine(x2, y1, x2, y2);
    pxLine(x2, y2, x1, y2);
    pxLine(x1, y2, x1, y1);
}

int text_width_font0(const char* text)
{
    // Leaves before Pop_RFont(0), so the calls of Pop_RFont and Push_RFont stay paired for null
    // and empty texts too.
    if (!text || !*text) return 0;
    Pop_RFont(0);
    int s = 0, e = 0;
    pxQTxX(text, static_cast<int>(std::strlen(text)), &s, &e);
    Push_RFont();
    return e - s;
}

int font0_height()
{
    Pop_RFont(0);
    // Read between the two font calls, so that the height is the one valid while font 0 is
    // selected.
    int h = RFONT_HEIGHT;
    Push_RFont();
    return h;
}

void title_twice(int x, int y, const char* title)
{
    if (!title || !*title) return;
    int len = static_cast<int>(std::strlen(title));
    Pop_RFont(0);
    pxFgc(BLACK_CI);
    pxText(x, y, title, len);
    // The second copy, one pixel to the right, thickens the strokes; text_width_font0 does not
    // count this extra pixel.
    pxText(x + 1, y, title, len);
    Push_RFont();
}

// One choice button: the clear raster over its part, no frame, its comment.
void choice_button(int x, int y, int number, const unsigned char* raster, const char* comment,
                   std::vector<int>& buttons)
{
    // The number is what the sheet later answers for this part. The button is also collected in
    // buttons, because the callers snap its layout only after the picture has been drawn.
    int b = Add_Single_Button_to_PS(x, y, 1, number, 0, raster, 0);
    Change_Action_State_PS(b, 0);
    Reset_Button_Frame(b);
    Set_Comment_to_Button_PS(b, comment ? comment : "");
    buttons.push_back(b);
}

// Zoom, sheet, escape area, mouse, edit and close shared by both sheets;
// the sheet's elements come from fill (sheet corner given).
template <class Fill>
int run_sheet(const PictureChoice& c, int width, int height, Remembered& pos, int first_x, int first_y, Fill fill)
{
    int x1 = c.sheet_x, y1 = c.sheet_y, x2 = x1 + width, y2 = y1 + height;
    // May move the corners, so everything below uses x1 and y1 and no longer c.sheet_x and
    // c.sheet_y.
    Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
    // The zoom starts at half the sheet size: a sheet of 300 x 200 opened from (100, 50) begins as
    // (100, 50) to (250, 150).
    Zoom_Rectangle(c.start_x, c.start_y, c.start_x + width / 2, c.start_y + height / 2, x1, y1, x2, y2);
    Define_Prop_Sheet(x1, y1, x2, y2, 1, 0, "", c.count, 1);
    fill(x1, y1);
    // Escape area and outside click share the code 99. As count + 1 is turned into -1 below, count
    // has to stay under 98 for 99 to keep its own meaning.
    Add_Escape_Area_to_PS(x1, y1, x2, y2, 1, 99);
    Set_ClickOutsideEvent_to_PS(99);
    msStCu(x1 + (pos.set ? pos.x : first_x), y1 + (pos.set ? pos.y : first_y));
    Activate_Prop_Sheet();
    int answer = Edit_Prop_Sheet();
    GetKBZMessage(1, nullptr);
    int mx = 0, my = 0, buttons = 0;
    // Read while x1 and y1 still describe the open sheet and stored relative to its corner, so the
    // position also fits when the next sheet opens elsewhere. With the corner at (300, 200), a
    // mouse at (340, 220) is kept as (40, 20).
    msStat(&mx, &my, &buttons);
    pos.set = true;
    pos.x = mx - x1;
    pos.y = my - y1;
    Undefine_Prop_Sheet();
    return answer == c.count + 1 ? -1 : answer;
}

// One colour component from the hue: rising from p to q below 1/6, q up to 1/2, falling back to p
// at 2/3, then p. Shade_RGB passes t between -1/3 and 4/3, so a single wrap by 1 is enough.
double hue_to_rgb(double p, double q, double t)
{
    if (t < 0) t += 1;
    if (t > 1) t -= 1;
    if (t < 1.0 / 6) return p + (q - p) * 6 * t;
    if (t < 0.5) return q;
    if (t < 2.0 / 3) return p + (q - p) * (2.0 / 3 - t) * 6;
    return p;
}

}  // namespace

void Zoom_Rectangle(int x1, int y1, int x2, int y2, int X1, int Y1, int X2, int Y2)
{
    int colour = pxQFgc();
    pxFgc(1);
    // Mode 3 makes the second outline of each step erase the first. The earlier mode is not saved;
    // the function leaves mode 0 behind, whereas the colour is restored.
    pxSBop(3);
    for (int i = 0; i <= 6; ++i) {
        // Multiplying before dividing makes step 6 land exactly on the target. From 10 to 100,
        // step 1 gives 10 + 90 / 6 = 25.
        int a = x1 + i * (X1 - x1) / 6, b = y1 + i * (Y1 - y1) / 6;
        int c = x2 + i * (X2 - x2) / 6, d = y2 + i * (Y2 - y2) / 6;
        outline(a, b, c, d);
        pxFlsh();
        KBZSleep(10);
        outline(a, b, c, d);
    }
    pxFgc(colour);
    pxSBop(0);
}

int Show_Picture_Choice(const PictureChoice& c)
{
    const int n = std::max(0, c.count), w = c.choice_width, fh = font0_height();
    // Rounded up to whole bytes, at least one: a width of 20 takes 3 bytes. It lives outside the
    // lambda so that it outlasts the sheet whose buttons were given its address.
    std::vector<unsigned char> raster(static_cast<size_t>(std::max(1, (w + 7) / 8)), 0);
    int tw = text_width_font0(c.title);
    // Each part takes w + 5 pixels. Four parts of 40 give a row of 191; a title of 250 is wider,
    // so the sheet becomes 266 wide and the row starts at (250 - 180 + 21) / 2 - 1 = 44. With a
    // shorter title the row sets the width and the title is centred.
    int row = n * (w + 5) + 11, width, row_x, title_x;
    if (tw > row) {
        width = tw + 16;
        row_x = (tw - n * (w + 5) + 21) / 2 - 1;
        title_x = 8;
    } else {
        width = row;
        row_x = 7;
        title_x = (width - tw) / 2;
    }
    int height = fh + c.picture_height + 20;
    return run_sheet(c, width, height, g_row, row_x + w / 2, fh + 12 + c.picture_height / 2, [&](int x1, int y1) {
        title_twice(x1 + title_x, y1 + fh + 6, c.title);
        std::vector<int> buttons;
        for (int j = 1; j <= n; ++j)
            choice_button(x1 + row_x + (j - 1) * (w + 5), y1 + fh + 12, j, raster.data(),
                          c.comments ? c.comments[j - 1] : nullptr, buttons);
        if (c.picture)
            pxDrawTransparentDIB(c.picture, x1 + row_x, y1 + fh + 12, x1 + row_x + n * (w + 5),
                                 y1 + fh + 12 + c.picture_height, 201, -1, 192, 192, 192);
        // Comes last on purpose: buttons first, then the picture over them, then the snap of each
        // button.
        for (int b : buttons) Snap_Colored_Layout_of_Single_Button(b);
    });
}

int Show_Picture_Choice_List(const PictureChoice& c)
{
    const int n = std::max(0, c.count), w = c.choice_width, ph = c.picture_height, fh = font0_height();
    std::vector<unsigned char> raster(static_cast<size_t>(std::max(1, (w + 7) / 8)), 0);
    int width = std::max(w + 16, text_width_font0(c.title) + 16);
    // The 21 pixels are 8 at each edge and 5 between text and picture. A part of 60 with a comment
    // of 120 needs 201: the text ends at 128 and the picture starts at 133. Without comments the
    // loop does not run.
    for (int j = 0; j < n && c.comments; ++j) width = std::max(width, w + text_width_font0(c.comments[j]) + 21);
    int height = fh + n * (ph + 5) + 15;
    return run_sheet(c, width, height, g_list, w / 2 + 8, ph / 2 + fh + 12, [&](int x1, int y1) {
        title_twice(x1 + 8, y1 + fh + 6, c.title);
        std::vector<int> buttons;
        int bx = x1 + width - w - 8;
        for (int j = 1; j <= n; ++j) {
            int top = y1 + fh + 12 + (j - 1) * (ph + 5);
            const char* text = c.comments ? c.comments[j - 1] : nullptr;
            if (text && *text) {
                Pop_RFont(0);
                pxFgc(BLACK_CI);
                pxText(x1 + 8, top + (ph + fh) / 2 - 2, text, static_cast<int>(std::strlen(text)));
                Push_RFont();
            }
            choice_button(bx, top, j, raster.data(), text, buttons);
        }
        if (c.picture)
            pxDrawTransparentDIB(c.picture, bx, y1 + fh + 12, bx + w, y1 + fh + 12 + n * (ph + 5), 201, -1, 192, 192,
                                 192);
        for (int b : buttons) Snap_Colored_Layout_of_Single_Button(b);
    });
}

int Add_Check_Button(int x, int y, int number)
{
    int b = Add_Single_Button_to_PS(x, y, 1, number, 0, kCheckRaster, 0);
    Reset_Button_Frame(b);
    Set_Comment_to_Button_PS(b, "optische Kontrolle");
    return b;
}

void Shade_RGB(int* r, int* g, int* b, double percent)
{
    if (!r || !g || !b) return;
    double R = *r / 255.0, G = *g / 255.0, B = *b / 255.0;
    double mx = std::max({R, G, B}), mn = std::min({R, G, B});
    double L = (mx + mn) / 2, S = 0, H = 0;
    // Greys skip this block, which would divide by d = 0, and keep S = 0, so only their lightness
    // changes.
    if (mx != mn) {
        double d = mx - mn;
        S = L <= 0.5 ? d / (mx + mn) : d / (2 - mx - mn);
        if (mx == R)
            H = (G - B) / d + (G < B ? 6 : 0);
        else if (mx == G)
            H = (B - R) / d + 2;
        else
            H = (R - G) / d + 4;
        H /= 6;
    }
    // Lightness stays within 0..1, so the components stay within 0..255.
    L = std::min(1.0, std::max(0.0, L * (1 + percent / 100)));
    double out[3] = {L, L, L};
    if (S != 0) {
        double q = L < 0.5 ? L * (1 + S) : L + S - L * S, p = 2 * L - q;
        out[0] = hue_to_rgb(p, q, H + 1.0 / 3);
        out[1] = hue_to_rgb(p, q, H);
        out[2] = hue_to_rgb(p, q, H - 1.0 / 3);
    }
    *r = static_cast<int>(std::lround(out[0] * 255));
    *g = static_cast<int>(std::lround(out[1] * 255));
    *b = static_cast<int>(std::lround(out[2] * 255));
}

int Shade_Colour(int colour, double percent)
{
    int r = 0, g = 0, b = 0;
    pxQCR(colour, &r, &g, &b);
    Shade_RGB(&r, &g, &b, percent);
    return Nearest_RGB_Color(r, g, b);
}

void Reset_Picture_Choice()
{
    g_row = Remembered();
    g_list = Remembered();
}
