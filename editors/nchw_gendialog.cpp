// The load-collective generation sheet (see the header).
#include "editors/nchw_gendialog.h"

#include "base/busyind.h"
#include "base/textutil.h"
#include "editors/comb_rules.h"
#include "editors/nchw_genrule.h"
#include "editors/nchw_lkomtable.h"
#include "editors/nchw_panels.h"
#include "editors/nchw_settings.h"
#include "editors/sheet_place.h"
#include "forms/scrollarea.h"
#include "platform/dadovarevaz.h"
#include "platform/zudibutton.h"
#include "platform/zudizarada.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Where the user last left the main sheet and the takeover sheet. Both live outside GenSheet so
// that the place outlasts one opening: the displacement dx, dy of a dragged sheet is added to cx,
// cy when it ends, and Sheet_Centred_Rect works from that the next time. GenDialog_Reset puts both
// back to the start.
SheetPlace g_main, g_sub;
// Answer record of the last generation that reached the takeover sheet or was interrupted. It is
// replaced as a whole in both cases, so no field of an earlier run shows through. Cancelling the
// main sheet leaves it as it was.
GenDialogOutcome g_outcome;

// Sheet positions in this code are offsets from the sheet's corner. The WIN_ and ENTRY_ values
// serve drawing, hit testing and the GenDialog_ point functions together, so a change moves all of
// them. The frame of the action list (20, 212, 270, 312) is written out instead in open, run and
// GenDialog_ItemPoint and has to be changed in each.
const int SHEET_W = 516, SHEET_H = 403;
const int SUB_W = 428, SUB_H = 380;
const int WIN_W = 128, WIN_H = 194;
const int WIN_TOP = 112;                       // windows' top below the sheet top
const int WIN_LEFT[3] = {20, 190, 360};        // windows' left edges
const int ENTRY_STEP = 16;
const int ENTRY_FIRST = 18;                    // base line of a window's first entry
// GenDialog_SliderPair divides this range into eight steps with fixed numbers, so the two must be
// changed together.
const int SLIDER_RANGE = 4000;
// The factor area: base lines of its first line, the distances of its lines,
// the option columns and the four factor columns.
const int FACTOR_TOP = 20, FACTOR_GAP = 26, FACTOR_LINE = 20, FACTOR_HEAD = 24, FACTOR_ROW = 18;
const int FACTOR_OPTION[2] = {130, 270};
const int FACTOR_COLUMN[4] = {200, 250, 300, 350};

// Sheet codes.
enum {
    // The C_ codes belong to the main sheet, the S_ codes to the takeover sheet. They overlap
    // (C_OK and S_CANCEL are both 2), which works because each sheet has its own event loop.
    // C_CHECK to C_COMB must stay consecutive, as must the four numbers from C_TAB0 and the three
    // from C_WINDOW0, since run() tests them as ranges and subtracts the base.
    C_OK = 2, C_CANCEL = 3,
    C_TAB0 = 40,  // 40..43 the registers
    C_CHECK = 50, C_RULE = 51, C_KIND = 52, C_COMB = 53,
    C_FLAG = 54,      // check boxes of "allgemein"
    C_ACTIONS = 60,   // the action list (escape area)
    C_WINDOW0 = 70,   // 70..72 the three windows (escape areas)
    C_SLIDER = 75,
    C_FACTORS = 80,   // the factor area (escape area)
    S_OK = 1, S_CANCEL = 2, S_PREVIEW = 10, S_DELETE = 11, S_CHOICE = 12
};

int black() { return Nearest_RGB_Color(0, 0, 0); }
int red() { return Nearest_RGB_Color(255, 0, 0); }

// Bit 1 of the type's collectives_allowed decides. A null check or a check without type counts as
// not allowed, so callers may pass the result of a search directly.
bool allows_collectives(const CheckEntry* c) { return c && c->check_type && (c->check_type->collectives_allowed & 1); }

// Turns a type's default, stored as a single bit, into a list index: 1, 2, 4, 8 become 0, 1, 2, 3.
// An unknown value falls to 0. It is the inverse of the 1 << r that rule_allowed tests.
int rule_index_of(int bit) { return bit == 2 ? 1 : bit == 4 ? 2 : bit == 8 ? 3 : 0; }
int kind_index_of(int bit) { return bit == 2 ? 1 : 0; }
int comb_index_of(int bit) { return bit == 2 ? 1 : bit == 4 ? 2 : 0; }

// The dialog values (working copies).
struct Work {
    CheckEntry* check = nullptr;
    // The list control writes its selection straight into check_sel, while check still names the
    // former one. on_general then either moves check along or sets check_sel back, so the two
    // agree again before the next event.
    int check_sel = 0;  // index of the check in the list
    int rule = 0, kind = 0, comb = 0;
    int without_imperfection = 0, several_imperfections = 0, signs = 0, leading_unfavourable = 1,
        main_combinations = 1;
    int editing = 0;
};

// The combination list is the list of the permanent-action factors.
bool gamma_list(const Work& w) { return w.rule == 0 && w.kind == 0; }

// comb_allowed and fill_general_lists both rely on this count. A further pair needs a line in the
// list as well as a higher number here, or an index would be accepted that has no text.
int gamma_entries(const Work& w)
{
    // The fatigue check takes the fatigue rows (all 1.00); every other type
    // the three pairs of DIN 1055-100 (14), as the generator derives them.
    return w.check && w.check->check_type && w.check->check_type->id == 33 ? 1 : 3;
}

// The index has two meanings, depending on gamma_list. For the factor pairs it comes from the
// settings, which count from 1: choice 3 gives index 2, but for type 33 with its single entry it
// gives 0. Otherwise the type's default bit is converted, for instance 4 to index 2.
int default_comb(const Work& w)
{
    const CheckTypeDef* t = w.check ? w.check->check_type : nullptr;
    if (gamma_list(w)) {
        // A choice beyond the entries the type offers falls to the first.
        const int g = Nchw_Settings().gamma_g_choice - 1;
        return g >= 0 && g < gamma_entries(w) ? g : 0;
    }
    return t ? comb_index_of(t->combination_default) : 0;
}

// Rule and kind have to be set before the combination, because default_comb asks gamma_list, which
// reads both.
void type_defaults(Work& w)
{
    const CheckTypeDef* t = w.check ? w.check->check_type : nullptr;
    w.rule = t ? rule_index_of(t->rule_default) : 0;
    w.kind = t ? kind_index_of(t->check_kind_default) : 0;
    w.comb = default_comb(w);
}

// Bit r of the mask stands for list index r: a mask of 5 allows the indices 0 and 2. Without a
// check or a type nothing is allowed, so the entries then appear in red.
bool rule_allowed(const Work& w, int r)
{
    const CheckTypeDef* t = w.check ? w.check->check_type : nullptr;
    return t && (t->rule_mask & (1 << r));
}
bool kind_allowed(const Work& w, int k)
{
    const CheckTypeDef* t = w.check ? w.check->check_type : nullptr;
    return t && (t->check_kind_mask & (1 << k));
}
// The same index is checked against the number of factor pairs or against the type's combination
// mask, as gamma_list says. Rule and kind in w must therefore already be the new ones when a
// combination is tested.
bool comb_allowed(const Work& w, int c)
{
    if (gamma_list(w))
        return c >= 0 && c < gamma_entries(w);
    const CheckTypeDef* t = w.check ? w.check->check_type : nullptr;
    return t && c >= 0 && c < 3 && (t->combination_mask & (1 << c));
}

// The controls change only the working copies; the generator and the factor table read the
// context. open_factors and generate therefore call this first. Without it build_factors would lay
// out the table for the rule and limit state of an earlier call.
void take_into_context(const Work& w)
{
    LkomGenContext& x = Lkom_Context();
    x.check_index = Nchw_CheckIndex(w.check);
    x.rule = w.rule;
    x.check_kind = w.kind;
    x.combination = w.comb;
    x.allow_without_imperfection = w.without_imperfection;
    x.allow_several_imperfections = w.several_imperfections;
    x.imperfection_signs = w.signs;
    x.leading_unfavourable = w.leading_unfavourable;
    x.main_combinations = w.main_combinations;
}

// A GroupingEntry holds only a kind and a row, and the text is looked up anew for each drawing. A
// row that its list does not hold gives an empty label instead of a failure. The result is a copy,
// so drag can keep it while the screen is repainted.
std::string entry_label(const GroupingEntry& e)
{
    RuleLists& l = Comb_Lists();
    if (e.kind == 2 && l.load_cases.at(e.row))
        return Trim_Blanks(l.load_cases.at(e.row)->label);
    if (e.kind == 3 && l.imperfections.at(e.row))
        return Trim_Blanks(l.imperfections.at(e.row)->label);
    if (e.kind == 1 && e.row >= 0 && e.row < LKOM_GROUPINGS)
        return Lkom_Context().groupings[e.row].label;
    return "";
}

int type_id(const CheckEntry* c) { return c && c->check_type ? c->check_type->id : 0; }

// What the custom item of a window draws: its list and, for a grouping,
// the grouping's number (1..9; 0 none).
struct WindowContent {
    // Points to the live list in the rule's work data or the context, not to a copy. The scroll
    // area keeps the address of this record for its draw function, which is why the records are
    // members of GenSheet and not locals of paint_windows.
    const std::vector<GroupingEntry>* list = nullptr;
    int digit = 0;
};

// One run of the generation sheet. start() picks the check and loads the values, run() opens the
// sheet and handles events, generate() computes the collectives, and takeover() asks what to do
// with them and hands over to apply_takeover(). The controls write directly into members through
// the addresses given to them in open(), so the object must stay in place while the sheet is on
// screen.
class GenSheet;
// Set only while run() is active. It lets GenDialog_EntryPoint take the current scroll offset into
// account from outside the class.
GenSheet* g_open = nullptr;  // the sheet on screen

// ---- The main sheet ---------------------------------------------------------------

class GenSheet {
public:
    // A null rule means a new generation. Otherwise the given rule is edited and its owner stays
    // the check.
    explicit GenSheet(GenRuleEntry* rule) : rule_(rule) {}
    // False when no check can take collectives (the message is shown).
    bool start();
    void run();
    // Scroll offset of window w.
    int window_scroll(int w) const
    {
        int sx = 0, sy = 0;
        // An area handle is -1 before open() and after close(), in which case the offset stays 0.
        if (w >= 0 && w < 3 && win_area_[w] >= 0) Inquire_Scroll_Position(win_area_[w], &sx, &sy);
        return sy;
    }

private:
    void open();
    void close();
    void paint();
    void paint_general();
    void paint_windows();
    void fill_general_lists();
    void activities();
    void build_factors();
    void open_factors();
    void factor_edit();
    void on_general(int code);
    void drag(int window);
    std::vector<GroupingEntry>* window_list(int w);
    bool generate();
    int takeover();
    void apply_takeover(int store, int delete_existing);

    GenRuleEntry* rule_;
    Work w_;
    int x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0, dx_ = 0, dy_ = 0;
    int tab_ = GD_TAB_GENERAL;
    int slider_ = 0;
    int reg_ = -1, ok_ = -1, cancel_ = -1, help_ = -1;
    int check_list_ = -1, rule_list_ = -1, kind_list_ = -1, comb_list_ = -1;
    int leading_box_ = -1, main_box_ = -1, without_box_ = -1, signs_box_ = -1, several_box_ = -1;
    int actions_area_ = -1, actions_escape_ = -1;
    int factor_area_ = -1, factor_escape_ = -1;
    int windows_[3] = {-1, -1, -1};   // escape areas over the windows
    int win_area_[3] = {-1, -1, -1};  // the windows' scroll areas
    WindowContent content_[3];
    int slider_handle_ = -1;
    // The selections as of the last fill_general_lists. on_general compares against them to see a
    // real change and takes the check selection back from here.
    int prev_check_ = 0, prev_rule_ = 0, prev_kind_ = 0, prev_comb_ = 0;
    int had_collectives_ = 0;
    // The factor fields get the address of this flag, as the radios get those of the flags below,
    // so these have to be members and not locals of build_factors.
    int user_defined_ = 0;  // enable flag of the factor fields
    int standard_on_ = 1, always_on_ = 1;
    int situation_on_[3] = {1, 1, 1};
    // The view settings of the action list are shared with its other users. They are kept here
    // while this sheet shows the list in its own layout.
    RuleListView saved_view_;
};

// Chooses the check and fills the working copies. For a new generation the order is the current
// check, the owner of the current extremization, the owner of the current collective, then the
// first check. If that one cannot take collectives, the first in the list that can is used.
// Nothing has been opened when this returns false, so the caller needs no cleanup.
bool GenSheet::start()
{
    ChecksModel& m = Nchw_Model();
    if (rule_) {
        w_.check = rule_->owner;
        w_.editing = 1;
    } else {
        CheckEntry* c = m.current_check;
        if (!c && m.current_extremization) c = m.current_extremization->owner;
        if (!c && m.current_collective) c = m.current_collective->owner;
        if (!c) c = m.checks.head;
        if (!allows_collectives(c)) {
            c = nullptr;
            for (CheckEntry* k = m.checks.head; k && !c; k = k->next)
                if (allows_collectives(k)) c = k;
        }
        w_.check = c;
    }
    // An existing rule is let through even if its check's type does not allow collectives now, so
    // that it can still be opened and changed. Only a new generation needs a check that allows
    // them.
    if (!w_.check || Nchw_FindCheckIndex(w_.check) < 0 || (!rule_ && !allows_collectives(w_.check))) {
        Init_Message();
        Fill_Message("Es existiert zur Zeit kein Nachweis,");
        Fill_Message("dem im aktuellen Rechenmodus ein");
        Fill_Message("Lastkollektiv zugeordnet werden kann.");
        Draw_Message();
        return false;
    }
    w_.check_sel = Nchw_FindCheckIndex(w_.check);
    if (rule_) {
        // The stored factors come last, after the rows have been initialised; the other way round
        // the initialisation would come on top of them. The context then holds the rule's values,
        // and these are copied into the working fields that the controls edit.
        Load_Gen_Rule(rule_);
        Init_Lkom_Factor_Rows();
        Load_Gen_Rule_Factors(rule_);
        const LkomGenContext& x = Lkom_Context();
        w_.rule = x.rule;
        w_.kind = x.check_kind;
        w_.comb = x.combination;
        w_.without_imperfection = x.allow_without_imperfection;
        w_.several_imperfections = x.allow_several_imperfections;
        w_.signs = x.imperfection_signs;
        w_.leading_unfavourable = x.leading_unfavourable;
        w_.main_combinations = x.main_combinations;
    } else {
        Load_Gen_Rule(nullptr);  // grouping lists, states 3, actions of kinds 2 to 4 selected
        Init_Lkom_Factor_Rows();
        type_defaults(w_);
        // The general defaults come first, the corrections after them, or they would be
        // overwritten. With no imperfection defined, collectives without one have to be allowed,
        // since no other kind could arise. The user could not set this, because activities() locks
        // the box in that case.
        Get_Gen_Rule_Defaults(&w_.without_imperfection, &w_.several_imperfections, &w_.signs,
                              &w_.leading_unfavourable, &w_.main_combinations);
        if (Comb_Lists().imperfections.count() == 0) w_.without_imperfection = 1;
        if (type_id(w_.check) == 121 || type_id(w_.check) == 125) w_.leading_unfavourable = 0;
        // A new rule starts with standard factors, situation 0 and factors by action. open_factors
        // changes the situation for the types that offer only situation 1.
        Gen_Rule_Work().definition = 1;
        Gen_Rule_Work().situation = 0;
        Lkom_Context().factor_basis = 0;
    }
    return true;
}

// Creates the controls of all four registers at once; activities() then shows those of the current
// one. Controls are placed at x1_, y1_, while drawing and mouse tests have to add the displacement
// dx_, dy_ because the sheet can be dragged after this.
void GenSheet::open()
{
    Sheet_Centred_Rect(g_main, SHEET_W, SHEET_H, &x1_, &y1_, &x2_, &y2_);
    Define_Prop_Sheet(x1_, y1_, x2_, y2_, 0, 0, "Generierung von Lastkollektiven", 0, 0);
    Prop_Sheet_Displacement(&dx_, &dy_);
    Set_Windows_Break_Button(C_CANCEL);
    Activate_Prop_Sheet();
    cancel_ = Add_Single_Button_to_PS(x1_ + 16, y2_ - 36, 0, C_CANCEL, 0, SYMBOLIC_BREAK_RASTER, 0);
    help_ = Add_Help_to_PS(x1_ + 246, y2_ - 36, 0, 0, 0, "LKOM_GENERATION");
    ok_ = Add_Single_Button_to_PS(x2_ - 96, y2_ - 36, 0, C_OK, 0, SYMBOLIC_OK_RASTER, 0);
    reg_ = Add_Register_to_PS(x1_ + 10, y1_ + 50, x2_ - 10, y2_ - 44, y1_ + 72);
    // Five edges for four registers. Each one ends two pixels before the next begins, so the first
    // runs from 12 to 100 and the second from 102 to 210.
    const int tab_x[5] = {12, 102, 212, 372, 504};
    for (int k = 0; k < 4; ++k)
        Add_Member_to_Register(reg_, x1_ + tab_x[k], x1_ + tab_x[k + 1] - 2, C_TAB0 + k, 1);
    Set_Selected_Register_Member(reg_, tab_);

    // "allgemein"
    check_list_ = Add_Stringlist_to_PS(x1_ + 150, y1_ + 82, 1, C_CHECK, 30, 8, 0, &w_.check_sel);
    rule_list_ = Add_Stringlist_to_PS(x1_ + 150, y1_ + 106, 1, C_RULE, 18, 4, 0, &w_.rule);
    kind_list_ = Add_Stringlist_to_PS(x1_ + 150, y1_ + 130, 1, C_KIND, 22, 2, 0, &w_.kind);
    comb_list_ = Add_Stringlist_to_PS(x1_ + 150, y1_ + 154, 1, C_COMB, 22, 3, 0, &w_.comb);
    // This box and the next share one place. activities() shows this one for rules 0 and 1 and the
    // other for rule 2, so their conditions must stay exclusive.
    leading_box_ = Add_Logical_Button_to_PS(x1_ + 20, y1_ + 322, 1, 0, &w_.leading_unfavourable, C_FLAG);
    main_box_ = Add_Logical_Button_to_PS(x1_ + 20, y1_ + 322, 1, 0, &w_.main_combinations, C_FLAG);
    without_box_ = Add_Logical_Button_to_PS(x1_ + 290, y1_ + 212, 1, 0, &w_.without_imperfection, C_FLAG);
    signs_box_ = Add_Logical_Button_to_PS(x1_ + 290, y1_ + 244, 1, 0, &w_.signs, C_FLAG);
    several_box_ = Add_Logical_Button_to_PS(x1_ + 290, y1_ + 276, 1, 0, &w_.several_imperfections, C_FLAG);
    actions_area_ = Define_Scroll_Area(x1_ + 20, y1_ + 212, x1_ + 270, y1_ + 312, 0, 1);
    // The escape area ends before the scroll bar, so that presses on the bar go to the scroll area
    // and not to the action list. The factor area and the three windows are built the same way.
    actions_escape_ = Add_Escape_Area_to_PS(x1_ + 20, y1_ + 212, x1_ + 270 - SCROLL_SLIDER_SIZE, y1_ + 312, 0,
                                            C_ACTIONS);

    // "Faktorisierung"
    factor_area_ = Define_Scroll_Area(x1_ + 16, y1_ + 80, x2_ - 16, y2_ - 50, 0, 1);
    factor_escape_ = Add_Escape_Area_to_PS(x1_ + 16, y1_ + 80, x2_ - 16 - SCROLL_SLIDER_SIZE, y2_ - 50, 0, C_FACTORS);

    // The three windows of the grouping and state registers, and the slider.
    for (int k = 0; k < 3; ++k) {
        const int wx = x1_ + WIN_LEFT[k], wy = y1_ + WIN_TOP;
        win_area_[k] = Define_Scroll_Area(wx, wy, wx + WIN_W - 1, wy + WIN_H - 1, 0, 1);
        windows_[k] = Add_Escape_Area_to_PS(wx, wy, wx + WIN_W - 1 - SCROLL_SLIDER_SIZE, wy + WIN_H - 1, 0,
                                            C_WINDOW0 + k);
    }
    slider_handle_ = Add_Slider_to_PS(x1_ + 190, y1_ + 314, x1_ + 487, y1_ + 328, 0, SLIDER_RANGE, &slider_, C_SLIDER);

    // The action list: one column, actions of kinds 2, 3 and 4 only.
    saved_view_ = RuleList_View();
    // Set only after the former view has been saved, as close() writes that back. With as many
    // rows per column as there are actions the list stays in one column; the lower limit of 1
    // covers an empty action list.
    RuleListView& v = RuleList_View();
    v.basis = 0;
    v.kind_filter = 1;
    v.scroll_x = 0;
    v.rows_per_column = std::max(1, Comb_Lists().actions.count());
    fill_general_lists();
    paint();
}

// Ends the main sheet on both ways out: after cancel from run(), after a confirmed takeover from
// takeover(). It must run once per open(), since the displacement is added to the remembered
// centre each time. Setting the handles to -1 makes window_scroll answer 0 from then on.
void GenSheet::close()
{
    for (int* a : {&actions_area_, &factor_area_, &win_area_[0], &win_area_[1], &win_area_[2]}) {
        if (*a >= 0) Undefine_Scroll_Area(*a);
        *a = -1;
    }
    g_main.cx += dx_;
    g_main.cy += dy_;
    Undefine_Prop_Sheet();
    RuleList_View() = saved_view_;
    RuleList_View().kind_filter = 0;
}

// Refills the four lists. Entries that the type does not allow are shown in red but can still be
// picked; on_general rejects them afterwards. What is allowed depends on the check and, for the
// combinations, on rule and kind, so the lists are filled anew after each choice.
void GenSheet::fill_general_lists()
{
    ChecksModel& m = Nchw_Model();
    // Emptied first because the filling appends; the entries would otherwise double with each
    // call.
    Truncate_Stringlist_of_PS(check_list_, 0);
    for (CheckEntry* c = m.checks.head; c; c = c->next) {
        char text[80];
        std::snprintf(text, sizeof text, "%d: %s", c->number, Trim_Blanks(c->name));
        Fill_Stringlist_of_PS(check_list_, allows_collectives(c) ? black() : red(), text);
    }
    const char* rules[4] = {"DIN 1055-100", "Eurocode", "DIN 18800", "charakteristisch"};
    Truncate_Stringlist_of_PS(rule_list_, 0);
    for (int r = 0; r < 4; ++r)
        Fill_Stringlist_of_PS(rule_list_, rule_allowed(w_, r) ? black() : red(), rules[r]);
    const char* kinds[2] = {"Tragfähigkeit", "Gebrauchstauglichkeit"};
    Truncate_Stringlist_of_PS(kind_list_, 0);
    for (int k = 0; k < 2; ++k)
        Fill_Stringlist_of_PS(kind_list_, kind_allowed(w_, k) ? black() : red(), kinds[k]);
    Truncate_Stringlist_of_PS(comb_list_, 0);
    if (gamma_list(w_)) {
        if (gamma_entries(w_) == 1) {
            Fill_Stringlist_of_PS(comb_list_, black(), "\xC0(G) = 1.00 / 1.00");
        } else {
            Fill_Stringlist_of_PS(comb_list_, black(), "\xC0(G) = 1.00 / 1.35");
            Fill_Stringlist_of_PS(comb_list_, black(), "\xC0(G) = 0.90 / 1.10");
            Fill_Stringlist_of_PS(comb_list_, black(), "\xC0(G) = 0.95 / 1.05");
        }
    } else {
        const char* combs[3] = {"selten", "häufig", "quasiständig"};
        for (int c = 0; c < 3; ++c)
            Fill_Stringlist_of_PS(comb_list_, comb_allowed(w_, c) ? black() : red(), combs[c]);
    }
    // Taken over here because on_general has finished its corrections by the time it calls this.
    prev_check_ = w_.check_sel;
    prev_rule_ = w_.rule;
    prev_kind_ = w_.kind;
    prev_comb_ = w_.comb;
}

// Brings the controls in line with register, rule, limit state and number of imperfections. The
// state is 0 for hidden, 1 for usable and -1 for shown but locked, as for the check list while a
// rule is edited. It also refills the scroll areas of the action list and the factors.
void GenSheet::activities()
{
    const int imps = Comb_Lists().imperfections.count();
    auto show = [](int h, bool on, int state = 1) { Change_Activity_PS(h, on ? state : 0); };
    const bool g = tab_ == GD_TAB_GENERAL;
    show(check_list_, g, w_.editing ? -1 : 1);
    show(rule_list_, g);
    // DIN 18800 too: its serviceability rule takes gamma_F = psi = 1.0, so
    // the limit state it generates for is shown and chosen, never kept
    // hidden from an earlier choice.
    show(kind_list_, g && w_.rule <= 2);
    // Rule 0 uses this list for both limit states, first for the factor pairs and then for the
    // combinations. Rule 1 needs it only for serviceability. paint_general repeats the condition
    // for the label, so both must be changed together.
    show(comb_list_, g && (w_.rule == 0 || (w_.rule == 1 && w_.kind == 1)));
    show(leading_box_, g && w_.rule <= 1);
    show(main_box_, g && w_.rule == 2);
    show(without_box_, g, imps >= 1 ? 1 : -1);
    show(signs_box_, g, imps >= 1 ? 1 : -1);
    // Acting at the same time takes at least two imperfections; the two boxes above need only one.
    show(several_box_, g, imps >= 2 ? 1 : -1);
    const bool actions = g && w_.rule <= 2;
    show(actions_escape_, actions);
    if (actions_area_ >= 0) Set_Scroll_Area_Activity(actions_area_, actions ? 1 : 0);
    if (actions && actions_area_ >= 0) {
        Clear_Scroll_Area(actions_area_);
        // Counts the rows that the view's kind filter lets through, so that the item is as high as
        // what gets drawn: five actions give 21 + 16 * 5 = 101 pixels. The count and the filter
        // have to name the same kinds.
        int n = 0;
        for (const RuleActionRow& a : Comb_Lists().actions.rows)
            if (a.kind >= 2 && a.kind <= 4) ++n;
        Add_Custom_Item_to_Scroll_Area(actions_area_, 0, 0, 230, 21 + ENTRY_STEP * n, nullptr, RuleList_DrawCallback);
        Show_Scroll_Area(actions_area_);
    }
    const bool f = tab_ == GD_TAB_FACTORS;
    show(factor_escape_, f);
    if (factor_area_ >= 0) Set_Scroll_Area_Activity(factor_area_, f ? 1 : 0);
    if (f) build_factors();
    const bool windows = tab_ == GD_TAB_GROUPINGS || tab_ == GD_TAB_STATES;
    for (int k = 0; k < 3; ++k) {
        show(windows_[k], windows);
        if (win_area_[k] >= 0) Set_Scroll_Area_Activity(win_area_[k], windows ? 1 : 0);
    }
    show(slider_handle_, tab_ == GD_TAB_GROUPINGS);
}

// The texts are plain drawing, not controls, so the interior is filled first to remove those of
// the former register. activities() comes last, because its scroll areas lie on this ground and
// would be painted over.
void GenSheet::paint()
{
    const int ox = x1_ + dx_, oy = y1_ + dy_;
    pxFgc(-8);
    pxRect(ox + 11, oy + 73, ox + SHEET_W - 12, oy + SHEET_H - 46);
    // Drawn twice, one pixel apart, which makes the line look bold. The number of collectives in
    // the takeover sheet is done the same way.
    Draw_Funny_Text_to_PS(ox + 20, oy + 40, "Angaben zur Einschränkung der Anzahl der zu generierenden Lastkollektive",
                          0x1000, 0);
    Draw_Funny_Text_to_PS(ox + 21, oy + 40, "Angaben zur Einschränkung der Anzahl der zu generierenden Lastkollektive",
                          0x1000, 0);
    if (tab_ == GD_TAB_GENERAL) paint_general();
    if (tab_ == GD_TAB_GROUPINGS || tab_ == GD_TAB_STATES) paint_windows();
    activities();
}

// The conditions on rule and kind follow those in activities(), so that no label stands without
// its control.
void GenSheet::paint_general()
{
    const int ox = x1_ + dx_, oy = y1_ + dy_;
    auto text = [&](int x, int y, const char* s) { Draw_Funny_Text_to_PS(ox + x, oy + y, s, 0x1000, 0); };
    text(20, 95, "für den Nachweis");
    text(20, 119, "Überl.-Regel");
    if (w_.rule <= 2) text(20, 143, "Nachweistyp");
    if (w_.rule == 0 || (w_.rule == 1 && w_.kind == 1)) text(20, 167, "Kombi-typ");
    if (w_.rule <= 1) {
        text(20, 192, "folgende Einwirkungen können");
        text(20, 205, "führend werden:");
        text(42, 330, "mindestens ein Lastfall der führenden");
        text(42, 343, "Einwirkungen muß ungünstig wirken");
    } else if (w_.rule == 2) {
        text(20, 192, "Nebenkombinationen für die nachf.");
        text(20, 205, "ausgew. Einwirkungen generieren");
        text(42, 334, "Hauptkombinationen generieren");
    }
    text(290, 200, "Imperfektionen generieren");
    text(312, 220, "Lastkollektive auch ohne");
    text(312, 252, "Imperfektionen (+/-) ansetzen");
    text(312, 284, "unterschiedliche Imperfektionen");
    text(312, 297, "können auch gleichzeitig wirken");
}

// Returns the live list behind a window, so a drop changes the rule's data at once. In the
// grouping register windows 1 and 2 show two neighbouring groupings: pair 7, the last, gives
// members[7] and members[8]. The other branch is meant for the state register.
std::vector<GroupingEntry>* GenSheet::window_list(int w)
{
    GenRuleWork& gw = Gen_Rule_Work();
    LkomGenContext& x = Lkom_Context();
    if (tab_ == GD_TAB_GROUPINGS) {
        const int g = GenDialog_SliderPair(slider_);
        return w == 0 ? &gw.ungrouped : &x.members[g + w - 1];
    }
    return w == 0 ? &gw.both : w == 1 ? &gw.always_unfavourable : &gw.always_favourable;
}

// The window's content with its origin at (x1, y1): the grouping's number in
// large digits behind the entries, each entry an image and its label.
void draw_window(int x1, int y1, int, int, void* user)
{
    const WindowContent* c = static_cast<const WindowContent*>(user);
    if (!c || !c->list) return;
    // The digits lie side by side in the image, 48 pixels each: digit 3 is cut from 144 to 191.
    // Drawn before the entries, so their texts stay readable on top.
    if (c->digit > 0)
        pxDrawPartialTransparentDIB("bigdigit.bmp", 48 * c->digit, 0, 48 * c->digit + 47, 63, x1 + 40, y1 + 65,
                                    x1 + 87, y1 + 128, 0, 0, 255, 255, 255);
    Pop_RFont(0x1000);
    for (size_t i = 0; i < c->list->size(); ++i) {
        const GroupingEntry& e = (*c->list)[i];
        // Base line of entry i, at 18, 34, 50 and so on below the origin. drag and
        // GenDialog_EntryPoint use the same formula, and a press would hit the wrong entry if only
        // one of them changed.
        const int y = y1 + ENTRY_FIRST + ENTRY_STEP * static_cast<int>(i);
        pxFgc(e.kind == 1 ? Nearest_RGB_Color(90, 130, 170)
                          : e.kind == 2 ? Nearest_RGB_Color(0, 128, 0) : Nearest_RGB_Color(160, 0, 0));
        pxRect(x1 + 4, y - 10, x1 + 15, y - 1);
        const std::string label = entry_label(e);
        pxFgc(black());
        pxText(x1 + 20, y, label.c_str(), static_cast<int>(label.size()));
    }
    Push_RFont();
}

// Draws titles and contents of the three windows. The pair g counts from 0 and the titles from 1,
// so g = 0 shows the groupings 1 and 2. The record of each window is filled before its item is
// added, because the item draws from it.
void GenSheet::paint_windows()
{
    const int ox = x1_ + dx_, oy = y1_ + dy_;
    auto text = [&](int x, int y, const char* s) { Draw_Funny_Text_to_PS(ox + x, oy + y, s, 0x1000, 0); };
    const int g = GenDialog_SliderPair(slider_);
    char titles[3][40];
    if (tab_ == GD_TAB_GROUPINGS) {
        std::snprintf(titles[0], sizeof titles[0], "allgemein");
        std::snprintf(titles[1], sizeof titles[1], "Gruppierung %d", g + 1);
        std::snprintf(titles[2], sizeof titles[2], "Gruppierung %d", g + 2);
        text(20, 322, "unabhängig, einzeln");
        text(190, 90, "treten gleichwirkend nur gemeinsam auf");
        char pair[8];
        std::snprintf(pair, sizeof pair, "%d-%d", g + 1, g + 2);
        text(190, 346, pair);
        text(360, 346, "Drag and Drop");
    } else {
        std::snprintf(titles[0], sizeof titles[0], "günstig und ungünstig");
        std::snprintf(titles[1], sizeof titles[1], "... immer ungünstig");
        std::snprintf(titles[2], sizeof titles[2], "... immer günstig");
        text(20, 326, "Verschieben Sie die Lastfälle von Fenster zu Fenster (Drag and Drop)");
    }
    for (int k = 0; k < 3; ++k) {
        text(WIN_LEFT[k], WIN_TOP - 6, titles[k]);
        content_[k].list = window_list(k);
        content_[k].digit = tab_ == GD_TAB_GROUPINGS && k > 0 ? g + k : 0;
        const int a = win_area_[k];
        if (a < 0) continue;
        Clear_Scroll_Area(a);
        const int n = static_cast<int>(content_[k].list->size());
        // The item is at least as high as the window, so the digit has room even in an empty list.
        // From 11 entries on (18 + 16 * 11 = 194 against 193) the content is higher and scrolls.
        Add_Custom_Item_to_Scroll_Area(a, 0, 0, WIN_W - SCROLL_SLIDER_SIZE - 1,
                                       std::max(WIN_H - 1, ENTRY_FIRST + ENTRY_STEP * n), &content_[k], draw_window);
        Show_Scroll_Area(a);
    }
}

// A press on an entry lifts it; it follows the mouse while the button is
// held and is dropped into the window under the release point.
void GenSheet::drag(int window)
{
    Get_Mouse_Event();  // the press the escape area left queued
    const int ox = x1_ + dx_, oy = y1_ + dy_;
    const int px = M_XPOS, py = M_YPOS;
    std::vector<GroupingEntry>* from = window_list(window);
    int hit = -1;
    // The content origin lies above the window's top by the scroll offset, so the test below works
    // in content positions.
    const int wx = ox + WIN_LEFT[window], wy = oy + WIN_TOP - window_scroll(window);
    for (int i = 0; i < static_cast<int>(from->size()); ++i) {
        const int y = wy + ENTRY_FIRST + ENTRY_STEP * i;
        const int end = wx + 20 + Text_Pixel_Width_Font(entry_label((*from)[static_cast<size_t>(i)]).c_str(), 0x1000);
        // Accepts 11 pixels above to 3 below the base line, from the small image to the end of the
        // label. Entry 0 takes the offsets 7 to 21 and entry 1 takes 23 to 37, so the ranges do
        // not overlap and the first match is the only one.
        if (px >= wx + 4 && px <= end && py >= y - 11 && py <= y + 3) {
            hit = i;
            break;
        }
    }
    // The press missed every entry. The mouse events up to the release are used up here, so they
    // do not reach the sheet as new input.
    if (hit < 0) {
        while (M_LEFT) Get_Mouse_Event();
        return;
    }
    const std::string label = entry_label((*from)[static_cast<size_t>(hit)]);
    const int w = 24 + Text_Pixel_Width_Font(label.c_str(), 0x1000);
    bool saved = false;
    while (M_LEFT) {
        Get_Mouse_Event();
        if (!M_LEFT) break;
        // The old background has to go back before the new one is saved; otherwise the saved piece
        // would contain the floating label and leave it on the screen.
        if (saved) Restore_Screen_Rectangle();
        const int lx = M_XPOS - 10, ly = M_YPOS - 8;
        Save_Screen_Rectangle(lx, ly, lx + w, ly + 15);
        saved = true;
        pxFgc(Nearest_RGB_Color(255, 251, 240));
        pxRect(lx, ly, lx + w, ly + 15);
        pxFgc(black());
        pxText(lx + 20, ly + 12, label.c_str(), static_cast<int>(label.size()));
    }
    if (saved) Restore_Screen_Rectangle();
    for (int k = 0; k < 3; ++k) {
        const int tx = ox + WIN_LEFT[k], ty = oy + WIN_TOP;
        // The drop counts for the window's frame, whatever its scroll offset. A release over the
        // starting window or outside all three changes nothing. The index found at the press is
        // still valid, as the list has not been touched during the drag.
        if (k != window && M_XPOS >= tx && M_XPOS < tx + WIN_W && M_YPOS >= ty && M_YPOS < ty + WIN_H) {
            GenDialog_MoveEntry(*from, hit, *window_list(k));
            break;
        }
    }
    paint();
}

// Called after a list has written its new selection into w_. A choice that is not allowed gives a
// message and is replaced by the former check or by the type's default. Lists and sheet are then
// rebuilt in every case, because a replaced value also has to become visible.
void GenSheet::on_general(int code)
{
    const CheckTypeDef* t = w_.check ? w_.check->check_type : nullptr;
    const char* type_name = t ? t->name : "";
    switch (code) {
    case C_CHECK: {
        CheckEntry* c = Einw_At(Nchw_Model().checks, w_.check_sel);
        if (!allows_collectives(c)) {
            Init_Message();
            Fill_Message("Dem soeben ausgewählten Nachweis");
            Fill_Message("kann im aktuellen Rechenmodus");
            Fill_Message("kein Lastkollektiv zugeordnet werden!");
            Draw_Message();
            w_.check_sel = prev_check_;
        } else if (c != w_.check) {
            // Another check means another type, so rule, kind and combination start from its
            // defaults. Picking the same check again keeps what the user had set.
            w_.check = c;
            type_defaults(w_);
        }
        break;
    }
    case C_RULE:
        if (!rule_allowed(w_, w_.rule)) {
            RuleList_NotAllowedMessage(type_name);
            w_.rule = t ? rule_index_of(t->rule_default) : 0;
        }
        // The combination index may change its meaning with the rule: index 2 is a factor pair for
        // rule 0 with kind 0 and the third combination elsewhere. A changed rule therefore takes
        // the default, while an unchanged one keeps the user's choice. The same holds for the kind
        // below.
        if (w_.rule != prev_rule_) w_.comb = default_comb(w_);
        break;
    case C_KIND:
        if (!kind_allowed(w_, w_.kind)) {
            RuleList_NotAllowedMessage(type_name);
            w_.kind = t ? kind_index_of(t->check_kind_default) : 0;
        }
        if (w_.kind != prev_kind_) w_.comb = default_comb(w_);
        break;
    case C_COMB:
        if (!comb_allowed(w_, w_.comb)) {
            RuleList_NotAllowedMessage(type_name);
            w_.comb = default_comb(w_);
        }
        break;
    default: break;
    }
    fill_general_lists();
    paint();
}

// ---- "Faktorisierung" -------------------------------------------------------------

void GenSheet::open_factors()
{
    // Runs when the factor register is entered, before it is painted, since the table is built
    // from the context. For standard factors the situation is settled first and the factors
    // derived from it. With definition 2 the user's own values are left alone.
    take_into_context(w_);
    GenRuleWork& gw = Gen_Rule_Work();
    const int id = type_id(w_.check);
    if (gw.definition == 1 && (id == 71 || id == 72 || id == 81 || id == 82 || id == 124)) gw.situation = 1;
    if (gw.definition == 1) Derive_Standard_Lkom_Factors();
}

// Positions are content pixels, texts and options by their base line (an
// option's box lies 20 pixels left of its text).
void GenSheet::build_factors()
{
    // Builds the whole content anew from top to bottom, with y as the running base line. It is
    // repeated after each edit, because definition, situation and basis decide which lines exist
    // and which fields are open.
    if (factor_area_ < 0) return;
    GenRuleWork& gw = Gen_Rule_Work();
    LkomGenContext& x = Lkom_Context();
    RuleLists& l = Comb_Lists();
    const int a = factor_area_;
    const int b = black();
    user_defined_ = gw.definition == 2 ? 1 : 0;
    standard_on_ = w_.check ? 1 : 0;
    Clear_Scroll_Area(a);
    int y = FACTOR_TOP;
    Add_Text_to_Scroll_Area(a, 10, y, "Definition:", 0x1000, b, 0);
    Add_Radio_to_Scroll_Area(a, FACTOR_OPTION[0], y, "standard", 0x1000, b, 1, &gw.definition, &standard_on_);
    Add_Radio_to_Scroll_Area(a, FACTOR_OPTION[1], y, "benutzerdefiniert", 0x1000, b, 2, &gw.definition, &always_on_);
    y += FACTOR_GAP;
    const int id = type_id(w_.check);
    const bool only_accidental = id == 71 || id == 72 || id == 81 || id == 82 || id == 124;
    // The design situation is offered only with standard factors, and only for rules 0 and 1 with
    // kind 0 or for rule 2. The line step of the last option is then widened from 20 to 26, so the
    // next block keeps the usual gap.
    if (gw.definition == 1 && (((x.rule == 0 || x.rule == 1) && x.check_kind == 0) || x.rule == 2)) {
        // For the types that know only the accidental situation, options 0 and 2 are closed and 1
        // is open. For the others, 1 and 2 depend on what the rule's work data reports, and 2 is
        // closed for rule 2.
        situation_on_[0] = only_accidental ? 0 : 1;
        situation_on_[1] = gw.has_special || only_accidental ? 1 : 0;
        situation_on_[2] = gw.has_earthquake && x.rule != 2 && !only_accidental ? 1 : 0;
        const char* names[3] = {"ständige und vorübergehende Bemessungssituation",
                                "außergewöhnliche Bemessungssituation", "Erdbeben-Bemessungssituation"};
        for (int k = 0; k < 3; ++k) {
            Add_Radio_to_Scroll_Area(a, 30, y, names[k], 0x1000, b, k, &gw.situation, &situation_on_[k]);
            y += FACTOR_LINE;
        }
        y += FACTOR_GAP - FACTOR_LINE;
    }
    if (gw.definition == 2) {
        Add_Text_to_Scroll_Area(a, 10, y, "Basis:", 0x1000, b, 0);
        Add_Radio_to_Scroll_Area(a, FACTOR_OPTION[0], y, "Einwirkungen", 0x1000, b, 0, &x.factor_basis, &always_on_);
        Add_Radio_to_Scroll_Area(a, FACTOR_OPTION[1], y, "Lastfälle", 0x1000, b, 1, &x.factor_basis, &always_on_);
        y += FACTOR_GAP;
    }
    // The table: psi columns (not for the characteristic rule), gamma columns.
    const bool per_case = x.factor_basis != 0;
    const bool psi = x.rule != 3;
    Add_Text_to_Scroll_Area(a, 10, y, per_case ? "Lastfall" : "Einwirkung", 0x11000, b, 0);
    // Without the psi columns the loop starts at 2, so the gamma columns keep their index into
    // both the positions and r.f.
    for (int k = psi ? 0 : 2; k < 4; ++k) {
        Add_Text_to_Scroll_Area(a, FACTOR_COLUMN[k], y, k < 2 ? "\xB8" : "\xC0", 0x1000, b, 0);
        const char* sub = k == 0 ? (x.rule == 2 ? "NK" : "dom") : k == 1 ? (x.rule == 2 ? "HK" : "sub")
                          : k == 2 ? "F sup" : "F inf";
        Add_Text_to_Scroll_Area(a, FACTOR_COLUMN[k] + 8, y + 4, sub, 0x1002, b, 0);
    }
    y += FACTOR_HEAD;
    std::vector<LkomFactorRow>& rows = per_case ? x.load_case_factors : x.action_factors;
    // By reference, because the fields get the address of r.f[k] and edit the row itself. The area
    // therefore has to be rebuilt after anything that may replace the rows. A row without the
    // defined mark shows its label and no fields.
    for (LkomFactorRow& r : rows) {
        Add_Text_to_Scroll_Area(a, 10, y, r.label, 0x1000, b, 0);
        if (r.defined)
            for (int k = psi ? 0 : 2; k < 4; ++k)
                Add_Float_to_Scroll_Area(a, FACTOR_COLUMN[k], y, &r.f[k], "%4.2f", 0x1000, b, &user_defined_);
        y += FACTOR_ROW;
    }
    const CheckTypeDef* t = w_.check ? w_.check->check_type : nullptr;
    // Imperfection factors appear only for types with analysis mode 2, and only if there are
    // imperfections. A single factor is used, held in f[2] and shown below that column.
    if (t && t->analysis_mode == 2 && l.imperfections.count() > 0) {
        y += FACTOR_GAP - FACTOR_ROW;
        Add_Text_to_Scroll_Area(a, 10, y, "Imperfektion", 0x11000, b, 0);
        Add_Text_to_Scroll_Area(a, FACTOR_COLUMN[2], y, "Faktor", 0x11000, b, 0);
        y += FACTOR_HEAD;
        for (LkomFactorRow& r : x.imperfection_factors) {
            Add_Text_to_Scroll_Area(a, 10, y, r.label, 0x1000, b, 0);
            Add_Float_to_Scroll_Area(a, FACTOR_COLUMN[2], y, &r.f[2], "%4.2f", 0x1000, b, &user_defined_);
            y += FACTOR_ROW;
        }
    }
    Show_Scroll_Area(a);
}

// The radios write directly into the work data, so the former definition and situation are noted
// before the edit. Going from 2 back to 1 discards the user's factors and is therefore asked; a no
// restores 2. Going from 1 to 2 derives nothing, so the standard values remain as the starting
// point for editing.
void GenSheet::factor_edit()
{
    GenRuleWork& gw = Gen_Rule_Work();
    const int definition = gw.definition, situation = gw.situation;
    Edit_Scroll_Area(factor_area_);
    if (definition == 2 && gw.definition == 1) {
        Init_Message();
        Fill_Message("Faktoren auf \"standard\" zurücksetzen?");
        if (Answer_is_Yes(0)) {
            gw.situation = 0;
            const int id = type_id(w_.check);
            if (id == 71 || id == 72 || id == 81 || id == 82 || id == 124) gw.situation = 1;
            Derive_Standard_Lkom_Factors();
        } else {
            gw.definition = 2;
        }
    } else if (gw.definition == 1 && gw.situation != situation) {
        Derive_Standard_Lkom_Factors();
    }
    build_factors();
}

// ---- OK: generate and take over -----------------------------------------------------

bool GenSheet::generate()
{
    // The context comes first, because the factors and the generation work from it. Standard
    // factors are derived again here, since check, rule or kind may have changed after the factor
    // register was left, or it may not have been opened at all.
    take_into_context(w_);
    // Noted before anything is taken over; the takeover sheet offers to delete existing
    // collectives only if there were some.
    had_collectives_ = w_.check && w_.check->collective_count() > 0 ? 1 : 0;
    if (Gen_Rule_Work().definition == 1) Derive_Standard_Lkom_Factors();
    Apply_Grouping_Lists();
    LkomGenContext& x = Lkom_Context();
    // The mode is switched on only for this run and put back afterwards. The three buttons are
    // locked during the generation, and they are opened again before the interruption is tested,
    // so the sheet stays usable on both ways out.
    const int screen = x.screen_mode;
    x.screen_mode = 1;
    x.progress_x = x1_ + dx_ + 20;
    x.progress_y = y1_ + dy_ + 385;
    Change_Activity_PS(ok_, -1);
    Change_Activity_PS(cancel_, -1);
    Change_Activity_PS(help_, -1);
    Regenerate_Keeping_Action_Flags();
    Change_Activity_PS(ok_, 1);
    Change_Activity_PS(cancel_, 1);
    Change_Activity_PS(help_, 1);
    x.progress_x = 0;
    x.progress_y = 0;
    x.screen_mode = screen;
    if (Lkom_SearchInterrupted()) {
        // The collectives found up to Esc are not all the rule allows: none is
        // offered, and the sheet stays open unchanged.
        Prepare_Lkom_Generation();
        g_outcome = GenDialogOutcome();
        g_outcome.interrupted = 1;
        Init_Message();
        Fill_Message("Die Generierung wurde abgebrochen.");
        Fill_Message("Es wurden keine Lastkollektive übernommen.");
        Draw_Message();
        paint();
        return false;
    }
    return true;
}

// The sub-sheet; answers 1 when it was confirmed (then the takeover is done).
int GenSheet::takeover()
{
    const int n = Lkom_GeneratedCount();
    int rule_save = 0, stop = 0, second = 0, explicit_limit = 0;
    Get_Lkom_Limits(&rule_save, &stop, &second, &explicit_limit);
    // The checks dialog's caller may keep rules from being stored.
    const int storing_allowed = !(Nchw_Panels().caller_flags & NCHW_CALLER_NO_RULE_DELETE);
    // The limits are weighed once here. The whole sub-sheet follows the result t, which does not
    // change while it is open.
    const GenTakeover t = GenDialog_Takeover(n, w_.editing, storing_allowed);

    int x1, y1, x2, y2;
    Sheet_Centred_Rect(g_sub, SUB_W, SUB_H, &x1, &y1, &x2, &y2);
    Define_Prop_Sheet(x1, y1, x2, y2, 0, 0, "Übernahmemodus", 0, 0);
    int dx = 0, dy = 0;
    Prop_Sheet_Displacement(&dx, &dy);
    Set_Windows_Break_Button(S_CANCEL);
    Activate_Prop_Sheet();
    const int cancel = Add_Single_Button_to_PS(x1 + 16, y2 - 36, 0, S_CANCEL, 0, SYMBOLIC_BREAK_RASTER, 0);
    const int ok = Add_Single_Button_to_PS(x2 - 96, y2 - 36, 0, S_OK, 0, SYMBOLIC_OK_RASTER, 0);
    (void)cancel;
    int delete_existing = 0;
    const int box = Add_Logical_Button_to_PS(x1 + 20, y1 + 200, 1, 0, &delete_existing, S_DELETE);
    Add_Single_Button_to_PS(x1 + 340, y1 + 146, 0, S_PREVIEW, 0, nullptr, 0);
    int choice = t.store ? 1 : 0;
    const int list = Add_Stringlist_to_PS(x1 + 20, y1 + 240, 1, S_CHOICE, 34, 2, 0, &choice);
    // The order of the lines is the meaning of choice: 0 generates now, 1 stores the rule. If the
    // number is too large for both ways, the list gets one blank line and is locked together with
    // OK.
    auto fill_choices = [&] {
        Truncate_Stringlist_of_PS(list, 0);
        if (t.blocked) {
            Fill_Stringlist_of_PS(list, black(), "");
            choice = 0;
            return;
        }
        Fill_Stringlist_of_PS(list, t.now_red ? red() : black(), "Generierung jetzt durchführen");
        if (t.store_shown)
            Fill_Stringlist_of_PS(list, t.store_red ? red() : black(), "Generierungsvorschrift speichern");
    };
    fill_choices();
    Change_Activity_PS(box, had_collectives_ && !t.blocked ? 1 : -1);
    Change_Activity_PS(list, t.blocked ? -1 : 1);
    Change_Activity_PS(ok, t.blocked ? -1 : 1);

    auto paint = [&] {
        const int ox = x1 + dx, oy = y1 + dy;
        auto text = [&](int x, int y, const char* s) { Draw_Funny_Text_to_PS(ox + x, oy + y, s, 0x1000, 0); };
        pxFgc(-8);
        pxRect(ox + 2, oy + 24, ox + SUB_W - 3, oy + SUB_H - 44);
        text(20, 44, "Wählen Sie eine der folgenden Möglichkeiten");
        text(20, 70, "Unter Berücksichtigung der aktuell definierten");
        text(20, 83, "Einschränkungen ergeben sich");
        char count[64];
        if (t.over_stop) std::snprintf(count, sizeof count, "über %d Lastkollektive.", t.shown_count);
        else std::snprintf(count, sizeof count, "%d Lastkollektive.", t.shown_count);
        Draw_Funny_Text_to_PS(ox + 20, oy + 100, count, 0x11000, 0);
        Draw_Funny_Text_to_PS(ox + 21, oy + 100, count, 0x11000, 0);
        text(20, 140, "Klicken Sie auf das nebenstehende Symbol, um die");
        text(20, 153, "sich aktuell ergebenden Lastkollektive einzusehen.");
        text(42, 212, "bestehende Lastkollektive zum Nachweis vorher löschen");
        if (t.blocked) {
            text(20, 280, "Es existiert im aktuell bearbeiteten Modul");
            text(20, 293, "keine Methode, die so viele Lastkollektive");
            text(20, 306, "verwalten kann.");
            text(20, 319, "Verringern Sie die Anzahl der Lastkollektive!");
            return;
        }
        pxDrawTransparentDIB("nchwgene.bmp", ox + 20, oy + 270, ox + 84, oy + 330, 0, 0, 192, 192, 192);
        if (choice == 0) {
            text(96, 276, "Alle sich ergebenden Lastkollektive werden jetzt");
            text(96, 289, "erzeugt und erscheinen sofort im Objektfenster");
            text(96, 302, "der Nachweisverwaltung.");
            text(96, 315, "Vorteil:  Lastkollektive können einzeln augewählt,");
            text(96, 328, "nachbearbeitet oder gelöscht werden.");
        } else {
            text(96, 276, "Im Objektfenster der Nachweisverwaltung erscheint");
            text(96, 289, "das nebenstehende Symbol. Die Durchführung der");
            text(96, 302, "Generierungsvorschrift erfolgt im Rechenprogramm.");
            text(96, 315, "Vorteil:  Die Generierungsvorschrift kann zu einem");
            text(96, 328, "späteren Zeitpunkt geändert werden.");
        }
    };
    paint();
    int code;
    for (;;) {
        code = Edit_Prop_Sheet();
        if (code == S_PREVIEW) {
            // The overview shows the collectives of the current collective's
            // owner: for a moment the first generated one.
            CollectiveEntry*& current = Nchw_Model().current_collective;
            CollectiveEntry* const kept = current;
            // With nothing generated there is no head to show, and the button has no effect. After
            // the overview the break button is set again, as that sheet may have set its own.
            if (AutoLkomCheck().collectives.head) {
                current = AutoLkomCheck().collectives.head;
                Nchw_LkomOverview();
                current = kept;
                Set_Windows_Break_Button(S_CANCEL);
            }
        } else if (code == S_CHOICE) {
            // Going back to 1 is valid here: the list can be used only when not blocked, and
            // beyond the explicit limit that means the rule can be stored.
            if (choice == 0 && t.now_red) {
                Init_Message();
                Fill_Message("Es ergeben sich zu viele");
                Fill_Message("Lastkollektive für die");
                Fill_Message("ausgewählte Methode!");
                Draw_Message();
                choice = 1;
            } else if (choice == 0 && w_.editing) {
                Init_Message();
                Fill_Message("Die Lastkollektive ergeben sich aus einer bereits");
                Fill_Message("definierten Lastkollektiv-Generierungsvorschrift.");
                Fill_Message("Wenn Sie \"Generierung jetzt durchführen\" wählen,");
                Fill_Message("werden die Lastkollektive erzeugt und die");
                Fill_Message("Generierungsvorschrift aufgegeben.");
                Draw_Message();
            } else if (choice == 1 && (!t.store_shown || t.store_red)) {
                choice = 0;  // not offered, or it cannot take n
            }
        } else if (code != S_DELETE) {
            break;
        }
        paint();
    }
    // The place is remembered after cancel as well, so this comes before the test of the ending
    // code.
    g_sub.cx += dx;
    g_sub.cy += dy;
    Undefine_Prop_Sheet();
    g_outcome = GenDialogOutcome();
    g_outcome.shown = 1;
    g_outcome.n = n;
    g_outcome.store = choice;
    g_outcome.delete_existing = delete_existing;
    if (code != S_OK || t.blocked) return 0;
    g_outcome.confirmed = 1;
    // The main sheet goes first, because the takeover rebuilds the tree and shows a panel in the
    // checks dialog. After the answer 0 it is still open and run() goes on with it.
    close();
    apply_takeover(choice, delete_existing);
    return 1;
}

// Takes the head until the list is empty. This relies on Nchw_FreeCollective removing the entry
// from its check's list.
void free_collectives(CheckEntry* check)
{
    while (check->collectives.head)
        Nchw_FreeCollective(check->collectives.head);
}

// After the takeover inside the open checks dialog: the object's tree
// element and its panel are shown.
template <class T>
void show_in_dialog(T* obj, TreeViewItem* item, void (*show)(T*))
{
    ChecksModel& m = Nchw_Model();
    // Without an open checks dialog there is no tree or panel to update; the data has been taken
    // over all the same.
    if (!m.tree_open) return;
    if (m.tree && item) {
        TreeView_ClearSelection(m.tree);
        showTreeViewElement(m.tree, item, 1);
    }
    show(obj);
}

// Carries out the confirmed choice. Without store the generated collectives move from the
// automatic check to the chosen one and an edited rule is given up. With store only the rule is
// saved; the collectives served for the count and the preview. Both ways free the grouping lists,
// so run() must not do it again.
void GenSheet::apply_takeover(int store, int delete_existing)
{
    CheckEntry* check = w_.check;
    if (!store) {
        if (delete_existing) free_collectives(check);
        CheckEntry& autos = AutoLkomCheck();
        if (autos.collectives.count > 0) {
            if (rule_) {
                Nchw_FreeGenRule(rule_);
                rule_ = nullptr;
            }
            while (CollectiveEntry* c = autos.collectives.head) {
                // Taken out of the one list before it goes into the other, and the owner is
                // changed in between. The loop ends because each pass removes the head.
                Einw_Unlink(autos.collectives, c);
                c->owner = check;
                Einw_Append(check->collectives, c);
            }
            // All collectives of the check are numbered anew from 1 in list order. With three kept
            // and five new ones the new ones become 4 to 8, and gaps from earlier deletions close.
            int k = 0;
            for (CollectiveEntry* c = check->collectives.head; c; c = c->next)
                c->number = ++k;
            Free_Grouping_Lists();
            Nchw_BuildTree(1);
            // The tree element is read only after the tree has been rebuilt, as the former one may
            // be gone. The store branch keeps the same order.
            show_in_dialog(check, check->tree_item, Nchw_ShowCheckPanel);
            return;
        }
        Prepare_Lkom_Generation();
        Free_Grouping_Lists();
        return;
    }
    Prepare_Lkom_Generation();
    if (delete_existing) free_collectives(check);
    // A null rule_ stands for a new rule, otherwise the edited one is passed. The result is tested
    // before its panel is shown.
    GenRuleEntry* saved = Save_Gen_Rule(check, rule_);
    Free_Grouping_Lists();
    Nchw_BuildTree(1);
    if (saved) show_in_dialog(saved, saved->tree_item, Nchw_ShowRulePanel);
}

void GenSheet::run()
{
    // The event loop of the main sheet. It ends by a confirmed takeover, which has already closed
    // the sheet and freed the lists and so returns directly, or by any code not handled here,
    // which counts as cancel and cleans up below.
    open();
    for (;;) {
        const int code = Edit_Prop_Sheet();
        if (code >= C_TAB0 && code < C_TAB0 + 4) {
            const int tab = code - C_TAB0;
            if (tab == tab_) continue;
            tab_ = tab;
            Set_Selected_Register_Member(reg_, tab_);
            // Has to come before paint(), which builds the table from the context and the derived
            // factors.
            if (tab_ == GD_TAB_FACTORS) open_factors();
            if (tab_ == GD_TAB_STATES) Apply_Grouping_Lists();
            paint();
        } else if (code >= C_CHECK && code <= C_COMB) {
            on_general(code);
        } else if (code == C_FLAG) {
            paint();
        } else if (code == C_ACTIONS) {
            Get_Mouse_Event();  // the press the escape area left queued
            int ax1 = x1_ + dx_ + 20, ay1 = y1_ + dy_ + 212;
            int ax2 = x1_ + dx_ + 270 - SCROLL_SLIDER_SIZE, ay2 = y1_ + dy_ + 312;
            int hit[4];
            Sel_TrackHitRect(ax1, ay1, ax2, ay2, hit);
            int sx = 0, sy = 0;
            // The list is drawn from its content origin, which lies above and left of the frame by
            // the scroll offset. The tracked rectangle is passed in screen positions, so both
            // refer to the same pixels.
            if (actions_area_ >= 0) Inquire_Scroll_Position(actions_area_, &sx, &sy);
            RuleList_Paint(ax1 - sx, ay1 - sy, hit[0], hit[1], hit[2], hit[3]);
            paint();
        } else if (code >= C_WINDOW0 && code < C_WINDOW0 + 3) {
            drag(code - C_WINDOW0);
        } else if (code == C_SLIDER) {
            paint();
        } else if (code == C_FACTORS) {
            factor_edit();
        } else if (code == C_OK) {
            if (!generate()) continue;
            if (takeover()) return;
            // The takeover sheet left its own code 2 for the break button, and here that is C_OK.
            // Without this line breaking off could start a new generation.
            Set_Windows_Break_Button(C_CANCEL);
            paint();
        } else {
            break;  // cancel
        }
    }
    // After cancel the generated collectives and the grouping lists are dropped, and no check is
    // changed.
    close();
    Prepare_Lkom_Generation();
    Free_Grouping_Lists();
}

}  // namespace

GenDialogOutcome GenDialog_LastOutcome() { return g_outcome; }

void GenDialog_Reset()
{
    g_main = SheetPlace();
    g_sub = SheetPlace();
    g_outcome = GenDialogOutcome();
}

// Decides from the number n and the limits which ways are offered. Take a stop of 1000, a rule
// limit of 500 and an explicit limit of 100, with storing allowed: 50 leaves both ways open and
// proposes storing, 200 marks generating now in red and proposes storing, 600 exceeds both and is
// blocked.
GenTakeover GenDialog_Takeover(int n, int editing, int storing_allowed)
{
    int rule_save = 0, stop = 0, second = 0, explicit_limit = 0;
    Get_Lkom_Limits(&rule_save, &stop, &second, &explicit_limit);
    GenTakeover t;
    t.over_stop = n > stop ? 1 : 0;
    t.shown_count = t.over_stop ? stop : n;
    // A rule limit of 0 means that rules cannot be stored at all. Beyond the explicit limit
    // nothing is then left and the takeover is blocked.
    const bool storing = rule_save > 0 && storing_allowed;
    t.now_red = n > explicit_limit ? 1 : 0;
    t.store_shown = storing ? 1 : 0;
    t.store_red = n > rule_save ? 1 : 0;
    t.store = editing || (storing && n <= rule_save) ? 1 : 0;
    if (n > explicit_limit) {
        t.store = 1;
        if (n > rule_save || !storing) t.blocked = 1;
    }
    return t;
}

// Puts groupings first, then load cases, then the rest, each by row. The order depends only on
// kind and row, so an entry moved away and back finds its old place.
void GenDialog_SortEntries(std::vector<GroupingEntry>& list)
{
    auto order = [](int kind) { return kind == 1 ? 0 : kind == 2 ? 1 : 2; };
    std::stable_sort(list.begin(), list.end(), [&](const GroupingEntry& a, const GroupingEntry& b) {
        if (order(a.kind) != order(b.kind)) return order(a.kind) < order(b.kind);
        return a.row < b.row;
    });
}

// Does nothing for the same list or an index outside the source, so a failed search may be passed
// on. The entry is copied before the erase, which would invalidate a reference to it. Only the
// target is sorted, as removing an entry does not disturb the order of the source.
void GenDialog_MoveEntry(std::vector<GroupingEntry>& from, int index, std::vector<GroupingEntry>& to)
{
    if (&from == &to || index < 0 || index >= static_cast<int>(from.size())) return;
    const GroupingEntry e = from[static_cast<size_t>(index)];
    from.erase(from.begin() + index);
    to.push_back(e);
    GenDialog_SortEntries(to);
}

// Gives the first of the two neighbouring groupings, 0 to 7, and changes over 150 pixels of range
// before each multiple of 500: 349 gives 0, 350 gives 1, 1300 gives 2, and 3350 upwards gives 7.
// The limit of 7 keeps the second grouping, one higher, within the nine.
int GenDialog_SliderPair(int position)
{
    if (position >= 3850) return 7;
    return std::clamp((position + 150) / 500, 0, 7);
}

// Works from the remembered centre. If the open sheet has been dragged, this shows only after
// close() has added the displacement.
void GenDialog_SheetRect(int* x1, int* y1, int* x2, int* y2) { Sheet_Centred_Rect(g_main, SHEET_W, SHEET_H, x1, y1, x2, y2); }

void GenDialog_WindowRect(int w, int* x1, int* y1, int* x2, int* y2)
{
    int sx1, sy1, sx2, sy2;
    GenDialog_SheetRect(&sx1, &sy1, &sx2, &sy2);
    // An index outside 0 to 2 takes the nearest window. The right and lower edges returned below
    // are inclusive, as in open().
    w = std::clamp(w, 0, 2);
    *x1 = sx1 + WIN_LEFT[w];
    *y1 = sy1 + WIN_TOP;
    *x2 = *x1 + WIN_W - 1;
    *y2 = *y1 + WIN_H - 1;
}

// A point that drag() accepts as a press on entry i: four pixels above its base line and just
// inside the label. For an unscrolled window, entry 0 lies 14 and entry 1 lies 30 pixels below the
// top.
void GenDialog_EntryPoint(int w, int i, int* x, int* y)
{
    int x1, y1, x2, y2;
    GenDialog_WindowRect(w, &x1, &y1, &x2, &y2);
    *x = x1 + 24;
    *y = y1 + ENTRY_FIRST + ENTRY_STEP * i - 4 - (g_open ? g_open->window_scroll(w) : 0);
}

void GenDialog_ItemPoint(int item, int* x, int* y)
{
    int x1, y1, x2, y2;
    // Items from GD_SUB_PREVIEW upwards belong to the takeover sheet, so a new item of the main
    // sheet needs a smaller number. The offsets follow the positions in open() and takeover() and
    // must be moved with them. An item without a case of its own gives the cancel button.
    if (item >= GD_SUB_PREVIEW) {
        Sheet_Centred_Rect(g_sub, SUB_W, SUB_H, &x1, &y1, &x2, &y2);
        switch (item) {
        case GD_SUB_PREVIEW: *x = x1 + 350; *y = y1 + 156; return;
        case GD_SUB_DELETE: *x = x1 + 27; *y = y1 + 207; return;
        case GD_SUB_CHOICE: *x = x1 + 25; *y = y1 + 248; return;
        case GD_SUB_OK: *x = x2 - 56; *y = y2 - 24; return;
        default: *x = x1 + 56; *y = y2 - 24; return;
        }
    }
    GenDialog_SheetRect(&x1, &y1, &x2, &y2);
    switch (item) {
    case GD_CHECK_LIST: *x = x1 + 155; *y = y1 + 90; return;
    case GD_RULE_LIST: *x = x1 + 155; *y = y1 + 114; return;
    case GD_KIND_LIST: *x = x1 + 155; *y = y1 + 138; return;
    case GD_COMB_LIST: *x = x1 + 155; *y = y1 + 162; return;
    case GD_ACTIONS: *x = x1 + 20; *y = y1 + 212; return;
    case GD_FACTOR_AREA: *x = x1 + 16; *y = y1 + 80; return;
    case GD_OK: *x = x2 - 56; *y = y2 - 24; return;
    default: *x = x1 + 56; *y = y2 - 24; return;
    }
}

// Runs the sheet for an existing rule, or for a new one if rule is null. If no check is suitable
// it returns after the message. g_open is cleared before the local sheet object goes out of scope,
// so the point functions do not reach into it afterwards.
void Edit_Lkom_Generation(GenRuleEntry* rule)
{
    GenSheet sheet(rule);
    if (!sheet.start()) return;
    g_open = &sheet;
    sheet.run();
    g_open = nullptr;
}
