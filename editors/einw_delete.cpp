// Deleting the object of the open panel with what depends on it (see
// einw_edit.h). Nothing is renumbered. Folder subtrees are collected first
// and then freed, so no walk ever steps on a record already freed.
#include "editors/einw_edit.h"

#include "base/textblock.h"
#include "editors/einw_model.h"
#include "platform/zudibutton.h"
#include "platform/zudizarada.h"

#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <unordered_set>

namespace {

// Remembered centre of the warning sheet. The type shares its name with one in another source
// file; both stay in unnamed namespaces, so they do not clash.
struct SheetPlace {
    bool placed = false;
    int cx = 0, cy = 0;
};
SheetPlace g_warning_place;

// Unlinks and frees every folder of the set and every load case whose folder
// is in the set.
void delete_folders(const std::unordered_set<const FolderEntry*>& set)
{
    // The set must hold every sub-folder of its folders too, otherwise a surviving folder would
    // keep a parent pointer to freed memory. Load cases go first, while the folders they point to
    // still exist. In both loops the successor is read before the record is freed, and a shown
    // pointer to a doomed record is cleared so that it does not dangle.
    LoadStructure& m = Einw_Model();
    for (LoadCaseEntry *lc = m.load_cases.head, *n; lc; lc = n) {
        n = lc->next;
        if (lc->folder && set.count(lc->folder)) {
            if (m.shown_load_case == lc)
                m.shown_load_case = nullptr;
            Einw_Unlink(m.load_cases, lc);
            Einw_FreeLoadCase(lc);
        }
    }
    for (FolderEntry *f = m.folders.head, *n; f; f = n) {
        n = f->next;
        if (set.count(f)) {
            if (m.shown_folder == f)
                m.shown_folder = nullptr;
            Einw_Unlink(m.folders, f);
            Einw_FreeFolder(f);
        }
    }
}

// The folders strictly below the folder.
std::unordered_set<const FolderEntry*> below(const FolderEntry* folder)
{
    // Only collects and frees nothing, so the parent chains are intact while Einw_FolderIsBelow
    // follows them.
    std::unordered_set<const FolderEntry*> set;
    for (const FolderEntry* f = Einw_Model().folders.head; f; f = f->next)
        if (f != folder && Einw_FolderIsBelow(f, folder))
            set.insert(f);
    return set;
}

// Shows a yes/no box and hands the answer on; callers take any value but 0 as yes. A null title or
// a symbol of 0 leaves that part of the box unset.
int ask(const char* title, int symbol, std::initializer_list<const char*> lines)
{
    Init_Message();
    if (title)
        Set_Message_Title(title);
    if (symbol)
        Set_Message_Symbol(symbol, 0, 0, 0);
    for (const char* l : lines)
        Fill_Message(l);
    return Answer_is_Yes(0);
}

// The warning sheet about the load pictures of a load case.
int picture_sheet(int count)
{
    if (!g_warning_place.placed)
        g_warning_place = {true, NPIXEL_X / 2, NPIXEL_Y / 2};
    // The sheet measures 239 x 278 pixels around the remembered centre. All contents are placed
    // relative to x1 and y1 after the frame check, so they follow if the sheet was moved into the
    // screen.
    int x1 = g_warning_place.cx - 119, y1 = g_warning_place.cy - 139;
    int x2 = g_warning_place.cx + 119, y2 = g_warning_place.cy + 138;
    Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
    Define_Prop_Sheet(x1, y1, x2, y2, 0, 0, "Warnung", 0, 0);
    // Both are read again after Edit_Prop_Sheet to move the remembered centre, so they must live
    // until then.
    int dx = 0, dy = 0;
    Prop_Sheet_Displacement(&dx, &dy);
    Activate_Prop_Sheet();
    pxDrawTransparentDIB("del_lpic.bmp", x1 + 16, y1 + 46, x1 + 229, y1 + 169, 0, 0, 192, 192, 192);
    char count_line[40];
    // German needs its own singular: 1 gives "ist noch ein Lastbild", 3 gives "sind 3 Lastbilder".
    if (count == 1)
        std::snprintf(count_line, sizeof count_line, "ist noch ein Lastbild");
    else
        std::snprintf(count_line, sizeof count_line, "sind %d Lastbilder", count);
    const struct {
        int x, y;
        const char* text;
        bool bold;
    } lines[] = {{65, 133, "Dem Lastfall", true},
                 {65, 150, count_line, true},
                 {65, 166, "zugeordnet!", true},
                 {32, 193, "Beim Löschen eines Lastfalles", false},
                 {41, 209, "werden die Lastbilder auto-", false},
                 {58, 225, "matisch mit gelöscht!", false}};
    for (const auto& l : lines) {
        // Bold is made by drawing the same text a second time, one pixel to the right.
        Draw_Funny_Text_to_PS(x1 + l.x, y1 + l.y, l.text, 0x1000, 0);
        if (l.bold)
            Draw_Funny_Text_to_PS(x1 + l.x + 1, y1 + l.y, l.text, 0x1000, 0);
    }
    const int cancel = Add_Single_Button_to_PS(x1 + 86, y1 + 236, 0, 2, 0, SYMBOLIC_BREAK_RASTER, 0);
    Add_Single_Button_to_PS(x1 + 128, y1 + 236, 0, 1, 0, SYMBOLIC_OK_RASTER, 0);
    // The mouse starts on the cancel button, so a click without moving it deletes nothing. Of the
    // codes the sheet can end with, only 1, the OK button, counts as yes.
    Move_Mouse_Cursor_to_Button_of_PS(cancel, 0, 0);
    const int code = Edit_Prop_Sheet();
    g_warning_place.cx += dx;
    g_warning_place.cy += dy;
    Undefine_Prop_Sheet();
    return code == 1;
}

// Removes the action and its whole folder tree but keeps the load cases, unlike delete_folder,
// which deletes them too.
int delete_action(ActionEntry* a)
{
    if (!ask(nullptr, 0, {"aktuelle Einwirkung löschen?"}))
        return 0;
    LoadStructure& m = Einw_Model();
    // The neighbour to show next is taken while a is still linked: the next one, else the previous
    // one, else none.
    ActionEntry* select = a->next ? a->next : a->prev;
    // Every folder of the action at any depth, collected before any is freed
    // (a walk that freed sub-folders on its way would meet them again).
    std::unordered_set<const FolderEntry*> set;
    for (const FolderEntry* f = m.folders.head; f; f = f->next)
        if (f->action == a)
            set.insert(f);
    // Each folder climbs its parents until it meets one in the set, so the order of the list does
    // not matter: a grandchild listed before its parent still reaches the folder at the top. The
    // step limit, the number of folders, ends the climb should the parents form a ring.
    const int guard = m.folders.count;
    for (const FolderEntry* f = m.folders.head; f; f = f->next) {
        int steps = guard;
        for (const FolderEntry* p = f->parent; p && steps-- > 0 && !set.count(f); p = p->parent)
            if (set.count(p))
                set.insert(f);
    }
    // The load cases stay: without action and folder (one of another action
    // in such a folder keeps its action).
    for (LoadCaseEntry* lc = m.load_cases.head; lc; lc = lc->next) {
        // This has to happen before delete_folders, which frees every load case still pointing to
        // a folder of the set. Clearing the folder here is what saves them.
        if (lc->action == a) {
            lc->action = nullptr;
            lc->folder = nullptr;
        } else if (lc->folder && set.count(lc->folder)) {
            lc->folder = nullptr;
        }
    }
    delete_folders(set);
    Einw_Unlink(m.actions, a);
    Einw_FreeAction(a);
    Einw_OpenPanelOf(select ? EINW_NODE_ACTION : -1, select);
    return 1;
}

int delete_folder(FolderEntry* f)
{
    if (!ask(nullptr, 2, {"aktuellen Lastfallordner inklusive", "aller hierzu gehörenden Unterordner",
                          "und Lastfälle löschen?"}))
        return 0;
    LoadStructure& m = Einw_Model();
    // The contents go before the neighbour is chosen, since the next folder in the list may be a
    // sub-folder about to be freed. With F, its child F1 and G in the list, F's neighbour is F1
    // before this call and G after it.
    Einw_DeleteFolderContents(f);
    FolderEntry* select = f->next ? f->next : f->prev;
    // Read before f is freed; when no folder is left, the panel of its action opens instead, or
    // none if it had no action.
    ActionEntry* action = f->action;
    Einw_Unlink(m.folders, f);
    Einw_FreeFolder(f);
    if (select)
        Einw_OpenPanelOf(EINW_NODE_FOLDER, select);
    else
        Einw_OpenPanelOf(action ? EINW_NODE_ACTION : -1, action);
    return 1;
}

int delete_load_case(LoadCaseEntry* lc)
{
    // The question concerns the model's shown load case and not the argument, so lc must be the
    // shown one, as it is when called from Einw_DeleteCurrent.
    if (!Einw_ConfirmLoadCaseDelete())
        return 0;
    LoadStructure& m = Einw_Model();
    LoadCaseEntry* select = lc->next ? lc->next : lc->prev;
    ActionEntry* action = lc->action;
    Einw_Unlink(m.load_cases, lc);
    Einw_FreeLoadCase(lc);
    if (select)
        Einw_OpenPanelOf(EINW_NODE_LOAD_CASE, select);
    else
        Einw_OpenPanelOf(action ? EINW_NODE_ACTION : -1, action);
    return 1;
}

int delete_imperfection(ImperfectionEntry* im)
{
    if (!ask(nullptr, 0, {"aktuelle Imperfektion löschen?"}))
        return 0;
    LoadStructure& m = Einw_Model();
    ImperfectionEntry* select = im->next ? im->next : im->prev;
    Einw_Unlink(m.imperfections, im);
    Einw_FreeImperfection(im);
    Einw_OpenPanelOf(select ? EINW_NODE_IMPERFECTION : -1, select);
    return 1;
}

int delete_unassigned()
{
    // Takes every load case without an action, whether it lies in a folder or not, and asks no
    // question itself. No shown load case can be hit here, because Einw_DeleteCurrent gets this
    // far only when none is shown. Answers 1 even if there was nothing to free.
    LoadStructure& m = Einw_Model();
    for (LoadCaseEntry *lc = m.load_cases.head, *n; lc; lc = n) {
        n = lc->next;
        if (!lc->action) {
            Einw_Unlink(m.load_cases, lc);
            Einw_FreeLoadCase(lc);
        }
    }
    Einw_OpenPanelOf(-1, nullptr);
    return 1;
}

} // namespace

// Empties the folder but leaves the record itself valid and linked, which delete_folder relies on
// when it reads its neighbours afterwards. Null does nothing. No question is asked, so confirming
// is up to the caller.
void Einw_DeleteFolderContents(FolderEntry* folder)
{
    if (!folder)
        return;
    std::unordered_set<const FolderEntry*> set = below(folder);
    set.insert(folder);
    // The folder's own load cases go, the folder stays.
    LoadStructure& m = Einw_Model();
    for (LoadCaseEntry *lc = m.load_cases.head, *n; lc; lc = n) {
        n = lc->next;
        if (lc->folder == folder) {
            if (m.shown_load_case == lc)
                m.shown_load_case = nullptr;
            Einw_Unlink(m.load_cases, lc);
            Einw_FreeLoadCase(lc);
        }
    }
    set.erase(folder);
    delete_folders(set);
}

int Einw_ConfirmLoadCaseDelete()
{
    LoadStructure& m = Einw_Model();
    LoadCaseEntry* lc = m.shown_load_case;
    if (!lc)
        return 0;
    // With a hook the current number of pictures is known, so the question can fit the case: the
    // picture sheet when there are some, a plain question when there are none. Without it the text
    // can only warn that pictures may exist. A negative answer of the hook is stored as 0.
    if (m.picture_count_hook) {
        const int n = m.picture_count_hook(lc->id);
        lc->picture_count = n > 0 ? n : 0;
        if (lc->picture_count != 0)
            return picture_sheet(lc->picture_count);
        return ask("Nachfrage", 0, {"aktuellen Lastfall löschen?"});
    }
    return ask("Warnung", 2, {"aktuellen Lastfall löschen?", " ", "Wenn diesem Lastfall bereits",
                              "Lastbilder zugeordnet sind,", "werden diese automatisch", "mitgelöscht!"});
}

int Einw_DeleteCurrent()
{
    // The first pointer that is set decides, in the order action, folder, load case, imperfection;
    // the unassigned load cases come last. 0 means that nothing was open or the user declined, and
    // the model's lists are then unchanged.
    LoadStructure& m = Einw_Model();
    if (m.shown_action)
        return delete_action(m.shown_action);
    if (m.shown_folder)
        return delete_folder(m.shown_folder);
    if (m.shown_load_case)
        return delete_load_case(m.shown_load_case);
    if (m.shown_imperfection)
        return delete_imperfection(m.shown_imperfection);
    if (m.unassigned_armed)
        return delete_unassigned();
    return 0;
}
