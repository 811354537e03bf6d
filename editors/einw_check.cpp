// Consistency check of the load structure and its two sheets.
#include "editors/einw_check.h"

#include "base/busyind.h"
#include "base/textutil.h"
#include "editors/einw_kinds.h"
#include "editors/einw_model.h"
#include "forms/scrollarea.h"
#include "platform/zudizarada.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>
#include <unordered_set>

namespace {

// Where a report goes: the area, the caller's running y and the colours.
struct Report {
    // Pixel position is shared with the caller: message, status and hint all draw at *y and move
    // it on, so the next report starts below the last one. A Report must not outlive the int that
    // y points to.
    int area;
    int* y;
    int black, green, pale;

    Report(int a, int* py)
        : area(a), y(py), black(Nearest_Color_Index(0, 0, 0)), green(Nearest_Color_Index(0, 120, 0)),
          pale(Nearest_Color_Index(30, 160, 180))
    {
    }
    void message(const char* text, bool bold = false)
    {
        Add_Text_to_Scroll_Area(area, 10, *y, text, bold ? EINW_REPORT_BOLD : EINW_REPORT_NORMAL, black, 0);
        *y += 15;
    }
    void status(const char* name)
    {
        char line[120];
        std::snprintf(line, sizeof line, "%s  %c", name, 6);
        Add_Text_to_Scroll_Area(area, 10, *y, line, EINW_REPORT_NORMAL, green, 0);
        *y += 20;
    }
    void hint(const char* l1, const char* l2, const char* l3 = nullptr)
    {
        // The lines of a hint lie 12 pixels apart and start 2 above *y, closer to the message they
        // explain. With *y = 105 two lines land at 103 and 115 and the next report starts at 135;
        // a third line lands at 127 and moves the start to 145.
        Add_Text_to_Scroll_Area(area, 25, *y - 2, l1, EINW_REPORT_PALE, pale, 0);
        Add_Text_to_Scroll_Area(area, 25, *y + 10, l2, EINW_REPORT_PALE, pale, 0);
        if (l3)
            Add_Text_to_Scroll_Area(area, 25, *y + 22, l3, EINW_REPORT_PALE, pale, 0);
        *y += l3 ? 40 : 30;
    }
};

// 1 when the numbers of the list do not run 1, 2, 3 ... in list order.
template <class T>
bool numbering_broken(const EinwList<T>& list)
{
    // One pass compares each number with its place in the list, so gaps (1, 2, 4), duplicates (1,
    // 2, 2) and a wrong order (2, 1) all show at the first mismatch. An empty list counts as
    // properly numbered.
    int expected = 1;
    for (const T* r = list.head; r; r = r->next, ++expected)
        if (r->number != expected)
            return true;
    return false;
}

// Groups count from 1: 1 gives 'A', 3 gives 'C'. Anything outside 1 to EINW_ALT_GROUPS gives '?',
// so an undefined group can still be printed.
char group_letter(int g) { return g >= 1 && g <= EINW_ALT_GROUPS ? char('A' + g - 1) : '?'; }

// Centre of a sheet, kept while the program runs so that it reopens where the user left it. Until
// placed is set, cx and cy carry no meaning.
struct SheetPlace {
    bool placed = false;
    int cx = 0, cy = 0;
};
// One place per sheet, so moving the state check does not move the load-case overview.
SheetPlace g_check_place, g_overview_place;

// Centres a w x h sheet on the remembered place (the screen's centre the
// first time) and fits it into the screen.
void place_sheet(SheetPlace& p, int w, int h, int* x1, int* y1, int* x2, int* y2)
{
    // The corners are inclusive, hence the -1: a width of 550 around cx = 512 gives x1 = 237 and
    // x2 = 786. The frame check gets pointers because it may change the corners, so callers must
    // lay out from the returned values and not from p.
    if (!p.placed)
        p = {true, NPIXEL_X / 2, NPIXEL_Y / 2};
    *x1 = p.cx - w / 2;
    *y1 = p.cy - h / 2;
    *x2 = *x1 + w - 1;
    *y2 = *y1 + h - 1;
    Check_Prop_Sheet_Frames(x1, y1, x2, y2);
}

// Runs the open sheet until the user closes it; the place follows the
// sheet's displacement.
const int CLOSE_CODE = 2;
void run_until_closed(SheetPlace& p, int area)
{
    // dx and dy are handed over before the sheet runs and read only after the loop, so they have
    // to stay alive until the sheet is closed.
    int dx = 0, dy = 0;
    Prop_Sheet_Displacement(&dx, &dy);
    Show_Scroll_Area(area);
    // Codes other than CLOSE_CODE just send the user back into the sheet; the work is done in the
    // condition, the body stays empty on purpose.
    while (Edit_Prop_Sheet() != CLOSE_CODE) {
    }
    p.cx += dx;
    p.cy += dy;
    // Ends what open_report_sheet set up, the area before the sheet that holds it. The area handle
    // is invalid from here on.
    Undefine_Scroll_Area(area);
    Undefine_Prop_Sheet();
}

// Opens a sheet with the window close button and one scroll area with both
// sliders, 8 pixels inside the sides and the bottom, 40 below the top.
int open_report_sheet(SheetPlace& p, int w, int h, const char* title)
{
    // The scroll area is defined last, on the activated sheet and from the corners place_sheet
    // fitted. Texts can be added to the returned handle at once; run_until_closed then shows it
    // and must be called to release both area and sheet.
    int x1, y1, x2, y2;
    place_sheet(p, w, h, &x1, &y1, &x2, &y2);
    Define_Prop_Sheet(x1, y1, x2, y2, 0, 0, title, 0, 0);
    Set_Windows_Break_Button(CLOSE_CODE);
    Activate_Prop_Sheet();
    return Define_Scroll_Area(x1 + 8, y1 + 40, x2 - 8, y2 - 8, 1, 1);
}

int run_tests(int area, int* y)
{
    // All tests share y, so each continues below the lines of the one run before it, and the sum
    // counts findings of every kind alike. A new test belongs here to reach both the host's check
    // and the sheet.
    return Einw_CheckNumbering(area, y) + Einw_CheckActionsWithoutLoadCases(area, y) +
           Einw_CheckUnassignedLoadCases(area, y) + Einw_CheckAltGroups(area, y) + Einw_CheckImperfections(area, y);
}

} // namespace

// Counts at most one finding per list, however many numbers are wrong in it, so the result lies
// between 0 and 3. The hint is written once for all three lists; the status line appears only when
// every list is in order.
int Einw_CheckNumbering(int area, int* y)
{
    const LoadStructure& m = Einw_Model();
    Report r(area, y);
    int found = 0;
    if (numbering_broken(m.actions)) {
        r.message("Die Einwirkungsnummern sind nicht kontinuierlich mit 1 beginnend durchnumeriert.");
        ++found;
    }
    if (numbering_broken(m.load_cases)) {
        r.message("Die Lastfallnummern sind nicht kontinuierlich mit 1 beginnend durchnumeriert.");
        ++found;
    }
    if (numbering_broken(m.imperfections)) {
        r.message("Die Imperfektionsnummern sind nicht kontinuierlich mit 1 beginnend durchnumeriert.");
        ++found;
    }
    if (found)
        r.hint("Die Objektnummern lassen sich sehr einfach mit Hilfe der Numerierungsfunktion",
               "(siehe [1-2-3]-Button) in eine ordentliche Form bringen. Beachten Sie, daß",
               "insbesondere doppelte Objektnummern zu programminternen Irritationen führen.");
    else
        r.status("Numerierung der Lastobjekte");
    return found;
}

int Einw_CheckActionsWithoutLoadCases(int area, int* y)
{
    const LoadStructure& m = Einw_Model();
    Report r(area, y);
    // Actions in use are collected by address and not by number, so two actions sharing a number
    // are still told apart. Collecting first also spares a walk over the load cases for each
    // action.
    std::unordered_set<const ActionEntry*> used;
    for (const LoadCaseEntry* lc = m.load_cases.head; lc; lc = lc->next)
        if (lc->action)
            used.insert(lc->action);
    int found = 0;
    char line[160];
    // An action is used when at least one load case points to it directly; folders of the action
    // play no part. With no actions at all nothing is found and the status line is written.
    for (const ActionEntry* a = m.actions.head; a; a = a->next)
        if (!used.count(a)) {
            std::snprintf(line, sizeof line, "Der Einwirkung %d: \"%s\" sind keine Lastfälle zugeordnet.", a->number,
                          Trim_Blanks(a->name));
            r.message(line);
            ++found;
        }
    if (found)
        r.hint("Einwirkungen, denen keine Lastfälle zugeordnet sind, haben keinerlei",
               "Bedeutung. Sie sind überflüssig und dienen allein der Verwirrung.");
    else
        r.status("Einwirkungen");
    return found;
}

// Runs two independent tests over the load cases, so one load case can count twice: with two cases
// both lacking an action and one of them also lacking pictures, the answer is 3.
int Einw_CheckUnassignedLoadCases(int area, int* y)
{
    const LoadStructure& m = Einw_Model();
    Report r(area, y);
    char line[160];
    int unassigned = 0;
    for (const LoadCaseEntry* lc = m.load_cases.head; lc; lc = lc->next)
        if (!lc->action) {
            std::snprintf(line, sizeof line, "Der Lastfall %d: \"%s\" ist keiner Einwirkung zugeordnet.", lc->number,
                          Trim_Blanks(lc->name));
            r.message(line);
            ++unassigned;
        }
    if (unassigned)
        r.hint("Ein Lastfall, der keiner Einwirkung zugeordnet ist, bleibt beim",
               "Führen der Nachweise unberücksichtigt.");
    // Without a hook the host supplies no picture counts, so a zero would say nothing and the test
    // is left out. With one, the stored picture_count is read and not asked for again;
    // Einw_CheckState refreshes the counts before it comes here.
    int without_pictures = 0;
    if (m.picture_count_hook) {
        for (const LoadCaseEntry* lc = m.load_cases.head; lc; lc = lc->next)
            if (lc->picture_count == 0) {
                std::snprintf(line, sizeof line, "Dem Lastfall %d: \"%s\" sind keine Lastbilder zugeordnet.",
                              lc->number, Trim_Blanks(lc->name));
                r.message(line);
                ++without_pictures;
            }
        if (without_pictures)
            *y += 5;
    }
    if (!unassigned && !without_pictures)
        r.status("Lastfälle");
    return unassigned + without_pictures;
}

int Einw_CheckAltGroups(int area, int* y)
{
    const LoadStructure& m = Einw_Model();
    Report r(area, y);
    // Actions are compared by their place in the list, which is unique, and not by their number,
    // which may be duplicated.
    std::unordered_map<const ActionEntry*, int> position;  // 1-based, 0: not in the list
    int p = 0;
    for (const ActionEntry* a = m.actions.head; a; a = a->next)
        position.emplace(a, ++p);
    // The state of one group while the load cases are walked: how many belong to it, the action
    // position of its first member, and whether a later member disagreed. The initialisers matter,
    // as the array is local and would otherwise start with random values.
    struct Group {
        int members = 0, action = 0;
        bool spread = false;
    } groups[EINW_ALT_GROUPS];
    int found = 0;
    char line[160];
    for (const LoadCaseEntry* lc = m.load_cases.head; lc; lc = lc->next) {
        // Only load cases of type 2 that lie in no folder and have an action take part; all others
        // are passed over without a report and do not count as members.
        if (lc->type != 2 || lc->folder || !lc->action)
            continue;
        // This check must come before groups is indexed with alt_group - 1: a value of 0 or one
        // above EINW_ALT_GROUPS would reach outside the array. Such a load case is reported itself
        // and joins no group.
        if (lc->alt_group < 1 || lc->alt_group > EINW_ALT_GROUPS) {
            std::snprintf(line, sizeof line, "Lastfall %d: die alternative Lastgruppe ist nicht definiert.",
                          lc->number);
            r.message(line, true);
            ++found;
            continue;
        }
        auto it = position.find(lc->action);
        const int pos = it == position.end() ? 0 : it->second;
        Group& g = groups[lc->alt_group - 1];
        // The first member sets the action, each later one is compared with it. Members at
        // positions 1, 1, 2 mark the group as spread. Position 0 means the action is not in the
        // list; a later member with it marks the group even if the first had 0 as well.
        if (g.members++ == 0)
            g.action = pos;
        else if (pos != g.action || pos == 0)
            g.spread = true;
    }
    int single = 0;
    // From here on findings count per group and not per load case. A group with one member can
    // never be spread, so no group is reported by both loops.
    for (int i = 0; i < EINW_ALT_GROUPS; ++i)
        if (groups[i].members == 1) {
            std::snprintf(line, sizeof line, "die alternative Lastgruppe %c enthält nur einen Lastfall.",
                          group_letter(i + 1));
            r.message(line);
            ++single;
        }
    if (single)
        r.hint("Enthält eine alternative Lastfallgruppe nur einen Lastfall, so verhält",
               "sich dieser (mangels Alternativen) wie ein additiver Lastfall.");
    int spread = 0;
    for (int i = 0; i < EINW_ALT_GROUPS; ++i)
        if (groups[i].spread) {
            std::snprintf(line, sizeof line,
                          "Lastfälle der alternativen Lastgruppe %c gehören zu unterschiedlichen Einwirkungen.",
                          group_letter(i + 1));
            r.message(line, true);
            ++spread;
        }
    if (spread)
        r.hint("Lastfälle derselben alternativen Lastgruppe müssen immer", "auch derselben Einwirkung zugeordnet sein.");
    found += single + spread;
    if (!found)
        r.status("alternative Lastfallgruppen");
    return found;
}

int Einw_CheckImperfections(int area, int* y)
{
    const LoadStructure& m = Einw_Model();
    // A model without imperfection types gets no line at all, not even the status line, since the
    // subject does not exist for that host.
    if (m.imperfection_types == 0)
        return 0;
    Report r(area, y);
    // The pairs of an imperfection name their load cases by number and not by pointer, so
    // existence is looked up by number. A load case that was renumbered or deleted therefore shows
    // up here.
    std::unordered_set<int> numbers;
    for (const LoadCaseEntry* lc = m.load_cases.head; lc; lc = lc->next)
        numbers.insert(lc->number);
    int found = 0, missing_cases = 0;
    char line[160];
    for (const ImperfectionEntry* im = m.imperfections.head; im; im = im->next) {
        if (im->type != 2)
            continue;
        // Catches an empty collective and a null pairs pointer, and leaves before the loop below
        // reads pairs.
        if (im->pair_count <= 0 || !im->pairs) {
            std::snprintf(line, sizeof line, "Imperfektion %d: Angaben zum Lastkollektiv fehlen.", im->number);
            r.message(line, true);
            ++found;
            continue;
        }
        // Each pair counts for itself: a missing number named in two pairs gives two messages. One
        // imperfection without a collective and another with two wrong numbers make 3 findings in
        // all, but only the wrong numbers bring the hint.
        for (int i = 0; i < im->pair_count; ++i)
            if (!numbers.count(im->pairs[i].load_case)) {
                std::snprintf(line, sizeof line,
                              "Imperfektion %d: Der im Lastkollektiv angegebene Lastfall %d existiert nicht.",
                              im->number, im->pairs[i].load_case);
                r.message(line, true);
                ++missing_cases;
            }
    }
    if (missing_cases)
        r.hint("Bei der Lastkollektivbeschreibung von Imperfektionen vom Typ Eigenwert",
               "müssen die dort angegebenen Lastfallnummern auch tatsächlich existieren.");
    found += missing_cases;
    if (!found)
        r.status("Imperfektionen");
    return found;
}

int Einw_WarnLoadCaseLimit()
{
    const LoadStructure& m = Einw_Model();
    // The limit itself is still allowed: with a limit of 50, 50 load cases pass and 51 bring the
    // box. A limit of 0 warns from the first load case on, a negative one means no limit.
    if (m.load_case_limit < 0 || m.load_cases.count <= m.load_case_limit)
        return 0;
    char l1[160], l2[160];
    std::snprintf(l1, sizeof l1, "Das Programm %s beschränkt die mögliche Anzahl der", m.program_name);
    std::snprintf(l2, sizeof l2, "Lastfälle auf maximal %d. Es sind aktuell %d Lastfälle definiert.",
                  m.load_case_limit, m.load_cases.count);
    Init_Message();
    Set_Message_Title("Warnung");
    Set_Message_Symbol(2, 0, 0, 0);
    Fill_Message(l1);
    Fill_Message(l2);
    Fill_Message("Bitte reduzieren Sie die Anzahl der Lastfälle, um einen");
    Fill_Message("konfliktfreien nachfolgenden Rechenlauf zu gewährleisten.");
    Draw_Message();
    return 1;
}

int Einw_CheckState(int area, int* y)
{
    // The refresh has to come first, as the picture test reads the stored counts. The limit
    // warning goes to its own box and is not added to the findings.
    Einw_RefreshPictureCounts();
    const int found = run_tests(area, y);
    Einw_WarnLoadCaseLimit();
    return found;
}

int Einw_StateCheckDialog()
{
    // The wanted size is 550 x 350, less on small screens so that 15 pixels stay free in each
    // direction.
    const int w = std::min(550, NPIXEL_X - 15), h = std::min(350, NPIXEL_Y - 15);
    const int area = open_report_sheet(g_check_place, w, h, "Überpüfung des aktuellen Zustandes");
    // This Report serves only as a source of the colours for the legend. Its y is null, so
    // message, status and hint must not be called on it; the tests build their own with &y.
    Report r(area, nullptr);
    Add_Picture_to_Scroll_Area(area, "checkpic.bmp", 8, 15, 80, 70, Nearest_Color_Index(255, 255, 255));
    Add_Text_to_Scroll_Area(area, 70, 20, "fett gesetzte Warnungen (weisen auf kritische, unzulässige Zustände hin)",
                            EINW_REPORT_BOLD, r.black, 0);
    Add_Text_to_Scroll_Area(area, 80, 35, "normal gesetzte Meldungen (weisen auf aussergewöhnliche Zustände hin)",
                            EINW_REPORT_NORMAL, r.black, 0);
    Add_Text_to_Scroll_Area(area, 90, 50,
                            "Statusmeldungen (geben Auskunft über den Verlauf der Überprüfungen)",
                            EINW_REPORT_NORMAL, r.green, 0);
    Add_Text_to_Scroll_Area(area, 100, 63,
                            "blass gesetzte Hinweise (geben Tips, wie Missstände behoben werden können)",
                            EINW_REPORT_PALE, r.pale, 0);
    Add_Line_to_Scroll_Area(area, 10, 73, 510, 73, r.black);
    // The report starts below the legend, whose closing line lies at 73.
    int y = 105;
    const int found = run_tests(area, &y);
    if (!found)
        Add_Text_to_Scroll_Area(area, 10, y + 10, "keine auf Fehler hinweisende Datenzustände entdeckt.",
                                EINW_REPORT_BOLD, r.green, 0);
    run_until_closed(g_check_place, area);
    return found;
}

void Einw_LoadCaseOverview()
{
    const LoadStructure& m = Einw_Model();
    const int n = m.load_cases.count;
    // Gives 700 pixels or the screen width less 15, whichever is smaller. The height grows by 17
    // for each load case, matching the row step below: 10 load cases ask for 275. Longer lists are
    // cut at the screen and scrolled.
    const int w = NPIXEL_X < 716 ? NPIXEL_X - 15 : 700;
    const int h = std::min(17 * n + 105, NPIXEL_Y - 15);
    const int area = open_report_sheet(g_overview_place, w, h, "Übersicht über alle definierten Lastfälle");
    const int black = Nearest_Color_Index(0, 0, 0), red = Nearest_Color_Index(255, 0, 0);
    Add_Text_to_Scroll_Area(area, 10, 22, "Lastfall", EINW_REPORT_BOLD, black, 0);
    Add_Line_to_Scroll_Area(area, 10, 28, 600, 28, black);
    int widest = 0;
    for (const LoadCaseEntry* lc = m.load_cases.head; lc; lc = lc->next)
        widest = std::max(widest, Text_Pixel_Width(Trim_Blanks(lc->name)));
    // Names start at 35, so widest + 50 leaves 15 pixels between the longest name and the group
    // column: 100 pixels of text end at 135 and the line stands at 150. The minimum of 85 keeps
    // room for the headings when names are short or absent.
    const int b = std::max(85, widest + 50);
    // The vertical lines end 4 pixels below the last row: 3 rows at 42, 59 and 76 give 80. With no
    // load cases the result is the same as for one, 46.
    const int bottom = 42 + 17 * (n > 0 ? n - 1 : 0) + 4;
    Add_Text_to_Scroll_Area(area, b - 22, 22, "Gruppe", EINW_REPORT_BOLD, black, 0);
    Add_Line_to_Scroll_Area(area, b, 28, b, bottom, black);
    Add_Line_to_Scroll_Area(area, b + 22, 12, b + 22, bottom, black);
    Add_Text_to_Scroll_Area(area, b + 33, 22, "Einwirkungszuordnung", EINW_REPORT_BOLD, black, 0);
    static const char* const norms[] = {"(DIN 1055-100)", "(Eurocode)", "(DIN 18800)", "(DIN 1045 '88)",
                                        "(DIN 1052 '88)"};
    // The range test guards the index into norms; any other norm_type leaves the heading without a
    // norm. A new norm needs both an entry in the table and a higher bound here.
    if (m.norm_type >= 0 && m.norm_type <= 4)
        Add_Text_to_Scroll_Area(area, b + 343, 22, norms[m.norm_type], EINW_REPORT_NORMAL, black, 0);
    int y = 42;
    char text[200];
    for (const LoadCaseEntry* lc = m.load_cases.head; lc; lc = lc->next, y += 17) {
        std::snprintf(text, sizeof text, "%3d", lc->number);
        Add_Text_to_Scroll_Area(area, 22, y, text, EINW_REPORT_BOLD, black, 1);
        Add_Text_to_Scroll_Area(area, 35, y, Trim_Blanks(lc->name), EINW_REPORT_NORMAL, black, 0);
        // Type 1 shows a dash because it has no alternative group; every other type shows its
        // letter, or '?' when the group is undefined.
        const char group[2] = {lc->type == 1 ? '-' : group_letter(lc->alt_group), '\0'};
        Add_Text_to_Scroll_Area(area, b + 8, y, group, EINW_REPORT_NORMAL, black, 0);
        if (lc->action) {
            const ActionEntry* a = lc->action;
            // The copy cuts the name to EINW_ACTION_NAME characters, so an overlong one cannot
            // push the type name out of the row's text.
            char name[EINW_ACTION_NAME + 1];
            std::snprintf(name, sizeof name, "%s", Trim_Blanks(a->name));
            std::snprintf(text, sizeof text, "%d: %s (%s)", a->number, name, Einw_ActionTypeName(a->kind, a->type));
            Add_Text_to_Scroll_Area(area, b + 33, y, text, EINW_REPORT_NORMAL, black, 0);
        } else {
            Add_Text_to_Scroll_Area(area, b + 33, y, "keine Zuordnung (wird bei den Nachweisen nicht berücksichtigt)",
                                    EINW_REPORT_NORMAL, red, 0);
        }
    }
    run_until_closed(g_overview_place, area);
}
