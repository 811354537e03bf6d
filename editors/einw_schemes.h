// Saved load schemes: the user's file Einwirk.def under VDAT holds named
// load structures, each an entry header "#number version «name»" followed by
// an EINWIRK-2003 body in embedded mode. The index lists at most 33 entries;
// saving appends, renaming rewrites a header in place, deleting copies the
// file without the entry. Saves and deletions write the new file through the
// work file "Einwirk.de#" (created exclusively) and put it over the old one
// only after a complete write.
#pragma once

const int EINW_SCHEME_INDEX_MAX = 33;
const int EINW_SCHEME_NAME_FIELD = 28;  // the name field of the sheet

struct SchemeIndexEntry {
    int number;
    int version;   // 1 when the header has none
    long position; // file position just behind the entry's "#"
    char name[32]; // at most 31 characters, blanks included
};

// Fills the index from the file; its count (0 without VDAT or file).
int Einw_ReadSchemeIndex();
// The index as last read, and its count.
const SchemeIndexEntry* Einw_SchemeIndex(int* count);
// Appends the current load structure under the name (blank padded or cut to
// 28 characters). 1 on success; 0 with a message box on a blank name, a
// missing VDAT or a failed write (the file is then unchanged).
int Einw_SaveScheme(const char* name);
// Replaces the model by the entry at index position i; imperfections of a
// type the model's imperfection_types excludes are dropped. 1 on success.
int Einw_LoadScheme(int i);
// Gives entry i the name (28-character field), keeping its number, version
// and body: the header is written over in place, or, when the stored header
// has another length, the file is written anew through the work file (the
// index is then read again). 1 on success, 0 for a blank name or a failed
// write (the file then unchanged).
int Einw_RenameScheme(int i, const char* name);
// Removes entry i from the file (everything up to the next entry header of
// the file); 1 on success. The index is read again.
int Einw_DeleteScheme(int i);

// The sheet "Import / Export": four tabs (save, load, rename, delete) over
// the scheme file; a load replaces the model and refills the editor's tree.
// The chosen tab and the sheet's place are kept for the program run.
void Einw_SchemeDialog();
// Event codes of the sheet.
enum {
    EINW_SCHEME_SAVE = 101, EINW_SCHEME_LOAD = 201, EINW_SCHEME_RENAME_FIELD = 301, EINW_SCHEME_RENAME_LIST = 302,
    EINW_SCHEME_DELETE = 401, EINW_SCHEME_CLOSE = 500, EINW_SCHEME_TAB_FIRST = 10001
};
// Screen point of an element of the sheet at its kept place ("tab0".."tab3",
// "save_field", "save_ok", "load_list", "load_ok", "rename_list",
// "rename_field", "delete_list", "delete_ok"); 0 for an unknown key.
int Einw_SchemeItemPosition(const char* key, int* x, int* y);
// Tests: the first tab and the screen centre again.
void Einw_ResetSchemeDialog();
