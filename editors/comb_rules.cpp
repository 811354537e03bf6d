// The flat rule lists of the load structure (see the header).
#include "editors/comb_rules.h"

#include "base/busyind.h"
#include "base/textutil.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

namespace {

// Fills four flat row lists and links their rows by pointers. The fill has a fixed order: actions,
// folders, load cases, imperfections, then Comb_FinishLists. Folders look up action rows, load
// cases look up both, and the last step turns the folder links into group numbers. The lists live
// in one shared object that the selection view also reads and whose selected flags it changes. The
// pointers hold because a list reserves its room when begun and refuses rows beyond it.
RuleLists g_lists;

// "%d: %s" of the number and the trimmed name, cut to the label width.
void make_label(char* label, int number, const char* name)
{
    // The buffer must hold COMB_LABEL + 1 = 31 bytes: up to 30 of text and the closing zero.
    std::snprintf(label, COMB_LABEL + 1, "%d: %s", number, Trim_Blanks(name ? name : ""));
}

void widen(int& width, const char* text)
{
    width = std::max(width, Text_Pixel_Width_Font(text, COMB_LIST_FONT));
}

template <class T>
void begin(RuleList<T>& list, int capacity)
{
    // Swapping with an empty vector gives the old memory back, which clear() would not do.
    std::vector<T>().swap(list.rows);
    list.capacity = 0;
    list.label_width = 0;
    if (capacity <= 0)
        return;
    try {
        list.rows.reserve(static_cast<size_t>(capacity));
        // Set after reserve has succeeded: on bad_alloc the capacity is still 0, so full() turns
        // away every add.
        list.capacity = capacity;
    } catch (const std::bad_alloc&) {
        // The list stays missing: every add is ignored.
    }
}

// Asked before each push_back, since a row beyond the reserved room could move the array and break
// the pointers into it. A list of capacity 0 is full from the start.
template <class T>
bool full(const RuleList<T>& list)
{
    return list.count() >= list.capacity;
}

}  // namespace

RuleLists& Comb_Lists() { return g_lists; }
int RuleNonPermanentCount() { return g_lists.non_permanent_count; }
int RuleAltGroupMax() { return g_lists.alt_group_max; }

void Comb_ResetLists()
{
    g_lists = RuleLists();
    // The default area has its right edge left of its left edge, so the menu handlers redraw
    // nothing until the next RuleList_Redraw.
    RuleList_View() = RuleListView();
}

void Comb_BeginActions(int capacity)
{
    // Folder and load-case rows point into this list, so they must be filled anew after it before
    // their actionRow is used.
    begin(g_lists.actions, capacity);
    g_lists.non_permanent_count = 0;
}

void Comb_AddAction(int number, const char* name, int kind_code, int category, int fatigue_relevant, int kled_class,
                    int kled_auto)
{
    RuleList<RuleActionRow>& list = g_lists.actions;
    if (full(list))
        return;
    RuleActionRow r;
    r.index = list.count();
    r.number = number;
    make_label(r.label, number, name);
    r.kind = kind_code;
    r.category = category;
    r.fatigue_relevant = fatigue_relevant;
    r.kled_class = kled_class;
    r.kled_auto = kled_auto;
    // Codes 2..5, 99 and 100 count; 0 and 1 do not.
    if (kind_code > 1)
        ++g_lists.non_permanent_count;
    widen(list.label_width, r.label);
    list.rows.push_back(r);
}

RuleActionRow* Comb_FindAction(int number)
{
    for (RuleActionRow& r : g_lists.actions.rows)
        if (r.number == number)
            return &r;
    return nullptr;
}

void Comb_BeginFolders(int capacity) { begin(g_lists.folders, capacity); }

void Comb_AddFolder(const char* name, int action_row, int parent_number, int kind_code, int folder_number)
{
    RuleList<RuleFolderRow>& list = g_lists.folders;
    // An index of -1 (no action) gives null and the folder is dropped. Its number is then missing
    // from the list, which is why rows carry folderNumber instead of relying on their position.
    RuleActionRow* action = g_lists.actions.at(action_row);
    if (full(list) || !action)
        return;
    RuleFolderRow r;
    r.kind = kind_code;
    r.folderNumber = folder_number;
    r.parent = parent_number;
    std::snprintf(r.name, sizeof r.name, "%s", Trim_Blanks(name ? name : ""));
    r.actionRow = action;
    widen(list.label_width, r.name);
    list.rows.push_back(r);
}

void Comb_BeginLoadCases(int capacity) { begin(g_lists.load_cases, capacity); }

void Comb_AddLoadCase(int number, const char* name, int action_row, int group_code)
{
    RuleList<RuleLoadCaseRow>& list = g_lists.load_cases;
    RuleActionRow* action = g_lists.actions.at(action_row);
    if (full(list) || !action)
        return;
    RuleLoadCaseRow r;
    r.number = number;
    make_label(r.label, number, name);
    r.actionRow = action;
    if (group_code >= 0) {
        r.altGroup = group_code;
    } else {
        // Undoes the coding of the caller: -3 means serial 3, hence folder number 2. If that
        // folder was dropped, folderRow stays null and altGroup 0.
        const int folder_number = -group_code - 1;
        for (RuleFolderRow& f : g_lists.folders.rows)
            if (f.folderNumber == folder_number) {
                r.folderRow = &f;
                break;
            }
    }
    widen(list.label_width, r.label);
    list.rows.push_back(r);
}

RuleLoadCaseRow* Comb_FindLoadCase(int number)
{
    for (RuleLoadCaseRow& r : g_lists.load_cases.rows)
        if (r.number == number)
            return &r;
    return nullptr;
}

void Comb_BeginImperfections(int capacity)
{
    begin(g_lists.imperfections, capacity);
    // Imperfections share the columns of the load cases, so their widths go into that list.
    // Comb_BeginLoadCases sets the width back to 0 and therefore has to run earlier.
    widen(g_lists.load_cases.label_width, "Imperfektionen");
}

void Comb_AddImperfection(int number, const char* name)
{
    RuleList<RuleImperfectionRow>& list = g_lists.imperfections;
    if (full(list))
        return;
    RuleImperfectionRow r;
    r.number = number;
    make_label(r.label, -number, name);
    widen(g_lists.load_cases.label_width, r.label);
    list.rows.push_back(r);
}

RuleImperfectionRow* Comb_FindImperfection(int number)
{
    for (RuleImperfectionRow& r : g_lists.imperfections.rows)
        if (r.number == number)
            return &r;
    return nullptr;
}

int Comb_IsExclusiveFolderType(int kind_code)
{
    switch (kind_code) {
    case 110: case 111: case 115: case 118: case 119: case 120: case 121:
        return 1;
    default:
        return 0;
    }
}

// Works in passes whose order matters, and overwrites each folder's parent number with a group
// number. A second call would take those groups for folder numbers, so call it once per fill.
int Comb_FinishLists()
{
    std::vector<RuleFolderRow>& folders = g_lists.folders.rows;
    // Parents by folder number: the first row of each number, found through
    // one index instead of a scan per folder.
    std::vector<RuleFolderRow*> by_number;
    for (RuleFolderRow& f : folders) {
        if (f.folderNumber < 0)
            continue;
        if (static_cast<size_t>(f.folderNumber) >= by_number.size())
            by_number.resize(static_cast<size_t>(f.folderNumber) + 1, nullptr);
        if (!by_number[static_cast<size_t>(f.folderNumber)])
            by_number[static_cast<size_t>(f.folderNumber)] = &f;
    }
    for (RuleFolderRow& f : folders) {
        f.parentRow = nullptr;
        if (f.parent < 0 || static_cast<size_t>(f.parent) >= by_number.size())
            continue;
        RuleFolderRow* p = by_number[static_cast<size_t>(f.parent)];
        // A folder is never its own parent (numbers are unique when published).
        if (p == &f)
            p = nullptr;
        f.parentRow = p;
    }
    // Folder groups start above the groups 1..10 a load case can carry itself. Two alternative
    // folders get 11 and 12, and the answer is 12; without any it is 10.
    int next = 10;
    for (RuleFolderRow& f : folders)
        f.group = (f.kind == 1 || (f.kind > 100 && Comb_IsExclusiveFolderType(f.kind))) ? ++next : 0;
    g_lists.alt_group_max = next;
    // Must run while group still holds the folder's own number, because the last loop replaces it
    // with the parent's.
    for (RuleLoadCaseRow& lc : g_lists.load_cases.rows)
        if (lc.folderRow)
            lc.altGroup = lc.folderRow->group;
    // Each folder takes its parent's group. The own groups are read before
    // any is overwritten, so the order of the rows does not matter.
    std::vector<int> own(folders.size());
    for (size_t i = 0; i < folders.size(); ++i)
        own[i] = folders[i].group;
    for (RuleFolderRow& f : folders) {
        // The pointer difference is the parent's row index. Example: folder A has group 11 and
        // folder B inside it 12. Load cases in B keep 12, B itself ends with 11 and A, having no
        // parent, with 0.
        const int g = f.parentRow ? own[static_cast<size_t>(f.parentRow - folders.data())] : 0;
        f.parent = g;
        f.group = g;
    }
    return g_lists.alt_group_max;
}
