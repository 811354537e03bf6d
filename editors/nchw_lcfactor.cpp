// The per-load-case factor list (see the header). The working list runs
// parallel to the published load-case rows; their selected flags are the
// "active" flags, so the dialog's check boxes bind to them directly.
#include "editors/nchw_lcfactor.h"

#include "base/textutil.h"
#include "editors/comb_bridge.h"
#include "editors/comb_publish.h"
#include "editors/comb_rules.h"
#include "editors/einw_model.h"
#include "editors/nchw_model.h"
#include "editors/sheet_place.h"
#include "forms/scrollarea.h"
#include "platform/zudibutton.h"
#include "platform/zudizarada.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

namespace {

LcFactorWork g_work;
// Both tables are indexed by folder kind minus 101, so kind 103 reads index 2. Values not supplied
// by LcFactor_SetStandardTables stay 0, and a 0 in either table gives a product of 0, which leaves
// the load case inactive in the standard list.
double g_table_a[LCFACTOR_LETTERS] = {};
double g_table_b[LCFACTOR_LETTERS] = {};
bool g_tables_set = false;
int g_drawn_filter = -1;  // the view filter of the last drawing

SheetPlace g_place;

const int SHEET_W = 449, SHEET_H = 439;
const int AREA_TOP = 48, AREA_BOTTOM = 50;  // area from y1 + top to y2 - bottom
const int ROW_STEP = 18;
const int X_A = 232, X_B = 292, X_PRODUCT = 352;

// Content points of the last drawn list: load case -> check box and fields.
struct RowPoints {
    // Content coordinate of the row inside the scroll area, not a screen position;
    // LcFactor_FieldPoint adds the sheet and area offsets.
    int y = 0;
    bool fields = false;
};
std::unordered_map<int, RowPoints> g_rows;
int g_area = -1;

int rgb(int r, int g, int b) { return Nearest_RGB_Color(r, g, b); }

// The kind belongs to the folder the load case lies in, not to the load case itself. A load case
// without a folder gives 0, which has_letter_table rejects, so it gets no standard factor.
int letter_of(const RuleLoadCaseRow& lc) { return lc.folderRow ? lc.folderRow->kind : 0; }

bool has_letter_table(int letter) { return letter >= 101 && letter < 101 + LCFACTOR_LETTERS; }

// Empty working list of the published load-case rows, all inactive.
void reset_working()
{
    RuleLists& l = Comb_Lists();
    // The entries are sized from the published rows, so those must be current before this runs.
    // The assignment may move the vector's storage, and a drawn list holds addresses of its
    // entries; the list must be drawn again before it is edited.
    g_work.entries.assign(static_cast<size_t>(l.load_cases.count()), LcFactorEntry());
    for (int i = 0; i < l.load_cases.count(); ++i) {
        RuleLoadCaseRow& row = l.load_cases.rows[static_cast<size_t>(i)];
        g_work.entries[static_cast<size_t>(i)].load_case = row.number;
        // This clears the flag in the shared published row itself, because the working list has no
        // active flag of its own.
        row.selected = 0;
    }
}

// A new list of the type from the active working entries.
LcFactorList* list_of_active(int type)
{
    // The caller owns the new list. It can be empty when no row is selected, which is different
    // from the null that LcFactor_Prepare gives for "no list".
    LcFactorList* out = new LcFactorList;
    out->type = type;
    RuleLists& l = Comb_Lists();
    for (size_t i = 0; i < g_work.entries.size() && i < l.load_cases.rows.size(); ++i)
        if (l.load_cases.rows[i].selected) {
            LcFactorEntry e = g_work.entries[i];
            // The product is formed again from a and b, so an edited product counts only after
            // LcFactor_Normalize has carried it back into a and b.
            e.product = e.a * e.b;
            out->entries.push_back(e);
        }
    return out;
}

// The working list takes the list's entries (by load-case number).
void load_working(const LcFactorList& list)
{
    reset_working();
    std::unordered_map<int, size_t> position;
    for (size_t i = 0; i < g_work.entries.size(); ++i)
        position.emplace(g_work.entries[i].load_case, i);
    // Entries whose load case is no longer published are skipped and so vanish from the list made
    // afterwards. If a load case occurs twice in the list, the later entry overwrites the earlier
    // one.
    for (const LcFactorEntry& e : list.entries) {
        auto it = position.find(e.load_case);
        if (it == position.end())
            continue;
        LcFactorEntry& w = g_work.entries[it->second];
        w.a = e.a;
        w.b = e.b;
        w.product = e.a * e.b;
        Comb_Lists().load_cases.rows[it->second].selected = 1;
    }
}

// ---- Menus ------------------------------------------------------------------
enum MenuItem {
    M_STANDARD = 1, M_USER, M_ALL, M_ACTIVE, M_EDIT_FACTORS_AB, M_EDIT_PRODUCT, M_ACTIVATE_ALL, M_DEACTIVATE_ALL
};
int g_menu_choice = 0;
// The menu reports its choice through this callback only; LcFactor_Dialog clears g_menu_choice
// before each wait and hands the value to apply_menu after a menu code comes back.
void menu_action(int a, int) { g_menu_choice = a; }

// The entry arrays are not const because update_menus switches their enabled flags; the menus
// refer to these same arrays, so no menu has to be rebuilt.
MenueEntry g_type_entries[2] = {{"standard", "standard", M_STANDARD, 0, 1, menu_action, nullptr},
                                {"benutzerdefiniert", "benutzerdefiniert", M_USER, 0, 1, menu_action, nullptr}};
MenueEntry g_view_entries[2] = {
    {"alle Lastfälle anzeigen", "alle Lastfälle anzeigen", M_ALL, 0, 1, menu_action, nullptr},
    {"nur aktivierte Lastfälle anzeigen", "nur aktivierte Lastfälle anzeigen", M_ACTIVE, 0, 1, menu_action, nullptr}};
MenueEntry g_edit_entries[2] = {
    {"Beiwerte editieren", "Beiwerte editieren", M_EDIT_FACTORS_AB, 0, 1, menu_action, nullptr},
    {"Faktoren editieren", "Faktoren editieren", M_EDIT_PRODUCT, 0, 1, menu_action, nullptr}};
MenueEntry g_select_entries[2] = {
    {"alle Lastfälle aktivieren", "alle Lastfälle aktivieren", M_ACTIVATE_ALL, 0, 1, menu_action, nullptr},
    {"alle Lastfälle deaktivieren", "alle Lastfälle deaktivieren", M_DEACTIVATE_ALL, 0, 1, menu_action, nullptr}};
const Menue g_menus[4] = {{0, 0, 2, g_type_entries},
                          {0, 0, 2, g_view_entries},
                          {0, 0, 2, g_edit_entries},
                          {0, 0, 2, g_select_entries}};
const int kMenuX[4] = {12, 54, 126, 226};  // the words of "Typ   Ansicht   Bearbeiten   Auswahl"
const int kMenuW[4] = {30, 64, 92, 64};

void update_menus()
{
    // Going back to the standard type needs tables to derive it from, and it is pointless when the
    // type is already standard. The editing and selection entries below are open for the user type
    // only.
    g_type_entries[0].enabled = g_work.type != LCFACTOR_STANDARD && g_tables_set ? 1 : 0;
    const int user = g_work.type == LCFACTOR_USER ? 1 : 0;
    for (MenueEntry& e : g_edit_entries)
        e.enabled = user;
    for (MenueEntry& e : g_select_entries)
        e.enabled = user;
}

void set_all_active(int on)
{
    for (RuleLoadCaseRow& r : Comb_Lists().load_cases.rows)
        r.selected = on;
}

void apply_menu(int item)
{
    switch (item) {
    case M_STANDARD:
        if (g_work.type == LCFACTOR_STANDARD || !g_tables_set)
            break;
        Init_Message();
        Fill_Message("Auf \"standard\" zurücksetzen?");
        if (Answer_is_Yes(0)) {
            // The list is built for its side effects, the refilled working entries and selected
            // flags, and the returned copy is thrown away. The dialog makes its result from the
            // working list when it is left with OK.
            LcFactor_Free(LcFactor_BuildStandard());
            g_work.type = LCFACTOR_STANDARD;
            // Showing active rows only hides the load cases for which the tables give no positive
            // product.
            g_work.view_filter = 1;
        }
        break;
    // Only the type changes: the factors and flags derived for the standard list stay and become
    // the starting values for editing.
    case M_USER: g_work.type = LCFACTOR_USER; break;
    case M_ALL: g_work.view_filter = 0; break;
    case M_ACTIVE: g_work.view_filter = 1; break;
    case M_EDIT_FACTORS_AB:
    case M_EDIT_PRODUCT:
        if (g_work.type == LCFACTOR_USER)
            g_work.edit_mode = item == M_EDIT_PRODUCT ? 1 : 0;
        break;
    case M_ACTIVATE_ALL:
    case M_DEACTIVATE_ALL:
        if (g_work.type == LCFACTOR_USER) {
            set_all_active(item == M_ACTIVATE_ALL ? 1 : 0);
            // All rows are shown again, since after deactivating everything the filtered view
            // would be empty and offer no check box to tick.
            g_work.view_filter = 0;
        }
        break;
    default: break;
    }
}

}  // namespace

LcFactorWork& LcFactor_Working() { return g_work; }

void LcFactor_SetStandardTables(int n, const double* a, const double* b)
{
    // Surplus values are cut off at the table size. A shorter table or a null pointer leaves the
    // remaining old values in place, so a and b can be set in separate calls.
    const int k = std::min(n, LCFACTOR_LETTERS);
    for (int i = 0; i < k; ++i) {
        if (a)
            g_table_a[i] = a[i];
        if (b)
            g_table_b[i] = b[i];
    }
    g_tables_set = true;
}

int LcFactor_StandardTablesSet() { return g_tables_set ? 1 : 0; }

LcFactorList* LcFactor_BuildStandard()
{
    // Without tables the function returns before touching the working list or the published flags.
    if (!g_tables_set)
        return nullptr;
    // The lists are published here too, because the menu and LcFactor_Reset call this function
    // without LcFactor_Prepare. Publishing must come before reset_working and before the rows are
    // read.
    Einw_PublishLists(0);
    reset_working();
    // Lanes are counted by folders but tandems by load cases. The lower limit of 1 keeps the table
    // value of b unchanged when none exist.
    const int main_lanes = std::max(1, Einw_CountFoldersOfKind(LETTER_MAIN_LANE));
    const int tandems = std::max(1, Einw_CountLoadCasesOfKind(LETTER_TANDEM));
    int own_count[3] = {0, 0, 0};  // '{', '|', '}'
    for (int k = 0; k < 3; ++k)
        own_count[k] = Einw_CountLoadCasesOfKind(LETTER_UIC71 + k);
    RuleLists& l = Comb_Lists();
    for (size_t i = 0; i < g_work.entries.size(); ++i) {
        RuleLoadCaseRow& row = l.load_cases.rows[i];
        const int letter = letter_of(row);
        if (!has_letter_table(letter))
            continue;
        LcFactorEntry& e = g_work.entries[i];
        e.a = g_table_a[letter - 101];
        e.b = g_table_b[letter - 101];
        // Only b is divided, a stays as in the table. With a = 1.0, b = 1.35 and three main lane
        // folders, a lane surface load case gets b = 0.45 and the product 0.45. Kinds not named
        // below keep the divisor 1.
        int divisor = 1;
        if (letter == LETTER_LANE_SURFACE)
            divisor = main_lanes;
        else if (letter == LETTER_TANDEM)
            divisor = tandems;
        else if (letter >= LETTER_UIC71 && letter <= LETTER_SW2)
            divisor = own_count[letter - LETTER_UIC71];
        if (divisor > 0)  // a count of 0 divides nothing: b stays as in the table
            e.b /= divisor;
        e.product = e.a * e.b;
        // A product of 0 or less leaves the row inactive, and list_of_active then omits it.
        row.selected = e.product > 0.0 ? 1 : 0;
    }
    g_work.type = LCFACTOR_STANDARD;
    return list_of_active(LCFACTOR_STANDARD);
}

LcFactorList* LcFactor_Prepare(LcFactorList* list)
{
    // Takes over the list passed in: every path with a list frees it and gives back a new list or
    // null, so the caller must replace its pointer with the result. Publishing comes first because
    // the working list is sized from the published rows.
    Einw_PublishLists(0);
    if (!list) {
        if (g_tables_set)
            return LcFactor_BuildStandard();
        // With neither a list nor tables the dialog starts as user type with every load case
        // inactive.
        reset_working();
        g_work.type = LCFACTOR_USER;
        return nullptr;
    }
    // The stored numbers of a standard list are dropped and derived afresh, so the result follows
    // the load cases and lane counts of now and not those at the time of saving.
    if (list->type == LCFACTOR_STANDARD && g_tables_set) {
        LcFactor_Free(list);
        return LcFactor_BuildStandard();
    }
    if (list->type == LCFACTOR_USER || list->type == LCFACTOR_STANDARD) {
        // A standard list before any tables were set keeps its factors and
        // its type: there is nothing to derive it from.
        load_working(*list);
        g_work.type = list->type;
        LcFactor_Free(list);
        // The list is rebuilt from the working entries instead of being handed back, which removes
        // entries of load cases that no longer exist and puts the rest in the order of the
        // published rows.
        return list_of_active(g_work.type);
    }
    // A list of any other type, such as one LcFactor_Read took from a file unchecked, is discarded
    // and treated like no list for the user type.
    LcFactor_Free(list);
    reset_working();
    g_work.type = LCFACTOR_USER;
    return nullptr;
}

void LcFactor_NormalizeEntry(LcFactorEntry& e, int edit_mode)
{
    if (edit_mode == 1) {
        // An active row must not carry the factor 0, so 0 becomes 1. The same holds for a and b in
        // the other mode.
        if (e.product == 0.0)
            e.product = 1.0;
        // The edited product is split so that a * b gives it back: 0.8 becomes a = 0.8 and b =
        // 1.0, while 1.35 becomes a = 1.0 and b = 1.35. The previous split of a and b is lost.
        if (e.product < 1.0) {
            e.a = e.product;
            e.b = 1.0;
        } else {
            e.a = 1.0;
            e.b = e.product;
        }
        return;
    }
    if (e.a == 0.0)
        e.a = 1.0;
    if (e.b == 0.0)
        e.b = 1.0;
    e.product = e.a * e.b;
}

void LcFactor_Normalize()
{
    // Only selected rows are adjusted, so a row just ticked with zero factors turns into 1 x 1 = 1
    // on the next redraw, while inactive rows keep what they hold. The second bound guards against
    // lists of different length.
    RuleLists& l = Comb_Lists();
    for (size_t i = 0; i < g_work.entries.size() && i < l.load_cases.rows.size(); ++i)
        if (l.load_cases.rows[i].selected)
            LcFactor_NormalizeEntry(g_work.entries[i], g_work.edit_mode);
}

LcFactorList* LcFactor_Reset(LcFactorList* list, int wanted_type)
{
    if (wanted_type == LCFACTOR_STANDARD) {
        // This test must come before the list is freed, since the same pointer is returned to the
        // caller here.
        if (!g_tables_set)
            return list;  // no standard list to give: the caller's list stays
        LcFactor_Free(list);
        return LcFactor_BuildStandard();
    }
    LcFactor_Free(list);
    g_work.type = LCFACTOR_USER;
    return nullptr;
}

int LcFactor_Write(FILE* f, const LcFactorList* list)
{
    if (!f)
        return 0;
    // No list is written as an empty standard list, which reads back to what
    // no list stands for (the standard list when the tables are set).
    const int count = list ? list->count() : 0;
    const int type = list ? list->type : LCFACTOR_STANDARD;
    // The header holds the count first and then the type, the order in which LcFactor_Read expects
    // them.
    bool ok = std::fprintf(f, " %d %d\n", count, type) > 0;
    if (list)
        for (const LcFactorEntry& e : list->entries)
            ok = std::fprintf(f, " %d %.2f %.2f\n", e.load_case, e.a, e.b) > 0 && ok;
    return ok && !std::ferror(f) ? 1 : 0;
}

LcFactorList* LcFactor_Read(FILE* f, LcFactorList* old_list)
{
    int count = 0, type = 0;
    // An unreadable header frees the old list and answers null, whereas a failure in the count or
    // in an entry leaves the old list untouched and returns it.
    if (!f || std::fscanf(f, "%d %d", &count, &type) != 2) {
        LcFactor_Free(old_list);
        return nullptr;
    }
    auto fail = [&](int entry) {
        // Shows what is left of the line where reading stopped, at most 63 characters, and thereby
        // also moves the stream on past that text. An end of file gives an empty text.
        char rest[64] = "";
        if (!std::fgets(rest, sizeof rest, f))
            rest[0] = 0;
        rest[std::strcspn(rest, "\r\n")] = 0;
        if (entry == 0)
            PrintMessage("Lesefehler: Lastfallfaktoren: %d Einträge angegeben, die Datei ist kürzer.", count);
        else
            PrintMessage("Lesefehler: Lastfallfaktoren: Eintrag %d von %d: \"%s\"", entry, count, rest);
        return old_list;
    };
    if (count < 0)
        return fail(0);
    const long here = std::ftell(f);
    if (here >= 0 && std::fseek(f, 0, SEEK_END) == 0) {
        const long end = std::ftell(f);
        std::fseek(f, here, SEEK_SET);
        // An entry takes more than one byte, so a count above the number of remaining bytes cannot
        // be met and is refused before any entry is read. A stream that cannot tell or seek skips
        // this test and relies on the checks per entry.
        if (end >= here && count > end - here)
            return fail(0);
    }
    LcFactorList* list = new LcFactorList;
    list->type = type;
    for (int k = 0; k < count; ++k) {
        LcFactorEntry e;
        // The scan also accepts "inf" and "nan" as numbers, hence the finite tests beside the
        // count of fields. A factor of 1e200 passes here, but two of them overflow in the product
        // below.
        if (std::fscanf(f, "%d%lf%lf", &e.load_case, &e.a, &e.b) != 3 || !std::isfinite(e.a) ||
            !std::isfinite(e.b)) {
            delete list;
            return fail(k + 1);
        }
        // Two finite factors can still give an infinite product.
        e.product = e.a * e.b;
        if (!std::isfinite(e.product)) {
            delete list;
            return fail(k + 1);
        }
        list->entries.push_back(e);
    }
    // The old list is given up only now, when the new one is complete.
    LcFactor_Free(old_list);
    return list;
}

// Null is allowed, so callers need not test for a missing list.
void LcFactor_Free(LcFactorList* list) { delete list; }

void LcFactor_DrawNote(int area, int* y)
{
    if (g_work.type == LCFACTOR_STANDARD)
        LcFactor_DrawBastNote(area, y);
}

void LcFactor_DrawBastNote(int area, int* y)
{
    auto any_active = [](std::initializer_list<int> ids) {
        for (int id : ids)
            if (Nchw_ModelCountActiveOfType(id) > 0)
                return true;
        return false;
    };
    const bool eurocode_road = any_active({531, 532, 533, 536, 537, 538, 541});
    const bool road = any_active({331, 332, 333, 336, 337, 338, 341});
    const bool other = any_active({342, 343, 350, 351, 352, 353, 355, 360, 361, 362, 364, 371, 372, 373, 380});
    const bool eurocode_other = any_active({542, 543, 550, 551, 560, 561, 562, 564, 571, 572});
    const int colour = rgb(100, 160, 180);
    // Without y the note starts at 0 and its end is not reported; with y the caller gets the
    // position below the last line, 11 further down per line.
    int yy = y ? *y : 0;
    auto line = [&](const char* text) {
        Add_Text_to_Scroll_Area(area, 15, yy, text, COMB_LIST_FONT, colour, 0);
        yy += 11;
    };
    // Any active check of the first group suppresses this paragraph. Otherwise one of the second
    // group is enough, while the third group counts only if the fourth has none: 331 alone shows
    // it, 342 together with 542 does not. The two lines on the main lanes follow in either case.
    if (!eurocode_road && (road || (other && !eurocode_other))) {
        line("Gemäß Stellungnahme Nr. 102.021.150104 des BAST sind die Verkehrslasten");
        line("ohne die Tandemlasten und nicht unter Ansatz feldweiser Verkehrslasten");
        line("zu berücksichtigen. D.h. es sind nur die Flächenlasten anzusetzen.");
    }
    line("Da die Hauptspurlasten alternativ sind, werden die Teilsicherheitsbeiwerte");
    line("der Hauptspurüberlasten durch die Anzahl der alternativen Spuren dividiert.");
    if (y)
        *y = yy;
}

void LcFactor_DrawList(int area)
{
    // These are static because the scroll area receives their addresses and uses them in
    // Edit_Scroll_Area, after this function has returned.
    static int zero_flag = 0, one_flag = 1;
    static double zero_value = 0.0;
    g_rows.clear();
    g_area = area;
    Clear_Scroll_Area(area);
    const int white = rgb(255, 255, 255), black = rgb(0, 0, 0), grey = rgb(180, 180, 180);
    int y = 16;
    Add_Filled_Rect_to_Scroll_Area(area, 15, y - 12, 400, y + 4, rgb(70, 120, 180));
    const bool standard = g_work.type == LCFACTOR_STANDARD;
    Add_Text_to_Scroll_Area(area, 20, y, standard ? "Typ: standard" : "Typ: benutzerdefiniert", 0x11000, white, 0);
    y += 18;
    if (standard) {
        LcFactor_DrawNote(area, &y);
        Add_Text_to_Scroll_Area(area, 15, y, "Beim Standardtyp sind die Faktoren nicht editierbar.", COMB_LIST_FONT,
                                black, 0);
        y += 11;
        // The standard list has no editable column, so a later change to the user type starts with
        // a and b open.
        g_work.edit_mode = 0;
    }
    y += 14;
    Add_Text_to_Scroll_Area(area, 15, y, "Lastfall", 0x1000, black, 0);
    Add_Text_to_Scroll_Area(area, 245, y, "\xB8", 0x1000, black, 0);
    Add_Text_to_Scroll_Area(area, 301, y, "\xC0" "F", 0x1000, black, 0);
    Add_Text_to_Scroll_Area(area, X_PRODUCT, y, "Faktor", 0x1000, black, 0);
    Add_Line_to_Scroll_Area(area, 15, y + 4, 420, y + 4, black);
    Add_Line_to_Scroll_Area(area, 15, y + 6, 420, y + 6, black);
    y += 24;
    // At most one group of fields is open, either a and b or the product, because
    // LcFactor_NormalizeEntry derives the other group from the open one.
    int* ab_enable = !standard && g_work.edit_mode == 0 ? &one_flag : &zero_flag;
    int* product_enable = !standard && g_work.edit_mode == 1 ? &one_flag : &zero_flag;
    int* box_enable = standard ? &zero_flag : &one_flag;
    RuleLists& l = Comb_Lists();
    for (size_t i = 0; i < g_work.entries.size() && i < l.load_cases.rows.size(); ++i) {
        RuleLoadCaseRow& row = l.load_cases.rows[i];
        const bool active = row.selected != 0;
        if (g_work.view_filter == 1 && !active)
            continue;
        LcFactorEntry& e = g_work.entries[i];
        // The check box and fields are bound to the published row and the working entry directly,
        // so edits land there without copying. Both vectors must keep their storage until the next
        // drawing.
        Add_Checkbox_to_Scroll_Area(area, 30, y, row.label, 0x1000, active ? black : grey, &row.selected, box_enable);
        if (active) {
            Add_Float_to_Scroll_Area(area, X_A, y, &e.a, "%4.2f", 0x1000, black, ab_enable);
            Add_Float_to_Scroll_Area(area, X_B, y, &e.b, "%4.2f", 0x1000, black, ab_enable);
            Add_Float_to_Scroll_Area(area, X_PRODUCT, y, &e.product, "%4.2f", 0x1000, black, product_enable);
        } else {
            // Inactive rows show a shared, locked 0.00 instead of their own values, which stay in
            // the working entry and reappear when the row is ticked again.
            Add_Float_to_Scroll_Area(area, X_A, y, &zero_value, "%4.2f", 0x1000, grey, &zero_flag);
            Add_Float_to_Scroll_Area(area, X_B, y, &zero_value, "%4.2f", 0x1000, grey, &zero_flag);
            Add_Float_to_Scroll_Area(area, X_PRODUCT, y, &zero_value, "%4.2f", 0x1000, grey, &zero_flag);
        }
        Add_Text_to_Scroll_Area(area, X_A + 44, y, "x", 0x1000, black, 0);
        Add_Text_to_Scroll_Area(area, X_B + 46, y, "=", 0x1000, black, 0);
        g_rows[row.number] = {y, active};
        y += ROW_STEP;
    }
    // The list jumps to the top only when the view filter changed, as its length is then
    // different. After other edits the scroll position is kept, and the -1 set by the dialog
    // forces the jump on its first drawing.
    if (g_drawn_filter != g_work.view_filter)
        Set_Scroll_Position(area, 0.0, 0.0);
    g_drawn_filter = g_work.view_filter;
    Show_Scroll_Area(area);
}

LcFactorList* LcFactor_Dialog(const char* title, LcFactorList* list)
{
    // From here on the passed list is gone and prepared stands for it. It is a separate copy, so
    // editing the working list does not alter it.
    LcFactorList* prepared = LcFactor_Prepare(list);
    if (Comb_Lists().load_cases.count() == 0) {
        Init_Message();
        Fill_Message("Es sind zur Zeit keine Lastfälle definiert!");
        Draw_Message();
        return prepared;
    }
    g_work.edit_mode = 0;
    g_work.view_filter = 0;
    g_drawn_filter = -1;
    int x1, y1, x2, y2;
    Sheet_Centred_Rect(g_place, SHEET_W, SHEET_H, &x1, &y1, &x2, &y2);
    Define_Prop_Sheet(x1, y1, x2, y2, 0, 0, title ? title : "", 0, 0);
    int dx = 0, dy = 0;
    Prop_Sheet_Displacement(&dx, &dy);
    Activate_Prop_Sheet();
    Draw_Funny_Text_to_PS(x1 + kMenuX[0], y1 + 40, "Typ   Ansicht   Bearbeiten   Auswahl", 0x1000, 0);
    // The menu fields lie over the words drawn above and answer with the codes 11 to 14. Code 10
    // means the list area, 1 OK and 2 the break button.
    for (int k = 0; k < 4; ++k)
        Add_Menue_to_PS(x1 + kMenuX[k] - 4, y1 + 28, x1 + kMenuX[k] + kMenuW[k], y1 + 44, &g_menus[k], 11 + k);
    Add_Single_Button_to_PS(x1 + 16, y2 - 40, 0, 2, 0, SYMBOLIC_BREAK_RASTER, 0);
    Add_Help_to_PS(x1 + SHEET_W / 2 - 40, y2 - 40, 0, 0, 0, "kus_fb");
    Add_Single_Button_to_PS(x2 - 96, y2 - 40, 0, 1, 0, SYMBOLIC_OK_RASTER, 0);
    const int ax1 = x1 + 10, ay1 = y1 + AREA_TOP, ax2 = x2 - 10, ay2 = y2 - AREA_BOTTOM;
    const int area = Define_Scroll_Area(ax1, ay1, ax2, ay2, 0, 1);
    Add_Escape_Area_to_PS(ax1, ay1, ax2, ay2, 0, 10);
    // The order matters: normalizing first makes the fields agree with each other before they are
    // drawn, and the menus must match a type that may just have changed.
    auto redraw = [&] {
        LcFactor_Normalize();
        update_menus();
        if (area >= 0)
            LcFactor_DrawList(area);
    };
    redraw();
    int code;
    for (;;) {
        // Cleared before each wait so that a menu closed without a choice does not repeat the
        // previous one; 0 falls through apply_menu without effect.
        g_menu_choice = 0;
        code = Edit_Prop_Sheet();
        if (code >= 11 && code <= 14) {
            apply_menu(g_menu_choice);
        } else if (code == 10 && area >= 0) {
            Edit_Scroll_Area(area);  // the standard list's items are not enabled
        } else {
            break;
        }
        redraw();
    }
    if (area >= 0)
        Undefine_Scroll_Area(area);
    g_area = -1;
    // The stored centre takes over how far the sheet was moved, so the next opening and the point
    // functions below work with the new place.
    g_place.cx += dx;
    g_place.cy += dy;
    Undefine_Prop_Sheet();
    // Leaving without OK returns the list as it was prepared, not the pointer passed in, which
    // LcFactor_Prepare has already freed. With OK the edited working list replaces it.
    if (code != 1)
        return prepared;
    LcFactor_Free(prepared);
    return list_of_active(g_work.type);
}

int LcFactor_DialogPoint(const char* key, int* x, int* y)
{
    int x1, y1, x2, y2;
    Sheet_Centred_Rect(g_place, SHEET_W, SHEET_H, &x1, &y1, &x2, &y2);
    // The keys are "menu0" to "menu3", in the order of the menu words; for "menu2" the point is x1
    // + 130, y1 + 36. An unknown key answers 0 and leaves x and y unset.
    for (int k = 0; k < 4; ++k) {
        const char name[6] = {'m', 'e', 'n', 'u', static_cast<char>('0' + k), 0};
        if (std::strcmp(key, name) == 0) {
            *x = x1 + kMenuX[k] + 4;
            *y = y1 + 36;
            return 1;
        }
    }
    if (std::strcmp(key, "ok") == 0 || std::strcmp(key, "cancel") == 0) {
        *x = key[0] == 'o' ? x2 - 90 : x1 + 20;
        *y = y2 - 34;
        return 1;
    }
    return 0;
}

int LcFactor_FieldPoint(int load_case, int column, int* x, int* y)
{
    // Load cases are found only if the last drawing showed them, so a row hidden by the view
    // filter answers 0.
    auto it = g_rows.find(load_case);
    if (it == g_rows.end() || column < 0 || column > 3)
        return 0;
    int x1, y1, x2, y2;
    Sheet_Centred_Rect(g_place, SHEET_W, SHEET_H, &x1, &y1, &x2, &y2);
    const int ax = x1 + 10, ay = y1 + AREA_TOP;
    // Columns 0 to 2 are a, b and the product, column 3 is the check box left of the label. In a
    // user list the first row lies at content height 72, so its field a gives x1 + 246, y1 + 116.
    // No scroll offset enters the sum.
    const int cx[4] = {X_A + 4, X_B + 4, X_PRODUCT + 4, 30 - 12};
    *x = ax + cx[column];
    *y = ay + it->second.y - 4;
    return 1;
}

void LcFactor_ResetAll()
{
    // Everything returns to the state at program start. A standard list cannot be built again
    // until LcFactor_SetStandardTables has been called, and the selected flags of the published
    // rows are not touched here.
    g_work = LcFactorWork();
    std::fill(std::begin(g_table_a), std::end(g_table_a), 0.0);
    std::fill(std::begin(g_table_b), std::end(g_table_b), 0.0);
    g_tables_set = false;
    g_drawn_filter = -1;
    g_place = SheetPlace();
    g_rows.clear();
    g_area = -1;
}
