// The user-defined extremization dialog (see the header). The choices are
// list indices: rule 2^k, check kind 1 + k, combination 2^k, factor pair k;
// the selection lives in the selected flags of the published rule lists.
#include "editors/nchw_userextr.h"

#include "base/busyind.h"
#include "base/textutil.h"
#include "editors/comb_extr.h"
#include "editors/comb_rules.h"
#include "editors/nchw_model.h"
#include "editors/sheet_place.h"
#include "forms/scrollarea.h"
#include "platform/zudibutton.h"
#include "platform/zudizarada.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>

namespace {

// Turns an extremization's stored settings into list choices and ticks, lets the user edit them in
// a sheet and, on generate only, writes them back and rebuilds the lines. UserExtr_Dialog keeps
// the choices in a local Choice that the sheet's lists write into, while the ticks sit in the
// lists shared through Comb_Lists. A new rule, check kind or combination must pass the check
// type's masks or it is taken back. g_place outlives the sheet, so the next one opens where the
// last was left; UserExtr_ItemPoint and UserExtr_ViewRect measure from it too.
SheetPlace g_place;

const int SHEET_W = 592, SHEET_H = 344;
const int LIST_X = 16, LABEL_Y = 44, LABEL_STEP = 49;
const int VIEW_X1 = 272, VIEW_Y1 = 52, VIEW_X2 = 580, VIEW_Y2 = 320;
const int HEADING_Y = 40;
const int ROWS = 14;

// The order is part of the data: entry k stands for bit 1 << k in the check type's masks and in
// the stored rule, so moving a text changes what gets stored.
const char* const kRules[6] = {"DIN1055-100", "Eurocode", "DIN 18800", "charakteristisch", "DIN 1072", "Brückenbau"};
const char* const kBases[2] = {"Einwirkungen", "Lastfälle"};
const char* const kCheckKinds[2] = {"Tragfähigkeit", "Gebrauchstauglichkeit"};
const char* const kCombinations[3] = {"selten", "häufig", "quasiständig"};
const char* const kFactorPairs[3] = {"\xC0(G) = 1.00 / 1.35", "\xC0(G) = 0.90 / 1.10", "\xC0(G) = 0.95 / 1.05"};
const char* const kLabels[4] = {"Überlagerungsregel:", "Überlagerungsbasis:", "Nachweistyp:", "Kombinationstyp:"};

// List index of a rule code: its base-2 logarithm, 0 below 2 or beyond the list.
int rule_index(int rule)
{
    // Halving counts the powers of two: 8 goes 4, 2, 1 and gives 3. A value between powers rounds
    // down, and 64 would give 6, past the last entry, so it falls back to 0.
    int k = 0;
    while (rule >= 2 && k < 31) {
        rule >>= 1;
        ++k;
    }
    return k <= 5 ? k : 0;
}
// An index out of range becomes the first entry, not the nearest one: 5 with last 2 gives 0.
int clamp_index(int v, int last) { return v >= 0 && v <= last ? v : 0; }

// The dialog's choices as list indices.
struct Choice {
    int rule = 0, basis = 0, kind = 0, combination = 0, pair = 0;
};

// Inverse of the write-back at the end of UserExtr_Dialog. Halving maps check kinds 1, 2 to 0, 1
// and combinations 1, 2, 4 to 0, 1, 2; whatever falls outside a list selects its first entry, so
// each index is valid for its text array.
Choice choice_of(int rule, int basis, int check_kind, int combination, int pair)
{
    Choice c;
    c.rule = rule_index(rule);
    c.basis = basis != 0 ? 1 : 0;
    c.kind = clamp_index(check_kind / 2, 1);
    c.combination = clamp_index(combination / 2, 2);
    c.pair = clamp_index(pair, 2);
    return c;
}

// The ticks of the view from the extremization's lines.
void select_from_lines(const ExtremizationEntry& e, int basis)
{
    // A line's reference is an action number or a load case number depending on the basis, and a
    // negative number means an imperfection. The basis must therefore be the one the lines were
    // made on.
    std::unordered_set<int> refs;
    for (const ExtremizationLine& l : e.lines)
        refs.insert(l.reference);
    RuleLists& lists = Comb_Lists();
    if (basis) {
        // Cleared first because the load case loop only ever sets action ticks: an action ends up
        // ticked as soon as one of its load cases is.
        for (RuleActionRow& a : lists.actions.rows)
            a.selected = 0;
        for (RuleLoadCaseRow& lc : lists.load_cases.rows) {
            lc.selected = refs.count(lc.number) ? 1 : 0;
            if (lc.selected && lc.actionRow)
                lc.actionRow->selected = 1;
        }
        for (RuleImperfectionRow& im : lists.imperfections.rows)
            im.selected = refs.count(-im.number) ? 1 : 0;
    } else {
        for (RuleActionRow& a : lists.actions.rows)
            a.selected = refs.count(a.number) ? 1 : 0;
        // A load case without an action row has nothing to inherit a tick from and ends up
        // unticked.
        for (RuleLoadCaseRow& lc : lists.load_cases.rows)
            lc.selected = lc.actionRow && refs.count(lc.actionRow->number) ? 1 : 0;
    }
}

// ---- The view's menu --------------------------------------------------------------
void menu_select_all(int, int) { RuleList_SelectAll(); }
void menu_clear_all(int, int) { RuleList_ClearAll(); }
void menu_invert_all(int, int) { RuleList_InvertAll(); }
const MenueEntry kViewEntries[3] = {{"alle auswählen", "alle auswählen", 0, 0, 1, menu_select_all, nullptr},
                                    {"alle abwählen", "alle abwählen", 0, 0, 1, menu_clear_all, nullptr},
                                    {"invertieren", "invertieren", 0, 0, 1, menu_invert_all, nullptr}};
const Menue kViewMenu = {0, 0, 3, kViewEntries};

}  // namespace

// Returns 0 on every path; the outcome shows only in extr, which stays untouched unless the user
// generates.
int UserExtr_Dialog(CheckEntry* check, ExtremizationEntry* extr)
{
    if (!check || !extr || !check->check_type)
        return 0;
    const CheckTypeDef& type = *check->check_type;
    // The bridge rules work on load cases: a type that allows them keeps the
    // basis locked on load cases, so the ticks the user sees are the ones
    // the lines are generated from.
    const bool basis_locked = (type.rule_mask & (16 | 32)) != 0;
    Choice c = choice_of(extr->rule, extr->basis, extr->check_kind, extr->combination, extr->extra_1);
    // The ticks follow the basis the lines were made on (on actions, the
    // load cases of the ticked actions are ticked too).
    select_from_lines(*extr, c.basis);
    // Must follow select_from_lines: lines made on actions carry action numbers, which would be
    // looked up as load case numbers if the basis were forced earlier.
    if (basis_locked)
        c.basis = 1;

    RuleLists& lists = Comb_Lists();
    RuleListView& view = RuleList_View();
    view.rows_per_column = ROWS;
    view.symbol_mode = 0;
    view.kind_filter = 0;
    view.scroll_x = 0;
    view.basis = c.basis;
    view.area[0] = 0;
    view.area[1] = 0;
    view.area[2] = -1;
    view.area[3] = -1;
    // Rounds up to full columns for the longer of the two lists: 14 entries need 1 column, 15 need
    // (15 + 13) / 14 = 2.
    const int spec_columns = (std::max(lists.actions.count(), lists.load_cases.count()) + ROWS - 1) / ROWS;

    int x1, y1, x2, y2;
    Sheet_Centred_Rect(g_place, SHEET_W, SHEET_H, &x1, &y1, &x2, &y2);
    Define_Prop_Sheet(x1, y1, x2, y2, 0, 0, "Generierung benutzerdefinierter Extremierungsvorschriften", 0, 0);
    // The sheet's shift away from x1, y1. Sheet items are defined without it, the heading and the
    // drag rectangle add it, and on closing it goes into g_place.
    int dx = 0, dy = 0;
    Prop_Sheet_Displacement(&dx, &dy);
    Activate_Prop_Sheet();
    for (int k = 0; k < 4; ++k)
        Draw_Funny_Text_to_PS(x1 + LIST_X, y1 + LABEL_Y + k * LABEL_STEP, kLabels[k], 0x1000, 0);
    const int red = Nearest_RGB_Color(255, 0, 0), black = Nearest_RGB_Color(0, 0, 0);
    // The list works directly on the index it is given, so c must live as long as the sheet.
    // Entries the mask forbids stay in the list in red and are refused only once chosen; a
    // negative mask allows all.
    auto list = [&](int k, int code, int* index, const char* const* texts, int n, int mask) {
        const int h = Add_Stringlist_to_PS(x1 + LIST_X, y1 + LABEL_Y + k * LABEL_STEP + 6, 0, code, 0, 0, 0, index);
        for (int i = 0; i < n; ++i)
            Fill_Stringlist_of_PS(h, mask < 0 || (mask & (1 << i)) ? black : red, texts[i]);
        return h;
    };
    list(0, USEREXTR_RULE, &c.rule, kRules, 6, type.rule_mask);
    const int basis_list = list(1, USEREXTR_BASIS, &c.basis, kBases, 2, -1);
    const int kind_list = list(2, USEREXTR_CHECK_KIND, &c.kind, kCheckKinds, 2, type.check_kind_mask);
    const int comb_list = list(3, USEREXTR_COMBINATION, &c.combination, kCombinations, 3, type.combination_mask);
    // Shares row 3 with the combination list; activities decides which of the two is in use.
    const int pair_list = list(3, USEREXTR_FACTOR_PAIR, &c.pair, kFactorPairs, 3, -1);
    pxDrawTransparentDIB("nchwexud.bmp", x1 + 16, y1 + 250, x1 + 260, y1 + 334, 0, 0, 192, 192, 192);
    const int reset = Add_Single_Button_to_PS(x1 + 176, y1 + 250, 0, USEREXTR_RESET, 0, nullptr, 0);
    Set_Button_State(reset, 1, "alle Einstellungen\nauf Standard setzen");
    Add_Single_Button_to_PS(x1 + 16, y1 + 301, 0, USEREXTR_CANCEL, 0, SYMBOLIC_BREAK_RASTER, 0);
    Add_Help_to_PS(x1 + 96, y1 + 301, 0, 0, 0, "XNCHW_UDEFEXTR");
    const int generate = Add_Single_Button_to_PS(x1 + 176, y1 + 301, 0, USEREXTR_GENERATE, 0, SYMBOLIC_OK_RASTER, 0);
    Set_Button_State(generate, 1, "Extremierungstabelle\nentsprechend der\naktuellen Einstellungen\nerzeugen");
    Add_Menue_to_PS(x1 + VIEW_X1, y1 + HEADING_Y - 12, x1 + VIEW_X2, y1 + HEADING_Y + 4, &kViewMenu,
                    USEREXTR_VIEW_MENU);
    const int area = Define_Scroll_Area(x1 + VIEW_X1, y1 + VIEW_Y1, x1 + VIEW_X2, y1 + VIEW_Y2, 1, 0);
    Add_Escape_Area_to_PS(x1 + VIEW_X1, y1 + VIEW_Y1, x1 + VIEW_X2, y1 + VIEW_Y2 - SCROLL_SLIDER_SIZE, 0,
                          USEREXTR_VIEW);

    // Must run after each change of rule or check kind, as both decide which lists apply. Rule
    // index 0 with kind 0 takes a factor pair; rule index 0 or 1 with kind 1 takes a combination.
    // Of the two lists on the shared row, the one set to 0 goes first.
    auto activities = [&] {
        const int rule = 1 << c.rule;
        const bool din_or_ec = rule == 1 || rule == 2;
        Change_Activity_PS(kind_list, din_or_ec ? 1 : -3);
        if (rule == 1 && c.kind == 0) {
            Change_Activity_PS(comb_list, 0);
            Change_Activity_PS(pair_list, 1);
        } else {
            Change_Activity_PS(pair_list, 0);
            Change_Activity_PS(comb_list, din_or_ec && c.kind == 1 ? 1 : -3);
        }
        Change_Activity_PS(basis_list, basis_locked ? -1 : 1);
    };
    // The rectangle wipes the old heading before the new one is drawn, since the two texts differ
    // in length.
    auto heading = [&] {
        const int hx = x1 + dx + VIEW_X1, hy = y1 + dy + HEADING_Y;
        pxFgc(GetKBZColor(-1));
        pxRect(hx, hy - 12, x1 + dx + VIEW_X2, hy + 4);
        Draw_Funny_Text_to_PS(hx, hy,
                              c.basis ? "Auswahl der an der Extremierung beteiligten Lastfälle"
                                      : "Auswahl der an der Extremierung beteiligten Einwirkungen",
                              0x1000, 0);
    };
    // The basis and column width are set before RuleList_Layout, whose column count is read right
    // after it. spec_columns keeps the scroll width at least that of the longer list, whichever
    // basis is shown. Without a scroll area the layout is still brought up to date, but nothing is
    // drawn.
    auto redraw_view = [&] {
        view.basis = c.basis;
        view.scroll_x = 0;
        view.column_width = (c.basis ? lists.load_cases.label_width : lists.actions.label_width) + 30;
        RuleList_Layout();  // the columns the entries take
        const int columns = std::max(spec_columns, view.column_count);
        if (area < 0)
            return;
        Clear_Scroll_Area(area);
        Add_Custom_Item_to_Scroll_Area(area, 0, 0, columns * view.column_width + 30, 21 + ROWS * 16, nullptr,
                                       RuleList_DrawCallback);
        Show_Scroll_Area(area);
    };
    activities();
    heading();
    redraw_view();

    int code;
    for (;;) {
        // Edit_Prop_Sheet changes c through the lists' pointers, so the copy has to be taken
        // before each call. With mask 3, choosing index 2 tests 3 & 4 = 0 and the old index
        // returns from here.
        const Choice before = c;
        code = Edit_Prop_Sheet();
        if (code == USEREXTR_RULE) {
            if (type.rule_mask & (1 << c.rule)) {
                activities();
            } else {
                RuleList_NotAllowedMessage(type.name);
                c.rule = before.rule;
            }
        } else if (code == USEREXTR_CHECK_KIND) {
            if (type.check_kind_mask & (1 << c.kind)) {
                activities();
            } else {
                RuleList_NotAllowedMessage(type.name);
                c.kind = before.kind;
            }
        } else if (code == USEREXTR_COMBINATION) {
            if (!(type.combination_mask & (1 << c.combination))) {
                RuleList_NotAllowedMessage(type.name);
                c.combination = before.combination;
            }
        } else if (code == USEREXTR_BASIS) {
            // The list may have written c.basis, so a locked basis goes back to 1 before the
            // heading and view read it.
            if (basis_locked)
                c.basis = 1;
            heading();
            redraw_view();
        } else if (code == USEREXTR_FACTOR_PAIR) {
            // taken as chosen
        } else if (code == USEREXTR_VIEW_MENU) {
            redraw_view();
        } else if (code == USEREXTR_VIEW) {
            Get_Mouse_Event();  // the press the escape area left queued
            int ox = 0, oy = 0;
            if (area >= 0)
                Inquire_Scroll_Position(area, &ox, &oy);
            // Handed over through the shared view, because RuleList_DragSelect gets only the
            // screen rectangle. redraw_view sets it back to 0 afterwards.
            view.scroll_x = ox;
            RuleList_DragSelect(x1 + dx + VIEW_X1, y1 + dy + VIEW_Y1, x1 + dx + VIEW_X2,
                                y1 + dy + VIEW_Y2 - SCROLL_SLIDER_SIZE);
            redraw_view();
        } else if (code == USEREXTR_RESET) {
            // Assigned in place, so the lists' pointers into c stay valid. extr keeps its settings
            // until generate.
            c = choice_of(extr->rule_default, extr->basis_default, extr->check_kind_default,
                          extr->combination_default, 0);
            if (basis_locked)
                c.basis = 1;
            activities();
            // Only sets ticks and clears none: actions of kind 99 and above, such as special loads
            // and earthquake, keep the state they had.
            for (RuleActionRow& a : lists.actions.rows)
                if (a.kind < 99)
                    a.selected = 1;
            heading();
            redraw_view();
        } else {
            // Every code not handled above closes the sheet, cancel and generate included.
            break;
        }
    }
    if (area >= 0)
        Undefine_Scroll_Area(area);
    view.area[2] = view.area[3] = -1;
    // Done on cancel too, so the sheet's new position is remembered however it was closed.
    g_place.cx += dx;
    g_place.cy += dy;
    Undefine_Prop_Sheet();
    // Cancelling does not restore the ticks; the next opening derives those of actions and load
    // cases from the stored lines again.
    if (code != USEREXTR_GENERATE)
        return 0;

    // Indices become stored codes again: rule index 3 gives 8, kind 1 gives 2, combination 2 gives
    // 4. The choice of an inactive list is stored as well.
    extr->rule = 1 << c.rule;
    extr->basis = c.basis;
    extr->check_kind = c.kind + 1;
    extr->combination = 1 << c.combination;
    extr->extra_1 = c.pair;
    extr->lines.clear();
    int count = 0;
    // The ticks are no argument: they reach the line builder through the shared rule lists, so
    // those must still hold the dialog's selection here.
    extr->lines = Comb_UserExtrLines(check, &count, extr->rule, extr->basis, extr->check_kind, extr->combination,
                                     extr->extra_1);
    return 0;
}

// Gives a point just inside a control, measured from g_place, which takes in a sheet's shift only
// when the dialog closes. For an unknown code it returns 0 and leaves x and y alone.
int UserExtr_ItemPoint(int code, int* x, int* y)
{
    int x1, y1, x2, y2;
    Sheet_Centred_Rect(g_place, SHEET_W, SHEET_H, &x1, &y1, &x2, &y2);
    int px, py;
    switch (code) {
    case USEREXTR_RULE:
    case USEREXTR_BASIS:
    case USEREXTR_CHECK_KIND:
    case USEREXTR_COMBINATION:
    case USEREXTR_FACTOR_PAIR: {
        // Relies on the five list codes being consecutive in row order. The factor pair's 4 is cut
        // to 3 because it shares the combination's row; row 2 gives py = 44 + 98 + 14 = 156.
        const int k = std::min(code - USEREXTR_RULE, 3);
        px = LIST_X + 8;
        py = LABEL_Y + k * LABEL_STEP + 14;
        break;
    }
    case USEREXTR_VIEW_MENU:
        px = VIEW_X1 + 20;
        py = HEADING_Y - 4;
        break;
    case USEREXTR_RESET:
        px = 186;
        py = 260;
        break;
    case USEREXTR_CANCEL:
        px = 26;
        py = 311;
        break;
    case USEREXTR_GENERATE:
        px = 186;
        py = 311;
        break;
    default: return 0;
    }
    *x = x1 + px;
    *y = y1 + py;
    return 1;
}

// Same rectangle as the dialog's escape area: the slider strip at the bottom is left out.
void UserExtr_ViewRect(int* x1, int* y1, int* x2, int* y2)
{
    int sx1, sy1, sx2, sy2;
    Sheet_Centred_Rect(g_place, SHEET_W, SHEET_H, &sx1, &sy1, &sx2, &sy2);
    *x1 = sx1 + VIEW_X1;
    *y1 = sy1 + VIEW_Y1;
    *x2 = sx1 + VIEW_X2;
    *y2 = sy1 + VIEW_Y2 - SCROLL_SLIDER_SIZE;
}

// Clears the placed flag, so the next Sheet_Centred_Rect call starts from the screen centre again.
void UserExtr_ResetPlace() { g_place = SheetPlace(); }
