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

// ---- Tree views ------------------------------------------------------------------
// An in-memory tree of items that the program fills and the script selects.
// An item is a typed record: its text (copied), its state word (bit value 2:
// open, its children shown), the caller's object and its node kind. Items of
// a tree stay valid until the tree is deleted; a removed item (and every item
// below it) no longer counts, and any call with a null tree, a null item or
// a removed item returns without effect (0, null). Journal lines: "TREE new
// first_code", "TREE add kind "text"", "TREE remove "text" n", "TREE select
// "text"", "TREE toggle "text" state", "TREE show "text"", "TREE redraw",
// "TREE redraw dx dy", "TREE delete".
struct TreeView;
struct TreeViewItem;
struct TreeViewItemData {
    const char *text;
    int state;
    void *object;
    int kind;
};
// The event handler of a tree: bits 1 (select the item) and 2 (toggle it).
typedef int (*TreeViewEventFct)(TreeView *tree, TreeViewItem *item, int bits, void *user);
// A new empty tree over the sheet rectangle whose events arrive as the sheet
// code first_code (codes from first_code on belong to the tree); null
// handler: the default handling.
TreeView *newTreeView(int x1, int y1, int x2, int y2, int first_code, TreeViewEventFct handler, void *user);
void deleteTreeView(TreeView *tree);
// Appends an item below the parent (null: at the top level); null for a null
// tree or data, or a removed parent.
TreeViewItem *addTreeViewItem(TreeView *tree, TreeViewItem *parent, const TreeViewItemData *data);
// Removes the item with everything below it; the number of items removed.
int removeTreeViewElement(TreeView *tree, TreeViewItem *item);
// Opens the item's ancestors and, with select not 0, makes it the selection.
void showTreeViewElement(TreeView *tree, TreeViewItem *item, int select);
// A sheet code of the tree: hands the oldest scripted tree event (item,
// bits) to the event handler and answers its result; 0 for a code below the
// first code or without a pending event (or when its item was removed).
int updateTreeView(TreeView *tree, int code);
void redrawTreeView(TreeView *tree);
void redrawTreeViewEx(TreeView *tree, int dx, int dy);
// The default handling: bit 1 selects the item, bit 2 toggles its open bit.
// Answers 0.
int Default_TreeView_Check_Event_Fct(TreeView *tree, TreeViewItem *item, int bits, void *user);
// Getters: the selection (null: none), the item's fields (0 / null for a
// null or removed item), its parent (null at the top level) and its
// neighbour line in the order of the shown lines (dir -1 above, 1 below;
// null at the ends).
TreeViewItem *TreeView_Selected(const TreeView *tree);
void TreeView_ClearSelection(TreeView *tree);
const char *TreeViewItem_Text(const TreeViewItem *item);
int TreeViewItem_State(const TreeViewItem *item);
void *TreeViewItem_Object(const TreeViewItem *item);
int TreeViewItem_Kind(const TreeViewItem *item);
TreeViewItem *TreeViewItem_Parent(const TreeViewItem *item);
TreeViewItem *TreeView_Line(const TreeView *tree, const TreeViewItem *item, int dir);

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
