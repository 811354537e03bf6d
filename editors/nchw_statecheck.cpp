// State check of the checks and its sheet. The lookups of action, load-case
// and imperfection rows are built once per test (first row of a number
// wins, as the rule lists' own lookups answer), so a test is linear in the
// lines it reads.
#include "editors/nchw_statecheck.h"

#include "editors/comb_extr.h"
#include "editors/comb_rules.h"
#include "editors/nchw_model.h"
#include "editors/nchw_objsel.h"
#include "forms/scrollarea.h"
#include "platform/zudibutton.h"
#include "platform/zudizarada.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <unordered_map>
#include <vector>

namespace {

// Highest alternative group that is counted. The counters have ALT_GROUPS + 1 entries, so a group
// number serves directly as index and entry 0 stays unused.
const int ALT_GROUPS = 100;
const int CHECK_MARK = 6;  // the check-mark symbol of the dialog font
// Id of the check type whose collectives may leave out permanent load cases without a message.
const int EXEMPT_FROM_PERMANENT = 989;

// Where the lines of a test go: the area (negative: nowhere), the caller's
// running y and the colours of the grades.
class Report {
public:
    // Keeps the caller's y pointer and not a copy, so tests run one after another write below each
    // other. The pointer must outlive the Report.
    Report(int area, int* y)
        : area_(area), y_(y), black_(Nearest_Color_Index(0, 0, 0)), status_(Nearest_Color_Index(0, 120, 0)),
          pale_(Nearest_Color_Index(30, 160, 180))
    {
    }
    // False for a run that is only after the count. Two milder findings are counted only when this
    // is true, so a silent run can return less than a drawn one.
    bool real() const { return area_ >= 0; }

    // Moves y on by 15 even when nothing is drawn, so a silent run measures the same line height.
    // Text beyond 319 characters is cut off by vsnprintf.
    void line(int font, int colour, const char* fmt, ...)
    {
        char text[320];
        va_list ap;
        va_start(ap, fmt);
        std::vsnprintf(text, sizeof text, fmt, ap);
        va_end(ap);
        if (real())
            Add_Text_to_Scroll_Area(area_, 10, *y_, text, font, colour, 0);
        *y_ += 15;
    }
    // The arguments end up in a C variable argument list: pass ints and C strings that match the
    // format, not a std::string for %s.
    template <class... A>
    void bold(const char* fmt, A... a)
    {
        line(NCHW_REPORT_BOLD, black_, fmt, a...);
    }
    template <class... A>
    void normal(const char* fmt, A... a)
    {
        line(NCHW_REPORT_NORMAL, black_, fmt, a...);
    }
    template <class... A>
    void pale(const char* fmt, A... a)
    {
        line(NCHW_REPORT_PALE, pale_, fmt, a...);
    }
    // The end of a test: 5 pixels after its findings, or its summary line.
    int finish(int found, const char* name)
    {
        // Findings have moved y already, so only the gap is added; a test without findings takes
        // 15 + 5 = 20 pixels for its summary line. The count is passed through, so a test can end
        // with this call.
        if (found) {
            *y_ += 5;
        } else {
            line(NCHW_REPORT_NORMAL, status_, "%s %c", name, CHECK_MARK);
            *y_ += 5;
        }
        return found;
    }

private:
    int area_;
    int* y_;
    int black_, status_, pale_;
};

// Row index by number, the first row of a number kept.
template <class Row>
std::unordered_map<int, int> index_by_number(const std::vector<Row>& rows)
{
    std::unordered_map<int, int> map;
    map.reserve(rows.size());
    // emplace leaves an existing key alone, which is what makes the first row win: the numbers 7,
    // 3, 7 give 7 -> 0 and 3 -> 1. The values are positions in rows and hold only while that
    // vector is unchanged.
    for (size_t i = 0; i < rows.size(); ++i)
        map.emplace(rows[i].number, static_cast<int>(i));
    return map;
}


} // namespace

int Nchw_StateCheckChecks(int area, int* y)
{
    Report r(area, y);
    int found = 0;
    for (const CheckEntry* c = Nchw_Model().checks.head; c; c = c->next) {
        // A deactivated check is mentioned and spared the rest of this test; it counts only in a
        // drawn report. The other three tests do not look at the flag and go through deactivated
        // checks too.
        if (!c->active) {
            r.normal("Der Nachweis %d ist deaktiviert.", c->number);
            if (r.real())
                ++found;
            continue;
        }
        const bool has_extr = c->extremization_count() > 0;
        // Generation rules count like collectives, so a check that has only rules is not reported
        // as unassigned.
        const bool has_coll = c->collective_count() > 0 || c->rule_count() > 0;
        // Extremizations alone are enough only while the model supports them. Otherwise
        // collectives or rules are needed, and the pale line gives the reason. The two messages
        // exclude each other: the second is for a check that has neither.
        if (has_extr && !Nchw_Model().extremizations_supported && !has_coll) {
            r.bold("Dem Nachweis %d sind keine Lastkollektive zugeordnet.", c->number);
            r.pale("Das Rechenprogramm zeigt aktuell die Notwendigkeit einer nichtlinearen Berechnung an");
            ++found;
        } else if (!has_extr && !has_coll) {
            r.bold("Dem Nachweis %d sind weder Extremierungsvorschriften noch Lastkollektive zugeordnet.", c->number);
            ++found;
        }
        const CheckTypeDef* t = c->check_type;
        if (!t || t->object_kind_count <= 0)
            continue;
        const int kinds = std::min(t->object_kind_count, NCHW_MAX_OBJECT_KINDS);
        // Counts the kinds that can still supply objects. Mode 1 takes one away silently, mode 2
        // with an empty list takes one away with a message. Two kinds, one in mode 1 and one in
        // mode 2 without entries, lead from 2 to 0 and so to two findings: the empty list and the
        // check with 0 objects.
        int n = kinds;
        for (int k = 0; k < kinds; ++k) {
            if (c->object_mode[k] == 1) {
                --n;
            } else if (c->object_mode[k] == 2 && c->object_list[k].empty()) {
                r.bold("Dem Nachweis %d sind keine %s zugeordnet.", c->number, t->object_kinds[k].kind_name);
                ++found;
                --n;
            }
        }
        if (n == 0) {
            r.bold("Der Nachweis %d wird mit 0 Objekten geführt.", c->number);
            ++found;
        }
    }
    return r.finish(found, "Nachweise");
}

int Nchw_StateCheckExtremizations(int area, int* y)
{
    Report r(area, y);
    RuleLists& lists = Comb_Lists();
    // Only the presence of a number matters here; the row positions in the maps are not used.
    const auto actions = index_by_number(lists.actions.rows);
    const auto cases = index_by_number(lists.load_cases.rows);
    int found = 0;
    for (const CheckEntry* c = Nchw_Model().checks.head; c; c = c->next) {
        for (const ExtremizationEntry* e = c->extremizations.head; e; e = e->next) {
            // An empty table gets this one message and skips the comparison with the standard,
            // which would only report the same gap again.
            if (e->lines.empty()) {
                r.bold("Nachweis %d - Extremierung %d: Die Tabelle ist leer.", c->number, e->number);
                ++found;
                continue;
            }
            // The line tests below apply to kind 2 only; of other kinds just the empty table is
            // noticed.
            if (e->kind != 2)
                continue;
            for (const ExtremizationLine& l : e->lines) {
                // basis decides what a reference means: 0 stands for an action number, any other
                // value for a load-case number.
                if (e->basis != 0 && !cases.count(l.reference)) {
                    r.bold("Nachweis %d - Extremierung %d: Der Lastfall %d existiert nicht.", c->number, e->number,
                           l.reference);
                    ++found;
                } else if (e->basis == 0 && !actions.count(l.reference)) {
                    r.bold("Nachweis %d - Extremierung %d: Die Einwirkung %d existiert nicht.", c->number, e->number,
                           l.reference);
                    ++found;
                }
            }
            // Comb_StandardExtrLines needs these as targets; the test uses only the lines it
            // returns.
            int n = 0, rule = 0, bridge = 0, kind = 0, comb = 0;
            const ExtrLines standard = Comb_StandardExtrLines(c, &n, &rule, &bridge, &kind, &comb);
            if (Comb_LinesDiffer(e->lines, standard)) {
                r.normal("Nachweis %d - Extremierung %d: Der Tabelleninhalt entspricht nicht dem Standard.", c->number,
                         e->number);
                // A table that differs from the standard may be intended, so it is printed in
                // normal type and counted only in a drawn report.
                if (r.real())
                    ++found;
            }
        }
    }
    return r.finish(found, "Extremierungen");
}

int Nchw_StateCheckCollectives(int area, int* y)
{
    Report r(area, y);
    RuleLists& lists = Comb_Lists();
    const std::vector<RuleLoadCaseRow>& rows = lists.load_cases.rows;
    const auto cases = index_by_number(rows);
    const auto imperfections = index_by_number(lists.imperfections.rows);
    // Parallel to rows: occurrence[i] is the number of lines naming rows[i]. Allocated once and
    // cleared for each collective.
    std::vector<int> occurrence(rows.size());
    int group_count[ALT_GROUPS + 1];
    int found = 0;
    for (const CheckEntry* c = Nchw_Model().checks.head; c; c = c->next) {
        // False also for a check without a type, so its collectives are not tested for missing
        // permanent loads.
        const bool permanent_required = c->check_type && c->check_type->id != EXEMPT_FROM_PERMANENT;
        for (const CollectiveEntry* k = c->collectives.head; k; k = k->next) {
            std::fill(occurrence.begin(), occurrence.end(), 0);
            std::fill(group_count, group_count + ALT_GROUPS + 1, 0);
            int imperfection_count = 0;
            // No continue here: the permanent load cases missing from an empty collective are
            // reported as well.
            if (k->lines.empty()) {
                r.normal("Nachweis %d - Lastkollektiv %d: Die Tabelle ist leer.", c->number, k->number);
                ++found;
            }
            for (const CollectiveLine& l : k->lines) {
                // The sign tells what a line names: 5 is load case 5, -3 is imperfection 3, and 0
                // names nothing and is reported. Unknown numbers are reported here and do not
                // enter the counts below.
                if (l.load_case > 0) {
                    const auto it = cases.find(l.load_case);
                    if (it != cases.end()) {
                        ++occurrence[static_cast<size_t>(it->second)];
                    } else {
                        r.bold("Nachweis %d - Lastkollektiv %d: Der Lastfall %d existiert nicht.", c->number,
                               k->number, l.load_case);
                        ++found;
                    }
                } else if (l.load_case < 0) {
                    if (imperfections.count(-l.load_case)) {
                        ++imperfection_count;
                    } else {
                        r.bold("Nachweis %d - Lastkollektiv %d: Die Imperfektion %d existiert nicht.", c->number,
                               k->number, l.load_case);
                        ++found;
                    }
                } else {
                    r.bold("Nachweis %d - Lastkollektiv %d: Nulleintrag in Nummernspalte.", c->number, k->number);
                    ++found;
                }
            }
            // Runs over the load-case table and not over the lines, because a missing permanent
            // load appears in no line. It also limits repeats to one finding: a load case listed
            // three times is reported once.
            for (size_t i = 0; i < rows.size(); ++i) {
                const RuleLoadCaseRow& lc = rows[i];
                // Only a load case whose action has kind 1 is expected in the collective; one
                // without an action row is passed over.
                if (occurrence[i] == 0 && lc.actionRow && lc.actionRow->kind == 1 && permanent_required) {
                    r.normal("Nachweis %d - Lastkollektiv %d:  LF:%d (ständige Last) ist nicht aufgeführt.", c->number,
                             k->number, lc.number);
                    ++found;
                }
                if (occurrence[i] >= 2) {
                    r.normal("Nachweis %d - Lastkollektiv %d:  LF:%d ist mehrfach aufgeführt.", c->number, k->number,
                             lc.number);
                    ++found;
                }
                // Adds one per load case, not per line: a load case of group 2 listed twice is
                // reported as repeated but leaves group_count[2] at 1. The range test also keeps
                // other altGroup values out of the array.
                if (occurrence[i] >= 1 && lc.altGroup >= 1 && lc.altGroup <= ALT_GROUPS)
                    ++group_count[lc.altGroup];
            }
            // One finding per group, however many of its load cases are listed. The group is
            // printed as a character, 1 as A and 2 as B.
            for (int g = 1; g <= ALT_GROUPS; ++g)
                if (group_count[g] > 1) {
                    r.normal("Nachweis %d - Lastkollektiv %d:  Es sind mehrere Lastfälle der alt. Gruppe %c aufgeführt.",
                             c->number, k->number, 64 + g);
                    ++found;
                }
            // Counts lines, so the same imperfection listed twice is reported here too.
            if (imperfection_count > 1) {
                r.normal("Nachweis %d - Lastkollektiv %d:  Es sind mehrere Imperfektionen aufgeführt.", c->number,
                         k->number);
                ++found;
            }
        }
    }
    return r.finish(found, "Lastkollektive");
}

int Nchw_StateCheckObjects(int area, int* y)
{
    Report r(area, y);
    // The numbers of each catalogue, collected when a list first needs them.
    std::unordered_map<int, int> held[OBJSEL_SLOTS];
    // Kept apart from the maps, so that a catalogue without entries also counts as read. Two
    // checks that use the same catalogue read it once.
    bool collected[OBJSEL_SLOTS] = {};
    int found = 0;
    for (const CheckEntry* c = Nchw_Model().checks.head; c; c = c->next) {
        const CheckTypeDef* t = c->check_type;
        if (!t)
            continue;
        const int kinds = std::min(t->object_kind_count, NCHW_MAX_OBJECT_KINDS);
        for (int k = 0; k < kinds; ++k) {
            // Only mode 2 uses the object list, so the lists of other modes are not tested.
            if (c->object_mode[k] != 2)
                continue;
            const ObjectKind& kind = t->object_kinds[k];
            const ObjectCatalogue* cat = ObjSel_Catalogue(kind.catalogue);
            // -1 when there is no catalogue for the kind: every number in the list is then
            // reported as missing. The test slot < 0 must come first below, as it keeps held from
            // being indexed with -1.
            const int slot = cat ? kind.catalogue : -1;
            if (cat && !collected[slot]) {
                for (const ObjectCatalogueEntry& e : cat->entries)
                    held[slot].emplace(e.number, 1);
                collected[slot] = true;
            }
            for (int number : c->object_list[k])
                if (slot < 0 || !held[slot].count(number)) {
                    r.bold("Nachweis %d: Objektnr. %d (Typ:%s) existiert nicht.", c->number, number, kind.kind_name);
                    ++found;
                }
        }
    }
    return r.finish(found, "Nachweisobjekte");
}

int Nchw_StateCheck(int area, int* y)
{
    // The four tests share y, so the order of the calls is the order of the blocks in the report.
    // Nchw_CheckCollectiveLimit runs last and adds nothing to the returned count.
    int found = Nchw_StateCheckChecks(area, y);
    found += Nchw_StateCheckExtremizations(area, y);
    found += Nchw_StateCheckCollectives(area, y);
    found += Nchw_StateCheckObjects(area, y);
    Nchw_CheckCollectiveLimit();
    return found;
}

namespace {

// Remembers the centre and not a corner, so the place still fits when the sheet size follows the
// screen. placed stays false until the first call sets the middle of the screen.
struct SheetPlace {
    bool placed = false;
    int cx = 0, cy = 0;
} g_place;

const int OK_CODE = 1;
const int BREAK_CODE = 2;

} // namespace

int Nchw_StateCheckDialog()
{
    // 560 x 350 pixels, or 15 less than the screen where that is too small: a width of 500 gives
    // 485.
    const int w = NPIXEL_X < 576 ? NPIXEL_X - 15 : 560;
    const int h = NPIXEL_Y < 366 ? NPIXEL_Y - 15 : 350;
    if (!g_place.placed)
        g_place = {true, NPIXEL_X / 2, NPIXEL_Y / 2};
    // Both corners belong to the sheet: a centre of 400 and a width of 560 give x1 = 120 and x2 =
    // 679.
    int x1 = g_place.cx - w / 2, y1 = g_place.cy - h / 2;
    int x2 = x1 + w - 1, y2 = y1 + h - 1;
    // Takes the corners by address, so it must run before the sheet, the button and the area are
    // placed from them.
    Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
    Define_Prop_Sheet(x1, y1, x2, y2, 0, 0, "Überpüfung des aktuellen Zustandes", 0, 0);
    int dx = 0, dy = 0;
    Prop_Sheet_Displacement(&dx, &dy);
    // No button of this sheet carries BREAK_CODE; it is announced here, and the loop at the end
    // accepts it like OK.
    Set_Windows_Break_Button(BREAK_CODE);
    Activate_Prop_Sheet();
    Add_Single_Button_to_PS(x2 - 96, y2 - 34, 0, OK_CODE, 0, SYMBOLIC_OK_RASTER, 0);
    const int area = Define_Scroll_Area(x1 + 8, y1 + 40, x2 - 8, y2 - 42, 1, 1);
    // The same RGB values as in the constructor of Report. Change both together, or the legend no
    // longer matches the lines it explains.
    const int black = Nearest_Color_Index(0, 0, 0), status = Nearest_Color_Index(0, 120, 0),
              pale = Nearest_Color_Index(30, 160, 180);
    Add_Picture_to_Scroll_Area(area, "checkpic.bmp", 8, 15, 80, 70, Nearest_Color_Index(255, 255, 0));
    Add_Text_to_Scroll_Area(area, 90, 20, "fett gesetzte Warnungen (weisen auf kritische, unzulässige Zustände hin)",
                            NCHW_REPORT_BOLD, black, 0);
    Add_Text_to_Scroll_Area(area, 90, 33, "normal gesetzte Meldungen (weisen auf aussergewöhnliche Zustände hin)",
                            NCHW_REPORT_NORMAL, black, 0);
    Add_Text_to_Scroll_Area(area, 90, 46, "Statusmeldungen (geben Auskunft über den Verlauf der Überprüfungen)",
                            NCHW_REPORT_NORMAL, status, 0);
    Add_Text_to_Scroll_Area(area, 90, 59,
                            "blass gesetzte Hinweise (geben Tips, wie Missstände behoben werden können)",
                            NCHW_REPORT_PALE, pale, 0);
    Add_Line_to_Scroll_Area(area, 10, 73, 510, 73, black);
    // The first finding stands 32 pixels below the legend's closing line at 73; the tests move y
    // on from here.
    int y = 105;
    const int found = Nchw_StateCheck(area, &y);
    // In a drawn report the milder findings count as well, so this line appears only when no test
    // has reported anything.
    if (!found)
        Add_Text_to_Scroll_Area(area, 10, y + 10, "keine auf Fehler hinweisende Datenzustände entdeckt.",
                                NCHW_REPORT_BOLD, status, 0);
    Show_Scroll_Area(area);
    // Other codes leave the sheet open; a negative one ends the loop, so a failed edit cannot
    // repeat forever.
    for (;;) {
        const int code = Edit_Prop_Sheet();
        if (code == OK_CODE || code == BREAK_CODE || code < 0)
            break;
    }
    // Moves the remembered centre by the sheet's displacement, so the next call opens where this
    // one was left.
    g_place.cx += dx;
    g_place.cy += dy;
    Undefine_Scroll_Area(area);
    Undefine_Prop_Sheet();
    return found;
}
