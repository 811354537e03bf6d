// Material class choice lists of the concrete and steel selectors.
#include "forms/choicelist.h"

#include "forms/fieldlabels.h"
#include "forms/fields.h"
#include "forms/matclass.h"
#include "otools/olwa.h"
#include "platform/zudizarada.h"

namespace {

// Builds the concrete and steel choice lists as parallel arrays, where one index addresses the
// text, colour, kind and class id of an entry. The two Make functions reserve room for their
// longest list and then append family by family with separators between. The selector fields work
// on entry indices, and Find_Choice_Index and Get_Choice_Id translate between those and class ids.
// A list belongs to the caller until it is handed to Free_Choice_List.
const int CONCRETE_ITEM_WIDTH = 9;
const int STEEL_ITEM_WIDTH = 13;
const char SEPARATOR_TEXT[] = "-------";
const char FREE_TEXT[] = "frei";
// Enable flag of the selectors: always on in this library.
int g_selector_enable = 1;

// The zeroed record starts with count 0, which add needs to place the first entry at index 0.
ChoiceList* new_list(int room, int item_width)
{
    auto* list = static_cast<ChoiceList*>(Alloc_Mem_Zero(sizeof(ChoiceList)));
    if (room < 1) room = 1;
    list->item_width = item_width;
    list->texts = static_cast<char*>(Alloc_Mem_Zero(room * item_width));
    list->colours = static_cast<int*>(Alloc_Mem_Zero(room * static_cast<int>(sizeof(int))));
    list->kinds = static_cast<int*>(Alloc_Mem_Zero(room * static_cast<int>(sizeof(int))));
    list->ids = static_cast<int*>(Alloc_Mem_Zero(room * static_cast<int>(sizeof(int))));
    return list;
}

// Room is not tested here, so the size given to new_list has to cover every entry the Make
// functions append. Text k starts at byte k * item_width: entry 2 of a concrete list starts at
// byte 18.
void add(ChoiceList* list, const char* text, int colour, int kind, int id)
{
    int k = list->count++;
    Copy_String_N(list->texts + k * list->item_width, text, list->item_width);
    list->colours[k] = colour;
    list->kinds[k] = kind;
    list->ids[k] = id;
}

void add_separator(ChoiceList* list)
{
    add(list, SEPARATOR_TEXT, Nearest_Color_Index(234, 164, 0), CHOICE_SEPARATOR, -1);
}

int legacy_colour() { return Nearest_Color_Index(0, 164, 0); }
int free_colour() { return Nearest_Color_Index(0, 0, 255); }

int add_choice(int x, int y, const char* label, const ChoiceList* list, int* index)
{
    Set_Field_Colour(BLACK_CI);
    if (Get_Field_Area() >= 0) Add_Framed_Label(x, y, label, &g_selector_enable);
    Add_Choice_List_Field(x + 75, y, list, index, &g_selector_enable);
    return 0;
}

}  // namespace

ChoiceList* Make_Concrete_Choice_List(int extended, int flags)
{
    // 35 is the list with all families: 5 legacy, 15 normal and 11 lightweight classes, 3
    // separators and the free entry. A further class needs more room here.
    ChoiceList* list = new_list(extended ? 35 : LEGACY_CONCRETE_COUNT, CONCRETE_ITEM_WIDTH);
    list->extended = extended;
    list->show_alpha = (flags & 8) != 0;
    if (flags & 1)
        for (int i = 0; i < LEGACY_CONCRETE_COUNT; ++i)
            add(list, Legacy_Concrete_Name(i), legacy_colour(), CHOICE_LEGACY_CONCRETE, i);
    if (!extended) return list;
    // Tied to the legacy entries so that the list cannot begin with a separator; Get_Choice_Id
    // steps back from a separator to the entry before it.
    if (flags & 1) add_separator(list);
    for (int i = 0; i < CONCRETE_CLASS_COUNT; ++i)
        add(list, Concrete_Class_Name(i, 0), BLACK_CI, 0, LEGACY_CONCRETE_COUNT + i);
    if (flags & 2) {
        add_separator(list);
        int brown = Nearest_Color_Index(155, 126, 66);
        for (int i = 0; i < LIGHTWEIGHT_CLASS_COUNT; ++i)
            add(list, Concrete_Class_Name(i, 1), brown, CHOICE_LIGHTWEIGHT, LEGACY_CONCRETE_COUNT + i);
    }
    if (flags & 4) {
        add_separator(list);
        add(list, FREE_TEXT, free_colour(), CHOICE_FREE_CONCRETE, FREE_CONCRETE_ID);
    }
    return list;
}

ChoiceList* Make_Steel_Choice_List(int kind)
{
    // 8 is 3 legacy steels, a separator, 2 current steels, a separator and the free entry.
    ChoiceList* list = new_list(kind ? 8 : LEGACY_STEEL_COUNT, STEEL_ITEM_WIDTH);
    list->extended = kind != 0;
    for (int i = 0; i < LEGACY_STEEL_COUNT; ++i)
        add(list, Legacy_Steel_Name(i), legacy_colour(), CHOICE_LEGACY_STEEL, i);
    if (!kind) return list;
    add_separator(list);
    for (int i = 0; i < STEEL_CLASS_COUNT; ++i)
        add(list, Steel_Class_Name(i, kind == 2), BLACK_CI, 0, LEGACY_STEEL_COUNT + i);
    add_separator(list);
    add(list, FREE_TEXT, free_colour(), CHOICE_FREE_STEEL, FREE_STEEL_ID);
    return list;
}

int Find_Choice_Index(const ChoiceList* list, int id, int mask)
{
    if (!list) return -1;
    for (int i = 0; i < list->count; ++i) {
        if (list->kinds[i] & CHOICE_SEPARATOR) continue;
        // Normal and lightweight classes share ids, so the mask decides. With flags 3, id 5 and
        // mask 0 give index 6 (the normal class), while CHOICE_LIGHTWEIGHT gives index 22. Normal
        // classes have kind 0 and are therefore found only with mask 0.
        if (list->ids[i] == id && (mask == 0 || (list->kinds[i] & mask))) return i;
    }
    return -1;
}

void Get_Choice_Id(const ChoiceList* list, int index, int* id, int* kinds)
{
    if (id) *id = -1;
    if (kinds) *kinds = 0;
    if (!list || index < 0 || index >= list->count) return;
    while (index > 0 && (list->kinds[index] & CHOICE_SEPARATOR)) --index;
    if (id) *id = list->ids[index];
    if (kinds) *kinds = list->kinds[index];
}

void Free_Choice_List(ChoiceList* list)
{
    if (!list) return;
    // The array pointers are copied out of the record before anything is freed. The caller's own
    // pointer is not cleared.
    void* blocks[] = {list->texts, list->colours, list->kinds, list->ids, list};
    for (void*& block : blocks) Free_Mem(&block);
}

int Add_Concrete_Choice(int, int x, int y, int, const ChoiceList* list, int* index)
{
    return add_choice(x, y, "Betong\x81te", list, index);
}

int Add_Steel_Choice(int, int x, int y, int, const ChoiceList* list, int* index)
{
    return add_choice(x, y, "Stahlg\x81te", list, index);
}
