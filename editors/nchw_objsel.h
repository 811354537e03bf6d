// The object catalogues of the checks (nine slots the host fills with the
// objects a check can apply to) and the dialog "Auswahl der %s" in which the
// objects of a check are picked for one object kind.
#pragma once

#include <vector>

const int OBJSEL_SLOTS = 9;
const int OBJSEL_LABEL = 30;

struct ObjectCatalogueEntry {
    int number = 0;
    int selected = 0;
    char label[OBJSEL_LABEL + 1] = "";
};

struct ObjectCatalogue {
    std::vector<ObjectCatalogueEntry> entries;  // never more than the capacity
    int capacity = 0;
    int label_width = 0;  // widest label in the normal raster font
};

ObjectCatalogue* ObjSel_Catalogue(int k);  // null outside 0..8
// Frees every slot and the dialog's memory (tests).
void ObjSel_ResetAll();

void ObjSel_CreateCatalogue(int k, int n);
void ObjSel_AddEntry(int k, int number, const char* name);
int ObjSel_HasObject(int number, int k);
// Marks the entries of slot k named in the list (k becomes current) and
// answers the selected numbers in catalogue order (empty: none).
std::vector<int> ObjSel_ApplySelection(const std::vector<int>& list, int k);
std::vector<int> ObjSel_SelectedList();
// Columns of 20 rows, column width = widest label + 30; entry i at
// (30 + c * width, 16 + r * 16) of the area.
int ObjSel_ColumnCount(int k);
void ObjSel_EntryPosition(int k, int i, int* x, int* y);
// Paints the entries of the current catalogue with the area origin at
// (ox, oy) (hit rectangle all -1), or inverts every entry whose hit box
// meets the rectangle.
void ObjSel_DrawEntries(int ox, int oy, int hx1, int hy1, int hx2, int hy2);
void ObjSel_DrawCallback(int x1, int y1, int x2, int y2, void* user);
// The dialog: the new list after OK, the given list after Abbruch; none
// without dialog for a slot outside 0..8 or an empty catalogue (then with
// the box "Es existieren aktuell keine" / "Nachweisobjekte vom Typ" / kind).
std::vector<int> ObjSel_Dialog(int k, const char* kind_name, const std::vector<int>& list);
// Screen rectangle of the dialog's area the next dialog shows (tests).
void ObjSel_AreaRect(int* x1, int* y1, int* x2, int* y2);
