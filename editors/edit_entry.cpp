// Editing entry points, editor buttons, choice lists and the small queries
// of the check input (see the header). The choice lists answer list indexes
// throughout: the index Fill_* returns is the one the sheet list selects, and
// *_At_Choice takes it back to the object, whatever entries the flags leave
// out.
#include "editors/edit_entry.h"

#include "base/busyind.h"
#include "base/kbzparam.h"
#include "base/textutil.h"
#include "design/checkmodel.h"
#include "design/checktext.h"
#include "design/loadcase.h"
#include "editors/edit_handover.h"
#include "editors/einw_design.h"
#include "platform/zudibutton.h"
#include "platform/zudizarada.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <new>

namespace {

// One instance serves the whole program. Edit_EntrySettings hands it out by reference, so a
// changed value takes effect with the next standard request and the next Check_Type_Allowed.
EditEntrySettings g_settings;

// Load cases with an id above this are imperfections and are listed without the offset: id 50003
// appears as 3.
const int IMPERFECTION_OFFSET = 50000;

// Accepts null because case_entry passes the load case's action, which need not be set.
bool is_container(const Einwirkung* a) { return a && (a->flags & EINWIRKUNG_FLAG_IMPERFEKTION); }

std::string cut(std::string s)
{
    // The limit counts bytes. The size test matters because resize would pad a shorter text with
    // null characters.
    if (s.size() > (size_t)CHOICE_TEXT_MAX) s.resize(CHOICE_TEXT_MAX);
    return s;
}

// A null name becomes an empty text, since a std::string must not be built from a null pointer.
std::string name_of(const ObjectHeader& h) { return h.name ? Trim_Blanks(h.name) : ""; }

// Number 7 with the name "Wind" gives "7: Wind"; without with_name it gives "7" and the name is
// ignored. The buffer only has to hold the number and the separator, as the name is appended
// outside it.
std::string number_text(int number, const std::string& name, bool with_name)
{
    char buf[64];
    if (with_name) std::snprintf(buf, sizeof buf, "%d: ", number);
    else std::snprintf(buf, sizeof buf, "%d", number);
    return with_name ? buf + name : buf;
}

// Whether the action's position is listed, and its entry.
bool action_entry(const Einwirkung* a, int flags, ChoiceItem* item)
{
    // An empty position is listed whatever the flags say, because this test comes before them. It
    // therefore takes up a list index, and it is red like an action without load cases.
    if (!a) {
        *item = {"", true};
        return true;
    }
    const bool container = is_container(a);
    std::string text;
    if (flags & CHOICE_ONLY_IMPERFECTIONS) {
        // With both imperfection flags set no action passes, so only empty positions remain in the
        // list.
        if (!container || (flags & CHOICE_NO_IMPERFECTIONS)) return false;
        text = flags & CHOICE_NAMES ? name_of(a->header) : "?????";
    } else {
        if (container && (flags & CHOICE_NO_IMPERFECTIONS)) return false;
        // A container shows its name alone, even when numbers are asked for as well. With numbers
        // but no names it falls back to the question marks, as its id is never shown.
        if (flags & CHOICE_NAMES)
            text = container || !(flags & CHOICE_NUMBERS) ? name_of(a->header)
                                                          : number_text(a->header.id, name_of(a->header), true);
        else
            text = (flags & CHOICE_NUMBERS) && !container ? number_text(a->header.id, "", false) : "?????";
    }
    *item = {cut(text), Get_Lastfall_Anzahl(a) == 0};
    return true;
}

// Counterpart of action_entry for load cases, with the same contract: false leaves the position
// out, true fills the item. No load case entry is red.
bool case_entry(const Lastfall* lc, int flags, ChoiceItem* item)
{
    // An empty position stays in the list under any flags, here with question marks instead of an
    // empty text.
    if (!lc) {
        *item = {"?????", false};
        return true;
    }
    // Either sign is enough: the load case belongs to a container, or its id lies above the
    // offset.
    const bool imperfection = is_container(lc->action) || lc->header.id > IMPERFECTION_OFFSET;
    if ((flags & CHOICE_ONLY_IMPERFECTIONS) && !imperfection) return false;
    // CHOICE_ONLY_IMPERFECTIONS wins over CHOICE_NO_IMPERFECTIONS here: with both set the
    // imperfection load cases are listed, whereas action_entry then drops every action.
    if (!(flags & CHOICE_ONLY_IMPERFECTIONS) && imperfection && (flags & CHOICE_NO_IMPERFECTIONS)) return false;
    const int number = imperfection ? lc->header.id - IMPERFECTION_OFFSET : lc->header.id;
    std::string text;
    if (flags & CHOICE_NUMBERS) text = number_text(number, name_of(lc->header), flags & CHOICE_NAMES);
    else if (flags & CHOICE_NAMES) text = name_of(lc->header);
    else text = "?????";
    *item = {cut(text), false};
    return true;
}

// Position readers of the two lists.
auto action_at(const Einwirkungsgruppe* g)
{
    // The pointer is captured by value, so the reader stays usable after this function returns,
    // but only as long as the group itself exists.
    return [g](int i) { return Get_Einwirkung(g, i); };
}
auto case_at(const Einwirkung* a)
{
    return [a](int i) { return Get_Lastfall(a, i); };
}

// The listed entries of a list of n positions; *index the list index of the
// selected object (without one: of the last empty position), 0 when absent.
template <class At, class Entry, class T>
std::vector<ChoiceItem> items_of(int n, At at, Entry entry, const T* selected, int flags, int* index)
{
    std::vector<ChoiceItem> items;
    // Starting at 0 means that a missing object and one at the first entry give the same answer; a
    // caller that must tell them apart has to compare the objects.
    int found = 0;
    for (int i = 0; i < n; ++i) {
        const T* o = at(i);
        ChoiceItem item;
        if (!entry(o, flags, &item)) continue;
        // The size before the push is the index this entry is about to get. For the positions A,
        // container, B with containers left out, B gets index 1, not 2. Without a selected object
        // each empty position overwrites the last, so the final one wins.
        if (o ? o == selected : !selected) found = (int)items.size();
        items.push_back(std::move(item));
    }
    if (index) *index = found;
    return items;
}

// by_index false: the list index of the object (0 when not listed); true:
// the position of the entry at list index `index` (-1 beyond the end).
template <class At, class Entry, class T>
int position_in(int n, At at, Entry entry, const T* object, int flags, bool by_index, int index = 0)
{
    // A negative index can match no entry, so the search is skipped.
    if (by_index && index < 0) return -1;
    int listed = 0;
    for (int i = 0; i < n; ++i) {
        const T* o = at(i);
        ChoiceItem item;
        // The item is built only to learn whether the position is listed. Using the same entry
        // function and flags as items_of keeps both index counts in step; other flags would lead
        // to a different object.
        if (!entry(o, flags, &item)) continue;
        // One loop serves both directions. With A, container, B and containers left out, list
        // index 1 gives position 2, and object B gives list index 1.
        if (by_index ? listed == index : o == object) return by_index ? i : listed;
        ++listed;
    }
    return by_index ? -1 : 0;
}

// Fills the sheet list with the entries the builder gives; an entry list
// that cannot be built leaves the list empty and answers 0.
template <class Build>
int fill(int list, Build build)
{
    // Emptied first, so that new entries do not follow those of an earlier fill.
    Truncate_Stringlist_of_PS(list, 0);
    try {
        int index = 0;
        // All entries are built before the first one goes into the sheet list, so a failure while
        // building them leaves no partial list behind.
        const std::vector<ChoiceItem> items = build(&index);
        const int black = Nearest_Color_Index(0, 0, 0), red = Nearest_Color_Index(255, 0, 0);
        for (const ChoiceItem& it : items) Fill_Stringlist_of_PS(list, it.red ? red : black, it.text.c_str());
        return index;
    } catch (const std::bad_alloc&) {
        // Clears whatever was already filled in, so that the answer 0 goes with an empty list.
        Truncate_Stringlist_of_PS(list, 0);
        return 0;
    }
}

// The owning check of an extremization (also of a sub-extremization).
Nachweis* check_of(const Extremierung* e)
{
    while (e && !e->check && e->parent) e = e->parent;
    // The climb stops at the first level that has a check, or at the top. Null comes back for a
    // null argument and for a chain without a check.
    return e ? e->check : nullptr;
}

// ---- Button icons ---------------------------------------------------------------------
// 16 x 16 pictures, one palette index per character ('.' transparent).
const char* const kActionsIcon[16] = {
    "................", ".......00.......", "......0220......", ".....022220.....",
    "....02233220....", "...0223443220...", "...0234554320...", "..023455554320..",
    "..023455554320..", "...0234554320...", "...0223443220...", "....02233220....",
    ".....022220.....", "......0220......", "......5555......", "....66666666....",
};
// Each row needs 16 characters, because draw_icon reads that many without looking for the end of
// the string. The highest digit here is 7, so the palette needs eight entries.
const char* const kChecksIcon[16] = {
    "0000000000000...", "0555555555550...", "0533333333350...", "0555555555550...",
    "0544444444450...", "0555555555550..7", "0522222225550.77", "05555555555077..",
    "0544444444770...", "0555555557750...", "05222227755.0...", "055555555550....",
    "0566666665550...", "0555555555550...", "0000000000000...", "................",
};

// Fills the palette with the indices nearest to the colours on the first
// call only (the colour table is fixed while the program runs).
template <int N>
void look_up_palette(int (&palette)[N], bool* looked_up, const int (&rgb)[N][3])
{
    // The flag belongs to the caller's palette, so each button keeps its own. N is deduced from
    // both arrays, which makes palette and colour table equally long.
    if (*looked_up) return;
    for (int k = 0; k < N; ++k) palette[k] = Nearest_Color_Index(rgb[k][0], rgb[k][1], rgb[k][2]);
    *looked_up = true;
}

void draw_icon(int x, int y, int width, int height, const char* const* icon, const int* palette, int n)
{
    // Centres the picture: a width of 24 shifts it by 4 pixels, and 25 also by 4, as the division
    // drops the remainder.
    const int x0 = x + (width - 16) / 2, y0 = y + (height - 16) / 2;
    for (int r = 0; r < 16; ++r)
        for (int c = 0; c < 16; ++c) {
            const char ch = icon[r][c];
            // The dot sorts before '0' and is skipped, which leaves the background visible. A
            // digit without a palette entry is skipped too, so the palette is never read past its
            // end.
            if (ch < '0' || ch - '0' >= n) continue;
            pxFgc(palette[ch - '0']);
            pxDot(x0 + c, y0 + r);
        }
}

int add_button(int x, int y, int width, int height, int code, int help, const char* comment,
               const char* const* icon, const int* palette, int n)
{
    const int b = Add_Single_Button_to_PS(x, y, 1, code, help, nullptr, 0);
    // A negative handle goes back to the caller before anything is drawn or set on a button that
    // does not exist.
    if (b < 0) return b;
    Change_Action_State_PS(b, 0);
    Reset_Button_Frame(b);
    Set_Comment_to_Button_PS(b, comment);
    // The picture is painted onto the sheet at the button's place, after the button has been set
    // up and before its layout is snapped.
    draw_icon(x, y, width, height, icon, palette, n);
    Snap_Colored_Layout_of_Single_Button(b);
    return b;
}

}  // namespace

EditEntrySettings& Edit_EntrySettings() { return g_settings; }

ActionsEditRequest Edit_StandardActionsRequest()
{
    ActionsEditRequest r;
    // These three flags are always added, so the settings can extend the set but not switch one of
    // them off.
    r.flags = g_settings.actions_flags | EDIT_REQ_LOAD_CASE_TYPES | 0x200 | EDIT_REQ_FOLDER_KINDS;
    r.value = Einw_DesignNormType();
    r.load_case_types = g_settings.load_case_types;
    r.folder_kinds = g_settings.folder_kinds;
    return r;
}

ChecksEditRequest Edit_StandardChecksRequest()
{
    ChecksEditRequest r;
    r.flags = g_settings.checks_flags;
    // The same filter also decides Check_Type_Allowed, so the request and the query follow one
    // rule.
    r.filter = g_settings.filter;
    return r;
}

// ---- Entry points ------------------------------------------------------------------------

int Edit_Einwirkungen_Default()
{
    ActionsEditRequest r = Edit_StandardActionsRequest();
    return Edit_Einwirkungen(&r);
}

// The request is local: what the edit leaves selected is lost, and the caller learns only the
// result. Edit_Einwirkungen_In_Sheet is the variant that passes the selection back.
int Edit_Einwirkung(Einwirkung* action)
{
    ActionsEditRequest r = Edit_StandardActionsRequest();
    r.action = action;
    return Edit_Einwirkungen(&r);
}

int Edit_Lastfall(Lastfall* load_case)
{
    ActionsEditRequest r = Edit_StandardActionsRequest();
    r.load_case = load_case;
    // The action is taken from the load case so that both name the same place. A null load case
    // gives the plain standard request.
    r.action = load_case ? load_case->action : nullptr;
    return Edit_Einwirkungen(&r);
}

int Edit_Einwirkungen_In_Sheet(int action_list, int load_case_list, Einwirkung** action, Lastfall** load_case,
                               int* action_index, int* load_case_index)
{
    ActionsEditRequest r = Edit_StandardActionsRequest();
    r.action = action ? *action : nullptr;
    r.load_case = load_case ? *load_case : nullptr;
    const int result = Edit_Einwirkungen(&r);
    // On 0 the caller's pointers, indexes and lists stay as they were.
    if (!result) return result;
    // The edit may have removed the caller's objects: the caller takes what
    // the edit left selected (null when nothing is left).
    if (action) *action = r.action;
    if (load_case) *load_case = r.load_case;
    // Fetched after the edit, because reading the result back may have replaced the current group.
    const Einwirkungsgruppe* g = Get_Aktuelle_Einwirkungsgruppe();
    if (action_list >= 0 && action) {
        const int i = Fill_Einwirkung_Choice(action_list, g, *action, CHOICE_NUMBERS | CHOICE_NAMES);
        // The index is then turned back into an object with the same flags. An object that is not
        // listed gave 0, so the caller ends up with the first entry, matching the index it
        // receives.
        if (action_index) *action_index = i;
        *action = Einwirkung_At_Choice(i, g, CHOICE_NUMBERS | CHOICE_NAMES);
        Change_Activity_PS(action_list, 1);
    }
    if (load_case_list >= 0 && load_case) {
        // The load case list depends on the action settled above, so the action list has to be
        // handled first. Without an action pointer the request's own action serves.
        const Einwirkung* a = action ? *action : r.action;
        // Only numbers are shown here, and the lookup that follows must use the same flag to hit
        // the same entry.
        const int i = Fill_Lastfall_Choice(load_case_list, a, *load_case, CHOICE_NUMBERS);
        if (load_case_index) *load_case_index = i;
        *load_case = Lastfall_At_Choice(i, a, CHOICE_NUMBERS);
        Change_Activity_PS(load_case_list, 1);
    }
    return result;
}

int Edit_Nachweise_Default()
{
    ChecksEditRequest r = Edit_StandardChecksRequest();
    return Edit_Nachweise(&r);
}

int Edit_Nachweis(Nachweis* check)
{
    ChecksEditRequest r = Edit_StandardChecksRequest();
    r.check = check;
    return Edit_Nachweise(&r);
}

int Edit_Extremierung(Extremierung* e)
{
    ChecksEditRequest r = Edit_StandardChecksRequest();
    r.extremization = e;
    // Edit_Nachweise looks the extremization up again inside its check, so the request has to name
    // both. For a sub-extremization the check comes from a parent.
    r.check = check_of(e);
    return Edit_Nachweise(&r);
}

int Edit_Lastkollektiv(Lastkollektiv* lk)
{
    ChecksEditRequest r = Edit_StandardChecksRequest();
    r.collective = lk;
    // The check goes along because the collective is found again only within it; the same holds
    // for the group in Edit_Lastkollektivgruppe.
    r.check = lk ? lk->check : nullptr;
    return Edit_Nachweise(&r);
}

int Edit_Lastkollektivgruppe(Lastkollektivgruppe* g)
{
    ChecksEditRequest r = Edit_StandardChecksRequest();
    r.group = g;
    r.check = g ? g->check : nullptr;
    return Edit_Nachweise(&r);
}

// ---- Buttons ------------------------------------------------------------------------------

int Add_Einwirkungen_Button(int x, int y, int width, int height, int code, int help)
{
    // Static, so the colours are looked up once and reused whenever the button is added again.
    static int palette[7];
    static bool looked_up = false;
    static const int rgb[7][3] = {{0, 0, 0},      {192, 192, 192}, {128, 128, 64}, {192, 160, 64},
                                  {224, 192, 64}, {0, 0, 255},     {255, 255, 255}};
    look_up_palette(palette, &looked_up, rgb);
    return add_button(x, y, width, height, code, help, "Einwirkungen und\nLastfälle bearbeiten", kActionsIcon,
                      palette, 7);
}

int Add_Nachweise_Button(int x, int y, int width, int height, int code, int help)
{
    static int palette[8];
    static bool looked_up = false;
    static const int rgb[8][3] = {{0, 0, 0},       {32, 128, 0},     {128, 128, 128}, {224, 224, 224},
                                  {176, 176, 176}, {255, 251, 240}, {255, 0, 0},     {0, 255, 0}};
    look_up_palette(palette, &looked_up, rgb);
    // The count must match the palette length: draw_icon uses it as the limit for the digits.
    return add_button(x, y, width, height, code, help, "Nachweise und Last-\nkombinationen bearbeiten", kChecksIcon,
                      palette, 8);
}

int Ask_Invalid_Lastfall(const Einwirkung* action, const Lastfall* load_case)
{
    if (action && load_case) return 1;
    Init_Message();
    Set_Message_Symbol(2, 0, 0, 0);
    Fill_Message("      Unzulässiger Lastfall!");
    Fill_Message("      Eingabe fortsetzen?");
    // Going on answers -1, which is also true in a plain condition; a caller that needs valid
    // choices must test for 1.
    return Answer_is_Yes(0) ? -1 : 0;
}

// ---- Choice lists ---------------------------------------------------------------------------

std::vector<ChoiceItem> Einwirkung_Choice_Items(const Einwirkungsgruppe* g, const Einwirkung* selected, int flags,
                                                int* index)
{
    // Set before the null test, so that the caller's index is defined even when there is no group.
    if (index) *index = 0;
    if (!g) return {};
    return items_of(Get_Einwirkung_Anzahl(g), action_at(g), action_entry, selected, flags, index);
}

std::vector<ChoiceItem> Lastfall_Choice_Items(const Einwirkung* action, const Lastfall* selected, int flags,
                                              int* index)
{
    if (index) *index = 0;
    if (!action) return {};
    return items_of(Get_Lastfall_Anzahl(action), case_at(action), case_entry, selected, flags, index);
}

int Fill_Einwirkung_Choice(int list, const Einwirkungsgruppe* g, const Einwirkung* selected, int flags)
{
    // Capturing by reference is enough here, as fill runs the builder before it returns.
    return fill(list, [&](int* index) { return Einwirkung_Choice_Items(g, selected, flags, index); });
}

int Fill_Lastfall_Choice(int list, const Einwirkung* action, const Lastfall* selected, int flags)
{
    return fill(list, [&](int* index) { return Lastfall_Choice_Items(action, selected, flags, index); });
}

int Einwirkung_Choice_Index(const Einwirkungsgruppe* g, const Einwirkung* action, int flags)
{
    // Null answers 0 directly; a search would look for an empty position instead.
    return action ? position_in(Get_Einwirkung_Anzahl(g), action_at(g), action_entry, action, flags, false) : 0;
}

Einwirkung* Einwirkung_At_Choice(int index, const Einwirkungsgruppe* g, int flags)
{
    // The null pointer only tells the template its object type; a search by index never compares
    // against it.
    const int i = position_in(Get_Einwirkung_Anzahl(g), action_at(g), action_entry, (const Einwirkung*)nullptr, flags, true, index);
    // Null has two meanings: the index lies outside the list, or it names an empty position.
    return i >= 0 ? Get_Einwirkung(g, i) : nullptr;
}

int Lastfall_Choice_Index(const Einwirkung* action, const Lastfall* load_case, int flags)
{
    return load_case ? position_in(Get_Lastfall_Anzahl(action), case_at(action), case_entry, load_case, flags, false)
                     : 0;
}

Lastfall* Lastfall_At_Choice(int index, const Einwirkung* action, int flags)
{
    // The flags must be those the list was filled with, as they decide which load cases count
    // towards the index.
    const int i = position_in(Get_Lastfall_Anzahl(action), case_at(action), case_entry, (const Lastfall*)nullptr, flags, true,
                                index);
    return i >= 0 ? Get_Lastfall(action, i) : nullptr;
}

// ---- Small queries ----------------------------------------------------------------------------

int Lastfallgruppe_Kind_Code(const Lastfall* load_case)
{
    if (!load_case || !load_case->group) return -1;
    const Lastfallgruppe* g = load_case->group;
    // Attribute 2 gives 103 for a group of type 1000 and 2 for any other.
    return g->header.type == 1000 ? 101 + g->attribute : g->attribute;
}

// Without a filter every type is allowed. The filter's answer is reduced to 1 or 0.
int Check_Type_Allowed(int type_number) { return !g_settings.filter || g_settings.filter(type_number) ? 1 : 0; }

int Nachweis_Allowed(const Nachweis* check)
{
    // A check without data is refused before the type filter is asked.
    if (!check || !check->data) return 0;
    return Check_Type_Allowed(check->type_number);
}

int Write_Current_Nachweisgruppe(FILE* f)
{
    Nachweisgruppe* g = Get_Aktuelle_Nachweisgruppe();
    // Nothing to write counts as success, even when the stream is null; only with a group does a
    // missing stream give 0.
    if (!g) return 1;
    return f && Write_Nachweisgruppe(f, g) ? 1 : 0;
}

int Read_Einwirk2003_Block_If(FILE* f) { return f ? Read_Einwirk2003_Block(f) : 0; }

// ---- Imperfection parameters ----------------------------------------------------------------

int Init_Imperfection_Parameters(ParamSet* ps) { return Resize_Imperfection_Parameters(ps, 0); }

int Resize_Imperfection_Parameters(ParamSet* ps, int pairs)
{
    if (!ps) return 0;
    const int n = pairs < 0 ? 0 : pairs;
    // The overflow test stands first, so n + 5 is computed only when it fits an int. Three pairs
    // need 8 integers and 5 doubles.
    if (n > INT_MAX - 5 || !ParamSet_Resize(ps, n + 5, n + 2, 0)) return 0;
    // The first integer records the number of pairs; for three pairs the integers become 3, 1, 1,
    // 5, 2, 0, 0, 0.
    const int head[5] = {n, 1, 1, 5, 2};
    for (int k = 0; k < n + 5; ++k) ps->ints[k] = k < 5 ? head[k] : 0;
    // All values are written anew on each call, so pairs entered earlier are lost: set the size
    // first, then fill in the pairs. The doubles start with 0.1 and 2.5, and the rest are zero.
    for (int k = 0; k < n + 2; ++k) ps->doubles[k] = k == 0 ? 0.1 : k == 1 ? 2.5 : 0.0;
    return 1;
}

void Free_Imperfection_Parameters(ParamSet* ps)
{
    if (ps) ParamSet_Free(ps);
}

int Set_Imperfection_Parameters(Lastfall* load_case, const ParamSet* ps)
{
    // A null load case answers 0 without a call; the parameter set is passed on untested.
    return load_case ? Set_Lastfall_Parameter(load_case, 2, ps) : 0;
}
