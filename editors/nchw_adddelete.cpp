// Adding load collectives and extremizations to a check, deleting the
// current object of the checks dialog.
#include "editors/nchw_adddelete.h"

#include "base/textutil.h"
#include "editors/comb_extr.h"
#include "editors/comb_rules.h"
#include "editors/nchw_editdialog.h"
#include "editors/nchw_lkomtable.h"
#include "editors/nchw_panels.h"
#include "editors/nchw_settings.h"
#include "platform/dadovarevaz.h"
#include "platform/zudibutton.h"
#include "platform/zudizarada.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <vector>

namespace {

// Adds load collectives and extremizations to checks and deletes the object whose panel is shown.
// Both add dialogs share run_add_sheet, which starts from Nchw_ProposeAdd and returns the chosen
// check, number and name; the dialog then creates the object, sorts it in, rebuilds the tree and
// shows its panel. Deletion asks first, takes down tree and panels, frees the object and shows a
// neighbour or the owner. In both directions the tree is cleared before the lists are sorted or
// entries freed, and built again afterwards. The sheet's place is shared by both kinds and kept
// between openings.
struct Place {
    bool placed = false;
    int cx = 0, cy = 0;
};
Place g_place;

// Answer codes of the sheet's items. The loop does nothing for ADD_NUMBER and ADD_NAME, because
// both fields are read only after the sheet has closed.
enum { ADD_OK = 1, ADD_CANCEL = 2, ADD_NUMBER = 4, ADD_NAME = 5, ADD_CHECKS = 6 };

struct ItemPlace {
    const char* key;
    int x, y;
};
// run_add_sheet places its items with the same offsets written out, so a moved item has to be
// changed in both places.
const ItemPlace kItems[] = {
    {"number", 18, 65}, {"name", 82, 65}, {"checks", 18, 116}, {"cancel", 17, 159}, {"ok", 235, 159}};

// The first call puts the centre in the middle of the screen; later calls use the kept one. The
// frame is 276 by 187 pixels: on a 1024 by 768 screen it runs from 374 to 650 and from 290 to 477
// before Check_Prop_Sheet_Frames gets it.
void sheet_rect(int* x1, int* y1, int* x2, int* y2)
{
    if (!g_place.placed)
        g_place = {true, NPIXEL_X / 2, NPIXEL_Y / 2};
    *x1 = g_place.cx - 138;
    *y1 = g_place.cy - 94;
    *x2 = g_place.cx + 138;
    *y2 = g_place.cy + 93;
    Check_Prop_Sheet_Frames(x1, y1, x2, y2);
}

void message(std::initializer_list<const char*> lines)
{
    Init_Message();
    for (const char* l : lines)
        Fill_Message(l);
    Draw_Message();
}

// The permanent-action factor pair of the settings as an index 0..2.
int gamma_g_index()
{
    // Choices 1, 2 and 3 become 0, 1 and 2. A choice outside that range falls on the nearest end,
    // so 0 gives 0 and 5 gives 2.
    return std::clamp(Nchw_Settings().gamma_g_choice - 1, 0, 2);
}

template <class T>
int highest(const EinwList<T>& list)
{
    // An empty list gives 0, which makes the first proposed number 1.
    int n = 0;
    for (const T* r = list.head; r; r = r->next)
        n = std::max(n, r->number);
    return n;
}

// What differs between the two add sheets.
struct AddTexts {
    const char* title;
    // Must hold exactly one %.0f, since run_add_sheet formats it with the number passed as a
    // double.
    const char* proposal;
    const char* help;
    std::initializer_list<const char*> none;
    std::initializer_list<const char*> refused;
};
const AddTexts kCollTexts{"ein neues Lastkollektiv hinzufügen",
                          "Lastkollektiv %.0f",
                          "XNCHW_NEWLKOM",
                          {"Es existiert zur Zeit kein Nachweis,", "dem im aktuellen Rechenmodus ein",
                           "Lastkollektiv zugeordnet werden kann."},
                          {"Dem soeben ausgewählten Nachweis", "kann im aktuellen Rechenmodus",
                           "kein Lastkollektiv zugeordnet werden!"}};
const AddTexts kExtrTexts{"eine neue Extremierung hinzufügen",
                          "Extremierung %.0f",
                          "XNCHW_NEWEXTR",
                          {"Es existiert zur Zeit kein Nachweis,", "dem im aktuellen Rechenmodus eine",
                           "Extremierung zugeordnet werden kann."},
                          {"Dem soeben ausgewählten Nachweis", "kann im aktuellen Rechenmodus",
                           "keine Extremalbildungsvorschrift", "zugeordnet werden!"}};

// The add sheet: on confirmation the chosen check, the number and the name
// (blank padded, apostrophes as backquotes); null otherwise.
CheckEntry* run_add_sheet(int kind, const AddTexts& texts, int* number, char* name)
{
    const ChecksModel& m = Nchw_Model();
    const NchwAddProposal prop = Nchw_ProposeAdd(kind);
    // No check admits the kind, so the sheet would have nothing to offer; the user gets the
    // message instead.
    if (!prop.preselected) {
        message(texts.none);
        return nullptr;
    }
    std::vector<CheckEntry*> checks;
    int preselected = 0;
    // Every check goes into the vector, admitted or not, so that a row of the list is directly an
    // index into checks.
    for (CheckEntry* c = m.checks.head; c; c = c->next) {
        if (c == prop.preselected)
            preselected = static_cast<int>(checks.size());
        checks.push_back(c);
    }
    double number_field = prop.number;
    char typed[NCHW_COLL_NAME + 1];
    char proposal[40];
    std::snprintf(proposal, sizeof proposal, texts.proposal, static_cast<double>(prop.number));
    // Cuts or pads the proposal to 30 characters: "Extremierung 3" is followed by 16 blanks.
    std::snprintf(typed, sizeof typed, "%-30.30s", proposal);

    int x1, y1, x2, y2;
    sheet_rect(&x1, &y1, &x2, &y2);
    Define_Prop_Sheet(x1, y1, x2, y2, 0, 0, texts.title, 0, 0);
    int dx = 0, dy = 0;
    Prop_Sheet_Displacement(&dx, &dy);
    Activate_Prop_Sheet();
    Draw_Funny_Text_to_PS(x1 + 17, y1 + 58, "Nummer", 0x1000, 0);
    Draw_Funny_Text_to_PS(x1 + 82, y1 + 58, "Bezeichnung", 0x1000, 0);
    Draw_Funny_Text_to_PS(x1 + 17, y1 + 109, "für den Nachweis", 0x1000, 0);
    Add_Float_to_PS(x1 + 18, y1 + 65, 5, "%5.0f", 0, 0, &number_field, ADD_NUMBER);
    Add_Text_Field_to_PS(x1 + 82, y1 + 65, 20, typed, sizeof typed, ADD_NAME);
    int index = preselected;
    const int list = Add_Stringlist_to_PS(x1 + 18, y1 + 116, 0, ADD_CHECKS, 0, 0, 0, &index);
    const int black = Nearest_Color_Index(0, 0, 0), red = Nearest_Color_Index(255, 0, 0);
    // Checks that cannot take the object stay visible in red; picking one is answered in the loop
    // below.
    for (const CheckEntry* c : checks)
        Fill_Stringlist_of_PS(list, Nchw_Admits(c, kind) ? black : red, Trim_Blanks(c->name));
    Add_Single_Button_to_PS(x1 + 17, y1 + 159, 0, ADD_CANCEL, 0, SYMBOLIC_BREAK_RASTER, 0);
    Add_Help_to_PS(x1 + 127, y1 + 159, 0, 0, 0, texts.help);
    const int ok = Add_Single_Button_to_PS(x1 + 235, y1 + 159, 0, ADD_OK, 0, SYMBOLIC_OK_RASTER, 0);
    Move_Mouse_Cursor_to_Button_of_PS(ok, 0, 0);
    int code;
    for (;;) {
        code = Edit_Prop_Sheet();
        if (code == ADD_CHECKS) {
            const bool inside = index >= 0 && index < static_cast<int>(checks.size());
            // A refused pick goes back to the check preselected at the start, not to the one
            // picked before it. That check admits the kind, so the sheet keeps a valid selection.
            if (!inside || !Nchw_Admits(checks[static_cast<size_t>(index)], kind)) {
                message(texts.refused);
                index = preselected;
            }
            continue;
        }
        if (code == ADD_OK || code == ADD_CANCEL || code < 0)
            break;
    }
    g_place.cx += dx;
    g_place.cy += dy;
    Undefine_Prop_Sheet();
    // The row is checked again before it is used as an index, because the loop also ends on cancel
    // and on negative codes.
    if (code != ADD_OK || index < 0 || index >= static_cast<int>(checks.size()))
        return nullptr;
    CheckEntry* chosen = checks[static_cast<size_t>(index)];
    if (!Nchw_Admits(chosen, kind))
        return nullptr;
    *number = Nchw_PanelNumber(&number_field, prop.number);
    // Names are later written between apostrophes in the text of the check section, where an
    // apostrophe inside the name would end it early.
    Apostrophes_To_Backquotes(typed);
    std::snprintf(name, NCHW_COLL_NAME + 1, "%s", typed);
    return chosen;
}

// The tree rebuilt with the new object's element selected.
template <class T>
void select_in_tree(const T* obj)
{
    ChecksModel& m = Nchw_Model();
    // The old selection is dropped before the tree is built. The object's tree_item belongs to the
    // new tree, so it may be read only after Nchw_BuildTree.
    std::fill(std::begin(m.selected), std::end(m.selected), -1);
    Nchw_BuildTree(0);
    if (m.tree && obj->tree_item)
        showTreeViewElement(m.tree, obj->tree_item, 1);
}

// Deleting a sub-object of a check: the question, then the tree's items
// and the panel go, the object is freed; the next object of its list (else
// the previous) shows, else its owner check, else the hint panel.
template <class T>
int delete_object(T* obj, const char* question, void (*release)(T*), void (*show)(T*))
{
    Init_Message();
    Fill_Message(question);
    if (!Answer_is_Yes(0))
        return 0;
    ChecksModel& m = Nchw_Model();
    // Owner and neighbour have to be read before the release, since obj is gone afterwards. With
    // A, B and C in the list, deleting B leads to C and deleting C leads to B.
    CheckEntry* owner = obj->owner;
    T* next = obj->next ? obj->next : obj->prev;
    // Tree and panels go first, so that neither still shows the object when it is freed.
    Nchw_ClearTree(1);
    Nchw_HidePanels();
    release(obj);
    std::fill(std::begin(m.selected), std::end(m.selected), -1);
    Nchw_BuildTree(0);
    // A neighbour without a tree item cannot be shown; the owner check takes its place then, just
    // as it does when the list has become empty.
    if (next && next->tree_item) {
        showTreeViewElement(m.tree, next->tree_item, 1);
        show(next);
    } else if (owner && owner->tree_item) {
        showTreeViewElement(m.tree, owner->tree_item, 1);
        Nchw_ShowCheckPanel(owner);
    } else {
        Nchw_ShowHintPanel();
    }
    return 1;
}

int delete_check(CheckEntry* c)
{
    Init_Message();
    Fill_Message("aktuellen Nachweis löschen?");
    if (!Answer_is_Yes(0))
        return 0;
    ChecksModel& m = Nchw_Model();
    // The neighbour is taken while c still exists. A check has no owner to fall back on, so after
    // the last one only the hint panel is left.
    CheckEntry* next = c->next ? c->next : c->prev;
    Nchw_ClearTree(1);
    Nchw_HidePanels();
    Nchw_FreeCheck(c);
    // The reference would otherwise point to the freed record while the tree is built again.
    m.current_check = nullptr;
    std::fill(std::begin(m.selected), std::end(m.selected), -1);
    Nchw_BuildTree(0);
    if (next && next->tree_item) {
        showTreeViewElement(m.tree, next->tree_item, 1);
        Nchw_ShowCheckPanel(next);
    } else {
        Nchw_ShowHintPanel();
    }
    return 1;
}

} // namespace

int Nchw_Admits(const CheckEntry* check, int kind)
{
    if (!check || !check->check_type)
        return 0;
    const CheckTypeDef& t = *check->check_type;
    // Only bit 0 counts: a value of 3 admits the kind, 2 does not. Kinds other than NCHW_NODE_EXTR
    // are judged by the collectives' flag.
    return ((kind == NCHW_NODE_EXTR ? t.extremizations_allowed : t.collectives_allowed) & 1) ? 1 : 0;
}

NchwAddProposal Nchw_ProposeAdd(int kind)
{
    const ChecksModel& m = Nchw_Model();
    NchwAddProposal p;
    // At most one of these is used, in this order; a current generation rule is not considered, so
    // with only a rule current the first check becomes the candidate.
    p.candidate = m.current_check                 ? m.current_check
                  : m.current_extremization       ? m.current_extremization->owner
                  : m.current_collective          ? m.current_collective->owner
                                                  : nullptr;
    if (!p.candidate)
        p.candidate = m.checks.head;
    if (Nchw_Admits(p.candidate, kind)) {
        p.preselected = p.candidate;
    } else {
        // Stops at the first check that admits the kind, in list order. If none does, preselected
        // stays null and the add sheet is not opened.
        for (CheckEntry* c = m.checks.head; c && !p.preselected; c = c->next)
            if (Nchw_Admits(c, kind))
                p.preselected = c;
    }
    // The number counts on from the candidate, even when another check is preselected: with
    // collectives 1 and 4 in the candidate it is 5.
    if (p.candidate)
        p.number = 1 + (kind == NCHW_NODE_EXTR ? highest(p.candidate->extremizations)
                                               : highest(p.candidate->collectives));
    return p;
}

CollectiveEntry* Nchw_NewCollective(CheckEntry* check, int number, const char* name)
{
    // Covers a null check and one without a type as well, so check_type can be dereferenced below.
    if (!Nchw_Admits(check, NCHW_NODE_COLL))
        return nullptr;
    CollectiveEntry* k = Nchw_AppendCollective(check);
    if (!k)
        return nullptr;
    const CheckTypeDef& t = *check->check_type;
    Einw_SetName(k->name, NCHW_COLL_NAME, name);
    k->number = number;
    k->owner = check;
    // Value and default start equal, here and in the next two pairs.
    k->rule = k->rule_default = t.rule_default;
    k->check_kind = k->check_kind_default = t.check_kind_default;
    k->combination = k->combination_default = t.combination_default;
    // With rule 4 as the type's default, a count of 0 or 1 gives 1 and a count of 2 gives 0; under
    // another rule both are 0.
    k->extra_1 = k->extra_2 = (t.rule_default == 4 && RuleNonPermanentCount() <= 1) ? 1 : 0;
    k->extra_3 = k->extra_4 = gamma_g_index();
    return k;
}

ExtremizationEntry* Nchw_NewExtremization(CheckEntry* check, int number, const char* name)
{
    if (!Nchw_Admits(check, NCHW_NODE_EXTR))
        return nullptr;
    const CheckTypeDef& t = *check->check_type;
    ExtremizationEntry* e = Nchw_AppendExtremization(check);
    if (!e)
        return nullptr;
    Einw_SetName(e->name, NCHW_EXTR_NAME, name);
    e->number = number;
    e->owner = check;
    e->situation = 0;
    // Nchw_RebuildAutoExtr frees the extremizations of kind 1. Kind 2 keeps one added by hand
    // alive while automatic situations are in use, and Nchw_ApplyFactors leaves its lines alone
    // too.
    e->kind = Nchw_Settings().auto_situations > 0 ? 2 : 1;
    // Without standard lines the type's defaults on actions stand.
    e->rule = t.rule_default;
    e->basis = 0;
    e->check_kind = t.check_kind_default;
    e->combination = t.combination_default;
    // Has to follow the assignments above, as it reads rule, basis, check kind and combination
    // from e, and it also sets their default fields.
    Nchw_TakeStandardExtrLines(e);
    e->extra_1 = e->extra_2 = gamma_g_index();
    return e;
}

void Nchw_TakeStandardExtrLines(ExtremizationEntry* e)
{
    // The locals carry the extremization's own values in and the values of the standard lines out,
    // so whatever the call leaves unchanged is written back as it was.
    int count = 0, rule = e->rule, basis = e->basis, check_kind = e->check_kind, combination = e->combination;
    ExtrLines lines = Comb_StandardExtrLines(e->owner, &count, &rule, &basis, &check_kind, &combination);
    // The swap hands over the new lines without copying; the old ones are released with the local
    // at the end of the function.
    e->lines.swap(lines);
    e->rule = e->rule_default = rule;
    e->basis = e->basis_default = basis;
    e->check_kind = e->check_kind_default = check_kind;
    e->combination = e->combination_default = combination;
}

int Nchw_AddItemPoint(const char* key, int* x, int* y)
{
    int x1, y1, x2, y2;
    sheet_rect(&x1, &y1, &x2, &y2);
    // Gives a point 4 pixels inside the item's corner, and leaves x and y alone when the key is
    // unknown.
    for (const ItemPlace& p : kItems)
        if (std::strcmp(p.key, key) == 0) {
            *x = x1 + p.x + 4;
            *y = y1 + p.y + 4;
            return 1;
        }
    return 0;
}

CollectiveEntry* Nchw_AddCollectiveDialog()
{
    int number = 0;
    char name[NCHW_COLL_NAME + 1] = "";
    CheckEntry* check = run_add_sheet(NCHW_NODE_COLL, kCollTexts, &number, name);
    if (!check)
        return nullptr;
    CollectiveEntry* k = Nchw_NewCollective(check, number, name);
    if (!k)
        return nullptr;
    // The collective starts without lines, so its table opens at once, before the tree and the
    // panel show it. The collective stays in the check however the table is left.
    if (check->check_type)
        Nchw_LkomTableDialog(check->check_type, k);
    // The new collective stands at the end of the list until it is sorted. Clearing before and
    // rebuilding after the sort keeps the tree in step with the new order.
    Nchw_ClearTree(1);
    Nchw_SortCollectives(check);
    select_in_tree(k);
    Nchw_ShowCollectivePanel(k);
    return k;
}

ExtremizationEntry* Nchw_AddExtremizationDialog()
{
    int number = 0;
    char name[NCHW_EXTR_NAME + 1] = "";
    CheckEntry* check = run_add_sheet(NCHW_NODE_EXTR, kExtrTexts, &number, name);
    if (!check)
        return nullptr;
    ExtremizationEntry* e = Nchw_NewExtremization(check, number, name);
    if (!e)
        return nullptr;
    // The lines were already derived on creation, so unlike a collective the extremization goes
    // straight to sorting, tree and panel.
    Nchw_ClearTree(1);
    Nchw_SortExtremizations(check);
    select_in_tree(e);
    Nchw_ShowExtrPanel(e);
    return e;
}

int Nchw_DeleteCurrent()
{
    ChecksModel& m = Nchw_Model();
    // The panel shown decides what is deleted, so the current reference of that kind must name an
    // existing object. With another panel, or when the question is not answered with yes, nothing
    // changes and the answer is 0.
    switch (Nchw_ShownKind()) {
    case NCHW_NODE_CHECK:
        return delete_check(m.current_check);
    case NCHW_NODE_EXTR:
        return delete_object(m.current_extremization, "aktuelle Extremalbildungsvorschrift löschen?", Free_Extr,
                             Nchw_ShowExtrPanel);
    case NCHW_NODE_COLL:
        return delete_object(m.current_collective, "aktuelles Lastkollektiv löschen?", Nchw_FreeCollective,
                             Nchw_ShowCollectivePanel);
    case NCHW_NODE_RULE:
        return delete_object(m.current_rule, "aktuelle Lastkollektiv-Generierungsvorschrift löschen?",
                             Nchw_FreeGenRule, Nchw_ShowRulePanel);
    default:
        return 0;
    }
}
