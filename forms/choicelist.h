// A one-line choice list of the material selectors: texts side by side
// (item_width bytes each, zero-filled), a colour, a kind and a class id per
// entry. Separator entries (kind bit CHOICE_SEPARATOR, id -1) divide the
// families and are never shown chosen.
//
// The class ids are the indices of the material class tables (matclass.h):
// concrete 0..4 the legacy classes B15..B55, 5..19 C12/15..C100/115, a
// lightweight class the id of the normal class in the same position (LC12/13
// id 5 .. LC60/66 id 15), 20 the free definition; steel 0..2 the legacy
// steels, 3 and 4 the two current steels, 5 the free definition.
#pragma once

const int CHOICE_SEPARATOR = 0x1000;

// Kind bits of the entries.
enum {
    CHOICE_LEGACY_CONCRETE = 1,
    CHOICE_LIGHTWEIGHT = 2,
    CHOICE_FREE_CONCRETE = 4,
    CHOICE_LEGACY_STEEL = 0x10,
    CHOICE_FREE_STEEL = 32
};
const int FREE_CONCRETE_ID = 20;
const int FREE_STEEL_ID = 5;

struct ChoiceList {
    int extended;
    int show_alpha;
    int count;
    int item_width;
    char* texts;
    int* colours;
    int* kinds;
    int* ids;
};

// extended 0: only the legacy classes (flags bit 0), else the full list.
// flags bit 0 legacy classes and a separator, bit 1 a separator and the
// lightweight classes, bit 2 a separator and "frei", bit 3 show_alpha (the
// alpha row under the selector). The normal classes are always part of the
// full list. Item width 9.
ChoiceList* Make_Concrete_Choice_List(int extended, int flags);
// kind 0: the three legacy steels; else also a separator, the two current
// steels ("B500A", "B500B" with kind 2, "BSt 500 (A)", "BSt 500 (B)"
// otherwise), a separator and "frei". Item width 13.
ChoiceList* Make_Steel_Choice_List(int kind);
// Index of the first entry (separators never) with the id and, for a mask
// other than 0, a kind sharing a bit with the mask; -1 when there is none.
int Find_Choice_Index(const ChoiceList* list, int id, int mask);
// *id = -1 and *kinds = 0 (each when given); for 0 <= index < count the id
// and kinds of the entry, a separator giving the entry before it.
void Get_Choice_Id(const ChoiceList* list, int index, int* id, int* kinds);
// Frees the arrays and the record; nothing for null.
void Free_Choice_List(ChoiceList* list);

// Label "Betongüte" / "Stahlgüte" (framed) at (x, y) when an area is
// current, the list field at (x + 75, y) with the index moved back over
// separators. area and flag are not used. Answer 0.
int Add_Concrete_Choice(int area, int x, int y, int flag, const ChoiceList* list, int* index);
int Add_Steel_Choice(int area, int x, int y, int flag, const ChoiceList* list, int* index);
