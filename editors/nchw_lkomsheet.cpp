// The sheet "Programmgestütze Erzeugung von Lastkollektiv-Tabellen" and the
// overview of all collectives of a check (see nchw_lkomtable.h). The byte
// 0xC0 is the gamma of the package fonts.
#include "editors/nchw_lkomtable.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>

#include "editors/comb_rules.h"
#include "base/busyind.h"
#include "base/textutil.h"
#include "editors/einw_model.h"
#include "editors/sheet_place.h"
#include "forms/scrollarea.h"
#include "platform/zudibutton.h"
#include "platform/zudizarada.h"

namespace {

// Lets the user set rule, check kind, combination and load cases of one collective on a sheet,
// then has its lines rebuilt, and shows the collectives of a check side by side. The sheet edits a
// local SheetState, while the load-case selection is made on the shared rows of Comb_Lists(),
// where Nchw_LkomTableRows reads it. The collective gets its new codes and lines only after the
// build button. The overview only reads the owner of the current collective. The two places here
// outlive the sheets: each closing adds the displacement, and the next opening computes its corner
// from them.
SheetPlace g_sheet_place, g_overview_place;

const int SHEET_W = 593, SHEET_H = 345;
// The selection view relative to the sheet corner, both ends included: 380 pixels wide and 242
// high. Its frame is drawn 2 pixels further out on each side, so the numbers there have to move
// along.
const int VIEW_X1 = 193, VIEW_Y1 = 68, VIEW_X2 = 572, VIEW_Y2 = 309;

// Item places relative to the sheet corner (the point a click hits).
struct ItemPlace {
    const char* key;
    int x, y;
};
// These places repeat the coordinates at which Nchw_LkomTableDialog puts its controls, so both
// must be changed together. "lower" stands for the place shared by three lists, of which at most
// one is active.
const ItemPlace kItems[] = {{"rule", 17, 66},   {"lead", 17, 115}, {"kind", 17, 164},  {"lower", 17, 213},
                            {"standard", 144, 250}, {"cancel", 16, 301}, {"help", 64, 301}, {"build", 112, 301},
                            {"view", VIEW_X1 + 10, VIEW_Y1 + 10}};

// Turns a position in the rule list into its rule code, which is also its bit in rule_mask. The
// order must match the names in kRules.
const int kRuleBits[6] = {1, 2, 4, 8, 16, 32};

// The way back from a code to a list position: 8 gives 3. A value that is not exactly one of the
// six bits, such as 0 or 3, gives position 0.
int bit_index(int value)
{
    for (int i = 0; i < 6; ++i)
        if (value == kRuleBits[i]) return i;
    return 0;
}

// Row indexes of the actions that may lead (kind code above 1), in row order.
std::vector<int> leading_rows()
{
    // The values collected here later serve as subscripts into actions.rows, so the code relies on
    // a row's index being its position in that vector.
    std::vector<int> v;
    for (const RuleActionRow& a : Comb_Lists().actions.rows)
        if (a.kind > 1) v.push_back(a.index);
    return v;
}

// An index out of range becomes 0, not the nearest end: with n = 3 both -1 and 3 give 0.
int clamp_index(int i, int n) { return i < 0 || i >= n ? 0 : i; }

// The selections are list positions counted from 0, not the codes kept in the collective. The
// lists receive the addresses of these fields, so the object must live as long as the sheet and a
// choice has to be put back in place. The h_ fields are the handles of the lists.
struct SheetState {
    int r = 0, lead = 0, kind = 0, comb = 0, gamma_g = 0, main_sec = 0;
    int h_rule = -1, h_lead = -1, h_kind = -1, h_comb = -1, h_gamma = -1, h_main = -1;
};

// Activities of the lists for the rule and check kind: 1 active, -3
// inactive, 0 hidden. Combination, permanent-action pair and main/secondary
// combination share one place: at most one of them is active.
void show_states(const SheetState& s)
{
    // For example, position 0 with the first check kind shows the permanent-action pair active and
    // the combination list inactive; switching to serviceability makes the combination list active
    // and hides the pair. Positions 2 and 3 hide both and show the main/secondary list, which is
    // active only for 2.
    const bool sls = s.kind == 1;
    const bool din18800 = s.r == 2 || s.r == 3;
    Change_Activity_PS(s.h_lead, din18800 ? -3 : 1);
    Change_Activity_PS(s.h_kind, s.r < 2 ? 1 : -3);
    Change_Activity_PS(s.h_comb, s.r < 2 && sls ? 1 : din18800 ? 0 : -3);
    Change_Activity_PS(s.h_gamma, s.r == 0 && !sls ? 1 : (s.r < 2 && sls) || din18800 ? 0 : -3);
    Change_Activity_PS(s.h_main, s.r == 2 ? 1 : s.r == 3 ? -3 : 0);
}

// Paint callback of the selection view's scrollable area: the view scrolls
// horizontally by the area's origin.
void paint_view(int, int ox, int, int x1, int y1, int x2, int y2, void*)
{
    // The shared view draws from its own scroll_x, so the origin must be stored before the redraw.
    RuleList_View().scroll_x = ox;
    RuleList_Redraw(x1, y1, x2, y2);
}

// Handle of the view's scroll area while the selection sheet is open, otherwise -1. With -1,
// redraw_view keeps the present scroll_x instead of asking for an origin.
int g_view_area = -1;

// Expects the sheet corner where it is now on the screen, so the event loop passes the corner plus
// the displacement.
void redraw_view(int x1, int y1)
{
    if (g_view_area >= 0) {
        int ox = 0, oy = 0;
        Inquire_Scrollable_Area_PS(g_view_area, &ox, &oy);
        RuleList_View().scroll_x = ox;
    }
    RuleList_Redraw(x1 + VIEW_X1, y1 + VIEW_Y1, x1 + VIEW_X2, y1 + VIEW_Y2);
}

// Content width of the view: columns of 14 rows as wide as the widest
// load-case label + 40, for the load cases (or the actions, when more) and
// the offered imperfections, + 195.
int view_content_width(bool imperfections)
{
    const RuleLists& l = Comb_Lists();
    const int per = 14;
    // The division rounds up: 20 load cases and 9 actions need (20 + 13) / 14 = 2 columns. With 3
    // offered imperfections a third is added, and a label width of 100 then gives 3 * 140 + 195 =
    // 615 pixels.
    int columns = (std::max(l.load_cases.count(), l.actions.count()) + per - 1) / per;
    if (imperfections) columns += (l.imperfections.count() + per - 1) / per;
    return columns * (l.load_cases.label_width + 40) + 195;
}

}  // namespace

// Computes the corner from the remembered place just as the dialog does, and answers a point 4
// pixels inside the item. A move of the open sheet enters that place only at closing. An unknown
// key answers 0 and leaves x and y untouched.
int Nchw_LkomTableItemPosition(const char* key, int* x, int* y)
{
    int x1, y1, x2, y2;
    Sheet_Centred_Rect(g_sheet_place, SHEET_W, SHEET_H, &x1, &y1, &x2, &y2);
    for (const ItemPlace& p : kItems)
        if (std::strcmp(p.key, key) == 0) {
            *x = x1 + p.x + 4;
            *y = y1 + p.y + 4;
            return 1;
        }
    return 0;
}

// Runs in four stages: translate the collective's codes into list positions, preselect the rows
// from its lines, edit until a closing code arrives, and on code 32 translate back and build the
// lines. Without a check type or a collective nothing is opened.
void Nchw_LkomTableDialog(const CheckTypeDef* T, CollectiveEntry* c)
{
    if (!T || !c) return;
    RuleLists& l = Comb_Lists();
    const std::vector<int> leaders = leading_rows();

    // Start values from the collective.
    SheetState s;
    s.r = bit_index(c->rule);
    // The codes are bits, and halving them gives positions: check kinds 1 and 2 become 0 and 1,
    // and below combinations 1, 2 and 4 become 0, 1 and 2.
    s.kind = clamp_index(c->check_kind / 2, 2);
    s.comb = clamp_index(c->combination / 2, 3);
    s.gamma_g = clamp_index(c->extra_3, 3);
    // extra_1 has two meanings. For rule positions 2 and 3 it is the main/secondary choice,
    // otherwise the row index of the leading action.
    if (s.r == 2 || s.r == 3) {
        s.main_sec = clamp_index(c->extra_1, 2);
    } else {
        // The row index of the leading action as a position among the actions that may lead.
        auto it = std::find(leaders.begin(), leaders.end(), c->extra_1);
        s.lead = it == leaders.end() ? 0 : static_cast<int>(it - leaders.begin());
    }

    // Preselection of the view from the collective's lines.
    std::unordered_map<int, const CollectiveLine*> line_of;
    // With several lines for one load case, emplace keeps the first. The pointers refer into
    // c->lines, so the map may only be used before the lines are cleared.
    for (const CollectiveLine& line : c->lines)
        line_of.emplace(line.load_case, &line);
    for (RuleLoadCaseRow& lc : l.load_cases.rows) {
        auto it = line_of.find(lc.number);
        lc.selected = it != line_of.end() ? 1 : 0;
        // A load case without a line starts as unfavourable, so it gets the upper permanent factor
        // if the user selects it.
        lc.unfavourable = it != line_of.end() ? it->second->line_flag : 1;
    }
    const bool imperfections = T->analysis_mode == 2;
    // Lines of imperfections carry the negated number, so imperfection 2 is looked up as -2. For
    // the other analysis modes every imperfection is deselected.
    for (RuleImperfectionRow& r : l.imperfections.rows)
        r.selected = imperfections && line_of.count(-r.number) ? 1 : 0;
    RuleListView& view = RuleList_View();
    view.basis = 1;
    view.symbol_mode = 1;
    view.symbol_rule = s.r;

    int x1, y1, x2, y2;
    Sheet_Centred_Rect(g_sheet_place, SHEET_W, SHEET_H, &x1, &y1, &x2, &y2);
    Define_Prop_Sheet(x1, y1, x2, y2, 0, 0, "Programmgestütze Erzeugung von Lastkollektiv-Tabellen", 0, 0);
    int dx = 0, dy = 0;
    Prop_Sheet_Displacement(&dx, &dy);
    Activate_Prop_Sheet();
    Set_Windows_Break_Button(30);
    const struct {
        int x, y;
        const char* text;
    } texts[] = {{17, 59, "Überlagerungsregel:"},
                 {17, 108, "führende Einwirkung:"},
                 {17, 157, "Nachweistyp:"},
                 {17, 206, "Kombinationstyp:"},
                 {191, 59, "Auswahl der am Lastkollektiv beteiligten Lastfälle"},
                 {19, 260, "Grundeinstellungen"},
                 {19, 275, "auf Standard setzen"},
                 {43, 275, "Standard"}};
    for (const auto& t : texts)
        Draw_Funny_Text_to_PS(x1 + t.x, y1 + t.y, t.text, 0x1000, 0);
    Draw_Funny_Line_to_PS(x1 + 17, y1 + 290, x1 + 178, y1 + 290, 0);

    // Red marks an entry the check type does not permit. It stays in the list, and the event loop
    // refuses it when it is chosen.
    const int red = Nearest_RGB_Color(200, 0, 0), black = Nearest_RGB_Color(0, 0, 0);
    static const char* const kRules[6] = {"DIN 1055-100", "Eurocode", "DIN 18800", "charakteristisch", "DIN 1072",
                                          "Brückenbau"};
    // The fourth argument is the code the loop receives when the choice changes: 1 here, 3 for the
    // check kind, 4 for the combination. Lists given 0 have no case there; their choice is simply
    // read from the state when building.
    s.h_rule = Add_Stringlist_to_PS(x1 + 17, y1 + 66, 0, 1, 0, 0, 0, &s.r);
    for (int i = 0; i < 6; ++i)
        Fill_Stringlist_of_PS(s.h_rule, T->rule_mask & kRuleBits[i] ? black : red, kRules[i]);
    s.h_lead = Add_Stringlist_to_PS(x1 + 17, y1 + 115, 0, 0, 0, 0, 0, &s.lead);
    for (int row : leaders)
        Fill_Stringlist_of_PS(s.h_lead, black, l.actions.rows[static_cast<size_t>(row)].label);
    s.h_kind = Add_Stringlist_to_PS(x1 + 17, y1 + 164, 0, 3, 0, 0, 0, &s.kind);
    Fill_Stringlist_of_PS(s.h_kind, T->check_kind_mask & 1 ? black : red, "Tragfähigkeit");
    Fill_Stringlist_of_PS(s.h_kind, T->check_kind_mask & 2 ? black : red, "Gebrauchstauglichkeit");
    s.h_comb = Add_Stringlist_to_PS(x1 + 17, y1 + 213, 0, 4, 0, 0, 0, &s.comb);
    Fill_Stringlist_of_PS(s.h_comb, T->combination_mask & 1 ? black : red, "selten");
    Fill_Stringlist_of_PS(s.h_comb, T->combination_mask & 2 ? black : red, "häufig");
    Fill_Stringlist_of_PS(s.h_comb, T->combination_mask & 4 ? black : red, "quasiständig");
    s.h_gamma = Add_Stringlist_to_PS(x1 + 17, y1 + 213, 0, 0, 0, 0, 0, &s.gamma_g);
    // The position chosen here is stored in extra_3 and reaches Nchw_LkomTableRows as G, where it
    // picks one of three factor rows. The order of the texts therefore has to match the tables
    // there.
    for (const char* t : {"└(G) = 1.00 / 1.35", "└(G) = 0.90 / 1.10", "└(G) = 0.95 / 1.05"})
        Fill_Stringlist_of_PS(s.h_gamma, black, t);
    s.h_main = Add_Stringlist_to_PS(x1 + 17, y1 + 213, 0, 0, 0, 0, 0, &s.main_sec);
    Fill_Stringlist_of_PS(s.h_main, black, "Hauptkombination");
    Fill_Stringlist_of_PS(s.h_main, black, "Nebenkombination");
    // Needs the handles of all six lists, so it comes after the last one is added.
    show_states(s);

    Draw_Funny_Area_to_PS(0, x1 + 191, y1 + 66, x1 + 574, y1 + 311, 0);
    // Gives the view code 5, on which the loop starts the drag selection.
    Add_Escape_Area_to_PS(x1 + VIEW_X1, y1 + VIEW_Y1, x1 + VIEW_X2, y1 + VIEW_Y2, 0, 5);
    view.scroll_x = 0;
    g_view_area = Add_Scrollable_Area_to_PS(x1 + VIEW_X1, y1 + VIEW_Y1, x1 + VIEW_X2, y1 + VIEW_Y2, 1, 0, 10, 10,
                                            paint_view, nullptr, 1);
    if (g_view_area >= 0) {
        // The content is exactly as high as the view, so there is only horizontal scrolling.
        Resize_Origin_of_Scrollable_Area_PS(g_view_area, view_content_width(imperfections), VIEW_Y2 - VIEW_Y1 + 1);
        Add_HSlider_to_Scrollable_Area(g_view_area, 5, 10, -1, 0);
        Change_Activity_PS(g_view_area, 1);
    } else {
        // Without a scroll area no paint callback was registered, so the view is drawn directly.
        redraw_view(x1, y1);
    }

    Add_Single_Button_to_PS(x1 + 144, y1 + 250, 0, 20, 0, nullptr, 0);
    Add_Single_Button_to_PS(x1 + 16, y1 + 301, 0, 30, 0, SYMBOLIC_BREAK_RASTER, 0);
    Add_Single_Button_to_PS(x1 + 64, y1 + 301, 0, 31, 0, nullptr, 0);
    const int build = Add_Single_Button_to_PS(x1 + 112, y1 + 301, 0, 32, 0, nullptr, 0);
    Set_Comment_to_Button_PS(build, "Lastkollektiv\nentsprechend der\naktuellen Einstellungen\nerzeugen");

    // Holds the state after the last handled event, so a refused choice can be put back.
    SheetState prev = s;
    int code;
    for (;;) {
        code = Edit_Prop_Sheet();
        // 30 is the break button and 32 the build button; a negative code also closes the sheet
        // and counts as a break.
        if (code == 30 || code == 32 || code < 0) break;
        switch (code) {
        case 1:
            // With a rule_mask of 5, positions 0 and 2 pass; choosing position 1 tests bit 2,
            // brings the message and restores the previous rule. The range test comes first
            // because the position is used as a subscript.
            if (s.r < 0 || s.r > 5 || !(T->rule_mask & kRuleBits[s.r])) {
                RuleList_NotAllowedMessage(T->name);
                s.r = prev.r;
            } else {
                view.symbol_rule = s.r;
                show_states(s);
                redraw_view(x1 + dx, y1 + dy);
            }
            break;
        case 3:
            if (s.kind < 0 || s.kind > 1 || !(T->check_kind_mask & (1 << s.kind))) {
                RuleList_NotAllowedMessage(T->name);
                s.kind = prev.kind;
            } else {
                show_states(s);
            }
            break;
        case 4:
            if (s.comb < 0 || s.comb > 2 || !(T->combination_mask & (1 << s.comb))) {
                RuleList_NotAllowedMessage(T->name);
                s.comb = prev.comb;
            }
            break;
        case 5:
            redraw_view(x1 + dx, y1 + dy);  // takes the scroll origin
            RuleList_DragSelect(x1 + dx + VIEW_X1, y1 + dy + VIEW_Y1, x1 + dx + VIEW_X2, y1 + dy + VIEW_Y2);
            break;
        case 20:
            // A default rule of 0 means there is none, and the collective's own rule is taken. The
            // leading action, the main/secondary choice and the selected load cases stay as they
            // are.
            s.r = bit_index(c->rule_default ? c->rule_default : c->rule);
            s.gamma_g = 0;
            s.kind = clamp_index(c->check_kind_default / 2, 2);
            s.comb = clamp_index(c->combination_default / 2, 3);
            view.symbol_rule = s.r;
            show_states(s);
            redraw_view(x1 + dx, y1 + dy);
            break;
        case 31: Helpview("XNCHW_UDEFLKOM"); break;
        default: break;
        }
        // Taken after each event; a refused value has been restored by then, so prev never
        // receives it.
        prev = s;
    }
    // The move is kept on a break as well, so the next sheet opens where this one was left.
    g_sheet_place.cx += dx;
    g_sheet_place.cy += dy;
    g_view_area = -1;
    view.scroll_x = 0;
    Undefine_Prop_Sheet();
    // All writing to the collective is below this line, so a break leaves its codes and lines
    // unchanged.
    if (code != 32) return;

    c->rule = kRuleBits[s.r >= 0 && s.r <= 5 ? s.r : 0];
    c->check_kind = s.kind == 1 ? 2 : 1;
    // Positions 0, 1 and 2 become the bit codes 1, 2 and 4 again; anything else becomes 1.
    c->combination = s.comb == 1 ? 2 : s.comb == 2 ? 4 : 1;
    c->extra_1 = 0;
    if (s.r < 2 || s.r >= 4)  // the row index of the leading action (also for the bridge rules)
        c->extra_1 = s.lead >= 0 && s.lead < static_cast<int>(leaders.size()) ? leaders[static_cast<size_t>(s.lead)] : 0;
    else
        c->extra_1 = s.main_sec;
    c->extra_3 = s.gamma_g;
    c->lines.clear();
    // The bridge rules read the check's options through this owner, and without one they yield no
    // lines. It is cleared right after the call so that it does not remain in force for later
    // calls.
    Nchw_LkomSetWorkingOwner(c->owner);
    int n = 0;
    // A combination of settings the builder does not handle returns an empty list, and the
    // collective then has no lines.
    c->lines = Nchw_LkomTableRows(T, &n, c->rule, c->extra_1, c->check_kind, c->combination, c->extra_3);
    Nchw_LkomSetWorkingOwner(nullptr);
}

// ---- Overview of the collectives of a check ---------------------------------------------

namespace {

// A text centred on x.
void centred(int area, int x, int y, const std::string& text, int colour)
{
    // Half the text width is taken off: a text of 30 pixels centred on 100 starts at 85.
    Add_Text_to_Scroll_Area(area, x - Text_Pixel_Width(text.c_str()) / 2, y, text.c_str(), 0x1000, colour, 0);
}

}  // namespace

// Draws one row per collective and one column per load case, followed by the imperfections for
// analysis mode 2. Everything is put into the scroll area first and shown once; the loop
// afterwards only serves scrolling and closing.
void Nchw_LkomOverview()
{
    const CollectiveEntry* current = Nchw_Model().current_collective;
    if (!current || !current->owner) return;
    const CheckEntry* owner = current->owner;
    const RuleLists& l = Comb_Lists();
    const int n_lc = static_cast<int>(l.load_cases.rows.size());
    const bool nonlinear = owner->check_type && owner->check_type->analysis_mode == 2;
    const int n_imp = nonlinear ? static_cast<int>(l.imperfections.rows.size()) : 0;

    char title[160];
    if (owner->number <= 0)
        std::snprintf(title, sizeof title, "Übersicht über die generierten Lastkollektive entspr. der aktuellen Einstellungen");
    else
        std::snprintf(title, sizeof title, "Übersicht über alle Lastkollektive zum Nachweis: %s", Trim_Blanks(owner->name));
    const int width = Nchw_LkomOverviewWidth(n_lc, n_imp, nonlinear);
    // 10 collectives with a label width of 100 need 180 + 100 + 135 = 415 pixels. The label width
    // counts because the labels stand rotated below the table. The cap keeps the sheet on the
    // screen, and the rest is reached by scrolling.
    const int height = std::min(18 * owner->collective_count() + l.load_cases.label_width + 135, NPIXEL_Y - 15);
    int x1, y1, x2, y2;
    Sheet_Centred_Rect(g_overview_place, width, height, &x1, &y1, &x2, &y2);
    Define_Prop_Sheet(x1, y1, x2, y2, 0, 0, title, 0, 0);
    int dx = 0, dy = 0;
    Prop_Sheet_Displacement(&dx, &dy);
    Activate_Prop_Sheet();
    Set_Windows_Break_Button(1);
    const int area = Define_Scroll_Area(x1 + 8, y1 + 40, x2 - 8, y2 - 8, 1, 1);
    Add_Escape_Area_to_PS(x1 + 8, y1 + 40, x2 - 8, y2 - 8, 0, 10);
    if (area >= 0) {
        const int blue = Nearest_RGB_Color(0, 0, 100), red = Nearest_RGB_Color(200, 0, 0);
        const int light = Nearest_RGB_Color(200, 200, 200), grey = Nearest_RGB_Color(144, 144, 144);
        const int black = Nearest_RGB_Color(0, 0, 0);
        Add_Text_to_Scroll_Area(area, 15, 35, "Faktoren", 0x1000, blue, 0);
        int name_w = 0;
        for (const CollectiveEntry* c = owner->collectives.head; c; c = c->next)
            name_w = std::max(name_w, Text_Pixel_Width(Trim_Blanks(c->name)));
        name_w += 20;
        // The same 35 pixels that Nchw_LkomOverviewWidth reckons with; a change here must be made
        // there too.
        const int col_w = 35;
        const int first_imp = name_w + col_w * n_lc;
        const int right = first_imp + col_w * n_imp;
        // Both group headings depend on the number of load cases, so with two or fewer the one for
        // the imperfections is left out as well.
        if (n_lc > 2) {
            Add_Text_to_Scroll_Area(area, name_w + 13, 19, "Lastfälle ....", 0x1000, grey, 0);
            if (n_imp > 0) Add_Text_to_Scroll_Area(area, first_imp + 13, 19, "Imperfektionen ....", 0x1000, red, 0);
        }
        char buf[32];
        for (int i = 0; i < n_lc; ++i) {
            std::snprintf(buf, sizeof buf, "%d", l.load_cases.rows[static_cast<size_t>(i)].number);
            centred(area, name_w + col_w * i + col_w / 2, 38, buf, black);
        }
        for (int i = 0; i < n_imp; ++i) {
            std::snprintf(buf, sizeof buf, "-%d", l.imperfections.rows[static_cast<size_t>(i)].number);
            centred(area, first_imp + col_w * i + col_w / 2, 38, buf, red);
        }
        Add_Line_to_Scroll_Area(area, 5, 43, right, 43, black);
        int y = 60;
        for (const CollectiveEntry* c = owner->collectives.head; c; c = c->next, y += 18) {
            Add_Text_to_Scroll_Area(area, 10, y, Trim_Blanks(c->name), 0x1000, black, 0);
            std::unordered_map<int, double> p;
            for (const CollectiveLine& line : c->lines)
                p.emplace(line.load_case, line.product);
            // Separates two cases: a number without a line shows a grey dash, while a line whose
            // product is 0 shows 0.00.
            auto cell = [&](int x, int number) {
                auto it = p.find(number);
                if (it == p.end()) {
                    centred(area, x, y, "-", light);
                    return;
                }
                std::snprintf(buf, sizeof buf, "%.2f", it->second);
                centred(area, x, y, buf, blue);
            };
            for (int i = 0; i < n_lc; ++i)
                cell(name_w + col_w * i + col_w / 2, l.load_cases.rows[static_cast<size_t>(i)].number);
            for (int i = 0; i < n_imp; ++i)
                cell(first_imp + col_w * i + col_w / 2, -l.imperfections.rows[static_cast<size_t>(i)].number);
            Add_Line_to_Scroll_Area(area, 5, y + 5, right, y + 5, light);
        }
        // After the loop y is one row below the last one, so y - 13 meets the last horizontal
        // line. With three rows at 60, 78 and 96, y is 114 and the verticals end at 101 = 96 + 5.
        for (int i = 0; i <= n_lc + n_imp; ++i)
            Add_Line_to_Scroll_Area(area, name_w + col_w * i, 25, name_w + col_w * i, y - 13, light);
        for (int i = 0; i < n_lc; ++i)
            Add_Rotated_Text_to_Scroll_Area(area, name_w + col_w * i + col_w / 2 + 4, y,
                                            l.load_cases.rows[static_cast<size_t>(i)].label, 0x1000, black, 270);
        for (int i = 0; i < n_imp; ++i)
            Add_Rotated_Text_to_Scroll_Area(area, first_imp + col_w * i + col_w / 2 + 4, y,
                                            l.imperfections.rows[static_cast<size_t>(i)].label, 0x1000, red, 270);
        Show_Scroll_Area(area);
    }
    for (;;) {
        const int code = Edit_Prop_Sheet();
        // Code 10 comes from the escape area over the table and starts scrolling; anything else
        // closes the sheet. Without a scroll area the first event closes it.
        if (code != 10 || area < 0) break;
        Edit_Scroll_Area(area);
    }
    if (area >= 0) Undefine_Scroll_Area(area);
    g_overview_place.cx += dx;
    g_overview_place.cy += dy;
    Undefine_Prop_Sheet();
}
