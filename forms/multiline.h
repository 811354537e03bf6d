// Multi-line text box of a scroll area (item type 19): the text of the
// caller's buffer wrapped at the box width, scrolled by lines and edited with
// a caret, mouse selection, the clipboard and a special-character menu on the
// right button. The last character of the text is a terminator the user
// cannot remove (callers start an empty text as one line break).
#pragma once

struct ScrollAreaItem;
struct MultilineEditState;

// Breaks the text into lines (line table of the item's state) and draws the
// lines shown inside the screen rectangle of the box.
void Layout_And_Draw_Multiline(ScrollAreaItem& item, int x1, int y1, int x2, int y2);
// Width of the first n characters of the text in the selected font.
int Text_Extent_Width(const char* text, int n);
// The same measure as the box uses (8n - 3 for its font 0): start 0, end.
void Box_Text_Extent(const char* text, int n, int* start, int* end);
void Place_Caret_At_Mouse(MultilineEditState& s);
void Draw_Caret(MultilineEditState& s);
void Scroll_Caret_Into_View(MultilineEditState& s);
void Move_Caret(int characters, int lines, MultilineEditState& s);
void Delete_Selection(MultilineEditState& s);
void Draw_Multiline_Gauges(MultilineEditState& s);
// Action of the menu entry "Sonderzeichen": inserts the chosen character.
void Insert_Special_Character(int a, int b);
