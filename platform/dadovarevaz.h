// The layout library's surface as the program calls it, in a headless
// stand-in: layout instructions written as keyword blocks into the open
// document stream (through KBZ_STDIO_FCT, so they interleave with the
// program's own blocks), and the table viewer as an in-memory model whose
// showing is journalled. C linkage; texts are CP850 bytes.
#pragma once

#include <cstdio>

extern "C" {

// ---- Layout instructions -------------------------------------------------------
// A null stream is ignored. Each call writes an empty line, its keyword line
// and (where it has arguments) one argument line led by a blank:
//   DAD_setFlags        "\n#SETFLAGS\n %d\n"          (decimal flag word)
//   DAD_setYPositionCM  "\n#SETYPOS\n %d %.6g\n"
//   DAD_setMarginsCM    "\n#SETMARGINS\n %d %.6g %.6g\n"
//   DAD_setMarginsChar  "\n#DAD_MARGINSCHAR\n %d %.6g %.6g %.6g %.6g\n"
//   DAD_reserveSpaceCM  "\n#DAD_RESERVE\n %.6g\n"
//   DAD_storeYPosition  "\n#DAD_STOREYPOS\n %d\n"
//   DAD_restoreYPosition "\n#DAD_RESTOREYPOS\n %d\n"
//   DAD_pushMargins     "\n#DAD_PUSHMARGINS\n"
//   DAD_popMargins      "\n#DAD_POPMARGINS\n %d\n"
//   DAD_resetMaxMargin  "\n#DAD_RESETMAXMARGIN\n"
//   DAD_setBookmark     "\n#DAD_BOOKMARK\n %d «text»\n" (no name for null)
//   DAD_setConvertionFlags "\n#DAD_CONVFLAGS\n %d\n"
//   DAD_setLayout       "\n#DAD_SETLAYOUT\n %d\n"
// Each answers 0, or -1 for a null stream or a failed write.
int DAD_setFlags(FILE *doc, int flags);
int DAD_setYPositionCM(FILE *doc, int mode, double cm);
int DAD_setMarginsCM(FILE *doc, int mode, double left, double right);
int DAD_setMarginsChar(FILE *doc, int mode, double margin, double right, double a, double b);
int DAD_reserveSpaceCM(FILE *doc, double cm);
int DAD_storeYPosition(FILE *doc, int slot);
int DAD_restoreYPosition(FILE *doc, int slot);
int DAD_pushMargins(FILE *doc);
int DAD_popMargins(FILE *doc, int mode);
int DAD_resetMaxMargin(FILE *doc);
int DAD_setBookmark(FILE *doc, int kind, const char *text);
int DAD_setConvertionFlags(FILE *doc, int flags);
int DAD_setLayout(FILE *doc, int layout);

// Printed length of a text without its inline markup: 0xCE "{" ... "}" is
// dropped (up to a line feed or the end when unclosed), 0xCE and the next byte
// are dropped.
int MT_String_Length(const char *text);

// ---- Tree-view images -----------------------------------------------------------
// Draws an image object of the library centred at x, y in the colour. The
// stand-in has no image objects: it leaves the line
// "Draw_TreeViewImage <image address> x y colour" in the drawing log.
void Draw_TreeViewImage(const void *image, int x, int y, int colour);

// ---- Table viewer --------------------------------------------------------------
// One "#SHOWTABLE" block read from a stream: heading counts and lines, the
// layout line, the tab positions and the rows (text after the leading blank).
struct DADTable;
// Reads the first "#SHOWTABLE" block of the stream; null when there is none
// or it is malformed (counts, layout line or the closing "#END_OF_TEXT").
DADTable *readDADTableFromFILE(FILE *f);
// Shows the table modally: journals "TABLEVIEW "title" rows=n" and one line
// "TABLEROW text" per row, then returns. win is the 13-word window record.
int DADTablePropSheet(const char *title, int flag, DADTable *table, int *win);
void deleteDADTable(DADTable *table);
// Number of rows and row i of a table (null outside), for the program's tests.
int DADTable_Rows(const DADTable *table);
const char *DADTable_Row(const DADTable *table, int i);

} // extern "C"
