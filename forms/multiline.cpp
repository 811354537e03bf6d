// Multi-line text box of a scroll area (item type 19): layout with wrapping,
// caret and selection, the editing loop with keys, wheel, mouse, clipboard
// and the special-character menu.
#include "forms/multiline.h"
#include "forms/scrollarea_internal.h"

#include "platform/zudizarada.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

const int LINE_PITCH = 14;
const int CLIPBOARD_BYTES = 5000;

// The box being edited (text widths depend on its font), none outside editing.
MultilineEditState* g_current = nullptr;

// Palette indices looked up once and kept with the generation they belong to; a changed
// Scroll_Generation() makes colours() look all four up again.
struct BoxColours {
    int generation = -1;
    int caret = 0, selection = 0, red = 0, green = 0;
} g_colours;

const BoxColours& colours()
{
    if (g_colours.generation != Scroll_Generation()) {
        g_colours.caret = Nearest_RGB_Color(0, 0, 255);
        g_colours.selection = Nearest_RGB_Color(153, 180, 209);
        g_colours.red = Nearest_RGB_Color(255, 140, 140);
        g_colours.green = Nearest_RGB_Color(88, 199, 143);
        g_colours.generation = Scroll_Generation();
    }
    return g_colours;
}

// Width of the first n characters in the box's measure.
int width(const MultilineEditState& s, const char* text, int n)
{
    if (n <= 0) return 0;
    // Font 0 is counted in fixed steps of 8 pixels, so 10 characters give 77; other fonts are
    // measured in the font that is currently set.
    if (s.font == 0) return 8 * n - 3;
    return Text_Extent_Width(text, n);
}

// Index of the line holding the position: the last line starting at or
// before it (the end entry for the zero).
int line_of(const MultilineEditState& s, const char* pos)
{
    auto it = std::upper_bound(s.lines.begin(), s.lines.end(), pos,
                               [](const char* p, const char* start) { return p < start; });
    return std::max(0, static_cast<int>(it - s.lines.begin()) - 1);
}

// The rightmost caret place while editing: on the last character, not behind it. With empty text
// it is the start of the buffer.
char* last_char(const MultilineEditState& s) { return s.text + std::max(0, s.length - 1); }

void layout(MultilineEditState& s) { Layout_And_Draw_Multiline(*s.owner, s.x1, s.y1, s.x2, s.y2); }

void clear_selection(MultilineEditState& s) { s.sel_start = s.sel_end = nullptr; }

// The selection is half open: sel_start belongs to it, sel_end does not. Equal or null pointers
// mean nothing is selected.
bool has_selection(const MultilineEditState& s) { return s.sel_start && s.sel_end && s.sel_start != s.sel_end; }

void erase_caret(MultilineEditState& s)
{
    // caret_x 0 stands for "no caret on screen". The line painted over must match the one in
    // Draw_Caret, 10 up and 4 down from the base line.
    if (!s.caret_x) return;
    pxFgc(s.background);
    pxLine(s.caret_x, s.caret_y - 10, s.caret_x, s.caret_y + 4);
    s.caret_x = 0;
}

// Inserts the character at the caret while there is room (13 as a line break).
void insert(MultilineEditState& s, int c)
{
    if (s.read_only || s.length >= s.capacity) return;
    // The tail takes the terminator along: with length 5 and the caret at 2, four bytes move. At
    // full capacity the buffer therefore needs capacity + 1 bytes. The line table is not updated
    // here; the caller has to lay out afterwards.
    size_t tail = static_cast<size_t>(s.length - (s.caret - s.text)) + 1;
    std::memmove(s.caret + 1, s.caret, tail);
    *s.caret++ = c == 13 ? '\n' : static_cast<char>(c);
    ++s.length;
}

// Removes the character at the position.
void remove_at(MultilineEditState& s, char* p)
{
    // Counts the terminator but not the removed character: length 5, position 2 gives 3 bytes. The
    // position must lie before the terminator.
    size_t tail = static_cast<size_t>(s.length - (p - s.text));
    std::memmove(p, p + 1, tail);
    --s.length;
}

void copy_selection(const MultilineEditState& s)
{
    if (!has_selection(s)) return;
    KBZSetClipboardText(std::string(s.sel_start, s.sel_end).c_str());
}

// Replaces the selection with at most CLIPBOARD_BYTES from the clipboard. Once the box is full,
// insert() ignores the remaining characters. The new text appears with the refresh() that key()
// runs afterwards.
void paste(MultilineEditState& s)
{
    Delete_Selection(s);
    std::string buf(CLIPBOARD_BYTES, '\0');
    int n = KBZGetClipboardText(&buf[0], CLIPBOARD_BYTES);
    for (int i = 0; i < n && i < CLIPBOARD_BYTES; ++i) insert(s, static_cast<unsigned char>(buf[static_cast<size_t>(i)]));
}

// After a key: the old caret erased, the box laid out, the caret shown.
void refresh(MultilineEditState& s)
{
    erase_caret(s);
    layout(s);
    Scroll_Caret_Into_View(s);
    Draw_Caret(s);
}

// Cases that leave with break end in refresh(), which rebuilds the line table and shows the caret.
// Those that return either change nothing on screen or call Delete_Selection or Move_Caret, which
// redraw by themselves. In a read-only box copying and caret movement still work.
void key(MultilineEditState& s, int k)
{
    bool edit = !s.read_only;
    switch (k) {
    case 1:
        s.sel_start = s.text;
        s.sel_end = last_char(s);
        s.caret = s.sel_end;
        break;
    case 3:
        copy_selection(s);
        return;
    case 24:
        copy_selection(s);
        if (edit) Delete_Selection(s);
        return;
    case 22:
        if (edit) paste(s);
        break;
    case 8:
        if (!edit) break;
        if (has_selection(s)) {
            Delete_Selection(s);
        } else if (s.caret > s.text) {
            --s.caret;
            remove_at(s, s.caret);
        }
        break;
    case 339:
        if (!edit) break;
        if (has_selection(s))
            Delete_Selection(s);
        else if (s.caret < last_char(s))
            remove_at(s, s.caret);
        break;
    case 327:
    case 335: {
        clear_selection(s);
        int i = line_of(s, s.caret);
        if (k == 327)
            s.caret = s.lines[static_cast<size_t>(i)];
        else if (i + 1 < s.entries)
            s.caret = s.lines[static_cast<size_t>(i) + 1] - 1;
        break;
    }
    case 375:
        clear_selection(s);
        s.caret = s.text;
        break;
    case 373:
        clear_selection(s);
        s.caret = last_char(s);
        break;
    case 328:
    case 336:
        Move_Caret(0, k == 328 ? -1 : 1, s);
        return;
    case 331:
    case 333:
        Move_Caret(k == 331 ? -1 : 1, 0, s);
        return;
    case 329:
    case 337:
        Move_Caret(0, k == 329 ? -s.visible : s.visible, s);
        return;
    default:
        if (edit && (k == 13 || (k >= 32 && k <= 255))) {
            // A typed character replaces the selection; the deletion leaves the caret at the gap,
            // where insert() continues. Without a selection the call does nothing.
            Delete_Selection(s);
            insert(s, k);
        }
        break;
    }
    refresh(s);
}

void mouse_press(MultilineEditState& s)
{
    erase_caret(s);
    Place_Caret_At_Mouse(s);
    Draw_Caret(s);
    // The anchor is a pointer into the text. It stays valid through scrolling and new layouts
    // because the text itself does not change during a drag.
    char* anchor = s.caret;
    int px = M_XPOS, py = M_YPOS;
    bool dragging = false;
    int msg[KBZ_MESSAGE_WORDS];
    InitKBZMessage(msg);
    msg[6] = 50;
    while (M_LEFT) {
        GetKBZMessage(0x40000021, msg);
        // The mouse must move more than 5 pixels from the press before it counts as a drag, so a
        // slightly shaky click selects nothing.
        if (!dragging && (std::abs(M_XPOS - px) > 5 || std::abs(M_YPOS - py) > 5)) dragging = true;
        if (!dragging || !M_LEFT) continue;
        // Dragging to or beyond the lower or upper edge scrolls one line per pass, slowed by the
        // pause, and the selection follows the caret.
        if (M_YPOS >= s.y2 && s.first + s.visible < s.entries - 2) {
            ++s.first;
            layout(s);
            KBZSleep(50);
        } else if (M_YPOS <= s.y1 && s.first > 0) {
            --s.first;
            layout(s);
            KBZSleep(50);
        }
        erase_caret(s);
        Place_Caret_At_Mouse(s);
        if (s.caret != anchor) {
            s.sel_start = std::min(anchor, s.caret);
            s.sel_end = std::max(anchor, s.caret);
            layout(s);
        }
        Draw_Caret(s);
    }
    // A plain click drops a selection left from before; it stays on screen until the button is
    // released.
    if (!dragging || !has_selection(s)) {
        clear_selection(s);
        layout(s);
        Draw_Caret(s);
    }
}

// The menu callback receives no box, so Insert_Special_Character finds the one being edited
// through g_current.
MenueEntry g_special_entry = {"Sonderzeichen", "_SPEC", 1, 0, 1, Insert_Special_Character, nullptr};
const Menue g_special_menu = {1, 13, 1, &g_special_entry};

}  // namespace

int Text_Extent_Width(const char* text, int n)
{
    if (!text || n <= 0) return 0;
    int start = 0, end = 0;
    pxQTxX(text, n, &start, &end);
    return end - start;
}

void Box_Text_Extent(const char* text, int n, int* start, int* end)
{
    int w = g_current ? width(*g_current, text, n) : Text_Extent_Width(text, n);
    if (start) *start = 0;
    if (end) *end = w;
}

// Rebuilds the line table from the buffer and paints the box in the same pass. All caret and mouse
// routines read s.lines, s.entries and s.visible from here, so every text change needs a new
// layout before they run. Painting is clipped to the part of the box inside the current viewport,
// which is restored at the end.
void Layout_And_Draw_Multiline(ScrollAreaItem& it, int x1, int y1, int x2, int y2)
{
    MultilineEditState& s = *it.ml;
    int vx0, vy0, vx1, vy1;
    pxQVwp(&vx0, &vy0, &vx1, &vy1);
    pxView(std::max(x1 + 1, vx0), std::max(y1 + 1, vy0), std::min(x2 - 1, vx1), std::min(y2 - 1, vy1));
    pxFgc(it.aux_b);
    pxRect(x1 + 1, y1 + 1, x2 - 1, y2 - 1);
    // A box 100 high gives 78 / 14 = 5. Rows first to first + visible are drawn, so one more than
    // this number.
    s.visible = (y2 - y1 - 22) / LINE_PITCH;
    Pop_RFont(s.font);
    const int limit = x2 - x1 - 20;
    s.lines.clear();
    char* p = it.buffer;
    for (int k = 0;; ++k) {
        if (s.lines.size() == s.lines.capacity()) s.lines.reserve(std::max<size_t>(50, s.lines.capacity() * 4));
        // Each line start is entered, and last the terminator as end entry. The number of lines is
        // thus entries - 1, and an empty text has one entry.
        s.lines.push_back(p);
        if (*p == '\0') break;
        int len = 1;
        if (*p != '\n') {
            if (p[1] != '\n' && p[1] != '\0') {
                int n = 0;
                for (int j = 1; p[j] != '\n' && p[j] != '\0'; ++j) {
                    // Finds the first length that is too wide, then goes back to the last blank,
                    // which stays on the upper line. With font 0, limit 50 and "aaaa bbbb", 7
                    // characters measure 53; the blank at index 4 gives a line of 5. Without a
                    // blank the word is cut at the measured length.
                    if (width(s, p, j) > limit) {
                        n = j;
                        break;
                    }
                }
                if (n) {
                    len = n;
                    for (int j = n; j >= 1; --j)
                        if (p[j] == ' ') {
                            len = j + 1;
                            break;
                        }
                } else {
                    const char* lf = std::strchr(p, '\n');
                    len = lf ? static_cast<int>(lf - p) + 1 : static_cast<int>(std::strlen(p));
                }
            } else {
                len = p[1] == '\n' ? 2 : 1;
            }
            if (k >= s.first && k <= s.first + s.visible) {
                int base = y1 + 16 + LINE_PITCH * (k - s.first);
                char* end = p + len;
                // Only the part of the selection that falls on this line is marked, and before the
                // text is drawn, since the rectangle would otherwise cover it.
                if (has_selection(s) && s.sel_start < end && s.sel_end > p) {
                    char* a = std::max(s.sel_start, p);
                    char* b = std::min(s.sel_end, end);
                    pxFgc(colours().selection);
                    pxRect(x1 + 7 + width(s, p, static_cast<int>(a - p)) + 1, base - 10,
                           x1 + 7 + width(s, p, static_cast<int>(b - p)) + 1, base + 2);
                }
                pxFgc(it.colour);
                pxText(x1 + 7, base, p, len - (p[len - 1] == '\n' ? 1 : 0));
            }
        }
        p += len;
    }
    s.entries = static_cast<int>(s.lines.size());
    // The background fill has already removed the caret from the screen, so erase_caret must not
    // paint over the new text.
    s.caret_x = 0;
    Push_RFont();
    pxView(vx0, vy0, vx1, vy1);
}

void Draw_Caret(MultilineEditState& s)
{
    erase_caret(s);
    if (!s.caret || s.lines.empty()) return;
    int i = line_of(s, s.caret);
    // A caret scrolled out of view is not drawn; caret_x stays 0 and nothing needs erasing later.
    if (i < s.first || i > s.first + s.visible) return;
    const char* start = s.lines[static_cast<size_t>(i)];
    int x = s.x1 + 7 + (s.caret != start ? width(s, start, static_cast<int>(s.caret - start)) + 2 : 0);
    int y = s.y1 + 16 + LINE_PITCH * (i - s.first);
    pxFgc(colours().caret);
    pxLine(x, y - 10, x, y + 4);
    s.caret_x = x;
    s.caret_y = y;
}

void Place_Caret_At_Mouse(MultilineEditState& s)
{
    int k = std::max(0, (M_YPOS - s.y1 - 7) / LINE_PITCH + s.first);
    if (k >= s.entries - 1) {
        s.caret = last_char(s);
        return;
    }
    char* p = s.lines[static_cast<size_t>(k)];
    int len = static_cast<int>(s.lines[static_cast<size_t>(k) + 1] - p);
    int mx = M_XPOS - s.x1 - 7;
    int prev = 0;
    for (int j = 0; j < len; ++j) {
        if (p[j] == '\n' || p[j] == '\0') {
            s.caret = p + j;
            return;
        }
        int b = j == 0 ? 2 : width(s, p, j) + 2;
        if (b > mx) {
            // Takes the nearer of the two character boundaries. With font 0 they lie at 2, 7, 15,
            // 23; a mouse at 18 is 3 from 15 and 5 from 23, so the caret goes before the third
            // character.
            if (j > 0 && mx - prev < b - mx) --j;
            s.caret = p + j;
            return;
        }
        prev = b;
    }
    // Right of a wrapped line the caret stays on its last character, because the next position
    // already belongs to the following line.
    s.caret = p + len - 1;
}

void Scroll_Caret_Into_View(MultilineEditState& s)
{
    int i = line_of(s, s.caret);
    if (i < s.first) {
        s.first = i;
        layout(s);
    } else if (s.first < i - s.visible) {
        s.first = i - s.visible;
        layout(s);
    }
}

void Move_Caret(int characters, int lines, MultilineEditState& s)
{
    // Moving drops the selection. The layout removes its marking and makes sure the line table
    // fits the text before line_of is used.
    clear_selection(s);
    layout(s);
    Draw_Caret(s);
    s.caret += characters;
    s.caret = std::max(s.text, std::min(s.caret, s.text + s.length));
    if (lines) {
        int i = line_of(s, s.caret);
        // No line above or below: the caret drawn a moment ago stays. The last line of text is
        // entries - 2, as the last entry is only the terminator.
        if ((lines < 0 && i == 0) || (lines > 0 && i >= s.entries - 2)) return;
        const char* start = s.lines[static_cast<size_t>(i)];
        // Vertical moves keep the pixel column, not the character count, so the caret stays
        // roughly in place with proportional fonts too.
        int p = s.caret == start ? 0 : width(s, start, static_cast<int>(s.caret - start));
        int t = std::max(0, std::min(i + lines, s.entries - 1));
        char* q = s.lines[static_cast<size_t>(t)];
        char* next = t + 1 < s.entries ? s.lines[static_cast<size_t>(t) + 1] : q;
        s.caret = q;
        // The condition j == 0 lets the loop run once on the end entry, where q equals next; the
        // clamp below then takes the caret back to the last character.
        for (int j = 0; q + j < next || j == 0; ++j) {
            if (q[j] == '\n' || q[j] == '\0' || (j == 0 ? 2 : width(s, q, j) + 2) >= p) {
                s.caret = q + j;
                break;
            }
            s.caret = q + j;  // a wrapped line: its last character at most
        }
    }
    s.caret = std::max(s.text, std::min(s.caret, last_char(s)));
    erase_caret(s);
    Scroll_Caret_Into_View(s);
    Draw_Caret(s);
}

void Delete_Selection(MultilineEditState& s)
{
    if (!has_selection(s) || s.read_only) return;
    char* end = s.text + s.length;
    size_t removed = static_cast<size_t>(s.sel_end - s.sel_start);
    // Closes the gap including the terminator, then zeroes the freed bytes. With length 10 and
    // selection 2 to 5, six bytes move, offsets 8 to 10 are cleared and the new length is 7.
    std::memmove(s.sel_start, s.sel_end, static_cast<size_t>(end - s.sel_end) + 1);
    std::memset(end + 1 - removed, 0, removed);
    s.caret = s.sel_start;
    clear_selection(s);
    s.length = static_cast<int>(std::strlen(s.text));
    layout(s);
    Scroll_Caret_Into_View(s);
    Draw_Caret(s);
}

// Red bar at the bottom: fill level of the buffer, 250 of 1000 characters reaching a quarter of
// the width. Green bar at the right: the part of the lines in view, shown only when they do not
// all fit. Needs the values of the last layout, whose fill also wipes the old bars.
void Draw_Multiline_Gauges(MultilineEditState& s)
{
    if (s.capacity > 0) {
        pxFgc(colours().red);
        pxRect(s.x1 + 2, s.y2 - 3,
               s.x1 + 2 + static_cast<int>(static_cast<double>(s.length) / s.capacity * (s.x2 - s.x1 - 7)), s.y2 - 2);
    }
    if (s.entries > s.visible && s.entries > 1) {
        float n = static_cast<float>(s.entries - 1), h = static_cast<float>(s.y2 - s.y1 - 4);
        pxFgc(colours().green);
        pxRect(s.x2 - 3, s.y1 + 2 + static_cast<int>(s.first / n * h), s.x2 - 2,
               s.y1 + 2 + static_cast<int>((s.first + s.visible + 1) / n * h));
    }
}

void Insert_Special_Character(int a, int b)
{
    int c = Get_UserSelected_SpecialCharacter(a, b);
    if (c < 0 || !g_current || g_current->read_only) return;
    Delete_Selection(*g_current);
    // Only the text and the caret change here; the editing loop does the layout once the menu has
    // returned.
    insert(*g_current, c);
}

void Edit_Multiline_Box(ScrollAreaItem& it, int X1, int Y1, int X2, int Y2, int ox, int oy)
{
    MultilineEditState& s = *it.ml;
    int wx0, wy0, wx1, wy1;
    pxQVwp(&wx0, &wy0, &wx1, &wy1);
    pxView(X1, Y1, X2, Y2);
    // From area coordinates to the screen: with X1 = 100, it.x1 = 30 and a scroll offset of 10 the
    // box starts at 120.
    s.x1 = X1 + it.x1 - ox;
    s.y1 = Y1 + it.y1 - oy;
    s.x2 = X1 + it.x2 - ox;
    s.y2 = Y1 + it.y2 - oy;
    int bx0, by0, bx1, by1;
    pxQVwp(&bx0, &by0, &bx1, &by1);
    pxView(std::max(s.x1, X1), std::max(s.y1, Y1), std::min(s.x2, X2), std::min(s.y2, Y2));
    s.background = it.aux_b;
    s.colour = it.colour;
    s.text = it.buffer;
    // The scan ends after capacity + 1 bytes, even if no terminator is found by then.
    s.length = static_cast<int>(strnlen(s.text, static_cast<size_t>(s.capacity) + 1));
    s.caret_x = 0;
    clear_selection(s);
    g_current = &s;
    Pop_RFont(s.font);
    layout(s);
    Place_Caret_At_Mouse(s);
    Draw_Caret(s);
    Draw_Multiline_Gauges(s);
    GetKBZMessage(1, nullptr);
    for (;;) {
        int answer = GetKBZMessage(0x1400a, nullptr);
        if (M_SCROLL) {
            if (M_SCROLL < 0 && s.first + s.visible < s.entries - 2) {
                // The view and the caret move one line together, so the caret keeps its row.
                // Move_Caret also does the redraw that the changed first needs.
                ++s.first;
                Move_Caret(0, 1, s);
            } else if (M_SCROLL > 0 && s.first > 0) {
                --s.first;
                Move_Caret(0, -1, s);
            }
            M_SCROLL = 0;
        }
        if (M_LEFT) {
            // A left press outside the box is the only way out of the loop; M_LEFT is not cleared
            // here.
            if (M_XPOS < s.x1 || M_XPOS > s.x2 || M_YPOS < s.y1 || M_YPOS > s.y2) break;
            mouse_press(s);
        } else if (M_RIGHT) {
            M_RIGHT = 0;
            Menue_Manager(&g_special_menu);
            layout(s);
            Scroll_Caret_Into_View(s);
            Draw_Caret(s);
        } else if ((answer & 0x10000) && hitkey() != -1) {
            key(s, getkey());
        }
        Draw_Multiline_Gauges(s);
    }
    erase_caret(s);
    // After editing the box is shown from its top again, without caret and selection.
    s.first = 0;
    clear_selection(s);
    layout(s);
    Push_RFont();
    pxView(bx0, by0, bx1, by1);
    pxView(wx0, wy0, wx1, wy1);
    g_current = nullptr;
}
