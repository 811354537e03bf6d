// Renumbering and deleting objects of the load structure: the sheet
// "Objekte neu durchnumerieren" and the renumbering in the order of the
// editor's tree, the deletion of the object of the open panel with what
// depends on it, and the question asked before a load case goes.
#pragma once

struct FolderEntry;

// What the renumbering sheet ticks: actions, load cases, imperfections.
struct EinwRenumberChoice {
    int actions, load_cases, imperfections;
};

// Numbers the load cases of the folder's subtree in tree order (sub-folders
// first, then the folder's own load cases) from *counter, which advances by
// one per load case.
void Einw_RenumberFolderLoadCases(FolderEntry* folder, int* counter);
// Renumbers the chosen kinds in tree order and sorts the load-case list.
void Einw_Renumber(const EinwRenumberChoice& choice);
// The sheet; 1 when it was confirmed and the objects renumbered.
int Einw_RenumberDialog();

// Deletes the object of the open panel (see the source); 1 when something
// was deleted.
int Einw_DeleteCurrent();
// 1 only when the user chose to delete the load case of the open panel.
int Einw_ConfirmLoadCaseDelete();
// Deletes every folder below the folder and every load case in it or below
// it; the folder itself stays.
void Einw_DeleteFolderContents(FolderEntry* folder);
