// Reading the check-type definitions nachweis.def into the checks model and
// showing the type tree.
#pragma once

#include "editors/nchw_types.h"

#include <cstdint>
#include <cstdio>

// 1 when the check types are there (read now or before). The file is read
// from the private data folder of the job, and when it is not there from the
// package data folder (Nad_Data_Folder); 0 with the box
// "Dateieröffnungsfehler:" and the paths tried, in the platform's form, when
// neither can be opened (the next call tries again). Reads nachweis.val after
// the definitions. A damaged file is refused as a whole (0, no type kept,
// the next call reads again): a type entry that does not read completely, a
// text without its closing byte, a colour line that is not four numbers, a
// damaged "#STRUCTURE" chapter or one without its closing "#" (a brace lost
// or doubled, anything behind the closing "#", a tree that names types but
// not every type of the file), a chapter key with more on its line, a file that
// ends behind a type without its chapters (cut), a NUL byte. The message
// names the file, the line and its text: "Formatfehler in <path>, Zeile
// <n>: <what>: "<line>"", on the message output (standard error) and kept as
// the last read error of the design readers (Last_Design_Read_Error), so
// that a run names it in its protocol.
int Nchw_ReadDefFile();
// The chapter "#STRUCTURE" from the stream's position: 1 when it ended with
// "#", 0 after a format error (printed, and noted as damage of the file).
int Nchw_ReadDefStructure(FILE* f);
// One node: kind 1 a group «name», 2 a check type by id; null (and the
// message) for a missing or non-positive id.
CheckTypeNode* Nchw_ReadStructureNode(FILE* f, int kind);
// options_height and options_width of the type's option sheet.
void Nchw_OptionSheetSize(CheckTypeDef& t);
// The type tree into the scroll area: the title, then one row of 14 pixels
// per visible node, 14 pixels of indent per level; with clicked, a click on
// a row stores its node there. Answers the y below the last row.
int Nchw_DrawTypeTree(int area, int selected_id, intptr_t* clicked);
int Nchw_DrawTypeTreeLevel(int area, const CheckTypeNode* node, int level, int y, int selected_id,
                           intptr_t* clicked);
// A clicked row: a group toggles its expanded flag (0), a check type becomes
// the selection (its id).
int Nchw_TypeTreeClick(CheckTypeNode* node, int* selected_id);
