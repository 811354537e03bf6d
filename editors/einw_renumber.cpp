// Renumbering of the load structure in the order of the editor's tree.
#include "editors/einw_edit.h"

#include "editors/einw_model.h"
#include "platform/zudibutton.h"
#include "platform/zudizarada.h"

#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

// The folder trees as child lists, built once per renumbering: the sub-folders
// and the load cases of every folder in list order.
struct FolderIndex {
    // Keyed by the containing folder. A folder without sub-folders or load cases has no entry, so
    // lookups go through find, which adds none.
    std::unordered_map<const FolderEntry*, std::vector<FolderEntry*>> children;
    std::unordered_map<const FolderEntry*, std::vector<LoadCaseEntry*>> cases;

    // One pass over each list, appending as it goes, so every child list keeps list order. The
    // index stores pointers and stays usable while numbers change, but not when folders or load
    // cases are relinked or freed.
    FolderIndex()
    {
        const LoadStructure& m = Einw_Model();
        for (FolderEntry* f = m.folders.head; f; f = f->next)
            if (f->parent)
                children[f->parent].push_back(f);
        for (LoadCaseEntry* lc = m.load_cases.head; lc; lc = lc->next)
            if (lc->folder)
                cases[lc->folder].push_back(lc);
    }

    // Depth first: sub-folders take their numbers before the folder's own load cases. With
    // *counter at 5, a folder holding load cases P and Q and a sub-folder holding R gives R 5, P
    // 6, Q 7 and leaves the counter at 8.
    void number(FolderEntry* f, int* counter, std::unordered_set<const void*>& done)
    {
        // The set mixes folders and load cases, hence the untyped pointers.
        if (!done.insert(f).second)
            return;  // a folder met twice (a corrupt parent cycle)
        if (auto it = children.find(f); it != children.end())
            for (FolderEntry* c : it->second)
                number(c, counter, done);
        if (auto it = cases.find(f); it != cases.end())
            for (LoadCaseEntry* lc : it->second) {
                lc->number = (*counter)++;
                done.insert(lc);
            }
    }
};

// Centre of the sheet, kept between openings; placed stays false until the first one.
struct SheetPlace {
    bool placed = false;
    int cx = 0, cy = 0;
};
SheetPlace g_place;

} // namespace

// The counter is read and advanced, so a caller can continue numbering behind the folder. The
// load-case list is not sorted here.
void Einw_RenumberFolderLoadCases(FolderEntry* folder, int* counter)
{
    if (!folder || !counter)
        return;
    FolderIndex index;
    std::unordered_set<const void*> done;
    index.number(folder, counter, done);
}

void Einw_Renumber(const EinwRenumberChoice& choice)
{
    LoadStructure& m = Einw_Model();
    int action_no = 1, case_no = 1, imperfection_no = 1;
    if (choice.load_cases) {
        FolderIndex index;
        std::unordered_set<const void*> done;
        // Only top folders are filed under their action; deeper ones are reached by the recursion
        // through their parent.
        std::unordered_map<const ActionEntry*, std::vector<FolderEntry*>> top;
        for (FolderEntry* f = m.folders.head; f; f = f->next)
            if (!f->parent && f->action)
                top[f->action].push_back(f);
        std::unordered_map<const ActionEntry*, std::vector<LoadCaseEntry*>> loose;
        for (LoadCaseEntry* lc = m.load_cases.head; lc; lc = lc->next)
            if (lc->action && !lc->folder)
                loose[lc->action].push_back(lc);
        for (ActionEntry* a = m.actions.head; a; a = a->next) {
            if (choice.actions)
                a->number = action_no++;
            // Within an action the folders come first, then its load cases outside folders. The
            // counter runs on from one action to the next and does not restart.
            if (auto it = top.find(a); it != top.end())
                for (FolderEntry* f : it->second)
                    index.number(f, &case_no, done);
            if (auto it = loose.find(a); it != loose.end())
                for (LoadCaseEntry* lc : it->second) {
                    lc->number = case_no++;
                    done.insert(lc);
                }
        }
        for (LoadCaseEntry* lc = m.load_cases.head; lc; lc = lc->next)
            if (!lc->action) {
                lc->number = case_no++;
                done.insert(lc);
            }
        // A load case no rule reached (its folder tree hangs under no action
        // it names) would keep a number that clashes with the new ones: it
        // follows the load cases without action, in list order.
        for (LoadCaseEntry* lc = m.load_cases.head; lc; lc = lc->next)
            if (!done.count(lc))
                lc->number = case_no++;
    } else if (choice.actions) {
        for (ActionEntry* a = m.actions.head; a; a = a->next)
            a->number = action_no++;
    }
    if (choice.imperfections)
        for (ImperfectionEntry* im = m.imperfections.head; im; im = im->next)
            im->number = imperfection_no++;
    // Sorting waits until all numbers are given, because the passes above depend on the existing
    // list order.
    Einw_SortLoadCasesByNumber();
}

int Einw_RenumberDialog()
{
    LoadStructure& m = Einw_Model();
    if (!g_place.placed) {
        g_place = {true, NPIXEL_X / 2, NPIXEL_Y / 2};
    }
    // Around a centre of 512, 384 this gives the corners 355, 268 and 668, 500. The frame check
    // may change them, so the elements below are placed from x1, y1 and not from the centre.
    int x1 = g_place.cx - 157, y1 = g_place.cy - 116, x2 = g_place.cx + 156, y2 = g_place.cy + 116;
    Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
    Define_Prop_Sheet(x1, y1, x2, y2, 0, 0, "Objekte neu durchnumerieren", 0, 0);
    // Bound by address: both must live until the sheet is undefined, and are read after editing.
    int dx = 0, dy = 0;
    Prop_Sheet_Displacement(&dx, &dy);
    Activate_Prop_Sheet();
    const int black = Nearest_Color_Index(0, 0, 0), grey = Nearest_Color_Index(140, 140, 140);
    const struct {
        int x, y;
        const char* text;
    } lines[] = {{15, 59, "Bei Bestätigung des Eigenschaftsblattes werden"},
                 {31, 74, "die unten ausgewählten Objekttypen in der"},
                 {27, 89, "Reihenfolge ihres Auftretens im Baumfenster"},
                 {51, 104, "mit '1' beginnend neu durchnumeriert."}};
    for (const auto& l : lines)
        Draw_Funny_Text_to_PS(x1 + l.x, y1 + l.y, l.text, 0x1000, 0);
    // A kind without objects starts unticked and its box inactive, so it is left out of the
    // renumbering.
    int ticks[3] = {m.actions.count > 0, m.load_cases.count > 0, m.imperfections.count > 0};
    const char* captions[3] = {"Einwirkungen", "Lastfälle", "Imperfektionen"};
    for (int i = 0; i < 3; ++i) {
        const int box = Add_Logical_Button_to_PS(x1 + 104, y1 + 123 + 19 * i, ticks[i] ? 1 : -1, CHBOX_BUTTON_LAYOUT,
                                                 &ticks[i], 11 + i);
        Add_Aligned_Connected_Text_to_Button_of_PS(box, captions[i], ticks[i] ? black : grey, 0, 0x1000);
    }
    Add_Single_Button_to_PS(x1 + 16, y1 + 204, 0, 2, 0, SYMBOLIC_BREAK_RASTER, 0);
    Add_Help_to_PS(x1 + 145, y1 + 204, 0, 0, 0, "XEINW_RENUMBER");
    const int ok = Add_Single_Button_to_PS(x1 + 274, y1 + 204, 0, 1, 0, SYMBOLIC_OK_RASTER, 0);
    Move_Mouse_Cursor_to_Button_of_PS(ok, 0, 0);
    int code;
    // Codes 11 to 13 come from the three boxes and keep the sheet open; any other code ends it.
    do
        code = Edit_Prop_Sheet();
    while (code >= 11 && code <= 13);
    // The new centre is kept on abort too.
    g_place.cx += dx;
    g_place.cy += dy;
    Undefine_Prop_Sheet();
    if (code != 1)
        return 0;
    Einw_Renumber({ticks[0], ticks[1], ticks[2]});
    return 1;
}
