// The actions editor main dialog and the tree of the load structure.
#include "editors/einw_dialog.h"
#include "editors/einw_wizard.h"
#include "editors/einw_schemes.h"

#include "base/busyind.h"
#include "base/textutil.h"
#include "base/usercomment.h"
#include "editors/einw_check.h"
#include "editors/einw_edit.h"
#include "editors/einw_kinds.h"
#include "editors/einw_model.h"
#include "editors/einw_panels.h"
#include "editors/nchw_model.h"
#include "platform/dadovarevaz.h"
#include "platform/zudibutton.h"
#include "platform/zudizarada.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Centre of a sheet in pixels. The values mean nothing until placed is true, which centre() sets
// on first use.
struct Place {
    bool placed = false;
    int cx = 0, cy = 0;
};
// These live at file level so that a sheet reopens where it was left. Each sheet has its own
// place, so moving one does not shift the other.
Place g_main_place, g_options_place;

// Null means that no tree exists. Einw_BuildTree then creates one even in mode 0, and the event
// code tests it before touching the tree.
TreeView* g_tree = nullptr;
TreeViewItem* g_root = nullptr;
// Headings created on demand by Einw_BuildTree, so a model without such objects shows no empty
// group. They must be null after clearing, otherwise new items would be hung below removed
// headings.
TreeViewItem* g_imperfection_group = nullptr;
TreeViewItem* g_unassigned_group = nullptr;
// Left, top, right and bottom of the tree. EinwEditor::open overwrites them before it builds the
// tree, because newTreeView takes its size from here.
int g_tree_rect[4] = {10, 70, 330, 520};
// Norm types on offer, in list order. The display options sheet works with positions in this
// vector, not with the type numbers themselves.
std::vector<int> g_norm_types = {0, 1, 2, 3, 4, 5};
EinwWizardFct g_wizard = nullptr;

// Gives a place the middle of the screen once. Later calls leave it alone, so a remembered
// position survives.
void centre(Place& p)
{
    if (!p.placed)
        p = {true, NPIXEL_X / 2, NPIXEL_Y / 2};
}

// Builds the "number: name" text of an item. The buffer holds 63 characters and the terminator, so
// a longer name is cut off.
std::string label(int number, const char* name)
{
    char text[64];
    std::snprintf(text, sizeof text, "%d: %s", number, Trim_Blanks(name));
    return text;
}

// The object pointer and the kind come back later through TreeViewItem_Object and
// TreeViewItem_Kind. show_panel_of casts by the kind alone, so the two must match here.
TreeViewItem* add(TreeViewItem* parent, const std::string& text, int state, void* object, int kind)
{
    const TreeViewItemData d{text.c_str(), state, object, kind};
    return addTreeViewItem(g_tree, parent, &d);
}

// Stores the new item in the record, where the clearing and reselecting code looks for it. A case
// with host_mark 1 gets its own node kind but opens the same panel as other load cases.
TreeViewItem* add_load_case(TreeViewItem* parent, LoadCaseEntry* lc)
{
    lc->tree_item = add(parent, label(lc->number, lc->name), 0x8010, lc,
                        lc->host_mark == 1 ? EINW_NODE_MARKED_CASE : EINW_NODE_LOAD_CASE);
    return lc->tree_item;
}

// The folder's node, its sub-folders (any action) and its load cases.
void add_folder_node(TreeViewItem* parent, FolderEntry* f, int depth)
{
    // A chain of different folders cannot be deeper than their number, so the count bounds the
    // recursion. With three folders the deepest regular depth is 2, and the descent stops at depth
    // 4 at the latest.
    const LoadStructure& m = Einw_Model();
    if (depth > m.folders.count)
        return;  // a parent cycle
    f->tree_item = add(parent, Trim_Blanks(f->name), 0x8000 + f->tree_state, f, EINW_NODE_FOLDER);
    // Without this exit the children would be added with a null parent, which is how the root
    // itself is added.
    if (!f->tree_item)
        return;
    for (FolderEntry* s = m.folders.head; s; s = s->next)
        if (s->parent == f)
            add_folder_node(f->tree_item, s, depth + 1);
    // Load cases follow the sub-folders, so they stand below them in the tree.
    for (LoadCaseEntry* lc = m.load_cases.head; lc; lc = lc->next)
        if (lc->folder == f)
            add_load_case(f->tree_item, lc);
}

// One row for each node kind, as red, green and blue. A leading -1 marks the transparent entry and
// is not an end mark: row 4 has it at position 3 with two colours after it. Unused places at the
// end of a row are zero, which would read as black, so the length has to come from kPaletteLength.
const int kPaletteRGB[10][11][3] = {
    {{0, 0, 0}, {255, 255, 255}, {0, 0, 255}, {128, 128, 64}, {192, 160, 64}, {224, 192, 64}, {176, 176, 176}, {-1}},
    {{0, 0, 0}, {255, 255, 255}, {0, 0, 255}, {176, 176, 176}, {-1}},
    {{0, 0, 0}, {255, 255, 255}, {176, 176, 176}, {-1}},
    {{0, 0, 0}, {255, 255, 255}, {128, 128, 64}, {192, 160, 64}, {224, 192, 64}, {-1}},
    {{0, 0, 0}, {255, 255, 255}, {0, 0, 255}, {-1}, {176, 176, 176}, {255, 0, 0}},
    {{0, 0, 0}, {255, 255, 255}, {0, 0, 255}, {128, 128, 64}, {192, 160, 64}, {224, 192, 64}, {-1}},
    {{0, 0, 0}, {255, 255, 255}, {128, 128, 64}, {192, 160, 64}, {224, 192, 64}, {255, 251, 240}, {128, 128, 128},
     {-1}},
    {{0, 0, 0}, {255, 255, 255}, {128, 128, 64}, {192, 160, 64}, {224, 192, 64}, {176, 176, 176}, {-1}},
    {{0, 0, 0}, {255, 255, 255}, {255, 255, 0}, {128, 128, 64}, {192, 160, 64}, {224, 192, 64}, {176, 176, 176},
     {-1}},
    {{0, 0, 0}, {255, 255, 255}, {0, 128, 0}, {160, 192, 128}, {200, 200, 170}, {208, 208, 208}, {240, 240, 240},
     {176, 176, 176}, {224, 224, 224}, {235, 245, 225}, {-1}}};
// Number of entries in each row of kPaletteRGB, the -1 entry included. Row 2 has three colours and
// the transparent entry, hence 4. A changed row needs its length changed here too.
const int kPaletteLength[10] = {8, 5, 4, 6, 6, 7, 8, 7, 8, 11};
int g_palettes[10][11];
bool g_palettes_built = false;

// Translates the colours into palette indices on first use and keeps them. Later calls return at
// once, so callers may ask for the palettes freely.
void build_palettes()
{
    if (g_palettes_built)
        return;
    for (int k = 0; k < 10; ++k)
        for (int i = 0; i < kPaletteLength[k]; ++i) {
            const int* c = kPaletteRGB[k][i];
            // The transparent mark is passed through, since it has no colour to look up.
            g_palettes[k][i] = c[0] < 0 ? -1 : Nearest_Color_Index(c[0], c[1], c[2]);
        }
    g_palettes_built = true;
}

// The code serves both as the event the button sends and as its index in EinwEditor::buttons_, so
// it must stay below 19.
struct ButtonDef {
    int code;
    const char* comment;
};
// The order here is the order in the bar from left to right. Codes 15 and 16 are absent because
// they report a moved sheet and a key press and have no button.
const ButtonDef kButtons[16] = {
    {1, "speichern und laden"},
    {2, "eine neue\nEinwirkung\nhinzufügen"},
    {7, "einen neuen\nLastfallordner\nhinzufügen"},
    {3, "einen neuen\nLastfall\nhinzufügen"},
    {4, "eine neue\nImperfektion\nhinzufügen"},
    {18, "benutzerdefinierte\nAnmerkungen"},
    {5, "Objekt löschen"},
    {17, "Darstellungseigenschaften\nder Einwirkungsattribute"},
    {8, "aktuelle\nLastfalleigenschaften\nim Überblick"},
    {6, "Objekte neu\ndurchnumerieren"},
    {14, "Bezeichnungen der\nalternativen\nLastfallgruppen\nbearbeiten"},
    {9, "Zustand überprüfen"},
    {10, "Bearbeitung\nabbrechen"},
    {11, "Hilfe"},
    {12, "Bearbeitung\nbeenden"},
    {13, "Lastfälle importieren"}};

// Takes over at most four entries and drops the rest: a host list of six gives the first four and
// a count of 4. An empty list gives the count 0.
void copy_list(const std::vector<int>& from, int* to, int* count)
{
    *count = std::min<int>(int(from.size()), 4);
    std::copy(from.begin(), from.begin() + *count, to);
}

// True for nodes that have a record behind them. The root and the two group headings carry a null
// object and are left out, which keeps the arrow keys from opening a panel for them.
bool object_kind(int kind)
{
    return kind == EINW_NODE_ACTION || kind == EINW_NODE_LOAD_CASE || kind == EINW_NODE_IMPERFECTION ||
           kind == EINW_NODE_UNASSIGNED_CASE || kind == EINW_NODE_FOLDER || kind == EINW_NODE_MARKED_CASE;
}

// Opens the panel of a tree node's object (the start panel without one).
void show_panel_of(int kind, void* object)
{
    // The casts rely on the kind that was stored together with the object when the item was added.
    switch (kind) {
    case EINW_NODE_ACTION:
        Einw_ShowActionPanel(static_cast<ActionEntry*>(object));
        break;
    case EINW_NODE_FOLDER:
        Einw_ShowFolderPanel(static_cast<FolderEntry*>(object));
        break;
    case EINW_NODE_LOAD_CASE:
    // The three load case kinds differ in the tree only and share one record type.
    case EINW_NODE_UNASSIGNED_CASE:
    case EINW_NODE_MARKED_CASE:
        Einw_ShowLoadCasePanel(static_cast<LoadCaseEntry*>(object));
        break;
    case EINW_NODE_IMPERFECTION:
        Einw_ShowImperfectionPanel(static_cast<ImperfectionEntry*>(object));
        break;
    case EINW_NODE_UNASSIGNED:
        Einw_ShowUnassignedPanel();
        break;
    // Reached by the root and by the heading of the imperfections, which have no panel of their
    // own.
    default:
        Einw_ShowStartPanel();
        break;
    }
}

} // namespace

// ---- Tree ------------------------------------------------------------------------------

TreeView* Einw_Tree() { return g_tree; }

void Einw_ReportTreeFailure() { std::fputs("Can't create EINWTREEROOT\n", stdout); }

const int* Einw_TreePalette(int kind, int* length)
{
    if (kind < 0 || kind > 9)
        return nullptr;
    build_palettes();
    if (length)
        *length = kPaletteLength[kind];
    return g_palettes[kind];
}

// Empties the tree but keeps the tree object and its root, so that Einw_BuildTree(0) can refill
// it. It walks the model's lists to find the items, so it has to run before records are deleted or
// replaced.
void Einw_ClearTree(int redraw)
{
    LoadStructure& m = Einw_Model();
    if (g_tree) {
        // The selection is dropped while its item still exists.
        TreeView_ClearSelection(g_tree);
        for (ActionEntry* a = m.actions.head; a; a = a->next)
            removeTreeViewElement(g_tree, a->tree_item);
        for (LoadCaseEntry* lc = m.load_cases.head; lc; lc = lc->next)
            removeTreeViewElement(g_tree, lc->tree_item);
        for (ImperfectionEntry* im = m.imperfections.head; im; im = im->next)
            removeTreeViewElement(g_tree, im->tree_item);
        removeTreeViewElement(g_tree, g_imperfection_group);
        removeTreeViewElement(g_tree, g_unassigned_group);
        if (redraw)
            redrawTreeView(g_tree);
    }
    // The pointers are reset even without a tree. Einw_BuildTree takes a set tree_item as proof
    // that a load case has been drawn, and an old value would pass that test.
    for (ActionEntry* a = m.actions.head; a; a = a->next)
        a->tree_item = nullptr;
    for (FolderEntry* f = m.folders.head; f; f = f->next)
        f->tree_item = nullptr;
    for (LoadCaseEntry* lc = m.load_cases.head; lc; lc = lc->next)
        lc->tree_item = nullptr;
    for (ImperfectionEntry* im = m.imperfections.head; im; im = im->next)
        im->tree_item = nullptr;
    // Null makes the next build create the headings again.
    g_imperfection_group = g_unassigned_group = nullptr;
}

// Fills the tree from the model and restores the selection by id. Einw_ClearTree has to come
// first, also before mode 1, because the group headings are created only while their pointers are
// null.
void Einw_BuildTree(int mode)
{
    LoadStructure& m = Einw_Model();
    // The ids are saved and then set to -1, and come back only when their object is met again
    // below. The id of a deleted object therefore ends as -1 instead of naming nothing.
    const int action_id = m.current_action_id, case_id = m.current_load_case_id,
              imperfection_id = m.current_imperfection_id;
    m.current_action_id = m.current_load_case_id = m.current_imperfection_id = -1;
    TreeViewItem* shown = nullptr;
    // A missing tree or root forces a new one in either mode.
    if (mode == 1 || !g_tree || !g_root) {
        if (g_tree)
            deleteTreeView(g_tree);
        g_tree = newTreeView(g_tree_rect[0], g_tree_rect[1], g_tree_rect[2], g_tree_rect[3], EINW_TREE_FIRST_CODE,
                             Einw_TreeEventHandler, nullptr);
        g_root = g_tree ? add(nullptr, "Gesamte Belastung", 0x8002, nullptr, EINW_NODE_ROOT) : nullptr;
        // Covers both failures, since the root is null when the tree could not be created. Both
        // pointers are null afterwards, which the callers can test.
        if (!g_root) {
            Einw_ReportTreeFailure();
            if (g_tree)
                deleteTreeView(g_tree);
            g_tree = nullptr;
            return;
        }
    }
    for (ActionEntry* a = m.actions.head; a; a = a->next) {
        a->tree_item = add(g_root, label(a->number, a->name), 0x8000 + a->tree_state, a, EINW_NODE_ACTION);
        if (!a->tree_item) {
            Einw_ReportTreeFailure();
            return;
        }
        // Only a first choice: a matching load case or imperfection found later replaces the item
        // to be shown.
        if (a->id == action_id) {
            m.current_action_id = a->id;
            shown = a->tree_item;
        }
        // Starts at the folders without a parent, and add_folder_node descends to the others. This
        // must precede the load case loop, which reads the tree_item that the descent gives to
        // cases inside folders.
        for (FolderEntry* f = m.folders.head; f; f = f->next)
            if (f->action == a && !f->parent)
                add_folder_node(a->tree_item, f, 0);
        for (LoadCaseEntry* lc = m.load_cases.head; lc; lc = lc->next) {
            if (lc->action != a)
                continue;
            // Cases in a folder were added with their folder, and adding them here again would
            // show them twice.
            if (!lc->folder)
                add_load_case(a->tree_item, lc);
            // Selecting a load case also makes its action the current one, even if the host named
            // a different action.
            if (lc->id == case_id && lc->tree_item) {
                shown = lc->tree_item;
                m.current_action_id = a->id;
                m.current_load_case_id = case_id;
            }
        }
    }
    for (ImperfectionEntry* im = m.imperfections.head; im; im = im->next) {
        // The heading comes with the first imperfection.
        if (!g_imperfection_group)
            g_imperfection_group = add(g_root, "Imperfektionen", 0x8002, nullptr, EINW_NODE_GROUP);
        im->tree_item = add(g_imperfection_group, label(im->number, im->name), 0x8010, im, EINW_NODE_IMPERFECTION);
        if (im->id == imperfection_id && im->tree_item) {
            shown = im->tree_item;
            // An imperfection is not listed under an action, so no action stays current beside it.
            m.current_action_id = -1;
            m.current_imperfection_id = imperfection_id;
        }
    }
    for (LoadCaseEntry* lc = m.load_cases.head; lc; lc = lc->next) {
        if (lc->action)
            continue;
        // Collects the load cases without an action under a heading that comes with the first of
        // them.
        if (!g_unassigned_group)
            g_unassigned_group = add(g_root, "Lastfälle ohne Nachweis", 0x8002, nullptr, EINW_NODE_UNASSIGNED);
        lc->tree_item = add(g_unassigned_group, label(lc->number, lc->name), 0x8010, lc, EINW_NODE_UNASSIGNED_CASE);
    }
    build_palettes();
    if (shown)
        showTreeViewElement(g_tree, shown, 1);
}

// ---- Wizard ------------------------------------------------------------------------------

void Einw_SetWizard(EinwWizardFct fn) { g_wizard = fn; }
// The schemes must be registered before the titles are asked for. An empty list ends the call even
// when a routine was installed with Einw_SetWizard.
void Einw_Wizard()
{
    // Nothing is shown while the host offers no scheme.
    Einw_RegisterWizardSchemes();
    if (Einw_WizardTitles().empty())
        return;
    if (g_wizard)
        g_wizard();
    else
        Einw_RunWizard();
}

// ---- Display options ------------------------------------------------------------------------

int Einw_DisplayOptionsDialog()
{
    LoadStructure& m = Einw_Model();
    // The sheet spans 127 pixels to either side of its centre, 95 above and 94 below.
    centre(g_options_place);
    int x1 = g_options_place.cx - 127, y1 = g_options_place.cy - 95, x2 = g_options_place.cx + 127,
        y2 = g_options_place.cy + 94;
    // The frame check gets the corners by address and may change them, so the controls below are
    // placed relative to x1 and y1 and not to the centre.
    Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
    Define_Prop_Sheet(x1, y1, x2, y2, 0, 0, "Darstellungsoptionen", 0, 0);
    int dx = 0, dy = 0;
    Prop_Sheet_Displacement(&dx, &dy);
    Activate_Prop_Sheet();
    Draw_Funny_Text_to_PS(x1 + 20, y1 + 50, "Die Eigenschaften der Einwirkungen", 0x1000, 0);
    Draw_Funny_Text_to_PS(x1 + 20, y1 + 66, "werden dargestellt, wie sie nach", 0x1000, 0);
    // A position in g_norm_types, not a norm type. The list is given its address, so it has to
    // live until the sheet has ended.
    int choice = 0;
    const int list = Add_Stringlist_to_PS(x1 + 20, y1 + 80, 0, 3, 0, 0, 0, &choice);
    // Each type gets a row, also one without a name, so that rows and vector positions stay in
    // step. With the types 2 and 5 on offer and 5 current, choice becomes 1, and after
    // confirmation position 1 leads back to 5. A current type that is not offered leaves the first
    // row chosen.
    for (size_t i = 0; i < g_norm_types.size(); ++i) {
        static const char* const names[] = {"DIN 1055-100 bzw. Eurocode", "Eurocode", "DIN 18800", "DIN 1045 (1988)",
                                            "DIN 1052 (1988)", "DIN 1072 bzw. Brückenbau"};
        const int t = g_norm_types[i];
        Fill_Stringlist_of_PS(list, 0, t >= 0 && t <= 5 ? names[t] : "?????");
        if (t == m.norm_type)
            choice = int(i);
    }
    Draw_Funny_Text_to_PS(x1 + 20, y1 + 118, "berücksichtigt werden.", 0x1000, 0);
    // Cancelling returns here, before the model is touched.
    if (!Einw_RunConfirmSheet(x1, x2, y2, x1 + 110, "XEINW_VIEW", dx, dy, &g_options_place.cx,
                              &g_options_place.cy))
        return 0;
    // The range check also covers an empty list, which gives type 0.
    m.norm_type = choice >= 0 && choice < int(g_norm_types.size()) ? g_norm_types[size_t(choice)] : 0;
    // The captions depend on the norm type, so they are renewed before an open action panel is
    // shown again with them.
    Einw_KindTypeCaptions(1);
    if (m.shown_action)
        Einw_ShowActionPanel(m.shown_action);
    return 1;
}

// ---- The editor ---------------------------------------------------------------------------

int EinwEditor::button(int code) const { return code >= 0 && code < 19 ? buttons_[code] : -1; }

// Prepares the model, the restrictions and the sheet in that order, since the buttons, rows and
// tree are built from them. The host's record is kept by pointer for close() and must exist until
// then.
void EinwEditor::open(ActionsEditorArgs* args)
{
    LoadStructure& m = Einw_Model();
    centre(g_main_place);
    args_ = args;
    // The editor works on this copy, so the defaults filled in below never reach the host's
    // record.
    copy_ = args ? *args : ActionsEditorArgs();
    // The flag decides, not the content: a list passed without its flag is replaced by the
    // default, and an empty list with its flag stays empty.
    if (!(copy_.flags & EINW_ARG_NORM_TYPES))
        copy_.norm_types = {0, 1, 2, 3, 4, 5};
    if (!(copy_.flags & EINW_ARG_LOAD_CASE_TYPES))
        copy_.load_case_types = {1, 2};
    if (!(copy_.flags & EINW_ARG_FOLDER_KINDS))
        copy_.folder_kinds = {0, 1, 2};
    // These must be set before Einw_BuildTree, which reads them to find the item to select.
    m.current_action_id = copy_.action_id;
    m.current_load_case_id = copy_.load_case_id;
    m.current_imperfection_id = copy_.imperfection_id;
    EinwRestrictions& r = Einw_Restrictions();
    // Starts from the defaults, so ids locked for an earlier host do not carry over.
    r = EinwRestrictions();
    r.flags = copy_.flags;
    if (copy_.flags & EINW_ARG_LOCKED_IDS) {
        r.locked_action = copy_.locked_action;
        r.locked_load_case = copy_.locked_load_case;
        r.locked_imperfection = copy_.locked_imperfection;
    }
    g_norm_types = copy_.norm_types;
    copy_list(copy_.load_case_types, m.offered_load_case_types, &m.offered_load_case_type_count);
    copy_list(copy_.folder_kinds, m.offered_folder_kinds, &m.offered_folder_kind_count);
    // Keeps the model's norm type among those offered. With 2 and 5 on offer and 0 set, it becomes
    // 2; with nothing on offer it becomes -1.
    if (std::find(g_norm_types.begin(), g_norm_types.end(), m.norm_type) == g_norm_types.end())
        m.norm_type = g_norm_types.empty() ? -1 : g_norm_types.front();

    // Paired with pxBuff(1) after the sheet is activated; the two calls must stay balanced.
    pxBuff(-1);
    const bool full = copy_.flags & EINW_ARG_FULL_SCREEN;
    if (full) {
        x1_ = 0, y1_ = 0, x2_ = NPIXEL_X - 1, y2_ = NPIXEL_Y - 1;
    } else {
        x1_ = g_main_place.cx - 315, y1_ = g_main_place.cy - 265;
        x2_ = g_main_place.cx + 314, y2_ = g_main_place.cy + 264;
        Check_Prop_Sheet_Frames(&x1_, &y1_, &x2_, &y2_);
        // Takes the centre again from the checked corners. An unmoved sheet keeps its value: a
        // centre of 512 gives 197 and 826, and (197 + 826 + 1) / 2 is 512 again.
        g_main_place = {true, (x1_ + x2_ + 1) / 2, (y1_ + y2_ + 1) / 2};
    }
    Define_Prop_Sheet(x1_, y1_, x2_, y2_, 0, 0, "Verwaltung der Einwirkungen", 0, 0);
    dx_ = dy_ = seen_dx_ = seen_dy_ = 0;
    // The sheet is given the addresses of these members, and later code reads the current shift
    // from them. The editor object must therefore not be moved or copied while the sheet is open.
    Prop_Sheet_Displacement(&dx_, &dy_);
    // In full screen the contents start 30 pixels higher, which puts the button bar at the upper
    // edge.
    const int top = full ? y1_ - 30 : y1_;
    // A code whose button is not created keeps -1, which button() returns for an absent one.
    std::fill(std::begin(buttons_), std::end(buttons_), -1);
    int x = x1_ + 11;
    for (const ButtonDef& b : kButtons) {
        // Leaves before x is advanced, so a missing import button leaves no gap in the bar.
        if (b.code == EINW_CMD_IMPORT && !m.import_hook)
            continue;
        const int h = Add_Single_Button_to_PS(x, top + 30, 0, b.code, 0, nullptr, 0);
        Set_Button_State(h, 0, b.comment);
        buttons_[b.code] = h;
        x += 38;
    }
    const int f = copy_.flags;
    Change_Activity_PS(buttons_[1], (f & EINW_ARG_NO_SCHEMES) ? -1 : 1);
    Change_Activity_PS(buttons_[2], (f & EINW_ARG_NO_ACTIONS) ? -1 : 1);
    Change_Activity_PS(buttons_[7], (f & EINW_ARG_NO_FOLDERS) ? -1 : 1);
    Change_Activity_PS(buttons_[3], (f & EINW_ARG_NO_LOAD_CASES) ? -1 : 1);
    // The button also needs imperfection types in the model, whatever the host allows.
    Change_Activity_PS(buttons_[4], (f & EINW_ARG_NO_IMPERFECTIONS) || !m.imperfection_types ? -1 : 1);
    // No panel is open yet. update_buttons switches this button on once a panel with remarks is
    // shown.
    Change_Activity_PS(buttons_[18], -1);
    // With a single norm type there is nothing to choose.
    Change_Activity_PS(buttons_[17], g_norm_types.size() > 1 ? 1 : -1);

    // The four groups of rows share one origin, since the panels take turns in the same area to
    // the right of the tree.
    Einw_AddActionRows(x1_ + 340, top + 71);
    Einw_AddFolderRows(x1_ + 340, top + 71);
    Einw_AddLoadCaseRows(x1_ + 340, top + 71);
    Einw_AddImperfectionRows(x1_ + 340, top + 71);

    // Has to be set before the build in mode 1, which creates the tree with this rectangle.
    g_tree_rect[0] = x1_ + 11;
    g_tree_rect[1] = top + 71;
    g_tree_rect[2] = x1_ + 324;
    g_tree_rect[3] = y2_ - 10;
    Einw_BuildTree(1);
    Einw_RefreshPictureCounts();
    Set_Windows_Break_Button(EINW_CMD_ABORT);
    Activate_Prop_Sheet();
    pxBuff(1);
    if (Nchw_CountChecks() > 0) {
        const char* note[] = {"Wenn Sie bei den Einwirkungen und", "Lastfällen strukturelle oder inhaltliche",
                              "Änderungen vornehmen, sollten Sie die", "Extremalbildungsvorschriften und",
                              "Lastkollektive der bereits beschriebenen", "Nachweise überprüfen."};
        Draw_Funny_Text_to_PS(x1_ + 380, top + 120, "Es sind bereits Nachweise definiert!", 0x1000, 0);
        // The same text one pixel further right makes the line look bold.
        Draw_Funny_Text_to_PS(x1_ + 381, top + 120, "Es sind bereits Nachweise definiert!", 0x1000, 0);
        int y = top + 140;
        for (const char* l : note)
            Draw_Funny_Text_to_PS(x1_ + 380, (y += 16), l, 0x1000, 0);
    }
    // The build has selected the object named by the host's ids, if it was found, and the panel
    // follows that selection.
    TreeViewItem* sel = g_tree ? TreeView_Selected(g_tree) : nullptr;
    if (sel)
        show_panel_of(TreeViewItem_Kind(sel), TreeViewItem_Object(sel));
    else
        Einw_ShowStartPanel();
    // The wizard may have filled the empty model, so captions and tree are renewed after it.
    if (m.actions.count == 0) {
        Einw_Wizard();
        Einw_KindTypeCaptions(1);
        refresh_tree();
    }
    Einw_DeriveKledClasses();
}

// Edit_RunSheet calls this before each wait, so the commands in handle() need not adjust the
// buttons themselves.
void EinwEditor::update_buttons()
{
    const LoadStructure& m = Einw_Model();
    const int f = copy_.flags;
    const bool owner_open = m.shown_action || m.shown_load_case || m.shown_folder;
    // With EINW_ARG_OWNER_ONLY a new load case needs an open action, folder or load case. An open
    // imperfection does not count.
    Change_Activity_PS(buttons_[3], !(f & EINW_ARG_NO_LOAD_CASES) && (!(f & EINW_ARG_OWNER_ONLY) || owner_open) ? 1 : -1);
    Change_Activity_PS(buttons_[7], (f & EINW_ARG_NO_FOLDERS) ? -1 : 1);
    Change_Activity_PS(buttons_[5], Einw_DeletionAllowed() ? 1 : -1);
    const int any_case = m.load_cases.count > 0;
    Change_Activity_PS(buttons_[8], any_case ? 1 : -1);
    Change_Activity_PS(buttons_[9], any_case ? 1 : -1);
    Change_Activity_PS(buttons_[6], any_case || m.actions.count || m.imperfections.count ? 1 : -1);
    // The switches stand in the order action, folder, load case, imperfection. The remarks command
    // in handle() tests them in the same way, and the two must agree or the button would be active
    // without effect.
    const bool remarks = (m.shown_action && m.comment_switches[0]) || (m.shown_folder && m.comment_switches[1]) ||
                         (m.shown_load_case && m.comment_switches[2]) ||
                         (m.shown_imperfection && m.comment_switches[3]);
    Change_Activity_PS(buttons_[18], remarks ? 1 : -1);
}

void EinwEditor::refresh_tree()
{
    const LoadStructure& m = Einw_Model();
    // The build reselects through the current ids; it resets them first.
    pxBuff(-1);
    Einw_ClearTree(1);
    Einw_BuildTree(0);
    redrawTreeView(g_tree);
    // Taken from the open panel because the model's current ids name no folder. The items must be
    // read after the build, which has just replaced them.
    TreeViewItem* item = m.shown_action         ? m.shown_action->tree_item
                         : m.shown_folder       ? m.shown_folder->tree_item
                         : m.shown_load_case    ? m.shown_load_case->tree_item
                         : m.shown_imperfection ? m.shown_imperfection->tree_item
                                                : nullptr;
    if (item)
        showTreeViewElement(g_tree, item, 1);
    pxBuff(1);
}

void EinwEditor::key(int k)
{
    // Takes the same way as the button, including its test whether deletion is allowed.
    if (k == EINW_KEY_DELETE) {
        handle(EINW_CMD_DELETE);
        return;
    }
    if ((k != EINW_KEY_UP && k != EINW_KEY_DOWN) || !g_tree)
        return;
    TreeViewItem* line = TreeView_Line(g_tree, TreeView_Selected(g_tree), k == EINW_KEY_UP ? -1 : 1);
    // At a heading or at the end of the tree the selection stays where it is.
    if (!line || !object_kind(TreeViewItem_Kind(line)))
        return;
    showTreeViewElement(g_tree, line, 1);
    show_panel_of(TreeViewItem_Kind(line), TreeViewItem_Object(line));
}

int EinwEditor::handle(int code)
{
    LoadStructure& m = Einw_Model();
    // Codes from 48 upwards belong to the tree. It must process the code first, because the panel
    // is chosen from the selection that results.
    if (code >= EINW_TREE_FIRST_CODE) {
        updateTreeView(g_tree, code);
        TreeViewItem* sel = TreeView_Selected(g_tree);
        if (sel)
            show_panel_of(TreeViewItem_Kind(sel), TreeViewItem_Object(sel));
        return -1;
    }
    if (code >= EINW_EV_ACTION_NUMBER && code < EINW_TREE_FIRST_CODE) {
        // The panel code reports whether its change shows in the tree, which spares a rebuild for
        // the rest.
        if (Einw_PanelEvent(code))
            refresh_tree();
        return -1;
    }
    char title[120];
    switch (code) {
    case EINW_CMD_SCHEMES:
        // A load refills the tree and shows the start panel itself.
        if (!(copy_.flags & EINW_ARG_NO_SCHEMES))
            Einw_SchemeDialog();
        break;
    case EINW_CMD_NEW_ACTION:
        // Null means that nothing was created, and the tree is left alone. Otherwise the refresh
        // comes first and gives the new record its item before its panel opens; the three commands
        // below do the same.
        if (auto* made = Einw_UserNewAction()) {
            refresh_tree();
            Einw_ShowActionPanel(made);
        }
        break;
    case EINW_CMD_NEW_LOAD_CASE:
        if (auto* made = Einw_UserNewLoadCase()) {
            refresh_tree();
            Einw_ShowLoadCasePanel(made);
        }
        break;
    case EINW_CMD_NEW_IMPERFECTION:
        if (auto* made = Einw_UserNewImperfection()) {
            refresh_tree();
            Einw_ShowImperfectionPanel(made);
        }
        break;
    case EINW_CMD_NEW_FOLDER:
        if (auto* made = Einw_UserNewFolder()) {
            refresh_tree();
            Einw_ShowFolderPanel(made);
        }
        break;
    case EINW_CMD_DELETE:
        // Tested again because the Delete key gets here without passing the button and its
        // activity.
        if (Einw_DeletionAllowed()) {
            // The tree's items go before the records they name.
            Einw_ClearTree(0);
            Einw_DeleteCurrent();
            refresh_tree();
            Einw_ShowOpenPanel();
            // If no object is left to show, the start panel fills the area.
            if (!m.shown_action && !m.shown_folder && !m.shown_load_case && !m.shown_imperfection)
                Einw_ShowStartPanel();
        }
        break;
    case EINW_CMD_RENUMBER:
        // The item texts contain the numbers, so they have to be written anew.
        if (Einw_RenumberDialog())
            refresh_tree();
        break;
    case EINW_CMD_OVERVIEW:
        Einw_LoadCaseOverview();
        break;
    case EINW_CMD_CHECK:
        Einw_StateCheckDialog();
        break;
    case EINW_CMD_ABORT:
        // Ends the loop in Edit_RunSheet. close() then leaves the host's ids unchanged, while the
        // result 1 below has them written back.
        return 0;
    case EINW_CMD_FINISH:
        return 1;
    case EINW_CMD_HELP:
        Helpview(m.help_topic);
        break;
    case EINW_CMD_IMPORT:
        if (m.import_hook) {
            // The hook may replace records, so the items are removed while the records they point
            // to still exist.
            Einw_ClearTree(0);
            m.import_hook();
            refresh_tree();
        }
        break;
    case EINW_CMD_MOVED:
        if (g_tree) {
            // The tree is shifted only by what was added since the last move. Shifts of 30 and
            // then 50 move it by 30 and then by 20.
            redrawTreeViewEx(g_tree, dx_ - seen_dx_, dy_ - seen_dy_);
            seen_dx_ = dx_;
            seen_dy_ = dy_;
        }
        break;
    case EINW_CMD_KEY:
        key(getkey());
        break;
    case EINW_CMD_GROUP_NAMES:
        Einw_AltGroupNamesDialog();
        break;
    case EINW_CMD_DISPLAY:
        Einw_DisplayOptionsDialog();
        break;
    case EINW_CMD_REMARKS:
        // Edits the remarks of the first open object whose switch is on. The returned pointer
        // replaces the old one, and a title beyond 119 characters is cut off.
        if (m.shown_action && m.comment_switches[0]) {
            std::snprintf(title, sizeof title, "Anmerkungen zur Einwirkung %d: %s", m.shown_action->number,
                          Trim_Blanks(m.shown_action->name));
            m.shown_action->comment = Edit_User_Comment(m.shown_action->comment, title);
        } else if (m.shown_folder && m.comment_switches[1]) {
            std::snprintf(title, sizeof title, "Anmerkungen zum Lastfallordner %s", Trim_Blanks(m.shown_folder->name));
            m.shown_folder->comment = Edit_User_Comment(m.shown_folder->comment, title);
        } else if (m.shown_load_case && m.comment_switches[2]) {
            std::snprintf(title, sizeof title, "Anmerkungen zum Lastfall %d: %s", m.shown_load_case->number,
                          Trim_Blanks(m.shown_load_case->name));
            m.shown_load_case->comment = Edit_User_Comment(m.shown_load_case->comment, title);
        } else if (m.shown_imperfection && m.comment_switches[3]) {
            std::snprintf(title, sizeof title, "Anmerkungen zur Imperfektion %d: %s", m.shown_imperfection->number,
                          Trim_Blanks(m.shown_imperfection->name));
            m.shown_imperfection->comment = Edit_User_Comment(m.shown_imperfection->comment, title);
        }
        break;
    default:
        break;
    }
    return -1;
}

void EinwEditor::close(int result)
{
    LoadStructure& m = Einw_Model();
    // Adds the distance the user moved the sheet, so that it opens there next time.
    g_main_place.cx += dx_;
    g_main_place.cy += dy_;
    Einw_WarnLoadCaseLimit();
    // The model outlives the tree, so its item pointers are reset before the tree is deleted.
    Einw_ClearTree(0);
    if (g_tree)
        deleteTreeView(g_tree);
    g_tree = nullptr;
    g_root = nullptr;
    Undefine_Prop_Sheet();
    // After an abort, or without a record, nothing is written back.
    if (result == 1 && args_) {
        args_->action_id = m.current_action_id;
        args_->load_case_id = m.current_load_case_id;
        args_->imperfection_id = m.current_imperfection_id;
    }
    // The restrictions belong to one run of the editor and must not affect later work on the
    // model.
    Einw_Restrictions() = EinwRestrictions();
}

// The editor lives on the stack until the loop ends, which keeps the addresses handed to the sheet
// valid.
int Einw_EditDialog(ActionsEditorArgs* args)
{
    EinwEditor editor;
    editor.open(args);
    return Edit_RunSheet(editor);
}

int Einw_EditDialogDefault() { return Einw_EditDialog(nullptr); }
