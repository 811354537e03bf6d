// Adding a check: the sheet "einen neuen Nachweis hinzufügen" with the list
// of check types, number and name, or the type tree of the definitions when
// they carry one; the new check with the defaults of its type and its first
// rules (through routines the rule modules install).
#include "editors/nchw_addcheck.h"

#include "base/textutil.h"
#include "editors/comb_lkom.h"
#include "editors/nchw_adddelete.h"
#include "editors/nchw_autoextr.h"
#include "editors/nchw_deffile.h"
#include "editors/nchw_editdialog.h"
#include "editors/nchw_genrule.h"
#include "editors/nchw_model.h"
#include "editors/nchw_settings.h"
#include "editors/sheet_place.h"
#include "forms/scrollarea.h"
#include "platform/dadovarevaz.h"
#include "platform/zudibutton.h"
#include "platform/zudizarada.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {


// Runs the sheets in which the user picks a type for a new check, and then builds that check.
// Nchw_AddCheckDialog gets type, number and name from its own sheet or, when structure_flag is
// set, the type alone from the type tree sheet. It hands them to create_check, which fills in the
// defaults, adds the first rule or extremizations and rebuilds the tree with the new entry shown.
// Each sheet keeps its place between openings. Nchw_UsesAutoExtremizations chooses one of the
// branches in create_check, and the same test steers the later re-derivation in Nchw_ApplyFactors.
SheetPlace g_add_place, g_tree_place;

const int ADD_W = 345, ADD_H = 370;
const int TREE_W = 590, TREE_H = 386;

// The types the filter admits, in list order.
std::vector<CheckTypeDef*> admitted_types()
{
    const ChecksModel& m = Nchw_Model();
    std::vector<CheckTypeDef*> v;
    // Without a filter every type is admitted. The position in v is also the row in the sheet's
    // list, so the list must be filled in this same order.
    for (CheckTypeDef* t = m.types.head; t; t = t->next)
        if (!m.type_filter || m.type_filter(t->id))
            v.push_back(t);
    return v;
}

// Item places of the add sheet relative to its corner.
struct ItemPlace {
    const char* key;
    int x, y;
};
// The add sheet reads these entries by index, while Nchw_AddCheckItemPosition looks them up by
// key, so the order matters as much as the names.
const ItemPlace kAddItems[] = {{"types", 20, 42}, {"number", 20, 262}, {"name", 80, 262}, {"copy", 250, 290}};

// The check with the defaults of its type, its first rules, sorted in.
CheckEntry* create_check(CheckTypeDef* type, int number, const char* name)
{
    ChecksModel& m = Nchw_Model();
    CheckEntry* c = Nchw_NewCheck();
    if (!c)
        return nullptr;
    Einw_SetName(c->name, NCHW_CHECK_NAME, name);
    if (number < 1) {
        Init_Message();
        Fill_Message("Nachweisnummer muß");
        Fill_Message("größer als 0 sein!");
        Draw_Message();
        number = 1;
    }
    c->number = number;
    c->check_type = type;
    for (int i = 0; i < NCHW_OPTION_VALUES; ++i)
        c->option_value[i] = type->options[i].default_value;
    c->active = 1;
    // Kinds the type does not define get mode 0: with two kinds defined, slots 0 and 1 take their
    // default modes and the remaining slots 0.
    for (int k = 0; k < NCHW_MAX_OBJECT_KINDS; ++k)
        c->object_mode[k] = k < type->object_kind_count ? type->object_kinds[k].default_mode : 0;
    c->tree_state = 2;
    // The tree's items go before the list is reordered. They come back with Nchw_BuildTree below,
    // once the check has its rules, and only then can c->tree_item be shown.
    Nchw_ClearTree(0);
    Nchw_SortChecks();

    // Bit 0 decides the start: a type without extremizations can get a generation rule, one that
    // qualifies for automatic situations gets those extremizations, and the others get a single
    // standard extremization.
    if (!(type->extremizations_allowed & 1)) {
        // The host's standard generation rule, generated at once.
        if (m.auto_rule_for_new_checks)
            if (GenRuleEntry* r = New_Standard_Gen_Rule(c)) {
                Generate_Rule_Lkoms(r);
                // A failed save frees the rule, so r must not be used after this call.
                Save_Gen_Rule(c, r);
                Prepare_Lkom_Generation();
            }
    } else if (Nchw_UsesAutoExtremizations(c)) {
        Nchw_RebuildAutoExtr(c);
    } else if (ExtremizationEntry* e = Nchw_AppendExtremization(c)) {
        Einw_SetName(e->name, NCHW_EXTR_NAME, "Standardkombination");
        e->number = 1;
        // Kind 1 marks an extremization whose lines Nchw_ApplyFactors derives anew, so this one
        // follows later changes of the factors.
        e->kind = 1;
        // These values must stand before Nchw_TakeStandardExtrLines runs, because it passes them
        // on as the starting values for the standard lines.
        e->rule = e->rule_default = type->rule_default;
        e->check_kind = e->check_kind_default = type->check_kind_default;
        e->combination = e->combination_default = type->combination_default;
        e->basis = e->basis_default = 0;
        e->extra_1 = e->extra_2 = 0;
        Nchw_TakeStandardExtrLines(e);
    }
    Nchw_BuildTree(0);
    if (m.tree && c->tree_item)
        showTreeViewElement(m.tree, c->tree_item, 1);
    m.current_check = c;
    return c;
}

int highest_number()
{
    // Starting from 0 gives the first check the proposal 1. Gaps are not filled: the numbers 1, 2
    // and 7 lead to 8.
    int n = 0;
    for (const CheckEntry* c = Nchw_Model().checks.head; c; c = c->next)
        n = std::max(n, c->number);
    return n;
}

}  // namespace


int Nchw_UsesAutoExtremizations(const CheckEntry* check)
{
    const ChecksGlobalSettings& s = Nchw_Settings();
    if (!(s.section_word & 0x20) || !check || !check->check_type || s.auto_situations == 0)
        return 0;
    const CheckTypeDef& t = *check->check_type;
    // The two masks must match exactly, so a type with check_kind_mask 3 is turned down although
    // it contains bit 1. The analysis mode only needs its bit 0, so 3 passes there.
    if (t.check_kind_mask != 1 || t.rule_mask != 2 || !(t.analysis_mode & 1))
        return 0;
    return t.id != 81 && t.id != 82 && t.id != 43 && t.id != 224;
}

int Nchw_AddCheckItemPosition(const char* key, int* x, int* y)
{
    int x1, y1, x2, y2;
    Sheet_Centred_Rect(g_add_place, ADD_W, ADD_H, &x1, &y1, &x2, &y2);
    // The 4 pixels move the point from the item's corner to its inside. For an unknown key x and y
    // stay as they were.
    for (const ItemPlace& p : kAddItems)
        if (std::strcmp(p.key, key) == 0) {
            *x = x1 + p.x + 4;
            *y = y1 + p.y + 4;
            return 1;
        }
    return 0;
}

CheckTypeDef* Nchw_SelectCheckTypeDialog()
{
    ChecksModel& m = Nchw_Model();
    int x1, y1, x2, y2;
    Sheet_Centred_Rect(g_tree_place, TREE_W, TREE_H, &x1, &y1, &x2, &y2);
    Define_Prop_Sheet(x1, y1, x2, y2, 0, 0, "einen neuen Nachweis hinzufügen", 0, 0);
    int dx = 0, dy = 0;
    Prop_Sheet_Displacement(&dx, &dy);
    Activate_Prop_Sheet();
    Add_Single_Button_to_PS(x1 + 16, y2 - 40, 0, 2, 0, SYMBOLIC_BREAK_RASTER, 0);
    Add_Help_to_PS(x1 + 250, y2 - 40, 0, 0, 0, "XNCHW_GLOBAL");
    const int ok = Add_Single_Button_to_PS(x2 - 96, y2 - 40, 0, 1, 0, SYMBOLIC_OK_RASTER, 0);
    const int area = Define_Scroll_Area(x1 + 10, y1 + 30, x1 + 300, y2 - 50, 0, 1);
    Add_Escape_Area_to_PS(x1 + 10, y1 + 30, x1 + 300, y2 - 50, 0, 10);
    int selected = 0;
    // Takes the node clicked in the scroll area as an integer; 0 means that the last input hit no
    // node.
    intptr_t clicked = 0;
    // Runs once before the first input and again after each one, since a click can change both the
    // selection and the tree. OK is active only while selected names a known type. The old click
    // is reset so that it is not handled twice.
    auto redraw = [&] {
        Change_Activity_PS(ok, Nchw_FindCheckType(selected) ? 1 : -1);
        if (area < 0)
            return;
        Clear_Scroll_Area(area);
        clicked = 0;
        Nchw_DrawTypeTree(area, selected, &clicked);
        Show_Scroll_Area(area);
    };
    redraw();
    int code;
    // Code 10 comes from the escape area over the tree and passes the input on to the scroll area.
    // Another code ends the sheet, and without a scroll area the first answer does.
    for (;;) {
        code = Edit_Prop_Sheet();
        if (code != 10 || area < 0)
            break;
        Edit_Scroll_Area(area);
        if (clicked)
            Nchw_TypeTreeClick(reinterpret_cast<CheckTypeNode*>(clicked), &selected);
        redraw();
    }
    if (area >= 0)
        Undefine_Scroll_Area(area);
    // The kept centre takes the displacement on cancel too, so the next sheet opens where this one
    // was left.
    g_tree_place.cx += dx;
    g_tree_place.cy += dy;
    Undefine_Prop_Sheet();
    (void)m;
    return code == 1 ? Nchw_FindCheckType(selected) : nullptr;
}

CheckEntry* Nchw_AddCheckDialog()
{
    ChecksModel& m = Nchw_Model();
    const int proposed = highest_number() + 1;
    // The tree sheet has no fields for number and name, so the check gets the proposed number and
    // its type's name.
    if (m.structure_flag) {
        CheckTypeDef* t = Nchw_SelectCheckTypeDialog();
        if (!t)
            return nullptr;
        return create_check(t, proposed, Trim_Blanks(t->name));
    }
    const std::vector<CheckTypeDef*> types = admitted_types();
    int x1, y1, x2, y2;
    Sheet_Centred_Rect(g_add_place, ADD_W, ADD_H, &x1, &y1, &x2, &y2);
    Define_Prop_Sheet(x1, y1, x2, y2, 0, 0, "einen neuen Nachweis hinzufügen", 0, 0);
    int dx = 0, dy = 0;
    Prop_Sheet_Displacement(&dx, &dy);
    Activate_Prop_Sheet();
    Draw_Funny_Text_to_PS(x1 + 20, y1 + 36, "Zuordnung zum Nachweistyp", 0x1000, 0);
    int index = 0;
    const int list = Add_Stringlist_to_PS(x1 + kAddItems[0].x, y1 + kAddItems[0].y, 0, 3, 0, 0, 0, &index);
    for (const CheckTypeDef* t : types)
        Fill_Stringlist_of_PS(list, Nearest_RGB_Color(t->list_colour[0], t->list_colour[1], t->list_colour[2]),
                              Trim_Blanks(t->name));
    Draw_Funny_Text_to_PS(x1 + 20, y1 + 254, "Nummer und Bezeichung des neuen Nachweises", 0x1000, 0);
    double number = proposed;
    char name[31];
    std::memset(name, ' ', 30);
    name[30] = 0;
    Add_Float_to_PS(x1 + kAddItems[1].x, y1 + kAddItems[1].y, 5, "%4.0f", 0, 0, &number, 4);
    Add_Text_Field_to_PS(x1 + kAddItems[2].x, y1 + kAddItems[2].y, 30, name, sizeof name, 5);
    const int copy = Add_Single_Button_to_PS(x1 + kAddItems[3].x, y1 + kAddItems[3].y, 0, 6, 0, nullptr, 0);
    Set_Comment_to_Button_PS(copy, "Bezeichnung des\nNachweistyps als\nNachweisbezeichnung\nübernehmen");
    Add_Single_Button_to_PS(x1 + 16, y2 - 40, 0, 2, 0, SYMBOLIC_BREAK_RASTER, 0);
    Add_Help_to_PS(x1 + 130, y2 - 40, 0, 0, 0, "XNCHW_NEWNCHW");
    Add_Single_Button_to_PS(x2 - 96, y2 - 40, 0, 1, 0, SYMBOLIC_OK_RASTER, 0);
    // The type's name: the check takes it whole (up to its 50 characters)
    // when it is copied or the name field is left blank.
    std::string taken;
    // Null when index lies outside the list, which is also the case with row 0 when the filter
    // admits no type; OK then creates nothing.
    auto current = [&]() -> CheckTypeDef* {
        return index >= 0 && index < static_cast<int>(types.size()) ? types[static_cast<size_t>(index)] : nullptr;
    };
    int code;
    for (;;) {
        code = Edit_Prop_Sheet();
        if (code == 6 && current()) {
            taken = Trim_Blanks(current()->name);
            // The field holds 30 characters only, so the full name stays in taken for the
            // comparison after OK.
            std::snprintf(name, sizeof name, "%-30.30s", taken.c_str());
            continue;
        }
        if (code == 5)
            taken.clear();  // typed by hand
        if (code == 1 || code == 2 || code < 0)
            break;
    }
    g_add_place.cx += dx;
    g_add_place.cy += dy;
    Undefine_Prop_Sheet();
    CheckTypeDef* type = current();
    if (code != 1 || !type)
        return nullptr;
    std::string chosen = Trim_Blanks(name);
    // A 40-character type name whose 30th character is not blank shows as its first 30. If these
    // are unchanged on OK, the whole name is used again.
    if (chosen.empty() || (!taken.empty() && taken.compare(0, 30, chosen) == 0))
        chosen = Trim_Blanks(type->name);
    // Rounds to the nearest whole number before the conversion and bounds it so that it fits an
    // int: 2.6 gives 3, while 0.4 or a value that is not finite gives 0, which create_check
    // answers with its message and number 1.
    const double rounded = std::isfinite(number) ? std::floor(number + 0.5) : 0.0;
    const int n = rounded < 1.0 ? 0 : rounded > 1e9 ? 1000000000 : static_cast<int>(rounded);
    return create_check(type, n, chosen.c_str());
}

int Nchw_OpenEditor() { return Nchw_EditDialog(nullptr); }
