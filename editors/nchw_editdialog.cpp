// The checks editor main dialog "Verwaltung der Nachweise".
#include "editors/nchw_editdialog.h"

#include "base/textutil.h"
#include "base/usercomment.h"
#include "editors/comb_factors.h"
#include "editors/comb_rules.h"
#include "editors/einw_dialog.h"
#include "editors/nchw_adddelete.h"
#include "editors/nchw_addcheck.h"
#include "editors/nchw_deffile.h"
#include "editors/nchw_gendialog.h"
#include "editors/nchw_panels.h"
#include "editors/nchw_propview.h"
#include "editors/nchw_settings.h"
#include "editors/nchw_statecheck.h"
#include "forms/scrollarea.h"
#include "platform/dadovarevaz.h"
#include "platform/zudibutton.h"
#include "platform/zudizarada.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace {

// Runs the main dialog for managing checks: a tree of checks and their objects on the left, the
// panel of the shown object on the right, and a row of command buttons above. NchwEditor::open
// prepares the shared state, builds sheet, widgets and tree and shows a first panel; handle then
// routes event codes to the tree, the panels or a command, and close tears everything down and
// hands the selection back. The state lies in this one context and in the model and panel
// contexts, where four current pointers decide what is shown. An open that answers 1 needs a
// matching close, which restores the host's type filter.
ChecksDialogContext g_ctx;

// Inclusive pixel extents: the right edge is x1 + 692 - 1, the bottom edge y1 + 439 - 1.
const int SHEET_W = 692, SHEET_H = 439;
const int NORMAL = 0x1000;

// x counts from the left edge of the sheet; code is both the event that handle receives and the
// index into the context's button array.
struct CommandButton {
    int x;
    int code;
    const char* hint;
};
// Buttons within a group are 37 pixels apart and groups 42, as from 121 to 163. The positions must
// fit the single bitmap that open draws over the row.
const CommandButton kCommands[] = {
    {10, NCHW_CMD_NEW_CHECK, "einen neuen\nNachweis erzeugen"},
    {47, NCHW_CMD_NEW_EXTR, "eine neue\nExtremierungsvorschrift\nhinzufügen"},
    {84, NCHW_CMD_NEW_COLL, "ein neues\nLastkollektiv\nhinzufügen"},
    {121, NCHW_CMD_GENERATE, "Lastkollektive generieren"},
    {163, NCHW_CMD_REMARK, "benutzerdefinierte\nAnmerkungen"},
    {200, NCHW_CMD_DELETE, "aktuelles Objekt\nlöschen"},
    {242, NCHW_CMD_SETTINGS, "allgemeine Nachweiseinstellungen"},
    {279, NCHW_CMD_STATE_CHECK, "aktuellen\nZustand\nüberprüfen"},
    {321, NCHW_CMD_ABORT, "Nachweisbearbeitung\nabbrechen"},
    {358, NCHW_CMD_HELP, "Hilfe"},
    {395, NCHW_CMD_FINISH, "Ende Nachweise"}};

// A negative handle stands for a button that was not created and is skipped, so callers need no
// test of their own. Callers here pass 1 to enable and -1 to disable.
void set_state(int handle, int s)
{
    if (handle >= 0)
        Change_Activity_PS(handle, s);
}

// A selection word that names a number the model does not have selects
// nothing: the check of word 1 must exist (and pass the filter), and each
// object word needs that check and an object of that number in it.
template <class T>
bool has_number(const EinwList<T>& list, int number)
{
    for (const T* r = list.head; r; r = r->next)
        if (r->number == number)
            return true;
    return false;
}

// Without a check word the selection holds only if the other three are negative too, so an
// entirely empty selection is valid. Check 3 with collective 7 needs a check 3 that owns a
// collective 7. The first check with the number decides, and a check without a type reaches the
// filter as type 0.
bool selection_exists(const ChecksEditorArgs& a)
{
    const ChecksModel& m = Nchw_Model();
    if (a.check < 0)
        return a.extremization < 0 && a.collective < 0 && a.rule < 0;
    for (const CheckEntry* c = m.checks.head; c; c = c->next) {
        if (c->number != a.check)
            continue;
        if (a.filter && !a.filter(c->check_type ? c->check_type->id : 0))
            return false;
        return (a.extremization < 0 || has_number(c->extremizations, a.extremization)) &&
               (a.collective < 0 || has_number(c->collectives, a.collective)) &&
               (a.rule < 0 || has_number(c->rules, a.rule));
    }
    return false;
}

// Drawn by open before it tests for empty action and load-case lists, so this advice is already on
// the sheet when the message about a missing definition appears.
void draw_info()
{
    const ChecksDialogContext& c = g_ctx;
    const int x = c.x1 + 80, y = c.top;
    pxDrawTransparentDIB("infospot.bmp", x + 290, y + 120, x + 330, y + 160, 0, 0, 255, 255, 255);
    static const char* const lines[] = {"Da den einzelnen Nachweisen Extremierungen",
                                        "und Lastkollektive zugeordnet werden müssen,",
                                        "die auf bestehende Einwirkungen und Lastfälle",
                                        "Bezug nehmen, ist es unbedingt sinnvoll,",
                                        "zunächst Einwirkungen und Lastfälle komplett",
                                        "zu beschreiben.",
                                        "Weitere Informationen zu diesem Themenbereich:",
                                        "siehe Online-Hilfe"};
    int ty = y + 190;
    for (const char* l : lines) {
        Draw_Funny_Text_to_PS(x + 290, ty, l, NORMAL, 0);
        ty += 16;
    }
}

void draw_extra_buttons()
{
    const ChecksModel& m = Nchw_Model();
    const int n = m.extra_button_count;
    if (n <= 0)
        return;
    // Right-aligned with the same formula as the buttons in open: with two buttons the pictures
    // belong to x2 - 84 and x2 - 47. Change both places together.
    const int first = g_ctx.x2 - 37 * n - 10, y = g_ctx.top;
    const int colour = pxQFgc();
    for (int i = 0; i < n; ++i) {
        const int x = first + 37 * i;
        pxDrawTransparentDIB(m.extra_buttons[i].bitmap, x + 2, y + 40, x + 33, y + 65, 0, 0, 255, 255, 255);
    }
    // A two-tone vertical separator left of the host's buttons; the foreground colour saved above
    // is put back afterwards.
    pxFgc(GetKBZColor(-2));
    pxLine(first - 8, y + 39, first - 8, y + 65);
    pxDot(first - 8, y + 38);
    pxDot(first - 8, y + 66);
    pxFgc(GetKBZColor(-3));
    pxLine(first - 6, y + 39, first - 6, y + 65);
    pxDot(first - 6, y + 38);
    pxDot(first - 6, y + 66);
    pxFgc(colour);
}

// The message of an empty action or load-case list.
void nothing_defined(const char* what)
{
    Init_Message();
    Fill_Message("Es sind aktuell");
    Fill_Message("(noch) keine");
    Fill_Message(what);
    Fill_Message("definiert!");
    Draw_Message();
}

// The tree again after the model changed behind the dialog's back (settings,
// generation, a host's button): elements of removed objects go, the shown
// object's element is selected again, its panel redrawn (the hint panel
// when it is gone).
void refresh_and_reshow()
{
    // A new tree: a routine of the host may have freed objects whose
    // elements the refill of the old tree would keep.
    ChecksModel& m = Nchw_Model();
    pxBuff(-1);
    Nchw_BuildTree(1);
    // tree_rect is set in open without any displacement, so a new tree needs the whole shift.
    // Recording it as seen lets moved() apply only what is added later.
    if (m.tree)
        redrawTreeViewEx(m.tree, g_ctx.dx, g_ctx.dy);
    g_ctx.seen_dx = g_ctx.dx;
    g_ctx.seen_dy = g_ctx.dy;
    pxBuff(1);
    // The kind is asked after the rebuild, straight from the current pointers; when all four are
    // null the default branch shows the hint panel.
    switch (Nchw_ShownKind()) {
    case NCHW_NODE_RULE: Nchw_ShowRulePanel(m.current_rule); break;
    case NCHW_NODE_COLL: Nchw_ShowCollectivePanel(m.current_collective); break;
    case NCHW_NODE_EXTR: Nchw_ShowExtrPanel(m.current_extremization); break;
    case NCHW_NODE_CHECK: Nchw_ShowCheckPanel(m.current_check); break;
    default: Nchw_ShowHintPanel(); break;
    }
}

} // namespace

ChecksDialogContext& Nchw_DialogContext() { return g_ctx; }

// ---- Shown object ----------------------------------------------------------------------

int Nchw_ShownKind()
{
    // The most specific pointer wins: rule, then collective, extremization and check. A check
    // pointer that is still set therefore does not hide a shown collective. -1 means that nothing
    // is shown.
    const ChecksModel& m = Nchw_Model();
    if (m.current_rule)
        return NCHW_NODE_RULE;
    if (m.current_collective)
        return NCHW_NODE_COLL;
    if (m.current_extremization)
        return NCHW_NODE_EXTR;
    if (m.current_check)
        return NCHW_NODE_CHECK;
    return -1;
}

// Null gives 0, so callers may pass the current extremization untested. With auto_situations set
// the answer is 0 for every entry; otherwise just the situations 1, 2, 4 and 8 give 1, while 3,
// for instance, gives 0. Deletion is refused when the answer is 1.
int Nchw_IsAutomaticExtr(const ExtremizationEntry* e)
{
    if (!e || !Nchw_Settings().auto_situations)
        return 0;
    return e->situation == 1 || e->situation == 2 || e->situation == 4 || e->situation == 8;
}

// At most one of the three numbers is filled, the others stay -1: a shown collective 5 gives -1,
// -1, 5. A shown rule leaves all three at -1. The pointers must not be null.
void Nchw_ShownNumbers(int* check, int* extremization, int* collective)
{
    const ChecksModel& m = Nchw_Model();
    *check = *extremization = *collective = -1;
    switch (Nchw_ShownKind()) {
    case NCHW_NODE_CHECK: *check = m.current_check->number; break;
    case NCHW_NODE_EXTR: *extremization = m.current_extremization->number; break;
    case NCHW_NODE_COLL: *collective = m.current_collective->number; break;
    default: break;
    }
}

// ---- Panels by tree element ----------------------------------------------------------------

void Nchw_ShowHintPanel()
{
    ChecksModel& m = Nchw_Model();
    NchwPanelContext& p = Nchw_Panels();
    Nchw_HidePanels();
    m.current_check = nullptr;
    m.current_extremization = nullptr;
    m.current_collective = nullptr;
    m.current_rule = nullptr;
    // Forget the selection words as well as the pointers, so that no object counts as selected any
    // more.
    std::fill(std::begin(m.selected), std::end(m.selected), -1);
    // Nothing is shown, so there is nothing to delete; update_buttons and the delete command both
    // respect this flag.
    p.delete_blocked = 1;
    Nchw_ClearPanelArea();
    // handle renews this origin at each event from the sheet position plus its displacement, so
    // the hint is drawn where the sheet now stands.
    const int x = p.origin_x, y = p.origin_y;
    // The new-check button's picture with a marker, the hint beside it.
    pxDrawPartialTransparentDIB("nchwbuts.bmp", 0, 0, 31, 25, x + 290, y + 110, x + 321, y + 135, 0, 0, 255, 255,
                                255);
    const int colour = pxQFgc();
    pxFgc(Nearest_Color_Index(0, 0, 0));
    pxRect(x + 325, y + 121, x + 335, y + 123);
    pxFgc(colour);
    Draw_Funny_Text_to_PS(x + 345, y + 112, "Klicken Sie auf den nebenstehend", NORMAL, 0);
    Draw_Funny_Text_to_PS(x + 345, y + 128, "dargestellten Button, um einen", NORMAL, 0);
    Draw_Funny_Text_to_PS(x + 345, y + 144, "neuen Nachweis zu erzeugen.", NORMAL, 0);
    // The second hint points to the tree and makes sense only when it has checks to click on.
    if (m.checks.count > 0) {
        Draw_Funny_Text_to_PS(x + 310, y + 222, "Klicken Sie im Baumfenster auf einen", NORMAL, 0);
        Draw_Funny_Text_to_PS(x + 310, y + 238, "der bereits eingerichteten Nachweise,", NORMAL, 0);
        Draw_Funny_Text_to_PS(x + 310, y + 254, "um dessen Eigenschaften zu bearbeiten.", NORMAL, 0);
        // An arrow towards the tree.
        const int xs[] = {x + 275, x + 290, x + 290, x + 303, x + 303, x + 290, x + 290};
        const int ys[] = {y + 238, y + 226, y + 234, y + 234, y + 242, y + 242, y + 250};
        pxFgc(Nearest_Color_Index(0, 0, 0));
        pxFill(7, xs, ys);
        pxFgc(colour);
    }
}

// The object arrives untyped and is cast by kind alone, so kind and object must come from the same
// tree element. A null object or an unknown kind falls back to the hint panel.
void Nchw_ShowPanelOf(int kind, void* object)
{
    if (!object) {
        Nchw_ShowHintPanel();
        return;
    }
    switch (kind) {
    case NCHW_NODE_CHECK: Nchw_ShowCheckPanel(static_cast<CheckEntry*>(object)); break;
    case NCHW_NODE_EXTR: Nchw_ShowExtrPanel(static_cast<ExtremizationEntry*>(object)); break;
    case NCHW_NODE_COLL: Nchw_ShowCollectivePanel(static_cast<CollectiveEntry*>(object)); break;
    case NCHW_NODE_RULE: Nchw_ShowRulePanel(static_cast<GenRuleEntry*>(object)); break;
    default: Nchw_ShowHintPanel(); break;
    }
}

// Bit 1 or 2 on an item selects it and shows its panel; everything else goes to the default
// handler. With bit 2 the default handler runs as well, but bit 1 is masked out first: bits 3
// arrive there as 2.
int Nchw_TreeEventHandler(TreeView* tree, TreeViewItem* item, int bits, void* user)
{
    if (!(bits & 3) || !item)
        return Default_TreeView_Check_Event_Fct(tree, item, bits, user);
    showTreeViewElement(tree, item, 1);
    const int kind = TreeViewItem_Kind(item);
    void* object = TreeViewItem_Object(item);
    Nchw_ShowPanelOf(kind, object);
    if (!(bits & 2))
        return 0;
    // Remember the opposite of the item's present state bit 2, read before the default handler
    // runs: state 3 stores 0, state 1 stores 2.
    if (kind == NCHW_NODE_CHECK && object)
        static_cast<CheckEntry*>(object)->tree_state = (TreeViewItem_State(item) & 2) ? 0 : 2;
    return Default_TreeView_Check_Event_Fct(tree, item, bits & ~1, user);
}

// ---- The dialog ------------------------------------------------------------------------------

int NchwEditor::button(int code) const
{
    // Codes outside the button range, like slots without a button, answer -1, which set_state
    // ignores.
    return code >= 0 && code < NCHW_TREE_FIRST_CODE ? g_ctx.buttons[code] : -1;
}

// Answers 1 with the sheet ready for events. It answers 0 when the definition file cannot be read
// or when actions or load cases are missing; in the second case it has already called close.
int NchwEditor::open(ChecksEditorArgs* args)
{
    ChecksModel& m = Nchw_Model();
    ChecksDialogContext& c = g_ctx;
    NchwPanelContext& p = Nchw_Panels();
    // The centre outlives the dialog: only the first opening uses the middle of the screen, later
    // ones the place where close left it.
    if (!c.placed) {
        c.placed = true;
        c.cx = NPIXEL_X / 2;
        c.cy = NPIXEL_Y / 2;
    }
    // This must stay ahead of the changes to model, filter and sheet, because a return here does
    // not go through close.
    if (!Nchw_ReadDefFile())
        return 0;
    // The caller's pointer is kept for writing back in close, while the dialog itself works on a
    // copy, which holds default values when args is null.
    c.args = args;
    c.taken = args ? *args : ChecksEditorArgs();
    const ChecksEditorArgs& a = c.taken;
    if (selection_exists(a)) {
        m.selected[0] = a.check;
        m.selected[1] = a.extremization;
        m.selected[2] = a.collective;
        m.selected[3] = a.rule;
    } else {
        std::fill(std::begin(m.selected), std::end(m.selected), -1);
    }
    m.current_check = nullptr;
    m.current_extremization = nullptr;
    m.current_collective = nullptr;
    m.current_rule = nullptr;
    p.delete_blocked = 0;
    p.caller_flags = a.flags;
    // The host's filter is set aside for the duration of the dialog; close puts it back.
    c.host_filter = m.type_filter;
    m.type_filter = a.filter;
    ChecksGlobalSettings& s = Nchw_Settings();
    // Keeps only the bits 2 to 16. A word of 33 becomes 0, which also disables the settings button
    // and its command.
    if (a.flags & NCHW_ARG_NO_AUTO_SECTIONS)
        s.section_word &= 2 | 4 | 8 | 16;

    pxBuff(-1);
    if (a.flags & NCHW_ARG_FULL_SCREEN) {
        c.x1 = 0, c.y1 = 0, c.x2 = NPIXEL_X - 1, c.y2 = NPIXEL_Y - 1;
        // Full screen moves the contents up by 30: top is -30, so the buttons at top + 38 start at
        // pixel 8.
        c.top = c.y1 - 30;
    } else {
        c.x1 = c.cx - SHEET_W / 2, c.y1 = c.cy - SHEET_H / 2;
        c.x2 = c.x1 + SHEET_W - 1, c.y2 = c.y1 + SHEET_H - 1;
        Check_Prop_Sheet_Frames(&c.x1, &c.y1, &c.x2, &c.y2);
        // The frame check may have changed the edges, so the centre is taken from them again.
        // Unchanged edges reproduce it: centre 1000 gives 654 to 1345, and (654 + 1345 + 1) / 2 is
        // 1000.
        c.cx = (c.x1 + c.x2 + 1) / 2;
        c.cy = (c.y1 + c.y2 + 1) / 2;
        c.top = c.y1;
    }
    Define_Prop_Sheet(c.x1, c.y1, c.x2, c.y2, 0, 0, "Verwaltung der Nachweise", 0, 0);
    c.open = 1;
    // dx and dy are the sheet's displacement since opening, seen_dx and seen_dy the part the tree
    // has already followed.
    c.dx = c.dy = c.seen_dx = c.seen_dy = 0;
    Prop_Sheet_Displacement(&c.dx, &c.dy);
    // Every slot starts at -1, so a button that is not added below is skipped by set_state.
    std::fill(std::begin(c.buttons), std::end(c.buttons), -1);
    for (const CommandButton& b : kCommands) {
        const int h = Add_Single_Button_to_PS(c.x1 + b.x, c.top + 38, 0, b.code, 0, nullptr, 0);
        Set_Comment_to_Button_PS(h, b.hint);
        c.buttons[b.code] = h;
    }
    // At most four host buttons get a slot; handle applies the same limit when it decodes their
    // codes.
    const int n = std::min(m.extra_button_count, 4);
    for (int i = 0; i < n; ++i) {
        const int x = c.x2 - 37 * n - 10 + 37 * i;
        const int h = Add_Single_Button_to_PS(x, c.top + 38, 0, NCHW_CMD_EXTRA1 + i, 0, nullptr, 0);
        Set_Comment_to_Button_PS(h, m.extra_buttons[i].text);
        c.buttons[NCHW_CMD_EXTRA1 + i] = h;
    }
    // The caller's flags disable the buttons here, and handle tests the same flags again before it
    // runs the command.
    set_state(c.buttons[NCHW_CMD_NEW_CHECK], (a.flags & NCHW_ARG_NO_NEW_CHECK) ? -1 : 1);
    set_state(c.buttons[NCHW_CMD_NEW_EXTR], (a.flags & NCHW_ARG_NO_NEW_EXTR) ? -1 : 1);
    set_state(c.buttons[NCHW_CMD_NEW_COLL], (a.flags & NCHW_ARG_NO_NEW_COLL) ? -1 : 1);
    set_state(c.buttons[NCHW_CMD_GENERATE], (a.flags & NCHW_ARG_NO_GENERATE) ? -1 : 1);
    set_state(c.buttons[NCHW_CMD_SETTINGS], s.section_word ? 1 : -1);

    Nchw_CreateCheckPanelWidgets(c.x1, c.top);
    Nchw_CreateRulePanelWidgets();
    Nchw_CreateExtrPanelWidgets();
    Nchw_CreateCollectivePanelWidgets();

    m.tree_open = 1;
    // Rectangle, first code and handler must be in place before Nchw_BuildTree. Events from the
    // first code upwards are passed on to the tree by handle.
    m.tree_rect[0] = c.x1 + 11;
    m.tree_rect[1] = c.top + 71;
    m.tree_rect[2] = c.x1 + 332;
    m.tree_rect[3] = c.top + 427;
    m.tree_first_code = NCHW_TREE_FIRST_CODE;
    m.tree_handler = Nchw_TreeEventHandler;
    Nchw_BuildTree(1);

    Copy_NAD_Factors_To_Rules();
    Set_Windows_Break_Button(NCHW_CMD_ABORT);
    Set_Prop_Sheet_Edit_Float_Auto_Mode();
    Activate_Prop_Sheet();
    // One bitmap carries the pictures of the whole row, set two pixels inside the first button at
    // x1 + 10, top + 38.
    pxDrawTransparentDIB("nchwbuts.bmp", c.x1 + 12, c.top + 40, c.x1 + 440, c.top + 100, 0, 0, 255, 255, 255);
    draw_extra_buttons();
    draw_info();
    pxBuff(1);

    const RuleLists& lists = Comb_Lists();
    // Checks refer to actions and load cases, so the dialog does not start without both. If both
    // lists are empty, only the actions are named. Closing with 0 leaves the caller's args as they
    // were.
    if (lists.actions.count() == 0 || lists.load_cases.count() == 0) {
        nothing_defined(lists.actions.count() == 0 ? "Einwirkungen" : "Lastfälle");
        close(0);
        return 0;
    }
    if (a.flags & NCHW_ARG_NO_AUTO_SECTIONS)
        s.snow_above_1000 = 0;
    // The element that the tree reports as selected is shown at once; without one the hint panel
    // appears.
    TreeViewItem* sel = m.tree ? TreeView_Selected(m.tree) : nullptr;
    if (sel) {
        showTreeViewElement(m.tree, sel, 1);
        Nchw_ShowPanelOf(TreeViewItem_Kind(sel), TreeViewItem_Object(sel));
    } else {
        Nchw_ShowHintPanel();
    }
    if (m.checks.count == 0)
        Nchw_GlobalSettingsDialog();
    return 1;
}

// Delete needs a deletable object that is not an automatic extremization, and the remark button a
// shown check with comments enabled. handle repeats both conditions, since the Delete key reaches
// it without the button.
void NchwEditor::update_buttons()
{
    const ChecksModel& m = Nchw_Model();
    const NchwPanelContext& p = Nchw_Panels();
    const bool no_delete = p.delete_blocked || Nchw_IsAutomaticExtr(m.current_extremization);
    set_state(g_ctx.buttons[NCHW_CMD_DELETE], no_delete ? -1 : 1);
    const bool remark = Nchw_ShownKind() == NCHW_NODE_CHECK && m.comments_enabled;
    set_state(g_ctx.buttons[NCHW_CMD_REMARK], remark ? 1 : -1);
}

void NchwEditor::key(int k)
{
    ChecksModel& m = Nchw_Model();
    if (k == NCHW_KEY_DELETE) {
        handle(NCHW_CMD_DELETE);
        return;
    }
    if ((k != NCHW_KEY_UP && k != NCHW_KEY_DOWN) || !m.tree)
        return;
    // One line up or down from the selected one. Without a neighbour, or with one that carries no
    // object, the selection stays where it is.
    TreeViewItem* line = TreeView_Line(m.tree, TreeView_Selected(m.tree), k == NCHW_KEY_UP ? -1 : 1);
    if (!line || !TreeViewItem_Object(line))
        return;
    showTreeViewElement(m.tree, line, 1);
    Nchw_ShowPanelOf(TreeViewItem_Kind(line), TreeViewItem_Object(line));
}

void NchwEditor::moved()
{
    ChecksModel& m = Nchw_Model();
    ChecksDialogContext& c = g_ctx;
    if (m.tree) {
        // Move the tree only by the new part of the displacement: if 30 was seen and dx is now 50,
        // it shifts by 20.
        redrawTreeViewEx(m.tree, c.dx - c.seen_dx, c.dy - c.seen_dy);
        c.seen_dx = c.dx;
        c.seen_dy = c.dy;
    }
}

// Answers -1 to go on, 0 for abort and 1 for finish. Tree codes are taken first, then the panels
// may claim the event, and only what is left is treated as a command.
int NchwEditor::handle(int code)
{
    ChecksModel& m = Nchw_Model();
    ChecksDialogContext& c = g_ctx;
    NchwPanelContext& p = Nchw_Panels();
    const int flags = c.taken.flags;
    // Drawing follows the sheet when the user moved it.
    p.origin_x = c.x1 + 80 + c.dx;
    p.origin_y = c.top + c.dy;
    if (code >= NCHW_TREE_FIRST_CODE) {
        if (m.tree)
            updateTreeView(m.tree, code);
        return -1;
    }
    if (Nchw_PanelEvent(code))
        return -1;
    switch (code) {
    case NCHW_CMD_NEW_CHECK:
        // A null answer from the dialog means no new check, and the present panel stays.
        if (!(flags & NCHW_ARG_NO_NEW_CHECK))
            if (CheckEntry* made = Nchw_AddCheckDialog())
                Nchw_ShowCheckPanel(made);
        break;
    case NCHW_CMD_NEW_EXTR:
        if (!(flags & NCHW_ARG_NO_NEW_EXTR))
            Nchw_AddExtremizationDialog();
        break;
    case NCHW_CMD_NEW_COLL:
        if (!(flags & NCHW_ARG_NO_NEW_COLL))
            Nchw_AddCollectiveDialog();
        break;
    case NCHW_CMD_SETTINGS:
        if (Nchw_Settings().section_word) {
            Nchw_GlobalSettingsDialog();
            // The settings may change what the rules take their factors from, so the factors are
            // copied before the tree and the panel are shown again.
            Copy_NAD_Factors_To_Rules();
            refresh_and_reshow();
        }
        break;
    case NCHW_CMD_GENERATE:
        if (!(flags & NCHW_ARG_NO_GENERATE)) {
            Edit_Lkom_Generation(nullptr);
            refresh_and_reshow();
        }
        break;
    case NCHW_CMD_DELETE:
        if (!p.delete_blocked && !Nchw_IsAutomaticExtr(m.current_extremization))
            Nchw_DeleteCurrent();
        break;
    case NCHW_CMD_STATE_CHECK:
        Nchw_StateCheckDialog();
        break;
    case NCHW_CMD_ABORT:
        return 0;
    case NCHW_CMD_FINISH:
        return 1;
    case NCHW_CMD_KEY:
        // getkey is called only when hitkey reports a key, that is, anything but -1.
        if (hitkey() != -1)
            key(getkey());
        break;
    case NCHW_CMD_HELP:
        Helpview(m.help_topic);
        break;
    case NCHW_CMD_MOVED:
        moved();
        break;
    case NCHW_CMD_REMARK:
        if (Nchw_ShownKind() == NCHW_NODE_CHECK && m.comments_enabled) {
            CheckEntry* check = m.current_check;
            char title[120];
            // A long check name is cut to fit: snprintf writes at most 119 characters and the
            // terminating zero.
            std::snprintf(title, sizeof title, "Anmerkungen zum Nachweis %d: %s", check->number,
                          Trim_Blanks(check->name));
            // The entry takes over the returned pointer in place of the one it passed in, so the
            // result must not be dropped.
            check->comment = Edit_User_Comment(check->comment, title);
        }
        break;
    default:
        // With two host buttons just NCHW_CMD_EXTRA1 and the code after it match; other unknown
        // codes do nothing.
        if (code >= NCHW_CMD_EXTRA1 && code < NCHW_CMD_EXTRA1 + std::min(m.extra_button_count, 4)) {
            if (NchwButtonFct fn = m.extra_buttons[code - NCHW_CMD_EXTRA1].callback)
                fn();
            // The host's routine can change the model, so factors, tree and panel are renewed;
            // this happens even if the button has no callback.
            Copy_NAD_Factors_To_Rules();
            refresh_and_reshow();
        }
        break;
    }
    return -1;
}

void NchwEditor::close(int result)
{
    ChecksModel& m = Nchw_Model();
    ChecksDialogContext& c = g_ctx;
    NchwPanelContext& p = Nchw_Panels();
    int numbers[3];
    // Read the numbers first: they come from the current pointers, which are cleared below.
    Nchw_ShownNumbers(&numbers[0], &numbers[1], &numbers[2]);
    // Carry the user's displacement into the remembered centre: 1000 moved by 25 reopens around
    // 1025.
    c.cx += c.dx;
    c.cy += c.dy;
    Nchw_CheckCollectiveLimit();
    Nchw_HidePanels();
    m.current_check = nullptr;
    m.current_extremization = nullptr;
    m.current_collective = nullptr;
    m.current_rule = nullptr;
    Nchw_ClearTree(0);
    // Both tree pointers are set to null after the deletion, because key, moved and handle test
    // m.tree before using it.
    if (m.tree)
        deleteTreeView(m.tree);
    m.tree = nullptr;
    m.tree_root = nullptr;
    if (Nchw_PropertyViewArea() >= 0)
        Undefine_Scroll_Area(Nchw_PropertyViewArea());
    // The widgets and the scroll area go before the sheet that holds them.
    Nchw_ReleasePanelWidgets();
    Undefine_Prop_Sheet();
    c.open = 0;
    m.tree_open = 0;
    // Only a finished dialog reports back, and only if the caller passed args. The rule word is
    // not written, so it keeps the caller's value.
    if (result == 1 && c.args) {
        c.args->check = numbers[0];
        c.args->extremization = numbers[1];
        c.args->collective = numbers[2];
    }
    p.caller_flags = 0;
    p.delete_blocked = 0;
    // Undo what open changed in the shared contexts, so that the host finds its own filter again
    // and the args pointer does not outlive the call.
    m.type_filter = c.host_filter;
    c.host_filter = nullptr;
    c.args = nullptr;
}

int Nchw_EditDialog(ChecksEditorArgs* args)
{
    NchwEditor editor;
    // No close is needed after a 0: open either stopped before the sheet was defined or has closed
    // it itself.
    if (!editor.open(args))
        return 0;
    return Edit_RunSheet(editor);
}
