// The panels of the actions editor on its sheet: rows of folders and
// imperfections, showing and hiding the panels with the activity rules, the
// row events, and the sheet of the alternative-group names.
#include "editors/einw_panels.h"

#include "base/textutil.h"
#include "editors/einw_doc.h"
#include "editors/einw_kinds.h"
#include "editors/einw_model.h"
#include "platform/zudibutton.h"
#include "platform/zudizarada.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace {

// The Add calls hand the sheet the addresses of these fields, and Einw_PanelEvent later reads the
// entered values out of them. They therefore have to outlive the sheet and keep their place in
// memory.
EinwFolderPanel g_folder_panel;
EinwImperfectionPanel g_imperfection_panel;
struct Place {
    bool placed = false;
    int cx = 0, cy = 0;
};
// Centre of the sheet for the alternative-group names, kept between openings. It starts in the
// middle of the screen and takes over the distance the sheet was dragged, whether it is closed
// with OK or cancelled.
Place g_names_place;
// Set by Einw_AddFolderRows alone, although text, lines and separator use it for all panels. That
// function therefore has to run before a panel is shown, or the texts land relative to 0, 0 or to
// an old position.
int g_px = 0, g_py = 0;  // origin of the panel area

// A panel text; bold is drawn a second time one pixel to the right, grey
// in the sheet's grey.
void text(int dx, int dy, const char* t, bool bold = false, bool grey = false, int font = 0x1000)
{
    Draw_Funny_Text_to_PS(g_px + dx, g_py + dy, t, font, grey ? 1 : 0);
    if (bold)
        Draw_Funny_Text_to_PS(g_px + dx + 1, g_py + dy, t, font, grey ? 1 : 0);
}
void lines(int dx, int dy, std::initializer_list<const char*> ts, bool grey = false, int font = 0x1000)
{
    // Successive lines stand 14 pixels apart: two lines starting at 160 are drawn at 160 and 174.
    // The offset is passed by value, so the caller's position stays as it was.
    for (const char* t : ts) {
        text(dx, dy, t, false, grey, font);
        dy += 14;
    }
}
void separator(int dy) { Draw_Funny_Line_to_PS(g_px, g_py + dy, g_px + 280, g_py + dy, 3); }
const int SMALL_FONT = 0x1002;

void state(int handle, int s)
{
    // A negative handle stands for a row that is not on the sheet and is skipped, so the show and
    // hide functions can run through their handles without checking them first.
    if (handle >= 0)
        Change_Activity_PS(handle, s);
}

// Turns a blank-padded record name into the text of an entry field. The result is cut to the
// field's size and terminated.
void copy_name(char* to, size_t size, const char* name) { std::snprintf(to, size, "%s", Trim_Blanks(name)); }

// Fills an action choice list with "%d: %s" of every action; the position
// of the action (0 for none or an action not in the list).
int fill_actions(int list, const ActionEntry* chosen)
{
    // The counter i advances with the actions, so a list position equals the 0-based position in
    // the model's action list. The event code relies on this when it turns a chosen position back
    // into an action with Einw_ActionAt.
    int pos = 0, i = 0;
    size_t used = 0;
    char text[64];
    for (ActionEntry* a = Einw_Model().actions.head; a; a = a->next, ++i) {
        std::snprintf(text, sizeof text, "%d: %s", a->number, Trim_Blanks(a->name));
        // Counts the terminator too: "12: Wind" takes 8 + 1 = 9 bytes. The sum is tested before
        // the entry is added, so the entry that would pass 2950 is left out along with those after
        // it.
        used += std::strlen(text) + 1;
        if (used > 2950)
            break;  // the list's text store is full
        Fill_Stringlist_of_PS(list, 0, text);
        if (a == chosen)
            pos = i;
    }
    // Position 0 is also that of the first action, so the result alone does not tell "none" from
    // "first". The load-case panel keeps the difference in its no_action field.
    return pos;
}

// Translates a stored code into its position among the offered choices. With load-case types {1,
// 2} offered, type 2 gives 1; type 999 is not offered there and falls back to 0, the first entry.
int offered_position(const int* offered, int count, int value)
{
    for (int i = 0; i < count; ++i)
        if (offered[i] == value)
            return i;
    return 0;
}

// Panel numbers here are 0 action, 1 folder, 2 load case and 3 imperfection; -1 matches none of
// them and hides all four. Hiding also clears the panel's shown object in the model, so this has
// to run before Einw_OpenPanelOf enters the new one.
void hide_all_but(int keep)
{
    if (keep != 0)
        Einw_HideActionPanel();
    if (keep != 1)
        Einw_HideFolderPanel();
    if (keep != 2)
        Einw_HideLoadCasePanel();
    if (keep != 3)
        Einw_HideImperfectionPanel();
}

} // namespace

EinwFolderPanel& Einw_FolderPanel() { return g_folder_panel; }
EinwImperfectionPanel& Einw_ImperfectionPanel() { return g_imperfection_panel; }

void Einw_AddFolderRows(int x, int y)
{
    EinwFolderPanel& p = g_folder_panel;
    // Drops the handles and values of an earlier sheet before the rows are added anew.
    p = EinwFolderPanel();
    g_px = x;
    g_py = y;
    const LoadStructure& m = Einw_Model();
    p.name_field = Add_Text_Field_to_PS(x + 10, y + 24, 31, p.name, sizeof p.name, EINW_EV_FOLDER_NAME);
    p.action_list = Add_Stringlist_to_PS(x + 10, y + 70, 0, EINW_EV_FOLDER_ACTION, 0, 0, 0, &p.action_index);
    p.parent_list = Add_Stringlist_to_PS(x + 10, y + 116, 0, EINW_EV_FOLDER_PARENT, 0, 0, 0, &p.parent_index);
    p.kind_list = Add_Stringlist_to_PS(x + 10, y + 196, 0, EINW_EV_FOLDER_KIND, 0, 0, 0, &p.kind_index);
    for (int i = 0; i < m.offered_folder_kind_count; ++i) {
        // Entries go in by the order of the offered kinds, so a list position is not the kind code
        // itself. With {0, 1, 2} both agree, but with {1, 999} position 1 would mean 999;
        // offered_position does the translation when the panel is shown.
        const int k = m.offered_folder_kinds[i];
        Fill_Stringlist_of_PS(p.kind_list, 0,
                              k == 0     ? "allgemein additiv"
                              : k == 1   ? "allgemein alternativ"
                              : k == 2   ? "brückenbauspezifisch"
                              : k == 999 ? "aufteilen"
                                         : "?????");
    }
    p.bridge_list = Add_Stringlist_to_PS(x + 10, y + 240, 0, EINW_EV_FOLDER_BRIDGE, 0, 0, 0, &p.bridge_index);
    // All 27 bridge types go in by rising code, so here position and bridge_type are the same
    // number. Showing the panel and the bridge event copy it without translation; leaving out or
    // reordering an entry would break that.
    for (int t = 0; t <= 26; ++t)
        Fill_Stringlist_of_PS(p.bridge_list, 0, Einw_BridgeTypeName(t));
    // The rows are created once and start hidden; Einw_ShowFolderPanel later switches them on by
    // the folder's row states.
    for (int h : {p.name_field, p.action_list, p.parent_list, p.kind_list, p.bridge_list})
        state(h, EINW_ROW_HIDDEN);
}

void Einw_AddImperfectionRows(int x, int y)
{
    EinwImperfectionPanel& p = g_imperfection_panel;
    p = EinwImperfectionPanel();
    p.number_field = Add_Float_to_PS(x + 120, y, 4, "%4.0f", 0, 0, &p.number, EINW_EV_IMP_NUMBER);
    p.name_field = Add_Text_Field_to_PS(x + 120, y + 24, 24, p.name, sizeof p.name, EINW_EV_IMP_NAME);
    // Both buttons share p.type and carry the values 1 and 2, which are the type codes of the
    // imperfection record, so no translation is needed in either direction.
    p.type_options[0] = Add_Alternativ_Button_to_PS(x, y + 64, 0, CHBOX_BUTTON_LAYOUT, &p.type, 1, EINW_EV_IMP_TYPE);
    p.type_options[1] =
        Add_Alternativ_Button_to_PS(x + 120, y + 64, 0, CHBOX_BUTTON_LAYOUT, &p.type, 2, EINW_EV_IMP_TYPE);
    p.eigenform_field = Add_Float_to_PS(x + 230, y + 120, 5, "%5.0f", 0, 0, &p.eigenform, EINW_EV_IMP_EIGENFORM);
    p.eccentricity_field =
        Add_Float_to_PS(x + 230, y + 152, 5, "%5.2f", 0, 0, &p.eccentricity, EINW_EV_IMP_ECCENTRICITY);
    p.creep_field = Add_Float_to_PS(x + 230, y + 176, 5, "%5.2f", 0, 0, &p.creep, EINW_EV_IMP_CREEP);
    // Eight visible lines of (load case, factor).
    p.table = Add_Tabel_to_PS(x, y + 210, x + 150, y + 210 + 8 * 18, EINW_EV_IMP_PAIRS);
    // The order of the columns matters: showing the panel and the pairs event address the load
    // case as column 0 and the factor as column 1.
    Add_Doub_Column_to_Tabel(p.table, "Lastfall", 5, "%4.0f");
    Add_Doub_Column_to_Tabel(p.table, "Faktor", 6, "%5.3f");
    for (int h : {p.number_field, p.name_field, p.type_options[0], p.type_options[1], p.eigenform_field,
                  p.eccentricity_field, p.creep_field, p.table})
        state(h, EINW_ROW_HIDDEN);
}

void Einw_HideActionPanel()
{
    EinwActionPanel& p = Einw_ActionPanel();
    for (int h : {p.number_field, p.name_field, p.fatigue_box, p.fatigue_help, p.kled_auto_box, p.kled_list,
                  p.kled_help})
        state(h, EINW_ROW_HIDDEN);
    for (int h : p.kind_options)
        state(h, EINW_ROW_HIDDEN);
    for (int h : p.type_options)
        state(h, EINW_ROW_HIDDEN);
    // Without a shown action, Einw_PanelEvent ignores events from these rows and
    // Einw_ShowOpenPanel does not bring the panel back. The record itself is untouched.
    Einw_Model().shown_action = nullptr;
}

void Einw_HideFolderPanel()
{
    EinwFolderPanel& p = g_folder_panel;
    for (int h : {p.name_field, p.action_list, p.parent_list, p.kind_list, p.bridge_list})
        state(h, EINW_ROW_HIDDEN);
    Einw_Model().shown_folder = nullptr;
}

void Einw_HideLoadCasePanel()
{
    EinwLoadCasePanel& p = Einw_LoadCasePanel();
    for (int h : {p.number_field, p.name_field, p.action_list, p.no_action_box, p.folder_list, p.type_list})
        state(h, EINW_ROW_HIDDEN);
    for (int h : p.group_options)
        state(h, EINW_ROW_HIDDEN);
    Einw_Model().shown_load_case = nullptr;
}

void Einw_HideImperfectionPanel()
{
    EinwImperfectionPanel& p = g_imperfection_panel;
    for (int h : {p.number_field, p.name_field, p.type_options[0], p.type_options[1], p.eigenform_field,
                  p.eccentricity_field, p.creep_field, p.table})
        state(h, EINW_ROW_HIDDEN);
    Einw_Model().shown_imperfection = nullptr;
}

void Einw_ShowActionPanel(ActionEntry* a)
{
    if (!a)
        return;
    LoadStructure& m = Einw_Model();
    // The other panels go first, because hiding them clears their shown objects; afterwards this
    // action is entered as the open one. The action's own rows are not hidden, as they get their
    // new states below.
    hide_all_but(0);
    Einw_OpenPanelOf(EINW_NODE_ACTION, a);
    EinwActionPanel& p = Einw_ActionPanel();
    p.number = a->number;
    copy_name(p.name, sizeof p.name, a->name);
    p.kind = a->kind;
    p.type = a->type;
    p.fatigue = a->fatigue_relevant;
    p.kled_auto = a->kled_auto;
    p.kled_class = a->kled_class;
    // Remembers the type of the action shown last, so merely opening an action changes this
    // setting as well.
    m.last_action_type = a->type;
    int kinds[7], types[11];
    // The row rules decide from norm and kind which kinds and types can be chosen; the results are
    // applied to the option handles by index, seven kinds and eleven types.
    Einw_ActionRowStates(m.norm_type, a->kind, kinds, types);
    state(p.number_field, EINW_ROW_ACTIVE);
    state(p.name_field, EINW_ROW_ACTIVE);
    for (int k = 0; k < 7; ++k)
        state(p.kind_options[k], kinds[k]);
    for (int t = 0; t < 11; ++t)
        state(p.type_options[t], types[t]);
    const bool bridge = m.norm_type == 5;
    // Bridge design (norm 5) suppresses both option groups, whatever the two option queries
    // answer.
    const bool fatigue = !bridge && Einw_FatigueOptionShown(), kled = !bridge && Einw_KledOptionShown();
    state(p.fatigue_box, fatigue ? EINW_ROW_ACTIVE : EINW_ROW_HIDDEN);
    state(p.fatigue_help, fatigue ? EINW_ROW_ACTIVE : EINW_ROW_HIDDEN);
    state(p.kled_auto_box, kled ? EINW_ROW_ACTIVE : EINW_ROW_HIDDEN);
    state(p.kled_help, kled ? EINW_ROW_ACTIVE : EINW_ROW_HIDDEN);
    // The class list has three states: hidden without the KLED option, visible but locked while
    // the class is set automatically, and open for a choice otherwise.
    state(p.kled_list, !kled ? EINW_ROW_HIDDEN : a->kled_auto ? EINW_ROW_INACTIVE : EINW_ROW_ACTIVE);
    text(0, -6, "Einwirkung", true);
    text(80, -6, "(Nummer und Bezeichnung)");
    // In bridge design the explanation replaces the remaining texts, and the early return keeps
    // the separators and norm texts below from being drawn over it.
    if (bridge) {
        separator(200);
        lines(0, 220, {"Bei den Nachweisen im Brückenbau", "nach EC2-2, FB101/102 und DIN 1072/4227",
                       "werden die überlagerungstechnischen", "Eigenschaften der Lastfälle allein",
                       "über die Lastfallordner und deren", "brückenbauspezifischen Typisierungen", "gesteuert."});
        return;
    }
    separator(50);
    // Below the block of eleven types at 20 pixels each: 56 + 220 + 4 = 280. The line for the
    // options underneath follows at 56 + 220 + 60 = 336.
    separator(56 + 20 * 11 + 4);
    if (fatigue || kled)
        separator(56 + 20 * 11 + 60);
    if (kled)
        text(0, 56 + 20 * 11 + 40, "KLED:");
    const int n = m.norm_type, k = a->kind;
    // Norm 0 greys the headings unless the kind is 2; norm 1 greys its heading for kinds 1 and 6.
    // Kind 3, for example, gives grey under norm 0 and normal text under norm 1. The branches for
    // norms 2 to 4 do not use the flag.
    const bool grey = n == 0 ? k != 2 : n == 1 ? (k == 1 || k == 6) : false;
    const int tx = 300, ty = 50;
    static const char* const classify[] = {"nicht gekennzeichnete", "Einträge verhalten sich", "wie veränderliche Lasten!"};
    static const char* const needless[] = {"eine Klassifizierung ", "veränderlicher Lasten", "nicht erforderlich."};
    if (n == 0) {
        text(tx, ty, "Nutzlast:", false, grey);
        text(tx, ty + 60, "Verkehrslast:", false, grey);
    } else if (n == 1) {
        text(tx, ty, "Nutzlast", false, grey);
        lines(tx, ty + 150, {classify[0], classify[1], classify[2]}, false, SMALL_FONT);
    } else if (n >= 2 && n <= 4) {
        if (n == 2)
            lines(tx, ty, {"Einstellungen zur", "Festlegung der", "Teilsicherheitsbeiwerte"}, false, SMALL_FONT);
        else
            text(tx, ty, n == 3 ? "DIN 1045 ('88)" : "DIN 1052 ('88)");
        lines(tx, ty + 50, {classify[0], classify[1], classify[2]}, false, SMALL_FONT);
        text(tx, ty + 100, n == 2 ? "nach DIN 18800 ist" : n == 3 ? "nach DIN 1045 ('88) ist" : "nach DIN 1052 ('88) ist",
             false, false, SMALL_FONT);
        lines(tx, ty + 114, {needless[0], needless[1], needless[2]}, false, SMALL_FONT);
    }
}

void Einw_ShowFolderPanel(FolderEntry* f)
{
    if (!f)
        return;
    LoadStructure& m = Einw_Model();
    hide_all_but(1);
    Einw_OpenPanelOf(EINW_NODE_FOLDER, f);
    EinwFolderPanel& p = g_folder_panel;
    copy_name(p.name, sizeof p.name, f->name);
    // The lists are emptied before refilling, since filling appends and the entries would
    // otherwise pile up with each display.
    Truncate_Stringlist_of_PS(p.action_list, 0);
    p.action_index = fill_actions(p.action_list, f->action);
    Truncate_Stringlist_of_PS(p.parent_list, 0);
    // Leaves out this folder and everything below it, so a folder cannot be put into its own
    // subtree. The call also renumbers the folders' serials, which the next line depends on.
    Einw_FillFolderChoice(p.parent_list, f, f->action);
    // Entry 0 is "kein Lastfallordner" and the listed folders follow with serials from 1, so a
    // serial is the list position: a parent with serial 3 is entry 3. A parent that no longer
    // fitted into the list has serial 0 and shows as none. Read before the fill, the serial could
    // stem from another list.
    p.parent_index = f->parent ? f->parent->serial : 0;
    const EinwFolderRowStates s = Einw_FolderRowStates(f, m.norm_type);
    // The kind shown comes from the row rules and not straight from the folder. It may therefore
    // differ from the stored kind, and the text about the bridge type below follows the shown one
    // too.
    p.kind_index = offered_position(m.offered_folder_kinds, m.offered_folder_kind_count, s.shown_kind);
    p.bridge_index = f->bridge_type;
    state(p.name_field, s.name);
    state(p.action_list, s.action_list);
    state(p.parent_list, s.parent_list);
    state(p.kind_list, s.kind_list);
    state(p.bridge_list, s.bridge_list);
    text(0, 10, "Lastfallordnerbezeichnung", true);
    text(0, 60, "gehört zur Einwirkung");
    text(0, 106, "in Lastfallordner");
    separator(140);
    lines(0, 160, {"alle Elemente der nächsten Ebene in diesem", "Ordner verhalten sich überlagerungstechnisch"});
    if (m.norm_type == 5)
        text(200, 196, "brückenbauspezifisch");
    if (s.shown_kind == 2)
        text(0, 228, "und sind vom Typ");
    separator(270);
    lines(0, 290, {"Dieser Ordner entspricht einer Extremierung", "seiner Elemente und ist vom Typ"});
    // A folder without a parent is combined additively at the top level; for a nested one the text
    // points to the parent, whose kind governs its elements. The longest parent name has 31
    // characters, so with "siehe " 37 characters go into the 64 bytes.
    if (!f->parent) {
        text(0, 322, "additiv", true);
    } else {
        char t[64];
        std::snprintf(t, sizeof t, "siehe %s", Trim_Blanks(f->parent->name));
        text(20, 322, t);
    }
}

void Einw_ShowLoadCasePanel(LoadCaseEntry* lc)
{
    if (!lc)
        return;
    LoadStructure& m = Einw_Model();
    hide_all_but(2);
    Einw_OpenPanelOf(EINW_NODE_LOAD_CASE, lc);
    EinwLoadCasePanel& p = Einw_LoadCasePanel();
    p.number = lc->number;
    copy_name(p.name, sizeof p.name, lc->name);
    Truncate_Stringlist_of_PS(p.action_list, 0);
    p.action_index = fill_actions(p.action_list, lc->action);
    // Needed beside action_index, which is 0 both for a load case without action and for one of
    // the first action.
    p.no_action = lc->action == nullptr;
    p.type_index = offered_position(m.offered_load_case_types, m.offered_load_case_type_count, lc->type);
    p.group = lc->alt_group;
    Truncate_Stringlist_of_PS(p.folder_list, 0);
    // Nothing is excluded here, because a load case holds no folders and cannot close a cycle. As
    // in the folder panel, the fill sets the serials and has to come before folder_index is taken
    // from them.
    Einw_FillFolderChoice(p.folder_list, nullptr, lc->action);
    p.folder_index = lc->folder ? lc->folder->serial : 0;
    const EinwLoadCaseRowStates s = Einw_LoadCaseRowStates(lc, lc->type, m.norm_type);
    state(p.number_field, s.number);
    state(p.name_field, s.name);
    state(p.no_action_box, s.none_box);
    state(p.action_list, s.action_list);
    state(p.folder_list, s.folder_list);
    state(p.type_list, s.type_list);
    for (int h : p.group_options)
        state(h, s.groups);
    text(0, -6, "Lastfall", true);
    text(70, -6, "(Nummer und Bezeichnung)");
    text(0, 60, "gehört zur Einwirkung");
    text(0, 84, "in Lastfallordner");
    text(420, 60, "keine");
    separator(100);
    separator(118);
    // Three texts exclude one another. Inside a folder the type is read from the folder; outside
    // one, bridge design shows a warning, and the other norms show the headings for the load
    // case's own type and group.
    if (lc->folder) {
        text(0, 140, "Lastfalltyp siehe Ordner");
        text(20, 156, Trim_Blanks(lc->folder->name));
    } else if (m.norm_type == 5) {
        lines(0, 140, {"Ein Lastfall, der keinem brückenbau-", "spezifischen Lastfallordner zugeordnet",
                       "ist, kann bei den Nachweisen nicht", "berücksichtigt werden!"});
    } else {
        text(0, 108, "Lastfalltyp:");
        text(0, 124, "Gruppenzuordnung");
    }
}

void Einw_ShowImperfectionPanel(ImperfectionEntry* im)
{
    if (!im)
        return;
    const LoadStructure& m = Einw_Model();
    hide_all_but(3);
    Einw_OpenPanelOf(EINW_NODE_IMPERFECTION, im);
    EinwImperfectionPanel& p = g_imperfection_panel;
    p.number = im->number;
    copy_name(p.name, sizeof p.name, im->name);
    p.type = im->type;
    p.eigenform = im->eigenform;
    p.eccentricity = im->eccentricity;
    p.creep = im->creep_coefficient;
    std::vector<double> cases, factors;
    // A record with a pair count but no pair array is shown with an empty table. Both vectors grow
    // together, so the two columns get the same length.
    for (int i = 0; i < im->pair_count && im->pairs; ++i) {
        cases.push_back(im->pairs[i].load_case);
        factors.push_back(im->pairs[i].factor);
    }
    // Cleared first, so that rows of an imperfection with more pairs do not remain under a shorter
    // list.
    Destroy_Tabel_Contents(p.table);
    Fill_Doub_Column_of_Tabel(p.table, 0, cases.data(), int(cases.size()));
    Fill_Doub_Column_of_Tabel(p.table, 1, factors.data(), int(factors.size()));
    const EinwImperfectionRowStates s = Einw_ImperfectionRowStates(im, m.imperfection_types);
    state(p.number_field, s.number);
    state(p.name_field, s.name);
    state(p.type_options[0], s.manual);
    state(p.type_options[1], s.eigenvalue);
    for (int h : {p.eigenform_field, p.eccentricity_field, p.creep_field, p.table})
        state(h, s.eigen_rows);
    text(0, -6, "Imperfektion", true);
    text(95, -6, "(Nummer und Bezeichnung)");
    separator(40);
    separator(90);
    text(0, 56, "Imperfektionstyp");
    // The texts for the buckling shape are grey unless the type is 2 (Eigenwert). The matching
    // input rows get their common state from the row rules instead.
    const bool grey = im->type != 2;
    lines(0, 104, {"Knickform zur Berücksichtigung", "des Kriechens im Stahlbetonbau"}, grey);
    text(0, 134, "ausgewählte Eigenform  . . . . . . .", false, grey);
    lines(0, 152, {"zusätzliche Ausmitte für", "Knickfigur in m  . . . . . . . . . . . . . ."}, grey);
    text(0, 190, "Kriechzahl für Dauerlast . . . . . . .", false, grey);
    text(0, 206, "Lastfall", false, grey);
    text(60, 206, "Faktor", false, grey);
    lines(170, 230, {"Lastkollektiv, das", "die kriecherzeugende", "Dauerlast repräsentiert"}, grey);
}

void Einw_ShowUnassignedPanel()
{
    hide_all_but(-1);
    // Entering this node arms the deletion of the load cases without action. It follows the hiding
    // of the panels, and the current ids are set to -1 afterwards, so no single object counts as
    // current while the whole group is open.
    Einw_OpenPanelOf(EINW_NODE_UNASSIGNED, nullptr);
    LoadStructure& m = Einw_Model();
    m.current_action_id = m.current_load_case_id = m.current_imperfection_id = -1;
    lines(40, 20, {"Dieser Ordner enthält Lastfälle", "ohne Einwirkungszuordnung. Diese",
                   "werden von den Nachweisen ignoriert.", "Klicken Sie auf das Mülleimersymbol,",
                   "um den Ordner mit all seinen Last-", "fällen zu löschen. Bedenken Sie, dass",
                   "dabei gegebenenfalls auch die den", "Lastfällen zugeordneten Lastbilder", "verloren gehen."});
}

void Einw_ShowStartPanel()
{
    hide_all_but(-1);
    // Node kind -1 is none of the tree's kinds and no object is passed, so the start panel stands
    // for no selection.
    Einw_OpenPanelOf(-1, nullptr);
    LoadStructure& m = Einw_Model();
    m.current_action_id = m.current_load_case_id = m.current_imperfection_id = -1;
    lines(40, 20, {"Klicken Sie auf den nebenstehend", "dargestellten Button, um eine", "neue Einwirkung zu erzeugen."});
    if (m.actions.count > 0)
        lines(40, 90, {"Klicken Sie im Baumfenster auf", "eine der bereits eingerichteten",
                       "Einwirkungen, um ihre Eigenschaften", "zu bearbeiten."});
}

// Shows the open panel again from the model, overwriting sheet values that have not been stored
// yet. Without a shown object, as after the start panel or the one for unassigned load cases,
// nothing is drawn.
void Einw_ShowOpenPanel()
{
    LoadStructure& m = Einw_Model();
    if (m.shown_action)
        Einw_ShowActionPanel(m.shown_action);
    else if (m.shown_folder)
        Einw_ShowFolderPanel(m.shown_folder);
    else if (m.shown_load_case)
        Einw_ShowLoadCasePanel(m.shown_load_case);
    else if (m.shown_imperfection)
        Einw_ShowImperfectionPanel(m.shown_imperfection);
}

// Carries a sheet event into the object of the open panel; an event whose panel has no shown
// object has no effect and gives 0. The answer is 1 for changed numbers, names and assignments to
// an action or folder. Changes of kind, type, group or imperfection values give 0 although the
// record may have changed, so 0 does not mean "nothing happened".
int Einw_PanelEvent(int code)
{
    LoadStructure& m = Einw_Model();
    ActionEntry* a = m.shown_action;
    FolderEntry* f = m.shown_folder;
    LoadCaseEntry* lc = m.shown_load_case;
    ImperfectionEntry* im = m.shown_imperfection;
    EinwActionPanel& ap = Einw_ActionPanel();
    EinwLoadCasePanel& lp = Einw_LoadCasePanel();
    EinwFolderPanel& fp = g_folder_panel;
    EinwImperfectionPanel& ip = g_imperfection_panel;
    switch (code) {
    case EINW_EV_ACTION_NUMBER:
        return a && Einw_OnNumberEntered(0, a, &ap.number);
    case EINW_EV_ACTION_NAME:
        return a && Einw_SetName(a->name, EINW_ACTION_NAME, ap.name);
    case EINW_EV_ACTION_KIND:
        // An accepted kind shows the panel again, because the selectable types and the grey texts
        // depend on it.
        if (a && Einw_OnActionKindChanged(a, ap.kind))
            Einw_ShowActionPanel(a);
        return 0;
    case EINW_EV_ACTION_TYPE:
        if (a && Einw_OnActionTypeChanged(a, ap.type)) {
            m.last_action_type = a->type;
            Einw_ShowActionPanel(a);
        }
        return 0;
    case EINW_EV_FATIGUE:
        if (a)
            Einw_OnFatigueChanged(a, ap.fatigue);
        return 0;
    case EINW_EV_FATIGUE_HELP:
        Einw_FatigueHint();
        return 0;
    case EINW_EV_KLED_CLASS:
        if (a)
            Einw_OnKledClassChanged(a, ap.kled_class);
        return 0;
    case EINW_EV_KLED_HELP:
        Einw_KledHint();
        return 0;
    case EINW_EV_KLED_AUTO:
        // Shown again because the class list switches between locked and open with this flag.
        if (a && Einw_OnKledAutoChanged(a, ap.kled_auto))
            Einw_ShowActionPanel(a);
        return 0;
    case EINW_EV_FOLDER_NAME:
        return f && Einw_SetName(f->name, EINW_FOLDER_NAME, fp.name);
    case EINW_EV_FOLDER_ACTION:
        if (f && Einw_OnFolderActionChosen(f, fp.action_index)) {
            // The parent list holds folders of one action only, so after a change of action it has
            // to be filled anew.
            Einw_ShowFolderPanel(f);
            return 1;
        }
        return 0;
    case EINW_EV_FOLDER_KIND:
        if (f) {
            Einw_OnFolderKindChosen(f, fp.kind_index);
            // Runs whatever the handler did: the position is worked out again from the folder, so
            // a choice that was not taken over jumps back.
            Einw_ShowFolderPanel(f);
        }
        return 0;
    case EINW_EV_FOLDER_PARENT:
        if (f && Einw_OnFolderParentChosen(f, fp.parent_index)) {
            Einw_ShowFolderPanel(f);
            return 1;
        }
        if (f)
            fp.parent_index = f->parent ? f->parent->serial : 0;  // a refused choice goes back
        return 0;
    case EINW_EV_FOLDER_BRIDGE:
        // The position is the bridge type itself; one outside 0 to 26 is ignored and the old type
        // stays.
        if (f && fp.bridge_index >= 0 && fp.bridge_index <= 26)
            f->bridge_type = fp.bridge_index;
        return 0;
    case EINW_EV_LC_NUMBER:
        return lc && Einw_OnNumberEntered(1, lc, &lp.number);
    case EINW_EV_LC_NAME:
        if (lc && Einw_SetName(lc->name, EINW_LOAD_CASE_NAME, lp.name)) {
            // The label text contains the name ("%d: %s"), so it has to be rebuilt for the choice
            // lists when the name changes.
            Einw_RefreshTexts(lc);
            return 1;
        }
        return 0;
    case EINW_EV_LC_ACTION:
        if (lc && Einw_OnLoadCaseActionChosen(lc, lp.action_index)) {
            Einw_ShowLoadCasePanel(lc);
            return 1;
        }
        return 0;
    case EINW_EV_LC_NO_ACTION:
        // Clearing the box gives back the action still chosen in the list.
        if (lc) {
            // A case shown without action has list position 0, so clearing the box right away
            // gives it the first action. With no actions in the model there is none to give, and
            // the case stays unassigned.
            Einw_SetLoadCaseAction(lc, lp.no_action ? nullptr : Einw_ActionAt(lp.action_index));
            Einw_ShowLoadCasePanel(lc);
            return 1;
        }
        return 0;
    case EINW_EV_LC_TYPE:
        if (lc && Einw_OnLoadCaseTypeChosen(lc, lp.type_index))
            Einw_ShowLoadCasePanel(lc);
        return 0;
    case EINW_EV_LC_GROUP:
        // Groups count from 1 to 10 here, unlike the 0-based index of the names dialog. The choice
        // is also remembered as the last group used.
        if (lc && lp.group != lc->alt_group && lp.group >= 1 && lp.group <= EINW_ALT_GROUPS) {
            lc->alt_group = lp.group;
            m.last_alt_group = lp.group;
        }
        return 0;
    case EINW_EV_LC_FOLDER:
        if (lc && Einw_OnLoadCaseFolderChosen(lc, lp.folder_index)) {
            Einw_ShowLoadCasePanel(lc);
            return 1;
        }
        return 0;
    case EINW_EV_IMP_NUMBER:
        return im && Einw_OnNumberEntered(2, im, &ip.number);
    case EINW_EV_IMP_NAME:
        if (im && Einw_SetName(im->name, EINW_LOAD_CASE_NAME, ip.name)) {
            Einw_RefreshTexts(im);
            return 1;
        }
        return 0;
    case EINW_EV_IMP_TYPE:
        if (im) {
            Einw_OnImperfectionTypeChosen(im, ip.type);
            Einw_ShowImperfectionPanel(im);
        }
        return 0;
    case EINW_EV_IMP_EIGENFORM:
        // The field delivers a floating-point value, and converting a NaN or a number beyond the
        // int range would be undefined. The limit of 2e9 lies below 2147483647; 2.6 becomes 3,
        // while 3e9 leaves the old value in place.
        if (im && std::isfinite(ip.eigenform) && std::fabs(ip.eigenform) < 2e9)
            im->eigenform = int(std::lround(ip.eigenform));
        return 0;
    case EINW_EV_IMP_ECCENTRICITY:
        if (im)
            im->eccentricity = ip.eccentricity;
        return 0;
    case EINW_EV_IMP_CREEP:
        if (im)
            im->creep_coefficient = ip.creep;
        return 0;
    case EINW_EV_IMP_PAIRS:
        if (im) {
            // The whole table is read back and replaces the pairs as a unit. An empty table or a
            // negative length gives empty vectors, which hands over zero pairs.
            const int n = Inquire_Tabel_Length(ip.table);
            std::vector<double> cases(size_t(n > 0 ? n : 0)), factors(size_t(n > 0 ? n : 0));
            if (n > 0) {
                Get_Doub_Column_of_Tabel(ip.table, 0, cases.data(), n);
                Get_Doub_Column_of_Tabel(ip.table, 1, factors.data(), n);
            }
            Einw_SetImperfectionPairs(im, cases.data(), factors.data(), int(cases.size()));
        }
        return 0;
    default:
        return 0;
    }
}

int Einw_AltGroupNamesDialog()
{
    LoadStructure& m = Einw_Model();
    if (!g_names_place.placed)
        g_names_place = {true, NPIXEL_X / 2, NPIXEL_Y / 2};
    // The sheet measures 386 by 236 pixels around the stored centre: 640, 512 gives corners 447,
    // 394 and 833, 630. The frame check gets the corners by address, so the positions below are
    // taken from the values it leaves.
    int x1 = g_names_place.cx - 193, y1 = g_names_place.cy - 118, x2 = g_names_place.cx + 193,
        y2 = g_names_place.cy + 118;
    Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
    Define_Prop_Sheet(x1, y1, x2, y2, 0, 0, "Bezeichnungen der alternativen Gruppen", 0, 0);
    // The sheet gets the addresses of these two before it runs, and Einw_RunConfirmSheet takes
    // them by reference and reads them after its loop. Passed by value, they would still hold what
    // they had before the sheet was moved.
    int dx = 0, dy = 0;
    Prop_Sheet_Displacement(&dx, &dy);
    Activate_Prop_Sheet();
    // Editing works on copies; the model receives the names after OK, so cancelling needs nothing
    // undone. A field holds 40 characters and the terminator, and a longer stored name is cut.
    char names[EINW_ALT_GROUPS][EINW_ALT_GROUP_NAME];
    for (int g = 0; g < EINW_ALT_GROUPS; ++g) {
        // Groups are lettered A to J: index 0 gives A and index 9 gives J.
        const char letter[2] = {char('A' + g), 0};
        Draw_Funny_Text_to_PS(x1 + 20, y1 + 50 + 16 * g, letter, 0x1000, 0);
        std::snprintf(names[g], sizeof names[g], "%s", Einw_GetAltGroupName(g));
        Add_Text_Field_to_PS(x1 + 40, y1 + 38 + 16 * g, 40, names[g], sizeof names[g], 3);
    }
    if (!Einw_RunConfirmSheet(x1, x2, y2, x1 + 175, "XEINW_ALTGROUPTEXT", dx, dy, &g_names_place.cx,
                              &g_names_place.cy))
        return 0;
    const char* list[EINW_ALT_GROUPS];
    for (int g = 0; g < EINW_ALT_GROUPS; ++g)
        list[g] = names[g];
    Einw_StoreAltGroupNames(list);
    if (m.shown_load_case)
        Einw_ShowLoadCasePanel(m.shown_load_case);
    return 1;
}

// Expects a sheet that is already defined and activated, adds its buttons, runs it and also
// undefines it, so the caller must not do that again. The answer is 1 for OK and 0 for every other
// way of closing.
int Einw_RunConfirmSheet(int x1, int x2, int y2, int help_x, const char* topic, const int& dx, const int& dy,
                         int* cx, int* cy)
{
    const int abort = Add_Single_Button_to_PS(x1 + 16, y2 - 40, 0, 2, 0, SYMBOLIC_BREAK_RASTER, 0);
    Add_Help_to_PS(help_x, y2 - 40, 0, 0, 0, topic);
    Add_Single_Button_to_PS(x2 - 56, y2 - 40, 0, 1, 0, SYMBOLIC_OK_RASTER, 0);
    // The mouse pointer starts on the abort button, so a hasty click cancels instead of
    // confirming.
    Move_Mouse_Cursor_to_Button_of_PS(abort, 0, 0);
    int code;
    // Other codes, such as the 3 given to the name fields, keep the sheet running. It ends with 1
    // for the OK button, 2 for the abort button or -1.
    do
        code = Edit_Prop_Sheet();
    while (code != 1 && code != 2 && code != -1);
    *cx += dx;
    *cy += dy;
    Undefine_Prop_Sheet();
    return code == 1;
}
