// User remarks: wrapping in raster pixels, the remarks block of a tagged
// document with its logo and margins, wrapped texts in scroll areas, and the
// remarks editor sheet built from the form toolkit's scroll areas.
#include "base/usercomment.h"

#include "base/docwriter.h"
#include "base/formsvc.h"
#include "base/textblock.h"
#include "platform/dadovarevaz.h"
#include "platform/zudizarada.h"

#include <cstring>

namespace {

// Breaks a free text into lines by measured pixel width and hands each one to a callback, which
// writes it to a document stream or adds it to a scroll area. Both remark writers skip an empty
// remark, set their flags and share one text step; the one with the logo also changes margins and
// vertical position around it. The editor works on a separate buffer and replaces the caller's
// text only on confirmation. Its sheet centre and two colours stay in g_editor between openings.
struct EditorState {
    bool placed = false;
    int cx = 0, cy = 0;
    int background = 0, white = 0;
};
EditorState g_editor;

int prefix_width(const char* p, int n)
{
    int s = 0, e = 0;
    pxQTxX(p, n, &s, &e);
    return e - s;
}

// Calls line(p, n) for every wrapped line of the text at width w in the
// current raster font (n = 0 for an empty line).
template <class Line>
void wrap(const char* text, int w, Line line)
{
    const char* p = text;
    while (*p) {
        // A line feed met here stands for an empty line, because the one that ends a fitting line
        // is consumed with it below. With enough width, "a\n\nb" gives three lines and "a\n" only
        // one.
        if (*p == '\n') {
            line(p, 0);
            ++p;
            continue;
        }
        const char* eol = std::strchr(p, '\n');
        int len = eol ? (int)(eol - p) : (int)std::strlen(p);
        // Starting at 1 lets one character through even if it is wider than w, so p moves on in
        // every pass and the loop ends.
        int k = 1;
        while (k < len && prefix_width(p, k + 1) <= w) ++k;
        if (k >= len) {  // the rest of the line fits
            line(p, len);
            p += len;
            if (*p == '\n') ++p;
            continue;
        }
        int cut = k;  // without a blank: characters 0 .. k - 1
        // The search starts at p[k], the first character too many, because a blank there may hang
        // over the edge. The blank stays with its line: with room for four characters, "ab cd" has
        // k = 4, finds the blank at j = 2 and cuts 3, giving "ab " and "cd".
        for (int j = k; j >= 1; --j)
            if (p[j] == ' ') {
                cut = j + 1;
                break;
            }
        line(p, cut);
        p += cut;
    }
}

void wrap_to_document(FILE* stream, const char* text, int width)
{
    // p points into the running text and is not terminated at n, so the precision in "%.*s" has to
    // bound it.
    wrap(text, width, [stream](const char* p, int n) {
        if (n == 0)
            Print_Text(stream, " \n");
        else
            Print_Text(stream, "%.*s\n", n, p);
    });
}

// Compares whole strings, so two blanks, or a blank with a line feed, still count as a remark.
bool nothing_to_write(const char* text)
{
    return !text || !*text || std::strcmp(text, " ") == 0 || std::strcmp(text, "\n") == 0;
}

void write_remarks_text(FILE* stream, const char* text, int width)
{
    // The font must be set before wrapping, because prefix_width measures in the current one and
    // the width is given in pixels of this font.
    Pop_RFont(COMMENT_FONT);
    Reset_Text_Para();
    wrap_to_document(stream, text, width);
    Flag_Text_Block_End();
    End_Text_Block(stream);
    Push_RFont();
}

}  // namespace

void Wrap_Comment_Text(FILE* stream, const char* text)
{
    if (text) wrap_to_document(stream, text, COMMENT_WRAP_WIDTH);
}

void Write_User_Comment(FILE* stream, const char* text)
{
    if (nothing_to_write(text)) return;
    DAD_setFlags(stream, 0x1000000);
    DAD_setFlags(stream, 0x8000000);
    DAD_setFlags(stream, 512);
    // Stored ahead of the logo and restored behind it, so that the text starts beside the logo and
    // not below it.
    DAD_storeYPosition(stream, 1);
    // The string is a printf format, so the doubled percent signs reach the document as %FONT%.
    if (stream)
        KBZ_STDIO_FCT->fprintf(stream, "#SHOWGRAFIC\n0 0 0\n0 0 0\n-1\n0.0 1.2 1.2 0.0\n"
                                       "27 0.0 0.0 %%FONT%%\\UserCommentLogo.ocm\n-1\n");
    DAD_pushMargins(stream);
    DAD_setMarginsCM(stream, 1, 1.4, 0);
    DAD_restoreYPosition(stream, 1);
    write_remarks_text(stream, text, COMMENT_WRAP_WIDTH);
    DAD_popMargins(stream, 0x100000);
    DAD_setYPositionCM(stream, 4, 0);
    DAD_setFlags(stream, 0x2000000);
}

void Write_User_Comment_Plain(FILE* stream, const char* text)
{
    if (nothing_to_write(text)) return;
    DAD_setFlags(stream, 0x1000000);
    DAD_setFlags(stream, 0x8000000);
    DAD_setFlags(stream, 512);
    write_remarks_text(stream, text, COMMENT_WRAP_WIDTH_PLAIN);
    DAD_setFlags(stream, 0x2000000);
}

// *y is the running position, so the caller can place the next item below the text: three lines at
// step 15 move it by 45. Without scroll area services nothing is added, but *y still advances.
void Draw_Wrapped_Text(int slot, int x, int width, int* y, const char* text, int font, int colour, int step)
{
    if (!y || !text) return;
    const ScrollAreaServices* svc = Get_Scroll_Area_Services();
    Pop_RFont(font);
    wrap(text, width, [&](const char* p, int n) {
        if (n > 0 && svc) {
            char line[1024];
            // A wrapped line keeps at most 1023 characters here; the rest of it is not drawn.
            int m = n < (int)sizeof line ? n : (int)sizeof line - 1;
            std::memcpy(line, p, (size_t)m);
            line[m] = '\0';
            svc->add_text(slot, x, *y, line, font, colour, 0);
        }
        *y += step;
    });
    Push_RFont();
}

char* Edit_User_Comment(char* text, const char* title)
{
    const ScrollAreaServices* svc = Get_Scroll_Area_Services();
    if (!svc) return text;
    EditorState& st = g_editor;
    if (!st.placed) {
        st.cx = NPIXEL_X / 2;
        st.cy = NPIXEL_Y / 2;
        st.background = Nearest_RGB_Color(255, 251, 240);
        st.white = Nearest_RGB_Color(255, 255, 255);
        st.placed = true;
    }
    int buffered = pxBuff(-1);
    int width = 600, height = 400;
    // On a raster of 640 by 480 the width becomes 590 and then 430, since 480 - 49 = 431 does not
    // exceed 590; height stays 400.
    if (NPIXEL_X <= 649) {
        width = NPIXEL_X - 50;
        if (NPIXEL_Y - 49 <= width) width = NPIXEL_Y - 50;
    }
    // right and bottom are inclusive: centre 500 and width 600 give 200 to 799. Subtracting width
    // / 2 keeps an odd width exact as well.
    int left = st.cx - width / 2, right = st.cx + width - width / 2 - 1;
    int top = st.cy - 200, bottom = st.cy + 199;
    Check_Prop_Sheet_Frames(&left, &top, &right, &bottom);
    // The check gets the frame by address and may change it, so the centre kept for the next
    // opening is taken from its result. This must happen before inquire_size overwrites width and
    // height.
    st.cx = left + width / 2;
    st.cy = top + height / 2;

    int len = text ? (int)std::strlen(text) : 0;
    // Room for typing: 5000 at least, four times the length from 1250 characters on, so 2000
    // characters give 8000.
    int size = 4 * len >= 4997 ? 4 * len : 5000;
    char* buffer = Dup_String_N(text, size - 1);
    if (!buffer) {
        pxBuff(buffered);
        return text;
    }

    Define_Prop_Sheet(left, top, right, bottom, 1, 0, title, 10, 1);
    int escape = Add_Escape_Area_to_PS(left + 5, top + 34, right - 5, bottom - 5, 1, 1);
    int slot = svc->define(left + 5, top + 34, right - 5, bottom - 5, 0, 0);
    Set_Escape_Area_to_MouseMoveEvent(escape, 1);
    Set_Windows_Break_Button(2);
    Activate_Prop_Sheet();

    int value = 0, enable = 1;
    if (slot >= 0) {
        svc->inquire_size(slot, &width, &height);
        svc->clear(slot);
        svc->add_picture(slot, "UComment.bmp", 14, 5, 75, 70, st.background);
        svc->add_text(slot, 85, 20, "Geben Sie hier ihre Anmerkungen ein.", 266243, BLACK_CI, 0);
        svc->add_text(slot, 85, 35, "Diese werden an geeigneter Stelle", 266243, BLACK_CI, 0);
        svc->add_text(slot, 85, 50, "in der Druckliste ausgegeben.", 266243, BLACK_CI, 0);
        const char* hints[3] = {"abbrechen", "Hilfe", "bestätigen"};
        // Button i carries the number i + 1, which the loop below reads from value: 1 cancels, 2
        // opens the help, 3 confirms.
        for (int i = 0; i < 3; ++i)
            svc->add_button(slot, width - 120 + 40 * i, 15, 36, 36, "Glory3.bmp", 36 * i, st.background, 0,
                            hints[i], i + 1, &value, &enable);
        svc->add_multiline(slot, 5, 60, width - 5, height - 5, buffer, size, BLACK_CI, st.white, 0, &enable);
        svc->show(slot);
    }

    for (;;) {
        if (Edit_Prop_Sheet() == 2) break;
        if (slot < 0) break;  // no area to edit in: nothing can change
        if (!svc->edit(slot)) {
            // A key that no item of the area takes: Esc cancels as the break
            // button does, any other key is dropped.
            int key = hitkey();
            if (key != -1) {
                getkey();
                if (key == 27) break;
            }
            continue;
        }
        if (value == 2) {
            Helpview("USER_COMMENT");
            // Cleared so that a later pass does not take the same press for a new one and open the
            // help again.
            value = 0;
            continue;
        }
        if (value == 3) {
            // The copy is made before the old text is freed, so a failed copy leaves the caller's
            // text in place. An emptied remark asks for length 1 instead of 0.
            char* edited = Dup_String_N(buffer, (int)std::strlen(buffer) > 0 ? (int)std::strlen(buffer) : 1);
            if (edited) {
                Free_String(text);
                text = edited;
            }
            break;
        }
        if (value == 1) break;
        value = 0;
    }

    Free_String(buffer);
    if (slot >= 0) svc->undefine(slot);
    Undefine_Prop_Sheet();
    pxBuff(buffered);
    return text;
}

void Reset_User_Comment_Editor() { g_editor = EditorState(); }
