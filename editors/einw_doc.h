// Documentation of the load structure in the result document: the table of
// the named alternative groups and the strip graphic that draws the tree of
// actions, load-case folders, load cases and imperfections with how each
// element is superposed in its container.
#pragma once

#include <cstdio>

struct FolderEntry;

// The name of a bridge-specific folder type 0..26, null outside.
const char* Einw_BridgeTypeName(int bridge_type);
// How an element combines inside the folder (none: directly in an action);
// a buffer that the next call overwrites.
const char* Einw_SuperpositionText(const FolderEntry* container);
// Writes the documentation into the open document stream; 0 when a write
// failed.
int Einw_WriteDocumentation(FILE* doc);
// The strips of a folder at x with its sub-folders and load cases, the line
// stack starting with the one entry 25 of its action; 0 when a write failed.
int Einw_DocFolderStrips(FILE* doc, const FolderEntry* folder, int x, int last);
