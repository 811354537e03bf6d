// Panels of the checks dialog on the sheet: their widgets, showing a panel
// (texts, working copies, widget states) and switching an extremization
// between standard and user-defined.
#include "editors/nchw_panels.h"

#include "base/textutil.h"
#include "editors/comb_extr.h"
#include "editors/nchw_addcheck.h"
#include "editors/nchw_propview.h"
#include "editors/nchw_settings.h"
#include "forms/scrollarea.h"
#include "platform/zudibutton.h"
#include "platform/zudizarada.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace {

const int NORMAL = 0x1000;
// The two values are passed on as the font argument of Draw_Funny_Text_to_PS; text() takes NORMAL
// unless told otherwise, and the subscripts of the table heads use SMALL.
const int SMALL = 0x1002;

NchwPanelContext& P() { return Nchw_Panels(); }
// Panel coordinates are relative to origin_x and origin_y, which Nchw_CreateCheckPanelWidgets
// sets. With sx = 100 the origin is 180, so X(273) is 453 on the sheet. Widgets and drawn texts
// share this shift, which keeps them aligned.
int X(int x) { return P().origin_x + x; }
int Y(int y) { return P().origin_y + y; }

// A negative handle stands for a widget that does not exist and is skipped, so the hide and show
// functions can run over a whole panel without testing each handle.
void state(int handle, int s)
{
    if (handle >= 0)
        Change_Activity_PS(handle, s);
}

void text(int x, int y, const char* t, int font = NORMAL) { Draw_Funny_Text_to_PS(X(x), Y(y), t, font, 0); }
// A heading: the whole text, then its first word one pixel to the right.
void heading(int x, int y, const char* t, const char* first_word)
{
    text(x, y, t);
    // Drawing the word again one pixel further makes it look bold. first_word must be the exact
    // beginning of t, otherwise the second drawing lands on other letters.
    text(x + 1, y, first_word);
}
void separator(int y, int x1, int x2) { Draw_Funny_Line_to_PS(X(x1), Y(y), X(x2), Y(y), 3); }

// The panel rectangle cleared in the face colour and framed.
void clear_panel()
{
    // The foreground colour is shared drawing state, so it is read here and put back after the
    // rectangle is filled.
    const int colour = pxQFgc();
    pxFgc(-1);
    pxRect(X(263), Y(73), X(599), Y(424));
    pxFgc(colour);
    // The frame lies two pixels outside the cleared rectangle on each side (261 against 263, 601
    // against 599).
    Draw_Funny_Area_to_PS(3, X(261), Y(71), X(601), Y(426), 0);
}

// Fills the working copy that a text field edits. The name is trimmed and cut to size - 1
// characters, and the result is terminated even when it is cut.
void copy_name(char* to, size_t size, const char* name) { std::snprintf(to, size, "%s", Trim_Blanks(name)); }

// The remembered numbers of the tree: the object's own, its check's, -1
// for the other kinds.
void remember(int kind, int number, const CheckEntry* owner)
{
    ChecksModel& m = Nchw_Model();
    for (int& s : m.selected)
        s = -1;
    // Showing extremization 3 of check 12 leaves 12 in entry 0, 3 in the entry of its kind and -1
    // elsewhere. A check passes no owner, because its own number is the one that goes into its
    // entry.
    if (owner)
        m.selected[0] = owner->number;
    m.selected[kind] = number;
}

// Sets all four pointers in one go, so that no entry of a formerly shown panel stays current. The
// event handlers act on these pointers and do nothing when theirs is null, which is why a show
// function passes nullptr for the kinds it does not show.
void make_current(CheckEntry* c, ExtremizationEntry* e, CollectiveEntry* k, GenRuleEntry* r)
{
    ChecksModel& m = Nchw_Model();
    m.current_check = c;
    m.current_extremization = e;
    m.current_collective = k;
    m.current_rule = r;
}

void hide_check_widgets()
{
    auto& w = P().check;
    for (int h : {w.number, w.name, w.active_box, w.help, w.more})
        state(h, NCHW_W_HIDDEN);
    for (int r = 0; r < 3; ++r) {
        state(w.lists[r], NCHW_W_HIDDEN);
        state(w.list_more[r], NCHW_W_HIDDEN);
    }
    // The property view is a scroll area rather than a widget of the sheet, so it needs its own
    // switch. Its handle is negative after Nchw_ReleasePanelWidgets.
    if (Nchw_PropertyViewArea() >= 0)
        Set_Scroll_Area_Activity(Nchw_PropertyViewArea(), 0);
}

void hide_extr_widgets()
{
    auto& w = P().extr;
    for (int h : {w.number, w.name, w.standard, w.user, w.more, w.table})
        state(h, NCHW_W_HIDDEN);
}

void hide_collective_widgets()
{
    auto& w = P().coll;
    for (int h : {w.number, w.name, w.table})
        state(h, NCHW_W_HIDDEN);
    // The nine buttons are kept in an array, because their states are computed by index in
    // Nchw_CollectiveStates.
    for (int h : w.buttons)
        state(h, NCHW_W_HIDDEN);
}

void hide_rule_widgets()
{
    auto& w = P().rule;
    for (int h : {w.number, w.name, w.list, w.edit})
        state(h, NCHW_W_HIDDEN);
}

// The rule's name and the subscripts of the two psi heads (none: no heads).
struct RuleHeads {
    const char* name;
    const char* dom;
    const char* sub;
    bool psi_heads;
};
// Maps a rule value to what the extremization panel prints. The known values are single bits; a
// combined or unknown value such as 3 falls to the default, which prints no rule name and draws
// the psi heads without subscripts.
RuleHeads rule_heads(int rule)
{
    switch (rule) {
    case 1: return {"DIN 1055-100", "dom", "sub", true};
    case 2: return {"Eurocode", "dom", "sub", true};
    case 4: return {"DIN 18800", "NK", "HK", true};
    // The one rule without psi heads; Nchw_ShowExtrPanel also draws grey lines across the psi
    // columns for it.
    case 8: return {"\"charakteristisch\"", nullptr, nullptr, false};
    case 16: return {"DIN 1072", "dom", "sub", true};
    case 32: return {"Brückenbau", "dom", "sub", true};
    default: return {nullptr, nullptr, nullptr, true};
    }
}

// Returns null for 0, for an unknown value and for a combination such as 3. Nchw_ShowExtrPanel
// takes null to mean that the extremization is not automatic and then offers the choice of kind.
const char* auto_text(int situation)
{
    switch (situation) {
    case 1: return "automatisch, ständig und vorübergehend";
    case 2: return "automatisch, außergewöhnlich";
    case 4: return "automatisch, Norddeutsche Tiefebene";
    case 8: return "automatisch, Erdbeben";
    default: return nullptr;
    }
}

void fill_column(int table, int column, const std::vector<double>& v)
{
    Fill_Doub_Column_of_Tabel(table, column, v.data(), static_cast<int>(v.size()));
}

// Splits the lines into columns, since the table is filled by column. The order reference,
// psi_dom, psi_sub, gamma_sup, gamma_inf must match the columns added in
// Nchw_CreateExtrPanelWidgets and the order Nchw_ReadBackExtrTable reads; a change in one place
// would put values into the wrong field.
void fill_extr_table(const ExtremizationEntry* e)
{
    const int table = P().extr.table;
    Destroy_Tabel_Contents(table);
    std::vector<double> cols[5];
    for (const ExtremizationLine& l : e->lines) {
        cols[0].push_back(l.reference);
        cols[1].push_back(l.psi_dom);
        cols[2].push_back(l.psi_sub);
        cols[3].push_back(l.gamma_sup);
        cols[4].push_back(l.gamma_inf);
    }
    for (int k = 0; k < 5; ++k)
        fill_column(table, k, cols[k]);
}

// Works like fill_extr_table, with the order load case, psi, gamma, product.
// Nchw_ReadBackCollectiveTable reads the columns back by the same indices.
void fill_collective_table(const CollectiveEntry* c)
{
    const int table = P().coll.table;
    Destroy_Tabel_Contents(table);
    std::vector<double> cols[4];
    for (const CollectiveLine& l : c->lines) {
        cols[0].push_back(l.load_case);
        cols[1].push_back(l.psi);
        cols[2].push_back(l.gamma);
        cols[3].push_back(l.product);
    }
    for (int k = 0; k < 4; ++k)
        fill_column(table, k, cols[k]);
}

} // namespace

// ---- Widgets ---------------------------------------------------------------------------

void Nchw_CreateCheckPanelWidgets(int sx, int sy)
{
    // Must run before the other three create functions, because it sets the origin their
    // coordinates are built on. The widgets are given addresses inside the panel context, so the
    // context has to stay at the same place in memory as long as they exist.
    NchwPanelContext& p = P();
    p.origin_x = sx + 80;
    p.origin_y = sy;
    auto& w = p.check;
    w.number = Add_Float_to_PS(X(273), Y(105), 4, "%4.0f", 0, 0, &p.number, NCHW_CODE_CHECK_NUMBER);
    w.name = Add_Text_Field_to_PS(X(329), Y(105), 30, p.check_name, sizeof p.check_name, NCHW_CODE_CHECK_NAME);
    w.active_box = Add_Logical_Button_to_PS(X(520), Y(85), 0, CHBOX_BUTTON_LAYOUT, &p.active, NCHW_CODE_CHECK_ACTIVE);
    w.help = Add_Single_Button_to_PS(X(562), Y(130), 0, NCHW_CODE_CHECK_HELP, 0, nullptr, 0);
    w.more = Add_Single_Button_to_PS(X(414), Y(166), 0, NCHW_CODE_CHECK_OPTIONS, 0, nullptr, 0);
    // The rows stand 26 pixels apart, at 338, 364 and 390. Nchw_CheckPanelStates computes the
    // bottom of the property view from the same spacing, and check_event subtracts the first code
    // to get the row back, so positions and codes must stay in step.
    for (int r = 0; r < 3; ++r) {
        w.lists[r] = Add_Stringlist_to_PS(X(273), Y(338 + 26 * r), 0, NCHW_CODE_OBJECT_LIST1 + r, 0, 0, 0,
                                          &p.object_choice[r]);
        w.list_more[r] = Add_Single_Button_to_PS(X(562), Y(337 + 26 * r), 0, NCHW_CODE_OBJECT_MORE1 + r, 0, nullptr, 0);
    }
    const int area = Define_Scroll_Area(X(275), Y(195), X(570), Y(410), 0, 1);
    Nchw_SetPropertyViewArea(area);
    // Comes after the scroll area has been registered, so that the area is switched off together
    // with the widgets.
    hide_check_widgets();
}

void Nchw_CreateRulePanelWidgets()
{
    NchwPanelContext& p = P();
    auto& w = p.rule;
    // number and name are shared by the rule, extremization and collective panels, and the check
    // panel shares number as well. This works because each show function hides the other panels
    // and loads its own entry's values.
    w.number = Add_Float_to_PS(X(273), Y(101), 3, "%3.0f", 0, 0, &p.number, NCHW_CODE_RULE_NUMBER);
    w.name = Add_Text_Field_to_PS(X(331), Y(101), 30, p.name, sizeof p.name, NCHW_CODE_RULE_NAME);
    w.list = Add_Single_Button_to_PS(X(455), Y(311), 0, NCHW_CODE_RULE_LIST, 0, nullptr, 0);
    Set_Comment_to_Button_PS(w.list, "Lastkollektive\nauflisten");
    w.edit = Add_Single_Button_to_PS(X(526), Y(311), 0, NCHW_CODE_RULE_EDIT, 0, nullptr, 0);
    Set_Comment_to_Button_PS(w.edit, "Generierungsvorschrift\nbearbeiten");
    hide_rule_widgets();
}

void Nchw_CreateExtrPanelWidgets()
{
    NchwPanelContext& p = P();
    auto& w = p.extr;
    w.number = Add_Float_to_PS(X(273), Y(105), 4, "%4.0f", 0, 0, &p.number, NCHW_CODE_EXTR_NUMBER);
    w.name = Add_Text_Field_to_PS(X(329), Y(105), 30, p.name, sizeof p.name, NCHW_CODE_EXTR_NAME);
    // Both radio buttons are bound to extr_kind: 1 is the standard extremization, 2 the
    // user-defined one. These are the values stored in the entry's kind.
    w.standard =
        Add_Alternativ_Button_to_PS(X(327), Y(169), 0, RADIO_BUTTON_LAYOUT, &p.extr_kind, 1, NCHW_CODE_EXTR_STANDARD);
    w.user = Add_Alternativ_Button_to_PS(X(406), Y(169), 0, RADIO_BUTTON_LAYOUT, &p.extr_kind, 2, NCHW_CODE_EXTR_USER);
    w.more = Add_Single_Button_to_PS(X(531), Y(165), 0, NCHW_CODE_EXTR_MORE, 0, nullptr, 0);
    // Nine visible rows of 14 pixels.
    w.table = Add_Tabel_to_PS(X(291), Y(271), X(557), Y(271 + 9 * 14), NCHW_CODE_EXTR_TABLE);
    // The head stays empty here, since its wording depends on the entry: Nchw_ShowExtrPanel draws
    // "Lf." or "Einw." above the column.
    Add_Doub_Column_to_Tabel(w.table, "", 4, "%3.0f");
    for (const char* t : {"psi_dom", "psi_sub", "gamma_sup", "gamma_inf"})
        Add_Doub_Column_to_Tabel(w.table, t, 5, "%4.2f");
    hide_extr_widgets();
    // Gives other code a way to redraw the current extremization without knowing this panel.
    // Nchw_ReleasePanelWidgets takes the hook out again.
    Nchw_SetRedrawExtrHook(Nchw_ShowCurrentExtrPanel);
}

void Nchw_CreateCollectivePanelWidgets()
{
    NchwPanelContext& p = P();
    auto& w = p.coll;
    w.number = Add_Float_to_PS(X(273), Y(101), 3, "%3.0f", 0, 0, &p.number, NCHW_CODE_COLL_NUMBER);
    w.name = Add_Text_Field_to_PS(X(331), Y(101), 30, p.name, sizeof p.name, NCHW_CODE_COLL_NAME);
    // Sixteen visible rows of 14 pixels.
    w.table = Add_Tabel_to_PS(X(280), Y(182), X(545), Y(182 + 16 * 14), NCHW_CODE_COLL_TABLE);
    Add_Doub_Column_to_Tabel(w.table, "Lastf.", 4, "%3.0f");
    for (const char* t : {"psi", "gamma", "Faktor"})
        Add_Doub_Column_to_Tabel(w.table, t, 6, "%5.3f");
    // The order of this list is free, because each button is stored by its code. The visible
    // positions come from x and y alone.
    const struct {
        int code, x, y;
        const char* hint;
    } buttons[] = {{33, 556, 181, "nächstes\nLastkollektiv\nbearbeiten"},
                   {34, 574, 181, "vorangegangenes\nLastkollektiv\nbearbeiten"},
                   {35, 556, 204, "Lastkollektiv duplizieren"},
                   {36, 556, 233, "Übersicht über alle\nLastkollektive zum\naktuellen Nachweis"},
                   {37, 556, 318, "Tabelle nicht bearbeiten"},
                   {38, 556, 275, "Tabelleninhalt (neu) erzeugen"},
                   {39, 556, 343, "©/└-Spalten bearbeiten"},
                   {40, 556, 368, "Faktor-Spalte bearbeiten\n(mit Auswirkung auf ©)"},
                   {41, 556, 393, "Faktor-Spalte bearbeiten\n(mit Auswirkung auf └)"}};
    for (const auto& b : buttons) {
        // The index is the distance from the first code, so code 37 lands in buttons[4].
        // Nchw_CollectiveStates numbers its states the same way.
        int& h = w.buttons[b.code - NCHW_CODE_COLL_NEXT];
        h = Add_Single_Button_to_PS(X(b.x), Y(b.y), 0, b.code, 0, nullptr, 0);
        Set_Comment_to_Button_PS(h, b.hint);
    }
    hide_collective_widgets();
}

void Nchw_ClearPanelArea() { clear_panel(); }

// Switches off the widgets of all four panels. The drawn texts and the frame stay on the sheet
// until Nchw_ClearPanelArea wipes them, and the current entries are left alone.
void Nchw_HidePanels()
{
    hide_check_widgets();
    hide_extr_widgets();
    hide_collective_widgets();
    hide_rule_widgets();
}

// ---- Check panel ------------------------------------------------------------------------

void Nchw_ShowCheckPanel(CheckEntry* c)
{
    // Without an entry the panel on display and the current pointers stay as they are.
    if (!c)
        return;
    NchwPanelContext& p = P();
    hide_extr_widgets();
    hide_collective_widgets();
    hide_rule_widgets();
    p.number = c->number;
    copy_name(p.check_name, sizeof p.check_name, c->name);
    // Bit 0 alone is the check box: an active value of 5 gives 1 here. check_event writes back
    // just this bit and keeps the others.
    p.active = c->active & 1;
    // The number of object rows depends on the check type. Rows the new check does not use are
    // skipped further down, so they have to be hidden here or those of the previous check would
    // remain.
    for (int r = 0; r < 3; ++r) {
        state(p.check.lists[r], NCHW_W_HIDDEN);
        state(p.check.list_more[r], NCHW_W_HIDDEN);
    }
    clear_panel();
    heading(270, 96, "Nachweis   (Nummer und Bezeichnung)", "Nachweis");
    text(538, 96, "aktiviert");
    text(272, 145, "Typ:");
    if (c->check_type)
        text(305, 145, Trim_Blanks(c->check_type->name));
    text(272, 180, "optionale Einstellungen");
    separator(157, 273, 586);
    for (int h : {p.check.number, p.check.name, p.check.active_box, p.check.help})
        state(h, NCHW_W_ACTIVE);
    // Layout and states are decided in one place from the check and the caller's flags; the rest
    // of this method applies the result.
    const NchwCheckPanelStates s = Nchw_CheckPanelStates(c, p.caller_flags);
    state(p.check.more, s.more);
    const int area = Nchw_PropertyViewArea();
    if (area >= 0) {
        // The area is switched off while its size changes. The bottom edge moves up by 26 pixels
        // for each object row that is shown.
        Set_Scroll_Area_Activity(area, 0);
        Reshape_Scroll_Area(area, X(s.view[0]), Y(s.view[1]), X(s.view[2]), Y(s.view[3]));
    }
    Draw_Funny_Area_to_PS(3, X(s.view[0] - 2), Y(s.view[1] - 2), X(s.view[2] + 2), Y(s.view[3] + 2), 0);
    // A zero position means that there are no object rows to introduce.
    if (s.rows_text_y)
        text(272, s.rows_text_y, "Der Nachweis wird geführt .......");
    const CheckTypeDef* t = c->check_type;
    const int n = t ? t->object_kind_count : 0;
    for (int r = 0; r < 3; ++r) {
        if (s.rows[r] == NCHW_W_HIDDEN)
            continue;
        const int h = p.check.lists[r];
        // The rows are filled from the bottom: with one object kind, rows 0 and 1 give -1 and row
        // 2 gives kind 0. Without a check type n is 0 and each row gives -1, so t is not used
        // below when it is null.
        const int k = Nchw_ObjectRowKind(n, r);
        if (h >= 0 && k >= 0 && s.rows_text_y) {
            Truncate_Stringlist_of_PS(h, -1);
            char line[80];
            const char* kind = Trim_Blanks(t->object_kinds[k].kind_name);
            // The position of a text in the list is the object mode it stands for: 0 all, 1 not, 2
            // selected. Reordering the texts would change the meaning of stored checks.
            for (const char* f : {"für alle %s", "nicht für %s", "für ausgewählte %s"}) {
                std::snprintf(line, sizeof line, f, kind);
                Fill_Stringlist_of_PS(h, 0, line);
            }
        }
        p.object_choice[r] = s.row_choice[r];
        state(h, s.rows[r]);
        state(p.check.list_more[r], s.row_more[r]);
    }
    // Nchw_DrawCheckProperties takes no argument, so the check has to be current before it is
    // called at the end.
    make_current(c, nullptr, nullptr, nullptr);
    remember(NCHW_NODE_CHECK, c->number, nullptr);
    // Holds for the entry now shown; each show function tests the flag of its own kind and
    // replaces the previous value.
    p.delete_blocked = p.caller_flags & NCHW_CALLER_NO_CHECK_DELETE;
    Nchw_DrawCheckProperties();
}

// ---- Extremization panel ------------------------------------------------------------------

void Nchw_ShowExtrPanel(ExtremizationEntry* e)
{
    if (!e)
        return;
    NchwPanelContext& p = P();
    hide_check_widgets();
    hide_collective_widgets();
    hide_rule_widgets();
    p.number = e->number;
    copy_name(p.name, sizeof p.name, e->name);
    int vx1, vy1, vx2, vy2;
    // The view is saved here and put back near the end, so a return added in between would leave
    // it narrowed for later drawing. clear_panel runs before the narrowing because its frame
    // reaches two pixels beyond the new view.
    pxQVwp(&vx1, &vy1, &vx2, &vy2);
    clear_panel();
    pxView(X(263), Y(73), X(599), Y(424));
    heading(270, 96, "Extremierungsvorschrift   (Nummer und Bezeichnung)", "Extremierungsvorschrift");
    text(272, 145, "zum Nachweis:");
    if (e->owner) {
        text(360, 145, Trim_Blanks(e->owner->name));
        // The second drawing, one pixel to the right, makes the name look bold like the headings.
        text(361, 145, Trim_Blanks(e->owner->name));
    }
    separator(157, 273, 586);
    text(291, 180, "Typ:");
    const RuleHeads rh = rule_heads(e->rule);
    text(291, 214, "Überlagerungsregel:");
    if (rh.name)
        text(469, 214, rh.name);
    text(291, 231, "formuliert auf der Basis von");
    // A nonzero basis means that the references in the table's first column are load cases; zero
    // means actions. The head chosen just below follows the same value.
    text(469, 231, e->basis ? "Lastfällen" : "Einwirkungen");
    if (e->basis)
        text(305, 259, "Lf.");
    else
        text(296, 259, "Einw.");
    if (rh.psi_heads) {
        text(351, 258, "©");
        text(402, 258, "©");
        // Rules without subscripts still get the two plain psi heads. dom and sub are set together
        // in rule_heads, so testing one of them is enough.
        if (rh.dom) {
            text(360, 261, rh.dom, SMALL);
            text(411, 261, rh.sub, SMALL);
        }
    }
    text(459, 256, "└");
    text(510, 256, "└");
    text(467, 261, "F");
    text(518, 261, "F");
    text(474, 262, "sup", SMALL);
    text(526, 262, "inf", SMALL);
    state(p.extr.number, NCHW_W_ACTIVE);
    state(p.extr.name, NCHW_W_ACTIVE);

    const ChecksGlobalSettings& settings = Nchw_Settings();
    // An extremization counts as automatic when the global setting is on and its situation has a
    // text. Situation 8 with the setting on gives "automatisch, Erdbeben".
    const char* automatic = settings.auto_situations ? auto_text(e->situation) : nullptr;
    // Showing the panel changes the entry here: with the setting off, a stored situation is
    // dropped and does not come back when the setting is turned on again.
    if (!settings.auto_situations)
        e->situation = 0;
    if (automatic) {
        // An automatic extremization is forced to the standard kind, which also makes the table
        // inactive below. The choice buttons give way to the text drawn in their place.
        e->kind = 1;
        text(320, 180, automatic);
        state(p.extr.standard, NCHW_W_HIDDEN);
        state(p.extr.user, NCHW_W_HIDDEN);
        state(p.extr.more, NCHW_W_HIDDEN);
    } else {
        // When the owning check uses automatic extremizations, the standard kind cannot be chosen
        // and the entry becomes user-defined. This has to happen before the states below are
        // derived from kind.
        if (e->owner && Nchw_UsesAutoExtremizations(e->owner)) {
            state(p.extr.standard, NCHW_W_INACTIVE);
            e->kind = 2;
        } else {
            state(p.extr.standard, NCHW_W_ACTIVE);
        }
        state(p.extr.user, NCHW_W_ACTIVE);
        state(p.extr.more, e->kind != 1 ? NCHW_W_ACTIVE : NCHW_W_INACTIVE);
    }
    // Copied after the branches above, since both of them may have changed the kind.
    p.extr_kind = e->kind;
    fill_extr_table(e);
    // The table's columns are all editable or none (a standard extremization).
    state(p.extr.table, e->kind != 1 ? NCHW_W_ACTIVE : NCHW_W_INACTIVE);
    // One grey line for each of the nine visible rows, at 282, 296 and so on down to 394, across
    // the two psi columns. It is drawn after the table has been filled and switched.
    if (e->rule == 8) {
        const int colour = pxQFgc();
        pxFgc(Nearest_Color_Index(140, 140, 140));
        for (int k = 0; k < 9; ++k)
            pxLine(X(341), Y(282 + 14 * k), X(440), Y(282 + 14 * k));
        pxFgc(colour);
    }
    pxView(vx1, vy1, vx2, vy2);
    make_current(e->owner, e, nullptr, nullptr);
    remember(NCHW_NODE_EXTR, e->number, e->owner);
    p.delete_blocked = p.caller_flags & NCHW_CALLER_NO_EXTR_DELETE;
}

void Nchw_ShowCurrentExtrPanel()
{
    // This is the redraw hook. It does nothing without an extremization table, and a missing
    // current extremization is caught in Nchw_ShowExtrPanel.
    if (P().extr.table >= 0)
        Nchw_ShowExtrPanel(Nchw_Model().current_extremization);
}

void Nchw_ReleasePanelWidgets()
{
    // Forgets the handles without destroying any widget. The scroll area and the hook are taken
    // back as well, so that no later call reaches for widgets of a sheet that is gone.
    NchwPanelContext& p = P();
    p.check = {};
    p.extr = {};
    p.coll = {};
    p.rule = {};
    Nchw_SetPropertyViewArea(-1);
    Nchw_SetRedrawExtrHook(nullptr);
}

void Nchw_SetExtrKind(int kind)
{
    ChecksModel& m = Nchw_Model();
    ExtremizationEntry* e = m.current_extremization;
    if (!e || e->kind == kind)
        return;
    // The kind is changed before the question is asked, so a refusal has to set it back.
    e->kind = kind;
    if (kind == 1) {
        // The variables start with the entry's own values, so anything Comb_StandardExtrLines does
        // not write keeps its present value.
        int count = 0, rule = e->rule, basis = e->basis, check_kind = e->check_kind, combination = e->combination;
        ExtrLines lines = Comb_StandardExtrLines(e->owner, &count, &rule, &basis, &check_kind, &combination);
        // The question appears just when the reset would change the table; with equal lines the
        // switch happens silently.
        if (Comb_LinesDiffer(e->lines, lines)) {
            Init_Message();
            Fill_Message("Soll der Tabelleninhalt auf");
            Fill_Message("\"Standard\"");
            Fill_Message("zurückgesetzt werden?");
            if (!Answer_is_Yes(0)) {
                e->kind = 2;
                // The click has already moved the radio buttons' shared value to standard, so it
                // must return to 2 along with the entry.
                P().extr_kind = 2;
                state(P().extr.standard, NCHW_W_ACTIVE);
                state(P().extr.user, NCHW_W_ACTIVE);
                return;
            }
            // After the swap the former lines are in the local variable and are released with it.
            e->lines.swap(lines);
            fill_extr_table(e);
            e->rule = e->rule_default = rule;
            e->basis = e->basis_default = basis;
            e->check_kind = e->check_kind_default = check_kind;
            e->combination = e->combination_default = combination;
            e->extra_1 = e->extra_2 = 0;
        }
    }
    // The whole panel is shown again, because kind decides the table's state and that of the
    // "more" button, and the rule and basis texts may have changed.
    Nchw_ShowExtrPanel(e);
}

// ---- Collective panel -------------------------------------------------------------------

void Nchw_ApplyCollectiveStates(const CollectiveEntry* c)
{
    NchwPanelContext& p = P();
    // The per-column states in the result are not applied on the sheet; the buttons are. This
    // method draws no text, so a change of mode can call it without showing the panel again.
    const NchwCollectiveStates s = Nchw_CollectiveStates(c, CollectiveTableMode);
    // The sheet's table switches as a whole: editable when any column is.
    state(p.coll.table, CollectiveTableMode != 0 ? NCHW_W_ACTIVE : NCHW_W_INACTIVE);
    for (int b = 0; b < 9; ++b)
        state(p.coll.buttons[b], s.buttons[b]);
}

void Nchw_ShowCollectivePanel(CollectiveEntry* c)
{
    if (!c)
        return;
    NchwPanelContext& p = P();
    hide_check_widgets();
    hide_extr_widgets();
    hide_rule_widgets();
    p.number = c->number;
    copy_name(p.name, sizeof p.name, c->name);
    clear_panel();
    heading(272, 92, "Lastkollektiv   (Nummer und Bezeichnung)", "Lastkollektiv");
    text(272, 141, "zum Nachweis:");
    if (c->owner) {
        text(360, 141, Trim_Blanks(c->owner->name));
        text(361, 141, Trim_Blanks(c->owner->name));
    }
    separator(153, 275, 588);
    text(285, 173, "Lastf.");
    text(358, 173, "©");
    text(422, 171, "└");
    text(430, 176, "F", SMALL);
    text(489, 173, "Faktor");
    const int colour = pxQFgc();
    pxFgc(Nearest_Color_Index(0, 0, 0));
    // Each visible row reads as psi times gamma = Faktor: the two-by-two pixel rectangle is the
    // multiplication dot and the doubled "=" looks bold. The baselines run from 196 to 406 in the
    // table's 14-pixel steps.
    for (int r = 0; r < 16; ++r) {
        const int y = 196 + 14 * r;
        text(465, y, "=");
        text(466, y, "=");
        pxRect(X(396), Y(y - 4), X(397), Y(y - 3));
    }
    pxFgc(colour);
    // Has to come after clear_panel, which would wipe it. It covers the strip where the nine
    // buttons stand.
    pxDrawTransparentDIB("nchwlkom.bmp", X(557), Y(182), X(600), Y(430), 0, 0, 255, 255, 255);
    fill_collective_table(c);
    state(p.coll.number, NCHW_W_ACTIVE);
    state(p.coll.name, NCHW_W_ACTIVE);
    // CollectiveTableMode is not part of the entry, so the edit mode chosen for one collective
    // stays in force when the next one is shown.
    Nchw_ApplyCollectiveStates(c);
    make_current(c->owner, nullptr, c, nullptr);
    remember(NCHW_NODE_COLL, c->number, c->owner);
    p.delete_blocked = p.caller_flags & NCHW_CALLER_NO_COLL_DELETE;
}

// ---- Generation-rule panel --------------------------------------------------------------

void Nchw_ShowRulePanel(GenRuleEntry* r)
{
    if (!r)
        return;
    NchwPanelContext& p = P();
    hide_check_widgets();
    hide_extr_widgets();
    hide_collective_widgets();
    p.number = r->number;
    copy_name(p.name, sizeof p.name, r->name);
    clear_panel();
    heading(272, 92, "Lastkollektiv-Generierungsvorschrift  (Nr und Bez.)", "Lastkollektiv-Generierungsvorschrift");
    text(274, 141, "für den Nachweis:");
    if (r->owner) {
        text(386, 141, Trim_Blanks(r->owner->name));
        text(387, 141, Trim_Blanks(r->owner->name));
    }
    separator(153, 275, 588);
    // The picture spans both buttons of this panel, which start at 455 and 526.
    pxDrawTransparentDIB("nchwrule.bmp", X(455), Y(311), X(580), Y(351), 0, 0, 255, 255, 255);
    text(324, 231, "Entsprechend der aktuellen optionalen");
    text(317, 251, "Einstellungen der Generierungsvorschrift");
    text(339, 271, "ergeben sich");
    char count[64];
    // A result of 1 gives a normal count, drawn twice to look bold. With 0 the count is above the
    // limit and the text is drawn in white on a red field instead.
    if (Nchw_RuleCountText(r->generated_count, count, sizeof count)) {
        text(417, 271, count);
        text(418, 271, count);
    } else {
        const int colour = pxQFgc();
        pxFgc(Nearest_Color_Index(255, 0, 0));
        // The red field goes first, as it would otherwise cover the text. The colour is put back
        // at the end of this branch.
        pxRect(X(415), Y(259), X(550), Y(275));
        pxFgc(Nearest_Color_Index(255, 255, 255));
        Pop_RFont(NORMAL);
        pxText(X(417), Y(271), count, static_cast<int>(std::strlen(count)));
        pxText(X(418), Y(271), count, static_cast<int>(std::strlen(count)));
        Push_RFont();
        pxFgc(colour);
    }
    for (int h : {p.rule.number, p.rule.name, p.rule.list, p.rule.edit})
        state(h, NCHW_W_ACTIVE);
    // From here on rule_event works on r, while the handlers for extremizations and collectives
    // find no current entry.
    make_current(r->owner, nullptr, nullptr, r);
    remember(NCHW_NODE_RULE, r->number, r->owner);
    p.delete_blocked = p.caller_flags & NCHW_CALLER_NO_RULE_DELETE;
}
