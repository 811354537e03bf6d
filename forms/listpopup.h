// Selection list popups of the string lists (type 16) and picture lists
// (type 17) of a scroll area: opened by a click on the field, they write the
// chosen index into the item's bound int.
#pragma once

struct ScrollAreaItem;

// x, y: the field's screen point. 1 when the choice was confirmed with Enter
// (the caller goes on to the next field), else 0; a click on a row sets the
// index and answers 0, a click outside or another key cancels.
int Pick_From_String_List(int x, int y, ScrollAreaItem& item);
// Y1, Y2: the window's top and bottom on the screen.
int Pick_From_Picture_List(int Y1, int Y2, int x, int y, ScrollAreaItem& item);
