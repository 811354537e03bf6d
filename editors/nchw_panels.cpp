// Panels of the checks dialog: the rules that decide widget states, the
// table read-backs, duplicating a collective and the panel codes.
#include "editors/nchw_panels.h"

#include "base/textutil.h"
#include "editors/comb_lkom.h"
#include "editors/nchw_gendialog.h"
#include "editors/nchw_genrule.h"
#include "editors/nchw_lkomtable.h"
#include "editors/nchw_objsel.h"
#include "editors/nchw_propview.h"
#include "editors/nchw_userextr.h"
#include "platform/dadovarevaz.h"
#include "platform/zudizarada.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <new>
#include <vector>

// Turns panel codes into changes of the current entry and decides which widgets may be used.
// Nchw_PanelEvent passes a code to one of four handlers; each takes the entry that a show function
// made current, moves the edited working copy from the panel context into it, and then rebuilds
// the tree or shows the panel again where needed. Changed numbers go into the model's remembered
// selection before the tree is rebuilt. This variable is the edit mode of the collective table: 0
// locks it, 1 computes the product, 2 computes psi and 3 computes gamma.
int CollectiveTableMode = 0;

namespace {

// The sheet's widgets hold addresses of members of this object, so it is reset in place and not
// replaced by another one.
NchwPanelContext g_panels;

int on(bool b) { return b ? NCHW_W_ACTIVE : NCHW_W_INACTIVE; }

// An integer from a table cell: cut toward zero; not a number gives 0 and
// values beyond the int range the nearest end.
int cut(double v)
{
    // Comes first, because NaN fails both range tests below and the cast would then be undefined.
    // Infinity also ends here and gives 0. Ordinary values lose their fraction: 2.9 gives 2 and
    // -2.9 gives -2.
    if (!std::isfinite(v))
        return 0;
    if (v >= 2147483647.0)
        return 2147483647;
    if (v <= -2147483647.0)
        return -2147483647;
    return static_cast<int>(v);
}

double or_zero(double v) { return std::isfinite(v) ? v : 0.0; }

// The refresh of the dialog's tree: items removed, the list ordered, the
// tree rebuilt; the remembered numbers show the object's element again.
void refresh_tree(const std::function<void()>& order)
{
    // The order of the steps matters: the entries are sorted while no tree items exist, and the
    // tree is then built from the new order. Callers update the remembered number first, or the
    // rebuilt tree would look for the old one. An empty order function keeps the present sequence.
    Nchw_ClearTree(0);
    if (order)
        order();
    Nchw_BuildTree(0);
}

// Name field left: apostrophes become backquotes; 1 when the name changed.
int take_name(char* field, int width, char* typed)
{
    // Changes the typed text itself, so the panel's working copy has the backquotes too: 'A'
    // becomes `A`.
    Apostrophes_To_Backquotes(typed);
    return Einw_SetName(field, width, typed);
}

// Reads the n rows of a table's columns (cells missing in a short column are 0).
int read_table(int table, int columns, std::vector<std::vector<double>>& cols)
{
    int n = Inquire_Tabel_Length(table);
    if (n < 0)
        n = 0;
    // Sized before reading, so that each column has room for n values. With n = 0 there are still
    // as many (empty) columns as asked for, and callers can index them without a test.
    cols.assign(static_cast<size_t>(columns), std::vector<double>(static_cast<size_t>(n), 0.0));
    for (int k = 0; k < columns && n > 0; ++k)
        Get_Doub_Column_of_Tabel(table, k, cols[static_cast<size_t>(k)].data(), n);
    return n;
}

void set_state(int handle, int s)
{
    if (handle >= 0)
        Change_Activity_PS(handle, s);
}

} // namespace

NchwPanelContext& Nchw_Panels() { return g_panels; }
void Nchw_ResetPanels()
{
    // Hook, scroll area and handles are released first. Then the context falls back to its
    // defaults, including the origin and the caller's flags, so these must be set again before a
    // panel is used.
    Nchw_ReleasePanelWidgets();
    g_panels = NchwPanelContext();
    CollectiveTableMode = 0;
}

// Object kinds fill the three rows from the bottom. With two kinds first is 1, so row 0 gives -1,
// row 1 gives kind 0 and row 2 gives kind 1. Counts outside the range are clamped, and a row
// outside it gives -1.
int Nchw_ObjectRowKind(int kinds, int row)
{
    kinds = std::clamp(kinds, 0, NCHW_MAX_OBJECT_KINDS);
    const int first = NCHW_MAX_OBJECT_KINDS - kinds;
    return row >= first && row < NCHW_MAX_OBJECT_KINDS ? row - first : -1;
}

NchwCheckPanelStates Nchw_CheckPanelStates(const CheckEntry* c, int caller_flags)
{
    NchwCheckPanelStates s{};
    for (int r = 0; r < 3; ++r) {
        s.rows[r] = s.row_more[r] = NCHW_W_HIDDEN;
        s.row_choice[r] = 0;
    }
    // A missing check or type is allowed: n becomes 0, the object rows stay hidden and the options
    // button is inactive.
    const CheckTypeDef* t = c ? c->check_type : nullptr;
    s.more = on(t && t->option_count != 0);
    const int n = t ? std::clamp(t->object_kind_count, 0, NCHW_MAX_OBJECT_KINDS) : 0;
    if ((caller_flags & NCHW_CALLER_OBJECTS_READ_ONLY) || n == 0) {
        // Without object rows the property view takes the full height and no introductory text is
        // placed.
        s.view[0] = 275, s.view[1] = 195, s.view[2] = 570, s.view[3] = 410;
        s.rows_text_y = 0;
    } else {
        // The view shrinks by one row height for each kind. With n = 2 it ends at 336, the text
        // stands at 356 and the first used row at 364, which is where the widgets were created.
        s.view[0] = 275, s.view[1] = 195, s.view[2] = 570, s.view[3] = 388 - 26 * n;
        s.rows_text_y = 408 - 26 * n;
        for (int r = 0; r < 3; ++r) {
            const int k = Nchw_ObjectRowKind(n, r);
            if (k < 0)
                continue;
            s.rows[r] = NCHW_W_ACTIVE;
            s.row_choice[r] = c->object_mode[k];
            // Picking objects makes sense for mode 2 ("für ausgewählte") alone; check_event
            // applies the same rule when the mode changes.
            s.row_more[r] = on(c->object_mode[k] == 2);
        }
    }
    // These two check types are fixed to "für alle" when they have one object kind. Row 2 is the
    // one concerned, because a single kind sits in the lowest row.
    if (t && (t->id == 48 || t->id == 98) && n == 1) {
        s.rows[2] = NCHW_W_INACTIVE;
        s.row_choice[2] = 0;
        if (s.row_more[2] != NCHW_W_HIDDEN)
            s.row_more[2] = NCHW_W_INACTIVE;  // "für alle" has no list to pick
    }
    return s;
}

void Nchw_OptionSheetActivity(const CheckTypeDef* t, const int* start_values, const int* work, int clicked,
                              int* active)
{
    if (!t)
        return;
    const int n = std::clamp(t->option_count, 0, NCHW_OPTION_VALUES);
    // Finds the first entry that owns a slot, or -1. Dependencies name slots and not positions in
    // the option list, so they have to be looked up.
    auto slot_entry = [&](int slot) {
        for (int j = 0; j < n; ++j)
            if (t->options[j].slot == slot)
                return j;
        return -1;
    };
    // A negative clicked means the sheet is being opened: the states come from the start values,
    // and work is not read.
    if (clicked < 0) {
        for (int i = 0; i < n; ++i)
            active[i] = Nchw_OptionEntryEnabled(t, start_values, i);
        return;
    }
    // The direct dependants of the clicked option take its new value first; the passes below carry
    // the effect on to their own dependants.
    if (clicked < n)
        for (int i = 0; i < n; ++i)
            if (t->options[i].depends_on >= 1 && t->options[i].depends_on == t->options[clicked].slot)
                active[i] = work[clicked] != 0;
    // Until a whole pass changes nothing (at most one pass per entry: a
    // chain of dependencies is no longer than the entries).
    for (int pass = 0; pass <= n; ++pass) {
        bool changed = false;
        for (int i = 0; i < n; ++i) {
            // An option without a dependency keeps the state it already has.
            if (t->options[i].depends_on < 1)
                continue;
            const int j = slot_entry(t->options[i].depends_on);
            if (j < 0)
                continue;  // names no entry: stays as it is (the view's rule)
            // An option is enabled when the one it depends on is both switched on and enabled
            // itself. If B depends on A and C on B, switching A off disables B and then C, even
            // though B is still on. If C stands before B in the list, C follows one pass later.
            const int a = work[j] != 0 && active[j] ? 1 : 0;
            if (active[i] != a) {
                active[i] = a;
                changed = true;
            }
        }
        if (!changed)
            break;
    }
}

NchwCollectiveStates Nchw_CollectiveStates(const CollectiveEntry* c, int mode)
{
    NchwCollectiveStates s{};
    // The load case can be edited in each of the three edit modes. Modes 2 and 3 open the product
    // column, mode 1 opens psi and gamma.
    s.columns[0] = on(mode >= 1 && mode <= 3);
    s.columns[1] = on(mode == 1);
    s.columns[2] = on(mode == 1);
    s.columns[3] = on(mode == 2 || mode == 3);
    s.face_drawn[0] = 0;
    // Marks the column that is computed in the given mode: psi in mode 2, gamma in mode 3, the
    // product in mode 1. Nchw_ReadBackCollectiveRow computes exactly these.
    s.face_drawn[1] = mode == 2;
    s.face_drawn[2] = mode == 3;
    s.face_drawn[3] = mode == 1;
    s.buttons[0] = on(c && c->next);  // 33
    s.buttons[1] = on(c && c->prev);  // 34
    s.buttons[2] = s.buttons[3] = s.buttons[5] = NCHW_W_ACTIVE;  // 35, 36, 38
    // The button of the mode already in force is inactive, here and in the three lines after the
    // generate button's neighbours, so one of the four mode buttons is off at a time.
    s.buttons[4] = on(mode != 0);  // 37
    s.buttons[6] = on(mode != 1);  // 39
    s.buttons[7] = on(mode != 2);  // 40
    s.buttons[8] = on(mode != 3);  // 41
    return s;
}

// Converts one table row and recomputes the column that mode declares as dependent, so that
// product = psi * gamma holds again apart from rounding. In mode 0 the cleaned cells are taken as
// they are. Cells that are not finite count as 0.
CollectiveLine Nchw_ReadBackCollectiveRow(int mode, double load_case, double psi, double gamma, double product)
{
    CollectiveLine l;
    l.load_case = cut(load_case);
    l.psi = or_zero(psi);
    l.gamma = or_zero(gamma);
    l.product = or_zero(product);
    if (mode == 1) {
        l.product = l.psi * l.gamma;
    } else if (mode == 2) {
        if (l.gamma != 0.0) {
            // With a product of 1.35 and gamma 1.5, psi becomes 0.9.
            l.psi = l.product / l.gamma;
        } else {
            // A gamma of 0 cannot yield the product the user typed, so gamma becomes 1 and psi
            // takes the whole product. Mode 3 does the same with the roles exchanged.
            l.gamma = 1.0;
            l.psi = l.product;
        }
    } else if (mode == 3) {
        if (l.psi != 0.0) {
            l.gamma = l.product / l.psi;
        } else {
            l.psi = 1.0;
            l.gamma = l.product;
        }
    }
    return l;
}

void Nchw_ReadBackCollectiveTable(CollectiveEntry* c, int mode, const double* const cols[4], int n)
{
    if (!c)
        return;
    std::vector<CollectiveLine> lines;
    n = std::max(n, 0);
    // All the memory is reserved up front, so push_back does not have to allocate in the loop and
    // a shortage shows up here.
    try {
        lines.reserve(static_cast<size_t>(n));
    } catch (const std::bad_alloc&) {
        c->lines.clear();  // consistent: no lines, count 0
        Nchw_ReportCollAllocFailure();
        return;
    }
    for (int i = 0; i < n; ++i) {
        CollectiveLine l = Nchw_ReadBackCollectiveRow(mode, cols[0][i], cols[1][i], cols[2][i], cols[3][i]);
        // line_flag has no column in the table, so it is fetched from the old line with the same
        // load case; the first match counts. A load case that is new to the collective keeps the
        // default of a fresh line.
        for (const CollectiveLine& old : c->lines)
            if (old.load_case == l.load_case) {
                l.line_flag = old.line_flag;
                break;
            }
        lines.push_back(l);
    }
    // The old lines are needed for the lookup above, so they are exchanged after the loop.
    c->lines.swap(lines);
}

void Nchw_ReadBackExtrTable(ExtremizationEntry* e, const double* const cols[5], int n)
{
    if (!e)
        return;
    // Builds the new lines aside and swaps them in at the end. Unlike in a collective, no column
    // depends on another, so the cells are taken over without recomputing. A count of 0 or less
    // empties the extremization.
    std::vector<ExtremizationLine> lines;
    n = std::max(n, 0);
    try {
        lines.reserve(static_cast<size_t>(n));
    } catch (const std::bad_alloc&) {
        e->lines.clear();
        Nchw_ReportExtrAllocFailure();
        return;
    }
    for (int i = 0; i < n; ++i) {
        ExtremizationLine l;
        l.reference = cut(cols[0][i]);
        l.psi_dom = or_zero(cols[1][i]);
        l.psi_sub = or_zero(cols[2][i]);
        l.gamma_sup = or_zero(cols[3][i]);
        l.gamma_inf = or_zero(cols[4][i]);
        lines.push_back(l);
    }
    e->lines.swap(lines);
}

CollectiveEntry* Nchw_DuplicateCollective(const CollectiveEntry* c)
{
    // The copy is appended to the same check, so a collective without an owner cannot be
    // duplicated. Null tells the caller that nothing was added.
    if (!c || !c->owner)
        return nullptr;
    // The new number follows the highest one in use: with 1 and 4 the copy becomes 5. Gaps are not
    // filled.
    int highest = 0;
    for (const CollectiveEntry* k = c->owner->collectives.head; k; k = k->next)
        highest = std::max(highest, k->number);
    std::vector<CollectiveLine> lines;
    // The lines are copied before anything is appended, so that a lack of memory does not leave an
    // empty collective in the check's list.
    try {
        lines = c->lines;
    } catch (const std::bad_alloc&) {
        Nchw_ReportCollAllocFailure();
        return nullptr;
    }
    CollectiveEntry* d = Nchw_AppendCollective(c->owner);  // reports a failure itself
    if (!d)
        return nullptr;
    d->number = highest + 1;
    char name[40];
    std::snprintf(name, sizeof name, "Lastkollektiv %d", d->number);
    // The copy gets a name built from its number; the name of the original is not taken over.
    Einw_SetName(d->name, NCHW_COLL_NAME, name);
    d->rule = c->rule;
    d->rule_default = c->rule_default;
    d->extra_1 = c->extra_1;
    d->extra_2 = c->extra_2;
    d->check_kind = c->check_kind;
    d->check_kind_default = c->check_kind_default;
    d->combination = c->combination;
    d->combination_default = c->combination_default;
    d->extra_3 = c->extra_3;
    d->extra_4 = c->extra_4;
    d->lines.swap(lines);
    return d;
}

int Nchw_PanelNumber(double* field, int old)
{
    // A value that is not finite or is too large restores the old number. Otherwise the fraction
    // is cut and the result is at least 1: 12.7 gives 12, and 0 or -3 gives 1. The field is
    // rewritten in each case, so it shows the number that is really used.
    const double v = *field;
    if (!std::isfinite(v) || v > 999999999.0) {
        *field = old;
        return old;
    }
    const int n = v < 1.0 ? 1 : static_cast<int>(v);
    *field = n;
    return n;
}

int Nchw_RuleCountText(int n, char* text, int size)
{
    int rule_save = 3000, stop, second, explicit_limit;
    Get_Lkom_Limits(&rule_save, &stop, &second, &explicit_limit);
    // Widened before taking the absolute value, since the smallest int has no positive counterpart
    // in int.
    const long long a = std::llabs(static_cast<long long>(n));
    // A count equal to the limit is still accepted. The return value 0 makes Nchw_ShowRulePanel
    // draw the text as a warning.
    if (a > rule_save) {
        std::snprintf(text, static_cast<size_t>(size), "zu viele Lastkollektive");
        return 0;
    }
    // A negative count means "more than": -500 gives "über 500 Lastkollektive", while 500 gives
    // "500 Lastkollektive".
    if (n > 0)
        std::snprintf(text, static_cast<size_t>(size), "%d Lastkollektive", n);
    else
        std::snprintf(text, static_cast<size_t>(size), "über %lld Lastkollektive", a);
    return 1;
}

// ---- Panel codes ------------------------------------------------------------------------

namespace {

int check_event(int code)
{
    ChecksModel& m = Nchw_Model();
    NchwPanelContext& p = g_panels;
    CheckEntry* c = m.current_check;
    // The code belongs to this panel even when there is no check to apply it to, so it is reported
    // as handled.
    if (!c)
        return 1;
    CheckTypeDef* t = c->check_type;
    switch (code) {
    case NCHW_CODE_CHECK_NUMBER: {
        const int v = Nchw_PanelNumber(&p.number, c->number);
        if (v != c->number) {
            c->number = v;
            // Set before the refresh, because the rebuilt tree finds the element to show by this
            // number.
            m.selected[0] = v;
            refresh_tree(Nchw_SortChecks);
        }
        return 1;
    }
    case NCHW_CODE_CHECK_NAME:
        if (take_name(c->name, NCHW_CHECK_NAME, p.check_name))
            refresh_tree(Nchw_SortChecks);
        return 1;
    case NCHW_CODE_CHECK_ACTIVE:
        // Just bit 0 follows the check box; the other bits of active are kept.
        c->active = p.active ? (c->active | 1) : (c->active & ~1);
        Nchw_DrawCheckProperties();
        return 1;
    case NCHW_CODE_CHECK_HELP:
        if (t)
            Helpview(t->help_topic);
        return 1;
    case NCHW_CODE_CHECK_OPTIONS:
        if (t && t->option_count && Nchw_CheckOptionsDialog(t, c->option_value))
            Nchw_DrawCheckProperties();
        return 1;
    default:
        break;
    }
    // The codes that are left belong to the object rows, which need a check type and a caller that
    // allows changes.
    if ((p.caller_flags & NCHW_CALLER_OBJECTS_READ_ONLY) || !t)
        return 1;
    const bool list = code < NCHW_CODE_OBJECT_MORE1;
    // List and "more" codes each run consecutively over the rows, so subtracting the first code of
    // the group gives the row.
    const int row = code - (list ? NCHW_CODE_OBJECT_LIST1 : NCHW_CODE_OBJECT_MORE1);
    const int k = Nchw_ObjectRowKind(t->object_kind_count, row);
    if (k < 0)
        return 1;
    if (list) {
        // The index in the list is the mode itself. The clamp keeps a choice outside the three
        // texts from being stored.
        c->object_mode[k] = std::clamp(p.object_choice[row], 0, 2);
        set_state(p.check.list_more[row], on(c->object_mode[k] == 2));
    } else {
        const ObjectKind& kind = t->object_kinds[k];
        c->object_list[k] = ObjSel_Dialog(kind.catalogue, kind.kind_name, c->object_list[k]);
    }
    return 1;
}

int extr_event(int code)
{
    ChecksModel& m = Nchw_Model();
    NchwPanelContext& p = g_panels;
    ExtremizationEntry* e = m.current_extremization;
    if (!e)
        return 1;
    switch (code) {
    case NCHW_CODE_EXTR_NUMBER: {
        const int v = Nchw_PanelNumber(&p.number, e->number);
        if (v != e->number) {
            e->number = v;
            m.selected[1] = v;
            refresh_tree([e] { Nchw_SortExtremizations(e->owner); });
        }
        break;
    }
    case NCHW_CODE_EXTR_NAME:
        // No order function is passed, so a changed name rebuilds the tree without moving the
        // extremization.
        if (take_name(e->name, NCHW_EXTR_NAME, p.name))
            refresh_tree(nullptr);
        break;
    case NCHW_CODE_EXTR_STANDARD:
        Nchw_SetExtrKind(1);
        break;
    case NCHW_CODE_EXTR_USER:
        // Going to user-defined asks nothing and keeps the present lines as the starting point.
        // The way back runs through Nchw_SetExtrKind, which may replace them.
        if (e->kind != 2) {
            e->kind = 2;
            Nchw_ShowExtrPanel(e);
        }
        break;
    case NCHW_CODE_EXTR_MORE:
        if (e->owner && e->owner->check_type) {
            UserExtr_Dialog(e->owner, e);
            // The dialog is given the entry itself, so the panel is shown again to pick up what it
            // changed.
            Nchw_ShowExtrPanel(e);
        }
        break;
    case NCHW_CODE_EXTR_TABLE: {
        std::vector<std::vector<double>> cols;
        const int n = read_table(p.extr.table, 5, cols);
        const double* const v[5] = {cols[0].data(), cols[1].data(), cols[2].data(), cols[3].data(), cols[4].data()};
        Nchw_ReadBackExtrTable(e, v, n);
        break;
    }
    default:
        break;
    }
    return 1;
}

int collective_event(int code)
{
    ChecksModel& m = Nchw_Model();
    NchwPanelContext& p = g_panels;
    CollectiveEntry* c = m.current_collective;
    if (!c)
        return 1;
    switch (code) {
    case NCHW_CODE_COLL_NUMBER: {
        const int v = Nchw_PanelNumber(&p.number, c->number);
        if (v != c->number) {
            c->number = v;
            m.selected[2] = v;
            refresh_tree([c] { Nchw_SortCollectives(c->owner); });
        }
        break;
    }
    case NCHW_CODE_COLL_NAME:
        if (take_name(c->name, NCHW_COLL_NAME, p.name))
            refresh_tree([c] { Nchw_SortCollectives(c->owner); });
        break;
    case NCHW_CODE_COLL_NEXT:
    case NCHW_CODE_COLL_PREV: {
        CollectiveEntry* to = code == NCHW_CODE_COLL_NEXT ? c->next : c->prev;
        if (!to)
            break;
        // Moves the selection in the tree along when there is one. The panel is shown separately
        // below, so paging also works without a tree item.
        if (m.tree) {
            TreeView_ClearSelection(m.tree);
            if (to->tree_item)
                showTreeViewElement(m.tree, to->tree_item, 1);
        }
        Nchw_ShowCollectivePanel(to);
        break;
    }
    case NCHW_CODE_COLL_DUPLICATE: {
        CollectiveEntry* d = Nchw_DuplicateCollective(c);
        if (!d)
            break;
        // The copy's number is remembered first, so that the rebuilt tree selects the copy and not
        // the original.
        m.selected[2] = d->number;
        refresh_tree([c] { Nchw_SortCollectives(c->owner); });
        Nchw_ShowCollectivePanel(d);
        break;
    }
    case NCHW_CODE_COLL_OVERVIEW:
        // The overview shows the collectives of the current collective's owner.
        Nchw_LkomOverview();
        break;
    case NCHW_CODE_COLL_MODE0:
    case NCHW_CODE_COLL_MODE1:
    case NCHW_CODE_COLL_MODE2:
    case NCHW_CODE_COLL_MODE3: {
        // The codes are not all consecutive: the generate button lies between mode 0 and mode 1.
        // Mode 0 is therefore handled apart, and the others count up from 1.
        CollectiveTableMode = code == NCHW_CODE_COLL_MODE0 ? 0 : code - NCHW_CODE_COLL_MODE1 + 1;
        Nchw_ApplyCollectiveStates(c);
        break;
    }
    case NCHW_CODE_COLL_GENERATE:
        if (c->owner && c->owner->check_type) {
            Nchw_LkomTableDialog(c->owner->check_type, c);
            Nchw_ShowCollectivePanel(c);
        }
        break;
    case NCHW_CODE_COLL_TABLE: {
        std::vector<std::vector<double>> cols;
        const int n = read_table(p.coll.table, 4, cols);
        const double* const v[4] = {cols[0].data(), cols[1].data(), cols[2].data(), cols[3].data()};
        // The mode decides which column is recomputed, so the values must be read back under the
        // mode in which they were typed.
        Nchw_ReadBackCollectiveTable(c, CollectiveTableMode, v, n);
        // Refilled so that the computed column shows its new values.
        Nchw_ShowCollectivePanel(c);
        break;
    }
    default:
        break;
    }
    return 1;
}

int rule_event(int code)
{
    ChecksModel& m = Nchw_Model();
    NchwPanelContext& p = g_panels;
    GenRuleEntry* r = m.current_rule;
    if (!r)
        return 1;
    switch (code) {
    case NCHW_CODE_RULE_NUMBER: {
        const int v = Nchw_PanelNumber(&p.number, r->number);
        if (v != r->number) {
            r->number = v;
            m.selected[3] = v;
            refresh_tree([r] { Nchw_SortRules(r->owner); });
        }
        break;
    }
    case NCHW_CODE_RULE_NAME:
        if (take_name(r->name, NCHW_COLL_NAME, p.name))
            refresh_tree(nullptr);
        break;
    case NCHW_CODE_RULE_LIST:
        // The rule's collectives as they would be generated now: shown in
        // the overview of the generator's check, then discarded.
        Generate_Rule_Lkoms(r);
        // The overview works from the current collective, so the first generated one is made
        // current for the duration of the call.
        m.current_collective = AutoLkomCheck().collectives.head;
        Nchw_LkomOverview();
        // Cleared before Prepare_Lkom_Generation discards the generated collectives; otherwise the
        // model would keep pointing at one of them.
        m.current_collective = nullptr;
        Prepare_Lkom_Generation();
        break;
    case NCHW_CODE_RULE_EDIT:
        Edit_Lkom_Generation(r);
        break;
    default:
        break;
    }
    return 1;
}

} // namespace

// Returns 1 when the code belongs to one of the panels, even if no entry is current, and 0
// otherwise, so that the caller can handle it elsewhere. The check number has a code outside the
// range of the other check codes and is tested by itself.
int Nchw_PanelEvent(int code)
{
    if (code == NCHW_CODE_CHECK_NUMBER || (code >= NCHW_CODE_CHECK_NAME && code <= 24))
        return check_event(code);
    if (code >= NCHW_CODE_EXTR_NUMBER && code <= NCHW_CODE_EXTR_TABLE)
        return extr_event(code);
    if (code >= NCHW_CODE_COLL_NUMBER && code <= NCHW_CODE_COLL_TABLE)
        return collective_event(code);
    if (code >= NCHW_CODE_RULE_NUMBER && code <= NCHW_CODE_RULE_EDIT)
        return rule_event(code);
    return 0;
}
