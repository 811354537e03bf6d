// User remarks: a free text of the user attached to an object, written into a
// tagged result document beside the remarks logo and wrapped to the page
// width in the raster font 4096, drawn wrapped into a scroll area, and edited
// in the remarks editor sheet.
#pragma once

#include <cstdio>

// Wrap widths in pixels of the raster font 4096.
const int COMMENT_WRAP_WIDTH = 600;
const int COMMENT_WRAP_WIDTH_PLAIN = 675;
const int COMMENT_FONT = 4096;

// Remarks with the logo, the text beside it at a left margin of 1.4 cm;
// nothing for a null or empty text, a single blank or a single line feed.
void Write_User_Comment(FILE* stream, const char* text);
// The same without logo and margin changes, wrapped at 675 pixels.
void Write_User_Comment_Plain(FILE* stream, const char* text);
// Writes the text through the paragraph writer, one wrapped line (with its
// line feed) per call; an empty line is written as " \n". Wraps at 600 pixels
// of the current raster font.
void Wrap_Comment_Text(FILE* stream, const char* text);
// Adds each non-empty wrapped line as a text item of the scroll area at
// (x, *y) and advances *y by the line step for every line, empty ones too.
void Draw_Wrapped_Text(int slot, int x, int width, int* y, const char* text, int font, int colour, int step);
// Opens the remarks editor; the edited text (new heap text, the old one freed)
// when the user confirms, else the text passed in. Ownership passes both ways.
char* Edit_User_Comment(char* text, const char* title);

// The editor's kept sheet centre forgotten (tests).
void Reset_User_Comment_Editor();
