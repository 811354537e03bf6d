// Documentation of the load structure: "#SHOWTABLE" of the group names and
// the "#STRIPEGRAFIC" of the tree. Child lists are built once per write, so
// the tree is written in linear time.
#include "editors/einw_doc.h"

#include "base/textutil.h"
#include "editors/einw_kinds.h"
#include "editors/einw_model.h"

#include <cstdarg>
#include <cstring>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

// Indexed by the bridge type 0..26, so the order is fixed by the stored numbers. A further name
// also needs the array size and the range in Einw_BridgeTypeName changed.
const char* const kBridgeTypes[27] = {
    "Eigengewicht G1", "Eigengewicht G2", "Eigengewicht G3", "horizontaler Erddruck",
    "Vorspannung mit sofortigem Verbund", "Vorspannung mit nachträgl. Verbund", "wahrscheinliche Stützensenkung",
    "mögliche Stützensenkung", "Lagerwechsel", "alt. gleichmäßige Temperatur", "alt. ungleichmäßige Temperatur",
    "alternative Windlast", "Restflächenlast (p=3.0 kN/m2)", "Gehwegflächenlast (p=5.0 kN/m2)", "alternative Spur",
    "Hauptspur", "Flächenüberlast einer Hauptspur", "Tandem-Stellung einer Hauptspur", "alternative Erdbebenlast",
    "alternative Sonderlast", "Fahrzeug LM3", "alternative Eisenbahnlasttypen", "alternative UIC71-Stellungen",
    "alternative SW/0-Stellungen", "alternative SW/2-Stellungen", "verbundlose Vorspannung", "externe Vorspannung"};

// Entries of the line stack: the x of the vertical lines through deeper strips.
const int STACK_MAX = 29;

std::string trimmed(const char* name) { return Trim_Blanks(name); }

// Sorts the model into child lists once and then writes strips from them. It holds pointers to the
// records, so the model must not change while it exists. The visited folders are not forgotten, so
// one writer serves for one output.
class DocWriter {
public:
    explicit DocWriter(FILE* f) : f_(f)
    {
        const LoadStructure& m = Einw_Model();
        // A folder with a parent is listed there and not under its action, so it cannot appear
        // twice. A folder with neither is in no list and gets no strip.
        for (const FolderEntry* fo = m.folders.head; fo; fo = fo->next)
            if (fo->parent)
                sub_[fo->parent].push_back(fo);
            else if (fo->action)
                top_[fo->action].push_back(fo);
        // The folder goes before the action here too. The order of the model's lists is kept
        // within each container.
        for (const LoadCaseEntry* lc = m.load_cases.head; lc; lc = lc->next)
            if (lc->folder)
                cases_[lc->folder].push_back(lc);
            else if (lc->action)
                loose_[lc->action].push_back(lc);
    }

    bool ok() const { return ok_ && !std::ferror(f_); }

    // Formats like printf, so a percent sign meant for the output is doubled: %%FONT%% is written
    // as %FONT%. A failed write is remembered for ok() and the output goes on.
    void put(const char* fmt, ...)
    {
        va_list ap;
        va_start(ap, fmt);
        if (std::vfprintf(f_, fmt, ap) < 0)
            ok_ = false;
        va_end(ap);
    }

    // Starts each tree with the line at 25, on which the first level hangs: its symbols stand at
    // 45, and their branch starts 20 to the left.
    void reset_stack()
    {
        stack_.clear();
        stack_.push_back(25);
    }

    // The vertical lines of the stack, bottom to top.
    void stack_lines(bool draw)
    {
        // An entry of 0 stands for a line that has already ended and draws nothing, while keeping
        // its place in the stack.
        if (draw)
            for (int v : stack_)
                if (v)
                    put(" 1 %d 0 %d 58\n", v, v);
    }

    // The last element of a container: its last load case, else its last
    // sub-folder.
    static const void* last_of(const std::vector<const LoadCaseEntry*>* cases,
                               const std::vector<const FolderEntry*>* folders)
    {
        // Load cases are written after the sub-folders, so if there are any, the last of them
        // closes the container.
        if (cases && !cases->empty())
            return cases->back();
        if (folders && !folders->empty())
            return folders->back();
        return nullptr;
    }
    template <class K, class V>
    static const std::vector<V>* find(const std::unordered_map<K, std::vector<V>>& map, K key)
    {
        // A container without children has no entry. Null lets the caller skip it without adding
        // an empty list.
        auto it = map.find(key);
        return it == map.end() ? nullptr : &it->second;
    }

    void action(const ActionEntry* a)
    {
        const std::string name = trimmed(a->name);
        put("65 260\n27 0 59 %%FONT%%\\EINWIRKUNG.OCM\n7 4\n");
        // Name and type are written twice, 2 units apart, which makes them look bold.
        put(" 2 90 16 \xAE%d: %s\xAF\n 2 92 16 \xAE%d: %s\xAF\n", a->number, name.c_str(), a->number, name.c_str());
        const std::string type = Einw_ActionTypeName(a->kind, a->type);
        put(" 2 900 16 \xAE%s\xAF\n 2 902 16 \xAE%s\xAF\n0\n", type.c_str(), type.c_str());
        reset_stack();
        const auto* folders = find(top_, a);
        const auto* cases = find(loose_, a);
        const void* last = last_of(cases, folders);
        if (folders)
            for (const FolderEntry* fo : *folders) {
                // Must happen before the call: the strips below the last folder would otherwise
                // continue the line at 25 past its end.
                if (fo == last)
                    stack_.back() = 0;
                folder(fo, 45, fo == last, true);
            }
        if (cases)
            for (const LoadCaseEntry* lc : *cases) {
                put("58 58\n27 45 53 %%FONT%%\\LOADCASE.OCM\n7 4\n");
                put(" 2 135 16 \xAE%d: %s\xAF\n", lc->number, trimmed(lc->name).c_str());
                put("2 900 16 \xAE");
                // The group number counts from 1, so 3 gives the letter C. A number outside the
                // range gives a question mark.
                if (lc->type == 2)
                    put("alternativ in Gruppe %c", lc->alt_group >= 1 && lc->alt_group <= EINW_ALT_GROUPS
                                                        ? char('A' + lc->alt_group - 1)
                                                        : '?');
                else if (lc->type == 999)
                    put("additiv (abschnittsweise aufzuteilen)");
                else if (lc->type == 1)
                    put("additiv");
                else
                    put("?????");
                put("\xAF\n");
                // The last strip draws its line only from 30 to 58, so it ends at the branch at
                // height 30. The others draw the full height of 58 to meet the next strip.
                put(lc == last ? " 1 25 30 25 58\n" : " 1 25  0 25 58\n");
                put(" 1 25 30 45 30\n0\n");
            }
    }

    // The strips of a folder; without `stack` (the folder lies deeper than
    // the line stack reaches) no stack lines are drawn in its subtree.
    void folder(const FolderEntry* fo, int x, bool last, bool stack)
    {
        if (!visited_.insert(fo).second)
            return;  // a parent cycle: each folder once
        const std::string name = trimmed(fo->name);
        // Tells how the folder itself is combined, so it is asked of the parent. The copy is
        // needed because the function returns a static buffer that the calls further down
        // overwrite.
        const std::string outer = Einw_SuperpositionText(fo->parent);
        put("58 58\n27 %d 53 %%FONT%%\\LCSEFOLDER.OCM\n7 4\n", x);
        put(" 2 %d 16 \xAE%s\xAF\n 2 %d 16 \xAE%s\xAF\n", x + 90, name.c_str(), x + 91, name.c_str());
        put(" 2 900 16 \xAE%s\xAF\n 2 901 16 \xAE%s\xAF\n", outer.c_str(), outer.c_str());
        // Draws the lines of the outer levels first; the folder's own line and branch follow.
        stack_lines(stack);
        put(last ? " 1 %d 30 %d 58\n" : " 1 %d  0 %d 58\n", x - 20, x - 20);
        put(" 1 %d 30 %d 30\n0\n", x - 20, x);
        // The children's line lies at x + 25: a folder at 45 pushes 70, and its sub-folders at 90
        // branch off at 90 - 20 = 70. With 29 entries nothing more is pushed, and the sub-folders
        // below are drawn without stack lines.
        const bool pushed = stack && int(stack_.size()) < STACK_MAX;
        if (pushed)
            stack_.push_back(x + 25);
        const auto* subs = find(sub_, fo);
        const auto* cases = find(cases_, fo);
        const void* mine_last = last_of(cases, subs);
        if (subs)
            for (const FolderEntry* s : *subs) {
                // Without a push the top entry belongs to an outer level and must not be cleared
                // here.
                if (s == mine_last && pushed)
                    stack_.back() = 0;
                folder(s, x + 45, s == mine_last, pushed);
            }
        // Popped before the load cases, because they draw the line at x + 25 themselves and need
        // only the outer levels from the stack.
        if (pushed)
            stack_.pop_back();
        if (cases) {
            // The load cases are combined by the rule of this folder, so the text is the same for
            // each of them.
            const std::string inner = Einw_SuperpositionText(fo);
            for (const LoadCaseEntry* lc : *cases) {
                put("58 58\n27 %d 53 %%FONT%%\\LOADCASE.OCM\n7 4\n", x + 45);
                put(" 2 %d 16 \xAE%d: %s\xAF\n", x + 135, lc->number, trimmed(lc->name).c_str());
                put(" 2 900 16 \xAE%s\xAF\n", inner.c_str());
                stack_lines(stack);
                put(lc == mine_last ? " 1 %d 30 %d 58\n" : " 1 %d  0 %d 58\n", x + 25, x + 25);
                put(" 1 %d 30 %d 30\n0\n", x + 25, x + 45);
            }
        }
    }

private:
    FILE* f_;
    bool ok_ = true;
    // The x of the open vertical lines from the outermost inwards, with 0 for a finished one.
    std::vector<int> stack_;
    std::unordered_map<const FolderEntry*, std::vector<const FolderEntry*>> sub_;
    std::unordered_map<const ActionEntry*, std::vector<const FolderEntry*>> top_;
    std::unordered_map<const FolderEntry*, std::vector<const LoadCaseEntry*>> cases_;
    std::unordered_map<const ActionEntry*, std::vector<const LoadCaseEntry*>> loose_;
    std::unordered_set<const FolderEntry*> visited_;
};

} // namespace

// Null for a number outside the table; the caller has to supply a substitute text.
const char* Einw_BridgeTypeName(int bridge_type)
{
    return bridge_type >= 0 && bridge_type <= 26 ? kBridgeTypes[bridge_type] : nullptr;
}

// The result stands in a static buffer that the next call overwrites, so it must be copied if it
// is kept. Null stands for the top level, which is additive.
const char* Einw_SuperpositionText(const FolderEntry* container)
{
    static char text[80];
    if (!container)
        return std::strcpy(text, "additiv");
    switch (container->kind) {
    case 0:
        return std::strcpy(text, "allgemein additiv");
    case 1:
        return std::strcpy(text, "allgemein alternativ");
    case 999:
        return std::strcpy(text, "additiv (abschnittsweise aufzuteilen)");
    case 2: {
        const char* name = Einw_BridgeTypeName(container->bridge_type);
        std::snprintf(text, sizeof text, "Brückenbau: %s", name ? name : " ??? ");
        return text;
    }
    default:
        return std::strcpy(text, "?????");
    }
}

// Writes one folder with its subtree, using a writer of its own. The result is 0 for a null
// argument or a failed write.
int Einw_DocFolderStrips(FILE* doc, const FolderEntry* folder, int x, int last)
{
    if (!doc || !folder)
        return 0;
    DocWriter w(doc);
    w.reset_stack();
    w.folder(folder, x, last != 0, true);
    return w.ok();
}

int Einw_WriteDocumentation(FILE* doc)
{
    if (!doc)
        return 0;
    Einw_DeriveKledClasses();
    const LoadStructure& m = Einw_Model();
    DocWriter w(doc);
    // Set by the first group name that is not empty. Heading and end mark both depend on it, so
    // without names no empty table is written.
    bool named = false;
    for (int g = 0; g < EINW_ALT_GROUPS; ++g) {
        const std::string name = trimmed(Einw_GetAltGroupName(g));
        if (name.empty())
            continue;
        if (!named)
            w.put("#SHOWTABLE\n 0 1 0\n Bezeichnungen der alternativen Gruppen\n 1 0 -1 -1 1\n 7\n"
                  " Gruppe  Bezeichnung\n");
        named = true;
        w.put("    %c    %s\n", char('A' + g), name.c_str());
    }
    if (named)
        w.put("#END_OF_TEXT\n\n");
    // The literal is split after \xAE before "Einwirkung" because a hex escape takes in each hex
    // digit that follows, and E is one. Words starting with other letters, such as "Lastfall",
    // need no split.
    w.put("#STRIPEGRAFIC\n1 0 4\n Beschreibung der Belastungsstruktur\n \n"
          " Auf der linken Seite sind die Beziehungen der Einwirkungen, Lastfallordner und Lastfälle zueinander in "
          "einer Baumstruktur dargestellt. Auf der\n"
          " rechten Seite sind die überlagerungsspezifischen Eigenschaften den links stehenden Objekten zugeordnet "
          "angegeben. Ein Lastfallordner entspricht\n"
          " überlagerungstechnisch einer Extremierung der in ihm definierten Objekte und kann seinerseits wiederum "
          "additiv oder alternativ überlagert werden.\n"
          "0 0 0\n-2\n0 2200 0 85\n7 4\n 2 0 46 \xAEverwendete Symbole:\xAF\n"
          "27 500 89 %%FONT%%\\EINWIRKUNG.OCM\n 2 590 46 \xAE" "Einwirkung\xAF\n"
          "27 860 87 %%FONT%%\\LCSEFOLDER.OCM\n 2 950 46 \xAELastfallordner\xAF\n"
          "27 1285 87 %%FONT%%\\LOADCASE.OCM\n 2 1360 46 \xAELastfall\xAF\n"
          "27 1550 89 %%FONT%%\\IMPRFOLDER.OCM\n 2 1640 46 \xAEImperfektionsfälle\xAF\n"
          " 1 0 15 2200 15\n0\n");
    for (const ActionEntry* a = m.actions.head; a; a = a->next)
        w.action(a);
    // These cases were passed over in the actions' trees and get strips without branches. The
    // split after \xAE is needed here as well, since b is a hex digit.
    for (const LoadCaseEntry* lc = m.load_cases.head; lc; lc = lc->next)
        if (!lc->action)
            w.put("58 58\n27 0 53 %%FONT%%\\LOADCASE.OCM\n7 4\n 2 90 16 \xAE%d: %s\xAF\n"
                  "2 900 16 \xAE" "bleibt bei den Nachweisen unberücksichtigt\xAF\n0\n",
                  lc->number, trimmed(lc->name).c_str());
    // The heading is written only when there are imperfections to stand below it.
    if (m.imperfections.head) {
        w.put("58 58\n27 0 53 %%FONT%%\\IMPRFOLDER.OCM\n7 4\n 2 90 16 \xAEImperfektionsfälle\xAF\n"
              " 2 92 16 \xAEImperfektionsfälle\xAF\n0\n");
        for (const ImperfectionEntry* im = m.imperfections.head; im; im = im->next) {
            w.put("58 58\n27 45 53 %%FONT%%\\IMPERFEKTION.OCM\n7 4\n 2 135 16 \xAE%d: %s\xAF\n", im->number,
                  trimmed(im->name).c_str());
            // The last one has no successor, so its line ends at the branch.
            w.put(im->next ? " 1 25  0 25 58\n" : " 1 25 30 25 58\n");
            w.put(" 1 25 30 45 30\n0\n");
        }
    }
    // Reports write errors from the whole run, since ok_ is never set back to true.
    return w.ok();
}
